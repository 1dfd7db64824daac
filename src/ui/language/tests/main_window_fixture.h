// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's panel file in a headless run-time: the main window with its
// menu bar and the export panel loaded as at start-up, over a fresh
// instrument. The bridge is never used.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "state/context.h"
#include "trace/tests/display_fixture.h"
#include "trace/tests/trace_fixture.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv::language::testing {

// Builds a main window and an export panel for each test and offers short readers for what they
// show. The constructor stores the panel and menu bar handles in the instrument's `app`, where the
// code under test looks for them, and main() and menu() read them back from there. Tests act
// through `ctx`, which ties together the same runtime and instrument that the readers and the `in`
// pointer inspect.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    // Comes before the first LoadPanel, so the callback names are declared by the time the panel
    // file is read.
    DeclareCallbackNames(ui.Callbacks());
    ui.SetDialogHost(dialogs);
    auto& app = in->app;
    app.Panel[MAIN] = ui.LoadPanel(0, "orv7300.uir", MAIN);
    app.Panel[EXPORT] = ui.LoadPanel(0, "orv7300.uir", EXPORT);
    app.menu = ui.GetPanelMenuBar(app.Panel[MAIN]);
    // EXPECT and not ASSERT, because gtest's fatal assertions return from the function, which a
    // constructor does not allow.
    EXPECT_GT(app.Panel[MAIN], 0) << ui.LastLoadError();
    EXPECT_GT(app.Panel[EXPORT], 0) << ui.LastLoadError();
  }

  int main() const { return in->app.Panel[MAIN]; }
  int menu() const { return in->app.menu; }

  std::string itemLabel(int item) const {
    std::string label;
    ui.GetMenuBarAttribute(menu(), item, uir::MenuAttr::ItemName, label);
    return label;
  }
  std::string menuLabel(int item) const {
    std::string label;
    ui.GetMenuBarAttribute(menu(), item, uir::MenuAttr::MenuName, label);
    return label;
  }
  bool checked(int item) const {
    int v = 0;
    ui.GetMenuBarAttribute(menu(), item, uir::MenuAttr::Checked, v);
    return v != 0;
  }
  std::string label(int panel, int control) const {
    std::string text;
    ui.GetCtrlAttribute(panel, control, uir::CtrlAttr::LabelText, text);
    return text;
  }
  std::string title(int panel) const {
    std::string text;
    ui.GetPanelAttribute(panel, uir::PanelAttr::Title, text);
    return text;
  }

  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  uir::Runtime ui;
  trace::testing::NoBridge ft;
  std::unique_ptr<Instrument> in = trace::testing::makeInstrument();
  // Stays the last member: members are initialised in declaration order, and this one is built
  // from `in`, `ui` and `ft`.
  Context ctx{*in, ui, ft};
};

}  // namespace orv::language::testing
