// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/compound_file.h"

#include <gtest/gtest.h>

#include <numeric>

namespace orv::xls {
namespace {

// Checks the container layer on its own: a stream wrapped by WriteCompoundFile must come back from
// ReadWorkbookStream, a container built by hand covers the mini-stream layout, and damaged files
// must raise WorkbookError. Pattern supplies the content. Its i / 251 term matters: i * 7 alone
// repeats every 256 bytes, which would make all 512-byte sectors alike and hide swapped ones.
Bytes Pattern(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return b;
}

TEST(CompoundFile, GivesBackTheWorkbookStreamPaddedOutOfTheMiniStream) {
  // 137 and 600 sectors need two and five sector-table sectors.
  for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{4096}, std::size_t{4097},
                           std::size_t{70000}, std::size_t{307200}}) {
    const Bytes stream = Pattern(size);
    const Bytes file = WriteCompoundFile(stream);
    EXPECT_EQ(file.size() % 512, 0u);
    const Bytes back = ReadWorkbookStream(file);
    // A short stream comes back at the cutoff's length: for size 100, bytes from 100 on must be
    // the zeros checked below.
    ASSERT_EQ(back.size(), std::max(size, kMiniStreamCutoff)) << size;
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), back.begin())) << size;
    EXPECT_TRUE(std::all_of(back.begin() + static_cast<std::ptrdiff_t>(size), back.end(),
                            [](std::uint8_t b) { return b == 0; }));
  }
}

// A container as other writers make them for small streams: the workbook in
// 64-byte mini sectors inside the root entry's stream.
Bytes MiniStreamFile(const Bytes& stream) {
  // Rounds up: 300 bytes take (300 + 63) / 64 = 5 mini sectors. The single sector behind them
  // holds eight, so `stream` may be at most 512 bytes long.
  const std::size_t miniSectors = (stream.size() + 63) / 64;
  // Sector n starts at (n + 1) * 512, because the header fills the first 512 bytes: FAT at 512,
  // directory at 1024, mini FAT at 1536, mini stream at 2048.
  Bytes f(512 * 5, 0);  // header, FAT, directory, mini FAT, mini stream
  const Bytes sig{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(sig.begin(), sig.end(), f.begin());
  set16(f, 24, 0x3E);
  set16(f, 26, 3);
  set16(f, 28, 0xFFFE);
  // Sizes are stored as powers of two: 1 << 9 is the 512-byte sector, and 1 << 6 below the 64-byte
  // mini sector.
  set16(f, 30, 9);
  set16(f, 32, 6);
  set32(f, 44, 1);           // one FAT sector
  set32(f, 48, 1);           // directory at sector 1
  set32(f, 56, 4096);
  set32(f, 60, 2);           // mini FAT at sector 2
  set32(f, 64, 1);
  set32(f, 68, 0xFFFFFFFE);
  set32(f, 76, 0);           // FAT at sector 0
  for (std::size_t i = 1; i < 109; ++i) set32(f, 76 + 4 * i, 0xFFFFFFFF);
  const std::size_t fat = 512;
  for (std::size_t i = 0; i < 128; ++i) set32(f, fat + 4 * i, 0xFFFFFFFF);
  // Sector 0 is marked as the FAT itself; sectors 1 to 3 are each a chain of one sector and end at
  // once.
  set32(f, fat + 0, 0xFFFFFFFD);
  set32(f, fat + 4, 0xFFFFFFFE);
  set32(f, fat + 8, 0xFFFFFFFE);
  set32(f, fat + 12, 0xFFFFFFFE);
  const auto entry = [&](std::size_t index, std::u16string_view name, int type,
                         std::uint32_t child, std::uint32_t start, std::uint32_t size) {
    const std::size_t at = 1024 + 128 * index;
    for (std::size_t i = 0; i < name.size(); ++i) set16(f, at + 2 * i, name[i]);
    // The length is in bytes and counts the terminating zero: "Root Entry" gives (10 + 1) * 2 =
    // 22.
    set16(f, at + 64, static_cast<unsigned>((name.size() + 1) * 2));
    f[at + 66] = static_cast<std::uint8_t>(type);
    set32(f, at + 68, 0xFFFFFFFF);
    set32(f, at + 72, 0xFFFFFFFF);
    set32(f, at + 76, child);
    set32(f, at + 116, start);
    set32(f, at + 120, size);
  };
  // The root entry's start and size locate the mini stream: sector 3, and 5 * 64 = 320 bytes for a
  // 300-byte workbook.
  entry(0, u"Root Entry", 5, 1, 3, static_cast<std::uint32_t>(miniSectors * 64));
  // Start 0 here is a mini sector number, and the size is the exact one, so the reader can drop
  // the padding of the last mini sector.
  entry(1, u"WORKBOOK", 2, 0xFFFFFFFF, 0, static_cast<std::uint32_t>(stream.size()));
  const std::size_t miniFat = 1536;
  for (std::size_t i = 0; i < 128; ++i) set32(f, miniFat + 4 * i, 0xFFFFFFFF);
  for (std::size_t i = 0; i < miniSectors; ++i) {
    set32(f, miniFat + 4 * i, i + 1 < miniSectors ? static_cast<std::uint32_t>(i + 1) : 0xFFFFFFFE);
  }
  std::copy(stream.begin(), stream.end(), f.begin() + 2048);
  return f;
}

TEST(CompoundFile, ReadsASmallStreamFromTheMiniStreamWhateverItsNameCase) {
  const Bytes stream = Pattern(300);
  EXPECT_EQ(ReadWorkbookStream(MiniStreamFile(stream)), stream);
}

TEST(CompoundFile, RefusesDamagedContainers) {
  const Bytes good = WriteCompoundFile(Pattern(5000));
  struct Case {
    const char* fault;
    Bytes file;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"not a compound file", Bytes(2048, 0x41)});
  Bytes truncated = good;
  truncated.resize(good.size() - 512);  // loses the sector table
  cases.push_back({"truncated", truncated});
  Bytes loop = good;
  // Offset 76 of the header holds the number of the first FAT sector; adding 1 steps over the
  // header.
  const std::size_t fatAt = (get32(good, 76) + 1) * 512;
  set32(loop, fatAt + 4 * 3, 2);  // sector 3 leads back to 2
  cases.push_back({"chain loops", loop});
  Bytes oversize = good;
  // The size field of the second directory entry: 1 << 24 bytes are claimed for a chain that holds
  // about 5000.
  set32(oversize, (get32(good, 48) + 1) * 512 + 128 + 120, 1u << 24);
  cases.push_back({"stream longer than its chain", oversize});
  Bytes noStream = good;
  set16(noStream, (get32(good, 48) + 1) * 512 + 128, 'X');
  cases.push_back({"no Workbook stream", noStream});
  Bytes mini = MiniStreamFile(Pattern(300));
  set32(mini, 1536, 77);  // mini chain leaves the mini stream
  cases.push_back({"mini chain outside", mini});
  for (const Case& c : cases) {
    EXPECT_THROW(ReadWorkbookStream(c.file), WorkbookError) << c.fault;
  }
}

}  // namespace
}  // namespace orv::xls
