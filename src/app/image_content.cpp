// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/image_content.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/uir/runtime.h"
#include "texts/fixed_texts.h"
#include "texts/view_texts.h"
#include "uir_constants.h"

namespace orv {
namespace {

// Turns the present settings and the panel's readouts into the texts of a picture. ImageContentOf
// gets its first line from SettingsLine, then reads numbers and strings back from the panel
// controls, so the picture repeats what the operator sees. The second and third cursors, the peak
// table and the waterfall are added only when their own state is on.
constexpr double kDbMicrovoltOffset = 107.0;

template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& table, int index) {
  // An index outside the table gives "?" instead of reading past its end, so the rest of the line
  // is still written.
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                           : std::string_view("?");
}

std::string Text(Context& ctx, int panel, int control) {
  std::string value;
  ctx.ui.GetCtrlVal(panel, control, value);
  return value;
}

double Number(Context& ctx, int panel, int control) {
  double value = 0.0;
  ctx.ui.GetCtrlVal(panel, control, value);
  return value;
}

}  // namespace

std::string SettingsLine(const Instrument& in, const std::tm& when) {
  const Settings& s = in.settings;
  const double half = s.Span / 2.0;
  const int unit = s.dB != 0 ? 1 : 0;
  // RefdB is held in dBm, and the offset is added only for the dBµV display: -20 dBm is written as
  // 87 dBµV.
  const double reference = s.RefdB + (unit != 0 ? kDbMicrovoltOffset : 0.0);
  const int detector = in.flags.ScanEnCours.load() > 10 ? 1 : 0;
  const int langue = in.app.langue;
  // CoefMoy is an exponent of two: 3 is written as 8, and 6 or more as 64. Zero or less gives the
  // language's text for no averaging.
  const std::string averaging = s.CoefMoy > 0
                                    ? fmt::format("{}", 1 << std::min(s.CoefMoy, 6))
                                    : std::string(ui::text(ui::image_moyenne_aucune, langue));
  char date[32] = {};
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &when);
  // The format comes from the language table, so it is checked only when it runs: each
  // translation's placeholders must suit these twelve arguments, or fmt throws.
  return fmt::format(fmt::runtime(ui::text(ui::image_reglages, langue)), s.Freq - half, s.Freq,
                     s.Freq + half, s.Span, Pick(ui::BWRes, s.FiltreA),
                     Pick(ui::BWVideo, s.FiltreV), Pick(ui::valSweep, static_cast<int>(s.Sweep)),
                     reference, ui::UnitdB[static_cast<std::size_t>(unit)],
                     ui::Detecteur[static_cast<std::size_t>(detector)], averaging, date);
}

screen::ImageContent ImageContentOf(Context& ctx, std::time_t now) {
  const Instrument& in = ctx.in;
  screen::ImageContent c;
  c.panel = in.app.Panel[MAIN];
  c.graph = MAIN_GRAPH;
  c.langue = in.app.langue;
  std::tm local{};
  localtime_r(&now, &local);
  c.settingsLine = SettingsLine(in, local);

  // Only the unit's name is chosen here. The levels are written as the controls hold them, without
  // the 107 dB that SettingsLine adds to the reference.
  const std::string_view unit = ui::UnitdB[in.settings.dB != 0 ? 1 : 0];
  const int main = c.panel;
  const int langue = in.app.langue;
  const auto cursor = [langue](int n) {
    return fmt::format(fmt::runtime(ui::text(ui::image_curseur, langue)), n);
  };
  c.readouts.push_back(fmt::format(fmt::runtime(ui::text(ui::image_max, langue)),
                                   Number(ctx, main, MAIN_MAXFREQ),
                                   Number(ctx, main, MAIN_MAXLEVEL), unit));
  c.readouts.push_back(cursor(1) + fmt::format(" {:.2f} MHz  {:.1f} {}",
                                               Number(ctx, main, MAIN_CURSORFREQ),
                                               Number(ctx, main, MAIN_CURSORLEVEL), unit));
  // These controls are read as text and copied whole, so no number format or unit is added.
  if (in.display.etatCurs != 0) {
    c.readouts.push_back(cursor(2) + " " + Text(ctx, main, MAIN_CURSOR2FREQ) + "  " +
                         Text(ctx, main, MAIN_CURSOR2LEVEL));
    c.readouts.push_back(cursor(3) + " " + Text(ctx, main, MAIN_CURSOR3FREQ) + "  " +
                         Text(ctx, main, MAIN_CURSOR3LEVEL));
    c.readouts.push_back(std::string(ui::text(ui::image_delta, langue)) + " " +
                         Text(ctx, main, MAIN_DELTAFREQ) + " " + Text(ctx, main, MAIN_DELTALEVEL));
  }
  const int peaks = in.app.Panel[PEAKS];
  if (in.settings.DetectMax != 0 && peaks > 0) {
    const int rows = std::clamp(in.settings.nbMaxAff, 1, 10);
    for (int j = 0; j < rows; ++j) {
      // Adding j relies on the ten frequency and ten level controls having consecutive
      // identifiers; the clamp above keeps j from 0 to 9.
      c.peaks.push_back(Text(ctx, peaks, PEAKS_FREQ1 + j) + "   " +
                        Text(ctx, peaks, PEAKS_LEVEL1 + j));
    }
  }
  // A pointer to the live waterfall, not a copy: the content must not outlive the instrument's
  // views.
  if (in.views.waterfallWindow.open) c.waterfall = &in.views.waterfall;
  return c;
}

}  // namespace orv
