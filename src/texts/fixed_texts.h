// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts that are the same in every language, indexed by a setting.

#include <array>
#include <string_view>

#include "texts/langue.h"

namespace ui {

// By `dB`. The micro sign is written to files as the single byte 0xB5
// (see latin1.h).
inline constexpr std::array<std::string_view, 2> UnitdB{"dBm", "dBµV"};

// 0 peak, 1 quasi-peak.
inline constexpr std::array<std::string_view, 2> Detecteur{"Peak", "Q-Peak"};

// By `typMem`, as the remote trace file names the memory trace.
inline constexpr std::array<std::string_view, 3> TypeRef{"Ref.", "Span - Ref.", "Max"};

// By `typMem`, as the main panel's memory indicator names it.
inline constexpr std::array<std::string_view, 3> nomMemoire{"Ref", "Span-Ref", "Max"};

// By `Sweep`.
inline constexpr std::array<std::string_view, 6> valSweep{"30ms",  "50ms",  "100ms",
                                                          "200ms", "500ms", "1s"};

// By `FiltreA`.
inline constexpr std::array<std::string_view, 3> BWRes{"1MHz", "120kHz", "12kHz"};

// By `FiltreV`.
inline constexpr std::array<std::string_view, 3> BWVideo{"300kHz", "1kHz", "10kHz"};

// By `langue`; names the help document of each language.
inline constexpr TexteLangue codeLangue{"FR", "GB", "DE", "ES", "IT"};

}  // namespace ui
