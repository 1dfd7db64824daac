#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the dependencies, builds and starts the analyser on the simulated module.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export BUILD_DIR=${BUILD_DIR:-build-run}
scripts/build.sh -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCHMARKS=OFF
# Without a display the program itself says so in one line.
exec "${BUILD_DIR}/bin/orv7300-sim"
