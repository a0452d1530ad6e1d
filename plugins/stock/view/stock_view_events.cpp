// The stock view's handling of the broker's events other than TR replies:
// real-time quotes, messages, order and balance notices, the login result
// and the condition searches. The control raises them on the UI thread, also
// from inside the view's own calls (a request being sent), so each handler
// reads what the event brought before it calls anything that may send.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "broker/kh_open_api.h"
#include "dialogs/order_dlg.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "real_add_dlg.h"
#include "records/stock_list_records.h"
#include "stock_price_bars.h"
#include "stock_view.h"

namespace {

using talvoro::BrokerControl;

// The command ids the events queue.
constexpr int32_t kCmdRegisterWaitingCodes = 7723;
constexpr int32_t kCmdHoldingsListing = 6019;
// Screens whose messages go to a dialog.
constexpr char16_t kOrderScreen[] = u"8888";
constexpr char16_t kConditionScreen[] = u"9999";
// The login result of a lost connection that the control reports by message.
constexpr int kConnectLostMessage = -106;
// Market-list cells a real-time record refreshes (CStockRecord cell order).
constexpr int kMarketCellVolume = talvoro::kStockCellVolume;      // 44
constexpr int kMarketCellReceived = talvoro::kStockCellReceived;  // 12
constexpr int kMarketCellChange = talvoro::kStockCellChange;      // 41
constexpr int kMarketCellRate = talvoro::kStockCellRate;          // 40
// The holdings-row cell of an entry's real-time reception count.
constexpr int kHoldingCellReceptions = 22;

std::u16string TimePrefix(const SYSTEMTIME& t) {
  return platform::StrFormatT(u"%02d:%02d:%02d.%03d ", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

// The text of `text` cut at `chars` characters.
std::u16string Cut(const std::u16string& text, size_t chars) {
  return text.size() > chars ? text.substr(0, chars) : text;
}

// The control when it is there and has its window; null otherwise (events
// are then dropped).
BrokerControl* EventControl(CKHOpenAPI* wrapper) {
  if (!wrapper || !wrapper->GetSafeHwnd()) return nullptr;
  return wrapper->GetControl();
}

}  // namespace

void CStockView::LogEventLine(const std::u16string& text) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  AppendLog(TimePrefix(now) + text);
}

void CStockView::WriteEventLog(int kind, const std::u16string& name, const std::u16string& text,
                               const std::u16string& message) {
  WriteTradeLogForRecord(kind, nullptr, name, text, message, 0, m_requests.m_bPriceSimulation, 0);
}

bool CStockView::ConditionSearchResetRunning() const { return m_nConditionReset.load() != 0; }

// ---- real-time records -------------------------------------------------------------------------

void CStockView::OnReceiveRealData(const std::u16string& real_key, const std::u16string& real_type,
                                   const std::u16string& /*real_data*/) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  BrokerControl* control = EventControl(m_pKHOpenAPI);
  if (!control) return;
  // The workers read the stocks and the holdings under the lock.
  CSingleLockGuard lock(this);
  Stock_s* stock = FindStockByCode(real_key.c_str(), nullptr, 0, nullptr);
  if (!stock) return;

  // The reception counters of the cash position and of today's credit
  // position of the code.
  const int32_t today = talvoro::TodayLoanDate(now.wYear, now.wMonth, now.wDay);
  StockTrade_s* const entries[] = {FindHoldingEntry(stock->code, 1, 0),
                                   FindHoldingEntry(stock->code, 2, static_cast<uint32_t>(today))};
  for (StockTrade_s* entry : entries) {
    if (!entry) continue;
    const double received = talvoro::CountRealReception(entry);
    if (auto* row = static_cast<CMyReportRecordBase*>(talvoro::HoldingGridRow(entry)))
      row->SetNumberValue(kHoldingCellReceptions, received);
  }

  // The stock's market-list row.
  if (auto* row = static_cast<CMyReportRecordBase*>(talvoro::StockGridRow(stock))) {
    const talvoro::real_stock_values_s values = talvoro::RealValuesOf(stock);
    row->SetNumberValue(kMarketCellVolume, values.volume);
    row->SetNumberValue(kMarketCellReceived, values.tick_count);
    row->SetNumberValue(kMarketCellChange, values.change);
    row->SetNumberValue(kMarketCellRate, values.rate);
    const COLORREF color = talvoro::SignColor(values.change);
    row->SetTextColor(kMarketCellChange, color);
    row->SetTextColor(kMarketCellRate, color);
    m_pLastRealRow = row;
  }

  switch (talvoro::ClassifyRealType(real_type)) {
    case talvoro::RealKind::Trade: {
      const talvoro::real_trade_s trade =
          talvoro::ApplyRealTradeFields(stock, [&](int fid) { return control->GetCommRealData(real_key, fid); });
      const uint64_t key = talvoro::BarKeyOf(now);
      AddHistoryBar(stock, static_cast<int32_t>(key), static_cast<int32_t>(key >> 32), trade.price, 0, 0, 0,
                    trade.day_volume);
      // The tick was counted with the price above.
      UpdatePriceBars(stock, 1, key, 0, trade.price, trade.rate, 0, 0, trade.day_volume, trade.day_volume, 0);
      break;
    }
    case talvoro::RealKind::MarketOpen: {
      // The record's first three fields, as the control gives them.
      const std::u16string a = Cut(control->GetCommRealData(real_key, 0), 40);
      const std::u16string b = Cut(control->GetCommRealData(real_key, 1), 40);
      const std::u16string c = Cut(control->GetCommRealData(real_key, 2), 40);
      const std::u16string line = platform::StrFormatT(u"%s > %s/%s(R:%s)\r\n", real_type, a, b, c);
      const std::u16string text = Cut(TimePrefix(now) + line, 199);
      std::copy(text.begin(), text.end(), m_szMarketOpenLog);
      m_szMarketOpenLog[text.size()] = 0;
      AppendLog(text);
      break;
    }
    case talvoro::RealKind::QuoteOnly:
      break;
    case talvoro::RealKind::Other:
      m_szMarketOpenLog[0] = 0;
      break;
  }
}

// ---- messages ----------------------------------------------------------------------------------

void CStockView::OnReceiveMsg(const std::u16string& screen, const std::u16string& rq_name,
                              const std::u16string& tr_code, const std::u16string& message) {
  if (!EventControl(m_pKHOpenAPI)) return;
  const int code = talvoro::BrokerMessageCode(message);
  LogEventLine(message + u"\r\n");
  if (talvoro::IsBrokerAnswerCode(code))
    WriteEventLog(51, u"키움.응답", platform::StrFormatT(u"[%s] [%s] 응답(%d)", rq_name, tr_code, code), message);
  else
    WriteEventLog(52, u"키움.에러", platform::StrFormatT(u"[%s] [%s] 에러(%d)", rq_name, tr_code, code), message);
  if (screen == kOrderScreen) {
    if (m_pOrderDlg) m_pOrderDlg->AddBrokerMessage(screen, rq_name, tr_code, message);
  } else if (screen == kConditionScreen) {
    if (m_pRealAddDlg) m_pRealAddDlg->AddBrokerMessage(screen, rq_name, tr_code, message);
  }
}

// ---- order and balance notices -------------------------------------------------------------------

void CStockView::OnReceiveChejanData(const std::u16string& gubun, int /*item_count*/, const std::u16string& fid_list) {
  BrokerControl* control = EventControl(m_pKHOpenAPI);
  if (!control) return;
  // Everything the notice brought is read first: the calls below may send
  // requests, and the control may raise another notice inside them.
  const std::vector<int> fids = talvoro::SplitFidList(fid_list);
  std::map<int, std::u16string> values;
  const std::u16string account = talvoro::TrimBrokerText(control->GetChejanData(9201));
  if (account.empty() || account != m_requests.m_strAccount) return;
  for (int fid : fids)
    if (!values.count(fid)) values[fid] = control->GetChejanData(fid);

  if (gubun == u"4") m_requests.RequestAccountYield(account);
  m_requests.m_nAltDispatchMark |= 1;
  if (!(m_requests.m_bLogMarks & 8)) {
    m_requests.m_bLogMarks |= 8;
    LogEventLine(u"잔고현황.수신\r\n");
    WriteEventLog(38, u"잔고현황.수신");
  }

  std::u16string codes = m_requests.m_strPriceList;
  int32_t codeCount = m_requests.m_nPriceListCount;
  int codeAdded = 0;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const int32_t today = talvoro::TodayLoanDate(now.wYear, now.wMonth, now.wDay);
  talvoro::ChejanFillReader reader([this](const std::u16string& code) { return FindStock(code.c_str(), 1, 0); },
                                   [&](const talvoro::chejan_fill_s& f) {
                                     RecordOrderFill(f.stock, f.kind, f.kind == 2 ? today : 0, f.credit_kind,
                                                     f.order_kind.c_str(), f.side, f.trade_kind, f.order_no,
                                                     f.fill_no.c_str(), f.profit_rate, f.fill_price, f.order_qty,
                                                     f.fill_qty, f.unfilled_qty, &codes, &codeCount, &codeAdded, 0);
                                   });
  {
    CSingleLockGuard lock(this);
    reader.ReadAll(fids, [&](int fid) { return values[fid]; });
  }

  if (codeAdded) {
    m_requests.m_strWaitingList = codes;
    m_requests.m_nWaitingListCount = codeCount;
    PushCommand(kCmdRegisterWaitingCodes, true);
  }
  PushCommand(kCmdHoldingsListing, true);
}

// ---- the login result ------------------------------------------------------------------------------

void CStockView::OnEventConnect(int error_code) {
  BrokerControl* control = EventControl(m_pKHOpenAPI);
  if (!control) return;
  if (error_code == kConnectLostMessage) {
    LogEventLine(u"통신 끊김-메지지\r\n");
    return;
  }
  if (error_code != 0) {
    m_dwBrokerFlags &= ~static_cast<DWORD>(STOCK_BROKER_CONNECT_REQUESTED | STOCK_BROKER_CONNECTED);
    m_requests.m_bConnected = 0;
    m_requests.m_bLoggedIn = 0;
    m_requests.m_arLoginAccounts.clear();
    if (m_pOrderDlg) {
      m_pOrderDlg->ClearOrderForm();
      m_pOrderDlg->SetServerTypeLabel(0, STOCK_ORDER_CONNECTION_LOST);
    }
    return;
  }
  const int serverKind = talvoro::TrimBrokerText(control->KOA_Functions(u"GetServerGubun", u"")) == u"1" ? 2 : 1;
  const std::u16string accounts = control->GetLoginInfo(u"ACCNO");
  const std::u16string userName = control->GetLoginInfo(u"USER_NAME");
  const std::u16string userId = control->GetLoginInfo(u"USER_ID");
  OnBrokerLoginCompleted(userId.c_str(), userName.c_str(), accounts.c_str(), 0, serverKind);
}

// ---- condition searches ------------------------------------------------------------------------------

void CStockView::OnReceiveRealCondition(const std::u16string& code, const std::u16string& kind,
                                        const std::u16string& condition_name, const std::u16string& condition_index) {
  if (!EventControl(m_pKHOpenAPI)) return;
  if (m_pRealAddDlg) m_pRealAddDlg->OnRealCondition(code, kind, condition_name, condition_index);
}

void CStockView::OnReceiveTrCondition(const std::u16string& screen, const std::u16string& code_list,
                                      const std::u16string& condition_name, short index, short next) {
  if (!EventControl(m_pKHOpenAPI)) return;
  // Results that arrive while the searches are started or stopped belong to
  // the searches being replaced.
  if (screen != kConditionScreen || ConditionSearchResetRunning()) return;
  if (m_pRealAddDlg) m_pRealAddDlg->OnConditionResult(screen, code_list, condition_name, index, next);
}

void CStockView::OnReceiveConditionVer(int result, const std::u16string& message) {
  if (!EventControl(m_pKHOpenAPI)) return;
  m_nConditionLoadResult = result;
  if (result == 1) {
    WriteEventLog(49, u"조건검색식.수신OK", message);
    if (m_pRealAddDlg) m_pRealAddDlg->LoadConditionList(result, message);
  } else {
    LogEventLine(platform::StrFormatT(u"조건검색식.설정에러. %s [%d]\r\n", message, result));
    WriteEventLog(50, u"조건검색식.설정에러", message);
  }
}
