// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/module.h"

#include "sim/module/eeprom_image.h"

namespace sim {

// Wires the chips to one receiver and puts them on the bus. Bus writes reach the receiver through
// references or the callbacks given here, which capture this object. The receiver is the first
// member, so it exists before the chips that refer to it.
Module::Module(Scene scene, ModuleBuild build, const Faults& faults)
    : receiver_(std::move(scene), build),
      synthesisers_{
          Synthesiser([this](std::uint32_t d, double t) { receiver_.programSynthesiser(0, d, t); }),
          Synthesiser([this](std::uint32_t d, double t) { receiver_.programSynthesiser(1, d, t); }),
          // PLL3 runs at a fixed frequency; nothing follows its programming.
          Synthesiser()},
      fpga_(receiver_),
      detectorConverter_(receiver_),
      tuningConverter_(receiver_),
      potentiometers_{
          Potentiometer([this](std::uint8_t s, double t) { receiver_.setLevelTrim(s, t); }),
          Potentiometer()},
      expander_([this](std::uint16_t lines) { receiver_.latchExpanderLines(lines); }) {
  // Until programmed, potentiometer A sits at its power-up setting, off the
  // factory trim.
  receiver_.setLevelTrim(potentiometers_[0].setting(), 0.0);
  // The image must be loaded before the faults are applied, since it writes byte 0 and would undo
  // a signature fault.
  eeprom_.load(eepromImage(receiver_.build(), receiver_.logDetector()));
  injectFaults(faults);
  for (std::size_t i = 0; i < synthesisers_.size(); ++i) {
    // The shared index ties chip to address: synthesiser 1 answers at 0xC6 and synthesiser 2 at
    // 0xC4.
    bus_.attach(kSynthesiserAddresses[i], synthesisers_[i]);
  }
  // One object serves four addresses and tells its registers apart by the address byte.
  for (std::uint8_t address : Fpga::kAddresses) bus_.attach(address, fpga_);
  bus_.attach(DetectorConverter::kAddress, detectorConverter_);
  bus_.attach(TuningConverter::kAddress, tuningConverter_);
  for (std::size_t i = 0; i < potentiometers_.size(); ++i) {
    bus_.attach(kPotentiometerAddresses[i], potentiometers_[i]);
  }
  bus_.attach(IoExpander::kAddress, expander_);
  bus_.attach(Eeprom::kWriteAddress, eeprom_);
}

}  // namespace sim
