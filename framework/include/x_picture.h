#pragma once
// CxPicture, a static window showing a bitmap (or the part of a background
// bitmap under it) with an optional text, and CxEdit, CxComboBox, CxListBox,
// the standard controls wrapped so that layouts create every control with the
// framework's Create form: (x, y, w, h) or rectangle, parent, control id,
// creation flags, and a CWnd* that is not used.
//
// Creation flags (other bits are ignored):
//   bit        CxPicture                  CxEdit                   CxComboBox            CxListBox
//   0x1        SS_NOTIFY                  -                        -                     -
//   0x10       focus frame around text    WS_BORDER                WS_BORDER             WS_BORDER
//   0x20       WS_VISIBLE                 WS_VISIBLE               WS_VISIBLE            WS_VISIBLE
//   0x40       WS_DISABLED                WS_DISABLED              WS_DISABLED           WS_DISABLED
//   0x10000    -                          multi-line, both scroll  -                     -
//                                         bars, ES_WANTRETURN
//   0x20000    -                          ES_READONLY              CBS_DROPDOWNLIST      -
//   0x1000000  -                          ES_PASSWORD              -                     -
// Always: CxPicture is "STATIC" with SS_BITMAP and empty text, a child of the
// parent or a pop-up window without one; CxEdit has ES_AUTOHSCROLL; CxComboBox
// is CBS_DROPDOWN with CBS_AUTOHSCROLL, WS_VSCROLL and CBS_DISABLENOSCROLL.
// Each new window goes to the top of the z-order without moving or redrawing.
//
// CxPicture contract:
//  - The bitmap is kept as a handle (not copied, not deleted). Without a bitmap
//    the picture fills with the system button face colour.
//  - Position mode 0 draws the bitmap from its own top-left corner; non-zero
//    from the window's (x, y), so a bitmap of the whole parent shows its part
//    under the window.
//  - The text is a malloc copy owned by the picture. SetNumber and
//    SetTextWithInt print into a 50-character buffer: longer results are cut
//    at 49 characters. A text colour of -1 keeps the DC's colour.
//  - CxEdit::GetIntValue reads at most 29 characters of the window text.
#include "brennic_api.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"

class BRENNIC_API CxPicture : public CWnd, public CObject {
  DECLARE_DYNCREATE(CxPicture)

 public:
  explicit CxPicture(CWnd* owner = nullptr);
  ~CxPicture() override;

  // second -1 takes the first; the second colour is stored only.
  virtual void SetTextColor(COLORREF color, COLORREF second = CLR_INVALID, BOOL repaint = TRUE);
  virtual int SetBitmap(LPCTSTR path, BYTE mode);  // placeholder of the control interface: 0
  using CWnd::Create;
  virtual BOOL Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags,
                      CWnd* unused = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* unused = nullptr);
  virtual void ShowWindow2(int show);
  using CWnd::RedrawWindow;
  // Invalidates the picture's rectangle in the owner (or parent), then the picture; 1.
  virtual BOOL RedrawWindow(BOOL erase);
  virtual int SendUserDecision(int decision);  // 0
  // Transparent background mode; the null stock brush.
  virtual HBRUSH CtlColor(CDC* dc, UINT kind);

  // Keeps the handle, takes width and height as the picture's size; 1.
  int SetBitmap(HBITMAP bitmap, int width, int height, int positionMode = 0);
  HBITMAP GetBitmap() const { return m_hBitmap; }
  void SetText(LPCTSTR text, BOOL repaint = TRUE);
  void SetTextWithInt(int value, BOOL repaint = TRUE);
  // prefix, n, suffix with "%s%02d%s" (digits 2), "%s%03d%s" (digits 3) or "%s%d%s".
  void SetNumber(int n, BOOL repaint = TRUE, LPCTSTR prefix = nullptr, LPCTSTR suffix = nullptr, int digits = 0);
  int GetNumber() const { return m_nNumber; }
  LPCTSTR GetText() const { return m_pszText; }
  // w or h below 1 take the picture's width or height.
  void SetTextArea(int x, int y, int w, int h, UINT format = 37);
  void SetTextAlign(UINT format) { m_nTextFormat = format; }
  // Weight 700/400, ANSI character set, Swiss family; 1 when the font exists.
  BOOL SetFontFace(LPCTSTR face, int height, BOOL bold = FALSE, BYTE italic = 0, BYTE underline = 0,
                   BYTE strikeOut = 0, BOOL antialiased = TRUE);
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
  // Plain operations, not bound to messages.
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  using CWnd::OnEraseBkgnd;
  BOOL OnEraseBkgnd(CDC* dc);
  void Clean();

 protected:
  void OnPaint() override;

 private:
  CRect TextRect() const;

 public:
  COLORREF m_crText = 0;
  COLORREF m_crText2 = 0;
  CFont m_Font;
  BOOL m_bFocusRect = FALSE;
  CWnd* m_pOwner = nullptr;
  UINT m_nID = 0;
  int m_nPosMode = 0;
  HBITMAP m_hBitmap = nullptr;
  int m_nX = 0;
  int m_nY = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CRect m_rcWindow;
  DWORD m_dwStyle = 0;
  UINT m_nTextFormat = 37;
  int m_nNumber = 0;
  LPTSTR m_pszText = nullptr;
  int m_nTextX = 0;
  int m_nTextY = 0;
  int m_nTextW = 0;
  int m_nTextH = 0;
  int m_nTextLen = 0;
};

// The geometry every wrapped control remembers.
struct BRENNIC_API CxControlPlace {
  UINT m_nID = 0;
  int m_nX = 0;
  int m_nY = 0;
  CRect m_rcWindow;
  void Remember(const RECT& r, UINT id) {
    m_nID = id;
    m_nX = r.left;
    m_nY = r.top;
    m_rcWindow = r;
  }
};

class BRENNIC_API CxEdit : public CEdit, public CxControlPlace {
 public:
  CxEdit() = default;
  ~CxEdit() override;
  virtual int SetBitmap(LPCTSTR path, BYTE mode);  // 0
  using CEdit::Create;
  virtual BOOL Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags,
                      CWnd* unused = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* unused = nullptr);
  virtual void ShowWindow2(int show);
  // The leading decimal number of the window text (at most 29 characters read); 0 when none.
  int GetIntValue() const;
  void SetTextWithInt(int value);
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
};

class BRENNIC_API CxComboBox : public CComboBox, public CxControlPlace {
 public:
  CxComboBox() = default;
  ~CxComboBox() override;
  virtual int SetBitmap(LPCTSTR path, BYTE mode);  // 0
  using CComboBox::Create;
  virtual BOOL Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags,
                      CWnd* unused = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* unused = nullptr);
  virtual void ShowWindow2(int show);
  // Kept for the layouts' shared interface; the combo box is not skinned.
  void SetSkin(HBITMAP, HBITMAP, HBITMAP, HBITMAP, HBITMAP, HBITMAP, HBITMAP) {}
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
};

class BRENNIC_API CxListBox : public CListBox, public CxControlPlace {
 public:
  CxListBox() = default;
  ~CxListBox() override;
  virtual int SetBitmap(LPCTSTR path, BYTE mode);  // 0
  using CListBox::Create;
  virtual BOOL Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags,
                      CWnd* unused = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* unused = nullptr);
  virtual void ShowWindow2(int show);
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
};
