// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timer callbacks that ask the acquisition thread for periodic work: they
// only raise its flags, on the timer tick event, and the thread clears them
// once the work is done.

#include "state/instrument.h"

namespace orv {

// MAIN_RAMPTIMER: measure the ramp oscillator's tuning table again.
int CalibRampe(Instrument& in, int panel, int control, int event, void* callbackData,
               int eventData1, int eventData2);
// MAIN_TEMPTIMER: measure the detector's temperature drift again.
int CalibNiveau(Instrument& in, int panel, int control, int event, void* callbackData,
                int eventData1, int eventData2);
// MAIN_QPEAKTIMER: one quasi-peak point is due.
int MesureQPeak(Instrument& in, int panel, int control, int event, void* callbackData,
                int eventData1, int eventData2);

}  // namespace orv
