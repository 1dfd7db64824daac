// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/sqlite_recording_writer.h"

#include <sqlite3.h>

#include <cerrno>
#include <system_error>

#include "recording/levels_blob.h"
#include "recording/recording_schema.h"

namespace orv::recording {
namespace {

// `osError`: errno just after the failing call (SQLite's own note of it is
// not always kept through its clean-up).
std::string Why(sqlite3* db, int rc, int osError = 0) {
  const int os = db ? sqlite3_system_errno(db) : 0;
  const auto full = [](int e) { return e == ENOSPC || e == EFBIG; };  // EFBIG: size limit
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xFF is 10, SQLITE_IOERR. A full disk can show up as such an I/O error, so errno decides.
  if (rc == SQLITE_FULL || ((rc & 0xFF) == SQLITE_IOERR && (full(os) || full(osError))))
    return "the disk is full";
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

bool Exec(sqlite3* db, const std::string& sql, std::string& error) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = Why(db, rc);
  return rc == SQLITE_OK;
}

void BindText(sqlite3_stmt* s, int i, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not live until the step.
  sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Empty text is stored as NULL; the reader turns NULL back into empty text, so nothing is lost on
// the way.
void BindTextOrNull(sqlite3_stmt* s, int i, const std::string& text) {
  if (text.empty()) {
    sqlite3_bind_null(s, i);
  } else {
    BindText(s, i, text);
  }
}

// The id is fixed at 1: a file holds one recording, the sweep insert writes recording_id 1, and
// the reader asks for the same.
bool InsertRecording(sqlite3* db, const RecordingInfo& info, std::string& error) {
  sqlite3_stmt* s = nullptr;
  const char* sql =
      "INSERT INTO recording (id, uid, created_ns, program_version, module_identity, station, "
      "note, keep, interval_s) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)";
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    BindText(s, 1, info.uid);
    sqlite3_bind_int64(s, 2, info.createdNs);
    BindText(s, 3, info.programVersion);
    BindText(s, 4, info.moduleIdentity);
    BindText(s, 5, info.station);
    BindText(s, 6, info.note);
    BindText(s, 7, KeepName(info.keep));
    sqlite3_bind_double(s, 8, info.intervalS);
    rc = sqlite3_step(s);
  }
  sqlite3_finalize(s);
  // `rc` carries the prepare error or, after a good prepare, the result of the step. An INSERT
  // that worked ends in SQLITE_DONE, not SQLITE_OK.
  if (rc != SQLITE_DONE) error = Why(db, rc);
  return rc == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<SqliteRecordingWriter> SqliteRecordingWriter::Create(
    const std::filesystem::path& path, const RecordingInfo& info, std::string& error) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    error = "the file exists already";
    return nullptr;
  }
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
  if (rc != SQLITE_OK) {
    error = Why(db, rc);
    // Even a failed open can leave a handle to close; a null one is accepted.
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteRecordingWriter> w(new SqliteRecordingWriter(db, path));
  // A reader that opens the file meanwhile (a script, a replay) only delays us.
  sqlite3_busy_timeout(db, 5000);
  // The identity first, so that even a file cut short at once is known.
  const std::string pragmas = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                              "; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;";
  if (!Exec(db, pragmas, error) || !Exec(db, std::string("BEGIN;") + kSqliteSchema, error) ||
      !InsertRecording(db, info, error) || !Exec(db, "COMMIT;", error)) {
    // Closed before the file is removed. Close nulls its pointers, so the destructor that follows
    // finds nothing left to do.
    w->Close();
    std::filesystem::remove(path, ec);
    return nullptr;
  }
  const std::string insert =
      std::string("INSERT INTO sweep (recording_id, ") + kSweepColumns +
      ") VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  // Prepared once and reused by each Write, which saves parsing the SQL for every sweep.
  const int prc = sqlite3_prepare_v2(db, insert.c_str(), -1, &w->insert_, nullptr);
  if (prc != SQLITE_OK) {
    error = Why(db, prc);
    return nullptr;
  }
  return w;
}

SqliteRecordingWriter::SqliteRecordingWriter(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)) {}

SqliteRecordingWriter::~SqliteRecordingWriter() {
  Close();
}

// May be called repeatedly, also after Finish. The statement goes first, since sqlite3_close
// refuses a connection that still has one.
void SqliteRecordingWriter::Close() {
  sqlite3_finalize(insert_);
  insert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteRecordingWriter::Write(const SweepRecord& r, std::string& error) {
  // After a failed insert or after Finish, no more rows are taken; the check also keeps a null
  // statement from being used.
  if (failed_ || !db_) {
    error = "the recording has stopped";
    return false;
  }
  sqlite3_stmt* s = insert_;
  // A reset keeps the old bindings, hence the separate clear: no value of the previous sweep can
  // slip into this one.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  sqlite3_bind_int64(s, 1, r.seq);
  sqlite3_bind_int64(s, 2, r.startNs);
  sqlite3_bind_int64(s, 3, r.endNs);
  sqlite3_bind_double(s, 4, r.firstHz);
  sqlite3_bind_double(s, 5, r.stepHz);
  sqlite3_bind_int(s, 6, r.points());
  sqlite3_bind_double(s, 7, r.rbwHz);
  sqlite3_bind_double(s, 8, r.vbwHz);
  BindText(s, 9, r.detector);
  BindText(s, 10, r.unit);
  sqlite3_bind_double(s, 11, r.refLevelDb);
  sqlite3_bind_int(s, 12, r.averaging);
  sqlite3_bind_int(s, 13, r.sweepTimeMs);
  sqlite3_bind_int(s, 14, r.merged);
  BindTextOrNull(s, 15, r.corrections);
  BindTextOrNull(s, 16, r.correctionsHash);
  BindTextOrNull(s, 17, r.limitName);
  BindTextOrNull(s, 18, r.limitHash);
  const std::string blob = EncodeLevels(r.levels);
  sqlite3_bind_blob(s, 19, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
  // One statement outside any transaction: SQLite commits it whole.
  errno = 0;
  const int rc = sqlite3_step(s);
  // Saved at once, because the reset below may make system calls that change errno.
  const int osError = errno;
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) {
    error = Why(db_, rc, osError);
    failed_ = true;
    return false;
  }
  return true;
}

// Does the work of Close but reports the result. Without an open database it succeeds, so a second
// call does no harm.
bool SqliteRecordingWriter::Finish(std::string& error) {
  if (!db_) return true;
  sqlite3_finalize(insert_);
  insert_ = nullptr;
  // Closing folds the write-ahead log back into the file.
  const int rc = sqlite3_close(db_);
  db_ = nullptr;
  if (rc != SQLITE_OK) {
    // The code is turned into text without a handle, as db_ is null by now.
    error = sqlite3_errstr(rc);
    return false;
  }
  return true;
}

// Adds the "-wal" file because fresh commits stand there until they are folded into the main file.
// A file that is absent sets `ec` and counts as 0: 4096 bytes and no log give 4096.
std::uint64_t SqliteRecordingWriter::Bytes() const {
  std::error_code ec;
  std::uint64_t total = 0;
  const auto main = std::filesystem::file_size(path_, ec);
  if (!ec) total += main;
  const auto wal = std::filesystem::file_size(path_.string() + "-wal", ec);
  if (!ec) total += wal;
  return total;
}

}  // namespace orv::recording
