// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's template workbook "orv7300.xl": the styles an export
// uses, shown on sample cells at the places the export fills. Run once when
// the built-in styles change; operators restyle the result in a spreadsheet.
//   orv_make_template resources/orv7300.xl

#include <fstream>
#include <iostream>
#include <string_view>

#include "export/sheet_layout.h"
#include "export/workbook_template.h"
#include "export/workbook_writer.h"

namespace {

using orv::xls::Bytes;
using orv::xls::put16;
using orv::xls::put32;

Bytes Font(unsigned height, unsigned weight, std::string_view name) {
  Bytes b;
  put16(b, height);  // twentieths of a point
  put16(b, weight >= 700 ? 1 : 0);  // old readers take bit 0 as bold; not italic
  put16(b, 0x7FFF);  // automatic colour
  put16(b, weight);
  put16(b, 0);  // no super/subscript
  b.push_back(0);  // no underline
  b.push_back(2);  // swiss family
  b.push_back(0);  // ANSI character set
  b.push_back(0);
  b.push_back(static_cast<std::uint8_t>(name.size()));
  b.push_back(0);
  orv::xls::putText(b, name);
  return b;
}

Bytes Format(unsigned id, std::string_view text) {
  Bytes b;
  put16(b, id);
  put16(b, static_cast<unsigned>(text.size()));
  b.push_back(0);
  orv::xls::putText(b, text);
  return b;
}

struct XfLook {
  unsigned font = 0;
  unsigned format = 0;
  bool style = false;
  unsigned align = 0x20;  // bottom
  unsigned used = 0;      // attributes the cell sets itself
  std::uint32_t border1 = 0;
  std::uint32_t border2 = 0;
  unsigned colours = 0x20C0;  // automatic pattern colours
};

Bytes Xf(const XfLook& x) {
  Bytes b;
  put16(b, x.font);
  put16(b, x.format);
  put16(b, x.style ? 0xFFF5 : 0x0001);  // locked; a style has no parent
  b.push_back(static_cast<std::uint8_t>(x.align));
  b.push_back(0);
  b.push_back(0);
  b.push_back(static_cast<std::uint8_t>(x.used));
  put32(b, x.border1);
  put32(b, x.border2);
  put16(b, x.colours);
  return b;
}

Bytes ColInfo(unsigned col, unsigned width) {
  Bytes b;
  put16(b, col);
  put16(b, col);
  put16(b, width);  // 1/256 of a character
  put16(b, orv::xls::kDefaultCellXf);
  put16(b, 0);
  put16(b, 0);
  return b;
}

enum : int { kTitleXf = 16, kHeaderXf, kFrequencyXf, kLevelXf };

orv::xls::WorkbookTemplate BuiltInStyles() {
  orv::xls::WorkbookTemplate t;
  t.fonts = {Font(200, 400, "Arial"), Font(200, 700, "Arial"), Font(200, 400, "Arial"),
             Font(200, 700, "Arial"), Font(240, 700, "Arial")};  // the last is font 5
  t.formats = {Format(164, "0.000"), Format(165, "0.0")};
  t.xfs.push_back(Xf({.style = true}));
  for (int i = 1; i < 15; ++i) t.xfs.push_back(Xf({.style = true, .used = 0xF4}));
  t.xfs.push_back(Xf({}));
  t.xfs.push_back(Xf({.font = 5, .used = 0x08}));
  // Bold, centred, grey, with a thin black line below.
  t.xfs.push_back(Xf({.font = 1,
                      .align = 0x22,
                      .used = 0x78,
                      .border1 = 0x1000,
                      .border2 = (8u << 7) | (1u << 26),
                      .colours = 22 | (64 << 7)}));
  t.xfs.push_back(Xf({.format = 164, .used = 0x04}));
  t.xfs.push_back(Xf({.format = 165, .used = 0x04}));
  Bytes normal;
  put16(normal, 0x8000);
  normal.push_back(0);
  normal.push_back(0xFF);
  t.styles = {normal};
  const std::string_view name = "ORV7300";
  t.sheetName = {static_cast<std::uint8_t>(name.size()), 0};
  orv::xls::putText(t.sheetName, name);
  put16(t.defColWidth, 8);
  t.colInfos = {ColInfo(0, 34 * 256), ColInfo(1, 14 * 256), ColInfo(2, 16 * 256)};
  for (auto& row : t.cellXf) row.fill(-1);
  t.cellXf[0] = {kTitleXf, kTitleXf, -1};
  t.cellXf[10] = {kHeaderXf, kHeaderXf, kHeaderXf};
  t.cellXf[11] = {kFrequencyXf, kLevelXf, kLevelXf};
  return t;
}

// Sample contents: a sheet as an export of the default settings shows it.
orv::xls::Sheet Sample() {
  orv::xls::SheetHeading h;
  h.month = 1;
  h.day = 31;
  h.year = 2000;
  h.start = 0.0;
  h.center = 500.0;
  h.stop = 1000.0;
  h.span = "1000 MHz";
  h.sweep = "200ms";
  h.rbw = "1 MHz";
  h.vbw = "300 kHz";
  h.refIndex = 1;
  orv::xls::SheetTrace trace;
  trace.in.NbFreq = 1;
  trace.in.Freq = 500.0;
  trace.in.Span = 1000;
  trace.in.Pas = 1;
  trace.in.Pas2 = 10;
  trace.in.plotM = 1;
  trace.niv = {-80.0};
  trace.nivMem = {-80.0};
  return orv::xls::BuildSheet(h, trace);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: orv_make_template FILE\n";
    return 2;
  }
  const Bytes file = orv::xls::WriteWorkbook(BuiltInStyles(), Sample());
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::cerr << "orv_make_template: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
