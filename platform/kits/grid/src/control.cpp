// The grid control window: rows, sorting, the filter bar, selection and
// editing, the header hooks and the column layout in the application profile.
// The window is a generic child window whose Qt widget hosts the painted view.
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

#include "platform/kits/grid/grid_ctrl.h"
#include "platform/sys/profile.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "view.h"

struct GridViewImpl {
  QPointer<GridView> view;
};

namespace {
GridView* ViewOf(const GridViewImpl* impl) { return impl ? impl->view.data() : nullptr; }
}  // namespace

CBCGPGridCtrl::CBCGPGridCtrl() : m_pView(new GridViewImpl) {}

CBCGPGridCtrl::~CBCGPGridCtrl() {
  CBCGPGridCtrl::DestroyWindow();
  delete m_pView;
  m_pView = nullptr;
}

BOOL CBCGPGridCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  platform::ui::EnsureApplication();
  if (m_hWnd) return FALSE;
  return CWnd::CreateEx(0, AfxRegisterWndClass(0), u"", style | WS_CHILD, rect, parent, id);
}

int CBCGPGridCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  QWidget* host = platform::ui::WidgetOf(m_hWnd);
  if (!host) return -1;
  auto* view = new GridView(this, host);
  view->setGeometry(host->rect());
  view->show();
  m_pView->view = view;
  GetColumnsInfo().SetOwner(this);
  view->Relayout();
  return 0;
}

void CBCGPGridCtrl::OnDestroy() {
  if (GridView* v = ViewOf(m_pView)) {
    v->EndEdit(false);
    delete v;
  }
  CWnd::OnDestroy();
}

BOOL CBCGPGridCtrl::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

void CBCGPGridCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (GridView* v = ViewOf(m_pView)) v->setGeometry(0, 0, cx, cy);
}

// ---- columns -----------------------------------------------------------------------------
int CBCGPGridCtrl::InsertColumn(int pos, LPCTSTR caption, int width, int image, BOOL hideNameWithImage) {
  CBCGPGridColumnsInfo& info = GetColumnsInfo();
  info.SetOwner(this);
  const int at = info.InsertColumn(pos, caption, width, image, hideNameWithImage);
  if (at < static_cast<int>(m_filters.size())) m_filters.insert(m_filters.begin() + at, CString());
  LayoutChanged();
  return at;
}

void CBCGPGridCtrl::DeleteAllColumns() {
  GetColumnsInfo().DeleteAllColumns();
  m_filters.clear();
  RebuildShown();
  LayoutChanged();
}

BOOL CBCGPGridCtrl::SetColumnWidth(int column, int width) {
  const BOOL ok = GetColumnsInfo().SetColumnWidth(column, width);
  if (ok) LayoutChanged();
  return ok;
}

BOOL CBCGPGridCtrl::SetColumnVisible(int column, BOOL visible) {
  const BOOL ok = GetColumnsInfo().SetColumnVisible(column, visible);
  if (ok) LayoutChanged();
  return ok;
}

// ---- rows ---------------------------------------------------------------------------------
CBCGPGridRow* CBCGPGridCtrl::CreateRow(int columns) { return new CBCGPGridRow(std::max(0, columns)); }

int CBCGPGridCtrl::AddRow(CBCGPGridRow* row, BOOL redraw) {
  if (!row) return -1;
  row->m_pWndList = this;
  row->m_nIdRow = GetRowCount();
  m_rows.emplace_back(row);
  // A new row is shown unless a filter text refuses it.
  bool hidden = false;
  if (m_bFilterBar)
    for (int c = 0; c < static_cast<int>(m_filters.size()) && !hidden; ++c)
      if (!m_filters[static_cast<size_t>(c)].IsEmpty() && HasFilterBox(c))
        if (CBCGPGridItem* item = row->GetItem(c))
          hidden = IsItemFilteredByFilterBar(item, c, m_filters[static_cast<size_t>(c)]) != FALSE;
  row->m_bFiltered = hidden;
  if (!hidden) m_shown.push_back(row->m_nIdRow);
  if (redraw) LayoutChanged();
  return row->m_nIdRow;
}

BOOL CBCGPGridCtrl::RemoveRow(int index, BOOL redraw) {
  if (index < 0 || index >= GetRowCount()) return FALSE;
  EndEditItem(FALSE);
  m_rows.erase(m_rows.begin() + index);
  for (int i = index; i < GetRowCount(); ++i) m_rows[static_cast<size_t>(i)]->m_nIdRow = i;
  RebuildShown();
  if (m_nSelPosition >= GetShownRowCount()) m_nSelPosition = GetShownRowCount() - 1;
  if (redraw) LayoutChanged();
  return TRUE;
}

void CBCGPGridCtrl::RemoveAll() {
  EndEditItem(FALSE);
  m_rows.clear();
  m_shown.clear();
  m_nSelPosition = -1;
  LayoutChanged();
}

CBCGPGridRow* CBCGPGridCtrl::GetRow(int index) const {
  return index >= 0 && index < GetRowCount() ? m_rows[static_cast<size_t>(index)].get() : nullptr;
}

BOOL CBCGPGridCtrl::SelectRow(int index, BOOL add) {
  CBCGPGridRow* row = GetRow(index);
  if (!row) return FALSE;
  if (!add) ClearRowSelection();
  row->m_bSelected = TRUE;
  if (GridView* v = ViewOf(m_pView)) v->viewport()->update();
  return TRUE;
}

void CBCGPGridCtrl::ClearRowSelection() {
  for (auto& r : m_rows) r->m_bSelected = FALSE;
  if (GridView* v = ViewOf(m_pView)) v->viewport()->update();
}

CBCGPGridRow* CBCGPGridCtrl::GetShownRow(int position) const {
  if (position < 0 || position >= GetShownRowCount()) return nullptr;
  return m_rows[static_cast<size_t>(m_shown[static_cast<size_t>(position)])].get();
}

void CBCGPGridCtrl::RebuildShown() {
  m_shown.clear();
  m_shown.reserve(m_rows.size());
  for (int i = 0; i < GetRowCount(); ++i)
    if (!m_rows[static_cast<size_t>(i)]->m_bFiltered) m_shown.push_back(i);
}

// ---- switches ---------------------------------------------------------------------------------
void CBCGPGridCtrl::SetReadOnly(BOOL readOnly) {
  m_bReadOnly = readOnly ? TRUE : FALSE;
  if (m_bReadOnly) EndEditItem(FALSE);
}

void CBCGPGridCtrl::SetWholeRowSel(BOOL wholeRow) {
  m_bWholeRowSel = wholeRow ? TRUE : FALSE;
  LayoutChanged();
}

void CBCGPGridCtrl::EnableMarkSortedColumn(BOOL mark, BOOL redraw) {
  m_bMarkSortedColumn = mark ? TRUE : FALSE;
  if (redraw) LayoutChanged();
}

void CBCGPGridCtrl::EnableHeader(BOOL enable, DWORD flags) {
  m_bHeader = enable ? TRUE : FALSE;
  m_dwHeaderFlags = flags;
  LayoutChanged();
}

void CBCGPGridCtrl::EnableRowHeader(BOOL enable, DWORD flags, int width) {
  m_bRowHeader = enable ? TRUE : FALSE;
  m_dwRowHeaderFlags = flags;
  if (width >= 0) m_nRowHeaderWidth = width;
  LayoutChanged();
}

// ---- sorting ------------------------------------------------------------------------------------
void CBCGPGridCtrl::Sort(int column, BOOL ascending) {
  if (column < 0 || column >= GetColumnCount()) return;
  EndEditItem(TRUE);
  CBCGPGridRow* selected = GetCurSel();
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
    const CBCGPGridItem* x = a->GetItem(column);
    const CBCGPGridItem* y = b->GetItem(column);
    const int c = GridCompareValues(x ? x->GetValue() : _variant_t(), y ? y->GetValue() : _variant_t());
    return ascending ? c < 0 : c > 0;
  });
  for (int i = 0; i < GetRowCount(); ++i) m_rows[static_cast<size_t>(i)]->m_nIdRow = i;
  GetColumnsInfo().SetSortColumn(column, ascending);
  RebuildShown();
  m_nSelPosition = -1;
  if (selected)
    for (int p = 0; p < GetShownRowCount(); ++p)
      if (GetShownRow(p) == selected) m_nSelPosition = p;
  LayoutChanged();
}

// ---- filter bar ------------------------------------------------------------------------------------
void CBCGPGridCtrl::EnableFilterBar(BOOL enable, LPCTSTR emptyText, BOOL caseSensitive, const CUIntArray* columns,
                                    BOOL filterOnTyping) {
  m_bFilterBar = enable ? TRUE : FALSE;
  m_strFilterEmpty = emptyText ? emptyText : u"";
  m_bFilterCase = caseSensitive ? TRUE : FALSE;
  m_bFilterOnTyping = filterOnTyping ? TRUE : FALSE;
  m_filterBoxes.clear();
  if (columns) {
    for (INT_PTR i = 0; i < columns->GetSize(); ++i) {
      const size_t c = columns->GetAt(i);
      if (c >= m_filterBoxes.size()) m_filterBoxes.resize(c + 1, FALSE);
      m_filterBoxes[c] = TRUE;
    }
    if (m_filterBoxes.empty()) m_filterBoxes.push_back(FALSE);  // a list without columns: no box
  }
  ApplyFilterBar();
  LayoutChanged();
}

BOOL CBCGPGridCtrl::HasFilterBox(int column) const {
  if (column < 0 || column >= GetColumnCount()) return FALSE;
  if (m_filterBoxes.empty()) return TRUE;
  return static_cast<size_t>(column) < m_filterBoxes.size() && m_filterBoxes[static_cast<size_t>(column)];
}

BOOL CBCGPGridCtrl::SetFilterBarText(int column, LPCTSTR text) {
  if (column < 0 || column >= GetColumnCount()) return FALSE;
  if (m_filters.size() < static_cast<size_t>(GetColumnCount())) m_filters.resize(static_cast<size_t>(GetColumnCount()));
  m_filters[static_cast<size_t>(column)] = text ? text : u"";
  ApplyFilterBar();
  LayoutChanged();
  return TRUE;
}

CString CBCGPGridCtrl::GetFilterBarText(int column) const {
  return column >= 0 && static_cast<size_t>(column) < m_filters.size() ? m_filters[static_cast<size_t>(column)]
                                                                       : CString();
}

int CBCGPGridCtrl::ApplyFilterBar() {
  CBCGPGridRow* selected = GetCurSel();
  std::vector<int> active;
  if (m_bFilterBar)
    for (int c = 0; c < static_cast<int>(m_filters.size()) && c < GetColumnCount(); ++c)
      if (!m_filters[static_cast<size_t>(c)].IsEmpty() && HasFilterBox(c)) active.push_back(c);
  for (auto& row : m_rows) {
    bool hidden = false;
    for (int c : active) {
      CBCGPGridItem* item = row->GetItem(c);
      if (item && IsItemFilteredByFilterBar(item, c, m_filters[static_cast<size_t>(c)])) {
        hidden = true;
        break;
      }
    }
    row->m_bFiltered = hidden;
  }
  RebuildShown();
  m_nSelPosition = -1;
  if (selected && !selected->m_bFiltered)
    m_nSelPosition = static_cast<int>(std::lower_bound(m_shown.begin(), m_shown.end(), selected->m_nIdRow) -
                                      m_shown.begin());
  return GetShownRowCount();
}

BOOL CBCGPGridCtrl::IsItemFilteredByFilterBar(CBCGPGridItem* item, int, const CString& filter) {
  if (!item || filter.IsEmpty()) return FALSE;
  CString label = item->GetLabel();
  if (m_bFilterCase) return label.Find(filter) < 0;
  CString lowerFilter = filter;
  label.MakeLower();
  lowerFilter.MakeLower();
  return label.Find(lowerFilter) < 0;
}

// ---- selection and editing --------------------------------------------------------------------------
BOOL CBCGPGridCtrl::SetCurSel(int position, int column) {
  if (position < -1 || position >= GetShownRowCount()) return FALSE;
  EndEditItem(TRUE);
  m_nSelPosition = position;
  m_nSelColumn = position < 0 || column < 0 || column >= GetColumnCount() ? -1 : column;
  if (GridView* v = ViewOf(m_pView)) {
    if (position >= 0) {
      QScrollBar* bar = v->verticalScrollBar();
      if (position < bar->value()) bar->setValue(position);
      else if (position >= bar->value() + v->VisibleRows()) bar->setValue(position - v->VisibleRows() + 1);
    }
    v->viewport()->update();
  }
  CBCGPGridRow* row = GetCurSel();
  NotifyOwner(BCGM_GRID_SEL_CHANGED, GetCurSelItem(), row ? row->GetRowId() : -1, m_nSelColumn);
  return TRUE;
}

CBCGPGridRow* CBCGPGridCtrl::GetCurSel() const { return GetShownRow(m_nSelPosition); }

CBCGPGridItem* CBCGPGridCtrl::GetCurSelItem() const {
  CBCGPGridRow* row = GetCurSel();
  return row ? row->GetItem(m_nSelColumn) : nullptr;
}

BOOL CBCGPGridCtrl::CanEditItem(CBCGPGridRow* row, int column) const {
  if (!row || m_bReadOnly || row->IsReadOnly() || row->m_pWndList != this || row->m_bFiltered) return FALSE;
  const CBCGPGridColumnsItem* c = GetColumnsInfo().GetColumn(column);
  const CBCGPGridItem* item = row->GetItem(column);
  return c && c->m_bAllowEdit && c->m_bVisible && item && item->IsAllowEdit();
}

BOOL CBCGPGridCtrl::EditItem(CBCGPGridRow* row, int column) {
  GridView* v = ViewOf(m_pView);
  if (!v || !CanEditItem(row, column)) return FALSE;
  const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), row->m_nIdRow);
  if (at == m_shown.end() || *at != row->m_nIdRow) return FALSE;
  return v->BeginEdit(static_cast<int>(at - m_shown.begin()), column, nullptr) ? TRUE : FALSE;
}

BOOL CBCGPGridCtrl::IsEditing() const {
  GridView* v = ViewOf(m_pView);
  return v && v->IsEditing();
}

void CBCGPGridCtrl::EndEditItem(BOOL apply) {
  if (GridView* v = ViewOf(m_pView)) v->EndEdit(apply != FALSE);
}

void CBCGPGridCtrl::OnItemChanged(CBCGPGridItem* item, int row, int column) {
  NotifyOwner(BCGM_GRID_ITEM_CHANGED, item, row, column);
}

void CBCGPGridCtrl::NotifyOwner(UINT message, CBCGPGridItem* item, int row, int column) {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (!parent) return;
  BCGPGRID_ITEM_INFO info;
  info.pItem = item;
  info.nRow = row;
  info.nCol = column;
  ::SendMessage(parent, message, static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)), reinterpret_cast<LPARAM>(&info));
}

// ---- state ---------------------------------------------------------------------------------------
namespace {

constexpr char kStateMagic[4] = {'K', 'G', 'R', 'D'};
constexpr int kStateVersion = 1;

CString StateSection(LPCTSTR name, int index) {
  CString section = name;
  if (index != 0 && index != -1) section.AppendFormat(u"-%d", index);
  return section;
}

void PutInt(std::vector<BYTE>& out, int v) {
  const auto u = static_cast<unsigned>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(u >> (8 * i)));
}

bool GetInt(const BYTE* data, UINT size, UINT* at, int* v) {
  if (*at + 4 > size) return false;
  unsigned u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<unsigned>(data[*at + i]) << (8 * i);
  *at += 4;
  *v = static_cast<int>(u);
  return true;
}

}  // namespace

BOOL CBCGPGridCtrl::SaveState(LPCTSTR name, int index) {
  // A grid without columns has no layout: a saved one is left as it is.
  if (!name || !*name || GetColumnCount() == 0) return FALSE;
  const CBCGPGridColumnsInfo& info = GetColumnsInfo();
  std::vector<BYTE> out(kStateMagic, kStateMagic + 4);
  PutInt(out, kStateVersion);
  PutInt(out, info.GetColumnCount());
  PutInt(out, info.GetSortColumn());
  PutInt(out, info.IsSortAscending());
  for (int c = 0; c < info.GetColumnCount(); ++c) {
    const CString caption = info.GetColumnName(c);
    PutInt(out, info.GetColumnWidth(c));
    PutInt(out, info.GetColumnVisible(c));
    PutInt(out, caption.GetLength());
    for (int i = 0; i < caption.GetLength(); ++i) {
      out.push_back(static_cast<BYTE>(caption[i] & 0xFF));
      out.push_back(static_cast<BYTE>(caption[i] >> 8));
    }
  }
  return platform::AppProfile().WriteProfileBinary(StateSection(name, index), u"ColumnsLayout", out.data(),
                                                   static_cast<UINT>(out.size()));
}

BOOL CBCGPGridCtrl::LoadState(LPCTSTR name, int index) {
  if (!name || !*name) return FALSE;
  LPBYTE data = nullptr;
  UINT size = 0;
  if (!platform::AppProfile().GetProfileBinary(StateSection(name, index), u"ColumnsLayout", &data, &size)) return FALSE;
  BOOL ok = TRUE;
  if (GetColumnCount() == 0) {
    // No columns yet: the layout waits for them (the next AdjustLayout).
    m_pendingLayout.assign(data, data + size);
  } else {
    ok = ApplyLayout(data, size);
  }
  free(data);
  return ok;
}

BOOL CBCGPGridCtrl::ApplyLayout(const BYTE* data, UINT size) {
  CBCGPGridColumnsInfo& info = GetColumnsInfo();
  struct Column {
    int width, visible;
  };
  std::vector<Column> columns;
  int version = 0, count = 0, sortColumn = -1, ascending = 1;
  UINT at = 4;
  bool ok = data && size >= 4 && std::memcmp(data, kStateMagic, 4) == 0 && GetInt(data, size, &at, &version) &&
            version == kStateVersion && GetInt(data, size, &at, &count) && count == info.GetColumnCount() &&
            GetInt(data, size, &at, &sortColumn) && GetInt(data, size, &at, &ascending);
  for (int c = 0; ok && c < count; ++c) {
    Column col{};
    int length = 0;
    ok = GetInt(data, size, &at, &col.width) && GetInt(data, size, &at, &col.visible) &&
         GetInt(data, size, &at, &length) && length >= 0 && static_cast<UINT>(length) <= (size - at) / 2;
    if (!ok) break;
    const CString caption = info.GetColumnName(c);
    ok = length == caption.GetLength() && col.width >= 0;
    for (int i = 0; ok && i < length; ++i)
      ok = caption[i] == static_cast<TCHAR>(data[at + 2 * i] | (data[at + 2 * i + 1] << 8));
    at += static_cast<UINT>(length) * 2;
    columns.push_back(col);
  }
  ok = ok && at == size && sortColumn >= -1 && sortColumn < count;
  if (!ok) return FALSE;
  for (int c = 0; c < count; ++c) {
    info.SetColumnWidth(c, columns[static_cast<size_t>(c)].width);
    info.SetColumnVisible(c, columns[static_cast<size_t>(c)].visible ? TRUE : FALSE);
  }
  if (sortColumn >= 0) Sort(sortColumn, ascending ? TRUE : FALSE);
  else info.SetSortColumn(-1, TRUE);
  LayoutChanged();
  return TRUE;
}

// ---- layout and drawing ------------------------------------------------------------------------------
void CBCGPGridCtrl::AdjustLayout() {
  if (!m_pendingLayout.empty() && GetColumnCount() > 0) {
    // A layout read before the columns were declared: taken now, or dropped when it does not fit them.
    const std::vector<BYTE> layout = std::move(m_pendingLayout);
    m_pendingLayout.clear();
    ApplyLayout(layout.data(), static_cast<UINT>(layout.size()));
  }
  LayoutChanged();
}

void CBCGPGridCtrl::LayoutChanged() {
  GetColumnsInfo().SetOwner(this);
  if (GridView* v = ViewOf(m_pView)) {
    v->Relayout();
    v->viewport()->update();
  }
}

int CBCGPGridCtrl::GetRowHeight() const {
  GridView* v = ViewOf(m_pView);
  return v ? v->RowHeight() : 20;
}

int CBCGPGridCtrl::GetBaseHeaderHeight() const { return GetRowHeight() + 4; }

BOOL CBCGPGridCtrl::GetColumnEdges(int column, int* left, int* right) const {
  GridView* v = ViewOf(m_pView);
  int l = 0, r = 0;
  if (!v || !v->ColumnEdges(column, &l, &r)) return FALSE;
  if (left) *left = l;
  if (right) *right = r;
  return TRUE;
}

CRect CBCGPGridCtrl::GetRowRect(CBCGPGridRow* row) const {
  GridView* v = ViewOf(m_pView);
  if (!v || !row || row->m_pWndList != this || row->m_bFiltered) return CRect();
  const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), row->m_nIdRow);
  if (at == m_shown.end() || *at != row->m_nIdRow) return CRect();
  const QRect r = v->CellRect(static_cast<int>(at - m_shown.begin()), -1);
  if (r.isNull()) return CRect();
  return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

int CBCGPGridCtrl::GetTopPosition() const {
  GridView* v = ViewOf(m_pView);
  return v ? v->verticalScrollBar()->value() : 0;
}

void CBCGPGridCtrl::SetTopPosition(int position) {
  if (GridView* v = ViewOf(m_pView)) v->verticalScrollBar()->setValue(position);
}

void CBCGPGridCtrl::UpdateNow() {
  if (GridView* v = ViewOf(m_pView)) v->viewport()->repaint();
}

CRect CBCGPGridCtrl::OnGetHeaderRect(CDC*, const CRect& rectGrid) {
  if (!m_bHeader) return CRect(rectGrid.left, rectGrid.top, rectGrid.right, rectGrid.top);
  return CRect(rectGrid.left, rectGrid.top, rectGrid.right, rectGrid.top + GetBaseHeaderHeight());
}

void CBCGPGridCtrl::OnDrawHeader(CDC* dc) { DrawHeaderInto(dc, m_rectHeader); }

void CBCGPGridCtrl::OnPrintHeader(CDC* dc, CPrintInfo*) { DrawHeaderInto(dc, m_rectHeader); }

void CBCGPGridCtrl::OnPosSizeChanged() {}

void CBCGPGridCtrl::DrawHeaderInto(CDC* dc, const CRect& rect) {
  if (!dc || rect.IsRectEmpty()) return;
  constexpr COLORREF kBack = RGB(0xF0, 0xF0, 0xF0);
  constexpr COLORREF kLine = RGB(0xA0, 0xA0, 0xA0);
  constexpr COLORREF kText = RGB(0, 0, 0);
  const CBCGPGridColumnsInfo& info = GetColumnsInfo();
  const auto* ex = dynamic_cast<const CBCGPGridColumnsInfoEx*>(&info);
  const int lines = ex ? ex->GetHeaderLineCount() : 1;
  const int lineHeight = rect.Height() / std::max(1, lines);
  dc->FillSolidRect(&rect, kBack);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc->SetTextColor(kText);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, kLine);
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* oldFont = dc->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
  const UINT wrap = ex && ex->IsHeaderMultiLine() ? DT_WORDBREAK : kOneLine;
  auto alignOf = [](int a) -> UINT { return a == HDF_CENTER ? DT_CENTER : (a == HDF_RIGHT ? DT_RIGHT : DT_LEFT); };
  auto cell = [&](CRect r, const CString& caption, int align, UINT wrap) {
    dc->MoveTo(r.right - 1, r.top);
    dc->LineTo(r.right - 1, r.bottom);
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.right, r.bottom - 1);
    CRect text(r.left + 4, r.top + 1, r.right - 4, r.bottom - 1);
    if (wrap & DT_WORDBREAK) {
      // Centred vertically: measure first.
      CRect measure = text;
      dc->DrawText(caption, &measure, DT_CALCRECT | DT_WORDBREAK | alignOf(align));
      const int free = text.Height() - measure.Height();
      if (free > 0) text.top += free / 2;
    }
    dc->DrawText(caption, &text, wrap | alignOf(align) | DT_NOPREFIX);
  };
  for (int c = 0; c < info.GetColumnCount(); ++c) {
    int l = 0, r = 0;
    if (!GetColumnEdges(c, &l, &r)) continue;
    int first = 0, count = lines;
    if (ex) ex->GetColumnCaptionLines(c, &first, &count);
    if (count <= 0) continue;
    const int top = rect.top + first * lineHeight;
    const int bottom = first + count >= lines ? rect.bottom : top + count * lineHeight;
    const CRect r0(l, top, r, bottom);
    cell(r0, info.GetColumnName(c), info.GetHeaderAlign(c), ex && ex->IsColumnMultiLine(c) ? DT_WORDBREAK : kOneLine);
    if (m_bMarkSortedColumn && info.GetSortColumn() == c && r0.Width() > 16) {
      // The sort mark: a small triangle at the right, up for ascending.
      const int x = r0.right - 10, y = (r0.top + r0.bottom) / 2;
      CBrush brush(RGB(0x60, 0x60, 0x60));
      CBrush* oldBrush = dc->SelectObject(&brush);
      POINT up[3] = {{x - 4, y + 2}, {x + 4, y + 2}, {x, y - 2}};
      POINT down[3] = {{x - 4, y - 2}, {x + 4, y - 2}, {x, y + 2}};
      dc->Polygon(info.IsSortAscending() ? up : down, 3);
      dc->SelectObject(oldBrush);
    }
  }
  if (ex)
    for (int i = 0; i < ex->GetHeaderItemCount(); ++i) {
      const CBCGPMultiLineHeaderItem* item = ex->GetHeaderItem(i);
      if (item->m_rect.IsRectEmpty()) continue;
      dc->FillSolidRect(&item->m_rect, kBack);
      cell(item->m_rect, item->m_strCaption, item->m_nAlign, wrap);
    }
  if (m_bRowHeader && m_nRowHeaderWidth > 0) {
    const CRect corner(rect.left, rect.top, rect.left + m_nRowHeaderWidth, rect.bottom);
    dc->FillSolidRect(&corner, kBack);
    dc->MoveTo(corner.right - 1, corner.top);
    dc->LineTo(corner.right - 1, corner.bottom);
    dc->MoveTo(corner.left, corner.bottom - 1);
    dc->LineTo(corner.right, corner.bottom - 1);
  }
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);
}
