// DIB sections: caller-addressable pixel bytes kept in step with the image.
#include <cstdlib>
#include <cstring>

#include "gdi_draw.h"
#include "gdi_private.h"
#include "platform/ui/dib.h"

namespace platform::ui::detail {

// Pairs with the calloc in CreateDIBSection. BitmapObj owns this object, so the pointer handed to
// the caller dies with the bitmap's last reference.
DibBits::~DibBits() { std::free(bits); }

namespace {

// Maps image row `y`, counted from the top, to its place in memory. Bottom-up with height 10, row
// 0 is the tenth stored row.
uchar* Row(DibBits& d, int height, int y) {
  const int r = d.topDown ? y : height - 1 - y;
  return d.bits + static_cast<size_t>(r) * static_cast<size_t>(d.stride);
}

}  // namespace

void DibIn(BitmapObj* b) {
  if (!b || !b->dib) return;
  DibBits& d = *b->dib;
  // Unchanged bytes leave the image alone, so its pixels are not rebuilt from the buffer.
  if (d.shadow.size() == d.size && std::memcmp(d.shadow.data(), d.bits, d.size) == 0) return;
  // Needed for its effect as well as its result: it detaches a shared image and keeps the DC's
  // painter on it before scanLine is used.
  uchar* px = WritableBits(b);
  if (!px) return;
  const int w = b->image.width(), h = b->image.height();
  // Callers often leave the fourth byte zero. If it is zero in the whole bitmap, every pixel
  // counts as opaque: bytes 10 20 30 00 (hex) become 0xFF302010. One non-zero alpha anywhere makes
  // all alphas count.
  bool anyAlpha = false;
  if (d.bpp == 32)
    for (int y = 0; y < h && !anyAlpha; ++y) {
      const uchar* in = Row(d, h, y);
      for (int x = 0; x < w; ++x)
        if (in[x * 4 + 3]) {
          anyAlpha = true;
          break;
        }
    }
  for (int y = 0; y < h; ++y) {
    const uchar* in = Row(d, h, y);
    auto* out = reinterpret_cast<uint32_t*>(b->image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      if (d.bpp == 24) {
        out[x] = 0xFF000000u | uint32_t{in[x * 3 + 2]} << 16 | uint32_t{in[x * 3 + 1]} << 8 | in[x * 3];
      } else {
        const uint32_t a = anyAlpha ? in[x * 4 + 3] : 255u;
        // Premultiplied: a colour byte above alpha is cut to it.
        const uint32_t r = std::min<uint32_t>(in[x * 4 + 2], a), g = std::min<uint32_t>(in[x * 4 + 1], a),
                       bl = std::min<uint32_t>(in[x * 4], a);
        out[x] = a << 24 | r << 16 | g << 8 | bl;
      }
    }
  }
  d.shadow.assign(d.bits, d.bits + d.size);
}

void DibOut(BitmapObj* b) {
  if (!b || !b->dib) return;
  DibIn(b);  // what the caller wrote since is kept
  DibBits& d = *b->dib;
  const int w = b->image.width(), h = b->image.height();
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(b->image.constScanLine(y));
    uchar* out = Row(d, h, y);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = in[x];
      if (d.bpp == 24) {
        out[x * 3] = static_cast<uchar>(p);
        out[x * 3 + 1] = static_cast<uchar>(p >> 8);
        out[x * 3 + 2] = static_cast<uchar>(p >> 16);
      } else {
        std::memcpy(out + x * 4, &p, 4);  // B, G, R, A on this little-endian ABI
      }
    }
  }
  // Without this the next DibIn would take our own output for a caller's write.
  d.shadow.assign(d.bits, d.bits + d.size);
}

Ctx::~Ctx() {
  // Runs when the drawing function's Ctx leaves scope, so the bytes are current once that function
  // returns.
  if (dc && dc->IsMemory() && dc->s.bitmap && dc->s.bitmap->dib) DibOut(dc->s.bitmap.get());
}

}  // namespace platform::ui::detail

using namespace platform::ui::detail;

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section || offset) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int bpp = h.biBitCount;
  if ((bpp != 24 && bpp != 32) || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0) return nullptr;
  // Widened before negating, because the most negative height has no positive 32-bit counterpart.
  const int64_t height = h.biHeight < 0 ? -int64_t{h.biHeight} : int64_t{h.biHeight};
  // At most 2^28 pixels, which also keeps the stride within an int.
  if (int64_t{h.biWidth} * height > (int64_t{1} << 28)) return nullptr;
  const int w = static_cast<int>(h.biWidth), ht = static_cast<int>(height);
  auto dib = std::make_unique<DibBits>();
  dib->bpp = bpp;
  dib->topDown = h.biHeight < 0;
  // Rows are padded to four bytes: 5 pixels at 24 bits need 15 bytes and get 16.
  dib->stride = static_cast<int>(((static_cast<int64_t>(w) * bpp + 31) / 32) * 4);
  dib->size = static_cast<size_t>(dib->stride) * static_cast<size_t>(ht);
  dib->bits = static_cast<uchar*>(std::calloc(dib->size, 1));
  if (!dib->bits) return nullptr;
  QImage img(w, ht, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) return nullptr;
  // Opaque black is what DibIn would make of the zeroed bytes, so image, bytes and shadow start in
  // step.
  img.fill(0xFF000000u);
  dib->shadow.assign(dib->bits, dib->bits + dib->size);
  auto* b = new BitmapObj;
  b->image = std::move(img);
  b->dib = std::move(dib);
  if (bits) *bits = b->dib->bits;
  Register(b);
  return Handle<HBITMAP>(b);
}

BOOL GdiFlush() { return TRUE; }

BOOL platform::ui::GetDibSectionInfo(HBITMAP bitmap, int* bitsPerPixel, BOOL* topDown) {
  auto* b = FindAs<BitmapObj>(bitmap, Kind::Bitmap);
  if (!b || !b->dib) return FALSE;
  if (bitsPerPixel) *bitsPerPixel = b->dib->bpp;
  if (topDown) *topDown = b->dib->topDown ? TRUE : FALSE;
  return TRUE;
}
