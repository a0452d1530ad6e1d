#include "file_kinds.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/base/codepage.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::WriteFile;

TEST(FileKinds, CategoryByExtension) {
  struct Case {
    const char16_t* ext;
    int category;
  } cases[] = {
      {u"mp4", 4},  {u".mp4", 4},   {u".MP4", 10}, {u"m4a", 3},  {u"wav", 3},  {u"jpeg", 2}, {u".pcx", 2},
      {u"7z", 6},   {u"z", 6},      {u"hwp", 8},   {u"xlsx", 9}, {u"csv", 5},  {u"dat", 1},  {u"mp", 10},
      {u"tar.gz", 10}, {u".", 10},  {u"", 0},      {nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext ? platform::WideToUtf8(c.ext) : "<null>");
    EXPECT_EQ(GfxGetFileCategoryByFileExt(c.ext), c.category);
  }
}

TEST(FileKinds, ListTests) {
  EXPECT_EQ(GfxIsMusicFileExt(u"m4a"), 0);  // music for the category only
  EXPECT_EQ(GfxIsMusicFileExt(u".ma3"), 1);
  EXPECT_EQ(GfxIsImageFileExt(u"tiff"), 1);
  EXPECT_EQ(GfxIsImageFileExt(u"PNG"), 0);
  EXPECT_EQ(GfxIsMovieFileExt(u".wmv"), 1);
  EXPECT_EQ(GfxIsMovieFileExt(u"mpe"), 0);
  EXPECT_EQ(GfxIsZipFileExt(u"lzo"), 1);
  EXPECT_EQ(GfxIsZipFileExt(nullptr), 0);
}

TEST(FileKinds, AssociatedExtensionAndType) {
  struct Case {
    const char16_t* ext;
    int type;
    const char16_t* out;
  } cases[] = {
      {u"MOV", 4, u"mp4"}, {u"x265", 4, u"mp4"}, {u"wma", 3, u"mp3"}, {u"3GP", 3, u"mp3"}, {u"BMP", 2, u"png"},
      {u"Jpeg", 2, u"Jpeg"}, {u"zip", 6, u"zip"}, {u"PDF", 7, u"PDF"}, {u"hwp", 1, u"hwp"}, {u".mp4", 1, u".mp4"},
      {u"", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.ext));
    TCHAR out[MAX_PATH] = u"junk";
    EXPECT_EQ(GfxGetAssociatedFileExtAndType(c.ext, out), c.type);
    EXPECT_EQ(std::u16string(out), c.out);
  }
  TCHAR out[MAX_PATH] = u"junk";
  EXPECT_EQ(GfxGetAssociatedFileExtAndType(nullptr, out), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(GfxGetAssociatedFileExtAndType(u"mp3", nullptr), 3);
  // An over-long extension is cut at the path size.
  std::u16string longExt(400, u'q');
  TCHAR big[MAX_PATH + 8];
  for (TCHAR& c : big) c = u'#';
  EXPECT_EQ(GfxGetAssociatedFileExtAndType(longExt.c_str(), big), 1);
  EXPECT_EQ(std::u16string(big).size(), size_t(MAX_PATH - 1));
  EXPECT_EQ(big[MAX_PATH], u'#');
}

TEST(FileKinds, ImageCodesByExtensionAndName) {
  struct Case {
    const char16_t* ext;
    int code;
  } cases[] = {
      {u"bmp", 1},  {u".JPG", 6}, {u"jfif", 6}, {u"jpeg", 6}, {u"gif", 5}, {u"pngx", 7}, {u"CUR", 8},
      {u"raw", 22}, {u"tiff", 9}, {u"emf", 13}, {u"psd", 24}, {u"dcm", 23}, {u"webp", 0}, {u"", 0},
      {u"jp", 0},   {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GfxGetCxImageTypeByExt(c.ext), c.code);
  EXPECT_EQ(GfxGetCxImageTypeByName(u"C:\\res\\logo.v2.PNG"), 7);
  EXPECT_EQ(GfxGetCxImageTypeByName(u"C:\\res\\logo"), 0);
  EXPECT_EQ(GfxGetCxImageTypeByName(nullptr), 0);
  EXPECT_EQ(GfxGetSoundTypeByName(u"a\\b.WAVE"), 1);
  EXPECT_EQ(GfxGetSoundTypeByName(u"b.mp3"), 2);
  EXPECT_EQ(GfxGetSoundTypeByName(u"b.ogg"), 0);
  EXPECT_EQ(GfxGetSoundTypeByName(u"mp3"), 0);
  EXPECT_EQ(GfxGetSoundTypeByName(nullptr), 0);
}

TEST(FileKinds, ImageCodesFromSignatures) {
  struct Case {
    BYTE h[4];
    int code;
  } cases[] = {
      {{'G', 'I', 'F', '8'}, 5}, {{'G', 'I', 'X', '8'}, 0}, {{0xFF, 0xD8, 0xFF, 0xE0}, 6},
      {{0x89, 'P', 'N', 'G'}, 7}, {{0x00, 'P', 'N', 'G'}, 7},  // a damaged first byte is not looked at
      {{'B', 'M', 0, 0}, 1},     {{'P', 'K', 3, 4}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GfxGetCxImageTypeFromHeader(c.h), c.code);
    EXPECT_EQ(GfxGetCxImageTypeFromBinaryData(c.h, 4), c.code);
    EXPECT_EQ(GfxGetCxImageTypeFromBinaryData(c.h, 3), 0);
  }
  EXPECT_EQ(GfxGetCxImageTypeFromHeader(nullptr), 0);
  EXPECT_EQ(GfxGetCxImageTypeFromBinaryData(nullptr, 8), 0);

  const std::string dir = MakeTempDir("kinds");
  WriteFile(dir + "/a.bin", std::string("\x89PNG\r\n", 6));
  WriteFile(dir + "/short.bin", "BM\0");
  const std::u16string d = platform::Utf8ToWide(dir);
  EXPECT_EQ(GfxGetCxImageType((d + u"/a.bin").c_str()), 7);
  EXPECT_EQ(GfxGetCxImageType((d + u"/short.bin").c_str()), 0);
  EXPECT_EQ(GfxGetCxImageType((d + u"/missing.png").c_str()), 0);
  EXPECT_EQ(GfxGetCxImageType(d.c_str()), 0);  // a folder
  ASSERT_EQ(mkfifo((dir + "/pipe.png").c_str(), 0600), 0);
  EXPECT_EQ(GfxGetCxImageType((d + u"/pipe.png").c_str()), 0);  // never waits for a writer
  EXPECT_EQ(GfxGetCxImageType(nullptr), 0);
}

TEST(FileKinds, LinkedFiles) {
  struct Case {
    const char16_t *a, *b, *list;
    int linked;
  } cases[] = {
      {u"C:\\x\\a.cpp", u"C:\\X\\A.h", u".cpp.h.", 1},
      {u"C:\\x\\a.cpp", u"C:\\x\\ab.h", u".cpp.h.", 0},
      {u"C:\\x\\a.cpp", u"C:\\x\\a.h", nullptr, 1},
      {u"C:\\x\\a.txt", u"C:\\x\\a.h", u".cpp.h.", 0},
      {u"C:\\x\\a.cpp", u"C:\\x\\b.h", nullptr, 0},
      {u"Makefile", u"makefile", nullptr, 1},  // no '.': the whole texts
      {u"Makefile", u"a.h", nullptr, 0},
      {nullptr, u"a.h", nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GfxIsLinkedFileTypes(c.a, c.b, c.list), c.linked);
}

}  // namespace
