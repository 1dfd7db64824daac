// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sink for a target: a PostgreSQL writer for a connection URI, else a
// new SQLite file.

#include <memory>
#include <string>

#include "recording/sweep_sink.h"

namespace orv::recording {

std::unique_ptr<SweepSink> OpenSink(const std::string& target, const RecordingInfo& info,
                                    std::string& error);

}  // namespace orv::recording
