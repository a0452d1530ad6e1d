#pragma once
// CButtonST: the framework's general push button. It subclasses a button
// (SubclassDlgItem on a template's button, or Create), switches it to
// owner-draw and paints an icon or bitmap (with an optional second image for
// the normal state), the caption, six state colours, a flat look whose border
// rises only under the mouse, an optional check-box behaviour, a tooltip, a
// drop-down menu, a link opened on click, its own cursor and sounds.
//
// Contract:
// - DWORD results: BTNST_OK 0; BTNST_INVALIDRESOURCE 1 (an image, cursor or
//   menu could not be loaded or measured); BTNST_FAILEDMASK 2; BTNST_INVALIDINDEX
//   3 (colour index above 5); BTNST_INVALIDALIGN 4 (alignment above 3);
//   BTNST_BADPARAM 5 (shade outside -255..255, SetBk without transparency or
//   DC); BTNST_INVALIDPRESSEDSTYLE 6. Every setter with a repaint argument
//   repaints the whole button when it is non-zero; a failing call changes nothing.
// - Images passed by handle become the button's: it destroys its icons,
//   bitmaps, masks, cursor and menu. Index 0 is the image shown hovered or
//   pressed, index 1 (optional) the normal one; BTNST_AUTO_GRAY (-2) and
//   BTNST_AUTO_DARKER (-3) as the second image make a grey or darker copy of
//   the first (grey = (int)(0.587 G + 0.299 R + 0.114 B) & 0xFF in all three
//   channels; darker = each channel c - c * 0.25, cut to an integer). Pixels of
//   the transparent colour (and black in icons) are kept.
// - The size of an icon is twice its hot spot, as the icon information reports it.
// - SetURL keeps at most 259 characters; a URL of 260 characters or more is
//   refused with BTNST_BADPARAM (the URL is cleared and nothing is stored). A
//   sound name of 260 characters or more is refused the same way (that sound's
//   record is cleared). Sounds play with no-wait and no-default-sound, as a
//   resource of the module given or else as a file, asynchronously on request.
// - Check-box mode comes from the template's style (type bits with the 2 bit:
//   check boxes, 3-state automatic boxes, group and push boxes); a default push
//   button sets the default flag. WM_GETDLGCODE answers the default-push-button
//   code (0x10) for the default button and 0x20 otherwise, never both.
// - Transparent mode copies the parent's pixels under the button once, on the
//   first paint; SetBk or DrawTransparent take them anew.
// - A click on a button with a URL opens it with the shell's "open" verb,
//   maximised, only when it is an http:, https:, ftp: or mailto: address; any
//   other text (a program, a document path) is not handed to the shell.
// - The drop-down menu (SetMenu) is tracked at the button's bottom-left
//   corner; a chosen command is posted to the menu owner as WM_COMMAND; no
//   choice posts nothing.
#include "brennic_api.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"

#define BTNST_OK 0
#define BTNST_INVALIDRESOURCE 1
#define BTNST_FAILEDMASK 2
#define BTNST_INVALIDINDEX 3
#define BTNST_INVALIDALIGN 4
#define BTNST_BADPARAM 5
#define BTNST_INVALIDPRESSEDSTYLE 6

#define BTNST_AUTO_GRAY (reinterpret_cast<HICON>(static_cast<intptr_t>(-2)))
#define BTNST_AUTO_DARKER (reinterpret_cast<HICON>(static_cast<intptr_t>(-3)))
#define BTNST_AUTO_GRAY_BMP (reinterpret_cast<HBITMAP>(static_cast<intptr_t>(-2)))
#define BTNST_AUTO_DARKER_BMP (reinterpret_cast<HBITMAP>(static_cast<intptr_t>(-3)))

class CToolTipCtrl;

class BRENNIC_API CButtonST : public CButton {
 public:
  enum { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT = 1, ST_ALIGN_HORIZ_RIGHT = 2, ST_ALIGN_OVERLAP = 3 };
  enum {
    BTNST_COLOR_BK_IN = 0,
    BTNST_COLOR_FG_IN = 1,
    BTNST_COLOR_BK_OUT = 2,
    BTNST_COLOR_FG_OUT = 3,
    BTNST_COLOR_BK_FOCUS = 4,
    BTNST_COLOR_FG_FOCUS = 5,
    BTNST_MAX_COLORS = 6
  };
  enum { BTNST_PRESSED_LEFTRIGHT = 0, BTNST_PRESSED_TOPBOTTOM = 1 };

  CButtonST();
  ~CButtonST() override;

  // ---- images ----
  DWORD SetIcon(int nIconIn, int nIconOut = 0);
  DWORD SetIcon(int nIconIn, int cxIconIn, int cyIconIn, int nIconOut = 0, int cxIconOut = 0, int cyIconOut = 0);
  DWORD SetIcon(HICON hIconIn, HICON hIconOut = nullptr);
  DWORD SetBitmaps(int nBitmapIn, COLORREF crTransColorIn, int nBitmapOut = 0, COLORREF crTransColorOut = 0);
  DWORD SetBitmaps(HBITMAP hBitmapIn, COLORREF crTransColorIn, HBITMAP hBitmapOut = nullptr,
                   COLORREF crTransColorOut = 0);
  void SizeToContent();

  // ---- look ----
  DWORD SetAlign(BYTE align, BOOL repaint = TRUE);
  DWORD SetPressedStyle(BYTE style, BOOL repaint = TRUE);
  DWORD SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
  DWORD DrawBorder(BOOL enable = TRUE, BOOL repaint = TRUE);
  DWORD DrawFlatFocus(BOOL drawFlatFocus, BOOL repaint = TRUE);
  DWORD SetAlwaysTrack(BOOL alwaysTrack = TRUE);
  DWORD SetColor(BYTE index, COLORREF color, BOOL repaint = TRUE);
  DWORD GetColor(BYTE index, COLORREF* color);
  DWORD SetDefaultColors(BOOL repaint = TRUE);
  DWORD OffsetColor(BYTE index, short shade, BOOL repaint = TRUE);
  DWORD DrawTransparent(BOOL repaint = FALSE);
  DWORD SetBk(CDC* dc);

  // ---- state ----
  void SetCheck(int check, BOOL repaint = TRUE);
  int GetCheck() const { return m_nCheck; }
  BOOL GetDefault() const { return m_bIsDefault; }

  // ---- behaviour ----
  DWORD SetBtnCursor(int nCursorId = 0, BOOL repaint = TRUE);
  DWORD SetMenu(UINT nMenu, HWND hParentWnd, BOOL repaint = TRUE);
  DWORD SetMenuCallback(HWND hWnd, UINT nMessage, LPARAM lParam = 0);
  DWORD SetURL(LPCTSTR url = nullptr);
  DWORD SetSound(LPCTSTR sound, HINSTANCE module = nullptr, BOOL onClick = FALSE, BOOL async = TRUE);
  void SetTooltipText(LPCTSTR text, BOOL activate = TRUE);
  void SetTooltipText(int nText, BOOL activate = TRUE);
  void ActivateTooltip(BOOL enable = TRUE);
  DWORD EnableBalloonTooltip();

  static short GetVersionI() { return 39; }
  static LPCTSTR GetVersionC() { return u"3.9"; }

  // Darkens each channel by factor (0 < factor <= 1); other factors leave the colour.
  static COLORREF DarkenColor(COLORREF color, double factor);

  // ---- inspection (tests and derived classes) ----
  BOOL IsHovered() const { return m_bMouseOnButton; }
  BOOL IsCheckBoxMode() const { return m_bIsCheckBox; }
  HBITMAP GetBitmapHandle(int index) const { return index == 0 || index == 1 ? m_csBitmaps[index].hBitmap : nullptr; }
  COLORREF GetBitmapTransparentColor(int index) const {
    return index == 0 || index == 1 ? m_csBitmaps[index].crTransparent : 0;
  }
  HICON GetIconHandle(int index) const { return index == 0 || index == 1 ? m_csIcons[index].hIcon : nullptr; }
  LPCTSTR GetURL() const { return m_szURL; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual DWORD OnDrawBackground(CDC* dc, CRect* rect);
  virtual DWORD OnDrawBorder(CDC* dc, CRect* rect);
  virtual void DrawTheIcon(CDC* dc, BOOL hasTitle, RECT* item, CRect* caption, BOOL pressed, BOOL disabled);
  virtual void DrawTheBitmap(CDC* dc, BOOL hasTitle, RECT* item, CRect* caption, BOOL pressed, BOOL disabled);
  virtual void DrawTheText(CDC* dc, LPCTSTR title, RECT* item, CRect* caption, BOOL pressed, BOOL disabled);

  void OnMouseMove(UINT flags, CPoint point) override;
  void OnKillFocus(CWnd* newWnd) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

  BOOL OnClicked();
  void CancelHover();
  void PaintBk(CDC* dc);
  void PrepareImageRect(BOOL hasTitle, RECT* item, CRect* caption, BOOL pressed, DWORD width, DWORD height,
                        CRect* image);
  HBITMAP CreateBitmapMask(HBITMAP source, DWORD width, DWORD height, COLORREF transparent);
  HBITMAP CreateGrayscaleBitmap(HBITMAP bitmap, DWORD width, DWORD height, COLORREF transparent);
  HBITMAP CreateDarkerBitmap(HBITMAP bitmap, DWORD width, DWORD height, COLORREF transparent);
  HICON CreateGrayscaleIcon(HICON icon);
  HICON CreateDarkerIcon(HICON icon);
  void FreeResources(BOOL checkForNull = TRUE);
  void Repaint(BOOL repaint);
  void InitToolTip();

  struct StIcon {
    HICON hIcon = nullptr;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
  };
  struct StBitmap {
    HBITMAP hBitmap = nullptr;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    HBITMAP hMask = nullptr;
    COLORREF crTransparent = 0;
  };
  struct StCallback {
    HWND hWnd = nullptr;
    UINT nMessage = 0;
    LPARAM lParam = 0;
  };
  struct StSound {
    TCHAR szSound[260] = {};
    LPCTSTR lpszSound = nullptr;
    HMODULE hMod = nullptr;
    DWORD dwFlags = 0;
  };

  BOOL m_bShowDisabledBitmap = TRUE;
  POINT m_ptImageOrg{3, 3};
  POINT m_ptPressedOffset{1, 1};
  BOOL m_bIsFlat = TRUE;
  BOOL m_bMouseOnButton = FALSE;
  BOOL m_bDrawTransparent = FALSE;
  BOOL m_bIsPressed = FALSE;
  BOOL m_bIsFocused = FALSE;
  BOOL m_bIsDisabled = FALSE;
  BOOL m_bIsDefault = FALSE;
  BOOL m_bIsCheckBox = FALSE;
  BYTE m_byAlign = ST_ALIGN_HORIZ;
  BOOL m_bDrawBorder = TRUE;
  BOOL m_bDrawFlatFocus = FALSE;
  COLORREF m_crColors[BTNST_MAX_COLORS] = {};
  HWND m_hParentWndMenu = nullptr;
  BOOL m_bMenuDisplayed = FALSE;
  HMENU m_hMenu = nullptr;
  HCURSOR m_hCursor = nullptr;
  CToolTipCtrl* m_pToolTip = nullptr;
  CDC m_dcBk;
  CBitmap m_bmpBk;
  HGDIOBJ m_pbmpOldBk = nullptr;
  BOOL m_bAlwaysTrack = TRUE;
  int m_nCheck = 0;
  UINT m_nTypeStyle = 0xF;
  DWORD m_dwToolTipStyle = 0;
  TCHAR m_szURL[260] = {};
  StIcon m_csIcons[2];
  StBitmap m_csBitmaps[2];
  StCallback m_csCallbacks;
  StSound m_csSounds[2];  // 0 hover, 1 click
};
