// libFuzzer target: the release-check reply of the web API as the launcher
// reads it at start-up. Any bytes give counts or leave the defaults, never a
// fault, and a value read is the text between the quotes after its key.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "release_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* reply = reinterpret_cast<const char*>(data);
  kv_release_check_s check;
  KvReadReleaseCounts(reply, size, &check);
  for (const char* key : {"total_cnt=", "pkg_version=", "min_access_level="}) {
    std::string value;
    if (!KvReplyValue(reply, size, key, &value)) continue;
    if (value.find('"') != std::string::npos || value.size() + std::strlen(key) + 2 > size) __builtin_trap();
  }
  return 0;
}
