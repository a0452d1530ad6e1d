#include "aes_block.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "test_env.h"
#include "test_helpers.h"

namespace {

std::vector<unsigned char> Hex(const std::string& hex) {
  std::vector<unsigned char> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToHex(const unsigned char* p, size_t n) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    snprintf(b, sizeof b, "%02x", p[i]);
    s += b;
  }
  return s;
}

struct Vector {
  int bits;
  const char* key;
  const char* cipher;
};

// The example vectors of the standard's appendix C (plain text 00112233...eeff).
const Vector kAppendixC[] = {
    {128, "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {192, "000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(AesBlock, StandardVectorsBothWays) {
  const auto plain = Hex("00112233445566778899aabbccddeeff");
  for (const Vector& v : kAppendixC) {
    SCOPED_TRACE(v.bits);
    aes_context ctx;
    ASSERT_EQ(aes_set_key(&ctx, Hex(v.key).data(), v.bits), 0);
    EXPECT_EQ(ctx.nr, v.bits / 32 + 6);
    unsigned char out[16], back[16];
    aes_encrypt(&ctx, plain.data(), out);
    EXPECT_EQ(ToHex(out, 16), v.cipher);
    aes_decrypt(&ctx, out, back);
    EXPECT_EQ(ToHex(back, 16), ToHex(plain.data(), 16));
    // In place.
    memcpy(back, plain.data(), 16);
    aes_encrypt(&ctx, back, back);
    EXPECT_EQ(ToHex(back, 16), v.cipher);
  }
}

TEST(AesBlock, RefusedKeySizeLeavesTheContext) {
  aes_context ctx;
  memset(&ctx, 0x5a, sizeof ctx);
  aes_context before = ctx;
  const unsigned char key[32] = {1, 2, 3};
  for (int bits : {64, 0, 127, 512, -128}) EXPECT_EQ(aes_set_key(&ctx, key, bits), 1) << bits;
  EXPECT_EQ(aes_set_key(&ctx, nullptr, 128), 1);
  EXPECT_EQ(aes_set_key(nullptr, key, 128), 1);
  EXPECT_EQ(memcmp(&ctx, &before, sizeof ctx), 0);
}

// Random keys and blocks against the openssl command line, ECB and CBC.
TEST(AesBlock, AgreesWithOpenssl) {
  namespace kt = korvath::testing;
  const std::string dir = kt::MakeTempDir("aes");
  srand(21);
  for (int bits : {128, 192, 256}) {
    std::vector<unsigned char> key(bits / 8), iv(16), data(16 * 5);
    for (auto& b : key) b = static_cast<unsigned char>(rand());
    for (auto& b : iv) b = static_cast<unsigned char>(rand());
    for (auto& b : data) b = static_cast<unsigned char>(rand());
    const std::string in = dir + "/aes_in.bin";
    FILE* f = fopen(in.c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
    aes_context ctx;
    ASSERT_EQ(aes_set_key(&ctx, key.data(), bits), 0);
    std::string ecb;
    for (size_t b = 0; b < data.size(); b += 16) {
      unsigned char out[16];
      aes_encrypt(&ctx, data.data() + b, out);
      ecb += ToHex(out, 16);
    }
    const std::string mode = "-aes-" + std::to_string(bits);
    const std::string cmd = "openssl enc " + mode + "-ecb -nopad -K " + ToHex(key.data(), key.size()) + " -in " + in +
                            " | od -An -tx1 -v | tr -d ' \\n'";
    EXPECT_EQ(kt::Shell(cmd), ecb) << bits;
    std::vector<unsigned char> cbc(data.size());
    std::vector<unsigned char> ivCopy = iv;
    int n = 0;
    aes_cbc_encrypt(&ctx, ivCopy.data(), data.data(), static_cast<int>(data.size()), cbc.data(), &n);
    EXPECT_EQ(n, static_cast<int>(data.size()));
    const std::string cbcCmd = "openssl enc " + mode + "-cbc -nopad -K " + ToHex(key.data(), key.size()) + " -iv " +
                               ToHex(iv.data(), 16) + " -in " + in + " | od -An -tx1 -v | tr -d ' \\n'";
    EXPECT_EQ(kt::Shell(cbcCmd), ToHex(cbc.data(), cbc.size())) << bits;
    EXPECT_EQ(ToHex(ivCopy.data(), 16), ToHex(cbc.data() + cbc.size() - 16, 16));
  }
}

TEST(AesBlock, CbcLengthsChainingAndDecipher) {
  const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  aes_context ctx;
  ASSERT_EQ(aes_set_key(&ctx, key.data(), 128), 0);
  unsigned char data[48];
  for (int i = 0; i < 48; ++i) data[i] = static_cast<unsigned char>(i * 7 + 1);
  unsigned char iv[16] = {9}, out[48 + 1] = {}, back[48 + 1];
  int n = -1;
  aes_cbc_encrypt(&ctx, iv, data, 0, out, &n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(iv[0], 9);
  aes_cbc_encrypt(&ctx, iv, data, 17, out, &n);
  EXPECT_EQ(n, 32);

  // Two calls with the updated IV give the bytes of one call over both parts.
  unsigned char ivWhole[16] = {1, 2, 3}, ivParts[16] = {1, 2, 3}, whole[48], parts[48];
  aes_cbc_encrypt(&ctx, ivWhole, data, 48, whole, &n);
  aes_cbc_encrypt(&ctx, ivParts, data, 16, parts, &n);
  aes_cbc_encrypt(&ctx, ivParts, data + 16, 32, parts + 16, &n);
  EXPECT_EQ(memcmp(whole, parts, 48), 0);
  EXPECT_EQ(memcmp(ivWhole, ivParts, 16), 0);

  unsigned char ivBack[16] = {1, 2, 3};
  memset(back, 0x77, sizeof back);
  aes_cbc_decrypt(&ctx, ivBack, whole, 48, back);
  EXPECT_EQ(memcmp(back, data, 48), 0);
  EXPECT_EQ(back[48], 0);
  EXPECT_EQ(memcmp(ivBack, whole + 32, 16), 0);
  // In place.
  unsigned char ivIn[16] = {1, 2, 3}, buf[49];
  memcpy(buf, whole, 48);
  aes_cbc_decrypt(&ctx, ivIn, buf, 48, buf);
  EXPECT_EQ(memcmp(buf, data, 48), 0);
}

// The shared tables are built once while several threads set up keys at the same time.
TEST(AesBlock, KeySetUpFromManyThreads) {
  const auto key = Hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = Hex("00112233445566778899aabbccddeeff");
  std::vector<std::thread> threads;
  std::vector<std::string> got(8);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      aes_context ctx;
      aes_set_key(&ctx, key.data(), 128);
      unsigned char out[16];
      aes_encrypt(&ctx, plain.data(), out);
      got[i] = ToHex(out, 16);
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& g : got) EXPECT_EQ(g, "69c4e0d86a7b0430d8cdb78070b4c55a");
}

}  // namespace
