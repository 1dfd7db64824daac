// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One procedure per Setup menu item, called by MenuSetup. `menuBar` is the
// main panel's menu bar, `panel` the main panel. UI thread only.

#include "state/context.h"

namespace orv::setup {

// Quasi-peak is refused above this span (MHz): one point per tick would
// take too long.
inline constexpr unsigned kQuasiPeakMaxSpan = 100;

void ChoosePeak(Context& ctx, int menuBar, int panel);
// Blocks the calling thread about one second while the detector settles.
void ChooseQuasiPeak(Context& ctx, int menuBar, int panel);

void ToggleRunStop(Context& ctx, int panel);
// modeSweep: 0 continuous (and sweeping resumes), 1 single sweep.
void ChooseSweepMode(Context& ctx, int menuBar, int panel, int modeSweep);

// dB: 0 dBm, 1 dBuV.
void ChooseUnit(Context& ctx, int menuBar, int panel, int dB);
// k: 0 100 dB full scale, 1 50 dB full scale with the shift popup.
void ChooseScale(Context& ctx, int menuBar, int panel, int k);

void ToggleDemodulation(Context& ctx, int menuBar);
// coefMoy: averaging over 2^coefMoy sweeps, 0 off.
void ChooseAveraging(Context& ctx, int menuBar, int coefMoy);

// delta -1 back, +1 next; nothing happens past either end.
void StepSpan(Context& ctx, int panel, int delta);
void StepSweep(Context& ctx, int panel, int delta);

}  // namespace orv::setup
