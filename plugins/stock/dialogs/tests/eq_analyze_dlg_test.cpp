// The condition verification window as the view makes it, against the web-API
// stand-in: show gating, the keys, the analysis command and its worker, a
// full run (bars, lists, choices, report), a failed fetch, the stock page of
// a detail row and the window as a user sees it.
#include "eq_analyze_dlg.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "../../view/tests/scoped_webapi_base.h"
#include "../../view/tests/stock_view_fixture.h"
#include "eq_analyze_page.h"
#include "eq_analyze_record.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "real_add_dlg.h"
#include "reference_image.h"
#include "webapi_standin.h"
#include "window_shot.h"

namespace talvoro_test {
namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::Reply;

// Two buys of condition 3 (one sold in the sell list), one buy each of
// conditions 1, 12000 and -1 (no name).
constexpr char kOrderList[] =
    "{\"err\":\"0\",\"data\":["
    "{\"nth\":\"1\",\"code\":\"000001\",\"title\":\"a\",\"date\":\"2026-12-01 09:10:00\",\"buy-price\":\"1000\","
    "\"sell-price\":\"0\",\"eq-idx\":\"3\",\"eq-name\":\"x\",\"buy-or-sell\":\"1\"},"
    "{\"nth\":\"2\",\"code\":\"000002\",\"title\":\"b\",\"date\":\"2026-12-02 09:10:00\",\"buy-price\":\"2000\","
    "\"sell-price\":\"0\",\"eq-idx\":\"1\",\"eq-name\":\"y\",\"buy-or-sell\":\"1\"},"
    "{\"nth\":\"3\",\"code\":\"000003\",\"title\":\"c\",\"date\":\"2026-12-03 09:10:00\",\"buy-price\":\"3000\","
    "\"sell-price\":\"0\",\"eq-idx\":\"12000\",\"eq-name\":\"z\",\"buy-or-sell\":\"1\"},"
    "{\"nth\":\"4\",\"code\":\"000004\",\"title\":\"d\",\"date\":\"2026-12-04 09:10:00\",\"buy-price\":\"4000\","
    "\"sell-price\":\"0\",\"eq-idx\":\"-1\",\"eq-name\":\"w\",\"buy-or-sell\":\"1\"}],"
    "\"s-data\":["
    "{\"nth\":\"1\",\"code\":\"000001\",\"title\":\"a\",\"date\":\"2026-12-05 10:00:00\",\"buy-price\":\"0\","
    "\"sell-price\":\"1100\",\"eq-idx\":\"3\",\"eq-name\":\"x\",\"buy-or-sell\":\"2\"}]}";

// A key press delivered to the window as the user's keyboard would.
void Key(CWnd* wnd, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* widget = platform::ui::WidgetOf(wnd->m_hWnd);
  ASSERT_NE(widget, nullptr);
  const QString text = key == Qt::Key_Return   ? QString("\r")
                       : key == Qt::Key_Escape ? QString(QChar(27))
                       : key == Qt::Key_K      ? QString("k")
                                               : QString();
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &release);
}

class EqAnalyzeDlgTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    ScriptLogin(40);
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    base_ = std::make_unique<ScopedWebApiBase>(view_, api_.base_url());
    view_->m_pLoginInfo->user_idx = 42;
    view_->m_nServerUidx = 42;
    view_->m_strServerToken = "tok";
    // The stocks of the order list, with names and prices.
    const struct {
      const char16_t* code;
      const char16_t* name;
      double price;
    } stocks[] = {{u"000001", u"가나전자", 1200},
                  {u"000002", u"다라화학", 1900},
                  {u"000003", u"마바증권", 3300},
                  {u"000004", u"사아건설", 0}};
    for (const auto& st : stocks) {
      Stock_s* stock = view_->m_stocks.AddStock(st.code);
      ASSERT_NE(stock, nullptr);
      const std::u16string name = st.name;
      std::free(stock->name);
      stock->name = static_cast<char16_t*>(std::calloc(name.size() + 1, sizeof(char16_t)));
      std::copy(name.begin(), name.end(), stock->name);
      stock->price = st.price;
    }
    conditions_ = {{1, u"눌림"}, {3, u"돌파"}, {12000, u"큰번호"}};
    ASSERT_NE(dlg(), nullptr);
    dlg()->SetConditionMaps(&conditions_, nullptr);
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(r.file);
      return true;
    });
  }
  void TearDown() override {
    platform::ui::SetShellExecuteTestHook(nullptr);
    if (dlg()) dlg()->StopWorker();
    base_.reset();
    StockViewBrokerTest::TearDown();
    api_.Stop();
  }
  CRealEqAnalyzeDlg* dlg() const { return view_ ? view_->m_pRealEqAnalyzeDlg : nullptr; }
  void Press() { ::SendMessage(dlg()->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_EQ_ANALYZE, 0), 0); }
  // Pumps the window thread until the worker has ended (posted work done).
  bool WaitForRun() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (dlg()->IsWorkerRunning() && std::chrono::steady_clock::now() < end) {
      gelphin_test::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 5; ++i) gelphin_test::Pump();
    return !dlg()->IsWorkerRunning();
  }
  void ScriptOrders(Reply reply = Reply::Ok(kOrderList, "application/json")) {
    api_.AddRoute("stock/order_list", std::move(reply));
    api_.AddRoute("stock/user_eq_pr_up", Reply::Ok("{\"idx\":\"9\",\"err\":\"0\",\"msg\":\"ok\"}", "application/json"));
  }
  // A full run through the command, answered Yes.
  void RunOnce() {
    MessageBoxes boxes;
    Press();
    ASSERT_EQ(boxes.shown.size(), 1u);
    ASSERT_TRUE(WaitForRun());
  }
  int Requests(const std::string& keyword) {
    int n = 0;
    for (const auto& r : api_.requests()) n += r.path.find(keyword) != std::string::npos;
    return n;
  }
  static std::string Text(CMyReportCtrl& list, int row, int column) {
    auto* record = static_cast<CMyReportRecordBase*>(list.GetRecords()->GetAt(row));
    return record ? U(std::u16string(record->GetTextValue(column))) : "?";
  }
  static double Number(CMyReportCtrl& list, int row, int column) {
    auto* record = static_cast<CMyReportRecordBase*>(list.GetRecords()->GetAt(row));
    return record ? record->GetNumberValue(column) : -999;
  }

  korvath::testing::WebApiStandIn api_;
  CStockView* view_ = nullptr;
  std::unique_ptr<ScopedWebApiBase> base_;
  ConditionNumberMap conditions_;
  std::vector<std::u16string> opened_;
};

TEST_F(EqAnalyzeDlgTest, StaysHiddenUntilShownAndClosingHidesAndClearsTheFlag) {
  CRealEqAnalyzeDlg* d = dlg();
  EXPECT_EQ(d->m_bShowAllowed, 0);
  d->ShowWindow(SW_SHOW);
  d->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_FALSE(::IsWindowVisible(d->m_hWnd));
  EXPECT_EQ(d->ShowDialog(view_, 0), 0);
  EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
  EXPECT_EQ(d->m_pOwnerWnd, view_);
  // Enter, Escape, IDOK and IDCANCEL leave it open.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) Key(d, key, Qt::NoModifier);
  for (int id : {IDOK, IDCANCEL}) ::SendMessage(d->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
  ::SendMessage(d->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindowVisible(d->m_hWnd));
  EXPECT_EQ(d->m_bShowAllowed, 0);
  EXPECT_NE(d->m_hWnd, nullptr);
  d->ShowWindow(SW_SHOW);
  EXPECT_FALSE(::IsWindowVisible(d->m_hWnd));
  // The view's menu command shows it with the panel's condition maps.
  ASSERT_NE(view_->m_pRealAddDlg, nullptr);
  ::SendMessage(view_->m_hWnd, WM_COMMAND, MAKEWPARAM(1314, 0), 0);
  EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
  EXPECT_EQ(d->m_pConditionNumbers, &view_->m_pRealAddDlg->m_mapConditionNumbers);
  ::SendMessage(d->m_hWnd, WM_CLOSE, 0, 0);
}

TEST_F(EqAnalyzeDlgTest, WindowHasItsToolbarChartTabsAndListsInPlace) {
  CRealEqAnalyzeDlg* d = dlg();
  d->MoveWindow(0, 0, 900, 600, TRUE);
  ASSERT_NE(d->m_pToolBar, nullptr);
  ASSERT_NE(d->m_pProgress, nullptr);
  ASSERT_NE(d->m_pConditionCombo, nullptr);
  ASSERT_NE(d->m_pStatusEdit, nullptr);
  ASSERT_NE(d->m_pFindEdit, nullptr);
  EXPECT_EQ(U(std::u16string(d->m_pStatusEdit->GetEditText())), "준비중");
  EXPECT_TRUE(d->m_pStatusEdit->GetReadOnly());
  int lower = -1, upper = -1;
  d->m_pProgress->GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 100);
  // The chart's placeholder: the title and two series.
  CXTPChartContent* chart = d->m_pChart->GetContent();
  ASSERT_EQ(chart->GetTitles()->GetCount(), 1);
  EXPECT_EQ(U(std::u16string(chart->GetTitles()->GetAt(0)->GetText())), "조건식 수익률 계산");
  ASSERT_EQ(chart->GetSeries()->GetCount(), 2);
  EXPECT_EQ(U(std::u16string(chart->GetSeries()->GetAt(1)->GetName())), "조건식2");
  EXPECT_EQ(d->m_pTab->GetItemCount(), 2);
  EXPECT_EQ(U(std::u16string(d->m_pTab->GetItem(0)->GetCaption())), "자동매수/매도 통계");
  EXPECT_EQ(U(std::u16string(d->m_pTab->GetItem(1)->GetCaption())), "자동매수/매도 상세 거래내역");
  for (CMyReportCtrl* list : {&d->m_wndStatsList, &d->m_wndDetailList}) {
    EXPECT_EQ(list->GetColumns()->GetCount(), 19);
    EXPECT_EQ(list->GetFreezeColumnsCount(), 4);
    CXTPReportColumn* state = list->GetColumns()->Find(talvoro::kEqCellState);
    ASSERT_NE(state, nullptr);
    CXTPReportRecordItemConstraints* choices = state->GetEditOptions()->GetConstraints();
    ASSERT_EQ(choices->GetCount(), 4);
    EXPECT_EQ(U(std::u16string(choices->GetAt(3)->m_strConstraint)), "매수+매도");
  }
  // Toolbar 42 high; the chart half the rest less 40; the tabs below it.
  RECT client{}, chartRect{}, tabRect{};
  ::GetClientRect(d->m_hWnd, &client);
  ::GetWindowRect(d->m_pChart->m_hWnd, &chartRect);
  ::GetWindowRect(d->m_pTab->m_hWnd, &tabRect);
  ::MapWindowPoints(nullptr, d->m_hWnd, reinterpret_cast<POINT*>(&chartRect), 2);
  ::MapWindowPoints(nullptr, d->m_hWnd, reinterpret_cast<POINT*>(&tabRect), 2);
  const int h = client.bottom - 42;
  EXPECT_EQ(chartRect.top, 42);
  EXPECT_EQ(chartRect.bottom - chartRect.top, h / 2 - 40);
  EXPECT_EQ(tabRect.top, chartRect.bottom);
  EXPECT_EQ(tabRect.bottom, client.bottom);
}

TEST_F(EqAnalyzeDlgTest, FullRunDrawsTheConditionsListsTheOrdersAndReportsTheBest) {
  ScriptOrders();
  RunOnce();
  CRealEqAnalyzeDlg* d = dlg();
  // The request: the order list of the last 60 days, all conditions.
  ASSERT_EQ(Requests("stock/order_list"), 1);
  const korvath::testing::RecordedRequest get = api_.requests().at(0);
  EXPECT_EQ(get.QueryParam("cnt").value_or(""), "200");
  EXPECT_EQ(get.QueryParam("bos").value_or(""), "3");
  EXPECT_EQ(get.QueryParam("auto").value_or(""), "1");
  EXPECT_EQ(get.QueryParam("eqidx").value_or(""), "-1");
  EXPECT_EQ(get.QueryParam("uidx").value_or(""), "42");
  EXPECT_EQ(get.QueryParam("start").value_or(""), "2026-10-30");
  EXPECT_NE(get.Header("User-Agent").value_or("").find("Trident/7.0; NP02"), std::string::npos);
  EXPECT_EQ(d->m_nAnalyzedCount, 5);
  EXPECT_EQ(U(std::u16string(d->m_pStatusEdit->GetEditText())), "조건식 분석 완료..");
  EXPECT_EQ(d->m_pProgress->GetPos(), 100);
  // Bars in ascending condition number: -1, 1, 3, 12000.
  CXTPChartSeriesCollection* series = d->m_pChart->GetContent()->GetSeries();
  ASSERT_EQ(series->GetCount(), 3);
  const char* names[] = {"자동매수", "자동매도", "자동매수+자동매도"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(U(std::u16string(series->GetAt(i)->GetName())), names[i]);
  const struct {
    const char* label;
    double buys, sells, closed;
  } bars[] = {{"*조건식 없음", 1, 0, 0}, {"눌림", 1, 0, 0}, {"돌파", 1, 1, 1}, {"큰번호", 1, 0, 0}};
  for (int s = 0; s < 3; ++s) ASSERT_EQ(series->GetAt(s)->GetPoints()->GetCount(), 4);
  for (int i = 0; i < 4; ++i) {
    CXTPChartSeriesPoint* buy = series->GetAt(0)->GetPoints()->GetAt(i);
    EXPECT_EQ(U(std::u16string(buy->GetArgument())), bars[i].label);
    EXPECT_EQ(buy->GetValue(), bars[i].buys) << i;
    EXPECT_EQ(series->GetAt(1)->GetPoints()->GetAt(i)->GetValue(), bars[i].sells) << i;
    EXPECT_EQ(series->GetAt(2)->GetPoints()->GetAt(i)->GetValue(), bars[i].closed) << i;
  }
  // Statistics rows from 0, one per condition; detail rows from 1, one per order.
  ASSERT_EQ(d->m_wndStatsList.GetRecords()->GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Number(d->m_wndStatsList, i, talvoro::kEqCellNumber), i);
  EXPECT_NEAR(Number(d->m_wndStatsList, 2, talvoro::kEqCellAverageRate), 10.0, 1e-9);
  ASSERT_EQ(d->m_wndDetailList.GetRecords()->GetCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Number(d->m_wndDetailList, i, talvoro::kEqCellNumber), i + 1);
  // Choices and the condition list: -1 as "*조건식 없음", then 0..9999 only.
  for (CMyReportCtrl* list : {&d->m_wndStatsList, &d->m_wndDetailList}) {
    CXTPReportRecordItemConstraints* c =
        list->GetColumns()->Find(talvoro::kEqCellCondition)->GetEditOptions()->GetConstraints();
    ASSERT_EQ(c->GetCount(), 3);
    EXPECT_EQ(U(std::u16string(c->GetAt(0)->m_strConstraint)), "*조건식 없음");
    EXPECT_EQ(static_cast<int>(c->GetAt(0)->m_dwData), -1);
    EXPECT_EQ(c->GetAt(1)->m_dwData, 1u);
    EXPECT_EQ(c->GetAt(2)->m_dwData, 3u);
  }
  // Rows show the condition through the choices: none for 12000.
  const char* shown[] = {"*조건식 없음", "눌림", "돌파", ""};
  CXTPReportColumn* conditionColumn = d->m_wndStatsList.GetColumns()->Find(talvoro::kEqCellCondition);
  for (int i = 0; i < 4; ++i) {
    CXTPReportRecordItem* cell = d->m_wndStatsList.GetRecords()->GetAt(i)->GetItem(talvoro::kEqCellCondition);
    EXPECT_EQ(U(std::u16string(cell->GetCaption(conditionColumn))), shown[i]) << i;
  }
  ASSERT_EQ(d->m_pConditionCombo->GetCount(), 2);
  EXPECT_EQ(U(std::u16string(d->m_pConditionCombo->GetLBText(0))), "눌림");
  EXPECT_EQ(d->m_pConditionCombo->GetItemData(1), 3u);
  // The report of the best condition.
  ASSERT_EQ(Requests("stock/user_eq_pr_up"), 1);
  korvath::testing::RecordedRequest report;
  for (const auto& r : api_.requests())
    if (r.path.find("stock/user_eq_pr_up") != std::string::npos) report = r;
  const korvath::testing::RecordedRequest* post = &report;
  EXPECT_EQ(post->Field("eq_idx").value_or(""), "3");
  EXPECT_EQ(post->Field("eq_name").value_or(""), "돌파");
  EXPECT_EQ(post->Field("eq_names").value_or(""), "3:돌파;");
  EXPECT_EQ(post->Field("tit").value_or(""), "조건식 검증 결과");
  EXPECT_EQ(post->Field("cts").value_or(""), "조건식 검증 결과<br>{IMG}");
  // The screenshot of the window with its bars goes with it.
  const korvath::testing::MultipartPart* image = post->Part("imgfile");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->content.compare(0, 4, "\x89PNG"), 0);
  EXPECT_NEAR(std::stod(post->Field("profit_rate").value_or("0")), 10.0, 1e-6);
  // Further presses do nothing.
  MessageBoxes boxes;
  Press();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(d->IsWorkerRunning());
  EXPECT_EQ(Requests("stock/order_list"), 1);
}

TEST_F(EqAnalyzeDlgTest, TheFirstPressAsksAndNoStartsNothing) {
  ScriptOrders();
  MessageBoxes boxes;
  boxes.answer = IDNO;
  Press();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, kEqAnalyzeQuestion);
  EXPECT_EQ(U(boxes.shown[0].caption), "QUESTION");
  EXPECT_FALSE(dlg()->IsWorkerRunning());
  EXPECT_EQ(Requests("stock/order_list"), 0);
}

TEST_F(EqAnalyzeDlgTest, AFailedFetchKeepsTheStoredResults) {
  ScriptOrders();
  RunOnce();
  CRealEqAnalyzeDlg* d = dlg();
  ASSERT_EQ(d->m_pResultConditions->size(), 3u);
  const size_t summaries = d->m_pSummaryMap->size();
  ASSERT_GT(summaries, 0u);
  const Reply failures[] = {Reply::Status(404), Reply::Ok("<html>busy</html>", "text/html")};
  for (const Reply& failure : failures) {
    api_.AddRoute("stock/order_list", failure);
    EXPECT_EQ(d->DownloadAutoOrders(nullptr, 200, -1, 1), 0);
    EXPECT_EQ(d->m_pResultConditions->size(), 3u);
    EXPECT_EQ(d->m_pSummaryMap->size(), summaries);
    EXPECT_EQ(d->CalcConditionStatistics(), 5);  // group rows of the stored orders
    EXPECT_EQ(d->m_wndDetailList.GetRecords()->GetCount(), 5);
  }
}

TEST_F(EqAnalyzeDlgTest, APressWhileRunningAsksToStopAndWaitsForTheWorker) {
  Reply slow = Reply::Ok(kOrderList, "application/json");
  slow.delay = std::chrono::milliseconds(800);
  ScriptOrders(slow);
  CRealEqAnalyzeDlg* d = dlg();
  {
    MessageBoxes boxes;
    Press();
    ASSERT_TRUE(d->IsWorkerRunning());
    ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(3)));
    Press();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(U(boxes.shown[1].text), "Stop Thread?\n\nStop?");
    // Stopped and joined: no worker beside it, nothing stored, no report.
    EXPECT_FALSE(d->IsWorkerRunning());
    EXPECT_FALSE(d->m_worker.joinable());
  }
  gelphin_test::Pump();
  EXPECT_TRUE(d->m_pResultConditions->empty());
  EXPECT_EQ(Requests("stock/user_eq_pr_up"), 0);
  EXPECT_NE(U(std::u16string(d->m_pStatusEdit->GetEditText())), "조건식 분석 완료..");
  // A press after it asks again and runs once.
  RunOnce();
  EXPECT_EQ(Requests("stock/order_list"), 2);
  EXPECT_EQ(Requests("stock/user_eq_pr_up"), 1);
}

TEST_F(EqAnalyzeDlgTest, DestroyingTheWindowStopsTheWorkerFirst) {
  Reply slow = Reply::Ok(kOrderList, "application/json");
  slow.delay = std::chrono::milliseconds(500);
  ScriptOrders(slow);
  CRealEqAnalyzeDlg* d = dlg();
  MessageBoxes boxes;
  Press();
  ASSERT_TRUE(d->IsWorkerRunning());
  EXPECT_TRUE(d->DestroyWindow());
  EXPECT_FALSE(d->IsWorkerRunning());
  EXPECT_FALSE(d->m_worker.joinable());
  EXPECT_EQ(d->m_pSummaryMap, nullptr);
  EXPECT_EQ(d->m_pAnalysisMap, nullptr);
  EXPECT_FALSE(d->m_pAlive->load());
  gelphin_test::Pump();
}

TEST_F(EqAnalyzeDlgTest, ControlKOpensTheRemoteControlPage) {
  CRealEqAnalyzeDlg* d = dlg();
  host_.Clear();
  Key(d, Qt::Key_K, Qt::NoModifier);
  EXPECT_TRUE(host_.Find(VEXA_NOTI_MAIN_FRAME, 16).empty());
  Key(d, Qt::Key_K, Qt::ControlModifier);
  // Control goes up again, so later code sees no key held.
  Key(d, Qt::Key_Shift, Qt::NoModifier);
  const auto calls = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(U(calls[0].t2).find("stock/mystock"), std::string::npos) << U(calls[0].t2);
}

TEST_F(EqAnalyzeDlgTest, TheInfoButtonOpensTheEscapedStockPageOnlyForCodes) {
  ScriptOrders();
  RunOnce();
  CRealEqAnalyzeDlg* d = dlg();
  view_->m_strInfoUrlDomestic = u"https://finance.example/item/main.nhn?code=%s&x=%%";
  auto* withCode = static_cast<CMyReportRecordBase*>(d->m_wndDetailList.GetRecords()->GetAt(0));
  ASSERT_NE(withCode, nullptr);
  EXPECT_GT(withCode->GetItem(talvoro::kEqCellCode)->GetItemControls()->GetSize(), 0);
  d->OnReportItemButton(&d->m_wndDetailList, withCode, talvoro::kEqCellCode, talvoro::kEqInfoButtonIcon);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(U(opened_[0]), "https://finance.example/item/main.nhn?code=000001&x=%");
  // Not from the statistics list, whose rows have no button.
  auto* stats = static_cast<CMyReportRecordBase*>(d->m_wndStatsList.GetRecords()->GetAt(0));
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->GetItem(talvoro::kEqCellCode)->GetItemControls()->GetSize(), 0);
  d->OnReportItemButton(&d->m_wndStatsList, stats, talvoro::kEqCellCode, talvoro::kEqInfoButtonIcon);
  EXPECT_EQ(opened_.size(), 1u);
  // A template that is not a web address opens nothing.
  view_->m_strInfoUrlDomestic = u"file:///etc/%s";
  d->OnReportItemButton(&d->m_wndDetailList, withCode, talvoro::kEqCellCode, talvoro::kEqInfoButtonIcon);
  EXPECT_EQ(opened_.size(), 1u);
}

TEST(EqAnalyzePage, FillsTheOnePlaceholderWithTheEscapedCode) {
  const struct {
    const char16_t* templ;
    const char16_t* code;
    const char* address;
  } cases[] = {
      {u"https://s.example/item?code=%s", u"005930", "https://s.example/item?code=005930"},
      {u"http://s.example/%s/%s/%d", u"A&B", "http://s.example/A%26B/%s/%d"},
      {u"https://s.example/%hs?p=100%%", u"x y", "https://s.example/x%20y?p=100%"},
      {u"javascript:alert(%s)", u"1", ""},
      {u"https://s.example/%s", u"a\nb", "https://s.example/a%0Ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(talvoro::StockPageAddress(c.templ, c.code), c.address) << U(c.templ);
  EXPECT_EQ(talvoro::StockPageAddress(u"https://s.example/%s", std::u16string(190, u'1')), "");
}

TEST_F(EqAnalyzeDlgTest, WindowAfterARunAsAUserSeesIt) {
  ScriptOrders();
  CRealEqAnalyzeDlg* d = dlg();
  d->MoveWindow(0, 0, 900, 600, TRUE);
  d->ShowDialog(view_, 0);
  d->MoveWindow(0, 0, 900, 600, TRUE);
  RunOnce();
  d->m_pTab->SetCurSel(0);
  d->m_pToolBar->OnUpdateCmdUI();
  gelphin_test::Pump();
  QCoreApplication::processEvents();
  const QImage shot = korvath::testing::GrabImage(d->m_hWnd);
  ASSERT_FALSE(shot.isNull());
  korvath::testing::ExpectMatchesReference(shot, std::string(KV_TALVORO_REFERENCE_DIR) + "/eq_analyze_dlg.png",
                                           std::string(KV_TALVORO_OUTPUT_DIR) + "/eq_analyze_dlg.actual.png");
  ::SendMessage(d->m_hWnd, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace talvoro_test
