// libFuzzer target for the binary (.xls) reader: any bytes either load or give
// an error result; a loaded book is walked cell by cell. freexl reads only from
// a path, so each input goes through one scratch file of this process; an input
// without the compound-file signature gets it put in front, so that mutations
// reach the reader rather than the signature check.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kits/workbook.h"

namespace wb = platform::workbook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    const char* shm = "/dev/shm";
    const std::string dir = access(shm, W_OK) == 0 ? shm : "/tmp";
    return dir + "/korvath_xls_fuzz_" + std::to_string(getpid()) + ".xls";
  }();
  static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) std::fwrite(kSignature, 1, 8, f);
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  auto book = wb::Book::Create(wb::BookKind::Binary);
  const bool loaded = book && book->loadUtf8(path);
  std::remove(path.c_str());
  if (!loaded) return 0;
  for (int i = 0; i < book->sheetCount(); ++i) {
    wb::Sheet* s = book->sheet(i);
    s->nameUtf8();
    const int lastRow = s->lastRow() < s->firstRow() + 200 ? s->lastRow() : s->firstRow() + 200;
    const int lastCol = s->lastCol() < s->firstCol() + 50 ? s->lastCol() : s->firstCol() + 50;
    for (int r = s->firstRow(); r < lastRow; ++r) {
      for (int c = s->firstCol(); c < lastCol; ++c) {
        wb::Format* fmt = nullptr;
        s->readStr(r, c, &fmt);
        s->readNum(r, c);
        s->cellType(r, c);
        int y = 0, m = 0, d = 0;
        if (s->isDate(r, c)) s->readDate(r, c, &y, &m, &d);
      }
    }
  }
  return 0;
}
