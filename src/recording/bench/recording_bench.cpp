// SPDX-License-Identifier: GPL-3.0-or-later
// What a recording costs: the sweep rate of the paced simulated module with
// and without recording every sweep, side by side (the 30 ms ramp, 1001
// points, and the 5001-point stepped sweep), the CPU the recording adds, the
// bytes a point takes in the file, and the replay slider's jump to any time
// in a recording of a million sweeps.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "recording/instrument_recording.h"
#include "recording/levels_blob.h"
#include "recording/recording_reader.h"
#include "recording/recording_schema.h"
#include "recording/sqlite_recording_writer.h"
#include "sweep/acquisition/tests/ramp_station.h"

namespace orv::recording {
namespace {

namespace fs = std::filesystem;

fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() / ("orv_bench_" + std::to_string(getpid()) + "_" + name);
}

void RemoveRecording(const fs::path& p) {
  for (const char* tail : {"", "-wal", "-shm"}) fs::remove(p.string() + tail);
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void AwaitSweepsBegun(const Instrument& in, unsigned count) {
  while (in.flags.sweepsBegun.load() < count)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Arg 0: 0 the 1000 MHz ramp at 30 ms, 1 the 1000 MHz stepped sweep at
// 1 s (5001 points). Arg 1: 1 records every sweep to a file.
void BM_SweepRate(benchmark::State& state) {
  const bool stepped = state.range(0) == 1;
  const bool recording = state.range(1) == 1;
  testing::RampStation s(3, testing::Drive::Live);
  if (!s.up()) {
    state.SkipWithError("the simulated module did not come up");
    return;
  }
  if (stepped) {
    s.Choose(1000, 5, 500.0);  // 1 s: the stepped plan of 5001 points
  } else {
    s.Choose(1000, 0, 500.0);
  }
  AwaitSweepsBegun(s.in(), s.in().flags.sweepsBegun.load() + 3);
  const fs::path file = TempFile("rate.orvrec");
  RemoveRecording(file);
  std::unique_ptr<InstrumentRecording> rec;
  if (recording) {
    RecordingRequest request;
    request.targets = {file.string()};
    std::string error;
    rec = InstrumentRecording::Start(s.in(), request, error);
    if (!rec) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  const unsigned first = s.in().flags.sweepsBegun.load();
  const double cpu0 = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  unsigned next = first;
  for (auto _ : state) AwaitSweepsBegun(s.in(), ++next);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["points"] = static_cast<double>(s.in().plan.NbFreq);
  state.counters["sweeps_per_s"] = (next - first) / seconds;
  state.counters["process_cpu_pct"] = 100.0 * (ProcessCpuSeconds() - cpu0) / seconds;
  if (rec) {
    std::string error;
    rec->Stop(error);
    state.counters["recorded"] = static_cast<double>(rec->Statuses().front().written);
    state.counters["lost"] = static_cast<double>(rec->Statuses().front().dropped);
  }
  RemoveRecording(file);
}
BENCHMARK(BM_SweepRate)
    ->ArgsProduct({{0}, {0, 1, 0, 1}})
    ->ArgNames({"stepped5001", "recording"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK(BM_SweepRate)
    ->ArgsProduct({{1}, {0, 1}})
    ->ArgNames({"stepped5001", "recording"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

SweepRecord Sweep(std::int64_t startNs, int points) {
  SweepRecord r;
  r.startNs = startNs;
  r.endNs = startNs + 30'000'000;
  r.firstHz = 0.0;
  r.stepHz = 1e9 / points;
  r.rbwHz = 1e6;
  r.vbwHz = 300e3;
  r.detector = "peak";
  r.unit = "dBm";
  r.sweepTimeMs = 30;
  r.levels.resize(static_cast<std::size_t>(points));
  std::mt19937 random(static_cast<unsigned>(startNs));
  std::uniform_real_distribution<float> noise(-95.0f, -85.0f);
  for (float& l : r.levels) l = noise(random);
  return r;
}

// Bytes in the closed file per point, and what a sweep takes beyond its
// 4-byte levels.
void BM_FileGrowth(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const int sweeps = 500;
  const fs::path file = TempFile("growth.orvrec");
  double bytes = 0.0;
  for (auto _ : state) {
    RemoveRecording(file);
    RecordingInfo info;
    info.uid = "bench";
    std::string error;
    auto w = SqliteRecordingWriter::Create(file, info, error);
    const auto empty = fs::file_size(file);
    for (int k = 0; k < sweeps; ++k) {
      SweepRecord r = Sweep(1'000'000'000LL * k + 1, points);
      r.seq = k + 1;
      w->Write(r, error);
    }
    w->Finish(error);
    bytes = static_cast<double>(fs::file_size(file) - empty);
  }
  state.counters["bytes_per_point"] = bytes / (static_cast<double>(sweeps) * points);
  state.counters["overhead_per_sweep"] = bytes / sweeps - 4.0 * points;
  RemoveRecording(file);
}
BENCHMARK(BM_FileGrowth)->Arg(1024)->Arg(5001)->Unit(benchmark::kMillisecond)->Iterations(1);

// Removes the recording at the end of the run (4 GiB for a million sweeps).
struct ScratchRecording {
  fs::path path;
  ~ScratchRecording() { RemoveRecording(path); }
};

// A million sweeps of 1024 points, written in one transaction with the
// program's own schema (the recorder commits each one; that would take
// hours here). Made once, kept for the run.
const fs::path& MillionSweepFile() {
  static const ScratchRecording file{[] {
    const fs::path f = TempFile("million.orvrec");
    RemoveRecording(f);
    RecordingInfo info;
    info.uid = "million";
    std::string error;
    SqliteRecordingWriter::Create(f, info, error)->Finish(error);
    sqlite3* db = nullptr;
    sqlite3_open(f.c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string("INSERT INTO sweep (recording_id, ") + kSweepColumns +
                            ") VALUES (1, ?, ?, ?, 0, 976562.5, 1024, 1e6, 3e5, 'peak', 'dBm', 0, "
                            "1, 30, 1, NULL, NULL, NULL, NULL, ?)";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    const std::string levels = EncodeLevels(Sweep(1, 1024).levels);
    for (std::int64_t k = 1; k <= 1'000'000; ++k) {
      const std::int64_t t = k * 80'000'000;  // 12.5 sweeps a second
      sqlite3_bind_int64(s, 1, k);
      sqlite3_bind_int64(s, 2, t);
      sqlite3_bind_int64(s, 3, t + 30'000'000);
      sqlite3_bind_blob(s, 4, levels.data(), static_cast<int>(levels.size()), SQLITE_STATIC);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return f;
  }()};
  return file.path;
}

// The slider moved to a random time: the reader opened once, as the replay
// does, then the sweep shown at that time found and decoded.
void BM_SliderJumpInAMillionSweeps(benchmark::State& state) {
  std::string error;
  auto reader = RecordingReader::Open(MillionSweepFile(), error);
  if (!reader || reader->Count() != 1'000'000) {
    state.SkipWithError("the million-sweep recording could not be made");
    return;
  }
  std::mt19937_64 random(7300);
  std::uniform_int_distribution<std::int64_t> when(reader->FirstStartNs(), reader->LastStartNs());
  for (auto _ : state) {
    auto s = reader->At(when(random), error);
    benchmark::DoNotOptimize(s);
  }
  state.counters["file_MiB"] =
      static_cast<double>(fs::file_size(MillionSweepFile())) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SliderJumpInAMillionSweeps)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace orv::recording
