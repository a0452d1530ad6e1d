#include "file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::WriteFile;

TCHAR* Dup(const std::u16string& s) {
  TCHAR* p = static_cast<TCHAR*>(calloc(s.size() + 1, sizeof(TCHAR)));
  std::memcpy(p, s.c_str(), s.size() * sizeof(TCHAR));
  return p;
}

// A replacement table that owns its texts.
struct Table {
  std::map<TCHAR*, TCHAR*, cmp_str> map;
  Table(std::initializer_list<std::pair<std::string, std::string>> rows) {
    for (const auto& r : rows) map[Dup(W(r.first))] = Dup(W(r.second));
  }
  ~Table() { StrFreeStrStrMapList(&map); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& r : map) keys.push_back(platform::WideToUtf8(r.first));
    return keys;
  }
};

struct Calls {
  std::vector<std::string> lines;
  std::vector<double> percents;
  int stopAt = 0;  // the call (from 1) that answers -1
};

int Record(void* context, int n, int total, double percent, double progress, int callerValue, DWORD number, int code,
           LPCTSTR text, int extra, void* data) {
  auto* calls = static_cast<Calls*>(context);
  calls->lines.push_back(platform::WideToUtf8(text));
  calls->percents.push_back(percent);
  EXPECT_EQ(static_cast<int>(number), n);
  EXPECT_EQ(callerValue, 77);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(data, nullptr);
  EXPECT_GT(total, 0);
  (void)progress;
  return static_cast<int>(calls->lines.size()) == calls->stopAt ? -1 : 0;
}

class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("file-replace"); }
  std::string Put(const std::string& name, const std::string& bytes) { return WriteFile(dir_ + "/" + name, bytes); }
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      std::string n = e.path().filename().string();
      if (n.find(".tmp") != std::string::npos) names.push_back(n);
    }
    return names;
  }
  std::string dir_;
};

TEST_F(FileReplace, TableRowsInKeyOrderWithProgressLines) {
  std::u16string src = W(Put("a.txt", "A and B and C"));
  Table table{{"A", "AB"}, {"B", "B"}, {"C", ""}, {"Z", "Y"}};
  Calls calls;
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), src.c_str(), &table.map, FALSE, -1, 77, 0, 0, 5, 6, 2.5,
                                           &calls, Record),
            1);
  EXPECT_EQ(ReadFile(dir_ + "/a.txt"), "AB and B and C");
  const std::string at = " @ " + dir_ + "/a.txt";
  std::vector<std::string> expected = {"[CHANGING : 1/4 @2.5] \"A\" -> \"AB\"" + at,
                                       "[SKIP : 2/4 @2.5] \"B\" -> \"B\"" + at,
                                       "[CHANGING : 4/4 @2.5] \"Z\" -> \"Y\"" + at};
  EXPECT_EQ(calls.lines, expected);
  EXPECT_EQ(calls.percents, (std::vector<double>{0.0, 25.0, 75.0}));
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileReplace, MarkedKeysAndQuotes) {
  std::u16string src = W(Put("m.txt", "Hi NAME, \"NAME\" and 'NAME'"));
  std::u16string out = W(dir_ + "/m.out");
  {
    Table table{{"#NAME", "#Joe"}};
    EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), out.c_str(), &table.map, TRUE, -1, 0, 0, 0, 0, 0, 0, nullptr,
                                             nullptr),
              1);
    EXPECT_EQ(ReadFile(dir_ + "/m.out"), "Hi Joe, \"Joe\" and 'Joe'");
    EXPECT_EQ(table.Keys(), std::vector<std::string>{"+NAME"});
  }
  {
    Table table{{"NAME", "X"}};
    EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), out.c_str(), &table.map, FALSE, -1, 0, '"', '\'', 0, 0, 0,
                                             nullptr, nullptr),
              2);
    EXPECT_EQ(ReadFile(dir_ + "/m.out"), "Hi NAME, \"X\" and 'X'");
  }
  EXPECT_EQ(ReadFile(dir_ + "/m.txt"), "Hi NAME, \"NAME\" and 'NAME'") << "the source stays";
}

TEST_F(FileReplace, TextIsWrittenBackInTheFormItWasReadIn) {
  const std::string ansiKor = platform::WideToAnsi(W("이름"));
  struct Case {
    std::string bytes;
    int encoding;
    std::string expected;
  } cases[] = {
      {"\xEF\xBB\xBF" "이름=NAME", -1, "\xEF\xBB\xBF" "이름=홍길동"},
      {"이름=NAME", -1, "이름=홍길동"},  // UTF-8 without the mark stays UTF-8 without it
      {"이름=NAME", 1, "이름=홍길동"},
      {ansiKor + "=NAME", -1, ansiKor + "=" + platform::WideToAnsi(W("홍길동"))},
      {ansiKor + "=NAME", 0, ansiKor + "=" + platform::WideToAnsi(W("홍길동"))},
  };
  for (const Case& c : cases) {
    std::u16string src = W(Put("e.txt", c.bytes));
    Table table{{"NAME", "홍길동"}};
    EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), src.c_str(), &table.map, FALSE, c.encoding, 0, 0, 0, 0, 0,
                                             0, nullptr, nullptr),
              1);
    EXPECT_EQ(ReadFile(dir_ + "/e.txt"), c.expected) << c.encoding;
  }
}

TEST_F(FileReplace, StopsAndBadInputLeaveFilesAlone) {
  std::u16string src = W(Put("s.txt", "A B"));
  Table table{{"A", "1"}, {"B", "2"}};
  Calls calls;
  calls.stopAt = 2;
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), src.c_str(), &table.map, FALSE, -1, 77, 0, 0, 0, 0, 0, &calls,
                                           Record),
            0);
  EXPECT_EQ(calls.lines.size(), 2u);
  EXPECT_EQ(ReadFile(dir_ + "/s.txt"), "A B");

  std::u16string empty = W(Put("empty.txt", ""));
  std::u16string missing = W(dir_ + "/missing.txt");
  Table none{};
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), src.c_str(), nullptr, FALSE, -1, 0, 0, 0, 0, 0, 0, nullptr,
                                           nullptr), 0);
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), src.c_str(), &none.map, FALSE, -1, 0, 0, 0, 0, 0, 0, nullptr,
                                           nullptr), 0);
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(empty.c_str(), empty.c_str(), &table.map, FALSE, -1, 0, 0, 0, 0, 0, 0,
                                           nullptr, nullptr), 0);
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(missing.c_str(), missing.c_str(), &table.map, FALSE, -1, 0, 0, 0, 0, 0, 0,
                                           nullptr, nullptr), 0);
  EXPECT_FALSE(fs::exists(dir_ + "/missing.txt"));
  // Without an output path, or with one that cannot be created, the passes are counted and nothing is written.
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), nullptr, &table.map, FALSE, -1, 0, 0, 0, 0, 0, 0, nullptr,
                                           nullptr), 2);
  std::u16string nowhere = W(dir_ + "/no/such/dir/out.txt");
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), nowhere.c_str(), &table.map, FALSE, -1, 0, 0, 0, 0, 0, 0,
                                           nullptr, nullptr), 2);
  EXPECT_EQ(ReadFile(dir_ + "/s.txt"), "A B");
  // An over-long output path is refused by the file system, not overrun.
  std::u16string longPath = W(dir_ + "/" + std::string(300, 'x') + ".txt");
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(src.c_str(), longPath.c_str(), &table.map, FALSE, -1, 0, 0, 0, 0, 0, 0,
                                           nullptr, nullptr), 2);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileReplace, RewritesKeepPermissions) {
  std::string script = Put("run.sh", "echo OLD\n");
  ASSERT_EQ(chmod(script.c_str(), 0750), 0);
  Table table{{"OLD", "NEW"}};
  std::u16string path = W(script);
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(path.c_str(), path.c_str(), &table.map, FALSE, -1, 0, 0, 0, 0, 0, 0,
                                           nullptr, nullptr), 1);
  EXPECT_EQ(GfxReplaceChars(path.c_str(), "\n", "\r\n"), 10);
  EXPECT_EQ(ReadFile(script), "echo NEW\r\n");
  struct stat st {};
  ASSERT_EQ(stat(script.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  // A folder in the output's place is not written over.
  fs::create_directories(dir_ + "/outdir");
  std::u16string folder = W(dir_ + "/outdir");
  Table again{{"NEW", "NEWER"}};
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable(path.c_str(), folder.c_str(), &again.map, FALSE, -1, 0, 0, 0, 0, 0, 0,
                                           nullptr, nullptr), 1);
  EXPECT_TRUE(fs::is_directory(dir_ + "/outdir"));
  EXPECT_TRUE(Leftovers().empty());
}

str_code_value_s* Code(const char* code, const char* replacement, int valid) {
  auto* rec = new str_code_value_s{};
  rec->valid = static_cast<BYTE>(valid);
  rec->code = code ? Dup(W(code)) : nullptr;
  rec->replace_code = replacement ? Dup(W(replacement)) : nullptr;
  return rec;
}

TEST_F(FileReplace, CodeTableChangesAndScans) {
  std::u16string src = W(Put("view.CPP", "x = \"IDS_OLD\"; y = IDS_SEEN; z = 'IDS_Q';"));
  std::map<TCHAR*, str_code_value_s*, cmp_str> table;
  table[Dup(u"1")] = Code("IDS_OLD", "IDS_NEW", 1);
  table[Dup(u"2")] = Code("IDS_SEEN", "IDS_SEEN", 1);   // same texts: scanned
  table[Dup(u"3")] = Code("IDS_Q", "IDS_R", 0);         // not valid: scanned (found between quote 2)
  table[Dup(u"4")] = Code("IDS_ABSENT", nullptr, 1);    // scanned, not found
  table[Dup(u"5")] = nullptr;
  str_code_value_s* seen = table[const_cast<TCHAR*>(u"2")];
  Calls calls;
  EXPECT_EQ(GfxStrReplaceTextsByStrigTable2(src.c_str(), src.c_str(), &table, 0, -1, 77, '"', '\'', 0, 0, 1.0,
                                            &calls, Record),
            1);
  EXPECT_EQ(ReadFile(dir_ + "/view.CPP"), "x = \"IDS_NEW\"; y = IDS_SEEN; z = 'IDS_Q';");
  auto rec = [&](const char16_t* key) { return table.find(const_cast<TCHAR*>(key))->second; };
  EXPECT_EQ(rec(u"1")->flag, GFX_CODE_FLAG_FOUND | GFX_CODE_FLAG_CHANGED);
  EXPECT_EQ(rec(u"1")->found, 1);
  EXPECT_EQ(rec(u"1")->changed, 1);
  EXPECT_EQ(rec(u"1")->file_kind, 8);
  EXPECT_EQ(seen->flag, GFX_CODE_FLAG_SCANNED) << "IDS_SEEN is not between quotes";
  EXPECT_EQ(rec(u"3")->flag, GFX_CODE_FLAG_SCANNED | GFX_CODE_FLAG_FOUND);
  EXPECT_EQ(rec(u"3")->file_kind, 8);
  EXPECT_EQ(rec(u"4")->flag, GFX_CODE_FLAG_SCANNED);
  EXPECT_EQ(rec(u"4")->found, 0);
  const std::string at = " @ " + dir_ + "/view.CPP";
  ASSERT_EQ(calls.lines.size(), 4u);
  EXPECT_EQ(calls.lines[0], "[1/5 @1.0 (CHANGING)] \"IDS_OLD\" -> \"IDS_NEW\"" + at);
  EXPECT_EQ(calls.lines[1], "[2/5 @1.0 (SKIP)] \"IDS_SEEN\" -> \"IDS_SEEN\"" + at);
  EXPECT_EQ(calls.lines[3], "[4/5 @1.0 (SKIP)] \"IDS_ABSENT\" -> \"\"" + at);
  GfxStringWithCodesMapClear(&table);
}

TEST_F(FileReplace, FileKindCodes) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"a.h", 6}, {"a.HPP", 6}, {"a.c", 7}, {"a.cxx", 8}, {"a.cs", 9}, {"a.java", 10}, {"a.php", 14},
               {"a.jsp", 15}, {"a.aspx", 16}, {"a.htm", 17}, {"a.docx", 18}, {"a.xls", 19}, {"a.hwt", 20},
               {"a.txt", 21}, {"a.csv", 22}, {"a.sln", 23}, {"a.vcxproj", 24}, {"a.exsln", 25}, {"a.exview", 26},
               {"a.py", 27}, {"d.x/noext", 0}};
  for (const Case& c : cases) {
    fs::create_directories(dir_ + "/d.x");
    std::u16string src = W(Put(c.name, "K"));
    std::map<TCHAR*, str_code_value_s*, cmp_str> table;
    table[Dup(u"k")] = Code("K", nullptr, 1);
    GfxStrReplaceTextsByStrigTable2(src.c_str(), nullptr, &table, 0, -1, 0, 0, 0, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(table.begin()->second->file_kind, c.kind) << c.name;
    GfxStringWithCodesMapClear(&table);
  }
}

TEST_F(FileReplace, ReplaceCharsBytes) {
  struct Case {
    std::string bytes;
    const char* set;
    const char* replacement;
    std::string expected;
  } cases[] = {
      {"a\nb\r\nc\n", "\n", "\r\n", "a\r\nb\r\nc\r\n"},
      {"a\r\n\nb", "\n", "\r\n", "a\r\n\r\nb"},  // a bare LF right behind a CR LF gets its CR too
      {"a\tb\tc", "\t", nullptr, "abc"},
      {"a\tb", "\t", "", "ab"},
      {std::string("a\0b", 3), "", "-", "a-b"},   // the zero byte is in every set
      {"xyz", "y", "YY", "xYYz"},
  };
  for (const Case& c : cases) {
    std::u16string path = W(Put("r.bin", c.bytes));
    EXPECT_EQ(GfxReplaceChars(path.c_str(), c.set, c.replacement), static_cast<int>(c.expected.size()));
    EXPECT_EQ(ReadFile(dir_ + "/r.bin"), c.expected);
  }
  // Nothing left: the file stays as it was, and no temporary file remains.
  std::u16string path = W(Put("only.bin", "\t\t"));
  EXPECT_EQ(GfxReplaceChars(path.c_str(), "\t", nullptr), 0);
  EXPECT_EQ(ReadFile(dir_ + "/only.bin"), "\t\t");
  std::u16string missing = W(dir_ + "/nope.bin");
  EXPECT_EQ(GfxReplaceChars(missing.c_str(), "\t", nullptr), 0);
  EXPECT_EQ(GfxReplaceChars(nullptr, "\t", nullptr), 0);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileReplace, ReplaceCharsInTreesAndFolders) {
  Put("t/a.txt", "1\n2\n");
  Put("t/b.log", "1\n");
  Put("t/.hidden.txt", "1\n");
  Put("t/sub/c.txt", "1\n");
  Put("t/sub/d.log", "1\n");
  std::u16string tree = W(dir_ + "/t");
  EXPECT_EQ(GfxReplaceCharsWithDirRecursive(tree.c_str(), u".txt", "\n", "\r\n"), 2);
  EXPECT_EQ(ReadFile(dir_ + "/t/a.txt"), "1\r\n2\r\n");
  EXPECT_EQ(ReadFile(dir_ + "/t/.hidden.txt"), "1\n");
  EXPECT_EQ(ReadFile(dir_ + "/t/sub/c.txt"), "1\r\n");
  EXPECT_EQ(ReadFile(dir_ + "/t/b.log"), "1\n");
  // A filter after '*' applies to the given folder; subfolders take the list.
  std::u16string starred = W(dir_ + "/t/*.log");
  EXPECT_EQ(GfxReplaceCharsWithDirRecursive(starred.c_str(), u".txt", "\n", "\r\n"), 2);
  EXPECT_EQ(ReadFile(dir_ + "/t/b.log"), "1\r\n");
  EXPECT_EQ(ReadFile(dir_ + "/t/sub/d.log"), "1\n");

  std::vector<TCHAR*> folders;
  Put("t/plain.txt", "abc");
  EXPECT_EQ(GfxRemoveCharsWithOneDir(tree.c_str(), u".txt.", "\r", &folders), 2);
  EXPECT_EQ(ReadFile(dir_ + "/t/a.txt"), "1\n2\n");
  EXPECT_EQ(ReadFile(dir_ + "/t/plain.txt"), "abc") << "unchanged in length";
  EXPECT_EQ(ReadFile(dir_ + "/t/sub/c.txt"), "1\r\n") << "one folder only";
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(platform::WideToUtf8(folders[0]), dir_ + "/t\\sub");
  StrFreeStringList(&folders);
  EXPECT_EQ(GfxRemoveCharsWithOneDir(W(dir_ + "/none").c_str(), nullptr, "\r", nullptr), 0);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileReplace, TableOverATree) {
  std::string path = "w";
  for (int level = 1; level <= 9; ++level) {
    Put(path + "/f.cpp", "OLD");
    Put(path + "/f.h", "OLD");
    path += "/s";
  }
  Put("w/.git/x.cpp", "OLD");
  Put("w/same.cpp", "nothing here");
  Table table{{"OLD", "NEW"}};
  std::u16string top = W(dir_ + "/w");
  EXPECT_EQ(GfxStrReplaceTextFilesWithSubDir(top.c_str(), u"*.CPP", nullptr, &table.map, 0, 0, 0, 0, nullptr, nullptr),
            8);
  EXPECT_EQ(ReadFile(dir_ + "/w/f.cpp"), "NEW");
  EXPECT_EQ(ReadFile(dir_ + "/w/f.h"), "OLD");
  EXPECT_EQ(ReadFile(dir_ + "/w/s/s/s/s/s/s/s/f.cpp"), "NEW") << "level 8";
  EXPECT_EQ(ReadFile(dir_ + "/w/s/s/s/s/s/s/s/s/f.cpp"), "OLD") << "level 9";
  EXPECT_EQ(ReadFile(dir_ + "/w/.git/x.cpp"), "OLD");

  // The stop flag and the callback's -1 end the walk.
  BOOL stop = TRUE;
  EXPECT_EQ(GfxStrReplaceTextFilesWithSubDir(top.c_str(), u"*.h", &stop, &table.map, 0, 0, 0, 0, nullptr, nullptr), 0);
  Calls calls;
  calls.stopAt = 1;
  EXPECT_EQ(GfxStrReplaceTextFilesWithSubDir(top.c_str(), u"*.h", nullptr, &table.map, 77, 0, 0, 0, &calls, Record),
            0);
  EXPECT_EQ(calls.lines.size(), 1u);
  EXPECT_EQ(ReadFile(dir_ + "/w/f.h"), "OLD");
  EXPECT_EQ(GfxStrReplaceTextFilesWithSubDir(nullptr, u"*.h", nullptr, &table.map, 0, 0, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GfxStrReplaceTextFilesWithSubDir(top.c_str(), u"*.h", nullptr, nullptr, 0, 0, 0, 0, nullptr, nullptr), 0);
}

}  // namespace
