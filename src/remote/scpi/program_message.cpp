// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/scpi/program_message.h"

#include <cctype>
#include <optional>

#include "remote/scpi/error_queue.h"

namespace orv::scpi {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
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

// Length of a definite-length block starting at s[i] ('#'), or nothing when
// it is not one. Blocks longer than the line were refused by the reader.
std::optional<std::size_t> BlockLength(std::string_view s, std::size_t i) {
  if (i + 1 >= s.size() || s[i + 1] < '1' || s[i + 1] > '9') return std::nullopt;
  const std::size_t digits = static_cast<std::size_t>(s[i + 1] - '0');
  if (i + 2 + digits > s.size()) return std::nullopt;
  std::size_t length = 0;
  for (std::size_t k = 0; k < digits; ++k) {
    const char c = s[i + 2 + k];
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  return 2 + digits + length;
}

// Splits at `separator` outside quotes and binary blocks. False when a quote
// is left open.
bool SplitOutside(std::string_view s, char separator, std::vector<std::string_view>& parts) {
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '#') {
      if (const auto length = BlockLength(s, i)) i += *length - 1;
    } else if (c == separator) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  if (quote != 0) return false;
  parts.push_back(s.substr(start));
  return true;
}

bool ValidNode(std::string_view node, bool common) {
  if (common) {
    if (node.size() < 2 || node[0] != '*') return false;
    node.remove_prefix(1);
  }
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

std::vector<PatternNode> PatternNodes(std::string_view pattern) {
  std::vector<PatternNode> nodes;
  PatternNode node;
  bool inBrackets = false;
  const auto finish = [&] {
    if (!node.longForm.empty()) {
      node.optional = inBrackets;
      nodes.push_back(std::move(node));
    }
    node = PatternNode{};
  };
  for (const char c : pattern) {
    if (c == '[' || c == ']' || c == ':') {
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
    if (p.shortForm == received || p.longForm == received) return true;
    received.remove_suffix(1);
  }
  return p.shortForm == received || p.longForm == received;
}

bool MatchFrom(const std::vector<PatternNode>& pattern, std::size_t p,
               const std::vector<std::string>& nodes, std::size_t n) {
  if (p == pattern.size()) return n == nodes.size();
  if (n < nodes.size() && NodeMatches(pattern[p], nodes[n]) &&
      MatchFrom(pattern, p + 1, nodes, n + 1)) {
    return true;
  }
  return pattern[p].optional && MatchFrom(pattern, p + 1, nodes, n);
}

}  // namespace

std::string Command::Header() const {
  std::string h;
  for (const std::string& n : nodes) {
    if (!h.empty()) h += ':';
    h += n;
  }
  return query ? h + '?' : h;
}

ProgramMessage ParseProgramMessage(std::string_view line) {
  ProgramMessage out;
  std::vector<std::string_view> units;
  if (!SplitOutside(line, ';', units)) {
    out.error = kSyntaxError;
    out.errorDetail = "unterminated string";
    return out;
  }
  std::vector<std::string> path;  // the compound path the next header continues
  for (std::string_view unit : units) {
    unit = Trim(unit);
    if (unit.empty()) continue;
    std::size_t end = 0;
    while (end < unit.size() && !IsBlank(unit[end])) ++end;
    std::string_view header = unit.substr(0, end);
    const std::string_view rest = Trim(unit.substr(end));

    Command cmd;
    if (!header.empty() && header.back() == '?') {
      cmd.query = true;
      header.remove_suffix(1);
    }
    const bool common = !header.empty() && header[0] == '*';
    bool rooted = false;
    if (!header.empty() && header[0] == ':') {
      rooted = true;
      header.remove_prefix(1);
    }
    std::vector<std::string_view> nodes;
    SplitOutside(header, ':', nodes);
    for (std::string_view node : nodes) {
      if (!ValidNode(node, common)) {
        out.error = kCommandError;
        out.errorDetail = std::string(unit.substr(0, end));
        return out;
      }
    }
    if (common) {
      cmd.nodes = {Upper(header)};
    } else {
      if (!rooted) cmd.nodes = path;
      for (std::string_view node : nodes) cmd.nodes.push_back(Upper(node));
      path.assign(cmd.nodes.begin(), cmd.nodes.end() - 1);
    }
    if (!rest.empty()) {
      std::vector<std::string_view> params;
      SplitOutside(rest, ',', params);
      for (std::string_view p : params) {
        p = Trim(p);
        if (p.empty()) {
          out.error = kSyntaxError;
          out.errorDetail = "empty parameter";
          return out;
        }
        cmd.params.emplace_back(p);
      }
    }
    out.commands.push_back(std::move(cmd));
  }
  return out;
}

bool MatchesPattern(std::string_view pattern, const std::vector<std::string>& nodes) {
  return MatchFrom(PatternNodes(pattern), 0, nodes, 0);
}

}  // namespace orv::scpi
