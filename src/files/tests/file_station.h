// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application on a simulated station for the file procedures: callbacks
// bound as the program binds them, the main panel and its menu bar, the
// module up and sweeping, popups answered from a script, and a program
// directory of its own that is removed afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "app/callbacks.h"
#include "app/simulated_station.h"
#include "platform/uir/file_helpers.h"
#include "platform/uir/runtime.h"
#include "platform/uir/scripted_dialog_host.h"
#include "sim/module/simulation_setup.h"
#include "sweep/planning/callback_replay.h"
#include "testing/acquisition_teardown.h"
#include "uir_constants.h"

namespace orv::files::testing {

inline sim::SimulationSetup OneCarrierScene() {
  return sim::setupFromJson(nlohmann::json::parse(R"({
      "identity": 3, "noise_figure_db": 25,
      "emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]})"),
                            "one-carrier scene");
}

// A fresh directory under the temporary directory, removed with the object.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("orv-files-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The panel resource file beside the "program" in `dir`, as the build
// places it beside the executables.
inline void InstallResources(const std::filesystem::path& dir) {
  std::filesystem::copy_file(uir::ProgramDirectory() / "orv7300.uir", dir / "orv7300.uir",
                             std::filesystem::copy_options::overwrite_existing);
}

class FileStation : public ::testing::Test {
 protected:
  FileStation() : station(OneCarrierScene(), bridge::SimOptions{}) {
    ui().SetSleeper([](double) {});
    InstallResources(dir.path());
    ui().SetProjectDir(dir.path());
    ui().SetDialogHost(dialogs);
    BindCallbacks(ctx());
    main = ui().LoadPanel(0, "orv7300.uir", MAIN);
    in().app.Panel[MAIN] = main;
    menu = ui().GetPanelMenuBar(main);
    in().app.menu = menu;
    in().app.directory = dir.path().string();
    in().app.rep_ini = (dir.path() / "orv7300.ini").string();
    ReplayCommit(ctx(), MAIN_SPAN);
    EXPECT_EQ(in().module.ComI2C, 1);
  }
  ~FileStation() override { orv::testing::EndAcquisition(in(), ui()); }

  Context& ctx() { return station.context(); }
  Instrument& in() { return station.instrument(); }
  uir::Runtime& ui() { return station.ui(); }

  void Choose(int item) { CallMenuCallback(ui(), menu, item, main); }
  void Commit(int control, int value) {
    ui().SetCtrlVal(main, control, value);
    CallCtrlCallback(ui(), main, control, uir::EVENT_COMMIT);
  }
  int Checked(int item) {
    int v = 0;
    ui().GetMenuBarAttribute(menu, item, uir::MenuAttr::Checked, v);
    return v;
  }
  std::string Title() {
    std::string title;
    ui().GetPanelAttribute(main, uir::PanelAttr::Title, title);
    return title;
  }
  // Messages shown so far, in order.
  std::vector<std::string> Messages() {
    std::vector<std::string> shown;
    for (const auto& r : dialogs->Requests())
      if (r.kind == "message") shown.push_back(r.message);
    return shown;
  }
  // Waits until a sweep begun after now has been drawn.
  bool AwaitFreshTrace() {
    const unsigned begun = in().flags.sweepsBegun.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (in().flags.sweepsBegun.load() < begun + 3) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  ScratchDirectory dir;
  std::shared_ptr<uir::ScriptedDialogHost> dialogs = std::make_shared<uir::ScriptedDialogHost>();
  SimulatedStation station;
  int main = 0;
  int menu = 0;
};

}  // namespace orv::files::testing
