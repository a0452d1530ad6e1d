// The daily candle chart window on the fake broker: its placeholder and
// account pane, the daily layout, when a load asks the broker for candles,
// what it draws from the stock record, and what it leaves alone.
#include "stock_chart_dlg.h"

#include <cstring>
#include <string>
#include <vector>

#include "../../view/tests/stock_view_fixture.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "str_date.h"

namespace talvoro_test {
namespace {

using korvath::testing::TrPage;

// Copies by explicit length rather than up to a terminator, and yields a type that compares
// directly with u"" literals.
std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// Each test starts with a scripted login, an open view, that view's chart window and a record for
// 000001. The fixture holds plain pointers into these objects and deletes none of them.
class StockChartDlgTest : public StockViewBrokerTest {
 protected:
  // The base runs first and the login is scripted before the view opens. A failed ASSERT here
  // keeps the test body from running, so the tests use view_, dlg_ and stock_ without null checks.
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ScriptLogin(10);
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    dlg_ = view_->m_pChartDlg;
    ASSERT_NE(dlg_, nullptr);
    ASSERT_NE(dlg_->m_pChart, nullptr);
    // A record the view already holds is reused, and one is added only when the lookup gives null.
    stock_ = view_->FindStock(u"000001");
    if (!stock_) stock_ = view_->m_stocks.AddStock(u"000001");
    ASSERT_NE(stock_, nullptr);
  }
  // `n` daily candles up to slot 59, the newest dated y-m-d, with signals.
  void Fill(int n, int y, int m, int d) {
    // Candles sit at the end of 60 slots, so daily_free is also the first used index: n = 30
    // leaves 0 to 29 free and fills 30 to 59. n must stay within 0 to 60, since a larger one would
    // make the first slot negative.
    stock_->daily_free = 60 - n;
    stock_->daily_count = n;
    for (int slot = 60 - n; slot < 60; ++slot) {
      // The prices grow with the slot, so a point drawn from the wrong slot gives wrong numbers.
      // Slot 30 gets low 1030, high 1130, open 1050 and close 1110.
      stock_->daily.low[slot] = 1000 + slot;
      stock_->daily.high[slot] = 1100 + slot;
      stock_->daily.open[slot] = 1020 + slot;
      stock_->daily.close[slot] = 1080 + slot;
      // An entry holds the double at byte 0 and the 32-bit flag at byte 8; memcpy writes them
      // without assuming alignment. Slot 59 gets 59 * 0.5 = 29.5 and 59 % 3 = 2.
      const double value = slot * 0.5;
      const int32_t flag = slot % 3;
      std::memcpy(stock_->strategy.module_area + slot * kDailySignalEntryBytes, &value, sizeof value);
      std::memcpy(stock_->strategy.module_area + slot * kDailySignalEntryBytes + 8, &flag, sizeof flag);
    }
    // Only the newest slot is dated, because its day is what the request cases vary. Stamps of
    // older slots keep whatever they held.
    uni_date_time_s date{};
    date.year = static_cast<WORD>(y);
    date.month = static_cast<BYTE>(m);
    date.day = static_cast<BYTE>(d);
    std::memcpy(&stock_->daily.stamps[59], &date, sizeof date);
  }
  // Counts the daily candle requests alone, so other traffic on the fake broker can't disturb a
  // comparison. Each match adds 1 through the bool.
  size_t DailyRequests() const {
    size_t n = 0;
    for (const auto& r : broker_.requests) n += r.tr_code == u"opt10081";
    return n;
  }
  CXTPChartContent* Chart() const { return dlg_->m_pChart->GetContent(); }
  CXTPChartSeries* Series(int i) const { return Chart()->GetSeries()->GetAt(i); }
  // Collects the arguments as text in point order, which lets one comparison cover the number of
  // points, their slots and their order.
  std::vector<std::u16string> Arguments(CXTPChartSeries* series) const {
    std::vector<std::u16string> out;
    for (int i = 0; i < series->GetPoints()->GetCount(); ++i)
      out.push_back(S(series->GetPoints()->GetAt(i)->GetArgument()));
    return out;
  }

  CStockView* view_ = nullptr;
  StockChartDlg* dlg_ = nullptr;
  Stock_s* stock_ = nullptr;
};

// Asking, receiving and drawing are three separate steps: the first load sends the request and
// lays out an empty chart, Deliver fills the record, and only the second load adds points.
TEST_F(StockChartDlgTest, FirstLoadAsksTheBrokerAndALaterLoadDrawsItsReply) {
  TrPage page;
  page.single = {{u"종목코드", u"000001"}};
  // The rows come newest first while the slots run oldest first, so 20261224 ends up in slot 59
  // and 20261222 in slot 57. The first open carries a minus sign that must not reach the chart.
  page.rows = {
      {{u"일자", u"20261224"},
       {u"시가", u"-1050"},
       {u"고가", u"1090"},
       {u"저가", u"1040"},
       {u"현재가", u"1070"},
       {u"거래량", u"500"}},
      {{u"일자", u"20261223"}, {u"시가", u"1000"}, {u"고가", u"1060"}, {u"저가", u"990"}, {u"현재가", u"1050"}},
      {{u"일자", u"20261222"}, {u"시가", u"980"}, {u"고가", u"1010"}, {u"저가", u"970"}, {u"현재가", u"1000"}}};
  broker_.ScriptTr(u"opt10081", u"주식일봉차트조회", {page});
  // Taken after SetUp, so requests made by the login and the opening view don't count.
  const size_t before = broker_.requests.size();
  // The code goes in with a leading A; both the request and m_strCode must carry it without that
  // letter.
  EXPECT_EQ(dlg_->LoadDailyChart(nullptr, u"A000001", -1), 0);
  ASSERT_EQ(broker_.requests.size(), before + 1);
  const auto& sent = broker_.requests.back();
  EXPECT_EQ(sent.rq_name, u"주식일봉차트조회");
  EXPECT_EQ(sent.tr_code, u"opt10081");
  EXPECT_EQ(sent.screen, u"7730");
  // The comparison covers the order of the inputs as well as their values. The date sent is the
  // test's today, 29 December 2026, not the date of any candle.
  const std::vector<std::pair<std::u16string, std::u16string>> inputs = {
      {u"종목코드", u"000001"}, {u"기준일자", u"20261229"}, {u"수정주가구분", u"0"}};
  EXPECT_EQ(sent.inputs, inputs);
  EXPECT_EQ(U(dlg_->m_strCode), "000001");

  // The empty daily layout titled with the code.
  ASSERT_NE(dlg_->m_pChartTitle, nullptr);
  EXPECT_EQ(S(dlg_->m_pChartTitle->GetText()), u"000001");
  CXTPChartDiagramCollection* diagrams = Chart()->GetDiagrams();
  ASSERT_EQ(diagrams->GetCount(), 2);
  EXPECT_EQ(Chart()->GetPanelDirection(), xtpChartPanelVertical);
  // One row per series, in the order the chart holds them; diagram is the index of the panel the
  // series belongs to.
  struct Layout {
    const char16_t* name;
    XTPChartSeriesStyleKind kind;
    int diagram;
    BOOL labels;
    XTPChartScaleType scale;
  };
  // The three point series share the price panel with the candles and take numerical arguments, so
  // a signal is placed by its slot number. Volume has the second panel to itself.
  const Layout layout[] = {{u"000001", xtpChartStyleCandleStick, 0, TRUE, xtpChartScaleQualitative},
                           {u"RSI", xtpChartStylePoint, 0, FALSE, xtpChartScaleNumerical},
                           {u"S.", xtpChartStylePoint, 0, FALSE, xtpChartScaleNumerical},
                           {u"S-FLAG", xtpChartStylePoint, 0, TRUE, xtpChartScaleNumerical},
                           {u"거래량", xtpChartStyleBar, 1, TRUE, xtpChartScaleQualitative}};
  ASSERT_EQ(Chart()->GetSeries()->GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    CXTPChartSeries* s = Series(i);
    EXPECT_EQ(S(s->GetName()), layout[i].name);
    EXPECT_EQ(s->GetStyle()->GetKind(), layout[i].kind);
    EXPECT_EQ(diagrams->IndexOf(s->GetDiagram()), layout[i].diagram);
    // Label visibility is compared for the point series alone; the labels value in the candle and
    // bar rows is not read.
    if (layout[i].kind == xtpChartStylePoint) {
      EXPECT_EQ(s->GetStyle()->GetLabel()->IsVisible(), layout[i].labels);
    }
    EXPECT_EQ(s->GetArgumentScaleType(), layout[i].scale);
    // The record has no candles before the reply, so even the candle series must be empty here.
    EXPECT_EQ(s->GetPoints()->GetCount(), 0);
  }
  EXPECT_EQ(dlg_->m_pCandleSeries, Series(0));
  EXPECT_EQ(dlg_->m_pVolumeSeries, Series(4));
  // static_cast makes no check at run time, so this relies on series 0 having the candlestick
  // style compared in the loop.
  EXPECT_EQ(static_cast<CXTPChartHighLowSeriesStyle*>(Series(0)->GetStyle())->GetLineThickness(), 1);
  auto* price = static_cast<CXTPChartDiagram2D*>(diagrams->GetAt(0));
  auto* volume = static_cast<CXTPChartDiagram2D*>(diagrams->GetAt(1));
  EXPECT_FALSE(price->IsRotated());
  EXPECT_FALSE(volume->IsRotated());
  EXPECT_FALSE(price->GetAxisX()->GetTitle()->IsVisible());
  EXPECT_TRUE(volume->GetAxisX()->GetTitle()->IsVisible());
  EXPECT_TRUE(volume->GetAxisX()->GetLabel()->IsVisible());

  // The reply fills the record only.
  broker_.Deliver();
  // The delivered reply reaches the record but doesn't redraw the window: three candles are stored
  // while the series still has no points.
  EXPECT_EQ(static_cast<int>(stock_->daily_count), 3);
  EXPECT_EQ(dlg_->m_pCandleSeries->GetPoints()->GetCount(), 0);
  // The next load draws it; its newest candle is from an earlier day of this month.
  dlg_->LoadDailyChart(nullptr, u"000001", 0);
  EXPECT_EQ(broker_.requests.size(), before + 1);
  // Three candles ending at slot 59 begin at 60 - 3 = 57, and the slot number itself is the
  // argument.
  EXPECT_EQ(Arguments(dlg_->m_pCandleSeries), (std::vector<std::u16string>{u"57", u"58", u"59"}));
  CXTPChartSeriesPoint* newest = dlg_->m_pCandleSeries->GetPoints()->GetAt(2);
  // A candle's values are ordered low, high, open, close. Index 2 is therefore the open, sent as
  // "-1050" and drawn as 1050.
  EXPECT_EQ(newest->GetValue(0), 1040);
  EXPECT_EQ(newest->GetValue(1), 1090);
  EXPECT_EQ(newest->GetValue(2), 1050);
  EXPECT_EQ(newest->GetValue(3), 1070);
}

// 30 stored candles: drawn as slots 30 to 59 with their signals, asked for
// again unless the newest is from another day of the current month.
TEST_F(StockChartDlgTest, StoredCandlesAreDrawnAndRequestedWhenStaleOrToday) {
  struct Case {
    int y, m, d;
    bool request;
  };
  const Case cases[] = {{2026, 12, 29, true},  // today's candle still moves
                        {2026, 12, 3, false},  // an earlier day of this month
                        {2026, 11, 29, true},  // last month
                        {2025, 12, 3, true}};  // this month a year ago
  // Each pass rewrites the same 30 candles and changes only the newest date, so a difference in
  // requests can come from that date alone. Nothing is delivered in between, so the loop's own
  // candles are what gets drawn.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y * 10000 + c.m * 100 + c.d);
    Fill(30, c.y, c.m, c.d);
    const size_t before = DailyRequests();
    dlg_->LoadDailyChart(nullptr, u"000001", -1);
    EXPECT_EQ(DailyRequests(), before + (c.request ? 1 : 0));
    CXTPChartSeries* candles = dlg_->m_pCandleSeries;
    // The stored candles are drawn by the same call whether or not it also sends a request, so the
    // chart needn't wait for the reply.
    const std::vector<std::u16string> args = Arguments(candles);
    ASSERT_EQ(args.size(), 30u);
    EXPECT_EQ(args.front(), u"30");
    EXPECT_EQ(args.back(), u"59");
    CXTPChartSeriesPoint* first = candles->GetPoints()->GetAt(0);
    EXPECT_EQ(first->GetValue(0), 1030);
    EXPECT_EQ(first->GetValue(1), 1130);
    EXPECT_EQ(first->GetValue(2), 1050);
    EXPECT_EQ(first->GetValue(3), 1110);
    ASSERT_EQ(dlg_->m_pSignalSeries->GetPoints()->GetCount(), 30);
    ASSERT_EQ(dlg_->m_pFlagSeries->GetPoints()->GetCount(), 30);
    // Point 29 is the last of 30 and belongs to slot 59, hence 29.5 for the signal and 2 for the
    // flag.
    CXTPChartSeriesPoint* signal = dlg_->m_pSignalSeries->GetPoints()->GetAt(29);
    EXPECT_EQ(signal->GetArgumentValue(), 59);
    EXPECT_EQ(signal->GetValue(), 29.5);
    EXPECT_EQ(dlg_->m_pFlagSeries->GetPoints()->GetAt(29)->GetValue(), 2);
    // These two series belong to the layout, but this load gives them no points.
    EXPECT_EQ(dlg_->m_pRsiSeries->GetPoints()->GetCount(), 0);
    EXPECT_EQ(dlg_->m_pVolumeSeries->GetPoints()->GetCount(), 0);
  }
}

TEST_F(StockChartDlgTest, TheSignalOfASlotIsReadFromTheModuleArea) {
  Fill(2, 2026, 12, 3);
  EXPECT_EQ(StockDailySignal(stock_, 59).value, 29.5);
  EXPECT_EQ(StockDailySignal(stock_, 59).flag, 2);
  // The indexes just outside 0 to 59 give a zero value and flag instead of reading beyond the
  // area; a null stock does the same below.
  for (int slot : {-1, 60}) {
    EXPECT_EQ(StockDailySignal(stock_, slot).value, 0);
    EXPECT_EQ(StockDailySignal(stock_, slot).flag, 0);
  }
  EXPECT_EQ(StockDailySignal(nullptr, 59).flag, 0);
}

// Until a known stock is loaded the placeholder stays; unknown or missing
// codes change nothing and ask nothing.
TEST_F(StockChartDlgTest, ThePlaceholderStaysForUnknownOrMissingCodes) {
  ASSERT_NE(dlg_->m_pChartTitle, nullptr);
  EXPECT_EQ(S(dlg_->m_pChartTitle->GetText()), u"Stock Prices");
  EXPECT_TRUE(Chart()->GetLegend()->IsVisible());
  ASSERT_EQ(Chart()->GetSeries()->GetCount(), 1);
  CXTPChartSeries* sample = Series(0);
  EXPECT_EQ(sample->GetStyle()->GetKind(), xtpChartStyleCandleStick);
  // The sample's arguments are dates, while loaded candles use slot numbers, so the two can't be
  // mistaken for each other.
  const std::vector<std::u16string> dates = Arguments(sample);
  ASSERT_EQ(dates.size(), 45u);
  EXPECT_EQ(dates.front(), u"2009-12-28");
  EXPECT_EQ(dates.back(), u"2010-03-09");
  CXTPChartSeriesPoint* first = sample->GetPoints()->GetAt(0);
  EXPECT_EQ(first->GetValue(0), 30.89);
  EXPECT_EQ(first->GetValue(1), 31.18);
  EXPECT_EQ(first->GetValue(2), 31.00);
  EXPECT_EQ(first->GetValue(3), 31.17);

  // An unchanged revision stands for an untouched chart, which saves comparing every title, series
  // and point again.
  const unsigned revision = Chart()->GetRevision();
  const size_t requests = broker_.requests.size();
  // The cast gives the list one element type, as a bare nullptr beside string literals would not
  // deduce. All three codes return 0, the same as a successful load, so the result doesn't tell
  // them apart.
  for (const char16_t* code : {u"999999", u"", static_cast<const char16_t*>(nullptr)})
    EXPECT_EQ(dlg_->LoadDailyChart(nullptr, code, -1), 0);
  EXPECT_EQ(Chart()->GetRevision(), revision);
  EXPECT_EQ(broker_.requests.size(), requests);
  // A code that finds no stock isn't remembered either.
  EXPECT_TRUE(dlg_->m_strCode.empty());
  // The menu command without a stock shows the placeholder.
  view_->ShowStockChart(nullptr);
  EXPECT_EQ(Chart()->GetRevision(), revision);
  EXPECT_TRUE(dlg_->IsWindowVisible());
}

TEST_F(StockChartDlgTest, LoadingLeavesTheAccountChartAndTheDetailListAlone) {
  EXPECT_EQ(dlg_->GetWindowText(), u"종목 일봉 차트");
  ASSERT_NE(dlg_->m_pTab, nullptr);
  ASSERT_EQ(dlg_->m_pTab->GetItemCount(), 2);
  EXPECT_EQ(S(dlg_->m_pTab->GetItem(0)->GetCaption()), u"실시간 계좌 변동 내역");
  EXPECT_EQ(S(dlg_->m_pTab->GetItem(1)->GetCaption()), u"자동매수/매도 상세 거래내역");
  ASSERT_NE(dlg_->m_pAccountChart, nullptr);
  // Each tab page is tied to its control by window handle, so equal handles show which control
  // lies behind which caption.
  EXPECT_EQ(dlg_->m_pTab->GetItem(0)->GetHandle(), dlg_->m_pAccountChart->m_hWnd);
  EXPECT_EQ(dlg_->m_pTab->GetItem(1)->GetHandle(), dlg_->m_wndDetailList.m_hWnd);
  CXTPChartContent* account = dlg_->m_pAccountChart->GetContent();
  EXPECT_TRUE(account->GetLegend()->IsVisible());
  EXPECT_EQ(account->GetSeries()->GetCount(), 0);
  ASSERT_EQ(account->GetTitles()->GetCount(), 1);
  CXTPChartTitle* hint = account->GetTitles()->GetAt(0);
  EXPECT_EQ(S(hint->GetText()), u"Use mouse wheel to zoom chart");
  EXPECT_EQ(hint->GetDocking(), xtpChartDockBottom);
  EXPECT_EQ(hint->GetAlignment(), xtpChartAlignFar);
  EXPECT_EQ(S(hint->GetFontFace()), u"Tahoma");
  EXPECT_EQ(hint->GetFontSize(), 8);
  EXPECT_EQ(hint->GetTextColor(), RGB(128, 128, 128));

  // The list starts this check with one record, so a load that cleared it would be noticed. The
  // test passes the record over and doesn't delete it.
  dlg_->m_wndDetailList.AddRecord(new CXTPReportRecord);
  const unsigned revision = account->GetRevision();
  Fill(5, 2026, 12, 3);
  dlg_->LoadDailyChart(nullptr, u"000001", -1);
  // Confirms that the load really drew; without that, the unchanged account chart would prove
  // nothing.
  EXPECT_EQ(dlg_->m_pCandleSeries->GetPoints()->GetCount(), 5);
  EXPECT_EQ(account->GetRevision(), revision);
  EXPECT_EQ(dlg_->m_wndDetailList.GetRecords()->GetCount(), 1);
}

// The window shows only through its own show; its keys and OK/Cancel do
// nothing; closing hides it again.
TEST_F(StockChartDlgTest, ShowsOnlyThroughItsShowAndIgnoresItsKeys) {
  // This flag is the gate: while it is 0, a plain ShowWindow leaves the window hidden, and
  // ShowDialog is the way past it.
  EXPECT_EQ(dlg_->m_bShowAllowed, 0);
  dlg_->ShowWindow(SW_SHOW);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  EXPECT_EQ(dlg_->ShowDialog(view_, 0), 0);
  ASSERT_TRUE(dlg_->IsWindowVisible());
  CWnd* wnd = dlg_;
  for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    // The message is passed straight to the filter. TRUE means it was consumed, so Enter and
    // Escape never reach the default dialog handling that turns them into OK and Cancel.
    MSG msg{};
    msg.hwnd = dlg_->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    EXPECT_TRUE(wnd->PreTranslateMessage(&msg)) << key;
  }
  for (UINT id : {UINT{IDOK}, UINT{IDCANCEL}}) {
    // The commands are sent directly because the key filter above doesn't cover a click on a
    // button.
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    EXPECT_TRUE(dlg_->IsWindowVisible()) << id;
  }
  dlg_->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  // Closing also shuts the gate again, so the next showing has to go through ShowDialog.
  EXPECT_EQ(dlg_->m_bShowAllowed, 0);
}

// The analysis run of this window lays the daily chart out as "차트" and
// then draws nothing and posts nothing.
TEST_F(StockChartDlgTest, TheRunLaysOutTheDailyChartAndDrawsNothing) {
  dlg_->BuildRunSeries();
  gelphin_test::Pump();
  EXPECT_EQ(S(dlg_->m_pChartTitle->GetText()), u"차트");
  ASSERT_EQ(Chart()->GetSeries()->GetCount(), 5);
  EXPECT_EQ(S(Series(0)->GetName()), u"차트");
  // Read after the layout, which itself changes the chart, so only DrawStatistics can move it from
  // here on.
  const unsigned revision = Chart()->GetRevision();
  talvoro::eq_analyze_row_s row;
  row.condition = 1;
  row.code = u"000001";
  // Both the summary and the row list hold an entry, so an unchanged chart isn't merely the result
  // of empty input.
  dlg_->DrawStatistics({{u"조건1", 3, 2, 1}}, {row});
  gelphin_test::Pump();
  EXPECT_EQ(Chart()->GetRevision(), revision);
  EXPECT_EQ(dlg_->PostRunReport(), 0);
}

}  // namespace
}  // namespace talvoro_test
