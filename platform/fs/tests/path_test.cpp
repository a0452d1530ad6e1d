/*
 * Checks the translation of Windows-style paths to native ones, the search for an existing path in
 * another case, the program folder with its test override, and atomic file replacement. The atomic
 * tests look at the target and also count what is left in its folder, so a forgotten temporary
 * file is caught. The last one has several threads replace the same file at once.
 */
#include "platform/fs/path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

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
  // Backslashes become slashes and a single drive letter is dropped, so "c:" alone becomes the
  // root. A relative path stays relative.
  for (const auto& c : cases) EXPECT_EQ(platform::NativePath(c.in), c.out);
  // The two bytes form one character in the ANSI code page, so the text has to be converted to
  // UTF-8 and not only have its separators changed.
  EXPECT_EQ(platform::NativePathFromAnsi("logs\\\xC7\xD1.txt"), "logs/한.txt");
  EXPECT_EQ(platform::NativePathFromUtf8("logs\\한.txt"), "logs/한.txt");
}

TEST(PathTest, ResolveExistingFallsBackToAnotherCase) {
  std::string dir = kt::MakeTempDir("resolve");
  kt::WriteFile(dir + "/PlugIn/Murvane.so", "x");
  EXPECT_EQ(platform::ResolveExisting(dir + "/PlugIn/Murvane.so"), dir + "/PlugIn/Murvane.so");
  // The fallback covers the folder and the file name, each found in its real case.
  EXPECT_EQ(platform::ResolveExisting(dir + "/plugin/MURVANE.so"), dir + "/PlugIn/Murvane.so");
  // When the file is not found, the path comes back exactly as given, even though the folder part
  // alone would match PlugIn. A caller can thus still use it to create a file or report an error.
  EXPECT_EQ(platform::ResolveExisting(dir + "/plugin/missing.so"), dir + "/plugin/missing.so");
}

TEST(PathTest, ProgramFolderAndItsOverride) {
  // Read before the override is set, so that the last check can compare against it.
  std::string real = platform::ProgramFolder();
  EXPECT_TRUE(std::filesystem::exists(real + "/platform_fs_tests")) << real;
  // The trailing slash is trimmed in the native form, while the wide form uses backslashes and
  // ends with one.
  platform::SetProgramFolderForTesting("/opt/korvath/");
  EXPECT_EQ(platform::ProgramFolder(), "/opt/korvath");
  EXPECT_EQ(platform::ProgramFolderW(), u"\\opt\\korvath\\");
  // An empty string lifts the override; leaving it set would affect later tests in the same
  // process.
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
  // One entry, data.db itself: neither the successful write nor the failed ones left anything
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST(PathTest, AtomicWriteKeepsModeIgnoresPlantedLinksAndTakesLongNames) {
  std::string dir = kt::MakeTempDir("atomic2");
  std::string target = dir + "/notes.txt";
  kt::WriteFile(target, "old");
  // Replacing a file by a new one could lose its permissions, so a mode narrower than usual is set
  // here and checked after the write.
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  // A link planted where a fixed temporary name would be is never written through.
  kt::WriteFile(dir + "/victim", "keep");
  std::filesystem::create_symlink(dir + "/victim", target + ".tmp");
  std::filesystem::create_symlink(dir + "/victim", dir + "/.notes.txt.tmp");
  ASSERT_TRUE(platform::WriteFileAtomically(target, "new", 3));
  EXPECT_EQ(kt::ReadFile(target), "new");
  EXPECT_EQ(kt::ReadFile(dir + "/victim"), "keep");
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A name of 255 bytes still has room for its temporary file.
  std::string longName = dir + "/" + std::string(251, 'n') + ".bin";
  ASSERT_TRUE(platform::WriteFileAtomically(longName, "x", 1));
  EXPECT_EQ(kt::ReadFile(longName), "x");
  // The five are notes.txt, victim, the two links and the long name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 5);
}

TEST(PathTest, AtomicWritersOfOneFileNeverMix) {
  std::string dir = kt::MakeTempDir("atomic3");
  std::string target = dir + "/shared.dat";
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop changes it while the threads run. The rest is
    // captured by reference and outlives them, since they are joined below.
    writers.emplace_back([&, t] {
      // Each writer fills its body with its own letter, from 'a' to 'h', so a mix of two writers
      // would show as two different letters.
      const std::string body(64 * 1024, static_cast<char>('a' + t));
      for (int i = 0; i < 20; ++i)
        if (!platform::WriteFileAtomically(target, body.data(), body.size())) ++failures;
    });
  }
  for (auto& w : writers) w.join();
  EXPECT_EQ(failures.load(), 0);
  const std::string text = kt::ReadFile(target);
  // Also makes sure the text is not empty before its first character is used below.
  ASSERT_EQ(text.size(), 64u * 1024);
  EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos);  // one writer's whole body
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

}  // namespace
