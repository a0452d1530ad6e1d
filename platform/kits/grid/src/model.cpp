// Values, columns, header cells, rows and items of the grid control.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <limits>
#include <utility>

#include "platform/base/tchar.h"
#include "platform/kits/grid/grid_ctrl.h"
#include "platform/kits/grid/grid_model.h"

namespace {

bool IsIntegerType(VARTYPE vt) {
  return vt == VT_I4 || vt == VT_UI4 || vt == VT_I8 || vt == VT_UI8 || vt == VT_INT || vt == VT_UINT;
}

// The value of an integer or bool variant as a wide integer; `bigUnsigned`
// for a 64-bit unsigned value above the signed range.
bool IntegerOf(const VARIANT& v, long long* out, bool* bigUnsigned) {
  *bigUnsigned = false;
  switch (v.vt) {
    case VT_I4: *out = v.lVal; return true;
    case VT_INT: *out = v.intVal; return true;
    case VT_UI4: *out = v.ulVal; return true;
    case VT_UINT: *out = v.uintVal; return true;
    case VT_I8: *out = v.llVal; return true;
    case VT_UI8:
      if (v.ullVal > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) *bigUnsigned = true;
      *out = static_cast<long long>(v.ullVal);
      return true;
    case VT_BOOL: *out = v.boolVal ? -1 : 0; return true;
    default: return false;
  }
}

// The number of a value; the COM conversion for types the grid does not
// know (0 when there is none).
double NumberOf(const VARIANT& v) {
  long long i = 0;
  bool big = false;
  if (IntegerOf(v, &i, &big)) return big ? static_cast<double>(v.ullVal) : static_cast<double>(i);
  if (v.vt == VT_R8) return v.dblVal;
  if (v.vt == VT_DATE) return v.date;
  if (v.vt == VT_EMPTY || v.vt == VT_NULL || v.vt == VT_BSTR) return 0;
  VARIANT r;
  VariantInit(&r);
  if (VariantChangeType(&r, &v, 0, VT_R8) != S_OK) return 0;
  return r.dblVal;
}

CString BstrText(BSTR text) { return text ? CString(text, static_cast<int>(SysStringLen(text))) : CString(); }

// A whole decimal text (blanks around allowed); false when it is none.
bool ParseInteger(const CString& text, long long* out) {
  const std::u16string s(text.GetString());
  size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  if (i >= s.size() || s[i] < u'0' || s[i] > u'9') return false;
  unsigned long long v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    v = v * 10 + static_cast<unsigned>(s[i] - u'0');
    if (v > (1ULL << 63)) return false;
  }
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  if (i != s.size()) return false;
  if (!negative && v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
  *out = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
  return true;
}

bool ParseDouble(const CString& text, double* out) {
  std::string s;
  for (int i = 0; i < text.GetLength(); ++i) {
    const TCHAR c = text[i];
    if (c > 0x7F) return false;
    s += static_cast<char>(c);
  }
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (!end || *end || end == s.c_str()) return false;
  *out = v;
  return true;
}

}  // namespace

// ---- cell values -----------------------------------------------------------------------
BOOL GridChangeType(_variant_t* value, VARTYPE to) {
  if (!value) return FALSE;
  const VARTYPE from = value->vt;
  if (to == from) return TRUE;
  long long i = 0;
  bool big = false;
  const bool isInt = IntegerOf(*value, &i, &big);
  _variant_t r;
  switch (to) {
    case VT_EMPTY: break;
    case VT_I4:
    case VT_INT:
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8: {
      if (!isInt) {
        if (from == VT_R8 || from == VT_DATE) {
          const double d = std::nearbyint(from == VT_R8 ? value->dblVal : value->date);
          if (!(d >= -9.2e18 && d <= 9.2e18)) return FALSE;
          i = static_cast<long long>(d);
        } else if (from == VT_BSTR) {
          if (!ParseInteger(BstrText(value->bstrVal), &i)) return FALSE;
        } else if (from == VT_EMPTY) {
          i = 0;
        } else {
          return FALSE;
        }
      }
      const bool toSigned32 = to == VT_I4 || to == VT_INT;
      const bool toUnsigned32 = to == VT_UI4 || to == VT_UINT;
      if (big && to != VT_UI8) return FALSE;
      if (toSigned32 && (i < std::numeric_limits<LONG>::min() || i > std::numeric_limits<LONG>::max())) return FALSE;
      if (toUnsigned32 && (i < 0 || i > 0xFFFFFFFFLL)) return FALSE;
      if (to == VT_UI8 && i < 0 && !big) return FALSE;
      r.vt = to;
      if (toSigned32) r.lVal = static_cast<LONG>(i);
      else if (toUnsigned32) r.ulVal = static_cast<ULONG>(i);
      else r.llVal = i;
      break;
    }
    case VT_R8:
    case VT_DATE: {
      double d = 0;
      if (from == VT_BSTR) {
        if (!ParseDouble(BstrText(value->bstrVal), &d)) return FALSE;
      } else {
        d = NumberOf(*value);
      }
      r.vt = to;
      if (to == VT_R8) r.dblVal = d;
      else r.date = d;
      break;
    }
    case VT_BOOL:
      if (from == VT_BSTR) {
        const CString t = BstrText(value->bstrVal);
        VARIANT_BOOL b = VARIANT_FALSE;
        if (t.CompareNoCase(u"true") == 0) b = VARIANT_TRUE;
        else if (t.CompareNoCase(u"false") == 0) b = VARIANT_FALSE;
        else if (ParseInteger(t, &i)) b = i ? VARIANT_TRUE : VARIANT_FALSE;
        else return FALSE;
        r = _variant_t(b != VARIANT_FALSE);
      } else {
        r = _variant_t(NumberOf(*value) != 0);
      }
      break;
    case VT_BSTR: r = _variant_t(GridValueText(*value)); break;
    default: return FALSE;
  }
  *value = std::move(r);
  return TRUE;
}

CString GridValueText(const _variant_t& value) {
  CString out;
  switch (value.vt) {
    case VT_EMPTY: break;
    case VT_I4: out.Format(u"%ld", static_cast<long>(value.lVal)); break;
    case VT_INT: out.Format(u"%ld", static_cast<long>(value.intVal)); break;
    case VT_UI4: out.Format(u"%lu", static_cast<unsigned long>(value.ulVal)); break;
    case VT_UINT: out.Format(u"%lu", static_cast<unsigned long>(value.uintVal)); break;
    case VT_I8: out.Format(u"%lld", static_cast<long long>(value.llVal)); break;
    case VT_UI8: out.Format(u"%llu", static_cast<unsigned long long>(value.ullVal)); break;
    case VT_R8: out.Format(u"%g", value.dblVal); break;
    case VT_BOOL: out = value.boolVal ? u"True" : u"False"; break;
    case VT_BSTR: out = BstrText(value.bstrVal); break;
    case VT_DATE: {
      COleDateTime t(value.date);
      out = t.GetHour() || t.GetMinute() || t.GetSecond() ? t.Format(u"%Y-%m-%d %H:%M:%S") : t.Format(u"%Y-%m-%d");
      break;
    }
    default: {
      // Types from other sources (I2, CY, DECIMAL ...): their COM text.
      VARIANT r;
      VariantInit(&r);
      if (VariantChangeType(&r, &value, VARIANT_ALPHABOOL, VT_BSTR) == S_OK) out = BstrText(r.bstrVal);
      VariantClear(&r);
      break;
    }
  }
  return out;
}

int GridCompareValues(const _variant_t& a, const _variant_t& b) {
  // A database NULL orders as an empty cell.
  const bool noA = a.vt == VT_EMPTY || a.vt == VT_NULL, noB = b.vt == VT_EMPTY || b.vt == VT_NULL;
  if (noA || noB) return !noA - !noB;
  if (a.vt == VT_BSTR || b.vt == VT_BSTR) {
    // The text of a BSTR is read in place (up to a NUL, as a CString's text would be).
    if (a.vt == VT_BSTR && b.vt == VT_BSTR) {
      const int c = tcsicmp(a.bstrVal, b.bstrVal);
      return (c > 0) - (c < 0);
    }
    if (b.vt == VT_BSTR) return GridValueText(a).CompareNoCase(b.bstrVal ? b.bstrVal : u"");
    return -GridValueText(b).CompareNoCase(a.bstrVal ? a.bstrVal : u"");
  }
  long long x = 0, y = 0;
  bool bx = false, by = false;
  if (IntegerOf(a, &x, &bx) && IntegerOf(b, &y, &by) && !bx && !by) return (x > y) - (x < y);
  const double dx = NumberOf(a), dy = NumberOf(b);
  return (dx > dy) - (dx < dy);
}

// ---- columns -------------------------------------------------------------------------------
CBCGPGridColumnsInfo::~CBCGPGridColumnsInfo() = default;

int CBCGPGridColumnsInfo::InsertColumn(int pos, LPCTSTR caption, int width, int image, BOOL hideNameWithImage) {
  CBCGPGridColumnsItem c;
  c.m_strName = caption ? caption : u"";
  c.m_nDefaultSize = width;
  c.m_iImage = image;
  c.m_bHideNameWithImage = hideNameWithImage;
  if (pos < 0 || pos > GetColumnCount()) pos = GetColumnCount();
  m_columns.insert(m_columns.begin() + pos, c);
  if (m_nSortColumn >= pos) ++m_nSortColumn;
  return pos;
}

BOOL CBCGPGridColumnsInfo::DeleteColumn(int column) {
  if (column < 0 || column >= GetColumnCount()) return FALSE;
  m_columns.erase(m_columns.begin() + column);
  if (m_nSortColumn == column) m_nSortColumn = -1;
  else if (m_nSortColumn > column) --m_nSortColumn;
  return TRUE;
}

void CBCGPGridColumnsInfo::DeleteAllColumns() {
  m_columns.clear();
  m_nSortColumn = -1;
}

CBCGPGridColumnsItem* CBCGPGridColumnsInfo::GetColumn(int column) {
  return column >= 0 && column < GetColumnCount() ? &m_columns[static_cast<size_t>(column)] : nullptr;
}
const CBCGPGridColumnsItem* CBCGPGridColumnsInfo::GetColumn(int column) const {
  return column >= 0 && column < GetColumnCount() ? &m_columns[static_cast<size_t>(column)] : nullptr;
}

CString CBCGPGridColumnsInfo::GetColumnName(int column) const {
  const CBCGPGridColumnsItem* c = GetColumn(column);
  return c ? c->m_strName : CString();
}
BOOL CBCGPGridColumnsInfo::SetColumnName(int column, LPCTSTR caption) {
  CBCGPGridColumnsItem* c = GetColumn(column);
  if (!c) return FALSE;
  c->m_strName = caption ? caption : u"";
  return TRUE;
}
int CBCGPGridColumnsInfo::GetColumnWidth(int column) const {
  const CBCGPGridColumnsItem* c = GetColumn(column);
  return c ? c->m_nDefaultSize : 0;
}
BOOL CBCGPGridColumnsInfo::SetColumnWidth(int column, int width) {
  CBCGPGridColumnsItem* c = GetColumn(column);
  if (!c) return FALSE;
  c->m_nDefaultSize = std::max(0, width);
  return TRUE;
}
int CBCGPGridColumnsInfo::GetColumnImage(int column) const {
  const CBCGPGridColumnsItem* c = GetColumn(column);
  return c ? c->m_iImage : -1;
}
BOOL CBCGPGridColumnsInfo::GetColumnVisible(int column) const {
  const CBCGPGridColumnsItem* c = GetColumn(column);
  return c ? c->m_bVisible : FALSE;
}
BOOL CBCGPGridColumnsInfo::SetColumnVisible(int column, BOOL visible) {
  CBCGPGridColumnsItem* c = GetColumn(column);
  if (!c) return FALSE;
  c->m_bVisible = visible ? TRUE : FALSE;
  return TRUE;
}
int CBCGPGridColumnsInfo::GetColumnAlign(int column) const {
  const CBCGPGridColumnsItem* c = GetColumn(column);
  return c ? c->m_nAlign : HDF_LEFT;
}
BOOL CBCGPGridColumnsInfo::SetColumnAlign(int column, int align) {
  CBCGPGridColumnsItem* c = GetColumn(column);
  if (!c) return FALSE;
  c->m_nAlign = align;
  return TRUE;
}
int CBCGPGridColumnsInfo::GetHeaderAlign(int column) const {
  const CBCGPGridColumnsItem* c = GetColumn(column);
  return c ? c->m_nAlignHeader : HDF_LEFT;
}
BOOL CBCGPGridColumnsInfo::SetHeaderAlign(int column, int align) {
  CBCGPGridColumnsItem* c = GetColumn(column);
  if (!c) return FALSE;
  c->m_nAlignHeader = align;
  return TRUE;
}
BOOL CBCGPGridColumnsInfo::GetColumnEditable(int column) const {
  const CBCGPGridColumnsItem* c = GetColumn(column);
  return c ? c->m_bAllowEdit : FALSE;
}
BOOL CBCGPGridColumnsInfo::SetColumnEditable(int column, BOOL editable) {
  CBCGPGridColumnsItem* c = GetColumn(column);
  if (!c) return FALSE;
  c->m_bAllowEdit = editable ? TRUE : FALSE;
  return TRUE;
}

void CBCGPGridColumnsInfo::SetSortColumn(int column, BOOL ascending) {
  m_nSortColumn = column >= 0 && column < GetColumnCount() ? column : -1;
  m_bAscending = ascending ? TRUE : FALSE;
}

// ---- extended column information ---------------------------------------------------------------
int CBCGPGridColumnsInfoEx::AddHeaderItem(const CUIntArray* columns, int firstLine, int lineCount, LPCTSTR caption,
                                          int align) {
  if (!columns || columns->GetSize() == 0 || firstLine < 0 || lineCount < 1 ||
      firstLine + lineCount > m_nHeaderLineCount)
    return -1;
  CBCGPMultiLineHeaderItem item;
  for (INT_PTR i = 0; i < columns->GetSize(); ++i) {
    const UINT c = columns->GetAt(i);
    if (static_cast<int>(c) >= GetColumnCount()) return -1;
    item.m_arrColumns.Add(c);
  }
  item.m_nFirstLine = firstLine;
  item.m_nLineCount = lineCount;
  item.m_strCaption = caption ? caption : u"";
  item.m_nAlign = align;
  m_items.push_back(item);
  return static_cast<int>(m_items.size()) - 1;
}

const CBCGPMultiLineHeaderItem* CBCGPGridColumnsInfoEx::GetHeaderItem(int index) const {
  return index >= 0 && index < GetHeaderItemCount() ? &m_items[static_cast<size_t>(index)] : nullptr;
}

void CBCGPGridColumnsInfoEx::DeleteAllColumns() {
  CBCGPGridColumnsInfo::DeleteAllColumns();
  m_items.clear();
  m_multiLineColumns.clear();
}

void CBCGPGridColumnsInfoEx::SetColumnMultiLine(int column, BOOL on) {
  if (column < 0) return;
  const auto at = std::find(m_multiLineColumns.begin(), m_multiLineColumns.end(), column);
  if (on && at == m_multiLineColumns.end()) m_multiLineColumns.push_back(column);
  if (!on && at != m_multiLineColumns.end()) m_multiLineColumns.erase(at);
}

BOOL CBCGPGridColumnsInfoEx::IsColumnMultiLine(int column) const {
  if (m_bMultiLine) return TRUE;
  return std::find(m_multiLineColumns.begin(), m_multiLineColumns.end(), column) != m_multiLineColumns.end() ? TRUE
                                                                                                             : FALSE;
}

void CBCGPGridColumnsInfoEx::ReposHeaderItems() {
  CBCGPGridCtrl* grid = GetOwner();
  const CRect header = grid ? grid->GetHeaderRect() : CRect();
  const int lineHeight = header.Height() / std::max(1, m_nHeaderLineCount);
  for (CBCGPMultiLineHeaderItem& item : m_items) {
    item.m_rect.SetRectEmpty();
    if (!grid || lineHeight <= 0) continue;
    int left = 0, right = 0;
    bool any = false;
    for (INT_PTR i = 0; i < item.m_arrColumns.GetSize(); ++i) {
      int l = 0, r = 0;
      if (!grid->GetColumnEdges(static_cast<int>(item.m_arrColumns.GetAt(i)), &l, &r)) continue;
      left = any ? std::min(left, l) : l;
      right = any ? std::max(right, r) : r;
      any = true;
    }
    if (!any) continue;
    const int top = header.top + item.m_nFirstLine * lineHeight;
    const bool lastLine = item.m_nFirstLine + item.m_nLineCount >= m_nHeaderLineCount;
    item.m_rect.SetRect(left, top, right, lastLine ? header.bottom : top + item.m_nLineCount * lineHeight);
  }
}

void CBCGPGridColumnsInfoEx::GetColumnCaptionLines(int column, int* firstLine, int* lineCount) const {
  std::vector<bool> covered(static_cast<size_t>(m_nHeaderLineCount), false);
  for (const CBCGPMultiLineHeaderItem& item : m_items)
    for (INT_PTR i = 0; i < item.m_arrColumns.GetSize(); ++i)
      if (static_cast<int>(item.m_arrColumns.GetAt(i)) == column)
        for (int l = item.m_nFirstLine; l < item.m_nFirstLine + item.m_nLineCount && l < m_nHeaderLineCount; ++l)
          covered[static_cast<size_t>(l)] = true;
  int first = 0;
  while (first < m_nHeaderLineCount && covered[static_cast<size_t>(first)]) ++first;
  int count = 0;
  while (first + count < m_nHeaderLineCount && !covered[static_cast<size_t>(first + count)]) ++count;
  if (firstLine) *firstLine = first;
  if (lineCount) *lineCount = count;
}

// ---- rows and items -------------------------------------------------------------------------------
void CBCGPGridItem::SetValue(const _variant_t& value, BOOL) { m_varValue = value; }

BOOL CBCGPGridItem::SetLabel(LPCTSTR text) {
  _variant_t v(text ? text : u"");
  const VARTYPE type = m_varValue.vt;
  if (type != VT_BSTR && type != VT_EMPTY) {
    if (type == VT_BOOL || IsIntegerType(type) || type == VT_R8 || type == VT_DATE) {
      if (!GridChangeType(&v, type)) return FALSE;
    }
  }
  SetValue(v);
  return TRUE;
}

CBCGPGridRow::CBCGPGridRow(int columns, DWORD_PTR data) : m_dwData(data) {
  for (int i = 0; i < columns; ++i) AddItem(new CBCGPGridItem());
}

CBCGPGridRow::~CBCGPGridRow() = default;

BOOL CBCGPGridRow::IsSelected() const {
  return m_bSelected || (m_pWndList && m_pWndList->GetCurSel() == this);
}

CBCGPGridItem* CBCGPGridRow::GetItem(int column) const {
  return column >= 0 && column < GetItemCount() ? m_items[static_cast<size_t>(column)].get() : nullptr;
}

BOOL CBCGPGridRow::ReplaceItem(int column, CBCGPGridItem* item) {
  if (!item || column < 0) return FALSE;
  if (column >= GetItemCount()) {
    while (GetItemCount() < column) AddItem(new CBCGPGridItem());
    AddItem(item);
    return TRUE;
  }
  item->m_pRow = this;
  item->m_nColumn = column;
  m_items[static_cast<size_t>(column)].reset(item);
  return TRUE;
}

void CBCGPGridRow::AddItem(CBCGPGridItem* item) {
  if (!item) return;
  item->m_pRow = this;
  item->m_nColumn = GetItemCount();
  m_items.emplace_back(item);
}
