#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package into a fresh Debian chroot (debootstrap) and
# checks it as a user would meet it: the simulated analyser starts from the
# installed path on a virtual display and draws its trace, the headless tool
# prints a CSV, the manual page shows, the desktop entries and the AppStream
# metainfo validate; settings changed by a desktop user come back at the next
# start without the installed program directory being written, and the
# user's web-addresses.conf is the one Help follows. Run as root:
#
#   scripts/check-package.sh [orv7300_<version>_<arch>.deb]
#
# SUITE (bookworm), MIRROR (deb.debian.org), CHECK_DISPLAY (:99),
# CHECK_SCREENSHOT (/tmp/orv7300-check-sim.png) and
# DEBOOTSTRAP_TARBALL (a --make-tarball of the suite, to skip the download)
# may be set. The chroot is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(ls build-package/orv7300_*.deb | head -1)}")
suite=${SUITE:-bookworm}
mirror=${MIRROR:-http://deb.debian.org/debian}
display=${CHECK_DISPLAY:-:99}
shot=${CHECK_SCREENSHOT:-/tmp/orv7300-check-sim.png}
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh: run as root (debootstrap, chroot)"; exit 2; }
for tool in debootstrap:debootstrap convert:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || { apt-get update && apt-get install -y "${tool##*:}"; }
done

root=$(mktemp -d /var/tmp/orv7300-check.XXXXXX)
chmod 755 "$root"  # the chroot's / must be open to its users (_apt, the desktop user)
cleanup() {
  for m in dev/pts dev proc; do
    mountpoint -q "$root/$m" && umount -l "$root/$m"
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

step() { printf '\n== %s\n' "$*"; }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step "fresh $suite chroot"
if [ -n "${DEBOOTSTRAP_TARBALL:-}" ]; then
  debootstrap --variant=minbase --unpack-tarball="$(realpath "$DEBOOTSTRAP_TARBALL")" \
    "$suite" "$root" "$mirror" >/dev/null
else
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >/dev/null
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "deb $mirror $suite main" >"$root/etc/apt/sources.list"
cp "$deb" "$root/tmp/"
echo "ok: $(cat "$root/etc/debian_version")"

step "apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "./tmp/$(basename "$deb")" >"$root/tmp/apt.log" 2>&1 || { tail -30 "$root/tmp/apt.log"; exit 1; }
grep -E "^(Setting up orv7300|Unpacking orv7300)" "$root/tmp/apt.log"
in_root dpkg -L orv7300 | grep -E "^/usr/(bin|share/orv7300)/"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  xvfb xauth x11-apps openbox xdotool man-db desktop-file-utils appstream poppler-utils >/dev/null 2>&1

step "orv7300-sim from $(in_root sh -c 'command -v orv7300-sim') under Xvfb, as a desktop user"
in_root useradd -m engineer
in_root su engineer -c "cd ~ && (Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &) && sleep 2 &&
  (DISPLAY=$display orv7300-sim >/tmp/sim.log 2>&1 &) && sleep 10 &&
  DISPLAY=$display xwd -root -silent >/tmp/sim.xwd; pkill -u engineer -x orv7300-sim; pkill -u engineer -x Xvfb; true"
convert "xwd:$root/tmp/sim.xwd" "$root/tmp/sim.png"
# The live trace is drawn in pure red on the black graph.
red=$(convert "$root/tmp/sim.png" -fuzz 10% -fill white -opaque '#ff0000' -fill black +opaque white \
  -format '%[fx:round(mean*w*h)]' info:)
echo "trace pixels (red): $red"
cp "$root/tmp/sim.png" "$shot"
echo "screenshot: $shot"
[ "$red" -gt 500 ] || { echo "no trace on screen"; cat "$root/tmp/sim.log"; exit 1; }
echo "program directory written: $(in_root find /usr/share/orv7300 -newer "/tmp/$(basename "$deb")" -type f | wc -l) files"

step "settings of an installed program: German chosen, quit, started again"
# The program directory is made read-only for everyone (root included), so
# any write there fails loudly; the settings must come back from the user's
# own directory. Before the second start the user also names a support page
# of their own in web-addresses.conf beside the settings; Help > Support on
# the web must hand it to the desktop's opener (here one that only logs).
chmod a-w "$root/usr/share/orv7300"
touch "$root/tmp/before-settings"
printf '#!/bin/sh\necho "$*" >>/tmp/opened.log\n' >"$root/usr/local/bin/xdg-open"
chmod 755 "$root/usr/local/bin/xdg-open"
support=https://intranet.example/orv7300/en/support
in_root su engineer -c "cd ~; (Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &); sleep 2
  export DISPLAY=$display PATH=/usr/local/bin:\$PATH; (openbox >/dev/null 2>&1 &); sleep 1
  (orv7300-sim >/tmp/sim1.log 2>&1 &); sleep 8
  xdotool key Return; sleep 1  # the first start says its settings file was not found
  xdotool key alt+o; sleep 0.5; xdotool key l; sleep 0.5; xdotool key Down Down Return; sleep 1.5
  xwd -root -silent >/tmp/german.xwd
  xdotool key alt+F4; sleep 1; xdotool key Return; sleep 3
  pgrep -u engineer -c -x orv7300-sim >/tmp/after-quit
  printf 'support_english = $support\n' >~/.config/orv7300/web-addresses.conf
  (orv7300-sim >/tmp/sim2.log 2>&1 &); sleep 8
  xwd -root -silent >/tmp/again.xwd
  xdotool key alt+h; sleep 0.5; xdotool key Down Return; sleep 1
  xdotool key alt+F4; sleep 1; xdotool key Return; sleep 3
  pkill -u engineer -x orv7300-sim; pkill -u engineer -x openbox; pkill -u engineer -x Xvfb; true"
chmod u+w "$root/usr/share/orv7300"
# The menu bar (File/Datei ...) of the second start must be the German one.
for run in german again; do
  convert "xwd:$root/tmp/$run.xwd" -crop 400x22+0+18 +repage "$root/tmp/$run-menu.png"
done
differ=$(compare -metric AE "$root/tmp/german-menu.png" "$root/tmp/again-menu.png" null: 2>&1 || true)
echo "menu bar pixels differing between the German run and the next start: $differ"
echo "user files: $(in_root find /home/engineer/.config/orv7300 -type f 2>/dev/null | tr '\n' ' ')"
written=$(in_root find /usr/share/orv7300 -newer /tmp/before-settings | wc -l)
echo "program directory written: $written files"
language=$(sed -n 8p "$root/home/engineer/.config/orv7300/orv7300-sim.ini" 2>/dev/null | tr -d '\r' || true)
echo "language kept in the settings file: ${language:-none} (2 = German)"
convert "xwd:$root/tmp/german.xwd" "${shot%.png}-german.png"
convert "xwd:$root/tmp/again.xwd" "${shot%.png}-second-start.png"
echo "screenshots: ${shot%.png}-german.png, ${shot%.png}-second-start.png"
echo "analysers left running after the first quit: $(cat "$root/tmp/after-quit")"
opened=$(cat "$root/tmp/opened.log" 2>/dev/null || true)
echo "Help > Support on the web opened: ${opened:-nothing} (web-addresses.conf: $support)"
[ "$language" = "2" ] && [ "$written" -eq 0 ] && [ "$opened" = "$support" ] ||
  { cat "$root/tmp/sim1.log" "$root/tmp/sim2.log"; exit 1; }

step "orv7300-sweep --sim --span 100 --center 100"
in_root su engineer -c "cd ~ && orv7300-sweep --sim --no-pacing --span 100 --center 100" >"$root/tmp/sweep.csv"
head -3 "$root/tmp/sweep.csv"
echo "... $(wc -l <"$root/tmp/sweep.csv") lines"
head -1 "$root/tmp/sweep.csv" | grep -q '^frequency_mhz,level_dBm' || exit 1

step "man orv7300-sweep"
in_root env MANPAGER=cat MANWIDTH=80 man orv7300-sweep | head -12

step "desktop-file-validate"
in_root desktop-file-validate /usr/share/applications/orv7300.desktop /usr/share/applications/orv7300-sim.desktop
echo "ok: $(in_root ls /usr/share/applications | grep orv7300 | tr '\n' ' ')"

step "appstreamcli validate"
in_root appstreamcli validate --no-net /usr/share/metainfo/org.orv7300.Analyser.metainfo.xml

step "user manuals"
for pdf in $(in_root sh -c 'ls /usr/share/orv7300/*.pdf'); do
  echo "$pdf: $(in_root pdfinfo "$pdf" | awk '/^Pages:/ {print $2}') pages"
done
step "all checks passed"
