// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/waterfall_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "platform/qt/waterfall_canvas.h"
#include "texts/view_texts.h"

namespace qtview {

namespace {
// Rows are coloured at most this often; a 30 ms sweep adds one row per tick.
constexpr int kPollMs = 40;
// The note that a new plan cleared the rows stays for the first rows of the new plan.
constexpr int kClearNoteRows = 20;
}  // namespace

// Ties the shared history to a canvas, a pause button, a row-count box and a readout. A timer
// calls poll(), which refreshes the canvas, chooses the message it shows and notices a change of
// language. The history is held by reference and must outlive the window; the button and the box
// change it directly, while the optional Links callbacks tell the owner.
WaterfallWindow::WaterfallWindow(screen::WaterfallHistory& history, Links links, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history), links_(std::move(links)) {
  canvas_ = new WaterfallCanvas(history_, this);
  pause_ = new QPushButton(this);
  historyLabel_ = new QLabel(this);
  rows_ = new QSpinBox(this);
  // The range goes in before the value: QSpinBox clamps to the range in force, 0 to 99 by default,
  // so a capacity of 500 would otherwise show as 99.
  rows_->setRange(screen::WaterfallHistory::kMinRows, screen::WaterfallHistory::kMaxRows);
  rows_->setSingleStep(50);
  rows_->setValue(history_.capacity());
  readout_ = new QLabel(this);
  readout_->setMinimumWidth(260);

  auto* bar = new QHBoxLayout;
  bar->addWidget(pause_);
  bar->addSpacing(12);
  bar->addWidget(historyLabel_);
  bar->addWidget(rows_);
  bar->addSpacing(12);
  bar->addWidget(readout_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(canvas_, 1);
  layout->addLayout(bar);

  QObject::connect(pause_, &QPushButton::clicked, this, [this] {
    history_.setPaused(!history_.paused());
    retranslate();
  });
  // editingFinished waits for Enter or loss of focus, so the half-typed 120 of 1200 never reaches
  // setCapacity().
  QObject::connect(rows_, &QSpinBox::editingFinished, this, [this] {
    if (rows_->value() == history_.capacity()) return;
    history_.setCapacity(rows_->value());
    if (links_.historyChanged) links_.historyChanged(history_.capacity());
    poll();
  });
  canvas_->onReadout = [this](const QString& text) { readout_->setText(text); };
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
  timer_.start(kPollMs);
  // Comes last because it also polls, which needs the canvas and labels to exist.
  retranslate();
}

QString WaterfallWindow::text(const std::array<std::string_view, 5>& table) const {
  return languageText(table, links_.language ? links_.language() : 1);
}

void WaterfallWindow::retranslate() {
  // Stored before poll() runs: poll() calls back here while the language differs from
  // shownLangue_, so setting it later would recurse without end.
  shownLangue_ = links_.language ? links_.language() : 1;
  setWindowTitle(text(ui::titre_cascade));
  pause_->setText(text(history_.paused() ? ui::cascade_reprise : ui::cascade_pause));
  historyLabel_->setText(text(ui::cascade_historique));
  poll();
}

void WaterfallWindow::poll() {
  if (links_.language && links_.language() != shownLangue_) retranslate();
  canvas_->refresh();
  const screen::WaterfallHistory::Status s = history_.status();
  WaterfallLook look;
  look.timeAxis = text(ui::cascade_age);
  look.zeroSpanAxis = text(ui::cascade_temps);
  const bool newPlan = s.lastClear == screen::ClearReason::PlanChanged;
  // The note on a new plan wins over the waiting text, even with no rows yet: it shows for 0 to 19
  // rows and goes at 20.
  if (newPlan && s.rows < kClearNoteRows) {
    look.message = text(ui::cascade_efface);
  } else if (s.rows == 0) {
    look.message = text(ui::cascade_attente);
  }
  canvas_->setLook(look);
}

void WaterfallWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (links_.closedByOperator) links_.closedByOperator();
}

void WaterfallWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (links_.resized) links_.resized(size());
}

}  // namespace qtview
