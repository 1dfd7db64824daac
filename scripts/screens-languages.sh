#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every panel, menu and dialog of the analyser in every language: starts
# orv7300-sim on a virtual display once per language (the settings file
# names it, as the operator's last choice would) and saves one screenshot of
# each, to look at whether every text is in that language and fits.
#
#   scripts/screens-languages.sh [OUTDIR]   default build/screens-languages
#
# Environment: ORV_SIM (default build/bin/orv7300-sim), SCREEN_DISPLAY
# (default :96). Needs xvfb, openbox, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screens-languages}
sim=${ORV_SIM:-build/bin/orv7300-sim}
display=${SCREEN_DISPLAY:-:96}
for tool in Xvfb openbox xdotool xprop import convert; do
  command -v "$tool" >/dev/null || { echo "screens-languages.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$sim" ] || { echo "screens-languages.sh: $sim not built" >&2; exit 1; }

source scripts/virtual-desktop.sh
start_virtual_desktop "$display" 1280x1024x24
unset ORV7300_SIM_SCENE ORV7300_SIM_CAPTURE

shot() {  # shot NAME [WAIT]: the screen cropped to the windows on it
  sleep "${2:-1.2}"
  import -window root "$work/root.png"
  convert "$work/root.png" -trim +repage -strip "$dir/$1.png"
  echo "screens-languages.sh: $dir/$1.png"
}
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.25; done; }
# The program's visible windows apart from menus and tooltips.
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$sim_pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -Eq 'MENU|TOOLTIP|COMBO' || echo "$w"
  done | sort
}
# Runs the command in its arguments and sets $new to the window it opened
# (Qt does not always give a new panel the focus).
opening() {
  local before
  before=$(windows)
  "$@"
  new=""
  for _ in $(seq 50); do
    sleep 0.1
    new=$(comm -13 <(echo "$before") <(windows) | tail -1)
    [ -n "$new" ] && break
  done
  [ -n "$new" ] || { echo "screens-languages.sh: nothing opened for: $*" >&2; exit 1; }
  echo "screens-languages.sh: opened \"$(xdotool getwindowname "$new")\" $(xdotool getwindowgeometry "$new" | tail -1)"
  xdotool windowactivate --sync "$new" 2>/dev/null || true
}
# Menus and items are reached by their place, the same in every language:
# the File menu is clicked open, Right moves to the next menu.
open_menu() {  # 0 File, 1 Setup, 2 Options, 3 Help
  xdotool windowactivate --sync "$win"
  xdotool mousemove --window "$win" 20 10 click 1
  sleep 0.3
  # A clicked menu has no active item until an arrow key picks one.
  if [ "$1" -gt 0 ]; then keys $(printf 'Right %.0s' $(seq "$1")); else keys Down; fi
  sleep 0.2
}
item() {  # item N of the open menu (1-based, separators not counted)
  keys Home $(if [ "$1" -gt 1 ]; then printf 'Down %.0s' $(seq 2 "$1"); fi)
}
choose() {  # MENU ITEM [SUBITEM]
  open_menu "$1"
  item "$2"
  if [ -n "${3:-}" ]; then keys Right; item "$3"; fi
  keys Return
}
click_in() {  # X Y: a click in window $new, in its panel coordinates
  xdotool mousemove --window "$new" "$1" "$2" click 1
  sleep 0.5
}
close_new() {  # the window manager's close on window $new
  xdotool windowactivate --sync "$new" key alt+F4 2>/dev/null || true
  sleep 0.5
}

codes=(FR GB DE ES IT)
for langue in 0 1 2 3 4; do
  dir=$out/${codes[$langue]}
  mkdir -p "$dir"
  rm -rf "$work/run" && mkdir -p "$work/run"
  cp "$sim" "$(dirname "$sim")/orv7300.uir" "$work/run/"
  write_english_settings "$work/run"
  sed -i "8s/^1/$langue/" "$work/run/orv7300.ini"   # the language line
  (cd "$work/run" && exec ./orv7300-sim) >"$work/sim-$langue.log" 2>&1 &
  sim_pid=$!
  win=$(xdotool search --sync --onlyvisible --name '^ORV7300( |$)' | head -1)
  xdotool windowactivate --sync "$win"
  sleep 3
  xdotool mousemove --window "$win" 230 94 click 1     # the cursors, for their readouts
  shot main 1.5

  for menu in 0 1 2 3; do
    open_menu "$menu"
    shot "menu-$menu" 0.6
    keys Escape Escape
  done
  open_menu 1 && item 2 && keys Right
  shot menu-1-detector 0.6
  keys Escape Escape Escape
  open_menu 2 && item 2 && keys Right
  shot menu-2-memory 0.6
  keys Escape Escape Escape
  xdotool mousemove --window "$win" 330 340 click 3     # the graph's span popup
  shot span-popup 0.6
  keys Escape

  opening choose 2 1                                    # peak table
  shot peaks 2
  close_new

  opening choose 2 5                                    # colours
  shot colors
  colors=$new
  opening click_in 30 70                                # the trace colour: Qt's colour dialog
  shot colour-dialog 1
  keys Escape
  new=$colors
  click_in 200 182                                      # OK

  opening choose 1 5 2                                  # 5 dB / div ...
  shot scale-reference
  click_in 170 82                                       # OK

  opening choose 2 4                                    # export to the spreadsheet
  shot export
  click_in 275 22                                       # quit

  opening choose 3 3                                    # about
  shot about
  click_in 285 172                                      # OK

  opening choose 0 1                                    # open span: Qt's file dialog
  shot file-dialog 1
  keys Escape

  opening choose 0 6                                    # print: Qt's print dialog
  shot print-dialog 1.5
  keys Escape

  opening choose 2 10                                   # waterfall
  shot waterfall 3
  close_new

  opening xdotool windowactivate --sync "$win" key alt+F4   # closing asks first
  shot quit-confirmation
  keys Return                                           # the positive word goes ahead
  for _ in $(seq 50); do kill -0 "$sim_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
done
echo "screens-languages.sh: screenshots in $out"
