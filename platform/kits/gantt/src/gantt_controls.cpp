// The task dialog's and the tip's controls: date-time picker, colour button,
// edit and the tooltip with a label, a description and an icon.
#include "platform/kits/gantt/gantt_controls.h"

#include <algorithm>

#include "gantt_paint.h"
#include "platform/ui/colordlg.h"
#include "platform/ui/gdi.h"
#include "platform/ui/menu.h"

namespace {

using gantt_paint::Fill;
using gantt_paint::Frame;

}  // namespace

// ---- date-time picker ----------------------------------------------------------------------------

CBCGPDateTimeCtrl::CBCGPDateTimeCtrl() : date_(COleDateTime::GetCurrentTime()) {}

// The DTS_ styles are derived from state_ here and not in SetState, so flags that choose them must
// be set before this call. Time format needs DTM_TIME without DTM_DATE, and the spin style gives
// way to DTM_DROPCALENDAR when both are set. Apply() comes last because it needs the window.
BOOL CBCGPDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  DWORD kind = 0;
  if ((state_ & DTM_TIME) && !(state_ & DTM_DATE)) kind |= DTS_TIMEFORMAT;
  if ((state_ & DTM_SPIN) && !(state_ & DTM_DROPCALENDAR)) kind |= DTS_UPDOWN;
  if (state_ & DTM_CHECKBOX) kind |= DTS_SHOWNONE;
  if (!CDateTimeCtrl::Create(style | kind, rect, parent, id)) return FALSE;
  Apply();
  return TRUE;
}

// Bits outside mask keep their value and flags outside mask are ignored: state 0b0101 with flags
// 0b0010 and mask 0b0011 gives 0b0110. Before the window exists this just stores the state, which
// Create() then uses.
void CBCGPDateTimeCtrl::SetState(UINT flags, UINT mask) {
  state_ = (state_ & ~mask) | (flags & mask);
  Apply();
}

// With neither date nor time set the result is the date format, so the picker never gets an empty
// one.
CString CBCGPDateTimeCtrl::GetFormat() const {
  const bool date = (state_ & DTM_DATE) != 0, time = (state_ & DTM_TIME) != 0;
  if (date && time) return CString(u"yyyy-MM-dd HH:mm");
  if (time) return CString(u"HH:mm");
  return CString(u"yyyy-MM-dd");
}

// Pushes format and value from the members to the control. An unchecked box empties the control
// but leaves date_ alone, so checking it through SetState brings the stored date back.
void CBCGPDateTimeCtrl::Apply() {
  if (!GetSafeHwnd()) return;
  SetFormat(GetFormat().GetString());
  SYSTEMTIME st{};
  if ((state_ & DTM_CHECKBOX) && !(state_ & DTM_CHECKED)) {
    SetTime(nullptr);
  } else if (date_.GetStatus() == COleDateTime::valid && date_.GetAsSystemTime(st)) {
    SetTime(&st);
  }
}

// An invalid or unconvertible date is refused before date_ changes. While the check box is off the
// date is stored but not shown, as showing it would tick the box against state_.
BOOL CBCGPDateTimeCtrl::SetDate(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return FALSE;
  SYSTEMTIME st{};
  if (!date.GetAsSystemTime(st)) return FALSE;
  date_ = date;
  if (GetSafeHwnd() && (!(state_ & DTM_CHECKBOX) || (state_ & DTM_CHECKED))) SetTime(&st);
  return TRUE;
}

// Once there is a window the control's own value counts, not date_, so edits by the user are seen.
// "No date" is reported as a value with null status; callers must test GetStatus().
COleDateTime CBCGPDateTimeCtrl::GetDate() const {
  COleDateTime none;
  none.SetStatus(COleDateTime::null);
  if ((state_ & DTM_CHECKBOX) && !(state_ & DTM_CHECKED)) return none;
  if (!GetSafeHwnd()) return date_;
  SYSTEMTIME st{};
  if (GetTime(&st) != GDT_VALID) return none;
  return COleDateTime(st);
}

// Keeps DTM_CHECKED in step with the box, since GetDate() and SetDate() decide by that flag. The
// message still goes on to the base class.
BOOL CBCGPDateTimeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A picker with a check box that the user emptied or filled again.
  if (message == WM_NOTIFY && lParam) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->code == DTN_DATETIMECHANGE && (state_ & DTM_CHECKBOX)) {
      const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
      if (change->dwFlags == GDT_NONE)
        state_ &= ~static_cast<UINT>(DTM_CHECKED);
      else
        state_ |= DTM_CHECKED;
    }
  }
  return CDateTimeCtrl::OnChildNotify(message, wParam, lParam, result);
}

// ---- colour button -------------------------------------------------------------------------------

CBCGPColorButton::CBCGPColorButton() = default;

// Built once and shared by every button. A colour's index is also its menu command offset in
// ChooseColor().
const std::vector<COLORREF>& CBCGPColorButton::GetPalette() {
  static const std::vector<COLORREF> palette = {
      RGB(0, 0, 0),     RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(128, 0, 0),   RGB(255, 0, 0),
      RGB(255, 128, 0), RGB(255, 255, 0),   RGB(0, 128, 0),     RGB(0, 255, 0),     RGB(0, 128, 128), RGB(0, 255, 255),
      RGB(0, 0, 128),   RGB(0, 0, 255),     RGB(128, 0, 128),   RGB(255, 0, 255),
  };
  return palette;
}

void CBCGPColorButton::EnableAutomaticButton(LPCTSTR label, COLORREF automatic, BOOL enable) {
  autoLabel_ = label ? label : u"";
  autoColour_ = automatic;
  autoEnabled_ = enable;
  if (GetSafeHwnd()) Invalidate();
}

void CBCGPColorButton::EnableOtherButton(LPCTSTR label, BOOL enable) {
  otherLabel_ = label ? label : u"";
  otherEnabled_ = enable;
}

// A colour equal to the automatic one, or -1, switches to automatic mode, in which GetColor()
// follows later changes of autoColour_.
void CBCGPColorButton::SetColor(COLORREF colour) {
  automatic_ = colour == autoColour_ || colour == static_cast<COLORREF>(-1);
  colour_ = automatic_ ? autoColour_ : colour;
  if (GetSafeHwnd()) Invalidate();
}

COLORREF CBCGPColorButton::GetColor() const { return automatic_ ? autoColour_ : colour_; }

// Returns TRUE when the user picked something, even the same colour again, and FALSE when the menu
// or the dialog was cancelled, with the colour unchanged.
BOOL CBCGPColorButton::ChooseColor() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return FALSE;
  if (autoEnabled_) menu.AppendMenu(MF_STRING | (automatic_ ? MF_CHECKED : 0), kAutomaticCmd, autoLabel_.GetString());
  const std::vector<COLORREF>& palette = GetPalette();
  for (size_t i = 0; i < palette.size(); ++i) {
    CString name;
    // The name is in red, green, blue order, unlike the bytes of a COLORREF: RGB(255, 128, 0)
    // reads #FF8000.
    name.Format(u"#%02X%02X%02X", GetRValue(palette[i]), GetGValue(palette[i]), GetBValue(palette[i]));
    const bool current = !automatic_ && colour_ == palette[i];
    menu.AppendMenu(MF_STRING | (current ? MF_CHECKED : 0), kPaletteCmd + i, name.GetString());
  }
  if (otherEnabled_) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kOtherCmd, otherLabel_.GetString());
  }
  CRect r;
  GetWindowRect(&r);
  // TPM_RETURNCMD makes the menu return the chosen command instead of posting it to the window.
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, r.left, r.bottom, this));
  if (chosen == kAutomaticCmd) {
    SetColor(autoColour_);
    return TRUE;
  }
  if (chosen == kOtherCmd) {
    CColorDialog dlg(automatic_ ? RGB(0, 0, 0) : colour_, CC_FULLOPEN | CC_RGBINIT, GetParent());
    if (dlg.DoModal() != IDOK) return FALSE;
    // Set directly rather than through SetColor(), which would turn a pick equal to autoColour_
    // back into automatic mode.
    automatic_ = FALSE;
    colour_ = dlg.GetColor() & 0xFFFFFF;
    Invalidate();
    return TRUE;
  }
  // The command maps back to its index: kPaletteCmd + 5 is palette[5], RGB(255, 0, 0).
  if (chosen >= kPaletteCmd && chosen < kPaletteCmd + palette.size()) {
    automatic_ = FALSE;
    colour_ = palette[chosen - kPaletteCmd];
    Invalidate();
    return TRUE;
  }
  return FALSE;
}

// Returning FALSE lets the click travel on to the parent, which can then read the new colour with
// GetColor(). It arrives after a cancelled choice too. choosing_ stops a click that comes in
// during the menu's or dialog's message loop from opening a second menu.
BOOL CBCGPColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !choosing_) {
    // The choice is made before the owner hears of the click.
    choosing_ = TRUE;
    ChooseColor();
    choosing_ = FALSE;
    return FALSE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

void CBCGPColorButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // Button types are values in the low bits, not separate flags, so the old type is cleared before
  // BS_OWNERDRAW goes in. DrawItem() depends on this style.
  ModifyStyle(0x0F, BS_OWNERDRAW);
}

void CBCGPColorButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis) return;
  HDC dc = dis->hDC;
  const CRect r(dis->rcItem);
  Fill(dc, r, RGB(240, 240, 240));
  Frame(dc, r, (dis->itemState & ODS_FOCUS) ? RGB(0, 84, 153) : RGB(160, 160, 160));
  // A square inset by 4 pixels: a button 24 high gets a 16 by 16 swatch. The max keeps the width
  // from going negative on a very low button.
  CRect swatch(r.left + 4, r.top + 4, r.left + 4 + std::max(0, r.Height() - 8), r.bottom - 4);
  if (automatic_) {
    CRect text(swatch.right + 4, r.top, r.right - 4, r.bottom);
    Frame(dc, swatch, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawText(dc, autoLabel_.GetString(), autoLabel_.GetLength(), &text,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    // With an explicit colour there is no label, so the swatch takes the full width.
    swatch.right = r.right - 4;
    Fill(dc, swatch, colour_ & 0xFFFFFF);
    Frame(dc, swatch, RGB(0, 0, 0));
  }
}

// ---- edit ----------------------------------------------------------------------------------------

void CBCGPEdit::SetPrompt(LPCTSTR prompt) {
  prompt_ = prompt ? prompt : u"";
  if (GetSafeHwnd() && !(GetStyle() & ES_MULTILINE)) SetCueBanner(prompt_.GetString());
}

// Applies a prompt that was set before the window was attached.
void CBCGPEdit::PreSubclassWindow() {
  CEdit::PreSubclassWindow();
  if (!prompt_.IsEmpty() && !(GetStyle() & ES_MULTILINE)) SetCueBanner(prompt_.GetString());
}

// ---- tooltip -------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CBCGPToolTipCtrl, CObject)

CBCGPToolTipCtrl::CBCGPToolTipCtrl() = default;
CBCGPToolTipCtrl::~CBCGPToolTipCtrl() = default;

void CBCGPToolTipCtrl::SetDescription(const CString& description) { description_ = description; }

// A zero size makes Draw() reserve no room for an icon and skip OnDrawIcon().
CSize CBCGPToolTipCtrl::GetIconSize() { return CSize(0, 0); }

CString CBCGPToolTipCtrl::GetLabel() {
  if (!GetSafeHwnd()) return CString();
  return CString(GetWindowText().c_str());
}

BOOL CBCGPToolTipCtrl::OnDrawIcon(CDC*, CRect) { return FALSE; }

// Prepares the texts for one showing: label_ and description_ are what Draw() measures and paints,
// shown_ joins them with a line break if both are present. The description is replaced even when
// no tool is found, so the previous tool's text does not linger.
void CBCGPToolTipCtrl::OnShow(NMHDR* hdr, LRESULT* result) {
  CString given;
  if (hdr) {
    // The tool of a window (TTF_IDISHWND) is named by its window.
    CWnd* tool = CWnd::FromHandle(reinterpret_cast<HWND>(hdr->idFrom));
    if (tool && GetSafeHwnd()) given = CString(GetText(tool).c_str());
  }
  SetDescription(given);
  label_ = GetLabel();
  if (label_.IsEmpty())
    shown_ = description_;
  else if (description_.IsEmpty())
    shown_ = label_;
  else
    shown_ = label_ + u"\n" + description_;
  if (result) *result = 0;
}

// Paints into rect, or just measures when dc is null; both use the same layout. Without an icon, a
// label of 30 by 13 and a description of 50 by 13 give a width of 4 + 50 + 4 = 58 and a height of
// 13 + 4 + 13 + 8 = 38.
CSize CBCGPToolTipCtrl::Draw(CDC* dc, const CRect& rect) {
  const CSize icon = GetIconSize();
  const int pad = 4;
  int textLeft = rect.left + pad;
  if (icon.cx > 0 && icon.cy > 0) {
    if (dc) OnDrawIcon(dc, CRect(rect.left + pad, rect.top + pad, rect.left + pad + icon.cx, rect.top + pad + icon.cy));
    textLeft += icon.cx + pad;
  }
  // Measuring needs a device context as well, so a temporary one is made and deleted at the end;
  // the caller's is never deleted.
  HDC h = dc ? dc->GetSafeHdc() : ::CreateCompatibleDC(nullptr);
  ::SetBkMode(h, TRANSPARENT);
  CRect labelRect(textLeft, rect.top + pad, rect.right - pad, rect.bottom - pad);
  CRect descRect = labelRect;
  int height = 0, width = 0;
  if (!label_.IsEmpty()) {
    // DT_CALCRECT overwrites the rectangle it is given, so it works on a copy and labelRect keeps
    // its full width for painting.
    CRect need = labelRect;
    ::DrawText(h, label_.GetString(), label_.GetLength(), &need, DT_CALCRECT | DT_NOPREFIX);
    if (dc) ::DrawText(h, label_.GetString(), label_.GetLength(), &labelRect, DT_LEFT | DT_NOPREFIX);
    // The label twice, one pixel apart: bold on any font.
    CRect bold = labelRect;
    bold.OffsetRect(1, 0);
    if (dc) ::DrawText(h, label_.GetString(), label_.GetLength(), &bold, DT_LEFT | DT_NOPREFIX);
    height += need.Height() + pad;
    // The extra pixel makes room for the shifted second pass.
    width = std::max(width, static_cast<int>(need.Width()) + 1);
    descRect.top += need.Height() + pad;
  }
  if (!description_.IsEmpty()) {
    CRect need = descRect;
    ::DrawText(h, description_.GetString(), description_.GetLength(), &need, DT_CALCRECT | DT_NOPREFIX);
    if (dc) ::DrawText(h, description_.GetString(), description_.GetLength(), &descRect, DT_LEFT | DT_NOPREFIX);
    height += need.Height();
    width = std::max(width, static_cast<int>(need.Width()));
  }
  if (!dc) ::DeleteDC(h);
  // An icon taller than the text sets the height: 32 against 30 gives 32 + 8 = 40.
  return CSize(textLeft - rect.left + width + pad, std::max(height, static_cast<int>(icon.cy)) + 2 * pad);
}

// TTN_SHOW ends here with TRUE and does not reach the base class; OnShow() sets the result to 0,
// which leaves the tip at its default position.
BOOL CBCGPToolTipCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY && lParam && reinterpret_cast<NMHDR*>(lParam)->code == TTN_SHOW) {
    OnShow(reinterpret_cast<NMHDR*>(lParam), result);
    return TRUE;
  }
  return CToolTipCtrl::OnChildNotify(message, wParam, lParam, result);
}
