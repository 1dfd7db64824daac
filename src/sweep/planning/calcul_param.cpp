// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/planning/calcul_param.h"

#include <array>
#include <cstdint>
#include <mutex>

#include "link/command_queue.h"
#include "link/fpga_register.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "sweep/planning/sweep_plan.h"
#include "uir_constants.h"

namespace orv {

namespace {

// FPGA register 0 bits 4..6 stop the ramp generator; register 2 bits 0 and 3
// are the ramp controls, released when the ramp ends.
constexpr std::uint8_t kRampStopBits = 0x70;
constexpr std::uint8_t kRampControlsOff = 0xF6;
// Synthesiser 2's nominal divider 130000, its low 15 bits in the short form.
constexpr std::array<std::uint8_t, 2> kPll2NominalLow{0x7B, 0xD0};

void Send(Context& ctx, std::initializer_list<std::uint8_t> bytes) {
  EnvoiTrame(ctx, std::data(bytes), static_cast<int>(bytes.size()));
}

void SetFrequencyControls(uir::Runtime& ui, int panel, const SweepPlan& plan) {
  for (const int control : {MAIN_START, MAIN_CENTER, MAIN_STOP}) {
    ui.SetCtrlAttribute(panel, control, uir::CtrlAttr::Increment, plan.increment);
    ui.SetCtrlAttribute(panel, control, uir::CtrlAttr::Precision, plan.decimals);
  }
}

// The plan, NewTrace and the frequency axis change together under the plan
// lock, so the acquisition never draws a sweep with a plan it was not run with.
void PutPlanInForce(Context& ctx, int panel, const SweepPlan& plan) {
  Instrument& in = ctx.in;
  std::scoped_lock lock(in.flags.planLock);
  in.flags.NewTrace = 1;
  in.plan.Pas1 = plan.steps.Pas1;
  in.plan.Pas2 = plan.steps.Pas2;
  in.plan.TDel = plan.steps.TDel;
  in.plan.Offset = plan.Offset;
  in.plan.Divider = plan.Divider;
  in.plan.OffsetPLL2 = plan.OffsetPLL2;
  in.plan.NbFreq = plan.NbFreq;
  in.plan.Pas = plan.Pas;

  uir::Runtime& ui = ctx.ui;
  ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::XPrecision, plan.decimals);
  ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::XLabelVisible,
                      plan.axisLabelsVisible ? 1 : 0);
  ui.DeleteGraphPlot(panel, MAIN_GRAPH, uir::ALL_PLOTS, uir::Redraw::Immediate);
  // Before any non-zero span was planned there is no scale to give.
  if (plan.Pas != 0) {
    ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::XAxisGain, 1.0 / plan.Pas);
  }
  ui.SetCtrlAttribute(panel, MAIN_GRAPH, uir::CtrlAttr::XAxisOffset, plan.Offset);
}

void ChangeMode(Context& ctx, int panel, const SweepPlan& plan) {
  Instrument& in = ctx.in;
  const auto& addrFPGA = in.module.AddrFPGA;
  switch (plan.mode) {
    case ModeChange::LeaveRamp:
      in.flags.ScanEnCours = static_cast<std::int8_t>(kSteppedMode);
      ctx.ui.SetCtrlAttribute(panel, MAIN_RAMPTIMER, uir::CtrlAttr::Enabled, 0);
      Send(ctx, {addrFPGA[0], static_cast<std::uint8_t>(FpgaRegister(in, 0) | kRampStopBits)});
      ChangeFpgaRegister(ctx, 2, [](std::uint8_t reg2) {
        return static_cast<std::uint8_t>(reg2 & kRampControlsOff);
      });
      break;
    case ModeChange::Ramp:
      in.flags.Calib = 1;
      if (in.flags.ScanEnCours == kSteppedMode) {
        in.flags.ScanEnCours = static_cast<std::int8_t>(kRampMode);
        ctx.ui.ResetTimer(panel, MAIN_RAMPTIMER);
        ctx.ui.SetCtrlAttribute(panel, MAIN_RAMPTIMER, uir::CtrlAttr::Enabled, 1);
      }
      break;
    case ModeChange::QuasiPeak:
      Send(ctx, {in.module.AddrPLL[0], static_cast<std::uint8_t>((plan.Divider >> 8) & 0x7F),
                 static_cast<std::uint8_t>(plan.Divider & 0xFF)});
      Send(ctx, {in.module.AddrPLL[1], kPll2NominalLow[0], kPll2NominalLow[1]});
      in.flags.indexQPeak = 0;
      break;
    case ModeChange::None:
      break;
  }
}

}  // namespace

void CalculParam(Context& ctx, int spanIndex) {
  Instrument& in = ctx.in;
  uir::Runtime& ui = ctx.ui;
  const int panel = in.app.Panel[MAIN];

  PlanRequest request;
  request.spanIndex = spanIndex;
  // A frequency entered before any plan existed has no triple to keep: take
  // the one of the span shown, instead of dividing by a zero step.
  if (spanIndex == kKeepSteps && in.plan.Pas1 == 0) {
    ui.GetCtrlIndex(panel, MAIN_SPAN, request.spanIndex);
  }
  request.Span = in.settings.Span;
  request.Sweep = in.settings.Sweep;
  request.Freq = in.settings.Freq;
  request.ScanEnCours = in.flags.ScanEnCours;
  request.steps = {in.plan.Pas1, in.plan.Pas2, in.plan.TDel};
  request.Pas = in.plan.Pas;
  const SweepPlan plan = PlanSweep(request);

  SetFrequencyControls(ui, panel, plan);
  PutPlanInForce(ctx, panel, plan);
  ChangeMode(ctx, panel, plan);
  // The bandwidth choice is checked again against the new steps.
  CallCtrlCallback(ui, panel, MAIN_RBW, uir::EVENT_COMMIT);
  in.flags.RAZMoy = 1;
}

}  // namespace orv
