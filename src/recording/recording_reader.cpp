// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recording_reader.h"

#include <sqlite3.h>

#include <cmath>
#include <span>

#include "recording/levels_blob.h"
#include "recording/recording_schema.h"

namespace orv::recording {
namespace {

std::string Text(sqlite3_stmt* s, int col) {
  const auto* p = sqlite3_column_text(s, col);
  return p ? std::string(reinterpret_cast<const char*>(p),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, col)))
           : std::string();
}

// Gives the first column of the first row, and nothing when the query fails, has no row or yields
// something other than an integer. The NULL that min() returns for an empty table is such a case.
std::optional<std::int64_t> Integer(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  std::optional<std::int64_t> v;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
      sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
    v = sqlite3_column_int64(s, 0);
  }
  sqlite3_finalize(s);
  return v;
}

// Goes through the same KeepName the writer stores, so the two spellings cannot drift apart. A new
// Keep value must be added to this list, or files that use it are refused.
std::optional<Keep> KeepFrom(const std::string& name) {
  for (Keep k : {Keep::Every, Keep::Maximum, Keep::Mean, Keep::Last}) {
    if (name == KeepName(k)) return k;
  }
  return std::nullopt;
}

// SQLite keeps any type in any column: the numbers must be numbers.
bool NumericColumns(sqlite3_stmt* s) {
  // Positions in kSweepColumns: seq, start_ns, end_ns, points, averaging, sweep_time_ms and
  // merged.
  for (int col : {0, 1, 2, 5, 11, 12, 13}) {
    if (sqlite3_column_type(s, col) != SQLITE_INTEGER) return false;
  }
  // first_hz, step_hz, rbw_hz, vbw_hz and ref_level_db; a whole number is accepted here too.
  for (int col : {3, 4, 6, 7, 10}) {
    const int type = sqlite3_column_type(s, col);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
  }
  return true;
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<RecordingReader> RecordingReader::Open(const std::filesystem::path& path,
                                                       std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  // A failed open usually still yields a handle that has to be closed, so the reader owns it
  // before rc is looked at.
  std::unique_ptr<RecordingReader> r(new RecordingReader(db));
  if (rc != SQLITE_OK) {
    // The handle is null when SQLite could not even allocate it; then only the code can be turned
    // into text.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return nullptr;
  }
  if (!r->Load(error)) return nullptr;
  return r;
}

RecordingReader::~RecordingReader() {
  // Statements go before the connection, which sqlite3_close would otherwise refuse to close.
  // Those that Load never reached are null, which finalize accepts.
  for (sqlite3_stmt* s : {atOrBefore_, first_, after_, range_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

bool RecordingReader::Load(std::string& error) {
  // The identity is checked before any table is touched, so a foreign database gets a plain
  // message instead of an SQL error.
  const auto app = Integer(db_, "PRAGMA application_id");
  const auto version = Integer(db_, "PRAGMA user_version");
  if (!app || *app != kApplicationId) {
    error = "this is not a recording file";
    return false;
  }
  if (!version || *version != kSchemaVersion) {
    error = "this recording was made by another version of the program";
    return false;
  }
  sqlite3_stmt* s = nullptr;
  const char* sql =
      "SELECT uid, created_ns, program_version, module_identity, station, note, keep, interval_s "
      "FROM recording WHERE id = 1";
  bool ok =
      sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW;
  if (ok) {
    info_.uid = Text(s, 0);
    info_.createdNs = sqlite3_column_int64(s, 1);
    info_.programVersion = Text(s, 2);
    info_.moduleIdentity = Text(s, 3);
    info_.station = Text(s, 4);
    info_.note = Text(s, 5);
    const auto keep = KeepFrom(Text(s, 6));
    info_.intervalS = sqlite3_column_double(s, 7);
    // An unknown keep name or an infinite interval makes the whole description count as damaged.
    ok = keep.has_value() && std::isfinite(info_.intervalS);
    if (keep) info_.keep = *keep;
  }
  sqlite3_finalize(s);
  if (!ok) {
    error = "the recording's description is missing or damaged";
    return false;
  }
  const std::string columns = kSweepColumns;
  const std::string from = " FROM sweep WHERE recording_id = 1 ";
  const struct {
    sqlite3_stmt** stmt;
    std::string sql;
  } statements[] = {
      {&atOrBefore_,
       "SELECT " + columns + from + "AND start_ns <= ? ORDER BY start_ns DESC LIMIT 1"},
      {&first_, "SELECT " + columns + from + "AND start_ns >= ? ORDER BY start_ns LIMIT 1"},
      {&after_, "SELECT " + columns + from + "AND start_ns > ? ORDER BY start_ns LIMIT 1"},
      {&range_, "SELECT " + columns + from + "AND start_ns BETWEEN ? AND ? ORDER BY start_ns"},
  };
  for (const auto& st : statements) {
    if (sqlite3_prepare_v2(db_, st.sql.c_str(), -1, st.stmt, nullptr) != SQLITE_OK) {
      error = std::string("the recording's sweeps cannot be read: ") + sqlite3_errmsg(db_);
      return false;
    }
  }
  // Taken once at opening: sweeps added later show up in the queries but not in these three
  // numbers.
  count_ = Integer(db_, "SELECT count(*) FROM sweep WHERE recording_id = 1").value_or(0);
  firstNs_ = Integer(db_, "SELECT min(start_ns) FROM sweep WHERE recording_id = 1").value_or(0);
  lastNs_ = Integer(db_, "SELECT max(start_ns) FROM sweep WHERE recording_id = 1").value_or(0);
  return true;
}

// On failure `r` may be partly filled; One and ForEach both discard it then.
bool RecordingReader::Row(sqlite3_stmt* s, SweepRecord& r, std::string& error) const {
  r.seq = sqlite3_column_int64(s, 0);
  r.startNs = sqlite3_column_int64(s, 1);
  r.endNs = sqlite3_column_int64(s, 2);
  r.firstHz = sqlite3_column_double(s, 3);
  r.stepHz = sqlite3_column_double(s, 4);
  const std::int64_t points = sqlite3_column_int64(s, 5);
  r.rbwHz = sqlite3_column_double(s, 6);
  r.vbwHz = sqlite3_column_double(s, 7);
  r.detector = Text(s, 8);
  r.unit = Text(s, 9);
  r.refLevelDb = sqlite3_column_double(s, 10);
  r.averaging = sqlite3_column_int(s, 11);
  r.sweepTimeMs = sqlite3_column_int(s, 12);
  r.merged = sqlite3_column_int(s, 13);
  r.corrections = Text(s, 14);
  r.correctionsHash = Text(s, 15);
  r.limitName = Text(s, 16);
  r.limitHash = Text(s, 17);
  // The pointer is fetched before the size, since the size belongs to the value as last converted.
  // An empty blob gives a null pointer and becomes an empty span.
  const auto* blob = static_cast<const std::byte*>(sqlite3_column_blob(s, 18));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 18));
  std::optional<std::vector<float>> levels;
  // The bound is checked on the 64-bit value, so the cast to int below cannot cut it: 65536
  // passes, 65537 leaves `levels` empty and the row is refused.
  if (points >= 1 && points <= kMaxPoints) {
    levels =
        DecodeLevels(std::span<const std::byte>(blob, blob ? size : 0), static_cast<int>(points));
  }
  if (!levels || !NumericColumns(s) || r.endNs < r.startNs || r.merged < 1 || r.averaging < 1 ||
      !Finite({r.firstHz, r.stepHz, r.rbwHz, r.vbwHz, r.refLevelDb}) ||
      (r.unit != "dBm" && r.unit != "dBuV") ||
      (r.detector != "peak" && r.detector != "quasi-peak")) {
    error = "sweep " + std::to_string(r.seq) + " of the recording is damaged";
    return false;
  }
  r.levels = std::move(*levels);
  return true;
}

// Three outcomes: a sweep, nothing with `error` set, or nothing with `error` untouched when no row
// matches. The callers clear `error` first to tell the last two apart.
std::optional<SweepRecord> RecordingReader::One(sqlite3_stmt* s, std::int64_t t,
                                                std::string& error) {
  sqlite3_reset(s);
  sqlite3_bind_int64(s, 1, t);
  std::optional<SweepRecord> out;
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    SweepRecord r;
    if (Row(s, r, error)) out = std::move(r);
  } else if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
  }
  // Ends the read here; a statement left standing on its row would keep a read transaction open on
  // the file.
  sqlite3_reset(s);
  return out;
}

// With sweeps begun at 100 and 200, 150 gives the one at 100; 50 has none before it, so first_
// gives the one at 100 as well. The fallback runs only without an error, so a damaged row is
// reported and not replaced by a later one.
std::optional<SweepRecord> RecordingReader::At(std::int64_t tNs, std::string& error) {
  error.clear();
  auto r = One(atOrBefore_, tNs, error);
  if (!r && error.empty()) r = One(first_, tNs, error);
  return r;
}

std::optional<SweepRecord> RecordingReader::After(std::int64_t startNs, std::string& error) {
  error.clear();
  return One(after_, startNs, error);
}

// `each` must not call ForEach on the same reader: that would reset and rebind range_ in the
// middle of the walk. At and After use other statements. A range with `fromNs` past `toNs` matches
// nothing and succeeds.
bool RecordingReader::ForEach(std::int64_t fromNs, std::int64_t toNs,
                              const std::function<bool(const SweepRecord&)>& each,
                              std::string& error) {
  sqlite3_stmt* s = range_;
  sqlite3_reset(s);
  sqlite3_bind_int64(s, 1, fromNs);
  sqlite3_bind_int64(s, 2, toNs);
  bool ok = true;
  for (;;) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      error = sqlite3_errmsg(db_);
      ok = false;
      break;
    }
    SweepRecord r;
    if (!Row(s, r, error)) {
      ok = false;
      break;
    }
    // Stopping early at the caller's wish still counts as success.
    if (!each(r)) break;
  }
  sqlite3_reset(s);
  return ok;
}

}  // namespace orv::recording
