#pragma once
// Helpers the text functions of this folder share, over char and char16_t.
#include <cstddef>

namespace brennic_text {

// Blanks are space, TAB, CR and LF wherever a text is trimmed or skipped.
template <class C>
bool IsBlank(C c) {
  return c == C(' ') || c == C('\t') || c == C('\r') || c == C('\n');
}

template <class C>
size_t Len(const C* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace brennic_text
