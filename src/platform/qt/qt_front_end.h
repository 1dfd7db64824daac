// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace uir {
class Runtime;
}

namespace qtview {

class QtDialogHost;
class QtLoopDriver;
class QtTranslations;
class QtView;

// Attaches the Qt desktop to a run-time for as long as it lives: windows for
// the panels, Qt dialogs for the popups, Qt's loop for RunUserInterface.
// Needs a QApplication; create it on the thread that will be the UI thread.
class QtFrontEnd {
 public:
  explicit QtFrontEnd(uir::Runtime& runtime);
  ~QtFrontEnd();
  QtFrontEnd(const QtFrontEnd&) = delete;
  QtFrontEnd& operator=(const QtFrontEnd&) = delete;

  QtView& view() { return *view_; }
  QtDialogHost& dialogs() { return *dialogs_; }
  // Qt's own dialogs follow the operator's language (`langue` as the
  // program numbers languages); false when Qt has no file for it.
  bool setLanguage(int langue);

 private:
  uir::Runtime& runtime_;
  std::unique_ptr<QtView> view_;
  std::shared_ptr<QtDialogHost> dialogs_;
  std::shared_ptr<QtLoopDriver> loop_;
  std::unique_ptr<QtTranslations> translations_;
};

// What runDesktop returns when there is no display to open windows on.
inline constexpr int kNoDisplay = -100;

// The desktop executables' whole life: makes the QApplication, attaches the
// front end, runs `appMain` (which loads panels and calls RunUserInterface)
// and returns its result, or kNoDisplay (after one line on stderr) when no
// display is available. Run it on the thread that created the run-time.
int runDesktop(uir::Runtime& runtime, int argc, char** argv, const std::function<int()>& appMain);
// The same for an `appMain` that adds windows of its own to the front end.
int runDesktop(uir::Runtime& runtime, int argc, char** argv,
               const std::function<int(QtFrontEnd&)>& appMain);

}  // namespace qtview
