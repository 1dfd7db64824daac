// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A byte buffer and the position the next bridge command bytes go to. Bytes
// before the position are never touched; the buffer grows when a command
// would run past its end, so callers that size it exactly write in place and
// no caller can overflow it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace orv {

class FrameBuffer {
 public:
  FrameBuffer(std::vector<std::uint8_t>& bytes, std::size_t position)
      : bytes_(bytes), position_(position) {}

  std::size_t position() const { return position_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  void append(std::initializer_list<std::uint8_t> bytes);

 private:
  std::vector<std::uint8_t>& bytes_;
  std::size_t position_;
};

}  // namespace orv
