#pragma once
// Helpers the text functions of this folder share, over char and char16_t.
#include <cstddef>

namespace brennic_text {

// Blanks are space, TAB, CR and LF wherever a text is trimmed or skipped.
template <class C>
bool IsBlank(C c) {
  return c == C(' ') || c == C('\t') || c == C('\r') || c == C('\n');
}

// ASCII digits and letters only (no other script counts).
template <class C>
bool IsDigit(C c) {
  return c >= C('0') && c <= C('9');
}

template <class C>
bool IsAsciiLetter(C c) {
  return (c >= C('A') && c <= C('Z')) || (c >= C('a') && c <= C('z'));
}

template <class C>
size_t Len(const C* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace brennic_text
