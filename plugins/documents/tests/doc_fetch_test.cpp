// The list fetches against the web-API stand-in: the document list with its
// rows, sum groups and page items, the money-log categories, the document
// types into column 5, broken and refused replies, and the addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business_replies.h"
#include "doc_fetch_env.h"

namespace {

using korvath::testing::BusinessListReply;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::ReplyCharset;
using korvath::testing::WebApiStandIn;

TEST(DocAddressTest, PercentEscapesQueryValuesAsUtf8) {
  struct Case {
    std::u16string in;
    const char* out;
  } cases[] = {
      {u"abc-XYZ_0.9~", "abc-XYZ_0.9~"},
      {u"a b&c=d?e/f+g#h", "a%20b%26c%3Dd%3Fe%2Ff%2Bg%23h"},
      {u"결재", "%EA%B2%B0%EC%9E%AC"},
      {u"", ""},
      {std::u16string(u"a\0b", 3), "a%00b"},
  };
  for (const Case& c : cases) EXPECT_EQ(hestral::PercentEscape(c.in), c.out) << c.out;
  EXPECT_EQ(hestral::AppendQuery("http://h/p", "q", u"a b"), "http://h/p?q=a%20b");
  EXPECT_EQ(hestral::AppendQuery("http://h/p?x=1", "k&", u"&"), "http://h/p?x=1&k&=%26");
}

TEST(DocAddressTest, EachServiceHasItsOwnBase) {
  // Two stand-ins on two ports: the maker's web service and the stock-site service.
  WebApiStandIn maker, stock;
  ASSERT_TRUE(maker.Start());
  ASSERT_TRUE(stock.Start());
  ASSERT_NE(maker.base_url(), stock.base_url());
  app_run_setting_s settings{};
  GfxClearAppRunSettings(&settings, 0);
  settings.web_api_url = korvath::testing::HeapText(u"api.example/web");
  settings.server_script_type = 2;
  settings.app_server = korvath::testing::HeapText(platform::Utf8ToWide(maker.base_url() + "/"));
  settings.shop_api_url = korvath::testing::HeapText(platform::Utf8ToWide(stock.base_url()));
  const hestral::DocServiceBases bases = hestral::ServiceBasesFrom(&settings);
  EXPECT_EQ(hestral::ScriptApiUrl(bases, hestral::kDocsListPath), "http://api.example/web/erp/docs_list.aspx");
  EXPECT_EQ(hestral::ServiceUrl(bases.makerService, "api/groupware/edm-update.aspx"),
            maker.base_url() + "/api/groupware/edm-update.aspx");
  EXPECT_EQ(hestral::ServiceUrl(bases.stockSite, "/api/erp/doc_type.php"), stock.base_url() + "/api/erp/doc_type.php");
  EXPECT_EQ(hestral::ServiceUrl(u"host.example", "x"), "http://host.example/x");
  // No base: no address.
  EXPECT_EQ(hestral::ServiceUrl(u"", "x"), "");
  EXPECT_EQ(hestral::ServiceUrl(u"///", "x"), "");
  EXPECT_EQ(hestral::ScriptApiUrl(hestral::ServiceBasesFrom(nullptr), hestral::kDocsListPath), "");
  GfxClearAppRunSettings(&settings, 0);
}

TEST(DocPagesTest, PageItemsFollowTotalAndSize) {
  struct Case {
    int total, size;
    std::vector<int> rows;
  } cases[] = {
      {0, 10, {}}, {25, 10, {10, 10, 5}}, {20, 10, {10, 10}}, {3, 10, {3}}, {7, 0, {}}, {-4, 10, {}},
  };
  for (const Case& c : cases) {
    const auto items = hestral::MakePageItems(c.total, c.size);
    ASSERT_EQ(items.size(), c.rows.size()) << c.total;
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].page, static_cast<int>(i) + 1);
      EXPECT_EQ(items[i].rows, c.rows[i]);
    }
  }
  EXPECT_EQ(Narrow(hestral::MakePageItems(25, 10)[2].text), "3 : 5개");
  // A server's count past any real list offers the first pages only, all full.
  const auto capped = hestral::MakePageItems(2147483647, 10);
  ASSERT_EQ(capped.size(), static_cast<size_t>(hestral::kMaxPageItems));
  EXPECT_EQ(capped.back().rows, 10);
}

TEST_F(DocFetchTest, DocumentListFillsRowsSumGroupsAndPages) {
  api_.AddRoute("erp/docs_list", BusinessListReply()
                                     .Total(25)
                                     .Item({{"idx", "31"}, {"code", "D-31"}, {"title", "출장 품의"},
                                            {"cost_total", "5000000000"}})
                                     .Item({{"idx", "32"}, {"title", "둘째"}})
                                     .SumGroup(3, {{{"name", "합계"}, {"value", "12.5"}}})
                                     .ToReply(ReplyCharset::kCp949));
  fetch_.m_nPage = 2;
  fetch_.m_nTotals[1] = 7;
  (*fetch_.m_pTotalsByUser)[5] = new user_scores_s{};
  EXPECT_EQ(fetch_.FetchDocsAndMoney(hestral::kFetchDocs, u"결재 a&b"), 0);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/erp/docs_list.php");
  EXPECT_EQ(r.Field("q").value_or(""), "결재 a&b");
  EXPECT_EQ(r.Field("ct0").value_or(""), "-1");
  EXPECT_EQ(api_.request_count(), 1u);  // no money-log fetch for flag 2

  ASSERT_EQ(fetch_.parsed.size(), 2u);
  EXPECT_EQ(fetch_.parsed[0]->GetIdx(), 31);
  EXPECT_EQ(fetch_.parsed[0]->GetUInt64Value(12), 5000000000ull);
  EXPECT_EQ(fetch_.parsed[1]->GetIdx(), 32);
  EXPECT_EQ(fetch_.m_nTotalCount, 25);
  EXPECT_EQ(fetch_.m_nLoadedCount, 2);
  EXPECT_EQ(fetch_.m_nPageCount, 3);
  ASSERT_EQ(fetch_.pages.size(), 3u);
  EXPECT_EQ(fetch_.pages[2].rows, 5);
  EXPECT_EQ(fetch_.pageShown, 2);
  EXPECT_EQ(fetch_.m_pSumGroups->size(), 1u);
  EXPECT_EQ(fetch_.m_nTotals[1], 0);
  EXPECT_TRUE(fetch_.m_pTotalsByUser->empty());
  EXPECT_EQ(fetch_.before, 1);
  EXPECT_EQ(fetch_.charts, 1);
  EXPECT_EQ(docs_.GetRows()->GetCount(), 2);
}

TEST_F(DocFetchTest, BadRepliesLeaveAnEmptyListAndNoCrash) {
  struct Case {
    const char* name;
    Reply reply;
    size_t rows;
  } cases[] = {
      {"broken xml", Reply::Ok("<data><items><item idx=\"1\"></items"), 0},
      {"no data root", Reply::Ok("<?xml version=\"1.0\"?><other/>"), 0},
      {"error number", BusinessListReply().Error(7, "denied").Item({{"idx", "4"}}).ToReply(), 0},
      {"status 500", Reply::Status(500, "<data/>"), 0},
      {"empty body", Reply::Ok(""), 0},
      {"missing attributes", BusinessListReply().Item({}).Item({{"title", "t"}}).ToReply(), 2},
      {"deep nesting", Reply::Ok(std::string(200, '<') + "a"), 0},
  };
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("erp/docs_list", c.reply);
    RecordingFetch fetch;
    fetch.m_pFetchSettings = &settings_;
    fetch.m_pFetchLogin = &login_;
    fetch.m_pDocReport = &docs_;
    EXPECT_EQ(fetch.FetchDocsAndMoney(hestral::kFetchDocs, nullptr), 0) << c.name;
    EXPECT_EQ(fetch.parsed.size(), c.rows) << c.name;
    EXPECT_EQ(static_cast<size_t>(docs_.GetRecords()->GetCount()), c.rows) << c.name;
    for (CDocsRptCtlRecord* row : fetch.parsed) EXPECT_EQ(row->GetIdx(), 0) << c.name;
    EXPECT_EQ(fetch.pageCalls, 1) << c.name;  // the page combo is recomputed in any case
    EXPECT_EQ(fetch.charts, 1) << c.name;
  }
}

TEST_F(DocFetchTest, FirstShowFetchesMoneyCategoriesAndList) {
  api_.AddRoute("erp/money_inout", BusinessListReply()
                                       .Item({{"idx", "4"}, {"co", "9"}, {"title", "착수금"}})
                                       .Item({{"idx", "6"}, {"title", "잔금"}})
                                       .ToReply());
  api_.AddRoute("erp/docs_list", BusinessListReply().Total(0).EmptyItems().ToReply());
  EXPECT_EQ(fetch_.FetchDocsAndMoney(hestral::kFetchFirstShow, nullptr), 0);
  ASSERT_TRUE(api_.WaitForRequests(2, std::chrono::seconds(5)));
  const auto requests = api_.requests();
  EXPECT_EQ(requests[0].path, "/api/erp/money_inout.php");
  EXPECT_EQ(requests[1].path, "/api/erp/docs_list.php");
  EXPECT_EQ(requests[1].Field("q"), std::nullopt);
  ASSERT_EQ(fetch_.m_pMoneyCates->size(), 2u);
  EXPECT_EQ(Narrow(CString(fetch_.m_pMoneyCates->at(4)->text[4])), "착수금");
  EXPECT_TRUE(fetch_.pages.empty());  // a total of 0 gives no page items
  EXPECT_EQ(fetch_.m_nPageCount, 0);
}

TEST_F(DocFetchTest, NoBaseSendsNothing) {
  GfxClearAppRunSettings(&settings_, 0);
  EXPECT_EQ(fetch_.FetchDocsAndMoney(hestral::kFetchFirstShow, u"x"), 0);
  EXPECT_EQ(fetch_.LoadDocTypeList(0, 1), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(fetch_.charts, 1);
}

TEST_F(DocFetchTest, DocumentTypesFeedColumnFiveAndTheHook) {
  api_.AddRoute("erp/doc_type_list", BusinessListReply()
                                         .Item({{"idx", "11"}, {"type", "4"}, {"title", "Quote"}})
                                         .Item({{"idx", "12"}, {"type", "0"}, {"title", "Leave"}})
                                         .Item({{"idx", "13"}, {"type", "9"}})  // no title: not offered
                                         .ToReply());
  docs_.GetColumns()->Find(hestral::kDocColType)->GetEditOptions()->AddConstraint(u"stale", 99);
  fetch_.m_nFolderFlag = 8;
  EXPECT_EQ(fetch_.LoadDocTypeList(0, 1), 2);
  EXPECT_EQ(LastRequest().Field("grp").value_or(""), "8");
  ASSERT_EQ(fetch_.types.size(), 2u);
  EXPECT_EQ(fetch_.types[0].index, 4u);
  EXPECT_EQ(Narrow(fetch_.types[0].name), "Quote");
  EXPECT_EQ(fetch_.types[1].index, 12u);  // a type below 1 is the form's idx
  EXPECT_EQ(fetch_.preselects, (std::vector<int>{1, 0}));
  const auto choices = fetch_.ColumnChoices(hestral::kDocColType);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(Narrow(choices[1].name), "Leave");
  EXPECT_EQ(choices[1].index, 12u);
  EXPECT_TRUE(docs_.GetColumns()->Find(hestral::kDocColType)->GetEditOptions()->m_bConstraintEdit);
  EXPECT_EQ(fetch_.m_pDocForms->size(), 3u);
  EXPECT_EQ(fetch_.m_typeResult.firstType, 4u);

  // A broken reply leaves the column without types and the forms emptied.
  api_.ClearRoutes();
  api_.AddRoute("erp/doc_type_list", Reply::Ok("<data><items"));
  fetch_.types.clear();
  EXPECT_EQ(fetch_.LoadDocTypeList(0, 1), 0);
  EXPECT_TRUE(fetch_.types.empty());
  EXPECT_TRUE(fetch_.ColumnChoices(hestral::kDocColType).empty());
  EXPECT_TRUE(fetch_.m_pDocForms->empty());
}

}  // namespace
