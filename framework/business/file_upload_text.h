#pragma once
// Texts between the lecture manager's members and the system: the dialog's
// folder members and a few of its member arguments are wchar_t texts
// (UTF-32 here), the system's texts UTF-16. Internal to libBrennic.so.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace kv_lecture {

// Any of the two widths as a system text (null: empty).
template <class C>
std::u16string SysText(const C* text) {
  std::u16string out;
  if (!text) return out;
  if constexpr (sizeof(C) == 2) {
    for (; *text; ++text) out.push_back(static_cast<char16_t>(*text));
  } else {
    for (; *text; ++text) {
      char32_t c = static_cast<char32_t>(*text);
      if (c >= 0x10000 && c <= 0x10FFFF) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
      } else {
        out.push_back(static_cast<char16_t>(c <= 0xFFFF ? c : 0xFFFD));
      }
    }
  }
  return out;
}

// A system text in a member's width.
template <class C>
std::basic_string<C> MemberText(std::u16string_view text) {
  std::basic_string<C> out;
  if constexpr (sizeof(C) == 2) {
    for (char16_t c : text) out.push_back(static_cast<C>(c));
  } else {
    for (size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      }
      out.push_back(static_cast<C>(c));
    }
  }
  return out;
}

// Copies a system text into a member buffer, cut to fit.
template <class C, size_t N>
void CopyToMember(C (&buffer)[N], std::u16string_view text) {
  std::basic_string<C> t = MemberText<C>(text);
  if (t.size() >= N) t.resize(N - 1);
  t.copy(buffer, t.size());
  buffer[t.size()] = 0;
}

}  // namespace kv_lecture
