#pragma once
// CLabel: a static control that paints itself — text colour, a solid or
// two-colour gradient background, its own font (face, size, bold, italic,
// underline, rotation), border and sunken edge, transparency, 3-D text,
// flashing, and a hyperlink or mail link opened on a click or reported to the
// parent. Attach it to a template's static (SubclassDlgItem) or create it.
//
// Contract:
// - Every setter returns the label itself, so calls chain. The colour, text,
//   font, 3-D, rotation and transparency setters repaint the label at once and
//   then the parent's area under it (a transparent label shows the parent
//   anew); border, edge, link and cursor setters do not repaint.
// - Defaults: text in the system window-text colour, highlight 0xFFFFFF,
//   background the system button face (a brush the label owns, rebuilt on
//   WM_SYSCOLORCHANGE), font taken from the window when it is attached.
// - SetBkColor(c, end, Normal) paints c; any other mode paints c (left) to end
//   (right) in min(width, 100) bands, each channel stepped in 8.8 fixed point;
//   the bands are pen-less rectangles, which leave the bottom row black.
// - Flashing: timer 1, every 500 ms, toggles the phase. Text flashing hides the
//   text in the off phase (drawn in the background brush's colour); a
//   background flash repaints on each tick and draws as usual.
// - Links: a left click with notify-parent set sends the parent WM_NOTIFY
//   (wParam the control id, NMHDR {label, id, NM_LINKCLICK 0x8200}); otherwise
//   a hyperlink opens its target (the label's text when none was set) with
//   "open", a mail link opens "mailto:" + the text. Only http:, https:, ftp:
//   and mailto: addresses are handed to the shell: any other target (a
//   program, a document path) is refused and nothing is opened.
// - A face name longer than 31 characters is cut at 31 (the font record holds
//   32 with the terminator). SetText before the window exists does nothing.
// - The label owns its font, brushes and link text; the link cursor is not owned.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"

// The notification code of a label click reported to the parent.
#define NM_LINKCLICK 0x8200u

class BRENNIC_API CLabel : public CStatic {
 public:
  enum LinkStyle { LinkNone = 0, HyperLink = 1, MailLink = 2 };
  enum FlashType { None = 0, Text = 1, Background = 2 };
  enum Type3D { Raised = 0, Sunken = 1 };
  enum BackFillMode { Normal = 0, Gradient = 1 };

  CLabel();
  ~CLabel() override;

  virtual CLabel& SetBkColor(COLORREF crBkgnd, COLORREF crBkgndHigh = 0, BackFillMode mode = Normal);
  virtual CLabel& SetTextColor(COLORREF crText);
  virtual CLabel& SetText(const CString& text);
  virtual CLabel& SetFontBold(BOOL bold);
  virtual CLabel& SetFontName(const CString& face, BYTE charSet = ANSI_CHARSET);
  virtual CLabel& SetFontUnderline(BOOL underline);
  virtual CLabel& SetFontItalic(BOOL italic);
  virtual CLabel& SetFontSize(int points);
  virtual CLabel& SetSunken(BOOL sunken);
  virtual CLabel& SetBorder(BOOL border);
  virtual CLabel& SetTransparent(BOOL transparent);
  virtual CLabel& FlashText(BOOL activate);
  virtual CLabel& FlashBackground(BOOL activate);
  virtual CLabel& SetLink(BOOL link, BOOL notifyParent);
  virtual CLabel& SetLinkCursor(HCURSOR cursor);
  virtual CLabel& SetFont3D(BOOL on, Type3D type = Raised);
  virtual CLabel& SetRotationAngle(UINT degrees, BOOL rotate);
  virtual CLabel& SetText3DHiliteColor(COLORREF color);
  virtual CLabel& SetFont(LOGFONT lf);
  virtual CLabel& SetMailLink(BOOL link, BOOL notifyParent);
  virtual CLabel& SetHyperLink(const CString& link);
  using CWnd::SetFont;

  BOOL IsFlashMode() const { return m_bFlashMode; }
  // The font description the label paints with.
  const LOGFONT& GetLogFont() const { return m_lf; }

  // Fills `rect` left to right from `start` to `end` in min(width, steps) bands.
  static void DrawGradientFill(CDC* dc, const CRect* rect, COLORREF start, COLORREF end, int steps);

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnTimer(UINT_PTR id) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnSysColorChange();

 private:
  void ReconstructFont();
  void UpdateSurface();
  void SetNotifyStyle(BOOL link, BOOL notifyParent);

  COLORREF m_crText;
  COLORREF m_crHiLight = RGB(255, 255, 255);
  HBRUSH m_hwndBrush = nullptr;
  HBRUSH m_hBackBrush = nullptr;
  LOGFONT m_lf{};
  CFont m_font;
  BOOL m_bState = FALSE;
  BOOL m_bFlashMode = FALSE;
  int m_nLinkKind = LinkNone;
  BOOL m_bTransparent = FALSE;
  BOOL m_bFont3d = FALSE;
  BOOL m_bNotifyParent = FALSE;
  BOOL m_bRotation = FALSE;
  int m_nFlashType = None;
  HCURSOR m_hCursor = nullptr;
  Type3D m_3dType = Raised;
  BackFillMode m_fillMode = Normal;
  COLORREF m_crHiColor = 0;
  COLORREF m_crLoColor = 0;
  CString m_sLink;
};
