/*
 * Checks the Win32-style calls that read and set attributes, delete files, and create and remove
 * folders. Each test works in its own temporary folder, passes Windows-style paths to the calls
 * and confirms the effect on disk through std::filesystem. Failures are checked by return value
 * and often by GetLastError as well, which has to be read before another call can change it. The
 * 8-bit forms are run on the same paths, converted to the ANSI code page.
 */
#include "platform/fs/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Win;

TEST(Files, AttributesAndLastError) {
  const std::string n = korvath::testing::MakeTempDir("attrs");
  korvath::testing::WriteFile(n + "/File.txt", "x");
  korvath::testing::WriteFile(n + "/.hidden", "x");
  fs::create_directories(n + "/Folder");
  const std::u16string d = Win(n);
  struct Case {
    std::u16string path;
    DWORD attributes;
    DWORD error;  // when INVALID_FILE_ATTRIBUTES
  } cases[] = {
      {d + u"\\File.txt", FILE_ATTRIBUTE_NORMAL, 0},
      {d + u"\\file.TXT", FILE_ATTRIBUTE_NORMAL, 0},  // case-insensitive fallback
      {d + u"\\Folder", FILE_ATTRIBUTE_DIRECTORY, 0},
      {d + u"\\folder\\", FILE_ATTRIBUTE_DIRECTORY, 0},
      {d + u"\\.hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, 0},
      {d + u"\\missing", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {d + u"\\missing\\x", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {d + u"\\File.txt\\x", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {u"", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  // The error depends on where the path breaks: a missing last name gives ERROR_FILE_NOT_FOUND,
  // while a missing parent, or a file used as a parent, gives ERROR_PATH_NOT_FOUND.
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.path));
    // Clears any error left by the previous case, so a call that fails without setting one is
    // noticed.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(c.path.c_str()), c.attributes);
    if (c.attributes == INVALID_FILE_ATTRIBUTES) {
      EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(GetFileAttributesA(platform::WideToAnsi(c.path).c_str()), c.attributes);
  }
  EXPECT_EQ(GetFileAttributesW(nullptr), INVALID_FILE_ATTRIBUTES);

  const std::u16string f = d + u"\\File.txt";
  EXPECT_TRUE(SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_READONLY));
  // FILE_ATTRIBUTE_NORMAL is reported only on its own; once the file is read-only, the archive bit
  // appears beside it instead.
  EXPECT_EQ(GetFileAttributesW(f.c_str()), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  // The system refuses to delete a read-only file.
  EXPECT_FALSE(DeleteFileW(f.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(fs::exists(n + "/File.txt"));
  // Lifting the read-only state is what lets the next delete succeed.
  EXPECT_TRUE(SetFileAttributesA(platform::WideToAnsi(f).c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileW(f.c_str()));
  EXPECT_FALSE(fs::exists(n + "/File.txt"));
  EXPECT_FALSE(DeleteFileW(f.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // DeleteFileW is for files; a folder has to go through RemoveDirectoryW.
  EXPECT_FALSE(DeleteFileW((d + u"\\Folder").c_str()));
}

TEST(Files, CreateAndRemoveFolders) {
  const std::string n = korvath::testing::MakeTempDir("folders");
  const std::u16string d = Win(n);
  fs::create_directories(n + "/Parent");
  EXPECT_TRUE(CreateDirectoryW((d + u"\\parent\\new").c_str(), nullptr));  // parent found in another case
  EXPECT_TRUE(fs::is_directory(n + "/Parent/new"));
  EXPECT_FALSE(CreateDirectoryW((d + u"\\Parent\\new").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Only the last folder is created. A missing parent is an error and is not filled in.
  EXPECT_FALSE(CreateDirectoryW((d + u"\\none\\new").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(CreateDirectoryA(platform::WideToAnsi(d + u"\\한글").c_str(), nullptr));
  EXPECT_TRUE(fs::is_directory(n + "/한글"));

  // Puts a file in the folder so that it cannot be removed until that file is deleted below.
  korvath::testing::WriteFile(n + "/Parent/new/f", "x");
  EXPECT_FALSE(RemoveDirectoryW((d + u"\\Parent\\new").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  // The path exists but is a file, which gives ERROR_DIRECTORY and not a "not found" error.
  EXPECT_FALSE(RemoveDirectoryW((d + u"\\Parent\\new\\f").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_TRUE(DeleteFileA(platform::WideToAnsi(d + u"\\Parent\\new\\f").c_str()));
  // Now that the folder is empty it can go, and a trailing backslash does no harm.
  EXPECT_TRUE(RemoveDirectoryW((d + u"\\Parent\\new\\").c_str()));
  EXPECT_FALSE(fs::exists(n + "/Parent/new"));
  EXPECT_TRUE(RemoveDirectoryA(platform::WideToAnsi(d + u"\\한글").c_str()));
}

}  // namespace
