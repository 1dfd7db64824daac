// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One text line per driver call, appended to a file, so outside tools can
// check the application's bridge traffic. Line forms (bytes as two-digit
// upper-case hex separated by single spaces):
//   FT_ListDevices 0x20000002
//   FT_OpenEx "Dual RS232 A" 2
//   FT_SetLatencyTimer 2
//   FT_SetTimeouts 5000 2000
//   FT_SetBitMode 00 02
//   FT_Write 80 03 03 82 0F 0F 86 0F 00 85
//   FT_Read 1 55            (count asked, then the bytes answered)
//   FT_Close

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace bridge {

class TrafficCapture {
 public:
  // Appends to `path`, creating it when missing.
  explicit TrafficCapture(const std::filesystem::path& path);

  void listDevices(std::uint32_t flags);
  void openEx(const std::string& description, std::uint32_t flags);
  void setLatencyTimer(std::uint8_t milliseconds);
  void setTimeouts(std::uint32_t readMilliseconds, std::uint32_t writeMilliseconds);
  void setBitMode(std::uint8_t mask, std::uint8_t mode);
  void write(std::span<const std::uint8_t> bytes);
  void read(std::size_t asked, std::span<const std::uint8_t> answered);
  void close();

 private:
  void line(const std::string& text);

  std::ofstream out_;
};

}  // namespace bridge
