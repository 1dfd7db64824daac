// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/memory_trace.h"

#include <algorithm>

namespace orv::trace {

// Updates the stored memory trace from the live one and makes a shifted copy for display. In the
// reference mode nothing is written, which keeps the trace frozen.
void updateMemoryTrace(int typMem, double midScreen, std::span<const double> niv,
                       std::span<const double> nivAmB, std::span<double> nivMem) {
  const std::size_t count = std::min({niv.size(), nivAmB.size(), nivMem.size()});
  if (typMem == kMemSpanRef) {
    // With live -40, reference -43 and middle -50 the result is -47, 3 dB above the middle.
    for (std::size_t i = 0; i < count; ++i) nivMem[i] = niv[i] - nivAmB[i] + midScreen;
  } else if (typMem == kMemMax) {
    // An unordered pair leaves the held level.
    for (std::size_t i = 0; i < count; ++i) {
      if (nivMem[i] < niv[i]) nivMem[i] = niv[i];
    }
  }
}

void offsetMemoryTrace(std::span<const double> nivMem, double Decadr, std::span<double> nivMemAff) {
  const std::size_t count = std::min(nivMem.size(), nivMemAff.size());
  // Adding Decadr to a separate output keeps the shift from accumulating in the stored levels.
  for (std::size_t i = 0; i < count; ++i) nivMemAff[i] = nivMem[i] + Decadr;
}

}  // namespace orv::trace
