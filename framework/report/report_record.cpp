// The row base of every list: dirty flags, typed cell access, row style.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "my_report_record.h"
#include "str_date.h"

// Gives list rows typed access to their cells by column index and keeps a row's modified and
// flagged state as bits in the record's bookmark value. The typed getters and setters fetch a
// cell, cast it through As, and give a zero, empty or null result, or do nothing, when it is
// missing or of another kind. SetModified sends the stored bits through _GetReportDirtyFlag, shows
// the resulting marker in a cell and stores the bits again for IsModified to test. The text style
// is separate: it is serialized with the record and applied in GetItemMetrics.
int _GetReportDirtyFlag(int flags, int modified, int flagged, int* changed, TCHAR* marker) {
  // The marker buffer needs room for two characters. It is emptied first, so the caller gets an
  // empty string when no mark applies.
  if (marker) marker[0] = 0;
  int indicator = 0;
  auto mark = [marker](TCHAR c) {
    if (marker) {
      marker[0] = c;
      marker[1] = 0;
    }
  };
  // 1 sets the state, 0 clears it, and another value such as -1 leaves it as it is; flagged works
  // the same way. The star is written even if the bit was already set, while the indicator rises
  // only on a change.
  if (modified == 1) {
    mark(u'*');
    if (!(flags & MY_REPORT_FLAG_MODIFIED_MASK)) {
      flags |= MY_REPORT_FLAG_MODIFIED_MASK;
      indicator = 1;
    }
  } else if (modified == 0) {
    if (flags & MY_REPORT_FLAG_MODIFIED_MASK) {
      flags &= ~MY_REPORT_FLAG_MODIFIED_MASK;
      indicator = 1;
    }
  }
  if (flagged == 1) {
    if (!(flags & MY_REPORT_FLAG_FLAGGED)) indicator = 1;
    flags |= MY_REPORT_FLAG_FLAGGED;
    // The star has precedence: with modified and flagged both 1 the marker is "*", though both
    // bits are set.
    if (marker && !marker[0]) mark(u'!');
  } else if (flagged == 0) {
    if (flags & MY_REPORT_FLAG_FLAGGED) {
      indicator = 1;
      flags &= ~MY_REPORT_FLAG_FLAGGED;
    }
  }
  if (changed) *changed = indicator;
  return flags;
}

void GfxFreeStrReportRecordMapList(std::map<TCHAR*, CXTPReportRecord*, cmp_str>* map) {
  if (!map) return;
  // The map owns its keys, which must come from the malloc family, but not the records. Until
  // clear() the nodes hold freed keys; clear() does not compare them, whereas an erase by key
  // would read freed text.
  for (auto& entry : *map) std::free(entry.first);
  map->clear();
}

CMyReportRecordBase::CMyReportRecordBase() = default;
CMyReportRecordBase::~CMyReportRecordBase() = default;

void CMyReportRecordBase::Serialize(CArchive& ar) {
  // Loading must read in the order of storing: the base part first, then the style. A change to
  // either side breaks existing archives.
  CXTPReportRecord::Serialize(ar);
  if (ar.IsStoring())
    ar << m_nTextStyle;
  else
    ar >> m_nTextStyle;
}

void CMyReportRecordBase::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* metrics) {
  // Font bits are added to those already in the metrics, while the foreground is replaced. The
  // bits form a mask, so style 3 adds 4; adding 3 would combine the bits of styles 1 and 2. Other
  // style values change nothing.
  switch (m_nTextStyle) {
    case 1: metrics->fontStyle |= 1; break;
    case 2:
      metrics->fontStyle |= 2;
      metrics->clrForeground = 0x808080;
      break;
    case 3:
      metrics->fontStyle |= 4;
      metrics->clrForeground = 0x808080;
      break;
    default: break;
  }
}

namespace {
template <class T>
T* As(CXTPReportRecordItem* item) {
  // The typed operations trust the caller's column; a cell of another kind
  // gives the neutral result instead of a wrong read. The last cell kinds
  // that passed are remembered: the rows' cells are of a few kinds, and the
  // full cast compares type names across the libraries.
  constexpr unsigned kKinds = 4;
  // Statics in a template exist once per T, so each target type has its own four slots. Relaxed
  // order is enough, because the slots hold only addresses to compare and publish no other data.
  static std::atomic<const std::type_info*> passed[kKinds] = {};
  static std::atomic<unsigned> next{0};
  if (!item) return nullptr;
  // typeid on a dereferenced null pointer throws, so the null check has to come first.
  const std::type_info* kind = &typeid(*item);
  for (const auto& known : passed)
    if (known.load(std::memory_order_relaxed) == kind) return static_cast<T*>(item);
  T* cast = dynamic_cast<T*>(item);
  // A kind is remembered only if static_cast gives the same address, since the fast path above
  // relies on static_cast alone. Slots are reused in turn: the fifth store goes to slot 0 again.
  // Two threads storing the same kind merely use up a second slot.
  if (cast && cast == static_cast<T*>(item))
    passed[next.fetch_add(1, std::memory_order_relaxed) % kKinds].store(kind, std::memory_order_relaxed);
  return cast;
}
}  // namespace

int CMyReportRecordBase::GetCheckValue(int column) {
  CXTPReportRecordItem* item = GetItem(column);
  // The check state is read through the base item, so this works for a cell of any kind, while
  // GetCheck accepts check cells only.
  return item ? item->IsChecked() : 0;
}

CMyReportRecordItemCheck* CMyReportRecordBase::GetCheck(int column, int* state) {
  auto* item = As<CMyReportRecordItemCheck>(GetItem(column));
  // The state is left untouched when there is no check cell; the null result tells the caller so.
  if (item && state) *state = item->IsChecked();
  return item;
}

CMyReportRecordItemCheck* CMyReportRecordBase::SetCheckValue(int column, int state) {
  auto* item = As<CMyReportRecordItemCheck>(GetItem(column));
  if (item) item->SetChecked(state);
  return item;
}

void CMyReportRecordBase::SetTimeSeconds(int column, DWORD seconds) {
  if (auto* item = As<CMyReportRecordItemTimeNum>(GetItem(column))) item->SetValue(seconds);
}

DWORD CMyReportRecordBase::GetTimeSeconds(int column) {
  auto* item = As<CMyReportRecordItemTimeNum>(GetItem(column));
  return item ? item->GetSeconds() : 0;
}

int CMyReportRecordBase::GetTimeSecondsByText(int column, TCHAR* out) {
  auto* item = As<CMyReportRecordItemTimeNum>(GetItem(column));
  // On 0 the buffer is left as it was. No length is passed on, so the caller must provide room for
  // the whole text; the version and hex readers below work the same way.
  if (!item || !out) return 0;
  item->GetTextByType(out);
  return 1;
}

double CMyReportRecordBase::GetNumberValue(int column) {
  auto* item = As<CXTPReportRecordItemNumber>(GetItem(column));
  return item ? item->GetValue() : 0;
}

CString CMyReportRecordBase::GetNumberCaption(int column) {
  CXTPReportRecordItem* item = GetItem(column);
  return item ? item->GetCaption(nullptr) : CString();
}

DWORD CMyReportRecordBase::GetDWordValue(int column) {
  auto* item = As<CXTPReportRecordItemNumber>(GetItem(column));
  // Keep the helper here: in C++ a plain cast of a negative or too large double to DWORD is
  // undefined.
  return item ? report::DoubleToDWord(item->GetValue()) : 0;
}

void CMyReportRecordBase::SetVersionNumValue(int column, UINT64 value) {
  if (auto* item = As<CMyReportRecordItemVersionNum>(GetItem(column))) item->SetValue(value);
}

UINT64 CMyReportRecordBase::GetVersionNumValue(int column) {
  auto* item = As<CMyReportRecordItemVersionNum>(GetItem(column));
  return item ? item->GetValue() : 0;
}

int CMyReportRecordBase::GetVersionNumberByText(int column, TCHAR* out) {
  auto* item = As<CMyReportRecordItemVersionNum>(GetItem(column));
  if (!item || !out) return 0;
  item->GetTextByType(out);
  return 1;
}

int CMyReportRecordBase::GetHexNumberByText(int column, TCHAR* out) {
  auto* item = As<CMyReportRecordItemHexNum>(GetItem(column));
  if (!item || !out) return 0;
  item->GetTextByType(out);
  return 1;
}

int CMyReportRecordBase::GetHexNumberByBytes(int column, BYTE* out) {
  auto* item = As<CMyReportRecordItemHexNum>(GetItem(column));
  if (!item || !out) return 0;
  item->GetValueByBytes(out);
  return 1;
}

UINT64 CMyReportRecordBase::GetUInt64Value(int column) {
  auto* item = As<CMyReportRecordItemUInt64>(GetItem(column));
  return item ? item->GetValue() : 0;
}

// The DWORD argument selects the DWORD overload, so the value ends up in a number cell as a double
// and does not take the UINT64 path.
void CMyReportRecordBase::SetDWordValue(int column, DWORD value) { SetNumberValue(column, value); }

namespace {
void WriteDate(TCHAR* out, const SYSTEMTIME& st, TCHAR separator) {
  if (!out) return;
  CString text;
  text.Format(u"%04d%c%02d%c%02d", st.wYear, separator, st.wMonth, separator, st.wDay);
  // The loop runs up to and including GetLength() to copy the terminator. For 5 March 2024 with
  // '-' it writes "2024-03-05", so the buffer needs 11 characters.
  for (int i = 0; i <= text.GetLength(); ++i) out[i] = text.GetString()[i];
}

COleDateTime FromSystemTime(const SYSTEMTIME& st) {
  COleDateTime value(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  SYSTEMTIME back;
  // The value is converted back and compared field by field, so a date that was adjusted on the
  // way is marked invalid: 30 February coming back as a day in March would fail here. The order
  // matters, because back is filled only once GetAsSystemTime has succeeded.
  if (value.GetStatus() != COleDateTime::valid || !value.GetAsSystemTime(back) || back.wYear != st.wYear ||
      back.wMonth != st.wMonth || back.wDay != st.wDay || back.wHour != st.wHour || back.wMinute != st.wMinute ||
      back.wSecond != st.wSecond)
    value.SetStatus(COleDateTime::invalid);
  return value;
}
}  // namespace

int CMyReportRecordBase::GetDateValue(int column, SYSTEMTIME& out, TCHAR* text, TCHAR separator) {
  out = SYSTEMTIME{};
  auto* item = As<CXTPReportRecordItemDateTime>(GetItem(column));
  int result = 0;
  if (item && item->GetValue().GetStatus() == COleDateTime::valid && item->GetValue().GetAsSystemTime(out)) result = 1;
  // Cleared again, since a failed conversion may have written part of the result. The text is
  // written even on failure and then reads "0000-00-00" with '-' as separator.
  if (!result) out = SYSTEMTIME{};
  WriteDate(text, out, separator);
  return result;
}

int CMyReportRecordBase::GetDateValue(int column, COleDateTime& out, TCHAR* text, TCHAR separator) {
  auto* item = As<CXTPReportRecordItemDateTime>(GetItem(column));
  if (!item) return 0;
  // Unlike the SYSTEMTIME overload, this one hands out the cell's value even if it is invalid, and
  // then returns 0 without touching the text.
  out = item->GetValue();
  if (out.GetStatus() != COleDateTime::valid) return 0;
  SYSTEMTIME st;
  if (out.GetAsSystemTime(st)) WriteDate(text, st, separator);
  return 1;
}

COleDateTime CMyReportRecordBase::GetDateValue(int column) {
  auto* item = As<CXTPReportRecordItemDateTime>(GetItem(column));
  return item ? item->GetValue() : COleDateTime();
}

CString CMyReportRecordBase::GetDateValueAsText(int column) {
  auto* item = As<CXTPReportRecordItemDateTime>(GetItem(column));
  if (!item || item->GetValue().GetStatus() != COleDateTime::valid) return CString();
  return item->GetValue().Format(u"%Y-%m-%d");
}

int CMyReportRecordBase::GetDateValueFromText(int column, SYSTEMTIME& out) {
  out = SYSTEMTIME{};
  auto* item = As<CXTPReportRecordItemText>(GetItem(column));
  if (!item) return 0;
  const CString text = item->GetValue();
  // A date needs its three parts (a time may follow).
  return Str2DateTimeW(text.GetString(), &out, nullptr, 0, nullptr, 0) >= 3 ? 1 : 0;
}

void CMyReportRecordBase::SetDateValue(int column, const SYSTEMTIME& time) {
  // An impossible time is not refused: FromSystemTime marks it invalid and the cell is still given
  // that value.
  if (auto* item = As<CXTPReportRecordItemDateTime>(GetItem(column))) item->SetValue(FromSystemTime(time));
}

void CMyReportRecordBase::SetDateValuePtr(int column, const SYSTEMTIME* time) {
  if (time) SetDateValue(column, *time);
}

void CMyReportRecordBase::SetDateValue2Text(int column, const SYSTEMTIME& time) {
  auto* item = As<CXTPReportRecordItemText>(GetItem(column));
  if (!item) return;
  // Year 0 stands for no date and empties the cell, so a zeroed SYSTEMTIME does not appear as a
  // row of zeros.
  if (time.wYear == 0) {
    item->SetValue(u"");
    return;
  }
  CString text;
  text.Format(u"%04d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
              time.wSecond);
  item->SetValue(text);
}

CString CMyReportRecordBase::GetOptionsText(int column, CXTPReportColumns* columns) {
  auto* item = As<CMyRecItemOptions>(GetItem(column));
  if (!item) return CString();
  // Stays null when no column list is given and the record belongs to no list with a model;
  // GetCaption is then called without a column.
  CXTPReportColumn* col = nullptr;
  if (columns) {
    col = columns->GetAt(column);
  } else if (GetRecords() && GetRecords()->GetModel()) {
    // The cell's own column: the one of this item index in the control.
    col = GetRecords()->GetModel()->GetColumns()->Find(column);
  }
  return item->GetCaption(col);
}

DWORD CMyReportRecordBase::GetOptionsValue(int column) {
  auto* item = As<CMyRecItemOptions>(GetItem(column));
  return item ? item->GetValue() : 0;
}

CMyRecItemOptions* CMyReportRecordBase::SetOptionsValue(int column, DWORD value, DWORD textColor) {
  auto* item = As<CMyRecItemOptions>(GetItem(column));
  if (!item) return nullptr;
  item->SetValue(value);
  // 0xFFFFFFFF means keep the present text colour. It cannot clash with an RGB colour, whose top
  // byte is zero.
  if (textColor != 0xFFFFFFFFu) item->SetTextColor(textColor);
  return item;
}

CMyRecItemOptions* CMyReportRecordBase::SetOptionsValue(int column, DWORD value) {
  auto* item = As<CMyRecItemOptions>(GetItem(column));
  if (item) item->SetValue(value);
  return item;
}

COLORREF CMyReportRecordBase::GetColorValue(int column) {
  auto* item = As<CMyReportRecordItemColor>(GetItem(column));
  return item ? item->GetValue() : 0;
}

CMyReportRecordItemColor* CMyReportRecordBase::SetColorValue(int column, DWORD color) {
  auto* item = As<CMyReportRecordItemColor>(GetItem(column));
  if (item) item->SetValue(color);
  return item;
}

CXTPReportRecordItem* CMyReportRecordBase::SetNumberValue(int column, UINT64 value) {
  // 64-bit values have their own cell kind because a double is exact only up to 2 to the power of
  // 53; 9007199254740993 would already be rounded.
  auto* item = As<CMyReportRecordItemUInt64>(GetItem(column));
  if (item) item->SetValue(value);
  return item;
}

CXTPReportRecordItem* CMyReportRecordBase::SetNumberValue(int column, double value) {
  auto* item = As<CXTPReportRecordItemNumber>(GetItem(column));
  if (item) item->SetValue(value);
  return item;
}

CXTPReportRecordItem* CMyReportRecordBase::SetNumberValue(int column, int value) {
  // The cast selects the double overload. Without it this method would call itself without end,
  // and the same holds for the long and DWORD versions.
  return SetNumberValue(column, static_cast<double>(value));
}
CXTPReportRecordItem* CMyReportRecordBase::SetNumberValue(int column, long value) {
  return SetNumberValue(column, static_cast<double>(value));
}
CXTPReportRecordItem* CMyReportRecordBase::SetNumberValue(int column, DWORD value) {
  return SetNumberValue(column, static_cast<double>(value));
}

int CMyReportRecordBase::CalcPercentage(int dividendColumn, int divisorColumn, int resultColumn, double factor,
                                        LPCTSTR format) {
  auto* dividend = As<CXTPReportRecordItemNumber>(GetItem(dividendColumn));
  auto* divisor = As<CXTPReportRecordItemNumber>(GetItem(divisorColumn));
  auto* result = As<CXTPReportRecordItemNumber>(GetItem(resultColumn));
  // All three cells must be number cells before anything is written, so a failed call leaves the
  // result cell unchanged.
  if (!dividend || !divisor || !result) return 0;
  const double d = divisor->GetValue();
  result->SetFormatString(format);
  // A divisor within 0.000001 of zero gives 0 instead of an infinite or huge quotient. Otherwise
  // 30 over 120 with factor 100 gives 25.
  result->SetValue(std::fabs(d) > 0.000001 ? dividend->GetValue() / d * factor : 0);
  return 1;
}

CXTPReportRecordItem* CMyReportRecordBase::AddNumberValue(int column, int amount) {
  auto* item = As<CXTPReportRecordItemNumber>(GetItem(column));
  // A negative amount subtracts. The method does not call SetModified itself, so marking the row
  // is up to the caller.
  if (item) item->SetValue(item->GetValue() + amount);
  return item;
}

CXTPReportRecordItem* CMyReportRecordBase::SetNumberFormat(int column, LPCTSTR format) {
  auto* item = As<CXTPReportRecordItemNumber>(GetItem(column));
  if (item) item->SetFormatString(format);
  return item;
}

CString CMyReportRecordBase::GetTextValue(int column) {
  auto* item = As<CXTPReportRecordItemText>(GetItem(column));
  return item ? item->GetValue() : CString();
}

CString CMyReportRecordBase::GetTextValueForSQL(int column) {
  CString text = GetTextValue(column);
  // Doubles each single quote in a copy of the cell's text, so O'Brien becomes O''Brien. The
  // enclosing quotes are not added here.
  text.Replace(u"'", u"''");
  return text;
}

CXTPReportRecordItem* CMyReportRecordBase::SetTextValue(int column, LPCTSTR text) {
  if (column < 0) return nullptr;
  auto* item = As<CXTPReportRecordItemText>(GetItem(column));
  if (item) item->SetValue(text);
  return item;
}

int CMyReportRecordBase::GetBookMarkValue() { return m_vtBookmark.lVal; }

int CMyReportRecordBase::IsModified() { return (m_vtBookmark.lVal & MY_REPORT_FLAG_MODIFIED_MASK) ? 1 : 0; }

void CMyReportRecordBase::SetModified(int modified, int markerColumn, int flagged) {
  TCHAR marker[2] = {0, 0};
  // A negative marker column means that no marker is shown; the state bits are updated all the
  // same.
  CXTPReportRecordItem* cell = markerColumn >= 0 ? GetItem(markerColumn) : nullptr;
  const int flags = _GetReportDirtyFlag(m_vtBookmark.lVal, modified, flagged, nullptr, marker);
  if (cell) {
    // The marker replaces whatever the cell held, and clearing the state writes an empty string,
    // so the marker column must not carry data of its own. A text cell gets the marker as value
    // and caption, other kinds as caption only.
    if (auto* text = dynamic_cast<CXTPReportRecordItemText*>(cell)) text->SetValue(marker);
    cell->SetCaption(marker);
  }
  // Other bits of the bookmark value survive, because _GetReportDirtyFlag changes only the
  // modified and flagged ones.
  m_vtBookmark.lVal = flags;
}

void CMyReportRecordBase::SetTextColor(int column, COLORREF color) {
  if (column < 0) return;
  if (CXTPReportRecordItem* item = GetItem(column)) item->SetTextColor(color);
}

CXTPReportRecordItem* CMyReportRecordBase::SetTextColorByIndex(int column, COLORREF color) {
  CXTPReportRecordItem* item = GetItem(column);
  if (item) item->SetTextColor(color);
  return item;
}

CXTPReportRecordItem* CMyReportRecordBase::SetBackgroundColorByIndex(int column, COLORREF color) {
  CXTPReportRecordItem* item = GetItem(column);
  if (item) item->SetBackgroundColor(color);
  return item;
}

CXTPReportRecordItem* CMyReportRecordBase::SetBgAndTextColorByIndex(int column, COLORREF background, COLORREF text) {
  CXTPReportRecordItem* item = GetItem(column);
  if (!item) return nullptr;
  // Each colour is optional on its own: 0xFFFFFFFF skips it, so a caller can change the background
  // and keep the text colour.
  if (text != 0xFFFFFFFFu) item->SetTextColor(text);
  if (background != 0xFFFFFFFFu) item->SetBackgroundColor(background);
  return item;
}

void CMyReportRecordBase::SetColors(COLORREF background, COLORREF text, int which) {
  for (int i = 0; i < GetItemCount(); ++i) {
    CXTPReportRecordItem* item = GetItem(i);
    // which is a mask: 1 sets the background, 2 the text colour, 3 both, and 0 changes nothing.
    if (which & 0x1) item->SetBackgroundColor(background);
    if (which & 0x2) item->SetTextColor(text);
  }
}
