#!/bin/sh
# Installs what is missing, builds and starts QIR (under Xvfb when no display is set).
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh run
sh scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" build/bin/QIR "$@"
fi
exec build/bin/QIR "$@"
