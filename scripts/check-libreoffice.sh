#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens exported workbooks in LibreOffice, a second reader independent of the
# test suite's xlrd, and checks that it shows every cell as written:
#  1. orv7300-sweep --xls on the simulator for several plans (5001 points,
#     zero span, 1 MHz span, a memory trace in dBuV), each converted to CSV by
#     LibreOffice and compared cell by cell with xlrd's reading;
#  2. the restyled template src/export/tests/data/restyled-template.fods saved
#     by LibreOffice as Excel 97-2003, used as the program's template: the
#     export must be readable and carry its fonts and column widths.
# With --update the LibreOffice-saved template of step 2 replaces the test
# suite's copy (src/export/tests/data/restyled-by-libreoffice.xl).
#
# Not part of scripts/test.sh: it needs LibreOffice (apt-get install
# libreoffice-calc-nogui, about 300 MB) and a build (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
update=0
[ "${1:-}" = "--update" ] && update=1

if ! command -v soffice >/dev/null; then
  echo "check-libreoffice: needs soffice (apt-get install libreoffice-calc-nogui)" >&2
  exit 2
fi
for f in orv7300-sweep orv7300.uir orv7300.xl; do
  if [ ! -e "$BUILD_DIR/bin/$f" ]; then
    echo "check-libreoffice: $BUILD_DIR/bin/$f missing; run scripts/build.sh first" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
office() {
  soffice -env:UserInstallation="file://$work/profile" --headless "$@" >/dev/null 2>&1
}

# Cell by cell: LibreOffice's CSV (numbers as their format shows them) against
# xlrd's values formatted with the cell's number format.
compare() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import csv, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
with open(sys.argv[2], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
def shown(r, c):
    cell = sheet.cell(r, c)
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
        decimals = len(fmt.split(".")[1]) if "." in fmt else 0
        return f"{cell.value:.{decimals}f}"
    return str(cell.value) if cell.ctype == xlrd.XL_CELL_TEXT else ""
bad = 0
for r in range(sheet.nrows):
    got = rows[r] if r < len(rows) else []
    for c in range(sheet.ncols):
        want = shown(r, c)
        have = got[c] if c < len(got) else ""
        if want != have:
            bad += 1
            if bad <= 5:
                print(f"  row {r + 1} col {c + 1}: xlrd {want!r}, LibreOffice {have!r}")
print(f"  {sheet.nrows} rows x {sheet.ncols} columns, {bad} differences")
sys.exit(1 if bad or len(rows) != sheet.nrows else 0)
PY
}

failed=0
check() {  # name, then orv7300-sweep options
  local name=$1 sweep=$2
  shift 2
  echo "$name: $*"
  if ! "$sweep" --sim --no-pacing "$@" --xls "$work/$name.xls"; then
    echo "  orv7300-sweep failed"; failed=1; return
  fi
  # Comma, double quote, UTF-8, cells saved as shown (their number format).
  office --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true' \
    --outdir "$work" "$work/$name.xls"
  compare "$work/$name.xls" "$work/$name.csv" || failed=1
}

sweep="$BUILD_DIR/bin/orv7300-sweep"
check largest-plan "$sweep" --span 500 --sweep-time 1s
check zero-span "$sweep" --center 100 --span 0
check span-1MHz "$sweep" --center 100 --span 1 --rbw 12k
check memory-dBuV "$sweep" --center 433.92 --span 10 --rbw 120k --unit dBuV --max-hold

echo "restyled template saved by LibreOffice"
office --convert-to 'xls:MS Excel 97' --outdir "$work" src/export/tests/data/restyled-template.fods
mkdir "$work/program"
cp "$sweep" "$BUILD_DIR/bin/orv7300.uir" "$work/program/"
cp "$work/restyled-template.xls" "$work/program/orv7300.xl"
check restyled "$work/program/orv7300-sweep" --center 433.92 --span 10 --max-hold
/usr/bin/python3 - "$work/restyled-template.xls" "$work/restyled.xls" <<'PY' || failed=1
import sys, xlrd
def look(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    font = lambda r, c: book.font_list[book.xf_list[sheet.cell_xf_index(r, c)].font_index]
    return ({c: i.width for c, i in sheet.colinfo_map.items() if c < 4},
            [(font(r, c).name, font(r, c).height) for r, c in ((0, 0), (10, 0), (11, 0))])
template, export = look(sys.argv[1]), look(sys.argv[2])
print(f"  template {template}\n  export   {export}")
sys.exit(0 if template == export else 1)
PY
if [ $update -eq 1 ]; then
  cp "$work/restyled-template.xls" src/export/tests/data/restyled-by-libreoffice.xl
  echo "updated src/export/tests/data/restyled-by-libreoffice.xl"
fi

if [ $failed -ne 0 ]; then
  echo "check-libreoffice: FAILED"
  exit 1
fi
echo "check-libreoffice: every workbook read the same by LibreOffice and xlrd"
