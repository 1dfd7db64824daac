// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 1024-word SRAM holding the ramp's tuning table. The FPGA resets its
// address counter when loading starts and advances it after each word.

#include <array>
#include <cstdint>

namespace sim {

class Sram {
 public:
  static constexpr std::size_t kWords = 1024;

  void startLoad() { address_ = 0; }
  void store(std::uint16_t word) {
    words_[address_] = word;
    address_ = (address_ + 1) % kWords;
  }
  std::uint16_t word(std::size_t index) const { return words_.at(index); }

 private:
  std::array<std::uint16_t, kWords> words_{};
  std::size_t address_ = 0;
};

}  // namespace sim
