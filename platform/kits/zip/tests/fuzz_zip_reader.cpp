// Outside bytes as a zip archive: the directory, every entry's name and data,
// with and without a password, through the reader the framework unpacks with.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kits/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The kit's in-memory interface, as the connection-file reader uses it.
  if (HZIP z = ZipOpenBuffer(data, static_cast<unsigned>(size), "pw")) {
    ZIPENTRY e{};
    if (ZipGetItem(z, -1, &e) == ZR_OK) {
      std::vector<char> buf(4096);
      for (int i = 0; i < e.index && i < 64; ++i) {
        ZIPENTRY item{};
        if (ZipGetItem(z, i, &item) == ZR_OK) UnzipItemBuffer(z, i, buf.data(), static_cast<unsigned>(buf.size()));
      }
    }
    UnzipClose(z);
  }
  platform::zip::Reader reader;
  if (!reader.OpenBuffer(data, size)) return 0;
  const int64_t count = reader.Count();
  for (int64_t i = 0; i < count && i < 64; ++i) {
    platform::zip::EntryInfo info;
    if (!reader.Entry(i, &info)) continue;
    (void)platform::zip::Reader::DecodeName(info);
    uint64_t seen = 0;
    reader.Read(i, info.encrypted ? "pw" : nullptr, 1u << 20, [&](const void*, size_t n) {
      seen += n;
      return true;
    });
  }
  return 0;
}
