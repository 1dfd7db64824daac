// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/workbook_template.h"

#include "export/biff_records.h"
#include "export/compound_file.h"

namespace orv::xls {
namespace {

constexpr std::size_t kXfBytes = 20;
constexpr std::size_t kFontMinBytes = 16;
constexpr std::size_t kColInfoBytes = 12;
constexpr unsigned kSheetWorksheet = 0;

bool IsBof(const RecordView& r, unsigned kind) {
  return r.type == kBof && r.data.size() >= 4 && get16(r.data, 0) == kBiff8 &&
         get16(r.data, 2) == kind;
}

Bytes copy(std::span<const std::uint8_t> data) { return Bytes(data.begin(), data.end()); }

// The globals: formatting records and the stream offset of the first worksheet.
std::size_t ReadGlobals(std::span<const std::uint8_t> stream, WorkbookTemplate& t) {
  RecordReader reader(stream, 0);
  auto first = reader.next();
  if (!first || !IsBof(*first, kGlobals)) {
    throw WorkbookError("not an Excel 97-2003 (BIFF8) workbook");
  }
  std::optional<std::size_t> sheetOffset;
  while (auto r = reader.next()) {
    switch (r->type) {
      // The records after this one are encrypted, so nothing further can be read.
      case kFilePass:
        throw WorkbookError("the workbook is password protected");
      case kFont:
        if (r->data.size() < kFontMinBytes) throw WorkbookError("damaged font record");
        t.fonts.push_back(copy(r->data));
        break;
      case kFormat:
        if (r->data.size() < 5) throw WorkbookError("damaged number format record");
        t.formats.push_back(copy(r->data));
        break;
      case kXf:
        // The exact size lets later code read and change XF fields at fixed offsets without
        // checking again.
        if (r->data.size() != kXfBytes) throw WorkbookError("damaged cell style record");
        t.xfs.push_back(copy(r->data));
        break;
      case kStyle:
        t.styles.push_back(copy(r->data));
        break;
      case kPalette:
        t.palette = copy(r->data);
        break;
      case kBoundSheet:
        // Only the first worksheet counts; sheets of other kinds before it are passed over.
        if (!sheetOffset && r->data.size() >= 8 && r->data[5] == kSheetWorksheet) {
          t.sheetName = copy(ShortStringBytes(r->data, 6));
          if (t.sheetName.empty()) throw WorkbookError("damaged sheet name");
          sheetOffset = get32(r->data, 0);
        }
        break;
      default:
        break;
    }
    // A break inside the switch leaves only the switch; this one ends the loop, so the sheets' own
    // records are not taken for globals.
    if (r->type == kEof) break;
  }
  if (!sheetOffset) throw WorkbookError("the workbook has no worksheet");
  return *sheetOffset;
}

void CheckStyles(const WorkbookTemplate& t) {
  // Index 15 must exist, because cells without a style of their own fall back on it.
  if (t.xfs.size() <= kDefaultCellXf || t.fonts.empty()) {
    throw WorkbookError("the workbook lacks the standard cell styles");
  }
  if (!IsCellXf(t.xfs[kDefaultCellXf])) throw WorkbookError("damaged default cell style");
  // Font 4 does not exist in BIFF: index 4 and above name the record before.
  const std::size_t fonts = t.fonts.size();
  for (const Bytes& xf : t.xfs) {
    const std::size_t font = get16(xf, 0);
    // With five font records, 0 to 3 and 5 are valid: 5 names the fifth record, while 4 and 6 are
    // refused.
    if (font == 4 || (font < 4 ? font >= fonts : font > fonts)) {
      throw WorkbookError("a cell style names a missing font");
    }
  }
}

// Passes over places outside the styled block and unusable XFs; such places stay as they were, and
// the writer turns a remaining -1 into the default style.
void NoteCellXf(WorkbookTemplate& t, std::size_t row, std::size_t col, unsigned xf) {
  if (row >= kStyledRows || col >= kStyledColumns || xf >= t.xfs.size()) return;
  if (!IsCellXf(t.xfs[xf])) return;
  t.cellXf[row][col] = static_cast<int>(xf);
}

void NoteCells(WorkbookTemplate& t, const RecordView& r) {
  switch (r.type) {
    case kBlank:
    case kNumber:
    case kLabel:
    case kLabelSst:
    case kRk:
    case kFormula:
    case kBoolErr:
      if (r.data.size() >= 6) NoteCellXf(t, get16(r.data, 0), get16(r.data, 2), get16(r.data, 4));
      break;
    case kMulBlank:
    case kMulRk: {
      const std::size_t each = r.type == kMulRk ? 6 : 2;
      if (r.data.size() < 6) break;
      const std::size_t row = get16(r.data, 0);
      const std::size_t firstCol = get16(r.data, 2);
      // The record ends in a 2-byte last column, which the + 2 keeps out. Three blanks make 4 + 3
      // * 2 + 2 = 12 bytes: i = 2 still fits, i = 3 would need 14.
      for (std::size_t i = 0; 4 + (i + 1) * each + 2 <= r.data.size(); ++i) {
        NoteCellXf(t, row, firstCol + i, get16(r.data, 4 + i * each));
      }
      break;
    }
    default:
      break;
  }
}

void ReadSheet(std::span<const std::uint8_t> stream, std::size_t offset, WorkbookTemplate& t) {
  if (offset >= stream.size()) throw WorkbookError("the worksheet lies outside the file");
  RecordReader reader(stream, offset);
  auto first = reader.next();
  if (!first || !IsBof(*first, kWorksheet)) throw WorkbookError("damaged worksheet");
  int depth = 1;  // charts and objects nest their own BOF ... EOF
  while (auto r = reader.next()) {
    if (r->type == kBof) ++depth;
    if (r->type == kEof && --depth == 0) return;
    if (depth != 1) continue;
    if (r->type == kDefColWidth && r->data.size() >= 2) {
      t.defColWidth = copy(r->data.first(2));
    } else if (r->type == kColInfo && r->data.size() >= 10) {
      Bytes info = copy(r->data.first(10));
      // A 10-byte record is accepted too and filled with zeros to the full 12.
      info.resize(kColInfoBytes, 0);
      if (get16(info, 6) >= t.xfs.size()) set16(info, 6, kDefaultCellXf);
      t.colInfos.push_back(std::move(info));
    } else {
      NoteCells(t, *r);
    }
  }
  throw WorkbookError("the worksheet has no end");
}

}  // namespace

unsigned XfFormat(const Bytes& xf) { return get16(xf, 2); }

// A set bit 2 marks a style: 0xFFF5 has it, 0x0001 does not.
bool IsCellXf(const Bytes& xf) { return (get16(xf, 4) & 0x0004) == 0; }

WorkbookTemplate ReadWorkbookTemplate(std::span<const std::uint8_t> file) {
  const Bytes stream = ReadWorkbookStream(file);
  WorkbookTemplate t;
  // 0 would be a valid XF index, so empty places need -1.
  for (auto& row : t.cellXf) row.fill(-1);
  const std::size_t sheetOffset = ReadGlobals(stream, t);
  CheckStyles(t);
  ReadSheet(stream, sheetOffset, t);
  return t;
}

}  // namespace orv::xls
