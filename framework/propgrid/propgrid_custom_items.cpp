// Property-grid items with their own controls, popups and pickers.
#include "propgrid_custom_items.h"

#include <QChar>
#include <algorithm>
#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/icon.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"

namespace {

// Adds property-grid rows that hold a live child control (button, check box, slider, spin) or open
// a popup, menu or dialog from their in-place button. The control is a member of its item and
// holds a pointer back to it, which the item sets when built and clears when destroyed. User input
// reaches the control as a message its parent reflects to it; the control then updates the item
// and calls OnValueChanged. The grid drives the other direction, calling OnSelect, OnDeselect,
// OnIndexChanged and the drawing methods, where items create, place, hide or destroy their
// controls. The pickers first ask OnRequestEdit, with one exception in the custom button, and
// change the value only after a choice was made.
constexpr int kIndentWidth = 14;    // pixels a tree level
constexpr UINT kButtonId = 100;     // the button item's control
constexpr DWORD kButtonStyle = 0x5000C00B;  // visible child, flat, notify, owner drawn
constexpr DWORD kCheckBoxStyle = 0x40008003;  // child, flat, auto check box
constexpr DWORD kSpinStyle = 0x40000020;      // child, arrow keys
constexpr int kButtonTheme = 4;
constexpr int kPopupTheme = 5;
constexpr DWORD kPopupStyle = 0x366;
constexpr UINT kBrowseFlags = 0x25;

CString FromU16(const std::u16string& s) { return CString(s.c_str(), static_cast<int>(s.size())); }

// The background the grid paints under a value, for the controls' CtlColor.
COLORREF GridBackColor(CXTPPropertyGridView* view) {
  CXTPPropertyGridPaintManager* pm = view ? view->GetPaintManager() : nullptr;
  // The value -1 stands for "no colour set" and is also used when there is no view or paint
  // manager, so both cases end at the system window colour.
  COLORREF color = pm ? pm->m_clrBack : static_cast<COLORREF>(-1);
  if (color == static_cast<COLORREF>(-1)) color = ::GetSysColor(COLOR_WINDOW);
  return color;
}

// Returns a brush of the wanted colour, rebuilding it only when the colour changed or no brush
// exists yet. The caller's CBrush keeps ownership of the handle, so it has to outlive the painting
// that uses it; `made` must be stored beside it, since it tells which colour the brush has.
HBRUSH BackBrush(CBrush& brush, COLORREF& made, COLORREF color, CDC* dc) {
  if (made != color || !brush.m_hObject) {
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
    made = color;
  }
  // Text is painted on the DC's own background colour, which has to match the brush or the label
  // would stand in a differently coloured box.
  if (dc) dc->SetBkColor(color);
  return static_cast<HBRUSH>(brush);
}

// "RRGGBB" and back (red in the low byte of the COLORREF).
CString HexColorText(COLORREF color) {
  CString text;
  // The width of 2 pads with blanks, which the Replace below turns into zeros: RGB(255, 10, 0)
  // gives "FF A 0" and then "FF0A00".
  text.Format(u"%2X%2X%2X", static_cast<unsigned>(GetRValue(color)), static_cast<unsigned>(GetGValue(color)),
              static_cast<unsigned>(GetBValue(color)));
  text.Replace(u' ', u'0');
  return text;
}

// Reading stops at the first character that is not a hex digit, so text without a leading number
// gives 0, black. A short text fills the low digits: "FF" is 0x0000FF, which is blue and not red.
COLORREF HexColorValue(LPCTSTR text) {
  // One hexadecimal number from the start, as strtoul reads it: blanks, then
  // an optional "0x"; an overflow gives the largest value.
  const TCHAR* p = text ? text : u"";
  while (*p == u' ' || *p == u'\t') ++p;
  if (p[0] == u'0' && (p[1] == u'x' || p[1] == u'X')) p += 2;
  uint64_t value = 0;
  for (;; ++p) {
    int digit;
    if (*p >= u'0' && *p <= u'9') digit = *p - u'0';
    else if (*p >= u'a' && *p <= u'f') digit = *p - u'a' + 10;
    else if (*p >= u'A' && *p <= u'F') digit = *p - u'A' + 10;
    else break;
    // Clamping at each digit keeps the 64-bit product from overflowing however long the text is.
    // "123456789" ends as 0xFFFFFFFF, of which the lower 24 bits give white.
    value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(digit), 0xFFFFFFFFull);
  }
  const auto v = static_cast<DWORD>(value);
  // The text has red in its high byte while a COLORREF has it in the low one, so the bytes are
  // swapped here: 0xFF0A00 becomes RGB(0xFF, 0x0A, 0).
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The item's rectangle in screen coordinates (the popups' anchor).
CRect ScreenItemRect(CXTPPropertyGridItem* item) {
  CRect rc = item->GetItemRect();
  // With no grid window there is nothing to convert against, and the rectangle stays as the item
  // gave it.
  if (CXTPPropertyGridView* view = item->GetGrid(); view && view->m_hWnd) view->ClientToScreen(&rc);
  return rc;
}

// Repaints the whole grid, not just the item's row, and leaves the background unerased. An item
// outside a grid, or in one without a window, is skipped.
void RedrawGrid(CXTPPropertyGridItem* item) {
  if (CXTPPropertyGridView* view = item->GetGrid(); view && view->m_hWnd) view->Invalidate(FALSE);
}

}  // namespace

// ---- in-place controls -------------------------------------------------------------------------

void CInplaceButton::OnClicked() {
  CCustomItemButton* item = m_pItem;
  if (!item) return;
  // An owner-drawn button does not toggle itself, so the item's flag is the real state. It flips
  // before the notification so that a handler already reads the new state.
  item->m_bValue = !item->m_bValue;
  item->OnValueChanged(item->GetValue());
  // The item may have gone with the notification's handler: only a live control is set.
  if (m_hWnd && m_pItem == item) SetCheck(item->m_bValue ? BST_CHECKED : BST_UNCHECKED);
}

// Returning TRUE ends the cursor handling; otherwise the default processing would put the class
// cursor back.
BOOL CInplaceButton::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  return TRUE;
}

// A click is reported to the parent window, which hands it back to the control here. TRUE marks it
// as handled, and everything else goes to the base class.
BOOL CInplaceButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OnClicked();
    if (result) *result = 0;
    return TRUE;
  }
  return CXTPButton::OnChildNotify(message, wParam, lParam, result);
}

// Updates the item first and the box last. Only BST_CHECKED counts as on; an indeterminate state
// is stored as off.
LRESULT CInplaceCheckBox::OnCheck(WPARAM wParam, LPARAM lParam) {
  if (CCustomItemCheckBox* item = m_pItem) {
    item->m_bValue = wParam == BST_CHECKED;
    item->OnValueChanged(item->GetValue());
  }
  // The window is tested again because a handler that deselects the item destroys it. The base
  // WindowProc is called directly, since sending BM_SETCHECK would come back into this method
  // without end.
  return m_hWnd ? CButton::WindowProc(BM_SETCHECK, wParam, lParam) : 0;
}

HBRUSH CInplaceCheckBox::CtlColor(CDC* dc, UINT) {
  return BackBrush(m_brBack, m_clrBack, GridBackColor(m_pItem ? m_pItem->GetGrid() : nullptr), dc);
}

// A BM_SETCHECK message from any sender goes through OnCheck and so notifies the item. Code that
// only wants to change the box must call CButton::WindowProc itself, as
// CCustomItemCheckBox::OnSelect does.
LRESULT CInplaceCheckBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETCHECK) return OnCheck(wParam, lParam);
  return CButton::WindowProc(message, wParam, lParam);
}

BOOL CInplaceCheckBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // The colour messages are numbered in the order of the control types, so the difference is the
    // type code: WM_CTLCOLORSTATIC, which a check box sends, gives 6.
    HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message - WM_CTLCOLORMSGBOX);
    if (result) *result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    // The box toggled itself on the click: its new state goes through
    // BM_SETCHECK, as the desktop's auto check box does.
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(GetCheck()));
    if (result) *result = 0;
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

HBRUSH CInplaceSlider::CtlColor(CDC* dc, UINT) {
  return BackBrush(m_brBack, m_clrBack, GridBackColor(m_pItem ? m_pItem->GetGrid() : nullptr), dc);
}

// Uses the start of each paint as the signal that the thumb may have moved: the position is
// compared with the last one reported, and only a difference reaches the item. CDRF_DODEFAULT
// leaves the drawing to the slider.
void CInplaceSlider::OnCustomDraw(NMHDR* nmhdr, LRESULT* result) {
  if (result) *result = CDRF_DODEFAULT;
  auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(nmhdr);
  CCustomItemSlider* item = m_pItem;
  if (!cd || !item || cd->dwDrawStage != CDDS_PREPAINT) return;
  const int pos = GetPos();
  if (pos == m_nValue) return;
  // Stored before the item is told, so that a repaint caused by the handler finds no difference
  // and does not report the same move again.
  m_nValue = pos;
  item->SetNumber(pos);
  item->OnValueChanged(item->GetValue());
  RedrawGrid(item);
}

BOOL CInplaceSlider::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message - WM_CTLCOLORMSGBOX);
    if (result) *result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
      OnCustomDraw(hdr, result);
      return TRUE;
    }
  }
  return CSliderCtrl::OnChildNotify(message, wParam, lParam, result);
}

void CCustomItemSpinInplaceButton::OnDeltapos(NMHDR* nmhdr, LRESULT* result) {
  // The item keeps the number: the control keeps no position of its own.
  if (result) *result = 1;
  auto* ud = reinterpret_cast<NMUPDOWN*>(nmhdr);
  CCustomItemSpin* item = m_pItem;
  if (!ud || !item) return;
  // A number being typed counts first.
  if (CXTPPropertyGridView* view = item->GetGrid()) {
    // Ending the edit with TRUE takes over the typed text, so GetNumber below starts from it and
    // not from the older value.
    CXTPPropertyGridInplaceEdit* edit = view->GetActiveEdit();
    if (edit && edit->GetItem() == item) view->EndEdit(TRUE);
  }
  // These are the limits used if the control does not fill them in. A reversed range is legal for
  // a spin control, but std::clamp needs the lower bound first, hence the swap.
  int lower = 0, upper = 100;
  GetRange32(lower, upper);
  if (lower > upper) std::swap(lower, upper);
  // The sum is made in 64 bits so that a number near the int limits cannot wrap. With the range 0
  // to 100, 98 and a step of 5 give 100, and a typed 250 with a step of 1 also comes back to 100.
  const long long next = std::clamp(static_cast<long long>(item->GetNumber()) + ud->iDelta,
                                    static_cast<long long>(lower), static_cast<long long>(upper));
  CString text;
  text.Format(u"%i", static_cast<int>(next));
  // The new number goes in as text, the same way as a typed one, so the item does its own parsing
  // and notification.
  item->OnValueChanged(text);
}

BOOL CCustomItemSpinInplaceButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->code == static_cast<UINT>(UDN_DELTAPOS)) {
      OnDeltapos(hdr, result);
      return TRUE;
    }
  }
  return CSpinButtonCtrl::OnChildNotify(message, wParam, lParam, result);
}

namespace {
// Maps one UTF-16 unit to one unit, so text never changes length; a letter whose capital form
// takes several characters stays as it is. Values above 0xFFFF are not mapped.
TCHAR UpperOf(UINT ch) {
  if (ch > 0xFFFF) return static_cast<TCHAR>(ch);
  return static_cast<TCHAR>(QChar(static_cast<char16_t>(ch)).toUpper().unicode());
}
}  // namespace

// Only a character that changes when capitalised is replaced here. Digits, capitals and control
// characters such as backspace compare equal and take the normal path.
void CInplaceUpperCase::OnChar(UINT ch, UINT repeat, UINT flags) {
  const TCHAR upper = UpperOf(ch);
  // The read-only test is needed because ReplaceSel, unlike typing, also changes a read-only edit
  // box.
  if (upper != static_cast<TCHAR>(ch) && !(GetStyle() & ES_READONLY)) {
    const CString text(upper, 1);
    ReplaceSel(text.GetString(), TRUE);
    return;
  }
  CXTPPropertyGridInplaceEdit::OnChar(ch, repeat, flags);
}

// Text handed over in one piece does not pass through OnChar, so it is capitalised here unit by
// unit.
void CInplaceUpperCase::SetTypedText(const CString& typed) {
  CString upper;
  for (int i = 0; i < typed.GetLength(); ++i) upper += CString(UpperOf(typed[i]), 1);
  CXTPPropertyGridInplaceEdit::SetTypedText(upper);
}

// The choice goes in as "RRGGBB" text through OnValueChanged, the path of an edited value. m_pItem
// is null once the item has been destroyed, and the choice is then dropped.
LRESULT CCustomItemColorPopup::OnSelEndOK(WPARAM color, LPARAM) {
  if (m_pItem) m_pItem->OnValueChanged(CCustomItemColor::RGBToString(static_cast<COLORREF>(color)));
  return 0;
}

// This picker hands the colour straight to SetColor, which updates the bound variable and the
// text, without going through text and OnValueChanged.
LRESULT CXTPPropertyGridItemColorPicker::OnSelEndOK(WPARAM color, LPARAM) {
  if (m_pItem) m_pItem->SetColor(static_cast<COLORREF>(color));
  return 0;
}

// ---- button item ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemButton, CXTPPropertyGridItem)

CCustomItemButton::CCustomItemButton(CString caption, BOOL fullRow, BOOL checked)
    : CXTPPropertyGridItem(fullRow ? u"" : caption.GetString()),
      m_strButtonText(caption),
      m_bValue(checked),
      m_bFullRowButton(fullRow) {
  // No flags means neither an edit box nor in-place buttons: the row is worked by its own control
  // alone.
  m_nFlags = 0;
  m_wndButton.m_pItem = this;
}

// The back pointer is cleared before the window goes, so that messages sent during DestroyWindow
// do not reach an item that is being taken apart. The other items with controls keep the same
// order.
CCustomItemButton::~CCustomItemButton() {
  m_wndButton.m_pItem = nullptr;
  if (m_wndButton.m_hWnd) m_wndButton.DestroyWindow();
}

// A full-row button starts after the tree indent (level 2 gives 28 pixels) and leaves the row's
// last pixel line uncovered. An empty rectangle is returned untouched, because CreateButton takes
// it as "row not shown".
CRect CCustomItemButton::GetButtonRect() {
  if (!m_bFullRowButton) return GetValueRect();
  CRect rc = GetItemRect();
  if (rc.IsRectEmpty()) return rc;
  rc.left += GetIndent() * kIndentWidth;
  rc.bottom -= 1;
  return rc;
}

// Brings the button in line with the item: creates it if needed, then sets its state, place and
// visibility. It can be called at any time and any number of times; a failed creation is simply
// tried again on the next call.
void CCustomItemButton::CreateButton() {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !view->m_hWnd) return;
  const CRect rc = GetButtonRect();
  if (rc.IsRectEmpty()) {
    // The row is not on the list (a collapsed parent): nothing to show.
    if (m_wndButton.m_hWnd) m_wndButton.ShowWindow(SW_HIDE);
    return;
  }
  if (!m_wndButton.m_hWnd) {
    if (!m_wndButton.Create(m_strButtonText.GetString(), kButtonStyle, rc, view, kButtonId)) return;
    // The font belongs to the item and outlives the window, so a button created again after
    // SetVisible(FALSE) reuses it.
    if (!m_fntButton.m_hObject) {
      LOGFONT lf{};
      // A positive height asks for a cell height of 12, internal leading included; a negative one
      // would mean the character height.
      lf.lfHeight = 12;
      lf.lfWeight = FW_NORMAL;
      const char16_t face[] = u"Tahoma";
      std::copy(std::begin(face), std::end(face), lf.lfFaceName);
      m_fntButton.CreateFontIndirect(&lf);
    }
    m_wndButton.SetFont(static_cast<HFONT>(m_fntButton), FALSE);
    m_wndButton.SetTheme(kButtonTheme);
  }
  m_wndButton.SetCheck(m_bValue ? BST_CHECKED : BST_UNCHECKED);
  CRect now;
  m_wndButton.GetWindowRect(&now);
  view->ScreenToClient(&now);
  // Moves only when the place differs, because this runs while the grid paints and a move on each
  // pass would cause needless work and further painting.
  if (now != rc) m_wndButton.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), FALSE);
  if (!m_wndButton.IsWindowVisible()) m_wndButton.ShowWindow(SW_SHOW);
}

// Painting is the moment when the row's final place is known, so the button is created or moved
// here; nothing is drawn on the DC.
BOOL CCustomItemButton::OnDrawItemValue(CDC&, CRect) {
  CreateButton();
  return FALSE;
}

// The base class goes first so that CreateButton sees the item in its new state. Hiding destroys
// the window but keeps m_bValue, from which the next button gets its check state.
void CCustomItemButton::SetVisible(BOOL visible) {
  CXTPPropertyGridItem::SetVisible(visible);
  if (!visible) {
    if (m_wndButton.m_hWnd) m_wndButton.DestroyWindow();
    return;
  }
  CreateButton();
}

void CCustomItemButton::OnIndexChanged() { CreateButton(); }

BOOL CCustomItemButton::IsValueChanged() const { return !m_bValue; }

// Sets the state from code: the live button, if there is one, follows, and OnValueChanged is not
// called here.
void CCustomItemButton::SetBool(BOOL value) {
  m_bValue = value;
  if (m_wndButton.m_hWnd) m_wndButton.SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
  RedrawItem();
}

// ---- check-box item ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemCheckBox, CXTPPropertyGridItem)

CCustomItemCheckBox::CCustomItemCheckBox(CString caption) : CXTPPropertyGridItem(caption.GetString()) {
  m_nFlags = 0;
  m_wndCheckBox.m_pItem = this;
}

CCustomItemCheckBox::~CCustomItemCheckBox() {
  m_wndCheckBox.m_pItem = nullptr;
  if (m_wndCheckBox.m_hWnd) m_wndCheckBox.DestroyWindow();
}

// Moves the text 17 pixels right to make room for the box, which GetCheckBoxRect places relative
// to this result. With a cell starting at 100 the text starts at 117 and the box covers 102 to
// 117.
CRect CCustomItemCheckBox::GetValueRect() {
  CRect rc = CXTPPropertyGridItem::GetValueRect();
  if (!rc.IsRectEmpty()) rc.left += 17;
  return rc;
}

CRect CCustomItemCheckBox::GetCheckBoxRect() {
  const CRect value = GetValueRect();
  if (value.IsRectEmpty()) return value;
  return CRect(value.left - 15, value.top, value.left, value.bottom);
}

BOOL CCustomItemCheckBox::OnDrawItemValue(CDC& dc, CRect rect) {
  // The mark is drawn only while there is no live control, which shows the state itself. An
  // unchecked item without a control gets no mark at all.
  if (!m_wndCheckBox.m_hWnd && m_bValue) {
    CRect mark(rect.left, rect.top, rect.left + 13, rect.bottom - 1);
    ::DrawFrameControl(dc.m_hDC, &mark, DFC_MENU, DFCS_MENUCHECK);
  }
  CRect text(rect.left + 17, rect.top, rect.right, rect.bottom);
  dc.DrawText(GetViewValue(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  return TRUE;
}

// The real check box exists only while the item is selected. It is created without the visible
// style, so it can take its state and place before it is shown.
void CCustomItemCheckBox::OnSelect() {
  CXTPPropertyGridItem::OnSelect();
  CXTPPropertyGridView* view = GetGrid();
  if (GetReadOnly() || !view || !view->m_hWnd) return;
  const CRect rc = GetCheckBoxRect();
  if (rc.IsRectEmpty()) return;
  if (!m_wndCheckBox.m_hWnd && !m_wndCheckBox.Create(u"", kCheckBoxStyle, rc, view, 0)) return;
  // The control takes the state quietly: the item already has it.
  m_wndCheckBox.CButton::WindowProc(BM_SETCHECK, m_bValue ? BST_CHECKED : BST_UNCHECKED, 0);
  // A control left from an earlier selection may stand at an old place, so it is moved even though
  // Create already received the rectangle.
  m_wndCheckBox.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
  m_wndCheckBox.ShowWindow(SW_SHOW);
}

// From here on OnDrawItemValue paints the mark itself, from m_bValue.
void CCustomItemCheckBox::OnDeselect() {
  CXTPPropertyGridItem::OnDeselect();
  if (m_wndCheckBox.m_hWnd) m_wndCheckBox.DestroyWindow();
}

// Follows the row when it moves. It never creates the control, which is left to OnSelect, and an
// empty rectangle means the row is not shown.
void CCustomItemCheckBox::OnIndexChanged() {
  if (!m_wndCheckBox.m_hWnd) return;
  const CRect rc = GetCheckBoxRect();
  if (rc.IsRectEmpty()) {
    m_wndCheckBox.ShowWindow(SW_HIDE);
    return;
  }
  m_wndCheckBox.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
  m_wndCheckBox.ShowWindow(SW_SHOW);
}

BOOL CCustomItemCheckBox::IsValueChanged() const { return !m_bValue; }

void CCustomItemCheckBox::SetBool(BOOL value) {
  m_bValue = value;
  if (m_wndCheckBox.m_hWnd) m_wndCheckBox.SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
  RedrawItem();
}

// ---- slider item ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemSlider, CXTPPropertyGridItemNumber)

CCustomItemSlider::CCustomItemSlider(CString caption) : CXTPPropertyGridItemNumber(caption.GetString()) {
  m_nFlags = 0;
  m_wndSlider.m_pItem = this;
}

CCustomItemSlider::~CCustomItemSlider() {
  m_wndSlider.m_pItem = nullptr;
  if (m_wndSlider.m_hWnd) m_wndSlider.DestroyWindow();
}

// The slider takes what is left of the value cell after the number, whose width OnSelect measures
// into m_nWidth. A cell from 100 to 200 with a width of 24 gives 126 to 200; a cell too narrow
// gives an empty rectangle.
CRect CCustomItemSlider::GetSliderRect() {
  CRect rc = GetValueRect();
  if (rc.IsRectEmpty()) return rc;
  rc.left += m_nWidth + 2;
  if (rc.left >= rc.right) return CRect();
  return rc;
}

void CCustomItemSlider::OnSelect() {
  CXTPPropertyGridItemNumber::OnSelect();
  CXTPPropertyGridView* view = GetGrid();
  if (GetReadOnly() || !view || !view->m_hWnd) return;
  if (HDC hdc = ::GetDC(view->m_hWnd)) {
    CDC* dc = CDC::FromHandle(hdc);
    CFont* old = dc->SelectObject(view->GetPaintManager()->GetItemFont(nullptr, FALSE));
    // Three wide letters reserve room for the longest number of the 0 to 100 range. This has to
    // come before GetSliderRect, which uses the width.
    m_nWidth = dc->GetTextExtent(CString(u"XXX")).cx;
    // The old font must be selected back before the DC is released, as the grid's font may not
    // stay selected in it.
    dc->SelectObject(old);
    ::ReleaseDC(view->m_hWnd, hdc);
  }
  const CRect rc = GetSliderRect();
  if (rc.IsRectEmpty()) return;  // no room right of the label
  if (!m_wndSlider.m_hWnd && !m_wndSlider.Create(WS_CHILD, rc, view, 0)) return;
  m_wndSlider.SetRange(0, 100);
  m_wndSlider.SetPos(static_cast<int>(GetNumber()));
  // Reads the position back because the slider clips it to its range. An item holding 150 gives
  // 100 here, so the first paint sees no difference; with 150 stored it would report a move the
  // user never made and overwrite the number.
  m_wndSlider.m_nValue = m_wndSlider.GetPos();
  m_wndSlider.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
  m_wndSlider.ShowWindow(SW_SHOW);
}

void CCustomItemSlider::OnDeselect() {
  CXTPPropertyGridItemNumber::OnDeselect();
  if (m_wndSlider.m_hWnd) m_wndSlider.DestroyWindow();
}

void CCustomItemSlider::OnIndexChanged() {
  if (!m_wndSlider.m_hWnd) return;
  const CRect rc = GetSliderRect();
  if (rc.IsRectEmpty()) {
    m_wndSlider.ShowWindow(SW_HIDE);
    return;
  }
  m_wndSlider.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
  m_wndSlider.ShowWindow(SW_SHOW);
}

// ---- spin item ------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemSpin, CXTPPropertyGridItemNumber)

CCustomItemSpin::CCustomItemSpin(CString caption) : CXTPPropertyGridItemNumber(caption.GetString()) {
  // The flags of the number item stay as they are, unlike in the slider, so the value can still be
  // typed beside the arrows.
  m_wndSpin.m_pItem = this;
}

CCustomItemSpin::~CCustomItemSpin() {
  m_wndSpin.m_pItem = nullptr;
  if (m_wndSpin.m_hWnd) m_wndSpin.DestroyWindow();
}

CRect CCustomItemSpin::GetValueRect() {
  CRect rc = CXTPPropertyGridItemNumber::GetValueRect();
  // Keeps 17 pixels free on the right for the arrows. The max stops a narrow cell from turning
  // inside out: a width of 10 becomes 0, not -7.
  if (!rc.IsRectEmpty()) rc.right = std::max(rc.left, rc.right - 17);
  return rc;
}

// Measured from the row and not from GetValueRect, which has already been shortened. For a row
// ending at 300 the arrows cover 285 to 300.
CRect CCustomItemSpin::GetSpinRect() {
  CRect row = GetItemRect();
  if (row.IsRectEmpty()) return row;
  return CRect(row.right - 15, row.top, row.right, row.bottom - 1);
}

void CCustomItemSpin::OnSelect() {
  CXTPPropertyGridItemNumber::OnSelect();
  CXTPPropertyGridView* view = GetGrid();
  if (GetReadOnly() || !view || !view->m_hWnd) return;
  const CRect rc = GetSpinRect();
  if (rc.IsRectEmpty()) return;
  if (!m_wndSpin.m_hWnd) {
    if (!m_wndSpin.Create(kSpinStyle, rc, view, 0)) return;
    // Set only at creation. The window survives deselection, so a range given to it later is still
    // there at the next selection.
    m_wndSpin.SetRange32(0, 100);
  }
  m_wndSpin.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
  m_wndSpin.ShowWindow(SW_SHOW);
}

// The control is only hidden, not destroyed as with the check box and slider, which keeps its
// range.
void CCustomItemSpin::OnDeselect() {
  CXTPPropertyGridItemNumber::OnDeselect();
  if (m_wndSpin.m_hWnd) m_wndSpin.ShowWindow(SW_HIDE);
}

void CCustomItemSpin::OnIndexChanged() {
  // A hidden control is left alone, since OnSelect places it again before showing it.
  if (!m_wndSpin.m_hWnd || !m_wndSpin.IsWindowVisible()) return;
  const CRect rc = GetSpinRect();
  if (rc.IsRectEmpty()) {
    m_wndSpin.ShowWindow(SW_HIDE);
    return;
  }
  m_wndSpin.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
}

// ---- IP address item ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemIPAddress, CXTPPropertyGridItem)

BOOL CCustomItemIPAddress::CInplaceEditIPAddress::CreateEditWindow(DWORD style, const RECT& rect, CWnd* parent,
                                                                  UINT id) {
  // The address control in place of the edit box: no border, no client edge.
  if (!CWnd::CreateEx(0, WC_IPADDRESS, u"", (style | WS_CHILD) & ~static_cast<DWORD>(WS_BORDER), rect, parent, id))
    return FALSE;
  // Removing the style is not enough by itself: SWP_FRAMECHANGED makes the window work out its
  // frame again.
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  return TRUE;
}

CCustomItemIPAddress::CCustomItemIPAddress(CString caption) : CXTPPropertyGridItem(caption.GetString()) {}

CCustomItemIPAddress::CCustomItemIPAddress(CString caption, DWORD address, UINT64* bound)
    : CXTPPropertyGridItem(caption.GetString()) {
  // Bound before SetAddress, so the address passed in is written to the variable at once and
  // replaces its lower half.
  m_pBindAddress = bound;
  SetAddress(address);
  m_strDefaultValue = m_strValue;
}

CCustomItemIPAddress::~CCustomItemIPAddress() = default;

CXTPPropertyGridInplaceEdit& CCustomItemIPAddress::GetInplaceEdit() { return m_wndEdit; }

// The highest byte comes first: 0x01020304 gives the parts 1, 2, 3 and 4, in the order
// StringToAddress reads them.
CString CCustomItemIPAddress::AddressToString(DWORD address) {
  CString text;
  text.Format(u"%u.%u.%u.%u", static_cast<unsigned>((address >> 24) & 0xFF), static_cast<unsigned>((address >> 16) & 0xFF),
              static_cast<unsigned>((address >> 8) & 0xFF), static_cast<unsigned>(address & 0xFF));
  return text;
}

// Reads up to four parts and never fails: missing parts count as 0, so "1.2" gives 0x01020000, and
// anything after the fourth part is ignored. A null text reads as empty and gives 0.
DWORD CCustomItemIPAddress::StringToAddress(LPCTSTR text) {
  const TCHAR* p = text ? text : u"";
  DWORD address = 0;
  for (int part = 0; part < 4; ++part) {
    while (*p == u' ' || *p == u'\t') ++p;
    // Each part is held at 255 digit by digit, so a part cannot spill into its neighbour: 300 goes
    // 3, 30, 255.
    unsigned value = 0;
    while (*p >= u'0' && *p <= u'9') value = std::min(255u, value * 10 + static_cast<unsigned>(*p++ - u'0'));
    address = (address << 8) | value;
    // On to the next part: past the dot, or nothing more (missing parts are 0).
    while (*p && *p != u'.') ++p;
    if (*p == u'.') ++p;
  }
  return address;
}

// Keeps the number, both bound variables and the text in step, so changes of the address should go
// through here.
void CCustomItemIPAddress::SetAddress(DWORD address) {
  m_dwAddress = address;
  // Only the lower 32 bits belong to the address; what the owner keeps in the upper half stays
  // untouched.
  if (m_pBindAddress) *m_pBindAddress = (*m_pBindAddress & 0xFFFFFFFF00000000ull) | address;
  const CString text = AddressToString(address);
  if (m_pBindString) *m_pBindString = text;
  SetValueText(text);
}

void CCustomItemIPAddress::SetValue(CString value) {
  // An empty text is a blank address (0) and stays empty when nothing is bound.
  if (value.IsEmpty() && !m_pBindAddress) {
    m_dwAddress = 0;
    CXTPPropertyGridItem::SetValue(value);
    return;
  }
  // The text is rebuilt from the parsed number, so a short or oversized entry is stored in its
  // full, corrected form.
  SetAddress(StringToAddress(value.GetString()));
}

void CCustomItemIPAddress::OnBeforeInsert() {
  if (m_pBindAddress) {
    const auto address = static_cast<DWORD>(*m_pBindAddress & 0xFFFFFFFFull);
    // On insertion the bound variable wins over the item, as it may have changed since. The test
    // for an empty text covers an address of 0 on both sides, where the numbers agree but nothing
    // would be shown.
    if (address != m_dwAddress || m_strValue.IsEmpty()) SetAddress(address);
    return;
  }
  CXTPPropertyGridItem::OnBeforeInsert();
}

// Here the item wins: its current address is written into the newly bound variable. Null removes
// the binding and leaves the item's value alone.
void CCustomItemIPAddress::BindToAddress(UINT64* bound) {
  m_pBindAddress = bound;
  if (bound) SetAddress(m_dwAddress);
}

// ---- upper-case item ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemUpperCase, CXTPPropertyGridItem)

CCustomItemUpperCase::CCustomItemUpperCase(CString caption) : CXTPPropertyGridItem(caption.GetString()) {}

CCustomItemUpperCase::~CCustomItemUpperCase() = default;

CXTPPropertyGridInplaceEdit& CCustomItemUpperCase::GetInplaceEdit() { return m_wndEdit; }

// ---- colour items ----------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemColor, CXTPPropertyGridItemColor)

CCustomItemColor::CCustomItemColor(CString caption, COLORREF color)
    : CXTPPropertyGridItemColor(caption.GetString(), color) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
  // Writes the text in the RRGGBB form before it is copied as the default, so that the default and
  // later values compare in the same form.
  CCustomItemColor::SetColor(color);
  m_strDefaultValue = m_strValue;
}

CCustomItemColor::~CCustomItemColor() {
  // The popup is cut off from the item before it closes, so a late selection finds a null m_pItem
  // and not an item being destroyed.
  if (m_pPopup) {
    m_pPopup->m_pItem = nullptr;
    m_pPopup->Close();
  }
}

CString CCustomItemColor::RGBToString(COLORREF color) { return HexColorText(color); }

COLORREF CCustomItemColor::StringToRGB(LPCTSTR text) { return HexColorValue(text); }

void CCustomItemColor::SetColor(COLORREF color) {
  m_clr = color;
  m_clrValue = color;
  if (m_pBindColor) *m_pBindColor = color;
  SetValueText(RGBToString(color));
}

// The text is normalised on the way: "FF" is stored and shown as "0000FF", and text that is no
// number becomes "000000".
void CCustomItemColor::SetValue(CString value) { SetColor(StringToRGB(value.GetString())); }

void CCustomItemColor::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !view->m_hWnd || !OnRequestEdit()) return;
  const CRect anchor = ScreenItemRect(this);
  // An earlier popup is closed before its object is replaced, so an item has at most one open.
  if (m_pPopup) m_pPopup->Close();
  m_pPopup = std::make_unique<CCustomItemColorPopup>();
  m_pPopup->m_pItem = this;
  m_pPopup->SetTheme(kPopupTheme);
  // After a failed Create the object stays in m_pPopup, and the next click replaces it.
  if (!m_pPopup->Create(anchor, view, kPopupStyle, GetColor(), GetColor())) return;
  m_pPopup->SetFocus();
  m_pPopup->ListenToSelf();
}

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemColorCustom, CXTPPropertyGridItemColor)

CXTPPropertyGridItemColorCustom::CXTPPropertyGridItemColorCustom(CString caption, COLORREF color, COLORREF* bound)
    : CXTPPropertyGridItemColor(caption.GetString(), color) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
  // Bound before SetColor, so the colour passed in is also written to the caller's variable.
  m_pBindColor = bound;
  CXTPPropertyGridItemColorCustom::SetColor(color);
  m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItemColorCustom::~CXTPPropertyGridItemColorCustom() {
  if (m_pPopup) {
    m_pPopup->m_pItem = nullptr;
    m_pPopup->Close();
  }
}

CString CXTPPropertyGridItemColorCustom::RGBToString(COLORREF color) { return HexColorText(color); }

COLORREF CXTPPropertyGridItemColorCustom::StringToRGB(LPCTSTR text) { return HexColorValue(text); }

void CXTPPropertyGridItemColorCustom::SetColor(COLORREF color) {
  m_clr = color;
  m_clrValue = color;
  if (m_pBindColor) *m_pBindColor = color;
  SetValueText(RGBToString(color));
}

// The edited text is read in the item's own form (RRGGBB), not as "R; G; B".
void CXTPPropertyGridItemColorCustom::SetValue(CString value) { SetColor(StringToRGB(value.GetString())); }

void CXTPPropertyGridItemColorCustom::OnBeforeInsert() {
  // When the row is inserted the direction turns round: a variable changed since then gives the
  // item its colour.
  if (m_pBindColor && *m_pBindColor != m_clrValue) SetColor(*m_pBindColor);
}

void CXTPPropertyGridItemColorCustom::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !view->m_hWnd || !OnRequestEdit()) return;
  const CRect anchor = ScreenItemRect(this);
  if (m_pPopup) m_pPopup->Close();
  m_pPopup = std::make_unique<CXTPPropertyGridItemColorPicker>();
  m_pPopup->m_pItem = this;
  m_pPopup->SetTheme(kPopupTheme);
  if (!m_pPopup->Create(anchor, view, kPopupStyle, GetColor(), GetColor())) return;
  m_pPopup->SetFocus();
  m_pPopup->ListenToSelf();
}

// ---- icon item ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemIcon, CXTPPropertyGridItem)

CCustomItemIcon::CCustomItemIcon(CString caption, HICON icon) : CXTPPropertyGridItem(caption.GetString()) {
  m_nFlags = xtpGridItemHasExpandButton;
  // The item owns a copy, which the destructor frees; the caller keeps its own icon and must free
  // that itself.
  if (icon) m_hIcon = ::CopyIcon(icon);
}

CCustomItemIcon::~CCustomItemIcon() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

BOOL CCustomItemIcon::OnDrawItemValue(CDC& dc, CRect rect) {
  if (m_hIcon) {
    // The icon is one text line high less 2 pixels, but at least 1, so a taller row does not
    // stretch it.
    const int height = std::max(1, GetSingleLineHeight() - 2);
    const CRect icon(rect.left - 2, rect.top + 1, rect.left - 2 + 20, rect.top + 1 + height);
    ::DrawIconEx(dc.m_hDC, icon.left, icon.top, m_hIcon, icon.Width(), icon.Height(), 0, nullptr, DI_NORMAL);
    const COLORREF text = dc.GetTextColor();
    dc.Draw3dRect(&icon, text, text);
  }
  // The icon ends 18 pixels in from the left edge and the text starts at 25, also when there is no
  // icon, so the labels line up.
  CRect text(rect.left + 25, rect.top, rect.right, rect.bottom);
  dc.DrawText(CString(u"(Icon)"), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  return TRUE;
}

void CCustomItemIcon::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !OnRequestEdit()) return;
  CFileDialog dialog(TRUE, u"ico", u"*.ico", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     u"Icon files (*.ico)|*.ico|All Files (*.*)|*.*||", view);
  if (dialog.DoModal() != IDOK) return;
  const std::u16string path = dialog.GetPathName();
  // Reached only after OK, so cancelling keeps the old icon. If the file cannot be loaded, the
  // handle is null and the row shows just its text.
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  m_hIcon = static_cast<HICON>(
      ::LoadImage(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
  // An icon has no text value, so an empty one is passed on. The new handle is already in place
  // when a handler runs.
  OnValueChanged(CString());
  RedrawGrid(this);
}

// ---- menu and edit items ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemMenu, CXTPPropertyGridItem)

CCustomItemMenu::CCustomItemMenu(CString caption) : CXTPPropertyGridItem(caption.GetString()) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
}

void CCustomItemMenu::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !view->m_hWnd || !OnRequestEdit()) return;
  // The combo button's top-right corner.
  CPoint corner(GetItemRect().right, GetItemRect().top);
  // An entry without a button object is the combo button. If the grid lists none, the menu opens
  // at the row's own right edge.
  for (const CXTPPropertyGridView::ButtonRect& b : view->InplaceButtonRects(this))
    if (!b.button) corner = CPoint(b.rect.right, b.rect.top);
  view->ClientToScreen(&corner);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, 1, u"Choose 1");
  menu.AppendMenu(MF_STRING, 2, u"Choose 2");
  menu.AppendMenu(MF_STRING, 3, u"Choose 3");
  // TPM_RETURNCMD gives the chosen id back directly. A cancelled menu returns 0, which is why the
  // ids start at 1.
  const UINT command = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, corner.x, corner.y, view));
  if (command == 0) return;
  // The caption of the chosen entry is itself the new value, so changing a caption above changes
  // what is stored.
  const std::u16string text = menu.GetMenuString(command, MF_BYCOMMAND);
  OnValueChanged(FromU16(text));
}

IMPLEMENT_DYNAMIC(CCustomItemEdit, CXTPPropertyGridItem)

CCustomItemEdit::CCustomItemEdit(CString caption, CString value)
    : CXTPPropertyGridItem(caption.GetString(), value.GetString()) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
  // This entry is a command in the list and not a value. OnValueChanged recognises it by its exact
  // text, so both strings must stay the same.
  m_pConstraints->AddConstraint(u"<Edit...>");
}

void CCustomItemEdit::OnValueChanged(CString value) {
  // Returning before the base class keeps the command text from ever becoming the item's value.
  if (value == u"<Edit...>") {
    AfxMessageBox(u"Show Edit Dialog Box");
    return;
  }
  CXTPPropertyGridItem::OnValueChanged(value);
}

// ---- file and folder pickers -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomItemFileBox, CXTPPropertyGridItem)

CCustomItemFileBox::CCustomItemFileBox(CString caption, CString value, CString* bound)
    : CXTPPropertyGridItem(caption.GetString(), value.GetString(), bound) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
}

void CCustomItemFileBox::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !OnRequestEdit()) return;
  CFileDialog dialog(TRUE, nullptr, m_strValue.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, view);
  if (dialog.DoModal() != IDOK) return;
  // The current value is only the name the dialog starts with; the full path it returns replaces
  // it.
  OnValueChanged(FromU16(dialog.GetPathName()));
  RedrawGrid(this);
}

IMPLEMENT_DYNAMIC(CCustomItemFolderBox, CXTPPropertyGridItem)

CCustomItemFolderBox::CCustomItemFolderBox(CString caption, CString value, CString* bound)
    : CXTPPropertyGridItem(caption.GetString(), value.GetString(), bound) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
}

namespace {
// Starts the browser at the folder passed in `data`.
int BrowseStartCallback(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  // TRUE says that `data` points to a path text and not to an item list. The selection can only be
  // set once the browser reports that it is ready.
  if (message == BFFM_INITIALIZED && data) ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
  return 0;
}
}  // namespace

void CCustomItemFolderBox::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !OnRequestEdit()) return;
  // The starting folder, cut to the shell's 260 characters.
  TCHAR start[MAX_PATH + 1] = {};
  // The buffer has one character more than can be copied and starts zeroed, so it is always
  // terminated: of 300 characters 260 are copied and start[260] stays 0.
  const int n = std::min(m_strValue.GetLength(), MAX_PATH);
  std::copy(m_strValue.GetString(), m_strValue.GetString() + n, start);
  CXTPPropertyGrid* grid = view->GetPropertyGrid();
  BROWSEINFO info{};
  info.hwndOwner = grid ? grid->GetSafeHwnd() : view->GetSafeHwnd();
  // The buffer serves twice: the browser puts the folder's display name there, and
  // SHGetPathFromIDList then overwrites it with the full path.
  info.pszDisplayName = m_szPath;
  info.lpszTitle = u"";
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = BrowseStartCallback;
  // The callback reads this local buffer while the browser is open, which works because the call
  // returns only after the dialog has closed.
  info.lParam = reinterpret_cast<LPARAM>(start);
  LPITEMIDLIST list = ::SHBrowseForFolder(&info);
  if (!list) return;
  // The result is kept in a variable so that the list is freed on both outcomes. The conversion
  // fails for an entry that has no file system path, and the value then stays.
  const BOOL ok = ::SHGetPathFromIDList(list, m_szPath);
  ::CoTaskMemFree(list);
  if (!ok) return;
  OnValueChanged(CString(m_szPath));
  RedrawGrid(this);
}

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemFile, CXTPPropertyGridItem)

CXTPPropertyGridItemFile::CXTPPropertyGridItemFile(UINT id, LPCTSTR value, CString* bound)
    : CXTPPropertyGridItem(id, value, bound) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
}

CXTPPropertyGridItemFile::CXTPPropertyGridItemFile(LPCTSTR caption, LPCTSTR value, CString* bound)
    : CXTPPropertyGridItem(caption, value, bound) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
}

void CXTPPropertyGridItemFile::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !OnRequestEdit()) return;
  CFileDialog dialog(TRUE, u"", u"", OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     u"Image files (*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif|"
                     u"XML files (*.xml)|*.xml|All files (*.*)|*.*||",
                     view);
  if (dialog.DoModal() != IDOK) return;
  OnValueChanged(FromU16(dialog.GetPathName()));
  RedrawGrid(this);
}

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemPath, CXTPPropertyGridItem)

CXTPPropertyGridItemPath::CXTPPropertyGridItemPath(UINT id, LPCTSTR value, CString* bound)
    : CXTPPropertyGridItem(id, value, bound) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
}

CXTPPropertyGridItemPath::CXTPPropertyGridItemPath(LPCTSTR caption, LPCTSTR value, CString* bound)
    : CXTPPropertyGridItem(caption, value, bound) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
}

void CXTPPropertyGridItemPath::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  CXTPPropertyGridView* view = GetGrid();
  if (!view || !OnRequestEdit()) return;
  CXTPBrowseDialog dialog(view);
  dialog.SetSelPath(m_strValue.GetString());
  dialog.SetOptions(kBrowseFlags);
  // Read back before the dialog runs, so the member holds the options in use even when the user
  // cancels.
  m_nBrowseFlags = dialog.GetOptions();
  if (dialog.DoModal() != IDOK) return;
  OnValueChanged(dialog.GetSelPath());
  RedrawGrid(this);
}

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemCustomButton, CXTPPropertyGridItem)

CXTPPropertyGridItemCustomButton::CXTPPropertyGridItemCustomButton(UINT id, LPCTSTR value, CString* bound)
    : CXTPPropertyGridItem(id, value, bound) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
}

CXTPPropertyGridItemCustomButton::CXTPPropertyGridItemCustomButton(LPCTSTR caption, LPCTSTR value, CString* bound)
    : CXTPPropertyGridItem(caption, value, bound) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
}

CXTPPropertyGridItemCustomButton::~CXTPPropertyGridItemCustomButton() = default;

void CXTPPropertyGridItemCustomButton::OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) {
  // A handler in m_onButton takes over completely: the callback below is not used then, even when
  // OnRequestEdit refuses.
  if (m_onButton) {
    if (OnRequestEdit()) m_onButton(this);
    return;
  }
  if (!m_pfnButton || !m_dwContext) return;
  int32_t out = 0;
  // The callback changes m_dwValue and m_szText in place. Both are members, so it also finds there
  // what the last call left; a zero result means no new value is announced.
  if (!m_pfnButton(m_dwContext, &m_dwValue, m_szText, nullptr, &out)) return;
  m_szText[kTextChars - 1] = 0;  // a callback that filled the whole buffer is cut at its end
  OnValueChanged(CString(m_szText));
  // Told last, so the item already holds the new text when the target looks at it.
  if (m_pTarget) m_pTarget->OnPropGridButtonResult(m_dwValue, 0, 1);
  if (CXTPPropertyGrid* grid = GetPropertyGrid()) {
    if (grid->GetSafeHwnd()) grid->Invalidate(FALSE);
  }
}
