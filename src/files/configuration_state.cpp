// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/configuration_state.h"

namespace orv::files {

// Copies the live settings into a plain Configuration, which SauveConfig then turns into text.
// Hold state and detector come from their at-quit copies when those are set.
Configuration CaptureConfiguration(const Instrument& in) {
  const Settings& s = in.settings;
  Configuration c;
  c.Span = static_cast<int>(s.Span);
  c.Freq = s.Freq;
  c.RepFreq = s.RepFreq;
  c.Sweep = static_cast<int>(s.Sweep);
  c.FiltreA = s.FiltreA;
  c.FiltreV = s.FiltreV;
  c.iRefdB = s.iRefdB;
  c.dB = s.dB;
  c.EchelledB = s.EchelledB;
  c.RefMax = s.RefMax;
  // A negative copy means none was kept; a kept 0 still wins over the live value.
  c.RunStop = in.app.RunStopAtQuit >= 0 ? in.app.RunStopAtQuit : s.RunStop.load();
  c.ScanEnCours =
      in.app.ScanEnCoursAtQuit >= 0 ? in.app.ScanEnCoursAtQuit : in.flags.ScanEnCours.load();
  c.CoefMoy = s.CoefMoy;
  c.DetectMax = s.DetectMax;
  c.nbMaxAff = s.nbMaxAff;
  return c;
}

std::string SauveConfig(const Instrument& in) {
  return FormatConfiguration(CaptureConfiguration(in));
}

}  // namespace orv::files
