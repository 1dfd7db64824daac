// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How one simulated module was built and trimmed at the factory: the small
// imperfections of its signal chain and the identity and trim bytes it
// carries. The EEPROM page is measured from these, as a factory would.

#include <array>
#include <cstdint>

namespace sim {

// Input ranges selected by FPGA register 1 bits 3 to 6.
enum class InputRange { Attenuator = 0, Direct = 1, Preamplifier = 2 };

struct ModuleBuild {
  std::uint8_t signature = 0x55;
  // Stored as is; an out-of-range value builds a variant-2 module.
  std::uint8_t identity = 2;
  // Factory settings of the digital potentiometers at 0x58 and 0x5A.
  std::array<std::uint8_t, 2> potentiometers{0x6E, 0x92};
  // Gain errors of the switched paths against their nominal -20 / +20 dB.
  double attenuatorErrorDb = -0.8;
  double preamplifierErrorDb = -1.3;
  // Local-oscillator leak at 0 MHz seen by the detector in each range (dB at
  // the detector, indexed by InputRange). It couples in behind the input
  // switch, so the ranges do not shift it by their full gain.
  std::array<double, 3> feedthroughDb{-14.6, -24.6, -4.7};
  // Time from an oscillator step in the ramp to its effect on the reading.
  double rampLagS = 117e-6;
  // Seed of the detector noise, so runs repeat.
  std::uint64_t noiseSeed = 1;
};

// The build of a module of the given identity byte. Variants 1 and 2 match
// the fixed ramp offsets the application assumes; variant 3 has a faster
// detector path and records its own offsets in the EEPROM.
ModuleBuild moduleBuildFor(std::uint8_t identity);

// Nominal bus time of one ramp sample (a byte read and its acknowledge) at a
// bridge clock divisor.
double nominalRampSamplePeriod(int clockDivisor);

// Samples by which readings trail the oscillator for a given lag and sample
// period: one converter pipeline stage plus the lag rounded to samples.
int rampLagSamples(double lagS, double samplePeriodS);

// Offsets for the five ramp plans (1000 MHz at divisors 15, 29, 59, then
// 500 MHz at 29, 59), as the factory measured them for the EEPROM.
std::array<std::int8_t, 5> rampOffsets(const ModuleBuild& build);

}  // namespace sim
