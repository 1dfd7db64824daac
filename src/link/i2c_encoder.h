// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// I2C operations as bridge (MPSSE) command bytes appended to a frame buffer.
// Low data byte: bit 0 SCL, bit 1 SDA out, bit 2 SDA in; direction 0x03 drives
// both lines, 0x01 releases SDA to the addressed chip. Each ReadByte makes the
// bridge queue one answer byte, in stream order. Acknowledge bits are clocked
// but never sampled.

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/frame_buffer.h"

namespace orv {

// Read address of the 8-bit converter; the 12-bit converter is 0x90/0x91.
inline constexpr std::uint8_t kAdc8ReadAddress = 0xC9;
inline constexpr std::uint8_t kAdc12WriteAddress = 0x90;
inline constexpr std::uint8_t kAdc12ReadAddress = 0x91;
// Bridge command that sends queued answer bytes at once.
inline constexpr std::uint8_t kSendImmediate = 0x87;

void SendStart(FrameBuffer& frame);                    // 9 bytes
void SendStop(FrameBuffer& frame);                     // 6 bytes
void SendByte(FrameBuffer& frame, std::uint8_t byte);  // 12 bytes
void ReadByte(FrameBuffer& frame);                     // 5 bytes, one answer byte
void SendAck(FrameBuffer& frame);                      // 6 bytes
void SendNAck(FrameBuffer& frame);                     // 15 bytes

// One write transaction: start, every byte (the device's write address
// first), stop. 15 + 12 × count bytes.
void BufferTrame(FrameBuffer& frame, std::span<const std::uint8_t> bytes);
// `count` idle groups of eight clocks with SDA high: a delay no chip reacts
// to. 3 × count bytes.
void BufferTrameSilence(FrameBuffer& frame, std::size_t count);
// One read of a converter. kind 0, the 8-bit one: `count` samples of one byte,
// 36 + 11 × count bytes. Any other kind, the 12-bit one: `count` readings of
// two bytes (more significant first), 69 + 22 × count bytes. Count 0 reads
// nothing and appends nothing.
void BufferADC(int kind, FrameBuffer& frame, std::size_t count);

}  // namespace orv
