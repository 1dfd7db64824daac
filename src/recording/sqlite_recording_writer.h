// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording file: an SQLite database in WAL mode, one transaction per
// sweep, so a kill or a power cut loses at most the sweep in flight and the
// file always opens.

#include <filesystem>
#include <memory>
#include <string>

#include "recording/sweep_sink.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::recording {

class SqliteRecordingWriter final : public SweepSink {
 public:
  // Creates `path` (refused when it exists) with the recording's row;
  // nothing and `error` when it cannot.
  static std::unique_ptr<SqliteRecordingWriter> Create(const std::filesystem::path& path,
                                                       const RecordingInfo& info,
                                                       std::string& error);
  ~SqliteRecordingWriter() override;

  bool Write(const SweepRecord& sweep, std::string& error) override;
  bool Finish(std::string& error) override;
  std::uint64_t Bytes() const override;

 private:
  SqliteRecordingWriter(sqlite3* db, std::filesystem::path path);
  void Close();

  sqlite3* db_;
  sqlite3_stmt* insert_ = nullptr;
  std::filesystem::path path_;
  bool failed_ = false;
};

}  // namespace orv::recording
