// SPDX-License-Identifier: GPL-3.0-or-later
// The export panel driven as the operator drives it, over the program's
// panel file and template, writing into a scratch directory.

#include "export/excel_panel.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "export/tests/export_fixture.h"
#include "ui/language/tests/main_window_fixture.h"

namespace orv {
namespace {

using uir::ScriptedDialogHost;
using xls::testing::CellAt;
using xls::testing::ReadBytes;
using xls::testing::ReadWithXlrd;
using xls::testing::WriteBytes;

// Clicks through the export panel with scripted dialogs and checks what the operator would see,
// the program state behind it and the files on disk. Each test has its own scratch directory, made
// in the constructor and deleted in the destructor, while the template comes from the current
// directory. The panel moves between two states: kNotStarted at first and after a failed write,
// kStarted once EXPORT_RUN has read the template. Tests that export must therefore click
// EXPORT_RUN first.
class ExcelPanelTest : public language::testing::MainWindowTest {
 protected:
  ExcelPanelTest() {
    BindExport(ctx);
    // The process id and test name keep tests that run side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("orv-excel-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A sheet left by an earlier run under the same name would bring up the overwrite question
    // unasked for.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    in->app.directory = std::filesystem::current_path().string();
    in->app.repExcel = dir.string();
    in->app.langue = 1;
    ui.SetCtrlVal(panel(), EXPORT_DIRECTORY, in->app.repExcel);
    ui.SetCtrlVal(panel(), EXPORT_FILENAME, "orv7300-001.xls");
    ui.DisplayPanel(panel());
  }
  ~ExcelPanelTest() override {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  int panel() const { return in->app.Panel[EXPORT]; }
  void click(int control) {
    ui.OperatorClick(panel(), control);
    ui.ProcessSystemEvents();
  }
  bool dimmed(int control) const {
    int v = 0;
    ui.GetCtrlAttribute(panel(), control, uir::CtrlAttr::Dimmed, v);
    return v != 0;
  }
  std::string text(int control) const {
    std::string v;
    ui.GetCtrlVal(panel(), control, v);
    return v;
  }
  bool visible() const {
    int v = 0;
    ui.GetPanelAttribute(panel(), uir::PanelAttr::Visible, v);
    return v != 0;
  }
  // Counts the open panels made from the PROGRESS resource; zero after an export shows that its
  // progress panel was closed, also when the write failed.
  int progressPanels() const {
    return ui.Read([](const uir::Model& m) {
      int n = 0;
      for (const auto& [handle, p] : m.panels) n += p.resource == PROGRESS ? 1 : 0;
      return n;
    });
  }
  // Plain message boxes only. The overwrite question is recorded as another kind of request, so it
  // does not disturb the counts the tests compare.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& r : dialogs->Requests()) {
      if (r.kind == "message") out.push_back(r.message);
    }
    return out;
  }
  // Usable controls: {RUN, DIRECTORY, BROWSE, EXPORT, QUIT}.
  std::vector<bool> usable() const {
    std::vector<bool> u;
    for (int c : {EXPORT_RUN, EXPORT_DIRECTORY, EXPORT_BROWSE, EXPORT_EXPORT, EXPORT_QUIT})
      u.push_back(!dimmed(c));
    return u;
  }
  const std::vector<bool> kNotStarted{true, true, true, false, true};
  // Once started, the directory can no longer be edited or browsed, so the sheets of one session
  // go where EXPORT_RUN checked.
  const std::vector<bool> kStarted{false, false, false, true, true};

  std::filesystem::path dir;
};

TEST_F(ExcelPanelTest, StartsWithExportDimmedAndClosesLikeQuit) {
  EXPECT_EQ(usable(), kNotStarted);
  ui.OperatorClosePanel(panel());
  ui.ProcessSystemEvents();
  EXPECT_FALSE(visible());
  ui.DisplayPanel(panel());
  click(EXPORT_QUIT);
  EXPECT_FALSE(visible());
}

TEST_F(ExcelPanelTest, RunChecksTheDirectoryAndTheTemplateWithoutMovingTheProcess) {
  const auto cwd = std::filesystem::current_path();
  WriteBytes(dir / "plain-file", {1, 2, 3});
  std::filesystem::create_directories(dir / "prog");
  // Long enough for a 512-byte container header, but only the first signature byte is right, so
  // the file is found and then refused by the reader.
  WriteBytes(dir / "prog" / "orv7300.xl", xls::Bytes(600, 0xD0));
  struct Case {
    const char* what;
    std::string directory;
    std::string programDir;
    const char* message;  // empty: started
  };
  // `programDir` decides which template is found: none in `dir`, the damaged one in "prog", the
  // real one in `cwd`. The successful case has to stay last, because it leaves EXPORT_RUN dimmed.
  const std::vector<Case> cases{
      {"missing directory", (dir / "nowhere").string(), cwd.string(), "Working directory not found"},
      {"a file, not a directory", (dir / "plain-file").string(), cwd.string(),
       "Working directory not found"},
      {"no template", dir.string(), dir.string(), "Cannot launch EXCEL"},
      {"damaged template", dir.string(), (dir / "prog").string(), "Cannot launch EXCEL"},
      {"started", dir.string(), cwd.string(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = messages().size();
    in->app.directory = c.programDir;
    ui.SetCtrlVal(panel(), EXPORT_DIRECTORY, c.directory);
    click(EXPORT_RUN);
    // The typed directory is kept in `repExcel` even when it is refused.
    EXPECT_EQ(in->app.repExcel, c.directory);
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    if (*c.message != '\0') {
      ASSERT_EQ(messages().size(), before + 1);
      // rfind from position 0 can match only at the start, so this compares the beginning of the
      // message and leaves the rest open.
      EXPECT_EQ(messages().back().rfind(c.message, 0), 0u) << messages().back();
      EXPECT_EQ(usable(), kNotStarted);
      EXPECT_EQ(in->app.Excel, 0);
    } else {
      EXPECT_EQ(messages().size(), before);
      EXPECT_EQ(usable(), kStarted);
      EXPECT_EQ(in->app.Excel, 1);
      EXPECT_EQ(text(EXPORT_MESSAGE), "EXCEL Ready !\n");
    }
  }
}

TEST_F(ExcelPanelTest, ExportsNumberedSheetsThatXlrdReads) {
  // Set before the export so that the sheet gets its third column. Points 0 and 100 are the two
  // ends of the trace and land in rows 11 and 111.
  in->settings.plotM = 1;
  in->buffers.niv[0] = -42.5;
  in->buffers.nivMem[100] = -61.25;
  click(EXPORT_RUN);
  click(EXPORT_EXPORT);
  ASSERT_TRUE(std::filesystem::exists(dir / "orv7300-001.xls")) << ::testing::PrintToString(messages());
  EXPECT_EQ(text(EXPORT_FILENAME), "orv7300-002.xls");
  EXPECT_EQ(in->app.numFeuille, 1);
  EXPECT_EQ(text(EXPORT_MESSAGE), "Sheet ready.\n");
  EXPECT_EQ(usable(), kStarted);
  EXPECT_EQ(progressPanels(), 0);
  EXPECT_EQ(in->settings.RunStop.load(), 0);

  nlohmann::json book = ReadWithXlrd(dir / "orv7300-001.xls");
  EXPECT_EQ(CellAt(book, 4, 0)["value"], "Span : 1000 MHz");
  EXPECT_EQ(CellAt(book, 10, 2)["value"], "Ref. level (dBm)");
  EXPECT_EQ(CellAt(book, 11, 0)["value"], 95.0);  // Offset of the plan
  EXPECT_EQ(CellAt(book, 11, 1)["value"], -42.5);
  // Row 11 + 100 = 111. -61.25 lies exactly between two one-decimal values and rounds to the even
  // digit, -61.2.
  EXPECT_EQ(CellAt(book, 111, 2)["value"], -61.2);
  // Row 112 is absent, so the 101 points of the plan ended at row 111.
  EXPECT_TRUE(CellAt(book, 112, 0).is_null());

  click(EXPORT_EXPORT);
  EXPECT_TRUE(std::filesystem::exists(dir / "orv7300-002.xls"));
  EXPECT_EQ(text(EXPORT_FILENAME), "orv7300-003.xls");
}

TEST_F(ExcelPanelTest, OverwriteIsAskedAndDecliningChangesNothing) {
  // Three bytes that are no workbook, so a sheet written over them cannot be mistaken for the old
  // content.
  const xls::Bytes old{'o', 'l', 'd'};
  WriteBytes(dir / "orv7300-001.xls", old);
  in->settings.RunStop = 0;
  click(EXPORT_RUN);
  // The answer is set before the click because the question is asked while the click is being
  // handled. Escape picks button 2, "No".
  dialogs->AnswerGeneric(ScriptedDialogHost::Key::Escape);
  click(EXPORT_EXPORT);
  const auto requests = dialogs->Requests();
  ASSERT_FALSE(requests.empty());
  const uir::GenericPopupRequest& asked = requests.back().generic;
  EXPECT_EQ(asked.title, "EXCEL Sheet");
  EXPECT_EQ(asked.message, "Sheet already exist !    Overwrite Data ?\n");
  EXPECT_EQ(asked.buttons[0], "Yes");
  EXPECT_EQ(asked.buttons[1], "No");
  EXPECT_EQ(asked.enterButton, 1);
  EXPECT_EQ(asked.escapeButton, 2);
  EXPECT_EQ(ReadBytes(dir / "orv7300-001.xls"), old);
  // A declined export is not counted, and the panel stays started, so the next click can try again
  // without EXPORT_RUN.
  EXPECT_EQ(in->app.numFeuille, 0);
  EXPECT_EQ(in->settings.RunStop.load(), 0);
  EXPECT_EQ(usable(), kStarted);

  dialogs->AnswerGeneric(ScriptedDialogHost::Key::Enter);
  click(EXPORT_EXPORT);
  // xlrd can open the file only if the three old bytes were replaced by a real workbook.
  EXPECT_EQ(ReadWithXlrd(dir / "orv7300-001.xls")["sheets"].size(), 1u);
  EXPECT_EQ(in->app.numFeuille, 1);
}

// A write that fails half way: the old sheet stays, the operator is told
// and can choose another directory.
TEST_F(ExcelPanelTest, AFailedWriteKeepsTheOldSheetAndReturnsToTheFirstState) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> restore;
  };
  // The size limit holds for the whole process, so the old value is kept to be put back after the
  // case.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // The two cases fail at different steps of the save: a directory under the temporary file's name
  // stops it from being opened, while the size limit lets it open and stops a later write.
  const std::vector<Case> cases{
      {"cannot create the file",
       [&] { std::filesystem::create_directory(dir / "orv7300-001.xls.part"); },
       [&] { std::filesystem::remove(dir / "orv7300-001.xls.part"); }},
      {"disk full",
       [&] {
         // Going over the limit raises SIGXFSZ, which would end the test process; with the signal
         // ignored, write returns an error instead.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit small = saved;
         // 2048 bytes are less than any sheet file, since the workbook stream alone is padded to
         // the mini-stream cutoff. Only the soft limit is lowered, so it can be raised again.
         small.rlim_cur = 2048;
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] { ::setrlimit(RLIMIT_FSIZE, &saved); }},
  };
  const xls::Bytes old(100, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir / "orv7300-001.xls", old);
    // Both rounds aim at the same existing sheet, and each needs a new EXPORT_RUN because a
    // failure returns the panel to its first state.
    ui.SetCtrlVal(panel(), EXPORT_FILENAME, "orv7300-001.xls");
    click(EXPORT_RUN);
    ASSERT_EQ(usable(), kStarted);
    const std::size_t before = messages().size();
    c.arrange();
    // Agrees to the overwrite, so the export gets as far as the write that is meant to fail.
    dialogs->AnswerGeneric(ScriptedDialogHost::Key::Enter);
    click(EXPORT_EXPORT);
    // Comes before the checks: a failing ASSERT leaves the test at once and would keep the limit
    // in force for the tests after it.
    c.restore();
    EXPECT_EQ(ReadBytes(dir / "orv7300-001.xls"), old);
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().back().rfind("Error writing to EXCEL\n", 0), 0u) << messages().back();
    EXPECT_EQ(usable(), kNotStarted);
    EXPECT_EQ(in->app.Excel, 0);
    EXPECT_EQ(in->app.numFeuille, 0);
    EXPECT_EQ(progressPanels(), 0);
    // In the second case the first 2048 bytes fitted, so a partial temporary file existed and must
    // have been removed.
    EXPECT_FALSE(std::filesystem::is_regular_file(dir / "orv7300-001.xls.part"));
  }
}

TEST_F(ExcelPanelTest, BrowsePicksTheWorkingDirectory) {
  // A cancelled choice must leave the directory field as it was.
  dialogs->AnswerDirectory({uir::VAL_NO_DIRECTORY_SELECTED, ""});
  click(EXPORT_BROWSE);
  EXPECT_EQ(text(EXPORT_DIRECTORY), dir.string());
  dialogs->AnswerDirectory({uir::VAL_DIRECTORY_SELECTED, "/srv/mesures"});
  click(EXPORT_BROWSE);
  // A confirmed choice reaches both `repExcel` and the field, the place from which EXPORT_RUN
  // takes the directory.
  EXPECT_EQ(in->app.repExcel, "/srv/mesures");
  EXPECT_EQ(text(EXPORT_DIRECTORY), "/srv/mesures");
}

TEST_F(ExcelPanelTest, TheSwitchOpensEachWrittenSheetOnTheDesktop) {
  std::vector<std::string> opened;
  // Records the targets instead of opening them; `opened` is captured by reference and is filled
  // during the clicks below.
  ui.SetDocumentOpener([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  click(EXPORT_RUN);
  click(EXPORT_EXPORT);
  EXPECT_TRUE(opened.empty());
  // The switch is off at first, as the empty list above shows; one click turns it on for later
  // exports.
  click(EXPORT_OPENSHEET);
  click(EXPORT_EXPORT);
  // Only the second sheet is listed: the first was written with the switch off and had already
  // moved the name on to 002.
  EXPECT_EQ(opened, std::vector<std::string>{(dir / "orv7300-002.xls").string()});
}

TEST_F(ExcelPanelTest, ClosingAtExitReleasesTheTemplate) {
  click(EXPORT_RUN);
  // Makes sure a template is held, as the checks after the release would otherwise prove nothing.
  ASSERT_FALSE(in->app.excelTemplate.empty());
  Fermeture_Excel(ctx);
  EXPECT_EQ(in->app.Excel, 0);
  EXPECT_TRUE(in->app.excelTemplate.empty());
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace orv
