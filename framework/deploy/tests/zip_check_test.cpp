/*
 * Runs GfxCheckZipFileInfo against real files in temporary folders and compares its return code,
 * counts and joined name texts with known contents. MakeZip builds an archive with the zip kit,
 * and Check calls the function into guarded buffers and hands back a Result for the tests to
 * compare. The cases cover mixed-case extensions, lists chosen by the caller, enciphered archives,
 * input that is no archive, and the cutting of texts at the buffer size.
 */
#include "zip_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/kits/zip.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::Shell;
using korvath::testing::W;
using korvath::testing::WriteFile;

// A dot stands on both sides of each extension, after the last one too, so that a short one such
// as ".c." is told apart from ".cpp." and ".cs.".
const char16_t kForbidden[] = u".c.cpp.h.cs.vb.java.asp.aspx.php.jsp.vcproj.vcxproj.dwg.psd.";

struct Entry {
  // Borrowed pointer: the characters must stay alive and in place until MakeZip has run.
  const char* name;
  std::string data;
};

// An archive written by the zip kit; returns its path.
std::string MakeZip(const std::string& path, const std::vector<Entry>& entries, const char* password = nullptr) {
  HZIP z = ZipCreate(W(path).c_str(), password);
  // EXPECT and not ASSERT, because a fatal gtest assertion can stand only in a function that
  // returns void.
  EXPECT_NE(z, nullptr);
  for (const auto& e : entries) {
    EXPECT_EQ(ZipAddBuffer(z, W(e.name).c_str(), e.data.data(), unsigned(e.data.size()), 1), ZR_OK);
  }
  EXPECT_EQ(ZipClose(z), ZR_OK);
  return path;
}

struct Result {
  // No expected value is -9, so an output that the call leaves unwritten shows up as a mismatch.
  int rc = -9;
  int entries = -9, sources = -9, drawings = -9, forbidden = -9;
  std::u16string names, forbiddenNames;
};

Result Check(const std::string& path, const char16_t* list = kForbidden, int namesSize = 6002, int forbSize = 6000) {
  // Eight '#' guard characters follow each buffer, and the call is told the size without them.
  // With namesSize 1 the vector holds 9 characters and indexes 1 to 8 must still be '#'
  // afterwards.
  std::vector<TCHAR> names(size_t(namesSize) + 8, u'#'), forb(size_t(forbSize) + 8, u'#');
  Result r;
  r.rc = GfxCheckZipFileInfo(W(path).c_str(), list, names.data(), namesSize, &r.entries, &r.sources, &r.drawings,
                             forb.data(), forbSize, &r.forbidden);
  // Nothing past either buffer.
  for (size_t i = size_t(namesSize); i < names.size(); ++i) EXPECT_EQ(names[i], u'#') << "entry names overrun";
  for (size_t i = size_t(forbSize); i < forb.size(); ++i) EXPECT_EQ(forb[i], u'#') << "forbidden names overrun";
  // Reads up to the first NUL, which the call has to write, as the '#' fill contains none.
  r.names = names.data();
  r.forbiddenNames = forb.data();
  return r;
}

TEST(ZipCheckTest, CountsSourcesDrawingsAndForbiddenEntries) {
  const std::string dir = MakeTempDir("zipcheck");
  // "bin/firmware" has no extension and "lib.v2/notes" has its dot in the folder part, so neither
  // may be counted. The ELF literal is split because the E would otherwise be read as another
  // digit of the hex escape.
  const std::string zip = MakeZip(dir + "/release.zip", {{"src/main.cpp", "int main(){}"},
                                                         {"doc/readme.txt", "hello"},
                                                         {"cad/plan.DWG", "dwg"},
                                                         {"art/logo.psd", "psd"},
                                                         {"src/App.Java", "class App{}"},
                                                         {"bin/firmware", "\x7f" "ELF"},
                                                         {"web/page.PHP", "<?php"},
                                                         {"lib.v2/notes", "x"}});
  const Result r = Check(zip);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.entries, 8);
  EXPECT_EQ(r.sources, 3);   // main.cpp, App.Java, page.PHP
  EXPECT_EQ(r.drawings, 2);  // plan.DWG, logo.psd
  // The three sources and two drawings all have extensions in kForbidden, whatever their case: 3 +
  // 2 = 5.
  EXPECT_EQ(r.forbidden, 5);
  EXPECT_EQ(r.names,
            u"src/main.cpp;doc/readme.txt;cad/plan.DWG;art/logo.psd;src/App.Java;bin/firmware;web/page.PHP;"
            u"lib.v2/notes");
  EXPECT_EQ(r.forbiddenNames, u"src/main.cpp;cad/plan.DWG;art/logo.psd;src/App.Java;web/page.PHP");
}

TEST(ZipCheckTest, TheCallersListDecidesWhatIsForbidden) {
  const std::string dir = MakeTempDir("zipcheck_list");
  const std::string zip = MakeZip(dir + "/a.apk", {{"a.c", "c"}, {"b.txt", "t"}, {"proj.vcxproj", "<x/>"}});
  struct Case {
    const char16_t* list;
    int forbidden;
    const char16_t* names;
  } cases[] = {
      {kForbidden, 2, u"a.c;proj.vcxproj"},
      {u".TXT.", 1, u"b.txt"},
      {u".cpp.", 0, u""},  // ".c." is not part of ".cpp."
      {u"", 0, u""},
      {nullptr, 0, u""},
  };
  for (const auto& c : cases) {
    const Result r = Check(zip, c.list);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.entries, 3);
    // Sources are counted apart from the caller's list: a.c gives 1 even with an empty or null
    // list, and proj.vcxproj is not a source although kForbidden names it.
    EXPECT_EQ(r.sources, 1);
    EXPECT_EQ(r.forbidden, c.forbidden) << (c.list ? korvath::testing::U(c.list) : "null");
    EXPECT_EQ(r.forbiddenNames, c.names);
  }
}

TEST(ZipCheckTest, FolderEntriesAndEncipheredArchives) {
  const std::string dir = MakeTempDir("zipcheck_zipcli");
  WriteFile(dir + "/tree/src/x.h", "#pragma once\n");
  WriteFile(dir + "/tree/empty/.keep", "");
  int rc = -1;
  // The password enciphers the contents but leaves the entry names readable, so the check works
  // without being given one.
  Shell("cd '" + dir + "/tree' && zip -q -r -P secret ../tree.zip src empty", &rc);
  ASSERT_EQ(rc, 0);
  const Result r = Check(dir + "/tree.zip");
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.entries, 2);  // the folder entries src/ and empty/ are left out
  EXPECT_EQ(r.names, u"src/x.h;empty/.keep");
  EXPECT_EQ(r.sources, 1);
  EXPECT_EQ(r.forbidden, 1);
  EXPECT_EQ(r.forbiddenNames, u"src/x.h");
}

TEST(ZipCheckTest, AnythingButAnArchiveGivesZeroAndEmpty) {
  const std::string dir = MakeTempDir("zipcheck_bad");
  const std::string good = MakeZip(dir + "/good.zip", {{"a.cpp", std::string(2000, 'x')}});
  const std::string bytes = korvath::testing::ReadFile(good);
  WriteFile(dir + "/text.zip", "just a text file, no archive");
  // The end record of a ZIP without a comment takes 22 bytes, so cutting 30 removes it and the 8
  // bytes before it.
  WriteFile(dir + "/truncated.zip", bytes.substr(0, bytes.size() - 30));
  WriteFile(dir + "/empty.bin", "");
  for (const std::string& path : {dir + "/text.zip", dir + "/truncated.zip", dir + "/empty.bin",
                                  dir + "/missing.zip", dir, std::string()}) {
    const Result r = Check(path);
    EXPECT_EQ(r.rc, 0) << path;
    // Zero and not the initial -9: the outputs are written on failure too.
    EXPECT_EQ(r.entries, 0);
    EXPECT_EQ(r.sources, 0);
    EXPECT_EQ(r.drawings, 0);
    EXPECT_EQ(r.forbidden, 0);
    EXPECT_EQ(r.names, u"");
    EXPECT_EQ(r.forbiddenNames, u"");
  }
  // An empty archive is an archive: 1, nothing in it.
  WriteFile(dir + "/none.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  // The 4 signature bytes and 18 zero bytes form a complete 22-byte end record with an entry count
  // of 0.
  const Result e = Check(dir + "/none.zip");
  EXPECT_EQ(e.rc, 1);
  EXPECT_EQ(e.entries, 0);
  EXPECT_EQ(e.names, u"");
  // Null path and null outputs.
  EXPECT_EQ(GfxCheckZipFileInfo(nullptr, kForbidden, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr), 0);
  int forbidden = -1;
  // A null text buffer is accepted with a positive size (100) as well as a negative one (-5), and
  // the count is still delivered.
  EXPECT_EQ(GfxCheckZipFileInfo(W(good).c_str(), kForbidden, nullptr, 100, nullptr, nullptr, nullptr, nullptr, -5,
                                &forbidden),
            1);
  EXPECT_EQ(forbidden, 1);
}

TEST(ZipCheckTest, TextsHoldWholeNamesUpToTheirBuffers) {
  const std::string dir = MakeTempDir("zipcheck_cut");
  // 400 forbidden names of 20 characters: 8,399 characters joined, more than either caller buffer.
  std::vector<Entry> entries;
  // Owns the characters that the entries point to. The entries are filled in a second loop, once
  // this vector has stopped growing, because growth may move the strings and leave earlier
  // pointers dangling.
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "src/module_%05d.cpp", i);
    names.emplace_back(name);
  }
  for (const auto& n : names) entries.push_back({n.c_str(), "x"});
  const std::string zip = MakeZip(dir + "/big.zip", entries);
  const Result r = Check(zip);  // 6002 and 6000, the callers' widths
  EXPECT_EQ(r.entries, 400);
  EXPECT_EQ(r.forbidden, 400);
  // 20 characters + ';' per name: 285 names take 5,984 characters, the 286th would need 6,005 with the NUL.
  EXPECT_EQ(r.names.size(), 285u * 21 - 1);
  EXPECT_EQ(r.forbiddenNames.size(), 285u * 21 - 1);
  // Index 284 is the 285th name; finding it whole at the end shows that the cut falls between
  // names.
  EXPECT_EQ(r.names.substr(r.names.size() - 20), W(names[284]));
  // Exact fits and one short, at the sizes that matter.
  struct Case {
    int size;
    size_t length;
  } cases[] = {{1, 0}, {20, 0}, {21, 20}, {41, 20}, {42, 41}, {43, 41}};
  // One name needs 20 characters and a NUL, so size 20 gives an empty text and 21 gives the name.
  // Two names need 20 + 1 + 20 and the NUL, so 41 still holds one and 42 holds both.
  for (const auto& c : cases) {
    const Result s = Check(zip, kForbidden, c.size, c.size);
    EXPECT_EQ(s.names.size(), c.length) << c.size;
    EXPECT_EQ(s.forbiddenNames.size(), c.length) << c.size;
    // A text that is cut short does not lower the counts.
    EXPECT_EQ(s.entries, 400);
  }
}

}  // namespace
