// The cash book view's side of the money-list fetch, made under the host from
// the staged plug-in: the base's filter values and date pickers in the
// request, and the list-id dispatch.
#include <gtest/gtest.h>

#include <string>

#include "business_replies.h"
#include "gelphin_test_host.h"
#include "quordel_view.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::BusinessListReply;
using korvath::testing::RecordedRequest;
using quordel::CQuordelView;

const std::u16string kQuordel = platform::Utf8ToWide(KV_QUORDEL_PLUGIN);

class MoneyFetchViewTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    OpenHost();
    UseWebApi(api_.base_url());
    api_.AddRoute("erp/money_inout",
                  BusinessListReply().Dashed().Total(12).Item({{"outlay-idx", "8"}, {"outlay", "-3.5"}}).ToReply());
    ASSERT_TRUE(LoadPlugin(kQuordel));
    ASSERT_EQ(CreatePluginModules("money"), 1);
    view_ = PluginView<CQuordelView>(0, "CQuordelView");
    ASSERT_NE(view_, nullptr);
    // What the start-up lends the fetch.
    view_->m_pBookSettings = &settings_;
    view_->m_pBookLogin = &user_;
  }
  void TearDown() override {
    CloseHost();
    WebApiTest::TearDown();
  }
  size_t MoneyRequests() { return api_.RequestsTo("erp/money_inout").size(); }
  CQuordelView* view_ = nullptr;
};

TEST_F(MoneyFetchViewTest, RequestCarriesTheBaseFilterAndPickerDates) {
  int* w = view_->m_nViewWords2;
  for (int i = 0; i < 9; ++i) w[i] = 21 + i;  // ct, grd, tp, year, month, company, branch, division, team
  w[4] = 260;                                 // the month goes as a byte
  view_->m_nViewWords1[0] = 30;               // department
  view_->m_nViewByte = 1;                     // show all
  for (CDateTimeCtrl* picker : {&view_->m_dtFilterStart, &view_->m_dtFilterEnd})
    if (!picker->GetSafeHwnd()) {
      ASSERT_TRUE(picker->Create(WS_CHILD | DTS_SHOWNONE, RECT{0, 0, 100, 22}, view_, 899));
    }
  const SYSTEMTIME start{2024, 2, 0, 1, 9, 30, 0, 0};
  const SYSTEMTIME end{2024, 2, 0, 29, 9, 30, 0, 0};
  view_->m_dtFilterStart.SetTime(&start);
  view_->m_dtFilterEnd.SetTime(&end);
  int items = -1, total = -1;
  view_->FetchListByControl(quordel::kMoneyListId, 0, 55, 1, TRUE, 10, 2, nullptr, &items, &total);
  EXPECT_EQ(items, 1);
  EXPECT_EQ(total, 12);
  ASSERT_EQ(MoneyRequests(), 1u);
  const RecordedRequest r = api_.RequestsTo("erp/money_inout").back();
  const std::pair<const char*, const char*> fields[] = {
      {"ct", "21"},
      {"grd", "22"},
      {"tp", "23"},
      {"grp0", "55"},
      {"ct0", "21"},
      {"co2", "26"},
      {"br2", "27"},
      {"div2", "28"},
      {"team2", "29"},
      {"dept2", "30"},
      {"all", "1"},
      {"month", "4"},
      {"cnt", "10"},
      {"page", "2"},
      {"prj0", "10"},
      {"start", "2024-02-01 00:00:00"},
      {"end", "2024-02-29 23:59:59"},
  };
  for (const auto& [name, value] : fields) EXPECT_EQ(r.Field(name).value_or("-"), value) << name;
  // The rows and the empty row reached the view's money list.
  EXPECT_EQ(view_->m_wndMoney.GetRecords()->GetCount(), 2);
  ASSERT_NE(view_->m_pMoneyEmptyRow, nullptr);
  auto* row = dynamic_cast<CMoneyRptCtlRecord*>(view_->m_wndMoney.GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetOutlayMilli(), -3500);

  // An unset end picker sends no end.
  view_->m_dtFilterEnd.SetTime(nullptr);
  view_->FetchListByControl(quordel::kMoneyListId, 0, 55, 1, FALSE, 10, 1, nullptr, nullptr, nullptr);
  const RecordedRequest second = api_.RequestsTo("erp/money_inout").back();
  EXPECT_TRUE(second.Part("start"));
  EXPECT_FALSE(second.Part("end"));
}

TEST_F(MoneyFetchViewTest, OnlyTheMoneyListFetches) {
  struct Case {
    UINT id;
    int fallback;
    bool fetches;
  } cases[] = {{quordel::kClientsListId, 1, false},
               {quordel::kCategoryListId, 1, false},
               {0, 0, false},
               {0, 2, false},
               {0, 1, true},
               {quordel::kMoneyListId, 2, true}};
  size_t expected = 0;
  for (const Case& c : cases) {
    int items = -1, total = -1;
    CXTPReportRecord* parent = view_->FetchListByControl(c.id, c.fallback, 5, 1, FALSE, 100, 1, u"", &items, &total);
    expected += c.fetches ? 1 : 0;
    EXPECT_EQ(MoneyRequests(), expected) << c.id << "/" << c.fallback;
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(items, c.fetches ? 1 : 0);
    EXPECT_EQ(total, c.fetches ? 12 : 0);
  }
}

}  // namespace
