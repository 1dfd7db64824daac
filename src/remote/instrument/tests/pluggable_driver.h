// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bridge in front of another that the test can unplug and plug back:
// unplugged, nothing is listed or opened and every transfer fails as an
// unplugged bridge's does.

#include <atomic>

#include "platform/bridge/driver.h"

namespace orv::remote::testing {

class PluggableDriver final : public bridge::Driver {
 public:
  explicit PluggableDriver(bridge::Driver& inner) : inner_(inner) {}
  void Unplug() { plugged_ = false; }
  void Plug() { plugged_ = true; }

  bridge::Status listDevices(std::span<char* const> buffers, std::uint32_t& count,
                             std::uint32_t flags) override {
    if (!plugged_) {
      count = 0;
      return bridge::FT_OK;
    }
    return inner_.listDevices(buffers, count, flags);
  }
  bridge::Status openEx(const char* description, std::uint32_t flags,
                        bridge::Handle& handle) override {
    return plugged_ ? inner_.openEx(description, flags, handle) : bridge::FT_DEVICE_NOT_FOUND;
  }
  bridge::Status setLatencyTimer(bridge::Handle h, std::uint8_t ms) override {
    return plugged_ ? inner_.setLatencyTimer(h, ms) : bridge::FT_IO_ERROR;
  }
  bridge::Status setTimeouts(bridge::Handle h, std::uint32_t r, std::uint32_t w) override {
    return plugged_ ? inner_.setTimeouts(h, r, w) : bridge::FT_IO_ERROR;
  }
  bridge::Status setBitMode(bridge::Handle h, std::uint8_t mask, std::uint8_t mode) override {
    return plugged_ ? inner_.setBitMode(h, mask, mode) : bridge::FT_IO_ERROR;
  }
  bridge::Status write(bridge::Handle h, std::span<const std::uint8_t> bytes,
                       std::uint32_t& written) override {
    written = 0;
    return plugged_ ? inner_.write(h, bytes, written) : bridge::FT_IO_ERROR;
  }
  bridge::Status read(bridge::Handle h, std::span<std::uint8_t> destination,
                      std::uint32_t& received) override {
    received = 0;
    return plugged_ ? inner_.read(h, destination, received) : bridge::FT_IO_ERROR;
  }
  // The channel is released either way, as the system does for a gone device.
  bridge::Status close(bridge::Handle h) override { return inner_.close(h); }

 private:
  bridge::Driver& inner_;
  std::atomic<bool> plugged_{true};
};

}  // namespace orv::remote::testing
