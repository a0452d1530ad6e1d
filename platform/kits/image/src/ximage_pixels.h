#pragma once
// What the image sources share: the picture record and the pixel helpers.
#include <QByteArray>
#include <QImage>
#include <cstdint>

#include "platform/kits/ximage.h"

struct CxImage::Pixels {
  QImage image;  // Format_ARGB32 (not premultiplied), so opaque copies keep the stored colours
  bool alpha = false;
  int bpp = 24;  // the depth Save writes by default
};

namespace platform::image_detail {

constexpr int64_t kMaxPixels = int64_t{1} << 28;

inline bool SizeFits(long w, long h) { return w > 0 && h > 0 && static_cast<int64_t>(w) * h <= kMaxPixels; }
inline int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Source over destination by the source's alpha (straight colours).
QRgb Over(QRgb d, QRgb s);

// The picture encoded as `type` at `bpp` bits (JPEG at `quality`, 0: the
// writer's default); empty when it cannot be encoded.
// `pngLevel` 0-9 is the deflate level of a PNG (-1: the writer's default).
QByteArray EncodeImage(const QImage& argb, DWORD type, int bpp, int quality, int pngLevel = -1);

// Picture `index` of an icon file when it is stored as a 32-bit bitmap
// (colours and alpha as stored); null for any other entry or a damaged file.
QImage IcoFrame32(const QByteArray& file, int index);

}  // namespace platform::image_detail
