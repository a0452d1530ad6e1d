/*
 * Checks wildcard matching and the FindFirstFile, FindNextFile and FindClose calls over real
 * temporary folders. A search starts with a pattern whose last part may hold wildcards, fills one
 * record per match, and ends when FindNextFileW fails with ERROR_NO_MORE_FILES; the handle must
 * then be closed. List wraps that sequence for tests that need only the names, while the others
 * drive the calls themselves to look at attributes, sizes, times and errors.
 */
#include "platform/fs/find.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Win;

// Collects the names a pattern finds, in the order they are returned. A search that cannot start
// gives an empty list, so callers that care about the reason must call FindFirstFileW themselves.
std::vector<std::u16string> List(const std::u16string& pattern) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW(pattern.c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return names;
  // The first match is already in d when the search opens, so the name is stored before asking for
  // the next one; a plain while loop would lose it.
  do {
    names.push_back(d.cFileName);
  } while (FindNextFileW(h, &d));
  // Tells a normal end of the search from one that stopped on some other error. It must come
  // before FindClose, which could change the last error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(h));
  return names;
}

TEST(Wildcard, Table) {
  struct Case {
    const char16_t* pattern;
    const char16_t* name;
    bool match;
  } cases[] = {
      {u"*", u"a.txt", true},         {u"*.*", u"noext", true},        {u"*.txt", u"A.TXT", true},
      {u"*.txt", u"a.txt.bak", false}, {u"?.log", u"1.log", true},     {u"?.log", u"12.log", false},
      {u"a*b*c", u"aXbYbc", true},     {u"a*b*c", u"aXbYbd", false},   {u"*", u"", true},
      {u"", u"a", false},              {u"보고*.txt", u"보고서.TXT", true}, {u"*a", u"bbba", true},
      {nullptr, u"a", false},          {u"*", nullptr, false},
  };
  // "*.*" also matches a name without a dot. For "a*b*c" on "aXbYbc" the first star takes "X" and
  // the second "Yb"; stopping the second star at the earlier "b" would miss the match. A null
  // pattern or name matches nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.match)
        << (c.pattern ? platform::WideToUtf8(c.pattern) : "null") << " / " << (c.name ? platform::WideToUtf8(c.name) : "null");
  }
}

TEST(FindFile, ListsMatchesWithDotsAttributesAndSizes) {
  const std::string n = korvath::testing::MakeTempDir("find");
  korvath::testing::WriteFile(n + "/a.txt", "12345");
  korvath::testing::WriteFile(n + "/B.TXT", "");
  korvath::testing::WriteFile(n + "/c.log", "x");
  korvath::testing::WriteFile(n + "/.hidden", "x");
  korvath::testing::WriteFile(n + "/보고서.txt", "xy");
  fs::create_directories(n + "/sub");
  // Without write permission the file should be reported as read-only. The mode is put back near
  // the end of the test.
  chmod((n + "/c.log").c_str(), 0444);
  const std::u16string d = Win(n);

  std::vector<std::u16string> all = List(d + u"\\*");
  // Stops here if the dot entries are absent, since the code below indexes them and sorts from
  // begin() + 2.
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0], u".");
  EXPECT_EQ(all[1], u"..");
  // The folder's own order is not fixed, so the names after the two dot entries are sorted before
  // comparing. The sort goes by code unit, which puts ".hidden" first, capitals before small
  // letters and Hangul last.
  std::sort(all.begin() + 2, all.end());
  EXPECT_EQ(std::vector<std::u16string>(all.begin() + 2, all.end()),
            (std::vector<std::u16string>{u".hidden", u"B.TXT", u"a.txt", u"c.log", u"sub", u"보고서.txt"}));

  std::vector<std::u16string> txt = List(d + u"\\*.TXT");
  std::sort(txt.begin(), txt.end());
  EXPECT_EQ(txt, (std::vector<std::u16string>{u"B.TXT", u"a.txt", u"보고서.txt"}));
  EXPECT_EQ(List(d + u"\\?.log"), std::vector<std::u16string>{u"c.log"});
  EXPECT_EQ(List(d + u"\\A.txt"), std::vector<std::u16string>{u"a.txt"});  // no wildcard: that one name
  EXPECT_EQ(List(d + u"\\.*").size(), 3u);                                  // ".", ".." and ".hidden"

  std::map<std::u16string, WIN32_FIND_DATAW> byName;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((d + u"\\*").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do {
    // Stores a copy of the record, because the next call writes over fd. Looking up an absent name
    // below would create a zeroed record, so a missing file shows up as a failed comparison.
    byName[fd.cFileName] = fd;
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  EXPECT_EQ(byName[u"."].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(byName[u".."].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(byName[u"sub"].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(byName[u"a.txt"].dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(byName[u"a.txt"].nFileSizeLow, 5u);
  EXPECT_EQ(byName[u"a.txt"].nFileSizeHigh, 0u);
  EXPECT_EQ(byName[u"c.log"].dwFileAttributes, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(byName[u".hidden"].dwFileAttributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  // Times: the modification time as FILETIME.
  struct stat st;
  ASSERT_EQ(stat((n + "/a.txt").c_str(), &st), 0);
  // The expected time is taken from stat on the same file, so the check does not depend on the
  // clock. Both halves of the 64-bit value are compared.
  FILETIME want = platform::FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  EXPECT_EQ(byName[u"a.txt"].ftLastWriteTime.dwLowDateTime, want.dwLowDateTime);
  EXPECT_EQ(byName[u"a.txt"].ftLastWriteTime.dwHighDateTime, want.dwHighDateTime);
  chmod((n + "/c.log").c_str(), 0644);

  // The 8-bit form gives names in the ANSI code page.
  WIN32_FIND_DATAA fa;
  h = FindFirstFileA(platform::WideToAnsi(d + u"\\보고*").c_str(), &fa);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::string(fa.cFileName), platform::WideToAnsi(u"보고서.txt"));
  EXPECT_EQ(fa.nFileSizeLow, 2u);
  // Just one name fits the pattern, so the second step fails; the handle stays open and still has
  // to be closed.
  EXPECT_FALSE(FindNextFileA(h, &fa));
  EXPECT_TRUE(FindClose(h));
}

TEST(FindFile, Failures) {
  const std::string n = korvath::testing::MakeTempDir("findfail");
  korvath::testing::WriteFile(n + "/a.txt", "x");
  const std::u16string d = Win(n);
  struct Case {
    std::u16string pattern;
    DWORD error;
  } cases[] = {
      {d + u"\\*.zip", ERROR_FILE_NOT_FOUND},
      {d + u"\\", ERROR_FILE_NOT_FOUND},
      {d + u"\\missing\\*", ERROR_PATH_NOT_FOUND},
      {d + u"\\a.txt\\*", ERROR_PATH_NOT_FOUND},
  };
  // An empty last part, as in a path ending with a backslash, matches no file. A missing folder,
  // or a file in the folder's place, is a path error instead.
  for (const Case& c : cases) {
    WIN32_FIND_DATAW fd;
    SetLastError(0);
    EXPECT_EQ(FindFirstFileW(c.pattern.c_str(), &fd), INVALID_HANDLE_VALUE) << platform::WideToUtf8(c.pattern);
    EXPECT_EQ(GetLastError(), c.error) << platform::WideToUtf8(c.pattern);
  }
  WIN32_FIND_DATAW fd;
  EXPECT_EQ(FindFirstFileW(nullptr, &fd), INVALID_HANDLE_VALUE);
  // The pattern is valid here, so the error can come only from the missing record.
  EXPECT_EQ(FindFirstFileW((d + u"\\*").c_str(), nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // A closed or foreign handle fails instead of crashing.
  HANDLE h = FindFirstFileW((d + u"\\*").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(FindClose(h));
  EXPECT_FALSE(FindNextFileW(h, &fd));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindClose(h));
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
  // The address of a local variable is a valid pointer that no search ever returned, so the call
  // has to recognise its own handles before using them.
  int local = 0;
  EXPECT_FALSE(FindNextFileW(&local, &fd));
}

TEST(FindFile, FolderFallsBackToCaseInsensitiveMatch) {
  const std::string n = korvath::testing::MakeTempDir("findcase");
  korvath::testing::WriteFile(n + "/Data/x.txt", "x");
  // Only the folder part differs in case here: DATA has to find Data before the pattern is applied
  // to its contents.
  EXPECT_EQ(List(Win(n) + u"\\DATA\\*.txt"), std::vector<std::u16string>{u"x.txt"});
}

}  // namespace
