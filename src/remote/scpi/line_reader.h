// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cuts a client's byte stream into program messages at newlines, except
// inside a quoted string or a definite-length binary block, whose bytes may
// contain any value. Enforces the size limits before buffering more: a line
// over the limit, or a block announcing more bytes than allowed, is refused
// as soon as it is seen.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv::scpi {

class LineReader {
 public:
  enum class Status { Ok, LineTooLong, BlockTooLarge };

  LineReader(std::size_t maxLine, std::size_t maxBlock) : maxLine_(maxLine), maxBlock_(maxBlock) {}

  // Appends received bytes; each complete line, without its terminator
  // (LF or CR LF), is added to `lines`. After a status other than Ok the
  // reader is spent: the connection is to be closed.
  Status Feed(std::string_view bytes, std::vector<std::string>& lines);

 private:
  enum class State { Text, Quoted, Hash, BlockDigits, Block };

  std::size_t maxLine_;
  std::size_t maxBlock_;
  std::string current_;
  State state_ = State::Text;
  char quote_ = 0;
  int digitsLeft_ = 0;
  std::size_t blockLength_ = 0;
};

}  // namespace orv::scpi
