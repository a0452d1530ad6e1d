#pragma once
// Rows of the plug-ins' tool views: a watched screen area of the text
// recognition monitor, a positioned rectangle of a print layout, a row of
// texts addressed by column, and a number with its detection count and a
// selection mark. Each constructor makes one typed cell per column; a row
// made from its run-time class has every constructor default. A new row is
// clean (no dirty flag set).
#include "brennic_api.h"
#include "my_report_record.h"

// Columns: 0 empty, 1 number, 2 use (check), 3 area name, 4 key number
// (window id), 5 category, 6 position ("%d, %d, %d x %d" from the workbook
// import; buttons "인식" icon 1 and "확인" icon 2), 7 catch type (option:
// 7 integer, 14 float, 22 text, 24 colour), 8 minimum, 9 maximum, 10 current
// value, 11 extra text, 12 comment, 13 detected text.
class BRENNIC_API CCheckAreaRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CCheckAreaRecord)
 public:
  // `buttonCaption` and `buttonWidth` are accepted and do not change the row.
  CCheckAreaRecord(int no = 0, int use = 0, LPCTSTR areaName = u"", int keyNum = 0, LPCTSTR category = u"",
                   LPCTSTR pos = u"", int catchType = 0, LPCTSTR minValue = u"", LPCTSTR maxValue = u"",
                   LPCTSTR checkValue = u"", LPCTSTR extraText = u"", LPCTSTR comment = u"",
                   LPCTSTR detectedText = u"", LPCTSTR buttonCaption = u"...", int buttonWidth = 22,
                   DWORD nameBackColor = 0xFFFFFF);
  ~CCheckAreaRecord() override;

  using CMyReportRecordBase::SetCheckValue;  // (column, state) of the base stays reachable

  // The use check (the red background is set at construction only).
  int IsUse() { return GetCheckValue(2); }
  CString GetAreaName() { return GetTextValue(3); }
  int GetKeyNum();
  CString GetCategory() { return GetTextValue(5); }
  CString GetPos() { return GetTextValue(6); }
  CXTPReportRecordItemText* SetPos(LPCTSTR text) { return AsText(SetTextValue(6, text)); }
  int GetCatchType() { return static_cast<int>(GetOptionsValue(7)); }
  CString GetMinValue() { return GetTextValue(8); }
  CXTPReportRecordItemText* SetMinValue(LPCTSTR text) { return AsText(SetTextValue(8, text)); }
  CString GetMaxValue() { return GetTextValue(9); }
  CXTPReportRecordItemText* SetMaxValue(LPCTSTR text) { return AsText(SetTextValue(9, text)); }
  CString GetCheckValueData() { return GetTextValue(10); }
  CXTPReportRecordItemText* SetCheckValue(LPCTSTR text) { return AsText(SetTextValue(10, text)); }
  // Sets the current value and, unless `color` is 0xFFFFFFFF, its text colour.
  void SetCheckValueData(LPCTSTR text, DWORD color);
  CString GetComment() { return GetTextValue(12); }
  CString GetDetectedText() { return GetTextValue(13); }
  CXTPReportRecordItemText* SetDetectedText(LPCTSTR text) { return AsText(SetTextValue(13, text)); }

 protected:
  static CXTPReportRecordItemText* AsText(CXTPReportRecordItem* item) {
    return static_cast<CXTPReportRecordItemText*>(item);  // SetTextValue gives text cells only
  }
};

// Columns: 0 empty, 1 number (unsigned), 2 command type (option), 3 title, 4
// circular (check), 5 x, 6 y, 7 width, 8 height, 9 x offset, 10 y offset
// (doubles shown with `decimals` decimals), 11 remark.
class BRENNIC_API CXYRectRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CXYRectRecord)
 public:
  CXYRectRecord(DWORD num = 0, int cmdType = 0, LPCTSTR title = u"", int circular = 0, double posX = 0,
                double posY = 0, double width = 0, double height = 0, double offsetX = 0, double offsetY = 0,
                int decimals = 0, LPCTSTR remark = u"");
  ~CXYRectRecord() override;

  int GetNum();
  int GetCmdType() { return static_cast<int>(GetOptionsValue(2)); }
  CString GetTitle() { return GetTextValue(3); }
  int IsCircular() { return GetCheckValue(4); }
  double GetPosX() { return GetNumberValue(5); }
  double GetPosY() { return GetNumberValue(6); }
  double GetRectWidth() { return GetNumberValue(7); }
  double GetRectHeight() { return GetNumberValue(8); }
  double GetOffsetX() { return GetNumberValue(9); }
  double GetOffsetY() { return GetNumberValue(10); }
  CXTPReportRecordItemNumber* SetPosX(double value) { return AsNumber(SetNumberValue(5, value)); }
  CXTPReportRecordItemNumber* SetPosY(double value) { return AsNumber(SetNumberValue(6, value)); }
  CXTPReportRecordItemNumber* SetRectWidth(double value) { return AsNumber(SetNumberValue(7, value)); }
  CXTPReportRecordItemNumber* SetRectHeight(double value) { return AsNumber(SetNumberValue(8, value)); }
  CXTPReportRecordItemNumber* SetOffsetX(double value) { return AsNumber(SetNumberValue(9, value)); }
  CXTPReportRecordItemNumber* SetOffsetY(double value) { return AsNumber(SetNumberValue(10, value)); }

 protected:
  static CXTPReportRecordItemNumber* AsNumber(CXTPReportRecordItem* item) {
    return static_cast<CXTPReportRecordItemNumber*>(item);  // SetNumberValue gives number cells only
  }
};

// Columns: 0 number, 1 text1, 2 and 3 empty, 4 to 11 text2 to text9 (no
// empty leading column).
class BRENNIC_API CLogMsgRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CLogMsgRecord)
 public:
  CLogMsgRecord(int no = 0, LPCTSTR text1 = nullptr, LPCTSTR text2 = u"", LPCTSTR text3 = u"", LPCTSTR text4 = u"",
                LPCTSTR text5 = u"", LPCTSTR text6 = u"", LPCTSTR text7 = u"", LPCTSTR text8 = u"",
                LPCTSTR text9 = u"");
  ~CLogMsgRecord() override;

  // The text of the text cell in `column` (1 to 11); empty when there is none.
  CString GetText(int column);
  // Sets it; nothing happens when the column has no text cell.
  void SetText(int column, LPCTSTR text);
};

// Columns: 0 empty, 1 number (unsigned), 2 detection count, 3 selected
// (check), 4 text (blue).
class BRENNIC_API CNumCountSelRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CNumCountSelRecord)
 public:
  CNumCountSelRecord(DWORD num = 0, int selected = 0, int detectCount = 0, LPCTSTR text = u"");
  ~CNumCountSelRecord() override;

  // The unsigned number of column 1 (the whole DWORD range).
  DWORD GetNum();
  int GetNumDetectCount();
  CXTPReportRecordItemNumber* SetNumDetectCount(int count) {
    return static_cast<CXTPReportRecordItemNumber*>(SetNumberValue(2, count));
  }
  int GetNumSelected() { return GetCheckValue(3); }
  // Sets the check and its background: red when selected, white when not.
  CMyReportRecordItemCheck* SetNumSelected(int selected);
};
