// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/calibration.h"

#include <optional>

namespace orv {

namespace {

// Turns EEPROM bytes into level lines: each filter's eight codes give seven slopes and intercepts,
// and filter 0's lines then convert the correction codes. Results are gathered in local copies and
// stored only once every filter has decoded, so a failure leaves the caller's data as it was.
constexpr int kSegments = 7;

bool SegmentIntact(const std::array<int, 8>& code, int k) {
  return code[k] > code[k + 1];
}

// Looks outward one step at a time, lower index first, so segment 2 takes 1 before 3.
std::optional<int> NearestIntactSegment(const std::array<int, 8>& code, int k) {
  for (int d = 1; d < kSegments; ++d) {
    if (k - d >= 0 && SegmentIntact(code, k - d)) return k - d;
    if (k + d < kSegments && SegmentIntact(code, k + d)) return k + d;
  }
  return std::nullopt;
}

double LevelOf(const CalRecord& cal, int segment, std::uint8_t reading) {
  return reading * cal.slope[segment] + cal.intercept[segment];
}

}  // namespace

CalibrationState DecodeCal(const std::uint8_t* codes, CalRecord& cal) {
  CalRecord out;
  for (int i = 0; i < 8; ++i) out.code[i] = codes[i];
  bool repaired = false;
  for (int k = 0; k < kSegments; ++k) {
    if (SegmentIntact(out.code, k)) {
      out.slope[k] = 10.0 / (out.code[k] - out.code[k + 1]);
    } else {
      const std::optional<int> source = NearestIntactSegment(out.code, k);
      if (!source) return CalibrationState::Unusable;
      out.slope[k] = 10.0 / (out.code[*source] - out.code[*source + 1]);
      repaired = true;
    }
    // Fixes the line at its upper end: code[2] = 140 with slope 0.5 gives -20 - 70 = -90, so
    // reading 140 yields -20 dB.
    out.intercept[k] = (-10 * k) - out.slope[k] * out.code[k];
  }
  cal = out;
  return repaired ? CalibrationState::Repaired : CalibrationState::Intact;
}

CalibrationState DecodeCalibration(const E2promPage& page0, ModuleData& module) {
  std::array<CalRecord, 3> cal;
  bool repaired = false;
  for (int r = 0; r < 3; ++r) {
    // Records start at bytes 2, 10 and 18; the correction codes follow from byte 26.
    const CalibrationState state = DecodeCal(&page0[2 + 8 * r], cal[r]);
    if (state == CalibrationState::Unusable) return state;
    repaired = repaired || state == CalibrationState::Repaired;
  }
  module.Cal = cal;
  const CalRecord& f0 = cal[0];
  module.CorAmpli = (LevelOf(f0, 3, page0[26]) - 20.0) + 50.0;
  module.CorAtte = LevelOf(f0, 2, page0[27]) + 20.0;
  module.CorTemp[0] = LevelOf(f0, 1, page0[28]);
  module.CorTemp[1] = LevelOf(f0, 0, page0[29]);
  return repaired ? CalibrationState::Repaired : CalibrationState::Intact;
}

std::array<int, 6> DecodeDecalRapid(const E2promPage& page32) {
  std::array<int, 6> shifts{};
  // Byte 0xFE becomes -2; the sixth shift stays 0.
  for (int i = 0; i < 5; ++i) shifts[i] = static_cast<std::int8_t>(page32[i]);
  return shifts;
}

}  // namespace orv
