#pragma once
// CPictureCtrl shows one frame of a horizontal image strip over a background
// bitmap and can step through the frames on a timer (busy indicators, small
// animations). CPictureCtrl2 shows one image of a list, chosen by index or from
// a value mapped onto the list, over a background colour or bitmap, with a text.
// Both are "STATIC" windows made with the framework's Create form: child,
// clipping siblings, empty text; flags 0x10 border, 0x20 visible, 0x40
// disabled, 0x1 notify style; the new window goes to the top of the z-order.
//
// CPictureCtrl contract:
//  - Bitmaps given as handles are kept, not copied; those it loads from files
//    (Initialize with names) or is told it owns (SetBkImage/SetFrontImage) are
//    deleted by Clean and the destructor, each only when it is owned.
//  - The frame drawn is the current one (plus 1 while pressed when the frame
//    step is above 1); outside 0 ... count - 1 nothing is drawn, so a negative
//    index keeps the control blank. Without a background the frame is on black.
//  - Timer id 1 shows the next frame every period. With hide-after-loop, the
//    wrap that ends the first loop and every tick after it keep the last frame
//    and count one tick; the tick that reaches the limit stops the timer and
//    hides the window.
//
// CPictureCtrl2 contract:
//  - List entries are owned by the list; their bitmaps are deleted by Clean
//    unless added as not owned. A null bitmap is refused (-1).
//  - A background colour of -1 (the initial value) fills with the system button
//    face; so does an error background colour of -1 while an error is shown.
//  - The error text keeps at most 249 characters; texts printed by
//    SetTextWithInt/SetTextWithDouble/SetIntValue/SetValue are cut at 29.
//  - The error text and error text colour are stored, not drawn.
#include <vector>

#include "brennic_api.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

class BRENNIC_API CPictureCtrl : public CWnd {
 public:
  CPictureCtrl();
  ~CPictureCtrl() override;

  using CWnd::Create;
  virtual BOOL Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags,
                      CWnd* unused = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* unused = nullptr);

  // Images not owned; transparent -1 for none. 1.
  int Initialize(HBITMAP background, HBITMAP strip, int frameW, int frameH, int count, int x, int y,
                 int startIndex, COLORREF transparent = CLR_INVALID);
  // Each non-empty file name is loaded; the images are owned. 1.
  int Initialize(LPCTSTR backgroundFile, LPCTSTR stripFile, int frameW, int frameH, int count, int x, int y,
                 int startIndex, COLORREF transparent = CLR_INVALID);
  void SetBkImage(HBITMAP bitmap, BOOL owned = FALSE, BOOL repaint = TRUE);
  // A non-zero sizeMode replaces the size mode.
  void SetFrontImage(HBITMAP bitmap, int srcW, int srcH, BOOL owned = FALSE, BOOL repaint = TRUE, int sizeMode = 0);
  void SetImageGap(BYTE step, BOOL advanceOnClick = FALSE) {
    m_nStep = step;
    m_bAdvanceOnClick = advanceOnClick;
  }
  // A positive index is clamped to count - 1; a negative one is kept (nothing drawn).
  int SetImageIndex(int index, BOOL repaint = TRUE);
  int SetIntValue(int index, BOOL repaint = TRUE) { return SetImageIndex(index, repaint); }
  int SetNumber(int index, BOOL repaint = TRUE) { return SetImageIndex(index, repaint); }
  int GetCurImageIndex() const { return m_nCurIndex; }
  int GetNextImageIndex(BOOL wrap) const;
  int SetNextImageIndex(BOOL wrap = TRUE, BOOL repaint = TRUE);
  // One animation step (see the contract).
  void ShowNextImage(BOOL repaint = TRUE);
  void HideOnOneLoopEnded(BOOL enable, int ticks);
  // show: 1 shows and raises the window, 0 hides it, other values leave it.
  UINT_PTR StartTimer(BOOL start, int periodMs, int show = -1);
  void SetSoundData(BYTE* wave, UINT flags = 1) {
    m_pSound = wave;
    m_nSoundFlags = flags;
  }
  int PlayClickSound();
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
  void Refresh();
  void Clean();
  int GetLastDrawnIndex() const { return m_nLastDrawn; }
  BOOL IsLoopEnded() const { return m_bLoopEnded; }

 protected:
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;

 public:
  UINT m_nID = 0;
  int m_nX = 0;
  int m_nY = 0;
  CRect m_rcWindow;
  int m_nWidth = 0;
  int m_nHeight = 0;
  COLORREF m_crTransparent = CLR_INVALID;
  int m_nSizeMode = 0;
  int m_nFrameW = 0;
  int m_nFrameH = 0;
  int m_nFrameX = 0;
  int m_nFrameY = 0;
  BYTE m_bOwned = 0;  // bit 0 background, bit 1 strip
  BOOL m_bPressed = FALSE;
  BOOL m_bNotify = FALSE;
  HBITMAP m_hBackground = nullptr;
  HBITMAP m_hStrip = nullptr;
  int m_nStripSrcW = 0;
  int m_nStripSrcH = 0;
  BOOL m_bHideAfterLoop = FALSE;
  BOOL m_bLoopEnded = FALSE;
  int m_nTicks = 0;
  int m_nTickLimit = 0;
  BYTE* m_pSound = nullptr;
  UINT m_nSoundFlags = 1;
  UINT_PTR m_nTimer = 0;
  BYTE m_nStep = 1;
  BOOL m_bAdvanceOnClick = FALSE;
  int m_nCurIndex = 0;
  int m_nCount = 0;
  int m_nLastDrawn = -1;
};

class BRENNIC_API CPictureCtrl2 : public CWnd {
 public:
  struct ImageEntry {
    BYTE notOwned;
    int x, y, w, h;
    HBITMAP bitmap;
  };

  CPictureCtrl2();
  ~CPictureCtrl2() override;

  using CWnd::Create;
  virtual BOOL Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags,
                      CWnd* unused = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* unused = nullptr);

  // The new entry's index; -1 for a null bitmap.
  int AddImage(HBITMAP bitmap, int x = 0, int y = 0, int w = 0, int h = 0, BOOL notOwned = FALSE);
  int GetImageCount() const { return m_nCount; }
  int SetImageIndex(int index, BOOL repaint = TRUE);
  // Taken only when 0 <= index < count; returns the current index.
  int SetPos(int index, BOOL repaint = TRUE);
  int GetPos() const { return m_nCurIndex; }
  int GetCurImageIndex() const { return m_nCurIndex; }
  void SetValueRange(double min, double max, BOOL rangeMode = TRUE);
  int SetIntValue(int value, BOOL repaint = TRUE);
  double SetValue(double value, LPCTSTR format, BOOL repaint = TRUE);
  int SetNumber(int n, BOOL repaint = TRUE);
  void ShowNextImage(BOOL repaint = TRUE);
  UINT_PTR StartTimer(BOOL start, int periodMs);

  void SetBkImage(HBITMAP bitmap, BOOL owned = FALSE, int srcW = 0, int srcH = 0);
  void SetBkImageSize(int srcW, int srcH, BOOL stretch);
  void UseColorOnDrawBkg(int on, BOOL repaint = TRUE);
  void UseBkImageOnDrawBkg(BOOL repaint = TRUE) { UseColorOnDrawBkg(0, repaint); }
  void ShowImageToCenter(BOOL on) { m_bCenterImage = on; }
  void SetHideOnTouch(BOOL on) { m_bHideOnTouch = on; }
  void SetBgColor(BYTE r, BYTE g, BYTE b, BOOL repaint = TRUE) { SetBgColor(RGB(r, g, b), repaint); }
  void SetBgColor(COLORREF color, BOOL repaint = TRUE);
  void SetErrorBgColor(BYTE r, BYTE g, BYTE b, BOOL repaint = TRUE, int mode = 0) {
    SetErrorBgColor(RGB(r, g, b), repaint, mode);
  }
  void SetErrorBgColor(COLORREF color, BOOL repaint = TRUE, int mode = 0);
  void SetErrorTextColor(BYTE r, BYTE g, BYTE b, BOOL repaint = TRUE, int mode = 0);
  void SetErrorColor(COLORREF background, COLORREF text, int colorFlag, BOOL repaint = TRUE, int mode = 0);
  void SetErrorCode(int code, LPCTSTR text, int colorFlag, BOOL repaint = TRUE);
  int GetErrorCode() const { return m_nErrorCode; }
  LPCTSTR GetErrorText() const { return m_szErrorText; }

  void SetText(LPCTSTR text, BOOL repaint = TRUE);
  LPCTSTR GetText() const { return m_pszText; }
  void SetTextArea(int x, int y, int w, int h, UINT format = 2085);
  void SetTextArea(const RECT& rect, UINT format = 2085);
  void SetTextAreaWithMargin(const RECT& margins, UINT format = 2085);
  void SetTextWithMargin(LPCTSTR text, const RECT& margins, UINT format = 2085, BOOL repaint = TRUE);
  void SetTextWithInt(int value, BOOL repaint = TRUE);
  void SetTextWithDouble(LPCTSTR format, double value, BOOL repaint = TRUE);
  void SetTextColor(COLORREF color, COLORREF second = CLR_INVALID, BOOL repaint = TRUE);
  BOOL SetFontFace(LPCTSTR face, int height, BOOL bold = FALSE, BYTE italic = 0, BYTE underline = 0,
                   BYTE strikeOut = 0, BOOL antialiased = TRUE);
  void SetOptions(int bits) { m_nOptions = bits; }
  void SetSoundData(BYTE* wave, UINT flags = 1) {
    m_pSound = wave;
    m_nSoundFlags = flags;
  }
  int PlayClickSound();
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  void Refresh();
  void Clean();
  int GetLastDrawnIndex() const { return m_nLastDrawn; }

 protected:
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnLButtonDown(UINT flags, CPoint point) override;

 private:
  void RepaintIfVisible(BOOL repaint);
  void SetPrinted(const TCHAR* text, BOOL repaint);

 public:
  int m_nErrorMode = 0;
  BOOL m_bColorBackground = FALSE;
  BOOL m_bCenterImage = FALSE;
  BOOL m_bStretchBackground = FALSE;
  int m_nErrorCode = 0;
  TCHAR m_szErrorText[250] = {};
  COLORREF m_crBackground = CLR_INVALID;
  COLORREF m_crErrorBackground = CLR_INVALID;
  COLORREF m_crErrorText = CLR_INVALID;
  BYTE* m_pSound = nullptr;
  UINT m_nSoundFlags = 1;
  UINT m_nID = 0;
  int m_nX = 0;
  int m_nY = 0;
  CRect m_rcWindow;
  CRect m_rcText;
  int m_nWidth = 0;
  int m_nHeight = 0;
  UINT m_nTextFormat = 2085;
  COLORREF m_crText = 0;
  COLORREF m_crText2 = 0;
  CFont m_Font;
  LPTSTR m_pszText = nullptr;
  BOOL m_bTextAreaValid = FALSE;
  BOOL m_bHideOnTouch = FALSE;
  int m_nOptions = 0;  // 0x2: focus frame around the text
  int m_nBkSrcW = 0;
  int m_nBkSrcH = 0;
  BOOL m_bBkOwned = FALSE;
  HBITMAP m_hBackground = nullptr;
  std::vector<ImageEntry> m_Images;
  BOOL m_bRangeMode = FALSE;
  UINT_PTR m_nTimer = 0;
  double m_dMin = 0;
  double m_dMax = 0;
  double m_dStep = 0;
  int m_nCurIndex = 0;
  int m_nCount = 0;
  int m_nLastDrawn = -1;
};
