// SPDX-License-Identifier: GPL-3.0-or-later
// Quasi-peak against peak detection on the simulated station, through the
// Setup menu, the acquisition thread and the trace computation. The ticks
// are driven here: single-sweep mode holds the thread after each point, and
// the simulated line is declared idle for the timer's dwell before each tick,
// so the detector charges for as long as it would between real ticks.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

#include "ui/controls/control_rules.h"
#include "ui/setup/tests/setup_station.h"

namespace orv::setup::testing {
namespace {

constexpr double kPulsedMhz = 300.0;
constexpr double kCarrierMhz = 200.0;
constexpr double kLevelDbm = -40.0;
// The timer's dwell per point in the resource file.
constexpr double kTickDwellS = 1.0;
constexpr int kQuasiPeakPoints = 6;
constexpr int kZeroSpanSweep1s = 5;

// Short pulses at a low rate: each one charges the detector only a little
// before it discharges slowly, so the quasi-peak stays well below the peak.
sim::SimulationSetup PulseAndCarrierScene() {
  sim::SimulationSetup setup;
  setup.build = sim::moduleBuildFor(3);
  setup.scene.noiseFigureDb = 25.0;
  setup.scene.pulsed.push_back({kPulsedMhz, kLevelDbm, 100.0, 20.0, 0.0});
  setup.scene.cw.push_back({kCarrierMhz, kLevelDbm});
  return setup;
}

class QuasiPeakEndToEndTest : public SetupStation {
 protected:
  QuasiPeakEndToEndTest() : SetupStation(/*runAcquisition=*/true, PulseAndCarrierScene()) {
    Choose(MAINMENU_SETUP_SINGLE);
    EXPECT_TRUE(Eventually([&] { return in().settings.RunStop == 1; }));
  }

  static bool Eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // One pass of the held acquisition; it holds again once the pass is drawn.
  void RunOnePass(const std::function<void()>& beforeResume = {}) {
    if (beforeResume) beforeResume();
    in().settings.RunStop = 0;
    ASSERT_TRUE(Eventually([&] { return in().settings.RunStop == 1; }));
  }

  void ZeroSpanAt(double mhz) {
    Commit(MAIN_SPAN, 0);
    ui().SetCtrlVal(main_, MAIN_CENTER, mhz);
    CallCtrlCallback(ui(), main_, MAIN_CENTER, uir::EVENT_COMMIT);
  }

  // The peak trace at the quasi-peak mode's own settings: zero span,
  // 120 kHz, here over 1 s so every reading spans a pulse period or more.
  std::vector<double> PeakTrace(double mhz) {
    ZeroSpanAt(mhz);
    Commit(MAIN_RBW, kRbw120kHz);
    Commit(MAIN_SWEEP, kZeroSpanSweep1s);
    RunOnePass();  // the first pass after a new plan only clears the graph
    RunOnePass();
    const auto n = static_cast<std::ptrdiff_t>(in().plan.NbFreq);
    return {in().buffers.niv.begin(), in().buffers.niv.begin() + n};
  }

  // The first points of a quasi-peak pass, each after one tick's dwell.
  std::vector<double> QuasiPeakPoints(double mhz) {
    ZeroSpanAt(mhz);
    Choose(MAINMENU_SETUP_QPEAK);
    EXPECT_GT(in().flags.ScanEnCours, 10);
    // Ticks that only clear the graph or measure the temperature draw no point.
    for (int tick = 0; tick < 3 * kQuasiPeakPoints && in().flags.indexQPeak < kQuasiPeakPoints;
         ++tick) {
      RunOnePass([&] {
        station_.bridge().idle(kTickDwellS);
        in().flags.RunQPeak = 1;
      });
    }
    EXPECT_EQ(in().flags.indexQPeak, kQuasiPeakPoints);
    return {in().buffers.niv.begin(), in().buffers.niv.begin() + kQuasiPeakPoints};
  }
};

double Mean(const std::vector<double>& v) {
  return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

TEST_F(QuasiPeakEndToEndTest, PulsedEmitterReadsClearlyLowerThanItsPeak) {
  const std::vector<double> peak = PeakTrace(kPulsedMhz);
  const double pulsePeak = *std::max_element(peak.begin(), peak.end());
  EXPECT_NEAR(pulsePeak, kLevelDbm, 3.0) << "the peak detector must catch the pulses";

  const std::vector<double> qpeak = QuasiPeakPoints(kPulsedMhz);
  for (double level : qpeak) EXPECT_NE(level, kNotMeasured);
  // Each reading carries the detector's noise: judge their mean. About 20 dB
  // below the peak at this rate, yet far above the floor near -88 dBm.
  const double mean = Mean(qpeak);
  EXPECT_LT(mean, pulsePeak - 10.0);
  EXPECT_GT(mean, kLevelDbm - 35.0);
}

TEST_F(QuasiPeakEndToEndTest, CarrierReadsTheSameWithBothDetectors) {
  const double peak = Mean(PeakTrace(kCarrierMhz));
  EXPECT_NEAR(peak, kLevelDbm, 3.0);
  const std::vector<double> qpeak = QuasiPeakPoints(kCarrierMhz);
  for (double level : qpeak) EXPECT_NEAR(level, peak, 1.0);
}

}  // namespace
}  // namespace orv::setup::testing
