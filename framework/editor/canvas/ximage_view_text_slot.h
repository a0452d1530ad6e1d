#pragma once
// A heap text slot of a control record set from a piece of read text (the canvas loaders' own; not exported).
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/base/tchar.h"

namespace kv_canvas {

// Frees *slot and stores a malloc'd copy of `s` (an empty piece stores an empty text; null when out of memory).
inline void SetText(TCHAR** slot, std::u16string_view s) {
  std::free(*slot);
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  if (p) {
    std::copy(s.begin(), s.end(), p);
    p[s.size()] = 0;
  }
  *slot = p;
}

}  // namespace kv_canvas
