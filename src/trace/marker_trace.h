// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawn trace seen by the bench-analyser markers: its frequency axis in
// hertz, the resolution bandwidth it was measured with, and the maximum and
// peak list as the marker settings choose them (the feed-through left out,
// distinct signals instead of neighbouring samples).

#include <span>
#include <vector>

#include "markers/marker_readouts.h"
#include "trace/trace_inputs.h"

namespace orv::trace {

// The resolution bandwidth of FiltreA: 0 1 MHz, 1 120 kHz, 2 12 kHz.
double resolutionBandwidthHz(int FiltreA);

markers::DrawnTrace markerTrace(std::span<const double> levels, const TraceInputs& in);

// Index of the highest point that the settings do not leave out; the first
// point when they leave out every one.
int maximumIndex(std::span<const double> levels, const TraceInputs& in,
                 const markers::MarkerSettings& settings);

// At most ten indices, highest first: the distinct peaks, or (without that
// setting) the ten highest samples; either way past the ignore-below cut.
std::vector<int> peakList(std::span<const double> levels, const TraceInputs& in,
                          const markers::MarkerSettings& settings);

}  // namespace orv::trace
