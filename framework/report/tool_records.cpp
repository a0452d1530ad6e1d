// The rows of the plug-ins' tool views.
#include "tool_records.h"

#include "row_helpers.h"

namespace {
// A COLORREF is laid out as 0x00BBGGRR, so in this file 0x0000FF is red and 0xFF0000 is blue.
constexpr COLORREF kWhite = 0xFFFFFF;
CXTPReportRecordItem* Number(double value) { return report::NewNumberCell(value); }
CXTPReportRecordItem* Text(LPCTSTR text) { return report::NewTextCell(text); }
using report::Colored;
}  // namespace

// ---- watched screen area ---------------------------------------------------------
MY_IMPLEMENT_SERIAL_RECORD(CCheckAreaRecord)

CCheckAreaRecord::CCheckAreaRecord(int no, int use, LPCTSTR areaName, int keyNum, LPCTSTR category, LPCTSTR pos,
                                   int catchType, LPCTSTR minValue, LPCTSTR maxValue, LPCTSTR checkValue,
                                   LPCTSTR extraText, LPCTSTR comment, LPCTSTR detectedText, LPCTSTR, int,
                                   DWORD nameBackColor) {
  // The order of the AddItem calls fixes the column numbers, counted from 0. GetKeyNum reads
  // column 4 and SetCheckValueData writes column 10, so a cell inserted before those means
  // changing both methods.
  AddItem(Text(u""));
  AddItem(Number(no));
  // Red for an area in use, white otherwise. The colour is chosen once from the starting value.
  AddItem(Colored(new CMyReportRecordItemCheck(use), use ? 0x0000FF : kWhite));
  AddItem(Colored(Text(areaName), nameBackColor));
  AddItem(Number(keyNum));
  AddItem(Text(category));
  CXTPReportRecordItem* position = AddItem(Text(pos));
  // Both buttons sit in the position cell and differ only in their caption and the number 1 or 2.
  report::AddRowButton(position, u"인식", 1, 25, 0, 2, 1);
  report::AddRowButton(position, u"확인", 2, 25, 0, 2, 1);
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(catchType)));
  AddItem(Text(minValue));
  AddItem(Text(maxValue));
  AddItem(Colored(Text(checkValue), 0xCFF3FC));
  AddItem(Colored(Text(extraText), 0xCFFCF4));
  AddItem(Text(comment));
  AddItem(Colored(Text(detectedText), 0xF6FCCF));
}

CCheckAreaRecord::~CCheckAreaRecord() = default;

// The cell holds a double, which represents every int exactly, so truncating gives back the number
// passed in.
int CCheckAreaRecord::GetKeyNum() { return report::TruncToInt(GetNumberValue(4)); }

void CCheckAreaRecord::SetCheckValueData(LPCTSTR text, DWORD color) {
  CXTPReportRecordItem* item = SetTextValue(10, text);
  // 0xFFFFFFFF means that the text changes but the colour stays as it is. The null check covers a
  // text that could not be set because no item came back.
  if (item && color != 0xFFFFFFFFu) item->SetTextColor(color);
}

// ---- positioned rectangle ---------------------------------------------------------
MY_IMPLEMENT_SERIAL_RECORD(CXYRectRecord)

CXYRectRecord::CXYRectRecord(DWORD num, int cmdType, LPCTSTR title, int circular, double posX, double posY,
                             double width, double height, double offsetX, double offsetY, int decimals,
                             LPCTSTR remark) {
  // "%.<decimals>f" for every double cell.
  CString format;
  // "%%" yields a literal percent sign and "%d" the digit count: decimals = 2 gives "%.2f", which
  // formats 12.5 as 12.50.
  format.Format(u"%%.%df", decimals);
  // Holds format by reference, which is enough because the lambda is used only inside this
  // constructor.
  auto decimal = [&format](double value) { return new CXTPReportRecordItemNumber(value, format); };
  AddItem(Text(u""));
  // This number must stay in column 1, where GetNum reads it.
  AddItem(Number(static_cast<double>(num)));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(cmdType)));
  AddItem(Text(title));
  AddItem(new CMyReportRecordItemCheck(circular));
  AddItem(decimal(posX));
  AddItem(decimal(posY));
  AddItem(Colored(decimal(width), 0xF8EAD6));
  AddItem(Colored(decimal(height), 0xF8EAD6));
  AddItem(Colored(decimal(offsetX), 0xCFF3FC));
  AddItem(Colored(decimal(offsetY), 0xCFF3FC));
  AddItem(Text(remark));
}

CXYRectRecord::~CXYRectRecord() = default;

int CXYRectRecord::GetNum() { return report::TruncToInt(GetNumberValue(1)); }

// ---- texts by column -------------------------------------------------------------
MY_IMPLEMENT_SERIAL_RECORD(CLogMsgRecord)

CLogMsgRecord::CLogMsgRecord(int no, LPCTSTR text1, LPCTSTR text2, LPCTSTR text3, LPCTSTR text4, LPCTSTR text5,
                             LPCTSTR text6, LPCTSTR text7, LPCTSTR text8, LPCTSTR text9) {
  // No empty marker cell here: the number is column 0 and text1 column 1. Columns 2 and 3 start
  // empty, so from text2 on, text N lands in column N + 2, and text9 in column 11.
  AddItem(Number(no));
  AddItem(Text(text1));
  AddItem(Text(u""));
  AddItem(Text(u""));
  for (LPCTSTR text : {text2, text3, text4, text5, text6, text7, text8, text9}) AddItem(Text(text));
}

CLogMsgRecord::~CLogMsgRecord() = default;

CString CLogMsgRecord::GetText(int column) {
  // A negative column gives an empty string without touching the cells.
  if (column < 0) return CString();
  return GetTextValue(column);
}

void CLogMsgRecord::SetText(int column, LPCTSTR text) { SetTextValue(column, text); }

// ---- number with count and selection ----------------------------------------------
MY_IMPLEMENT_SERIAL_RECORD(CNumCountSelRecord)

CNumCountSelRecord::CNumCountSelRecord(DWORD num, int selected, int detectCount, LPCTSTR text) {
  AddItem(Text(u""));
  // A double holds every 32-bit unsigned value exactly, so GetNum can return it unchanged:
  // 3000000000 comes back as 3000000000.
  AddItem(Number(static_cast<double>(num)));
  // The cells are not in the order of the parameters: the count is column 2 and the check box
  // column 3, as GetNumDetectCount and SetNumSelected expect.
  AddItem(Number(detectCount));
  AddItem(new CMyReportRecordItemCheck(selected));
  AddItem(Text(text))->SetTextColor(0xFF0000);
}

CNumCountSelRecord::~CNumCountSelRecord() = default;

// The column holds the whole unsigned range; an int would turn 2^31 and above negative.
DWORD CNumCountSelRecord::GetNum() { return report::DoubleToDWord(GetNumberValue(1)); }

int CNumCountSelRecord::GetNumDetectCount() { return report::TruncToInt(GetNumberValue(2)); }

CMyReportRecordItemCheck* CNumCountSelRecord::SetNumSelected(int selected) {
  CMyReportRecordItemCheck* item = SetCheckValue(3, selected);
  // Keeps the background in step with the value, red when selected and white when not. The item
  // may be null, and it is returned that way, so callers have to check it.
  if (item) item->SetBackgroundColor(selected ? 0x0000FF : kWhite);
  return item;
}
