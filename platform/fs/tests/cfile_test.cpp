/*
 * Checks CFile and CStdioFile against real files in temporary folders, reading the raw bytes back
 * with ReadFile so that a translation error cannot cancel itself out. The tests cover binary
 * access and open flags, the error codes of failed opens, text mode with its line breaks, and
 * appending. Inner blocks matter: a file object's destructor closes it before the bytes on disk
 * are compared.
 */
#include "platform/fs/cfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "test_env.h"

namespace {

using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

// Builds the system form of a native path: "/tmp/a" becomes "C:\tmp\a". The path layer drops the
// drive again.
CString Win(const std::string& native) {
  std::u16string w = u"C:" + platform::Utf8ToWide(native);
  std::replace(w.begin(), w.end(), u'/', u'\\');
  return CString(w.c_str());
}

TEST(CFileTest, OpenFlagsReadWriteSeek) {
  const std::string d = korvath::testing::MakeTempDir("cfile");
  const CString path = Win(d + "/a.bin");
  {
    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone));
    f.Write("hello\nworld", 11);  // binary: no translation
    EXPECT_EQ(f.GetPosition(), 11u);
    EXPECT_EQ(f.GetLength(), 11u);
  }
  EXPECT_EQ(ReadFile(d + "/a.bin"), "hello\nworld");
  {
    // modeNoTruncate beside modeCreate keeps the eleven bytes already there.
    CFile f(path, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate);
    EXPECT_EQ(f.GetLength(), 11u);
    char buf[16] = {};
    EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
    // Sixteen are asked for but only five remain after offset 6; the zeroed buffer supplies the
    // terminator.
    EXPECT_EQ(f.Read(buf, 16), 5u);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(f.Read(buf, 16), 0u);  // the end: no exception
    f.SeekToBegin();
    f.Write("J", 1);
    EXPECT_EQ(f.SeekToEnd(), 11u);
    // Cuts the file after the "J" has replaced the "h", which leaves "Jello" for the check below.
    f.SetLength(5);
    EXPECT_EQ(f.GetLength(), 5u);
    EXPECT_EQ(f.GetFileName(), CString(u"a.bin"));
    f.Close();
    EXPECT_EQ(f.m_hFile, CFile::hFileNull);
  }
  EXPECT_EQ(ReadFile(d + "/a.bin"), "Jello");
  {
    CFile f(path, CFile::modeCreate | CFile::modeWrite);  // modeCreate alone empties it
  }
  EXPECT_EQ(ReadFile(d + "/a.bin"), "");
}

TEST(CFileTest, FailuresFillOrThrowFileExceptions) {
  const std::string d = korvath::testing::MakeTempDir("cfilefail");
  // Each row gives the portable cause and the system code expected together. A missing file and a
  // missing folder must stay apart, and opening a folder counts as access denied.
  struct Case {
    CString path;
    UINT flags;
    int cause;
    LONG os;
  } cases[] = {
      {Win(d + "/missing.txt"), CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
      {Win(d + "/no/missing.txt"), CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
      {Win(d + "/no/new.txt"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
      {Win(d), CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
      {CString(u""), CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.path.GetString()));
    CFileException e;
    CStdioFile f;
    EXPECT_FALSE(f.Open(c.path, c.flags, &e));
    EXPECT_EQ(e.m_cause, c.cause);
    EXPECT_EQ(e.m_lOsError, c.os);
    // The exception carries the path as the caller spelled it, not the native form.
    EXPECT_EQ(e.m_strFileName, c.path);
    EXPECT_FALSE(f.Open(c.path, c.flags));  // without an exception object
    // The constructor has no return value to fail with, so the same failure must arrive as a
    // thrown exception with the same cause.
    try {
      CFile thrown(c.path, c.flags);
      ADD_FAILURE() << "no exception";
    } catch (CFileException* ex) {
      EXPECT_EQ(ex->m_cause, c.cause);
      TCHAR msg[200];
      EXPECT_TRUE(ex->GetErrorMessage(msg, 200));
      // An empty path has no name to show, so the message says "unnamed" instead.
      EXPECT_NE(std::u16string(msg).find(c.path.IsEmpty() ? u"unnamed" : c.path.GetString()), std::u16string::npos);
      // These exceptions are thrown by pointer, and the catcher has to release them.
      ex->Delete();
    }
  }
  // Never opened, so the write must throw instead of returning quietly.
  CFile closed;
  try {
    closed.Write("x", 1);
    ADD_FAILURE() << "no exception";
  } catch (CFileException* ex) {
    EXPECT_EQ(ex->m_cause, CFileException::invalidFile);
    ex->Delete();
  }
  // A message that does not fit is cut, never written past.
  CFileException e(CFileException::diskFull, ERROR_DISK_FULL, u"x.txt");
  // Room for four letters and the terminator.
  TCHAR small[5];
  EXPECT_TRUE(e.GetErrorMessage(small, 5));
  EXPECT_EQ(std::u16string(small), u"Disk");
}

TEST(CStdioFileTest, TextModeWritesAnsiWithCrLfAndReadsBothStringForms) {
  const std::string d = korvath::testing::MakeTempDir("stdiofile");
  const CString path = Win(d + "/t.txt");
  {
    CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString(u"첫 줄\n");
    f.WriteString(u"second line\n");
    f.WriteString(u"\nlast");
  }
  // On disk each '\n' has become CR LF and the Korean text ANSI bytes; the last line gets no break
  // of its own.
  EXPECT_EQ(ReadFile(d + "/t.txt"), platform::WideToAnsi(u"첫 줄") + "\r\nsecond line\r\n\r\nlast");

  CStdioFile f;
  ASSERT_TRUE(f.Open(path, CFile::modeRead | CFile::shareDenyNone));  // text is the default
  CString line;
  EXPECT_TRUE(f.ReadString(line));
  // The CString form drops the line break, whereas the buffer form below keeps it as '\n'.
  EXPECT_EQ(line, CString(u"첫 줄"));
  TCHAR buf[8];
  ASSERT_NE(f.ReadString(buf, 8), nullptr);  // seven units, the line goes on
  EXPECT_EQ(std::u16string(buf), u"second ");
  ASSERT_NE(f.ReadString(buf, 8), nullptr);
  EXPECT_EQ(std::u16string(buf), u"line\n");
  EXPECT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(u""));  // an empty line
  EXPECT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(u"last"));  // the last line without a break
  // At the end both forms report it: false here, null from the buffer form.
  EXPECT_FALSE(f.ReadString(line));
  EXPECT_EQ(f.ReadString(buf, 8), nullptr);
  // Positions are file offsets.
  f.SeekToBegin();
  f.ReadString(line);
  // The two extra bytes are the CR LF that ReadString removed. Bytes read ahead must not show up
  // in the position.
  EXPECT_EQ(f.GetPosition(), platform::WideToAnsi(u"첫 줄").size() + 2);
  EXPECT_EQ(f.GetLength(), ReadFile(d + "/t.txt").size());
}

TEST(CStdioFileTest, AppendModesAndBinary) {
  const std::string d = korvath::testing::MakeTempDir("stdioappend");
  WriteFile(d + "/log.txt", "a\r\n");
  {
    // modeWrite without modeCreate appends, as MFC's stream mode does.
    CStdioFile f(Win(d + "/log.txt"), CFile::modeWrite);
    f.WriteString(u"b\n");
  }
  {
    CStdioFile f(Win(d + "/log.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    CString line;
    EXPECT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, CString(u"a"));
    // Reading stopped after the first line, yet the text must land at the end: "c" follows "b" in
    // the check below.
    f.WriteString(u"c\n");
  }
  EXPECT_EQ(ReadFile(d + "/log.txt"), "a\r\nb\r\nc\r\n");
  {
    CStdioFile f(Win(d + "/u.bin"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteString(u"가\n");
  }
  // U+AC00 and the line break as UTF-16, low byte first. The explicit length is needed because the
  // literal contains zero bytes.
  EXPECT_EQ(ReadFile(d + "/u.bin"), std::string("\x00\xAC\n\x00", 4));
  CStdioFile f(Win(d + "/u.bin"), CFile::modeRead | CFile::typeBinary);
  CString line;
  EXPECT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(u"가"));
  // The only line was already complete, so no empty line follows its break.
  EXPECT_FALSE(f.ReadString(line));
}

}  // namespace
