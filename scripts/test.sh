#!/usr/bin/env bash
# Sets up, builds the tests plainly and with AddressSanitizer + UBSan, and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Every source must be formatted as .clang-format says (clang-format -i fixes it).
scripts/check_format.sh
jobs=$(nproc)
# In CI (CI=true) every compiler warning is an error; VOSTRANE_WERROR=ON asks
# for the same on a developer's machine.
default_werror=OFF
[ "${CI:-}" = "true" ] && default_werror=ON
werror="-DVOSTRANE_WERROR=${VOSTRANE_WERROR:-$default_werror}"
# Line tables only (-g1): failure and sanitizer reports keep their files and
# lines, and the builds take about a third less time than with full debug
# information (configure a build of your own with -g to step through it).
debug="-DCMAKE_CXX_FLAGS_DEBUG=-g1"
cmake --preset plain "$werror" "$debug" >/dev/null
cmake --preset sanitize "$werror" "$debug" >/dev/null
# The two configurations build side by side, each offered every core, so that no
# core sits idle while the slower (sanitized) one finishes alone.
cmake --build --preset sanitize -j "$jobs" & p1=$!
cmake --build --preset plain -j "$jobs" & p2=$!
status=0
wait $p1 || status=1
wait $p2 || status=1
[ $status -eq 0 ] || { echo "build failed"; exit 1; }
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$(mktemp -d)
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset sanitize -j "$jobs"
ctest --preset plain -j "$jobs"
