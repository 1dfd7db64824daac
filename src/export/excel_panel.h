// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The export panel's buttons. No spreadsheet application is driven: "run"
// checks the working directory and reads the template workbook, "export"
// writes the sheet file from it, "quit" hides the panel. UI thread only.

#include "state/context.h"

namespace orv {

// The template workbook in the program directory.
inline constexpr const char* kExcelTemplate = "orv7300.xl";

// EXPORT_RUN, EXPORT_QUIT, EXPORT_BROWSE on commit.
int Lancer_excel(Context& ctx, int panel, int control, int event, void* callbackData,
                 int eventData1, int eventData2);
// EXPORT_EXPORT on commit: writes the next sheet file.
int Exporter_excel(Context& ctx, int panel, int control, int event, void* callbackData,
                   int eventData1, int eventData2);
// The export panel's window closed: hidden like EXPORT_QUIT, so it keeps its state.
int FinExport(Context& ctx, int panel, int event, void* callbackData, int eventData1,
              int eventData2);
// Releases the template read by EXPORT_RUN; `Excel` returns to 0. At exit and
// after a failed export. Shows nothing: there is no application to close.
void Fermeture_Excel(Context& ctx);

// Binds Lancer_excel, Exporter_excel and FinExport under their resource names.
void BindExport(Context& ctx);

}  // namespace orv
