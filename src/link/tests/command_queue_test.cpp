// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/command_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/tests/link_bench.h"

namespace orv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LinkBench;
using Bytes = std::vector<std::uint8_t>;

// Checks when queued frames leave and in what order, by comparing the driver's calls with the
// transactions recorded on the simulated bus. Each test starts from a connected module, sets
// RunI2C by hand to stand for a stream in flight, and sends frames through EnvoiTrame.
class CommandQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ConnecteModule(bench.ctx));
    // Connecting makes driver calls and bus transactions of its own; dropping the first and noting
    // the count of the second leaves only the test's traffic.
    bench.driver.calls.clear();
    onBusBefore = bench.bus.recorded().size();
  }
  void send(const Bytes& frame) {
    EnvoiTrame(bench.ctx, frame.data(), static_cast<int>(frame.size()));
  }
  std::vector<Bytes> framesOnBus() const {
    std::vector<Bytes> out;
    for (const auto& t : bench.transactionsFrom(onBusBefore)) {
      // The bus records the address apart from the data, so it is put back in front to match the
      // frame as sent.
      Bytes frame{t.address};
      frame.insert(frame.end(), t.written.begin(), t.written.end());
      out.push_back(frame);
    }
    return out;
  }
  LinkBench bench;
  std::size_t onBusBefore = 0;
};

TEST_F(CommandQueue, WithNoStreamInFlightAFrameLeavesAtOnce) {
  send({0x58, 0x00, 0x80});
  EXPECT_THAT(bench.driver.calls, ElementsAre("write 51"));  // 15 + 12 x 3
  EXPECT_EQ(bench.in.module.nbOcPret, 0);
  EXPECT_THAT(framesOnBus(), ElementsAre(Bytes{0x58, 0x00, 0x80}));
}

TEST_F(CommandQueue, FramesWaitWhileAStreamIsInFlightAndLeaveTogetherInOrder) {
  bench.in.module.RunI2C = 1;
  send({0xB2, 0x70});
  send({0xC8, 0x01, 0x02});
  send({0x5A, 0x00, 0x40});
  EXPECT_THAT(bench.driver.calls, IsEmpty());
  // Each frame takes 15 + 12 bytes per byte sent: 39 for two bytes, 51 for three.
  EXPECT_EQ(bench.in.module.nbOcPret, 39 + 51 + 51);

  bench.in.module.RunI2C = 0;
  send({0x40, 0xFF});
  // The three waiting frames and the new one go in a single write: 141 + 39 = 180.
  EXPECT_THAT(bench.driver.calls, ElementsAre("write 180"));
  EXPECT_THAT(framesOnBus(), ElementsAre(Bytes{0xB2, 0x70}, Bytes{0xC8, 0x01, 0x02},
                                         Bytes{0x5A, 0x00, 0x40}, Bytes{0x40, 0xFF}));
}

TEST_F(CommandQueue, GrowsPastItsSizeRatherThanLosingFrames) {
  bench.in.module.RunI2C = 1;
  std::vector<Bytes> sent;
  for (int i = 0; i < 120; ++i) {  // 120 x 63 bytes, beyond the 5000-byte queue
    // The counter and its complement make each frame different, so a lost, repeated or misplaced
    // one shows in the final comparison.
    sent.push_back({0x40, static_cast<std::uint8_t>(i), 0x00, static_cast<std::uint8_t>(~i)});
    send(sent.back());
  }
  EXPECT_THAT(bench.driver.calls, IsEmpty());
  EXPECT_EQ(bench.in.module.nbOcPret, 120 * 63);

  bench.in.module.RunI2C = 0;
  sent.push_back({0x42, 0x01});
  send(sent.back());
  EXPECT_EQ(bench.driver.calls.size(), 1u);
  EXPECT_EQ(framesOnBus(), sent);
}

}  // namespace
}  // namespace orv
