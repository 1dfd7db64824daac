// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stepping through a ring's entries without wrapping.

#include <optional>

namespace orv::setup {

// index + step when it stays within 0..lastIndex, otherwise nothing.
constexpr std::optional<int> SteppedIndex(int index, int step, int lastIndex) {
  const int next = index + step;
  if (next < 0 || next > lastIndex) return std::nullopt;
  return next;
}

}  // namespace orv::setup
