// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One received line (a program message) read command by command, as the
// commands run: headers resolved against the previous command's path as
// SCPI compounds them ("FREQ:CENT 1e8;SPAN 1e7" sets FREQ:SPAN), parameters
// split at commas outside quotes and binary blocks. Only the command being
// read is held, so a line of many commands costs no more than the line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::scpi {

// No command of this instrument is deeper; a header resolving deeper than
// this cannot name one.
inline constexpr std::size_t kMaxHeaderNodes = 12;
// No command takes more; the parameters beyond it are checked for syntax
// but not kept, so the command sees a list that is too long.
inline constexpr std::size_t kMaxKeptParameters = 8;

struct Command {
  std::vector<std::string> nodes;  // upper case, full path: {"FREQ", "CENT"}; {"*IDN"}
  bool query = false;
  std::vector<std::string> params;  // as sent, surrounding blanks removed

  // "FREQ:CENT?" for error details.
  std::string Header() const;
};

class ProgramMessage {
 public:
  explicit ProgramMessage(std::string line) : line_(std::move(line)) {}

  // The next command; nothing at the end of the line or at a syntax error,
  // which ends the line (then Error() tells which; the commands before it
  // stand).
  std::optional<Command> Next();
  bool Done() const { return done_; }
  int Error() const { return error_; }  // SCPI error number, 0 none
  const std::string& ErrorDetail() const { return errorDetail_; }

 private:
  std::optional<Command> Fail(int error, std::string_view detail);

  std::string line_;
  std::size_t position_ = 0;
  // The compound path the next header continues (never deeper than
  // kMaxHeaderNodes).
  std::vector<std::string> path_;
  bool done_ = false;
  int error_ = 0;
  std::string errorDetail_;
};

// A header pattern in the standard notation: long form, short form in
// capitals, optional nodes in brackets ("[SENSe:]FREQuency:CENTer", "*IDN").
// A received node may carry the numeric suffix 1 ("CALC1:MARK1").
bool MatchesPattern(std::string_view pattern, const std::vector<std::string>& nodes);

}  // namespace orv::scpi
