#include "sweep/acquisition/bridge_transfer.h"

#include <mutex>

#include "platform/bridge/driver.h"
#include "platform/uir/runtime.h"

namespace orv {
namespace {

void WriteSplit(Context& ctx, std::span<const std::uint8_t> stream) {
  std::uint32_t written = 0;
  while (stream.size() > kMaxWriteBytes) {
    ctx.ft.write(ctx.in.module.FThandle, stream.first(kMaxWriteBytes), written);
    stream = stream.subspan(kMaxWriteBytes);
  }
  ctx.ft.write(ctx.in.module.FThandle, stream, written);
}

void Read(Context& ctx, std::span<std::uint8_t> answers) {
  if (answers.empty()) return;
  std::uint32_t received = 0;
  ctx.ft.read(ctx.in.module.FThandle, answers, received);
}

}  // namespace

void FlushCommandQueue(Context& ctx) {
  auto& module = ctx.in.module;
  std::lock_guard lock(module.linkLock);
  if (module.nbOcPret == 0) return;
  std::uint32_t written = 0;
  ctx.ft.write(module.FThandle,
               std::span<const std::uint8_t>(module.buffCommande.data(),
                                             static_cast<std::size_t>(module.nbOcPret)),
               written);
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
  WriteSplit(ctx, stream);
  Read(ctx, answers);
  {
    std::lock_guard lock(module.linkLock);
    module.RunI2C = 0;
  }
  return ctx.ui.Timer() - t0;
}

void WriteAndRead(Context& ctx, std::span<const std::uint8_t> stream,
                  std::span<std::uint8_t> answers) {
  WriteSplit(ctx, stream);
  Read(ctx, answers);
}

}  // namespace orv
