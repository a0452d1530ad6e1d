/*
 * Checks the replacers for characters and texts, the ellipsis and the shortening of paths to a
 * pixel width. The replacers come in three forms: in place, into a target buffer, and into a new
 * heap block that the caller frees. Their result is the number of replacements, and the tests
 * compare it together with the text. The path test measures with a real font, so it derives its
 * limits from measured widths instead of fixed numbers.
 */
#include "str_replace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

// The application that measuring needs lives to the end of the process, and
// LeakSanitizer then reports fontconfig's cache, which Qt keeps for it. Weak,
// so that a suppression list of the shared test main takes precedence.
extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// The replacers hand out blocks that must go to free, while the default deleter of unique_ptr
// would call delete.
struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Heap = std::unique_ptr<T, Free>;

// Building a string from a null pointer is undefined, so null becomes a visible marker that a
// failed comparison can print.
std::u16string W(const TCHAR* s) { return s ? std::u16string(s) : u"<null>"; }

TEST(TextReplaceTest, CharacterReplacers) {
  struct Case {
    const TCHAR* text;
    TCHAR ch;
    // 0 deletes the character instead of writing it, and the text closes up: "a/b/c" becomes
    // "abc".
    TCHAR rep;
    std::u16string result;
    int count;
  } cases[] = {
      {u"a/b/c", u'/', u'\\', u"a\\b\\c", 2}, {u"a/b/c", u'/', 0, u"abc", 2},
      {u"abc", u'x', u'y', u"abc", 0},        {u"한/글", u'/', u'_', u"한_글", 1},
  };
  for (const auto& c : cases) {
    std::u16string t = c.text;
    EXPECT_EQ(StrReplaceChar(t.data(), c.ch, c.rep), c.count);
    EXPECT_EQ(W(t.c_str()), c.result);
    TCHAR target[32] = u"junk";
    EXPECT_EQ(StrReplaceChar2(c.text, target, c.ch, c.rep), c.count);
    EXPECT_EQ(W(target), c.result);
  }
  char a[] = "x.y.z";
  EXPECT_EQ(StrReplaceCharA(a, '.', 0), 2);
  EXPECT_STREQ(a, "xyz");
  // Without a target nothing is done, and the result is 0 although the text holds a match.
  EXPECT_EQ(StrReplaceChar2A("a-b", nullptr, '-', '+'), 0);
  char t2[8];
  EXPECT_EQ(StrReplaceChar2A("a-b", t2, '-', '+'), 1);
  EXPECT_STREQ(t2, "a+b");
  EXPECT_EQ(StrReplaceChar(nullptr, u'a', u'b'), 0);
}

TEST(TextReplaceTest, OneOfAndPairs) {
  TCHAR t[] = u"a-b_c d";
  EXPECT_EQ(StrReplaceCharOneOf(t, u"-_ ", u'.'), 3);
  EXPECT_EQ(W(t), u"a.b.c.d");
  EXPECT_EQ(StrReplaceCharOneOf(t, nullptr, u'x'), 0);
  EXPECT_EQ(W(t), u"a.b.c.d");
  char a[] = "a b,c";
  EXPECT_EQ(StrReplaceCharOneOfA(a, " ,", 0), 2);
  EXPECT_STREQ(a, "abc");

  TCHAR ab[] = u"ab";
  // The pairs are applied one after the other to the whole text. First a becomes b and gives "bb"
  // with one replacement, then both b become c with two more, 3 in all.
  EXPECT_EQ(StrReplaceChars(ab, u"ab", u"bc", 0), 3);
  EXPECT_EQ(W(ab), u"cc");
  TCHAR ab2[] = u"ab";
  EXPECT_EQ(StrReplaceChars(ab2, u"ab", u"bc", 1), 1);  // only the first pair
  EXPECT_EQ(W(ab2), u"bb");
  TCHAR ab3[] = u"ab";
  EXPECT_EQ(StrReplaceChars(ab3, u"ab", u"z", 5), 1);  // pairs that both texts hold
  EXPECT_EQ(W(ab3), u"zb");

  char target[32];
  EXPECT_EQ(StrReplaceCharToStringA("a&b&c", target, '&', "&amp;"), 2);
  EXPECT_STREQ(target, "a&amp;b&amp;c");
  EXPECT_EQ(StrReplaceCharToStringA("a&b", target, '&', nullptr), 1);
  EXPECT_STREQ(target, "ab");
}

TEST(TextReplaceTest, ReplaceTextAllocating) {
  TCHAR* out = nullptr;
  int len = -1;
  EXPECT_EQ(StrReplaceText(u"a--b--c", u"--", u"+", &out, &len), 2);
  // Takes over the block now, because the next calls overwrite out.
  Heap<TCHAR> keep(out);
  EXPECT_EQ(W(out), u"a+b+c");
  EXPECT_EQ(len, 5);
  EXPECT_EQ(StrReplaceText(u"abc", u"x", u"y", &out, &len), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(StrReplaceText(u"aaa", u"a", u"한글", nullptr, &len), 3);  // released, length 0
  EXPECT_EQ(len, 0);
  EXPECT_EQ(StrReplaceText(u"abc", u"", u"y", &out, &len), 0);
  EXPECT_EQ(StrReplaceText(nullptr, u"a", u"y", &out, &len), 0);
  char* a = nullptr;
  EXPECT_EQ(StrReplaceTextA("aaaa", "aa", "b", &a, &len), 2);  // no overlap
  Heap<char> keepA(a);
  EXPECT_STREQ(a, "bb");
  EXPECT_EQ(len, 2);
}

TEST(TextReplaceTest, ReplaceTextInPlace) {
  TCHAR t[] = u"a--b--c";
  EXPECT_EQ(StrReplaceText2(t, u"--", u"+"), 2);
  EXPECT_EQ(W(t), u"a+b+c");
  TCHAR t2[] = u"a--b--c";
  // The wide version refuses a replacement longer than the search text and leaves the text alone.
  // The 8-bit version below does let the text grow, so its buffer needs spare room.
  EXPECT_EQ(StrReplaceText2(t2, u"--", u"+++"), 0);
  EXPECT_EQ(W(t2), u"a--b--c");

  char a[64] = "x-y-z";
  EXPECT_EQ(StrReplaceText2A(a, "-", "<->"), 2);
  EXPECT_STREQ(a, "x<->y<->z");
  // The work buffer holds the text plus 30 replacements: 40 growing ones do
  // not all fit, and those that do not stay as they are.
  std::string many(40, '-');
  std::string buf = many + std::string(200, '\0');
  int n = StrReplaceText2A(buf.data(), "-", "ab");
  EXPECT_EQ(n, 40);  // 40 + 40 <= 40 + 30 * 2 fits
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "ab";
  EXPECT_EQ(std::string(buf.c_str()), expected);
  std::string many2(40, '-');
  std::string buf2 = many2 + std::string(400, '\0');
  // Each replacement adds 7 bytes to the text, and 240 / 7 allows 34 of them. The text grows to 40
  // + 238 = 278 bytes, which the 440 bytes of the buffer hold, and the last 6 dashes remain.
  n = StrReplaceText2A(buf2.data(), "-", "abcdefgh");  // 7 more each: 30*8 = 240 room
  EXPECT_EQ(n, 34);
  EXPECT_EQ(std::string(buf2.c_str()).size(), 40u + 34u * 7u);
  EXPECT_EQ(std::string(buf2.c_str()).substr(34 * 8), std::string(6, '-'));
}

TEST(TextReplaceTest, ReplaceTextIntoTargetAndToChar) {
  TCHAR target[32] = u"junk";
  EXPECT_EQ(StrReplaceText3(u"a-b", target, u"-", u""), 1);
  EXPECT_EQ(W(target), u"ab");
  // Without a match the result is 0, but the target still receives the unchanged text.
  EXPECT_EQ(StrReplaceText3(u"a-b", target, u"+", nullptr), 0);
  EXPECT_EQ(W(target), u"a-b");
  EXPECT_EQ(StrReplaceText3(u"a-b", nullptr, u"-", u"x"), 0);

  TCHAR t[] = u"x<br>y<br>z";
  EXPECT_EQ(StrReplaceText1(t, u"<br>", u'\n'), 2);
  EXPECT_EQ(W(t), u"x\ny\nz");
  TCHAR cut[] = u"key=value=2";
  // A replacement of 0 ends the text at the first match, so the second '=' is no longer reached
  // and the count is 1.
  EXPECT_EQ(StrReplaceText1(cut, u"=", 0), 1);
  EXPECT_EQ(W(cut), u"key");
  TCHAR c2[] = u"a::b";
  // Here 0 is refused and the text stays whole, unlike StrReplaceText1, which cuts.
  EXPECT_EQ(StrReplaceText2Char(c2, u"::", 0), 0);
  EXPECT_EQ(W(c2), u"a::b");
  EXPECT_EQ(StrReplaceText2Char(c2, u"::", u'.'), 1);
  EXPECT_EQ(W(c2), u"a.b");
  char a[] = "1\r\n2\r\n";
  EXPECT_EQ(StrReplaceText2CharA(a, "\r\n", '\n'), 2);
  EXPECT_STREQ(a, "1\n2\n");
}

TEST(TextReplaceTest, Ellipsis) {
  struct Case {
    const TCHAR* text;
    // With dots the whole text comes to index characters: 10 gives 7 letters and "...". At 5 a
    // star is used behind the 5 letters, which makes 6 characters.
    int index;
    // Marks a text that is shorter than index by putting the star over its last character: "abc"
    // becomes "ab*". A text of one character is left alone.
    BOOL flag;
    std::u16string result;
  } cases[] = {
      {u"abcdefghijkl", 10, FALSE, u"abcdefg..."}, {u"abcdefghijkl", 5, FALSE, u"abcde*"},
      {u"abc", 5, TRUE, u"ab*"},                   {u"abc", 5, FALSE, u"abc"},
      {u"abc", 1, TRUE, u"abc"},                   {u"a", 5, TRUE, u"a"},
      {u"abcdef", 5, FALSE, u"abcde*"},            {u"가나다라마바사아자차", 9, FALSE, u"가나다라마바..."},
  };
  for (const auto& c : cases) {
    std::u16string t = c.text;
    t.resize(t.size() + 2, u'\0');  // StrSetEllipsis may write index + 1 characters
    StrSetEllipsis(t.data(), c.index, c.flag);
    EXPECT_EQ(W(t.c_str()), c.result) << c.index;
  }
  StrSetEllipsis(nullptr, 10, TRUE);
}

// A memory DC measuring with the system font (fonts need the application).
class MeasureDc {
 public:
  MeasureDc() {
    platform::ui::EnsureApplication();
    dc = CreateCompatibleDC(nullptr);
  }
  ~MeasureDc() { DeleteDC(dc); }
  // Measures with the same DC that the shortening gets, so the limits fit whatever font is
  // installed.
  int Width(const std::u16string& s) const {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx;
  }
  HDC dc;
};

TEST(TextReplaceTest, ShrinkPathToWidth) {
  MeasureDc m;
  const std::u16string path = u"C:\\Program Files\\Korvath\\Settings\\app-settings.db";
  const int whole = m.Width(path);
  // If the font gave no widths, the limits below would mean nothing, so the test stops here.
  ASSERT_GT(whole, 0);
  TCHAR target[MAX_PATH];
  // A path that fits stays whole.
  EXPECT_EQ(StrShrinkText(path.c_str(), target, m.dc, whole), whole);
  EXPECT_EQ(W(target), path);
  // The longest head that fits is kept.
  const std::u16string two = u"C:\\Program Files\\...\\app-settings.db";
  const std::u16string three = u"C:\\Program Files\\Korvath\\...\\app-settings.db";
  // The next step sets the limit one pixel below the longer form. The shorter form fits there only
  // if it is really narrower.
  ASSERT_LT(m.Width(two), m.Width(three));
  int limit = m.Width(three) - 1;
  int got = StrShrinkText(path.c_str(), target, m.dc, limit);
  EXPECT_EQ(W(target), two);
  EXPECT_LE(got, limit);
  EXPECT_EQ(StrShrinkText(path.c_str(), target, m.dc, m.Width(three)), m.Width(three));
  EXPECT_EQ(W(target), three);
  // Nothing fits: the shortest form.
  StrShrinkText(path.c_str(), target, m.dc, 1);
  EXPECT_EQ(W(target), u"C:\\...\\app-settings.db");
  // Paths are cut at 259 characters.
  std::u16string longPath(400, u'a');
  // The huge limit rules out shortening by width, which leaves the length cut alone: 259
  // characters and the NUL fill MAX_PATH.
  StrShrinkText(longPath.c_str(), target, m.dc, 1 << 30);
  EXPECT_EQ(std::u16string(target).size(), 259u);
  EXPECT_EQ(StrShrinkText(path.c_str(), nullptr, m.dc, 10), 0);
}

}  // namespace
