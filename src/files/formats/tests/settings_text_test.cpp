// SPDX-License-Identifier: GPL-3.0-or-later
// "orv7300.ini": the fourteen settings lines, the recent entries, damaged
// files, and the exit rewrite with saving off.

#include "files/formats/settings_text.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/german_locale.h"

namespace orv::files {
namespace {

constexpr std::string_view kDefaultLines =
    "1 0\r\n0\r\n/opt/orv\r\n16711680\r\n255\r\n32768\r\n16711935\r\n1\r\n20\r\n10\r\n620\r\n"
    "640\r\n0\r\n***\r\n";

SettingsValues Defaults() {
  SettingsValues v;
  v.repExcel = "/opt/orv";
  return v;
}

TEST(SettingsText, DefaultsAreTheFourteenLinesOfThePart) {
  EXPECT_EQ(FormatSettingsLines(Defaults()), kDefaultLines);
}

TEST(SettingsText, ReadsBackWhatItWritesWithRecentEntriesByteForByte) {
  SettingsValues v = Defaults();
  v.OptDemar = 1;
  v.styleTrace = 3;
  v.repExcel = "/home/op/r\xE9sultats";  // Latin-1 byte in a path: kept as is
  v.colorTrace = {1, 2, 3, 0xFFFFFF};
  v.langue = 2;
  v.rep = {-5, 30, 700, 900, 2};
  v.nom = {"__1 /d/a.cfg", "__2 /d/\xC3\xA9t\xE9.spn", "", "__4 /d/c.cfg"};
  const SettingsRead read =
      ParseSettings(FormatSettingsLines(v) + FormatRecentLines(v.nom), SettingsValues{});
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(read.values, v);
}

TEST(SettingsText, GermanLocaleChangesNothing) {
  const testing::GermanLocale german;
  if (!german.active()) GTEST_SKIP() << "no German locale could be made (localedef)";
  SettingsValues v = Defaults();
  v.rep = {1000, 2000, 1234, 5678, 0};
  const std::string text = FormatSettingsLines(v);
  const SettingsRead read = ParseSettings(text, SettingsValues{});
  EXPECT_EQ(text.find('.'), std::string::npos);  // no thousands separators either
  EXPECT_EQ(read.values, v);
}

TEST(SettingsText, LfFileWithTrailingCarriageReturnsNeverReachAPath) {
  const SettingsRead read = ParseSettings(
      "1 1\n0\n/x/y\r\n1\n2\n3\n4\n0\n20\n10\n620\n640\n0\n***\n__1 /x/a.cfg\r\n", {});
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(read.values.repExcel, "/x/y");
  EXPECT_EQ(read.values.nom[0], "__1 /x/a.cfg");
  EXPECT_EQ(read.values.langue, 0);
}

TEST(SettingsText, MissingWindowLineMakesItIncompleteButKeepsTheLanguageForTheMessage) {
  // Line 12 is gone: the state and "***" move up and the sixth value fails.
  const SettingsRead read = ParseSettings(
      "1 0\r\n0\r\n/o\r\n1\r\n2\r\n3\r\n4\r\n3\r\n20\r\n10\r\n620\r\n0\r\n***\r\n", {});
  EXPECT_FALSE(read.complete);
  EXPECT_EQ(read.values.langue, 3);
}

TEST(SettingsText, DamagedValuesAreBroughtIntoRange) {
  const SettingsRead read = ParseSettings(
      "7 2\n99\n\n-1\n33554431\n0\n0\n9\n-99999\n99999\n5\n5\n7\n***\n_\n__1 /a\n__3 x"
      "\n__4 /ok.cfg\n",
      {});
  ASSERT_TRUE(read.complete);
  const SettingsValues& v = read.values;
  EXPECT_EQ(v.saveOnExit, 1);
  EXPECT_EQ(v.OptDemar, 0);  // an unknown start-up option still brings the module up
  EXPECT_EQ(v.styleTrace, 0);
  EXPECT_EQ(v.colorTrace[0], 0xFFFFFF);
  EXPECT_EQ(v.colorTrace[1], 0xFFFFFF);
  EXPECT_EQ(v.langue, 1);
  EXPECT_EQ(v.rep, (std::array<int, 5>{-20000, 20000, 220, 240, 0}));
  // Entries in the wrong place or without a path are dropped.
  EXPECT_EQ(v.nom, (std::array<std::string, 4>{"", "", "", "__4 /ok.cfg"}));
}

TEST(SettingsText, OverlongPathLinesAreIgnoredNotCut) {
  const std::string longPath = "/" + std::string(5000, 'a');
  std::string text(kDefaultLines);
  text.replace(text.find("/opt/orv"), 8, longPath);
  text += "__1 " + longPath + "\r\n__2 /short.cfg\r\n";
  SettingsValues start;
  start.repExcel = "/kept";
  const SettingsRead read = ParseSettings(text, start);
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(read.values.repExcel, "/kept");
  EXPECT_EQ(read.values.nom[0], "");
  EXPECT_EQ(read.values.nom[1], "__2 /short.cfg");
}

// Where the recent entries are read from, and that an exit with saving off
// puts them back where the next start reads them.
TEST(SettingsText, RecentEntriesFollowTheEndMarkerAndSurviveTheRewrite) {
  const std::string window = "1 0\n0\n/w\n1\n2\n3\n4\n1\n20\n10\n620\n640\n0\n";
  const std::array<std::string, 4> nom{"__1 /a.spn", "__2 /b.cfg", "", "__4 /d.cfg"};
  const std::string recent = "__1 /a.spn\n__2 /b.cfg\n\n__4 /d.cfg\n";
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"marker on line 14", window + "***\n" + recent},
      {"a stray line before the marker", window + "stray\n***\n" + recent},
      {"two stray lines, one empty", window + "\nstray\n***\n" + recent},
      {"no marker: lines 15 to 18", window + "x\n" + recent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsRead read = ParseSettings(c.file, SettingsValues{});
    ASSERT_TRUE(read.complete);
    EXPECT_EQ(read.values.nom, nom);
    const std::array<std::string, 4> changed{"__1 /n.cfg", "", "__3 /m.spn", ""};
    EXPECT_EQ(ParseSettings(WithSavingOff(c.file, 0, changed), SettingsValues{}).values.nom,
              changed);
  }
}

TEST(SettingsText, SavingOffRewritesLineOneAndTheRecentLinesOnly) {
  const std::array<std::string, 4> nom{"__1 /n.cfg", "", "", ""};
  // Old file: LF ends, a longer first line, old recent lines and junk after.
  const std::string old =
      "1   1\n3\n/w\n1\n2\n3\n4\n2\n5\n6\n700\n800\n0\n***\n__1 /a-long-old-name.spn\n"
      "__2 /b.cfg\n\n\njunk\n";
  EXPECT_EQ(WithSavingOff(old, 0, nom),
            "0 0\r\n3\r\n/w\r\n1\r\n2\r\n3\r\n4\r\n2\r\n5\r\n6\r\n700\r\n800\r\n0\r\n***\r\n"
            "__1 /n.cfg\r\n\r\n\r\n\r\n");
  // Without an end marker every old line stays and the marker is added.
  EXPECT_EQ(WithSavingOff("1 0\n2\n", 1, {}), "0 1\r\n2\r\n***\r\n\r\n\r\n\r\n\r\n");
}

}  // namespace
}  // namespace orv::files
