// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/waterfall_history.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace screen {
namespace {

// Feeds made-up sweeps into the row history and checks what can be read back, by age (0 is the
// newest) or by running number. Every point of a made-up row holds the same level, so one value
// tells which sweep it came from. The generation from status() ties a row number to the rows held
// at that time, and a clear makes it stale. The last two tests cover reading while another thread
// adds, and the memory used.
WaterfallPlan Plan(unsigned points, double offset = 100.0) {
  WaterfallPlan p;
  p.offset = offset;
  p.pas = 10;
  p.points = points;
  p.span = 10;
  p.mode = 2;
  return p;
}

std::vector<double> Row(unsigned points, double level) {
  return std::vector<double>(points, level);
}

class History : public ::testing::Test {
 protected:
  float Level(int age, std::size_t point = 0) {
    std::vector<float> out;
    // A failed copy gives a negative time. The expectation does not leave the function, so an
    // empty row is answered below with a level no test expects instead of being indexed.
    EXPECT_GE(h.copyRow(age, out), 0.0) << "row " << age;
    return out.empty() ? -1e9f : out[point];
  }
  WaterfallHistory h{WaterfallHistory::kMinRows};
  WaterfallScale dbm;
};

TEST_F(History, KeepsTheNewestRowsFirstWithinItsLength) {
  // The newest sweep is k = 12, so age 9 is k = 3, with level -3 and time 0.3. Sweeps 0 to 2 have
  // been pushed out, though the count of added rows still includes them.
  for (int k = 0; k < 13; ++k) ASSERT_TRUE(h.add(Plan(5), dbm, Row(5, -k), 0.1 * k));
  const auto s = h.status();
  EXPECT_EQ(s.rows, WaterfallHistory::kMinRows);
  EXPECT_EQ(s.added, 13u);
  EXPECT_FLOAT_EQ(Level(0), -12.0f);
  EXPECT_FLOAT_EQ(Level(9), -3.0f);
  EXPECT_NEAR(h.rowSeconds(9), 0.3, 1e-12);
  std::vector<float> out;
  EXPECT_LT(h.copyRow(10, out), 0.0);
}

TEST_F(History, ASweepOfAnotherPlanClearsTheRowsBeforeItEnters) {
  for (int k = 0; k < 4; ++k) h.add(Plan(5), dbm, Row(5, -50), k);
  const auto before = h.status();
  WaterfallPlan other = Plan(5, 95.0);  // same size, other centre
  // Unannounced, the change may have come mid-sweep: that sweep is dropped.
  EXPECT_FALSE(h.add(other, dbm, Row(5, -10), 5));
  // The dropped sweep has already made its plan the current one, so the next sweep of the same
  // plan enters.
  ASSERT_TRUE(h.add(other, dbm, Row(5, -20), 6));
  const auto after = h.status();
  EXPECT_EQ(after.rows, 1);
  EXPECT_GT(after.generation, before.generation);
  EXPECT_EQ(after.lastClear, ClearReason::PlanChanged);
  EXPECT_EQ(after.plan, other);
  EXPECT_FLOAT_EQ(Level(0), -20.0f);

  // Other filters are another plan too.
  other.rbw = 1;
  h.add(other, dbm, Row(5, -30), 7);
  // Again the first sweep after an unannounced change is dropped, which leaves the history empty.
  EXPECT_EQ(h.status().rows, 0);
  // Announced, the first sweep of the new plan is its first row.
  h.clearForNewPlan();
  // This plan differs from the last one as well, but the announcement lets its first sweep in.
  EXPECT_TRUE(h.add(Plan(5), dbm, Row(5, -40), 8));
  EXPECT_EQ(h.status().rows, 1);
}

TEST_F(History, ANewPlanAnnouncedClearsAtOnceAndOnlyWhenThereAreRows) {
  h.clearForNewPlan();
  // With no rows to clear, the announcement must not count as a new generation.
  EXPECT_EQ(h.status().generation, 0u);
  h.add(Plan(5), dbm, Row(5, -50), 0);
  h.clearForNewPlan();
  EXPECT_EQ(h.status().rows, 0);
  EXPECT_EQ(h.status().lastClear, ClearReason::PlanChanged);
}

TEST_F(History, RowsAreKeptInDbmWhateverTheUnit) {
  WaterfallScale dbuv;
  dbuv.unitOffset = 107.0;
  dbuv.unit = "dBµV";
  h.add(Plan(3), dbuv, Row(3, 70.0), 0);
  // The unit's offset is taken off on entry: 70 - 107 = -37.
  EXPECT_FLOAT_EQ(Level(0), -37.0f);
  EXPECT_EQ(h.status().scale, dbuv);
}

TEST_F(History, PausedOrMisshapenSweepsDoNotEnter) {
  h.setPaused(true);
  EXPECT_FALSE(h.add(Plan(5), dbm, Row(5, 0), 0));
  h.setPaused(false);
  EXPECT_FALSE(h.add(Plan(5), dbm, Row(4, 0), 0));  // points disagree with the plan
  const unsigned tooMany = WaterfallHistory::kMaxPoints + 1;
  // Row and plan agree here, so only the limit on points can refuse the sweep.
  EXPECT_FALSE(h.add(Plan(tooMany), dbm, Row(tooMany, 0), 0));
  EXPECT_EQ(h.status().added, 0u);
}

TEST_F(History, ChangingTheLengthKeepsTheNewestRowsInOrder) {
  WaterfallHistory big(30);
  for (int k = 0; k < 25; ++k) big.add(Plan(2), dbm, Row(2, k), k);
  // Of the levels 0 to 24 the newest twelve stay, 24 at age 0 down to 13 at age 11.
  big.setCapacity(12);
  std::vector<float> out;
  EXPECT_EQ(big.status().rows, 12);
  for (int age = 0; age < 12; ++age) {
    ASSERT_GE(big.copyRow(age, out), 0.0);
    EXPECT_FLOAT_EQ(out[0], static_cast<float>(24 - age));
  }
  big.setCapacity(40);
  // Adding after the enlargement shows that the order survives it: 99 takes age 0 and the others
  // move up by one, so 13 is now at age 12.
  big.add(Plan(2), dbm, Row(2, 99), 99);
  ASSERT_GE(big.copyRow(0, out), 0.0);
  EXPECT_FLOAT_EQ(out[0], 99.0f);
  ASSERT_GE(big.copyRow(12, out), 0.0);
  EXPECT_FLOAT_EQ(out[0], 13.0f);
  EXPECT_EQ(big.capacity(), 40);
  big.setCapacity(5);  // below the least length
  EXPECT_EQ(big.capacity(), WaterfallHistory::kMinRows);
}

TEST_F(History, ANumberedRowStaysFoundWhileNewerOnesArriveButNotAfterAClear) {
  h.add(Plan(2), dbm, Row(2, -1), 0);
  const auto s = h.status();
  h.add(Plan(2), dbm, Row(2, -2), 1);
  std::vector<float> out;
  // Numbers count from 0, so the row that was newest at status() is added - 1. The second sweep
  // raised its age to 1 but left its number alone.
  ASSERT_GE(h.copyNumberedRow(s.added - 1, s.generation, out), 0.0);
  EXPECT_FLOAT_EQ(out[0], -1.0f);
  h.clear(ClearReason::Operator);
  // The clear moved the generation on, so the old number no longer finds a row.
  EXPECT_LT(h.copyNumberedRow(s.added - 1, s.generation, out), 0.0);
}

// The acquisition adds while the window reads by number: every row read is
// whole (all its points from one sweep).
TEST(HistoryThreads, ARowReadWhileSweepsArriveIsNeverTorn) {
  WaterfallHistory h(WaterfallHistory::kMinRows);
  std::atomic<bool> done{false};
  std::atomic<int> read{0};
  std::thread acquisition([&] {
    for (int k = 0; k < 2000; ++k) {
      // Each sweep has a level of its own, so a row mixed from two sweeps would show unequal
      // points.
      h.add(Plan(64), WaterfallScale{}, Row(64, -k), k);
      // Keeps the two sides interleaved however the threads are scheduled.
      while (read.load() < k / 10) std::this_thread::yield();
    }
    done = true;
  });
  std::vector<float> row;
  while (!done.load()) {
    const auto s = h.status();
    // Before the first sweep there is no newest row, and added - 1 would not be a row number.
    if (s.added == 0) continue;
    // The row may have been pushed out between status() and the copy; that is no failure, and the
    // loop asks for a newer one.
    if (h.copyNumberedRow(s.added - 1, s.generation, row) < 0.0) continue;
    ++read;
    for (float v : row) ASSERT_EQ(v, row.front());
  }
  acquisition.join();
  // The writer's last wait, at k = 1999, holds until 1999 / 10 = 199 rows have been read, so the
  // count cannot be lower once it is done.
  EXPECT_GE(read.load(), 199);
  EXPECT_EQ(h.status().added, 2000u);
}

TEST(HistoryMemory, IsBoundedByLengthTimesPoints) {
  WaterfallHistory h(WaterfallHistory::kDefaultRows);
  WaterfallPlan p = Plan(5001);
  for (int k = 0; k < 500; ++k) h.add(p, WaterfallScale{}, Row(5001, -60), k);
  const std::size_t rows = WaterfallHistory::kDefaultRows;
  // One float for each point and one double for each row; the number of sweeps added does not
  // enter into it.
  EXPECT_EQ(h.memoryBytes(), rows * 5001 * sizeof(float) + rows * sizeof(double));
}

}  // namespace
}  // namespace screen
