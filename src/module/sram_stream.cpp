// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/sram_stream.h"

#include <array>

#include "link/i2c_encoder.h"
#include "module/chip_addresses.h"

namespace orv {

namespace {

// Appends the table load as a fixed run of I2C frames, each sending the first count bytes of a
// four-byte array: expander pins to outputs, load bit on, the words, load bit off, pins released.
void Trame(FrameBuffer& frame, std::array<std::uint8_t, 4> bytes, std::size_t count) {
  BufferTrame(frame, std::span<const std::uint8_t>(bytes.data(), count));
}

}  // namespace

void BufferSRAM(FrameBuffer& frame, const ModuleData& module) {
  const std::uint8_t fpga = module.AddrFPGA[2];
  Trame(frame, {kExpanderAddress, kExpanderDirection, 0x00, 0x00}, 4);
  // Bit 6 is set only in the frame; MotFPGA[2] keeps its value, so the closing frame can send it
  // as stored.
  Trame(frame, {fpga, static_cast<std::uint8_t>(module.MotFPGA[2] | 0x40)}, 2);
  for (std::uint16_t word : module.tabCalib) {
    Trame(frame,
          {kExpanderAddress, kExpanderOutput, static_cast<std::uint8_t>(word & 0xFF),
           static_cast<std::uint8_t>(word >> 8)},
          4);
  }
  Trame(frame, {fpga, module.MotFPGA[2]}, 2);
  Trame(frame, {kExpanderAddress, kExpanderDirection, 0xFF, 0xFF}, 4);
}

}  // namespace orv
