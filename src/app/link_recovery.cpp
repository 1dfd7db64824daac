#include "app/link_recovery.h"

#include <vector>

#include "files/configuration_state.h"
#include "files/lecture_config.h"
#include "module/bring_up.h"
#include "platform/uir/runtime.h"
#include "trace/level_axis.h"
#include "uir_constants.h"

namespace orv {
namespace {

// The configuration the panel shows: its rings hold the operator's last
// choice, even the one being committed now.
files::Configuration ShownConfiguration(Context& ctx, int modeAtLoss) {
  files::Configuration c = files::CaptureConfiguration(ctx.in);
  const int panel = ctx.in.app.Panel[MAIN];
  ctx.ui.GetCtrlVal(panel, MAIN_SPAN, c.Span);
  ctx.ui.GetCtrlVal(panel, MAIN_SWEEP, c.Sweep);
  ctx.ui.GetCtrlIndex(panel, MAIN_RBW, c.FiltreA);
  ctx.ui.GetCtrlVal(panel, MAIN_VBW, c.FiltreV);
  ctx.ui.GetCtrlVal(panel, MAIN_REFLEVEL, c.iRefdB);
  c.ScanEnCours = modeAtLoss;
  return c;
}

// What the bring-up resets that no configuration holds: the memory trace,
// the remote file, the peak table, single sweep and the cursors.
struct Unconfigured {
  int typMem, OptMem, plotM, DetectMax, modeSweep;
  double Decadr;
  std::vector<double> nivMem;
  std::array<int, 4> indexCurs, FixCurs;
  int etatCurs;
};

Unconfigured Note(const Instrument& in) {
  const Settings& s = in.settings;
  const Display& d = in.display;
  return {s.typMem, s.OptMem,          s.plotM,     s.DetectMax, s.modeSweep.load(),
          s.Decadr, in.buffers.nivMem, d.indexCurs, d.FixCurs,   d.etatCurs};
}

void PutBack(Instrument& in, const Unconfigured& u) {
  Settings& s = in.settings;
  Display& d = in.display;
  {
    std::lock_guard lock(in.flags.planLock);
    s.typMem = u.typMem;
    s.plotM = u.plotM;
    s.Decadr = u.Decadr;
    in.buffers.nivMem = u.nivMem;
  }
  s.OptMem = u.OptMem;
  s.DetectMax = u.DetectMax;
  s.modeSweep = u.modeSweep;
  d.indexCurs = u.indexCurs;
  d.FixCurs = u.FixCurs;
  d.etatCurs = u.etatCurs;
}

}  // namespace

int BringUpKeepingSettings(Context& ctx) {
  ModuleData& m = ctx.in.module;
  const int modeAtLoss = m.ScanEnCoursAtLoss;
  if (m.ComI2C != 0 || modeAtLoss < 0) return Init_Controller(ctx, &Maj_Graphe);
  const files::Configuration kept = ShownConfiguration(ctx, modeAtLoss);
  const Unconfigured unconfigured = Note(ctx.in);
  if (Init_Controller(ctx, &Maj_Graphe) == 0) return 0;
  m.ScanEnCoursAtLoss = -1;
  PutBack(ctx.in, unconfigured);
  files::Lecture_config(ctx, kept);
  return m.ComI2C;
}

}  // namespace orv
