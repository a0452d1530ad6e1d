// Code-page conversion: an own UTF-8 codec (the hot path of the system: every
// reply, database text and file goes through it) and iconv for the other
// code sets, with ASCII runs copied without calling iconv.
#include "platform/base/codepage.h"
#include "platform/base/utf8_detail.h"

#include <errno.h>
#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// ---------------------------------------------------------------- ANSI setting

struct AnsiSetting {
  std::shared_mutex lock;
  std::string name;
  UINT number = 0;
  bool asciiCompatible = true;
  unsigned generation = 0;
};

bool LooksAsciiCompatible(const std::string& upper) {
  // Code sets in which a byte below 0x80 is always a whole character and
  // never the lead byte of a sequence (trail bytes may still be below 0x80).
  static const char* const kPrefixes[] = {"CP", "WINDOWS-", "ISO-8859", "ISO8859", "EUC", "UHC", "GBK", "GB18030",
                                          "GB2312", "BIG5", "SHIFT_JIS", "SJIS", "ASCII", "US-ASCII", "LATIN",
                                          "KOI8", "UTF-8", "UTF8", "JOHAB"};
  for (const char* p : kPrefixes) {
    if (upper.rfind(p, 0) == 0) return upper != "CP1200" && upper != "CP1201" && upper != "CP65000";
  }
  return false;
}

UINT NumberOfCodeSet(const std::string& upper) {
  if (upper == "UTF-8" || upper == "UTF8") return CP_UTF8;
  if (upper == "EUC-KR" || upper == "UHC") return 949;
  const char* digits = upper.c_str();
  while (*digits && (*digits < '0' || *digits > '9')) ++digits;
  return *digits ? static_cast<UINT>(std::strtoul(digits, nullptr, 10)) : 0;
}

void ApplyName(AnsiSetting& s, const std::string& requested) {
  s.name = requested.empty() ? "CP949" : requested;
  std::string upper = s.name;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  s.number = NumberOfCodeSet(upper);
  s.asciiCompatible = LooksAsciiCompatible(upper);
  ++s.generation;
}

AnsiSetting& Ansi() {
  static AnsiSetting* setting = [] {
    auto* s = new AnsiSetting;
    const char* env = std::getenv("KORVATH_ANSI_CODEPAGE");
    ApplyName(*s, env ? env : "");
    return s;
  }();
  return *setting;
}

// ---------------------------------------------------------------- UTF-8 codec

// Decodes UTF-8; malformed input becomes one U+FFFD per maximal ill-formed
// subpart (the practice the Unicode standard recommends), so the output never
// depends on what follows a broken sequence. Write=false only counts.
// The portable form: the reference that the fast form below must match unit
// for unit (fuzz_text_decoding compares the two on every input).
template <bool Write>
size_t DecodeUtf8Portable(const unsigned char* s, size_t n, char16_t* out) {
  size_t i = 0, o = 0;
  while (i < n) {
    unsigned char b = s[i];
    if (b < 0x80) {
      // ASCII runs eight bytes at a time.
      while (i + 8 <= n) {
        uint64_t word;
        std::memcpy(&word, s + i, 8);
        if (word & 0x8080808080808080ull) break;
        if constexpr (Write) {
          for (int k = 0; k < 8; ++k) out[o + k] = s[i + k];
        }
        i += 8;
        o += 8;
      }
      while (i < n && s[i] < 0x80) {
        if constexpr (Write) out[o] = s[i];
        ++o;
        ++i;
      }
      continue;
    }
    // Well-formed two- and three-byte forms (Hangul and most of the BMP) first.
    if ((b & 0xF0) == 0xE0 && i + 2 < n) {
      unsigned char c1 = s[i + 1], c2 = s[i + 2];
      if ((c1 & 0xC0) == 0x80 && (c2 & 0xC0) == 0x80) {
        uint32_t cp = ((b & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu);
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
          if constexpr (Write) out[o] = static_cast<char16_t>(cp);
          ++o;
          i += 3;
          continue;
        }
      }
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      if constexpr (Write) out[o] = static_cast<char16_t>(((b & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu));
      ++o;
      i += 2;
      continue;
    }
    // Everything else: four-byte forms and malformed input.
    int need;
    unsigned char lo = 0x80, hi = 0xBF;
    uint32_t cp;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      if constexpr (Write) out[o] = kReplacement;
      ++o;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      unsigned char c = s[j];
      unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
      if (c < l || c > h) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      if constexpr (Write) out[o] = kReplacement;
      ++o;
      i = j;
      continue;
    }
    if (cp >= 0x10000) {
      if constexpr (Write) {
        uint32_t v = cp - 0x10000;
        out[o] = static_cast<char16_t>(0xD800 + (v >> 10));
        out[o + 1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
      }
      o += 2;
    } else {
      if constexpr (Write) out[o] = static_cast<char16_t>(cp);
      ++o;
    }
    i = j;
  }
  return o;
}

// Encodes UTF-16 as UTF-8; a lone surrogate becomes U+FFFD (EF BF BD).
// The portable form, the reference of the fast form below.
template <bool Write>
size_t EncodeUtf8Portable(const char16_t* s, size_t n, char* out) {
  size_t i = 0, o = 0;
  while (i < n) {
    uint32_t c = s[i];
    if (c < 0x80) {
      while (i + 4 <= n) {
        uint64_t word;
        std::memcpy(&word, s + i, 8);
        if (word & 0xFF80FF80FF80FF80ull) break;
        if constexpr (Write) {
          for (int k = 0; k < 4; ++k) out[o + k] = static_cast<char>(s[i + k]);
        }
        i += 4;
        o += 4;
      }
      while (i < n && s[i] < 0x80) {
        if constexpr (Write) out[o] = static_cast<char>(s[i]);
        ++o;
        ++i;
      }
      continue;
    }
    ++i;
    if (c < 0x800) {
      if constexpr (Write) {
        out[o] = static_cast<char>(0xC0 | (c >> 6));
        out[o + 1] = static_cast<char>(0x80 | (c & 0x3F));
      }
      o += 2;
    } else if (c < 0xD800 || c > 0xDFFF) {
      if constexpr (Write) {
        out[o] = static_cast<char>(0xE0 | (c >> 12));
        out[o + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[o + 2] = static_cast<char>(0x80 | (c & 0x3F));
      }
      o += 3;
    } else if (c <= 0xDBFF && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
      uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00u);
      if constexpr (Write) {
        out[o] = static_cast<char>(0xF0 | (cp >> 18));
        out[o + 1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[o + 2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[o + 3] = static_cast<char>(0x80 | (cp & 0x3F));
      }
      o += 4;
    } else {
      if constexpr (Write) {
        out[o] = '\xEF';
        out[o + 1] = '\xBF';
        out[o + 2] = '\xBD';
      }
      o += 3;
    }
  }
  return o;
}

// ---------------------------------------------------------------- fast UTF-8 codec
// The same results as the portable forms, faster: ASCII runs 16 bytes at a
// time with SSE2 (the x86-64 baseline; eight-byte words elsewhere), and runs
// of two- and three-byte forms (Hangul, most of the BMP) decoded in a tight
// loop before the general path. The output buffer may be exactly the size of
// the result: nothing is written past the last unit of the result.

// Copies the ASCII run at s[i..n) and returns the index of the first byte that
// is not ASCII (or n); o advances with i. With Scratch the output has room for
// a unit per input byte (out[0..n)), so a whole step may be stored before the
// run's end: the units past it are written again later, and o <= i always.
template <bool Write, bool Scratch>
inline size_t DecodeAsciiRun(const unsigned char* s, size_t i, size_t n, char16_t* out, size_t& o) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const int high = _mm_movemask_epi8(v);
    if (high != 0) {
      const int k = __builtin_ctz(static_cast<unsigned>(high));
      if constexpr (Write && Scratch) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8), _mm_unpackhi_epi8(v, zero));
      } else if constexpr (Write) {
        for (int t = 0; t < k; ++t) out[o + t] = s[i + t];
      }
      o += static_cast<size_t>(k);
      return i + static_cast<size_t>(k);
    }
    if constexpr (Write) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8), _mm_unpackhi_epi8(v, zero));
    }
    i += 16;
    o += 16;
  }
#else
  while (i + 8 <= n) {
    uint64_t word;
    std::memcpy(&word, s + i, 8);
    if (word & 0x8080808080808080ull) break;
    if constexpr (Write) {
      for (int k = 0; k < 8; ++k) out[o + k] = s[i + k];
    }
    i += 8;
    o += 8;
  }
#endif
  while (i < n && s[i] < 0x80) {
    if constexpr (Write) out[o] = s[i];
    ++o;
    ++i;
  }
  return i;
}

template <bool Write, bool Scratch = false>
size_t DecodeUtf8Fast(const unsigned char* s, size_t n, char16_t* out) {
  size_t i = 0, o = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      i = DecodeAsciiRun<Write, Scratch>(s, i, n, out, o);
      if (i >= n) break;
    }
    const size_t runStart = i;
    // Runs of well-formed two- and three-byte forms, four bytes read at once,
    // with short ASCII pieces between them (the blanks, digits and stops of
    // Korean text) taken inside the run.
    while (i + 3 < n) {
      uint32_t w;
      std::memcpy(&w, s + i, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      w = __builtin_bswap32(w);  // byte i in the low bits
#endif
      if ((w & 0xC0C0F0u) == 0x8080E0u) {  // E0..EF, then two continuation bytes
        const uint32_t cp = ((w & 0x0Fu) << 12) | ((w >> 2) & 0xFC0u) | ((w >> 16) & 0x3Fu);
        if (cp < 0x800 || cp - 0xD800u < 0x800u) break;  // overlong or a surrogate
        if constexpr (Write) out[o] = static_cast<char16_t>(cp);
        ++o;
        i += 3;
      } else if ((w & 0xC0E0u) == 0x80C0u && (w & 0x1Eu) != 0) {  // C2..DF, then a continuation byte
        if constexpr (Write) out[o] = static_cast<char16_t>(((w & 0x1Fu) << 6) | ((w >> 8) & 0x3Fu));
        ++o;
        i += 2;
      } else if ((w & 0x80u) == 0) {  // an ASCII piece
#if defined(__SSE2__)
        if (Scratch || !Write) {
          if ((w & 0x80808080u) == 0 && i + 16 <= n) {
            // Up to 16 bytes at once; the whole step may be stored (o <= i).
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const unsigned k = static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(v)) | 0x10000u));
            if constexpr (Write) {
              const __m128i zero = _mm_setzero_si128();
              _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi8(v, zero));
              _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8), _mm_unpackhi_epi8(v, zero));
            }
            o += k;
            i += k;
            continue;
          }
        }
#endif
        const uint32_t high = w & 0x80808080u;
        const int k = high ? __builtin_ctz(high) >> 3 : 4;
        if constexpr (Write) {
          out[o] = static_cast<char16_t>(w & 0x7Fu);
          if (Scratch || k > 1) out[o + 1] = static_cast<char16_t>((w >> 8) & 0xFFu);
          if (Scratch || k > 2) out[o + 2] = static_cast<char16_t>((w >> 16) & 0xFFu);
          if (Scratch || k > 3) out[o + 3] = static_cast<char16_t>(w >> 24);
        }
        o += static_cast<size_t>(k);
        i += static_cast<size_t>(k);
      } else {
        break;
      }
    }
    // The same forms near the end of the input.
    while (i + 2 < n) {
      const unsigned b = s[i], c1 = s[i + 1], c2 = s[i + 2];
      if ((b & 0xF0) != 0xE0 || (((c1 & 0xC0) ^ 0x80) | ((c2 & 0xC0) ^ 0x80)) != 0) break;
      const uint32_t cp = ((b & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu);
      if (cp < 0x800 || cp - 0xD800u < 0x800u) break;
      if constexpr (Write) out[o] = static_cast<char16_t>(cp);
      ++o;
      i += 3;
    }
    // A run of two-byte forms.
    while (i + 1 < n) {
      const unsigned b = s[i], c1 = s[i + 1];
      if (b < 0xC2 || b > 0xDF || (c1 & 0xC0) != 0x80) break;
      if constexpr (Write) out[o] = static_cast<char16_t>(((b & 0x1Fu) << 6) | (c1 & 0x3Fu));
      ++o;
      i += 2;
    }
    if (i != runStart) continue;  // what follows may be ASCII or another run
    // Everything else (four-byte forms, malformed input, a form cut by the
    // end): one step of the general path, as in the portable decoder.
    const unsigned char b = s[i];
    int need;
    unsigned char lo = 0x80, hi = 0xBF;
    uint32_t cp;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      if constexpr (Write) out[o] = kReplacement;
      ++o;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const unsigned char c = s[j];
      const unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
      if (c < l || c > h) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      if constexpr (Write) out[o] = kReplacement;
      ++o;
      i = j;
      continue;
    }
    if (cp >= 0x10000) {
      if constexpr (Write) {
        const uint32_t v = cp - 0x10000;
        out[o] = static_cast<char16_t>(0xD800 + (v >> 10));
        out[o + 1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
      }
      o += 2;
    } else {
      if constexpr (Write) out[o] = static_cast<char16_t>(cp);
      ++o;
    }
    i = j;
  }
  return o;
}

// Copies the ASCII run at s[i..n) as bytes; returns the index of the first
// unit that is not ASCII (or n).
template <bool Write>
inline size_t EncodeAsciiRun(const char16_t* s, size_t i, size_t n, char* out, size_t& o) {
#if defined(__SSE2__)
  const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), highBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, zero)) != 0xFFFF) break;
    if constexpr (Write) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_packus_epi16(a, b));
    i += 16;
    o += 16;
  }
#else
  while (i + 4 <= n) {
    uint64_t word;
    std::memcpy(&word, s + i, 8);
    if (word & 0xFF80FF80FF80FF80ull) break;
    if constexpr (Write) {
      for (int k = 0; k < 4; ++k) out[o + k] = static_cast<char>(s[i + k]);
    }
    i += 4;
    o += 4;
  }
#endif
  while (i < n && s[i] < 0x80) {
    if constexpr (Write) out[o] = static_cast<char>(s[i]);
    ++o;
    ++i;
  }
  return i;
}

inline void StoreLittleEndian32(char* p, uint32_t v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  v = __builtin_bswap32(v);
#endif
  std::memcpy(p, &v, 4);
}

template <bool Write>
size_t EncodeUtf8Fast(const char16_t* s, size_t n, char* out) {
  size_t i = 0, o = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      i = EncodeAsciiRun<Write>(s, i, n, out, o);
      if (i >= n) break;
    }
    // Runs of three-byte forms (no surrogates) and of two-byte forms, with
    // single ASCII units between them.
    for (;;) {
      const uint32_t c = s[i];
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
        if constexpr (Write) {
          if (i + 1 < n) {
            // One four-byte store; the unit after this one overwrites the
            // fourth byte.
            StoreLittleEndian32(out + o, 0x8080E0u | (c >> 12) | (((c >> 6) & 0x3Fu) << 8) | ((c & 0x3Fu) << 16));
          } else {
            out[o] = static_cast<char>(0xE0 | (c >> 12));
            out[o + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[o + 2] = static_cast<char>(0x80 | (c & 0x3F));
          }
        }
        o += 3;
      } else if (c >= 0x80 && c < 0x800) {
        if constexpr (Write) {
          const uint16_t two = static_cast<uint16_t>(0x80C0u | (c >> 6) | ((c & 0x3Fu) << 8));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
          const uint16_t bytes = __builtin_bswap16(two);
#else
          const uint16_t bytes = two;
#endif
          std::memcpy(out + o, &bytes, 2);
        }
        o += 2;
      } else if (c < 0x80 && i + 1 < n && s[i + 1] >= 0x80) {
        // One ASCII unit inside the run (a blank between Korean words).
        if constexpr (Write) out[o] = static_cast<char>(c);
        ++o;
      } else {
        break;
      }
      if (++i >= n) return o;
    }
    const uint32_t c = s[i];
    if (c < 0x80) continue;
    // A surrogate: a pair is one four-byte form, a lone one U+FFFD.
    ++i;
    if (c <= 0xDBFF && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
      const uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00u);
      if constexpr (Write) {
        out[o] = static_cast<char>(0xF0 | (cp >> 18));
        out[o + 1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[o + 2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[o + 3] = static_cast<char>(0x80 | (cp & 0x3F));
      }
      o += 4;
    } else {
      if constexpr (Write) {
        out[o] = '\xEF';
        out[o + 1] = '\xBF';
        out[o + 2] = '\xBD';
      }
      o += 3;
    }
  }
  return o;
}

// The UTF-8 length of UTF-16 text, as EncodeUtf8Fast<false> counts it: with
// SSE2, ASCII 32 units a step, other text eight units a step (1, 2 or 3 bytes
// each) while a step holds no surrogate; a step with one is counted unit by
// unit.
size_t EncodeUtf8Length(const char16_t* s, size_t n) {
  size_t i = 0, total = 0;
#if defined(__SSE2__)
  const __m128i below80 = _mm_set1_epi16(0x7F), below800 = _mm_set1_epi16(0x7FF);
  const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  const __m128i zero = _mm_setzero_si128();
  const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xFF80));
  constexpr size_t kLaneSteps = 256;
  while (i + 8 <= n) {
    // ASCII: a unit a byte, 32 units a step.
    while (i + 32 <= n) {
      const auto* p = reinterpret_cast<const __m128i*>(s + i);
      const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                       _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(any, highBits), zero)) != 0xFFFF) break;
      total += 32;
      i += 32;
    }
    // Each lane's count is 3 + (unit < 0x80 ? -1 : 0) + (unit < 0x800 ? -1 : 0);
    // the 16-bit sums are folded every kLaneSteps steps, long before they
    // could overflow, and then ASCII is tried again.
    __m128i acc = zero;
    size_t steps = 0;
    while (i + 8 <= n && steps < kLaneSteps) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, surrogateBits), surrogate)) != 0) break;
      const __m128i lt80 = _mm_cmpeq_epi16(_mm_subs_epu16(v, below80), zero);
      const __m128i lt800 = _mm_cmpeq_epi16(_mm_subs_epu16(v, below800), zero);
      acc = _mm_add_epi16(acc, _mm_add_epi16(lt80, lt800));
      i += 8;
      ++steps;
    }
    alignas(16) int16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
    long long minus = 0;
    for (int16_t l : lanes) minus += l;
    total += 24 * steps + static_cast<size_t>(minus);
    if (i + 8 <= n && steps < kLaneSteps) {
      // A step with a surrogate: count it unit by unit (a pair may reach past it).
      const size_t stop = i + 8;
      while (i < stop) {
        const uint32_t c = s[i++];
        if (c < 0x80) total += 1;
        else if (c < 0x800) total += 2;
        else if (c <= 0xDBFF && c >= 0xD800 && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) total += 4, ++i;
        else total += 3;
      }
    }
  }
#endif
  while (i < n) {
    const uint32_t c = s[i++];
    if (c < 0x80) total += 1;
    else if (c < 0x800) total += 2;
    else if (c <= 0xDBFF && c >= 0xD800 && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) total += 4, ++i;
    else total += 3;
  }
  return total;
}

size_t DecodeUtf8(const unsigned char* s, size_t n, char16_t* out) {
  return out ? DecodeUtf8Fast<true>(s, n, out) : DecodeUtf8Fast<false>(s, n, nullptr);
}

size_t EncodeUtf8(const char16_t* s, size_t n, char* out) {
  return out ? EncodeUtf8Fast<true>(s, n, out) : EncodeUtf8Length(s, n);
}

// ---------------------------------------------------------------- iconv

struct IconvHandle {
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  ~IconvHandle() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

// Descriptors are costly to open; each thread keeps one per direction and code set.
iconv_t CachedIconv(const std::string& to, const std::string& from) {
  thread_local std::unordered_map<std::string, std::unique_ptr<IconvHandle>> cache;
  std::string key = to + '\x01' + from;
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto handle = std::make_unique<IconvHandle>();
    handle->cd = iconv_open(to.c_str(), from.c_str());
    it = cache.emplace(key, std::move(handle)).first;
  }
  iconv_t cd = it->second->cd;
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset shift state
  return cd;
}

// Decodes one chunk through iconv, appending to `out`.
void IconvDecode(iconv_t cd, const char* s, size_t n, std::u16string& out) {
  char16_t buf[1024];
  char* in = const_cast<char*>(s);
  size_t inLeft = n;
  while (inLeft > 0) {
    char* o = reinterpret_cast<char*>(buf);
    size_t oLeft = sizeof(buf);
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, (sizeof(buf) - oLeft) / sizeof(char16_t));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      out.push_back(kReplacement);
      // glibc's CP949 converter can report EILSEQ with the whole input
      // consumed: stepping over a byte then would run past the input.
      if (errno == EILSEQ && inLeft > 0) {
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
      } else {
        break;  // EINVAL: a sequence cut at the end of the input
      }
    }
  }
}

void IconvEncode(iconv_t cd, const char16_t* s, size_t n, std::string& out, char defaultChar, bool* usedDefault) {
  char buf[2048];
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(s));
  size_t inLeft = n * sizeof(char16_t);
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof(buf);
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, sizeof(buf) - oLeft);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      out.push_back(defaultChar);
      if (usedDefault) *usedDefault = true;
      if (inLeft < sizeof(char16_t)) break;
      // Skip the unit, or the whole pair when it is a valid surrogate pair.
      char16_t unit;
      std::memcpy(&unit, in, sizeof(unit));
      size_t skip = sizeof(char16_t);
      if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 2 * sizeof(char16_t)) {
        char16_t next;
        std::memcpy(&next, in + 2, sizeof(next));
        if (next >= 0xDC00 && next <= 0xDFFF) skip = 2 * sizeof(char16_t);
      }
      in += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

struct CodeSet {
  std::string name;
  bool utf8 = false;
  bool utf16 = false;
  bool asciiCompatible = false;
};

CodeSet ResolveCodePage(UINT codePage) {
  CodeSet cs;
  if (codePage == CP_UTF8) {
    cs.utf8 = true;
    return cs;
  }
  if (codePage == CP_UTF16LE) {
    cs.utf16 = true;
    return cs;
  }
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == 3 /* CP_THREAD_ACP */) {
    AnsiSetting& a = Ansi();
    std::shared_lock lock(a.lock);
    cs.name = a.name;
    cs.asciiCompatible = a.asciiCompatible;
    cs.utf8 = a.number == CP_UTF8;
    return cs;
  }
  switch (codePage) {
    case 20127: cs.name = "ASCII"; break;
    case 28591: cs.name = "ISO-8859-1"; break;
    case 51949: cs.name = "EUC-KR"; break;
    case 20932: cs.name = "EUC-JP"; break;
    case 54936: cs.name = "GB18030"; break;
    default: cs.name = "CP" + std::to_string(codePage); break;
  }
  std::string upper = cs.name;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  cs.asciiCompatible = LooksAsciiCompatible(upper);
  return cs;
}

void DecodeWith(const CodeSet& cs, const char* s, size_t n, std::u16string& out) {
  if (cs.utf8) {
    size_t base = out.size();
    out.resize(base + DecodeUtf8(reinterpret_cast<const unsigned char*>(s), n, nullptr));
    DecodeUtf8(reinterpret_cast<const unsigned char*>(s), n, out.data() + base);
    return;
  }
  if (cs.utf16) {
    size_t units = n / 2;
    size_t base = out.size();
    out.resize(base + units);
    std::memcpy(out.data() + base, s, units * 2);
    if (n % 2) out.push_back(kReplacement);
    return;
  }
  iconv_t cd = CachedIconv("UTF-16LE", cs.name);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // An unknown code set: keep ASCII, replace the rest, never fail.
    for (size_t i = 0; i < n; ++i) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      out.push_back(b < 0x80 ? b : kReplacement);
    }
    return;
  }
  if (!cs.asciiCompatible) {
    IconvDecode(cd, s, n, out);
    return;
  }
  size_t i = 0;
  while (i < n) {
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80) out.push_back(static_cast<unsigned char>(s[i++]));
    if (i >= n) break;
    // A byte below 0x80 is never a lead byte, so the position after one is a
    // character boundary. Hand iconv everything up to the next boundary that
    // is followed by a long ASCII run, so short ASCII gaps between words do
    // not cost one iconv call each.
    size_t start = i, end = i;
    for (;;) {
      while (end < n && static_cast<unsigned char>(s[end]) >= 0x80) ++end;
      if (end >= n) break;
      ++end;  // the byte below 0x80 (a trail byte or a character): boundary after it
      size_t run = end;
      while (run < n && run - end < 32 && static_cast<unsigned char>(s[run]) < 0x80) ++run;
      if (run - end >= 32 || run >= n) break;
      end = run;
    }
    IconvDecode(cd, s + start, end - start, out);
    i = end;
  }
}

void EncodeWith(const CodeSet& cs, const char16_t* s, size_t n, std::string& out, char defaultChar,
                bool* usedDefault) {
  if (cs.utf8) {
    size_t base = out.size();
    out.resize(base + EncodeUtf8(s, n, nullptr));
    EncodeUtf8(s, n, out.data() + base);
    return;
  }
  if (cs.utf16) {
    out.append(reinterpret_cast<const char*>(s), n * 2);
    return;
  }
  iconv_t cd = CachedIconv(cs.name, "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (size_t i = 0; i < n; ++i) {
      if (s[i] < 0x80) {
        out.push_back(static_cast<char>(s[i]));
      } else {
        out.push_back(defaultChar);
        if (usedDefault) *usedDefault = true;
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ++i;
      }
    }
    return;
  }
  if (!cs.asciiCompatible) {
    IconvEncode(cd, s, n, out, defaultChar, usedDefault);
    return;
  }
  size_t i = 0;
  while (i < n) {
    while (i < n && s[i] < 0x80) out.push_back(static_cast<char>(s[i++]));
    if (i >= n) break;
    size_t start = i;
    while (i < n && s[i] >= 0x80) ++i;
    IconvEncode(cd, s + start, i - start, out, defaultChar, usedDefault);
  }
}

size_t SourceLength(const char* s, int len) { return len < 0 ? std::strlen(s) + 1 : static_cast<size_t>(len); }

size_t SourceLength(const char16_t* s, int len) {
  if (len >= 0) return static_cast<size_t>(len);
  size_t n = 0;
  while (s[n]) ++n;
  return n + 1;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
  if (!src || srcLen == 0 || dstLen < 0 || (dstLen > 0 && !dst)) return 0;
  size_t n = SourceLength(src, srcLen);
  CodeSet cs = ResolveCodePage(codePage);
  if (cs.utf8) {
    // The hot path: measure, then convert straight into the caller's buffer.
    const auto* bytes = reinterpret_cast<const unsigned char*>(src);
    size_t need = DecodeUtf8(bytes, n, nullptr);
    if (need > static_cast<size_t>(INT32_MAX)) return 0;
    if (dstLen == 0) return static_cast<int>(need);
    if (need > static_cast<size_t>(dstLen)) return 0;
    DecodeUtf8(bytes, n, dst);
    return static_cast<int>(need);
  }
  std::u16string out;
  out.reserve(n);
  DecodeWith(cs, src, n, out);
  if (out.size() > static_cast<size_t>(INT32_MAX)) return 0;
  if (dstLen == 0) return static_cast<int>(out.size());
  if (out.size() > static_cast<size_t>(dstLen)) return 0;
  std::memcpy(dst, out.data(), out.size() * sizeof(char16_t));
  return static_cast<int>(out.size());
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (!src || srcLen == 0 || dstLen < 0 || (dstLen > 0 && !dst)) return 0;
  size_t n = SourceLength(src, srcLen);
  CodeSet cs = ResolveCodePage(codePage);
  if (cs.utf8) {
    size_t need = EncodeUtf8(src, n, nullptr);
    if (need > static_cast<size_t>(INT32_MAX)) return 0;
    if (dstLen == 0) return static_cast<int>(need);
    if (need > static_cast<size_t>(dstLen)) return 0;
    EncodeUtf8(src, n, dst);
    return static_cast<int>(need);
  }
  std::string out;
  out.reserve(n * 2);
  bool used = false;
  EncodeWith(cs, src, n, out, defaultChar && *defaultChar ? *defaultChar : '?', &used);
  if (usedDefaultChar) *usedDefaultChar = used ? TRUE : FALSE;
  if (out.size() > static_cast<size_t>(INT32_MAX)) return 0;
  if (dstLen == 0) return static_cast<int>(out.size());
  if (out.size() > static_cast<size_t>(dstLen)) return 0;
  std::memcpy(dst, out.data(), out.size());
  return static_cast<int>(out.size());
}

UINT GetACP() {
  AnsiSetting& a = Ansi();
  std::shared_lock lock(a.lock);
  return a.number;
}

namespace platform {

size_t DecodeUtf8(const char* s, size_t n, char16_t* out) {
  // The caller's buffer holds a unit per byte (see codepage.h).
  return DecodeUtf8Fast<true, true>(reinterpret_cast<const unsigned char*>(s), n, out);
}

size_t EncodeUtf8(const char16_t* s, size_t n, char* out) { return EncodeUtf8Fast<true>(s, n, out); }

namespace detail {

size_t DecodeUtf8Portable(const char* s, size_t n, char16_t* out) {
  const auto* b = reinterpret_cast<const unsigned char*>(s);
  return out ? ::DecodeUtf8Portable<true>(b, n, out) : ::DecodeUtf8Portable<false>(b, n, nullptr);
}

size_t EncodeUtf8Portable(const char16_t* s, size_t n, char* out) {
  return out ? ::EncodeUtf8Portable<true>(s, n, out) : ::EncodeUtf8Portable<false>(s, n, nullptr);
}

size_t DecodeUtf8Count(const char* s, size_t n) {
  return ::DecodeUtf8Fast<false>(reinterpret_cast<const unsigned char*>(s), n, nullptr);
}

size_t EncodeUtf8Count(const char16_t* s, size_t n) { return ::EncodeUtf8Length(s, n); }

}  // namespace detail

const std::string& AnsiCodeSetName() {
  // The returned reference stays valid: the name is only replaced by tests.
  AnsiSetting& a = Ansi();
  std::shared_lock lock(a.lock);
  return a.name;
}

void SetAnsiCodeSetForTesting(const std::string& name) {
  AnsiSetting& a = Ansi();
  std::unique_lock lock(a.lock);
  if (name.empty()) {
    const char* env = std::getenv("KORVATH_ANSI_CODEPAGE");
    ApplyName(a, env ? env : "");
  } else {
    ApplyName(a, name);
  }
}

std::u16string Utf8ToWide(std::string_view utf8) {
  std::u16string out;
  CodeSet cs;
  cs.utf8 = true;
  DecodeWith(cs, utf8.data(), utf8.size(), out);
  return out;
}

std::string WideToUtf8(std::u16string_view wide) {
  std::string out;
  CodeSet cs;
  cs.utf8 = true;
  EncodeWith(cs, wide.data(), wide.size(), out, '?', nullptr);
  return out;
}

std::u16string AnsiToWide(std::string_view ansi) {
  std::u16string out;
  out.reserve(ansi.size());
  DecodeWith(ResolveCodePage(CP_ACP), ansi.data(), ansi.size(), out);
  return out;
}

std::string WideToAnsi(std::u16string_view wide) {
  std::string out;
  out.reserve(wide.size() * 2);
  EncodeWith(ResolveCodePage(CP_ACP), wide.data(), wide.size(), out, '?', nullptr);
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  CodeSet cs = ResolveCodePage(CP_ACP);
  if (cs.utf8) return std::string(ansi);
  return WideToUtf8(AnsiToWide(ansi));
}

}  // namespace platform
