#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into build/ (or $BUILD_DIR) with two jobs (or
# $BUILD_JOBS); extra arguments go to cmake's configure step. $BUILD_TARGET builds one target
# instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# Checkouts in different folders share ccache's results.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} "$@"
cmake --build "$BUILD_DIR" -j"${BUILD_JOBS:-2}" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
