// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window of the program's panel file with the Options callbacks
// bound; menu choices and panel events go through the run-time as the
// operator's would.

#include "ui/language/tests/main_window_fixture.h"
#include "ui/options/menu_option.h"

namespace orv::options::testing {

class OptionsTest : public language::testing::MainWindowTest {
 protected:
  OptionsTest() {
    BindOptions(ctx);
    in->settings.nbMaxAff = 5;
  }

  void choose(int item) {
    ui.OperatorChooseMenuItem(menu(), item);
    ui.ProcessSystemEvents();
  }
  void operatorSets(int panel, int control, const uir::Value& value) {
    ui.OperatorSetValue(panel, control, value);
    ui.ProcessSystemEvents();
  }

  int ctrlAttribute(int panel, int control, uir::CtrlAttr attr) const {
    int v = 0;
    ui.GetCtrlAttribute(panel, control, attr, v);
    return v;
  }
  int panelAttribute(int panel, uir::PanelAttr attr) const {
    int v = 0;
    ui.GetPanelAttribute(panel, attr, v);
    return v;
  }
  int panelsOf(int resource) const {
    return ui.Read([&](const uir::Model& m) {
      int n = 0;
      for (const auto& [handle, panel] : m.panels) n += panel.resource == resource ? 1 : 0;
      return n;
    });
  }
};

}  // namespace orv::options::testing
