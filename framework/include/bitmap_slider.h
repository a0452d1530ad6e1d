#pragma once
// CBitmapSlider: a slider drawn from bitmaps. A channel image (with an
// optional "active" image for the part left of the thumb), a thumb image
// (with an optional pressed image), optional tick images and two texts. The
// value moves by dragging, clicking and keys; every change goes to the control
// callback (ctrl_callback.h): code 1 while dragging, 2 on release and on key
// changes, with the new position.
//
// Geometry (horizontal; vertical uses top, bottom and heights):
//   usable   = drawing width - right margin - left margin - thumb width
//   pixel(p) = left + trunc(usable * (p - min) / (max - min)) + thumb width / 2  (the thumb's centre)
//   pos(x)   = floor((x - thumb width / 2 - left) / usable * (max - min) + min + 0.5)
// With max == min every position is at the first pixel and every pixel gives
// min; a usable length of 0 gives min as well.
//
// Images: channel, active channel, thumb and pressed thumb are HBITMAPs the
// caller keeps (not owned, not copied), except that a transparent channel or
// thumb gets a mask and its key-coloured pixels are turned black in the
// caller's bitmap (PrepareMask); it is then drawn through the mask (AND mask,
// OR image), so the key colour shows what is behind. Without a channel the
// drawing area is filled with the system button face. The tick image is a
// CxImage the slider loads and owns. Null bitmaps draw nothing.
//
// Texts are copied; the face name of SetFontFace2 is cut at 31 characters.
// A button-up that does not end a drag of this slider reports nothing.
#include <string>

#include "brennic_api.h"
#include "ctrl_callback.h"
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

class CxImage;

class BRENNIC_API CBitmapSlider : public CWnd {
 public:
  explicit CBitmapSlider(CWnd* owner = nullptr);
  ~CBitmapSlider() override;

  using CWnd::Create;
  virtual int SetBitmap(LPCTSTR path);  // 0: images come as handles
  // Flags: 0x10 border, 0x20 visible, 0x40 disabled. A STATIC child with the
  // notify style, clipping siblings; the drawing size becomes height x height.
  virtual BOOL Create(int x, int y, int w, int h, CWnd* parent, UINT id, int flags, CWnd* context = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* context = nullptr);
  virtual int ShowWindow2(int show);
  virtual int RedrawWindow(BOOL erase);
  virtual int SendUserDecision();
  virtual int PrepareDC();

  // Returns 1. A null channel removes the channel and its masks.
  int SetBitmapChannel(HBITMAP channel, int w, int h, HBITMAP active = nullptr, BOOL transparent = FALSE,
                       COLORREF transparentColor = 0xFF000000, int pickX = 0, int pickY = 0);
  // Returns 1. A null thumb removes the thumb, its masks and the save bitmap.
  int SetBitmapThumb(HBITMAP thumb, int w, int h, int value = 1, HBITMAP pressed = nullptr, BOOL transparent = FALSE,
                     COLORREF transparentColor = 0xFF000000, int pickX = 0, int pickY = 0);
  // Loads `file` as PNG; ticks show (when `show`) only if it loaded. Returns whether it loaded.
  BOOL SetTickImage(LPCTSTR file, int step, BOOL show);

  void SetRange(int min, int max, BOOL repaint = FALSE);
  void SetRangeMin(int min, BOOL repaint = FALSE);
  void SetRangeMax(int max, BOOL repaint = FALSE);
  void GetRange(int& min, int& max) const {
    min = m_nMin;
    max = m_nMax;
  }
  int GetRangeMin() const { return m_nMin; }
  int GetRangeMax() const { return m_nMax; }
  // Clamps to min ... max; repaints when it changed or `repaint`; returns the position.
  int SetPos(int pos, BOOL repaint = TRUE);
  int SetNumber(int pos, BOOL repaint = TRUE) { return SetPos(pos, repaint); }
  int GetPos() const { return m_nPos; }
  int SetPageSize(int size);  // returns the previous page size
  int GetPageSize() const { return m_nPage; }
  void SetMargin(int left, int top, int right, int bottom);
  void SetMarginLeft(int v) { m_nMarginLeft = v; }
  void SetMarginTop(int v) { m_nMarginTop = v; }
  void SetMarginRight(int v) { m_nMarginRight = v; }
  void SetMarginBottom(int v) { m_nMarginBottom = v; }
  void SetVertical(BOOL vertical) { m_bVertical = vertical; }
  void SetUnitSize(int w, int h) {
    m_nUnitWidth = w;
    m_nUnitHeight = h;
  }
  void Enable(BOOL enable = TRUE);
  void EnableClick(BOOL enable = TRUE) { m_bClickEnabled = enable; }
  void DrawFocusRect(BOOL draw = TRUE, BOOL repaint = FALSE);
  BOOL IsPressed() const { return m_bPressed; }
  BOOL IsNotPressed() const { return !m_bPressed; }
  void SetClickedCallback(CWnd* context, callbackdef_on_ctrl_noti callback) {
    m_pCallbackContext = context;
    m_pfnCallback = callback;
  }

  void SetMainText(LPCTSTR text, BOOL repaint = FALSE);
  void SetSubText(LPCTSTR text, BOOL repaint = FALSE);
  void SetMainTextArea(int x, int y, int w, int h, UINT format);
  void SetSubTextArea(int x, int y, int w, int h, UINT format);
  void SetMainTextColor(COLORREF c) { m_clrMainText = c; }
  void SetSubTextColor(COLORREF c) { m_clrSubText = c; }
  // Returns 0.
  int SetFontFace2(LPCTSTR face, int mainHeight, BOOL mainBold, int subHeight, BOOL subBold, BYTE italic = 0,
                   BYTE underline = 0, BYTE strikeOut = 0, BOOL antialiased = TRUE);

  // A copy of (x, y, w, h) of `dc` into a new bitmap in `bitmap`, and back.
  void CopyBackground(CDC* dc, int x, int y, int w, int h, CBitmap* bitmap);
  void RestoreBackground(CDC* dc, int x, int y, int w, int h, CBitmap* bitmap);
  // A plain copy, or with `transparent` the mask by AND and the image by OR.
  void DrawBitmap(CDC* dc, int x, int y, int w, int h, CDC* src, int srcX, int srcY, HBITMAP mask, BOOL transparent);
  void DrawTransparentBitmap(CDC* dc, int x, int y, int w, int h, CDC* src, int srcX, int srcY, HBITMAP mask,
                             BOOL transparent);
  // A mask of the pixels of `image` equal to `color` (white in the mask; 0xFF000000:
  // the colour of the pixel at pickX, pickY); those pixels become black in the image.
  void PrepareMask(HBITMAP image, int w, int h, CBitmap* mask, COLORREF color, int pickX, int pickY);

  // The thumb's centre pixel of a position, and the position of a pixel (see above).
  int Pos2Pixel(int pos) const;
  int Pixel2Pos(int pixel) const;
  int GetDrawWidth() const { return m_nWidth; }
  int GetDrawHeight() const { return m_nHeight; }
  BOOL IsFocused() const { return m_bFocused; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;

  // Draws the slider's picture (drawing size) into `dc` at (0, 0).
  void DrawSlider(HDC dc);

 protected:
  CWnd* m_pOwner;
  UINT m_nID = 0;
  CRect m_rcWindow;
  COLORREF m_clrMainText = 0;
  COLORREF m_clrSubText = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CFont m_fontMain;
  CFont m_fontSub;
  CWnd* m_pCallbackContext = nullptr;
  callbackdef_on_ctrl_noti m_pfnCallback = nullptr;
  CRect m_rcMainText;
  UINT m_nMainTextFormat = 0;
  CRect m_rcSubText;
  UINT m_nSubTextFormat = 0;
  std::u16string m_strMainText;
  std::u16string m_strSubText;
  int m_nTickStep = 1;
  int m_nThumbValue = 1;
  int m_nMax = 100;
  int m_nMin = 0;
  int m_nPos = 0;
  int m_nPage = 20;
  int m_nUnitWidth = 0;
  int m_nUnitHeight = 0;
  int m_nThumbWidth = 0;
  int m_nThumbHeight = 0;
  int m_nMarginLeft = 0;
  int m_nMarginRight = 0;
  int m_nMarginTop = 0;
  int m_nMarginBottom = 0;
  int m_nDragOffset = 0;
  BOOL m_bVertical = FALSE;
  BOOL m_bChannelActive = FALSE;
  BOOL m_bThumbActive = FALSE;
  BOOL m_bTransparentChannel = FALSE;
  BOOL m_bTransparentThumb = FALSE;
  BOOL m_bThumb = FALSE;
  BOOL m_bChannel = FALSE;
  BOOL m_bPressed = FALSE;
  BOOL m_bFocused = FALSE;
  BOOL m_bDrawFocusRect = TRUE;
  BOOL m_bEnable = TRUE;
  BOOL m_bClickEnabled = TRUE;
  BOOL m_bShowTicks = FALSE;
  CxImage* m_pTickImage = nullptr;
  HBITMAP m_hChannel = nullptr;
  HBITMAP m_hChannelActive = nullptr;
  HBITMAP m_hThumb = nullptr;
  HBITMAP m_hThumbActive = nullptr;
  CBitmap m_bmThumbMask;
  CBitmap m_bmThumbActiveMask;
  CBitmap m_bmChannelActiveMask;
  CBitmap m_bmChannelMask;
  CBitmap m_bmThumbBg;

 private:
  void Notify(int code);
  void MoveThumbTo(CPoint point);
  void Repaint();
};
