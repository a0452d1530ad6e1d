// The input dialog's form grid: its items bound to the dialog's members, the
// load of a stored document, the reshaping by document type and the
// leave-day count of the start and end dates. The grid's table and its
// captions by type are the framework's (doc_grid_items.h).
#include <algorithm>
#include <array>
#include <ctime>

#include "doc_input_dlg.h"
#include "doc_view.h"
#include "my_report_record.h"
#include "platform/ui/msgbox.h"
#include "str_webapi.h"
#include "toolbar_helpers.h"

namespace hestral {
namespace {

constexpr int kDividerPixels = 120;
constexpr int kCostColumnWidth = 60;
constexpr DWORD kLeaveRequestType = 3;

// A date of the reply: valid when the reply had one.
COleDateTime ReplyDate(const SYSTEMTIME& t) {
  COleDateTime date;
  if (t.wYear && t.wMonth && t.wDay) date = COleDateTime(t);
  if (!(t.wYear && t.wMonth && t.wDay)) date.SetStatus(COleDateTime::invalid);
  return date;
}

SYSTEMTIME AsSystemTime(const COleDateTime& date) {
  SYSTEMTIME t{};
  if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(t)) t = SYSTEMTIME{};
  return t;
}

}  // namespace

const DocGridOption* CDocInputDlg::LeaveTypeChoices() {
  // The framework's leave types; this dialog names the maternity leave in English "Request Leave".
  static const std::array<DocGridOption, 9> choices = [] {
    std::array<DocGridOption, 9> c{};
    std::copy_n(GfxDocGridLeaveTypes(), c.size(), c.begin());
    c[5].english = u"Request Leave";
    return c;
  }();
  return choices.data();
}

void* CDocInputDlg::BoundMember(DWORD id) {
  const std::pair<DWORD, void*> members[] = {
      {kItemCode, &m_strCode}, {kItemTitle, &m_strTitle}, {kItemContent, &m_strContent},
      {kItemStartDate, &m_dtStart}, {kItemEndDate, &m_dtEnd}, {kItemBaseDate, &m_dtBase},
      {kItemValue, &m_fValue}, {kItemOldValue, &m_fOldValue}, {kItemMaxValue, &m_fMaxValue},
      {kItemSubstituterIdx, &m_nSubstituterIdx}, {kItemSubstituter, &m_strSubstituter},
      {kItemDestination, &m_strDestination}, {kItemLeaveType, &m_nLeaveType}, {kItemHalfType, &m_nHalfType},
      {kItemFree, &m_nFree}, {kItemBonusRequest, &m_nBonusRequest}, {kItemPayMethod, &m_nPayMethod},
      {kItemPreserveDays, &m_nPreserveDays}, {kItemPreserveYears, &m_fPreserveYears},
      {kItemPreserveEnd, &m_dtPreserveEnd}, {kItemImportance, &m_nImportance}, {kItemUse, &m_nUse},
      {kItemMyName, &m_strMyName}, {kItemMyTel, &m_strMyTel}, {kItemMyAddress, &m_strMyAddress},
      {kItemClientIdx, &m_nClientIdx}, {kItemClientCompany, &m_strClientCompany},
      {kItemClientCeo, &m_strClientCeo}, {kItemClientBizNum, &m_strClientBizNum},
      {kItemClientCorpNum, &m_strClientCorpNum}, {kItemClientDept, &m_strClientDept},
      {kItemClientPosition, &m_strClientPosition}, {kItemClientName, &m_strClientName},
      {kItemClientNameEng, &m_strClientNameEng}, {kItemClientTel, &m_strClientTel},
      {kItemClientMobile, &m_strClientMobile}, {kItemClientFax, &m_strClientFax},
      {kItemClientHomepage, &m_strClientHomepage}, {kItemClientEmail, &m_strClientEmail},
      {kItemClientPostCode, &m_strClientPostCode}, {kItemClientAddress, &m_strClientAddress},
      {kItemBankIdx, &m_nBankIdx}, {kItemBankName, &m_strBankName}, {kItemBankAccNum, &m_strBankAccNum},
      {kItemBankOwner, &m_strBankOwner}, {kItemBankBranch, &m_strBankBranch}, {kItemBankTel, &m_strBankTel},
  };
  for (const auto& [item, member] : members)
    if (item == id) return member;
  return nullptr;
}

// ---- building

int CDocInputDlg::CreateDataGrid(const CRect& rect, CWnd* parent) {
  if (!parent || !parent->GetSafeHwnd()) return 0;
  if (!m_wndGrid.GetSafeHwnd() && !m_wndGrid.Create(rect, parent, kInputGridId, WS_CHILD | WS_TABSTOP)) return 0;
  m_wndGrid.SetTheme(2);
  m_wndGrid.SetVariableItemsHeight(TRUE);
  m_wndGrid.SetViewDivider(static_cast<double>(kDividerPixels) / std::max(1, rect.Width()));
  m_wndGrid.ShowHelp(TRUE);
  m_wndGrid.SetNotifyHandler([this](UINT code, CXTPPropertyGridItem* item) {
    OnGridNotify(code, reinterpret_cast<LPARAM>(item));
  });
  FillDocDataToGrid();
  if (m_pLoginInfo)
    LoadApproversReport(static_cast<int>(m_pLoginInfo->com_idx), static_cast<int>(m_pLoginInfo->user_idx));
  return 1;
}

int CDocInputDlg::FillDocDataToGrid() {
  if (m_wndGrid.GetSafeHwnd()) m_wndGrid.ResetContent();
  m_gridItems.clear();
  GfxDocGridAddCategories(&m_gridItems, &m_wndGrid, m_nLanguageId, this, &CDocInputDlg::KeywordLookup);

  curl_global_init(CURL_GLOBAL_ALL);
  CURL* curl = curl_easy_init();
  // A new document owes nothing to an earlier failed load; a stored one is
  // judged by its own load.
  m_bLoadFailed = FALSE;
  if (m_nDocIdx != 0) LoadDocument(curl);
  if (curl) curl_easy_cleanup(curl);
  curl_global_cleanup();

  GfxDocGridAddItems(
      &m_gridItems, [this](DWORD id) { return BoundMember(id); }, m_nLanguageId, this, &CDocInputDlg::KeywordLookup,
      LeaveTypeChoices());
  GfxDocGridExpandCategories(&m_gridItems);
  if (m_wndGrid.GetSafeHwnd()) m_wndGrid.Refresh();
  return 1;
}

int CDocInputDlg::LoadDocument(CURL* curl) {
  GfxEDMDocInfoClear(&m_docInfo);
  // Built to size: the API base is a setting of any length.
  const std::string url = m_pRunSetting ? ScriptApiUrl(ServiceBasesFrom(m_pRunSetting), kDocsListPath) : std::string();
  int32_t preserveDays = static_cast<int32_t>(m_nPreserveDays);
  SYSTEMTIME baseDate{};
  edm_doc_detail_out_s out{};
  out.user_idx = &m_nUserIdx;
  out.user_name = &m_strMyName;
  out.substituter_name = &m_strSubstituter;
  out.destination = &m_strDestination;
  out.type_idx = &m_nDocTypeIdx;
  BYTE replyType = 0;
  out.type = &replyType;
  out.approver_ids = &m_strApproverIds;
  out.approver_names = &m_strApproverNames;
  out.approve_states = &m_strApproveStates;
  out.approve_comments = &m_strApproveComments;
  out.approve_dates = &m_strApproveDates;
  out.referer_ids = &m_strRefererIds;
  out.referer_names = &m_strRefererNames;
  out.code = &m_strCode;
  out.title = &m_strTitle;
  out.contents = &m_strContent;
  out.importance = &m_nImportance;
  out.option_flag = &m_nHalfType;
  out.free_flag = &m_nFree;
  out.client_company = &m_strClientCompany;
  out.client_com_ceo = &m_strClientCeo;
  out.client_postcode = &m_strClientPostCode;
  out.client_biz_num = &m_strClientBizNum;
  out.client_dept = &m_strClientDept;
  out.client_name = &m_strClientName;
  out.client_tel = &m_strClientTel;
  out.client_hphone = &m_strClientMobile;
  out.client_fax = &m_strClientFax;
  out.client_email = &m_strClientEmail;
  out.client_url = &m_strClientHomepage;
  out.client_address = &m_strClientAddress;
  out.client_bank = &m_strBankName;
  out.client_bank_acc_num = &m_strBankAccNum;
  out.client_bank_owner = &m_strBankOwner;
  out.cost_detail = &m_strCostDetail;
  out.cost_total = &m_fCostTotal;
  out.value_use = &m_fValue;
  out.sent_state = &m_nSentState;
  out.approve_state = &m_nApproveState;
  out.agree_state = &m_nAgreeState;
  out.req_type = &m_nBonusRequest;
  out.is_finished = &m_nFinishedState;
  out.review_state = &m_nReviewState;
  out.base_date = &baseDate;
  out.start_date = &m_stRangeStart;
  out.end_date = &m_stRangeEnd;
  out.preserve_days = &preserveDays;
  out.preserve_year = &m_fPreserveYears;
  out.printform = &m_strPrintForm;
  int code = -1;
  const int read = curl && !url.empty() && m_pLoginInfo
                       ? GfxLoadEDMDocDetail(curl, url.c_str(), m_pRunSetting, m_pLoginInfo, m_nDocIdx, &out, &code)
                       : 0;
  if (read != 1) {
    // Nothing of the stored document is known: its body stays empty and the
    // save refuses until a load succeeds (an empty body would overwrite it).
    m_strContent.Empty();
    m_bLoadFailed = TRUE;
    CString text = Keyword(u"doc.load.failed", u"The document could not be loaded. Please try again",
                           u"문서를 불러오지 못했습니다. 다시 시도해 주세요");
    if (code > 0) text.AppendFormat(u" (%d)", code);
    ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 0;
  }
  m_bLoadFailed = FALSE;
  m_nPreserveDays = preserveDays;
  m_dtBase = ReplyDate(baseDate);
  // A reply without a type names it by the low byte of its type index; with
  // neither, the type the document was opened with stays.
  if (replyType == 0) replyType = static_cast<BYTE>(m_nDocTypeIdx & 0xFF);
  if (replyType != 0) m_nDocType = replyType;
  // The stored period shows in the start and end items; the preservation
  // ends its days after the start.
  if (ReplyDate(m_stRangeStart).GetStatus() == COleDateTime::valid) m_dtStart = ReplyDate(m_stRangeStart);
  if (ReplyDate(m_stRangeEnd).GetStatus() == COleDateTime::valid) m_dtEnd = ReplyDate(m_stRangeEnd);
  m_dtPreserveEnd = m_dtStart + COleDateTimeSpan(static_cast<double>(m_nPreserveDays));
  FillTypeCombo(m_nDocTypeIdx);
  return 1;
}

// ---- the document type

void CDocInputDlg::RefreshUIByDocType(UINT typeIdx, BOOL selectInCombo) {
  if (typeIdx == 0 || !m_pDocView) return;
  m_nDocTypeIdx = typeIdx;
  for (CString* text : {&m_strFormCode, &m_strPrintForm, &m_strColTitle, &m_strCostForm, &m_strFormApproverIds,
                        &m_strFormApproverNames, &m_strFormExtra})
    text->Empty();
  if (const doc_form_data_s* form = m_pDocView->FindDocForm(static_cast<int>(typeIdx))) {
    auto text = [](const TCHAR* t) { return CString(t ? t : u""); };
    m_nDocType = static_cast<BYTE>(form->type & 0xFF);
    m_nPrintFormType = form->printform_type;
    m_nFormImportance = form->importance;
    m_strFormCode = text(form->code);
    m_strFormApproverIds = text(form->approver_ids);
    m_strFormApproverNames = text(form->approver_names);
    if (form->description && form->description[0]) m_strFormText = form->description;
    m_strPrintForm = text(form->printform);
    m_strCostForm = text(form->costform);
    m_strColTitle = text(form->col_title);
    m_strFormExtra = text(form->table_caption);
    m_nCostAdd = form->cost_add ? 1 : 0;
    if (m_rptCosts.GetSafeHwnd() && !m_strColTitle.IsEmpty())
      m_rptCosts.ResetColumnsCaptionAndWidth(m_strColTitle, kCostColumnWidth, 0);
  }
  if (m_nDocType == kLeaveRequestType) {
    double first = 0, second = 0, third = 0;
    const int user = static_cast<int>(m_nUserIdx ? m_nUserIdx : m_pLoginInfo ? m_pLoginInfo->user_idx : 0);
    const int year = m_dtStart.GetStatus() == COleDateTime::valid ? m_dtStart.GetYear()
                                                                   : COleDateTime::GetCurrentTime().GetYear();
    m_pDocView->CheckUserVacation(0, 0, user, &first, &second, &third, year);
    m_fOldValue = second;
    m_fMaxValue = first;
    for (DWORD id : {kItemOldValue, kItemMaxValue})
      if (auto* item = dynamic_cast<CXTPPropertyGridItemDouble*>(GetPropGridItemById(id)))
        item->SetDouble(id == kItemOldValue ? m_fOldValue : m_fMaxValue);
    CalcWorkDaysFromStartToEndById(0, nullptr, m_nHalfType, TRUE);
  }
  RefreshDocDataGridCellsByType(m_nDocType);
  ReArrangeCtrlsByOption(m_nCostAdd, m_nCostAdd != m_nOldCostAdd);
  m_nOldCostAdd = m_nCostAdd;
  SetCostQuantityFormat(m_nDocType);
  if (selectInCombo && m_cbDocType) GfxXTPComboBoxSetCurSelByValue(m_cbDocType, static_cast<int>(typeIdx));
}

void CDocInputDlg::RefreshDocDataGridCellsByType(BYTE docType) {
  GfxDocGridSetTitlesByType(&m_gridItems, docType, m_nLanguageId, this, &CDocInputDlg::KeywordLookup);
  if (m_wndGrid.GetSafeHwnd()) m_wndGrid.Refresh();
}

void CDocInputDlg::ResetDocDataGrid() {
  GfxDocGridResetValues(&m_gridItems);
  if (m_wndGrid.GetSafeHwnd()) m_wndGrid.Refresh();
}

// ---- edits and the leave days

LRESULT CDocInputDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
  auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
  if (code != XTP_PGN_ITEMVALUE_CHANGED || !item || item->GetID() == 0) return 0;
  if (item->IsValueChanged()) m_bModified = TRUE;
  CalcWorkDaysFromStartToEndById(item->GetID(), item, m_nHalfType, FALSE);
  return 0;
}

int CDocInputDlg::CalcWorkDaysFromStartToEndById(DWORD id, CXTPPropertyGridItem* item, BYTE halfFlags, BOOL forced) {
  BOOL fixEnd = FALSE;
  switch (id) {
    case kItemStartDate:
      SetCostRowsDate(m_dtStart);
      fixEnd = TRUE;
      break;
    case kItemEndDate:
      break;
    case kItemSubstituter: {
      if (!item) return 0;
      CString name;
      const int found = GfxDocLookupSubstitute(m_pRunSetting, m_pLoginInfo, item->GetValue().GetString(), &name);
      if (auto* index = dynamic_cast<CXTPPropertyGridItemNumberDWord*>(GetPropGridItemById(kItemSubstituterIdx)))
        index->SetNumber(found > 0 ? static_cast<DWORD>(found) : 0, 0, 1);
      else
        m_nSubstituterIdx = found > 0 ? static_cast<DWORD>(found) : 0;
      if (found > 0) item->SetValue(name);
      return 0;
    }
    default:
      if (!forced) return 0;
      break;
  }
  BOOL fixed = FALSE;
  m_fValue = CalcWorkDaysFromStartToEnd(m_dtStart, m_dtEnd, fixEnd, &fixed, halfFlags);
  if (fixed) {
    m_dtEnd = m_dtStart;
    if (auto* end = dynamic_cast<CXTPPropertyGridItemDate*>(GetPropGridItemById(kItemEndDate))) end->SetDate(m_dtEnd);
  }
  if (auto* value = dynamic_cast<CXTPPropertyGridItemDouble*>(GetPropGridItemById(kItemValue)))
    value->SetDouble(m_fValue);
  return 1;
}

double CDocInputDlg::CalcWorkDaysFromStartToEnd(COleDateTime start, COleDateTime end, BOOL fixEnd, BOOL* fixed,
                                                BYTE halfFlags) {
  const SYSTEMTIME first = AsSystemTime(start);
  SYSTEMTIME last = AsSystemTime(end);
  int corrected = 0;
  const double days = GfxCountLeaveWorkDays(&first, &last, fixEnd, &corrected, halfFlags);
  if (fixed) *fixed = corrected ? TRUE : FALSE;
  return days;
}

}  // namespace hestral
