// SPDX-License-Identifier: GPL-3.0-or-later
// The tool as a whole process on the simulated module: a known carrier found
// where the scene puts it, the output forms, the corrections it reports and
// its exit codes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/tests/tool_process.h"
#include "texts/error_texts.h"

#ifdef ORV_HAVE_QT_IMAGES
#include <QImage>
#endif

namespace orv::cli {
namespace {

namespace fs = std::filesystem;

// Lower limit handed to MaximumAbove by the tests whose span starts at 0 MHz; it must stay below
// the carrier at 433.92.
constexpr double kFeedThroughEnd = 10.0;  // MHz

using tool_test::Outcome;

// One CSV row: the frequency in MHz and the level in the unit named by the block's header.
struct Row {
  double frequency;
  double level;
};

// Gives each test a directory of its own holding the scene, the tool's output and any files it
// writes. The static helpers turn captured text into blocks, rows and maxima, in that order.
class SweepToolTest : public ::testing::Test {
 protected:
  // The process id and the test name together keep tests apart, even when several test processes
  // run at once.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orv_cli_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // The default scene. A test that needs another one calls WriteScene again before Run.
    WriteScene(R"({"emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]})");
  }
  // Runs after a failed assertion as well, so a failing test leaves no directory behind.
  void TearDown() override { fs::remove_all(dir_); }

  // Opening truncates the file, so a second call replaces the scene. The temporary stream is
  // closed at the end of the statement, so the text is on disk before the tool starts.
  void WriteScene(const std::string& json) { std::ofstream(dir_ / "scene.json") << json; }

  // `stdoutTo`: where standard output goes instead of the captured file.
  Outcome Run(const std::string& args, const std::string& stdoutTo = "") {
    return tool_test::RunTool(dir_, args, stdoutTo);
  }
  static std::string Slurp(const fs::path& p) { return tool_test::Slurp(p); }

  // Blocks of "header, rows", separated by blank lines.
  static std::vector<std::vector<std::string>> Blocks(const std::string& text) {
    // Starts with one empty block, so empty text still counts as one block, without lines. "h",
    // "a", blank, "h", "b" gives two blocks of two lines; a blank line at the very end would add
    // an empty third, so the counts checked by the tests also rule that out.
    std::vector<std::vector<std::string>> blocks(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) {
        blocks.emplace_back();
      } else {
        blocks.back().push_back(line);
      }
    }
    return blocks;
  }

  static std::vector<Row> Rows(const std::vector<std::string>& block) {
    std::vector<Row> rows;
    // Index 0 is the header. stod stops at the first character that is not part of the number, so
    // the level is the column right after the frequency and any further column is ignored.
    for (std::size_t i = 1; i < block.size(); ++i) {
      const std::size_t comma = block[i].find(',');
      rows.push_back({std::stod(block[i].substr(0, comma)), std::stod(block[i].substr(comma + 1))});
    }
    return rows;
  }

  // The rows must not be empty, since the end iterator would be dereferenced. Among equal levels
  // the first row wins.
  static Row Maximum(const std::vector<Row>& rows) {
    return *std::max_element(rows.begin(), rows.end(),
                             [](const Row& a, const Row& b) { return a.level < b.level; });
  }

  // The local oscillator's own feed-through stands at 0 MHz in every span
  // that starts there; the carrier is the maximum above it.
  static Row MaximumAbove(const std::vector<Row>& rows, double lowest) {
    // The limit is inclusive, and at least one row has to lie at or above it, because Maximum
    // needs one.
    std::vector<Row> above;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(above),
                 [lowest](const Row& r) { return r.frequency >= lowest; });
    return Maximum(above);
  }

  fs::path dir_;
};

TEST_F(SweepToolTest, CarrierIsFoundInATenMegahertzSpan) {
  // Half the span on each side of the centre: 433.92 - 5 = 428.92 and 433.92 + 5 = 438.92, the
  // ends checked below.
  const Outcome o = Run("--sim --no-pacing --center 433.92 --span 10 --rbw 120k");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  const auto blocks = Blocks(o.out);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].front(), "frequency_mhz,level_dBm");
  const std::vector<Row> rows = Rows(blocks[0]);
  // An assertion rather than an expectation, because front(), back() and Maximum need rows.
  ASSERT_GT(rows.size(), 100u);
  EXPECT_NEAR(rows.front().frequency, 428.92, 1e-9);
  // The first row lies exactly on the start, but the last may fall a little short of the stop,
  // hence the wider tolerance.
  EXPECT_NEAR(rows.back().frequency, 438.92, 0.1);
  const Row max = Maximum(rows);
  EXPECT_NEAR(max.frequency, 433.92, 0.05);
  EXPECT_NEAR(max.level, -37.0, 1.5);
}

TEST_F(SweepToolTest, CarrierIsFoundInTheFullSpan) {
  const Outcome o = Run("--sim --no-pacing --span 1000");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  const std::vector<Row> rows = Rows(Blocks(o.out)[0]);
  ASSERT_GT(rows.size(), 500u);
  EXPECT_NEAR(rows.front().frequency, 0.0, 1e-9);
  // With just over 500 rows on 1000 MHz the points are at most about 2 MHz apart, so the nearest
  // one can be up to 1 MHz from the carrier.
  EXPECT_NEAR(MaximumAbove(rows, kFeedThroughEnd).frequency, 433.92, 1.0);
}

TEST_F(SweepToolTest, EachPrintsEveryTraceAsItsOwnBlock) {
  const Outcome o = Run("--sim --no-pacing --center 433.92 --span 10 --rbw 120k --count 3 --each");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  const auto blocks = Blocks(o.out);
  ASSERT_EQ(blocks.size(), 3u);
  for (const auto& block : blocks) {
    EXPECT_EQ(block.front(), "frequency_mhz,level_dBm");
    // Equal lengths show that no trace was cut short or run into the next one.
    EXPECT_EQ(block.size(), blocks[0].size());
    EXPECT_NEAR(Maximum(Rows(block)).frequency, 433.92, 0.05);
  }
}

TEST_F(SweepToolTest, RemoteFormatPrintsTheRemoteRecordInTheChosenUnit) {
  const Outcome o =
      Run("--sim --no-pacing --center 433.92 --span 10 --rbw 120k --unit dBuV "
          "--avg 4 --format remote");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  std::vector<std::string> lines;
  std::istringstream in(o.out);
  for (std::string line; std::getline(in, line);) {
    // getline removes only the line feed; a carriage return left at the end would break the exact
    // comparisons below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ASSERT_GT(lines.size(), 12u);
  // The record announces its own number of levels. It is read here, checked for its exact wording
  // on the next line and compared with the lines really present further down.
  const int n = std::stoi(lines[0].substr(lines[0].find(':') + 1));
  EXPECT_EQ(lines[0], "Nb. Freq. : " + std::to_string(n));
  EXPECT_EQ(lines[1], "Start : 428.920 MHz");
  EXPECT_EQ(lines[5], "Resolution BW : 120kHz");
  // The micro sign is the single Latin-1 byte B5, not the two bytes of UTF-8. The escape ends
  // before the V, which is no hexadecimal digit.
  EXPECT_EQ(lines[9], "Unit : dB\xB5V");
  EXPECT_EQ(lines[11], "Level");
  ASSERT_EQ(lines.size(), 12u + static_cast<std::size_t>(n));
  double max = -1e9;
  for (std::size_t i = 12; i < lines.size(); ++i) max = std::max(max, std::stod(lines[i]));
  // In 50 ohms 0 dBm is 107 dBuV, so the carrier at -37 dBm has to read about 70.
  EXPECT_NEAR(max, -37.0 + 107.0, 1.5);
}

TEST_F(SweepToolTest, MaximumHoldNeverLiesBelowTheLiveTrace) {
  const Outcome held =
      Run("--sim --no-pacing --center 433.92 --span 10 --max-hold --count 4 "
          "--format remote");
  ASSERT_EQ(held.exitCode, 0) << held.err;
  EXPECT_NE(held.out.find("Level\t\tMax"), std::string::npos) << held.out.substr(0, 300);
  std::istringstream in(held.out);
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    // Data lines hold the live level, two tabs and the held level. The column heading has the same
    // tabs and is skipped by its first word; the other heading lines have none.
    const std::size_t tab = line.find("\t\t");
    if (tab == std::string::npos || line.starts_with("Level")) continue;
    EXPECT_GE(std::stod(line.substr(tab + 2)), std::stod(line.substr(0, tab))) << line;
    ++rows;
  }
  // Without this count the test would pass if no line had matched and nothing had been compared.
  EXPECT_GT(rows, 100);
}

// The held trace is chosen before the first sweep: every output form holds
// the carrier and the noise floor of the sweeps, not the empty buffer's 0 dB.
TEST_F(SweepToolTest, MaximumHoldHoldsTheSweepsInEveryForm) {
  // One output form: the options that select it and a function that digs the held levels out of
  // whatever that form produces, from standard output or from a file in the test directory. The
  // lambdas capture nothing, which lets them convert to plain function pointers.
  struct Form {
    const char* options;
    std::vector<double> (*levels)(const Outcome&, const fs::path&);
  };
  const Form forms[] = {
      {"--format csv",
       [](const Outcome& o, const fs::path&) {
         std::vector<double> levels;
         for (const Row& r : Rows(Blocks(o.out)[0])) levels.push_back(r.level);
         return levels;
       }},
      {"--format rtl_power",
       [](const Outcome& o, const fs::path&) {
         std::vector<double> levels;
         // Only the first line is split. Its first six cells describe the sweep and the levels
         // follow from index 6.
         std::istringstream cells(o.out.substr(0, o.out.find('\n')));
         int field = 0;
         for (std::string f; std::getline(cells, f, ','); ++field) {
           if (field >= 6) levels.push_back(std::stod(f));
         }
         return levels;
       }},
      {"--xls",
       [](const Outcome&, const fs::path& dir) {
         const fs::path dump = dir / "book.json";
         const std::string command = std::string("/usr/bin/python3 ") + ORV_XLRD_CHECK + " '" +
                                     (dir / "held.xls").string() + "' > '" + dump.string() + "'";
         // An expectation, because the fatal assertions return without a value and cannot be used
         // in a function that returns one.
         EXPECT_EQ(std::system(command.c_str()), 0);
         // Column C holds the held trace below its heading.
         std::vector<double> levels;
         const nlohmann::json book = nlohmann::json::parse(Slurp(dump));
         for (const auto& cell : book["cells"]) {
           // Columns count from 0, so C is 2; the kind test leaves out the text cells of the
           // heading.
           if (cell["col"] == 2 && cell["kind"] == "number") levels.push_back(cell["value"]);
         }
         return levels;
       }},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.options);
    // Only --xls takes a file name, and it must be the path its reader opens. The conversion to
    // std::string makes this compare text instead of pointers.
    const std::string where =
        std::string(form.options) == "--xls" ? " '" + (dir_ / "held.xls").string() + "'" : "";
    const Outcome o = Run(std::string("--sim --no-pacing --center 433.92 --span 10 --rbw 120k "
                                      "--max-hold --count 3 ") +
                          form.options + where);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    std::vector<double> levels = form.levels(o, dir_);
    ASSERT_GT(levels.size(), 100u);
    // Sorted upwards, the last level is the carrier and the middle one the median. The carrier
    // fills only a few of the points, so the median shows the noise floor; had the hold started
    // from a buffer of zeros, no level could lie below 0 and both checks would fail.
    std::sort(levels.begin(), levels.end());
    EXPECT_NEAR(levels.back(), -37.0, 1.5);
    EXPECT_LT(levels[levels.size() / 2], -60.0) << "the floor is not held";
  }
}

TEST_F(SweepToolTest, CorrectedValuesAreAppliedAndReported) {
  // 12 kHz cannot be used with the 1000 MHz plan's coarse steps.
  const Outcome o = Run("--sim --no-pacing --span 1000 --rbw 12k");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  // A corrected value is reported on standard error but is not a failure: the exit code stays 0
  // and the trace is printed.
  EXPECT_NE(o.err.find("--rbw 12k applied as 1M"), std::string::npos) << o.err;
  EXPECT_NEAR(MaximumAbove(Rows(Blocks(o.out)[0]), kFeedThroughEnd).frequency, 433.92, 1.0);
}

// The span keeps the frequencies within 0 to 1000 MHz: a centre too close
// to either end is moved in, and the move is reported.
TEST_F(SweepToolTest, CentreNearTheEndsIsMovedInAndReported) {
  struct Case {
    const char* centre;
    double first;
    double last;
    const char* note;
  };
  // A 100 MHz span needs 50 MHz on each side. Around 990 it would end at 1040, so the centre
  // becomes 950 and the span 900 to 1000; around 5 it would start at -45, so the centre becomes
  // 50.
  for (const Case& c : {Case{"990", 900.0, 1000.0, "--center 990 applied as 950"},
                        Case{"5", 0.0, 100.0, "--center 5 applied as 50"}}) {
    const Outcome o = Run(std::string("--sim --no-pacing --span 100 --center ") + c.centre);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::vector<Row> rows = Rows(Blocks(o.out)[0]);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows.front().frequency, c.first, 1e-9) << c.centre;
    EXPECT_NEAR(rows.back().frequency, c.last, 0.2) << c.centre;
    EXPECT_NE(o.err.find(c.note), std::string::npos) << o.err;
  }
}

// Found by fuzzing: a number beyond a double's range once aborted the tool.
TEST_F(SweepToolTest, SceneWithANumberBeyondADoubleExitsTwo) {
  // 1e999 is written as JSON allows but exceeds the largest double, about 1.8e308. The tool has to
  // refuse it with a message and exit normally.
  WriteScene(R"({"emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -1e999}]})");
  const Outcome o = Run("--sim --no-pacing --span 10");
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("not valid JSON"), std::string::npos) << o.err;
}

TEST_F(SweepToolTest, RtlPowerPrintsOneLinePerSweepInItsConvention) {
  const Outcome o =
      Run("--sim --no-pacing --center 433.92 --span 10 --rbw 120k --count 2 --each "
          "--format rtl_power");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  std::vector<std::string> lines;
  std::istringstream in(o.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // This form has no header and no blank lines, so two sweeps are exactly two lines.
  ASSERT_EQ(lines.size(), 2u) << o.out;
  for (const std::string& line : lines) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string f; std::getline(cells, f, ',');) fields.push_back(f);
    // Guarantees the six leading fields and at least two levels before anything is indexed.
    ASSERT_GT(fields.size(), 7u);
    EXPECT_EQ(fields[0].size(), 10u) << fields[0];  // yyyy-mm-dd
    EXPECT_EQ(fields[1].size(), 9u) << fields[1];   // " hh:mm:ss"
    const double low = std::stod(fields[2]);
    const double high = std::stod(fields[3]);
    const double step = std::stod(fields[4]);
    // Frequencies are in Hz here, not MHz as in the CSV form: 428.92 MHz is 428920000.
    EXPECT_EQ(low, 428920000.0);
    EXPECT_GT(step, 0.0);
    const std::size_t bins = fields.size() - 6;
    // The upper limit lies one step past the start of the last bin: with 4 bins of 10 Hz from 100
    // it would be 140, not 130.
    EXPECT_DOUBLE_EQ(high, low + step * static_cast<double>(bins));
    std::size_t loudest = 6;
    for (std::size_t i = 6; i < fields.size(); ++i) {
      if (std::stod(fields[i]) > std::stod(fields[loudest])) loudest = i;
    }
    // Taking the six leading fields off the index gives the bin number, which leads back to a
    // frequency: the carrier belongs 5 MHz above the lower limit.
    EXPECT_NEAR(low + step * static_cast<double>(loudest - 6), 433.92e6, 0.1e6);
  }
}

TEST_F(SweepToolTest, RtlPowerLinesCarryTheTimeOfTheirOwnSweep) {
  // Paced half-second sweeps: four of them span more than a second.
  const Outcome o =
      Run("--sim --center 433.92 --span 10 --sweep-time 500ms --count 4 --each "
          "--format rtl_power");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  std::vector<int> seconds;
  std::istringstream in(o.out);
  for (std::string line; std::getline(in, line);) {
    // The date takes 10 characters and the comma and space two more, so the time starts at 12.
    const std::string time = line.substr(12, 8);  // "yyyy-mm-dd, hh:mm:ss, ..."
    seconds.push_back(std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 +
                      std::stoi(time.substr(6, 2)));
  }
  ASSERT_EQ(seconds.size(), 4u) << o.out;
  EXPECT_TRUE(std::is_sorted(seconds.begin(), seconds.end())) << o.out;
  EXPECT_GE(seconds.back() - seconds.front(), 1) << o.out;
}

// An output that refuses the data is a failure with the system's reason,
// whatever is printed.
TEST_F(SweepToolTest, AnUnwritableOutputExitsOneWithTheReason) {
  for (const char* args :
       {"--sim --no-pacing --span 10", "--sim --no-pacing --span 10 --format remote",
        "--sim --no-pacing --span 10 --format rtl_power",
        "--sim --no-pacing --span 10 --count 3 --each",
        "--sim --no-pacing --span 10 --count 3 --each --format rtl_power", "--help"}) {
    // Each write to /dev/full fails with ENOSPC. Only standard output is sent there, so the reason
    // can still be read from the captured standard error.
    const Outcome o = Run(args, "/dev/full");
    EXPECT_EQ(o.exitCode, 1) << args << '\n' << o.err;
    EXPECT_NE(o.err.find("No space left on device"), std::string::npos) << args << '\n' << o.err;
  }
}

// A long --each run is stopped as logging scripts stop it: every trace taken
// before the signal is on the output, whole, and nothing of a later one.
TEST_F(SweepToolTest, EachWritesTracesAsTheyComeAndASignalLeavesThemWhole) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const fs::path out = dir_ / ("each_" + std::to_string(signal) + ".txt");
    // exec makes the shell become env, which in turn becomes the tool, so the forked pid is the
    // tool itself: the signal reaches it directly and waitpid returns its own status. Without it a
    // shell might stand in between.
    const std::string command = "exec env ORV7300_SIM_SCENE='" + (dir_ / "scene.json").string() +
                                "' '" + ORV_SWEEP_TOOL +
                                "' --sim --no-pacing --span 10 --count 1000000 --each >'" +
                                out.string() + "' 2>'" + (dir_ / "err.txt").string() + "'";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Three traces written while the run goes on: they are not held back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A fourth block appears only once the blank line after the third has been written, so three
    // traces are complete by then. The deadline keeps a silent tool from hanging the test here.
    while (Blocks(Slurp(out)).size() < 4 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // True only if the tool caught the signal and exited by itself; death by the signal's default
    // action would fail here.
    ASSERT_TRUE(WIFEXITED(status)) << strsignal(signal);
    // The shell convention for a run ended by a signal: 143 for SIGTERM (15) and 130 for SIGINT
    // (2).
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    const std::string text = Slurp(out);
    ASSERT_FALSE(text.empty()) << strsignal(signal);
    // A last line cut in the middle would not end in a newline; the block sizes below show that
    // the last trace is not cut between lines either.
    EXPECT_EQ(text.back(), '\n');
    const auto blocks = Blocks(text);
    EXPECT_GE(blocks.size(), 4u) << strsignal(signal);
    for (const auto& block : blocks) {
      EXPECT_EQ(block.front(), "frequency_mhz,level_dBm");
      EXPECT_EQ(block.size(), blocks[0].size());
    }
    // sigabbrev_np gives the name without its prefix, such as TERM. The number reported must equal
    // the blocks really found in the output.
    EXPECT_NE(Slurp(dir_ / "err.txt")
                  .find("stopped by SIG" + std::string(sigabbrev_np(signal)) + "; " +
                        std::to_string(blocks.size()) + " traces written"),
              std::string::npos)
        << Slurp(dir_ / "err.txt");
  }
}

TEST_F(SweepToolTest, XlsWritesTheWorkbookTheExportPanelWrites) {
  const fs::path book = dir_ / "sweep.xls";
  const Outcome o =
      Run("--sim --no-pacing --center 433.92 --span 10 --rbw 120k --max-hold "
          "--xls '" +
          book.string() + "'");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  // With --xls the trace goes to the workbook alone.
  EXPECT_TRUE(o.out.empty());
  const fs::path dump = dir_ / "book.json";
  const std::string command = std::string("/usr/bin/python3 ") + ORV_XLRD_CHECK + " '" +
                              book.string() + "' > '" + dump.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string json = Slurp(dump);
  // The dump is searched as text, so the spacing after each colon matters. The raw strings need a
  // delimiter of their own because "(dBm)" followed by a quote would end a plain one.
  for (const char* expected :
       {R"j("value": "Center frequency : 433.920 MHz")j", R"j("value": "Span : 10 MHz")j",
        R"j("value": "Res. BW : 120 kHz")j", R"j("value": "Ref. level (dBm)")j",
        R"j("value": 428.92)j", R"j("format": "0.000")j"}) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected;
  }

  // A file that cannot be created exits 1 with the system's reason, apart from the 2 given for bad
  // arguments.
  const Outcome refused = Run("--sim --no-pacing --span 10 --xls /nonexistent/dir/a.xls");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("/nonexistent/dir/a.xls: No such file or directory"),
            std::string::npos)
      << refused.err;
}

TEST_F(SweepToolTest, BadValueExitsTwoWithTheUsageLine) {
  const Outcome o = Run("--sim --rbw 5k");
  EXPECT_EQ(o.exitCode, 2);
  // The arguments are refused before any trace is printed.
  EXPECT_TRUE(o.out.empty());
  EXPECT_NE(o.err.find("'5k' is not one of 1M, 120k, 12k"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("usage: orv7300-sweep"), std::string::npos) << o.err;
}

TEST_F(SweepToolTest, MissingBridgeOrFailedModuleCheckExitsThreeWithTheMessage) {
  struct Case {
    const char* faults;
    // Index of the expected message in the ui::erreur table.
    ui::LigneErreur row;
  };
  const Case cases[] = {{R"({"no_bridge": true})", ui::ErreurConnexionUsb},
                        {R"({"signature": 0})", ui::ErreurAlimentation}};
  for (const Case& c : cases) {
    // Replaces the default scene with one that holds only the fault, for example {"faults":
    // {"no_bridge": true}}.
    WriteScene(std::string(R"({"faults": )") + c.faults + "}");
    const Outcome o = Run("--sim --no-pacing --span 10");
    EXPECT_EQ(o.exitCode, 3) << c.faults;
    EXPECT_TRUE(o.out.empty()) << c.faults;
    // The expected text comes from the shared table in its English version, so rewording a message
    // there needs no change here.
    EXPECT_NE(o.err.find(std::string(ui::text(ui::erreur[c.row], ui::langueAnglais))),
              std::string::npos)
        << c.faults << ": " << o.err;
  }
}

#ifdef ORV_HAVE_QT_IMAGES
// The carrier off the centre, so a picture with the marker in the middle
// would be wrong.
constexpr double kCarrier = 436.0;
// The frequency has to stay equal to kCarrier, from which the marker's expected column is
// computed.
constexpr const char* kPictureScene =
    R"({"emitters": [{"type": "cw", "freq_mhz": 436.0, "level_dbm": -30.0}]})";
// The start of this span, 428.92 MHz, and its width of 10 MHz are used again as plain numbers in
// the marker test.
constexpr const char* kPictureSettings = "--sim --no-pacing --center 433.92 --span 10 --rbw 120k";

TEST_F(SweepToolTest, PngPutsTheMaximumMarkerAtTheCarriersColumn) {
  WriteScene(kPictureScene);
  const fs::path png = dir_ / "graph.png";
  const Outcome o = Run(std::string(kPictureSettings) + " --png '" + png.string() + "'");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));

  // The maximum marker: a dark red diamond.
  long sumX = 0, sumY = 0, count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == 0x800000) sumX += x, sumY += y, ++count;
  // Also guards the divisions below: the marker's centre is the mean position of all pixels of its
  // colour, the mask having dropped the alpha byte.
  ASSERT_GT(count, 0) << "no maximum marker in the picture";
  const int markerX = static_cast<int>(sumX / count);
  const int markerY = static_cast<int>(sumY / count);
  // The plot area's frame on the marker's line gives the frequency scale.
  const QRgb frame = qRgb(160, 160, 160);
  // Both scans walk outwards from the marker until they meet the frame's grey or the picture's
  // edge.
  int left = markerX, right = markerX;
  while (left > 0 && image.pixel(left, markerY) != frame) --left;
  while (right < image.width() - 1 && image.pixel(right, markerY) != frame) ++right;
  // Stops the test if the scans met something narrower than the plot area, which would give a
  // false scale.
  ASSERT_GT(right - left, image.width() / 2) << "plot area not found";
  // The carrier lies (436 - 428.92) / 10 = 0.708 of the way across. With a frame from 100 to 900
  // that is column 666, while a marker in the middle would stand at 500.
  const double expected = left + (kCarrier - 428.92) / 10.0 * (right - left);
  EXPECT_NEAR(markerX, expected, 3.0) << "frame " << left << ".." << right;
}

TEST_F(SweepToolTest, SvgByNameCarriesTheSettingsLineAsText) {
  WriteScene(kPictureScene);
  // The format follows the file name's ending whatever its case, even though the option is called
  // --png.
  const fs::path svg = dir_ / "graph.SVG";
  const Outcome o = Run(std::string(kPictureSettings) + " --png '" + svg.string() + "'");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  const std::string text = Slurp(svg);
  // The settings must be found as text in the file, which they would not be if the letters were
  // drawn as outlines.
  EXPECT_NE(text.find("<svg"), std::string::npos);
  for (const char* part : {"Start 428.92 MHz", "Center 433.92 MHz", "Stop 438.92 MHz",
                           "Span 10 MHz", "RBW 120kHz", "Max "}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

TEST_F(SweepToolTest, AnUnwritablePictureFailsWithTheReasonAfterTheTrace) {
  WriteScene(kPictureScene);
  // The parent directories are never created, so the file cannot be opened.
  const Outcome o = Run(std::string(kPictureSettings) + " --png '" +
                        (dir_ / "no" / "such" / "dir.png").string() + "'");
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.err.find("--png: cannot write"), std::string::npos) << o.err;
  EXPECT_FALSE(o.out.empty());  // the trace itself is still printed
}

// A nearly full disk, made without privileges: a small tmpfs in a user and
// mount namespace of its own, one page left free. The old picture stays
// byte for byte and the reason is the full disk, in both formats.
TEST_F(SweepToolTest, APictureOnANearlyFullDiskKeepsTheOldOneAndSaysTheDiskIsFull) {
  // Tries the same namespaces the test needs; where the system does not allow them, the test is
  // skipped instead of failing.
  if (std::system("unshare -Urm true 2>/dev/null") != 0) {
    GTEST_SKIP() << "no unprivileged user namespaces here";
  }
  WriteScene(kPictureScene);
  // The old pictures are made by the tool itself on the ordinary disk, where they also serve as
  // the reference for the later comparison.
  for (const char* name : {"old.svg", "old.png"}) {
    const Outcome o =
        Run(std::string(kPictureSettings) + " --png '" + (dir_ / name).string() + "'");
    ASSERT_EQ(o.exitCode, 0) << o.err;
  }
  // Only a mount point. The tmpfs exists in the script's own mount namespace and goes away with
  // it, so the results are written to the directory outside and both rounds can use the same path.
  const fs::path disk = dir_ / "disk";
  fs::create_directories(disk);
  for (const std::string type : {"svg", "png"}) {
    const std::string old = (dir_ / ("old." + type)).string();
    const std::string target = (disk / ("picture." + type)).string();
    const std::string d = disk.string();
    // The disk is made, the old picture put on it and every page but one
    // filled (status 9 if any of that fails); then the tool writes over it.
    const std::string script =
        "{ mount -t tmpfs -o size=256k none '" + d + "' && cp '" + old + "' '" + target +
        "' && dd if=/dev/zero of='" + d + "/gap' bs=4k count=1 2>/dev/null; } || exit 9; " +
        "dd if=/dev/zero of='" + d + "/fill' bs=4k 2>/dev/null; rm '" + d + "/gap'; " +
        "ORV7300_SIM_SCENE='" + (dir_ / "scene.json").string() + "' '" + ORV_SWEEP_TOOL + "' " +
        kPictureSettings + " --png '" + target + "' >/dev/null 2>'" + (dir_ / "err.txt").string() +
        "'; echo \\$? >'" + (dir_ / "status.txt").string() + "'; cmp -s '" + old + "' '" + target +
        "' && touch '" + (dir_ / "kept").string() + "'; true";
    // The script runs inside double quotes, so the backslash before $? leaves its expansion to the
    // inner shell, after the tool has run. The 4k file "gap" is made first and removed once "fill"
    // has taken the rest, which frees exactly one page. The closing "true" means that a status
    // other than 0 comes from the preparation; the tool's own is read from status.txt.
    ASSERT_EQ(std::system(("unshare -Urm sh -c \"" + script + "\"").c_str()), 0) << type;
    EXPECT_EQ(Slurp(dir_ / "status.txt"), "1\n") << type;
    // This file is made only if cmp found the old and the target picture identical.
    EXPECT_TRUE(fs::exists(dir_ / "kept")) << type << ": the old picture was replaced";
    const std::string err = Slurp(dir_ / "err.txt");
    EXPECT_NE(err.find("--png: cannot write " + target + ": disk full"), std::string::npos)
        << type << ": " << err;
    // Otherwise the png round could pass on the mark left by the svg round.
    fs::remove(dir_ / "kept");
  }
}
#endif

}  // namespace
}  // namespace orv::cli
