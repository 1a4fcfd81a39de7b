#!/bin/sh
# Configures and builds.
# Usage: scripts/build.sh [build-folder [cmake options...]] [-- targets...]
# Without targets everything is built, the tests and benchmarks included.
set -eu
cd "$(dirname "$0")/.."
dir="${1:-build}"
[ $# -gt 0 ] && shift
options=""
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  options="$options $1"
  shift
done
[ $# -gt 0 ] && shift
# CMake's own output stays: its warnings, and what it found, are the first
# thing to read when a build goes wrong.
# shellcheck disable=SC2086
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo $options
if [ $# -gt 0 ]; then
  targets=""
  for t in "$@"; do targets="$targets --target $t"; done
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$(nproc)" $targets
else
  cmake --build "$dir" -j "$(nproc)"
fi
