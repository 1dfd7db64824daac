#pragma once
// The few USB calls the libftdi1 backend makes, behind an interface so the
// backend's own logic (channel names, buffer bounds, read loop) is tested
// without hardware.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bridge {

class FtdiUsb {
 public:
  virtual ~FtdiUsb() = default;

  // Product string of every attached dual-channel bridge in bus order; an
  // empty string for a device that could not be asked. nullopt: USB failure.
  virtual std::optional<std::vector<std::string>> products() = 0;
  // Opens channel 0 (A) or 1 (B) of the device at `device` in products()'s
  // order.
  virtual bool open(std::size_t device, int channel) = 0;
  virtual bool setLatencyTimer(std::uint8_t milliseconds) = 0;
  virtual void setTimeouts(int readMilliseconds, int writeMilliseconds) = 0;
  virtual bool setBitMode(std::uint8_t mask, std::uint8_t mode) = 0;
  // Bytes written, negative on error.
  virtual int write(std::span<const std::uint8_t> bytes) = 0;
  // Bytes that had arrived (possibly none), negative on error.
  virtual int read(std::span<std::uint8_t> destination) = 0;
  virtual void close() = 0;
};

}  // namespace bridge
