/*
 * Checks the stdio layer that gives FILE streams Windows text-mode behaviour: LF becomes CR LF on
 * writing and CR LF becomes LF on reading, while binary mode leaves bytes alone. Streams are
 * opened with tfopen or OpenStdioA, used through the ordinary C functions or the wide and line
 * helpers, and closed before the file is compared byte for byte. WriteFd, which works on a plain
 * descriptor, and bad arguments are covered at the end.
 */
#include "platform/fs/stdio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::ReadFile;
using korvath::testing::Win;
using korvath::testing::WriteFile;

// Reads to the end of the stream and returns what the reader sees, after any translation.
std::string ReadAll(FILE* f) {
  std::string s;
  char buf[7];  // small pieces cross the read-ahead and CR LF boundaries
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) s.append(buf, n);
  return s;
}

TEST(TextStdio, WriteModesTranslateLineEnds) {
  const std::string d = korvath::testing::MakeTempDir("stdio");
  struct Case {
    const char16_t* mode;
    std::string before, written, after;
  } cases[] = {
      {u"wt", "old", "a\nb\n", "a\r\nb\r\n"},
      {u"w", "", "a\n", "a\r\n"},  // text is the default
      {u"wb", "", "a\n", "a\n"},
      {u"a+", "x\r\n", "y\n", "x\r\ny\r\n"},
      {u"at", "x", "\n\n", "x\r\n\r\n"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string path = d + "/f" + std::to_string(i++) + ".txt";
    // With no earlier content the file is not created, so those cases also check that the mode
    // creates it.
    if (!c.before.empty()) WriteFile(path, c.before);
    FILE* f = tfopen(Win(path).c_str(), c.mode);
    ASSERT_NE(f, nullptr);
    EXPECT_GE(fputs(c.written.c_str(), f), 0);
    // Closing flushes the buffered text, so it must come before the file is read back.
    EXPECT_EQ(fclose(f), 0);
    EXPECT_EQ(ReadFile(path), c.after) << platform::WideToUtf8(c.mode);
  }
}

TEST(TextStdio, ReadModeUndoesCrLf) {
  const std::string d = korvath::testing::MakeTempDir("stdior");
  std::string body;
  for (int i = 0; i < 2000; ++i) body += "line " + std::to_string(i) + "\r\n";  // crosses the 4 KiB read-ahead
  // A CR without an LF must stay as it is, also as the very last byte, where no next byte is left
  // to decide by.
  body += "lone\rcr\r";
  WriteFile(d + "/t.txt", body);
  std::string want;
  for (int i = 0; i < 2000; ++i) want += "line " + std::to_string(i) + "\n";
  want += "lone\rcr\r";

  FILE* f = tfopen(Win(d + "/t.txt").c_str(), u"rt");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(platform::IsTextStream(f));
  EXPECT_EQ(ReadAll(f), want);
  // Positions are file offsets: after the first line ("line 0\r\n") ftell is 8.
  rewind(f);
  char line[64];
  ASSERT_NE(fgets(line, sizeof(line), f), nullptr);
  EXPECT_STREQ(line, "line 0\n");
  long pos = ftell(f);
  // fgets returned 7 characters, but the line takes 8 bytes on disk; counting translated
  // characters would give a position inside the CR LF pair.
  EXPECT_EQ(pos, 8);
  ASSERT_NE(fgets(line, sizeof(line), f), nullptr);
  EXPECT_EQ(fseek(f, pos, SEEK_SET), 0);
  ASSERT_NE(fgets(line, sizeof(line), f), nullptr);
  EXPECT_STREQ(line, "line 1\n");
  fclose(f);

  f = tfopen(Win(d + "/t.txt").c_str(), u"rb");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(platform::IsTextStream(f));
  EXPECT_EQ(ReadAll(f), body);
  fclose(f);
}

TEST(TextStdio, ReadWriteAndAppendKeepTheirPlaces) {
  const std::string d = korvath::testing::MakeTempDir("stdiorw");
  WriteFile(d + "/a.txt", "one\r\ntwo\r\n");
  FILE* f = platform::OpenStdioA((d + "/a.txt").c_str(), "a+");
  ASSERT_NE(f, nullptr);
  char line[16];
  ASSERT_NE(fgets(line, sizeof(line), f), nullptr);  // reads from the start
  EXPECT_STREQ(line, "one\n");
  fputs("three\n", f);  // but writes at the end
  fclose(f);
  EXPECT_EQ(ReadFile(d + "/a.txt"), "one\r\ntwo\r\nthree\r\n");

  f = platform::OpenStdioA((d + "/a.txt").c_str(), "r+");
  ASSERT_NE(f, nullptr);
  fgets(line, sizeof(line), f);
  // C requires a positioning call between reading and writing on the same stream. It keeps the
  // place at byte 5, after "one" and its CR LF, so "TWO" covers "two" and leaves the line end
  // alone.
  fseek(f, 0, SEEK_CUR);
  fputs("TWO", f);
  fclose(f);
  EXPECT_EQ(ReadFile(d + "/a.txt"), "one\r\nTWO\r\nthree\r\n");
}

TEST(TextStdio, WideTextThroughTheAnsiCodePage) {
  const std::string d = korvath::testing::MakeTempDir("stdiow");
  FILE* f = tfopen(Win(d + "/k.txt").c_str(), u"wt");
  ASSERT_NE(f, nullptr);
  EXPECT_GE(fputts(u"한글 line\n", f), 0);
  fclose(f);
  // The wide text is stored in the ANSI code page, not as UTF-16, with the line end translated.
  EXPECT_EQ(ReadFile(d + "/k.txt"), platform::WideToAnsi(u"한글 line") + "\r\n");

  f = tfopen(Win(d + "/k.txt").c_str(), u"rt");
  ASSERT_NE(f, nullptr);
  TCHAR buf[4];
  // The size counts 16-bit units including the terminator, so 4 leaves room for two Hangul
  // characters and a space. In the file each Hangul character takes more than one byte, so a limit
  // counted in bytes would stop too early.
  ASSERT_NE(fgetts(buf, 4, f), nullptr);  // three units, never half a character
  EXPECT_EQ(std::u16string(buf), u"한글 ");
  TCHAR rest[32];
  ASSERT_NE(fgetts(rest, 32, f), nullptr);
  EXPECT_EQ(std::u16string(rest), u"line\n");
  EXPECT_EQ(fgetts(rest, 32, f), nullptr);
  fclose(f);

  f = tfopen(Win(d + "/u.bin").c_str(), u"wb");
  fputts(u"a\n", f);
  fclose(f);
  // In binary mode the 16-bit units are written as they are, low byte first: two units make four
  // bytes, with no CR added.
  EXPECT_EQ(ReadFile(d + "/u.bin"), std::string("a\0\n\0", 4));
}

TEST(TextStdio, ReadStreamLineMixesWithTheCFunctions) {
  const std::string d = korvath::testing::MakeTempDir("stdioline");
  // The first line ends with CR LF across the 4,096-byte read-ahead; then a lone CR.
  const std::string first(4095, 'x');
  WriteFile(d + "/l.txt", first + "\r\nab\rc\r\nlast");
  FILE* f = platform::OpenStdioA((d + "/l.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string line;
  EXPECT_EQ(platform::ReadStreamLine(f, line), 1);
  EXPECT_EQ(line, first + "\n");
  // 4,095 letters plus CR and LF make 4,097 bytes, although the returned line is one shorter.
  EXPECT_EQ(ftell(f), 4097);
  int ch = fgetc(f);
  EXPECT_EQ(ch, 'a');
  ungetc(ch, f);  // a pushed-back byte is read first
  EXPECT_EQ(platform::ReadStreamLine(f, line), 1);
  EXPECT_EQ(line, "ab\rc\n");
  EXPECT_EQ(platform::ReadStreamLine(f, line), 1);
  // A last line without a line end still counts as a line and returns 1; only the call after it
  // returns 0.
  EXPECT_EQ(line, "last");
  EXPECT_EQ(platform::ReadStreamLine(f, line), 0);
  fclose(f);
  EXPECT_EQ(platform::ReadStreamLine(nullptr, line), -1);
}

TEST(TextStdio, WriteFdWritesEveryByteOrFails) {
  const std::string path = korvath::testing::MakeTempDir("stdiofd") + "/big.bin";
  std::string bytes(3 << 20, '\0');  // larger than one pipe or page write
  // The pattern repeats every 251 bytes, which does not line up with power-of-two block sizes, so
  // a lost or misplaced block changes the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(platform::WriteFd(fd, bytes.data(), bytes.size()));
  // Writing nothing counts as success and must not add to the file.
  EXPECT_TRUE(platform::WriteFd(fd, bytes.data(), 0));
  ::close(fd);
  EXPECT_EQ(ReadFile(path), bytes);
  EXPECT_FALSE(platform::WriteFd(-1, "x", 1));
  const int readOnly = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(readOnly, 0);
  // The descriptor is valid but not open for writing, so the failure comes from the write itself.
  EXPECT_FALSE(platform::WriteFd(readOnly, "x", 1));
  ::close(readOnly);
}

TEST(TextStdio, BadArguments) {
  const std::string d = korvath::testing::MakeTempDir("stdiobad");
  EXPECT_EQ(tfopen(nullptr, u"r"), nullptr);
  EXPECT_EQ(tfopen(Win(d + "/x").c_str(), nullptr), nullptr);
  EXPECT_EQ(tfopen(Win(d + "/x").c_str(), u"q"), nullptr);
  // A mode with an encoding request is refused as a whole; it is not opened with the extra part
  // ignored.
  EXPECT_EQ(tfopen(Win(d + "/x").c_str(), u"w, ccs=UTF-8"), nullptr);
  EXPECT_EQ(tfopen(Win(d + "/missing").c_str(), u"r"), nullptr);
  EXPECT_EQ(tfopen(Win(d).c_str(), u"r"), nullptr);  // a folder
  // Write mode creates a file but not the folders leading to it.
  EXPECT_EQ(tfopen(Win(d + "/no/x").c_str(), u"w"), nullptr);
  EXPECT_EQ(fgetts(nullptr, 4, stdin), nullptr);
  EXPECT_EQ(fputts(u"x", nullptr), EOF);
}

}  // namespace
