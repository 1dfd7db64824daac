// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program, start-up to a confirmed quit, headless on the
// simulated module: the settings file and the start-up configuration (the
// simulated analyser's own "orv7300-sim.ini" and "dem-sim.conf") as the next
// run finds them.

#include "files/settings_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "app/application.h"
#include "files/file_locations.h"
#include "files/formats/configuration_text.h"
#include "files/formats/text_lines.h"
#include "files/tests/file_station.h"
#include "testing/german_locale.h"
#include "testing/recording_driver.h"

namespace orv::files::testing {
namespace {

using uir::ScriptedDialogHost;

constexpr std::string_view kFourEmptyRecentLines = "\r\n\r\n\r\n\r\n";

std::string DefaultLines(const std::filesystem::path& programDir) {
  return "1 0\r\n0\r\n" + programDir.string() +
         "\r\n16711680\r\n255\r\n32768\r\n16711935\r\n1\r\n20\r\n10\r\n620\r\n640\r\n0\r\n***\r\n";
}

// One run of the program. The operator's actions are queued from another
// thread once the main window shows, as a desktop would deliver them; then
// the quit is confirmed.
class Session {
 public:
  using Operator =
      std::function<void(uir::Runtime& ui, ScriptedDialogHost& dialogs, int main, int menu)>;

  explicit Session(const std::filesystem::path& programDir)
      : station_(OneCarrierScene(), bridge::SimOptions{}) {
    ui().SetSleeper([](double) {});
    InstallResources(programDir);
    ui().SetProjectDir(programDir);
    ui().SetDialogHost(dialogs_);
    BindCallbacks(station_.context());
  }

  // `whileShown` runs on the operator's thread as soon as the window shows.
  void Run(const Operator& acts = {}, const std::function<void()>& whileShown = {}) {
    std::thread operatorThread([&] {
      const auto [main, menu] = AwaitMainWindow();
      if (main == 0) return;
      if (whileShown) whileShown();
      if (acts) acts(ui(), *dialogs_, main, menu);
      dialogs_->AnswerGeneric(ScriptedDialogHost::Click{1});
      ui().OperatorClosePanel(main);
    });
    code_ = RunApplication(station_.context());
    operatorThread.join();
  }

  Instrument& in() { return station_.instrument(); }
  uir::Runtime& ui() { return station_.ui(); }
  int code() const { return code_; }
  std::vector<std::string> Messages() const {
    std::vector<std::string> shown;
    for (const auto& r : dialogs_->Requests())
      if (r.kind == "message") shown.push_back(r.message);
    return shown;
  }

 private:
  std::pair<int, int> AwaitMainWindow() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      const auto found = ui().Read([](const uir::Model& m) {
        for (const auto& [handle, p] : m.panels)
          if (p.constName == "MAIN" && p.visible) return std::pair{handle, p.menuBar};
        return std::pair{0, 0};
      });
      if (found.first != 0) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << "the main window never showed";
    return {0, 0};
  }

  std::shared_ptr<ScriptedDialogHost> dialogs_ = std::make_shared<ScriptedDialogHost>();
  SimulatedStation station_;
  int code_ = -1;
};

class Sessions : public ::testing::Test {
 protected:
  // The simulated analyser's files; the instrument's are named in the tests
  // that run it.
  std::filesystem::path Ini() const { return dir.path() / kSimulatedSettingsFileName; }
  std::filesystem::path DemConf() const { return dir.path() / kSimulatedStartupConfigurationName; }
  ScratchDirectory dir;
};

TEST_F(Sessions, FirstStartWritesTheDefaultsSaysSoOnceAndRunsInEnglish) {
  Session first(dir.path());
  std::string atStart;
  first.Run({}, [&] { atStart = ReadBytes(Ini()); });
  EXPECT_EQ(atStart, DefaultLines(dir.path()));
  EXPECT_EQ(first.Messages(), std::vector<std::string>{"File ORV7300.INI not found"});
  EXPECT_EQ(first.in().app.langue, 1);
  EXPECT_EQ(first.in().module.ComI2C, 1);
  // Saving on exit is the default: the same lines, with four empty recent lines.
  EXPECT_EQ(ReadBytes(Ini()), DefaultLines(dir.path()) + std::string(kFourEmptyRecentLines));
  EXPECT_FALSE(std::filesystem::exists(DemConf()));

  Session second(dir.path());
  second.Run();
  EXPECT_TRUE(second.Messages().empty());
}

TEST_F(Sessions, LastConfigurationComesBackWithQuasiPeakHoldAndPeakTable) {
  {
    // The first run on a German desktop: the files must not notice.
    const ::orv::testing::GermanLocale german;
    Session first(dir.path());
    first.Run([](uir::Runtime& ui, ScriptedDialogHost&, int main, int menu) {
      ui.OperatorChooseMenuItem(menu, MAINMENU_OPTIONS_STARTLAST);
      ui.OperatorSetValue(main, MAIN_SPAN, uir::Value{10});
      ui.OperatorChooseMenuItem(menu, MAINMENU_SETUP_DBUV);
      ui.OperatorChooseMenuItem(menu, MAINMENU_SETUP_AVG8);
      ui.OperatorChooseMenuItem(menu, MAINMENU_OPTIONS_PEAKS);
      ui.OperatorChooseMenuItem(menu, MAINMENU_SETUP_QPEAK);
      ui.OperatorChooseMenuItem(menu, MAINMENU_SETUP_RUNSTOP);
    });
  }
  const std::string saved = ReadBytes(DemConf());
  const Configuration c = ParseConfiguration(SplitLines(saved), {});
  EXPECT_EQ(c.Span, 10);
  EXPECT_NE(saved.find("\r\n500.000000 0\r\n"), std::string::npos) << saved;
  EXPECT_EQ(c.dB, 1);
  EXPECT_EQ(c.CoefMoy, 3);
  EXPECT_EQ(c.RunStop, 1);
  EXPECT_GT(c.ScanEnCours, 10);
  EXPECT_EQ(c.DetectMax, 1);

  Session second(dir.path());
  second.Run();
  EXPECT_EQ(second.in().module.ComI2C, 1);
  EXPECT_EQ(second.in().settings.Span, 10u);
  EXPECT_DOUBLE_EQ(second.in().settings.Freq, 500.0);
  EXPECT_EQ(second.in().settings.dB, 1);
  EXPECT_EQ(second.in().settings.DetectMax, 1);
  EXPECT_GT(second.in().app.ScanEnCoursAtQuit, 10) << "quasi-peak restored";
  EXPECT_EQ(second.in().app.RunStopAtQuit, 1) << "hold restored";
  EXPECT_EQ(ReadBytes(DemConf()), saved) << "every value came back";
  EXPECT_TRUE(second.Messages().empty());
}

TEST_F(Sessions, SavingOffKeepsTheSettingsAndTheRecentListSurvives) {
  const auto cfg = dir.path() / "a.cfg";
  WriteBytes(cfg, kDefaultConfigurationText);
  Session first(dir.path());
  first.Run();  // writes the defaults
  const std::string before = ReadBytes(Ini());

  Session second(dir.path());
  second.Run([&](uir::Runtime& ui, ScriptedDialogHost& dialogs, int main, int menu) {
    ui.OperatorMovePanel(main, 200, 300);  // not kept: saving is off
    ui.OperatorChooseMenuItem(menu, MAINMENU_OPTIONS_SAVEONEXIT);
    dialogs.AnswerFile({uir::VAL_EXISTING_FILE_SELECTED, cfg.string()});
    ui.OperatorChooseMenuItem(menu, MAINMENU_FILE_OPENCONFIG);
  });
  std::string expected = before.substr(0, before.find("***\r\n") + 5);
  expected.replace(0, 3, "0 0");
  EXPECT_EQ(ReadBytes(Ini()), expected + "__1 " + cfg.string() + "\r\n\r\n\r\n\r\n");

  Session third(dir.path());
  third.Run();
  EXPECT_EQ(third.in().app.nom[0], "__1 " + cfg.string());
  EXPECT_NE(third.in().app.fichierMenu[0], 0);
  EXPECT_TRUE(ReadBytes(Ini()).starts_with("0 0\r\n")) << "still off";
}

TEST_F(Sessions, WindowAboveTheScreenIsStoredAtTop10) {
  Session first(dir.path());
  first.Run([](uir::Runtime& ui, ScriptedDialogHost&, int main, int) {
    ui.OperatorMovePanel(main, -30, 50);
  });
  const std::string written = ReadBytes(Ini());
  const auto lines = SplitLines(written);
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[8], "10");
  EXPECT_EQ(lines[9], "50");
}

TEST_F(Sessions, UnknownStartOptionStillBringsTheModuleUp) {
  std::string damaged = DefaultLines(dir.path());
  damaged.replace(0, 3, "1 7");
  WriteBytes(Ini(), damaged);
  Session first(dir.path());
  first.Run();
  EXPECT_EQ(first.in().module.ComI2C, 1);
  EXPECT_TRUE(ReadBytes(Ini()).starts_with("1 0\r\n"));
}

// "web-addresses.conf" beside the settings file is read at start and never
// written; the settings file keeps its fourteen lines; a refused line is
// said on stderr and its default stays.
TEST_F(Sessions, WebAddressFileBesideTheSettingsFeedsTheHelpMenu) {
  const std::string web =
      "# site of the lab\nsupport_english = https://lab.example/orv/support\n"
      "home_page = javascript:alert(1)\n";
  WriteBytes(dir.path() / "web-addresses.conf", web);
  std::vector<std::string> opened;
  Session first(dir.path());
  first.ui().SetDocumentOpener([&opened](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  ::testing::internal::CaptureStderr();
  first.Run([](uir::Runtime& ui, ScriptedDialogHost&, int, int menu) {
    ui.OperatorChooseMenuItem(menu, MAINMENU_HELP_SUPPORT);
  });
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(opened, std::vector<std::string>{"https://lab.example/orv/support"});
  EXPECT_EQ(first.in().app.web.homePage, WebAddresses{}.homePage);
  EXPECT_NE(said.find((dir.path() / "web-addresses.conf").string() + ": line 3: address refused"),
            std::string::npos)
      << said;
  EXPECT_EQ(ReadBytes(dir.path() / "web-addresses.conf"), web);
  EXPECT_EQ(ReadBytes(Ini()), DefaultLines(dir.path()) + std::string(kFourEmptyRecentLines));
}

TEST_F(Sessions, WithoutAWebAddressFileTheLocalPagesOpenAndNoneIsWritten) {
  std::vector<std::string> opened;
  Session first(dir.path());
  first.ui().SetDocumentOpener([&opened](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  first.Run([](uir::Runtime& ui, ScriptedDialogHost&, int, int menu) {
    ui.OperatorChooseMenuItem(menu, MAINMENU_HELP_SUPPORT);
  });
  EXPECT_EQ(opened, std::vector<std::string>{(dir.path() / "support_GB.html").string()});
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "web-addresses.conf"));
}

// A web-address file that cannot be read (here a directory of that name)
// is said once and leaves the local pages; addresses of an earlier reading
// do not linger.
TEST(WebAddressFile, UnreadableFileIsSaidAndTheDefaultsStay) {
  ScratchDirectory dir;
  std::filesystem::create_directories(dir.path() / "web-addresses.conf");
  Application app;
  app.rep_ini = (dir.path() / "orv7300.ini").string();
  app.web.homePage = "https://left.example/over";
  std::ostringstream notes;
  LoadWebAddresses(app, notes);
  EXPECT_EQ(notes.str(),
            (dir.path() / "web-addresses.conf").string() + ": cannot be read, ignored\n");
  EXPECT_EQ(app.web.homePage, WebAddresses{}.homePage);
}

// A settings file that cannot be replaced (here a directory of that name): the
// start says it is missing and that it cannot be saved, the exit says it
// cannot be saved; nothing is lost.
TEST_F(Sessions, SettingsFileThatCannotBeWrittenIsReported) {
  std::filesystem::create_directories(Ini() / "keep");
  Session first(dir.path());
  first.Run();
  const auto said = first.Messages();
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0], "File ORV7300.INI not found");
  EXPECT_EQ(said[1], "Cannot save the file, the previous file is kept\n" + Ini().string());
  EXPECT_EQ(said[2], said[1]);
  EXPECT_TRUE(std::filesystem::exists(Ini() / "keep"));
}

// Without a module, "Start with last configuration" says why once and stops:
// nothing more is replayed towards a link that is not open, nothing saved.
// The simulator's set-up, even an open peak table and a last configuration
// to start with, never becomes the instrument's: each keeps its own files.
TEST_F(Sessions, TheSimulatedAnalyserKeepsItsSettingsApartFromTheInstruments) {
  const std::filesystem::path instrumentIni = dir.path() / kSettingsFileName;
  const std::filesystem::path instrumentConf = dir.path() / kStartupConfigurationName;
  std::string lines = DefaultLines(dir.path());
  lines.replace(0, 3, "1 1");
  WriteBytes(instrumentIni, lines + std::string(kFourEmptyRecentLines));
  WriteBytes(instrumentConf, kDefaultConfigurationText);
  Session simulated(dir.path());
  simulated.Run([](uir::Runtime& ui, ScriptedDialogHost&, int main, int menu) {
    ui.OperatorChooseMenuItem(menu, MAINMENU_OPTIONS_STARTLAST);
    ui.OperatorSetValue(main, MAIN_SPAN, uir::Value{10});
    ui.OperatorChooseMenuItem(menu, MAINMENU_OPTIONS_PEAKS);
  });
  EXPECT_EQ(ReadBytes(instrumentIni), lines + std::string(kFourEmptyRecentLines));
  EXPECT_EQ(ReadBytes(instrumentConf), kDefaultConfigurationText);
  EXPECT_TRUE(ReadBytes(Ini()).starts_with("1 1\r\n")) << "the simulator's own choice";
  EXPECT_NE(ReadBytes(DemConf()), kDefaultConfigurationText);
}

TEST_F(Sessions, LastConfigurationWithoutAModuleSaysSoOnce) {
  const std::filesystem::path instrumentIni = dir.path() / kSettingsFileName;
  std::string lines = DefaultLines(dir.path());
  lines.replace(0, 3, "1 1");
  WriteBytes(instrumentIni, lines);
  WriteBytes(dir.path() / kStartupConfigurationName, kDefaultConfigurationText);
  InstallResources(dir.path());
  Instrument in;
  uir::Runtime ui;
  ::orv::testing::RecordingDriver driver;
  Context ctx{in, ui, driver};
  auto dialogs = std::make_shared<ScriptedDialogHost>();
  ui.SetDialogHost(dialogs);
  ui.SetSleeper([](double) {});
  ui.SetProjectDir(dir.path());
  BindCallbacks(ctx);
  EXPECT_EQ(RunApplication(ctx), 0);
  EXPECT_EQ(in.module.ComI2C, 0);
  int shown = 0;
  for (const auto& r : dialogs->Requests()) shown += r.kind == "message" ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ReadBytes(instrumentIni), lines);
}

}  // namespace
}  // namespace orv::files::testing
