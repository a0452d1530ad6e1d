/*
 * Checks how drive letters and network shares map onto native folders, and what the Win32-style
 * calls then report for them. The tests change one shared table, either through MapDrive and
 * MapShare or through KORVATH_DRIVES followed by ResetDriveTable, and read it back with
 * NativePath, GetDriveTypeW and GetLogicalDrives. A guard at the top of each test undoes the
 * changes, so no mapping leaks into the next one.
 */
#include "platform/fs/drives.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/base/codepage.h"
#include "platform/fs/find.h"
#include "platform/fs/path.h"
#include "test_env.h"

namespace {

// Every test leaves the table as the environment gives it.
struct DriveTableGuard {
  // The variable must go before the reset, because the reset reads it again. As a destructor this
  // also runs when a failed ASSERT leaves the test early.
  ~DriveTableGuard() {
    unsetenv("KORVATH_DRIVES");
    platform::ResetDriveTable();
  }
};

TEST(DriveTable, LettersAndSharesMapOntoFolders) {
  DriveTableGuard guard;
  const std::string d = korvath::testing::MakeTempDir("drives");
  korvath::testing::WriteFile(d + "/data/x.txt", "x");
  korvath::testing::WriteFile(d + "/nas/pub/y.txt", "y");
  // A lower-case letter and a trailing slash are both accepted: D:\x.txt must still give
  // data/x.txt with a single slash.
  platform::MapDrive('d', d + "/data/");
  EXPECT_TRUE(platform::MapShare(u"\\\\FS01\\Pub", d + "/nas/pub"));
  // A share needs both a host and a share name, so a bare host is refused.
  EXPECT_FALSE(platform::MapShare(u"\\\\host", d));
  struct Case {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"D:\\x.txt", d + "/data/x.txt"},
      {u"d:", d + "/data"},
      {u"C:\\tmp\\a", "/tmp/a"},  // no entry: the letter is dropped
      {u"\\\\fs01\\pub\\y.txt", d + "/nas/pub/y.txt"},
      {u"\\\\fs01\\PUB", d + "/nas/pub"},
      {u"\\\\fs01\\other\\y.txt", "//fs01/other/y.txt"},
      {u"\\\\fs01\\public\\y.txt", "//fs01/public/y.txt"},  // whole names only
  };
  for (const Case& c : cases) EXPECT_EQ(platform::NativePath(c.in), c.out);

  // The layer's calls reach the mounted folders.
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(u"\\\\fs01\\pub\\*.txt", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(fd.cFileName), u"y.txt");
  FindClose(h);
  // The case-insensitive fallback applies after the drive is mapped: X.TXT finds x.txt.
  EXPECT_EQ(GetFileAttributesW(u"D:\\X.TXT"), FILE_ATTRIBUTE_NORMAL);

  // An empty folder removes the entry, whatever case the letter was mapped in.
  platform::MapDrive('D', "");
  EXPECT_EQ(platform::NativePath(u"D:\\x.txt"), "/x.txt");
}

TEST(DriveTable, DriveTypes) {
  DriveTableGuard guard;
  const std::string d = korvath::testing::MakeTempDir("drivetypes");
  korvath::testing::WriteFile(d + "/nas/z", "z");
  platform::MapDrive('E', d);
  platform::MapDrive('N', d + "/nas", DRIVE_REMOTE);
  // This folder is not created, so M: is in the table but has no root to report.
  platform::MapDrive('M', d + "/missing");
  platform::MapShare(u"\\\\host\\share", d + "/nas");
  struct Case {
    const char16_t* root;
    UINT type;
  } cases[] = {
      {u"C:\\", DRIVE_FIXED},        {u"c:", DRIVE_FIXED},
      {u"E:\\", DRIVE_FIXED},        {u"N:\\", DRIVE_REMOTE},
      {u"M:\\", DRIVE_NO_ROOT_DIR},  {u"Q:\\", DRIVE_NO_ROOT_DIR},
      {u"\\\\host\\share\\", DRIVE_REMOTE}, {u"\\\\HOST\\Share", DRIVE_REMOTE},
      {u"\\\\host\\other\\", DRIVE_NO_ROOT_DIR}, {u"\\\\host\\share\\sub\\", DRIVE_NO_ROOT_DIR},
      {u"", DRIVE_NO_ROOT_DIR},      {u"E:\\sub", DRIVE_NO_ROOT_DIR},
      {nullptr, DRIVE_FIXED},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetDriveTypeW(c.root), c.type) << (c.root ? platform::WideToUtf8(c.root) : "null");
  }
  EXPECT_EQ(GetDriveTypeA("\\\\host\\share"), static_cast<UINT>(DRIVE_REMOTE));
  // Bit 0 stands for A, so bits 2, 4 and 13 are C, E and N. M has an entry but no folder and gets
  // no bit.
  EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 4) | (1u << 13));
}

TEST(DriveTable, FromTheEnvironment) {
  DriveTableGuard guard;
  const std::string d = korvath::testing::MakeTempDir("driveenv");
  korvath::testing::WriteFile(d + "/s/f", "f");
  // Entries are split at semicolons. "junk" has no equals sign and must not disturb its
  // neighbours, and "Y:=" names no folder, so Y stays unmapped.
  std::string value = "X:=" + d + ";N:=" + d + "/s,remote;\\\\srv\\pub=" + d + "/s;junk;Y:=";
  setenv("KORVATH_DRIVES", value.c_str(), 1);
  platform::ResetDriveTable();
  EXPECT_EQ(platform::NativePath(u"X:\\s\\f"), d + "/s/f");
  EXPECT_EQ(platform::NativePath(u"\\\\SRV\\pub\\f"), d + "/s/f");
  EXPECT_EQ(GetDriveTypeW(u"N:"), static_cast<UINT>(DRIVE_REMOTE));
  EXPECT_EQ(GetDriveTypeW(u"\\\\srv\\pub"), static_cast<UINT>(DRIVE_REMOTE));
  EXPECT_EQ(platform::NativePath(u"Y:\\f"), "/f");
}

}  // namespace
