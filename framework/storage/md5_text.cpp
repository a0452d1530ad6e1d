// MD5 digests of texts. The text digest goes through OpenSSL EVP; the
// three-step interface keeps the RFC 1321 context (88 bytes, which callers
// allocate themselves), so its block step is computed here on that context.
#include "md5_text.h"

#include <openssl/evp.h>

#include <cstring>

namespace {

void DigestToText(const unsigned char digest[16], char* out) {
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 16; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0x0F];
  }
  out[32] = 0;
}

bool EvpMd5(const char* text, unsigned char digest[16]) {
  unsigned int n = 0;
  return EVP_Digest(text, strlen(text), digest, &n, EVP_md5(), nullptr) == 1 && n == 16;
}

// ------------------------------------------------------------ RFC 1321 block step

inline UINT32 Rotl(UINT32 x, int n) { return (x << n) | (x >> (32 - n)); }

// Per-step shift amounts of the four rounds and the sine-derived constants
// floor(abs(sin(i + 1)) * 2^32).
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
constexpr UINT32 kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

void Transform(UINT32 state[4], const unsigned char block[64]) {
  UINT32 m[16];
  for (int i = 0; i < 16; ++i) {
    m[i] = static_cast<UINT32>(block[4 * i]) | (static_cast<UINT32>(block[4 * i + 1]) << 8) |
           (static_cast<UINT32>(block[4 * i + 2]) << 16) | (static_cast<UINT32>(block[4 * i + 3]) << 24);
  }
  UINT32 a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    UINT32 f;
    int g;
    switch (round) {
      case 0: f = (b & c) | (~b & d); g = i; break;
      case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
    }
    const UINT32 next = b + Rotl(a + f + kSine[i] + m[g], kShift[round][i % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  memset(m, 0, sizeof(m));
}

}  // namespace

int MD5EncodeText(const char* text, char* out) {
  if (out) out[0] = 0;
  if (!text || !out) return 0;
  unsigned char digest[16];
  if (!EvpMd5(text, digest)) return 0;
  DigestToText(digest, out);
  return 1;
}

void MD5Init(MD5_CONTEXT* context) {
  if (!context) return;
  context->count[0] = context->count[1] = 0;
  context->state[0] = 0x67452301;
  context->state[1] = 0xefcdab89;
  context->state[2] = 0x98badcfe;
  context->state[3] = 0x10325476;
  memset(context->buffer, 0, sizeof(context->buffer));
}

void MD5Update(MD5_CONTEXT* context, const unsigned char* bytes, unsigned int count) {
  if (!context || !bytes || count == 0) return;
  unsigned int index = (context->count[0] >> 3) & 0x3F;
  const UINT32 bits = count << 3;
  context->count[0] += bits;
  if (context->count[0] < bits) context->count[1]++;
  context->count[1] += count >> 29;
  const unsigned int room = 64 - index;
  unsigned int i = 0;
  if (count >= room) {
    memcpy(&context->buffer[index], bytes, room);
    Transform(context->state, context->buffer);
    for (i = room; i + 63 < count; i += 64) Transform(context->state, &bytes[i]);
    index = 0;
  }
  memcpy(&context->buffer[index], &bytes[i], count - i);
}

void MD5Final(unsigned char digest[16], MD5_CONTEXT* context) {
  if (!context) return;
  unsigned char length[8];
  for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(context->count[i / 4] >> (8 * (i % 4)));
  // Pad to 56 bytes mod 64: one 0x80 byte, then zeros; then the bit length.
  static const unsigned char kPadding[64] = {0x80};
  const unsigned int index = (context->count[0] >> 3) & 0x3F;
  const unsigned int padLen = index < 56 ? 56 - index : 120 - index;
  MD5Update(context, kPadding, padLen);
  MD5Update(context, length, 8);
  if (digest) {
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<unsigned char>(context->state[i / 4] >> (8 * (i % 4)));
  }
  memset(context, 0, sizeof(*context));
}

// ------------------------------------------------------------ CMD5

CMD5::CMD5() : m_valid(false), m_digest{}, m_digestText{}, m_plainText(nullptr) {}

CMD5::CMD5(const char* plainText) : CMD5() { SetPlainText(plainText); }

CMD5::CMD5(const CMD5& other) : CMD5() { *this = other; }

CMD5& CMD5::operator=(const CMD5& other) {
  if (this != &other) {
    m_valid = other.m_valid;
    memcpy(m_digest, other.m_digest, sizeof(m_digest));
    memcpy(m_digestText, other.m_digestText, sizeof(m_digestText));
    m_plainText = other.m_plainText;
  }
  return *this;
}

CMD5::~CMD5() = default;

void CMD5::SetPlainText(const char* plainText) {
  m_plainText = plainText;
  Calculate();
}

const char* CMD5::GetMD5Digest() const { return m_valid ? m_digestText : nullptr; }

void CMD5::Calculate() {
  m_valid = false;
  m_digestText[0] = 0;
  if (!m_plainText || !EvpMd5(m_plainText, m_digest)) return;
  DigestToText(m_digest, m_digestText);
  m_valid = true;
}
