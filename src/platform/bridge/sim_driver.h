// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bridge backend of the simulated module. It lists configurable channels
// ("Dual RS232 A" and "Dual RS232 B" by default), opens one at a time, feeds
// the bytes written on the bus channel in MPSSE mode to the simulator and
// answers reads with the answer bytes in stream order. Bytes written on
// another listed channel go nowhere.
//
// Pacing: `Immediate` hands answers over as soon as they are asked for;
// `BusTime` makes each answer available when the bus would have clocked it
// in, as the bridge sends answers back while a long write is still going
// out. A read asking for more than is available returns short once the
// read timeout has passed. Idle time: the module's time otherwise moves only
// while a stream is clocked out; with `idleFromClock` the time the line lay
// idle between writes, by the clock, moves it on as well, so that what
// charges or drifts between writes (a quasi-peak detector dwelling between
// timer ticks) sees the real gap. Faults: no bridge (nothing listed), unplug after
// N writes (later writes fail, nothing more arrives), corrupt answers (every
// answer byte inverted). A stream the simulator cannot interpret throws
// sim::ProtocolError out of write().

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bridge/clock.h"
#include "platform/bridge/driver.h"
#include "platform/bridge/traffic_capture.h"
#include "sim/core/faults.h"
#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"

namespace bridge {

enum class SimPacing { Immediate, BusTime };

struct SimOptions {
  std::vector<std::string> channels{"Dual RS232 A", "Dual RS232 B"};
  std::string busChannel = "Dual RS232 A";
  sim::Faults faults;
  SimPacing pacing = SimPacing::Immediate;
  bool idleFromClock = false;
  std::filesystem::path capturePath;  // empty: no capture
};

class SimDriver final : public Driver {
 public:
  // `bus` carries the module's chips and must outlive the driver.
  SimDriver(sim::I2cBus& bus, SimOptions options,
            std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());

  Status listDevices(std::span<char* const> buffers, std::uint32_t& count,
                     std::uint32_t flags) override;
  Status openEx(const char* description, std::uint32_t flags, Handle& handle) override;
  Status setLatencyTimer(Handle handle, std::uint8_t milliseconds) override;
  Status setTimeouts(Handle handle, std::uint32_t readMilliseconds,
                     std::uint32_t writeMilliseconds) override;
  Status setBitMode(Handle handle, std::uint8_t mask, std::uint8_t mode) override;
  Status write(Handle handle, std::span<const std::uint8_t> bytes, std::uint32_t& written) override;
  Status read(Handle handle, std::span<std::uint8_t> destination, std::uint32_t& received) override;
  Status close(Handle handle) override;

  // The line lies idle for `seconds` before the next write: the module's
  // time moves on without the clock (tests stand in for real waits).
  void idle(double seconds);

 private:
  struct Answer {
    std::uint8_t value;
    double availableAt;  // clock seconds
  };
  struct Channel {
    Handle handle = 0;
    bool onBus = false;
    std::uint8_t bitMode = FT_BITMODE_RESET;
    double readTimeout = 5.0;  // seconds
    double busFreeAt = 0.0;    // clock seconds at which the written streams are clocked out
    double idleSince = 0.0;    // clock seconds at which the line fell idle
    std::optional<sim::Mpsse> mpsse;
    std::deque<Answer> answers;
  };

  bool isOpen(Handle handle) const { return open_ && open_->handle == handle; }
  std::size_t availableBy(double when) const;

  sim::I2cBus& bus_;
  SimOptions options_;
  std::unique_ptr<Clock> clock_;
  std::optional<TrafficCapture> capture_;
  std::mutex mutex_;
  std::optional<Channel> open_;
  Handle lastHandle_ = 0;
  std::uint64_t writes_ = 0;
};

}  // namespace bridge
