// The cash book view made by the staged plug-in: the five money charts as
// tabs 1 to 5 of the right tab control, the rows read counted into the totals,
// the charts refilled with the footer rows; the clipboard watch for card
// receipts on the real clipboard (offscreen).
#include <gtest/gtest.h>

#include <string>

#include "event_spin.h"
#include "gelphin_test_host.h"
#include "money_book.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "quordel_view.h"
#include "str_clipboard.h"

namespace {

using quordel::CQuordelView;
using quordel::kMilli;

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

class QuordelTotalsView : public gelphin_test::HostFixture<> {
 protected:
  void SetUp() override {
    OpenHost();
    ASSERT_TRUE(LoadPlugin(platform::Utf8ToWide(KV_QUORDEL_PLUGIN)));
    ASSERT_GE(CreatePluginModules("money"), 1);
    view = PluginView<CQuordelView>(0, "CQuordelView");
    ASSERT_NE(view, nullptr);
    // The right tab control with the money list as its tab 0, as the start-up
    // makes it; the charts follow at their step.
    if (!view->m_wndRightTab.GetSafeHwnd()) {
      ASSERT_TRUE(view->m_wndRightTab.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 500}, view, quordel::kRightTabId));
      view->m_wndRightTab.InsertItem(0, u"Money", nullptr, 0);
    }
    view->CreateCharts();
  }
  void TearDown() override {
    if (view) {
      view->ClearPageTotals();
      GfxFreeSummaryDataGroupMap(&view->m_sumGroups);
    }
    CloseHost();
  }
  CQuordelView* view = nullptr;
};

TEST_F(QuordelTotalsView, TheChartsAreTabsOneToFiveWithTheirIdsTitlesAndSeries) {
  // Captions and titles as the start-up's language refresh leaves them; the
  // pies' series keep the names the charts were made with.
  struct Want {
    CXTPChartControl CQuordelView::*chart;
    UINT id;
    const char16_t* caption;
    const char16_t* series0;
    int series;
  };
  const Want want[] = {{&CQuordelView::m_chartMonth, 1021, u"Moneys by Month", u"Income", 2},
                       {&CQuordelView::m_chartInOut, 1010, u"Moneys by In/Out", u"Moneys by Income/Outgoing", 1},
                       {&CQuordelView::m_chartCategory, 1022, u"Moneys by Category", u"Moneys by Category", 1},
                       {&CQuordelView::m_chartStore, 1024, u"Moneys by Store", u"Moneys by Store", 1},
                       {&CQuordelView::m_chartUser, 1023, u"Moneys by User", u"Moneys by User", 1}};
  CXTPTabControl& tab = view->m_wndRightTab;
  ASSERT_GE(tab.GetItemCount(), 6);
  for (int i = 0; i < 5; ++i) {
    CXTPChartControl& chart = view->*want[i].chart;
    CXTPTabManagerItem* item = tab.GetItem(i + 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(S(item->GetCaption()), want[i].caption) << i;
    EXPECT_EQ(item->GetImageIndex(), i + 1);
    EXPECT_EQ(item->GetHandle(), chart.GetSafeHwnd());
    EXPECT_EQ(static_cast<UINT>(chart.GetDlgCtrlID()), want[i].id);
    EXPECT_EQ(chart.GetOwner(), view);
    CXTPChartContent* content = chart.GetContent();
    EXPECT_TRUE(content->GetLegend()->IsVisible());
    ASSERT_EQ(content->GetTitles()->GetCount(), 1);
    EXPECT_EQ(S(content->GetTitles()->GetAt(0)->GetText()), want[i].caption);
    ASSERT_EQ(content->GetSeries()->GetCount(), want[i].series);
    EXPECT_EQ(S(content->GetSeries()->GetAt(0)->GetName()), want[i].series0) << i;
  }
  EXPECT_EQ(S(view->m_chartMonth.GetContent()->GetSeries()->GetAt(1)->GetName()), u"Outgoing");
  // The clients list, made before the charts, follows them.
  if (view->m_wndClients.GetSafeHwnd()) {
    ASSERT_EQ(tab.GetItemCount(), 7);
    EXPECT_EQ(tab.GetItem(6)->GetHandle(), view->m_wndClients.GetSafeHwnd());
  }
  const int tabs = tab.GetItemCount();
  view->CreateCharts();  // made once
  EXPECT_EQ(tab.GetItemCount(), tabs);
}

TEST_F(QuordelTotalsView, RowsReadFillThePiesWhenTheFooterRowsAreBuilt) {
  view->ClearPageTotals();
  host_.keywords[u"income"] = u"수입";  // the in/out groups are named in the view's language
  CMoneyRptCtlRecord in(1, 3, 0, 10, 12, nullptr, nullptr, 1, 7), out(2, 3, 0, 10, 12, nullptr, nullptr, 2, 7);
  in.SetOutlayMilli(10600);
  out.SetOutlayMilli(10600);
  EXPECT_EQ(view->_OnNewItemParsed(quordel::kMoneyListId, 0, &in), 0);
  EXPECT_EQ(view->_OnNewItemParsed(quordel::kMoneyListId, 1, &out), 0);
  EXPECT_EQ(view->_OnNewItemParsed(quordel::kClientsListId, 2, &in), 0);  // other lists: not counted
  EXPECT_EQ(view->_OnNewItemParsed(quordel::kMoneyListId, 3, nullptr), 0);
  EXPECT_EQ(view->m_llPageIncome, 10600);
  EXPECT_EQ(view->m_llPageOutgoing, 10600);
  ASSERT_EQ(view->m_byInOut.size(), 2u);
  EXPECT_EQ(std::u16string(view->m_byInOut.at(1)->name), u"수입");
  EXPECT_EQ(std::u16string(view->m_byInOut.at(2)->name), u"Outgoing");

  auto* march = new summary_data_s{};
  march->big = 2021;
  march->mid = 3;
  march->type = 1;
  march->value = 500;
  view->m_sumGroups[3] = new summary_data_list_t{march};
  view->BuildFooterRows(1, 1);  // as after a money-list fetch
  EXPECT_EQ(view->m_wndMoney.GetFooterRecords()->GetCount(), 5);
  CXTPChartSeriesPointCollection* category = view->m_chartCategory.GetContent()->GetSeries()->GetAt(0)->GetPoints();
  ASSERT_EQ(category->GetCount(), 1);
  EXPECT_DOUBLE_EQ(category->GetAt(0)->GetValue(), 21.2);
  EXPECT_EQ(category->GetAt(0)->GetValue(1), 2);
  EXPECT_EQ(view->m_chartInOut.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 2);
  EXPECT_EQ(view->m_chartUser.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 1);
  CXTPChartSeriesPointCollection* income = view->m_chartMonth.GetContent()->GetSeries()->GetAt(0)->GetPoints();
  ASSERT_EQ(income->GetCount(), 1);
  EXPECT_EQ(S(income->GetAt(0)->GetArgument()), u"2021-03");

  view->ClearPageTotals();  // the next fetch starts from nothing
  view->RefillCharts();
  EXPECT_EQ(category->GetCount(), 0);
  EXPECT_EQ(income->GetCount(), 1);  // the month bars are the reply's
}

// The watch on the real clipboard.
const char16_t kReceiptA[] = u"2024.03.05\t4512-****-1111\t11,000\t11,000\t0\t일시불\t123-45-67890\tCoffee House";
const char16_t kReceiptB[] = u"2024.03.05\t4512-****-1111\t5,500\t5,500\t0\t일시불\t220-81-12345\t김밥천국";
const char16_t kReceiptC[] = u"2024.03.06\t4512-****-1111\t2,200\t2,200\t0\t일시불\t333-44-55555\tBakery";

TEST_F(QuordelTotalsView, TheWatchImportsEachReceiptOnceAndLeavesTheClipboardAlone) {
  view->m_nCardCompany = 2;
  auto rows = [this] { return view->m_wndMoney.GetRecords()->GetCount(); };
  auto copy = [](const char16_t* text) { ASSERT_EQ(StrCopyTextToClipboard(text, nullptr), 1); };
  auto clipboard = [] { return S(StrGetTextFromClipboard(nullptr, FALSE)); };
  const int before = rows();

  copy(kReceiptA);  // copied before the start: not imported while it stays
  view->ToggleReceiptWatch();
  EXPECT_TRUE(view->m_bWatching);
  EXPECT_EQ(view->m_nWatchTimer, static_cast<UINT_PTR>(quordel::kReceiptTimer));
  EXPECT_EQ(clipboard(), kReceiptA);
  view->OnReceiptTick();
  view->OnReceiptTick();
  EXPECT_EQ(rows(), before);

  copy(kReceiptB);
  view->OnReceiptTick();
  view->OnReceiptTick();  // still there: once
  EXPECT_EQ(rows(), before + 1);
  EXPECT_EQ(clipboard(), kReceiptB);
  copy(kReceiptA);  // copied anew after the start, the same day as B: imported
  view->OnReceiptTick();
  EXPECT_EQ(rows(), before + 2);
  copy(kReceiptB);  // B again: already imported
  view->OnReceiptTick();
  EXPECT_EQ(rows(), before + 2);
  copy(u"no receipt");
  view->OnReceiptTick();
  EXPECT_EQ(rows(), before + 2);

  view->ToggleReceiptWatch();  // stop: the clipboard keeps the user's text
  EXPECT_FALSE(view->m_bWatching);
  EXPECT_EQ(view->m_nWatchTimer, 0u);
  EXPECT_EQ(clipboard(), u"no receipt");
  copy(kReceiptC);
  view->OnReceiptTick();  // not watching
  EXPECT_EQ(rows(), before + 2);

  view->ToggleReceiptWatch();  // start again: C is there at the start, B may come again
  view->OnReceiptTick();
  EXPECT_EQ(rows(), before + 2);
  copy(kReceiptB);
  view->OnReceiptTick();
  EXPECT_EQ(rows(), before + 3);
  view->ToggleReceiptWatch();
  EXPECT_EQ(clipboard(), kReceiptB);
  auto* last = dynamic_cast<CMoneyRptCtlRecord*>(view->m_wndMoney.GetRecords()->GetAt(rows() - 1));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(S(last->GetStoreName()), u"김밥천국");
  EXPECT_EQ(last->GetOutlayMilli(), 5000 * kMilli);
  EXPECT_TRUE(last->IsModified());
}

TEST_F(QuordelTotalsView, CommandTwoSixtySevenRunsTheWatchOnItsOneSecondTimer) {
  view->m_nCardCompany = 2;
  const int before = view->m_wndMoney.GetRecords()->GetCount();
  ASSERT_EQ(StrCopyTextToClipboard(u"before the start", nullptr), 1);
  ASSERT_TRUE(view->OnViewCommand(quordel::kCmdReceiptWatch));
  ASSERT_TRUE(view->m_bWatching);
  ASSERT_EQ(StrCopyTextToClipboard(kReceiptC, nullptr), 1);
  korvath::testing::Spin(3000, [&] { return view->m_wndMoney.GetRecords()->GetCount() > before; });
  EXPECT_EQ(view->m_wndMoney.GetRecords()->GetCount(), before + 1);
  korvath::testing::Spin(1300);  // later ticks leave the imported receipt alone
  EXPECT_EQ(view->m_wndMoney.GetRecords()->GetCount(), before + 1);
  ASSERT_TRUE(view->OnViewCommand(quordel::kCmdReceiptWatch));
  EXPECT_FALSE(view->m_bWatching);
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, FALSE)), kReceiptC);
}

}  // namespace
