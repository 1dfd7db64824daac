// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of a recording, the same columns in an SQLite file and in a
// PostgreSQL database. Scripts read these names (docs/recordings.md): a
// change here is a change of file format.

namespace orv::recording {

// SQLite `application_id` and `user_version` of a recording file.
inline constexpr int kApplicationId = 0x4f525652;  // "ORVR"
inline constexpr int kSchemaVersion = 1;
// Sweeps longer than this are refused by the reader (the instrument plans 5010 at most).
inline constexpr int kMaxPoints = 65536;

extern const char* const kSqliteSchema;
extern const char* const kPostgresSchema;

// The columns of a sweep row after `recording_id`, in the order the writers
// bind them.
extern const char* const kSweepColumns;

}  // namespace orv::recording
