// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/instrument_recording.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <random>

#include "recording/recording_target.h"
#include "recording/sweep_sinks.h"
#include "trace/point_frequency.h"
#include "trace/trace_inputs.h"

namespace orv::recording {
namespace {

// Turns the sweeps an instrument draws into records and offers each to one recorder per target.
// Start opens all the sinks first and installs the observer callback last, so no sweep arrives at
// a half-built recording. OnDrawn is that callback: it filters out sweeps that are partial or
// begun too early, fills a SweepRecord from a snapshot of the settings and passes it on. Stop
// detaches the callback before it stops the recorders. Installing and removing the callback both
// happen under the observer's lock.
constexpr std::array<double, 3> kRbwHz{1e6, 120e3, 12e3};
constexpr std::array<double, 3> kVbwHz{300e3, 1e3, 10e3};
constexpr std::array<int, 6> kSweepMs{30, 50, 100, 200, 500, 1000};

// Joins four 32-bit draws of eight hex digits each into 32 characters; zero padding keeps the
// length fixed, and the ninth byte of the buffer holds the terminator.
std::string RandomUid() {
  std::random_device rd;
  std::string uid;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", rd());
    uid += part;
  }
  return uid;
}

// An index outside the table takes the nearest end: in kSweepMs, 7 gives 1000 and -1 gives 30.
template <std::size_t N, typename T>
T Entry(const std::array<T, N>& table, long index) {
  return table[static_cast<std::size_t>(std::clamp<long>(index, 0, N - 1))];
}

}  // namespace

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string ModuleIdentity(const Instrument& in) {
  std::string id = "ORV7300 variant " + std::to_string(in.module.Identity);
  if (in.app.simulatedModule) id += " (simulated)";
  return id;
}

std::unique_ptr<InstrumentRecording> InstrumentRecording::Start(Instrument& in,
                                                                const RecordingRequest& request,
                                                                std::string& error) {
  RecordingInfo info;
  info.createdNs = NowNs();
  info.uid = RandomUid();
  info.programVersion = ORV_PROGRAM_VERSION;
  info.moduleIdentity = ModuleIdentity(in);
  info.station = request.station;
  info.note = request.note;
  info.keep = request.keep;
  // Keep::Every stores sweeps one by one, so an interval in the request is not written to the
  // recording's description.
  info.intervalS = request.keep == Keep::Every ? 0.0 : request.intervalS;
  std::unique_ptr<InstrumentRecording> r(new InstrumentRecording(in));
  if (request.targets.empty()) {
    error = "no file or database given";
    return nullptr;
  }
  for (const std::string& target : request.targets) {
    std::unique_ptr<SweepSink> sink = OpenSink(target, info, error);
    if (!sink) {
      error = MaskedTarget(target) + ": " + error;
      // Returning here destroys the recorders already made for earlier targets; attached_ is still
      // false, so the destructor leaves the observer alone.
      return nullptr;
    }
    r->recorders_.push_back(std::make_unique<Recorder>(std::move(sink), info.keep, info.intervalS));
    r->shownTargets_.push_back(MaskedTarget(target));
  }
  r->startedNs_ = info.createdNs;
  r->limit_ = request.sweeps;
  std::lock_guard lock(in.traceObserver.lock);
  // The sweep under way now is skipped: with 41 begun here, OnDrawn takes nothing until the
  // counter reaches 42.
  r->fromSweep_ = in.flags.sweepsBegun.load();
  // The callback holds a plain pointer to this object, so it has to be removed before the object
  // is destroyed; the destructor sees to that.
  in.traceObserver.record = [p = r.get()](const Instrument& i, int n) { p->OnDrawn(i, n); };
  r->attached_ = true;
  return r;
}

InstrumentRecording::~InstrumentRecording() {
  Detach();
}

void InstrumentRecording::Detach() {
  std::lock_guard lock(in_.traceObserver.lock);
  // The flag makes a second call harmless: when the destructor follows Stop, it does not clear an
  // observer that another recording has installed in between.
  if (attached_) in_.traceObserver.record = nullptr;
  attached_ = false;
}

// Every recorder is stopped even after one has failed, so the other targets are still closed;
// `error` keeps the first failure only.
bool InstrumentRecording::Stop(std::string& error) {
  Detach();
  error.clear();
  for (std::size_t k = 0; k < recorders_.size(); ++k) {
    std::string why;
    if (!recorders_[k]->Stop(why) && error.empty()) error = shownTargets_[k] + ": " + why;
  }
  return error.empty();
}

std::vector<RecorderStatus> InstrumentRecording::Statuses() const {
  std::vector<RecorderStatus> all;
  for (const auto& rec : recorders_) all.push_back(rec->Status());
  return all;
}

bool InstrumentRecording::Running() const {
  for (const auto& rec : recorders_) {
    if (!rec->Status().running) return false;
  }
  return true;
}

void InstrumentRecording::OnDrawn(const Instrument& in, int n) {
  const std::int64_t endNs = NowNs();
  const std::int64_t beganNs = in.flags.sweepBeganNs.load();
  const trace::TraceInputs t = trace::snapshotInputs(in, n);
  if (t.quasiPeak()) {
    // One point per sweep: the drawing has moved the index past the point
    // just measured, to 1 after the first point and back to 0 after the last.
    const int next = in.flags.indexQPeak.load();
    // With a single point the index is back at 0 at once and is never seen at 1, so n == 1 also
    // marks the start of a pass.
    if (next == 1 || n == 1) passStartNs_ = beganNs;
    // A start of 0 means the first point of this pass was not seen, as when the recording began in
    // mid-pass; such a pass is dropped.
    if (next != 0 || passStartNs_ == 0) return;
  } else if (in.flags.sweepsBegun.load() <= fromSweep_) {
    return;  // begun before the recording
  }
  SweepRecord r;
  r.startNs = t.quasiPeak() ? passStartNs_ : beganNs;
  r.endNs = endNs;
  // To the hertz: the synthesisers tune on a 10 kHz grid.
  r.firstHz = std::round(trace::measuredPointFrequency(0, t) * 1e6);
  // Below 10, Pas2 counts steps of 10 kHz, so 5 gives 50000 Hz; otherwise the step is 1 MHz
  // divided by Pas, so 4 gives 250000 Hz. With zero span or one point stepHz is left as it was.
  if (t.Span != 0 && n > 1) r.stepHz = t.Pas2 < 10 ? t.Pas2 * 1e4 : 1e6 / t.Pas;
  r.rbwHz = Entry(kRbwHz, t.FiltreA);
  r.vbwHz = Entry(kVbwHz, t.FiltreV);
  r.detector = t.quasiPeak() ? "quasi-peak" : "peak";
  r.unit = t.dB == 0 ? "dBm" : "dBuV";
  r.refLevelDb = t.RefdB;
  // The coefficient is a power of two: 3 means 8 sweeps, and the clamp keeps the result between 1
  // and 64.
  r.averaging = 1 << std::clamp(t.CoefMoy, 0, 6);
  r.sweepTimeMs = Entry(kSweepMs, static_cast<long>(t.Sweep));
  r.levels.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t i = 0; i < r.levels.size(); ++i) {
    r.levels[i] = static_cast<float>(in.buffers.niv[i]);
  }
  if (t.quasiPeak()) {
    // Cleared before the completeness test, so that a rejected pass also has to see a new first
    // point before anything is recorded again.
    passStartNs_ = 0;
    // A pass cut short by a new plan is not a whole sweep.
    if (std::any_of(in.buffers.niv.begin(), in.buffers.niv.begin() + n,
                    [](double v) { return v == kNotMeasured; }))
      return;
  }
  if (limit_ != 0 && taken_.load() >= limit_) return;
  // The other recorders get copies and the first one gets the original by move, so it has to come
  // last. Start refuses an empty target list, so front() exists.
  for (std::size_t k = 1; k < recorders_.size(); ++k) recorders_[k]->Offer(r);
  recorders_.front()->Offer(std::move(r));
  taken_.fetch_add(1);
}

}  // namespace orv::recording
