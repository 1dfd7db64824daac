// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/formats/settings_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "files/formats/text_lines.h"

namespace orv::files {
namespace {

// Reads and writes the preferences file, whose values are known only by their line position.
// ParseSettings lays the file over the start values and passes the result through BringIntoRange.
// A normal save joins the output of FormatSettingsLines and FormatRecentLines, while WithSavingOff
// keeps most of the old text. The reader and WithSavingOff both find the recent entries through
// EndMarkerLine, so they agree on files with added lines.
constexpr int kLastPlotStyle = 6;
constexpr int kColourMask = 0xFFFFFF;
constexpr int kLanguages = 5;
constexpr int kEnglish = 1;
// Further than any desktop reaches; keeps a damaged file from placing the
// window out of every screen or making it absurdly large.
constexpr int kFarthestPixel = 20000;
constexpr int kMinWidth = 240;
constexpr int kMinHeight = 220;
constexpr int kLastWindowState = 2;
constexpr std::size_t kEndLine = 13;  // "***", counted from 0
// Length of "__n " before the path.
constexpr std::size_t kRecentPrefix = 4;

bool ReadInt(std::string_view line, int& out) {
  NumberScanner scan(line);
  return scan.Int(out);
}

bool FitsAsPath(std::string_view line) {
  return line.size() <= kMaxPathBytes;
}

// The end marker's line: the first "***" from line 14 on, as the exit with
// saving off keeps it after a stray line; line 14 in a file without one.
std::size_t EndMarkerLine(const std::vector<std::string_view>& lines) {
  for (std::size_t i = kEndLine; i < lines.size(); ++i) {
    if (lines[i] == kEndMarker) return i;
  }
  return kEndLine;
}

}  // namespace

// The digit must match the place: "__2 /a" is accepted at index 1 and refused at index 0. The path
// needs at least two characters.
bool IsRecentEntry(std::string_view entry, std::size_t index) {
  return entry.size() > kRecentPrefix + 1 && entry[0] == '_' && entry[1] == '_' &&
         entry[2] == static_cast<char>('1' + index) && entry[3] == ' ';
}

SettingsValues BringIntoRange(SettingsValues v) {
  v.saveOnExit = v.saveOnExit != 0 ? 1 : 0;
  v.OptDemar = v.OptDemar == 1 ? 1 : 0;
  v.styleTrace = (v.styleTrace >= 0 && v.styleTrace <= kLastPlotStyle) ? v.styleTrace : 0;
  for (int& colour : v.colorTrace) colour &= kColourMask;
  v.langue = (v.langue >= 0 && v.langue < kLanguages) ? v.langue : kEnglish;
  v.rep[0] = std::clamp(v.rep[0], -kFarthestPixel, kFarthestPixel);
  v.rep[1] = std::clamp(v.rep[1], -kFarthestPixel, kFarthestPixel);
  // Height comes before width in rep, so the minimum height belongs to index 2.
  v.rep[2] = std::clamp(v.rep[2], kMinHeight, kFarthestPixel);
  v.rep[3] = std::clamp(v.rep[3], kMinWidth, kFarthestPixel);
  v.rep[4] = (v.rep[4] >= 0 && v.rep[4] <= kLastWindowState) ? v.rep[4] : 0;
  for (std::size_t i = 0; i < v.nom.size(); ++i) {
    // A bad entry is emptied, not removed, so the others keep the places their digits name.
    if (!IsRecentEntry(v.nom[i], i) || !FitsAsPath(v.nom[i])) v.nom[i].clear();
  }
  return v;
}

SettingsRead ParseSettings(std::string_view bytes, SettingsValues v) {
  const std::vector<std::string_view> lines = SplitLines(bytes);
  // A missing line reads as empty and holds no number, so its value stays as the start has it.
  auto line = [&lines](std::size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };

  {
    NumberScanner scan(line(0));
    int flag = 0;
    int option = 0;
    if (scan.Int(flag) && scan.Int(option)) {
      v.saveOnExit = flag;
      v.OptDemar = option;
    }
  }
  ReadInt(line(1), v.styleTrace);
  // The size test tells a missing line, which keeps the start's directory, from an empty one,
  // which clears it.
  if (lines.size() > 2 && FitsAsPath(line(2))) v.repExcel = std::string(line(2));
  for (std::size_t i = 0; i < 4; ++i) ReadInt(line(3 + i), v.colorTrace[i]);

  // Lines 8 to 13 are one scan: it stops at the first value it cannot read.
  std::array<int, 6> window{};
  std::size_t count = 0;
  while (count < window.size() && ReadInt(line(7 + count), window[count])) ++count;
  SettingsRead read;
  read.complete = count == window.size();
  // The language read before a failure still picks the message's language.
  if (count > 0) v.langue = window[0];
  if (read.complete) {
    std::copy(window.begin() + 1, window.end(), v.rep.begin());
    const std::size_t first = EndMarkerLine(lines) + 1;
    for (std::size_t i = 0; i < v.nom.size(); ++i) {
      if (first + i < lines.size()) v.nom[i] = std::string(lines[first + i]);
    }
  }
  read.values = BringIntoRange(std::move(v));
  return read;
}

std::string FormatSettingsLines(const SettingsValues& v) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += kEol;
  };
  line(fmt::format("1 {}", v.OptDemar));
  line(fmt::format("{}", v.styleTrace));
  line(v.repExcel);
  for (int colour : v.colorTrace) line(fmt::format("{}", colour));
  line(fmt::format("{}", v.langue));
  for (int value : v.rep) line(fmt::format("{}", value));
  line(kEndMarker);
  return out;
}

// Empty entries still write their line end, because an entry's place is given by its line.
std::string FormatRecentLines(const std::array<std::string, 4>& nom) {
  std::string out;
  for (const std::string& entry : nom) {
    out += entry;
    out += kEol;
  }
  return out;
}

std::string WithSavingOff(std::string_view oldBytes, int OptDemar,
                          const std::array<std::string, 4>& nom) {
  const std::vector<std::string_view> lines = SplitLines(oldBytes);
  std::string out = fmt::format("0 {}", OptDemar);
  out += kEol;
  // A file shorter than the marker's line is kept as far as it goes.
  const std::size_t end = std::min(EndMarkerLine(lines), lines.size());
  // Starts at 1 because the new first line is already written. The old lines are copied without
  // any range check.
  for (std::size_t i = 1; i < end; ++i) {
    out += lines[i];
    out += kEol;
  }
  out += kEndMarker;
  out += kEol;
  out += FormatRecentLines(nom);
  return out;
}

}  // namespace orv::files
