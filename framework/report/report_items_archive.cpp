// Archive state of the typed cells: the toolkit item's state (its Serialize),
// then each cell's own values in the order of its fields. Callbacks and user
// pointers are not stored (a loaded cell has none).
#include "my_report_drawn.h"
#include "my_report_items.h"

namespace {
// The buffer travels as a CString, so the archive holds text with its own length instead of 20 raw
// characters. Storing reads the suffix up to its terminator, so the buffer must be terminated
// before this is called.
void SerializeSuffix(CArchive& ar, TCHAR (&suffix)[20]) {
  if (ar.IsStoring()) {
    ar << CString(suffix);
    return;
  }
  CString text;
  ar >> text;
  int i = 0;
  // The limit of 19 keeps the twentieth element free for the terminator: a stored text of 25
  // characters loads as its first 19, and an empty text leaves an empty suffix.
  for (; i < text.GetLength() && i < 19; ++i) suffix[i] = text[i];
  suffix[i] = 0;
}

// One call serves both directions, so the order of the Exchange calls in a Serialize is the stored
// format. No name or tag goes with a value: adding, removing or reordering a field, or changing
// its type, shifts everything read after it.
template <class T>
void Exchange(CArchive& ar, T& value) {
  if (ar.IsStoring())
    ar << value;
  else
    ar >> value;
}

// The pair form serves the LONG members of points, sizes and rectangles; a goes before b in both
// directions.
void Exchange(CArchive& ar, LONG& a, LONG& b) {
  Exchange(ar, a);
  Exchange(ar, b);
}
}  // namespace

void CMyRecItemOptions::Serialize(CArchive& ar) {
  CXTPReportRecordItem::Serialize(ar);
  Exchange(ar, m_dwValue);
}

void CMyReportRecordItemColor::Serialize(CArchive& ar) {
  CXTPReportRecordItem::Serialize(ar);
  Exchange(ar, m_color);
}

void CMyReportRecordItemHexNum::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  // The bytes go as one raw block without a length, so the array's size is part of the format. A
  // short read throws, which stops the load before the counts, value and color are read.
  if (ar.IsStoring())
    ar.Write(m_bytes, sizeof m_bytes);
  else if (ar.Read(m_bytes, sizeof m_bytes) != sizeof m_bytes)
    AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  Exchange(ar, m_nCount);
  Exchange(ar, m_nParsedCount);
  Exchange(ar, m_nValue);
  Exchange(ar, m_color);
}

void CMyReportRecordItemIcon::Serialize(CArchive& ar) {
  CXTPReportRecordItem::Serialize(ar);
  Exchange(ar, m_bRead);
}

void CMyReportRecordItemNumTextPair::Serialize(CArchive& ar) {
  CXTPReportRecordItemNumber::Serialize(ar);
  Exchange(ar, m_nFlag);
}

void CMyReportRecordItemNumber::Serialize(CArchive& ar) {
  CXTPReportRecordItemNumber::Serialize(ar);
  Exchange(ar, m_nDecimals);
  Exchange(ar, m_strSuffix);
  Exchange(ar, m_color);
  Exchange(ar, m_nKind);
}

void CMyReportRecordItemNumber2::Serialize(CArchive& ar) {
  CXTPReportRecordItemNumber::Serialize(ar);
  Exchange(ar, m_nLargeDecimals);
  Exchange(ar, m_nSmallDecimals);
  SerializeSuffix(ar, m_szLargeSuffix);
  SerializeSuffix(ar, m_szSmallSuffix);
  Exchange(ar, m_color);
  Exchange(ar, m_nKind);
}

void CMyReportRecordItemPassword::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  Exchange(ar, m_dVisibleShare);
  Exchange(ar, m_bMaskAlways);  // a cell that always masks (card numbers) keeps masking once loaded
}

void CMyReportRecordItemPoint::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  Exchange(ar, m_point.x, m_point.y);
}

void CMyReportRecordItemRect::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  // With the next call this gives the order left, top, right, bottom.
  Exchange(ar, m_rect.left, m_rect.top);
  Exchange(ar, m_rect.right, m_rect.bottom);
}

void CMyReportRecordItemSize::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  Exchange(ar, m_size.cx, m_size.cy);
}

void CMyReportRecordItemText::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  // The characters pass through WORD locals because Exchange needs a variable it can write from or
  // read into. When storing, the two assignments at the end only put the same values back.
  WORD replaced = m_chReplaced, replacement = m_chReplacement;
  Exchange(ar, replaced);
  Exchange(ar, replacement);
  m_chReplaced = static_cast<TCHAR>(replaced);
  m_chReplacement = static_cast<TCHAR>(replacement);
}

void CMyReportRecordItemTimeNum::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  // The list holds pointers so that loading fills m_time itself; a list of values would fill
  // copies. The day of the week stands between month and day, as in SYSTEMTIME.
  for (WORD* part : {&m_time.wYear, &m_time.wMonth, &m_time.wDayOfWeek, &m_time.wDay, &m_time.wHour, &m_time.wMinute,
                     &m_time.wSecond, &m_time.wMilliseconds})
    Exchange(ar, *part);
  Exchange(ar, m_nSeconds);
  Exchange(ar, m_color);
  Exchange(ar, m_nKind);
}

void CMyReportRecordItemUInt64::Serialize(CArchive& ar) {
  CXTPReportRecordItem::Serialize(ar);
  Exchange(ar, m_nValue);
  Exchange(ar, m_strFormat);
}

void CMyReportRecordItemVersionNum::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  Exchange(ar, m_nPartCount);
  Exchange(ar, m_nValue);
  Exchange(ar, m_color);
}

void CMyReportRecordItemProgress::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  Exchange(ar, m_clrBar);
  Exchange(ar, m_nBarHeight);
  Exchange(ar, m_nMin);
  Exchange(ar, m_nMax);
  Exchange(ar, m_nStep);
  Exchange(ar, m_nPos);
}

// The series is the caller's and is not stored: a loaded chart has no values.
void CMyReportRecordItemChart::Serialize(CArchive& ar) {
  CXTPReportRecordItemText::Serialize(ar);
  Exchange(ar, m_nMiddleLine);
  Exchange(ar, m_clrChart);
  Exchange(ar, m_nChartWidth);
  Exchange(ar, m_dMin);
  Exchange(ar, m_dMax);
  Exchange(ar, m_nStep);
  Exchange(ar, m_nPos);
  // The range is derived, so it is computed again once both bounds are read: a minimum of 10 and a
  // maximum of 60 give 50. Pointer and count are reset together, so that the count never describes
  // a series that is not there.
  if (ar.IsLoading()) {
    m_dScaleRange = m_dMax - m_dMin;
    m_pValues = nullptr;
    m_nCount = 0;
  }
}
