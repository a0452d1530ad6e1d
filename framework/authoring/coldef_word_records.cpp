// The rows of the words-dictionary and error-code grids.
#include "coldef_word_records.h"

namespace {

LPCTSTR OrEmpty(LPCTSTR text) { return text ? text : u""; }

}  // namespace

// ---- CLanguageCodeRecord2 ----------------------------------------------------------------
MY_IMPLEMENT_SERIAL_RECORD(CLanguageCodeRecord2)

CLanguageCodeRecord2::CLanguageCodeRecord2()
    : CLanguageCodeRecord2(0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, 0) {}

CLanguageCodeRecord2::CLanguageCodeRecord2(DWORD wordIdx, int company, int rowNum, int group, int use, int flag,
                                           int share, int reviewing, int value, LPCTSTR code, LPCTSTR defName,
                                           LPCTSTR comment, LPCTSTR english, LPCTSTR korean, LPCTSTR chinese,
                                           LPCTSTR japanese, LPCTSTR vietnamese, LPCTSTR thai, LPCTSTR indonesian,
                                           LPCTSTR indian, LPCTSTR spanish, int added) {
  ReserveItems(WORD_CELL_COUNT);
  AddItem(new CMyReportRecordItemText(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(wordIdx)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(company)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(rowNum)));
  AddItem(new CMyReportRecordItemCheck(use ? 1 : 0));
  AddItem(new CMyReportRecordItemCheck(share ? 1 : 0));
  AddItem(new CMyReportRecordItemCheck(reviewing ? 1 : 0));
  AddItem(new CMyReportRecordItemCheck(flag ? 1 : 0));
  AddItem(new CMyReportRecordItemText(OrEmpty(code)));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(group)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(value)));
  AddItem(new CMyReportRecordItemText(u""));
  AddItem(new CMyReportRecordItemText(OrEmpty(defName)));
  AddItem(new CMyReportRecordItemText(OrEmpty(comment)));
  for (LPCTSTR text : {english, korean, chinese, japanese, vietnamese, thai, indonesian, indian, spanish})
    AddItem(new CMyReportRecordItemText(OrEmpty(text)));
  if (added) SetModified(1, WORD_CELL_BLANK, -1);
}

CLanguageCodeRecord2::~CLanguageCodeRecord2() = default;

int CLanguageCodeRecord2::LanguageCell(int language) {
  return language >= 1 && language <= 7 ? WORD_CELL_ENG + language - 1 : WORD_CELL_ENG;
}

// ---- CDefineCodeRecord -------------------------------------------------------------------
MY_IMPLEMENT_SERIAL_RECORD(CDefineCodeRecord)

CDefineCodeRecord::CDefineCodeRecord()
    : CDefineCodeRecord(0, 0, 0, 0, 0, 0, 0.0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                        0, 0) {}

CDefineCodeRecord::CDefineCodeRecord(DWORD codeIdx, int company, int rowNum, int group, int subIdx, int use,
                                     double value, int type, LPCTSTR code, LPCTSTR defineText, int refId,
                                     LPCTSTR commentEng, LPCTSTR comment, LPCTSTR titleEng, LPCTSTR valueText,
                                     LPCTSTR sample, int hexadecimal, int importance, int added) {
  ReserveItems(CODE_CELL_COUNT);
  AddItem(new CMyReportRecordItemText(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(codeIdx)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(company)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(rowNum)));
  AddItem(new CMyReportRecordItemCheck(use ? 1 : 0));
  AddItem(new CMyReportRecordItemText(OrEmpty(code)));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(group)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(subIdx)));
  AddItem(new CXTPReportRecordItemNumber(value));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(type)));
  AddItem(new CMyReportRecordItemCheck(hexadecimal ? 1 : 0));
  AddItem(new CMyReportRecordItemText(OrEmpty(defineText)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(refId)));
  AddItem(new CMyReportRecordItemText(OrEmpty(titleEng)));
  AddItem(new CMyReportRecordItemText(OrEmpty(valueText)));
  AddItem(new CMyReportRecordItemText(OrEmpty(commentEng)));
  AddItem(new CMyReportRecordItemText(OrEmpty(comment)));
  AddItem(new CMyReportRecordItemText(OrEmpty(sample)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(importance)));
  if (added) SetModified(1, CODE_CELL_BLANK, -1);
}

CDefineCodeRecord::~CDefineCodeRecord() = default;
