// The rows of the registration dialog's word table.
#include "add_word_record.h"

namespace {

// The default constructor passes null for every text, so each one goes through here before it
// reaches a text item.
LPCTSTR OrEmpty(LPCTSTR text) { return text ? text : u""; }

// Text colours of the base title, English and Korean cells.
constexpr COLORREF kTitleColor = 0xBD69A5;
// COLORREF holds blue, green and red from high to low byte, so 0xB98029 is red 41, green 128, blue
// 185.
constexpr COLORREF kEnglishColor = 0xB98029;
constexpr COLORREF kKoreanColor = 0x0054D3;

}  // namespace

MY_IMPLEMENT_SERIAL_RECORD(CLanguageCodeRecord)

CLanguageCodeRecord::CLanguageCodeRecord()
    : CLanguageCodeRecord(0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0) {}

// The order of the AddItem calls fixes the cell indexes. It must agree with the ADD_WORD_
// constants and with the column text of the report, so a new cell has to be added in all three
// places.
CLanguageCodeRecord::CLanguageCodeRecord(DWORD wordIdx, int company, int seq, int group, int valid, int flag, int share,
                                         int review, int value, LPCTSTR code, LPCTSTR defName, LPCTSTR comment,
                                         LPCTSTR title, LPCTSTR english, LPCTSTR korean, LPCTSTR chinese,
                                         LPCTSTR japanese, LPCTSTR vietnamese, LPCTSTR thai, LPCTSTR indonesian,
                                         LPCTSTR indian, LPCTSTR spanish, int modified) {
  ReserveItems(ADD_WORD_COUNT);
  AddItem(new CMyReportRecordItemText(u""));
  // A double holds each 32-bit index exactly, so the cell can be read back as a DWORD without
  // loss.
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(wordIdx)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(company)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(seq)));
  AddItem(new CMyReportRecordItemCheck(valid ? 1 : 0));
  AddItem(new CMyReportRecordItemCheck(share ? 1 : 0));
  AddItem(new CMyReportRecordItemCheck(review ? 1 : 0));
  AddItem(new CMyReportRecordItemCheck(flag ? 1 : 0));
  AddItem(new CMyReportRecordItemText(OrEmpty(code)));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(group)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(value)));
  // The filters cell starts empty; CPlugInAddDlg::ApplyWordRecordChanged adds a tag to it when a
  // language cell is edited.
  AddItem(new CMyReportRecordItemText(u""));
  AddItem(new CMyReportRecordItemText(OrEmpty(defName)));
  AddItem(new CMyReportRecordItemText(OrEmpty(comment)));
  // Base title first, then the nine languages in cell order.
  for (LPCTSTR text : {title, english, korean, chinese, japanese, vietnamese, thai, indonesian, indian, spanish})
    AddItem(new CMyReportRecordItemText(OrEmpty(text)));
  SetTextColorByIndex(ADD_WORD_TITLE, kTitleColor);
  SetTextColorByIndex(ADD_WORD_ENG, kEnglishColor);
  SetTextColorByIndex(ADD_WORD_KOR, kKoreanColor);
  // The modified mark sits on the blank first cell, the same one that saving clears.
  if (modified) SetModified(1, ADD_WORD_BLANK, -1);
}

CLanguageCodeRecord::~CLanguageCodeRecord() = default;
