// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/ftdi_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <numeric>
#include <thread>

namespace bridge {
namespace {

using ::testing::ElementsAre;
using namespace std::chrono_literals;

// The chip behind the USB calls, as far as the driver sees it: every byte
// written is one command whose answer is the byte inverted, held in a
// bounded answer buffer; the engine stops (and the write stalls, then fails
// after the write timeout) while that buffer is full. Shared with the reader
// thread, so everything is under one lock.
struct FakeChip {
  // Tests also take this lock when they look at the chip while another thread may still use it.
  std::mutex mutex;
  std::condition_variable changed;
  // No value makes the listing fail as a whole, while an empty string is a device that is on the
  // bus but whose name cannot be read.
  std::optional<std::vector<std::string>> products;
  // Device index and channel (0 for A, 1 for B) of each open call, recorded before the outcome is
  // decided, so refused opens count as well.
  std::vector<std::pair<std::size_t, int>> opened;
  UsbOpen openResult = UsbOpen::Opened;
  // At SIZE_MAX the engine never runs out of room; a test that wants stalls lowers it.
  std::size_t capacity = SIZE_MAX;
  std::deque<std::uint8_t> answers;    // in the chip, not yet read over USB
  std::vector<std::uint8_t> executed;  // command bytes in the order the engine took them
  bool holdAnswers = false;            // the chip sends status packets only
  bool unplugged = false;
  // Stays set for a whole write call, also while that call has let go of the lock, which is how a
  // second write coming in is noticed.
  bool inWrite = false;
  bool overlapped = false;  // two writes were inside the USB call at once
  int purges = 0;
  int reads = 0;
  // Limits the wait for room of each single byte, not of the whole write. FakeUsb ignores the
  // timeouts the driver sets, so the 2000 ms from openFirst() do not change it.
  std::chrono::milliseconds writeTimeout{300};
};

// The driver owns this object, but the state lives in the FakeChip it refers to, so a test can
// still inspect or change the chip after handing the USB side over. The chip must outlive the
// driver.
class FakeUsb final : public FtdiUsb {
 public:
  explicit FakeUsb(FakeChip& chip) : chip_(chip) {}
  std::optional<std::vector<std::string>> products() override {
    std::lock_guard lock(chip_.mutex);
    return chip_.products;
  }
  // An unplugged chip fails the open whatever openResult says.
  UsbOpen open(std::size_t device, int channel) override {
    std::lock_guard lock(chip_.mutex);
    chip_.opened.emplace_back(device, channel);
    return chip_.unplugged ? UsbOpen::Failed : chip_.openResult;
  }
  bool setLatencyTimer(std::uint8_t) override { return true; }
  void setTimeouts(int, int) override {}
  bool setBitMode(std::uint8_t, std::uint8_t) override { return true; }
  // Takes the bytes one at a time: wait for room, execute, queue the answer. Bytes taken before a
  // stall or an unplug stay in `executed` although the call then returns -1, so a failed write may
  // have been partly carried out.
  int write(std::span<const std::uint8_t> bytes) override {
    std::unique_lock lock(chip_.mutex);
    if (chip_.inWrite) chip_.overlapped = true;
    chip_.inWrite = true;
    int done = 0;
    for (std::uint8_t byte : bytes) {
      // Waiting releases the lock, which lets read() take answers out and make room. With a full
      // buffer and no reader the predicate stays false, and after writeTimeout the write fails.
      const bool room = chip_.changed.wait_for(lock, chip_.writeTimeout, [&] {
        return chip_.unplugged || chip_.answers.size() < chip_.capacity;
      });
      if (!room || chip_.unplugged) {
        chip_.inWrite = false;
        return -1;
      }
      chip_.executed.push_back(byte);
      // The answer is the complement cut back to eight bits: command 0x07 gives 0xF8. The cast is
      // needed because ~ works on int.
      chip_.answers.push_back(static_cast<std::uint8_t>(~byte));
      // USB packets: give other threads a chance between them.
      if (++done % 64 == 0) {
        // inWrite is still true while the lock is open, so a driver that let two writes through at
        // once would be caught here.
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
      }
    }
    chip_.inWrite = false;
    return done;
  }
  // Returns the number of bytes copied, 0 when nothing came within the wait, or -1 once unplugged.
  // A result of 0 is no failure: the caller has to ask again.
  int read(std::span<std::uint8_t> destination) override {
    std::unique_lock lock(chip_.mutex);
    ++chip_.reads;
    // One latency period at most when nothing is there.
    chip_.changed.wait_for(lock, 1ms, [&] {
      return chip_.unplugged || (!chip_.holdAnswers && !chip_.answers.empty());
    });
    if (chip_.unplugged) return -1;
    // The held answers stay queued and come out as soon as holdAnswers is cleared, which is how a
    // test makes answers late.
    if (chip_.holdAnswers) return 0;
    // The queue may hold less than was asked for, so a read can be short; it may also hold more,
    // and the rest waits for the next call.
    const std::size_t n = std::min(destination.size(), chip_.answers.size());
    std::copy_n(chip_.answers.begin(), n, destination.begin());
    chip_.answers.erase(chip_.answers.begin(), chip_.answers.begin() + static_cast<long>(n));
    // The room just made may be what a stalled write is waiting for; without this wake-up it would
    // notice only when its timeout ran out.
    chip_.changed.notify_all();
    return static_cast<int>(n);
  }
  // Drops what is queued now; answers to commands executed later are not affected. It frees room
  // too, hence the wake-up.
  bool purgeAnswers() override {
    std::lock_guard lock(chip_.mutex);
    chip_.answers.clear();
    ++chip_.purges;
    chip_.changed.notify_all();
    return true;
  }
  void close() override {}

 private:
  FakeChip& chip_;
};

// The answers FakeChip gives to a stream, in stream order.
std::vector<std::uint8_t> inverted(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  for (std::uint8_t b : bytes) out.push_back(static_cast<std::uint8_t>(~b));
  return out;
}

class FtdiDriverTest : public ::testing::Test {
 protected:
  // Each driver made here works on the same chip, so `opened` and the counters run on across
  // several drivers in one test.
  std::unique_ptr<FtdiDriver> makeDriver() {
    return std::make_unique<FtdiDriver>(std::make_unique<FakeUsb>(chip));
  }
  // Needs chip.products set and its first name readable, since the description is built from that
  // name plus " A". The read timeout defaults to 5 s, long enough that a test expecting a quick
  // return can tell it from a timeout.
  Handle openFirst(FtdiDriver& driver, std::uint32_t readTimeoutMs = 5000) {
    Handle handle = 0;
    EXPECT_EQ(
        driver.openEx((chip.products->front() + " A").c_str(), FT_OPEN_BY_DESCRIPTION, handle),
        FT_OK);
    EXPECT_EQ(driver.setTimeouts(handle, readTimeoutMs, 2000), FT_OK);
    return handle;
  }
  // Changes the chip under its lock and then wakes whoever waits on it, so that a blocked read or
  // write sees, for example, an unplug at once.
  void setChip(const std::function<void(FakeChip&)>& change) {
    {
      std::lock_guard lock(chip.mutex);
      change(chip);
    }
    chip.changed.notify_all();
  }
  // As a fixture member it outlives the drivers, which are locals of the tests.
  FakeChip chip;
};

struct ListedBuffers {
  // Eleven buffers of 64 bytes followed by a guard, filled with a marker.
  std::array<std::array<char, kDescriptionBytes + 8>, 11> storage;
  // One more than the ten channels a listing may fill, so that an eleventh write would show.
  std::array<char*, 11> pointers;
  ListedBuffers() {
    for (auto& b : storage) b.fill('#');
    // The pointers refer into this object's own storage: a copy of it would still point at the
    // original.
    for (std::size_t i = 0; i < storage.size(); ++i) pointers[i] = storage[i].data();
  }
};

// The device with the unreadable name in the middle is left out without leaving a gap: three
// devices, two of them readable, give four entries.
TEST_F(FtdiDriverTest, ListsEachDeviceAsChannelsAAndB) {
  chip.products = std::vector<std::string>{"Dual RS232", "", "Dual RS232-HS"};
  auto driver = makeDriver();
  ListedBuffers buffers;
  std::uint32_t count = 0;
  ASSERT_EQ(driver->listDevices(std::span(buffers.pointers).first(10), count,
                                FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION),
            FT_OK);
  EXPECT_EQ(count, 4u);
  EXPECT_STREQ(buffers.pointers[0], "Dual RS232 A");
  EXPECT_STREQ(buffers.pointers[1], "Dual RS232 B");
  EXPECT_STREQ(buffers.pointers[2], "Dual RS232-HS A");
  EXPECT_STREQ(buffers.pointers[3], "Dual RS232-HS B");
  // The buffer after the last entry still holds its marker, so the listing touched no more than it
  // counted.
  EXPECT_EQ(buffers.storage[4][0], '#');
}

// The status is FT_OK in all four cases; only lastListing() tells an empty bus from a device whose
// name cannot be read. One readable device is enough for Found, even next to an unreadable one.
TEST_F(FtdiDriverTest, ListingTellsWhetherABridgeIsOnTheBusAndReadable) {
  using Listing = Driver::Listing;
  const std::pair<std::vector<std::string>, Listing> cases[] = {
      {{}, Listing::NoDevice},
      {{""}, Listing::Unreadable},
      {{"", ""}, Listing::Unreadable},
      {{"", "Dual RS232"}, Listing::Found},
  };
  for (const auto& [products, expected] : cases) {
    chip.products = products;
    // A new driver for each case, so no result is carried over from the one before.
    auto driver = makeDriver();
    ListedBuffers buffers;
    std::uint32_t count = 0;
    EXPECT_EQ(driver->listDevices(buffers.pointers, count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION),
              FT_OK);
    EXPECT_EQ(driver->lastListing(), expected) << products.size();
  }
}

TEST_F(FtdiDriverTest, ListingNeverWritesPastTenBuffersOr64Bytes) {
  chip.products = std::vector<std::string>(6, std::string(100, 'x'));  // twelve channels
  auto driver = makeDriver();
  ListedBuffers buffers;
  std::uint32_t count = 0;
  ASSERT_EQ(driver->listDevices(buffers.pointers, count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION),
            FT_OK);
  EXPECT_EQ(count, 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    // A name of 100 characters is cut to 63, which leaves the last of the 64 bytes for the
    // terminator.
    EXPECT_EQ(std::strlen(buffers.pointers[i]), kDescriptionBytes - 1) << i;
    EXPECT_EQ(buffers.storage[i][kDescriptionBytes], '#') << i;  // guard after the buffer
  }
  EXPECT_EQ(buffers.storage[10][0], '#');
}

// Two separate failures: chip.products has no value at first, and then the names are there but the
// flags lack FT_OPEN_BY_DESCRIPTION.
TEST_F(FtdiDriverTest, ListingFailuresAndWrongFlags) {
  auto driver = makeDriver();
  ListedBuffers buffers;
  std::uint32_t count = 0;
  EXPECT_EQ(driver->listDevices(buffers.pointers, count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION),
            FT_OTHER_ERROR);  // products unavailable
  chip.products = std::vector<std::string>{"Dual RS232"};
  EXPECT_EQ(driver->listDevices(buffers.pointers, count, FT_LIST_ALL), FT_INVALID_PARAMETER);
  // Neither failed call wrote into the buffers.
  EXPECT_EQ(buffers.storage[0][0], '#');
}

// The description must match a listed name including its channel letter: the bare product name and
// a letter other than A or B are not found.
TEST_F(FtdiDriverTest, OpensTheDeviceAndChannelNamedByTheDescription) {
  chip.products = std::vector<std::string>{"Dual RS232", "Dual RS232-HS"};
  struct Case {
    const char* description;
    Status status;
  } cases[] = {
      {"Dual RS232-HS B", FT_OK},
      {"Dual RS232 A", FT_OK},
      {"Dual RS232", FT_DEVICE_NOT_FOUND},
      {"Dual RS232-HS C", FT_DEVICE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    auto driver = makeDriver();
    Handle handle = 0;
    EXPECT_EQ(driver->openEx(c.description, FT_OPEN_BY_DESCRIPTION, handle), c.status)
        << c.description;
    EXPECT_EQ(handle != 0, c.status == FT_OK) << c.description;
  }
  // Only the two matching descriptions got as far as the USB open: the second device's channel B
  // as {1, 1}, then the first device's channel A as {0, 0}.
  EXPECT_THAT(chip.opened,
              ElementsAre(std::pair<std::size_t, int>{1, 1}, std::pair<std::size_t, int>{0, 0}));
}

// All three USB failures give the same status, so accessDenied() is the only way to tell a refusal
// from the others. One driver serves all cases: the last one, Failed after AccessDenied, shows
// that the flag follows the latest attempt.
TEST_F(FtdiDriverTest, AFailedOpenSaysWhetherAccessWasRefused) {
  chip.products = std::vector<std::string>{"Dual RS232"};
  struct Case {
    UsbOpen usb;
    bool denied;
  } cases[] = {{UsbOpen::Busy, false}, {UsbOpen::AccessDenied, true}, {UsbOpen::Failed, false}};
  auto driver = makeDriver();
  for (const Case& c : cases) {
    chip.openResult = c.usb;
    Handle handle = 0;
    EXPECT_EQ(driver->openEx("Dual RS232 A", FT_OPEN_BY_DESCRIPTION, handle), FT_DEVICE_NOT_OPENED);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(driver->accessDenied(), c.denied);
  }
  chip.openResult = UsbOpen::Opened;
  openFirst(*driver);
  EXPECT_FALSE(driver->accessDenied());
}

TEST_F(FtdiDriverTest, OneChannelOpenAtATime) {
  chip.products = std::vector<std::string>{"Dual RS232"};
  auto driver = makeDriver();
  const Handle first = openFirst(*driver);
  Handle second = 0;
  EXPECT_EQ(driver->openEx("Dual RS232 B", FT_OPEN_BY_DESCRIPTION, second), FT_DEVICE_NOT_OPENED);
  EXPECT_EQ(driver->close(first), FT_OK);
  // A closed handle is dead at once, so closing twice is reported.
  EXPECT_EQ(driver->close(first), FT_INVALID_HANDLE);
  EXPECT_EQ(driver->openEx("Dual RS232 B", FT_OPEN_BY_DESCRIPTION, second), FT_OK);
  // The new handle differs from the old one, so a caller still holding the old handle cannot reach
  // the newly opened channel.
  EXPECT_NE(second, first);
}

// The chip answers 384 bytes at most before it stops: a stream of 5000
// answers goes through only if answers are drained while it is written.
TEST_F(FtdiDriverTest, LongStreamsDoNotStallOnTheChipsSmallAnswerBuffer) {
  chip.products = std::vector<std::string>{"Dual RS232"};
  chip.capacity = 384;
  auto driver = makeDriver();
  const Handle handle = openFirst(*driver);
  std::vector<std::uint8_t> stream(5000);
  // The values count up and wrap after 255, so a lost or swapped answer shows up as a mismatch and
  // not just as a wrong length.
  std::iota(stream.begin(), stream.end(), 0);
  std::uint32_t written = 0;
  ASSERT_EQ(driver->write(handle, stream, written), FT_OK);
  EXPECT_EQ(written, stream.size());
  std::vector<std::uint8_t> answers(stream.size());
  std::uint32_t received = 0;
  // The read comes only after the whole write has returned, so the driver must have kept all 5000
  // answers itself; the chip holds 384 at most.
  ASSERT_EQ(driver->read(handle, answers, received), FT_OK);
  EXPECT_EQ(received, stream.size());
  EXPECT_EQ(answers, inverted(stream));
}

TEST_F(FtdiDriverTest, WritesFromTwoThreadsNeverInterleave) {
  chip.products = std::vector<std::string>{"Dual RS232"};
  auto driver = makeDriver();
  const Handle handle = openFirst(*driver);
  // The two streams use different byte values, so the order of execution shows which stream each
  // byte came from.
  const std::vector<std::uint8_t> sramLoad(64716, 0xAA);
  const std::vector<std::uint8_t> uiFrame(63, 0x55);
  std::thread acquisition([&] {
    std::uint32_t written = 0;
    driver->write(handle, sramLoad, written);
  });
  for (int i = 0; i < 20; ++i) {
    std::uint32_t written = 0;
    driver->write(handle, uiFrame, written);
    std::this_thread::sleep_for(1ms);
  }
  // Both writers must be done before the order is examined.
  acquisition.join();
  std::lock_guard lock(chip.mutex);
  EXPECT_FALSE(chip.overlapped);
  ASSERT_EQ(chip.executed.size(), sramLoad.size() + 20 * uiFrame.size());
  // The long stream is one run: no frame byte inside it.
  const auto first = std::find(chip.executed.begin(), chip.executed.end(), 0xAA);
  // Starting at the first 0xAA, the next 64716 bytes must all be 0xAA; a single frame byte among
  // them would lower the count.
  EXPECT_EQ(std::count(first, first + static_cast<long>(sramLoad.size()), 0xAA),
            static_cast<long>(sramLoad.size()));
}

TEST_F(FtdiDriverTest, ReadStopsAtTheTimeoutWithWhatArrived) {
  chip.products = std::vector<std::string>{"Dual RS232"};
  auto driver = makeDriver();
  const Handle handle = openFirst(*driver, 100);
  const std::array<std::uint8_t, 1> one{0x07};
  std::uint32_t written = 0;
  ASSERT_EQ(driver->write(handle, one, written), FT_OK);
  std::array<std::uint8_t, 4> answer{0xEE, 0xEE, 0xEE, 0xEE};
  std::uint32_t received = 0;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(driver->read(handle, answer, received), FT_OK);
  const auto waited = std::chrono::steady_clock::now() - t0;
  EXPECT_EQ(received, 1u);
  // One answer came, the complement of 0x07; the three bytes behind it keep their 0xEE, so a short
  // read leaves the rest of the destination alone.
  EXPECT_THAT(answer, ElementsAre(0xF8, 0xEE, 0xEE, 0xEE));
  EXPECT_GE(waited, 100ms);
  EXPECT_LT(waited, 1s);
}

// Answers that come after their read gave up belong to no later request.
TEST_F(FtdiDriverTest, LateAnswersOfATimedOutReadAreDroppedBeforeTheNextWrite) {
  chip.products = std::vector<std::string>{"Dual RS232"};
  auto driver = makeDriver();
  const Handle handle = openFirst(*driver, 50);
  setChip([](FakeChip& c) { c.holdAnswers = true; });
  const std::array<std::uint8_t, 3> first{1, 2, 3};
  std::uint32_t count = 0;
  ASSERT_EQ(driver->write(handle, first, count), FT_OK);
  std::array<std::uint8_t, 3> answer{};
  ASSERT_EQ(driver->read(handle, answer, count), FT_OK);
  // A timed-out read is FT_OK with a count of zero, so callers have to check the count.
  EXPECT_EQ(count, 0u);
  setChip([](FakeChip& c) { c.holdAnswers = false; });  // now they come, too late
  std::this_thread::sleep_for(10ms);

  const std::array<std::uint8_t, 2> second{8, 9};
  ASSERT_EQ(driver->write(handle, second, count), FT_OK);
  std::array<std::uint8_t, 2> next{};
  ASSERT_EQ(driver->read(handle, next, count), FT_OK);
  EXPECT_EQ(count, 2u);
  // These are the complements of 8 and 9. Had the late answers survived, the read would have
  // returned 0xFE and 0xFD, the complements of 1 and 2.
  EXPECT_THAT(next, ElementsAre(0xF7, 0xF6));

  // A read that completed leaves nothing to drop: no purge before the next write.
  const int purges = chip.purges;
  ASSERT_EQ(driver->write(handle, second, count), FT_OK);
  ASSERT_EQ(driver->read(handle, next, count), FT_OK);
  EXPECT_THAT(next, ElementsAre(0xF7, 0xF6));
  EXPECT_EQ(chip.purges, purges);
}

// After the device has gone, each call fails quickly instead of waiting out its timeout. Plugging
// in again is followed here by a close and a new open before the driver is used.
TEST_F(FtdiDriverTest, AnUnpluggedDeviceFailsAtOnceUntilClosedAndReopened) {
  chip.products = std::vector<std::string>{"Dual RS232"};
  auto driver = makeDriver();
  Handle handle = openFirst(*driver);
  setChip([](FakeChip& c) { c.unplugged = true; });
  std::array<std::uint8_t, 16> bytes{};
  std::uint32_t count = 0;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(driver->read(handle, bytes, count), FT_IO_ERROR);
  EXPECT_EQ(driver->write(handle, bytes, count), FT_IO_ERROR);
  EXPECT_EQ(driver->read(handle, bytes, count), FT_IO_ERROR);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 500ms);  // not the 5 s read timeout
  EXPECT_EQ(driver->close(handle), FT_OK);

  setChip([](FakeChip& c) { c.unplugged = false; });  // plugged in again
  handle = openFirst(*driver);
  ASSERT_EQ(driver->write(handle, bytes, count), FT_OK);
  ASSERT_EQ(driver->read(handle, bytes, count), FT_OK);
  EXPECT_EQ(count, bytes.size());
}

TEST_F(FtdiDriverTest, ClosingReleasesAReadThatWaits) {
  chip.products = std::vector<std::string>{"Dual RS232"};
  auto driver = makeDriver();
  const Handle handle = openFirst(*driver);
  // Written by the reader thread and looked at only after the join, so it needs no lock.
  Status status = FT_OK;
  const auto t0 = std::chrono::steady_clock::now();
  std::thread reader([&] {
    std::array<std::uint8_t, 4> bytes{};
    std::uint32_t count = 0;
    status = driver->read(handle, bytes, count);
  });
  // Gives the reader time to get into its wait, so that the close meets a read in progress.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(driver->close(handle), FT_OK);
  reader.join();
  EXPECT_EQ(status, FT_INVALID_HANDLE);
  // Far below the 5 s read timeout: it was the close that ended the read.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 1s);
}

}  // namespace
}  // namespace bridge
