// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/stepped_sweep.h"

#include <mutex>
#include <span>

#include "link/i2c_encoder.h"
#include "sweep/acquisition/bridge_transfer.h"
#include "sweep/acquisition/short_pll.h"
#include "sweep/acquisition/temperature.h"

namespace orv {
namespace {

// Acquires a sweep as one prebuilt stream, in a single pass or in several that interleave. With
// several passes PLL1 repeats the same coarse points while PLL2 moves down by step2 between
// passes, and the readings arrive pass after pass in valADC1 before they are put in frequency
// order in valADC. A single pass is read straight into valADC. The mode is tested after the build
// and before anything of the stream is sent.
constexpr int kPll2Nominal = 130000;

void AppendPoint(FrameBuffer& frame, std::uint8_t pll1, int divider, int delay) {
  AppendShortPll(frame, pll1, divider);
  if (delay != 0) BufferTrameSilence(frame, static_cast<std::size_t>(delay));
  BufferADC(0, frame, 1);
}

}  // namespace

SteppedStream BuildSteppedStream(std::vector<std::uint8_t>& buffer, const Instrument& in,
                                 int offsetPll2, int divider, unsigned points, unsigned step1,
                                 unsigned step2, int delay) {
  SteppedStream result;
  result.single = (step2 == 10);
  // With 501 points and step2 = 2 a pass has 2 * 50 + 1 = 101 points, and five passes make 505
  // readings, a few more than the plan has points.
  result.perPll1 = result.single
                       ? points
                       : step2 * static_cast<unsigned>((static_cast<int>(points) - 1) / 10) + 1;
  const std::uint8_t pll1 = in.module.AddrPLL[0];
  const std::uint8_t pll2Address = in.module.AddrPLL[1];

  FrameBuffer frame(buffer, 0);
  int pll2 = kPll2Nominal - offsetPll2;
  AppendShortPll(frame, pll2Address, pll2);

  if (points == kZeroSpanPoints) {
    AppendShortPll(frame, pll1, divider);
    for (unsigned n = 0; n < kZeroSpanPoints; ++n) {
      if (delay != 0) BufferTrameSilence(frame, static_cast<std::size_t>(delay));
      BufferADC(0, frame, 1);
    }
    result.readings = kZeroSpanPoints;
  } else {
    while (result.readings < points) {
      int d = divider;
      for (unsigned i = 0; i < result.perPll1; ++i) {
        AppendPoint(frame, pll1, d, delay);
        d += static_cast<int>(step1);
      }
      result.readings += result.perPll1;
      AppendShortPll(frame, pll1, divider);
      // PLL2 also steps after the last pass: for step2 = 2 and no offset it goes from 130000 to
      // 129990 in five steps, which is why the nominal divider is written again behind the loop.
      if (!result.single && pll2 > kPll2Nominal - 10 - offsetPll2) {
        pll2 -= static_cast<int>(step2);
        AppendShortPll(frame, pll2Address, pll2);
        BufferTrameSilence(frame, kPll2SettlingGroups);
      }
    }
    if (!result.single) AppendShortPll(frame, pll2Address, kPll2Nominal - offsetPll2);
  }
  frame.append({kSendImmediate});
  result.bytes = frame.position();
  return result;
}

// Entry k comes from pass k % perPass at position k / perPass: for five passes of 101, entry 7 is
// passOrder[2 * 101 + 1]. step2 must be a nonzero divisor of 10. Whole groups are written, so 501
// points fill 505 entries and frequencyOrder needs room for them.
void InterleavePasses(const std::uint8_t* passOrder, std::uint8_t* frequencyOrder, unsigned points,
                      unsigned perPll1, unsigned step2) {
  const unsigned perPass = 10 / step2;
  unsigned out = 0;
  for (unsigned i = 0; out < points; ++i) {
    for (unsigned j = 0; j < perPass; ++j) frequencyOrder[out++] = passOrder[j * perPll1 + i];
  }
}

double DemandeADC8bPLL(Context& ctx, int divider, unsigned points, unsigned step1, unsigned step2,
                       int delay) {
  FlushCommandQueue(ctx);
  // Done before the build because it retunes both PLLs; the stream sets them again at its start.
  if (ctx.in.flags.CalibTemp != 0) CalibTempF0(ctx);

  int offsetPll2 = 0;
  {
    // The planner may be writing the next plan meanwhile.
    std::lock_guard lock(ctx.in.flags.planLock);
    offsetPll2 = ctx.in.plan.OffsetPLL2;
  }
  auto& buffers = ctx.in.buffers;
  const SteppedStream stream =
      BuildSteppedStream(buffers.buffI2C, ctx.in, offsetPll2, divider, points, step1, step2, delay);
  if (ctx.in.flags.ScanEnCours != 2) return -1.0;

  auto& readings = stream.single ? buffers.valADC : buffers.valADC1;
  const double seconds =
      TransferWithAnswers(ctx, std::span<const std::uint8_t>(buffers.buffI2C.data(), stream.bytes),
                          std::span<std::uint8_t>(readings.data(), stream.readings));
  if (!stream.single) {
    InterleavePasses(buffers.valADC1.data(), buffers.valADC.data(), points, stream.perPll1, step2);
  }
  return seconds;
}

}  // namespace orv
