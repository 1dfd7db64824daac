// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "link/eeprom.h"
#include "link/tests/link_bench.h"

namespace orv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LinkBench;

// Runs ConnecteModule against a simulated bridge and EEPROM, and checks the driver calls, the
// messages shown and the state left in the module. Faults are set on the bench or its options
// before connecting, so each test reaches one branch: listing, opening, signature or identity. The
// EEPROM read functions are also checked directly, on a working link and on a lost one.
const std::string kUsbMessage =
    "Error: Problem with connection. Check that the USB cable is correctly plugged in, and/or "
    "check that the device's driver has been installed.";
const std::string kPowerMessage =
    "Error: Problem with the analyzer's power supply. Check that the device is plugged in to the "
    "mains power supply.";

// The address phase of an EEPROM read is recorded as a write of two address bytes. Two zeros mean
// address 0, the signature; the identity read writes 0x00, 0x01 and is not counted.
std::size_t signatureReads(const LinkBench& bench) {
  const auto& all = bench.bus.recorded();
  return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const auto& t) {
    return t.address == 0xA0 && t.written == std::vector<std::uint8_t>{0x00, 0x00};
  }));
}

TEST(Connection, OpensTheChannelAndChecksTheModuleOnce) {
  LinkBench bench;
  EXPECT_TRUE(ConnecteModule(bench.ctx));
  EXPECT_THAT(bench.messages(), IsEmpty());
  EXPECT_EQ(signatureReads(bench), 1u);
  EXPECT_EQ(bench.in.module.Identity, sim::Eeprom::defaultFirstPage()[1]);
  EXPECT_NE(bench.in.module.FThandle, 0);
  // The ten-byte set-up comes first, then two one-byte EEPROM reads of 92 command bytes each: the
  // signature and the identity.
  EXPECT_THAT(bench.driver.calls,
              ElementsAre("list", "open", "latency 2", "timeouts 5000 2000", "bitmode 0 0",
                          "bitmode 0 2", "write 10", "write 92", "read 1", "write 92", "read 1"));
  // The divisor 0x000F gives 12 MHz / (2 x (15 + 1)) = 375 kHz.
  EXPECT_THAT(bench.driver.writes[0],
              ElementsAre(0x80, 0x03, 0x03, 0x82, 0x0F, 0x0F, 0x86, 0x0F, 0x00, 0x85));
}

TEST(Connection, SignatureRightAtTheSecondReadPassesQuietly) {
  LinkBench bench;
  // One wrong answer fails the first comparison, so the second read takes place and passes before
  // any message is shown.
  bench.eeprom.wrongReads = 1;
  EXPECT_TRUE(ConnecteModule(bench.ctx));
  EXPECT_THAT(bench.messages(), IsEmpty());
  EXPECT_EQ(signatureReads(bench), 2u);
}

TEST(Connection, SignatureWrongTwiceFailsAndTheNextAttemptStartsOver) {
  LinkBench bench;
  bench.eeprom.wrongReads = 2;
  EXPECT_FALSE(ConnecteModule(bench.ctx));
  EXPECT_THAT(bench.messages(), ElementsAre(kPowerMessage));
  EXPECT_EQ(bench.in.module.ComI2C, 0);

  bench.driver.calls.clear();
  EXPECT_TRUE(ConnecteModule(bench.ctx));
  // A failed check leaves the channel open with its handle set, so the new attempt has to close it
  // before listing.
  EXPECT_THAT(std::vector(bench.driver.calls.begin(), bench.driver.calls.begin() + 3),
              ElementsAre("close", "list", "open"));
  // Still the one message from the first attempt; the second adds none.
  EXPECT_EQ(bench.messages().size(), 1u);
}

TEST(Connection, IdentityOutOfRangeWarnsAndCountsAsVariantTwo) {
  LinkBench bench;
  const std::uint8_t four = 4;
  // Only address 1 is overwritten, so the signature still passes and the test reaches the range
  // check with the first value above 3.
  bench.eeprom.load(std::span(&four, 1), 1);
  EXPECT_TRUE(ConnecteModule(bench.ctx));
  EXPECT_THAT(bench.messages(), ElementsAre(kPowerMessage));
  EXPECT_EQ(bench.in.module.Identity, 2);
}

TEST(Connection, FindsChannelAWhereverItIsListed) {
  bridge::SimOptions options;
  // Channel B is listed first, so taking the first entry without looking at its name would fail
  // here.
  options.channels = {"Dual RS232 B", "Dual RS232 A"};
  LinkBench bench(options);
  EXPECT_TRUE(ConnecteModule(bench.ctx));
  EXPECT_THAT(bench.driver.opened, ElementsAre("Dual RS232 A"));
}

TEST(Connection, NoBridgeShowsTheConnectionMessageAndOpensNothing) {
  bridge::SimOptions options;
  options.faults.no_bridge = true;
  LinkBench bench(options);
  EXPECT_FALSE(ConnecteModule(bench.ctx));
  EXPECT_FALSE(ConnecteModule(bench.ctx));
  EXPECT_THAT(bench.messages(), ElementsAre(kUsbMessage, kUsbMessage));
  // No handle was ever stored, so the second attempt goes straight to the listing without a close.
  EXPECT_THAT(bench.driver.calls, ElementsAre("list", "list"));
  EXPECT_EQ(bench.in.module.FThandle, 0);
}

// Without a channel a USB bridge says what the bus showed, after the
// connection message and in the operator's language.
TEST(Connection, NoChannelSaysWhetherABridgeIsOnTheBus) {
  using Listing = bridge::Driver::Listing;
  // The text in added must appear both in the popup and on stderr.
  struct Case {
    Listing listing;
    const char* added;
  } cases[] = {
      {Listing::NoDevice, "No USB device 0403:6010"},
      {Listing::Unreadable, "Install the udev rule packaging/udev/60-orv7300-bridge.rules"},
  };
  for (const Case& c : cases) {
    bridge::SimOptions options;
    options.faults.no_bridge = true;
    LinkBench bench(options);
    bench.driver.listing = c.listing;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ConnecteModule(bench.ctx));
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(bench.messages().size(), 1u);
    const std::string shown = bench.messages()[0];
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // connection message comes first.
    EXPECT_EQ(shown.rfind(kUsbMessage, 0), 0u) << shown;
    EXPECT_NE(shown.find(c.added), std::string::npos) << shown;
    EXPECT_NE(said.find(c.added), std::string::npos) << said;
  }
  bridge::SimOptions options;
  options.faults.no_bridge = true;
  LinkBench french(options);
  // Language 0 selects the French texts for the popup. The stderr line stays English, so it is
  // captured but not compared.
  french.in.app.langue = 0;
  french.driver.listing = Listing::NoDevice;
  ::testing::internal::CaptureStderr();
  ConnecteModule(french.ctx);
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(french.messages().size(), 1u);
  EXPECT_NE(french.messages()[0].find("Aucun périphérique USB 0403:6010"), std::string::npos);
}

// A channel that is listed but will not open is a connection problem, not a
// module that failed its check; a refused one names the cure.
TEST(Connection, AChannelThatWillNotOpenSaysWhy) {
  const std::string udevMessage =
      "Error: The analyzer is plugged in but this user may not use it. Install the udev rule "
      "packaging/udev/60-orv7300-bridge.rules (see the README), then unplug and replug the "
      "analyzer.";
  // A refused open shows the udev text in place of the connection message, whereas a missing
  // channel adds its reason after it.
  for (const bool denied : {false, true}) {
    LinkBench bench;
    bench.driver.openRefused = true;
    bench.driver.denied = denied;
    EXPECT_FALSE(ConnecteModule(bench.ctx));
    EXPECT_THAT(bench.messages(), ElementsAre(denied ? udevMessage : kUsbMessage));
    EXPECT_THAT(bench.driver.calls, ElementsAre("list", "open"))
        << "no traffic after a failed open";
    // The handle is stored only once the open succeeds, so a failure leaves it at 0.
    EXPECT_EQ(bench.in.module.FThandle, 0);
  }
}

TEST(Connection, ShortReadsGiveADefinedValueAndFailTheCheck) {
  bridge::SimOptions options;
  options.faults.unplug_after_writes = 1;  // gone after the set-up write
  LinkBench bench(options);
  // Both signature reads give 0xFF instead of 0x55, so the loss appears as a failed module check,
  // with the power message.
  EXPECT_FALSE(ConnecteModule(bench.ctx));
  EXPECT_THAT(bench.messages(), ElementsAre(kPowerMessage));

  EXPECT_EQ(LectureE2prom(bench.ctx, 0), kE2promMissingByte);
  std::array<std::uint8_t, 32> page;
  // Filled with another value first, so that finding 0xFF throughout proves the function wrote all
  // 32 bytes.
  page.fill(0x12);
  LecturePageE2prom(bench.ctx, 0, page.data());
  EXPECT_THAT(page, ::testing::Each(kE2promMissingByte));
}

TEST(Connection, PageReadDeliversThirtyTwoBytes) {
  LinkBench bench;
  ASSERT_TRUE(ConnecteModule(bench.ctx));
  std::array<std::uint8_t, 32> page{};
  LecturePageE2prom(bench.ctx, 0, page.data());
  const auto expected = sim::Eeprom::defaultFirstPage();
  EXPECT_TRUE(std::equal(page.begin(), page.end(), expected.begin()));
  // The page arrives in one read of 32 answers, not in 32 single reads.
  EXPECT_EQ(bench.driver.calls.back(), "read 32");
}

TEST(Connection, CloseReleasesTheChannel) {
  LinkBench bench;
  ASSERT_TRUE(ConnecteModule(bench.ctx));
  Close_Controller(bench.ctx);
  EXPECT_EQ(bench.driver.calls.back(), "close");
  // A zero handle marks the channel as closed, so the next ConnecteModule does not close it again.
  EXPECT_EQ(bench.in.module.FThandle, 0);
}

}  // namespace
}  // namespace orv
