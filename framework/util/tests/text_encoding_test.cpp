#include "str_encoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "test_env.h"

namespace {

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Heap = std::unique_ptr<T, Free>;

std::u16string W(const TCHAR* s, int len) { return s ? std::u16string(s, static_cast<size_t>(len)) : u"<null>"; }
std::string B(const char* s, int len) { return s ? std::string(s, static_cast<size_t>(len)) : "<null>"; }

// "한글" in CP949 and in UTF-8.
const char kHangulCp949[] = "\xC7\xD1\xB1\xDB";
const char kHangulUtf8[] = "\xED\x95\x9C\xEA\xB8\x80";

TEST(TextEncodingTest, DecodingRuleDecidesByMarkThenWellFormedness) {
  // The readers of outside text decide by mark, then by StrIsUTF8TextDetected.
  struct Case {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {std::string("\xEF\xBB\xBF") + kHangulUtf8, u"한글"},  // behind a mark
      {kHangulUtf8, u"한글"},                                // well-formed UTF-8
      {kHangulCp949, u"한글"},                               // not UTF-8: ANSI
      {"plain", u"plain"},
      {"caf\xE9", u"caf\xFFFD"},  // neither: ANSI, where E9 alone is malformed CP949
  };
  for (const auto& c : cases) {
    const char* p = c.bytes.c_str();
    int len = 0;
    Heap<TCHAR> w;
    if (StrIsUTF8Mark(p)) {
      w.reset(StrUTF8toWideChar(p + 3, 0, FALSE, &len));
    } else if (StrIsUTF8TextDetected(p)) {
      w.reset(StrUTF8toWideChar(p, 0, FALSE, &len));
    } else {
      w.reset(StrANSItoWideChar(p, &len, 0));
    }
    EXPECT_EQ(W(w.get(), len), c.text) << c.bytes;
  }
}

TEST(TextEncodingTest, WellFormedUtf8Table) {
  struct Case {
    const char* bytes;
    int expected;
  } cases[] = {
      {"abc", 1},
      {"", 1},
      {"\xC3\xA9", 1},
      {"\xF0\x9F\x98\x80", 1},         // U+1F600
      {"\xF4\x8F\xBF\xBF", 1},         // U+10FFFF
      {"\xEF\xBB\xBF" "abc", 1},       // a mark is well-formed UTF-8 too
      {"\xC0\xAF", 0},                 // overlong '/'
      {"\xC1\xBF", 0},                 // overlong
      {"\xE0\x80\xAF", 0},             // overlong 3-byte
      {"\xF0\x80\x80\xAF", 0},         // overlong 4-byte
      {"\xED\xA0\x80", 0},             // surrogate D800
      {"\xF4\x90\x80\x80", 0},         // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},         // lead F5
      {"\x80", 0},                     // lone continuation
      {"\xE9\x41", 0},                 // lead then ASCII
      {"\xE9", 0},                     // cut at the NUL
      {"\xF8\x88\x80\x80\x80", 0},     // 5-byte form
      {kHangulCp949, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrIsUTF8TextDetected(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(StrIsUTF8TextDetected3(c.bytes), c.expected);
  }
  EXPECT_EQ(StrIsUTF8TextDetected(nullptr), 0);
}

TEST(TextEncodingTest, XmlDeclarationNamesUtf8) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", 1},
      {"<?xml version='1.0' encoding='utf-8'?>", 1},
      {"<?xml version=\"1.0\" encoding=\"Utf-8\"?>", 1},
      {"<?xml version=\"1.0\"?><a encoding=\"utf-8\"/>", 0},  // after the first '>'
      {"<?xml version=\"1.0\" encoding=\"euc-kr\"?>", 0},
      {"\"utf8\"", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StrIsUTF8TextDetected2(c.text), c.expected) << c.text;
  EXPECT_EQ(StrIsUTF8TextDetected2(nullptr), 0);
}

TEST(TextEncodingTest, MarkHelpers) {
  EXPECT_EQ(std::string(StrGetUTF8Mark()), "\xEF\xBB\xBF");
  EXPECT_EQ(StrIsUTF8Mark("\xEF\xBB\xBFx"), 1);
  EXPECT_EQ(StrIsUTF8Mark("\xEF\xBB"), 0);
  EXPECT_EQ(StrIsUTF8Mark(nullptr), 0);
  EXPECT_EQ(StrCheckUTF8Mark(nullptr), -1);
  EXPECT_EQ(StrCheckUTF8Mark("\xEF\xBB\xBF"), 0);
  EXPECT_EQ(StrCheckUTF8Mark("\xEF\xBC"), -1);  // mark's byte BB is smaller
  EXPECT_EQ(StrCheckUTF8Mark("A"), 1);           // mark's byte EF is larger
  EXPECT_EQ(StrCheckUTF8Mark(""), 1);

  struct Case {
    const char* bytes;
    int expected;
  } chars[] = {{"\xC3\xA9", 2}, {kHangulUtf8, 3}, {"\xF0\x9F\x98\x80", 4}, {"A", 0},
               {"\xC3", 0},     {"\xE2\x82", 0},  {"\x80\x80", 0},        {"", 0}};
  for (const auto& c : chars) EXPECT_EQ(IsUTF8Char(c.bytes), c.expected);
  EXPECT_EQ(IsUTF8Char(nullptr), 0);
}

TEST(TextEncodingTest, AllocatingConversionsOnNullEmptyAndMarks) {
  int len = -1;
  EXPECT_EQ(StrANSItoWideChar(nullptr, &len, 0), nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(StrANSItoWideChar("", &len, 0), nullptr);

  EXPECT_EQ(StrUTF8toWideChar("", 0, FALSE, &len), nullptr);
  Heap<TCHAR> empty(StrUTF8toWideChar("", 0, TRUE, &len));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty.get()[0], 0);
  EXPECT_EQ(len, 0);
  Heap<TCHAR> fromNull(StrUTF8toWideChar(nullptr, 0, TRUE, &len));
  ASSERT_NE(fromNull, nullptr);

  Heap<TCHAR> marked(StrUTF8toWideChar("\xEF\xBB\xBF" "A", 0, FALSE, &len));
  EXPECT_EQ(W(marked.get(), len), std::u16string(u"\xFEFF" u"A"));

  Heap<char> withMark(StrWideChar2UTF8(u"A", 0, &len, TRUE, 0));
  EXPECT_EQ(B(withMark.get(), len), "\xEF\xBB\xBF" "A");
  EXPECT_EQ(len, 4);

  Heap<char> mb(StrWideChar2MultiByteChar(u"A", &len, 0));
  EXPECT_EQ(len, 2);  // with the NUL
  EXPECT_STREQ(mb.get(), "A");

  Heap<char> ansi(StrUTF8toANSI(kHangulUtf8, 0, FALSE, &len));
  EXPECT_STREQ(ansi.get(), kHangulCp949);
  EXPECT_EQ(len, 5);

  Heap<char> utf8(StrANSItoUTF8(kHangulCp949, 0, &len, TRUE, 10));
  EXPECT_EQ(B(utf8.get(), len), std::string("\xEF\xBB\xBF") + kHangulUtf8);
  EXPECT_EQ(StrANSItoUTF8("", 0, &len, TRUE, 0), nullptr);
}

TEST(TextEncodingTest, CountsConvertExactlyTheGivenUnits) {
  int len = 0;
  Heap<char> part(StrWideChar2UTF8(u"한글abc", 2, &len, FALSE, 0));
  EXPECT_EQ(B(part.get(), len), kHangulUtf8);
  Heap<TCHAR> firstChar(StrUTF8toWideChar(kHangulUtf8, 3, FALSE, &len));
  EXPECT_EQ(W(firstChar.get(), len), u"한");
  Heap<TCHAR> cutMidChar(StrUTF8toWideChar(kHangulUtf8, 4, FALSE, &len));
  EXPECT_EQ(W(cutMidChar.get(), len), u"한\xFFFD");
  Heap<TCHAR> ansiPart(StrANSItoWideChar(kHangulCp949, &len, 2));
  EXPECT_EQ(W(ansiPart.get(), len), u"한");
}

TEST(TextEncodingTest, MalformedInputBecomesReplacementCharacters) {
  int len = 0;
  struct Case {
    const char* utf8;
    std::u16string text;
  } cases[] = {
      {"a\x80z", u"a\xFFFDz"},
      {"\xC0\xAF", u"\xFFFD\xFFFD"},
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
      {"\xE2\x82z", u"\xFFFDz"},  // one replacement for the cut sequence
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const auto& c : cases) {
    Heap<TCHAR> w(StrUTF8toWideChar(c.utf8, 0, FALSE, &len));
    EXPECT_EQ(W(w.get(), len), c.text);
  }
  // A character without a CP949 form becomes '?'; a lone surrogate too.
  Heap<char> a(StrWideChar2MultiByteChar(u"a\u00E9\xD800" u"b", &len, 0));
  EXPECT_STREQ(a.get(), "a??b");
  Heap<char> u(StrWideChar2UTF8(u"x\xDC00y", 0, &len, FALSE, 0));
  EXPECT_EQ(B(u.get(), len), "x\xEF\xBF\xBDy");
}

TEST(TextEncodingTest, UidAndBase64Texts) {
  Heap<TCHAR> uid(StrANSItoWideCharUidOnly("kim@example.com"));
  EXPECT_EQ(std::u16string(uid.get()), u"kim");
  Heap<TCHAR> whole(StrANSItoWideCharUidOnly("kim"));
  EXPECT_EQ(std::u16string(whole.get()), u"kim");
  EXPECT_EQ(StrANSItoWideCharUidOnly(""), nullptr);

  char* b64 = reinterpret_cast<char*>(1);
  EXPECT_EQ(StrTCHAR2Utf8Base64(u"", &b64), 0);
  EXPECT_EQ(b64, nullptr);
  int n = StrTCHAR2Utf8Base64(u"한글", &b64);
  Heap<char> hold(b64);
  EXPECT_STREQ(b64, "7ZWc6riA");
  EXPECT_EQ(n, 8);

  int len = 0;
  Heap<TCHAR> back(StrUTF8toTCHARWithBase64Decode("7ZWc6riA", &len));
  EXPECT_EQ(W(back.get(), len), u"한글");
  EXPECT_EQ(StrUTF8toTCHARWithBase64Decode("***", &len), nullptr);
  EXPECT_EQ(len, 0);
}

TEST(TextEncodingTest, AtMostNCopies) {
  TCHAR w[16];
  EXPECT_EQ(StrSafeCopyFromAnsi(w, kHangulCp949, 0), 2);
  EXPECT_EQ(std::u16string(w), u"한글");
  EXPECT_EQ(StrSafeCopyFromAnsi(w, "abcdef", 3), 3);
  EXPECT_EQ(std::u16string(w), u"abc");
  EXPECT_EQ(StrSafeCopyFromAnsi(w, "ab", 5), 2);
  EXPECT_EQ(StrSafeCopyFromAnsi(nullptr, "ab", 5), 0);
  EXPECT_EQ(StrSafeCopyFromAnsi(w, nullptr, 5), 0);
  EXPECT_EQ(w[0], 0);

  w[0] = u'x';
  EXPECT_EQ(StrSafeCopyFromUtf8(w, "", 0), 0);
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(StrSafeCopyFromUtf8(w, kHangulUtf8, 1), 1);
  EXPECT_EQ(std::u16string(w), u"한");

  char a[16];
  EXPECT_EQ(StrSafeCopyFromTCHAR_A(a, u"abc", 0), 4);
  EXPECT_STREQ(a, "abc");
  EXPECT_EQ(StrSafeCopyFromTCHAR_A(a, u"abc", 2), 2);
  EXPECT_STREQ(a, "ab");
  EXPECT_EQ(StrSafeCopyFromTCHAR_A(a, u"abc", 5), 4);
  EXPECT_EQ(StrSafeCopyFromTCHAR_A(a, u"abc", 4), 4);
  EXPECT_STREQ(a, "abc");
  EXPECT_EQ(StrSafeCopyFromTCHAR_A(a, u"한글", 0), 5);
  EXPECT_STREQ(a, kHangulCp949);

  // Packing texts into one frame by the returned counts keeps each NUL.
  char frame[16] = {};
  int pos = StrSafeCopyFromTCHAR_A(frame, u"ab", 0);
  pos += StrSafeCopyFromTCHAR_A(frame + pos, u"cd", 0);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(std::string(frame, 6), std::string("ab\0cd\0", 6));

  EXPECT_EQ(StrSafeCopyFromUtf8A(a, kHangulUtf8), 0);
  EXPECT_STREQ(a, kHangulCp949);
  StrSafeCopyFromWCHAR_A(a, u"한글");
  EXPECT_STREQ(a, kHangulCp949);
}

TEST(TextEncodingTest, PlainCopiesStayInsideTheSource) {
  char a[8];
  std::memset(a, 'x', sizeof(a));
  StrSafeCopyA(a, "ab", 4);  // shorter than n: padded, never read past "ab"
  EXPECT_EQ(std::string(a, 5), std::string("ab\0\0\0", 5));
  StrSafeCopyA(a, "abcdef", 3);
  EXPECT_STREQ(a, "abc");
  StrSafeCopyA(a, "whole", 0);
  EXPECT_STREQ(a, "whole");
  StrSafeCopyA(nullptr, "x", 0);

  TCHAR w[8];
  StrSafeCopyW(w, u"abcdef", 2);
  EXPECT_EQ(std::u16string(w), u"ab");
  StrSafeCopyW(w, u"xy", 0);
  EXPECT_EQ(std::u16string(w), u"xy");

  EXPECT_EQ(TcsCpy_S(w, u"q"), w);
  EXPECT_EQ(std::u16string(w), u"q");
  EXPECT_EQ(TcsCpy_S(nullptr, u"q"), nullptr);
  EXPECT_EQ(TcsCpy_S(w, nullptr), nullptr);
}

TEST(TextEncodingTest, Utf8ToAnsiWithSplit) {
  struct Case {
    const char* utf8;
    BOOL split;
    char splitChar;
    const char* target;
    const char* head;
    int result;
  } cases[] = {
      {"key = value", TRUE, '=', "value", "key ", 12},
      {"key =   ", TRUE, '=', "", "key ", 9},
      {"no split here", TRUE, '=', "no split here", "(untouched)", 14},
      {"key = value", FALSE, '=', "key = value", "(untouched)", 12},
      {"이름=\t홍길동", TRUE, '=', "\xC8\xAB\xB1\xE6\xB5\xBF", "\xC0\xCC\xB8\xA7", 13},
  };
  for (const auto& c : cases) {
    char target[64], head[64];
    std::strcpy(head, "(untouched)");
    EXPECT_EQ(StrUTF8toANSI2(c.utf8, target, c.split, head, c.splitChar), c.result) << c.utf8;
    EXPECT_STREQ(target, c.target) << c.utf8;
    EXPECT_STREQ(head, c.head) << c.utf8;
  }
  char target[8] = "x";
  EXPECT_EQ(StrUTF8toANSI2("", target, FALSE, nullptr, 0), 0);
  EXPECT_STREQ(target, "");
  EXPECT_EQ(StrUTF8toANSI2("a", nullptr, FALSE, nullptr, 0), 0);
}

TEST(TextEncodingTest, LeftOverWidthConversionsConvertCharacters) {
  int len = 0;
  Heap<char> a(StrTChar2MultiByteChar(u"한글", &len));
  EXPECT_STREQ(a.get(), kHangulCp949);
  EXPECT_EQ(len, 4);
  Heap<TCHAR> w(StrAnsi2TChar(kHangulCp949, &len));
  EXPECT_EQ(W(w.get(), len), u"한글");
  EXPECT_EQ(StrAnsi2TChar("", &len), nullptr);
  EXPECT_EQ(len, 0);
}

std::string PrintedBy(const std::function<int(FILE*)>& print, int* written) {
  std::string path = korvath::testing::MakeTempDir("fprint") + "/out.txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  *written = print(f);
  std::fclose(f);
  return korvath::testing::ReadFile(path);
}

TEST(TextEncodingTest, PrintingConvertsAndCountsBytes) {
  int n = 0;
  EXPECT_EQ(PrintedBy([](FILE* f) { return FPRINT_W2A(f, u"%s", u"abc"); }, &n), "abc");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(PrintedBy([](FILE* f) { return FPRINT_W2A(f, u"%s=%d", u"한글", 7); }, &n),
            std::string(kHangulCp949) + "=7");
  EXPECT_EQ(n, 6);
  EXPECT_EQ(PrintedBy([](FILE* f) { return FPRINT_UTF8W(f, u"[%s]", u"한글"); }, &n),
            std::string("[") + kHangulUtf8 + "]");
  EXPECT_EQ(n, 8);
  EXPECT_EQ(PrintedBy([](FILE* f) { return FPRINT_UTF8A(f, "%s %d", kHangulCp949, 12); }, &n),
            std::string(kHangulUtf8) + " 12");
  EXPECT_EQ(n, 9);
  EXPECT_EQ(FPRINT_UTF8A(nullptr, "x"), 0);
  EXPECT_EQ(PrintedBy([](FILE* f) { return FPRINT_UTF8W(f, nullptr); }, &n), "");
  EXPECT_EQ(n, 0);
}

TEST(TextEncodingTest, PrintingCutsAtTheWorkBuffer) {
  std::u16string big(1200000, u'x');
  int n = 0;
  std::string out = PrintedBy([&](FILE* f) { return FPRINT_UTF8W(f, u"%s", big.c_str()); }, &n);
  EXPECT_EQ(n, 999999);
  EXPECT_EQ(out.size(), 999999u);
}

}  // namespace
