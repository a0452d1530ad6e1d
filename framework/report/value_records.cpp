// Rows of named values, single values, string tables and account notes.
#include "value_records.h"

#include "record_cells_local.h"
#include "report_cell_buttons.h"


namespace {
constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";
constexpr COLORREF kUsedBack = 0xFF00FF;
constexpr COLORREF kPlainBack = 0xFFFFFF;

CXTPReportRecordItemText* TextAt(CMyReportRecordBase* row, int column, LPCTSTR text) {
  return dynamic_cast<CXTPReportRecordItemText*>(row->SetTextValue(column, text));
}
}  // namespace

// ---- CNameValueRecord -------------------------------------------------------------
MY_IMPLEMENT_SERIAL_RECORD(CNameValueRecord)

CNameValueRecord::CNameValueRecord(int no, int use, LPCTSTR name, LPCTSTR category, LPCTSTR code, LPCTSTR value,
                                   LPCTSTR ssnNum, LPCTSTR comment, LPCTSTR buttonCaption, int buttonWidth,
                                   DWORD nameBackColor) {
  AddItem(report::NewTextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(no)));
  AddItem(new CMyReportRecordItemCheck(use));
  AddItem(report::NewTextCell(name))->SetBackgroundColor(nameBackColor);
  AddItem(report::NewTextCell(category));
  AddItem(report::NewTextCell(code));
  CXTPReportRecordItem* valueCell = AddItem(report::NewTextCell(value));
  if (buttonWidth > 0 && buttonCaption && *buttonCaption)
    REPORT_CELL_ADD_BUTTON(valueCell, buttonCaption, 0, buttonWidth, 0, 2, 1);
  AddItem(report::NewTextCell(ssnNum));
  AddItem(report::NewTextCell(comment));
}

CNameValueRecord::~CNameValueRecord() = default;

CXTPReportRecordItemText* CNameValueRecord::SetValue(LPCTSTR value) { return TextAt(this, 6, value); }

// ---- COneValueRecord --------------------------------------------------------------
MY_IMPLEMENT_SERIAL_RECORD(COneValueRecord)

COneValueRecord::COneValueRecord(int no, int use, LPCTSTR value, LPCTSTR comment) {
  AddItem(report::NewTextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(no)));
  AddItem(new CMyReportRecordItemCheck(use));
  AddItem(report::NewTextCell(value));
  AddItem(report::NewTextCell(comment));
}

COneValueRecord::~COneValueRecord() = default;

CXTPReportRecordItemText* COneValueRecord::SetValue(LPCTSTR value) { return TextAt(this, 3, value); }

// ---- CStringTableRecord -----------------------------------------------------------
CStringTableRecord::CStringTableRecord(int no, LPCTSTR oldCode, LPCTSTR newCode, LPCTSTR keyText, LPCTSTR title,
                                       LPCTSTR title2, LPCTSTR comment, int used, const SYSTEMTIME* date,
                                       const SYSTEMTIME* time) {
  AddItem(report::NewTextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(no)));
  AddItem(new CMyReportRecordItemCheck(used))->SetBackgroundColor(used ? kUsedBack : kPlainBack);
  AddItem(report::NewTextCell(oldCode));
  AddItem(report::NewTextCell(newCode));
  CXTPReportRecordItem* key = AddItem(report::NewTextCell(keyText));
  REPORT_CELL_ADD_BUTTON(key, u"보기", 0, 30, 0, 2, 1);
  REPORT_CELL_ADD_BUTTON(key, u"구글맵", 1, 30, 0, 2, 1);
  REPORT_CELL_ADD_BUTTON(AddItem(report::NewTextCell(title)), u"보기", 0, 30, 0, 2, 1);
  REPORT_CELL_ADD_BUTTON(AddItem(report::NewTextCell(title2)), u"보기", 0, 30, 0, 2, 1);
  AddItem(report::NewTextCell(comment));
  AddItem(new CMyReportRecordItemDate(date, kDateFormat));
  AddItem(new CMyReportRecordItemTimeNum(time, 3, 0xE0E0E0));
}

CStringTableRecord::~CStringTableRecord() = default;

// ---- CStringTableListRecord -------------------------------------------------------
CStringTableListRecord::CStringTableListRecord(int no, LPCTSTR nameText, LPCTSTR keyText, LPCTSTR noteText,
                                               std::map<int, lang_text_s*>* texts, int langCount, int used,
                                               int lineNumber, LPCTSTR oldCode, LPCTSTR newCode) {
  AddItem(report::NewTextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(no)));
  AddItem(new CMyReportRecordItemCheck(used))->SetBackgroundColor(used ? kUsedBack : kPlainBack);
  AddItem(report::NewTextCell(nameText));
  AddItem(report::NewTextCell(oldCode));
  AddItem(report::NewTextCell(newCode));
  AddItem(report::NewTextCell(keyText));
  AddItem(report::NewTextCell(noteText));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(lineNumber)));
  for (int lang = 1; lang <= langCount; ++lang) {
    LPCTSTR text = nullptr;
    if (texts) {
      auto it = texts->find(lang);
      if (it != texts->end() && it->second) text = it->second->text;
    }
    AddItem(report::NewTextCell(text));
  }
}

CStringTableListRecord::~CStringTableListRecord() = default;

// ---- CSecretDataItemRecord --------------------------------------------------------
CSecretDataItemRecord::CSecretDataItemRecord(DWORD pkIndex, LPCTSTR code, LPCTSTR title, int kind, LPCTSTR ipAddress,
                                             LPCTSTR port, LPCTSTR dbName, LPCTSTR shopAccount, LPCTSTR userAccount,
                                             LPCTSTR password, LPCTSTR accessKey, LPCTSTR securityKey,
                                             LPCTSTR securityToken, LPCTSTR returnUrl, const SYSTEMTIME* startDate,
                                             const SYSTEMTIME* expiryDate, LPCTSTR description) {
  AddItem(report::NewTextCell(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(pkIndex)));
  AddItem(report::NewTextCell(code));
  AddItem(report::NewTextCell(title));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(kind)));
  for (LPCTSTR text : {ipAddress, port, dbName, shopAccount, userAccount}) AddItem(report::NewTextCell(text));
  // The secrets show their mask in the list and in every copy of it; the
  // in-place editor and GetTextValue give the value.
  for (LPCTSTR text : {password, accessKey, securityKey, securityToken}) AddItem(report::NewSecretCell(text));
  AddItem(report::NewTextCell(returnUrl));
  AddItem(new CMyReportRecordItemDate(startDate, kDateFormat));
  AddItem(new CMyReportRecordItemDate(expiryDate, kDateFormat));
  REPORT_CELL_ADD_BUTTON(AddItem(report::NewTextCell(description)), u"...", 0, 22, 0, 2, 1);
}

CSecretDataItemRecord::~CSecretDataItemRecord() = default;

int CSecretDataItemRecord::GetPkIndex() { return report::TruncToInt(GetNumberValue(1)); }
