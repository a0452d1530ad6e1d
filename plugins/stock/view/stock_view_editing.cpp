// CStockView: holdings stop-loss editing and the grid menus - which cells of
// the market and holdings grids may be edited, what an edited cell does to
// its holdings record and stock, the bulk operations over every holding
// (the view-wide stop-loss options, the stop prices, the repair of settings
// that would sell at once) and the popup menus of the grids with their
// commands. The value rules and texts are window-free (holding_edits.h).
#include <varnock/stock_records.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "holding_edits.h"
#include "holding_records.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/kits/commandbars/popup_menu.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "stock_list_records.h"
#include "stock_text.h"
#include "stock_view.h"
#include "trade_options.h"
#include "view_switches.h"

namespace {

using talvoro::kGridHoldings;
using talvoro::kGridMarket;

// Menu resource 1189 and the commands of its grid sub-menus.
constexpr UINT kGridMenuResource = 1189;
constexpr UINT kMenuTrackFlags = TPM_RETURNCMD | TPM_RIGHTBUTTON;  // 0x102
constexpr UINT kCmdStockInfo = 565;
constexpr UINT kCmdStockInfo2 = 1099;
constexpr UINT kCmdBuy = 623;
constexpr UINT kCmdSell = 672;
constexpr UINT kCmdRecommendBuy = 1256;
constexpr UINT kCmdRecommendSell = 1257;
constexpr UINT kCmdAddWatch = 3372;
constexpr UINT kCmdToggleAutoSell = 1219;
constexpr UINT kCmdAllAutoSell = 1220;

constexpr char16_t kAddFailed[] = u"추가하지 못했습니다";
constexpr char16_t kSet[] = u"*설정*";
constexpr char16_t kCancelled[] = u"*취소(Cancel)*";

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }

// The trade row (holdings, split-account or order row) of a grid record.
CStockTradeResultRecord* TradeRow(CXTPReportRecord* record) { return dynamic_cast<CStockTradeResultRecord*>(record); }

std::u16string CellText(CMyReportRecordBase* row, int item) {
  return row ? std::u16string(row->GetTextValue(item).GetString()) : std::u16string();
}

// The text without leading and trailing blanks (spaces, tabs, line ends).
std::u16string Trimmed(const std::u16string& text) {
  const char16_t* blanks = u" \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A heap copy of a text for a record's owned field (malloc: the stock data
// library frees it with free).
char16_t* HeapCopy(const std::u16string& text) {
  auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
  if (!copy) return nullptr;
  std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
  copy[text.size()] = 0;
  return copy;
}

// The stock's memo replaced (none when empty).
void SetStockMemo(Stock_s* stock, const std::u16string& memo) {
  std::free(stock->extra_text);
  stock->extra_text = memo.empty() ? nullptr : HeapCopy(memo);
}

// The row's cached text of a holdings record (its third owned block); the
// row builds it again when it needs it.
void FreeRowText(StockTrade_s* trade) {
  std::free(trade->owned_blocks[2]);
  trade->owned_blocks[2] = nullptr;
}

const char16_t* StockName(const Stock_s* stock) { return stock && stock->name ? stock->name : u""; }

// Whether the holdings record is still the view's and still tied to the row
// (a question or a menu runs a message loop, in which a balance reply may
// sweep the record and its row away). The caller holds the view's lock.
bool StillHeld(CStockCollections& stocks, StockTrade_s* trade, const void* record) {
  const auto& holdings = stocks.Holdings();
  if (std::find(holdings.begin(), holdings.end(), trade) == holdings.end()) return false;
  return trade->grid_row == record || trade->result_row == record || trade->extra_rows[0] == record;
}

// Whether the grid still lists the record.
bool GridLists(CMyReportCtrl* grid, const CXTPReportRecord* record) {
  CXTPReportRecords* records = grid ? grid->GetRecords() : nullptr;
  if (!records || !record) return false;
  for (int i = 0; i < records->GetCount(); ++i)
    if (records->GetAt(i) == record) return true;
  return false;
}

}  // namespace

// ---- notifications ----

BOOL CStockView::OnGridRequestEdit(UINT id, NMHDR* nm, LRESULT* result) {
  auto* edit = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(nm);
  if (!edit || !edit->pColumn) return FALSE;
  const int editable =
      talvoro::GridCellEditable(id, edit->pColumn->GetItemIndex(), m_settings.sell_opt_one_by_one != 0);
  if (editable < 0) return FALSE;
  edit->bCancel = editable ? FALSE : TRUE;
  if (result) *result = 0;
  return TRUE;
}

BOOL CStockView::OnGridValueChanged(UINT id, NMHDR* nm, LRESULT* result) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  if (!item || !item->pRow || !item->pColumn) return FALSE;
  const int index = item->pColumn->GetItemIndex();
  CXTPReportRecord* record = item->pRow->GetRecord();
  switch (id) {
    case talvoro::kGridMarket:
      OnMarketValueChanged(item->pRow, dynamic_cast<CMyReportRecordBase*>(record), index);
      break;
    case talvoro::kGridHoldings:
    case talvoro::kGridOrders:
    case talvoro::kGridHoldings3:
      OnHoldingsValueChanged(id, item->pRow, TradeRow(record), index);
      break;
    default:
      return FALSE;
  }
  if (result) *result = 0;
  return TRUE;
}

// ---- holdings grids ----

void CStockView::UpdateStopPrice(StockTrade_s* trade) {
  if (!trade) return;
  trade->stop_loss_price = talvoro::HoldingStopPrice(trade->buy_price, trade->option.stop_loss_rate, trade->sub_kind);
}

void CStockView::CalcSplitQuantity(StockTrade_s* trade, Stock_s* stock, double splitValue) {
  if (!trade) return;
  CSingleLockGuard lock(this);
  talvoro::ComputeSplitSellOrder(TradeRules(), trade, stock ? stock : trade->stock, splitValue);
}

void CStockView::EvaluateStopLoss(StockTrade_s* trade, int mode) {
  if (!trade) return;
  // After an edit only the state follows the new values: an order never
  // comes out of typing in a cell, the next evaluation decides.
  EvaluateSellTiming(trade, mode == 2 ? 0 : mode);
}

void CStockView::FinishHoldingEdit(UINT id, CXTPReportRow* row, CStockTradeResultRecord* record, StockTrade_s* trade) {
  m_nHoldingsModified = 2;
  if (id != kGridHoldings) return;
  m_nUploadPending = 2;
  UpdateSettingsEntry(trade);
  if (!m_stockOption.changed) m_stockOption.changed = 2;
  EvaluateStopLoss(trade, 2);
  // The row pointer may be stale after a question: the record is enough.
  if (record) m_wndHoldingsList.SetRecordModified(0, nullptr, record, 1, 0, 0);
}

void CStockView::OnHoldingsValueChanged(UINT id, CXTPReportRow* row, CStockTradeResultRecord* record, int item) {
  StockTrade_s* trade = record ? record->m_pTradeData : nullptr;
  if (!trade) return;
  Stock_s* stock = trade->stock;
  using namespace talvoro;
  // The questions of items 14 and 15 run without the view's lock (workers
  // must not wait for the user); every change of a record holds it.
  std::unique_ptr<CSingleLockGuard> lock;
  if (item != kTradeCellStopLoss && item != kTradeCellMinProfit) lock = std::make_unique<CSingleLockGuard>(this);
  switch (item) {
    case kTradeCellComment: {
      Stock_s* owner = FindStock(CellText(record, kTradeCellCode).c_str());
      if (!owner) return;
      const std::u16string memo = Trimmed(CellText(record, kTradeCellComment));
      SetStockMemo(owner, memo);
      if (auto* marketRow = static_cast<CMyReportRecordBase*>(owner->grid_row); marketRow && !memo.empty()) {
        marketRow->SetTextValue(kStockCellComment, memo.c_str());
        m_wndMarketList.RedrawControl();
      }
      return;
    }
    case kTradeCellSellWeight: {
      const int ratio = SetSellRatio(trade, stock, static_cast<int>(record->GetOptionsValue(kTradeCellSellWeight)));
      record->SetNumberValue(kTradeCellRebuyLimit, trade->rebuy_limit);
      record->SetNumberValue(kTradeCellSellBlocked, trade->prohibited_qty);
      record->SetNumberValue(kTradeCellForeignFall, trade->sold_qty);
      if (stock) stock->sell_ratio = static_cast<uint8_t>(std::clamp(trade->sell_weight, 0.0, 255.0));
      SetSellRatioCell(record, ratio);
      break;
    }
    case kTradeCellStopLoss: {
      trade->edited = 1;
      const double old = trade->option.stop_loss_rate;
      const cut_rate_edit_s edit = CutRateEdit(record->GetNumberValue(kTradeCellStopLoss), trade->current_profit_rate);
      if (edit.ask) {
        const int answer = ::MessageBox(m_hWnd, CutRateQuestionText(edit.value, trade->current_profit_rate).c_str(),
                                        u"QUESTION", MB_YESNO | MB_ICONWARNING);
        CSingleLockGuard lock(this);
        if (!StillHeld(m_stocks, trade, record)) return;
        if (answer != IDYES) {
          SetCutRateCell(record, old);
          return;
        }
      }
      CSingleLockGuard lock(this);
      trade->option.stop_loss_rate = edit.value;
      SetCutRateCell(record, edit.value);
      UpdateStopPrice(trade);
      if (stock) stock->stop_loss_rate = edit.value;
      m_nHoldingsModified = 2;
      RebuildSellSteps(trade, 1);
      if (id == kGridHoldings) FinishHoldingEdit(id, row, record, trade);
      return;
    }
    case kTradeCellMinProfit: {
      double v = record->GetNumberValue(kTradeCellMinProfit);
      const double deflt = m_settings.base_profit_rate;
      const take_rate_edit check = TakeRateEdit(v, trade->current_profit_rate);
      int answer = IDYES;
      if (check == take_rate_edit::error)
        ::MessageBox(m_hWnd, TakeRateErrorText(v, trade->current_profit_rate).c_str(), u"ERROR", MB_OK | MB_ICONERROR);
      else if (check == take_rate_edit::ask)
        answer = ::MessageBox(m_hWnd, TakeRateQuestionText(v, trade->current_profit_rate).c_str(), u"QUESTION",
                              MB_YESNO | MB_ICONWARNING);
      CSingleLockGuard lock(this);
      if (check != take_rate_edit::keep && !StillHeld(m_stocks, trade, record)) return;
      FreeRowText(trade);
      if (check == take_rate_edit::error || answer != IDYES)
        v = deflt;
      else if (check == take_rate_edit::ask)
        EvaluateStopLoss(trade, 2);
      SetTakeRateCell(record, v);
      trade->option.min_take_profit_rate = v;
      if (stock) stock->take_profit_rate = v;
      UpdateStopPrice(trade);
      // The sell steps start from the take rate: their thresholds follow it.
      RebuildSellSteps(trade, 0);
      RefreshHoldingRow(trade, record, 2, trade->option.ladder_step, trade->option.split_amount, 0);
      EvaluateStopLoss(trade, 2);
      break;
    }
    case kTradeCellGap: {
      FreeRowText(trade);
      const double v = StepIntervalEdit(record->GetNumberValue(kTradeCellGap), m_dDefaultStepInterval);
      trade->option.ladder_step = v;
      record->SetNumberValue(kTradeCellGap, v);
      record->SetBackgroundColorByIndex(kTradeCellGap, LadderStepCellColor(v));
      RebuildSellSteps(trade, 0);
      RefreshHoldingRow(trade, record, 2, v, trade->option.split_amount, 0);
      break;
    }
    case kTradeCellSplitValue: {
      const double v = SplitValueEdit(record->GetNumberValue(kTradeCellSplitValue), SplitAmount());
      trade->option.split_amount = v;
      SetSplitValueCell(record, v);
      CalcSplitQuantity(trade, stock, v);
      record->SetNumberValue(kTradeCellSplitQty, trade->split_qty);
      record->SetNumberValue(kTradeCellSplitAmount, trade->split_amount);
      break;
    }
    case kTradeCellAvgPrice: {
      const double v = record->GetNumberValue(kTradeCellAvgPrice);
      if (v > 0 && std::isfinite(v)) {
        trade->buy_price = v;
        trade->avg_price = v;
        EvaluateStopLoss(trade, 2);
      }
      return;
    }
    default:
      return;
  }
  FinishHoldingEdit(id, row, record, trade);
}

// ---- the market grid ----

void CStockView::OnMarketValueChanged(CXTPReportRow* row, CMyReportRecordBase* record, int item) {
  if (!record) return;
  auto* stockRow = dynamic_cast<CStockRecord*>(record);
  Stock_s* stock = stockRow ? stockRow->m_pStock : nullptr;
  if (!stock && (item == talvoro::kStockCellComment || item == talvoro::kStockCellAlarmRate ||
                 item == talvoro::kStockCellAlarmType))
    stock = FindStock(CellText(record, talvoro::kStockCellCode).c_str());
  if (stock) {
    switch (item) {
      case talvoro::kStockCellComment: {
        const std::u16string memo = Trimmed(CellText(record, talvoro::kStockCellComment));
        SetStockMemo(stock, memo);
        if (auto* holdingRow = static_cast<CMyReportRecordBase*>(stock->holding_row); holdingRow && !memo.empty()) {
          holdingRow->SetTextValue(talvoro::kTradeCellComment, memo.c_str());
          m_wndHoldingsList.RedrawControl();
        }
        break;
      }
      case talvoro::kStockCellAlarmRate: {
        const double rate = record->GetNumberValue(talvoro::kStockCellAlarmRate);
        stock->alarm_rate = std::isfinite(rate) ? static_cast<float>(std::clamp(rate, -1.0e6, 1.0e6)) : 0.0f;
        break;
      }
      case talvoro::kStockCellAlarmType:
        stock->alarm_type = static_cast<int32_t>(record->GetOptionsValue(talvoro::kStockCellAlarmType));
        break;
      default:
        break;
    }
  }
  OnMarketRowChanged(row, record, item);
}

void CStockView::OnMarketRowChanged(CXTPReportRow* row, CXTPReportRecord* record, int) {
  if (row) AddBlankMarketRow(row, record);
}

// ---- settings entries ----

trade_opt_s* CStockView::FindSettingsEntry(const char16_t* code, int accountKind, uint32_t loanKey, int kind) {
  if (!code || !code[0]) return nullptr;
  CSingleLockGuard lock(this);
  return talvoro::FindOrCreateTradeOption(TradeRules(), nullptr, code, accountKind, loanKey, static_cast<uint8_t>(kind),
                                          0, nullptr, -1, 0, 0, 0, 0, -1, -1);
}

int CStockView::ApplySettingsEntry(StockTrade_s* trade, trade_opt_s* entry, int mode) {
  if (!trade || !entry) return 0;
  CSingleLockGuard lock(this);
  talvoro::ApplyTradeOption(trade, entry, 1, 1);
  talvoro::BuildTakeProfitLadder(TradeRules(), trade, trade->grid_row, 2, trade->option.ladder_step, mode == 2 ? 1 : 0,
                                 0, 0);
  return 1;
}

// ---- bulk operations ----

int CStockView::ApplyStopLossOptionsToAll() {
  CXTPReportRecords* records = m_wndHoldingsList.GetRecords();
  const int rows = records ? records->GetCount() : 0;
  if (rows <= 0) return 0;
  const double interval = m_dDefaultStepInterval;
  const double split = std::fabs(static_cast<double>(SplitAmount()));
  {
    CSingleLockGuard lock(this);
    for (int i = 0; i < rows; ++i) {
      auto* row = TradeRow(records->GetAt(i));
      if (!row) continue;
      row->SetNumberValue(talvoro::kTradeCellGap, interval);
      row->SetBackgroundColorByIndex(talvoro::kTradeCellGap, talvoro::LadderStepCellColor(interval));
      SetSplitValueCell(row, split);
      StockTrade_s* trade = row->m_pTradeData;
      if (!trade) continue;
      trade->option.ladder_step = interval;
      trade->option.split_amount = split;
      CalcSplitQuantity(trade, trade->stock, split);
      RebuildSellSteps(trade, 0);
      RefreshHoldingRow(trade, row, 2, interval, split, 0);
    }
  }
  if (m_wndHoldingsList.GetSafeHwnd()) m_wndHoldingsList.RedrawControl();
  m_nHoldingsModified = 2;
  const std::u16string text = talvoro::StopLossOptionsNoticeText(m_settings.sell_opt_one_by_one != 0, rows);
  if (m_hWnd) SendNotifyMsgToMainFrame(8, 0, 0, 0, u"전체 종목", text.c_str(), nullptr, 0, 0, this, nullptr, 0);
  return rows;
}

void CStockView::RecalcStopPrices(int force) {
  m_bRecalcBusy = 1;
  {
    CSingleLockGuard lock(this);
    for (StockTrade_s* trade : m_stocks.Holdings()) {
      if (!trade) continue;
      FreeRowText(trade);
      if (trade->option.min_take_profit_rate < 1) trade->option.min_take_profit_rate = m_settings.base_profit_rate;
      if (trade->stock) trade->stock->take_profit_rate = trade->option.min_take_profit_rate;
      if (force || trade->buy_price != trade->stop_base_price) {
        trade->stop_base_price = trade->buy_price;
        UpdateStopPrice(trade);
        RefreshHoldingRow(trade, nullptr, 2, trade->option.ladder_step, trade->option.split_amount, 0);
      }
    }
  }
  m_bRecalcBusy = 0;
}

int CStockView::RepairHoldingSettings(int mode) {
  if (!m_bRepairPending || m_nServerUidx <= 0 || m_requests.m_nBalanceRequestCount <= 0) return 0;
  int count = 0;
  std::u16string automatic = u"> 자동 *설정* 종목:";
  std::u16string manual;
  {
    CSingleLockGuard lock(this);
    for (StockTrade_s* trade : m_stocks.Holdings()) {
      if (!trade) continue;
      trade_opt_s* entry = FindSettingsEntry(trade->code, trade->kind, trade->loan_date, trade->option.side);
      if (!entry || entry->change_stamp == trade->option.change_stamp) continue;
      ++count;
      trade->option.change_stamp = entry->change_stamp;
      const std::u16string name = StockName(trade->stock);
      const std::u16string code(StockFieldText(trade->code));
      if (trade->current_profit_rate <= entry->stop_loss_rate) {
        const std::u16string text = talvoro::RepairResetText(name, code, trade->current_profit_rate,
                                                             entry->stop_loss_rate, entry->min_take_profit_rate);
        AppendLogText(text.c_str(), 0, 0, 2);
        entry->stop_loss_rate = -100;
        WriteTradeLogForRecord(71, trade, u"손절률.오류.리셋", text, u"", 0, m_requests.m_bPriceSimulation, 0);
      }
      ApplySettingsEntry(trade, entry, mode);
      const std::u16string item =
          talvoro::RepairListItem(count, name, trade->option.stop_loss_rate, trade->option.min_take_profit_rate);
      if (trade->auto_sell)
        automatic += item;
      else
        manual += item;
      EvaluateStopLoss(trade, 2);
      if (auto* row = static_cast<CStockTradeResultRecord*>(trade->grid_row)) {
        RefreshHoldingRow(trade, row, 2, trade->option.ladder_step, trade->option.split_amount, 0);
        row->SetTextValue(talvoro::kTradeCellRange, static_cast<LPCTSTR>(trade->owned_blocks[0]));
        SetCutRateCell(row, trade->option.stop_loss_rate);
        SetTakeRateCell(row, trade->option.min_take_profit_rate);
        SetSellRatioCell(row, static_cast<int>(trade->sell_weight));
        row->SetNumberValue(talvoro::kTradeCellRebuyLimit, trade->rebuy_limit);
        row->SetNumberValue(talvoro::kTradeCellSellBlocked, trade->prohibited_qty);
        row->SetNumberValue(talvoro::kTradeCellForeignFall, trade->sold_qty);
      }
    }
  }
  if (count > 0) {
    AppendLogText(automatic, true);
    if (!manual.empty()) AppendLogText(u"> 자동 해제 종목:" + manual, true);
    m_bRepairPending = 0;
  }
  return count;
}

// ---- the grid menus ----

BOOL CStockView::OnGridRightClick(UINT id, NMHDR* nm, LRESULT* result) {
  auto* click = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  if (!click) return FALSE;
  m_nCurrentGrid = id;
  if (click->pColumn) {
    if (!m_hGridMenu)
      m_hGridMenu = ::LoadMenu(::AfxFindResourceHandle(MAKEINTRESOURCE(kGridMenuResource), RT_MENU), kGridMenuResource);
    ShowGridMenu(id, click->pRow, id == kGridHoldings ? 4 : 10, click->pt.x, click->pt.y);
  }
  if (result) *result = 0;
  return TRUE;
}

void CStockView::ShowGridMenu(UINT id, CXTPReportRow* row, int subMenu, int x, int y) {
  if (!m_hGridMenu || !talvoro::GridHasMenu(id)) return;
  HMENU popup = ::GetSubMenu(m_hGridMenu, subMenu);
  if (!popup) return;
  // The record, not the row: rows are made again by every populate.
  auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
  const UINT command = CXTPCommandBars::TrackPopupMenu(popup, kMenuTrackFlags, x, y, this);
  if (command == 0 || !record) return;
  CMyReportCtrl* grid = id == kGridMarket                  ? &m_wndMarketList
                        : id == kGridHoldings              ? &m_wndHoldingsList
                        : id == talvoro::kGridSplitAccount ? &m_wndSeparateList
                                                           : nullptr;
  // The menu's loop may have seen the row go.
  if (!GridLists(grid, record)) return;
  RunGridMenuCommand(id, record, command);
}

BOOL CStockView::RunGridMenuCommand(UINT id, CMyReportRecordBase* record, UINT command) {
  if (!talvoro::GridHasMenu(id) || !record) return FALSE;
  using namespace talvoro;
  const bool market = id == kGridMarket;
  const std::u16string code = CellText(record, market ? static_cast<int>(kStockCellCode) : kTradeCellCode);
  Stock_s* stock = FindStockByCode(code.c_str(), nullptr, 0, nullptr);
  const double price = record->GetNumberValue(market ? static_cast<int>(kStockCellPrice) : kTradeCellPrice);
  auto* tradeRow = market ? nullptr : TradeRow(record);
  StockTrade_s* trade = tradeRow ? tradeRow->m_pTradeData : nullptr;

  switch (command) {
    case kCmdStockInfo:
    case kCmdStockInfo2:
      OpenStockInfoPage(0, code.c_str());
      return TRUE;
    case kCmdBuy:
    case kCmdSell: {
      const bool buy = command == kCmdBuy;
      double quantity = 0;
      if (market)
        quantity = MarketMenuQuantity(price);
      else
        quantity = buy ? HoldingMenuQuantity(price) : record->GetNumberValue(kTradeCellHeldQty);
      m_dwLastOrderPanelTick = static_cast<uint32_t>(GetTickCount());
      SetOrderForm(code.c_str(), buy ? 1 : 2, quantity, price, buy ? nullptr : trade, 0);
      if (m_wndOrderTab.GetSafeHwnd()) m_wndOrderTab.SetCurSel(0);
      return TRUE;
    }
    case kCmdRecommendBuy:
    case kCmdRecommendSell:
      ShowCafeForStock(TRUE, stock, command == kCmdRecommendBuy ? 1 : 2, -1);
      return TRUE;
    case kCmdAddWatch:
      if (stock && AddMyStock(stock, 1, 0, 0, 0, 1, 1))
        ShowCafeDialog(TRUE, 1, 1);
      else
        ::MessageBox(m_hWnd, kAddFailed, u"ERROR", MB_OK | MB_ICONERROR);
      return TRUE;
    default:
      break;
  }
  if (market) return FALSE;

  switch (command) {
    case kCmdToggleAutoSell: {
      const int on = record->GetCheckValue(kTradeCellAutoTrade) ? 0 : 1;
      record->SetCheckValue(kTradeCellAutoTrade, on);
      if (trade) {
        ClearSellSteps(trade);
        trade->auto_sell = static_cast<uint8_t>(on);
        trade->option.auto_sell = static_cast<uint8_t>(on);
        trade->stop_tick = 0;
        trade->level_tick = 0;
      }
      if (m_wndHoldingsList.GetSafeHwnd()) m_wndHoldingsList.RedrawControl();
      if (stock && m_hWnd) {
        const std::u16string text = StockFormat("보유 종목(%s/%s)이 [자동 매매] %s 되었습니다.", U8(code).c_str(),
                                                U8(StockName(stock)).c_str(), U8(on ? kSet : kCancelled).c_str());
        SendNotifyMsgToMainFrame(8, 0, 0, 0, StockName(stock), text.c_str(), nullptr, 0, 0, this, nullptr, 0);
      }
      record->SetBackgroundColorByIndex(kTradeCellAutoTrade, on ? kAutoTradeOnColour : kAutoTradeOffColour);
      return TRUE;
    }
    case kCmdAllAutoSell:
      SetAutoTradeForAll(&m_wndHoldingsList, m_nAllAutoTrade[0] ? 0 : 1, 0);
      return TRUE;
    default:
      break;
  }
  if ((command >= 3184 && command <= 3191) || (command >= 3198 && command <= 3204))
    return ApplyStopLossPreset(command, 1);
  return FALSE;
}

BOOL CStockView::ApplyStopLossPreset(UINT command, int selectedOnly) {
  const talvoro::sell_settings_command_s* c = talvoro::FindSellSettingsCommand(command);
  if (!c) return FALSE;
  if (c->share)
    SetSellWeightForAll(static_cast<int>(c->rate), 1);
  else
    SetRatesForHoldings(c->rate, c->gap, c->take_profit, 1, c->keep_gain, selectedOnly, c->strong_ladder,
                        c->reset_min_rate);
  return TRUE;
}
