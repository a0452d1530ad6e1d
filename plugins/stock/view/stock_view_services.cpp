// CStockView: condition searches, server pages and the services its parts call.
#include <varnock/stock_records.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/sys/module.h"
#include "stock_text.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "str_webapi.h"
#include "toolbar_helpers.h"

namespace {

// Timer 10 opens the remembered stock's information page (100 ms, once).
constexpr UINT kInfoPageTimer = 10;
// Waits between the broker's condition requests, and before a restart.
constexpr DWORD kConditionRequestWaitMs = 30;
constexpr DWORD kConditionStopWaitMs = 20;
constexpr DWORD kConditionRestartWaitMs = 50;
// Stop lines written for at most this many conditions.
constexpr int kStopLinesMax = 89;
// The trade-log kind of a condition restart.
constexpr int kTradeLogConditionRestart = 50;
// Host notices: the web window, the payment and the event windows; the
// codes of the member page, the general page and the payment pages.
constexpr int kPageCodeGeneral = 7;
constexpr int kPageCodePayment = 15;
constexpr char16_t kSeparatorLine[] = u"-----------------------\r\n";

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }

// The view log's time prefix "%02d:%02d:%02d.%03d ".
std::u16string TimePrefix() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return talvoro::StockFormat("%02d:%02d:%02d.%03d ", now.wHour % 100, now.wMinute % 100, now.wSecond % 100,
                              now.wMilliseconds % 1000);
}

// The toolbar controls of the twelve option lists (in the order of
// talvoro::kToolbarOptionLists): width, caption, tooltip.
struct toolbar_combo_s {
  int width;
  const char16_t* caption;
  const char16_t* tooltip;
};
constexpr toolbar_combo_s kToolbarCombos[talvoro::kToolbarOptionListCount] = {
    {90, u"주문", nullptr},
    {90, u"분할", u"분할 매도 금액을 설정합니다"},
    {65, u"종료", u"주식시장 종료 시각을 설정합니다"},
    {120, nullptr, nullptr},
    {120, u"신규종목", u"잔고편입(신규매수) 종목 자동 손절 설정\n-100은 손절 안함입니다."},
    {110, u"손익", u"수익/손실 정보를 문자로 보내드립니다"},
    {130, u"청산", u"장 후반, 청산 매도를 설정합니다(주의 필요)"},
    {100, u"매도비중", u"신규종목 매도 비중을 설정합니다."},
    {100, u"최저익절", u"최저 수익률을 설정합니다. 3% 이상을 권장합니다."},
    {80, u"간격", u"수익 구간 체크 간격을 설정합니다. 1.5%혹은 2%를 권장합니다."},
    {80, u"여유", u"기준선 위로 여유 구간을 설정합니다. 0%혹은 0.3%를 권장합니다."},
    {110, u"자동매수", u"자동 매수 한도금액을 설정합니다."},
};
// The layout: the left column's margin and width, the status label.
constexpr int kLeftPanelMargin = 6;
constexpr int kLeftPanelWidth = 420;
constexpr int kStatusLabelWidth = 90;
constexpr int kStatusLabelHeight = 18;
// The end-of-day time combo ("청산") is the seventh list.
constexpr int kEndOfDayComboList = 6;

}  // namespace

// ---- condition searches
// --------------------------------------------------------------------------

std::u16string CStockView::ConditionScreen() const {
  return m_pRealAddDlg && m_pRealAddDlg->m_szScreenNo[0] ? std::u16string(m_pRealAddDlg->m_szScreenNo)
                                                         : std::u16string(STOCK_CONDITION_SCREEN);
}

ConditionNameMap* CStockView::ConditionNames() { return m_pRealAddDlg ? &m_pRealAddDlg->m_mapConditionNames : nullptr; }

int CStockView::StartConditionSearches(int restart) {
  if (!IsBrokerApiReady() || m_nConditionStartBusy) return 0;
  m_nConditionStartBusy = 1;
  m_nConditionStartBusy2 = 1;
  if (restart) {
    StopConditionSearches();
    Sleep(kConditionRestartWaitMs);
  }
  m_dPerStockBuyLimitWon = static_cast<double>(m_stockOption.max_buy_money_a_item) * 10000;
  if (m_pRealAddDlg) {
    m_pRealAddDlg->m_llItemLimitWon = static_cast<int64_t>(m_stockOption.max_buy_money_a_item) * 10000;
    m_pRealAddDlg->m_llDayLimitWon = static_cast<int64_t>(m_stockOption.max_buy_money_a_day) * 10000;
  }
  m_dwConditionStartTick = GetTickCount();
  m_nStartedBuySearches = 0;
  std::u16string log =
      talvoro::StockFormat("EQ. 실시간 설정 시작중(%d : %d)\r\n", restart, m_nStartedSearches) + kSeparatorLine;
  std::u16string lastLine;
  int started = 0;
  int failed = 0;
  ConditionNameMap* names = ConditionNames();
  talvoro::BrokerControl* control = m_requests.m_pControl;
  // One slot: its name from the list, started unless unknown or running.
  auto startSlot = [&](int number, const char16_t* nameList, int slot, bool buying) {
    if (number <= 0 || !names) return;
    const std::u16string name = talvoro::ConditionSlotName(nameList, slot);
    if (name.empty()) return;
    auto it = names->find(name);
    if (it == names->end() || (it->second & talvoro::kConditionRunning)) return;
    if (buying)
      it->second = (it->second & ~talvoro::kConditionSelling) | talvoro::kConditionRunning | talvoro::kConditionBuying;
    else
      it->second = (it->second & ~talvoro::kConditionBuying) | talvoro::kConditionRunning | talvoro::kConditionSelling;
    const bool ok = control->SendCondition(ConditionScreen(), name, static_cast<short>(number - 1), 1);
    if (ok) {
      ++started;
      ++m_nStartedSearches;
      if (buying)
        ++m_nStartedBuySearches;
      else
        ++m_nStartedSellSearches;
    } else {
      ++failed;
    }
    const char* format =
        buying ? (ok ? "%d [자동매수]: (%d: %s) -> (성공)\r\n" : "%d [자동매수]: (%d: %s) -> (*실패*)\r\n")
               : (ok ? "%d [자동매도] : (%d: %s) (성공)\r\n" : "%d [자동매도] : (%d: %s) (*실패*)\r\n");
    lastLine = talvoro::StockFormat(format, started, number - 1, U8(name).c_str());
    log += lastLine;
    Sleep(kConditionRequestWaitMs);
  };
  for (int slot = 0; slot < 4; ++slot)
    startSlot(m_stockOption.buy_eq_num[slot], m_stockOption.buy_eq_names, slot, true);
  m_nStartedSellSearches = 0;
  for (int slot = 0; slot < 2; ++slot)
    startSlot(m_stockOption.sell_eq_num[slot], m_stockOption.sell_eq_names, slot, false);
  if (started) {
    lastLine = failed ? talvoro::StockFormat("\t*> %d 개 성공. ** %d개 실패 ** (확인 필요)\r\n", started, failed)
                      : talvoro::StockFormat("\t*> %d 개 *모두* 성공\r\n", started);
    log += kSeparatorLine + lastLine;
    m_strConditionLogText = log;
    AppendLog(TimePrefix() + log);
    WriteTradeLogForRecord(kTradeLogConditionRestart, nullptr, u"EQ.재설정", lastLine, u"", 0,
                           m_requests.m_bPriceSimulation, failed);
    m_dwBrokerFlags |= STOCK_BROKER_CONDITIONS_REGISTERED;
  }
  m_nConditionStartBusy = 0;
  m_nConditionStartBusy2 = 0;
  m_nConditionReset = 0;
  if (m_pRealAddDlg) m_pRealAddDlg->UpdateStatus(TRUE);
  return started;
}

int CStockView::StopConditionSearches() {
  m_nStartedSearches = 0;
  m_nStartedBuySearches = 0;
  m_nStartedSellSearches = 0;
  SetConditionBusy(1);
  ConditionNameMap* names = ConditionNames();
  if (!IsBrokerApiReady() || !names) return 0;
  std::u16string log = std::u16string(u"EQ. 실시간 설정 *중지중*\r\n") + kSeparatorLine;
  int stopped = 0;
  for (auto& item : *names) {
    if (!(item.second & talvoro::kConditionRunning)) continue;
    const int index = (item.second & talvoro::kConditionIndexMask) - 1;
    m_requests.m_pControl->SendConditionStop(ConditionScreen(), item.first, static_cast<short>(index));
    item.second &= ~talvoro::kConditionRunning;
    ++stopped;
    if (stopped <= kStopLinesMax)
      log += talvoro::StockFormat("%d: (%d:%s) (중지)\r\n", stopped, index, U8(item.first).c_str());
    Sleep(kConditionStopWaitMs);
  }
  log += kSeparatorLine;
  m_strConditionLogText = log;
  AppendLog(TimePrefix() + log);
  m_dwBrokerFlags &= ~static_cast<DWORD>(STOCK_BROKER_CONDITIONS_REGISTERED);
  return stopped;
}

void CStockView::SetConditionBusy(int busy) { m_nConditionReset = busy ? 1 : 0; }

int CStockView::IsBrokerApiReady(int /*mode*/, void* /*a*/, void* /*b*/, void* /*c*/) {
  return m_requests.IsBrokerApiReady(nullptr) && m_requests.m_bConnected && !m_requests.m_nDisconnectedMark ? 1 : 0;
}

// ---- the toolbar and the layout
// ------------------------------------------------------------------

void CStockView::SetupToolbarOptionLists() {
  if (!m_wndToolBar.m_hWnd) return;
  CXTPControls* controls = m_wndToolBar.GetControls();
  if (!controls) return;
  for (int i = 0; i < talvoro::kToolbarOptionListCount; ++i) {
    const int id = talvoro::kToolbarOptionLists[i].id;
    if (controls->FindControl(xtpControlComboBox, id)) continue;
    const toolbar_combo_s& look = kToolbarCombos[i];
    if (CXTPControlComboBox* combo =
            GfxCreateXTPToolbarComboBox(look.width, look.caption, look.tooltip, xtpButtonAutomatic, TRUE))
      controls->Add(combo, id);
  }
  RefreshToolbar();
}

void CStockView::SetPanelHeight(int height, int fold) {
  m_nUpperPanelHeight = fold ? 240 : height;
  LayoutView();
}

void CStockView::LayoutView() {
  if (!m_hWnd) return;
  SendMessage(WM_SETREDRAW, FALSE, 0);
  CRect client;
  GetClientRect(&client);
  client.OffsetRect(-::GetScrollPos(m_hWnd, SB_HORZ), -::GetScrollPos(m_hWnd, SB_VERT));
  const int top = client.top + STOCK_TOOLBAR_HEIGHT;
  if (m_wndToolBar.m_hWnd) m_wndToolBar.MoveWindow(client.left, client.top, client.Width(), STOCK_TOOLBAR_HEIGHT);
  // The left column (order panel above, condition panel and log below) while
  // it is switched on; the lists take the rest.
  const bool left = m_settings.show_left_panel != 0;
  const int leftWidth = left ? kLeftPanelWidth : 0;
  const int x0 = client.left + kLeftPanelMargin;
  // An upper panel without a height of its own takes half the column.
  const int upperHeight = m_nUpperPanelHeight > 0 ? m_nUpperPanelHeight : (client.bottom - top) / 2;
  const int upperBottom = top + upperHeight;
  if (m_wndOrderTab.m_hWnd) {
    m_wndOrderTab.MoveWindow(x0, top, leftWidth, upperHeight);
    m_wndOrderTab.ShowWindow(left ? SW_SHOW : SW_HIDE);
  }
  if (m_wndLowerTab.m_hWnd) {
    m_wndLowerTab.MoveWindow(x0, upperBottom, leftWidth, client.bottom - upperBottom);
    m_wndLowerTab.ShowWindow(left ? SW_SHOW : SW_HIDE);
  }
  const int right = left ? x0 + leftWidth + 3 : client.left;
  if (m_wndListTab.m_hWnd) {
    m_wndListTab.MoveWindow(right, top, client.right - right, client.bottom - top);
    m_wndListTab.ShowWindow(SW_SHOW);
  }
  if (m_wndFoldCheck.m_hWnd) {
    m_wndFoldCheck.MoveWindow(client.right - 130 - kStatusLabelWidth, client.top + 12, 120, 20);
    m_wndFoldCheck.ShowWindow(SW_SHOW);
  }
  m_rcStatusLabel =
      CRect(client.right - kStatusLabelWidth, client.top + 2, client.right, client.top + 2 + kStatusLabelHeight);
  m_rcDivider = CRect(right - 3, top, right + 3, client.bottom);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

// ---- finding stocks
// ------------------------------------------------------------------------------

Stock_s* CStockView::FindStockByCode(LPCTSTR code, TCHAR* nameOut, int narrowMatch, LPCTSTR altCode) {
  if (nameOut) nameOut[0] = 0;
  if (!code || !code[0]) return nullptr;
  CSingleLockGuard lock(this);
  StockMap& map = m_stocks.Main();
  Stock_s* found = nullptr;
  auto lookUp = [&map](LPCTSTR key) -> Stock_s* {
    auto it = map.find(const_cast<char16_t*>(key));
    return it == map.end() ? nullptr : it->second;
  };
  found = lookUp(code);
  if (!found && altCode && altCode[0]) found = lookUp(altCode);
  if (!found && narrowMatch) {
    // The code's narrow form against every stock's narrow code, case ignored.
    const std::string wanted = U8(std::u16string(code).substr(0, sizeof(Stock_s::alt_text) - 1));
    for (const auto& item : map) {
      Stock_s* stock = item.second;
      if (stock && strncasecmp(stock->alt_text, wanted.c_str(), sizeof stock->alt_text) == 0) {
        found = stock;
        break;
      }
    }
  }
  if (found && nameOut) {
    size_t n = 0;
    if (found->name)
      for (; n < 59 && found->name[n]; ++n) nameOut[n] = found->name[n];
    nameOut[n] = 0;
  }
  return found;
}

Stock_s* CStockView::FindStockByNamePrefix(LPCTSTR text, TCHAR* codeOut, int market) {
  if (codeOut) codeOut[0] = 0;
  CSingleLockGuard lock(this);
  Stock_s* found = talvoro::FindStockByNamePrefix(m_stocks.Main(), text, market);
  if (found && codeOut) {
    size_t n = 0;
    for (; n < 20 && n < sizeof(Stock_s::code) / sizeof(char16_t) && found->code[n]; ++n) codeOut[n] = found->code[n];
    codeOut[n] = 0;
  }
  return found;
}

// ---- market orders and the rotations
// ---------------------------------------------------------------

int CStockView::SendMarketOrder(Stock_s* stock, int direction, int64_t quantity, double amount, int /*spare1*/,
                                int /*spare2*/, LPCTSTR /*text*/) {
  if (!stock) return -1;
  if (m_wndOrderTab.m_hWnd && m_wndOrderTab.GetItemCount() > 0) m_wndOrderTab.SetCurSel(0);
  // Cash, price 0 at market price ("03"), no flags, no holdings record; the
  // stock's current price is the reference of the order (the amount is the
  // caller's, the order routine takes whole shares only).
  (void)amount;
  return m_requests.SendStockOrder(direction, 0, stock, std::u16string(StockFieldText(stock->code)),
                                   static_cast<double>(quantity), 0, stock->price, std::u16string(), 0, 0, nullptr,
                                   nullptr);
}

Stock_s* CStockView::SendMarketOrderByCode(LPCTSTR code, int direction, int64_t quantity, double amount, int spare1,
                                           int spare2, LPCTSTR text) {
  Stock_s* stock = FindStockByCode(code, nullptr, 0, nullptr);
  if (stock) SendMarketOrder(stock, direction, quantity, amount, spare1, spare2, text);
  return stock;
}

void CStockView::SetMonitorStock(Stock_s* stock, BYTE state) {
  m_pMonitorStock = stock;
  if (stock) stock->ref_mark = state;
}

void CStockView::SetAutoBuyStock(Stock_s* stock, BYTE state, int command) {
  m_pAutoBuyStock = stock;
  if (!stock) return;
  stock->ref_mark = state;
  if (command > 0) PushCommand(command, false);
}

int CStockView::IsAutoBuyStockBusy() { return m_pAutoBuyStock && m_pAutoBuyStock->ref_mark == 1 ? 1 : 0; }

// ---- sounds, pages of a stock, the monitored list
// ---------------------------------------------------

stock_sound_s* CStockView::QueueSound(int index, BYTE play) {
  if (index < 0 || static_cast<size_t>(index) >= m_arSounds.size()) return nullptr;
  m_arSounds[static_cast<size_t>(index)].play_pending = play;
  return &m_arSounds[static_cast<size_t>(index)];
}

int CStockView::OpenStockInfoPage(int /*kind*/, LPCTSTR code, int /*spare*/) {
  m_strInfoPageCode = code ? std::u16string(code).substr(0, 20) : std::u16string();
  if (!m_hWnd) return 0;
  return static_cast<int>(SetTimer(kInfoPageTimer, 100, nullptr));
}

void CStockView::OpenStockInfoPageForRow(CMyReportRecordBase* row, int spare) {
  if (!row) return;
  const CString code = row->GetTextValue(8);
  OpenStockInfoPage(0, code, spare);
}

void CStockView::ShowCafeForStock(BOOL show, Stock_s* stock, int kind, int page) {
  if (!m_pCafeDlg) return;
  if (!show) {
    m_pCafeDlg->HideDialog();
    return;
  }
  if (stock) {
    m_pCafeDlg->m_pShownStock = stock;
    m_pCafeDlg->m_nShownKind = kind;
    m_pCafeDlg->SetRecommendStock(stock, kind);
  }
  m_pCafeDlg->m_nShownPage = page;
  m_pCafeDlg->ShowDialog(this, 0, 0, page);
}

int CStockView::ClearMyStockList(int /*spare*/, BOOL force) {
  CSingleLockGuard lock(this);
  if (!force && m_stocks.MonitoredCodeList(u';') == m_stocks.m_strRealTimeList) return 0;
  for (auto& item : m_stocks.Monitored())
    if (item.second) item.second->watch_flag = 0;
  m_stocks.ClearMonitoredSet(false);
  m_stocks.m_nMonitoredChanged = 2;
  m_stocks.m_nRegistrationChanged = 2;
  m_strAutoBuyLog.clear();
  std::free(m_stockOption.buy_on_stocks);
  m_stockOption.buy_on_stocks = nullptr;
  m_nAutoBoughtToday = 0;
  return 1;
}

int CStockView::SetAutoBuyOn(int on, int /*spare*/) {
  if (!m_pRealAddDlg) return 0;
  m_pRealAddDlg->SetAutoBuyCheck(on);
  return m_pRealAddDlg->IsAutoBuyOn();
}

double CStockView::StepSimulatedChange() {
  if (!m_requests.m_bPriceSimulation) return 0;
  return talvoro::StepSimulatedChange(&m_simRate.rate, &m_bSimulatedDown, &m_nSimulatedPhase);
}

void CStockView::SetMarketGrouping(BOOL on) {
  m_settings.grouping_on = on ? 1 : 0;
  ApplyGroupingSetting();
}

void CStockView::RepopulateMarketGrid() {
  if (m_wndMarketList.m_hWnd) m_wndMarketList.Populate();
}

int CStockView::AnswerRunCommand(int /*spare*/, int* out1, int* out2, int* out3, int /*spare2*/) {
  if (out1) *out1 = 0;
  if (out2) *out2 = 0;
  if (out3) *out3 = 0;
  return 0;
}

void CStockView::SetThreadEnded() { CDbBaseNormalView::SetThreadEnded(); }

void CStockView::ForgetBrokerControl() {
  m_pKHOpenAPI = nullptr;
  m_requests.m_pControl = nullptr;
}

void CStockView::ForgetUploadWorker() { m_bUploadWorkerRunning = 0; }


// ---- server pages
// -----------------------------------------------------------------------------------

std::string CStockView::PageQuery(const char16_t* pathKeyword, bool general, LPCTSTR extra) {
  const std::string base = WebApiUrl(pathKeyword);
  if (base.empty() || !m_pAppSetting) return {};
  talvoro::page_query_s q;
  q.url = base;
  q.co = m_nServerCo;
  q.agc = m_nAgc;
  q.gdp = m_pAppSetting->g_deployer_idx;
  q.deployer = m_pAppSetting->distributor_idx;
  q.uidx = m_nServerUidx;
  q.tk = m_strServerToken;
  q.extra_query = U8(m_strBrokerIdQuery);
  q.general = general;
  if (m_pAppSetting->app_title) q.apk = U8(m_pAppSetting->app_title);
  if (extra) q.apk_extra = U8(extra);
  const std::string url = talvoro::BuildPageQuery(q);
  // The member token and the broker id go only to an https or loopback
  // address.
  if (talvoro::CarriesIdentity(url) && !talvoro::IsTrustedApiUrl(url)) {
    AppendLogText(u"서버 페이지: 보안 연결(https)이 아닌 주소에는 열지 않습니다.", true);
    return {};
  }
  return url;
}

void CStockView::ShowServerPage(LPCTSTR title, const std::string& url, int code) {
  ShowServerPageWindow(title, url, code, true);
}

void CStockView::OpenMemberPage() { OpenServerPageCommand(956); }

void CStockView::OpenServerPage(LPCTSTR title, const char* pathKeyword, LPCTSTR extra) {
  if (!pathKeyword || !pathKeyword[0]) return;
  const std::u16string path = platform::Utf8ToWide(pathKeyword);
  ShowServerPage(title, PageQuery(path.c_str(), true, extra), kPageCodeGeneral);
}

void CStockView::OpenPaymentPage(int type, LPCTSTR account) {
  talvoro::payment_notice_s notice;
  const char16_t* b2b = m_pAppSetting ? m_pAppSetting->b2b_mode : nullptr;
  if (!talvoro::BuildPaymentNotice(type, b2b, account ? std::u16string(account) : m_requests.m_strAccount, m_nAgc,
                                   m_pAppSetting ? m_pAppSetting->stock_agency : 0,
                                   m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0,
                                   m_pAppSetting ? m_pAppSetting->distributor_idx : 0, &notice))
    return;
  if (!m_hWnd) return;
  // Values: agc, the run settings' agency and the type; texts: the title and
  // the fee key; the service text with gdp and deployer follow as the data.
  m_lastPaymentNotice = notice;
  SendNotifyMsgToMainFrame(static_cast<BYTE>(notice.kind), static_cast<DWORD>(notice.agc), notice.run_agc, notice.type,
                           notice.title.c_str(), notice.fee_key.c_str(), &m_lastPaymentNotice, notice.gdp,
                           notice.deployer, this, &CStockView::WebWindowCallback, kPageCodePayment);
}

// ---- the view's dialogs
// ------------------------------------------------------------------------------

void CStockView::ShowCafeDialog(BOOL show, int applyWatchList, int tab) {
  if (!m_pCafeDlg) return;
  if (show) {
    m_pCafeDlg->m_nApplyWatchList = applyWatchList;
    m_pCafeDlg->m_nShownPage = tab < 0 ? 0 : tab;
    m_pCafeDlg->ShowDialog(this, 0, applyWatchList, m_pCafeDlg->m_nShownPage);
  } else {
    m_pCafeDlg->HideDialog();
  }
}

void CStockView::ShowStockChart(LPCTSTR code) {
  if (!m_pChartDlg) return;
  m_pChartDlg->LoadDailyChart(nullptr, code, -1);
  m_pChartDlg->ShowDialog(this, 0);
}

void CStockView::ShowStockCfgDialog(BOOL show, BOOL reload) {
  if (!m_pStockCfgDlg || !m_pStockCfgDlg->m_hWnd) return;
  // The options live in the settings database's STOCK_CFG, where the view
  // reads them at start-up; the view's data database has no such table.
  m_pStockCfgDlg->SetOptions(&m_stockOption, m_pSettingsDb);
  if (reload) {
    if (m_pSettingsDb) GfxLoadStockOption(m_pSettingsDb, 1, 1, &m_stockOption);
    ApplyStockOptions(0);
    m_requests.m_bOrderUploadOn = 1;
  }
  talvoro::NormalizeReloadedOptions(&m_stockOption);
  m_pStockCfgDlg->SetOwnerWnd(GetTopLevelParent(), FALSE);
  m_pStockCfgDlg->UpdateConditionItems(ConditionNames(), TRUE);
  m_pStockCfgDlg->ShowStopLossItems(m_pStockCfgDlg->CurrentStopLossMode(), FALSE);
  if (show)
    m_pStockCfgDlg->ShowDialog(this, FALSE, TRUE);
  else
    m_pStockCfgDlg->HideDialog();
}

void CStockView::ApplyStockOptions(int resetCombo) {
  {
    CSingleLockGuard lock(this);
    m_pRefStock1 = m_stockOption.main_item_code[0] ? FindStock(m_stockOption.main_item_code, 1, 0) : nullptr;
    m_pRefStock2 = m_stockOption.sub_item_code[0] ? FindStock(m_stockOption.sub_item_code, 1, 0) : nullptr;
  }
  RefreshToolbar();
  if (!resetCombo || !m_wndToolBar.m_hWnd) return;
  auto* combo = static_cast<CXTPControlComboBox*>(
      m_wndToolBar.GetControls()->FindControl(xtpControlComboBox, talvoro::kToolbarOptionLists[kEndOfDayComboList].id));
  if (!combo) return;
  if (!combo->GetEnabled()) {
    if (combo->GetCount() > 0) combo->SetCurSel(0);
    m_nLiquidationHour = 0;
    m_nLiquidationMinute = 0;
    m_nLiquidationState = 0;
    m_bLiquidationArmed = 0;
  }
  combo->SetEnabled(m_stockOption.sell_all_on_endtime ? TRUE : FALSE);
}

int CStockView::SetOptionText(char** field, char* text, int copy, int freeIfUnchanged) {
  return talvoro::SetOptionText(field, text, copy, freeIfUnchanged, &m_stockOption.changed);
}
