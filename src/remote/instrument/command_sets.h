// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's SCPI command set, in groups.

#include <vector>

#include "remote/instrument/drawn_trace_store.h"
#include "remote/instrument/remote_hooks.h"
#include "remote/server/interpreter.h"
#include "state/context.h"

namespace orv::remote {

// Every command the instrument serves.
std::vector<CommandEntry> InstrumentCommands(Context& ctx, const DrawnTraceStore& traces,
                                             const RemoteHooks& hooks);

// Frequencies, span, sweep time, bandwidths, reference level, unit,
// detector, averaging.
void AddSettingCommands(Context& ctx, std::vector<CommandEntry>& table);
// FORM, TRAC?, TRAC:X?, CALC:MARK:MAX?, CALC:PEAK:TABL?.
void AddTraceCommands(Context& ctx, const DrawnTraceStore& traces,
                      std::vector<CommandEntry>& table);
// Common commands, SYST, INIT, MMEM, HCOP.
void AddSystemCommands(Context& ctx, const DrawnTraceStore& traces, const RemoteHooks& hooks,
                       std::vector<CommandEntry>& table);

}  // namespace orv::remote
