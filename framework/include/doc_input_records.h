#pragma once
// The rows of the lists of the document writing dialog (doc_input_dlg.h).
//
// Every row starts with an empty text cell (column 0, the row marker) and
// holds its key in column 1. Number cells are grey-keyed whole numbers
// ("%.0lf", 0xE0E0E0); dates show "%Y-%m-%d" and a missing date shows
// nothing. A constructor takes one value per column from column 1 on, in
// column order, and a last flag that marks the new row modified (so that a
// save sends it). Rows are made with new and belong to the control once added.
// They are serial classes, so that rows dragged within or between the lists
// arrive as rows of their own class.
#include <cstdint>

#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/systime.h"
#include "platform/base/types.h"

// ---- approvers and referers

// One approver of a document's route (report 2026).
//  1 user index   2 company index   3 sequence   4 on (check box)
//  5 user name    6 office position (option)   7 approval type (option:
//  1 and 2 the two approval kinds, 3 the third kind read from a route text)
//  8 approval state (option)   9 comment   10 approval date   11 agreement date
class BRENNIC_API CApproverRptCtlRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CApproverRptCtlRecord)
 public:
  CApproverRptCtlRecord(int userIdx = 0, int companyIdx = 0, int seq = 0, int on = 0, LPCTSTR userName = u"",
                        int officePos = 0, int approveType = 0, int approveState = 0, LPCTSTR comment = u"",
                        const SYSTEMTIME* approveDate = nullptr, const SYSTEMTIME* agreeDate = nullptr,
                        BOOL modified = FALSE);
  ~CApproverRptCtlRecord() override;

  int GetUserIdx() { return GetIntValue(1); }
  void SetUserIdx(int idx) { SetNumberValue(1, idx); }
  int GetCompanyIdx() { return GetIntValue(2); }
  int GetSeq() { return GetIntValue(3); }
  void SetSeq(int seq) { SetNumberValue(3, seq); }
  int IsOn() { return GetCheckValue(4); }
  CString GetUserName() { return GetTextValue(5); }
  void SetUserName(LPCTSTR name) { SetTextValue(5, name); }
  int GetOfficePos() { return static_cast<int>(GetOptionsValue(6)); }
  int GetApproveType() { return static_cast<int>(GetOptionsValue(7)); }
  int GetApproveState() { return static_cast<int>(GetOptionsValue(8)); }
  CString GetComment() { return GetTextValue(9); }
  // 1 and the date when the column holds a valid date, else 0.
  int GetApproveDate(SYSTEMTIME& out) { return GetDateValue(10, out); }
  int GetAgreeDate(SYSTEMTIME& out) { return GetDateValue(11, out); }

 private:
  int GetIntValue(int column);
};

// One referer of a document (report 2028): columns 1-7 as the approver row,
// then 8 approval state (text), 9 comment, 10 agreement date.
class BRENNIC_API CRefererRptCtlRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CRefererRptCtlRecord)
 public:
  CRefererRptCtlRecord(int userIdx = 0, int companyIdx = 0, int seq = 0, int on = 0, LPCTSTR userName = u"",
                       int officePos = 0, int approveType = 0, LPCTSTR approveState = u"", LPCTSTR comment = u"",
                       const SYSTEMTIME* agreeDate = nullptr, BOOL modified = FALSE);
  ~CRefererRptCtlRecord() override;

  int GetUserIdx() { return GetIntValue(1); }
  void SetUserIdx(int idx) { SetNumberValue(1, idx); }
  int GetCompanyIdx() { return GetIntValue(2); }
  int GetSeq() { return GetIntValue(3); }
  int IsOn() { return GetCheckValue(4); }
  CString GetUserName() { return GetTextValue(5); }
  void SetUserName(LPCTSTR name) { SetTextValue(5, name); }
  int GetOfficePos() { return static_cast<int>(GetOptionsValue(6)); }
  int GetApproveType() { return static_cast<int>(GetOptionsValue(7)); }
  CString GetApproveState() { return GetTextValue(8); }
  CString GetComment() { return GetTextValue(9); }
  int GetAgreeDate(SYSTEMTIME& out) { return GetDateValue(10, out); }

 private:
  int GetIntValue(int column);
};

// The route texts of the rows of `report` (approver or referer rows) in
// display order. A row counts with a user index (column 1), and with
// `countNamed` also with a name (column 5) alone. Ids ".12.34." (".%d." for
// the first counted row, "%d." after it), names "A;B" (column 5), types 'a'
// (approval type 1, column 7), 'g' (2), 'x' (any other); the first counted
// row's user index and name. Every out pointer may be null; the texts given
// are emptied first. The number of counted rows (0 without a control).
class CXTPReportControl;
BRENNIC_CAPI int GfxGetApproveRouteString(CXTPReportControl* report, BOOL countNamed, int* userIdx,
                                          CString* userName, CString* ids, CString* names, CString* types);

// ---- cost and files rows
// A cost row (report 2030):
//  1 index (number)          2 item date              3 manufacturer
//  4 item title              5 format                 6 material (texts)
//  7 quantity (number)       8 base unit cost         9 unit cost
// 10 total cost             11 discount rate in %     (8-11 plain numbers)
// 12 tax included (check)   13 VAT (plain number)    14 currency type (option)
// 15 comment
// A default row is the empty row of the table (every cell empty or 0).
class BRENNIC_API CDocCostRptCtlRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CDocCostRptCtlRecord)
 public:
  CDocCostRptCtlRecord(int idx = 0, const SYSTEMTIME* itemDate = nullptr, LPCTSTR manufacturer = u"",
                       LPCTSTR itemTitle = u"", LPCTSTR format = u"", LPCTSTR material = u"", double quantity = 0,
                       double unitCostOrg = 0, double unitCost = 0, double totalCost = 0, double dcRate = 0,
                       int taxIncluded = 0, double vat = 0, int currencyType = 0, LPCTSTR comment = u"",
                       BOOL modified = FALSE);
  ~CDocCostRptCtlRecord() override;
};

// A file row (report 2032):
//  1 index (number)   2 company index (number)   3 path   4 file name
//  5 new file path    6 new file name (texts)    7 user index (number)
//  8 user name        9 file type (texts)       10 file size (number, 64-bit)
// 11 description     12 comment (texts)         13 registration date
class BRENNIC_API CFilesRptCtlRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CFilesRptCtlRecord)
 public:
  CFilesRptCtlRecord(int idx = 0, int company = 0, LPCTSTR path = u"", LPCTSTR fileName = u"",
                     LPCTSTR newFilePath = u"", LPCTSTR newFileName = u"", int userIdx = 0, LPCTSTR userName = u"",
                     LPCTSTR fileType = u"", int64_t fileSize = 0, LPCTSTR description = u"", LPCTSTR comment = u"",
                     const SYSTEMTIME* regDate = nullptr, BOOL modified = FALSE);
  ~CFilesRptCtlRecord() override;
};
// ---- end of cost table and files rows
