// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The template workbook "orv7300.xl": the formatting an export copies. An
// operator may restyle it in a spreadsheet application and save it as Excel
// 97-2003; the export then takes over its fonts, number formats, cell styles
// and column widths. The style of each exported cell is the style of the
// template's cell at the same place in the first twelve rows of sheet 1
// (row 12 styles every trace row); the template's cell contents are not
// carried over.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "export/little_endian.h"

namespace orv::xls {

// Rows and columns of sheet 1 whose styles the export uses.
inline constexpr int kStyledRows = 12;
inline constexpr int kStyledColumns = 3;
// XF 15 is the default cell style of every BIFF8 workbook; 0..14 are styles.
inline constexpr int kDefaultCellXf = 15;

struct WorkbookTemplate {
  // Record bodies, in file order within each kind.
  std::vector<Bytes> fonts;
  std::vector<Bytes> formats;
  std::vector<Bytes> xfs;
  std::vector<Bytes> styles;
  Bytes palette;                        // empty: the default palette
  Bytes sheetName;                      // 8-bit length, options, characters
  Bytes defColWidth;                    // empty: none
  std::vector<Bytes> colInfos;
  // Style (XF index) of the template's cells, -1 where there is none.
  std::array<std::array<int, kStyledColumns>, kStyledRows> cellXf{};
};

// Number format of an XF record body, and whether it is a cell (not a style) XF.
unsigned XfFormat(const Bytes& xf);
bool IsCellXf(const Bytes& xf);

// Reads a template file. Throws WorkbookError when it is not a BIFF8
// workbook with a worksheet, is encrypted, or its styles are inconsistent.
WorkbookTemplate ReadWorkbookTemplate(std::span<const std::uint8_t> file);

}  // namespace orv::xls
