// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/i2c_encoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "sim/core/i2c_bus.h"
#include "sim/core/mpsse.h"

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAreArray;

// Checks the encoder that turns bus transactions into command streams, from the exact bytes of one
// frame to the lengths and read counts of a table of builder calls. Further tests start a
// FrameBuffer inside an existing buffer, or let it run past the end. The last test sends a whole
// stream through the simulator, with ScriptedChip objects on the bus, and expects the original
// transactions back.
TEST(I2cEncoder, WriteFrameOfTwoBytesIsExact) {
  Bytes buffer;
  FrameBuffer frame(buffer, 0);
  const Bytes payload{0xB2, 0x70};
  BufferTrame(frame, payload);
  // 9 bytes of start, 12 for each of the two payload bytes and 6 of stop: 9 + 2 * 12 + 6 = 39.
  const Bytes expected{0x80, 0x03, 0x03, 0x80, 0x01, 0x03, 0x80, 0x00, 0x03,  // start
                       0x13, 0x07, 0xB2, 0x80, 0x02, 0x01, 0x13, 0x00, 0x00, 0x80,
                       0x00, 0x03, 0x13, 0x07, 0x70, 0x80, 0x02, 0x01, 0x13, 0x00,
                       0x00, 0x80, 0x00, 0x03, 0x80, 0x01, 0x03, 0x80, 0x03, 0x03};  // stop
  EXPECT_EQ(frame.position(), 39u);
  EXPECT_THAT(Bytes(buffer.begin(), buffer.begin() + 39), ElementsAreArray(expected));
}

// One builder call and what it must yield from an empty buffer. build is a plain function pointer,
// so the lambdas in the table cannot capture.
struct LengthCase {
  const char* name;
  void (*build)(FrameBuffer&);
  std::size_t bytes;
  std::size_t answers;
};

// Counts the adjacent pair 0x26 0x07 in the first `length` bytes, wherever it stands, so a case
// must not carry that pair as data. A length of 0 or 1 gives 0.
std::size_t countReads(const Bytes& stream, std::size_t length) {
  std::size_t reads = 0;
  for (std::size_t i = 0; i + 1 < length; ++i) {
    if (stream[i] == 0x26 && stream[i + 1] == 0x07) ++reads;
  }
  return reads;
}

TEST(I2cEncoder, TransactionLengthsAndAnswerCounts) {
  // Each further answer byte costs 11 stream bytes: 47 + 3 * 11 = 80 for adc8. An adc12 sample is
  // two answers, so one more sample adds 22: 91 + 22 = 113.
  const LengthCase cases[] = {
      {"address only", [](FrameBuffer& f) { BufferTrame(f, Bytes{0xC8}); }, 27, 0},
      {"silence 0", [](FrameBuffer& f) { BufferTrameSilence(f, 0); }, 0, 0},
      {"silence 5", [](FrameBuffer& f) { BufferTrameSilence(f, 5); }, 15, 0},
      {"adc8 x1", [](FrameBuffer& f) { BufferADC(0, f, 1); }, 47, 1},
      {"adc8 x4", [](FrameBuffer& f) { BufferADC(0, f, 4); }, 80, 4},
      {"adc12 x1", [](FrameBuffer& f) { BufferADC(1, f, 1); }, 91, 2},
      {"adc12 x2", [](FrameBuffer& f) { BufferADC(1, f, 2); }, 113, 4},
  };
  for (const auto& c : cases) {
    Bytes buffer;
    FrameBuffer frame(buffer, 0);
    c.build(frame);
    EXPECT_EQ(frame.position(), c.bytes) << c.name;
    EXPECT_EQ(countReads(buffer, frame.position()), c.answers) << c.name;
  }
}

TEST(I2cEncoder, AppendingKeepsEarlierBytesAndStartsAtPosition) {
  Bytes buffer(200, 0xEE);
  FrameBuffer frame(buffer, 7);
  BufferTrameSilence(frame, 2);
  BufferTrame(frame, Bytes{0xB2, 0x70});
  // 7 bytes skipped, 2 * 3 of silence and 39 of frame end at 52, from where the 0xEE filler must
  // be untouched.
  EXPECT_EQ(frame.position(), 7u + 6u + 39u);
  EXPECT_THAT(Bytes(buffer.begin(), buffer.begin() + 7), ::testing::Each(0xEE));
  EXPECT_THAT(Bytes(buffer.begin() + 7, buffer.begin() + 13),
              ElementsAreArray({0x13, 0x07, 0xFF, 0x13, 0x07, 0xFF}));
  EXPECT_EQ(buffer[13], 0x80);
  EXPECT_THAT(Bytes(buffer.begin() + 52, buffer.end()), ::testing::Each(0xEE));
}

TEST(I2cEncoder, BufferGrowsInsteadOfOverflowing) {
  Bytes buffer(10, 0);
  FrameBuffer frame(buffer, 8);
  BufferTrame(frame, Bytes{0x58, 0x01});
  // 8 + 39 = 47, far past the initial 10 bytes. The vector may grow beyond the position, so only a
  // lower bound is checked for its size.
  EXPECT_EQ(frame.position(), 47u);
  EXPECT_GE(buffer.size(), 47u);
  EXPECT_EQ(buffer[8], 0x80);
  EXPECT_EQ(buffer[46], 0x03);
}

// A chip that answers a fixed sequence and remembers what it was sent.
class ScriptedChip : public sim::I2cTarget {
 public:
  explicit ScriptedChip(Bytes answers) : answers_(std::move(answers)) {}
  void writeByte(std::uint8_t, std::uint8_t value, double) override { written.push_back(value); }
  // at() throws once the script is used up, so one read too many fails the test instead of reading
  // past the end.
  std::uint8_t readByte(std::uint8_t, double) override { return answers_.at(next_++); }
  Bytes written;

 private:
  Bytes answers_;
  std::size_t next_ = 0;
};

// The simulator turns the encoded line movements back into the transactions
// they were built from.
TEST(I2cEncoder, SimulatorDecodesEveryTransactionBack) {
  sim::I2cBus bus;
  bus.setRecording(true);
  ScriptedChip adc8({0x11, 0x22, 0x33, 0x44});
  ScriptedChip adc12({0xA1, 0xB2, 0xC3, 0xD4});
  bus.attach(0xC8, adc8);
  bus.attach(kAdc12WriteAddress, adc12);

  Bytes stream;
  FrameBuffer frame(stream, 0);
  BufferTrame(frame, Bytes{0xB2, 0x70});  // nobody at 0xB2
  BufferTrameSilence(frame, 3);
  BufferTrame(frame, Bytes{0xC8, 0x05});
  BufferADC(0, frame, 4);
  BufferADC(1, frame, 2);
  frame.append({kSendImmediate});
  // execute takes the whole vector, which may be longer than what was written, so it is cut to the
  // position first.
  stream.resize(frame.position());

  sim::Mpsse mpsse(bus);
  Bytes answers;
  mpsse.execute(stream, answers);

  using T = sim::I2cTransaction;
  // The stream is fixed before it runs, so 0x70 still goes out although nobody acknowledged 0xB2.
  const std::vector<T> expected{
      T{0xB2, false, {0x70}, {}},
      T{0xC8, true, {0x05}, {}},
      T{0xC9, true, {}, {0x11, 0x22, 0x33, 0x44}},
      T{0x90, true, {0x00}, {}},
      T{0x91, true, {}, {0xA1, 0xB2, 0xC3, 0xD4}},
  };
  EXPECT_EQ(bus.recorded(), expected);
  EXPECT_THAT(answers, ElementsAreArray({0x11, 0x22, 0x33, 0x44, 0xA1, 0xB2, 0xC3, 0xD4}));
  EXPECT_THAT(adc8.written, ElementsAreArray({0x05}));
}

}  // namespace
}  // namespace orv
