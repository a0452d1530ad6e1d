// libFuzzer target: PE images from outside (program files whose version is
// read). The image is searched for its version block, which is then walked as
// GetFileVersionInfoW hands it out. Checks: no memory fault, the block lies in
// the image, every value found lies in the block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sys/version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t offset = 0, length = 0;
  if (!platform::FindVersionBlock(data, size, &offset, &length)) return 0;
  if (offset > size || length > size - offset) abort();
  std::vector<BYTE> block(data + offset, data + offset + length);
  if (block.size() >= 2 && size_t(block[0] | block[1] << 8) > block.size()) {
    block[0] = static_cast<BYTE>(block.size() & 0xFF);
    block[1] = static_cast<BYTE>(block.size() >> 8);
  }
  if (block.size() < 2) return 0;
  for (const char16_t* query : {u"\\", u"\\VarFileInfo\\Translation", u"\\StringFileInfo\\040904b0\\FileVersion"}) {
    void* value = nullptr;
    UINT n = 0;
    if (VerQueryValueW(block.data(), query, &value, &n)) {
      const BYTE* v = static_cast<const BYTE*>(value);
      if (v < block.data() || v > block.data() + block.size()) abort();
    }
  }
  return 0;
}
