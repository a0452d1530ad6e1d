// Persisted-rowset files come from outside: read any bytes, write back what
// reads, and open them as a recordset (every value text turned into its
// column's value) and save that again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/kits/ado/persist_xml.h"
#include "platform/kits/ado/recordset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto rs = ado::ReadPersistedXml(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!rs) return 0;
  auto again = ado::ReadPersistedXml(ado::WritePersistedXml(*rs));
  if (!again || again->rows.size() != rs->rows.size()) __builtin_trap();

  static const std::string path = "/tmp/fuzz_ado_xml_" + std::to_string(getpid()) + ".xml";
  static const struct Cleanup {
    ~Cleanup() {
      std::remove(path.c_str());
      std::remove((path + ".out").c_str());
    }
  } cleanup;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  try {
    ado::_RecordsetPtr set;
    set.CreateInstance();
    set->Open(CString(path.c_str()), CString(u"Provider=MSPersist;"), ado::adOpenForwardOnly, ado::adLockOptimistic,
              ado::adCmdFile);
    for (; !set->GetEndOfFile(); set->MoveNext())
      for (long c = 0; c < set->FieldCount(); ++c) (void)set->Value(static_cast<int>(c));
    set->Save(CString((path + ".out").c_str()), ado::adPersistXML);
  } catch (const _com_error&) {
  }
  return 0;
}
