#pragma once
// The rows of the business lists: document and money categories, clients,
// approval documents and money in/out entries. Every value lives in a cell;
// the accessors read or change one fixed column. Column 0 of every row is an
// empty text cell (the marker column). The last constructor argument marks a
// new row modified (SetModified(flag, 0, -1)); the setters leave the row's
// modified state alone.
//
// Option columns keep a DWORD value whose captions come from the constraints
// of the report's column; the ...Text getters read them through `columns`.
// The card number and card key of a money row are password cells: the
// accessors give and take the stored text, the list, printouts and exports
// show the mask.
#include <cstdint>

#include "brennic_api.h"
#include "my_report_record.h"

// 1 idx, 2 company idx, 3 type idx, 4 title, 5 flag, 6 document count.
class BRENNIC_API CCategoryRptCtlRecord : public CMyReportRecordBase {
 public:
  CCategoryRptCtlRecord(int idx = 0, int comIdx = 0, LPCTSTR title = u"", int typeIdx = 0, int flag = 0,
                        int docCnt = 0, int modified = 0);
  ~CCategoryRptCtlRecord() override;

  int GetIdx();
  void SetIdx(int value);
  int GetComIdx();
  void SetComIdx(int value);
  int GetTypeIdx();
  void SetTypeIdx(int value);
  CString GetTitle();
  void SetTitle(LPCTSTR value);
  int GetFlag();
  int GetDocCnt();
};

// 1 idx, 2 company idx, 3 branch idx, 4 project idx, 5 valid (check),
// 6 client type (option), 7 name, 8 business number, 9 chief executive,
// 10 phone, 11 inner phone, 12 bank idx, 13 bank name, 14 account number,
// 15 account owner, 16 address, 17 description, 18 country code (option),
// 19 favourite (check), 20 registration date.
class BRENNIC_API CClientsRptCtlRecord : public CMyReportRecordBase {
 public:
  CClientsRptCtlRecord(int idx = 0, int comIdx = 0, int branchIdx = 0, int projectIdx = 0, int isValid = 0,
                       DWORD clientType = 0, LPCTSTR title = u"", LPCTSTR bizNum = u"", LPCTSTR ceo = u"",
                       LPCTSTR tel = u"", LPCTSTR innerTel = u"", int bankIdx = 0, LPCTSTR bankName = u"",
                       LPCTSTR bankNum = u"", LPCTSTR bankOwner = u"", LPCTSTR address = u"",
                       LPCTSTR description = u"", DWORD countryCode = 0, int isFavor = 0,
                       const SYSTEMTIME* regDate = nullptr, int modified = 0);
  ~CClientsRptCtlRecord() override;

  int GetIdx();
  void SetIdx(int value);
  int GetComIdx();
  void SetComIdx(int value);
  int GetBranchIdx();
  void SetBranchIdx(int value);
  int GetProjectIdx();
  void SetProjectIdx(int value);
  int GetIsValid();
  void SetIsValid(int value);
  DWORD GetClientType();
  CString GetClientTypeText(CXTPReportColumns* columns);
  void SetClientType(DWORD value);
  CString GetTitle();
  void SetTitle(LPCTSTR value);
  CString GetBizNum();
  void SetBizNum(LPCTSTR value);
  CString GetCeo();
  void SetCeo(LPCTSTR value);
  CString GetTel();
  void SetTel(LPCTSTR value);
  CString GetInnerTel();
  void SetInnerTel(LPCTSTR value);
  int GetBankIdx();
  void SetBankIdx(int value);
  CString GetBankName();
  void SetBankName(LPCTSTR value);
  CString GetBankNum();
  void SetBankNum(LPCTSTR value);
  CString GetBankOwner();
  void SetBankOwner(LPCTSTR value);
  CString GetAddress();
  void SetAddress(LPCTSTR value);
  CString GetDescription();
  void SetDescription(LPCTSTR value);
  DWORD GetCountryCode();
  CString GetCountryCodeText(CXTPReportColumns* columns);
  void SetCountryCode(DWORD value);
  int GetIsFavor();
  void SetIsFavor(int value);
  int GetRegDate(SYSTEMTIME& out);
  void SetRegDate(SYSTEMTIME value);
};

// 1 idx, 2 company idx, 3 code, 4 category (option), 5 type (option),
// 6 title (buttons "수정" icon 0 and "보기" icon 1), 7 reporter idx,
// 8 reporter (button "수정"), 9 registration, 10 start and 11 end dates,
// 12 total cost (64-bit), 13 report, 14 approval and 15 review states
// (options), 16 approval-line idx, 17 approval line, 18 finished (check),
// 19 next approver, 20 approval count, 21 agreement state (option), 22 last
// approver, 23 attachment (button "..."), 24 printout (button "..."),
// 25 the document's own text of the server reply (no accessor), 26 on
// receipt (option).
class BRENNIC_API CDocsRptCtlRecord : public CMyReportRecordBase {
 public:
  CDocsRptCtlRecord(int idx = 0, int comIdx = 0, LPCTSTR code = u"", DWORD docCate = 0, DWORD docType = 0,
                    LPCTSTR title = u"", int reporterIdx = 0, LPCTSTR reporter = u"",
                    const SYSTEMTIME* regDate = nullptr, const SYSTEMTIME* startDate = nullptr,
                    const SYSTEMTIME* endDate = nullptr, UINT64 costTotal = 0, DWORD reportState = 0,
                    DWORD approveState = 0, DWORD reviewState = 0, int approvalLineIdx = 0,
                    LPCTSTR approvalLine = u"", int isFinished = 0, LPCTSTR nextApprover = u"", int approveCnt = 0,
                    DWORD agreeState = 0, LPCTSTR lastApprover = u"", LPCTSTR attachment = u"",
                    LPCTSTR docPrint = u"", LPCTSTR extraText = u"", DWORD onReceipt = 0, int modified = 0);
  ~CDocsRptCtlRecord() override;

  int GetIdx();
  void SetIdx(int value);
  int GetComIdx();
  void SetComIdx(int value);
  CString GetCode();
  void SetCode(LPCTSTR value);
  DWORD GetDocCate();
  CString GetDocCateText(CXTPReportColumns* columns);
  void SetDocCate(DWORD value);
  DWORD GetDocType();
  CString GetDocTypeText(CXTPReportColumns* columns);
  void SetDocType(DWORD value);
  CString GetTitle();
  void SetTitle(LPCTSTR value);
  int GetReporterIdx();
  void SetReporterIdx(int value);
  CString GetReporter();
  void SetReporter(LPCTSTR value);
  int GetRegDate(SYSTEMTIME& out);
  void SetRegDate(SYSTEMTIME value);
  int GetStartDate(SYSTEMTIME& out);
  void SetStartDate(SYSTEMTIME value);
  int GetEndDate(SYSTEMTIME& out);
  void SetEndDate(SYSTEMTIME value);
  UINT64 GetCostTotal();
  void SetCostTotal(UINT64 value);
  DWORD GetReportState();
  CString GetReportStateText(CXTPReportColumns* columns);
  void SetReportState(DWORD value);
  DWORD GetApproveState();
  CString GetApproveStateText(CXTPReportColumns* columns);
  void SetApproveState(DWORD value);
  DWORD GetReviewState();
  CString GetReviewStateText(CXTPReportColumns* columns);
  void SetReviewState(DWORD value);
  int GetApprovalLineIdx();
  void SetApprovalLineIdx(int value);
  CString GetApprovalLine();
  void SetApprovalLine(LPCTSTR value);
  int GetIsFinished();
  void SetIsFinished(int value);
  CString GetNextApprover();
  void SetNextApprover(LPCTSTR value);
  int GetApproveCnt();
  void SetApproveCnt(int value);
  DWORD GetAgreeState();
  CString GetAgreeStateText(CXTPReportColumns* columns);
  void SetAgreeState(DWORD value);
  CString GetLastApprover();
  void SetLastApprover(LPCTSTR value);
  CString GetAttachment();
  void SetAttachment(LPCTSTR value);
  CString GetDocPrint();
  void SetDocPrint(LPCTSTR value);
  DWORD GetOnReceipt();
  CString GetOnReceiptText(CXTPReportColumns* columns);
  void SetOnReceipt(DWORD value);
};

// 1 outlay idx, 2 company, 3 branch, 4 project and 5 user idx, 6 planned and
// 7 payment dates, 8 income type and 9 category (options), 10 title, 11 user
// name (button "..."), 12 description, 13 amount, 14 sum (64-bit),
// 15 remainder, 16 comment, 17 store idx, 18 store name and 19 store business
// number (buttons "..."), 20 store phone, 21 payment method (option),
// 22 payment result, 23 real amount, 24 tax, 25 tax included (check), 26 card
// (option), 27 card name, 28 card number and 29 card key (masked), 30 card
// owner, 31 instalment (option), 32 favourite, 33 payment type and
// 34 notification type (checks).
class BRENNIC_API CMoneyRptCtlRecord : public CMyReportRecordBase {
 public:
  CMoneyRptCtlRecord(int outlayIdx = 0, int comIdx = 0, int branchIdx = 0, int projectIdx = 0, int userIdx = 0,
                     const SYSTEMTIME* planDate = nullptr, const SYSTEMTIME* payDate = nullptr, DWORD incomeType = 0,
                     DWORD cateIdx = 0, LPCTSTR title = u"", LPCTSTR userName = u"", LPCTSTR description = u"",
                     double outlay = 0, UINT64 outlaySum = 0, double remainder = 0, LPCTSTR comment = u"",
                     int storeIdx = 0, LPCTSTR storeName = u"", LPCTSTR storeBiznum = u"", LPCTSTR storeTel = u"",
                     DWORD payMethodIdx = 0, LPCTSTR payResult = u"", double realOutlay = 0, double tax = 0,
                     int taxIncluded = 0, DWORD cardIdx = 0, LPCTSTR cardName = u"", LPCTSTR cardNum = u"",
                     LPCTSTR cardKey = u"", LPCTSTR cardOwner = u"", DWORD installment = 0, int isFavor = 0,
                     int payType = 0, int notiType = 0, int modified = 0);
  ~CMoneyRptCtlRecord() override;

  int GetOutlayIdx();
  void SetOutlayIdx(int value);
  int GetComIdx();
  void SetComIdx(int value);
  int GetBranchIdx();
  void SetBranchIdx(int value);
  int GetProjectIdx();
  void SetProjectIdx(int value);
  int GetUserIdx();
  void SetUserIdx(int value);
  int GetPlanDate(SYSTEMTIME& out);
  void SetPlanDate(SYSTEMTIME value);
  int GetPayDate(SYSTEMTIME& out);
  void SetPayDate(SYSTEMTIME value);
  DWORD GetIncomeType();
  CString GetIncomeTypeText(CXTPReportColumns* columns);
  void SetIncomeType(DWORD value);
  DWORD GetCateIdx();
  CString GetCateText(CXTPReportColumns* columns);
  void SetCateIdx(DWORD value);
  CString GetTitle();
  void SetTitle(LPCTSTR value);
  CString GetUserNameW();
  void SetUserName(LPCTSTR value);
  CString GetDescription();
  void SetDescription(LPCTSTR value);
  double GetOutlay();
  void SetOutlay(double value);
  UINT64 GetOutlaySum();
  void SetOutlaySum(UINT64 value);
  double GetRemainder();
  void SetRemainder(double value);
  CString GetComment();
  void SetComment(LPCTSTR value);
  int GetStoreIdx();
  void SetStoreIdx(int value);
  CString GetStoreName();
  void SetStoreName(LPCTSTR value);
  CString GetStoreBiznum();
  void SetStoreBiznum(LPCTSTR value);
  CString GetStoreTel();
  void SetStoreTel(LPCTSTR value);
  DWORD GetPayMethodIdx();
  CString GetPayMethodText(CXTPReportColumns* columns);
  void SetPayMethodIdx(DWORD value);
  CString GetPayResult();
  void SetPayResult(LPCTSTR value);
  double GetRealOutlay();
  void SetRealOutlay(double value);
  double GetTax();
  void SetTax(double value);
  int GetTaxIncluded();
  void SetTaxIncluded(int value);
  DWORD GetCardIdx();
  CString GetCardText(CXTPReportColumns* columns);
  void SetCardIdx(DWORD value);
  CString GetCardName();
  void SetCardName(LPCTSTR value);
  CString GetCardNum();
  void SetCardNum(LPCTSTR value);
  CString GetCardKey();
  void SetCardKey(LPCTSTR value);
  CString GetCardOwner();
  void SetCardOwner(LPCTSTR value);
  DWORD GetInstallment();
  CString GetInstallmentText(CXTPReportColumns* columns);
  void SetInstallment(DWORD value);
  int GetIsFavor();
  void SetIsFavor(int value);
  int GetPayType();
  void SetPayType(int value);
  int GetNotiType();
  void SetNotiType(int value);

  // The amount (cell 13) in exact thousandths: what sums and uploads use; the
  // cell shows it as a double. SetOutlay and the constructor round theirs.
  int64_t GetOutlayMilli();
  void SetOutlayMilli(int64_t value);

 private:
  int64_t m_llOutlayMilli = 0;
};

// One approver of an approval line: 1 approval-line index, 2 approver name,
// 3 approval type (option).
class BRENNIC_API CApprovalLineRecord : public CMyReportRecordBase {
 public:
  CApprovalLineRecord(UINT approvalLineIdx = 0, LPCTSTR approverName = u"", DWORD approvalType = 0);
  ~CApprovalLineRecord() override;

  UINT GetApprovalLineIdx();
  DWORD GetApprovalType();
  // The caption of the type among the constraints of column 3 (the row's
  // control's column when `columns` is null).
  CString GetApprovalTypeText(CXTPReportColumns* columns = nullptr);
  CString GetApproverName();
};
