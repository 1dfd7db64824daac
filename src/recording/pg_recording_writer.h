// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording in a PostgreSQL database, so that many stations feed one
// server. Sweeps wait in a bounded buffer while the server is away and are
// sent once it is back; a row's key (recording, seq, start) makes a resend
// after a lost acknowledgement a no-op, so none is written twice. Past the
// bound the oldest are dropped and counted.
//
// The password comes only from libpq's own sources (the URI given, PGPASSWORD,
// PGPASSFILE / ~/.pgpass); this writer never shows or keeps the URI.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "recording/sweep_sink.h"

struct pg_conn;

namespace orv::recording {

class PgRecordingWriter final : public SweepSink {
 public:
  // Levels held back while the server is away, at most (about 16000 sweeps
  // of 1024 points, a good 20 minutes of the fastest sweep).
  static constexpr std::size_t kPendingBytes = 64u << 20;

  // Connects, creates the tables when missing and adds the recording's
  // row; nothing and `error` when the server cannot be reached or refuses.
  static std::unique_ptr<PgRecordingWriter> Create(const std::string& uri,
                                                   const RecordingInfo& info, std::string& error);
  ~PgRecordingWriter() override;

  bool Write(const SweepRecord& sweep, std::string& error) override;
  bool Flush(std::string& error) override;
  bool Finish(std::string& error) override;
  std::uint64_t Bytes() const override { return sent_; }
  std::uint64_t Pending() const override { return pending_.size(); }
  std::uint64_t Dropped() const override { return dropped_; }

 private:
  struct Row {
    SweepRecord sweep;
    std::string levels;  // the stored form
  };
  explicit PgRecordingWriter(std::string uri) : uri_(std::move(uri)) {}
  bool Connect(std::string& error);
  void Disconnect();
  // Sends what is pending; false with `error` only when the server refuses
  // the rows (a lost connection is not an error: the rows wait).
  bool Send(std::string& error);

  std::string uri_;
  pg_conn* conn_ = nullptr;
  std::int64_t recordingId_ = 0;
  std::deque<Row> pending_;
  std::size_t pendingBytes_ = 0;
  std::uint64_t dropped_ = 0;
  std::uint64_t sent_ = 0;
  std::chrono::steady_clock::time_point lastAttempt_{};
};

}  // namespace orv::recording
