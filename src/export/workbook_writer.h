// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-sheet Excel 97-2003 workbook in the template's styles: the BIFF8
// Workbook stream inside its compound-file container.

#include <cstdint>
#include <string>
#include <vector>

#include "export/little_endian.h"
#include "export/workbook_template.h"

namespace orv::xls {

struct Cell {
  enum class Kind { Text, Number, Empty };
  std::uint16_t row = 0;  // from 0
  std::uint16_t col = 0;
  Kind kind = Kind::Text;
  double number = 0.0;
  int decimals = 0;  // Number and Empty: decimals the cell shows
  std::string text;  // Text: UTF-8
};

// Cells in row order, each row in column order.
struct Sheet {
  std::vector<Cell> cells;
};

// The workbook file. A numeric cell takes the style of its template cell; a
// style with the General number format gets a fixed-decimals format instead,
// so the value shows as many decimals as it was written with. Throws
// WorkbookError when the sheet does not fit the format's limits.
Bytes WriteWorkbook(const WorkbookTemplate& style, const Sheet& sheet);

}  // namespace orv::xls
