// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One received line (a program message) split into its commands: headers
// resolved against the previous command's path as SCPI compounds them
// ("FREQ:CENT 1e8;SPAN 1e7" sets FREQ:SPAN), parameters split at commas
// outside quotes and binary blocks.

#include <string>
#include <string_view>
#include <vector>

namespace orv::scpi {

struct Command {
  std::vector<std::string> nodes;  // upper case, full path: {"FREQ", "CENT"}; {"*IDN"}
  bool query = false;
  std::vector<std::string> params;  // as sent, surrounding blanks removed

  // "FREQ:CENT?" for error details.
  std::string Header() const;
};

struct ProgramMessage {
  std::vector<Command> commands;  // those before the first syntax error
  int error = 0;                  // SCPI error number of that syntax error, 0 none
  std::string errorDetail;
};

ProgramMessage ParseProgramMessage(std::string_view line);

// A header pattern in the standard notation: long form, short form in
// capitals, optional nodes in brackets ("[SENSe:]FREQuency:CENTer", "*IDN").
// A received node may carry the numeric suffix 1 ("CALC1:MARK1").
bool MatchesPattern(std::string_view pattern, const std::vector<std::string>& nodes);

}  // namespace orv::scpi
