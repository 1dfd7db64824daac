// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The FT2232 as its USB host sees it, for tests: the vendor control requests
// libftdi sends, channel A's MPSSE engine driving the simulated module's I2C
// bus, the chip's small answer buffer (the engine stops taking commands
// while it is full, so OUT data waits), and bulk IN packets that each start
// with the two modem-status bytes. Answers leave when a packet is full, on
// a send-immediate command or when the latency timer runs out; they become available when the bus
// would have clocked them (the simulated bridge's pacing), and the module's time follows the idle
// gaps between writes as on the desktop.
//
// Not thread-safe: the USB glue calls it under its own lock.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bridge/traffic_capture.h"
#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"

namespace usbemu {

enum class ChipKind { Ft2232D, Ft2232H };

struct ChipOptions {
  ChipKind kind = ChipKind::Ft2232D;
  std::string capturePath;  // empty: no traffic capture
  // USB product string; empty: the chip's default ("Dual RS232" for the
  // FT2232D, "Dual RS232-HS" for the FT2232H), as with a blank EEPROM.
  std::string product;
  // Answers released to the host are held back once, for this long, from
  // the first stream written after this many seconds in MPSSE mode.
  std::optional<double> holdAnswersAfter;
  double holdAnswersFor = 6.0;
};

class Ft2232Chip {
 public:
  Ft2232Chip(sim::I2cBus& bus, ChipOptions options);

  ChipKind kind() const { return options_.kind; }
  std::string product() const;
  std::size_t packetSize() const { return options_.kind == ChipKind::Ft2232D ? 64 : 512; }
  std::size_t answerBufferBytes() const { return options_.kind == ChipKind::Ft2232D ? 384 : 4096; }

  // A vendor control request. Returns the data stage of an IN request
  // (possibly empty), nullopt for a request the chip stalls.
  std::optional<std::vector<std::uint8_t>> control(std::uint8_t requestType, std::uint8_t request,
                                                   std::uint16_t value, std::uint16_t index,
                                                   std::uint16_t length, double now);
  // Bulk OUT on `channel` (0 A, 1 B): takes as many bytes as the engine
  // accepts now and returns their count. `resumed`: the rest of a transfer
  // the engine stopped taking while its answer buffer was full.
  std::size_t bulkOut(int channel, std::span<const std::uint8_t> bytes, double now,
                      bool resumed = false);
  // Bulk IN on `channel`: adds the packets the chip sends now to `transfer`
  // (each with its two status bytes, `length` bytes in all at most) and
  // says whether the transfer is complete.
  bool bulkIn(int channel, std::size_t length, double now, std::vector<std::uint8_t>& transfer);

  // When an IN transfer on `channel` posted at `posted` completes at the
  // latest if nothing else is written meanwhile.
  double inDueAt(int channel, double posted) const;

  // Bytes channel A's engine has taken in MPSSE mode, in order.
  std::uint64_t bytesExecuted() const { return executed_; }

 private:
  struct Answer {
    std::uint8_t value;
    double availableAt;
  };
  void purgeAnswers();
  std::size_t available(double now) const;
  double latencyOverAt(int channel) const;

  sim::I2cBus& bus_;
  ChipOptions options_;
  std::optional<bridge::TrafficCapture> capture_;
  std::uint8_t latencyMs_ = 16;
  std::uint8_t bitMode_ = 0;
  std::optional<sim::Mpsse> mpsse_;
  std::deque<Answer> answers_;
  double busFreeAt_ = 0.0;
  double idleSince_ = 0.0;
  double mpsseSince_ = 0.0;
  double heldUntil_ = 0.0;
  std::array<double, 2> lastPacketAt_{};  // per channel
  std::size_t sendNow_ = 0;               // answers at the front that a send-immediate released
  bool holdDone_ = false;
  std::uint64_t executed_ = 0;
};

}  // namespace usbemu
