#!/usr/bin/env bash
# Configures and builds into build/ (binaries in build/bin/), or into FOLDER with the CMake
# options that follow it:  scripts/build.sh [FOLDER [OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build}
if (($#)); then shift; fi
bash scripts/deps.sh
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$folder" -j"$(nproc)"
