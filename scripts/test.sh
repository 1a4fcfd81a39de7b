#!/bin/sh
# Installs what is missing, builds and runs every test.
# With --sanitize: a separate debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
# With --fuzz: the fuzz targets of tests/fuzz built with clang and libFuzzer
# (build-fuzz/), each run over its seed corpus and a fixed number of further
# inputs.
# Further arguments are CMake options for the build (.ci/run passes
# -DQIR_WARNINGS_AS_ERRORS=ON).
# Usage: scripts/test.sh [--sanitize|--fuzz] [cmake options...]
set -eu
cd "$(dirname "$0")/.."
mode=""
case "${1:-}" in
  --sanitize|--fuzz) mode=$1; shift ;;
esac
sh scripts/deps.sh test
labels=""
if [ "$mode" = --sanitize ]; then
  dir=build-sanitize
  sh scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Debug -DQIR_SANITIZE=ON "$@"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$PWD/.ci/asan.supp"
  export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
elif [ "$mode" = --fuzz ]; then
  dir=build-fuzz
  CC=clang CXX=clang++ sh scripts/build.sh "$dir" -DQIR_FUZZ=ON "$@" -- qirfuzzers
  labels="-L fuzz"
else
  dir=build
  sh scripts/build.sh "$dir" "$@"
fi
cd "$dir"
export QT_QPA_PLATFORM=offscreen
# shellcheck disable=SC2086
ctest --output-on-failure -j "$(nproc)" $labels
