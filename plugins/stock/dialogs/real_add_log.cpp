// The condition-search panel: the real-time search log.
#include "platform/base/systime.h"
#include "real_add_dlg.h"
#include "stock_view.h"
#include "varnock/stock_records.h"

namespace {

// The program folder of the panel's log folder ("<folder>logs\").
std::u16string ProgramFolderOf(const std::u16string& logFolder) {
  // A folder such as "D:\app\logs\" (12 characters) loses the 5 of the tail and gives "D:\app\".
  // The comparison is exact, so "Logs\" does not count as the tail.
  const std::u16string tail = u"logs\\";
  // The size test has to come first: the sizes are unsigned, and the subtraction would wrap for a
  // text shorter than the tail.
  if (logFolder.size() >= tail.size() && logFolder.compare(logFolder.size() - tail.size(), tail.size(), tail) == 0)
    return logFolder.substr(0, logFolder.size() - tail.size());
  // An empty folder also comes back unchanged, and OpenLogFile refuses it.
  return logFolder;
}

}  // namespace

int CRealAddDlg::OpenRealtimeLog(int on, const std::u16string& folder, const SYSTEMTIME* date) {
  return m_searchLog.Open(on != 0, folder, date);
}

int CRealAddDlg::BackupLogFile(std::u16string* name) { return m_searchLog.Backup(name); }

// Opens the log on demand. A log that is already open is kept as it is, without a new folder or
// date being handed to it.
BOOL CRealAddDlg::OpenLogFile() {
  if (m_searchLog.IsOpen()) return TRUE;
  // The view's program folder comes first; only without a view is the folder derived from
  // m_strLogFolder.
  const std::u16string folder = m_pView ? m_pView->m_strExeFolder : ProgramFolderOf(m_strLogFolder);
  if (folder.empty()) return FALSE;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_searchLog.Open(true, folder, &now);
  // Success is read from the log's own state, as the result of Open is not looked at here.
  return m_searchLog.IsOpen() ? TRUE : FALSE;
}

void CRealAddDlg::CloseLogFile() { m_searchLog.Close(); }

// Unlike the WriteSearchLog methods, which drop their line while the log is closed, this one opens
// the log itself. An empty list returns before that, so it does not cause a log to be opened.
void CRealAddDlg::WriteLogLines(const std::vector<std::u16string>& lines) {
  if (lines.empty() || !OpenLogFile()) return;
  for (const std::u16string& line : lines) m_searchLog.Write(line);
}

// Gathers the part shared by the search log lines. `stock` is read without a test, so callers must
// have ruled out null, as the WriteSearchLog methods do.
talvoro::search_log_stock_s CRealAddDlg::LogStock(Stock_s* stock, int condition, const std::u16string& conditionName) {
  talvoro::search_log_stock_s s;
  SYSTEMTIME now{};
  // The line carries the local time at which it is put together, not a tick stored in the stock.
  GetLocalTime(&now);
  s.time = talvoro::SearchLogTime(now);
  s.condition = condition;
  s.flags = stock->cond_event_flags;
  s.condition_name = conditionName;
  s.matched = stock->buy_slots_matched;
  s.active_conditions = m_pView ? m_pView->m_nActiveBuyConditions : 0;
  s.code = stock->code;
  s.name = stock->name ? stock->name : u"";
  s.price = stock->price;
  s.rate = stock->rate;
  return s;
}

// The IN line takes its condition from cond_last_index, as the OUT line does; the other lines get
// theirs from the caller.
void CRealAddDlg::WriteSearchLogIn(Stock_s* stock, const std::u16string& conditionName) {
  if (!stock || !m_searchLog.IsOpen()) return;
  talvoro::search_log_in_s in;
  // Without a view the line is still written, with these fields at their defaults.
  if (m_pView) {
    const stock_option_s& o = m_pView->m_stockOption;
    in.allowed_rate = o.allowed_buy_price_rate;
    in.start_time = o.buy_start_time;
    in.end_time = o.buy_end_time;
    in.day_bought = m_pView->m_llTodayBoughtWon.load();
    // The option counts in units of 10,000 won. The cast comes before the multiplication so that
    // the product is formed in 64 bits: 300,000 units are 3,000,000,000 won, more than 32 signed
    // bits hold.
    in.daily_limit = static_cast<int64_t>(o.max_buy_money_a_day) * 10000;
    in.delay = o.auto_buy_time_delay;
    in.gap = o.auto_buy_time_gap;
  }
  in.busy = m_nBusy.load();
  m_searchLog.Write(talvoro::FormatSearchLogIn(LogStock(stock, stock->cond_last_index, conditionName), in));
}

void CRealAddDlg::WriteSearchLogOut(Stock_s* stock, const std::u16string& conditionName) {
  if (!stock || !m_searchLog.IsOpen()) return;
  m_searchLog.Write(
      talvoro::FormatSearchLogOut(LogStock(stock, stock->cond_last_index, conditionName), stock->sell_slot_state));
}

void CRealAddDlg::WriteSearchLogHidden(Stock_s* stock, int condition, const std::u16string& conditionName,
                                       int overLimit) {
  if (!stock || !m_searchLog.IsOpen()) return;
  m_searchLog.Write(talvoro::FormatSearchLogHidden(LogStock(stock, condition, conditionName), overLimit,
                                                   stock->cond_auto_orders, stock->buy_qty));
}

void CRealAddDlg::WriteSearchLogRefused(Stock_s* stock, int condition, const std::u16string& conditionName,
                                        int overLimit, const std::u16string& error) {
  if (!stock || !m_searchLog.IsOpen()) return;
  m_searchLog.Write(talvoro::FormatSearchLogRefused(LogStock(stock, condition, conditionName), overLimit, error,
                                                    stock->cond_auto_orders, stock->buy_qty));
}

void CRealAddDlg::WriteSearchLogAndSkip(Stock_s* stock, int condition, const std::u16string& conditionName) {
  if (!stock || !m_searchLog.IsOpen()) return;
  m_searchLog.Write(talvoro::FormatSearchLogAndSkip(LogStock(stock, condition, conditionName), stock->cond_auto_orders,
                                                    stock->buy_qty));
}

void CRealAddDlg::WriteSearchLogOrder(Stock_s* stock, int condition, const std::u16string& conditionName,
                                      double orderShares, double remaining, double amount) {
  if (!stock || !m_searchLog.IsOpen()) return;
  m_searchLog.Write(talvoro::FormatSearchLogOrder(LogStock(stock, condition, conditionName), orderShares, remaining,
                                                  stock->cond_auto_orders, stock->buy_qty, amount));
}
