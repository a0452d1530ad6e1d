/*
 * Checks loading a file as raw bytes or as decoded text, writing one whole, and converting it
 * between ANSI and UTF-8. Two parameterised tests run tables of byte strings through the loaders
 * and compare count, kind, mark flag and buffer; the rest cover missing input, stream forms,
 * replacing and dated backups. The fixture gives a test its own temporary folder, which lets the
 * last tests count directory entries to show that no stray file was created.
 */
#include "file_data.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::WriteFile;

class FileDataTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("file-data"); }
  std::string Put(const std::string& name, const std::string& bytes) { return WriteFile(dir_ + "/" + name, bytes); }
  std::string dir_;
};

struct LoadCase {
  const char* name;
  std::string bytes;
  int count;
  int mark;
};

class FileDataLoad : public FileDataTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(FileDataLoad, ReadsWholeFileWithOneZeroBehind) {
  const LoadCase& c = GetParam();
  std::u16string path = W(Put("f.bin", c.bytes));
  char* buffer = nullptr;
  // 9 is neither of the expected values 0 and 1, so a match proves that the call wrote the flag.
  BYTE mark = 9;
  EXPECT_EQ(GfxLoadFileData(path.c_str(), &buffer, &mark), c.count);
  EXPECT_EQ(mark, c.mark);
  if (c.count == 0) {
    EXPECT_EQ(buffer, nullptr);
  } else {
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(c.count)), c.bytes);
    // The buffer is one byte longer than the file, and that last byte must be zero so the content
    // can be read as a C string. Zeros inside the data do not shorten the count.
    EXPECT_EQ(buffer[c.count], 0);
  }
  free(buffer);

  // The stream and descriptor forms agree.
  FILE* f = fopen((dir_ + "/f.bin").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  fgetc(f);  // read from the start whatever the position
  buffer = nullptr;
  EXPECT_EQ(GfxLoadFileData(f, &buffer, &mark), c.count);
  EXPECT_EQ(mark, c.mark);
  free(buffer);
  fclose(f);
  int fd = open((dir_ + "/f.bin").c_str(), O_RDONLY);
  buffer = nullptr;
  mark = 0;
  EXPECT_EQ(GfxLoadFileDataByHandle(fd, &buffer, &mark), c.count);
  EXPECT_EQ(mark, c.mark);
  free(buffer);
  close(fd);
}

// The mark is reported when something follows it: its three bytes alone give 0, and one more byte
// gives 1. Either way it stays in the buffer and in the count. The binary case passes its length
// because a plain literal would end at the inner zero.
INSTANTIATE_TEST_SUITE_P(Cases, FileDataLoad,
                         ::testing::Values(LoadCase{"empty", "", 0, 0}, LoadCase{"text", "abc", 3, 0},
                                           LoadCase{"markOnly", "\xEF\xBB\xBF", 3, 0},
                                           LoadCase{"markAndText", "\xEF\xBB\xBFx", 4, 1},
                                           LoadCase{"binary", std::string("a\0b\xFF", 4), 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDataTest, MissingFileLeavesTheBufferAlone) {
  // An address that is never read; finding it unchanged shows that a failed load did not touch the
  // pointer.
  char* buffer = reinterpret_cast<char*>(0x1);
  std::u16string path = W(dir_ + "/none.txt");
  EXPECT_EQ(GfxLoadFileData(path.c_str(), &buffer, nullptr), 0);
  EXPECT_EQ(buffer, reinterpret_cast<char*>(0x1));
  std::u16string folder = W(dir_);
  EXPECT_EQ(GfxLoadFileData(folder.c_str(), &buffer, nullptr), 0);
  EXPECT_EQ(GfxLoadFileDataByHandle(-1, &buffer, nullptr), 0);
}

struct TextCase {
  const char* name;
  std::string bytes;
  // Counts bytes behind a recognised mark, not characters: utf8Mark has 9 bytes, less 3 for the
  // mark, so 6 for two letters.
  int result;
  int kind;
  int mark;
  std::u16string wide;
};

class FileDataText : public FileDataTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FileDataText, DecodesByMarkThenDetection) {
  const TextCase& c = GetParam();
  std::u16string path = W(Put("t.txt", c.bytes));
  TCHAR* wide = nullptr;
  char* ansi = reinterpret_cast<char*>(0x1);
  int ansiLen = -1, kind = -1;
  BYTE mark = 9;
  EXPECT_EQ(GfxLoadFileTextData(path.c_str(), &wide, &ansi, &ansiLen, &mark, &kind), c.result);
  EXPECT_EQ(kind, c.kind);
  EXPECT_EQ(mark, c.mark);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), c.wide);
  // UTF-16 input also yields an ANSI copy, whose length includes the closing zero. For the other
  // kinds the 0x1 passed in must be replaced by null, which shows that the output is set even when
  // there is no copy.
  if (c.kind == GFX_TEXT_KIND_UTF16) {
    ASSERT_NE(ansi, nullptr);
    EXPECT_EQ(ansiLen, static_cast<int>(strlen(ansi)) + 1);
    EXPECT_EQ(platform::AnsiToWide(ansi), c.wide);
  } else {
    EXPECT_EQ(ansi, nullptr);
    EXPECT_EQ(ansiLen, 0);
  }
  free(wide);
  if (ansi != reinterpret_cast<char*>(0x1)) free(ansi);
}

// The mark flag stays 0 for UTF-16 marks. utf16StopsAtZero reports 6, all bytes behind the mark,
// although the text ends at the zero after A. In utf16OutsideAnsiLost the character has no ANSI
// form, and the wide result shows ? as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileDataText,
    ::testing::Values(
        TextCase{"utf8Mark", "\xEF\xBB\xBF\xED\x95\x9C\xEA\xB8\x80", 6, GFX_TEXT_KIND_UTF8, 1, u"한글"},
        TextCase{"markOnlyIsDetected", "\xEF\xBB\xBF", 3, GFX_TEXT_KIND_UTF8, 0, u"\uFEFF"},
        TextCase{"utf8NoMark", "plain \xED\x95\x9C", 9, GFX_TEXT_KIND_UTF8, 0, u"plain 한"},
        TextCase{"cp949", "\xC7\xD1\xB1\xDB", 4, GFX_TEXT_KIND_ANSI, 0, u"한글"},
        TextCase{"utf16le", std::string("\xFF\xFE\x5C\xD5\x00\xAE", 6), 4, GFX_TEXT_KIND_UTF16, 0, u"한글"},
        TextCase{"utf16be", std::string("\xFE\xFF\xD5\x5C\xAE\x00", 6), 4, GFX_TEXT_KIND_UTF16, 0, u"한글"},
        TextCase{"utf16StopsAtZero", std::string("\xFF\xFE" "A\0\0\0B\0", 8), 6, GFX_TEXT_KIND_UTF16, 0, u"A"},
        TextCase{"utf16OutsideAnsiLost", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), 4, GFX_TEXT_KIND_UTF16, 0,
                 u"?"},
        TextCase{"utf16NoMarkEndsAtZero", std::string("A\0B\0", 4), 4, GFX_TEXT_KIND_UTF8, 0, u"A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDataTest, TextFormsOverStreams) {
  Put("a.txt", "\xC7\xD1 x");
  FILE* f = fopen((dir_ + "/a.txt").c_str(), "rb");
  EXPECT_EQ(GfxLoadFileTextData(f), u"한 x");
  fclose(f);
  std::u16string text;
  std::u16string path = W(dir_ + "/a.txt");
  EXPECT_EQ(GfxLoadFileTextData(path.c_str(), &text), 1);
  EXPECT_EQ(text, u"한 x");
  std::u16string missing = W(dir_ + "/missing.txt");
  EXPECT_EQ(GfxLoadFileTextData(missing.c_str(), &text), 0);

  Put("b.txt", "\xEF\xBB\xBF\xED\x95\x9C");
  f = fopen((dir_ + "/b.txt").c_str(), "rb");
  TCHAR* array = nullptr;
  EXPECT_EQ(GfxLoadFileTextData(f, &array), 3);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(std::u16string(array), u"한");
  // This form allocates with new[], so delete[] has to release it; the path form with the ANSI
  // copy is released with free.
  delete[] array;
  fclose(f);
}

TEST_F(FileDataTest, WriteReplacesTheWholeFile) {
  std::u16string path = W(dir_ + "/w.txt");
  EXPECT_EQ(GfxWriteFileData(path.c_str(), "longer content", 14), 14);
  EXPECT_EQ(GfxWriteFileData(path.c_str(), "short", 5), 5);
  EXPECT_EQ(ReadFile(dir_ + "/w.txt"), "short");
  std::u16string none = W(dir_ + "/none.txt");
  // A length of zero and a null buffer are turned down before a file is created, as the check
  // below shows.
  EXPECT_EQ(GfxWriteFileData(none.c_str(), "x", 0), 0);
  EXPECT_EQ(GfxWriteFileData(none.c_str(), nullptr, 3), 0);
  EXPECT_FALSE(fs::exists(dir_ + "/none.txt"));
  std::u16string bad = W(dir_ + "/no/such/folder/x.txt");
  EXPECT_EQ(GfxWriteFileData(bad.c_str(), "x", 1), 0);
  size_t entries = 0;
  for (auto& e : fs::directory_iterator(dir_)) entries += e.path().filename() == "w.txt" ? 0 : 1;
  EXPECT_EQ(entries, 0u);  // no temporary file left behind
}

// 2024-01-05 09:30:00 UTC; the manual clock has no time-zone offset.
constexpr int64_t kFixedMs = 1704447000000;

TEST_F(FileDataTest, ConvertUtf8WithMarkToUtf8DoesNothing) {
  // The guard is given the address of clock, so clock is declared first and is destroyed after it.
  platform::ManualClock clock(kFixedMs);
  platform::ScopedTestClock guard(&clock);
  const std::string bytes = "\xEF\xBB\xBF\xED\x95\x9C";
  Put("report.txt", bytes);
  std::u16string path = W(dir_ + "/report.txt");
  EXPECT_EQ(GfxConvertTextFileFormat(path.c_str(), nullptr, -1, TRUE, TRUE, TRUE), 0);
  EXPECT_EQ(ReadFile(dir_ + "/report.txt"), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(FileDataTest, ConvertToAnsiKeepingADatedBackup) {
  platform::ManualClock clock(kFixedMs);
  platform::ScopedTestClock guard(&clock);
  const std::string bytes = "\xEF\xBB\xBF\xED\x95\x9C\xEA\xB8\x80";
  Put("report.txt", bytes);
  std::u16string path = W(dir_ + "/report.txt");
  // Two letters of two bytes each make 4. The backup keeps the original bytes, and its name puts
  // the clock's date and time in place of the extension.
  EXPECT_EQ(GfxConvertTextFileFormat(path.c_str(), nullptr, -1, FALSE, FALSE, TRUE), 4);
  EXPECT_EQ(ReadFile(dir_ + "/report.txt"), "\xC7\xD1\xB1\xDB");
  EXPECT_EQ(ReadFile(dir_ + "/report_20240105_093000.bak"), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(FileDataTest, ConvertAnsiToUtf8WithMarkReplacesOrTargets) {
  platform::ManualClock clock(kFixedMs);
  platform::ScopedTestClock guard(&clock);
  Put("notes", "\xC7\xD1");
  std::u16string path = W(dir_ + "/notes");
  // 3 bytes of mark and 3 for the letter give 6; without a backup the folder keeps one entry.
  EXPECT_EQ(GfxConvertTextFileFormat(path.c_str(), nullptr, -1, TRUE, TRUE, FALSE), 6);
  EXPECT_EQ(ReadFile(dir_ + "/notes"), "\xEF\xBB\xBF\xED\x95\x9C");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  Put("src.txt", "\xC7\xD1");
  Put("dst.txt", "old");
  std::u16string src = W(dir_ + "/src.txt"), dst = W(dir_ + "/dst.txt");
  // With a separate target the source stays as it was and the old target content is replaced. No
  // mark is asked for, so 3 bytes.
  EXPECT_EQ(GfxConvertTextFileFormat(src.c_str(), dst.c_str(), 0, TRUE, FALSE, FALSE), 3);
  EXPECT_EQ(ReadFile(dir_ + "/dst.txt"), "\xED\x95\x9C");
  EXPECT_EQ(ReadFile(dir_ + "/src.txt"), "\xC7\xD1");
}

TEST_F(FileDataTest, ConvertNothingReadable) {
  std::u16string missing = W(dir_ + "/missing.txt");
  EXPECT_EQ(GfxConvertTextFileFormat(missing.c_str(), nullptr, -1, TRUE, FALSE, FALSE), 0);
  Put("empty.txt", "");
  std::u16string empty = W(dir_ + "/empty.txt");
  EXPECT_EQ(GfxConvertTextFileFormat(empty.c_str(), nullptr, -1, TRUE, FALSE, FALSE), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
