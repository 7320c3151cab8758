#!/usr/bin/env bash
# Checks that the C++ sources match .clang-format and names each file that does not:
#   scripts/check-format.sh        every tracked source file (what CI runs: a fresh clone holds
#                                  no record of which commits are new, and the whole tree takes
#                                  about a second)
#   scripts/check-format.sh BASE   only the files changed since BASE (e.g. main), before a commit
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if (($#)); then
    mapfile -d '' files < <(git diff -z --name-only --diff-filter=d "$1" -- '*.cpp' '*.hpp')
else
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.hpp')
fi
((${#files[@]})) || exit 0
if ! clang-format --dry-run -Werror "${files[@]}" 2>/dev/null; then
    for f in "${files[@]}"; do
        clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "check-format: $f is out of format (clang-format -i $f)"
    done
    exit 1
fi
