#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the manual's screenshots of the simulated analyser: a virtual X
# display (Xvfb) with a window manager (openbox), orv7300-sim driven with
# xdotool, pictures taken with ImageMagick's import. The PNGs are committed
# beside the manual sources, so building the manual needs no display; rerun
# this after a change on screen:
#
#   docs/manual/take-screenshots.sh [build/bin] [:display]
#
# Needs xvfb, openbox, xdotool and imagemagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../../build/bin}" && pwd)
display=${2:-:99}
out=$here/screens
source "$here/../../scripts/virtual-desktop.sh"
start_virtual_desktop "$display" 1024x768x24
# A copy of the program directory, so nothing is written beside the build.
cp -r "$bin/orv7300.uir" "$bin/orv7300-sim" "$work/"
write_english_settings "$work"
(cd "$work" && exec ./orv7300-sim) >/dev/null 2>&1 &
pids+=($!)
window=$(xdotool search --sync --name '^ORV7300( |$)' | head -1)
xdotool windowactivate --sync "$window"
sleep 4

shot() {  # shot <file>: the screen cropped to the windows on it
  sleep "${2:-1.5}"
  import -window root "$work/root.png"
  convert "$work/root.png" -trim +repage -strip "$1"
}
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }

mkdir -p "$out"
shot "$out/main.png"

# Cursor 1 on the FM band, the cursor pair, the peak table.
click 118 330
click 240 113
keys alt+o p
shot "$out/cursors-peaks.png" 3
peaks=$(xdotool search --name '^Peaks$' | head -1 || true)
if [ -n "$peaks" ]; then
  xdotool windowactivate --sync "$peaks"
  keys alt+F4
fi
xdotool windowactivate --sync "$window"
click 240 113

# The FM band (span 50 MHz around 98 MHz) with a maximum hold.
click 300 70
keys Down Down Down Down Return
xdotool mousemove 130 70 click --repeat 3 1
xdotool type 98
keys Return
sleep 2
keys alt+o m h
shot "$out/max-hold.png" 6
keys alt+o m f

# Each language's Options menu (French, English, German, Spanish, Italian).
# Language is the sixth item of Options in every language; it is reached
# with the arrow keys because its mnemonic is not unique in German
# (Speicher, Sprache).
codes=(FR GB DE ES IT)
for target in 0 1 2 3 4; do
  keys alt+o Down Down Down Down Down Right
  for ((d = 0; d < target; d++)); do keys Down; done
  keys Return
  mkdir -p "$out/${codes[$target]}"
  keys alt+o
  shot "$out/${codes[$target]}/options.png"
  keys Escape
done
echo "screenshots in $out"
