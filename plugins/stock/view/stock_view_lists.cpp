// The stock view's lists: their set-up beyond the column texts, the market
// list (fill, quotes, filter, footer and blank row), the order list, the
// investor-trade list, the row refresh of one stock, the information page
// addresses and the small members other parts call.
#include <algorithm>

#include "platform/base/systime.h"
#include "report_setup.h"
#include "stock_grid_values.h"
#include "stock_list_records.h"
#include "stock_view.h"

namespace {

// Tab images: bitmap 1328 cut into 16-pixel images, magenta as the key.
constexpr UINT kTabImagesBitmap = 1328;
constexpr int kListTabFirstImage = 1;
constexpr int kOrderTabImage = 6;
constexpr int kConditionTabImage = 9;
constexpr int kLogTabImage = 11;

// Set-up switches of a list (GfxInitReportCtrl2): visible, allow edit,
// control switch, the three header switches, header rows, footer rows.
struct list_setup_s {
  int visible, allowEdit, controlSwitch, header4, header5, header6, headerRows, footerRows;
  int frozen;
};
constexpr list_setup_s kMarketSetup{1, 1, 1, 1, 0, 0, -1, 0, 11};
constexpr list_setup_s kHoldingsSetup{1, 1, 0, 1, 0, 0, -1, 0, 9};
constexpr list_setup_s kSeparateSetup{1, 1, 0, 1, 0, 0, -1, 0, 7};
constexpr list_setup_s kOrderSetup{1, 0, 0, 1, 0, 0, -1, -1, 21};
constexpr list_setup_s kInvestorSetup{1, 0, 0, 1, 0, 0, -1, -1, 0};
constexpr DWORD kListStyle = 0x800000;
constexpr int kListDefaultWidth = 80;

// The market list's history columns after its text: item indexes 67 to 86.
constexpr int kHistoryColumnWidth = 70;
constexpr int kHistoryColumnAlign = 0x26;

// Columns of the lists addressed here by item index.
constexpr int kMarketCommentColumn = 13;
constexpr int kHoldingsCommentColumn = 7;
constexpr int kPairedFirstColumn = 28;  // 김.프, BTC마켓, B.등락
constexpr int kPairedLastColumn = 30;

// The price cell of a stock's row in the condition-search panel's watch list.
constexpr int kWatchRowPriceColumn = 42;

// The market list's filter commands.
constexpr UINT kCmdInterestOnly = 3176;  // "관심종목만 보기"
constexpr UINT kCmdScoreModeAll = 1247;  // "5일 && 20일선 제한 없이 보기 - 전체 보기"
constexpr UINT kCmdScoreMode1 = 1244;    // "... 급등 초입 1단계"
constexpr UINT kCmdScoreMode2 = 1245;    // "... 2단계"
constexpr UINT kCmdScoreMode3 = 1246;    // "... 3단계"

// The price type of a market-price order.
constexpr int kMarketPriceType = 3;

bool SetUpOneList(CStockView* view, CMyReportCtrl& list, UINT id, LPCTSTR columns, const list_setup_s& s) {
  return GfxInitReportCtrl2(&list, RECT{0, 0, 100, 100}, view, id, kListStyle, s.visible, s.allowEdit, s.controlSwitch,
                            s.header4, s.header5, s.header6, s.headerRows, s.footerRows, s.frozen, columns,
                            kListDefaultWidth, u';', 1, 0, 1) &&
         list.m_hWnd;
}

CXTPReportRecordItemEditOptions* ColumnOptions(CMyReportCtrl& list, int column) {
  CXTPReportColumn* c = list.GetColumns()->Find(column);
  return c ? c->GetEditOptions() : nullptr;
}

void ShowColumn(CMyReportCtrl& list, int column, bool show) {
  if (CXTPReportColumn* c = list.GetColumns()->Find(column)) c->SetVisible(show ? TRUE : FALSE);
}

// The local time "%02d:%02d:%02d.%03d" of an order row.
std::u16string OrderTimeText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString text;
  text.Format(u"%02d:%02d:%02d.%03d", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  return std::u16string(text.GetString());
}

CStockTradeResultRecord* NewOrderRow(const talvoro::order_row_values_s& v) {
  return new CStockTradeResultRecord(
      v.market, 0, v.creditType, v.special, v.group, v.code, v.name, v.comment, v.autoTrade, 0, v.rebuy, v.liquidate,
      v.sellWeight, v.stopLossRate, v.minProfitRate, v.gapRate, v.splitValue, v.rangeText, v.count, v.orderQty, 0,
      v.splitQty, v.splitAmount, v.sellBlockedQty, v.rebuyQty, v.rebuyLimit, v.loanDate, v.expiryText.c_str(), v.price,
      v.rate, v.premiumRate, v.pairPrice, v.pairRate, 0, 0, 0, 0, 0, v.heldQty, v.evaluation, v.evalProfit, v.fees,
      v.profitRate, v.preservedRate, v.ownProfitRate, 0, v.purchase, v.marginPercent, v.expiryDate, v.splitAccount);
}

void SetFigure(CMyReportRecordBase* row, int cell, double value, COLORREF color) {
  if (CXTPReportRecordItem* item = row->SetNumberValue(cell, value)) item->SetTextColor(color);
}

// A row kept by a stock record (stored as its framework base).
CMyReportRecordBase* RowOf(void** slot) { return slot ? static_cast<CMyReportRecordBase*>(*slot) : nullptr; }

}  // namespace

// ---- set-up ----

void CStockView::SetUpLists(LPCTSTR marketColumns, LPCTSTR holdingsColumns, LPCTSTR separateColumns,
                            LPCTSTR orderColumns, LPCTSTR investorColumns) {
  using namespace talvoro;
  if (SetUpOneList(this, m_wndMarketList, IDC_STOCK_MARKET_LIST, marketColumns, kMarketSetup)) {
    CXTPReportColumns* columns = m_wndMarketList.GetColumns();
    for (int i = 0; i < kStockHistoryCells; ++i) {
      CString caption;
      caption.Format(u"%d", i + 1);
      auto* column = new CXTPReportColumn(kStockCellHistory + i, caption, kHistoryColumnWidth);
      column->SetAlignment(column->GetAlignment() | kHistoryColumnAlign);
      columns->Add(column);
    }
    m_wndMarketList.SetPlusMinusColumnWithIndex(kStockCellWatch, kStockCellHigh, 1, 0);
    FillAlarmTypeConstraints(ColumnOptions(m_wndMarketList, kStockCellAlarmType), TRUE, TRUE);
    FillMarketConstraints(ColumnOptions(m_wndMarketList, kStockCellMarket), TRUE, TRUE);
  }
  if (SetUpOneList(this, m_wndHoldingsList, IDC_STOCK_HOLDINGS_LIST, holdingsColumns, kHoldingsSetup)) {
    FillSellWeightConstraints(ColumnOptions(m_wndHoldingsList, kTradeCellSellWeight), TRUE, TRUE);
    FillMonitorTypeConstraints(ColumnOptions(m_wndHoldingsList, kTradeCellGroup), FALSE, TRUE, TRUE);
    FillMarketConstraints(ColumnOptions(m_wndHoldingsList, kTradeCellMarket), TRUE, TRUE);
  }
  if (SetUpOneList(this, m_wndSeparateList, IDC_STOCK_SEPARATE_LIST, separateColumns, kSeparateSetup)) {
    m_wndSeparateList.SetPlusMinusColumnWithIndex(kTradeCellLoanDate, kTradeCellDebug, 1, 0);
    FillSellWeightConstraints(ColumnOptions(m_wndSeparateList, kTradeCellSellWeight), TRUE, TRUE);
    FillMonitorTypeConstraints(ColumnOptions(m_wndSeparateList, kTradeCellGroup), FALSE, TRUE, TRUE);
    FillMarketConstraints(ColumnOptions(m_wndSeparateList, kTradeCellMarket), TRUE, TRUE);
  }
  if (SetUpOneList(this, m_wndOrderList, IDC_STOCK_ORDER_LIST, orderColumns, kOrderSetup))
    FillMonitorTypeConstraints(ColumnOptions(m_wndOrderList, kTradeCellGroup), TRUE, TRUE, TRUE);
  SetUpOneList(this, m_wndInvestorList, IDC_STOCK_INVESTOR_LIST, investorColumns, kInvestorSetup);
  ApplyListColumnSettings();
}

void CStockView::SetUpTabImages() {
  if (m_wndListTab.m_hWnd) {
    m_wndListTab.SetIcons(kTabImagesBitmap);
    for (int i = 0; i < m_wndListTab.GetItemCount(); ++i)
      if (CXTPTabManagerItem* item = m_wndListTab.GetItem(i)) item->SetImageIndex(kListTabFirstImage + i);
    for (int i = 0; i < 4; ++i) m_pListTabItems[i] = m_wndListTab.GetItem(i);
  }
  if (m_wndOrderTab.m_hWnd) {
    m_wndOrderTab.SetIcons(kTabImagesBitmap);
    if (CXTPTabManagerItem* item = m_wndOrderTab.GetItem(0)) item->SetImageIndex(kOrderTabImage);
  }
  if (m_wndLowerTab.m_hWnd) {
    m_wndLowerTab.SetIcons(kTabImagesBitmap);
    if (CXTPTabManagerItem* item = m_wndLowerTab.GetItem(0)) item->SetImageIndex(kConditionTabImage);
    if (CXTPTabManagerItem* item = m_wndLowerTab.GetItem(1)) item->SetImageIndex(kLogTabImage);
  }
}

void CStockView::ApplyListColumnSettings() {
  const bool comments = m_settings.show_comment_column != 0;
  if (m_wndMarketList.m_hWnd) ShowColumn(m_wndMarketList, kMarketCommentColumn, comments);
  if (m_wndHoldingsList.m_hWnd) {
    ShowColumn(m_wndHoldingsList, kHoldingsCommentColumn, comments);
    for (int c = kPairedFirstColumn; c <= kPairedLastColumn; ++c)
      ShowColumn(m_wndHoldingsList, c, m_bShowPairedMarket != 0);
  }
}

// ---- the market list ----

void CStockView::WriteMarketFooter(const talvoro::market_counts_s& counts, int rising, int falling) {
  using namespace talvoro;
  if (!m_pMarketFooter) return;
  CString number;
  number.Format(u"%d", counts.managed);
  m_pMarketFooter->SetTextValue(kStockCellManaged, number);
  number.Format(u"%d", counts.credit);
  m_pMarketFooter->SetTextValue(kStockCellCredit, number);
  number.Format(u"%d", counts.caution);
  m_pMarketFooter->SetTextValue(kStockCellCaution, number);
  const std::u16string riseFall = RiseFallText(rising, falling, m_dRiseFallRatio);
  m_pMarketFooter->SetTextValue(kStockCellName, riseFall.empty() ? u"전체" : riseFall.c_str());
}

void CStockView::PopulateMarketGrid(BOOL applyOptions) {
  using namespace talvoro;
  if (m_bMarketFillBusy) return;
  m_bMarketFillBusy = 1;
  m_requests.m_nRotationPos = 0;
  m_nRiseCount = 0;
  m_nFallCount = 0;

  m_wndMarketList.ResetContent(FALSE);
  m_wndMarketList.GetFooterRecords()->RemoveAll();
  m_pMarketFooter = nullptr;
  m_pBlankMarketRow = nullptr;

  market_counts_s counts;
  int rows = 0, shown = 0;
  {
    CSingleLockGuard lock(this);
    m_wndMarketList.GetRecords()->Reserve(static_cast<int>(m_stocks.StockCount()));
    m_stocks.ForEachStock([&](Stock_s* stock) {
      const stock_row_view_s v = StockRowView(stock);
      if (!v.stock) return;
      *v.grid_row = nullptr;
      if (v.market == '3') return;
      CStockRecord* row = NewStockGridRecord(stock, rows + 1);
      if (!row) return;
      ++rows;
      *v.grid_row = static_cast<CMyReportRecordBase*>(row);
      const bool show = MarketFillShows(stock, m_marketFilter);
      if (show) ++shown;
      row->SetVisible(show ? TRUE : FALSE);
      CountMarketStock(stock, &counts);
      m_wndMarketList.AddRecord(row);
    });
  }
  m_nRiseCount += counts.rising;
  m_nFallCount += counts.falling;
  m_marketCounts = counts;
  m_nMarketShownRows = shown;

  StockGridValues footer;
  footer.rowNumber = rows;
  footer.name = u"전체";
  footer.code = u"";
  footer.market = '1';
  m_pMarketFooter = NewStockRecord(footer);
  if (m_pMarketFooter) {
    WriteMarketFooter(counts, m_nRiseCount, m_nFallCount);
    m_wndMarketList.GetFooterRecords()->Add(m_pMarketFooter);
  }
  m_wndMarketList.Populate();
  if (applyOptions) ApplyStockOptions(0);
  m_bMarketFillBusy = 0;
}

void CStockView::RefreshMarketGridQuotes() {
  using namespace talvoro;
  {
    CSingleLockGuard lock(this);
    const int historyLength = std::clamp(m_nQuoteHistoryLength, 0, kStockHistoryCells);
    m_stocks.ForEachStock([&](Stock_s* stock) {
      const stock_row_view_s v = StockRowView(stock);
      CMyReportRecordBase* row = RowOf(v.grid_row);
      if (!row) return;
      const COLORREF color = SignColor(v.rate);
      SetFigure(row, kStockCellRate, v.rate, color);
      SetFigure(row, kStockCellChange, v.change, color);
      SetFigure(row, kStockCellPrice, v.price, color);
      row->SetNumberValue(kStockCellHigh, v.day_high);
      row->SetNumberValue(kStockCellLow, v.day_low);
      const int samples = std::min(v.sample_count, historyLength);
      for (int i = 0; i < samples; ++i) row->SetNumberValue(kStockCellHistory + i, v.price_hist[i]);
      SetFigure(row, kStockCellScore, v.trade_score, kColorBlack);
      SetFigure(row, kStockCellSensitivity, v.trade_score, kColorBlack);
      SetFigure(row, kStockCellSensitivity0, v.sensitivity, kColorBlack);
    });
  }
  m_wndMarketList.RedrawControl();
}

void CStockView::AddBlankMarketRow(CXTPReportRow* row, CXTPReportRecord* record) {
  using namespace talvoro;
  auto* changed = dynamic_cast<CMyReportRecordBase*>(record);
  if (!changed) return;
  const UINT serial = static_cast<UINT>(changed->GetNumberValue(kStockCellSerial));
  if (!m_wndMarketList.SetRecordModified(serial, row, record, 1, -1, kStockCellBlank)) return;
  if (m_pBlankMarketRow && record != m_pBlankMarketRow) return;
  StockGridValues blank;
  blank.watch = 1;
  blank.name = u"";
  blank.code = u"";
  blank.market = '1';
  CStockRecord* fresh = NewStockRecord(blank);
  if (!fresh) return;
  fresh->SetColors(kColorWhite, kColorBlack, 3);
  m_pBlankMarketRow = fresh;
  m_wndMarketList.AddRecord(fresh);
  m_wndMarketList.Populate();
}

BOOL CStockView::OnGridNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return FALSE;
  const UINT id = static_cast<UINT>(nm->idFrom);
  if (id < 1212 || id > 1232) return FALSE;
  switch (nm->code) {
    case NM_RCLICK:
      return OnGridRightClick(id, nm, result);
    case XTP_NM_REPORT_REQUESTEDIT:
      return OnGridRequestEdit(id, nm, result);
    case XTP_NM_REPORT_VALUECHANGED:
      return OnGridValueChanged(id, nm, result);
    case XTP_NM_REPORT_CHECKED:
      return OnGridCheckChanged(id, nm, result);
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      return OnGridItemButton(id, nm, result);
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      return OnGridDefaultNotify(id, nm, result);
    default:
      return FALSE;
  }
}

BOOL CStockView::OnMarketListCommand(UINT id) {
  switch (id) {
    case kCmdInterestOnly:
      m_marketFilter.interest_only = m_marketFilter.interest_only ? 0 : 1;
      break;
    case kCmdScoreModeAll:
      m_marketFilter.score_mode = 0;
      break;
    case kCmdScoreMode1:
      m_marketFilter.score_mode = 1;
      break;
    case kCmdScoreMode2:
      m_marketFilter.score_mode = 2;
      break;
    case kCmdScoreMode3:
      m_marketFilter.score_mode = 3;
      break;
    default:
      return FALSE;
  }
  FilterMarketGridRows();
  return TRUE;
}

void CStockView::FilterMarketGridRows() {
  using namespace talvoro;
  market_counts_s counts;
  int shown = 0;
  {
    CSingleLockGuard lock(this);
    m_stocks.ForEachStock([&](Stock_s* stock) {
      const stock_row_view_s v = StockRowView(stock);
      CMyReportRecordBase* row = RowOf(v.grid_row);
      if (!row) return;
      CountMarketStock(stock, &counts);
      const bool show = MarketFilterShows(stock, m_marketFilter);
      if (show) row->SetNumberValue(kStockCellRowNumber, ++shown);
      row->SetVisible(show ? TRUE : FALSE);
    });
  }
  m_marketCounts = counts;
  m_nMarketShownRows = shown;
  // The footer shows this pass's own rises and falls: adding them to the
  // polling pass's counters would count every stock again on each pass.
  WriteMarketFooter(counts, counts.rising, counts.falling);
  if (m_pMarketFooter) m_pMarketFooter->SetNumberValue(kStockCellRowNumber, shown);
  m_wndMarketList.Populate();
}

// ---- the order list ----

CStockTradeResultRecord* CStockView::AppendOrderRow(const talvoro::order_row_values_s& values, StockTrade_s* entry) {
  CStockTradeResultRecord* row = NewOrderRow(values);
  if (!row) return nullptr;
  if (entry) {
    row->m_pTradeData = entry;
    if (values.entryOrderRow) *values.entryOrderRow = static_cast<CMyReportRecordBase*>(row);
  }
  m_wndOrderList.AddRecord(row);
  ++m_nOrderRowCount;
  m_wndOrderList.Populate();
  if (m_pListTabItems[3]) {
    CString caption;
    caption.Format(u"주문 내역 리스트:%d건", m_nOrderRowCount);
    m_pListTabItems[3]->SetCaption(caption);
  }
  return row;
}

CStockTradeResultRecord* CStockView::AddOrderResultRecord(Stock_s* stock, int group, double quantity, int autoFlag,
                                                          int creditType, int special, double feeRate) {
  if (!stock) return nullptr;
  return AppendOrderRow(
      talvoro::OrderResultValues(stock, group, quantity, autoFlag, creditType, special, feeRate, OrderTimeText()),
      nullptr);
}

CStockTradeResultRecord* CStockView::AddOrderListRow(StockTrade_s* entry, int group, BOOL addTime) {
  talvoro::order_row_values_s values;
  if (!talvoro::OrderListValues(entry, group, addTime != 0, OrderTimeText(), &values)) return nullptr;
  return AppendOrderRow(values, entry);
}

// ---- the investor-trade list ----

Stock_s* CStockView::AddForeignerTradeRow(int* counter, LPCTSTR date, LPCTSTR sideText, LPCTSTR code, int side,
                                          int investor, int quantity, int amount) {
  using namespace talvoro;
  if (!code || !code[0]) return nullptr;
  Stock_s* stock = nullptr;
  {
    CSingleLockGuard lock(this);
    stock = m_stocks.FindStock(code);
  }
  if (!stock) return nullptr;
  const stock_row_view_s v = StockRowView(stock);
  CForeignerStockItemRecord*& row = m_mapInvestorRows[v.code];
  if (!row) {
    row = new CForeignerStockItemRecord(counter ? *counter : 0, date, sideText, v.code, v.name, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0);
    *v.foreigner_row = static_cast<CMyReportRecordBase*>(row);
    m_wndInvestorList.AddRecord(row);
    if (counter) ++*counter;
  }
  row->SetNumberValue(kForeignerCellPrice, v.price);
  SetFigure(row, kForeignerCellRate, v.rate, v.rate > 0.1 ? kColorRed : (v.rate < -0.1 ? kColorBlue : kColorBlack));
  const int first = (investor == 1 ? kForeignerCellInstBuyQty : kForeignerCellForeignBuyQty) + (side == 1 ? 0 : 2);
  SetFigure(row, first, quantity, kColorBlack);
  SetFigure(row, first + 1, amount, kColorBlack);
  return stock;
}

// ---- one stock in all lists ----

void CStockView::RefreshStockRows(Stock_s* stock, StockTrade_s* holding, BOOL redraw) {
  using namespace talvoro;
  if (!stock) return;
  const stock_row_view_s v = StockRowView(stock);
  if (CMyReportRecordBase* row = RowOf(v.grid_row)) {
    const COLORREF color = SignColor(v.change);
    SetFigure(row, kStockCellRate, v.rate, color);
    SetFigure(row, kStockCellPrice, v.price, color);
    SetFigure(row, kStockCellChange, v.change, color);
    row->SetNumberValue(kStockCellVolume, v.volume);
    row->SetNumberValue(kStockCellReceived, v.tick_count);
    if (redraw) m_wndMarketList.RedrawControl();
  }
  if (CMyReportRecordBase* row = RowOf(v.split_row)) {
    row->SetNumberValue(kTradeCellRate, v.rate);
    row->SetNumberValue(kTradeCellPrice, v.price);
    if (v.paired) {
      const COLORREF color = SignColor(v.paired_change);
      SetFigure(row, kTradeCellPairPrice, v.paired_price, color);
      SetFigure(row, kTradeCellPairRate, v.paired_rate, color);
    }
    if (redraw) m_wndSeparateList.RedrawControl();
  }
  if (CMyReportRecordBase* row = RowOf(v.watch_row)) row->SetNumberValue(kWatchRowPriceColumn, v.price);
  if (holding) FillUnsetSplitValues(holding, v.price, m_stockOption.min_order_money);
}

void CStockView::ForgetTradeListRows() {
  {
    CSingleLockGuard lock(this);
    m_stocks.ForEachStock([](Stock_s* stock) {
      const talvoro::stock_row_view_s v = talvoro::StockRowView(stock);
      if (!v.stock) return;
      *v.holding_row = nullptr;
      *v.split_row = nullptr;
    });
  }
  m_nOrderRowCount = 0;
}

// ---- page addresses and small members ----

int CStockView::BuildStockInfoPageUrls(Stock_s* stock, std::string* address, std::string* second, std::string* suffix) {
  talvoro::info_page_templates_s templates;
  templates.domestic = m_strInfoUrlDomestic;
  templates.overseas1 = m_strInfoUrlOverseas1;
  templates.overseas2 = m_strInfoUrlOverseas2;
  templates.etf = m_strInfoUrlEtf;
  return talvoro::BuildStockInfoPageUrls(templates, stock, address, second, suffix);
}

bool CStockView::IsStockInfoPage(const char* page, size_t length) {
  return talvoro::IsStockInfoPage(page, length, m_strInfoPageGenericTitle);
}

int CStockView::IsCommandQueued(int32_t id) {
  CSingleLockGuard lock(this);
  return std::find(m_arCmdQueue.begin(), m_arCmdQueue.end(), id) != m_arCmdQueue.end() ? 1 : 0;
}

Stock_s* CStockView::NextRealTimeListStock(TCHAR separator) {
  CSingleLockGuard lock(this);
  const std::u16string& list = m_stocks.m_strRealTimeList;
  const size_t length = std::min(list.size(), static_cast<size_t>(std::max(m_stocks.m_nRealTimeListLength, 0)));
  int position = m_stocks.m_nRealTimeSendPos;
  std::u16string code;
  if (!talvoro::NextListCode(length == list.size() ? list : list.substr(0, length), &position, separator, &code))
    return nullptr;
  m_stocks.m_nRealTimeSendPos = position;
  m_pRotationStock = FindStock(code.c_str(), 1, 0);
  return m_pRotationStock;
}

CKHOpenAPI* CStockView::GetBrokerControl() { return m_pKHOpenAPI; }

int CStockView::GetMarketPriceType() { return kMarketPriceType; }

void CStockView::GetMarketPriceTypeText(TCHAR* out) {
  if (!out) return;
  out[0] = u'0';
  out[1] = u'3';
  out[2] = 0;
}
