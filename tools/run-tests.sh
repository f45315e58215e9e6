#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT
# The whole test suite, as CI runs it:
#   1. build in build/ and run every test (headless, two at a time), the
#      desktop entry and AppStream metainfo checks among them (ctest -L desktop:
#      desktop-file-validate and appstreamcli on the files as built and as
#      installed into a scratch prefix);
#   2. check the C++ formatting against .clang-format;
#   3. build again in build-sanitize/ with AddressSanitizer and UBSan and run
#      the tests again (all but the examples and desktop checks): any
#      sanitizer report fails the test that made it;
#   4. fuzz the ad library's answer parser and whole response path for a
#      bounded time (clang's libFuzzer, in build-fuzz/).
# Every step runs even when an earlier one failed; the script fails if any did.
#   tools/run-tests.sh
set -u
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=${PLAGUETRADE_TEST_JOBS:-2}
failed=()

step() {
    local name=$1
    shift
    echo "=== $name"
    if ! "$@"; then
        failed+=("$name")
        return 1
    fi
}

# suite DIR CTEST-ARGS... -- CMAKE-ARGS...
suite() {
    local dir=$1 ctest_args=() cmake_args=()
    shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    cmake_args=("$@")
    cmake -S . -B "$dir" -G Ninja "${cmake_args[@]}" && cmake --build "$dir" \
        && ctest --test-dir "$dir" --output-on-failure -j"$jobs" "${ctest_args[@]}"
}

step "build and test" suite build --
step "format" tools/check-format.sh

# Stop at the first report of either sanitizer and print where it came from;
# the build also turns off UBSan's recovery, so every report ends the test.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The examples test installs the library and builds the examples as an outside
# app would, without the sanitizers; such an app cannot load the sanitized
# library, so that one test runs in the first pass only. The desktop checks
# run no compiled code of ours: once is enough.
step "sanitized build and test" suite build-sanitize -LE "examples|desktop" -- -DPLAGUETRADE_SANITIZE=ON
step "fuzz" tools/fuzz/run-fuzz.sh "${PLAGUETRADE_FUZZ_SECONDS:-30}"

if [ ${#failed[@]} -gt 0 ]; then
    printf 'run-tests: FAILED: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "run-tests: everything passed"
