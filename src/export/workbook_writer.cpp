// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/workbook_writer.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "export/biff_records.h"
#include "export/compound_file.h"

namespace orv::xls {
namespace {

// Writes a sheet in the look of a template as an Excel 97-2003 file. WriteWorkbook lets
// SheetStream go through the cells first; each cell asks Styles for its XF index and, if it is
// text, StringTable for its string number, and both tables grow as they are asked. Only then are
// the globals written from these tables, the sheet's records put behind them and the whole stream
// wrapped by WriteCompoundFile. Writing the globals earlier would leave out the styles and strings
// that the cells add.
constexpr unsigned kUtf16Codepage = 1200;
constexpr unsigned kFirstCustomFormat = 164;
constexpr std::size_t kMaxXfs = 4000;
constexpr std::size_t kMaxRows = 65536;

Bytes Bof(unsigned kind) {
  Bytes b;
  put16(b, kBiff8);
  put16(b, kind);
  put16(b, 0x0DBB);  // build
  put16(b, 0x07CC);  // year
  put32(b, 0);       // file history
  put32(b, 0x06);    // lowest BIFF version that can read it
  return b;
}

Bytes Window1() {
  Bytes b;
  for (unsigned v : {0x0000u, 0x0000u, 0x3FCFu, 0x2A4Eu, 0x0038u, 0u, 0u, 1u, 0x0258u}) put16(b, v);
  return b;
}

Bytes Window2() {
  Bytes b;
  put16(b, 0x06B6);  // grid, headers, zeros, outline symbols, selected, active
  put16(b, 0);       // top row
  put16(b, 0);       // left column
  put32(b, 0x40);    // grid colour: automatic
  put16(b, 0);
  put16(b, 0);
  put32(b, 0);
  return b;
}

// Number formats "0.0", "0.000": what the exported texts showed.
std::string DecimalsFormat(int decimals) {
  return decimals <= 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

// The cell styles of the written workbook: the template's, and behind them a
// copy of a template style for each number format a General style needs.
class Styles {
 public:
  // Keeps a reference to the template, which must outlive this object, but copies its XFs because
  // numberXf appends to them. New formats are numbered above the template's: 164 and 165 there
  // make 166 the next, and without custom formats the numbering starts at 164.
  explicit Styles(const WorkbookTemplate& t) : t_(t), xfs_(t.xfs) {
    unsigned highest = kFirstCustomFormat - 1;
    for (const Bytes& f : t.formats) highest = std::max(highest, get16(f, 0));
    nextFormat_ = highest + 1;
  }

  unsigned textXf(const Cell& c) const { return static_cast<unsigned>(prototype(c)); }

  // A style with a number format is used as it is. General (format 0) would drop trailing zeros,
  // so it is replaced by a copy showing the cell's decimals. Cells with the same base style and
  // decimals share that copy: 5001 frequencies add one XF, not 5001.
  unsigned numberXf(const Cell& c) {
    const int base = prototype(c);
    if (XfFormat(xfs_[static_cast<std::size_t>(base)]) != 0) return static_cast<unsigned>(base);
    const auto key = std::pair(base, c.decimals);
    if (auto it = derived_.find(key); it != derived_.end()) return it->second;
    if (xfs_.size() >= kMaxXfs) throw WorkbookError("too many cell styles");
    Bytes xf = xfs_[static_cast<std::size_t>(base)];
    set16(xf, 2, formatFor(c.decimals));
    xf[9] |= 0x04;  // the number format is the cell's own
    // Appended at the end, so the template's indices and those already given out stay valid.
    xfs_.push_back(std::move(xf));
    const auto index = static_cast<unsigned>(xfs_.size() - 1);
    derived_.emplace(key, index);
    return index;
  }

  void write(RecordWriter& w) const {
    for (const Bytes& f : t_.fonts) w.add(kFont, f);
    for (const Bytes& f : t_.formats) w.add(kFormat, f);
    for (const Bytes& f : formats_) w.add(kFormat, f);
    for (const Bytes& x : xfs_) w.add(kXf, x);
    for (const Bytes& s : t_.styles) w.add(kStyle, s);
    if (!t_.palette.empty()) w.add(kPalette, t_.palette);
  }

 private:
  int prototype(const Cell& c) const {
    // Row 11 stands for all rows from there on: row 5000 takes its style. Columns past the third
    // get the default style.
    const std::size_t row = std::min<std::size_t>(c.row, kStyledRows - 1);
    const int xf = c.col < kStyledColumns ? t_.cellXf[row][c.col] : -1;
    return xf >= 0 ? xf : kDefaultCellXf;
  }

  unsigned formatFor(int decimals) {
    // One record for each number of decimals, even if several styles need it.
    if (auto it = formatIds_.find(decimals); it != formatIds_.end()) return it->second;
    const unsigned id = nextFormat_++;
    Bytes record;
    put16(record, id);
    const std::string text = DecimalsFormat(decimals);
    put16(record, static_cast<unsigned>(text.size()));
    record.push_back(0);
    putText(record, text);
    formats_.push_back(std::move(record));
    formatIds_.emplace(decimals, id);
    return id;
  }

  const WorkbookTemplate& t_;
  std::vector<Bytes> xfs_;
  std::vector<Bytes> formats_;
  std::map<int, unsigned> formatIds_;
  std::map<std::pair<int, int>, unsigned> derived_;
  unsigned nextFormat_ = kFirstCustomFormat;
};

// Shared strings: each text once, cells refer to it by number.
class StringTable {
 public:
  // Texts "A", "B", "A" get 0, 1, 0; the table then states three uses and two strings.
  std::uint32_t index(const std::string& text) {
    ++uses_;
    auto [it, added] = indices_.try_emplace(text, static_cast<std::uint32_t>(order_.size()));
    // Pointers to the keys stay valid when the map grows, since unordered_map does not move its
    // elements.
    if (added) order_.push_back(&it->first);
    return it->second;
  }

  void write(RecordWriter& w) const {
    // Written piece by piece, so that a table longer than one record can run on in Continue
    // records.
    w.begin(kSst);
    Bytes counts;
    put32(counts, uses_);
    put32(counts, static_cast<std::uint32_t>(order_.size()));
    w.put(counts);
    for (const std::string* text : order_) w.putString(ToBiffText(*text));
    w.end();
  }

 private:
  std::unordered_map<std::string, std::uint32_t> indices_;
  std::vector<const std::string*> order_;
  std::uint32_t uses_ = 0;
};

void CellHeader(Bytes& b, const Cell& c, unsigned xf) {
  put16(b, c.row);
  put16(b, c.col);
  put16(b, xf);
}

Bytes SheetStream(const WorkbookTemplate& t, const Sheet& sheet, Styles& styles,
                  StringTable& strings) {
  RecordWriter w;
  w.add(kBof, Bof(kWorksheet));
  Bytes defCol = t.defColWidth;
  if (defCol.empty()) put16(defCol, 8);
  w.add(kDefColWidth, defCol);
  for (const Bytes& info : t.colInfos) w.add(kColInfo, info);

  std::size_t rows = 0, cols = 0;
  for (const Cell& c : sheet.cells) {
    // The record wants the row and column after the last used one; an empty sheet gives 0 and 0.
    rows = std::max<std::size_t>(rows, c.row + 1u);
    cols = std::max<std::size_t>(cols, c.col + 1u);
  }
  if (rows > kMaxRows || cols > 256) throw WorkbookError("sheet too large");
  Bytes dims;
  put32(dims, 0);
  put32(dims, static_cast<std::uint32_t>(rows));
  put16(dims, 0);
  put16(dims, static_cast<unsigned>(cols));
  put16(dims, 0);
  w.add(kDimensions, dims);

  Bytes b;
  for (const Cell& c : sheet.cells) {
    b.clear();
    switch (c.kind) {
      case Cell::Kind::Text:
        CellHeader(b, c, styles.textXf(c));
        put32(b, strings.index(c.text));
        w.add(kLabelSst, b);
        break;
      case Cell::Kind::Number:
        CellHeader(b, c, styles.numberXf(c));
        putDouble(b, c.number);
        w.add(kNumber, b);
        break;
      case Cell::Kind::Empty:
        // Styled like a number, so an unmeasured point looks like the rest of its column.
        CellHeader(b, c, styles.numberXf(c));
        w.add(kBlank, b);
        break;
    }
  }
  w.add(kWindow2, Window2());
  w.add(kEof, {});
  return std::move(w.bytes());
}

}  // namespace

Bytes WriteWorkbook(const WorkbookTemplate& t, const Sheet& sheet) {
  Styles styles(t);
  StringTable strings;
  // The sheet first: it decides which strings and styles the globals list.
  const Bytes sheetStream = SheetStream(t, sheet, styles, strings);

  RecordWriter g;
  g.add(kBof, Bof(kGlobals));
  Bytes codepage;
  put16(codepage, kUtf16Codepage);
  g.add(kCodepage, codepage);
  g.add(kWindow1, Window1());
  styles.write(g);
  Bytes boundSheet;
  put32(boundSheet, 0);  // patched below: where the sheet's BOF lands
  put16(boundSheet, 0);  // visible worksheet
  boundSheet.insert(boundSheet.end(), t.sheetName.begin(), t.sheetName.end());
  // Each record starts with a 2-byte type and a 2-byte length, so the body begins 4 bytes on, and
  // its first field is the sheet offset. Taken before `add` moves the end of the stream.
  const std::size_t boundSheetAt = g.size() + 4;
  g.add(kBoundSheet, boundSheet);
  strings.write(g);
  g.add(kEof, {});

  Bytes& stream = g.bytes();
  // Must come before the insert: the size at this moment is the position where the sheet's first
  // record will stand.
  set32(stream, boundSheetAt, static_cast<std::uint32_t>(stream.size()));
  stream.insert(stream.end(), sheetStream.begin(), sheetStream.end());
  return WriteCompoundFile(stream);
}

}  // namespace orv::xls
