// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pipe by which the emulated FT2232 wakes the served program's poll() on
// its usbdevfs node (see ready_poll.cpp): one byte per completed transfer.
// The read end is inherited by the program, which finds it in
// ORV_USBEMU_READY_FD; the write end stays with the emulator.

namespace usbemu {

inline constexpr const char* kReadyFdVariable = "ORV_USBEMU_READY_FD";

class ReadySignal {
 public:
  // Creates the pipe and puts its read end into the environment.
  ReadySignal();
  ~ReadySignal();
  ReadySignal(const ReadySignal&) = delete;
  ReadySignal& operator=(const ReadySignal&) = delete;

  // Never blocks: a full pipe already wakes the poller.
  void notify() const;

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

}  // namespace usbemu
