// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight operations of the bridge's vendor driver that the application
// uses, with the vendor's status codes, flags and buffer sizes. Every backend
// (USB through libftdi1, the simulated module) offers exactly these.

#include <cstddef>
#include <cstdint>
#include <span>

namespace bridge {

using Status = std::uint32_t;
using Handle = int;  // 0: none

inline constexpr Status FT_OK = 0;
inline constexpr Status FT_INVALID_HANDLE = 1;
inline constexpr Status FT_DEVICE_NOT_FOUND = 2;
inline constexpr Status FT_DEVICE_NOT_OPENED = 3;
inline constexpr Status FT_IO_ERROR = 4;
inline constexpr Status FT_INVALID_PARAMETER = 6;
inline constexpr Status FT_OTHER_ERROR = 18;

inline constexpr std::uint32_t FT_OPEN_BY_DESCRIPTION = 2;
inline constexpr std::uint32_t FT_LIST_ALL = 0x20000000;
inline constexpr std::uint8_t FT_BITMODE_RESET = 0x00;
inline constexpr std::uint8_t FT_BITMODE_MPSSE = 0x02;

// Each description buffer holds this many bytes, terminator included.
inline constexpr std::size_t kDescriptionBytes = 64;
// The listing fills at most this many buffers; further channels are left out.
inline constexpr std::size_t kMaxListedChannels = 10;

class Driver {
 public:
  virtual ~Driver() = default;

  // With flags FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION: writes each channel's
  // description, zero-terminated, into buffers[0], buffers[1], ... (each
  // kDescriptionBytes long; at most ten and at most buffers.size() of them)
  // and the number written into `count`. Other flags: FT_INVALID_PARAMETER.
  virtual Status listDevices(std::span<char* const> buffers, std::uint32_t& count,
                             std::uint32_t flags) = 0;
  // Opens the channel whose description equals the (at most 64-byte)
  // `description`; flags must be FT_OPEN_BY_DESCRIPTION.
  virtual Status openEx(const char* description, std::uint32_t flags, Handle& handle) = 0;
  virtual Status setLatencyTimer(Handle handle, std::uint8_t milliseconds) = 0;
  virtual Status setTimeouts(Handle handle, std::uint32_t readMilliseconds,
                             std::uint32_t writeMilliseconds) = 0;
  virtual Status setBitMode(Handle handle, std::uint8_t mask, std::uint8_t mode) = 0;
  // Sends the whole buffer in order.
  virtual Status write(Handle handle, std::span<const std::uint8_t> bytes,
                       std::uint32_t& written) = 0;
  // Returns when destination.size() answer bytes have arrived or the read
  // timeout has passed; bytes beyond `received` are left as they were.
  virtual Status read(Handle handle, std::span<std::uint8_t> destination,
                      std::uint32_t& received) = 0;
  virtual Status close(Handle handle) = 0;

  // Beyond the vendor's statuses, which have none for it: true when the last
  // openEx failed because the device is there but this user may not use it.
  virtual bool accessDenied() const { return false; }

  // What the last listDevices found on the USB bus, so that a program that
  // finds no channel can say why.
  enum class Listing {
    Unknown,     // the backend cannot tell (the simulated module)
    NoDevice,    // no dual-channel bridge (0403:6010) on the bus
    Unreadable,  // bridges on the bus, none of which this user may ask
    Found,       // at least one bridge told its name
  };
  virtual Listing lastListing() const { return Listing::Unknown; }
};

}  // namespace bridge
