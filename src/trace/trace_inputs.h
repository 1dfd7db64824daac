// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One consistent copy of everything a trace computation reads. The operator
// may change settings on the UI thread while a sweep is being processed; the
// copy keeps one call from mixing old and new values.

#include <array>
#include <cstdint>

#include "state/instrument.h"

namespace orv::trace {

struct TraceInputs {
  int n = 0;  // points of the current plan
  std::int8_t ScanEnCours = 0;
  CalRecord cal{};
  double RefdB1 = 0.0;
  double RefdB = 0.0;
  int dB = 0;
  double deltaN = 0.0;
  unsigned Span = 0;
  unsigned Sweep = 0;
  int FiltreA = 0;
  int FiltreV = 0;
  std::array<int, 6> DecalRapid{};
  int CoefMoy = 0;
  unsigned NbFreq = 0;
  double Freq = 0.0;
  double Offset = 0.0;
  unsigned Pas = 0;
  unsigned Pas1 = 0;
  unsigned Pas2 = 0;
  int typMem = 0;
  int plotM = 0;
  double Decadr = 0.0;
  int EchelledB = 1;
  double RefMax = 0.0;

  bool quasiPeak() const { return ScanEnCours > 10; }
  bool ramp() const { return ScanEnCours == 1; }
};

TraceInputs snapshotInputs(const Instrument& inst, int n);

}  // namespace orv::trace
