#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG sizes desktops use from orv7300.svg (ImageMagick). The PNGs
# are committed so the build needs no SVG renderer; rerun after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  convert -background none -density 384 orv7300.svg -resize "${size}x${size}" \
    -strip "PNG32:orv7300-${size}.png"
done
