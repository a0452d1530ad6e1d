// The package description reader on arbitrary bytes: never a crash, never a
// byte written past the record, every text field terminated inside itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "setup_pkg.h"

namespace {

// Text fields as (offset, width in characters).
const size_t kFields[][2] = {
    {33, 100},  {233, 100},  {433, 100},  {633, 50},   {733, 50},   {833, 200},  {1233, 100},
    {1433, 200}, {1833, 200}, {2233, 200}, {2633, 200}, {3033, 20},  {3073, 100}, {3273, 100},
    {3473, 560}, {4593, 260}, {5113, 100}, {5313, 100}, {5513, 200}, {5913, 50},  {6013, 100},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  struct {
    setup_pkg_info_s info;
    uint8_t guard[32];
  } block;
  std::memset(&block, 0x5A, sizeof block);
  std::memset(&block.info, 0, sizeof block.info);
  int changed = -1;
  if (GfxParseSetupPkgInfo(reinterpret_cast<const char*>(data), static_cast<int>(size), &block.info, &changed) != 1)
    abort();
  if (changed != 0 && changed != 1) abort();
  for (uint8_t b : block.guard)
    if (b != 0x5A) abort();
  if (block.info.auto_start > 1) abort();
  const uint8_t* base = reinterpret_cast<const uint8_t*>(&block.info);
  for (const auto& f : kFields) {
    char16_t last;
    std::memcpy(&last, base + f[0] + (f[1] - 1) * 2, 2);
    if (last != 0) abort();
  }
  return 0;
}
