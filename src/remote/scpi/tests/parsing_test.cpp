// SPDX-License-Identifier: GPL-3.0-or-later
// SCPI text in and out: program messages, header patterns, parameter
// values with units, the input framing limits, the error queue and the
// response data forms.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "remote/scpi/error_queue.h"
#include "remote/scpi/line_reader.h"
#include "remote/scpi/parameters.h"
#include "remote/scpi/program_message.h"
#include "remote/scpi/responses.h"

namespace orv::scpi {
namespace {

using Nodes = std::vector<std::string>;

TEST(ProgramMessage, CompoundHeadersContinueThePreviousPath) {
  const ProgramMessage m =
      ParseProgramMessage("freq:cent 433.92 MHz;SPAN 10MHZ; :INIT:IMM;*OPC?;:TRAC? TRACE1");
  ASSERT_EQ(m.error, 0);
  ASSERT_EQ(m.commands.size(), 5u);
  EXPECT_EQ(m.commands[0].nodes, (Nodes{"FREQ", "CENT"}));
  EXPECT_EQ(m.commands[0].params, (Nodes{"433.92 MHz"}));
  EXPECT_EQ(m.commands[1].nodes, (Nodes{"FREQ", "SPAN"}));
  EXPECT_EQ(m.commands[2].nodes, (Nodes{"INIT", "IMM"}));
  EXPECT_EQ(m.commands[3].nodes, (Nodes{"*OPC"}));
  EXPECT_TRUE(m.commands[3].query);
  // A common command leaves the path where it was; the colon resets it.
  EXPECT_EQ(m.commands[4].nodes, (Nodes{"TRAC"}));
  EXPECT_EQ(m.commands[4].Header(), "TRAC?");
}

TEST(ProgramMessage, SeparatorsInsideStringsAndBlocksDoNotSplit) {
  const ProgramMessage m = ParseProgramMessage("MMEM:STOR:STAT 1,'a;b,c.cfg';HCOP #15ab;,c");
  ASSERT_EQ(m.error, 0);
  ASSERT_EQ(m.commands.size(), 2u);
  EXPECT_EQ(m.commands[0].params, (Nodes{"1", "'a;b,c.cfg'"}));
  EXPECT_EQ(m.commands[1].params, (Nodes{"#15ab;,c"}));
}

TEST(ProgramMessage, MalformedInputIsAnErrorAfterTheGoodCommands) {
  struct Case {
    const char* line;
    int error;
    std::size_t good;
  };
  for (const Case& c :
       {Case{"*IDN?;FREQ:CE$NT 1", kCommandError, 1}, Case{"FREQ:CENT 1,,2", kSyntaxError, 0},
        Case{"MMEM:LOAD:STAT 'open", kSyntaxError, 0}, Case{"*RST;:9A", kCommandError, 1}}) {
    const ProgramMessage m = ParseProgramMessage(c.line);
    EXPECT_EQ(m.error, c.error) << c.line;
    EXPECT_EQ(m.commands.size(), c.good) << c.line;
  }
}

TEST(HeaderPattern, LongShortOptionalAndSuffixOne) {
  constexpr const char* pattern = "[SENSe:]FREQuency:CENTer";
  EXPECT_TRUE(MatchesPattern(pattern, {"FREQ", "CENT"}));
  EXPECT_TRUE(MatchesPattern(pattern, {"SENSE", "FREQUENCY", "CENTER"}));
  EXPECT_TRUE(MatchesPattern(pattern, {"SENS1", "FREQ", "CENT"}));
  EXPECT_FALSE(MatchesPattern(pattern, {"FREQ", "CEN"}));
  EXPECT_FALSE(MatchesPattern(pattern, {"FREQ"}));
  EXPECT_FALSE(MatchesPattern(pattern, {"SENS2", "FREQ", "CENT"}));
  EXPECT_TRUE(MatchesPattern("*IDN", {"*IDN"}));
  EXPECT_TRUE(MatchesPattern("TRACe[:DATA]:X", {"TRAC", "X"}));
  EXPECT_TRUE(MatchesPattern("TRACe[:DATA]:X", {"TRACE", "DATA", "X"}));
  EXPECT_TRUE(MatchesPattern("CALCulate:MARKer:MAXimum", {"CALC1", "MARK1", "MAX"}));
}

TEST(Parameters, NumbersTakeTheSuffixesOfTheirUnit) {
  struct Case {
    const char* text;
    Unit unit;
    std::optional<double> value;
  };
  const std::array cases{
      Case{"433.92MHZ", Unit::Hertz, 433.92e6},
      Case{"10 MHZ", Unit::Hertz, 10e6},
      Case{"1e6", Unit::Hertz, 1e6},
      Case{"120 kHz", Unit::Hertz, 120e3},
      Case{"+0.5GHZ", Unit::Hertz, 0.5e9},
      Case{"30 ms", Unit::Second, 0.03},
      Case{"1", Unit::Second, 1.0},
      Case{"-20DBM", Unit::Decibel, -20.0},
      Case{"10 S", Unit::Hertz, std::nullopt},
      Case{"abc", Unit::Hertz, std::nullopt},
      Case{"5 MHZ", Unit::None, std::nullopt},
      Case{"", Unit::None, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto v = ParseNumber(c.text, c.unit);
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
    }
  }
  EXPECT_EQ(ParseBoolean("on"), true);
  EXPECT_EQ(ParseBoolean("0"), false);
  EXPECT_EQ(ParseBoolean("maybe"), std::nullopt);
  constexpr std::array<std::string_view, 2> detectors{"PEAK", "QPEak"};
  EXPECT_EQ(ParseChoice("qpe", detectors), 1);
  EXPECT_EQ(ParseChoice("QPEAK", detectors), 1);
  EXPECT_EQ(ParseChoice("QP", detectors), std::nullopt);
}

TEST(LineReader, CutsAtNewlinesOutsideBlocksAcrossReads) {
  LineReader reader(1024, 64);
  std::vector<std::string> lines;
  EXPECT_EQ(reader.Feed("*IDN?\r\nHCOP #14a\n", lines), LineReader::Status::Ok);
  EXPECT_EQ(reader.Feed("bc\nFREQ:CE", lines), LineReader::Status::Ok);
  EXPECT_EQ(reader.Feed("NT 1\n", lines), LineReader::Status::Ok);
  EXPECT_EQ(lines, (std::vector<std::string>{"*IDN?", "HCOP #14a\nbc", "FREQ:CENT 1"}));
}

TEST(LineReader, RefusesOversizedLinesAndBlocksAtOnce) {
  LineReader reader(16, 100);
  std::vector<std::string> lines;
  EXPECT_EQ(reader.Feed(std::string(17, 'A'), lines), LineReader::Status::LineTooLong);
  LineReader blocks(1 << 20, 100);
  // Refused on the announcement, before any of the block has arrived.
  EXPECT_EQ(blocks.Feed("HCOP #3101", lines), LineReader::Status::BlockTooLarge);
  LineReader fine(1 << 20, 100);
  EXPECT_EQ(fine.Feed("HCOP #3100", lines), LineReader::Status::Ok);
}

TEST(ErrorQueue, OldestFirstThenOverflowThenEmpty) {
  ErrorQueue q;
  q.Push(kDataOutOfRange, "applied \"995\" MHz");
  for (std::size_t i = 1; i < ErrorQueue::kCapacity + 5; ++i) q.Push(kUndefinedHeader);
  EXPECT_EQ(q.Size(), ErrorQueue::kCapacity);
  EXPECT_EQ(q.Pop(), "-222,\"Data out of range;applied \"\"995\"\" MHz\"");
  for (std::size_t i = 1; i < ErrorQueue::kCapacity - 1; ++i) {
    EXPECT_EQ(q.Pop(), "-113,\"Undefined header\"");
  }
  EXPECT_EQ(q.Pop(), "-350,\"Queue overflow\"");
  EXPECT_EQ(q.Pop(), "0,\"No error\"");
}

TEST(Responses, AsciiReadsBackAndBlocksCarryFloatsInTheByteOrderAsked) {
  const std::vector<double> v{433.92e6, -37.25, 0.0};
  EXPECT_EQ(AsciiList(v), "433920000,-37.25,0");
  const std::string normal = BinaryBlock(v, DataFormat::Real32, ByteOrder::Normal);
  ASSERT_EQ(normal.substr(0, 4), "#212");
  ASSERT_EQ(normal.size(), 4u + 12u);
  // -37.25f is 0xC2150000, most significant byte first.
  EXPECT_EQ(static_cast<unsigned char>(normal[8]), 0xC2);
  EXPECT_EQ(static_cast<unsigned char>(normal[9]), 0x15);
  const std::string swapped = BinaryBlock(v, DataFormat::Real32, ByteOrder::Swapped);
  float f = 0;
  std::memcpy(&f, swapped.data() + 8, 4);
  EXPECT_FLOAT_EQ(f, -37.25f);  // little-endian host
  const std::string wide = BinaryBlock(v, DataFormat::Real64, ByteOrder::Swapped);
  EXPECT_EQ(wide.substr(0, 4), "#224");
  double d = 0;
  std::memcpy(&d, wide.data() + 4, 8);
  EXPECT_DOUBLE_EQ(d, 433.92e6);
}

}  // namespace
}  // namespace orv::scpi
