#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/utf8_detail.h"

namespace {

const char kHangulCp949[] = "\xC7\xD1\xB1\xDB";

struct AnsiCodeSet {
  explicit AnsiCodeSet(const char* name) { platform::SetAnsiCodeSetForTesting(name); }
  ~AnsiCodeSet() { platform::SetAnsiCodeSetForTesting(""); }
};

TEST(CodePageTest, DefaultAnsiIsCp949) {
  EXPECT_EQ(platform::AnsiCodeSetName(), "CP949");
  EXPECT_EQ(GetACP(), 949u);
  EXPECT_EQ(platform::AnsiToWide(kHangulCp949), u"한글");
  EXPECT_EQ(platform::WideToAnsi(u"한글 ok"), std::string(kHangulCp949) + " ok");
}

TEST(CodePageTest, SizeProtocolOfTheWin32Converters) {
  const char* src = "abc";
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, src, -1, nullptr, 0), 4);  // with the NUL
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, src, 3, nullptr, 0), 3);
  char16_t small[2];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, src, 3, small, 2), 0);  // too small
  char16_t out[8];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, src, -1, out, 8), 4);
  EXPECT_EQ(std::u16string(out), u"abc");
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, out, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, src, 0, out, 8), 0);

  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"한글", -1, nullptr, 0, nullptr, nullptr), 5);
  char a[8];
  BOOL used = TRUE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"한", 1, a, 8, nullptr, &used), 2);
  EXPECT_FALSE(used);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"é", 1, a, 8, "*", &used), 1);
  EXPECT_EQ(a[0], '*');
  EXPECT_TRUE(used);
}

TEST(CodePageTest, MalformedAndUnmappableNeverFail) {
  struct Decode {
    UINT cp;
    std::string bytes;
    std::u16string text;
  } decodes[] = {
      {CP_ACP, "a\xC7", u"a\xFFFD"},                    // lead byte cut at the end
      {CP_ACP, "\xFF" "b", u"\xFFFD" "b"},              // never a CP949 byte
      {CP_ACP, std::string("x\xC7\xD1", 3) + std::string(40, 'y') + kHangulCp949,
       u"x한" + std::u16string(40, u'y') + u"한글"},      // long ASCII runs between
      {CP_ACP, "\x81\x41" "A", u"갂A"},                  // CP949 trail byte below 0x80
      {CP_UTF8, "\xE2\x82", u"\xFFFD"},
      {CP_UTF8, "\xF0\x9F\x98\x80", u"\U0001F600"},
      {CP_UTF8, std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // embedded NUL kept
      {949, kHangulCp949, u"한글"},
      {51949, "\xC7\xD1", u"한"},
      {28591, "\xE9", u"é"},
  };
  for (const auto& d : decodes) {
    int n = MultiByteToWideChar(d.cp, 0, d.bytes.data(), static_cast<int>(d.bytes.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    EXPECT_EQ(MultiByteToWideChar(d.cp, 0, d.bytes.data(), static_cast<int>(d.bytes.size()), out.data(), n), n);
    EXPECT_EQ(out, d.text) << testing::PrintToString(d.bytes);
  }
  EXPECT_EQ(platform::WideToAnsi(u"a\u00E9\U0001F600b"), "a??b");
  EXPECT_EQ(platform::WideToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(platform::WideToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(CodePageTest, EnvironmentNamesAnotherCodeSet) {
  {
    AnsiCodeSet set("UTF-8");
    EXPECT_EQ(GetACP(), 65001u);
    EXPECT_EQ(platform::AnsiToWide("\xED\x95\x9C"), u"한");
  }
  {
    AnsiCodeSet set("CP1252");
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(platform::AnsiToWide("\xE9\x80"), u"é€");
    EXPECT_EQ(platform::WideToAnsi(u"é한"), "\xE9?");
  }
  {
    AnsiCodeSet set("NO-SUCH-CODESET");
    EXPECT_EQ(platform::AnsiToWide("ok\xC7"), u"ok\xFFFD");
    EXPECT_EQ(platform::WideToAnsi(u"ok한"), "ok?");
  }
  EXPECT_EQ(GetACP(), 949u);
}

TEST(CodePageTest, LeadBytesFollowTheActiveCodePage) {
  EXPECT_TRUE(IsDBCSLeadByte(0xC7));  // the first byte of "한" in CP949
  EXPECT_TRUE(IsDBCSLeadByte(0x81));
  EXPECT_FALSE(IsDBCSLeadByte(0x41));  // ASCII A
  EXPECT_FALSE(IsDBCSLeadByte(0x80));
  EXPECT_FALSE(IsDBCSLeadByte(0xFF));
  {
    AnsiCodeSet set("UTF-8");
    EXPECT_FALSE(IsDBCSLeadByte(0xED));
  }
  {
    AnsiCodeSet set("CP1252");
    EXPECT_FALSE(IsDBCSLeadByte(0xC7));
  }
}

TEST(CodePageTest, LargeMixedTextsRoundTrip) {
  std::u16string text;
  for (int i = 0; i < 5000; ++i) text += u"주문 #" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u" 완료; ";
  EXPECT_EQ(platform::AnsiToWide(platform::WideToAnsi(text)), text);
  EXPECT_EQ(platform::Utf8ToWide(platform::WideToUtf8(text)), text);
}

// glibc's CP949 converter reports "\xA2\xE8" as an illegal sequence with both
// bytes consumed: the decoder must stop at the input's end, not step past it.
TEST(CodePageTest, IllegalSequenceAtTheEndStopsThere) {
  EXPECT_EQ(platform::AnsiToWide("\xA2\xE8"), u"\xFFFD");
  EXPECT_EQ(platform::AnsiToWide(std::string_view("x\xA2\xE8tail", 3)), u"x\xFFFD");
}

// The fast codec (16-byte steps) gives the portable codec's units and bytes
// for every piece placed at every offset around a step, cut at every length;
// the decoder stays inside its n units, the encoder inside its result.
TEST(CodePageTest, FastUtf8CodecMatchesThePortableOne) {
  const std::string pieces[] = {
      "\xED\x95\x9C",      // 한, three bytes
      "\xC3\xA9",          // é, two bytes
      "\xF0\x9F\x98\x80",  // a surrogate pair
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\x80",      // an encoded surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\x80\xBF",          // stray continuation bytes
      "\xE3\x81",          // a cut three-byte form
      "\xFF",
  };
  for (const std::string& piece : pieces) {
    for (size_t lead = 0; lead <= 34; ++lead) {
      const std::string text = std::string(lead, 'a') + piece + std::string(20, 'b') + piece;
      for (size_t n = 0; n <= text.size(); ++n) {
        std::u16string fast(n + 1, u'\xAAAA'), portable(n + 1, u'\xAAAA');
        const size_t a = platform::DecodeUtf8(text.data(), n, fast.data());
        const size_t b = platform::detail::DecodeUtf8Portable(text.data(), n, portable.data());
        ASSERT_EQ(a, b) << "lead " << lead << " n " << n;
        ASSERT_EQ(fast.substr(0, a), portable.substr(0, a)) << "lead " << lead << " n " << n;
        ASSERT_EQ(fast[n], u'\xAAAA');  // the buffer's n units are the limit
        ASSERT_EQ(platform::detail::DecodeUtf8Count(text.data(), n), a);

        const std::u16string units = fast.substr(0, a) + u"\xD83D";  // and a lone high surrogate at the end
        for (size_t m : {units.size(), units.size() - 1}) {
          std::string f(3 * m + 1, '\x55'), p(3 * m + 1, '\x55');
          const size_t x = platform::EncodeUtf8(units.data(), m, f.data());
          const size_t y = platform::detail::EncodeUtf8Portable(units.data(), m, p.data());
          ASSERT_EQ(x, y) << "lead " << lead << " n " << n;
          ASSERT_EQ(f, p) << "lead " << lead << " n " << n;
          ASSERT_EQ(platform::detail::EncodeUtf8Count(units.data(), m), x);
        }
      }
    }
  }
}

}  // namespace

