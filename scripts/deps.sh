#!/bin/sh
# Installs the Debian packages that are missing, and nothing when all are there.
# Usage: scripts/deps.sh run|test
set -eu

packages="cmake make g++ qt6-base-dev qt6-qpa-plugins qt6-translations-l10n shared-mime-info fonts-dejavu-core fonts-liberation2 xvfb xauth"
if [ "${1:-run}" = test ]; then
  # The association tests ask the desktop's own tools: GLib's gio, xdg-utils (whose xdg-open reads a
  # file's type with File::MimeInfo's mimetype), the desktop-entry validator.
  # bench_jpeg compares the JPEG writer with libjpeg-turbo's library.
  # bench_startup watches the X server for the windows it times, and gives both programs a session
  # bus as a desktop session has.
  packages="$packages libjpeg-turbo-progs libjpeg62-turbo-dev libxcb1-dev dbus-daemon clang libclang-rt-14-dev libglib2.0-bin xdg-utils libfile-mimeinfo-perl desktop-file-utils"
fi

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing="$missing $p"
  fi
done
[ -n "$missing" ] || exit 0

# Root installs directly; anyone else goes through sudo, which asks for the password itself.
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "These Debian packages are missing:$missing" >&2
  echo "Install them as root (apt-get install$missing), or install sudo, then run this again." >&2
  exit 1
fi

echo "Installing the missing Debian packages:$missing"
$as_root apt-get update
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
