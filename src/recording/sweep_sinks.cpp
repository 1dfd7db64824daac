// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/sweep_sinks.h"

#include "recording/pg_recording_writer.h"
#include "recording/recording_target.h"
#include "recording/sqlite_recording_writer.h"

namespace orv::recording {

std::unique_ptr<SweepSink> OpenSink(const std::string& target, const RecordingInfo& info,
                                    std::string& error) {
  if (IsDatabaseUri(target)) return PgRecordingWriter::Create(target, info, error);
  return SqliteRecordingWriter::Create(target, info, error);
}

}  // namespace orv::recording
