// SPDX-License-Identifier: GPL-3.0-or-later
// SCPI text in and out: program messages, header patterns, parameter
// values with units, the input framing limits, the error queue and the
// response data forms.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "remote/scpi/error_queue.h"
#include "remote/scpi/line_reader.h"
#include "remote/scpi/parameters.h"
#include "remote/scpi/program_message.h"
#include "remote/scpi/responses.h"

namespace orv::scpi {
namespace {

using Nodes = std::vector<std::string>;

// The commands of a line, read to its end or its syntax error.
struct Parsed {
  std::vector<Command> commands;
  int error = 0;
};
Parsed Parse(std::string line) {
  ProgramMessage m(std::move(line));
  Parsed p;
  while (auto c = m.Next()) p.commands.push_back(std::move(*c));
  // Next() returns nothing both at the end of the line and at a syntax error, and either way the
  // message must report itself done.
  EXPECT_TRUE(m.Done());
  p.error = m.Error();
  return p;
}

TEST(ProgramMessage, CompoundHeadersContinueThePreviousPath) {
  // SPAN continues FREQ, the path left by FREQ:CENT, and becomes FREQ:SPAN. The blank before
  // ":INIT" must not hide the colon that returns to the root.
  const Parsed m = Parse("freq:cent 433.92 MHz;SPAN 10MHZ; :INIT:IMM;*OPC?;:TRAC? TRACE1");
  ASSERT_EQ(m.error, 0);
  ASSERT_EQ(m.commands.size(), 5u);
  EXPECT_EQ(m.commands[0].nodes, (Nodes{"FREQ", "CENT"}));
  // Only surrounding blanks are removed, so the one between number and unit stays for the number
  // parser.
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
  // "#15" announces a length of one digit, 5, so the block is the five bytes "ab;,c"; the
  // semicolon after them ends the command and *CLS is the third.
  const Parsed m = Parse("MMEM:STOR:STAT 1,'a;b,c.cfg';HCOP #15ab;,c;*CLS");
  ASSERT_EQ(m.error, 0);
  ASSERT_EQ(m.commands.size(), 3u);
  EXPECT_EQ(m.commands[0].params, (Nodes{"1", "'a;b,c.cfg'"}));
  EXPECT_EQ(m.commands[1].params, (Nodes{"#15ab;,c"}));
}

// Each line must yield its error number and exactly the commands that stood before the fault.
// Among the block cases, "#15ab" announces five bytes but brings two, and "#9" promises nine
// length digits and brings none.
TEST(ProgramMessage, MalformedInputIsAnErrorAfterTheGoodCommands) {
  struct Case {
    const char* line;
    int error;
    std::size_t good;
  };
  for (const Case& c : {
           Case{"*IDN?;FREQ:CE$NT 1", kCommandError, 1},
           Case{"FREQ:CENT 1,,2", kSyntaxError, 0},
           Case{"FREQ:CENT 1,", kSyntaxError, 0},
           Case{"MMEM:LOAD:STAT 'open", kSyntaxError, 0},
           Case{"*RST;:9A", kCommandError, 1},
           // A unit that begins with a string once ended the program.
           Case{"\" \"", kCommandError, 0},
           Case{"*CLS;\"a b\"", kCommandError, 1},
           Case{"' '", kCommandError, 0},
           Case{"\" x", kSyntaxError, 0},
           Case{"FREQ::CENT 1", kCommandError, 0},
           Case{"FREQ: 1", kCommandError, 0},
           Case{":", kCommandError, 0},
           Case{"?", kCommandError, 0},
           Case{"*", kCommandError, 0},
           Case{"*IDN:X?", kCommandError, 0},
           Case{"HCOP #15ab", kSyntaxError, 0},
           Case{"HCOP #9", kSyntaxError, 0},
       }) {
    const Parsed m = Parse(c.line);
    EXPECT_EQ(m.error, c.error) << c.line;
    EXPECT_EQ(m.commands.size(), c.good) << c.line;
  }
}

TEST(ProgramMessage, AnUnterminatedQuoteAnywhereIsASyntaxErrorNeverACrash) {
  const std::string line = "FREQ:CENT 1e8;SPAN 10 MHZ;:TRAC? TRACE1;*OPC?";
  // The line holds no quotes of its own, so an inserted one can never find a partner. The bound
  // includes line.size() to try the quote after the last character too.
  for (std::size_t at = 0; at <= line.size(); ++at) {
    for (const char quote : {'"', '\''}) {
      std::string broken = line;
      broken.insert(at, 1, quote);
      const Parsed m = Parse(broken);
      // Only a nonzero error is asked for, because the number depends on where the quote lands: in
      // a header or in a parameter.
      EXPECT_NE(m.error, 0) << broken;
    }
  }
}

TEST(ProgramMessage, LongLinesKeepTheirCostToOneCommand) {
  // Each unit continues the path of the one before: FREQ:FREQ:SPAN and so on,
  // until no command can be that deep.
  std::string repeated;
  // The first command has two nodes and each later one adds another, so the eleventh reaches
  // kMaxHeaderNodes (12) and the next is refused as an undefined header.
  for (int i = 0; i < 5900; ++i) repeated += "FREQ:SPAN?;";
  const Parsed relative = Parse(repeated);
  EXPECT_EQ(relative.error, kUndefinedHeader);
  EXPECT_LE(relative.commands.size(), kMaxHeaderNodes);
  for (const Command& c : relative.commands) EXPECT_LE(c.nodes.size(), kMaxHeaderNodes);

  std::string rooted;
  // The leading colon returns to the root every time, so the depth stays at two and all 5900
  // commands are read.
  for (int i = 0; i < 5900; ++i) rooted += ":FREQ:SPAN?;";
  const Parsed each = Parse(rooted);
  EXPECT_EQ(each.error, 0);
  ASSERT_EQ(each.commands.size(), 5900u);
  EXPECT_EQ(each.commands.back().nodes, (Nodes{"FREQ", "SPAN"}));

  std::string many = "FREQ:CENT 1";
  // This makes 10001 parameters; the line is still one command, but it holds no more than
  // kMaxKeptParameters of them.
  for (int i = 0; i < 10000; ++i) many += ",1";
  const Parsed wide = Parse(many);
  ASSERT_EQ(wide.commands.size(), 1u);
  EXPECT_EQ(wide.commands[0].params.size(), kMaxKeptParameters);
}

// A node matches in its short or its long form and nothing between or below: "CEN" is neither CENT
// nor CENTER. A bracketed node may be missing at the start or in the middle, a required one may
// not, and suffix 2 is refused where 1 is accepted.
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

// The unit argument decides which suffixes are accepted. The same letter M is mega in "10 MHZ" and
// milli in "30 ms". An exponent may be set off by blanks and still combines with the unit: "1 E 2
// MHZ" is 100 times 1e6. An E without digits is taken as a suffix, so "4 E" is an invalid suffix,
// while "4 E+" is a bad number.
TEST(Parameters, NumbersInEveryFormTheStandardsAllowAndTheErrorOfEachWrongOne) {
  struct Case {
    const char* text;
    Unit unit;
    // Empty exactly in the rows that expect an error.
    std::optional<double> value;
    int error;
  };
  const std::array cases{
      Case{"433.92MHZ", Unit::Hertz, 433.92e6, 0},
      Case{"10 MHZ", Unit::Hertz, 10e6, 0},
      Case{"1e6", Unit::Hertz, 1e6, 0},
      Case{"120 kHz", Unit::Hertz, 120e3, 0},
      Case{"+0.5GHZ", Unit::Hertz, 0.5e9, 0},
      Case{".5 GHZ", Unit::Hertz, 0.5e9, 0},
      Case{"5.", Unit::None, 5.0, 0},
      Case{"4 E 8", Unit::Hertz, 4e8, 0},
      Case{"4E+8", Unit::Hertz, 4e8, 0},
      Case{"4 e -3 S", Unit::Second, 4e-3, 0},
      Case{"1 E 2 MHZ", Unit::Hertz, 100e6, 0},
      Case{"30 ms", Unit::Second, 0.03, 0},
      Case{"1", Unit::Second, 1.0, 0},
      Case{"-20DBM", Unit::Decibel, -20.0, 0},
      Case{"#HFF", Unit::None, 255.0, 0},
      Case{"#h1a", Unit::Hertz, 26.0, 0},
      Case{"#Q17", Unit::None, 15.0, 0},
      Case{"#B101", Unit::None, 5.0, 0},
      Case{"10 S", Unit::Hertz, std::nullopt, kInvalidSuffix},
      Case{"10 PARSEC", Unit::Hertz, std::nullopt, kInvalidSuffix},
      Case{"4 E", Unit::Hertz, std::nullopt, kInvalidSuffix},
      Case{"5 MHZ", Unit::None, std::nullopt, kSuffixNotAllowed},
      Case{"8 X", Unit::None, std::nullopt, kSuffixNotAllowed},
      Case{"4 E+", Unit::Hertz, std::nullopt, kInvalidCharacterInNumber},
      Case{"1 2", Unit::None, std::nullopt, kInvalidCharacterInNumber},
      Case{"#B102", Unit::None, std::nullopt, kInvalidCharacterInNumber},
      Case{"#H", Unit::None, std::nullopt, kInvalidCharacterInNumber},
      Case{"#HFFFFFFFFFFFFFFFFF", Unit::None, std::nullopt, kDataOutOfRange},
      Case{"1e999", Unit::None, std::nullopt, kDataOutOfRange},
      Case{"abc", Unit::Hertz, std::nullopt, kDataTypeError},
      Case{"'1'", Unit::Hertz, std::nullopt, kDataTypeError},
      Case{"-", Unit::None, std::nullopt, kDataTypeError},
      Case{"", Unit::None, std::nullopt, kDataTypeError},
  };
  for (const Case& c : cases) {
    const NumberReading n = ReadNumber(c.text, c.unit);
    EXPECT_EQ(n.error, c.error) << c.text;
    // ASSERT rather than EXPECT: if just one side had a value, going on could dereference an empty
    // optional below.
    ASSERT_EQ(n.value.has_value(), c.value.has_value()) << c.text;
    if (n.value) {
      EXPECT_DOUBLE_EQ(*n.value, *c.value) << c.text;
    }
  }
}

TEST(Parameters, RangeWordsBooleansAndChoices) {
  // Minimum, maximum and default, in that order.
  const NumericRange range{1.0, 64.0, 8.0};
  EXPECT_EQ(RangeValue("MIN", range), 1.0);
  EXPECT_EQ(RangeValue("maximum", range), 64.0);
  EXPECT_EQ(RangeValue("Def", range), 8.0);
  // Neither a word between the short and long form nor a plain number is a range word; both give
  // nothing rather than an error value.
  EXPECT_EQ(RangeValue("MAXI", range), std::nullopt);
  EXPECT_EQ(RangeValue("12", range), std::nullopt);

  EXPECT_EQ(ParseBoolean("on"), true);
  EXPECT_EQ(ParseBoolean("OFF"), false);
  EXPECT_EQ(ParseBoolean("0"), false);
  EXPECT_EQ(ParseBoolean("100"), true);  // any number but zero is ON
  EXPECT_EQ(ParseBoolean("-1"), true);
  // 0.4 rounds to 0 and so reads as OFF.
  EXPECT_EQ(ParseBoolean("0.4"), false);  // rounded first
  EXPECT_EQ(ParseBoolean("maybe"), std::nullopt);
  EXPECT_EQ(ParseBoolean("1 HZ"), std::nullopt);

  constexpr std::array<std::string_view, 2> detectors{"PEAK", "QPEak"};
  // The result is the index into the list, so 1 is the second entry. Case does not matter, but
  // "QP" below is shorter than the short form QPE.
  EXPECT_EQ(ParseChoice("qpe", detectors), 1);
  EXPECT_EQ(ParseChoice("QPEAK", detectors), 1);
  EXPECT_EQ(ParseChoice("QP", detectors), std::nullopt);
}

// "#14" announces four bytes, "a\nbc", so the newline inside the block does not end the line even
// though the block is split over two reads. The next newline does, and the carriage return after
// *IDN? is dropped.
TEST(LineReader, CutsAtNewlinesOutsideBlocksAcrossReads) {
  LineReader reader(1024, 64);
  std::vector<std::string> lines;
  EXPECT_EQ(reader.Feed("*IDN?\r\nHCOP #14a\n", lines), LineReader::Status::Ok);
  EXPECT_EQ(reader.Feed("bc\nFREQ:CE", lines), LineReader::Status::Ok);
  EXPECT_EQ(reader.Feed("NT 1\n", lines), LineReader::Status::Ok);
  EXPECT_EQ(lines, (std::vector<std::string>{"*IDN?", "HCOP #14a\nbc", "FREQ:CENT 1"}));
}

TEST(LineReader, RefusesOversizedLinesAndBlocksAtOnce) {
  // The first limit is for the line, the second for a block. Seventeen characters exceed 16 and
  // are refused without waiting for a newline.
  LineReader reader(16, 100);
  std::vector<std::string> lines;
  EXPECT_EQ(reader.Feed(std::string(17, 'A'), lines), LineReader::Status::LineTooLong);
  // The line limit is far above the input here, so only the block limit of 100 can refuse it:
  // "#3101" announces 101 bytes, while "#3100" below is exactly at the limit.
  LineReader blocks(1 << 20, 100);
  // Refused on the announcement, before any of the block has arrived.
  EXPECT_EQ(blocks.Feed("HCOP #3101", lines), LineReader::Status::BlockTooLarge);
  LineReader fine(1 << 20, 100);
  EXPECT_EQ(fine.Feed("HCOP #3100", lines), LineReader::Status::Ok);
}

TEST(ErrorQueue, OldestFirstThenOverflowThenEmpty) {
  ErrorQueue q;
  q.Push(kDataOutOfRange, "applied \"995\" MHz");
  // With the first entry this makes kCapacity + 5 pushes. The queue keeps the first error, then
  // kCapacity - 2 undefined headers, and its last place holds the overflow notice.
  for (std::size_t i = 1; i < ErrorQueue::kCapacity + 5; ++i) q.Push(kUndefinedHeader);
  EXPECT_EQ(q.Size(), ErrorQueue::kCapacity);
  // Quotes inside the detail are doubled, as the whole message is itself a quoted string.
  EXPECT_EQ(q.Pop(), "-222,\"Data out of range;applied \"\"995\"\" MHz\"");
  for (std::size_t i = 1; i < ErrorQueue::kCapacity - 1; ++i) {
    EXPECT_EQ(q.Pop(), "-113,\"Undefined header\"");
  }
  EXPECT_EQ(q.Pop(), "-350,\"Queue overflow\"");
  EXPECT_EQ(q.Pop(), "0,\"No error\"");
}

TEST(Responses, NumbersAreTheShortestTextThatReadsBackExactly) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c :
       {Case{433.92e6, "433920000"}, Case{1e9, "1000000000"}, Case{-37.25, "-37.25"},
        Case{0.1, "0.1"}, Case{0.03, "0.03"}, Case{0.0, "0"}, Case{-1e300, "-1e+300"},
        Case{428960000.00000006, "428960000.00000006"}}) {
    EXPECT_EQ(NumberText(c.value), c.text);
  }
  // Any double: the text reads back as the same bits.
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 10000; ++i) {
    // Unsigned arithmetic wraps modulo 2^64, so the fixed start value gives the same bit patterns
    // on every run.
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    const double v = std::bit_cast<double>(bits);
    // Infinities and NaNs are skipped, as the round trip is asked of finite numbers only.
    if (!std::isfinite(v)) continue;
    const std::string text = NumberText(v);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    // Comparing bits rather than values also tells -0 from 0, which compare equal as doubles.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), bits) << text;
  }
}

TEST(Responses, AsciiReadsBackAndBlocksCarryFloatsInTheByteOrderAsked) {
  const std::vector<double> v{433.92e6, -37.25, 0.0};
  EXPECT_EQ(AsciiList(v), "433920000,-37.25,0");
  const std::string normal = BinaryBlock(v, DataFormat::Real32, ByteOrder::Normal);
  // Three 4-byte floats are 12 bytes, a length of two digits. The header takes four characters, so
  // the second value, -37.25, starts at offset 8.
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
  // Three doubles take 24 bytes; the header is again four characters, so the first value starts at
  // offset 4.
  EXPECT_EQ(wide.substr(0, 4), "#224");
  double d = 0;
  std::memcpy(&d, wide.data() + 4, 8);
  EXPECT_DOUBLE_EQ(d, 433.92e6);
}

}  // namespace
}  // namespace orv::scpi
