// CStockView: the buy rules the automatic buyer asks for, the order tables of
// the data database, today's orders, the log window and the trade-log backup.
#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include "auto_buy_rules.h"
#include "buy_rules.h"
#include "order_tables.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "stock_view.h"

namespace {

// The slots the options use: buy_eq_cnt_max of them when it is 1 to 4.
int SlotCount(const stock_option_s& o) { return o.buy_eq_cnt_max >= 1 && o.buy_eq_cnt_max <= 4 ? o.buy_eq_cnt_max : 4; }

// The profile key of the ten rise-level thresholds (percent, ';' between).
constexpr const char16_t* kRiseLevelsKey = u"Stock-RiseLevels";
// While today's totals are unknown the buy checks give this text.
constexpr const char16_t* kTotalsUnknownText = u"금일 매수 내역을 읽지 못해 자동매수를 멈춥니다";
constexpr const char16_t* kSelectStockText = u"종목을 선택해 주세요";
// The arguments must follow the order name, code, price as a double for %.0f, then quantity as an
// int for %d, because nothing in the text itself ties them to their places.
constexpr const char16_t* kOrderFormText =
    u"우측 주문창에서 주문 가격및 수량이 입력되었습니다.\n-------\n종목 : %s(%s)\n가격 : %.0f원\n수량 : "
    u"%d주\n-------\n종목 및 수량을 다시 한번 확인해 주세요.\n\n분할 주문을 하시면, 더 유익합니다.\n(분할 주문시 "
    u"취소 가능)";
// The screen of the basic-information request of an order form.
constexpr int kOrderFormInfoScreen = 7712;

// A double cut to a whole int (truncated; out of range and non-finite held).
int WholeInt(double value) {
  // The tests come first because casting a double that an int cannot hold is undefined in C++. NaN
  // and both infinities give 0, while finite values beyond the range stop at its ends; 12.9
  // becomes 12 and -3.7 becomes -3.
  if (!std::isfinite(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(value);
}

std::u16string W(const std::string& text) { return platform::Utf8ToWide(text); }

}  // namespace

// ---- buy slots, limits and rise levels ----

int CStockView::UpdateConditionTimeFlags(int hhmm) {
  // An hhmm of -1 means the current local time; a caller may pass another time to have the windows
  // judged for it. Times are hours * 100 + minutes, so 9:05 is 905 and 14:30 is 1430.
  if (hhmm == -1) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    hhmm = now.wHour * 100 + now.wMinute;
  }
  const stock_option_s& o = m_stockOption;
  const int starts[4] = {o.eq_buy_start_time1, o.eq_buy_start_time2, o.eq_buy_start_time3, o.eq_buy_start_time4};
  const int ends[4] = {o.eq_buy_end_time1, o.eq_buy_end_time2, o.eq_buy_end_time3, o.eq_buy_end_time4};
  const int count = SlotCount(o);
  BYTE active = 0;
  for (int i = 0; i < 4; ++i) {
    // The window flag is worked out for all four slots, also those beyond the count in use.
    m_bSlotActiveNow[i] =
        talvoro::BuySlotWindowActive(starts[i], ends[i], o.buy_start_time, o.buy_end_time, hhmm) ? 1 : 0;
    // This counts the used slots that have a condition assigned, whether or not their time window
    // is open. With a count of 2 and conditions {5, -1, 7, 8} the result is 1.
    if (i < count && o.buy_eq_num[i] >= 0) ++active;
  }
  m_nActiveBuyConditions = active;
  return m_bSlotActiveNow[3];
}

// Returns 1 when the condition's slot may buy now. A 0 with an error text means the slot's limit
// is reached or today's totals are unknown; a 0 with an empty text means no slot holds the
// condition or its window is closed. The window flags are those left by the last
// UpdateConditionTimeFlags call.
int CStockView::CheckConditionBuyLimit(int condition, int, int* slot, double* amount, std::u16string* error) {
  if (error) error->clear();
  // A negative index is "no condition": no slot stands for it.
  if (condition < 0) return 0;
  const int count = SlotCount(m_stockOption);
  for (int i = 0; i < count; ++i) {
    // The first matching slot decides, so a condition entered in two slots is judged by the lower
    // one alone.
    if (m_stockOption.buy_eq_num[i] != condition) continue;
    const double limit = m_stockOption.eq_buy_money_amount[i];
    // The spent money is compared in whole won, as it was counted.
    if (talvoro::BuySlotLimitReached(static_cast<double>(m_llSlotBoughtWon[i]), limit)) {
      if (error) *error = talvoro::SlotLimitText(m_dSlotBought[i], limit);
      return 0;
    }
    // LoadTodayOrders sets this mark when the sums cannot be read, and buying stays refused until
    // a later reading clears it.
    if (m_nTodayTotalsUnknown.load()) {
      if (error) *error = kTotalsUnknownText;
      return 0;
    }
    // Slot and amount are filled in even when the window is closed and the result is 0. The amount
    // is the slot's whole limit without its fraction, not what is left of it: 500000.7 gives
    // 500000.
    if (slot) *slot = i;
    if (amount) *amount = std::isfinite(limit) ? std::trunc(limit) : 0;
    return m_bSlotActiveNow[i] ? 1 : 0;
  }
  return 0;
}

void CStockView::LoadRiseLevels() {
  const std::u16string text =
      platform::AppProfile().GetProfileString(STOCK_PROFILE_SECTION, ProfileKey(kRiseLevelsKey).c_str(), u"");
  double thresholds[talvoro::kRiseLevelCount];
  // An empty setting is not reported as an error. The array is used below even after a failed
  // parse, so ParseRiseThresholds has to fill it in that case too.
  if (!talvoro::ParseRiseThresholds(text, thresholds) && !text.empty())
    AppendLogText(u"상승 단계 설정값 오류: 기본값 사용 (" + text.substr(0, 120) + u")", true);
  talvoro::SetRiseLevels(m_riseLevels, thresholds);
  m_bRiseLevelsLoaded = 1;
}

// The level is looked up from the rise since entry, not the day's rate itself: a rate of 7.5 with
// an entry rate of 5.0 is judged as 2.5. Without a stock the result is -1 and the threshold -100.
int CStockView::GetRiseLevel(Stock_s* stock, double* threshold) {
  if (!stock) {
    if (threshold) *threshold = -100.0;
    return -1;
  }
  // The thresholds are read on first use and then kept, so a changed profile value has no effect
  // here until LoadRiseLevels runs again.
  if (!m_bRiseLevelsLoaded) LoadRiseLevels();
  const double rate = stock->rate;
  const double entry = stock->entry_rate;
  return talvoro::RiseLevelOf(m_riseLevels, talvoro::kRiseLevelCount, rate - entry, threshold);
}

int CStockView::IsAutoBuyOn() { return m_pRealAddDlg ? m_pRealAddDlg->IsAutoBuyOn() : 0; }

// ---- the order form ----

Stock_s* CStockView::SetOrderForm(LPCTSTR code, int side, double quantity, double referencePrice, StockTrade_s* entry,
                                  int inform) {
  // A null or empty code skips the lookup and ends like an unknown one: null is returned, with a
  // message box only if inform is set.
  Stock_s* stock = code && code[0] ? m_stocks.FindStock(code, false, false) : nullptr;
  if (!stock) {
    if (inform) ::MessageBox(m_hWnd, kSelectStockText, u"ERROR", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  if (stock->frozen == 0) m_requests.RequestStockInfo(stock->code, stock, kOrderFormInfoScreen);
  if (m_wndOrderTab.GetSafeHwnd()) m_wndOrderTab.SetCurSel(0);
  const std::u16string stockCode = stock->code;
  const std::u16string name = stock->name ? stock->name : u"";
  const std::u16string note = stock->state_text ? stock->state_text : u"";
  const int wholeQty = WholeInt(quantity);
  const double price = stock->price;
  if (m_pOrderDlg) {
    // The form gets the price cut to a whole number, while the reference price is stored
    // separately as the unrounded double.
    m_pOrderDlg->SetOrder(stock, 0, side, 0, stockCode, name, note, side, wholeQty, WholeInt(price), 3, u"", 0, entry);
    m_pOrderDlg->m_dOrderReferencePrice = referencePrice;
  }
  if (inform) {
    const std::u16string text = platform::StrFormatT(kOrderFormText, name.c_str(), stockCode.c_str(), price, wholeQty);
    ::MessageBox(m_hWnd, text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  }
  // The focus is set last because the message box above takes it while it is open.
  if (m_pOrderDlg && m_pOrderDlg->GetSafeHwnd()) m_pOrderDlg->SetFocus();
  return stock;
}

// ---- the order tables and today's orders ----

int CStockView::EnsureOrderTables() {
  std::string error;
  int rc;
  {
    // The lock covers both the handle test and its use, and is released before a failure is
    // logged.
    std::lock_guard<std::mutex> lock(m_csDataDb);
    if (!m_pDataDb) return 0;
    rc = talvoro::EnsureOrderTables(m_pDataDb, &error);
  }
  if (rc == SQLITE_OK) return 1;
  LogFromAnyThread(u"주문 테이블 생성 실패 (" + W(error) + u")");
  return 0;
}

// Returns 1 when both readings succeed, -1 when either fails, and 0 without a login or an open
// database. The database lock is released before the view's lock is taken, so the two are never
// held together here.
int CStockView::LoadTodayOrders(int days, std::u16string* codes, int* count) {
  if (!IsUserLoggedIn()) return 0;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::string today = talvoro::OrderDateText(now.wYear, now.wMonth, now.wDay);
  const int userIdx = static_cast<int>(m_pLoginInfo->user_idx);
  std::vector<talvoro::today_order_sum_s> sums;
  std::vector<std::string> found;
  std::string deleteError, sumError, codeError;
  int sumRc = SQLITE_OK, codeRc = SQLITE_OK;
  {
    std::lock_guard<std::mutex> lock(m_csDataDb);
    if (!m_pDataDb) return 0;
    // Only a negative days value deletes old orders; -30 passes the date shifted by -30 days. A
    // failed deletion does not stop the readings below.
    if (days < 0 &&
        talvoro::DeleteOrdersUpTo(m_pDataDb, talvoro::OrderDateShifted(now.wYear, now.wMonth, now.wDay, days),
                                  &deleteError) != SQLITE_OK &&
        deleteError.empty())
      deleteError = "delete";
    sumRc = talvoro::ReadTodayOrderSums(m_pDataDb, today, userIdx, &sums, &sumError);
    codeRc = talvoro::ReadTodayOrderCodes(m_pDataDb, today, userIdx, &found, &codeError);
  }
  if (!deleteError.empty()) LogFromAnyThread(u"지난 주문 기록 삭제 실패 (" + W(deleteError) + u")");
  if (sumRc != SQLITE_OK) {
    // Unknown totals of today close the buy limits until a reading succeeds.
    m_nTodayTotalsUnknown = 1;
    LogFromAnyThread(u"금일 매수 합계 읽기 실패: 자동매수 중지 (" + W(sumError) + u")");
  }
  if (codeRc != SQLITE_OK) LogFromAnyThread(u"금일 매수 종목 읽기 실패 (" + W(codeError) + u")");

  int marked = 0;
  std::u16string joined;
  {
    CSingleLockGuard lock(this);
    if (sumRc == SQLITE_OK) {
      int64_t total = 0;
      for (const talvoro::today_order_sum_s& row : sums) {
        // The sum is added before the stock lookup, so orders of a stock missing from the list
        // still count towards today's total. The second test keeps the addition from overflowing.
        if (row.invested > 0 && total < INT64_MAX - row.invested) total += row.invested;
        Stock_s* stock = m_stocks.FindStock(W(row.code).c_str());
        if (!stock) continue;
        stock->today_bought_qty = static_cast<double>(row.bought_qty);
        stock->today_invested = static_cast<double>(row.invested);
      }
      m_llTodayBoughtWon = total;
      // The mark is cleared only once the new total is in place.
      m_nTodayTotalsUnknown = 0;
    }
    if (codeRc == SQLITE_OK) {
      const bool perLoanApplied = m_stockOption.sell_by_each_loan == TradeRules().sell_by_each_loan_applied;
      for (const std::string& code : found) {
        const std::u16string wide = W(code);
        Stock_s* stock = m_stocks.FindStock(wide.c_str());
        if (!stock) continue;
        // Codes without a listed stock are neither counted nor joined. Codes 111111 and 222222
        // give "111111.222222".
        ++marked;
        if (codes) joined += (joined.empty() ? u"" : u".") + wide;
        stock->buy_found_time = now;
        stock->view_flags[0] = perLoanApplied ? 1 : 0;
      }
    }
  }
  // After a failed code reading the caller's codes and count keep their earlier values.
  if (codeRc == SQLITE_OK) {
    m_nTodayOrderCodes = marked;
    if (codes) *codes = joined;
    if (count) *count = marked;
  }
  return sumRc == SQLITE_OK && codeRc == SQLITE_OK ? 1 : -1;
}

// ---- the log window ----

int CStockView::AppendLogText(LPCTSTR text, int length, int, int flags) {
  // The result is 1 even when nothing is written, so it does not tell the caller whether the line
  // appeared.
  if (!text || !text[0] || !m_bRunning || !m_wndLog.GetSafeHwnd()) return 1;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::u16string line = talvoro::ComposeLogLine(text, length, flags, now);
  const int held = m_wndLog.GetWindowTextLength();
  if (talvoro::LogWindowRestarts(held)) {
    // Earlier lines are dropped: the window starts again with this line.
    m_wndLog.SetWindowText(line.c_str());
    const int end = m_wndLog.GetWindowTextLength();
    m_wndLog.SetSel(end, end);
  } else {
    // An empty selection at the end makes ReplaceSel append instead of overwriting text the user
    // has selected.
    m_wndLog.SetSel(held, held);
    m_wndLog.SendMessage(EM_SCROLLCARET, 0, 0);
    m_wndLog.ReplaceSel(line.c_str());
  }
  return 1;
}

void CStockView::AppendLog(const std::u16string& text) { AppendLogText(text.c_str(), 0, 0, 0); }

void CStockView::AppendLogText(const std::u16string& text, bool stamped) {
  AppendLogText(text.c_str(), 0, 0, stamped ? talvoro::kLogLineEnd | talvoro::kLogTimePrefix : 0);
}

// ---- the trade log's backup ----

int CStockView::BackupTradeLog(std::u16string* name) {
  CSingleLockGuard lock(this);
  const std::u16string path = m_tradeLogFile.Path();
  if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  // The log is closed before it is copied, under the view's lock.
  m_tradeLogFile.Close();
  const std::u16string backup = path + u".bak";
  // The name is handed out before the copy is tried, so only a result of 1 says that the backup
  // exists.
  if (name) *name = backup;
  DeleteFileW(backup.c_str());
  return CopyFileW(path.c_str(), backup.c_str(), FALSE) ? 1 : 0;
}
