#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/qt/graph_widget.h"

namespace {

std::shared_ptr<const std::vector<double>> noisyTrace(size_t n, double floor, unsigned seed) {
  auto ys = std::make_shared<std::vector<double>>(n);
  unsigned state = seed;
  for (size_t i = 0; i < n; ++i) {
    state = state * 1664525u + 1013904223u;
    const double noise = double(state >> 8) / double(1u << 24) * 6.0;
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
  memory.y = noisyTrace(5001, -92.0, 7);
  memory.color = 0x0000FF;
  uir::Plot live;
  live.handle = 2;
  live.y = noisyTrace(5001, -90.0, 11);
  live.color = 0xFF0000;
  uir::Plot peak;
  peak.handle = 3;
  peak.kind = uir::Plot::Kind::Point;
  peak.x1 = 2500;
  peak.y1 = -30;
  peak.pointStyle = uir::VAL_SOLID_DIAMOND;
  peak.color = 0x800000;
  g.plots = {memory, live, peak};
  g.cursors.push_back(uir::GraphCursor{1000, -90, 2, 1000});
  return g;
}

void BM_RedrawGraph640x480(benchmark::State& state) {
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qtview::GraphWidget widget;
  widget.resize(640, 480);
  widget.setGraph(spectrumGraph());
  QImage target(640, 480, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&target);
    widget.paintGraph(p, target.rect());
    p.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RedrawGraph640x480)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
