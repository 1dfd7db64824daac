// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/i2c_encoder.h"

namespace orv {

// Turns I2C steps into bridge commands that the transaction builders below chain together. Start
// and each sent byte leave both lines driven low, the state the next step begins from.
void SendStart(FrameBuffer& frame) {
  frame.append({0x80, 0x03, 0x03, 0x80, 0x01, 0x03, 0x80, 0x00, 0x03});
}

void SendStop(FrameBuffer& frame) {
  frame.append({0x80, 0x01, 0x03, 0x80, 0x03, 0x03});
}

// Bit counts are sent less one: 0x07 clocks out eight bits. SDA is then released for the
// acknowledge clock and driven low again.
void SendByte(FrameBuffer& frame, std::uint8_t byte) {
  frame.append({0x13, 0x07, byte, 0x80, 0x02, 0x01, 0x13, 0x00, 0x00, 0x80, 0x00, 0x03});
}

// Leaves SDA released, so an acknowledge step must follow to drive it again.
void ReadByte(FrameBuffer& frame) {
  frame.append({0x80, 0x02, 0x01, 0x26, 0x07});
}

void SendAck(FrameBuffer& frame) {
  frame.append({0x80, 0x00, 0x03, 0x13, 0x00, 0x00});
}

void SendNAck(FrameBuffer& frame) {
  frame.append(
      {0x80, 0x00, 0x03, 0x80, 0x02, 0x03, 0x80, 0x03, 0x03, 0x80, 0x02, 0x03, 0x80, 0x00, 0x03});
}

void BufferTrame(FrameBuffer& frame, std::span<const std::uint8_t> bytes) {
  SendStart(frame);
  for (std::uint8_t byte : bytes) SendByte(frame, byte);
  SendStop(frame);
}

void BufferTrameSilence(FrameBuffer& frame, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) frame.append({0x13, 0x07, 0xFF});
}

void BufferADC(int kind, FrameBuffer& frame, std::size_t count) {
  if (count == 0) return;
  SendStart(frame);
  if (kind == 0) {
    SendByte(frame, kAdc8ReadAddress);
    ReadByte(frame);
    for (std::size_t i = 1; i < count; ++i) {
      SendAck(frame);
      ReadByte(frame);
    }
  } else {
    SendByte(frame, kAdc12WriteAddress);
    SendByte(frame, 0x00);
    SendStart(frame);
    SendByte(frame, kAdc12ReadAddress);
    for (std::size_t i = 0; i < count; ++i) {
      // Acknowledges the previous reading's second byte; the last one gets the SendNAck below. Two
      // readings take 54 + 32 + 6 + 21 = 113 bytes.
      if (i > 0) SendAck(frame);
      ReadByte(frame);
      SendAck(frame);
      ReadByte(frame);
    }
  }
  SendNAck(frame);
  SendStop(frame);
}

}  // namespace orv
