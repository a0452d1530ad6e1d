#include "platform/fs/path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_env.h"

namespace {

namespace kt = korvath::testing;

TEST(PathTest, SystemPathsMapToNativeOnes) {
  struct Case {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"Settings\\app-settings.db", "Settings/app-settings.db"},
      {u"C:\\a\\b\\button_n.9.png", "/a/b/button_n.9.png"},
      {u"c:", "/"},
      {u"PlugIn/Murvane.dll", "PlugIn/Murvane.dll"},
      {u"자료\\한글.txt", "자료/한글.txt"},
      {u"\\\\server\\share", "//server/share"},
      {u"ab:\\x", "ab:/x"},  // not a drive letter
  };
  for (const auto& c : cases) EXPECT_EQ(platform::NativePath(c.in), c.out);
  EXPECT_EQ(platform::NativePathFromAnsi("logs\\\xC7\xD1.txt"), "logs/한.txt");
  EXPECT_EQ(platform::NativePathFromUtf8("logs\\한.txt"), "logs/한.txt");
}

TEST(PathTest, ResolveExistingFallsBackToAnotherCase) {
  std::string dir = kt::MakeTempDir("resolve");
  kt::WriteFile(dir + "/PlugIn/Murvane.so", "x");
  EXPECT_EQ(platform::ResolveExisting(dir + "/PlugIn/Murvane.so"), dir + "/PlugIn/Murvane.so");
  EXPECT_EQ(platform::ResolveExisting(dir + "/plugin/MURVANE.so"), dir + "/PlugIn/Murvane.so");
  EXPECT_EQ(platform::ResolveExisting(dir + "/plugin/missing.so"), dir + "/plugin/missing.so");
}

TEST(PathTest, ProgramFolderAndItsOverride) {
  std::string real = platform::ProgramFolder();
  EXPECT_TRUE(std::filesystem::exists(real + "/platform_fs_tests")) << real;
  platform::SetProgramFolderForTesting("/opt/korvath/");
  EXPECT_EQ(platform::ProgramFolder(), "/opt/korvath");
  EXPECT_EQ(platform::ProgramFolderW(), u"\\opt\\korvath\\");
  platform::SetProgramFolderForTesting("");
  EXPECT_EQ(platform::ProgramFolder(), real);
}

TEST(PathTest, AtomicWriteReplacesWholeOrNothing) {
  std::string dir = kt::MakeTempDir("atomic");
  std::string target = dir + "/data.db";
  kt::WriteFile(target, "old");
  ASSERT_TRUE(platform::WriteFileAtomically(target, "new contents", 12));
  EXPECT_EQ(kt::ReadFile(target), "new contents");
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
  // A folder that cannot take the temporary file: the target stays as it was.
  EXPECT_FALSE(platform::WriteFileAtomically(dir + "/no/such/dir/x", "y", 1));
  EXPECT_FALSE(platform::WriteFileAtomically("", "y", 1));
}

}  // namespace
