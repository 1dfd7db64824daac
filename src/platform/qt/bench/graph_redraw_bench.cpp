// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/qt/graph_widget.h"
#include "platform/qt/qt_front_end.h"
#include "platform/uir/resource_file.h"
#include "platform/uir/runtime.h"
#include "uir_constants.h"

namespace {

// Measures two costs of the graph display: painting a full graph into an image, and replacing two
// traces in the run-time while a Qt front end is attached. Both use 5001-point synthetic traces
// built from fixed seeds, so runs compare the same data. The first paints a GraphWidget directly;
// the second loads a panel from a resource file, after declaring the callbacks the file names, and
// then only changes the model. The offscreen application must exist before either one makes a
// widget.
std::shared_ptr<const std::vector<double>> noisyTrace(size_t n, double floor, unsigned seed) {
  auto ys = std::make_shared<std::vector<double>>(n);
  unsigned state = seed;
  for (size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps, which is defined behaviour, so a given seed yields the same
    // sequence each time.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, so the quotient is at least 0 and below 1, and the noise
    // runs from 0 to just under 6.
    const double noise = double(state >> 8) / double(1u << 24) * 6.0;
    // A bell curve centred on point 2500: it adds 60 there and about 22 (60/e) twelve points away.
    // On a floor of -90 the top lies between -30 and -24, depending on the noise.
    const double carrier = 60.0 * std::exp(-std::pow((double(i) - 2500.0) / 12.0, 2));
    (*ys)[i] = floor + noise + carrier;
  }
  return ys;
}

uir::GraphState spectrumGraph() {
  uir::GraphState g;
  g.x.min = 0;
  g.x.max = 5000;
  g.x.gain = 0.2;
  g.x.precision = 0;
  g.y.min = -100;
  g.y.max = 0;
  g.y.precision = 0;
  g.y.name = "dBm";
  uir::Plot memory;
  memory.handle = 1;
  // 5001 points have indices 0 to 5000, matching the x range set above.
  memory.y = noisyTrace(5001, -92.0, 7);
  memory.color = 0x0000FF;
  uir::Plot live;
  live.handle = 2;
  live.y = noisyTrace(5001, -90.0, 11);
  live.color = 0xFF0000;
  uir::Plot peak;
  peak.handle = 3;
  peak.kind = uir::Plot::Kind::Point;
  // The marker sits on the hump of the live trace: -90 + 60 = -30, leaving out the noise.
  peak.x1 = 2500;
  peak.y1 = -30;
  peak.pointStyle = uir::VAL_SOLID_DIAMOND;
  peak.color = 0x800000;
  g.plots = {memory, live, peak};
  g.cursors.push_back(uir::GraphCursor{1000, -90, 2, 1000});
  return g;
}

// One offscreen application per benchmark run.
struct OffscreenApp {
  // Members are initialised in the order they are declared, so the platform is chosen before
  // QApplication starts. QApplication also keeps references to argc and argv, which therefore must
  // be declared before it and outlive it.
  bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[6] = "bench";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

void BM_RedrawGraph640x480(benchmark::State& state) {
  OffscreenApp app;
  qtview::GraphWidget widget;
  widget.resize(640, 480);
  widget.setGraph(spectrumGraph());
  QImage target(640, 480, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&target);
    widget.paintGraph(p, target.rect());
    // The painter has to finish before the image's bits are handed over on the next line.
    p.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RedrawGraph640x480)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Walks the menu tree depth first; a node may have both a callback and children, so neither rules
// out the other.
void declareMenuCallbacks(uir::CallbackRegistry& r, const std::vector<uir::MenuNode>& nodes) {
  for (const uir::MenuNode& n : nodes) {
    if (!n.callback.empty()) r.Declare(n.callback, uir::CallbackKind::Menu);
    declareMenuCallbacks(r, n.children);
  }
}

// The run-time refuses a resource file naming undeclared callbacks; the
// benchmark has none of its own, so it declares whatever the file names.
void declareCallbacksOf(const std::filesystem::path& file, uir::CallbackRegistry& r) {
  const auto parsed = uir::ReadResourceFile(file, nullptr);
  const auto* resources = std::get_if<uir::ResourceFile>(&parsed);
  // A file that cannot be read declares nothing; the caller learns of the failure from LoadPanel.
  if (!resources) return;
  for (const auto& [number, panel] : resources->panels) {
    if (!panel.callback.empty()) r.Declare(panel.callback, uir::CallbackKind::Panel);
    for (const auto& [id, control] : panel.controls)
      if (!control.callback.empty()) r.Declare(control.callback, uir::CallbackKind::Control);
  }
  for (const auto& [number, bar] : resources->menuBars) declareMenuCallbacks(r, bar.menus);
}

// What a sweep costs the drawing thread with the desktop attached: the view
// only gets a note that the model changed, never the drawing itself.
void BM_PlotTwoTracesWithViewAttached(benchmark::State& state) {
  OffscreenApp app;
  uir::Runtime ui;
  qtview::QtFrontEnd frontEnd(ui);
  declareCallbacksOf(ui.GetProjectDir() / "orv7300.uir", ui.Callbacks());
  const int main = ui.LoadPanel(0, "orv7300.uir", MAIN);
  if (main < 0) {
    state.SkipWithError(ui.LastLoadError().c_str());
    return;
  }
  ui.DisplayPanel(main);
  const auto live = noisyTrace(5001, -90.0, 11);
  const auto memory = noisyTrace(5001, -92.0, 7);
  for (auto _ : state) {
    // Removing the previous pass's plots first keeps the model at two traces however many
    // iterations run. The loop itself processes no Qt events.
    ui.DeleteGraphPlot(main, MAIN_GRAPH, uir::ALL_PLOTS, uir::Redraw::Delayed);
    ui.PlotY(main, MAIN_GRAPH, *memory, uir::VAL_THIN_LINE, uir::VAL_NO_POINT, uir::VAL_SOLID, 1,
             0x0000FF);
    ui.PlotY(main, MAIN_GRAPH, *live, uir::VAL_THIN_LINE, uir::VAL_NO_POINT, uir::VAL_SOLID, 1,
             0xFF0000);
  }
}
BENCHMARK(BM_PlotTwoTracesWithViewAttached)->Unit(benchmark::kMicrosecond);

}  // namespace
