// SPDX-License-Identifier: GPL-3.0-or-later
#include "usbemu/ready_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace usbemu {

ReadySignal::ReadySignal() {
  int ends[2];
  // Non-blocking on both ends: notify() returns when the pipe is full, and the reader's drain loop
  // in ready_poll.cpp ends once it is empty.
  if (pipe2(ends, O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot create the ready pipe: ") + std::strerror(errno));
  }
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  // Only the read end goes to the programs this process starts.
  fcntl(writeEnd_, F_SETFD, FD_CLOEXEC);
  setenv(kReadyFdVariable, std::to_string(readEnd_).c_str(), 1);
}

ReadySignal::~ReadySignal() {
  // Removed before the close, so that the environment does not name a closed descriptor.
  unsetenv(kReadyFdVariable);
  close(readEnd_);
  close(writeEnd_);
}

void ReadySignal::notify() const {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(writeEnd_, &byte, 1);
}

}  // namespace usbemu
