// CxImage over QImage and QImageReader; drawing goes through the drawing
// layer's DCs so that a DC's mapping and clip apply as to any other blit.
#include "platform/kits/ximage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>

#include "platform/fs/path.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi_qt.h"

struct CxImage::Pixels {
  QImage image;  // Format_ARGB32 (not premultiplied), so opaque copies keep the stored colours
  bool alpha = false;
};

namespace {

constexpr int64_t kMaxPixels = int64_t{1} << 28;

const char* QtFormat(DWORD type) {
  switch (type) {
    case CXIMAGE_FORMAT_BMP: return "bmp";
    case CXIMAGE_FORMAT_GIF: return "gif";
    case CXIMAGE_FORMAT_JPG: return "jpeg";
    case CXIMAGE_FORMAT_PNG: return "png";
    case CXIMAGE_FORMAT_ICO: return "ico";
    case CXIMAGE_FORMAT_TIF: return "tiff";
    default: return nullptr;
  }
}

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

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Whether `ext` begins with `prefix` (ASCII, ignoring case).
bool ExtBegins(const char16_t* ext, const char* prefix) {
  for (; *prefix; ++prefix, ++ext)
    if (Lower(*ext) != static_cast<char16_t>(*prefix)) return false;
  return true;
}

}  // namespace

CxImage::CxImage(DWORD type) : m_type(type) {}

CxImage::CxImage(LPCWSTR file, DWORD type) { Load(file, type); }

CxImage::CxImage(const CxImage& other) { *this = other; }

CxImage& CxImage::operator=(const CxImage& other) {
  if (this == &other) return *this;
  DropCache();
  m_pixels = other.m_pixels;
  m_type = other.m_type;
  m_allFrames = other.m_allFrames;
  m_numFrames = other.m_numFrames;
  m_frame = other.m_frame;
  m_frames.clear();
  for (const auto& f : other.m_frames) m_frames.push_back(std::make_unique<CxImage>(*f));
  return *this;
}

CxImage::~CxImage() { DropCache(); }

void CxImage::DropCache() const {
  for (HBITMAP& b : m_cache) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
}

void CxImage::Destroy() {
  DropCache();
  m_pixels.reset();
  m_frames.clear();
  m_numFrames = 0;
}

bool CxImage::IsValid() const { return m_pixels && !m_pixels->image.isNull(); }
DWORD CxImage::GetWidth() const { return IsValid() ? static_cast<DWORD>(m_pixels->image.width()) : 0; }
DWORD CxImage::GetHeight() const { return IsValid() ? static_cast<DWORD>(m_pixels->image.height()) : 0; }
bool CxImage::AlphaIsValid() const { return IsValid() && m_pixels->alpha; }

CxImage* CxImage::GetFrame(long index) const {
  if (index < 0 || index >= static_cast<long>(m_frames.size())) return nullptr;
  return m_frames[static_cast<size_t>(index)].get();
}

DWORD CxImage::TypeFromName(LPCWSTR file) {
  if (!file) return CXIMAGE_FORMAT_UNKNOWN;
  const char16_t* dot = nullptr;
  for (const char16_t* p = file; *p; ++p) {
    if (*p == u'.') dot = p;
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
  return CXIMAGE_FORMAT_UNKNOWN;
}

bool CxImage::Read(void* opaque, DWORD type) {
  auto& reader = *static_cast<QImageReader*>(opaque);
  reader.setAutoTransform(false);
  if (const char* f = QtFormat(type)) {
    reader.setFormat(f);
    reader.setDecideFormatFromContent(false);
  } else {
    reader.setDecideFormatFromContent(true);
  }
  // The format must be readable at all, and of the kind asked for.
  if (!reader.canRead()) return false;
  const DWORD found = TypeOfQtFormat(reader.format());
  if (found == CXIMAGE_FORMAT_UNKNOWN || (type != CXIMAGE_FORMAT_UNKNOWN && found != type)) return false;
  const QSize size = reader.size();
  if (size.isValid() && static_cast<int64_t>(size.width()) * size.height() > kMaxPixels) return false;

  const int count = reader.imageCount();
  std::vector<QImage> frames;
  int64_t kept = 0;
  for (long i = 0; count <= 0 || i < count; ++i) {
    QImage img = reader.read();
    if (img.isNull()) break;
    if (m_allFrames) {
      kept += static_cast<int64_t>(img.width()) * img.height();
      if (kept > kMaxPixels) return false;
      frames.push_back(std::move(img));
      continue;
    }
    // Only the chosen frame (or the last one there is) is kept.
    frames.clear();
    frames.push_back(std::move(img));
    if (i >= m_frame) break;
  }
  if (frames.empty()) return false;

  auto make = [](const QImage& img) {
    auto px = std::make_shared<Pixels>();
    px->alpha = img.hasAlphaChannel();
    px->image = img.convertToFormat(QImage::Format_ARGB32);
    return px;
  };
  m_type = found;
  m_numFrames = std::max<long>(count, 1);
  if (m_allFrames) {
    const size_t own = std::min(static_cast<size_t>(m_frame), frames.size() - 1);
    m_numFrames = static_cast<long>(frames.size());
    for (const QImage& img : frames) {
      auto f = std::make_unique<CxImage>(found);
      f->m_pixels = make(img);
      f->m_numFrames = 1;
      m_frames.push_back(std::move(f));
    }
    m_pixels = m_frames[own]->m_pixels;
  } else {
    m_pixels = make(frames.back());
  }
  return IsValid();
}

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

bool CxImage::CreateFromHBITMAP(HBITMAP bitmap) {
  Destroy();
  const QImage* img = platform::ui::ImageOf(bitmap);
  if (!img || img->isNull()) return false;
  auto px = std::make_shared<Pixels>();
  px->image = img->convertToFormat(QImage::Format_ARGB32);
  // A bitmap made without alpha is opaque everywhere; only real transparency counts.
  px->alpha = platform::ui::BitmapHasAlpha(bitmap) != FALSE;
  m_pixels = std::move(px);
  m_type = CXIMAGE_FORMAT_BMP;
  m_numFrames = 1;
  return true;
}

HBITMAP CxImage::MakeBitmap(HDC, bool transparency) const {
  if (!IsValid()) return nullptr;
  if (transparency) return platform::ui::BitmapFromImage(m_pixels->image);
  QImage opaque = m_pixels->image;
  opaque.reinterpretAsFormat(QImage::Format_RGB32);  // the stored colours, alpha read as 255
  return platform::ui::BitmapFromImage(opaque);
}

HBITMAP CxImage::DrawBitmap(bool opaque) const {
  HBITMAP& b = m_cache[opaque && m_pixels && m_pixels->alpha ? 1 : 0];
  if (!b && IsValid()) b = MakeBitmap(nullptr, !opaque);
  return b;
}

long CxImage::Draw(HDC dc, long x, long y, long cx, long cy, RECT* clip, bool smooth) const {
  if (!dc || !IsValid()) return 0;
  const int w = m_pixels->image.width(), h = m_pixels->image.height();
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
  const int saved = clip || smooth ? SaveDC(dc) : 0;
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
  SelectObject(mem, old);
  DeleteDC(mem);
  return ok ? 1 : 0;
}

long CxImage::Draw(HDC dc, const RECT& r, RECT* clip, bool smooth) const {
  return Draw(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, clip, smooth);
}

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
