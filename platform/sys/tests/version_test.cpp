/*
 * Checks how version information is found in Windows program files and how single values are
 * looked up in it. Small images are built once and shared; Block fetches the version block of one
 * through the file calls, and VerQueryValueW then walks it by path. FindVersionBlock does the same
 * search on bytes in memory, which lets the last test try thousands of damaged images without
 * writing files. Building the images needs external tools, so the tests that use them first assert
 * that the path is not empty.
 */
#include "platform/sys/version.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "pe_fixture.h"
#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakePeImage;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::WriteFile;

struct Fixture {
  std::string dir, image, noVersion;
};

// Built on the first call and kept for the whole run, so the tests must not change these files.
const Fixture& Images() {
  static const Fixture f = [] {
    Fixture x;
    x.dir = MakeTempDir("pe");
    x.image = MakePeImage(x.dir, "tool.dll", "1,2,3,4", "VALUE \"FileVersion\", \"1.2.3.4\"\n   VALUE \"ProductName\", \"한글 도구\"");
    x.noVersion = MakePeImage(x.dir, "plain.dll", "", "", false);
    return x;
  }();
  return f;
}

// Asks for the size, then fetches that many bytes. A file without version information gives an
// empty vector.
std::vector<BYTE> Block(const std::string& path) {
  const std::u16string p = W(path);
  // Starts at 7 to show that the call resets it to 0.
  DWORD handle = 7;
  const DWORD size = GetFileVersionInfoSizeW(p.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  std::vector<BYTE> block(size);
  if (size) {
    EXPECT_TRUE(GetFileVersionInfoW(p.c_str(), 0, size, block.data()));
  }
  return block;
}

TEST(VersionResource, FixedPartAndValuesOfAPeImage) {
  ASSERT_FALSE(Images().image.empty()) << "windres/ld of binutils-mingw-w64-x86-64 are needed (./dev setup)";
  std::vector<BYTE> block = Block(Images().image);
  ASSERT_GT(block.size(), sizeof(VS_FIXEDFILEINFO));
  EXPECT_LE(block.size(), 4094u);

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
  // The fixed part is 13 fields of 4 bytes.
  EXPECT_EQ(length, 52u);
  VS_FIXEDFILEINFO fixed;
  memcpy(&fixed, value, sizeof fixed);
  EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
  // Each half packs two 16-bit numbers: 1 and 2 here, 3 and 4 in the lower half.
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);
  EXPECT_EQ(fixed.dwFileVersionLS, 0x00030004u);
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00090008u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0x00070006u);

  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\StringFileInfo\\040904B0\\ProductName", &value, &length));
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(value)), u"한글 도구");
  // For a text the length counts characters, 5 + 1, whereas the fixed part and the translation
  // report bytes.
  EXPECT_EQ(length, 6u);  // characters with the NUL
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  const BYTE* t = static_cast<const BYTE*>(value);
  // Two little-endian 16-bit words, put together by bytes. Language 0x0409 and code page 1200,
  // which is 0x04B0, form the name 040904B0 of the string table.
  EXPECT_EQ(t[0] | t[1] << 8, 0x409);
  EXPECT_EQ(t[2] | t[3] << 8, 1200);
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\040904b0\\Missing", &value, &length));
  // A failed look-up clears both outputs, so results of an earlier query do not remain.
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_FALSE(VerQueryValueW(nullptr, u"\\", &value, &length));

  // The image in memory gives the same block.
  const std::string bytes = ReadFile(Images().image);
  size_t offset = 0, size = 0;
  ASSERT_TRUE(platform::FindVersionBlock(bytes.data(), bytes.size(), &offset, &size));
  ASSERT_EQ(size, block.size());
  EXPECT_EQ(memcmp(bytes.data() + offset, block.data(), size), 0);
}

TEST(VersionResource, FilesWithoutAVersionBlock) {
  ASSERT_FALSE(Images().noVersion.empty());
  // Has the first two bytes of an image but not the headers, so it must fail as a bad format and
  // not as an image without the resource.
  const std::string text = WriteFile(Images().dir + "/notes.txt", "MZ but no more");
  struct Case {
    std::string path;
    DWORD error;
  } cases[] = {
      {Images().noVersion, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"/proc/self/exe", ERROR_RESOURCE_TYPE_NOT_FOUND},  // ELF: no version resource
      {text, ERROR_BAD_EXE_FORMAT},
      {Images().dir + "/missing.dll", ERROR_FILE_NOT_FOUND},
      {Images().dir, ERROR_BAD_EXE_FORMAT},  // a folder
      {Images().dir + "/pipe.dll", ERROR_BAD_EXE_FORMAT},  // a FIFO: no wait for a writer
  };
  // The table holds only paths, so it is enough that the FIFO exists before the loop.
  mkfifo((Images().dir + "/pipe.dll").c_str(), 0600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared so that the code left by the previous row cannot pass for this one.
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeW(W(c.path).c_str(), nullptr), 0u);
    EXPECT_EQ(GetLastError(), c.error);
    BYTE buffer[64];
    EXPECT_FALSE(GetFileVersionInfoW(W(c.path).c_str(), 0, sizeof buffer, buffer));
  }
  EXPECT_EQ(GetFileVersionInfoSizeW(nullptr, nullptr), 0u);
  EXPECT_EQ(GetFileVersionInfoSizeW(u"", nullptr), 0u);
}

TEST(VersionResource, ACutCopyIsWalkedOnlyAsFarAsItGoes) {
  ASSERT_FALSE(Images().image.empty());
  const std::u16string p = W(Images().image);
  std::vector<BYTE> cut(40, 0xEE);
  ASSERT_TRUE(GetFileVersionInfoW(p.c_str(), 0, 40, cut.data()));
  // The length word at the front is changed to the 40 bytes copied, so the walk ends there. The
  // fixed part alone takes 52, so even the root query fails.
  EXPECT_EQ(cut[0] | cut[1] << 8, 40);
  void* value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValueW(cut.data(), u"\\", &value, &length));
}

// Damaged images: every truncation and every 32-bit field overwritten with
// large values must fail or give a block inside the data, never read outside.
TEST(VersionResource, DamagedImagesAreRefusedSafely) {
  ASSERT_FALSE(Images().image.empty());
  const std::string bytes = ReadFile(Images().image);
  size_t goodOffset = 0, goodSize = 0;
  ASSERT_TRUE(platform::FindVersionBlock(bytes.data(), bytes.size(), &goodOffset, &goodSize));
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    size_t offset = 0, size = 0;
    const bool found = platform::FindVersionBlock(cut.data(), cut.size(), &offset, &size);
    // A prefix is accepted exactly when it contains the whole block; data cut off behind it does
    // not matter.
    EXPECT_EQ(found, n >= goodOffset + goodSize) << n;
    if (found) {
      EXPECT_LE(offset + size, n);
    }
  }
  // Steps by 2 while overwriting 4 bytes, so fields that are aligned to only two bytes are hit
  // too.
  for (size_t at = 0; at + 4 <= bytes.size(); at += 2) {
    // The large values provoke overflow when an offset and a size are added; 0 stands for empty or
    // missing fields.
    for (uint32_t v : {0xFFFFFFFFu, 0x7FFFFFF0u, 0x80000000u, 0u}) {
      std::string hurt = bytes;
      memcpy(&hurt[at], &v, 4);
      size_t offset = 0, size = 0;
      if (platform::FindVersionBlock(hurt.data(), hurt.size(), &offset, &size)) {
        ASSERT_LE(offset + size, hurt.size());
        // Walk the damaged block as GetFileVersionInfoW would hand it out.
        std::vector<BYTE> block(hurt.begin() + static_cast<long>(offset),
                                hurt.begin() + static_cast<long>(offset + size));
        // A damaged length word may claim more than the block holds. It is cut to the real size,
        // low byte first, as the file call does for a short buffer.
        if (size_t(block[0] | block[1] << 8) > block.size()) {
          block[0] = static_cast<BYTE>(block.size() & 0xFF);
          block[1] = static_cast<BYTE>(block.size() >> 8);
        }
        void* value = nullptr;
        UINT length = 0;
        for (const char16_t* q : {u"\\", u"\\StringFileInfo\\040904b0\\ProductName", u"\\VarFileInfo\\Translation"}) {
          if (VerQueryValueW(block.data(), q, &value, &length)) {
            const BYTE* v8 = static_cast<const BYTE*>(value);
            EXPECT_GE(v8, block.data());
            // A position equal to the end is accepted, since a value without bytes may lie there.
            EXPECT_LE(v8, block.data() + block.size());
          }
        }
      }
    }
  }
}

}  // namespace
