// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/quasi_peak.h"

#include <array>
#include <mutex>
#include <span>

#include "link/i2c_encoder.h"
#include "sweep/acquisition/bridge_transfer.h"
#include "sweep/acquisition/short_pll.h"
#include "sweep/acquisition/stepped_sweep.h"
#include "sweep/acquisition/temperature.h"

namespace orv {
namespace {

// Measures quasi-peak levels one point per call, with the calls chained through the hardware: the
// level a call reads was built up after the pulse that ended the stream before it. A call at point
// 0 may go to the temperature measurement instead and then only pulses the detector. Streams are
// built in buffI2C under the plan lock and written after it is released. The point index is used
// as found and is not advanced here.
void AppendDischarge(FrameBuffer& frame, const Instrument& in) {
  const std::uint8_t address = in.module.AddrFPGA[1];
  const std::uint8_t register1 = in.module.MotFPGA[1];
  const std::array<std::uint8_t, 2> on{address, static_cast<std::uint8_t>(register1 | 0x02)};
  const std::array<std::uint8_t, 2> off{address, static_cast<std::uint8_t>(register1 & 0xFD)};
  BufferTrame(frame, on);
  BufferTrameSilence(frame, kDischargeGroups);
  BufferTrame(frame, off);
}

}  // namespace

std::size_t BuildQuasiPeakStream(std::vector<std::uint8_t>& buffer, const Instrument& in, int index,
                                 unsigned points, int divider) {
  FrameBuffer frame(buffer, 0);
  BufferADC(0, frame, 1);
  // The modulo takes the last point back to the first: with 501 points, index 500 tunes to divider
  // + 0. Testing for 0 points keeps it from dividing by zero.
  if (points != kZeroSpanPoints && points != 0) {
    const int next = (index + 1) % static_cast<int>(points);
    AppendShortPll(frame, in.module.AddrPLL[0], divider + next);
  }
  // Must follow the PLL1 write, or the detector would begin to charge again at the old frequency.
  AppendDischarge(frame, in);
  frame.append({kSendImmediate});
  return frame.position();
}

double MesureADCQPeak(Context& ctx) {
  FlushCommandQueue(ctx);
  auto& buffers = ctx.in.buffers;
  const int index = ctx.in.flags.indexQPeak;
  if (index == 0 && ctx.in.flags.CalibTemp != 0) {
    CalibTempF0(ctx);
    FrameBuffer frame(buffers.buffI2C, 0);
    {
      std::lock_guard lock(ctx.in.flags.planLock);
      AppendDischarge(frame, ctx.in);
    }
    frame.append({kSendImmediate});
    WriteStream(ctx, std::span<const std::uint8_t>(buffers.buffI2C.data(), frame.position()));
    return -1.0;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= buffers.valADC.size()) return -1.0;
  std::size_t bytes = 0;
  {
    // The planner may be writing the next plan meanwhile, and the peak item
    // changes register 1, which the stream ends with: the mode test, the build
    // and the claim of the bridge are one step for both.
    std::lock_guard lock(ctx.in.flags.planLock);
    if (ctx.in.flags.ScanEnCours < 10) return -1.0;
    bytes = BuildQuasiPeakStream(buffers.buffI2C, ctx.in, index, ctx.in.plan.NbFreq,
                                 ctx.in.plan.Divider);
    ClaimBridge(ctx);
  }
  // The stream asks for one answer byte, which lands directly in this point's slot.
  return TransferWithAnswers(ctx, std::span<const std::uint8_t>(buffers.buffI2C.data(), bytes),
                             std::span<std::uint8_t>(&buffers.valADC[index], 1));
}

}  // namespace orv
