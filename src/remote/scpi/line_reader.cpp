// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/scpi/line_reader.h"

#include <algorithm>

namespace orv::scpi {

// Runs a small state machine over the received bytes. State, open quote, block count and partial
// line are kept in members, so a message may be split between calls at any byte. Block contents
// are copied in bulk; other bytes go one at a time.
LineReader::Status LineReader::Feed(std::string_view bytes, std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (state_ == State::Block) {
      // Copy the rest of the block at once.
      const std::size_t n = std::min(blockLength_, bytes.size() - i);
      // Block bytes count towards the line limit too, besides the limit on the block itself.
      if (current_.size() + n > maxLine_) return Status::LineTooLong;
      current_.append(bytes.substr(i, n));
      blockLength_ -= n;
      // n is at least 1, since Block is entered only with bytes still to come; the loop's own step
      // covers the last one.
      i += n - 1;
      if (blockLength_ == 0) state_ = State::Text;
      continue;
    }
    if (c == '\n') {
      // A terminator ends the message wherever it falls outside a block.
      if (!current_.empty() && current_.back() == '\r') current_.pop_back();
      lines.push_back(std::move(current_));
      current_.clear();
      state_ = State::Text;
      continue;
    }
    if (current_.size() >= maxLine_) return Status::LineTooLong;
    current_ += c;
    switch (state_) {
      case State::Text:
        if (c == '"' || c == '\'') {
          quote_ = c;
          state_ = State::Quoted;
        } else if (c == '#') {
          state_ = State::Hash;
        }
        break;
      case State::Quoted:
        if (c == quote_) state_ = State::Text;
        break;
      case State::Hash:
        if (c >= '1' && c <= '9') {
          digitsLeft_ = c - '0';
          blockLength_ = 0;
          state_ = State::BlockDigits;
        } else {
          state_ = State::Text;
        }
        break;
      case State::BlockDigits:
        if (c < '0' || c > '9') {
          state_ = State::Text;  // not a block after all; the parser will say so
          break;
        }
        // For "#3250" the length grows 2, 25, 250. Testing it at each digit refuses a large block
        // before its data arrives.
        blockLength_ = blockLength_ * 10 + static_cast<std::size_t>(c - '0');
        if (blockLength_ > maxBlock_) return Status::BlockTooLarge;
        // A block of length zero, "#10", has no data to wait for.
        if (--digitsLeft_ == 0) state_ = blockLength_ > 0 ? State::Block : State::Text;
        break;
      case State::Block:
        break;
    }
  }
  return Status::Ok;
}

}  // namespace orv::scpi
