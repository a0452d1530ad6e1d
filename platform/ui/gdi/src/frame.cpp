// DrawFrameControl: menu glyphs (as black-on-white masks), push buttons, check
// boxes, radio buttons, scroll arrows and caption buttons in the classic look.
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "gdi_draw.h"
#include "platform/ui/gdi.h"

namespace platform::ui::detail {
namespace {

// Asks for the colour at each draw, so nothing here holds on to an old one.
QColor Sys(int index) { return Color(GetSysColor(index)); }

// The check mark centred in `r`: the classic tick of columns `t` pixels tall,
// falling one pixel per column to its foot at a third of its width, then
// rising to the right (7 x 7 in a 13 x 13 square).
void DrawCheck(QPainter* p, const QRect& r, const QColor& colour) {
  const int s = std::min(r.width(), r.height());
  if (s < 4) return;
  // `k` is the number of columns the tick falls, and it rises for twice as many. For s = 13, k = 2
  // and t = 3, giving w = 7 and h = 7. The minimums keep the mark at 7 x 7 for smaller squares,
  // such as the 9 x 9 inside of a 13-pixel check box.
  const int k = std::max(2, static_cast<int>(std::lround((s * 7.0 / 13.0 - 1.0) / 3.0)));
  const int t = std::max(3, static_cast<int>(std::lround(s * 3.0 / 13.0)));
  const int w = 3 * k + 1, h = 2 * k + t;
  const int x0 = r.left() + (r.width() - w) / 2, y0 = r.top() + (r.height() - h) / 2;
  for (int i = 0; i < w; ++i) {
    // For k = 2 the column tops are 2, 3, 4, 3, 2, 1, 0. Both formulas give 2k at the foot, so the
    // strokes join there, and the foot's last pixel is row h - 1.
    const int top = i <= k ? k + i : 3 * k - i;
    p->fillRect(QRect(x0 + i, y0 + top, 1, t), colour);
  }
}

// The diameter is `fraction` of the shorter side, but at least two pixels so that the dot stays
// visible in tiny rectangles.
void DrawDot(QPainter* p, const QRectF& r, double fraction, const QColor& colour) {
  const double s = std::max(2.0, std::min(r.width(), r.height()) * fraction);
  p->setPen(Qt::NoPen);
  p->setBrush(colour);
  p->drawEllipse(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s));
}

// A triangle pointing `dir` (0 up, 1 down, 2 left, 3 right) centred in r.
void DrawArrow(QPainter* p, const QRectF& r, int dir, const QColor& colour) {
  // `s` is the length of the base and the height is half of it: a 20 x 20 rectangle gives a base
  // of 8 and a height of 4, two pixels either side of the centre.
  const double s = std::max(3.0, std::min(r.width(), r.height()) * 0.4);
  const QPointF c = r.center();
  QPolygonF t;
  switch (dir) {
    case 0: t << QPointF(c.x() - s / 2, c.y() + s / 4) << QPointF(c.x() + s / 2, c.y() + s / 4) << QPointF(c.x(), c.y() - s / 4); break;
    case 1: t << QPointF(c.x() - s / 2, c.y() - s / 4) << QPointF(c.x() + s / 2, c.y() - s / 4) << QPointF(c.x(), c.y() + s / 4); break;
    case 2: t << QPointF(c.x() + s / 4, c.y() - s / 2) << QPointF(c.x() + s / 4, c.y() + s / 2) << QPointF(c.x() - s / 4, c.y()); break;
    default: t << QPointF(c.x() - s / 4, c.y() - s / 2) << QPointF(c.x() - s / 4, c.y() + s / 2) << QPointF(c.x() + s / 4, c.y()); break;
  }
  p->setPen(Qt::NoPen);
  p->setBrush(colour);
  p->drawPolygon(t);
}

// Two one-pixel rings: raised (light top-left) or sunken (dark top-left).
void DrawEdge2(QPainter* p, const QRect& r, bool sunken) {
  // The order of the fills decides the corners: bottom and right come last, so the bottom-left and
  // top-right pixels take the `br` colour. The size test matters for the inner ring, which is
  // empty when the rectangle is two pixels wide or high.
  auto ring = [p](const QRect& q, const QColor& tl, const QColor& br) {
    if (q.width() <= 0 || q.height() <= 0) return;
    p->fillRect(QRect(q.left(), q.top(), q.width(), 1), tl);
    p->fillRect(QRect(q.left(), q.top(), 1, q.height()), tl);
    p->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), br);
    p->fillRect(QRect(q.right(), q.top(), 1, q.height()), br);
  };
  if (sunken) {
    ring(r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
    ring(r.adjusted(1, 1, -1, -1), Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT));
  } else {
    ring(r, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW));
    ring(r.adjusted(1, 1, -1, -1), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
  }
}

// The largest centred square: 20 x 13 gives 13 x 13, moved 3 pixels to the right.
QRect Square(const QRect& r) {
  const int s = std::min(r.width(), r.height());
  return QRect(r.left() + (r.width() - s) / 2, r.top() + (r.height() - s) / 2, s, s);
}

void DrawPush(QPainter* p, const QRect& d, UINT state) {
  // A checked push button looks the same as one held down.
  const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
  p->fillRect(d, Sys(COLOR_BTNFACE));
  // Flat is tested before mono, so with both flags the border takes the shadow colour.
  // DrawCheckBox and DrawRadio let mono choose the colour instead.
  if (state & DFCS_FLAT) {
    p->setPen(Sys(COLOR_BTNSHADOW));
    p->setBrush(Qt::NoBrush);
    // A one-pixel outline drawn by QPainter reaches one pixel past the rectangle's right and
    // bottom, hence the shrink.
    p->drawRect(d.adjusted(0, 0, -1, -1));
  } else if (state & DFCS_MONO) {
    p->setPen(Sys(COLOR_WINDOWFRAME));
    p->setBrush(Qt::NoBrush);
    p->drawRect(d.adjusted(0, 0, -1, -1));
  } else {
    DrawEdge2(p, d, down);
  }
}

void DrawCheckBox(QPainter* p, const QRect& area, UINT state) {
  const QRect box = Square(area);
  if (box.isEmpty()) return;
  const bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  if (state & (DFCS_FLAT | DFCS_MONO)) {
    p->fillRect(box, Sys(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    p->setPen(Sys((state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    p->setBrush(Qt::NoBrush);
    p->drawRect(box.adjusted(0, 0, -1, -1));
  } else {
    DrawEdge2(p, box, true);
    // Starts inside the two rings of DrawEdge2, which paint only the border and leave the middle
    // untouched.
    p->fillRect(box.adjusted(2, 2, -2, -2), Sys(grey ? COLOR_BTNFACE : COLOR_WINDOW));
  }
  if (state & DFCS_CHECKED) {
    const bool third = state & DFCS_BUTTON3STATE;
    // An inactive box and a checked third state share the shadow colour, and only a plain active
    // check uses the text colour.
    const QColor mark = Sys((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : third ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    DrawCheck(p, box.adjusted(2, 2, -2, -2), mark);
  }
}

void DrawRadio(QPainter* p, const QRect& area, UINT state, bool mask) {
  const QRect box = Square(area);
  if (box.isEmpty()) return;
  // Stays on after this function returns; the save and restore in DrawFrameControl confine it to
  // this call.
  p->setRenderHint(QPainter::Antialiasing, true);
  // Half a pixel inwards, so that a one-pixel pen centred on the outline stays within the box.
  const QRectF outer = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
  // The mask is a black disc filling the box on white. It ignores `state`, so no check dot or grey
  // appears.
  if (mask) {
    p->fillRect(box, Qt::white);
    p->setPen(Qt::NoPen);
    p->setBrush(Qt::black);
    p->drawEllipse(QRectF(box));
    return;
  }
  const bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  p->setPen(Qt::NoPen);
  p->setBrush(Sys(grey ? COLOR_BTNFACE : COLOR_WINDOW));
  p->drawEllipse(outer);
  p->setBrush(Qt::NoBrush);
  if (state & (DFCS_FLAT | DFCS_MONO)) {
    p->setPen(Sys((state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    p->drawEllipse(outer);
  } else {
    // Shadow above-left, highlight below-right, with the inner pair inside.
    p->setPen(QPen(Sys(COLOR_BTNSHADOW), 1));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. From 45
    // degrees, a span of 180 covers the upper-left half, and the arc starting at 225 closes the
    // circle.
    p->drawArc(outer, 45 * 16, 180 * 16);
    p->setPen(QPen(Sys(COLOR_BTNHIGHLIGHT), 1));
    p->drawArc(outer, 225 * 16, 180 * 16);
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    p->setPen(QPen(Sys(COLOR_3DDKSHADOW), 1));
    p->drawArc(inner, 45 * 16, 180 * 16);
    p->setPen(QPen(Sys(COLOR_3DLIGHT), 1));
    p->drawArc(inner, 225 * 16, 180 * 16);
  }
  if (state & DFCS_CHECKED)
    DrawDot(p, QRectF(box), 0.34, Sys((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
}

void DrawCaptionGlyph(QPainter* p, const QRect& d, UINT which, const QColor& colour) {
  // The margins and the pen follow the height: a 20 x 20 button has margins of 5.6, a glyph 8.8
  // wide and a pen of 2.5.
  const QRectF g = QRectF(Square(d)).adjusted(d.height() * 0.28, d.height() * 0.28, -d.height() * 0.28, -d.height() * 0.28);
  QPen pen(colour, std::max(1.0, d.height() / 8.0));
  pen.setCapStyle(Qt::FlatCap);
  p->setPen(pen);
  p->setBrush(Qt::NoBrush);
  switch (which) {
    case DFCS_CAPTIONCLOSE:
      p->drawLine(g.topLeft(), g.bottomRight());
      p->drawLine(g.topRight(), g.bottomLeft());
      break;
    case DFCS_CAPTIONMIN: p->drawLine(QPointF(g.left(), g.bottom()), g.bottomRight()); break;
    case DFCS_CAPTIONMAX: p->drawRect(g); break;
    case DFCS_CAPTIONRESTORE:
      // Two unfilled frames, each 70% of the glyph's size: one at the top right, one at the bottom
      // left.
      p->drawRect(g.adjusted(g.width() * 0.3, 0, 0, -g.height() * 0.3));
      p->drawRect(g.adjusted(0, g.height() * 0.3, -g.width() * 0.3, 0));
      break;
    default: {  // help: a question mark
      QFont f = p->font();
      f.setPixelSize(std::max(6, static_cast<int>(d.height() * 0.7)));
      f.setBold(true);
      p->setFont(f);
      p->drawText(QRectF(d), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
}

}  // namespace
}  // namespace platform::ui::detail

using namespace platform::ui::detail;

// Checks its arguments, prepares the DC, then paints in device pixels between a save and a
// restore. `rect` stays in logical units and is changed only for DFCS_ADJUSTRECT. When `c` goes
// out of scope, a DIB section selected into the DC receives the result.
BOOL DrawFrameControl(HDC h, LPRECT rect, UINT type, UINT state) {
  if (!rect) return FALSE;
  if (type < DFC_CAPTION || type > DFC_POPUPMENU) return FALSE;
  Ctx c;
  if (!Prepare(h, &c)) return FALSE;
  const QRect d = c.m.MapRect(rect->left, rect->top, rect->right, rect->bottom);
  QPainter* p = c.p;
  p->save();
  // Later fills must cover earlier ones, so a raster operation left on the painter must not apply
  // here.
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setRenderHint(QPainter::Antialiasing, false);
  // The low byte selects the glyph or button; flags such as pushed, checked and flat lie above it,
  // so the helpers get the full `state`.
  const UINT kind = state & 0xFF;
  switch (type) {
    case DFC_MENU:
    case DFC_POPUPMENU:
      p->fillRect(d, Qt::white);
      // Check is tested before bullet, and what remains is an arrow. DFCS_MENUARROWRIGHT gives the
      // left-pointing one, as used for submenus in right-to-left menus; without it the arrow
      // points right.
      if (kind & DFCS_MENUCHECK) DrawCheck(p, d, Qt::black);
      else if (kind & DFCS_MENUBULLET) DrawDot(p, QRectF(d), 0.4, Qt::black);
      else DrawArrow(p, QRectF(d), (kind & DFCS_MENUARROWRIGHT) ? 2 : 3, Qt::black);
      break;
    case DFC_BUTTON:
      // The kinds are tested as bits, so the order settles combinations. Plain and three-state
      // check boxes match none of these tests and reach the final branch.
      if (kind & DFCS_BUTTONPUSH) {
        DrawPush(p, d, state);
        if (state & DFCS_ADJUSTRECT) {
          // The thickness of the border DrawPush has just drawn: one line, or two rings. `d` was
          // computed earlier, so the drawing is unaffected.
          const int e = (state & (DFCS_FLAT | DFCS_MONO)) ? 1 : 2;
          rect->left += e;
          rect->top += e;
          rect->right -= e;
          rect->bottom -= e;
        }
      } else if (kind & DFCS_BUTTONRADIO) {
        DrawRadio(p, d, state, false);
      } else if (kind & DFCS_BUTTONRADIOMASK) {
        DrawRadio(p, d, state, true);
      } else if (kind & DFCS_BUTTONRADIOIMAGE) {
        DrawRadio(p, d, state, false);
      } else {
        DrawCheckBox(p, d, state);
      }
      break;
    case DFC_SCROLL: {
      DrawPush(p, d, state);
      const QColor glyph = Sys((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
      // The arrow moves one pixel right and down with the pressed face.
      const QRectF inside = QRectF(d).translated((state & DFCS_PUSHED) ? 1 : 0, (state & DFCS_PUSHED) ? 1 : 0);
      // The scroll values 0 to 3 match DrawArrow's directions, and a combo box button gets the
      // down arrow.
      const int dir = kind == DFCS_SCROLLCOMBOBOX ? 1 : static_cast<int>(std::min<UINT>(kind, 3));
      DrawArrow(p, inside, dir, glyph);
      break;
    }
    case DFC_CAPTION:
      DrawPush(p, d, state);
      DrawCaptionGlyph(p, d.translated((state & DFCS_PUSHED) ? 1 : 0, (state & DFCS_PUSHED) ? 1 : 0), kind,
                       Sys((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
      break;
    default: break;
  }
  // Drops the pen, brush, font and hints set by the helpers, so the next drawing on this painter
  // does not inherit them.
  p->restore();
  return TRUE;
}
