// SPDX-License-Identifier: GPL-3.0-or-later
// The recording file written and read back, damaged rows refused, the time
// lookups the replay slider makes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "recording/recording_reader.h"
#include "recording/sqlite_recording_writer.h"

namespace orv::recording {
namespace {

namespace fs = std::filesystem;

SweepRecord Sweep(std::int64_t seq, std::int64_t startNs, int points, float level) {
  SweepRecord r;
  r.seq = seq;
  r.startNs = startNs;
  r.endNs = startNs + 30'000'000;
  r.firstHz = 428.92e6;
  r.stepHz = 10e3;
  r.rbwHz = 120e3;
  r.vbwHz = 300e3;
  r.detector = "peak";
  r.unit = "dBm";
  r.refLevelDb = 0.0;
  r.sweepTimeMs = 30;
  r.levels.assign(static_cast<std::size_t>(points), level);
  return r;
}

class RecordingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() /
            ("orv_recfile_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".orvrec");
    fs::remove(path_);
    info_.uid = "0123abcd";
    info_.createdNs = 1'000;
    info_.programVersion = "1.4.0";
    info_.moduleIdentity = "ORV7300 variant 1";
    info_.station = "roof";
    info_.keep = Keep::Maximum;
    info_.intervalS = 2.5;
  }
  void TearDown() override {
    for (const char* tail : {"", "-wal", "-shm"}) fs::remove(path_.string() + tail);
  }

  void Write(const std::vector<SweepRecord>& sweeps) {
    std::string error;
    auto w = SqliteRecordingWriter::Create(path_, info_, error);
    ASSERT_TRUE(w) << error;
    for (const SweepRecord& s : sweeps) ASSERT_TRUE(w->Write(s, error)) << error;
    ASSERT_TRUE(w->Finish(error)) << error;
  }
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }

  fs::path path_;
  RecordingInfo info_;
};

TEST_F(RecordingFileTest, WhatIsWrittenIsReadBackAndFoundByTime) {
  SweepRecord odd = Sweep(2, 2'000'000'000, 1024, -50.5f);
  odd.levels[7] = -12.25f;
  odd.unit = "dBuV";
  odd.detector = "quasi-peak";
  odd.corrections = "antenna";
  odd.correctionsHash = "ab12";
  Write({Sweep(1, 1'000'000'000, 1001, -80.0f), odd, Sweep(3, 3'000'000'000, 5001, -90.0f)});

  std::string error;
  auto r = RecordingReader::Open(path_, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->Info().station, "roof");
  EXPECT_EQ(r->Info().keep, Keep::Maximum);
  EXPECT_DOUBLE_EQ(r->Info().intervalS, 2.5);
  EXPECT_EQ(r->Count(), 3);
  EXPECT_EQ(r->FirstStartNs(), 1'000'000'000);
  EXPECT_EQ(r->LastStartNs(), 3'000'000'000);

  const struct {
    std::int64_t t;
    std::int64_t seq;
  } at[] = {{0, 1}, {1'000'000'000, 1}, {2'999'999'999, 2}, {3'000'000'000, 3}, {INT64_MAX, 3}};
  for (const auto& c : at) {
    const auto s = r->At(c.t, error);
    ASSERT_TRUE(s) << c.t << error;
    EXPECT_EQ(s->seq, c.seq) << c.t;
  }
  const auto second = r->After(1'000'000'000, error);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->unit, "dBuV");
  EXPECT_EQ(second->detector, "quasi-peak");
  EXPECT_EQ(second->corrections, "antenna");
  EXPECT_EQ(second->points(), 1024);
  EXPECT_EQ(second->levels[7], -12.25f);
  EXPECT_FALSE(r->After(3'000'000'000, error));
  EXPECT_TRUE(error.empty());

  std::vector<std::int64_t> seqs;
  EXPECT_TRUE(r->ForEach(
      1'500'000'000, 3'000'000'000,
      [&](const SweepRecord& s) { return seqs.push_back(s.seq), true; }, error));
  EXPECT_EQ(seqs, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(RecordingFileTest, ANewRecordingNeverOverwritesAFile) {
  Write({});
  std::string error;
  EXPECT_FALSE(SqliteRecordingWriter::Create(path_, info_, error));
  EXPECT_EQ(error, "the file exists already");
}

TEST_F(RecordingFileTest, DamagedRowsAndForeignFilesAreRefusedWithAReason) {
  const struct {
    const char* sql;
    const char* says;
  } cases[] = {
      {"UPDATE sweep SET points = 1000", "sweep 1 of the recording is damaged"},
      {"UPDATE sweep SET points = 0, levels = x''", "sweep 1 of the recording is damaged"},
      {"UPDATE sweep SET unit = 'W'", "sweep 1 of the recording is damaged"},
      {"UPDATE sweep SET end_ns = 0", "sweep 1 of the recording is damaged"},
      {"UPDATE sweep SET levels = 'text'", "sweep 1 of the recording is damaged"},
      {"UPDATE sweep SET start_ns = 1000000000.5", "sweep 1 of the recording is damaged"},
      {"PRAGMA application_id = 7", "this is not a recording file"},
      {"PRAGMA user_version = 2", "another version of the program"},
      {"DELETE FROM recording", "description is missing or damaged"},
      {"DROP TABLE sweep", "sweeps cannot be read"},
  };
  for (const auto& c : cases) {
    TearDown();
    Write({Sweep(1, 1'000'000'000, 1001, -80.0f)});
    Sql(c.sql);
    std::string error;
    auto r = RecordingReader::Open(path_, error);
    if (r) {
      EXPECT_FALSE(r->At(0, error)) << c.sql;
      std::string forEach;
      EXPECT_FALSE(r->ForEach(
          0, INT64_MAX, [](const SweepRecord&) { return true; }, forEach));
      EXPECT_EQ(forEach, error);
    }
    EXPECT_NE(error.find(c.says), std::string::npos) << c.sql << ": " << error;
  }
}

}  // namespace
}  // namespace orv::recording
