#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT
# Checks every C++ file in the repository against .clang-format (clang-format 14).
# Lists the files that deviate and fails if there is any; fix them with
#   clang-format -i FILE...
set -u
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || { echo "check-format: $format not found" >&2; exit 2; }
bad=()
while IFS= read -r -d '' file; do
    "$format" --dry-run -Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#bad[@]} -gt 0 ]; then
    echo "check-format: ${#bad[@]} file(s) differ from .clang-format:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "check-format: all C++ files follow .clang-format"
