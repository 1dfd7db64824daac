// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/module/eeprom_image.h"

namespace sim {
namespace {

// What the factory read through the 1 MHz filter for a level at the detector.
std::uint8_t factoryCode(const LogDetector& detector, double detectorLevelDb) {
  // Filter 0 is the 1 MHz row; quantise() rounds and clips, so an extreme level stores 0 or 255
  // instead of wrapping.
  return LogDetector::quantise(detector.code(0, detectorLevelDb));
}

}  // namespace

std::array<std::uint8_t, kEepromImageSize> eepromImage(const ModuleBuild& build,
                                                       const LogDetector& detector) {
  std::array<std::uint8_t, kEepromImageSize> image{};
  // Bytes not assigned below stay 0xFF, like erased memory.
  image.fill(0xFF);
  image[0] = build.signature;
  image[1] = build.identity;
  for (int r = 0; r < LogDetector::kFilters; ++r) {
    const LogDetector::Row& row = detector.breakCodes(r);
    for (int i = 0; i < LogDetector::kBreakPoints; ++i) {
      // Rows lie end to end: they start at 2, 10 and 18, and the last ends at 25, just before the
      // reference codes.
      image[2 + LogDetector::kBreakPoints * r + i] = row[i];
    }
  }
  // With no build error this is the code for -50 + 20 = -30 dB, and the next line's is for 0 - 20
  // = -20 dB.
  image[26] = factoryCode(detector, kPreamplifierReferenceDbm + 20.0 + build.preamplifierErrorDb);
  image[27] = factoryCode(detector, kAttenuatorReferenceDbm - 20.0 + build.attenuatorErrorDb);
  image[28] = factoryCode(detector, build.feedthroughDb[static_cast<int>(InputRange::Attenuator)]);
  image[29] =
      factoryCode(detector, build.feedthroughDb[static_cast<int>(InputRange::Preamplifier)]);
  const std::array<std::int8_t, 5> offsets = rampOffsets(build);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    // The cast keeps the two's complement pattern, so an offset of -3 is stored as 0xFD and must
    // be read back as signed.
    image[32 + i] = static_cast<std::uint8_t>(offsets[i]);
  }
  image[50] = build.potentiometers[0];
  image[51] = build.potentiometers[1];
  return image;
}

}  // namespace sim
