/*
 * Checks how version numbers move between packed DWORDs, dotted text and the version block of
 * program files. The two conversion tests run on literals, while the two file tests build small
 * images with MakePeImage and read them back through the file readers. Outputs are mostly preset
 * to marker values, so a check can tell a written zero from an output that was left alone. That
 * difference matters here: a failed text parse zeroes its outputs, but a failed file read leaves
 * them as they were.
 */
#include "file_version.h"

#include <gtest/gtest.h>

#include <string>

#include "pe_fixture.h"
#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakePeImage;
using korvath::testing::MakeTempDir;
using korvath::testing::W;

TEST(FileVersion, NumberToText) {
  struct Case {
    DWORD version;
    BYTE four;
    int result;
    const char16_t* text;
  } cases[] = {
      {0x0205000A, 0, 1, u"2.5.10"},     {0x02050A03, 1, 1, u"2.5.10.3"}, {0x0102012C, 0, 1, u"1.2.300"},
      {0x0102012C, 1, 1, u"1.2.1.44"},   {0xFFFFFFFF, 0, 1, u"255.255.65535"},
      {0xFFFFFFFF, 1, 1, u"255.255.255.255"}, {0, 1, 0, u"junk"},
  };
  for (const Case& c : cases) {
    TCHAR out[32] = u"junk";
    EXPECT_EQ(GfxConvertVersionToText(c.version, out, c.four), c.result);
    EXPECT_EQ(std::u16string(out), c.text);
  }
  // A null buffer gives 0 even for a non-zero version. The second form returns its text, so
  // version 0 yields the fallback, or an empty string when the fallback is null.
  EXPECT_EQ(GfxConvertVersionToText(0x01000000, nullptr, 0), 0);
  EXPECT_EQ(GfxConvertVersionToText2(0x0205000A, u"none", 0), u"2.5.10");
  EXPECT_EQ(GfxConvertVersionToText2(0, u"none", 0), u"none");
  EXPECT_EQ(GfxConvertVersionToText2(0, nullptr, 1), u"");
}

TEST(FileVersion, TextToNumber) {
  // The part count decides the packing. Three parts give the build 16 bits, so 300 stays whole as
  // 0x012C; with a fourth part each one gets a byte. The WORD outputs are not cut that way:
  // "256.1" reports major 256 although its packed byte is 0. A part without digits, such as "x",
  // counts as 0 but keeps its place.
  struct Case {
    const char16_t* text;
    int result;
    DWORD number;
    WORD major, minor, build, revision;
  } cases[] = {
      {u"2.5.10", 1, 0x0205000A, 2, 5, 10, 0},
      {u"2.5.10.3", 1, 0x02050A03, 2, 5, 10, 3},
      {u"1.2.300", 1, 0x0102012C, 1, 2, 300, 0},
      {u"1.2.300.4", 1, 0x01022C04, 1, 2, 300, 4},  // only 300 & 0xFF survives in four parts
      {u"1.2.3.4.5", 1, 0x01020304, 1, 2, 3, 4},
      {u"7", 1, 0x07000000, 7, 0, 0, 0},
      {u"1.2.", 1, 0x01020000, 1, 2, 0, 0},
      {u"256.1", 1, 0x00010000, 256, 1, 0, 0},
      {u" 3 .x.9", 1, 0x03000009, 3, 0, 9, 0},
      {u"", 0, 0, 0, 0, 0, 0},
      {nullptr, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? platform::WideToUtf8(c.text) : "<null>");
    // None of these markers may survive, not even for empty or null text, where zeros are expected
    // beside the result 0.
    DWORD number = 0xDEAD;
    WORD major = 99, minor = 99, build = 99, revision = 99;
    EXPECT_EQ(GfxConvertVersionToNumber(c.text, &number, &major, &minor, &build, &revision), c.result);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(build, c.build);
    EXPECT_EQ(revision, c.revision);
    EXPECT_EQ(GfxConvertVersionToNumber2(c.text), c.number);
    EXPECT_EQ(GfxConvertVersionToNumber(c.text, nullptr, nullptr, nullptr, nullptr, nullptr), c.result);
  }
  // A part longer than 29 characters is read from its first 29.
  const std::u16string longPart = std::u16string(28, u'0') + u"12" + u".1";
  // The first part has 28 zeros and "12", 30 characters in all, so the 2 is cut off and major is 1
  // rather than 12.
  WORD major = 0;
  GfxConvertVersionToNumber(longPart.c_str(), nullptr, &major, nullptr, nullptr, nullptr);
  EXPECT_EQ(major, 1);
  // The packed bytes, most significant first.
  const DWORD v = GfxConvertVersionToNumber2(u"2.5.10");
  const BYTE bytes[4] = {BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)};
  EXPECT_EQ(bytes[0], 0x02);
  EXPECT_EQ(bytes[1], 0x05);
  EXPECT_EQ(bytes[2], 0x00);
  EXPECT_EQ(bytes[3], 0x0A);
  TCHAR text[32];
  GfxConvertVersionToText(v, text, 0);
  EXPECT_EQ(std::u16string(text), u"2.5.10");
}

// The result is the number of parts in the text: 3 when the revision is 0, otherwise 4. It also
// sets the packing, as in "300,65535,1000,7", whose low bytes 2C, FF, E8 and 07 form 0x2CFFE807
// while the WORD outputs keep the full values.
TEST(FileVersion, VersionsOfProgramFiles) {
  const std::string dir = MakeTempDir("fileversion");
  struct Case {
    const char* name;
    const char* version;
    int result;
    const char16_t* text;
    DWORD number;
    WORD parts[4];
  } cases[] = {
      {"one.dll", "1,0,0,0", 3, u"1.0.0", 0x01000000, {1, 0, 0, 0}},
      {"two.exe", "2,5,10,3", 4, u"2.5.10.3", 0x02050A03, {2, 5, 10, 3}},
      {"three.dll", "1,2,300,0", 3, u"1.2.300", 0x0102012C, {1, 2, 300, 0}},
      {"four.dll", "300,65535,1000,7", 4, u"300.65535.1000.7", 0x2CFFE807, {300, 65535, 1000, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = MakePeImage(dir, c.name, c.version);
    ASSERT_FALSE(path.empty()) << "windres/ld of binutils-mingw-w64-x86-64 are needed (./dev setup)";
    const std::u16string p = W(path);
    // Four 16-bit parts need at most 23 characters, as in "65535.65535.65535.65535", so 24 units
    // just hold the text and its terminator.
    TCHAR text[24] = u"junk";
    DWORD number = 0;
    WORD major = 0, minor = 0, build = 0, revision = 0;
    EXPECT_EQ(GfxGetFileVersion4(p.c_str(), text, &number, &major, &minor, &build, &revision), c.result);
    EXPECT_EQ(std::u16string(text), c.text);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(major, c.parts[0]);
    EXPECT_EQ(minor, c.parts[1]);
    EXPECT_EQ(build, c.parts[2]);
    EXPECT_EQ(revision, c.parts[3]);

    WORD parts[4] = {9, 9, 9, 9};
    EXPECT_EQ(GfxGetFileVersion2(p.c_str(), parts, 2), 1);
    EXPECT_EQ(parts[0], c.parts[0]);
    EXPECT_EQ(parts[1], c.parts[1]);
    EXPECT_EQ(parts[2], 9);  // beyond the count
    EXPECT_EQ(GfxGetFileVersion2(p.c_str(), nullptr, 4), 1);

    DWORD packed = 0;
    // This overload takes a DWORD pointer and returns the text itself instead of a status.
    EXPECT_EQ(GfxGetFileVersion2(p.c_str(), &packed), c.text);
    EXPECT_EQ(packed, c.number);

    VS_FIXEDFILEINFO info{};
    EXPECT_EQ(GfxGetFileVersion(p.c_str(), &info), 1);
    EXPECT_EQ(info.dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(info.dwFileVersionMS, DWORD(c.parts[0]) << 16 | c.parts[1]);
  }
}

TEST(FileVersion, FilesWithoutAReadableVersion) {
  const std::string dir = MakeTempDir("noversion");
  // A version block above 4,094 bytes is not read.
  std::string values;
  // The values alone exceed the limit: 30 strings of 80 characters take 4,800 bytes in UTF-16.
  for (int i = 0; i < 30; ++i)
    values += "VALUE \"Key" + std::to_string(i) + "\", \"" + std::string(80, 'v') + "\"\n   ";
  const std::string big = MakePeImage(dir, "big.dll", "1,2,3,4", values);
  ASSERT_FALSE(big.empty());
  // Without this check, a smaller block would make the big.dll case fail for the wrong reason.
  ASSERT_GT(GetFileVersionInfoSizeW(W(big).c_str(), nullptr), 4094u);
  const std::string plain = MakePeImage(dir, "plain.dll", "", "", false);
  ASSERT_FALSE(plain.empty());

  for (const std::string& path : {big, plain, std::string("/proc/self/exe"), dir + "/missing.dll", dir}) {
    SCOPED_TRACE(path);
    const std::u16string p = W(path);
    // A failed read must leave each of these markers in place; only the overload that returns text
    // reports failure through an empty string.
    TCHAR text[24] = u"junk";
    DWORD number = 5;
    WORD parts[4] = {9, 9, 9, 9};
    VS_FIXEDFILEINFO info{};
    info.dwSignature = 1;
    EXPECT_EQ(GfxGetFileVersion4(p.c_str(), text, &number, parts, parts + 1, parts + 2, parts + 3), 0);
    EXPECT_EQ(std::u16string(text), u"junk");
    EXPECT_EQ(number, 5u);
    EXPECT_EQ(GfxGetFileVersion2(p.c_str(), parts, 4), 0);
    EXPECT_EQ(parts[0], 9);
    EXPECT_EQ(GfxGetFileVersion(p.c_str(), &info), 0);
    EXPECT_EQ(info.dwSignature, 1u);
    EXPECT_EQ(GfxGetFileVersion2(p.c_str(), &number), u"");
  }
  EXPECT_EQ(GfxGetFileVersion4(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(GfxGetFileVersion(u"", nullptr), 0);
}

}  // namespace
