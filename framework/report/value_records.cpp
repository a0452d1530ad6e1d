// Rows of named values, single values, string tables and account notes.
#include "value_records.h"

#include "record_cells_local.h"

using report_rows::AddCellButton;
using report_rows::TextCell;

#define MY_IMPLEMENT_RECORD(class_name, base_class_name)           \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, MY_REPORT_RECORD_SCHEMA, class_name::CreateObject)

namespace {
constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";
constexpr COLORREF kUsedBack = 0xFF00FF;
constexpr COLORREF kPlainBack = 0xFFFFFF;

CXTPReportRecordItemText* TextAt(CMyReportRecordBase* row, int column, LPCTSTR text) {
  return dynamic_cast<CXTPReportRecordItemText*>(row->SetTextValue(column, text));
}
}  // namespace

// ---- CNameValueRecord -------------------------------------------------------------
MY_IMPLEMENT_RECORD(CNameValueRecord, CXTPReportRecord)

CNameValueRecord::CNameValueRecord(int no, int use, LPCTSTR name, LPCTSTR category, LPCTSTR code, LPCTSTR value,
                                   LPCTSTR ssnNum, LPCTSTR comment, LPCTSTR buttonCaption, int buttonWidth,
                                   DWORD nameBackColor) {
  AddItem(TextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(no)));
  AddItem(new CMyReportRecordItemCheck(use));
  AddItem(TextCell(name))->SetBackgroundColor(nameBackColor);
  AddItem(TextCell(category));
  AddItem(TextCell(code));
  CXTPReportRecordItem* valueCell = AddItem(TextCell(value));
  if (buttonWidth > 0 && buttonCaption && *buttonCaption)
    AddCellButton(valueCell, buttonCaption, 0, buttonWidth, 0, 2, 1);
  AddItem(TextCell(ssnNum));
  AddItem(TextCell(comment));
}

CNameValueRecord::~CNameValueRecord() = default;

CXTPReportRecordItemText* CNameValueRecord::SetValue(LPCTSTR value) { return TextAt(this, 6, value); }

// ---- COneValueRecord --------------------------------------------------------------
MY_IMPLEMENT_RECORD(COneValueRecord, CXTPReportRecord)

COneValueRecord::COneValueRecord(int no, int use, LPCTSTR value, LPCTSTR comment) {
  AddItem(TextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(no)));
  AddItem(new CMyReportRecordItemCheck(use));
  AddItem(TextCell(value));
  AddItem(TextCell(comment));
}

COneValueRecord::~COneValueRecord() = default;

CXTPReportRecordItemText* COneValueRecord::SetValue(LPCTSTR value) { return TextAt(this, 3, value); }

// ---- CStringTableRecord -----------------------------------------------------------
CStringTableRecord::CStringTableRecord(int no, LPCTSTR oldCode, LPCTSTR newCode, LPCTSTR keyText, LPCTSTR title,
                                       LPCTSTR title2, LPCTSTR comment, int used, const SYSTEMTIME* date,
                                       const SYSTEMTIME* time) {
  AddItem(TextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(no)));
  AddItem(new CMyReportRecordItemCheck(used))->SetBackgroundColor(used ? kUsedBack : kPlainBack);
  AddItem(TextCell(oldCode));
  AddItem(TextCell(newCode));
  CXTPReportRecordItem* key = AddItem(TextCell(keyText));
  AddCellButton(key, u"보기", 0, 30, 0, 2, 1);
  AddCellButton(key, u"구글맵", 1, 30, 0, 2, 1);
  AddCellButton(AddItem(TextCell(title)), u"보기", 0, 30, 0, 2, 1);
  AddCellButton(AddItem(TextCell(title2)), u"보기", 0, 30, 0, 2, 1);
  AddItem(TextCell(comment));
  AddItem(new CMyReportRecordItemDate(date, kDateFormat));
  AddItem(new CMyReportRecordItemTimeNum(time, 3, 0xE0E0E0));
}

CStringTableRecord::~CStringTableRecord() = default;

// ---- CStringTableListRecord -------------------------------------------------------
CStringTableListRecord::CStringTableListRecord(int no, LPCTSTR nameText, LPCTSTR keyText, LPCTSTR noteText,
                                               std::map<int, lang_text_s*>* texts, int langCount, int used,
                                               int lineNumber, LPCTSTR oldCode, LPCTSTR newCode) {
  AddItem(TextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(no)));
  AddItem(new CMyReportRecordItemCheck(used))->SetBackgroundColor(used ? kUsedBack : kPlainBack);
  AddItem(TextCell(nameText));
  AddItem(TextCell(oldCode));
  AddItem(TextCell(newCode));
  AddItem(TextCell(keyText));
  AddItem(TextCell(noteText));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(lineNumber)));
  for (int lang = 1; lang <= langCount; ++lang) {
    LPCTSTR text = nullptr;
    if (texts) {
      auto it = texts->find(lang);
      if (it != texts->end() && it->second) text = it->second->text;
    }
    AddItem(TextCell(text));
  }
}

CStringTableListRecord::~CStringTableListRecord() = default;

// ---- CSecretDataItemRecord --------------------------------------------------------
CSecretDataItemRecord::CSecretDataItemRecord(DWORD pkIndex, LPCTSTR code, LPCTSTR title, int kind, LPCTSTR ipAddress,
                                             LPCTSTR port, LPCTSTR dbName, LPCTSTR shopAccount, LPCTSTR userAccount,
                                             LPCTSTR password, LPCTSTR accessKey, LPCTSTR securityKey,
                                             LPCTSTR securityToken, LPCTSTR returnUrl, const SYSTEMTIME* startDate,
                                             const SYSTEMTIME* expiryDate, LPCTSTR description) {
  AddItem(TextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(pkIndex)));
  AddItem(TextCell(code));
  AddItem(TextCell(title));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(kind)));
  for (LPCTSTR text : {ipAddress, port, dbName, shopAccount, userAccount, password, accessKey, securityKey,
                       securityToken, returnUrl})
    AddItem(TextCell(text));
  AddItem(new CMyReportRecordItemDate(startDate, kDateFormat));
  AddItem(new CMyReportRecordItemDate(expiryDate, kDateFormat));
  AddCellButton(AddItem(TextCell(description)), u"...", 0, 22, 0, 2, 1);
}

CSecretDataItemRecord::~CSecretDataItemRecord() = default;

int CSecretDataItemRecord::GetPkIndex() { return report_rows::TruncToInt(GetNumberValue(1)); }
