#include "sweep/acquisition/bridge_transfer.h"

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

bool Read(Context& ctx, std::span<std::uint8_t> answers) {
  if (answers.empty()) return true;
  std::uint32_t received = 0;
  return !NoteBridgeStatus(ctx, ctx.ft.read(ctx.in.module.FThandle, answers, received));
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

double TransferWithAnswers(Context& ctx, std::span<const std::uint8_t> stream,
                           std::span<std::uint8_t> answers) {
  auto& module = ctx.in.module;
  const double t0 = ctx.ui.Timer();
  {
    std::lock_guard lock(module.linkLock);
    module.RunI2C = 1;
  }
  const bool answered = WriteSplit(ctx, stream) && Read(ctx, answers);
  {
    std::lock_guard lock(module.linkLock);
    module.RunI2C = 0;
  }
  // A lost link gives no sweep to draw.
  return answered ? ctx.ui.Timer() - t0 : -1.0;
}

void WriteAndRead(Context& ctx, std::span<const std::uint8_t> stream,
                  std::span<std::uint8_t> answers) {
  if (WriteSplit(ctx, stream)) Read(ctx, answers);
}

}  // namespace orv
