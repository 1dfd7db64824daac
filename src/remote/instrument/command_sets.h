// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's SCPI command set, in groups. A new group is a file of
// its own with an Add...Commands function, declared here and called from
// InstrumentCommands (command_table.cpp).

#include <vector>

#include "remote/instrument/drawn_trace_store.h"
#include "remote/instrument/instrument_status.h"
#include "remote/instrument/remote_hooks.h"
#include "remote/server/interpreter.h"
#include "state/context.h"

namespace orv::remote {

// Every command the instrument serves.
std::vector<CommandEntry> InstrumentCommands(Context& ctx, InstrumentStatus& status,
                                             const RemoteHooks& hooks);

// Centre, start, stop and span, by the bench analysers' conventions.
void AddFrequencyCommands(Context& ctx, InstrumentStatus& status, std::vector<CommandEntry>& table);
// Sweep time, bandwidths, reference level, unit, detector, averaging.
void AddSettingCommands(Context& ctx, std::vector<CommandEntry>& table);
// FORM, TRAC?, TRAC:X?, CALC:MARK:MAX?, CALC:PEAK:TABL?.
void AddTraceCommands(Context& ctx, const DrawnTraceStore& traces,
                      std::vector<CommandEntry>& table);
// Markers 1 to 3 (the cursors): position, peak search, noise, to centre;
// band power and occupied bandwidth; the live trace's mode.
void AddMarkerCommands(Context& ctx, const DrawnTraceStore& traces,
                       std::vector<CommandEntry>& table);
// Common commands, SYST, INIT, MMEM, HCOP.
void AddSystemCommands(Context& ctx, InstrumentStatus& status, const RemoteHooks& hooks,
                       std::vector<CommandEntry>& table);
// The status registers, the error queue's count, the self-test.
void AddStatusCommands(Context& ctx, std::vector<CommandEntry>& table);

// MMEM:STOR:REC, its STOP and STAT? (when the program records).
void AddRecordingCommands(const RemoteHooks& hooks, std::vector<CommandEntry>& table);

}  // namespace orv::remote
