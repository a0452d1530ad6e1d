#include "str_value_maps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../string_values_xml.h"
#include "platform/base/tchar.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::WriteFile;

// A string map that releases itself.
struct StrMap {
  str_str_map_t m;
  ~StrMap() { StrFreeStrStrMapList(&m); }
  std::string At(const char* key) {
    auto it = m.find(const_cast<TCHAR*>(W(key).c_str()));
    if (it == m.end()) return "<missing>";
    return it->second ? U(it->second) : "<null>";
  }
};

std::string S(const TCHAR* t) { return t ? U(t) : "<null>"; }

TEST(StringValueMaps, AddByTextKeepsTheFirstValue) {
  StrMap map;
  EXPECT_EQ(GfxAddStringValuesByText(&map.m, u"a=1;b=2;a=3", u';', u'=', FALSE), 2);
  EXPECT_EQ(map.At("a"), "1");
  EXPECT_EQ(map.At("b"), "2");
  // Items without key or value are skipped; blanks around the parts are trimmed.
  EXPECT_EQ(GfxAddStringValuesByText(&map.m, u"=x; c = 3 ;d=;e;;b=9", u';', u'=', FALSE), 1);
  EXPECT_EQ(map.At("c"), "3");
  EXPECT_EQ(map.m.size(), 3u);
  EXPECT_EQ(GfxAddStringValuesByText(&map.m, u"z=26", u';', u'=', TRUE), 1);
  EXPECT_EQ(map.m.size(), 1u);
  EXPECT_EQ(GfxAddStringValuesByText(nullptr, u"a=1", u';', u'=', FALSE), 0);
  EXPECT_EQ(GfxAddStringValuesByText(&map.m, nullptr, u';', u'=', TRUE), 0);
  EXPECT_EQ(map.m.size(), 1u);
  // An item is read up to 299 characters.
  const std::u16string longItem = u"k=" + std::u16string(400, u'v');
  EXPECT_EQ(GfxAddStringValuesByText(&map.m, longItem.c_str(), u';', u'=', TRUE), 1);
  EXPECT_EQ(map.At("k").size(), 297u);
}

TEST(StringValueMaps, FindAndSet) {
  StrMap map;
  GfxAddStringValuesByText(&map.m, u"a=1", u';', u'=', FALSE);
  int changed = 7;
  EXPECT_EQ(S(GfxFindTextInStrStrMap(&map.m, u"a", FALSE, u"2", &changed)), "1");
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(S(GfxFindTextInStrStrMap(&map.m, u"a", TRUE, u"1", &changed)), "1");
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(S(GfxFindTextInStrStrMap(&map.m, u"a", TRUE, u"2", &changed)), "2");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(S(GfxFindTextInStrStrMap(&map.m, u"a", TRUE, nullptr, &changed)), "2");
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(S(GfxFindTextInStrStrMap(&map.m, u"b", FALSE, u"5", &changed)), "<null>");
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(S(GfxFindTextInStrStrMap(&map.m, u"b", TRUE, u"5", &changed)), "5");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(map.At("b"), "5");
  EXPECT_EQ(S(GfxFindTextInStrStrMap(&map.m, u"b", TRUE, u"6", nullptr)), "6");
  EXPECT_EQ(GfxFindTextInStrStrMap(nullptr, u"a", TRUE, u"1", &changed), nullptr);
  EXPECT_EQ(GfxFindTextInStrStrMap(&map.m, nullptr, TRUE, u"1", &changed), nullptr);
}

TEST(StringValueMaps, FindByValueIgnoresCase) {
  StrMap map;
  GfxAddStringValuesByText(&map.m, u"b=Seoul;a=SEOUL;c=Busan", u';', u'=', FALSE);
  EXPECT_EQ(S(GfxFindTextInStrStrMapByValue(&map.m, u"seoul")), "a");  // first in key order
  EXPECT_EQ(S(GfxFindTextInStrStrMapByValue(&map.m, u"Daegu")), "<null>");
  EXPECT_EQ(GfxFindTextInStrStrMapByValue(&map.m, nullptr), nullptr);
  EXPECT_EQ(GfxFindTextInStrStrMapByValue(nullptr, u"x"), nullptr);
}

TEST(StringValueMaps, UpdateValue) {
  StrMap map;
  GfxAddStringValuesByText(&map.m, u"a=Red;b=Blue", u';', u'=', FALSE);
  struct Case {
    const TCHAR *key, *key2, *value;
    int result;
    const char *key_read, *after;
  } cases[] = {
      {u"a", nullptr, u"RED", 0, "a", "Red"},  // equal without regard to case
      {u"a", nullptr, u"Green", 1, "a", "Green"},
      {u"x", u"b", u"Navy", 1, "b", "Navy"},  // second key
      {u"x", nullptr, u"Navy", 0, "b", "Navy"},
      {u"a", nullptr, u"", 1, "a", "<null>"},  // released, key kept
      {u"a", nullptr, u"Pink", 1, "a", "Pink"},
      {u"b", nullptr, nullptr, 1, "b", "<null>"},
      {nullptr, u"a", u"Gray", 0, "a", "Pink"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GfxUpdateStrMapValue(&map.m, c.key, c.key2, c.value), c.result) << S(c.key) << " " << S(c.value);
    EXPECT_EQ(map.At(c.key_read), c.after) << S(c.key) << " " << S(c.value);
  }
  EXPECT_EQ(map.m.size(), 2u);
  EXPECT_EQ(GfxUpdateStrMapValue(nullptr, u"a", nullptr, u"x"), 0);
}

TEST(StringValueMaps, NameNumberMap) {
  str_int_value_map_t map;
  EXPECT_NE(GfxInitStringIntMapByTextSplit(&map, u"1:Red;Green;3:Blue;;Red;7:", u';'), 0);
  auto num = [&](const char16_t* name) {
    auto it = map.find(const_cast<TCHAR*>(name));
    return it == map.end() ? -99 : it->second->value;
  };
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(num(u"Red"), 1);  // a later Red is skipped
  EXPECT_EQ(num(u"Green"), 1);
  EXPECT_EQ(num(u"Blue"), 3);
  EXPECT_EQ(num(u"7"), 7);  // an empty name part names the item by its number part
  EXPECT_EQ(map[const_cast<TCHAR*>(u"Blue")]->text1, nullptr);
  // A new text replaces the map; the record's texts are released with it.
  map.begin()->second->text2 = tcsdup(u"owned");
  EXPECT_NE(GfxInitStringIntMapByTextSplit(&map, u"Zero", u';'), 0);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(num(u"Zero"), 0);
  EXPECT_EQ(GfxInitStringIntMapByTextSplit(&map, u"", u';'), 0);
  EXPECT_EQ(GfxInitStringIntMapByTextSplit(nullptr, u"1:a", u';'), 0);
  EXPECT_EQ(map.size(), 1u);
  GfxClearStringIntValueMap(&map);
  EXPECT_TRUE(map.empty());
  GfxClearStringIntValueMap(nullptr);
}

TEST(StringValueMaps, WebApiUrlMap) {
  web_api_url_s records[2] = {};
  records[0].name = tcsdup(u"login");
  records[0].url = tcsdup(u"https://127.0.0.1/login");
  records[1].note = tcsdup(u"n");
  std::map<int, web_api_url_s*> map{{1, &records[0]}, {5, &records[1]}};
  EXPECT_EQ(GfxWebApiUrlFind(5, &map), &records[1]);
  EXPECT_EQ(GfxWebApiUrlFind(2, &map), nullptr);
  EXPECT_EQ(GfxWebApiUrlFind(1, nullptr), nullptr);
  GfxWebApiUrlClear(&map);
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(records[0].name, nullptr);
  EXPECT_EQ(records[0].url, nullptr);
  EXPECT_EQ(records[1].note, nullptr);
  GfxWebApiUrlClear(nullptr);
}

TEST(StringValueMaps, MenuSettingsFilesDoNothing) {
  const std::string dir = MakeTempDir("menu");
  const std::u16string path = W(dir + "/menu.xml");
  std::map<DWORD, cgroup_info_s*> groups;
  std::map<DWORD, cwnd_info_s*> windows;
  EXPECT_EQ(GfxSaveMenuSettingsToFile(path.c_str(), &groups, &windows, 0, nullptr), 0);
  EXPECT_EQ(GfxLoadMenuSettingsFromFile(path.c_str(), &groups, &windows, 0, nullptr), 0);
  EXPECT_EQ(ReadFile(dir + "/menu.xml"), "");
}

TEST(StringValueMaps, FreeStringMapList) {
  std::map<DWORD, TCHAR*> map{{3u, tcsdup(u"kim")}, {0xFFFFFFFFu, tcsdup(u"lee")}};
  GfxFreeStringMapList(&map);
  EXPECT_TRUE(map.empty());
  GfxFreeStringMapList(nullptr);
}

// ---- XML value files

class XmlValueFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("xmlvalues"); }
  std::u16string Path(const char* name) { return W(dir_ + "/" + name); }
  std::string dir_;
};

TEST_F(XmlValueFile, WrittenFormat) {
  StrMap map;
  GfxAddStringValuesByText(&map.m, u"b=x<y & z;a=\"q\"", u';', u'=', FALSE);
  GfxFindTextInStrStrMap(&map.m, u"k\"1", TRUE, u"v", nullptr);
  map.m[tcsdup(u"n")] = nullptr;  // not written
  const std::u16string path = Path("v.xml");
  EXPECT_GT(GfxWriteStringValuesXMLData(path.c_str(), &map.m, u"values", u"item", u"key", nullptr, u"P:"), 0);
  EXPECT_EQ(ReadFile(dir_ + "/v.xml"),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<values>\r\n"
            "\t<item key=\"a\">P:\"q\"</item>\r\n"
            "\t<item key=\"b\">P:x&lt;y &amp; z</item>\r\n"
            "\t<item key=\"k&quot;1\">P:v</item>\r\n"
            "</values>\r\n");
}

TEST_F(XmlValueFile, RoundTripWithoutLineTag) {
  StrMap map;
  GfxFindTextInStrStrMap(&map.m, u"formula", TRUE, u"a<b && c>d", nullptr);
  GfxFindTextInStrStrMap(&map.m, u"한글 \"키\"", TRUE, u"값 & 'x'", nullptr);
  const std::u16string path = Path("r.xml");
  ASSERT_GT(GfxWriteStringValuesXMLData(path.c_str(), &map.m, u"r", u"e", u"k", nullptr, nullptr), 0);
  StrMap back;
  EXPECT_EQ(GfxLoadStringValuesXMLData(path.c_str(), &back.m, u"r", u"e", u"k", nullptr, FALSE), 2);
  EXPECT_EQ(back.At("formula"), "a<b && c>d");
  EXPECT_EQ(back.At("한글 \"키\""), "값 & 'x'");
}

TEST_F(XmlValueFile, RoundTripWithLineTag) {
  StrMap map;
  GfxFindTextInStrStrMap(&map.m, u"sql", TRUE, u"SELECT a   \nFROM t\nWHERE a < 3\n", nullptr);
  GfxFindTextInStrStrMap(&map.m, u"one", TRUE, u"single", nullptr);
  const std::u16string path = Path("l.xml");
  ASSERT_GT(GfxWriteStringValuesXMLData(path.c_str(), &map.m, u"r", u"e", u"k", u"ln", nullptr), 0);
  EXPECT_NE(ReadFile(dir_ + "/l.xml").find("\t<e k=\"sql\">\r\n\t<ln>SELECT a</ln>\r\n\t<ln>FROM t</ln>\r\n"
                                           "\t<ln>WHERE a &lt; 3</ln>\r\n\t</e>\r\n"),
            std::string::npos);
  StrMap back;
  EXPECT_EQ(GfxLoadStringValuesXMLData(path.c_str(), &back.m, u"r", u"e", u"k", u"ln", FALSE), 2);
  EXPECT_EQ(back.At("sql"), "SELECT a\nFROM t\nWHERE a < 3\n");
  EXPECT_EQ(back.At("one"), "single\n");
}

TEST_F(XmlValueFile, ReadRules) {
  WriteFile(dir_ + "/in.xml",
            "<?xml version=\"1.0\"?>\n<other><e k=\"no\">x</e></other>\n<r>\n"
            "<e>no key</e><e k=\"a\">first</e><e k=\"a\">second</e><x k=\"b\">not an item</x>"
            "<e k=\"kept\">map</e><e k=\"long\"><ln>" + std::string(150, 'y') + "</ln><ln/></e></r>\n"
            "<r><e k=\"c\">second root</e></r>");
  StrMap map;
  GfxFindTextInStrStrMap(&map.m, u"kept", TRUE, u"old", nullptr);
  const std::u16string path = Path("in.xml");
  EXPECT_EQ(GfxLoadStringValuesXMLData(path.c_str(), &map.m, u"r", u"e", u"k", nullptr, FALSE), 2);
  EXPECT_EQ(map.At("a"), "first");
  EXPECT_EQ(map.At("kept"), "old");
  EXPECT_EQ(map.At("long"), "");
  EXPECT_EQ(map.At("b"), "<missing>");
  EXPECT_EQ(map.At("c"), "<missing>");  // only the first root element is read
  EXPECT_EQ(GfxLoadStringValuesXMLData(path.c_str(), &map.m, u"r", u"e", u"k", u"ln", TRUE), 3);
  EXPECT_EQ(map.At("long"), std::string(99, 'y') + "\n\n");  // lines cut at 99
  EXPECT_EQ(map.At("kept"), "");
}

TEST_F(XmlValueFile, AnsiFileIsDecodedFromTheCodePage) {
  // "값" in CP949 is B0 AA: not UTF-8, so the file is read as ANSI.
  WriteFile(dir_ + "/a.xml", "<r><e k=\"\xB0\xAA\">\xB0\xAA!</e></r>");
  StrMap map;
  const std::u16string path = Path("a.xml");
  EXPECT_EQ(GfxLoadStringValuesXMLData(path.c_str(), &map.m, u"r", u"e", u"k", nullptr, FALSE), 1);
  EXPECT_EQ(map.At("값"), "값!");
}

TEST_F(XmlValueFile, BadFilesLeaveTheMap) {
  StrMap map;
  GfxFindTextInStrStrMap(&map.m, u"keep", TRUE, u"1", nullptr);

  std::string nested;
  for (int i = 0; i < 300; ++i) nested += "<r>";
  // Markup inside quoted values must not hide the nesting: a million elements
  // would exhaust the parser's stack.
  std::string slashInValue = "<r>";
  for (int i = 0; i < 1000000; ++i) slashInValue += "<a x=\"/>\">";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"malformed", "<r><e k=\"a\">x</r>"},
      {"doctype", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"boom\">]><r><e k=\"a\">&x;</e></r>"},
      {"nested", nested + "<e k=\"a\">x</e>"},
      {"slash in a value", slashInValue},
  };
  for (const Case& c : cases) {
    WriteFile(dir_ + "/" + c.name, c.bytes);
    const std::u16string path = Path(c.name);
    EXPECT_EQ(GfxLoadStringValuesXMLData(path.c_str(), &map.m, u"r", u"e", u"k", nullptr, TRUE), 0) << c.name;
    EXPECT_EQ(map.At("keep"), "1") << c.name;
  }
  const std::u16string missing = Path("missing.xml");
  EXPECT_EQ(GfxLoadStringValuesXMLData(missing.c_str(), &map.m, u"r", u"e", u"k", nullptr, TRUE), 0);
  EXPECT_EQ(GfxLoadStringValuesXMLData(missing.c_str(), nullptr, u"r", u"e", u"k", nullptr, TRUE), 0);
  EXPECT_EQ(GfxLoadStringValuesXMLData(missing.c_str(), &map.m, u"r", nullptr, u"k", nullptr, TRUE), 0);
  EXPECT_EQ(map.m.size(), 1u);
  // Writing: missing arguments and a folder that does not exist.
  const std::u16string nowhere = W(dir_ + "/no/such/folder/v.xml");
  EXPECT_EQ(GfxWriteStringValuesXMLData(nowhere.c_str(), &map.m, u"r", u"e", u"k", nullptr, nullptr), 0);
  EXPECT_EQ(GfxWriteStringValuesXMLData(Path("v.xml").c_str(), nullptr, u"r", u"e", u"k", nullptr, nullptr), 0);
  EXPECT_EQ(GfxWriteStringValuesXMLData(Path("v.xml").c_str(), &map.m, u"r", u"e", nullptr, nullptr, nullptr), 0);
}

TEST(StringValuesReader, CutsAtTheFields) {
  std::string xml = "<r><e k=\"" + std::string(400, 'k') + "\">" + std::string(5000, 'v') + "</e><e k=\"m\">";
  for (int i = 0; i < 40; ++i) xml += "<l>" + std::string(120, 'x') + "</l>";
  xml += "</e></r>";
  kv_string_values::Entries entries;
  ASSERT_TRUE(kv_string_values::ParseStringValues(xml.data(), xml.size(), "r", "e", "k", nullptr, &entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first.size(), kv_string_values::kMaxKey);
  EXPECT_EQ(entries[0].second.size(), kv_string_values::kMaxValue);
  ASSERT_TRUE(kv_string_values::ParseStringValues(xml.data(), xml.size(), "r", "e", "k", "l", &entries));
  EXPECT_EQ(entries[1].second.size(), kv_string_values::kMaxValue);
  EXPECT_EQ(entries[1].second.substr(0, 100), std::u16string(99, u'x') + u"\n");
}

}  // namespace
