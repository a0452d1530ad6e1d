// Base64, base32 bit packing and base-36 number texts.
#include "str_base64.h"

#include <array>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kNotBase64 = 0xFF;

constexpr std::array<unsigned char, 256> MakeDecodeTable() {
  std::array<unsigned char, 256> t{};
  for (auto& v : t) v = kNotBase64;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
  return t;
}
constexpr std::array<unsigned char, 256> kDecode = MakeDecodeTable();

inline unsigned char Val(char c) { return kDecode[static_cast<unsigned char>(c)]; }
inline bool In(char c) { return Val(c) != kNotBase64; }

// Full base64 length of `count` bytes, or -1 when it does not fit an int.
long long EncodedLength(int count) {
  if (count < 0) return -1;
  long long len = 4LL * ((static_cast<long long>(count) + 2) / 3);
  return len > INT_MAX - 2 ? -1 : len;
}

// Base-36 digit alphabets: mode 1 puts the values 0-9 on Q-Z, 10-25 on A-P and
// 26-35 on the digits; the other mode is the usual 0-9, A-Z.
constexpr char kBase36Mode1[] = "QRSTUVWXYZABCDEFGHIJKLMNOP0123456789";
constexpr char kBase36Plain[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int Base36Value(char c, int mode) {
  if (mode == 1) {
    if (c >= 'Q' && c <= 'Z') return c - 'Q';
    if (c >= 'A' && c <= 'P') return c - 'A' + 10;
    if (c >= '0' && c <= '9') return c - '0' + 26;
    return -1;
  }
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

}  // namespace

int base64_encode(const void* bytes, int count, char* out, int outSize) {
  long long full = EncodedLength(count);
  if (full < 0) return 0;
  const auto* in = static_cast<const unsigned char*>(bytes);
  if (!out || outSize <= 0 || !in) return static_cast<int>(full);
  int o = 0;
  auto put = [&](char c) {
    if (o < outSize) out[o] = c;
    ++o;
  };
  for (int i = 0; i < count && o < outSize; i += 3) {
    unsigned v = static_cast<unsigned>(in[i]) << 16;
    int left = count - i;
    if (left > 1) v |= static_cast<unsigned>(in[i + 1]) << 8;
    if (left > 2) v |= in[i + 2];
    put(kAlphabet[(v >> 18) & 0x3F]);
    put(kAlphabet[(v >> 12) & 0x3F]);
    put(left > 1 ? kAlphabet[(v >> 6) & 0x3F] : '=');
    put(left > 2 ? kAlphabet[v & 0x3F] : '=');
  }
  if (o < outSize) out[o] = 0;
  return static_cast<int>(full);
}

int base64_encode_alloc(const void* bytes, int count, char** out) {
  if (!out) return 0;
  *out = nullptr;
  long long full = EncodedLength(count);
  if (full < 0) return 0;
  auto* buf = static_cast<char*>(std::calloc(static_cast<size_t>(full) + 2, 1));
  if (!buf) return 0;
  base64_encode(bytes, count, buf, static_cast<int>(full) + 1);
  *out = buf;
  return static_cast<int>(full);
}

int base64_decode(const char* text, int length, void* out, int outSize, int* unread) {
  if (unread) *unread = 0;
  auto* dst = static_cast<unsigned char*>(out);
  if (outSize < 0) outSize = 0;
  if (!text) {
    if (dst) dst[0] = 0;
    return 0;
  }
  size_t left = length > 0 ? static_cast<size_t>(length) : std::strlen(text);
  const char* p = text;
  int written = 0;
  auto put = [&](unsigned v) {
    if (dst && written < outSize) dst[written++] = static_cast<unsigned char>(v);
  };
  // A group is consumed (and no longer counts as unread) only once it is
  // complete, so a text that stops in the middle of a group reports it.
  while (left >= 2) {
    if (!In(p[0]) || !In(p[1])) break;
    put((Val(p[0]) << 2) | (Val(p[1]) >> 4));
    if (left == 2) {
      p += 2;
      left = 0;
      break;
    }
    if (p[2] == '=') {
      if (left == 4 && p[3] == '=') {
        p += 4;
        left = 0;
      }
      break;
    }
    if (!In(p[2])) break;
    put(((Val(p[1]) << 4) & 0xF0) | (Val(p[2]) >> 2));
    if (left == 3) {
      p += 3;
      left = 0;
      break;
    }
    if (p[3] == '=') {
      if (left == 4) {
        p += 4;
        left = 0;
      }
      break;
    }
    if (!In(p[3])) break;
    put(((Val(p[2]) << 6) & 0xC0) | Val(p[3]));
    p += 4;
    left -= 4;
  }
  if (dst) dst[written] = 0;
  if (unread) *unread = static_cast<int>(left);
  return written;
}

int base64_decode_alloc(const char* text, int length, char** out, int* count) {
  if (count) *count = 0;
  if (!text || (length <= 0 && !*text)) return 0;
  size_t len = length > 0 ? static_cast<size_t>(length) : std::strlen(text);
  if (len > static_cast<size_t>(INT_MAX) / 2) {
    if (out) *out = nullptr;
    return 0;
  }
  size_t room = 3 * (len / 4) + 4;
  auto* buf = static_cast<char*>(std::calloc(room, 1));
  if (!buf) {
    if (out) *out = nullptr;
    return 0;
  }
  int unread = 0;
  int n = base64_decode(text, static_cast<int>(len), buf, static_cast<int>(room) - 1, &unread);
  if (unread != 0 || n < 1 || !out) {
    std::free(buf);
    if (out) *out = nullptr;
    return 0;
  }
  *out = buf;
  if (count) *count = n;
  return 1;
}

int base64_decode_alloc2(const char* text, char** out, int* count) {
  if (!text) {
    if (count) *count = 0;
    return 0;
  }
  return base64_decode_alloc(text, 0, out, count);
}

int isbase64(char c) { return In(c) ? 1 : 0; }

// ------------------------------------------------------------ base32 packing

int base32_get_encode_length(int byteCount) {
  if (byteCount < 1) return 0;
  return static_cast<int>((8LL * byteCount + 4) / 5);
}

int base32_get_decode_length(int valueCount) {
  if (valueCount < 1) return 0;
  return static_cast<int>(5LL * valueCount / 8);
}

int base32_encode(const void* bytes, int count, unsigned char* values) {
  if (!bytes || !values || count < 1) return 0;
  const auto* in = static_cast<const unsigned char*>(bytes);
  int o = 0;
  for (int i = 0; i < count; i += 5) {
    int r = count - i < 5 ? count - i : 5;
    uint64_t group = 0;
    for (int k = 0; k < 5; ++k) group = (group << 8) | (k < r ? in[i + k] : 0);
    int n = (8 * r + 4) / 5;
    for (int k = 0; k < n; ++k) values[o++] = static_cast<unsigned char>((group >> (35 - 5 * k)) & 0x1F);
  }
  return 1;
}

int base32_decode(const unsigned char* values, int count, void* out) {
  if (!values || !out || count < 1) return 0;
  for (int i = 0; i < count; ++i) {
    if (values[i] > 31) return 0;
  }
  auto* dst = static_cast<unsigned char*>(out);
  int o = 0;
  for (int i = 0; i < count; i += 8) {
    int r = count - i < 8 ? count - i : 8;
    uint64_t group = 0;
    for (int k = 0; k < 8; ++k) group = (group << 5) | (k < r ? values[i + k] : 0);
    int n = 5 * r / 8;
    for (int k = 0; k < n; ++k) dst[o++] = static_cast<unsigned char>((group >> (32 - 8 * k)) & 0xFF);
  }
  return 1;
}

int base32_values_to_chars(const unsigned char* values, int count, const char* alphabet, char* out) {
  if (!values || !alphabet || !out) return 0;
  for (int i = 0; i < count; ++i) {
    if (values[i] > 31) return 0;
    out[i] = alphabet[values[i]];
  }
  return 1;
}

void base32_chars_to_values(const char* text, int count, const char* alphabet, unsigned char* out) {
  if (!text || !alphabet || !out) return;
  for (int i = 0; i < count; ++i) {
    const void* hit = std::memchr(alphabet, text[i], 32);
    out[i] = hit ? static_cast<unsigned char>(static_cast<const char*>(hit) - alphabet) : 0;
  }
}

// ------------------------------------------------------------ base-36 numbers

int base32_num_encode(unsigned int value, char* out, int mode, int msbFirst) {
  if (!out) return 0;
  const char* digits = mode == 1 ? kBase36Mode1 : kBase36Plain;
  int n = 0;
  while (value > 0) {
    out[n++] = digits[value % 36];
    value /= 36;
  }
  out[n] = 0;
  if (msbFirst) {
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
      char t = out[i];
      out[i] = out[j];
      out[j] = t;
    }
  }
  return n;
}

unsigned int base32_num_decode(const char* text, int length, int mode, int msbFirst) {
  if (!text) return 0;
  int n = length > 0 ? static_cast<int>(strnlen(text, static_cast<size_t>(length))) : static_cast<int>(std::strlen(text));
  unsigned int value = 0, place = 1;
  for (int k = 0; k < n; ++k) {
    char c = msbFirst ? text[n - 1 - k] : text[k];
    int v = Base36Value(c, mode);
    if (v < 0) continue;
    value += static_cast<unsigned int>(v) * place;  // wraps modulo 2^32 for over-long texts
    place *= 36u;
  }
  return value;
}
