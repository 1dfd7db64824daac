// SPDX-License-Identifier: GPL-3.0-or-later
// Common commands, the error queue, starting sweeps, files and ending the
// program.

#include <fmt/format.h>

#include "platform/uir/runtime.h"
#include "remote/instrument/command_sets.h"
#include "remote/instrument/command_support.h"
#include "remote/instrument/file_names.h"
#include "uir_constants.h"

namespace orv::remote {
namespace {

constexpr const char* kIdentity = "ORV7300,ORV7300,0,1.4";

// Returns an empty outcome so that a handler can queue the error and leave in one statement.
Outcome Unavailable(Session& s, std::string_view what) {
  s.errors.Push(scpi::kExecutionError, fmt::format("{} is not available in this program", what));
  return {};
}

// The operator's "Default configuration" from the File menu.
Outcome Reset(Context& ctx, Session& s, const scpi::Command& c) {
  if (!NoParameter(s, c) || !ModuleUp(s, ctx)) return {};
  // Where no MenuFichier callback is bound, the client gets an execution error and the menu item
  // is not chosen.
  if (!ctx.ui.Callbacks().Menu("MenuFichier")) return Unavailable(s, "the default configuration");
  Operator(ctx).Choose(MAINMENU_FILE_DEFAULT);
  return {};
}

// A sweep begun after this command, drawn whole (a sweep already under way
// when the command came does not count). Without the module it cannot be
// made, and whatever waits for it fails.
Outcome InitiateSweep(Context& ctx, InstrumentStatus& status, Session& s, const scpi::Command& c) {
  if (!NoParameter(s, c)) return {};
  s.pending = ModuleUp(s, ctx) ? status.SweepAfterNow()
                               : InstrumentStatus::Failed("no sweep: the module is not connected");
  return {};
}

// *OPC? and *WAI: the rest of the line waits for the sweep asked for.
Outcome WaitForOperations(Session& s, const scpi::Command& c, std::string answer) {
  if (!NoParameter(s, c)) return {};
  Outcome o;
  o.text = std::move(answer);
  o.wait = std::move(s.pending);
  s.pending = Wait{};
  return o;
}

// *OPC: the OPC event once the sweep asked for is drawn, at once when none is.
Outcome OperationCompleteEvent(Session& s, const scpi::Command& c) {
  if (!NoParameter(s, c)) return {};
  s.opcWatch = std::move(s.pending);
  s.pending = Wait{};
  if (!s.opcWatch) s.status.SetEvent(scpi::kOperationComplete);
  return {};
}

// MMEM and HCOP: a quoted file name (after an optional register number),
// confined to the working directory.
Handler FileCommand(const RemoteHooks& hooks, FileAction RemoteHooks::*action,
                    std::string_view what) {
  // Keeps a reference to the hooks and which member to use, so the action is looked up at each
  // command and a hook set later takes effect.
  return [&hooks, action, what](Session& s, const scpi::Command& c) {
    if (c.params.empty() || c.params.size() > 2) {
      s.errors.Push(c.params.empty() ? scpi::kMissingParameter : scpi::kParameterNotAllowed,
                    c.Header());
      return Outcome{};
    }
    // The name is the last parameter: in 1,'trace.spn' the register number is accepted but not
    // used.
    const auto name = Unquoted(c.params.back());
    if (!name) {
      s.errors.Push(scpi::kDataTypeError, "a file name is a quoted string");
      return Outcome{};
    }
    const auto path = ConfinedPath(hooks.workingDirectory, *name, hooks.filesAnywhere);
    if (!path) {
      s.errors.Push(scpi::kFileNameError, "outside the working directory");
      return Outcome{};
    }
    const FileAction& act = hooks.*action;
    // Tested after the path, so a name outside the directory gives a file name error even where
    // the program lacks the action.
    if (!act) return Unavailable(s, what);
    if (const std::string failure = act(*path); !failure.empty()) {
      s.errors.Push(scpi::kMassStorageError, failure);
    }
    return Outcome{};
  };
}

}  // namespace

void AddSystemCommands(Context& ctx, InstrumentStatus& status, const RemoteHooks& hooks,
                       std::vector<CommandEntry>& table) {
  const auto add = [&table](std::string pattern, bool query, Handler h) {
    table.push_back(CommandEntry{std::move(pattern), query, std::move(h)});
  };
  add("*IDN", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(kIdentity);
  });
  add("*RST", false, [&ctx](Session& s, const scpi::Command& c) {
    s.opcWatch = Wait{};
    return Reset(ctx, s, c);
  });
  // The queue and the event registers; an *OPC watch is given up.
  add("*CLS", false, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    s.errors.Clear();
    s.status.Clear();
    s.opcWatch = Wait{};
    return Outcome{};
  });
  add("*OPC", true,
      [](Session& s, const scpi::Command& c) { return WaitForOperations(s, c, "1"); });
  add("*WAI", false,
      [](Session& s, const scpi::Command& c) { return WaitForOperations(s, c, ""); });
  add("*OPC", false, &OperationCompleteEvent);
  add("SYSTem:ERRor[:NEXT]", true, [](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(s.errors.Pop());
  });
  add("SYSTem:EXIT", false, [&hooks](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    if (!hooks.exit) return Unavailable(s, "SYST:EXIT");
    hooks.exit();
    return Outcome{};
  });
  add("INITiate[:IMMediate]", false, [&ctx, &status](Session& s, const scpi::Command& c) {
    return InitiateSweep(ctx, status, s, c);
  });
  add("INITiate:CONTinuous", false, [&ctx](Session& s, const scpi::Command& c) {
    const auto on = BooleanParameter(s, c);
    if (!on || !ModuleUp(s, ctx)) return Outcome{};
    Operator(ctx).Choose(*on ? MAINMENU_SETUP_CONTINUOUS : MAINMENU_SETUP_SINGLE);
    return Outcome{};
  });
  add("INITiate:CONTinuous", true, [&ctx](Session& s, const scpi::Command& c) {
    if (!NoParameter(s, c)) return Outcome{};
    return Answer(ctx.in.settings.modeSweep.load() == 0 ? "1" : "0");
  });
  add("MMEMory:STORe:STATe", false,
      FileCommand(hooks, &RemoteHooks::saveConfig, "saving a configuration"));
  add("MMEMory:LOAD:STATe", false,
      FileCommand(hooks, &RemoteHooks::loadConfig, "loading a configuration"));
  add("MMEMory:STORe:TRACe", false,
      FileCommand(hooks, &RemoteHooks::saveSpan, "saving a span file"));
  add("HCOPy[:IMMediate]", false, FileCommand(hooks, &RemoteHooks::saveImage, "image export"));
}

}  // namespace orv::remote
