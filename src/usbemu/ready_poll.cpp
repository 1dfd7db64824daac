// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into programs served by the emulated FT2232, before the umockdev
// preload. The emulated usbdevfs node is a plain file, always ready, so
// libusb's poll() on it returns at once and its event loop spins on empty
// reaps. Here a poll() for the node waits instead on a pipe the emulated chip
// writes to whenever a transfer completes, as a real node wakes its poller:
// the program sleeps while it waits and sees each completion at once.

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "usbemu/ready_signal.h"

namespace {

using PollFunction = int (*)(pollfd*, nfds_t, int);

PollFunction nextPoll() {
  static const auto next = reinterpret_cast<PollFunction>(dlsym(RTLD_NEXT, "poll"));
  return next;
}

// The pipe's read end, inherited from the process that emulates the chip.
int readyFd() {
  static const int fd = [] {
    const char* value = std::getenv(usbemu::kReadyFdVariable);
    return value ? std::atoi(value) : -1;
  }();
  return fd;
}

// libusb waits for POLLOUT on a usbdevfs node only; the emulated one lives
// in the testbed's folder.
bool isEmulatedNode(int fd) {
  const char* testbed = std::getenv("UMOCKDEV_DIR");
  if (!testbed) return false;
  std::array<char, 64> link{};
  std::array<char, 512> target{};
  std::snprintf(link.data(), link.size(), "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link.data(), target.data(), target.size() - 1);
  if (n <= 0) return false;
  const std::string_view path(target.data(), static_cast<std::size_t>(n));
  return path.starts_with(testbed) && path.find("/dev/bus/usb/") != std::string_view::npos;
}

void drain(int fd) {
  std::array<char, 256> bytes{};
  while (read(fd, bytes.data(), bytes.size()) > 0) {
  }
}

}  // namespace

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
  const int ready = readyFd();
  constexpr nfds_t kMostEntries = 16;
  std::array<int, kMostEntries> nodeOf{};
  std::array<short, kMostEntries> eventsOf{};
  bool swapped = false;
  if (ready >= 0 && count <= kMostEntries) {
    for (nfds_t i = 0; i < count; ++i) {
      nodeOf[i] = -1;
      if ((fds[i].events & POLLOUT) == 0 || !isEmulatedNode(fds[i].fd)) continue;
      nodeOf[i] = fds[i].fd;
      eventsOf[i] = fds[i].events;
      fds[i].fd = ready;
      fds[i].events = POLLIN;
      swapped = true;
    }
  }
  const int result = nextPoll()(fds, count, timeout);
  if (!swapped) return result;
  bool signalled = false;
  for (nfds_t i = 0; i < count; ++i) {
    if (nodeOf[i] < 0) continue;
    const bool woken = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    signalled = signalled || woken;
    fds[i].fd = nodeOf[i];
    fds[i].events = eventsOf[i];
    fds[i].revents = woken ? POLLOUT : 0;
  }
  // Emptied before libusb reaps: a completion signalled from now on wakes
  // the next poll, and every earlier one is reaped now.
  if (signalled) drain(ready);
  return result;
}
