// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/compound_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orv::xls {
namespace {

// Packs a workbook stream into a compound file and gets one back out of it. Writing uses a fixed
// layout of header, stream, one directory sector and sector table, so the stream's chain is simply
// consecutive sectors. For reading, Container checks the header and loads the sector table on
// construction; stream() then finds the named directory entry and follows its chain through the
// main table or, for a short stream, through the mini stream that the root entry locates. Faults
// found on the way are thrown as WorkbookError.
constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kSector = 512;
constexpr std::size_t kHeaderDifat = 109;
constexpr std::size_t kDirEntry = 128;
constexpr std::size_t kMiniSector = 64;
constexpr int kStorageRoot = 5;
constexpr int kStream = 2;

// ---- Writing ----------------------------------------------------------------

void putName(Bytes& out, std::u16string_view name) {
  // The name field is 64 bytes, padded with zeros, then its length in bytes with the terminator:
  // "Workbook" gives (8 + 1) * 2 = 18. A name may have at most 31 characters, or the terminator no
  // longer fits.
  const std::size_t at = out.size();
  for (char16_t c : name) put16(out, c);
  out.resize(at + 64, 0);
  put16(out, static_cast<unsigned>((name.size() + 1) * 2));
}

// One 128-byte directory entry.
void putEntry(Bytes& out, std::u16string_view name, int type, std::uint32_t child,
              std::uint32_t start, std::uint32_t size) {
  putName(out, name);
  out.push_back(static_cast<std::uint8_t>(type));
  out.push_back(1);  // black: a one-node tree is trivially balanced
  // No left or right sibling: the root stands alone and has a single child.
  put32(out, kNoStream);
  put32(out, kNoStream);
  put32(out, child);
  if (type == kStorageRoot) {
    // The class of an Excel workbook, which some readers look at.
    const std::array<std::uint8_t, 16> clsid{0x20, 0x08, 0x02, 0x00, 0, 0, 0, 0,
                                             0xC0, 0,    0,    0,    0, 0, 0, 0x46};
    out.insert(out.end(), clsid.begin(), clsid.end());
  } else {
    out.resize(out.size() + 16, 0);
  }
  out.resize(out.size() + 4 + 16, 0);  // state bits, creation and modification times
  put32(out, start);
  put32(out, size);
  // High half of the size field; the sizes written here fit in the low half.
  put32(out, 0);
}

void putUnusedEntry(Bytes& out) {
  // The three links (left, right, child) must say "none" explicitly, since a zero would point at
  // entry 0, the root.
  const std::size_t at = out.size();
  out.resize(at + kDirEntry, 0);
  set32(out, at + 68, kNoStream);
  set32(out, at + 72, kNoStream);
  set32(out, at + 76, kNoStream);
}

// ---- Reading ----------------------------------------------------------------

class Container {
 public:
  explicit Container(std::span<const std::uint8_t> file) : file_(file) {
    // The size test comes first because the header reads below use fixed offsets within the first
    // 512 bytes.
    if (file.size() < kSector || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
      throw WorkbookError("not an Excel 97-2003 workbook (no compound-file header)");
    }
    if (file.size() > kMaxCompoundFileBytes) throw WorkbookError("file too large");
    const unsigned shift = get16(file, 30);
    // A shift of 9 means 512-byte sectors, 12 means 4096.
    if (shift != 9 && shift != 12) throw WorkbookError("unsupported sector size");
    if (get16(file, 32) != 6) throw WorkbookError("unsupported mini sector size");
    sector_ = std::size_t{1} << shift;
    // Rounds up, then takes off the header: 1537 bytes in 512-byte sectors give 4 - 1 = 3. The
    // partial last sector is counted here but refused by sectorBytes(). Both sector_ and
    // sectorCount_ must be set before readFat(), which relies on them.
    sectorCount_ = (file.size() + sector_ - 1) / sector_ - 1;
    readFat();
  }

  Bytes stream(const std::u16string& name) const {
    const Bytes dir = chain(get32(file_, 48), fat_, sector_, [&](std::uint32_t s) {
      return sectorBytes(s);
    });
    std::size_t rootStart = 0, rootSize = 0;
    bool rootSeen = false;
    // Entries are scanned in storage order, without following the tree links. The root must come
    // before a short stream's entry, as its start and size are needed to reach the mini stream.
    for (std::size_t at = 0; at + kDirEntry <= dir.size(); at += kDirEntry) {
      const int type = dir[at + 66];
      const std::uint32_t start = get32(dir, at + 116);
      const std::uint32_t size = get32(dir, at + 120);
      if (type == kStorageRoot && !rootSeen) {
        rootSeen = true;
        rootStart = start;
        rootSize = size;
      }
      if (type != kStream || !sameName(dir, at, name)) continue;
      // A size of 4096 is read through the main table, 4095 through the mini stream.
      if (size >= kMiniStreamCutoff) {
        return truncated(chain(start, fat_, sector_, [&](std::uint32_t s) { return sectorBytes(s); }),
                         size);
      }
      if (!rootSeen) throw WorkbookError("mini stream without a root entry");
      return miniStream(start, size, rootStart, rootSize);
    }
    throw WorkbookError("no Workbook stream (not an Excel 97-2003 workbook)");
  }

 private:
  std::span<const std::uint8_t> sectorBytes(std::uint32_t s) const {
    // The header takes the room of one whole sector, also when sectors are 4096 bytes, so sector 0
    // starts at sector_.
    const std::size_t at = (static_cast<std::size_t>(s) + 1) * sector_;
    if (s >= sectorCount_ || at + sector_ > file_.size()) {
      throw WorkbookError("sector outside the file");
    }
    return file_.subspan(at, sector_);
  }

  // Works in two steps: collect the numbers of the sectors that hold the table, the first 109 from
  // the header and the rest from chained DIFAT sectors, then append the entries of those sectors
  // to fat_ in that order. An entry's position in fat_ is the sector number it describes, so the
  // order must be kept.
  void readFat() {
    std::vector<std::uint32_t> fatSectors;
    const std::uint32_t fatCount = get32(file_, 44);
    // Bounds the reservation below by the file's real size.
    if (fatCount > sectorCount_) throw WorkbookError("sector table larger than the file");
    for (std::size_t i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i) {
      fatSectors.push_back(get32(file_, 76 + 4 * i));
    }
    std::uint32_t difat = get32(file_, 68);
    std::size_t guard = 0;
    // The last entry of a DIFAT sector links to the next one, so 512-byte sectors carry 127
    // numbers, not 128.
    const std::size_t perDifat = sector_ / 4 - 1;
    while (fatSectors.size() < fatCount && difat != kEndOfChain && difat != kFreeSect) {
      // A chain that visits more sectors than the file has must be going round in a circle.
      if (++guard > sectorCount_) throw WorkbookError("sector table chain loops");
      const auto bytes = sectorBytes(difat);
      for (std::size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) {
        fatSectors.push_back(get32(bytes, 4 * i));
      }
      difat = get32(bytes, 4 * perDifat);
    }
    if (fatSectors.size() < fatCount) throw WorkbookError("sector table incomplete");
    fat_.reserve(fatCount * (sector_ / 4));
    for (std::uint32_t s : fatSectors) {
      const auto bytes = sectorBytes(s);
      for (std::size_t i = 0; i < sector_; i += 4) fat_.push_back(get32(bytes, i));
    }
  }

  // The bytes of a sector chain; `read` gives one sector's bytes.
  template <class Read>
  static Bytes chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                     std::size_t unit, Read read) {
    Bytes out;
    std::uint32_t s = start;
    while (s != kEndOfChain) {
      // The first test also catches the marker values other than kEndOfChain. The second counts
      // the units read so far: a chain without a loop cannot have more units than the table has
      // entries.
      if (s >= table.size() || out.size() / unit >= table.size()) {
        throw WorkbookError("broken sector chain");
      }
      const auto bytes = read(s);
      out.insert(out.end(), bytes.begin(), bytes.end());
      s = table[s];
    }
    return out;
  }

  Bytes miniStream(std::uint32_t start, std::size_t size, std::uint32_t rootStart,
                   std::size_t rootSize) const {
    // The mini stream is an ordinary chain starting at the root entry's start sector. Short
    // streams are cut from it in 64-byte pieces, so mini sector 3 begins at byte 192, and the mini
    // FAT links the pieces.
    const Bytes container = truncated(
        chain(rootStart, fat_, sector_, [&](std::uint32_t s) { return sectorBytes(s); }),
        rootSize);
    const Bytes miniFatBytes = chain(get32(file_, 60), fat_, sector_,
                                     [&](std::uint32_t s) { return sectorBytes(s); });
    std::vector<std::uint32_t> miniFat;
    for (std::size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4) {
      miniFat.push_back(get32(miniFatBytes, i));
    }
    const std::span<const std::uint8_t> mini(container);
    return truncated(chain(start, miniFat, kMiniSector,
                           [&](std::uint32_t s) {
                             const std::size_t at = static_cast<std::size_t>(s) * kMiniSector;
                             if (at + kMiniSector > mini.size()) {
                               throw WorkbookError("mini sector outside the mini stream");
                             }
                             return mini.subspan(at, kMiniSector);
                           }),
                     size);
  }

  static Bytes truncated(Bytes bytes, std::size_t size) {
    // Chains deliver whole sectors, so the tail is padding: a 5000-byte stream arrives as 10
    // sectors of 512, and 120 bytes are cut off. Too few bytes is an error rather than something
    // to fill up.
    if (bytes.size() < size) throw WorkbookError("stream shorter than its directory entry says");
    bytes.resize(size);
    return bytes;
  }

  // Directory names compare without regard to ASCII case.
  static bool sameName(const Bytes& dir, std::size_t at, const std::u16string& name) {
    // The stored length counts bytes including the terminator. Comparing it first keeps a longer
    // name with the same beginning from matching.
    const unsigned bytes = get16(dir, at + 64);
    if (bytes != (name.size() + 1) * 2) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      unsigned c = get16(dir, at + 2 * i);
      if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
      unsigned n = name[i];
      if (n >= 'a' && n <= 'z') n -= 'a' - 'A';
      if (c != n) return false;
    }
    return true;
  }

  // Borrowed, so the caller's bytes must outlive the Container.
  std::span<const std::uint8_t> file_;
  std::size_t sector_ = kSector;
  std::size_t sectorCount_ = 0;
  std::vector<std::uint32_t> fat_;
};

}  // namespace

Bytes WriteCompoundFile(std::span<const std::uint8_t> workbook) {
  const std::size_t streamSize = std::max(workbook.size(), kMiniStreamCutoff);
  const std::size_t streamSectors = (streamSize + kSector - 1) / kSector;
  // Each table sector has 128 entries and spends one on itself, leaving 127 for the stream and
  // directory. With 126 stream sectors, (126 + 1 + 126) / 127 = 1 table sector is enough; with 127
  // it takes 2.
  const std::size_t perFat = kSector / 4;
  // The sector table covers the stream, one directory sector and itself.
  const std::size_t fatSectors = (streamSectors + 1 + perFat - 2) / (perFat - 1);
  // The limit is 109 * 127 - 1 = 13842 stream sectors, or 7087104 bytes.
  if (fatSectors > kHeaderDifat) throw WorkbookError("workbook too large");
  const std::size_t dirSector = streamSectors;
  const std::size_t firstFat = dirSector + 1;
  const std::size_t total = firstFat + fatSectors;

  Bytes out;
  out.reserve((total + 1) * kSector);
  out.insert(out.end(), kSignature.begin(), kSignature.end());
  // The resizes here and below bring the next field to its fixed offset, 24 and 40; Container
  // reads the same offsets back.
  out.resize(24, 0);
  put16(out, 0x003E);  // minor version
  put16(out, 3);       // major version: 512-byte sectors
  put16(out, 0xFFFE);  // byte order
  put16(out, 9);       // sector shift
  put16(out, 6);       // mini sector shift
  out.resize(40, 0);
  put32(out, 0);  // directory sectors (always 0 in version 3)
  put32(out, static_cast<std::uint32_t>(fatSectors));
  put32(out, static_cast<std::uint32_t>(dirSector));
  put32(out, 0);  // transaction signature
  put32(out, static_cast<std::uint32_t>(kMiniStreamCutoff));
  put32(out, kEndOfChain);  // no mini FAT
  put32(out, 0);
  put32(out, kEndOfChain);  // no DIFAT sectors
  put32(out, 0);
  // 109 entries of 4 bytes from offset 76 end the header exactly at 512.
  for (std::size_t i = 0; i < kHeaderDifat; ++i) {
    put32(out, i < fatSectors ? static_cast<std::uint32_t>(firstFat + i) : kFreeSect);
  }

  out.insert(out.end(), workbook.begin(), workbook.end());
  // Fills up with zeros to the end of the stream's last sector, so the directory starts on a
  // sector boundary. The extra kSector is the header.
  out.resize(kSector + streamSectors * kSector, 0);

  putEntry(out, u"Root Entry", kStorageRoot, 1, kEndOfChain, 0);
  // The padded size is recorded, not the workbook's own, so that readers see a stream at or above
  // the cutoff and look in the main table.
  putEntry(out, u"Workbook", kStream, kNoStream, 0, static_cast<std::uint32_t>(streamSize));
  // Two unused entries complete the sector: 4 * 128 = 512 bytes.
  putUnusedEntry(out);
  putUnusedEntry(out);

  // For a 4096-byte stream, entries 0 to 6 point to the next sector, 7 ends the stream, 8 ends the
  // directory, 9 marks the table itself and the rest up to 127 are free.
  for (std::size_t s = 0; s < fatSectors * perFat; ++s) {
    std::uint32_t next = kFreeSect;
    if (s + 1 < streamSectors) {
      next = static_cast<std::uint32_t>(s + 1);
    } else if (s + 1 == streamSectors || s == dirSector) {
      next = kEndOfChain;
    } else if (s >= firstFat && s < total) {
      next = kFatSect;
    }
    put32(out, next);
  }
  return out;
}

Bytes ReadWorkbookStream(std::span<const std::uint8_t> file) {
  // The result is a copy, so it does not depend on `file` afterwards.
  return Container(file).stream(u"Workbook");
}

}  // namespace orv::xls
