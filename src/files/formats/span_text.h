// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A span file: a configuration (twelve lines) and one line of trace levels,
// two decimals each, in the unit of the configuration's line 7.
//
// The levels are separated by commas. A quasi-peak point not yet measured
// (-1e300) is written "-1e300": its fixed-point form runs to over 300 digits,
// and the reader takes the short form back to the same value. The reader also
// accepts blanks or semicolons between levels.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/formats/configuration_text.h"

namespace orv::files {

// Lines 1 to 13, CR LF ended.
std::string FormatSpanFile(const Configuration& c, std::span<const double> levels);

struct SpanFile {
  Configuration configuration;
  // The levels of line 13 up to the first that cannot be read; none when the
  // line is missing.
  std::vector<double> levels;
};

// `start` fills the configuration values the file does not give (see
// ParseConfiguration). At most `maxLevels` levels are kept.
SpanFile ParseSpanFile(std::string_view bytes, const Configuration& start, std::size_t maxLevels);

}  // namespace orv::files
