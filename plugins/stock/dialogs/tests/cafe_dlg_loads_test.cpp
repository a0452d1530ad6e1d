// The expert group window's loads against the web-API stand-in: the group
// list, the members and the recommendations with their monitored copies and
// summary rows.
#include <string>
#include <thread>
#include <vector>

#include "cafe_dlg_fixture.h"
#include "stock_web_query.h"

namespace talvoro_test {
namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;

Reply Json(const std::string& body) { return Reply::Ok(body, "application/json; charset=utf-8"); }

// One recommendation row of the reply.
std::string Rec(int idx, const char* code, int group, int buyOrSell, int closed = 0, const char* title = "",
                double price = 1000) {
  // Text is pasted in unescaped, so code and title must hold no quotes or backslashes. The fixed
  // figures, such as losscut_rate -5 and min_profit_rate 10, are what the checks on the monitored
  // copy expect.
  return "{\"idx\":" + std::to_string(idx) + ",\"stock_code\":\"" + code + "\",\"stock_name\":\"종목" + code +
         "\",\"title\":\"" + title +
         "\",\"author_idx\":4,\"author_name\":\"전문가\",\"cafe\":" + std::to_string(group) +
         ",\"buy_or_sell\":" + std::to_string(buyOrSell) + ",\"closed\":" + std::to_string(closed) +
         ",\"buy_price_cur\":" + std::to_string(price) +
         ",\"losscut_rate\":-5,\"min_profit_rate\":10,\"min_profit_rate2\":20,\"buy_rate\":30,\"finish_days\":15,"
         "\"profit_rate\":4,\"profit_rate_day\":1,\"good_cnt\":2,\"is_free\":1}";
}

// The two info values steer the next steps: approved 0 forces a rebuild, and modTime is what a
// later load may send back as mtm.
std::string RecReply(int approved, const std::string& modTime, const std::vector<std::string>& rows) {
  std::string body =
      "{\"info\":[{\"approved\":" + std::to_string(approved) + ",\"mod_time\":\"" + modTime + "\"}],\"data\":[";
  for (size_t i = 0; i < rows.size(); ++i) body += (i ? "," : "") + rows[i];
  return body + "]}";
}

class CafeLoadsTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    LogInUser(7);
    ASSERT_NE(cafe(), nullptr);
  }
  // A stock the view knows, with its price.
  Stock_s* ViewStock(const char16_t* code, double price) {
    // Looks the code up before adding it, so a second call for a code changes the price of the
    // same stock instead of making another.
    Stock_s* stock = view_->FindStockByCode(code, nullptr, 0, nullptr);
    if (!stock) stock = view_->m_stocks.AddStock(code);
    if (stock) {
      stock->price = price;
      stock->rate = 1.5;
      stock->change = 15;
    }
    return stock;
  }
  // Matches any part of the path and keeps the order of arrival, so back() is the latest request
  // of that kind.
  std::vector<RecordedRequest> Requests(const char* keyword) {
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(keyword) != std::string::npos) out.push_back(r);
    return out;
  }
  int Recs(int group, int reload, int incremental, int* firstNew = nullptr, int* newCount = nullptr) {
    return cafe()->LoadRecommendedStocks(nullptr, group, reload, incremental, firstNew, newCount);
  }
  // Counts records, which exist as soon as a load adds them. The visible rows follow only once the
  // list is populated, as the worker test shows.
  int RecRows() { return cafe()->m_wndRecList.GetRecords()->GetCount(); }
  int OpenRows() { return cafe()->m_wndOpenList.GetRecords()->GetCount(); }
  CCafeStockRecord* RecRow(int i) {
    return dynamic_cast<CCafeStockRecord*>(cafe()->m_wndRecList.GetRecords()->GetAt(i));
  }
};

TEST_F(CafeLoadsTest, GroupListChoosesTheRequestedGroupAndDropsUnmanagedOnes) {
  api_.AddRoute("stock/cafe_list", Json(R"({"data":[
      {"idx":3,"title":"첫째","manager_name":"김","manager_idx":70,"sub_manager_idx":71},
      {"idx":4,"title":"관리자 없음","manager_name":""},
      {"idx":5,"title":"둘째","manager_name":"이","manager_idx":80,"sub_manager_idx":81,"admin_url":"https://a"}]})"));
  struct Case {
    int requested, group, manager, subManager;
  };
  // Group 5 is in the list and is taken. 0 and 9 are not, so the choice falls back to the first
  // kept group, 3, with its managers.
  const Case cases[] = {{5, 5, 80, 81}, {0, 3, 70, 71}, {9, 3, 70, 71}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    group_info_s* record = nullptr;
    // Starts from values that the load cannot return here, so an output it left unwritten would
    // show.
    int group = -1, manager = -1, subManager = -1;
    cafe()->LoadGroupList(nullptr, c.requested, &record, &group, &manager, &subManager);
    EXPECT_EQ(group, c.group);
    EXPECT_EQ(manager, c.manager);
    EXPECT_EQ(subManager, c.subManager);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->idx, static_cast<uint32_t>(c.group));
    // The returned pointer is the record in the window's own map. Do not keep it across loads: the
    // failed call below leaves that map empty.
    EXPECT_EQ(cafe()->FindGroup(c.group), record);
    EXPECT_EQ(cafe()->m_mapGroups.size(), 2u);
    EXPECT_EQ(cafe()->FindGroup(4), nullptr);
    if (CXTPControlComboBox* combo = cafe()->m_pGroupCombo) {
      ASSERT_EQ(combo->GetCount(), 2);
      EXPECT_EQ(std::u16string(combo->GetLBText(1)), u"둘째 (이)");
      // The item data holds the group index, so the selection is checked by group and not by its
      // place in the box.
      EXPECT_EQ(static_cast<int>(combo->GetItemData(combo->GetCurSel())), c.group);
    }
  }
  const RecordedRequest r = Requests("stock/cafe_list").back();
  EXPECT_EQ(r.QueryParam("uidx").value_or(""), "7");
  EXPECT_EQ(r.QueryParam("co").value_or(""), "3");
  EXPECT_EQ(r.QueryParam("tk").value_or(""), "tok");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), talvoro::kWebApiBrowserAgent);
  // A failed call empties the groups.
  api_.AddRoute("stock/cafe_list", Reply::Status(500));
  group_info_s* record = nullptr;
  int group = -1;
  // The manager outputs may be null. The requested 5 is not kept after a failure: the group comes
  // back as 0.
  cafe()->LoadGroupList(nullptr, 5, &record, &group, nullptr, nullptr);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(group, 0);
  EXPECT_TRUE(cafe()->m_mapGroups.empty());
}

TEST_F(CafeLoadsTest, MembersGetPeriodsMaskedIdsAndManagerColumnsOnlyForTheManager) {
  // This is a printf format with one %s for the server time; any other percent sign would have to
  // be doubled. The filled text must fit the 2048 bytes of reply, or snprintf cuts it off.
  const char* body = R"({"info":[{"cur_time":"%s"}],"data":[
      {"uidx":21,"uid":"abcdef","uname":"홍길동","cafe":5,"start_date":"2026-01-01 00:00:00",
       "end_date":"2027-01-01 00:00:00","state":1,"order_money":33000,"refunded":1,"refund_date":"2026-02-01"},
      {"uidx":22,"uid":"xyz123","uname":"예정","cafe":5,"start_date":"2027-01-01 00:00:00",
       "end_date":"2027-06-01 00:00:00"},
      {"uidx":23,"uid":"old999","uname":"경과","cafe":5,"start_date":"2025-01-01 00:00:00",
       "end_date":"2025-06-01 00:00:00"}]})";
  // Period codes seen here: 1 running, 2 not begun, 4 over. At 2026-12-29 the three members give
  // 1, 2, 4. With the server time 2027-03-01 the first has ended and the second has begun, so 4,
  // 1, 4.
  struct Case {
    const char* curTime;
    int user;
    int periods[3];
    int paid;
  };
  // The local time of the test is 2026-12-29 10:00; a server time above 2000 replaces it.
  const Case cases[] = {{"2000-01-01 00:00:00", 7, {1, 2, 4}, 33000},
                        {"2027-03-01 00:00:00", 7, {4, 1, 4}, 33000},
                        {"2000-01-01 00:00:00", 8, {1, 2, 4}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curTime + std::string(" user ") + std::to_string(c.user));
    char reply[2048];
    std::snprintf(reply, sizeof reply, body, c.curTime);
    api_.AddRoute("stock/cafe_member_list", Json(reply));
    // Has to be set before the load, which works out m_bIsManager by comparing it with the
    // logged-in user.
    cafe()->m_nManager = 7;
    LogInUser(c.user);
    cafe()->LoadMembers(nullptr, 5, 1, 0);
    EXPECT_EQ(cafe()->m_bIsManager, c.user == 7 ? 1 : 0);
    EXPECT_EQ(cafe()->m_bMembersLoaded, 1);
    EXPECT_EQ(cafe()->m_bBusy.load(), 0);
    CXTPReportRecords* rows = cafe()->m_wndMemberList.GetRecords();
    ASSERT_EQ(rows->GetCount(), 3);
    auto* first = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(0));
    ASSERT_NE(first, nullptr);
    // The id is masked for the manager as well: the first two characters stay and three stars
    // follow, whatever the length of the rest.
    EXPECT_EQ(std::u16string(first->GetItem(talvoro::kCafeUserId)->GetCaption()), u"ab***");
    EXPECT_EQ(static_cast<int>(first->GetNumberValue(talvoro::kCafeUserPaid)), c.paid);
    // A paid value of 0 marks the case of user 8, who is not the manager, so the refund flag must
    // be hidden there too.
    EXPECT_EQ(static_cast<int>(first->GetNumberValue(talvoro::kCafeUserRefunded)), c.paid ? 1 : 0);
    for (int i = 0; i < 3; ++i) {
      auto* row = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i));
      EXPECT_EQ(static_cast<int>(row->GetOptionsValue(talvoro::kCafeUserPeriod)), c.periods[i]) << i;
      EXPECT_EQ(static_cast<int>(row->GetNumberValue(talvoro::kCafeUserRow)), i + 1);
    }
  }
  const RecordedRequest r = Requests("stock/cafe_member_list").back();
  EXPECT_EQ(r.QueryParam("all").value_or(""), "1");
  EXPECT_EQ(r.QueryParam("cafe").value_or(""), "5");
  // A group below 1 asks nothing.
  const size_t before = api_.requests().size();
  cafe()->LoadMembers(nullptr, 0, 1, 0);
  EXPECT_EQ(api_.requests().size(), before);
}

TEST_F(CafeLoadsTest, RecommendationsMakeRowsMonitoredCopiesAndSummaries) {
  // Both recommendations are priced at 1000, so 1100 makes the first stock +10 % and 900 the
  // second -10 %.
  Stock_s* known = ViewStock(u"000001", 1100);
  Stock_s* sold = ViewStock(u"000002", 900);
  ASSERT_NE(known, nullptr);
  ASSERT_NE(sold, nullptr);
  // Set by hand, because this test does not run the group list load that would supply the manager.
  cafe()->m_nManager = 7;
  cafe()->m_bIsManager = 1;
  api_.AddRoute("stock/cafe_rec_items_list",
                Json(RecReply(1, "2026-12-29 09:00:00",
                              {Rec(11, "000001", 5, 1, 0, "돌파"), Rec(12, "000001", 5, 1),  // the same code again
                               Rec(13, "000002", 5, 2, 1),                                   // sold: only in 1255
                               Rec(14, "999999", 5, 1),                                      // unknown to the view
                               Rec(15, "888888", 6, 1),                                      // another group
                               Rec(0, "000004", 5, 1)})));                                   // no index: skipped
  int firstNew = 0, newCount = -1;
  EXPECT_EQ(Recs(5, 1, 0, &firstNew, &newCount), 3);  // the open ones of the group: 11, 12, 14
  // Only 11 is new: 12 repeats its code, 13 is sold, 14 has no stock in the view and 15 belongs to
  // another group.
  EXPECT_EQ(newCount, 1);
  EXPECT_EQ(firstNew, 11);
  EXPECT_EQ(cafe()->m_strNotice, u"종목000001 : 돌파");
  EXPECT_EQ(RecRows(), 3);   // 11, 13, 14
  EXPECT_EQ(OpenRows(), 2);  // 11, 14
  // The copies are for 000001 and the sold 000002. The unknown 999999 gets a row but no copy,
  // since there is no stock to copy.
  ASSERT_EQ(cafe()->m_mapMonitored.size(), 2u);
  Stock_s* copy = cafe()->m_mapMonitored.begin()->second;
  EXPECT_EQ(std::u16string(copy->code), u"000001");
  EXPECT_EQ(copy->in_use, 1);
  EXPECT_EQ(copy->cafe_group, 5);
  // Still 11: the later recommendation 12 for the same code does not overwrite the copy.
  EXPECT_EQ(copy->cafe_rec_index, 11);
  EXPECT_DOUBLE_EQ(copy->signal_cut_rate, -5);
  EXPECT_DOUBLE_EQ(copy->signal_profit_rate1, 10);
  EXPECT_DOUBLE_EQ(copy->rule_profit_rate, 10);  // (1100 - 1000) / 1000
  EXPECT_EQ(copy->rec_free, 1);
  // The copy and the view's stock point at the same row of the recommendation list; the row in the
  // open list hangs on the copy's expert_row2.
  EXPECT_EQ(copy->expert_row, known->expert_row);
  EXPECT_NE(copy->expert_row2, nullptr);
  // The row refers to the view's own stock, not to the monitored copy.
  EXPECT_EQ(RecRow(0)->m_pStock, known);
  EXPECT_EQ(RecRow(2)->m_pStock, nullptr);
  EXPECT_DOUBLE_EQ(known->rule_rec_price, 1000);
  EXPECT_EQ(known->cafe_group, 5);
  // Summary rows: open 11 (+10 %), 12 (+10 %), 14 (0: unknown), 15 (0, another group); done 13 (-10 %).
  CXTPReportRecords* footer = cafe()->m_wndRecList.GetFooterRecords();
  ASSERT_EQ(footer->GetCount(), 4);
  const char16_t* captions[4] = {u"추천중 수익률 합계(100% 몰빵시 수익)", u"추천중 수익률 평균",
                                 u"*완료:수익률 합계(100% 몰빵시 수익)", u"*완료:평균 수익률"};
  // Open sum 10 + 10 + 0 + 0 = 20 and average 20 / 4 = 5. The repeat 12 and the foreign 15 count
  // here although they have no row of their own.
  const double change[4] = {20, 5, -10, -10};
  for (int i = 0; i < 4; ++i) {
    auto* row = dynamic_cast<CCafeStockRecord*>(footer->GetAt(i));
    ASSERT_EQ(row, cafe()->m_pSummaryRows[i]);
    EXPECT_EQ(std::u16string(row->GetItem(talvoro::kCafeCellName)->GetCaption()), captions[i]);
    EXPECT_NEAR(row->GetNumberValue(talvoro::kCafeCellChangeRate), change[i], 1e-9) << i;
  }
  EXPECT_NEAR(RecRow(1)->GetNumberValue(talvoro::kCafeCellProfit), -10, 1e-9);
  // 4 is the profit_rate the reply gives for the one finished recommendation, while the change
  // cell of the same summary row holds the -10 worked out from prices.
  EXPECT_NEAR(dynamic_cast<CCafeStockRecord*>(footer->GetAt(2))->GetNumberValue(talvoro::kCafeCellProfit), 4, 1e-9);
  EXPECT_EQ(cafe()->m_bBusy.load(), 0);

  // A second load of the same reply without reload: nothing new, no second rows.
  firstNew = 0;
  // The result counts the open recommendations handled, so it stays 3 although none of them is
  // new.
  EXPECT_EQ(Recs(5, 0, 1, &firstNew, &newCount), 3);
  EXPECT_EQ(newCount, 0);
  EXPECT_EQ(firstNew, 0);
  // 3 + 1: known codes are recognised by their monitored copy, and 999999 has none, so it is added
  // to both lists again.
  EXPECT_EQ(RecRows(), 4);  // the unknown code's row comes again
  EXPECT_EQ(OpenRows(), 3);
  EXPECT_EQ(footer->GetCount(), 4);
  EXPECT_EQ(Requests("cafe_rec_items_list").back().QueryParam("mtm").value_or(""), "2026-12-29 09:00:00");
  // Checks the raw query beside the decoded value above: the space is escaped and the colons stay
  // as they are.
  EXPECT_NE(Requests("cafe_rec_items_list").back().query.find("mtm=2026-12-29%2009:00:00"), std::string::npos);

  // approved 0 rebuilds although reload is 0; the old rows forget their stocks.
  api_.AddRoute("stock/cafe_rec_items_list", Json(RecReply(0, "", {Rec(21, "000002", 5, 1)})));
  EXPECT_EQ(Recs(5, 0, 1, &firstNew, &newCount), 1);
  EXPECT_EQ(newCount, 1);
  EXPECT_EQ(RecRows(), 1);
  EXPECT_EQ(OpenRows(), 1);
  EXPECT_EQ(cafe()->m_mapMonitored.size(), 1u);
  // The rebuild also resets the view's stock: no group, a cut of -100 and no row pointer.
  // Otherwise it would go on pointing at a row that has been removed.
  EXPECT_EQ(known->cafe_group, 0);
  EXPECT_DOUBLE_EQ(known->signal_cut_rate, -100);
  EXPECT_EQ(known->expert_row, nullptr);
  EXPECT_EQ(footer->GetCount(), 4);  // made again
}

// The modification time asks for changes since the last load, which needs monitored stocks to
// apply them to. The code here is unknown to the view, so the map stays empty and mtm is left out.
TEST_F(CafeLoadsTest, NoModTimeIsSentWithoutMonitoredStocks) {
  api_.AddRoute("stock/cafe_rec_items_list", Json(RecReply(1, "2026-12-29 09:00:00", {Rec(31, "999998", 5, 1)})));
  Recs(5, 1, 1);
  // This is the load that could send mtm: no reload, incremental, and a time already kept from the
  // first reply.
  Recs(5, 0, 1);
  ASSERT_TRUE(cafe()->m_mapMonitored.empty());
  for (const RecordedRequest& r : Requests("cafe_rec_items_list")) EXPECT_FALSE(r.QueryParam("mtm").has_value());
  // The time is kept all the same, already escaped for use in a query.
  EXPECT_EQ(cafe()->m_strModTimeQuery, u"2026-12-29%2009:00:00");
  // Nothing is asked before login or without a group.
  const size_t before = api_.requests().size();
  EXPECT_EQ(Recs(0, 1, 0), 0);
  view_->m_requests.m_bLoggedIn = 0;
  EXPECT_EQ(Recs(5, 1, 0), 0);
  EXPECT_EQ(api_.requests().size(), before);
}

TEST_F(CafeLoadsTest, ARefusedOrBrokenReplyLeavesTheLists) {
  ASSERT_NE(ViewStock(u"000001", 1100), nullptr);
  // Recommendation 14 is a sell, so it has a row in the full list but none in the open one: 2 and
  // 1 in the checks below.
  api_.AddRoute("stock/cafe_rec_items_list", Json(RecReply(1, "", {Rec(11, "000001", 5, 1), Rec(14, "999999", 5, 2)})));
  api_.AddRoute("stock/cafe_member_list", Json(R"({"data":[{"uidx":21,"uid":"abcdef"}]})"));
  Recs(5, 1, 0);
  cafe()->LoadMembers(nullptr, 5, 1, 0);
  ASSERT_EQ(RecRows(), 2);
  // The first reply has a well-formed body, so its status alone must refuse it. The other two have
  // status 200 and bodies that are not JSON.
  const Reply bad[] = {Reply::Status(500, "{\"data\":[]}"), Json("not json"), Reply::Ok("<data/>")};
  for (const Reply& reply : bad) {
    api_.AddRoute("stock/cafe_rec_items_list", reply);
    api_.AddRoute("stock/cafe_member_list", reply);
    // Asks for a full reload, so the old rows may be dropped only after the reply has proved
    // usable; clearing first would leave the lists empty.
    Recs(5, 1, 0);
    cafe()->LoadMembers(nullptr, 5, 0, 0);
    EXPECT_EQ(RecRows(), 2);
    EXPECT_EQ(OpenRows(), 1);
    EXPECT_EQ(cafe()->m_mapMonitored.size(), 1u);
    EXPECT_EQ(cafe()->m_wndRecList.GetFooterRecords()->GetCount(), 4);
    EXPECT_EQ(cafe()->m_wndMemberList.GetRecords()->GetCount(), 1);
  }
}

TEST_F(CafeLoadsTest, RefreshLoadsGroupRecommendationsAndMembersOfTheChosenGroup) {
  ASSERT_NE(ViewStock(u"000001", 1100), nullptr);
  api_.AddRoute("stock/cafe_list",
                Json(R"({"data":[{"idx":5,"title":"카페","manager_name":"나","manager_idx":7,"sub_manager_idx":0}]})"));
  api_.AddRoute("stock/cafe_rec_items_list", Json(RecReply(1, "", {Rec(11, "000001", 5, 1)})));
  api_.AddRoute("stock/cafe_member_list", Json(R"({"data":[{"uidx":21,"uid":"abcdef"}]})"));
  // No group is asked for and none is chosen yet, so the group comes from the list. That load has
  // to run first, since the other two requests carry its result.
  cafe()->RefreshFromServer(-1);
  EXPECT_EQ(cafe()->m_nGroup, 5);
  EXPECT_NE(cafe()->m_pGroup, nullptr);
  EXPECT_EQ(cafe()->m_bIsManager, 1);
  EXPECT_EQ(cafe()->m_nFlags, 2);  // loaded once, no load in progress
  EXPECT_EQ(cafe()->m_bBusy.load(), 0);
  EXPECT_EQ(RecRows(), 1);
  EXPECT_EQ(cafe()->m_wndMemberList.GetRecords()->GetCount(), 1);
  EXPECT_EQ(Requests("cafe_rec_items_list").back().QueryParam("cafe").value_or(""), "5");
  EXPECT_EQ(Requests("cafe_rec_items_list").back().QueryParam("mycafe").value_or(""), std::to_string(view_->m_nMyCafe));
  // A load in progress is not started again.
  const size_t before = api_.requests().size();
  // Sets the bit of a running load by hand, without needing a second thread.
  cafe()->m_nFlags |= 1;
  cafe()->RefreshFromServer(-1);
  EXPECT_EQ(api_.requests().size(), before);
  // Cleared again so that the login state is the only thing left to stop the next refresh.
  cafe()->m_nFlags &= ~1;
  // Logged out: nothing.
  view_->m_requests.m_bLoggedIn = 0;
  cafe()->RefreshFromServer(-1);
  EXPECT_EQ(api_.requests().size(), before);
}

TEST_F(CafeLoadsTest, ALoadOnAWorkerLeavesTheWindowWorkToTheUiThread) {
  ASSERT_NE(ViewStock(u"000001", 1100), nullptr);
  api_.AddRoute("stock/cafe_rec_items_list", Json(RecReply(1, "", {Rec(11, "000001", 5, 1), Rec(14, "999999", 5, 1)})));
  int processed = 0;
  std::thread worker([&] { processed = Recs(5, 1, 0); });
  // Joined without pumping messages, so a load that waited for the UI thread would hang here.
  // After the join the lists can be read without a lock.
  worker.join();
  EXPECT_EQ(processed, 2);
  EXPECT_EQ(RecRows(), 2);
  EXPECT_EQ(cafe()->m_wndRecList.GetRows()->GetCount(), 0);  // not populated on the worker
  // Runs the work the load left for the UI thread, which turns the records already added into
  // visible rows.
  gelphin_test::Pump();
  EXPECT_EQ(cafe()->m_wndRecList.GetRows()->GetCount(), 2);
  EXPECT_EQ(cafe()->m_wndOpenList.GetRows()->GetCount(), 2);
}

}  // namespace
}  // namespace talvoro_test
