// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh instrument with allocated buffers and the example calibration
// record (break points 200, 180, ..., 60 at 0, -10, ..., -70 dB).

#include <memory>

#include "state/instrument.h"

namespace orv::trace::testing {

// Builds the instrument that the trace tests start from. exampleCal turns the break points into
// one line per segment, and makeInstrument puts that record into each calibration slot, so the
// filter setting does not change the expected levels.
inline CalRecord exampleCal() {
  CalRecord cal;
  cal.code = {200, 180, 160, 140, 120, 100, 80, 60};
  for (int k = 0; k < 7; ++k) {
    const auto u = static_cast<std::size_t>(k);
    // Each segment comes out as 0.5 * code - 100; for k = 0 the slope is 10 / 20 and the intercept
    // 0 - 0.5 * 200.
    cal.slope[u] = 10.0 / (cal.code[u] - cal.code[u + 1]);
    cal.intercept[u] = -10.0 * k - cal.slope[u] * cal.code[u];
  }
  return cal;
}

inline std::unique_ptr<Instrument> makeInstrument(unsigned nbFreq = 101) {
  auto inst = std::make_unique<Instrument>();
  Buffers& b = inst->buffers;
  for (auto* v : {&b.niv, &b.nivMoy, &b.nivMem, &b.nivAmB, &b.nivMemAff})
    v->assign(kTraceCapacity, 0.0);
  b.valADC.assign(kTraceCapacity, 0);
  for (auto& cal : inst->module.Cal) cal = exampleCal();
  inst->flags.ScanEnCours = 2;
  // The plan values belong together: 101 points in 100 kHz steps run from 95 to 105 MHz.
  inst->plan.NbFreq = nbFreq;
  inst->plan.Pas = 10;
  inst->plan.Pas1 = 1;
  inst->plan.Pas2 = 10;
  inst->settings.Freq = 100.0;
  inst->settings.Span = 10;
  inst->plan.Offset = 95.0;
  inst->settings.EchelledB = 1;
  return inst;
}

}  // namespace orv::trace::testing
