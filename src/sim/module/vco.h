// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first local oscillator (VCO1) and its tuning curve. Its tuning voltage
// is expressed in counts of the 12-bit converter that measures it. The curve
// flattens towards the top, as varactor-tuned oscillators do, which is why the
// ramp needs a measured table rather than a straight line.

namespace sim {

class Vco {
 public:
  static constexpr double kMaxCounts = 4095.0;

  // Oscillator frequency in MHz for a tuning voltage in converter counts.
  static double frequencyMhz(double counts);
  // Tuning voltage that puts the oscillator on freqMhz, held within the
  // converter's range (the loop rails when asked for more than it can tune).
  static double countsFor(double freqMhz);
};

}  // namespace sim
