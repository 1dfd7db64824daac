// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/temperature.h"

#include <array>
#include <mutex>
#include <numeric>
#include <vector>

#include "link/command_queue.h"
#include "link/fpga_register.h"
#include "link/i2c_encoder.h"
#include "module/device_programming.h"
#include "platform/uir/runtime.h"
#include "sweep/acquisition/bridge_transfer.h"
#include "sweep/acquisition/plan_divider.h"

namespace orv {
namespace {

constexpr int kRangeAttenuator = 0x28;  // +20 dB input range
constexpr int kRangeDirect = 0x48;      // 0 dB input range
constexpr std::uint8_t kRangeMask = 0x87;
constexpr double kRangeSettleSeconds = 0.01;
constexpr int kPll1ZeroMHz = 15750;
constexpr int kPll2Nominal = 130000;

void SendRegister1(Context& ctx, int value) {
  const std::array<std::uint8_t, 2> frame{ctx.in.module.AddrFPGA[1],
                                          static_cast<std::uint8_t>(value)};
  EnvoiTrame(ctx, frame.data(), static_cast<int>(frame.size()));
}

// Register 1 put back as it is now: the operator may have changed the input
// range while the measurement ran, and the module must follow that change.
void RestoreRegister1(Context& ctx) {
  ChangeFpgaRegister(ctx, 1, [](std::uint8_t now) { return now; });
}

// Register 1 as it is now with another input range.
int Register1WithRange(Instrument& in, int range) {
  return (FpgaRegister(in, 1) & kRangeMask) + range;
}

// The input range as the operator last set it, read whole: the reference
// level callback writes these under the plan lock.
struct Range {
  int iRefdB;
  double RefdB;
  int FiltreA;
};

Range RangeNow(Instrument& in) {
  std::lock_guard lock(in.flags.planLock);
  return {in.settings.iRefdB, in.settings.RefdB, in.settings.FiltreA};
}

double SegmentLevel(const CalRecord& cal, int segment, int code) {
  return code * cal.slope[segment] + cal.intercept[segment];
}

}  // namespace

std::optional<std::uint8_t> DemandeADC8b(Context& ctx, int n) {
  std::vector<std::uint8_t> stream;
  stream.reserve(36 + 11 * static_cast<std::size_t>(n));
  FrameBuffer frame(stream, 0);
  BufferADC(0, frame, static_cast<std::size_t>(n));
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(n), 0);
  if (!WriteAndRead(ctx, std::span<const std::uint8_t>(stream.data(), frame.position()), samples)) {
    return std::nullopt;
  }
  const int sum = std::accumulate(samples.begin(), samples.end(), 0);
  return static_cast<std::uint8_t>((sum / n) & 0xFF);
}

void CalibTempF0(Context& ctx) {
  auto& module = ctx.in.module;
  // Cleared first: a request raised while this measures (a new input range)
  // is kept for the next sweep.
  ctx.in.flags.CalibTemp = 0;
  const Range range = RangeNow(ctx.in);
  const int savedIPLL1 = module.iPLL1;
  module.iPLL1 = 0;
  ProgPLL(ctx, 0, kPll1ZeroMHz);
  ProgPLL(ctx, 1, kPll2Nominal);
  module.iPLL1 = savedIPLL1;

  const bool direct = range.iRefdB == kRangeDirect;
  if (direct) SendRegister1(ctx, Register1WithRange(ctx.in, kRangeAttenuator));
  ctx.ui.Delay(kRangeSettleSeconds);
  std::optional<std::uint8_t> v = DemandeADC8b(ctx, kTemperatureSamples);
  if (direct) {
    RestoreRegister1(ctx);
    ctx.ui.Delay(kRangeSettleSeconds);
  }
  // A saturated reading in the -20 dB range is taken again on the 0 dB path.
  bool attenuated = false;
  if (v == 255 && range.RefdB < -10.0) {
    attenuated = true;
    SendRegister1(ctx, Register1WithRange(ctx.in, kRangeDirect));
    v = DemandeADC8b(ctx, kTemperatureSamples);
    RestoreRegister1(ctx);
  }
  ProgPLL(ctx, 0, FirstPointDivider(ctx.in));
  // Zeros for a lost reading would put every level tens of dB off until the
  // next measurement: keep the last drift and measure again.
  if (!v) {
    ctx.in.flags.CalibTemp = 1;
    return;
  }

  const CalRecord& cal = module.Cal[static_cast<std::size_t>(range.FiltreA)];
  if (range.RefdB > -10.0) {
    module.deltaN = SegmentLevel(cal, 1, *v) - module.CorTemp[0];
  } else if (attenuated) {
    module.deltaN = SegmentLevel(cal, 1, *v) - module.CorTemp[1] + 20.0;
  } else {
    module.deltaN = SegmentLevel(cal, 0, *v) - module.CorTemp[1];
  }
}

}  // namespace orv
