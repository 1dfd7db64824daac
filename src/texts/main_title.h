// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's title, in one place for every caller: the product name,
// or the span file whose trace is shown. A window over the simulated module
// always says so, a span file's name or not.

#include <string>
#include <string_view>

#include "texts/langue.h"

namespace ui {

inline constexpr std::string_view kProductTitle = "ORV7300";
inline constexpr TexteLangue marque_simulation{
    " \u2013 module simulé", " \u2013 simulated module", " \u2013 simuliertes Modul",
    " \u2013 módulo simulado", " \u2013 modulo simulato"};

inline std::string mainTitle(bool simulatedModule, int langue, std::string_view spanFile = {}) {
  std::string title(kProductTitle);
  if (!spanFile.empty()) title.append(" - ").append(spanFile);
  if (simulatedModule) title.append(text(marque_simulation, langue));
  return title;
}

}  // namespace ui
