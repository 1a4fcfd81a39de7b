#!/bin/sh
# Installs what is missing, builds the program and its plug-ins (not the tests)
# and starts QIR (under Xvfb when no display is set).
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh run
sh scripts/build.sh build -- QIR Orvo Pelk
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" build/bin/QIR "$@"
fi
exec build/bin/QIR "$@"
