// The property grid window, its rows view, the in-place edit box and list.
#include <algorithm>

#include "canvas.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/window.h"

namespace {
constexpr int kIndent = 14;      // pixels a tree level
constexpr int kButtonWidth = 15;  // combo and browse buttons
constexpr UINT kEditId = 0x7F01;
constexpr UINT kListId = 0x7F02;
bool ShiftDown() { return PropGridShiftDown(); }
}  // namespace

// ---- paint manager --------------------------------------------------------------------------

CFont* CXTPPropertyGridPaintManager::GetItemFont(CXTPPropertyGridItem* item, BOOL valueFont) {
  if (!m_fontNormal.m_hObject) {
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    const char16_t face[] = u"Tahoma";
    for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) lf.lfFaceName[i] = static_cast<WCHAR>(face[i]);
    m_fontNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
  }
  if (!item) return &m_fontNormal;
  const BOOL bold = item->IsCategory() || (valueFont && item->IsValueChanged());
  return bold ? &m_fontBold : &m_fontNormal;
}

void CXTPPropertyGridPaintManager::DrawCheckMark(CDC* dc, CRect rect, BOOL enabled, BOOL checked) {
  if (!dc) return;
  dc->FillSolidRect(&rect, enabled ? RGB(255, 255, 255) : RGB(0xF0, 0xF0, 0xF0));
  const COLORREF frame = enabled ? RGB(0x33, 0x33, 0x33) : m_clrDisabledText;
  dc->Draw3dRect(&rect, frame, frame);
  if (!checked) return;
  CPen pen;
  pen.CreatePen(PS_SOLID, 2, frame);
  CPen* old = dc->SelectObject(&pen);
  const int x = rect.left + 3, y = rect.top + rect.Height() / 2;
  dc->MoveTo(x, y);
  dc->LineTo(x + 2, y + 3);
  dc->LineTo(rect.right - 3, rect.top + 3);
  dc->SelectObject(old);
}

void CXTPPropertyGridPaintManager::DrawRadioMark(CDC* dc, CRect rect, BOOL enabled, BOOL checked) {
  if (!dc) return;
  const COLORREF frame = enabled ? RGB(0x33, 0x33, 0x33) : m_clrDisabledText;
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, frame);
  CBrush brush;
  brush.CreateSolidBrush(enabled ? RGB(255, 255, 255) : RGB(0xF0, 0xF0, 0xF0));
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Ellipse(&rect);
  if (checked) {
    CBrush dot;
    dot.CreateSolidBrush(frame);
    dc->SelectObject(&dot);
    CRect inner = rect;
    inner.DeflateRect(3, 3);
    dc->Ellipse(&inner);
    dc->SelectObject(&brush);
  }
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// ---- in-place edit ------------------------------------------------------------------------------

CXTPPropertyGridInplaceEdit::~CXTPPropertyGridInplaceEdit() {
  m_bClosing = TRUE;
  // An item's own editor goes with the item, before the item tells the view.
  if (m_pView && m_pView->m_pActiveEdit == this) m_pView->m_pActiveEdit = nullptr;
  if (m_hWnd) CWnd::DestroyWindow();
}

BOOL CXTPPropertyGridInplaceEdit::CreateEditWindow(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CEdit::Create(style, rect, parent, id);
}

void CXTPPropertyGridInplaceEdit::Create(CXTPPropertyGridItem* item, CRect rect) {
  if (!item || !item->GetGrid() || !item->GetGrid()->m_hWnd) return;
  m_pView = item->GetGrid();
  DWORD style = WS_CHILD | (item->GetEditStyle() & 0xFFFF);
  if (item->IsPasswordMask()) style |= ES_PASSWORD;
  if (m_hWnd && style != m_dwCreatedStyle) {
    m_bClosing = TRUE;
    CWnd::DestroyWindow();
    m_bClosing = FALSE;
  }
  if (!m_hWnd) {
    if (!CreateEditWindow(style, rect, m_pView, kEditId)) return;
    m_dwCreatedStyle = style;
    SetFont(static_cast<HFONT>(m_pView->GetPaintManager()->GetItemFont(nullptr, TRUE)->m_hObject), FALSE);
  }
  m_pItem = item;
  if (item->IsPasswordMask()) SetPasswordChar(item->GetPasswordMask());
  SetReadOnly(item->GetConstraintEdit() && item->GetConstraints()->GetCount() > 0);
  SetEditText(item->GetValue());
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
  ShowWindow(SW_SHOW);
  SetFocus();
  SetSel(0, -1);
}

void CXTPPropertyGridInplaceEdit::HideWindow() {
  if (!m_hWnd) return;
  m_bClosing = TRUE;
  CXTPPropertyGridView* view = m_pView;
  const BOOL hadFocus = ::GetFocus() == m_hWnd;
  ShowWindow(SW_HIDE);
  m_pItem = nullptr;
  if (hadFocus && view && view->m_hWnd) view->SetFocus();
  m_bClosing = FALSE;
}

CString CXTPPropertyGridInplaceEdit::GetEditText() const {
  if (!m_hWnd) return CString();
  const std::u16string text = GetWindowText();
  return CString(text.c_str(), static_cast<int>(text.size()));
}

void CXTPPropertyGridInplaceEdit::SetEditText(LPCTSTR text) {
  if (m_hWnd) SetWindowText(text ? text : u"");
}

void CXTPPropertyGridInplaceEdit::SetTypedText(const CString& typed) {
  SetEditText(typed);
  SetSel(typed.GetLength(), typed.GetLength());
}

void CXTPPropertyGridInplaceEdit::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  CXTPPropertyGridView* view = m_pView;
  if (!m_pItem || !view) {
    CEdit::OnKeyDown(vk, repeat, flags);
    return;
  }
  const BOOL multi = (m_dwCreatedStyle & ES_MULTILINE) != 0;
  switch (vk) {
    case VK_RETURN:
      if (multi && (m_dwCreatedStyle & ES_WANTRETURN) && !PropGridControlDown()) break;
      view->EndEdit(TRUE);
      return;
    case VK_ESCAPE:
      view->EndEdit(FALSE);
      return;
    case VK_TAB: {
      const BOOL forward = !ShiftDown();
      view->EndEdit(TRUE);
      view->MoveSelection(forward ? 1 : -1);
      if (CXTPPropertyGridItem* next = view->GetSelectedItem()) {
        if (!next->OnInpaceControlFocus(forward) && !next->IsCategory() && (next->GetFlags() & xtpGridItemHasEdit))
          view->EditItem(next);
      }
      return;
    }
    case VK_UP:
    case VK_DOWN:
      if (multi) break;
      view->EndEdit(TRUE);
      view->MoveSelection(vk == VK_DOWN ? 1 : -1);
      return;
    case VK_F4:
      if (m_pItem->GetConstraints()->GetCount() > 0) {
        view->ShowConstraintList(m_pItem);
        return;
      }
      break;
    default:
      break;
  }
  CEdit::OnKeyDown(vk, repeat, flags);
}

void CXTPPropertyGridInplaceEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  // Typing into a constraint-edit item picks the next choice that starts with the letter.
  if (m_pItem && (GetStyle() & ES_READONLY) && ch >= 0x20) {
    CXTPPropertyGridItemConstraints* list = m_pItem->GetConstraints();
    const int n = list->GetCount();
    const int current = list->FindConstraint(GetEditText().GetString());
    for (int step = 1; step <= n; ++step) {
      CXTPPropertyGridItemConstraint* c = list->GetConstraintAt((current + step + n) % n);
      if (c->m_bEnabled && !c->m_strConstraint.IsEmpty() &&
          CString(c->m_strConstraint.Left(1)).CompareNoCase(CString(static_cast<TCHAR>(ch), 1)) == 0) {
        SetEditText(c->m_strConstraint);
        break;
      }
    }
    return;
  }
  CEdit::OnChar(ch, repeat, flags);
}

void CXTPPropertyGridInplaceEdit::OnKillFocus(CWnd* newWnd) {
  CEdit::OnKillFocus(newWnd);
  if (m_bClosing || !m_pItem || !m_pView) return;
  // Focus going to the constraint list of the same item keeps the edit open.
  if (newWnd && newWnd->m_hWnd && newWnd->m_hWnd == m_pView->m_wndList.m_hWnd) return;
  m_pView->EndEdit(TRUE);
}

// ---- in-place list ---------------------------------------------------------------------------------

CXTPPropertyGridInplaceList::~CXTPPropertyGridInplaceList() {
  m_bClosing = TRUE;
  if (m_hWnd) CWnd::DestroyWindow();
}

void CXTPPropertyGridInplaceList::Create(CXTPPropertyGridItem* item, CRect valueRect) {
  CXTPPropertyGridView* view = item ? item->GetGrid() : nullptr;
  if (!view || !view->m_hWnd) return;
  CXTPPropertyGridItemConstraints* list = item->GetConstraints();
  const int n = list->GetCount();
  if (n == 0) return;
  const int line = view->GetDefaultItemHeight();
  CRect client;
  view->GetClientRect(&client);
  CRect r(valueRect.left, valueRect.bottom, valueRect.right, valueRect.bottom + std::min(n, 8) * line + 4);
  if (r.bottom > client.bottom && valueRect.top - r.Height() >= 0) r.OffsetRect(0, -(r.Height() + valueRect.Height()));
  if (!m_hWnd && !CListBox::Create(WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, r, view, kListId)) return;
  m_pItem = item;
  ResetContent();
  for (int i = 0; i < n; ++i) AddString(list->GetAt(i));
  int current = list->FindConstraint(item->GetValue().GetString());
  if (current < 0) current = list->GetCurrent();
  SetCurSel(current);
  MoveWindow(r.left, r.top, r.Width(), r.Height());
  ShowWindow(SW_SHOW);
  SetFocus();
}

void CXTPPropertyGridInplaceList::Apply() {
  CXTPPropertyGridItem* item = m_pItem;
  const int sel = m_hWnd ? GetCurSel() : -1;
  Cancel();
  if (!item || sel < 0) return;
  CXTPPropertyGridItemConstraint* c = item->GetConstraints()->GetConstraintAt(sel);
  if (!c || !c->m_bEnabled) return;
  CXTPPropertyGridView* view = item->GetGrid();
  if (view && view->IsEditing()) view->EndEdit(FALSE);
  CString text = c->m_strConstraint;
  if (!item->OnRequestEdit() || !item->OnAfterEdit(text)) return;
  if (text != item->GetValue()) item->OnValueChanged(text);
  item->GetConstraints()->SetCurrent(sel);
}

void CXTPPropertyGridInplaceList::Cancel() {
  if (!m_hWnd || m_bClosing) return;
  m_bClosing = TRUE;
  CXTPPropertyGridView* view = m_pItem ? m_pItem->GetGrid() : nullptr;
  ShowWindow(SW_HIDE);
  m_pItem = nullptr;
  if (view && view->m_hWnd) {
    if (CXTPPropertyGridInplaceEdit* edit = view->GetActiveEdit())
      edit->SetFocus();
    else
      view->SetFocus();
  }
  m_bClosing = FALSE;
}

void CXTPPropertyGridInplaceList::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  if (vk == VK_RETURN) {
    Apply();
    return;
  }
  if (vk == VK_ESCAPE) {
    Cancel();
    return;
  }
  CListBox::OnKeyDown(vk, repeat, flags);
}

void CXTPPropertyGridInplaceList::OnLButtonUp(UINT flags, CPoint point) {
  CListBox::OnLButtonUp(flags, point);
  if (m_pItem) Apply();
}

void CXTPPropertyGridInplaceList::OnKillFocus(CWnd* newWnd) {
  CListBox::OnKillFocus(newWnd);
  if (!m_bClosing) Cancel();
}

// ---- the rows view ---------------------------------------------------------------------------------------

CXTPPropertyGridView::CXTPPropertyGridView() = default;

CXTPPropertyGridView::~CXTPPropertyGridView() {
  DestroyPropGridCanvas(m_pCanvas);
  m_pCanvas = nullptr;
}

CXTPPropertyGridPaintManager* CXTPPropertyGridView::GetPaintManager() {
  return m_pGrid ? m_pGrid->GetPaintManager() : nullptr;
}

BOOL CXTPPropertyGridView::CreateView(CXTPPropertyGrid* grid, const CRect& rect) {
  m_pGrid = grid;
  if (!CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rect,
                      grid, 0x7F00))
    return FALSE;
  m_pCanvas = CreatePropGridCanvas(this);
  // The line height from the font.
  if (HDC hdc = ::GetDC(m_hWnd)) {
    CDC* dc = CDC::FromHandle(hdc);
    CFont* old = dc->SelectObject(GetPaintManager()->GetItemFont(nullptr, FALSE));
    const CSize size = dc->GetTextExtent(CString(u"Xg"));
    dc->SelectObject(old);
    ::ReleaseDC(m_hWnd, hdc);
    if (size.cy > 0) m_nLineHeight = size.cy + 5;
  }
  m_bDirty = true;
  UpdateScroll();
  return TRUE;
}

void CXTPPropertyGridView::Reposition() {
  // Laid out when next needed (a paint or a question about rows), so that
  // adding many items costs one layout.
  m_bDirty = true;
  if (m_hWnd) PropGridCanvasUpdate(m_pCanvas, nullptr);
}

void CXTPPropertyGridView::Layout() {
  if (!m_bDirty) return;
  m_bDirty = false;
  const BOOL variable = m_pGrid && m_pGrid->IsVariableItemsHeight();
  std::vector<CXTPPropertyGridItem*> old;
  old.swap(m_rows);
  for (CXTPPropertyGridItem* item : old) item->m_nRowIndex = -1;  // still alive: removals clear the list first
  m_rows.reserve(old.size());
  m_tops.clear();
  m_tops.reserve(old.size() + 1);
  int y = 0;
  // Depth first over the expanded tree; an explicit stack keeps deep trees off the call stack.
  std::vector<std::pair<CXTPPropertyGridItems*, int>> stack;
  if (m_pGrid) stack.emplace_back(&m_pGrid->m_categories, 0);
  while (!stack.empty()) {
    auto& [list, next] = stack.back();
    if (next >= list->GetCount()) {
      stack.pop_back();
      continue;
    }
    CXTPPropertyGridItem* item = list->GetAt(next++);
    if (item->m_bHidden) continue;
    item->m_nRowIndex = static_cast<int>(m_rows.size());
    m_rows.push_back(item);
    m_tops.push_back(y);
    y += variable ? std::max(1, item->MeasureItem()) : m_nLineHeight;
    if (item->m_bExpanded && item->m_pChilds->GetCount() > 0) stack.emplace_back(item->m_pChilds.get(), 0);
  }
  m_tops.push_back(y);
  m_nTopIndex = std::clamp(m_nTopIndex, 0, std::max(0, static_cast<int>(m_rows.size()) - 1));
  for (size_t i = 0; i < m_rows.size(); ++i) {
    // Rows that were not shown before, or moved, hear of it (items with own controls move them).
    if (i >= old.size() || old[i] != m_rows[i]) m_rows[i]->OnIndexChanged();
  }
  // So do rows that left the list (collapsed or hidden): their index is -1 now.
  for (CXTPPropertyGridItem* item : old)
    if (item->m_nRowIndex < 0) item->OnIndexChanged();
  UpdateScroll();
}

void CXTPPropertyGridView::ItemRemoving(CXTPPropertyGridItem* item) {
  if (m_pSelected == item) m_pSelected = nullptr;
  if (m_pActiveEdit && m_pActiveEdit->GetItem() == item) {
    m_pActiveEdit->HideWindow();
    m_pActiveEdit = nullptr;
  }
  if (m_wndList.GetItem() == item) m_wndList.Cancel();
  // Forget the rows at once: the item is about to go.
  for (CXTPPropertyGridItem* row : m_rows) row->m_nRowIndex = -1;
  m_rows.clear();
  m_tops.clear();
  m_bDirty = true;
  if (m_hWnd) PropGridCanvasUpdate(m_pCanvas, nullptr);
}

int CXTPPropertyGridView::GetCount() {
  Layout();
  return static_cast<int>(m_rows.size());
}

CXTPPropertyGridItem* CXTPPropertyGridView::GetItem(int index) {
  Layout();
  return index >= 0 && index < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(index)] : nullptr;
}

int CXTPPropertyGridView::IndexOf(const CXTPPropertyGridItem* item) {
  if (!item) return -1;
  Layout();
  const int i = item->m_nRowIndex;
  return i >= 0 && i < static_cast<int>(m_rows.size()) && m_rows[static_cast<size_t>(i)] == item ? i : -1;
}

void CXTPPropertyGridView::SetSelectedItem(CXTPPropertyGridItem* item) {
  if (item == m_pSelected) return;
  if (item && item->m_pGrid != this) return;
  if (IsEditing()) EndEdit(TRUE);
  if (IsListOpen()) m_wndList.Cancel();
  CXTPPropertyGridItem* old = m_pSelected;
  m_pSelected = item;
  if (old) {
    old->OnDeselect();
    RedrawItem(old);
  }
  if (item) {
    item->OnSelect();
    RedrawItem(item);
    EnsureVisible(item);
  }
  if (m_pGrid) {
    m_pGrid->RedrawControl();
    m_pGrid->SendNotifyMessage(XTP_PGN_SELECTION_CHANGED, item);
  }
}

CXTPPropertyGridItem* CXTPPropertyGridView::ItemFromPoint(CPoint point) {
  Layout();
  if (m_rows.empty() || point.y < 0) return nullptr;
  const int y = point.y + m_tops[static_cast<size_t>(m_nTopIndex)];
  auto it = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
  const int index = static_cast<int>(it - m_tops.begin()) - 1;
  if (index < 0 || index >= static_cast<int>(m_rows.size()) || y >= m_tops.back()) return nullptr;
  return m_rows[static_cast<size_t>(index)];
}

CRect CXTPPropertyGridView::GetItemRect(const CXTPPropertyGridItem* item) {
  const int i = IndexOf(item);
  if (i < 0) return CRect();
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  const int base = m_tops[static_cast<size_t>(m_nTopIndex)];
  return CRect(0, m_tops[static_cast<size_t>(i)] - base, client.right, m_tops[static_cast<size_t>(i) + 1] - base);
}

int CXTPPropertyGridView::GetDividerPos() {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  const double ratio = m_pGrid ? m_pGrid->GetViewDivider() : 0.5;
  return std::max(kIndent + 4, static_cast<int>(client.Width() * ratio));
}

std::vector<CXTPPropertyGridView::ButtonRect> CXTPPropertyGridView::InplaceButtonRects(CXTPPropertyGridItem* item) {
  std::vector<ButtonRect> result;
  const CRect row = GetItemRect(item);
  if (row.IsRectEmpty() || item->IsCategory()) return result;
  int right = row.right;
  const int divider = GetDividerPos();
  CXTPPropertyGridInplaceButtons* buttons = item->GetInplaceButtons();
  for (int i = buttons->GetCount() - 1; i >= 0; --i) {
    CXTPPropertyGridInplaceButton* b = buttons->GetAt(i);
    const int w = std::max(kButtonWidth, b->GetWidth());
    if (right - w <= divider) break;
    result.push_back({b, CRect(right - w, row.top, right, row.bottom - 1)});
    right -= w;
  }
  if (item == m_pSelected && (item->GetFlags() & (xtpGridItemHasComboButton | xtpGridItemHasExpandButton)) &&
      right - kButtonWidth > divider)
    result.push_back({nullptr, CRect(right - kButtonWidth, row.top, right, row.bottom - 1)});
  return result;
}

CRect CXTPPropertyGridView::GetValueRect(const CXTPPropertyGridItem* item) {
  auto* it = const_cast<CXTPPropertyGridItem*>(item);
  CRect row = GetItemRect(item);
  if (row.IsRectEmpty()) return row;
  int right = row.right;
  for (const ButtonRect& b : InplaceButtonRects(it)) right = std::min(right, static_cast<int>(b.rect.left));
  return CRect(GetDividerPos() + 1, row.top, std::max(GetDividerPos() + 1, right), row.bottom - 1);
}

void CXTPPropertyGridView::SetTopIndex(int index) {
  Layout();
  const int count = static_cast<int>(m_rows.size());
  index = std::clamp(index, 0, std::max(0, count - 1));
  // The last page stays full.
  if (m_hWnd && count > 0) {
    CRect client;
    GetClientRect(&client);
    int first = count;
    while (first > 0 && m_tops.back() - m_tops[static_cast<size_t>(first) - 1] <= client.Height()) --first;
    index = std::min(index, first);
  }
  if (index == m_nTopIndex) return;
  if (IsEditing()) EndEdit(TRUE);
  if (IsListOpen()) m_wndList.Cancel();
  // The rows that were or are now on screen hear of it (items with own controls move them).
  const int from = std::min(index, m_nTopIndex);
  const int to = std::max(index, m_nTopIndex);
  m_nTopIndex = index;
  int height = 0;
  if (m_hWnd) {
    CRect client;
    GetClientRect(&client);
    height = client.Height();
  }
  const int limit = m_tops[static_cast<size_t>(to)] + height;
  for (int i = from; i < count && m_tops[static_cast<size_t>(i)] <= limit; ++i)
    m_rows[static_cast<size_t>(i)]->OnIndexChanged();
  if (m_hWnd) {
    UpdateScroll();
    PropGridCanvasUpdate(m_pCanvas, nullptr);
  }
}

void CXTPPropertyGridView::EnsureVisible(CXTPPropertyGridItem* item) {
  const int i = IndexOf(item);
  if (i < 0 || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (i < m_nTopIndex) {
    SetTopIndex(i);
    return;
  }
  int top = m_nTopIndex;
  while (top < i && m_tops[static_cast<size_t>(i) + 1] - m_tops[static_cast<size_t>(top)] > client.Height()) ++top;
  SetTopIndex(top);
}

void CXTPPropertyGridView::UpdateScroll() {
  if (!m_hWnd) return;
  Layout();
  CRect client;
  GetClientRect(&client);
  const int count = static_cast<int>(m_rows.size());
  const int page = std::max(1, client.Height() / std::max(1, m_nLineHeight));
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  si.nMin = 0;
  si.nMax = std::max(0, count - 1);
  si.nPage = static_cast<UINT>(page);
  si.nPos = m_nTopIndex;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

BOOL CXTPPropertyGridView::EditItem(CXTPPropertyGridItem* item, const CString* typed) {
  if (!item || item->m_pGrid != this || !m_hWnd || item->IsCategory()) return FALSE;
  if (!(item->GetFlags() & xtpGridItemHasEdit) || !item->OnRequestEdit()) return FALSE;
  if (m_pSelected != item) SetSelectedItem(item);
  EnsureVisible(item);
  CRect r = item->GetValueRect();
  if (r.IsRectEmpty()) return FALSE;
  r.left += 2;
  // A multi-line editor shows all its lines, over the rows below when the row is lower.
  if (item->IsMultiLine()) r.bottom = std::max(static_cast<int>(r.bottom), r.top + item->GetMultiLinesCount() * m_nLineHeight);
  CXTPPropertyGridInplaceEdit& edit = item->GetInplaceEdit();
  if (m_pActiveEdit && m_pActiveEdit != &edit) EndEdit(TRUE);
  m_pActiveEdit = &edit;
  edit.Create(item, r);
  if (!edit.m_hWnd || edit.GetItem() != item) {
    m_pActiveEdit = nullptr;
    return FALSE;
  }
  if (typed && !(edit.GetStyle() & ES_READONLY)) {
    edit.SetTypedText(*typed);
  } else if (typed) {
    edit.OnChar((*typed)[0], 1, 0);
  }
  return TRUE;
}

BOOL CXTPPropertyGridView::IsEditing() const {
  return m_pActiveEdit && m_pActiveEdit->m_hWnd && m_pActiveEdit->GetItem() != nullptr;
}

void CXTPPropertyGridView::EndEdit(BOOL apply) {
  CXTPPropertyGridInplaceEdit* edit = m_pActiveEdit;
  m_pActiveEdit = nullptr;
  CXTPPropertyGridItem* item = edit ? edit->GetItem() : nullptr;
  if (!item) return;
  CString text = edit->GetEditText();
  edit->HideWindow();
  if (!apply) {
    item->OnCancelEdit();
    return;
  }
  if (text == item->GetValue()) return;
  if (!item->OnRequestEdit() || !item->OnAfterEdit(text)) return;
  item->OnValueChanged(text);
}

void CXTPPropertyGridView::ShowConstraintList(CXTPPropertyGridItem* item) {
  if (!item || item->m_pGrid != this || !item->OnRequestEdit()) return;
  if (m_pSelected != item) SetSelectedItem(item);
  m_wndList.Create(item, item->GetValueRect());
}

BOOL CXTPPropertyGridView::IsListOpen() const { return m_wndList.m_hWnd && m_wndList.GetItem() != nullptr; }

void CXTPPropertyGridView::UpdateNow() { PropGridCanvasRepaintNow(m_pCanvas); }

void CXTPPropertyGridView::RedrawItem(const CXTPPropertyGridItem* item) {
  if (!m_hWnd || m_bDirty) return;
  const CRect r = GetItemRect(item);
  if (!r.IsRectEmpty()) PropGridCanvasUpdate(m_pCanvas, &r);
}

void CXTPPropertyGridView::PaintRows(CDC* dc, const CRect& clip) {
  Layout();
  CXTPPropertyGridPaintManager* pm = GetPaintManager();
  if (!pm || !dc) return;
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&clip, pm->m_clrBack);
  if (m_rows.empty()) return;
  const int base = m_tops[static_cast<size_t>(m_nTopIndex)];
  const int count = static_cast<int>(m_rows.size());
  // Only the rows on screen (and in the clip).
  auto first = std::upper_bound(m_tops.begin(), m_tops.end() - 1, clip.top + base);
  int i = std::max(m_nTopIndex, static_cast<int>(first - m_tops.begin()) - 1);
  CFont* oldFont = dc->SelectObject(pm->GetItemFont(nullptr, FALSE));
  dc->SetBkMode(TRANSPARENT);
  for (; i < count; ++i) {
    const int top = m_tops[static_cast<size_t>(i)] - base;
    if (top >= clip.bottom || top >= client.bottom) break;
    const CRect row(0, top, client.right, m_tops[static_cast<size_t>(i) + 1] - base);
    PaintRow(dc, m_rows[static_cast<size_t>(i)], row);
  }
  dc->SelectObject(oldFont);
}

void CXTPPropertyGridView::PaintRow(CDC* dc, CXTPPropertyGridItem* item, const CRect& row) {
  CXTPPropertyGridPaintManager* pm = GetPaintManager();
  const int indentX = (item->GetIndent() + 1) * kIndent;
  const BOOL selected = item == m_pSelected;
  const BOOL focused = m_hWnd && (::GetFocus() == m_hWnd);
  // Expand box.
  auto drawExpand = [&](int x) {
    if (!item->IsExpandable()) return;
    const int cy = row.top + row.Height() / 2;
    const CRect box(x, cy - 4, x + 9, cy + 5);
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    dc->Draw3dRect(&box, RGB(0x80, 0x80, 0x80), RGB(0x80, 0x80, 0x80));
    dc->FillSolidRect(box.left + 2, cy, 5, 1, RGB(0, 0, 0));
    if (!item->IsExpanded()) dc->FillSolidRect(box.left + 4, cy - 2, 1, 5, RGB(0, 0, 0));
  };
  if (item->IsCategory()) {
    dc->FillSolidRect(&row, pm->m_clrLine);
    drawExpand(indentX - kIndent + 2);
    dc->SelectObject(pm->GetItemFont(item, FALSE));
    CRect text(indentX + 2, row.top, row.right, row.bottom);
    if (selected) {
      const CSize size = dc->GetTextExtent(item->GetCaption());
      const CRect hl(indentX, row.top + 1, std::min(static_cast<int>(row.right), indentX + size.cx + 4), row.bottom - 1);
      dc->FillSolidRect(&hl, focused ? pm->m_clrHighlight : RGB(0xC0, 0xC0, 0xC0));
    }
    dc->SetTextColor(selected && focused ? pm->m_clrHighlightText : pm->m_clrCategoryText);
    dc->DrawText(item->GetCaption(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    return;
  }
  const int divider = GetDividerPos();
  // Left band with the tree lines' room, the caption, the value.
  dc->FillSolidRect(0, row.top, indentX, row.Height(), pm->m_clrLine);
  drawExpand(indentX - kIndent + 2);
  const CRect caption(indentX, row.top, divider, row.bottom - 1);
  CXTPPropertyGridItemMetrics* cm = item->GetMetrics(FALSE, FALSE);
  COLORREF captionBack = cm && cm->m_clrBack != XTP_PROPERTYGRID_COLOR_DEFAULT ? cm->m_clrBack : pm->m_clrBack;
  COLORREF captionFore = cm && cm->m_clrFore != XTP_PROPERTYGRID_COLOR_DEFAULT ? cm->m_clrFore : pm->m_clrText;
  if (selected) {
    captionBack = focused ? pm->m_clrHighlight : RGB(0xC0, 0xC0, 0xC0);
    captionFore = focused ? pm->m_clrHighlightText : pm->m_clrText;
  }
  dc->FillSolidRect(&caption, captionBack);
  dc->SelectObject(pm->GetItemFont(item, FALSE));
  dc->SetTextColor(item->GetReadOnly() && !selected ? pm->m_clrReadOnlyText : captionFore);
  CRect captionText(caption.left + 3, caption.top, caption.right - 2, caption.bottom);
  dc->DrawText(item->GetCaption(), &captionText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // Grid lines: under the row and the divider.
  dc->FillSolidRect(indentX, row.bottom - 1, row.Width() - indentX, 1, pm->m_clrLine);
  dc->FillSolidRect(divider, row.top, 1, row.Height(), pm->m_clrDivider);
  // The value (in the rectangle the item gives).
  const CRect value = item->GetValueRect();
  CXTPPropertyGridItemMetrics* vm = item->GetMetrics(TRUE, FALSE);
  if (vm && vm->m_clrBack != XTP_PROPERTYGRID_COLOR_DEFAULT) dc->FillSolidRect(&value, vm->m_clrBack);
  dc->SelectObject(pm->GetItemFont(item, TRUE));
  dc->SetTextColor(item->GetReadOnly() ? pm->m_clrReadOnlyText
                   : vm && vm->m_clrFore != XTP_PROPERTYGRID_COLOR_DEFAULT ? vm->m_clrFore
                                                                            : pm->m_clrText);
  if (!item->OnDrawItemValue(*dc, value)) {
    CRect text(value.left + 3, value.top, value.right - 2, value.bottom);
    // A masked value shows only its mask, one line, however tall the row.
    const BOOL multi = item->IsMultiLine() && !item->IsPasswordMask() && row.Height() > m_nLineHeight + 1;
    const CString view = multi ? item->GetValue() : item->GetViewValue();
    dc->DrawText(view, &text,
                 (multi ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS) | DT_NOPREFIX);
  }
  // Buttons.
  dc->SelectObject(pm->GetItemFont(nullptr, FALSE));
  for (const ButtonRect& b : InplaceButtonRects(item)) {
    dc->FillSolidRect(&b.rect, RGB(0xE8, 0xE8, 0xE8));
    dc->Draw3dRect(&b.rect, RGB(0xFF, 0xFF, 0xFF), RGB(0x80, 0x80, 0x80));
    dc->SetTextColor(b.button && !b.button->GetEnabled() ? pm->m_clrDisabledText : pm->m_clrText);
    CRect t = b.rect;
    if (dynamic_cast<CXTPPropertyGridInplaceSpinButton*>(b.button)) {
      // An up arrow over a down arrow.
      const int cx = t.left + t.Width() / 2, mid = t.top + t.Height() / 2;
      for (int k = 0; k < 3; ++k) {
        dc->FillSolidRect(cx - k, mid - 5 + k, 2 * k + 1, 1, pm->m_clrText);
        dc->FillSolidRect(cx - k, mid + 4 - k, 2 * k + 1, 1, pm->m_clrText);
      }
      continue;
    }
    CString caption = b.button ? b.button->GetCaption() : CString();
    if (!b.button) {
      if (item->GetFlags() & xtpGridItemHasComboButton) {
        // A small down arrow.
        const int cx = t.left + t.Width() / 2, cy = t.top + t.Height() / 2 - 1;
        for (int k = 0; k < 4; ++k) dc->FillSolidRect(cx - 3 + k, cy + k, 7 - 2 * k, 1, pm->m_clrText);
        continue;
      }
      caption = u"...";
    }
    dc->DrawText(caption, &t, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  }
}

void CXTPPropertyGridView::ToggleExpand(CXTPPropertyGridItem* item) {
  if (!item || !item->HasChilds()) return;
  if (item->IsExpanded())
    item->Collapse();
  else
    item->Expand();
  if (m_pGrid) m_pGrid->SendNotifyMessage(XTP_PGN_ITEMEXPANDCHANGED, item);
}

void CXTPPropertyGridView::MoveSelection(int delta) {
  Layout();
  const int count = static_cast<int>(m_rows.size());
  if (count == 0) return;
  const int current = IndexOf(m_pSelected);
  const int next = current < 0 ? (delta > 0 ? 0 : count - 1) : std::clamp(current + delta, 0, count - 1);
  SetSelectedItem(m_rows[static_cast<size_t>(next)]);
}

void CXTPPropertyGridView::PressButton(CXTPPropertyGridItem* item, CXTPPropertyGridInplaceButton* button, CPoint point,
                                       CRect rect) {
  if (!item) return;
  if (button && !button->GetEnabled()) return;
  if (IsEditing()) EndEdit(TRUE);
  if (auto* spin = dynamic_cast<CXTPPropertyGridInplaceSpinButton*>(button)) {
    if (item->GetReadOnly() || !item->OnRequestEdit()) return;
    const BOOL up = point.y < rect.top + rect.Height() / 2;
    CString text;
    text.Format(u"%i", spin->Step(item->GetValue(), up));
    item->OnValueChanged(text);
    return;
  }
  if (!button && (item->GetFlags() & xtpGridItemHasComboButton) && item->GetConstraints()->GetCount() > 0) {
    ShowConstraintList(item);
    return;
  }
  if (!item->OnRequestEdit() && !button) return;
  item->OnInplaceButtonDown(button);
}

int CXTPPropertyGridView::HitDivider(CPoint point) { return std::abs(point.x - GetDividerPos()) <= 2; }

void CXTPPropertyGridView::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  PropGridCanvasResize(m_pCanvas, cx, cy);
  if (IsEditing()) EndEdit(TRUE);
  m_bDirty = true;
  UpdateScroll();
}

void CXTPPropertyGridView::OnLButtonDown(UINT flags, CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  CXTPPropertyGridItem* item = ItemFromPoint(point);
  if (!item) return;
  if (!item->IsCategory() && HitDivider(point)) {
    m_bTracking = TRUE;
    SetCapture();
    return;
  }
  const int indentX = (item->GetIndent() + 1) * kIndent;
  if (item->IsExpandable() && point.x >= indentX - kIndent && point.x < indentX) {
    SetSelectedItem(item);
    ToggleExpand(item);
    return;
  }
  if (item == m_pSelected) {
    for (const ButtonRect& b : InplaceButtonRects(item))
      if (b.rect.PtInRect(point)) {
        PressButton(item, b.button, point, b.rect);
        return;
      }
  } else {
    SetSelectedItem(item);
    if (m_pSelected != item) return;
    for (const ButtonRect& b : InplaceButtonRects(item))
      if (b.button && b.rect.PtInRect(point)) {
        PressButton(item, b.button, point, b.rect);
        return;
      }
  }
  item->OnLButtonDown(flags, point);
}

void CXTPPropertyGridView::OnLButtonUp(UINT flags, CPoint point) {
  if (m_bTracking) {
    m_bTracking = FALSE;
    ::ReleaseCapture();
    return;
  }
  if (CXTPPropertyGridItem* item = ItemFromPoint(point)) item->OnLButtonUp(flags, point);
}

void CXTPPropertyGridView::OnLButtonDblClk(UINT flags, CPoint point) {
  CXTPPropertyGridItem* item = ItemFromPoint(point);
  if (!item) return;
  if (m_pSelected != item) SetSelectedItem(item);
  const int indentX = (item->GetIndent() + 1) * kIndent;
  if (item->IsExpandable() && point.x >= indentX - kIndent && point.x < indentX) {
    ToggleExpand(item);
    return;
  }
  for (const ButtonRect& b : InplaceButtonRects(item))
    if (b.rect.PtInRect(point)) return;
  const BOOL expanded = item->IsExpanded();
  item->OnLButtonDblClk(flags, point);
  if (expanded != item->IsExpanded() && m_pGrid) m_pGrid->SendNotifyMessage(XTP_PGN_ITEMEXPANDCHANGED, item);
  if (m_pGrid) m_pGrid->SendNotifyMessage(XTP_PGN_DBLCLICK, item);
}

void CXTPPropertyGridView::OnRButtonDown(UINT flags, CPoint point) {
  CXTPPropertyGridItem* item = ItemFromPoint(point);
  if (!item) return;
  SetSelectedItem(item);
  item->OnRButtonDown(flags, point);
  if (m_pGrid) m_pGrid->SendNotifyMessage(XTP_PGN_RCLICK, item);
}

void CXTPPropertyGridView::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bTracking || !m_pGrid) {
    CWnd::OnMouseMove(flags, point);
    return;
  }
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0) return;
  m_pGrid->SetViewDivider(static_cast<double>(point.x) / client.Width());
}

void CXTPPropertyGridView::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  CXTPPropertyGridItem* item = m_pSelected;
  if (item && item->OnKeyDown(vk)) return;
  Layout();
  CRect client;
  GetClientRect(&client);
  const int page = std::max(1, client.Height() / std::max(1, m_nLineHeight) - 1);
  switch (vk) {
    case VK_UP: MoveSelection(-1); return;
    case VK_DOWN:
      if (item && PropGridAltDown() && item->GetConstraints()->GetCount() > 0) {
        ShowConstraintList(item);
        return;
      }
      MoveSelection(1);
      return;
    case VK_PRIOR: MoveSelection(-page); return;
    case VK_NEXT: MoveSelection(page); return;
    case VK_HOME: MoveSelection(-static_cast<int>(m_rows.size())); return;
    case VK_END: MoveSelection(static_cast<int>(m_rows.size())); return;
    case VK_LEFT:
    case VK_SUBTRACT:
      if (item && item->HasChilds() && item->IsExpanded()) ToggleExpand(item);
      else if (item && item->GetParentItem() && vk == VK_LEFT) SetSelectedItem(item->GetParentItem());
      return;
    case VK_RIGHT:
    case VK_ADD:
      if (item && item->HasChilds() && !item->IsExpanded()) ToggleExpand(item);
      else if (item && item->HasChilds() && vk == VK_RIGHT) MoveSelection(1);
      return;
    case VK_RETURN:
      if (!item) return;
      if (item->IsCategory() || (item->HasChilds() && !(item->GetFlags() & xtpGridItemHasEdit))) {
        ToggleExpand(item);
        return;
      }
      if (item->GetConstraintEdit() && item->GetConstraints()->GetCount() > 0) {
        if (item->OnRequestEdit()) item->SelectNextConstraint();
        return;
      }
      EditItem(item);
      return;
    case VK_F4:
      if (item && item->GetConstraints()->GetCount() > 0) ShowConstraintList(item);
      return;
    case VK_TAB: {
      const BOOL forward = !ShiftDown();
      if (!item) {
        MoveSelection(forward ? 1 : -1);
        return;
      }
      if (item->OnInpaceControlFocus(forward)) return;
      if (!item->IsCategory() && (item->GetFlags() & xtpGridItemHasEdit) && EditItem(item)) return;
      MoveSelection(forward ? 1 : -1);
      // The next item takes the focus into its own controls when it has any.
      if (m_pSelected && m_pSelected != item) m_pSelected->OnInpaceControlFocus(forward);
      return;
    }
    default: break;
  }
  CWnd::OnKeyDown(vk, repeat, flags);
}

void CXTPPropertyGridView::OnChar(UINT ch, UINT repeat, UINT flags) {
  CXTPPropertyGridItem* item = m_pSelected;
  if (item && item->OnChar(ch)) return;
  if (item && ch >= 0x20 && ch != 0x7F && !item->IsCategory() && (item->GetFlags() & xtpGridItemHasEdit)) {
    const CString typed(static_cast<TCHAR>(ch), 1);
    EditItem(item, &typed);
    return;
  }
  CWnd::OnChar(ch, repeat, flags);
}

BOOL CXTPPropertyGridView::OnMouseWheel(UINT, short delta, CPoint) {
  SetTopIndex(m_nTopIndex - delta / 40);
  return TRUE;
}

void CXTPPropertyGridView::OnVScroll(UINT code, UINT pos, CWnd*) {
  CRect client;
  GetClientRect(&client);
  const int page = std::max(1, client.Height() / std::max(1, m_nLineHeight));
  switch (code) {
    case SB_LINEUP: SetTopIndex(m_nTopIndex - 1); break;
    case SB_LINEDOWN: SetTopIndex(m_nTopIndex + 1); break;
    case SB_PAGEUP: SetTopIndex(m_nTopIndex - page); break;
    case SB_PAGEDOWN: SetTopIndex(m_nTopIndex + page); break;
    case SB_TOP: SetTopIndex(0); break;
    case SB_BOTTOM: SetTopIndex(GetCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopIndex(static_cast<int>(pos)); break;
    default: break;
  }
}

void CXTPPropertyGridView::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  if (m_pSelected) RedrawItem(m_pSelected);
}

void CXTPPropertyGridView::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  if (m_pSelected) RedrawItem(m_pSelected);
}

BOOL CXTPPropertyGridView::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK) {
    m_wndList.Apply();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CXTPPropertyGridView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The Tab key reaches the view (no dialog navigation inside the grid).
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- the grid -----------------------------------------------------------------------------------------

CXTPPropertyGrid::CXTPPropertyGrid() { m_view.m_pGrid = this; }

CXTPPropertyGrid::~CXTPPropertyGrid() {
  m_notify = nullptr;
  CXTPPropertyGrid::DestroyWindow();
  m_view.m_pSelected = nullptr;
  m_categories.Clear();
}

BOOL CXTPPropertyGrid::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  platform::ui::EnsureApplication();
  if (m_hWnd) return FALSE;
  if (!CWnd::CreateEx(0, AfxRegisterWndClass(0), u"", style | WS_CHILD, rect, parent, id)) return FALSE;
  CRect client;
  GetClientRect(&client);
  CRect viewRect = client;
  if (m_bHelpVisible) viewRect.bottom = std::max(viewRect.top, viewRect.bottom - m_nHelpHeight);
  if (!m_view.CreateView(this, viewRect)) {
    CWnd::DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CXTPPropertyGrid::DestroyWindow() {
  if (m_view.m_hWnd) {
    m_view.EndEdit(FALSE);
    m_view.m_wndList.Cancel();
    DestroyPropGridCanvas(m_view.m_pCanvas);
    m_view.m_pCanvas = nullptr;
    m_view.CWnd::DestroyWindow();
  }
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

void CXTPPropertyGrid::Inserted(CXTPPropertyGridItem* item) {
  item->SetGridRecursive(&m_view, nullptr, 0);
  m_view.Reposition();
}

CXTPPropertyGridItem* CXTPPropertyGrid::InsertCategory(int index, LPCTSTR caption, CXTPPropertyGridItem* category) {
  if (!category) category = new CXTPPropertyGridItemCategory(caption);
  if (category->m_pParent || category->m_pGrid) return category;
  m_categories.Insert(index, category);
  Inserted(category);
  return category;
}

CXTPPropertyGridItem* CXTPPropertyGrid::AddCategory(LPCTSTR caption, CXTPPropertyGridItem* category) {
  return InsertCategory(m_categories.GetCount(), caption, category);
}

CXTPPropertyGridItem* CXTPPropertyGrid::AddCategory(UINT id, CXTPPropertyGridItem* category) {
  if (!category) category = new CXTPPropertyGridItemCategory(id);
  return InsertCategory(m_categories.GetCount(), nullptr, category);
}

CXTPPropertyGridItem* CXTPPropertyGrid::FindItem(UINT id) const { return m_categories.FindItem(id); }

CXTPPropertyGridItem* CXTPPropertyGrid::FindItem(LPCTSTR caption) const { return m_categories.FindItem(caption); }

void CXTPPropertyGrid::ResetContent() {
  m_view.EndEdit(FALSE);
  m_view.m_wndList.Cancel();
  if (m_view.m_pSelected) m_view.m_pSelected->OnDeselect();
  m_view.m_pSelected = nullptr;
  m_view.m_nTopIndex = 0;
  m_categories.Clear();
  m_view.Reposition();
  RedrawControl();
}

namespace {
void ExpandTree(CXTPPropertyGridItems* items, BOOL expand) {
  for (int i = 0; i < items->GetCount(); ++i) {
    CXTPPropertyGridItem* item = items->GetAt(i);
    if (item->HasChilds()) item->m_bExpanded = expand;
    ExpandTree(item->GetChilds(), expand);
  }
}
}  // namespace

void CXTPPropertyGrid::ExpandAll() {
  ExpandTree(&m_categories, TRUE);
  m_view.Reposition();
}

void CXTPPropertyGrid::CollapseAll() {
  ExpandTree(&m_categories, FALSE);
  m_view.SetSelectedItem(nullptr);
  m_view.Reposition();
}

void CXTPPropertyGrid::SetViewDivider(double ratio) {
  m_dDivider = std::clamp(ratio, 0.1, 0.9);
  if (m_view.IsEditing()) m_view.EndEdit(TRUE);
  if (m_view.m_hWnd) PropGridCanvasUpdate(m_view.m_pCanvas, nullptr);
}

void CXTPPropertyGrid::SetVariableItemsHeight(BOOL variable) {
  m_bVariableHeight = variable;
  m_view.Reposition();
}

void CXTPPropertyGrid::ShowHelp(BOOL show) {
  m_bHelpVisible = show;
  if (m_hWnd) {
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
  }
}

void CXTPPropertyGrid::SetHelpHeight(int height) {
  m_nHelpHeight = std::max(0, height);
  ShowHelp(m_bHelpVisible);
}

CRect CXTPPropertyGrid::GetHelpRect() const {
  if (!m_hWnd || !m_bHelpVisible) return CRect();
  CRect client;
  GetClientRect(&client);
  return CRect(0, std::max(0, static_cast<int>(client.bottom) - m_nHelpHeight), client.right, client.bottom);
}

void CXTPPropertyGrid::Refresh() {
  m_view.Reposition();
  RedrawControl();
}

void CXTPPropertyGrid::RedrawControl() {
  if (!m_hWnd) return;
  const CRect help = GetHelpRect();
  if (!help.IsRectEmpty()) InvalidateRect(&help, FALSE);
  PropGridCanvasUpdate(m_view.m_pCanvas, nullptr);
}

void CXTPPropertyGrid::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (!m_view.m_hWnd) return;
  const int h = m_bHelpVisible ? std::max(0, cy - m_nHelpHeight) : cy;
  m_view.MoveWindow(0, 0, cx, h);
  Invalidate(FALSE);
}

void CXTPPropertyGrid::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  if (!hdc) return;
  CDC* dc = CDC::FromHandle(hdc);
  const CRect help = GetHelpRect();
  if (!help.IsRectEmpty()) {
    dc->FillSolidRect(&help, m_paintManager.m_clrHelpBack);
    CRect frame = help;
    frame.DeflateRect(2, 3, 2, 2);
    dc->Draw3dRect(&frame, m_paintManager.m_clrDivider, m_paintManager.m_clrDivider);
    if (CXTPPropertyGridItem* item = m_view.GetSelectedItem()) {
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(m_paintManager.m_clrHelpFore);
      CFont* old = dc->SelectObject(&m_paintManager.m_fontBold);
      CRect caption(frame.left + 4, frame.top + 3, frame.right - 4, frame.top + 3 + m_view.GetDefaultItemHeight());
      dc->DrawText(item->GetCaption(), &caption, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      dc->SelectObject(&m_paintManager.m_fontNormal);
      CRect text(frame.left + 4, caption.bottom, frame.right - 4, frame.bottom - 2);
      dc->DrawText(item->GetDescription(), &text, DT_WORDBREAK | DT_NOPREFIX);
      dc->SelectObject(old);
    }
  }
  ::EndPaint(m_hWnd, &ps);
}

LRESULT CXTPPropertyGrid::SendNotifyMessage(UINT code, CXTPPropertyGridItem* item) {
  LRESULT result = 0;
  if (m_hWnd) {
    if (HWND parent = ::GetParent(m_hWnd)) {
      NMXTPPROPERTYGRID nm{};
      nm.hdr.hwndFrom = m_hWnd;
      nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
      nm.hdr.code = code;
      nm.pItem = item;
      result = ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(nm.hdr.idFrom), reinterpret_cast<LPARAM>(&nm));
      if (::IsWindow(parent))
        ::SendMessage(parent, XTPWM_PROPERTYGRID_NOTIFY, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(item));
    }
  }
  if (m_notify) m_notify(code, item);
  return result;
}
