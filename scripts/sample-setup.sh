#!/usr/bin/env bash
# Builds setup, makes a sample add-on folder and a sample installation in build/sample/setup/ and
# starts setup from the add-on folder, so that a person can try the installer:
#
#   build/sample/setup/addon/     CAPTION.TXT, the banner, Install1.zip, Install2.zip, fonts.zip
#                                 (a free font as "MICR.TTF"), controls.zip, and a link to setup
#   build/sample/setup/install/   the install folder ("Install"), server/ the server folder ("Path")
#   build/sample/setup/settings/  the settings store; its fonts folder is build/sample/setup/fonts/
#
# With a display setup opens its window (VURO_UI=window); pass VURO_UI=none to see it end at once.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
bash scripts/build.sh

root=$repo/build/sample/setup
rm -rf "$root"
mkdir -p "$root"/{addon,install,server,settings,fonts,parts/program1/bin,parts/program2/doc,parts/controls/ocx}
cp host/sample/addon/CAPTION.TXT host/sample/addon/CustInst.JPG "$root/addon/"
ln -s "$repo/build/bin/setup" "$root/addon/setup"

echo "sample program" >"$root/parts/program1/bin/SAMPLE.EXE"
echo "the add-on's notes" >"$root/parts/program2/doc/README.TXT"
echo "control one" >"$root/parts/controls/SAMPLE1.OCX"
echo "control two" >"$root/parts/controls/ocx/SAMPLE2.OCX"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$root/parts/MICR.TTF"
(cd "$root/parts/program1" && zip -q -r "$root/addon/Install1.zip" .)
(cd "$root/parts/program2" && zip -q -r "$root/addon/Install2.zip" .)
(cd "$root/parts/controls" && zip -q -r "$root/addon/controls.zip" .)
(cd "$root/parts" && zip -q "$root/addon/fonts.zip" MICR.TTF)

cat >"$root/settings/HKCU.reg" <<SETTINGS
[Software\\VB and VBA Program Settings\\VURO\\Server Info]
"Install"="$root/install/"
"Path"="$root/server/"

[Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]
"Fonts"="$root/fonts/"
SETTINGS

status=0
VURO_SETTINGS="$root/settings" "$root/addon/setup" || status=$?
echo "setup ended with status $status (0: installed)"
echo "the install folder:"
(cd "$root/install" && find . -type f | sort)
