// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Raised when the host sends something the simulated bridge does not accept.
// A real bridge would misbehave silently; the simulator stops the test instead.

#include <stdexcept>
#include <string>

namespace sim {

class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sim
