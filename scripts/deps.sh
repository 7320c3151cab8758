#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the sample run need, when missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config libgtest-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  libhpdf-dev libfontconfig-dev fonts-dejavu-core libstb-dev
  poppler-utils qpdf strace
  libfltk1.3-dev libx11-dev xvfb xdotool
  libzip-dev zlib1g-dev fontconfig zip
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
