/*
 * Paths are taken apart, given new extensions and shortened, and the tables pin each resulting
 * piece. The functions differ in which separators they accept, in what they do with an output when
 * nothing is found, and in how they treat names that start with a dot. Fixed buffers of MAX_PATH
 * characters are the shared limit, so two tests feed longer paths and watch the buffer ends. One
 * test sets the program folder for the process and sets it again when done.
 */
#include "str_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/path.h"

namespace {

// A std string must not be built from a null pointer, so null gets its own text.
std::u16string S(const TCHAR* s) { return s ? std::u16string(s) : u"<null>"; }

// The result is the index of the last separator, 6 for C:\a\b\icon.p.png, or 0 with none. The sep
// is put at the end of the folder, and 0 leaves it off. The state is a 9 or p in front of the
// extension, the suffix a letter behind an underscore at the end of the title.
struct Split {
  const char16_t* path;
  TCHAR sep;
  BOOL withDot;
  const char16_t *folder, *name, *parent, *lastFolder, *title, *ext;
  TCHAR state, suffix;
  int result;
};

// A .9 leaves the title only before png, in either case, so x.9.jpg keeps it though its state is
// 9. A .p stays in the title. The state p depends on length: in ab.p.png the last dot is at index
// 4 and p is reported, in a.p.png it is at 3 and the state is 0.
const Split kSplits[] = {
    {u"C:\\a\\b\\button_n.9.png", u'\\', FALSE, u"C:\\a\\b\\", u"button_n.9.png", u"C:\\a\\", u"b", u"button_n", u"png", u'9', u'n', 6},
    {u"C:\\a\\b\\icon.p.png", u'\\', FALSE, u"C:\\a\\b\\", u"icon.p.png", u"C:\\a\\", u"b", u"icon.p", u"png", u'p', 0, 6},
    {u"C:\\a\\b\\btn_o.png", u'\\', FALSE, u"C:\\a\\b\\", u"btn_o.png", u"C:\\a\\", u"b", u"btn_o", u"png", 0, u'o', 6},
    {u"C:\\a\\b\\", u'\\', FALSE, u"C:\\a\\b\\", u"", u"C:\\a\\", u"b", u"", u"", 0, 0, 6},
    {u"C:\\file.txt", u'\\', FALSE, u"C:\\", u"file.txt", u"", u"C:", u"file", u"txt", 0, 0, 2},
    {u"readme", u'\\', FALSE, u"", u"readme", u"", u"", u"readme", u"", 0, 0, 0},
    // the last '/' wins over any '\'
    {u"dir/sub\\file.txt", u'\\', FALSE, u"dir\\", u"sub\\file.txt", u"", u"dir", u"sub\\file", u"txt", 0, 0, 3},
    {u"C:\\a\\.gitignore", u'\\', FALSE, u"C:\\a\\", u".gitignore", u"C:\\", u"a", u"", u"gitignore", 0, 0, 4},
    {u"C:\\a\\x.9.PNG", u'\\', TRUE, u"C:\\a\\", u"x.9.PNG", u"C:\\", u"a", u"x", u".PNG", u'9', 0, 4},
    {u"C:\\a\\x.9.jpg", u'\\', FALSE, u"C:\\a\\", u"x.9.jpg", u"C:\\", u"a", u"x.9", u"jpg", u'9', 0, 4},
    {u"ab.p.png", u'\\', FALSE, u"", u"ab.p.png", u"", u"", u"ab.p", u"png", u'p', 0, 0},
    {u"a.p.png", u'\\', FALSE, u"", u"a.p.png", u"", u"", u"a.p", u"png", 0, 0, 0},
    {u"C:\\a\\b\\c.txt", 0, FALSE, u"C:\\a\\b", u"c.txt", u"C:\\a\\", u"b", u"c", u"txt", 0, 0, 6},
    // a '/' path asked for '\': the parent ends in both
    {u"/x/y/z.txt", u'\\', FALSE, u"/x/y\\", u"z.txt", u"/x/\\", u"y", u"z", u"txt", 0, 0, 4},
};

TEST(PathNames, SplitFileName) {
  for (const Split& c : kSplits) {
    SCOPED_TRACE(std::string(c.path, c.path + std::u16string(c.path).size()));
    TCHAR folder[MAX_PATH] = u"junk", name[MAX_PATH] = u"junk", parent[MAX_PATH] = u"junk", title[MAX_PATH] = u"junk",
          ext[MAX_PATH] = u"junk", last[MAX_PATH] = u"junk";
    TCHAR state = u'?', suffix = u'?';
    EXPECT_EQ(GfxSplitFileName(c.path, folder, name, parent, title, ext, c.sep, c.withDot, &state, &suffix, last),
              c.result);
    EXPECT_EQ(S(folder), c.folder);
    EXPECT_EQ(S(name), c.name);
    EXPECT_EQ(S(parent), c.parent);
    EXPECT_EQ(S(last), c.lastFolder);
    EXPECT_EQ(S(title), c.title);
    EXPECT_EQ(S(ext), c.ext);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(suffix, c.suffix);
  }
  TCHAR state = u'?';
  // Null outputs are accepted, and state is cleared even for a null path.
  EXPECT_EQ(GfxSplitFileName(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u'\\', FALSE, &state, nullptr,
                             nullptr),
            0);
  EXPECT_EQ(state, 0);
}

TEST(PathNames, OverlongPathsStayInTheBuffers) {
  // Folder and name are each longer than MAX_PATH. The eight extra places hold #, so a write past
  // the limit shows at index MAX_PATH, while the size check shows that the terminator fell inside.
  std::u16string longPath = u"C:\\" + std::u16string(400, u'd') + u"\\" + std::u16string(300, u'f') + u".txt";
  TCHAR folder[MAX_PATH + 8], name[MAX_PATH + 8], parent[MAX_PATH + 8], title[MAX_PATH + 8], ext[MAX_PATH + 8];
  for (TCHAR* b : {folder, name, parent, title, ext}) std::fill(b, b + MAX_PATH + 8, u'#');
  GfxSplitFileName(longPath.c_str(), folder, name, parent, title, ext, u'\\', FALSE, nullptr, nullptr, nullptr);
  for (TCHAR* b : {folder, name, parent, title, ext}) {
    EXPECT_LT(std::u16string(b).size(), static_cast<size_t>(MAX_PATH));
    EXPECT_EQ(b[MAX_PATH], u'#');
  }
}

TEST(PathNames, SinglePieces) {
  TCHAR out[MAX_PATH];
  char outA[MAX_PATH];

  // Without a separator this form leaves its output untouched, the string form below returns the
  // whole name, and the ANSI form clears its output. The count of 5 includes the terminator of
  // keep.
  std::copy_n(u"keep", 5, out);
  EXPECT_EQ(GetFileName(u"readme", out), 0);
  EXPECT_EQ(S(out), u"keep");  // untouched
  EXPECT_EQ(GetFileName(u"a\\b/c\\d.txt", out), 1);
  EXPECT_EQ(S(out), u"c\\d.txt");
  EXPECT_EQ(GetFileName(u"C:\\a\\b.txt", out), 1);
  EXPECT_EQ(S(out), u"b.txt");
  EXPECT_EQ(GetFileName(std::u16string(u"readme")), u"readme");
  EXPECT_EQ(GetFileName(std::u16string(u"C:\\x\\y.z")), u"y.z");
  EXPECT_EQ(GetFileNameA(u"C:\\폴더\\파일.txt", outA), 1);
  EXPECT_STREQ(outA, "\xc6\xc4\xc0\xcf.txt");  // CP949
  EXPECT_EQ(GetFileNameA(u"noseparator", outA), 0);
  EXPECT_STREQ(outA, "");
  EXPECT_EQ(GfxGetFileNameA("C:\\a\\b.txt", outA), 1);
  EXPECT_STREQ(outA, "b.txt");

  // The number keeps that many characters from the end of the title, so IMG_0001 gives 0001; 0
  // keeps the whole title.
  EXPECT_EQ(GfxGetFileTitle(u"C:\\a\\IMG_0001.jpg", 4, out), 1);
  EXPECT_EQ(S(out), u"0001");
  EXPECT_EQ(GfxGetFileTitle(u"archive.tar.gz", 0, out), 1);
  EXPECT_EQ(S(out), u"archive.tar");
  EXPECT_EQ(GfxGetFileTitle(nullptr, 0, out), 0);
  EXPECT_EQ(GfxGetFileTitle(std::u16string(u"C:\\a\\b.c.d"), 0), u"b.c");

  TCHAR folder[MAX_PATH], name[MAX_PATH], title[MAX_PATH], ext[MAX_PATH];
  // The flag decides whether the folder keeps its last separator; the extension comes without its
  // dot here. Makefile has no dot, and then both title and extension are empty.
  EXPECT_EQ(GfxGetFileTitle(u"C:\\a\\b.txt", folder, name, title, ext, TRUE), 1);
  EXPECT_EQ(S(folder), u"C:\\a\\");
  EXPECT_EQ(S(name), u"b.txt");
  EXPECT_EQ(S(title), u"b");
  EXPECT_EQ(S(ext), u"txt");
  EXPECT_EQ(GfxGetFileTitle(u"C:\\a\\Makefile", folder, name, title, ext, FALSE), 1);
  EXPECT_EQ(S(folder), u"C:\\a");
  EXPECT_EQ(S(title), u"");
  EXPECT_EQ(S(ext), u"");
  EXPECT_EQ(GfxGetFileTitle(u"a/b.txt", folder, name, title, ext, FALSE), 0);  // '\' only

  EXPECT_EQ(GfxGetFolderName(std::u16string(u"C:\\a\\b.txt"), TRUE), u"C:\\a\\");
  EXPECT_EQ(GfxGetFolderName(std::u16string(u"C:\\a/b.txt"), FALSE), u"C:\\a");
  EXPECT_EQ(GfxGetFolderName(std::u16string(u"b.txt"), FALSE), u"");
  EXPECT_EQ(GfxGetFolderNameA(u"C:\\a\\b.txt", outA, FALSE), 1);
  EXPECT_STREQ(outA, "C:\\a");
  EXPECT_EQ(GfxGetFolderNameA(u"b.txt", outA, FALSE), 0);

  struct Parent {
    const char16_t* path;
    BOOL keep;
    int result;
    const char16_t* out;
  } parents[] = {
      {u"C:\\a\\b\\", FALSE, 1, u"C:\\a"}, {u"C:\\a\\b\\", TRUE, 1, u"C:\\a\\"}, {u"C:\\a\\b.txt", FALSE, 1, u"C:\\a"},
      {u"a/b/", FALSE, 0, u""},  // in front of a trailing separator only '\' is sought
      {u"b.txt", FALSE, 0, u""},
  };
  for (const Parent& c : parents) {
    EXPECT_EQ(GfxGetParentFolder(c.path, out, c.keep), c.result) << S(c.path).size();
    EXPECT_EQ(S(out), c.out);
  }
}

TEST(PathNames, Extensions) {
  // The offset is where the returned pointer stands in the path, one lower with the dot: 6 instead
  // of 7. A dot in a folder name opens no extension. Here a.p.png does get state p, unlike in
  // GfxSplitFileName.
  struct Ext {
    const char16_t* path;
    BOOL withDot;
    int offset;  // -1: null
    const char16_t* ext;
    TCHAR state;
  } exts[] = {
      {u"C:\\a\\b.txt", FALSE, 7, u"txt", 0},       {u"C:\\a\\b.txt", TRUE, 6, u".txt", 0},
      {u"a.b\\c", FALSE, -1, u"", 0},               {u"ab.p.png", FALSE, 5, u"png", u'p'},
      {u"a.p.png", FALSE, 4, u"png", u'p'},         {u"C:\\x\\btn.9.png", FALSE, 11, u"png", u'9'},
  };
  for (const Ext& c : exts) {
    TCHAR ext[MAX_PATH];
    TCHAR state = u'?';
    const TCHAR* r = GfxGetFileExt(c.path, ext, c.withDot, &state);
    EXPECT_EQ(r ? r - c.path : -1, c.offset);
    EXPECT_EQ(S(ext), c.ext);
    EXPECT_EQ(state, c.state);
  }
  char extA[MAX_PATH];
  char stateA = '?';
  const char* pa = "C:\\a\\ab.p.png";
  EXPECT_EQ(GfxGetFileExtA(pa, extA, FALSE, &stateA), pa + 10);
  EXPECT_STREQ(extA, "png");
  EXPECT_EQ(stateA, 'p');

  // An extension starting with _ or - takes the place of the dot too, so list.php becomes
  // list_old.php. A dot that opens the whole text is not replaced; the new extension is appended
  // with sep. Behind a folder the same name does lose its old extension, giving C:\a\.bak. On 0
  // the buffer is unchanged.
  struct Cur {
    const char16_t* path;
    const char16_t* ext;
    TCHAR sep;
    int result;
    const char16_t* out;
  } curs[] = {
      {u"C:\\a\\.gitignore", u"bak", u'.', 1, u"C:\\a\\.bak"},
      {u".gitignore", u"bak", u'.', 1, u".gitignore.bak"},
      {u".gitignore", u"bak", u'_', 1, u".gitignore_bak"},
      {u".gitignore", u"-old", u'.', 1, u".gitignore-old"},
      {u"a.b\\c", u"txt", u'.', 0, u"a.b\\c"},
      {u"file.txt", u"bmp", u'.', 1, u"file.bmp"},
      {u"list.php", u"_old.php", u'.', 1, u"list_old.php"},
      {u"noext", u"txt", u'.', 0, u"noext"},
      {u"file.txt", nullptr, u'.', 0, u"file.txt"},
  };
  for (const Cur& c : curs) {
    TCHAR buf[MAX_PATH];
    std::u16string p(c.path);
    std::copy(p.begin(), p.end(), buf);
    buf[p.size()] = 0;
    EXPECT_EQ(GfxReplaceCurFileExt(buf, c.ext, c.sep), c.result) << p.size();
    EXPECT_EQ(S(buf), c.out);
  }
  char bufA[MAX_PATH] = "C:\\a\\b.txt";
  EXPECT_EQ(GfxReplaceCurFileExtA(bufA, "log", '.'), 1);
  EXPECT_STREQ(bufA, "C:\\a\\b.log");
  // The in-place result must fit the caller's 260-character buffer.
  std::u16string full = std::u16string(256, u'n') + u".t";
  TCHAR big[MAX_PATH];
  std::copy(full.begin(), full.end(), big);
  big[full.size()] = 0;
  // 256 characters and .longext make 264, over the 259 that fit beside the terminator, so the call
  // refuses and leaves the text alone.
  EXPECT_EQ(GfxReplaceCurFileExt(big, u"longext", u'.'), 0);
  EXPECT_EQ(S(big), full);

  // keepDot changes only noExt, not the new path: C:\a\file. instead of C:\a\file. For a path
  // without a folder, such as list.php, noExt is empty.
  struct Rep {
    const char16_t* path;
    const char16_t* ext;
    TCHAR sep;
    BOOL keepDot;
    int result;
    const char16_t *out, *noExt, *oldExt;
    TCHAR state;
  } reps[] = {
      {u"C:\\a\\file.txt", u"bmp", u'.', FALSE, 1, u"C:\\a\\file.bmp", u"C:\\a\\file", u"txt", 0},
      {u"C:\\a\\file.txt", u"bmp", u'.', TRUE, 1, u"C:\\a\\file.bmp", u"C:\\a\\file.", u"txt", 0},
      {u"list.php", u"_old.php", u'.', FALSE, 1, u"list_old.php", u"", u"php", 0},
      {u"a.b\\c", u"txt", u'.', FALSE, 0, u"", u"a", u"b\\c", 0},
      {u"noext", u"txt", u'.', FALSE, 0, u"", u"", u"", 0},
      {u".profile", u"bak", u'-', FALSE, 1, u".profile_bak", u"", u"profile", 0},
      {u".profile", u"bak", u'.', FALSE, 1, u".profile.bak", u"", u"profile", 0},
      {u"C:\\x\\btn.9.png", u"jpg", u'.', FALSE, 1, u"C:\\x\\btn.9.jpg", u"C:\\x\\btn.9", u"png", u'9'},
      {u"a.p.png", u"jpg", u'.', FALSE, 1, u"a.p.jpg", u"", u"png", u'p'},
      {u"a.p.png", u"-x.jpg", u'.', FALSE, 1, u"a.p-x.jpg", u"", u"png", 0},  // needs index 4 or later
  };
  for (const Rep& c : reps) {
    TCHAR out[MAX_PATH], noExt[MAX_PATH], oldExt[MAX_PATH];
    TCHAR state = u'?';
    EXPECT_EQ(GfxReplaceFileExt2(c.path, out, c.ext, noExt, oldExt, c.keepDot, &state, c.sep), c.result)
        << S(c.path).size();
    EXPECT_EQ(S(out), c.out);
    EXPECT_EQ(S(noExt), c.noExt);
    EXPECT_EQ(S(oldExt), c.oldExt);
    EXPECT_EQ(state, c.state);
  }
  TCHAR same[MAX_PATH] = u"C:\\a\\b.txt";
  EXPECT_EQ(GfxReplaceFileExt(same, same, u"log", u'.'), 1);  // in place
  EXPECT_EQ(S(same), u"C:\\a\\b.log");
  EXPECT_EQ(GfxReplaceFileExt(nullptr, nullptr, u"log", u'.'), 0);
  EXPECT_EQ(GfxReplaceFileExt(std::u16string(u"C:\\a\\b.txt"), u"ini"), u"C:\\a\\b.ini");
  // With no extension to replace, the string form returns an empty text and not the old path.
  EXPECT_EQ(GfxReplaceFileExt(std::u16string(u"C:\\a\\b"), u"ini"), u"");
}

TEST(PathNames, ExeDir) {
  // The folder stays set after the call, so it is set again at the end. The checks are EXPECT,
  // which carries on after a failure; an ASSERT could return before that last line.
  platform::SetProgramFolderForTesting("/opt/korvath");
  TCHAR out[MAX_PATH];
  EXPECT_EQ(GfxGetExeDir(out, TRUE), 1);
  EXPECT_EQ(S(out), u"\\opt\\korvath\\");
  EXPECT_EQ(GfxGetExeDir(out, FALSE), 1);
  EXPECT_EQ(S(out), u"\\opt\\korvath");
  EXPECT_EQ(GfxGetExeDir(nullptr, FALSE), 0);
  platform::SetProgramFolderForTesting("");
}

}  // namespace

namespace {

// Outputs are heap buffers of exactly MAX_PATH characters, so the sanitizer
// build sees any write past them.
TEST(PathNames, ArbitraryPathsStayInTheirBuffers) {
  // These are the characters the path rules look for, so random texts hit them often.
  const char16_t alphabet[] = u"ab.\\/_9pngPNG:-";
  unsigned seed = 777;
  // The comma operator steps the generator and then returns bits 16 to 30, as the low bits of such
  // a generator repeat quickly. Unsigned overflow wraps, and the fixed seed gives the same paths
  // on each run.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 2000; ++round) {
    // Lengths go up to 299, so some paths are longer than MAX_PATH.
    const size_t len = next() % 300;
    std::u16string p;
    // sizeof / 2 gives 16 two-byte characters; taking off 1 keeps the terminator from being drawn.
    for (size_t i = 0; i < len; ++i) p.push_back(alphabet[next() % (sizeof(alphabet) / 2 - 1)]);
    std::u16string ext;
    for (size_t i = 0, n = next() % 12; i < n; ++i) ext.push_back(alphabet[next() % (sizeof(alphabet) / 2 - 1)]);
    TCHAR* b[6];
    for (TCHAR*& x : b) x = new TCHAR[MAX_PATH];
    char* a = new char[MAX_PATH];
    TCHAR st = 0, sf = 0;
    GfxSplitFileName(p.c_str(), b[0], b[1], b[2], b[3], b[4], u'\\', next() & 1, &st, &sf, b[5]);
    GetFileName(p.c_str(), b[0]);
    GetFileNameA(p.c_str(), a);
    GfxGetFileTitle(p.c_str(), static_cast<int>(next() % 5), b[1]);
    GfxGetFileTitle(p.c_str(), b[0], b[1], b[2], b[3], TRUE);
    GfxGetFolderNameA(p.c_str(), a, TRUE);
    GfxGetParentFolder(p.c_str(), b[2], TRUE);
    const TCHAR* e = GfxGetFileExt(p.c_str(), b[3], next() & 1, &st);
    if (e) {
      EXPECT_GE(e, p.c_str());
      // The end itself is allowed, since an extension may be empty.
      EXPECT_LE(e, p.c_str() + p.size());
    }
    GfxReplaceFileExt2(p.c_str(), b[4], ext.c_str(), b[0], b[1], TRUE, &st, u'.');
    // GfxReplaceCurFileExt edits its buffer in place, so the input must already fit: 259
    // characters and a terminator.
    std::u16string cut = p.substr(0, MAX_PATH - 1);
    std::copy(cut.begin(), cut.end(), b[5]);
    b[5][cut.size()] = 0;
    GfxReplaceCurFileExt(b[5], ext.c_str(), u'_');
    GfxReplaceFileExt(b[5], b[5], ext.c_str(), u'.');
    for (TCHAR* x : b) delete[] x;
    delete[] a;
  }
}

// Paths made to fit: the title is cut, folder, tail and extension stay whole.
TEST(PathNames, FitPathLength) {
  // max limits the whole path, and tail goes in front of the extension. With max 12, folder 2,
  // tail 4 and extension 5 leave 1 character, so abc becomes a. For dir/abc.xlsx with max 9,
  // folder 4 and extension 5 leave nothing, and the result is empty.
  struct Case {
    std::u16string path;
    size_t max;
    std::u16string tail, expected;
  };
  // One character of two UTF-16 units. With max 7, d/ and .x leave 3 units: a and the pair fit,
  // but ab and half a pair do not, so that title ends at ab.
  const std::u16string pair = u"\xD83D\xDE00";
  const Case cases[] = {
      {u"d/abc.xlsx", 10, u"", u"d/abc.xlsx"},
      {u"d/abc.xlsx", 12, u" (2)", u"d/a (2).xlsx"},
      {u"d/abcdef.xlsx", 10, u"", u"d/abc.xlsx"},
      {u"d.e/abcdef", 5, u"", u"d.e/a"},          // a dot in the folder is no extension
      {u"d/ab" + pair + u"c.x", 7, u"", u"d/ab.x"},  // never half a pair
      {u"d/a" + pair + u"c.x", 7, u"", u"d/a" + pair + u".x"},
      {u"dir/abc.xlsx", 9, u"", u""},              // no room for the title
      {u"dir\\abc.xlsx", 10, u"", u"dir\\a.xlsx"},
      {u"", 5, u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(GfxFitPathLength(c.path, c.max, c.tail), c.expected) << c.max;
}

}  // namespace
