/*
 * Checks reading and writing of INI files through the profile calls, both on named files and on
 * the system profile. The fixture puts the registry store in a new temporary folder, and since
 * win.ini and bare file names resolve beside that store, each test works on its own files. Tests
 * either write raw bytes and read them through the calls, or write through the calls and compare
 * the exact bytes on disk. The ANSI code set is a process-wide setting, so the test that changes
 * it also puts it back.
 */
#include "platform/sys/ini_profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/sys/registry.h"
#include "test_env.h"

namespace {

// Binary mode keeps CR LF as stored, which the byte comparisons depend on. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the file. The temporary stream closes at the end of the statement, so the bytes are on
// disk before the next profile call.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class IniProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvath::testing::MakeTempDir("ini");
    // Also moves the system profile, which is looked up beside this store.
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
  }
  void TearDown() override { platform::SetRegistryFileForTesting(""); }

  // Calls GetPrivateProfileString with a buffer of exactly size units, prefilled with '#' so that
  // units left unwritten show up in a comparison. The raw return value goes to n when the caller
  // asks for it.
  std::u16string Read(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPCWSTR file, DWORD size = 256, DWORD* n = nullptr) {
    std::u16string buf(size, u'#');
    const DWORD got = GetPrivateProfileString(section, key, def, buf.data(), size, file);
    if (n) *n = got;
    // Lists keep their inner NULs: return everything up to the double NUL.
    size_t end = 0;
    while (end + 1 < buf.size() && !(buf[end] == 0 && (end == 0 || buf[end - 1] == 0))) ++end;
    // A single value ends at its first NUL. For a list, "k1\0k2\0\0" stops the scan at index 6, so
    // the six units "k1\0k2\0" come back, with the NUL of the last entry but without the closing
    // one.
    return (section && key) ? std::u16string(buf.c_str()) : buf.substr(0, end);
  }
  std::string dir_;
};

TEST_F(IniProfileTest, SystemProfileIsWinIniBesideTheRegistryStore) {
  EXPECT_EQ(platform::SystemProfileFile(), dir_ + "/win.ini");
  ASSERT_TRUE(WriteProfileString(u"Settings", u"LOGIN-ID-SUFFIXES", u"@mail.kr;*@corp.kr;"));
  char16_t buf[64];
  // The count leaves out the closing NUL: 9 units for "@mail.kr;" and 10 for "*@corp.kr;". Section
  // and key are found in another case than they were written in.
  EXPECT_EQ(GetProfileString(u"settings", u"login-id-suffixes", u"", buf, 64), 19u);
  EXPECT_EQ(std::u16string(buf), u"@mail.kr;*@corp.kr;");
  EXPECT_EQ(ReadAll(dir_ + "/win.ini"), "[Settings]\r\nLOGIN-ID-SUFFIXES=@mail.kr;*@corp.kr;\r\n");
  // A bare file name lives in the same folder; a null file is the system profile.
  ASSERT_TRUE(WritePrivateProfileString(u"A", u"k", u"v", u"own.ini"));
  EXPECT_EQ(ReadAll(dir_ + "/own.ini"), "[A]\r\nk=v\r\n");
  EXPECT_EQ(Read(u"Settings", u"LOGIN-ID-SUFFIXES", nullptr, nullptr), u"@mail.kr;*@corp.kr;");
}

TEST_F(IniProfileTest, ReadsAsTheSystemDid) {
  const std::string file = dir_ + "/read.ini";
  // The sample mixes a UTF-8 byte order mark, CR LF and bare LF, blanks around names and values,
  // both kinds of quotes, and a line without '='.
  WriteAll(file,
           "\xEF\xBB\xBF; comment\r\n"
           "[Main]\r\n"
           "  Name  =  \xED\x95\x9C\xEA\xB8\x80 text  \r\n"
           "Quoted=\"  kept  \"\r\n"
           "Single='x'\r\n"
           "Empty=\r\n"
           "noequals line\n"
           "[ Other ]\n"
           "k1=1\n"
           "k2=2\n");
  const std::u16string path = platform::Utf8ToWide(file);
  // A key with an empty value gives the empty text, not the default, while a default that is used
  // loses its trailing blanks. A null key lists the keys of a section and a null section lists the
  // sections. The wanted lists carry an explicit length because they contain NULs: 5 + 7 + 7 + 6 =
  // 25 units for the keys of Main, where the line without '=' does not appear.
  struct Case {
    const char16_t* section;
    const char16_t* key;
    const char16_t* def;
    std::u16string want;
  } cases[] = {
      {u"Main", u"Name", u"", u"\uD55C\uAE00 text"},
      {u"MAIN", u"name", u"", u"\uD55C\uAE00 text"},
      {u"Main", u"Quoted", u"", u"  kept  "},
      {u"Main", u"Single", u"", u"x"},
      {u"Main", u"Empty", u"dflt", u""},
      {u"Main", u"Missing", u"dflt  \t", u"dflt"},
      {u"Main", u"Missing", nullptr, u""},
      {u"Other", u"k2", u"", u"2"},
      {u"Nowhere", u"k1", u"d", u"d"},
      {u"Main", nullptr, u"", std::u16string(u"Name\0Quoted\0Single\0Empty\0", 25)},
      {nullptr, nullptr, u"", std::u16string(u"Main\0Other\0", 11)},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.section, c.key, c.def, path.c_str()), c.want) << (c.key ? "key" : "list");

  DWORD n = 0;
  // Four units hold three characters and the NUL. The blank at the cut stays, as trimming applies
  // to the whole value and not to the shortened copy.
  EXPECT_EQ(Read(u"Main", u"Name", u"", path.c_str(), 4, &n), u"\uD55C\uAE00 ");
  EXPECT_EQ(n, 3u);
  // The full list would need seven units. With five, k2 is dropped whole instead of being cut, and
  // the result is the size less two.
  EXPECT_EQ(Read(u"Other", nullptr, u"", path.c_str(), 5, &n), std::u16string(u"k1\0", 3));
  EXPECT_EQ(n, 3u);
  char16_t one[1] = {u'#'};
  // With room for the NUL alone, the buffer is still terminated and the count is 0.
  EXPECT_EQ(GetPrivateProfileString(u"Main", u"Name", u"", one, 1, path.c_str()), 0u);
  EXPECT_EQ(one[0], 0);
  EXPECT_EQ(GetPrivateProfileString(u"Main", u"Name", u"", nullptr, 10, path.c_str()), 0u);
  EXPECT_EQ(Read(u"Main", u"Name", u"none", u"/no/such/folder/x.ini"), u"none");
}

TEST_F(IniProfileTest, WritesKeepEverythingElse) {
  const std::string file = dir_ + "/edit.ini";
  WriteAll(file, "; top\n[One]\na=1\n; inside\nb=2\n\n[Two]\nc=3\n");
  const std::u16string path = platform::Utf8ToWide(file);
  const LPCWSTR p = path.c_str();
  EXPECT_TRUE(WritePrivateProfileString(u"one", u"B", u"20", p));    // in place, under its own spelling
  EXPECT_TRUE(WritePrivateProfileString(u"One", u"new", u"n", p));   // at the end of the section, before the blank
  EXPECT_TRUE(WritePrivateProfileString(u"Two", u"c", nullptr, p));  // removed
  EXPECT_TRUE(WritePrivateProfileString(u"Three", u"d", u"4", p));   // new section at the end
  EXPECT_TRUE(WritePrivateProfileString(u"Gone", u"x", nullptr, p)); // nothing to remove
  // A write turns the line ends of the whole file into CR LF, also on lines it did not touch.
  // [One] keeps its spelling although it was addressed as "one", and [Two] keeps its header after
  // losing its last key.
  EXPECT_EQ(ReadAll(file), "; top\r\n[One]\r\na=1\r\n; inside\r\nB=20\r\nnew=n\r\n\r\n[Two]\r\n[Three]\r\nd=4\r\n");
  // A null key removes the whole section: header, keys, the comment inside and the blank line
  // after it. The comment above the header stays.
  EXPECT_TRUE(WritePrivateProfileString(u"One", nullptr, nullptr, p));
  EXPECT_EQ(ReadAll(file), "; top\r\n[Two]\r\n[Three]\r\nd=4\r\n");
  EXPECT_FALSE(WritePrivateProfileString(nullptr, u"k", u"v", p));
  // Missing folders are made (the system profile is often the first file of
  // a fresh configuration folder); a folder that cannot be made fails.
  EXPECT_TRUE(WritePrivateProfileString(u"S", u"k", u"v", platform::Utf8ToWide(dir_ + "/new/sub/x.ini").c_str()));
  EXPECT_EQ(ReadAll(dir_ + "/new/sub/x.ini"), "[S]\r\nk=v\r\n");
  // A plain file stands where the path needs a folder, so the folder cannot be made.
  WriteAll(dir_ + "/plainfile", "x");
  EXPECT_FALSE(WritePrivateProfileString(u"S", u"k", u"v", platform::Utf8ToWide(dir_ + "/plainfile/x.ini").c_str()));
}

TEST_F(IniProfileTest, NumbersAndNarrowForms) {
  ASSERT_TRUE(WriteProfileString(u"N", u"plain", u"42"));
  ASSERT_TRUE(WriteProfileString(u"N", u"neg", u"-7"));
  ASSERT_TRUE(WriteProfileString(u"N", u"tail", u"12abc"));
  ASSERT_TRUE(WriteProfileString(u"N", u"word", u"abc"));
  EXPECT_EQ(GetProfileInt(u"N", u"plain", 5), 42u);
  // The result type is unsigned, so -7 comes back wrapped and needs the cast.
  EXPECT_EQ(static_cast<int>(GetProfileInt(u"N", u"neg", 5)), -7);
  EXPECT_EQ(GetProfileInt(u"N", u"tail", 5), 12u);
  // The default is for a missing key; a value that does not start with a number counts as 0.
  EXPECT_EQ(GetProfileInt(u"N", u"word", 5), 0u);
  EXPECT_EQ(GetProfileInt(u"N", u"missing", 5), 5u);

  platform::SetAnsiCodeSetForTesting("CP949");
  // The code set must be chosen first, since this conversion and the narrow calls below depend on
  // it.
  const std::string hangul = platform::WideToAnsi(u"\uD55C\uAE00");  // two double-byte characters
  ASSERT_EQ(hangul.size(), 4u);
  EXPECT_TRUE(WriteProfileStringA("A", "name", hangul.c_str()));
  char buf[16];
  EXPECT_EQ(GetProfileStringA("A", "name", "", buf, sizeof buf), 4u);
  EXPECT_EQ(std::string(buf), hangul);
  // Four bytes leave three beside the NUL, and the second character would need bytes three and
  // four, so the result stops after two.
  EXPECT_EQ(GetProfileStringA("A", "name", "", buf, 4), 2u);  // never half a character
  EXPECT_EQ(std::string(buf), hangul.substr(0, 2));
  char16_t wide[8];
  GetProfileString(u"A", u"name", u"", wide, 8);
  EXPECT_EQ(std::u16string(wide), u"\uD55C\uAE00");  // stored as UTF-8
  EXPECT_EQ(GetPrivateProfileIntA("N", "plain", 0, nullptr), 42u);
  platform::SetAnsiCodeSetForTesting("");

  // A file written in the ANSI code page by an older program still reads.
  platform::SetAnsiCodeSetForTesting("CP949");
  // These double-byte sequences are not valid UTF-8, yet they must read as the same two
  // characters.
  WriteAll(dir_ + "/old.ini", "[S]\r\nk=" + hangul + "\r\n");
  EXPECT_EQ(Read(u"S", u"k", u"", u"old.ini"), u"\uD55C\uAE00");
  platform::SetAnsiCodeSetForTesting("");
}

// Four threads add 50 keys each to one section. A writer that saved a stale copy of the file would
// drop keys added by another, so all 200 must be there at the end.
TEST_F(IniProfileTest, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < 50; ++i) {
        const std::u16string key = platform::Utf8ToWide("k" + std::to_string(t) + "_" + std::to_string(i));
        WriteProfileString(u"Load", key.c_str(), u"v");
      }
    });
  for (auto& w : writers) w.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 50; ++i) {
      const std::u16string key = platform::Utf8ToWide("k" + std::to_string(t) + "_" + std::to_string(i));
      // The value "v" reads as 0, while a missing key would give the default -1, so 0 proves that
      // the key was kept.
      EXPECT_EQ(GetProfileInt(u"Load", key.c_str(), -1), 0u) << t << " " << i;
    }
}

}  // namespace
