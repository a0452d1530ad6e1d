#pragma once
// The row type of every list: cells by column index with typed reads and
// writes, the dirty-flag word of the row (in its bookmark) with the "*" and
// "!" markers, and a text style for the whole row.
//
// Dirty-flag word: 0x10 added, 0x20 updated, 0x40 deleted, 0x80 flagged (0xF0
// the modified mask), 0x100 redundant, 0x200 new row, 0x400 invalid.
#include <map>
#include <vector>

#include "brennic_api.h"
#include "my_report_items.h"
#include "shared_records.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/base/oledatetime.h"
#include "platform/kits/report/report_model.h"
#include "platform/sys/archive.h"

#define MY_REPORT_FLAG_ADDED 0x10
#define MY_REPORT_FLAG_UPDATED 0x20
#define MY_REPORT_FLAG_DELETED 0x40
#define MY_REPORT_FLAG_FLAGGED 0x80
#define MY_REPORT_FLAG_MODIFIED_MASK 0xF0
#define MY_REPORT_FLAG_REDUNDANT 0x100
#define MY_REPORT_FLAG_NEWROW 0x200
#define MY_REPORT_FLAG_INVALID 0x400

// The dirty-flag rule: requests 1 set, 0 clear, others leave. Marking
// modified sets the whole 0xF0 mask on a clean word; clearing clears it.
// `marker` (two characters) receives "*", "!" or ""; a set request needs it.
BRENNIC_CAPI int _GetReportDirtyFlag(int flags, int modified, int flagged, int* changed, TCHAR* marker);

// Frees every key with free (the records stay) and empties the map.
BRENNIC_CAPI void GfxFreeStrReportRecordMapList(std::map<TCHAR*, CXTPReportRecord*, cmp_str>* map);

class CXTPTrackControlItem;
class CXTPTrackBlockEx;
struct reserve_time_s;

class BRENNIC_API CMyReportRecordBase : public CXTPReportRecord {
 public:
  CMyReportRecordBase();
  ~CMyReportRecordBase() override;

  // The toolkit record's state and the text style.
  void Serialize(CArchive& ar) override;

  // Row style: 0 plain, 1 bold, 2 struck out (grey), 3 italic (grey).
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;

  virtual int GetCheckValue(int column);
  virtual CMyReportRecordItemCheck* GetCheck(int column, int* state = nullptr);
  virtual CMyReportRecordItemCheck* SetCheckValue(int column, int state);
  virtual void SetTimeSeconds(int column, DWORD seconds);
  virtual DWORD GetTimeSeconds(int column);
  virtual int GetTimeSecondsByText(int column, TCHAR* out);
  virtual double GetNumberValue(int column);
  virtual CString GetNumberCaption(int column);
  virtual DWORD GetDWordValue(int column);
  virtual void SetVersionNumValue(int column, UINT64 value);
  virtual UINT64 GetVersionNumValue(int column);
  virtual int GetVersionNumberByText(int column, TCHAR* out);
  virtual int GetHexNumberByText(int column, TCHAR* out);
  virtual int GetHexNumberByBytes(int column, BYTE* out);
  virtual UINT64 GetUInt64Value(int column);
  virtual void SetDWordValue(int column, DWORD value);
  virtual int GetDateValue(int column, SYSTEMTIME& out, TCHAR* text = nullptr, TCHAR separator = u'-');
  virtual int GetDateValue(int column, COleDateTime& out, TCHAR* text = nullptr, TCHAR separator = u'-');
  virtual COleDateTime GetDateValue(int column);
  virtual CString GetDateValueAsText(int column);
  virtual int GetDateValueFromText(int column, SYSTEMTIME& out);
  virtual void SetDateValue(int column, const SYSTEMTIME& time);
  virtual void SetDateValuePtr(int column, const SYSTEMTIME* time);
  virtual void SetDateValue2Text(int column, const SYSTEMTIME& time);
  virtual CString GetOptionsText(int column, CXTPReportColumns* columns = nullptr);
  virtual DWORD GetOptionsValue(int column);
  virtual CMyRecItemOptions* SetOptionsValue(int column, DWORD value, DWORD textColor);
  virtual CMyRecItemOptions* SetOptionsValue(int column, DWORD value);
  virtual COLORREF GetColorValue(int column);
  virtual CMyReportRecordItemColor* SetColorValue(int column, DWORD color);
  virtual CXTPReportRecordItem* SetNumberValue(int column, UINT64 value);
  virtual CXTPReportRecordItem* SetNumberValue(int column, double value);
  virtual CXTPReportRecordItem* SetNumberValue(int column, int value);
  virtual CXTPReportRecordItem* SetNumberValue(int column, long value);
  virtual CXTPReportRecordItem* SetNumberValue(int column, DWORD value);
  virtual int CalcPercentage(int dividendColumn, int divisorColumn, int resultColumn, double factor, LPCTSTR format);
  virtual CXTPReportRecordItem* AddNumberValue(int column, int amount);
  virtual CXTPReportRecordItem* SetNumberFormat(int column, LPCTSTR format);
  virtual CString GetTextValue(int column);
  virtual CString GetTextValueForSQL(int column);
  virtual CXTPReportRecordItem* SetTextValue(int column, LPCTSTR text);
  virtual int GetBookMarkValue();
  virtual int IsModified();
  virtual void SetModified(int modified, int markerColumn, int flagged);

  // ---- track cells (my_track_ctrl.h)
  // The cell at the column as a track cell, or null.
  CXTPTrackControlItem* GetTrackControlItem(int column);
  // A new block in the lane at [start, end) with the data value, flag,
  // texts and colour (length limits 1 and 48); the lane keeps `laneValue`.
  // Null for a null lane (a column without a track cell).
  CXTPTrackBlockEx* AddTimeSchedule(CXTPTrackControlItem* lane, DWORD data, UINT start, UINT end, LPCTSTR caption,
                                    LPCTSTR tooltip, LPCTSTR description, BYTE flag, int laneValue, DWORD color);
  CXTPTrackBlockEx* AddTimeSchedule(int column, DWORD data, UINT start, UINT end, LPCTSTR caption, LPCTSTR tooltip,
                                    LPCTSTR description, BYTE flag, int laneValue, DWORD color);
  // One plain block a slot: data ids[i], [starts[i], ends[i]), caption and
  // tooltip captions[i], the colour, length limits 1 and 48. 1 when added; 0
  // (nothing added) without a lane, a null array or arrays of unequal counts.
  int FillTimeSchedule(CXTPTrackControlItem* lane, CDWordArray* ids, CUIntArray* starts, CUIntArray* ends,
                       CStringArray* captions, DWORD color);
  int FillTimeSchedule(int column, CDWordArray* ids, CUIntArray* starts, CUIntArray* ends, CStringArray* captions,
                       DWORD color);
  // The booked slots kept with the lane at the column (its item data); null
  // without a track cell there. The list stays its creator's.
  std::vector<reserve_time_s*>* GetTrackReserveData(int column);
  void SetTrackReserveData(int column, std::vector<reserve_time_s*>* list);

  void SetTextBold() { m_nTextStyle = 1; }
  void SetTextStrikeOut() { m_nTextStyle = 2; }
  void SetTextStyle(int style) { m_nTextStyle = static_cast<BYTE>(style); }
  BYTE GetTextStyle() const { return m_nTextStyle; }
  void SetTextColor(int column, COLORREF color);
  CXTPReportRecordItem* SetTextColorByIndex(int column, COLORREF color);
  CXTPReportRecordItem* SetBackgroundColorByIndex(int column, COLORREF color);
  CXTPReportRecordItem* SetBgAndTextColorByIndex(int column, COLORREF background, COLORREF text);
  // which: 0x1 background, 0x2 text colour, for every cell.
  void SetColors(COLORREF background, COLORREF text, int which);

 protected:
  BYTE m_nTextStyle = 0;
};

// Run-time classes of the framework's row classes: serial classes
// (creatable, the default row), schema 43 versionable, the toolkit record as
// base class, with `ar >> row` to read a row back from an archive:
//   class CMyRow : public CMyReportRecordBase {
//     MY_DECLARE_SERIAL_RECORD(CMyRow)
//    public:
//     CMyRow(int a = 0, ...);   // the default row is the one a load starts from
//   };
//   MY_IMPLEMENT_SERIAL_RECORD(CMyRow)   // in one source file
// A row is stored as its cells, each by its class (CXTPReportRecord::Serialize),
// and its text style; a row with own fields overrides Serialize, calls the
// base first and then exchanges them.
#define MY_DECLARE_SERIAL_RECORD(class_name) \
  DECLARE_SERIAL(class_name)                 \
 public:                                     \
  using CXTPHeapObject::operator new;        \
  using CXTPHeapObject::operator delete;

#define MY_IMPLEMENT_SERIAL_RECORD(class_name) IMPLEMENT_SERIAL(class_name, CXTPReportRecord, MY_REPORT_ITEM_SCHEMA)
