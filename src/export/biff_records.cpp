// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/biff_records.h"

#include "export/compound_file.h"

namespace orv::xls {

// Converts text to BIFF8 units and frames records in a byte stream, for writing and for reading.
// While writing, header_ marks the open record: begin() leaves its length zero, put() and
// putString() append and may move on to a CONTINUE record, and end() fills the length in. Lengths
// are measured to the end of the buffer, so no add() may come between begin() and end().
// RecordReader steps from header to header by the stored lengths.
BiffText ToBiffText(std::string_view utf8) {
  BiffText text;
  text.units.reserve(utf8.size());
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  while (i < utf8.size()) {
    const unsigned b = byte(i);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned cont = byte(i + static_cast<std::size_t>(k));
      ok = (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok || c > 0x10FFFF) {
      // A bad sequence costs one byte; decoding resumes at the byte after it.
      c = 0xFFFD;
      extra = 0;
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (c >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into 0x3D and 0x200: the pair D83D DE00.
      text.units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      text.units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      text.units.push_back(static_cast<char16_t>(c));
    }
    if (c > 0xFF) text.compressed = false;
  }
  return text;
}

void RecordWriter::add(unsigned type, std::span<const std::uint8_t> data) {
  put16(out_, type);
  put16(out_, static_cast<unsigned>(data.size()));
  out_.insert(out_.end(), data.begin(), data.end());
}

void RecordWriter::begin(unsigned type) {
  header_ = out_.size();
  put16(out_, type);
  put16(out_, 0);
}

void RecordWriter::end() {
  set16(out_, header_ + 2, static_cast<unsigned>(out_.size() - header_ - 4));
}

void RecordWriter::startContinue() {
  // The old record is closed first, because begin() moves header_.
  end();
  begin(kContinue);
}

void RecordWriter::ensure(std::size_t bytes) {
  // The 4 is the header. With 8220 bytes in the record, 4 more fit and 5 open a CONTINUE.
  if (out_.size() - header_ - 4 + bytes > kMaxRecordData) startContinue();
}

void RecordWriter::put(std::span<const std::uint8_t> bytes) {
  ensure(bytes.size());
  out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void RecordWriter::putString(const BiffText& text) {
  const std::size_t unit = text.compressed ? 1 : 2;
  const std::uint8_t options = text.compressed ? 0 : 1;
  // The length and options stay with at least the first character.
  ensure(3 + (text.units.empty() ? 0 : unit));
  put16(out_, static_cast<unsigned>(text.units.size()));
  out_.push_back(options);
  for (std::size_t i = 0; i < text.units.size(); ++i) {
    // Cuts fall between units, so a UTF-16 unit is not split.
    if (out_.size() - header_ - 4 + unit > kMaxRecordData) {
      startContinue();
      out_.push_back(options);
    }
    if (text.compressed) {
      out_.push_back(static_cast<std::uint8_t>(text.units[i]));
    } else {
      put16(out_, text.units[i]);
    }
  }
}

std::optional<RecordView> RecordReader::next() {
  if (at_ + 4 > stream_.size()) return std::nullopt;
  RecordView r;
  r.type = get16(stream_, at_);
  r.offset = at_;
  const std::size_t length = get16(stream_, at_ + 2);
  if (at_ + 4 + length > stream_.size()) throw WorkbookError("record runs past the stream");
  // A view, valid only while the stream's storage lives.
  r.data = stream_.subspan(at_ + 4, length);
  at_ += 4 + length;
  return r;
}

std::span<const std::uint8_t> ShortStringBytes(std::span<const std::uint8_t> data,
                                               std::size_t at) {
  if (at + 2 > data.size()) return {};
  const std::size_t chars = data[at];
  const std::size_t unit = (data[at + 1] & 1) != 0 ? 2 : 1;
  // Three characters take 5 bytes compressed, 8 as UTF-16.
  const std::size_t length = 2 + chars * unit;
  if (at + length > data.size()) return {};
  return data.subspan(at, length);
}

}  // namespace orv::xls
