// The row classes of the caller-ID window's lists.
#include "cid_records.h"

#include "cid_call_log.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "report_cell_buttons.h"

namespace siltra {

namespace {

CXTPReportRecordItem* NewText(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }

// The converted string is a temporary that lives until the end of the full expression, long enough
// for the item's constructor to read it.
CXTPReportRecordItem* NewAnsiText(const char* text) {
  return new CXTPReportRecordItemText(text ? platform::AnsiToWide(text).c_str() : u"");
}

// A double holds every int exactly, so GetCallIdx gets the same number back by its cast.
CXTPReportRecordItem* NewNumber(int value) { return new CXTPReportRecordItemNumber(static_cast<double>(value)); }

// The "..." button at the right of a cell.
void AddDotsButton(CXTPReportRecordItem* cell, int width) { REPORT_CELL_ADD_BUTTON(cell, u"...", 0, width, 0, 2, 1); }

}  // namespace

CReceivedCallRecord::CReceivedCallRecord(int callIdx, int baseYear, int port, int channel, LPCTSTR name,
                                         LPCTSTR recvTel, LPCTSTR outTel, LPCTSTR type, SYSTEMTIME time, LPCTSTR status,
                                         LPCTSTR memo, LPCTSTR filePath, int talkTime) {
  // Cells are numbered by the order in which they are added, and the getters read them by
  // CidCallItem, so this order must match that enum. It is not the parameter order: the name is
  // the fifth argument but cell 10.
  AddItem(NewNumber(callIdx));
  AddItem(NewNumber(baseYear));
  AddItem(NewText(type));
  AddItem(NewNumber(port));
  AddItem(NewNumber(channel));
  AddItem(NewText(status));
  AddItem(NewNumber(talkTime));
  AddDotsButton(AddItem(NewText(recvTel)), 20);
  AddDotsButton(AddItem(NewText(outTel)), 20);
  AddItem(NewText(CallDateText(time).c_str()));
  AddItem(NewText(name));
  AddDotsButton(AddItem(NewText(memo)), 22);
  AddDotsButton(AddItem(NewText(filePath)), 20);
}

CReceivedCallRecord::~CReceivedCallRecord() = default;

CRecvCallListRecord::CRecvCallListRecord() {
  for (int i = 0; i < 3; ++i) AddItem(NewText(u""));
  // The cast gives the null pointer a type, which settles the constructor overload.
  AddItem(new CMyReportRecordItemDate(static_cast<const SYSTEMTIME*>(nullptr), u"%Y-%m-%d"));
  AddItem(NewText(u""));
}

CRecvCallListRecord::~CRecvCallListRecord() = default;

CGoodsRecord::CGoodsRecord(int no, const char* text1, const char* text2, const char* text3, const char* text4) {
  AddItem(NewNumber(no));
  // Fills cells 1 to 4 in argument order.
  for (const char* t : {text1, text2, text3, text4}) AddItem(NewAnsiText(t));
}

CGoodsRecord::~CGoodsRecord() = default;

CBbsRecord::CBbsRecord(int no, const char* text1, const char* text2, int value, const char* text3, const char* text4,
                       const char* text5) {
  AddItem(NewNumber(no));
  AddItem(NewAnsiText(text1));
  AddItem(NewAnsiText(text2));
  // The number sits between the texts as cell 3, so the loop below fills cells 4 to 6.
  AddItem(NewNumber(value));
  for (const char* t : {text3, text4, text5}) AddItem(NewAnsiText(t));
}

CBbsRecord::~CBbsRecord() = default;

}  // namespace siltra
