// Enciphered package files: round trips, and packages made and read by the
// zip, openssl and base64 tools.
#include "../crypted_package.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "crypted_file_keys.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace kt = korvath::testing;

constexpr char kPass[] = "zip-Pass#1";
constexpr char kKey[] = "pkg-key";
// The key text as openssl -K wants it: 16 bytes, zero after the text.
const std::string kKeyHex = "706b672d6b6579000000000000000000";

class CryptedPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = kt::MakeTempDir("crypted_package");
  }
  std::string P(const std::string& name) const { return dir_ + "/" + name; }
  static std::string Read(const std::string& path) {
    std::string s;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return s;
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
    fclose(f);
    return s;
  }
  // Returns void because ASSERT_TRUE leaves the function with a plain return, which does not
  // compile in a function that gives a value.
  static void Write(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  // Reads a package file; gives the payload or "<code>" on failure.
  static std::string ReadFile(const std::string& path, const char16_t* item, const char* pass, const char* key,
                              int flags, int bufferSize = 0) {
    char* payload = nullptr;
    // Both numbers start at values the reader is not expected to give, so an output it fails to
    // set shows up in the checks below.
    int length = -1, error = 12345;
    const int ok = GfxReadCryptedPackageFile(kt::W(path).c_str(), item, pass, key, &payload, &length, flags,
                                             bufferSize, &error);
    std::string out = ok ? std::string(payload, static_cast<size_t>(length)) : "<" + std::to_string(error) + ">";
    if (ok) {
      EXPECT_EQ(error, 0);
      // The payload carries a zero byte just past its length, so it can also be used as a C
      // string. That byte is not counted in length.
      EXPECT_EQ(payload[length], 0);
    } else {
      EXPECT_EQ(payload, nullptr);
      EXPECT_EQ(length, 0);
    }
    // The caller owns the payload and releases it with free. After a failure the pointer is null,
    // which free accepts.
    free(payload);
    return out;
  }
  std::string dir_;
};

TEST_F(CryptedPackage, RoundTripsThroughFileAndMemory) {
  const std::string payload = "first line\r\nsecond line with \xc7\xd1\xb1\xdb and more text to fill some blocks";
  // The flags are three independent bits: 1 means the item holds base64 text, 2 means the whole
  // package is base64 text, and 4 means the item is enciphered. All eight combinations are tried.
  for (int flags : {0, 1, 2, 3, 5, 7, 4, 6}) {
    SCOPED_TRACE(flags);
    const std::string path = P("pkg" + std::to_string(flags));
    int error = -9;
    ASSERT_EQ(GfxWriteCryptedPackageFile(payload.c_str(), kt::W(path).c_str(), u"Data.Item", kPass, kKey, flags, 1,
                                         &error),
              1);
    EXPECT_EQ(error, 0);
    // The item was written as Data.Item and is asked for in another case, so the lookup has to
    // ignore case.
    std::string back = ReadFile(path, u"data.ITEM", kPass, kKey, flags);
    // The payload is 67 bytes, so enciphering it raw fills five blocks, 80 bytes, and 13 zero
    // bytes come back with it. With bit 1 set the base64 text carries the padding instead, and
    // decoding drops it.
    if ((flags & 5) == 4) back = back.substr(0, back.find('\0'));  // raw enciphered item: zero bytes to whole blocks
    EXPECT_EQ(back, payload);

    char* bytes = nullptr;
    int count = 0;
    // With FALSE and a null path the package is delivered only through bytes and count.
    ASSERT_EQ(GfxWriteCryptedPackage(payload.c_str(), u"Data.Item", kPass, kKey, &bytes, &count, flags, 0, nullptr,
                                     FALSE, &error),
              1);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[count], 0);
    char* out = nullptr;
    int length = 0;
    ASSERT_EQ(GfxReadCryptedPackageMemory(bytes, count, u"DATA.item", kPass, kKey, &out, &length, flags, 0, &error), 1);
    // The text is measured up to its first zero byte, not by length alone, for the same block
    // padding as above; the payload itself holds no zero byte.
    EXPECT_EQ(std::string(out, strnlen(out, static_cast<size_t>(length))), payload);
    free(out);
    free(bytes);
  }
}

// The item holds the base64 text padded to whole blocks, nothing more; the tools read it back.
TEST_F(CryptedPackage, WrittenPackageOpensWithTheTools) {
  const std::string payload(100, 'x');  // base64: 136 characters, 9 blocks
  const std::string path = P("tools.b64");
  int error = -9;
  ASSERT_EQ(GfxWriteCryptedPackageFile(payload.c_str(), kt::W(path).c_str(), u"item.dat", kPass, kKey, 7, 1, &error), 1);
  // Flags 7 include bit 2, so the file is base64 text and has to be decoded before unzip can open
  // it.
  kt::Shell("base64 -d " + path + " > " + P("tools.zip"));
  // The 136 characters are padded to 144, the next multiple of 16, and that is the uncompressed
  // size unzip lists. An extra padding block would make it 160.
  EXPECT_NE(kt::Shell("unzip -v " + P("tools.zip")).find(" 144 "), std::string::npos);
  int rc = -1;
  // The layers come off in reverse order of writing: zip password, cipher, zero padding, base64.
  // Without -nopad openssl would look for its own padding in the last block and fail.
  const std::string got = kt::Shell("unzip -P '" + std::string(kPass) + "' -p " + P("tools.zip") +
                                        " item.dat | openssl enc -d -aes-128-ecb -nopad -K " + kKeyHex +
                                        " | tr -d '\\000' | base64 -d",
                                    &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(got, payload);
}

// Packages made by the tools, as a peer writes them: a fixed region of 32000 enciphered bytes too.
TEST_F(CryptedPackage, ToolMadePackagesRead) {
  const std::string payload = "payload made by the tools";
  Write(P("plain.txt"), payload);
  // The payload is 25 bytes, so its base64 text is 36 characters: %16 rounds that up to 48 bytes,
  // and 32000 fills 2000 blocks. The buffer size 48 covers just the three blocks that hold text,
  // while 1 << 30 is far larger than the item.
  struct Case {
    std::string pad;  // truncate size for the base64 text before enciphering
    int flags;
    int bufferSize;
  } cases[] = {{"%16", 7, 0}, {"32000", 7, 0}, {"32000", 5, 0}, {"32000", 5, 48}, {"%16", 5, 1 << 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad + " " + std::to_string(c.flags));
    kt::Shell("cd " + dir_ + " && rm -f p.zip p.b64 && printf %s \"$(base64 -w0 plain.txt)\" > t.b64 && truncate -s " +
              c.pad + " t.b64 && openssl enc -aes-128-ecb -nopad -K " + kKeyHex +
              " -in t.b64 -out KVorn.Item && zip -q -P '" + kPass + "' p.zip KVorn.Item && base64 p.zip > p.b64");
    // The same archive is kept in both forms, and bit 2 decides which one matches the flags.
    const std::string pkg = (c.flags & 2) ? P("p.b64") : P("p.zip");
    EXPECT_EQ(ReadFile(pkg, u"kvorn.item", kPass, kKey, c.flags, c.bufferSize), payload);
  }
  // An item that is not whole blocks: only its whole blocks are deciphered.
  kt::Shell("cd " + dir_ + " && rm -f q.zip && base64 -w0 plain.txt > t.b64 && truncate -s %16 t.b64 && openssl enc "
            "-aes-128-ecb -nopad -K " + kKeyHex + " -in t.b64 -out item && printf 'abc' >> item && zip -q -P '" +
            kPass + "' q.zip item");
  // The item is 51 bytes, three enciphered blocks and the three bytes of abc, and the tail must
  // not disturb the payload.
  EXPECT_EQ(ReadFile(P("q.zip"), u"ITEM", kPass, kKey, 5), payload);
  // Plain base64 item, no cipher.
  kt::Shell("cd " + dir_ + " && rm -f r.zip && base64 plain.txt > item && zip -q -P '" + std::string(kPass) + "' r.zip item");
  // Without bit 4 no key is needed, so null is passed. The base64 tool ends its output with a
  // newline, which the decoder has to accept.
  EXPECT_EQ(ReadFile(P("r.zip"), u"item", kPass, nullptr, 1), payload);
}

TEST_F(CryptedPackage, DefaultKeyIsASetting) {
  const std::string payload = "under the default key";
  char def[GFX_CRYPTED_KEY_MAX + 1];
  // The getter returns the key's length; the buffer has one more place than the longest key for
  // the terminator.
  ASSERT_EQ(GfxGetCryptedFileKey(GFX_CRYPTED_PACKAGE_KEY, def), 5);
  EXPECT_STREQ(def, "q~:~:");
  const std::string path = P("default.zip");
  int error = 0;
  ASSERT_EQ(GfxWriteCryptedPackageFile(payload.c_str(), kt::W(path).c_str(), u"i", kPass, "q~:~:", 5, 1, &error), 1);
  // A null key makes the reader use the configured key. The writer has no such default and is
  // given the key text explicitly.
  EXPECT_EQ(ReadFile(path, u"i", kPass, nullptr, 5), payload);
  ASSERT_EQ(GfxSetCryptedFileKey(GFX_CRYPTED_PACKAGE_KEY, "site-key"), 1);
  // The package is still enciphered under the former key. Only a difference is checked, because
  // the test does not fix how deciphering with the wrong key ends.
  EXPECT_NE(ReadFile(path, u"i", kPass, nullptr, 5), payload);
  ASSERT_EQ(GfxWriteCryptedPackageFile(payload.c_str(), kt::W(path).c_str(), u"i", kPass, "site-key", 5, 1, &error), 1);
  EXPECT_EQ(ReadFile(path, u"i", kPass, nullptr, 5), payload);
  // Null restores the default, which also keeps the changed setting from reaching later tests in
  // this process. The two refused calls that follow must leave the key alone, as the last length
  // check confirms.
  EXPECT_EQ(GfxSetCryptedFileKey(GFX_CRYPTED_PACKAGE_KEY, nullptr), 1);
  EXPECT_EQ(GfxSetCryptedFileKey(3, "x"), 0);
  EXPECT_EQ(GfxSetCryptedFileKey(GFX_CRYPTED_PACKAGE_KEY, std::string(256, 'k').c_str()), 0);
  EXPECT_EQ(GfxGetCryptedFileKey(GFX_CRYPTED_PACKAGE_KEY, def), 5);
}

TEST_F(CryptedPackage, ReaderErrorCodes) {
  const std::string good = P("good.zip"), goodB64 = P("good.b64");
  int error = 0;
  ASSERT_EQ(GfxWriteCryptedPackageFile("abc", kt::W(good).c_str(), u"item", kPass, kKey, 5, 1, &error), 1);
  ASSERT_EQ(GfxWriteCryptedPackageFile("abc", kt::W(goodB64).c_str(), u"item", kPass, kKey, 7, 1, &error), 1);
  Write(P("empty"), "");
  Write(P("text"), "this is no base64 text!");
  Write(P("nozip.b64"), "aGVsbG8gd29ybGQ=");  // "hello world"
  kt::Shell("cd " + dir_ + " && printf 'not base64 ~~' > item && zip -q -P '" + std::string(kPass) + "' bad.zip item");
  mkdir(P("folder").c_str(), 0700);
  // The codes depend on the layer that fails. With bit 2 the file is loaded as text first: missing
  // gives 255, empty 254, a folder 253, not base64 252. Failing to open the zip or using a wrong
  // password gives 404, an unknown or null item -1, and an item that is not base64 1792.
  struct Case {
    std::string path;
    const char16_t* item;
    const char* pass;
    int flags;
    int code;
  } cases[] = {
      {good, u"other", kPass, 5, -1},           {good, u"item", "wrong", 5, 404},
      {P("text"), u"item", kPass, 5, 404},      {P("missing"), u"item", kPass, 5, 404},
      {P("bad.zip"), u"item", kPass, 1, 1792},  {P("missing"), u"item", kPass, 7, 255},
      {P("empty"), u"item", kPass, 7, 254},     {P("folder"), u"item", kPass, 7, 253},
      {P("text"), u"item", kPass, 7, 252},      {P("nozip.b64"), u"item", kPass, 7, 404},
      {goodB64, u"item", kPass, 7, 0},          {good, nullptr, kPass, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.code));
    const std::string got = ReadFile(c.path, c.item, c.pass, kKey, c.flags);
    EXPECT_EQ(got, c.code ? "<" + std::to_string(c.code) + ">" : "abc");
  }
  // A non-null start value shows that the reader itself sets the output to null when it fails; the
  // pointer is never dereferenced.
  char* out = reinterpret_cast<char*>(1);
  int length = 7;
  EXPECT_EQ(GfxReadCryptedPackageMemory(nullptr, 5, u"item", kPass, kKey, &out, &length, 5, 0, &error), 0);
  EXPECT_EQ(error, 404);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(GfxReadCryptedPackageCore(nullptr, u"item", kKey, &out, &length, 5, 0, &error), 0);
  EXPECT_EQ(error, 404);
}

TEST_F(CryptedPackage, WriterErrorCodesLeaveNoFile) {
  const std::string path = P("w.zip");
  // An empty or null payload, password or key gives 4, and a path that cannot be written gives 2.
  struct Case {
    const char* payload;
    const char* pass;
    const char* key;
    std::string path;
    int code;
  } cases[] = {
      {nullptr, kPass, kKey, path, 4}, {"", kPass, kKey, path, 4},    {"x", nullptr, kKey, path, 4},
      {"x", "", kKey, path, 4},        {"x", kPass, nullptr, path, 4}, {"x", kPass, "", path, 4},
      {"x", kPass, kKey, P("no/such/folder/w.zip"), 2},
  };
  for (const Case& c : cases) {
    // Both package forms, plain zip and base64 text, have to report the same codes.
    for (int flags : {5, 7}) {
      int error = 0;
      char* bytes = reinterpret_cast<char*>(1);
      int count = 3;
      EXPECT_EQ(GfxWriteCryptedPackage(c.payload, u"item", c.pass, c.key, &bytes, &count, flags, 1,
                                       kt::W(c.path).c_str(), TRUE, &error),
                0);
      EXPECT_EQ(error, c.code);
      EXPECT_EQ(bytes, nullptr);
      EXPECT_EQ(count, 0);
    }
  }
  struct stat st;
  // None of the refused calls may have created the file.
  EXPECT_NE(stat(path.c_str(), &st), 0);
  int error = 0;
  // TRUE asks for a file, so a null path fails with 2, as an unusable folder does. The outputs may
  // both be null.
  EXPECT_EQ(GfxWriteCryptedPackage("x", u"item", kPass, kKey, nullptr, nullptr, 5, 1, nullptr, TRUE, &error), 0);
  EXPECT_EQ(error, 2);
}

}  // namespace
