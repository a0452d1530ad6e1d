#include "md5_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The test suite of RFC 1321, appendix A.5.
const struct {
  const char* text;
  const char* digest;
} kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

std::string Steps(const unsigned char* bytes, const std::initializer_list<unsigned>& parts) {
  MD5_CONTEXT ctx;
  MD5Init(&ctx);
  for (unsigned n : parts) {
    MD5Update(&ctx, bytes, n);
    bytes += n;
  }
  unsigned char d[16];
  MD5Final(d, &ctx);
  char text[33];
  for (int i = 0; i < 16; ++i) snprintf(text + 2 * i, 3, "%02x", d[i]);
  return text;
}

TEST(Md5Text, RfcSuiteThroughEveryInterface) {
  for (const auto& c : kRfcSuite) {
    SCOPED_TRACE(c.text);
    char out[40];
    memset(out, 'X', sizeof(out));
    ASSERT_EQ(MD5EncodeText(c.text, out), 1);
    EXPECT_STREQ(out, c.digest);
    EXPECT_EQ(out[32], 0);
    EXPECT_EQ(out[33], 'X');  // exactly 33 bytes written

    const auto* bytes = reinterpret_cast<const unsigned char*>(c.text);
    EXPECT_EQ(Steps(bytes, {static_cast<unsigned>(strlen(c.text))}), c.digest);

    CMD5 md5(c.text);
    ASSERT_NE(md5.GetMD5Digest(), nullptr);
    EXPECT_STREQ(md5.GetMD5Digest(), c.digest);
  }
}

TEST(Md5Text, SplitUpdatesGiveTheSameDigest) {
  const char* text = kRfcSuite[6].text;  // 80 bytes
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  EXPECT_EQ(Steps(bytes, {30, 50}), kRfcSuite[6].digest);
  EXPECT_EQ(Steps(bytes, {1, 62, 1, 16}), kRfcSuite[6].digest);
  EXPECT_EQ(Steps(bytes, {64, 0, 16}), kRfcSuite[6].digest);
  // Lengths around the padding boundary (55, 56, 64 bytes) against EVP.
  std::string long_text(200, 'q');
  for (size_t n : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 200u}) {
    std::string t = long_text.substr(0, n);
    char out[33];
    MD5EncodeText(t.c_str(), out);
    EXPECT_EQ(Steps(reinterpret_cast<const unsigned char*>(t.data()), {static_cast<unsigned>(n)}), out) << n;
  }
}

TEST(Md5Text, FinalZeroesTheContext) {
  MD5_CONTEXT ctx;
  MD5Init(&ctx);
  MD5Update(&ctx, reinterpret_cast<const unsigned char*>("abc"), 3);
  unsigned char d[16];
  MD5Final(d, &ctx);
  MD5_CONTEXT zero;
  memset(&zero, 0, sizeof(zero));
  EXPECT_EQ(memcmp(&ctx, &zero, sizeof(ctx)), 0);
}

TEST(Md5Text, MissingArguments) {
  char out[33] = "previous";
  EXPECT_EQ(MD5EncodeText(nullptr, out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(MD5EncodeText("abc", nullptr), 0);
}

TEST(Md5Text, DigestObject) {
  CMD5 empty;
  EXPECT_EQ(empty.GetMD5Digest(), nullptr);
  CMD5 none(nullptr);
  EXPECT_EQ(none.GetMD5Digest(), nullptr);

  std::string text = "abc";
  CMD5 a(text.c_str());
  CMD5 copy(a);
  EXPECT_STREQ(copy.GetMD5Digest(), "900150983cd24fb0d6963f7d28e17f72");
  empty = a;
  EXPECT_STREQ(empty.GetMD5Digest(), "900150983cd24fb0d6963f7d28e17f72");
  a.SetPlainText("");
  EXPECT_STREQ(a.GetMD5Digest(), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_STREQ(copy.GetMD5Digest(), "900150983cd24fb0d6963f7d28e17f72");  // copies do not share
  a.SetPlainText(nullptr);
  EXPECT_EQ(a.GetMD5Digest(), nullptr);
}

}  // namespace
