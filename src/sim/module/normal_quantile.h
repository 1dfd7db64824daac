// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sim {

// The standard normal value exceeded with probability p (0 < p < 1);
// accurate to about 5e-4, plenty for detector noise.
double normalUpperQuantile(double p);

}  // namespace sim
