// The printf engine: one core over the output character type, fed by an
// argument source (a va_list, or an array of typed arguments). The output goes
// straight into the caller's buffer; only texts that cross widths use the heap.
#include "platform/base/format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/base/codepage.h"

namespace {

using platform::format_detail::Arg;
using platform::format_detail::ArgKind;

// Widths and precisions beyond this are pathological; they are capped so that
// the length arithmetic cannot overflow.
constexpr int kMaxNumber = INT_MAX;
// snprintf is asked for at most this many fraction digits.
constexpr int kMaxFloatPrecision = 1000;
// Hex digits of fraction that %a prints without a precision (as on Windows).
constexpr int kHexFloatDigits = 13;

enum class Len : uint8_t { None, hh, h, l, ll, L, I, I32, I64, z, j, t, w };

struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  bool widthStar = false, precStar = false;
  int width = 0;   // 0 = none
  int prec = -1;   // -1 = none
  Len len = Len::None;
  char conv = 0;
};

// Bits an integer conversion reads for a length modifier.
int IntegerBits(Len len) {
  switch (len) {
    case Len::hh:
      return 8;
    case Len::h:
      return 16;
    case Len::ll:
    case Len::L:
    case Len::I64:
    case Len::j:
      return 64;
    case Len::I:
    case Len::z:
    case Len::t:
      return static_cast<int>(sizeof(void*) * 8);
    default:
      return 32;
  }
}

bool IsIntegerConv(char c) { return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o'; }
bool IsFloatConv(char c) {
  return c == 'e' || c == 'E' || c == 'f' || c == 'F' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}
bool IsTextConv(char c) { return c == 's' || c == 'S'; }
bool IsCharConv(char c) { return c == 'c' || c == 'C'; }

// Whether a %s/%c-family specifier names a UTF-16 argument in a format of the
// given width: h always 8-bit, l/w always UTF-16, otherwise the lower-case
// letter is the format's own width and the upper-case one the other.
bool WantsWide(const Spec& s, bool formatWide) {
  if (s.len == Len::h || s.len == Len::hh) return false;
  if (s.len == Len::l || s.len == Len::ll || s.len == Len::w) return true;
  bool upper = s.conv == 'S' || s.conv == 'C';
  return upper ? !formatWide : formatWide;
}

template <class Ch>
struct Sink {
  Ch* buf;
  size_t room;  // units that may be written before the terminating NUL
  size_t len = 0;

  Sink(Ch* b, size_t cap) : buf(b), room(cap > 0 && b ? cap - 1 : 0) {}

  void Put(Ch c) {
    if (len < room) buf[len] = c;
    ++len;
  }
  void Put(const Ch* s, size_t n) {
    if (len < room) std::memcpy(buf + len, s, std::min(n, room - len) * sizeof(Ch));
    len += n;
  }
  void Fill(Ch c, size_t n) {
    if (len < room) std::fill_n(buf + len, std::min(n, room - len), c);
    len += n;
  }
  // ASCII text (numbers from snprintf, "(null)") in the output width.
  void PutAscii(const char* s, size_t n) {
    if constexpr (sizeof(Ch) == 1) {
      Put(s, n);
    } else {
      size_t k = len < room ? std::min(n, room - len) : 0;
      for (size_t i = 0; i < k; ++i) buf[len + i] = static_cast<unsigned char>(s[i]);
      len += n;
    }
  }
};

// ------------------------------------------------------------ argument sources

class VaSource {
 public:
  explicit VaSource(va_list ap) { va_copy(ap_, ap); }
  ~VaSource() { va_end(ap_); }
  VaSource(const VaSource&) = delete;
  VaSource& operator=(const VaSource&) = delete;

  bool Star(int& v) {
    v = va_arg(ap_, int);
    return true;
  }

  // Reads the argument as the specifier says it was passed.
  bool Next(const Spec& s, bool formatWide, Arg& a) {
    if (IsIntegerConv(s.conv)) {
      bool isSigned = s.conv == 'd' || s.conv == 'i';
      a.kind = isSigned ? ArgKind::Signed : ArgKind::Unsigned;
      switch (IntegerBits(s.len)) {
        case 8:
        case 16:
        case 32:
          a.bits = isSigned ? static_cast<uint64_t>(static_cast<int64_t>(va_arg(ap_, int)))
                            : static_cast<uint64_t>(va_arg(ap_, unsigned));
          break;
        default:
          a.bits = isSigned ? static_cast<uint64_t>(va_arg(ap_, long long)) : va_arg(ap_, unsigned long long);
          break;
      }
      return true;
    }
    if (IsFloatConv(s.conv)) {
      a.kind = ArgKind::Double;
      a.real = va_arg(ap_, double);
      return true;
    }
    if (IsCharConv(s.conv)) {
      a.kind = WantsWide(s, formatWide) ? ArgKind::Char16 : ArgKind::Char8;
      a.bits = static_cast<uint64_t>(static_cast<int64_t>(va_arg(ap_, int)));
      return true;
    }
    if (IsTextConv(s.conv)) {
      a.kind = WantsWide(s, formatWide) ? ArgKind::Text16 : ArgKind::Text8;
      a.ptr = va_arg(ap_, const void*);
      a.length = Arg::kNulTerminated;
      return true;
    }
    // 'p'
    a.kind = ArgKind::Pointer;
    a.ptr = va_arg(ap_, const void*);
    return true;
  }

 private:
  va_list ap_;
};

class ArraySource {
 public:
  ArraySource(const Arg* args, size_t count) : args_(args), count_(args ? count : 0) {}

  bool Star(int& v) {
    if (next_ >= count_) return false;
    const Arg& a = args_[next_];
    if (a.kind == ArgKind::Signed || a.kind == ArgKind::Char8) {
      auto x = static_cast<int64_t>(a.bits);
      v = static_cast<int>(std::clamp<int64_t>(x, INT_MIN, INT_MAX));
    } else if (a.kind == ArgKind::Unsigned || a.kind == ArgKind::Char16) {
      v = static_cast<int>(std::min<uint64_t>(a.bits, INT_MAX));
    } else {
      return false;
    }
    ++next_;
    return true;
  }

  bool Next(const Spec&, bool, Arg& a) {
    if (next_ >= count_) return false;
    a = args_[next_++];
    return a.kind != ArgKind::None;
  }

 private:
  const Arg* args_;
  size_t count_;
  size_t next_ = 0;
};

// ------------------------------------------------------------------ renderers

template <class Ch>
class Engine {
 public:
  explicit Engine(Sink<Ch>& out) : out_(out) {}

  template <class Source>
  void Run(const Ch* fmt, Source& src) {
    if (!fmt) return;
    const Ch* p = fmt;
    while (*p) {
      const Ch* run = p;
      while (*p && *p != '%') ++p;
      if (p > run) out_.Put(run, static_cast<size_t>(p - run));
      if (!*p) break;
      p = Specifier(p, src);
    }
  }

 private:
  static constexpr bool kWide = sizeof(Ch) == 2;

  // Handles the specifier at `start` ('%'); returns where the format goes on.
  template <class Source>
  const Ch* Specifier(const Ch* start, Source& src) {
    Spec s;
    const Ch* p = start + 1;
    for (;; ++p) {
      if (*p == '-') s.left = true;
      else if (*p == '+') s.plus = true;
      else if (*p == ' ') s.space = true;
      else if (*p == '#') s.alt = true;
      else if (*p == '0') s.zero = true;
      else break;
    }
    if (*p == '*') {
      s.widthStar = true;
      ++p;
    } else {
      p = Number(p, s.width);
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        s.precStar = true;
        ++p;
      } else {
        s.prec = 0;
        p = Number(p, s.prec);
      }
    }
    switch (*p) {
      case 'h':
        ++p;
        if (*p == 'h') {
          s.len = Len::hh;
          ++p;
        } else {
          s.len = Len::h;
        }
        break;
      case 'l':
        ++p;
        if (*p == 'l') {
          s.len = Len::ll;
          ++p;
        } else {
          s.len = Len::l;
        }
        break;
      case 'L': s.len = Len::L; ++p; break;
      case 'z': s.len = Len::z; ++p; break;
      case 'j': s.len = Len::j; ++p; break;
      case 't': s.len = Len::t; ++p; break;
      case 'w': s.len = Len::w; ++p; break;
      case 'I':
        ++p;
        if (p[0] == '3' && p[1] == '2') {
          s.len = Len::I32;
          p += 2;
        } else if (p[0] == '6' && p[1] == '4') {
          s.len = Len::I64;
          p += 2;
        } else {
          s.len = Len::I;
        }
        break;
      default:
        break;
    }
    const Ch c = *p;
    if (c == 0) {  // the format ends inside the specifier
      return Literal(start, p);
    }
    const Ch* after = p + 1;
    if (c == '%') {
      out_.Put(static_cast<Ch>('%'));
      return after;
    }
    s.conv = c < 0x80 ? static_cast<char>(c) : 0;
    if (!(IsIntegerConv(s.conv) || IsFloatConv(s.conv) || IsTextConv(s.conv) || IsCharConv(s.conv) ||
          s.conv == 'p')) {
      return Literal(start, after);  // unknown, and %n which is never honoured
    }
    if (s.widthStar) {
      int w = 0;
      if (!src.Star(w)) return Literal(start, after);
      if (w < 0) {
        s.left = true;
        w = w == INT_MIN ? INT_MAX : -w;
      }
      s.width = w;
    }
    if (s.precStar) {
      int pr = 0;
      if (!src.Star(pr)) return Literal(start, after);
      s.prec = pr < 0 ? -1 : pr;  // a negative precision counts as none
    }
    Arg a;
    if (!src.Next(s, kWide, a)) return Literal(start, after);
    Render(s, a);
    return after;
  }

  static const Ch* Number(const Ch* p, int& v) {
    long long n = 0;
    bool any = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
      any = true;
      n = std::min<long long>(n * 10 + (*p - '0'), kMaxNumber);
    }
    if (any) v = static_cast<int>(n);
    return p;
  }

  // Copies a specifier as it stands; returns where the format goes on.
  const Ch* Literal(const Ch* from, const Ch* to) {
    out_.Put(from, static_cast<size_t>(to - from));
    return to;
  }

  void Render(const Spec& s, const Arg& a) {
    const bool text = a.kind == ArgKind::Text8 || a.kind == ArgKind::Text16;
    if (IsIntegerConv(s.conv)) {
      switch (a.kind) {
        case ArgKind::Double:
          return Integer(s, SaturateToInt(a.real));
        case ArgKind::Pointer:
          return Integer(s, reinterpret_cast<uintptr_t>(a.ptr));
        case ArgKind::Text8:
        case ArgKind::Text16:
          return Text(WithoutPrecision(s), a);
        default:
          return Integer(s, a.bits);
      }
    }
    if (IsFloatConv(s.conv)) {
      switch (a.kind) {
        case ArgKind::Double:
          return Float(s, a.real);
        case ArgKind::Signed:
        case ArgKind::Char8:
          return Float(s, static_cast<double>(static_cast<int64_t>(a.bits)));
        case ArgKind::Unsigned:
        case ArgKind::Char16:
          return Float(s, static_cast<double>(a.bits));
        case ArgKind::Pointer:
          return Pointer(s, a.ptr);
        default:
          return Text(WithoutPrecision(s), a);
      }
    }
    if (s.conv == 'p') {
      if (a.kind == ArgKind::Double) {
        Spec g = s;
        g.conv = 'g';
        return Float(g, a.real);
      }
      return Pointer(s, a.kind == ArgKind::Pointer || text ? a.ptr : reinterpret_cast<const void*>(a.bits));
    }
    if (IsCharConv(s.conv)) {
      switch (a.kind) {
        case ArgKind::Char8:
        case ArgKind::Char16:
          return Char(s, a.kind == ArgKind::Char16, a.bits);
        case ArgKind::Signed:
        case ArgKind::Unsigned:
          return Char(s, WantsWide(s, kWide), a.bits);
        case ArgKind::Double:
          return Char(s, WantsWide(s, kWide), SaturateToInt(a.real));
        case ArgKind::Pointer:
          return Pointer(s, a.ptr);
        default:
          return Text(WithoutPrecision(s), a);
      }
    }
    // %s family
    switch (a.kind) {
      case ArgKind::Text8:
      case ArgKind::Text16:
        return Text(s, a);
      case ArgKind::Char8:
      case ArgKind::Char16:
        return Char(s, a.kind == ArgKind::Char16, a.bits);
      case ArgKind::Signed:
      case ArgKind::Unsigned: {
        char digits[24];
        int n = a.kind == ArgKind::Signed ? snprintf(digits, sizeof digits, "%lld", static_cast<long long>(a.bits))
                                          : snprintf(digits, sizeof digits, "%llu",
                                                     static_cast<unsigned long long>(a.bits));
        return Padded(s, digits, static_cast<size_t>(n));
      }
      case ArgKind::Double: {
        char digits[40];
        int n = snprintf(digits, sizeof digits, "%g", a.real);
        return Padded(s, digits, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof digits) - 1)));
      }
      default:  // Pointer
        if (!a.ptr) return Padded(s, "(null)", 6);
        return Pointer(s, a.ptr);
    }
  }

  static Spec WithoutPrecision(Spec s) {
    s.prec = -1;
    return s;
  }

  static uint64_t SaturateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return static_cast<uint64_t>(INT64_MAX);
    if (d <= -9223372036854775808.0) return static_cast<uint64_t>(INT64_MIN);
    return static_cast<uint64_t>(static_cast<int64_t>(d));
  }

  void PadBefore(const Spec& s, size_t n, bool zeroAllowed) {
    if (s.left || static_cast<size_t>(s.width) <= n) return;
    out_.Fill(static_cast<Ch>(s.zero && zeroAllowed ? '0' : ' '), static_cast<size_t>(s.width) - n);
  }
  void PadAfter(const Spec& s, size_t n) {
    if (s.left && static_cast<size_t>(s.width) > n) out_.Fill(static_cast<Ch>(' '), static_cast<size_t>(s.width) - n);
  }

  // An ASCII text (precision cuts it), padded to the width.
  void Padded(const Spec& s, const char* t, size_t n) {
    if (s.prec >= 0) n = std::min(n, static_cast<size_t>(s.prec));
    PadBefore(s, n, true);
    out_.PutAscii(t, n);
    PadAfter(s, n);
  }

  void Integer(const Spec& s, uint64_t bits) {
    const int nbits = IntegerBits(s.len);
    if (nbits < 64) bits &= (uint64_t{1} << nbits) - 1;
    const bool isSigned = s.conv == 'd' || s.conv == 'i';
    bool negative = false;
    uint64_t mag = bits;
    if (isSigned && nbits < 64 && (bits >> (nbits - 1)) & 1) {
      negative = true;
      mag = (uint64_t{1} << nbits) - bits;
    } else if (isSigned && nbits == 64 && static_cast<int64_t>(bits) < 0) {
      negative = true;
      mag = 0 - bits;
    }
    const unsigned base = (s.conv == 'x' || s.conv == 'X') ? 16 : s.conv == 'o' ? 8 : 10;
    const char* digitSet = s.conv == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[24];
    size_t nd = 0;
    for (uint64_t v = mag; v; v /= base) digits[sizeof digits - 1 - nd++] = digitSet[v % base];
    const char* d = digits + sizeof digits - nd;

    char prefix[3];
    size_t np = 0;
    if (isSigned) {
      if (negative) prefix[np++] = '-';
      else if (s.plus) prefix[np++] = '+';
      else if (s.space) prefix[np++] = ' ';
    }
    if (s.alt && base == 16 && mag != 0) {
      prefix[np++] = '0';
      prefix[np++] = s.conv == 'X' ? 'X' : 'x';
    }
    // Zeros that the precision (minimum digits) asks for; with no precision a
    // single 0 for the value 0. '#' with %o makes the first digit a 0.
    size_t zeros = 0;
    if (s.prec >= 0) {
      if (static_cast<size_t>(s.prec) > nd) zeros = static_cast<size_t>(s.prec) - nd;
    } else if (nd == 0) {
      zeros = 1;
    }
    if (s.alt && base == 8 && zeros == 0 && (nd == 0 || d[0] != '0')) zeros = 1;
    size_t body = np + zeros + nd;
    if (s.zero && !s.left && s.prec < 0 && static_cast<size_t>(s.width) > body) {
      zeros += static_cast<size_t>(s.width) - body;
      body = static_cast<size_t>(s.width);
    }
    PadBefore(s, body, false);
    out_.PutAscii(prefix, np);
    out_.Fill(static_cast<Ch>('0'), zeros);
    out_.PutAscii(d, nd);
    PadAfter(s, body);
  }

  void Pointer(const Spec& s, const void* ptr) {
    Spec x;
    x.conv = 'X';
    x.len = Len::I;
    x.prec = static_cast<int>(sizeof(void*) * 2);
    x.width = s.width;
    x.left = s.left;
    Integer(x, reinterpret_cast<uintptr_t>(ptr));
  }

  void Float(const Spec& s, double v) {
    char spec[32];
    size_t k = 0;
    spec[k++] = '%';
    if (s.plus) spec[k++] = '+';
    if (s.space) spec[k++] = ' ';
    if (s.alt) spec[k++] = '#';
    int prec = s.prec;
    if (prec < 0 && (s.conv == 'a' || s.conv == 'A')) prec = kHexFloatDigits;
    if (prec >= 0) {
      k += static_cast<size_t>(snprintf(spec + k, sizeof spec - k, ".%d", std::min(prec, kMaxFloatPrecision)));
    }
    spec[k++] = s.conv;
    spec[k] = 0;

    char small[384];
    std::string large;
    const char* t = small;
    int n;
    if (std::isnan(v) && std::signbit(v) && IndeterminateNan(v)) {
      t = (s.conv >= 'a') ? "-nan(ind)" : "-NAN(IND)";
      n = 9;
    } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
      n = snprintf(small, sizeof small, spec, v);
      if (n >= static_cast<int>(sizeof small)) {
        large.resize(static_cast<size_t>(n));
        snprintf(large.data(), large.size() + 1, spec, v);
        t = large.data();
      }
#pragma GCC diagnostic pop
      if (n < 0) return;
    }
    const size_t len = static_cast<size_t>(n);
    const size_t width = static_cast<size_t>(s.width);
    if (s.zero && !s.left && std::isfinite(v) && width > len) {
      // Zeros go after the sign and the 0x of %a.
      size_t head = (t[0] == '-' || t[0] == '+' || t[0] == ' ') ? 1 : 0;
      if ((s.conv == 'a' || s.conv == 'A') && len >= head + 2 && t[head] == '0') head += 2;
      out_.PutAscii(t, head);
      out_.Fill(static_cast<Ch>('0'), width - len);
      out_.PutAscii(t + head, len - head);
      return;
    }
    PadBefore(s, len, false);
    out_.PutAscii(t, len);
    PadAfter(s, len);
  }

  static bool IndeterminateNan(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b == 0xFFF8000000000000ull;
  }

  // One character given as 8-bit (wide == false) or UTF-16 code.
  void Char(const Spec& s, bool wide, uint64_t code) {
    Arg a;
    char c8 = static_cast<char>(code);
    char16_t c16 = static_cast<char16_t>(code);
    a.kind = wide ? ArgKind::Text16 : ArgKind::Text8;
    a.ptr = wide ? static_cast<const void*>(&c16) : static_cast<const void*>(&c8);
    a.length = 1;
    Text(WithoutPrecision(s), a);
  }

  void Text(const Spec& s, const Arg& a) {
    const bool argWide = a.kind == ArgKind::Text16;
    const size_t max = s.prec >= 0 ? static_cast<size_t>(s.prec) : Arg::kNulTerminated;
    if (!a.ptr) return Padded(s, "(null)", 6);
    size_t n;
    if (argWide) {
      auto* t = static_cast<const char16_t*>(a.ptr);
      n = a.length != Arg::kNulTerminated ? std::min(a.length, max) : Length(t, max);
      if constexpr (kWide) {
        return Units(s, t, n);
      } else {
        std::string narrow = platform::WideToAnsi(std::u16string_view(t, n));
        return Units(s, narrow.data(), narrow.size());
      }
    } else {
      auto* t = static_cast<const char*>(a.ptr);
      n = a.length != Arg::kNulTerminated ? std::min(a.length, max) : Length(t, max);
      if constexpr (kWide) {
        std::u16string wide = platform::AnsiToWide(std::string_view(t, n));
        return Units(s, wide.data(), wide.size());
      } else {
        return Units(s, t, n);
      }
    }
  }

  template <class T>
  static size_t Length(const T* t, size_t max) {
    size_t n = 0;
    while (n < max && t[n]) ++n;
    return n;
  }

  void Units(const Spec& s, const Ch* t, size_t n) {
    PadBefore(s, n, true);
    out_.Put(t, n);
    PadAfter(s, n);
  }

  Sink<Ch>& out_;
};

template <class Ch, class Source>
int Format(Ch* buf, size_t cap, const Ch* fmt, Source& src) {
  Sink<Ch> out(buf, cap);
  Engine<Ch>(out).Run(fmt, src);
  if (buf && cap > 0) buf[std::min(out.len, out.room)] = 0;
  return out.len > static_cast<size_t>(INT_MAX) ? -1 : static_cast<int>(out.len);
}

// Formats into a stack buffer first; only a long result is formatted again
// into a string of the right size. `again` redoes the formatting.
template <class Ch, class Run>
std::basic_string<Ch> ToString(Run run) {
  Ch small[512];
  int n = run(small, sizeof small / sizeof small[0]);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small / sizeof small[0]) return std::basic_string<Ch>(small, static_cast<size_t>(n));
  std::basic_string<Ch> out(static_cast<size_t>(n), Ch{});
  run(out.data(), out.size() + 1);
  return out;
}

}  // namespace

int VFormatA(char* buf, size_t cap, const char* fmt, va_list ap) {
  VaSource src(ap);
  return Format(buf, cap, fmt, src);
}

int VFormatW(char16_t* buf, size_t cap, const char16_t* fmt, va_list ap) {
  VaSource src(ap);
  return Format(buf, cap, fmt, src);
}

int FormatA(char* buf, size_t cap, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = VFormatA(buf, cap, fmt, ap);
  va_end(ap);
  return n;
}

int FormatW(char16_t* buf, size_t cap, const char16_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = VFormatW(buf, cap, fmt, ap);
  va_end(ap);
  return n;
}

namespace platform {

std::string VStrFormatA(const char* fmt, va_list ap) {
  return ToString<char>([&](char* b, size_t cap) { return VFormatA(b, cap, fmt, ap); });
}

std::u16string VStrFormatW(const char16_t* fmt, va_list ap) {
  return ToString<char16_t>([&](char16_t* b, size_t cap) { return VFormatW(b, cap, fmt, ap); });
}

std::string StrFormatA(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = VStrFormatA(fmt, ap);
  va_end(ap);
  return s;
}

std::u16string StrFormatW(const char16_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::u16string s = VStrFormatW(fmt, ap);
  va_end(ap);
  return s;
}

namespace format_detail {

int FormatArgs(char* buf, size_t cap, const char* fmt, const Arg* args, size_t count) {
  ArraySource src(args, count);
  return Format(buf, cap, fmt, src);
}

int FormatArgs(char16_t* buf, size_t cap, const char16_t* fmt, const Arg* args, size_t count) {
  ArraySource src(args, count);
  return Format(buf, cap, fmt, src);
}

std::string StrFormatArgs(const char* fmt, const Arg* args, size_t count) {
  return ToString<char>([&](char* b, size_t cap) { return FormatArgs(b, cap, fmt, args, count); });
}

std::u16string StrFormatArgs(const char16_t* fmt, const Arg* args, size_t count) {
  return ToString<char16_t>([&](char16_t* b, size_t cap) { return FormatArgs(b, cap, fmt, args, count); });
}

}  // namespace format_detail
}  // namespace platform
