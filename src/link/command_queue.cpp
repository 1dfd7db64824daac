// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/command_queue.h"

#include <mutex>
#include <span>

#include "link/frame_buffer.h"
#include "link/i2c_encoder.h"
#include "link/link_loss.h"
#include "platform/bridge/driver.h"

namespace orv {

// Encodes the frame onto the end of the pending queue, then leaves it there while RunI2C is set or
// writes the whole queue. One hold of linkLock covers both steps, so frames from different threads
// keep their order.
void EnvoiTrame(Context& ctx, const std::uint8_t* bytes, int count) {
  ModuleData& m = ctx.in.module;
  std::lock_guard lock(m.linkLock);
  if (m.buffCommande.size() < static_cast<std::size_t>(kCommandQueueBytes)) {
    m.buffCommande.resize(kCommandQueueBytes);
  }
  FrameBuffer queue(m.buffCommande, static_cast<std::size_t>(m.nbOcPret));
  BufferTrame(queue, std::span(bytes, static_cast<std::size_t>(count < 0 ? 0 : count)));
  // The vector keeps its full size between calls, so nbOcPret alone tells how many bytes are
  // pending.
  m.nbOcPret = static_cast<int>(queue.position());
  if (m.RunI2C != 0) return;
  std::uint32_t written = 0;
  NoteBridgeStatus(
      ctx, ctx.ft.write(m.FThandle, std::span(m.buffCommande.data(), queue.position()), written));
  m.nbOcPret = 0;
}

}  // namespace orv
