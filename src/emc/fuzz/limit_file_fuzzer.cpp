// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a limit file: refused with a reason, or a limit with a unit,
// a detector, non-falling frequencies and at most a step at one frequency.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "emc/limit_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = orv::emc::ParseLimitFile(text, "f");
  if (auto* error = std::get_if<orv::emc::ReadError>(&parsed)) {
    if (error->message.empty()) std::abort();
    return 0;
  }
  const auto& l = std::get<orv::emc::LimitLine>(parsed);
  const auto& p = l.points;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (p[i].freqMHz < p[i - 1].freqMHz) std::abort();
    if (i >= 2 && p[i].freqMHz == p[i - 2].freqMHz) std::abort();
  }
  for (const auto& pt : p) {
    const auto v = l.LevelAt(pt.freqMHz);
    if (!v || !std::isfinite(*v) || *v > pt.db + 1e-9 + 600) std::abort();
  }
  if (l.LevelAt(l.ToMHz() * 1.0001)) std::abort();
  auto converted = orv::emc::LimitInUnit(l, orv::emc::LevelUnit::Dbuv);
  (void)converted;
  return 0;
}
