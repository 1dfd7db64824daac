// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Arithmetic of the level axis, the memory trace's offset handle and the
// span popup of the graph.

#include <array>

namespace orv::trace {

struct AxisRange {
  double min = 0.0;
  double max = 0.0;
};

// Top at the reference level (shifted by RefMax, +107 dB in dBuV); 100 dB
// or 50 dB below it.
AxisRange levelAxisRange(double RefMax, int dB, int EchelledB, double RefdB);

// The level in the middle of that axis.
double levelAxisMiddle(double RefMax, int dB, int EchelledB, double RefdB);

// Handle travel in panel pixels: its top at 155 means +50 dB, at
// 155 + graphHeight - 46 means -50 dB, whatever the scale.
inline constexpr int kHandleTravelTop = 155;
inline constexpr int kGraphMinusTravel = 46;

double memoryOffsetForHandle(int handleTop, int graphHeight);

// Where the handle rests while the memory trace is off (0 dB).
int memoryHandleRestTop(int graphHeight);

// Spans of the graph's popup items, first item (zero span) first.
inline constexpr std::array<unsigned, 11> kSpanMenuSpans{0,  1,   2,   5,   10,  20,
                                                         50, 100, 200, 500, 1000};

}  // namespace orv::trace
