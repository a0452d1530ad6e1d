#pragma once
// CTextProgressCtrl: a progress control that paints itself as a filled bar with
// a text over it in two colours (one over the filled part, one over the empty
// part). It is created like the standard control (Create) or attached to a
// template's progress control (SubclassDlgItem); the standard control's
// messages (PBM_SETPOS, PBM_SETRANGE32, PBM_GETPOS, ...) reach the same state
// as the member functions, so a CProgressCtrl* caller sees the same bar.
//
// Text: every position change prints a value with the printf-style format
// (default "%.2f %%") into a 100-character buffer (a longer print is cut at 99
// characters) and sets it as the window text:
//   percent mode:  (float)position * 100 / upper, widened to double (0 when upper < 1);
//   otherwise:     position, or (position - base) / divisor when base > 0
//                  (a zero divisor prints the printf form of an infinity).
// A null format keeps the current one.
//
// Painting (nothing at all when lower >= upper: the parent shows through):
//   fraction = (position - lower) / (upper - lower); the filled part is the left
//   width * fraction (bottom height * fraction with PBS_VERTICAL), truncated and
//   kept inside the client area. Colours 0xFF000000 (CLR_DEFAULT) mean: bar =
//   system highlight, background = system window, text over the bar = system
//   window, text over the background = the resolved text-over-bar colour.
//   The text is the window text, or "%d%%" of (int)(fraction * 100) when it is
//   empty, drawn transparently in a band across the client width centred on
//   the middle, of half height = font height (half of that without a line
//   feed); horizontally centred, and for a vertical bar in single-line mode
//   centred on one line. With the focus-rectangle flag a focus rectangle goes
//   round the band. The font is the one SetFontSize built, else the paint
//   context's own.
//
// Redraw: SetPos repaints at once only when the filled edge moves by a pixel
// (along the width, or along the height of a vertical bar); a text change
// alone invalidates (painted with the next paint cycle). WM_SIZE makes the next
// position change repaint.
//
// The face name of SetFontSize is cut at 31 characters. WM_GETTEXT copies at
// most wParam - 1 characters and a terminating NUL (nothing for wParam 0) and
// returns the number copied.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"

class BRENNIC_API CTextProgressCtrl : public CProgressCtrl {
 public:
  explicit CTextProgressCtrl(int fontHeight = 12);
  ~CTextProgressCtrl() override;

  BOOL DestroyWindow() override;  // deletes the font, then destroys the window

  void SetRange(int lower, int upper);  // no redraw
  void GetRange(int& lower, int& upper) const;
  int GetPos() const { return m_nPos; }
  // -1 without a window; otherwise the previous position.
  int SetPos(int pos);
  int OffsetPos(int delta) { return SetPos(m_nPos + delta); }
  int StepIt() { return SetPos(m_nPos + m_nStepSize); }
  int SetStep(int step);  // the previous step
  // Non-zero: shows the window, range 0 ... upper, position 0.
  void Init(DWORD upper);
  void Hide(bool hide);

  COLORREF SetBarColour(COLORREF colour);  // the previous colour; repaints
  COLORREF GetBarColour() const { return m_colBar; }
  COLORREF SetBgColour(COLORREF colour);
  COLORREF GetBgColour() const { return m_colBk; }
  void SetColours(COLORREF background, COLORREF bar, COLORREF textOverBar, COLORREF textOverBackground);
  void SetTextColour(COLORREF textOverBar, COLORREF textOverBackground);
  COLORREF GetTextColour() const { return m_colTextFore; }
  COLORREF GetTextBkColour() const { return m_colTextBk; }

  void SetTextFormat(LPCTSTR format, int fontHeight = 0);
  void SetShowText(BOOL show, LPCTSTR format = nullptr, BOOL percent = TRUE, BOOL singleLine = TRUE,
                   int fontHeight = 0, BOOL focusRect = FALSE);
  void SetFontSize(int height, LPCTSTR face = nullptr);
  void SetBaseNum(double base, double divisor);
  void UpdateText();

  // State, for callers and tests.
  const CString& GetFormat() const { return m_strFormat; }
  int GetFontHeight() const { return m_nFontHeight; }
  BOOL HasOwnFont() const { return m_font.GetSafeHandle() != nullptr; }
  // The filled extent in pixels at the last redraw (-1: none since the last size change).
  int GetLastFilledExtent() const { return m_nLastFilled; }

  // Handlers.
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Paints the whole bar into `dc` over `client` (what OnPaint draws).
  void DrawBar(CDC* dc, const CRect& client);
  int FilledExtent(int pos) const;  // along the bar, for the current client size
  LRESULT OnSetText(LPCTSTR text);
  LRESULT OnGetText(WPARAM size, LPTSTR buffer) const;

  CFont m_font;
  int m_nFontHeight;
  double m_dBaseNum = 0.0;
  double m_dDivisor = 1.0;
  BOOL m_bPercent = TRUE;
  BOOL m_bSingleLine = TRUE;
  BOOL m_bFocusRect = FALSE;
  int m_nPos = 0;
  int m_nStepSize = 1;
  int m_nMax = 100;
  int m_nMin = 0;
  CString m_strText;
  CString m_strFormat;
  BOOL m_bShowText = TRUE;
  int m_nLastFilled = -1;
  COLORREF m_colBar = 0xFF000000u;
  COLORREF m_colBk = 0xFF000000u;
  COLORREF m_colTextFore = 0xFF000000u;
  COLORREF m_colTextBk = 0xFF000000u;
};
