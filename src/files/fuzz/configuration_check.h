// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every configuration a reader returns must satisfy.

#include <cmath>

#include "files/formats/configuration_text.h"
#include "files/fuzz/fuzz_check.h"

namespace orv::files {

// Aborts through ORV_FUZZ_CHECK at the first value out of range, printing the condition that
// failed. A NaN in RefMax fails its bounds too, while Freq has no bounds here and so needs its own
// test for being finite.
inline void CheckInRange(const Configuration& c) {
  ORV_FUZZ_CHECK(c.RepFreq >= 0 && c.RepFreq <= 2);
  ORV_FUZZ_CHECK(c.dB == 0 || c.dB == 1);
  ORV_FUZZ_CHECK(c.EchelledB == 1 || c.EchelledB == 2);
  ORV_FUZZ_CHECK(c.RefMax >= -50.0 && c.RefMax <= 0.0);
  ORV_FUZZ_CHECK(c.RunStop == 0 || c.RunStop == 1);
  ORV_FUZZ_CHECK(c.CoefMoy >= 0 && c.CoefMoy <= 6);
  ORV_FUZZ_CHECK(c.DetectMax == 0 || c.DetectMax == 1);
  ORV_FUZZ_CHECK(c.nbMaxAff >= 1 && c.nbMaxAff <= 10);
  ORV_FUZZ_CHECK(std::isfinite(c.Freq));
}

}  // namespace orv::files
