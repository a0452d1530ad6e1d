/*
 * Runs the copy, move, backup, rename, folder sync, list-driven copy and delete functions against
 * real files in temporary folders. A test writes its files through ordinary paths, calls the
 * function with the Windows form given by Win, then compares the return value and what is on disk.
 * Steps inside a test build on one another: a call may rely on a file that an earlier one left,
 * moved or locked, so reordering them changes the expected numbers. Lines and Collect record what
 * the sync function reports for comparison afterwards.
 */
#include "file_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/fs/drives.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Ansi;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Win;
using korvath::testing::WriteFile;

// symlink_status looks at the entry itself, so a link counts as present even when its target is
// gone.
bool Exists(const std::string& p) { return fs::exists(fs::symlink_status(p)); }

// Returns paths relative to dir, with folders as entries of their own, so sub/x.pdb yields both
// sub and sub/x.pdb. The set removes any dependence on directory order. The iterator does not go
// into linked folders by default, so a link shows up as one name.
std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> s;
  for (const auto& e : fs::recursive_directory_iterator(dir)) s.insert(e.path().lexically_relative(dir).string());
  return s;
}

TEST(CopyFile, BackupFreeNameAndDeleteSource) {
  const std::string dir = MakeTempDir("copyfile");
  const std::u16string d = Win(dir) + u"\\";
  WriteFile(dir + "/src.txt", "new");
  WriteFile(dir + "/dst.txt", "old");
  // Onto an existing target without backup or free name: refused, both files kept.
  EXPECT_EQ(GfxCopyFile((d + u"src.txt").c_str(), (d + u"dst.txt").c_str(), TRUE, FALSE, FALSE), 0);
  EXPECT_EQ(ReadFile(dir + "/src.txt"), "new");
  EXPECT_EQ(ReadFile(dir + "/dst.txt"), "old");
  // The names differ only in case and count as the same file, so the copy is refused although
  // replacing is allowed.
  EXPECT_EQ(GfxCopyFile((d + u"src.txt").c_str(), (d + u"SRC.TXT").c_str(), FALSE, FALSE, FALSE), 0);
  // A free numbered name.
  EXPECT_EQ(GfxCopyFile((d + u"src.txt").c_str(), (d + u"dst.txt").c_str(), FALSE, TRUE, FALSE), 1);
  EXPECT_EQ(ReadFile(dir + "/dst (1).txt"), "new");
  // With a backup: the old backup goes, the target becomes it, the copy is made.
  WriteFile(dir + "/dst.txt.bak", "older");
  // One backup generation is kept here: dst.txt.bak goes from "older" to "old", and "older" is
  // lost. GfxDoBackupFile in the next test instead shifts an existing .bak one step further.
  EXPECT_EQ(GfxCopyFile((d + u"src.txt").c_str(), (d + u"dst.txt").c_str(), FALSE, FALSE, TRUE), 1);
  EXPECT_EQ(ReadFile(dir + "/dst.txt"), "new");
  EXPECT_EQ(ReadFile(dir + "/dst.txt.bak"), "old");
  // A move: the source is gone afterwards.
  EXPECT_EQ(GfxMoveFile((d + u"src.txt").c_str(), (d + u"moved.txt").c_str(), FALSE), 1);
  EXPECT_FALSE(Exists(dir + "/src.txt"));
  EXPECT_EQ(ReadFile(dir + "/moved.txt"), "new");
  EXPECT_EQ(GfxMoveFile((d + u"src.txt").c_str(), (d + u"moved2.txt").c_str(), FALSE), 0);
  EXPECT_EQ(GfxCopyFile(nullptr, (d + u"x").c_str(), FALSE, FALSE, FALSE), 0);
  EXPECT_EQ(GfxCopyFile((d + u"moved.txt").c_str(), u"", FALSE, FALSE, FALSE), 0);
}

// Backing up is a rename, not a copy, and it carries older backups along: the present .bak has to
// move to .bak.bak before a.txt can take its name. With A in a.txt and B in a.txt.bak, the result
// is A in .bak, B in .bak.bak and no a.txt.
TEST(CopyFile, BackupChainRemoveAndRename) {
  const std::string dir = MakeTempDir("backup");
  const std::u16string d = Win(dir) + u"\\";
  WriteFile(dir + "/a.txt", "A");
  WriteFile(dir + "/a.txt.bak", "B");
  EXPECT_EQ(GfxDoBackupFile((d + u"a.txt").c_str()), 1);
  EXPECT_FALSE(Exists(dir + "/a.txt"));
  EXPECT_EQ(ReadFile(dir + "/a.txt.bak"), "A");
  EXPECT_EQ(ReadFile(dir + "/a.txt.bak.bak"), "B");
  EXPECT_EQ(GfxDoBackupFile((d + u"a.txt").c_str()), 0);  // gone

  // Removal clears the read-only attribute first; folders and missing files give 0.
  WriteFile(dir + "/ro.txt", "x");
  chmod((dir + "/ro.txt").c_str(), 0444);
  EXPECT_EQ(GfxRemoveFile((d + u"ro.txt").c_str()), 1);
  EXPECT_FALSE(Exists(dir + "/ro.txt"));
  fs::create_directory(dir + "/folder");
  EXPECT_EQ(GfxRemoveFile((d + u"folder").c_str()), 0);
  EXPECT_EQ(GfxRemoveFile((d + u"missing").c_str()), 0);
  EXPECT_EQ(GfxRemoveFile(nullptr), 0);

  WriteFile(dir + "/r1.txt", "1");
  WriteFile(dir + "/r2.txt", "2");
  EXPECT_EQ(GfxRenameFile((d + u"r1.txt").c_str(), (d + u"R1.TXT").c_str(), TRUE), 0);  // same name
  EXPECT_EQ(GfxRenameFile((d + u"r1.txt").c_str(), (d + u"r2.txt").c_str(), FALSE), 0);
  EXPECT_EQ(ReadFile(dir + "/r2.txt"), "2");
  EXPECT_EQ(GfxRenameFile((d + u"r1.txt").c_str(), (d + u"r2.txt").c_str(), TRUE), 1);
  EXPECT_EQ(ReadFile(dir + "/r2.txt"), "1");
  EXPECT_EQ(GfxRenameFile((d + u"r1.txt").c_str(), (d + u"r3.txt").c_str(), TRUE), 0);  // missing source
  // The folder exists and folder2 does not, so the 0 here comes from the source being a folder.
  EXPECT_EQ(GfxRenameFile((d + u"folder").c_str(), (d + u"folder2").c_str(), TRUE), 0);
}

TEST(CopyFile, TwoFoldersListingsAndPatterns) {
  const std::string src = MakeTempDir("cf_src"), dst = MakeTempDir("cf_dst");
  for (const char* f : {"a.png", "b.png", "c.txt", ".hidden.png", "한글.png"}) WriteFile(src + "/" + f, f);
  fs::create_directory(src + "/sub.png");
  const std::u16string s = Win(src), t = Win(dst);

  EXPECT_EQ(GfxCopyFileWith2Folder(u"a.png", s.c_str(), t.c_str(), FALSE), 1);
  EXPECT_EQ(ReadFile(dst + "/a.png"), "a.png");
  WriteFile(src + "/a.png", "second");
  EXPECT_EQ(GfxCopyFileWith2Folder(u"a.png", (s + u"\\").c_str(), t.c_str(), TRUE), 1);
  EXPECT_EQ(ReadFile(dst + "/a.png"), "second");
  EXPECT_EQ(ReadFile(dst + "/a.png.bak"), "a.png");
  EXPECT_EQ(GfxCopyFileWith2Folder(u"none.png", s.c_str(), t.c_str(), FALSE), 0);
  // Copying a file onto itself counts as done here, while GfxCopyFile answered 0 to its same-name
  // case.
  EXPECT_EQ(GfxCopyFileWith2Folder(u"a.png", s.c_str(), s.c_str(), FALSE), 1);  // the same path
  // A target that cannot be replaced keeps its content.
  WriteFile(dst + "/c.txt", "kept");
  chmod((dst + "/c.txt").c_str(), 0444);
  EXPECT_EQ(GfxCopyFileWith2Folder(u"c.txt", s.c_str(), t.c_str(), FALSE), 0);
  EXPECT_EQ(ReadFile(dst + "/c.txt"), "kept");
  chmod((dst + "/c.txt").c_str(), 0644);
  fs::remove(dst + "/c.txt");

  const std::string all = MakeTempDir("cf_all");
  EXPECT_EQ(GfxCopyFiles(s.c_str(), Win(all).c_str(), u"*.png", TRUE, nullptr), 3);
  EXPECT_EQ(Names(all), (std::set<std::string>{"a.png", "b.png", "한글.png"}));
  EXPECT_EQ(GfxCopyFiles(s.c_str(), Win(all).c_str(), nullptr, FALSE, nullptr), 5);
  EXPECT_EQ(GfxCopyFiles(s.c_str(), s.c_str(), nullptr, FALSE, nullptr), 0);  // onto itself: passed over
  int stop = 0;  // read after each entry: one entry is handled
  const std::string one = MakeTempDir("cf_one");
  // The bound is at most one, not exactly one: the file system decides which entry comes first,
  // and that may be the folder sub.png, which is no file to copy.
  EXPECT_LE(GfxCopyFiles(s.c_str(), Win(one).c_str(), nullptr, FALSE, &stop), 1);
  EXPECT_LE(Names(one).size(), 1u);
  stop = 1;
  EXPECT_EQ(GfxCopyFiles(s.c_str(), Win(one).c_str(), nullptr, FALSE, &stop), 5);

  const std::string pre = MakeTempDir("cf_prefix");
  EXPECT_EQ(GfxCopyFilesWithPattern((s + u"\\*.png").c_str(), Win(pre).c_str(), u"x_", TRUE, nullptr), 3);
  EXPECT_EQ(Names(pre), (std::set<std::string>{"x_a.png", "x_b.png", "x_한글.png"}));
  // a.png exists, yet a path without a wildcard gives 0; this function takes patterns, not single
  // files.
  EXPECT_EQ(GfxCopyFilesWithPattern((s + u"\\a.png").c_str(), Win(pre).c_str(), nullptr, TRUE, nullptr), 0);
  EXPECT_EQ(GfxCopyFilesWithPattern((s + u"\\*.txt").c_str(), Win(pre).c_str(), nullptr, TRUE, nullptr), 1);
}

// The copy is made when the source is on a share or a remote drive, and out receives the local
// path. The share, N: and D: all lead to the same folder, so a different result for N: and D: can
// come from the drive type alone.
TEST(CopyNetworkFileToLocal, SharesNetworkDrivesAndCompleteCopies) {
  const std::string share = MakeTempDir("net_share"), local = MakeTempDir("net_local");
  WriteFile(share + "/report.pdf", "remote");
  ASSERT_TRUE(platform::MapShare(u"\\\\fs01\\pub", share));
  platform::MapDrive('N', share, DRIVE_REMOTE);
  platform::MapDrive('D', share, DRIVE_FIXED);
  const std::u16string l = Win(local);
  TCHAR out[MAX_PATH];
  EXPECT_EQ(GfxCopyNetworkFileToLocal(u"\\\\fs01\\pub\\report.pdf", l.c_str(), out, FALSE), 1);
  EXPECT_EQ(std::u16string(out), l + u"\\report.pdf");
  EXPECT_EQ(ReadFile(local + "/report.pdf"), "remote");
  WriteFile(share + "/report.pdf", "remote2");
  EXPECT_EQ(GfxCopyNetworkFileToLocal(u"\"N:\\report.pdf\"", l.c_str(), out, TRUE), 1);
  EXPECT_EQ(std::u16string(out), u"\"" + l + u"\\report.pdf\"");
  EXPECT_EQ(ReadFile(local + "/report.pdf"), "remote2");
  // A local drive, a plain path and a missing source copy nothing; the local file stays whole.
  EXPECT_EQ(GfxCopyNetworkFileToLocal(u"D:\\report.pdf", l.c_str(), out, FALSE), 0);
  EXPECT_EQ(GfxCopyNetworkFileToLocal(Win(share + "/report.pdf").substr(2).c_str(), l.c_str(), out, FALSE), 0);
  // The missing source has the same file name as the copy already in the local folder. A copy that
  // began by clearing its target would lose that file; the check below still finds "remote2".
  EXPECT_EQ(GfxCopyNetworkFileToLocal(u"\\\\fs01\\pub\\missing\\report.pdf", l.c_str(), out, FALSE), 0);
  EXPECT_EQ(ReadFile(local + "/report.pdf"), "remote2");
  EXPECT_EQ(GfxCopyNetworkFileToLocal(u"\\\\fs01\\pub\\", l.c_str(), out, FALSE), 0);
  EXPECT_EQ(GfxCopyNetworkFileToLocal(nullptr, l.c_str(), out, FALSE), 0);
  platform::ResetDriveTable();
}

// Record of one sync run, handed to Collect as the context pointer. text and args grow together,
// one entry per call, so the same index in both describes the same report.
struct Lines {
  std::vector<std::u16string> text;
  std::vector<std::vector<int>> args;  // index, ok flag, number, code
  int stopAfter = -1;
};

// Callback for GfxDirSyncWithFileCopy. It checks the arguments that stay constant in these tests
// and copies the text, so nothing hangs on the caller's buffer after the call. It answers -1 when
// the stored count reaches stopAfter; the default of -1 never matches.
int Collect(void* context, int a, int b, double c, double d, int ok, DWORD number, int code, LPCTSTR text, int h,
            void* data) {
  auto* l = static_cast<Lines*>(context);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, -1.0);
  EXPECT_EQ(d, -1.0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(data, nullptr);
  l->text.emplace_back(text);
  l->args.push_back({a, ok, static_cast<int>(number), code});
  return static_cast<int>(l->text.size()) == l->stopAfter ? -1 : 0;
}

TEST(DirSync, LinesSkipsAndCounts) {
  const std::string src = MakeTempDir("sync_src"), dst = MakeTempDir("sync_dst");
  WriteFile(src + "/x.obj", "o");
  WriteFile(src + "/x.PDB", "p");
  WriteFile(src + "/x.b", std::string(1572864, 'b'));  // 1.5 MB
  WriteFile(src + "/Thumbs.db", "t");
  WriteFile(src + "/.git", "g");
  fs::create_directory(src + "/folder");
  const std::u16string s = Win(src) + u"\\", t = Win(dst) + u"/";
  Lines l;
  // List items may carry blanks and a leading dot, and case is ignored: "obj; .pdb" skips x.obj
  // and x.PDB, and thumbs.DB skips Thumbs.db. With the last flag TRUE the hidden .git is skipped
  // as well, which leaves x.b as the single copy and the result 1.
  EXPECT_EQ(GfxDirSyncWithFileCopy(s.c_str(), t.c_str(), u"obj; .pdb", u"thumbs.DB", FALSE, TRUE, TRUE, &l, Collect),
            1);
  EXPECT_EQ(ReadFile(dst + "/x.b").size(), 1572864u);
  EXPECT_FALSE(Exists(dst + "/x.obj"));
  ASSERT_GE(l.text.size(), 2u);
  EXPECT_EQ(l.text.front(), u"-- Copy " + Win(src) + u" -> " + Win(dst));
  // The hidden .git counts as skipped but not as a file. So x.obj, x.PDB, Thumbs.db and .git make
  // Skip 4, while x.b and the three visible skipped files make 4 Files.
  EXPECT_EQ(l.text.back(), u"-- Finished (Sucess : 1 / Failed : 0, Skip : 4) [4 Files, 1 Directories]");
  EXPECT_EQ(l.args.front(), (std::vector<int>{0, 1, 0, 0}));
  // x.b is copied (not skipped through "obj;pdb"): its line, then SUCCESS.
  auto at = std::find_if(l.text.begin(), l.text.end(), [](const std::u16string& x) {
    return x.find(u" : x.b (1.5 MB)") != std::u16string::npos;
  });
  ASSERT_NE(at, l.text.end());
  EXPECT_EQ(at->find(u"SKIPPED"), std::u16string::npos);
  EXPECT_EQ(*(at + 1), u"\t--> SUCCESS");
  const size_t i = static_cast<size_t>(at - l.text.begin());
  EXPECT_EQ(l.args[i][0], l.args[i][2]);  // index = file number
  EXPECT_EQ(l.args[i + 1][1], 1);
  int skippedLines = 0;
  // The length test comes first because size() - 10 would wrap around for a shorter text and
  // substr would throw. The marker itself is 10 characters long.
  for (const auto& x : l.text) skippedLines += x.size() > 10 && x.substr(x.size() - 10) == u"-- SKIPPED";
  EXPECT_EQ(skippedLines, 3);
  for (const auto& x : l.text) {
    if (x.find(u"x.obj") != std::u16string::npos) {
      EXPECT_EQ(x.substr(3), u" : x.obj (0.0 MB) -- SKIPPED");
    }
  }

  // Keep existing: a file the target has is skipped; a failed copy is reported with 403.
  Lines k;
  // Locking x.b serves two runs. While existing files are kept it is merely skipped; in the run
  // after that, where replacing is allowed, it is the one copy that fails.
  chmod((dst + "/x.b").c_str(), 0444);
  EXPECT_EQ(GfxDirSyncWithFileCopy(s.c_str(), t.c_str(), nullptr, nullptr, TRUE, FALSE, FALSE, &k, Collect), 4);
  EXPECT_EQ(k.text.back(), u"-- Finished (Sucess : 4 / Failed : 0, Skip : 1) [5 Files, 1 Directories]");
  Lines f;
  EXPECT_EQ(GfxDirSyncWithFileCopy(s.c_str(), t.c_str(), u"obj;pdb;db", nullptr, FALSE, FALSE, TRUE, &f, Collect), 0);
  EXPECT_EQ(f.text.back(), u"-- Finished (Sucess : 0 / Failed : 1, Skip : 4) [4 Files, 1 Directories]");
  auto failed = std::find(f.text.begin(), f.text.end(), u"\t--> FAILED");
  ASSERT_NE(failed, f.text.end());
  const auto& fa = f.args[static_cast<size_t>(failed - f.text.begin())];
  EXPECT_EQ(fa[1], 0);
  EXPECT_EQ(fa[3], 403);
  chmod((dst + "/x.b").c_str(), 0644);

  // A callback answering -1 ends the loop; the end line still comes.
  Lines stop;
  // The first report is the opening line, so stopping there means that no entry is counted, and
  // just the opening and end lines are recorded.
  stop.stopAfter = 1;
  EXPECT_EQ(GfxDirSyncWithFileCopy(s.c_str(), t.c_str(), nullptr, nullptr, FALSE, FALSE, FALSE, &stop, Collect), 0);
  EXPECT_EQ(stop.text.size(), 2u);
  EXPECT_EQ(stop.text.back(), u"-- Finished (Sucess : 0 / Failed : 0, Skip : 0) [0 Files, 0 Directories]");

  Lines missing;
  EXPECT_EQ(GfxDirSyncWithFileCopy(s.c_str(), (t + u"none\\").c_str(), nullptr, nullptr, FALSE, FALSE, FALSE, &missing,
                                   Collect),
            0);
  ASSERT_EQ(missing.text.size(), 1u);
  EXPECT_EQ(missing.text[0],
            u"* Target Dir(" + Win(dst) + u"/none) is not exist. Please select valid directory.");
  EXPECT_EQ(GfxDirSyncWithFileCopy(s.c_str(), t.c_str(), nullptr, nullptr, TRUE, FALSE, FALSE, nullptr, nullptr), 0);
}

TEST(CopyFromListFile, SectionsCommentsAndEncodings) {
  const std::string src = MakeTempDir("list_src"), dst = MakeTempDir("list_dst"), dir = MakeTempDir("lists");
  for (const char* f : {"a.dll", "b.dll", "c.dll", "d.dll", "보고서.txt"}) WriteFile(src + "/" + f, f);
  const std::u16string s = Win(src), t = Win(dst);
  WriteFile(dir + "/list.txt",
            "a.dll\r\n[dev-sdk-begin]\r\n  b.dll   # the SDK\r\n#c.dll\r\n\r\n보고서.txt\n[SDK-END]\nd.dll\n[DEV-SDK]\nc.dll\n");
  // a.dll stands before the section. b.dll counts once its blanks and comment are cut off, #c.dll
  // is a comment, and 보고서.txt counts. After the end marker d.dll is outside, and the later
  // [DEV-SDK] opens nothing any more, so the last c.dll is not copied and the result is 2.
  EXPECT_EQ(GfxFileCopyFromTextFileByMode(Win(dir + "/list.txt").c_str(), s.c_str(), t.c_str(), u"DEV", u"SDK"), 2);
  EXPECT_EQ(Names(dst), (std::set<std::string>{"b.dll", "보고서.txt"}));
  fs::remove_all(dst);
  fs::create_directory(dst);
  // Without mode and type every named line is copied (markers name no file).
  EXPECT_EQ(GfxFileCopyFromTextFileByMode(Win(dir + "/list.txt").c_str(), s.c_str(), t.c_str(), nullptr, u"SDK"), 5);
  // CP949 and UTF-8 with its mark read alike.
  WriteFile(dir + "/ansi.txt", platform::WideToAnsi(u"[SDK-BEGIN]\r\n보고서.txt\r\n[sdk-end]\r\n"));
  WriteFile(dir + "/mark.txt", "\xEF\xBB\xBF[DEV-SDK]\n보고서.txt\n");
  fs::remove(dst + "/보고서.txt");
  EXPECT_EQ(GfxFileCopyFromTextFileByMode(Win(dir + "/ansi.txt").c_str(), s.c_str(), t.c_str(), u"dev", u"sdk"), 1);
  fs::remove(dst + "/보고서.txt");
  EXPECT_EQ(GfxFileCopyFromTextFileByMode(Win(dir + "/mark.txt").c_str(), s.c_str(), t.c_str(), u"dev", u"sdk"), 1);
  EXPECT_TRUE(Exists(dst + "/보고서.txt"));
  // An over-long line is cut at 998 characters and names no file; missing inputs give 0.
  WriteFile(dir + "/long.txt", std::string(5000, 'a') + "\na.dll\n");
  EXPECT_EQ(GfxFileCopyFromTextFileByMode(Win(dir + "/long.txt").c_str(), s.c_str(), t.c_str(), nullptr, nullptr), 1);
  EXPECT_EQ(GfxFileCopyFromTextFileByMode(Win(dir + "/none.txt").c_str(), s.c_str(), t.c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(GfxFileCopyFromTextFileByMode(Win(dir + "/list.txt").c_str(), nullptr, t.c_str(), nullptr, nullptr), 0);
  WriteFile(dir + "/empty.txt", "");
  EXPECT_EQ(GfxFileCopyFromTextFileByMode(Win(dir + "/empty.txt").c_str(), s.c_str(), t.c_str(), nullptr, nullptr), 0);
}

TEST(DeleteFiles, ListsPatternsAndLevels) {
  const std::string dir = MakeTempDir("delete_list");
  for (const char* f : {"a.txt", "b.txt", "c.txt", "d.txt", "keep.txt"}) WriteFile(dir + "/" + f, "x");
  const std::u16string d = Win(dir);
  struct Case {
    const TCHAR* list;
    TCHAR sep;
    const TCHAR* format;
    int existed;
  } cases[] = {
      {u"a, b ,c", u',', u"%s.txt", 3},  // the last item is taken whole
      {u"d.txt", u',', nullptr, 1},      // a single item
      {u" , ,missing.txt,,", u',', nullptr, 0},
      {u"", u',', nullptr, 0},
  };
  // The cases share one folder and run in order. Items are trimmed before the format is applied,
  // so " b " becomes b.txt. Empty and missing items add nothing to the count, and after the last
  // case keep.txt alone is left.
  for (const Case& c : cases) {
    SCOPED_TRACE(Ansi(c.list));
    EXPECT_EQ(GfxDeleteFiles(d.c_str(), c.list, c.sep, c.format), c.existed);
  }
  EXPECT_EQ(Names(dir), (std::set<std::string>{"keep.txt"}));
  EXPECT_EQ(GfxDeleteFiles(d.c_str(), (std::u16string(300, u'k') + u",keep.txt").c_str(), u',', nullptr), 1);
  EXPECT_EQ(GfxDeleteFiles(d.c_str(), nullptr, u',', nullptr), 0);

  // One folder by pattern; then the tree down to level 8 (matching subfolders only).
  const std::string tree = MakeTempDir("delete_tree");
  std::string p = tree;
  // Builds ten levels, each with f.tmp and g.keep, in folders called level.tmp so that they match
  // *.tmp themselves. tree is level 1. After the loop p names an eleventh folder that was never
  // written.
  for (int i = 1; i <= 10; ++i) {
    WriteFile(p + "/f.tmp", "x");
    WriteFile(p + "/g.keep", "x");
    p += "/level.tmp";
  }
  WriteFile(tree + "/other/f.tmp", "x");
  const std::u16string t = Win(tree);
  EXPECT_EQ(GfxDeleteMultipleFiles(t.c_str(), u"*.keep", nullptr), 1);
  EXPECT_TRUE(Exists(tree + "/level.tmp/g.keep"));
  int stop = 2;  // not 0: the loops go on; not 1: the walk does not go down
  EXPECT_EQ(GfxDeleteFilesWithSubDir(t.c_str(), u"*.tmp", &stop), 1);
  EXPECT_EQ(GfxDeleteFilesWithSubDir(t.c_str(), u"*.tmp", nullptr), 7);  // levels 2 to 8
  EXPECT_TRUE(Exists(tree + "/other/f.tmp"));
  // "/level.tmp" has 10 characters, so cutting them turns p back into the level 10 folder.
  EXPECT_TRUE(Exists(p.substr(0, p.size() - 10) + "/f.tmp"));  // level 10
  EXPECT_TRUE(Exists(tree + "/level.tmp/g.keep"));
  EXPECT_EQ(GfxDeleteMultipleFiles(nullptr, u"*", nullptr), 0);
}

TEST(DeleteFiles, RemoveByExtensionDownATree) {
  const std::string dir = MakeTempDir("remove_tree"), outside = MakeTempDir("remove_outside");
  for (const char* f : {"a.OBJ", "a.cpp", ".b.obj", "x.pdb", "sub/c.obj", "sub/x.pdb", "sub/deep/d.obj", "keep/e.cpp"})
    WriteFile(dir + "/" + f, "x");
  WriteFile(outside + "/o.obj", "x");
  fs::create_directory_symlink(outside, dir + "/link");
  const std::u16string d = Win(dir);
  // '*' filter for the given folder only, the list below it.
  EXPECT_EQ(GfxRemoveFilesWithDirRecursive((d + u"\\*.pdb").c_str(), u".obj", 0), 0);
  EXPECT_EQ(Names(dir), (std::set<std::string>{"a.OBJ", "a.cpp", ".b.obj", "sub", "sub/x.pdb", "keep", "keep/e.cpp",
                                               "link"}));  // sub/deep became empty and is gone
  EXPECT_TRUE(Exists(outside + "/o.obj"));  // a link to a folder is not followed
  GfxRemoveFilesWithDirRecursive(d.c_str(), nullptr, 0);
  EXPECT_EQ(Names(dir), (std::set<std::string>{".b.obj", "link"}));  // hidden files stay
  EXPECT_TRUE(Exists(outside + "/o.obj"));
  EXPECT_EQ(GfxRemoveFilesWithDirRecursive(nullptr, nullptr, 0), 0);
  EXPECT_EQ(GfxRemoveFilesWithDirRecursive(u"*", nullptr, 0), 0);
}

TEST(CopyFile, OverLongPathsAreRefused) {
  const std::u16string tooLong = u"C:\\" + std::u16string(400, u'x');
  EXPECT_EQ(GfxCopyFile(tooLong.c_str(), tooLong.c_str(), FALSE, FALSE, FALSE), 0);
  EXPECT_EQ(GfxCopyFileWith2Folder(tooLong.c_str(), tooLong.c_str(), tooLong.c_str(), TRUE), 0);
  EXPECT_EQ(GfxCopyFiles(tooLong.c_str(), tooLong.c_str(), tooLong.c_str(), TRUE, nullptr), 0);
  TCHAR out[MAX_PATH];
  EXPECT_EQ(GfxCopyNetworkFileToLocal((u"\\\\h\\s\\" + tooLong).c_str(), tooLong.c_str(), out, TRUE), 0);
  EXPECT_EQ(GfxDoBackupFile(tooLong.c_str()), 0);
  EXPECT_EQ(GfxDeleteFiles(tooLong.c_str(), tooLong.c_str(), u',', u"%s%s%d"), 0);
  EXPECT_EQ(GfxDirSyncWithFileCopy(tooLong.c_str(), tooLong.c_str(), nullptr, nullptr, 0, 0, 0, nullptr, nullptr), 0);

  // A path whose first 259 characters name an existing file is refused, not cut onto it.
  const std::string dir = MakeTempDir("overlong");
  const std::u16string d = Win(dir) + u"\\";
  // Sized so that folder and name together have exactly 259 characters; cutOnto continues the same
  // path. Code that cut the longer path to a MAX_PATH buffer would hit this real file, which is
  // why its content is checked after the calls.
  const std::string name(259 - d.size(), 'f');
  WriteFile(dir + "/" + name, "kept");
  const std::u16string cutOnto = d + platform::Utf8ToWide(name) + u"-and-more.txt";
  EXPECT_EQ(GfxRemoveFile(cutOnto.c_str()), 0);
  EXPECT_EQ(GfxDoBackupFile(cutOnto.c_str()), 0);
  EXPECT_EQ(GfxRenameFile(cutOnto.c_str(), (d + u"x").c_str(), TRUE), 0);
  EXPECT_EQ(GfxCopyFile((d + u"x").c_str(), cutOnto.c_str(), FALSE, FALSE, FALSE), 0);
  EXPECT_EQ(GfxDeleteFiles(d.c_str(), (platform::Utf8ToWide(name) + u"-and-more").c_str(), u',', nullptr), 0);
  EXPECT_EQ(ReadFile(dir + "/" + name), "kept");
  EXPECT_EQ(GfxRemoveFile((d + platform::Utf8ToWide(name)).c_str()), 1);  // 259 characters are fine
}

}  // namespace
