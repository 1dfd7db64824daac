// SPDX-License-Identifier: GPL-3.0-or-later
// A recording file the operator picks is outside input: whatever its bytes,
// the reader refuses it with a reason or hands out only sweeps whose levels
// match their plan.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "recording/recording_reader.h"
#include "recording/recording_schema.h"

namespace {

// Writes each input to one file per process, opens it with the recording reader and, if it is
// accepted, walks it with ForEach, then At a middle time, then After the sweep found there. A
// failed Check aborts, which libFuzzer reports as a crash.
std::string FilePath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("orv_recording_fuzz_" + std::to_string(getpid())))
          .string();
  return path;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckSweep(const orv::recording::SweepRecord& s) {
  Check(s.points() >= 1 && s.points() <= orv::recording::kMaxPoints);
  Check(s.endNs >= s.startNs && s.merged >= 1 && s.averaging >= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FilePath();
  // SQLite's side files left by the previous input would otherwise be taken as belonging to the
  // new bytes under the same name.
  for (const char* tail : {"-wal", "-shm"}) std::remove((path + tail).c_str());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  std::string error;
  auto reader = orv::recording::RecordingReader::Open(path, error);
  if (!reader) {
    Check(!error.empty());
    return 0;
  }
  long seen = 0;
  const bool whole = reader->ForEach(
      INT64_MIN, INT64_MAX,
      [&](const orv::recording::SweepRecord& s) {
        CheckSweep(s);
        // Ends the walk at the 64th sweep, which bounds the time one input can take.
        return ++seen < 64;
      },
      error);
  Check(whole || !error.empty());
  // Each time is halved before adding, because the sum of two times near INT64_MAX would overflow.
  const std::int64_t middle = reader->FirstStartNs() / 2 + reader->LastStartNs() / 2;
  if (auto s = reader->At(middle, error)) {
    CheckSweep(*s);
    if (auto next = reader->After(s->startNs, error)) Check(next->startNs > s->startNs);
  }
  return 0;
}
