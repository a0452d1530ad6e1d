/*
 * Checks the string classes in both widths: construction, extraction, searching, editing,
 * formatting, direct buffer access and hashing. Most tests walk a table of rows, each naming its
 * case so that a failure identifies it. Several checks concern storage shared between copies: an
 * edit must leave other holders of the same text alone, also across threads. Tests whose expected
 * bytes depend on the ANSI code page use a fixture that selects CP949 first.
 */
#include "platform/base/cstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/base/codepage.h"

// Readable failure messages.
void PrintTo(const CStringW& s, std::ostream* os) { *os << '"' << platform::WideToUtf8(s.View()) << '"'; }
void PrintTo(const CStringA& s, std::ostream* os) { *os << '"' << s.GetString() << '"'; }

namespace {

// Lets expectations be written as plain UTF-8 literals and shows readable text on failure.
std::string Utf8(const CStringW& s) { return platform::WideToUtf8(s.View()); }

// CP949 for the tests that depend on the code page, whatever the environment says.
class CStringAnsiTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetAnsiCodeSetForTesting("CP949"); }
  // Runs even when a test body stops at a failed ASSERT.
  void TearDown() override { platform::SetAnsiCodeSetForTesting(""); }
};

TEST(CString, ConstructionForms) {
  EXPECT_TRUE(CString().IsEmpty());
  EXPECT_EQ(std::u16string_view(CString().GetString()), u"");
  EXPECT_TRUE(CString(static_cast<const char16_t*>(nullptr)).IsEmpty());
  EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
  // The length must not be trusted when the pointer is null, or five bytes would be read from
  // nowhere.
  EXPECT_TRUE(CStringA(static_cast<const char*>(nullptr), 5).IsEmpty());
  EXPECT_EQ(CString(u"abcdef", 3), u"abc");
  EXPECT_EQ(CString(u'x', 4), u"xxxx");
  EXPECT_TRUE(CString(u'x', -1).IsEmpty());
  EXPECT_EQ(CString(std::u16string_view(u"view")), u"view");
  // A small integer is a resource id, never read as text.
  EXPECT_TRUE(CString(reinterpret_cast<const char16_t*>(uintptr_t{101})).IsEmpty());

  CString a(u"text");
  CString b(a);
  // Compares the pointers, not the text: a copy takes no new storage until one side changes.
  EXPECT_EQ(b.GetString(), a.GetString()) << "copies share the characters";
  CString c(std::move(b));
  EXPECT_EQ(c, u"text");
  EXPECT_TRUE(b.IsEmpty());  // NOLINT(bugprone-use-after-move): moved-from is empty
  EXPECT_EQ(c.GetLength(), 4);
  EXPECT_EQ(c.ToStdString(), u"text");
}

TEST_F(CStringAnsiTest, WidthsConvertThroughTheAnsiCodePage) {
  const CStringW wide(u"한글 abc");
  const CStringA ansi(wide);
  EXPECT_STREQ(ansi.GetString(), "\xC7\xD1\xB1\xDB abc");
  // Lengths count bytes in 8-bit strings: two for each of the two Hangul characters plus four for
  // " abc".
  EXPECT_EQ(ansi.GetLength(), 8);
  EXPECT_EQ(CStringW(ansi), wide);
  // The length argument counts source bytes, so 2 covers just the first character.
  EXPECT_EQ(CStringW("\xC7\xD1\xB1\xDB", 2), u"한");
  CStringA assigned;
  assigned = u"가";
  EXPECT_STREQ(assigned, "\xB0\xA1");
  CStringW w;
  w = ansi;
  EXPECT_EQ(w, wide);
  w += "\xB0\xA1";
  w += 'Z';
  EXPECT_EQ(Utf8(w), "한글 abc가Z");
  // A wide string on the left keeps the result wide; both 8-bit operands are decoded as they are
  // joined.
  EXPECT_EQ(Utf8(CStringW(u"<") + "\xB0\xA1" + ansi), "<가한글 abc");
  CStringA a2("x");
  a2 += wide;
  a2 += u'가';
  EXPECT_STREQ(a2, "x\xC7\xD1\xB1\xDB abc\xB0\xA1");
}

// Out-of-range arguments are clamped, never rejected. A negative start becomes 0 without
// shortening the count, so Mid(-2, 3) gives "abc" and not "a". Mid(1, INT_MAX) covers the case
// where start plus count would overflow an int.
TEST(CString, ExtractionClampsOutOfRangeArguments) {
  const CString s(u"abcdef");
  struct Row {
    const char* what;
    CString got;
    const char16_t* want;
  } rows[] = {
      {"Left 2", s.Left(2), u"ab"},
      {"Left -1", s.Left(-1), u""},
      {"Left 99", s.Left(99), u"abcdef"},
      {"Right 2", s.Right(2), u"ef"},
      {"Right -3", s.Right(-3), u""},
      {"Right 99", s.Right(99), u"abcdef"},
      {"Mid 2", s.Mid(2), u"cdef"},
      {"Mid -2", s.Mid(-2), u"abcdef"},
      {"Mid 6", s.Mid(6), u""},
      {"Mid 9", s.Mid(9), u""},
      {"Mid 1,3", s.Mid(1, 3), u"bcd"},
      {"Mid 4,99", s.Mid(4, 99), u"ef"},
      {"Mid -2,3", s.Mid(-2, 3), u"abc"},
      {"Mid 2,-1", s.Mid(2, -1), u""},
      {"Mid 9,2", s.Mid(9, 2), u""},
      {"Mid 1,INT_MAX", s.Mid(1, INT_MAX), u"bcdef"},
      {"SpanIncluding", CString(u"aabxa").SpanIncluding(u"ab"), u"aab"},
      {"SpanIncluding none", s.SpanIncluding(u"x"), u""},
      {"SpanExcluding", CString(u"key=value").SpanExcluding(u"=;"), u"key"},
      {"SpanExcluding empty set", s.SpanExcluding(u""), u"abcdef"},
  };
  // With an empty set nothing can stop SpanExcluding, so the whole text comes back.
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
}

// The text has 7 characters, at indexes 0 to 6. Unlike Mid, a negative start is not clamped for a
// character search but finds nothing. An empty search text matches at the start position itself,
// so Find(u"", 3) is 3.
TEST(CString, Searching) {
  const CString s(u"a,b;c,b");
  struct Row {
    const char* what;
    int got, want;
  } rows[] = {
      {"Find char", s.Find(u','), 1},
      {"Find char from", s.Find(u',', 2), 5},
      {"Find char missing", s.Find(u'x'), -1},
      {"Find char start past end", s.Find(u'a', 7), -1},
      {"Find char negative start", s.Find(u'a', -1), -1},
      {"Find text", s.Find(u"b;"), 2},
      {"Find text from", s.Find(u"b", 3), 6},
      {"Find text at end", s.Find(u"c,b"), 4},
      {"Find text longer", s.Find(u"c,b,"), -1},
      {"Find empty text", s.Find(u"", 3), 3},
      {"Find text start past end", s.Find(u"a", 8), -1},
      {"Find null text", s.Find(static_cast<const char16_t*>(nullptr)), -1},
      {"ReverseFind", s.ReverseFind(u'b'), 6},
      {"ReverseFind missing", s.ReverseFind(u'z'), -1},
      {"FindOneOf", s.FindOneOf(u";x"), 3},
      {"FindOneOf none", s.FindOneOf(u"xyz"), -1},
      {"FindOneOf empty", CString().FindOneOf(u"a"), -1},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
}

// Every row edits a string whose characters are also held by a copy. Matches are replaced from
// left to right without overlap, so "aaaa" with "aa" to "b" gives "bb" and a count of 2.
// Delete(-1, 2) starts at 0 and still removes two characters.
TEST(CString, Changing) {
  struct Row {
    const char* what;
    const char16_t* start;
    std::function<int(CString&)> op;
    const char16_t* want;
    // The meaning depends on the call: a number of replacements or removals, or the length after
    // the edit. The SetAt row returns a fixed 0 because only its text matters.
    int result;
  } rows[] = {
      {"Replace char", u"a.b.c", [](CString& s) { return s.Replace(u'.', u'/'); }, u"a/b/c", 2},
      {"Replace same char", u"a.b", [](CString& s) { return s.Replace(u'.', u'.'); }, u"a.b", 0},
      {"Replace text longer", u"x--y--", [](CString& s) { return s.Replace(u"--", u"+++"); }, u"x+++y+++", 2},
      {"Replace text shorter", u"aaaa", [](CString& s) { return s.Replace(u"aa", u"b"); }, u"bb", 2},
      {"Replace with null removes", u"a-b-c", [](CString& s) { return s.Replace(u"-", nullptr); }, u"abc", 2},
      {"Replace empty old", u"abc", [](CString& s) { return s.Replace(u"", u"x"); }, u"abc", 0},
      {"Replace missing", u"abc", [](CString& s) { return s.Replace(u"zz", u"x"); }, u"abc", 0},
      {"Remove", u"a b  c", [](CString& s) { return s.Remove(u' '); }, u"abc", 3},
      {"Insert char", u"ac", [](CString& s) { return s.Insert(1, u'b'); }, u"abc", 3},
      {"Insert text at end", u"ab", [](CString& s) { return s.Insert(99, u"cd"); }, u"abcd", 4},
      {"Insert text before start", u"cd", [](CString& s) { return s.Insert(-5, u"ab"); }, u"abcd", 4},
      {"Insert null", u"ab", [](CString& s) { return s.Insert(1, static_cast<const char16_t*>(nullptr)); }, u"ab", 2},
      {"Delete", u"abcdef", [](CString& s) { return s.Delete(1, 2); }, u"adef", 4},
      {"Delete past end", u"abcdef", [](CString& s) { return s.Delete(4, 99); }, u"abcd", 4},
      {"Delete negative", u"abcdef", [](CString& s) { return s.Delete(-1, 2); }, u"cdef", 4},
      {"Delete beyond", u"abc", [](CString& s) { return s.Delete(5, 1); }, u"abc", 3},
      {"MakeUpper", u"abZ-é", [](CString& s) { return s.MakeUpper().GetLength(); }, u"ABZ-é", 5},
      {"MakeLower", u"AbZ-É", [](CString& s) { return s.MakeLower().GetLength(); }, u"abz-É", 5},
      {"MakeReverse", u"abc", [](CString& s) { return s.MakeReverse().GetLength(); }, u"cba", 3},
      {"SetAt", u"abc", [](CString& s) { s.SetAt(1, u'X'); s.SetAt(3, u'Y'); return 0; }, u"aXc", 0},
      {"Truncate", u"abcdef", [](CString& s) { s.Truncate(2); return s.GetLength(); }, u"ab", 2},
  };
  for (const Row& r : rows) {
    CString s(r.start);
    // Shares its characters with s at this point, so an operation that wrote in place without
    // first separating the two would change it as well.
    const CString before(s);
    // Has to come before the next check, since calling op is what edits s.
    EXPECT_EQ(r.op(s), r.result) << r.what;
    EXPECT_EQ(s, r.want) << r.what;
    EXPECT_EQ(before, r.start) << r.what << ": a copy is not changed with it";
  }
}

// Without an argument, blanks, tabs and line ends are removed at the ends only; the blank inside
// "a b" stays and so does the full-width space U+3000. A null set removes nothing, unlike the call
// without an argument.
TEST(CString, Trimming) {
  struct Row {
    const char* what;
    const char16_t* start;
    std::function<void(CString&)> op;
    const char16_t* want;
  } rows[] = {
      {"Trim", u" \t a b \r\n", [](CString& s) { s.Trim(); }, u"a b"},
      {"TrimLeft", u"  a ", [](CString& s) { s.TrimLeft(); }, u"a "},
      {"TrimRight", u"  a ", [](CString& s) { s.TrimRight(); }, u"  a"},
      {"Trim all blank", u"   ", [](CString& s) { s.Trim(); }, u""},
      {"Trim char", u"xxaxx", [](CString& s) { s.Trim(u'x'); }, u"a"},
      {"TrimLeft char", u"xxaxx", [](CString& s) { s.TrimLeft(u'x'); }, u"axx"},
      {"TrimRight char", u"xxaxx", [](CString& s) { s.TrimRight(u'x'); }, u"xxa"},
      {"Trim set", u"-=a=b=-", [](CString& s) { s.Trim(u"=-"); }, u"a=b"},
      {"TrimRight set", u"1.500", [](CString& s) { s.TrimRight(u"0"); }, u"1.5"},
      {"Trim null set", u" a ", [](CString& s) { s.Trim(static_cast<const char16_t*>(nullptr)); }, u" a "},
      {"Trim full-width space kept", u"\u3000a", [](CString& s) { s.Trim(); }, u"\u3000a"},
  };
  for (const Row& r : rows) {
    CString s(r.start);
    r.op(s);
    EXPECT_EQ(s, r.want) << r.what;
  }
}

// Runs of delimiters are skipped as one, so no empty tokens appear at the start, between "a" and
// "bb", or at the end.
TEST(CString, TokenizeWalksTokensAndEndsWithMinusOne) {
  const CString s(u";;a;bb;;c;");
  std::vector<std::u16string> tokens;
  int pos = 0;
  // The position is tested after the call that sets it. It becomes -1 only when no token was left,
  // so the last token still reaches the loop body.
  for (CString t = s.Tokenize(u";", pos); pos != -1; t = s.Tokenize(u";", pos)) tokens.push_back(t.ToStdString());
  EXPECT_EQ(tokens, (std::vector<std::u16string>{u"a", u"bb", u"c"}));

  pos = 0;
  EXPECT_EQ(CString(u"a b").Tokenize(u" ", pos), u"a");
  // One past the delimiter at index 1, where the next search begins.
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(CString(u"a b").Tokenize(u" ", pos), u"b");
  // The last token ends at 3, the length, and the position still steps one further. It is not -1
  // yet, because this call did return a token.
  EXPECT_EQ(pos, 4);
  EXPECT_TRUE(CString(u"a b").Tokenize(u" ", pos).IsEmpty());
  EXPECT_EQ(pos, -1);

  // Without delimiters the rest is one token, and the walk still ends.
  pos = 1;
  EXPECT_EQ(CString(u"abc").Tokenize(u"", pos), u"bc");
  EXPECT_TRUE(CString(u"abc").Tokenize(u"", pos).IsEmpty());
  EXPECT_EQ(pos, -1);
  // A finished walk stays finished: calling again with -1 returns empty text and leaves the
  // position alone.
  pos = -1;
  EXPECT_TRUE(CString(u"abc").Tokenize(u",", pos).IsEmpty());
  EXPECT_EQ(pos, -1);
}

// Results are exactly -1, 0 or 1, and null compares as empty text. The U+FFFF row makes sure that
// 16-bit units compare unsigned.
TEST(CString, Comparing) {
  struct Row {
    const char16_t* a;
    const char16_t* b;
    int compare, noCase;
  } rows[] = {
      {u"abc", u"abc", 0, 0},     {u"abc", u"abd", -1, -1},   {u"abc", u"ab", 1, 1},
      {u"ABC", u"abc", -1, 0},    {u"", nullptr, 0, 0},       {u"a", nullptr, 1, 1},
      // Case folding goes to lower case, as the C run time does: '_' sorts before letters.
      {u"_", u"A", 1, -1},        {u"\uAC00", u"a", 1, 1},    {u"\uFFFF", u"\u0100", 1, 1},
  };
  for (const Row& r : rows) {
    const CString a(r.a);
    EXPECT_EQ(a.Compare(r.b), r.compare) << Utf8(a);
    EXPECT_EQ(a.CompareNoCase(r.b), r.noCase) << Utf8(a);
  }
  const CString s(u"b");
  // Both operand orders are used, so the operators must also accept a literal on the left.
  EXPECT_TRUE(s == u"b" && u"b" == s && s != u"a" && u"a" != s);
  EXPECT_TRUE(s < u"c" && u"a" < s && s > u"a" && u"c" > s && s <= u"b" && u"b" >= s);
  EXPECT_TRUE(s == CString(u"b") && s < CString(u"ba"));
  // A single character equals a string only when it is the whole text, not just its first
  // character.
  EXPECT_TRUE(s == u'b' && u'b' == s && !(CString(u"bb") == u'b'));
  EXPECT_TRUE(CStringA("x") == "x" && "y" > CStringA("x"));
  // 0xB0 is 176 and 'a' is 97; as a signed char the first byte would be -80 and the result would
  // flip.
  EXPECT_EQ(CStringA("\xB0\xA1").Compare("a"), 1) << "8-bit text compares unsigned";
  std::vector<CString> v{u"b", u"c", u"a"};
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v[0], u"a");
  EXPECT_EQ(v[2], u"c");
}

TEST(CString, ConcatenationAndAppending) {
  CString s(u"ab");
  s += u"cd";
  s += u'e';
  s += CString(u"f");
  // The length limits what is taken, so the 'X' is left out.
  s.Append(u"ghX", 2);
  s.AppendChar(u'i');
  EXPECT_EQ(s, u"abcdefghi");
  EXPECT_EQ(u"<" + s + u">", u"<abcdefghi>");
  EXPECT_EQ(u'[' + CString(u"x") + u']', u"[x]");
  EXPECT_EQ(CString(u"a") + CString(u"b"), u"ab");
  EXPECT_EQ(CString() + CString(), u"");

  CString self(u"xy");
  // From here on the arguments come from the string being changed. Growing or shifting the buffer
  // must not disturb the source before it has been read.
  self += self;
  EXPECT_EQ(self, u"xyxy");
  // Takes "yx" from index 1 of "xyxy", giving "xyxyyx".
  self.Append(self.GetString() + 1, 2);
  EXPECT_EQ(self, u"xyxyyx");
  self = self.GetString() + 2;  // the new text is inside the old one
  EXPECT_EQ(self, u"xyyx");
  // The source "yx" lies in the part of "xyyx" that the insertion moves to the right.
  self.Insert(1, self.GetString() + 2);
  EXPECT_EQ(self, u"xyxyyx");
  // Replaces "xy" with "yx" in "xyxyyx". The two matches at 0 and 2 change, and the final "yx"
  // stays.
  self.Replace(self.Left(2), self.Mid(4));
  EXPECT_EQ(self, u"yxyxyx");
  // The set is "x", which removes only the last character because the text begins with 'y'.
  self.Trim(self.Right(1));
  EXPECT_EQ(self, u"yxyxy");

  // Growth: many appends keep the text intact across reallocations.
  CString big;
  for (int i = 0; i < 5000; ++i) big.AppendChar(static_cast<char16_t>(u'a' + i % 26));
  EXPECT_EQ(big.GetLength(), 5000);
  // 4999 % 26 is 7, so the last character is 'h'.
  EXPECT_EQ(big[4999], static_cast<char16_t>(u'a' + 4999 % 26));
}

TEST_F(CStringAnsiTest, FormatTakesCStringsForS) {
  const CString name(u"홍길동");
  const CStringA ansi("\xB0\xA1");
  CString s;
  // Mixes widths in a wide format: %s takes wide strings, while %hs and %S take 8-bit text that is
  // decoded through CP949. %-4s pads "ab" on the right to four characters.
  s.Format(u"%s:%d:%hs:%S|%-4s|", name, 42, ansi, "\xB0\xA1", CString(u"ab"));
  EXPECT_EQ(Utf8(s), "홍길동:42:가:가|ab  |");
  // The result has to be complete before the old text is replaced, because the argument still
  // points to it.
  s.Format(u"%s", s);  // the argument is the string being formatted
  EXPECT_EQ(Utf8(s), "홍길동:42:가:가|ab  |");
  // Here the format itself is the string's own buffer. It holds no percent sign, so the text must
  // come out unchanged.
  s.Format(s.GetString());
  EXPECT_EQ(Utf8(s), "홍길동:42:가:가|ab  |");
  // One decimal gives "3.1", and zeros fill it up to five characters.
  s.AppendFormat(u"%05.1f", 3.14159);
  EXPECT_EQ(Utf8(s.Right(5)), "003.1");

  CStringA a;
  // In an 8-bit format the roles turn round: %s takes 8-bit text, and %ls takes wide text that is
  // encoded to CP949.
  a.Format("%s=%s %ls", CStringA("k"), ansi, name);
  EXPECT_STREQ(a, "k=\xB0\xA1 \xC8\xAB\xB1\xE6\xB5\xBF");

  CString longer;
  // A field of 5000 plus two brackets makes 5002 characters, so the result needs far more room
  // than the short format suggests.
  longer.Format(u"[%5000s]", u"x");
  EXPECT_EQ(longer.GetLength(), 5002);
  EXPECT_EQ(longer.Right(2), u"x]");
  longer.Format(u"%s%s", longer, longer);
  EXPECT_EQ(longer.GetLength(), 10004);

  // The project's typed formatters and text functions take a CString as it is.
  EXPECT_EQ(Utf8(CString(platform::StrFormatT(u"<%s|%s>", name, ansi).c_str())), "<홍길동|가>");
  EXPECT_EQ(platform::WideToUtf8(name), "홍길동");

  // FormatV needs a va_list, which only a variadic function can supply, hence this small wrapper.
  auto viaV = [](CString& out, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    out.FormatV(format, args);
    va_end(args);
  };
  viaV(s, u"%s/%d/%hs", name.GetString(), -7, "z");
  EXPECT_EQ(Utf8(s), "홍길동/-7/z");
}

TEST(CString, BufferAccess) {
  CString s(u"abc");
  const CString shared(s);
  // Asks for room for 10 characters while the text is shared, so s has to get its own buffer
  // before the writes below.
  char16_t* p = s.GetBuffer(10);
  EXPECT_EQ(std::u16string_view(p, 3), u"abc");
  const CString copyWhileLocked(s);  // must not share the buffer being written
  p[3] = u'd';
  p[4] = u'e';
  // ReleaseBuffer without a length finds the end by the terminator, so the caller has to write one
  // after the last character.
  p[5] = 0;
  s.ReleaseBuffer();
  EXPECT_EQ(s, u"abcde");
  EXPECT_EQ(shared, u"abc");
  EXPECT_EQ(copyWhileLocked, u"abc");

  p = s.GetBuffer();
  p[0] = u'X';
  // An explicit length wins over the terminator: two of the five characters remain.
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, u"Xb");

  CString t;
  // The test writes four characters and no terminator, and still expects ReleaseBuffer to keep
  // exactly four.
  p = t.GetBufferSetLength(4);
  std::copy_n(u"wxyz", 4, p);
  t.ReleaseBuffer();
  EXPECT_EQ(t, u"wxyz");
  t.GetBufferSetLength(2);
  t.ReleaseBufferSetLength(2);
  EXPECT_EQ(t, u"wx");

  CString u;
  u.Preallocate(100);
  // Kept to prove that the 100 appends below cause no reallocation; an equal pointer means the
  // buffer stayed in place.
  const char16_t* before = u.GetString();
  for (int i = 0; i < 100; ++i) u += u'q';
  EXPECT_EQ(u.GetString(), before) << "preallocated room is used";
  u.Truncate(3);
  // Giving back spare room may move the text but must not alter it.
  u.FreeExtra();
  EXPECT_EQ(u, u"qqq");

  // A release without a buffer outstanding on a shared text changes only this string.
  CString v(u"abc");
  const CString w(v);
  // A length beyond the three characters held must not extend the text.
  v.ReleaseBuffer(99);
  EXPECT_EQ(v, u"abc");
  EXPECT_EQ(w, u"abc");
  // Index 2 is the length; reading there or further on gives 0.
  EXPECT_EQ(CString(u"ab").GetAt(2), 0);
  EXPECT_EQ(CString(u"ab").GetAt(9), 0);
  EXPECT_EQ(CString(u"ab")[1], u'b');
}

// A byte-wise implementation would take the second byte of a double-byte character for a letter.
// Case changes, searches, removals and trims must therefore step over whole characters. Positions
// and lengths still count bytes, which puts the 'a' at index 2 of 5 bytes.
TEST_F(CStringAnsiTest, AnsiTextKeepsDoubleByteCharactersWhole) {
  // U+AC02 is 0x81 0x41 in CP949: its trail byte is the letter 'A'.
  const CStringA trail(u"갂a갂");
  // Every row below depends on these exact bytes, so the test stops here if the conversion gives
  // others.
  ASSERT_STREQ(trail, "\x81\x41" "a" "\x81\x41");
  struct Row {
    const char* what;
    std::function<int(CStringA&)> op;
    const char* want;
    int result;
  } rows[] = {
      {"MakeUpper", [](CStringA& s) { return s.MakeUpper().GetLength(); }, "\x81\x41" "A" "\x81\x41", 5},
      {"MakeLower", [](CStringA& s) { return s.MakeLower().GetLength(); }, "\x81\x41" "a" "\x81\x41", 5},
      {"MakeReverse", [](CStringA& s) { return s.MakeReverse().GetLength(); }, "\x81\x41" "a" "\x81\x41", 5},
      {"Find trail", [](CStringA& s) { return s.Find('A'); }, "\x81\x41" "a" "\x81\x41", -1},
      {"Find text trail", [](CStringA& s) { return s.Find("Aa"); }, "\x81\x41" "a" "\x81\x41", -1},
      {"Find letter", [](CStringA& s) { return s.Find('a'); }, "\x81\x41" "a" "\x81\x41", 2},
      {"ReverseFind trail", [](CStringA& s) { return s.ReverseFind('A'); }, "\x81\x41" "a" "\x81\x41", -1},
      {"Replace trail", [](CStringA& s) { return s.Replace('A', 'B'); }, "\x81\x41" "a" "\x81\x41", 0},
      {"Replace text", [](CStringA& s) { return s.Replace("A", "B"); }, "\x81\x41" "a" "\x81\x41", 0},
      {"Remove trail", [](CStringA& s) { return s.Remove('A'); }, "\x81\x41" "a" "\x81\x41", 0},
      {"Remove letter", [](CStringA& s) { return s.Remove('a'); }, "\x81\x41\x81\x41", 1},
      {"TrimRight", [](CStringA& s) { s.TrimRight('A'); return s.GetLength(); }, "\x81\x41" "a" "\x81\x41", 5},
      {"Trim set", [](CStringA& s) { s.Trim("\x81\x41"); return s.GetLength(); }, "a", 1},
      {"FindOneOf", [](CStringA& s) { return s.FindOneOf("Aa"); }, "\x81\x41" "a" "\x81\x41", 2},
      {"CompareNoCase", [](CStringA& s) { return s.CompareNoCase("\x81\x61" "a" "\x81\x41"); }, "\x81\x41" "a" "\x81\x41", -1},
      {"CompareNoCase letter", [](CStringA& s) { return s.CompareNoCase("\x81\x41" "A" "\x81\x41"); }, "\x81\x41" "a" "\x81\x41", 0},
  };
  for (const Row& r : rows) {
    // Each row starts from a new copy, so an edit in one row cannot affect the next.
    CStringA s(trail);
    // In the first CompareNoCase row the trail bytes 0x41 and 0x61 differ only as ASCII case
    // would. They belong to different characters, so the result is -1 and not 0.
    EXPECT_EQ(r.op(s), r.result) << r.what;
    EXPECT_STREQ(s, r.want) << r.what;
  }
  CStringA reversed("ab\xB0\xA1" "c");
  // The characters change order, but the two bytes 0xB0 0xA1 keep theirs.
  EXPECT_STREQ(reversed.MakeReverse(), "c\xB0\xA1" "ba");
  int pos = 0;
  const CStringA list("\x81\x41,x");
  // The delimiter set holds 'A', equal to the trail byte 0x41. The token must run on to the comma.
  EXPECT_STREQ(list.Tokenize("A,", pos), "\x81\x41");
}

// Eight threads copy, change and drop strings that start from the same shared text, so the
// bookkeeping behind the sharing is used concurrently.
TEST(CString, CopiesAreIndependentAcrossThreads) {
  const CString shared(u"shared text ");
  std::vector<std::thread> threads;
  // Each thread writes only its own element, which needs no lock. Failures are counted here and
  // checked once after the threads end.
  std::vector<int> bad(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20000; ++i) {
        CString mine(shared);
        CString other = mine;
        // The first change to a copy: it must move to its own storage while other and shared keep
        // the old text.
        mine += static_cast<char16_t>(u'0' + t);
        // The shared text has 12 characters, so the appended digit makes 13 and sits at index 12.
        if (mine.GetLength() != 13 || mine[12] != u'0' + t || other != shared) ++bad[t];
      }
    });
  }
  // The counters may be read only after every thread has finished.
  for (auto& th : threads) th.join();
  EXPECT_EQ(bad, std::vector<int>(8, 0));
  EXPECT_EQ(shared, u"shared text ");
}

TEST(CString, HashesAsItsText) {
  std::unordered_set<CString> set{CString(u"a"), CString(u"b")};
  EXPECT_EQ(set.count(CString(u"a")), 1u);
  EXPECT_EQ(set.count(CString(u"c")), 0u);
  // The hash equals that of a view of the same characters, so it depends on the text and not on
  // which buffer holds it.
  EXPECT_EQ(std::hash<CString>()(CString(u"xyz")), std::hash<std::u16string_view>()(u"xyz"));
  EXPECT_EQ(std::hash<CStringA>()(CStringA("xyz")), std::hash<std::string_view>()("xyz"));
}

}  // namespace
