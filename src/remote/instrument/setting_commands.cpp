// SPDX-License-Identifier: GPL-3.0-or-later
// Measurement settings other than the frequencies: each goes through the
// control or the menu item the operator would use, so the instrument
// corrects and applies it exactly as for the operator; what it corrected is
// reported to the client.

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "files/formats/configuration_text.h"
#include "platform/uir/runtime.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/command_support.h"
#include "remote/scpi/responses.h"
#include "uir_constants.h"

namespace orv::remote {
namespace {

using scpi::NumberText;
using scpi::Unit;

// Indexed by the value of the ring's entry, so the order here must follow those values: entry
// value 1 is 0.05 s.
constexpr std::array<double, 6> kSweepSeconds{0.03, 0.05, 0.1, 0.2, 0.5, 1.0};
// Indexed by position in the ring, unlike the sweep and video tables, which go by entry value.
// Position 1 is 120 kHz.
constexpr std::array<double, 3> kRbwHzByIndex{1e6, 120e3, 12e3};
// The order follows the entry values, not the size: 0 is 300 kHz, 1 is 1 kHz and 2 is 10 kHz.
// Sorting it would make every video bandwidth wrong.
constexpr std::array<double, 3> kVbwHzByValue{300e3, 1e3, 10e3};
constexpr std::array<double, 3> kRefDbByIndex{20.0, 0.0, -20.0};

// Values closer than this are the same setting (the controls keep doubles).
bool Same(double a, double b) {
  // The tolerance is relative above 1 and absolute below it: 0.01 at 10 MHz in Hz, but 1e-9 at
  // 0.05 s.
  return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

double SweepSeconds(int entryValue, int) {
  return kSweepSeconds[static_cast<std::size_t>(std::clamp(entryValue, 0, 5))];
}
double RbwHz(int, int index) {
  return kRbwHzByIndex[static_cast<std::size_t>(std::clamp(index, 0, 2))];
}
double VbwHz(int entryValue, int) {
  return kVbwHzByValue[static_cast<std::size_t>(std::clamp(entryValue, 0, 2))];
}
double RefDb(int, int index) {
  return kRefDbByIndex[static_cast<std::size_t>(std::clamp(index, 0, 2))];
}

// The default configuration's settings, which DEF stands for.
constexpr files::Configuration kDefaults{};

// Queued although the setting was applied: the client learns the value now in force, in the wire
// unit, as in "applied 995000000 Hz".
void ReportCorrection(Session& s, int code, double applied, std::string_view unit) {
  s.errors.Push(code, fmt::format("applied {} {}", NumberText(applied), unit));
}

// A ring: the entry nearest the asked value; a value between entries is out
// of range and the nearest entry is applied.
struct RingSetting {
  int control;
  Unit unit;
  double (*valueOf)(int entryValue, int index);
  std::string_view unitName;
  int defaultEntry;             // in the default configuration: its control value,
  bool defaultIsIndex = false;  // or its index
};

RangeOf RingRange(Context& ctx, RingSetting ring) {
  return [&ctx, ring] {
    return Operator(ctx).RingRange(ring.control, ring.valueOf, ring.defaultEntry,
                                   ring.defaultIsIndex);
  };
}

// What the instrument holds after the commit, in the wire unit.
using Readback = double (*)(Context& ctx);

double ReadSweep(Context& ctx) {
  return SweepSeconds(Operator(ctx).Value(MAIN_SWEEP), 0);
}
double ReadRbw(Context& ctx) {
  return RbwHz(0, ctx.in.settings.FiltreA);
}
double ReadVbw(Context& ctx) {
  return VbwHz(ctx.in.settings.FiltreV, 0);
}
double ReadRef(Context& ctx) {
  return ctx.in.settings.RefdB;
}

Handler SetRing(Context& ctx, RingSetting ring, Readback readback) {
  return [&ctx, ring, readback](Session& s, const scpi::Command& c) {
    const auto asked = NumberParameter(s, c, ring.unit, RingRange(ctx, ring));
    if (!asked || !ModuleUp(s, ctx)) return Outcome{};
    Operator op(ctx);
    const int index = op.NearestIndex(ring.control, *asked, ring.valueOf);
    op.CommitIndex(ring.control, index);
    const double applied = readback(ctx);
    if (!Same(applied, *asked)) {
      int value = 0;
      ctx.ui.GetValueFromIndex(op.Panel(), ring.control, index, value);
      // The entry nearest the value, or a rule of the instrument (quasi-peak
      // span limit, bandwidths the plan cannot measure) changed it.
      const bool ruled = !Same(applied, ring.valueOf(value, index));
      ReportCorrection(s, ruled ? scpi::kSettingsConflict : scpi::kDataOutOfRange, applied,
                       ring.unitName);
    }
    return Outcome{};
  };
}

Handler GetReadback(Context& ctx, RingSetting ring, Readback readback) {
  return [&ctx, ring, readback](Session& s, const scpi::Command& c) {
    return NumberAnswer(s, c, readback(ctx), RingRange(ctx, ring));
  };
}

// The position chosen decides the menu item in SetUnit, and likewise for the detectors in
// SetDetector, so the order matters. Capitals mark the short form: QPE is accepted for QPEak.
constexpr std::array<std::string_view, 2> kUnits{"DBM", "DBUV"};
constexpr std::array<std::string_view, 2> kDetectors{"PEAK", "QPEak"};

Handler SetUnit(Context& ctx) {
  return [&ctx](Session& s, const scpi::Command& c) {
    const auto unit = ChoiceParameter(s, c, kUnits);
    if (!unit || !ModuleUp(s, ctx)) return Outcome{};
    Operator(ctx).Choose(*unit == 0 ? MAINMENU_SETUP_DBM : MAINMENU_SETUP_DBUV);
    return Outcome{};
  };
}

Handler SetDetector(Context& ctx) {
  return [&ctx](Session& s, const scpi::Command& c) {
    const auto detector = ChoiceParameter(s, c, kDetectors);
    if (!detector || !ModuleUp(s, ctx)) return Outcome{};
    Operator(ctx).Choose(*detector == 0 ? MAINMENU_SETUP_PEAK : MAINMENU_SETUP_QPEAK);
    // Read after the menu choice, so it shows whether the instrument took the detector. Above 10
    // counts as quasi-peak, the same test the DET? query makes.
    const bool quasiPeak = ctx.in.flags.ScanEnCours.load() > 10;
    if (quasiPeak != (*detector == 1)) {
      s.errors.Push(scpi::kSettingsConflict, "quasi-peak needs a span of 100 MHz or less");
    }
    return Outcome{};
  };
}

// 1 (off) to 64 sweeps; the default configuration averages none.
scpi::NumericRange AveragingRange() {
  return {1.0, 64.0, std::ldexp(1.0, kDefaults.CoefMoy)};
}

Handler SetAveraging(Context& ctx) {
  return [&ctx](Session& s, const scpi::Command& c) {
    const auto count = NumberParameter(s, c, Unit::None, AveragingRange);
    if (!count || !ModuleUp(s, ctx)) return Outcome{};
    // 2^k sweeps, k = 0 (off) to 6; other counts take the nearest power.
    const int k = static_cast<int>(std::lround(std::log2(std::max(*count, 1.0))));
    const int exponent = std::clamp(k, 0, 6);
    Operator(ctx).Choose(MAINMENU_SETUP_AVGNONE + exponent);
    const double applied = std::ldexp(1.0, exponent);
    if (!Same(applied, std::max(*count, 1.0))) {
      ReportCorrection(s, scpi::kDataOutOfRange, applied, "sweeps");
    }
    return Outcome{};
  };
}

}  // namespace

void AddSettingCommands(Context& ctx, std::vector<CommandEntry>& table) {
  const RingSetting sweep{MAIN_SWEEP, Unit::Second, &SweepSeconds, "s", kDefaults.Sweep};
  const RingSetting rbw{MAIN_RBW, Unit::Hertz, &RbwHz, "Hz", kDefaults.FiltreA, true};
  const RingSetting vbw{MAIN_VBW, Unit::Hertz, &VbwHz, "Hz", kDefaults.FiltreV};
  const RingSetting ref{MAIN_REFLEVEL, Unit::Decibel, &RefDb, "dB", kDefaults.iRefdB};
  const auto add = [&table](std::string pattern, bool query, Handler h) {
    table.push_back(CommandEntry{std::move(pattern), query, std::move(h)});
  };
  add("[SENSe:]SWEep:TIME", false, SetRing(ctx, sweep, &ReadSweep));
  add("[SENSe:]SWEep:TIME", true, GetReadback(ctx, sweep, &ReadSweep));
  add("[SENSe:]BANDwidth[:RESolution]", false, SetRing(ctx, rbw, &ReadRbw));
  add("[SENSe:]BANDwidth[:RESolution]", true, GetReadback(ctx, rbw, &ReadRbw));
  add("[SENSe:]BANDwidth:VIDeo", false, SetRing(ctx, vbw, &ReadVbw));
  add("[SENSe:]BANDwidth:VIDeo", true, GetReadback(ctx, vbw, &ReadVbw));
  add("DISPlay[:WINDow]:TRACe:Y[:SCALe]:RLEVel", false, SetRing(ctx, ref, &ReadRef));
  add("DISPlay[:WINDow]:TRACe:Y[:SCALe]:RLEVel", true, GetReadback(ctx, ref, &ReadRef));
  add("UNIT:POWer", false, SetUnit(ctx));
  add("UNIT:POWer", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(ctx.in.settings.dB == 0 ? "DBM" : "DBUV");
  });
  add("[SENSe:]DETector[:FUNCtion]", false, SetDetector(ctx));
  add("[SENSe:]DETector[:FUNCtion]", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(ctx.in.flags.ScanEnCours.load() > 10 ? "QPE" : "PEAK");
  });
  add("[SENSe:]AVERage:COUNt", false, SetAveraging(ctx));
  add("[SENSe:]AVERage:COUNt", true, [&ctx](Session& s, const scpi::Command& c) {
    return NumberAnswer(s, c, std::ldexp(1.0, ctx.in.settings.CoefMoy), AveragingRange);
  });
}

}  // namespace orv::remote
