// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/scpi/program_message.h"

#include <algorithm>
#include <cctype>

#include "remote/scpi/error_queue.h"

namespace orv::scpi {
namespace {

// White space as IEEE 488.2 counts it: every control byte but the
// terminator, and the space.
bool IsBlank(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and would count
  // as blanks.
  return static_cast<unsigned char>(c) <= ' ' && c != '\n';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Bytes of a definite-length block starting at s[i] ('#'), or nothing when
// it is not one ("#H1F" is a number). A block running past the end of `s`
// is reported as such.
struct Block {
  // Counted from the '#', so it includes the digits of the block's header.
  std::size_t length = 0;
  bool complete = true;
};
std::optional<Block> BlockAt(std::string_view s, std::size_t i) {
  // The digit after '#' must be 1 to 9, so "#0" isn't taken as a block either.
  if (i + 1 >= s.size() || s[i + 1] < '1' || s[i + 1] > '9') return std::nullopt;
  const std::size_t digits = static_cast<std::size_t>(s[i + 1] - '0');
  // The line ends within the length digits, so the block's size can't be known.
  if (i + 2 + digits > s.size()) return Block{s.size() - i, false};
  std::size_t length = 0;
  for (std::size_t k = 0; k < digits; ++k) {
    const char c = s[i + 2 + k];
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  // "#15hello" has one length digit and five bytes of data: 2 + 1 + 5 = 8.
  const std::size_t whole = 2 + digits + length;
  if (whole > s.size() - i) return Block{s.size() - i, false};
  return Block{whole, true};
}

enum class Cut { Separator, End, OpenQuote, OpenBlock };

// From `from`, the position of the next `separator` outside quotes and
// binary blocks (or the end of `s`), and why the scan stopped there.
Cut FindOutside(std::string_view s, std::size_t from, char separator, std::size_t& at) {
  char quote = 0;
  for (std::size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (quote != 0) {
      if (c == quote) quote = 0;  // a doubled quote closes and reopens
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '#') {
      if (const auto block = BlockAt(s, i)) {
        if (!block->complete) {
          at = s.size();
          return Cut::OpenBlock;
        }
        // Moves to the block's last byte; the loop steps past it. Separators and quotes within the
        // data are thus never looked at.
        i += block->length - 1;
      }
    } else if (c == separator) {
      at = i;
      return Cut::Separator;
    }
  }
  at = s.size();
  return quote != 0 ? Cut::OpenQuote : Cut::End;
}

// A star isn't accepted, so the caller takes it off a common command before asking.
bool ValidNode(std::string_view node) {
  if (node.empty() || !std::isalpha(static_cast<unsigned char>(node[0]))) return false;
  for (char c : node) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

struct PatternNode {
  std::string shortForm;
  std::string longForm;
  bool optional = false;
};

// Splits a pattern into nodes with a short and a long form, the short one made of its capitals,
// digits and stars. "FORMat[:DATA]" gives FORM/FORMAT, then DATA/DATA marked optional.
std::vector<PatternNode> PatternNodes(std::string_view pattern) {
  std::vector<PatternNode> nodes;
  PatternNode node;
  bool inBrackets = false;
  const auto finish = [&] {
    // Neighbouring marks such as "[:" close a node that has no text yet; it is skipped.
    if (!node.longForm.empty()) {
      node.optional = inBrackets;
      nodes.push_back(std::move(node));
    }
    node = PatternNode{};
  };
  for (const char c : pattern) {
    if (c == '[' || c == ']' || c == ':') {
      // The node must be closed before the flag changes: at ']' it still belongs inside the
      // brackets.
      finish();
      if (c == '[') inBrackets = true;
      if (c == ']') inBrackets = false;
      continue;
    }
    if (std::isupper(static_cast<unsigned char>(c)) || c == '*' ||
        std::isdigit(static_cast<unsigned char>(c))) {
      node.shortForm += c;
    }
    node.longForm += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  finish();
  return nodes;
}

bool NodeMatches(const PatternNode& p, std::string_view received) {
  // A trailing suffix of 1 names the first (and only) instance.
  if (received.size() > 1 && received.back() == '1' &&
      !std::isdigit(static_cast<unsigned char>(received[received.size() - 2]))) {
    // Compared before the 1 is removed, for patterns that end in 1 themselves, such as the choice
    // "TRACE1".
    if (p.shortForm == received || p.longForm == received) return true;
    received.remove_suffix(1);
  }
  return p.shortForm == received || p.longForm == received;
}

bool MatchFrom(const std::vector<PatternNode>& pattern, std::size_t p,
               const std::vector<std::string>& nodes, std::size_t n) {
  // Both lists must be used up together; a received node left over means no match.
  if (p == pattern.size()) return n == nodes.size();
  if (n < nodes.size() && NodeMatches(pattern[p], nodes[n]) &&
      MatchFrom(pattern, p + 1, nodes, n + 1)) {
    return true;
  }
  // Reached when taking the node failed, here or further on. For "TRAC:X" against
  // "TRACe[:DATA]:X", X doesn't match DATA, so DATA is skipped and X is tried against the last
  // node.
  return pattern[p].optional && MatchFrom(pattern, p + 1, nodes, n);
}

}  // namespace

// Built from the stored nodes, so it is in capitals and includes any part taken over from the
// preceding command's path.
std::string Command::Header() const {
  std::string h;
  for (const std::string& n : nodes) {
    if (!h.empty()) h += ':';
    h += n;
  }
  return query ? h + '?' : h;
}

// Setting done_ gives up the rest of the line: later calls of Next return nothing. An empty result
// also marks the plain end of the line, so error_ has to tell the two apart.
std::optional<Command> ProgramMessage::Fail(int error, std::string_view detail) {
  error_ = error;
  errorDetail_ = std::string(detail);
  done_ = true;
  return std::nullopt;
}

// Each call returns one command of the line and keeps its place in position_ and the header path
// in path_, so the commands must be taken in order.
std::optional<Command> ProgramMessage::Next() {
  const std::string_view line(line_);
  std::string_view unit;
  do {
    if (done_ || position_ >= line.size()) {
      done_ = true;
      return std::nullopt;
    }
    std::size_t end = 0;
    const Cut cut = FindOutside(line, position_, ';', end);
    if (cut == Cut::OpenQuote) return Fail(kSyntaxError, "unterminated string");
    if (cut == Cut::OpenBlock) return Fail(kSyntaxError, "block data past the end of the line");
    unit = Trim(line.substr(position_, end - position_));
    // After the last unit this is one past the line's length, which the >= test above catches.
    // Empty units, as in ";;", just go round again.
    position_ = end + 1;
  } while (unit.empty());

  std::size_t headerEnd = 0;
  while (headerEnd < unit.size() && !IsBlank(unit[headerEnd])) ++headerEnd;
  // Kept as typed, question mark included, for use in error details.
  const std::string_view sent = unit.substr(0, headerEnd);
  std::string_view header = sent;
  Command cmd;
  if (!header.empty() && header.back() == '?') {
    cmd.query = true;
    header.remove_suffix(1);
  }
  if (!header.empty() && header[0] == '*') {
    // A common command: one node, and the path stays where it was.
    if (!ValidNode(header.substr(1))) return Fail(kCommandError, sent);
    cmd.nodes.push_back(Upper(header));
  } else {
    const bool rooted = !header.empty() && header[0] == ':';
    if (rooted) header.remove_prefix(1);
    // A header without a leading colon continues from the path before it. In "FORM:BORD
    // SWAP;BORD?" the path after the first command is FORM, so the second becomes FORM:BORD.
    if (!rooted) cmd.nodes = path_;
    for (std::size_t from = 0;;) {
      const std::size_t colon = std::min(header.find(':', from), header.size());
      const std::string_view node = header.substr(from, colon - from);
      if (!ValidNode(node)) return Fail(kCommandError, sent);
      // Nodes taken over from the path count towards the limit as well.
      if (cmd.nodes.size() == kMaxHeaderNodes) {
        return Fail(kUndefinedHeader, "a header deeper than any command");
      }
      cmd.nodes.push_back(Upper(node));
      if (colon == header.size()) break;
      from = colon + 1;
    }
    // Everything but the last node, set only once the whole header has proved valid. At least one
    // node has been added by now, so end() - 1 exists.
    path_.assign(cmd.nodes.begin(), cmd.nodes.end() - 1);
  }

  const std::string_view rest = Trim(unit.substr(headerEnd));
  for (std::size_t from = 0; !rest.empty();) {
    std::size_t comma = 0;
    FindOutside(rest, from, ',', comma);
    const std::string_view p = Trim(rest.substr(from, comma - from));
    // Tested before leaving the loop, so a trailing comma, "1,", is refused just like "1,,2".
    if (p.empty()) return Fail(kSyntaxError, "empty parameter");
    // Parameters beyond the limit are still checked for being empty but aren't stored.
    if (cmd.params.size() < kMaxKeptParameters) cmd.params.emplace_back(p);
    if (comma == rest.size()) break;
    from = comma + 1;
  }
  return cmd;
}

// Expects nodes already in capitals, as Next and ParseChoice supply them; the pattern is split
// afresh on each call.
bool MatchesPattern(std::string_view pattern, const std::vector<std::string>& nodes) {
  return MatchFrom(PatternNodes(pattern), 0, nodes, 0);
}

}  // namespace orv::scpi
