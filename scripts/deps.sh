#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the sample run need, when missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config libgtest-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  libhpdf-dev libfontconfig-dev fonts-dejavu-core libstb-dev
  poppler-utils qpdf strace clang-format
  libfltk1.3-dev libx11-dev xvfb xdotool openbox
  libzip-dev zlib1g-dev fontconfig zip
  unixodbc unixodbc-dev libsqliteodbc
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if ((${#missing[@]})); then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
# The host's databases are reached through unixODBC's SQLite 3 driver: make sure it is
# registered under the name that data sources use ("SQLite3").
if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
  "${sudo_cmd[@]}" odbcinst -i -d -f /usr/share/sqliteodbc/unixodbc.ini >/dev/null
fi
