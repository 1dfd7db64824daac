// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bridge that keeps every write and answers reads from the simulated bus,
// so tests can look at both the calls and the decoded I2C transactions.

#include <cstring>
#include <vector>

#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"
#include "testing/idle_driver.h"

namespace orv::testing {

class RecordingDriver final : public IdleDriver {
 public:
  RecordingDriver() : mpsse_(bus_) { bus_.setRecording(true); }

  sim::I2cBus& bus() { return bus_; }
  const sim::I2cBus& bus() const { return bus_; }
  const std::vector<std::vector<std::uint8_t>>& writes() const { return writes_; }
  std::size_t readCalls() const { return readCalls_; }
  // Each I2C transaction on the bus as its address followed by the bytes written.
  std::vector<std::vector<std::uint8_t>> Frames() const {
    std::vector<std::vector<std::uint8_t>> frames;
    for (const auto& t : bus_.recorded()) {
      std::vector<std::uint8_t> bytes{t.address};
      bytes.insert(bytes.end(), t.written.begin(), t.written.end());
      frames.push_back(std::move(bytes));
    }
    return frames;
  }

  bridge::Status write(bridge::Handle, std::span<const std::uint8_t> bytes,
                       std::uint32_t& written) override {
    writes_.emplace_back(bytes.begin(), bytes.end());
    mpsse_.execute(bytes, answers_);
    written = static_cast<std::uint32_t>(bytes.size());
    return bridge::FT_OK;
  }
  bridge::Status read(bridge::Handle, std::span<std::uint8_t> destination,
                      std::uint32_t& received) override {
    ++readCalls_;
    const std::size_t n = std::min(destination.size(), answers_.size());
    std::memcpy(destination.data(), answers_.data(), n);
    answers_.erase(answers_.begin(), answers_.begin() + static_cast<std::ptrdiff_t>(n));
    received = static_cast<std::uint32_t>(n);
    return bridge::FT_OK;
  }

 private:
  sim::I2cBus bus_;
  sim::Mpsse mpsse_;
  std::vector<std::vector<std::uint8_t>> writes_;
  std::vector<std::uint8_t> answers_;
  std::size_t readCalls_ = 0;
};

}  // namespace orv::testing
