/*
 * Checks the functions that split delimited text into arrays, maps, pairs and table rows, together
 * with lookups over such lists. The splitters differ in details that are easy to mix up: whether
 * the container is emptied or appended to, whether blank items use up a position, and whether the
 * result counts items or new entries. Pointers kept in the containers are mostly heap copies, so
 * the tests hand them to the matching release helper at the end. Texts, Plain and Cells first turn
 * results into standard strings, so that contents are compared and not addresses.
 */
#include "str_split_lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using V = std::vector<std::u16string>;

// Copies the items to standard strings so that whole arrays compare with one EXPECT_EQ.
V Texts(const CStringArray& a) {
  V out;
  for (const CString& s : a) out.push_back(s.ToStdString());
  return out;
}
// Rebuilds a map keyed by character pointers as one keyed by string values. It serves both
// comparators, cmp_str and cmp_str_nocase, and the copy stays valid after the source map is
// released.
template <class Map>
std::map<std::u16string, int> Plain(const Map& m) {
  std::map<std::u16string, int> out;
  for (const auto& [k, v] : m) out[k] = v;
  return out;
}
using Named = std::map<std::u16string, int>;

// The keep flag concerns just the piece after the last separator: "a, b,," gives 3 items without
// it and 4 with it, while the empty item in the middle stays either way. Trimming comes first, so
// a final " " counts as an item when untrimmed and is dropped once trimmed to nothing. Empty text
// gives 0 even with keep.
TEST(SplitListsTest, StringArray) {
  struct Case {
    const TCHAR* text;
    BOOL trim, keep;
    int result;
    V items;
  } cases[] = {
      {u"a, b,,", TRUE, FALSE, 3, {u"a", u"b", u""}},
      {u"a, b,,", TRUE, TRUE, 4, {u"a", u"b", u"", u""}},
      {u"a, b,, ", FALSE, FALSE, 4, {u"a", u" b", u"", u" "}},
      {u"a, b,, ", TRUE, FALSE, 3, {u"a", u"b", u""}},
      {u" 서울 ,부산", TRUE, FALSE, 2, {u"서울", u"부산"}},
      {u"one", FALSE, FALSE, 1, {u"one"}},
      {u"", FALSE, TRUE, 0, {}},
  };
  for (const auto& c : cases) {
    CStringArray a;
    a.Add(u"old");  // appended to, not emptied
    EXPECT_EQ(StrSplitText2StringArray(c.text, &a, u',', c.trim, c.keep), c.result);
    // The expected array starts with the older item, though the result counts just the new ones.
    V want{u"old"};
    want.insert(want.end(), c.items.begin(), c.items.end());
    EXPECT_EQ(Texts(a), want);
  }
  CStringArray a;
  EXPECT_EQ(StrSplitText2StringArray(nullptr, &a, u',', TRUE, TRUE), 0);
  EXPECT_EQ(StrSplitText2StringArray(u"a", nullptr, u',', TRUE, TRUE), 0);
}

// Items are trimmed and an empty last item is not stored, so "a,b," fills two slots. Splitting
// stops once count slots are full, which makes the result 3 for six items with room for three.
TEST(SplitListsTest, StringPtrNeverStoresPastTheArray) {
  struct Case {
    const TCHAR* text;
    int count, result;
    V items;  // the whole array of 4 afterwards
  } cases[] = {
      {u" a , b,,c", 4, 4, {u"a", u"b", u"", u"c"}},
      {u"a,b,", 4, 2, {u"a", u"b", u"-", u"-"}},
      {u"a,b,c,d,e,f", 3, 3, {u"a", u"b", u"c", u"-"}},  // more items than room
      {u"한,글", 1, 1, {u"한", u"-", u"-", u"-"}},
      {u"a,b", 0, 0, {u"-", u"-", u"-", u"-"}},
      {u"", 4, 0, {u"-", u"-", u"-", u"-"}},
  };
  for (const auto& c : cases) {
    // There are four slots even when a smaller count is passed, so a store past the count would
    // replace a "-" and be noticed.
    CString items[4] = {u"-", u"-", u"-", u"-"};
    EXPECT_EQ(StrSplitText2StringPtr(c.text, items, u',', c.count), c.result) << c.count;
    V got;
    for (const CString& s : items) got.push_back(s.ToStdString());
    EXPECT_EQ(got, c.items);
  }
  // A long item keeps its first 499 characters.
  const std::u16string longItem(600, u'x');
  CString one[1];
  EXPECT_EQ(StrSplitText2StringPtr(longItem.c_str(), one, u',', 1), 1);
  EXPECT_EQ(one[0].GetLength(), 499);
  EXPECT_EQ(StrSplitText2StringPtr(u"a", nullptr, u',', 3), 0);
}

// An empty item between separators and a non-number both read as 0, and "-1" wraps to 0xFFFFFFFF
// in the unsigned arrays. A blank last item is not counted, so " 4 , 5 , " gives 2.
TEST(SplitListsTest, NumberArraysAndIntMap) {
  struct Case {
    const TCHAR* text;
    int result;
    std::vector<DWORD> values;
  } cases[] = {
      {u"1,,3", 3, {1, 0, 3}}, {u"7", 1, {7}}, {u"1,2,", 2, {1, 2}}, {u" 4 , 5 , ", 2, {4, 5}},
      {u"-1,x", 2, {0xFFFFFFFFu, 0}}, {u"", 0, {}},
  };
  for (const auto& c : cases) {
    CDWordArray d;
    CUIntArray u;
    EXPECT_EQ(StrSplitText2DWordArray(c.text, &d, u','), c.result);
    EXPECT_EQ(StrSplitText2UIntArray(c.text, &u, u','), c.result);
    EXPECT_EQ(std::vector<DWORD>(d.begin(), d.end()), c.values);
    EXPECT_EQ(std::vector<UINT>(u.begin(), u.end()), std::vector<UINT>(c.values.begin(), c.values.end()));
  }
  // The result counts items, not entries: 3, 5, the empty one and the second 5 make 4. Key 3 was
  // there before and keeps its 100, while new keys get the 9 passed in.
  std::map<int, int> m{{3, 100}};
  EXPECT_EQ(StrSplitText2IntMap(u"3;5;;5;", &m, u';', 9), 4);  // empty middle item reads 0
  EXPECT_EQ(m, (std::map<int, int>{{0, 9}, {3, 100}, {5, 9}}));
  EXPECT_EQ(StrSplitText2IntMap(nullptr, &m, u';', 9), 0);
  EXPECT_EQ(StrSplitText2DWordArray(u"1", nullptr, u','), 0);
}

// Empty parts and "." are dropped, and ".." removes the part before it, so a\b\..\c leaves a and
// c. A ".." with nothing left to remove fails the whole path: the result is 0 and the list is
// empty, even when more parts follow.
TEST(SplitListsTest, PathComponents) {
  struct Case {
    const TCHAR* path;
    int result;
    V parts;
  } cases[] = {
      {u"a\\b\\..\\c", 2, {u"a", u"c"}}, {u"..\\a", 0, {}},  {u"\\a\\.\\b\\\\c\\", 3, {u"a", u"b", u"c"}},
      {u"a\\..\\..\\b", 0, {}},           {u"문서\\사진", 2, {u"문서", u"사진"}}, {u"", 0, {}},
  };
  for (const auto& c : cases) {
    for (BOOL copy : {TRUE, FALSE}) {
      // A fresh writable buffer for each pass, since without copying the parts live inside it.
      std::u16string buf = c.path;
      std::vector<TCHAR*> parts;
      EXPECT_EQ(StrSplitTextToStringArrays(buf.data(), u'\\', &parts, copy), c.result) << copy;
      V got;
      for (TCHAR* p : parts) got.push_back(p);
      EXPECT_EQ(got, c.parts);
      if (copy) {
        EXPECT_EQ(buf, c.path);  // the caller's text stays
        // Copied parts are separate allocations and have to be released; the parts of the other
        // branch belong to buf and must not be.
        StrFreeStringList(&parts);
      } else {
        for (TCHAR* p : parts) EXPECT_TRUE(p >= buf.data() && p < buf.data() + buf.size());
      }
    }
  }
  // A writable array, because the function takes a non-const pointer and the parts point into it.
  // The ".." removes z, leaving x, y and w.
  char a[] = "x/y/./z/../w";
  std::vector<char*> pa;
  EXPECT_EQ(StrSplitTextToStringArraysA(a, '/', &pa, FALSE), 3);
  EXPECT_STREQ(pa[2], "w");
  EXPECT_EQ(StrSplitTextToStringArrays(nullptr, u'\\', nullptr, TRUE), 0);
}

// Items are split at any character of seps, trimmed, cleared of the remove text and put through
// the format; a null format uses the item as it is. The joiner goes in front of later items, and a
// piece already contained in the output is skipped and not counted. That containment check
// includes the joiner, which is why "a;a;b" joined by "+" keeps both a's.
TEST(SplitListsTest, FormattedJoin) {
  struct Case {
    const TCHAR *text, *seps, *format, *remove, *joiner;
    int result;
    const TCHAR* out;
  } cases[] = {
      {u"a; b,c", u";,", u"[%s]", nullptr, u", ", 3, u"[a], [b], [c]"},
      {u"a;a;b", u";", u"%s", nullptr, u"+", 3, u"a+a+b"},  // "+a" is not yet in "a"
      {u"b;a;b", u";", u"%s", nullptr, nullptr, 2, u"ba"},   // the second "b" is
      {u"x.h; y.h", u";", u"#include \"%s\"", u".h", u"\n", 2, u"#include \"x\"\n#include \"y\""},
      {u" ; ;", u";", u"%s", nullptr, nullptr, 0, u""},
      {u"한글,영어", u",", nullptr, nullptr, u"/", 2, u"한글/영어"},
  };
  for (const auto& c : cases) {
    CString out;
    const int n = StrSplitTextToCStringWithFormat(&out, c.text, c.seps, c.format, c.remove, c.joiner);
    EXPECT_EQ(n, c.result) << c.result;
    EXPECT_EQ(out.ToStdString(), c.out);
  }
  // Existing output is extended, and it also takes part in the duplicate check: "[a]" is found, so
  // just "[b]" is added and the result is 1.
  CString out = u"[a]";
  EXPECT_EQ(StrSplitTextToCStringWithFormat(&out, u"a,b", u",", u"[%s]", nullptr, nullptr), 1);  // [a] present
  EXPECT_EQ(out.ToStdString(), u"[a][b]");
  EXPECT_EQ(StrSplitTextToCStringWithFormat(nullptr, u"a", u",", nullptr, nullptr, nullptr), 0);
}

// With keep, the item "apple=3" as a whole becomes the key and still maps to 3. The item "plum=0"
// is keyed as "plum" in both modes, and a name without a number gets the default 0.
TEST(SplitListsTest, TextAndNumberLists) {
  struct Case {
    BOOL keep;
    Named want;
  } cases[] = {
      {FALSE, {{u"apple", 3}, {u"pear", 0}, {u"plum", 0}}},
      {TRUE, {{u"apple=3", 3}, {u"pear", 0}, {u"plum", 0}}},
  };
  for (const auto& c : cases) {
    std::map<TCHAR*, int, cmp_str> m;
    // The planted key is heap memory because the splitter empties the map itself. The expected
    // contents show that the entry is gone afterwards.
    m.emplace(static_cast<TCHAR*>(std::calloc(1, sizeof(TCHAR))), 1);  // emptied first
    EXPECT_EQ(StrSplitTextAndNumberList(u"apple=3; pear ; plum=0;", &m, u'=', u';', 0, c.keep), 3);
    EXPECT_EQ(Plain(m), c.want);
    StrFreeStrIntMapList(&m);
  }
  // Under this comparator "Apple" and "APPLE" are one key, so three items are counted but two
  // entries result.
  std::map<TCHAR*, int, cmp_str_nocase> m2;
  EXPECT_EQ(StrSplitTextAndNumberList2(u"Apple=1;APPLE=2; 사과 =5", &m2, u'=', u';', 0, FALSE), 3);
  EXPECT_EQ(Plain(m2), (Named{{u"Apple", 1}, {u"사과", 5}}));  // first entry kept, later still counted
  StrFreeStrIntMap2List(&m2);

  // Work limits: 999 characters for the case-sensitive map, 199 for its twin.
  const std::u16string longName(1200, u'n');
  std::map<TCHAR*, int, cmp_str> m;
  StrSplitTextAndNumberList(longName.c_str(), &m, u'=', u';', 0, FALSE);
  // Asserted because the next line dereferences begin(), which an empty map does not allow.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(std::u16string(m.begin()->first).size(), 999u);
  StrFreeStrIntMapList(&m);
  StrSplitTextAndNumberList2(longName.c_str(), &m2, u'=', u';', 0, FALSE);
  EXPECT_EQ(std::u16string(m2.begin()->first).size(), 199u);
  StrFreeStrIntMap2List(&m2);
  EXPECT_EQ(StrSplitTextAndNumberList(u"a", nullptr, u'=', u';', 0, FALSE), 0);
}

TEST(SplitListsTest, PositionMaps) {
  std::map<TCHAR*, int, cmp_str> m;
  // Positions run cpu 0, ram 1, second cpu 2, disk 3. The '#' item and the empty one take no
  // position, but the repeated cpu does, which is why the last value is 3 while the first cpu
  // keeps 0.
  EXPECT_EQ(StrSplitTextAndPosIndexList(u"cpu; #skip ;ram;;cpu; 디스크", &m, u';', u'#', TRUE), 4);
  EXPECT_EQ(Plain(m), (Named{{u"cpu", 0}, {u"ram", 1}, {u"디스크", 3}}));
  // The older entries disappear, so the map is emptied first. With the last argument FALSE the
  // stored values are 0 instead of positions.
  EXPECT_EQ(StrSplitTextAndPosIndexList(u"a;b", &m, u';', 0, FALSE), 2);
  EXPECT_EQ(Plain(m), (Named{{u"a", 0}, {u"b", 0}}));
  StrFreeStrIntMapList(&m);

  std::map<TCHAR*, cpu_mem_usage_s*, cmp_str> u;
  // The third item begins with ';', passed here as the skip character, and is ignored. The
  // repeated core0 is counted, giving 3, but adds no second record.
  EXPECT_EQ(StrSplitCpuMemUsageTextAndPosIndexList(u"core0,core1,;core2,core0", &u, u',', u';', TRUE), 3);
  ASSERT_EQ(u.size(), 2u);
  for (const auto& [k, rec] : u) {
    const int want = std::u16string(k) == u"core0" ? 0 : 1;
    EXPECT_EQ(rec->pos_index, want);
    EXPECT_EQ(rec->list_index, want);
    // The usage data of a new record starts zeroed.
    for (BYTE b : rec->data) EXPECT_EQ(b, 0);
  }
  // The earlier records are replaced, leaving x as the sole entry, so begin() on the next line is
  // valid.
  EXPECT_EQ(StrSplitCpuMemUsageTextAndPosIndexList(u"x", &u, u',', 0, FALSE), 1);
  EXPECT_EQ(u.begin()->second->pos_index, 0);
  GfxCpuRamUsageMapClear(&u);
}

// The number before ':' is the id; without one, the position starting at 1 is used, so
// "3:red;green" gives ids 3 and 2. Blank items and repeated ids still use up a position: x is
// fifth in its row and gets id 5. The first text of a repeated id stays, and an empty piece after
// the last separator is not counted.
TEST(SplitListsTest, IdTextList) {
  struct Case {
    const TCHAR *text, *prefix;
    int result;
    std::map<DWORD, std::u16string> want;
  } cases[] = {
      {u"3:red;green", nullptr, 2, {{3, u"red"}, {2, u"green"}}},
      {u"1: 하나 ;2:둘;1:again; ;x", u"색-", 5, {{1, u"색-하나"}, {2, u"색-둘"}, {5, u"색-x"}}},
      {u"a;b;", nullptr, 2, {{1, u"a"}, {2, u"b"}}},
  };
  for (const auto& c : cases) {
    std::map<DWORD, TCHAR*> m;
    m[77] = static_cast<TCHAR*>(std::calloc(2, sizeof(TCHAR)));  // emptied first
    EXPECT_EQ(StrSplitIdTextList(c.text, &m, u':', u';', c.prefix), c.result);
    std::map<DWORD, std::u16string> got;
    for (const auto& [k, v] : m) got[k] = v;
    EXPECT_EQ(got, c.want);
    StrClearStringList(&m);
  }
  // Prefix and text together are cut at 99 characters.
  const std::u16string prefix(60, u'p'), text(60, u't');
  std::map<DWORD, TCHAR*> m;
  EXPECT_EQ(StrSplitIdTextList(text.c_str(), &m, u':', u';', prefix.c_str()), 1);
  // The 60 characters of the prefix leave room for 39 of the text.
  EXPECT_EQ(std::u16string(m[1]), prefix + std::u16string(39, u't'));
  StrClearStringList(&m);
}

// The last argument decides whether the map is emptied first. Unlike the position maps above,
// duplicates and blanks use up no index here: after A1 and B2, the second A1 is passed over and C3
// gets 2. The index restarts with every call, so D4 gets 0 although three entries already exist.
TEST(SplitListsTest, CellRefs) {
  std::map<TCHAR*, cell_ref_s*, cmp_str> m;
  EXPECT_EQ(StrSplitTextToCellRefs(u"A1, B2,A1,,C3", &m, u',', TRUE), 3);
  EXPECT_EQ(StrSplitTextToCellRefs(u"C3,D4", &m, u',', FALSE), 1);  // C3 present: one new entry
  Named idx;
  for (const auto& [k, rec] : m) {
    idx[k] = rec->index;
    EXPECT_EQ(rec->number, rec->index + 1);
    // A new record has its references at -1 and its block zeroed, so index 0 cannot be confused
    // with an unset reference.
    for (int r : rec->refs) EXPECT_EQ(r, -1);
    for (BYTE b : rec->block) EXPECT_EQ(b, 0);
  }
  EXPECT_EQ(idx, (Named{{u"A1", 0}, {u"B2", 1}, {u"C3", 2}, {u"D4", 0}}));
  EXPECT_EQ(StrSplitTextToCellRefs(u"E5", &m, u',', TRUE), 1);
  EXPECT_EQ(m.size(), 1u);
  StrFreeCellRefsMap(&m);
}

// A quoted part may contain separators. With strip both quotes vanish, also the lone one at the
// start of the rest; without strip the opening quote stays on the second part, while its closing
// quote is used up. An opening quote that is never closed takes in all the text up to the end, so
// there is one part. The result is the number of parts found.
TEST(SplitListsTest, TwoParts) {
  struct Case {
    const TCHAR* text;
    const TCHAR* seps;
    BOOL strip;
    int result;
    const TCHAR *first, *second, *rest;
  } cases[] = {
      {u"key = value", u"= ", FALSE, 2, u"key", u"value", u""},
      {u"key=\"a b\" tail more", u"= ", TRUE, 2, u"key", u"a b", u"tail more"},
      {u"key=\"a b\" 'x y' z", u"= ", FALSE, 2, u"key", u"\"a b", u"'x y' z"},
      {u"key='x y' \"z", u"= ", TRUE, 2, u"key", u"x y", u"z"},
      {u"  only", u"=", FALSE, 1, u"only", u"", u""},
      {u"'never closed = x", u"=", TRUE, 1, u"never closed = x", u"", u""},
      {u"이름=홍길동", u"=", FALSE, 2, u"이름", u"홍길동", u""},
      {u"", u"=", FALSE, 0, u"", u"", u""},
  };
  for (const auto& c : cases) {
    // Filled beforehand so that parts which are not found prove to be emptied.
    CString first = u"x", second = u"x", rest = u"x";
    EXPECT_EQ(StrSplitText2_(c.text, &first, &second, c.seps, c.strip, &rest), c.result);
    EXPECT_EQ(first.ToStdString(), c.first);
    EXPECT_EQ(second.ToStdString(), c.second);
    EXPECT_EQ(rest.ToStdString(), c.rest);
  }
  CString a, b;
  // The rest is optional and may be null, whereas a null second part or null separators make the
  // call return 0.
  EXPECT_EQ(StrSplitText2_(u"a=b=c", &a, &b, u"=", FALSE, nullptr), 2);
  EXPECT_EQ(StrSplitText2_(u"a=b", &a, nullptr, u"=", FALSE, nullptr), 0);
  EXPECT_EQ(StrSplitText2_(u"a=b", &a, &b, nullptr, FALSE, nullptr), 0);
}

// Zero separators stand for ';' between items and ':' after the number. Names match without regard
// to case, and an item lacking a number gets its position from 1. Blank items are not counted,
// unlike in the id list: "one; ;two" gives 2 for two.
TEST(SplitListsTest, NameIndexAndBriefWords) {
  struct Case {
    const TCHAR *list, *name;
    TCHAR item, index;
    int result;
  } cases[] = {
      {u"1:one;2:two", u"TWO", 0, 0, 2}, {u"one;two", u"two", 0, 0, 2}, {u"one; ;two", u"two", 0, 0, 2},
      {u"7=일곱|8=여덟", u"여덟", u'|', u'=', 8}, {u"one;two", u"three", 0, 0, -1}, {u"", u"x", 0, 0, -1},
      {u"a", u"", 0, 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrFindNameIndexFromString(c.list, c.name, c.item, c.index), c.result);
  EXPECT_EQ(StrFindNameIndexFromString(nullptr, u"a", 0, 0), -1);

  // Each entry reads "brief;full" and matches when its brief word occurs in the text. The first
  // two entries can never match, having no separator or no brief word, yet they keep their places,
  // so results are plain indexes into the list. The entries are heap copies because the list is
  // released at the end.
  std::vector<TCHAR*> entries;
  for (const TCHAR* e : {u"no separator", u";empty brief", u"스벅 ; 스타벅스", u"삼성;$삼성전자"}) {
    entries.push_back(tcsdup(e));
  }
  // The kind is always two characters plus a NUL. A '$' before the full name selects the first
  // kind checked below and is not copied into the name; otherwise the second kind is written.
  TCHAR full[100], kind[3];
  EXPECT_EQ(StrFindFullNameByBriefWord(u"오늘 삼성 주식", &entries, full, kind), 3);
  EXPECT_EQ(std::u16string(full), u"삼성전자");
  EXPECT_EQ(std::u16string(kind), u"기업");
  EXPECT_EQ(StrFindFullNameByBriefWord(u"스벅 커피", &entries, full, nullptr), 2);
  EXPECT_EQ(std::u16string(full), u"스타벅스");
  EXPECT_EQ(StrFindFullNameByBriefWord(u"스벅 커피", &entries, full, kind), 2);
  EXPECT_EQ(std::u16string(kind), u"개인");
  EXPECT_EQ(StrFindFullNameByBriefWord(u"nothing", &entries, full, kind), -1);
  EXPECT_EQ(StrFindFullNameByBriefWord(u"삼성", &entries, nullptr, kind), -1);
  // A long full name keeps 99 characters.
  const std::u16string longEntry = u"x;" + std::u16string(150, u'f');
  entries.push_back(tcsdup(longEntry.c_str()));
  EXPECT_EQ(StrFindFullNameByBriefWord(u"x", &entries, full, kind), 4);
  EXPECT_EQ(std::u16string(full).size(), 99u);
  StrFreeStringList(&entries);
}

// A pattern is split at its dot, and name and extension are each compared as a prefix ignoring
// case, so "*.c" accepts main.cpp and "abc.h" accepts abcdef.h. Text after a star is ignored, as
// "*.c*x" shows. A pattern without a dot takes its star literally: "res*" rejects resource.h but
// accepts res*.h.
TEST(SplitListsTest, FileNamePatterns) {
  struct Case {
    const TCHAR* pattern;
    const TCHAR* name;
    int result;
  } cases[] = {
      {u"*.c", u"main.cpp", 1},     {u"*.c", u"main.h", 0},      {u"res*.*", u"resource.h", 1},
      {u"res*", u"resource.h", 0},  {u"res*", u"res*.h", 1},     {u"*.CPP", u"a.cpp", 1},
      {u"abc.h", u"abcdef.h", 1},   {u"abc.h", u"ab.h", 0},      {u"*.c*x", u"a.cpp", 1},
      {u"*.*", u"noext", 1},        {u"*.txt", u"noext", 0},     {u"보고서*.xls", u"보고서_3월.xlsx", 1},
  };
  for (const auto& c : cases) {
    std::vector<TCHAR*> patterns{tcsdup(c.pattern)};
    EXPECT_EQ(StrIsFileNameDetected(&patterns, c.name), c.result) << int(c.result);
    // A bare name passed as a path has to give the same answer.
    EXPECT_EQ(StrIsFilePathDetected(&patterns, c.name), c.result);
    StrFreeStringList(&patterns);
  }
  // One matching pattern in the list is enough; here the second one decides.
  std::vector<TCHAR*> patterns{tcsdup(u"*.h"), tcsdup(u"*.cpp")};
  EXPECT_EQ(StrIsFileNameDetected2(&patterns, u"main", u"cpp"), 1);
  EXPECT_EQ(StrIsFileNameDetected2(&patterns, u"main", u"txt"), 0);
  EXPECT_EQ(StrIsFileNameDetected2(nullptr, u"main", u"cpp"), 0);
  StrFreeStringList(&patterns);
}

// Two files are linked when their paths agree apart from the extension, ignoring case. When an
// extension list is given, main.txt fails because .txt is not on it. Names that are equal without
// having extensions still count as linked, even with a list.
TEST(SplitListsTest, LinkedFileTypes) {
  struct Case {
    const TCHAR *first, *second, *exts;
    int result;
  } cases[] = {
      {u"C:\\src\\Main.cpp", u"c:\\src\\main.h", nullptr, 1},
      {u"C:\\src\\main.cpp", u"C:\\src\\.\\main.h", nullptr, 1},  // "\.\" reads as "\"
      {u"C:\\src\\.\\main.cpp", u"C:\\src\\x\\main.h", nullptr, 0},
      {u"a.cpp", u"b.h", nullptr, 0},
      {u"main.cpp", u"main.h", u".cpp;.h", 1},
      {u"main.txt", u"main.h", u".cpp;.h", 0},
      {u"Makefile", u"makefile", u".cpp", 1},
      {u"Makefile", u"main.h", nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StrIsLinkedFileTypes(c.first, c.second, c.exts), c.result) << c.result;
  EXPECT_EQ(StrIsLinkedFileTypes(nullptr, u"a", nullptr), 0);
}

// Copies the cells by value, so the result does not depend on the rows, which are released later.
std::vector<V> Cells(const std::vector<std::vector<TCHAR*>*>& rows) {
  std::vector<V> out;
  for (const auto* r : rows) {
    V row;
    for (const TCHAR* c : *r) row.push_back(c);
    out.push_back(row);
  }
  return out;
}

// The last two arguments are the first row to take keys from and the key column, so row 0 acts as
// a header in the table. Cells are trimmed of blanks, tabs and CR. An empty line in the middle
// counts as a row without cells and adds no key, but the newline at the very end opens no further
// row. A separator at the end of a row does add an empty cell.
TEST(SplitListsTest, CsvTable) {
  struct Case {
    const TCHAR* text;
    int result;
    std::vector<V> rows;
    Named keys;
  } cases[] = {
      {u"이름,나이\r\n 홍길동 , 30\r\n\r\n김철수,\t25\t\r\n", 4,
       {{u"이름", u"나이"}, {u"홍길동", u"30"}, {}, {u"김철수", u"25"}},
       {{u"홍길동", 0}, {u"김철수", 0}}},
      {u"a,,b\nhead\na", 3, {{u"a", u"", u"b"}, {u"head"}, {u"a"}}, {{u"head", 0}, {u"a", 0}}},
      {u"x,", 1, {{u"x", u""}}, {}},
      {u"", 0, {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<TCHAR*>*> rows;
    std::map<TCHAR*, int, cmp_str> keys;
    EXPECT_EQ(StrParseCsvTextByRowAndColumns(c.text, &rows, &keys, u'\n', u',', 1, 0), c.result);
    EXPECT_EQ(Cells(rows), c.rows);
    EXPECT_EQ(Plain(keys), c.keys);
    StrFreeRowColumnTextMatrixList(&rows);
    StrFreeStrIntMapList(&keys);
  }
  // Key column 1 from row 1 on; value = the key column; no key map.
  std::vector<std::vector<TCHAR*>*> rows;
  std::map<TCHAR*, int, cmp_str> keys;
  // Keys come from the second column starting with the first row. The repeated k1 adds no entry,
  // and the stored value is the column number 1.
  EXPECT_EQ(StrParseCsvTextByRowAndColumns(u"a;k1|b;k2|c;k1", &rows, &keys, u'|', u';', 0, 1), 3);
  EXPECT_EQ(Plain(keys), (Named{{u"k1", 1}, {u"k2", 1}}));
  EXPECT_EQ(StrParseCsvTextByRowAndColumns(u"a;b", &rows, nullptr, u'|', u';', 0, 0), 1);
  // Rows are appended: three from the call before and one from this one.
  EXPECT_EQ(rows.size(), 4u);
  StrFreeRowColumnTextMatrixList(&rows);
  StrFreeStrIntMapList(&keys);
  // Cells cut at 4,999 characters, rows at 49,999.
  const std::u16string big = std::u16string(6000, u'c') + u"," + std::u16string(50000, u'd') + u"\nnext";
  // The row is first cut to 49,999 characters, leaving 43,998 of the d's, and that cell is then
  // cut again to 4,999. Reading has to resume after the real line end, or "next" would not be the
  // second row.
  EXPECT_EQ(StrParseCsvTextByRowAndColumns(big.c_str(), &rows, nullptr, u'\n', u',', 0, 0), 2);
  ASSERT_EQ(rows[0]->size(), 2u);
  EXPECT_EQ(std::u16string((*rows[0])[0]).size(), 4999u);
  EXPECT_EQ(std::u16string((*rows[0])[1]).size(), 4999u);
  EXPECT_EQ(std::u16string((*rows[1])[0]), u"next");
  StrFreeRowColumnTextMatrixList(&rows);
  std::u16string wide;
  // Builds 60,000 characters, well over the row limit.
  for (int i = 0; i < 30000; ++i) wide += u"a,";
  EXPECT_EQ(StrParseCsvTextByRowAndColumns(wide.c_str(), &rows, nullptr, u'\n', u',', 0, 0), 1);
  EXPECT_EQ(rows[0]->size(), 25000u);  // 49,999 characters: 24,999 "a," and an "a"
  StrFreeRowColumnTextMatrixList(&rows);
  EXPECT_EQ(StrParseCsvTextByRowAndColumns(u"a", nullptr, nullptr, u'\n', u',', 0, 0), 0);
  // A row separator of 0 is refused, just like a missing row list.
  EXPECT_EQ(StrParseCsvTextByRowAndColumns(u"a", &rows, nullptr, 0, u',', 0, 0), 0);
}

}  // namespace
