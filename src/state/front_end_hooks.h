// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the desktop front end offers the procedures beyond the run-time's
// panels. Set by the desktop executables; empty in tests and headless, where
// callers fall back or report that the feature needs the desktop.

#include <functional>
#include <string>

namespace orv {

struct FrontEndHooks {
  // Shows (true) or closes (false) the waterfall window. UI thread.
  std::function<void(bool open)> showWaterfall;
  // Writes the picture of the main graph with its readouts to `path`: SVG
  // when the name ends in ".svg", PNG otherwise. False with the reason.
  std::function<bool(const std::string& path, std::string& error)> writeImage;
  // The operator chose language `langue` (or start-up applied it): the
  // toolkit's own dialogs follow. UI thread.
  std::function<void(int langue)> languageChanged;
};

}  // namespace orv
