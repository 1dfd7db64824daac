/*
 * Answers each driver call with success and feeds the written command bytes to an MPSSE
 * interpreter, which drives a simulated I2C bus that records its transactions. Frames reads that
 * record back, so tests compare bus traffic and not raw bridge commands. Handles are ignored, as
 * there is a single bus behind them.
 */
#pragma once
// Test bridge: keeps the I2C write transactions that the written bridge
// commands put on the bus, decoded by the simulator's MPSSE interpreter.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bridge/driver.h"
#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"

namespace orv::testing {

class RecordingBridge final : public bridge::Driver {
 public:
  // Switched on at construction, so that the very first write is already recorded.
  RecordingBridge() { bus_.setRecording(true); }

  // Each transaction as its address followed by the bytes written.
  std::vector<std::vector<std::uint8_t>> Frames() const {
    // Rebuilt from the whole recording on each call; nothing here clears earlier transactions.
    std::vector<std::vector<std::uint8_t>> frames;
    for (const auto& t : bus_.recorded()) {
      std::vector<std::uint8_t> bytes{t.address};
      bytes.insert(bytes.end(), t.written.begin(), t.written.end());
      frames.push_back(std::move(bytes));
    }
    return frames;
  }

  bridge::Status listDevices(std::span<char* const>, std::uint32_t& count, std::uint32_t) override {
    count = 0;
    return bridge::FT_OK;
  }
  bridge::Status openEx(const char*, std::uint32_t, bridge::Handle& handle) override {
    handle = 1;
    return bridge::FT_OK;
  }
  bridge::Status setLatencyTimer(bridge::Handle, std::uint8_t) override { return bridge::FT_OK; }
  bridge::Status setTimeouts(bridge::Handle, std::uint32_t, std::uint32_t) override {
    return bridge::FT_OK;
  }
  bridge::Status setBitMode(bridge::Handle, std::uint8_t, std::uint8_t) override {
    return bridge::FT_OK;
  }
  bridge::Status write(bridge::Handle, std::span<const std::uint8_t> bytes,
                       std::uint32_t& written) override {
    // The interpreter's answers are dropped; read reports zero bytes instead.
    std::vector<std::uint8_t> answers;
    mpsse_.execute(bytes, answers);
    // Reports the whole buffer as taken, so the caller sees no short write.
    written = static_cast<std::uint32_t>(bytes.size());
    return bridge::FT_OK;
  }
  bridge::Status read(bridge::Handle, std::span<std::uint8_t>, std::uint32_t& received) override {
    received = 0;
    return bridge::FT_OK;
  }
  bridge::Status close(bridge::Handle) override { return bridge::FT_OK; }

 private:
  sim::I2cBus bus_;
  // Built on bus_, which must therefore stay declared first.
  sim::Mpsse mpsse_{bus_};
};

}  // namespace orv::testing
