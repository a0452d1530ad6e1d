/*
 * Packs and unpacks real ZIP archives in temporary folders and compares the files, return counts,
 * error codes and progress reports. Python's zipfile, unzip, 7z and zip serve as independent
 * readers and writers, so python3 and these tools must be on the path of the shell. File lists are
 * vectors of malloc'ed strings: the tests build them for packing, and the unpacker appends to
 * them. The Unzip fixture makes a small archive with a password for each of its tests, and those
 * tests unpack it into an output folder that does not exist at first.
 */
#include "zip_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Shell;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::Win;
using korvath::testing::WriteFile;

// Makes repeatable text from a size and a seed, so a test can compute the expected content again
// instead of storing it. The unsigned arithmetic wraps by definition, and the last row is cut to
// reach exactly n bytes.
std::string Sample(size_t n, unsigned seed) {
  std::string s;
  unsigned x = seed * 2654435761u + 7;
  while (s.size() < n) {
    x = x * 1103515245u + 12345u;
    s += "row " + std::to_string((x >> 9) % 50000) + ";";
  }
  s.resize(n);
  return s;
}

// Owns the strings in a file or name list and frees them at the end of the test, including those
// the unpacker has added. It must not be copied, since both copies would free the same pointers.
struct Owned {
  std::vector<TCHAR*> v;
  ~Owned() {
    for (TCHAR* t : v) free(t);
  }
  void Add(const std::u16string& s) {
    // Has to be malloc, to match the free in the destructor; the extra element holds the
    // terminator.
    auto* t = static_cast<TCHAR*>(malloc((s.size() + 1) * sizeof(TCHAR)));
    std::copy(s.begin(), s.end(), t);
    t[s.size()] = 0;
    v.push_back(t);
  }
  std::vector<std::string> Utf8() const {
    std::vector<std::string> out;
    for (TCHAR* t : v) out.push_back(U(t));
    return out;
  }
};

// Records every progress call; advances the manual clock by 1.5 s per call.
struct Progress {
  platform::ManualClock* clock = nullptr;
  // Zero-based index of the call that answers -1 to stop the packing. The default of -1 matches no
  // call.
  int stopAt = -1;
  struct Call {
    int a, b, ok;
    DWORD number;
    std::string text;
  };
  std::vector<Call> calls;
  // Static, so that it can be passed as a plain function pointer; the Progress object arrives
  // through ctx. The arguments checked here are the ones that have the same value in every report.
  static int Cb(void* ctx, int a, int b, double c, double d, int ok, DWORD number, int code, LPCTSTR text, int h,
                void* data) {
    auto* p = static_cast<Progress*>(ctx);
    EXPECT_EQ(c, -1.0);
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(data, nullptr);
    p->calls.push_back({a, b, ok, number, text ? U(text) : ""});
    // The clock moves after the text has been recorded, so report k shows k times 1.5 seconds as
    // elapsed.
    if (p->clock) p->clock->Advance(1500);
    return static_cast<int>(p->calls.size()) - 1 == p->stopAt ? -1 : 0;
  }
};

// Lists the entry names in archive order, joined by '|', as Python reads them. The output ends
// with the newline that print adds.
std::string Names(const std::string& zip) {
  return Shell("python3 -c \"import zipfile,sys; print('|'.join(i.filename for i in zipfile.ZipFile(sys.argv[1]).infolist()))\" '" +
               zip + "'");
}

TEST(ZipArchive, PacksAListWithLinesAndPeersReadIt) {
  // Elapsed times in the reports are taken from this clock, which makes the exact texts below
  // possible.
  platform::ManualClock clock(0, 1000);
  platform::ScopedTestClock scoped(&clock);
  const std::string dir = MakeTempDir("zip_list");
  WriteFile(dir + "/base/a.txt", Sample(2000, 1));
  WriteFile(dir + "/base/문서/보고서.txt", Sample(3 * 1048576, 2));
  WriteFile(dir + "/base/empty.txt", "");
  WriteFile(dir + "/other/c.txt", "outside");
  Owned files;
  files.Add(u"a.txt");
  files.Add(W("문서\\보고서.txt"));
  files.Add(u"empty.txt");
  files.Add(u"missing.txt");
  files.Add(Win(dir + "/other/c.txt"));  // outside the base: stored without its "..\" steps
  Progress progress;
  progress.clock = &clock;
  const std::string zip = dir + "/out.zip";
  // Five files are listed but three are stored: the empty one and the missing one are reported as
  // bad and skipped.
  EXPECT_EQ(GfxCreateZipFile(Win(zip).c_str(), Win(dir + "/base").c_str(), &files.v, "pa55", &progress, Progress::Cb, 1),
            3);
  // One report for each listed file, bad ones included, and a closing line.
  ASSERT_EQ(progress.calls.size(), 6u);
  const std::string expected[] = {
      "1/5 : a.txt (1.95 KB) : (0.0s) (0.0s estimate)",
      "2/5 : 문서\\보고서.txt (3.00 MB) : (1.5s) (2.1s estimate)",  // 3145728 / 1500 ms / 1000
      "3/5 : empty.txt (Bad File) : (3.0s)",
      "4/5 : missing.txt (Bad File) : (4.5s)",
      "5/5 : other\\c.txt (0.01 KB) : (6.0s) (0.0s estimate)",
      "[Success(3/5:0)] : (7.5s elapsed)",
  };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(progress.calls[i].a, static_cast<int>(i));
    EXPECT_EQ(progress.calls[i].b, 5);
    // The number repeats the zero-based index of the file, while b holds the total.
    EXPECT_EQ(progress.calls[i].number, i);
    EXPECT_EQ(progress.calls[i].ok, i == 2 || i == 3 ? 0 : 1);
  }
  for (size_t i = 0; i < 6; ++i) {
    if (i == 4) {
      // The name relative to the base climbs out of it; only the size and times are fixed.
      EXPECT_NE(progress.calls[i].text.find("(0.01 KB) : (6.0s)"), std::string::npos) << progress.calls[i].text;
      continue;
    }
    EXPECT_EQ(progress.calls[i].text, expected[i]);
  }
  EXPECT_EQ(progress.calls[5].a, 5);
  EXPECT_EQ(progress.calls[5].ok, 1);
  const std::string names = Names(zip);
  // Compares the first two names, which are fixed; the third depends on where the temporary folder
  // lies, so it is just checked for "..". Entries use '/' although the list was given with '\\'.
  EXPECT_EQ(names.substr(0, names.find('|', names.find('|') + 1)), "a.txt|문서/보고서.txt");
  EXPECT_EQ(names.find(".."), std::string::npos) << names;
  int rc = -1;
  // Reading the entry back with another program proves both the encryption and the compression.
  EXPECT_EQ(Shell("unzip -p -P pa55 '" + zip + "' 문서/보고서.txt", &rc), Sample(3 * 1048576, 2));
  EXPECT_EQ(rc, 0);
  Shell("7z t -ppa55 '" + zip + "'", &rc);
  EXPECT_EQ(rc, 0);
}

TEST(ZipArchive, StopOnFirstFileAndEmptyLists) {
  const std::string dir = MakeTempDir("zip_stop");
  WriteFile(dir + "/a.txt", "aaaa");
  Owned files;
  files.Add(Win(dir + "/a.txt"));
  files.Add(Win(dir + "/a.txt"));
  Progress progress;
  // The first report already answers -1, so that file is not stored either and the count is 0.
  progress.stopAt = 0;
  const std::string zip = dir + "/stop.zip";
  EXPECT_EQ(GfxCreateZipFile(Win(zip).c_str(), nullptr, &files.v, nullptr, &progress, Progress::Cb, 1), 0);
  // The closing line is sent even after a stop.
  ASSERT_EQ(progress.calls.size(), 2u);
  EXPECT_EQ(progress.calls[1].text.substr(0, 19), "[Success(0/2:0)] : ");
  // 22 bytes is the size of a ZIP end record without a comment, which is what an archive without
  // entries consists of.
  EXPECT_EQ(ReadFile(zip).size(), 22u);  // closed without entries
  Owned none;
  // Neither an empty list nor a null one creates an archive file.
  EXPECT_EQ(GfxCreateZipFile(Win(dir + "/none.zip").c_str(), nullptr, &none.v, nullptr, nullptr, nullptr, 1), 0);
  EXPECT_EQ(GfxCreateZipFile(Win(dir + "/none.zip").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, 1), 0);
  EXPECT_FALSE(fs::exists(dir + "/none.zip"));
  EXPECT_EQ(GfxCreateZipFile(Win(dir + "/nofolder/x.zip").c_str(), nullptr, &files.v, nullptr, nullptr, nullptr, 1), 0);
  // Only bad files: the closing line says so.
  Owned bad;
  bad.Add(Win(dir + "/missing"));
  Progress p2;
  EXPECT_EQ(GfxCreateZipFile(Win(dir + "/bad.zip").c_str(), nullptr, &bad.v, nullptr, &p2, Progress::Cb, 1), 0);
  ASSERT_EQ(p2.calls.size(), 2u);
  // A stop with nothing stored still read "Success" above; here the listed file was bad, and the
  // line reads "Failed".
  EXPECT_EQ(p2.calls[1].text.substr(0, 16), "[Failed(0/1:0)] ");
}

TEST(ZipArchive, NamedEntriesSingleFilesAndAnsiNames) {
  const std::string dir = MakeTempDir("zip_named");
  WriteFile(dir + "/base/x.txt", "xx");
  WriteFile(dir + "/base/y.txt", "yy");
  // The lists are paired by index: each file is stored under the name at the same position.
  Owned files, names;
  files.Add(u"x.txt");
  files.Add(Win(dir + "/base/y.txt"));
  files.Add(u"never.txt");  // beyond the shorter list
  // An empty name keeps the file's own path relative to the base, here x.txt.
  names.Add(u"");
  names.Add(W("새 이름\\y.txt"));
  const std::string zip3 = dir + "/three.zip";
  EXPECT_EQ(GfxCreateZipFile3(Win(zip3).c_str(), Win(dir + "/base").c_str(), &files.v, &names.v, nullptr, nullptr,
                              nullptr),
            2);
  EXPECT_EQ(Names(zip3), "x.txt|새 이름/y.txt\n");
  // The list of names is required: without it nothing is packed.
  EXPECT_EQ(GfxCreateZipFile3(Win(zip3).c_str(), nullptr, &files.v, nullptr, nullptr, nullptr, nullptr), 0);

  Progress progress;
  const std::string zip1 = dir + "/one.zip";
  EXPECT_EQ(GfxCreateZipFile1(Win(zip1).c_str(), Win(dir + "/base/y.txt").c_str(), "pw", &progress, Progress::Cb), 1);
  ASSERT_EQ(progress.calls.size(), 1u);
  // A single file is stored and reported under its bare name, without the folder.
  EXPECT_EQ(progress.calls[0].text, "y.txt");
  EXPECT_EQ(progress.calls[0].a, 1);
  EXPECT_EQ(Shell("unzip -p -P pw '" + zip1 + "' y.txt"), "yy");
  EXPECT_EQ(GfxCreateZipFile1(Win(zip1).c_str(), Win(dir + "/base/nothing").c_str(), nullptr, nullptr, nullptr), 0);

  // Name flag 0: the names go out in the ANSI code page and come back through it.
  WriteFile(dir + "/base/한.txt", "han");
  Owned ansi;
  ansi.Add(W("한.txt"));
  const std::string zipA = dir + "/ansi.zip";
  EXPECT_EQ(GfxCreateZipFile(Win(zipA).c_str(), Win(dir + "/base").c_str(), &ansi.v, nullptr, nullptr, nullptr, 0), 1);
  // Python reads a name without the UTF-8 flag as cp437. Encoding it back to cp437 recovers the
  // raw bytes, which are then decoded as cp949. Bit 0x800 is that flag and must be clear.
  EXPECT_EQ(Shell("python3 -c \"import zipfile,sys; i=zipfile.ZipFile(sys.argv[1]).infolist()[0]; "
                  "print(i.filename.encode('cp437').decode('cp949'), i.flag_bits & 0x800)\" '" + zipA + "'"),
            "한.txt 0\n");
  BYTE* data = nullptr;
  // The entry is found although the case of its extension differs. The result is the size, and the
  // caller frees the data.
  EXPECT_EQ(GfxUnzipFileData(Win(zipA).c_str(), W("한.TXT").c_str(), nullptr, &data), 3);
  ASSERT_NE(data, nullptr);
  // Comparing as a string needs a terminator behind the 3 bytes.
  EXPECT_STREQ(reinterpret_cast<char*>(data), "han");
  free(data);
}

TEST(ZipArchive, FolderTreesByPatternAndExtensions) {
  const std::string dir = MakeTempDir("zip_tree");
  const std::string web = dir + "/web";
  // The files cover upper-case extensions, nested folders and a name with a leading dot, which
  // none of the rows below expects in an archive.
  for (const char* f : {"/a.png", "/b.jpg", "/Bg.PNG", "/.hidden.png", "/sub/c.png", "/sub/d.txt", "/sub/deep/e.PNG",
                        "/extra.png"})
    WriteFile(web + f, f);
  WriteFile(dir + "/more/m.css", "css");
  // With addExtras 0, extra.png is left out of the archive although it matches the filter. With 1,
  // both extras are stored under "res", with their paths relative to dir.
  Owned extras;
  extras.Add(Win(web + "/extra.png"));
  extras.Add(Win(dir + "/more/m.css"));
  struct Case {
    std::u16string folder;
    // Extensions are compared without regard to case, and unlike a pattern behind '*' they apply
    // to the subfolders too, so sub/d.txt drops out.
    const char16_t* exts;
    // With bg set, Bg.PNG is stored although the extension list names just .jpg.
    int bg, addExtras;
    const char* names;
  } cases[] = {
      // After '*': a filter for the top folder only; the subfolders take every file.
      {Win(web) + u"\\*.png", nullptr, 0, 0, "Bg.PNG|a.png|sub/c.png|sub/d.txt|sub/deep/e.PNG"},
      {Win(web), u".png", 0, 0, "Bg.PNG|a.png|sub/c.png|sub/deep/e.PNG"},
      {Win(web), u".jpg", 1, 1, "Bg.PNG|b.jpg|res/web/extra.png|res/more/m.css"},
      {Win(web) + u"\\", u".jpg", 0, 0, "b.jpg"},
  };
  for (const Case& c : cases) {
    const std::string zip = dir + "/tree.zip";
    Progress progress;
    const int n = GfxCreateZipFile2(Win(zip).c_str(), c.folder.c_str(), c.exts, c.bg, nullptr, &extras.v,
                                    Win(dir).c_str(), u"res", c.addExtras, &progress, Progress::Cb);
    std::string got = Names(zip);
    // Drops the newline that print added, so the table can hold plain names.
    if (!got.empty()) got.pop_back();
    EXPECT_EQ(got, c.names) << U(c.folder);
    // This function sends one report for each stored file and no closing line, and the last report
    // carries the final count.
    EXPECT_EQ(n, static_cast<int>(progress.calls.size()));
    if (!progress.calls.empty()) {
      EXPECT_EQ(progress.calls.back().number, static_cast<DWORD>(n));
    }
  }
}

// Gives each test a fresh folder with a two-entry archive under the password "pw". The sources
// stay in src, so the expected content can be told from local files placed in out_.
class Unzip : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("unzip");
    WriteFile(dir_ + "/src/top.txt", "top v2");
    WriteFile(dir_ + "/src/sub/dir/a.txt", Sample(100000, 3));
    Owned files;
    files.Add(u"top.txt");
    files.Add(u"sub\\dir\\a.txt");
    zip_ = dir_ + "/two.zip";
    // An ASSERT, since without a good archive the test bodies would have nothing to unpack.
    ASSERT_EQ(GfxCreateZipFile(Win(zip_).c_str(), Win(dir_ + "/src").c_str(), &files.v, "pw", nullptr, nullptr, 1), 2);
    out_ = dir_ + "/out";
  }
  // Shortens the call for the tests. An empty zip means the fixture's archive, keep decides
  // whether backups remain, replace whether existing files are overwritten, and full whether the
  // listed names are complete target paths. The target is passed with a trailing backslash.
  int Run(const char* password, Owned* names, int* backups, int keep, TCHAR** first, int* error, int replace,
          int full, const std::string& zip = "") {
    return GfxUnzipFiles(Win(zip.empty() ? zip_ : zip).c_str(), (Win(out_) + u"\\").c_str(), password,
                         names ? &names->v : nullptr, backups, keep, first, error, replace, full);
  }
  std::string dir_, zip_, out_;
};

TEST_F(Unzip, PlacesEntriesCreatesFoldersAndListsNames) {
  Owned names;
  int backups = -1, error = -1;
  TCHAR* first = reinterpret_cast<TCHAR*>(1);
  EXPECT_EQ(Run("pw", &names, &backups, 0, &first, &error, 0, 1), 2);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(backups, 0);
  EXPECT_EQ(ReadFile(out_ + "/sub/dir/a.txt"), Sample(100000, 3));
  EXPECT_EQ(ReadFile(out_ + "/top.txt"), "top v2");
  ASSERT_EQ(names.v.size(), 2u);
  EXPECT_EQ(U(names.v[1]), U(Win(out_)) + "\\sub\\dir\\a.txt");
  // With a list, the first name is the list's own string and not a copy, so it must not be freed
  // separately.
  EXPECT_EQ(first, names.v[0]);
  // The temporary name used while writing must not be left behind.
  EXPECT_FALSE(fs::exists(out_ + "/top.txt.~tmp"));
  // Again without replacing: everything is found there, nothing is written.
  WriteFile(out_ + "/top.txt", "local edit");
  Owned again;
  TCHAR* first2 = nullptr;
  // Files that already exist count as found when replace is 0, so the result is 2 although the
  // local edit survives. With full 0 the names are listed as the archive holds them.
  EXPECT_EQ(Run("pw", &again, &backups, 0, &first2, &error, 0, 0), 2);
  EXPECT_EQ(ReadFile(out_ + "/top.txt"), "local edit");
  EXPECT_EQ((std::vector<std::string>{"top.txt", "sub/dir/a.txt"}), again.Utf8());
  // A folder where a file should go is neither replaced nor moved aside; the other entry is placed.
  fs::remove(out_ + "/top.txt");
  fs::create_directories(out_ + "/top.txt/inside");
  int errFolder = 0;
  // The blocked entry sets the error, but the run goes on and places the other one.
  EXPECT_EQ(Run("pw", nullptr, &backups, 0, nullptr, &errFolder, 1, 0), 1);
  EXPECT_EQ(errFolder, GFX_UNZIP_ERR_WRITE);
  EXPECT_TRUE(fs::is_directory(out_ + "/top.txt/inside"));
  EXPECT_FALSE(fs::exists(out_ + "/top.txt.bak"));
  fs::remove_all(out_ + "/top.txt");
  // Without a list the first name is the caller's own copy.
  TCHAR* own = nullptr;
  EXPECT_EQ(Run("pw", nullptr, nullptr, 0, &own, nullptr, 0, 0), 2);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(U(own), "top.txt");
  free(own);
}

TEST_F(Unzip, ReplacesThroughBackups) {
  WriteFile(out_ + "/top.txt", "top v1");
  // An older backup is in the way on purpose: it has to give place to the file replaced now.
  WriteFile(out_ + "/top.txt.bak", "older backup");
  int backups = 0, error = 0;
  EXPECT_EQ(Run("pw", nullptr, &backups, 1, nullptr, &error, 1, 0), 2);
  EXPECT_EQ(backups, 1);
  EXPECT_EQ(ReadFile(out_ + "/top.txt"), "top v2");
  EXPECT_EQ(ReadFile(out_ + "/top.txt.bak"), "top v1");
  WriteFile(out_ + "/top.txt", "top v3");
  EXPECT_EQ(Run("pw", nullptr, &backups, 0, nullptr, &error, 1, 0), 2);
  EXPECT_EQ(backups, 2);
  EXPECT_EQ(ReadFile(out_ + "/top.txt"), "top v2");
  // With keep 0 the backup serves during the replacement and is then removed, and the one kept by
  // the first run is gone as well.
  EXPECT_FALSE(fs::exists(out_ + "/top.txt.bak"));
}

TEST_F(Unzip, WrongPasswordsAndBadArchivesLeaveGoodFiles) {
  WriteFile(out_ + "/top.txt", "good local file");
  // Starts with the signature of a local header, but nothing behind it forms a directory.
  const std::string junk = WriteFile(dir_ + "/junk.zip", "PK\x03\x04 this is not an archive");
  const std::string whole = ReadFile(zip_);
  // Cutting 40 bytes removes the 22-byte end record and part of the directory before it.
  const std::string cut = WriteFile(dir_ + "/cut.zip", whole.substr(0, whole.size() - 40));
  struct Case {
    const char* password;
    std::string zip;
    // A wrong password and a missing one give different errors: PASSWORD for the first, PARAM for
    // null on an encrypted archive.
    int count, error;
  } cases[] = {
      {"wrong", zip_, 0, GFX_UNZIP_ERR_PASSWORD},
      {nullptr, zip_, 0, GFX_UNZIP_ERR_PARAM},
      {"pw", junk, 0, GFX_UNZIP_ERR_BADZIP},
      {"pw", cut, 0, GFX_UNZIP_ERR_BADZIP},
      {"pw", dir_ + "/missing.zip", 0, GFX_UNZIP_ERR_BADZIP},
  };
  for (const Case& c : cases) {
    int error = 0, backups = 0;
    // Runs with replace set, so the checks below show that a failed entry leaves the existing file
    // in place, with no temporary file or backup next to it.
    EXPECT_EQ(Run(c.password, nullptr, &backups, 0, nullptr, &error, 1, 0, c.zip), c.count) << c.zip;
    EXPECT_EQ(error, c.error) << c.zip;
    EXPECT_EQ(ReadFile(out_ + "/top.txt"), "good local file");
    EXPECT_FALSE(fs::exists(out_ + "/sub/dir/a.txt"));
    EXPECT_FALSE(fs::exists(out_ + "/top.txt.~tmp"));
    EXPECT_FALSE(fs::exists(out_ + "/top.txt.bak"));
  }
  // A non-null start value, so the null seen after the first failure was written by the call.
  BYTE* data = reinterpret_cast<BYTE*>(1);
  EXPECT_EQ(GfxUnzipFileData(Win(zip_).c_str(), u"TOP.txt", "wrong", &data), 0);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(GfxUnzipFileData(Win(zip_).c_str(), u"nothing", "pw", &data), 0);
  EXPECT_EQ(GfxUnzipFileData(Win(cut).c_str(), u"top.txt", "pw", &data), 0);
  EXPECT_EQ(GfxUnzipFileData(nullptr, u"top.txt", "pw", &data), 0);
  EXPECT_EQ(GfxUnzipFileData(Win(zip_).c_str(), u"TOP.txt", "pw", &data), 6);
  EXPECT_STREQ(reinterpret_cast<char*>(data), "top v2");
  free(data);
}

TEST_F(Unzip, ArchivesOfPeers) {
  // Info-ZIP zip with a password, and a CP949 name without the UTF-8 flag (made in the C locale).
  const std::string src = dir_ + "/peer";
  fs::create_directories(src);
  // These bytes become the file name on disk, so zip stores them unchanged.
  const std::string cp949 = platform::WideToAnsi(W("목록.txt"));
  WriteFile(src + "/" + cp949, "ansi named");
  WriteFile(src + "/plain.txt", Sample(50000, 9));
  const std::string peer = dir_ + "/peer.zip";
  int rc = -1;
  // The single quotes keep the blank and the '!' of the password away from the shell.
  Shell("cd '" + src + "' && LC_ALL=C zip -q -P 'p w!' '" + peer + "' plain.txt '" + cp949 + "'", &rc);
  ASSERT_EQ(rc, 0);
  Owned names;
  int error = -1;
  EXPECT_EQ(Run("p w!", &names, nullptr, 0, nullptr, &error, 0, 0, peer), 2);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ReadFile(out_ + "/plain.txt"), Sample(50000, 9));
  // The CP949 name must come out converted, both on disk and in the list.
  EXPECT_EQ(ReadFile(out_ + "/목록.txt"), "ansi named");
  EXPECT_EQ((std::vector<std::string>{"plain.txt", "목록.txt"}), names.Utf8());
}

TEST_F(Unzip, EscapingNamesAndLyingSizesAreNotWritten) {
  const std::string evil = dir_ + "/evil.zip";
  // Python's zipfile writes names as given; the central directory sizes of
  // "lies_*" are patched afterwards.
  const std::string script = R"(
import zipfile, struct, sys
p = sys.argv[1]
with zipfile.ZipFile(p, 'w', zipfile.ZIP_DEFLATED) as z:
    for n in ['../escape.txt', '/abs.txt', 'C:/drive.txt', 'a/../../up.txt', 'sub\\..\\..\\back.txt',
              'ok/inner/../fine.txt', 'lies_small.txt', 'lies_big.txt', 'good.txt', 'dir/']:
        z.writestr(n, '' if n.endswith('/') else 'data of ' + n + ' ' * 200)
d = bytearray(open(p, 'rb').read())
i = 0
while True:
    i = d.find(b'PK\x01\x02', i)
    if i < 0: break
    nlen = struct.unpack_from('<H', d, i + 28)[0]
    name = bytes(d[i + 46:i + 46 + nlen])
    if name == b'lies_small.txt': struct.pack_into('<I', d, i + 24, 10)
    if name == b'lies_big.txt': struct.pack_into('<I', d, i + 24, 100000)
    i += 46
open(p, 'wb').write(bytes(d))
)";
  WriteFile(dir_ + "/evil.py", script);
  int rc = -1;
  Shell("python3 '" + dir_ + "/evil.py' '" + evil + "'", &rc);
  ASSERT_EQ(rc, 0);
  // A folder link inside the target must not lead a write outside either.
  fs::create_directories(out_);
  fs::create_directories(dir_ + "/elsewhere");
  fs::create_directory_symlink(dir_ + "/elsewhere", out_ + "/link");
  Owned names;
  int error = 0;
  // Two entries are placed. "ok/inner/../fine.txt" contains ".." but stays inside the target, so
  // it is accepted and ends up as ok/fine.txt.
  EXPECT_EQ(Run(nullptr, &names, nullptr, 0, nullptr, &error, 0, 0, evil), 2);
  // The unsafe names come first in the archive, and their error is the one reported although
  // entries with false sizes follow.
  EXPECT_EQ(error, GFX_UNZIP_ERR_UNSAFE_NAME);
  EXPECT_EQ((std::vector<std::string>{"ok/inner/../fine.txt", "good.txt"}), names.Utf8());
  EXPECT_TRUE(fs::exists(out_ + "/ok/fine.txt"));
  EXPECT_TRUE(fs::exists(out_ + "/good.txt"));
  // The paths cover the places the names point to and those they would reach if just the root or
  // drive were stripped, such as /out/abs.txt.
  for (const char* bad : {"/escape.txt", "/up.txt", "/back.txt", "/out/abs.txt", "/out/drive.txt",
                          "/out/lies_small.txt", "/out/lies_big.txt", "/out/lies_small.txt.~tmp"})
    EXPECT_FALSE(fs::exists(dir_ + bad)) << bad;
  EXPECT_FALSE(fs::exists("/abs.txt"));

  const std::string linkZip = dir_ + "/link.zip";
  // The name itself is harmless, but its folder is the link made above, so the target lies
  // outside. plain.txt is still placed, which gives the count of 1.
  Shell("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); z.writestr('link/x.txt','x'); "
        "z.writestr('plain.txt','y'*300); z.close()\" '" + linkZip + "'");
  error = 0;
  EXPECT_EQ(Run(nullptr, nullptr, nullptr, 0, nullptr, &error, 0, 0, linkZip), 1);
  EXPECT_EQ(error, GFX_UNZIP_ERR_UNSAFE_NAME);
  EXPECT_FALSE(fs::exists(dir_ + "/elsewhere/x.txt"));

  // Only the lying sizes: a data error, nothing written.
  const std::string liar = dir_ + "/liar.zip";
  fs::copy_file(evil, liar);
  error = 0;
  // Clears what the earlier runs placed, so the checks below concern this run alone. The link is
  // removed without touching the folder it points to.
  fs::remove_all(out_);
  Owned n2;
  Run(nullptr, &n2, nullptr, 0, nullptr, &error, 0, 0, liar);
  EXPECT_FALSE(fs::exists(out_ + "/lies_small.txt"));
  EXPECT_FALSE(fs::exists(out_ + "/lies_big.txt"));
  BYTE* data = nullptr;
  // Unpacking into memory rejects false sizes in both directions as well, and data stays null.
  EXPECT_EQ(GfxUnzipFileData(Win(liar).c_str(), u"lies_small.txt", nullptr, &data), 0);
  EXPECT_EQ(GfxUnzipFileData(Win(liar).c_str(), u"lies_big.txt", nullptr, &data), 0);
  EXPECT_EQ(data, nullptr);
}

}  // namespace
