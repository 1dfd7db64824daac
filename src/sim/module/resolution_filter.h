// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The IF resolution filters: four synchronously tuned stages, Gaussian-like
// near the centre (the -3 dB width is the nominal bandwidth) with skirts that
// fall to the filter's ultimate rejection.

namespace sim {

class ResolutionFilter {
 public:
  explicit ResolutionFilter(double bandwidthHz) : bandwidthHz_(bandwidthHz) {}

  // The filter of FPGA register 0's code: 0 = 1 MHz, 1 = 1 MHz as well (not
  // used by the application), 3 = 120 kHz, 2 = 12 kHz.
  static ResolutionFilter forCode(int code);
  // Index of the calibration row that belongs to the filter of a code.
  static int calibrationRow(int code);

  double bandwidthHz() const { return bandwidthHz_; }
  // Power transmission for a carrier offsetHz from the centre.
  double powerGain(double offsetHz) const;
  // Share of a flat band's power, spread from lowHz to highHz (offsets from
  // the centre), that passes the filter.
  double bandShare(double lowHz, double highHz) const;
  // Offset beyond which nothing but the ultimate rejection passes.
  double reachHz() const;

 private:
  double bandwidthHz_;
};

}  // namespace sim
