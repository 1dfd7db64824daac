// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Emission limits: (frequency, level) points in one unit for one detector,
// linear in level against log f between points, a step where two points
// share a frequency (the lower value applies at the step itself).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "emc/log_interpolation.h"
#include "emc/table_text.h"

namespace orv::emc {

enum class LevelUnit { DbuvPerM, Dbuv, Dbm };
enum class LimitDetector { QuasiPeak, Peak, Average };

// "dBµV/m", "dBµV", "dBm".
std::string_view UnitName(LevelUnit unit);
// "quasi-peak", "peak", "average".
std::string_view DetectorName(LimitDetector detector);

struct LimitLine {
  std::string name;
  LevelUnit unit = LevelUnit::DbuvPerM;
  LimitDetector detector = LimitDetector::QuasiPeak;
  std::vector<LevelPoint> points;

  std::optional<double> LevelAt(double freqMHz) const { return InterpolateLogF(points, freqMHz); }
  double FromMHz() const { return points.front().freqMHz; }
  double ToMHz() const { return points.back().freqMHz; }
};

// A limit file: rows of `frequency_MHz, level`, plus one `unit, U` row and
// one `detector, D` row anywhere (U and D as the names above; "dBuV" may be
// written for "dBµV").
std::variant<LimitLine, ReadError> ParseLimitFile(std::string_view text, std::string name);

// The built-in limits, by their command-line names.
std::span<const LimitLine> BuiltInLimits();
// A built-in name, or else the path of a limit file; the error says why not.
std::variant<LimitLine, std::string> FindLimit(const std::string& nameOrPath);

// The limit in the unit the measurement is in: the levels of a dBm limit
// shifted to dBµV (50 Ω) and back; field strength and voltage never mix.
std::variant<LimitLine, std::string> LimitInUnit(const LimitLine& limit, LevelUnit measured);

}  // namespace orv::emc
