#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the rendered user manuals in the program directory $1: each one is a
# PDF a reader opens (pdfinfo), has pages, holds its own language's title and
# reaches its last chapter.
set -euo pipefail
dir=$1
declare -A title=(
  [FR]="Manuel d'utilisation" [GB]="User manual" [DE]="Bedienungsanleitung"
  [ES]="Manual de usuario" [IT]="Manuale d'uso")
status=0
for code in FR GB DE ES IT; do
  pdf="$dir/ORV7300_NF_Q51864B00_$code.pdf"
  pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  if [ -z "$pages" ] || [ "$pages" -lt 4 ]; then
    echo "$pdf: not a readable manual (pages: ${pages:-none})"; status=1; continue
  fi
  text=$(pdftotext -l 1 "$pdf" - 2>/dev/null)
  if ! grep -qF "${title[$code]}" <<<"$text"; then
    echo "$pdf: first page lacks \"${title[$code]}\""; status=1; continue
  fi
  # The last chapter (troubleshooting) made it onto the pages too.
  # Read whole first: grep -q stops at its match, and with pipefail the
  # writer cut short by SIGPIPE would count as a failure.
  full=$(pdftotext "$pdf" - 2>/dev/null)
  if ! grep -qF "0403:6010" <<<"$full"; then
    echo "$pdf: the troubleshooting chapter is missing"; status=1; continue
  fi
  echo "$pdf: $pages pages, \"${title[$code]}\""
done
exit $status
