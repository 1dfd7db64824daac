// SPDX-License-Identifier: GPL-3.0-or-later
// Remote control in the desktop programs: the command line's --scpi and the
// Options item that switches the server on and off, its check mark
// following, and a server that cannot listen explained in a popup.

#include "app/remote_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "testing/recording_driver.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv {
namespace {

std::optional<RemoteOptions> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "orv7300-sim");
  return ParseRemoteArguments(static_cast<int>(args.size()), const_cast<char**>(args.data()),
                              error);
}

TEST(RemoteArguments, ScpiOptionAmongTheToolkitsOwn) {
  std::string error;
  const auto none = Parse({"-platform", "offscreen"}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->onAtStart);
  EXPECT_EQ(none->listen.address, "127.0.0.1");
  EXPECT_EQ(none->listen.port, 5025);

  const auto given = Parse({"--scpi", "6000", "--scpi-files-anywhere"}, error);
  ASSERT_TRUE(given);
  EXPECT_TRUE(given->onAtStart);
  EXPECT_TRUE(given->filesAnywhere);
  EXPECT_EQ(given->listen.port, 6000);
  EXPECT_EQ(Parse({"--scpi=0.0.0.0:7000"}, error)->listen.address, "0.0.0.0");

  EXPECT_FALSE(Parse({"--scpi", "here"}, error));
  EXPECT_EQ(error, "--scpi: 'here' is not [ADDR:]PORT");
  EXPECT_FALSE(Parse({"--scpi"}, error));
}

class RemoteMenuItem : public ::testing::Test {
 protected:
  RemoteMenuItem() : ctx{in, ui, driver} {
    ui.SetDialogHost(dialogs);
    DeclareCallbackNames(ui.Callbacks());
    in.app.Panel[MAIN] = ui.LoadPanel(0, "orv7300.uir", MAIN);
    in.app.menu = ui.GetPanelMenuBar(in.app.Panel[MAIN]);
  }
  bool Checked() {
    int checked = 0;
    ui.GetMenuBarAttribute(in.app.menu, MAINMENU_OPTIONS_REMOTECONTROL, uir::MenuAttr::Checked,
                           checked);
    return checked != 0;
  }
  void ChooseItem() {
    ui.OperatorChooseMenuItem(in.app.menu, MAINMENU_OPTIONS_REMOTECONTROL);
    ui.ProcessSystemEvents();
  }

  Instrument in;
  uir::Runtime ui;
  testing::RecordingDriver driver;
  Context ctx;
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
};

TEST_F(RemoteMenuItem, SwitchesOnAndOffWithItsCheckMark) {
  RemoteOptions o;
  o.listen.port = 0;
  RemoteMenu menu(ctx, o);
  menu.Bind();
  ChooseItem();
  EXPECT_TRUE(menu.Running());
  EXPECT_TRUE(Checked());
  ChooseItem();
  EXPECT_FALSE(menu.Running());
  EXPECT_FALSE(Checked());
}

TEST_F(RemoteMenuItem, ABusyPortIsExplainedAndLeftOff) {
  // Another program already listens on the port.
  remote::RemoteControl other(ctx, {});
  remote::ServerOptions any;
  any.port = 0;
  ASSERT_EQ(other.Start(any), std::nullopt);

  RemoteOptions clash;
  clash.listen.port = other.Port();
  clash.onAtStart = true;
  RemoteMenu menu(ctx, clash);
  menu.StartIfAsked();
  EXPECT_FALSE(menu.Running());
  EXPECT_FALSE(Checked());
  ASSERT_FALSE(dialogs->Requests().empty());
  EXPECT_EQ(dialogs->Requests().back().title, "Error");
  EXPECT_EQ(dialogs->Requests().back().message.rfind("Remote control cannot start: ", 0), 0u);
}

}  // namespace
}  // namespace orv
