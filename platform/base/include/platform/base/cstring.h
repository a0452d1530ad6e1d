#pragma once
// The application framework's string class: CStringW over UTF-16 (char16_t),
// CStringA over 8-bit ANSI text, CString = CStringW (TCHAR is char16_t).
//
// Layout: the object is one pointer to NUL-terminated characters; the length,
// capacity and reference count live in a header just before the characters.
// Copies share the characters (atomic count) until one of them is changed, so
// copying is cheap and distinct objects may be used from different threads.
// The empty string points at a shared static empty text, never null.
//
// Conversions between the widths go through the active ANSI code page
// (CP949 unless configured otherwise). Text operations on CStringA step over
// double-byte characters of that code page as the 8-bit run time does: a
// trail byte is never taken for an ASCII letter or a separator.
//
// Indexes and lengths are in characters of the string's own width (UTF-16
// units for CStringW, bytes for CStringA). Out-of-range arguments clamp
// (Left, Right, Mid, Delete, Insert) rather than fail; null text pointers
// count as empty texts.
//
// Format/AppendFormat take C++ arguments (typed; see format.h), so that a
// CString passed for %s prints its text. A C variadic function cannot get that
// right here: this ABI passes a non-trivially-copyable object through "..." by
// reference to a temporary copy. Pass s.GetString() or (LPCTSTR)s to those.
#include <atomic>
#include <compare>
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/api.h"
#include "platform/base/format.h"
#include "platform/base/types.h"

// From the resource layer (platform/sys/resources.h); used only by LoadString,
// which therefore needs platform::sys only in the programs that call it.
KV_DECLARE_HANDLE(HRSRC);
PLATFORM_API int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int count);
namespace platform {
PLATFORM_API HRSRC FindResourceInChain(LPCWSTR name, LPCWSTR type, HMODULE* module);
}

namespace platform::cstring_detail {

// The header before the characters. refs: number of owners; -1 while a
// buffer obtained by GetBuffer is outstanding (copies then copy the text).
struct Header {
  std::atomic<int> refs;
  int length;    // characters, without the NUL
  int capacity;  // characters that fit, without the NUL
  int reserved;  // keeps the characters 16-byte aligned
};

template <class Ch>
struct Other;
template <>
struct Other<char> {
  using type = char16_t;
};
template <>
struct Other<char16_t> {
  using type = char;
};

}  // namespace platform::cstring_detail

template <class Ch>
class PLATFORM_API CStringT {
 public:
  using XCHAR = Ch;
  using YCHAR = typename platform::cstring_detail::Other<Ch>::type;
  using PXSTR = Ch*;
  using PCXSTR = const Ch*;
  using PCYSTR = const YCHAR*;
  using StringView = std::basic_string_view<Ch>;
  using StdString = std::basic_string<Ch>;

  CStringT() noexcept;
  CStringT(const CStringT& other);
  CStringT(CStringT&& other) noexcept;
  CStringT(const Ch* text);                          // null: empty
  CStringT(const YCHAR* text);                       // converted; null: empty
  CStringT(const Ch* text, int length);              // exactly `length` characters
  CStringT(const YCHAR* text, int length);           // `length` source units, converted
  CStringT(const CStringT<YCHAR>& other);            // converted
  explicit CStringT(Ch ch, int repeat = 1);          // repeat <= 0: empty
  explicit CStringT(StringView text);
  ~CStringT();

  CStringT& operator=(const CStringT& other);
  CStringT& operator=(CStringT&& other) noexcept;
  CStringT& operator=(const Ch* text);
  CStringT& operator=(const YCHAR* text);
  CStringT& operator=(const CStringT<YCHAR>& other);
  CStringT& operator=(Ch ch);

  // The text, NUL-terminated; valid until the string is changed or destroyed.
  operator const Ch*() const noexcept { return data_; }
  const Ch* GetString() const noexcept { return data_; }
  int GetLength() const noexcept { return header()->length; }
  bool IsEmpty() const noexcept { return header()->length == 0; }
  void Empty() noexcept;

  // Index out of range: GetAt gives 0 and SetAt does nothing.
  Ch GetAt(int index) const noexcept;
  void SetAt(int index, Ch ch);
  Ch operator[](int index) const noexcept { return GetAt(index); }

  // Direct access to the characters: room for at least `minLength`
  // characters plus the NUL, the current text kept. Call ReleaseBuffer after
  // writing (length -1: up to the first NUL within the capacity).
  Ch* GetBuffer();
  Ch* GetBuffer(int minLength);
  Ch* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength);
  Ch* LockBuffer() { return GetBuffer(); }
  void UnlockBuffer() { ReleaseBuffer(GetLength()); }
  void Preallocate(int length);
  void FreeExtra();
  void SetString(const Ch* text, int length);  // null or length < 0: empty
  void Truncate(int length);                   // shortens only

  void Append(const Ch* text);
  void Append(const Ch* text, int length);
  void Append(const CStringT& other);
  void AppendChar(Ch ch);

  // printf with Windows semantics (format.h, typed forms): %s takes a text
  // of this width, %hs/%S the other; a CStringT of either width prints as text.
  template <class... A>
  void Format(const Ch* format, const A&... args) {
    const platform::format_detail::Arg packed[sizeof...(A) + 1] = {
        platform::format_detail::MakeArg(args)..., {}};
    FormatArgs(false, format, packed, sizeof...(A));
  }
  template <class... A>
  void AppendFormat(const Ch* format, const A&... args) {
    const platform::format_detail::Arg packed[sizeof...(A) + 1] = {
        platform::format_detail::MakeArg(args)..., {}};
    FormatArgs(true, format, packed, sizeof...(A));
  }
  // Format with the string resource `formatId` as the format.
  template <class... A>
  void Format(UINT formatId, const A&... args) {
    CStringT format;
    if (format.LoadString(formatId)) Format(format.GetString(), args...);
  }
  void FormatV(const Ch* format, va_list args);
  void AppendFormatV(const Ch* format, va_list args);

  CStringT& operator+=(const CStringT& other);
  CStringT& operator+=(const Ch* text);
  CStringT& operator+=(const YCHAR* text);
  CStringT& operator+=(const CStringT<YCHAR>& other);
  CStringT& operator+=(Ch ch);
  CStringT& operator+=(YCHAR ch);

  // Ordinal comparison of the units; <0, 0, >0. NoCase folds ASCII letters
  // (as the C run time in its default locale). Collate is ordinal too.
  int Compare(const Ch* text) const noexcept;
  int CompareNoCase(const Ch* text) const noexcept;
  int Collate(const Ch* text) const noexcept { return Compare(text); }
  int CollateNoCase(const Ch* text) const noexcept { return CompareNoCase(text); }

  // Searches give the index found or -1; a start out of range gives -1.
  int Find(Ch ch, int start = 0) const noexcept;
  int Find(const Ch* text, int start = 0) const noexcept;
  int ReverseFind(Ch ch) const noexcept;
  int FindOneOf(const Ch* chars) const noexcept;

  CStringT Left(int count) const;
  CStringT Right(int count) const;
  CStringT Mid(int first) const;
  CStringT Mid(int first, int count) const;
  CStringT SpanIncluding(const Ch* chars) const;  // leading run of `chars`
  CStringT SpanExcluding(const Ch* chars) const;  // leading run of others

  CStringT& MakeUpper();  // ASCII letters
  CStringT& MakeLower();
  CStringT& MakeReverse();

  int Replace(Ch oldCh, Ch newCh);                  // count replaced
  int Replace(const Ch* oldText, const Ch* newText);  // null new: removes
  int Remove(Ch ch);                                // count removed
  int Insert(int index, Ch ch);                     // new length
  int Insert(int index, const Ch* text);
  int Delete(int index, int count = 1);             // new length

  // Without an argument: white space (space, \t \n \v \f \r).
  CStringT& Trim();
  CStringT& Trim(Ch ch);
  CStringT& Trim(const Ch* chars);
  CStringT& TrimLeft();
  CStringT& TrimLeft(Ch ch);
  CStringT& TrimLeft(const Ch* chars);
  CStringT& TrimRight();
  CStringT& TrimRight(Ch ch);
  CStringT& TrimRight(const Ch* chars);

  // The next token at or after `start`, skipping leading delimiters; `start`
  // moves past the token's delimiter, and becomes -1 (with an empty result)
  // when no token is left.
  CStringT Tokenize(const Ch* delimiters, int& start) const;

  // String resource `id`: from the first module of the resource search order
  // that has it, or from `module`. FALSE, string unchanged, when there is none.
  // (Templates so that only programs that load strings need platform::sys.)
  template <class Self = CStringT>
  BOOL LoadString(UINT id) {
    HMODULE module = nullptr;
    if (!platform::FindResourceInChain(ResourceId(id), ResourceId(6) /* RT_STRING */, &module)) return FALSE;
    return LoadString<Self>(module, id);
  }
  template <class Self = CStringT>
  BOOL LoadString(HINSTANCE module, UINT id) {
    const char16_t* text = nullptr;
    const int length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return FALSE;
    AssignWide(text, length);
    return TRUE;
  }

  StdString ToStdString() const { return StdString(data_, GetLength()); }
  StringView View() const noexcept { return StringView(data_, GetLength()); }
  // Also what lets the typed formatters (StrFormatT, FormatT) take a CStringT.
  operator StringView() const noexcept { return View(); }

  friend bool operator==(const CStringT& a, const CStringT& b) noexcept { return a.View() == b.View(); }
  friend bool operator==(const CStringT& a, const Ch* b) noexcept { return a.Compare(b) == 0; }
  friend bool operator==(const CStringT& a, Ch b) noexcept { return a.GetLength() == 1 && a.data_[0] == b; }
  friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) noexcept {
    return a.View().compare(b.View()) <=> 0;
  }
  friend std::strong_ordering operator<=>(const CStringT& a, const Ch* b) noexcept { return a.Compare(b) <=> 0; }

  friend CStringT operator+(const CStringT& a, const CStringT& b) { return Concat(a.View(), b.View()); }
  friend CStringT operator+(const CStringT& a, const Ch* b) { return Concat(a.View(), ViewOf(b)); }
  friend CStringT operator+(const Ch* a, const CStringT& b) { return Concat(ViewOf(a), b.View()); }
  friend CStringT operator+(const CStringT& a, Ch b) { return Concat(a.View(), StringView(&b, 1)); }
  friend CStringT operator+(Ch a, const CStringT& b) { return Concat(StringView(&a, 1), b.View()); }
  friend CStringT operator+(const CStringT& a, const YCHAR* b) { return a + CStringT(b); }
  friend CStringT operator+(const YCHAR* a, const CStringT& b) { return CStringT(a) + b; }
  friend CStringT operator+(const CStringT& a, const CStringT<YCHAR>& b) { return a + CStringT(b); }

 private:
  static LPCWSTR ResourceId(UINT id) {
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
  }
  static StringView ViewOf(const Ch* text) noexcept;
  static CStringT Concat(StringView a, StringView b);

  platform::cstring_detail::Header* header() const noexcept {
    return reinterpret_cast<platform::cstring_detail::Header*>(data_) - 1;
  }
  void FormatArgs(bool append, const Ch* format, const platform::format_detail::Arg* args, size_t count);
  void AssignWide(const char16_t* text, int length);
  void AssignOther(const YCHAR* text, int length);
  // Makes the characters this object's own with room for `capacity`; keeps
  // the first min(length, capacity) characters. Returns the characters.
  Ch* Own(int capacity);
  void Release() noexcept;

  Ch* data_;
};

extern template class CStringT<char>;
extern template class CStringT<char16_t>;

using CStringA = CStringT<char>;
using CStringW = CStringT<char16_t>;
using CString = CStringW;

// The object is its character pointer: what the framework's code relies on
// when it hands a CString where a text pointer is expected.
static_assert(sizeof(CStringW) == sizeof(void*) && sizeof(CStringA) == sizeof(void*));

template <class Ch>
struct std::hash<CStringT<Ch>> {
  size_t operator()(const CStringT<Ch>& s) const noexcept { return std::hash<std::basic_string_view<Ch>>()(s.View()); }
};
