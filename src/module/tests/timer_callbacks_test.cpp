// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/timer_callbacks.h"

#include <gtest/gtest.h>

#include "platform/uir/events.h"

namespace orv {
namespace {

using Callback = int (*)(Instrument&, int, int, int, void*, int, int);

// Runs the three timer callbacks through one table, where a pointer to member names the flag each
// should raise. Other events must leave all three flags at 0, and a tick must set the callback's
// own flag to 1 and no other. Clearing the flag by hand and ticking again shows that a callback is
// not limited to one use. The return value is 0 in both cases.
TEST(TimerCallbacks, EachRaisesOnlyItsFlagAndOnlyOnTick) {
  struct Case {
    const char* name;
    Callback callback;
    std::atomic<int> Flags::*flag;
  };
  const Case cases[] = {
      {"CalibRampe", CalibRampe, &Flags::Calib},
      {"CalibNiveau", CalibNiveau, &Flags::CalibTemp},
      {"MesureQPeak", MesureQPeak, &Flags::RunQPeak},
  };
  const std::atomic<int> Flags::*all[] = {&Flags::Calib, &Flags::CalibTemp, &Flags::RunQPeak};
  for (const Case& c : cases) {
    Instrument in;
    for (int event : {uir::EVENT_COMMIT, uir::EVENT_LEFT_CLICK, uir::EVENT_CLOSE})
      EXPECT_EQ(c.callback(in, 5, 7, event, nullptr, 0, 0), 0) << c.name;
    for (auto flag : all) EXPECT_EQ(in.flags.*flag, 0) << c.name << " before a tick";

    EXPECT_EQ(c.callback(in, 5, 7, uir::EVENT_TIMER_TICK, nullptr, 0, 0), 0) << c.name;
    for (auto flag : all) EXPECT_EQ(in.flags.*flag, flag == c.flag ? 1 : 0) << c.name;

    // The acquisition side clears it; the next tick raises it again.
    in.flags.*c.flag = 0;
    c.callback(in, 5, 7, uir::EVENT_TIMER_TICK, nullptr, 0, 0);
    EXPECT_EQ(in.flags.*c.flag, 1) << c.name;
  }
}

}  // namespace
}  // namespace orv
