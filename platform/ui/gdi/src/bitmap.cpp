// Bitmaps from and to files and bytes; pixel access.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "gdi_draw.h"
#include "gdi_private.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi_qt.h"

using namespace platform::ui::detail;

namespace platform::ui {
namespace {

HBITMAP Decode(QImageReader& reader) {
  reader.setAutoTransform(false);
  QImage img = reader.read();
  if (img.isNull()) return nullptr;
  return BitmapFromImage(img);
}

HBITMAP LoadNative(const std::string& nativePath) {
  const std::string path = platform::ResolveExisting(nativePath);
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  return Decode(reader);
}

BOOL SaveNative(HBITMAP bitmap, const std::string& nativePath) {
  const QImage* img = ImageOf(bitmap);
  if (!img || nativePath.empty()) return FALSE;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!img->save(&buffer, "PNG")) return FALSE;
  return platform::WriteFileAtomically(nativePath, bytes.constData(), static_cast<size_t>(bytes.size())) ? TRUE
                                                                                                         : FALSE;
}

}  // namespace

HBITMAP LoadBitmapFile(LPCWSTR path) { return path ? LoadNative(platform::NativePath(path)) : nullptr; }
HBITMAP LoadBitmapFileUtf8(const char* path) { return path ? LoadNative(platform::NativePathFromUtf8(path)) : nullptr; }

HBITMAP LoadBitmapFromMemory(const void* bytes, size_t size) {
  if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
  QByteArray data = QByteArray::fromRawData(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return Decode(reader);
}

BOOL SaveBitmapPng(HBITMAP bitmap, LPCWSTR path) { return path ? SaveNative(bitmap, platform::NativePath(path)) : FALSE; }
BOOL SaveBitmapPngUtf8(HBITMAP bitmap, const char* path) {
  return path ? SaveNative(bitmap, platform::NativePathFromUtf8(path)) : FALSE;
}

HBITMAP CreateBitmap32(int width, int height, COLORREF fill, BYTE alpha) {
  if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > (int64_t{1} << 28)) return nullptr;
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) return nullptr;
  img.fill(QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill), alpha));
  return BitmapFromImage(img);
}

HBITMAP CopyBitmap(HBITMAP bitmap) {
  const QImage* img = ImageOf(bitmap);
  return img ? BitmapFromImage(img->copy()) : nullptr;
}

BOOL GetBitmapSize(HBITMAP bitmap, SIZE* size) {
  const QImage* img = ImageOf(bitmap);
  if (!img || !size) return FALSE;
  *size = SIZE{img->width(), img->height()};
  return TRUE;
}

BOOL BitmapHasAlpha(HBITMAP bitmap) {
  const QImage* img = ImageOf(bitmap);
  if (!img) return FALSE;
  for (int y = 0; y < img->height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img->constScanLine(y));
    for (int x = 0; x < img->width(); ++x)
      if (qAlpha(row[x]) != 255) return TRUE;
  }
  return FALSE;
}

BOOL GetBitmapPixel(HBITMAP bitmap, int x, int y, COLORREF* color, BYTE* alpha) {
  const QImage* img = ImageOf(bitmap);
  if (!img || !img->rect().contains(x, y)) return FALSE;
  const QRgb px = qUnpremultiply(img->pixel(x, y));
  if (color) *color = Colorref(px);
  if (alpha) *alpha = static_cast<BYTE>(qAlpha(px));
  return TRUE;
}

BOOL SetBitmapPixel(HBITMAP bitmap, int x, int y, COLORREF color, BYTE alpha) {
  auto* b = FindAs<BitmapObj>(bitmap, Kind::Bitmap);
  if (!b || b->stock || !b->image.rect().contains(x, y)) return FALSE;
  DibIn(b);
  if (!WritableBits(b)) return FALSE;
  b->image.setPixel(x, y, qPremultiply(qRgba(GetRValue(color), GetGValue(color), GetBValue(color), alpha)));
  DibOut(b);  // a DIB section's bytes show it at once
  return TRUE;
}

}  // namespace platform::ui
