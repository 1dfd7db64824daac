// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a recording file the operator picks: the file is outside input, so
// every row is checked before it is handed on (a bad one is an error, never
// a crash or a wrong trace).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "recording/sweep_record.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::recording {

class RecordingReader {
 public:
  // Nothing, and why in `error`, unless `path` is a recording file.
  static std::unique_ptr<RecordingReader> Open(const std::filesystem::path& path,
                                               std::string& error);
  ~RecordingReader();
  RecordingReader(const RecordingReader&) = delete;
  RecordingReader& operator=(const RecordingReader&) = delete;

  const RecordingInfo& Info() const { return info_; }
  std::int64_t Count() const { return count_; }
  // Start of the first and of the last sweep (0 when there is none).
  std::int64_t FirstStartNs() const { return firstNs_; }
  std::int64_t LastStartNs() const { return lastNs_; }

  // The sweep shown at `tNs`: the last one begun at or before it, else the
  // first. Nothing when the recording is empty or the row is damaged (then
  // `error` says so).
  std::optional<SweepRecord> At(std::int64_t tNs, std::string& error);
  // The sweep begun next after `startNs`; nothing at the end (error empty).
  std::optional<SweepRecord> After(std::int64_t startNs, std::string& error);
  // Every sweep begun from `fromNs` to `toNs` inclusive, in time order;
  // stops when `each` returns false. False with `error` on a damaged row.
  bool ForEach(std::int64_t fromNs, std::int64_t toNs,
               const std::function<bool(const SweepRecord&)>& each, std::string& error);

 private:
  explicit RecordingReader(sqlite3* db) : db_(db) {}
  bool Load(std::string& error);
  // One row of `stmt` (columns as kSweepColumns) into `out`; false if damaged.
  bool Row(sqlite3_stmt* stmt, SweepRecord& out, std::string& error) const;
  std::optional<SweepRecord> One(sqlite3_stmt* stmt, std::int64_t t, std::string& error);

  sqlite3* db_;
  sqlite3_stmt* atOrBefore_ = nullptr;
  sqlite3_stmt* first_ = nullptr;
  sqlite3_stmt* after_ = nullptr;
  sqlite3_stmt* range_ = nullptr;
  RecordingInfo info_;
  std::int64_t count_ = 0;
  std::int64_t firstNs_ = 0;
  std::int64_t lastNs_ = 0;
};

}  // namespace orv::recording
