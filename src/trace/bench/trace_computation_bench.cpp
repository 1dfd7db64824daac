// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the computing steps of one trace of 5001 points: conversion,
// averaging, extremes and the memory update (max hold).

#include <benchmark/benchmark.h>

#include "state/instrument.h"
#include "trace/trace_computation.h"

namespace {

// Times snapshotInputs and computeTrace together on 5001 points, after filling an Instrument once
// outside the timed loop with averaging and memory switched on.
void BM_ComputeTrace5001(benchmark::State& state) {
  orv::Instrument inst;
  orv::Buffers& b = inst.buffers;
  for (auto* v : {&b.niv, &b.nivMoy, &b.nivMem, &b.nivAmB, &b.nivMemAff})
    v->assign(orv::kTraceCapacity, -100.0);
  b.valADC.resize(orv::kTraceCapacity);
  // 37 is odd, so any 256 successive points run through all 256 codes.
  for (int i = 0; i < orv::kTraceCapacity; ++i)
    b.valADC[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 37) % 256);
  orv::CalRecord& cal = inst.module.Cal[1];
  cal.code = {200, 180, 160, 140, 120, 100, 80, 60};
  // Builds straight segments that meet at the codes, 10 dB apart: for k = 0 the slope is 10 / 20 =
  // 0.5 and the intercept -100, so code 200 gives 0 and 180 gives -10.
  for (std::size_t k = 0; k < 7; ++k) {
    cal.slope[k] = 10.0 / (cal.code[k] - cal.code[k + 1]);
    cal.intercept[k] = -10.0 * static_cast<double>(k) - cal.slope[k] * cal.code[k];
  }
  inst.settings.FiltreA = 1;
  inst.settings.CoefMoy = 3;
  inst.settings.plotM = 1;
  inst.settings.typMem = 2;
  inst.settings.Span = 50;
  inst.settings.Freq = 433.92;
  inst.module.deltaN = 0.4;
  inst.flags.ScanEnCours = 2;
  inst.plan.NbFreq = 5001;
  inst.plan.Pas = 100;
  inst.plan.Pas2 = 1;
  for (auto _ : state) {
    const auto in = orv::trace::snapshotInputs(inst, 5001);
    benchmark::DoNotOptimize(orv::trace::computeTrace(inst, in));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComputeTrace5001)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
