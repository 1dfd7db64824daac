// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/scan_sequencer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

namespace orv::emc {
namespace {

// ± 50 kHz (one preview step) by 20 kHz: no point of it lies more than 10 kHz
// from a carrier there, where the 120 kHz filter loses well under 0.1 dB.
constexpr std::array<double, 7> kOffsets{-0.05, -0.04, -0.02, 0.0, 0.02, 0.04, 0.05};
// The 120 kHz filter's loss 50 kHz off its centre is about 2 dB: a larger
// difference is a reading's own spread, not the tuning.
constexpr double kMaxOffGridDb = 3.0;
// Before any search is timed: a zero-span sweep and its plan change.
constexpr double kGuessSearchS = 0.1;

// Rounds to two decimals in MHz: 100.143 becomes 100.14.
double OnTenKilohertz(double f) {
  return std::round(f * 100.0) / 100.0;
}

}  // namespace

std::span<const double> SearchOffsetsMHz() {
  return kOffsets;
}

// Checks the settings, converts the limit, then settles the range and plans it. The order matters:
// the corrections decide the unit, and the default range comes from the converted limit.
std::variant<ScanSequencer, std::string> ScanSequencer::Create(const ScanSettings& settings,
                                                               const LimitLine& limit,
                                                               CorrectionSet corrections) {
  if (settings.passes < 1 || settings.passes > kMaxPasses) {
    return fmt::format("passes must lie between 1 and {}", kMaxPasses);
  }
  // Written as a negated range so that a NaN dwell is refused too; the margin and distance checks
  // do the same.
  if (!(settings.dwellS >= kMinDwellS && settings.dwellS <= kMaxDwellS)) {
    return fmt::format("the quasi-peak dwell must lie between {} and {} s", kMinDwellS, kMaxDwellS);
  }
  if (settings.suspects.maxCount < 1 || settings.suspects.maxCount > 100) {
    return "the number of suspects must lie between 1 and 100";
  }
  if (!(settings.suspects.marginDb >= 0.0 && settings.suspects.marginDb <= 60.0)) {
    return "the margin must lie between 0 and 60 dB";
  }
  if (!(settings.suspects.minDistanceMHz >= 0.0 && settings.suspects.minDistanceMHz <= 1000.0)) {
    return "the distance between suspects must lie between 0 and 1000 MHz";
  }
  const LevelUnit unit = corrections.FieldStrength() ? LevelUnit::DbuvPerM : LevelUnit::Dbuv;
  auto converted = LimitInUnit(limit, unit);
  if (auto* why = std::get_if<std::string>(&converted)) return *why;
  ScanSequencer s;
  s.settings_ = settings;
  ScanResult& r = s.result_;
  r.limit = std::get<LimitLine>(std::move(converted));
  // Only the defaults are clamped to the instrument. A range given by the caller goes to
  // PlanSubSpans as it is, which refuses it if it leaves 0 to 1000 MHz.
  r.fromMHz = settings.fromMHz.value_or(std::max(kInstrumentMinMHz, r.limit.FromMHz()));
  r.toMHz = settings.toMHz.value_or(std::min(kInstrumentMaxMHz, r.limit.ToMHz()));
  auto spans = PlanSubSpans(r.fromMHz, r.toMHz);
  if (auto* why = std::get_if<std::string>(&spans)) return *why;
  s.spans_ = std::get<std::vector<SubSpan>>(std::move(spans));
  // One empty list per sub-span; empty means not swept yet, which Restitch and DeliverSweep rely
  // on.
  s.held_.resize(s.spans_.size());
  r.corrections = std::move(corrections);
  r.unit = unit;
  r.marginDb = settings.suspects.marginDb;
  r.dwellS = settings.dwellS;
  return s;
}

// Changes no state, so asking twice gives the same request. Only a delivered reading or Stop moves
// the scan on.
std::optional<Request> ScanSequencer::Next() const {
  switch (phase_) {
    case Phase::Preview:
      return Request{RequestKind::PreviewSweep, spans_[static_cast<std::size_t>(span_)], 0.0, 0.0};
    case Phase::Final: {
      if (step_ == FinalStep::QuasiPeak) {
        return Request{RequestKind::QuasiPeak, {}, gridFreq_, settings_.dwellS};
      }
      if (step_ == FinalStep::GridPeak) return Request{RequestKind::SearchPeak, {}, gridFreq_, 0.0};
      const double f = result_.suspects[static_cast<std::size_t>(suspect_)].freqMHz;
      // A suspect at 100.123 MHz with offset 0.02 is tuned to 100.14 MHz.
      const double at = OnTenKilohertz(f + kOffsets[static_cast<std::size_t>(searchStep_)]);
      return Request{RequestKind::SearchPeak, {}, at, 0.0};
    }
    case Phase::Done:
      break;
  }
  return std::nullopt;
}

void ScanSequencer::Restitch() {
  StitchedTrace& t = result_.trace;
  t.clear();
  for (std::size_t j = 0; j < spans_.size(); ++j) {
    // Happens when the scan is stopped during the first pass, before each sub-span has been swept.
    if (held_[j].empty()) continue;
    t.Append(held_[j], spans_[j].StartMHz(), spans_[j].stepMHz, result_.fromMHz, result_.toMHz);
  }
  t.Evaluate(result_.corrections, result_.limit);
}

void ScanSequencer::DeliverSweep(std::span<const double> rawLevels, double startMHz,
                                 double stepMHz, double seconds) {
  if (phase_ != Phase::Preview) return;
  auto& held = held_[static_cast<std::size_t>(span_)];
  if (held.empty()) {
    held.assign(rawLevels.begin(), rawLevels.end());
  } else {
    // Bounded by the shorter list: a shorter later sweep leaves the remaining maxima as they were.
    for (std::size_t k = 0; k < held.size() && k < rawLevels.size(); ++k) {
      held[k] = std::max(held[k], rawLevels[k]);
    }
  }
  // The instrument's own plan decides the frequencies.
  spans_[static_cast<std::size_t>(span_)].stepMHz = stepMHz;
  // Chosen so that StartMHz gives back the reported start: 30 MHz with a span of 100 gives a
  // centre of 80. Later passes request the sub-span with these values.
  spans_[static_cast<std::size_t>(span_)].centerMHz =
      startMHz + 0.5 * spans_[static_cast<std::size_t>(span_)].spanMHz;
  sweepSeconds_ += seconds;
  ++sweepsTimed_;
  // The trace is rebuilt only when a pass is complete, so PreviewTrace does not change in the
  // middle of one.
  if (++span_ < static_cast<int>(spans_.size())) return;
  span_ = 0;
  result_.passes = ++pass_;
  Restitch();
  if (pass_ >= settings_.passes) FinishPreview();
}

void ScanSequencer::FinishPreview() {
  result_.suspects = FindSuspects(result_.trace, settings_.suspects);
  result_.uncorrected = UncorrectedRanges(result_.trace);
  phase_ = Phase::Final;
  // NextSuspect increments first, so this makes it begin at suspect 0. With no suspects it
  // finishes the scan at once.
  suspect_ = -1;
  NextSuspect();
}

void ScanSequencer::NextSuspect() {
  ++suspect_;
  searchStep_ = 0;
  bestPeak_ = -1e300;
  step_ = FinalStep::Search;
  if (suspect_ >= static_cast<int>(result_.suspects.size())) Finish(false);
}

// Each suspect takes seven search readings, then a peak reading at the grid point if the best
// frequency is off the grid, then the quasi-peak reading that closes it.
void ScanSequencer::DeliverLevel(double raw, double seconds) {
  if (phase_ != Phase::Final) return;
  if (step_ == FinalStep::QuasiPeak) {
    // The filter loses as much on the way to the grid point for either
    // detector: the peak readings' difference brings the quasi-peak back
    // to the emission's frequency (never more than the filter loses there).
    const double offGrid = std::clamp(bestPeak_ - gridPeak_, 0.0, kMaxOffGridDb);
    // With a best peak of 50, a grid peak of 48.5 and a raw quasi-peak of 45, the result is 46.5.
    // When the best point was already on the grid, the two peaks are equal and nothing is added.
    result_.finals.push_back({bestFreq_, bestPeak_, raw + offGrid});
    NextSuspect();
    return;
  }
  // Quasi-peak readings return before this point, so they do not distort the average search time;
  // Progress works theirs out from the dwell.
  searchSeconds_ += seconds;
  ++searchesTimed_;
  if (step_ == FinalStep::GridPeak) {
    gridPeak_ = raw;
    step_ = FinalStep::QuasiPeak;
    return;
  }
  // Must come before searchStep_ advances, because Next derives the tuned frequency from it.
  const std::optional<Request> asked = Next();
  // On a tie the earlier offset is kept, which is the lower frequency.
  if (raw > bestPeak_) {
    bestPeak_ = raw;
    bestFreq_ = asked->freqMHz;
  }
  if (++searchStep_ < static_cast<int>(kOffsets.size())) return;
  // A best frequency of 100.14 MHz goes to 100.1. The tolerance below absorbs the rounding error
  // of this multiplication.
  gridFreq_ = std::round(bestFreq_ / kQuasiPeakGridMHz) * kQuasiPeakGridMHz;
  gridPeak_ = bestPeak_;
  step_ = std::abs(gridFreq_ - bestFreq_) < 1e-6 ? FinalStep::QuasiPeak : FinalStep::GridPeak;
}

void ScanSequencer::Stop() {
  if (phase_ == Phase::Done) return;
  // Without a completed pass no trace has been stitched, so the sweeps held so far are joined now.
  // After a completed pass, the trace of the last full pass stays.
  if (phase_ == Phase::Preview && pass_ == 0) Restitch();
  // FinishPreview, which normally fills this in, has not run.
  if (phase_ == Phase::Preview) result_.uncorrected = UncorrectedRanges(result_.trace);
  Finish(true);
}

void ScanSequencer::Finish(bool stopped) {
  result_.stopped = stopped;
  // The finals gathered so far are judged even after a stop; the last argument passes on whether
  // the scan ran to its end.
  result_.verdict = JudgeFinals(result_.finals, result_.corrections, result_.limit, !stopped);
  phase_ = Phase::Done;
}

ScanProgress ScanSequencer::Progress() const {
  ScanProgress p;
  p.phase = phase_;
  p.passes = settings_.passes;
  // Capped because pass_ already equals the number of passes once the preview is over.
  p.pass = std::min(pass_ + 1, settings_.passes);
  const double perSweep = sweepsTimed_ > 0 ? sweepSeconds_ / sweepsTimed_ : 0.6;
  const double perSearch = searchesTimed_ > 0 ? searchSeconds_ / searchesTimed_ : kGuessSearchS;
  // Before any search is timed and with a 1 s dwell: 7 × 0.1 + 2 × 1 = 2.7 s per suspect.
  const double perFinal = perSearch * static_cast<double>(kOffsets.size()) + kQuasiPeakDwells * settings_.dwellS;
  const int n = static_cast<int>(spans_.size());
  if (phase_ == Phase::Preview) {
    p.index = span_ + 1;
    p.count = n;
    // With 3 passes, one of them done, 4 sub-spans and 2 swept in this pass: 2 × 4 - 2 = 6 sweeps
    // left.
    const int sweepsLeft = (settings_.passes - pass_) * n - span_;
    // Suspects are not known yet: the time left counts the preview only.
    p.secondsLeft = sweepsLeft * perSweep;
  } else if (phase_ == Phase::Final) {
    const int total = static_cast<int>(result_.suspects.size());
    p.index = suspect_ + 1;
    p.count = total;
    // searchStep_ never exceeds the number of offsets, so the unsigned difference cannot wrap. It
    // is 0 at the grid peak step, where only the dwells are counted.
    const double thisOne =
        step_ == FinalStep::QuasiPeak
            ? kQuasiPeakDwells * settings_.dwellS
            : perSearch * static_cast<double>(kOffsets.size() - searchStep_) +
                  kQuasiPeakDwells * settings_.dwellS;
    p.secondsLeft = thisOne + (total - suspect_ - 1) * perFinal;
  }
  return p;
}

}  // namespace orv::emc
