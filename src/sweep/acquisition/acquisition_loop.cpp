// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/acquisition/acquisition_loop.h"

#include <chrono>
#include <thread>

#include "platform/uir/runtime.h"
#include "sweep/acquisition/quasi_peak.h"
#include "sweep/acquisition/ramp_sweep.h"
#include "sweep/acquisition/stepped_sweep.h"
#include "trace/trace_span.h"
#include "uir_constants.h"

namespace orv {
namespace {

constexpr double kRampPauseSeconds = 0.05;
// The waits poll their flag: short enough for a prompt resume or quit, long
// enough to cost nothing while held.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

void WaitWhileHeld(const Instrument& in) {
  while (in.settings.RunStop != 0 && in.flags.ScanEnCours != 0) {
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Waits for the quasi-peak tick and takes it; false when quitting.
bool TakeQuasiPeakTick(Instrument& in) {
  while (in.flags.RunQPeak == 0) std::this_thread::sleep_for(kPollInterval);
  in.flags.RunQPeak = 0;
  return in.flags.ScanEnCours != 0;
}

// The plan as one consistent whole, never half old and half new.
Plan PlanNow(Instrument& in, unsigned& sweep) {
  std::lock_guard lock(in.flags.planLock);
  sweep = in.settings.Sweep;
  return in.plan;
}

}  // namespace

void InitSpan(Context& ctx) {
  ctx.in.flags.ScanEnCours = 2;
  int pool = 0;
  ctx.ui.CmtNewThreadPool(1, pool);
  ctx.in.flags.poolHandle = pool;
  ctx.ui.CmtScheduleThreadPoolFunction(pool, [&ctx] { return RunScan(ctx); });
  ctx.ui.CmtSetThreadPoolAttribute(pool, 4, 0);
}

int RunScan(Context& ctx) {
  auto& in = ctx.in;
  while (in.flags.ScanEnCours != 0) {
    WaitWhileHeld(in);
    const int mode = in.flags.ScanEnCours;
    if (mode == 0) break;
    in.flags.sweepBeganNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
    in.flags.sweepsBegun.fetch_add(1);
    unsigned sweep = 0;
    const Plan plan = PlanNow(in, sweep);
    double r = 0.0;
    if (mode == 2) {
      r = DemandeADC8bPLL(ctx, plan.Divider, plan.NbFreq, plan.Pas1, plan.Pas2, plan.TDel);
    } else if (mode == 1) {
      r = DemandeADC8bRampe(ctx, plan.NbFreq, sweep);
    } else if (mode > 10) {
      if (TakeQuasiPeakTick(in)) r = MesureADCQPeak(ctx);
    } else {
      break;
    }
    // A lost link ends the thread; the UI thread takes the module down.
    if (in.flags.linkLost != 0) break;
    // Quitting: the UI thread waits for this one and serves no more calls.
    if (r > 0.0 && in.flags.ScanEnCours != 0)
      TraceSpan(ctx, static_cast<int>(PlanNow(in, sweep).NbFreq));
    if (in.flags.ScanEnCours == 1) ctx.ui.Delay(kRampPauseSeconds);
    if (in.settings.modeSweep != 0 && in.flags.ScanEnCours != 0) {
      in.settings.RunStop = 1;
      ctx.ui.SetCtrlVal(in.app.Panel[MAIN], MAIN_RUNSTOP, 1);
    }
  }
  return 0;
}

}  // namespace orv
