// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/eeprom.h"

#include <algorithm>
#include <span>
#include <vector>

#include "link/eeprom_stream.h"
#include "platform/bridge/driver.h"

namespace orv {
namespace {

// Runs each EEPROM read as a private command stream, written and then answered on the open
// channel. The public functions differ only in the stream they build and the number of answers
// they expect.
void WriteThenRead(Context& ctx, const std::vector<std::uint8_t>& stream,
                   std::span<std::uint8_t> answers) {
  // Filled before the read, so that whatever the bridge leaves unanswered keeps 0xFF.
  std::fill(answers.begin(), answers.end(), kE2promMissingByte);
  const bridge::Handle handle = ctx.in.module.FThandle;
  std::uint32_t done = 0;
  ctx.ft.write(handle, stream, done);
  ctx.ft.read(handle, answers, done);
}

}  // namespace

int LectureE2prom(Context& ctx, int address) {
  std::vector<std::uint8_t> stream;
  FrameBuffer frame(stream, 0);
  BufferLectureE2prom(frame, static_cast<std::uint16_t>(address));
  std::uint8_t value = 0;
  WriteThenRead(ctx, stream, std::span(&value, 1));
  return value;
}

// The destination must hold 32 bytes; all of them are overwritten even when nothing is read.
void LecturePageE2prom(Context& ctx, int address, std::uint8_t* destination) {
  std::vector<std::uint8_t> stream;
  FrameBuffer frame(stream, 0);
  BufferLecturePageE2prom(frame, static_cast<std::uint16_t>(address));
  WriteThenRead(ctx, stream, std::span(destination, kEepromPageBytes));
}

}  // namespace orv
