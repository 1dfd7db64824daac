#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package the build, the tests and the application need.
# Idempotent: returns at once when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-svg-dev libftdi1-dev libfmt-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  umockdev libumockdev-dev libusb-1.0-0-dev
  clang libclang-rt-14-dev
  xvfb xauth imagemagick xdg-utils xdg-user-dirs openbox xdotool x11-utils poppler-utils
  locales
  python3 python3-pyvisa python3-pyvisa-py python3-xlrd
  libsqlite3-dev sqlite3 libpq-dev postgresql
  libavahi-client-dev avahi-daemon avahi-utils dbus-daemon
  qt6-translations-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y "${PACKAGES[@]}"
