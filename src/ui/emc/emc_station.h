#pragma once
// Carries out a pre-compliance scan on the instrument: each request of the
// sequencer becomes the operator's own settings (span, centre, sweep time,
// bandwidth, detector) replayed on the main panel, and the trace the
// acquisition then draws becomes its reading. Poll() runs on the UI thread,
// from the headless tool's loop or a panel timer, and never blocks; the
// acquisition thread is never waited for. The measurement configuration in
// force before the scan is replayed again at its end, stopped or not.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "emc/scan_sequencer.h"
#include "files/formats/configuration_text.h"
#include "state/context.h"

namespace orv::emc {

class EmcStation {
 public:
  using Clock = std::chrono::steady_clock;

  EmcStation(Context& ctx, ScanSequencer sequencer);

  // Advances the scan; false once it has ended (done, stopped or failed) and
  // the settings are restored.
  bool Poll();
  // Ends the scan at the next poll.
  void Stop() { stopAsked_ = true; }

  const ScanSequencer& Sequencer() const { return sequencer_; }
  // Why the scan could not go on (module lost, no sweep), or empty.
  const std::string& Failure() const { return failure_; }
  // Seconds spent waiting for preview sweeps, and how many were taken.
  double PreviewSeconds() const { return previewSeconds_; }

 private:
  void Begin();
  void Apply(const Request& r);
  std::optional<double> ReadSweepLevel(const Request& r);
  bool TakeSweep(const Request& r);
  bool TakeQuasiPeak();
  void End();

  Context& ctx_;
  ScanSequencer sequencer_;
  std::optional<files::Configuration> before_;
  double intervalBefore_ = 1.0;
  bool begun_ = false;
  bool ended_ = false;
  bool stopAsked_ = false;
  bool applied_ = false;  // the current request's settings are in force
  unsigned armedAt_ = 0;  // sweepsBegun when they were
  Clock::time_point since_{};
  Clock::time_point lastProgress_{};
  unsigned lastSweeps_ = 0;
  double previewSeconds_ = 0.0;
  std::string failure_;
};

}  // namespace orv::emc
