// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/remote_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace orv::trace {
namespace {

// Fixes the text that remoteRecord builds from the inputs and levels, and the way replaceFile puts
// a record on disk. example() gives a plain three-point record; the other record tests change a
// few of its fields and look for the lines that depend on them.
TraceInputs example() {
  TraceInputs in;
  in.n = 3;
  in.Freq = 100.0;
  in.Span = 10;
  in.Pas2 = 10;
  in.Pas1 = 1;
  in.Sweep = 2;
  in.FiltreA = 1;
  in.FiltreV = 0;
  in.ScanEnCours = 2;
  in.RefdB = 0.0;
  return in;
}

const std::vector<double> kLevels{-50.0, -40.5, -60.25};

TEST(RemoteFile, ExampleRecordByteForByte) {
  // Start and Stop are 100 MHz minus and plus half of the 10 MHz span; a Pas2 of 10 reads as 100
  // kHz.
  const std::string expected =
      "Nb. Freq. : 3\r\n"
      "Start : 95.000 MHz\r\n"
      "Stop  : 105.000 MHz\r\n"
      "Steep : 100 kHz\r\n"
      "Sweep : 100ms\r\n"
      "Resolution BW : 120kHz\r\n"
      "Video BW : 300kHz\r\n"
      "Detector : Peak\r\n"
      "Ref. level : 0 dB\r\n"
      "Unit : dB\r\n"
      "\r\n"
      "Level\r\n"
      "-50.000\r\n"
      "-40.500\r\n"
      "-60.250\r\n";
  EXPECT_EQ(remoteRecord(example(), kLevels, {}), expected);
}

TEST(RemoteFile, MemoryTraceAddsASecondColumn) {
  TraceInputs in = example();
  in.plotM = 7;
  in.typMem = 2;
  const std::vector<double> memory{-30.0, -35.125, -45.0};
  const std::string record = remoteRecord(in, kLevels, memory);
  EXPECT_NE(record.find("\r\n\r\nLevel\t\tMax\r\n-50.000\t\t-30.000\r\n-40.500\t\t-35.125\r\n"
                        "-60.250\t\t-45.000\r\n"),
            std::string::npos)
      << record;
  // The search above would accept text after the last row; this check does not.
  EXPECT_TRUE(record.ends_with("-60.250\t\t-45.000\r\n"));
}

TEST(RemoteFile, SettingLinesFollowTheModes) {
  TraceInputs in = example();
  in.dB = 1;
  in.ScanEnCours = 12;
  in.RefdB = -20.0;
  in.Pas2 = 5;
  in.Sweep = 5;
  in.FiltreA = 2;
  in.FiltreV = 2;
  std::string record = remoteRecord(in, kLevels, {});
  // The micro sign is the single byte 0xB5 here. The escape ends before V, which is no hex digit.
  for (const char* line : {"Unit : dB\xB5V\r\n", "Detector : Q-Peak\r\n", "Ref. level : -20 dB\r\n",
                           "Steep : 50 kHz\r\n", "Sweep : 1s\r\n", "Resolution BW : 12kHz\r\n",
                           "Video BW : 10kHz\r\n"}) {
    EXPECT_NE(record.find(line), std::string::npos) << line;
  }
  // Without a span both ends are the centre frequency, and the step still set in Pas2 is not
  // printed.
  in.Span = 0;
  record = remoteRecord(in, kLevels, {});
  EXPECT_NE(record.find("Start : 100.000 MHz\r\nStop  : 100.000 MHz\r\nSteep : Zero Span\r\n"),
            std::string::npos);
}

TEST(RemoteFile, UnmeasuredLevelIsWrittenShort) {
  // With three decimals this value would take some 300 digits; the short form still reads back as
  // the same number.
  EXPECT_EQ(remoteLevelText(-1e300), "-1e300");
  EXPECT_EQ(std::stod(remoteLevelText(-1e300)), -1e300);
  EXPECT_EQ(remoteLevelText(-0.0004), "-0.000");
  EXPECT_EQ(remoteLevelText(127.0005), "127.001");
}

TEST(RemoteFile, ReplaceFileSwapsTheWholeRecordAndLeavesNoTemporary) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orv_trace_remote_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / kRemoteFileName;
  // The first record is the longer one, so a tail left over from it would show in the content.
  ASSERT_TRUE(replaceFile(file, "first record, longer\r\n"));
  ASSERT_TRUE(replaceFile(file, "second\r\n"));
  std::ifstream in(file, std::ios::binary);
  const std::string content{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(content, "second\r\n");
  // One entry is the record itself; a temporary file left behind would make two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

  EXPECT_FALSE(replaceFile(dir / "missing" / "remote.txt", "x"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orv::trace
