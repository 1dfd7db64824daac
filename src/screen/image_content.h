// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a picture of the instrument holds besides the graph itself, gathered
// by the application and drawn by the desktop layer.

#include <string>
#include <vector>

#include "screen/waterfall_history.h"

namespace screen {

struct ImageContent {
  int panel = 0;  // the main panel and its graph, read from the run-time
  int graph = 0;
  std::string settingsLine;                     // start ... averaging, date and time
  std::vector<std::string> readouts;            // maximum, cursors and their difference
  std::vector<std::string> peaks;               // the peak table's rows while it is open
  const WaterfallHistory* waterfall = nullptr;  // while its window is open
  int langue = 1;
};

}  // namespace screen
