// The condition-search panel: stocks that enter and leave the condition
// formulas, the hit map and the watch list.
#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <cwctype>

#include "filtered_stock_record.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "real_add_dlg.h"
#include "stock_view.h"

namespace {

constexpr UINT kPopulateMessage = WM_APP + 0x1135;
constexpr UINT_PTR kStartTimer = 2;
constexpr UINT kStartDelayMs = 1500;
// LoadConditionList trims its log to this many lines by dropping the oldest entry after each
// append.
constexpr size_t kPanelLogLines = 1000;
// Sound 2: a found stock.
constexpr int kFoundSound = 2;

// The format must hold exactly one int conversion. The buffer counts UTF-8 bytes, not characters:
// a Hangul syllable takes three, and text past 159 bytes is cut.
std::u16string Format(const char* format, int value) {
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  return platform::Utf8ToWide(text);
}

// Live events ask for milliseconds, as in 09:05:07.042; search results get 09:05:07.
std::u16string TimeText(const SYSTEMTIME& now, bool millis) {
  char text[32];
  if (millis)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  else
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  return platform::Utf8ToWide(text);
}

bool SameCodeIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
  return true;
}

// The view's lock, when there is a view.
class ViewLock {
 public:
  // A null view is accepted: neither the constructor nor the destructor does anything then, so
  // callers needn't test m_pView first.
  explicit ViewLock(CStockView* view) : view_(view) {
    if (view_) view_->Lock();
  }
  ~ViewLock() {
    if (view_) view_->Unlock();
  }
  // A copy would unlock the view a second time when it is destroyed.
  ViewLock(const ViewLock&) = delete;
  ViewLock& operator=(const ViewLock&) = delete;

 private:
  CStockView* view_;
};

// The cast is unchecked, so the links in Stock_s may hold only CFilteredStockRecord pointers.
CFilteredStockRecord* RowOf(void* link) { return static_cast<CFilteredStockRecord*>(link); }

// The stock's links to `row` cleared (the watch row and the slot rows).
void ForgetRow(Stock_s* stock, const void* row) {
  // Only links equal to `row` are cleared; a stock that has since been given another row keeps
  // that one.
  if (!stock) return;
  if (stock->watch_row == row) stock->watch_row = nullptr;
  for (void*& slotRow : stock->buy_slot_rows)
    if (slotRow == row) slotRow = nullptr;
}

}  // namespace

// The panel's message sink: a hidden child window that takes the posted
// populate and the searches' start timer, so that the panel's own message
// handling stays the window's.
class CHitsSink : public CWnd {
 public:
  explicit CHitsSink(CRealAddDlg* owner) : owner_(owner) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kPopulateMessage) {
      owner_->PopulateNow();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void OnTimer(UINT_PTR id) override {
    if (id != kStartTimer) return CWnd::OnTimer(id);
    // Windows timers repeat until killed; this makes the start a one-shot.
    KillTimer(kStartTimer);
    if (owner_->m_pView) owner_->m_pView->StartConditionSearches(0);
  }

 private:
  CRealAddDlg* owner_;
};

// ---- the formula list

int CRealAddDlg::RequestConditionList() {
  // Without a callback the answer is 0, and any callback result other than 1 also becomes 0.
  if (!request_formulas) return 0;
  return request_formulas() == 1 ? 1 : 0;
}

// Any result but 1 is logged and ends the load with 0, leaving the formulas already loaded
// untouched. Otherwise the return value is the number LoadConditionNames reports.
int CRealAddDlg::LoadConditionList(int result, const std::u16string& message) {
  m_nLastResult = result;
  m_arLog.push_back(u"조건검색식 (" + Format("%d", result) + u") " + message);
  if (m_arLog.size() > kPanelLogLines) m_arLog.erase(m_arLog.begin());
  if (result != 1) {
    LogHitsLine(u"사용자 조건읽기 실패 : [" + Format("%d", result) + u" : " + message + u"]\r\n");
    return 0;
  }
  if (m_pView) m_pView->AppendLogText(message, true);
  const std::u16string list = formula_names ? formula_names() : std::u16string();
  int skipped = 0;
  const std::vector<condition_entry_s> entries = ParseConditionList(list, &skipped);
  if (skipped > 0) LogHitsLine(Format("조건식 목록: 너무 긴 항목 %d개를 건너뜀\r\n", skipped));

  CXTPReportRecordItemEditOptions* column3 = nullptr;
  if (CXTPReportColumn* column = m_wndReport.GetColumns()->Find(talvoro::kFilteredCellKind))
    column3 = column->GetEditOptions();
  // The old choices go before the reloaded names are added below; without this a second load would
  // append to the first one's entries.
  if (column3) column3->GetConstraints()->RemoveAll();
  int read;
  {
    // The lock covers only the loading of the names. It is released before the column's choices,
    // the status and the formulas_changed callback are dealt with.
    ViewLock lock(m_pView);
    read = LoadConditionNames(entries);
  }
  if (column3)
    for (const auto& [name, number] : m_arConditionConstraints)
      column3->AddConstraint(name.c_str(), static_cast<DWORD_PTR>(number));
  RefreshStatus();
  if (formulas_changed) formulas_changed();
  if (read > 0) {
    if (!m_pHitsSink && m_hWnd) PopulateList();  // makes the sink
    // Setting the same timer id again restarts the wait, so two loads within 1.5 seconds lead to
    // one start of the searches.
    if (m_pHitsSink && m_pHitsSink->m_hWnd) m_pHitsSink->SetTimer(kStartTimer, kStartDelayMs);
  }
  return read;
}

// ---- broker events

void CRealAddDlg::OnRealCondition(const std::u16string& code, const std::u16string& type,
                                  const std::u16string& conditionName, const std::u16string& conditionIndex) {
  (void)conditionIndex;  // the name's number is the one used
  if (conditionName.empty()) return;
  // A name without a positive number isn't a loaded formula, and its event is ignored.
  const int32_t number = FindConditionNumber(conditionName);
  if (number <= 0) return;
  const char16_t* keyName = PoolName(conditionName);
  condition_code_s parsed;
  // A code that can't be split ends the event; only one longer than kCodeChars leaves a log line.
  if (!SplitCodePrice(code, &parsed)) {
    if (code.size() > kCodeChars) LogHitsLine(u"조건검색: 너무 긴 종목코드를 건너뜀\r\n");
    return;
  }
  Stock_s* stock = m_pView ? m_pView->FindStockByCode(parsed.code.c_str(), nullptr, 0, nullptr) : nullptr;
  // Raised while the event is handled; each return below this line must set it back to 0.
  m_nInEvent = 1;
  // Without a view the stock is null too, so past this check m_pView is used without a test.
  if (!stock) {
    m_nInEvent = 0;
    return;
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const uint32_t tick = GetTickCount();
  const std::u16string timeText = TimeText(now, true);
  bool found = false;
  {
    ViewLock lock(m_pView);
    // A price of 0 means the event brought none, and the stock keeps its last price.
    if (parsed.price > 0) stock->price = static_cast<double>(parsed.price);
    if (type == u"I") {
      MarkIn(stock, now, tick, false);
      // The row index is cond_last_index as it stands after MarkIn; AddStockRow later overwrites
      // that field with the formula's number.
      AddConditionStock(&m_mapHits, number, keyName, u'I', u"", keyName, stock, stock->cond_last_index, 0, timeText,
                        TRUE, FALSE);
      found = true;
      // A sell condition that finds a held stock queues its sale.
      auto named = m_mapConditionNames.find(conditionName);
      if (named != m_mapConditionNames.end() && (named->second & talvoro::kConditionSelling))
        m_pView->QueueSellByCode(stock->code);
    } else if (type == u"D") {
      // MarkOut has to run before buy_slots_matched is tested below, since that count decides
      // whether the stock leaves the list.
      MarkOut(stock, number, now, tick);
      WriteSearchLogOut(stock, conditionName);
      // The stock leaves the map and the list once no formula holds it.
      auto at = m_mapHits.find(parsed.code);
      if (at != m_mapHits.end() && stock->buy_slots_matched == 0) {
        DropStockRow(RowOf(stock->watch_row));
        // Real-time data is cancelled only for a stock that isn't on the interest list as well.
        if (m_pView->FindInterestStock(parsed.code.c_str()) < 0 && m_pView->m_requests.m_pControl)
          m_pView->m_requests.m_pControl->SetRealRemove(m_szScreenNo, parsed.code);
        RemoveHitText(parsed.code);
        m_mapHits.erase(at);
        PopulateList();
      }
    }
  }
  // Queued after the lock is released, and only for entries: `found` stays false on an exit.
  if (found && m_pView->m_stockOption.sound_noti_on) m_pView->QueueSound(kFoundSound, 1);
  m_nInEvent = 0;
}

void CRealAddDlg::OnConditionResult(const std::u16string& screen, const std::u16string& codeList,
                                    const std::u16string& conditionName, int conditionIndex, int next) {
  (void)next;
  // Results for another screen number belong to some other request and are dropped.
  if (screen != m_szScreenNo || conditionName.empty() || !m_pView) return;
  const int32_t number = FindConditionNumber(conditionName);
  if (number <= 0) return;
  const char16_t* keyName = PoolName(conditionName);
  m_nInEvent = 1;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const uint32_t tick = GetTickCount();
  const std::u16string timeText = TimeText(now, false);
  int found = 0, counter = 0, tooLong = 0;
  {
    ViewLock lock(m_pView);
    size_t start = 0;
    // For "A;B;" the entries are A (start 0, end 1) and B (start 2, end 3); start then becomes 4,
    // the size, and the loop ends without an empty last entry. Without a closing semicolon, end is
    // the size and start passes it.
    while (start < codeList.size()) {
      size_t end = codeList.find(u';', start);
      if (end == std::u16string::npos) end = codeList.size();
      const std::u16string_view entry(codeList.data() + start, end - start);
      start = end + 1;
      // Counts each entry, even those skipped below, so it is the position in the list: in "A;;B"
      // B is number 3.
      ++counter;
      if (entry.size() > kResultEntryChars) {
        ++tooLong;
        continue;
      }
      condition_code_s parsed;
      if (!SplitCodePrice(entry, &parsed)) continue;
      Stock_s* stock = m_pView->FindStockByCode(parsed.code.c_str(), nullptr, 0, nullptr);
      if (!stock) continue;
      if (parsed.price > 0) stock->price = static_cast<double>(parsed.price);
      // A stock already in the hit map gets the new price but is neither marked again nor counted
      // as found.
      if (m_mapHits.count(parsed.code)) continue;
      MarkIn(stock, now, tick, true);
      // No redraw per stock: one PopulateList after the loop covers the whole result.
      AddConditionStock(&m_mapHits, number, keyName, u'I', u"", keyName, stock, conditionIndex + 1, counter, timeText,
                        FALSE, FALSE);
      ++found;
    }
  }
  if (tooLong > 0) LogHitsLine(Format("조건검색 결과: 너무 긴 항목 %d개를 건너뜀\r\n", tooLong));
  PopulateList();
  if (found > 0 && m_pView->m_stockOption.sound_noti_on) m_pView->QueueSound(kFoundSound, 1);
  // The condition names go to the web API with a handle of their own.
  if (CURL* curl = curl_easy_init()) {
    m_pView->UploadConditionNames(curl, nullptr);
    curl_easy_cleanup(curl);
  }
  m_nInEvent = 0;
}

// ---- rows

int CRealAddDlg::ActiveBuyConditions() const { return m_pView ? m_pView->m_nActiveBuyConditions : 0; }

// Without a view the text is dropped.
void CRealAddDlg::LogHitsLine(const std::u16string& text) {
  if (m_pView) m_pView->AppendLogText(text, false);
}

// The row is made but not added to the report and not linked from the stock; the caller does both.
CFilteredStockRecord* CRealAddDlg::NewStockRow(Stock_s* stock, int rowIndex, int32_t number,
                                               const std::u16string& timeText) {
  const double price = stock->price;
  const double splitMoney = m_pView ? m_pView->m_stockOption.split_buy_money : 0;
  // Whole shares for one split purchase, rounded down: 100000 at a price of 30000 gives 3. A price
  // of 0 gives 0 instead of a division by zero.
  const double unit = price > 0 ? static_cast<double>(static_cast<int64_t>(splitMoney / price)) : 0;
  // The limit is exclusive: a loan rate of 69 still shows credit, 70 doesn't.
  const bool credit = stock->credit_ok && stock->loan_rate < 70;
  // The country field need not end in a NUL.
  char country[sizeof stock->nation + 1] = {};
  std::memcpy(country, stock->nation, sizeof stock->nation);
  return new CFilteredStockRecord(rowIndex, -1, number, 1, country, static_cast<unsigned char>(stock->market),
                                  stock->code, stock->name, credit ? u"신용" : u"", timeText.c_str(),
                                  stock->buy_slots_matched, u"", stock->exit_events, 0, stock->interest_flag, stock,
                                  stock->grid_score, stock->trade_score, price, stock->change, stock->rate, 0,
                                  stock->auto_ordered_qty, stock->auto_day_bought, stock->auto_total_bought, unit,
                                  stock->buy_qty, stock->buy_slots_matched, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr);
}

// The links are cut in both directions before the record leaves the report, so the stock never
// points to a removed row. Callers must not use `row` afterwards.
void CRealAddDlg::DropStockRow(CFilteredStockRecord* row) {
  if (!row) return;
  ForgetRow(row->m_pStock, row);
  row->m_pStock = nullptr;
  // A row that was never added to a report has no record list and is only unlinked.
  if (row->GetRecords()) m_wndReport.RemoveRecordEx(row);
}

// Takes no lock itself; both event handlers call it with the view's lock held. The map is searched
// by code, so the entry found may be another Stock_s object than `stock`.
Stock_s* CRealAddDlg::AddConditionStock(ConditionHitMap* map, int32_t number, const char16_t* keyName, char16_t event,
                                        const char16_t* keyText, const char16_t* eventName, Stock_s* stock,
                                        int rowIndex, int entryCounter, const std::u16string& timeText, BOOL redraw,
                                        BOOL clearFirst) {
  (void)event;
  (void)keyText;
  (void)entryCounter;
  if (!stock || !map) return nullptr;
  const auto at = map->find(std::u16string(stock->code));
  return AddStockRow(at == map->end() ? nullptr : at->second, map, number, keyName, stock, rowIndex, timeText,
                     eventName, redraw, clearFirst);
}

// Works only in buy modes 1 and 2, the ones without slots. The map is just searched: AddStockRow
// gets no map to insert into.
Stock_s* CRealAddDlg::AddWatchStock(const StockMap* map, Stock_s* stock, int rowIndex, BOOL redraw, BOOL clearFirst) {
  if (!stock || (m_nBuyMode != 1 && m_nBuyMode != 2)) return nullptr;
  Stock_s* existing = nullptr;
  if (map) {
    const auto at = map->find(stock->code);
    if (at != map->end()) existing = at->second;
  }
  ViewLock lock(m_pView);
  return AddStockRow(existing, nullptr, 0, nullptr, stock, rowIndex, std::u16string(), nullptr, redraw, clearFirst);
}

// Updates the row of a stock that is already known, or makes, links and logs a new one. It returns
// the object that holds the row, which is `existing` on an update and `stock` otherwise.
Stock_s* CRealAddDlg::AddStockRow(Stock_s* existing, ConditionHitMap* insertInto, int32_t number,
                                  const char16_t* keyName, Stock_s* stock, int rowIndex, const std::u16string& timeText,
                                  const char16_t* eventName, BOOL redraw, BOOL clearFirst) {
  const bool slots = m_nBuyMode == 0 || m_nBuyMode == 3;
  // -1 stands for no slot; the slot fields and slot rows are then left alone.
  const int slot = slots ? TakeSlot(stock, number, keyName, ActiveBuyConditions()) : -1;
  // In the slot modes a known stock is updated even when it has no row. In the other modes it also
  // needs a watch row; without one, a new row is made for `stock`.
  if (existing && (slots || existing->watch_row)) {
    // The stock has its row: it takes the event's state and its new slot.
    if (existing != stock) {
      existing->buy_slots_matched = stock->buy_slots_matched;
      existing->skip_logged = stock->skip_logged;
      existing->cond_name = stock->cond_name;
      existing->cond_event_flags = stock->cond_event_flags;
    }
    existing->cond_last_index = number;
    ResetSlots(existing, slot);
    CFilteredStockRecord* row = RowOf(existing->watch_row);
    if (slot >= 0) {
      existing->cond_buy_slot_number = number;
      if (row) existing->buy_slot_rows[slot] = row;
    }
    if (row) {
      row->SetOptionsValue(talvoro::kFilteredCellKind, static_cast<DWORD>(number));
      row->SetNumberValue(talvoro::kFilteredCellEqCount, static_cast<int>(existing->buy_slots_matched));
    }
    if (redraw) PopulateList();
    return existing;
  }

  // A new row. The buyer's busy flag is held while the row is made, unless
  // a step of the buyer holds it.
  int32_t idle = 0;
  // The exchange succeeds only from 0 to 1, so `busy` tells whether this call took the flag. If
  // the buyer holds it, the row is made all the same, and the flag isn't cleared below.
  const bool busy = m_nBusy.compare_exchange_strong(idle, 1);
  ResetSlots(stock, slot);
  stock->cond_last_index = number;
  stock->buy_qty = MaxQuantity(static_cast<double>(m_llItemLimitWon), stock->price);
  // Must come before the new row is made and linked, or its own link and hit text would be cleared
  // too.
  if (clearFirst) {
    ClearRecordStockLinks(&m_wndReport, talvoro::kStockRowLinkWatch, 1);
    ClearHitText();
  }
  CFilteredStockRecord* row = NewStockRow(stock, rowIndex, number, timeText);
  m_wndReport.AddRecord(row);
  stock->watch_row = row;
  m_nRestartWalk = 1;
  if (slot >= 0) {
    stock->cond_buy_slot_number = number;
    stock->buy_slot_rows[slot] = row;
  }
  AppendHitText(stock);
  WriteSearchLogIn(stock, eventName ? std::u16string(eventName) : std::u16string());
  // A stock whose code was already in the map isn't inserted again.
  if (insertInto && !existing) insertInto->emplace(std::u16string(stock->code), stock);
  if (busy) m_nBusy = 0;
  if (redraw) PopulateList();
  return stock;
}

CFilteredStockRecord* CRealAddDlg::UpdateStockRow(Stock_s* stock, const double values[10],
                                                  const std::u16string& timeText, BOOL redraw) {
  if (!stock) return nullptr;
  // Cells 17, 20, 23 and 26 are left out, so the ten values fill five pairs: values[0] goes to 15,
  // values[2] to 18 and values[9] to 28.
  static constexpr int kCells[10] = {15, 16, 18, 19, 21, 22, 24, 25, 27, 28};
  ViewLock lock(m_pView);
  AppendHitText(stock);
  CFilteredStockRecord* row = RowOf(stock->watch_row);
  const bool made = row == nullptr;
  if (made) {
    row = NewStockRow(stock, m_nWalkIndex3, -1, timeText);
    stock->watch_row = row;
  }
  // Missing values write zeros. A new row is filled before it joins the report.
  for (int i = 0; i < 10; ++i) row->SetNumberValue(kCells[i], values ? values[i] : 0.0);
  if (made) m_wndReport.AddRecord(row);
  if (redraw) {
    // A new record shows only after a populate; changed numbers in an existing row need just a
    // repaint.
    if (made)
      PopulateList();
    else
      m_wndReport.RedrawControl();
  }
  return row;
}

void CRealAddDlg::ResetStockRow(Stock_s* stock, double rsi, double sto, double mfi, double cci, double macd) {
  if (!stock) return;
  ViewLock lock(m_pView);
  // The hit text goes even when the stock has no row.
  RemoveHitText(stock->code);
  CFilteredStockRecord* row = RowOf(stock->watch_row);
  if (!row) return;
  const double values[5] = {rsi, sto, mfi, cci, macd};
  // Gives cells 15, 18, 21, 24 and 27, the first of each pair that UpdateStockRow fills.
  for (int i = 0; i < 5; ++i) row->SetNumberValue(15 + 3 * i, values[i]);
  // The row is hidden, not removed: the stock keeps its link, and SetHitRowVisible can show it
  // again.
  row->SetVisible(FALSE);
  PopulateList();
}

// Removes the first row with this code and stops there, since the removal shifts the indexes being
// walked. The hit map isn't changed.
BOOL CRealAddDlg::RemoveStockRow(const std::u16string& code) {
  if (code.empty()) return FALSE;
  ViewLock lock(m_pView);
  CXTPReportRecords* records = m_wndReport.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CFilteredStockRecord*>(records->GetAt(i));
    if (!row || !SameCodeIgnoringCase(std::u16string(row->GetTextValue(talvoro::kFilteredCellCode)), code)) continue;
    DropStockRow(row);
    PopulateList();
    return TRUE;
  }
  return FALSE;
}

// Unlinks the rows still in the report so that stocks outliving them keep no pointers to them. The
// owner's report must still exist when this runs.
CRealAddDlg::row_links_guard_s::~row_links_guard_s() {
  CXTPReportRecords* records = owner->m_wndReport.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* row = static_cast<CFilteredStockRecord*>(records->GetAt(i));
    ForgetRow(row->m_pStock, row);
    row->m_pStock = nullptr;
  }
}

void CRealAddDlg::ClearHitMap() {
  ViewLock lock(m_pView);
  ClearRecordStockLinks(&m_wndReport, talvoro::kStockRowLinkWatch, 1);
  // Has to run before the map is cleared, as the map is what leads to these stocks. It holds plain
  // pointers, so clearing it deletes no stock.
  for (auto& [code, stock] : m_mapHits)
    for (void*& slotRow : stock->buy_slot_rows) slotRow = nullptr;
  m_mapHits.clear();
  ClearHitText();
  PopulateList();
}

// ---- the list

namespace {

// The row when it is (still) one of the list's.
CFilteredStockRecord* ListedRow(CXTPReportModel& list, void* row) {
  // The pointer is only compared with the listed records, never read, so a row that has already
  // gone yields null. The search is linear.
  if (!row) return nullptr;
  auto* record = static_cast<CXTPReportRecord*>(row);
  CXTPReportRecords* records = list.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i)
    if (records->GetAt(i) == record) return static_cast<CFilteredStockRecord*>(record);
  return nullptr;
}

}  // namespace

void CRealAddDlg::SetHitRowNumber(void* row, int column, double value, uint32_t colour) {
  ViewLock lock(m_pView);
  CFilteredStockRecord* listed = ListedRow(m_wndReport, row);
  // Valid columns run from 0 to the item count less one; anything else is ignored, like a row no
  // longer listed.
  if (!listed || column < 0 || column >= listed->GetItemCount()) return;
  listed->SetNumberValue(column, value);
  listed->SetTextColorByIndex(column, static_cast<COLORREF>(colour));
}

void CRealAddDlg::SetHitRowVisible(void* row, int visible) {
  ViewLock lock(m_pView);
  if (CFilteredStockRecord* listed = ListedRow(m_wndReport, row)) listed->SetVisible(visible ? TRUE : FALSE);
}

void CRealAddDlg::PopulateList() {
  // Without a window there is nothing to parent the sink to, so the list is filled at once.
  if (!m_hWnd) {
    PopulateNow();
    return;
  }
  if (!m_pHitsSink) {
    auto sink = std::make_unique<CHitsSink>(this);
    // The sink is kept only if its window was created; after a failure the next call tries again.
    if (sink->CreateEx(0, WC_STATIC, u"", WS_CHILD, RECT{0, 0, 0, 0}, this, 0)) m_pHitsSink = std::move(sink);
  }
  if (!m_pHitsSink) {
    PopulateNow();
    return;
  }
  // Requests are merged: three calls before the message is handled post one message and cause one
  // populate.
  if (m_bPopulatePosted.exchange(true)) return;
  // If posting fails, the direct call fills the list and also lowers the flag; left raised, it
  // would block later requests.
  if (!m_pHitsSink->PostMessage(kPopulateMessage)) PopulateNow();
}

void CRealAddDlg::PopulateNow() {
  // Lowered before the populate, so a change requested while it runs posts a new message instead
  // of being lost.
  m_bPopulatePosted = false;
  ++m_nPopulates;
  m_wndReport.Populate();
  RefreshStatus();
}
