// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_inputs.h"

namespace orv::trace {

// Gathers the settings, plan and module values for one trace in a single structure, which
// computeTrace then reads in place of the live settings. The point count comes from the caller and
// is kept apart from NbFreq.
TraceInputs snapshotInputs(const Instrument& inst, int n) {
  const Settings& s = inst.settings;
  const Plan& p = inst.plan;
  TraceInputs in;
  in.n = n;
  in.ScanEnCours = inst.flags.ScanEnCours.load();
  // FiltreA selects the calibration record, so it must be a valid index into Cal.
  in.cal = inst.module.Cal[static_cast<std::size_t>(s.FiltreA)];
  in.RefdB1 = s.RefdB1;
  in.RefdB = s.RefdB;
  in.dB = s.dB;
  in.EchelledB = s.EchelledB;
  in.RefMax = s.RefMax;
  in.deltaN = inst.module.deltaN;
  in.Span = s.Span;
  in.Sweep = s.Sweep;
  in.FiltreA = s.FiltreA;
  in.FiltreV = s.FiltreV;
  in.DecalRapid = inst.module.DecalRapid;
  in.CoefMoy = s.CoefMoy;
  in.NbFreq = p.NbFreq;
  in.Freq = s.Freq;
  in.Offset = p.Offset;
  in.Pas = p.Pas;
  in.Pas1 = p.Pas1;
  in.Pas2 = p.Pas2;
  in.typMem = s.typMem;
  in.plotM = s.plotM;
  in.Decadr = s.Decadr;
  return in;
}

}  // namespace orv::trace
