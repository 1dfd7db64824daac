// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <array>

#include "remote/server/dns_sd_advert.h"

namespace orv::remote {

// Builds the default service name from the host name, or plain "ORV7300" when that is unavailable
// or empty; the zero-filled last byte keeps the text terminated.
std::string DefaultServiceName() {
  std::array<char, 256> host{};
  if (::gethostname(host.data(), host.size() - 1) != 0 || host[0] == '\0') return "ORV7300";
  return std::string("ORV7300 on ") + host.data();
}

}  // namespace orv::remote
