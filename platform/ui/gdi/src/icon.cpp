// Icons and cursors (colour plus mask), DrawIconEx and DrawState.
#include <mutex>
#include <set>

#include "gdi_draw.h"
#include "gdi_private.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/icon.h"

using namespace platform::ui::detail;

namespace {

// An HICON or HCURSOR is the address of one of these, valid while that address is in LiveIcons().
// Drawing works from image; mask is worked out from the finished image by MaskOf when the icon is
// built, so code that changes image later has to rebuild mask as well.
struct IconObj {
  QImage image;  // premultiplied ARGB32, alpha 0 outside the mask
  QImage mask;   // ARGB32: black where the icon shows, white elsewhere
  bool mono = false;  // made from a mask only: GetIconInfo gives the double-height mask back
  // Set together with mono: a copy of the caller's mask with the AND half on top and the XOR half
  // below.
  QImage monoMask;
  // Decides where hot comes from: the centre of the image for an icon, the caller's point for a
  // cursor.
  bool isIcon = true;
  QPoint hot;
  // While this is set, DestroyIcon reports success but keeps the object.
  bool shared = false;
};

// Covers the set of live icons. IconOf gives the lock back before its caller uses the pointer, so
// the caller has to keep the icon from being destroyed meanwhile.
std::mutex& IconMutex() {
  static std::mutex m;
  return m;
}
// Never destroyed: shared icons (LoadIcon) live as long as the process.
std::set<const void*>& LiveIcons() {
  static auto* s = new std::set<const void*>;
  return *s;
}

// The address is looked up before anything is read through it, so a value that is not in the set
// gives null without being dereferenced.
IconObj* IconOf(const void* h) {
  if (!h) return nullptr;
  std::lock_guard lock(IconMutex());
  return LiveIcons().count(h) ? static_cast<IconObj*>(const_cast<void*>(h)) : nullptr;
}

// Takes over ownership of the object; from here on DestroyIcon is what frees it.
HICON Add(IconObj* o) {
  {
    std::lock_guard lock(IconMutex());
    LiveIcons().insert(o);
  }
  return reinterpret_cast<HICON>(o);
}

// Reads rows as QRgb, so the image must have 32-bit pixels. Partly transparent pixels count as
// showing: alpha 1 gives black, alpha 0 gives white.
QImage MaskOf(const QImage& image) {
  QImage m(image.size(), QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(m.scanLine(y));
    for (int x = 0; x < image.width(); ++x) out[x] = qAlpha(in[x]) ? 0xFF000000u : 0xFFFFFFFFu;
  }
  return m;
}

// Alpha is ignored, so premultiplied pixels must be unpremultiplied first: white at half alpha is
// stored as 0x80808080 and would not pass as white.
bool IsWhite(QRgb p) { return (p & 0x00FFFFFFu) == 0x00FFFFFFu; }

QImage Premultiplied(const QImage& img) { return img.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// Draws `img` (premultiplied) into the DC's logical rectangle with a composition mode.
bool DrawImageAt(HDC dc, int x, int y, int cx, int cy, const QImage& img, QPainter::CompositionMode mode) {
  Ctx c;
  if (!Prepare(dc, &c)) return c.dc && c.dc->IsMemory();
  const QRect d = c.m.MapRect(x, y, x + cx, y + cy);
  if (d.isEmpty()) return true;
  // The image is fitted to the mapped size, not the logical one: a 16x16 icon whose rectangle maps
  // to 32x32 gets each pixel doubled.
  const QImage fitted =
      img.size() == d.size() ? img : img.scaled(d.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  c.p->setCompositionMode(mode);
  c.p->drawImage(d.topLeft(), fitted);
  // Puts the painter's default mode back, so that later drawing with it does not inherit this one.
  c.p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return true;
}

// The shape of an image: pixels that show (alpha >= 128) and are not pure white.
QImage ShapeIn(const QImage& img, QRgb color, bool checker, QPoint origin) {
  QImage out(img.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(0);
  for (int y = 0; y < img.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = qUnpremultiply(in[x]);
      if (qAlpha(p) < 128 || IsWhite(p)) continue;
      if (checker && ((origin.x() + x + origin.y() + y) & 1)) continue;
      o[x] = color | 0xFF000000u;
    }
  }
  return out;
}

// COLORREF keeps red in its low byte and QRgb keeps blue there, so the channels are repacked:
// RGB(0, 120, 215) is 0x00D77800 as a COLORREF and becomes 0xFF0078D7.
QRgb Sys(int index) {
  const COLORREF c = GetSysColor(index);
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

namespace platform::ui {

// The returned QImage shares its pixels by reference count, so it stays valid after the icon is
// destroyed. For an unknown handle hotSpot is left untouched.
QImage IconImageOf(HICON icon, QPoint* hotSpot) {
  IconObj* o = IconOf(icon);
  if (!o) return QImage();
  if (hotSpot) *hotSpot = o->hot;
  return o->image;
}

HICON IconFromImage(const QImage& image, bool isIcon, QPoint hotSpot) {
  if (image.isNull()) return nullptr;
  auto* o = new IconObj;
  o->image = Premultiplied(image);
  o->mask = MaskOf(o->image);
  o->isIcon = isIcon;
  // The hotSpot argument counts for cursors; a 32x32 icon gets (16, 16) whatever was passed.
  o->hot = isIcon ? QPoint(o->image.width() / 2, o->image.height() / 2) : hotSpot;
  return Add(o);
}

bool IsIconHandle(const void* handle) { return IconOf(handle) != nullptr; }

void MarkIconShared(HICON icon) {
  if (IconObj* o = IconOf(icon)) o->shared = true;
}

// The flag must be cleared first, or DestroyIcon would return TRUE and keep the object.
void ReleaseSharedIcon(HICON icon) {
  if (IconObj* o = IconOf(icon)) o->shared = false;
  DestroyIcon(icon);
}

}  // namespace platform::ui

// Builds the image in one of two ways. With a colour bitmap, the mask chooses which pixels are
// transparent; without one, a double-height mask supplies both shape and colour. The mask is
// required either way, and the caller still owns both bitmaps afterwards.
HICON CreateIconIndirect(PICONINFO info) {
  if (!info) return nullptr;
  const QImage* mask = platform::ui::ImageOf(info->hbmMask);
  if (!mask || mask->isNull()) return nullptr;
  auto o = std::make_unique<IconObj>();
  if (const QImage* color = platform::ui::ImageOf(info->hbmColor)) {
    QImage img = color->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool hasAlpha = false;
    for (int y = 0; y < img.height() && !hasAlpha; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(row[x]) != 255) {
          hasAlpha = true;
          break;
        }
    }
    for (int y = 0; y < img.height(); ++y) {
      // scanLine() detaches the image, so clearing pixels here does not reach the caller's colour
      // bitmap.
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        // Outside the mask (or a white mask pixel) the icon is transparent.
        const bool hidden = x >= mask->width() || y >= mask->height() || IsWhite(qUnpremultiply(mask->pixel(x, y)));
        // Colour is cleared along with alpha: in premultiplied form, leftover colour at alpha 0
        // would be added to the background by SourceOver.
        if (hidden) row[x] = 0;
        else if (!hasAlpha) row[x] |= 0xFF000000u;
      }
    }
    o->image = std::move(img);
  } else {
    // Two pictures of equal height are stacked in the mask: 64 rows give h = 32, and row 0 pairs
    // with row 32. An odd height cannot be split.
    if (mask->height() < 2 || mask->height() % 2) return nullptr;
    const int w = mask->width(), h = mask->height() / 2;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < w; ++x) {
        const bool andBit = IsWhite(qUnpremultiply(mask->pixel(x, y)));
        const bool xorBit = IsWhite(qUnpremultiply(mask->pixel(x, y + h)));
        // A white AND bit makes the pixel transparent whatever the XOR bit says; under a black AND
        // bit, the XOR bit picks white or black.
        row[x] = andBit ? 0u : xorBit ? 0xFFFFFFFFu : 0xFF000000u;
      }
    }
    o->image = std::move(img);
    o->mono = true;
    // The image cannot give the XOR bits of transparent pixels back, so the mask itself is kept
    // for GetIconInfo.
    o->monoMask = mask->copy();
  }
  // Taken from the finished image, so pixels hidden by the caller's mask and pixels transparent in
  // the colour bitmap both come out white.
  o->mask = MaskOf(o->image);
  o->isIcon = info->fIcon != FALSE;
  o->hot = o->isIcon ? QPoint(o->image.width() / 2, o->image.height() / 2)
                     : QPoint(static_cast<int>(info->xHotspot), static_cast<int>(info->yHotspot));
  // Until here the unique_ptr frees the object on an early return; now the handle owns it.
  return Add(o.release());
}

// The bitmaps put into info are new objects, which the caller has to free with DeleteObject.
BOOL GetIconInfo(HICON icon, PICONINFO info) {
  IconObj* o = IconOf(icon);
  if (!o || !info) return FALSE;
  info->fIcon = o->isIcon ? TRUE : FALSE;
  info->xHotspot = static_cast<DWORD>(o->hot.x());
  info->yHotspot = static_cast<DWORD>(o->hot.y());
  if (o->mono) {
    info->hbmColor = nullptr;
    info->hbmMask = platform::ui::BitmapFromImage(o->monoMask);
  } else {
    info->hbmColor = platform::ui::BitmapFromImage(o->image);
    info->hbmMask = platform::ui::BitmapFromImage(o->mask);
  }
  return TRUE;
}

// The copy starts unshared even if the source was loaded shared, so DestroyIcon really frees it.
// CImageList depends on this for the entries it owns.
HICON CopyIcon(HICON icon) {
  IconObj* o = IconOf(icon);
  if (!o) return nullptr;
  auto* copy = new IconObj(*o);
  copy->shared = false;
  return Add(copy);
}

// Lookup and erase happen under one lock, so when two threads destroy the same handle, just one
// reaches the delete.
BOOL DestroyIcon(HICON icon) {
  IconObj* o = nullptr;
  {
    std::lock_guard lock(IconMutex());
    if (!icon || !LiveIcons().count(icon)) return FALSE;
    o = reinterpret_cast<IconObj*>(icon);
    if (o->shared) return TRUE;  // loaded shared: lives as long as the process
    LiveIcons().erase(icon);
  }
  delete o;
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
  // Predefined cursors (small numbers) are shared and never destroyed.
  if (reinterpret_cast<uintptr_t>(cursor) < 0x10000) return cursor ? TRUE : FALSE;
  // Other cursors are IconObj instances in the same set as icons.
  return DestroyIcon(reinterpret_cast<HICON>(cursor));
}

// There is no mask here: the bitmap's own alpha decides what shows.
HICON CreateIconFromBitmap(HBITMAP bitmap) {
  const QImage* img = platform::ui::ImageOf(bitmap);
  return img ? platform::ui::IconFromImage(*img, true, QPoint()) : nullptr;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flickerFreeBrush, UINT flags) {
  IconObj* o = IconOf(icon);
  if (!o || !FindDc(dc)) return FALSE;
  // Each side is settled separately: a size of zero or less becomes 32 with DI_DEFAULTSIZE, else
  // the image's own size.
  if (cx <= 0) cx = (flags & DI_DEFAULTSIZE) ? 32 : o->image.width();
  if (cy <= 0) cy = (flags & DI_DEFAULTSIZE) ? 32 : o->image.height();
  // Fills the whole target first, so the brush shows through the transparent parts of the icon.
  if (flickerFreeBrush) {
    const RECT r{x, y, x + cx, y + cy};
    FillRect(dc, &r, flickerFreeBrush);
  }
  const UINT what = flags & DI_NORMAL;
  if (what == DI_NORMAL || what == 0)
    return DrawImageAt(dc, x, y, cx, cy, o->image, QPainter::CompositionMode_SourceOver) ? TRUE : FALSE;
  // ANDing blackens the icon's shape and leaves the background alone where the mask is white.
  if (what == DI_MASK)
    return DrawImageAt(dc, x, y, cx, cy, Premultiplied(o->mask), QPainter::RasterOp_SourceAndDestination) ? TRUE
                                                                                                          : FALSE;
  // With DI_IMAGE alone the mask plays no part: alpha is forced to 255, so pixels outside the
  // shape, stored as 0, come out black. The work is done on a copy, which leaves the icon's image
  // as it was.
  QImage opaque = o->image;
  for (int yy = 0; yy < opaque.height(); ++yy) {
    auto* row = reinterpret_cast<QRgb*>(opaque.scanLine(yy));
    for (int xx = 0; xx < opaque.width(); ++xx) row[xx] |= 0xFF000000u;
  }
  return DrawImageAt(dc, x, y, cx, cy, opaque, QPainter::CompositionMode_Source) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

// Works in two stages: the switch turns the item into a picture, and the code after it draws that
// picture as the state flags ask. Text, and a complex item in the normal state, are drawn inside
// the switch and return from there.
BOOL DrawState(HDC dc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy,
               UINT flags) {
  if (!FindDc(dc)) return FALSE;
  const UINT type = flags & 0x000F;
  const UINT state = flags & (DSS_UNION | DSS_DISABLED | DSS_MONO);
  QImage img;  // premultiplied picture of the item
  switch (type) {
    case DST_ICON: {
      IconObj* o = IconOf(reinterpret_cast<const void*>(lData));
      if (!o) return FALSE;
      img = o->image;
      break;
    }
    case DST_BITMAP: {
      const QImage* b = platform::ui::ImageOf(reinterpret_cast<HBITMAP>(lData));
      if (!b) return FALSE;
      img = *b;
      break;
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
      const auto* text = reinterpret_cast<LPCWSTR>(lData);
      if (!text) return FALSE;
      // A length of 0 means the text ends at its terminator, which DrawText is told with -1.
      const int len = wData ? static_cast<int>(wData) : -1;
      const UINT fmt = DT_LEFT | DT_TOP | DT_SINGLELINE | (type == DST_TEXT ? DT_NOPREFIX : 0) |
                       ((flags & DSS_HIDEPREFIX) ? DT_HIDEPREFIX : 0) | ((flags & DSS_PREFIXONLY) ? DT_PREFIXONLY : 0);
      // A missing size becomes a huge one so the text is not cut off, yet small enough that adding
      // an ordinary coordinate does not overflow.
      RECT r{x, y, x + (cx > 0 ? cx : 0x3FFFFFFF), y + (cy > 0 ? cy : 0x3FFFFFFF)};
      const int oldMode = SetBkMode(dc, TRANSPARENT);
      const COLORREF oldText = GetTextColor(dc);
      // The highlight copy goes one pixel right and down and is drawn first, so the shadow copy
      // lies on top and the text looks engraved. The other state flags do not affect text.
      if (state & DSS_DISABLED) {
        RECT r1{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawText(dc, text, len, &r1, fmt);
        SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
      }
      DrawText(dc, text, len, &r, fmt);
      SetTextColor(dc, oldText);
      SetBkMode(dc, oldMode);
      return TRUE;
    }
    case DST_COMPLEX: {
      if (!proc || cx <= 0 || cy <= 0) return FALSE;
      HDC mem = CreateCompatibleDC(dc);
      HBITMAP bmp = CreateBitmap(cx, cy, 1, 32, nullptr);
      HGDIOBJ old = SelectObject(mem, bmp);
      // ShapeIn skips pure white, so whatever the callback leaves unpainted stays out of the
      // disabled, mono and union shapes.
      PatBlt(mem, 0, 0, cx, cy, WHITENESS);
      const BOOL ok = proc(mem, lData, wData, cx, cy);
      SelectObject(mem, old);
      DeleteDC(mem);
      if (ok && state == DSS_NORMAL) {
        img = *platform::ui::ImageOf(bmp);
        DeleteObject(bmp);
        return DrawImageAt(dc, x, y, cx, cy, img, QPainter::CompositionMode_Source) ? TRUE : FALSE;
      }
      // Copying the QImage keeps its pixels alive after the bitmap is deleted on the next line.
      if (ok) img = *platform::ui::ImageOf(bmp);
      DeleteObject(bmp);
      if (!ok) return FALSE;
      break;
    }
    default: return FALSE;
  }
  if (img.isNull()) return FALSE;
  if (cx <= 0) cx = img.width();
  if (cy <= 0) cy = img.height();
  // Scaled before ShapeIn runs, so the checker pattern is not stretched from the picture's size to
  // cx by cy.
  if (img.size() != QSize(cx, cy)) img = img.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const auto over = QPainter::CompositionMode_SourceOver;
  // When several state flags are set, disabled wins over mono, and mono over union.
  if (state & DSS_DISABLED) {
    DrawImageAt(dc, x + 1, y + 1, cx, cy, ShapeIn(img, Sys(COLOR_3DHILIGHT), false, {}), over);
    return DrawImageAt(dc, x, y, cx, cy, ShapeIn(img, Sys(COLOR_3DSHADOW), false, {}), over) ? TRUE : FALSE;
  }
  if (state & DSS_MONO) {
    LOGBRUSH lb{};
    HBRUSH b = brush;
    if (!b) b = reinterpret_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
    // Without a brush argument the DC's current brush gives the colour; a brush that is not solid
    // falls back to black.
    const QRgb color = (b && GetObject(b, sizeof lb, &lb) && lb.lbStyle == BS_SOLID)
                           ? qRgb(GetRValue(lb.lbColor), GetGValue(lb.lbColor), GetBValue(lb.lbColor))
                           : qRgb(0, 0, 0);
    return DrawImageAt(dc, x, y, cx, cy, ShapeIn(img, color, false, {}), over) ? TRUE : FALSE;
  }
  // Bitmaps and complex items replace what is under them, while icons blend by their alpha.
  const bool bitmap = type == DST_BITMAP || type == DST_COMPLEX;
  if (!DrawImageAt(dc, x, y, cx, cy, img, bitmap ? QPainter::CompositionMode_Source : over)) return FALSE;
  if (state & DSS_UNION) DrawImageAt(dc, x, y, cx, cy, ShapeIn(img, Sys(COLOR_HIGHLIGHT), true, {x, y}), over);
  return TRUE;
}
