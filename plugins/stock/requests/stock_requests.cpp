// The stock view's broker requests (see stock_requests.h).
#include "stock_requests.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "broker/open_api_texts.h"
#include "varnock/stock_records.h"

namespace {

// Widens byte by byte with no decoding, so only ASCII text comes out right. The step through
// unsigned char keeps a byte above 0x7F from being sign-extended into a 0xFFxx unit. The pointer
// must not be null.
std::u16string Ascii(const char* text) {
  std::u16string out;
  for (; *text; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
  return out;
}

std::u16string Num(long long value) { return Ascii(std::to_string(value).c_str()); }

// Pads to at least four digits, so 7 becomes "0007". Sixteen characters hold any int with its sign
// and terminator.
std::u16string Screen(int screen) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", screen);
  return Ascii(text);
}

}  // namespace

void CStockRequests::Log(const std::u16string& text) const {
  if (log) log(text);
}

// Uses m_pControl without a test, so callers check that the control exists first. The inputs must
// be set before the request call that consumes them.
void CStockRequests::SetInputs(const std::vector<std::pair<const char16_t*, std::u16string>>& inputs) const {
  for (const auto& [id, value] : inputs) talvoro::SetBrokerInputValue(m_pControl, id, value);
}

std::u16string CStockRequests::LoanKind() const { return m_bSellByEachLoan == 1 ? u"2" : u"1"; }

// Ready means only that the control exists; the connection state is not looked at. The name is
// filled in even when the answer is 0.
int CStockRequests::IsBrokerApiReady(std::u16string* name) const {
  if (name) *name = kOpenApiBrokerName;
  return m_pControl ? 1 : 0;
}

int CStockRequests::SendTrRequest(const std::u16string& rqName, const std::u16string& trCode, int prevNext,
                                  int screen) {
  // Tested before the tick and the log line, so a blocked request leaves m_dwLastRequestTick as it
  // was.
  if (m_nDisconnectedMark || (query_blocked && query_blocked())) return STOCK_RQ_DISCONNECTED;
  if (tick_count) m_dwLastRequestTick = tick_count();
  Log(rqName + u"\r\n");
  return m_pControl->CommRqData(rqName, trCode, prevNext, Screen(screen));
}

// A result of 0 covers more than a request the control accepted: it also comes back when there is
// no control, when the busy word is set and when the account is empty.
int CStockRequests::RequestDeposit(const std::u16string& account) {
  if (!IsBrokerApiReady(nullptr)) return 0;
  if (m_dwDepositBusy) return 0;
  // Any bit in the word turns a second call away, so this is set before the control is called and
  // holds off a call that arrives during it.
  m_dwDepositBusy |= STOCK_DEPOSIT_BUILDING;
  int result = 0;
  if (!account.empty()) {
    SetInputs(
        {{u"계좌번호", account}, {u"비밀번호", u""}, {u"조회구분", LoanKind()}, {u"비밀번호입력매체구분", u"00"}});
    result = SendTrRequest(u"예수금조회", u"OPW00001", 0, STOCK_SCREEN_DEPOSIT);
    if (result == STOCK_RQ_PASSWORD_NEEDED && !(m_dwDepositBusy & STOCK_DEPOSIT_RETRY_ARMED)) {
      // The account password window clears the busy word.
      m_dwDepositBusy |= STOCK_DEPOSIT_RETRY_ARMED;
      // This path returns without the reset below, leaving both bits set. Further deposit requests
      // return 0 until the word is cleared.
      if (start_timer) start_timer(22, 100);
      return result;
    }
  }
  m_dwDepositBusy = 0;
  return result;
}

int CStockRequests::RequestAccountBalance(const std::u16string& account, int holdingsList, int countFlag, int form) {
  // Set ahead of the checks, so the request kind changes even when the call is turned away with
  // -1.
  m_nCurrentRequestKind = form == 1 ? 6020 : 6019;
  if (!IsBrokerApiReady(nullptr) || (m_dwHoldingsBusy & STOCK_HOLDINGS_BUILDING)) return -1;
  m_dwHoldingsBusy |= STOCK_HOLDINGS_BUILDING;
  // Drops the building bit on every later return and leaves the other bits of the word alone. It
  // has to come after the busy test above, or a rejected second call would clear the bit that
  // belongs to the first.
  struct Clear {
    uint32_t& word;
    ~Clear() { word &= ~static_cast<uint32_t>(STOCK_HOLDINGS_BUILDING); }
  } clear{m_dwHoldingsBusy};

  if (holdingsList == 0) m_nFirstReplyMark = 0;
  if (account.empty()) return -1;
  if (tick_count) m_dwLastHoldingsTick = tick_count();
  // Keeps the check number bounded: 100000 is still used, the increment makes it 100001, and the
  // next call starts again from 2.
  if (m_nBalanceRequestCount > 100000) m_nBalanceRequestCount = 2;
  SetInputs({{u"계좌번호", account},
             {u"비밀번호", u""},
             {u"상장폐지조회구분", u"2"},
             {u"비밀번호입력매체구분", u"00"},
             {u"조회구분", LoanKind()}});
  int result;
  // A further page of a running listing leaves the check numbers alone: the
  // entries of the earlier pages keep theirs and the unlisted ones stay stale.
  const bool furtherPage = holdingsList && m_nContinuation == 2;
  if (holdingsList) {
    // m_nContinuation is also the paging argument of the request. Any value but 2 starts a new
    // listing, so the totals go back to -1; with 2 the totals from the earlier pages stay.
    if (m_nContinuation != 2) {
      m_nHoldingsRowTotal = -1;
      m_nSeparateCount = -1;
    }
    result = SendTrRequest(u"거래내역요청", u"OPW00018", m_nContinuation, STOCK_SCREEN_HOLDINGS);
  } else {
    result = SendTrRequest(u"계좌평가현황요청", u"OPW00004", 0, STOCK_SCREEN_DEPOSIT);
  }
  if (result == 0) {
    if (!furtherPage) {
      // Stamps with the number as it stands before the increment below. With the count at 7 the
      // entries get 7 and the next request works with 8. A failed request stamps nothing and does
      // not advance the count.
      const int entries = stamp_holdings ? stamp_holdings(m_nBalanceRequestCount) : 0;
      Log(u"잔고요청.체크 번호:" + Num(m_nBalanceRequestCount) + u"(" + Num(entries) + u"개)\r\n");
      if (trade_event) trade_event(u"잔고요청.체크", 39);
    }
    if (countFlag) ++m_nBalanceRequestCount;
    m_dwOrderState |= STOCK_ORDER_HOLDINGS_SENT;
  }
  return result;
}

int CStockRequests::RequestAccountYield(const std::u16string& account) {
  if (!IsBrokerApiReady(nullptr)) return 0;
  SetInputs({{u"계좌번호", account}});
  return SendTrRequest(u"계좌수익률", u"OPT10085", 0, STOCK_SCREEN_YIELD);
}

int CStockRequests::RequestStockInfo(const std::u16string& code, Stock_s*, int screen) {
  if (!IsBrokerApiReady(nullptr)) return 0;
  SetInputs({{u"종목코드", code}});
  m_nCurrentRequestKind = 7712;
  // Goes to the control directly, not through SendTrRequest, so it neither consults query_blocked
  // nor updates m_dwLastRequestTick.
  return m_pControl->CommRqData(u"주식기본정보요청", u"OPT10001", 0, Screen(screen));
}

int CStockRequests::RequestChartData(Stock_s* stock, const std::u16string& code, int kind, int tickRange, int* result) {
  if (result) *result = 0;
  if (!IsBrokerApiReady(nullptr)) return 0;
  // With no stock object the code must be confirmed by is_known_stock; if that callback is not
  // set, the request is dropped.
  if (!stock && !(is_known_stock && is_known_stock(code))) return 0;
  if (kind == 1) {
    SetInputs({{u"종목코드", code}, {u"기준일자", today ? today() : std::u16string()}, {u"수정주가구분", u"0"}});
    m_pControl->CommRqData(u"주식일봉차트조회", u"opt10081", 0, Screen(STOCK_SCREEN_CANDLES));
  } else {
    // Only the low byte of tickRange is sent, so 0x0103 goes out as 3.
    SetInputs({{u"종목코드", code}, {u"틱범위", Num(tickRange & 0xFF)}, {u"수정주가구분", u"0"}});
    m_pControl->CommRqData(u"주식분봉차트조회", u"opt10080", 0, Screen(STOCK_SCREEN_CANDLES));
  }
  return 0;
}

int CStockRequests::RequestDailyPrices(const std::u16string& code, const std::u16string& date) {
  if (!IsBrokerApiReady(nullptr)) return 0;
  SetInputs({{u"종목코드", code}, {u"조회일자", date}, {u"표시구분", u"1"}});
  return SendTrRequest(u"일별주가요청", u"opt10086", 0, STOCK_SCREEN_DAILY_PRICES);
}

int CStockRequests::RequestForeignTopTrades(const std::u16string& date) {
  if (!IsBrokerApiReady(nullptr)) return 0;
  SetInputs({{u"시장구분", u"000"}, {u"금액수량구분", u"1"}, {u"조회일자구분", u"1"}, {u"날짜", date}});
  return SendTrRequest(u"외국인기관매매상위요청", u"OPT90009", 0, STOCK_SCREEN_FOREIGN_TOP);
}

int CStockRequests::RequestInvestorTrend(Stock_s* stock, const std::u16string& code, const std::u16string& date,
                                         bool chartForm, int amountChoice) {
  // Either a stock or a code is enough. When both are given, the stock's own code is the one sent.
  if (m_nCodeCount <= 0 || !IsBrokerApiReady(nullptr) || (!stock && code.empty())) return -1;
  SetInputs({{u"종목코드", stock ? std::u16string(stock->code) : code},
             {u"일자", date},
             {u"금액수량구분", amountChoice == 1 ? u"1" : u"2"},
             {u"매매구분", u"0"},
             {u"단위구분", u"1"}});
  // Stored before the request goes out and whatever it returns. It becomes null when the caller
  // passed only a code. RequestInvestorTotals writes the same two fields, so they describe the
  // latest of the two requests.
  m_pInvestorStock = stock;
  m_bInvestorAmounts = amountChoice == 1 ? 1 : 0;
  if (chartForm)
    return m_pControl->CommRqData(u"종목별투자자기관별차트요청", u"opt10060", 0, Screen(STOCK_SCREEN_INVESTOR_CHART));
  return m_pControl->CommRqData(u"종목별투자자기관별요청", u"opt10059", 0, Screen(STOCK_SCREEN_INVESTOR_TREND));
}

int CStockRequests::RequestInvestorTotals(Stock_s* stock, const std::u16string& code, const std::u16string& from,
                                          const std::u16string& to, int amountChoice) {
  if (m_nCodeCount <= 0 || !IsBrokerApiReady(nullptr) || (!stock && code.empty())) return -1;
  SetInputs({{u"종목코드", stock ? std::u16string(stock->code) : code},
             {u"시작일자", from},
             {u"종료일자", to},
             {u"금액수량구분", amountChoice == 1 ? u"1" : u"2"},
             {u"매매구분", u"0"},
             {u"단위구분", u"1"}});
  m_pInvestorStock = stock;
  m_bInvestorAmounts = amountChoice == 1 ? 1 : 0;
  return m_pControl->CommRqData(u"종목별투자자기관별합계요청", u"opt10061", 0, Screen(STOCK_SCREEN_INVESTOR_TOTALS));
}

// A null list means m_strPriceList, which RegisterWatchPrices fills just before calling. The kind
// appears only in the log text. The result is 0 as well when the conditions below keep anything
// from being sent.
int CStockRequests::RegisterRealTimeCodes(int kind, const std::u16string* list, int count, int* result) {
  const std::u16string& codes = list ? *list : m_strPriceList;
  int code = 0;
  if (m_pControl && !codes.empty() && m_nCodeCount > 0 && !(m_bPriceFlags & STOCK_PRICE_REGISTERING)) {
    ++m_nPriceRequestCount;
    // Held only for the length of the control call, so a registration started during it is
    // skipped. RegisterWatchPrices sets the bit again after the return when it needs it to last.
    m_bPriceFlags |= STOCK_PRICE_REGISTERING;
    if (tick_count) m_dwLastPriceRequestTick = tick_count();
    Log(u"실시간 시세(코드=" + Num(kind) + u") 등록(" + Num(count) + u") : " + codes + u"\r\n");
    code = m_pControl->CommKwRqData(codes, 0, count, 0, u"다중현재가", Screen(STOCK_SCREEN_PRICES));
    m_bPriceFlags &= static_cast<uint8_t>(~STOCK_PRICE_REGISTERING);
    Log(u"실시간 시세 등록(" + Num(count) + u" -> " + Num(count) + u" 개 (0 skip)) <== END\r\n");
  }
  if (result) *result = code;
  return code;
}

int CStockRequests::RegisterCodeList(const std::u16string& list, int count) {
  if (list.empty() || count < 1) return -1;
  if (!IsBrokerApiReady(nullptr)) return 0;
  Log(u"실시간 시세 등록(" + Num(count) + u") : " + list + u"\r\n");
  const int code = m_pControl->CommKwRqData(list, 0, count, 0, u"다중현재가", Screen(STOCK_SCREEN_PRICES));
  if (code != 0) {
    Log(u"실시간 시세 등록 에러(" + Num(code) + u")\r\n");
    return code;
  }
  // Remembered only after the control accepted the list. RegisterWatchPrices compares its own list
  // with this text, and its lists carry a semicolon after every code, so a list written another
  // way counts as changed.
  m_strPriceList = list.substr(0, STOCK_PRICE_LIST_CHARS);
  m_strLastRegisteredList = m_strPriceList;
  m_nPriceListCount = count;
  return code;
}

// Builds one list in priority order: holdings, monitored stocks, the selected code, then favorites
// if switched on. Once a limit is reached the later groups lose out. Flagged codes go into their
// own comma-separated string and are not added to the list.
void CStockRequests::RegisterWatchPrices(int pauseFlag, int pauseMs, int force) {
  if (!m_pControl || m_nCodeCount <= 0 || (m_bPriceFlags & STOCK_PRICE_REGISTERING)) return;
  stock_watch_sources_s sources;
  if (watch_sources) watch_sources(sources);

  std::vector<std::u16string> codes;
  std::u16string list;
  // Skips empty and repeated codes and keeps both limits. The extra 1 is the semicolon, so a
  // six-character code takes 7 places and three of them take 21. A code too long for the space
  // left is dropped whole, never cut.
  const auto add = [&](const std::u16string& code) {
    if (code.empty() || codes.size() >= STOCK_PRICE_LIST_MAX_CODES) return;
    for (const std::u16string& have : codes)
      if (have == code) return;
    if (list.size() + code.size() + 1 > STOCK_PRICE_LIST_CHARS) return;
    codes.push_back(code);
    list += code + u";";
  };
  for (const auto* group : {&sources.holdings, &sources.monitored}) {
    for (Stock_s* stock : *group) {
      if (!stock) continue;
      if (pauseFlag && sleep_ms) sleep_ms(pauseMs);
      stock->frozen = 1;  // the quote-page refresh leaves its price alone
      add(std::u16string(stock->code));
    }
  }
  add(sources.selected);
  if (m_bCafePriceSync) {
    m_strFlaggedCodes.clear();
    for (const std::u16string& code : sources.flagged) {
      if (!m_strFlaggedCodes.empty()) m_strFlaggedCodes += u",";
      m_strFlaggedCodes += code;
    }
  }
  if (m_bFavoritesInPrices)
    for (const std::u16string& code : sources.favorites) add(code);

  // Updated before the early return, so it shows 0 when the sources gave no codes.
  m_nLastBuildCount = static_cast<int32_t>(codes.size());
  if (codes.empty() || m_nDisconnectedMark) return;
  ++m_nPriceRequestCount;
  if (tick_count) m_dwLastPriceRequestTick = tick_count();
  m_strPriceList = list;
  m_nPriceListCount = m_nLastBuildCount;
  // An unchanged list is not sent again unless forced; only the bit and the request kind are set,
  // as after a registration that returned 0. While the bit stays set, further calls return at the
  // first check.
  if (!force && list == m_strLastRegisteredList) {
    m_bPriceFlags |= STOCK_PRICE_REGISTERING;
    m_nCurrentRequestKind = 7714;
    return;
  }
  // The null list makes the call read m_strPriceList, so that field and its count must already
  // hold the new list.
  const int result = RegisterRealTimeCodes(21, nullptr, m_nPriceListCount, nullptr);
  if (result == 1) {
    m_strLastRegisteredList = list;
  } else if (result == 0) {
    m_bPriceFlags |= STOCK_PRICE_REGISTERING;
    m_nCurrentRequestKind = 7714;
  }
}

// Asks for one stock per call and keeps its place in m_nRotationPos, an index into a list fetched
// anew each time, so the list's order must hold between calls. Stocks already analysed are skipped
// unless forced: at position 1 with stocks 1 and 2 analysed, stock 3 is requested and the position
// becomes 4. Past the end it sets m_nRotationDone and returns 0.
int CStockRequests::RequestNextDailyPrices(const std::u16string& date, int force) {
  const std::vector<Stock_s*> stocks = main_stocks ? main_stocks() : std::vector<Stock_s*>();
  while (m_nRotationPos < stocks.size() && !force && stocks[m_nRotationPos]->analysed) ++m_nRotationPos;
  if (m_nRotationPos >= stocks.size()) {
    m_nRotationDone = 1;
    return 0;
  }
  m_strRotationCode = stocks[m_nRotationPos]->code;
  RequestDailyPrices(m_strRotationCode, date);
  ++m_nRotationPos;
  ++m_nRotationRequests;
  return 1;
}

int CStockRequests::WholeOrderValue(double value) {
  if (!std::isfinite(value)) return 0;
  // Rounds to six decimals before cutting, so floating-point noise does not cost a unit:
  // 2.9999999999 gives 3, while 2.7 gives 2 and -2.7 gives -2.
  const double rounded = std::round(value * 1e6) / 1e6;
  const double whole = std::trunc(rounded);
  // Clamps before the cast, because converting a double outside the int range is undefined.
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

// Returns 0 to let the order pass. The checks run in a fixed order: account and connection first,
// then simulation, then quantity, so a simulated order with quantity 0 gets -307 and not -998. The
// account must be one of the login accounts.
int CStockRequests::GateOrder(double quantity, int simulation, Stock_s* stock, const std::u16string& what) {
  int result = 0;
  bool known = false;
  for (const std::u16string& account : m_arLoginAccounts) known = known || account == m_strAccount;
  if (!m_pControl || m_strAccount.empty() || !known || !m_bConnected || m_nDisconnectedMark ||
      !IsBrokerApiReady(nullptr)) {
    result = -998;
  } else if (simulation || m_bPriceSimulation) {
    // Either the caller's flag or the global price simulation stops the order here, before
    // anything reaches the control.
    result = -307;
  } else if (!(WholeOrderValue(quantity) >= 1)) {
    result = -998;
  }
  // Reports the quantity as the caller gave it, not the whole number it was tested as.
  if (result && order_refused) order_refused(result, stock, what, quantity);
  return result;
}

// Runs the gate, sends a cash or credit order, and does the upload, sound and row only once the
// control returned 0. A null stock returns -998 before the gate, so order_refused is not called
// for it.
int CStockRequests::SendStockOrder(int orderType, int credit, Stock_s* stock, const std::u16string& codeText,
                                   double quantity, double price, double referencePrice, const std::u16string& loanDate,
                                   int flags, int autoFlag, StockTrade_s* holding, void* transfer) {
  if (!stock) return -998;
  if (const int gate = GateOrder(quantity, 0, stock, u"주식주문")) return gate;

  stock_order_s order;
  order.order_type = orderType;
  order.credit = credit;
  order.stock = stock;
  order.code_text = codeText;
  // Uses the same conversion as the gate, so a quantity that passed is at least 1 here too.
  order.quantity = WholeOrderValue(quantity);
  order.price = WholeOrderValue(price);
  order.reference_price = referencePrice;
  order.loan_date = loanDate;
  order.flags = flags;
  order.auto_flag = autoFlag;
  order.holding = holding;
  // The caller's transfer takes precedence; m_pOwnTransfer is only the fallback.
  order.transfer = transfer ? transfer : m_pOwnTransfer;

  const std::u16string screen = Num(STOCK_SCREEN_ORDERS);
  const std::u16string code(stock->code);
  int result;
  if (credit == 0) {
    result = m_pControl->SendOrder(u"주식주문", screen, m_strAccount, orderType, code, order.quantity, order.price,
                                   u"03", u"");
  } else {
    // A single loan is named only when the setting is on and a date was given. Otherwise "99" goes
    // out with the date 99991231, even if the caller supplied a loan date.
    const bool byLoan = m_bSellByEachLoan && !loanDate.empty();
    result =
        m_pControl->SendOrderCredit(u"주식주문", screen, m_strAccount, orderType, code, order.quantity, order.price,
                                    u"03", byLoan ? u"33" : u"99", byLoan ? loanDate : u"99991231", u"");
  }
  if (result != 0) {
    // Refused: logged with the control's text, left to the caller.
    char16_t text[300] = {};
    // The cast relies on a build where TCHAR is 16 bits wide. The buffer starts zeroed, so it
    // reads as an empty string if nothing is written.
    GfxGetOpenApiErrorMsg(result, 0, reinterpret_cast<LPTSTR>(text));
    Log(u"주문 거부(" + Num(result) + u") : " + std::u16string(text) + u"\r\n");
    return result;
  }
  // The report and its local row first: nothing shows an order that is not
  // on record.
  if ((flags & STOCK_ORDER_UPLOAD) && m_bOrderUploadOn) {
    if (upload_order) upload_order(order);
    // The own transfer is used up by the order that carried it, so the next one does not take it
    // again. An order with the caller's transfer leaves it in place.
    if (!transfer) m_pOwnTransfer = nullptr;
  }
  if (m_bSoundOn && (flags & STOCK_ORDER_SOUND) && queue_sound) queue_sound(orderType == 1 ? 0 : 1);
  if ((flags & STOCK_ORDER_ROW) && add_order_row) add_order_row(order);
  return result;
}
