/*
 * Implements a reference-counted, copy-on-write string for char and char16_t text. Each object
 * holds one pointer, data_, to its characters, and a Header with owner count, length and capacity
 * lies directly before them. Copying normally shares the block; a change first passes through Own,
 * SetString or Append, which replace a block that is shared or too small. GetBuffer marks a block
 * as locked with a count of -1, which makes later copies duplicate the text until ReleaseBuffer
 * sets the count back to 1. Lengths and indexes count storage units, while searching and editing
 * step over whole characters, so a double-byte ANSI character is not matched by one of its halves.
 */
#include "platform/base/cstring.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"

using platform::cstring_detail::Header;

namespace {

// The shared empty text: a header followed by NULs. Its counts are never
// read or written; objects recognise it by address.
struct alignas(16) Nil {
  Header header;
  char16_t text[8];
};
// Constant initialisation makes this ready before any dynamic initialiser runs, so string objects
// at namespace scope can point here whatever the order of start-up.
constinit Nil gNil{{{0}, 0, 0, 0}, {}};
// HeaderOf and TextOf step by exactly one Header, so the characters must follow the header without
// padding.
static_assert(offsetof(Nil, text) == sizeof(Header) && sizeof(Header) == 16);

// Both character types get the same address, and the zeroed units read as an empty terminated
// string in either width.
template <class Ch>
Ch* NilText() {
  return reinterpret_cast<Ch*>(gNil.text);
}
bool IsNil(const Header* h) { return h == &gNil.header; }

template <class Ch>
Header* HeaderOf(Ch* text) {
  return reinterpret_cast<Header*>(text) - 1;
}
template <class Ch>
Ch* TextOf(Header* h) {
  return reinterpret_cast<Ch*>(h + 1);
}

[[noreturn]] void TooLong() { throw std::bad_alloc(); }

// Lengths are stored as int, so a larger size is refused here before the cast could wrap it to a
// negative number.
int CheckedLength(size_t n) {
  if (n > static_cast<size_t>(INT_MAX)) TooLong();
  return static_cast<int>(n);
}

// A block with room for `capacity` characters and the NUL; length 0, one owner.
template <class Ch>
Header* Allocate(int capacity) {
  // The second test keeps the byte count below from wrapping. It matters where size_t has 32 bits:
  // with two-byte characters, capacities from 2147483638 upwards are refused.
  if (capacity < 0 || static_cast<size_t>(capacity) >= (SIZE_MAX - sizeof(Header)) / sizeof(Ch) - 1) TooLong();
  void* block = ::operator new(sizeof(Header) + (static_cast<size_t>(capacity) + 1) * sizeof(Ch));
  Header* h = new (block) Header{{1}, 0, capacity, 0};
  TextOf<Ch>(h)[0] = 0;
  return h;
}

// Allocate builds the header with placement new in raw storage, so the destructor and the raw
// delete are separate steps here.
void Free(Header* h) {
  h->~Header();
  ::operator delete(h);
}

// True when the caller is the only owner (or holds the locked buffer).
bool Unique(Header* h) {
  if (IsNil(h)) return false;
  // The acquire load pairs with the release half of the decrement in Release: once a count of 1 is
  // seen, former owners have finished with the text and it may be written in place.
  const int refs = h->refs.load(std::memory_order_acquire);
  return refs == 1 || refs == -1;
}

// Capacity for a string that grows to `needed` from `current` capacity.
int Grown(int current, int needed) {
  // Growing by half keeps repeated appends from reallocating each time: capacity 10 with 11 needed
  // gives 15, with 40 needed gives 40. The sum is 64-bit so it cannot overflow. Callers have
  // already limited `needed` to INT_MAX - 1, so the cap only cuts the geometric part.
  const int64_t geometric = static_cast<int64_t>(current) + current / 2;
  return static_cast<int>(std::min<int64_t>(INT_MAX - 1, std::max<int64_t>(needed, geometric)));
}

// Half-open range test, made on integers because ordering pointers into unrelated objects is
// unspecified.
bool Overlaps(const void* p, const void* begin, const void* end) {
  const auto v = reinterpret_cast<uintptr_t>(p);
  return v >= reinterpret_cast<uintptr_t>(begin) && v < reinterpret_cast<uintptr_t>(end);
}

// Below this address no object can live on this system; such "pointers" are
// resource ids (MAKEINTRESOURCE) and are never read.
bool IsTextPointer(const void* p) { return reinterpret_cast<uintptr_t>(p) >= 0x10000; }

// Lead bytes of the active ANSI code page, or null when it has none.
const bool* LeadBytes() { return AnsiLeadByteTable(); }

// Character stepping: a UTF-16 unit is one character; an ANSI lead byte and
// its trail byte are one.
template <class Ch>
struct Chars {
  const bool* lead;
  // The table is looked up once per Chars object, so one pass over a text uses a single table
  // pointer. For char16_t it stays null.
  Chars() : lead(std::is_same_v<Ch, char> ? LeadBytes() : nullptr) {}
  int Size(const Ch* p, int i, int length) const {
    if constexpr (std::is_same_v<Ch, char>) {
      // A lead byte in the last position counts as one unit, so stepping never runs past `length`.
      // The cast matters because a plain char may be negative and would index before the table.
      if (lead && lead[static_cast<unsigned char>(p[i])] && i + 1 < length) return 2;
    }
    return 1;
  }
};

template <class Ch>
int Length(const Ch* text) {
  return text ? CheckedLength(std::char_traits<Ch>::length(text)) : 0;
}

template <class Ch>
bool IsSpace(Ch c) {
  // Matches the space and codes 9 to 13 only; wider Unicode spaces such as U+00A0 are not matched.
  const auto u = static_cast<std::make_unsigned_t<Ch>>(c);
  return u == ' ' || (u >= '\t' && u <= '\r');
}

// Folds ASCII letters only; accented and non-Latin letters pass through unchanged, here and in
// FoldUpper.
template <class Ch>
Ch FoldLower(Ch c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<Ch>(c + ('a' - 'A')) : c;
}
template <class Ch>
Ch FoldUpper(Ch c) {
  return (c >= 'a' && c <= 'z') ? static_cast<Ch>(c - ('a' - 'A')) : c;
}

// Whether the character c[0..size) is one of the characters of `set`.
template <class Ch>
bool InSet(const Chars<Ch>& chars, const Ch* set, int setLength, const Ch* c, int size) {
  for (int i = 0; i < setLength;) {
    const int k = chars.Size(set, i, setLength);
    // Comparing sizes first keeps a single byte from matching half of a double-byte member of the
    // set.
    if (k == size && std::char_traits<Ch>::compare(set + i, c, size) == 0) return true;
    i += k;
  }
  return false;
}

// Matches the characters of a set (a null set is empty).
template <class Ch>
struct SetMatch {
  Chars<Ch> chars;
  const Ch* set;
  int setLength;
  // setLength is computed from `set`, which works because members are initialised in declaration
  // order. Keep `set` declared first.
  explicit SetMatch(const Ch* s) : set(IsTextPointer(s) ? s : nullptr), setLength(set ? Length(set) : 0) {}
  bool operator()(const Ch* c, int size) const { return InSet(chars, set, setLength, c, size); }
};

// Length of the leading run of characters for which `in` is `wanted`.
template <class Ch, class Pred>
int Span(const Chars<Ch>& chars, const Ch* p, int length, Pred in, bool wanted) {
  int i = 0;
  while (i < length) {
    const int k = chars.Size(p, i, length);
    if (in(p + i, k) != wanted) break;
    i += k;
  }
  return i;
}

// Start of the trailing run of characters matching `in`.
template <class Ch, class Pred>
int TrailingStart(const Chars<Ch>& chars, const Ch* p, int length, Pred in) {
  int end = 0;
  for (int i = 0; i < length;) {
    const int k = chars.Size(p, i, length);
    if (!in(p + i, k)) end = i + k;
    i += k;
  }
  return end;
}

template <class To, class From>
std::basic_string<To> Convert(const From* text, int length) {
  if constexpr (std::is_same_v<To, char16_t>) {
    return platform::AnsiToWide(std::string_view(text, length));
  } else {
    return platform::WideToAnsi(std::u16string_view(text, length));
  }
}

}  // namespace

BOOL IsDBCSLeadByte(BYTE b) {
  const bool* lead = LeadBytes();
  return lead && lead[b] ? TRUE : FALSE;
}

// ---- life cycle --------------------------------------------------------------

template <class Ch>
CStringT<Ch>::CStringT() noexcept : data_(NilText<Ch>()) {}

template <class Ch>
CStringT<Ch>::CStringT(const CStringT& other) : data_(NilText<Ch>()) {
  Header* h = other.header();
  if (IsNil(h)) return;
  if (h->refs.load(std::memory_order_relaxed) < 0) {
    // Sharing here would let the copy change under its owner while the holder of the buffer
    // writes, so the text is duplicated.
    SetString(other.data_, h->length);  // a locked buffer is its writer's alone
  } else {
    // Relaxed order is enough for the increment, since `other` already keeps the block alive.
    h->refs.fetch_add(1, std::memory_order_relaxed);
    data_ = other.data_;
  }
}

// Takes over the block together with its count, so a locked block stays locked in the new object.
template <class Ch>
CStringT<Ch>::CStringT(CStringT&& other) noexcept : data_(other.data_) {
  other.data_ = NilText<Ch>();
}

template <class Ch>
CStringT<Ch>::CStringT(const Ch* text) : data_(NilText<Ch>()) {
  if (IsTextPointer(text)) SetString(text, Length(text));
}

template <class Ch>
CStringT<Ch>::CStringT(const YCHAR* text) : data_(NilText<Ch>()) {
  if (IsTextPointer(text)) AssignOther(text, Length(text));
}

template <class Ch>
CStringT<Ch>::CStringT(const Ch* text, int length) : data_(NilText<Ch>()) {
  // The length is explicit, so NULs inside the text are kept; null text or a length of zero or
  // less gives an empty string.
  SetString(text, length);
}

template <class Ch>
CStringT<Ch>::CStringT(const YCHAR* text, int length) : data_(NilText<Ch>()) {
  if (text && length > 0) AssignOther(text, length);
}

template <class Ch>
CStringT<Ch>::CStringT(const CStringT<YCHAR>& other) : data_(NilText<Ch>()) {
  AssignOther(other.GetString(), other.GetLength());
}

template <class Ch>
CStringT<Ch>::CStringT(Ch ch, int repeat) : data_(NilText<Ch>()) {
  if (repeat <= 0) return;
  // Own on the empty string allocates a block, so the fill never touches the shared Nil text.
  Ch* p = Own(repeat);
  std::fill_n(p, repeat, ch);
  p[repeat] = 0;
  header()->length = repeat;
}

template <class Ch>
CStringT<Ch>::CStringT(StringView text) : data_(NilText<Ch>()) {
  SetString(text.data(), CheckedLength(text.size()));
}

template <class Ch>
CStringT<Ch>::~CStringT() {
  Release();
}

template <class Ch>
void CStringT<Ch>::Release() noexcept {
  Header* h = header();
  // Pointing at the Nil text first leaves the object a valid empty string, which lets callers go
  // on using it after Release.
  data_ = NilText<Ch>();
  if (IsNil(h)) return;
  // A locked block holds -1, and a decrement would return -1 rather than 1 and leak it, so Unique
  // frees it directly. Of several owners, the one that takes the count from 1 to 0 frees the
  // block; acquire-release order makes the others' accesses finish first.
  if (Unique(h) || h->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(h);
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(const CStringT& other) {
  // Equal pointers mean self-assignment or an already shared block, and nothing needs doing.
  // Otherwise the copy is made before the old block is dropped, so a failed allocation leaves this
  // string as it was.
  if (other.data_ != data_) {
    CStringT copy(other);
    std::swap(data_, copy.data_);
  }
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(CStringT&& other) noexcept {
  if (this != &other) {
    Release();
    // After Release this object holds the Nil text, so the swap leaves `other` empty.
    std::swap(data_, other.data_);
  }
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(const Ch* text) {
  if (IsTextPointer(text)) {
    SetString(text, Length(text));
  } else {
    Empty();
  }
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(const YCHAR* text) {
  if (IsTextPointer(text)) {
    AssignOther(text, Length(text));
  } else {
    Empty();
  }
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(const CStringT<YCHAR>& other) {
  AssignOther(other.GetString(), other.GetLength());
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator=(Ch ch) {
  SetString(&ch, 1);
  return *this;
}

template <class Ch>
void CStringT<Ch>::Empty() noexcept {
  Release();
}

template <class Ch>
Ch* CStringT<Ch>::Own(int capacity) {
  Header* h = header();
  if (Unique(h) && h->capacity >= capacity) return data_;
  Header* fresh = Allocate<Ch>(capacity);
  const int keep = std::min(h->length, capacity);
  Ch* p = TextOf<Ch>(fresh);
  std::char_traits<Ch>::copy(p, data_, keep);
  p[keep] = 0;
  fresh->length = keep;
  Release();
  data_ = p;
  return p;
}

template <class Ch>
void CStringT<Ch>::SetString(const Ch* text, int length) {
  if (!text || length <= 0) {
    Empty();
    return;
  }
  Header* h = header();
  if (Unique(h) && h->capacity >= length) {
    std::char_traits<Ch>::move(data_, text, length);  // the text may be part of this string
  } else {
    Header* fresh = Allocate<Ch>(length);
    // Copied before Release, because `text` may lie in the block that Release frees.
    std::char_traits<Ch>::copy(TextOf<Ch>(fresh), text, length);
    Release();
    data_ = TextOf<Ch>(fresh);
  }
  data_[length] = 0;
  header()->length = length;
}

template <class Ch>
void CStringT<Ch>::AssignOther(const YCHAR* text, int length) {
  if (!text || length <= 0) {
    Empty();
    return;
  }
  // The converted length can differ from the source length, since a double-byte character may
  // become one UTF-16 unit, so the length is taken from the result.
  const std::basic_string<Ch> converted = Convert<Ch>(text, length);
  SetString(converted.data(), CheckedLength(converted.size()));
}

template <class Ch>
void CStringT<Ch>::AssignWide(const char16_t* text, int length) {
  if constexpr (std::is_same_v<Ch, char16_t>) {
    SetString(text, length);
  } else {
    AssignOther(text, length);
  }
}

template <class Ch>
void CStringT<Ch>::Truncate(int length) {
  length = std::max(length, 0);
  // Returning early when nothing is cut keeps a shared block shared, which TrimRight relies on
  // when there is nothing to trim.
  if (length >= GetLength()) return;
  if (length == 0) {
    Empty();
    return;
  }
  Ch* p = Own(GetLength());
  p[length] = 0;
  header()->length = length;
}

// ---- characters and buffers --------------------------------------------------------

template <class Ch>
Ch CStringT<Ch>::GetAt(int index) const noexcept {
  // An index equal to the length reads the terminating NUL; anything further out, or negative,
  // gives 0 without touching memory.
  return index >= 0 && index <= GetLength() ? data_[index] : Ch(0);
}

template <class Ch>
void CStringT<Ch>::SetAt(int index, Ch ch) {
  if (index < 0 || index >= GetLength()) return;
  Own(GetLength())[index] = ch;
}

template <class Ch>
Ch* CStringT<Ch>::GetBuffer() {
  return GetBuffer(0);
}

template <class Ch>
Ch* CStringT<Ch>::GetBuffer(int minLength) {
  const Ch* before = data_;
  const int length = GetLength();
  // The capacity covers the present text even for a smaller or negative request. An empty string
  // gets a real block here, so the lock below is never written to the shared Nil header.
  Ch* p = Own(std::max({minLength, length, 0}));
  // A new block's room past the text is cleared, so that a ReleaseBuffer(-1)
  // after a short write finds a NUL and never reads undefined characters.
  if (p != before) std::char_traits<Ch>::assign(p + length, header()->capacity - length + 1, Ch(0));
  header()->refs.store(-1, std::memory_order_relaxed);
  return p;
}

template <class Ch>
Ch* CStringT<Ch>::GetBufferSetLength(int length) {
  length = std::max(length, 0);
  Ch* p = GetBuffer(length);
  p[length] = 0;
  // The block is still locked on return; a later ReleaseBuffer makes it shareable again.
  header()->length = length;
  return p;
}

template <class Ch>
void CStringT<Ch>::ReleaseBuffer(int newLength) {
  Header* h = header();
  if (IsNil(h)) return;
  const int capacity = h->capacity;
  if (newLength < 0) {
    // The search covers the whole capacity, because the writer may have gone past the old length.
    // After GetBuffer(100) and a write of "abc" with its NUL, the result is 3; if no NUL is found,
    // the length becomes the full capacity.
    const Ch* end = std::char_traits<Ch>::find(data_, capacity, Ch(0));
    newLength = end ? static_cast<int>(end - data_) : capacity;
  }
  // Without a buffer outstanding the text may be shared: only its own
  // characters are known then.
  newLength = std::min(newLength, Unique(h) ? capacity : h->length);
  // Own must come before the count is set to 1: for a shared block it moves this object to its own
  // copy, so the other owners' count is not overwritten.
  Ch* p = Own(capacity);
  p[newLength] = 0;
  header()->length = newLength;
  header()->refs.store(1, std::memory_order_relaxed);
}

template <class Ch>
void CStringT<Ch>::ReleaseBufferSetLength(int newLength) {
  ReleaseBuffer(std::max(newLength, 0));
}

template <class Ch>
void CStringT<Ch>::Preallocate(int length) {
  Own(std::max(length, GetLength()));
}

template <class Ch>
void CStringT<Ch>::FreeExtra() {
  Header* h = header();
  // A shared block is left alone, since a trimmed copy would add memory while the other owners
  // keep the original.
  if (!Unique(h) || h->capacity == h->length) return;
  if (h->length == 0) {
    Empty();
    return;
  }
  const bool locked = h->refs.load(std::memory_order_relaxed) < 0;
  Header* fresh = Allocate<Ch>(h->length);
  std::char_traits<Ch>::copy(TextOf<Ch>(fresh), data_, h->length + 1);
  fresh->length = h->length;
  Release();
  data_ = TextOf<Ch>(fresh);
  // Carrying the lock over keeps later copies of this string from sharing a block that is still
  // being written.
  if (locked) fresh->refs.store(-1, std::memory_order_relaxed);
}

// ---- appending and formatting ------------------------------------------------------

template <class Ch>
void CStringT<Ch>::Append(const Ch* text, int length) {
  if (!text || length <= 0) return;
  Header* h = header();
  const int old = h->length;
  // Tested by subtraction so the sum cannot overflow; one below INT_MAX is kept for the
  // terminating NUL.
  if (length > INT_MAX - 1 - old) TooLong();
  const int needed = old + length;
  if (Unique(h) && h->capacity >= needed) {
    std::char_traits<Ch>::move(data_ + old, text, length);
  } else {
    // The text may be part of this string: copy it before the old block goes.
    Header* fresh = Allocate<Ch>(Grown(h->capacity, needed));
    Ch* p = TextOf<Ch>(fresh);
    std::char_traits<Ch>::copy(p, data_, old);
    std::char_traits<Ch>::copy(p + old, text, length);
    const bool locked = !IsNil(h) && h->refs.load(std::memory_order_relaxed) < 0;
    Release();
    data_ = p;
    if (locked) fresh->refs.store(-1, std::memory_order_relaxed);
  }
  // The NUL is written last, after the new text has been copied, because the source may be this
  // string and include the old terminator's position.
  data_[needed] = 0;
  header()->length = needed;
}

template <class Ch>
void CStringT<Ch>::Append(const Ch* text) {
  if (IsTextPointer(text)) Append(text, Length(text));
}

template <class Ch>
void CStringT<Ch>::Append(const CStringT& other) {
  Append(other.data_, other.GetLength());
}

template <class Ch>
void CStringT<Ch>::AppendChar(Ch ch) {
  Append(&ch, 1);
}

template <class Ch>
void CStringT<Ch>::FormatArgs(bool append, const Ch* format, const platform::format_detail::Arg* args,
                              size_t count) {
  // Formatted aside first: the format and the arguments may be this string.
  const std::basic_string<Ch> text =
      format ? platform::format_detail::StrFormatArgs(format, args, count) : std::basic_string<Ch>();
  if (append) {
    Append(text.data(), CheckedLength(text.size()));
  } else {
    SetString(text.data(), CheckedLength(text.size()));
  }
}

namespace {
// These overloads let the templates below pick the formatter by character type.
std::string VStr(const char* format, va_list args) { return platform::VStrFormatA(format, args); }
std::u16string VStr(const char16_t* format, va_list args) { return platform::VStrFormatW(format, args); }
}  // namespace

template <class Ch>
void CStringT<Ch>::FormatV(const Ch* format, va_list args) {
  const std::basic_string<Ch> text = format ? VStr(format, args) : std::basic_string<Ch>();
  SetString(text.data(), CheckedLength(text.size()));
}

template <class Ch>
void CStringT<Ch>::AppendFormatV(const Ch* format, va_list args) {
  const std::basic_string<Ch> text = format ? VStr(format, args) : std::basic_string<Ch>();
  Append(text.data(), CheckedLength(text.size()));
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(const CStringT& other) {
  Append(other);
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(const Ch* text) {
  Append(text);
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(const YCHAR* text) {
  if (IsTextPointer(text)) {
    const std::basic_string<Ch> converted = Convert<Ch>(text, Length(text));
    Append(converted.data(), CheckedLength(converted.size()));
  }
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(const CStringT<YCHAR>& other) {
  if (!other.IsEmpty()) {
    const std::basic_string<Ch> converted = Convert<Ch>(other.GetString(), other.GetLength());
    Append(converted.data(), CheckedLength(converted.size()));
  }
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(Ch ch) {
  AppendChar(ch);
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(YCHAR ch) {
  // Converted as a one-unit text; the result may be longer than one unit, so it is appended as a
  // string and not with AppendChar.
  const std::basic_string<Ch> converted = Convert<Ch>(&ch, 1);
  Append(converted.data(), CheckedLength(converted.size()));
  return *this;
}

template <class Ch>
typename CStringT<Ch>::StringView CStringT<Ch>::ViewOf(const Ch* text) noexcept {
  return IsTextPointer(text) ? StringView(text) : StringView();
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::Concat(StringView a, StringView b) {
  const int na = CheckedLength(a.size());
  const int nb = CheckedLength(b.size());
  if (nb > INT_MAX - 1 - na) TooLong();
  CStringT result;
  if (na + nb == 0) return result;
  // Reserving the total first lets both appends write in place: parts of 3 and 4 characters need
  // one block of 7.
  result.Own(na + nb);
  result.Append(a.data(), na);
  result.Append(b.data(), nb);
  return result;
}

// ---- comparing and searching ---------------------------------------------------------

template <class Ch>
int CStringT<Ch>::Compare(const Ch* text) const noexcept {
  // Null and resource-id pointers compare as empty text. The result is reduced to -1, 0 or 1.
  const int c = View().compare(ViewOf(text));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

template <class Ch>
int CStringT<Ch>::CompareNoCase(const Ch* text) const noexcept {
  using U = std::make_unsigned_t<Ch>;
  const StringView a = View();
  const StringView b = ViewOf(text);
  const Chars<Ch> chars;
  // Trail bytes of double-byte characters are compared as they are.
  bool trailA = false, trailB = false;
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const U ua = static_cast<U>(trailA ? a[i] : FoldLower(a[i]));
    const U ub = static_cast<U>(trailB ? b[i] : FoldLower(b[i]));
    if (ua != ub) return ua < ub ? -1 : 1;
    // A lead byte makes the next byte a trail byte, which must not be folded: in Shift-JIS, 83 41
    // and 83 61 are different characters, though 41 and 61 are 'A' and 'a'. The byte after a trail
    // byte starts a new character.
    trailA = !trailA && chars.lead && chars.lead[ua & 0xFF] && sizeof(Ch) == 1;
    trailB = !trailB && chars.lead && chars.lead[ub & 0xFF] && sizeof(Ch) == 1;
  }
  // When one text is a prefix of the other, the shorter sorts first.
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

template <class Ch>
int CStringT<Ch>::Find(Ch ch, int start) const noexcept {
  const int length = GetLength();
  if (start < 0 || start >= length) return -1;
  const Chars<Ch> chars;
  for (int i = start; i < length;) {
    const int k = chars.Size(data_, i, length);
    // The size test keeps a trail byte from matching: in Shift-JIS, 95 5C is one character, and a
    // search for a backslash (5C) passes over it. Stepping begins at `start`, which should
    // therefore be the beginning of a character.
    if (k == 1 && data_[i] == ch) return i;
    i += k;
  }
  return -1;
}

template <class Ch>
int CStringT<Ch>::Find(const Ch* text, int start) const noexcept {
  const int length = GetLength();
  // Unlike the search for one character, `start` may equal the length here, so an empty text is
  // found at `start` even at the very end.
  if (!IsTextPointer(text) || start < 0 || start > length) return -1;
  const int n = Length(text);
  const Chars<Ch> chars;
  for (int i = start; i + n <= length;) {
    if (std::char_traits<Ch>::compare(data_ + i, text, n) == 0) return i;
    if (i == length) break;
    i += chars.Size(data_, i, length);
  }
  return -1;
}

template <class Ch>
int CStringT<Ch>::ReverseFind(Ch ch) const noexcept {
  const int length = GetLength();
  const Chars<Ch> chars;
  // The whole text is walked from the front and the last hit kept, since character boundaries are
  // only known in that direction.
  int found = -1;
  for (int i = 0; i < length;) {
    const int k = chars.Size(data_, i, length);
    if (k == 1 && data_[i] == ch) found = i;
    i += k;
  }
  return found;
}

template <class Ch>
int CStringT<Ch>::FindOneOf(const Ch* set) const noexcept {
  const SetMatch<Ch> match(set);
  const int n = Span(match.chars, data_, GetLength(), match, false);
  return n < GetLength() ? n : -1;
}

// ---- extracting -------------------------------------------------------------------

template <class Ch>
CStringT<Ch> CStringT<Ch>::Left(int count) const {
  count = std::max(count, 0);
  // Asking for everything returns a copy of this string, which can share the block instead of
  // allocating.
  if (count >= GetLength()) return *this;
  return CStringT(data_, count);
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::Right(int count) const {
  count = std::max(count, 0);
  const int length = GetLength();
  if (count >= length) return *this;
  return CStringT(data_ + length - count, count);
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first) const {
  // A negative start would overflow the subtraction for extreme values, so the count becomes
  // INT_MAX and the other Mid cuts it back.
  return Mid(first, first < 0 ? INT_MAX : GetLength() - first);
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first, int count) const {
  const int length = GetLength();
  // A negative start moves to 0 without shortening the count: Mid(-2, 3) of "abcdef" is "abc".
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= length) return CStringT();
  if (static_cast<int64_t>(first) + count > length) count = length - first;
  if (first == 0 && count == length) return *this;
  return CStringT(data_ + first, count);
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::SpanIncluding(const Ch* set) const {
  const SetMatch<Ch> match(set);
  return Left(Span(match.chars, data_, GetLength(), match, true));
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::SpanExcluding(const Ch* set) const {
  const SetMatch<Ch> match(set);
  return Left(Span(match.chars, data_, GetLength(), match, false));
}

template <class Ch>
CStringT<Ch> CStringT<Ch>::Tokenize(const Ch* delimiters, int& start) const {
  const int length = GetLength();
  if (start < 0 || start >= length) {
    start = -1;
    return CStringT();
  }
  const SetMatch<Ch> isDelimiter(delimiters);
  if (isDelimiter.setLength == 0) {
    // No delimiters: the rest is the one token, and the next call ends.
    const CStringT rest = Mid(start);
    start = length;
    return rest;
  }
  const Chars<Ch>& chars = isDelimiter.chars;
  const int from = start + Span(chars, data_ + start, length - start, isDelimiter, true);
  if (from >= length) {
    start = -1;
    return CStringT();
  }
  const int count = Span(chars, data_ + from, length - from, isDelimiter, false);
  start = from + count + 1;
  return CStringT(data_ + from, count);
}

// ---- changing ---------------------------------------------------------------------

template <class Ch>
CStringT<Ch>& CStringT<Ch>::MakeUpper() {
  const int length = GetLength();
  const Chars<Ch> chars;
  for (int i = 0; i < length;) {
    const int k = chars.Size(data_, i, length);
    // Own is called only when a letter changes, so text without lowercase letters stays shared. It
    // may replace data_, which is why data_ is read afresh on each pass.
    if (k == 1 && data_[i] >= 'a' && data_[i] <= 'z') Own(length)[i] = FoldUpper(data_[i]);
    i += k;
  }
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::MakeLower() {
  const int length = GetLength();
  const Chars<Ch> chars;
  for (int i = 0; i < length;) {
    const int k = chars.Size(data_, i, length);
    if (k == 1 && data_[i] >= 'A' && data_[i] <= 'Z') Own(length)[i] = FoldLower(data_[i]);
    i += k;
  }
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::MakeReverse() {
  const int length = GetLength();
  if (length < 2) return *this;
  const Chars<Ch> chars;
  Ch* p = Own(length);
  // Double-byte characters keep their byte order: swap them first, then reverse all.
  for (int i = 0; i < length;) {
    const int k = chars.Size(p, i, length);
    if (k == 2) std::swap(p[i], p[i + 1]);
    i += k;
  }
  // For the units A L T B, where L T is one character, the swap gives A T L B and the reversal
  // gives B L T A, with the pair in order again.
  std::reverse(p, p + length);
  return *this;
}

template <class Ch>
int CStringT<Ch>::Replace(Ch oldCh, Ch newCh) {
  if (oldCh == newCh) return 0;
  const int length = GetLength();
  const Chars<Ch> chars;
  int count = 0;
  for (int i = 0; i < length;) {
    const int k = chars.Size(data_, i, length);
    if (k == 1 && data_[i] == oldCh) {
      Own(length)[i] = newCh;
      ++count;
    }
    i += k;
  }
  return count;
}

template <class Ch>
int CStringT<Ch>::Replace(const Ch* oldText, const Ch* newText) {
  const int oldLength = IsTextPointer(oldText) ? Length(oldText) : 0;
  if (oldLength == 0) return 0;
  const int newLength = IsTextPointer(newText) ? Length(newText) : 0;
  const int length = GetLength();
  const Chars<Ch> chars;
  std::basic_string<Ch> result;
  int count = 0;
  for (int i = 0; i < length;) {
    if (i + oldLength <= length && std::char_traits<Ch>::compare(data_ + i, oldText, oldLength) == 0) {
      result.append(newText ? newText : data_, newLength);
      i += oldLength;
      ++count;
    } else {
      const int k = chars.Size(data_, i, length);
      result.append(data_ + i, k);
      i += k;
    }
  }
  if (count > 0) SetString(result.data(), CheckedLength(result.size()));
  return count;
}

template <class Ch>
int CStringT<Ch>::Remove(Ch ch) {
  const int length = GetLength();
  const Chars<Ch> chars;
  int first = -1;
  // The first match is sought before Own is called, so a string without the character is neither
  // copied nor detached.
  for (int i = 0; i < length && first < 0;) {
    const int k = chars.Size(data_, i, length);
    if (k == 1 && data_[i] == ch) first = i;
    i += k;
  }
  if (first < 0) return 0;
  Ch* p = Own(length);
  // Kept characters are moved down over the gaps; `out` never passes `i`, so no unread character
  // is overwritten. Removing '-' from "a-b-c" starts with `out` at 1, moves b and c down, ends at
  // 3 and returns 2.
  int out = first;
  for (int i = first; i < length;) {
    const int k = chars.Size(p, i, length);
    if (!(k == 1 && p[i] == ch)) {
      std::char_traits<Ch>::move(p + out, p + i, k);
      out += k;
    }
    i += k;
  }
  p[out] = 0;
  header()->length = out;
  return length - out;
}

template <class Ch>
int CStringT<Ch>::Insert(int index, Ch ch) {
  const Ch text[2] = {ch, 0};
  if (ch == 0) return GetLength();
  return Insert(index, text);
}

template <class Ch>
int CStringT<Ch>::Insert(int index, const Ch* text) {
  const int length = GetLength();
  const int n = IsTextPointer(text) ? Length(text) : 0;
  if (n == 0) return length;
  if (n > INT_MAX - 1 - length) TooLong();
  index = std::clamp(index, 0, length);
  std::basic_string<Ch> copy;
  if (Overlaps(text, data_, data_ + length + 1)) {
    copy.assign(text, n);  // the text is part of this string, which is about to move
    text = copy.data();
  }
  Header* h = header();
  Ch* p = Own(Unique(h) && h->capacity >= length + n ? h->capacity : Grown(h->capacity, length + n));
  // The tail moves up together with its NUL before the gap is filled. Inserting "XY" at 1 in
  // "abcd" moves 4 units from 1 to 3, then writes the two letters, giving "aXYbcd" with length 6.
  std::char_traits<Ch>::move(p + index + n, p + index, length - index + 1);
  std::char_traits<Ch>::copy(p + index, text, n);
  header()->length = length + n;
  return length + n;
}

template <class Ch>
int CStringT<Ch>::Delete(int index, int count) {
  const int length = GetLength();
  index = std::max(index, 0);
  count = std::max(count, 0);
  // The sum is 64-bit so a huge count cannot overflow. Delete(1, 100) on "abcd" reduces the count
  // to 3; an index past the end makes it negative, and the next line returns the length unchanged.
  if (static_cast<int64_t>(index) + count > length) count = length - index;
  if (count <= 0) return length;
  Ch* p = Own(length);
  // The extra unit moves the terminating NUL along. Deleting everything keeps the block with
  // length 0, a case FreeExtra handles by releasing it.
  std::char_traits<Ch>::move(p + index, p + index + count, length - index - count + 1);
  header()->length = length - count;
  return length - count;
}

namespace {

template <class Ch>
auto SpaceMatch() {
  return [](const Ch* c, int k) { return k == 1 && IsSpace(*c); };
}
template <class Ch>
auto CharMatch(Ch ch) {
  return [ch](const Ch* c, int k) { return k == 1 && *c == ch; };
}

}  // namespace

template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft() {
  const int n = Span(Chars<Ch>(), data_, GetLength(), SpaceMatch<Ch>(), true);
  // Delete would detach a shared block even for zero characters past its checks' interest, so it
  // is called only when there is something to trim.
  if (n > 0) Delete(0, n);
  return *this;
}
template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(Ch ch) {
  const int n = Span(Chars<Ch>(), data_, GetLength(), CharMatch(ch), true);
  if (n > 0) Delete(0, n);
  return *this;
}
template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(const Ch* chars) {
  const SetMatch<Ch> match(chars);
  const int n = Span(match.chars, data_, GetLength(), match, true);
  if (n > 0) Delete(0, n);
  return *this;
}
template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight() {
  Truncate(TrailingStart(Chars<Ch>(), data_, GetLength(), SpaceMatch<Ch>()));
  return *this;
}
template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(Ch ch) {
  Truncate(TrailingStart(Chars<Ch>(), data_, GetLength(), CharMatch(ch)));
  return *this;
}
template <class Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(const Ch* chars) {
  const SetMatch<Ch> match(chars);
  Truncate(TrailingStart(match.chars, data_, GetLength(), match));
  return *this;
}

template <class Ch>
CStringT<Ch>& CStringT<Ch>::Trim() {
  // Trimming the right end first leaves less text for Delete to move. A string of spaces is
  // emptied by the first step, and the second finds nothing.
  return TrimRight().TrimLeft();
}
template <class Ch>
CStringT<Ch>& CStringT<Ch>::Trim(Ch ch) {
  return TrimRight(ch).TrimLeft(ch);
}
template <class Ch>
CStringT<Ch>& CStringT<Ch>::Trim(const Ch* chars) {
  // The set may be part of this string: copy it before trimming moves it.
  const CStringT set(chars);
  return TrimRight(set.data_).TrimLeft(set.data_);
}

// The member bodies are defined in this source file, so these instantiations are what provides
// them to other translation units, for these two character types.
template class CStringT<char>;
template class CStringT<char16_t>;
