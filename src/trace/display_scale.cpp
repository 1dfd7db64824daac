// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/display_scale.h"

namespace orv::trace {

// Turns scale settings into the level axis and handle positions into a memory offset; an EchelledB
// of 2 gives an axis 100 / 2 = 50 dB high.
AxisRange levelAxisRange(double RefMax, int dB, int EchelledB, double RefdB) {
  const int unitShift = 107 * dB;
  return AxisRange{RefMax + unitShift - 100.0 / EchelledB + RefdB, RefMax + unitShift + RefdB};
}

double levelAxisMiddle(double RefMax, int dB, int EchelledB, double RefdB) {
  const AxisRange range = levelAxisRange(RefMax, dB, EchelledB, RefdB);
  return (range.min + range.max) / 2.0;
}

// Runs from +50 at kHandleTravelTop down to -50 at the end of the travel; graphHeight must differ
// from kGraphMinusTravel.
double memoryOffsetForHandle(int handleTop, int graphHeight) {
  return 50.0 - 100.0 * static_cast<double>(handleTop - kHandleTravelTop) /
                    static_cast<double>(graphHeight - kGraphMinusTravel);
}

int memoryHandleRestTop(int graphHeight) {
  return (graphHeight - 52) / 2 + kHandleTravelTop;
}

}  // namespace orv::trace
