#include "str_dup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Heap = std::unique_ptr<T, Free>;

std::u16string W(const TCHAR* s) { return s ? std::u16string(s) : u"<null>"; }
std::string A(const char* s) { return s ? std::string(s) : "<null>"; }

TEST(TextDupTest, Dup2Table) {
  struct Case {
    const TCHAR* text;
    int len;
    const TCHAR* suffix;
    int suffixLen;
    BOOL trim;
    std::u16string result;
    int outLen;
  } cases[] = {
      {u"  abc  ", 0, nullptr, 0, TRUE, u"abc", 3},
      {u"  abc  ", 0, nullptr, 0, FALSE, u"  abc  ", 7},
      {u"abcdef", 3, u"XY", 2, FALSE, u"abcXY", 5},
      {u"", 0, u"XY", 2, FALSE, u"<null>", 0},
      {u" \t\r\n", 0, nullptr, 0, TRUE, u"<null>", 0},
      {u"ab", 10, nullptr, 0, FALSE, u"ab", 2},             // a length past the NUL stops at it
      {u"  abcdef", 5, nullptr, 0, TRUE, u"abc", 3},         // the length counts the skipped blanks
      {u"C:\\dir\\", 0, u"\\", 1, FALSE, u"C:\\dir\\\\", 8},  // the UTF-16 form always adds it
      {u" 한글 ", 0, u"님", 1, TRUE, u"한글님", 3},
      {u"abc", 0, u"XYZ", 0, FALSE, u"abc", 3},  // suffix length 0: no suffix
  };
  int row = 0;
  for (const auto& c : cases) {
    int len = -1;
    Heap<TCHAR> r(StrDup2W(c.text, c.len, c.suffix, c.suffixLen, &len, c.trim));
    EXPECT_EQ(W(r.get()), c.result) << "row " << row;
    EXPECT_EQ(len, c.outLen) << "row " << row;
    ++row;
  }
  std::u16string original = u"  abc  ";
  Heap<TCHAR> r(StrDup2W(original.c_str(), 0, nullptr, 0, nullptr, TRUE));
  EXPECT_EQ(original, u"  abc  ");
  EXPECT_EQ(StrDup2W(nullptr, 0, nullptr, 0, nullptr, FALSE), nullptr);
}

TEST(TextDupTest, Dup2AKeepsSingleSuffix) {
  int len = 0;
  Heap<char> a(StrDup2A("C:\\dir", 0, "\\", 1, &len, FALSE));
  EXPECT_EQ(A(a.get()), "C:\\dir\\");
  EXPECT_EQ(len, 7);
  Heap<char> b(StrDup2A("C:\\dir\\", 0, "\\", 1, &len, FALSE));
  EXPECT_EQ(A(b.get()), "C:\\dir\\");
  EXPECT_EQ(len, 7);
  Heap<char> c(StrDup2A(" x ", 0, "yz", 2, &len, TRUE));
  EXPECT_EQ(A(c.get()), "xyz");
  EXPECT_EQ(len, 3);
}

TEST(TextDupTest, PrefixForms) {
  int len = 0;
  Heap<TCHAR> a(StrDup2FW(u"abc", 0, u"*", 0, &len, FALSE));
  EXPECT_EQ(W(a.get()), u"*abc");
  EXPECT_EQ(len, 4);
  Heap<TCHAR> b(StrDup2FW(u"  abc  ", 0, u"> ", 0, &len, TRUE));
  EXPECT_EQ(W(b.get()), u"> abc");
  EXPECT_EQ(len, 5);  // the length of the text made
  Heap<char> c(StrDup2FA("abcdef", 2, "pre", 2, &len, FALSE));
  EXPECT_EQ(A(c.get()), "prab");
  EXPECT_EQ(len, 4);
  EXPECT_EQ(StrDup2FW(u"", 0, u"*", 0, &len, FALSE), nullptr);
  EXPECT_EQ(len, 0);

  Heap<TCHAR> d(StrDupWithPrefixW(u"name", 0, u"key", 3, u'=', &len));
  EXPECT_EQ(W(d.get()), u"key=name");
  EXPECT_EQ(len, 8);
  Heap<TCHAR> e(StrDupWithPrefixW(u"name", 2, u"key", 0, 0, &len));  // prefix length 0: no prefix
  EXPECT_EQ(W(e.get()), u"na");
  EXPECT_EQ(len, 2);
  Heap<char> f(StrDupWithPrefixA("v", 0, nullptr, 5, '/', &len));
  EXPECT_EQ(A(f.get()), "/v");
  EXPECT_EQ(len, 2);
  EXPECT_EQ(StrDupWithPrefixA("", 0, "p", 1, '/', &len), nullptr);

  Heap<TCHAR> g(StrDupWithTrim(u"\t x y \r\n", u"!", 1, &len));
  EXPECT_EQ(W(g.get()), u"x y!");
  EXPECT_EQ(len, 4);
}

TEST(TextDupTest, SuffixAndJoins) {
  Heap<TCHAR> a(StrDupWithSuffix(u"dir\\", u'\\', TRUE));
  EXPECT_EQ(W(a.get()), u"dir\\");
  Heap<TCHAR> b(StrDupWithSuffix(u"dir\\", u'\\', FALSE));
  EXPECT_EQ(W(b.get()), u"dir\\\\");
  Heap<char> c(StrDupWithSuffixA("dir", 0, FALSE));
  EXPECT_EQ(A(c.get()), "dir");
  Heap<char> d(StrDupWithSuffixStrA("a", nullptr));
  EXPECT_EQ(A(d.get()), "a");
  Heap<char> e(StrDupWithFileExtA("name", ".", "txt"));
  EXPECT_EQ(A(e.get()), "name.txt");
  Heap<TCHAR> f(StrCat2W(u"한", u"글"));
  EXPECT_EQ(W(f.get()), u"한글");
  EXPECT_EQ(StrCat2W(u"a", nullptr), nullptr);
  EXPECT_EQ(StrCat2A(nullptr, "b"), nullptr);
}

TEST(TextDupTest, FileNames) {
  struct Case {
    const char* path;
    BYTE noExt;
    std::string name;
  } cases[] = {
      {"C:\\a\\b.tar.gz", 1, "b"}, {"C:\\a\\b.tar.gz", 0, "b.tar.gz"}, {"C:/a\\b.txt", 0, "a\\b.txt"},
      {"C:\\a\\", 0, "<null>"},   {"plain.txt", 1, "plain"},         {".hidden", 1, "<null>"},
  };
  for (const auto& c : cases) {
    Heap<char> r(StrDupFileNameA(c.path, c.noExt));
    EXPECT_EQ(A(r.get()), c.name) << c.path;
  }
}

TEST(TextDupTest, UidOnly) {
  int len = -1;
  Heap<TCHAR> a(StrDup_UidOnlyW(u"abc@example.com", &len));
  EXPECT_EQ(W(a.get()), u"abc");
  EXPECT_EQ(len, 3);
  EXPECT_EQ(StrDup_UidOnlyW(u"@x", &len), nullptr);
  EXPECT_EQ(len, 0);
  Heap<char> b(StrDup_UidOnlyA("plain", &len));
  EXPECT_EQ(A(b.get()), "plain");
  EXPECT_EQ(len, 5);
}

TEST(TextDupTest, Dup3ReleasesAndStores) {
  TCHAR* slot = StrDup3W(nullptr, u"x", FALSE);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(W(StrDup3W(&slot, u"first", FALSE)), u"first");
  EXPECT_EQ(W(StrDup3W(&slot, u"", TRUE)), u"");  // old one released (ASan watches)
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(StrDup3W(&slot, u"", FALSE), nullptr);
  EXPECT_EQ(slot, nullptr);
  char* a = nullptr;
  EXPECT_EQ(A(StrDup3A(&a, "abc", FALSE)), "abc");
  EXPECT_EQ(StrDup3A(&a, nullptr, FALSE), nullptr);
  EXPECT_EQ(a, nullptr);
}

TEST(TextDupTest, DupToPtrBuf) {
  TCHAR* slot = nullptr;
  TCHAR* after = StrDupToPtrBuf(&slot, u"abc", FALSE, 10, 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(W(slot), u"abc");
  EXPECT_EQ(after, slot + 4);
  // The buffer holds the room: the rest is cleared and writable.
  for (int i = 3; i < 10; ++i) EXPECT_EQ(slot[i], 0);
  slot[9] = u'z';
  // A room too small for the text is raised to hold it.
  after = StrDupToPtrBuf(&slot, u"abcdef", FALSE, 2, 0);
  EXPECT_EQ(W(slot), u"abcdef");
  EXPECT_EQ(after, slot + 7);
  EXPECT_EQ(StrDupToPtrBuf(&slot, u"", FALSE, 0, 0), nullptr);
  EXPECT_EQ(slot, nullptr);
  TCHAR* empty = StrDupToPtrBuf(&slot, nullptr, TRUE, 5, 3);
  EXPECT_EQ(empty, slot);
  ASSERT_NE(slot, nullptr);
  slot[7] = u'x';  // room 5 + extra 3
  std::free(slot);
  EXPECT_EQ(StrDupToPtrBuf(nullptr, u"x", TRUE, 0, 0), nullptr);
}

TEST(TextDupTest, AppendText) {
  TCHAR buf[128] = u"a";
  StrAppendText(buf, u"%d-%s", 7, u"한");
  EXPECT_EQ(W(buf), u"a7-한");
  StrAppendText(nullptr, u"%d", 1);
  char abuf[64] = "x";
  StrAppendTextA(abuf, "%s=%d", "k", 2);
  EXPECT_EQ(A(abuf), "xk=2");
  TCHAR b2[64] = u"";
  StrAppendText2(b2, u", ", u"%s", u"one");
  StrAppendText2(b2, u", ", u"%s", u"two");
  EXPECT_EQ(W(b2), u"one, two");
}

TEST(TextDupTest, AppendTextCutsAtWorkBuffer) {
  std::u16string big(60000, u'q');
  std::u16string buf(70000, u'\0');
  StrAppendText(buf.data(), u"%s", big.c_str());
  EXPECT_EQ(std::u16string(buf.c_str()).size(), 49999u);
}

TEST(TextDupTest, AppendText3) {
  TCHAR buf[64] = u"name, id";
  EXPECT_EQ(StrAppendText3(buf, u"id", 64, u", ", u"%s", u"id"), 0);
  EXPECT_EQ(W(buf), u"name, id");
  TCHAR buf2[64] = u"name, idx";
  EXPECT_EQ(StrAppendText3(buf2, u"id", 64, u", ", u"%s", u"id"), 1);
  EXPECT_EQ(W(buf2), u"name, idx, id");
  TCHAR empty[64] = u"";
  EXPECT_EQ(StrAppendText3(empty, u"k", 64, u", ", u"%s", u"k"), 1);
  EXPECT_EQ(W(empty), u"k");
  // The result, separator counted, must stay below the maximum length.
  TCHAR small[8] = u"abc";
  EXPECT_EQ(StrAppendText3(small, nullptr, 8, u", ", u"%s", u"def"), 0);  // 3 + 2 + 3 reaches 8
  EXPECT_EQ(W(small), u"abc");
  EXPECT_EQ(StrAppendText3(small, nullptr, 8, u", ", u"%s", u"de"), 1);  // 7 and the NUL fit
  EXPECT_EQ(W(small), u"abc, de");
  TCHAR e2[4] = u"";
  EXPECT_EQ(StrAppendText3(e2, nullptr, 4, u",", u"%s", u"long"), 0);
  EXPECT_EQ(W(e2), u"");
}

TEST(TextDupTest, AppendTextWithCheck) {
  TCHAR buf[64] = u"a,b";
  int code = -1;
  TCHAR* at = StrAppendTextWithCheck(buf, 0, u",", nullptr, FALSE, &code, u"%s", u"b");
  EXPECT_EQ(at, buf + 2);
  EXPECT_EQ(code, 409);
  EXPECT_EQ(StrAppendTextWithCheck(buf, 5, u",", nullptr, FALSE, &code, u"%s", u"b"), nullptr);
  EXPECT_EQ(code, 407);
  EXPECT_EQ(W(buf), u"a,b");
  EXPECT_EQ(StrAppendTextWithCheck(buf, 0, u",", u";", FALSE, &code, u"%s", u"c"), nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(W(buf), u"a,b,c;");
  at = StrAppendTextWithCheck(buf, 0, u",", u"!", TRUE, &code, u"%s", u"b");
  EXPECT_EQ(W(buf), u"a,b!");
  EXPECT_EQ(at, buf + 2);
  TCHAR empty[16] = u"";
  StrAppendTextWithCheck(empty, 0, u",", u"]", FALSE, &code, u"[%d", 1);
  EXPECT_EQ(W(empty), u"[1]");
  EXPECT_EQ(StrAppendTextWithCheck(empty, 0, u",", nullptr, FALSE, &code, u"%s", u""), nullptr);
  EXPECT_EQ(code, 407);
}

TEST(TextDupTest, AppendSubTextIntFloat) {
  TCHAR buf[64] = u"";
  StrAppendSubText(buf, u"a", u"|");
  StrAppendSubText(buf, u"b", u"|");
  EXPECT_EQ(W(buf), u"a|b");
  char a[64] = "";
  StrAppendSubTextA(a, "x", ",");
  StrAppendSubTextA(a, nullptr, ",");
  EXPECT_EQ(A(a), "x");

  TCHAR n[64] = u"";
  StrAppendInt(n, 5, u"|", nullptr);
  EXPECT_EQ(W(n), u"5");
  TCHAR n2[64] = u"a";
  StrAppendInt(n2, 7, u"|", nullptr);
  EXPECT_EQ(W(n2), u"a|7");
  StrAppendInt(n2, 255, nullptr, u"%04X");
  EXPECT_EQ(W(n2), u"a|700FF");
  char na[64] = "";
  StrAppendIntA(na, -3, ",", "%d");
  StrAppendIntA(na, 4, ",", nullptr);
  EXPECT_EQ(A(na), "-3,4");

  TCHAR f[64] = u"x";
  StrAppendFloat(f, 1.5, u"%.2f", u"=");
  EXPECT_EQ(W(f), u"x=1.50");
  char fa[64] = "";
  StrAppendFloatA(fa, 2.25, nullptr, ";");
  EXPECT_EQ(A(fa), "2.250000");
  // The float work buffer holds 20 characters.
  char fb[64] = "";
  StrAppendFloatA(fb, 1e30, "%f", nullptr);
  EXPECT_EQ(std::strlen(fb), 19u);
}

TEST(TextDupTest, AppendCode) {
  TCHAR buf[64] = u"A";
  EXPECT_EQ(StrAppendCodeW(buf, u"B", u", ", 0, FALSE), 1);
  EXPECT_EQ(W(buf), u"A, B");
  TCHAR front[64] = u"A";
  EXPECT_EQ(StrAppendCodeW(front, u"B", u", ", 1, FALSE), 1);
  EXPECT_EQ(W(front), u"B, A");
  EXPECT_EQ(StrAppendCodeW(front, u"A", u", ", 0, TRUE), 0);
  EXPECT_EQ(W(front), u"B, A");
  TCHAR empty[16] = u"";
  EXPECT_EQ(StrAppendCodeW(empty, u"X", u", ", 1, TRUE), 1);
  EXPECT_EQ(W(empty), u"X");
  EXPECT_EQ(StrAppendCodeW(nullptr, u"X", u",", 0, FALSE), 0);
  char a[64] = "10";
  EXPECT_EQ(StrAppendCodeA(a, "1", ",", 0, TRUE), 1);  // "10" does not hold "1" as a word
  EXPECT_EQ(A(a), "10,1");
  EXPECT_EQ(StrAppendCodeA(a, "1", ",", 0, TRUE), 0);
  // In front, an old text longer than the work buffer moves behind the code whole.
  std::u16string big(1000, u'z');
  std::u16string buffer(1100, u'\0');
  std::copy(big.begin(), big.end(), buffer.begin());
  EXPECT_EQ(StrAppendCodeW(buffer.data(), u"K", u";", 1, FALSE), 1);
  EXPECT_EQ(std::u16string(buffer.c_str()), u"K;" + big);
}

TEST(TextDupTest, AppendSqlConditions) {
  TCHAR c[128] = u"";
  StrAppendSQLInteger(c, u"idx", 5);
  EXPECT_EQ(W(c), u" where idx=5");
  StrAppendSQLInteger(c, u"type", 2);
  EXPECT_EQ(W(c), u" where idx=5 and type=2");
  char a[128] = "";
  StrAppendSQLNoneZeroIntegerA(a, "x", 0);
  EXPECT_EQ(A(a), "");
  StrAppendSQLNoneZeroIntegerA(a, "x", 3);
  StrAppendSQLIntegerA(a, "y", -1);
  EXPECT_EQ(A(a), " where x=3 and y=-1");
}

TEST(TextDupTest, AppendStringBufferGrows) {
  char* buf = nullptr;
  int cap = 0, used = 0;
  char* end = nullptr;
  buf = StrAppendStringBuffer(buf, &cap, &end, &used, "hello", 0, 0);
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(A(buf), "hello");
  EXPECT_EQ(used, 5);
  EXPECT_EQ(end, buf + 5);
  EXPECT_GE(cap, 6);  // room for the NUL even with no extra room
  buf = StrAppendStringBuffer(buf, &cap, &end, &used, " world!!", 6, 100);
  EXPECT_EQ(A(buf), "hello world");
  EXPECT_EQ(used, 11);
  EXPECT_EQ(cap, 112);
  char* same = buf;
  buf = StrAppendStringBuffer(buf, &cap, &end, &used, "~", 0, 0);
  EXPECT_EQ(buf, same);  // fits: no new buffer
  EXPECT_EQ(A(buf), "hello world~");
  EXPECT_EQ(end, buf + 12);
  std::free(buf);
}

}  // namespace
