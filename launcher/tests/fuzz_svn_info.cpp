// The reader of "svn info" output over any bytes.
#include <cstddef>
#include <cstdint>

#include "svn_server_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int revision = 0;
  SYSTEMTIME changed{};
  (void)SvnReadInfo(reinterpret_cast<const char*>(data), static_cast<int>(size), &revision, &changed);
  return 0;
}
