// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A measurement configuration as twelve lines of text: configuration files
// (.cfg), the start-up configuration "dem.conf" and the head of a span file.
//
//   1  Span                 "%i"       7  dB                    "%i"
//   2  Freq RepFreq         "%f %i"    8  EchelledB RefMax      "%i %f"
//   3  Sweep                "%i"       9  RunStop               "%i"
//   4  FiltreA (RBW index)  "%i"      10  ScanEnCours           "%i"
//   5  FiltreV              "%i"      11  CoefMoy               "%i"
//   6  iRefdB               "%i"      12  DetectMax nbMaxAff    "%i %i"

#include <span>
#include <string>
#include <string_view>

namespace orv::files {

struct Configuration {
  int Span = 1000;
  double Freq = 500.0;
  int RepFreq = 0;
  int Sweep = 3;
  int FiltreA = 0;
  int FiltreV = 0;
  int iRefdB = 72;
  int dB = 0;
  int EchelledB = 1;
  double RefMax = 0.0;
  int RunStop = 0;
  int ScanEnCours = 1;  // above 10: quasi-peak detector
  int CoefMoy = 0;
  int DetectMax = 0;
  int nbMaxAff = 5;
  bool operator==(const Configuration&) const = default;
};

inline constexpr int kConfigurationLines = 12;

// The built-in default configuration, as its twelve lines.
inline constexpr std::string_view kDefaultConfigurationText =
    "1000\r\n500.0 0\r\n3\r\n0\r\n0\r\n72\r\n0\r\n1 0.0\r\n0\r\n1\r\n0\r\n0 5\r\n";

// The twelve lines, CR LF ended.
std::string FormatConfiguration(const Configuration& c);

// Reads the first twelve of `lines` over `start`: a line that is missing or
// cannot be read leaves its values as `start` has them. Every value comes
// back within the range its users index, divide or loop by (see
// BringIntoRange).
Configuration ParseConfiguration(std::span<const std::string_view> lines, Configuration start);

// Values a damaged file may carry, brought into range: unit 0/1, scale 1/2,
// shift 0..-50 dB, averaging 0..6, peaks 1..10, flags 0/1, RepFreq 0..2.
// Span, sweep, filters and reference code are checked by their controls.
Configuration BringIntoRange(Configuration c);

}  // namespace orv::files
