/*
 * Drives the FTDI driver against a scripted USB side and a fake clock, so listing, opening and
 * timeouts are checked without hardware or real waiting. The fixture owns the time and the USB
 * state, and the drivers it makes hold fakes that point back to both. A test sets the products and
 * read pieces before the calls that use them, then checks the status codes, the buffers and what
 * the fake recorded.
 */
#include "platform/bridge/ftdi_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

#include "platform/bridge/tests/fake_clock.h"

namespace bridge {
namespace {

using ::testing::ElementsAre;

// Stands in for the USB side: a list of products and a script of read pieces.
struct FakeUsbState {
  // No value means the list is unavailable, which differs from an empty list. openFirst()
  // dereferences it, so set it first.
  std::optional<std::vector<std::string>> products;
  std::vector<std::pair<std::size_t, int>> opened;
  std::deque<std::vector<std::uint8_t>> readPieces;  // one per read call; empty piece = nothing yet
  bool readFails = false;
  // read() advances the time through this pointer; the fixture's constructor sets it.
  double* now = nullptr;
  int readCalls = 0;
};

class FakeUsb final : public FtdiUsb {
 public:
  // Holds a reference because the driver owns the fake, while the test still has to change the
  // script and inspect the record.
  explicit FakeUsb(FakeUsbState& s) : s_(s) {}
  std::optional<std::vector<std::string>> products() override { return s_.products; }
  bool open(std::size_t device, int channel) override {
    s_.opened.emplace_back(device, channel);
    return true;
  }
  bool setLatencyTimer(std::uint8_t) override { return true; }
  void setTimeouts(int, int) override {}
  bool setBitMode(std::uint8_t, std::uint8_t) override { return true; }
  int write(std::span<const std::uint8_t> bytes) override { return static_cast<int>(bytes.size()); }
  int read(std::span<std::uint8_t> destination) override {
    ++s_.readCalls;
    *s_.now += 0.002;  // each USB read returns after one latency period
    if (s_.readFails) return -1;
    if (s_.readPieces.empty()) return 0;
    auto piece = std::move(s_.readPieces.front());
    s_.readPieces.pop_front();
    // The piece has already left the queue, so what does not fit is dropped: {4, 5, 6} read into
    // two free bytes gives 4 and 5, and 6 is lost.
    const std::size_t n = std::min(piece.size(), destination.size());
    std::copy_n(piece.begin(), n, destination.begin());
    return static_cast<int>(n);
  }
  void close() override {}

 private:
  FakeUsbState& s_;
};

class FtdiDriverTest : public ::testing::Test {
 protected:
  FtdiDriverTest() { state.now = &now; }
  // Drivers made in one test share the state and the time, so their opens add up in one list.
  FtdiDriver makeDriver() {
    return FtdiDriver(std::make_unique<FakeUsb>(state), std::make_unique<testing::FakeClock>(&now));
  }
  Handle openFirst(FtdiDriver& driver) {
    Handle handle = 0;
    EXPECT_EQ(
        driver.openEx((state.products->front() + " A").c_str(), FT_OPEN_BY_DESCRIPTION, handle),
        FT_OK);
    return handle;
  }
  double now = 0.0;
  FakeUsbState state;
};

struct ListedBuffers {
  // Eleven buffers of 64 bytes followed by a guard, filled with a marker.
  std::array<std::array<char, kDescriptionBytes + 8>, 11> storage;
  std::array<char*, 11> pointers;
  // The pointers aim into this object's own storage, so a copy would still point at the original.
  ListedBuffers() {
    for (auto& b : storage) b.fill('#');
    for (std::size_t i = 0; i < storage.size(); ++i) pointers[i] = storage[i].data();
  }
};

// The product with the empty name is skipped: three entries leave two devices, and two channels
// each make four.
TEST_F(FtdiDriverTest, ListsEachDeviceAsChannelsAAndB) {
  state.products = std::vector<std::string>{"Dual RS232", "", "Dual RS232-HS"};
  FtdiDriver driver = makeDriver();
  ListedBuffers buffers;
  std::uint32_t count = 0;
  ASSERT_EQ(driver.listDevices(std::span(buffers.pointers).first(10), count,
                               FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION),
            FT_OK);
  EXPECT_EQ(count, 4u);
  EXPECT_STREQ(buffers.pointers[0], "Dual RS232 A");
  EXPECT_STREQ(buffers.pointers[1], "Dual RS232 B");
  EXPECT_STREQ(buffers.pointers[2], "Dual RS232-HS A");
  EXPECT_STREQ(buffers.pointers[3], "Dual RS232-HS B");
  EXPECT_EQ(buffers.storage[4][0], '#');
}

// Twelve channels meet eleven buffers, yet the limit stays at ten. Each 102-character name is cut
// to 63 characters plus the terminator.
TEST_F(FtdiDriverTest, ListingNeverWritesPastTenBuffersOr64Bytes) {
  state.products = std::vector<std::string>(6, std::string(100, 'x'));  // twelve channels
  FtdiDriver driver = makeDriver();
  ListedBuffers buffers;
  std::uint32_t count = 0;
  ASSERT_EQ(driver.listDevices(buffers.pointers, count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION),
            FT_OK);
  EXPECT_EQ(count, 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(std::strlen(buffers.pointers[i]), kDescriptionBytes - 1) << i;
    EXPECT_EQ(buffers.storage[i][kDescriptionBytes], '#') << i;  // guard after the buffer
  }
  EXPECT_EQ(buffers.storage[10][0], '#');
}

TEST_F(FtdiDriverTest, ListingFailuresAndWrongFlags) {
  FtdiDriver driver = makeDriver();
  ListedBuffers buffers;
  std::uint32_t count = 0;
  EXPECT_EQ(driver.listDevices(buffers.pointers, count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION),
            FT_OTHER_ERROR);  // products unavailable
  // With products now available, the missing by-description flag is the one reason left to refuse.
  state.products = std::vector<std::string>{"Dual RS232"};
  EXPECT_EQ(driver.listDevices(buffers.pointers, count, FT_LIST_ALL), FT_INVALID_PARAMETER);
  EXPECT_EQ(buffers.storage[0][0], '#');
}

TEST_F(FtdiDriverTest, OpensTheDeviceAndChannelNamedByTheDescription) {
  state.products = std::vector<std::string>{"Dual RS232", "Dual RS232-HS"};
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
    // A fresh driver for each case, since one driver allows a single open channel.
    FtdiDriver driver = makeDriver();
    Handle handle = 0;
    EXPECT_EQ(driver.openEx(c.description, FT_OPEN_BY_DESCRIPTION, handle), c.status)
        << c.description;
    EXPECT_EQ(handle != 0, c.status == FT_OK) << c.description;
  }
  // Pairs are device index, then channel index. The two refused names never reached the USB open.
  EXPECT_THAT(state.opened,
              ElementsAre(std::pair<std::size_t, int>{1, 1}, std::pair<std::size_t, int>{0, 0}));
}

TEST_F(FtdiDriverTest, OneChannelOpenAtATime) {
  state.products = std::vector<std::string>{"Dual RS232"};
  FtdiDriver driver = makeDriver();
  const Handle first = openFirst(driver);
  Handle second = 0;
  EXPECT_EQ(driver.openEx("Dual RS232 B", FT_OPEN_BY_DESCRIPTION, second), FT_DEVICE_NOT_OPENED);
  EXPECT_EQ(driver.close(first), FT_OK);
  EXPECT_EQ(driver.close(first), FT_INVALID_HANDLE);
  EXPECT_EQ(driver.openEx("Dual RS232 B", FT_OPEN_BY_DESCRIPTION, second), FT_OK);
  // A new handle value keeps a stale one from passing for the new channel.
  EXPECT_NE(second, first);
}

TEST_F(FtdiDriverTest, ReadGathersShortPiecesUntilTheCount) {
  state.products = std::vector<std::string>{"Dual RS232"};
  // Empty pieces must not end the read: 2 + 1 bytes arrive between them, and the last piece
  // supplies the two still needed.
  state.readPieces = {{}, {1, 2}, {}, {}, {3}, {4, 5, 6}};
  FtdiDriver driver = makeDriver();
  const Handle handle = openFirst(driver);
  ASSERT_EQ(driver.setTimeouts(handle, 5000, 2000), FT_OK);
  std::array<std::uint8_t, 5> answer{};
  std::uint32_t received = 0;
  EXPECT_EQ(driver.read(handle, answer, received), FT_OK);
  EXPECT_EQ(received, 5u);
  EXPECT_THAT(answer, ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(FtdiDriverTest, ReadStopsAtTheTimeoutWithWhatArrived) {
  state.products = std::vector<std::string>{"Dual RS232"};
  state.readPieces = {{7}};
  FtdiDriver driver = makeDriver();
  const Handle handle = openFirst(driver);
  ASSERT_EQ(driver.setTimeouts(handle, 100, 100), FT_OK);
  std::array<std::uint8_t, 4> answer{0xEE, 0xEE, 0xEE, 0xEE};
  std::uint32_t received = 0;
  EXPECT_EQ(driver.read(handle, answer, received), FT_OK);
  EXPECT_EQ(received, 1u);
  EXPECT_THAT(answer, ElementsAre(7, 0xEE, 0xEE, 0xEE));
  // Time moves 2 ms per USB read, so the upper bound allows at most five reads past the 100 ms
  // limit.
  EXPECT_GE(now, 0.1);
  EXPECT_LE(now, 0.11);  // gave up right after the timeout

  state.readFails = true;
  // A USB failure is an error, unlike a timeout, and resets the count left at 1 by the read
  // before.
  EXPECT_EQ(driver.read(handle, answer, received), FT_IO_ERROR);
  EXPECT_EQ(received, 0u);
}

}  // namespace
}  // namespace bridge
