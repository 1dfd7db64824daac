#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screen tour of the analyser on the simulated module: starts orv7300-sim on
# its own virtual display with a window manager, drives it with xdotool
# through a fixed tour and saves one screenshot per step.
#
#   scripts/screens.sh [OUTDIR]        tour, screenshots in OUTDIR (default build/screens)
#   scripts/screens.sh --cpu [SECONDS] CPU use at 1000 MHz / 30 ms with the
#                                      cursors and the peak table open
#
# Environment: ORV_SIM (the program, default build/bin/orv7300-sim),
# SCREEN_DISPLAY (default :97).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=tour
if [ "${1:-}" = "--cpu" ]; then
  mode=cpu
  cpu_seconds=${2:-30}
  out=""
else
  out=${1:-build/screens}
  mkdir -p "$out"
fi
sim=${ORV_SIM:-build/bin/orv7300-sim}
display=${SCREEN_DISPLAY:-:97}
for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "screens.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$sim" ] || { echo "screens.sh: $sim not built" >&2; exit 1; }

# A program directory of its own with English default settings: nothing of
# an earlier run changes the scene.
source scripts/virtual-desktop.sh
cp "$sim" "$(dirname "$sim")/orv7300.uir" "$work/"
write_english_settings "$work"
start_virtual_desktop "$display"

# The built-in city scene: the same carriers on every run.
unset ORV7300_SIM_SCENE ORV7300_SIM_CAPTURE
"$work/orv7300-sim" >"$work/sim.log" 2>&1 &
sim_pid=$!
pids+=($sim_pid)

shot() {
  [ -n "$out" ] || return 0
  import -window root "$out/$1.png"
  echo "screens.sh: $out/$1.png"
}

sleep 0.3
shot 00-splash
# Windows come and go while the program starts (the splash): ask again.
win=""
for _ in $(seq 100); do
  win=$(xdotool search --onlyvisible --name '^ORV7300( |$)' 2>/dev/null | head -1) || true
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "screens.sh: the main window did not appear" >&2; exit 1; }
sleep 2

# Panel coordinates (as in the resource file) are below the menu bar.
menu_bar=19
click_at() {  # top left [button]
  xdotool mousemove --window "$win" "$2" $(($1 + menu_bar)) click "${3:-1}"
}
# Picks item n (1-based, separators not counted) of a menu that opened with
# no item active (a popup at the mouse).
pick() {
  xdotool key --delay 60 $(printf 'Down %.0s' $(seq "$1")) Return
}
# The same in a menu reached with the keyboard: Home makes sure the first
# item is the active one.
pick_keyed() {
  xdotool key --delay 60 Home $(printf 'Down %.0s' $(seq 2 "$1")) Return
}
span_popup() {  # item number in the graph's span popup (1 = zero span)
  click_at 330 320 3
  sleep 0.4
  pick "$1"
  sleep 1.5
}
# The File menu is first in every language; the others are reached from it.
open_menu() {  # 0 File, 1 Setup, 2 Options, 3 Help
  xdotool mousemove --window "$win" 20 10 click 1
  sleep 0.3
  [ "$1" -gt 0 ] && xdotool key --delay 80 $(printf 'Right %.0s' $(seq "$1"))
  sleep 0.3
}
# The peak table through its accelerator in the English Options menu.
peak_table() {
  xdotool mousemove --window "$win" 116 10 click 1
  sleep 0.4
  xdotool key p
  sleep 2
}
language() {  # 1 French .. 5 Italian
  open_menu 2
  xdotool key --delay 80 Home $(printf 'Down %.0s' $(seq 5)) Right
  sleep 0.3
  pick_keyed "$1"
  sleep 1
}

if [ "$mode" = cpu ]; then
  click_at 32 388                      # sweep ring: first entry, 30 ms
  sleep 0.4
  xdotool key Home Return
  click_at 75 230                      # cursors on
  peak_table
  sleep 3
  hz=$(getconf CLK_TCK)
  t0=$(awk '{print $14 + $15}' "/proc/$sim_pid/stat")
  sleep "$cpu_seconds"
  t1=$(awk '{print $14 + $15}' "/proc/$sim_pid/stat")
  awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$cpu_seconds" \
    'BEGIN { printf "orv7300-sim CPU over %d s: %.1f %% of a core\n", s, 100 * t / hz / s }'
  exit 0
fi

shot 01-start
span_popup 5                           # 10 MHz around cursor 1 (500 MHz)
click_at 330 480                       # cursor 1 to the right half
sleep 1
shot 02-span-10MHz
span_popup 11                          # 1000 MHz
shot 03-span-1000MHz
click_at 75 230                        # cursors on
sleep 1.5
shot 04-cursors
peak_table
shot 05-peak-table
click_at 32 297                        # span ring: 10 MHz
sleep 0.4
xdotool key Home $(printf 'Down %.0s' $(seq 6)) Return
sleep 2
shot 06-span-change
open_menu 1                            # Setup > Detector > Quasi-peak
xdotool key --delay 80 Home Down Right
sleep 0.3
pick_keyed 2
sleep 5
shot 07-quasi-peak
for l in 1 3 4 5 2; do
  language "$l"
  shot "08-language-$l"
done
xdotool windowsize "$win" 100 100      # the program keeps its smallest size
sleep 2
shot 09-smallest
xdotool windowmove "$win" 0 0 windowsize "$win" 1270 990
sleep 2
shot 10-largest
