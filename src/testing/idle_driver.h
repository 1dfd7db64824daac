// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bridge whose channel opens and takes every setting and write without a
// word; reads bring nothing. Test doubles override the calls they watch.

#include <cstdint>
#include <span>

#include "platform/bridge/driver.h"

namespace orv::testing {

class IdleDriver : public bridge::Driver {
 public:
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
    written = static_cast<std::uint32_t>(bytes.size());
    return bridge::FT_OK;
  }
  bridge::Status read(bridge::Handle, std::span<std::uint8_t>, std::uint32_t& received) override {
    received = 0;
    return bridge::FT_OK;
  }
  bridge::Status close(bridge::Handle) override { return bridge::FT_OK; }
};

}  // namespace orv::testing
