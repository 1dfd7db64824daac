// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a correction table: refused with a line and a reason, or a
// table whose rows rise and whose factor is finite wherever it has one.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "emc/correction_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = orv::emc::ParseCorrectionTable(text, orv::emc::CorrectionKind::Antenna, "f");
  if (auto* error = std::get_if<orv::emc::ReadError>(&parsed)) {
    if (error->message.empty() || error->line < 0) std::abort();
    return 0;
  }
  const auto& t = std::get<orv::emc::CorrectionTable>(parsed);
  for (std::size_t i = 1; i < t.rows.size(); ++i) {
    if (!(t.rows[i].freqMHz > t.rows[i - 1].freqMHz)) std::abort();
  }
  const double mid = std::sqrt(t.FromMHz() * t.ToMHz());
  for (double f : {t.FromMHz(), mid, t.ToMHz()}) {
    const auto v = t.TermAt(f);
    if (!v || !std::isfinite(*v)) std::abort();
  }
  if (t.TermAt(t.ToMHz() * 1.0001)) std::abort();
  return 0;
}
