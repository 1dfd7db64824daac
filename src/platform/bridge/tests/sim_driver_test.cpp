// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/sim_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "link/eeprom_stream.h"
#include "link/i2c_encoder.h"
#include "platform/bridge/tests/fake_clock.h"
#include "sim/core/eeprom.h"
#include "sim/core/protocol_error.h"

namespace bridge {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;

// The first stream connect() sends. It asks for no answers, so the first byte read afterwards
// belongs to the stream that follows it.
const Bytes kSetup{0x80, 0x03, 0x03, 0x82, 0x0F, 0x0F, 0x86, 0x0F, 0x00, 0x85};

// A stream whose single answer is 0x55 with the fixture's EEPROM. Cutting it to frame.position()
// leaves just the bytes that were encoded.
Bytes signatureRead() {
  Bytes stream;
  orv::FrameBuffer frame(stream, 0);
  orv::BufferLectureE2prom(frame, 0);
  stream.resize(frame.position());
  return stream;
}

class SimDriverTest : public ::testing::Test {
 protected:
  // The driver only refers to the bus, and both bus and EEPROM are fixture members, so they
  // outlive the drivers made in the tests.
  SimDriverTest() { bus.attach(sim::Eeprom::kWriteAddress, eeprom); }

  // The driver owns the clock, but the clock works on the fixture's `now` and `sleeps`, so a test
  // can still move the time and see each deadline the driver slept until.
  std::unique_ptr<SimDriver> makeDriver(SimOptions options = {}) {
    return std::make_unique<SimDriver>(bus, std::move(options),
                                       std::make_unique<testing::FakeClock>(&now, &sleeps));
  }
  // Open, timeouts and MPSSE mode as the application sets them up.
  Handle connect(SimDriver& driver, const char* description = "Dual RS232 A",
                 std::uint32_t readTimeoutMs = 50) {
    Handle handle = 0;
    EXPECT_EQ(driver.openEx(description, FT_OPEN_BY_DESCRIPTION, handle), FT_OK);
    driver.setTimeouts(handle, readTimeoutMs, 2000);
    driver.setBitMode(handle, 0, FT_BITMODE_RESET);
    driver.setBitMode(handle, 0, FT_BITMODE_MPSSE);
    std::uint32_t written = 0;
    // This counts as the driver's first write, which matters to tests that unplug after a number
    // of writes.
    driver.write(handle, kSetup, written);
    return handle;
  }
  struct ReadResult {
    Bytes bytes;
    std::uint32_t received;
  };
  // Does not check the write's status, so it also serves tests in which the write is meant to
  // fail. The read must return FT_OK even when it comes back short.
  ReadResult writeThenRead(SimDriver& driver, Handle handle, const Bytes& stream,
                           std::size_t count) {
    std::uint32_t written = 0;
    driver.write(handle, stream, written);
    // Filled with 0xEE so that bytes the read did not touch can be told from answers.
    ReadResult r{Bytes(count, 0xEE), 0};
    EXPECT_EQ(driver.read(handle, r.bytes, r.received), FT_OK);
    return r;
  }

  sim::I2cBus bus;
  sim::Eeprom eeprom;
  double now = 10.0;
  std::vector<double> sleeps;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
SimOptions with(void (*change)(SimOptions&)) {
  SimOptions options;
  change(options);
  return options;
}

// The names are copied into strings before the local buffers go away. Without a bridge the listing
// still returns FT_OK, with a count of zero.
std::vector<std::string> listed(SimDriver& driver) {
  std::array<std::array<char, kDescriptionBytes>, kMaxListedChannels> storage{};
  std::array<char*, kMaxListedChannels> buffers;
  for (std::size_t i = 0; i < buffers.size(); ++i) buffers[i] = storage[i].data();
  std::uint32_t count = 0;
  EXPECT_EQ(driver.listDevices(buffers, count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION), FT_OK);
  return std::vector<std::string>(buffers.begin(), buffers.begin() + count);
}

TEST_F(SimDriverTest, ListsTheConfiguredChannels) {
  EXPECT_THAT(listed(*makeDriver()), ElementsAre("Dual RS232 A", "Dual RS232 B"));
  EXPECT_TRUE(listed(*makeDriver(with([](SimOptions& o) { o.faults.no_bridge = true; }))).empty());
  // The order is the configured one, not sorted by name.
  EXPECT_THAT(listed(*makeDriver(with([](SimOptions& o) {
                o.channels = {"Dual RS232 B", "Dual RS232 A"};
              }))),
              ElementsAre("Dual RS232 B", "Dual RS232 A"));
}

// With no bridge even a configured name is not found. A name that is listed but refused because
// another channel is open gives a different status.
TEST_F(SimDriverTest, OpenNeedsAListedChannelAndOneAtATime) {
  auto none = makeDriver(with([](SimOptions& o) { o.faults.no_bridge = true; }));
  Handle handle = 0;
  EXPECT_EQ(none->openEx("Dual RS232 A", FT_OPEN_BY_DESCRIPTION, handle), FT_DEVICE_NOT_FOUND);
  auto driver = makeDriver();
  EXPECT_EQ(driver->openEx("Dual RS232 C", FT_OPEN_BY_DESCRIPTION, handle), FT_DEVICE_NOT_FOUND);
  EXPECT_EQ(driver->openEx("Dual RS232 A", FT_OPEN_BY_DESCRIPTION, handle), FT_OK);
  Handle second = 0;
  EXPECT_EQ(driver->openEx("Dual RS232 B", FT_OPEN_BY_DESCRIPTION, second), FT_DEVICE_NOT_OPENED);
  EXPECT_EQ(driver->close(handle), FT_OK);
  std::uint32_t written = 0;
  EXPECT_EQ(driver->write(handle, kSetup, written), FT_INVALID_HANDLE);
}

TEST_F(SimDriverTest, AnswersReadsFromTheModule) {
  auto driver = makeDriver();
  const Handle handle = connect(*driver);
  const auto r = writeThenRead(*driver, handle, signatureRead(), 1);
  EXPECT_EQ(r.received, 1u);
  EXPECT_THAT(r.bytes, ElementsAre(0x55));
  EXPECT_TRUE(sleeps.empty());  // immediate answers
}

TEST_F(SimDriverTest, CorruptAnswersReachTheHostInverted) {
  auto driver = makeDriver(with([](SimOptions& o) { o.faults.corrupt_answers = true; }));
  const Handle handle = connect(*driver);
  // Inverting each bit turns the EEPROM's 0x55 into 0xAA.
  EXPECT_THAT(writeThenRead(*driver, handle, signatureRead(), 1).bytes, ElementsAre(0xAA));
}

// Each answer of a long stream can be read once the bus has clocked it in,
// long before the stream ends: a reader that stops early waits no longer.
TEST_F(SimDriverTest, PacedReadsWaitForTheBusTimeOfTheirOwnAnswers) {
  auto driver = makeDriver(with([](SimOptions& o) { o.pacing = SimPacing::BusTime; }));
  const Handle handle = connect(*driver);
  // Forget any sleep made while connecting, so the counts below cover only the two reads.
  sleeps.clear();
  const double writtenAt = now;
  Bytes stream = signatureRead();
  // Starts at the end of the first signature read, so the silence is appended to it.
  orv::FrameBuffer frame(stream, stream.size());
  // 2000 groups of 8 clocks at 375 kHz last about 42.7 ms. That has to stay below the 50 ms read
  // timeout, or the second read would come back short.
  orv::BufferTrameSilence(frame, 2000);
  stream.resize(frame.position());
  const Bytes second = signatureRead();
  stream.insert(stream.end(), second.begin(), second.end());
  sim::I2cBus quiet;
  // A second simulator on an empty bus works out the expected times. Only its timing is used; its
  // answer bytes are ignored.
  sim::Mpsse reference(quiet);
  Bytes ignored;
  std::vector<double> answerTimes;
  // The reference must take the set-up first, to be in the same state as the driver's simulator
  // when the stream arrives.
  reference.execute(kSetup, ignored);
  const double setupTime = reference.time();
  const double streamTime = reference.execute(stream, ignored, answerTimes);
  ASSERT_EQ(answerTimes.size(), 2u);

  const auto first = writeThenRead(*driver, handle, stream, 1);
  EXPECT_THAT(first.bytes, ElementsAre(0x55));
  ASSERT_EQ(sleeps.size(), 1u);
  // The fake clock has not moved since the set-up was written, so the stream queues up behind it:
  // its first answer is due after the set-up time plus the answer's own offset in the stream.
  EXPECT_NEAR(sleeps[0], writtenAt + setupTime + answerTimes[0], 1e-12);
  // 2000 idle groups of the silence are still to come.
  EXPECT_LT(sleeps[0], writtenAt + setupTime + streamTime - 2000 * 8 / 375e3);

  ReadResult rest{Bytes(1, 0xEE), 0};
  // No further write: the second answer was queued by the same stream and has its own, later time.
  EXPECT_EQ(driver->read(handle, rest.bytes, rest.received), FT_OK);
  EXPECT_THAT(rest.bytes, ElementsAre(0x55));
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_NEAR(sleeps[1], writtenAt + setupTime + answerTimes[1], 1e-12);
}

TEST_F(SimDriverTest, ShortReadsReturnAfterTheTimeoutAndLeaveTheRestUntouched) {
  auto driver = makeDriver(with([](SimOptions& o) { o.faults.unplug_after_writes = 1; }));
  const Handle handle = connect(*driver, "Dual RS232 A", 50);  // the set-up write is the last
  std::uint32_t written = 99;
  // Started at 99 to show that a failed write sets the count to 0.
  EXPECT_EQ(driver->write(handle, signatureRead(), written), FT_IO_ERROR);
  EXPECT_EQ(written, 0u);
  const double before = now;
  // The write inside fails as well, so no answer will ever come and the read waits out its whole
  // timeout on the fake clock: 50 ms, the 0.05 checked below.
  const auto r = writeThenRead(*driver, handle, signatureRead(), 2);
  EXPECT_EQ(r.received, 0u);
  EXPECT_THAT(r.bytes, ElementsAre(0xEE, 0xEE));
  EXPECT_DOUBLE_EQ(now, before + 0.05);
}

// Writing on channel B is no error, but the bytes reach no simulator, so the read ends with
// nothing received.
TEST_F(SimDriverTest, ChannelBIsNotWiredToTheModule) {
  auto driver = makeDriver();
  const Handle handle = connect(*driver, "Dual RS232 B");
  EXPECT_EQ(writeThenRead(*driver, handle, signatureRead(), 1).received, 0u);
}

TEST_F(SimDriverTest, StreamsTheSimulatorCannotTakeAreLoud) {
  auto driver = makeDriver();
  Handle handle = 0;
  ASSERT_EQ(driver->openEx("Dual RS232 A", FT_OPEN_BY_DESCRIPTION, handle), FT_OK);
  std::uint32_t written = 0;
  // The same bytes are accepted once MPSSE mode is set, as connect() does; here the mode is the
  // only thing wrong.
  EXPECT_THROW(driver->write(handle, kSetup, written), sim::ProtocolError);  // not in MPSSE mode
  driver->setBitMode(handle, 0, FT_BITMODE_MPSSE);
  // kSetup begins with the same three bytes and is accepted, so 0x8A is the one refused.
  EXPECT_THROW(driver->write(handle, Bytes{0x80, 0x03, 0x03, 0x8A}, written), sim::ProtocolError);
}

// A chip that notes the bus time at which each transaction addressed to it begins.
class StartTimes final : public sim::I2cTarget {
 public:
  static constexpr std::uint8_t kAddress = 0x40;
  // `t` is the module's time in seconds, not the clock's, so the distance between two entries is
  // the gap as the chip sees it.
  void begin(std::uint8_t, double t) override { starts.push_back(t); }
  void writeByte(std::uint8_t, std::uint8_t, double) override {}
  std::uint8_t readByte(std::uint8_t, double) override { return 0; }
  std::vector<double> starts;
};

// One transaction to StartTimes: its address and one data byte. Each such stream adds one entry to
// `starts`.
Bytes oneWrite() {
  Bytes stream;
  orv::FrameBuffer frame(stream, 0);
  const std::array<std::uint8_t, 2> bytes{StartTimes::kAddress, 0x00};
  orv::BufferTrame(frame, bytes);
  stream.resize(frame.position());
  return stream;
}

// What charges between writes (the quasi-peak detector between timer ticks)
// must see the gap: by the clock when asked, or as a caller declares it.
TEST_F(SimDriverTest, IdleLineTimeReachesTheModule) {
  // `declared` is what the test passes to idle(), with 0 meaning no call. The expected gap adds
  // the wall gap, if the clock counts, to the declared one.
  struct Case {
    SimPacing pacing;
    bool idleFromClock;
    double declared;
    double expectedGap;
  };
  constexpr double kWallGap = 0.75;
  // The streams themselves take well under a millisecond of bus time.
  constexpr double kStreamTimes = 1e-3;
  for (const Case c :
       {Case{SimPacing::Immediate, false, 0.0, 0.0},
        Case{SimPacing::Immediate, true, 0.0, kWallGap}, Case{SimPacing::BusTime, false, 0.0, 0.0},
        Case{SimPacing::BusTime, true, 0.0, kWallGap}, Case{SimPacing::Immediate, false, 0.5, 0.5},
        Case{SimPacing::BusTime, true, 0.5, kWallGap + 0.5}}) {
    // A new bus, chip and driver for each case, while `now` runs on from case to case; only
    // differences in time are compared.
    sim::I2cBus local;
    StartTimes chip;
    local.attach(StartTimes::kAddress, chip);
    SimOptions options;
    options.pacing = c.pacing;
    options.idleFromClock = c.idleFromClock;
    SimDriver driver(local, options, std::make_unique<testing::FakeClock>(&now, &sleeps));
    const Handle handle = connect(driver);
    std::uint32_t written = 0;
    driver.write(handle, oneWrite(), written);
    // Moves the clock directly, as if the program had been busy elsewhere; the driver is not told.
    now += kWallGap;
    // Declared time comes on top of clock time and does not replace it: the last case expects 0.75
    // + 0.5 = 1.25 s.
    if (c.declared > 0.0) driver.idle(c.declared);
    driver.write(handle, oneWrite(), written);

    // The set-up stream in connect() does not address the chip, so the two writes are its only
    // transactions.
    ASSERT_EQ(chip.starts.size(), 2u);
    // The starts also lie apart by the first stream's own length; the 1 ms tolerance covers that
    // and is far smaller than either gap.
    EXPECT_NEAR(chip.starts[1] - chip.starts[0], c.expectedGap, kStreamTimes)
        << "pacing " << static_cast<int>(c.pacing) << ", from clock " << c.idleFromClock
        << ", declared " << c.declared;
  }
}

}  // namespace
}  // namespace bridge
