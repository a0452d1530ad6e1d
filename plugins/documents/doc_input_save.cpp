// Saving a document from the input dialog: the route texts, the values
// handed to the view's save and the uploads of added files.
#include <string>

#include "doc_input_dlg.h"
#include "doc_input_records.h"
#include "doc_uploads.h"
#include "doc_view.h"
#include "platform/ui/msgbox.h"

namespace hestral {
namespace {

constexpr int kMaxPreserveDays = 36500;
constexpr int kCappedPreserveDays = 3650;
// File list columns the upload reads.
constexpr int kFileIndexColumn = 1;
constexpr int kFilePathColumn = 3;  // the dropped file's full path
constexpr int kFileNameColumn = 4;
constexpr int kFileCommentColumn = 12;

// A valid date as SYSTEMTIME; anything else all zero.
SYSTEMTIME SystemTimeOf(const COleDateTime& date) {
  SYSTEMTIME st{};
  if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(st)) return SYSTEMTIME{};
  return st;
}

}  // namespace

int CDocInputDlg::GetApproveRouteString(CMyReportCtrl* report, int* firstUserIdx, CString* firstName, CString* ids,
                                        CString* names, CString* flags) {
  // A row counts with a user index; its name is the name column's.
  return GfxGetApproveRouteString(report, FALSE, firstUserIdx, firstName, ids, names, flags);
}

int CDocInputDlg::SaveDocData(CString* msg, BYTE mode1, BYTE mode2, BYTE mode3, BYTE review) {
  if (msg) msg->Empty();
  // A document that could not be loaded would be overwritten with what the
  // dialog holds of it (an empty body among others).
  if (m_bLoadFailed) {
    if (msg)
      *msg = Keyword(u"doc.load.failed.save", u"The document could not be loaded, so it cannot be saved",
                     u"문서를 불러오지 못해 저장할 수 없습니다");
    return 0;
  }
  // 1. The document type: the chosen combo entry, else the dialog's.
  int docType = m_nDocType;
  if (m_cbDocType && m_cbDocType->GetCurSel() >= 0)
    docType = static_cast<int>(m_cbDocType->GetItemData(m_cbDocType->GetCurSel()));
  // 2, 3. Something to save.
  if (docType == 0) {
    if (msg) *msg = Keyword(u"document.type.error", u"Please select the type of document", u"문서 형태를 선택해 주세요");
    return 0;
  }
  if (!m_bModified) {
    if (msg) *msg = Keyword(u"no.changes", u"No changes", u"No changes");
    return 0;
  }
  // 4. The user's word; anything but Yes keeps the document and the dialog as they are.
  const CString question =
      review == 0 ? Keyword(u"save.confirm", u"Do you want to save the changes?", u"변경 사항을 저장할까요?")
                  : Keyword(u"review.request", u"After the review, you should request a re-payment?",
                            u"리뷰 요청사항을 확인(승인)할까요?");
  if (::MessageBox(m_hWnd, question, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return -1;

  // 5. The cost lines.
  m_nSaveFlag = 1;
  m_fCostTotal = m_fCostSum2 = 0;
  GfxCalcCostSum(&m_rptCosts, &m_strCostDetail, &m_fCostTotal, &m_fCostSum2, nullptr);
  // 6. The routes.
  m_nFirstApproverIdx = 0;
  m_strFirstApproverName.Empty();
  const int approvers = GetApproveRouteString(&m_rptApprovers, &m_nFirstApproverIdx, &m_strFirstApproverName,
                                              &m_strRouteIds, &m_strRouteNames, &m_strRouteFlags);
  m_nApproverCount = static_cast<BYTE>(approvers > 255 ? 255 : approvers);  // a byte on the wire
  GetApproveRouteString(&m_rptReferers, nullptr, nullptr, &m_strRefRouteIds, &m_strRefRouteNames, nullptr);
  // 7. The preservation.
  if (m_nPreserveDays < 0) m_nPreserveDays = 0;
  if (m_nPreserveDays >= kMaxPreserveDays) m_nPreserveDays = kCappedPreserveDays;
  m_dtPreserveEnd = m_dtStart + COleDateTimeSpan(m_nPreserveDays, 0, 0, 0);
  m_dtPreserveEnd.SetStatus(COleDateTime::valid);

  // 8, 9. The document to the view's save, in the view's order.
  DocSaveFields f;
  f.company = m_pLoginInfo ? m_pLoginInfo->com_idx : 0;
  f.branch = m_pLoginInfo ? m_pLoginInfo->branch_idx : 0;
  f.docIndex = m_nDocIdx;
  f.docType = docType;
  f.reserved5 = 0;
  f.leaveType = m_nLeaveType;
  f.formCode = m_strFormCode;
  f.title = m_strTitle;
  f.body = m_strContent;
  f.value11 = 1;
  f.costDetail = m_strCostDetail;
  f.costTotal = m_fCostTotal;
  f.saveFlag = m_nSaveFlag;
  f.costSum2 = m_fCostSum2;
  f.moneyType = m_nPayByte;
  f.payMethod = m_nPayMethod;
  f.oldValue = m_fOldValue;
  f.value = m_fValue;
  f.maxValue = m_fMaxValue;
  f.baseDate = SystemTimeOf(m_dtBase);
  f.startDate = SystemTimeOf(m_dtStart);
  f.endDate = SystemTimeOf(m_dtEnd);
  f.bonusRequest = m_nBonusRequest;
  f.importance = m_nImportance;
  f.halfDay = m_nHalfType;
  f.freeFlag = m_nFree;
  f.preserveDays = m_nPreserveDays;
  f.preserveYears = m_fPreserveYears;
  f.preserveEndDate = SystemTimeOf(m_dtPreserveEnd);
  f.byte32 = 0;
  f.substituteIdx = static_cast<int>(m_nSubstituterIdx);
  f.reporterIdx = static_cast<int>(m_nUserIdx);
  f.value35 = 0;
  f.firstApproverIdx = m_nFirstApproverIdx;
  f.firstApproverName = m_strFirstApproverName;
  f.approverCount = m_nApproverCount;
  f.approverIds = m_strRouteIds;
  f.approverNames = m_strRouteNames;
  f.approverFlags = m_strRouteFlags;
  f.refererIds = m_strRefRouteIds;
  f.refererNames = m_strRefRouteNames;
  f.destination = m_strDestination;
  f.mode1 = mode1;
  f.mode2 = mode2;
  f.mode3 = mode3;
  f.review = review;
  f.clientIdx = static_cast<int>(m_nClientIdx);
  f.clientCompany = m_strClientCompany;
  f.clientCeo = m_strClientCeo;
  f.clientPostcode = m_strClientPostCode;
  f.clientBizNum = m_strClientBizNum;
  f.clientDept = m_strClientDept;
  f.clientName = m_strClientName;
  f.clientNameEng = m_strClientNameEng;
  f.clientTel = m_strClientTel;
  f.clientMobile = m_strClientMobile;
  f.clientFax = m_strClientFax;
  f.clientEmail = m_strClientEmail;
  f.clientUrl = m_strClientHomepage;
  f.clientAddress = m_strClientAddress;
  f.clientBank = m_strBankName;
  f.clientAccount = m_strBankAccNum;
  f.clientAccountOwner = m_strBankOwner;
  int viewOut = 0;
  const int saved = m_pDocView ? m_pDocView->SaveDocToServer(f, &viewOut) : 0;
  // 11. A failed save keeps the values for another try.
  if (saved <= 0) return 0;
  m_bSaved = TRUE;

  // 10. The added and changed files of the saved document.
  CString failed;
  CXTPReportRows* rows = m_rptFiles.GetRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    auto* rec = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    if (!rec || !rec->IsModified()) continue;
    const CString path = rec->GetTextValue(kFilePathColumn);
    const CString comment = rec->GetTextValue(kFileCommentColumn);
    const int fileIdx = static_cast<int>(rec->GetNumberValue(kFileIndexColumn));
    if (m_pDocView->UploadDocFile(saved, fileIdx > 0 ? fileIdx : 0, path, comment) > 0) {
      rec->SetModified(0, 0, 0);  // sent: another try leaves it out
    } else {
      failed.Append(u"\n");
      failed.Append(rec->GetTextValue(kFileNameColumn));
    }
  }
  if (!failed.IsEmpty()) {
    // The document is stored: another try updates it and sends the files still waiting.
    m_nDocIdx = saved;
    if (msg)
      *msg = Keyword(u"file.upload.failed", u"The document was saved, but these files could not be uploaded:",
                     u"문서는 저장되었지만 다음 파일을 올리지 못했습니다:") +
             failed;
    return 0;
  }
  m_bModified = FALSE;
  // 12.
  ResetDocDataGrid();
  return 1;
}

}  // namespace hestral
