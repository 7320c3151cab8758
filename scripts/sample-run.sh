#!/usr/bin/env bash
# Builds the programs, sets up a sample installation and community in build/sample/ and runs
# the check run of tavrel on it (run mode "5 "): the checks of community 12 go into one PDF.
#
#   build/sample/install/    the installation folder (cmake --install) with the signature folder
#   build/sample/settings/   the settings store: "Install" names the installation folder
#   build/sample/work/       the host's working folder: community 12 and the request file
#   build/sample/data/       the data path ("Path"): the host's databases under MASTER/
#   build/sample/odbc.ini    the ODBC data source DOZEDIDI of those databases
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
bash scripts/build.sh

root=$repo/build/sample
install=$root/install
work=$root/work
rm -rf "$root"

cmake --install build --prefix "$install" >/dev/null
cp host/sample/MSIGNED/* "$install/MSIGNED/"

# "Install" names the installation folder by its absolute path (up to 99 characters); "Path"
# the data path, relative to the working folder so that it fits its 50 characters.
mkdir -p "$root/settings"
printf '[Software\\VB and VBA Program Settings\\VURO\\SERVER INFO]\n"Install"="%s/"\n"Path"="../data/"\n' \
  "$install" >"$root/settings/HKCU.reg"

# The host's check and master databases, and the data source that names their driver.
mkdir -p "$root/data/MASTER"
printf '[DOZEDIDI]\nDriver=SQLite3\nDescription=the host databases\n' >"$root/odbc.ini"
"$repo/build/bin/hostdata" dbload "$root/data/MASTER/VUROCHK.MDB" ENDORSETBL \
  "$repo/host/sample/MASTER/ENDORSETBL.jsonl"
"$repo/build/bin/hostdata" dbload "$root/data/MASTER/VURO025.MDB" MSTBANKTBL \
  "$repo/host/sample/MASTER/MSTBANKTBL.jsonl"

mkdir -p "$work/12"
cd "$work"
for jsonl in "$repo"/host/sample/12/*.jsonl; do
  name=$(basename "$jsonl" .jsonl)
  "$repo/build/bin/hostdata" load "12/$name.DAT" "$name" "$jsonl"
done
"$repo/build/bin/hostrequests" REQUESTS.TXT 12:01

# Print options: no page adjustment, layout 6 (MICR check with two stubs), signature images,
# no signature shift, no reprint source, today's date as the check date.
options=$(printf '%-80s' " 0Y  $(date +%y%m%d)")
VURO_SETTINGS="$root/settings" "$install/bin/tavrel" "5 " REQUESTS.TXT "$options" 00025 00080

# The outcome that the run wrote back into the request: status, first check number, the number
# after the last one, count and total.
request=$(head -n 1 REQUESTS.TXT)
echo "request of community 12: ${request:119:10}| checks ${request:89:6} up to ${request:95:6}" \
  "| count ${request:101:6} | total ${request:107:12}"
pdf=$(ls -t "$work"/PRINTS/*.pdf 2>/dev/null | head -n 1 || true)
if [ -z "$pdf" ]; then
  echo "no PDF was printed" >&2
  exit 1
fi
echo "the checks: $pdf"
