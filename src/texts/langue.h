// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Language numbers and the one place where a language number becomes a table
// index.

#include <array>
#include <cstddef>
#include <string_view>

namespace ui {

// `langue`: 0 French, 1 English, 2 German, 3 Spanish, 4 Italian.
inline constexpr int nbLangues = 5;
inline constexpr int langueAnglais = 1;

// One text per language, indexed by `langue`. The texts are UTF-8; a
// doubled underscore in a menu or button label marks the next letter as the
// keyboard accelerator and is not displayed.
using TexteLangue = std::array<std::string_view, nbLangues>;

// A language number outside 0 to 4 (a damaged settings file, say) falls back
// to English, the language the program also uses when it has no settings
// file. Clamping rather than refusing keeps every message readable.
constexpr int langueValide(int langue) {
  return (langue >= 0 && langue < nbLangues) ? langue : langueAnglais;
}

// Every lookup of a per-language table goes through here.
constexpr std::string_view text(const TexteLangue& table, int langue) {
  return table[static_cast<std::size_t>(langueValide(langue))];
}

}  // namespace ui
