// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu on a sweeping simulated station: configuration and span
// files saved and opened through the dialogs, the overwrite question, the
// default configuration, failures reported without changing anything, and a
// configuration applied the same whatever the detector before.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "files/configuration_state.h"
#include "files/file_commands.h"
#include "files/formats/configuration_text.h"
#include "files/formats/span_text.h"
#include "files/lecture_config.h"
#include "files/menu_fichier.h"
#include "files/recent_files.h"
#include "files/tests/file_station.h"

namespace orv::files::testing {
namespace {

using uir::FileSelectAnswer;
using uir::ScriptedDialogHost;

// Drives the File menu callbacks on a simulated, sweeping analyser and checks the results in the
// files on disk, the settings, the window title and the recent list. A test queues the answers to
// the dialogs first, then chooses the menu item, because the callback collects the answers while
// it runs. Expected values come from a snapshot of the settings, from the file parsed again, or
// from text written out in the test. The trace memory is shared with the running sweep, so it is
// read under planLock.
constexpr int kRbw120kHzIndex = 1;

class FileMenu : public FileStation {
 protected:
  // The flag only picks the code the dialog returns; the disk is not looked at, so the caller must
  // keep it in step with the real file.
  void AnswerFile(const std::filesystem::path& path, bool exists) {
    dialogs->AnswerFile(FileSelectAnswer{
        exists ? uir::VAL_EXISTING_FILE_SELECTED : uir::VAL_NEW_FILE_SELECTED, path.string()});
  }
  // Filters the log of the fixture's own dialog host, oldest first, over the whole test so far.
  // Plain messages have another kind and are read with Messages().
  std::vector<uir::GenericPopupRequest> Questions() {
    std::vector<uir::GenericPopupRequest> asked;
    for (const auto& r : dialogs->Requests())
      if (r.kind == "generic") asked.push_back(r.generic);
    return asked;
  }
  // Fills six fields and leaves the rest at their defaults, so comparing two snapshots says
  // nothing about the other fields.
  Configuration Present() {
    Configuration c;
    c.Span = static_cast<int>(in().settings.Span);
    c.Freq = in().settings.Freq;
    c.FiltreA = in().settings.FiltreA;
    c.dB = in().settings.dB;
    c.CoefMoy = in().settings.CoefMoy;
    c.ScanEnCours = in().flags.ScanEnCours;
    return c;
  }
};

TEST_F(FileMenu, SavedConfigurationOpensBackAndEntersTheRecentList) {
  Commit(MAIN_SPAN, 10);
  // Commit() takes an int, so a fractional centre is set and committed by hand.
  ui().SetCtrlVal(main, MAIN_CENTER, 433.92);
  CallCtrlCallback(ui(), main, MAIN_CENTER, uir::EVENT_COMMIT);
  ui().SetCtrlIndex(main, MAIN_RBW, kRbw120kHzIndex);
  CallCtrlCallback(ui(), main, MAIN_RBW, uir::EVENT_COMMIT);
  Choose(MAINMENU_SETUP_DBUV);
  Choose(MAINMENU_SETUP_AVG8);
  // Taken before the save and the reset, so that it can be compared with what the file brings
  // back.
  const Configuration saved = Present();

  AnswerFile(dir.path() / "setup", false);  // typed without extension
  Choose(MAINMENU_FILE_SAVECONFIG);
  const auto file = dir.path() / "setup.cfg";
  ASSERT_TRUE(std::filesystem::exists(file));
  // Sixteen characters are the span line, "10" with CR and LF (4), and "433.920000 0" (12).
  EXPECT_EQ(ReadBytes(file).substr(0, 16), "10\r\n433.920000 0");

  // Moves span and averaging away from the saved values; without this step the reopening below
  // would prove nothing.
  Choose(MAINMENU_FILE_DEFAULT);
  EXPECT_EQ(in().settings.Span, 1000u);
  EXPECT_EQ(in().settings.CoefMoy, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "def_ini.cfg"));

  AnswerFile(file, true);
  Choose(MAINMENU_FILE_OPENCONFIG);
  EXPECT_EQ(Present(), saved);
  EXPECT_EQ(in().app.nom[0], "__1 " + file.string());
  EXPECT_NE(in().app.fichierMenu[0], 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FileMenu, ExistingFileIsReplacedOnlyAfterYesAndNoAsksAgain) {
  const auto file = dir.path() / "old.cfg";
  WriteBytes(file, "old");
  // "No" (Escape) asks again; the second time the operator cancels.
  AnswerFile(file, true);
  // Only one file answer is queued, so the file dialog that follows "No" finds none and ends the
  // save.
  dialogs->AnswerGeneric(ScriptedDialogHost::Key::Escape);
  Choose(MAINMENU_FILE_SAVECONFIG);
  EXPECT_EQ(ReadBytes(file), "old");
  const auto asked = Questions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Save");
  EXPECT_EQ(asked[0].message, "File already exists !   Replace existing file ?\n");
  EXPECT_EQ(asked[0].buttons[0], "Yes");
  EXPECT_EQ(asked[0].buttons[1], "No");
  // Button numbers count from 1 while the array counts from 0: button 2 is buttons[1], "No".
  EXPECT_EQ(asked[0].activeButton, 2);
  EXPECT_EQ(asked[0].enterButton, 2);  // Enter answers "No" too
  EXPECT_EQ(asked[0].escapeButton, 2);

  AnswerFile(file, true);
  dialogs->AnswerGeneric(ScriptedDialogHost::Click{1});
  Choose(MAINMENU_FILE_SAVECONFIG);
  // Nothing changes the settings between the save and this line, so formatting them again must
  // give the same bytes.
  EXPECT_EQ(ReadBytes(file), SauveConfig(in()));
}

// Holds the trace while the operator chooses, then sweeps on.
class RecordingHold : public ScriptedDialogHost {
 public:
  explicit RecordingHold(Instrument& in) : in_(in) {}
  uir::FileSelectAnswer SelectFile(const uir::FileSelectRequest& request) override {
    // Read before the scripted answer is returned, which is the moment the operator would be
    // looking at the dialog.
    heldWhileChoosing = in_.settings.RunStop.load();
    return ScriptedDialogHost::SelectFile(request);
  }
  // Stays -1 if no file dialog was opened, which neither 0 (sweeping) nor 1 (held) can be mistaken
  // for.
  int heldWhileChoosing = -1;

 private:
  Instrument& in_;
};

TEST_F(FileMenu, SpanFileRoundTripGivesTheSavedTraceAsMemoryAndNamesTheFile) {
  auto hold = std::make_shared<RecordingHold>(in());
  // Replaces the fixture's host: from here answers go to hold, and AnswerFile(), Messages() and
  // Questions() would address the wrong one.
  ui().SetDialogHost(hold);
  Commit(MAIN_SPAN, 10);
  ui().SetCtrlVal(main, MAIN_CENTER, 433.92);
  CallCtrlCallback(ui(), main, MAIN_CENTER, uir::EVENT_COMMIT);
  // Lets several sweeps begin after the change of span and centre, so the saved trace belongs to
  // the new settings.
  ASSERT_TRUE(AwaitFreshTrace());

  const auto file = dir.path() / "trace.spn";
  hold->AnswerFile({uir::VAL_NEW_FILE_SELECTED, file.string()});
  Choose(MAINMENU_FILE_SAVESPAN);
  EXPECT_EQ(hold->heldWhileChoosing, 1);
  EXPECT_EQ(in().settings.RunStop, 0) << "sweeping again afterwards";

  const SpanFile saved = ParseSpanFile(ReadBytes(file), {}, 5010);
  ASSERT_EQ(saved.levels.size(), in().plan.NbFreq);
  EXPECT_EQ(saved.configuration.Span, 10);
  // The scene has one carrier of -37 dBm at 433.92 MHz, the centre of this span.
  const auto peak = std::max_element(saved.levels.begin(), saved.levels.end());
  EXPECT_NEAR(*peak, -37.0, 2.0) << "a whole sweep with the carrier in it";

  // Leaves the saved span, so that the 10 MHz seen after opening can only come from the file.
  Choose(MAINMENU_FILE_DEFAULT);
  ASSERT_EQ(in().settings.Span, 1000u);
  hold->AnswerFile({uir::VAL_EXISTING_FILE_SELECTED, file.string()});
  Choose(MAINMENU_FILE_OPENSPAN);
  EXPECT_EQ(Title(), "ORV7300 - trace.spn \u2013 simulated module");
  EXPECT_EQ(in().settings.Span, 10u);
  EXPECT_EQ(Checked(MAINMENU_OPTIONS_MEMREF), 1);
  std::vector<double> memory;
  {
    std::scoped_lock lock(in().flags.planLock);
    // Copied under the lock and compared after its release, so the sweep is not kept waiting. Only
    // the first NbFreq points belong to the present plan.
    memory.assign(in().buffers.nivMem.begin(), in().buffers.nivMem.begin() + in().plan.NbFreq);
  }
  ASSERT_EQ(memory.size(), saved.levels.size());
  for (std::size_t i = 0; i < memory.size(); ++i)
    EXPECT_NEAR(memory[i], saved.levels[i], 1e-9) << i;
  EXPECT_EQ(in().app.nom[0], "__1 " + file.string());
}

TEST_F(FileMenu, ShortSpanFileFillsTheRestAsUnmeasuredAndSaysSo) {
  const auto file = dir.path() / "short.spn";
  WriteBytes(
      file,
      FormatSpanFile(
          Configuration{.Span = 10, .Freq = 433.92, .RunStop = 1, .ScanEnCours = 2, .nbMaxAff = 5},
          std::vector<double>(10, -55.0)));
  LectureFichierSpn(ctx(), file.string());
  // Index 10 is the first point the file lacks; a plan of ten points or fewer would leave nothing
  // to fill.
  ASSERT_GT(in().plan.NbFreq, 10u);
  std::scoped_lock lock(in().flags.planLock);
  const auto& mem = in().buffers.nivMem;
  // The ten levels occupy indexes 0 to 9, and filling starts at 10 and runs to the last point of
  // the plan.
  EXPECT_EQ(mem[9], -55.0);
  EXPECT_EQ(mem[10], kNotMeasured);
  EXPECT_EQ(mem[in().plan.NbFreq - 1], kNotMeasured);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "The file holds fewer points than the sweep: the missing points are shown as not "
            "measured.");
}

TEST_F(FileMenu, FileThatCannotBeReadIsReportedAndChangesNothing) {
  // Differs from the default span of 1000, so a silent reset would be noticed.
  Commit(MAIN_SPAN, 20);
  const std::string title = Title();
  const auto gone = dir.path() / "gone.spn";
  LectureFichierSpn(ctx(), gone.string());
  // This call hands its error back without a message, which is why just one message, for the span
  // file, is expected below.
  EXPECT_EQ(LoadConfigurationFile(ctx(), dir.path()), FileError::CannotOpen);  // a directory
  EXPECT_EQ(in().settings.Span, 20u);
  EXPECT_EQ(Title(), title);
  EXPECT_EQ(in().app.nom[0], "");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Cannot open the file\n" + gone.string());
}

TEST_F(FileMenu, FailedSaveIsReportedInTheOperatorsLanguage) {
  Choose(MAINMENU_OPTIONS_GERMAN);
  // The parent directory does not exist, so the file cannot be created whatever the user's rights.
  const auto target = dir.path() / "no-such-directory" / "x.cfg";
  AnswerFile(target, false);
  Choose(MAINMENU_FILE_SAVECONFIG);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Datei kann nicht gespeichert werden, die alte Datei bleibt erhalten\n" +
                               target.string());
}

TEST_F(FileMenu, RecentItemsOpenByExtensionAndAVanishedFileDoesNothing) {
  // The upper-case extension must lead to the configuration reader just as ".cfg" does.
  const auto cfg = dir.path() / "UPPER.CFG";
  WriteBytes(cfg, FormatConfiguration(Configuration{.Span = 50, .ScanEnCours = 2}));
  // The directory name contains ".cfg", so a search through the whole path would take the span
  // file for a configuration.
  const auto spanDir = dir.path() / "x.cfg.d";
  std::filesystem::create_directories(spanDir);
  const auto spn = spanDir / "a.spn";
  WriteBytes(
      spn, FormatSpanFile(Configuration{.Span = 20, .ScanEnCours = 2}, std::vector<double>{-50.0}));
  in().app.nom = {"__1 " + spn.string(), "__2 " + cfg.string(),
                  "__3 " + (dir.path() / "vanished.cfg").string(), ""};
  // The list was assigned directly, so the menu items have to be built from it before they can be
  // chosen.
  RebuildRecentItems(ctx());
  const auto items = in().app.fichierMenu;

  Choose(items[2]);
  EXPECT_EQ(in().settings.Span, 1000u) << "vanished file: nothing happens";
  EXPECT_TRUE(Messages().empty());

  Choose(items[1]);
  EXPECT_EQ(in().settings.Span, 50u);
  EXPECT_EQ(in().app.nom[0], "__1 " + cfg.string());

  // Opening the configuration moved it to the head and the span file from first to second, so the
  // item is looked up again, not taken from the earlier copy.
  Choose(in().app.fichierMenu[1]);  // the span file, now second
  EXPECT_EQ(in().settings.Span, 20u);
  EXPECT_EQ(Title(), "ORV7300 - a.spn \u2013 simulated module");
}

TEST_F(FileMenu, LeavingQuasiPeakKeepsTheFilesSpanAndFilter) {
  Commit(MAIN_SPAN, 10);
  Choose(MAINMENU_SETUP_QPEAK);
  // Values above 10 stand for quasi-peak; the ordinary detectors lie below.
  ASSERT_GT(in().flags.ScanEnCours, 10);
  // Applied while quasi-peak is on: the change of detector must not override the span and filter
  // given here.
  Lecture_config(ctx(), Configuration{.Span = 1000, .FiltreA = 0, .ScanEnCours = 2});
  EXPECT_LT(in().flags.ScanEnCours, 10);
  EXPECT_EQ(in().settings.Span, 1000u);
  EXPECT_EQ(in().settings.FiltreA, 0);
  EXPECT_EQ(Checked(MAINMENU_SETUP_PEAK), 1);

  // The opposite way, from an ordinary detector into quasi-peak, must keep the given span too.
  Lecture_config(ctx(), Configuration{.Span = 20, .ScanEnCours = 12});
  EXPECT_GT(in().flags.ScanEnCours, 10);
  EXPECT_EQ(in().settings.Span, 20u);
}

TEST_F(FileMenu, ScaleHoldAveragingAndOpenPeakTableAreApplied) {
  // Opened first, so that the count has a panel to appear in.
  Choose(MAINMENU_OPTIONS_PEAKS);
  ASSERT_EQ(in().settings.DetectMax, 1);
  Lecture_config(ctx(), Configuration{.Span = 100,
                                      .Freq = 990.0,
                                      .EchelledB = 2,
                                      .RefMax = -10.0,
                                      .RunStop = 1,
                                      .ScanEnCours = 2,
                                      .CoefMoy = 3,
                                      .DetectMax = 1,
                                      .nbMaxAff = 7});
  // With a span of 100 the centre may lie at most 50 below 1000, so 990 becomes 950.
  EXPECT_DOUBLE_EQ(in().settings.Freq, 950.0) << "centre kept inside 0..1000 MHz";
  EXPECT_EQ(Checked(MAINMENU_SETUP_SCALE5), 1);
  EXPECT_EQ(Checked(MAINMENU_SETUP_SCALE10), 0);
  EXPECT_DOUBLE_EQ(in().settings.RefMax, -10.0);
  EXPECT_FALSE(ui().Read([](const uir::Model& m) {
    return std::any_of(m.panels.begin(), m.panels.end(),
                       [](const auto& p) { return p.second.constName == "SCALEREF"; });
  })) << "no scale popup";
  EXPECT_EQ(in().settings.RunStop, 1);
  // CoefMoy 3 goes with averaging over 8, that is 2 to the power 3.
  EXPECT_EQ(Checked(MAINMENU_SETUP_AVG8), 1);
  int count = 0;
  ui().GetCtrlVal(in().app.Panel[PEAKS], PEAKS_COUNT, count);
  // The control and the setting are checked separately, since either could be updated without the
  // other.
  EXPECT_EQ(count, 7);
  EXPECT_EQ(in().settings.nbMaxAff, 7);
}

TEST_F(FileMenu, PrintAndExitGoToTheRunTime) {
  Choose(MAINMENU_FILE_PRINT);
  Choose(MAINMENU_FILE_EXIT);  // answered "No" (Escape): the program goes on
  const auto requests = dialogs->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, "print");
  EXPECT_EQ(requests[1].kind, "generic");
  EXPECT_EQ(requests[1].generic.message, "Are you sure you want to quit ORV7300 ?\n");
  // Still non-zero, so declining to quit has not stopped the scan.
  EXPECT_NE(in().flags.ScanEnCours, 0);
}

}  // namespace
}  // namespace orv::files::testing
