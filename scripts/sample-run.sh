#!/usr/bin/env bash
# Builds the programs, lays out a sample community in build/sample/ and runs the sample job:
# the community's data files are loaded from host/sample/ and dumped back.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
work=build/sample
rm -rf "$work" && mkdir -p "$work/12"
for jsonl in host/sample/12/*.jsonl; do
  name=$(basename "$jsonl" .jsonl)
  build/bin/hostdata load "$work/12/$name.DAT" "$name" "$jsonl"
done
for jsonl in host/sample/12/*.jsonl; do
  name=$(basename "$jsonl" .jsonl)
  echo "== 12\\$name.DAT"
  build/bin/hostdata dump "$work/12/$name.DAT" "$name"
done
