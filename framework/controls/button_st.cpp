// CButtonST: an owner-drawn push button with images, state colours, a flat
// look, check-box mode, tooltip, drop-down menu, link, cursor and sounds.
#include "button_st.h"

#include <algorithm>
#include <cstring>

#include "link_target.h"
#include "platform/base/tchar.h"
#include "platform/sys/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "platform/ui/sound.h"

namespace {

constexpr size_t kTextBuffer = 260;  // URL and sound names, with the terminator

// The bitmap's size; FALSE when it cannot be read.
BOOL BitmapSize(HBITMAP bitmap, DWORD* width, DWORD* height) {
  BITMAP bm{};
  if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return FALSE;
  *width = static_cast<DWORD>(bm.bmWidth);
  *height = static_cast<DWORD>(bm.bmHeight);
  return TRUE;
}

// A grey or darker copy of `bitmap`: pixels equal to `keep` (and, for icons,
// black ones) stay as they are, every other pixel goes through `change`.
template <class Change>
HBITMAP RecolouredCopy(HBITMAP bitmap, DWORD width, DWORD height, COLORREF keep, bool keepBlack, Change change) {
  // A new bitmap is made and the source is only read, which lets callers use the source as the
  // normal image beside it.
  HBITMAP copy = platform::ui::CreateBitmap32(static_cast<int>(width), static_cast<int>(height), 0, 255);
  if (!copy) return nullptr;
  for (int y = 0; y < static_cast<int>(height); ++y) {
    for (int x = 0; x < static_cast<int>(width); ++x) {
      COLORREF pixel = 0;
      BYTE alpha = 255;
      platform::ui::GetBitmapPixel(bitmap, x, y, &pixel, &alpha);
      pixel &= 0x00FFFFFF;
      // For bitmaps the transparent colour must survive the recolouring, because CreateBitmapMask
      // later looks for exactly that colour in the copy.
      const bool kept = keepBlack ? pixel == 0 : pixel == keep;
      platform::ui::SetBitmapPixel(copy, x, y, kept ? pixel : change(pixel), alpha);
    }
  }
  return copy;
}

COLORREF GreyOf(COLORREF pixel) {
  // The weights add up to 1, so white stays white. RGB(200, 100, 50) gives 58.7 + 59.8 + 5.7 =
  // 124.2 and so grey 124.
  const double sum = 0.587 * GetGValue(pixel) + 0.299 * GetRValue(pixel) + 0.114 * GetBValue(pixel);
  const BYTE v = static_cast<BYTE>(static_cast<int>(sum) & 0xFF);
  return RGB(v, v, v);
}

// Takes a quarter off each channel: 200 becomes 150.
COLORREF DarkerOf(COLORREF pixel) { return CButtonST::DarkenColor(pixel, 0.25); }

// A grey or darker icon: the colour bitmap recoloured, the mask reused.
template <class Change>
HICON RecolouredIcon(HICON icon, Change change) {
  ICONINFO info{};
  // The two bitmaps returned here are copies that belong to the caller, hence the deletions at the
  // end on success and failure alike.
  if (!icon || !::GetIconInfo(icon, &info)) return nullptr;
  HICON result = nullptr;
  DWORD width = 0, height = 0;
  // An icon without a colour bitmap gives null, which SetIcon reports as an invalid resource.
  if (info.hbmColor && BitmapSize(info.hbmColor, &width, &height)) {
    HBITMAP colour = RecolouredCopy(info.hbmColor, width, height, 0, true, change);
    if (colour) {
      // The hot spot is carried over because IconSize derives the size from it. The new icon gets
      // its own copy of the bitmaps, so colour can be deleted afterwards.
      ICONINFO made{TRUE, info.xHotspot, info.yHotspot, info.hbmMask, colour};
      result = ::CreateIconIndirect(&made);
      ::DeleteObject(colour);
    }
  }
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return result;
}

// The icon's size as the button measures it: twice the hot spot.
BOOL IconSize(HICON icon, DWORD* width, DWORD* height) {
  // An icon's hot spot is its centre, so 16, 16 stands for 32 by 32.
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return FALSE;
  *width = info.xHotspot * 2;
  *height = info.yHotspot * 2;
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return TRUE;
}

// A bitmap resource of the module that holds it; null when there is none.
HBITMAP LoadBitmapResource(int id) {
  HMODULE module = nullptr;
  HRSRC res = platform::FindResourceInChain(MAKEINTRESOURCE(id), RT_BITMAP, &module);
  if (!res) return nullptr;
  HGLOBAL data = ::LoadResource(module, res);
  const void* bytes = data ? ::LockResource(data) : nullptr;
  const DWORD size = ::SizeofResource(module, res);
  // The locked resource memory belongs to the module and is not freed here.
  return bytes && size ? platform::ui::LoadBitmapFromMemory(bytes, size) : nullptr;
}

HICON LoadIconResource(int id, int cx, int cy) {
  HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON);
  // With a size of 0 and no default-size flag, LoadImage takes the size stored in the resource.
  return static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, cx, cy, 0));
}

}  // namespace

CButtonST::CButtonST() {
  // A start value until PreSubclassWindow reads the real type from the window.
  m_nTypeStyle = BS_TYPEMASK;
  SetDefaultColors(FALSE);
}

CButtonST::~CButtonST() {
  // A bitmap cannot be deleted while it is selected, so the cached background is taken out of its
  // DC before the members are destroyed.
  if (m_dcBk.m_hDC && m_pbmpOldBk) ::SelectObject(m_dcBk, m_pbmpOldBk);
  FreeResources();
  if (m_hCursor) ::DestroyCursor(m_hCursor);
  if (m_hMenu) ::DestroyMenu(m_hMenu);
  delete m_pToolTip;
}

void CButtonST::Repaint(BOOL repaint) {
  // The setters all end here, and the window test lets them be called before the button has a
  // window.
  if (repaint && m_hWnd && ::IsWindow(m_hWnd)) Invalidate();
}

// ---- attaching ------------------------------------------------------------------------------
void CButtonST::PreSubclassWindow() {
  // The type must be read first: owner-draw occupies the same style bits, so the ModifyStyle call
  // below overwrites it.
  const UINT style = GetButtonStyle();
  m_nTypeStyle = style & BS_TYPEMASK;
  if (m_nTypeStyle & BS_CHECKBOX) m_bIsCheckBox = TRUE;
  // The window can no longer show that it is the default button once it is owner-drawn.
  // m_bIsDefault remembers it for WM_GETDLGCODE and for the black frame.
  if (m_nTypeStyle == BS_DEFPUSHBUTTON) {
    m_bIsDefault = TRUE;
    m_nTypeStyle = BS_PUSHBUTTON;
  }
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
  CButton::PreSubclassWindow();
}

BOOL CButtonST::PreTranslateMessage(MSG* msg) {
  // The tooltip is made at the first message and has to see the mouse messages to know when to
  // appear.
  InitToolTip();
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->RelayEvent(msg);
  // A quick second click arrives as a double click; turned into a press, it works the button
  // again.
  if (msg->message == WM_LBUTTONDBLCLK) msg->message = WM_LBUTTONDOWN;
  return CButton::PreTranslateMessage(msg);
}

// ---- messages -------------------------------------------------------------------------------
LRESULT CButtonST::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSELEAVE:
    case WM_CANCELMODE: {
      // The base class handles the message first and its result is returned; the button's own
      // reaction comes after it.
      const LRESULT r = CButton::WindowProc(message, wParam, lParam);
      CancelHover();
      return r;
    }
    case WM_ACTIVATE: {
      const LRESULT r = CButton::WindowProc(message, wParam, lParam);
      if (LOWORD(wParam) == WA_INACTIVE) CancelHover();
      return r;
    }
    case WM_ENABLE: {
      const LRESULT r = CButton::WindowProc(message, wParam, lParam);
      if (!wParam) {
        if (HWND parent = ::GetParent(m_hWnd)) {
          // A disabled window gets no keys, so the focus is sent to the next tab stop, or to the
          // parent when there is no other one.
          HWND next = ::GetNextDlgTabItem(parent, m_hWnd, FALSE);
          ::SetFocus(next && next != m_hWnd ? next : parent);
        }
        CancelHover();
      }
      return r;
    }
    case WM_GETDLGCODE: {
      UINT code = static_cast<UINT>(CButton::WindowProc(message, wParam, lParam));
      // The base class cannot tell default from normal on an owner-drawn button, so both bits are
      // replaced according to m_bIsDefault.
      code &= ~static_cast<UINT>(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
      return code | (m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    case WM_SYSCOLORCHANGE: {
      const LRESULT r = CButton::WindowProc(message, wParam, lParam);
      // The cached background shows the old colours and is dropped; PaintBk takes a new one. The
      // order matters: deselect the bitmap, delete the DC, then the bitmap. The pointer becomes
      // null so that it is not selected again later.
      if (m_dcBk.m_hDC && m_pbmpOldBk) ::SelectObject(m_dcBk, std::exchange(m_pbmpOldBk, nullptr));
      m_dcBk.DeleteDC();
      m_bmpBk.DeleteObject();
      // This also replaces colours set through SetColor or OffsetColor with the system ones.
      SetDefaultColors();
      return r;
    }
    // Dialogs send this message to move the default state between buttons. The state is noted
    // here, and the type passed on is owner-draw, since the plain type would end the button's own
    // painting.
    case BM_SETSTYLE: {
      const UINT type = static_cast<UINT>(wParam) & BS_TYPEMASK;
      if (type == BS_PUSHBUTTON) m_bIsDefault = FALSE;
      if (type == BS_DEFPUSHBUTTON) m_bIsDefault = TRUE;
      const WPARAM owner = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW;
      const LRESULT r = CButton::WindowProc(message, owner, lParam);
      Repaint(LOWORD(lParam) != 0);
      return r;
    }
    case BM_SETCHECK:
      // The undetermined state counts as checked. SetCheck ignores the call unless the button is
      // in check-box mode.
      SetCheck(wParam == BST_CHECKED || wParam == BST_INDETERMINATE ? 1 : 0, TRUE);
      return 0;
    case BM_GETCHECK: return m_nCheck;
    default: return CButton::WindowProc(message, wParam, lParam);
  }
}

BOOL CButtonST::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Notifications meant for the parent are offered to the button first. OnClicked returns FALSE,
  // so the parent still gets the click.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) return OnClicked();
  if (message == WM_CTLCOLORBTN) {
    // An empty brush keeps the system from filling the background under the button's own drawing.
    if (result) *result = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

BOOL CButtonST::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_hCursor) {
    ::SetCursor(m_hCursor);
    return TRUE;
  }
  return CButton::OnSetCursor(wnd, hitTest, message);
}

void CButtonST::OnKillFocus(CWnd* newWnd) {
  CButton::OnKillFocus(newWnd);
  CancelHover();
}

void CButtonST::CancelHover() {
  // Hover is tracked for flat buttons alone, so others need no repaint here.
  if (m_bIsFlat && m_bMouseOnButton) {
    m_bMouseOnButton = FALSE;
    Invalidate();
  }
}

void CButtonST::OnMouseMove(UINT flags, CPoint point) {
  CButton::OnMouseMove(flags, point);
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  const HWND under = ::WindowFromPoint(screen);
  // A pointer dragged in with the left button down, after a press that began elsewhere, does not
  // light the button.
  if ((flags & MK_LBUTTON) && !m_bMouseOnButton) return;
  if (!m_bIsFlat) return;
  if (under == m_hWnd) {
    // Entered once per visit, because m_bMouseOnButton stays set until CancelHover. Unless
    // m_bAlwaysTrack is set, a window of this thread must be active.
    if (!m_bMouseOnButton && (m_bAlwaysTrack || ::GetActiveWindow())) {
      m_bMouseOnButton = TRUE;
      Invalidate();
      if (m_csSounds[0].lpszSound) ::PlaySound(m_csSounds[0].lpszSound, m_csSounds[0].hMod, m_csSounds[0].dwFlags);
      // A leave request is used up when it fires, so each visit places a new one. The resulting
      // WM_MOUSELEAVE ends the hover through CancelHover.
      TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
      ::TrackMouseEvent(&tme);
    }
  } else {
    CancelHover();
  }
}

// Takes the first action that applies: toggle the check, show the menu, or open the link. A check
// box with a menu therefore just toggles.
BOOL CButtonST::OnClicked() {
  SetFocus();
  if (m_csSounds[1].lpszSound) ::PlaySound(m_csSounds[1].lpszSound, m_csSounds[1].hMod, m_csSounds[1].dwFlags);
  if (m_bIsCheckBox) {
    m_nCheck = !m_nCheck;
    Invalidate();
  } else if (m_hMenu) {
    RECT window{};
    GetWindowRect(&window);
    // DrawItem draws the button pressed while this is set. It is set before TrackPopupMenu because
    // that call does not return until the menu closes.
    m_bMenuDisplayed = TRUE;
    Invalidate();
    HMENU popup = ::GetSubMenu(m_hMenu, 0);
    // Sent, not posted, so the receiving window can adjust the popup before it is shown.
    if (m_csCallbacks.hWnd)
      ::SendMessage(m_csCallbacks.hWnd, m_csCallbacks.nMessage, reinterpret_cast<WPARAM>(popup),
                    m_csCallbacks.lParam);
    // The flags make the call return the chosen command instead of sending it; 0 means that
    // nothing was chosen.
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD,
                         window.left, window.bottom, 0, m_hParentWndMenu, nullptr));
    m_bMenuDisplayed = FALSE;
    Invalidate();
    // Posted, so that the command runs after this click has been fully handled.
    if (command) ::PostMessage(m_hParentWndMenu, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  } else if (m_szURL[0] && brennic::controls::IsOpenableLinkTarget(m_szURL)) {
    ::ShellExecute(nullptr, u"open", m_szURL, nullptr, nullptr, SW_SHOWMAXIMIZED);
  }
  // Not treated as handled, whichever branch ran, so the parent is told of the click as well.
  return FALSE;
}

// ---- painting -------------------------------------------------------------------------------
void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  if (!dc) return;
  if (m_bIsCheckBox) {
    // A checked box stays drawn as pressed after the mouse button is released.
    m_bIsPressed = (dis->itemState & ODS_SELECTED) || m_nCheck;
  } else {
    m_bIsPressed = (dis->itemState & ODS_SELECTED) != 0;
    if (m_hMenu) m_bIsPressed = m_bIsPressed || m_bMenuDisplayed;
  }
  m_bIsFocused = (dis->itemState & ODS_FOCUS) != 0;
  m_bIsDisabled = (dis->itemState & ODS_DISABLED) != 0;

  // OnDrawBackground may shrink this rectangle, and the border and focus rectangle then follow it
  // inwards. The caption starts from the full item instead and is narrowed by the image.
  CRect itemRect(dis->rcItem);
  dc->SetBkMode(TRANSPARENT);
  if (m_bDrawTransparent)
    PaintBk(dc);
  else
    OnDrawBackground(dc, &itemRect);
  OnDrawBorder(dc, &itemRect);

  const std::u16string title = GetWindowText();
  CRect captionRect(dis->rcItem);
  // Icons and bitmaps exclude each other, since SetIcon and SetBitmaps both free all images first.
  // Either one takes its share of captionRect before the text is placed.
  if (m_csIcons[0].hIcon) DrawTheIcon(dc, !title.empty(), &dis->rcItem, &captionRect, m_bIsPressed, m_bIsDisabled);
  if (m_csBitmaps[0].hBitmap) {
    dc->SetBkColor(RGB(255, 255, 255));
    DrawTheBitmap(dc, !title.empty(), &dis->rcItem, &captionRect, m_bIsPressed, m_bIsDisabled);
  }
  if (!title.empty()) DrawTheText(dc, title.c_str(), &dis->rcItem, &captionRect, m_bIsPressed, m_bIsDisabled);

  if ((!m_bIsFlat || m_bDrawFlatFocus) && m_bIsFocused) {
    CRect focusRect = itemRect;
    focusRect.DeflateRect(3, 3);
    dc->DrawFocusRect(&focusRect);
  }
}

DWORD CButtonST::OnDrawBackground(CDC* dc, CRect* rect) {
  if (!m_bIsFlat && (m_bIsFocused || m_bIsDefault)) {
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(rect, &black);
    // Changes the caller's rectangle, so that OnDrawBorder draws inside the black frame.
    rect->DeflateRect(1, 1);
  }
  // Hover and press come before focus, and focus before the normal colour. DrawTheText chooses in
  // the same order, so text and background match.
  const COLORREF color = (m_bMouseOnButton || m_bIsPressed) ? m_crColors[BTNST_COLOR_BK_IN]
                         : m_bIsFocused                     ? m_crColors[BTNST_COLOR_BK_FOCUS]
                                                            : m_crColors[BTNST_COLOR_BK_OUT];
  dc->FillSolidRect(rect, color);
  return BTNST_OK;
}

DWORD CButtonST::OnDrawBorder(CDC* dc, CRect* rect) {
  if (m_bIsPressed) {
    // A pressed flat button gets a sunken edge, dark at top left and light at bottom right; any
    // other gets a single shadow line.
    if (m_bIsFlat) {
      if (m_bDrawBorder) dc->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
      CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
      dc->FrameRect(rect, &shadow);
    }
    return BTNST_OK;
  }
  if (!m_bIsFlat) {
    CPen hilight(PS_SOLID, 0, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen light(PS_SOLID, 0, ::GetSysColor(COLOR_3DLIGHT));
    CPen shadow(PS_SOLID, 0, ::GetSysColor(COLOR_BTNSHADOW));
    CPen dark(PS_SOLID, 0, ::GetSysColor(COLOR_3DDKSHADOW));
    // The old pen is kept and put back at the end, because the four pens are destroyed on leaving
    // this block and must not be selected then.
    HGDIOBJ oldPen = ::SelectObject(*dc, hilight);
    // Two nested bevels, the light sides first and the dark ones after them. LineTo leaves out its
    // end point, which is why the strokes end one pixel beyond the last one wanted.
    dc->MoveTo(rect->left, rect->bottom - 1);
    dc->LineTo(rect->left, rect->top);
    dc->LineTo(rect->right, rect->top);
    ::SelectObject(*dc, light);
    dc->MoveTo(rect->left + 1, rect->bottom - 1);
    dc->LineTo(rect->left + 1, rect->top + 1);
    dc->LineTo(rect->right, rect->top + 1);
    ::SelectObject(*dc, dark);
    dc->MoveTo(rect->left, rect->bottom - 1);
    dc->LineTo(rect->right - 1, rect->bottom - 1);
    dc->LineTo(rect->right - 1, rect->top - 1);
    ::SelectObject(*dc, shadow);
    dc->MoveTo(rect->left + 1, rect->bottom - 2);
    dc->LineTo(rect->right - 2, rect->bottom - 2);
    dc->LineTo(rect->right - 2, rect->top);
    ::SelectObject(*dc, oldPen);
  } else if (m_bMouseOnButton && m_bDrawBorder) {
    // Here the colours are the reverse of the pressed case, so the button seems to rise under the
    // pointer.
    dc->Draw3dRect(rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  }
  return BTNST_OK;
}

// Places the image in the item and takes the space it uses out of caption, which DrawTheText gets
// next. With no title the image is centred and caption is left alone.
void CButtonST::PrepareImageRect(BOOL hasTitle, RECT* item, CRect* caption, BOOL pressed, DWORD width, DWORD height,
                                 CRect* image) {
  const LONG w = static_cast<LONG>(width), h = static_cast<LONG>(height);
  image->CopyRect(item);
  switch (m_byAlign) {
    case ST_ALIGN_HORIZ:
      if (!hasTitle) {
        image->left += (image->Width() - w) / 2;
      } else {
        image->left += m_ptImageOrg.x;
        // With an origin of 3 and an image 32 wide, the caption starts 35 pixels further right.
        caption->left += w + m_ptImageOrg.x;
      }
      // Centres by half the spare height: an image 32 high in an item 40 high moves down by 4.
      image->top += (image->Height() - h) / 2;
      break;
    case ST_ALIGN_HORIZ_RIGHT: {
      CRect client;
      GetClientRect(&client);
      if (!hasTitle) {
        image->left += (image->Width() - w) / 2;
      } else {
        // The right edge is set before the left one, since Width() reads both. With a caption of 0
        // to 100, an image 32 wide and an origin of 3, the caption becomes 3 to 65 and the image
        // starts at 65.
        caption->right = caption->Width() - w - m_ptImageOrg.x;
        caption->left = m_ptImageOrg.x;
        image->left = client.Width() - m_ptImageOrg.x - w;
        image->top += (image->Height() - h) / 2;
      }
      break;
    }
    case ST_ALIGN_VERT:
      image->left += (image->Width() - w) / 2;
      if (!hasTitle) {
        image->top += (image->Height() - h) / 2;
      } else {
        image->top = m_ptImageOrg.y;
        // The image sits above the text, so the caption gives up the image's height at its top.
        caption->top += h;
      }
      break;
    // Image and text share the whole item, and the text is drawn over the image.
    case ST_ALIGN_OVERLAP:
    default: break;
  }
  // The shift shows the push. A check box is left out because its pressed look can last.
  if (pressed && !m_bIsCheckBox) image->OffsetRect(m_ptPressedOffset.x, m_ptPressedOffset.y);
}

void CButtonST::DrawTheIcon(CDC* dc, BOOL hasTitle, RECT* item, CRect* caption, BOOL pressed, BOOL disabled) {
  // Entry 1 is the image for the idle state and entry 0 the one for hover and press. Without a
  // second image entry 0 serves for both. A check box ignores hover here, so its image tells the
  // checked state.
  const int index = (m_csIcons[1].hIcon && !pressed && (!m_bMouseOnButton || m_bIsCheckBox)) ? 1 : 0;
  CRect image;
  PrepareImageRect(hasTitle, item, caption, pressed, m_csIcons[index].dwWidth, m_csIcons[index].dwHeight, &image);
  // The draw-state call gets the rectangle's remaining size: the icon shows at
  // its own size, cut where that rectangle ends.
  const int w = static_cast<int>(m_csIcons[index].dwWidth), h = static_cast<int>(m_csIcons[index].dwHeight);
  const bool cut = w > image.Width() || h > image.Height();
  // The clip region is saved and restored just when it is narrowed, so the text drawn next is not
  // cut as well.
  const int saved = cut ? ::SaveDC(*dc) : 0;
  if (cut) ::IntersectClipRect(*dc, image.left, image.top, image.right, image.bottom);
  ::DrawState(*dc, nullptr, nullptr, reinterpret_cast<LPARAM>(m_csIcons[index].hIcon), 0, image.left, image.top, w,
              h, DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
  if (cut) ::RestoreDC(*dc, saved);
}

void CButtonST::DrawTheBitmap(CDC* dc, BOOL hasTitle, RECT* item, CRect* caption, BOOL pressed, BOOL disabled) {
  // The same choice as for icons: entry 1 when idle, entry 0 otherwise.
  const int index = (m_csBitmaps[1].hBitmap && !pressed && (!m_bMouseOnButton || m_bIsCheckBox)) ? 1 : 0;
  const StBitmap& bmp = m_csBitmaps[index];
  const int w = static_cast<int>(bmp.dwWidth), h = static_cast<int>(bmp.dwHeight);
  CRect image;
  PrepareImageRect(hasTitle, item, caption, pressed, bmp.dwWidth, bmp.dwHeight, &image);

  HDC bitmapDC = ::CreateCompatibleDC(*dc);
  HGDIOBJ oldBitmap = ::SelectObject(bitmapDC, bmp.hBitmap);
  HDC maskDC = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldMask = ::SelectObject(maskDC, bmp.hMask);
  // The disabled look needs one finished bitmap for DrawState, so image and mask are first
  // combined on white. Otherwise they go straight to the target: AND keeps it where the mask is
  // white, and OR adds the image, which is black there.
  if (disabled && m_bShowDisabledBitmap) {
    HDC composeDC = ::CreateCompatibleDC(*dc);
    HBITMAP composed = ::CreateCompatibleBitmap(*dc, w, h);
    // The bitmap is taken out of this DC again before DrawState gets it, as a bitmap can be
    // selected into one DC at a time.
    HGDIOBJ oldComposed = ::SelectObject(composeDC, composed);
    const RECT all{0, 0, w, h};
    platform::ui::FillSolidRect(composeDC, &all, RGB(255, 255, 255));
    ::SetBkColor(composeDC, RGB(255, 255, 255));
    ::BitBlt(composeDC, 0, 0, w, h, maskDC, 0, 0, SRCAND);
    ::BitBlt(composeDC, 0, 0, w, h, bitmapDC, 0, 0, SRCPAINT);
    ::SelectObject(composeDC, oldComposed);
    ::DeleteDC(composeDC);
    ::DrawState(*dc, nullptr, nullptr, reinterpret_cast<LPARAM>(composed), 0, image.left, image.top, w, h,
                DST_BITMAP | DSS_DISABLED);
    ::DeleteObject(composed);
  } else {
    ::BitBlt(*dc, image.left, image.top, w, h, maskDC, 0, 0, SRCAND);
    ::BitBlt(*dc, image.left, image.top, w, h, bitmapDC, 0, 0, SRCPAINT);
  }
  ::SelectObject(maskDC, oldMask);
  ::DeleteDC(maskDC);
  ::SelectObject(bitmapDC, oldBitmap);
  ::DeleteDC(bitmapDC);
}

void CButtonST::DrawTheText(CDC* dc, LPCTSTR title, RECT*, CRect* caption, BOOL pressed, BOOL disabled) {
  // Moves with the image, by the same offset and under the same condition.
  if (pressed && !m_bIsCheckBox) caption->OffsetRect(m_ptPressedOffset.x, m_ptPressedOffset.y);
  // The next call shrinks caption to the size of the wrapped text without drawing. The saved
  // rectangle then serves to centre it: text 60 wide in a space of 100 moves right by 20.
  const CRect centre = *caption;
  ::DrawText(*dc, title, -1, caption, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
  caption->OffsetRect((centre.Width() - caption->Width()) / 2, (centre.Height() - caption->Height()) / 2);
  dc->SetBkMode(TRANSPARENT);
  if (disabled) {
    // The engraved look comes from a light copy one pixel to the lower right with a dark copy
    // drawn over it at the proper place.
    caption->OffsetRect(1, 1);
    dc->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
    ::DrawText(*dc, title, -1, caption, DT_WORDBREAK | DT_CENTER);
    caption->OffsetRect(-1, -1);
    dc->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
    ::DrawText(*dc, title, -1, caption, DT_WORDBREAK | DT_CENTER);
    return;
  }
  if (m_bMouseOnButton || pressed) {
    dc->SetTextColor(m_crColors[BTNST_COLOR_FG_IN]);
    dc->SetBkColor(m_crColors[BTNST_COLOR_BK_IN]);
  } else if (m_bIsFocused) {
    dc->SetTextColor(m_crColors[BTNST_COLOR_FG_FOCUS]);
    dc->SetBkColor(m_crColors[BTNST_COLOR_BK_FOCUS]);
  } else {
    dc->SetTextColor(m_crColors[BTNST_COLOR_FG_OUT]);
    dc->SetBkColor(m_crColors[BTNST_COLOR_BK_OUT]);
  }
  ::DrawText(*dc, title, -1, caption, DT_WORDBREAK | DT_CENTER);
}

void CButtonST::PaintBk(CDC* dc) {
  HWND parent = ::GetParent(m_hWnd);
  CRect client, window;
  GetClientRect(&client);
  GetWindowRect(&window);
  // Converts one point, the left and top members, which lie next to each other as in a POINT. The
  // right and bottom stay in screen coordinates and are not used.
  if (parent) ::ScreenToClient(parent, reinterpret_cast<POINT*>(&window.left));
  // The parent's pixels at the button's place are copied once and reused for later paints.
  // Whatever makes them out of date has to drop the copy, as DrawTransparent, SetBk and
  // WM_SYSCOLORCHANGE do.
  if (!m_dcBk.m_hDC && parent) {
    HDC parentDC = ::GetDC(parent);
    if (parentDC) {
      CDC* pdc = CDC::FromHandle(parentDC);
      m_dcBk.CreateCompatibleDC(pdc);
      m_bmpBk.CreateCompatibleBitmap(pdc, client.Width(), client.Height());
      m_pbmpOldBk = ::SelectObject(m_dcBk, m_bmpBk);
      ::BitBlt(m_dcBk, 0, 0, client.Width(), client.Height(), parentDC, window.left, window.top, SRCCOPY);
      ::ReleaseDC(parent, parentDC);
    }
  }
  if (m_dcBk.m_hDC) ::BitBlt(*dc, 0, 0, client.Width(), client.Height(), m_dcBk, 0, 0, SRCCOPY);
}

// ---- images ---------------------------------------------------------------------------------
void CButtonST::FreeResources(BOOL checkForNull) {
  for (StIcon& icon : m_csIcons) {
    // The two automatic values are markers and not real handles, so they must not reach
    // DestroyIcon.
    if (icon.hIcon && icon.hIcon != BTNST_AUTO_GRAY && icon.hIcon != BTNST_AUTO_DARKER) ::DestroyIcon(icon.hIcon);
    // Resetting the record makes a second call harmless, such as the one from the destructor.
    icon = StIcon{};
  }
  for (StBitmap& bmp : m_csBitmaps) {
    if (bmp.hBitmap && bmp.hBitmap != BTNST_AUTO_GRAY_BMP && bmp.hBitmap != BTNST_AUTO_DARKER_BMP)
      ::DeleteObject(bmp.hBitmap);
    if (bmp.hMask) ::DeleteObject(bmp.hMask);
    bmp = StBitmap{};
  }
  (void)checkForNull;
}

DWORD CButtonST::SetIcon(int nIconIn, int nIconOut) { return SetIcon(nIconIn, 0, 0, nIconOut, 0, 0); }

DWORD CButtonST::SetIcon(int nIconIn, int cxIconIn, int cyIconIn, int nIconOut, int cxIconOut, int cyIconOut) {
  HICON in = LoadIconResource(nIconIn, cxIconIn, cyIconIn);
  HICON out = nullptr;
  // The ids -2 and -3 ask for a grey or a darker copy of the first icon, and 0 means no second
  // icon.
  if (nIconOut == -2)
    out = BTNST_AUTO_GRAY;
  else if (nIconOut == -3)
    out = BTNST_AUTO_DARKER;
  else if (nIconOut != 0)
    out = LoadIconResource(nIconOut, cxIconOut, cyIconOut);
  return SetIcon(in, out);
}

// The button takes over both icons and destroys them when they are replaced. A null first icon
// clears all images and still succeeds.
DWORD CButtonST::SetIcon(HICON hIconIn, HICON hIconOut) {
  // The old images go before the new ones are looked at, so an icon that the button already holds
  // must not be passed in again.
  FreeResources();
  if (hIconIn) {
    m_csIcons[0].hIcon = hIconIn;
    if (!IconSize(hIconIn, &m_csIcons[0].dwWidth, &m_csIcons[0].dwHeight)) {
      FreeResources();
      return BTNST_INVALIDRESOURCE;
    }
    if (hIconOut) {
      if (hIconOut == BTNST_AUTO_GRAY)
        hIconOut = CreateGrayscaleIcon(hIconIn);
      else if (hIconOut == BTNST_AUTO_DARKER)
        hIconOut = CreateDarkerIcon(hIconIn);
      // Stored before the check, so that FreeResources also destroys it when its size cannot be
      // read. A copy that could not be made is null and ends there too.
      m_csIcons[1].hIcon = hIconOut;
      if (!hIconOut || !IconSize(hIconOut, &m_csIcons[1].dwWidth, &m_csIcons[1].dwHeight)) {
        FreeResources();
        return BTNST_INVALIDRESOURCE;
      }
    }
  }
  Repaint(TRUE);
  return BTNST_OK;
}

DWORD CButtonST::SetBitmaps(int nBitmapIn, COLORREF crTransColorIn, int nBitmapOut, COLORREF crTransColorOut) {
  HBITMAP in = LoadBitmapResource(nBitmapIn);
  HBITMAP out = nullptr;
  if (nBitmapOut == -2)
    out = BTNST_AUTO_GRAY_BMP;
  else if (nBitmapOut == -3)
    out = BTNST_AUTO_DARKER_BMP;
  else if (nBitmapOut != 0)
    out = LoadBitmapResource(nBitmapOut);
  return SetBitmaps(in, crTransColorIn, out, crTransColorOut);
}

// Takes over both bitmaps, as SetIcon does with icons, and changes their pixels when the masks are
// built. A null first bitmap clears the images and returns BTNST_OK.
DWORD CButtonST::SetBitmaps(HBITMAP hBitmapIn, COLORREF crTransColorIn, HBITMAP hBitmapOut,
                            COLORREF crTransColorOut) {
  FreeResources();
  if (!hBitmapIn) {
    Repaint(TRUE);
    return BTNST_OK;
  }
  StBitmap& in = m_csBitmaps[0];
  in.hBitmap = hBitmapIn;
  in.crTransparent = crTransColorIn;
  if (!BitmapSize(hBitmapIn, &in.dwWidth, &in.dwHeight)) {
    FreeResources();
    return BTNST_INVALIDRESOURCE;
  }
  if (hBitmapOut) {
    // The copy is made before any mask, because CreateBitmapMask blackens the transparent pixels
    // of its source. The copy keeps the first bitmap's transparent colour, hence the assignment
    // below.
    if (hBitmapOut == BTNST_AUTO_GRAY_BMP) {
      hBitmapOut = CreateGrayscaleBitmap(hBitmapIn, in.dwWidth, in.dwHeight, crTransColorIn);
      crTransColorOut = crTransColorIn;
    } else if (hBitmapOut == BTNST_AUTO_DARKER_BMP) {
      hBitmapOut = CreateDarkerBitmap(hBitmapIn, in.dwWidth, in.dwHeight, crTransColorIn);
      crTransColorOut = crTransColorIn;
    }
    StBitmap& out = m_csBitmaps[1];
    out.hBitmap = hBitmapOut;
    out.crTransparent = crTransColorOut;
    // Also catches a copy that could not be created, as BitmapSize fails on null.
    if (!BitmapSize(hBitmapOut, &out.dwWidth, &out.dwHeight)) {
      FreeResources();
      return BTNST_INVALIDRESOURCE;
    }
  }
  // Done last, when both bitmaps and their sizes are known to be good. If one mask fails,
  // everything is released and the button has no image.
  for (StBitmap& bmp : m_csBitmaps) {
    if (!bmp.hBitmap) continue;
    bmp.hMask = CreateBitmapMask(bmp.hBitmap, bmp.dwWidth, bmp.dwHeight, bmp.crTransparent);
    if (!bmp.hMask) {
      FreeResources();
      return BTNST_FAILEDMASK;
    }
  }
  Repaint(TRUE);
  return BTNST_OK;
}

HBITMAP CButtonST::CreateBitmapMask(HBITMAP source, DWORD width, DWORD height, COLORREF transparent) {
  // Monochrome as the drawing layer keeps it: white (1) where the image is
  // transparent, black (0) elsewhere; the image's transparent pixels turn black.
  HBITMAP mask = platform::ui::CreateBitmap32(static_cast<int>(width), static_cast<int>(height), 0, 255);
  if (!mask) return nullptr;
  // The high byte is cut off, because the pixels are compared as plain 24-bit colours.
  transparent &= 0x00FFFFFF;
  for (int y = 0; y < static_cast<int>(height); ++y) {
    for (int x = 0; x < static_cast<int>(width); ++x) {
      COLORREF pixel = 0;
      BYTE alpha = 255;
      // A pixel that cannot be read keeps the mask's black and counts as part of the image.
      if (!platform::ui::GetBitmapPixel(source, x, y, &pixel, &alpha)) continue;
      if ((pixel & 0x00FFFFFF) == transparent) {
        platform::ui::SetBitmapPixel(mask, x, y, RGB(255, 255, 255), 255);
        platform::ui::SetBitmapPixel(source, x, y, 0, 255);
      }
    }
  }
  return mask;
}

HBITMAP CButtonST::CreateGrayscaleBitmap(HBITMAP bitmap, DWORD width, DWORD height, COLORREF transparent) {
  // RecolouredCopy compares with 24-bit pixels, so the key is cut to 24 bits here; otherwise a set
  // high byte would stop every match.
  return RecolouredCopy(bitmap, width, height, transparent & 0x00FFFFFF, false, GreyOf);
}

HBITMAP CButtonST::CreateDarkerBitmap(HBITMAP bitmap, DWORD width, DWORD height, COLORREF transparent) {
  return RecolouredCopy(bitmap, width, height, transparent & 0x00FFFFFF, false, DarkerOf);
}

HICON CButtonST::CreateGrayscaleIcon(HICON icon) { return RecolouredIcon(icon, GreyOf); }
HICON CButtonST::CreateDarkerIcon(HICON icon) { return RecolouredIcon(icon, DarkerOf); }

COLORREF CButtonST::DarkenColor(COLORREF color, double factor) {
  // A factor of 0.25 turns 200 into 150, and 1.0 gives black. A factor outside this range returns
  // the colour unchanged.
  if (factor > 0.0 && factor <= 1.0) {
    const auto dark = [factor](BYTE c) { return static_cast<BYTE>(c - c * factor); };
    return RGB(dark(GetRValue(color)), dark(GetGValue(color)), dark(GetBValue(color)));
  }
  return color;
}

// Fits the button to its first image and leaves the title out of account. With no image nothing
// changes.
void CButtonST::SizeToContent() {
  DWORD w = 0, h = 0;
  if (m_csIcons[0].hIcon) {
    w = m_csIcons[0].dwWidth;
    h = m_csIcons[0].dwHeight;
  } else if (m_csBitmaps[0].hBitmap) {
    w = m_csBitmaps[0].dwWidth;
    h = m_csBitmaps[0].dwHeight;
  } else {
    return;
  }
  // With no offset, the image starts at the edge of a button that is now exactly its size.
  m_ptImageOrg = POINT{0, 0};
  if (m_hWnd)
    ::SetWindowPos(m_hWnd, nullptr, -1, -1, static_cast<int>(w), static_cast<int>(h),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

// ---- look -----------------------------------------------------------------------------------
DWORD CButtonST::SetAlign(BYTE align, BOOL repaint) {
  // The value is unsigned, so one upper bound is enough.
  if (align > ST_ALIGN_OVERLAP) return BTNST_INVALIDALIGN;
  m_byAlign = align;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::SetPressedStyle(BYTE style, BOOL repaint) {
  if (style == BTNST_PRESSED_LEFTRIGHT)
    m_ptPressedOffset = POINT{1, 1};
  else if (style == BTNST_PRESSED_TOPBOTTOM)
    m_ptPressedOffset = POINT{0, 2};
  else
    return BTNST_INVALIDPRESSEDSTYLE;
  Repaint(repaint);
  // The new offset is applied to image and text alike at the next pressed paint.
  return BTNST_OK;
}

DWORD CButtonST::SetFlat(BOOL flat, BOOL repaint) {
  m_bIsFlat = flat;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::DrawBorder(BOOL enable, BOOL repaint) {
  m_bDrawBorder = enable;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::DrawFlatFocus(BOOL drawFlatFocus, BOOL repaint) {
  m_bDrawFlatFocus = drawFlatFocus;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::SetAlwaysTrack(BOOL alwaysTrack) {
  m_bAlwaysTrack = alwaysTrack;
  return BTNST_OK;
}

DWORD CButtonST::SetColor(BYTE index, COLORREF color, BOOL repaint) {
  if (index >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
  m_crColors[index] = color;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::GetColor(BYTE index, COLORREF* color) {
  if (index >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
  if (!color) return BTNST_BADPARAM;
  *color = m_crColors[index];
  return BTNST_OK;
}

// Used by the constructor, which passes FALSE as no window exists yet, and again when the system
// colours change.
DWORD CButtonST::SetDefaultColors(BOOL repaint) {
  m_crColors[BTNST_COLOR_BK_IN] = ::GetSysColor(COLOR_BTNFACE);
  m_crColors[BTNST_COLOR_FG_IN] = ::GetSysColor(COLOR_BTNTEXT);
  m_crColors[BTNST_COLOR_BK_OUT] = ::GetSysColor(COLOR_BTNFACE);
  m_crColors[BTNST_COLOR_FG_OUT] = ::GetSysColor(COLOR_BTNTEXT);
  m_crColors[BTNST_COLOR_BK_FOCUS] = ::GetSysColor(COLOR_BTNFACE);
  m_crColors[BTNST_COLOR_FG_FOCUS] = ::GetSysColor(COLOR_BTNTEXT);
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::OffsetColor(BYTE index, short shade, BOOL repaint) {
  if (index >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
  if (shade < -255 || shade > 255) return BTNST_BADPARAM;
  const COLORREF c = m_crColors[index];
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  int offset = shade;
  // All channels move by the same amount, limited by the one that reaches its end first, so their
  // differences remain. RGB(200, 230, 100) with shade 40 moves by 25, to 225, 255, 125.
  if (shade > 0) offset = std::min({static_cast<int>(shade), 255 - r, 255 - g, 255 - b});
  // The same limit downwards: the offset stops where the smallest channel reaches 0.
  if (shade < 0) offset = std::max({static_cast<int>(shade), -r, -g, -b});
  m_crColors[index] = RGB(r + offset, g + offset, b + offset);
  Repaint(repaint);
  return BTNST_OK;
}

// Switches to the parent's pixels as background and drops the cached copy, so the next paint takes
// a new one. Call it again when the picture behind the button has changed.
DWORD CButtonST::DrawTransparent(BOOL repaint) {
  m_bDrawTransparent = TRUE;
  if (m_dcBk.m_hDC && m_pbmpOldBk) ::SelectObject(m_dcBk, std::exchange(m_pbmpOldBk, nullptr));
  m_dcBk.DeleteDC();
  m_bmpBk.DeleteObject();
  Repaint(repaint);
  return BTNST_OK;
}

// Fills the cache from a DC that the caller supplies instead of from the screen. DrawTransparent
// must come first: without it this call is refused, and a later one would throw the copy away.
DWORD CButtonST::SetBk(CDC* dc) {
  if (!m_bDrawTransparent || !dc || !m_hWnd) return BTNST_BADPARAM;
  if (m_dcBk.m_hDC && m_pbmpOldBk) ::SelectObject(m_dcBk, std::exchange(m_pbmpOldBk, nullptr));
  m_dcBk.DeleteDC();
  m_bmpBk.DeleteObject();
  CRect client, window;
  GetClientRect(&client);
  GetWindowRect(&window);
  // The source position is the button's place in the parent's client area, so dc has to hold a
  // picture laid out from the parent's client origin.
  if (HWND parent = ::GetParent(m_hWnd)) ::ScreenToClient(parent, reinterpret_cast<POINT*>(&window.left));
  m_dcBk.CreateCompatibleDC(dc);
  m_bmpBk.CreateCompatibleBitmap(dc, client.Width(), client.Height());
  m_pbmpOldBk = ::SelectObject(m_dcBk, m_bmpBk);
  ::BitBlt(m_dcBk, 0, 0, client.Width(), client.Height(), *dc, window.left, window.top, SRCCOPY);
  return BTNST_OK;
}

// ---- state and behaviour --------------------------------------------------------------------
void CButtonST::SetCheck(int check, BOOL repaint) {
  if (!m_bIsCheckBox) return;
  m_nCheck = check != 0 ? 1 : 0;
  Repaint(repaint);
}

DWORD CButtonST::SetBtnCursor(int nCursorId, BOOL repaint) {
  // The old cursor goes first. If the new one cannot be loaded, the button has none, and
  // OnSetCursor falls back to the base class.
  if (m_hCursor) ::DestroyCursor(std::exchange(m_hCursor, nullptr));
  if (nCursorId) {
    HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(nCursorId), RT_GROUP_CURSOR);
    m_hCursor = static_cast<HCURSOR>(::LoadImage(module, MAKEINTRESOURCE(nCursorId), IMAGE_CURSOR, 0, 0, 0));
    if (!m_hCursor) return BTNST_INVALIDRESOURCE;
  }
  Repaint(repaint);
  return BTNST_OK;
}

// An id of 0 removes the menu. hParentWnd owns the popup while it is shown and receives the chosen
// command.
DWORD CButtonST::SetMenu(UINT nMenu, HWND hParentWnd, BOOL repaint) {
  if (m_hMenu) ::DestroyMenu(std::exchange(m_hMenu, nullptr));
  m_hParentWndMenu = nullptr;
  // Cleared so that a button losing its menu is not left drawn as pressed.
  m_bMenuDisplayed = FALSE;
  if (nMenu) {
    m_hMenu = ::LoadMenu(nullptr, nMenu);
    if (!m_hMenu) return BTNST_INVALIDRESOURCE;
    m_hParentWndMenu = hParentWnd;
  }
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::SetMenuCallback(HWND hWnd, UINT nMessage, LPARAM lParam) {
  m_csCallbacks = StCallback{hWnd, nMessage, lParam};
  return BTNST_OK;
}

DWORD CButtonST::SetURL(LPCTSTR url) {
  // Clearing comes before the checks, so a null or refused text leaves no link behind. The zeros
  // also end the copied text, which is copied without a terminator.
  std::fill(std::begin(m_szURL), std::end(m_szURL), TCHAR{0});
  if (!url) return BTNST_OK;
  const size_t n = tcslen(url);
  if (n >= kTextBuffer) return BTNST_BADPARAM;  // refused: the buffer holds 259 characters
  std::copy_n(url, n, m_szURL);
  return BTNST_OK;
}

DWORD CButtonST::SetSound(LPCTSTR sound, HINSTANCE module, BOOL onClick, BOOL async) {
  // Entry 1 is played on a click, entry 0 when the pointer enters a flat button.
  StSound& record = m_csSounds[onClick ? 1 : 0];
  // Reset first, so a null or refused name leaves this event silent.
  record = StSound{};
  if (!sound) return BTNST_OK;
  // A resource number is passed in place of a pointer and must not be read as a string.
  if (!IS_INTRESOURCE(sound)) {
    const size_t n = tcslen(sound);
    if (n >= kTextBuffer) return BTNST_BADPARAM;  // refused: the buffer holds 259 characters
    std::copy_n(sound, n, record.szSound);
    // Points into the record itself, so the name lives as long as the button does. Copying the
    // record elsewhere would leave the pointer aimed at this one.
    record.lpszSound = record.szSound;
  } else {
    record.lpszSound = sound;
  }
  record.hMod = module;
  // With a module the name is looked up among its resources, without one it is a file name.
  // SND_NODEFAULT keeps the system's default sound from playing when nothing is found.
  record.dwFlags = SND_NODEFAULT | SND_NOWAIT | (module ? SND_RESOURCE : SND_FILENAME);
  // Without this flag PlaySound returns when the sound has ended, which holds up the mouse or
  // click handling.
  if (async) record.dwFlags |= SND_ASYNC;
  return BTNST_OK;
}

// ---- tooltip --------------------------------------------------------------------------------
void CButtonST::InitToolTip() {
  // Does nothing until there is a window, and keeps an existing tooltip. The first message through
  // PreTranslateMessage may therefore be what creates it.
  if (m_pToolTip || !m_hWnd) return;
  m_pToolTip = new CToolTipCtrl;
  m_pToolTip->Create(this, m_dwToolTipStyle);
  // Stays inactive until SetTooltipText or ActivateTooltip turns it on.
  m_pToolTip->Activate(FALSE);
  // A width limit also makes the tooltip wrap long text and obey line breaks.
  m_pToolTip->SetMaxTipWidth(400);
}

void CButtonST::SetTooltipText(LPCTSTR text, BOOL activate) {
  if (!text) return;
  InitToolTip();
  if (!m_pToolTip) return;
  // The button registers one tool, with id 1, covering the client area as it is at that moment.
  // Later calls just change its text.
  if (m_pToolTip->GetToolCount() == 0) {
    CRect client;
    GetClientRect(&client);
    m_pToolTip->AddTool(this, text, &client, 1);
  }
  m_pToolTip->UpdateTipText(text, this, 1);
  m_pToolTip->Activate(activate);
}

void CButtonST::SetTooltipText(int nText, BOOL activate) {
  TCHAR buffer[256] = {};
  // A missing or empty string leaves the present tooltip as it is.
  if (::AfxLoadString(static_cast<UINT>(nText), buffer, 256) > 0 && buffer[0]) SetTooltipText(buffer, activate);
}

void CButtonST::ActivateTooltip(BOOL enable) {
  // Without a registered text there is nothing to show, so the call is ignored.
  if (!m_pToolTip || m_pToolTip->GetToolCount() == 0) return;
  m_pToolTip->Activate(enable);
}

DWORD CButtonST::EnableBalloonTooltip() {
  // Takes effect when InitToolTip creates the tooltip, so it must be called before the first
  // message or text does that.
  m_dwToolTipStyle |= TTS_BALLOON;
  return BTNST_OK;
}
