// Fuzz target: the package readers on arbitrary bytes, as a zip archive and as
// base64 text, with and without the cipher; every buffer must hold.
#include <cstdint>
#include <cstdlib>

#include "../crypted_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  for (int flags : {0, 1, 5, 7, 4}) {
    char* payload = nullptr;
    int length = 0, error = 0;
    GfxReadCryptedPackageMemory(data, static_cast<int>(size), u"item", "pass", "key", &payload, &length, flags,
                                (size % 3) ? static_cast<int>(size % 97) : 0, &error);
    free(payload);
  }
  return 0;
}
