// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated measuring module: every chip of the module on one I2C bus,
// driven by one signal chain over one scene. Tests reach the chips' state
// through the accessors.

#include <array>
#include <cstdint>

#include "sim/core/eeprom.h"
#include "sim/core/faults.h"
#include "sim/core/i2c_bus.h"
#include "sim/module/detector_converter.h"
#include "sim/module/fpga.h"
#include "sim/module/io_expander.h"
#include "sim/module/module_build.h"
#include "sim/module/potentiometer.h"
#include "sim/module/receiver.h"
#include "sim/module/scene.h"
#include "sim/module/synthesiser.h"
#include "sim/module/tuning_converter.h"

namespace sim {

class Module {
 public:
  // Write addresses of synthesisers PLL1, PLL2, PLL3 and potentiometers A, B.
  static constexpr std::array<std::uint8_t, 3> kSynthesiserAddresses{0xC0, 0xC6, 0xC4};
  static constexpr std::array<std::uint8_t, 2> kPotentiometerAddresses{0x58, 0x5A};

  Module(Scene scene, ModuleBuild build, const Faults& faults = {});
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  I2cBus& bus() { return bus_; }

  // Test interface.
  Receiver& receiver() { return receiver_; }
  double tunedFrequencyMhz() const { return receiver_.tunedFrequencyMhz(); }
  std::uint8_t fpgaRegister(int index) const { return receiver_.registerValue(index); }
  const Synthesiser& synthesiser(int index) const { return synthesisers_.at(index); }
  const Potentiometer& potentiometer(int index) const { return potentiometers_.at(index); }
  const IoExpander& expander() const { return expander_; }
  const DetectorConverter& detectorConverter() const { return detectorConverter_; }
  Eeprom& eeprom() { return eeprom_; }
  // Faults that concern the module itself (the signature byte); the bridge
  // backend applies the others.
  void injectFaults(const Faults& faults) { applyFaults(faults, eeprom_); }

 private:
  Receiver receiver_;
  std::array<Synthesiser, 3> synthesisers_;
  Fpga fpga_;
  DetectorConverter detectorConverter_;
  TuningConverter tuningConverter_;
  std::array<Potentiometer, 2> potentiometers_;
  IoExpander expander_;
  Eeprom eeprom_;
  I2cBus bus_;
};

}  // namespace sim
