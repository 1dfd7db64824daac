// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/ramp_sweep.h"

#include <array>
#include <mutex>
#include <span>

#include "link/command_queue.h"
#include "link/fpga_register.h"
#include "link/i2c_encoder.h"
#include "module/device_programming.h"
#include "sweep/acquisition/bridge_transfer.h"
#include "sweep/acquisition/plan_divider.h"
#include "sweep/acquisition/short_pll.h"
#include "sweep/acquisition/temperature.h"

namespace orv {
namespace {

// Acquires a sweep as one ramp: pending calibrations run first, then PLL1 goes to the plan's first
// point and a single stream starts the ramp, reads the detector and restores the clock. The VCO1
// calibration measures tabCalib, shapes it and loads it into the SRAM, so it has to precede the
// ramp that follows that table. Leaving the ramp mode stops the work at two tests, one before the
// ramp bits are set and one before the stream claims the bridge.
constexpr std::array<std::uint8_t, 6> kRampDivisors{29, 59, 15, 15, 29, 59};
constexpr std::uint8_t kNormalDivisor = 15;
constexpr std::uint8_t kSetClockDivisor = 0x86;
constexpr int kCalibrationStep = 10;  // PLL1 divider units: 1 MHz

void AppendRegister(FrameBuffer& frame, std::uint8_t address, int value) {
  const std::array<std::uint8_t, 2> bytes{address, static_cast<std::uint8_t>(value)};
  BufferTrame(frame, bytes);
}

void SendShortPll1(Context& ctx, int divider) {
  const auto bytes = ShortPllFrame(ctx.in.module.AddrPLL[0], divider);
  EnvoiTrame(ctx, bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

unsigned RampSamples(unsigned points) {
  return points == 1001 ? 1024 : 512;
}

// Three entries serve plans below 1000 points and three the larger ones: 1001 points with sweep 2
// give index 2 + 3 * 1 = 5, divisor 59. The caller must keep sweep at 2 or less and points below
// 2000; DemandeADC8bRampe turns other values away first.
std::uint8_t RampDivisor(unsigned points, unsigned sweep) {
  return kRampDivisors[sweep + 3 * (points / 1000)];
}

std::size_t BuildRampStream(std::vector<std::uint8_t>& buffer, const Instrument& in,
                            unsigned points, unsigned sweep) {
  const auto& fpga = in.module.AddrFPGA;
  const auto& mot = in.module.MotFPGA;
  const unsigned samples = RampSamples(points);
  FrameBuffer frame(buffer, 0);
  frame.append({kSetClockDivisor, RampDivisor(points, sweep), 0x00});
  // The upper half of register 0 is replaced and the lower half kept: 0x45 goes out as 0x85 here
  // and as 0x45 after the samples. MotFPGA is not updated, so these changes exist on the module
  // only.
  AppendRegister(frame, fpga[0], (mot[0] & 0x0F) | 0x80);
  AppendRegister(frame, fpga[2], mot[2] | 0x08);
  BufferADC(0, frame, samples);
  AppendRegister(frame, fpga[0], (mot[0] & 0x0F) | 0x40);
  AppendRegister(frame, fpga[2], mot[2] & 0xF7);
  // The normal divisor returns within the same stream, or later frames would leave at the ramp's
  // clock.
  frame.append({kSetClockDivisor, kNormalDivisor, 0x00, kSendImmediate});
  return frame.position();
}

double DemandeADC8bRampe(Context& ctx, unsigned points, unsigned sweep) {
  if (sweep > 2 || points > 1024) return 0.0;
  FlushCommandQueue(ctx);
  const unsigned samples = RampSamples(points);
  // On a refusal Calib is still set, so a later ramp makes the calibration.
  if (ctx.in.flags.Calib != 0 && !CalibVCO1(ctx, samples)) return -1.0;
  if (ctx.in.flags.CalibTemp != 0) CalibTempF0(ctx);
  SendShortPll1(ctx, FirstPointDivider(ctx.in));

  auto& buffers = ctx.in.buffers;
  std::size_t bytes = 0;
  {
    // The stream carries registers 0 and 2 as they are when it is built; the
    // stream is claimed on the bridge before the lock is let go, so a change
    // made after the build goes out behind the stream, never before it.
    std::lock_guard lock(ctx.in.flags.planLock);
    if (ctx.in.flags.ScanEnCours != 1) return -1.0;
    bytes = BuildRampStream(buffers.buffI2C, ctx.in, points, sweep);
    ClaimBridge(ctx);
  }
  return TransferWithAnswers(ctx, std::span<const std::uint8_t>(buffers.buffI2C.data(), bytes),
                             std::span<std::uint8_t>(buffers.valADC.data(), samples));
}

void CalibPLL1(Context& ctx, unsigned samples) {
  std::vector<std::uint8_t> stream;
  stream.reserve(static_cast<std::size_t>(samples) * 170 + 64);
  FrameBuffer frame(stream, 0);
  const std::uint8_t pll1 = ctx.in.module.AddrPLL[0];
  const int divider = FirstPointDivider(ctx.in);
  int d = divider;
  for (unsigned n = 0; n < samples; ++n) {
    AppendShortPll(frame, pll1, d);
    d += kCalibrationStep;
    BufferADC(1, frame, 2);
  }
  // The loop leaves PLL1 at divider + 10 * (samples - 1), 5110 units up for 512 samples.
  AppendShortPll(frame, pll1, divider);
  frame.append({kSendImmediate});

  std::vector<std::uint8_t> answers(4 * static_cast<std::size_t>(samples), 0);
  WriteAndRead(ctx, std::span<const std::uint8_t>(stream.data(), frame.position()), answers);

  auto& table = ctx.in.module.tabCalib;
  std::fill(table.begin(), table.begin() + 512, 0);
  for (unsigned i = 0; i < samples; ++i) {
    const std::uint8_t* b = &answers[4 * static_cast<std::size_t>(i)];
    // Stores the mean of two readings, each high byte first: bytes 2, 10, 2, 14 give (522 + 526)
    // >> 1 = 524.
    table[i] = static_cast<std::uint16_t>(((b[0] * 256 + b[1]) + (b[2] * 256 + b[3])) >> 1);
  }
}

// Walks down from the end, lowering each entry to its successor where it is larger, then subtracts
// the first: 5, 9, 7, 8, 10, 12 becomes 5, 7, 7, 8, 10, 12 and ends as 0, 2, 2, 3, 0, 0. Entry 0
// is the smallest after the first pass, so the subtraction cannot wrap. samples must lie between 2
// and 1024.
void ShapeTuningTable(std::array<std::uint16_t, 1024>& table, unsigned samples) {
  for (unsigned k = samples - 1; k >= 1; --k) {
    if (table[k - 1] > table[k]) table[k - 1] = table[k];
  }
  for (unsigned k = 1; k < samples; ++k) table[k] = static_cast<std::uint16_t>(table[k] - table[0]);
  // Cleared only after the loop, which still needs it.
  table[0] = 0;
  table[samples - 2] = 0;
  table[samples - 1] = 0;
}

bool CalibVCO1(Context& ctx, unsigned samples) {
  auto& module = ctx.in.module;
  SendShortPll1(ctx, FirstPointDivider(ctx.in));
  // Set only while the ramp is still the mode, tested under the lock under
  // which leaving the ramp clears them: they are never left set in stepped mode.
  const auto rampOn = [&ctx](std::uint8_t reg2) -> std::optional<std::uint8_t> {
    if (ctx.in.flags.ScanEnCours != 1) return std::nullopt;
    return static_cast<std::uint8_t>(reg2 | 0x09);
  };
  if (!ChangeFpgaRegister(ctx, 2, rampOn)) return false;
  const std::array<std::uint8_t, 2> reg0{module.AddrFPGA[0],
                                         static_cast<std::uint8_t>(FpgaRegister(ctx.in, 0) & 0x4F)};
  EnvoiTrame(ctx, reg0.data(), static_cast<int>(reg0.size()));
  CalibPLL1(ctx, samples);
  ShapeTuningTable(module.tabCalib, samples);
  InitSRAM(ctx);
  ctx.in.flags.Calib = 0;
  return true;
}

}  // namespace orv
