// The grid with the filter bar and its own rules for columns 2 and 3.
#include "filter_bar_grid_ctrl.h"

#include <limits>
#include <string_view>

namespace {

constexpr const TCHAR* kStateName = u"FilterBarGrid";
constexpr size_t kNone = std::u16string_view::npos;

// The white space that CString::Trim removes.
bool IsSpace(TCHAR c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::u16string_view TrimSpace(std::u16string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::u16string_view ViewOf(const CString& s) { return {s.GetString(), static_cast<size_t>(s.GetLength())}; }

// Column 2: the filter is a list of alternatives cut at every "or" (also
// inside a word); the row stays when its label contains one of them.
bool OrListRefuses(const CString& labelText, const CString& filterText) {
  CString lowerFilter = filterText;
  CString lowerLabel = labelText;
  lowerFilter.MakeLower();
  lowerLabel.MakeLower();
  const std::u16string_view filter = ViewOf(lowerFilter);
  const std::u16string_view label = ViewOf(lowerLabel);
  bool cut = false;
  size_t start = 0;
  for (size_t at = filter.find(u"or", start); at != kNone; at = filter.find(u"or", start)) {
    cut = true;
    const std::u16string_view piece = TrimSpace(filter.substr(start, at - start));
    if (!piece.empty() && label.find(piece) != kNone) return false;
    start = at + 2;
  }
  const std::u16string_view rest = TrimSpace(filter.substr(start));
  if (!rest.empty()) return label.find(rest) == kNone;
  // Nothing after the last "or": none of the pieces matched. No "or" and a
  // blank filter: nothing to refuse.
  return cut;
}

// Column 3's view of a cell: 32-bit signed directly; 32-bit unsigned and the
// machine integers as a 32-bit signed value when they fit. An unsigned value
// above the signed range keeps its unsigned value (a conversion would fail
// and a cut would turn it negative). Any other type counts as 0.
long long ComparedValue(const _variant_t& value) {
  switch (value.vt) {
    case VT_I4: return value.lVal;
    case VT_UI4:
    case VT_INT:
    case VT_UINT: {
      _variant_t as32;
      if (VariantChangeType(&as32, &value, 0, VT_I4) == 0) return as32.lVal;
      return value.vt == VT_INT ? static_cast<long long>(value.lVal) : static_cast<long long>(value.ulVal);
    }
    default: return 0;
  }
}

// The decimal number at the start of `s` as _wtoi reads one (white space,
// a sign, digits; none gives 0), held wide so that every 32-bit signed and
// unsigned value can be named; beyond 64 bits it stops at the limit.
long long ReadNumber(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  constexpr long long kMax = std::numeric_limits<long long>::max();
  long long v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    const int digit = s[i] - u'0';
    v = v > (kMax - digit) / 10 ? kMax : v * 10 + digit;
  }
  return negative ? -v : v;
}

// Column 3: "<n" keeps the values below n, ">n" those above, "n" those equal.
bool ComparisonRefuses(const _variant_t& cell, const CString& filterText) {
  std::u16string_view rest = ViewOf(filterText);
  while (!rest.empty() && (rest[0] == u' ' || rest[0] == u'<' || rest[0] == u'>' || rest[0] == u'='))
    rest.remove_prefix(1);
  if (rest.empty()) return false;
  const long long number = ReadNumber(rest);
  const long long value = ComparedValue(cell);
  if (filterText.Find(u'<') >= 0) return value >= number;
  if (filterText.Find(u'>') >= 0) return value <= number;
  return value != number;
}

}  // namespace

IMPLEMENT_DYNCREATE(CFilterBarGridCtrl, CObject)

CFilterBarGridCtrl::~CFilterBarGridCtrl() {
  // Destroyed here, while OnDestroy is still this class's: the layout is saved.
  DestroyWindow();
}

int CFilterBarGridCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CBCGPGridCtrl::OnCreate(cs) == -1) return -1;
  EnableMarkSortedColumn(TRUE, FALSE);
  EnableHeader(TRUE, 5);
  EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
  m_bWholeRowSel = TRUE;
  LoadState(kStateName, 0);
  EnableFilterBar(TRUE, u"<all>", FALSE, nullptr, TRUE);
  return 0;
}

void CFilterBarGridCtrl::OnDestroy() {
  SaveState(kStateName, 0);
  CBCGPGridCtrl::OnDestroy();
}

void CFilterBarGridCtrl::OnSize(UINT type, int cx, int cy) { CBCGPGridCtrl::OnSize(type, cx, cy); }

BOOL CFilterBarGridCtrl::IsItemFilteredByFilterBar(CBCGPGridItem* item, int column, const CString& filter) {
  if (!item) return FALSE;
  if (column == 2) return OrListRefuses(item->GetLabel(), filter) ? TRUE : FALSE;
  if (column == 3) return ComparisonRefuses(item->GetValue(), filter) ? TRUE : FALSE;
  return CBCGPGridCtrl::IsItemFilteredByFilterBar(item, column, filter);
}
