// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/link_loss.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "link/connection.h"
#include "link/tests/link_bench.h"

namespace orv {
namespace {

using ::testing::ElementsAre;
using testing::LinkBench;

// Checks that a bridge failure noted on a worker thread is only remembered there, and that the UI
// thread's event processing then takes the module down. The worker reports two failures and a
// success, to show that the loss sticks and is handled once. Afterwards the connection state, the
// last driver call and the single message are checked.
TEST(LinkLoss, FailuresFromAnyThreadTakeTheModuleDownOnceOnTheUiThread) {
  LinkBench bench;
  ASSERT_TRUE(ConnecteModule(bench.ctx));
  // Marked as connected, so that the later fall to 0 can be seen.
  bench.in.module.ComI2C = 1;
  EXPECT_FALSE(NoteBridgeStatus(bench.ctx, bridge::FT_OK));
  std::thread acquisition([&] {
    EXPECT_TRUE(NoteBridgeStatus(bench.ctx, bridge::FT_IO_ERROR));
    EXPECT_TRUE(NoteBridgeStatus(bench.ctx, bridge::FT_IO_ERROR));
    EXPECT_TRUE(NoteBridgeStatus(bench.ctx, bridge::FT_OK)) << "lost until taken down";
  });
  // Joined before the state is read, so the main thread sees all three reports and does not race
  // with them.
  acquisition.join();
  EXPECT_EQ(bench.in.module.ComI2C, 1) << "only the UI thread takes it down";

  bench.ui.ProcessSystemEvents();
  EXPECT_EQ(bench.in.module.ComI2C, 0);
  EXPECT_EQ(bench.in.module.FThandle, 0);
  EXPECT_EQ(bench.in.flags.linkLost, 0);
  EXPECT_EQ(bench.driver.calls.back(), "close");
  EXPECT_THAT(bench.messages(),
              ElementsAre("Error: Problem with connection. Check that the USB cable is correctly "
                          "plugged in, and/or check that the device's driver has been installed."));
  // A second round must find nothing left to do, although two failures were reported.
  bench.ui.ProcessSystemEvents();
  EXPECT_EQ(bench.messages().size(), 1u);
}

}  // namespace
}  // namespace orv
