// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recording_schema.h"

namespace orv::recording {

// Holds the SQL that lays out a recording in SQLite and in PostgreSQL, and the column list that
// sweep queries are built from. Both layouts have one `recording` row per recording and `sweep`
// rows that point to it, with an index on recording and start time for lookups by time. The SQLite
// text uses plain CREATE and fails where the tables exist, so it suits a new file only. The
// corrections and limit columns may be NULL; the rest of a sweep may not.
const char* const kSqliteSchema = R"sql(
CREATE TABLE recording (
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL UNIQUE,
  created_ns INTEGER NOT NULL,
  program_version TEXT NOT NULL,
  module_identity TEXT NOT NULL,
  station TEXT NOT NULL,
  note TEXT NOT NULL,
  keep TEXT NOT NULL,
  interval_s REAL NOT NULL
);
CREATE TABLE sweep (
  id INTEGER PRIMARY KEY,
  recording_id INTEGER NOT NULL REFERENCES recording(id),
  seq INTEGER NOT NULL,
  start_ns INTEGER NOT NULL,
  end_ns INTEGER NOT NULL,
  first_hz REAL NOT NULL,
  step_hz REAL NOT NULL,
  points INTEGER NOT NULL,
  rbw_hz REAL NOT NULL,
  vbw_hz REAL NOT NULL,
  detector TEXT NOT NULL,
  unit TEXT NOT NULL,
  ref_level_db REAL NOT NULL,
  averaging INTEGER NOT NULL,
  sweep_time_ms INTEGER NOT NULL,
  merged INTEGER NOT NULL,
  corrections TEXT,
  corrections_hash TEXT,
  limit_name TEXT,
  limit_hash TEXT,
  levels BLOB NOT NULL,
  UNIQUE (recording_id, seq)
);
CREATE INDEX sweep_time ON sweep (recording_id, start_ns);
)sql";

// Kept when they exist, so a database prepared beforehand (a TimescaleDB
// hypertable, see docs/recordings.md) is written as it is.
const char* const kPostgresSchema = R"sql(
CREATE TABLE IF NOT EXISTS recording (
  id BIGSERIAL PRIMARY KEY,
  uid TEXT NOT NULL UNIQUE,
  created_ns BIGINT NOT NULL,
  program_version TEXT NOT NULL,
  module_identity TEXT NOT NULL,
  station TEXT NOT NULL,
  note TEXT NOT NULL,
  keep TEXT NOT NULL,
  interval_s DOUBLE PRECISION NOT NULL
);
CREATE TABLE IF NOT EXISTS sweep (
  recording_id BIGINT NOT NULL REFERENCES recording(id),
  seq BIGINT NOT NULL,
  start_ns BIGINT NOT NULL,
  end_ns BIGINT NOT NULL,
  first_hz DOUBLE PRECISION NOT NULL,
  step_hz DOUBLE PRECISION NOT NULL,
  points INTEGER NOT NULL,
  rbw_hz DOUBLE PRECISION NOT NULL,
  vbw_hz DOUBLE PRECISION NOT NULL,
  detector TEXT NOT NULL,
  unit TEXT NOT NULL,
  ref_level_db DOUBLE PRECISION NOT NULL,
  averaging INTEGER NOT NULL,
  sweep_time_ms INTEGER NOT NULL,
  merged INTEGER NOT NULL,
  corrections TEXT,
  corrections_hash TEXT,
  limit_name TEXT,
  limit_hash TEXT,
  levels BYTEA NOT NULL,
  PRIMARY KEY (recording_id, seq, start_ns)
);
CREATE INDEX IF NOT EXISTS sweep_time ON sweep (recording_id, start_ns);
)sql";

// The order is a contract, since values are matched by position. The reader takes columns 0 to 18
// and the SQLite writer binds parameters 1 to 19, so start_ns is column 1 there and parameter 2
// here. A change must be made in both, and in the reader's numeric checks.
const char* const kSweepColumns =
    "seq, start_ns, end_ns, first_hz, step_hz, points, rbw_hz, vbw_hz, detector, unit, "
    "ref_level_db, averaging, sweep_time_ms, merged, corrections, corrections_hash, limit_name, "
    "limit_hash, levels";

}  // namespace orv::recording
