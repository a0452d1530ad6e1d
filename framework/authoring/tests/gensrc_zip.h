#pragma once
// Small zip archives for the generator's tests and benchmark, written byte by
// byte (stored entries), so that an archive may hold what no packer of this
// program writes: names with "..", absolute names and symbolic-link entries.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace gensrc_test {

struct ZipItem {
  std::string name;
  std::string data;
  bool link = false;  // a symbolic link (Unix mode 0120777), the data its target
};

inline uint32_t Crc32(const std::string& bytes) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

inline void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The archive's bytes: every item stored, UTF-8 names.
inline std::string ZipBytes(const std::vector<ZipItem>& items) {
  std::string out, central;
  for (const ZipItem& it : items) {
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint32_t crc = Crc32(it.data);
    const uint32_t size = static_cast<uint32_t>(it.data.size());
    Put32(out, 0x04034b50);
    Put16(out, 10);
    Put16(out, 0x0800);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0x21);
    Put32(out, crc);
    Put32(out, size);
    Put32(out, size);
    Put16(out, static_cast<uint32_t>(it.name.size()));
    Put16(out, 0);
    out += it.name;
    out += it.data;
    Put32(central, 0x02014b50);
    Put16(central, (3u << 8) | 20);  // made on Unix: the mode bits count
    Put16(central, 10);
    Put16(central, 0x0800);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0x21);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, static_cast<uint32_t>(it.name.size()));
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    const bool folder = !it.name.empty() && it.name.back() == '/';
    const uint32_t mode = it.link ? 0120777u : folder ? 040755u : 0100644u;
    Put32(central, (mode << 16) | (folder ? 0x10u : 0u));
    Put32(central, offset);
    central += it.name;
  }
  const uint32_t centralAt = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(items.size()));
  Put16(out, static_cast<uint32_t>(items.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralAt);
  Put16(out, 0);
  return out;
}

inline bool WriteZip(const std::string& path, const std::vector<ZipItem>& items) {
  const std::string bytes = ZipBytes(items);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace gensrc_test
