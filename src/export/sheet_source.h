// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an export's contents come from: the main panel's settings and the
// instrument's trace. UI thread.

#include "export/sheet_layout.h"
#include "state/context.h"

namespace orv::xls {

// The settings shown on the main panel, with the system date and time.
SheetHeading ReadHeading(Context& ctx);

// The trace, the memory trace and the plan, copied together under the plan
// lock, so a sweep finishing meanwhile cannot mix two traces in one sheet.
SheetTrace CopyTrace(Instrument& in);

}  // namespace orv::xls
