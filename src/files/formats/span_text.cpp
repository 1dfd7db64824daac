// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/formats/span_text.h"

#include "files/formats/text_lines.h"
#include "state/instrument.h"

namespace orv::files {
namespace {

// Turns a configuration plus measured levels into text and reads that text back. Both directions
// hand the leading lines to the configuration formatter and parser, so only the trace line after
// them is handled here. Reading reports no error: it stops at the first bad level and returns what
// it has.
constexpr int kLevelDecimals = 2;
constexpr std::size_t kTraceLine = kConfigurationLines;

void AppendLevel(std::string& out, double level) {
  if (level == kNotMeasured) {
    out += "-1e300";
  } else {
    out += FixedText(level, kLevelDecimals);
  }
}

}  // namespace

std::string FormatSpanFile(const Configuration& c, std::span<const double> levels) {
  std::string out = FormatConfiguration(c);
  // Nine bytes a level covers "-100.00" and its comma with one to spare; the 2 is the line end.
  out.reserve(out.size() + levels.size() * 9 + 2);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (i != 0) out += ',';
    AppendLevel(out, levels[i]);
  }
  out += kEol;
  return out;
}

SpanFile ParseSpanFile(std::string_view bytes, const Configuration& start, std::size_t maxLevels) {
  const std::vector<std::string_view> lines = SplitLines(bytes);
  SpanFile file;
  file.configuration = ParseConfiguration(lines, start);
  if (lines.size() <= kTraceLine) return file;
  NumberScanner scan(lines[kTraceLine]);
  file.levels.reserve(maxLevels);
  double level = 0.0;
  while (file.levels.size() < maxLevels && scan.Real(level)) {
    file.levels.push_back(level);
    scan.SkipSeparator();
  }
  return file;
}

}  // namespace orv::files
