// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/formats/configuration_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "files/formats/text_lines.h"

namespace orv::files {
namespace {

// Writes a Configuration as lines of text and reads it back. Both directions rely on the same
// fixed line order, so a change to one needs the same change in the other and in the default text.
// Parsing replaces only values from lines that scan whole, then brings everything into range,
// including values kept from the start configuration.
constexpr double kLowestRefMax = -50.0;
constexpr int kMaxCoefMoy = 6;
constexpr int kMaxPeaks = 10;

// Reads the integers of one line; all or nothing, as one scan of the line.
template <std::size_t N>
void ReadInts(std::span<const std::string_view> lines, std::size_t index, std::array<int*, N> out) {
  if (index >= lines.size()) return;
  NumberScanner scan(lines[index]);
  std::array<int, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    // Nothing has been stored yet, so a last line of "1 x" leaves both DetectMax and nbMaxAff as
    // they were.
    if (!scan.Int(values[i])) return;
  }
  for (std::size_t i = 0; i < N; ++i) *out[i] = values[i];
}

}  // namespace

std::string FormatConfiguration(const Configuration& c) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += kEol;
  };
  line(fmt::format("{}", c.Span));
  line(FixedText(c.Freq) + fmt::format(" {}", c.RepFreq));
  line(fmt::format("{}", c.Sweep));
  line(fmt::format("{}", c.FiltreA));
  line(fmt::format("{}", c.FiltreV));
  line(fmt::format("{}", c.iRefdB));
  line(fmt::format("{}", c.dB));
  line(fmt::format("{} ", c.EchelledB) + FixedText(c.RefMax));
  line(fmt::format("{}", c.RunStop));
  line(fmt::format("{}", c.ScanEnCours));
  line(fmt::format("{}", c.CoefMoy));
  line(fmt::format("{} {}", c.DetectMax, c.nbMaxAff));
  return out;
}

Configuration ParseConfiguration(std::span<const std::string_view> lines, Configuration c) {
  ReadInts<1>(lines, 0, {&c.Span});
  if (lines.size() > 1) {
    NumberScanner scan(lines[1]);
    double freq = 0.0;
    int repFreq = 0;
    // Frequency and RepFreq are taken together or not at all; ReadInts cannot do this because the
    // first is a real number.
    if (scan.Real(freq) && scan.Int(repFreq)) {
      c.Freq = freq;
      c.RepFreq = repFreq;
    }
  }
  ReadInts<1>(lines, 2, {&c.Sweep});
  ReadInts<1>(lines, 3, {&c.FiltreA});
  ReadInts<1>(lines, 4, {&c.FiltreV});
  ReadInts<1>(lines, 5, {&c.iRefdB});
  ReadInts<1>(lines, 6, {&c.dB});
  if (lines.size() > 7) {
    NumberScanner scan(lines[7]);
    int scale = 0;
    double refMax = 0.0;
    if (scan.Int(scale) && scan.Real(refMax)) {
      c.EchelledB = scale;
      c.RefMax = refMax;
    }
  }
  ReadInts<1>(lines, 8, {&c.RunStop});
  ReadInts<1>(lines, 9, {&c.ScanEnCours});
  ReadInts<1>(lines, 10, {&c.CoefMoy});
  ReadInts<2>(lines, 11, {&c.DetectMax, &c.nbMaxAff});
  return BringIntoRange(c);
}

Configuration BringIntoRange(Configuration c) {
  // An unknown choice falls back to 0 rather than to the nearest: 3 becomes 0, not 2.
  c.RepFreq = (c.RepFreq >= 0 && c.RepFreq <= 2) ? c.RepFreq : 0;
  c.dB = c.dB == 1 ? 1 : 0;
  c.EchelledB = c.EchelledB == 2 ? 2 : 1;
  // Quantities are clamped to the nearest limit instead: -80 becomes -50, and 5 becomes 0.
  c.RefMax = std::clamp(c.RefMax, kLowestRefMax, 0.0);
  c.RunStop = c.RunStop != 0 ? 1 : 0;
  c.CoefMoy = std::clamp(c.CoefMoy, 0, kMaxCoefMoy);
  c.DetectMax = c.DetectMax != 0 ? 1 : 0;
  c.nbMaxAff = std::clamp(c.nbMaxAff, 1, kMaxPeaks);
  return c;
}

}  // namespace orv::files
