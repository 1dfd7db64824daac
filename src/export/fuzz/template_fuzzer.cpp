// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a template workbook: the reader either accepts them or throws
// WorkbookError; what it accepts must be writable into a workbook again.

#include <cstddef>
#include <cstdint>
#include <span>

#include "export/compound_file.h"
#include "export/workbook_template.h"
#include "export/workbook_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const orv::xls::WorkbookTemplate t =
        orv::xls::ReadWorkbookTemplate(std::span<const std::uint8_t>(data, size));
    orv::xls::Sheet sheet;
    orv::xls::Cell text;
    text.text = "x";
    orv::xls::Cell number;
    number.row = 11;
    number.kind = orv::xls::Cell::Kind::Number;
    number.decimals = 3;
    sheet.cells = {text, number};
    orv::xls::WriteWorkbook(t, sheet);
  } catch (const orv::xls::WorkbookError&) {
  }
  return 0;
}
