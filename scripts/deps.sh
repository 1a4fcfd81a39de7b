#!/bin/sh
# Installs the Debian packages that are missing, and nothing when all are there.
# Usage: scripts/deps.sh run|test
set -eu

packages="cmake make g++ qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core xvfb xauth"
if [ "${1:-run}" = test ]; then
  packages="$packages libjpeg-turbo-progs"
fi

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
fi
