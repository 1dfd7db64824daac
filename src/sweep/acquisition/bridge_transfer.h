// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The acquisition side of the bridge: the operator's queued frames go out
// before a sweep, and the sweep's own stream goes out with `RunI2C` raised so
// that frames made meanwhile wait in the queue instead of mixing with it.

#include <cstdint>
#include <span>

#include "state/context.h"

namespace orv {

// Streams longer than this go out in successive writes of this size.
inline constexpr std::size_t kMaxWriteBytes = 450000;
// A sweep's answers are read in pieces of this many bytes: a ramp's in one.
inline constexpr std::size_t kReadPiece = 1024;

// Sends the queued operator frames in one write and empties the queue.
void FlushCommandQueue(Context& ctx);

// Writes a stream that expects no answer (RunI2C stays 0).
void WriteStream(Context& ctx, std::span<const std::uint8_t> stream);

// Raises RunI2C ahead of TransferWithAnswers: frames queued from now on go
// out after the stream. Called while the stream is built from shared state,
// so that a change made after the build is never sent before the stream.
void ClaimBridge(Context& ctx);

// Writes a stream (split at kMaxWriteBytes) and reads its answers with RunI2C
// raised; returns the seconds from before the first write to after the read,
// or -1 when the link was lost (reported through NoteBridgeStatus) or the
// program began to quit before all answers were read. Answer bytes that never
// arrive keep their previous contents.
double TransferWithAnswers(Context& ctx, std::span<const std::uint8_t> stream,
                           std::span<std::uint8_t> answers);

// Writes a stream and reads its answers without raising RunI2C: calibration
// and temperature readings, whose streams hold whole transactions only.
// False when the link was lost or not every answer came in time.
bool WriteAndRead(Context& ctx, std::span<const std::uint8_t> stream,
                  std::span<std::uint8_t> answers);

}  // namespace orv
