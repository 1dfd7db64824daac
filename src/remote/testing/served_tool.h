// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless tool started as a separate process serving SCPI on a free
// loopback port, for tests and measurements that need the real program:
// its exit status and its memory as the system counts it.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace orv::remote::testing {

class ServedTool {
 public:
  // Runs `tool --sim --no-pacing --scpi 127.0.0.1:0` and waits until it
  // says where it serves. Started() tells whether it did.
  explicit ServedTool(const std::string& tool);
  // Ends it with SIGTERM and waits.
  ~ServedTool();
  ServedTool(const ServedTool&) = delete;
  ServedTool& operator=(const ServedTool&) = delete;

  bool Started() const { return port_ != 0; }
  std::uint16_t Port() const { return port_; }
  // Still running (not ended by a fault or a signal).
  bool Running();
  // Resident size now (VmRSS) and its peak so far (VmHWM), in KiB.
  std::optional<long> ResidentKiB() const { return StatusKiB("VmRSS:"); }
  std::optional<long> PeakResidentKiB() const { return StatusKiB("VmHWM:"); }
  // How the process ended, once it has: its exit code, or 128 + signal.
  std::optional<int> Ended();

 private:
  std::optional<long> StatusKiB(const std::string& field) const;

  pid_t pid_ = -1;
  int stderrFd_ = -1;
  std::uint16_t port_ = 0;
  std::optional<int> ended_;
};

}  // namespace orv::remote::testing
