#pragma once
// Rows of small named values and text tables: parameter and party lists
// (CNameValueRecord), single values (COneValueRecord), string-table entries
// (CStringTableRecord, CStringTableListRecord with one text per language) and
// the items of the user's account notes (CSecretDataItemRecord).
//
// Column 0 of every row is an empty text cell (the marker column); the other
// columns are fixed per class, in the order of the constructor comments.
// None of these constructors marks the row modified. CNameValueRecord and
// COneValueRecord are serializable (a row made by name has every default).
#include <map>

#include "brennic_api.h"
#include "my_report_record.h"
#include "shared_records.h"

// 1 no (number), 2 use (check), 3 name (background nameBackColor), 4 category,
// 5 code, 6 value (one push button "buttonCaption", icon 0, buttonWidth wide,
// when the width is above 0 and the caption not empty), 7 identity number,
// 8 comment.
class BRENNIC_API CNameValueRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CNameValueRecord)
 public:
  CNameValueRecord(int no = 0, int use = 0, LPCTSTR name = u"", LPCTSTR category = u"", LPCTSTR code = u"",
                   LPCTSTR value = u"", LPCTSTR ssnNum = u"", LPCTSTR comment = u"", LPCTSTR buttonCaption = nullptr,
                   int buttonWidth = 22, DWORD nameBackColor = 0xFFFFFF);
  ~CNameValueRecord() override;

  int IsUse() { return GetCheckValue(2); }
  CString GetCategory() { return GetTextValue(4); }
  CString GetCode() { return GetTextValue(5); }
  CString GetValue() { return GetTextValue(6); }
  CXTPReportRecordItemText* SetValue(LPCTSTR value);
  CString GetSsnNum() { return GetTextValue(7); }
  CString GetComment() { return GetTextValue(8); }
};

// 1 no (number), 2 use (check), 3 value, 4 comment.
class BRENNIC_API COneValueRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(COneValueRecord)
 public:
  COneValueRecord(int no = 0, int use = 0, LPCTSTR value = u"", LPCTSTR comment = u"");
  ~COneValueRecord() override;

  int IsUse() { return GetCheckValue(2); }
  CString GetValue() { return GetTextValue(3); }
  CXTPReportRecordItemText* SetValue(LPCTSTR value);
  CString GetComment() { return GetTextValue(4); }
};

// 1 no (number), 2 used (check on magenta when used), 3 old code, 4 new code,
// 5 key text (buttons "보기" icon 0 and "구글맵" icon 1), 6 title (button
// "보기"), 7 second title (button "보기"), 8 comment, 9 date, 10 time
// (hh:mm:ss).
class BRENNIC_API CStringTableRecord : public CMyReportRecordBase {
 public:
  CStringTableRecord(int no, LPCTSTR oldCode, LPCTSTR newCode, LPCTSTR keyText, LPCTSTR title, LPCTSTR title2,
                     LPCTSTR comment, int used, const SYSTEMTIME* date, const SYSTEMTIME* time);
  ~CStringTableRecord() override;

  int IsUsed() { return GetCheckValue(2); }
  CString GetOldCode() { return GetTextValue(3); }
  CString GetNewCode() { return GetTextValue(4); }
  CString GetKeyText() { return GetTextValue(5); }
  CString GetTitle() { return GetTextValue(6); }
  CString GetTitle2() { return GetTextValue(7); }
  CString GetCommentText() { return GetTextValue(8); }
};

// 1 no (number), 2 used (check on magenta when used), 3 name, 4 old code,
// 5 new code, 6 key text, 7 note, 8 line number, then one text per language
// 1..langCount: the text of the map entry with that key, or empty. The row
// keeps no reference to the map.
class BRENNIC_API CStringTableListRecord : public CMyReportRecordBase {
 public:
  CStringTableListRecord(int no, LPCTSTR nameText, LPCTSTR keyText, LPCTSTR noteText,
                         std::map<int, lang_text_s*>* texts, int langCount, int used, int lineNumber, LPCTSTR oldCode,
                         LPCTSTR newCode);
  ~CStringTableListRecord() override;

  int IsUsed() { return GetCheckValue(2); }
  CString GetOldCode() { return GetTextValue(4); }
  CString GetNewCode() { return GetTextValue(5); }
  CString GetKeyText() { return GetTextValue(6); }
};

// 1 item number, 2 code, 3 project or title, 4 kind (option), 5 IP address,
// 6 port, 7 database name or identifier, 8 shop account, 9 user account,
// 10 password, 11 access key, 12 security key, 13 security token, 14 return
// address, 15 start date, 16 expiry date, 17 description (button "...").
// The password, the two keys and the token are secret cells: their captions
// (list, printout, copies) are masks of '*', the in-place editor shows the
// value and GetTextValue reads it back; the other fields are plain text cells.
class BRENNIC_API CSecretDataItemRecord : public CMyReportRecordBase {
 public:
  CSecretDataItemRecord(DWORD pkIndex = 0, LPCTSTR code = u"", LPCTSTR title = u"", int kind = 0,
                        LPCTSTR ipAddress = u"", LPCTSTR port = u"", LPCTSTR dbName = u"", LPCTSTR shopAccount = u"",
                        LPCTSTR userAccount = u"", LPCTSTR password = u"", LPCTSTR accessKey = u"",
                        LPCTSTR securityKey = u"", LPCTSTR securityToken = u"", LPCTSTR returnUrl = u"",
                        const SYSTEMTIME* startDate = nullptr, const SYSTEMTIME* expiryDate = nullptr,
                        LPCTSTR description = u"");
  ~CSecretDataItemRecord() override;

  int GetPkIndex();
};
