#!/usr/bin/env bash
# The crash test in full: a check run of the test community killed KILLS times (default 100),
# at chosen system calls (through strace) and at random moments, each kill followed by a start
# that settles what the killed run left, a consistency check and a rerun that finishes the
# work. Prints each inconsistency found and "N of N consistent". The suite runs a handful.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
VURO_CRASH_KILLS="${1:-100}" VURO_BIN="$PWD/build/bin" \
  build/bin/checks_run_test --gtest_filter='CrashTest.*' 2>/dev/null |
  grep -E "consistent|kill at|after the" || true
