// SPDX-License-Identifier: GPL-3.0-or-later
// Remote control in the desktop programs: the command line's --scpi and the
// Options item that switches the server on and off, its check mark
// following, and a server that cannot listen explained in a popup.

#include "app/remote_menu.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/callbacks.h"
#include "app/panel_scan.h"
#include "app/simulated_station.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "remote/testing/socket_client.h"
#include "testing/recording_driver.h"
#include "ui/panels/callback_names.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Checks remote control from three sides: the command line's options, the menu item with its check
// mark, and a whole program run with a client connecting during start-up. Parse builds the
// argument list for the first group. The RemoteMenuItem fixture loads the main panel and chooses
// the item as an operator would. The last test runs RunApplication with a dialog host that acts as
// the remote client while a notice is up, then has the program quit.
std::optional<RemoteOptions> Parse(std::vector<const char*> args, std::string& error) {
  // The parser expects the layout of main's argv, where index 0 holds the program's name.
  args.insert(args.begin(), "orv7300-sim");
  return ParseRemoteArguments(static_cast<int>(args.size()), const_cast<char**>(args.data()),
                              error);
}

TEST(RemoteArguments, ScpiOptionAmongTheToolkitsOwn) {
  std::string error;
  // Options meant for the toolkit are passed over without an error, and the defaults stay: local
  // address, port 5025, not started.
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
  // The value may also follow an equals sign, and an address may stand before the port.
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
  // Events are processed before returning, so a test can check the effect of the choice on its
  // next line.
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
  // Port 0 lets the system pick a free one, so the test cannot collide with a server already
  // running on the machine.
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
  // Start returns nothing on success and an error otherwise; the clash below needs this server to
  // be really listening.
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
  // rfind with position 0 matches at the beginning alone, so this tests the prefix and leaves the
  // system's own reason open.
  EXPECT_EQ(dialogs->Requests().back().message.rfind("Remote control cannot start: ", 0), 0u);
}

// A port free at the moment of asking.
std::uint16_t FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed sin_port asks bind for a port of the system's choosing; getsockname then reads back
  // which one it was, in network byte order.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// While the first start's notice waits for the operator, a script connects
// and sends its query; the answer comes once start-up is over, read on a
// thread of the test's own whose end quits the program.
class ClientDuringTheNotice : public uir::ScriptedDialogHost {
 public:
  ClientDuringTheNotice(Context& ctx, std::uint16_t port) : ctx_(ctx), port_(port) {}
  ~ClientDuringTheNotice() override {
    // Destroying a joinable thread would terminate the program, and the reader still uses client_
    // and answer until it ends.
    if (reader_.joinable()) reader_.join();
  }
  void Message(const std::string& title, const std::string& message) override {
    ScriptedDialogHost::Message(title, message);
    // The first message alone starts the client; later ones are just recorded by the base class.
    if (client_) return;
    client_ = std::make_unique<remote::testing::SocketClient>(port_);
    connectedDuringNotice = client_->Connected() && client_->Send("*IDN?");
    // A short wait that is expected to run out: start-up cannot go on until this method returns,
    // so the query must still be unanswered.
    answeredDuringNotice = client_->ReadAnswer(std::chrono::milliseconds(300)).has_value();
    // The answer has to be awaited on another thread, because this one must return to let start-up
    // finish.
    reader_ = std::thread([this] {
      answer = client_->ReadAnswer(std::chrono::seconds(10)).value_or("<none>");
      ctx_.ui.PostDeferredCall([this] { StopAcquisitionAndQuit(ctx_); });
    });
  }

  bool connectedDuringNotice = false;
  bool answeredDuringNotice = false;
  std::string answer;

 private:
  Context& ctx_;
  std::uint16_t port_;
  std::unique_ptr<remote::testing::SocketClient> client_;
  std::thread reader_;
};

TEST(RemoteAtStart, TheServerListensBeforeTheFirstStartNoticeIsAnswered) {
  SimulatedStation station(sim::SimulationSetup{}, bridge::SimOptions{});
  Context& ctx = station.context();
  const auto dir =
      std::filesystem::temp_directory_path() / ("orv-remote-start-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(std::filesystem::current_path() / "orv7300.uir", dir / "orv7300.uir",
                             std::filesystem::copy_options::overwrite_existing);
  ctx.ui.SetProjectDir(dir);
  // Waits cost no time in this run.
  ctx.ui.SetSleeper([](double) {});
  BindCallbacks(ctx);
  RemoteOptions o;
  // The client needs the number before the server starts, so port 0 would not do here.
  o.listen.port = FreePort();
  o.onAtStart = true;
  auto host = std::make_shared<ClientDuringTheNotice>(ctx, o.listen.port);
  ctx.ui.SetDialogHost(host);

  // Returns once the reader's deferred call has quit the program, by which time answer has been
  // written.
  EXPECT_EQ(RunApplication(ctx, o), 0);
  ASSERT_FALSE(host->Requests().empty()) << "no start-up notice";
  EXPECT_TRUE(host->connectedDuringNotice);
  EXPECT_FALSE(host->answeredDuringNotice) << "a command ran before the module was up";
  EXPECT_EQ(host->answer.substr(0, 8), "ORV7300,");
  host.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orv
