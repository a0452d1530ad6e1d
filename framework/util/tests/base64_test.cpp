#include "str_base64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(Base64Test, Rfc4648Vectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xEF\xBE", "/+++"}};
  for (const auto& c : cases) {
    int n = static_cast<int>(std::strlen(c.plain));
    char out[32];
    EXPECT_EQ(base64_encode(c.plain, n, out, sizeof(out)), static_cast<int>(std::strlen(c.encoded)));
    EXPECT_STREQ(out, c.encoded);

    char* alloc = nullptr;
    EXPECT_EQ(base64_encode_alloc(c.plain, n, &alloc), static_cast<int>(std::strlen(c.encoded)));
    ASSERT_NE(alloc, nullptr);
    EXPECT_STREQ(alloc, c.encoded);
    std::free(alloc);

    if (!*c.plain) continue;
    char bytes[32];
    int unread = -1;
    EXPECT_EQ(base64_decode(c.encoded, 0, bytes, sizeof(bytes) - 1, &unread), n);
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(n)), c.plain);
    EXPECT_EQ(bytes[n], 0);
    EXPECT_EQ(unread, 0);

    char* decoded = nullptr;
    int count = -1;
    EXPECT_EQ(base64_decode_alloc2(c.encoded, &decoded, &count), 1);
    EXPECT_EQ(count, n);
    EXPECT_EQ(std::string(decoded, static_cast<size_t>(count)), c.plain);
    std::free(decoded);
  }
}

TEST(Base64Test, EncodeIntoSmallBuffers) {
  char out[16];
  std::memset(out, '#', sizeof(out));
  EXPECT_EQ(base64_encode("abc", 3, out, 5), 4);
  EXPECT_STREQ(out, "YWJj");

  std::memset(out, '#', sizeof(out));
  EXPECT_EQ(base64_encode("abcd", 4, out, 5), 8);  // cut after five, no NUL
  EXPECT_EQ(std::string(out, 6), "YWJjZ#");

  EXPECT_EQ(base64_encode("abcd", 4, out, 9), 8);
  EXPECT_STREQ(out, "YWJjZA==");
  EXPECT_EQ(base64_encode("abc", 3, nullptr, 0), 4);
}

TEST(Base64Test, DecodeStopsAtTheFirstInvalidCharacter) {
  struct Case {
    const char* text;
    std::string bytes;
    bool wholeText;
  } cases[] = {
      {"YWJj", "abc", true},
      {"YQ", "a", true},       // two characters without padding
      {"YWI", "ab", true},     // three without padding
      {"YQ==", "a", true},
      {"YWI=", "ab", true},
      {"YQ=a", "a", false},    // '=' in third place followed by a letter
      {"YWJj\n", "abc", false},
      {"YWJj\nYWJj", "abc", false},
      {"YQ==YWJj", "a", false},  // padding only at the very end
      {"YWJj YWJj", "abc", false},
      {"Y", "", false},
      {"*WJj", "", false},
  };
  for (const auto& c : cases) {
    unsigned char out[32];
    int unread = -1;
    int n = base64_decode(c.text, 0, out, 31, &unread);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n)), c.bytes) << c.text;
    EXPECT_EQ(unread == 0, c.wholeText) << c.text;
    char* alloc = nullptr;
    int count = -1;
    int ok = base64_decode_alloc(c.text, 0, &alloc, &count);
    EXPECT_EQ(ok, c.wholeText && !c.bytes.empty() ? 1 : 0) << c.text;
    if (ok) {
      EXPECT_EQ(std::string(alloc, static_cast<size_t>(count)), c.bytes);
      std::free(alloc);
    } else {
      EXPECT_EQ(alloc, nullptr);
      EXPECT_EQ(count, 0);
    }
  }
  int unread = -1;
  unsigned char out[8];
  EXPECT_EQ(base64_decode("YWJj\n", 0, out, 7, &unread), 3);
  EXPECT_EQ(unread, 1);
}

TEST(Base64Test, DecodeHonoursLengthAndBufferSize) {
  unsigned char out[4];
  int unread = -1;
  // Decoding goes on past a full buffer without writing; the zero byte stays inside.
  EXPECT_EQ(base64_decode("Zm9vYmFy", 0, out, 3, &unread), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "foo");
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(unread, 0);
  EXPECT_EQ(base64_decode("Zm9vYmFy", 4, out, 3, &unread), 3);  // only the first quartet
  EXPECT_EQ(base64_decode(nullptr, 0, out, 3, &unread), 0);
  EXPECT_EQ(out[0], 0);

  char* p = reinterpret_cast<char*>(1);
  int count = 5;
  EXPECT_EQ(base64_decode_alloc2(nullptr, &p, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(base64_decode_alloc("", 0, &p, &count), 0);
  EXPECT_EQ(p, reinterpret_cast<char*>(1));  // untouched for an empty text
  EXPECT_EQ(base64_decode_alloc2("@@@@", &p, &count), 0);
  EXPECT_EQ(p, nullptr);

  EXPECT_EQ(isbase64('A'), 1);
  EXPECT_EQ(isbase64('/'), 1);
  EXPECT_EQ(isbase64('='), 0);
  EXPECT_EQ(isbase64('\xC3'), 0);
}

TEST(Base32Test, PacksFiveBitValues) {
  // RFC 4648 base32 of "foobar" is MZXW6YTBOI======; the same values without alphabet.
  const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {{"f", "MY"}, {"fo", "MZXQ"}, {"foo", "MZXW6"}, {"foob", "MZXW6YQ"}, {"fooba", "MZXW6YTB"},
               {"foobar", "MZXW6YTBOI"}};
  for (const auto& c : cases) {
    int n = static_cast<int>(std::strlen(c.bytes));
    unsigned char values[32];
    ASSERT_EQ(base32_encode(c.bytes, n, values), 1);
    int count = base32_get_encode_length(n);
    EXPECT_EQ(count, static_cast<int>(std::strlen(c.text)));
    char text[33] = {};
    ASSERT_EQ(base32_values_to_chars(values, count, alphabet, text), 1);
    EXPECT_STREQ(text, c.text);

    unsigned char back[32];
    base32_chars_to_values(text, count, alphabet, back);
    char bytes[32] = {};
    ASSERT_EQ(base32_decode(back, count, bytes), 1);
    EXPECT_EQ(base32_get_decode_length(count), n);
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(n)), c.bytes);
  }
  unsigned char bad[2] = {1, 32};
  char out[4];
  EXPECT_EQ(base32_decode(bad, 2, out), 0);
  EXPECT_EQ(base32_encode("x", 0, bad), 0);
  EXPECT_EQ(base32_encode(nullptr, 1, bad), 0);
  unsigned char big[1] = {40};
  EXPECT_EQ(base32_values_to_chars(big, 1, alphabet, out), 0);
}

TEST(Base36Test, NumberTexts) {
  struct Case {
    unsigned value;
    int mode;
    int msbFirst;
    const char* text;
  } cases[] = {
      {35, 0, 0, "Z"},  {35, 1, 0, "9"},  {36, 0, 1, "10"}, {36, 0, 0, "01"}, {0, 0, 1, ""},
      {10, 1, 1, "A"},  {0xFFFFFFFFu, 0, 1, "1Z141Z3"},      {36, 1, 1, "RQ"},
  };
  for (const auto& c : cases) {
    char out[8];
    int n = base32_num_encode(c.value, out, c.mode, c.msbFirst);
    EXPECT_STREQ(out, c.text) << c.value;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
    EXPECT_EQ(base32_num_decode(out, 0, c.mode, c.msbFirst), c.value);
  }
  EXPECT_EQ(base32_num_decode("10", 0, 0, 1), 36u);
  EXPECT_EQ(base32_num_decode("01", 0, 0, 0), 36u);
  EXPECT_EQ(base32_num_decode("1-0", 0, 0, 1), 36u);   // '-' takes no position
  EXPECT_EQ(base32_num_decode("1z", 0, 0, 1), 1u);      // lower case is outside the alphabet
  EXPECT_EQ(base32_num_decode("123", 2, 0, 1), 38u);    // length limits the digits
  EXPECT_EQ(base32_num_decode(nullptr, 0, 0, 1), 0u);
}

}  // namespace
