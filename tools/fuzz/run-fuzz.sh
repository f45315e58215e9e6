#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT
# Builds the ad library's fuzz targets with clang (libFuzzer, ASan, UBSan) and
# runs each for a bounded time on a scratch copy of its corpus from the
# repository. Any crash, leak, time-out or sanitizer report fails the run.
# Without clang it says so and succeeds on a developer's machine; under CI
# (CI=true, as CI services set it) a missing fuzzer fails the run, so a CI
# image that lost clang cannot pass without fuzzing.
#
#   tools/fuzz/run-fuzz.sh [seconds-per-target]     (default 30)
#   FUZZ_BUILD_DIR=build-fuzz  where to build (default: build-fuzz)
set -eu

seconds=${1:-30}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}

if ! command -v clang++ >/dev/null 2>&1; then
    if [ "${CI:-}" = true ]; then
        echo "run-fuzz: clang++ not found, and CI must fuzz: failing" >&2
        exit 1
    fi
    echo "run-fuzz: clang++ not found, fuzzing skipped"
    exit 0
fi

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
    >/dev/null
cmake --build "$build_dir" --target fuzz_adresponseparser fuzz_responsepath

artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

run() {
    target=$1
    seeds=$2
    mkdir -p "$work/$target"
    cp "$seeds"/* "$work/$target"/
    echo "run-fuzz: $target for ${seconds}s"
    # One time-out per input well above any honest one; the whole run bounded.
    QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        LSAN_OPTIONS=suppressions="$source_dir/tools/fuzz/lsan.supp" \
        "$build_dir/tools/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=16384 -print_final_stats=1 -artifact_prefix="$artifacts/" "$work/$target"
}

status=0
run fuzz_adresponseparser "$source_dir/tools/fuzz/seeds" || status=1
run fuzz_responsepath "$source_dir/tools/fuzz/seeds-responsepath" || status=1
if [ "$status" -ne 0 ]; then
    echo "run-fuzz: a target failed; the input that did it is in $artifacts"
fi
exit "$status"
