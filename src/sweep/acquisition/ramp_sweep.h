// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ramp sweeps: the FPGA sweeps VCO1 along the tuning table held in the
// module's SRAM while the bridge reads the detector as fast as its clock
// divisor allows; the divisor sets the sweep time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/context.h"

namespace orv {

// Detector samples of a ramp: 1024 for the 1000 MHz plans, 512 for 500 MHz.
unsigned RampSamples(unsigned points);
// Bridge clock divisor of a ramp plan.
std::uint8_t RampDivisor(unsigned points, unsigned sweep);

// Builds the ramp stream from the front of `buffer`; returns its length.
std::size_t BuildRampStream(std::vector<std::uint8_t>& buffer, const Instrument& in,
                            unsigned points, unsigned sweep);

// Acquires one ramp into valADC. Returns the transfer's seconds, 0.0 when the
// plan read is no ramp plan (read mid-change), -1.0 when the mode changed
// while the stream was built.
double DemandeADC8bRampe(Context& ctx, unsigned points, unsigned sweep);

// Measures VCO1's tuning at each MHz into tabCalib (raw readings).
void CalibPLL1(Context& ctx, unsigned samples);
// Makes the measured table monotonic and relative to its start, loads it
// into the SRAM and clears Calib. False, and nothing done, when the ramp is
// no longer the mode.
bool CalibVCO1(Context& ctx, unsigned samples);
// The table arithmetic of CalibVCO1, separated for its own tests.
void ShapeTuningTable(std::array<std::uint16_t, 1024>& table, unsigned samples);

}  // namespace orv
