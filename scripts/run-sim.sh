#!/usr/bin/env bash
# Installs the dependencies, builds and starts the analyser on the simulated module.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCHMARKS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "orv7300-sim: no display available (set DISPLAY, or run: xvfb-run scripts/run-sim.sh)" >&2
  exit 1
fi
exec "${BUILD_DIR:-build}/bin/orv7300-sim"
