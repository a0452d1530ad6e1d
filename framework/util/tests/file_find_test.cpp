/*
 * Checks the folder walks and searches: collecting files by extension, merging two trees into
 * maps, finding folders by name or content, calling back for each file, and filling a combo box.
 * The tests build small trees on disk and compare the results as sets, because the order of a walk
 * is the file system's. Several functions take the current level as their first argument, so a
 * test can start near the limit instead of building a deep tree. Lists and maps hold allocated
 * texts that the tests free through the StrFree functions.
 */
#include "file_find.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "shared_records.h"
#include "test_env.h"
#include "test_helpers.h"
#include "window_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Ansi;
using korvath::testing::MakeTempDir;
using korvath::testing::Win;
using korvath::testing::WriteFile;

// The texts of a list as a sorted set (the walk order is the file system's), freed.
std::set<std::u16string> Take(std::vector<TCHAR*>& list) {
  std::set<std::u16string> s;
  // The texts are copied into the set before the list is freed. Tests reuse the same vector for
  // the next walk, so it has to be empty again after this call.
  for (TCHAR* t : list) s.insert(t);
  StrFreeStringList(&list);
  return s;
}

// Copies the keys and leaves the map as it is, unlike Take. The texts still belong to the map, and
// the caller releases them later with StrFreeStrStrMapList.
std::set<std::u16string> Keys(std::map<TCHAR*, TCHAR*, cmp_str>& m) {
  std::set<std::u16string> s;
  for (auto& kv : m) s.insert(kv.first);
  return s;
}

// a.cpp b.h c.txt README sub/d.cpp sub/deep/e.h Obj/f.cpp
std::string MakeSourceTree(const std::string& hint) {
  const std::string dir = MakeTempDir(hint);
  for (const char* f : {"a.cpp", "b.h", "c.txt", "README", "sub/d.cpp", "sub/deep/e.h", "Obj/f.cpp"})
    WriteFile(dir + "/" + f, "x");
  return dir;
}

TEST(TraverseFiles, FlagsListsAndBaseLength) {
  const std::string dir = MakeSourceTree("traverse");
  const std::u16string top = Win(dir) + u"\\";
  // Number of leading characters cut from the reported file paths, so files come back relative to
  // top. Folders are reported with their full path all the same, as the expected sets show.
  const int base = static_cast<int>(top.size());
  // The flags add up: 1 reports folders, 2 reports files, 4 goes into subfolders. Extension lists
  // have a dot on both sides of an entry. An excluded extension wins over an included one, so with
  // .cpp.h. and .h. the file b.h lands in the excluded list, together with c.txt, which was not
  // included.
  struct Case {
    int flags;
    const TCHAR* include;
    const TCHAR* exclude;
    const TCHAR* skip;
    std::set<std::u16string> files, excluded, folders;
  } cases[] = {
      // Flag 2 alone: the top folder's files; README (no '.') in neither list.
      {2, nullptr, nullptr, nullptr, {u"a.cpp", u"b.h", u"c.txt"}, {}, {}},
      {6,
       nullptr,
       nullptr,
       nullptr,
       {u"a.cpp", u"b.h", u"c.txt", u"sub\\d.cpp", u"sub\\deep\\e.h", u"Obj\\f.cpp"},
       {},
       {}},
      {2, u".cpp.h.", u".h.", nullptr, {u"a.cpp"}, {u"b.h", u"c.txt"}, {}},
      // The skipped folder name is compared ignoring case.
      {7,
       u".cpp.",
       nullptr,
       u"obj",
       {u"a.cpp", u"sub\\d.cpp"},
       {u"b.h", u"c.txt", u"sub\\deep\\e.h"},
       {top + u"sub", top + u"sub\\deep"}},
      {1, nullptr, nullptr, nullptr, {}, {}, {top + u"sub", top + u"Obj"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    std::vector<TCHAR*> files, excluded, folders;
    EXPECT_EQ(GfxTraverseFilesForAllSubsDir(1, top.c_str(), base, c.include, c.exclude, c.skip, &files, &excluded,
                                            &folders, c.flags),
              0);
    EXPECT_EQ(Take(files), c.files);
    EXPECT_EQ(Take(excluded), c.excluded);
    EXPECT_EQ(Take(folders), c.folders);
  }
  // Without a trailing '\', base length 0 (full paths), no excluded list.
  std::vector<TCHAR*> files;
  GfxTraverseFilesForAllSubsDir(1, Win(dir).c_str(), 0, u".h.", nullptr, nullptr, &files, nullptr, nullptr, 6);
  EXPECT_EQ(Take(files), (std::set<std::u16string>{top + u"b.h", top + u"sub\\deep\\e.h"}));
}

TEST(TraverseFiles, DepthLimitBadInputAndLongPaths) {
  const std::string dir = MakeTempDir("deep");
  std::string p = dir;
  // Makes a chain of 20 folders with one file in each but none at the top. The top is level 1 and
  // level 15 is the last one walked, so the files found are those of levels 2 to 15, which is 14.
  for (int i = 0; i < 20; ++i) {
    p += "/d";
    WriteFile(p + "/f.txt", "x");
  }
  std::vector<TCHAR*> files;
  const std::u16string top = Win(dir);
  GfxTraverseFilesForAllSubsDir(1, top.c_str(), 0, nullptr, nullptr, nullptr, &files, nullptr, nullptr, 6);
  EXPECT_EQ(Take(files).size(), 14u);  // levels 2 to 15
  GfxTraverseFilesForAllSubsDir(15, top.c_str(), 0, nullptr, nullptr, nullptr, &files, nullptr, nullptr, 6);
  EXPECT_TRUE(Take(files).empty());  // the top folder holds no file and level 16 is not walked
  GfxTraverseFilesForAllSubsDir(16, top.c_str(), 0, nullptr, nullptr, nullptr, &files, nullptr, nullptr, 6);
  EXPECT_TRUE(files.empty());

  EXPECT_EQ(GfxTraverseFilesForAllSubsDir(1, nullptr, 0, nullptr, nullptr, nullptr, &files, nullptr, nullptr, 6), 0);
  EXPECT_EQ(GfxTraverseFilesForAllSubsDir(1, u"", 0, nullptr, nullptr, nullptr, &files, nullptr, nullptr, 6), 0);
  EXPECT_EQ(GfxTraverseFilesForAllSubsDir(1, top.c_str(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 6),
            0);
  GfxTraverseFilesForAllSubsDir(1, (top + u"\\missing").c_str(), 0, nullptr, nullptr, nullptr, &files, nullptr,
                                nullptr, 6);
  EXPECT_TRUE(files.empty());

  // A path beyond 259 characters is passed over, never cut into another name.
  const std::string longDir = MakeTempDir("longpath");
  const std::u16string lt = Win(longDir) + u"\\";
  // Leaves room for the 4 characters of .txt, so that the first file is exactly at the limit and
  // the second is one over.
  const std::string name(259 - lt.size() - 4, 'n');
  WriteFile(longDir + "/" + name + ".txt", "x");           // exactly 259 characters
  WriteFile(longDir + "/" + name + "x.txt", "x");          // 260 characters
  GfxTraverseFilesForAllSubsDir(1, lt.c_str(), 0, nullptr, nullptr, nullptr, &files, nullptr, nullptr, 6);
  EXPECT_EQ(Take(files), (std::set<std::u16string>{lt + platform::Utf8ToWide(name) + u".txt"}));
  const std::u16string tooLong(400, u'a');
  GfxTraverseFilesForAllSubsDir(1, tooLong.c_str(), 0, nullptr, nullptr, nullptr, &files, nullptr, nullptr, 6);
  EXPECT_TRUE(files.empty());
}

TEST(TraverseFiles, KoreanNamesAndUnreadableFolders) {
  const std::string dir = MakeTempDir("korean");
  WriteFile(dir + "/보고서.TXT", "x");
  WriteFile(dir + "/잠김/숨은.txt", "x");
  std::vector<TCHAR*> files;
  const std::u16string top = Win(dir) + u"\\";
  GfxTraverseFilesForAllSubsDir(1, top.c_str(), static_cast<int>(top.size()), u".txt.", nullptr, nullptr, &files,
                                nullptr, nullptr, 6);
  EXPECT_EQ(Take(files), (std::set<std::u16string>{u"보고서.TXT", u"잠김\\숨은.txt"}));
  if (geteuid() == 0) return;  // the super-user reads every folder
  chmod((dir + "/잠김").c_str(), 0);
  GfxTraverseFilesForAllSubsDir(1, top.c_str(), static_cast<int>(top.size()), u".txt.", nullptr, nullptr, &files,
                                nullptr, nullptr, 6);
  EXPECT_EQ(Take(files), (std::set<std::u16string>{u"보고서.TXT"}));
  // The rights are given back so that the folder can be read and cleaned up afterwards.
  chmod((dir + "/잠김").c_str(), 0755);
}

TEST(TraverseFiles, TwoTreesIntoTheSameMaps) {
  const std::string one = MakeTempDir("tree1"), two = MakeTempDir("tree2");
  for (const char* f : {"same.cpp", "only1.cpp", "lib/shared.h", "x.obj", ".svn/entries.txt", "skip.txt"})
    WriteFile(one + "/" + f, "1");
  for (const char* f : {"same.cpp", "only2.cpp", "lib/shared.h", ".svn/entries.txt"}) WriteFile(two + "/" + f, "2");
  std::map<TCHAR*, TCHAR*, cmp_str> main, second;
  const std::u16string t1 = Win(one) + u"\\", t2 = Win(two) + u"\\";
  const TCHAR* include = u".cpp.h.obj.";
  // A file goes into main under its relative path; if main already has that key, it goes into
  // second. An excluded extension goes straight to second, which is how x.obj gets there from the
  // first tree. skip.txt is in neither, since its extension is not included, and .svn is not
  // entered. After both walks, a key of main that is also in second was seen in both trees.
  GfxTraverseFilesForAllSubsDir2(1, t1.c_str(), static_cast<int>(t1.size()), include, u".obj.", u"/.svn/", &main,
                                 &second);
  GfxTraverseFilesForAllSubsDir2(1, t2.c_str(), static_cast<int>(t2.size()), include, u".obj.", u"/.svn/", &main,
                                 &second);
  EXPECT_EQ(Keys(main), (std::set<std::u16string>{u"same.cpp", u"only1.cpp", u"only2.cpp", u"lib\\shared.h"}));
  EXPECT_EQ(Keys(second), (std::set<std::u16string>{u"same.cpp", u"lib\\shared.h", u"x.obj"}));
  // The map's key type is a pointer to writable characters, so the lookup needs an array. It
  // succeeds because cmp_str compares the text, not the address.
  TCHAR key[] = u"same.cpp";
  EXPECT_EQ(std::u16string(main[key]), t1 + u"same.cpp");
  EXPECT_EQ(std::u16string(second[key]), t2 + u"same.cpp");
  // A third walk of the first tree adds nothing: every key is in both maps already.
  GfxTraverseFilesForAllSubsDir2(1, t1.c_str(), static_cast<int>(t1.size()), include, u".obj.", u"/.svn/", &main,
                                 &second);
  EXPECT_EQ(main.size(), 4u);
  EXPECT_EQ(second.size(), 4u);  // only1.cpp joined
  StrFreeStrStrMapList(&main);
  StrFreeStrStrMapList(&second);
  EXPECT_EQ(GfxTraverseFilesForAllSubsDir2(1, t1.c_str(), 0, nullptr, nullptr, nullptr, nullptr, &second), 0);
  EXPECT_TRUE(second.empty());
}

TEST(TraverseDirNames, FoldersByNameAndByTheFileTheyHold) {
  const std::string dir = MakeTempDir("dirnames");
  WriteFile(dir + "/tools/MinGW32/lib/gcc/libstdc++.a", "x");
  WriteFile(dir + "/tools/mingw32/lib/libstdc++.a", "x");
  WriteFile(dir + "/tools/other/lib/libstdc++.a", "x");
  WriteFile(dir + "/jdk/jdk1.8/bin/java", "x");
  WriteFile(dir + "/jdk/old-jdk1.6/bin/java", "x");
  fs::create_directories(dir + "/jdk/x_jdk9");
  const std::u16string top = Win(dir) + u"\\";

  // By name: every matching folder is reported and not walked into.
  std::vector<TCHAR*> list;
  TCHAR found[MAX_PATH] = u"old";
  // JDK1 matches part of the folder name whatever its case, and a name containing "old" is
  // dropped. The folder jdk does not contain jdk1, so it is walked and jdk1.8 is found in it;
  // old-jdk1.6 falls to the exclusion. The earlier content of found is overwritten by the match.
  GfxTraverseDirNameForAllSubsDir(1, top.c_str(), 0, u"JDK1", u"old", nullptr, found, FALSE, FALSE, &list);
  EXPECT_EQ(Take(list), (std::set<std::u16string>{top + u"jdk\\jdk1.8"}));
  EXPECT_EQ(std::u16string(found), top + u"jdk\\jdk1.8");
  GfxTraverseDirNameForAllSubsDir(1, (top + u"jdk").c_str(), 0, u"jdk", u"x_", nullptr, found, FALSE, FALSE, &list);
  EXPECT_EQ(Take(list), (std::set<std::u16string>{top + u"jdk\\jdk1.8", top + u"jdk\\old-jdk1.6"}));

  // By the file a folder holds, on a path holding the pattern.
  found[0] = 0;
  // Both spellings of the mingw32 folder match and hold the file, so either result is accepted,
  // depending on the walk order. The other folder holds the file too, but its path lacks the
  // pattern. This mode fills found and leaves the list empty.
  GfxTraverseDirNameForAllSubsDir(1, top.c_str(), 0, u"mingw32", nullptr, u"LIBSTDC++.A", found, TRUE, TRUE, &list);
  const std::u16string f(found);
  EXPECT_TRUE(f == top + u"tools\\MinGW32\\lib\\gcc\\" || f == top + u"tools\\mingw32\\lib\\") << Ansi(f);
  EXPECT_TRUE(list.empty());
  found[0] = 0;
  GfxTraverseDirNameForAllSubsDir(1, top.c_str(), 0, u"mingw32\\lib\\gcc", nullptr, u"libstdc++.a", found, TRUE, TRUE,
                                  nullptr);
  EXPECT_EQ(std::u16string(found), top + u"tools\\MinGW32\\lib\\gcc\\");
  found[0] = 0;
  GfxTraverseDirNameForAllSubsDir(1, top.c_str(), 0, u"nowhere", nullptr, u"libstdc++.a", found, TRUE, TRUE, nullptr);
  EXPECT_EQ(found[0], 0);
  EXPECT_EQ(GfxTraverseDirNameForAllSubsDir(16, top.c_str(), 0, nullptr, nullptr, nullptr, found, 0, 0, nullptr), 0);
  EXPECT_EQ(found[0], 0);
}

struct Seen {
  // Name and code in the order of the calls. Code 0 marks a file that passed the filters, and code
  // 2 one that they turned down.
  std::vector<std::pair<std::u16string, int>> files;
  int stopAt = -1;  // answer 0 at this code-0 file (0-based among all calls)
};

// Callback for GfxCheckFilesWithDirRecursive. It expects the caller's number back unchanged, a
// folder that ends in its separator so that folder and name join to the path, an empty extension
// for a name without a dot, and the 3 bytes of "abc" as size. It answers 0 at call number stopAt
// and 1 otherwise; -1 never matches.
int Check(void* context, int callerInt, const TCHAR* folder, const TCHAR* name, const TCHAR* ext, const TCHAR* path,
          DWORD size, DWORD, int code) {
  auto* s = static_cast<Seen*>(context);
  EXPECT_EQ(callerInt, 42);
  EXPECT_EQ(std::u16string(folder) + name, std::u16string(path));
  if (std::u16string_view(name).find(u'.') == std::u16string_view::npos) {
    EXPECT_EQ(std::u16string(ext), u"");
  }
  EXPECT_EQ(size, 3u);
  s->files.emplace_back(name, code);
  return static_cast<int>(s->files.size()) - 1 == s->stopAt ? 0 : 1;
}

TEST(CheckFilesRecursive, CodesFiltersAndStops) {
  const std::string dir = MakeTempDir("checks");
  for (const char* f : {"a.CPP", "b.obj", "c.txt", "README", ".hidden.cpp", "sub/d.cpp", "sub/e.obj"})
    WriteFile(dir + "/" + f, "abc");
  const std::u16string top = Win(dir);
  // Runs one walk and returns the set of results together with the number of calls. The number is
  // needed because a set would hide a file reported twice.
  auto run = [&](const std::u16string& folder, const TCHAR* include, const TCHAR* exclude, int stopAt) {
    Seen s;
    s.stopAt = stopAt;
    GfxCheckFilesWithDirRecursive(folder.c_str(), include, exclude, 42, &s, Check);
    std::set<std::pair<std::u16string, int>> out(s.files.begin(), s.files.end());
    return std::make_pair(out, s.files.size());
  };
  using Set = std::set<std::pair<std::u16string, int>>;
  // Include "cpp": a.CPP and README to check, the rest code 2; the hidden file is never seen.
  EXPECT_EQ(run(top, u"cpp", nullptr, -1).first,
            (Set{{u"a.CPP", 0}, {u"b.obj", 2}, {u"c.txt", 2}, {u"README", 0}, {u"d.cpp", 0}, {u"e.obj", 2}}));
  // No include list: everything but the excluded extension.
  EXPECT_EQ(run(top + u"\\", u"*", u".obj", -1).first,
            (Set{{u"a.CPP", 0}, {u"b.obj", 2}, {u"c.txt", 0}, {u"README", 0}, {u"d.cpp", 0}, {u"e.obj", 2}}));
  // A filter after '*' applies to the given folder only.
  EXPECT_EQ(run(top + u"\\*.txt", nullptr, nullptr, -1).first,
            (Set{{u"a.CPP", 0}, {u"b.obj", 0}, {u"c.txt", 2}, {u"README", 0}, {u"d.cpp", 0}, {u"e.obj", 0}}));
  // Answer 0 to the first code-0 file of the top folder: nothing further is seen.
  const std::string only = MakeTempDir("checkstop");
  WriteFile(only + "/one.cpp", "abc");
  WriteFile(only + "/two.cpp", "abc");
  WriteFile(only + "/sub/three.cpp", "abc");
  // The answer 0 to the first file keeps both the second file and the folder sub from being
  // visited, so there is one call instead of three.
  EXPECT_EQ(run(Win(only), nullptr, nullptr, 0).second, 1u);
  EXPECT_EQ(run(Win(only), nullptr, nullptr, -1).second, 3u);
  // Stopping in a subfolder leaves the folders above going.
  EXPECT_EQ(run(Win(only + "/sub"), nullptr, nullptr, 0).second, 1u);

  Seen s;
  // Check writes through the context it is given, so a null context must keep the callback from
  // being called at all.
  GfxCheckFilesWithDirRecursive(top.c_str(), nullptr, nullptr, 42, nullptr, Check);
  GfxCheckFilesWithDirRecursive(top.c_str(), nullptr, nullptr, 42, &s, nullptr);
  GfxCheckFilesWithDirRecursive(nullptr, nullptr, nullptr, 42, &s, Check);
  EXPECT_TRUE(s.files.empty());
}

TEST(FindFolders, SearchesAndFirstFinds) {
  const std::string dir = MakeTempDir("finds");
  WriteFile(dir + "/a/b/marker.txt", "x");
  WriteFile(dir + "/a/.hid/target.dat", "x");
  WriteFile(dir + "/c/build.xml", "x");
  WriteFile(dir + "/file1.log", "x");
  WriteFile(dir + "/skip_me.log", "x");
  fs::create_directories(dir + "/zz.log");
  const std::u16string top = Win(dir);
  TCHAR out[MAX_PATH];

  EXPECT_EQ(GfxFindDirWithSearching(1, (top + u"\\").c_str(), nullptr, u"MARKER.TXT", out, FALSE), 1);
  EXPECT_EQ(std::u16string(out), top + u"\\a\\b");
  EXPECT_EQ(GfxFindDirWithSearching(1, top.c_str(), u"hid", nullptr, out, FALSE), 1);
  EXPECT_EQ(std::u16string(out), top + u"\\a\\.hid");
  EXPECT_EQ(GfxFindDirWithSearching(1, top.c_str(), u"hid", nullptr, out, TRUE), 0);
  // The starting folder counts as level 8 here and marker.txt lies two folders further down, out
  // of reach. Starting at 9 finds nothing, even for the folder a directly below.
  EXPECT_EQ(GfxFindDirWithSearching(8, top.c_str(), nullptr, u"marker.txt", out, FALSE), 0);  // below level 8
  EXPECT_EQ(GfxFindDirWithSearching(9, top.c_str(), u"a", nullptr, out, FALSE), 0);

  EXPECT_EQ(GfxFindDirAndFileName(top.c_str(), u"*", u"build.xml", out), 1);
  EXPECT_EQ(std::u16string(out), top + u"\\c\\");
  EXPECT_EQ(GfxFindDirAndFileName(top.c_str(), u"*", u"file1.log", out), 1);  // the "." entry: the folder itself
  EXPECT_EQ(std::u16string(out), top + u"\\");
  EXPECT_EQ(GfxFindDirAndFileName(top.c_str(), u"*", u"none.txt", out), 0);
  // A failed search empties out, so the path found by the call before cannot be taken for a
  // result.
  EXPECT_EQ(out[0], 0);

  EXPECT_EQ(GfxFindFileByExt((top + u"\\").c_str(), u"*.xml", out), 0);
  EXPECT_EQ(GfxFindFileByExt((top + u"\\c\\").c_str(), u"*.xml", out), 1);
  EXPECT_EQ(std::u16string(out), top + u"\\c\\build.xml");

  // A bare extension and a pattern with * are both accepted. skip_me.log is dropped by the
  // excluded text, and file1.log is the one file left, so the result does not depend on directory
  // order.
  EXPECT_EQ(GfxFindFirstFileWithExt(top.c_str(), u"log", u"skip", out), 1);  // zz.log is a folder
  EXPECT_EQ(std::u16string(out), top + u"\\file1.log");
  EXPECT_EQ(GfxFindFirstFileWithExt(top.c_str(), u"*1.log", nullptr, out), 1);
  EXPECT_EQ(GfxFindFirstFileWithExt(top.c_str(), u"log", u"_", out), 1);
  EXPECT_EQ(GfxFindFirstFileWithExt(top.c_str(), u"txt", nullptr, out), 0);

  TCHAR name[MAX_PATH];
  // The folder a holds the folders b and .hid and no file. These flags let a folder match, and it
  // comes back with a closing separator. The next call, with FALSE first and last, accepts files
  // only and gives 0 for the same pattern. A path without a wildcard also gives 0, even for an
  // existing file.
  EXPECT_EQ(GfxFindOneDirOrFileWithPattern((top + u"\\a\\*").c_str(), out, name, TRUE, TRUE, TRUE), 1);
  EXPECT_EQ(std::u16string(out), top + u"\\a\\b\\");
  EXPECT_EQ(std::u16string(name), u"b");
  EXPECT_EQ(GfxFindOneDirOrFileWithPattern((top + u"\\a\\*").c_str(), out, nullptr, FALSE, TRUE, FALSE), 0);
  EXPECT_EQ(GfxFindOneDirOrFileWithPattern((top + u"\\c\\b*").c_str(), out, name, FALSE, TRUE, FALSE), 1);
  EXPECT_EQ(std::u16string(out), top + u"\\c\\build.xml");
  EXPECT_EQ(GfxFindOneDirOrFileWithPattern((top + u"\\c\\build.xml").c_str(), out, name, FALSE, TRUE, FALSE), 0);
  EXPECT_EQ(GfxFindOneDirOrFileWithPattern(nullptr, out, name, FALSE, TRUE, FALSE), 0);
}

TEST(FillFilesToComboBox, FirstItemIndexAndName) {
  platform::ui::EnsureApplication();
  const std::string dir = MakeTempDir("combo");
  for (const char* f : {"one.ini", "two.ini", "three.ini", ".hidden.ini", "other.txt"}) WriteFile(dir + "/" + f, "x");
  fs::create_directories(dir + "/folder.ini");
  ASSERT_EQ(GfxRegisterCustomWndClass(u"KvFileFindTestClass", nullptr, 0, nullptr), 1);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, u"KvFileFindTestClass", u"p", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 80, 200}, &parent, 5));
  TCHAR selected[MAX_PATH];
  const std::u16string top = Win(dir);

  // With a first item and index 1 the first file is selected, not the first item.
  EXPECT_EQ(GfxFillFilesToComboBox(top.c_str(), u"*.ini", &combo, u"(none)", 1, nullptr, selected, TRUE), 3);
  EXPECT_EQ(combo.GetCount(), 4);
  EXPECT_EQ(combo.GetLBText(0), u"(none)");
  EXPECT_EQ(combo.GetCurSel(), 1);
  // Compared with the output text and not with a fixed name, because the file system decides which
  // file is listed first.
  EXPECT_EQ(combo.GetLBText(1), std::u16string(selected));

  // With FALSE as the last argument the count is 4, which matches the ini files with the hidden
  // one included.
  EXPECT_EQ(GfxFillFilesToComboBox(top.c_str(), u"*.ini", &combo, u"", 0, u"two.ini", selected, FALSE), 4);
  EXPECT_EQ(std::u16string(selected), u"two.ini");
  EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), u"two.ini");
  EXPECT_EQ(GfxFillFilesToComboBox(top.c_str(), u"*.ini", &combo, nullptr, 0, u"TWO.ini", selected, TRUE), 3);
  EXPECT_EQ(selected[0], 0);  // the name compares case-sensitively
  // No file matches, so index 1 does not exist and the selection falls back to the first item. The
  // count of 1 also shows that the items of the previous fill were cleared.
  EXPECT_EQ(GfxFillFilesToComboBox(top.c_str(), u"*.none", &combo, u"first", 1, nullptr, selected, TRUE), 0);
  EXPECT_EQ(combo.GetCount(), 1);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(GfxFillFilesToComboBox(top.c_str(), u"*.ini", nullptr, u"first", 1, nullptr, selected, TRUE), 0);
}

}  // namespace
