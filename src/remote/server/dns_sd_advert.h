// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DNS-SD advertising of the SCPI server as _scpi-raw._tcp (LXI's service
// type) through the Avahi daemon, so lab discovery tools find the
// instrument. Without the daemon (or a build without libavahi-client)
// nothing is advertised and nothing else changes; a daemon that starts or
// restarts later is picked up.

#include <cstdint>
#include <memory>
#include <string>

namespace orv::remote {

inline constexpr const char* kScpiServiceType = "_scpi-raw._tcp";

class DnsSdAdvert {
 public:
  // Advertises `name` on `port` while alive: on the loopback interface only
  // when the server listens on a loopback address, else on all.
  DnsSdAdvert(std::string name, std::uint16_t port, bool loopbackOnly);
  ~DnsSdAdvert();
  DnsSdAdvert(const DnsSdAdvert&) = delete;
  DnsSdAdvert& operator=(const DnsSdAdvert&) = delete;

  // The name as advertised (another instrument's may have made it change);
  // empty while nothing is.
  std::string Advertised() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// "ORV7300 on <host name>".
std::string DefaultServiceName();

}  // namespace orv::remote
