// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running average over 2^CoefMoy sweeps, as an exponential average in which
// the new trace has weight 1/w.

#include <span>

namespace orv::trace {

// niv[i] = niv[i] / w + (w - 1) * nivMoy[i] / w, w = 2^CoefMoy (CoefMoy >= 1),
// where both are measured (not kNotMeasured); else the measured one of the two.
void blendWithAverage(std::span<double> niv, std::span<const double> nivMoy, int CoefMoy);

}  // namespace orv::trace
