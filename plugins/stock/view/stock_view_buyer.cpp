// CStockView: what the automatic buyer of the condition-search panel asks of the view.
#include "auto_buy_rules.h"
#include "platform/base/systime.h"
#include "stock_view.h"

namespace {

// The slots the options use: buy_eq_cnt_max of them when it is 1 to 4.
int SlotCount(const stock_option_s& o) { return o.buy_eq_cnt_max >= 1 && o.buy_eq_cnt_max <= 4 ? o.buy_eq_cnt_max : 4; }

}  // namespace

int CStockView::CheckConditionBuyLimit(int condition, int, int* slot, double* amount, std::u16string* error) {
  if (slot) *slot = -1;
  if (amount) *amount = 0;
  if (error) error->clear();
  if (condition < 0) return 0;
  const int count = SlotCount(m_stockOption);
  for (int i = 0; i < count; ++i) {
    if (m_stockOption.buy_eq_num[i] != condition) continue;
    const double limit = m_stockOption.eq_buy_money_amount[i];
    if (slot) *slot = i;
    if (amount) *amount = limit;
    if (limit > 0 && m_llSlotBoughtWon[i] >= talvoro::WholeWon(limit)) {
      if (error) *error = talvoro::SlotLimitText(m_dSlotBought[i], limit);
      return 0;
    }
    return m_bSlotActiveNow[i] ? 1 : 0;
  }
  return 0;
}

void CStockView::UpdateConditionTimeFlags(int hhmm) {
  const stock_option_s& o = m_stockOption;
  const int starts[4] = {o.eq_buy_start_time1, o.eq_buy_start_time2, o.eq_buy_start_time3, o.eq_buy_start_time4};
  const int ends[4] = {o.eq_buy_end_time1, o.eq_buy_end_time2, o.eq_buy_end_time3, o.eq_buy_end_time4};
  const int count = SlotCount(o);
  BYTE active = 0;
  for (int i = 0; i < 4; ++i) {
    const int condition = i < count ? o.buy_eq_num[i] : -1;
    m_bSlotActiveNow[i] = talvoro::BuySlotActiveAt(condition, starts[i], ends[i], hhmm) ? 1 : 0;
    if (condition >= 0) ++active;
  }
  m_nActiveBuyConditions = active;
}

void CStockView::AddAutoBuyAmount(int slot, int64_t won) {
  if (won <= 0) return;
  if (slot >= 0 && slot < 4) {
    m_llSlotBoughtWon[slot] += won;
    m_dSlotBought[slot] += static_cast<double>(won);
    return;
  }
  m_llTodayBoughtWon += won;
  ++m_nAutoBoughtToday;
}

void CStockView::OpenRealtimeSearchLog() {
  if (!m_pRealAddDlg || !m_stockOption.log_write_on) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const int day = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
  if (day == m_nSearchLogDay) return;
  m_nSearchLogDay = day;
  // A new day: the old file is closed, the day's is named and opened.
  m_pRealAddDlg->OpenRealtimeLog(0, {}, nullptr);
  m_pRealAddDlg->OpenRealtimeLog(1, m_strExeFolder, &now);
}
