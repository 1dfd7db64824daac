// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FtdiUsb over libftdi1 for FT2232-family bridges (0403:6010).

#include <memory>

#include "platform/bridge/ftdi_usb.h"

// Holds one libftdi context for the open channel, shared by the setup, read and write calls;
// declaring the struct here keeps ftdi.h out of files that include this header.
struct ftdi_context;

namespace bridge {

class LibftdiUsb final : public FtdiUsb {
 public:
  LibftdiUsb() = default;
  ~LibftdiUsb() override;
  LibftdiUsb(const LibftdiUsb&) = delete;
  LibftdiUsb& operator=(const LibftdiUsb&) = delete;

  std::optional<std::vector<std::string>> products() override;
  UsbOpen open(std::size_t device, int channel) override;
  bool setLatencyTimer(std::uint8_t milliseconds) override;
  void setTimeouts(int readMilliseconds, int writeMilliseconds) override;
  bool setBitMode(std::uint8_t mask, std::uint8_t mode) override;
  int write(std::span<const std::uint8_t> bytes) override;
  int read(std::span<std::uint8_t> destination) override;
  bool purgeAnswers() override;
  void close() override;

 private:
  // Owned, and null while no channel is open. open() sets it only once the device has been opened;
  // close() frees it.
  ftdi_context* open_ = nullptr;
};

}  // namespace bridge
