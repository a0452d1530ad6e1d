/*
 * Tests the find-and-replace module on archives and folder trees made in temporary folders. Items
 * reads an archive back so that names, contents and packed sizes can be compared before and after
 * a replacement. The module keeps one option record and one skip list between calls, so the tests
 * that use them start with ZipInitFindReplaceModule, set a changed copy of the record where they
 * need one, and finish with ZipClearFindReplaceModule. Much of the checking is done on the exact
 * text printed to stdout, which is captured around the calls.
 */
#include "zip_find_replace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/kits/zip.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Shell;
using korvath::testing::W;
using korvath::testing::WriteFile;

// The lifecycle test below reads the record by byte offset, so a field that changes the size must
// fail here first.
static_assert(sizeof(find_replace_option_s) == 4468);

struct Item {
  std::u16string name;
  bool folder;
  // The packed size: equal values before and after show that an entry was copied in its stored
  // form.
  long long comp;
  std::string data;
};

// An archive that cannot be opened gives an empty list, so a comparison with expected names then
// fails instead of crashing. The bytes stay in a local until the handle is closed, because the kit
// opens the archive on that memory.
std::vector<Item> Items(const std::string& path, const char* password = nullptr) {
  const std::string bytes = ReadFile(path);
  std::vector<Item> items;
  HZIP z = ZipOpenBuffer(bytes.data(), static_cast<unsigned>(bytes.size()), password);
  if (!z) return items;
  ZIPENTRY e{};
  // Index -1 asks about the archive as a whole, and the index field then holds the number of
  // entries.
  ZipGetItem(z, -1, &e);
  const int n = e.index;
  for (int i = 0; i < n; ++i) {
    ZipGetItem(z, i, &e);
    std::string data(static_cast<size_t>(e.unc_size), '\0');
    // Folders and empty files have nothing to unpack.
    if (!data.empty()) {
      EXPECT_EQ(UnzipItemBuffer(z, i, data.data(), static_cast<unsigned>(data.size())), ZR_OK);
    }
    // Bit 0x10 is the folder bit of Windows file attributes.
    items.push_back({e.name, (e.attr & 0x10u) != 0, e.comp_size, data});
  }
  UnzipClose(z);
  return items;
}

// Keeps the archive order, so comparing two of these lists checks positions as well as names.
std::vector<std::u16string> Names(const std::vector<Item>& items) {
  std::vector<std::u16string> names;
  for (const auto& i : items) names.push_back(i.name);
  return names;
}

// A small Word document, packed by Info-ZIP with its folder entries.
std::string MakeDocx(const std::string& dir) {
  const std::string in = dir + "/docx_src";
  WriteFile(in + "/[Content_Types].xml", "<Types/>");
  WriteFile(in + "/_rels/.rels", "<Relationships/>");
  WriteFile(in + "/word/document.xml", std::string(4000, 'a') + "<w:t>old</w:t>");
  WriteFile(in + "/word/styles.xml", std::string(3000, 's'));
  const std::string out = dir + "/report.docx";
  int rc = 0;
  // The quotes keep the shell from reading the brackets as a pattern. Recursing into _rels and
  // word adds an entry for each folder, which makes six entries from four files.
  Shell("cd '" + in + "' && zip -q -X -r '" + out + "' '[Content_Types].xml' _rels word", &rc);
  EXPECT_EQ(rc, 0);
  return out;
}

TEST(ZipFindReplace, CompatibleFormatsAndHeaders) {
  // The last extension decides and its case matters: app.apk passes although a folder before it
  // has a dot, while "a.zip\folder" and "x.ipa.txt" fail. A ';' after the extension does not pass
  // either.
  struct { const char16_t* path; int ok; } formats[] = {
      {u"report.docx", 1}, {u"archive.z", 1}, {u"C:\\a.b\\app.apk", 1}, {u"/x/lib.jar", 1}, {u"sheet.xlsx", 1},
      {u"report.DOCX", 0}, {u"data.zipx", 0}, {u"a.zip\\folder", 0}, {u"noext", 0}, {u"dot.", 0},
      {u"x.zip;", 0}, {u"x.z;", 0}, {u"x.ipa.txt", 0}};
  for (const auto& f : formats) EXPECT_EQ(ZipIsCompatibleFileFormat(f.path), f.ok) << platform::WideToUtf8(f.path);
  EXPECT_EQ(ZipIsCompatibleFileFormat(nullptr), 0);

  // After "PK" the third byte passes as 0x01, 0x03 and 0xFE and fails as 0x00 and 0xFF.
  struct { const char* bytes; int ok; } buffers[] = {
      {"PK\x03", 1}, {"PK\x01", 1}, {"PK\xFE", 1}, {"PK\xFF", 0}, {"PK\0", 0}, {"pK\x03", 0}, {"MZ\x03", 0}};
  for (const auto& b : buffers)
    EXPECT_EQ(ZipIsValidFileBuffer(reinterpret_cast<const BYTE*>(b.bytes)), b.ok) << b.bytes;
  EXPECT_EQ(ZipIsValidFileBuffer(nullptr), 0);

  const std::string dir = MakeTempDir("zfr_header");
  // The file check wants four bytes: "three" begins like a good header but is too short. The
  // explicit lengths keep the byte strings exact.
  struct { const char* name; std::string bytes; int ok; } files[] = {
      {"three", std::string("PK\x03", 3), 0}, {"four", std::string("PK\x03\x04", 4), 1},
      {"bad", std::string("PK\xFF\x04", 4), 0}, {"empty", "", 0}};
  for (const auto& f : files)
    EXPECT_EQ(ZipIsValidFileHeader(W(WriteFile(dir + "/" + f.name, f.bytes)).c_str()), f.ok) << f.name;
  EXPECT_EQ(ZipIsValidFileHeader(W(dir + "/missing").c_str()), 0);
  EXPECT_EQ(ZipIsValidFileHeader(W(dir).c_str()), 0);  // a folder
  EXPECT_EQ(ZipIsValidFileHeader(nullptr), 0);
}

TEST(ZipFindReplace, OptionRecordLifecycle) {
  ZipInitFindReplaceModule();
  find_replace_option_s* o = ZipGetFindReplaceOption();
  ASSERT_NE(o, nullptr);
  // A byte view, since the test is about offsets in the record: after init two bytes are 1 and the
  // rest are 0.
  const auto* raw = reinterpret_cast<const BYTE*>(o);
  EXPECT_EQ(raw[0x115D], 1);
  EXPECT_EQ(raw[0x115E], 1);
  for (size_t i = 0; i < sizeof *o; ++i) {
    if (i != 0x115D && i != 0x115E) {
      // Fatal, so a wrong record stops at its first bad byte instead of reporting thousands.
      ASSERT_EQ(raw[i], 0) << i;
    }
  }
  find_replace_option_s mine{};
  // 0x5A differs from both default values, 0 and 1, so a byte that the setter missed would show in
  // the memcmp.
  std::memset(&mine, 0x5A, sizeof mine);
  ZipSetFindReplaceOption(&mine);
  EXPECT_EQ(std::memcmp(ZipGetFindReplaceOption(), &mine, sizeof mine), 0);
  ZipSetFindReplaceOption(nullptr);  // changes nothing
  EXPECT_EQ(std::memcmp(ZipGetFindReplaceOption(), &mine, sizeof mine), 0);
  ZipInitFindReplaceModule();
  // Read through the pointer taken at the start, which shows that a second init resets that same
  // record in place.
  EXPECT_EQ(o->filesSeen, 0);
  EXPECT_EQ(o->stepOption, 1);
  ZipClearFindReplaceModule();
}

TEST(ZipFindReplace, ReplaceEntryInDocxKeepsTheOthersAsStored) {
  const std::string dir = MakeTempDir("zfr_docx");
  const std::string docx = MakeDocx(dir);
  const auto before = Items(docx);
  ASSERT_EQ(before.size(), 6u);  // two folders among them
  const std::string fresh = "<w:document>new</w:document>";
  const auto* content = reinterpret_cast<const BYTE*>(fresh.data());
  const int len = static_cast<int>(fresh.size());

  const std::string out = dir + "/out.docx";
  testing::internal::CaptureStdout();
  // The name differs from the stored "word/document.xml" in case and slash direction and must
  // still match. The comparison of names below shows that the entry keeps its stored spelling and
  // its position.
  ASSERT_EQ(ZipReplaceFile(W(docx).c_str(), W(out).c_str(), u"Word\\Document.XML", content, len, nullptr), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Output File : " + out + "\n------------------------------\n");
  const auto after = Items(out);
  ASSERT_EQ(Names(after), Names(before));
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].folder, before[i].folder);
    if (after[i].name == u"word/document.xml") {
      EXPECT_EQ(after[i].data, fresh);
    } else {
      EXPECT_EQ(after[i].data, before[i].data);
      EXPECT_EQ(after[i].comp, before[i].comp);  // copied, not packed again
    }
  }
  int rc = 0;
  // Info-ZIP reads the result as an independent judge and checks the CRC of each entry.
  Shell("unzip -tq '" + out + "'", &rc);
  EXPECT_EQ(rc, 0);

  // Null content leaves the entry out; a name the archive lacks is added at the end.
  testing::internal::CaptureStdout();
  ASSERT_EQ(ZipReplaceFile(W(docx).c_str(), W(dir + "/less.docx").c_str(), u"word/styles.xml", nullptr, 0, nullptr), 1);
  ASSERT_EQ(ZipReplaceFile(W(docx).c_str(), W(dir + "/more.docx").c_str(), u"customXml/item1.xml", content, len,
                           nullptr), 1);
  // Ends the capture around both calls; their text is not compared here.
  testing::internal::GetCapturedStdout();
  auto less = Names(Items(dir + "/less.docx"));
  auto names = Names(before);
  // The name has to be in the list, because erasing at end() is undefined; MakeDocx packs it.
  names.erase(std::find(names.begin(), names.end(), u"word/styles.xml"));
  EXPECT_EQ(less, names);
  const auto more = Items(dir + "/more.docx");
  ASSERT_EQ(more.size(), before.size() + 1);
  EXPECT_EQ(more.back().name, u"customXml/item1.xml");
  EXPECT_EQ(more.back().data, fresh);
}

TEST(ZipFindReplace, ReplaceWithPasswordAndBadInput) {
  const std::string dir = MakeTempDir("zfr_bad");
  // A ciphered archive: its items are unpacked and enciphered again with the same password.
  const std::string src = dir + "/secret.zip";
  HZIP z = ZipCreate(W(src).c_str(), "pw");
  ASSERT_EQ(ZipAddBuffer(z, u"dir/", "", 0, 1), ZR_OK);  // a folder entry
  ASSERT_EQ(ZipAddBuffer(z, u"a.txt", "alpha", 5, 1), ZR_OK);
  ASSERT_EQ(ZipAddBuffer(z, u"b.txt", "beta", 4, 1), ZR_OK);
  ASSERT_EQ(ZipClose(z), ZR_OK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZipReplaceFile(W(src).c_str(), W(dir + "/s2.zip").c_str(), u"B.TXT",
                           reinterpret_cast<const BYTE*>("gamma"), 5, "pw"), 1);
  const auto items = Items(dir + "/s2.zip", "pw");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0].folder);
  EXPECT_EQ(items[0].name, u"dir/");
  EXPECT_EQ(items[1].data, "alpha");
  EXPECT_EQ(items[2].data, "gamma");
  // A wrong password cannot unpack the others.
  EXPECT_EQ(ZipReplaceFile(W(src).c_str(), W(dir + "/s3.zip").c_str(), u"b.txt",
                           reinterpret_cast<const BYTE*>("x"), 1, "wrong"), 0);
  EXPECT_FALSE(fs::exists(dir + "/s3.zip"));  // nothing half-written is left
  // A failed run must also leave a file that already stands at the output path byte for byte as it
  // was.
  const std::string kept = WriteFile(dir + "/s4.zip", "earlier");
  EXPECT_EQ(ZipReplaceFile(W(src).c_str(), W(kept).c_str(), u"b.txt", reinterpret_cast<const BYTE*>("x"), 1, "bad"), 0);
  EXPECT_EQ(ReadFile(kept), "earlier");

  // An empty archive receives only the new entry.
  const std::string empty = WriteFile(dir + "/empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  EXPECT_EQ(ZipReplaceFile(W(empty).c_str(), W(dir + "/e2.zip").c_str(), u"only.txt",
                           reinterpret_cast<const BYTE*>("1"), 1, nullptr), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Names(Items(dir + "/e2.zip")), std::vector<std::u16string>{u"only.txt"});

  const std::string garbage = "not a zip at all";
  const auto* g = reinterpret_cast<const BYTE*>(garbage.data());
  const std::u16string out = W(dir + "/never.zip");
  EXPECT_EQ(ZipReplaceFileInZipBuffer(nullptr, 100, out.c_str(), u"a", g, 1, nullptr), 0);  // null buffer
  EXPECT_EQ(ZipReplaceFileInZipBuffer(g, static_cast<int>(garbage.size()), out.c_str(), u"a", g, 1, nullptr), 0);
  EXPECT_EQ(ZipReplaceFile(W(dir + "/missing.zip").c_str(), out.c_str(), u"a", g, 1, nullptr), 0);
  // A missing output folder is an error and is not created on the way.
  EXPECT_EQ(ZipReplaceFile(W(src).c_str(), W(dir + "/no/such/folder.zip").c_str(), u"a", g, 1, "pw"), 0);
  EXPECT_EQ(ZipReplaceFile(W(src).c_str(), nullptr, u"a", g, 1, "pw"), 0);
  EXPECT_EQ(ZipReplaceFile(W(src).c_str(), out.c_str(), nullptr, g, 1, "pw"), 0);
  // One check covers the failing calls above that were given this path.
  EXPECT_FALSE(fs::exists(dir + "/never.zip"));
}

// Declared sizes are claims: an item claiming far more than its packed bytes
// can hold is refused as damaged, without allocating the claim.
TEST(ZipFindReplace, ReplaceRefusesImpossibleSizeClaims) {
  const std::string dir = MakeTempDir("zfr_claim");
  const std::string src = dir + "/claim.zip";
  HZIP z = ZipCreate(W(src).c_str(), "pw");
  ASSERT_EQ(ZipAddBuffer(z, u"a.txt", "alpha", 5, 1), ZR_OK);
  ASSERT_EQ(ZipAddBuffer(z, u"b.txt", "beta", 4, 1), ZR_OK);
  ASSERT_EQ(ZipClose(z), ZR_OK);
  std::string bytes = ReadFile(src);
  // Writes little-endian, as ZIP headers are: 0x7FFFFFF0 becomes the bytes F0 FF FF 7F.
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (8 * k));
  };
  int patched = 0;
  // The bound keeps i + 46, the furthest position compared, inside the buffer.
  for (size_t i = 0; i + 46 < bytes.size(); ++i) {
    // In a local header the name starts at byte 30 and the unpacked size stands at byte 22.
    if (bytes.compare(i, 4, std::string("PK\x03\x04", 4)) == 0 && bytes.compare(i + 30, 5, "a.txt") == 0)
      put32(i + 22, 0x7FFFFFF0u), ++patched;
    // In a central directory header the name starts at byte 46 and the unpacked size stands at
    // byte 24. Both copies are changed, so the claim is the same wherever a reader takes it from.
    if (bytes.compare(i, 4, std::string("PK\x01\x02", 4)) == 0 && bytes.compare(i + 46, 5, "a.txt") == 0)
      put32(i + 24, 0x7FFFFFF0u), ++patched;
  }
  // One local and one central header of a.txt; any other number means the scan missed its target
  // and the test would prove nothing.
  ASSERT_EQ(patched, 2);
  rusage before{};
  // ru_maxrss is a high-water mark, so memory that was used and freed again during the call still
  // counts.
  getrusage(RUSAGE_SELF, &before);
  testing::internal::CaptureStdout();
  // The entry replaced is b.txt, so a.txt is one of the others that must be unpacked and
  // enciphered again, and there its claimed size comes into play.
  EXPECT_EQ(ZipReplaceFileInZipBuffer(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()),
                                      W(dir + "/out.zip").c_str(), u"b.txt", reinterpret_cast<const BYTE*>("x"), 1,
                                      "pw"),
            0);
  testing::internal::GetCapturedStdout();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024);  // KiB: the 2 GB claim was never allocated
  EXPECT_FALSE(fs::exists(dir + "/out.zip"));
}

TEST(ZipFindReplace, SkipListLoading) {
  const std::string dir = MakeTempDir("zfr_skip");
  ZipInitFindReplaceModule();
  // Five lines, of which an empty one and one with just a tab do not count. The last line has no
  // newline and begins with bytes that are not valid UTF-8, yet it must load.
  const std::string list = WriteFile(dir + "/skip.txt", "  temp*.*  \r\n\n\t\r\n*.bak\n\xB0\xA1*.txt");
  EXPECT_EQ(ZipLoadSkipStrings(W(list).c_str(), 1), 3);
  // The second argument decides whether the list is emptied first: 1 starts afresh with 3, 0 adds
  // 3 more, which makes 6. The return value counts the lines of this call alone.
  EXPECT_EQ(ZipLoadSkipStrings(W(list).c_str(), 0), 3);
  EXPECT_EQ(ZipGetSkipStringCount(), 6);
  EXPECT_EQ(ZipLoadSkipStrings(W(dir + "/missing.txt").c_str(), 1), 0);
  // The missing file still emptied the list, because the flag was 1.
  EXPECT_EQ(ZipGetSkipStringCount(), 0);
  EXPECT_EQ(ZipLoadSkipStrings(nullptr, 0), 0);
  EXPECT_EQ(ZipLoadFindStrings(W(list).c_str(), 1), 0);
  ZipClearFindReplaceModule();
}

// The walk over a tree: what is skipped, what is entered, what is printed.
TEST(ZipFindReplace, WalkSkipsAndMirrorsTheTree) {
  const std::string dir = MakeTempDir("zfr_walk");
  const std::string in = dir + "/in/";
  // Apart from the files expected to be seen, each name is there to meet one rule: the skip list,
  // the extension list, the prefix, the full path, a leading dot or a version-control folder.
  for (const char* f : {"TempFile.txt", "temp.log", "tempnotes", "keep.txt", "image.PNG", "pre_x.txt", "pack.zip",
                        "skipme.txt", ".hidden.txt", "sub/deep.txt", "sub/more/last.txt", ".svn/entries.txt",
                        "cvs/root.txt", "CVS/Root.txt", ".cache/c.txt"})
    WriteFile(in + f, "x");
  ZipInitFindReplaceModule();
  // Options are changed on a copy that is then set back as a whole, counters included.
  find_replace_option_s o = *ZipGetFindReplaceOption();
  o.walkFlags = ZIP_WALK_SUBFOLDERS | ZIP_WALK_SKIP_PREFIX | ZIP_WALK_SKIP_EXT;
  std::u16string prefix = u"PRE_", exts = u"*.bak*;*.png*", skip = W(in + "skipme.txt");
  // The byte count includes the NUL: u"PRE_" has 4 characters, so (4 + 1) * 2 = 10 bytes are
  // copied. The prefix and the extension list differ in case from the file names on purpose.
  std::memcpy(o.skipPrefix, prefix.c_str(), (prefix.size() + 1) * 2);
  std::memcpy(o.skipExtensions, exts.c_str(), (exts.size() + 1) * 2);
  std::memcpy(o.skipPath, skip.c_str(), (skip.size() + 1) * 2);
  ZipSetFindReplaceOption(&o);
  // The blanks around the pattern are trimmed on loading; TempFile.txt and temp.log could not
  // match otherwise.
  ASSERT_EQ(ZipLoadSkipStrings(W(WriteFile(dir + "/skip.txt", "  temp*.*  \n")).c_str(), 1), 1);

  const std::string out = dir + "/out/";
  testing::internal::CaptureStdout();
  const int seen = ZipTraverseDir(W(in).c_str(), u"", nullptr, W(out).c_str(), 1 | 2 | 4);
  const std::string log = testing::internal::GetCapturedStdout();
  // keep.txt, tempnotes (no extension: the lists pass it), pack.zip, sub/deep.txt, sub/more/last.txt
  EXPECT_EQ(seen, 5) << log;
  EXPECT_EQ(ZipGetFindReplaceOption()->filesSeen, 5);
  EXPECT_EQ(ZipGetFindReplaceOption()->filesProcessed, 0);  // the text step does no work yet
  EXPECT_NE(log.find("--(Input Folder)-- : " + in + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find("--(Input Folder)-- : " + in + "sub/\n"), std::string::npos) << log;
  // The -2 is the code that the text step hands back, printed signed and as 32-bit hex:
  // 0x100000000 - 2 = 0xFFFFFFFE.
  EXPECT_NE(log.find("> *Fail*(-2, 0xFFFFFFFE) (" + out + "keep.txt)\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("deep.txt"), std::string::npos) << log;  // subfolders are walked with print flags 3
  EXPECT_NE(log.find("> *Zip File was skipped*(" + in + "pack.zip)\n"), std::string::npos) << log;
  // These are searched in the whole log, folder paths included, so the name of the test folder
  // must not contain any of them.
  for (const char* gone : {"TempFile", "temp.log", "image", "pre_x", "skipme", "hidden", ".svn", "cvs", "CVS", "cache"})
    EXPECT_EQ(log.find(gone), std::string::npos) << gone << "\n" << log;
  // The output folders are made for subfolders too, although the log says less about them.
  EXPECT_TRUE(fs::is_directory(out + "sub/more"));
  EXPECT_FALSE(fs::exists(out + ".svn"));
  EXPECT_FALSE(fs::exists(out + "cvs"));

  // Without print flags nothing is printed; the counter keeps growing; a filter and hidden entries.
  o = *ZipGetFindReplaceOption();
  o.walkFlags = ZIP_WALK_HIDDEN;
  ZipSetFindReplaceOption(&o);
  // A null path with flag 1 just empties the list, so TempFile.txt is seen again.
  ZipLoadSkipStrings(nullptr, 1);
  testing::internal::CaptureStdout();
  // skipme.txt also ends in txt but is not among the four: the full path in skipPath applies
  // without a walk flag, unlike the prefix that now lets pre_x.txt through.
  EXPECT_EQ(ZipTraverseDir(W(in).c_str(), u"again", u"txt", W(out).c_str(), 0), 4);  // TempFile, keep, pre_x, .hidden
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // 5 from the first walk and 4 from this one.
  EXPECT_EQ(ZipGetFindReplaceOption()->filesSeen, 9);
  // The second argument is a folder path below the output folder.
  EXPECT_TRUE(fs::is_directory(out + "again"));

  // In place: no output folder is made; an output folder that cannot be made ends the walk.
  o = *ZipGetFindReplaceOption();  // the counters live in the record: copy it out again first
  o.walkFlags = ZIP_WALK_IN_PLACE;
  ZipSetFindReplaceOption(&o);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZipTraverseDir(W(in + "sub").c_str(), nullptr, nullptr, W(dir + "/unused").c_str(), 4), 1);
  // The number in front is the running count of files seen, 9 + 1 = 10. The input folder was given
  // without a final slash, and one is put in before the file name.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "10> *Fail*(-2, 0xFFFFFFFE) (" + in + "sub/deep.txt)\n");
  EXPECT_FALSE(fs::exists(dir + "/unused"));
  // This copy was taken before the in-place walk, so setting it also puts the seen counter back
  // from 10 to 9; nothing below reads it.
  o.walkFlags = 0;
  ZipSetFindReplaceOption(&o);
  // A plain file where a folder is needed makes the creation of blocker/x/ fail.
  const std::string blocker = WriteFile(dir + "/blocker", "file");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZipTraverseDir(W(in).c_str(), u"x", nullptr, W(blocker).c_str(), 7), 0);
  // With all print flags set this is still the whole output, so the walk ends before it announces
  // the input folder.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), ">> Cannot create Output folder : " + blocker + "/x/\n");
  EXPECT_EQ(ZipTraverseDir(nullptr, nullptr, nullptr, W(out).c_str(), 7), 0);
  EXPECT_EQ(ZipTraverseDir(W(in).c_str(), nullptr, nullptr, u"", 7), 0);
  ZipClearFindReplaceModule();
}

TEST(ZipFindReplace, FindAndReplaceStepsDoNoWork) {
  int code = 0;
  EXPECT_EQ(ZipFindAndReplaceFromTextFile(u"a.txt", u"b.txt", u"a.txt", 1, u"txt", &code), 0);
  // The code is written through the last argument although no work is done; the next call shows
  // that a null pointer is accepted there.
  EXPECT_EQ(code, -2);
  EXPECT_EQ(ZipFindAndReplaceFromTextFile(nullptr, nullptr, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(ZipFindAndReplaceFromZipBuffer(), 0);
  EXPECT_EQ(ZipFindAndReplaceFromZipFile(), 0);
  const std::string dir = MakeTempDir("zfr_steps");
  // The content begins with a valid four-byte header, which takes the call as far as its "File
  // opened" line. The missing file and the null path print nothing.
  const std::string file = WriteFile(dir + "/a.docx", "PK\x03\x04 data");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZipFindAndReplaceFromZipFileAsSameFormat(W(file).c_str()), 0);
  EXPECT_EQ(ZipFindAndReplaceFromZipFileAsSameFormat(W(dir + "/missing.docx").c_str()), 0);
  EXPECT_EQ(ZipFindAndReplaceFromZipFileAsSameFormat(nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "File opened : " + file + "\n");
}

}  // namespace
