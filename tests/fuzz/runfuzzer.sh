#!/bin/sh
# Runs one libFuzzer target as a test: over its seed folders, then further
# inputs from a fixed random seed, up to a number of runs or of seconds,
# whichever comes first (a busy machine makes fewer runs). New inputs go
# to a fresh folder of the build, never to the seed folders; an input that
# breaks the target is kept in <work>/artifacts. One input may take up to a
# minute before it counts as a hang: inputs that take milliseconds alone
# take seconds on a machine busy with other builds.
# Usage: runfuzzer.sh <target> <work folder> <runs> <seconds> <seed folders...>
set -eu
target=$1
work=$2
runs=$3
seconds=$4
shift 4
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
exec "$target" -runs="$runs" -max_total_time="$seconds" -seed=1 -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" "$@"
