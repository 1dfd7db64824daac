// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BIFF8 records: the numbers of those the workbook uses, a writer that cuts
// long records into CONTINUE records, and a reader that walks a stream.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "export/little_endian.h"

namespace orv::xls {

enum Record : unsigned {
  kBof = 0x0809,
  kEof = 0x000A,
  kCodepage = 0x0042,
  kWindow1 = 0x003D,
  kFont = 0x0031,
  kFormat = 0x041E,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kPalette = 0x0092,
  kBoundSheet = 0x0085,
  kSst = 0x00FC,
  kContinue = 0x003C,
  kFilePass = 0x002F,
  kDefColWidth = 0x0055,
  kColInfo = 0x007D,
  kDimensions = 0x0200,
  kRow = 0x0208,
  kWindow2 = 0x023E,
  kBlank = 0x0201,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kLabelSst = 0x00FD,
  kRk = 0x027E,
  kFormula = 0x0006,
  kBoolErr = 0x0205,
  kMulRk = 0x00BD,
  kMulBlank = 0x00BE,
};

// BOF types.
inline constexpr unsigned kBiff8 = 0x0600;
inline constexpr unsigned kGlobals = 0x0005;
inline constexpr unsigned kWorksheet = 0x0010;

// Largest record body; longer data goes on in CONTINUE records.
inline constexpr std::size_t kMaxRecordData = 8224;

// A text as BIFF8 stores it: one byte per character when every character is
// Latin-1 ("compressed"), else UTF-16LE. Converts from UTF-8; a malformed
// byte becomes U+FFFD.
struct BiffText {
  std::u16string units;
  bool compressed = true;
};
BiffText ToBiffText(std::string_view utf8);

// Appends whole records to a stream.
class RecordWriter {
 public:
  // One record; `data` must fit in kMaxRecordData.
  void add(unsigned type, std::span<const std::uint8_t> data);
  // A record that may overflow into CONTINUE records: begin(), the pieces,
  // end(). Strings put with putString are cut the BIFF8 way, the rest of the
  // characters starting with their own option byte.
  void begin(unsigned type);
  void put(std::span<const std::uint8_t> bytes);  // never cut (fixed fields)
  void putString(const BiffText& text);           // 16-bit length, options, characters
  void end();

  Bytes& bytes() { return out_; }
  std::size_t size() const { return out_.size(); }

 private:
  void ensure(std::size_t bytes);
  void startContinue();

  Bytes out_;
  std::size_t header_ = 0;  // offset of the open record's header
};

// One record seen by RecordReader.
struct RecordView {
  unsigned type = 0;
  std::size_t offset = 0;  // of the header in the stream
  std::span<const std::uint8_t> data;
};

// Walks the records from `offset`; stops at the end of the stream. Throws
// WorkbookError for a record that runs past the end.
class RecordReader {
 public:
  RecordReader(std::span<const std::uint8_t> stream, std::size_t offset)
      : stream_(stream), at_(offset) {}
  std::optional<RecordView> next();

 private:
  std::span<const std::uint8_t> stream_;
  std::size_t at_;
};

// The short string of a sheet name or font (8-bit length, options, characters)
// starting at `at`, as raw bytes; empty when it runs past the data.
std::span<const std::uint8_t> ShortStringBytes(std::span<const std::uint8_t> data,
                                               std::size_t at);

}  // namespace orv::xls
