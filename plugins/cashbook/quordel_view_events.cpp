// The cash book view's answers to its three lists (categories 2522, money
// 2524, clients 2525): selections, in-place edits with the look-ups of typed
// user and store names, check boxes, the date and choice cells, the store
// picker, the edit gate, the right-click menus, the column-layout flag and the
// empty row appended after an edit for the next entry.
#include <iterator>

#include "member_records.h"
#include "platform/base/systime.h"
#include "platform/kits/commandbars/popup_menu.h"
#include "platform/ui/msgbox.h"
#include "quordel_view.h"
#include "report_popups.h"

namespace quordel {
namespace {

// Money cells the view reacts to.
constexpr int kMoneyPlanDate = 6;
// Cell numbers here are compared with a column's GetItemIndex, not its place on screen, so they
// still fit after columns are moved.
constexpr int kMoneyPayDate = 7;
constexpr int kMoneyUserName = 11;
constexpr int kMoneyStoreName = 18;
constexpr int kMoneyStoreBiznum = 19;
constexpr int kMoneyLastCell = 34;
constexpr int kMoneyChoiceCells[] = {8, 9, 21, 26, 31};
constexpr int kMoneyCheckCells[] = {25, 32, 33, 34};
// Client cells.
constexpr int kClientRegDate = 20;
constexpr int kClientLastCell = 20;
constexpr int kClientChoiceCells[] = {6, 18};
constexpr int kClientCheckCells[] = {5, 19};
// Category cells.
constexpr int kCategoryLastCell = 4;

// The look-up kinds of "member/id_check".
constexpr int kCheckUserName = 15;
constexpr int kCheckStoreName = 6;
constexpr int kCheckStoreBiznum = 5;
// This and the next value go into other arguments of the look-up call than the kinds above, so
// sharing the number 5 with kCheckStoreBiznum is no clash.
constexpr int kCheckOs = 5;
constexpr int kCheckOsVersion = 8;

// The host's picker kind for a store.
constexpr int kPickStore = 4;

// Sub-menus of the context menu.
constexpr int kMenuHeader = 0;
// These positions must agree with the popup numbers in kMenuItems, from which RefreshMenuTexts
// fills the same menu.
constexpr int kMenuLeftRows = 1;
constexpr int kMenuRightRows = 2;

// The length is deduced from the array, so a cell table can grow without a count to keep in step.
template <size_t N>
bool IsOneOf(const int (&cells)[N], int cell) {
  for (int c : cells)
    if (c == cell) return true;
  return false;
}

// An id other than money or clients is taken for the categories list; OnListNotify has already
// turned unknown ids away through ListById.
int LastCellOf(UINT id) {
  switch (id) {
    case kMoneyListId:
      return kMoneyLastCell;
    case kClientsListId:
      return kClientLastCell;
    default:
      return kCategoryLastCell;
  }
}

bool IsChoiceCell(UINT id, int cell) {
  if (id == kMoneyListId) return IsOneOf(kMoneyChoiceCells, cell);
  if (id == kClientsListId) return IsOneOf(kClientChoiceCells, cell);
  return false;
}

bool IsCheckCell(UINT id, int cell) {
  if (id == kMoneyListId) return IsOneOf(kMoneyCheckCells, cell);
  if (id == kClientsListId) return IsOneOf(kClientCheckCells, cell);
  return false;
}

bool IsDateCell(UINT id, int cell) {
  if (id == kMoneyListId) return cell == kMoneyPlanDate || cell == kMoneyPayDate;
  if (id == kClientsListId) return cell == kClientRegDate;
  return false;
}

// Whether `record` is one of `records` or of their children.
bool HoldsRecord(CXTPReportRecords* records, const CXTPReportRecord* record) {
  if (!records || !record) return false;
  // Compares addresses and never reads through `record`, so it can be asked about a pointer whose
  // record may already be gone. Each record's children are searched before the next record.
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    if (r == record) return true;
    if (r && r->HasChildren() && HoldsRecord(r->GetChilds(), record)) return true;
  }
  return false;
}

}  // namespace

CMyReportCtrl* CQuordelView::ListById(UINT id) {
  switch (id) {
    case kCategoryListId:
      return &m_wndCategories;
    case kMoneyListId:
      return &m_wndMoney;
    case kClientsListId:
      return &m_wndClients;
    default:
      return nullptr;
  }
}

// The return value says whether the notification was taken; the answer to the list goes into
// *result, which starts at 0. Codes are sorted first, then header clicks and selections are
// handled, and the rest need both a row and a cell.
BOOL CQuordelView::OnListNotify(UINT id, NMHDR* nm, LRESULT* result) {
  CMyReportCtrl* list = ListById(id);
  if (!list || !nm) return FALSE;
  // Gives *result somewhere to go when the caller passes no pointer, so the code below can write
  // to it unchecked.
  LRESULT ignored = 0;
  if (!result) result = &ignored;
  *result = 0;
  switch (nm->code) {
    case XTP_NM_REPORT_COLUMNWIDTHCHANGED:  // the widths go back when the window does
      m_bColumnsChanged = TRUE;
      return TRUE;
    case NM_CLICK:
    case NM_DBLCLK:
      return TRUE;  // taken, nothing to do
    case XTP_NM_REPORT_SELCHANGED:
    case XTP_NM_REPORT_VALUECHANGED:
    case XTP_NM_REPORT_CHECKED:
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
    case XTP_NM_REPORT_REQUESTEDIT:
    case NM_RCLICK:
    case XTP_NM_REPORT_HEADER_RCLICK:
      break;  // these begin as XTP_NM_REPORTRECORDITEM
    default:
      return FALSE;
  }
  // Valid only for the codes let through by the switch above. A new code must be added there, and
  // only if its structure starts the same way.
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  const int cell = item->pColumn ? item->pColumn->GetItemIndex() : -1;
  // Handled before the row check below, since a header click has no row to offer and would be
  // dropped there.
  if (nm->code == XTP_NM_REPORT_HEADER_RCLICK) {
    if (cell < 0) return TRUE;
    // Kept for the commands of the menu: ClickedColumnList reads it for hiding and showing
    // columns, and ChoosePrintTarget lets it win over the right tab.
    m_nClickedList = static_cast<int>(id);
    m_nClickedCol = cell;
    if (CMenu* popup = m_menuContext.GetSafeHmenu() ? m_menuContext.GetSubMenu(kMenuHeader) : nullptr)
      CXTPCommandBars::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
    return TRUE;
  }
  CXTPReportRow* row = item->pRow;
  CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
  if (nm->code == XTP_NM_REPORT_SELCHANGED) {  // a row chosen by the keyboard names no cell
    if (record && id != kCategoryListId) OnReportRowSelChanged(list, id, row, record);
    return TRUE;
  }
  // Every other notification names a row and a cell; without them it is ignored.
  if (!record || cell < 0) return TRUE;
  switch (nm->code) {
    // The look-up runs first, so the row already holds the index found when it is marked modified.
    // The answer is 1 for an ordinary cell from 1 to the list's last one, otherwise 0: in the
    // money list cell 18 gives 1, choice cell 8 gives 0, and 35, past the last cell 34, gives 0.
    case XTP_NM_REPORT_VALUECHANGED: {
      if (id == kMoneyListId && (cell == kMoneyUserName || cell == kMoneyStoreName || cell == kMoneyStoreBiznum))
        LookUpTypedName(record, cell);
      list->SetRecordModified(0, row, record, 1, -1, 0);
      ApplyEmptyRowRule(id, record);
      *result = (cell < 1 || cell > LastCellOf(id) || IsChoiceCell(id, cell)) ? 0 : 1;
      break;
    }
    case XTP_NM_REPORT_CHECKED:
      if (!IsCheckCell(id, cell)) break;
      list->SetRecordModified(0, row, record, 1, -1, 0);
      ApplyEmptyRowRule(id, record);
      *result = 1;
      break;
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      if (IsDateCell(id, cell)) {
        PickCellDate(id, row, item->pColumn, record, item->pItem);
        *result = 1;
      } else if (id == kMoneyListId &&
                 (cell == kMoneyUserName || cell == kMoneyStoreName || cell == kMoneyStoreBiznum)) {
        // Of the three cells let in here, only the store name opens the picker. The call's return
        // value is not used; the click is answered with 1 in each case.
        OnReportItemInPlaceButtonClicked(list, id, row, cell, item->pColumn, 0, 0, record, item->pItem);
        *result = 1;
      }
      break;
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      if (IsDateCell(id, cell)) {
        PickCellDate(id, row, item->pColumn, record, item->pItem);
        *result = 1;
      } else if (IsChoiceCell(id, cell)) {
        // 0 leaves the choice list to the cell.
        *result = OnReportItemComboBoxClicked(list, id, row, cell, item->pColumn, 0, 0, record, item->pItem);
      }
      break;
    case XTP_NM_REPORT_REQUESTEDIT: {
      // The same notification read through its longer structure, because a refusal travels in
      // bCancel and not in *result.
      auto* edit = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(nm);
      if (!_IsReportItemCellEditable(list, id, row, cell, item->pColumn, record, item->pItem)) edit->bCancel = TRUE;
      break;
    }
    case NM_RCLICK:
      // All four fields are set before the menu opens, so that a command picked from it finds the
      // list, column, row and record that were clicked.
      m_nClickedList = static_cast<int>(id);
      m_nClickedCol = cell;
      m_nClickedRow = row->GetIndex();
      m_pClickedRecord = record;
      // Only an answer of 0 lets the standard menu open; another value means the hook has dealt
      // with the click.
      if (_OnReportRowRClicked(id, row, item->pItem, item->pt) == 0) {
        const int sub = id == kCategoryListId ? kMenuLeftRows : kMenuRightRows;
        if (CMenu* popup = m_menuContext.GetSafeHmenu() ? m_menuContext.GetSubMenu(sub) : nullptr)
          CXTPCommandBars::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
      }
      break;
    default:
      break;
  }
  return TRUE;
}

// Sends the typed text to the server check, with the kind chosen by the cell, and passes the
// answer on to _OnNewItemValueAutoSearched. Records that are not money records are left alone.
// Without a login, company and branch go out as 0.
void CQuordelView::LookUpTypedName(CXTPReportRecord* record, int cell) {
  auto* money = dynamic_cast<CMoneyRptCtlRecord*>(record);
  login_info_s* login = m_pLogin ? m_pLogin : GetLoginInfo();
  if (!money) return;
  const CString text = cell == kMoneyUserName    ? money->GetUserNameW()
                       : cell == kMoneyStoreName ? money->GetStoreName()
                                                 : money->GetStoreBiznum();
  const int kind =
      cell == kMoneyUserName ? kCheckUserName : (cell == kMoneyStoreName ? kCheckStoreName : kCheckStoreBiznum);
  TCHAR uid[kMemberTextCapacity] = {}, name[kMemberTextCapacity] = {}, regNum[kMemberTextCapacity] = {},
        tel[kMemberTextCapacity] = {}, hphone[kMemberTextCapacity] = {}, email[kMemberTextCapacity] = {},
        posName[kMemberTextCapacity] = {}, address[kMemberTextCapacity] = {}, message[kMemberTextCapacity] = {};
  int found = 0, code = -1;
  BYTE pos = 0, level = 0;
  app_run_setting_s* settings = m_pAppSettings ? m_pAppSettings : static_cast<app_run_setting_s*>(m_pSharedData);
  GfxLoginIdExistCheck(nullptr, settings, login, kCheckOs, kCheckOsVersion, 0, login ? login->com_idx : 0,
                       login ? login->branch_idx : 0, 0, text.GetString(), uid, name, regNum, tel, hphone, email,
                       posName, nullptr, address, nullptr, kind, 0, 0, 0, &found, &pos, &level, &code, message,
                       nullptr);
  // The business number is only checked; its answer changes nothing.
  if (cell == kMoneyStoreBiznum) return;
  // A negative result is turned into 0 before the cast; as a UINT, -1 would become 4294967295 and
  // pass for a valid index.
  _OnNewItemValueAutoSearched(kMoneyListId, record, cell, static_cast<UINT>(found > 0 ? found : 0), uid, name, regNum,
                              tel, hphone, email, address);
}

void CQuordelView::PickCellDate(UINT id, CXTPReportRow* row, CXTPReportColumn* column, CXTPReportRecord* record,
                                CXTPReportRecordItem* item) {
  CMyReportCtrl* list = ListById(id);
  if (!list) return;
  // The caller may have no item at hand; it is then fetched from the record by the column.
  if (!item && record && column) item = record->GetItem(column);
  // Only an answer of 1 from the date picker counts as an edit that may call for a new empty row;
  // the list is redrawn either way.
  if (GfxShowReportCtrlDate(list, id, row, column, record, item) == 1) ApplyEmptyRowRule(id, record);
  list->RedrawControl();
}

// Keeps one empty row ready for the next entry. If the edited record was that row, it is now in
// use and another is added; if a different record was edited, the waiting row stays. With no such
// row in the list, the first edit adds one.
void CQuordelView::ApplyEmptyRowRule(UINT id, CXTPReportRecord* edited) {
  CMyReportCtrl* list = ListById(id);
  if (!list || !list->GetSafeHwnd()) return;
  // Bit 0x01 switches the rule for the categories, bit 0x02 for money and clients together. With
  // the bit off, an edit only redraws the list.
  const DWORD bit = id == kCategoryListId ? 0x01 : 0x02;
  if (!(m_dwOptionBits & bit)) {
    list->RedrawControl();
    return;
  }
  CXTPReportRecord* empty = id == kMoneyListId     ? static_cast<CXTPReportRecord*>(m_pMoneyEmptyRow)
                            : id == kClientsListId ? m_pEmptyClient
                                                   : m_pEmptyCategory;
  // A list filled again since holds no empty row of ours any more.
  if (empty && !HoldsRecord(list->GetRecords(), empty)) empty = nullptr;
  if (empty && empty != edited) {
    list->RedrawControl();
    return;
  }
  CXTPReportRecord* fresh = nullptr;
  if (id == kMoneyListId) {
    auto* row = new CMoneyRptCtlRecord();
    m_pMoneyEmptyRow = row;
    fresh = row;
  } else if (id == kClientsListId) {
    m_pEmptyClient = fresh = new CClientsRptCtlRecord();
  } else {
    m_pEmptyCategory = fresh = new CCategoryRptCtlRecord();
  }
  list->AddRecord(fresh);
  // The defaults go in before Populate, which builds the visible rows, so the new row appears with
  // them already filled.
  _OnNewDummyRecordAdded(id, edited, fresh);
  list->Populate();
}

// Only a money row gets defaults: the logged-in user, if there is one, and today's local date as
// both plan and pay date. Both come from one reading of the clock, so they cannot fall on
// different days at midnight.
void CQuordelView::_OnNewDummyRecordAdded(UINT id, CXTPReportRecord*, CXTPReportRecord* added) {
  auto* row = dynamic_cast<CMoneyRptCtlRecord*>(added);
  if (id != kMoneyListId || !row) return;
  if (login_info_s* login = m_pLogin ? m_pLogin : GetLoginInfo()) {
    row->SetUserIdx(static_cast<int>(login->user_idx));
    row->SetUserName(LOGIN_INFO_GET_W(*login, user_name).c_str());
  }
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  row->SetPlanDate(now);
  row->SetPayDate(now);
}

void CQuordelView::_OnNewItemValueAutoSearched(UINT id, CXTPReportRecord* record, int cell, UINT found,
                                               LPCTSTR /*foundId*/, LPCTSTR name, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR,
                                               LPCTSTR) {
  auto* row = dynamic_cast<CMoneyRptCtlRecord*>(record);
  if (id != kMoneyListId || !row) return;
  const bool named = name && name[0];
  if (cell == kMoneyUserName) {
    // Set even when nothing was found: 0 then replaces the index of the person named before, so
    // the row cannot pair a new name with an old index. The message comes after the row is
    // updated.
    row->SetUserIdx(static_cast<int>(found));
    // A name the server does not know stays as typed.
    if (named) row->SetUserName(name);
    if (found == 0)
      MessageBox(Keyword(u"user.not.exist", u"User Not Exist").GetString(), u"ERROR", MB_OK | MB_ICONERROR);
  } else if (cell == kMoneyStoreName) {
    row->SetStoreIdx(static_cast<int>(found));
    if (named) row->SetStoreName(name);
    if (found == 0)
      MessageBox(Keyword(u"client.not.exist", u"Client Not Exist").GetString(), u"ERROR", MB_OK | MB_ICONERROR);
  }
}

// Opens the store picker with the name now in the cell as its starting text. The choice does not
// come back through the return value but through OnStorePickAnswered, which gets this view as its
// context.
int CQuordelView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD id, CXTPReportRow*, int a,
                                                   CXTPReportColumn* column, DWORD, int, CXTPReportRecord* record,
                                                   CXTPReportRecordItem*) {
  auto* row = dynamic_cast<CMoneyRptCtlRecord*>(record);
  // The column's own index is preferred; the number passed in serves only when there is no column.
  const int cell = column ? column->GetItemIndex() : a;
  if (id != kMoneyListId || !row || cell != kMoneyStoreName) return 0;
  const CString store = row->GetStoreName();
  SelectUserOrDataFromManagerWnd(kPickStore, store.GetString(), nullptr, kMoneyListId, row, kMoneyStoreName,
                                 m_pLogin ? m_pLogin : GetLoginInfo(), this, &CQuordelView::OnStorePickAnswered);
  return 0;
}

int CQuordelView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD, int,
                                              CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}

// Unpacks the picker's answer for OnStorePicked. No data means there is no choice to apply, and
// the row stays unchanged.
int CQuordelView::OnStorePickAnswered(void* context, int, DWORD, LPCTSTR, void* data) {
  const auto* pick = static_cast<const StorePick*>(data);
  if (!pick) return 0;
  return OnStorePicked(context, pick->listId, pick->record, pick->column, pick->index, pick->name, pick->bizNum);
}

// Writes name, business number and index of the chosen store together, so the three always belong
// to one store. An answer for another list or for a column other than the two store cells is
// ignored.
int CQuordelView::OnStorePicked(void* context, int listId, CXTPReportRecord* record, int column, int index,
                                LPCTSTR name, LPCTSTR bizNum) {
  auto* view = static_cast<CQuordelView*>(context);
  if (!view || listId != static_cast<int>(kMoneyListId) || (column != kMoneyStoreName && column != kMoneyStoreBiznum))
    return 0;
  // The row must still be one of the list's: the list may have been filled
  // again while the picker was open.
  if (!HoldsRecord(view->m_wndMoney.GetRecords(), record)) return 0;
  // Must stay behind the HoldsRecord test: dynamic_cast reads the object, which a refill of the
  // list may have destroyed, while the test only compares addresses.
  auto* row = dynamic_cast<CMoneyRptCtlRecord*>(record);
  if (!row) return 0;
  row->SetStoreName(name ? name : u"");
  row->SetStoreBiznum(bizNum ? bizNum : u"");
  row->SetStoreIdx(index);
  // The pick is an edit of the row: the next save sends it.
  CXTPReportRow* shown = view->m_wndMoney.GetSafeHwnd() ? view->m_wndMoney.GetRows()->Find(row) : nullptr;
  // The same two steps as after a typed edit, in the same order: mark the record, then see whether
  // a new empty row is due. The row pointer is null when the list has no window or does not show
  // the record.
  view->m_wndMoney.SetRecordModified(0, shown, row, 1, -1, 0);
  view->ApplyEmptyRowRule(kMoneyListId, row);
  return 0;
}

}  // namespace quordel
