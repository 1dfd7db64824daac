// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_computation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "trace/averaging.h"
#include "trace/display_scale.h"
#include "trace/tests/trace_fixture.h"

namespace orv::trace {
namespace {

using testing::makeInstrument;

// Level of reading 170 and of 150 with the example record (no corrections).
constexpr double kLevel170 = -15.0;
// Code 150 lies halfway between the break points 160 (-20 dB) and 140 (-30 dB), which gives -25;
// 170 lies halfway between 180 and 160, which gives -15.
constexpr double kLevel150 = -25.0;

// Each test gets its own instrument, writes ADC codes and runs the computation on them without any
// drawing. Flags and averages live in the instrument and carry over from one run() to the next,
// which the averaging and memory tests rely on.
class TraceComputation : public ::testing::Test {
 protected:
  void fillReadings(std::uint8_t v) {
    std::fill_n(inst->buffers.valADC.begin(), inst->plan.NbFreq, v);
  }
  // The snapshot is taken anew at each run, so settings changed between two runs take effect in
  // the second.
  ComputedTrace run() {
    return computeTrace(*inst, snapshotInputs(*inst, static_cast<int>(inst->plan.NbFreq)));
  }
  double niv(int i) const { return inst->buffers.niv[static_cast<std::size_t>(i)]; }

  std::unique_ptr<Instrument> inst = makeInstrument();
};

TEST_F(TraceComputation, NewPlanDiscardsTheSweepOnce) {
  std::fill_n(inst->buffers.valADC.begin(), 200, 170);
  inst->buffers.niv[100] = 5.0;
  inst->flags.NewTrace = 1;
  EXPECT_TRUE(resetForNewTrace(*inst));
  EXPECT_EQ(inst->flags.NewTrace, 0);
  EXPECT_EQ(inst->buffers.valADC[100], 0);
  EXPECT_EQ(inst->buffers.valADC[101], 170);  // beyond NbFreq untouched
  EXPECT_EQ(niv(0), kEmptyLevel);
  EXPECT_EQ(niv(100), kEmptyLevel);
  // The first call took the announcement, so the next sweep is kept.
  EXPECT_FALSE(resetForNewTrace(*inst));
}

TEST_F(TraceComputation, AveragingStartsUnaveragedAndKeepsAConstantInput) {
  inst->settings.CoefMoy = 1;
  inst->flags.RAZMoy = 1;
  inst->buffers.nivMoy.assign(kTraceCapacity, 40.0);  // stale average must not leak in
  fillReadings(170);
  run();
  EXPECT_EQ(niv(0), kLevel170);
  EXPECT_EQ(inst->flags.RAZMoy, 0);
  for (int sweep = 0; sweep < 3; ++sweep) {
    run();
    EXPECT_EQ(niv(50), kLevel170);
  }
  fillReadings(150);
  run();
  // An exponent of 1 weighs old and new by half: (-15 - 25) / 2 = -20. The blended trace is also
  // what gets stored as the new average.
  EXPECT_DOUBLE_EQ(niv(7), (kLevel170 + kLevel150) / 2);
  EXPECT_DOUBLE_EQ(inst->buffers.nivMoy[7], (kLevel170 + kLevel150) / 2);
}

TEST_F(TraceComputation, HigherExponentWeightsTheNewTraceLess) {
  inst->settings.CoefMoy = 3;
  inst->flags.RAZMoy = 1;
  fillReadings(170);
  run();
  fillReadings(150);
  run();
  // The new trace weighs 1 / 2^3: -25 / 8 - 7 * 15 / 8 = -16.25.
  EXPECT_DOUBLE_EQ(niv(0), kLevel150 / 8 + 7 * kLevel170 / 8);
}

TEST_F(TraceComputation, AveragingOffThenOnRestartsFromTheNextTrace) {
  inst->settings.CoefMoy = 1;
  inst->flags.RAZMoy = 1;
  fillReadings(170);
  run();
  // Switching averaging off asks for a restart; with averaging off nothing
  // of the average changes.
  inst->settings.CoefMoy = 0;
  inst->flags.RAZMoy = 1;
  fillReadings(150);
  // With CoefMoy at 0 the averaging step is skipped as a whole, so the restart request is not
  // consumed and waits for the run after averaging is back on.
  run();
  EXPECT_EQ(niv(0), kLevel150);
  EXPECT_EQ(inst->buffers.nivMoy[0], kLevel170);
  EXPECT_EQ(inst->flags.RAZMoy, 1);
  inst->settings.CoefMoy = 1;
  run();
  // The pending restart makes the average begin at -25; blending with the old average would give
  // -20.
  EXPECT_EQ(niv(0), kLevel150);
  EXPECT_EQ(inst->flags.RAZMoy, 0);
}

TEST_F(TraceComputation, QuasiPeakAverageStartsAtTheLastPointOfThePass) {
  inst->flags.ScanEnCours = 12;
  inst->settings.CoefMoy = 2;
  inst->flags.RAZMoy = 1;
  inst->buffers.nivMoy.assign(kTraceCapacity, 1.0);
  fillReadings(170);
  inst->flags.indexQPeak = 40;
  // The pass is at point 40 of 0 to 100, so the restart request is taken, then put back, and the
  // average keeps its old content.
  run();
  EXPECT_EQ(niv(0), kLevel170);
  EXPECT_EQ(inst->buffers.nivMoy[0], 1.0);
  EXPECT_EQ(inst->flags.RAZMoy, 1);
  inst->flags.indexQPeak = 100;  // NbFreq - 1
  run();
  EXPECT_EQ(inst->buffers.nivMoy[0], kLevel170);
  EXPECT_EQ(inst->flags.RAZMoy, 0);
}

TEST_F(TraceComputation, QuasiPeakUnmeasuredPointsStayAtTheSentinel) {
  inst->flags.ScanEnCours = 12;
  // In a quasi-peak sweep code 0 means that the point has no reading yet.
  fillReadings(0);
  inst->buffers.valADC[3] = 170;
  const ComputedTrace t = run();
  EXPECT_EQ(niv(0), kNotMeasured);
  EXPECT_EQ(t.extremes.indexMax, 3);
  // The sentinel counts as the lowest level, and the first of equal levels is kept.
  EXPECT_EQ(t.extremes.indexMin, 0);
}

// One unmeasured reading after a full pass must not drag the averaged point
// off screen for thousands of ticks, nor write a 300-digit number.
TEST_F(TraceComputation, QuasiPeakAverageSkipsAnUnmeasuredReading) {
  inst->flags.ScanEnCours = 12;
  inst->settings.CoefMoy = 6;
  inst->flags.RAZMoy = 1;
  fillReadings(170);
  inst->flags.indexQPeak = 100;  // the pass ends: the average starts here
  run();
  // The average must exist before the reading goes missing, otherwise the steps below would test a
  // restart.
  ASSERT_EQ(inst->buffers.nivMoy[5], kLevel170);
  inst->buffers.valADC[5] = 0;
  run();
  EXPECT_EQ(niv(5), kLevel170);
  inst->buffers.valADC[5] = 170;
  run();
  EXPECT_DOUBLE_EQ(niv(5), kLevel170);
}

TEST_F(TraceComputation, AveragingStartsFromTheFirstMeasuredReading) {
  std::vector<double> levels{kNotMeasured, -40.0, kNotMeasured, -40.0};
  const std::vector<double> average{-50.0, kNotMeasured, kNotMeasured, -50.0};
  // Point by point: a missing reading takes the average, a missing average takes the reading, with
  // both missing the sentinel stays, and two measured values blend to (-40 - 50) / 2 = -45.
  blendWithAverage(levels, average, 1);
  EXPECT_EQ(levels, (std::vector<double>{-50.0, -40.0, kNotMeasured, -45.0}));
}

TEST_F(TraceComputation, MaximumPositionBySpanAndStep) {
  fillReadings(150);
  inst->buffers.valADC[30] = 170;
  inst->buffers.valADC[31] = 170;  // first occurrence wins
  ComputedTrace t = run();
  EXPECT_EQ(t.extremes.indexMax, 30);
  EXPECT_EQ(t.extremes.max, kLevel170);
  // Point 30 lies at 95 + 3 = 98 MHz, and (98 - 95) * 10 leads back to abscissa 30.
  EXPECT_DOUBLE_EQ(inst->display.freqPeak, 95.0 + 30 / 10.0);
  EXPECT_DOUBLE_EQ(t.maximum.xMax, 30.0);

  // Pas has to change together with Pas2 for the abscissa to stay the point index: 30 steps of 50
  // kHz are 1.5 MHz, and 1.5 * 20 = 30.
  inst->plan.Pas2 = 5;  // 50 kHz steps
  inst->plan.Pas = 20;
  t = run();
  EXPECT_DOUBLE_EQ(inst->display.freqPeak, 95.0 + 0.01 * 30 * 5);
  EXPECT_NEAR(t.maximum.xMax, 30.0, 1e-9);

  inst->settings.Span = 0;
  // In zero span the abscissa is Freq - Offset + index, so Offset must equal Freq for it to be the
  // index.
  inst->plan.Offset = 100.0;
  t = run();
  EXPECT_EQ(inst->display.freqPeak, 100.0);
  EXPECT_DOUBLE_EQ(t.maximum.xMax, 30.0);
}

TEST_F(TraceComputation, RampConvertsAllReadingsAndAligns) {
  inst->flags.ScanEnCours = 1;
  inst->settings.Span = 1000;
  inst->settings.Sweep = 1;
  // Span 1000 with sweep 1 picks entry 1, a shift of 3. Level 0 then comes from reading 3, level
  // 1007 from reading 1010 and level 1020 from the last reading, 1023.
  inst->module.DecalRapid = {0, 3, 0, 0, 0, 0};
  inst->plan.NbFreq = 1001;
  std::fill_n(inst->buffers.valADC.begin(), 1024, 150);
  inst->buffers.valADC[1010] = 170;  // beyond the shown points, still converted
  inst->buffers.valADC[3] = 170;
  run();
  EXPECT_EQ(niv(0), kLevel170);
  EXPECT_EQ(niv(1007), kLevel170);
  EXPECT_EQ(niv(1020), kLevel150);
  EXPECT_EQ(niv(1021), 0.0);
}

// The difference trace's 0 dB sits in the middle of the level axis in every
// unit and scale (in dBm at full scale that is RefdB - 50), so both signs of
// a difference show; the offset handle moves it from there.
TEST_F(TraceComputation, SpanMinusRefOfAnUnchangedInputLiesMidScreen) {
  struct Case {
    const char* name;
    int dB;
    int EchelledB;
    double RefMax;
    double RefdB;
    double middle;
  };
  // The middle is the top of the axis less half the scale. In dBm the first row gives 0 - 20 - 50
  // = -70; in dBuV the top lies 107 higher, so the last row gives 107 - 10 + 20 - 25 = 92.
  const Case cases[] = {
      {"dBm, 100 dB, -20 dB reference", 0, 1, 0.0, -20.0, -70.0},
      {"dBuV, 100 dB", 1, 1, 0.0, 0.0, 57.0},
      {"dBm, 50 dB", 0, 2, 0.0, 0.0, -25.0},
      {"dBuV, 50 dB, shifted, +20 dB reference", 1, 2, -10.0, 20.0, 92.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inst = makeInstrument();
    inst->settings.dB = c.dB;
    inst->settings.EchelledB = c.EchelledB;
    inst->settings.RefMax = c.RefMax;
    inst->settings.RefdB = c.RefdB;
    fillReadings(170);
    run();
    // The run before this had no memory trace; its levels become the reference that the next run
    // subtracts.
    std::copy_n(inst->buffers.niv.begin(), 101, inst->buffers.nivAmB.begin());
    inst->settings.plotM = 1;
    inst->settings.typMem = 1;
    inst->settings.Decadr = 12.5;
    run();
    EXPECT_DOUBLE_EQ(inst->buffers.nivMem[0], c.middle);
    EXPECT_DOUBLE_EQ(inst->buffers.nivMem[100], c.middle);
    // The offset goes only into the trace to be drawn; nivMem keeps the plain difference.
    EXPECT_DOUBLE_EQ(inst->buffers.nivMemAff[100], c.middle + 12.5);
    const AxisRange axis = levelAxisRange(c.RefMax, c.dB, c.EchelledB, c.RefdB);
    EXPECT_DOUBLE_EQ(c.middle, (axis.min + axis.max) / 2.0);

    fillReadings(150);  // 10 dB less than the reference
    run();
    EXPECT_DOUBLE_EQ(inst->buffers.nivMem[50], c.middle + kLevel150 - kLevel170);
  }
}

TEST_F(TraceComputation, MaxHoldKeepsTheHighestLevelAndRefStaysFrozen) {
  inst->settings.plotM = 1;
  inst->settings.typMem = 2;
  // The start value lies below the levels used here, so the first run replaces it at each point.
  inst->buffers.nivMem.assign(kTraceCapacity, -200.0);
  fillReadings(150);
  inst->buffers.valADC[5] = 170;
  run();
  fillReadings(160);
  run();
  // Code 160 is -20 dB: it loses to the held -15 at point 5 and replaces the held -25 at point 6.
  EXPECT_EQ(inst->buffers.nivMem[5], kLevel170);
  EXPECT_EQ(inst->buffers.nivMem[6], -20.0);
  EXPECT_EQ(inst->buffers.nivMemAff[6], -20.0);

  inst->settings.typMem = 0;
  // Code 190 is -5 dB and would raise the memory trace if it were still holding the maximum.
  fillReadings(190);
  run();
  EXPECT_EQ(inst->buffers.nivMem[6], -20.0);

  inst->settings.plotM = 0;
  inst->settings.Decadr = 10.0;
  run();
  EXPECT_EQ(inst->buffers.nivMemAff[6], -20.0);  // not refreshed while hidden
}

}  // namespace
}  // namespace orv::trace
