// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bridge/traffic_capture.h"

#include <fmt/format.h>

#include <stdexcept>

namespace bridge {
namespace {

// Formats each driver call as one line of text and appends it to the capture file. The public
// methods only build the text; they all hand it to line(), which adds the newline and flushes.
// Byte lists come from hexBytes(), which puts a space before each byte, so callers add no
// separator: 0A FF becomes " 0A FF" and an empty span becomes nothing.
std::string hexBytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 3);
  for (std::uint8_t b : bytes) fmt::format_to(std::back_inserter(text), " {:02X}", b);
  return text;
}

}  // namespace

// Binary mode keeps '\n' a single byte on platforms that would otherwise translate it.
TrafficCapture::TrafficCapture(const std::filesystem::path& path)
    : out_(path, std::ios::out | std::ios::app | std::ios::binary) {
  // A file stream reports a failed open only through its state, so it is turned into an exception
  // here.
  if (!out_) throw std::runtime_error("cannot open capture file " + path.string());
}

void TrafficCapture::line(const std::string& text) {
  out_ << text << '\n';
  // Flushing per line lets another reader see the call at once and leaves the file complete up to
  // the last call if the process dies.
  out_.flush();
}

void TrafficCapture::listDevices(std::uint32_t flags) {
  line(fmt::format("FT_ListDevices 0x{:08X}", flags));
}

void TrafficCapture::openEx(const std::string& description, std::uint32_t flags) {
  line(fmt::format("FT_OpenEx \"{}\" {}", description, flags));
}

void TrafficCapture::setLatencyTimer(std::uint8_t milliseconds) {
  line(fmt::format("FT_SetLatencyTimer {}", milliseconds));
}

void TrafficCapture::setTimeouts(std::uint32_t readMilliseconds, std::uint32_t writeMilliseconds) {
  line(fmt::format("FT_SetTimeouts {} {}", readMilliseconds, writeMilliseconds));
}

void TrafficCapture::setBitMode(std::uint8_t mask, std::uint8_t mode) {
  line(fmt::format("FT_SetBitMode {:02X} {:02X}", mask, mode));
}

void TrafficCapture::write(std::span<const std::uint8_t> bytes) {
  line("FT_Write" + hexBytes(bytes));
}

void TrafficCapture::read(std::size_t asked, std::span<const std::uint8_t> answered) {
  line(fmt::format("FT_Read {}", asked) + hexBytes(answered));
}

void TrafficCapture::close() {
  line("FT_Close");
}

}  // namespace bridge
