// Device contexts: state, mapping, clipping, lines and shapes, pixels.
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QVector>

#include <algorithm>
#include <cmath>

#include "gdi_private.h"
#include "gdi_draw.h"
#include "platform/ui/gdi_qt.h"

namespace platform::ui::detail {

// --- mapping ---
Mapping Mapping::Of(const DcState& s) {
  Mapping m;
  // In MM_TEXT both scales keep their defaults and the extents are ignored. In the other modes the
  // scale is viewport over window extent: MM_LOENGLISH at 96 dpi gives 96 / 100 = 0.96 across and
  // -0.96 down. A zero window extent falls back to 1.0 instead of dividing by zero.
  if (s.mapMode != MM_TEXT) {
    m.sx = s.winExt.cx ? static_cast<double>(s.vpExt.cx) / s.winExt.cx : 1.0;
    m.sy = s.winExt.cy ? static_cast<double>(s.vpExt.cy) / s.winExt.cy : 1.0;
  }
  // Map computes x * sx + ox, so the scaled window origin is taken off here once, and the window
  // origin then lands exactly on the viewport origin. The origins count in MM_TEXT as well.
  m.ox = s.vpOrg.x - s.winOrg.x * m.sx;
  m.oy = s.vpOrg.y - s.winOrg.y * m.sy;
  return m;
}

QPoint Mapping::Map(int x, int y) const {
  return QPoint(static_cast<int>(std::lround(x * sx + ox)), static_cast<int>(std::lround(y * sy + oy)));
}

// The inverse of Map, up to rounding: at scale 0.5 with zero origins, 3 maps to 2 (1.5 rounded
// away from zero) and comes back as 4. Don't rely on an exact round trip.
QPoint Mapping::Unmap(int x, int y) const {
  return QPoint(static_cast<int>(std::lround((x - ox) / sx)), static_cast<int>(std::lround((y - oy) / sy)));
}

// Turns a rectangle that excludes its right and bottom edges into a QRect, whose right and bottom
// are inclusive. At scale 1, edges 10 and 20 give pixels 10 to 19, width 10. Min and max put the
// corners in order, so swapped edges and negative scales work; equal edges give width 0, which
// callers test for.
QRect Mapping::MapRect(int l, int t, int r, int b) const {
  const QPoint a = Map(l, t), c = Map(r, b);
  return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
               QPoint(std::max(a.x(), c.x()) - 1, std::max(a.y(), c.y()) - 1));
}

// Uses the horizontal scale alone. Callers that need a vertical thickness compute it from sy
// themselves.
int Mapping::MapWidth(int w) const { return static_cast<int>(std::lround(std::abs(w * sx))); }

// --- the DC object ---
DcObj::~DcObj() { ReleaseAll(); }

void DcObj::ReleaseAll() {
  if (own) {
    // The painter must end while the bitmap it paints on is still referenced; resetting the state
    // further down drops that reference.
    if (own->isActive()) own->end();
    own.reset();
  }
  painter = nullptr;
  // The back pointer is cleared only if it names this DC, so a bitmap that has since been selected
  // elsewhere keeps its owner.
  if (s.bitmap && s.bitmap->selectedInto == this) s.bitmap->selectedInto = nullptr;
  s = DcState{};
  saved.clear();
  image = nullptr;
}

QRect DcObj::Bounds() const {
  if (IsMemory()) return s.bitmap ? s.bitmap->image.rect() : QRect();
  if (device) return QRect(0, 0, device->width(), device->height());
  return QRect();
}

// The region that drawing may touch, in device coordinates. The DC's own clip replaces the bounds
// as the starting point, but the painter's base clip is intersected afterwards, so a caller can
// narrow the area it was given and not widen it.
QRegion DcObj::EffectiveClip() const {
  QRegion r = s.hasClip ? s.clip : QRegion(Bounds());
  if (hasBaseClip) r &= baseClip;
  if (IsMemory()) r &= Bounds();
  return r;
}

// Gets the painter ready for one drawing call. The state set below is applied afresh on each call
// because the drawing functions leave their own composition mode, pen, brush and background mode
// behind. A null result means there is nothing to draw on.
QPainter* DcObj::Begin() {
  if (!painter || !painter->isActive()) return nullptr;
  if (shared && !sharedSaved) {
    // The owner drew since the last hand-back: keep its state for HandBackPainter
    // and take its clip of this moment as the system clip.
    QRegion clip;
    hasBaseClip = painter->hasClipping();
    if (hasBaseClip) {
      clip = painter->clipRegion();
      // clipRegion is expressed in the painter's current coordinates, while baseClip is kept in
      // those of the base transform. With a base shift of 10 and a current shift of 30, a clip
      // starting at 0 is at 30 on the device and so at 20 in base coordinates.
      if (painter->worldTransform() != base) clip = clip * painter->worldTransform() * base.inverted();
    }
    baseClip = clip;
    // Saved after the clip has been read and before anything is changed, so that the restore in
    // HandBackPainter gives the owner its own transform, clip and pens back.
    painter->save();
    sharedSaved = true;
    clipDirty = true;
  }
  // The transform has to be set before the clip, since setClipRegion interprets its region in the
  // transform current at that moment.
  painter->setWorldTransform(base);
  // The clip is sent to the painter only after a change. Code that alters s.clip, s.hasClip or
  // baseClip must therefore set clipDirty, or drawing goes on with the old clip.
  if (clipDirty) {
    if (s.hasClip || hasBaseClip) painter->setClipRegion(EffectiveClip());
    else painter->setClipping(false);
    clipDirty = false;
  }
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->setOpacity(1.0);
  painter->setBackgroundMode(s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
  painter->setBackground(Color(s.bkColor));
  painter->setBrushOrigin(s.brushOrg.x, s.brushOrg.y);
  return painter;
}

// Swaps the bitmap of a memory DC. The old painter ends first, while its image is still
// referenced, and the old bitmap is marked as free before the new one takes its place. Code that
// assigned s.bitmap directly would skip both steps.
void DcObj::AttachBitmap(Ref<BitmapObj> bmp) {
  if (own && own->isActive()) own->end();
  if (s.bitmap && s.bitmap->selectedInto == this) s.bitmap->selectedInto = nullptr;
  s.bitmap = std::move(bmp);
  image = nullptr;
  painter = nullptr;
  // A stock bitmap gets no painter and no owner, so several DCs can hold it at once. While it is
  // selected, Begin returns null and nothing is drawn.
  if (s.bitmap && !s.bitmap->stock) {
    s.bitmap->selectedInto = this;
    if (!own) own = std::make_unique<QPainter>();
    if (own->begin(&s.bitmap->image)) {
      painter = own.get();
      image = &s.bitmap->image;
    }
  }
  clipDirty = true;
}

// --- drawing helpers shared with text and blits ---
bool Prepare(HDC h, Ctx* c) {
  // c->dc is filled in even when the painter can't be used. Line functions rely on this to tell an
  // unknown handle (FALSE) from a valid DC with nothing to draw on (TRUE).
  c->dc = FindDc(h);
  if (!c->dc) return false;
  if (c->dc->IsMemory() && c->dc->s.bitmap) DibIn(c->dc->s.bitmap.get());
  c->m = Mapping::Of(c->dc->s);
  c->p = c->dc->Begin();
  return c->p != nullptr;
}

// Pen width in device pixels, where 0 means that no line is drawn at all. A logical width of 0
// stands for one pixel at any scale, and a scaled pen doesn't vanish: width 1 at scale 0.1 rounds
// to 0 and is raised to 1.
int PenWidth(const Ctx& c) {
  const PenObj* pen = c.dc->s.pen.get();
  if (!pen || (pen->style & PS_STYLE_MASK) == PS_NULL) return 0;
  return pen->width == 0 ? 1 : std::max(1, c.m.MapWidth(pen->width));
}

QPen MakePen(const Ctx& c) {
  const DcState& s = c.dc->s;
  const PenObj* pen = s.pen.get();
  const int w = PenWidth(c);
  if (w == 0) return QPen(Qt::NoPen);
  // A DC pen takes its colour from the DC state at drawing time, so SetDCPenColor works without
  // selecting the pen again.
  QColor color = Color(pen->dcPen ? s.dcPenColor : pen->color);
  // ApplyRop2 has no composition mode for R2_BLACK and R2_WHITE and leaves them at plain drawing;
  // the fixed colour set here and in MakeBrush is what carries them out.
  if (s.rop2 == R2_BLACK) color = Qt::black;
  if (s.rop2 == R2_WHITE) color = Qt::white;
  QPen qp(color, w);
  const UINT style = pen->style & PS_STYLE_MASK;
  // Qt measures dash patterns in pen widths, so at width 1 the numbers are pixels. Wider pens get
  // no pattern and are drawn solid. The flat cap is required by DrawSegment, whose end points
  // assume that a line doesn't extend past them.
  if (w == 1) {
    // The dash lengths of the system's one-pixel pens.
    static const QVector<qreal> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6}, kDashDotDot{9, 3, 3, 3, 3, 3};
    if (style == PS_DASH) qp.setDashPattern(kDash);
    if (style == PS_DOT) qp.setDashPattern(kDot);
    if (style == PS_DASHDOT) qp.setDashPattern(kDashDot);
    if (style == PS_DASHDOTDOT) qp.setDashPattern(kDashDotDot);
    qp.setCapStyle(Qt::FlatCap);
    qp.setJoinStyle(Qt::MiterJoin);
  } else {
    const UINT cap = pen->style & PS_ENDCAP_MASK, join = pen->style & PS_JOIN_MASK;
    qp.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
    qp.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
  }
  return qp;
}

QBrush MakeBrush(const DcState& s, const BrushObj* b) {
  // Tested before the raster operation, so a hollow brush stays hollow under R2_BLACK and R2_WHITE
  // too.
  if (!b || b->style == BS_NULL) return QBrush(Qt::NoBrush);
  if (s.rop2 == R2_BLACK) return QBrush(Qt::black);
  if (s.rop2 == R2_WHITE) return QBrush(Qt::white);
  if (b->style == BS_PATTERN) return QBrush(b->pattern);
  if (b->style == BS_HATCHED) return QBrush(Color(b->color), HatchStyle(b->hatch));
  return QBrush(Color(b->dcBrush ? s.dcBrushColor : b->color));
}

// Sets the composition mode for pen and brush drawing. False means R2_NOP: the caller must skip
// drawing, yet still reports success. Values without a case of their own, such as R2_COPYPEN, use
// plain drawing.
bool ApplyRop2(QPainter* p, int rop2) {
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop2) {
    case R2_NOP: return false;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    default: break;
  }
  p->setCompositionMode(mode);
  return true;
}

// A brush handle or a system colour index plus one, as the fill calls take it.
QBrush BrushArg(const DcState& s, HBRUSH brush) {
  const auto v = reinterpret_cast<uintptr_t>(brush);
  // Values this small are colour indexes, stored plus one so that index 0 differs from a null
  // handle: 6 stands for system colour 5. The range test must come before the value is looked up
  // as a handle.
  if (v > 0 && v <= COLOR_MENUBAR + 1) return QBrush(Color(GetSysColor(static_cast<int>(v - 1))));
  auto b = Acquire<BrushObj>(brush, Kind::Brush);
  // An unknown handle yields a default QBrush, whose style is NoBrush, so a fill with it paints
  // nothing.
  if (!b) return QBrush();
  return MakeBrush(s, b.get());
}

}  // namespace platform::ui::detail

using namespace platform::ui::detail;

namespace {

// Shape outlines run through pixel centres so that a one-pixel pen covers
// exactly the pixels from the left/top edge to right - 1 / bottom - 1.
QRectF OutlineRect(const QRect& d, int penWidth, bool insideFrame) {
  // A device rectangle with left 10 and width 10 gives an outline from 10.5 to 19.5, which a
  // one-pixel pen turns into pixels 10 to 19.
  QRectF r(d.left() + 0.5, d.top() + 0.5, d.width() - 1, d.height() - 1);
  if (insideFrame && penWidth > 1) {
    // Moves a wide pen wholly inside the rectangle. With width 5 the inset is 2, so the left line
    // runs at 12.5 and covers 10 to 15, and the right one at 17.5 and covers 15 to 20.
    const double in = (penWidth - 1) / 2.0;
    r.adjust(in, in, -in, -in);
  }
  return r;
}

bool InsideFrame(const DcState& s) {
  return s.pen && (s.pen->style & PS_STYLE_MASK) == PS_INSIDEFRAME;
}

// Common frame of the closed shapes: it prepares the painter, maps the rectangle, sets pen, brush
// and raster operation, and leaves the drawing itself to the callback. The callback gets the
// device rectangle and the outline the pen should follow.
template <class DrawFn>
BOOL DrawShape(HDC h, int l, int t, int r, int b, DrawFn draw) {
  Ctx c;
  if (!Prepare(h, &c)) return FALSE;
  const QRect d = c.m.MapRect(l, t, r, b);
  // An empty rectangle and R2_NOP are valid calls that happen to paint nothing, hence TRUE.
  if (d.width() < 1 || d.height() < 1) return TRUE;
  if (!ApplyRop2(c.p, c.dc->s.rop2)) return TRUE;
  c.p->setPen(MakePen(c));
  c.p->setBrush(MakeBrush(c.dc->s, c.dc->s.brush.get()));
  // Without a pen the interior alone is drawn, one pixel smaller at the right and bottom.
  const QRectF outline = PenWidth(c) ? OutlineRect(d, PenWidth(c), InsideFrame(c.dc->s))
                                     : QRectF(d.left(), d.top(), d.width() - 1, d.height() - 1);
  draw(c, d, outline);
  return TRUE;
}

// Angle in degrees, counter-clockwise from the three o'clock direction as Qt's arcs expect. Device
// y grows downwards, so it is negated: a point straight above the centre gives 90. The result lies
// between -180 and 180.
double AngleOf(const QPointF& centre, const QPointF& p) {
  return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180.0 / M_PI;
}

// Lines leave out their last pixel.
void DrawSegment(const Ctx& c, QPoint a, QPoint b, int penWidth) {
  // With the last pixel left out, a line of no length has no pixels.
  if (a == b) return;
  if (penWidth <= 1) {
    // Qt's one-pixel flat-capped line between integer points covers the
    // pixels between the two pixel edges. Moving an end that runs towards
    // smaller coordinates to the far edge of its pixel gives the system's
    // line: the first pixel included, the last one left out.
    const QPointF shift(b.x() < a.x() ? 1 : 0, b.y() < a.y() ? 1 : 0);
    // From x = 5 to x = 2 the ends become 6 and 3, which covers pixels 5, 4 and 3: the start is
    // drawn and the end at 2 is not. From 2 to 5 nothing shifts and pixels 2, 3 and 4 are covered.
    c.p->drawLine(QPointF(a) + shift, QPointF(b) + shift);
    return;
  }
  // Wide lines run between pixel centres, and their ends are shaped by the cap style of the pen.
  c.p->drawLine(QPointF(a.x() + 0.5, a.y() + 0.5), QPointF(b.x() + 0.5, b.y() + 0.5));
}

int RegionKind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int ClipKind(DcObj* dc) { return RegionKind(dc->EffectiveClip()); }

// The same formula as Mapping::Map in the form of a QTransform, for mapping whole regions at once.
QTransform LogicalToDevice(const Mapping& m) { return QTransform(m.sx, 0, 0, m.sy, m.ox, m.oy); }

// Screen-like resolution for DCs that are not on a device.
constexpr int kScreenDpi = 96;

}  // namespace

// --- creation ---
void platform::ui::detail::BindPainter(DcObj* dc, QPainter* painter) {
  dc->painter = painter;
  // This save is the outer one of a pair: DeleteDC undoes it as its last restore. A shared painter
  // gets a second, inner save in Begin.
  painter->save();
  dc->base = painter->worldTransform();
  dc->hasBaseClip = painter->hasClipping();
  // The painter's transform is the base at this moment, so the clip is already in base coordinates
  // and needs no conversion like the one in Begin.
  if (dc->hasBaseClip) dc->baseClip = painter->clipRegion();
  dc->clipDirty = true;
}

void platform::ui::detail::SelectStockObjects(DcObj* dc) {
  dc->s.pen = Ref<PenObj>::Share(StockPen(BLACK_PEN));
  dc->s.brush = Ref<BrushObj>::Share(StockBrush(WHITE_BRUSH));
  dc->s.font = Ref<FontObj>::Share(StockFont(SYSTEM_FONT));
}

HDC CreateCompatibleDC(HDC like) {
  auto* dc = new DcObj(Kind::MemDc);
  // The new DC takes over the resolution of the given one, which the fixed map modes depend on; if
  // none is found, screen resolution is used.
  if (DcObj* l = FindDc(like)) {
    dc->dpiX = l->dpiX;
    dc->dpiY = l->dpiY;
  } else {
    dc->dpiX = dc->dpiY = kScreenDpi;
  }
  SelectStockObjects(dc);
  // A fresh memory DC holds the stock bitmap, so the first SelectObject has a previous bitmap to
  // return. Drawing has no effect until a real bitmap is selected.
  dc->AttachBitmap(Ref<BitmapObj>::Share(StockBitmap()));
  Register(dc);
  return Handle<HDC>(dc);
}

namespace platform::ui {

HDC CreatePainterDC(QPainter* painter, QPaintDevice* device) {
  if (!painter || !painter->isActive()) return nullptr;
  auto* dc = new DcObj(Kind::Dc);
  // This device supplies the bounds and the resolution. It may differ from the one the painter
  // draws on, which is used below for direct pixel access.
  dc->device = device ? device : painter->device();
  BindPainter(dc, painter);
  if (dc->device) {
    dc->dpiX = dc->device->logicalDpiX();
    dc->dpiY = dc->device->logicalDpiY();
  }
  QPaintDevice* target = painter->device();
  const QTransform& t = dc->base;
  // Pixels can be read and written in the image directly only if the base transform is a shift by
  // whole pixels. With a shift of (12, 7), device pixel (0, 0) is image pixel (12, 7). Otherwise
  // image is not set here; SetPixel then goes through the painter and GetPixel returns
  // CLR_INVALID.
  if (target && target->devType() == QInternal::Image && t.type() <= QTransform::TxTranslate &&
      t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())) {
    dc->image = static_cast<QImage*>(target);
    dc->imageOffset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  }
  SelectStockObjects(dc);
  Register(dc);
  return Handle<HDC>(dc);
}

void DeletePainterDC(HDC h) {
  HandBackPainter(h);  // a shared painter's state saved at the DC's last drawing
  DeleteDC(h);
}

void SharePainterDC(HDC h) {
  DcObj* dc = FindDc(h);
  // A memory DC paints with a painter of its own, so it has no outside owner to share with.
  if (!dc || dc->IsMemory()) return;
  dc->shared = true;
}

// Ends the DC's turn on a shared painter by undoing the save made in Begin. It returns false if
// the DC hasn't drawn since the last hand-back. The next drawing call saves again and picks up
// whatever clip the owner has set by then.
bool HandBackPainter(HDC h) {
  DcObj* dc = FindDc(h);
  if (!dc || !dc->sharedSaved) return false;
  dc->sharedSaved = false;
  if (dc->painter && dc->painter->isActive()) dc->painter->restore();
  // The restore brought back the owner's clip, so the DC's own must be sent again before it next
  // draws.
  dc->clipDirty = true;
  return true;
}

QPainter* PainterOf(HDC h) {
  DcObj* dc = FindDc(h);
  return dc ? dc->painter : nullptr;
}

}  // namespace platform::ui

BOOL DeleteDC(HDC h) {
  DcObj* dc = FindDc(h);
  if (!dc) return FALSE;
  if (dc->document && dc->jobState != 0) AbortDoc(h);  // a job left open is dropped
  // Painters handed in from outside go back in the state they came in: first the inner save made
  // by Begin, if one is open, then the one made by BindPainter. The painter of a memory DC belongs
  // to the DC and is ended in ReleaseAll.
  if (!dc->IsMemory() && dc->painter && dc->painter->isActive()) {
    if (dc->sharedSaved) dc->painter->restore();
    dc->painter->restore();
  }
  dc->sharedSaved = false;
  dc->painter = nullptr;
  return Unregister(h) ? TRUE : FALSE;
}

int SaveDC(HDC h) {
  DcObj* dc = FindDc(h);
  if (!dc) return 0;
  dc->saved.push_back(dc->s);
  // The level is the new depth of the stack, so the first save returns 1 and 0 is left to mean
  // failure.
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC h, int which) {
  DcObj* dc = FindDc(h);
  if (!dc) return FALSE;
  const int n = static_cast<int>(dc->saved.size());
  // Positive numbers name a level and negative ones count back from the top. With three saved
  // states, 2 and -2 both give index 1, and -1 gives index 2. Zero becomes index -1 and is
  // refused.
  const int index = which < 0 ? n + which : which - 1;
  if (index < 0 || index >= n) return FALSE;
  // Copied out first, because the resize removes this state along with all those saved after it.
  DcState state = dc->saved[index];
  dc->saved.resize(index);
  Ref<BitmapObj> bmp = state.bitmap;
  const bool bitmapChanged = dc->IsMemory() && bmp.get() != dc->s.bitmap.get();
  if (bitmapChanged && bmp && !bmp->stock && bmp->selectedInto && bmp->selectedInto != dc) return FALSE;
  // The current bitmap stays in the state for now, so that AttachBitmap finds it, ends its painter
  // and clears its owner before putting the saved one in place.
  state.bitmap = dc->s.bitmap;
  dc->s = std::move(state);
  if (bitmapChanged) dc->AttachBitmap(std::move(bmp));
  dc->clipDirty = true;
  return TRUE;
}

int GetDeviceCaps(HDC h, int index) {
  DcObj* dc = FindDc(h);
  if (!dc) return 0;
  const QRect bounds = dc->Bounds();
  const bool printer =
      dc->device && (dc->device->devType() == QInternal::Printer || dynamic_cast<QPagedPaintDevice*>(dc->device));
  // Paged devices: the paper and the printable part of it from the page layout.
  QRect paper = bounds, paint = bounds;
  if (auto* paged = printer ? dynamic_cast<QPagedPaintDevice*>(dc->device) : nullptr) {
    const QPageLayout layout = paged->pageLayout();
    if (layout.isValid()) {
      // The paper and printable rectangles are both in device pixels at the horizontal resolution.
      // The physical offsets below are the distance between their corners: a quarter-inch left
      // margin at 600 dpi gives 150.
      paper = layout.fullRectPixels(dc->dpiX);
      paint = layout.paintRectPixels(dc->dpiX);
    }
  }
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES: return printer ? paint.width() : bounds.width();
    case VERTRES: return printer ? paint.height() : bounds.height();
    case PHYSICALWIDTH: return printer ? paper.width() : 0;
    case PHYSICALHEIGHT: return printer ? paper.height() : 0;
    case PHYSICALOFFSETX: return printer ? paint.left() - paper.left() : 0;
    case PHYSICALOFFSETY: return printer ? paint.top() - paper.top() : 0;
    // Size in millimetres from pixels and resolution: 960 pixels at 96 dpi are 10 inches, or 254
    // mm.
    case HORZSIZE: return static_cast<int>(std::lround(bounds.width() * 25.4 / dc->dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(bounds.height() * 25.4 / dc->dpiY));
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0080 | 0x0800;  // blits, scaling, device-independent bitmaps, stretching
    default: return 0;
  }
}

// --- selection ---
HGDIOBJ SelectObject(HDC h, HGDIOBJ object) {
  DcObj* dc = FindDc(h);
  if (!dc) return nullptr;
  switch (KindOf(object)) {
    case OBJ_PEN: {
      auto pen = Acquire<PenObj>(object, Kind::Pen);
      if (!pen) return nullptr;
      // The previous handle is read before the assignment, which replaces the DC's reference to
      // that object. The brush, font and bitmap cases follow the same order.
      HGDIOBJ prev = dc->s.pen.get();
      dc->s.pen = std::move(pen);
      return prev;
    }
    case OBJ_BRUSH: {
      auto brush = Acquire<BrushObj>(object, Kind::Brush);
      if (!brush) return nullptr;
      HGDIOBJ prev = dc->s.brush.get();
      dc->s.brush = std::move(brush);
      return prev;
    }
    case OBJ_FONT: {
      auto font = Acquire<FontObj>(object, Kind::Font);
      if (!font) return nullptr;
      HGDIOBJ prev = dc->s.font.get();
      dc->s.font = std::move(font);
      return prev;
    }
    case OBJ_BITMAP: {
      if (!dc->IsMemory()) return nullptr;
      auto bmp = Acquire<BitmapObj>(object, Kind::Bitmap);
      if (!bmp) return nullptr;
      // Selecting the current bitmap again changes nothing, which avoids ending and restarting its
      // painter.
      if (bmp.get() == dc->s.bitmap.get()) return object;
      // Apart from stock bitmaps, a bitmap can be in one memory DC at a time. RestoreDC applies
      // the same rule.
      if (!bmp->stock && bmp->selectedInto && bmp->selectedInto != dc) return nullptr;
      HGDIOBJ prev = dc->s.bitmap.get();
      dc->AttachBitmap(std::move(bmp));
      return prev;
    }
    case OBJ_REGION: {
      // Regions are copied into the clip and not held as a selected object. The result is the kind
      // of the new clip, cast to a handle, so callers must not select it back.
      const int kind = SelectClipRgn(h, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
    }
    default:
      return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC h, UINT kind) {
  DcObj* dc = FindDc(h);
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_PEN: return dc->s.pen.get();
    case OBJ_BRUSH: return dc->s.brush.get();
    case OBJ_FONT: return dc->s.font.get();
    case OBJ_BITMAP: return dc->s.bitmap.get();
    default: return nullptr;
  }
}

// --- attributes ---
#define KV_DC_ATTRIBUTE(type, field, Set, Get, fail)   \
  type Set(HDC h, type value) {                        \
    DcObj* dc = FindDc(h);                             \
    if (!dc) return fail;                              \
    type prev = static_cast<type>(dc->s.field);        \
    dc->s.field = value;                               \
    return prev;                                       \
  }                                                    \
  type Get(HDC h) {                                    \
    DcObj* dc = FindDc(h);                             \
    return dc ? static_cast<type>(dc->s.field) : fail; \
  }
// Each setter returns the previous value, or the failure value for an unknown DC, and stores the
// new one unchecked. The background colour reaches the painter at the next Begin.
KV_DC_ATTRIBUTE(COLORREF, textColor, SetTextColor, GetTextColor, CLR_INVALID)
KV_DC_ATTRIBUTE(COLORREF, bkColor, SetBkColor, GetBkColor, CLR_INVALID)
KV_DC_ATTRIBUTE(UINT, textAlign, SetTextAlign, GetTextAlign, 0xFFFFFFFFu)
KV_DC_ATTRIBUTE(int, stretchMode, SetStretchBltMode, GetStretchBltMode, 0)
#undef KV_DC_ATTRIBUTE

BOOL SetBrushOrgEx(HDC h, int x, int y, LPPOINT previous) {
  DcObj* dc = FindDc(h);
  if (!dc) return FALSE;
  if (previous) *previous = dc->s.brushOrg;
  // Stored as given and passed to the painter unscaled, so the map mode has no influence on the
  // brush origin.
  dc->s.brushOrg = POINT{x, y};
  return TRUE;
}
BOOL GetBrushOrgEx(HDC h, LPPOINT point) {
  DcObj* dc = FindDc(h);
  if (!dc || !point) return FALSE;
  *point = dc->s.brushOrg;
  return TRUE;
}
int SetBkMode(HDC h, int mode) {
  DcObj* dc = FindDc(h);
  // Unknown modes are refused and leave the state alone; 0 is no valid mode, so it can signal the
  // failure.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->s.bkMode, mode);
}
int GetBkMode(HDC h) {
  DcObj* dc = FindDc(h);
  return dc ? dc->s.bkMode : 0;
}
int SetROP2(HDC h, int rop2) {
  DcObj* dc = FindDc(h);
  if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return std::exchange(dc->s.rop2, rop2);
}
int GetROP2(HDC h) {
  DcObj* dc = FindDc(h);
  return dc ? dc->s.rop2 : 0;
}
int SetPolyFillMode(HDC h, int mode) {
  DcObj* dc = FindDc(h);
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  return std::exchange(dc->s.polyFill, mode);
}
int GetPolyFillMode(HDC h) {
  DcObj* dc = FindDc(h);
  return dc ? dc->s.polyFill : 0;
}
COLORREF SetDCBrushColor(HDC h, COLORREF color) {
  DcObj* dc = FindDc(h);
  // Only the three colour bytes are kept. The colour takes effect when the selected brush is the
  // DC brush, which MakeBrush looks up at drawing time.
  return dc ? std::exchange(dc->s.dcBrushColor, color & 0xFFFFFF) : CLR_INVALID;
}
COLORREF SetDCPenColor(HDC h, COLORREF color) {
  DcObj* dc = FindDc(h);
  return dc ? std::exchange(dc->s.dcPenColor, color & 0xFFFFFF) : CLR_INVALID;
}

// --- mapping ---
namespace {

// Logical units per inch of the fixed map modes; y grows upwards in all of them.
int UnitsPerInch(int mode) {
  switch (mode) {
    // Tenths of a millimetre: 25.4 mm to the inch make 254 units. MM_TWIPS has 20 units to each of
    // the 72 points in an inch, hence 1440.
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    // Zero tells SetMapMode that the mode has no fixed scale.
    default: return 0;
  }
}

// MM_ISOTROPIC: one logical unit is as long on both axes; the viewport extent
// of the axis with the larger scale shrinks to the smaller scale.
void FixIsotropic(DcState& s) {
  if (s.mapMode != MM_ISOTROPIC || !s.winExt.cx || !s.winExt.cy) return;
  const double ax = std::abs(static_cast<double>(s.vpExt.cx) / s.winExt.cx);
  const double ay = std::abs(static_cast<double>(s.vpExt.cy) / s.winExt.cy);
  if (ax > ay) {
    // With a window of 100 by 100 and a viewport of 200 by 100 the scales are 2 and 1, so the
    // viewport width shrinks to 1 * 100 = 100. The sign is put back afterwards, which keeps a
    // flipped axis flipped.
    const double v = ay * std::abs(s.winExt.cx);
    s.vpExt.cx = static_cast<LONG>(std::lround(s.vpExt.cx < 0 ? -v : v));
  } else if (ay > ax) {
    const double v = ax * std::abs(s.winExt.cy);
    s.vpExt.cy = static_cast<LONG>(std::lround(s.vpExt.cy < 0 ? -v : v));
  }
}

}  // namespace

int SetMapMode(HDC h, int mode) {
  DcObj* dc = FindDc(h);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  DcState& s = dc->s;
  const int prev = s.mapMode;
  if (mode == MM_TEXT) {
    s.winExt = SIZE{1, 1};
    s.vpExt = SIZE{1, 1};
  } else if (const int upi = UnitsPerInch(mode)) {
    // One inch of logical units maps to one inch of pixels. The negative vertical extent makes y
    // grow upwards.
    s.winExt = SIZE{upi, upi};
    s.vpExt = SIZE{dc->dpiX, -dc->dpiY};
  }
  // The two scalable modes start from the extents of the mode before.
  s.mapMode = mode;
  // Must follow the assignment of mapMode, because FixIsotropic does nothing in other modes.
  FixIsotropic(s);
  return prev;
}

int GetMapMode(HDC h) {
  DcObj* dc = FindDc(h);
  return dc ? dc->s.mapMode : 0;
}

#define KV_DC_POINT(field, Set, Get, Offset)                 \
  BOOL Set(HDC h, int x, int y, POINT* previous) {           \
    DcObj* dc = FindDc(h);                                   \
    if (!dc) return FALSE;                                   \
    if (previous) *previous = dc->s.field;                   \
    dc->s.field = POINT{x, y};                               \
    return TRUE;                                             \
  }                                                          \
  BOOL Get(HDC h, POINT* out) {                              \
    DcObj* dc = FindDc(h);                                   \
    if (!dc || !out) return FALSE;                           \
    *out = dc->s.field;                                      \
    return TRUE;                                             \
  }                                                          \
  BOOL Offset(HDC h, int dx, int dy, POINT* previous) {      \
    DcObj* dc = FindDc(h);                                   \
    if (!dc) return FALSE;                                   \
    if (previous) *previous = dc->s.field;                   \
    dc->s.field.x += dx;                                     \
    dc->s.field.y += dy;                                     \
    return TRUE;                                             \
  }
// The window origin is in logical units and the viewport origin in device pixels. At scale 2, a
// window origin of 10 moves the output by -20 pixels, and a viewport origin of 10 moves it by +10.
KV_DC_POINT(winOrg, SetWindowOrgEx, GetWindowOrgEx, OffsetWindowOrgEx)
KV_DC_POINT(vpOrg, SetViewportOrgEx, GetViewportOrgEx, OffsetViewportOrgEx)
#undef KV_DC_POINT

namespace {
BOOL SetExtent(HDC h, int cx, int cy, SIZE* previous, bool window) {
  DcObj* dc = FindDc(h);
  if (!dc) return FALSE;
  SIZE& ext = window ? dc->s.winExt : dc->s.vpExt;
  if (previous) *previous = ext;
  // In the other modes the extents are fixed. The call still succeeds and reports the previous
  // extent, but changes nothing.
  if (dc->s.mapMode != MM_ISOTROPIC && dc->s.mapMode != MM_ANISOTROPIC) return TRUE;
  if (cx == 0 || cy == 0) return FALSE;
  ext = SIZE{cx, cy};
  // In MM_ISOTROPIC the viewport is refitted after either extent changes, so the order of calls
  // matters. Starting from MM_TEXT extents, window 200 by 100 and then viewport 300 by 200 ends
  // with a viewport of 300 by 150; the reverse order ends with 200 by 100.
  FixIsotropic(dc->s);
  return TRUE;
}
BOOL GetExtent(HDC h, SIZE* out, bool window) {
  DcObj* dc = FindDc(h);
  if (!dc || !out) return FALSE;
  *out = window ? dc->s.winExt : dc->s.vpExt;
  return TRUE;
}
}  // namespace

BOOL SetWindowExtEx(HDC h, int cx, int cy, SIZE* previous) { return SetExtent(h, cx, cy, previous, true); }
BOOL SetViewportExtEx(HDC h, int cx, int cy, SIZE* previous) { return SetExtent(h, cx, cy, previous, false); }
BOOL GetWindowExtEx(HDC h, SIZE* out) { return GetExtent(h, out, true); }
BOOL GetViewportExtEx(HDC h, SIZE* out) { return GetExtent(h, out, false); }

BOOL LPtoDP(HDC h, POINT* points, int count) {
  DcObj* dc = FindDc(h);
  // A null array is accepted as long as the count is not positive. The points are converted in
  // place.
  if (!dc || (!points && count > 0)) return FALSE;
  const Mapping m = Mapping::Of(dc->s);
  for (int i = 0; i < count; ++i) {
    const QPoint d = m.Map(points[i].x, points[i].y);
    points[i] = POINT{d.x(), d.y()};
  }
  return TRUE;
}

BOOL DPtoLP(HDC h, POINT* points, int count) {
  DcObj* dc = FindDc(h);
  if (!dc || (!points && count > 0)) return FALSE;
  const Mapping m = Mapping::Of(dc->s);
  for (int i = 0; i < count; ++i) {
    const QPoint l = m.Unmap(points[i].x, points[i].y);
    points[i] = POINT{l.x(), l.y()};
  }
  return TRUE;
}

// --- clipping ---
int ExtSelectClipRgn(HDC h, HRGN region, int mode) {
  DcObj* dc = FindDc(h);
  if (!dc) return ERROR;
  DcState& s = dc->s;
  if (!region) {
    // A null region removes the DC's clip, which makes sense for a plain copy alone; combining
    // with nothing is an error.
    if (mode != RGN_COPY) return ERROR;
    s.hasClip = false;
    s.clip = QRegion();
  } else {
    auto* r = FindAs<RegionObj>(region, Kind::Region);
    if (!r) return ERROR;
    // Without a clip so far, the combining modes start from the whole surface, so RGN_DIFF cuts a
    // hole in it.
    const QRegion current = s.hasClip ? s.clip : QRegion(dc->Bounds());
    switch (mode) {
      // The region is taken as device coordinates and isn't mapped, unlike the rectangles of
      // IntersectClipRect and ExcludeClipRect. Its value is copied, so later changes to the region
      // object don't alter the clip.
      case RGN_COPY: s.clip = r->region; break;
      case RGN_AND: s.clip = current & r->region; break;
      case RGN_OR: s.clip = current | r->region; break;
      case RGN_XOR: s.clip = current ^ r->region; break;
      case RGN_DIFF: s.clip = current - r->region; break;
      default: return ERROR;
    }
    s.hasClip = true;
  }
  dc->clipDirty = true;
  // The kind describes the effective clip including the base clip, so it can be NULLREGION
  // although the region passed in was not empty.
  return ClipKind(dc);
}

int SelectClipRgn(HDC h, HRGN region) { return ExtSelectClipRgn(h, region, RGN_COPY); }

int IntersectClipRect(HDC h, int left, int top, int right, int bottom) {
  DcObj* dc = FindDc(h);
  if (!dc) return ERROR;
  // The rectangle comes in logical units and is stored mapped, so a later change of the map mode
  // leaves the clip where it is on the device.
  const QRect d = Mapping::Of(dc->s).MapRect(left, top, right, bottom);
  dc->s.clip = (dc->s.hasClip ? dc->s.clip : QRegion(dc->Bounds())) & QRegion(d);
  dc->s.hasClip = true;
  dc->clipDirty = true;
  return ClipKind(dc);
}

int ExcludeClipRect(HDC h, int left, int top, int right, int bottom) {
  DcObj* dc = FindDc(h);
  if (!dc) return ERROR;
  const QRect d = Mapping::Of(dc->s).MapRect(left, top, right, bottom);
  dc->s.clip = (dc->s.hasClip ? dc->s.clip : QRegion(dc->Bounds())) - QRegion(d);
  dc->s.hasClip = true;
  dc->clipDirty = true;
  return ClipKind(dc);
}

int OffsetClipRgn(HDC h, int dx, int dy) {
  DcObj* dc = FindDc(h);
  if (!dc) return ERROR;
  // With no clip set there is nothing to move, and the whole surface stays available. The offsets
  // are distances, so they are scaled without adding the origins.
  if (dc->s.hasClip) {
    const Mapping m = Mapping::Of(dc->s);
    dc->s.clip.translate(static_cast<int>(std::lround(dx * m.sx)), static_cast<int>(std::lround(dy * m.sy)));
    dc->clipDirty = true;
  }
  return ClipKind(dc);
}

int GetClipBox(HDC h, RECT* box) {
  DcObj* dc = FindDc(h);
  if (!dc || !box) return ERROR;
  // Outside memory DCs the effective clip is not limited to the surface, so the bounds are applied
  // here again.
  const QRegion clip = dc->EffectiveClip() & QRegion(dc->Bounds());
  const QRect b = clip.boundingRect();
  const Mapping m = Mapping::Of(dc->s);
  const QPoint a = m.Unmap(b.left(), b.top()), c = m.Unmap(b.right() + 1, b.bottom() + 1);
  *box = RECT{std::min(a.x(), c.x()), std::min(a.y(), c.y()), std::max(a.x(), c.x()), std::max(a.y(), c.y())};
  // Where y grows upwards, top must be the larger value. At 96 dpi in MM_LOENGLISH, a surface 96
  // pixels high gives top 0 and bottom -100.
  if (m.sy < 0) std::swap(box->top, box->bottom);
  return RegionKind(clip);
}

int GetClipRgn(HDC h, HRGN region) {
  DcObj* dc = FindDc(h);
  auto* r = FindAs<RegionObj>(region, Kind::Region);
  if (!dc || !r) return -1;
  // Returns 0 and leaves the region untouched when the DC has no clip of its own. The base clip
  // doesn't count here, and the copied region is in device coordinates.
  if (!dc->s.hasClip) return 0;
  r->region = dc->s.clip;
  return 1;
}

BOOL PtVisible(HDC h, int x, int y) {
  DcObj* dc = FindDc(h);
  if (!dc) return FALSE;
  return dc->EffectiveClip().contains(Mapping::Of(dc->s).Map(x, y)) ? TRUE : FALSE;
}

// --- lines ---
BOOL MoveToEx(HDC h, int x, int y, POINT* previous) {
  DcObj* dc = FindDc(h);
  if (!dc) return FALSE;
  if (previous) *previous = dc->s.pos;
  // The position is kept in logical units, so a change of mapping before the next LineTo also
  // moves the start of that line on the device.
  dc->s.pos = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC h, POINT* out) {
  DcObj* dc = FindDc(h);
  if (!dc || !out) return FALSE;
  *out = dc->s.pos;
  return TRUE;
}

BOOL LineTo(HDC h, int x, int y) {
  Ctx c;
  if (!Prepare(h, &c)) {
    // The position advances even if the DC has nothing to draw on, so later relative drawing stays
    // consistent.
    if (DcObj* dc = FindDc(h)) dc->s.pos = POINT{x, y};
    return c.dc ? TRUE : FALSE;
  }
  const QPoint a = c.m.Map(c.dc->s.pos.x, c.dc->s.pos.y), b = c.m.Map(x, y);
  // Updated before the pen and the raster operation are checked: a null pen or R2_NOP suppresses
  // the line but not the move.
  c.dc->s.pos = POINT{x, y};
  const int w = PenWidth(c);
  if (w == 0 || !ApplyRop2(c.p, c.dc->s.rop2)) return TRUE;
  c.p->setPen(MakePen(c));
  DrawSegment(c, a, b, w);
  return TRUE;
}

BOOL Polyline(HDC h, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  Ctx c;
  if (!Prepare(h, &c)) return c.dc ? TRUE : FALSE;
  const int w = PenWidth(c);
  if (w == 0 || !ApplyRop2(c.p, c.dc->s.rop2)) return TRUE;
  c.p->setPen(MakePen(c));
  // Thin lines are drawn segment by segment, each with its first pixel and without its last. A
  // shared corner is thus drawn once, by the segment that starts there; drawn twice, it would
  // cancel out under R2_XORPEN.
  if (w <= 1) {
    for (int i = 1; i < count; ++i)
      DrawSegment(c, c.m.Map(points[i - 1].x, points[i - 1].y), c.m.Map(points[i].x, points[i].y), w);
    return TRUE;
  }
  // A wide line goes out as one polyline, so that the pen's join style shapes the corners.
  QPolygonF poly;
  for (int i = 0; i < count; ++i) poly << QPointF(c.m.Map(points[i].x, points[i].y)) + QPointF(0.5, 0.5);
  c.p->drawPolyline(poly);
  return TRUE;
}

BOOL PolyPolyline(HDC h, const POINT* points, const DWORD* counts, DWORD polylines) {
  if (!points || !counts || polylines == 0) return FALSE;
  // All counts are checked before anything is drawn, so a bad one leaves the surface unchanged.
  for (DWORD i = 0; i < polylines; ++i)
    if (counts[i] < 2) return FALSE;
  Ctx c;
  if (!Prepare(h, &c)) return c.dc ? TRUE : FALSE;
  const int w = PenWidth(c);
  if (w == 0 || !ApplyRop2(c.p, c.dc->s.rop2)) return TRUE;
  c.p->setPen(MakePen(c));
  // One pen set-up for all the lines: the pixels of separate Polyline calls.
  const POINT* run = points;
  // The run pointer must advance by counts[i] before i is incremented, and the comma guarantees
  // that order. It also runs after the continue in the thin-line branch.
  for (DWORD i = 0; i < polylines; run += counts[i], ++i) {
    if (w <= 1) {
      for (DWORD k = 1; k < counts[i]; ++k)
        DrawSegment(c, c.m.Map(run[k - 1].x, run[k - 1].y), c.m.Map(run[k].x, run[k].y), w);
      continue;
    }
    QPolygonF poly;
    for (DWORD k = 0; k < counts[i]; ++k) poly << QPointF(c.m.Map(run[k].x, run[k].y)) + QPointF(0.5, 0.5);
    c.p->drawPolyline(poly);
  }
  return TRUE;
}

// --- shapes ---
BOOL Rectangle(HDC h, int left, int top, int right, int bottom) {
  return DrawShape(h, left, top, right, bottom, [](const Ctx& c, const QRect& d, const QRectF& outline) {
    const QBrush brush = c.p->brush();
    // The fill leaves out the last column and row, which the outline covers. For edges 10 and 20
    // it reaches pixel 18, and a one-pixel pen adds 19; without a pen, 19 stays untouched.
    if (brush.style() != Qt::NoBrush) c.p->fillRect(QRect(d.left(), d.top(), d.width() - 1, d.height() - 1), brush);
    if (c.p->pen().style() != Qt::NoPen) {
      // The interior is already painted. Leaving the brush set would make drawRect fill it again,
      // which under R2_XORPEN would undo the first fill.
      c.p->setBrush(Qt::NoBrush);
      c.p->drawRect(outline);
    }
  });
}

BOOL RoundRect(HDC h, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  return DrawShape(h, left, top, right, bottom, [&](const Ctx& c, const QRect&, const QRectF& outline) {
    // The corner size is the full width and height of the corner ellipse, so the radii are half of
    // it: 16 gives 8. They are capped at half the outline, where the corners meet.
    const double rx = std::min(outline.width() / 2, c.m.MapWidth(cornerWidth) / 2.0);
    const double ry = std::min(outline.height() / 2, std::abs(cornerHeight * c.m.sy) / 2.0);
    c.p->drawRoundedRect(outline, rx, ry, Qt::AbsoluteSize);
  });
}

BOOL Ellipse(HDC h, int left, int top, int right, int bottom) {
  return DrawShape(h, left, top, right, bottom,
                   [](const Ctx& c, const QRect&, const QRectF& outline) { c.p->drawEllipse(outline); });
}

namespace {
BOOL ArcShape(HDC h, int l, int t, int r, int b, int x1, int y1, int x2, int y2, bool pie) {
  return DrawShape(h, l, t, r, b, [&](const Ctx& c, const QRect&, const QRectF& outline) {
    const QPointF centre = outline.center();
    // The two points serve only as directions seen from the centre, so they need not lie on the
    // ellipse.
    const double a1 = AngleOf(centre, c.m.MapF(x1, y1)), a2 = AngleOf(centre, c.m.MapF(x2, y2));
    // The arc runs counter-clockwise from the first direction to the second. From 90 to 0 degrees
    // the difference is -90 and becomes 270. Equal directions give 0, which becomes a full turn.
    double span = a2 - a1;
    while (span <= 0) span += 360;
    // Qt takes angles in sixteenths of a degree, so 270 degrees become 4320.
    const int start16 = static_cast<int>(std::lround(a1 * 16)), span16 = static_cast<int>(std::lround(span * 16));
    if (pie) c.p->drawPie(outline, start16, span16);
    else c.p->drawArc(outline, start16, span16);
  });
}
}  // namespace

BOOL Arc(HDC h, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcShape(h, l, t, r, b, x1, y1, x2, y2, false);
}
BOOL Pie(HDC h, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcShape(h, l, t, r, b, x1, y1, x2, y2, true);
}

BOOL Polygon(HDC h, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  Ctx c;
  if (!Prepare(h, &c)) return c.dc ? TRUE : FALSE;
  if (!ApplyRop2(c.p, c.dc->s.rop2)) return TRUE;
  c.p->setPen(MakePen(c));
  c.p->setBrush(MakeBrush(c.dc->s, c.dc->s.brush.get()));
  QPolygonF poly;
  for (int i = 0; i < count; ++i) poly << QPointF(c.m.Map(points[i].x, points[i].y)) + QPointF(0.5, 0.5);
  // drawPolygon closes the figure itself, so the first point need not be repeated. The fill mode
  // matters only where edges cross or overlap.
  c.p->drawPolygon(poly, c.dc->s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  return TRUE;
}

int FillRect(HDC h, const RECT* rect, HBRUSH brush) {
  Ctx c;
  if (!rect || !Prepare(h, &c)) return FALSE;
  const QBrush b = BrushArg(c.dc->s, brush);
  if (b.style() == Qt::NoBrush) return b.color().isValid() ? TRUE : FALSE;
  const QRect d = c.m.MapRect(rect->left, rect->top, rect->right, rect->bottom);
  // A solid fill replaces the pixels outright. Hatched and pattern brushes keep the mode set by
  // Begin, so that gaps show the old pixels when the background mode is transparent.
  if (b.style() == Qt::SolidPattern) c.p->setCompositionMode(QPainter::CompositionMode_Source);
  c.p->fillRect(d, b);
  return TRUE;
}

int FrameRect(HDC h, const RECT* rect, HBRUSH brush) {
  Ctx c;
  if (!rect || !Prepare(h, &c)) return FALSE;
  const QBrush b = BrushArg(c.dc->s, brush);
  const QRect d = c.m.MapRect(rect->left, rect->top, rect->right, rect->bottom);
  if (d.isEmpty()) return TRUE;
  // The frame is one logical unit thick on each axis, but at least one pixel. At scale 3 its sides
  // are 3 pixels wide.
  const int wx = std::max(1, c.m.MapWidth(1)), wy = std::max(1, static_cast<int>(std::lround(std::abs(c.m.sy))));
  c.p->fillRect(QRect(d.left(), d.top(), d.width(), wy), b);
  // QRect's bottom is the last row inside, so the strip starts at bottom + 1 - wy. All four strips
  // thus stay within the rectangle.
  c.p->fillRect(QRect(d.left(), d.bottom() + 1 - wy, d.width(), wy), b);
  c.p->fillRect(QRect(d.left(), d.top(), wx, d.height()), b);
  c.p->fillRect(QRect(d.right() + 1 - wx, d.top(), wx, d.height()), b);
  return TRUE;
}

BOOL InvertRect(HDC h, const RECT* rect) {
  Ctx c;
  if (!rect || !Prepare(h, &c)) return FALSE;
  // The operation ignores the source, so the black passed to the fill has no meaning. Inverting
  // the same area twice restores it.
  c.p->setCompositionMode(QPainter::RasterOp_NotDestination);
  c.p->fillRect(c.m.MapRect(rect->left, rect->top, rect->right, rect->bottom), Qt::black);
  return TRUE;
}

BOOL DrawFocusRect(HDC h, const RECT* rect) {
  Ctx c;
  if (!rect || !Prepare(h, &c)) return FALSE;
  const QRect d = c.m.MapRect(rect->left, rect->top, rect->right, rect->bottom);
  if (d.width() < 1 || d.height() < 1) return TRUE;
  // Every other pixel of the frame, inverted; drawing it twice restores the pixels.
  c.p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // White has all colour bits set, so XOR with it inverts the pixel.
  QPen pen(Qt::white, 1);
  pen.setDashPattern({1, 1});
  pen.setCapStyle(Qt::FlatCap);
  // Begin may have set an opaque background, which would also draw into the gaps between the
  // dashes.
  c.p->setBackgroundMode(Qt::TransparentMode);
  c.p->setPen(pen);
  c.p->setBrush(Qt::NoBrush);
  c.p->drawRect(OutlineRect(d, 1, false));
  return TRUE;
}

BOOL FillRgn(HDC h, HRGN region, HBRUSH brush) {
  Ctx c;
  auto* r = FindAs<RegionObj>(region, Kind::Region);
  if (!r || !Prepare(h, &c)) return FALSE;
  const QBrush b = BrushArg(c.dc->s, brush);
  // Here the region is in logical units and gets mapped, whereas the clip functions take a region
  // as device coordinates.
  const QRegion d = LogicalToDevice(c.m).map(r->region);
  for (const QRect& rc : d) c.p->fillRect(rc, b);
  return TRUE;
}

BOOL PaintRgn(HDC h, HRGN region) {
  DcObj* dc = FindDc(h);
  if (!dc) return FALSE;
  return FillRgn(h, region, Handle<HBRUSH>(dc->s.brush.get()));
}

BOOL FrameRgn(HDC h, HRGN region, HBRUSH brush, int width, int height) {
  Ctx c;
  auto* r = FindAs<RegionObj>(region, Kind::Region);
  if (!r || width < 1 || height < 1 || !Prepare(h, &c)) return FALSE;
  const QBrush b = BrushArg(c.dc->s, brush);
  const QRegion d = LogicalToDevice(c.m).map(r->region);
  const int wx = std::max(1, c.m.MapWidth(width));
  const int wy = std::max(1, static_cast<int>(std::lround(std::abs(height * c.m.sy))));
  // A pixel is inside if the pixels wx to its left and right and wy above and below also belong to
  // the region. For a square of pixels 0 to 9 with thickness 1, 1 to 8 remain on each axis, and
  // the outer ring becomes the frame.
  const QRegion inner = d & d.translated(wx, 0) & d.translated(-wx, 0) & d.translated(0, wy) & d.translated(0, -wy);
  for (const QRect& rc : d - inner) c.p->fillRect(rc, b);
  return TRUE;
}

BOOL GradientFill(HDC h, TRIVERTEX* vertices, ULONG vertexCount, PVOID meshes, ULONG meshCount, ULONG mode) {
  Ctx c;
  if (!vertices || !meshes || !Prepare(h, &c)) return FALSE;
  c.p->setCompositionMode(QPainter::CompositionMode_Source);
  // Vertex colours have 16 bits per channel; the high byte is the 8-bit value, so 0xFF00 becomes
  // 255.
  auto channel = [](COLOR16 v) { return v >> 8; };
  if (mode == GRADIENT_FILL_TRIANGLE) {
    const auto* tri = static_cast<const GRADIENT_TRIANGLE*>(meshes);
    for (ULONG i = 0; i < meshCount; ++i) {
      const ULONG idx[3] = {tri[i].Vertex1, tri[i].Vertex2, tri[i].Vertex3};
      // Indexes are checked mesh by mesh, so triangles before a bad one have already been painted
      // when FALSE is returned. The rectangle loop behaves in the same way.
      if (idx[0] >= vertexCount || idx[1] >= vertexCount || idx[2] >= vertexCount) return FALSE;
      // Each triangle gets one flat colour, the mean of its corners: reds of 255, 0 and 0 give 85.
      int r = 0, g = 0, b = 0;
      QPolygonF poly;
      for (ULONG k : idx) {
        r += channel(vertices[k].Red), g += channel(vertices[k].Green), b += channel(vertices[k].Blue);
        poly << QPointF(c.m.Map(vertices[k].x, vertices[k].y));
      }
      c.p->setPen(Qt::NoPen);
      c.p->setBrush(QColor(r / 3, g / 3, b / 3));
      c.p->drawPolygon(poly);
    }
    return TRUE;
  }
  if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) return FALSE;
  const bool horizontal = mode == GRADIENT_FILL_RECT_H;
  const auto* rects = static_cast<const GRADIENT_RECT*>(meshes);
  for (ULONG i = 0; i < meshCount; ++i) {
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return FALSE;
    const TRIVERTEX& a = vertices[rects[i].UpperLeft];
    const TRIVERTEX& b = vertices[rects[i].LowerRight];
    const QRect d = c.m.MapRect(a.x, a.y, b.x, b.y);
    if (d.isEmpty()) continue;
    // Colour of pixel k of n steps from a's colour at the a side to b's.
    const QPoint pa = c.m.Map(a.x, a.y);
    // MapRect has put the edges in order, so this records which end belongs to vertex a. If a lies
    // at the right or bottom, the colours run backwards.
    const bool aFirst = horizontal ? pa.x() <= d.left() : pa.y() <= d.top();
    const int n = horizontal ? d.width() : d.height();
    // The gradient is computed for a strip one pixel thick, which drawImage stretches across the
    // rectangle. The strip is as long as the rectangle, so each step fills one column or row.
    QImage line(horizontal ? n : 1, horizontal ? 1 : n, QImage::Format_RGB32);
    for (int k = 0; k < n; ++k) {
      // Dividing by n rather than n - 1 stops one step short of b's colour: from 0 to 255 over 4
      // pixels the values are 0, 63, 127 and 191. A single pixel takes a's colour.
      const double f = n > 1 ? static_cast<double>(aFirst ? k : n - 1 - k) / n : 0.0;
      auto mix = [f](int x, int y) { return static_cast<int>(x + (y - x) * f); };
      const QRgb px = qRgb(mix(channel(a.Red), channel(b.Red)), mix(channel(a.Green), channel(b.Green)),
                           mix(channel(a.Blue), channel(b.Blue)));
      line.setPixel(horizontal ? k : 0, horizontal ? 0 : k, px);
    }
    c.p->drawImage(d, line);
  }
  return TRUE;
}

// --- pixels ---
COLORREF SetPixel(HDC h, int x, int y, COLORREF color) {
  Ctx c;
  if (!Prepare(h, &c)) return CLR_INVALID;
  const QPoint d = c.m.Map(x, y);
  // Writing straight into the image bypasses the painter and its clip, so the clip has to be
  // checked by hand.
  if (!c.dc->EffectiveClip().contains(d)) return CLR_INVALID;
  if (c.dc->image) {
    const QPoint q = d + c.dc->imageOffset;
    if (!c.dc->image->rect().contains(q) || !WritableBits(c.dc)) return CLR_INVALID;
    c.dc->image->setPixel(q, qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
  } else {
    // Without direct access to an image, the pixel is painted as a one-by-one rectangle.
    c.p->setCompositionMode(QPainter::CompositionMode_Source);
    c.p->fillRect(QRect(d, QSize(1, 1)), Color(color));
  }
  return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC h, int x, int y, COLORREF color) { return SetPixel(h, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC h, int x, int y) {
  DcObj* dc = FindDc(h);
  // Reading needs an image to read from, so DCs without one report CLR_INVALID. No painter is
  // prepared for a read.
  if (!dc || !dc->image) return CLR_INVALID;
  const QPoint d = Mapping::Of(dc->s).Map(x, y);
  if (!dc->EffectiveClip().contains(d)) return CLR_INVALID;
  const QPoint q = d + dc->imageOffset;
  if (!dc->image->rect().contains(q)) return CLR_INVALID;
  return Colorref(qUnpremultiply(dc->image->pixel(q)));
}

// --- framework helpers ---
namespace platform::ui {

void FillSolidRect(HDC h, const RECT* rect, COLORREF color) {
  Ctx c;
  if (!rect) return;
  // The fill also becomes the DC's background colour and stays so after the call. It is set before
  // Prepare, so it changes even when there is nothing to draw on.
  if (DcObj* dc = FindDc(h)) dc->s.bkColor = color & 0xFFFFFF;
  if (!Prepare(h, &c)) return;
  c.p->setCompositionMode(QPainter::CompositionMode_Source);
  c.p->fillRect(c.m.MapRect(rect->left, rect->top, rect->right, rect->bottom), Color(color));
}

void Draw3dRect(HDC h, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  RECT r;
  // The top and left strips stop one unit early, leaving the top right and bottom left corners to
  // the second colour. With x = 0 and cx = 10 the top covers 0 to 8 and the right edge is at 9.
  // The DC's background colour ends up as bottomRight.
  r = RECT{x, y, x + cx - 1, y + 1};
  FillSolidRect(h, &r, topLeft);
  r = RECT{x, y, x + 1, y + cy - 1};
  FillSolidRect(h, &r, topLeft);
  r = RECT{x + cx - 1, y, x + cx, y + cy};
  FillSolidRect(h, &r, bottomRight);
  r = RECT{x, y + cy - 1, x + cx, y + cy};
  FillSolidRect(h, &r, bottomRight);
}

}  // namespace platform::ui
