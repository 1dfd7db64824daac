#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree $1 into a scratch prefix and runs the installed
# headless tool from there, directly and through a link elsewhere (as
# /usr/local/bin links do): it must find its program directory
# <prefix>/share/orv7300 and write nothing into it.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
touch "$scratch/installed"
mkdir "$scratch/links" "$scratch/work"
ln -s "$prefix/bin/orv7300-sweep" "$scratch/links/orv7300-sweep"
cd "$scratch/work"
for tool in "$prefix/bin/orv7300-sweep" "$scratch/links/orv7300-sweep"; do
  trace=$("$tool" --sim --no-pacing --span 10 --center 100)
  header=${trace%%$'\n'*}
  if [ "$header" != "frequency_mhz,level_dBm" ]; then
    echo "$tool: no trace (first line: \"$header\")"; exit 1
  fi
  echo "$tool: trace printed"
done
written=$(find "$prefix/share/orv7300" -newer "$scratch/installed" | wc -l)
[ "$written" -eq 0 ] || { echo "the program directory was written"; exit 1; }
echo "program directory untouched: $(ls "$prefix/share/orv7300" | tr '\n' ' ')"
