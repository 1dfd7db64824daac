// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/frame_buffer.h"

#include <algorithm>

namespace orv {

void FrameBuffer::append(std::initializer_list<std::uint8_t> bytes) {
  const std::size_t end = position_ + bytes.size();
  if (end > bytes_.size())
    bytes_.resize(end);  // amortised: the vector's capacity grows geometrically
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
  position_ = end;
}

}  // namespace orv
