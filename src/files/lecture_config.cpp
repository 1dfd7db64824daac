// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/lecture_config.h"

#include <algorithm>
#include <mutex>

#include "files/configuration_state.h"
#include "files/formats/text_lines.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "trace/level_axis.h"
#include "ui/setup/check_groups.h"
#include "uir_constants.h"

namespace orv::files {
namespace {

// ScanEnCours above this value means quasi-peak, below it another mode; the comparisons are
// strict, so exactly 10 triggers no switch.
constexpr int kQuasiPeakMode = 10;
constexpr double kTopFrequency = 1000.0;  // MHz

class Replay {
 public:
  explicit Replay(Context& ctx)
      : ctx_(ctx), panel_(ctx.in.app.Panel[MAIN]), menu_(ctx.in.app.menu) {}

  int panel() const { return panel_; }
  int menu() const { return menu_; }

  template <class T>
  void Control(int control, T value) {
    ctx_.ui.SetCtrlVal(panel_, control, value);
    CallCtrlCallback(ctx_.ui, panel_, control, uir::EVENT_COMMIT);
  }
  // Rings holding an index rather than a value (the resolution filter).
  void ControlIndex(int control, int index) {
    ctx_.ui.SetCtrlIndex(panel_, control, index);
    CallCtrlCallback(ctx_.ui, panel_, control, uir::EVENT_COMMIT);
  }
  void MenuItem(int item) { CallMenuCallback(ctx_.ui, menu_, item, panel_); }

 private:
  Context& ctx_;
  int panel_;
  int menu_;
};

void ApplyScale(Context& ctx, int menu, int echelledB, double refMax) {
  Settings& s = ctx.in.settings;
  {
    // The trace computation reads the scale under the plan lock.
    std::scoped_lock lock(ctx.in.flags.planLock);
    s.EchelledB = echelledB;
    s.RefMax = refMax;
  }
  setup::CheckOnly(ctx.ui, menu, setup::kScaleGroup,
                   setup::kScaleGroup[static_cast<std::size_t>(echelledB - 1)]);
  Maj_Graphe(ctx);
}

// An open table takes the new count at once: rows, height and the count field.
void ApplyPeakTable(Context& ctx, Replay& replay, int detectMax, int nbMaxAff) {
  Settings& s = ctx.in.settings;
  {
    // The drawing lists that many peaks under the plan lock.
    std::scoped_lock lock(ctx.in.flags.planLock);
    s.nbMaxAff = nbMaxAff;
  }
  if (s.DetectMax == 0) {
    if (detectMax != 0) replay.MenuItem(MAINMENU_OPTIONS_PEAKS);
    return;
  }
  const int peaks = ctx.in.app.Panel[PEAKS];
  ctx.ui.SetCtrlVal(peaks, PEAKS_COUNT, nbMaxAff);
  CallCtrlCallback(ctx.ui, peaks, PEAKS_COUNT, uir::EVENT_COMMIT);
}

}  // namespace

void Lecture_config(Context& ctx, const Configuration& configuration) {
  const Configuration c = BringIntoRange(configuration);
  Instrument& in = ctx.in;
  Replay replay(ctx);

  if (c.ScanEnCours < kQuasiPeakMode && in.flags.ScanEnCours > kQuasiPeakMode)
    replay.MenuItem(MAINMENU_SETUP_PEAK);

  replay.Control(MAIN_SPAN, c.Span);
  // Without a module the commit has shown why; the rest would only queue
  // writes for a link that is not open.
  if (in.module.ComI2C == 0) return;
  // The span is read back because its commit may have changed it. It limits the centre: a span of
  // 100 gives half = 50, so a centre of 20 becomes 50 and one of 980 becomes 950. std::clamp needs
  // the span to be at most 1000.
  int span = 0;
  ctx.ui.GetCtrlVal(replay.panel(), MAIN_SPAN, span);
  const double half = span / 2.0;
  replay.Control(MAIN_CENTER, std::clamp(c.Freq, half, kTopFrequency - half));
  in.settings.RepFreq = c.RepFreq;
  replay.Control(MAIN_SWEEP, c.Sweep);
  replay.ControlIndex(MAIN_RBW, c.FiltreA);
  replay.Control(MAIN_VBW, c.FiltreV);
  replay.Control(MAIN_REFLEVEL, c.iRefdB);
  replay.MenuItem(c.dB == 1 ? MAINMENU_SETUP_DBUV : MAINMENU_SETUP_DBM);
  ApplyScale(ctx, replay.menu(), c.EchelledB, c.RefMax);
  // One item serves both directions, so it is replayed only when the wanted state differs.
  if (c.RunStop != in.settings.RunStop) replay.MenuItem(MAINMENU_SETUP_RUNSTOP);
  if (c.ScanEnCours > kQuasiPeakMode && in.flags.ScanEnCours < kQuasiPeakMode)
    replay.MenuItem(MAINMENU_SETUP_QPEAK);
  replay.MenuItem(setup::kAveragingGroup[static_cast<std::size_t>(c.CoefMoy)]);
  ApplyPeakTable(ctx, replay, c.DetectMax, c.nbMaxAff);
}

void LoadDefaultConfiguration(Context& ctx) {
  const auto lines = SplitLines(kDefaultConfigurationText);
  Lecture_config(ctx, ParseConfiguration(lines, CaptureConfiguration(ctx.in)));
}

}  // namespace orv::files
