/*
 * Exercises CUTF16File on files built byte by byte. On opening for reading it looks for a UTF-16
 * byte order mark: with one, ReadString decodes UTF-16 lines in that byte order; without one, the
 * file reads as ANSI text. Reading runs ahead of the line returned, so the position and Seek have
 * to be kept in step with it. The writers go the other way, and their output is compared as raw
 * bytes once the file object has gone out of scope and closed the file.
 */
#include "utf16_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "test_env.h"

namespace {

using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

// Low byte first, whatever the host's own order: 'a' becomes 61 00.
std::string Le(std::u16string_view s) {
  std::string b;
  for (char16_t u : s) {
    b.push_back(static_cast<char>(u & 0xFF));
    b.push_back(static_cast<char>(u >> 8));
  }
  return b;
}
std::string Be(std::u16string_view s) {
  std::string b;
  for (char16_t u : s) {
    b.push_back(static_cast<char>(u >> 8));
    b.push_back(static_cast<char>(u & 0xFF));
  }
  return b;
}
const std::string kLeMark("\xFF\xFE", 2);
const std::string kBeMark("\xFE\xFF", 2);

class Utf16FileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("utf16"); }
  CString Put(const std::string& bytes) {
    std::string path = dir_ + "/f" + std::to_string(++n_) + ".txt";
    WriteFile(path, bytes);
    std::u16string w = u"C:" + platform::Utf8ToWide(path);
    std::replace(w.begin(), w.end(), u'/', u'\\');
    return CString(w.c_str());
  }
  std::vector<std::u16string> Lines(const CString& path, UINT flags = CFile::modeRead | CFile::typeBinary) {
    CUTF16File f;
    EXPECT_TRUE(f.Open(path, flags));
    std::vector<std::u16string> lines;
    CString line;
    while (f.ReadString(line)) lines.emplace_back(line.GetString());
    return lines;
  }
  std::string dir_;
  int n_ = 0;
};

using L = std::vector<std::u16string>;

TEST_F(Utf16FileTest, StringFormLinesAndBreaks) {
  // Two break units in a row make one break, whatever their order. So "a\n\nb" has no empty line,
  // while "a\r\n\nb" has one: CR LF ends "a" and the remaining LF ends an empty line. In
  // "a\n\r\r\nb" the pairs are LF CR and CR LF. A break at the very end adds no line.
  struct Case {
    std::string bytes;
    L lines;
  } cases[] = {
      {kLeMark + Le(u"a\r\nb"), L{u"a", u"b"}},
      {kLeMark + Le(u"a\nb"), L{u"a", u"b"}},
      {kLeMark + Le(u"a\r\n\nb"), L{u"a", u"", u"b"}},
      {kLeMark + Le(u"a\n\nb"), L{u"a", u"b"}},
      {kLeMark + Le(u"a\n\r\r\nb\r\n"), L{u"a", u"", u"b"}},
      {kBeMark + Be(u"a"), L{u"a"}},
      {kBeMark + Be(u"한글\r\n둘째"), L{u"한글", u"둘째"}},
      {kLeMark + Le(u"x") + "\x41", L{u"x"}},  // an odd last byte is dropped
      {kLeMark, L{}},
  };
  for (const Case& c : cases) {
    CString path = Put(c.bytes);
    EXPECT_EQ(Lines(path), c.lines) << ::testing::PrintToString(c.bytes);
  }
}

TEST_F(Utf16FileTest, LinesAcrossTheReadAhead) {
  // Lines of 7 units and CR LF: breaks fall on and across the 4,096-byte pieces.
  std::u16string text;
  L want;
  // Each line is 9 units or 18 bytes, about 27,000 bytes in all, so the text spans more than six
  // pieces. As 18 does not divide 4,096, each piece ends at a different place in a line.
  for (int i = 0; i < 1500; ++i) {
    std::u16string line = platform::Utf8ToWide("줄" + std::to_string(100000 + i));
    want.push_back(line);
    text += line + u"\r\n";
  }
  EXPECT_EQ(Lines(Put(kLeMark + Le(text))), want);
  EXPECT_EQ(Lines(Put(kBeMark + Be(text))), want);
}

TEST_F(Utf16FileTest, BufferFormKeepsTheFirstBreakUnit) {
  CUTF16File f;
  ASSERT_TRUE(f.Open(Put(kLeMark + Le(u"abcdef\r\nxy\n\nz")), CFile::modeRead | CFile::typeBinary));
  EXPECT_TRUE(f.IsUnicodeFile());
  TCHAR buf[5] = {u'q', u'q', 0, 0, 0};
  EXPECT_EQ(f.ReadString(buf, 1), buf);  // below 2: untouched
  EXPECT_EQ(buf[0], u'q');
  // The size counts the closing zero, so 5 leaves room for four units and a long line comes out in
  // parts.
  ASSERT_NE(f.ReadString(buf, 5), nullptr);
  EXPECT_EQ(std::u16string(buf), u"abcd");  // size - 1 units
  ASSERT_NE(f.ReadString(buf, 5), nullptr);
  EXPECT_EQ(std::u16string(buf), u"ef\r");  // the CR stays, the LF is skipped
  // The LF LF after "xy" is one break: its first unit is kept, its second skipped, and no empty
  // line follows.
  ASSERT_NE(f.ReadString(buf, 5), nullptr);
  EXPECT_EQ(std::u16string(buf), u"xy\n");
  ASSERT_NE(f.ReadString(buf, 5), nullptr);
  EXPECT_EQ(std::u16string(buf), u"z");
  EXPECT_EQ(f.ReadString(buf, 5), nullptr);
  EXPECT_EQ(buf[0], 0);
}

TEST_F(Utf16FileTest, SeekResynchronisesTheReader) {
  CUTF16File f;
  ASSERT_TRUE(f.Open(Put(kLeMark + Le(u"one\r\ntwo\nthree")), CFile::modeRead | CFile::typeBinary));
  CString line;
  f.ReadString(line);
  EXPECT_EQ(f.GetPosition(), 2u + 10u);  // mark and "one" CR LF: set back after the two-unit break
  f.ReadString(line);
  EXPECT_EQ(line, CString(u"two"));
  // The last read moved on to "three". The reader must drop what it holds and start again at byte
  // 12, or the next line would be wrong.
  EXPECT_EQ(f.Seek(static_cast<LONG>(2 + 10), CFile::begin), 12);
  EXPECT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(u"two"));
  f.SeekToBegin();  // the 64-bit form keeps the reader in step too
  f.Seek(static_cast<LONG>(2), CFile::begin);
  EXPECT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(u"one"));
}

TEST_F(Utf16FileTest, FilesWithoutAMarkReadAsStdioFiles) {
  const std::string ansi = platform::WideToAnsi(u"가나\r\nb\r\n");
  CUTF16File f;
  ASSERT_TRUE(f.Open(Put(ansi), CFile::modeRead | CFile::typeText));
  EXPECT_FALSE(f.IsUnicodeFile());
  CString line;
  EXPECT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(u"가나"));
  TCHAR buf[8];
  ASSERT_NE(f.ReadString(buf, 8), nullptr);
  // In text mode CR LF arrives as a single LF, and the buffer form keeps it where the CString form
  // drops it.
  EXPECT_EQ(std::u16string(buf), u"b\n");
  EXPECT_FALSE(f.ReadString(line));
  // One byte, and a file opened for writing only, have no mark to look for.
  CUTF16File one(Put("x"), CFile::modeRead);
  EXPECT_FALSE(one.IsUnicodeFile());
  EXPECT_TRUE(one.ReadString(line));
  EXPECT_EQ(line, CString(u"x"));
  // The file does begin with a mark, but write-only access cannot read it, so the answer stays
  // false.
  CUTF16File w(Put(kLeMark + Le(u"a")), CFile::modeWrite);
  EXPECT_FALSE(w.IsUnicodeFile());
  // Reopening forgets the last file's kind.
  ASSERT_TRUE(f.Open(Put(kLeMark + Le(u"u")), CFile::modeRead | CFile::typeBinary));
  EXPECT_TRUE(f.IsUnicodeFile());
  ASSERT_TRUE(f.Open(Put("plain"), CFile::modeRead));
  EXPECT_FALSE(f.IsUnicodeFile());
}

TEST_F(Utf16FileTest, Writers) {
  const CString path = Put("");
  // The native path of the file just made by Put; any further Put call before this line would
  // shift the number.
  const std::string native = dir_ + "/f" + std::to_string(n_) + ".txt";
  {
    CUTF16File f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteUnicodeString(u"가a", TRUE);   // position 0: the mark first
    f.WriteUnicodeString(u"\r\n", TRUE);  // no second mark
    f.WriteString(u"b", TRUE, TRUE);
    // The high byte goes out first, as AB CD, and the swapped word is returned. WriteDWord and
    // WriteWord below keep the low byte first and take their lengths in bytes.
    EXPECT_EQ(f.WriteWordBE(0xABCD), 0xCDABu);
    const DWORD d = 0x01020304;
    f.WriteDWord(&d, 4);
    const WORD w = 0x0506;
    f.WriteWord(&w, 2);
    f.WriteBytes("\x07", 1);
    // Null data writes nothing: the expected tail is just 2 + 4 + 2 + 1 = 9 bytes.
    f.WriteBytes(nullptr, 4);
    f.WriteUnicodeString(nullptr, TRUE);
  }
  EXPECT_EQ(ReadFile(native), kLeMark + Le(u"가a\r\nb") + std::string("\xAB\xCD\x04\x03\x02\x01\x06\x05\x07", 9));
  {
    CUTF16File f(path, CFile::modeCreate | CFile::modeWrite);  // text mode: ANSI and CR LF
    f.WriteString(u"한\n", FALSE, TRUE);
    f.WriteANSIString(u"x");
  }
  EXPECT_EQ(ReadFile(native), platform::WideToAnsi(u"한") + "\r\nx");
  // A written UTF-16 file reads back.
  {
    CUTF16File f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteUnicodeString(u"첫째\r\n둘째", TRUE);
  }
  EXPECT_EQ(Lines(path), (L{u"첫째", u"둘째"}));
}

TEST_F(Utf16FileTest, OpenFailures) {
  CUTF16File f;
  CFileException e;
  EXPECT_FALSE(f.Open(CString(u"C:\\no\\such\\file.txt"), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::badPath);
  EXPECT_FALSE(f.IsUnicodeFile());
  try {
    // The constructor has no result to return, so it reports the failure by throwing a pointer,
    // which the handler must release with Delete.
    CUTF16File thrown(u"C:\\no\\such\\file.txt", CFile::modeRead);
    ADD_FAILURE() << "no exception";
  } catch (CFileException* ex) {
    EXPECT_EQ(ex->m_cause, CFileException::badPath);
    ex->Delete();
  }
}

}  // namespace
