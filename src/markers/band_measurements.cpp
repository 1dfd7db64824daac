// SPDX-License-Identifier: GPL-3.0-or-later
#include "markers/band_measurements.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "markers/noise_marker.h"

namespace orv::markers {
namespace {

// Computes channel power, occupied bandwidth and x dB bandwidth from a trace of logarithmic
// levels. Each measurement first has clampBand turn the cursors' band into an ordered Range inside
// the trace and gives nothing if that is empty. The two power measurements then sum linear power,
// while the x dB one works on the levels directly. Positions are fractional point indices until
// the end, when they are scaled to hertz.
struct Range {
  int first = 0;
  int last = -1;
  bool empty() const { return last < first; }
};

// Orders the ends and cuts them to the trace. With 100 points, -5..10 becomes 0..10, while
// 120..150 becomes 120..99, which is empty; so does any band on an empty trace.
Range clampBand(std::span<const double> levels, const Band& band) {
  const int n = static_cast<int>(levels.size());
  Range r{std::min(band.first, band.last), std::max(band.first, band.last)};
  r.first = std::max(r.first, 0);
  r.last = std::min(r.last, n - 1);
  return r;
}

double linear(double level) {
  return std::pow(10.0, level / 10.0);
}

double frequencyOf(const Band& band, double index) {
  return band.firstHz + index * band.stepHz;
}

// Fractional index where the running sum of `power` over the range reaches
// `target`, each point's power spread evenly over its own width.
double indexOfShare(const std::vector<double>& power, const Range& r, double target) {
  double sum = 0.0;
  for (int i = r.first; i <= r.last; ++i) {
    const double p = power[i - r.first];
    // Point i covers i - 0.5 to i + 0.5. For powers 1, 2, 1 from index 10 and target 2, point 11
    // gives 11 - 0.5 + (2 - 1) / 2 = 11. The test on p avoids 0 / 0.
    if (sum + p >= target) return i - 0.5 + (p > 0.0 ? (target - sum) / p : 0.0);
    sum += p;
  }
  // Reached when rounding leaves the sum just short of the target.
  return r.last + 0.5;
}

// Fractional index between `inside` (at or above `edge`) and its neighbour
// `outside` (below) where the trace crosses `edge`.
double crossing(std::span<const double> levels, int inside, int outside, double edge) {
  const double a = levels[inside];
  const double b = levels[outside];
  // From -10 at index 5 to -20 at index 4, an edge of -13 gives t = 0.3 and index 4.7.
  const double t = a == b ? 0.0 : (a - edge) / (a - b);
  return inside + t * (outside - inside);
}

}  // namespace

std::optional<double> channelPower(std::span<const double> levels, const Band& band, double rbwHz) {
  const Range r = clampBand(levels, band);
  const double noiseBandwidth = noiseBandwidthHz(rbwHz);
  // A resolution bandwidth of 0 ends here too, as any positive spacing is wider than it.
  if (r.empty() || band.stepHz <= 0.0 || band.stepHz > noiseBandwidth) return std::nullopt;
  double sum = 0.0;
  for (int i = r.first; i <= r.last; ++i) sum += linear(levels[i] + kLogDetectorNoiseBiasDb);
  // 401 points at -90, 200 kHz apart with a 1 MHz filter: -87.49 + 10 log10(401 * 0.2 / 1.128) =
  // about -68.97.
  return 10.0 * std::log10(sum * band.stepHz / noiseBandwidth);
}

std::optional<double> occupiedBandwidth(std::span<const double> levels, const Band& band,
                                        double share) {
  const Range r = clampBand(levels, band);
  if (r.empty() || band.stepHz <= 0.0 || share <= 0.0 || share >= 1.0) return std::nullopt;
  std::vector<double> power;
  power.reserve(r.last - r.first + 1);
  // No detector correction here: a constant factor on all powers would cancel out.
  for (int i = r.first; i <= r.last; ++i) power.push_back(linear(levels[i]));
  double total = 0.0;
  for (double p : power) total += p;
  if (!(total > 0.0)) return std::nullopt;
  // Four equal points of power 1 and a share of 0.5 leave 1 on each side: low 0.5, high 2.5, so
  // two steps wide.
  const double outside = (1.0 - share) / 2.0 * total;
  const double low = indexOfShare(power, r, outside);
  const double high = indexOfShare(power, r, total - outside);
  return (high - low) * band.stepHz;
}

std::optional<XdbBandwidth> xdbBandwidth(std::span<const double> levels, const Band& band,
                                         double xDb) {
  const Range r = clampBand(levels, band);
  if (r.empty()) return std::nullopt;
  const auto top = std::max_element(levels.begin() + r.first, levels.begin() + r.last + 1);
  const int peak = static_cast<int>(top - levels.begin());
  const double edge = *top - xDb;
  // Walks outwards from the peak and stops at the first fall, so a second signal beyond a dip is
  // not included.
  int lo = peak;
  while (lo > r.first && levels[lo - 1] >= edge) --lo;
  int hi = peak;
  while (hi < r.last && levels[hi + 1] >= edge) ++hi;
  // Also the case when the peak is the band's end point. Past this check lo - 1 and hi + 1 lie
  // within the band.
  if (lo == r.first || hi == r.last) return std::nullopt;
  XdbBandwidth w;
  w.peak = peak;
  w.lowHz = frequencyOf(band, crossing(levels, lo, lo - 1, edge));
  w.highHz = frequencyOf(band, crossing(levels, hi, hi + 1, edge));
  w.widthHz = w.highHz - w.lowHz;
  return w;
}

}  // namespace orv::markers
