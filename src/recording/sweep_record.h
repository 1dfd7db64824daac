// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One recorded sweep and the recording it belongs to, as the file and the
// database hold them: plain values, no instrument state.

#include <cstdint>
#include <string>
#include <vector>

namespace orv::recording {

// What a recording keeps of the sweeps: each one, or one per interval.
enum class Keep { Every, Maximum, Mean, Last };

struct RecordingInfo {
  std::int64_t createdNs = 0;  // UTC, ns since the epoch
  std::string uid;             // unique per recording: a database row is never written twice
  std::string programVersion;
  std::string moduleIdentity;
  std::string station;
  std::string note;
  Keep keep = Keep::Every;
  double intervalS = 0.0;  // with Maximum, Mean or Last
};

struct SweepRecord {
  std::int64_t seq = 0;      // 1, 2, ... within the recording
  std::int64_t startNs = 0;  // UTC, ns since the epoch
  std::int64_t endNs = 0;
  double firstHz = 0.0;  // the plan: point k lies at firstHz + k * stepHz
  double stepHz = 0.0;   // 0 in zero span
  double rbwHz = 0.0;
  double vbwHz = 0.0;
  std::string detector;  // "peak" or "quasi-peak"
  std::string unit;      // "dBm" or "dBuV"
  double refLevelDb = 0.0;
  int averaging = 1;  // sweeps averaged into each level
  int sweepTimeMs = 0;
  std::string corrections;  // names of the corrections in force; empty: none
  std::string correctionsHash;
  std::string limitName;  // the limit line in force; empty: none
  std::string limitHash;
  int merged = 1;  // sweeps this row stands for (one per interval: the sweeps of it)
  std::vector<float> levels;

  int points() const { return static_cast<int>(levels.size()); }
  // Same plan and settings: sweeps that may be merged into one row.
  bool SamePlanAs(const SweepRecord& o) const;
};

const char* KeepName(Keep keep);  // "every", "max", "mean", "last"

}  // namespace orv::recording
