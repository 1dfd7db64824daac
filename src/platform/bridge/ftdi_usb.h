// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few USB calls the libftdi1 backend makes, behind an interface so the
// backend's own logic (channel names, buffer bounds, the answer reader, whole
// writes, purges, lost devices) is tested without hardware.
//
// Threads: while a channel is open, read() and purgeAnswers() are called from
// the driver's reader thread only, at the same time as write() and the setup
// calls from other threads (which the driver serialises among themselves).
// close() is called once the reader has stopped.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bridge {

enum class UsbOpen {
  Opened,
  Busy,          // another program (or a kernel driver that would not let go) holds it
  AccessDenied,  // the device is there but its USB node refuses this user
  Failed,        // gone meanwhile, or any other failure
};

class FtdiUsb {
 public:
  virtual ~FtdiUsb() = default;

  // Product string of every attached dual-channel bridge in bus order; an
  // empty string for a device that could not be asked. nullopt: USB failure.
  virtual std::optional<std::vector<std::string>> products() = 0;
  // Opens channel 0 (A) or 1 (B) of the device at `device` in products()'s
  // order. A failed open leaves the kernel's serial driver attached.
  virtual UsbOpen open(std::size_t device, int channel) = 0;
  virtual bool setLatencyTimer(std::uint8_t milliseconds) = 0;
  virtual void setTimeouts(int readMilliseconds, int writeMilliseconds) = 0;
  virtual bool setBitMode(std::uint8_t mask, std::uint8_t mode) = 0;
  // Bytes written, negative on error (device lost, or the write timeout passed).
  virtual int write(std::span<const std::uint8_t> bytes) = 0;
  // Bytes that had arrived (possibly none), negative on error. Waits at most
  // about one latency period when nothing has.
  virtual int read(std::span<std::uint8_t> destination) = 0;
  // Drops every answer byte the chip and the host side still hold.
  virtual bool purgeAnswers() = 0;
  virtual void close() = 0;
};

}  // namespace bridge
