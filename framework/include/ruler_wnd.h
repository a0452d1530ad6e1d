#pragma once
// CRulerWnd: a millimetre ruler, horizontal or vertical, with labelled
// centimetre ticks, half-centimetre and millimetre ticks, and separators:
// markers at millimetre positions that the user drags along the ruler, each
// drag reported to a target window with WM_NOTIFY code RULER_NOTIFY_CODE.
//
// Creation: the constructor registers the window class "CxRulerWnd" (redraw on
// size changes, double clicks, arrow cursor, button-face background); the
// ruler is created as a child of it (CWnd::Create(RULER_CLASS_NAME, ...)). A
// failed registration leaves the class unregistered, so the creation fails.
//
// Style bits: RULER_VERTICAL 0x1, RULER_HORIZONTAL 0x2 (0x1 wins when both are
// set; with neither nothing but the background and frame is drawn),
// RULER_TOPALIGN 0x4 ticks on the top (left) edge, RULER_BOTTOMALIGN 0x8 on the
// bottom (right) edge; with neither, or with both, the ticks are on the bottom
// (right) edge. RULER_3DRAISED 0x10, RULER_3DSUNKEN 0x20 frames.
//
// Geometry, along the ruler (x for horizontal, y for vertical):
//   pixel(mm)       = mm * pixels per millimetre + start offset - scroll position
//   tick pixel(mm)  = pixel(mm), times the zoom (truncated) when the zoom is not 1
//   mm under point  = floor((offset + scroll - start) / pixels per mm + 0.5),
//                     -1 outside 0 ... margin (and for pixels per mm below 1)
// Across the ruler, a distance d "inside the tick edge" is row/column d for the
// top (left) edge and size - d for the bottom (right) edge. Long ticks
// (mm % 10 == 0, with a label "%ld" of (mm / 10) * multiplier) run from d = 2
// toward d = 9, middle ticks (mm % 10 == 5) toward 6, short ones toward 4 (a
// line's last pixel is not drawn). A separator marker is the rectangle
// pixel +- size along and d = 2 ... 2 * size + 2 across, with a triangle whose
// base is 2 pixels inside its far side and whose apex is at the centre, 2
// pixels inside its edge side. Zoom applies to ticks and horizontal marker
// rectangles only; hit tests, drags and GetMostPos use unzoomed pixels.
//
// Bad pitch: with fewer than 1 pixel per millimetre, or a zoom that is not a
// number above 0, no ticks or labels are drawn (they would all share one pixel
// and a large margin would never end). Work limit: at most 64 millimetres per
// pixel of length are drawn in one repaint (a tiny zoom cuts the rest).
//
// Separators are owned by the ruler; a record returned by GetSeperator stays
// valid until it is deleted. Fixed separators (flag RULER_SEP_FIXED) are drawn
// but never hit. Notifications go to the message target when it is a window,
// else to the parent; -1 when there is neither.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

#include <vector>

#define RULER_CLASS_NAME u"CxRulerWnd"
#define RULER_VERTICAL 0x1
#define RULER_HORIZONTAL 0x2
#define RULER_TOPALIGN 0x4
#define RULER_BOTTOMALIGN 0x8
#define RULER_3DRAISED 0x10
#define RULER_3DSUNKEN 0x20
#define RULER_SEP_FIXED 0x1
#define RULER_NOTIFY_CODE 0x1112
#define RULER_NOTIFY_MOVED 1
#define RULER_NOTIFY_DRAGGING 2

class BRENNIC_API CRulerWnd : public CWnd {
 public:
  struct _tagSEPERATOR_TYPE {
    int nPos;       // millimetre
    int nType;      // flags: RULER_SEP_FIXED
    int nID;
    COLORREF clrLine;
    COLORREF clrFill;
    int nMin;       // lowest millimetre a drag may reach
    int nMax;       // highest millimetre a drag may reach
    long lParam;    // user data
  };
  using SEPERATOR_TYPE = _tagSEPERATOR_TYPE;

  // The record sent with WM_NOTIFY (wParam: the ruler's control id).
  struct _tagRULERWNDNOTIFYINFO {
    NMHDR hdr;        // the ruler, its control id, RULER_NOTIFY_CODE
    UINT nSubMessage; // RULER_NOTIFY_MOVED or RULER_NOTIFY_DRAGGING
    DWORD dwRulerStyle;
    int nSeperatorID;
    int nNewPos;
    int nOldPos;      // the separator's position (moved) or the position when the drag began (dragging)
    int nParam1;
    int nParam2;
  };
  using RULERWNDNOTIFYINFO = _tagRULERWNDNOTIFYINFO;

  CRulerWnd();
  // Deletes the separators and destroys the window.
  ~CRulerWnd() override;

  // Registers "CxRulerWnd" unless it exists; FALSE when the registration fails.
  static BOOL RegisterWindowClass();

  // Separators. AddSeperator returns the new record's index.
  int AddSeperator(int pos, int id, int flags = 0, long data = 0, COLORREF line = 0x000000,
                   COLORREF fill = 0xFFFFFF, int lowest = 0, int highest = 0x7FFFFFFF);
  int DeleteSeperator(int id);  // the removed record's index, -1 when none has that id
  int DeleteAllSeperator();     // 0
  SEPERATOR_TYPE* GetSeperator(int id);
  int GetSeperatorCount() const { return static_cast<int>(m_arrSeperator.size()); }
  int SeperatorHitTest(CPoint point) const;
  int GetMostPos(CPoint point) const;
  int GetClientPixelFromPos(int millimetre) const;

  // Setters store the value and return 1; nothing is repainted.
  int SetStyle(DWORD style);
  int SetMargin(int margin);
  int SetMilimeterPixel(int pixels);
  int SetSeperatorSize(int size);
  int SetBackGroundColor(COLORREF colour);
  int SetMilimeterLineColor(COLORREF colour);
  int SetTextColor(COLORREF colour);
  int SetScrollPos(long pos);
  int SetMessageTarget(CWnd* target);
  int SetStartSeperateSize(UINT offset);
  int SetMultifyNumValue(double value, BOOL repaint = FALSE);
  int SetZoom(double zoom, BOOL repaint = FALSE);

  DWORD GetStyle() const { return m_dwStyle; }
  int GetMargin() const { return m_nMargin; }
  int GetMilimeterPixel() const { return m_nMilimeterPixel; }
  int GetSeperatorSize() const { return m_nSeperatorSize; }
  int GetStartSeperateSize() const { return m_nStartSeperateSize; }
  COLORREF GetBackGroundColor() const { return m_clrBackGround; }
  COLORREF GetMilimeterLineColor() const { return m_clrMilimeterLine; }
  COLORREF GetTextColor() const { return m_clrText; }
  long GetScrollPos() const { return m_lScrollPos; }
  double GetZoom() const { return m_dZoom; }
  int GetMultifyNumValue() const { return m_nMultifyNum; }
  CWnd* GetMessageTarget() const { return m_pMessageTarget; }

  // One drag step of separator `id` to `point`; 1, or 0 without a device context.
  int DraggingSeperator(int id, CPoint point);
  LRESULT SendParentNotifyMessage(UINT kind, int id, int newPos, int oldPos, int param1 = 0, int param2 = 0);

  // Draws the whole ruler into `dc` (what a background erase draws).
  void DrawRuler(CDC* dc);

  // Adds the client-edge and transparent extended styles, on creation and when
  // a template's window is subclassed.
  void PreSubclassWindow() override;

  // Handlers.
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnTimer(UINT_PTR id) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;

  // Drag state, for callers and tests.
  BOOL IsDragging() const { return m_bDragging; }
  int GetDraggingId() const { return m_nDraggingId; }
  int GetLastDragLine() const { return m_nLastDragPos; }
  // The cursor confinement of the running drag, in screen coordinates (empty when none).
  CRect GetDragClipRect() const { return m_rcDragClip; }

 protected:
  bool IsVertical() const { return (m_dwStyle & RULER_VERTICAL) != 0; }
  bool TicksOnLeadingEdge() const;  // top (left) edge
  int Length() const;               // client length along the ruler
  int Thickness() const;            // client size across the ruler
  int Across(int d) const;          // the row/column d pixels inside the tick edge
  int AlongPoint(CPoint p) const { return IsVertical() ? p.y : p.x; }
  CRect MarkerRect(int pixel) const;  // unzoomed, client coordinates
  void DrawMarker(CDC* dc, const SEPERATOR_TYPE& sep);
  void InvertDragLine(CDC* dc, int millimetre);
  void ConfineCursor(const SEPERATOR_TYPE& sep);
  void FreeCursor();
  void ResetDrag();

  int m_nMultifyNum = 100;
  double m_dZoom = 1.0;
  DWORD m_dwStyle = RULER_VERTICAL | RULER_TOPALIGN;
  COLORREF m_clrBackGround;
  COLORREF m_clrMilimeterLine = 0;
  COLORREF m_clrText = 0;
  int m_nStartSeperateSize = 0;
  int m_nMargin = 500;
  int m_nMilimeterPixel = 4;
  int m_nSeperatorSize = 5;
  long m_lScrollPos = 0;
  std::vector<SEPERATOR_TYPE*> m_arrSeperator;
  BOOL m_bMouseDown = FALSE;
  BOOL m_bDragging = FALSE;
  int m_nDraggingId = -1;
  int m_nDragStartPos = -1;
  int m_nLastDragPos = -1;
  CWnd* m_pMessageTarget = nullptr;
  RULERWNDNOTIFYINFO m_notifyInfo{};
  CRect m_rcDragClip;
  CFont m_labelFont;  // made on the first drawing
  int m_nLabelEscapement = 0;
  std::vector<POINT> m_tickPoints;  // drawing scratch, kept between repaints
  std::vector<DWORD> m_tickCounts;
};
