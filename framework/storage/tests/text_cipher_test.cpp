#include "text_cipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "str_base64.h"
#include "test_env.h"

namespace {

struct Stamp {
  WORD v[6];
};

std::string Hex(const unsigned char* p, size_t n) {
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s.push_back(kHex[p[i] >> 4]);
    s.push_back(kHex[p[i] & 15]);
  }
  return s;
}

// The key and IV as the format defines them, built independently of the code
// under test, for the openssl command line.
std::string KeyHex(const std::string& baseKey, const Stamp& s) {
  char text[65] = {};
  snprintf(text, sizeof(text), "%s%04x%02x%02x%02x%02x%02x", baseKey.c_str(), s.v[0], s.v[1], s.v[2], s.v[3],
           s.v[4], s.v[5]);
  return Hex(reinterpret_cast<const unsigned char*>(text), 32);
}

std::string IvHex(BYTE iv0, BYTE iv1, BYTE iv15, BYTE iv14) {
  unsigned char iv[16] = {};
  iv[0] = iv0;
  iv[1] = iv1;
  iv[14] = iv14;
  iv[15] = iv15;
  return Hex(iv, 16);
}

// Runs `openssl enc` as a child process on a file holding `input`.
std::string OpensslEnc(const std::string& args, const std::string& input) {
  static int serial = 0;
  std::string dir = korvath::testing::MakeTempDir("openssl");
  std::string in = korvath::testing::WriteFile(dir + "/in" + std::to_string(++serial), input);
  std::string cmd = "openssl enc -aes-256-cbc " + args + " -in '" + in + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "<popen failed>";
  std::string out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
  if (pclose(p) != 0) return "<openssl failed>";
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string Take(char* p) {
  std::string s = p ? p : "<null>";
  free(p);
  return s;
}

constexpr char kKey18[] = "7B3D90A4F15C82E6D0";
constexpr char kCredKey[] = "#KwPrN528316&%*#mQ";

struct Vector {
  const char* plain;
  const char* baseKey;
  Stamp stamp;
  BYTE iv0, iv1, iv15;
  BOOL flag;
};

const Vector kVectors[] = {
    {"abc", kKey18, {{2024, 3, 9, 0, 0, 0}}, 0, 0, 0, FALSE},
    {"0123456789abcdef", kKey18, {{2024, 3, 9, 0, 0, 0}}, 0, 0, 0, FALSE},  // exactly one block
    {"ftp-user:secret!", kCredKey, {{2023, 12, 14, 10, 20, 30}}, 0x11, 0x22, 0x33, TRUE},
    {"a somewhat longer plain text across three blocks..", kCredKey, {{2025, 1, 31, 0, 0, 0}}, 7, 8, 9, FALSE},
    {"\xbe\xee\xb9\xf8 (ANSI bytes)", "short", {{2024, 12, 31, 23, 59, 59}}, 0, 0, 0, TRUE},  // key text under 32
    {"k", "0123456789012345678901234567890123456789", {{1, 2, 3, 4, 5, 6}}, 1, 2, 3, FALSE},   // key over 32
};

TEST(TextCipher, MatchesOpensslCommandBothWays) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.plain);
    const Stamp& s = v.stamp;
    int len = -1;
    std::string ours = Take(GfxCipherEncrypt2A(v.plain, v.baseKey, &len, s.v[0], s.v[1], s.v[2], s.v[3], s.v[4],
                                               s.v[5], v.iv0, v.iv1, v.iv15, v.flag));
    BYTE iv14 = v.flag ? static_cast<BYTE>(s.v[1] + s.v[2]) : 0;
    std::string args = "-K " + KeyHex(v.baseKey, s) + " -iv " + IvHex(v.iv0, v.iv1, v.iv15, iv14) + " -base64 -A";
    EXPECT_EQ(ours, OpensslEnc(args, v.plain));
    EXPECT_EQ(len, static_cast<int>(ours.size()));
    size_t n = strlen(v.plain);
    EXPECT_EQ(ours.size(), 4 * ((16 * (n / 16 + 1) + 2) / 3));

    // Enciphered elsewhere, deciphered here; and the other way round.
    std::string theirs = OpensslEnc(args, v.plain);
    int plainLen = -1;
    EXPECT_EQ(Take(GfxCipherDecrypt2A(theirs.c_str(), v.baseKey, &plainLen, s.v[0], s.v[1], s.v[2], s.v[3], s.v[4],
                                      s.v[5], v.iv0, v.iv1, v.iv15, v.flag)),
              v.plain);
    EXPECT_EQ(plainLen, static_cast<int>(n));
    EXPECT_EQ(OpensslEnc("-d " + args, ours + "\n"), v.plain);
  }
}

TEST(TextCipher, EdgeCasesOfTheFormat) {
  int len = -1;
  std::string abc = Take(GfxCipherEncrypt2A("abc", kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE));
  EXPECT_EQ(abc.size(), 24u);
  EXPECT_EQ(len, 24);
  EXPECT_EQ(Take(GfxCipherDecrypt2A(abc.c_str(), kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE)), "abc");
  EXPECT_EQ(len, 3);

  len = -1;
  EXPECT_EQ(Take(GfxCipherEncrypt2A("0123456789ABCDEF", kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE)).size(),
            44u);

  struct Null {
    const char* plain;
    const char* key;
  } nulls[] = {{"", kKey18}, {nullptr, kKey18}, {"abc", ""}, {"abc", nullptr}};
  for (const Null& c : nulls) {
    len = -1;
    EXPECT_EQ(GfxCipherEncrypt2A(c.plain, c.key, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE), nullptr);
    EXPECT_EQ(len, 0);
    len = -1;
    const char* text = c.plain && *c.plain ? abc.c_str() : c.plain;
    EXPECT_EQ(GfxCipherDecrypt2A(text, c.key, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE), nullptr);
    EXPECT_EQ(len, 0);
  }
  len = -1;
  EXPECT_EQ(GfxCipherDecrypt2A("", kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE), nullptr);
  EXPECT_EQ(len, 0);
}

// A wrong key, date or IV gives a failure, never bytes handed back as plain text.
TEST(TextCipher, WrongKeyDateOrIvIsAFailure) {
  int len = 0;
  std::string abc = Take(GfxCipherEncrypt2A("abc", kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE));
  std::string flagged = Take(GfxCipherEncrypt2A("abc", kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, TRUE));
  EXPECT_NE(abc, flagged);
  struct Case {
    const char* name;
    const std::string* text;
    const char* key;
    WORD day;
    BOOL flag;
  } cases[] = {
      {"next day", &abc, kKey18, 10, FALSE},
      {"other key", &abc, kCredKey, 9, FALSE},
      {"flag set on decipher only", &abc, kKey18, 9, TRUE},
      {"flag set on encipher only", &flagged, kKey18, 9, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    len = -1;
    EXPECT_EQ(GfxCipherDecrypt2A(c.text->c_str(), c.key, &len, 2024, 3, c.day, 0, 0, 0, 0, 0, 0, c.flag), nullptr);
    EXPECT_EQ(len, 0);
  }
  // Over many wrong dates a padding can check out by chance (about 1 in 256);
  // even then the result must never be the plain text, and most are refused.
  const char* plain = "password-1234";
  std::string text = Take(GfxCipherEncrypt2A(plain, kKey18, &len, 2024, 1, 1, 0, 0, 0, 0, 0, 0, FALSE));
  int refused = 0;
  for (WORD day = 2; day <= 31; ++day) {
    for (WORD month = 1; month <= 12; ++month) {
      char* r = GfxCipherDecrypt2A(text.c_str(), kKey18, &len, 2024, month, day, 0, 0, 0, 0, 0, 0, FALSE);
      if (!r) {
        ++refused;
        EXPECT_EQ(len, 0);
      } else {
        EXPECT_STRNE(r, plain);
      }
      free(r);
    }
  }
  EXPECT_GE(refused, 30 * 12 - 6);
}

TEST(TextCipher, MalformedCipherTexts) {
  int len = -1;
  std::string abc = Take(GfxCipherEncrypt2A("abc", kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE));
  std::string badChar = abc;
  badChar[5] = '*';
  char* twelve = nullptr;  // base64 of 12 bytes: not a whole block
  base64_encode_alloc("0123456789ab", 12, &twelve);
  std::string notBlock = Take(twelve);
  for (const std::string* t : {&badChar, &notBlock}) {
    len = -1;
    EXPECT_EQ(GfxCipherDecrypt2A(t->c_str(), kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE), nullptr) << *t;
    EXPECT_EQ(len, 0);
  }
}

TEST(TextCipher, CipherBytesStartingWithZeroDecipher) {
  unsigned char* cipher = nullptr;
  int count = 0;
  SYSTEMTIME st{};
  st.wYear = 2024;
  st.wMonth = 3;
  st.wDayOfWeek = 9;  // third stamp value: the day
  for (int i = 0; i < 5000; ++i) {
    std::string plain = "p" + std::to_string(i);
    char* text = _Aes256EncryptByOpenSSL(kKey18, 0, 0, 0, 0, &st, plain.c_str(), &cipher, &count, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(count, 16);
    bool zero = cipher[0] == 0;
    free(cipher);
    if (zero) {
      int len = 0;
      EXPECT_EQ(Take(GfxCipherDecrypt2A(text, kKey18, &len, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE)), plain);
      free(text);
      return;
    }
    free(text);
  }
  FAIL() << "no plain text gave a leading zero cipher byte";
}

TEST(TextCipher, TwinsAndRecordForms) {
  int la = 0, lw = 0;
  std::string a = Take(GfxCipherEncrypt2A("user01", kCredKey, &la, 2024, 5, 6, 7, 8, 9, 1, 2, 3, TRUE));
  std::string w = Take(GfxCipherEncrypt2W(u"user01", kCredKey, &lw, 2024, 5, 6, 7, 8, 9, 1, 2, 3, TRUE));
  EXPECT_EQ(a, w);
  EXPECT_EQ(la, lw);
  std::u16string wide(a.begin(), a.end());
  EXPECT_EQ(Take(GfxCipherDecrypt2W(wide.c_str(), kCredKey, &lw, 2024, 5, 6, 7, 8, 9, 1, 2, 3, TRUE)), "user01");

  // Korean plain text travels as ANSI (CP949) bytes.
  std::string k = Take(GfxCipherEncrypt2W(u"비밀", kKey18, &lw, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE));
  EXPECT_EQ(Take(GfxCipherDecrypt2A(k.c_str(), kKey18, &lw, 2024, 3, 9, 0, 0, 0, 0, 0, 0, FALSE)), "\xba\xf1\xb9\xd0");

  SYSTEMTIME st{};
  st.wYear = 2024;
  st.wMonth = 5;
  st.wDay = 6;
  st.wDayOfWeek = 4;  // not part of the stamp
  EXPECT_EQ(Take(GfxCipherEncryptA("x", kKey18, &la, &st, 0, 0, 0, FALSE)),
            Take(GfxCipherEncrypt2A("x", kKey18, &la, 2024, 5, 6, 0, 0, 0, 0, 0, 0, FALSE)));
  // With a time the record form reads back only through the explicit stamp.
  st.wHour = 7;
  st.wMinute = 8;
  st.wSecond = 9;
  std::string timed = Take(GfxCipherEncryptA("x", kKey18, &la, &st, 0, 0, 0, FALSE));
  EXPECT_EQ(GfxCipherDecryptA(timed.c_str(), kKey18, &la, &st, 0, 0, 0, FALSE), nullptr);
  EXPECT_EQ(Take(GfxCipherDecrypt2A(timed.c_str(), kKey18, &la, 2024, 5, 6, 7, 8, 9, 0, 0, 0, FALSE)), "x");
  std::string dated = Take(GfxCipherEncryptW(u"y", kKey18, &la, nullptr, 0, 0, 0, FALSE));
  std::u16string dw(dated.begin(), dated.end());
  EXPECT_EQ(Take(GfxCipherDecryptW(dw.c_str(), kKey18, &la, nullptr, 0, 0, 0, FALSE)), "y");
  EXPECT_EQ(Take(GfxCipherDecrypt2A(dated.c_str(), kKey18, &la, 0, 0, 0, 0, 0, 0, 0, 0, 0, FALSE)), "y");
}

TEST(TextCipher, RawBlockFunctions) {
  unsigned char key[32], iv[16];
  for (int i = 0; i < 32; ++i) key[i] = static_cast<unsigned char>(i * 7);
  for (int i = 0; i < 16; ++i) iv[i] = static_cast<unsigned char>(i);
  const unsigned char plain[] = "0123456789abcdefXYZ";
  unsigned char cipher[19 + 17];
  int n = GfxEncryptByAES256(plain, 19, key, iv, cipher);
  ASSERT_EQ(n, 32);
  EXPECT_EQ(cipher[32], 0);
  unsigned char back[32 + 1];
  ASSERT_EQ(GfxDecryptByAES256(cipher, n, key, iv, back), 19);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back)), "0123456789abcdefXYZ");
  key[0] ^= 1;
  int bad = GfxDecryptByAES256(cipher, n, key, iv, back);
  if (bad != 19 || memcmp(back, plain, 19) != 0) {
    EXPECT_EQ(bad, -1);
    EXPECT_EQ(back[0], 0);
  }
  EXPECT_EQ(GfxEncryptByAES256(plain, 19, nullptr, iv, cipher), 0);
}

TEST(TextCipher, SharedBaseKeysAreSettings) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  EXPECT_EQ(GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key), 18);
  EXPECT_STREQ(key, "7B3D90A4F15C82E6D0");
  EXPECT_EQ(GfxGetCipherBaseKey(GFX_CIPHER_KEY_CREDENTIAL, key), 18);
  EXPECT_STREQ(key, "#KwPrN528316&%*#mQ");
  EXPECT_EQ(GfxGetCipherBaseKey(2, key), 0);
  EXPECT_STREQ(key, "");

  EXPECT_EQ(GfxSetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, "SITE-OWN-KEY-0001"), 1);
  EXPECT_EQ(GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key), 17);
  EXPECT_STREQ(key, "SITE-OWN-KEY-0001");
  std::string tooLong(GFX_CIPHER_BASE_KEY_MAX + 1, 'k');
  EXPECT_EQ(GfxSetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, tooLong.c_str()), 0);
  EXPECT_EQ(GfxSetCipherBaseKey(5, "x"), 0);
  EXPECT_EQ(GfxSetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, nullptr), 1);
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  EXPECT_STREQ(key, "7B3D90A4F15C82E6D0");
}

// The environment is read at first use: check it in a fresh process.
TEST(TextCipher, SharedBaseKeyFromEnvironment) {
  if (getenv("TEXT_CIPHER_ENV_CHILD")) {
    char key[GFX_CIPHER_BASE_KEY_MAX + 1];
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_CREDENTIAL, key);
    printf("[%s]", key);
    fflush(stdout);
    return;
  }
  std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
  std::string cmd = "TEXT_CIPHER_ENV_CHILD=1 KORVATH_CREDENTIAL_CIPHER_KEY='env-key!' '" + self +
                    "' --gtest_filter=TextCipher.SharedBaseKeyFromEnvironment 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
  pclose(p);
  EXPECT_NE(out.find("[env-key!]"), std::string::npos) << out;
}

}  // namespace
