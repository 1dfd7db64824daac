// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a recorder puts its sweeps: an SQLite file or a PostgreSQL database.
// Called on the recorder thread only.

#include <cstdint>
#include <string>

#include "recording/sweep_record.h"

namespace orv::recording {

class SweepSink {
 public:
  virtual ~SweepSink() = default;
  // Keeps the sweep (committed whole, or held back to send later); false with
  // `error` once the recording cannot go on.
  virtual bool Write(const SweepRecord& sweep, std::string& error) = 0;
  // No more sweeps wait (called after the last one queued, and twice a
  // second while none come): a sink holding sweeps back sends them now.
  virtual bool Flush(std::string& /*error*/) { return true; }
  // The last sweeps out and the recording closed.
  virtual bool Finish(std::string& error) = 0;
  // Bytes the recording takes so far (the file's size, or what was sent).
  virtual std::uint64_t Bytes() const = 0;
  // Sweeps held back (a server away) and sweeps given up past the bound.
  virtual std::uint64_t Pending() const { return 0; }
  virtual std::uint64_t Dropped() const { return 0; }
};

}  // namespace orv::recording
