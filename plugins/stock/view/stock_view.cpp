// Talvoro's stock view: construction, creation and its child windows, the
// profile settings, the first update, the host's messages, the keys and the
// shutdown order.
#include "stock_view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>
#include <sqlite3.h>

#include "../frame/vexa_frame.h"
#include "app_run_setting.h"
#include "broker/kh_open_api.h"
#include "file_version.h"
#include "ftp_client.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/dc.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "quote_pages.h"
#include "report_setup.h"
#include "toolbar_helpers.h"
#include "trace_file.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "window_helpers.h"

IMPLEMENT_DYNCREATE(CStockView, CDbBaseNormalView)

namespace {

// Quote-list pages of the quote site (KOSPI, KOSDAQ) and the stock
// information page templates of the quote portal.
constexpr char kQuotePage1[] = "/Stock/Quote?type=1&sort=2";
constexpr char kQuotePage2[] = "/Stock/Quote?type=2&sort=2";
constexpr char16_t kInfoDomestic[] = u"/item/main.nhn#/stocks/%s/total";
constexpr char16_t kInfoOverseas[] = u"/worldstock/stock/%s%hs%hs/total";
constexpr char16_t kInfoEtf[] = u"/worldstock/etf/%s%hs%hs/total";
// The hosts of those pages are profile texts of "Settings"; empty until set
// (the identity check of the server replaces them).
constexpr char16_t kQuoteHostKey[] = u"Stock-QuoteHost";
constexpr char16_t kInfoHostKey[] = u"Stock-InfoHost";

// Style of the command bar window.
constexpr DWORD kToolbarStyle = 0x50402810;

constexpr char16_t kBrokerName[] = u"키움증권";
constexpr char16_t kBrokerFailFormat[] =
    u"\n-------\n증권사 : 키움증권\n-------\n1. Open-API 모듈을 설치했는지 확인해 주세요.\n2. 아이디/암호를 확인 "
    u"부탁드립니다.\n3. OPEN-API 신청을 하셨는지 확인 부탁드립니다.\n4. 현재 PC의 아이피(IP)는 %hs입니다";

// Toolbar commands hidden at creation, and at the first update.
constexpr UINT kHiddenAtCreate[] = {899, 434, 481, 670, 3196,  369, 680, 557, 687, 371, 949,
                                    352, 319, 233, 646, 57607, 572, 622, 317, 436, 3175};
constexpr UINT kHiddenAtUpdate[] = {949, 948};

// Commands queued by the first update (those of the first group only when
// not queued yet).
constexpr int32_t kFirstCommandsOnce[] = {6000, 6004, 6010, 6011, 7722};
constexpr int32_t kFirstCommands[] = {6019, 7701, 7718, 6022};
constexpr int32_t kLoginCommand = 8800;

// The old CSV logs deleted at creation.
constexpr const char16_t* kOldLogNames[] = {u"stock_realtime_search", u"stock_trade", u"auto_trade_buy_signal_check"};
constexpr const char16_t* kSoundFiles[] = {u"wavfiles\\buy.wav", u"wavfiles\\sell.wav", u"wavfiles\\found.wav",
                                           u"wavfiles\\rec_fast.wav"};

// The lists' column texts.
constexpr char16_t kMarketColumns[] =
    u":#5;IDX:?30;순서:30;마켓:#35;업종:?;주의:35;자동:?30;종목명:135;종목코드:?60;만기일:?;신용가능:30;감시:30;수신:"
    u"30;"
    u"코멘트:100;종목상태:?80;증거금율:30;PER:30;PBR:30;관리종목:30;알람:?30;알람율:?43;알람형태:?c60;MA5:>50;MA10:>50;"
    u"MA20:>50;MA30:>50;VOL5:>50;예측:>50;예측2:>50;예측3:>50;예측4:>50;예측5:>50;시초가:>60;최고:>60;최저:>60;"
    u"시초가대비:>43;저가대비:>43;고가대비:>43;매매점수:53;외인상승:53;등락률:>43;등락:>43;전일가:?>60;현재가:>60;"
    u"거래량:>60;RSI:40;RSI.분:40;RSI.분2:40;STO.F:50;STO.F.분:50;STO.F.분2:50;MFI:40;MFI.분:40;MFI.분2:40;CCI:40;"
    u"CCI.분:40;CCI.분2:40;MACD:40;MACD.분:40;MACD.분2:40;P.SAR:40;P.SAR.분:40;P.SAR.분2:40;추이:>103;그림:?>80;"
    u"감도0:>60;감도:>60";
constexpr char16_t kHoldingsColumns[] =
    u":#5;No:22;구분:?g35;마켓:30;신용구분:20;코드:?50;종목명:135;코멘트:?90;자동매매:40;SMS:32;재매수:45;분리계좌:?40;"
    u"청산매도:40;매도비중:c75;손절기준:>55;최저이익:>55;간격:-38;분할률/금액:60;매수/매도 기준구간:100;대출일:60;"
    u"만기일:?60;수신:-30;횟수:-40;보전수익:60;튕김:?60;디버그:?;현재가:>60;등락:>43;김.프:?>40;BTC마켓:?>50;"
    u"B.등락:?>40;매수평단:>60;수익률:>50;보전수익:>60;수익률(내자본):>50;기관10일:>60;기관.오늘:>60;외인10일:>60;"
    u"외인.오늘:>60;외인상승:>50;외인하락:>50;주문량:>45;보유수량:>55;매입금액:>70;내자본:>70;평가금액:>70;"
    u"평가손익:>70;수수료+세금:>70;분할량:>55;분할금액:>65;매도금지량:>75;재매수량:>75;재매수한도:>75;";
constexpr char16_t kSeparateColumns[] =
    u":#5;No:22;구분:?g35;마켓:30;신용구분:20;코드:?50;종목명:135;코멘트:90;자동매매:40;SMS:32;재매수:45;분리계좌:40;"
    u"청산매도:?40;매도비중:c75;손절기준:>55;최저이익:>55;간격:-38;분할률/금액:60;매수/매도 기준구간:100;대출일:60;"
    u"만기일:?60;수신:-30;횟수:-40;보전수익:60;튕김:?60;디버그;현재가:>60;등락:>43;김.프:?>40;BTC마켓:?>50;"
    u"B.등락:?>40;매수평단:>60;수익률:>50;보전수익:>60;수익률(내자본):>50;기관10일:>60;기관.오늘:>60;외인10일:>60;"
    u"외인.오늘:>60;외인상승:>50;외인하락:>50;주문수량:>40;보유수량:>45;분할량:>55;분할금액:>65;매도금지량:>65;"
    u"재매수한도:>65;매입금액:>70;내자본:>70;평가금액:>70;평가손익:>70;수수료+세금:>70;";
constexpr char16_t kOrderColumns[] =
    u":#5;No:22;구분:g0;신용구분:35;코드:50;종목명:135;XXX:?;자동매매:?40;SMS:?30;재매수:45;분리계좌:?30;청산매도:?40;"
    u"매도비중:?60;손절기준율:?55;최저익절율:?55;매수/매도 설정식:?;대출일:60;주문일시:60;간격:40;매도시점:?60;튕김:?;"
    u"거래시점:?;현재가:>60;등락:>43;김.프:?>40;BTC마켓:?>50;B.등락:?>40;매수평단:>60;수익률:>50;보전수익:>60;"
    u"수익률(내자본):>50;기관10일:>60;기관.오늘:>60;외인10일:>60;외인.오늘:>60;외인상승:>50;외인하락:>50;주문량:?>70;"
    u"거래량:>50;거래금액:>60;내자본:?70;매입금액:>70;평가손익:>70;수수료+세금:>70;분할량:>55;분할금액:>65;"
    u"매도금지량:>75;재매수량:>75;재매수한도:>75;";
constexpr char16_t kInvestorColumns[] =
    u":?5;No:>20;날짜:g0;순매수/순매도:?35;코드:?50;종목명:110;관심:30;현재가:>50;등락률:>40;외인순매수(+)수량:>75;"
    u"외인순매수(+)금액:>75;외인순매도(-)수량:>75;외인순매도(-)금액:>75;기관순매수(+)수량:>75;기관순매수(+)금액:>75;"
    u"기관순매도(-)수량:>75;기관순매도(-)금액:>75;평가:>30";

std::u16string Format(const char16_t* format, int value) {
  char narrow[32];
  std::snprintf(narrow, sizeof narrow, "%d", value);
  std::u16string out(format);
  const size_t at = out.find(u"%d");
  if (at != std::u16string::npos) out.replace(at, 2, platform::Utf8ToWide(narrow));
  return out;
}

bool FileExists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void CreateFolder(const std::u16string& path) {
  if (!FileExists(path)) CreateDirectoryW(path.c_str(), nullptr);
}

bool KeyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

CStockView::CStockView() {
  m_pLogBuffer = new TCHAR[STOCK_LOG_BUFFER_CHARS]();
  platform::ApplicationProfile& profile = platform::AppProfile();
  const std::string quoteHost =
      platform::WideToUtf8(profile.GetProfileString(STOCK_PROFILE_SECTION, kQuoteHostKey, u""));
  if (!quoteHost.empty()) {
    std::snprintf(m_szQuoteUrl1, sizeof m_szQuoteUrl1, "%s%s", quoteHost.c_str(), kQuotePage1);
    std::snprintf(m_szQuoteUrl2, sizeof m_szQuoteUrl2, "%s%s", quoteHost.c_str(), kQuotePage2);
  }
  // The two list pages go to the quote fetcher, without chart templates.
  HandQuotePagesToFetcher(m_szQuoteUrl1, m_szQuoteUrl2);
  const std::u16string infoHost = profile.GetProfileString(STOCK_PROFILE_SECTION, kInfoHostKey, u"");
  m_strInfoUrlDomestic = infoHost + kInfoDomestic;
  m_strInfoUrlOverseas1 = infoHost + kInfoOverseas;
  m_strInfoUrlOverseas2 = infoHost + kInfoOverseas;
  m_strInfoUrlEtf = infoHost + kInfoEtf;
  ResetHeuristicLevels();
}

CStockView::~CStockView() {
  StopSellMonitoring();
  StopPollingWorker();
  StopViewWorkers();
  DestroyOwnedWindows();
  // The broker control when DestroyWindow did not delete it.
  if (m_pKHOpenAPI) {
    m_requests.m_pControl = nullptr;
    delete m_pKHOpenAPI;
    m_pKHOpenAPI = nullptr;
  }
  UnloadStrategyModule();
  if (m_hGridMenu) ::DestroyMenu(m_hGridMenu);
  m_hGridMenu = nullptr;
  delete[] m_pLogBuffer;
  m_pLogBuffer = nullptr;
  GfxClearStockOption(&m_stockOption, TRUE);
  StopSounds();
  m_arSounds.clear();
  CloseLogFiles();
  ReleaseOrderLines();
  m_stocks.ReleaseAll(true);
  FreeAccountMap();
  VEXA_RESULT_PKT_FREE(&m_resultPkt);
  {
    std::lock_guard<std::mutex> lock(m_csDataDb);
    if (m_pDataDb) sqlite3_close(m_pDataDb);
    m_pDataDb = nullptr;
  }
}

std::u16string CStockView::ProfileKey(const char16_t* name) const { return StockProfileKey(name, m_nAgc); }

bool CStockView::IsUserLoggedIn() const { return m_pLoginInfo && m_pLoginInfo->user_idx != 0; }

void CStockView::WriteTradeEvent(LPCTSTR text, int kind, LPCTSTR source) {
  WriteTradeLogForRecord(kind, nullptr, talvoro::LogText(text), talvoro::LogText(source), u"", 0,
                         m_requests.m_bPriceSimulation, 0);
  stock_view_event_s event{text ? text : u"", kind, source ? source : u""};
  if (m_pEventTap) m_pEventTap->push_back(event);
  m_arEvents.push_back(std::move(event));
}

void CStockView::LoadViewSettings() {
  std::vector<std::u16string> events;
  m_dwAccountFlags = LoadStockViewSettings(platform::AppProfile(), m_nAgc, &m_settings, m_dwAccountFlags, &events);
  LoadRiseLevels();
  m_stockOption.heuristic_trading_mode = m_settings.heuristic_mode;
  for (const std::u16string& e : events) WriteTradeEvent(e.c_str(), 71);
}

void CStockView::NormalizeOptions() { NormalizeStockOptions(&m_stockOption, &m_settings, &m_dPerStockBuyLimitWon); }

void CStockView::UploadSettingsOnce(int /*reason*/) {
  if (!IsUserLoggedIn()) return;
  UploadStatus(nullptr, 1, 0, 1, 0, 1, 0);
}

int CStockView::OnCreate(LPCREATESTRUCT cs) {
  // 1. The base view.
  if (CDbBaseNormalView::OnCreate(cs) == -1) return -1;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  // 2. The host's records.
  SharedWnds_s* shared = nullptr;
  if (const CCreateContext* context = GetCreateContext())
    shared = reinterpret_cast<SharedWnds_s*>(context->m_pLastView);
  if (!shared) shared = static_cast<SharedWnds_s*>(GfxGetEmbededViewsCfgDataPtr());
  if (shared) {
    m_pLoginInfo = shared->user;
    m_pAppSetting = shared->config_data;
    m_pSettingsDb = shared->m_db;
    m_pSearch = shared->search;
  }
  m_strExeFolder = platform::ProgramFolderW();
  if (m_pLoginInfo) m_pLoginInfo->app_idx = m_nAgc;
  if (m_pAppSetting && m_nAgc > 0) m_pAppSetting->app_idx = m_nAgc;
  LoadViewAccelerators();

  // 3. The view's own database, the failure text and the build stamp.
  m_strSettingsDbPath = m_strExeFolder + u"Settings\\data.db";
  CreateFolder(m_strExeFolder + u"Settings");
  if (sqlite3_open_v2(platform::NativePath(m_strSettingsDbPath).c_str(), &m_pDataDb,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(m_pDataDb);
    m_pDataDb = nullptr;
  }
  EnsureOrderTables();
  // 5. The PC's identifiers (the run settings keep none of their own).
  if (!m_szMacAddress[0]) {
    UINT64 mac = 0;
    GfxGetMacAddressListOnPC(m_szMacAddress, m_szIpAddress, &mac, nullptr, nullptr, nullptr);
    m_nMacId = mac;
  }
  {
    std::u16string text = kBrokerFailFormat;
    text.replace(text.find(u"%hs"), 3, platform::Utf8ToWide(m_szIpAddress));
    m_strBrokerFailText = text;
  }
  m_strBuildStamp = platform::Utf8ToWide(std::string(__DATE__) + " " + __TIME__);

  // 4. Folders, the plug-in's version, the framework's folders.
  CreateFolder(m_strExeFolder + u"Stock");
  CreateFolder(m_strExeFolder + u"temp");
  CreateFolder(m_strExeFolder + u"logs");
  m_strVersion = GfxGetFileVersion2((m_strExeFolder + u"PlugIn\\Talvoro.dll").c_str(), nullptr);
  GfxSetExeFolder(m_strExeFolder.c_str());
  GfxSetLogDir((m_strExeFolder + u"logs\\").c_str());

  // 6. The one lock over the maps, the holdings and the queue.
  m_bCsReady = InitializeCriticalSectionAndSpinCount(&m_cs, 4000);
  if (!m_bCsReady) WriteTradeEvent(u"크리티컬섹션.오류", 32);

  // 7. libcurl.
  m_bCurlStarted = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;

  // 8. The profile settings.
  LoadViewSettings();

  // 9. The broker control: made by the broker binding's factory, which makes
  // none on this platform; without it the view runs for lists and pages.
  CreateBrokerControl();

  // 10. The stock options of the application.
  GfxLoadStockOption(m_pSettingsDb, 1, 1, &m_stockOption);

  // 11. Sounds, options, child windows.
  LoadSounds();
  NormalizeOptions();
  CreateChildWindows();
  BindRequests();  // after the options and the log window

  // 12. Old CSV logs.
  DeleteOldLogs();

  // 13. Ready.
  WriteTradeEvent(u"초기구동", 33);
  LayoutView();
  return 0;
}

void CStockView::LoadSounds() {
  m_arSounds.assign(std::size(kSoundFiles), stock_sound_s{});
  for (size_t i = 0; i < std::size(kSoundFiles); ++i) {
    const std::string path = platform::NativePath(m_strExeFolder + kSoundFiles[i]);
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      unsigned char chunk[65536];
      size_t n;
      while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        m_arSounds[i].data.insert(m_arSounds[i].data.end(), chunk, chunk + n);
      std::fclose(f);
    }
  }
}

void CStockView::DeleteOldLogs() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const COleDateTime today(now.wYear, now.wMonth, now.wDay, 0, 0, 0);
  for (int back = 20; back >= 11; --back) {
    const COleDateTime day = today - COleDateTimeSpan(back, 0, 0, 0);
    for (const char16_t* name : kOldLogNames) {
      char stamp[16];
      std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d.csv", day.GetYear(), day.GetMonth(), day.GetDay());
      const std::u16string path = m_strExeFolder + u"logs\\" + name + platform::Utf8ToWide(stamp);
      if (FileExists(path)) DeleteFileW(path.c_str());
    }
  }
}

void CStockView::CreateTabControl(CXTPTabControl& tab, UINT id) {
  if (!tab.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 200, 150), this, id)) return;
  tab.SetPosition(xtpTabPositionTop);
  tab.SetForwardPageMessages(TRUE);
}

void CStockView::CreateChildWindows() {
  // The panels of the order and lower tabs, the owned dialogs and windows.
  CreateOwnedWindows();
  if (m_wndToolBar.CreateToolBar(kToolbarStyle, this, IDC_STOCK_TOOLBAR)) {
    CreateToolbarControls();
    // The toolbar's commands and controls (bitmap 1327, magenta mask) come
    // with the view's commands; these stay hidden at creation.
    for (UINT id : kHiddenAtCreate) GfxXTPToolbarSetVisibleById(m_wndToolBar.GetControls(), id, FALSE);
  }

  CreateTabControl(m_wndOrderTab, IDC_STOCK_ORDER_TAB);
  if (m_wndOrderTab.m_hWnd)
    m_wndOrderTab.InsertItem(0, u"주식 주문(Order)", m_pOrderDlg ? m_pOrderDlg->m_hWnd : nullptr);

  CreateTabControl(m_wndListTab, IDC_STOCK_LIST_TAB);
  SetUpLists(kMarketColumns, kHoldingsColumns, kSeparateColumns, kOrderColumns, kInvestorColumns);
  if (m_wndListTab.m_hWnd) {
    m_wndListTab.InsertItem(0, u"전종목 시세", m_wndMarketList.GetSafeHwnd());
    m_wndListTab.InsertItem(1, u"보유주식.자동매도", m_wndHoldingsList.GetSafeHwnd());
    m_wndListTab.InsertItem(2, u"계좌 분리종목", m_wndSeparateList.GetSafeHwnd());
    m_wndListTab.InsertItem(3, u"주문 내역 리스트", m_wndOrderList.GetSafeHwnd());
    m_wndListTab.InsertItem(4, u"기관/외국인 매매 내역", m_wndInvestorList.GetSafeHwnd());
    m_wndListTab.SetCurSel(1);
  }

  CreateTabControl(m_wndLowerTab, IDC_STOCK_LOWER_TAB);
  if (m_wndLog.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, CRect(0, 0, 100, 100), this,
                      IDC_STOCK_LOG_EDIT)) {
    if (m_fontLog.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial"))
      m_wndLog.SetFont(static_cast<HFONT>(m_fontLog.GetSafeHandle()));
  }
  if (m_wndLowerTab.m_hWnd) {
    m_wndLowerTab.InsertItem(0, ConditionTabCaption(0).c_str(), m_pRealAddDlg ? m_pRealAddDlg->m_hWnd : nullptr);
    m_wndLowerTab.InsertItem(1, u"로그뷰(Log View)", m_wndLog.GetSafeHwnd());
  }
  SetUpTabImages();

  if (m_wndFoldCheck.Create(u"주문창 보이기", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 120, 20), this,
                            IDC_STOCK_FOLD_CHECK))
    m_wndFoldCheck.SetCheck(m_settings.show_left_panel ? 1 : 0);
}

std::u16string CStockView::ConditionTabCaption(int formulas) const {
  std::u16string caption = u"실시간 EQ(";
  caption += kBrokerName;
  caption += Format(u"용 %d개)", formulas);
  return caption;
}

void CStockView::OnInitialUpdate() {
  CDbBaseNormalView::OnInitialUpdate();
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  if (!(m_dwOnceFlags & 1)) {
    m_dwOnceFlags |= 1;
    // 1. Start time and last refresh.
    GetLocalTime(&m_tStart);
    m_tLastRefresh = m_tStart;
    // 2. The web-API base URL stays the host's; an empty one is set by the
    // server code's default when it lands.
    // 3. The options applied to the view and normalised again; the order
    // panel's folded height.
    SetupToolbarOptionLists();
    ApplyStockOptions(0);
    NormalizeOptions();
    if (m_stockOption.split_buy_unit < 1) m_stockOption.split_buy_unit = 1;
    if (m_stockOption.split_buy_unit > 300) m_stockOption.split_buy_unit = 300;
    m_nUpperPanelHeight = m_settings.show_left_panel ? 0 : 240;
    // 4. The notices, without opening a page.
    FetchNotices(m_pTransfer, 0);
    // 5. A module version the server names that differs from the options'
    // releases the broker's automatic login.
    if (m_nModuleUpdateMark == 2 && m_nNoticeModuleVersion > 0 &&
        m_nNoticeModuleVersion != m_stockOption.module_version_num) {
      ResetBrokerAutoLogin(FALSE, m_nModuleUpdateMark, m_stockOption.module_version_num, m_nNoticeModuleVersion);
      m_stockOption.module_version_num = m_nNoticeModuleVersion;
      m_nOptionDirty = 1;
    }
    // 6. The saved daily login record.
    if (m_pAppSetting && m_pAppSetting->crypted_data && m_pAppSetting->crypted_data[0]) {
      int agc = m_nAgc;
      ReadDailyLoginRecord(m_pAppSetting->crypted_data, m_pAppSetting->crypt_time, &agc);
    }
    // 7. Timers.
    SetTimer(STOCK_TIMER_MAIN, 1000, nullptr);
    SetTimer(STOCK_TIMER_HALF_SECOND, 500, nullptr);
    if (!m_pKHOpenAPI && !m_bTimer16Set) {
      SetTimer(STOCK_TIMER_NO_BROKER, 5000, nullptr);
      m_bTimer16Set = 1;
    }
    // 8. The first commands.
    {
      CSingleLockGuard lock(this);
      for (int32_t id : kFirstCommandsOnce)
        if (std::find(m_arCmdQueue.begin(), m_arCmdQueue.end(), id) == m_arCmdQueue.end()) m_arCmdQueue.push_back(id);
      if (m_settings.show_login_dlg) {
        m_wndLog.ReplaceSel(u"앱 구동시, 로그인이 필요합니다.\r\n");
        if (std::find(m_arCmdQueue.begin(), m_arCmdQueue.end(), kLoginCommand) == m_arCmdQueue.end())
          m_arCmdQueue.push_back(kLoginCommand);
      } else {
        m_bLoginRequired = 0;
      }
      m_arCmdQueue.insert(m_arCmdQueue.end(), std::begin(kFirstCommands), std::end(kFirstCommands));
    }
    // 9. Panels and the host's module menu.
    if (m_wndListTab.m_hWnd) m_wndListTab.EnableWindow(TRUE);
    if (m_wndLowerTab.m_hWnd) m_wndLowerTab.EnableWindow(TRUE);
    if (m_pOrderDlg && m_pOrderDlg->m_hWnd) m_pOrderDlg->EnableWindow(TRUE);
    if (m_wndToolBar.m_hWnd)
      for (UINT id : kHiddenAtUpdate) GfxXTPToolbarSetVisibleById(m_wndToolBar.GetControls(), id, FALSE);
    if (!m_settings.show_top_panel)
      SendNotifyMsgToMainFrame(10, 40, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    // The upload worker, without asking; the grouping of the market list;
    // the selected strategy module.
    if (!m_bUploadWorkerRunning) ToggleUploadWorker(FALSE);
    ApplyGroupingSetting();
    LoadStrategyModule(m_settings.cur_auto_buy_dll.c_str());
    if (m_pOrderDlg && m_pOrderDlg->m_hWnd) m_pOrderDlg->SetFocus();
  }
  LayoutView();
}

// ---- the one lock --------------------------------------------------------------------------------

void CStockView::Lock() {
  if (m_bCsReady) EnterCriticalSection(&m_cs);
}

void CStockView::Unlock() {
  if (m_bCsReady) LeaveCriticalSection(&m_cs);
}

void CStockView::PushCommand(int32_t id, bool skipIfQueued) {
  CSingleLockGuard lock(this);
  if (skipIfQueued && std::find(m_arCmdQueue.begin(), m_arCmdQueue.end(), id) != m_arCmdQueue.end()) return;
  m_arCmdQueue.push_back(id);
}

size_t CStockView::QueuedCommandCount() {
  CSingleLockGuard lock(this);
  return m_arCmdQueue.size();
}

// ---- messages ------------------------------------------------------------------------------------

LRESULT CStockView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VEXA_INITIALIZED:
      return 0;
    case WM_VEXA_RUN_CMD:
      return OnCurWndRunCmd(wParam, lParam);
    case WM_STOCK_PENDING_LOG:
      FlushPendingLog();
      return 0;
    case kViewJobMessage:
      RunPostedViewJobs();
      return 0;
    case WM_XTP_UPDATECMDUI:
      if (ApplyCommandState(reinterpret_cast<CCmdUI*>(lParam))) return TRUE;
      return CDbBaseNormalView::WindowProc(message, wParam, lParam);
    case WM_INITMENUPOPUP:
      // Every popup the view shows gets the commands' states first.
      ApplyMenuCommandStates(reinterpret_cast<HMENU>(wParam));
      return CDbBaseNormalView::WindowProc(message, wParam, lParam);
    case WM_XTP_CREATECONTROL:
      return OnCreateToolbarControl(reinterpret_cast<XTP_CREATECONTROLSTRUCT*>(lParam));
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (OnSwitchNotify(wParam, lParam, &result)) return result;
      if (OnGridNotify(wParam, lParam, &result)) return result;
      return CDbBaseNormalView::WindowProc(message, wParam, lParam);
    }
    default:
      return CDbBaseNormalView::WindowProc(message, wParam, lParam);
  }
}

LRESULT CStockView::OnCurWndRunCmd(WPARAM, LPARAM lParam) {
  if (const auto* block = reinterpret_cast<const uint32_t*>(lParam)) SetCurBranchIdx(block[0], block[1]);
  return 0;
}

void CStockView::OnSize(UINT type, int cx, int cy) {
  CDbBaseNormalView::OnSize(type, cx, cy);
  if (m_hWnd) LayoutView();
}

void CStockView::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT r = m_rcDivider;
  r.top = 0;
  if (r.right > r.left) ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNSHADOW));
  ::EndPaint(m_hWnd, &ps);
}

BOOL CStockView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest == HTCLIENT) {
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(m_hWnd, &p);
    if (m_rcDivider.PtInRect(p)) {
      ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
      return TRUE;
    }
  }
  return CDbBaseNormalView::OnSetCursor(wnd, hitTest, message);
}

bool CStockView::CreateBrokerControl() {
  if (!m_pKHOpenAPI) {
    CRect client;
    GetClientRect(&client);
    auto* api = new CKHOpenAPI;
    if (api->Create(nullptr, u"CKHOpenAPI", WS_CHILD, client, this, IDC_STOCK_BROKER_CONTROL)) {
      m_pKHOpenAPI = api;
      // Condition-search results then carry prices.
      m_pKHOpenAPI->KOA_Functions(u"SetConditionSearchFlag", u"AddPrice");
    } else {
      delete api;
    }
  }
  return m_pKHOpenAPI != nullptr;
}

void CStockView::BindRequests() {
  m_requests.m_pControl = m_pKHOpenAPI ? m_pKHOpenAPI->GetControl() : nullptr;
  m_requests.tick_count = [] { return static_cast<uint32_t>(GetTickCount()); };
  m_requests.today = [] {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    return platform::Utf8ToWide(text);
  };
  // A request made on a worker (the sell monitor) logs on the view's thread.
  m_requests.log = [this](const std::u16string& text) { RunOnViewThread([this, text] { AppendLog(text); }); };
  m_requests.trade_event = [this](const std::u16string& text, int kind) { WriteTradeEvent(text.c_str(), kind); };
  m_requests.start_timer = [this](int id, int ms) { SetTimer(id, ms, nullptr); };
  m_requests.is_known_stock = [this](const std::u16string& code) {
    return m_stocks.FindStock(code.c_str()) != nullptr;
  };
  m_requests.m_bSellByEachLoan = m_stockOption.sell_by_each_loan;
  m_requests.m_bCafePriceSync = m_stockOption.cafe_item_price_sync_on;
  m_requests.m_bSoundOn = m_stockOption.sound_noti_on;
  BindRequestHooks();
}

void CStockView::OnWindowPosChanged(WINDOWPOS* pos) {
  if (pos && (pos->flags & SWP_SHOWWINDOW) && !m_bShownOnce) m_bShownOnce = 1;
  CDbBaseNormalView::OnWindowPosChanged(pos);
}

void CStockView::OnDestroy() {
  if (m_bCsReady) {
    DeleteCriticalSection(&m_cs);
    m_bCsReady = FALSE;
  }
  m_bRunning = 0;
  CDbBaseNormalView::OnDestroy();
}

BOOL CStockView::PreTranslateMessage(MSG* msg) {
  // A key held with Alt arrives as the system key-down message.
  if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)) {
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool ctrlOrAlt = ctrl || KeyHeld(VK_MENU);
    const WPARAM key = msg->wParam;
    if (ctrlOrAlt && (key == '0' || key == 'K')) {
      // The remote-control server page.
      m_nLastShortcut = static_cast<int>(key);
      OnPageCommand(1506);
      return TRUE;
    }
    if (ctrlOrAlt && ((key >= '1' && key <= '7') || key == '9')) {
      // Focus and the key go to the order panel's shortcut handler.
      if (m_pOrderDlg) {
        m_pOrderDlg->SetFocus();
        m_pOrderDlg->HandleShortcutKey(static_cast<UINT>(key));
      }
      m_nLastShortcut = static_cast<int>(key);
      return TRUE;
    }
    if (ctrl && key == 'S') {
      m_nLastShortcut = static_cast<int>(key);
      UploadSettingsOnce(1);
      return TRUE;
    }
    // The view's accelerators (1188).
    if (m_hAccel && m_hWnd && ::TranslateAccelerator(m_hWnd, m_hAccel, msg)) {
      m_nLastShortcut = static_cast<int>(key);
      return TRUE;
    }
  }
  return CDbBaseNormalView::PreTranslateMessage(msg);
}

int CStockView::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  if (m_hWnd) InvalidateRect(nullptr, TRUE);
  return 1;
}

int CStockView::OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void*) {
  if (msgType == 1) {
    if (m_hWnd) SendMessage(msg, wParam, lParam);
    return 0;
  }
  if (msgType != 2) return 0;
  switch (msg) {
    case 13:
    case 14: {
      TCHAR title[256] = {};
      TCHAR text[256] = {};
      long code = 0;
      const int language = m_pAppSetting ? m_pAppSetting->language_type : 0;
      if (!GetKeywordFromDbByLanguage(u"fetching.data", u"Fetching data", u"데이터를 조회중입니다.", 256, language,
                                      title, &code, nullptr) ||
          !title[0])
        std::memcpy(title, u"Fetching data", sizeof u"Fetching data");
      if (!GetKeywordFromDbByLanguage(u"please.wait", u"Please wait.....", u"잠시만 기다려 주세요", 256, language, text,
                                      &code, nullptr) ||
          !text[0])
        std::memcpy(text, u"Please wait.....", sizeof u"Please wait.....");
      ShowWaitingWnd(title, text, 0, 0, 0, 0);
      HideWaitingWnd();
      break;
    }
    case 21:
      // The framework worker is stopped here once it exists.
      if (m_bSettingsChanged) UploadSettingsOnce(21);
      if (m_pRealAddDlg) {
        m_pRealAddDlg->StopWorker();
        Sleep(100);
      }
      if (m_pGroupDlg) {
        m_pGroupDlg->m_bRunning = 0;
        m_pGroupDlg->ToggleMonitorThread(0, 0);
      }
      ResetLoginState(FALSE, FALSE, FALSE, FALSE, TRUE);
      break;
    case 79:
      if (m_hWnd) EnableWindow(IsUserLoggedIn() ? TRUE : FALSE);
      break;
    case 81:
    case 82:
      ResetLoginState(TRUE, FALSE, TRUE, TRUE, FALSE);
      break;
    case 84:
      ResetLoginState(TRUE, FALSE, TRUE, FALSE, FALSE);
      break;
    case 109:
      WriteTradeEvent(u"APP.설정.저장", 34, u"MNGR.CMD");
      SaveViewSettings();
      if (IsUserLoggedIn()) {
        m_dwRequestWord &= ~static_cast<DWORD>(2);
        UploadSettingsOnce(109);
      }
      break;
    case 110:
      OnTradeEventRecord(reinterpret_cast<const BYTE*>(lParam));
      break;
    default:
      break;
  }
  return 0;
}

int CStockView::OnTradeEventRecord(const BYTE* record) {
  if (!record) return 0;
  stock_trade_event_s event{};
  if (!ParseStockTradeEvent(record, &event)) return 0;
  if (m_bHandlingTradeEvent) return 0;
  m_bHandlingTradeEvent = 1;
  CSingleLockGuard lock(this);
  Stock_s* stock = FindStock(event.code, 1, 0);
  if (!stock) {
    m_bHandlingTradeEvent = 0;
    return 0;
  }
  // A fill (relayed or not) asks for the stock's real-time price: the code
  // goes into a copy of the price request list, which replaces the list when
  // the code was new to it.
  std::u16string priceList = m_requests.m_strPriceList;
  int32_t priceCount = m_requests.m_nPriceListCount;
  int codeAdded = 0;
  switch (event.event) {
    case u'P': {
      if (talvoro::AppendCodeOnce(priceList, stock->code, STOCK_PRICE_LIST_CHARS)) {
        ++priceCount;
        codeAdded = 1;
      }
      if (m_settings.auto_upload_trade) {
        stock_order_s order;
        order.order_type = event.side;
        order.credit = event.credit_kind;
        order.stock = stock;
        order.code_text = stock->code;
        order.quantity = static_cast<int>(std::min<uint32_t>(event.quantity, INT32_MAX));
        order.price = event.price;
        order.reference_price = event.price;
        UploadOrder(order);
      }
      WriteTradeEvent(u"체결내역", 11);
      if (m_settings.show_trade_popup)
        SendNotifyMsgToMainFrame(8, event.quantity, event.price, 0, nullptr, stock->name, nullptr, 0, 0, nullptr,
                                 nullptr, 0);
      if (m_pOrderDlg) {
        char amounts[64];
        std::snprintf(amounts, sizeof amounts, " %u / %d", event.quantity, event.price);
        m_pOrderDlg->AddLogLine(u"체결 " + std::u16string(stock->code) + u" " + (stock->name ? stock->name : u"") +
                                platform::Utf8ToWide(amounts));
      }
      break;
    }
    case u'Q':
      // The relayed packet's credit kind is the position's kind.
      RecordOrderFill(stock, event.credit_kind, 0, 0, nullptr, static_cast<BYTE>(event.side), 0, 0, nullptr, event.rate,
                      event.price, static_cast<int>(std::min<uint32_t>(event.quantity, INT32_MAX)),
                      static_cast<int>(std::min<uint32_t>(event.quantity, INT32_MAX)), 0, &priceList, &priceCount,
                      &codeAdded, 1);
      break;
    case u'[':
      CStockCollections::ApplyRate(stock, event.rate, event.price);
      RefreshStockRows(stock, nullptr, TRUE);
      break;
    case u'\\': {
      for (StockTrade_s* holding : m_stocks.Holdings()) {
        Stock_s* held = holding ? holding->stock : nullptr;
        if (!held) continue;
        if (held->price <= 0) held->price = holding->avg_price;
        if (held->base_price <= 0) held->base_price = holding->avg_price;
        CStockCollections::ApplyRate(held, event.rate, held->base_price);
        RefreshStockRows(held, holding, FALSE);
      }
      for (CMyReportCtrl* list :
           {&m_wndMarketList, &m_wndHoldingsList, &m_wndSeparateList, &m_wndOrderList, &m_wndInvestorList})
        if (list->m_hWnd) list->RedrawControl();
      break;
    }
    default:
      break;
  }
  if ((event.event == u'P' || event.event == u'Q') && codeAdded) {
    m_requests.m_strPriceList = priceList;
    m_requests.m_nPriceListCount = priceCount;
    PushCommand(7723);
  }
  m_nLastTradeEvent = event.event;
  m_bHandlingTradeEvent = 0;
  return 1;
}

// ---- login state and shutdown --------------------------------------------------------------------

void CStockView::ResetLoginState(BOOL recordReset, BOOL clearMaps, BOOL closeLog, BOOL tellHost, BOOL killTimers) {
  // Recording the reset in the saved daily record is filled when the saved
  // login state lands.
  (void)recordReset;
  // A logout (the host told) closes the strategy module.
  if (tellHost) CloseStrategyModule();
  {
    CSingleLockGuard lock(this);
    m_requests.m_strAccount.clear();
    m_strAccountLast4.clear();
    // The holdings, order and separate-account rows and the trade records
    // are emptied here once the lists and the trading engine land.
    // The condition-search panel keeps references to the stocks.
    if (clearMaps && m_pRealAddDlg) m_pRealAddDlg->ClearHitMap();
    // The stocks that stay must not keep the rows and entries that go.
    ForgetHoldingLinks();
    ReleaseOrderLines();
    m_stocks.ReleaseAll(clearMaps != FALSE);
    m_bSettingsChanged = 0;
    m_nRetryCmd = 0;
    m_bLoginNoticeSent = 0;
  }
  if (m_pOrderDlg) m_pOrderDlg->ClearOrderForm();
  // The holdings, separate-account and order rows go with their entries.
  for (CMyReportCtrl* list : {&m_wndHoldingsList, &m_wndSeparateList, &m_wndOrderList})
    if (list->m_hWnd) {
      list->ResetContent(FALSE);
      list->Populate();
    }
  ForgetTradeListRows();
  if (closeLog) CloseLogFiles();
  if (clearMaps && m_pRealAddDlg) m_pRealAddDlg->PopulateList();
  if (m_pLoginInfo) {
    m_pLoginInfo->user_idx = 0;
    m_pLoginInfo->com_idx = 0;
  }
  if (m_nOptionDirty == 2 && m_pSettingsDb) {
    GfxSaveStockAccItemsInfo(m_pSettingsDb, 1, 1, &m_stockOption);
    m_nOptionDirty = 0;
  }
  if (closeLog) CloseLogFiles();
  if (IsUserLoggedIn() && m_bSettingsChanged) UploadStatus(nullptr, 1, 1, 1, 1, 1, 1);
  if (tellHost) {
    TCHAR password[64] = {};
    RunMainFrameFunction(83, 0, 0, u"로그아웃", nullptr, u"공인인증서 암호", password, nullptr, 64, 64, this,
                         &CStockView::OnLoginNotice);
  }
  if (killTimers && m_hWnd) {
    // Timers 13 and 18 too (killing one that does not run does nothing).
    for (UINT id : {UINT{STOCK_TIMER_MAIN}, UINT{STOCK_TIMER_HALF_SECOND}, UINT{STOCK_TIMER_SYNC}, 13u, 18u})
      KillTimer(id);
    if (m_bTimer16Set) {
      KillTimer(STOCK_TIMER_NO_BROKER);
      m_bTimer16Set = 0;
    }
  }
}

BOOL CStockView::DestroyWindow() {
  // 1. Running flags.
  m_bRunning = 0;
  if (m_pGroupDlg) {
    m_pGroupDlg->m_bRunning = 0;
    m_pGroupDlg->ToggleMonitorThread(0, 0);
  }
  // 2. Settings.
  WriteTradeEvent(u"APP.설정.저장", 34);
  SaveViewSettings();
  WriteTradeEvent(u"APP.종료", 35);
  // 3. The busy workers are waited for here: the sell monitor.
  StopSellMonitoring();
  // 4. The settings upload.
  if (IsUserLoggedIn() && m_bSettingsChanged) UploadStatus(nullptr, 1, 1, 1, 1, 1, 1);
  // 5. libcurl, the heap text buffer.
  if (m_bCurlStarted) {
    curl_global_cleanup();
    m_bCurlStarted = FALSE;
  }
  delete[] m_pLogBuffer;
  m_pLogBuffer = nullptr;
  // 6. The stock options.
  if (m_nOptionDirty) {
    if (m_nOptionDirty == 2)
      GfxSaveStockAccItemsInfo(m_pSettingsDb, 1, 1, &m_stockOption);
    else
      GfxSaveStockOption(m_pSettingsDb, 1, 1, &m_stockOption);
    m_nOptionDirty = 0;
    WriteTradeEvent(u"STK.OPT.SAVE", 66);
  }
  // 7. The owned windows and dialogs, the upload worker (joined whatever
  // its flag says), the code-list and chart-image workers.
  if (m_bUploadWorkerRunning) ToggleUploadWorker(FALSE);
  StopPollingWorker();
  StopViewWorkers();
  DestroyOwnedWindows();
  // 9. The broker's real-time registrations and connection, then its window.
  if (m_pKHOpenAPI) {
    m_pKHOpenAPI->SetRealRemove(u"ALL", u"ALL");
    m_pKHOpenAPI->CommTerminate();
    m_requests.m_pControl = nullptr;
    m_pKHOpenAPI->DestroyWindow();
    delete m_pKHOpenAPI;
    m_pKHOpenAPI = nullptr;
  }
  // 10. The docking layout and the order worker, once they exist.
  // 11. The last event, the second map, the result packet.
  WriteTradeEvent(u"APP.종료-2", 37);
  CloseLogFiles();
  m_stocks.ReleaseSecond();
  VEXA_RESULT_PKT_FREE(&m_resultPkt);
  return CDbBaseNormalView::DestroyWindow();
}
