/*
 * Fills a combo box with named colours, draws each entry as a swatch beside its name, and finds,
 * selects or removes entries by colour or by name. The colour travels as the item data of the
 * entry, so lookups, dialog data exchange and drawing read it back from the control rather than
 * from the table. Searches return the first match or CB_ERR, and the selecting and removing
 * methods build on that result. The two exchange methods work on a window handle through messages,
 * because the control they serve comes from the dialog's CDataExchange.
 */
#include "color_combo.h"

#include "platform/ui/gdi.h"

namespace murvane {

namespace {

// Folds ASCII letters only. The loop ends at the shorter string, so the last comparison is true
// only when both end together: "Red" does not match "RedBrown".
bool SameNameNoCase(const char16_t* a, const char16_t* b) {
  for (; *a && *b; ++a, ++b) {
    const char16_t x = (*a >= u'A' && *a <= u'Z') ? static_cast<char16_t>(*a - u'A' + u'a') : *a;
    const char16_t y = (*b >= u'A' && *b <= u'Z') ? static_cast<char16_t>(*b - u'A' + u'a') : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

// Values are COLORREFs, 0x00BBGGRR, so the bytes run opposite to web notation: AliceBlue, #F0F8FF,
// is 0x00FFF8F0. Some colours appear under two names, such as Aqua and Cyan or Fuchsia and
// Magenta; a search by colour stops at whichever the list holds first.
const std::array<NamedColour, kNamedColourCount> kNamedColours = {{
    {0x00FFF8F0, u"AliceBlue"},
    {0x00D7EBFA, u"AntiqueWhite"},
    {0x00FFFF00, u"Aqua"},
    {0x00D4FF7F, u"Aquamarine"},
    {0x00FFFFF0, u"Azure"},
    {0x00DCF5F5, u"Beige"},
    {0x00C4E4FF, u"Bisque"},
    {0x00000000, u"Black"},
    {0x00CDEBFF, u"BlanchedAlmond"},
    {0x00FF0000, u"Blue"},
    {0x00E22B8A, u"BlueViolet"},
    {0x002A2AA5, u"Brown"},
    {0x0087B8DE, u"BurlyWood"},
    {0x00A09E5F, u"CadetBlue"},
    {0x0000FF7F, u"Chartreuse"},
    {0x001E69D2, u"Chocolate"},
    {0x00507FFF, u"Coral"},
    {0x00ED9564, u"CornflowerBlue"},
    {0x00DCF8FF, u"Cornsilk"},
    {0x003C14DC, u"Crimson"},
    {0x00FFFF00, u"Cyan"},
    {0x008B0000, u"DarkBlue"},
    {0x008B8B00, u"DarkCyan"},
    {0x000B86B8, u"DarkGoldenRod"},
    {0x00A9A9A9, u"DarkGray"},
    {0x00006400, u"DarkGreen"},
    {0x006BB7BD, u"DarkKhaki"},
    {0x008B008B, u"DarkMagenta"},
    {0x002F6B55, u"DarkOliveGreen"},
    {0x00008CFF, u"DarkOrange"},
    {0x00CC3299, u"DarkOrchid"},
    {0x0000008B, u"DarkRed"},
    {0x007A96E9, u"DarkSalmon"},
    {0x008FBC8F, u"DarkSeaGreen"},
    {0x008B3D48, u"DarkSlateBlue"},
    {0x004F4F2F, u"DarkSlateGray"},
    {0x00D1CE00, u"DarkTurquoise"},
    {0x00D30094, u"DarkViolet"},
    {0x009314FF, u"DeepPink"},
    {0x00FFBF00, u"DeepSkyBlue"},
    {0x00696969, u"DimGray"},
    {0x00FF901E, u"DodgerBlue"},
    {0x002222B2, u"FireBrick"},
    {0x00F0FAFF, u"FloralWhite"},
    {0x00228B22, u"ForestGreen"},
    {0x00FF00FF, u"Fuchsia"},
    {0x00DCDCDC, u"Gainsboro"},
    {0x00FFF8F8, u"GhostWhite"},
    {0x0000D7FF, u"Gold"},
    {0x0020A5DA, u"GoldenRod"},
    {0x00808080, u"Gray"},
    {0x00008000, u"Green"},
    {0x002FFFAD, u"GreenYellow"},
    {0x00F0FFF0, u"HoneyDew"},
    {0x00B469FF, u"HotPink"},
    {0x005C5CCD, u"IndianRed"},
    {0x0082004B, u"Indigo"},
    {0x00F0FFFF, u"Ivory"},
    {0x008CE6F0, u"Khaki"},
    {0x00FAE6E6, u"Lavender"},
    {0x00F5F0FF, u"LavenderBlush"},
    {0x0000FC7C, u"LawnGreen"},
    {0x00CDFAFF, u"LemonChiffon"},
    {0x00E6D8AD, u"LightBlue"},
    {0x008080F0, u"LightCoral"},
    {0x00FFFFE0, u"LightCyan"},
    {0x00D2FAFA, u"LightGoldenRodYellow"},
    {0x0090EE90, u"LightGreen"},
    {0x00D3D3D3, u"LightGrey"},
    {0x00C1B6FF, u"LightPink"},
    {0x007AA0FF, u"LightSalmon"},
    {0x00AAB220, u"LightSeaGreen"},
    {0x00FACE87, u"LightSkyBlue"},
    {0x00998877, u"LightSlateGray"},
    {0x00DEC4B0, u"LightSteelBlue"},
    {0x00E0FFFF, u"LightYellow"},
    {0x0000FF00, u"Lime"},
    {0x0032CD32, u"LimeGreen"},
    {0x00E6F0FA, u"Linen"},
    {0x00FF00FF, u"Magenta"},
    {0x00000080, u"Maroon"},
    {0x00AACD66, u"MediumAquaMarine"},
    {0x00CD0000, u"MediumBlue"},
    {0x00D355BA, u"MediumOrchid"},
    {0x00DB7093, u"MediumPurple"},
    {0x0071B33C, u"MediumSeaGreen"},
    {0x00EE687B, u"MediumSlateBlue"},
    {0x009AFA00, u"MediumSpringGreen"},
    {0x00CCD148, u"MediumTurquoise"},
    {0x008515C7, u"MediumVioletRed"},
    {0x00701919, u"MidnightBlue"},
    {0x00FAFFF5, u"MintCream"},
    {0x00E1E4FF, u"MistyRose"},
    {0x00B5E4FF, u"Moccasin"},
    {0x00ADDEFF, u"NavajoWhite"},
    {0x00800000, u"Navy"},
    {0x00E6F5FD, u"OldLace"},
    {0x00008080, u"Olive"},
    {0x00238E6B, u"OliveDrab"},
    {0x0000A5FF, u"Orange"},
    {0x000045FF, u"OrangeRed"},
    {0x00D670DA, u"Orchid"},
    {0x00AAE8EE, u"PaleGoldenRod"},
    {0x0098FB98, u"PaleGreen"},
    {0x00EEEEAF, u"PaleTurquoise"},
    {0x009370DB, u"PaleVioletRed"},
    {0x00D5EFFF, u"PapayaWhip"},
    {0x00B9DAFF, u"PeachPuff"},
    {0x003F85CD, u"Peru"},
    {0x00CBC0FF, u"Pink"},
    {0x00DDA0DD, u"Plum"},
    {0x00E6E0B0, u"PowderBlue"},
    {0x00800080, u"Purple"},
    {0x000000FF, u"Red"},
    {0x008F8FBC, u"RosyBrown"},
    {0x00E16941, u"RoyalBlue"},
    {0x0013458B, u"SaddleBrown"},
    {0x007280FA, u"Salmon"},
    {0x0060A4F4, u"SandyBrown"},
    {0x00578B2E, u"SeaGreen"},
    {0x00EEF5FF, u"SeaShell"},
    {0x002D52A0, u"Sienna"},
    {0x00C0C0C0, u"Silver"},
    {0x00EBCE87, u"SkyBlue"},
    {0x00CD5A6A, u"SlateBlue"},
    {0x00908070, u"SlateGray"},
    {0x00FAFAFF, u"Snow"},
    {0x007FFF00, u"SpringGreen"},
    {0x00B48246, u"SteelBlue"},
    {0x008CB4D2, u"Tan"},
    {0x00808000, u"Teal"},
    {0x00D8BFD8, u"Thistle"},
    {0x004763FF, u"Tomato"},
    {0x00D0E040, u"Turquoise"},
    {0x00EE82EE, u"Violet"},
    {0x00B3DEF5, u"Wheat"},
    {0x00FFFFFF, u"White"},
    {0x00F5F5F5, u"WhiteSmoke"},
    {0x0000FFFF, u"Yellow"},
    {0x0032CD9A, u"YellowGreen"},
}};

// Clears the list first, so calling it again does not double the entries. It gives up only when
// the control reports that it is out of space; the entries added until then stay.
void CColorPickerCB::FillColourList() {
  ResetContent();
  for (const NamedColour& c : kNamedColours)
    if (AddColourItem(c.name, c.colour) == CB_ERRSPACE) break;
}

int CColorPickerCB::AddColourItem(const char16_t* name, COLORREF colour) {
  const int index = AddString(name);
  // AddString returns the position the entry really got, so the colour lands on the right one even
  // in a sorted list. Negative values are CB_ERR or CB_ERRSPACE and go back to the caller.
  if (index >= 0) SetItemData(index, colour);
  return index;
}

COLORREF CColorPickerCB::GetSelColour() {
  const int sel = GetCurSel();
  // Without a selection the result is 0, which is also the value of Black; a caller that must tell
  // them apart has to check GetCurSel.
  return sel < 0 ? 0 : static_cast<COLORREF>(GetItemData(sel));
}

// Returns a pointer into the object's own buffer, so the text lasts only until the next call or
// the end of the object. It is empty when nothing is selected.
const char16_t* CColorPickerCB::GetSelColourName() {
  m_szColourName.fill(0);
  const int sel = GetCurSel();
  if (sel >= 0) {
    const std::u16string name = GetLBText(sel);
    // One place is kept for the terminating zero that fill(0) left there; a longer name is cut
    // short.
    const std::size_t n = std::min(name.size(), m_szColourName.size() - 1);
    std::copy_n(name.data(), n, m_szColourName.data());
  }
  return m_szColourName.data();
}

int CColorPickerCB::FindColour(COLORREF colour) const {
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (static_cast<COLORREF>(GetItemData(i)) == colour) return i;
  return CB_ERR;
}

int CColorPickerCB::FindName(const char16_t* name) const {
  if (!name) return CB_ERR;
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (SameNameNoCase(GetLBText(i).c_str(), name)) return i;
  return CB_ERR;
}

// When nothing matches, CB_ERR goes on to SetCurSel as -1, which clears the selection and returns
// CB_ERR.
int CColorPickerCB::SelectColour(COLORREF colour) { return SetCurSel(FindColour(colour)); }
int CColorPickerCB::SelectColourByName(const char16_t* name) { return SetCurSel(FindName(name)); }

// Removes one entry, the first with this colour; another name for the same colour stays.
// DeleteString returns the number of entries left, so 0 after the last one is a success and only
// CB_ERR counts as failure.
bool CColorPickerCB::RemoveColour(COLORREF colour) {
  const int i = FindColour(colour);
  return i >= 0 && DeleteString(static_cast<UINT>(i)) != CB_ERR;
}

bool CColorPickerCB::RemoveColourByName(const char16_t* name) {
  const int i = FindName(name);
  return i >= 0 && DeleteString(static_cast<UINT>(i)) != CB_ERR;
}

void CColorPickerCB::ExchangeColour(CDataExchange* dx, int id, COLORREF& colour) {
  HWND combo = dx ? dx->PrepareCtrl(id) : nullptr;
  if (!combo) return;
  // Saving copies the selected entry's colour into the variable, or 0 without a selection. Loading
  // selects the first entry with the variable's colour, or clears the selection when there is
  // none.
  if (dx->m_bSaveAndValidate) {
    const int sel = static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    colour = sel < 0 ? 0 : static_cast<COLORREF>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
    return;
  }
  const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  int found = CB_ERR;
  for (int i = 0; i < n && found < 0; ++i)
    if (static_cast<COLORREF>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == colour) found = i;
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void CColorPickerCB::ExchangeColourName(CDataExchange* dx, int id, std::u16string& name) {
  HWND combo = dx ? dx->PrepareCtrl(id) : nullptr;
  if (!combo) return;
  const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  auto text = [combo](int i) {
    const int len = static_cast<int>(::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
    // CB_GETLBTEXT also writes a terminating zero, which CB_GETLBTEXTLEN does not count, hence the
    // extra place. An error (-1) from either message is raised to 0, so a failed read yields an
    // empty string.
    std::u16string s(static_cast<std::size_t>(std::max(0, len)) + 1, u'\0');
    const int got = static_cast<int>(::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data())));
    s.resize(static_cast<std::size_t>(std::max(0, got)));
    return s;
  };
  if (dx->m_bSaveAndValidate) {
    const int sel = static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    // Without a selection the name becomes empty, replacing whatever the variable held.
    name = sel < 0 ? std::u16string() : text(sel);
    return;
  }
  int found = CB_ERR;
  for (int i = 0; i < n && found < 0; ++i)
    if (SameNameNoCase(text(i).c_str(), name.c_str())) found = i;
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void CColorPickerCB::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || !dis->hDC) return;
  HDC dc = dis->hDC;
  const RECT item = dis->rcItem;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
  // Inverts the three colour bytes and keeps the top byte 0, as a COLORREF needs: black text,
  // 0x00000000, turns into white, 0x00FFFFFF.
  if (selected) text = (~text) & 0x00FFFFFF;
  HBRUSH backBrush = ::CreateSolidBrush(back);
  ::FillRect(dc, &item, backBrush);
  ::DeleteObject(backBrush);
  // DrawFocusRect inverts pixels, so it has to follow the background fill, which would otherwise
  // wipe it out.
  if (dis->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &item);
  // An item ID of -1 means there is no entry to draw, as in an empty list; background and focus
  // frame are done by then.
  if (static_cast<int>(dis->itemID) == -1) return;

  const int width = item.right - item.left;
  // The swatch takes the left quarter of the row, inset by 2: in a row from x 0 to 200 it spans 2
  // to 50, and the name starts at 52.
  RECT swatch{item.left + 2, item.top + 2, item.left + width / 4, item.bottom - 2};
  const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
  const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
  // A disabled control shows grey for both swatch and name, hiding the entry's own colour.
  const COLORREF fill = disabled ? grey : static_cast<COLORREF>(dis->itemData);
  HBRUSH fillBrush = ::CreateSolidBrush(fill);
  ::FillRect(dc, &swatch, fillBrush);
  ::DeleteObject(fillBrush);
  ::FrameRect(dc, &swatch, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));

  const int len = static_cast<int>(::SendMessage(dis->hwndItem, CB_GETLBTEXTLEN, dis->itemID, 0));
  if (len <= 0) return;
  std::u16string name(static_cast<std::size_t>(len) + 1, u'\0');
  const int got = static_cast<int>(
      ::SendMessage(dis->hwndItem, CB_GETLBTEXT, dis->itemID, reinterpret_cast<LPARAM>(name.data())));
  // The device context belongs to the caller, so text colour and background mode are remembered
  // here and put back after drawing. Transparent mode keeps the filled row visible behind the
  // letters.
  const COLORREF oldText = ::SetTextColor(dc, disabled ? grey : text);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const INT tabStop = 50;
  ::TabbedTextOut(dc, item.left + width / 4 + 2, item.top + 2, name.c_str(), std::max(0, got), 1, &tabStop, 0);
  ::SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldText);
}

// Reduces the base result to the two values WM_CREATE knows: -1 destroys the window, 0 lets
// creation go on.
int CColorPickerCB::OnCreate(LPCREATESTRUCT cs) { return CComboBox::OnCreate(cs) == -1 ? -1 : 0; }

void CColorPickerCB::OnLButtonDown(UINT flags, CPoint point) {
  // Takes the focus before the base class handles the click, unless the control already has it.
  if (::GetFocus() != m_hWnd) SetFocus();
  CComboBox::OnLButtonDown(flags, point);
}

}  // namespace murvane
