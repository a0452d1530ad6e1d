// AES after FIPS-197, with 32-bit round tables. State words are big-endian
// columns: byte 0 of a block is the top byte of the first word.
#include "aes_block.h"

#include <cstring>

namespace {

struct AesTables {
  uint8_t fsb[256];    // S-box
  uint8_t rsb[256];    // inverse S-box
  uint32_t ft[4][256]; // SubBytes + MixColumns, one table per row
  uint32_t rt[4][256]; // InvSubBytes + InvMixColumns
  uint32_t kt[4][256]; // InvMixColumns alone (turns encryption round keys into decryption ones)
  uint32_t rcon[10];

  AesTables() {
    // Powers and logarithms of the generator 3 in GF(2^8) mod x^8+x^4+x^3+x+1.
    int pow[256], log[256];
    int x = 1;
    for (int i = 0; i < 256; ++i) {
      pow[i] = x;
      log[x] = i;
      x = (x ^ Xtime(x)) & 0xff;
    }
    x = 1;
    for (int i = 0; i < 10; ++i) {
      rcon[i] = static_cast<uint32_t>(x) << 24;
      x = Xtime(x);
    }
    for (int i = 0; i < 256; ++i) {
      int inv = i ? pow[255 - log[i]] : 0;
      int s = inv;
      for (int r = 1; r < 5; ++r) s ^= ((inv << r) | (inv >> (8 - r))) & 0xff;
      s ^= 0x63;
      fsb[i] = static_cast<uint8_t>(s);
      rsb[s] = static_cast<uint8_t>(i);
    }
    auto mul = [&](int a, int b) -> uint32_t { return (a && b) ? static_cast<uint32_t>(pow[(log[a] + log[b]) % 255]) : 0; };
    for (int i = 0; i < 256; ++i) {
      const int s = fsb[i];
      const uint32_t f = (mul(s, 2) << 24) | (static_cast<uint32_t>(s) << 16) | (static_cast<uint32_t>(s) << 8) | mul(s, 3);
      const int r = rsb[i];
      const uint32_t v = (mul(r, 14) << 24) | (mul(r, 9) << 16) | (mul(r, 13) << 8) | mul(r, 11);
      for (int k = 0; k < 4; ++k) {
        ft[k][i] = Ror(f, 8 * k);
        rt[k][i] = Ror(v, 8 * k);
      }
    }
    for (int i = 0; i < 256; ++i) {
      for (int k = 0; k < 4; ++k) kt[k][i] = rt[k][fsb[i]];
    }
  }

  static int Xtime(int v) { return ((v << 1) ^ ((v & 0x80) ? 0x1b : 0)) & 0xff; }
  static uint32_t Ror(uint32_t v, int n) { return n ? (v >> n) | (v << (32 - n)) : v; }
};

// Built once, on first use; the initialisation of a local static is thread-safe.
const AesTables& Tables() {
  static const AesTables tables;
  return tables;
}

uint32_t Load(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) |
         p[3];
}

void Store(uint32_t v, unsigned char* p) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

uint32_t SubWord(const AesTables& t, uint32_t w) {
  return (static_cast<uint32_t>(t.fsb[w >> 24]) << 24) | (static_cast<uint32_t>(t.fsb[(w >> 16) & 0xff]) << 16) |
         (static_cast<uint32_t>(t.fsb[(w >> 8) & 0xff]) << 8) | t.fsb[w & 0xff];
}

}  // namespace

int aes_set_key(aes_context* ctx, const unsigned char* key, int nbits) {
  if (!ctx || !key || (nbits != 128 && nbits != 192 && nbits != 256)) return 1;
  const AesTables& t = Tables();
  const int nk = nbits / 32;
  const int nr = nk + 6;
  const int words = 4 * (nr + 1);
  uint32_t w[64] = {};
  for (int i = 0; i < nk; ++i) w[i] = Load(key + 4 * i);
  for (int i = nk; i < words; ++i) {
    uint32_t temp = w[i - 1];
    if (i % nk == 0) {
      temp = SubWord(t, (temp << 8) | (temp >> 24)) ^ t.rcon[i / nk - 1];
    } else if (nk > 6 && i % nk == 4) {
      temp = SubWord(t, temp);
    }
    w[i] = w[i - nk] ^ temp;
  }
  aes_context out{};
  memcpy(out.erk, w, sizeof(w));
  out.nr = nr;
  // Equivalent inverse cipher: the rounds in reverse order, InvMixColumns on all but the outer two.
  for (int r = 0; r <= nr; ++r) {
    const uint32_t* src = w + 4 * (nr - r);
    uint32_t* dst = out.drk + 4 * r;
    for (int c = 0; c < 4; ++c) {
      const uint32_t v = src[c];
      dst[c] = (r == 0 || r == nr) ? v
                                   : t.kt[0][v >> 24] ^ t.kt[1][(v >> 16) & 0xff] ^ t.kt[2][(v >> 8) & 0xff] ^
                                         t.kt[3][v & 0xff];
    }
  }
  *ctx = out;
  return 0;
}

// One round on the four columns y0..y3 into x0..x3: row r of column c comes
// from column c + r (the cipher's ShiftRows) or c - r (the inverse's).
#define KV_AES_ROUND(T, rk, x0, x1, x2, x3, y0, y1, y2, y3)                                             \
  x0 = (rk)[0] ^ T[0][y0 >> 24] ^ T[1][(y1 >> 16) & 0xff] ^ T[2][(y2 >> 8) & 0xff] ^ T[3][y3 & 0xff]; \
  x1 = (rk)[1] ^ T[0][y1 >> 24] ^ T[1][(y2 >> 16) & 0xff] ^ T[2][(y3 >> 8) & 0xff] ^ T[3][y0 & 0xff]; \
  x2 = (rk)[2] ^ T[0][y2 >> 24] ^ T[1][(y3 >> 16) & 0xff] ^ T[2][(y0 >> 8) & 0xff] ^ T[3][y1 & 0xff]; \
  x3 = (rk)[3] ^ T[0][y3 >> 24] ^ T[1][(y0 >> 16) & 0xff] ^ T[2][(y1 >> 8) & 0xff] ^ T[3][y2 & 0xff]

#define KV_AES_INV_ROUND(T, rk, x0, x1, x2, x3, y0, y1, y2, y3)                                         \
  x0 = (rk)[0] ^ T[0][y0 >> 24] ^ T[1][(y3 >> 16) & 0xff] ^ T[2][(y2 >> 8) & 0xff] ^ T[3][y1 & 0xff]; \
  x1 = (rk)[1] ^ T[0][y1 >> 24] ^ T[1][(y0 >> 16) & 0xff] ^ T[2][(y3 >> 8) & 0xff] ^ T[3][y2 & 0xff]; \
  x2 = (rk)[2] ^ T[0][y2 >> 24] ^ T[1][(y1 >> 16) & 0xff] ^ T[2][(y0 >> 8) & 0xff] ^ T[3][y3 & 0xff]; \
  x3 = (rk)[3] ^ T[0][y3 >> 24] ^ T[1][(y2 >> 16) & 0xff] ^ T[2][(y1 >> 8) & 0xff] ^ T[3][y0 & 0xff]

namespace {

uint32_t Last(const uint8_t* sb, uint32_t k, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return k ^ ((static_cast<uint32_t>(sb[a >> 24]) << 24) | (static_cast<uint32_t>(sb[(b >> 16) & 0xff]) << 16) |
              (static_cast<uint32_t>(sb[(c >> 8) & 0xff]) << 8) | sb[d & 0xff]);
}

}  // namespace

void aes_encrypt(const aes_context* ctx, const unsigned char input[16], unsigned char output[16]) {
  if (!ctx || !input || !output || (ctx->nr != 10 && ctx->nr != 12 && ctx->nr != 14)) return;
  const AesTables& t = Tables();
  const uint32_t* rk = ctx->erk;
  uint32_t y0 = Load(input) ^ rk[0], y1 = Load(input + 4) ^ rk[1], y2 = Load(input + 8) ^ rk[2],
           y3 = Load(input + 12) ^ rk[3];
  uint32_t x0, x1, x2, x3;
  for (int r = 1; r < ctx->nr; r += 2) {
    KV_AES_ROUND(t.ft, rk + 4, x0, x1, x2, x3, y0, y1, y2, y3);
    rk += 4;
    if (r + 1 == ctx->nr) {
      y0 = x0, y1 = x1, y2 = x2, y3 = x3;
      break;
    }
    KV_AES_ROUND(t.ft, rk + 4, y0, y1, y2, y3, x0, x1, x2, x3);
    rk += 4;
  }
  rk += 4;
  Store(Last(t.fsb, rk[0], y0, y1, y2, y3), output);
  Store(Last(t.fsb, rk[1], y1, y2, y3, y0), output + 4);
  Store(Last(t.fsb, rk[2], y2, y3, y0, y1), output + 8);
  Store(Last(t.fsb, rk[3], y3, y0, y1, y2), output + 12);
}

void aes_decrypt(const aes_context* ctx, const unsigned char input[16], unsigned char output[16]) {
  if (!ctx || !input || !output || (ctx->nr != 10 && ctx->nr != 12 && ctx->nr != 14)) return;
  const AesTables& t = Tables();
  const uint32_t* rk = ctx->drk;
  uint32_t y0 = Load(input) ^ rk[0], y1 = Load(input + 4) ^ rk[1], y2 = Load(input + 8) ^ rk[2],
           y3 = Load(input + 12) ^ rk[3];
  uint32_t x0, x1, x2, x3;
  for (int r = 1; r < ctx->nr; r += 2) {
    KV_AES_INV_ROUND(t.rt, rk + 4, x0, x1, x2, x3, y0, y1, y2, y3);
    rk += 4;
    if (r + 1 == ctx->nr) {
      y0 = x0, y1 = x1, y2 = x2, y3 = x3;
      break;
    }
    KV_AES_INV_ROUND(t.rt, rk + 4, y0, y1, y2, y3, x0, x1, x2, x3);
    rk += 4;
  }
  rk += 4;
  Store(Last(t.rsb, rk[0], y0, y3, y2, y1), output);
  Store(Last(t.rsb, rk[1], y1, y0, y3, y2), output + 4);
  Store(Last(t.rsb, rk[2], y2, y1, y0, y3), output + 8);
  Store(Last(t.rsb, rk[3], y3, y2, y1, y0), output + 12);
}

void aes_cbc_encrypt(const aes_context* ctx, unsigned char iv[16], const unsigned char* input, int length,
                     unsigned char* output, int* outLength) {
  if (outLength) *outLength = 0;
  if (!ctx || !iv || !input || !output || length <= 0) return;
  const int blocks = (length + 15) / 16;
  for (int b = 0; b < blocks; ++b) {
    unsigned char block[16];
    for (int i = 0; i < 16; ++i) block[i] = static_cast<unsigned char>(input[16 * b + i] ^ iv[i]);
    aes_encrypt(ctx, block, output + 16 * b);
    memcpy(iv, output + 16 * b, 16);
  }
  if (outLength) *outLength = 16 * blocks;
}

void aes_cbc_decrypt(const aes_context* ctx, unsigned char iv[16], const unsigned char* input, int length,
                     unsigned char* output) {
  if (!ctx || !iv || !input || !output || length <= 0) return;
  const int blocks = (length + 15) / 16;
  for (int b = 0; b < blocks; ++b) {
    unsigned char cipher[16], plain[16];
    memcpy(cipher, input + 16 * b, 16);  // input and output may overlap
    aes_decrypt(ctx, cipher, plain);
    for (int i = 0; i < 16; ++i) output[16 * b + i] = static_cast<unsigned char>(plain[i] ^ iv[i]);
    memcpy(iv, cipher, 16);
  }
  // Every block is followed by a zero byte; each later block covers the one before.
  output[16 * blocks] = 0;
}
