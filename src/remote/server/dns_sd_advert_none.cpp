// SPDX-License-Identifier: GPL-3.0-or-later
// A build without libavahi-client: the server is not advertised.
#include "remote/server/dns_sd_advert.h"

namespace orv::remote {

struct DnsSdAdvert::State {};

DnsSdAdvert::DnsSdAdvert(std::string, std::uint16_t, bool) {}

DnsSdAdvert::~DnsSdAdvert() = default;

std::string DnsSdAdvert::Advertised() const {
  return {};
}

}  // namespace orv::remote
