// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/instrument/command_sets.h"

namespace orv::remote {

// Builds the command table by passing one vector through each group in turn. Handlers keep
// references to the context and the status, so both must outlive the table returned here.
std::vector<CommandEntry> InstrumentCommands(Context& ctx, InstrumentStatus& status,
                                             const RemoteHooks& hooks) {
  std::vector<CommandEntry> table;
  AddSystemCommands(ctx, status, hooks, table);
  AddStatusCommands(ctx, table);
  AddFrequencyCommands(ctx, status, table);
  AddSettingCommands(ctx, table);
  AddTraceCommands(ctx, status.Traces(), table);
  AddMarkerCommands(ctx, status.Traces(), table);
  AddRecordingCommands(hooks, table);
  return table;
}

}  // namespace orv::remote
