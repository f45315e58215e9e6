#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT
# Installs the project into a scratch prefix and runs qmllint, against the
# installed AdAPI module alone, on every QML snippet of the README, the QML
# example and every QML file the project ships. Any message at all fails:
# what qmllint cannot resolve, qmlls cannot complete and qmlsc cannot compile.
#   run-qmllint.sh <qmllint> <build dir> <source dir>
set -euo pipefail
qmllint=$1
build=$2
source=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/adapi-qmllint.XXXXXX")
trap 'rm -rf "$work"' EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
qmldir=$(cd "$prefix" && find . -path '*/AdAPI/qmldir' -printf '%h\n' | head -n1)
[ -n "$qmldir" ] || { echo "no qmldir of AdAPI in the prefix"; exit 1; }
import_path=$(realpath "$prefix/$(dirname "$qmldir")")
echo "== module: $prefix/$qmldir"
grep -qx 'depends QtQuick' "$prefix/$qmldir/qmldir" || { echo "the installed qmldir does not depend on QtQuick"; exit 1; }

# Each ```qml block of the README is a document of its own.
files=()
awk -v dir="$work" '
    /^```qml[[:space:]]*$/ { n++; file = sprintf("%s/readme-%d.qml", dir, n); inside = 1; next }
    /^```/ && inside { inside = 0; close(file); next }
    inside { print > file }
' "$source/README.md"
for snippet in "$work"/readme-*.qml; do
    [ -e "$snippet" ] && files+=("$snippet")
done
[ ${#files[@]} -gt 0 ] || { echo "the README has no QML snippet"; exit 1; }
# Everything in the tree but build output.
while IFS= read -r -d '' file; do
    files+=("$file")
done < <(find "$source" \( -path "$source/build*" -o -path "$source/.git" \) -prune -o -name '*.qml' -print0 | sort -z)

failed=0
for file in "${files[@]}"; do
    echo "== qmllint ${file#"$work"/}"
    # A scene of its own: nothing of the build tree or the source folder may resolve imports.
    if ! output=$(cd "$work" && "$qmllint" -I "$import_path" "$file" 2>&1) || [ -n "$output" ]; then
        printf '%s\n' "$output"
        failed=1
    fi
done
[ "$failed" = 0 ] || { echo "qmllint reported the files above"; exit 1; }
echo "== ${#files[@]} files clean"
