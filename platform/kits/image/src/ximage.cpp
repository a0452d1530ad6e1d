// CxImage over QImage and QImageReader; drawing goes through the drawing
// layer's DCs so that a DC's mapping and clip apply as to any other blit.
#include "platform/kits/ximage.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <gif_lib.h>

#include "platform/fs/path.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi_qt.h"

#include "ximage_pixels.h"

using platform::image_detail::Clamp255;
using platform::image_detail::kMaxPixels;
using platform::image_detail::Over;
using platform::image_detail::SizeFits;

namespace {

// Types without a name here, such as CXIMAGE_FORMAT_WMF, give nullptr. Read then lets the content
// decide the format, while Save and EncodeImage refuse the type.
const char* QtFormat(DWORD type) {
  switch (type) {
    case CXIMAGE_FORMAT_BMP: return "bmp";
    case CXIMAGE_FORMAT_GIF: return "gif";
    case CXIMAGE_FORMAT_JPG: return "jpeg";
    case CXIMAGE_FORMAT_PNG:
    case CXIMAGE_FORMAT_9PNG: return "png";
    case CXIMAGE_FORMAT_ICO: return "ico";
    case CXIMAGE_FORMAT_TIF: return "tiff";
    default: return nullptr;
  }
}

// Goes the other way from QtFormat and folds Qt's aliases together. It cannot yield
// CXIMAGE_FORMAT_9PNG, because Qt reports such a file as plain "png"; Read puts that code back
// itself.
DWORD TypeOfQtFormat(const QByteArray& f) {
  const QByteArray l = f.toLower();
  if (l == "bmp" || l == "dib") return CXIMAGE_FORMAT_BMP;
  if (l == "gif") return CXIMAGE_FORMAT_GIF;
  if (l == "jpeg" || l == "jpg") return CXIMAGE_FORMAT_JPG;
  if (l == "png") return CXIMAGE_FORMAT_PNG;
  if (l == "ico" || l == "cur") return CXIMAGE_FORMAT_ICO;
  if (l == "tif" || l == "tiff") return CXIMAGE_FORMAT_TIF;
  return CXIMAGE_FORMAT_UNKNOWN;
}

// Only ASCII letters change ('A' is 65, 'a' is 97); other characters pass through, so the result
// does not depend on the locale.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Whether `ext` begins with `prefix` (ASCII, ignoring case).
bool ExtBegins(const char16_t* ext, const char* prefix) {
  // If `ext` is shorter than `prefix`, its terminating zero fails to match and the loop stops
  // there, so nothing is read past the end. Only `ext` is lowered, so `prefix` must be given in
  // lower case.
  for (; *prefix; ++prefix, ++ext)
    if (Lower(*ext) != static_cast<char16_t>(*prefix)) return false;
  return true;
}

}  // namespace

CxImage::CxImage(DWORD type) : m_type(type) {}

// The result of Load is dropped here; a caller learns of a failure through IsValid.
CxImage::CxImage(LPCWSTR file, DWORD type) { Load(file, type); }

CxImage::CxImage(const CxImage& other) { *this = other; }

// Pixels and selection are shared with `other`, not copied; Own and FloodFill make a private copy
// before they write. The frames become new CxImage objects that in turn share their pixels. The
// cached bitmaps stay behind, since each object deletes the handles in its own m_cache.
CxImage& CxImage::operator=(const CxImage& other) {
  if (this == &other) return *this;
  DropCache();
  m_pixels = other.m_pixels;
  m_selection = other.m_selection;
  m_bkColor = other.m_bkColor;
  m_type = other.m_type;
  m_allFrames = other.m_allFrames;
  m_numFrames = other.m_numFrames;
  m_frame = other.m_frame;
  m_jpegQuality = other.m_jpegQuality;
  m_pngLevel = other.m_pngLevel;
  m_frames.clear();
  for (const auto& f : other.m_frames) m_frames.push_back(std::make_unique<CxImage>(*f));
  return *this;
}

CxImage::~CxImage() { DropCache(); }

// Has to run whenever the pixels change or are replaced, or DrawBitmap would go on handing out the
// old picture. Setting the slot to null makes the next DrawBitmap build a new bitmap and prevents
// a second DeleteObject.
void CxImage::DropCache() const {
  for (HBITMAP& b : m_cache) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
}

// Drops the picture but keeps the type, frame choice, all-frames switch, JPEG quality and PNG
// level, so settings made before a Load still apply to it.
void CxImage::Destroy() {
  DropCache();
  m_pixels.reset();
  m_selection.reset();
  m_frames.clear();
  m_numFrames = 0;
}

bool CxImage::IsValid() const { return m_pixels && !m_pixels->image.isNull(); }
DWORD CxImage::GetWidth() const { return IsValid() ? static_cast<DWORD>(m_pixels->image.width()) : 0; }
DWORD CxImage::GetHeight() const { return IsValid() ? static_cast<DWORD>(m_pixels->image.height()) : 0; }
// Reports the flag kept beside the pixels and does not scan them: a picture can carry the flag
// while every pixel is opaque.
bool CxImage::AlphaIsValid() const { return IsValid() && m_pixels->alpha; }

// The frame still belongs to this object: the pointer dies with the next Destroy, Load, Decode or
// assignment. The list is filled only when Read ran with m_allFrames set, so otherwise even index
// 0 gives null.
CxImage* CxImage::GetFrame(long index) const {
  if (index < 0 || index >= static_cast<long>(m_frames.size())) return nullptr;
  return m_frames[static_cast<size_t>(index)].get();
}

// Takes the extension after the last dot of the last path component: "a.b.gif" is GIF, while
// "dir.png/file" has no extension.
DWORD CxImage::TypeFromName(LPCWSTR file) {
  if (!file) return CXIMAGE_FORMAT_UNKNOWN;
  const char16_t* dot = nullptr;
  for (const char16_t* p = file; *p; ++p) {
    if (*p == u'.') dot = p;
    // A separator cancels a dot found in a directory name; both slash styles count.
    if (*p == u'\\' || *p == u'/') dot = nullptr;
  }
  if (!dot) return CXIMAGE_FORMAT_UNKNOWN;
  const char16_t* ext = dot + 1;
  // Prefixes, as the system's own extension table reads them ("pngx" is PNG).
  if (ExtBegins(ext, "bmp")) return CXIMAGE_FORMAT_BMP;
  if (ExtBegins(ext, "jpg") || ExtBegins(ext, "jpeg") || ExtBegins(ext, "jfi")) return CXIMAGE_FORMAT_JPG;
  if (ExtBegins(ext, "gif")) return CXIMAGE_FORMAT_GIF;
  if (ExtBegins(ext, "png")) return CXIMAGE_FORMAT_PNG;
  if (ExtBegins(ext, "ico") || ExtBegins(ext, "cur")) return CXIMAGE_FORMAT_ICO;
  if (ExtBegins(ext, "tif")) return CXIMAGE_FORMAT_TIF;
  // This type matches nothing TypeOfQtFormat returns, so Load on a ".wmf" name fails in Read
  // whatever the file contains, unless the caller passes another type.
  if (ExtBegins(ext, "wmf") || ExtBegins(ext, "emf")) return CXIMAGE_FORMAT_WMF;
  return CXIMAGE_FORMAT_UNKNOWN;
}

// Shared by Load and Decode; `opaque` is a QImageReader. It decodes into a local list first and
// sets members only once there is at least one picture. It appends to m_frames without clearing
// it, so callers run Destroy beforehand.
bool CxImage::Read(void* opaque, DWORD type) {
  auto& reader = *static_cast<QImageReader*>(opaque);
  // Pixels stay in stored order; an orientation tag in the file is not applied.
  reader.setAutoTransform(false);
  if (const char* f = QtFormat(type)) {
    reader.setFormat(f);
    reader.setDecideFormatFromContent(false);
  } else {
    reader.setDecideFormatFromContent(true);
  }
  // The format must be readable at all, and of the kind asked for.
  if (!reader.canRead()) return false;
  DWORD found = TypeOfQtFormat(reader.format());
  // The nine-patch target is a PNG file kept under its own code.
  if (type == CXIMAGE_FORMAT_9PNG && found == CXIMAGE_FORMAT_PNG) found = CXIMAGE_FORMAT_9PNG;
  // Formats Qt can read but that have no code here are refused, and so is a file whose kind
  // differs from the one asked for, such as a JPEG requested as PNG.
  if (found == CXIMAGE_FORMAT_UNKNOWN || (type != CXIMAGE_FORMAT_UNKNOWN && found != type)) return false;
  const QSize size = reader.size();
  // Checked against the size in the header, before any pixel memory is allocated. The product is
  // taken in 64 bits because 70000 x 70000 already overflows an int.
  if (size.isValid() && static_cast<int64_t>(size.width()) * size.height() > kMaxPixels) return false;

  const int count = reader.imageCount();
  std::vector<QImage> frames;
  int64_t kept = 0;
  // 32-bit icon pictures are read from the file's own bytes: the picture
  // reader premultiplies them, which changes the colours of translucent pixels.
  QByteArray icoBytes;
  // The bytes are read from the start of the device, which therefore must be seekable. Above 64
  // MiB icoBytes stays empty and the reader's own pictures are used.
  if (found == CXIMAGE_FORMAT_ICO && reader.device() && !reader.device()->isSequential()) {
    QIODevice* dev = reader.device();
    const qint64 at = dev->pos();
    if (dev->size() <= (qint64{64} << 20) && dev->seek(0)) icoBytes = dev->readAll();
    // The reader goes on decoding from this same device, so its position must be put back after
    // readAll.
    dev->seek(at);
  }
  // A count of 0 or less means the reader cannot tell how many pictures there are; the loop then
  // runs until read() returns a null image.
  for (long i = 0; count <= 0 || i < count; ++i) {
    QImage img = reader.read();
    if (img.isNull()) break;
    if (!icoBytes.isEmpty()) {
      QImage exact = platform::image_detail::IcoFrame32(icoBytes, static_cast<int>(i));
      // The exact picture is taken only if it has the size the reader found for the same index;
      // otherwise the reader's version stands.
      if (!exact.isNull() && exact.size() == img.size()) img = std::move(exact);
    }
    // The pixel limit applies to the sum of all frames here, since they are held in memory
    // together: many small frames can exceed it just as one large one can.
    if (m_allFrames) {
      kept += static_cast<int64_t>(img.width()) * img.height();
      if (kept > kMaxPixels) return false;
      frames.push_back(std::move(img));
      continue;
    }
    // Only the chosen frame (or the last one there is) is kept.
    frames.clear();
    frames.push_back(std::move(img));
    // Each read() moves on to the next picture, so the earlier ones are decoded and thrown away.
    // With m_frame 2 of 5 pictures, 0 and 1 are replaced and 2 is kept; with m_frame 9 the loop
    // runs out and picture 4 remains.
    if (i >= m_frame) break;
  }
  // Nothing has been written to the members yet, so m_type still holds its former value on this
  // path.
  if (frames.empty()) return false;

  // Whatever the file's format, the pixels are stored as ARGB32, which lets the editing code treat
  // each scan line as QRgb values. `bpp` only remembers the source's depth: 32 with an alpha
  // channel, else 1, 8 or 24, so a 16-bit picture without alpha becomes 24.
  auto make = [](const QImage& img) {
    auto px = std::make_shared<Pixels>();
    px->alpha = img.hasAlphaChannel();
    px->bpp = px->alpha ? 32 : img.depth() == 1 ? 1 : img.depth() <= 8 ? 8 : 24;
    px->image = img.convertToFormat(QImage::Format_ARGB32);
    return px;
  };
  m_type = found;
  // An unknown count is reported as one frame. With m_allFrames the number actually decoded
  // replaces it below.
  m_numFrames = std::max<long>(count, 1);
  if (m_allFrames) {
    // Clamped to the last frame: m_frame 7 with 3 frames gives 2.
    const size_t own = std::min(static_cast<size_t>(m_frame), frames.size() - 1);
    m_numFrames = static_cast<long>(frames.size());
    for (const QImage& img : frames) {
      auto f = std::make_unique<CxImage>(found);
      f->m_pixels = make(img);
      f->m_numFrames = 1;
      m_frames.push_back(std::move(f));
    }
    // The object's own picture and this frame now share one Pixels; the first edit of either
    // separates them in Own.
    m_pixels = m_frames[own]->m_pixels;
  } else {
    m_pixels = make(frames.back());
  }
  return IsValid();
}

// The old picture is dropped before anything is checked, so a failed Load leaves the object empty.
// With no type given the extension decides, and if that says nothing either, the content does.
bool CxImage::Load(LPCWSTR file, DWORD type) {
  Destroy();
  if (!file || !*file) return false;
  if (type == CXIMAGE_FORMAT_UNKNOWN) type = TypeFromName(file);
  const std::string path = platform::ResolveExisting(platform::NativePath(file));
  QImageReader reader(QString::fromStdString(path));
  if (!Read(&reader, type)) {
    Destroy();
    return false;
  }
  return true;
}

bool CxImage::Decode(const BYTE* buffer, DWORD size, DWORD type) {
  Destroy();
  if (!buffer || size == 0 || size > static_cast<DWORD>(INT32_MAX)) return false;
  // fromRawData does not copy: `buffer` must stay valid during the call, but not after it, as the
  // pixels are fully decoded by then.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  QBuffer io(&data);
  io.open(QIODevice::ReadOnly);
  QImageReader reader(&io);
  if (!Read(&reader, type)) {
    Destroy();
    return false;
  }
  return true;
}

// Takes the pixels and leaves the handle with the caller, who still has to delete it. As in Load,
// a failure leaves the object empty.
bool CxImage::CreateFromHBITMAP(HBITMAP bitmap) {
  Destroy();
  const QImage* img = platform::ui::ImageOf(bitmap);
  if (!img || img->isNull()) return false;
  auto px = std::make_shared<Pixels>();
  px->image = img->convertToFormat(QImage::Format_ARGB32);
  // A bitmap made without alpha is opaque everywhere; only real transparency counts.
  px->alpha = platform::ui::BitmapHasAlpha(bitmap) != FALSE;
  px->bpp = px->alpha ? 32 : 24;
  m_pixels = std::move(px);
  m_type = CXIMAGE_FORMAT_BMP;
  m_numFrames = 1;
  return true;
}

// Makes a new bitmap on each call and keeps no record of it, so the caller has to delete it;
// DrawBitmap does so by placing it in m_cache. The HDC is not used.
HBITMAP CxImage::MakeBitmap(HDC, bool transparency) const {
  if (!IsValid()) return nullptr;
  if (transparency) return platform::ui::BitmapFromImage(m_pixels->image);
  // This copy shares its data with m_pixels until reinterpretAsFormat detaches it, so the stored
  // picture keeps its alpha.
  QImage opaque = m_pixels->image;
  opaque.reinterpretAsFormat(QImage::Format_RGB32);  // the stored colours, alpha read as 255
  return platform::ui::BitmapFromImage(opaque);
}

// Slot 1 holds the opaque rendering of a picture with alpha; slot 0 holds everything else, so a
// picture without alpha needs only one bitmap for Draw and Stretch together. The handle belongs to
// the cache: callers select it but must not delete it, and it is gone after the next DropCache.
HBITMAP CxImage::DrawBitmap(bool opaque) const {
  HBITMAP& b = m_cache[opaque && m_pixels && m_pixels->alpha ? 1 : 0];
  if (!b && IsValid()) b = MakeBitmap(nullptr, !opaque);
  return b;
}

// Returns 1 when the blit worked and 0 otherwise, including for an empty target. Pictures with the
// alpha flag are blended over the target, others overwrite it.
long CxImage::Draw(HDC dc, long x, long y, long cx, long cy, RECT* clip, bool smooth) const {
  if (!dc || !IsValid()) return 0;
  const int w = m_pixels->image.width(), h = m_pixels->image.height();
  // A negative size means the picture's own size, not a mirrored drawing. A rectangle from 50 to
  // 40 passed to the overload below gives cx = -10 and so draws at full width.
  if (cx < 0) cx = w;
  if (cy < 0) cy = h;
  if (cx == 0 || cy == 0) return 0;
  HBITMAP bmp = DrawBitmap(false);
  HDC mem = CreateCompatibleDC(dc);
  if (!mem || !bmp) {
    if (mem) DeleteDC(mem);
    return 0;
  }
  HGDIOBJ old = SelectObject(mem, bmp);
  // Both the narrower clip and the stretch mode are undone by the single RestoreDC below; with
  // neither requested, the DC's state is not saved at all.
  const int saved = clip || smooth ? SaveDC(dc) : 0;
  // Intersecting can only shrink the clip, so whatever region the caller had set on the DC still
  // holds.
  if (clip) IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
  if (smooth) SetStretchBltMode(dc, HALFTONE);
  BOOL ok;
  if (m_pixels->alpha) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ok = AlphaBlend(dc, static_cast<int>(x), static_cast<int>(y), static_cast<int>(cx), static_cast<int>(cy), mem, 0,
                    0, w, h, blend);
  } else {
    ok = StretchBlt(dc, static_cast<int>(x), static_cast<int>(y), static_cast<int>(cx), static_cast<int>(cy), mem, 0,
                    0, w, h, SRCCOPY);
  }
  if (saved) RestoreDC(dc, saved);
  // The cached bitmap must be out of the memory DC before that DC goes away, since it lives on in
  // m_cache and DropCache deletes it later.
  SelectObject(mem, old);
  DeleteDC(mem);
  return ok ? 1 : 0;
}

long CxImage::Draw(HDC dc, const RECT& r, RECT* clip, bool smooth) const {
  return Draw(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, clip, smooth);
}

// Ignores transparency: the opaque bitmap is used so that `rop` works on the stored colours, and
// translucent pixels come out solid. Unlike in Draw, negative sizes go to StretchBlt as they are.
long CxImage::Stretch(HDC dc, long x, long y, long cx, long cy, DWORD rop) const {
  if (!dc || !IsValid() || cx == 0 || cy == 0) return 0;
  HBITMAP bmp = DrawBitmap(true);
  HDC mem = CreateCompatibleDC(dc);
  if (!mem || !bmp) {
    if (mem) DeleteDC(mem);
    return 0;
  }
  HGDIOBJ old = SelectObject(mem, bmp);
  const BOOL ok = StretchBlt(dc, static_cast<int>(x), static_cast<int>(y), static_cast<int>(cx), static_cast<int>(cy),
                             mem, 0, 0, m_pixels->image.width(), m_pixels->image.height(), rop);
  SelectObject(mem, old);
  DeleteDC(mem);
  return ok ? 1 : 0;
}

long CxImage::Stretch(HDC dc, const RECT& r, DWORD rop) const {
  return Stretch(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, rop);
}

// ---- editing ----

namespace platform::image_detail {

// Lays `s` over `d`, both with colours not multiplied by alpha. Red at alpha 128 over opaque blue:
// oa = 128 + 255 * 127 / 255 = 255, red = 255 * 128 / 255 = 128, blue = 255 * 127 / 255 = 127.
QRgb Over(QRgb d, QRgb s) {
  const int sa = qAlpha(s), da = qAlpha(d);
  const int oa = sa + da * (255 - sa) / 255;
  // Two fully transparent pixels would otherwise divide by zero below.
  if (oa == 0) return 0;
  auto ch = [&](int sc, int dc) { return (sc * sa + dc * da * (255 - sa) / 255) / oa; };
  return qRgba(ch(qRed(s), qRed(d)), ch(qGreen(s), qGreen(d)), ch(qBlue(s), qBlue(d)), oa);
}

}  // namespace platform::image_detail

namespace {

// One mixed pixel; false for an unknown operation.
bool MixPixel(int op, QRgb d, QRgb s, QRgb colour, QRgb* out) {
  // Applies `f` to red, green and blue, with the destination as first argument and the source as
  // second, and keeps the destination's alpha. Sums and differences can leave the byte range (200
  // + 100, 50 - 80), hence Clamp255.
  auto each = [&](auto f) {
    *out = qRgba(Clamp255(f(qRed(d), qRed(s))), Clamp255(f(qGreen(d), qGreen(s))), Clamp255(f(qBlue(d), qBlue(s))),
                 qAlpha(d));
  };
  switch (op) {
    case OpAdd: each([](int a, int b) { return a + b; }); return true;
    case OpAnd: each([](int a, int b) { return a & b; }); return true;
    case OpXor: each([](int a, int b) { return a ^ b; }); return true;
    case OpOr: each([](int a, int b) { return a | b; }); return true;
    // A black source pixel, whatever its alpha, makes the destination pixel fully transparent but
    // leaves its colour in place; any other source colour changes nothing.
    case OpMask: *out = (s & 0x00FFFFFF) == 0 ? (d & 0x00FFFFFF) : d; return true;
    case OpSrcCopy: *out = s; return true;
    case OpDstCopy: *out = d; return true;
    case OpSub: each([](int a, int b) { return a - b; }); return true;
    // Weights by the source's alpha but leaves the destination's alpha alone, which is what sets
    // it apart from OpBlendAlpha. Destination 100, source 200 at alpha 128: (200 * 128 + 100 *
    // 127) / 255 = 150.
    case OpSrcBlend: {
      const int sa = qAlpha(s);
      each([sa](int a, int b) { return (b * sa + a * (255 - sa)) / 255; });
      return true;
    }
    // The result is never darker than either input: 128 and 128 give 255 - 127 * 127 / 255 = 192.
    case OpScreen: each([](int a, int b) { return 255 - (255 - a) * (255 - b) / 255; }); return true;
    case OpAvg: each([](int a, int b) { return (a + b) / 2; }); return true;
    case OpBlendAlpha: *out = Over(d, s); return true;
    // A fully transparent destination pixel is first replaced by opaque `colour`, so the result
    // there is opaque; elsewhere this equals OpBlendAlpha.
    case OpBlendOnColor:
      *out = qAlpha(d) == 0 ? Over(colour | 0xFF000000, s) : Over(d, s);
      return true;
    default: return false;
  }
}

// COLORREF keeps red in the lowest byte and QRgb keeps it in the third, so the value cannot simply
// be cast: 0x000000FF becomes 0xFFFF0000. The alpha comes out as 255.
QRgb FromColorRef(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

// The editing methods get their writable pixels here. It discards the cached bitmaps and, if
// copies or frames share the Pixels, makes a private one, so an edit does not show in them. The
// picture must be valid, since m_pixels is dereferenced unchecked. The new Pixels still shares
// QImage data, which QImage detaches at the first scanLine or setPixel.
CxImage::Pixels& CxImage::Own() {
  DropCache();
  if (m_pixels.use_count() > 1) m_pixels = std::make_shared<Pixels>(*m_pixels);
  return *m_pixels;
}

// Unsuitable sizes or depths are refused before Destroy and leave the current picture alone; if
// the allocation fails, the object is already empty.
bool CxImage::Create(DWORD width, DWORD height, DWORD bpp, DWORD type) {
  // The unsigned sizes are capped first, because a value such as 0xFFFFFFFF could turn into -1
  // where long has 32 bits.
  if (!SizeFits(static_cast<long>(std::min<DWORD>(width, INT32_MAX)), static_cast<long>(std::min<DWORD>(height, INT32_MAX))))
    return false;
  if (bpp != 1 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  Destroy();
  auto px = std::make_shared<Pixels>();
  px->image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
  if (px->image.isNull()) return false;
  px->alpha = bpp == 32;
  px->bpp = static_cast<int>(bpp);
  // A 32-bit picture starts fully transparent, the other depths opaque black.
  px->image.fill(px->alpha ? 0u : 0xFF000000u);
  m_pixels = std::move(px);
  m_type = type;
  m_numFrames = 1;
  return true;
}

WORD CxImage::GetBpp() const { return IsValid() ? static_cast<WORD>(m_pixels->bpp) : 0; }

// Changes only the remembered depth; the pixels stay ARGB32 and the alpha flag stays as it was.
// The reduction happens in EncodeImage, when Save is called with bpp 0.
bool CxImage::SetBpp(WORD bpp) {
  if (!IsValid() || (bpp != 1 && bpp != 8 && bpp != 24 && bpp != 32)) return false;
  Own().bpp = bpp;
  return true;
}

bool CxImage::Crop(long left, long top, long right, long bottom, CxImage* dst) {
  if (!IsValid()) return false;
  // `right` and `bottom` are exclusive, while a QRect built from two points includes both, hence
  // the -1: 10 to 20 covers columns 10 to 19. Parts outside the picture are cut off by the
  // intersection.
  const QRect r = QRect(QPoint(static_cast<int>(std::max(left, -1L << 30)), static_cast<int>(std::max(top, -1L << 30))),
                        QPoint(static_cast<int>(std::min(right, 1L << 30)) - 1,
                               static_cast<int>(std::min(bottom, 1L << 30)) - 1))
                      .intersected(m_pixels->image.rect());
  if (r.isEmpty()) return false;
  // Copying the whole Pixels carries over the alpha flag and depth; only the image is replaced.
  // Others that share the old Pixels keep the uncropped picture.
  auto px = std::make_shared<Pixels>(*m_pixels);
  px->image = m_pixels->image.copy(r);
  if (px->image.isNull()) return false;
  CxImage* target = dst ? dst : this;
  // With `dst` this object stays as it was and the target loses its former contents. In place, the
  // frames are dropped too, since they would still show the uncropped pictures.
  if (target != this) {
    target->Destroy();
    target->m_type = m_type;
  } else {
    DropCache();
    m_frames.clear();
  }
  target->m_pixels = std::move(px);
  // A selection has one byte per pixel of the old size, so it cannot be used with the new one.
  target->m_selection.reset();
  target->m_numFrames = 1;
  return true;
}

bool CxImage::Crop(const RECT& rect, CxImage* dst) { return Crop(rect.left, rect.top, rect.right, rect.bottom, dst); }

// `x` and `y` place the source's top-left corner on this picture and may be negative. The three
// operations named here compute alpha themselves, so the extra pass below is skipped for them even
// with mixAlpha.
void CxImage::Mix(const CxImage& src, ImageOpType op, long x, long y, bool mixAlpha) {
  if (!IsValid() || !src.IsValid()) return;
  if (!mixAlpha || op == OpSrcCopy || op == OpBlendAlpha || op == OpBlendOnColor) {
    Mix2(src, op, x, y);
    return;
  }
  // Keep the source's alpha where it is higher.
  if (!Mix2(src, op, x, y)) return;
  // A second pass over the same overlap. Source pixels that fall outside are skipped one by one:
  // with x = -3 the first column used is source column 3.
  QImage& img = Own().image;
  const QImage& s = src.m_pixels->image;
  for (int sy = 0; sy < s.height(); ++sy) {
    const long ty = y + sy;
    if (ty < 0 || ty >= img.height()) continue;
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(static_cast<int>(ty)));
    const auto* srow = reinterpret_cast<const QRgb*>(s.constScanLine(sy));
    for (int sx = 0; sx < s.width(); ++sx) {
      const long tx = x + sx;
      if (tx < 0 || tx >= img.width()) continue;
      const int a = std::max(qAlpha(row[tx]), qAlpha(srow[sx]));
      row[tx] = (row[tx] & 0x00FFFFFF) | static_cast<QRgb>(a) << 24;
    }
  }
  if (src.m_pixels->alpha) m_pixels->alpha = true;
}

// Works in place on the overlap of the two pictures. False means nothing was changed: an invalid
// picture, an unknown operation or no overlap.
bool CxImage::Mix2(const CxImage& src, int op, long x, long y, long w, long h, COLORREF colour) {
  if (!IsValid() || !src.IsValid()) return false;
  // Tries the operation on a throwaway pixel, so an unknown one is refused before Own copies
  // pixels or drops the cache.
  QRgb probe;
  if (!MixPixel(op, 0, 0, 0, &probe)) return false;
  const QImage s = src.m_pixels->image;  // a shared copy: src may be this image
  // A negative or too large extent stands for the whole source.
  if (w < 0 || w > s.width()) w = s.width();
  if (h < 0 || h > s.height()) h = s.height();
  const long dw = m_pixels->image.width(), dh = m_pixels->image.height();
  // x0 to x1 is the range of source columns that land on this picture. With x = -5, a source 20
  // wide and a target 10 wide, x0 = 5 and x1 = min(20, 15) = 15: source columns 5 to 14 go to
  // target columns 0 to 9.
  const long x0 = std::max(0L, -x), y0 = std::max(0L, -y);
  const long x1 = std::min(w, dw - x), y1 = std::min(h, dh - y);
  if (x0 >= x1 || y0 >= y1) return false;
  Pixels& own = Own();
  QImage& img = own.image;
  const QRgb c = FromColorRef(colour);
  for (long sy = y0; sy < y1; ++sy) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(static_cast<int>(y + sy)));
    const auto* srow = reinterpret_cast<const QRgb*>(s.constScanLine(static_cast<int>(sy)));
    for (long sx = x0; sx < x1; ++sx) MixPixel(op, row[x + sx], srow[sx], c, &row[x + sx]);
  }
  // Copied or blended pixels may carry the source's transparency.
  if ((op == OpSrcCopy || op == OpBlendAlpha) && src.m_pixels->alpha) own.alpha = true;
  return true;
}

bool CxImage::FloodFill(long x, long y, RGBQUAD colour, BYTE tolerance, BYTE opacity, bool selectFilledArea,
                        BYTE selectionLevel) {
  // A start point off the picture, or outside the selection below, returns false before any pixel
  // changes.
  if (!IsValid() || x < 0 || y < 0 || x >= m_pixels->image.width() || y >= m_pixels->image.height()) return false;
  // With a selection the fill stays inside it.
  const std::shared_ptr<std::vector<BYTE>> mask = m_selection;
  const int mw = m_pixels->image.width();
  // The selection is stored row by row, one byte per pixel; zero means not selected.
  if (mask && !(*mask)[static_cast<size_t>(y) * mw + x]) return false;
  Pixels& own = Own();
  QImage& img = own.image;
  const int w = img.width(), h = img.height();
  // Read before anything is filled, as the start pixel itself gets overwritten.
  const QRgb start = img.pixel(static_cast<int>(x), static_cast<int>(y));
  // Each colour channel is compared with the start pixel, not with the neighbour, so a slow
  // gradient does not let the fill creep on. Start red 100 with tolerance 10 accepts 90 to 110.
  // Alpha is ignored.
  auto matches = [&](QRgb p) {
    return std::abs(qRed(p) - qRed(start)) <= tolerance && std::abs(qGreen(p) - qGreen(start)) <= tolerance &&
           std::abs(qBlue(p) - qBlue(start)) <= tolerance;
  };
  const QRgb fill = qRgba(colour.rgbRed, colour.rgbGreen, colour.rgbBlue, opacity);
  // Visited marks, since a filled pixel may still match the start colour.
  // Pixels outside the selection count as seen from the start.
  std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
  if (mask)
    for (size_t i = 0; i < seen.size(); ++i) seen[i] = (*mask)[i] ? 0 : 1;
  std::vector<size_t> filled;
  std::vector<std::pair<int, int>> stack{{static_cast<int>(x), static_cast<int>(y)}};
  // Fills by horizontal runs: each seed taken from the stack is widened to the left and right as
  // far as pixels match, the run is painted, and the rows above and below get new seeds. The
  // explicit stack avoids recursion on large areas.
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(py));
    const size_t base = static_cast<size_t>(py) * w;
    // A seed may have been covered by another run since it was pushed, or may not match at all, so
    // both are tested when it is taken off.
    if (seen[base + px] || !matches(row[px])) continue;
    int l = px, r = px;
    while (l > 0 && !seen[base + l - 1] && matches(row[l - 1])) --l;
    while (r + 1 < w && !seen[base + r + 1] && matches(row[r + 1])) ++r;
    for (int i = l; i <= r; ++i) {
      seen[base + i] = 1;
      if (selectFilledArea) filled.push_back(base + i);
      row[i] = opacity == 255 ? fill : Over(row[i], fill);
      // For a run 3 to 9 beside a row that matches at 4 to 6 and 8 to 9, seeds go to 3 (start of
      // the run), 4 and 8 (their left neighbours do not match). Seed 3 is thrown away when popped;
      // the other two widen to their full runs.
      for (int ny : {py - 1, py + 1}) {
        if (ny < 0 || ny >= h || seen[static_cast<size_t>(ny) * w + i]) continue;
        // One seed per run of the neighbouring row.
        if (i == l || seen[static_cast<size_t>(ny) * w + i - 1] ||
            !matches(reinterpret_cast<const QRgb*>(img.constScanLine(ny))[i - 1]))
          stack.emplace_back(i, ny);
      }
    }
  }
  if (selectFilledArea) {
    if (!m_selection) SelectionCreate();
    // Copies of this image may share the selection, so it is duplicated before writing.
    if (m_selection.use_count() > 1) m_selection = std::make_shared<std::vector<BYTE>>(*m_selection);
    // An already higher selection level is kept.
    for (size_t i : filled) (*m_selection)[i] = std::max((*m_selection)[i], selectionLevel);
  }
  return true;
}

// Flattens the picture onto `background`: a fully transparent pixel takes that colour, a
// translucent one is blended with it.
bool CxImage::AlphaStrip(COLORREF background) {
  if (!IsValid()) return false;
  Pixels& own = Own();
  const QRgb bg = FromColorRef(background) | 0xFF000000;
  for (int y = 0; y < own.image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(own.image.scanLine(y));
    for (int x = 0; x < own.image.width(); ++x) row[x] = Over(bg, row[x]) | 0xFF000000;
  }
  own.alpha = false;
  // Otherwise a later Save with bpp 0 would still write a 32-bit file. Depths 1, 8 and 24 stay as
  // they are.
  if (own.bpp == 32) own.bpp = 24;
  return true;
}

// A point off the picture gives all zeros, which without getAlpha looks the same as a black pixel.
RGBQUAD CxImage::GetPixelColor(long x, long y, bool getAlpha) const {
  RGBQUAD q{0, 0, 0, 0};
  if (!IsValid() || x < 0 || y < 0 || x >= m_pixels->image.width() || y >= m_pixels->image.height()) return q;
  const QRgb p = m_pixels->image.pixel(static_cast<int>(x), static_cast<int>(y));
  q.rgbRed = static_cast<BYTE>(qRed(p));
  q.rgbGreen = static_cast<BYTE>(qGreen(p));
  q.rgbBlue = static_cast<BYTE>(qBlue(p));
  q.rgbReserved = getAlpha ? static_cast<BYTE>(qAlpha(p)) : 0;
  return q;
}

// rgbReserved is taken as the alpha. A colour from GetPixelColor without getAlpha has 0 there, so
// writing it back makes the pixel fully transparent and sets the alpha flag.
bool CxImage::SetPixelColor(long x, long y, RGBQUAD c) {
  if (!IsValid() || x < 0 || y < 0 || x >= m_pixels->image.width() || y >= m_pixels->image.height()) return false;
  Pixels& own = Own();
  own.image.setPixel(static_cast<int>(x), static_cast<int>(y), qRgba(c.rgbRed, c.rgbGreen, c.rgbBlue, c.rgbReserved));
  if (c.rgbReserved != 255) own.alpha = true;
  return true;
}

namespace {

// Low byte first, whatever the machine's own byte order: 0x1234 is written as 34 12.
void Put16(QByteArray& b, uint16_t v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>(v >> 8));
}
void Put32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A BMP file as the desktop writes it: headers, palette, rows bottom-up padded to 4 bytes.
QByteArray BmpBytes(const QImage& argb, int bpp) {
  // Depths 24 and 32 read the ARGB32 pixels directly, so `argb` must have that format. Format_Mono
  // keeps the leftmost pixel in the top bit, as BMP does, so its rows can be copied unchanged.
  QImage img = argb;
  if (bpp == 8) img = argb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  if (bpp == 1) img = argb.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  const int w = img.width(), h = img.height();
  // Rounds each row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 *
  // 4 = 16 bytes for 15 bytes of pixels.
  const uint32_t stride = (static_cast<uint32_t>(w) * bpp + 31) / 32 * 4;
  const uint32_t colours = bpp <= 8 ? static_cast<uint32_t>(1u << bpp) : 0;
  // File header, info header, then palette: at 8 bits the pixels start at 54 + 256 * 4 = 1078.
  const uint32_t offset = 14 + 40 + colours * 4;
  const uint32_t size = offset + stride * static_cast<uint32_t>(h);
  QByteArray b;
  b.reserve(static_cast<qsizetype>(size));
  b.append("BM", 2);
  Put32(b, size);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  Put32(b, static_cast<uint32_t>(h));  // positive: bottom-up
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(bpp));
  Put32(b, 0);  // BI_RGB
  Put32(b, stride * static_cast<uint32_t>(h));
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, colours);
  Put32(b, 0);
  if (colours) {
    const QList<QRgb> table = img.colorTable();
    for (uint32_t i = 0; i < colours; ++i) {
      // The header promises a full palette of 2 or 256 entries, so a shorter table is filled up
      // with black; fewer entries would shift the pixels away from `offset`.
      const QRgb c = i < static_cast<uint32_t>(table.size()) ? table[static_cast<qsizetype>(i)] : 0;
      b.append(static_cast<char>(qBlue(c)));
      b.append(static_cast<char>(qGreen(c)));
      b.append(static_cast<char>(qRed(c)));
      b.append('\0');
    }
  }
  QByteArray row(static_cast<qsizetype>(stride), '\0');
  for (int y = h - 1; y >= 0; --y) {
    // Leaves the padding bytes at the end of the row zero.
    row.fill('\0');
    char* out = row.data();
    if (bpp <= 8) {
      std::memcpy(out, img.constScanLine(y), std::min<size_t>(stride, static_cast<size_t>(img.bytesPerLine())));
    } else {
      const auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        *out++ = static_cast<char>(qBlue(px[x]));
        *out++ = static_cast<char>(qGreen(px[x]));
        *out++ = static_cast<char>(qRed(px[x]));
        if (bpp == 32) *out++ = static_cast<char>(qAlpha(px[x]));
      }
    }
    b.append(row);
  }
  return b;
}

// The picture as a GIF87a/89a file of one frame: at most 256 colours (Qt's
// palette conversion), the first fully transparent palette entry as the
// transparent colour. Empty on failure.
int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  // The write callback for EGifOpen; UserData is the QByteArray passed there, which must outlive
  // the encoder. giflib treats a count other than `length` as a write error.
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

QByteArray GifBytes(const QImage& picture) {
  QImage img = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  if (img.isNull() || img.colorCount() < 1) return {};
  const QList<QRgb> table = img.colorTable();
  // giflib accepts only colour maps whose size is a power of two: 5 colours need bits = 3 and a
  // map of 8, its last 3 entries black. One colour still gets a map of 2.
  int bits = 1;
  while ((1 << bits) < table.size()) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (!map) return {};
  int transparent = NO_TRANSPARENT_COLOR;
  for (int i = 0; i < (1 << bits); ++i) {
    const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
    map->Colors[i] = GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                                  static_cast<GifByteType>(qBlue(c))};
    // Padding entries are left out, so only a colour of the picture can become the transparent
    // one.
    if (i < table.size() && qAlpha(c) == 0 && transparent == NO_TRANSPARENT_COLOR) transparent = i;
  }
  QByteArray bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendGifBytes, &error);
  bool ok = gif != nullptr;
  if (ok) {
    // Must come before the screen descriptor, which writes the signature. Only a picture with a
    // transparent colour needs the 89a version, for the extension that follows.
    EGifSetGifVersion(gif, transparent != NO_TRANSPARENT_COLOR);
    ok = EGifPutScreenDesc(gif, img.width(), img.height(), bits, 0, map) == GIF_OK;
  }
  if (ok && transparent != NO_TRANSPARENT_COLOR) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.TransparentColor = transparent;
    GifByteType ext[4];
    const size_t n = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_OK;
  }
  // No local map is given, so the image uses the one from the screen descriptor.
  if (ok) ok = EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < img.height(); ++y)
    ok = EGifPutLine(gif, const_cast<GifByteType*>(img.constScanLine(y)), img.width()) == GIF_OK;
  // Runs even after an earlier error, because it also frees the encoder; on success it writes the
  // closing byte, so `bytes` is complete only after it.
  if (gif && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  return ok ? bytes : QByteArray();
}

// One frame of an animated GIF: its own colour map (at most 256 colours), a
// graphic control block with the delay (hundredths of a second), the first
// fully transparent entry as the transparent colour, and the frame replacing
// the previous one (disposal: restore to background).
// A picture of at most 256 colours (fully transparent pixels counting as one)
// keeps them exactly; Qt's conversion would move them onto its own palette.
QImage ExactIndexed(const QImage& picture) {
  QList<QRgb> table;
  QHash<QRgb, int> index;
  QImage out(picture.size(), QImage::Format_Indexed8);
  for (int y = 0; y < picture.height(); ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    uchar* line = out.scanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      // A GIF pixel is either transparent or opaque: all alpha 0 pixels fall together whatever
      // their colour, and translucent ones become opaque with their colour unchanged.
      const QRgb c = qAlpha(px[x]) == 0 ? qRgba(0, 0, 0, 0) : (px[x] | 0xFF000000u);
      auto it = index.find(c);
      if (it == index.end()) {
        // The 257th colour ends the attempt; the null image makes PutGifFrame fall back on Qt's
        // conversion.
        if (table.size() == 256) return {};
        it = index.insert(c, static_cast<int>(table.size()));
        table.append(c);
      }
      line[x] = static_cast<uchar>(*it);
    }
  }
  out.setColorTable(table);
  return out;
}

bool PutGifFrame(GifFileType* gif, const QImage& picture, int delay) {
  QImage img = ExactIndexed(picture);
  if (img.isNull()) img = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  if (img.isNull() || img.colorCount() < 1) return false;
  const QList<QRgb> table = img.colorTable();
  int bits = 1;
  while ((1 << bits) < table.size()) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (!map) return false;
  int transparent = NO_TRANSPARENT_COLOR;
  for (int i = 0; i < (1 << bits); ++i) {
    const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
    map->Colors[i] = GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                                  static_cast<GifByteType>(qBlue(c))};
    if (i < table.size() && qAlpha(c) == 0 && transparent == NO_TRANSPARENT_COLOR) transparent = i;
  }
  // Written for every frame, even one without a transparent colour, since it carries the delay and
  // disposal. It must precede the image it applies to.
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_BACKGROUND;
  // The file stores the delay in 16 bits.
  gcb.DelayTime = std::clamp(delay, 0, 65535);
  gcb.TransparentColor = transparent;
  GifByteType ext[4];
  const size_t n = EGifGCBToExtension(&gcb, ext);
  bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_OK;
  // The frame goes to the top-left corner at its own size and brings its own colour map, as
  // SaveAnimatedGif writes no common one.
  if (ok) ok = EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, map) == GIF_OK;
  for (int y = 0; ok && y < img.height(); ++y)
    ok = EGifPutLine(gif, const_cast<GifByteType*>(img.constScanLine(y)), img.width()) == GIF_OK;
  GifFreeMapObject(map);
  return ok;
}

}  // namespace

namespace platform::image_detail {

// A 32-bit icon of one picture (at most 256 x 256): the directory, one entry,
// and the picture as a bottom-up BGRA bitmap of twice its height with an AND
// mask that marks the fully transparent pixels.
// A larger picture (up to 1024 in either direction, as the editor's 512 x 512
// icons) is stored as a PNG entry, whose directory sizes read 0.
QByteArray IcoBytes(const QImage& argb) {
  const int w = argb.width(), h = argb.height();
  if (w < 1 || h < 1 || w > 1024 || h > 1024) return {};
  if (w > 256 || h > 256) {
    QByteArray png;
    QBuffer io(&png);
    io.open(QIODevice::WriteOnly);
    if (!argb.save(&io, "PNG")) return {};
    QByteArray b;
    Put16(b, 0);
    Put16(b, 1);  // icon
    Put16(b, 1);  // one image
    b.append('\0');  // width and height above 255: 0
    b.append('\0');
    b.append('\0');  // no palette
    b.append('\0');
    Put16(b, 1);   // planes
    Put16(b, 32);  // bits
    Put32(b, static_cast<uint32_t>(png.size()));
    // The picture follows the 6-byte header and the single 16-byte entry, at offset 22.
    Put32(b, 6 + 16);
    b.append(png);
    return b;
  }
  // The mask has one bit per pixel with rows padded to 4 bytes. At 48 x 48 a row takes (48 + 31) /
  // 32 * 4 = 8 bytes, and imageBytes is 40 + 9216 + 8 * 48 = 9640.
  const uint32_t maskStride = (static_cast<uint32_t>(w) + 31) / 32 * 4;
  const uint32_t imageBytes = 40 + static_cast<uint32_t>(w * h * 4) + maskStride * static_cast<uint32_t>(h);
  QByteArray b;
  Put16(b, 0);
  Put16(b, 1);  // icon
  Put16(b, 1);  // one image
  // 256 does not fit into the directory's single byte; 0 stands for it.
  b.append(static_cast<char>(w == 256 ? 0 : w));
  b.append(static_cast<char>(h == 256 ? 0 : h));
  b.append('\0');  // no palette
  b.append('\0');
  Put16(b, 1);   // planes
  Put16(b, 32);  // bits
  Put32(b, imageBytes);
  Put32(b, 6 + 16);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  // Counts the colour rows and the mask rows together, as the icon format expects.
  Put32(b, static_cast<uint32_t>(h * 2));
  Put16(b, 1);
  Put16(b, 32);
  Put32(b, 0);
  Put32(b, imageBytes - 40);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = h - 1; y >= 0; --y) {
    const auto* px = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      b.append(static_cast<char>(qBlue(px[x])));
      b.append(static_cast<char>(qGreen(px[x])));
      b.append(static_cast<char>(qRed(px[x])));
      b.append(static_cast<char>(qAlpha(px[x])));
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(static_cast<qsizetype>(maskStride), '\0');
    const auto* px = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    // The leftmost pixel is the top bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
    for (int x = 0; x < w; ++x)
      if (qAlpha(px[x]) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    b.append(row);
  }
  return b;
}

// Turns ARGB32 pixels into the bytes of a file; an empty array means failure. BMP, GIF and 32-bit
// icons have their own writers above, the rest goes through Qt after a reduction to `bpp`. GIF
// ignores `bpp`, as GifBytes picks its own palette.
QByteArray EncodeImage(const QImage& argb, DWORD type, int bpp, int quality, int pngLevel) {
  const char* format = QtFormat(type);
  if (!format || argb.isNull()) return {};
  if (bpp != 1 && bpp != 8 && bpp != 24 && bpp != 32) return {};
  if (type == CXIMAGE_FORMAT_BMP) return BmpBytes(argb, bpp);
  if (type == CXIMAGE_FORMAT_GIF) return GifBytes(argb);
  if (type == CXIMAGE_FORMAT_ICO && bpp == 32) return IcoBytes(argb);
  QImage out;
  switch (bpp) {
    case 1: out = argb.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither); break;
    case 8: out = argb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither); break;
    case 24: out = argb.convertToFormat(QImage::Format_RGB888); break;
    default: out = argb; break;
  }
  QByteArray bytes;
  QBuffer io(&bytes);
  io.open(QIODevice::WriteOnly);
  // -1 leaves the choice to Qt. For PNG the level is turned round into a quality: level 6 gives
  // 100 - 554 / 9 = 39, and (100 - 39) * 9 / 91 is 6 again. The + 8 rounds up; without it level 1
  // would give 90 and come back as (100 - 90) * 9 / 91 = 0.
  int q = type == CXIMAGE_FORMAT_JPG && quality > 0 ? quality : -1;
  // The PNG writer takes a quality q for the deflate level (100 - q) * 9 / 91.
  if ((type == CXIMAGE_FORMAT_PNG || type == CXIMAGE_FORMAT_9PNG) && pngLevel >= 0 && pngLevel <= 9)
    q = 100 - (pngLevel * 91 + 8) / 9;
  if (!out.save(&io, format, q)) return {};
  return bytes;
}

}  // namespace platform::image_detail

// All frames are checked before encoding starts, and the whole file is built in memory before the
// target is opened, so a bad frame or an encoding error leaves an existing file alone. The canvas
// takes the largest width and the largest height, which may come from different frames.
bool CxImage::SaveAnimatedGif(LPCWSTR file, const CxImage* const* frames, long count, const int* delays,
                              int loops) {
  if (!file || !*file || !frames || count < 1) return false;
  int width = 0, height = 0;
  for (long i = 0; i < count; ++i) {
    if (!frames[i] || !frames[i]->IsValid()) return false;
    width = std::max(width, frames[i]->m_pixels->image.width());
    height = std::max(height, frames[i]->m_pixels->image.height());
  }
  // GIF stores its sizes in 16 bits.
  if (width > 65535 || height > 65535) return false;
  QByteArray bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendGifBytes, &error);
  if (!gif) return false;
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK;
  // A negative `loops` leaves the repeat block out altogether.
  if (ok && loops >= 0) {
    // The NETSCAPE2.0 application block: how often the animation repeats (0 endlessly).
    static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The sub-block's id 1, then the count with its low byte first: 300 becomes 0x2C, 0x01.
    const GifByteType sub[] = {1, static_cast<GifByteType>(loops & 0xFF), static_cast<GifByteType>((loops >> 8) & 0xFF)};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK && EGifPutExtensionBlock(gif, sizeof sub, sub) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  for (long i = 0; ok && i < count; ++i) ok = PutGifFrame(gif, frames[i]->m_pixels->image, delays ? delays[i] : 0);
  // Called after a failed frame too, since it releases the encoder.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (!ok || bytes.isEmpty()) return false;
  QSaveFile f(QString::fromStdString(platform::NativePath(file)));
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

// Writes only the object's current picture, not its other frames. A type that neither the caller
// nor the extension supplies is refused.
bool CxImage::Save(LPCWSTR file, DWORD type, WORD bpp) const {
  if (!IsValid() || !file || !*file) return false;
  if (type == CXIMAGE_FORMAT_UNKNOWN) type = TypeFromName(file);
  if (!QtFormat(type)) return false;
  // 0 stands for the depth remembered from loading, Create or SetBpp.
  if (bpp == 0) bpp = static_cast<WORD>(m_pixels->bpp);
  const QByteArray bytes =
      platform::image_detail::EncodeImage(m_pixels->image, type, bpp, m_jpegQuality, m_pngLevel);
  // Encoding is finished before the target is touched, so a failure here leaves the file on disk
  // as it was.
  if (bytes.isEmpty()) return false;
  const QString path = QString::fromStdString(platform::NativePath(file));
  // Through a temporary file beside the target, so a failed write leaves nothing.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  // Only commit puts the new file in the target's place, so its result is the one that tells
  // whether the save worked.
  return f.commit();
}
