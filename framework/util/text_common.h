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

// A found position handed back through the C interfaces, which take const
// texts and give mutable positions into them.
template <class C>
C* Mut(const C* p) {
  return const_cast<C*>(p);
}

// The first character of a NUL-ended text for which pred(c) holds, or null
// (null for a null text too).
template <class C, class Pred>
C* FindIf(const C* text, Pred pred) {
  if (!text) return nullptr;
  for (const C* p = text; *p; ++p)
    if (pred(*p)) return Mut(p);
  return nullptr;
}

}  // namespace brennic_text
