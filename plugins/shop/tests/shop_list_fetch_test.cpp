// The shop list against the web-API stand-in: the request, the decoding and
// reading of its reply into rows, the title search and the width text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business_replies.h"
#include "shop_list_env.h"

using namespace orlesk;
using namespace korvath::testing;

namespace {

// The total-cnt attribute stays 2 whatever items are passed in. A test below passes three items
// and expects three rows, so the count comes from the elements and not from this attribute.
std::string ListXml(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data err=\"0\"><error num=\"0\"/><items total-cnt=\"2\">" + items +
         "</items></data>";
}

// The two items differ on purpose in what must be converted: the first date has dashes and a time,
// the second has slashes and no time, and the second title carries an entity that must come out as
// a plain ampersand.
const char kTwoItems[] =
    "<item idx=\"71\" co=\"9\" title=\"한빛 쇼핑\" shop-url=\"https://shop.example/71\" ceo-name=\"김철수\" "
    "reg-date=\"2024-03-05 10:20:30\"/>"
    "<item idx=\"72\" co=\"9\" title=\"Beta &amp; Co\" shop-url=\"https://shop.example/72\" ceo-name=\"Lee\" "
    "reg-date=\"2024/03/06\"/>";

TEST(ShopRowTest, NineCellsInConstructorOrderAndTheModifiedFlagWithoutAMarker) {
  // The last two arguments are the valid flag and the modified flag; the checks below tell them
  // apart from the cell values.
  CCategoryRptCtlRecord r(71, 9, u"https://s/71", u"쇼핑몰", u"title", u"ceo", u"'2024-03-05'", 1, 1);
  ASSERT_EQ(r.GetItemCount(), kShopCellCount);
  for (int c : {kCellMarker, kCellTitle, kCellCategory, kCellShopUrl, kCellCeoName, kCellRegDate})
    EXPECT_NE(dynamic_cast<CXTPReportRecordItemText*>(r.GetItem(c)), nullptr) << c;
  for (int c : {kCellIdx, kCellComIdx}) EXPECT_NE(dynamic_cast<CMyReportRecordItemNumber*>(r.GetItem(c)), nullptr) << c;
  EXPECT_NE(dynamic_cast<CMyReportRecordItemCheck*>(r.GetItem(kCellValid)), nullptr);
  EXPECT_EQ(Narrow(r.GetShopUrl()), "https://s/71");
  EXPECT_EQ(Narrow(r.GetCategory()), "쇼핑몰");
  EXPECT_EQ(Narrow(r.GetTitle()), "title");
  EXPECT_EQ(Narrow(r.GetCeoName()), "ceo");
  EXPECT_EQ(Narrow(r.GetRegDate()), "'2024-03-05'");
  EXPECT_EQ(Narrow(r.GetNumberCaption(kCellComIdx)), "9");
  EXPECT_TRUE(r.IsModified());
  // The modified flag is set, yet the marker cell stays empty: the constructor sets the flag
  // without drawing a marker.
  EXPECT_EQ(Narrow(r.GetTextValue(kCellMarker)), "");
  // The default constructor must give zeros and empty texts, not leftovers, and an unmodified row.
  CCategoryRptCtlRecord empty;
  EXPECT_EQ(empty.GetIdx(), 0);
  EXPECT_EQ(empty.GetValid(), 0);
  EXPECT_FALSE(empty.IsModified());
  EXPECT_EQ(Narrow(empty.GetTitle()), "");
}

TEST_F(ShopListTest, FetchGetsTheListScriptWithItsQueryAndTheApiHeaders) {
  // The route's key leaves out the "/api" of the base address and the ".php" that script type 3
  // adds; both show up in the recorded path.
  api_.AddRoute("shop/shop_list", Reply::Ok(ListXml(kTwoItems)));
  // Project 12 travels in the query as prj=12. The category is not sent; it is written into the
  // category cell of each row read.
  EXPECT_EQ(FetchShopList(&list_, &settings_, 12, u"쇼핑몰"), 2);

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/shop/shop_list.php");
  EXPECT_EQ(r.query, "rsp=xml&prj=12");
  EXPECT_EQ(r.Header("X-TARVEL-API-Key").value_or(""), "k-77");
  EXPECT_EQ(r.Header("X-TARVEL-API-User").value_or(""), "shopper");
  EXPECT_EQ(r.Header("X-TARVEL-API-UserIndex").value_or(""), "31");
  EXPECT_EQ(r.Header("X-TARVEL-API-Token").value_or(""), "4242");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kShopListAgent);

  // The rows in document order, the nine cells as the constructor lays them
  // out, valid and not modified, populated.
  ASSERT_EQ(list_.GetRecords()->GetCount(), 2);
  // Records become rows only when the list is populated, so an equal row count shows that the
  // fetch did that itself.
  EXPECT_EQ(list_.GetRows()->GetCount(), 2);
  CCategoryRptCtlRecord* first = Row(list_, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetItemCount(), kShopCellCount);
  EXPECT_EQ(first->GetIdx(), 71);
  EXPECT_EQ(first->GetComIdx(), 9);
  EXPECT_EQ(Narrow(first->GetTitle()), "한빛 쇼핑");
  EXPECT_EQ(Narrow(first->GetCategory()), "쇼핑몰");
  EXPECT_EQ(Narrow(first->GetShopUrl()), "https://shop.example/71");
  EXPECT_EQ(Narrow(first->GetCeoName()), "김철수");
  EXPECT_EQ(Narrow(first->GetRegDate()), "'2024-03-05 10:20:30'");
  EXPECT_EQ(first->GetValid(), 1);
  EXPECT_FALSE(first->IsModified());
  EXPECT_EQ(Narrow(first->GetTextValue(kCellMarker)), "");
  EXPECT_EQ(Narrow(first->GetNumberCaption(kCellIdx)), "71");
  EXPECT_EQ(Narrow(Row(list_, 1)->GetTitle()), "Beta & Co");
  // The slashes of "2024/03/06" become dashes, and the date text carries its single quotes as part
  // of the value.
  EXPECT_EQ(Narrow(Row(list_, 1)->GetRegDate()), "'2024-03-06'");

  // A second fetch starts from an empty list.
  api_.AddRoute("shop/shop_list", Reply::Status(404));
  // The list still holds two records at this point, so a count of 0 shows that they are dropped
  // even when the reply brings nothing to replace them.
  EXPECT_EQ(FetchShopList(&list_, &settings_, 12, u"쇼핑몰"), 0);
  EXPECT_EQ(list_.GetRecords()->GetCount(), 0);
  EXPECT_EQ(list_.GetRows()->GetCount(), 0);
}

TEST_F(ShopListTest, TheBodyCountsWhateverTheStatus) {
  // A status of 500 with a readable list still gives its two rows; the reader judges the body and
  // not the status.
  api_.AddRoute("shop/shop_list", Reply::Status(500, ListXml(kTwoItems), "text/xml"));
  EXPECT_EQ(FetchShopList(&list_, &settings_, 10, u"c"), 2);
}

TEST_F(ShopListTest, NoWebApiBaseSendsNothingAndEmptiesTheList) {
  // Rows are put in first, otherwise an empty list at the end would prove nothing.
  Read(ListXml(kTwoItems));
  std::free(settings_.web_api_url);
  // The text was allocated on the heap and has just been freed. The pointer must be null before
  // TearDown clears the settings, or the clearing would meet freed memory.
  settings_.web_api_url = nullptr;
  EXPECT_EQ(FetchShopList(&list_, &settings_, 10, u"c"), 0);
  EXPECT_EQ(list_.GetRecords()->GetCount(), 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(ShopListTest, RepliesAreDecodedByMarkWellFormednessOrTheAnsiCodePage) {
  const std::string utf8 = ListXml(kTwoItems);
  std::string euc = utf8;
  // The declaration has to name the charset the bytes will have after Utf8ToCp949. The fixture has
  // already set the ANSI code page to CP949, which the last two cases depend on.
  euc.replace(euc.find("utf-8"), 5, "euc-kr");
  struct Case {
    const char* name;
    std::string body;
  } cases[] = {
      {"utf-8 with a mark", "\xEF\xBB\xBF" + utf8},
      {"utf-8 without a mark", utf8},
      {"cp949", Utf8ToCp949(euc)},
      {"cp949 from the stand-in's encoder", BusinessListReply()
                                                .Item({{"idx", "71"}, {"title", "한빛 쇼핑"}, {"ceo-name", "김철수"}})
                                                .Body(ReplyCharset::kCp949)},
  };
  for (const Case& c : cases) {
    list_.ResetContent(FALSE);
    // At least one row, not exactly two: the body from the reply builder holds a single item, the
    // other three hold two.
    EXPECT_GE(Read(c.body), 1) << c.name;
    ASSERT_GE(list_.GetRecords()->GetCount(), 1) << c.name;
    EXPECT_EQ(Narrow(Row(list_, 0)->GetTitle()), "한빛 쇼핑") << c.name;
    EXPECT_EQ(Narrow(Row(list_, 0)->GetCeoName()), "김철수") << c.name;
  }
}

TEST_F(ShopListTest, BodiesWithoutAListGiveNoRows) {
  std::string deep = "<data><items>";
  // The unclosed nesting, 100000 levels deep, must end in a plain 0 and not exhaust the stack of a
  // recursive parser.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  // Each body fails for its own reason: no content, no XML, a cut tag, a wrong root, items missing
  // or misplaced, a document type declaration. The last one is built with an explicit length
  // because a literal alone would end at its NUL byte.
  const std::string cases[] = {
      "",
      "\xEF\xBB\xBF",
      "not xml at all",
      "<data><items><item idx=\"1\"",
      "<result><items><item idx=\"1\"/></items></result>",
      "<data><error num=\"0\"/></data>",
      "<data><item idx=\"1\"/></data>",
      deep,
      "<!DOCTYPE data [<!ENTITY e \"x\">]><data><items><item title=\"&e;\"/></items></data>",
      std::string("<data><items><item/>\0<item/></items></data>", 40),
  };
  for (const std::string& body : cases) {
    list_.ResetContent(FALSE);
    EXPECT_EQ(Read(body), 0) << body.substr(0, 60);
    EXPECT_EQ(list_.GetRecords()->GetCount(), 0) << body.substr(0, 60);
  }
  // A null body with a nonzero size and a null list are both answered with 0 before anything is
  // read or written.
  EXPECT_EQ(ReadShopListReply(nullptr, 5, u"c", &list_), 0);
  EXPECT_EQ(ReadShopListReply("<data/>", 7, u"c", nullptr), 0);
}

TEST_F(ShopListTest, MissingAndOddAttributesGiveZeroOrEmptyCells) {
  const std::string bigTitle(200000, 'T');
  const std::string items =
      "<item/>"
      "<other idx=\"5\"/>"
      "<item idx=\"abc\" co=\"99999999999\" reg-date=\"\"/>"
      "<item idx=\"-4\" co=\" 12\" title=\"" +
      bigTitle + "\" reg-date=\"2024-03-05" + std::string(100000, '9') + "\"/>";
  // Four elements but three rows: the one named "other" is skipped, while the item without
  // attributes still makes a row.
  ASSERT_EQ(Read(ListXml(items)), 3);
  // The second row shows that "abc" and 99999999999, which does not fit an int, both become 0. "
  // 12" is read as 12 despite its blank. A missing or empty date gives the text null without
  // quotes; a null expectation here means that only the length limit is checked.
  struct Expect {
    int idx, co;
    size_t titleSize;
    const char* date;
  } rows[] = {{0, 0, 0, "null"}, {0, 0, 0, "null"}, {-4, 12, bigTitle.size(), nullptr}};
  for (int i = 0; i < 3; ++i) {
    CCategoryRptCtlRecord* r = Row(list_, i);
    EXPECT_EQ(r->GetIdx(), rows[i].idx) << i;
    EXPECT_EQ(r->GetComIdx(), rows[i].co) << i;
    EXPECT_EQ(static_cast<size_t>(r->GetTitle().GetLength()), rows[i].titleSize) << i;
    EXPECT_EQ(Narrow(r->GetShopUrl()), "") << i;
    EXPECT_EQ(Narrow(r->GetCeoName()), "") << i;
    if (rows[i].date) {
      EXPECT_EQ(Narrow(r->GetRegDate()), rows[i].date) << i;
    }
    EXPECT_LE(r->GetRegDate().GetLength(), kRegDateTextMax) << i;
  }
}

TEST_F(ShopListTest, AddressesComeFromTheSettingsWithoutFixedBuffers) {
  struct Case {
    const char16_t* base;
    int type;
    const char16_t* shop;
    int project;
    std::string list, cateUp;
  } cases[] = {
      {u"http://h.example/api", 3, nullptr, 10, "http://h.example/api/shop/shop_list.php?rsp=xml&prj=10",
       "http://h.example/api/api/shop/cate-up.aspx"},
      {u"h.example", 1, u"https://maker.example/", 12, "http://h.example/shop/shop_list.asp?rsp=xml&prj=12",
       "https://maker.example/api/shop/cate-up.aspx"},
      {nullptr, 3, u"maker.example", 10, "", "http://maker.example/api/shop/cate-up.aspx"},
      {nullptr, 3, nullptr, 10, "", ""},
  };
  for (const Case& c : cases) {
    // Each case starts from cleared settings, so no address of the case before can leak into a
    // case that expects an empty one.
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = c.base ? HeapText(c.base) : nullptr;
    settings_.shop_api_url = c.shop ? HeapText(c.shop) : nullptr;
    settings_.server_script_type = static_cast<BYTE>(c.type);
    const ShopAddresses a = ShopAddressesFor(&settings_, c.project);
    EXPECT_EQ(a.listUrl, c.list);
    EXPECT_EQ(a.cateUpUrl, c.cateUp);
  }
  // A base far beyond any old buffer still makes the whole address.
  GfxClearAppRunSettings(&settings_, 0);
  const std::u16string longBase = u"http://h.example/" + std::u16string(5000, u'p');
  settings_.web_api_url = HeapText(longBase);
  settings_.server_script_type = 3;
  const std::string list = ShopAddressesFor(&settings_, 10).listUrl;
  EXPECT_EQ(list, platform::WideToUtf8(longBase) + "/shop/shop_list.php?rsp=xml&prj=10");
  // Null settings give an empty address.
  EXPECT_TRUE(ShopAddressesFor(nullptr, 10).listUrl.empty());
}

TEST_F(ShopListTest, SearchShowsRowsWhoseTrimmedTextIsInTheTitle) {
  // The other cells are filled with "Shop" and an address containing "example", so a search that
  // looked beyond the title would show too many rows.
  const char16_t* titles[] = {u"Alpha Shop", u"alpha mart", u"Beta Shop", u"감마 상점"};
  for (const char16_t* t : titles)
    list_.AddRecord(new CCategoryRptCtlRecord(1, 9, u"https://shop.example/x", u"Shop", t, u"Shop", u"null", 1, 0));
  list_.Populate();
  struct Case {
    const char16_t* search;
    std::vector<int> shown;
  } cases[] = {
      {u"", {0, 1, 2, 3}},  {u"  Shop \t", {0, 2}}, {u"shop", {}},     // case-sensitive
      {u"alpha", {1}},      {u"상점", {3}},         {u"example", {}},  // the address is not searched
      {u"Alpha Shop!", {}}, {u"   ", {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyShopSearch(&list_, CString(c.search)), static_cast<int>(c.shown.size()))
        << platform::WideToUtf8(c.search);
    std::vector<int> visible;
    // Visibility is read from the records, which keep their order and number, because a hidden
    // record has no row to ask.
    for (int i = 0; i < 4; ++i)
      if (list_.GetRecords()->GetAt(i)->IsVisible()) visible.push_back(i);
    EXPECT_EQ(visible, c.shown) << platform::WideToUtf8(c.search);
    // The row count must follow without another Populate here; the search refreshes the list
    // itself.
    EXPECT_EQ(list_.GetRows()->GetCount(), static_cast<int>(c.shown.size())) << platform::WideToUtf8(c.search);
  }
}

TEST_F(ShopListTest, WidthTextListsColumnsAfterTheMarkerWithHiddenOnesMarked) {
  // The fixture gives column i the width 40 + i, so columns 1 to 8 start as 41 to 48. Hiding
  // column 3 turns its entry into "?43", and the last entry becomes 120 instead of 48. The
  // marker's width of 8 does not appear.
  list_.GetColumns()->GetAt(3)->SetVisible(FALSE);
  list_.GetColumns()->GetAt(8)->SetWidth(120);
  EXPECT_EQ(platform::WideToUtf8(ColumnWidthText(&list_)), "41;42;?43;44;45;46;47;120");
  // With nothing after the marker the text is empty, without a stray separator; a null list gives
  // the same.
  CMyReportCtrl onlyMarker;
  onlyMarker.AddColumn(new CXTPReportColumn(0, u"", 8));
  EXPECT_EQ(ColumnWidthText(&onlyMarker), u"");
  EXPECT_EQ(ColumnWidthText(nullptr), u"");
}

}  // namespace
