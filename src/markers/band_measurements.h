// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measurements over the band between two cursors: channel power, occupied
// bandwidth and the x dB bandwidth of the highest point between them.

#include <optional>
#include <span>

namespace orv::markers {

// The band: points first..last (inclusive, either order) of a trace whose
// point 0 lies at firstHz and whose points are stepHz apart.
struct Band {
  int first = 0;
  int last = 0;
  double firstHz = 0.0;
  double stepHz = 0.0;
};

// Total power in the band, in the trace's level unit (dBm, or dBµV as the
// level of the same power), for noise-like signals as channel power is
// meant: each point's linear power, corrected for the log detector's
// under-reading of noise, weighted by the point spacing over the
// resolution filter's noise bandwidth. A continuous carrier reads 2.5 dB
// high. Nothing for an empty band or a spacing wider than the filter (the
// points would miss power between them).
std::optional<double> channelPower(std::span<const double> levels, const Band& band, double rbwHz);

// Width in hertz holding `share` (0.99) of the band's power, the rest split
// evenly below and above, interpolated within points.
std::optional<double> occupiedBandwidth(std::span<const double> levels, const Band& band,
                                        double share = 0.99);

struct XdbBandwidth {
  int peak = 0;        // index of the highest point of the band
  double lowHz = 0.0;  // where the trace falls x dB below it, each side
  double highHz = 0.0;
  double widthHz = 0.0;
};

// Where the trace first falls `xDb` below the band's highest point on each
// side, interpolated; nothing when it does not fall that far within the band.
std::optional<XdbBandwidth> xdbBandwidth(std::span<const double> levels, const Band& band,
                                         double xDb);

}  // namespace orv::markers
