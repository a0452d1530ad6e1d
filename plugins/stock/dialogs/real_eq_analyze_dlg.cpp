// CRealEqAnalyzeDlg: the condition verification window: the statistics
// chart over the statistics and detail lists, and the report of the best
// condition.
#include <curl/curl.h>

#include "eq_analyze_dlg.h"
#include "eq_analyze_record.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/styles.h"
#include "stock_view.h"

namespace {

constexpr char16_t kBuySeries[] = u"자동매수";
constexpr char16_t kSellSeries[] = u"자동매도";
constexpr char16_t kClosedSeries[] = u"자동매수+자동매도";

CXTPChartSeries* AddBarSeries(CXTPChartControl* chart, const char16_t* name) {
  auto* series = chart->GetContent()->GetSeries()->Add(new CXTPChartSeries);
  if (!series) return nullptr;
  series->SetName(name);
  series->SetStyle(new CXTPChartBarSeriesStyle);
  return series;
}

}  // namespace

// The two maps are kept as pointers, not copied, so they must outlive the window or be replaced
// through SetConditionMaps.
CRealEqAnalyzeDlg::CRealEqAnalyzeDlg(CWnd* parent, CStockView* view, int, login_info_s* login,
                                     app_run_setting_s* runSetting, const ConditionNumberMap* numbers,
                                     const ConditionNameMap* names, int spare)
    : CEqAnalyzeDlgBase(parent, view, login, runSetting), m_nSpare(spare) {
  m_pConditionNumbers = numbers;
  m_pConditionNames = names;
}

// The worker is stopped here, while this class's members still exist: they are destroyed before
// the base destructor runs, and from then on virtual calls no longer reach this class.
CRealEqAnalyzeDlg::~CRealEqAnalyzeDlg() { StopWorker(); }

void CRealEqAnalyzeDlg::SetConditionMaps(const ConditionNumberMap* numbers, const ConditionNameMap* names) {
  m_pConditionNumbers = numbers;
  m_pConditionNames = names;
}

// The two series added here only fill the chart until a run: BuildRunSeries removes them and puts
// its three in their place.
void CRealEqAnalyzeDlg::InitStatisticsChart() {
  if (!m_pChart) return;
  CXTPChartContent* content = m_pChart->GetContent();
  content->GetLegend()->SetVisible(TRUE);
  m_pChartTitle = content->GetTitles()->Add(new CXTPChartTitle);
  if (m_pChartTitle) m_pChartTitle->SetText(u"조건식 수익률 계산");
  for (const char16_t* name : {u"조건식1", u"조건식2"}) {
    CXTPChartSeries* series = AddBarSeries(m_pChart, name);
    if (!series) continue;
    CXTPChartNumberFormat* format = series->GetStyle()->GetLabel()->GetFormat();
    format->SetDecimalPlaces(0);
    format->SetCategory(2);
    format->SetPattern(u"{V} ");
  }
}

void CRealEqAnalyzeDlg::InitWindowControls() {
  SetWindowText(u"내 조건식 검증/분석");
  CRect client;
  GetClientRect(&client);
  if (!m_pChart) {
    m_pChart = new CXTPChartControl;
    if (m_pChart->Create(WS_CHILD | WS_VISIBLE, client, this, IDC_EQ_CHART)) {
      m_pChart->SetOwner(this);
      InitStatisticsChart();
    } else {
      // Resetting the pointer lets the later null tests skip the chart, and the window goes on
      // with the tab and its lists.
      delete m_pChart;
      m_pChart = nullptr;
    }
  }
  if (!m_pTab) {
    m_pTab = new CXTPTabControl;
    if (!m_pTab->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, IDC_EQ_TAB)) {
      delete m_pTab;
      m_pTab = nullptr;
      // The lists are shown as pages of the tab, so without it neither is created.
      return;
    }
    m_pTab->SetForwardPageMessages(TRUE);
  }
  // Both lists must be created before InsertItem, which takes their window handles.
  CreateAnalysisList(&m_wndStatsList, IDC_EQ_STATS_LIST, kEqStatsColumns);
  CreateAnalysisList(&m_wndDetailList, IDC_EQ_DETAIL_LIST, kEqDetailColumns);
  m_pTab->InsertItem(0, u"자동매수/매도 통계", m_wndStatsList.m_hWnd);
  m_pTab->InsertItem(1, u"자동매수/매도 상세 거래내역", m_wndDetailList.m_hWnd);
}

// Prepares a run's output and has to come before DrawStatistics, which draws into m_pSeries. The
// slots are refilled right after RemoveAll so that they do not keep pointing at the removed
// series.
void CRealEqAnalyzeDlg::BuildRunSeries() {
  if (m_pChart) {
    m_pChart->GetContent()->GetSeries()->RemoveAll();
    m_pSeries[0] = AddBarSeries(m_pChart, kBuySeries);
    m_pSeries[1] = AddBarSeries(m_pChart, kSellSeries);
    m_pSeries[2] = AddBarSeries(m_pChart, kClosedSeries);
  }
  // The combo is emptied before the early return below, so that choices of an earlier run do not
  // stay when there are no result conditions.
  if (m_pConditionCombo) m_pConditionCombo->ResetContent();
  FillConditionChoices(&m_wndStatsList);
  FillConditionChoices(&m_wndDetailList);
  if (!m_pConditionCombo || !m_pResultConditions) return;
  for (const auto& [number, name] : *m_pResultConditions) {
    // Numbers 0 to 9999 with a name are offered; 10000 or -1 is left out.
    if (!name || name->empty() || number < 0 || number > 9999) continue;
    const int at = m_pConditionCombo->AddString(name->c_str());
    // The number is stored at the index AddString returned, as a sorted combo may insert the text
    // elsewhere than at the end. It lets a choice be traced to its condition without reading the
    // text.
    m_pConditionCombo->SetItemData(at, static_cast<DWORD_PTR>(number));
  }
}

// Each bar gives one point to each series under the same label. Points are added to those already
// there, so a repeated call without BuildRunSeries in between would stack them.
void CRealEqAnalyzeDlg::DrawStatistics(const std::vector<talvoro::condition_bar_s>& bars,
                                       const std::vector<talvoro::eq_analyze_row_s>& rows) {
  for (const talvoro::condition_bar_s& bar : bars) {
    // The order must match m_pSeries as BuildRunSeries fills it: buys, sells, closed.
    const double values[3] = {bar.buys, bar.sells, bar.closed};
    for (int i = 0; i < 3; ++i)
      if (m_pSeries[i]) m_pSeries[i]->GetPoints()->Add(new CXTPChartSeriesPoint(bar.label.c_str(), values[i], 1.0));
  }
  FillEqAnalyzeRows(&m_wndStatsList, rows);
  if (m_pChart && m_pChart->m_hWnd) m_pChart->RedrawControl();
}

int CRealEqAnalyzeDlg::PostRunReport() { return PostConditionReport(); }

// Captures the window, picks the image, then uploads. With no improving conditions or no view it
// returns 0 and sends nothing.
int CRealEqAnalyzeDlg::PostConditionReport() {
  if (m_best.improving.empty() || !m_pView) return 0;
  const std::u16string bmp = m_pView->m_strExeFolder + u"temp\\eq_screen.bmp";
  // The path and the result are held by shared pointers, which the work copies, so they stay valid
  // even if it runs after this function has returned.
  auto png = std::make_shared<std::u16string>(m_pView->m_strExeFolder + u"temp\\eq_screen.png");
  // The capture reads the window: on its thread.
  auto captured = std::make_shared<int>(-1);
  // Copied to locals so that the work does not capture `this`.
  CStockView* view = m_pView;
  HWND window = m_hWnd;
  const bool done = RunWindowWorkAndWait(
      [view, window, bmp, png, captured]() { *captured = view->CaptureSharePng(window, bmp, *png); });
  // Work that was not done ends the report, unlike a capture that ran and failed.
  if (!done) return 0;
  // A failed screenshot still sends the report, without an image.
  const std::u16string image = *captured == 0 ? *png : std::u16string();
  const double rate = m_best.summary ? m_best.summary->value4 : 0.0;
  CURL* curl = curl_easy_init();
  const int result = m_pView->UploadEqReport(curl, u"조건식 검증 결과", u"조건식 검증 결과<br>{IMG}", nullptr, nullptr,
                                             image.c_str(), 2, 1, 0, rate, 0, 0, m_best.improving.c_str(),
                                             m_best.number, m_best.name.c_str(), 0, nullptr, 0, nullptr);
  if (curl) curl_easy_cleanup(curl);
  return result;
}
