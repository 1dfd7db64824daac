// SPDX-License-Identifier: GPL-3.0-or-later
#include "usbemu/usb_descriptors.h"

#include <fmt/format.h>

namespace usbemu {
namespace {

// Builds the emulated chip's USB identity from one set of descriptor bytes that varies with the
// chip kind. The device record carries those bytes as hex, while string descriptors are built
// separately on request. The two are tied by index: the string numbers in the device and interface
// bytes must match the cases answered by the lookup.
std::vector<std::uint8_t> descriptors(ChipKind kind) {
  const bool high = kind == ChipKind::Ft2232H;
  const std::uint8_t bcdHigh = high ? 0x07 : 0x05;  // bcdDevice 0x0700 / 0x0500
  // Bulk packet size, low byte first: 0x0200 is 512 for the high-speed chip, 0x0040 is 64
  // otherwise.
  const std::uint8_t packetLow = high ? 0x00 : 0x40;
  const std::uint8_t packetHigh = high ? 0x02 : 0x00;
  std::vector<std::uint8_t> d = {
      // Device: USB 2.0, vendor-specific, 0403:6010, strings 1 2 3, one configuration.
      0x12, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x40, 0x03, 0x04, 0x10, 0x60, 0x00, bcdHigh, 0x01,
      0x02, 0x03, 0x01,
      // Configuration 1: two interfaces, bus powered, 90 mA.
      0x09, 0x02, 0x37, 0x00, 0x02, 0x01, 0x00, 0x80, 0x2D};
  // Channel A on interface 0 (IN 0x81, OUT 0x02), channel B on 1 (IN 0x83, OUT 0x04).
  for (std::uint8_t channel = 0; channel < 2; ++channel) {
    const std::uint8_t in = static_cast<std::uint8_t>(0x81 + 2 * channel);
    const std::uint8_t out = static_cast<std::uint8_t>(0x02 + 2 * channel);
    // 9 interface bytes plus two 7-byte endpoints make 23. The configuration's total length 0x37
    // counts 9 + 2 * 23 = 55, so it must change with this block.
    const std::vector<std::uint8_t> interface = {
        0x09, 0x04,      channel,    0x00, 0x02, 0xFF, 0xFF, 0xFF, 0x02,      0x07,       0x05, in,
        0x02, packetLow, packetHigh, 0x00, 0x07, 0x05, out,  0x02, packetLow, packetHigh, 0x00};
    d.insert(d.end(), interface.begin(), interface.end());
  }
  return d;
}

// Widens each char with a zero high byte, which suits ASCII. The length byte counts the header
// too: "FTDI" gives 10, and 126 characters is the most that fits.
std::vector<std::uint8_t> utf16Descriptor(const std::string& text) {
  std::vector<std::uint8_t> d = {static_cast<std::uint8_t>(2 + 2 * text.size()), 0x03};
  for (char c : text) {
    d.push_back(static_cast<std::uint8_t>(c));
    d.push_back(0);
  }
  return d;
}

}  // namespace

std::string deviceRecord(ChipKind kind) {
  std::string hex;
  // Two digits per byte keep leading zeros, so 0x05 becomes "05".
  for (std::uint8_t b : descriptors(kind)) hex += fmt::format("{:02x}", b);
  // Bus and device numbers here must agree with kDeviceNode. The escaped \n belongs to the
  // attribute value; the real newline ends the record line.
  return fmt::format(
      "P: /devices/pci0000:00/usb1/1-1\n"
      "N: bus/usb/001/002\n"
      "E: SUBSYSTEM=usb\n"
      "E: DEVTYPE=usb_device\n"
      "E: DEVNAME={}\n"
      "E: BUSNUM=001\n"
      "E: DEVNUM=002\n"
      "A: busnum=1\\n\n"
      "A: devnum=2\\n\n"
      "A: bConfigurationValue=1\\n\n"
      "A: speed={}\\n\n"
      "H: descriptors={}\n",
      kDeviceNode, kind == ChipKind::Ft2232H ? 480 : 12, hex);
}

std::optional<std::vector<std::uint8_t>> stringDescriptor(const std::string& product,
                                                          std::uint8_t index) {
  switch (index) {
    case 0:
      return std::vector<std::uint8_t>{0x04, 0x03, 0x09, 0x04};  // English (US)
    case 1:
      return utf16Descriptor("FTDI");
    case 2:
      return utf16Descriptor(product);
    case 3:
      return utf16Descriptor("FT00EMU1");
    // Any other index has no string, which the caller must handle.
    default:
      return std::nullopt;
  }
}

}  // namespace usbemu
