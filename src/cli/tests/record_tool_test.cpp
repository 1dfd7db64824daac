// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings made and converted by the tool as a whole process on the
// simulated module, read back by other programs: Python's sqlite3 finds the
// scene's carrier in every sweep, a kill at any moment leaves a file that
// opens with every sweep committed before it, a full disk stops the
// recording with a message and a valid file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace orv::cli {
namespace {

namespace fs = std::filesystem;

// Runs the sweep tool through the shell in a private directory per test and judges it by exit
// code, captured output and the SQLite file it leaves. The fixture writes the scene, points the
// tool at it and collects the output; Db then queries the recording through its own connection,
// apart from the tool's code. The kill test forks for itself instead, because it needs the
// recorder's process id while the recording still runs.
constexpr const char* kScene =
    R"({"emitters": [{"type": "cw", "freq_mhz": 433.92, "level_dbm": -37.0}]})";
constexpr const char* kSettings = "--sim --no-pacing --center 433.92 --span 10 --rbw 120k";

struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class RecordToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orv_rec_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left by an earlier process with the same id would hold old recordings, and the
    // tool refuses to record to a file that exists.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "scene.json") << kScene;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Environment() const {
    return "ORV7300_SIM_SCENE='" + (dir_ / "scene.json").string() + "' ";
  }

  // `command` through the shell, its output kept.
  Result Shell(const std::string& command) const {
    const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
    // The redirections bind to the last command of the string only, so in a compound command it is
    // the final exec whose output is kept. Each call overwrites both files, which is why they are
    // read into the result at once.
    const int status =
        std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  }
  Result Tool(const std::string& args) const {
    return Shell(Environment() + "'" + ORV_SWEEP_TOOL + "' " + args);
  }

  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

// Opens `path` read-only with the SQLite library alone.
struct Db {
  explicit Db(const fs::path& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // SQLite can hand back a handle even when opening fails, and it must still be closed. The
      // null left behind makes every later query return "".
      sqlite3_close(db);
      db = nullptr;
    }
  }
  ~Db() { sqlite3_close(db); }
  // First column of the first row as text; "" when none or on error.
  std::string Value(const std::string& sql) const {
    sqlite3_stmt* s = nullptr;
    std::string v;
    // The tests run in this order because each needs the one before: an open database, a compiled
    // statement, a row, and a first column that is not NULL.
    if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)) {
      // The text belongs to the statement, so it is copied before the statement is finalized.
      v = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return v;
  }
  long Number(const std::string& sql) const {
    const std::string v = Value(sql);
    // -1 stands for no answer, such as a missing file or table, and so differs from a count of 0.
    return v.empty() ? -1 : std::stol(v);
  }
  sqlite3* db = nullptr;
};

TEST_F(RecordToolTest, PythonFindsTheCarrierInEverySweepWithItsPlanAndTime) {
  const fs::path file = dir_ / "scene.orvrec";
  const Result r = Tool(std::string(kSettings) + " --record '" + file.string() +
                        "' --count 6 --station roof --note 'known carrier'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("recorded 6 sweeps to " + file.string()), std::string::npos) << r.err;
  // 10 MHz span: 501 points 20 kHz apart from 428.92 MHz.
  const Result check =
      Shell(std::string("/usr/bin/python3 '") + ORV_RECORDING_CHECK + "' '" + file.string() +
            "' --sweeps 6 --carrier-mhz 433.92 --level -37 --first-hz 428.92e6"
            " --step-hz 20e3 --points 501 --rbw-hz 120e3");
  EXPECT_EQ(check.exitCode, 0) << check.err << check.out;
  const Db db(file);
  EXPECT_EQ(db.Value("SELECT station || '|' || note FROM recording"), "roof|known carrier");
  // WAL mode is stored in the database file, so this fresh connection still sees it after the
  // recorder has exited.
  EXPECT_EQ(db.Value("PRAGMA journal_mode"), "wal");
}

TEST_F(RecordToolTest, ConvertsARecordingEachSweepWithItsOwnTime) {
  const fs::path file = dir_ / "conv.orvrec";
  ASSERT_EQ(Tool(std::string(kSettings) + " --record '" + file.string() + "' --count 3").exitCode,
            0);
  const Db db(file);
  // Sweeps are numbered from 1, so 2 and 3 are the last two of the three recorded.
  const long second = db.Number("SELECT start_ns FROM sweep WHERE seq = 2");
  const long third = db.Number("SELECT start_ns FROM sweep WHERE seq = 3");

  const Result csv = Tool("--replay '" + file.string() + "'");
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header, "start_utc,frequency_mhz,level,unit");
  long rows = 0;
  std::vector<std::string> times;
  for (std::string line; std::getline(lines, line); ++rows) {
    const std::string when = line.substr(0, line.find(','));
    // Only a change from the previous row adds a time, so three entries mean that each sweep's
    // rows stand together and share one start time.
    if (times.empty() || times.back() != when) times.push_back(when);
  }
  EXPECT_EQ(rows, 3 * 501);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_LT(times[0], times[1]);

  // --from/--to pick by start time (seconds since the epoch work as well).
  const auto at = [](long ns) {
    // Adding 1000000000 before dropping the first digit keeps the leading zeros: 5000000 ns
    // becomes 1005000000, then "005000000". Integer arithmetic keeps every nanosecond, so the
    // bounds equal the stored start times.
    return std::to_string(ns / 1000000000) + "." +
           std::to_string(1000000000 + ns % 1000000000).substr(1);
  };
  const Result rtl = Tool("--replay '" + file.string() + "' --format rtl_power --from " +
                          at(second) + " --to " + at(third));
  ASSERT_EQ(rtl.exitCode, 0) << rtl.err;
  std::istringstream rtlLines(rtl.out);
  std::vector<std::string> rtlRows;
  for (std::string line; std::getline(rtlLines, line);) rtlRows.push_back(line);
  // One row per sweep; both survive only if --from and --to include sweeps starting exactly at the
  // bounds.
  ASSERT_EQ(rtlRows.size(), 2u) << rtl.out.substr(0, 300);
  // The upper frequency lies one step past the last point: 428920000 + 501 × 20000 = 438940000.
  EXPECT_NE(rtlRows[0].find(", 428920000, 438940000, 20000.00, 1, "), std::string::npos)
      << rtlRows[0].substr(0, 120);
}

TEST_F(RecordToolTest, RefusesWhatItCannotRecordOrRead) {
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--record x.orvrec --each", "--record: not with"},
      {"--record x.orvrec --count 2 --duration 3", "--count or --duration"},
      {"--record x.orvrec --keep max", "need --interval"},
      {"--duration 4", "only with --record"},
      {"--replay x.orvrec --sim", "only --format"},
      {"--replay x.orvrec --from 2027-02-30T00:00:00Z", "--from: '2027-02-30T00:00:00Z'"},
  };
  // These are refused as usage errors with exit code 2; the file problems further down give 1.
  for (const auto& c : cases) {
    const Result r = Tool(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
  std::ofstream(dir_ / "exists.orvrec") << "not a recording";
  const Result exists = Tool(std::string(kSettings) + " --record '" +
                             (dir_ / "exists.orvrec").string() + "' --count 1");
  EXPECT_EQ(exists.exitCode, 1);
  EXPECT_NE(exists.err.find("the file exists already"), std::string::npos) << exists.err;
  const Result notOne = Tool("--replay '" + (dir_ / "exists.orvrec").string() + "'");
  EXPECT_EQ(notOne.exitCode, 1);
  EXPECT_NE(notOne.err.find("this is not a recording file"), std::string::npos) << notOne.err;
}

// Every kill leaves a file that opens whole and holds at least every sweep
// another reader saw committed just before it.
TEST_F(RecordToolTest, AKilledRecordingOpensWithEverySweepCommittedBeforeTheKill) {
  // The fixed seed repeats the same delays from run to run, though where in a write the kill lands
  // still varies.
  std::mt19937 random(20270101);
  std::uniform_int_distribution<int> delayMs(0, 400);
  for (int round = 0; round < 20; ++round) {
    const fs::path file = dir_ / ("kill" + std::to_string(round) + ".orvrec");
    // exec replaces the shell with the tool, so the forked process id is the recorder's own and
    // SIGKILL hits it directly.
    const std::string command = Environment() + "exec '" + ORV_SWEEP_TOOL + "' " + kSettings +
                                " --record '" + file.string() + "' 2>'" +
                                (dir_ / "kill.err").string() + "'";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails; _exit keeps the child from running the test program's exit
      // handlers or flushing its copied buffers.
      _exit(127);
    }
    // Recording once the first sweep is in, then a random moment later.
    long seen = -1;
    // Gives up after 4000 waits of 5 ms, at least 20 s. Each turn opens the file anew, since it
    // may not exist yet.
    for (int wait = 0; wait < 4000 && seen < 1; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      seen = Db(file).Number("SELECT count(*) FROM sweep");
    }
    // The assertion below leaves the test at once, so the recorder is killed first or it would go
    // on running.
    if (seen < 1) ::kill(pid, SIGKILL);
    ASSERT_GE(seen, 1) << "round " << round << ": no sweep recorded: " << Slurp(dir_ / "kill.err");
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    // Counted before the kill, so this is a lower bound: sweeps committed in between may make the
    // final count larger.
    const long committed = Db(file).Number("SELECT count(*) FROM sweep");
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Shows that the kill ended the recorder, not an exit of its own.
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

    const Db db(file);
    ASSERT_NE(db.db, nullptr) << "round " << round;
    EXPECT_EQ(db.Value("PRAGMA integrity_check"), "ok") << "round " << round;
    const long kept = db.Number("SELECT count(*) FROM sweep");
    EXPECT_GE(kept, committed) << "round " << round;
    // The highest number equals the count when sweeps run from 1 without gaps.
    EXPECT_EQ(db.Number("SELECT max(seq) FROM sweep"), kept) << "round " << round;
    // Levels take 4 bytes a point, so 501 points need 2004 bytes; a sweep stored in part would be
    // counted here.
    EXPECT_EQ(db.Number("SELECT count(*) FROM sweep WHERE length(levels) != 4 * points"), 0);
  }
}

TEST_F(RecordToolTest, AFullDiskStopsTheRecordingWithAMessageAndAValidFile) {
  const fs::path file = dir_ / "full.orvrec";
  // Files of this process may not grow past 256 KiB: writes beyond fail as
  // on a full disk (the signal that would kill it is ignored).
  const Result r = Shell(Environment() + "trap '' XFSZ; ulimit -f 256; exec '" + ORV_SWEEP_TOOL +
                         "' " + kSettings + " --record '" + file.string() + "' --count 1000");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(": the disk is full"), std::string::npos) << r.err;
  const Db db(file);
  EXPECT_EQ(db.Value("PRAGMA integrity_check"), "ok");
  const long kept = db.Number("SELECT count(*) FROM sweep");
  EXPECT_GT(kept, 2);
  // 1000 sweeps of 2004 bytes need about 2 MB for levels alone, far beyond the limit, so the
  // recording cannot finish.
  EXPECT_LT(kept, 1000);
  // The reported number must match what the file holds, so a sweep whose write failed is not
  // counted.
  EXPECT_NE(r.err.find("recorded " + std::to_string(kept) + " sweeps"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace orv::cli
