#!/bin/sh
# Installs what is missing, builds and runs every test.
# With --sanitize: a separate debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh test
if [ "${1:-}" = --sanitize ]; then
  dir=build-sanitize
  sh scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Debug -DQIR_SANITIZE=ON
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$PWD/.ci/asan.supp"
  export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  dir=build
  sh scripts/build.sh "$dir"
fi
cd "$dir"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "$(nproc)"
