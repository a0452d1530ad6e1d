/*
 * Checks copying, moving, temporary names and replacement with a backup on real files in fresh
 * temporary folders. Each test looks at the result, at the last-error code where one is expected,
 * and at what is left on disk, since a refused or failed operation must not change the files
 * involved. Folder entries are counted or probed to catch leftover helper files. Several steps
 * build on the files left by earlier ones, so their order within a test matters.
 */
#include "platform/fs/copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/base/codepage.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::ReadFile;
using korvath::testing::Win;
using korvath::testing::WriteFile;

// Counts direct children only, files and folders alike.
size_t Entries(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FileCopy, CopiesOverwritesOrRefuses) {
  const std::string n = korvath::testing::MakeTempDir("copy");
  std::string big(3 << 20, '\0');
  // Seven is odd, so any 256 neighbouring bytes all differ and a small shift in the copy would
  // show.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  WriteFile(n + "/src.bin", big);
  WriteFile(n + "/old.bin", "old");
  // Not the usual mode for a new file, so the check below proves that the mode was copied.
  chmod((n + "/src.bin").c_str(), 0640);
  const std::u16string d = Win(n);

  // The source is named "src.bin" on disk; the other spelling checks the lookup that ignores case.
  // TRUE refuses an existing target, and here there is none.
  EXPECT_TRUE(CopyFileW((d + u"\\SRC.bin").c_str(), (d + u"\\new.bin").c_str(), TRUE));
  EXPECT_EQ(ReadFile(n + "/new.bin"), big);
  struct stat a, b;
  stat((n + "/src.bin").c_str(), &a);
  stat((n + "/new.bin").c_str(), &b);
  EXPECT_EQ(b.st_mode & 0777, 0640u);
  EXPECT_EQ(b.st_mtim.tv_sec, a.st_mtim.tv_sec);

  // Cleared first, so that the check cannot pass on a code left over from an earlier call.
  SetLastError(0);
  EXPECT_FALSE(CopyFileW((d + u"\\src.bin").c_str(), (d + u"\\old.bin").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(ReadFile(n + "/old.bin"), "old");
  EXPECT_TRUE(CopyFileW((d + u"\\src.bin").c_str(), (d + u"\\old.bin").c_str(), FALSE));
  EXPECT_EQ(ReadFile(n + "/old.bin"), big);

  // Refusals with overwriting allowed, so each comes from the paths themselves: missing source,
  // missing folder on either side, a file copied onto itself, a folder as source.
  struct Case {
    std::u16string from, to;
    DWORD error;
  } refusals[] = {
      {d + u"\\missing", d + u"\\x", ERROR_FILE_NOT_FOUND},
      {d + u"\\nofolder\\missing", d + u"\\x", ERROR_PATH_NOT_FOUND},
      {d + u"\\src.bin", d + u"\\nofolder\\x", ERROR_PATH_NOT_FOUND},
      {d + u"\\src.bin", d + u"\\src.bin", ERROR_SHARING_VIOLATION},
      {d, d + u"\\x", ERROR_ACCESS_DENIED},
  };
  for (const Case& c : refusals) {
    SetLastError(0);
    EXPECT_FALSE(CopyFileW(c.from.c_str(), c.to.c_str(), FALSE)) << platform::WideToUtf8(c.from);
    EXPECT_EQ(GetLastError(), c.error) << platform::WideToUtf8(c.from);
  }
  // A read-only target stays as it is.
  WriteFile(n + "/ro.bin", "keep");
  chmod((n + "/ro.bin").c_str(), 0444);
  // Renaming over a file needs write access only to its folder, so this expects the target's own
  // read-only mode to be respected.
  EXPECT_FALSE(CopyFileW((d + u"\\src.bin").c_str(), (d + u"\\ro.bin").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ReadFile(n + "/ro.bin"), "keep");
  EXPECT_FALSE(CopyFileW(nullptr, d.c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // No temporary file is left behind: src, new, old, ro.
  EXPECT_EQ(Entries(n), 4u);
  // The 8-bit form takes ANSI paths.
  EXPECT_TRUE(CopyFileA(platform::WideToAnsi(d + u"\\src.bin").c_str(), platform::WideToAnsi(d + u"\\복사.bin").c_str(), TRUE));
  EXPECT_EQ(ReadFile(n + "/복사.bin"), big);
}

TEST(FileCopy, FailedCopyLeavesTheTargetUntouched) {
  // Reading /proc/self/mem at offset 0 fails (nothing is mapped there): a read error mid-copy.
  const std::string n = korvath::testing::MakeTempDir("copyfail");
  // The old contents must survive, which rules out emptying the target before the source has been
  // read.
  WriteFile(n + "/target", "good");
  EXPECT_FALSE(CopyFileA("/proc/self/mem", (n + "/target").c_str(), FALSE));
  EXPECT_EQ(ReadFile(n + "/target"), "good");
  // Only the target remains; a half-written temporary file would make it two.
  EXPECT_EQ(Entries(n), 1u);
}

TEST(FileMove, RenamesReplacesOrRefuses) {
  const std::string n = korvath::testing::MakeTempDir("move");
  WriteFile(n + "/a", "A");
  WriteFile(n + "/b", "B");
  fs::create_directories(n + "/dir");
  const std::u16string d = Win(n);

  // The plain move refuses an existing target; only the replace flag below allows it.
  EXPECT_FALSE(MoveFileW((d + u"\\a").c_str(), (d + u"\\b").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(ReadFile(n + "/b"), "B");
  EXPECT_TRUE(MoveFileExW((d + u"\\a").c_str(), (d + u"\\b").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadFile(n + "/b"), "A");
  EXPECT_FALSE(fs::exists(n + "/a"));

  EXPECT_TRUE(MoveFileW((d + u"\\b").c_str(), (d + u"\\DIR\\c").c_str()));  // into a folder, by any case
  EXPECT_EQ(ReadFile(n + "/dir/c"), "A");
  EXPECT_TRUE(MoveFileW((d + u"\\dir").c_str(), (d + u"\\dir2").c_str()));  // folders move too
  EXPECT_EQ(ReadFile(n + "/dir2/c"), "A");

  WriteFile(n + "/e", "E");
  // Even with the replace flag, a file does not replace a folder nor a folder a file. The delayed
  // move is refused as a bad parameter.
  struct Case {
    std::u16string from, to;
    DWORD flags, error;
  } refusals[] = {
      {d + u"\\missing", d + u"\\x", 0, ERROR_FILE_NOT_FOUND},
      {d + u"\\e", d + u"\\dir2", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {d + u"\\dir2", d + u"\\e", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {d + u"\\e", d + u"\\x", MOVEFILE_DELAY_UNTIL_REBOOT, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : refusals) {
    SetLastError(0);
    EXPECT_FALSE(MoveFileExW(c.from.c_str(), c.to.c_str(), c.flags)) << platform::WideToUtf8(c.to);
    EXPECT_EQ(GetLastError(), c.error) << platform::WideToUtf8(c.to);
  }
  EXPECT_FALSE(MoveFileExW((d + u"\\e").c_str(), nullptr, 0));
  // "e" was the source or the target in several refusals and is still whole.
  EXPECT_EQ(ReadFile(n + "/e"), "E");
}

TEST(FileMove, AcrossFileSystemsCopiesWhenAllowed) {
  // /dev/shm is a tmpfs on Linux, normally another file system than the test root.
  struct stat a, b;
  const std::string n = korvath::testing::MakeTempDir("movexdev");
  if (stat("/dev/shm", &b) != 0 || stat(n.c_str(), &a) != 0 || a.st_dev == b.st_dev || access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second file system";
  }
  // The process number keeps runs at the same time from sharing a name.
  const std::string other = "/dev/shm/kv-move-" + std::to_string(getpid());
  WriteFile(n + "/f", "payload");
  // Without flags a move to another file system fails; MoveFileW below does it by copying, after
  // which the source must be gone.
  EXPECT_FALSE(MoveFileExW(Win(n + "/f").c_str(), Win(other).c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
  EXPECT_TRUE(MoveFileW(Win(n + "/f").c_str(), Win(other).c_str()));
  EXPECT_EQ(ReadFile(other), "payload");
  EXPECT_FALSE(fs::exists(n + "/f"));
  ::unlink(other.c_str());
}

TEST(TempPath, SystemFormWithTrailingSeparator) {
  const std::string n = korvath::testing::MakeTempDir("tmpdir");
  const char* saved = std::getenv("TMPDIR");
  // Copied before setenv, which may invalidate the pointer from getenv; `saved` itself is later
  // tested only for null.
  std::string keep = saved ? saved : "";
  setenv("TMPDIR", (n + "/").c_str(), 1);
  // TMPDIR already ends in a slash, and the result must still have exactly one separator at the
  // end.
  std::u16string want = platform::Utf8ToWide(n) + u"\\";
  std::replace(want.begin(), want.end(), u'/', u'\\');
  TCHAR buf[MAX_PATH];
  // On success the length leaves out the terminator; the too-small call below returns one more
  // because it counts it.
  EXPECT_EQ(GetTempPathW(MAX_PATH, buf), want.size());
  EXPECT_EQ(std::u16string(buf), want);
  EXPECT_EQ(GetTempPathW(3, buf), want.size() + 1);  // too small: the size needed
  char abuf[MAX_PATH];
  EXPECT_EQ(GetTempPathA(MAX_PATH, abuf), want.size());

  TCHAR name[MAX_PATH];
  // Number 0 asks for a new name and creates the file. Only the first three letters of the prefix
  // are used, so "kvtrace" gives "kvt".
  UINT u = GetTempFileNameW(buf, u"kvtrace", 0, name);
  EXPECT_NE(u, 0u);
  std::u16string made(name);
  EXPECT_EQ(made.substr(0, want.size() + 3), want + u"kvt");
  EXPECT_EQ(made.substr(made.size() - 4), u".TMP");
  EXPECT_TRUE(fs::exists(platform::NativePath(made)));
  EXPECT_NE(GetTempFileNameW(buf, u"kvt", 0, name), u);  // another new name
  // A number given by the caller comes back unchanged and appears as four hex digits: 0x1F becomes
  // "001F".
  EXPECT_EQ(GetTempFileNameW(buf, u"a", 0x1F, name), 0x1Fu);
  EXPECT_EQ(std::u16string(name), want + u"a001F.TMP");

  // A TMPDIR that does not exist is passed over in favour of "/tmp".
  setenv("TMPDIR", (n + "/missing").c_str(), 1);
  EXPECT_EQ(platform::TempFolder(), "/tmp");
  // Put back as found, including the unset state, because the environment is shared by the whole
  // test process.
  if (saved) {
    setenv("TMPDIR", keep.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace

namespace {

// What a replacement leaves behind in a folder holding "t.png" and its helpers.
struct ReplaceCase {
  const char* what;
  bool freshMissing;     // the new file is gone before it can take the target's name
  const char* dirAt;     // a non-empty folder in the way under this name, or null
  bool result;
  const char* target;    // the target's bytes afterwards
  const char* backup;    // the backup's bytes afterwards (null: a folder)
};

// Four outcomes of one replacement. On success the target holds the new bytes and the backup the
// old ones; on failure the target and the older backup both keep theirs. A backup name taken by a
// folder does not stop the replacement, it only means that no backup file is made.
TEST(FileCopy, ReplaceKeepingBackupNeverLosesTheTargetOrTheOlderBackup) {
  const ReplaceCase cases[] = {
      {"plain replacement", false, nullptr, true, "new", "old"},
      {"new file cannot take the name", true, nullptr, false, "old", "older"},
      {"current file cannot move aside", false, "t.png.old~", false, "old", "older"},
      {"backup name is a folder", false, "t.png.bak", true, "new", nullptr},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string d = korvath::testing::MakeTempDir("replace");
    WriteFile(d + "/t.png", "old");
    // Written except where a folder is to take the backup's name.
    if (!c.dirAt || std::string(c.dirAt) != "t.png.bak") WriteFile(d + "/t.png.bak", "older");
    if (!c.freshMissing) WriteFile(d + "/t.png.new", "new");
    if (c.dirAt) {
      fs::create_directory(d + "/" + c.dirAt);
      // A file inside keeps the folder from being removed as an empty one to clear the way.
      WriteFile(d + "/" + c.dirAt + "/keep", "x");
    }
    EXPECT_EQ(c.result, platform::ReplaceFileKeepingBackup(Win(d + "/t.png.new"), Win(d + "/t.png"),
                                                            Win(d + "/t.png.bak")));
    EXPECT_EQ(c.target, ReadFile(d + "/t.png"));
    if (c.backup) {
      EXPECT_EQ(c.backup, ReadFile(d + "/t.png.bak"));
    } else {
      // The folder in the way must keep its contents.
      EXPECT_EQ("x", ReadFile(d + "/t.png.bak/keep"));
    }
    // "t.png.old~" may exist afterwards only in the case that planted it; anywhere else it would
    // be a leftover.
    if (!c.dirAt || std::string(c.dirAt) != "t.png.old~") {
      EXPECT_FALSE(fs::exists(d + "/t.png.old~"));
    }
    // After success the new file has moved to the target's name, not been copied.
    if (c.result) {
      EXPECT_FALSE(fs::exists(d + "/t.png.new"));
    }
  }
}

// With no current file there is nothing to back up: the call is then a plain move, and no empty
// backup may appear.
TEST(FileCopy, ReplaceKeepingBackupWithoutATargetMovesTheNewFile) {
  const std::string d = korvath::testing::MakeTempDir("replace_new");
  WriteFile(d + "/t.png.new", "new");
  EXPECT_TRUE(platform::ReplaceFileKeepingBackup(Win(d + "/t.png.new"), Win(d + "/t.png"), Win(d + "/t.png.bak")));
  EXPECT_EQ("new", ReadFile(d + "/t.png"));
  EXPECT_FALSE(fs::exists(d + "/t.png.bak"));
  EXPECT_FALSE(fs::exists(d + "/t.png.new"));
}

}  // namespace
