// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/eeprom_stream.h"

#include "link/i2c_encoder.h"

namespace orv {
namespace {

// Builds EEPROM reads: a write sets the address, then a second start without a stop turns to
// reading from there. Address 0x0123 goes out as 0x01, 0x23.
void addressForRead(FrameBuffer& frame, std::uint16_t address) {
  SendStart(frame);
  SendByte(frame, kEepromWriteAddress);
  SendByte(frame, static_cast<std::uint8_t>((address >> 8) & 0x1F));
  SendByte(frame, static_cast<std::uint8_t>(address & 0xFF));
  SendStart(frame);
  SendByte(frame, kEepromReadAddress);
}

}  // namespace

void BufferLectureE2prom(FrameBuffer& frame, std::uint16_t address) {
  addressForRead(frame, address);
  ReadByte(frame);
  SendNAck(frame);
  SendStop(frame);
}

void BufferLecturePageE2prom(FrameBuffer& frame, std::uint16_t address) {
  addressForRead(frame, address);
  // Starts at 1 so that 31 bytes are acknowledged; the last is refused, which ends the transfer.
  for (std::size_t i = 1; i < kEepromPageBytes; ++i) {
    ReadByte(frame);
    SendAck(frame);
  }
  ReadByte(frame);
  SendNAck(frame);
  SendStop(frame);
}

}  // namespace orv
