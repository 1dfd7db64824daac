// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/averaging.h"

#include <algorithm>

#include "state/instrument.h"

namespace orv::trace {

void blendWithAverage(std::span<double> niv, std::span<const double> nivMoy, int CoefMoy) {
  const double w = static_cast<double>(1 << CoefMoy);
  const std::size_t count = std::min(niv.size(), nivMoy.size());
  for (std::size_t i = 0; i < count; ++i) {
    // Only measured readings are averaged: a quasi-peak point not measured
    // yet keeps its average, and the first measured reading starts one.
    if (niv[i] == kNotMeasured) {
      niv[i] = nivMoy[i];
    } else if (nivMoy[i] != kNotMeasured) {
      niv[i] = niv[i] / w + (w - 1.0) * nivMoy[i] / w;
    }
  }
}

}  // namespace orv::trace
