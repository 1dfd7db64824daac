// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/emc_run.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "app/callbacks.h"
#include "app/panel_scan.h"
#include "cli/emc_options.h"
#include "cli/emc_report.h"
#include "cli/sweep_run.h"
#include "cli/termination_signals.h"
#include "emc/verdict_table.h"
#include "platform/uir/noninteractive_dialog_host.h"
#include "platform/uir/runtime.h"
#include "sweep/planning/callback_replay.h"
#include "ui/emc/emc_station.h"
#include "uir_constants.h"

namespace orv::cli {
namespace {

// Pause between two turns of the scan loop, which bounds how often signals and UI events are
// looked at and keeps the loop from spinning.
constexpr auto kPoll = std::chrono::milliseconds(5);

// Local wall-clock time without a UTC offset. The text takes 19 characters for a four-digit year,
// well within the buffer.
std::string LocalDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// What the scan is doing; `withTime` adds the time left.
std::string ProgressLine(const emc::ScanProgress& p, bool withTime) {
  // Adding 0.5 before the cast rounds to the nearest second: 12.6 becomes 13.1 and prints as 13.
  // Leaving the time out keeps the line unchanged within a step, so RunEmcScan logs it to a file
  // only once.
  const std::string left =
      withTime ? fmt::format(", {} s left", static_cast<int>(p.secondsLeft + 0.5)) : "";
  switch (p.phase) {
    case emc::Phase::Preview:
      return fmt::format("preview pass {}/{}, sub-span {}/{}{}", p.pass, p.passes, p.index,
                         p.count, left);
    case emc::Phase::Final:
      return fmt::format("final: suspect {}/{}{}", p.index, p.count, left);
    case emc::Phase::Done:
      break;
  }
  return "scan done";
}

// The limit, the tables and the sequence, or the reason on `err`.
std::optional<emc::ScanSequencer> Prepare(const EmcOptions& o, std::ostream& err) {
  // Each stage returns either its product or a string with the reason, hence the same test after
  // each one. All of this happens before EmcMain opens the instrument, so a bad limit or table
  // file is reported without touching the module.
  auto limit = emc::FindLimit(o.limit);
  if (auto* why = std::get_if<std::string>(&limit)) {
    err << "orv7300-sweep: --emc: " << *why << '\n';
    return std::nullopt;
  }
  std::vector<emc::CorrectionTable> tables;
  for (const auto& [kind, path] : o.corrections) {
    auto loaded = emc::LoadCorrectionTable(path, kind);
    if (auto* why = std::get_if<std::string>(&loaded)) {
      err << "orv7300-sweep: --correction: " << *why << '\n';
      return std::nullopt;
    }
    tables.push_back(std::get<emc::CorrectionTable>(std::move(loaded)));
  }
  emc::ScanSettings settings;
  settings.fromMHz = o.fromMHz;
  settings.toMHz = o.toMHz;
  settings.passes = o.passes;
  // Filled by position: margin, number of peaks, distance. The order has to follow the fields of
  // the target type.
  settings.suspects = {o.marginDb, o.peaks, o.distanceMHz};
  settings.dwellS = o.dwellS;
  auto made = emc::ScanSequencer::Create(settings, std::get<emc::LimitLine>(limit),
                                         emc::CorrectionSet(std::move(tables)));
  if (auto* why = std::get_if<std::string>(&made)) {
    err << "orv7300-sweep: --emc: " << *why << '\n';
    return std::nullopt;
  }
  return std::get<emc::ScanSequencer>(std::move(made));
}

// With a path, the table goes to a `.part` file beside the target and is renamed once complete, so
// a failed write leaves an earlier table as it was. Each failure after the temporary's name is
// chosen removes it again.
bool WriteTable(const emc::ScanResult& r, const emc::ScanIdentity& id, const EmcOptions& o,
                std::ostream& out, std::ostream& err) {
  if (o.tablePath.empty()) {
    emc::WriteVerdictTable(out, r, id);
    out.flush();
    return true;
  }
  const std::string temporary = o.tablePath + ".part";
  {
    std::ofstream file(temporary, std::ios::binary);
    emc::WriteVerdictTable(file, r, id);
    // Pushes the buffered text out, so that a full disk shows in the stream state tested next. The
    // enclosing block then closes the file before the rename.
    file.flush();
    if (!file) {
      err << "orv7300-sweep: --table: cannot write " << o.tablePath << '\n';
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), o.tablePath.c_str()) != 0) {
    err << "orv7300-sweep: --table: cannot write " << o.tablePath << '\n';
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Brings the module up through the panel's own callbacks, polls the station until it has finished,
// shuts the instrument down, and only then writes the table and the report. The results therefore
// come out even after a signal, a lost module or a station failure. Only the returns before the
// scan loop leave without output.
int RunEmcScan(Context& ctx, const EmcOptions& o, emc::ScanSequencer sequencer,
               std::ostream& out, std::ostream& err, bool terminal, ScanFigures* figures) {
  ctx.ui.SetDialogHost(std::make_shared<uir::NonInteractiveDialogHost>(err));
  BindCallbacks(ctx);
  if (!LoadMainPanel(ctx, err)) return kExitFailure;
  const int panel = ctx.in.app.Panel[MAIN];
  // The first commit brings the module up and starts the acquisition.
  ctx.in.module.ComI2C = 0;
  ctx.ui.SetCtrlVal(panel, MAIN_SPAN, 100);
  CallCtrlCallback(ctx.ui, panel, MAIN_SPAN, uir::EVENT_COMMIT);
  // ComI2C was cleared before the commit, so a zero here means that the commit did not bring the
  // module up.
  if (ctx.in.module.ComI2C == 0) {
    StopAcquisitionAndQuit(ctx);
    ReleaseInstrument(ctx);
    return kExitNoModule;
  }
  if (o.refIndex) {
    ctx.ui.SetCtrlIndex(panel, MAIN_REFLEVEL, *o.refIndex);
    CallCtrlCallback(ctx.ui, panel, MAIN_REFLEVEL, uir::EVENT_COMMIT);
  }
  // Built before the loop, so the time is that of the scan's start, and after bring-up, when the
  // module's identity can be read.
  const emc::ScanIdentity id{LocalDateTime(),
                             fmt::format("ORV7300 variant {}", ctx.in.module.Identity)};
  emc::EmcStation station(ctx, std::move(sequencer));
  std::string shown;
  int stoppedBy = 0;  // the signal that stopped the scan
  while (station.Poll()) {
    // Only the first signal is taken, and Stop is called once. The loop keeps running until Poll
    // returns false, which lets the station finish its stop.
    if (stoppedBy == 0 && (stoppedBy = TakePendingTerminationSignal()) != 0) {
      station.Stop();
      err << (terminal ? "\n" : "") << "orv7300-sweep: stopping the scan\n";
    }
    // A terminal gets one line kept up to date; a file a line per step.
    const std::string line = ProgressLine(station.Sequencer().Progress(), terminal);
    if (line != shown) {
      // On a terminal, `\r` goes back to the start of the line and `\x1b[K` erases to its end, so
      // a shorter text leaves no remains of a longer one.
      err << (terminal ? "\rorv7300-sweep: " : "orv7300-sweep: ") << line
          << (terminal ? "\x1b[K" : "\n") << std::flush;
      shown = line;
    }
    ctx.ui.ProcessSystemEvents();
    std::this_thread::sleep_for(kPoll);
  }
  if (terminal) err << '\n';
  // Read before the shutdown calls, so that the exit code reflects the link as the scan left it.
  const bool lost = ctx.in.module.ComI2C == 0;
  StopAcquisitionAndQuit(ctx);
  ReleaseInstrument(ctx);
  // Refers into the station's sequencer, so `station` has to stay alive until the last output
  // below.
  const emc::ScanResult& r = station.Sequencer().Result();
  if (!station.Failure().empty()) err << "orv7300-sweep: " << station.Failure() << '\n';
  for (const std::string& range : r.uncorrected) {
    err << "orv7300-sweep: not corrected (outside a table): " << range << '\n';
  }
  // The report is attempted even when the table failed; either failure clears `written`.
  bool written = WriteTable(r, id, o, out, err);
  if (!o.reportPath.empty()) {
    std::string why;
    if (!WriteEmcReport(r, id, o.langue, o.reportPath, why)) {
      err << "orv7300-sweep: --report: " << why << '\n';
      written = false;
    }
  }
  err << fmt::format("orv7300-sweep: verdict {} ({} suspects, limit {})\n",
                     emc::OverallName(r.verdict.overall), r.suspects.size(), r.limit.name);
  if (figures) *figures = {station.PreviewSeconds(), station.PreviewSweeps()};
  // A lost module outranks any other failure, and a failure outranks a signal. A scan stopped by a
  // signal follows the shell convention: SIGINT (2) gives 130, SIGTERM (15) gives 143.
  if (lost) return kExitNoModule;
  if (!station.Failure().empty() || !written) return kExitFailure;
  return stoppedBy != 0 ? 128 + stoppedBy : kExitOk;
}

// Bad options and unusable limit or correction files both end with the usage code, but only bad
// options print the usage line.
int EmcMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
            bool terminal) {
  const auto parsed = ParseEmcOptions(args);
  if (const auto* usage = std::get_if<EmcUsageError>(&parsed)) {
    err << "orv7300-sweep: " << usage->message << '\n' << EmcUsageLine() << '\n';
    return kExitUsage;
  }
  const EmcOptions& o = std::get<EmcOptions>(parsed);
  std::optional<emc::ScanSequencer> sequencer = Prepare(o, err);
  if (!sequencer) return kExitUsage;
  // Done before the instrument is opened, since RunEmcScan collects pending signals only in its
  // polling loop.
  HoldTerminationSignals();
  return WithInstrument(o.sim, o.noPacing, err, [&](Context& ctx) {
    // The sequencer is moved out of the optional, so this callback can run only once.
    return RunEmcScan(ctx, o, std::move(*sequencer), out, err, terminal);
  });
}

}  // namespace orv::cli
