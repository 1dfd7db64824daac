// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An FT2232 on an emulated usbdevfs node: a umockdev testbed holding the
// device, with an ioctl handler that serves libusb's URBs from the chip
// model. Programs started with libumockdev-preload.so.0 and this testbed's
// UMOCKDEV_DIR (which the constructor puts into the environment) see a
// real bridge; the handler runs on umockdev's worker thread. A clock thread
// moves the chip on while transfers wait, and every completion wakes the
// program's poll() through the ready pipe (with ready_poll.cpp preloaded).
//
// Create it before any other thread and before libusb is initialised.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "usbemu/ft2232_chip.h"
#include "usbemu/ready_signal.h"

struct _UMockdevTestbed;
struct _UMockdevIoctlBase;
struct _UMockdevIoctlClient;
struct _UMockdevIoctlData;

namespace usbemu {

class EmulatedFt2232 {
 public:
  // `bus` carries the module's chips and must outlive this.
  EmulatedFt2232(sim::I2cBus& bus, ChipOptions options);
  ~EmulatedFt2232();
  EmulatedFt2232(const EmulatedFt2232&) = delete;
  EmulatedFt2232& operator=(const EmulatedFt2232&) = delete;

  // From now on every request fails as on a device that is gone (ENODEV).
  void unplug();
  // The device is back, as a fresh chip.
  void replug();

  // Handler side; public for the C callback.
  bool handle(_UMockdevIoctlClient* client);

 private:
  struct Urb {
    _UMockdevIoctlData* data = nullptr;    // the URB (owned reference)
    _UMockdevIoctlData* buffer = nullptr;  // its buffer (owned reference)
    unsigned long clientAddress = 0;
    int endpoint = 0;
    bool control = false;
    std::size_t length = 0;
    std::size_t done = 0;
    double posted = 0.0;
    int status = 0;
    std::vector<std::uint8_t> in;  // bytes for the host, copied at reap time
  };
  double now() const;
  void submit(_UMockdevIoctlClient* client);
  void reap(_UMockdevIoctlClient* client);
  void discard(_UMockdevIoctlClient* client);
  void runControl(Urb& urb);
  void progress();
  bool progressOnce();
  void complete(Urb&& urb);
  void runClock(std::stop_token stop);
  static void release(Urb& urb);

  sim::I2cBus& bus_;
  ChipOptions options_;
  _UMockdevTestbed* testbed_ = nullptr;
  _UMockdevIoctlBase* handler_ = nullptr;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  ReadySignal ready_;

  std::mutex mutex_;  // guards what follows
  std::unique_ptr<Ft2232Chip> chip_;
  bool unplugged_ = false;
  std::deque<Urb> pending_;
  std::deque<Urb> completed_;
  std::uint64_t submissions_ = 0;  // bulk transfers submitted so far
  std::condition_variable_any transfersWaiting_;
  std::jthread clock_;  // last: it uses everything above
};

}  // namespace usbemu
