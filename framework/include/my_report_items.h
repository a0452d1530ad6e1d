#pragma once
// The typed cells of the system's lists. Each keeps a typed value, makes its
// own caption and turns the text of the in-place editor back into its value
// (OnEditChanged). Colour arguments of the constructors (usually 0xE0E0E0)
// are kept with the cell and not drawn.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/report/report_model.h"
#include "platform/sys/archive.h"

// Run-time classes of the cells: serial classes with schema 43, versionable,
// the toolkit item they derive from as base class; `ar >> cell` reads one
// back (a cell stores the toolkit item's state, then its own values).
#define MY_REPORT_ITEM_SCHEMA (43u | 0x80000000u)

#define MY_DECLARE_ITEM(class_name)   \
  DECLARE_SERIAL(class_name)          \
 public:                              \
  using CXTPHeapObject::operator new; \
  using CXTPHeapObject::operator delete;

// In one source file: the cell's serial run-time class (created by its
// default constructor) and its `ar >> cell`.
#define MY_IMPLEMENT_ITEM(class_name, base_class_name) \
  IMPLEMENT_SERIAL(class_name, base_class_name, MY_REPORT_ITEM_SCHEMA)
#define MY_IMPLEMENT_SERIAL_ITEM(class_name, base_class_name) MY_IMPLEMENT_ITEM(class_name, base_class_name)

// A value chosen from the constraint list of its column; the caption is the
// constraint whose data equals the value.
class BRENNIC_API CMyRecItemOptions : public CXTPReportRecordItem {
  MY_DECLARE_ITEM(CMyRecItemOptions)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyRecItemOptions(DWORD value = 0) : m_dwValue(value) {}
  CString GetCaption(CXTPReportColumn* column) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  DWORD GetValue() const { return m_dwValue; }
  void SetValue(DWORD value) { m_dwValue = value; }

 protected:
  DWORD m_dwValue;
};

class BRENNIC_API CMyReportRecordItemCheck : public CXTPReportRecordItem {
  MY_DECLARE_ITEM(CMyReportRecordItemCheck)
 public:
  explicit CMyReportRecordItemCheck(int checked = 0);
  int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
};

class BRENNIC_API CMyReportRecordItemColor : public CXTPReportRecordItem {
  MY_DECLARE_ITEM(CMyReportRecordItemColor)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyReportRecordItemColor(DWORD color = 0) : m_color(color) {}
  // The explicit caption, else "#rrggbb".
  CString GetCaption(CXTPReportColumn* column) override;
  int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  COLORREF GetValue() const { return m_color; }
  void SetValue(COLORREF color) { m_color = color; }

 protected:
  COLORREF m_color;
};

// A date (the time is kept but not shown by the default format "%Y-%m-%d").
class BRENNIC_API CMyReportRecordItemDate : public CXTPReportRecordItemDateTime {
  MY_DECLARE_ITEM(CMyReportRecordItemDate)
 public:
  CMyReportRecordItemDate();  // now, "%Y-%m-%d"
  CMyReportRecordItemDate(const SYSTEMTIME* time, LPCTSTR format);
  CMyReportRecordItemDate(const COleDateTime& time, LPCTSTR format);
  CString GetCaption(CXTPReportColumn* column) override;
  // 4 an earlier year, 3 an earlier month, 2 an earlier day, 1 today up to
  // now, -1 later (against the local time).
  int GetGroupCaptionID(CXTPReportColumn* column) override;
};

class BRENNIC_API CMyReportRecordItemDateTime : public CXTPReportRecordItemDateTime {
  MY_DECLARE_ITEM(CMyReportRecordItemDateTime)
 public:
  CMyReportRecordItemDateTime();  // the zero date, "%Y-%m-%d"
  CMyReportRecordItemDateTime(const COleDateTime& time, LPCTSTR format);
  CString GetCaption(CXTPReportColumn* column) override;
};

// Up to eight bytes shown as hex pairs ("12 34"), a value of one byte as "%02X".
class BRENNIC_API CMyReportRecordItemHexNum : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemHexNum)
 public:
  void Serialize(CArchive& ar) override;
  CMyReportRecordItemHexNum();
  CMyReportRecordItemHexNum(const BYTE* bytes, int count, DWORD color);
  CMyReportRecordItemHexNum(LPCTSTR text, int count, DWORD color);
  CMyReportRecordItemHexNum(UINT64 value, int count, DWORD color);
  CString GetCaption(CXTPReportColumn* column) override;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  UINT64 GetValue() const { return m_nValue; }
  void SetValue(UINT64 value);
  const BYTE* GetByteValues() const { return m_bytes; }
  // One byte when the value fits one (result 1), else eight, most significant first (result 0).
  int GetValueByBytes(BYTE* out) const;
  // The hex text with the byte count; the buffer holds 24 characters.
  void GetTextByType(TCHAR* out) const;
  int GetByteCount() const { return m_nCount; }
  int GetParsedCount() const { return m_nParsedCount; }
  // The hex text of `value` with `count` bytes.
  static CString HexText(UINT64 value, int count);

 protected:
  BYTE m_bytes[10] = {};
  int m_nCount = 6;
  int m_nParsedCount = 6;
  UINT64 m_nValue = 0;
  DWORD m_color = 0xE0E0E0;
};

// A read or unread message: icon 4 read, 3 unread.
class BRENNIC_API CMyReportRecordItemIcon : public CXTPReportRecordItem {
  MY_DECLARE_ITEM(CMyReportRecordItemIcon)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyReportRecordItemIcon(int read = 0);
  CString GetGroupCaption(CXTPReportColumn* column) override;
  int CompareGroupCaption(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
  int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
  void UpdateReadIcon() { SetIconIndex(m_bRead ? 4 : 3); }
  BOOL IsRead() const { return m_bRead; }
  void SetRead(BOOL read) {
    m_bRead = read;
    UpdateReadIcon();
  }

 protected:
  BOOL m_bRead;
};

using MyNumTextPairFn = CString (*)(void* user, DWORD value, BYTE flag);

// A number grouped by the text that a callback gives for it.
class BRENNIC_API CMyReportRecordItemNumTextPair : public CXTPReportRecordItemNumber {
  MY_DECLARE_ITEM(CMyReportRecordItemNumTextPair)
 public:
  void Serialize(CArchive& ar) override;
  CMyReportRecordItemNumTextPair(double value = 0, BYTE flag = 0, MyNumTextPairFn callback = nullptr,
                                 void* user = nullptr);
  CString GetGroupCaption(CXTPReportColumn* column) override;
  int CompareGroupCaption(CXTPReportColumn* column, CXTPReportRecordItem* item) override;

 protected:
  MyNumTextPairFn m_pfnCaption;
  void* m_pUser;
  BYTE m_nFlag;
};

// A number by display kind: 15 percent (value x 100), 14 "0x%08X", 22
// "#%06X", others grouped decimals; every kind with its suffix.
class BRENNIC_API CMyReportRecordItemNumber : public CXTPReportRecordItemNumber {
  MY_DECLARE_ITEM(CMyReportRecordItemNumber)
 public:
  void Serialize(CArchive& ar) override;
  CMyReportRecordItemNumber(double value = 0, int decimals = 0, LPCTSTR format = u"%.0lf", LPCTSTR suffix = u"",
                            DWORD color = 0xE0E0E0, BYTE kind = 0);
  CString GetCaption(CXTPReportColumn* column) override;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  BYTE GetKind() const { return m_nKind; }
  void SetKind(BYTE kind) { m_nKind = kind; }
  int GetDecimals() const { return m_nDecimals; }

 protected:
  int m_nDecimals;
  CString m_strSuffix;
  DWORD m_color;
  BYTE m_nKind;
};

// A number shown as a percentage up to 100 (kind 15) and as a grouped
// number above (kind 13).
class BRENNIC_API CMyReportRecordItemNumber2 : public CXTPReportRecordItemNumber {
  MY_DECLARE_ITEM(CMyReportRecordItemNumber2)
 public:
  void Serialize(CArchive& ar) override;
  CMyReportRecordItemNumber2(double value = 0, int largeDecimals = 0, int smallDecimals = 1,
                             LPCTSTR format = u"%.0lf", LPCTSTR largeSuffix = u"", LPCTSTR smallSuffix = u"%%",
                             DWORD color = 0xE0E0E0);
  CString GetCaption(CXTPReportColumn* column) override;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  BYTE GetKind() const { return m_nKind; }

 protected:
  CString CaptionByKind() const;
  int m_nLargeDecimals;
  int m_nSmallDecimals;
  TCHAR m_szLargeSuffix[20] = {};
  TCHAR m_szSmallSuffix[20] = {};
  DWORD m_color;
  BYTE m_nKind = 15;
};

// A text shown masked in a password column: the first share of it stays, the rest is '*'.
class BRENNIC_API CMyReportRecordItemPassword : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemPassword)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyReportRecordItemPassword(LPCTSTR text = u"", double visibleShare = 0);
  // Masked in a password column and without a column (a caption must never
  // leak it); a cell that masks always shows the mask in any column.
  CString GetCaption(CXTPReportColumn* column) override;
  CString GetEditText(CXTPReportColumn*) override { return GetValue(); }
  static CString Mask(const CString& text, double share);
  void SetMaskAlways(BOOL always) { m_bMaskAlways = always; }
  BOOL IsMaskAlways() const { return m_bMaskAlways; }

 protected:
  double m_dVisibleShare;
  BOOL m_bMaskAlways = FALSE;
};

class BRENNIC_API CMyReportRecordItemPoint : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemPoint)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyReportRecordItemPoint(const POINT* point = nullptr, DWORD color = 0xE0E0E0);
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  void SetPoint(POINT point);
  POINT GetPoint() const { return m_point; }

 protected:
  POINT m_point{0, 0};
};

class BRENNIC_API CMyReportRecordItemPrice : public CXTPReportRecordItemNumber {
  MY_DECLARE_ITEM(CMyReportRecordItemPrice)
 public:
  explicit CMyReportRecordItemPrice(double value = 0);
  CString GetGroupCaption(CXTPReportColumn* column) override;
  int CompareGroupCaption(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
};

class BRENNIC_API CMyReportRecordItemRect : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemRect)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyReportRecordItemRect(const RECT* rect = nullptr, DWORD color = 0xE0E0E0);
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  void SetRect(RECT rect);
  RECT GetRect() const { return m_rect; }

 protected:
  RECT m_rect{0, 0, 0, 0};
};

class BRENNIC_API CMyReportRecordItemSize : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemSize)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyReportRecordItemSize(const SIZE* size = nullptr, DWORD color = 0xE0E0E0);
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  void SetSize(SIZE size);
  SIZE GetSize() const { return m_size; }

 protected:
  SIZE m_size{0, 0};
};

// A text whose edits have one character replaced (by default every
// apostrophe removed, so the text can go into SQL texts of the system).
class BRENNIC_API CMyReportRecordItemText : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemText)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyReportRecordItemText(LPCTSTR text = u"", TCHAR replaced = u'\'', TCHAR replacement = 0);
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;

 protected:
  TCHAR m_chReplaced;
  TCHAR m_chReplacement;
};

// A time of day or a duration: kind 1 "mm:ss", 2 "hh:mm", 3 "hh:mm:ss"
// (hours are not wrapped at 24).
class BRENNIC_API CMyReportRecordItemTimeNum : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemTimeNum)
 public:
  void Serialize(CArchive& ar) override;
  CMyReportRecordItemTimeNum();
  CMyReportRecordItemTimeNum(int seconds, BYTE kind, DWORD color);
  CMyReportRecordItemTimeNum(const SYSTEMTIME* time, BYTE kind, DWORD color);
  CMyReportRecordItemTimeNum(LPCTSTR text, BYTE kind, DWORD color);
  CString GetCaption(CXTPReportColumn* column) override;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  void SetValue(DWORD seconds);
  void SetValue(const SYSTEMTIME& time);
  DWORD GetSeconds() const { return static_cast<DWORD>(m_nSeconds); }
  // The time text; the buffer holds 16 characters.
  void GetTextByType(TCHAR* out) const;
  static void GetTextByType(const SYSTEMTIME& time, TCHAR* out, BYTE kind);
  BYTE GetKind() const { return m_nKind; }
  const SYSTEMTIME& GetTime() const { return m_time; }
  // A new display kind; the text follows it.
  void SetKind(BYTE kind) {
    m_nKind = kind;
    SetValue(m_time);
  }

 protected:
  SYSTEMTIME m_time{};
  int m_nSeconds = 0;
  DWORD m_color = 0xE0E0E0;
  BYTE m_nKind = 1;
};

class BRENNIC_API CMyReportRecordItemUInt64 : public CXTPReportRecordItem {
  MY_DECLARE_ITEM(CMyReportRecordItemUInt64)
 public:
  void Serialize(CArchive& ar) override;
  explicit CMyReportRecordItemUInt64(UINT64 value = 0) : m_nValue(value), m_strFormat(u"%llu") {}
  CMyReportRecordItemUInt64(UINT64 value, LPCTSTR format) : m_nValue(value), m_strFormat(format) {}
  CString GetCaption(CXTPReportColumn* column) override;
  // Drawn grouped by three with ',' ("1,000").
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  UINT64 GetValue() const { return m_nValue; }
  void SetValue(UINT64 value) { m_nValue = value; }
  void AddValue(UINT64 amount) { m_nValue += amount; }

 protected:
  UINT64 m_nValue;
  CString m_strFormat;
};

// A packed version of one byte a part, shown dotted ("1.2.3").
class BRENNIC_API CMyReportRecordItemVersionNum : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemVersionNum)
 public:
  void Serialize(CArchive& ar) override;
  CMyReportRecordItemVersionNum();
  CMyReportRecordItemVersionNum(LPCTSTR text, int partCount, DWORD color);
  CMyReportRecordItemVersionNum(UINT64 value, int partCount, DWORD color);
  CString GetCaption(CXTPReportColumn* column) override;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  UINT64 GetValue() const { return m_nValue; }
  void SetValue(UINT64 value);
  // The dotted text; the buffer holds 40 characters.
  void GetTextByType(TCHAR* out) const;
  // The number of parts that an edited text is read with.
  int GetPartCount() const { return m_nPartCount; }
  void SetPartCount(int count) { m_nPartCount = count; }

 protected:
  int m_nPartCount = 6;
  UINT64 m_nValue = 0;
  DWORD m_color = 0xE0E0E0;
};

namespace report {
// The number with `decimals` decimals, ',' between groups of three and '.'
// as decimal point; an all-zero fraction is dropped, else a last '0' digit;
// then the suffix.
BRENNIC_API CString FormatNumber2(double value, int decimals, LPCTSTR suffix);
// The value cut to 32 bits: the fraction dropped, (-1, 1) gives 0, -1 or
// less and 2^32 or more give 0xFFFFFFFF.
BRENNIC_API DWORD DoubleToDWord(double value);
}  // namespace report
