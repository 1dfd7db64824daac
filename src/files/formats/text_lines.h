// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain-text layer of the program's own files: lines and numbers read
// and written the same way whatever the desktop's locale, so a file written
// on a German desktop reads back on a French one.

#include <string>
#include <string_view>
#include <vector>

namespace orv::files {

// Files are written with CR LF line ends, as on the instrument's original
// platform, so they move unchanged between installations.
inline constexpr std::string_view kEol = "\r\n";

// A path line longer than this is not a path any system accepts; it is
// ignored rather than cut, because a cut path would name another file.
inline constexpr std::size_t kMaxPathBytes = 4096;

// The lines of a text file. LF and CR LF both end a line and the CR is never
// part of the line; a last line without an end counts as a line.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// Reads numbers from the front of one line, in the C locale: blanks before a
// number are skipped, the number must be followed by a blank, a separator or
// the end. A failed read leaves the output and the position unchanged.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : rest_(text) {}
  bool Int(int& out);
  // Finite values only: "nan" and "inf" are refused.
  bool Real(double& out);
  // Skips blanks and at most one of ",;".
  void SkipSeparator();
  bool AtEnd() const;

 private:
  void SkipBlanks();
  std::string_view rest_;
};

// "%f" as the files write it: six decimals, '.' whatever the locale.
std::string FixedText(double value, int decimals = 6);

}  // namespace orv::files
