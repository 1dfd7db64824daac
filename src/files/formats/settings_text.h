// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "orv7300.ini", the program's own preferences, one value per line:
//
//   1  save-at-exit flag, start-up option ("1 %i"; "0 %i" after an exit
//      with saving off)
//   2  plot style            3  export working directory (the whole line)
//   4-7  colours of the live trace, memory trace, cursors 2 and 3 (0xRRGGBB)
//   8  language              9-13  window top, left, height, width, state
//   14 "***"                 15-18 recent-file entries ("__n <path>"), may be empty
//
// A line added by hand before "***" moves the marker down: the recent
// entries are the four lines after the first "***" from line 14 on, for the
// reader and the rewrite alike (lines 15-18 in a file without a marker).
//
// Path lines (3, 15-18) are kept byte for byte: they name files, and no text
// conversion may change them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orv::files {

inline constexpr std::string_view kEndMarker = "***";

struct SettingsValues {
  int saveOnExit = 1;
  int OptDemar = 0;
  int styleTrace = 0;
  std::string repExcel;
  std::array<int, 4> colorTrace{0xFF0000, 0x0000FF, 0x008000, 0xFF00FF};
  int langue = 1;
  std::array<int, 5> rep{20, 10, 620, 640, 0};  // top, left, height, width, window state
  std::array<std::string, 4> nom;               // recent-file entries, "" = none
  bool operator==(const SettingsValues&) const = default;
};

struct SettingsRead {
  SettingsValues values;
  // Lines 8 to 13 all held their number. When false the file is to be
  // replaced by the defaults.
  bool complete = false;
};

// Reads the file's bytes over `start` (a value that cannot be read keeps the
// start's) and brings every value into range: see BringIntoRange.
SettingsRead ParseSettings(std::string_view bytes, SettingsValues start);

// Out-of-range values from a damaged file: flags 0/1 (a start-up option other
// than 1 counts as 0, so the module still comes up), plot style 0..6, colours
// 24-bit, language 0..4 (else English), window within sane pixels and state
// 0..2, recent entries only of the form "__n <path>" with n their place.
SettingsValues BringIntoRange(SettingsValues v);

// Lines 1 to 14; line 1 is always "1 " and the start-up option.
std::string FormatSettingsLines(const SettingsValues& v);
// Lines 15 to 18.
std::string FormatRecentLines(const std::array<std::string, 4>& nom);

// The file as an exit with saving off leaves it: line 1 becomes "0 " and the
// start-up option, the old lines up to the end marker stay, then "***" and
// the recent entries. The whole file is returned, to be written in one piece.
std::string WithSavingOff(std::string_view oldBytes, int OptDemar,
                          const std::array<std::string, 4>& nom);

// Whether `entry` is a recent-file entry for place `index` (0..3): "__1 "
// .. "__4 " followed by a path.
bool IsRecentEntry(std::string_view entry, std::size_t index);

}  // namespace orv::files
