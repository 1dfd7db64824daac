// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sheet_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/uir/format.h"
#include "state/instrument.h"
#include "texts/fixed_texts.h"
#include "texts/langue.h"
#include "trace/point_frequency.h"

namespace orv::xls {
namespace {

// Turns a heading and a copied trace into the flat cell list of one sheet: the settings and column
// headings first, then a row of numbers for each point. Text and Number each build a single cell,
// and BuildSheet chooses the positions. Numbers go through their decimal text and back, so the
// stored value is already rounded to the decimals shown.
constexpr int kFrequencyDecimals = 3;
constexpr int kLevelDecimals = 1;
constexpr std::uint16_t kFirstPointRow = 11;  // row 12 on screen

Cell Text(std::uint16_t row, std::uint16_t col, std::string text) {
  Cell c;
  c.row = row;
  c.col = col;
  c.kind = Cell::Kind::Text;
  c.text = std::move(text);
  return c;
}

// The number the fixed-point text of `value` reads back as.
Cell Number(std::uint16_t row, std::uint16_t col, double value, int decimals) {
  Cell c;
  c.row = row;
  c.col = col;
  c.decimals = decimals;
  // Infinities, NaN and kNotMeasured give an Empty cell that still carries its position.
  if (!std::isfinite(value) || value == kNotMeasured) {
    c.kind = Cell::Kind::Empty;
    return c;
  }
  char text[64];
  // No terminator is written, so `end` bounds the text for from_chars. With one decimal, -61.25 is
  // an exact tie, becomes "-61.2", and -61.2 is stored.
  const auto end = fmt::format_to_n(text, sizeof text, "{:.{}f}", value, decimals).out;
  c.kind = Cell::Kind::Number;
  std::from_chars(text, end, c.number);
  return c;
}

std::string DateText(const SheetHeading& h) {
  // Month first only in English.
  const bool monthFirst = h.langue == ui::langueAnglais;
  return uir::Fmt("%i[w2p0]-%i[w2p0]-%i", monthFirst ? h.month : h.day,
                  monthFirst ? h.day : h.month, h.year);
}

}  // namespace

Sheet BuildSheet(const SheetHeading& h, const SheetTrace& t, const SheetProgress& progress) {
  const trace::TraceInputs& in = t.in;
  const bool memory = in.plotM != 0;
  const auto points = static_cast<std::size_t>(in.NbFreq);
  const std::string unit(ui::UnitdB[in.dB != 0 ? 1 : 0]);

  Sheet sheet;
  // 14 is the most the heading takes: two cells in row 0, nine setting lines in rows 1 to 9 and up
  // to three column headings.
  sheet.cells.reserve(14 + points * (memory ? 3 : 2));
  auto& cells = sheet.cells;
  cells.push_back(Text(0, 0, DateText(h)));
  cells.push_back(Text(0, 1, uir::Fmt("%i[w2p0]:%i[w2p0]:%i[w2p0]", h.hours, h.minutes, h.seconds)));
  cells.push_back(Text(1, 0, uir::Fmt("Start frequency : %f[p3] MHz", h.start)));
  cells.push_back(Text(2, 0, uir::Fmt("Center frequency : %f[p3] MHz", h.center)));
  cells.push_back(Text(3, 0, uir::Fmt("Stop frequency : %f[p3] MHz", h.stop)));
  cells.push_back(Text(4, 0, uir::Fmt("Span : %s", h.span)));
  cells.push_back(Text(5, 0, uir::Fmt("Sweep : %s", in.quasiPeak() ? "1 meas. / s" : h.sweep)));
  cells.push_back(Text(6, 0, uir::Fmt("Res. BW : %s", h.rbw)));
  cells.push_back(Text(7, 0, uir::Fmt("Video BW : %s", h.vbw)));
  cells.push_back(Text(8, 0, uir::Fmt("Reference : %f[p1] dB", 20.0 * (1 - h.refIndex))));
  cells.push_back(Text(9, 0, in.quasiPeak() ? "Detection : Q-Peak" : "Detection : Peak"));
  cells.push_back(Text(10, 0, "Freq. (MHz)"));
  cells.push_back(Text(10, 1, uir::Fmt("Level (%s)", unit)));
  if (memory) cells.push_back(Text(10, 2, uir::Fmt("Ref. level (%s)", unit)));

  int shown = 0;
  for (std::size_t i = 0; i < points; ++i) {
    // With 101 points, i = 0 gives 100 / 101 = 0 and no call, i = 1 gives 200 / 101 = 1 and the
    // first call, and the last point gives 100. Zero points never reach this division.
    const int percent = static_cast<int>(100 * (i + 1) / points);
    if (percent > shown && progress) progress(percent);
    shown = std::max(shown, percent);
    const auto row = static_cast<std::uint16_t>(kFirstPointRow + i);
    const double f = trace::measuredPointFrequency(static_cast<int>(i), in);
    cells.push_back(Number(row, 0, f, kFrequencyDecimals));
    // A level copy shorter than the point count is not read past its end: the missing points get
    // empty level cells beside their frequency.
    cells.push_back(Number(row, 1, i < t.niv.size() ? t.niv[i] : kNotMeasured, kLevelDecimals));
    if (memory) {
      cells.push_back(
          Number(row, 2, i < t.nivMem.size() ? t.nivMem[i] : kNotMeasured, kLevelDecimals));
    }
  }
  return sheet;
}

}  // namespace orv::xls
