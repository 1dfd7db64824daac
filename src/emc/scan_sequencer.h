// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pre-compliance scan as a sequence of instrument requests: preview
// passes over the sub-spans (peak detector, maximum held over the passes),
// the suspects, then for each a search of ± one preview step with the peak
// detector in zero span and a quasi-peak reading at the highest point. The
// sequencer does no I/O: whoever drives the instrument asks for the next
// request, carries it out and hands the reading back, so the same sequence
// runs from the panel, the command line and remote control.

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "emc/correction_table.h"
#include "emc/limit_line.h"
#include "emc/scan_plan.h"
#include "emc/stitched_trace.h"
#include "emc/suspects.h"
#include "emc/verdict.h"

namespace orv::emc {

struct ScanSettings {
  std::optional<double> fromMHz;  // default: the limit's start, at least 0
  std::optional<double> toMHz;    // default: the limit's end, at most 1000
  int passes = 1;
  SuspectRules suspects;
  double dwellS = 1.0;  // quasi-peak dwell per reading
};

inline constexpr double kMinDwellS = 1.0;
inline constexpr double kMaxDwellS = 60.0;
inline constexpr int kMaxPasses = 1000;
// A quasi-peak reading is the higher of this many dwells, each begun from an
// emptied detector (the station carries them out).
inline constexpr int kQuasiPeakDwells = 2;

enum class RequestKind {
  PreviewSweep,  // one sweep of `sub`, peak detector, 120 kHz
  SearchPeak,    // zero span at `freqMHz`, peak detector: the highest reading
  QuasiPeak,     // zero span at `freqMHz`, quasi-peak detector, `dwellS`
};

// The quasi-peak mode tunes on synthesiser 1's 100 kHz grid only: its
// readings are taken at grid frequencies.
inline constexpr double kQuasiPeakGridMHz = 0.1;

struct Request {
  RequestKind kind = RequestKind::PreviewSweep;
  SubSpan sub;
  double freqMHz = 0.0;
  double dwellS = 0.0;
};

enum class Phase { Preview, Final, Done };

struct ScanProgress {
  Phase phase = Phase::Preview;
  int index = 0;  // 1-based: sub-span k (of a pass) or suspect k
  int count = 0;  // n sub-spans, or N suspects
  int pass = 0;   // 1-based pass of the preview
  int passes = 0;
  double secondsLeft = 0.0;
};

struct ScanResult {
  double fromMHz = 0.0;
  double toMHz = 0.0;
  LimitLine limit;  // in the unit of the levels
  CorrectionSet corrections;
  LevelUnit unit = LevelUnit::Dbuv;
  double marginDb = 6.0;
  int passes = 0;  // preview passes completed
  double dwellS = 1.0;
  StitchedTrace trace;
  std::vector<Suspect> suspects;
  std::vector<FinalReading> finals;
  Verdict verdict;
  bool stopped = false;
  std::vector<std::string> uncorrected;  // ranges the corrections do not cover
};

class ScanSequencer {
 public:
  // The limit is taken into the unit the corrections give; the error says
  // why a scan cannot run (unit, range).
  static std::variant<ScanSequencer, std::string> Create(const ScanSettings& settings,
                                                         const LimitLine& limit,
                                                         CorrectionSet corrections);

  // The request to carry out now; nothing once the scan is done.
  std::optional<Request> Next() const;
  // Readings for the current request, with the seconds it took. A preview
  // sweep's levels start at the sub-span's start, `stepMHz` apart.
  void DeliverSweep(std::span<const double> rawLevels, double startMHz, double stepMHz,
                    double seconds);
  void DeliverLevel(double raw, double seconds);
  // Ends the scan at once; what was measured is kept, the verdict incomplete.
  void Stop();

  bool Done() const { return phase_ == Phase::Done; }
  ScanProgress Progress() const;
  const ScanResult& Result() const { return result_; }
  const std::vector<SubSpan>& SubSpans() const { return spans_; }
  // The preview so far (held maxima of the sub-spans swept), evaluated.
  const StitchedTrace& PreviewTrace() const { return result_.trace; }

 private:
  ScanSequencer() = default;
  void FinishPreview();
  void NextSuspect();
  void Finish(bool stopped);
  void Restitch();

  ScanSettings settings_;
  std::vector<SubSpan> spans_;
  std::vector<std::vector<double>> held_;  // max hold per sub-span
  ScanResult result_;
  Phase phase_ = Phase::Preview;
  int span_ = 0;
  int pass_ = 0;
  // Final: the suspect, its search offsets, the best reading so far, the
  // quasi-peak grid point next to it and the peak reading there.
  enum class FinalStep { Search, GridPeak, QuasiPeak };
  int suspect_ = 0;
  int searchStep_ = 0;
  FinalStep step_ = FinalStep::Search;
  double bestFreq_ = 0.0;
  double bestPeak_ = -1e300;
  double gridFreq_ = 0.0;
  double gridPeak_ = 0.0;
  // Seconds per request kind measured so far, for the time left.
  double sweepSeconds_ = 0.0;
  int sweepsTimed_ = 0;
  double searchSeconds_ = 0.0;
  int searchesTimed_ = 0;
};

// The search offsets around a suspect, in MHz: ± one preview step on the
// synthesisers' 10 kHz grid.
std::span<const double> SearchOffsetsMHz();

}  // namespace orv::emc
