// Copies between DCs: BitBlt, StretchBlt, PatBlt, TransparentBlt, AlphaBlend,
// and the bitmaps they copy between.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi_draw.h"
#include "gdi_private.h"

namespace platform::ui::detail {

uchar* WritableBits(BitmapObj* bmp) {
  const uchar* before = bmp->image.constBits();
  uchar* bits = bmp->image.bits();  // detaches when a copy of the image is shared
  DcObj* dc = bmp->selectedInto;
  if (bits != before && dc && dc->own && dc->own->isActive()) {
    // The painter still draws into the buffer the copy kept; move it over.
    dc->own->end();
    dc->own->begin(&bmp->image);
    dc->clipDirty = true;
  }
  return bits;
}

uchar* WritableBits(DcObj* dc) {
  if (!dc->image) return nullptr;
  if (dc->IsMemory() && dc->s.bitmap) return WritableBits(dc->s.bitmap.get());
  return dc->image->bits();
}

}  // namespace platform::ui::detail

using namespace platform::ui::detail;

namespace {

// One of the 256 ternary raster operations on 24-bit colours: bit i of the
// code is the result for pattern = bit 2 of i, source = bit 1, destination = bit 0.
inline uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (code >> i & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r;
}
inline bool UsesSource(uint8_t code) { return ((code & 0xCC) >> 2) != (code & 0x33); }
inline bool UsesPattern(uint8_t code) { return ((code & 0xF0) >> 4) != (code & 0x0F); }
inline bool UsesDest(uint8_t code) { return ((code & 0xAA) >> 1) != (code & 0x55); }

// The pixels of a source DC covering a logical rectangle; pixels outside its
// bitmap are black. False when the DC's pixels cannot be read. A source that
// is a whole premultiplied image other than the destination's is read in
// place, not copied: `out` is valid only until the source DC draws again.
bool SourcePixels(HDC src, int x, int y, int w, int h, QImage* out, bool* flipX, bool* flipY, const DcObj* dst) {
  DcObj* s = FindDc(src);
  if (!s || !s->image) return false;
  if (s->IsMemory() && s->s.bitmap) DibIn(s->s.bitmap.get());
  const Mapping m = Mapping::Of(s->s);
  const QRect d = m.MapRect(x, y, x + w, y + h);
  if (d.width() < 1 || d.height() < 1) return false;
  const QRect area = d.translated(s->imageOffset);
  if (area == s->image->rect() && s->image->format() == QImage::Format_ARGB32_Premultiplied && s != dst &&
      (!dst || dst->image != s->image)) {
    // Wraps the pixels without copying (a plain copy of an image a painter is
    // active on would be a deep one); valid while this call runs.
    const QImage& img = *s->image;
    *out = QImage(img.constBits(), img.width(), img.height(), img.bytesPerLine(), img.format());
  } else {
    *out = s->image->copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  *flipX = w * m.sx < 0;
  *flipY = h * m.sy < 0;
  return true;
}

bool DestRect(const Ctx& c, int x, int y, int w, int h, QRect* d, bool* flipX, bool* flipY) {
  *d = c.m.MapRect(x, y, x + w, y + h);
  *flipX = w * c.m.sx < 0;
  *flipY = h * c.m.sy < 0;
  return d->width() >= 1 && d->height() >= 1;
}

QImage Fit(QImage img, const QSize& size, bool mirrorX, bool mirrorY, bool smooth) {
  if (mirrorX || mirrorY) img = img.mirrored(mirrorX, mirrorY);
  if (img.size() != size)
    img = img.scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
  return img;
}

// The brush's pixels over the device rectangle, aligned to the device origin.
QImage PatternPixels(const Ctx& c, const QRect& d) {
  QImage pat(d.size(), QImage::Format_ARGB32_Premultiplied);
  pat.fill(Color(c.dc->s.bkColor));
  QPainter pp(&pat);
  pp.setBackgroundMode(c.dc->s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
  pp.setBackground(Color(c.dc->s.bkColor));
  pp.setBrushOrigin(-d.topLeft());
  pp.fillRect(pat.rect(), MakeBrush(c.dc->s, c.dc->s.brush.get()));
  return pat;
}

// The raster operation applied pixel by pixel on a DC whose pixels are at hand.
bool DirectRop(Ctx& c, const QRect& d, const QImage* src, uint8_t code) {
  QImage* img = c.dc->image;
  if (!img || img->depth() != 32) return false;
  const QImage pat = UsesPattern(code) ? PatternPixels(c, d) : QImage();
  uchar* bits = WritableBits(c.dc);
  if (!bits) return false;
  const qsizetype stride = img->bytesPerLine();
  const QRect imageRect = img->rect();
  for (const QRect& r : c.dc->EffectiveClip() & QRegion(d)) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const int iy = y + c.dc->imageOffset.y();
      if (iy < 0 || iy >= imageRect.height()) continue;
      auto* row = reinterpret_cast<uint32_t*>(bits + iy * stride);
      const auto* srow = src ? reinterpret_cast<const uint32_t*>(src->constScanLine(y - d.top())) : nullptr;
      const auto* prow = pat.isNull() ? nullptr : reinterpret_cast<const uint32_t*>(pat.constScanLine(y - d.top()));
      for (int x = r.left(); x <= r.right(); ++x) {
        const int ix = x + c.dc->imageOffset.x();
        if (ix < 0 || ix >= imageRect.width()) continue;
        const uint32_t s = srow ? srow[x - d.left()] : 0, p = prow ? prow[x - d.left()] : 0;
        row[ix] = (Rop3(code, p, s, row[ix]) & 0x00FFFFFF) | 0xFF000000;
      }
    }
  }
  return true;
}

// The painter's own raster operations, for DCs whose pixels cannot be read.
bool PainterMode(uint8_t code, QPainter::CompositionMode* mode) {
  switch (code) {
    case 0xCC: *mode = QPainter::CompositionMode_Source; return true;
    case 0xEE: *mode = QPainter::RasterOp_SourceOrDestination; return true;
    case 0x88: *mode = QPainter::RasterOp_SourceAndDestination; return true;
    case 0x66: *mode = QPainter::RasterOp_SourceXorDestination; return true;
    case 0x44: *mode = QPainter::RasterOp_SourceAndNotDestination; return true;
    case 0x33: *mode = QPainter::RasterOp_NotSource; return true;
    case 0x11: *mode = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    case 0xBB: *mode = QPainter::RasterOp_NotSourceOrDestination; return true;
    case 0xF0: *mode = QPainter::CompositionMode_SourceOver; return true;
    case 0x5A: *mode = QPainter::RasterOp_SourceXorDestination; return true;
    case 0x55: *mode = QPainter::RasterOp_NotDestination; return true;
    case 0x00: *mode = QPainter::RasterOp_ClearDestination; return true;
    case 0xFF: *mode = QPainter::RasterOp_SetDestination; return true;
    default: return false;
  }
}

BOOL Blit(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  Ctx c;
  if (!Prepare(dst, &c)) return c.dc && c.dc->IsMemory() ? TRUE : FALSE;
  const uint8_t code = static_cast<uint8_t>(rop >> 16);
  QRect d;
  bool dfx, dfy;
  if (!DestRect(c, x, y, w, h, &d, &dfx, &dfy)) return TRUE;
  if (!UsesDest(code) && !UsesSource(code) && !UsesPattern(code) && code == 0xAA) return TRUE;
  QImage source;
  if (UsesSource(code)) {
    bool sfx, sfy;
    if (!SourcePixels(src, sx, sy, sw, sh, &source, &sfx, &sfy, c.dc)) return FALSE;
    source = Fit(std::move(source), d.size(), sfx != dfx, sfy != dfy, c.dc->s.stretchMode == HALFTONE);
  }
  if (code == 0xCC) {
    c.p->setCompositionMode(QPainter::CompositionMode_Source);
    c.p->drawImage(d.topLeft(), source);
    return TRUE;
  }
  if (DirectRop(c, d, UsesSource(code) ? &source : nullptr, code)) return TRUE;
  QPainter::CompositionMode mode;
  if (!PainterMode(code, &mode)) return FALSE;
  c.p->setCompositionMode(mode);
  if (UsesSource(code)) c.p->drawImage(d.topLeft(), source);
  else if (UsesPattern(code)) c.p->fillRect(d, MakeBrush(c.dc->s, c.dc->s.brush.get()));
  else c.p->fillRect(d, Qt::black);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return Blit(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  return Blit(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (UsesSource(static_cast<uint8_t>(rop >> 16))) return FALSE;
  return Blit(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent) {
  if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
  Ctx c;
  if (!Prepare(dst, &c)) return c.dc && c.dc->IsMemory() ? TRUE : FALSE;
  QRect d;
  bool dfx, dfy, sfx, sfy;
  QImage source;
  if (!DestRect(c, x, y, width, height, &d, &dfx, &dfy)) return TRUE;
  if (!SourcePixels(src, srcX, srcY, srcWidth, srcHeight, &source, &sfx, &sfy, c.dc)) return FALSE;
  // Key pixels become fully transparent; the rest are copied as they are.
  const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent)) & 0x00FFFFFF;
  QImage keyed = source.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < keyed.height(); ++row) {
    auto* px = reinterpret_cast<QRgb*>(keyed.scanLine(row));
    for (int col = 0; col < keyed.width(); ++col)
      if ((px[col] & 0x00FFFFFF) == key) px[col] = 0;
  }
  keyed = Fit(keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied), d.size(), sfx != dfx, sfy != dfy, false);
  c.p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  c.p->drawImage(d.topLeft(), keyed);
  return TRUE;
}

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
  if (blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
  Ctx c;
  if (!Prepare(dst, &c)) return c.dc && c.dc->IsMemory() ? TRUE : FALSE;
  QRect d;
  bool dfx, dfy, sfx, sfy;
  QImage source;
  if (!DestRect(c, x, y, width, height, &d, &dfx, &dfy)) return TRUE;
  if (!SourcePixels(src, srcX, srcY, srcWidth, srcHeight, &source, &sfx, &sfy, c.dc)) return FALSE;
  if (!(blend.AlphaFormat & AC_SRC_ALPHA)) source = source.convertToFormat(QImage::Format_RGB32);
  source = Fit(std::move(source), d.size(), false, false, c.dc->s.stretchMode == HALFTONE);
  c.p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  c.p->setOpacity(blend.SourceConstantAlpha / 255.0);
  c.p->drawImage(d.topLeft(), source);
  c.p->setOpacity(1.0);
  return TRUE;
}

// --- bitmaps ---
namespace {

HBITMAP NewBitmap(QImage image) {
  if (image.isNull()) return nullptr;
  auto* b = new BitmapObj;
  b->image = std::move(image);
  Register(b);
  return Handle<HBITMAP>(b);
}

// Keeps allocations of absurd sizes (a bad width read from a file) from
// taking the process down: at most 2^28 pixels.
bool SaneSize(int w, int h) { return w > 0 && h > 0 && static_cast<int64_t>(w) * h <= (int64_t{1} << 28); }

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!FindDc(dc)) return nullptr;
  if (width == 0 || height == 0) width = height = 1;
  if (!SaneSize(width, height)) return nullptr;
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) return nullptr;
  img.fill(0xFF000000u);
  return NewBitmap(std::move(img));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || !SaneSize(width, height)) return nullptr;
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) return nullptr;
  img.fill(0xFF000000u);
  const auto* in = static_cast<const uchar*>(bits);
  if (in && bitsPerPixel == 32) {
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
      std::memcpy(img.scanLine(y), in + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
      const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
      for (int x = 0; x < width && !anyAlpha; ++x) anyAlpha = (row[x] >> 24) != 0;
    }
    // Pixels written by code that never set alpha are opaque, not invisible.
    if (!anyAlpha)
      for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
      }
  } else if (in && (bitsPerPixel == 1 || bitsPerPixel == 24)) {
    // Rows padded to a multiple of 16 bits.
    const size_t stride = ((static_cast<size_t>(width) * bitsPerPixel + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
      const uchar* row = in + y * stride;
      auto* out = reinterpret_cast<uint32_t*>(img.scanLine(y));
      for (int x = 0; x < width; ++x) {
        if (bitsPerPixel == 1) out[x] = (row[x / 8] >> (7 - x % 8) & 1) ? 0xFFFFFFFFu : 0xFF000000u;
        else out[x] = 0xFF000000u | row[x * 3 + 2] << 16 | row[x * 3 + 1] << 8 | row[x * 3];
      }
    }
  } else if (in || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
    return nullptr;
  }
  return NewBitmap(std::move(img));
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
  auto* b = FindAs<BitmapObj>(bitmap, Kind::Bitmap);
  if (!b || size < 0) return 0;
  DibIn(b);
  const LONG total = static_cast<LONG>(b->image.width() * 4 * b->image.height());
  if (!bits) return total;
  const LONG n = std::min(size, total);
  std::memcpy(bits, b->image.constBits(), static_cast<size_t>(n));  // rows are exactly width * 4 bytes
  return n;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
  auto* b = FindAs<BitmapObj>(bitmap, Kind::Bitmap);
  if (!b || !bits || b->stock) return 0;
  const size_t total = static_cast<size_t>(b->image.width()) * 4 * b->image.height();
  const size_t n = std::min<size_t>(size, total);
  DibIn(b);
  std::memcpy(WritableBits(b), bits, n);
  DibOut(b);
  return static_cast<LONG>(n);
}
