#pragma once
// The bridge backend for real hardware. Every dual-channel device appears as
// two channels named like the vendor driver names them: the USB product
// string followed by " A" or " B". One channel is open at a time. A read
// gathers the short pieces USB delivers until the count has arrived or the
// read timeout has passed.

#include <cstdint>
#include <memory>

#include "platform/bridge/clock.h"
#include "platform/bridge/driver.h"
#include "platform/bridge/ftdi_usb.h"

namespace bridge {

class FtdiDriver final : public Driver {
 public:
  explicit FtdiDriver(std::unique_ptr<FtdiUsb> usb,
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

 private:
  bool isOpen(Handle handle) const { return handle != 0 && handle == openHandle_; }

  std::unique_ptr<FtdiUsb> usb_;
  std::unique_ptr<Clock> clock_;
  Handle openHandle_ = 0;
  Handle lastHandle_ = 0;
  double readTimeout_ = 5.0;  // seconds
};

// The driver over libftdi1, for the desktop program.
std::unique_ptr<Driver> makeLibftdiDriver();

}  // namespace bridge
