#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package orv7300_<version>_<arch>.deb with CPack and checks
# it with lintian (errors fail the script; warnings and notes are listed).
# The package lands in the build directory ($BUILD_DIR, default build-package).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for tool in dpkg-shlibdeps:dpkg-dev lintian:lintian pdfinfo:poppler-utils; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update && $SUDO apt-get install -y "${tool##*:}"
  fi
done
export BUILD_DIR=${BUILD_DIR:-build-package}
# Compiled and linked with the flags a Debian build uses, every hardening
# feature on (bindnow, fortify, stack protector, relro).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
scripts/build.sh -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags"
cd "$BUILD_DIR"
rm -f orv7300_*.deb
cpack -G DEB
deb=$(ls orv7300_*.deb)
lintian_args=(--info --display-info --pedantic)
[ "$(id -u)" -eq 0 ] && lintian_args+=(--allow-root)
# lintian's exit status is non-zero on errors only (--fail-on error).
lintian "${lintian_args[@]}" --fail-on error "$deb"
echo "$PWD/$deb"
