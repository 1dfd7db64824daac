// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compound-file container of an Excel 97-2003 workbook: a small FAT file
// system of 512-byte sectors whose one stream that matters is "Workbook".

#include <span>
#include <stdexcept>
#include <string>

#include "export/little_endian.h"

namespace orv::xls {

// A file that is not a readable compound file or holds no workbook stream.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Streams shorter than this live in the mini stream; the written workbook is
// padded up to it so that readers find it in the main FAT, as Excel does.
inline constexpr std::size_t kMiniStreamCutoff = 4096;

// Largest template accepted: far above any styled template, and it bounds
// what a damaged file can make the reader allocate.
inline constexpr std::size_t kMaxCompoundFileBytes = 16u << 20;

// A container holding `workbook` as its "Workbook" stream (padded with zeros
// to at least kMiniStreamCutoff bytes). Throws WorkbookError when the stream
// is too large for a header-only sector table (about 7 MB).
Bytes WriteCompoundFile(std::span<const std::uint8_t> workbook);

// The "Workbook" stream of a compound file, in the main FAT or the mini
// stream, 512- or 4096-byte sectors. Throws WorkbookError on any fault.
Bytes ReadWorkbookStream(std::span<const std::uint8_t> file);

}  // namespace orv::xls
