// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Carries out a pre-compliance scan on the instrument: each request of the
// sequencer becomes the operator's own settings (span, centre, sweep time,
// bandwidth, detector) replayed on the main panel, and the trace the
// acquisition then draws becomes its reading. Sweeps run one at a time
// (single-sweep mode): the settings change while the acquisition holds, so
// no sweep is begun with old settings and thrown away, and the scan takes
// the bus time of its sweeps. Poll() runs on the UI thread, from the
// headless tool's loop or a panel timer, and never blocks; the acquisition
// thread is never waited for. The measurement configuration in force before
// the scan is replayed again at its end, stopped or not.

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>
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
  // Seconds from the first preview request to its last reading, and the
  // preview sweeps taken.
  double PreviewSeconds() const { return previewSeconds_; }
  int PreviewSweeps() const { return previewSweeps_; }

  ~EmcStation();
  EmcStation(const EmcStation&) = delete;
  EmcStation& operator=(const EmcStation&) = delete;

 private:
  // A copy of the trace drawn last, taken on the acquisition thread.
  struct Drawn {
    unsigned sweep = 0;  // sweepsBegun when it was drawn: the sweep it is
    std::vector<double> levels;
    double startMHz = 0.0;
    double stepMHz = 0.0;
    bool quasiPeak = false;
  };

  void Begin();
  bool ReadyForSettings() const;
  void Apply(const Request& r);
  bool DrawnSince() const;
  bool TakeSweep(const Request& r);
  bool TakeQuasiPeak();
  void End();
  void OnDrawn(const Instrument& in, int n);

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
  std::optional<Clock::time_point> previewStart_;
  double previewSeconds_ = 0.0;
  int previewSweeps_ = 0;
  std::string failure_;
  std::function<void(const Instrument&, int)> observerBefore_;
  bool observing_ = false;
  mutable std::mutex drawnLock_;
  Drawn drawn_;
};

}  // namespace orv::emc
