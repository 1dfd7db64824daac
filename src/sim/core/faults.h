// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Faults the simulated module and bridge can be asked to show. Shared by the
// simulated bridge backend and the scene loader so one description drives both.

#include <cstdint>
#include <optional>

namespace sim {

struct Faults {
  // No bridge attached: the listing finds no channel.
  bool no_bridge = false;
  // Replaces the EEPROM signature byte (address 0).
  std::optional<std::uint8_t> signature;
  // The bridge disappears after this many writes: later writes fail and
  // reads come back short once the read timeout has passed.
  std::optional<std::uint64_t> unplug_after_writes;
  // Every answer byte reaches the host bit-inverted.
  bool corrupt_answers = false;
};

}  // namespace sim
