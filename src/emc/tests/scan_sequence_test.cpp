// SPDX-License-Identifier: GPL-3.0-or-later
// The scan's sequence against a synthetic instrument: what it asks for, what
// it finds, and the verdict it draws.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "emc/scan_sequencer.h"
#include "emc/verdict_table.h"

namespace orv::emc {
namespace {

struct Carrier {
  double freqMHz;
  double peakDbuv;       // what the peak detector reads at the centre
  double quasiPeakDbuv;  // what the quasi-peak detector reads there
};

// A flat 0 dBµV floor and carriers seen through a 120 kHz filter (-3 dB at
// ±60 kHz, Gaussian in dB).
struct FakeInstrument {
  std::vector<Carrier> carriers;
  int sweeps = 0;
  int searches = 0;
  int quasiPeaks = 0;
  double lastQuasiPeakMHz = 0.0;

  double Read(double f, bool quasiPeak) const {
    double best = 0.0;
    for (const Carrier& c : carriers) {
      const double off = (f - c.freqMHz) / 0.06;
      best = std::max(best, (quasiPeak ? c.quasiPeakDbuv : c.peakDbuv) - 3.0 * off * off);
    }
    return best;
  }

  void Run(ScanSequencer& s) {
    while (const std::optional<Request> r = s.Next()) {
      switch (r->kind) {
        case RequestKind::PreviewSweep: {
          ++sweeps;
          std::vector<double> levels(static_cast<std::size_t>(r->sub.points));
          for (std::size_t k = 0; k < levels.size(); ++k) {
            levels[k] = Read(r->sub.StartMHz() + static_cast<double>(k) * r->sub.stepMHz, false);
          }
          s.DeliverSweep(levels, r->sub.StartMHz(), r->sub.stepMHz, 0.5);
          break;
        }
        case RequestKind::SearchPeak:
          ++searches;
          s.DeliverLevel(Read(r->freqMHz, false), 0.05);
          break;
        case RequestKind::QuasiPeak:
          ++quasiPeaks;
          lastQuasiPeakMHz = r->freqMHz;
          EXPECT_GE(r->dwellS, 1.0);
          s.DeliverLevel(Read(r->freqMHz, true), 2.0);
          break;
      }
    }
  }
};

CorrectionSet FlatAntenna(double db) {
  CorrectionTable t{CorrectionKind::Antenna, "af.csv", {{20, db}, {1000, db}}, true};
  return CorrectionSet({t});
}

ScanSequencer Make(const ScanSettings& settings, const char* limit, CorrectionSet c) {
  auto made = ScanSequencer::Create(settings, std::get<LimitLine>(FindLimit(limit)), std::move(c));
  EXPECT_TRUE(std::holds_alternative<ScanSequencer>(made)) << std::get<std::string>(made);
  return std::get<ScanSequencer>(std::move(made));
}

TEST(ScanSequenceTest, FullRangeFindsTheSuspectsAndJudgesTheirQuasiPeak) {
  // cispr32-b-10m: 30 dBµV/m to 230 MHz, 37 above; antenna factor 10 dB/m.
  FakeInstrument inst;
  inst.carriers = {
      {100.0, 25.0, 24.0},  // 35 dBµV/m peak, 34 quasi-peak: FAIL by 4 dB
      {300.0, 24.0, 15.0},  // 34 peak, 25 quasi-peak: suspect, PASS by 12 dB
      {500.0, 15.0, 15.0},  // 25 dBµV/m: below the margin line (31), no suspect
  };
  ScanSettings settings;
  settings.passes = 2;
  ScanSequencer s = Make(settings, "cispr32-b-10m", FlatAntenna(10.0));
  EXPECT_EQ(s.SubSpans().size(), 10u);  // 30-1000 MHz in 100 MHz spans, the last moved in
  EXPECT_DOUBLE_EQ(s.SubSpans().back().StopMHz(), 1000.0);
  inst.Run(s);
  EXPECT_EQ(inst.sweeps, 20);
  const ScanResult& r = s.Result();
  EXPECT_EQ(r.trace.size(), 19401u);  // 30 to 1000 MHz every 50 kHz, overlap counted once
  EXPECT_EQ(r.unit, LevelUnit::DbuvPerM);
  ASSERT_EQ(r.suspects.size(), 2u);
  EXPECT_NEAR(r.suspects[0].freqMHz, 100.0, 1e-9);
  EXPECT_NEAR(r.suspects[0].peak, 35.0, 1e-9);
  EXPECT_NEAR(r.suspects[0].marginDb, -5.0, 1e-9);
  EXPECT_EQ(inst.quasiPeaks, 2);
  ASSERT_EQ(r.verdict.rows.size(), 2u);
  const VerdictRow& fail = r.verdict.rows[0];
  EXPECT_NEAR(fail.quasiPeak, 34.0, 1e-9);
  EXPECT_NEAR(fail.limit, 30.0, 1e-9);
  EXPECT_NEAR(fail.marginDb, -4.0, 1e-9);
  EXPECT_FALSE(fail.pass);
  EXPECT_NEAR(fail.correctionDb, 10.0, 1e-9);
  EXPECT_TRUE(r.verdict.rows[1].pass);
  EXPECT_NEAR(r.verdict.rows[1].marginDb, 12.0, 1e-9);
  EXPECT_EQ(r.verdict.overall, Overall::Fail);

  std::ostringstream csv;
  WriteVerdictTable(csv, r, {"2027-01-01T02:00:00", "sim"});
  const std::string text = csv.str();
  EXPECT_NE(text.find(std::string(kTableColumns) + "\n100.000,35.00,34.00,30.00,-4.00,FAIL,10.00\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("# corrections: af.csv (antenna)"), std::string::npos);
  EXPECT_NE(text.find("# levels in dBµV/m"), std::string::npos);
}

TEST(ScanSequenceTest, ACarrierBetweenTwoPreviewPointsIsFoundWithinOneStep) {
  FakeInstrument inst;
  inst.carriers = {{433.925, 40.0, 40.0}};  // halfway between 433.90 and 433.95
  ScanSettings settings;
  settings.fromMHz = 430;
  settings.toMHz = 440;
  ScanSequencer s = Make(settings, "cispr32-a-3m", FlatAntenna(15.0));
  EXPECT_EQ(s.SubSpans().size(), 1u);
  EXPECT_EQ(s.SubSpans()[0].spanMHz, 10u);
  inst.Run(s);
  ASSERT_EQ(s.Result().verdict.rows.size(), 1u);
  const VerdictRow& row = s.Result().verdict.rows[0];
  EXPECT_LE(std::abs(row.freqMHz - 433.925), 0.05);
  EXPECT_NEAR(row.peak, 55.0, 0.1);  // the search reads within 10 kHz of the centre
  // Read at the 100 kHz grid point 433.9 and brought back by the filter's loss there.
  EXPECT_NEAR(row.quasiPeak, 55.0, 0.1);
  EXPECT_EQ(inst.searches, static_cast<int>(SearchOffsetsMHz().size()) + 1);
  EXPECT_NEAR(inst.lastQuasiPeakMHz, 433.9, 1e-9);
}

TEST(ScanSequenceTest, SuspectsAreTheClosestToTheLimitAndKeepTheirDistance) {
  StitchedTrace t;
  const std::vector<double> raw{0, 10, 0, 12, 11, 12, 0, 20, 20, 0, 8, 0};
  t.Append(raw, 100.0, 0.5, 0, 1000);
  const LimitLine flat{"l", LevelUnit::Dbuv, LimitDetector::Peak, {{1, 20}, {1000, 20}}};
  t.Evaluate(CorrectionSet(), flat);
  const auto found = FindSuspects(t, {12.0, 3, 1.0});
  // Maxima above the line at 8: 100.5 (10), 101.5 (12), 102.5 (12), the plateau at
  // 103.5 (20); 105 (8) is on the line. The three closest to the limit are kept.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_DOUBLE_EQ(found[0].freqMHz, 101.5);
  EXPECT_DOUBLE_EQ(found[1].freqMHz, 102.5);  // exactly 1 MHz from both neighbours
  EXPECT_DOUBLE_EQ(found[2].freqMHz, 103.5);
  EXPECT_DOUBLE_EQ(found[2].marginDb, 0.0);
  const auto apart = FindSuspects(t, {12.0, 10, 1.5});
  ASSERT_EQ(apart.size(), 2u);  // 102.5 and 100.5 lie within 1.5 MHz of one taken
  EXPECT_DOUBLE_EQ(apart[1].freqMHz, 103.5);
}

TEST(ScanSequenceTest, StoppingKeepsThePreviewAndLeavesTheVerdictIncomplete) {
  FakeInstrument inst;
  ScanSettings settings;
  settings.passes = 3;
  ScanSequencer s = Make(settings, "cispr32-b-3m", FlatAntenna(10.0));
  const std::optional<Request> first = s.Next();
  ASSERT_TRUE(first);
  std::vector<double> levels(static_cast<std::size_t>(first->sub.points), 5.0);
  s.DeliverSweep(levels, first->sub.StartMHz(), first->sub.stepMHz, 0.5);
  const ScanProgress p = s.Progress();
  EXPECT_EQ(p.index, 2);
  EXPECT_EQ(p.count, 10);
  EXPECT_NEAR(p.secondsLeft, (30 - 1) * 0.5, 1e-9);
  s.Stop();
  EXPECT_TRUE(s.Done());
  EXPECT_FALSE(s.Next());
  EXPECT_TRUE(s.Result().stopped);
  EXPECT_EQ(s.Result().verdict.overall, Overall::Incomplete);
  EXPECT_EQ(s.Result().trace.size(), 2001u);
}

TEST(ScanSequenceTest, RangesOutsideATableAreReportedUncorrected) {
  FakeInstrument inst;
  ScanSettings settings;
  settings.fromMHz = 30;
  settings.toMHz = 130;
  CorrectionTable af{CorrectionKind::Antenna, "af.csv", {{50, 10}, {1000, 10}}, true};
  ScanSequencer s = Make(settings, "cispr32-b-3m", CorrectionSet({af}));
  inst.Run(s);
  ASSERT_EQ(s.Result().uncorrected.size(), 1u);
  EXPECT_EQ(s.Result().uncorrected[0], "30.00–49.95 MHz");
  EXPECT_TRUE(std::isnan(s.Result().trace.level[0]));
}

TEST(ScanSequenceTest, SettingsThatCannotRunAreRefusedWithTheReason) {
  const LimitLine field = std::get<LimitLine>(FindLimit("cispr32-b-3m"));
  struct Case {
    ScanSettings settings;
    bool antenna;
    const char* why;
  } cases[] = {
      {{}, false, "needs an antenna factor"},
      {{std::nullopt, std::nullopt, 1, {}, 0.5}, true, "dwell must lie between 1"},
      {{std::nullopt, std::nullopt, 0, {}, 1.0}, true, "passes must lie"},
      {{900.0, 1100.0, 1, {}, 1.0}, true, "leaves the instrument's"},
      {{500.0, 400.0, 1, {}, 1.0}, true, "is empty"},
  };
  for (const Case& c : cases) {
    auto made = ScanSequencer::Create(c.settings, field,
                                      c.antenna ? FlatAntenna(10) : CorrectionSet());
    ASSERT_TRUE(std::holds_alternative<std::string>(made)) << c.why;
    EXPECT_NE(std::get<std::string>(made).find(c.why), std::string::npos)
        << std::get<std::string>(made);
  }
}

}  // namespace
}  // namespace orv::emc
