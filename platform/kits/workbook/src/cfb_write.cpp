// A compound file of one stream: header, the stream's sectors, the sector
// allocation table (FAT), its extension sectors (DIFAT) when the FAT needs
// more than the 109 sectors the header lists, and one directory sector.
#include "cfb_write.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::workbook::detail {

namespace {

// Lays one stream out as a compound file and writes it front to back without seeking.
// WriteCompoundFile first settles how many sectors the stream, FAT and DIFAT take, since the
// header comes first and must name their positions. It then emits header, stream, FAT, DIFAT and
// directory in the order in which the sectors were numbered, with Put16, Put32 and DirEntry
// filling the byte buffers little-endian. Once a write fails, nothing more is written.
constexpr uint32_t kSector = 512;
constexpr uint32_t kEntriesPerSector = kSector / 4;
constexpr uint32_t kHeaderDifat = 109;
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kDifatSect = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Fills one 128-byte directory entry at `e`. The name is cut to 31 UTF-16 units so that it and its
// terminator fit the 64-byte field, and the length stored at 64 counts bytes with the terminator:
// 8 units give 18, an empty name 0.
void DirEntry(unsigned char* e, std::u16string_view name, uint8_t type, uint32_t child, uint32_t start,
              uint32_t size) {
  std::memset(e, 0, 128);
  const size_t n = std::min<size_t>(name.size(), 31);
  for (size_t i = 0; i < n; ++i) Put16(e + 2 * i, static_cast<uint16_t>(name[i]));
  Put16(e + 64, n ? static_cast<uint16_t>((n + 1) * 2) : 0);
  e[66] = type;
  e[67] = 1;  // black in the red-black tree of names
  Put32(e + 68, kNoStream);
  Put32(e + 72, kNoStream);
  Put32(e + 76, child);
  Put32(e + 116, start);
  Put32(e + 120, size);
}

}  // namespace

// The caller keeps ownership of `out`: it is neither flushed nor closed here, and after a failed
// write it may hold part of the file.
bool WriteCompoundFile(FILE* out, std::u16string_view name, const std::vector<std::string_view>& data) {
  uint64_t bytes = 0;
  for (std::string_view d : data) bytes += d.size();
  const uint64_t size = std::max<uint64_t>(bytes, kMiniCutoff);
  if (size > 0x7FFFFFFFull) return false;  // beyond what a version 3 file holds
  const uint32_t streamSectors = static_cast<uint32_t>((size + kSector - 1) / kSector);
  // FAT sectors cover every sector of the file, themselves included.
  uint32_t fat = 1, difat = 0;
  // Adding a FAT sector can itself call for another, so the counts are raised until they hold.
  // With 127 stream sectors the total is 129 and needs 2 FAT sectors; with fat = 2 the total is
  // 130, which 2 still cover.
  for (;;) {
    const uint32_t total = streamSectors + fat + difat + 1;
    const uint32_t needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
    const uint32_t needDifat = needFat > kHeaderDifat ? (needFat - kHeaderDifat + 126) / 127 : 0;
    if (needFat <= fat && needDifat <= difat) break;
    fat = std::max(fat, needFat);
    difat = std::max(difat, needDifat);
  }
  const uint32_t fatStart = streamSectors;
  const uint32_t difatStart = fatStart + fat;
  const uint32_t dirSector = difatStart + difat;

  std::vector<unsigned char> header(kSector, 0);
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(header.data(), kSignature, 8);
  Put16(&header[24], 0x003E);  // minor version
  Put16(&header[26], 0x0003);  // major version 3: 512-byte sectors
  Put16(&header[28], 0xFFFE);  // little-endian
  Put16(&header[30], 9);       // sector size 2^9
  Put16(&header[32], 6);       // mini sector size 2^6
  Put32(&header[44], fat);
  Put32(&header[48], dirSector);
  Put32(&header[56], kMiniCutoff);
  Put32(&header[60], kEndOfChain);  // no mini FAT
  Put32(&header[68], difat ? difatStart : kEndOfChain);
  Put32(&header[72], difat);
  for (uint32_t i = 0; i < kHeaderDifat; ++i) Put32(&header[76 + 4 * i], i < fat ? fatStart + i : kFree);

  // Sector n starts at byte (n + 1) * 512, as the header takes the first 512.
  bool good = std::fwrite(header.data(), 1, header.size(), out) == header.size();
  for (std::string_view d : data) good = good && (d.empty() || std::fwrite(d.data(), 1, d.size(), out) == d.size());
  // A 100-byte stream takes 8 sectors and gets 3996 zeros; 5000 bytes take 10 sectors and get 120.
  const uint64_t pad = uint64_t{streamSectors} * kSector - bytes;
  if (good && pad) {
    const std::vector<char> zeros(static_cast<size_t>(pad), 0);
    good = std::fwrite(zeros.data(), 1, zeros.size(), out) == zeros.size();
  }

  // The 0xFF fill makes entries past the last sector read as kFree.
  std::vector<unsigned char> table(size_t{fat} * kSector, 0xFF);
  auto setFat = [&](uint32_t sector, uint32_t next) { Put32(&table[size_t{sector} * 4], next); };
  for (uint32_t i = 0; i < streamSectors; ++i) setFat(i, i + 1 == streamSectors ? kEndOfChain : i + 1);
  for (uint32_t i = 0; i < fat; ++i) setFat(fatStart + i, kFatSect);
  for (uint32_t i = 0; i < difat; ++i) setFat(difatStart + i, kDifatSect);
  setFat(dirSector, kEndOfChain);
  good = good && std::fwrite(table.data(), 1, table.size(), out) == table.size();

  // Each DIFAT sector lists 127 more FAT sectors and ends with the next one.
  for (uint32_t d = 0; good && d < difat; ++d) {
    std::vector<unsigned char> s(kSector, 0xFF);
    for (uint32_t i = 0; i < 127; ++i) {
      const uint32_t f = kHeaderDifat + d * 127 + i;
      if (f < fat) Put32(&s[4 * i], fatStart + f);
    }
    Put32(&s[508], d + 1 < difat ? difatStart + d + 1 : kEndOfChain);
    good = std::fwrite(s.data(), 1, s.size(), out) == s.size();
  }

  std::vector<unsigned char> dir(kSector, 0);
  DirEntry(&dir[0], u"Root Entry", 5, 1, kEndOfChain, 0);
  DirEntry(&dir[128], name, 2, kNoStream, 0, static_cast<uint32_t>(size));
  // Four entries fill the sector; the two spare ones get type 0 and no links.
  for (int i = 2; i < 4; ++i) DirEntry(&dir[128 * i], u"", 0, kNoStream, 0, 0);
  good = good && std::fwrite(dir.data(), 1, dir.size(), out) == dir.size();
  return good;
}

}  // namespace platform::workbook::detail
