// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/bridge_transfer.h"

#include <algorithm>
#include <mutex>

#include "link/link_loss.h"
#include "platform/bridge/driver.h"
#include "platform/uir/runtime.h"

namespace orv {
namespace {

// False once the link is lost; the rest of the stream is not sent.
bool WriteSplit(Context& ctx, std::span<const std::uint8_t> stream) {
  std::uint32_t written = 0;
  while (stream.size() > kMaxWriteBytes) {
    if (NoteBridgeStatus(
            ctx, ctx.ft.write(ctx.in.module.FThandle, stream.first(kMaxWriteBytes), written))) {
      return false;
    }
    stream = stream.subspan(kMaxWriteBytes);
  }
  return !NoteBridgeStatus(ctx, ctx.ft.write(ctx.in.module.FThandle, stream, written));
}

// True when every answer came.
bool Read(Context& ctx, std::span<std::uint8_t> answers) {
  if (answers.empty()) return true;
  std::uint32_t received = 0;
  return !NoteBridgeStatus(ctx, ctx.ft.read(ctx.in.module.FThandle, answers, received)) &&
         received == answers.size();
}

// A long stream's answers in pieces, so that quitting waits for one piece
// at most, not for the rest of a 5001-point sweep. A short piece ends the
// reading: what did not come in time does not come later. False when abandoned
// or when the link is lost.
bool ReadUnlessQuitting(Context& ctx, std::span<std::uint8_t> answers) {
  while (!answers.empty()) {
    if (ctx.in.flags.ScanEnCours == 0) return false;
    const std::span<std::uint8_t> piece = answers.first(std::min(kReadPiece, answers.size()));
    std::uint32_t received = 0;
    if (NoteBridgeStatus(ctx, ctx.ft.read(ctx.in.module.FThandle, piece, received))) return false;
    if (received < piece.size()) return true;
    answers = answers.subspan(piece.size());
  }
  return true;
}

}  // namespace

void FlushCommandQueue(Context& ctx) {
  auto& module = ctx.in.module;
  std::lock_guard lock(module.linkLock);
  if (module.nbOcPret == 0) return;
  std::uint32_t written = 0;
  NoteBridgeStatus(
      ctx, ctx.ft.write(module.FThandle,
                        std::span<const std::uint8_t>(module.buffCommande.data(),
                                                      static_cast<std::size_t>(module.nbOcPret)),
                        written));
  module.nbOcPret = 0;
}

void WriteStream(Context& ctx, std::span<const std::uint8_t> stream) {
  WriteSplit(ctx, stream);
}

void ClaimBridge(Context& ctx) {
  auto& module = ctx.in.module;
  std::lock_guard lock(module.linkLock);
  module.RunI2C = 1;
}

double TransferWithAnswers(Context& ctx, std::span<const std::uint8_t> stream,
                           std::span<std::uint8_t> answers) {
  auto& module = ctx.in.module;
  const double t0 = ctx.ui.Timer();
  ClaimBridge(ctx);
  const bool answered = WriteSplit(ctx, stream) && ReadUnlessQuitting(ctx, answers);
  {
    std::lock_guard lock(module.linkLock);
    module.RunI2C = 0;
  }
  // A lost link gives no sweep to draw.
  return answered ? ctx.ui.Timer() - t0 : -1.0;
}

bool WriteAndRead(Context& ctx, std::span<const std::uint8_t> stream,
                  std::span<std::uint8_t> answers) {
  return WriteSplit(ctx, stream) && Read(ctx, answers);
}

}  // namespace orv
