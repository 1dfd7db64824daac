// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder thread: rows per interval, the bounded queue, a failing sink,
// the masked targets.

#include "recording/recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>

#include "recording/interval_reduction.h"
#include "recording/recording_target.h"

namespace orv::recording {
namespace {

SweepRecord Sweep(std::int64_t startNs, std::vector<float> levels, double firstHz = 1e6) {
  SweepRecord r;
  r.startNs = startNs;
  r.endNs = startNs + 10;
  r.firstHz = firstHz;
  r.stepHz = 1e3;
  r.detector = "peak";
  r.unit = "dBm";
  r.levels = std::move(levels);
  return r;
}

TEST(IntervalReduction, OneRowPerIntervalAndPlan) {
  const std::int64_t s = 1'000'000'000;
  const struct {
    Keep keep;
    std::vector<float> first;  // row of the sweeps at 0 s and 0.5 s
  } cases[] = {
      {Keep::Maximum, {-10.0f, -20.0f}},
      {Keep::Mean,
       {-10.0f - 10.0f * std::log10(2.0f / 1.1f), -20.0f - 10.0f * std::log10(2.0f / 1.1f)}},
      {Keep::Last, {-20.0f, -30.0f}},
  };
  for (const auto& c : cases) {
    IntervalReduction r(c.keep, 1.0);
    EXPECT_FALSE(r.Add(Sweep(0, {-10.0f, -20.0f})));
    EXPECT_FALSE(r.Add(Sweep(s / 2, {-20.0f, -30.0f})));
    const auto row = r.Add(Sweep(s, {-5.0f, -5.0f}));  // the next interval
    ASSERT_TRUE(row) << KeepName(c.keep);
    EXPECT_EQ(row->merged, 2);
    EXPECT_EQ(row->startNs, 0);
    EXPECT_EQ(row->endNs, s / 2 + 10);
    ASSERT_EQ(row->levels.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k)
      EXPECT_NEAR(row->levels[k], c.first[k], 0.01) << KeepName(c.keep) << k;
    // A new plan ends the interval early.
    const auto cut = r.Add(Sweep(s + 1, {-7.0f, -7.0f}, 2e6));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->merged, 1);
    EXPECT_EQ(cut->levels[0], -5.0f);
    const auto last = r.Flush();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->firstHz, 2e6);
    EXPECT_FALSE(r.Flush());
  }
  IntervalReduction every(Keep::Every, 0.0);
  EXPECT_TRUE(every.Add(Sweep(0, {1.0f})));
}

// Holds every write until released; counts what it was given.
class GatedSink : public SweepSink {
 public:
  bool Write(const SweepRecord& sweep, std::string& error) override {
    std::unique_lock lock(m);
    entered = true;
    cv.notify_all();
    cv.wait(lock, [this] { return open; });
    seqs.push_back(sweep.seq);
    if (failAt != 0 && sweep.seq == failAt) {
      error = "the disk is full";
      return false;
    }
    return true;
  }
  bool Finish(std::string&) override { return finished = true; }
  std::uint64_t Bytes() const override { return 0; }
  void Open() {
    std::lock_guard lock(m);
    open = true;
    cv.notify_all();
  }
  void AwaitEntered() {
    std::unique_lock lock(m);
    cv.wait(lock, [this] { return entered; });
  }
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  bool entered = false;
  bool finished = false;
  std::int64_t failAt = 0;
  std::vector<std::int64_t> seqs;
};

TEST(Recorder, AFullQueueDropsTheOldestAndCountsThem) {
  auto owned = std::make_unique<GatedSink>();
  GatedSink& sink = *owned;
  Recorder rec(std::move(owned), Keep::Every, 0.0);
  rec.Offer(Sweep(1, {0.0f}));
  sink.AwaitEntered();  // one in the sink, the rest queued behind it
  const int more = static_cast<int>(Recorder::kQueueBound) + 10;
  for (int k = 0; k < more; ++k) rec.Offer(Sweep(2 + k, {0.0f}));
  EXPECT_EQ(rec.Status().dropped, 10u);
  sink.Open();
  std::string error;
  EXPECT_TRUE(rec.Stop(error)) << error;
  EXPECT_TRUE(sink.finished);
  const RecorderStatus st = rec.Status();
  EXPECT_EQ(st.written, Recorder::kQueueBound + 1);
  EXPECT_EQ(st.offered, static_cast<std::uint64_t>(more + 1));
  // Numbered as kept, times strictly increasing even when the clock is not.
  ASSERT_EQ(sink.seqs.size(), Recorder::kQueueBound + 1);
  EXPECT_EQ(sink.seqs.front(), 1);
  EXPECT_EQ(sink.seqs.back(), static_cast<std::int64_t>(Recorder::kQueueBound + 1));
}

TEST(Recorder, AFailingSinkStopsTheRecordingAndSaysWhy) {
  auto owned = std::make_unique<GatedSink>();
  owned->open = true;
  owned->failAt = 3;
  GatedSink& sink = *owned;
  Recorder rec(std::move(owned), Keep::Every, 0.0);
  for (int k = 0; k < 6; ++k) rec.Offer(Sweep(k, {0.0f}));
  std::string error;
  EXPECT_FALSE(rec.Stop(error));
  EXPECT_EQ(error, "the disk is full");
  EXPECT_EQ(rec.Status().written, 2u);
  EXPECT_FALSE(rec.Status().running);
  EXPECT_LE(sink.seqs.size(), 3u);
}

TEST(RecordingTarget, PasswordsAreMaskedWhereverTheyStand) {
  const struct {
    const char* target;
    const char* shown;
  } cases[] = {
      {"/data/roof.orvrec", "/data/roof.orvrec"},
      {"postgresql://orv:s3cr:et@db.example:5432/spectrum",
       "postgresql://orv:***@db.example:5432/spectrum"},
      {"postgres://orv@localhost/spectrum?password=x&sslmode=require",
       "postgres://orv@localhost/spectrum?password=***&sslmode=require"},
      {"postgresql:///spectrum?host=/tmp&password=pw",
       "postgresql:///spectrum?host=/tmp&password=***"},
      {"postgresql://u:p@h/db?apassword=keep", "postgresql://u:***@h/db?apassword=keep"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaskedTarget(c.target), c.shown) << c.target;
    EXPECT_EQ(IsDatabaseUri(c.target), std::string(c.target).starts_with("postgres"));
  }
}

}  // namespace
}  // namespace orv::recording
