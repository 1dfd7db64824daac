// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the three status indicators of the main panel. They read the
// same in every language.

#include <string>

namespace orv {

// "UNCAL" when the levels are not calibrated, else empty.
std::string UncalText(bool uncalibrated);
// "AVG-n" with n = 2^CoefMoy, empty without averaging.
std::string AverageText(int CoefMoy);
// The memory trace's name by typMem while one is shown (plotM non-zero), else empty.
std::string MemoryModeText(int plotM, int typMem);

}  // namespace orv
