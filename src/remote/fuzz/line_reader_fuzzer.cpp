// SPDX-License-Identifier: GPL-3.0-or-later
// A client's byte stream cut into lines: the first byte chooses how the
// rest arrives in pieces. However it is cut up, the same stream gives the
// same lines and the same verdict, and no line exceeds the limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "remote/scpi/line_reader.h"

namespace {

// Small limits, so the fuzzer reaches them.
constexpr std::size_t kMaxLine = 512;
constexpr std::size_t kMaxBlock = 300;

struct Result {
  std::vector<std::string> lines;
  orv::scpi::LineReader::Status status = orv::scpi::LineReader::Status::Ok;
};

Result Read(std::string_view stream, std::size_t piece) {
  orv::scpi::LineReader reader(kMaxLine, kMaxBlock);
  Result r;
  for (std::size_t at = 0; at < stream.size() && r.status == orv::scpi::LineReader::Status::Ok;
       at += piece) {
    r.status = reader.Feed(stream.substr(at, piece), r.lines);
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 17;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Result whole = Read(stream, stream.size() + 1);
  const Result pieces = Read(stream, piece);
  if (whole.status != pieces.status) __builtin_trap();
  // Lines completed before a refusal may differ only in how far the refused
  // piece got; when all is well they are the same.
  if (whole.status == orv::scpi::LineReader::Status::Ok && whole.lines != pieces.lines) {
    __builtin_trap();
  }
  for (const std::string& line : pieces.lines) {
    if (line.size() > kMaxLine) __builtin_trap();
  }
  return 0;
}
