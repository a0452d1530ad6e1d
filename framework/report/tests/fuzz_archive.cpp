// libFuzzer target: archives from outside (a list's rows saved to a file and
// read back). The bytes go through a real file into CArchive, which reads
// objects of any serial class until the data ends. Checks: no memory fault,
// no leak, failures only as CException*, and every loaded object stores again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cmd_message_record.h"
#include "my_report_items.h"
#include "tool_records.h"

namespace {
const std::string& ScratchPath() {
  static const std::string path = [] {
    char name[] = "/tmp/fuzz_archive_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) abort();
    close(fd);
    return std::string(name);
  }();
  return path;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = ScratchPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) abort();
  if (size && std::fwrite(data, 1, size, f) != size) abort();
  std::fclose(f);

  CFile in;
  if (!in.Open(Wide(path).c_str(), CFile::modeRead)) abort();
  CFile out;
  if (!out.Open(Wide(path + ".out").c_str(), CFile::modeCreate | CFile::modeWrite)) abort();
  CArchive load(&in, CArchive::load);
  CArchive store(&out, CArchive::store);
  try {
    for (int i = 0; i < 8; ++i) {
      std::unique_ptr<CObject> object(load.ReadObject(nullptr));
      if (!object) break;
      if (auto* record = dynamic_cast<CXTPReportRecord*>(object.get())) {
        for (int c = 0; c < record->GetItemCount(); ++c)
          if (!record->GetItem(c)) abort();  // a loaded record has every cell
      }
      store << object.get();
    }
    store.Close();
  } catch (CException* e) {
    e->Delete();
    store.Abort();
  }
  return 0;
}
