/*
 * Checks the zip kit's C interface from both sides: archives go out through a writer handle and
 * come back through the kit's reader or through unzip, 7z and Python's zipfile, so that an error
 * shared by writer and reader still shows. The tests that need a ready archive build it with one
 * helper and recompute the expected text instead of storing it. Handles are closed by hand,
 * writers with ZipClose or ZipDiscard and readers with UnzipClose. The command-line tools must be
 * installed.
 */
#include "platform/kits/zip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Shell;
using korvath::testing::W;
using korvath::testing::WriteFile;

// Text that deflates, but not to nothing.
std::string Sample(size_t n, unsigned seed) {
  // The same n and seed give the same text, so a test can compare against a fresh call. Unsigned
  // arithmetic wraps by definition, which keeps the sequence equal everywhere.
  std::string s;
  s.reserve(n);
  unsigned x = seed * 2654435761u + 1;
  while (s.size() < n) {
    x = x * 1103515245u + 12345u;
    // The shift drops the generator's low bits, which repeat after short periods and would make
    // the text too regular.
    s += "line " + std::to_string((x >> 8) % 100000) + " of the sample\n";
  }
  // The loop stops at or past n, so the last line is usually cut in the middle.
  s.resize(n);
  return s;
}

// Tests rely on the order of entries made here: 0 is docs/a.txt, 1 is b.txt, 2 is the Korean name
// with 6 bytes of data. The checks are EXPECT because ASSERT needs a function returning void; a
// failure is therefore recorded and the path still returned.
std::string MakeArchive(const std::string& dir, const char* password) {
  // Runs before ZipCreate, which does not make missing folders: for a dir such as "/pw" below a
  // fresh folder, this write brings the folder into being.
  const std::string src = WriteFile(dir + "/src/b.txt", Sample(300000, 2));
  const std::string path = dir + "/kit.zip";
  HZIP z = ZipCreate(W(path).c_str(), password);
  EXPECT_NE(z, nullptr);
  const std::string a = Sample(1000, 1);
  // Added with a backslash, but other tools must find it as docs/a.txt.
  EXPECT_EQ(ZipAddBuffer(z, u"docs\\a.txt", a.data(), static_cast<unsigned>(a.size()), 1), ZR_OK);
  EXPECT_EQ(ZipAdd(z, u"b.txt", W(src).c_str()), ZR_OK);
  EXPECT_EQ(ZipAddBuffer(z, W("한글/보고서.txt").c_str(), "korean", 6, 1), ZR_OK);
  EXPECT_EQ(ZipClose(z), ZR_OK);
  return path;
}

TEST(ZipKit, PeersReadWhatTheWriterWrites) {
  // The cast gives both list elements one type; a bare nullptr beside a string literal would not
  // compile here.
  for (const char* password : {static_cast<const char*>(nullptr), "s3cret!"}) {
    const std::string dir = MakeTempDir("kit_peers");
    const std::string path = MakeArchive(dir, password);
    const std::string pw = password ? std::string(" -P '") + password + "'" : "";
    int rc = -1;
    EXPECT_EQ(Shell("unzip -p" + pw + " '" + path + "' docs/a.txt", &rc), Sample(1000, 1));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Shell("unzip -p" + pw + " '" + path + "' b.txt"), Sample(300000, 2));
    const std::string p7 = password ? std::string(" -p'") + password + "'" : "";
    // Reads and verifies every entry, including those not extracted by name.
    Shell("7z t" + p7 + " '" + path + "'", &rc);
    EXPECT_EQ(rc, 0) << "7z test of " << path;
    EXPECT_EQ(Shell("7z x -so" + p7 + " '" + path + "' '한글/보고서.txt'"), "korean");
    // The Korean name carries the UTF-8 flag; with a password every entry is enciphered.
    const std::string flags = Shell("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                                  "print(' '.join('%s:%d' % (i.filename, i.flag_bits & 0x801) for i in z.infolist()))\" '" +
                                  path + "'");
    // Mask 0x801 keeps bit 0 (enciphered) and bit 11 (UTF-8 name). With a password the Korean
    // entry shows 2049 and docs/a.txt shows 1: a plain ASCII name goes without the UTF-8 flag
    // although it was added with the same last argument.
    const int enc = password ? 1 : 0;
    EXPECT_NE(flags.find("docs/a.txt:" + std::to_string(enc)), std::string::npos) << flags;
    EXPECT_NE(flags.find("한글/보고서.txt:" + std::to_string(0x800 | enc)), std::string::npos) << flags;
    if (password) {
      Shell("unzip -p -P wrong '" + path + "' b.txt", &rc);
      EXPECT_NE(rc, 0);
    }
  }
}

// Walks one reader handle through its whole life, then opens the same bytes again with passwords
// that do not fit.
TEST(ZipKit, InMemoryReaderItemsAndPasswords) {
  const std::string dir = MakeTempDir("kit_memory");
  const std::string bytes = ReadFile(MakeArchive(dir, "pw"));
  HZIP z = ZipOpenBuffer(bytes.data(), static_cast<unsigned>(bytes.size()), "pw");
  ASSERT_NE(z, nullptr);
  ZIPENTRY e{};
  // Index -1 asks about the archive itself, and index then receives the number of entries.
  ASSERT_EQ(ZipGetItem(z, -1, &e), ZR_OK);
  EXPECT_EQ(e.index, 3);
  ASSERT_EQ(ZipGetItem(z, 2, &e), ZR_OK);
  EXPECT_EQ(std::u16string(e.name), W("한글/보고서.txt"));
  EXPECT_EQ(e.unc_size, 6);
  EXPECT_EQ(e.encrypted, 1);
  // The zero fill puts a NUL behind the six extracted bytes, which EXPECT_STREQ needs.
  char buf[16] = {};
  EXPECT_EQ(UnzipItemBuffer(z, 2, buf, sizeof buf), ZR_OK);
  EXPECT_STREQ(buf, "korean");
  // Four of six bytes fit: the buffer is filled and ZR_MORE reports the rest. There is no room for
  // a NUL, so the length is given explicitly below.
  char small[4];
  EXPECT_EQ(UnzipItemBuffer(z, 2, small, sizeof small), ZR_MORE);
  EXPECT_EQ(std::string(small, 4), "kore");
  EXPECT_EQ(ZipGetItem(z, 3, &e), ZR_NOTFOUND);
  EXPECT_EQ(UnzipItemBuffer(z, 7, buf, sizeof buf), ZR_NOTFOUND);
  EXPECT_EQ(UnzipClose(z), ZR_OK);
  // Closed, foreign and null handles fail without harm.
  EXPECT_EQ(UnzipClose(z), ZR_ARGS);
  EXPECT_EQ(ZipGetItem(z, 0, &e), ZR_ARGS);
  EXPECT_EQ(ZipClose(nullptr), ZR_ARGS);

  // Opening succeeds with each of these; a password that does not fit is reported only when an
  // item is extracted.
  for (const char* wrong : {"bad", "", static_cast<const char*>(nullptr)}) {
    HZIP w = ZipOpenBuffer(bytes.data(), static_cast<unsigned>(bytes.size()), wrong);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(UnzipItemBuffer(w, 2, buf, sizeof buf), ZR_PASSWORD);
    EXPECT_EQ(ZipClose(w), ZR_ARGS);  // a reader is not a writer
    UnzipClose(w);
  }
}

TEST(ZipKit, BadArchivesAndArguments) {
  const std::string dir = MakeTempDir("kit_bad");
  const std::string good = ReadFile(MakeArchive(dir, nullptr));
  // Both cuts lose the central directory, which a zip keeps at its end.
  const std::string cases[] = {"", "not a zip at all", good.substr(0, good.size() / 2), good.substr(0, 30)};
  for (const std::string& c : cases) {
    EXPECT_EQ(ZipOpenBuffer(c.data(), static_cast<unsigned>(c.size()), nullptr), nullptr) << c.size();
  }
  EXPECT_EQ(ZipCreate(nullptr, nullptr), nullptr);
  EXPECT_EQ(ZipCreate(W(dir + "/missing/x.zip").c_str(), nullptr), nullptr);
  EXPECT_EQ(ZipCreate(W(dir).c_str(), nullptr), nullptr);  // a folder
  HZIP z = ZipCreate(W(dir + "/empty.zip").c_str(), nullptr);
  ASSERT_NE(z, nullptr);
  // Refused adds must leave the writer usable and add no entry, as the close and the file size
  // below confirm.
  EXPECT_EQ(ZipAdd(z, u"x", W(dir + "/nothing").c_str()), ZR_NOFILE);
  EXPECT_EQ(ZipAdd(z, u"x", W(dir).c_str()), ZR_NOFILE);
  EXPECT_EQ(ZipAddBuffer(z, u"", "a", 1, 1), ZR_ARGS);
  EXPECT_EQ(ZipAddBuffer(z, nullptr, "a", 1, 1), ZR_ARGS);
  EXPECT_EQ(UnzipClose(z), ZR_ARGS);  // a writer is not a reader
  EXPECT_EQ(ZipClose(z), ZR_OK);
  // An archive closed without entries is an empty archive, not a missing file.
  int rc = -1;
  Shell("unzip -l '" + dir + "/empty.zip'", &rc);
  // An end of central directory record without a comment takes 22 bytes, and an empty zip holds
  // nothing else.
  EXPECT_EQ(ReadFile(dir + "/empty.zip").size(), 22u);
}

TEST(ZipKit, NamesWithoutTheFlagAreAnsi) {
  const std::string dir = MakeTempDir("kit_ansi");
  const std::string path = dir + "/ansi.zip";
  HZIP z = ZipCreate(W(path).c_str(), nullptr);
  ASSERT_NE(z, nullptr);
  // The last argument 0 asks for a name without the UTF-8 flag; MakeArchive passes 1.
  ASSERT_EQ(ZipAddBuffer(z, W("C:\\자료\\목록.txt").c_str(), "x", 1, 0), ZR_OK);
  ASSERT_EQ(ZipClose(z), ZR_OK);
  // Stored in CP949 without the flag, drive and leading separator dropped.
  const std::string raw = Shell("python3 -c \"import zipfile,sys; i=zipfile.ZipFile(sys.argv[1]).infolist()[0]; "
                              "print(i.filename.encode('cp437').hex(), i.flag_bits & 0x800)\" '" + path + "'");
  // Python decodes unflagged names as cp437, so encoding back to cp437 recovers the stored bytes,
  // compared here as hex.
  std::string hex;
  // Must be unsigned: a negative char would be widened with its sign, and a byte like 0xC0 would
  // print as "ff" after the cut to two digits.
  for (unsigned char c : platform::WideToAnsi(W("자료/목록.txt"))) {
    char h[3];
    snprintf(h, sizeof h, "%02x", c);
    hex += h;
  }
  EXPECT_EQ(raw, hex + " 0\n");
  const std::string bytes = ReadFile(path);
  HZIP r = ZipOpenBuffer(bytes.data(), static_cast<unsigned>(bytes.size()), nullptr);
  ZIPENTRY e{};
  ASSERT_EQ(ZipGetItem(r, 0, &e), ZR_OK);
  EXPECT_EQ(std::u16string(e.name), W("자료/목록.txt"));
  UnzipClose(r);
}

}  // namespace

namespace {

// An item copied from a reader keeps its stored bytes (deflated or stored,
// no packing again), its name and its time, also when the reader is closed
// before the writer; enciphered items and a writer with a password are refused.
TEST(ZipKit, CopyItemTakesTheStoredBytes) {
  // The second zip run replaces sub/kept.txt with an uncompressed copy, so the source holds one
  // deflated and one stored file.
  const std::string dir = MakeTempDir("kit_copy");
  WriteFile(dir + "/in/plain.txt", Sample(50000, 3));
  WriteFile(dir + "/in/sub/kept.txt", Sample(20000, 4));
  int rc = 0;
  Shell("cd '" + dir + "/in' && zip -q -r -9 ../mixed.zip plain.txt sub && zip -q -0 ../mixed.zip sub/kept.txt", &rc);
  ASSERT_EQ(rc, 0);
  const std::string bytes = ReadFile(dir + "/mixed.zip");
  HZIP src = ZipOpenBuffer(bytes.data(), static_cast<unsigned>(bytes.size()), nullptr);
  ASSERT_NE(src, nullptr);
  ZIPENTRY e{};
  ASSERT_EQ(ZipGetItem(src, -1, &e), ZR_OK);
  const int count = e.index;
  ASSERT_EQ(count, 3);  // plain.txt, sub/, sub/kept.txt
  HZIP out = ZipCreate(W(dir + "/copy.zip").c_str(), nullptr);
  ASSERT_NE(out, nullptr);
  for (int i = 0; i < count; ++i) EXPECT_EQ(ZipCopyItem(out, src, i), ZR_OK);
  EXPECT_EQ(ZipCopyItem(out, src, count), ZR_NOTFOUND);
  EXPECT_EQ(ZipCopyItem(out, nullptr, 0), ZR_ARGS);
  // Swapped handles: the target must be a writer and the source a reader.
  EXPECT_EQ(ZipCopyItem(src, out, 0), ZR_ARGS);
  EXPECT_EQ(UnzipClose(src), ZR_OK);  // the writer still reads from it
  EXPECT_EQ(ZipClose(out), ZR_OK);
  const std::string copy = ReadFile(dir + "/copy.zip");
  HZIP a = ZipOpenBuffer(bytes.data(), static_cast<unsigned>(bytes.size()), nullptr);
  HZIP b = ZipOpenBuffer(copy.data(), static_cast<unsigned>(copy.size()), nullptr);
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < count; ++i) {
    ZIPENTRY x{}, y{};
    ASSERT_EQ(ZipGetItem(a, i, &x), ZR_OK);
    ASSERT_EQ(ZipGetItem(b, i, &y), ZR_OK);
    EXPECT_EQ(std::u16string(x.name), std::u16string(y.name));
    EXPECT_EQ(x.attr, y.attr);
    // The sample text shrinks when deflated, so packing the stored item again would change its
    // 20000 bytes.
    EXPECT_EQ(x.comp_size, y.comp_size) << i;  // level 9 and level 0 stay as they were
    EXPECT_EQ(x.unc_size, y.unc_size);
    EXPECT_LE(std::llabs(x.mtime - y.mtime), 2);  // the packer's time field is kept to the 2 s of zip times
  }
  UnzipClose(a);
  UnzipClose(b);
  EXPECT_EQ(Shell("unzip -p '" + dir + "/copy.zip' sub/kept.txt", &rc), Sample(20000, 4));
  EXPECT_EQ(rc, 0);
  Shell("unzip -tq '" + dir + "/copy.zip'", &rc);
  EXPECT_EQ(rc, 0);

  const std::string secret = ReadFile(MakeArchive(dir + "/pw", "pw"));
  HZIP s = ZipOpenBuffer(secret.data(), static_cast<unsigned>(secret.size()), "pw");
  HZIP o = ZipCreate(W(dir + "/o.zip").c_str(), nullptr);
  HZIP p = ZipCreate(W(dir + "/p.zip").c_str(), "pw");
  HZIP plain = ZipOpenBuffer(bytes.data(), static_cast<unsigned>(bytes.size()), nullptr);
  // Refused even though the reader was opened with the right password.
  EXPECT_EQ(ZipCopyItem(o, s, 0), ZR_UNSUPPORTED);
  EXPECT_EQ(ZipCopyItem(p, plain, 0), ZR_UNSUPPORTED);
  // Gives the writer a pending copy, so that the discard below has a closed reader to release.
  EXPECT_EQ(ZipCopyItem(o, plain, 0), ZR_OK);
  EXPECT_EQ(UnzipClose(plain), ZR_OK);
  EXPECT_EQ(ZipDiscard(o), ZR_OK);  // nothing written; the pinned reader is freed
  EXPECT_FALSE(std::filesystem::exists(dir + "/o.zip"));
  EXPECT_EQ(ZipDiscard(o), ZR_ARGS);
  ZipClose(p);
  UnzipClose(s);
}

}  // namespace
