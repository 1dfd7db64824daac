// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/workbook_output.h"

#include <fstream>
#include <iterator>

#include "export/compound_file.h"
#include "export/excel_panel.h"
#include "export/save_file.h"
#include "export/sheet_source.h"
#include "export/workbook_writer.h"
#include "platform/uir/runtime.h"

namespace orv::cli {

bool WriteWorkbookFile(Context& ctx, const CapturedTrace& trace, const std::string& path,
                       std::ostream& err) {
  const auto templatePath = ctx.ui.GetProjectDir() / kExcelTemplate;
  std::ifstream file(templatePath, std::ios::binary);
  // If the open failed, this reads no bytes and the stream keeps its failed state, which the check
  // inside the try then reports.
  const xls::Bytes templateBytes{std::istreambuf_iterator<char>(file),
                                 std::istreambuf_iterator<char>()};
  try {
    // Thrown rather than returned so that a missing template gets the same message, prefixed with
    // its path, as one that cannot be parsed.
    if (!file) throw xls::WorkbookError("cannot be read");
    const xls::WorkbookTemplate style = xls::ReadWorkbookTemplate(templateBytes);
    xls::SheetTrace sheetTrace{trace.inputs, trace.niv, trace.nivMem};
    // The sheet's point count must match the levels actually held. Only the copy in sheetTrace
    // changes; the caller's trace stays as captured.
    sheetTrace.in.NbFreq = static_cast<unsigned>(trace.niv.size());
    const xls::Sheet sheet = xls::BuildSheet(xls::ReadHeading(ctx), sheetTrace);
    // An empty text means the file was saved. A failure here concerns the output, so the message
    // leaves out the template path.
    if (std::string why = xls::SaveReplacing(path, xls::WriteWorkbook(style, sheet)); !why.empty()) {
      err << "orv7300-sweep: " << why << '\n';
      return false;
    }
  } catch (const xls::WorkbookError& e) {
    err << "orv7300-sweep: " << templatePath.string() << ": " << e.what() << '\n';
    return false;
  }
  return true;
}

}  // namespace orv::cli
