// The rows of the business lists.
#include "business_records.h"

#include <cmath>

#include "record_cells_local.h"
#include "report_cell_buttons.h"

namespace {
constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";

CXTPReportRecordItem* Button(CXTPReportRecordItem* cell, LPCTSTR caption, UINT icon) {
  GfxReportItemCellAddBtn(cell, caption, icon, SIZE{22, 0}, 2, 1);
  return cell;
}

CXTPReportRecordItem* DateCell(const SYSTEMTIME* time) { return new CMyReportRecordItemDate(time, kDateFormat); }
}  // namespace

// ---- CCategoryRptCtlRecord ----------------------------------------------------------
CCategoryRptCtlRecord::CCategoryRptCtlRecord(int idx, int comIdx, LPCTSTR title, int typeIdx, int flag, int docCnt,
                                             int modified) {
  AddItem(report::NewTextCell(u""));
  AddItem(report::NewIndexCell(idx));
  AddItem(report::NewIndexCell(comIdx));
  AddItem(report::NewIndexCell(typeIdx));
  AddItem(report::NewTextCell(title));
  AddItem(report::NewIndexCell(flag));
  AddItem(report::NewIndexCell(docCnt));
  SetModified(modified, 0, -1);
}

CCategoryRptCtlRecord::~CCategoryRptCtlRecord() = default;

int CCategoryRptCtlRecord::GetIdx() { return report::TruncToInt(GetNumberValue(1)); }
void CCategoryRptCtlRecord::SetIdx(int value) { SetNumberValue(1, value); }
int CCategoryRptCtlRecord::GetComIdx() { return report::TruncToInt(GetNumberValue(2)); }
void CCategoryRptCtlRecord::SetComIdx(int value) { SetNumberValue(2, value); }
int CCategoryRptCtlRecord::GetTypeIdx() { return report::TruncToInt(GetNumberValue(3)); }
void CCategoryRptCtlRecord::SetTypeIdx(int value) { SetNumberValue(3, value); }
CString CCategoryRptCtlRecord::GetTitle() { return GetTextValue(4); }
void CCategoryRptCtlRecord::SetTitle(LPCTSTR value) { SetTextValue(4, value); }
int CCategoryRptCtlRecord::GetFlag() { return report::TruncToInt(GetNumberValue(5)); }
int CCategoryRptCtlRecord::GetDocCnt() { return report::TruncToInt(GetNumberValue(6)); }

// ---- CClientsRptCtlRecord -----------------------------------------------------------
CClientsRptCtlRecord::CClientsRptCtlRecord(int idx, int comIdx, int branchIdx, int projectIdx, int isValid,
                                           DWORD clientType, LPCTSTR title, LPCTSTR bizNum, LPCTSTR ceo, LPCTSTR tel,
                                           LPCTSTR innerTel, int bankIdx, LPCTSTR bankName, LPCTSTR bankNum,
                                           LPCTSTR bankOwner, LPCTSTR address, LPCTSTR description, DWORD countryCode,
                                           int isFavor, const SYSTEMTIME* regDate, int modified) {
  AddItem(report::NewTextCell(u""));
  AddItem(report::NewIndexCell(idx));
  AddItem(report::NewIndexCell(comIdx));
  AddItem(report::NewIndexCell(branchIdx));
  AddItem(report::NewIndexCell(projectIdx));
  AddItem(new CMyReportRecordItemCheck(isValid));
  AddItem(new CMyRecItemOptions(clientType));
  for (LPCTSTR text : {title, bizNum, ceo, tel, innerTel}) AddItem(report::NewTextCell(text));
  AddItem(report::NewIndexCell(bankIdx));
  for (LPCTSTR text : {bankName, bankNum, bankOwner, address, description}) AddItem(report::NewTextCell(text));
  AddItem(new CMyRecItemOptions(countryCode));
  AddItem(new CMyReportRecordItemCheck(isFavor));
  AddItem(DateCell(regDate));
  SetModified(modified, 0, -1);
}

CClientsRptCtlRecord::~CClientsRptCtlRecord() = default;

int CClientsRptCtlRecord::GetIdx() { return report::TruncToInt(GetNumberValue(1)); }
void CClientsRptCtlRecord::SetIdx(int value) { SetNumberValue(1, value); }
int CClientsRptCtlRecord::GetComIdx() { return report::TruncToInt(GetNumberValue(2)); }
void CClientsRptCtlRecord::SetComIdx(int value) { SetNumberValue(2, value); }
int CClientsRptCtlRecord::GetBranchIdx() { return report::TruncToInt(GetNumberValue(3)); }
void CClientsRptCtlRecord::SetBranchIdx(int value) { SetNumberValue(3, value); }
int CClientsRptCtlRecord::GetProjectIdx() { return report::TruncToInt(GetNumberValue(4)); }
void CClientsRptCtlRecord::SetProjectIdx(int value) { SetNumberValue(4, value); }
int CClientsRptCtlRecord::GetIsValid() { return GetCheckValue(5); }
void CClientsRptCtlRecord::SetIsValid(int value) { SetCheckValue(5, value); }
DWORD CClientsRptCtlRecord::GetClientType() { return GetOptionsValue(6); }
CString CClientsRptCtlRecord::GetClientTypeText(CXTPReportColumns* columns) { return GetOptionsText(6, columns); }
void CClientsRptCtlRecord::SetClientType(DWORD value) { SetOptionsValue(6, value); }
CString CClientsRptCtlRecord::GetTitle() { return GetTextValue(7); }
void CClientsRptCtlRecord::SetTitle(LPCTSTR value) { SetTextValue(7, value); }
CString CClientsRptCtlRecord::GetBizNum() { return GetTextValue(8); }
void CClientsRptCtlRecord::SetBizNum(LPCTSTR value) { SetTextValue(8, value); }
CString CClientsRptCtlRecord::GetCeo() { return GetTextValue(9); }
void CClientsRptCtlRecord::SetCeo(LPCTSTR value) { SetTextValue(9, value); }
CString CClientsRptCtlRecord::GetTel() { return GetTextValue(10); }
void CClientsRptCtlRecord::SetTel(LPCTSTR value) { SetTextValue(10, value); }
CString CClientsRptCtlRecord::GetInnerTel() { return GetTextValue(11); }
void CClientsRptCtlRecord::SetInnerTel(LPCTSTR value) { SetTextValue(11, value); }
int CClientsRptCtlRecord::GetBankIdx() { return report::TruncToInt(GetNumberValue(12)); }
void CClientsRptCtlRecord::SetBankIdx(int value) { SetNumberValue(12, value); }
CString CClientsRptCtlRecord::GetBankName() { return GetTextValue(13); }
void CClientsRptCtlRecord::SetBankName(LPCTSTR value) { SetTextValue(13, value); }
CString CClientsRptCtlRecord::GetBankNum() { return GetTextValue(14); }
void CClientsRptCtlRecord::SetBankNum(LPCTSTR value) { SetTextValue(14, value); }
CString CClientsRptCtlRecord::GetBankOwner() { return GetTextValue(15); }
void CClientsRptCtlRecord::SetBankOwner(LPCTSTR value) { SetTextValue(15, value); }
CString CClientsRptCtlRecord::GetAddress() { return GetTextValue(16); }
void CClientsRptCtlRecord::SetAddress(LPCTSTR value) { SetTextValue(16, value); }
CString CClientsRptCtlRecord::GetDescription() { return GetTextValue(17); }
void CClientsRptCtlRecord::SetDescription(LPCTSTR value) { SetTextValue(17, value); }
DWORD CClientsRptCtlRecord::GetCountryCode() { return GetOptionsValue(18); }
CString CClientsRptCtlRecord::GetCountryCodeText(CXTPReportColumns* columns) { return GetOptionsText(18, columns); }
void CClientsRptCtlRecord::SetCountryCode(DWORD value) { SetOptionsValue(18, value); }
int CClientsRptCtlRecord::GetIsFavor() { return GetCheckValue(19); }
void CClientsRptCtlRecord::SetIsFavor(int value) { SetCheckValue(19, value); }
int CClientsRptCtlRecord::GetRegDate(SYSTEMTIME& out) { return GetDateValue(20, out, nullptr, u'-'); }
void CClientsRptCtlRecord::SetRegDate(SYSTEMTIME value) { SetDateValue(20, value); }

// ---- CDocsRptCtlRecord --------------------------------------------------------------
CDocsRptCtlRecord::CDocsRptCtlRecord(int idx, int comIdx, LPCTSTR code, DWORD docCate, DWORD docType, LPCTSTR title,
                                     int reporterIdx, LPCTSTR reporter, const SYSTEMTIME* regDate,
                                     const SYSTEMTIME* startDate, const SYSTEMTIME* endDate, UINT64 costTotal,
                                     DWORD reportState, DWORD approveState, DWORD reviewState, int approvalLineIdx,
                                     LPCTSTR approvalLine, int isFinished, LPCTSTR nextApprover, int approveCnt,
                                     DWORD agreeState, LPCTSTR lastApprover, LPCTSTR attachment, LPCTSTR docPrint,
                                     LPCTSTR extraText, DWORD onReceipt, int modified) {
  AddItem(report::NewTextCell(u""));
  AddItem(report::NewIndexCell(idx));
  AddItem(report::NewIndexCell(comIdx));
  AddItem(report::NewTextCell(code));
  AddItem(new CMyRecItemOptions(docCate));
  AddItem(new CMyRecItemOptions(docType));
  Button(Button(AddItem(report::NewTextCell(title)), u"수정", 0), u"보기", 1);
  AddItem(report::NewIndexCell(reporterIdx));
  Button(AddItem(report::NewTextCell(reporter)), u"수정", 0);
  AddItem(DateCell(regDate));
  AddItem(DateCell(startDate));
  AddItem(DateCell(endDate));
  AddItem(new CMyReportRecordItemUInt64(costTotal));
  AddItem(new CMyRecItemOptions(reportState));
  AddItem(new CMyRecItemOptions(approveState));
  AddItem(new CMyRecItemOptions(reviewState));
  AddItem(report::NewIndexCell(approvalLineIdx));
  AddItem(report::NewTextCell(approvalLine));
  AddItem(new CMyReportRecordItemCheck(isFinished));
  AddItem(report::NewTextCell(nextApprover));
  AddItem(report::NewIndexCell(approveCnt));
  AddItem(new CMyRecItemOptions(agreeState));
  AddItem(report::NewTextCell(lastApprover));
  Button(AddItem(report::NewTextCell(attachment)), u"...", 0);
  Button(AddItem(report::NewTextCell(docPrint)), u"...", 0);
  AddItem(report::NewTextCell(extraText));
  AddItem(new CMyRecItemOptions(onReceipt));
  SetModified(modified, 0, -1);
}

CDocsRptCtlRecord::~CDocsRptCtlRecord() = default;

int CDocsRptCtlRecord::GetIdx() { return report::TruncToInt(GetNumberValue(1)); }
void CDocsRptCtlRecord::SetIdx(int value) { SetNumberValue(1, value); }
int CDocsRptCtlRecord::GetComIdx() { return report::TruncToInt(GetNumberValue(2)); }
void CDocsRptCtlRecord::SetComIdx(int value) { SetNumberValue(2, value); }
CString CDocsRptCtlRecord::GetCode() { return GetTextValue(3); }
void CDocsRptCtlRecord::SetCode(LPCTSTR value) { SetTextValue(3, value); }
DWORD CDocsRptCtlRecord::GetDocCate() { return GetOptionsValue(4); }
CString CDocsRptCtlRecord::GetDocCateText(CXTPReportColumns* columns) { return GetOptionsText(4, columns); }
void CDocsRptCtlRecord::SetDocCate(DWORD value) { SetOptionsValue(4, value); }
DWORD CDocsRptCtlRecord::GetDocType() { return GetOptionsValue(5); }
CString CDocsRptCtlRecord::GetDocTypeText(CXTPReportColumns* columns) { return GetOptionsText(5, columns); }
void CDocsRptCtlRecord::SetDocType(DWORD value) { SetOptionsValue(5, value); }
CString CDocsRptCtlRecord::GetTitle() { return GetTextValue(6); }
void CDocsRptCtlRecord::SetTitle(LPCTSTR value) { SetTextValue(6, value); }
int CDocsRptCtlRecord::GetReporterIdx() { return report::TruncToInt(GetNumberValue(7)); }
void CDocsRptCtlRecord::SetReporterIdx(int value) { SetNumberValue(7, value); }
CString CDocsRptCtlRecord::GetReporter() { return GetTextValue(8); }
void CDocsRptCtlRecord::SetReporter(LPCTSTR value) { SetTextValue(8, value); }
int CDocsRptCtlRecord::GetRegDate(SYSTEMTIME& out) { return GetDateValue(9, out, nullptr, u'-'); }
void CDocsRptCtlRecord::SetRegDate(SYSTEMTIME value) { SetDateValue(9, value); }
int CDocsRptCtlRecord::GetStartDate(SYSTEMTIME& out) { return GetDateValue(10, out, nullptr, u'-'); }
void CDocsRptCtlRecord::SetStartDate(SYSTEMTIME value) { SetDateValue(10, value); }
int CDocsRptCtlRecord::GetEndDate(SYSTEMTIME& out) { return GetDateValue(11, out, nullptr, u'-'); }
void CDocsRptCtlRecord::SetEndDate(SYSTEMTIME value) { SetDateValue(11, value); }
UINT64 CDocsRptCtlRecord::GetCostTotal() { return GetUInt64Value(12); }
void CDocsRptCtlRecord::SetCostTotal(UINT64 value) { SetNumberValue(12, value); }
DWORD CDocsRptCtlRecord::GetReportState() { return GetOptionsValue(13); }
CString CDocsRptCtlRecord::GetReportStateText(CXTPReportColumns* columns) { return GetOptionsText(13, columns); }
void CDocsRptCtlRecord::SetReportState(DWORD value) { SetOptionsValue(13, value); }
DWORD CDocsRptCtlRecord::GetApproveState() { return GetOptionsValue(14); }
CString CDocsRptCtlRecord::GetApproveStateText(CXTPReportColumns* columns) { return GetOptionsText(14, columns); }
void CDocsRptCtlRecord::SetApproveState(DWORD value) { SetOptionsValue(14, value); }
DWORD CDocsRptCtlRecord::GetReviewState() { return GetOptionsValue(15); }
CString CDocsRptCtlRecord::GetReviewStateText(CXTPReportColumns* columns) { return GetOptionsText(15, columns); }
void CDocsRptCtlRecord::SetReviewState(DWORD value) { SetOptionsValue(15, value); }
int CDocsRptCtlRecord::GetApprovalLineIdx() { return report::TruncToInt(GetNumberValue(16)); }
void CDocsRptCtlRecord::SetApprovalLineIdx(int value) { SetNumberValue(16, value); }
CString CDocsRptCtlRecord::GetApprovalLine() { return GetTextValue(17); }
void CDocsRptCtlRecord::SetApprovalLine(LPCTSTR value) { SetTextValue(17, value); }
int CDocsRptCtlRecord::GetIsFinished() { return GetCheckValue(18); }
void CDocsRptCtlRecord::SetIsFinished(int value) { SetCheckValue(18, value); }
CString CDocsRptCtlRecord::GetNextApprover() { return GetTextValue(19); }
void CDocsRptCtlRecord::SetNextApprover(LPCTSTR value) { SetTextValue(19, value); }
int CDocsRptCtlRecord::GetApproveCnt() { return report::TruncToInt(GetNumberValue(20)); }
void CDocsRptCtlRecord::SetApproveCnt(int value) { SetNumberValue(20, value); }
DWORD CDocsRptCtlRecord::GetAgreeState() { return GetOptionsValue(21); }
CString CDocsRptCtlRecord::GetAgreeStateText(CXTPReportColumns* columns) { return GetOptionsText(21, columns); }
void CDocsRptCtlRecord::SetAgreeState(DWORD value) { SetOptionsValue(21, value); }
CString CDocsRptCtlRecord::GetLastApprover() { return GetTextValue(22); }
void CDocsRptCtlRecord::SetLastApprover(LPCTSTR value) { SetTextValue(22, value); }
CString CDocsRptCtlRecord::GetAttachment() { return GetTextValue(23); }
void CDocsRptCtlRecord::SetAttachment(LPCTSTR value) { SetTextValue(23, value); }
CString CDocsRptCtlRecord::GetDocPrint() { return GetTextValue(24); }
void CDocsRptCtlRecord::SetDocPrint(LPCTSTR value) { SetTextValue(24, value); }
DWORD CDocsRptCtlRecord::GetOnReceipt() { return GetOptionsValue(26); }
CString CDocsRptCtlRecord::GetOnReceiptText(CXTPReportColumns* columns) { return GetOptionsText(26, columns); }
void CDocsRptCtlRecord::SetOnReceipt(DWORD value) { SetOptionsValue(26, value); }

// ---- CMoneyRptCtlRecord -------------------------------------------------------------
CMoneyRptCtlRecord::CMoneyRptCtlRecord(int outlayIdx, int comIdx, int branchIdx, int projectIdx, int userIdx,
                                       const SYSTEMTIME* planDate, const SYSTEMTIME* payDate, DWORD incomeType,
                                       DWORD cateIdx, LPCTSTR title, LPCTSTR userName, LPCTSTR description,
                                       double outlay, UINT64 outlaySum, double remainder, LPCTSTR comment,
                                       int storeIdx, LPCTSTR storeName, LPCTSTR storeBiznum, LPCTSTR storeTel,
                                       DWORD payMethodIdx, LPCTSTR payResult, double realOutlay, double tax,
                                       int taxIncluded, DWORD cardIdx, LPCTSTR cardName, LPCTSTR cardNum,
                                       LPCTSTR cardKey, LPCTSTR cardOwner, DWORD installment, int isFavor,
                                       int payType, int notiType, int modified) {
  AddItem(report::NewTextCell(u""));
  for (int value : {outlayIdx, comIdx, branchIdx, projectIdx, userIdx}) AddItem(report::NewIndexCell(value));
  AddItem(DateCell(planDate));
  AddItem(DateCell(payDate));
  AddItem(new CMyRecItemOptions(incomeType));
  AddItem(new CMyRecItemOptions(cateIdx));
  AddItem(report::NewTextCell(title));
  Button(AddItem(report::NewTextCell(userName)), u"...", 0);
  AddItem(report::NewTextCell(description));
  AddItem(new CXTPReportRecordItemNumber(outlay));
  m_llOutlayMilli = std::llround(outlay * 1000.0);
  AddItem(new CMyReportRecordItemUInt64(outlaySum));
  AddItem(new CXTPReportRecordItemNumber(remainder));
  AddItem(report::NewTextCell(comment));
  AddItem(report::NewIndexCell(storeIdx));
  Button(AddItem(report::NewTextCell(storeName)), u"...", 0);
  Button(AddItem(report::NewTextCell(storeBiznum)), u"...", 0);
  AddItem(report::NewTextCell(storeTel));
  AddItem(new CMyRecItemOptions(payMethodIdx));
  AddItem(report::NewTextCell(payResult));
  AddItem(new CXTPReportRecordItemNumber(realOutlay));
  AddItem(new CXTPReportRecordItemNumber(tax));
  AddItem(new CMyReportRecordItemCheck(taxIncluded));
  AddItem(new CMyRecItemOptions(cardIdx));
  AddItem(report::NewTextCell(cardName));
  // The card number and key never show in the clear, whatever the column.
  AddItem(report::NewSecretCell(cardNum));
  AddItem(report::NewSecretCell(cardKey));
  AddItem(report::NewTextCell(cardOwner));
  AddItem(new CMyRecItemOptions(installment));
  for (int value : {isFavor, payType, notiType}) AddItem(new CMyReportRecordItemCheck(value));
  SetModified(modified, 0, -1);
}

CMoneyRptCtlRecord::~CMoneyRptCtlRecord() = default;

int CMoneyRptCtlRecord::GetOutlayIdx() { return report::TruncToInt(GetNumberValue(1)); }
void CMoneyRptCtlRecord::SetOutlayIdx(int value) { SetNumberValue(1, value); }
int CMoneyRptCtlRecord::GetComIdx() { return report::TruncToInt(GetNumberValue(2)); }
void CMoneyRptCtlRecord::SetComIdx(int value) { SetNumberValue(2, value); }
int CMoneyRptCtlRecord::GetBranchIdx() { return report::TruncToInt(GetNumberValue(3)); }
void CMoneyRptCtlRecord::SetBranchIdx(int value) { SetNumberValue(3, value); }
int CMoneyRptCtlRecord::GetProjectIdx() { return report::TruncToInt(GetNumberValue(4)); }
void CMoneyRptCtlRecord::SetProjectIdx(int value) { SetNumberValue(4, value); }
int CMoneyRptCtlRecord::GetUserIdx() { return report::TruncToInt(GetNumberValue(5)); }
void CMoneyRptCtlRecord::SetUserIdx(int value) { SetNumberValue(5, value); }
int CMoneyRptCtlRecord::GetPlanDate(SYSTEMTIME& out) { return GetDateValue(6, out, nullptr, u'-'); }
void CMoneyRptCtlRecord::SetPlanDate(SYSTEMTIME value) { SetDateValue(6, value); }
int CMoneyRptCtlRecord::GetPayDate(SYSTEMTIME& out) { return GetDateValue(7, out, nullptr, u'-'); }
void CMoneyRptCtlRecord::SetPayDate(SYSTEMTIME value) { SetDateValue(7, value); }
DWORD CMoneyRptCtlRecord::GetIncomeType() { return GetOptionsValue(8); }
CString CMoneyRptCtlRecord::GetIncomeTypeText(CXTPReportColumns* columns) { return GetOptionsText(8, columns); }
void CMoneyRptCtlRecord::SetIncomeType(DWORD value) { SetOptionsValue(8, value); }
DWORD CMoneyRptCtlRecord::GetCateIdx() { return GetOptionsValue(9); }
CString CMoneyRptCtlRecord::GetCateText(CXTPReportColumns* columns) { return GetOptionsText(9, columns); }
void CMoneyRptCtlRecord::SetCateIdx(DWORD value) { SetOptionsValue(9, value); }
CString CMoneyRptCtlRecord::GetTitle() { return GetTextValue(10); }
void CMoneyRptCtlRecord::SetTitle(LPCTSTR value) { SetTextValue(10, value); }
CString CMoneyRptCtlRecord::GetUserNameW() { return GetTextValue(11); }
void CMoneyRptCtlRecord::SetUserName(LPCTSTR value) { SetTextValue(11, value); }
CString CMoneyRptCtlRecord::GetDescription() { return GetTextValue(12); }
void CMoneyRptCtlRecord::SetDescription(LPCTSTR value) { SetTextValue(12, value); }
double CMoneyRptCtlRecord::GetOutlay() { return GetNumberValue(13); }
void CMoneyRptCtlRecord::SetOutlay(double value) {
  SetNumberValue(13, value);
  m_llOutlayMilli = std::llround(value * 1000.0);
}
int64_t CMoneyRptCtlRecord::GetOutlayMilli() { return m_llOutlayMilli; }
void CMoneyRptCtlRecord::SetOutlayMilli(int64_t value) {
  m_llOutlayMilli = value;
  SetNumberValue(13, static_cast<double>(value) / 1000.0);
}
UINT64 CMoneyRptCtlRecord::GetOutlaySum() { return GetUInt64Value(14); }
void CMoneyRptCtlRecord::SetOutlaySum(UINT64 value) { SetNumberValue(14, value); }
double CMoneyRptCtlRecord::GetRemainder() { return GetNumberValue(15); }
void CMoneyRptCtlRecord::SetRemainder(double value) { SetNumberValue(15, value); }
CString CMoneyRptCtlRecord::GetComment() { return GetTextValue(16); }
void CMoneyRptCtlRecord::SetComment(LPCTSTR value) { SetTextValue(16, value); }
int CMoneyRptCtlRecord::GetStoreIdx() { return report::TruncToInt(GetNumberValue(17)); }
void CMoneyRptCtlRecord::SetStoreIdx(int value) { SetNumberValue(17, value); }
CString CMoneyRptCtlRecord::GetStoreName() { return GetTextValue(18); }
void CMoneyRptCtlRecord::SetStoreName(LPCTSTR value) { SetTextValue(18, value); }
CString CMoneyRptCtlRecord::GetStoreBiznum() { return GetTextValue(19); }
void CMoneyRptCtlRecord::SetStoreBiznum(LPCTSTR value) { SetTextValue(19, value); }
CString CMoneyRptCtlRecord::GetStoreTel() { return GetTextValue(20); }
void CMoneyRptCtlRecord::SetStoreTel(LPCTSTR value) { SetTextValue(20, value); }
DWORD CMoneyRptCtlRecord::GetPayMethodIdx() { return GetOptionsValue(21); }
CString CMoneyRptCtlRecord::GetPayMethodText(CXTPReportColumns* columns) { return GetOptionsText(21, columns); }
void CMoneyRptCtlRecord::SetPayMethodIdx(DWORD value) { SetOptionsValue(21, value); }
CString CMoneyRptCtlRecord::GetPayResult() { return GetTextValue(22); }
void CMoneyRptCtlRecord::SetPayResult(LPCTSTR value) { SetTextValue(22, value); }
double CMoneyRptCtlRecord::GetRealOutlay() { return GetNumberValue(23); }
void CMoneyRptCtlRecord::SetRealOutlay(double value) { SetNumberValue(23, value); }
double CMoneyRptCtlRecord::GetTax() { return GetNumberValue(24); }
void CMoneyRptCtlRecord::SetTax(double value) { SetNumberValue(24, value); }
int CMoneyRptCtlRecord::GetTaxIncluded() { return GetCheckValue(25); }
void CMoneyRptCtlRecord::SetTaxIncluded(int value) { SetCheckValue(25, value); }
DWORD CMoneyRptCtlRecord::GetCardIdx() { return GetOptionsValue(26); }
CString CMoneyRptCtlRecord::GetCardText(CXTPReportColumns* columns) { return GetOptionsText(26, columns); }
void CMoneyRptCtlRecord::SetCardIdx(DWORD value) { SetOptionsValue(26, value); }
CString CMoneyRptCtlRecord::GetCardName() { return GetTextValue(27); }
void CMoneyRptCtlRecord::SetCardName(LPCTSTR value) { SetTextValue(27, value); }
CString CMoneyRptCtlRecord::GetCardNum() { return GetTextValue(28); }
void CMoneyRptCtlRecord::SetCardNum(LPCTSTR value) { SetTextValue(28, value); }
CString CMoneyRptCtlRecord::GetCardKey() { return GetTextValue(29); }
void CMoneyRptCtlRecord::SetCardKey(LPCTSTR value) { SetTextValue(29, value); }
CString CMoneyRptCtlRecord::GetCardOwner() { return GetTextValue(30); }
void CMoneyRptCtlRecord::SetCardOwner(LPCTSTR value) { SetTextValue(30, value); }
DWORD CMoneyRptCtlRecord::GetInstallment() { return GetOptionsValue(31); }
CString CMoneyRptCtlRecord::GetInstallmentText(CXTPReportColumns* columns) { return GetOptionsText(31, columns); }
void CMoneyRptCtlRecord::SetInstallment(DWORD value) { SetOptionsValue(31, value); }
int CMoneyRptCtlRecord::GetIsFavor() { return GetCheckValue(32); }
void CMoneyRptCtlRecord::SetIsFavor(int value) { SetCheckValue(32, value); }
int CMoneyRptCtlRecord::GetPayType() { return GetCheckValue(33); }
void CMoneyRptCtlRecord::SetPayType(int value) { SetCheckValue(33, value); }
int CMoneyRptCtlRecord::GetNotiType() { return GetCheckValue(34); }
void CMoneyRptCtlRecord::SetNotiType(int value) { SetCheckValue(34, value); }

// ---- CApprovalLineRecord ------------------------------------------------------------
CApprovalLineRecord::CApprovalLineRecord(UINT approvalLineIdx, LPCTSTR approverName, DWORD approvalType) {
  AddItem(report::NewTextCell(u""));
  AddItem(new CMyReportRecordItemNumber(static_cast<double>(approvalLineIdx), 0, u"%.0lf", u"", 0xE0E0E0, 0));
  AddItem(report::NewTextCell(approverName));
  AddItem(new CMyRecItemOptions(approvalType));
}

CApprovalLineRecord::~CApprovalLineRecord() = default;

UINT CApprovalLineRecord::GetApprovalLineIdx() { return static_cast<UINT>(GetNumberValue(1)); }
DWORD CApprovalLineRecord::GetApprovalType() { return GetOptionsValue(3); }
CString CApprovalLineRecord::GetApprovalTypeText(CXTPReportColumns* columns) { return GetOptionsText(3, columns); }
CString CApprovalLineRecord::GetApproverName() { return GetTextValue(2); }
