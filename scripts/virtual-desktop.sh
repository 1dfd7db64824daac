# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that drive orv7300-sim on a virtual display: a
# scratch folder ($work) and the processes in $pids, all gone on exit (the
# last started first), and start_virtual_desktop DISPLAY [SCREEN], which
# starts Xvfb and the openbox window manager on DISPLAY and exports it.
work=$(mktemp -d)
pids=()
cleanup_virtual_desktop() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup_virtual_desktop EXIT

start_virtual_desktop() {
  Xvfb "$1" -screen 0 "${2:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$1
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

# write_english_settings DIR: a complete settings file of an earlier English
# run of the simulated analyser in DIR, so the first start's notice about a
# missing settings file does not stand in front of the window.
write_english_settings() {
  printf '%s\r\n' "1 0" 0 "$1" 16711680 255 32768 16711935 1 20 10 620 640 0 '***' \
    '' '' '' '' >"$1/orv7300-sim.ini"
}
