// The input dialog's four lists: the approver and referer fetches, the cost
// rows, dropped files and the lists' notifications. The rows are the
// framework's list rows (doc_input_records.h); the traffic and the file facts
// are doc_input_replies.h's.
#include <memory>
#include <string>
#include <vector>

#include "doc_input_dlg.h"
#include "doc_input_records.h"
#include "doc_input_replies.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "report_popups.h"

namespace hestral {
namespace {

constexpr COLORREF kNumberGrey = RGB(224, 224, 224);
constexpr BYTE kOneDecimalDocType = 13;
constexpr int kCostQuantityColumn = 7;
constexpr int kCostDateColumn = 2;
constexpr int kReplyAsUtf16 = 2;  // the encoding value handed with a converted reply

// The list option bit that appends a blank row after an edit of a list's last row.
DWORD BlankRowBit(UINT id) {
  return id == kInputApproverListId || id == kInputCostListId ? kInputBlankApproverCostRow
                                                              : kInputBlankRefererFileRow;
}

bool InList(int column, std::initializer_list<int> columns) {
  for (int c : columns)
    if (c == column) return true;
  return false;
}
bool InRange(int column, int first, int last) { return column >= first && column <= last; }

// The date columns of each list.
bool IsDateColumn(UINT id, int column) {
  switch (id) {
    case kInputApproverListId:
      return InList(column, {10, 11});
    case kInputRefererListId:
      return column == 10;
    case kInputCostListId:
      return column == 2;
    case kInputFileListId:
      return column == 13;
    default:
      return false;
  }
}
// The option columns whose in-place button is offered to OnReportItemComboBoxClicked.
bool IsComboColumn(UINT id, int column) {
  switch (id) {
    case kInputApproverListId:
      return InRange(column, 6, 8);
    case kInputRefererListId:
      return InList(column, {6, 7});
    case kInputCostListId:
      return column == 14;
    default:
      return false;
  }
}
// The columns whose value change the dialog reports as handled.
bool IsHandledEdit(UINT id, int column) {
  switch (id) {
    case kInputApproverListId:
      return InRange(column, 1, 5) || InRange(column, 9, 11);
    case kInputRefererListId:
      return InRange(column, 1, 5) || InRange(column, 8, 10);
    case kInputCostListId:
      return InRange(column, 1, 13) || column == 15;
    case kInputFileListId:
      return InRange(column, 1, 13);
    default:
      return false;
  }
}
// The check column of each list (-1: none).
int CheckColumn(UINT id) {
  switch (id) {
    case kInputApproverListId:
    case kInputRefererListId:
      return 4;
    case kInputCostListId:
      return 12;
    default:
      return -1;
  }
}
// The context sub-menu of each list.
int SubMenuOf(UINT id) {
  switch (id) {
    case kInputApproverListId:
      return 1;
    case kInputRefererListId:
      return 2;
    case kInputCostListId:
      return 3;
    case kInputFileListId:
      return 4;
    default:
      return 0;
  }
}

CMyReportRecordBase* NewBlankRow(UINT id) {
  switch (id) {
    case kInputApproverListId:
      return new CApproverRptCtlRecord();
    case kInputRefererListId:
      return new CRefererRptCtlRecord();
    case kInputCostListId:
      return new CDocCostRptCtlRecord();
    default:
      return new CFilesRptCtlRecord();
  }
}

// Clears a flag when the call ends, however it ends.
struct BusyFlag {
  explicit BusyFlag(BOOL& flag) : flag_(flag) { flag_ = TRUE; }
  ~BusyFlag() { flag_ = FALSE; }
  BOOL& flag_;
};

int ColumnOf(const XTP_NM_REPORTRECORDITEM* nm) { return nm && nm->pColumn ? nm->pColumn->GetItemIndex() : -1; }

}  // namespace

// ---- the approver list

int CDocInputDlg::LoadApproversReport(int companyIdx, int userIdx) {
  if (!m_pRunSetting || !m_pLoginInfo) return 0;
  const std::string reply = FetchApproverReply(m_pRunSetting, *m_pLoginInfo, companyIdx, userIdx);
  if (reply.empty()) return 0;  // no reply: the lists stay as they are
  const std::u16string text = platform::Utf8ToWide(reply);
  ParseApproversXMLData(text.c_str(), kReplyAsUtf16);
  return 0;
}

int CDocInputDlg::ParseApproversXMLData(const TCHAR* reply, int /*encoding*/) {
  // Both lists start again: a second reply must not add its referers to the first's.
  m_rptApprovers.ResetContent(FALSE);
  m_rptReferers.ResetContent(FALSE);
  m_pBlankApprover = m_pBlankReferer = nullptr;
  const ApproverReply parsed = ParseApproverReply(reply ? platform::WideToUtf8(reply) : std::string());
  for (const RouteUser& u : parsed.approvers)
    m_rptApprovers.AddRecord(new CApproverRptCtlRecord(u.userIdx, parsed.companyIdx, u.seq, 1, u.name.c_str(),
                                                       u.officePos, u.approveType, 0, u"", nullptr, nullptr, FALSE));
  for (const RouteUser& u : parsed.referers)
    m_rptReferers.AddRecord(
        new CRefererRptCtlRecord(0, 0, u.seq, 1, u.name.c_str(), u.officePos, u.approveType, u"", u"", nullptr, FALSE));
  m_rptApprovers.Populate();
  m_rptReferers.Populate();
  return static_cast<int>(parsed.approvers.size());
}

// ---- the referer list of an approver

CXTPReportRecord* CDocInputDlg::Load_RefererRptCtl_List(CURL* curl, int approverIdx, BOOL readRange, BOOL addBlank,
                                                        DWORD /*conditions*/, summary_data_group_map_t* sumGroups,
                                                        tax_rate_list_t* taxRates, int* rowCount, int* totalCount) {
  if (rowCount) *rowCount = 0;
  if (totalCount) *totalCount = 0;
  if (m_bRefererLoading || !m_pLoginInfo) return nullptr;
  BusyFlag busy(m_bRefererLoading);
  m_rptReferers.ResetContent(FALSE);
  m_pBlankReferer = nullptr;

  SYSTEMTIME from{}, to{};
  const SYSTEMTIME *start = nullptr, *end = nullptr;
  if (approverIdx != 0 && readRange) {
    if (m_dtcStart.GetSafeHwnd() && m_dtcStart.GetTime(&from) == GDT_VALID) {
      from.wHour = from.wMinute = from.wSecond = from.wMilliseconds = 0;
      start = &from;
    }
    if (m_dtcEnd.GetSafeHwnd() && m_dtcEnd.GetTime(&to) == GDT_VALID) {
      to.wHour = 23;
      to.wMinute = to.wSecond = 55;
      to.wMilliseconds = 0;
      end = &to;
    }
  }
  RefererFetchFields fields;
  fields.ct0 = m_nFetchCt0;
  fields.prj0 = m_nFetchPrj0;
  fields.ptp0 = m_nFetchPtp0;
  fields.co2 = m_nFetchCo2;
  fields.br2 = m_nFetchBr2;
  fields.div2 = m_nFetchDiv2;
  fields.team2 = m_nFetchTeam2;
  fields.dept2 = m_nFetchDept2;
  fields.all = m_nFetchAll;
  fields.year = m_nFetchYear;
  fields.month = m_nFetchMonth;

  std::unique_ptr<CURL, void (*)(CURL*)> own(nullptr, curl_easy_cleanup);
  if (!curl) {
    own.reset(curl_easy_init());
    curl = own.get();
  }
  const RefererReply reply =
      FetchRefererReply(curl, m_pRunSetting, *m_pLoginInfo, approverIdx, start, end, fields, sumGroups, taxRates);

  CXTPReportRecord* first = nullptr;
  if (addBlank && (m_dwListOptions & kInputBlankRefererFileRow))
    first = m_rptReferers.AddRecord(NewBlankRow(kInputRefererListId));
  int added = 0;
  if (reply.ok) {
    if (totalCount) *totalCount = reply.total;
    CXTPReportRecords* records = m_rptReferers.GetRecords();
    for (const RefererItem& item : reply.items) {
      auto* rec = new CRefererRptCtlRecord(item.userIdx, item.companyIdx, item.seq, item.on, item.name.c_str(),
                                           item.officePos, item.approveType, item.state.c_str(),
                                           item.comment.c_str(), item.agreeDate ? &*item.agreeDate : nullptr, FALSE);
      const int blankAt = first ? records->IndexOf(first) : -1;
      if (blankAt >= 0)
        records->InsertAt(blankAt, rec);
      else
        m_rptReferers.AddRecord(rec);
      ++added;
    }
  }
  if (m_dwListOptions != 0) m_pBlankReferer = m_rptReferers.AddRecord(NewBlankRow(kInputRefererListId));
  m_rptReferers.Populate();
  if (rowCount) *rowCount = added;
  return first;
}

// ---- the cost list

void CDocInputDlg::AddEmptyCostRows(int count) {
  CXTPReportRecord* last = nullptr;
  for (int i = 0; i < count; ++i) last = m_rptCosts.AddRecord(NewBlankRow(kInputCostListId));
  if (last) m_pBlankCost = last;
  SetCostQuantityFormat(m_nDocType);
  m_rptCosts.Populate();
}

void CDocInputDlg::SetCostQuantityFormat(BYTE docType) {
  const bool oneDecimal = docType == kOneDecimalDocType;
  CXTPReportRecords* records = m_rptCosts.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* rec = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i));
    if (!rec || rec->GetItemCount() <= kCostQuantityColumn) continue;
    rec->SetItem(kCostQuantityColumn, new CMyReportRecordItemNumber(rec->GetNumberValue(kCostQuantityColumn),
                                                                    oneDecimal ? 1 : 0,
                                                                    oneDecimal ? u"%.1lf" : u"%.0lf", u"",
                                                                    kNumberGrey, 0));
  }
  m_rptCosts.RedrawControl();
}

void CDocInputDlg::SetCostRowsDate(const COleDateTime& date) {
  SYSTEMTIME day{};
  if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(day)) return;
  CXTPReportRecords* records = m_rptCosts.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i)
    if (auto* rec = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i))) rec->SetDateValue(kCostDateColumn, day);
  m_rptCosts.RedrawControl();
}

// ---- dropped files

void CDocInputDlg::OnDropFiles(HDROP drop) {
  const int company = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->com_idx) : 0;
  const int user = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0;
  const std::u16string userName = m_pLoginInfo ? LOGIN_INFO_GET_W(*m_pLoginInfo, user_name) : std::u16string();
  const UINT count = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // A path too long for a file row is skipped whole: a cut path would name another file.
    const UINT length = ::DragQueryFile(drop, i, nullptr, 0);
    std::u16string path(length + 1, u'\0');
    ::DragQueryFile(drop, i, path.data(), length + 1);
    path.resize(length);
    const std::optional<DroppedFile> file = ReadDroppedFile(path);
    if (!file) continue;
    m_rptFiles.AddRecord(new CFilesRptCtlRecord(0, company, file->path.c_str(), file->name.c_str(), u"", u"", user,
                                                userName.c_str(), u"", file->size, u"", u"", &file->modified, TRUE));
  }
  ::DragFinish(drop);
  m_rptFiles.Populate();
}

// ---- notifications

BOOL CDocInputDlg::OnListNotify(UINT id, NMHDR* hdr, LRESULT* result) {
  if (!hdr || (id != kInputApproverListId && id != kInputRefererListId && id != kInputCostListId &&
               id != kInputFileListId))
    return FALSE;
  switch (hdr->code) {
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      _OnReportInPlaceButtonClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      _OnReportButtonClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_VALUECHANGED:
      _OnReportValueChanged(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_CHECKED:
      _OnReportValueChecked(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_REQUESTEDIT:
      _OnReportRequestEdit(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_SELCHANGED:
      _OnReportSelChanged(id, hdr, result);
      return TRUE;
    case NM_RCLICK:
      _OnReportItemRClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_HEADER_RCLICK:
      _OnReportHeaderRClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_BEGINDRAG:
    case XTP_NM_REPORT_RECORDS_DROPPED:
    case XTP_NM_REPORT_COLUMNWIDTHCHANGED:
      return TRUE;  // row drags and column widths have no further effect
    default:
      return FALSE;
  }
}

namespace {

// A list of the dialog and the pointer to its blank last row.
struct DialogList {
  CMyReportCtrl* report = nullptr;
  CXTPReportRecord** blank = nullptr;
};
DialogList ListOf(CDocInputDlg& dlg, UINT id) {
  switch (id) {
    case kInputApproverListId:
      return {&dlg.m_rptApprovers, &dlg.m_pBlankApprover};
    case kInputRefererListId:
      return {&dlg.m_rptReferers, &dlg.m_pBlankReferer};
    case kInputCostListId:
      return {&dlg.m_rptCosts, &dlg.m_pBlankCost};
    case kInputFileListId:
      return {&dlg.m_rptFiles, &dlg.m_pBlankFile};
    default:
      return {};
  }
}

// After an edit: with the list's option bit, an edit of the blank last row
// (or of any row while there is none) appends a new blank row.
void ApplyBlankRowRule(const DialogList& list, CXTPReportRecord* edited, UINT id, DWORD options) {
  if (!(options & BlankRowBit(id))) return;
  if (*list.blank && *list.blank != edited) return;
  *list.blank = list.report->AddRecord(NewBlankRow(id));
  list.report->Populate();
}

}  // namespace

void CDocInputDlg::_OnReportInPlaceButtonClick(UINT id, NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  const int column = ColumnOf(nm);
  if (result) *result = 0;
  const DialogList list = ListOf(*this, id);
  if (!list.report || !nm || !nm->pRow) return;
  if (IsComboColumn(id, column)) {
    OnReportItemComboBoxClicked(list.report, id, nm->pRow, column);
    return;
  }
  if (!IsDateColumn(id, column)) return;
  CXTPReportRecord* record = nm->pRow->GetRecord();
  if (GfxShowReportCtrlDate(list.report, id, nm->pRow, nm->pColumn, record, nm->pItem) == 1)
    ApplyBlankRowRule(list, record, id, m_dwListOptions);
  list.report->RedrawControl();
  if (result) *result = 1;
}

void CDocInputDlg::_OnReportButtonClick(UINT id, NMHDR* hdr, LRESULT* result) {
  // The item buttons of the date cells open the same picker.
  _OnReportInPlaceButtonClick(id, hdr, result);
}

void CDocInputDlg::_OnReportValueChanged(UINT id, NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  const int column = ColumnOf(nm);
  if (result) *result = 0;
  const DialogList list = ListOf(*this, id);
  if (!list.report || !nm || !nm->pRow) return;
  CXTPReportRecord* record = nm->pRow->GetRecord();
  list.report->SetRecordModified(0, nm->pRow, record, 1, -1, 0);
  ApplyBlankRowRule(list, record, id, m_dwListOptions);
  if (result) *result = IsHandledEdit(id, column) ? 1 : 0;
}

void CDocInputDlg::_OnReportValueChecked(UINT id, NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  const int column = ColumnOf(nm);
  if (result) *result = 0;
  const DialogList list = ListOf(*this, id);
  if (!list.report || !nm || !nm->pRow || column < 0 || column != CheckColumn(id)) return;
  CXTPReportRecord* record = nm->pRow->GetRecord();
  list.report->SetRecordModified(0, nm->pRow, record, 1, -1, 0);
  ApplyBlankRowRule(list, record, id, m_dwListOptions);
  if (result) *result = 1;
}

void CDocInputDlg::_OnReportRequestEdit(UINT id, NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(hdr);
  if (nm) nm->bCancel = FALSE;
  if (result) *result = 1;  // every cell of the four lists may be edited
}

void CDocInputDlg::_OnReportSelChanged(UINT id, NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  CMyReportCtrl* report = ListOf(*this, id).report;
  if (!report) return;
  CXTPReportRow* row = report->GetFocusedRow();
  CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
  if (OnReportRowSelChanged(report, id, row, record) || id != kInputApproverListId || !record) return;
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  if (!rec) return;
  m_nSelApproverIdx = static_cast<int>(rec->GetNumberValue(1));
  HCURSOR previous = m_nSelApproverIdx != 0 ? ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)) : nullptr;
  Load_RefererRptCtl_List(nullptr, m_nSelApproverIdx, TRUE, TRUE, 0, nullptr, nullptr, nullptr, nullptr);
  if (m_nSelApproverIdx != 0) ::SetCursor(previous);
}

void CDocInputDlg::_OnReportItemRClick(UINT id, NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (result) *result = 0;
  if (!nm || !nm->pRow) return;
  m_nRClickListId = id;
  m_nRClickColumn = ColumnOf(nm);
  m_nRClickRow = nm->pRow->GetIndex();
  m_pRClickRecord = nm->pRow->GetRecord();
  if (_OnReportRowRClicked(id, nm->pRow, nm->pItem, nm->pt)) return;
  _ShowReportContextMenu(id, SubMenuOf(id), nm->pt);
  if (result) *result = 1;
}

void CDocInputDlg::_OnReportHeaderRClick(UINT id, NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (result) *result = 0;
  m_nRClickListId = id;
  m_nRClickColumn = ColumnOf(nm);
  m_nRClickRow = -1;
  m_pRClickRecord = nullptr;
  _ShowReportContextMenu(id, 0, nm ? nm->pt : POINT{});
  if (result) *result = 1;
}

void CDocInputDlg::_ShowReportContextMenu(UINT /*id*/, int subMenu, POINT at) {
  // The dialog's menu is never loaded, so nothing shows.
  if (!m_menuContext.GetSafeHmenu()) return;
  CMenu* popup = m_menuContext.GetSubMenu(subMenu);
  if (popup) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

BOOL CDocInputDlg::_IsReportItemCellEditable(CMyReportCtrl*, UINT, CXTPReportRow*, int) { return TRUE; }
int CDocInputDlg::_OnNewItemParsed(UINT, int, CXTPReportRecord*) { return 0; }
BOOL CDocInputDlg::_OnReportRowRClicked(UINT, CXTPReportRow*, CXTPReportRecordItem*, POINT) { return FALSE; }
BOOL CDocInputDlg::OnReportRowSelChanged(CMyReportCtrl*, UINT, CXTPReportRow*, CXTPReportRecord*) { return FALSE; }
BOOL CDocInputDlg::OnReportItemComboBoxClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int) { return FALSE; }
BOOL CDocInputDlg::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int) { return FALSE; }

}  // namespace hestral
