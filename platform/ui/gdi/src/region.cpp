// Regions over QRegion.
#include <QPolygon>

#include <algorithm>
#include <vector>

#include "gdi_private.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/region.h"

using namespace platform::ui::detail;
using platform::ui::RegionFromQRegion;

namespace {

int KindOf(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Turns exclusive right and bottom edges into QRect's inclusive corners, with swapped edges put in
// order first. Span(10, 0, 4, 5) gives corners (4, 0) and (9, 4), a rectangle 6 wide and 5 high.
// Equal edges put the right corner one before the left, so the result is empty.
QRect Span(int l, int t, int r, int b) {
  return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
}

RegionObj* R(HRGN h) { return FindAs<RegionObj>(h, Kind::Region); }

}  // namespace

// Equal edges are not an error: they lead to an empty region, not to a null return.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  const QRect r = Span(left, top, right, bottom);
  return RegionFromQRegion(r.isEmpty() ? QRegion() : QRegion(r));
}

HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  const QRect r = Span(left, top, right, bottom);
  return RegionFromQRegion(r.isEmpty() ? QRegion() : QRegion(r, QRegion::Ellipse));
}

HRGN CreateEllipticRgnIndirect(const RECT* r) {
  return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

// The corner sizes are full ellipse diameters, so each corner takes up half of them. They are
// capped at the rectangle's size. For a 20 by 10 rectangle at the origin with corners 6 by 4, one
// band covers x 3 to 16 at full height, the other y 2 to 7 at full width, and the right-hand
// ellipses start at x 14.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  const QRect r = Span(left, top, right, bottom);
  if (r.isEmpty()) return RegionFromQRegion(QRegion());
  const int cw = std::min(std::abs(cornerWidth), r.width()), ch = std::min(std::abs(cornerHeight), r.height());
  // Below 2 pixels the halved corner would be 0, so the plain rectangle is the answer.
  if (cw < 2 || ch < 2) return RegionFromQRegion(QRegion(r));
  // The straight bands, then the four corner ellipses.
  QRegion reg(r.adjusted(cw / 2, 0, -(cw / 2), 0));
  reg |= QRegion(r.adjusted(0, ch / 2, 0, -(ch / 2)));
  const QRegion corner(QRect(0, 0, cw, ch), QRegion::Ellipse);
  reg |= corner.translated(r.left(), r.top());
  reg |= corner.translated(r.right() + 1 - cw, r.top());
  reg |= corner.translated(r.left(), r.bottom() + 1 - ch);
  reg |= corner.translated(r.right() + 1 - cw, r.bottom() + 1 - ch);
  // The intersection keeps ellipse pixels from reaching past the requested rectangle.
  return RegionFromQRegion(reg & QRegion(r));
}

// The outline need not repeat its first point, since QRegion closes it. Any fill mode other than
// WINDING is treated as odd-even.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 3) return nullptr;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  return RegionFromQRegion(QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// Overwrites an existing region, so dst must already be a valid handle. It may be the same as a or
// b, because each operator builds its result before the assignment. An unknown mode leaves dst as
// it was.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  RegionObj *d = R(dst), *ra = R(a);
  if (!d || !ra) return ERROR;
  // A copy reads only a, so b is not looked up and may be null.
  if (mode == RGN_COPY) {
    d->region = ra->region;
    return KindOf(d->region);
  }
  RegionObj* rb = R(b);
  if (!rb) return ERROR;
  switch (mode) {
    case RGN_AND: d->region = ra->region & rb->region; break;
    case RGN_OR: d->region = ra->region | rb->region; break;
    case RGN_XOR: d->region = ra->region ^ rb->region; break;
    case RGN_DIFF: d->region = ra->region - rb->region; break;
    default: return ERROR;
  }
  return KindOf(d->region);
}

int OffsetRgn(HRGN h, int dx, int dy) {
  RegionObj* r = R(h);
  if (!r) return ERROR;
  r->region.translate(dx, dy);
  return KindOf(r->region);
}

// Replaces the contents under the same handle, so holders of the handle see the new shape.
BOOL SetRectRgn(HRGN h, int left, int top, int right, int bottom) {
  RegionObj* r = R(h);
  if (!r) return FALSE;
  const QRect rc = Span(left, top, right, bottom);
  r->region = rc.isEmpty() ? QRegion() : QRegion(rc);
  return TRUE;
}

BOOL PtInRegion(HRGN h, int x, int y) {
  RegionObj* r = R(h);
  return r && r->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

// A query rectangle without area never hits, even inside the region.
BOOL RectInRegion(HRGN h, const RECT* rc) {
  RegionObj* r = R(h);
  if (!r || !rc) return FALSE;
  const QRect q = Span(rc->left, rc->top, rc->right, rc->bottom);
  return !q.isEmpty() && r->region.intersects(q) ? TRUE : FALSE;
}

// Adding 1 to right and bottom undoes Span's inclusive corners, so a rectangle comes back with the
// edges it was created with. An empty region gives all zeros.
int GetRgnBox(HRGN h, RECT* box) {
  RegionObj* r = R(h);
  if (!r || !box) return ERROR;
  const QRect b = r->region.boundingRect();
  *box = r->region.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  return KindOf(r->region);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObj *ra = R(a), *rb = R(b);
  if (!ra || !rb) return ERROR;
  return ra->region == rb->region ? TRUE : FALSE;
}

namespace platform::ui {

// With useKey, pixels of any colour but the key are kept and alpha plays no part; otherwise every
// pixel that is not fully transparent is kept.
HRGN CreateRgnFromBitmap(HBITMAP bitmap, COLORREF key, BOOL useKey) {
  const QImage* img = ImageOf(bitmap);
  if (!img) return nullptr;
  // The alpha byte is masked off here and in the comparison below, so only the three colour bytes
  // count.
  const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0x00FFFFFF;
  // Runs of kept pixels, row by row. QRegion::setRects takes the rectangles
  // in one go when they are sorted in bands as here, which is far cheaper
  // than uniting them one by one. Each row's runs are merged with the row
  // above when they are identical, so plain areas stay few rectangles.
  std::vector<QRect> rects;
  std::vector<QRect> prevRow, row;
  // Index in rects of the first rectangle of the current band, the one that identical rows extend
  // downwards.
  size_t prevStart = 0;
  for (int y = 0; y < img->height(); ++y) {
    row.clear();
    const auto* px = reinterpret_cast<const QRgb*>(img->constScanLine(y));
    int x = 0;
    const int w = img->width();
    while (x < w) {
      auto kept = [&](int i) {
        const QRgb p = px[i];  // premultiplied: colour compare only where opaque or keyed by colour
        if (useKey) return (qUnpremultiply(p) & 0x00FFFFFF) != keyRgb;
        return qAlpha(p) != 0;
      };
      while (x < w && !kept(x)) ++x;
      const int start = x;
      while (x < w && kept(x)) ++x;
      if (x > start) row.emplace_back(start, y, x - start, 1);
    }
    // A blank row never matches. It also becomes prevRow, so equal runs on either side of a gap
    // form two bands instead of being joined across it.
    const bool same = !row.empty() && row.size() == prevRow.size() &&
                      std::equal(row.begin(), row.end(), prevRow.begin(), [](const QRect& a, const QRect& b) {
                        return a.left() == b.left() && a.width() == b.width();
                      });
    if (same) {
      // Three rows that each keep x 2 to 4 end as one rectangle of height 3.
      for (size_t i = 0; i < row.size(); ++i) rects[prevStart + i].setBottom(y);
    } else {
      prevStart = rects.size();
      rects.insert(rects.end(), row.begin(), row.end());
    }
    prevRow.swap(row);
  }
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return RegionFromQRegion(region);
}

// Returns the full rectangle count even when it exceeds capacity, so a first call with out null
// gives the size needed. Only the first capacity entries are written.
int GetRgnRects(HRGN h, RECT* out, int capacity) {
  RegionObj* r = FindAs<RegionObj>(h, Kind::Region);
  if (!r) return 0;
  int n = 0;
  for (const QRect& rc : r->region) {
    if (out && n < capacity) out[n] = RECT{rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1};
    ++n;
  }
  return n;
}

}  // namespace platform::ui
