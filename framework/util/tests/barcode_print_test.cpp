#include "barcode_print.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/codepage.h"

namespace {

std::string Home() { return std::getenv("HOME"); }

// A folder holding the real zint library under `name`.
std::u16string ZintFolder(const std::string& sub, const std::string& name) {
  const std::string dir = Home() + "/" + sub + "/";
  ::mkdir(dir.c_str(), 0700);
  ::unlink((dir + name).c_str());
  EXPECT_EQ(::symlink(KV_ZINT_RUNTIME, (dir + name).c_str()), 0) << KV_ZINT_RUNTIME;
  return platform::Utf8ToWide(dir);
}

// What zbarimg reads in the image (its raw data), or "" when it reads nothing.
std::string ReadBack(const std::string& image) {
  const std::string cmd = "zbarimg --raw -q '" + image + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

long FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

class BarCodeTest : public ::testing::Test {
 protected:
  void TearDown() override { GfxBarCodeLibClose(); }
};

TEST_F(BarCodeTest, QrAndCode128ReadBack) {
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-so", "libzint.so.2.11").c_str()), nullptr);
  struct Row {
    int symbology;
    const char* data;
    std::string expected;
    const char* file;
  } rows[] = {
      {58, "https://example.com/label?id=42", "https://example.com/label?id=42", "qr.png"},
      {20, "KV-2024-0001", "KV-2024-0001", "code128.png"},
      {20, "A\\tB", "A\tB", "tab.png"},        // an escape: three bytes
      {20, "A\\xB", "A\\xB", "kept.png"},      // not an escape: the backslash stays
      {58, "x\\\\y", "x\\y", "backslash.png"},  // a doubled backslash is one
  };
  for (const auto& r : rows) {
    const std::string file = Home() + "/" + r.file;
    const std::string data = r.data;
    EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), data.c_str(), static_cast<int>(data.size()), r.symbology, 0, 0, 4, 50,
                                 3.0, 0, 0, 0, RGB(0, 0, 0), RGB(255, 255, 255)),
              0)
        << r.file;
    EXPECT_EQ(ReadBack(file), r.expected) << r.file;
  }
}

TEST_F(BarCodeTest, ZintDllComesFirstAndScaleZeroIsOne) {
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-dll", "zint.dll").c_str()), nullptr);
  const std::string one = Home() + "/scale1.bmp", zero = Home() + "/scale0.bmp";
  ASSERT_EQ(GfxBarCodePrintOut(one.c_str(), "123", 3, 20, 0, 8, 0, 50, 1.0, 9, 0, 0, 0, 0xFFFFFF), 0);
  ASSERT_EQ(GfxBarCodePrintOut(zero.c_str(), "123", 3, 20, 0, 8, 0, 50, 0.0, 9, 0, 0, 0, 0xFFFFFF), 0);
  EXPECT_GT(FileSize(one), 0);
  EXPECT_EQ(FileSize(one), FileSize(zero));
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ReadFile(const std::string& path) {
  std::string out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

TEST_F(BarCodeTest, ColoursAndTextOptionsReachTheSymbol) {
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-so", "libzint.so.2.11").c_str()), nullptr);
  const std::string withText = Home() + "/text.svg", noText = Home() + "/notext.svg";
  ASSERT_EQ(GfxBarCodePrintOut(withText.c_str(), "4711", 4, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, RGB(0x12, 0x34, 0x56),
                               RGB(0xFE, 0xDC, 0xBA)),
            0);
  ASSERT_EQ(GfxBarCodePrintOut(noText.c_str(), "4711", 4, 20, 0, 8, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), 0);
  const std::string svg = Lower(ReadFile(withText));
  EXPECT_NE(svg.find("#123456"), std::string::npos);
  EXPECT_NE(svg.find("#fedcba"), std::string::npos);
  EXPECT_NE(svg.find("<text"), std::string::npos);
  EXPECT_NE(svg.find("4711"), std::string::npos);
  EXPECT_EQ(Lower(ReadFile(noText)).find("<text"), std::string::npos);
}

TEST_F(BarCodeTest, FailedEncodeLeavesTheTargetAlone) {
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-so", "libzint.so.2.11").c_str()), nullptr);
  const std::string file = Home() + "/kept.png";
  { std::FILE* f = std::fopen(file.c_str(), "wb"); std::fputs("old", f); std::fclose(f); }
  // Letters in an EAN-13 are refused by zint.
  EXPECT_GE(GfxBarCodePrintOut(file.c_str(), "ABC", 3, 13, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), 5);
  EXPECT_EQ(FileSize(file), 3);
  EXPECT_EQ(GfxBarCodePrintOut(nullptr, "1", 1, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), -1);
  EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), nullptr, 1, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), -1);
  EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), "1", 0, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), -1);
  EXPECT_EQ(GfxBarCodePrintOut(std::string(256, 'a').c_str(), "1", 1, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0), -1);
}

TEST_F(BarCodeTest, MissingLibrary) {
  const std::string empty = Home() + "/no-zint/";
  ::mkdir(empty.c_str(), 0700);
  const std::string file = Home() + "/none.png";
  EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), "1", 1, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), -1);
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-so", "libzint.so.2.11").c_str()), nullptr);
  EXPECT_EQ(GfxBarCodeLibInitialize(platform::Utf8ToWide(empty).c_str()), nullptr);  // the loaded one is released
  EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), "1", 1, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), -1);
  EXPECT_EQ(FileSize(file), -1);
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-so", "libzint.so.2.11").c_str()), nullptr);
  GfxBarCodeLibClose();
  EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), "1", 1, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), -1);
  EXPECT_EQ(GfxBarCodeLibInitialize(nullptr), nullptr);
  EXPECT_EQ(GfxBarCodeLibInitialize(std::u16string(255, u'a').c_str()), nullptr);
}

}  // namespace
