#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a workbook with xlrd, an independent reader, and prints what it holds
as JSON: the sheets' names, sheet 1's cells (with each cell's number format
and font) and its column widths. Exit status 1 with the reason on stderr when
xlrd refuses the file."""
import json
import sys

import xlrd


def main(path):
    try:
        book = xlrd.open_workbook(path, formatting_info=True)
    except Exception as error:  # xlrd raises several kinds
        print(f"xlrd: {error}", file=sys.stderr)
        return 1
    sheet = book.sheet_by_index(0)
    cells = []
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
                    xlrd.XL_CELL_BLANK: "blank", xlrd.XL_CELL_EMPTY: "empty"}.get(cell.ctype, "other")
            cells.append({"row": r, "col": c, "kind": kind,
                          "value": cell.value if kind in ("text", "number") else None,
                          "format": book.format_map[xf.format_key].format_str,
                          "font": font.name, "height": font.height, "bold": font.weight >= 700})
    widths = {str(c): info.width for c, info in sheet.colinfo_map.items()}
    print(json.dumps({"sheets": book.sheet_names(), "cells": cells, "widths": widths}))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
