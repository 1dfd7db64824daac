// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bridge backend for real hardware. Every dual-channel device appears as
// two channels named like the vendor driver names them: the USB product
// string followed by " A" or " B". One channel is open at a time.
//
// As the vendor driver does, a reader thread keeps the chip's answer buffer
// drained while a channel is open, into a host-side queue that read()
// serves: the chip's buffer is small (384 bytes per channel on an FT2232D)
// and the chip stops taking commands while it is full, so a long stream
// written without reading would stall. Writes are whole: bytes of two
// callers never interleave. A read that timed out leaves late answers
// behind; they are dropped before the next write so that later answers stay
// on their own requests. Once the device is lost (unplugged), writes and
// reads return FT_IO_ERROR at once until the channel is closed.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/bridge/driver.h"
#include "platform/bridge/ftdi_usb.h"

namespace bridge {

class FtdiDriver final : public Driver {
 public:
  explicit FtdiDriver(std::unique_ptr<FtdiUsb> usb);
  ~FtdiDriver() override;
  FtdiDriver(const FtdiDriver&) = delete;
  FtdiDriver& operator=(const FtdiDriver&) = delete;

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
  bool accessDenied() const override { return accessDenied_; }
  Listing lastListing() const override { return lastListing_; }

 private:
  bool isOpen(Handle handle) const { return handle != 0 && handle == openHandle_.load(); }
  // The reader thread's body: moves answers from the chip into answers_.
  void drainAnswers(std::stop_token stop);
  // Before a write: drops the late answers of a read that timed out.
  void dropLateAnswers();
  void closeLocked();

  std::unique_ptr<FtdiUsb> usb_;
  std::mutex callMutex_;  // one call at a time on the USB side, except the reader's
  std::atomic<Handle> openHandle_{0};
  Handle lastHandle_ = 0;
  std::atomic<int> readTimeoutMs_{5000};
  std::atomic<bool> accessDenied_{false};
  std::atomic<Listing> lastListing_{Listing::Unknown};

  std::mutex answersMutex_;  // guards what follows
  std::condition_variable answersChanged_;
  std::deque<std::uint8_t> answers_;
  bool reading_ = false;         // the reader runs and the device is there
  bool lateAnswers_ = false;     // a read timed out since the last write
  bool purgeRequested_ = false;  // the reader should purge before its next read
  std::jthread reader_;          // last: stops before the rest goes
};

// The driver over libftdi1, for the desktop program.
std::unique_ptr<Driver> makeLibftdiDriver();

}  // namespace bridge
