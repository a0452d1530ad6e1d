#include "barcode_print.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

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

// Input modes outside 0..4 become 1 (text as UTF-8): bytes that are no UTF-8
// are then refused, where data mode 0 takes them.
TEST_F(BarCodeTest, AnUnknownInputModeIsUtf8Text) {
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-so", "libzint.so.2.11").c_str()), nullptr);
  const std::string file = Home() + "/mode.png";
  const char bytes[] = "\xFF\xFEraw";
  EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), bytes, 5, 58, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), 0);
  EXPECT_GE(GfxBarCodePrintOut(file.c_str(), bytes, 5, 58, 0, 0, 0, 50, 1.0, 9, 0, 0, 0, 0xFFFFFF), 5);
  EXPECT_GE(GfxBarCodePrintOut(file.c_str(), bytes, 5, 58, 0, 0, 0, 50, 1.0, 1, 0, 0, 0, 0xFFFFFF), 5);
  EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), "\xC3\xA9", 2, 58, 0, 0, 0, 50, 1.0, 9, 0, 0, 0, 0xFFFFFF), 0);
}

// Width and height of a PNG from its header.
std::pair<int, int> PngSize(const std::string& path) {
  const std::string b = ReadFile(path);
  if (b.size() < 24) return {0, 0};
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {be(16), be(20)};
}

TEST_F(BarCodeTest, OptionFlagsAndSizeOptions) {
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-so", "libzint.so.2.11").c_str()), nullptr);
  const std::string h = Home() + "/";
  const std::string data = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  auto print = [&](const std::string& name, int symbology, int options, int sizeA, int sizeB) {
    return GfxBarCodePrintOut((h + name).c_str(), data.c_str(), static_cast<int>(data.size()), symbology, 0, options,
                              0, 50, 1.0, 0, sizeA, sizeB, 0, 0xFFFFFF);
  };
  // 1: a Data Matrix is square only (this text fits a rectangle otherwise).
  GfxBarCodePrintOut((h + "dm.png").c_str(), "Hello World", 11, 71, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF);
  GfxBarCodePrintOut((h + "dm-square.png").c_str(), "Hello World", 11, 71, 0, 1, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF);
  auto rect = PngSize(h + "dm.png"), square = PngSize(h + "dm-square.png");
  EXPECT_EQ(square.first, square.second);
  EXPECT_NE(rect.first, rect.second);
  // 2: small text, 4: a box around the symbol.
  ASSERT_EQ(print("plain.svg", 20, 0, 0, 0), 0);
  ASSERT_EQ(print("small.svg", 20, 2, 0, 0), 0);
  const std::string plain = ReadFile(h + "plain.svg"), small = ReadFile(h + "small.svg");
  EXPECT_NE(plain.find("font-size"), std::string::npos);
  EXPECT_NE(plain.substr(plain.find("font-size")), small.substr(small.find("font-size")));
  // The box is drawn at the border width, on all four sides.
  GfxBarCodePrintOut((h + "box4.png").c_str(), "1234", 4, 20, 0, 4, 3, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF);
  GfxBarCodePrintOut((h + "nobox4.png").c_str(), "1234", 4, 20, 0, 0, 3, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF);
  EXPECT_GT(PngSize(h + "box4.png").first, PngSize(h + "nobox4.png").first);
  // Size options: the QR version (21 + 4 per version modules, scale 1 = 2 pixels a module, 10 modules of quiet zone).
  ASSERT_EQ(print("qr-a.png", 58, 0, 5, 0), 0);
  ASSERT_EQ(print("qr-b.png", 58, 0, 0, 7), 0);
  ASSERT_EQ(print("qr-ab.png", 58, 0, 5, 7), 0);  // B wins
  ASSERT_EQ(print("qr-none.png", 58, 0, 31, 48), 0);  // out of range: automatic
  const int a = PngSize(h + "qr-a.png").first, b = PngSize(h + "qr-b.png").first;
  EXPECT_EQ(b - a, 2 * 4 * 2);  // two versions, four modules each, two pixels a module
  EXPECT_EQ(PngSize(h + "qr-ab.png").first, b);
  EXPECT_LT(PngSize(h + "qr-none.png").first, a);
}

TEST_F(BarCodeTest, ATargetPathOfAlmost255Bytes) {
  ASSERT_NE(GfxBarCodeLibInitialize(ZintFolder("zint-so", "libzint.so.2.11").c_str()), nullptr);
  std::string dir = Home();
  while (dir.size() < 230) {
    dir += "/" + std::string(20, 'd');
    ::mkdir(dir.c_str(), 0700);
  }
  const std::string file = dir + "/" + std::string(255 - dir.size() - 5, 'f') + ".png";
  ASSERT_EQ(file.size(), 255u);
  EXPECT_EQ(GfxBarCodePrintOut(file.c_str(), "KV-1", 4, 20, 0, 0, 0, 50, 1.0, 0, 0, 0, 0, 0xFFFFFF), 0);
  EXPECT_EQ(ReadBack(file), "KV-1");
  DIR* d = ::opendir(dir.c_str());
  int entries = 0;
  while (dirent* e = ::readdir(d)) entries += e->d_name[0] != '.';
  ::closedir(d);
  EXPECT_EQ(entries, 1);  // nothing left beside the target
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
