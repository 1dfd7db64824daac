// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/limit_line.h"

#include <array>
#include <filesystem>

namespace orv::emc {
namespace {

// dBµV = dBm + 107 at 50 Ω.
constexpr double kDbuvOverDbm = 107.0;
// Applies on either side of zero, in whichever unit the file declares. The refusal text spells out
// 300 by hand, as the next constant's text does 100000, so change number and message together.
constexpr double kMaxLevel = 300.0;
constexpr std::size_t kMaxPoints = 100000;

// Order matters: UnitName returns the first spelling listed for a unit, so the µ form has to stand
// before its "u" twin. The parser accepts every row. Keep the array size equal to the number of
// rows, since a spare element would be an empty spelling paired with the first enum value.
constexpr std::array<std::pair<LevelUnit, std::string_view>, 5> kUnitSpellings{{
    {LevelUnit::DbuvPerM, "dBµV/m"},
    {LevelUnit::DbuvPerM, "dBuV/m"},
    {LevelUnit::Dbuv, "dBµV"},
    {LevelUnit::Dbuv, "dBuV"},
    {LevelUnit::Dbm, "dBm"},
}};

constexpr std::array<std::pair<LimitDetector, std::string_view>, 3> kDetectors{{
    {LimitDetector::QuasiPeak, "quasi-peak"},
    {LimitDetector::Peak, "peak"},
    {LimitDetector::Average, "average"},
}};

// Two levels split at one frequency inside 30 to 1000 MHz.
LimitLine TwoBands(std::string name, double split, double low, double high) {
  // The split frequency appears twice to form a step. For cispr32-b-3m, 230 MHz itself gives 40
  // and anything just above it gives 47.
  return {std::move(name),
          LevelUnit::DbuvPerM,
          LimitDetector::QuasiPeak,
          {{30, low}, {split, low}, {split, high}, {1000, high}}};
}

// Four bands split at 88, 216 and 960 MHz.
LimitLine FourBands(std::string name, std::array<double, 4> levels) {
  // Each band has the same level at both ends, so interpolation inside it is flat. For fcc15-b-3m,
  // 100 MHz gives 43.5, while the edge at 88 MHz gives the lower neighbour, 40.
  return {std::move(name),
          LevelUnit::DbuvPerM,
          LimitDetector::QuasiPeak,
          {{30, levels[0]},
           {88, levels[0]},
           {88, levels[1]},
           {216, levels[1]},
           {216, levels[2]},
           {960, levels[2]},
           {960, levels[3]},
           {1000, levels[3]}}};
}

const std::vector<LimitLine>& Table() {
  // Built on the first call and kept until the program ends, so spans and references into it stay
  // valid for callers.
  static const std::vector<LimitLine> limits{
      TwoBands("cispr32-a-3m", 230, 50, 57),  TwoBands("cispr32-a-10m", 230, 40, 47),
      TwoBands("cispr32-b-3m", 230, 40, 47),  TwoBands("cispr32-b-10m", 230, 30, 37),
      FourBands("fcc15-a-10m", {39.1, 43.5, 46.4, 49.5}),
      FourBands("fcc15-b-3m", {40, 43.5, 46, 54}),
  };
  return limits;
}

}  // namespace

std::string_view UnitName(LevelUnit unit) {
  for (const auto& [u, name] : kUnitSpellings) {
    if (u == unit) return name;
  }
  // Reached only by a value outside the enum, as each of the three units has a row in the table.
  return "dBm";
}

std::string_view DetectorName(LimitDetector detector) {
  for (const auto& [d, name] : kDetectors) {
    if (d == detector) return name;
  }
  return "peak";
}

std::variant<LimitLine, ReadError> ParseLimitFile(std::string_view text, std::string name) {
  auto split = SplitRows(text);
  if (auto* error = std::get_if<ReadError>(&split)) return *error;
  // The unit and detector here are placeholders. The two seen flags make sure both have been
  // replaced before the limit is returned.
  LimitLine limit{std::move(name), LevelUnit::Dbm, LimitDetector::Peak, {}};
  bool unitSeen = false;
  bool detectorSeen = false;
  for (const TextRow& row : std::get<std::vector<TextRow>>(split)) {
    if (row.fields.size() != 2) {
      return ReadError{row.line, "expected two fields: frequency_MHz, level"};
    }
    const std::string& key = row.fields[0];
    const std::string& value = row.fields[1];
    // The keys must match exactly. Any other first field is taken as a frequency, so a misspelt
    // key such as "units" is reported as a bad number.
    if (key == "unit" || key == "detector") {
      const bool isUnit = key == "unit";
      // A repeated row is refused even when it gives the same value again.
      if (isUnit ? unitSeen : detectorSeen) return ReadError{row.line, key + " given twice"};
      bool known = false;
      if (isUnit) {
        for (const auto& [u, spelling] : kUnitSpellings) {
          if (value == spelling) limit.unit = u, known = true;
        }
        // The micro sign as a Latin-1 byte, from files written on Windows.
        if (value == "dB\xB5V/m") limit.unit = LevelUnit::DbuvPerM, known = true;
        if (value == "dB\xB5V") limit.unit = LevelUnit::Dbuv, known = true;
      } else {
        for (const auto& [d, spelling] : kDetectors) {
          if (value == spelling) limit.detector = d, known = true;
        }
      }
      if (!known) {
        return ReadError{row.line, isUnit ? "unit must be dBµV/m, dBµV or dBm"
                                          : "detector must be quasi-peak, peak or average"};
      }
      (isUnit ? unitSeen : detectorSeen) = true;
      continue;
    }
    const std::optional<double> f = ParseNumber(key);
    const std::optional<double> level = ParseNumber(value);
    if (!f) return ReadError{row.line, "frequency \"" + key + "\" is not a number"};
    if (!level) return ReadError{row.line, "level \"" + value + "\" is not a number"};
    // Zero is excluded because interpolation divides by frequencies and takes logarithms of their
    // ratios.
    if (*f <= 0.0 || *f > 100000.0) {
      return ReadError{row.line, "frequency must lie above 0 and up to 100000 MHz"};
    }
    if (std::abs(*level) > kMaxLevel) return ReadError{row.line, "level beyond ±300 dB"};
    const auto& pts = limit.points;
    // An equal frequency passes, as it makes a step. The order has to hold because InterpolateLogF
    // searches the points by bisection.
    if (!pts.empty() && *f < pts.back().freqMHz) {
      return ReadError{row.line, "frequencies must not fall from row to row"};
    }
    // Since the points are already in order, looking at the last two is enough: after 30, 230, 230
    // a further 230 is refused.
    if (pts.size() >= 2 && *f == pts.back().freqMHz && *f == pts[pts.size() - 2].freqMHz) {
      return ReadError{row.line, "at most two points (a step) at one frequency"};
    }
    if (pts.size() == kMaxPoints) return ReadError{row.line, "more than 100000 points"};
    limit.points.push_back({*f, *level});
  }
  if (!unitSeen) return ReadError{0, "no unit row (unit, dBµV/m | dBµV | dBm)"};
  if (!detectorSeen) return ReadError{0, "no detector row (detector, quasi-peak | peak | average)"};
  // With frequencies that never fall, equal ends mean that all points share one frequency. Passing
  // this check also guarantees that FromMHz and ToMHz have points to read.
  if (limit.points.size() < 2 || limit.points.front().freqMHz == limit.points.back().freqMHz) {
    return ReadError{0, "a limit needs points at two frequencies at least"};
  }
  return limit;
}

std::span<const LimitLine> BuiltInLimits() {
  return Table();
}

// Built-in names are tried first, so a file of the same name in the working directory is reached
// only through a different path, such as one with "./" in front.
std::variant<LimitLine, std::string> FindLimit(const std::string& nameOrPath) {
  for (const LimitLine& l : Table()) {
    if (l.name == nameOrPath) return l;
  }
  std::string why;
  const std::optional<std::string> text = ReadSmallFile(nameOrPath, why);
  if (!text) {
    std::string names;
    for (const LimitLine& l : Table()) names += (names.empty() ? "" : ", ") + l.name;
    return nameOrPath + ": neither a built-in limit (" + names + ") nor a readable file (" + why +
           ")";
  }
  // Only the last path component becomes the limit's name: "limits/own.txt" is shown as "own.txt".
  // Errors below quote the full path.
  auto parsed = ParseLimitFile(*text, std::filesystem::path(nameOrPath).filename().string());
  if (auto* error = std::get_if<ReadError>(&parsed)) return Describe(nameOrPath, *error);
  return std::get<LimitLine>(std::move(parsed));
}

std::variant<LimitLine, std::string> LimitInUnit(const LimitLine& limit, LevelUnit measured) {
  if (limit.unit == measured) return limit;
  const bool limitField = limit.unit == LevelUnit::DbuvPerM;
  const bool measuredField = measured == LevelUnit::DbuvPerM;
  if (limitField && !measuredField) {
    return "the limit " + limit.name +
           " is in dBµV/m: it needs an antenna factor among the active corrections";
  }
  if (measuredField && !limitField) {
    return "the limit " + limit.name + " is in " + std::string(UnitName(limit.unit)) +
           " but an antenna factor turns the levels into dBµV/m";
  }
  LimitLine converted = limit;
  // Both units are voltage or power here and they differ, so one is dBm and the other dBµV. A
  // limit of -37 dBm becomes 70 dBµV, and the reverse subtracts the same 107.
  const double shift = measured == LevelUnit::Dbuv ? kDbuvOverDbm : -kDbuvOverDbm;
  for (LevelPoint& p : converted.points) p.db += shift;
  converted.unit = measured;
  return converted;
}

}  // namespace orv::emc
