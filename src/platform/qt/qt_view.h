// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

namespace uir {
class Runtime;
struct Model;
}  // namespace uir

namespace qtview {

class PanelWindow;

// Shows the run-time model as windows and keeps them current. Model changes
// may come from any thread: they only schedule one repaint on the UI thread,
// so a thread that draws never waits for the screen.
class QtView : public QObject {
 public:
  explicit QtView(uir::Runtime& runtime);
  ~QtView() override;

  // Any thread.
  void modelChanged();
  // UI thread: bring the windows up to the model now.
  void sync();

  PanelWindow* windowFor(int panel) const;
  // The window dialogs should sit over: the top popup, else the active panel
  // window, else the main window.
  QWidget* dialogParent() const;

 private:
  struct Relay;
  void syncFrom(const uir::Model& model);
  PanelWindow* ensureWindow(const uir::Model& model, int panel);

  uir::Runtime& runtime_;
  std::shared_ptr<Relay> relay_;
  std::atomic<bool> syncQueued_{false};
  std::uint64_t shownRevision_ = ~std::uint64_t{0};
  std::map<int, QPointer<PanelWindow>> windows_;
  int mainPanel_ = 0;
  int topPopup_ = 0;
  bool waitCursor_ = false;
};

}  // namespace qtview
