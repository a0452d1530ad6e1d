// Geometry, colour and address texts.
#include "str_geometry.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/format.h"
#include "str_number.h"

namespace {

// Reads points, sizes, rectangles, boxes, point arrays, colours, byte addresses and floor indices
// from text, with templates shared by the wide and narrow functions. An exported function
// typically picks a conversion and some flags and hands over to a template, which splits the text,
// copies the items out through Item, converts them and, where the caller gave a default, fills in
// what is missing. A result of 1 speaks for the values found in the text, so 0 can still come with
// filled outputs. StrGetFloorName goes the other way, from index to text.
template <class C>
using Str = std::basic_string<C>;
template <class C>
using View = std::basic_string_view<C>;

// Items of a text split at `sep` ("" is one empty item, "a," two).
template <class C>
std::vector<View<C>> Split(View<C> text, C sep) {
  // The views point into the caller's text, which must outlive them. The list has at least one
  // item, so callers may use back() without a check.
  std::vector<View<C>> items;
  size_t pos = 0;
  for (;;) {
    size_t at = text.find(sep, pos);
    if (at == View<C>::npos) {
      items.push_back(text.substr(pos));
      return items;
    }
    items.push_back(text.substr(pos, at - pos));
    pos = at + 1;
  }
}

// An item as the work buffer of `units` characters holds it, NUL-terminated.
template <class C>
Str<C> Item(View<C> item, size_t units = 100) {
  // Cuts the item to units - 1 characters, 99 by default. The copy is needed because the number
  // readers take a NUL-terminated pointer and a view ends in the middle of the text.
  return Str<C>(item.substr(0, units - 1));
}

int Arith(const TCHAR* s) { return Str2IntWithArithmetic(s); }
int Arith(const char* s) { return Str2IntWithArithmeticA(s); }
int ToI(const TCHAR* s) { return TtoN(s, FALSE); }
int ToI(const char* s) { return AtoN(s, FALSE); }
LONG ToL(const TCHAR* s) { return TtoL(s, FALSE); }
LONG ToL(const char* s) { return AtoL(s, FALSE); }
double ToF(const TCHAR* s) { return TtoF(s, FALSE); }
double ToF(const char* s) { return AtoF(s, FALSE); }

// Sums and differences are taken in 64 bits and wrapped to the 32-bit fields
// of the records, as 32-bit arithmetic would give them.
int To32(int64_t x) { return static_cast<int>(static_cast<uint32_t>(x)); }

template <class C>
bool Holds(View<C> s, C c) {
  return s.find(c) != View<C>::npos;
}

// The first `max` counted items (empty ones, and '*' ones with skipStar,
// passed over); `conv` reads each. Returns how many were read.
template <class C, class V, class Conv>
int ReadCounted(View<C> text, C sep, bool skipStar, int max, V* values, Conv conv) {
  // Items passed over use up no slot: with ',' the text ",,7,8" gives 7 and 8. So max limits the
  // items read, not the items seen.
  int n = 0;
  for (View<C> item : Split(text, sep)) {
    if (n == max) break;
    if (item.empty() || (skipStar && item[0] == C('*'))) continue;
    values[n++] = conv(Item(item));
  }
  return n;
}

template <class V>
void PairDefaults(int n, V* a, V* b, const V* defA, const V* defB) {
  // Items fill a before b, so with n = 1 a keeps its value from the text and only b takes the
  // default.
  if (n >= 2 || !defA) return;
  if (n == 0) *a = *defA;
  *b = *defB;
}

template <class C, class P, class V, class Conv>
int ReadPair(const C* text, P* out, V P::*first, V P::*second, C sep, const P* def, bool skipStar, Conv conv) {
  if (!out) return 0;
  V values[2] = {};
  int n = 0;
  // Null text leaves *out alone unless def is given. Any other text clears both fields first, so
  // an item missing without a default ends up as 0.
  if (text) {
    out->*first = out->*second = V();
    n = ReadCounted(View<C>(text), sep, skipStar, 2, values, conv);
    if (n > 0) out->*first = values[0];
    if (n > 1) out->*second = values[1];
  }
  if (def) PairDefaults(n, &(out->*first), &(out->*second), &(def->*first), &(def->*second));
  // Defaults do not count here: "5" with a default fills both fields and still returns 0.
  return n == 2 ? 1 : 0;
}

template <class C>
C SizeSeparator(View<C> text, C sep) {
  // The caller's separator wins over 'x': with ',' the text "800,600" splits at the comma and
  // "800x600" at the 'x'. When none is found the whole text stays one item.
  if (Holds(text, sep)) return sep;
  if (Holds(text, C('x'))) return C('x');
  if (Holds(text, C('X'))) return C('X');
  return sep;
}

template <class C>
int ReadSize(const C* text, SIZE* out, int* suffix1, int* suffix2, C sep, const SIZE* def) {
  if (suffix1) *suffix1 = 0;
  if (suffix2) *suffix2 = 0;
  if (!out) return 0;
  int n = 0;
  LONG values[2] = {};
  if (text) {
    out->cx = out->cy = 0;
    Str<C> copy(text);
    // The tail from the first ':' on, or from the first '*' if there is no ':', is cut off before
    // the size is read. "800x600:2/5" leaves "800x600" as the size, and suffix2 becomes 5 from the
    // text behind the '/'.
    size_t cut = copy.find(C(':'));
    if (cut == Str<C>::npos) cut = copy.find(C('*'));
    if (cut != Str<C>::npos) {
      Str<C> tail = copy.substr(cut + 1);
      if (suffix1) *suffix1 = ToI(tail.c_str());
      size_t slash = tail.find(C('/'));
      if (slash != Str<C>::npos && suffix2) *suffix2 = ToI(tail.c_str() + slash + 1);
      copy.resize(cut);
    }
    View<C> body(copy);
    // An item holding "mm" is cut there and its number multiplied by 10, so "25mm" gives 250. The
    // product is taken unsigned because signed overflow would be undefined.
    n = ReadCounted(body, SizeSeparator(body, sep), true, 2, values, [](Str<C> item) {
      static const C mm[] = {C('m'), C('m'), 0};
      size_t at = item.find(mm);
      if (at == Str<C>::npos) return static_cast<LONG>(Arith(item.c_str()));
      item.resize(at);
      return static_cast<LONG>(static_cast<uint32_t>(Arith(item.c_str())) * 10u);
    });
    if (n > 0) out->cx = values[0];
    if (n > 1) out->cy = values[1];
  }
  if (def) PairDefaults(n, &out->cx, &out->cy, &def->cx, &def->cy);
  return n == 2 ? 1 : 0;
}

template <class C>
int ReadPointAndSize(const C* text, POINT* point, SIZE* size, const POINT* defPoint, const SIZE* defSize) {
  if (!point) return 0;
  int n = 0;
  LONG v[4] = {};
  if (text) {
    point->x = point->y = 0;
    if (size) size->cx = size->cy = 0;
    Str<C> copy(text);
    // Point and size thus share one separator: "10,20,300x200" reads as the four items 10, 20, 300
    // and 200.
    for (C& c : copy)
      if (c == C('x')) c = C(',');
    n = ReadCounted(View<C>(copy), C(','), true, 4, v, [](const Str<C>& item) { return static_cast<LONG>(Arith(item.c_str())); });
    // The 'x' form and the separator both read as ','.
    if (n > 0) point->x = v[0];
    if (n > 1) point->y = v[1];
    if (size && n > 2) size->cx = v[2];
    if (size && n > 3) size->cy = v[3];
  }
  if (defPoint) PairDefaults(n, &point->x, &point->y, &defPoint->x, &defPoint->y);
  // The size takes its defaults apart from the point: with three items cx comes from the text and
  // only cy from defSize. The result depends on the point alone.
  if (size && defSize && n < 4) {
    if (n < 3) size->cx = defSize->cx;
    size->cy = defSize->cy;
  }
  return n >= 2 ? 1 : 0;
}

// The first 'x' (else 'X') of the copy as the separator: the size form.
template <class C>
bool TakeSizeForm(Str<C>& copy, C sep) {
  size_t at = copy.find(C('x'));
  if (at == Str<C>::npos) at = copy.find(C('X'));
  if (at == Str<C>::npos) return false;
  // Just this one character is replaced, so the other items must already stand between separators:
  // with ',' the text "10,20,30x40" becomes "10,20,30,40".
  copy[at] = sep;
  return true;
}

template <class C, class V, class Conv>
int ReadRect(const C* text, V* v, C sep, int* sizeForm, bool exactlyFour, Conv conv) {
  if (!v) return 0;
  // Cleared before the text is looked at, so null text leaves zeros and no old values.
  v[0] = v[1] = v[2] = v[3] = V();
  if (!text || (exactlyFour && !*text)) return 0;
  Str<C> copy(text);
  bool form = TakeSizeForm(copy, sep);
  // Only ever set to 1 here, so a caller that wants to tell the forms apart sets it to 0 first.
  if (form && sizeForm) *sizeForm = 1;
  int n = 0;
  // Empty items are converted too and keep their place, unlike in ReadCounted. With exactlyFour
  // the count runs on past four, so that a fifth item makes the result 0; otherwise the loop stops
  // there and ignores the rest.
  for (View<C> item : Split(View<C>(copy), sep)) {
    if (n < 4)
      v[n] = conv(Item(item));
    else if (!exactlyFour)
      break;
    ++n;
  }
  // In the size form the last two values are width and height; adding left and top turns them into
  // right and bottom. "10,20,30x40" gives 10, 20, 40, 60.
  if (form) {
    v[2] = v[0] + v[2];
    v[3] = v[1] + v[3];
  }
  return exactlyFour ? (n == 4) : (n >= 4);
}

template <class C>
int ReadIntRect(const C* text, RECT* out, C sep, int* sizeForm, bool exactlyFour) {
  if (!out) return 0;
  // 64-bit values let ReadRect add left and width without signed overflow; To32 narrows the sums
  // afterwards.
  int64_t v[4];
  int r = ReadRect(text, v, sep, sizeForm, exactlyFour, [](const Str<C>& s) { return static_cast<int64_t>(ToI(s.c_str())); });
  *out = RECT{To32(v[0]), To32(v[1]), To32(v[2]), To32(v[3])};
  return r;
}

template <class C>
int ReadFRect(const C* text, tagFRECT* out, C sep, int* sizeForm) {
  if (!out) return 0;
  double v[4];
  int r = ReadRect(text, v, sep, sizeForm, false, [](const Str<C>& s) { return ToF(s.c_str()); });
  *out = tagFRECT{v[0], v[1], v[2], v[3]};
  return r;
}

template <class V>
V ClampSize(V v) {
  return v < V() ? V() : v;
}

template <class C, class V, class Conv>
int ReadBox(const C* text, V* out, C sep, const V* def, bool clearWithoutText, Conv conv) {
  if (!out) return 0;
  // With null text and no clearWithoutText the values already in out survive, unless def replaces
  // them below.
  if (text || clearWithoutText) out[0] = out[1] = out[2] = out[3] = V();
  int n = 0;
  if (text) {
    Str<C> copy(text);
    bool form = TakeSizeForm(copy, sep);
    std::vector<View<C>> items = Split(View<C>(copy), sep);
    V v[4] = {};
    for (size_t i = 0; i < items.size() && n < 4; ++i) {
      bool last = i + 1 == items.size();
      // An empty last item, or one that starts with '*', ends the reading: "10,20,*" stops at n =
      // 2 and leaves width and height to def. Such an item further forward is converted and
      // counted.
      if (last && (items[i].empty() || items[i][0] == C('*'))) break;
      v[n++] = conv(Item(items[i]));
    }
    out[0] = v[0];
    out[1] = v[1];
    // Without the size form the last two values are right and bottom: "10,20,50,80" gives width 40
    // and height 60, while "10,20,50x80" gives 50 and 80. A right edge left of the left one gives
    // width 0.
    if (n > 2) out[2] = ClampSize(form ? v[2] : v[2] - v[0]);
    if (n > 3) out[3] = ClampSize(form ? v[3] : v[3] - v[1]);
  }
  if (n == 4) return 1;
  if (def)
    for (int i = n; i < 4; ++i) out[i] = def[i];
  return 0;
}

template <class C>
int ReadIntBox(const C* text, Box_s* out, C sep, const Box_s* def, bool clearWithoutText) {
  if (!out) return 0;
  // The current fields go in as start values because ReadBox may leave them untouched, and all
  // four are written back afterwards.
  int64_t v[4] = {out->x, out->y, out->width, out->height};
  int64_t d[4] = {};
  if (def) d[0] = def->x, d[1] = def->y, d[2] = def->width, d[3] = def->height;
  int r = ReadBox(text, v, sep, def ? d : nullptr, clearWithoutText,
                  [](const Str<C>& s) { return static_cast<int64_t>(ToI(s.c_str())); });
  *out = Box_s{To32(v[0]), To32(v[1]), To32(v[2]), To32(v[3])};
  return r;
}

template <class C, class P, class Conv>
int ReadPointArray(const C* text, P** out, C coordSep, C pointSep, Conv conv) {
  if (out) *out = nullptr;
  if (!text || !out) return 0;
  std::vector<View<C>> segments = Split(View<C>(text), pointSep);
  // The last segment counts only if it holds coordSep, so with ',' and ';' both "1,2;3,4" and
  // "1,2;3,4;" give two points.
  int count = static_cast<int>(segments.size()) - 1;
  if (Holds(segments.back(), coordSep)) ++count;
  if (count < 1) return 0;
  // The array passes to the caller, who releases it with free. The zero fill matters: a segment
  // without items is counted but skipped, so "1,2;;3,4" returns 3 and its third point is 0,0.
  P* points = static_cast<P*>(std::calloc(static_cast<size_t>(count), sizeof(P)));
  if (!points) return 0;
  int filled = 0;
  for (size_t i = 0; i < segments.size() && filled < count; ++i) {
    // Keeps an uncounted last segment from taking the slot that a skipped one left free, as the 7
    // in ";7" would.
    if (i + 1 == segments.size() && !Holds(segments[i], coordSep)) break;
    Str<C> segment = Item(segments[i]);
    decltype(P::x) xy[2] = {};
    int n = ReadCounted(View<C>(segment), coordSep, false, 2, xy, conv);
    if (n > 0) points[filled++] = P{xy[0], xy[1]};
  }
  *out = points;
  return count;
}

template <class C>
bool IsHexDigit(C c) {
  return (c >= C('0') && c <= C('9')) || (c >= C('a') && c <= C('f')) || (c >= C('A') && c <= C('F'));
}

template <class C>
int HexValue(C c) {
  if (c >= C('0') && c <= C('9')) return c - C('0');
  if (c >= C('a') && c <= C('f')) return c - C('a') + 10;
  return c - C('A') + 10;
}

// Up to two hex digits at `at` (0 when the text is shorter or has none there).
template <class C>
BYTE HexPairAt(View<C> s, size_t at) {
  int v = 0;
  // The first character that is no hex digit ends the pair, so "4G" gives 4.
  for (size_t i = at; i < at + 2 && i < s.size() && IsHexDigit(s[i]); ++i) v = v * 16 + HexValue(s[i]);
  return static_cast<BYTE>(v);
}

template <class C>
bool HoldsLetter(View<C> s) {
  for (C c : s)
    if ((c >= C('A') && c <= C('Z')) || (c >= C('a') && c <= C('z'))) return true;
  return false;
}

// The colour rule of Str2Color and Str2Color3: *raw holds the decimal value
// when the text is decimal, else r, g and b the hexadecimal pairs.
template <class C>
bool ReadColor(const C* text, BOOL hexFlag, bool* decimal, COLORREF* raw, BYTE rgb[3]) {
  if (!text || !*text) return false;
  View<C> s(text);
  bool hex = false;
  // A '#' or "0x" is removed and makes the text hexadecimal; failing that, hexFlag or a letter
  // anywhere does. So "FF8000" is read as hex pairs, but "112233" without the flag is a decimal
  // number.
  if (s[0] == C('#')) s.remove_prefix(1), hex = true;
  if (s.size() >= 2 && s[0] == C('0') && (s[1] == C('x') || s[1] == C('X'))) s.remove_prefix(2), hex = true;
  if (!hex) hex = hexFlag || HoldsLetter(s);
  if (!hex) {
    *decimal = true;
    *raw = static_cast<COLORREF>(ToL(Str<C>(s).c_str()));
    return true;
  }
  // Fewer than two characters are refused, while missing later pairs read as 0: "#FF" gives 255,
  // 0, 0.
  if (s.size() < 2) return false;
  *decimal = false;
  for (int i = 0; i < 3; ++i) rgb[i] = HexPairAt(s, static_cast<size_t>(2 * i));
  return true;
}

template <class C>
int Color(const C* text, COLORREF* out, COLORREF def, BOOL hexFlag) {
  bool decimal = false;
  COLORREF raw = 0;
  BYTE rgb[3] = {};
  bool ok = ReadColor(text, hexFlag, &decimal, &raw, rgb);
  // A COLORREF has red in its low byte, so "#FF8000" becomes 0x000080FF. A decimal text is already
  // a whole COLORREF and is taken unchanged.
  COLORREF v = !ok ? def : decimal ? raw : RGB(rgb[0], rgb[1], rgb[2]);
  if (out) *out = v;
  return ok ? 1 : 0;
}

template <class C>
int Color3(const C* text, BYTE* red, BYTE* green, BYTE* blue, BOOL hexFlag) {
  bool decimal = false;
  COLORREF raw = 0;
  BYTE rgb[3] = {};
  bool ok = ReadColor(text, hexFlag, &decimal, &raw, rgb);
  // The decimal value is split in COLORREF order, so "255" is pure red. When the text cannot be
  // read, all three outputs become 0, as there is no default here.
  if (ok && decimal) rgb[0] = GetRValue(raw), rgb[1] = GetGValue(raw), rgb[2] = GetBValue(raw);
  if (red) *red = rgb[0];
  if (green) *green = rgb[1];
  if (blue) *blue = rgb[2];
  return ok ? 1 : 0;
}

// Callers check for six characters first, since HexPairAt would quietly read missing pairs as 0.
COLORREF SixDigits(std::string_view s) { return RGB(HexPairAt(s, 0), HexPairAt(s, 2), HexPairAt(s, 4)); }

template <class C>
UINT64 IPNum(const C* text, C sep, BOOL hex) {
  if (!text) return 0;
  UINT64 v = 0;
  int bytes = 0;
  if (hex) {
    int digits = 0, pending = 0;
    for (const C* p = text; *p && bytes < 8; ++p) {
      // Separators are skipped like any other character that is no hex digit, and digits pair up
      // across them, so each byte needs both its digits. "C0-A8-00-01" gives 0xC0A80001; a single
      // digit left at the end is dropped.
      if (!IsHexDigit(*p)) continue;
      pending = pending * 16 + HexValue(*p);
      if (++digits == 2) {
        v = (v << 8) | static_cast<UINT64>(pending);
        ++bytes;
        digits = pending = 0;
      }
    }
    return v;
  }
  std::vector<View<C>> items = Split(View<C>(text), sep);
  // Nothing behind a last separator is not an item.
  if (items.back().empty()) items.pop_back();
  for (View<C> item : items) {
    if (bytes == 8) break;
    v = (v << 8) | static_cast<UINT64>(ToI(Item(item, 10).c_str()) & 0xFF);
    ++bytes;
  }
  return v;
}

}  // namespace

int Str2Point(const TCHAR* text, POINT* out, TCHAR separator, const POINT* defaultPoint) {
  return ReadPair(text, out, &POINT::x, &POINT::y, separator, defaultPoint, true,
                  [](const std::u16string& s) { return static_cast<LONG>(Arith(s.c_str())); });
}
int Str2PointA(const char* text, POINT* out, char separator, const POINT* defaultPoint) {
  return ReadPair(text, out, &POINT::x, &POINT::y, separator, defaultPoint, true,
                  [](const std::string& s) { return static_cast<LONG>(Arith(s.c_str())); });
}
int Str2FPoint(const TCHAR* text, FPoint_s* out, TCHAR separator, const FPoint_s* defaultPoint) {
  return ReadPair(text, out, &FPoint_s::x, &FPoint_s::y, separator, defaultPoint, true,
                  [](const std::u16string& s) { return ToF(s.c_str()); });
}
// Unlike the wide form, this one reads items through Arith, whose int result makes the coordinates
// whole numbers.
int Str2FPointA(const char* text, FPoint_s* out, char separator, const FPoint_s* defaultPoint) {
  return ReadPair(text, out, &FPoint_s::x, &FPoint_s::y, separator, defaultPoint, true,
                  [](const std::string& s) { return static_cast<double>(Arith(s.c_str())); });
}

int Str2FSize(const TCHAR* text, FSize_s* out, TCHAR separator, const FSize_s* defaultSize) {
  std::u16string copy;
  if (text) {
    copy = text;
    size_t at = copy.find(u'x');
    // ReadPair knows one separator only, so the first 'x' is turned into it on a copy: "1.5x2.5"
    // works with ','. An upper-case 'X' is not replaced here.
    if (separator != u'x' && at != std::u16string::npos) copy[at] = separator;
  }
  // A '*' item keeps the default, as for points.
  return ReadPair(text ? copy.c_str() : nullptr, out, &FSize_s::cx, &FSize_s::cy, separator, defaultSize, true,
                  [](const std::u16string& s) { return ToF(s.c_str()); });
}

int Str2Size(const TCHAR* text, SIZE* out, int* suffix1, int* suffix2, TCHAR separator, const SIZE* defaultSize) {
  return ReadSize(text, out, suffix1, suffix2, separator, defaultSize);
}
int Str2SizeA(const char* text, SIZE* out, int* suffix1, int* suffix2, char separator, const SIZE* defaultSize) {
  return ReadSize(text, out, suffix1, suffix2, separator, defaultSize);
}

int Str2Size2(const TCHAR* text, int* width, int* height, TCHAR separator) {
  // Both outputs are required, and they stay untouched when an argument is null. Unlike Str2Size,
  // this form knows no suffixes, "mm" items or defaults.
  if (!text || !width || !height) return 0;
  *width = *height = 0;
  std::u16string_view s(text);
  int v[2] = {};
  int n = ReadCounted(s, SizeSeparator(s, separator), true, 2, v, [](const std::u16string& i) { return ToI(i.c_str()); });
  *width = v[0];
  *height = v[1];
  return n == 2 ? 1 : 0;
}

// The separator argument has no effect: ReadPointAndSize splits at ',' and 'x' whatever the caller
// passes.
int Str2PointAndSize(const TCHAR* text, POINT* point, SIZE* size, TCHAR, const POINT* defaultPoint,
                     const SIZE* defaultSize) {
  return ReadPointAndSize(text, point, size, defaultPoint, defaultSize);
}
int Str2PointAndSizeA(const char* text, POINT* point, SIZE* size, char, const POINT* defaultPoint,
                      const SIZE* defaultSize) {
  return ReadPointAndSize(text, point, size, defaultPoint, defaultSize);
}

// Takes exactly four items; Str2RectA and the FRect forms accept more and ignore the extra ones.
int Str2Rect(const TCHAR* text, RECT* out, TCHAR separator, int* sizeForm) {
  return ReadIntRect(text, out, separator, sizeForm, true);
}
int Str2RectA(const char* text, RECT* out, char separator, int* sizeForm) {
  return ReadIntRect(text, out, separator, sizeForm, false);
}
int Str2FRect(const TCHAR* text, tagFRECT* out, TCHAR separator, int* sizeForm) {
  return ReadFRect(text, out, separator, sizeForm);
}
int Str2FRectA(const char* text, tagFRECT* out, char separator, int* sizeForm) {
  return ReadFRect(text, out, separator, sizeForm);
}

int Str2Box(const TCHAR* text, Box_s* out, TCHAR separator, const Box_s* defaultBox) {
  return ReadIntBox(text, out, separator, defaultBox, true);
}
// Null text without a default keeps the box as it was, where Str2Box would clear it.
int Str2BoxA(const char* text, Box_s* out, char separator, const Box_s* defaultBox) {
  return ReadIntBox(text, out, separator, defaultBox, false);
}
int Str2FBox(const TCHAR* text, FBox_s* out, TCHAR separator, const FBox_s* defaultBox) {
  if (!out) return 0;
  double v[4] = {out->x, out->y, out->width, out->height};
  double d[4] = {};
  if (defaultBox) d[0] = defaultBox->x, d[1] = defaultBox->y, d[2] = defaultBox->width, d[3] = defaultBox->height;
  int r = ReadBox(text, v, separator, defaultBox ? d : nullptr, true,
                  [](const std::u16string& s) { return ToF(s.c_str()); });
  *out = FBox_s{v[0], v[1], v[2], v[3]};
  return r;
}

int Str2PointArray(const TCHAR* text, POINT** out, TCHAR coordinateSeparator, TCHAR pointSeparator) {
  return ReadPointArray(text, out, coordinateSeparator, pointSeparator,
                        [](const std::u16string& s) { return ToL(s.c_str()); });
}
int Str2PointArrayA(const char* text, POINT** out, char coordinateSeparator, char pointSeparator) {
  return ReadPointArray(text, out, coordinateSeparator, pointSeparator,
                        [](const std::string& s) { return ToL(s.c_str()); });
}
int Str2FPointArray(const TCHAR* text, FPoint_s** out, TCHAR coordinateSeparator, TCHAR pointSeparator) {
  return ReadPointArray(text, out, coordinateSeparator, pointSeparator,
                        [](const std::u16string& s) { return ToF(s.c_str()); });
}
int Str2FPointArrayA(const char* text, FPoint_s** out, char coordinateSeparator, char pointSeparator) {
  return ReadPointArray(text, out, coordinateSeparator, pointSeparator,
                        [](const std::string& s) { return ToF(s.c_str()); });
}

int Str2Color(const TCHAR* text, COLORREF* out, COLORREF defaultColor, BOOL hex) {
  return Color(text, out, defaultColor, hex);
}
int Str2Color3(const TCHAR* text, BYTE* red, BYTE* green, BYTE* blue, BOOL hex) {
  return Color3(text, red, green, blue, hex);
}
int Str2Color3A(const char* text, BYTE* red, BYTE* green, BYTE* blue, BOOL hex) {
  return Color3(text, red, green, blue, hex);
}

int Str2ColorA(const char* text, COLORREF* out, COLORREF defaultColor, BOOL hex) {
  COLORREF v = defaultColor;
  int ok = 0;
  if (text && *text) {
    std::string_view s(text);
    bool hash = s[0] == '#';
    if (hash) s.remove_prefix(1);
    // Stricter than ReadColor: letters or "0x" do not switch to hexadecimal, only '#' or the hex
    // flag does. The hex form then needs six characters, so "#FFF" yields the default and 0.
    if (!hash && !hex) {
      v = static_cast<COLORREF>(ToL(std::string(s).c_str()));
      ok = 1;
    } else if (s.size() >= 6) {
      v = SixDigits(s);
      ok = 1;
    }
  }
  if (out) *out = v;
  return ok;
}

int Str2ColorIntA(const char* text, COLORREF* out, COLORREF defaultColor) {
  COLORREF v = defaultColor;
  int ok = 0;
  if (text && *text) {
    // Here '#' alone decides: without it the text is read as a decimal COLORREF, and with it six
    // characters must follow.
    if (text[0] != '#') {
      v = static_cast<COLORREF>(ToL(text));
      ok = 1;
    } else if (std::strlen(text + 1) >= 6) {
      v = SixDigits(text + 1);
      ok = 1;
    }
  }
  if (out) *out = v;
  return ok;
}

UINT64 Str2IPNum(const TCHAR* text, TCHAR separator, BOOL hex) { return IPNum(text, separator, hex); }
UINT64 Str2IPNumA(const char* text, char separator, BOOL hex) { return IPNum(text, separator, hex); }

int Str2FloorIndex(const char* text) {
  if (!text) return 30;
  std::string head(text);
  // Everything from the first F on is dropped, so "3F" is read as 3 and gives 36. A text with
  // nothing before the F gives 30, like null.
  size_t f = head.find_first_of("Ff");
  if (f != std::string::npos) head.resize(f);
  if (head.size() > 19) head.resize(19);  // the floor work buffer holds 20 bytes
  if (head.empty()) return 30;
  char c = head[0];
  // Whole floors lie two steps apart around 30, which leaves the odd indices to the 'M' levels:
  // "B2" and "L2" give 26, "M1" gives 29.
  if (c == 'B' || c == 'b' || c == 'L' || c == 'l') return 30 - 2 * ToI(head.c_str() + 1);
  if (c == 'M' || c == 'm') return 31 - 2 * ToI(head.c_str() + 1);
  return 30 + 2 * ToI(head.c_str());
}

int StrGetFloorName(int index, char* out) {
  if (!out) return 0;
  const char* prefix = "";
  const char* suffix = "";
  int number;
  if (index == 30) {
    prefix = "L";
    number = 0;
  } else if (index > 30) {
    // The division drops the half step of an odd index, so 36 and 37 both become "3F".
    number = (index - 30) / 2;
    suffix = "F";
  } else {
    prefix = "B";
    // Taken in 64 bits because 30 minus a very low index would overflow an int; the half fits
    // again.
    number = static_cast<int>((30LL - index) / 2);
  }
  char work[32];
  int n = FormatA(work, sizeof work, "%s%d%s", prefix, number, suffix);
  // Copies the text with its NUL. out needs 12 bytes to cover any index: a letter, up to ten
  // digits and the NUL.
  std::memcpy(out, work, static_cast<size_t>(n) + 1);
  return n;
}
