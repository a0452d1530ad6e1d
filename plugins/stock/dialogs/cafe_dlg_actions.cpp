// The recommendation lists' actions: cell buttons, menus, the summary text and the interest check.
#include <curl/curl.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cafe_dlg.h"
#include "filtered_stock_record.h"
#include "platform/base/format.h"
#include "platform/kits/commandbars/popup_menu.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "recommendation_summary.h"
#include "report_popups.h"
#include "split_buy_ranges.h"
#include "stock_option.h"
#include "stock_rec_dlg.h"
#include "stock_view.h"
#include "str_clipboard.h"
#include "str_number.h"

namespace {

using namespace talvoro;

constexpr int kStockInfoScreen = 7712;
constexpr int kRecommendationPopup = 14;

const char16_t kNoPrice[] = u"현재 시세가 조회되지 않아서, 시세 요청했습니다.\n잠시후 다시 시도해 주세요.";
const char16_t kNoQuantity[] = u"주문 수량이 0 이하입니다. 설정을 변경해 주세요.";
const char16_t kAccepted[] = u"주문이 접수 되었습니다.\n실제 주문 성공여부는 몇초후에 반영될수 있습니다.";
const char16_t kProofOnlyRecommended[] = u"추천된 것만 인증 파일을 업로드 가능합니다.";
const char16_t kJoinFirst[] =
    u"카페에 가입하지 않으면, 관심종목에 추가할 수 없습니다.\n먼저 카페에 가입해 주세요.\n\n카페에 "
    u"가입할까요?\n(가입비용은 카페마다 다를수 있습니다.)";

std::u16string CellText(CMyReportRecordBase* row, int column) {
  if (!row) return {};
  std::u16string text(row->GetTextValue(column).GetString());
  const size_t first = text.find_first_not_of(u" \t\r\n");
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1);
}

std::u16string Won(double value) {
  TCHAR text[64] = {};
  StrFormatNumber2(value, 0, text, nullptr);
  return text;
}

std::u16string NameOf(const Stock_s* stock) { return stock && stock->name ? stock->name : u""; }

// The row of a record in the list as shown, null when it is not shown.
CXTPReportRow* ShownRow(CMyReportCtrl* list, CXTPReportRecord* record) {
  for (CXTPReportRows* rows : {list->GetRows(), list->GetFooterRows()})
    for (int i = 0; rows && i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
  return nullptr;
}

// Whether the list still holds the record (a menu's or a question's loop may
// have seen the list rebuilt).
bool Lists(CMyReportCtrl* list, CXTPReportRecord* record) {
  CXTPReportRecords* records = list && record ? list->GetRecords() : nullptr;
  for (int i = 0; records && i < records->GetCount(); ++i)
    if (records->GetAt(i) == record) return true;
  return false;
}

}  // namespace

// ---- notifications ------------------------------------------------------------------------------------------

BOOL CCafeDlg::OnListNotify(UINT listId, NMHDR* header, LRESULT* result) {
  if (!header) return FALSE;
  if (listId != IDC_CAFE_REC_LIST && listId != IDC_CAFE_OPEN_LIST && listId != IDC_CAFE_WATCH_LIST) return FALSE;
  const bool watch = listId == IDC_CAFE_WATCH_LIST;
  switch (header->code) {
    case NM_RCLICK: {
      auto* click = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
      m_nMenuListId = listId;
      auto* record = click->pRow ? dynamic_cast<CMyReportRecordBase*>(click->pRow->GetRecord()) : nullptr;
      m_pMenuRecord = record;
      if (!record) break;
      UINT command = 0;
      if (watch) {
        command = ShowRangeMenu(click->pt);
      } else if (static_cast<int>(record->GetNumberValue(kCafeCellApproved)) == 1) {
        HMENU menu = ::LoadMenu(::AfxFindResourceHandle(MAKEINTRESOURCE(IDR_CAFE_MENU), RT_MENU), IDR_CAFE_MENU);
        if (HMENU popup = menu ? ::GetSubMenu(menu, kRecommendationPopup) : nullptr)
          command = CXTPCommandBars::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, click->pt.x,
                                                    click->pt.y, this);
        if (menu) ::DestroyMenu(menu);
      }
      if (!Lists(watch ? &m_wndWatchList : listId == IDC_CAFE_OPEN_LIST ? &m_wndOpenList : &m_wndRecList, record))
        m_pMenuRecord = nullptr;
      if (command) OnListCommand(command);
      break;
    }
    case XTP_NM_REPORT_ITEMBUTTONCLICK: {
      auto* click = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(header);
      auto* record = click->pRow ? dynamic_cast<CMyReportRecordBase*>(click->pRow->GetRecord()) : nullptr;
      if (!record || !click->pColumn || !click->pItemControl) break;
      m_nMenuListId = listId;
      OnCellButton(listId, record, click->pColumn->GetItemIndex(), click->pItemControl->GetIconIndex());
      break;
    }
    case XTP_NM_REPORT_REQUESTEDIT: {
      auto* edit = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(header);
      if (!watch || !edit->pColumn) return FALSE;
      edit->bCancel = CanEditWatchCell(edit->pColumn->GetItemIndex()) ? FALSE : TRUE;
      break;
    }
    case XTP_NM_REPORT_VALUECHANGED: {
      auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
      if (!watch || !item->pRow || !item->pColumn) return FALSE;
      OnWatchValueChanged(dynamic_cast<CFilteredStockRecord*>(item->pRow->GetRecord()), item->pColumn->GetItemIndex());
      break;
    }
    case XTP_NM_REPORT_CHECKED: {
      auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
      if (!item->pRow || !item->pColumn) return FALSE;
      CXTPReportRecord* record = item->pRow->GetRecord();
      const int column = item->pColumn->GetItemIndex();
      if (watch)
        OnWatchChecked(dynamic_cast<CFilteredStockRecord*>(record), column);
      else if (listId == IDC_CAFE_REC_LIST && column == kCafeCellInterest)
        OnInterestChecked(dynamic_cast<CCafeStockRecord*>(record));
      break;
    }
    default:
      return FALSE;
  }
  if (result) *result = 0;
  return TRUE;
}

BOOL CCafeDlg::OnListCommand(UINT id) {
  CMyReportCtrl* list = m_nMenuListId == IDC_CAFE_OPEN_LIST    ? &m_wndOpenList
                        : m_nMenuListId == IDC_CAFE_WATCH_LIST ? &m_wndWatchList
                                                               : &m_wndRecList;
  CMyReportRecordBase* record = Lists(list, m_pMenuRecord) ? m_pMenuRecord : nullptr;
  if (const split_buy_menu_item_s* range = FindSplitBuyRange(id)) {
    auto* row = dynamic_cast<CFilteredStockRecord*>(record);
    Stock_s* stock = row ? row->m_pStock : nullptr;
    CXTPReportSelectedRows* selected = m_wndWatchList.GetSelectedRows();
    // The first selected row with a stock stands in for a row without one.
    for (int i = 0; !stock && selected && i < selected->GetCount(); ++i)
      if (auto* other = dynamic_cast<CFilteredStockRecord*>(selected->GetAt(i)->GetRecord())) stock = other->m_pStock;
    SetSplitBuyRanges(stock, selected, row, range->a, range->b, kSplitBuyMenuWidth, TRUE);
    return TRUE;
  }
  switch (id) {
    case ID_CAFE_SEND_SUMMARY:
    case ID_CAFE_COPY_SUMMARY: {
      CURL* curl = curl_easy_init();
      const bool send = id == ID_CAFE_SEND_SUMMARY;
      BuildRecommendationSummary(list, list->GetRows(), curl, send ? 1 : 0, send ? 0 : 1);
      if (curl) curl_easy_cleanup(curl);
      return TRUE;
    }
    case ID_CAFE_WATCH_ALL:
      return TRUE;
    case ID_CAFE_BUY_ONE: {
      const std::u16string code = CellText(record, kCafeCellCode);
      Stock_s* stock = m_pView && !code.empty() ? m_pView->FindStockByCode(code.c_str(), nullptr, 0, nullptr) : nullptr;
      if (stock) BuyAtMarket(stock, 1);
      return TRUE;
    }
    case ID_CAFE_STOCK_INFO: {
      const std::u16string code =
          CellText(record, m_nMenuListId == IDC_CAFE_WATCH_LIST ? static_cast<int>(kFilteredCellCode)
                                                                : static_cast<int>(kCafeCellCode));
      if (m_pView && !code.empty()) m_pView->OpenStockInfoPage(0, code.c_str());
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// ---- cell buttons -------------------------------------------------------------------------------------------

int CCafeDlg::BuyAtMarket(Stock_s* stock, int64_t quantity) {
  if (!stock || !m_pView) return -998;
  if (!CStockCollections::ListHasCode(m_pView->m_stocks.m_strRealTimeList, stock->code, u';'))
    m_pView->RequestStockInfo(stock->code, stock, kStockInfoScreen);
  const double price = stock->price;
  if (!(price > 0)) {
    ::MessageBox(m_hWnd, kNoPrice, u"NOTIFICATION", MB_OK | MB_ICONWARNING);
    return -998;
  }
  const double amount = m_pStockOption ? static_cast<double>(m_pStockOption->max_buy_money_a_item) * 10000.0 : 0;
  if (quantity <= 0) {
    const double shares = std::trunc(amount / price);
    quantity = shares >= 1 && shares < 2147483647.0 ? static_cast<int64_t>(shares) : 0;
  }
  if (quantity < 1) {
    ::MessageBox(m_hWnd, kNoQuantity, u"ERROR", MB_OK | MB_ICONERROR);
    return -998;
  }
  const std::u16string question = platform::StrFormatT(
      u"%s(%s)종목을 시장가 매수할까요?\n---------\n현재가 : %.0f원 정도\n수량 : %d주(약 %s원)\n--------\n시장가 "
      u"매수할까요? (소액이므로 시장가 권장)",
      NameOf(stock), stock->code, price, static_cast<int>(quantity), Won(static_cast<double>(quantity) * price));
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return -998;
  const double minimum = m_pStockOption ? m_pStockOption->min_order_money : 0;
  const int result = m_pView->SendMarketOrder(stock, 1, quantity, minimum);
  if (result < 0)
    ::MessageBox(m_hWnd, platform::StrFormatT(u"에러(%d)가 발생했습니다.", result).c_str(), u"ERROR",
                 MB_OK | MB_ICONERROR);
  else
    ::MessageBox(m_hWnd, kAccepted, u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  return result;
}

void CCafeDlg::OnCellButton(UINT listId, CMyReportRecordBase* record, int column, int button) {
  if (!record || !m_pView) return;
  CMyReportCtrl* list = listId == IDC_CAFE_OPEN_LIST    ? &m_wndOpenList
                        : listId == IDC_CAFE_WATCH_LIST ? &m_wndWatchList
                                                        : &m_wndRecList;
  const bool watch = listId == IDC_CAFE_WATCH_LIST;
  if (!watch && (column == kCafeCellBuyReason || column == kCafeCellSellReason)) {
    CXTPReportRow* row = ShownRow(list, record);
    CXTPReportColumn* shown = list->GetColumns() ? list->GetColumns()->Find(column) : nullptr;
    if (row && shown)
      GfxShowReportCtrlEditPopup(list, listId, row, shown, record, record->GetItem(column), 400, 100, 0);
    return;
  }
  if (column != kCafeCellName) return;
  if (button == kCafeButtonProof && !watch) {
    // A summary row names no stock: the proof page answers for it before any lookup.
    const int index = static_cast<int>(record->GetNumberValue(kCafeCellIndex));
    if (index < 1 || m_nGroup < 1) {
      ::MessageBox(m_hWnd, kProofOnlyRecommended, u"ERROR", MB_OK | MB_ICONERROR);
      return;
    }
    m_pView->OpenServerPage(u"추천종목 결과 인증", "stock/cafe_rec_items_result",
                            platform::StrFormatT(u"&cafe=%d&rec=%d", m_nGroup, index).c_str());
    return;
  }
  const std::u16string code = CellText(record, kCafeCellCode);
  Stock_s* stock = code.empty() ? nullptr : m_pView->FindStockByCode(code.c_str(), nullptr, 0, nullptr);
  if (!stock) return;
  const double recPrice = watch ? 0 : record->GetNumberValue(kCafeCellRecPrice);
  const double takePrice = watch ? 0 : record->GetNumberValue(kCafeCellTakePrice);
  const double cutPrice = watch ? 0 : record->GetNumberValue(kCafeCellCutPrice);
  const std::u16string name = NameOf(stock);
  switch (button) {
    case kFilteredButtonInfo:
      if (watch) m_pView->OpenStockInfoPage(0, code.c_str());
      break;
    case kCafeButtonBuy:
      BuyAtMarket(stock, 0);
      break;
    case kCafeButtonSell: {
      if (!CStockCollections::ListHasCode(m_pView->m_stocks.m_strRealTimeList, stock->code, u';'))
        m_pView->RequestStockInfo(stock->code, stock, 7712);
      if (!(stock->price > 0)) {
        ::MessageBox(m_hWnd, kNoPrice, u"NOTIFICATION", MB_OK | MB_ICONWARNING);
        break;
      }
      if (!m_pComposer) break;
      const int r = m_pComposer->SetStock(stock, 2, recPrice, recPrice, takePrice, cutPrice);
      if (r >= 0)
        ::MessageBox(m_hWnd,
                     platform::StrFormatT(u"[매도] %s(%s)\n상단의 정보창에서 \n익절시에는 가격을 %.0f보다 크게 "
                                          u"입력하신후,\n손절(Losscut)시에는 가격을 %.0f보다 낮게 입력하신후,\n매도 "
                                          u"문자 송신을 눌러주세요.",
                                          name, stock->code, recPrice, recPrice)
                         .c_str(),
                     u"INFORMATION", MB_OK | MB_ICONINFORMATION);
      else
        ::MessageBox(m_hWnd, platform::StrFormatT(u"에러(%d)가 발생했습니다.", r).c_str(), u"ERROR",
                     MB_OK | MB_ICONERROR);
      break;
    }
    case kCafeButtonRebuy: {
      if (!m_pComposer) break;
      const int r = m_pComposer->SetStock(stock, 1, recPrice, recPrice, takePrice, cutPrice);
      if (r < 1)
        ::MessageBox(m_hWnd, u"에러가 발생했습니다.", u"ERROR", MB_OK | MB_ICONERROR);
      else
        ::MessageBox(m_hWnd,
                     platform::StrFormatT(u"[재매수 추천] %s(%s)\n상단의 정보창에서 \n익절시에는 가격을 %.0f보다 "
                                          u"크게 입력하신후,\n손절(Losscut)시에는 가격을 %.0f보다 낮게 "
                                          u"입력하신후,\n매도 문자 송신을 눌러주세요.",
                                          name, stock->code, recPrice, recPrice)
                         .c_str(),
                     u"INFORMATION", MB_OK | MB_ICONINFORMATION);
      break;
    }
    case kCafeButtonResult: {
      const std::u16string question = platform::StrFormatT(u"%s(을)를 자동매수 목록에서 해제/삭제할까요?", name);
      if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) break;
      m_pView->FindMyStock(stock->code, 1, 1, 1);
      if (!Lists(list, record)) break;
      // No stock keeps a link to the row that goes.
      Stock_s* owner = nullptr;
      if (auto* cafeRow = dynamic_cast<CCafeStockRecord*>(record)) owner = cafeRow->m_pStock;
      if (auto* watchRow = dynamic_cast<CFilteredStockRecord*>(record)) owner = watchRow->m_pStock;
      for (Stock_s* linked : {owner, stock})
        for (int slot = kCafeSlotRecommendations; linked && slot <= kCafeSlotWatch; ++slot)
          if (void** link = CafeRowLink(linked, slot); link && *link == record) *link = nullptr;
      for (CCafeStockRecord*& summary : m_pSummaryRows)
        if (summary == record) summary = nullptr;
      if (m_pMenuRecord == record) m_pMenuRecord = nullptr;
      list->SetRecordModified(0, nullptr, record, 0, 0, 0);
      if (record->GetRecords()) list->RemoveRecordEx(record);
      list->Populate();
      break;
    }
    default:
      break;
  }
}

void CCafeDlg::OnInterestChecked(CCafeStockRecord* row) {
  if (!row || !m_pView) return;
  if (static_cast<int>(row->GetNumberValue(kCafeCellApproved)) == 1) {
    m_wndRecList.SetRecordModified(0, nullptr, row, 1, 0, 0);
    const std::u16string code = CellText(row, kCafeCellCode);
    if (!code.empty())
      m_pView->SetInterestStock(code.c_str(), row->GetCheckValue(kCafeCellInterest) ? 1 : 0, nullptr, 1);
    return;
  }
  if (::MessageBox(m_hWnd, kJoinFirst, u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) OpenJoinGroupPage(m_nGroup);
}

// ---- the summary --------------------------------------------------------------------------------------------

int CCafeDlg::BuildRecommendationSummary(CMyReportCtrl* list, CXTPReportRows* rows, CURL* curl, int send, int allRows) {
  (void)list;
  if (!m_bIsManager || !rows || rows->GetCount() < 1 || !m_pView) return 0;
  std::vector<recommendation_summary_row_s> entries;
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    if (!row || (!allRows && !row->IsSelected())) continue;
    auto* record = dynamic_cast<CCafeStockRecord*>(row->GetRecord());
    if (!record) continue;
    const std::u16string code = CellText(record, kCafeCellCode);
    Stock_s* stock = code.empty() ? nullptr : m_pView->FindStockByCode(code.c_str(), nullptr, 0, nullptr);
    recommendation_summary_row_s entry;
    entry.known = stock != nullptr;
    if (stock) {
      entry.name = NameOf(stock);
      entry.code = stock->code;
      entry.price = stock->price;
    }
    entry.buy_sell = static_cast<int>(record->GetOptionsValue(kCafeCellBuySell));
    entry.rec_price = record->GetNumberValue(kCafeCellRecPrice);
    entry.profit_rate = record->GetNumberValue(kCafeCellProfit);
    entry.target_rate1 = record->GetNumberValue(kCafeCellTarget1);
    entry.cut_rate = record->GetNumberValue(kCafeCellCutRate);
    entries.push_back(std::move(entry));
  }
  const std::u16string text = BuildRecommendationSummaryText(entries, m_pView->m_strSmsFooter);
  if (text.empty()) return 0;
  if (send) {
    const int sent = m_pView->SendSmsMessage(curl, nullptr, text.c_str(), m_nGroup);
    StrCopyTextToClipboard(text.c_str(), m_hWnd);
    return sent;
  }
  StrCopyTextToClipboard(text.c_str(), m_hWnd);
  return 0;
}
