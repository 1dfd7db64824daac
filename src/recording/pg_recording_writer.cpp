// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/pg_recording_writer.h"

#include <libpq-fe.h>

#include <array>
#include <thread>

#include "recording/levels_blob.h"
#include "recording/recording_schema.h"

namespace orv::recording {
namespace {

// Stores sweeps in a PostgreSQL database through a queue in memory, so that an absent server does
// not stop the recording. Create connects, makes the tables and adds the recording's row, whose id
// every sweep then carries. Write only queues; Flush and Finish call Send, which inserts the queue
// in batches and removes rows after their COMMIT. A null conn_ means there is no connection, and
// Send then tries a new one. A lost connection leaves the rows waiting, while a statement the
// server refuses is an error.
constexpr auto kRetryEvery = std::chrono::seconds(1);
// Finishing waits this long for an absent server before giving up the rest.
constexpr auto kFinishWait = std::chrono::seconds(10);
// Bounds how much work is repeated when the connection breaks before a commit.
constexpr std::size_t kRowsPerTransaction = 64;
// The schema is created by one station at a time.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7300)";

// libpq ends its messages with a newline; it is trimmed so the text can stand inside a longer
// message.
std::string ServerError(pg_conn* c) {
  std::string e = PQerrorMessage(c);
  while (!e.empty() && (e.back() == '\n' || e.back() == ' ')) e.pop_back();
  return e;
}

// Runs `sql` (no parameters); false with `error` unless it succeeded.
bool Exec(pg_conn* c, const char* sql, std::string& error) {
  PGresult* r = PQexec(c, sql);
  const ExecStatusType st = PQresultStatus(r);
  const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
  if (!ok) error = ServerError(c);
  PQclear(r);
  return ok;
}

// Seventeen significant digits bring every finite double back exactly; 0.1 becomes
// 0.10000000000000001.
std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

}  // namespace

std::unique_ptr<PgRecordingWriter> PgRecordingWriter::Create(const std::string& uri,
                                                             const RecordingInfo& info,
                                                             std::string& error) {
  std::unique_ptr<PgRecordingWriter> w(new PgRecordingWriter(uri));
  if (!w->Connect(error)) return nullptr;
  pg_conn* c = w->conn_;
  // The advisory lock lasts until the transaction ends, so the tables have to be made between this
  // BEGIN and the COMMIT. On failure the writer is destroyed, and closing its connection rolls
  // back and frees the lock.
  if (!Exec(c, "BEGIN", error) || !Exec(c, kSchemaLock, error) ||
      !Exec(c, kPostgresSchema, error) || !Exec(c, "COMMIT", error)) {
    error = "the database's tables cannot be made: " + error;
    return nullptr;
  }
  const std::string created = std::to_string(info.createdNs);
  const std::string interval = Num(info.intervalS);
  const std::array<const char*, 8> values{info.uid.c_str(),
                                          created.c_str(),
                                          info.programVersion.c_str(),
                                          info.moduleIdentity.c_str(),
                                          info.station.c_str(),
                                          info.note.c_str(),
                                          KeepName(info.keep),
                                          interval.c_str()};
  // The update on conflict changes nothing but makes RETURNING yield the id of a row already
  // there; DO NOTHING would return no row, and the check below would fail.
  PGresult* r = PQexecParams(
      c,
      "INSERT INTO recording (uid, created_ns, program_version, module_identity, station, note, "
      "keep, interval_s) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
      "ON CONFLICT (uid) DO UPDATE SET uid = EXCLUDED.uid RETURNING id",
      8, nullptr, values.data(), nullptr, nullptr, 0);
  const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
  if (ok) w->recordingId_ = std::stoll(PQgetvalue(r, 0, 0));
  if (!ok) error = "the recording cannot be added: " + ServerError(c);
  PQclear(r);
  if (!ok) return nullptr;
  return w;
}

PgRecordingWriter::~PgRecordingWriter() {
  Disconnect();
}

bool PgRecordingWriter::Connect(std::string& error) {
  // Taken before the attempt, so failed attempts count towards the retry pause in Send as well.
  lastAttempt_ = std::chrono::steady_clock::now();
  // The URI is expanded by libpq, which also reads PGPASSWORD and the
  // password file; a short timeout keeps the recorder thread responsive.
  const std::array<const char*, 4> keys{"dbname", "connect_timeout", "application_name", nullptr};
  const std::array<const char*, 4> values{uri_.c_str(), "3", "orv7300", nullptr};
  conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
  // libpq normally hands back a connection object even when connecting fails. The message is read
  // from it first, then Disconnect frees it.
  if (PQstatus(conn_) != CONNECTION_OK) {
    error = "the database cannot be reached: " + ServerError(conn_);
    Disconnect();
    return false;
  }
  return true;
}

void PgRecordingWriter::Disconnect() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
}

// Does not touch the network and always succeeds; a database error shows up later, in Flush or
// Finish.
bool PgRecordingWriter::Write(const SweepRecord& sweep, std::string& /*error*/) {
  Row row{sweep, EncodeLevels(sweep.levels)};
  pendingBytes_ += row.levels.size();
  pending_.push_back(std::move(row));
  // Over the limit the oldest rows go first and are counted in dropped_. The newest row stays even
  // if it alone exceeds the limit. Only level bytes count: a sweep of 5001 points weighs 20004.
  while (pendingBytes_ > kPendingBytes && pending_.size() > 1) {
    pendingBytes_ -= pending_.front().levels.size();
    pending_.pop_front();
    ++dropped_;
  }
  return true;
}

bool PgRecordingWriter::Flush(std::string& error) {
  return pending_.empty() || Send(error);
}

// True does not mean that everything was sent: it also covers rows waiting for an absent server,
// so Finish looks at pending_ itself. False means that the server refused a statement while
// connected.
bool PgRecordingWriter::Send(std::string& error) {
  if (!conn_) {
    // Without this pause each flush during an outage could block the calling thread for the whole
    // connection timeout.
    if (std::chrono::steady_clock::now() - lastAttempt_ < kRetryEvery) return true;
    std::string ignored;  // still away: the rows wait
    if (!Connect(ignored)) return true;
  }
  // If the connection breaks during COMMIT, the batch may be stored although its rows are still
  // queued. When they are sent again, rows that meet an existing unique key are skipped instead of
  // failing the batch.
  const std::string insert = std::string("INSERT INTO sweep (recording_id, ") + kSweepColumns +
                             ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, "
                             "$14, $15, $16, $17, $18, $19, $20) ON CONFLICT DO NOTHING";
  const std::string id = std::to_string(recordingId_);
  while (!pending_.empty()) {
    const std::size_t n = std::min(pending_.size(), kRowsPerTransaction);
    std::string why;
    bool ok = Exec(conn_, "BEGIN", why);
    for (std::size_t k = 0; ok && k < n; ++k) {
      const Row& row = pending_[k];
      const SweepRecord& s = row.sweep;
      // Owns the strings that `values` points into, so it has to live until PQexecParams returns.
      // Entry p becomes parameter p + 2: the recording id is $1 and the levels are $20. Entries 14
      // to 17 are the names and hashes that may be NULL.
      const std::array<std::string, 18> text{std::to_string(s.seq),
                                             std::to_string(s.startNs),
                                             std::to_string(s.endNs),
                                             Num(s.firstHz),
                                             Num(s.stepHz),
                                             std::to_string(s.points()),
                                             Num(s.rbwHz),
                                             Num(s.vbwHz),
                                             s.detector,
                                             s.unit,
                                             Num(s.refLevelDb),
                                             std::to_string(s.averaging),
                                             std::to_string(s.sweepTimeMs),
                                             std::to_string(s.merged),
                                             s.corrections,
                                             s.correctionsHash,
                                             s.limitName,
                                             s.limitHash};
      std::array<const char*, 20> values{};
      std::array<int, 20> lengths{};
      std::array<int, 20> formats{};
      values[0] = id.c_str();
      for (std::size_t p = 0; p < text.size(); ++p) {
        // Empty names of corrections and limits are stored as NULL.
        values[p + 1] = p >= 14 && text[p].empty() ? nullptr : text[p].c_str();
      }
      values[19] = row.levels.data();
      lengths[19] = static_cast<int>(row.levels.size());
      // A text parameter would end at the first zero byte, and the bytes of a float often contain
      // one; the binary format uses the length given.
      formats[19] = 1;  // the levels go as bytes
      PGresult* r = PQexecParams(conn_, insert.c_str(), 20, nullptr, values.data(), lengths.data(),
                                 formats.data(), 0);
      ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      if (!ok) why = ServerError(conn_);
      PQclear(r);
    }
    ok = ok && Exec(conn_, "COMMIT", why);
    if (!ok) {
      // Nothing has been taken off the queue yet, so the whole batch is sent again after a
      // reconnection.
      if (PQstatus(conn_) == CONNECTION_BAD) {
        Disconnect();  // the server went away: the rows wait for it
        return true;
      }
      error = "the database refused the sweeps: " + why;
      return false;
    }
    // Rows leave the queue only once their COMMIT has succeeded, and the byte counts move with
    // them.
    for (std::size_t k = 0; k < n; ++k) {
      sent_ += pending_.front().levels.size();
      pendingBytes_ -= pending_.front().levels.size();
      pending_.pop_front();
    }
  }
  return true;
}

// Keeps sending until the queue is empty or the wait is over. The deadline is checked between
// calls, so a slow Send can overrun it. The 200 ms sleep is shorter than the retry pause, so
// several turns may pass without a connection attempt.
bool PgRecordingWriter::Finish(std::string& error) {
  const auto deadline = std::chrono::steady_clock::now() + kFinishWait;
  while (!pending_.empty() && std::chrono::steady_clock::now() < deadline) {
    if (!Send(error)) return false;
    if (!pending_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  Disconnect();
  // What is still queued here is lost with the writer, so the count is reported as a failure.
  if (!pending_.empty()) {
    error = std::to_string(pending_.size()) + " sweeps could not be sent: the database is away";
    return false;
  }
  return true;
}

}  // namespace orv::recording
