#!/usr/bin/env bash
# Installs the peers of bench/peers when missing (Debian packages), then builds and runs the
# benchmark: bash bench/peers/setup.sh [CHECKS [ROUNDS]]
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! dpkg-query -W -f='${Status}' python3-reportlab 2>/dev/null | grep -q "ok installed"; then
    if [ "$(id -u)" -eq 0 ]; then
        apt-get install -y --no-install-recommends python3-reportlab
    else
        sudo apt-get install -y --no-install-recommends python3-reportlab
    fi
fi
bash scripts/build.sh >/dev/null
build/bin/peers_bench "$@"
