// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh run-time with the callback names the panel resource file uses
// declared, a scripted dialog host and a sleeper that does not sleep.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"

namespace uir::testing {

// Declares callback names by kind and sets up the run-time that the tests work on. Declaring comes
// before any load, because a panel file naming an undeclared callback, or one of another kind, is
// refused. Tests then load panels with Load, bind functions to the names, script answers through
// dialogs and read the requested delays from slept.
inline void DeclareApplicationCallbacks(CallbackRegistry& r) {
  for (const char* name :
       {"Controle", "Curseur", "Decadrage", "MesureQPeak", "CalibRampe", "CalibNiveau", "MoveRef",
        "ConfigRef", "ConfigTrace", "NbMax", "Presentation", "Lancer_excel", "Exporter_excel",
        "PanelRecord", "RecordTick"}) {
    r.Declare(name, CallbackKind::Control);
  }
  for (const char* name : {"PanelScan", "FinMax", "FinExport"}) r.Declare(name, CallbackKind::Panel);
  for (const char* name : {"MenuFichier", "MenuSetup", "MenuOption", "MenuAide", "ModifSpan",
                           "MenuTelecommande", "MenuWaterfall", "MenuImage", "MenuRecord"}) {
    r.Declare(name, CallbackKind::Menu);
  }
}

class UirTest : public ::testing::Test {
 protected:
  // The members below are already built when this body runs, so it can use them.
  UirTest() {
    DeclareApplicationCallbacks(ui.Callbacks());
    ui.SetDialogHost(dialogs);
    ui.SetSleeper([this](double s) { slept.push_back(s); });
  }

  int Load(int resource, int parent = 0) {
    const int handle = ui.LoadPanel(parent, "orv7300.uir", resource);
    // Reports the failure but lets the test go on, since a fatal assertion cannot be used in a
    // function that returns a value.
    EXPECT_GT(handle, 0) << ui.LastLoadError();
    return handle;
  }

  Runtime ui;
  std::shared_ptr<ScriptedDialogHost> dialogs = std::make_shared<ScriptedDialogHost>();
  std::vector<double> slept;
};

}  // namespace uir::testing
