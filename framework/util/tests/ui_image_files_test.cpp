/*
 * Runs the image file scans on small folder trees made for each test. A scan matches names against
 * a pattern, counts the files, and turns the letter after the last underscore into a state bit; on
 * request it also fills lists of names, subfolders and full paths, copies the files, or goes down
 * into subfolders. GfxCheckExistingFiles takes folder and pattern as one string and can add the
 * clock hand folders, while GfxCheckExistingFiles3 takes them apart. The count and the bits can
 * cover different sets of files, so the tests check both.
 */
#include "ui_image_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "shared_records.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Win;
using korvath::testing::WriteFile;

// A list's texts sorted (the file system's order is not fixed), freed.
std::vector<std::u16string> Take(std::vector<TCHAR*>& list) {
  // The texts are copied before the list is freed, since its pointers are dead afterwards. Sorting
  // is by character code, so capitals come before small letters: BG.PNG, Icons, a_n.png.
  std::vector<std::u16string> r;
  for (TCHAR* t : list) r.emplace_back(t);
  StrFreeStringList(&list);
  std::sort(r.begin(), r.end());
  return r;
}

using Texts = std::vector<std::u16string>;

TEST(UiImageFiles, StatesOfAFamily) {
  const std::string dir = MakeTempDir("family");
  for (const char* n : {"btn_n.png", "btn_p.png", "btn_d.png", "other_s.png", "btn_x.9.png"}) WriteFile(dir + "/" + n, "x");
  const std::u16string d = Win(dir) + u"\\";
  // Suffix n gives 1, p gives 2, d gives 8 and s gives 0x10. For btn_?.png the three files give 1
  // | 2 | 8; skipping normal images removes btn_n.png from the count as well as from the bits,
  // leaving 2 files and 2 | 8.
  struct Case {
    const char16_t* pattern;
    BOOL skipNormal;
    int count, bits;
  } cases[] = {
      {u"btn_?.png", FALSE, 3, 1 | 2 | 8},
      {u"btn_?.png", TRUE, 2, 2 | 8},
      {u"*.png", FALSE, 5, 1 | 2 | 8 | 0x10},  // btn_x.9.png: suffix 'x' adds nothing but counts
      {u"*.jpg", FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.pattern));
    int bits = -1;
    std::vector<TCHAR*> names;
    EXPECT_EQ(GfxCheckExistingFiles3(nullptr, d.c_str(), nullptr, c.pattern, &bits, nullptr, nullptr, &names,
                                     nullptr, nullptr, nullptr, FALSE, 0, FALSE, c.skipNormal, FALSE),
              c.count);
    EXPECT_EQ(bits, c.bits);
    EXPECT_EQ(Take(names).size(), size_t(c.count));
  }
  int bits = -1;
  // Here * also takes in btn_x.9.png, which the single-character ? did not match: four files, but
  // still only three bits.
  EXPECT_EQ(GfxCheckExistingFiles((nullptr), (d + u"btn_*.png").c_str(), &bits, nullptr, nullptr, nullptr, nullptr,
                                  FALSE, FALSE, FALSE, FALSE),
            4);  // btn_x.9.png too
  EXPECT_EQ(bits, 1 | 2 | 8);
  EXPECT_EQ(GfxCheckExistingFiles(nullptr, (d + u"btn_*.png").c_str(), &bits, nullptr, nullptr, nullptr, nullptr,
                                  FALSE, FALSE, TRUE, FALSE),
            3);
  EXPECT_EQ(bits, 2 | 8);
}

TEST(UiImageFiles, NamesPathsSubfoldersAndBackground) {
  const std::string dir = MakeTempDir("names");
  WriteFile(dir + "/BG.PNG", "x");
  WriteFile(dir + "/a_n.png", "x");
  WriteFile(dir + "/Icons/i_o.png", "x");
  WriteFile(dir + "/Icons/deep/j_m.png", "x");
  fs::create_directories(dir + "/empty.png");  // a folder matching the pattern is no file
  const std::u16string d = Win(dir);  // no trailing separator
  // The path put in beforehand must come from tcsdup, because Take later frees it together with
  // the paths the scan adds.
  std::vector<TCHAR*> names, subs, full = {tcsdup((d + u"\\a_n.png").c_str())};
  TCHAR bg[MAX_PATH] = u"-";
  int bits = -1;
  // Four files at three levels: BG.PNG and a_n.png here, i_o.png in Icons, j_m.png in Icons\deep.
  // The folder empty.png is left out of the count but listed among the subfolders.
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, d.c_str(), nullptr, u"*", &bits, bg, nullptr, &names, &subs, &full,
                                   nullptr, FALSE, 0, FALSE, FALSE, TRUE),
            4);
  // The 1 comes from a_n.png. The 0x20 of i_o.png is missing although that file is counted,
  // because it lies in a subfolder.
  EXPECT_EQ(bits, 1);  // only the bits of the folder the call was made for
  EXPECT_EQ(std::u16string(bg), u"BG.PNG");
  EXPECT_EQ(Take(names), (Texts{u"BG.PNG", u"Icons\\deep\\j_m.png", u"Icons\\i_o.png", u"a_n.png"}));
  EXPECT_EQ(Take(subs), (Texts{u"Icons", u"Icons\\deep", u"empty.png"}));
  EXPECT_EQ(Take(full), (Texts{d + u"\\BG.PNG", d + u"\\Icons\\deep\\j_m.png", d + u"\\Icons\\i_o.png",
                               d + u"\\a_n.png"}));  // a path already listed is not added again

  // A subfolder given by the caller, with a trailing separator; without recursion.
  std::vector<TCHAR*> subNames;
  // Now Icons is the folder asked for, so its 0x20 is reported. Names still start at the main
  // folder, and deep is not entered.
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, (d + u"\\").c_str(), u"Icons\\", u"*.png", &bits, nullptr, nullptr,
                                   &subNames, nullptr, nullptr, nullptr, FALSE, 0, FALSE, FALSE, FALSE),
            1);
  EXPECT_EQ(bits, 0x20);
  EXPECT_EQ(Take(subNames), (Texts{u"Icons\\i_o.png"}));
}

TEST(UiImageFiles, CopiesUnderFlatNames) {
  const std::string dir = MakeTempDir("copy");
  WriteFile(dir + "/res/Icons/btn_n.png", "normal");
  WriteFile(dir + "/res/Icons/Deep/btn_p.png", "pressed");
  fs::create_directories(dir + "/out1");
  fs::create_directories(dir + "/out2");
  WriteFile(dir + "/out1/Icons_btn_n.png", "old");
  const std::u16string res = Win(dir + "/res") + u"\\";
  // A copy is named by its path below the main folder with each separator turned into an
  // underscore: Icons\Deep\btn_p.png becomes Icons_Deep_btn_p.png. This lets files from different
  // subfolders share one target folder.
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, res.c_str(), u"Icons", u"*", nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, Win(dir + "/out1").c_str(), TRUE, 0, FALSE, FALSE, TRUE),
            2);
  EXPECT_EQ(ReadFile(dir + "/out1/Icons_btn_n.png"), "normal");  // overwritten
  EXPECT_EQ(ReadFile(dir + "/out1/Icons_Deep_btn_p.png"), "pressed");
  // The third flag from the end puts the target name in lower case: Icons_btn_n.png is written as
  // icons_btn_n.png. The target folder may end in a separator or not.
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, res.c_str(), u"Icons", u"*.png", nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, (Win(dir + "/out2") + u"\\").c_str(), TRUE, 0, TRUE, FALSE,
                                   FALSE),
            1);
  // Reading by the lower-case name proves the change on a file system that tells case apart.
  EXPECT_EQ(ReadFile(dir + "/out2/icons_btn_n.png"), "normal");
  // A copy target that does not exist: the files still count.
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, res.c_str(), u"Icons", u"*.png", nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, Win(dir + "/missing").c_str(), TRUE, 0, FALSE, FALSE, FALSE),
            1);
}

TEST(UiImageFiles, ClockHands) {
  const std::string dir = MakeTempDir("clock");
  WriteFile(dir + "/face_n.png", "x");
  WriteFile(dir + "/hour/h_n.png", "x");
  WriteFile(dir + "/minute/m_n.png", "x");
  WriteFile(dir + "/minute/m_p.png", "x");
  WriteFile(dir + "/second/s_d.png", "x");
  const std::u16string pattern = Win(dir) + u"\\*.png";
  int bits = -1;
  std::vector<TCHAR*> names;
  // With the clock flag, the hour, minute and second folders are scanned as well: 1 face file + 1
  // + 2 + 1 = 5.
  EXPECT_EQ(GfxCheckExistingFiles(nullptr, pattern.c_str(), &bits, nullptr, &names, nullptr, nullptr, FALSE, TRUE,
                                  FALSE, FALSE),
            5);
  // Bits are replaced for each folder, not combined, so the 1 of the face and the 2 of m_p.png are
  // gone.
  EXPECT_EQ(bits, 8);  // the bits of the last folder scanned ("second")
  EXPECT_EQ(Take(names), (Texts{u"face_n.png", u"hour\\h_n.png", u"minute\\m_n.png", u"minute\\m_p.png",
                                u"second\\s_d.png"}));
  EXPECT_EQ(GfxCheckExistingFiles(nullptr, pattern.c_str(), &bits, nullptr, nullptr, nullptr, nullptr, FALSE, FALSE,
                                  FALSE, FALSE),
            1);
  EXPECT_EQ(bits, 1);
  // More than three files in the folder: the hands are not looked for.
  for (const char* n : {"a.png", "b.png", "c.png"}) WriteFile(dir + "/" + n, "x");
  // face_n.png and the three new files make 4, over the limit, so the flag has no effect; with the
  // hand files the count would be 8.
  EXPECT_EQ(GfxCheckExistingFiles(nullptr, pattern.c_str(), &bits, nullptr, nullptr, nullptr, nullptr, FALSE, TRUE,
                                  FALSE, FALSE),
            4);
}

TEST(UiImageFiles, BadInput) {
  const std::string dir = MakeTempDir("bad");
  WriteFile(dir + "/a_n.png", "x");
  fs::create_directories(dir + "/locked");
  WriteFile(dir + "/locked/b_n.png", "x");
  // If the link were followed, a_n.png would be found again through loop, then through loop\loop
  // and so on.
  fs::create_directory_symlink(dir, dir + "/loop");  // a link back up is not scanned into
  const std::u16string d = Win(dir) + u"\\";
  int bits = -1;
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, nullptr, nullptr, u"*", &bits, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, FALSE, 0, FALSE, FALSE, TRUE),
            0);
  // The bits are cleared even when the scan cannot start; the -1 from before must not survive.
  EXPECT_EQ(bits, 0);
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, d.c_str(), nullptr, u"", &bits, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, FALSE, 0, FALSE, FALSE, TRUE),
            0);
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, (d + u"missing\\").c_str(), nullptr, u"*", &bits, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, FALSE, 0, FALSE, FALSE, TRUE),
            0);
  if (geteuid() != 0) {  // root reads any folder
    // Mode 0 makes the folder unreadable, so only a_n.png counts and the scan goes on. The mode is
    // restored because the next scan expects b_n.png too.
    chmod((dir + "/locked").c_str(), 0);
    EXPECT_EQ(GfxCheckExistingFiles3(nullptr, d.c_str(), nullptr, u"*", &bits, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, FALSE, 0, FALSE, FALSE, TRUE),
              1);
    chmod((dir + "/locked").c_str(), 0755);
  }
  std::vector<TCHAR*> subs;
  // The link is listed as a subfolder although its contents are not counted: 2 files, 2
  // subfolders.
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, d.c_str(), nullptr, u"*", &bits, nullptr, nullptr, nullptr, &subs,
                                   nullptr, nullptr, FALSE, 0, FALSE, FALSE, TRUE),
            2);
  EXPECT_EQ(Take(subs), (Texts{u"locked", u"loop"}));
  // An over-long folder is cut, never overrun: nothing found.
  const std::u16string longFolder = d + std::u16string(400, u'x') + u"\\";
  EXPECT_EQ(GfxCheckExistingFiles3(nullptr, longFolder.c_str(), u"sub", u"*", &bits, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, FALSE, 0, FALSE, FALSE, TRUE),
            0);
  EXPECT_EQ(GfxCheckExistingFiles(nullptr, u"btn_*.png", &bits, nullptr, nullptr, nullptr, nullptr, FALSE, TRUE, FALSE,
                                  FALSE),
            0);
  EXPECT_EQ(GfxCheckExistingFiles(nullptr, nullptr, &bits, nullptr, nullptr, nullptr, nullptr, FALSE, TRUE, FALSE,
                                  FALSE),
            0);
}

}  // namespace
