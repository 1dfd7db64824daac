// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/device_programming.h"

#include <initializer_list>
#include <mutex>
#include <vector>

#include "link/command_queue.h"
#include "link/eeprom.h"
#include "link/frame_buffer.h"
#include "link/i2c_encoder.h"
#include "module/chip_addresses.h"
#include "module/pll_frame.h"
#include "module/sram_stream.h"
#include "platform/bridge/driver.h"

namespace orv {

namespace {

// Builds the short frames that set up the module's chips, each starting with the chip's address,
// and hands them to the link. The PLL and FPGA addresses come from the module data, so InitVar has
// to fill them before these functions run. The SRAM load differs: it is built whole in memory and
// written to the bridge directly.
void Envoi(Context& ctx, std::initializer_list<std::uint8_t> bytes) {
  EnvoiTrame(ctx, std::data(bytes), static_cast<int>(bytes.size()));
}

}  // namespace

void ProgPLL(Context& ctx, int index, int divider) {
  const std::array<std::uint8_t, 5> frame = TramePLL(ctx.in, index, divider);
  EnvoiTrame(ctx, frame.data(), static_cast<int>(frame.size()));
}

void InitFPGA(Context& ctx) {
  ModuleData& m = ctx.in.module;
  m.MotFPGA = kMotFPGADepart;
  for (int k = 0; k < 4; ++k) Envoi(ctx, {m.AddrFPGA[k], m.MotFPGA[k]});
  // Register 0 is sent again as 0x70 while MotFPGA[0] keeps 0xF0, so the stored value and the one
  // last sent differ in bit 7 after this call.
  Envoi(ctx, {m.AddrFPGA[0], static_cast<std::uint8_t>(m.MotFPGA[0] & 0x7F)});
}

void InitADC8(Context& ctx) {
  Envoi(ctx, {kAdc8WriteAddress, 0xAA, 0x01});
}

void InitADC12(Context& ctx) {
  Envoi(ctx, {kAdc12WriteAddress, 0x00});
}

void InitPotNum(Context& ctx) {
  // Each setting is read just before its frame.
  for (auto [address, e2prom] :
       {std::pair{kPotNumAAddress, kPotNumAE2prom}, std::pair{kPotNumBAddress, kPotNumBE2prom}}) {
    const auto setting = static_cast<std::uint8_t>(LectureE2prom(ctx, e2prom));
    Envoi(ctx, {address, 0x00, setting});
  }
}

void InitExpander(Context& ctx, std::uint8_t on) {
  const std::uint8_t direction = on != 0 ? 0xFF : 0x00;
  Envoi(ctx, {kExpanderAddress, kExpanderDirection, direction, direction});
}

void InitSRAM(Context& ctx) {
  std::vector<std::uint8_t> stream;
  stream.reserve(kSRAMStreamBytes);
  FrameBuffer frame(stream, 0);
  {
    // Register 2's shadow may be changed by the other thread meanwhile.
    std::lock_guard lock(ctx.in.flags.planLock);
    BufferSRAM(frame, ctx.in.module);
  }
  std::uint32_t written = 0;
  // The lock is already released here; it covers only the building of the stream, so the other
  // thread need not wait for the bridge write.
  ctx.ft.write(ctx.in.module.FThandle, {stream.data(), frame.position()}, written);
}

}  // namespace orv
