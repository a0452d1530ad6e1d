// LoadIcon, LoadCursor of modules, LoadImage and LoadBitmap: icons, cursors and
// bitmaps from module resources (.ico/.cur/PNG/BMP bytes) and from files.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QStyle>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/fs/path.h"
#include "platform/sys/resources.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dib.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/shell.h"
#include "wnd_impl.h"

namespace platform::ui::detail {
// Turns icon, cursor and bitmap names into handles, with the public loaders as thin wrappers that
// differ in type, size and flags passed to one common routine. That routine tries predefined
// images first where they apply, then the cache of shared handles, then fetches bytes from a file
// or a module resource. Icon and cursor bytes are split into entries, the best size is picked and
// a handle is made from it; bitmap bytes are decoded whole. The cache is guarded by a mutex that
// is not held while decoding. A separate helper builds a single-colour icon file in memory.
HCURSOR PredefinedCursor(LPCTSTR name);  // shell.cpp
}

using namespace platform::ui;
using namespace platform::ui::detail;

namespace {

// Side in pixels used by LoadIcon and LoadCursor, by LR_DEFAULTSIZE, and for the predefined icons.
constexpr int kSystemSize = 32;

// The hot spot is in pixels of the image, so it has to be scaled together with it; it stays at 0,0
// for anything but a cursor file.
struct Entry {
  QImage image;
  QPoint hot;
};

uint16_t U16(const uchar* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened to unsigned before the shift, since a value of 128 or more would
// otherwise reach the sign bit of int.
uint32_t U32(const uchar* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Gives a null image when the bytes can't be decoded; callers test for that. A null format leaves
// the choice to the content.
QImage DecodeBytes(const QByteArray& bytes, const char* format) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  if (!format) reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(false);
  return reader.read();
}

// The entries of an .ico/.cur file, or one entry for a PNG (or other image) file.
std::vector<Entry> ReadIconFile(const uchar* data, size_t size) {
  std::vector<Entry> out;
  // The six header bytes are read next, so anything shorter gives an empty list.
  if (!data || size < 6) return out;
  const uint16_t type = U16(data + 2), count = U16(data + 4);
  // The whole directory must fit: three entries need at least 6 + 3 * 16 = 54 bytes. Data failing
  // any of these tests is tried as a plain image further down.
  if (U16(data) == 0 && (type == 1 || type == 2) && count > 0 && size >= 6 + size_t{count} * 16) {
    for (uint16_t i = 0; i < count; ++i) {
      const uchar* e = data + 6 + size_t{i} * 16;
      const uint32_t bytes = U32(e + 8), offset = U32(e + 12);
      // Subtracting instead of adding keeps the check from wrapping on huge values: with size 100
      // and offset 90, a length of 20 exceeds the 10 bytes left and the entry is skipped. The
      // minimum of 8 also covers the four-byte signature compare below.
      if (offset >= size || bytes > size - offset || bytes < 8) continue;
      const uchar* img = data + offset;
      QImage decoded;
      if (std::memcmp(img, "\x89PNG", 4) == 0) {
        decoded = DecodeBytes(QByteArray(reinterpret_cast<const char*>(img), bytes), "PNG");
      } else {
        // A DIB entry: hand it to the icon reader as a one-entry icon file.
        QByteArray one(22, '\0');
        auto* h = reinterpret_cast<uchar*>(one.data());
        h[2] = 1, h[4] = 1;
        std::memcpy(h + 6, e, 8);
        // In a cursor's directory entry these four bytes hold the hot spot, so the copied values
        // are replaced by icon ones.
        h[10] = 1, h[11] = 0, h[12] = 32, h[13] = 0;  // planes 1, 32 bits (the reader reads the DIB header)
        std::memcpy(h + 14, e + 8, 4);
        // The image data starts right after the 6-byte header and the one 16-byte entry.
        h[18] = 22;
        one.append(reinterpret_cast<const char*>(img), bytes);
        decoded = DecodeBytes(one, "ICO");
      }
      // A bad entry is dropped without failing the rest, so the result can be shorter than the
      // count, or empty.
      if (decoded.isNull()) continue;
      Entry en{decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied), QPoint()};
      if (type == 2) en.hot = QPoint(U16(e + 4), U16(e + 6));
      out.push_back(std::move(en));
    }
    return out;
  }
  QImage single = DecodeBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), nullptr);
  if (!single.isNull()) out.push_back(Entry{single.convertToFormat(QImage::Format_ARGB32_Premultiplied), QPoint()});
  return out;
}

// The entry of the wanted size (0 x 0: the first), stretched to it when it differs.
bool Pick(const std::vector<Entry>& entries, int cx, int cy, Entry* out) {
  if (entries.empty()) return false;
  // One missing dimension is enough to take the first entry at its own size.
  if (cx <= 0 || cy <= 0) {
    *out = entries.front();
    return true;
  }
  const Entry* best = nullptr;
  for (const Entry& e : entries)
    if (e.image.width() == cx && e.image.height() == cy) {
      *out = e;
      return true;
    }
  // With entries of 16, 32 and 48, a request for 24 takes the 32 and shrinks it; a request for 64
  // finds none here and falls to the 48 below.
  for (const Entry& e : entries)  // the smallest larger one
    if (e.image.width() >= cx && e.image.height() >= cy &&
        (!best || e.image.width() * e.image.height() < best->image.width() * best->image.height()))
      best = &e;
  if (!best)
    for (const Entry& e : entries)  // else the largest
      if (!best || e.image.width() * e.image.height() > best->image.width() * best->image.height()) best = &e;
  out->image = best->image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The hot spot follows the scaling, rounding down: x = 10 in a 32-pixel image becomes 10 * 24 /
  // 32 = 7 at width 24.
  out->hot = QPoint(best->hot.x() * cx / std::max(1, best->image.width()),
                    best->hot.y() * cy / std::max(1, best->image.height()));
  return true;
}

// Hands out the pointer from LockResource without copying. An empty resource counts as a failure.
bool ResourceBytes(HINSTANCE module, LPCTSTR name, LPCWSTR type, const uchar** data, size_t* size) {
  HRSRC r = FindResource(module, name, type);
  if (!r) return false;
  HGLOBAL g = LoadResource(module, r);
  *data = static_cast<const uchar*>(LockResource(g));
  *size = SizeofResource(module, r);
  return *data && *size;
}

// A file that can't be opened gives an empty array, which Load turns into a null handle by its
// size check.
QByteArray FileBytes(LPCTSTR path) {
  const std::string native = platform::ResolveExisting(platform::NativePath(path));
  QFile f(QString::fromStdString(native));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Shared images: made once per module, name, type and size, never destroyed.
struct SharedKey {
  HINSTANCE module;
  std::u16string name;  // "#id" for numeric names
  UINT type;
  int cx, cy;
  bool operator<(const SharedKey& o) const {
    return std::tie(module, name, type, cx, cy) < std::tie(o.module, o.name, o.type, o.cx, o.cy);
  }
};
std::mutex g_sharedMutex;
std::map<SharedKey, HANDLE> g_shared;

// Folds ASCII letters to upper case, so "open" and "OPEN" share one cache entry. A numeric name is
// a number in a pointer and must not be read as a string.
std::u16string NameKey(LPCTSTR name) {
  if (IS_INTRESOURCE(name)) return u"#" + std::u16string(FromQ(QString::number(reinterpret_cast<uintptr_t>(name))));
  std::u16string s(name);
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

// Returns null for names and ids it doesn't map, which lets Load go on to the module's resources.
// Each icon is made on first use and kept.
HICON PredefinedIcon(LPCTSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  QStyle::StandardPixmap sp;
  switch (reinterpret_cast<uintptr_t>(name)) {
    case 32512:
    case 32517:
    case 32518: sp = QStyle::SP_DesktopIcon; break;
    case 32513: sp = QStyle::SP_MessageBoxCritical; break;
    case 32514: sp = QStyle::SP_MessageBoxQuestion; break;
    case 32515: sp = QStyle::SP_MessageBoxWarning; break;
    case 32516: sp = QStyle::SP_MessageBoxInformation; break;
    default: return nullptr;
  }
  static std::map<uintptr_t, HICON> made;
  HICON& h = made[reinterpret_cast<uintptr_t>(name)];
  if (!h) {
    EnsureApplication();
    QImage img = QApplication::style()->standardIcon(sp).pixmap(kSystemSize, kSystemSize).toImage();
    // The style may give no pixmap or one of another size; drawing it onto a transparent square
    // guarantees the fixed size either way.
    if (img.isNull() || img.size() != QSize(kSystemSize, kSystemSize)) {
      QImage blank(kSystemSize, kSystemSize, QImage::Format_ARGB32_Premultiplied);
      blank.fill(Qt::transparent);
      if (!img.isNull()) {
        QPainter p(&blank);
        p.drawImage(QRect(0, 0, kSystemSize, kSystemSize), img);
      }
      img = blank;
    }
    h = IconFromImage(img, true, QPoint());
    MarkIconShared(h);
  }
  return h;
}

// A null image gives a null handle, and a zero width or height keeps the image's own size.
HBITMAP MakeBitmap(QImage img, int cx, int cy, UINT flags) {
  if (img.isNull()) return nullptr;
  img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (cx > 0 && cy > 0 && img.size() != QSize(cx, cy))
    img = img.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (!(flags & LR_CREATEDIBSECTION)) return BitmapFromImage(img);
  // A single pixel that isn't fully opaque selects 32 bits per pixel; otherwise 24 are enough.
  bool alpha = false;
  for (int y = 0; y < img.height() && !alpha; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(row[x]) != 255) {
        alpha = true;
        break;
      }
  }
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), img.width(), img.height(), 1,
                                  static_cast<WORD>(alpha ? 32 : 24), BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return nullptr;
  const int bpp = alpha ? 4 : 3;
  // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, giving (120 +
  // 31) / 32 * 4 = 16 bytes for 15 bytes of colour.
  const int stride = ((img.width() * bpp * 8 + 31) / 32) * 4;
  for (int y = 0; y < img.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    // The positive height in the header makes the section bottom-up, so the top image row goes to
    // the last row in memory.
    auto* out = static_cast<uchar*>(bits) + static_cast<size_t>(img.height() - 1 - y) * stride;
    for (int x = 0; x < img.width(); ++x) {
      out[x * bpp] = static_cast<uchar>(qBlue(in[x]));
      out[x * bpp + 1] = static_cast<uchar>(qGreen(in[x]));
      out[x * bpp + 2] = static_cast<uchar>(qRed(in[x]));
      if (alpha) out[x * bpp + 3] = static_cast<uchar>(qAlpha(in[x]));
    }
  }
  return dib;
}

HANDLE Load(HINSTANCE module, LPCTSTR name, UINT type, int cx, int cy, UINT flags) {
  if (!name || type > IMAGE_CURSOR) return nullptr;
  const bool fromFile = flags & LR_LOADFROMFILE;
  if (fromFile && IS_INTRESOURCE(name)) return nullptr;
  // If either dimension is missing both are replaced, so 48 x 0 becomes 32 x 32. This comes before
  // the cache key is built, so such a request shares its entry with an explicit 32 x 32.
  if ((cx <= 0 || cy <= 0) && (flags & LR_DEFAULTSIZE) && type != IMAGE_BITMAP) cx = cy = kSystemSize;
  if (!fromFile && !module && IS_INTRESOURCE(name)) {
    // Predefined icons and cursors (OEM images).
    if (type == IMAGE_ICON) {
      if (HICON h = PredefinedIcon(name)) return h;
    } else if (type == IMAGE_CURSOR) {
      if (HCURSOR h = PredefinedCursor(name)) return h;
    }
  }
  // Bitmaps are never shared: a caller may delete them.
  const bool shared = (flags & LR_SHARED) && !fromFile && type != IMAGE_BITMAP;
  // A null module is keyed as the application's own instance, so both ways of asking find the same
  // handle.
  SharedKey key{module ? module : AfxGetInstanceHandle(), NameKey(name), type, cx, cy};
  if (shared) {
    std::lock_guard lock(g_sharedMutex);
    auto it = g_shared.find(key);
    if (it != g_shared.end()) return it->second;
  }
  EnsureApplication();
  // Declared out here because data points into this buffer until decoding is done.
  QByteArray fileBytes;
  const uchar* data = nullptr;
  size_t size = 0;
  if (fromFile) {
    fileBytes = FileBytes(name);
    data = reinterpret_cast<const uchar*>(fileBytes.constData());
    size = static_cast<size_t>(fileBytes.size());
  } else {
    const LPCWSTR rt = type == IMAGE_BITMAP ? RT_BITMAP : type == IMAGE_ICON ? RT_GROUP_ICON : RT_GROUP_CURSOR;
    if (!ResourceBytes(module, name, rt, &data, &size)) return nullptr;
  }
  if (!data || !size) return nullptr;
  HANDLE made = nullptr;
  if (type == IMAGE_BITMAP) {
    made = MakeBitmap(DecodeBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), nullptr),
                      cx, cy, flags);
  } else {
    Entry e;
    if (!Pick(ReadIconFile(data, size), cx, cy, &e)) return nullptr;
    made = IconFromImage(e.image, type == IMAGE_ICON, e.hot);
    // Marked before it enters the cache, so no other thread can get the handle unmarked.
    if (made && shared) MarkIconShared(static_cast<HICON>(made));
  }
  if (made && shared) {
    std::lock_guard lock(g_sharedMutex);
    // The lock was free during decoding, so two threads may both have built this image. emplace
    // keeps the first; the later one is released and the stored handle returned, so all callers
    // get the same one.
    auto [it, fresh] = g_shared.emplace(key, made);
    if (!fresh) {  // made meanwhile by another thread
      ReleaseSharedIcon(static_cast<HICON>(made));
      return it->second;
    }
  }
  return made;
}

}  // namespace

HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int cx, int cy, UINT flags) {
  return Load(module, name, type, cx, cy, flags);
}

HICON LoadIcon(HINSTANCE module, LPCTSTR name) {
  return static_cast<HICON>(Load(module, name, IMAGE_ICON, kSystemSize, kSystemSize, LR_SHARED));
}

HCURSOR LoadCursor(HINSTANCE module, LPCTSTR name) {
  // Asked here for string names too, whereas Load tries predefined cursors only for numeric ones.
  if (!module) {
    if (HCURSOR h = PredefinedCursor(name)) return h;
  }
  return static_cast<HCURSOR>(Load(module, name, IMAGE_CURSOR, kSystemSize, kSystemSize, LR_SHARED));
}

// Size 0 x 0 without flags keeps the bitmap's own dimensions, and each call makes a new one.
HBITMAP LoadBitmap(HINSTANCE module, LPCTSTR name) {
  return static_cast<HBITMAP>(Load(module, name, IMAGE_BITMAP, 0, 0, 0));
}

namespace platform::ui {

// Lays out header, directory entry, DIB header, pixels and mask in that order. For side 16 that is
// 6 + 16 + 40 + 1024 + 64 = 1150 bytes. The mask stays zero from the initial fill.
std::vector<BYTE> MakeSolidIconFile(COLORREF colour, int side) {
  const DWORD pixels = static_cast<DWORD>(side * side * 4), mask = static_cast<DWORD>(side * 4);
  const DWORD image = 40 + pixels + mask;
  std::vector<BYTE> f(6 + 16 + image, 0);
  auto put16 = [&f](size_t at, WORD v) {
    f[at] = BYTE(v);
    f[at + 1] = BYTE(v >> 8);
  };
  auto put32 = [&f](size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) f[at + i] = BYTE(v >> (8 * i));
  };
  put16(2, 1);  // an icon
  put16(4, 1);  // one image
  f[6] = BYTE(side);
  f[7] = BYTE(side);
  put16(10, 1);
  put16(12, 32);
  put32(14, image);
  put32(18, 22);
  put32(22, 40);  // BITMAPINFOHEADER
  put32(26, static_cast<DWORD>(side));
  // An icon's DIB header counts the colour rows and the mask rows together, hence twice the side.
  put32(30, static_cast<DWORD>(side * 2));
  put16(34, 1);
  put16(36, 32);
  // Pixels start at 62 = 6 + 16 + 40, stored blue, green, red, alpha. Row order doesn't matter as
  // they are all alike.
  for (DWORD i = 0; i < pixels; i += 4) {
    f[62 + i] = GetBValue(colour);
    f[62 + i + 1] = GetGValue(colour);
    f[62 + i + 2] = GetRValue(colour);
    f[62 + i + 3] = 0xFF;
  }
  return f;
}

}  // namespace platform::ui
