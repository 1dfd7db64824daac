#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long orv7300-sim takes to end once quitting is confirmed, in each
# acquisition state. Starts the program on its own virtual display with a
# window manager, brings it into the state with xdotool, closes the window,
# stamps the time just before it answers "Yes" (Enter) and the time its own
# child process has ended (wait), and checks that the settings file was
# written on the way out.
#
#   scripts/measure-quit.sh [-n RUNS] [STATE...]
#
# States: sweeping (200 ms, 1000 MHz), held (Run / Hold), cursor (a cursor
# dragged, button still down), quasipeak (10 MHz span, quasi-peak detector,
# waiting for a tick), ramp (1000 MHz in 30 ms), stream (500 MHz in 1 s:
# 5001 points in one stream). Default: all, 3 runs each.
# Prints one line per run: state, seconds from the answer to the end, the
# CPU time the program used meanwhile (to its last 5 ms, in clock ticks of
# 10 ms), the load
# average, and "settings written" or "SETTINGS NOT WRITTEN"; then the
# worst time of each state. Exit status 1 when a run failed.
#
# Environment: ORV_SIM (the program, default build/bin/orv7300-sim),
# QUIT_DISPLAY (default :19), QUIT_SHOTS (a folder: a screenshot of each
# state with the question up), QUIT_PREFIX (a command put before the
# program, e.g. "nice -n 19" or "taskset -c 0"), ORV7300_SIM_CAPTURE is
# honoured: the bridge traffic of the last run is kept there.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=3
if [ "${1:-}" = "-n" ]; then
  runs=$2
  shift 2
fi
states=("$@")
[ ${#states[@]} -gt 0 ] || states=(sweeping held cursor quasipeak ramp stream)
sim=${ORV_SIM:-build/bin/orv7300-sim}
display=${QUIT_DISPLAY:-:19}
read -r -a prefix <<<"${QUIT_PREFIX:-}"
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "measure-quit.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$sim" ] || { echo "measure-quit.sh: $sim not built" >&2; exit 1; }

source scripts/virtual-desktop.sh
start_virtual_desktop "$display"

now() { date +%s.%N; }
hz=$(getconf CLK_TCK)
# CPU time the program has used (all its threads), in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A program directory of its own with a complete settings file (no message
# about a missing one); the built-in scene.
prepare() {
  rm -rf "$work/prog"
  mkdir -p "$work/prog"
  cp "$sim" "$(dirname "$sim")/orv7300.uir" "$work/prog/"
  write_english_settings "$work/prog"
  touch -d '2000-01-01' "$work/prog/orv7300-sim.ini"
}

win=""
menu_bar=19
click_at() {  # top left (panel coordinates, below the menu bar)
  xdotool mousemove --window "$win" "$2" $(($1 + menu_bar)) click 1
}
ring() {  # top left keys...: opens a ring and picks an entry with the keyboard
  click_at "$1" "$2"
  sleep 0.4
  shift 2
  xdotool key --delay 60 "$@"
  sleep 1
}

set_state() {
  case $1 in
    sweeping) ;;
    held)
      click_at 73 138
      sleep 1
      # Held: the screen stays as it is.
      import -window root "$work/a.png"
      sleep 1
      import -window root "$work/b.png"
      [ "$(compare -metric AE "$work/a.png" "$work/b.png" /dev/null 2>&1)" = 0 ] ||
        echo "measure-quit.sh: still sweeping after Run / Hold" >&2
      ;;
    cursor)
      xdotool mousemove --window "$win" 334 $((380 + menu_bar)) mousedown 1
      sleep 0.2
      xdotool mousemove --window "$win" 300 $((380 + menu_bar))
      sleep 0.5
      ;;
    quasipeak)
      ring 32 297 Home Down Down Down Down Down Down Return
      xdotool mousemove --window "$win" 20 10 click 1
      sleep 0.3
      xdotool key --delay 80 Right
      sleep 0.3
      xdotool key --delay 80 Home Down Right
      sleep 0.3
      xdotool key --delay 60 Home Down Return
      sleep 2
      ;;
    ramp) ring 32 388 Home Return ;;
    stream)
      ring 32 297 Home Down Return
      ring 32 388 End Return
      # Somewhere inside the 1 s sweep.
      sleep 0.$((RANDOM % 10))
      ;;
    *)
      echo "measure-quit.sh: unknown state $1" >&2
      exit 2
      ;;
  esac
}

# One run: its line in $result; false when it failed. (Not in a subshell:
# that would run the clean-up trap when it ends.)
result=""
measure() {
  prepare
  win=""
  "${prefix[@]}" "$work/prog/orv7300-sim" >"$work/sim.log" 2>&1 &
  local pid=$!
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^ORV7300( |$)' 2>/dev/null | head -1) || true
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "measure-quit.sh: the main window did not appear" >&2; kill "$pid"; return 1; }
  sleep 2
  set_state "$1"
  xdotool windowactivate --sync "$win" key alt+F4 >/dev/null 2>&1 || true
  local popup=""
  for _ in $(seq 50); do
    popup=$(xdotool search --onlyvisible --name '^Quit$' 2>/dev/null | head -1) || true
    [ -n "$popup" ] && break
    sleep 0.1
  done
  [ -n "$popup" ] || { echo "measure-quit.sh: no quit question ($1)" >&2; kill "$pid"; return 1; }
  [ -n "${QUIT_SHOTS:-}" ] && import -window root "$QUIT_SHOTS/$1-$(date +%H%M%S).png"
  # "Yes" by the mouse: a key goes wherever the focus is. The button lies at
  # (120, 49) from the position the window manager reports. While a cursor
  # is dragged the button is down and the operator answers with Enter.
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  sleep 0.3
  local t0 t1 cpu0 cpu1 note="" tries=0
  answer() {
    # A button acts when it is released: the stamp is taken between press
    # and release, and includes the start of xdotool (some 0.03 s).
    if [ "$1" = cursor ]; then
      cpu0=$(cpu_ticks "$pid")
      t0=$(now)
      xdotool key Return
    else
      xdotool mousemove $((X + 120)) $((Y + 49)) mousedown 1
      cpu0=$(cpu_ticks "$pid")
      t0=$(now)
      xdotool mouseup 1
    fi
  }
  answer "$1"
  # The end: the child is a zombie or already reaped by this shell. The CPU
  # time is the last one read before. An answer the question never saw (the
  # virtual display drops a key now and then) is given again and timed from
  # there.
  local polls=0 stat
  cpu1=$cpu0
  while stat=$(cat "/proc/$pid/stat" 2>/dev/null) && [ "$(awk '{print $3}' <<<"$stat")" != Z ]; do
    cpu1=$(awk '{print $14 + $15}' <<<"$stat")
    sleep 0.005
    polls=$((polls + 1))
    if ((polls % 200 == 0)) && xdotool search --onlyvisible --name '^Quit$' >/dev/null 2>&1; then
      tries=$((tries + 1))
      ((tries < 5)) || { echo "measure-quit.sh: the question stays ($1)" >&2; kill "$pid"; return 1; }
      note=" (answer given again)"
      answer "$1"
    fi
  done
  t1=$(now)
  wait "$pid" || true
  [ "$1" = cursor ] && xdotool mouseup 1
  local written="SETTINGS NOT WRITTEN"
  [ "$work/prog/orv7300-sim.ini" -nt "$work/prog/orv7300-sim" ] && written="settings written"
  result=$(printf '%-10s %.3f s  cpu %3d ms  load %s  %s%s' "$1" "$(echo "$t1 - $t0" | bc)" \
    $(((cpu1 - cpu0) * 1000 / hz)) "$(cut -d' ' -f1 /proc/loadavg)" "$written" "$note")
}

status=0
declare -A worst
for state in "${states[@]}"; do
  for _ in $(seq "$runs"); do
    measure "$state" || { status=1; continue; }
    line=$result
    echo "$line"
    [[ $line == *NOT* ]] && status=1
    t=$(awk '{print $2}' <<<"$line")
    if [ -z "${worst[$state]:-}" ] || (($(echo "$t > ${worst[$state]}" | bc))); then
      worst[$state]=$t
    fi
  done
done
for state in "${states[@]}"; do
  [ -n "${worst[$state]:-}" ] && printf 'worst %-10s %s s\n' "$state" "${worst[$state]}"
done
exit $status
