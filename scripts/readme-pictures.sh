#!/bin/sh
# Draws the README's pictures of the preview screens with the editor itself
# (from the build in build/), so they always show what the program shows.
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target qirshowcase_Orvo qirshowcase_Pelk -j "$(nproc)" >/dev/null
build/tools/qirshowcase_Orvo --scale 2 --template blue --out docs/screens-orvo-blue.png
build/tools/qirshowcase_Pelk --scale 2 --template green --out docs/screens-pelk-green.png
