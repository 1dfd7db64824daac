// SPDX-License-Identifier: GPL-3.0-or-later
// Template to finished workbook file for the largest plan: 5001 points with
// a memory trace, from reading the template to the bytes of the file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "export/sheet_layout.h"
#include "export/workbook_template.h"
#include "export/workbook_writer.h"

namespace {

// Times one whole export in memory. The template is read from disk once and the traces are filled
// once, both before the timed loop; each iteration then parses the template bytes, lays out the
// sheet and serialises the workbook, so disk access stays out of the figure.
orv::xls::Bytes TemplateBytes() {
  std::ifstream file(std::filesystem::path(ORV_BENCH_BIN_DIR) / "orv7300.xl", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_ExportLargestPlan(benchmark::State& state) {
  const orv::xls::Bytes templateFile = TemplateBytes();
  orv::xls::SheetHeading heading;
  heading.span = "1000 MHz";
  orv::xls::SheetTrace trace;
  trace.in.NbFreq = 5001;
  trace.in.Freq = 500.0;
  trace.in.Span = 1000;
  trace.in.Pas = 5;
  trace.in.Pas2 = 10;
  trace.in.plotM = 1;
  // Ramps of different periods keep the two traces from matching: niv runs from -90.0 to -20.1,
  // nivMem from -85.0 to -35.1.
  for (int i = 0; i < 5001; ++i) {
    trace.niv.push_back(-90.0 + (i % 700) * 0.1);
    trace.nivMem.push_back(-85.0 + (i % 500) * 0.1);
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const orv::xls::WorkbookTemplate style = orv::xls::ReadWorkbookTemplate(templateFile);
    const orv::xls::Bytes file =
        orv::xls::WriteWorkbook(style, orv::xls::BuildSheet(heading, trace, [](int) {}));
    bytes = file.size();
    // Keeps the optimiser from dropping work whose result is otherwise unused.
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportLargestPlan)->Unit(benchmark::kMillisecond);

}  // namespace
