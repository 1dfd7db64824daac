#include "trace/averaging.h"

#include <algorithm>

namespace orv::trace {

void blendWithAverage(std::span<double> niv, std::span<const double> nivMoy, int CoefMoy) {
  const double w = static_cast<double>(1 << CoefMoy);
  const std::size_t count = std::min(niv.size(), nivMoy.size());
  for (std::size_t i = 0; i < count; ++i) niv[i] = niv[i] / w + (w - 1.0) * nivMoy[i] / w;
}

}  // namespace orv::trace
