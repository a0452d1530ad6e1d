#pragma once
// CListItemButton: a list entry drawn from bitmaps: a background frame strip,
// a main image, an animated auxiliary image, a main text and a sub text, with
// the press model of CMyButton (my_button.h). Created by name as
// "CListItemButton", by subclassing a template's button or with the shared
// Create form (flags 0x10 border, 0x20 visible, 0x40 disabled, 0x4 radio,
// 0x2/0x4000 pushed, 0x2000 group member, 0x200000 pushed base style).
//
// Contract:
//  - Bitmaps are kept as handles, never copied nor deleted. A null bitmap, an
//    empty strip (count 0) or a frame index below 0 draws nothing of that part.
//  - Strips are horizontal: frame n of the background starts at n x item
//    width, frame n of the main and auxiliary images at n x their rectangle's width.
//  - Texts are malloc copies owned by the button (null clears). GetAuxNthText
//    copies at most 249 characters of the line (the caller's buffer holds 250).
//  - A release inside after a press on the button posts WM_COMMAND (low word =
//    control id) to the owner, or the parent when no owner was given; a release
//    outside puts back the look from before the press.
//  - Timer id 1 (StartTimer) steps the auxiliary image, wrapping at its count.
//  - The sound data is stored only; PlayClickSound does nothing.
#include "brennic_api.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

class BRENNIC_API CListItemButton : public CWnd, public CObject {
  DECLARE_DYNCREATE(CListItemButton)

 public:
  explicit CListItemButton(CWnd* owner = nullptr);
  ~CListItemButton() override;

  using CWnd::Create;
  virtual BOOL Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags,
                      CWnd* unused = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* unused = nullptr);

  // Background strip; itemW/itemH replace the item size when positive.
  void SetBgImage(HBITMAP strip, int itemW, int itemH, int count, int index);
  // Clamped to 0 ... count - 1 (0 for an empty strip); returns the index kept.
  int SetBgImageIndex(int index, BOOL repaint = TRUE);
  int SetBgImagePos(int pos, BOOL repaint = TRUE) { return SetBgImageIndex(2 * pos, repaint); }
  int SetNextBgImage(BOOL repaint = TRUE) { return SetBgImageIndex(m_nBgIndex + 1, repaint); }
  // TRUE moves an even background frame to the next (odd) one; 0.
  int SetChecked(BOOL checked, BOOL repaint = TRUE);

  // The rectangle is taken when x, y >= 0 and w, h > 0; the source size when
  // both are > 0; count and index each when >= 0; stretch 1 sets, 0 clears,
  // other values leave the stretching.
  void SetMainImage(HBITMAP bitmap, int x, int y, int w, int h, int count, int index, int srcW, int srcH,
                    int stretch = -1);
  void SetMainImage2(HBITMAP bitmap, int srcW, int srcH, int stretch = -1);
  void SetMainImagePos(int x, int y, int w, int h, int stretch = -1);
  void SetMainImageIndex(int index, BOOL repaint = TRUE);
  void SetMainImageStretch(BOOL on) { SetFlag(4, on); }
  void ShowMainImage(BOOL on) { SetFlag(1, on); }
  void ShowAuxImage(BOOL on) { SetFlag(2, on); }
  void SetAuxImage(HBITMAP bitmap, int x, int y, int w, int h, int count, int index, int srcW, int srcH,
                   int stretch = -1);
  void SetAuxImagePos(int x, int y, int w, int h);
  void SetAuxImageIndex(int index, BOOL repaint = TRUE);
  void ShowNextAuxImage(BOOL repaint = TRUE);
  void SetNextAuxImage(BOOL repaint = TRUE) { ShowNextAuxImage(repaint); }
  // start: the running timer's id, or timer 1 started; stop: killed, 0.
  UINT_PTR StartTimer(BOOL start, int periodMs);

  // Texts: a mode > 0 replaces the text mode (bit 1 draw the main text, bit 2
  // draw the sub text like the main one).
  void SetMainText(LPCTSTR text, BOOL repaint = TRUE, int mode = -1);
  void SetSubText(LPCTSTR text, BOOL repaint = TRUE, int mode = -1);
  void SetText(LPCTSTR text, BOOL repaint = TRUE) { SetMainText(text, repaint, -1); }
  // Colours: -1 for the selected colour takes the first.
  void SetMainTextArea(int x, int y, int w, int h, UINT format, COLORREF color, COLORREF selected = CLR_INVALID);
  void SetSubTextArea(int x, int y, int w, int h, UINT format, COLORREF color, COLORREF selected = CLR_INVALID);
  void SetMainTextColor(COLORREF color, COLORREF selected = CLR_INVALID);
  void SetSubTextColor(COLORREF color, COLORREF selected = CLR_INVALID);
  // With a non-empty face: weight 700/400, default character set, Swiss family.
  void SetMainFont(LPCTSTR face, int height, BOOL bold = FALSE, BYTE italic = 0, BYTE underline = 0,
                   BYTE strikeOut = 0, BOOL antialiased = TRUE);
  void SetSubFont(LPCTSTR face, int height, BOOL bold = FALSE, BYTE italic = 0, BYTE underline = 0,
                  BYTE strikeOut = 0, BOOL antialiased = TRUE);
  void SetAuxText(LPCTSTR text, BOOL repaint = FALSE);
  LPCTSTR GetAuxText() const { return m_pszAuxText; }
  // Line n (0-based, lines separated by "\n") of the auxiliary text into `out`: 1, else 0 (out empty).
  int GetAuxNthText(int n, LPTSTR out) const;

  void SetCheck2(int check, int colorIndex, BOOL repaint = TRUE, int unused = 0);
  void SetCheck(int check, BOOL repaint = TRUE, int unused = 0) { SetCheck2(check, check, repaint, unused); }
  // 1 sets, 0 clears, other values leave the selected (2) and checked (8) looks.
  void SetSelected(int selected, int checked, BOOL repaint = TRUE);
  void SetValue(DWORD value) { m_dwValue = value; }
  DWORD GetValue() const { return m_dwValue; }
  int GetCheck() const { return m_nCheck; }
  int GetState() const { return m_nState; }
  int GetBgImageIndex() const { return m_nBgIndex; }
  int GetMainImageIndex() const { return m_nMainIndex; }
  LPCTSTR GetMainText() const { return m_pszMainText; }
  LPCTSTR GetText() const { return m_pszMainText; }
  LPCTSTR GetSubText() const { return m_pszSubText; }
  int GetImageIndex() const { return m_nAuxIndex; }
  int GetCurIndex() const { return m_nAuxIndex; }
  void SetButtonStyle(int style) { m_nStyle = style; }
  int GetButtonStyle() const { return m_nStyle; }

  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
  void Refresh();
  int PlayClickSound() { return 0; }
  void SetSoundData(BYTE* wave, UINT flags = 1) {
    m_pSound = wave;
    m_nSoundFlags = flags;
  }

 protected:
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;

 private:
  void SetFlag(BYTE bit, BOOL on) { m_bImageFlags = on ? (m_bImageFlags | bit) : (m_bImageFlags & ~bit); }
  bool Inside(CPoint p) const;
  void Repaint(const RECT* area = nullptr);
  void SetImage(HBITMAP bitmap, int x, int y, int w, int h, int count, int index, int srcW, int srcH, int stretch,
                bool main);
  void RebuildFont(CFont& font, LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                   BOOL antialiased);

 public:
  CWnd* m_pOwner = nullptr;
  UINT m_nID = 0;
  int m_nX = 0;
  int m_nY = 0;
  int m_nItemW = 0;
  int m_nItemH = 0;
  CRect m_rcWindow;
  DWORD m_dwValue = 0;
  CRect m_rcMain;  // x, y, right, bottom of the main image
  CRect m_rcAux;
  CSize m_szMainSrc;
  CSize m_szAuxSrc;
  CRect m_rcMainText;
  CRect m_rcSubText;
  LPTSTR m_pszMainText = nullptr;
  LPTSTR m_pszSubText = nullptr;
  LPTSTR m_pszAuxText = nullptr;
  COLORREF m_crMainText[2] = {0, 0};  // normal, selected
  COLORREF m_crSubText[2] = {0, 0};
  UINT m_nMainFormat = 37;
  UINT m_nSubFormat = 37;
  int m_nTextMode = 1;
  CFont m_MainFont;
  CFont m_SubFont;
  int m_nBgCount = 0;
  int m_nMainCount = 0;
  int m_nAuxCount = 0;
  int m_nBgIndex = -1;
  int m_nMainIndex = -1;
  int m_nAuxIndex = -1;
  HBITMAP m_hBg = nullptr;
  HBITMAP m_hMain = nullptr;
  HBITMAP m_hAux = nullptr;
  BYTE m_bImageFlags = 3;  // 1 show main, 2 show auxiliary, 4 stretch main, 8 stretch auxiliary
  int m_nStyle = 1;
  int m_nSavedState = 0;
  int m_nState = 0;
  int m_nCheck = 0;
  int m_nColorIndex = 0;
  BOOL m_bPressing = FALSE;
  BYTE* m_pSound = nullptr;
  UINT m_nSoundFlags = 1;
  UINT_PTR m_nTimer = 0;

 private:
  BOOL m_bInside = FALSE;  // the pointer is inside while pressed
};
