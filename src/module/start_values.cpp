// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/start_values.h"

#include <mutex>

namespace orv {

void AppliqueValeursDepart(Instrument& in) {
  Settings& s = in.settings;
  s.dB = 0;
  s.EchelledB = 1;
  s.iRefdB = 0x48;
  s.RefdB = 0.0;
  s.RefdB1 = 0.0;
  s.RepFreq = 0;
  s.FiltreA = 0;
  s.Demod = 0;
  s.RunStop = 0;
  s.modeSweep = 0;
  s.CoefMoy = 0;
  s.typMem = 0;
  s.OptMem = 0;
  s.plotM = 0;
  s.RefMax = 0.0;
  s.Decadr = 0.0;
  s.DetectMax = 0;
  s.nbMaxAff = 5;

  Flags& f = in.flags;
  f.ScanEnCours = 0;
  f.RunQPeak = 1;
  f.NewTrace = 0;
  f.Calib = 0;
  f.CalibTemp = 1;
  f.RAZMoy = 1;

  ModuleData& m = in.module;
  {
    // RunI2C is changed under linkLock, which is held for this one store only.
    std::lock_guard lock(m.linkLock);
    m.RunI2C = 0;
  }
  m.deltaN = 0.0;
  // With 0 here, TramePLL uses its table constant for PLL1 instead of choosing by frequency.
  m.iPLL1 = 0;

  Display& d = in.display;
  d.indexCurs[1] = 500;
  d.FixCurs = {0, 1, 0, 0};
  d.etatCurs = 0;
}

void AlloueBuffers(Instrument& in) {
  Buffers& b = in.buffers;
  b.valADC.assign(kTraceCapacity, 0);
  b.valADC1.assign(kTraceCapacity, 0);
  b.buffI2C.assign(kSweepStreamBytes, 0);
  for (std::vector<double>* levels : {&b.nivMem, &b.nivMoy, &b.nivAmB, &b.nivMemAff})
    levels->assign(kTraceCapacity, 0.0);
  // No sweep yet: the live trace is empty as after a new plan, so a memory
  // chosen before the first sweep (a maximum hold) does not start at 0 dB.
  b.niv.assign(kTraceCapacity, kEmptyLevel);
  in.module.tabCalib.fill(0);
}

}  // namespace orv
