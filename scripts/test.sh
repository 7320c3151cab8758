#!/usr/bin/env bash
# Builds everything and runs the whole test suite, in build/ or in the folder and with the
# CMake options given as to scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build}
bash scripts/build.sh "$@"
cd "$folder" && ctest --output-on-failure -j"$(nproc)" --timeout 600
