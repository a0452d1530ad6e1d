// The typed cells of the system's lists.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "my_report_items.h"
#include "str_date.h"
#include "str_geometry.h"
#include "str_number.h"
#include "str_version.h"

namespace report {

CString FormatNumber2(double value, int decimals, LPCTSTR suffix) {
  return StrFormatNumber(value, decimals, suffix && *suffix ? suffix : nullptr);
}

DWORD DoubleToDWord(double value) {
  if (!(value > -1.0)) return 0xFFFFFFFFu;  // -1 or less, and NaN
  if (value < 1.0) return 0;
  if (value >= 4294967296.0) return 0xFFFFFFFFu;
  return static_cast<DWORD>(value);
}

}  // namespace report

namespace {

// Integers joined by ", " as the point, size and rectangle cells show them
// (made for every such cell of a list: no format parsing, no heap).
struct JoinedInts {
  char16_t text[64];
  JoinedInts(std::initializer_list<long long> values) {
    int n = 0;
    for (long long v : values) {
      if (n) text[n++] = u',', text[n++] = u' ';
      char digits[24];
      const auto r = std::to_chars(digits, digits + sizeof digits, v);
      for (const char* p = digits; p < r.ptr; ++p) text[n++] = static_cast<char16_t>(*p);
    }
    text[n] = 0;
  }
};

CString FromBuffer(const TCHAR* text) { return CString(text); }

// Removes ",\t ()%'\"" and reads the rest as a double.
double ReadEditedNumber(LPCTSTR text) {
  if (!text || !*text) return 0;
  CString copy(text);
  for (const TCHAR* drop = u",\t ()%'\""; *drop; ++drop) copy.Remove(*drop);
  double value = 0;
  Str2Double(copy.GetString(), &value);
  return value;
}

}  // namespace

// ---- options ------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyRecItemOptions, CXTPReportRecordItem)

CString CMyRecItemOptions::GetCaption(CXTPReportColumn* column) {
  CXTPReportRecordItemEditOptions* options = GetEditOptions(column);
  if (!options) return CString();
  CXTPReportRecordItemConstraint* c = options->FindConstraint(static_cast<DWORD_PTR>(m_dwValue));
  return c ? c->m_strConstraint : CString();
}

void CMyRecItemOptions::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) {
  CXTPReportRecordItemEditOptions* options = GetEditOptions(args ? args->pColumn : nullptr);
  if (!options || !text) return;
  if (CXTPReportRecordItemConstraint* c = options->FindConstraint(text)) m_dwValue = static_cast<DWORD>(c->m_dwData);
}

// ---- check --------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemCheck, CXTPReportRecordItem)

CMyReportRecordItemCheck::CMyReportRecordItemCheck(int checked) {
  HasCheckbox(TRUE, FALSE);
  SetChecked(checked);
}

int CMyReportRecordItemCheck::Compare(CXTPReportColumn*, CXTPReportRecordItem* item) {
  return GetCheckedState() - (item ? item->GetCheckedState() : 0);
}

// ---- colour -------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemColor, CXTPReportRecordItem)

CString CMyReportRecordItemColor::GetCaption(CXTPReportColumn* column) {
  CString caption = CXTPReportRecordItem::GetCaption(column);
  if (!caption.IsEmpty()) return caption;
  caption.Format(u"#%02x%02x%02x", GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
  return caption;
}

int CMyReportRecordItemColor::Compare(CXTPReportColumn*, CXTPReportRecordItem* item) {
  auto* other = dynamic_cast<CMyReportRecordItemColor*>(item);
  if (!other) return 0;
  return m_color < other->m_color ? -1 : (m_color > other->m_color ? 1 : 0);
}

void CMyReportRecordItemColor::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  COLORREF color = 0;
  Str2Color(text, &color, 0, FALSE);
  m_color = color;
}

// ---- dates --------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemDate, CXTPReportRecordItemDateTime)

CMyReportRecordItemDate::CMyReportRecordItemDate() : CXTPReportRecordItemDateTime(COleDateTime::GetCurrentTime()) {
  SetFormatString(u"%Y-%m-%d");
}

CMyReportRecordItemDate::CMyReportRecordItemDate(const SYSTEMTIME* time, LPCTSTR format) {
  SYSTEMTIME st = time ? *time : SYSTEMTIME{};
  COleDateTime value(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  // Invalid unless the conversion gives back the same parts.
  SYSTEMTIME back;
  if (value.GetStatus() != COleDateTime::valid || !value.GetAsSystemTime(back) || back.wYear != st.wYear ||
      back.wMonth != st.wMonth || back.wDay != st.wDay || back.wHour != st.wHour || back.wMinute != st.wMinute ||
      back.wSecond != st.wSecond)
    value.SetStatus(COleDateTime::invalid);
  SetValue(value);
  SetFormatString(format && *format ? format : u"%Y-%m-%d");
}

CMyReportRecordItemDate::CMyReportRecordItemDate(const COleDateTime& time, LPCTSTR format)
    : CXTPReportRecordItemDateTime(time) {
  SetFormatString(format && *format ? format : u"%Y-%m-%d");
}

CString CMyReportRecordItemDate::GetCaption(CXTPReportColumn* column) {
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  if (m_odtValue.GetStatus() != COleDateTime::valid) return CString();
  return m_odtValue.Format(m_strFormatString);
}

int CMyReportRecordItemDate::GetGroupCaptionID(CXTPReportColumn*) {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  const bool valid = m_odtValue.GetStatus() == COleDateTime::valid;
  const int year = valid ? m_odtValue.GetYear() : -1;
  if (year < now.GetYear()) return 4;
  if (m_odtValue.GetMonth() < now.GetMonth()) return 3;
  if (m_odtValue.GetDay() < now.GetDay()) return 2;
  if (now.m_dt >= m_odtValue.m_dt) return 1;
  return -1;
}

MY_IMPLEMENT_ITEM(CMyReportRecordItemDateTime, CXTPReportRecordItemDateTime)

CMyReportRecordItemDateTime::CMyReportRecordItemDateTime() : CXTPReportRecordItemDateTime(COleDateTime()) {
  SetFormatString(u"%Y-%m-%d");
}

CMyReportRecordItemDateTime::CMyReportRecordItemDateTime(const COleDateTime& time, LPCTSTR format)
    : CXTPReportRecordItemDateTime(time) {
  SetFormatString(format && *format ? format : u"%Y-%m-%d %H:%M:%S");
}

CString CMyReportRecordItemDateTime::GetCaption(CXTPReportColumn* column) {
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  if (m_odtValue.GetStatus() != COleDateTime::valid) return CString();
  return m_odtValue.Format(m_strFormatString);
}

// ---- hex ----------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemHexNum, CXTPReportRecordItemText)

CString CMyReportRecordItemHexNum::HexText(UINT64 value, int count) {
  CString out;
  if ((value >> 32) == 0 && value <= 255) {
    out.Format(u"%02X", static_cast<unsigned>(value));
    return out;
  }
  if (count > 8) count = 8;
  for (int i = 0; i < count; ++i) {
    if (i) out += u' ';
    out.AppendFormat(u"%02X", static_cast<unsigned>((value >> (56 - 8 * i)) & 0xFF));
  }
  return out;
}

CMyReportRecordItemHexNum::CMyReportRecordItemHexNum() { SetValue(0); }

CMyReportRecordItemHexNum::CMyReportRecordItemHexNum(const BYTE* bytes, int count, DWORD color)
    : m_nCount(count), m_nParsedCount(count), m_color(color) {
  const int n = count < 0 ? 0 : (count > 10 ? 10 : count);
  if (bytes) {
    for (int i = 0; i < n; ++i) m_bytes[i] = bytes[i];
  }
  SetValue(bytes ? StrByteArray2Num64(m_bytes, n > 8 ? 8 : n, 0, TRUE) : 0);
}

CMyReportRecordItemHexNum::CMyReportRecordItemHexNum(LPCTSTR text, int count, DWORD color)
    : m_nCount(count), m_nParsedCount(count), m_color(color) {
  int parsed = count;
  const UINT64 value = text && *text ? StrText2VersionNum64(text, count, &parsed, TRUE, TRUE) : 0;
  if (text && *text) m_nParsedCount = parsed;
  SetValue(value);
}

CMyReportRecordItemHexNum::CMyReportRecordItemHexNum(UINT64 value, int count, DWORD color)
    : m_nCount(count), m_nParsedCount(count), m_color(color) {
  SetValue(value);
}

void CMyReportRecordItemHexNum::SetValue(UINT64 value) {
  m_nValue = value;
  CXTPReportRecordItemText::SetValue(HexText(value, m_nCount));
}

CString CMyReportRecordItemHexNum::GetCaption(CXTPReportColumn* column) {
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  return HexText(m_nValue, m_nCount);
}

void CMyReportRecordItemHexNum::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* metrics) {
  metrics->strText = HasCaption() ? CXTPReportRecordItem::GetCaption(nullptr) : HexText(m_nValue, m_nParsedCount);
}

void CMyReportRecordItemHexNum::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  m_nParsedCount = 0;
  UINT64 value = 0;
  if (text && *text) value = StrText2VersionNum64(text, m_nCount, &m_nParsedCount, TRUE, TRUE);
  SetValue(value);
}

int CMyReportRecordItemHexNum::GetValueByBytes(BYTE* out) const {
  if (!out) return 0;
  if ((m_nValue >> 32) == 0 && m_nValue <= 255) {
    out[0] = static_cast<BYTE>(m_nValue);
    return 1;
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<BYTE>((m_nValue >> (56 - 8 * i)) & 0xFF);
  return 0;
}

void CMyReportRecordItemHexNum::GetTextByType(TCHAR* out) const {
  if (!out) return;
  const CString text = HexText(m_nValue, m_nCount);
  const int n = text.GetLength() < 23 ? text.GetLength() : 23;
  for (int i = 0; i < n; ++i) out[i] = text[i];
  out[n] = 0;
}

// ---- icon ---------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemIcon, CXTPReportRecordItem)

CMyReportRecordItemIcon::CMyReportRecordItemIcon(int read) : m_bRead(read ? TRUE : FALSE) { UpdateReadIcon(); }

CString CMyReportRecordItemIcon::GetGroupCaption(CXTPReportColumn*) {
  return CString(m_bRead ? u"Message status: Read" : u"Message status: Unread");
}

int CMyReportRecordItemIcon::CompareGroupCaption(CXTPReportColumn* column, CXTPReportRecordItem* item) {
  if (!item) return 1;
  return GetGroupCaption(column).Compare(item->GetGroupCaption(column));
}

int CMyReportRecordItemIcon::Compare(CXTPReportColumn*, CXTPReportRecordItem* item) {
  auto* other = dynamic_cast<CMyReportRecordItemIcon*>(item);
  return (m_bRead ? 1 : 0) - (other && other->m_bRead ? 1 : 0);
}

// ---- number with a text callback -----------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemNumTextPair, CXTPReportRecordItemNumber)

CMyReportRecordItemNumTextPair::CMyReportRecordItemNumTextPair(double value, BYTE flag, MyNumTextPairFn callback,
                                                               void* user)
    : CXTPReportRecordItemNumber(value), m_pfnCaption(callback), m_pUser(user), m_nFlag(flag) {}

CString CMyReportRecordItemNumTextPair::GetGroupCaption(CXTPReportColumn*) {
  if (m_dValue > 0 && m_pfnCaption) return m_pfnCaption(m_pUser, static_cast<DWORD>(m_dValue), m_nFlag);
  return CString();
}

int CMyReportRecordItemNumTextPair::CompareGroupCaption(CXTPReportColumn* column, CXTPReportRecordItem* item) {
  if (!item) return 1;
  return GetGroupCaption(column).Compare(item->GetGroupCaption(column));
}

// ---- numbers ------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemNumber, CXTPReportRecordItemNumber)

CMyReportRecordItemNumber::CMyReportRecordItemNumber(double value, int decimals, LPCTSTR format, LPCTSTR suffix,
                                                     DWORD color, BYTE kind)
    : CXTPReportRecordItemNumber(value, format), m_nDecimals(decimals), m_strSuffix(platform::report::ShareText(suffix)),
      m_color(color), m_nKind(kind) {}

CString CMyReportRecordItemNumber::GetCaption(CXTPReportColumn* column) {
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  CString out;
  switch (m_nKind) {
    case 15: return report::FormatNumber2(m_dValue * 100.0, m_nDecimals, m_strSuffix);
    case 14: out.Format(u"0x%08X%s", report::DoubleToDWord(m_dValue), m_strSuffix.GetString()); return out;
    case 22: out.Format(u"#%06X%s", report::DoubleToDWord(m_dValue), m_strSuffix.GetString()); return out;
    default: return report::FormatNumber2(m_dValue, m_nDecimals, m_strSuffix);
  }
}

void CMyReportRecordItemNumber::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args,
                                              XTP_REPORTRECORDITEM_METRICS* metrics) {
  metrics->strText = GetCaption(args ? args->pColumn : nullptr);
}

void CMyReportRecordItemNumber::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  SetValue(ReadEditedNumber(text));
}

MY_IMPLEMENT_ITEM(CMyReportRecordItemNumber2, CXTPReportRecordItemNumber)

namespace {
void CopySuffix(TCHAR* out, LPCTSTR suffix) {
  int i = 0;
  for (; suffix && suffix[i] && i < 19; ++i) out[i] = suffix[i];
  out[i] = 0;
}
}  // namespace

CMyReportRecordItemNumber2::CMyReportRecordItemNumber2(double value, int largeDecimals, int smallDecimals,
                                                       LPCTSTR format, LPCTSTR largeSuffix, LPCTSTR smallSuffix,
                                                       DWORD color)
    : CXTPReportRecordItemNumber(value, format), m_nLargeDecimals(largeDecimals), m_nSmallDecimals(smallDecimals),
      m_color(color) {
  CopySuffix(m_szLargeSuffix, largeSuffix);
  CopySuffix(m_szSmallSuffix, smallSuffix);
  m_nKind = value <= 100 ? 15 : 13;
}

CString CMyReportRecordItemNumber2::CaptionByKind() const {
  if (m_nKind == 15) {
    // "%.<small decimals>lf<small suffix>": the suffix is part of the format,
    // so "%%" prints one percent sign.
    int decimals = m_nSmallDecimals < 0 ? 0 : (m_nSmallDecimals > 9 ? 9 : m_nSmallDecimals);
    CString format;
    format.Format(u"%%.%dlf", decimals);
    format += m_szSmallSuffix;
    CString out;
    out.Format(format.GetString(), m_dValue);
    return out;
  }
  return report::FormatNumber2(m_dValue, m_nLargeDecimals, m_szLargeSuffix);
}

CString CMyReportRecordItemNumber2::GetCaption(CXTPReportColumn* column) {
  m_nKind = m_dValue <= 100 ? 15 : 13;
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  return CaptionByKind();
}

void CMyReportRecordItemNumber2::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* metrics) {
  metrics->strText = HasCaption() ? CXTPReportRecordItem::GetCaption(nullptr) : CaptionByKind();
}

void CMyReportRecordItemNumber2::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  SetValue(ReadEditedNumber(text));
  m_nKind = m_dValue <= 100 ? 15 : 13;
}

// ---- password -----------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemPassword, CXTPReportRecordItemText)

CMyReportRecordItemPassword::CMyReportRecordItemPassword(LPCTSTR text, double visibleShare)
    : CXTPReportRecordItemText(text), m_dVisibleShare(visibleShare) {
  SetTooltip(u"");
}

CString CMyReportRecordItemPassword::Mask(const CString& text, double share) {
  const int n = text.GetLength();
  double k = std::floor(n * share);
  if (!(k >= 0)) k = 0;
  if (k > n) k = n;
  CString out = text.Left(static_cast<int>(k));
  for (int i = static_cast<int>(k); i < n; ++i) out += u'*';
  return out;
}

CString CMyReportRecordItemPassword::GetCaption(CXTPReportColumn* column) {
  const CString text = GetValue();
  if (!m_bMaskAlways && column && !(column->GetEditOptions()->m_dwEditStyle & 0x20)) return text;
  return Mask(text, m_dVisibleShare);
}

// ---- point, rectangle, size ----------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemPoint, CXTPReportRecordItemText)

CMyReportRecordItemPoint::CMyReportRecordItemPoint(const POINT* point, DWORD) {
  SetPoint(point ? *point : POINT{0, 0});
}

void CMyReportRecordItemPoint::SetPoint(POINT point) {
  m_point = point;
  CXTPReportRecordItemText::SetValue(JoinedInts{point.x, point.y}.text);
}

void CMyReportRecordItemPoint::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  POINT p = m_point;
  if (text) {
    p = POINT{0, 0};
    Str2Point(text, &p, u',', nullptr);
  } else {
    p = POINT{0, 0};
  }
  SetPoint(p);
}

MY_IMPLEMENT_ITEM(CMyReportRecordItemRect, CXTPReportRecordItemText)

CMyReportRecordItemRect::CMyReportRecordItemRect(const RECT* rect, DWORD) { SetRect(rect ? *rect : RECT{0, 0, 0, 0}); }

void CMyReportRecordItemRect::SetRect(RECT rect) {
  m_rect = rect;
  CXTPReportRecordItemText::SetValue(JoinedInts{rect.left, rect.top, rect.right, rect.bottom}.text);
}

void CMyReportRecordItemRect::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  RECT r{0, 0, 0, 0};
  if (text) Str2Rect(text, &r, u',', nullptr);
  SetRect(r);
}

MY_IMPLEMENT_ITEM(CMyReportRecordItemSize, CXTPReportRecordItemText)

CMyReportRecordItemSize::CMyReportRecordItemSize(const SIZE* size, DWORD) { SetSize(size ? *size : SIZE{0, 0}); }

void CMyReportRecordItemSize::SetSize(SIZE size) {
  m_size = size;
  CXTPReportRecordItemText::SetValue(JoinedInts{size.cx, size.cy}.text);
}

void CMyReportRecordItemSize::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  SIZE s{0, 0};
  if (text) Str2Size(text, &s, nullptr, nullptr, u',', nullptr);
  SetSize(s);
}

MY_IMPLEMENT_ITEM(CMyReportRecordItemPrice, CXTPReportRecordItemNumber)

CMyReportRecordItemPrice::CMyReportRecordItemPrice(double value) : CXTPReportRecordItemNumber(value, u"$ %.2f") {}

CString CMyReportRecordItemPrice::GetGroupCaption(CXTPReportColumn*) {
  if (m_dValue > 20) return CString(u"Record Price > 20");
  if (m_dValue > 5) return CString(u"Record Price 5 - 20");
  return CString(u"Record Price < 5");
}

int CMyReportRecordItemPrice::CompareGroupCaption(CXTPReportColumn* column, CXTPReportRecordItem* item) {
  if (!item) return 1;
  return GetGroupCaption(column).Compare(item->GetGroupCaption(column));
}

// ---- text ---------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemText, CXTPReportRecordItemText)

CMyReportRecordItemText::CMyReportRecordItemText(LPCTSTR text, TCHAR replaced, TCHAR replacement)
    : CXTPReportRecordItemText(text), m_chReplaced(replaced), m_chReplacement(replacement) {}

void CMyReportRecordItemText::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) {
  if (m_chReplaced && text && *text) {
    CString copy(text);
    if (m_chReplacement)
      copy.Replace(m_chReplaced, m_chReplacement);
    else
      copy.Remove(m_chReplaced);
    CXTPReportRecordItemText::OnEditChanged(args, copy);
    return;
  }
  CXTPReportRecordItemText::OnEditChanged(args, text);
}

// ---- time ---------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemTimeNum, CXTPReportRecordItemText)

void CMyReportRecordItemTimeNum::GetTextByType(const SYSTEMTIME& time, TCHAR* out, BYTE kind) {
  if (!out) return;
  CString text;
  switch (kind) {
    case 2: text.Format(u"%02d:%02d", time.wHour, time.wMinute); break;
    case 3: text.Format(u"%02d:%02d:%02d", time.wHour, time.wMinute, time.wSecond); break;
    default: text.Format(u"%02d:%02d", time.wMinute, time.wSecond); break;
  }
  const int n = text.GetLength() < 15 ? text.GetLength() : 15;
  for (int i = 0; i < n; ++i) out[i] = text[i];
  out[n] = 0;
}

void CMyReportRecordItemTimeNum::GetTextByType(TCHAR* out) const { GetTextByType(m_time, out, m_nKind); }

CMyReportRecordItemTimeNum::CMyReportRecordItemTimeNum() { SetValue(SYSTEMTIME{}); }

CMyReportRecordItemTimeNum::CMyReportRecordItemTimeNum(int seconds, BYTE kind, DWORD color)
    : m_color(color), m_nKind(kind) {
  SetValue(static_cast<DWORD>(seconds < 0 ? 0 : seconds));
}

CMyReportRecordItemTimeNum::CMyReportRecordItemTimeNum(const SYSTEMTIME* time, BYTE kind, DWORD color)
    : m_color(color), m_nKind(kind) {
  SetValue(time ? *time : SYSTEMTIME{});
}

CMyReportRecordItemTimeNum::CMyReportRecordItemTimeNum(LPCTSTR text, BYTE kind, DWORD color)
    : m_color(color), m_nKind(kind) {
  SYSTEMTIME st{};
  if (text && *text) Str2TimeW(text, &st, kind != 2, 0, nullptr);
  SetValue(st);
}

void CMyReportRecordItemTimeNum::SetValue(DWORD seconds) {
  SYSTEMTIME st{};
  st.wHour = static_cast<WORD>(seconds / 3600);
  const DWORD rest = seconds % 3600;
  st.wMinute = static_cast<WORD>(rest / 60);
  st.wSecond = static_cast<WORD>(rest % 60);
  SetValue(st);
}

void CMyReportRecordItemTimeNum::SetValue(const SYSTEMTIME& time) {
  m_time = time;
  m_nSeconds = time.wSecond + 60 * time.wMinute + 3600 * time.wHour;
  TCHAR text[16];
  GetTextByType(m_time, text, m_nKind);
  CXTPReportRecordItemText::SetValue(text);
}

CString CMyReportRecordItemTimeNum::GetCaption(CXTPReportColumn* column) {
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  TCHAR text[16];
  GetTextByType(m_time, text, m_nKind);
  return FromBuffer(text);
}

void CMyReportRecordItemTimeNum::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args,
                                               XTP_REPORTRECORDITEM_METRICS* metrics) {
  metrics->strText = GetCaption(args ? args->pColumn : nullptr);
}

void CMyReportRecordItemTimeNum::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  SYSTEMTIME st{};
  m_nSeconds = 0;
  if (text && *text) Str2TimeW(text, &st, m_nKind != 2, 0, nullptr);
  SetValue(st);
}

// ---- 64-bit number -------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemUInt64, CXTPReportRecordItem)

CString CMyReportRecordItemUInt64::GetCaption(CXTPReportColumn* column) {
  CString caption = CXTPReportRecordItem::GetCaption(column);
  if (!caption.IsEmpty()) return caption;
  caption.Format(m_strFormat.IsEmpty() ? u"%llu" : m_strFormat.GetString(), static_cast<unsigned long long>(m_nValue));
  return caption;
}

void CMyReportRecordItemUInt64::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* metrics) {
  TCHAR text[40];
  StrFormatNumber64(m_nValue, text, nullptr);
  metrics->strText = text;
}

int CMyReportRecordItemUInt64::Compare(CXTPReportColumn*, CXTPReportRecordItem* item) {
  auto* other = dynamic_cast<CMyReportRecordItemUInt64*>(item);
  if (!other) return 0;
  return m_nValue < other->m_nValue ? -1 : (m_nValue > other->m_nValue ? 1 : 0);
}

void CMyReportRecordItemUInt64::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  CString copy(text);
  copy.Remove(u',');
  std::string narrow;
  for (int i = 0; i < copy.GetLength() && narrow.size() < 40; ++i)
    narrow += copy[i] < 128 ? static_cast<char>(copy[i]) : '?';
  m_nValue = static_cast<UINT64>(std::strtoll(narrow.c_str(), nullptr, 10));
}

// ---- version ------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemVersionNum, CXTPReportRecordItemText)

CMyReportRecordItemVersionNum::CMyReportRecordItemVersionNum() { SetValue(0); }

CMyReportRecordItemVersionNum::CMyReportRecordItemVersionNum(LPCTSTR text, int partCount, DWORD color)
    : m_nPartCount(partCount), m_color(color) {
  SetValue(text && *text ? StrText2VersionNum64(text, partCount, nullptr, FALSE, FALSE) : 0);
}

CMyReportRecordItemVersionNum::CMyReportRecordItemVersionNum(UINT64 value, int partCount, DWORD color)
    : m_nPartCount(partCount), m_color(color) {
  SetValue(value);
}

void CMyReportRecordItemVersionNum::GetTextByType(TCHAR* out) const {
  if (out) StrNum64ToVersionText(m_nValue, out, FALSE, u'.');
}

void CMyReportRecordItemVersionNum::SetValue(UINT64 value) {
  m_nValue = value;
  TCHAR text[48];
  GetTextByType(text);
  CXTPReportRecordItemText::SetValue(text);
}

CString CMyReportRecordItemVersionNum::GetCaption(CXTPReportColumn* column) {
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  TCHAR text[48];
  GetTextByType(text);
  return FromBuffer(text);
}

void CMyReportRecordItemVersionNum::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args,
                                                  XTP_REPORTRECORDITEM_METRICS* metrics) {
  metrics->strText = GetCaption(args ? args->pColumn : nullptr);
}

void CMyReportRecordItemVersionNum::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  SetValue(text && *text ? StrText2VersionNum64(text, m_nPartCount, nullptr, FALSE, FALSE) : 0);
}
