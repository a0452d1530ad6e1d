#pragma once
// The rows of the SMS window's four server lists (recipients, send results,
// the personal and the shared address book), their column texts and the
// list descriptions the window hands to its report-list scaffold.
// Column 0 of every row is the empty marker text; a constructor takes one
// value per further column, in column order, and last the mark handed to
// SetModified. Number cells show whole numbers ("%.0lf", grey 0xE0E0E0).
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"
#include "report_list_scaffold.h"

// 1 row number, 2 group flag, 3 user index (numbers), 4 name or "@group",
// 5 form of address, 6 number as shown, 7 real number, 8 "valid" (texts;
// 8 carries the in-place "..." button).
class BRENNIC_API CRecipientsRptCtlRecord : public CMyReportRecordBase {
 public:
  CRecipientsRptCtlRecord(double recvNum = 0, double isGroup = 0, double userIdx = 0, LPCTSTR userName = u"",
                          LPCTSTR callName = u"", LPCTSTR recvTel = u"", LPCTSTR hiddenTel = u"",
                          LPCTSTR valid = u"", int mark = 0);
  ~CRecipientsRptCtlRecord() override;
};

// 1 sent index, 2 group (numbers), 3 sent flag (check), 4 message (text),
// 5 sent count (number), 6 recipient, 7 sender, 8 error (texts), 9 date
// ("%Y-%m-%d").
class BRENNIC_API CSmsResultRptCtlRecord : public CMyReportRecordBase {
 public:
  CSmsResultRptCtlRecord(double sentIdx = 0, double groupIdx = 0, int sentFlag = 0, LPCTSTR msg = u"",
                         double sentCnt = 0, LPCTSTR recipient = u"", LPCTSTR sender = u"", LPCTSTR errorMsg = u"",
                         const SYSTEMTIME* sentDate = nullptr, int mark = 0);
  ~CSmsResultRptCtlRecord() override;
};

// The 27 cells of an address: 1 buddy index, 2 company, 3 branch, 4 user
// index, 5 referred buddy, 6 referred user, 7 group index, 8 group name,
// 9 club (options), 10 sequence, 11 name, 12 English name, 13 form of
// address, 14 tel, 15 tel2, 16 mobile, 17 mobile2, 18 e-mail, 19 e-mail2,
// 20 fax, 21 post code, 22 address, 23 note, 24 registered ("%Y-%m-%d
// %H:%M:%S"), 25 public, 26 respect, 27 valid (checks).
struct SmsBuddyValues {
  double buddyIdx = 0, co = 0, br = 0, userIdx = 0, refBuddyIdx = 0, refUserIdx = 0;
  DWORD groupIdx = 0;
  LPCTSTR groupName = u"";
  DWORD clubIdx = 0;
  double seqIdx = 0;
  LPCTSTR buddyName = u"", nameEng = u"", callName = u"", tel = u"", tel2 = u"", hphone = u"", hphone2 = u"",
          email = u"", email2 = u"", fax = u"", postCode = u"", buddyAddr = u"", buddyDesc = u"";
  const SYSTEMTIME* regDate = nullptr;
  int isPublic = 0, respectType = 0, isValid = 0;
};

// Personal address book: group index a number, contact cells plain texts.
class BRENNIC_API CUserBuddyRptCtlRecord : public CMyReportRecordBase {
 public:
  explicit CUserBuddyRptCtlRecord(const SmsBuddyValues& v = {}, int mark = 0);
  ~CUserBuddyRptCtlRecord() override;
};

// Shared address book: group index an option cell, contact cells 14-22 masked.
class BRENNIC_API CSharedBuddyRptCtlRecord : public CMyReportRecordBase {
 public:
  explicit CSharedBuddyRptCtlRecord(const SmsBuddyValues& v = {}, int mark = 0);
  ~CSharedBuddyRptCtlRecord() override;
};

// The kind number of list `id`: 0 personal (947), 1 shared (881), 2 results
// (656), 3 recipients (851); -1 for another id.
BRENNIC_API int SmsListKind(UINT id);
// The description of list `id` (947, 881, 656, 851: IDC_SMS_*_RPT) on `report`
// at position `nth`: rows from load replies, the load path through the web
// API with its "tp0" and a 3-second time-out, the save and delete script on
// the maker's server and the row fields; the context submenu and the
// column-width setting number (kind + 1), the new-row bit of the list flags
// (bit 1 for the recipients, bit 0 for the others), the date column (24 in
// the address books, 9 in the results), the recipients' button column 8,
// the address books' combo column 9, the check columns and the columns
// whose edit is handled. Another id gives a description with id 0.
BRENNIC_API ReportListDesc SmsListDesc(UINT id, CMyReportCtrl* report, int nth);
