// CxImage: memory forms, depth, alpha, selection, drawing, geometry and colour work.
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sys/globalmem.h"
#include "ximage_pixels.h"

using platform::image_detail::Clamp255;
using platform::image_detail::kMaxPixels;
using platform::image_detail::Over;
using platform::image_detail::SizeFits;

namespace {

// The reserved byte travels as alpha, so an RGBQUAD built with rgbReserved 0 becomes a fully
// transparent colour here, while FromColorRef below yields alpha 255 because qRgb sets it.
QRgb FromQuad(RGBQUAD c) { return qRgba(c.rgbRed, c.rgbGreen, c.rgbBlue, c.rgbReserved); }
QRgb FromColorRef(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Assembles a little-endian value byte by byte, so it works at unaligned addresses and whatever
// the host byte order. The bytes 28 00 00 00 (hex) give 40.
uint32_t Get32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Get16(const BYTE* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The inverse of Get32: four bytes, lowest first, with no alignment needed.
void Put32(BYTE* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

// The dump form: magic, version, then the fields below, then the pixels
// (B, G, R, A, rows from the top), then one selection level per pixel when flagged.
constexpr BYTE kDumpMagic[4] = {'K', 'V', 'X', 'I'};
constexpr uint32_t kDumpVersion = 1;
// Comes to 32 bytes: the magic at 0, then seven 32-bit fields at offsets 4 to 28. Dump, UnDump and
// DumpSize all depend on the pixels starting right after it.
constexpr uint32_t kDumpHeader = 4 + 4 * 7;  // magic, version, width, height, bpp, type, flags, jpeg quality
constexpr uint32_t kDumpAlpha = 1, kDumpSelection = 2;

}  // namespace

// ---- memory, handles, types ----

bool CxImage::Encode(BYTE*& buffer, long& size, DWORD type) const {
  // The outputs are reset before the first check, so a false return leaves a null buffer and size
  // 0 instead of the caller's old values.
  buffer = nullptr;
  size = 0;
  if (!IsValid()) return false;
  const QByteArray bytes =
      platform::image_detail::EncodeImage(m_pixels->image, type, m_pixels->bpp, m_jpegQuality);
  if (bytes.isEmpty()) return false;
  // The block comes from malloc, so the caller has to give it back through FreeMemory, which calls
  // free; delete[] would not match.
  buffer = static_cast<BYTE*>(std::malloc(static_cast<size_t>(bytes.size())));
  if (!buffer) return false;
  std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
  size = static_cast<long>(bytes.size());
  return true;
}

void CxImage::FreeMemory(void* memory) { std::free(memory); }

// Builds a packed DIB in a global memory block: a 40-byte header directly followed by uncompressed
// rows, 32 bits a pixel when the picture has alpha and 24 otherwise. The block is returned
// unlocked, and releasing it is left to the receiver.
HANDLE CxImage::CopyToHandle() const {
  if (!IsValid()) return nullptr;
  const QImage& img = m_pixels->image;
  const int w = img.width(), h = img.height();
  const int bits = m_pixels->alpha ? 32 : 24;
  // Rows are padded to a multiple of 4 bytes. At 24 bits a width of 5 needs 120 bits: (120 + 31) /
  // 32 * 4 = 16 bytes, of which 15 hold pixels and 1 is padding.
  const size_t stride = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
  const size_t total = 40 + stride * static_cast<size_t>(h);
  // GHND asks for zeroed movable memory. The code below relies on the zeroes: it writes just the
  // low bytes of the 16-bit header fields and never touches the colour counts or the row padding.
  HGLOBAL block = GlobalAlloc(GHND, total);
  if (!block) return nullptr;
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  Put32(p, 40);
  Put32(p + 4, static_cast<uint32_t>(w));
  Put32(p + 8, static_cast<uint32_t>(h));
  p[12] = 1;
  p[14] = static_cast<BYTE>(bits);
  Put32(p + 16, 0);  // BI_RGB
  Put32(p + 20, static_cast<uint32_t>(stride * static_cast<size_t>(h)));
  Put32(p + 24, 2835);
  Put32(p + 28, 2835);
  BYTE* out = p + 40;
  // A positive height in the header means the bottom row comes first, so the picture is walked
  // upwards. Stepping out by stride, separately from o, skips the padding at the end of each row.
  for (int y = h - 1; y >= 0; --y, out += stride) {
    const auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    BYTE* o = out;
    for (int x = 0; x < w; ++x) {
      *o++ = static_cast<BYTE>(qBlue(px[x]));
      *o++ = static_cast<BYTE>(qGreen(px[x]));
      *o++ = static_cast<BYTE>(qRed(px[x]));
      if (bits == 32) *o++ = static_cast<BYTE>(qAlpha(px[x]));
    }
  }
  GlobalUnlock(block);
  return block;
}

namespace {

// The value of a bit field mask's channel scaled to 0-255.
int MaskChannel(uint32_t v, uint32_t mask) {
  // An absent mask reads as channel value 0. The test also keeps the loop below from running
  // forever, since a zero mask never gets its lowest bit set.
  if (!mask) return 0;
  int shift = 0;
  // Moves mask and value down together until the field starts at bit 0; the mask is then also the
  // largest value the field can hold.
  while (!(mask & 1u)) {
    mask >>= 1;
    v >>= 1;
    ++shift;
  }
  const uint32_t c = v & mask;
  // Scales with rounding. For v = 0x4210 and mask 0x7C00 the field is 16 out of 31, and (16 * 255
  // + 15) / 31 = 132. The product is taken in 64 bits because a wide mask would overflow 32.
  return mask == 0 ? 0 : static_cast<int>((static_cast<uint64_t>(c) * 255 + mask / 2) / mask);
}

// A packed DIB of `size` bytes as a picture; null on any inconsistency.
QImage ReadPackedDib(const BYTE* p, size_t size, bool* alpha) {
  *alpha = false;
  // The fixed fields read below all lie within the first 40 bytes, so this one test covers them
  // before the header's own size is believed.
  if (size < 40) return {};
  const uint32_t headerSize = Get32(p);
  if (headerSize < 40 || headerSize > size) return {};
  const int32_t width = static_cast<int32_t>(Get32(p + 4));
  const int32_t rawHeight = static_cast<int32_t>(Get32(p + 8));
  const uint16_t bits = Get16(p + 14);
  const uint32_t compression = Get32(p + 16);
  uint32_t used = Get32(p + 32);
  // A negative height marks rows stored from the top. INT32_MIN is turned away because its
  // magnitude does not fit the int that QImage takes.
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return {};
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -static_cast<int64_t>(rawHeight) : rawHeight;
  if (width * height > kMaxPixels) return {};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
  // Accepts plain pixels (0) at each listed depth and bit fields (3) at 16 and 32 bits only;
  // run-length and embedded formats end here.
  if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32))) return {};
  size_t offset = headerSize;
  uint32_t masks[3] = {0, 0, 0};
  if (compression == 3) {
    // Headers of 52 bytes or more hold the three masks inside themselves at offset 40. With a
    // shorter header they follow it as 12 extra bytes, and offset must move past them or the
    // pixels would be read 12 bytes early.
    if (headerSize >= 52) {
      for (int i = 0; i < 3; ++i) masks[i] = Get32(p + 40 + 4 * i);
    } else {
      if (size < offset + 12) return {};
      for (int i = 0; i < 3; ++i) masks[i] = Get32(p + offset + 4 * i);
      offset += 12;
    }
  } else if (bits == 16) {
    // Without bit fields a 16-bit pixel is 5-5-5, red in the high bits and the top bit unused.
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  std::vector<QRgb> palette;
  if (bits <= 8) {
    const uint32_t max = 1u << bits;
    // A count of 0 means the full table for the depth, 16 entries at 4 bits, and larger counts are
    // brought down to it. A smaller count is kept, so pixels can name entries that do not exist;
    // the lookup below handles them.
    if (used == 0 || used > max) used = max;
    if (size < offset + used * 4) return {};
    for (uint32_t i = 0; i < used; ++i) {
      // Palette entries are stored blue, green, red and a fourth byte that is ignored, so palette
      // colours come out opaque.
      const BYTE* c = p + offset + 4 * i;
      palette.push_back(qRgb(c[2], c[1], c[0]));
    }
    offset += used * 4;
  }
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  // The order matters: size - offset is unsigned and would wrap if offset were larger. Dividing by
  // the stride, which is at least 4, counts the complete rows present without forming stride *
  // height, which could overflow.
  if (size < offset || (size - offset) / stride < static_cast<size_t>(height)) return {};
  QImage img(width, static_cast<int>(height), QImage::Format_ARGB32);
  if (img.isNull()) return {};
  bool anyAlpha = false;
  for (int64_t r = 0; r < height; ++r) {
    const BYTE* row = p + offset + stride * static_cast<size_t>(r);
    // Turns the stored row number into a row counted from the top. In a bottom-up picture of
    // height 4, stored row 0 lands on y = 3.
    const int y = static_cast<int>(topDown ? r : height - 1 - r);
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      QRgb c = 0;
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const size_t bit = static_cast<size_t>(x) * bits;
          // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 starts at bit
          // 8, so byte 1 is shifted by 4 (the high half); x = 3 starts at bit 12 and is shifted by
          // 0 (the low half).
          const int index = (row[bit / 8] >> (8 - bits - static_cast<int>(bit % 8))) & ((1 << bits) - 1);
          // An index past a short palette becomes black instead of reading beyond the table.
          c = static_cast<size_t>(index) < palette.size() ? palette[static_cast<size_t>(index)] : qRgb(0, 0, 0);
          break;
        }
        case 16: {
          const uint32_t v = Get16(row + 2 * x);
          c = qRgb(MaskChannel(v, masks[0]), MaskChannel(v, masks[1]), MaskChannel(v, masks[2]));
          break;
        }
        case 24: c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        default: {
          const BYTE* q = row + 4 * x;
          if (compression == 3) {
            const uint32_t v = Get32(q);
            // Just the colours go through the masks; the fourth byte of the pixel is taken as
            // alpha in both 32-bit layouts.
            c = qRgba(MaskChannel(v, masks[0]), MaskChannel(v, masks[1]), MaskChannel(v, masks[2]), q[3]);
          } else {
            c = qRgba(q[2], q[1], q[0], q[3]);
          }
          // One non-zero fourth byte anywhere is enough to treat the byte as real alpha, which can
          // only be decided once the whole picture has been read.
          if (q[3]) anyAlpha = true;
          break;
        }
      }
      out[x] = c;
    }
  }
  if (bits == 32 && anyAlpha) {
    *alpha = true;
  } else if (bits == 32) {
    // Alpha bytes all zero: a picture without alpha.
    for (int y = 0; y < img.height(); ++y) {
      // The loop above stored these pixels with alpha 0, so without this step the picture would
      // count as fully transparent wherever alpha is read.
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) row[x] |= 0xFF000000u;
    }
  }
  return img;
}

}  // namespace

// Extracts one icon frame by handing its DIB to ReadPackedDib. Anything but an uncompressed 32-bit
// DIB with a 40-byte header gives a null image; a PNG frame, for instance, fails because its first
// four bytes do not read as 40.
QImage platform::image_detail::IcoFrame32(const QByteArray& file, int index) {
  const auto* p = reinterpret_cast<const BYTE*>(file.constData());
  const size_t size = static_cast<size_t>(file.size());
  if (size < 6 || Get16(p) != 0 || index < 0 || index >= Get16(p + 4)) return {};
  // The directory has a 6-byte head and 16 bytes per entry, so entry 2 starts at 38. Within an
  // entry the data size is at 8 and the data offset at 12.
  const size_t entry = 6 + 16 * static_cast<size_t>(index);
  if (size < entry + 16) return {};
  const uint32_t bytes = Get32(p + entry + 8), offset = Get32(p + entry + 12);
  // offset is compared first so that size - offset cannot wrap. At least 40 bytes are required
  // because the header fields are read straight away.
  if (offset >= size || bytes > size - offset || bytes < 40) return {};
  const BYTE* dib = p + offset;
  if (Get32(dib) != 40 || Get16(dib + 14) != 32 || Get32(dib + 16) != 0) return {};
  const int32_t h2 = static_cast<int32_t>(Get32(dib + 8));
  // The stored height is twice the picture's, colour rows plus mask rows, so it has to be positive
  // and even: 64 for an icon 32 pixels high.
  if (h2 <= 0 || h2 % 2) return {};
  // The colour rows only: the header's height counts the mask too.
  std::vector<BYTE> copy(dib, dib + bytes);
  // The change is made in a private copy because file is const. With the height left at 64, a 32 x
  // 32 icon would seem to need 8192 bytes of colour rows instead of 4096 and be refused as too
  // short.
  Put32(copy.data() + 8, static_cast<uint32_t>(h2 / 2));
  Put32(copy.data() + 32, 0);
  bool alpha = false;
  return ReadPackedDib(copy.data(), copy.size(), &alpha);
}

// The present picture is dropped before the input is looked at, so a failed read leaves no
// picture. The block is locked only while it is read and is not freed here; it stays with the
// caller.
bool CxImage::CreateFromHANDLE(HANDLE memory) {
  Destroy();
  if (!memory) return false;
  auto block = static_cast<HGLOBAL>(memory);
  const size_t size = GlobalSize(block);
  const auto* p = static_cast<const BYTE*>(GlobalLock(block));
  if (!p) return false;
  bool alpha = false;
  QImage img = ReadPackedDib(p, size, &alpha);
  // Unlocking comes before the result is tested so that both outcomes release the lock. The image
  // has its own pixels by now and no longer points into the block.
  GlobalUnlock(block);
  if (img.isNull()) return false;
  auto px = std::make_shared<Pixels>();
  px->image = std::move(img);
  px->alpha = alpha;
  // The depth recorded follows alpha alone: an 8-bit palette DIB has been expanded to full colour
  // and is recorded as 24.
  px->bpp = alpha ? 32 : 24;
  m_pixels = std::move(px);
  m_type = CXIMAGE_FORMAT_BMP;
  m_numFrames = 1;
  return true;
}

// Must stay in step with what Dump writes. A 100 x 50 picture takes 32 + 20000 = 20032 bytes, and
// 5000 more with a selection.
DWORD CxImage::DumpSize() const {
  if (!IsValid()) return 0;
  const uint64_t n = static_cast<uint64_t>(m_pixels->image.width()) * m_pixels->image.height();
  return static_cast<DWORD>(kDumpHeader + n * 4 + (m_selection ? n : 0));
}

// Writes the whole form into dst, which must have room for DumpSize() bytes; no length is passed,
// so this cannot be checked here. Returns the bytes written, or 0 for a null target or no picture.
DWORD CxImage::Dump(BYTE* dst) const {
  if (!dst || !IsValid()) return 0;
  const QImage& img = m_pixels->image;
  std::memcpy(dst, kDumpMagic, 4);
  Put32(dst + 4, kDumpVersion);
  Put32(dst + 8, static_cast<uint32_t>(img.width()));
  Put32(dst + 12, static_cast<uint32_t>(img.height()));
  Put32(dst + 16, static_cast<uint32_t>(m_pixels->bpp));
  Put32(dst + 20, m_type);
  Put32(dst + 24, (m_pixels->alpha ? kDumpAlpha : 0) | (m_selection ? kDumpSelection : 0));
  Put32(dst + 28, m_jpegQuality);
  BYTE* out = dst + kDumpHeader;
  for (int y = 0; y < img.height(); ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      *out++ = static_cast<BYTE>(qBlue(px[x]));
      *out++ = static_cast<BYTE>(qGreen(px[x]));
      *out++ = static_cast<BYTE>(qRed(px[x]));
      *out++ = static_cast<BYTE>(qAlpha(px[x]));
    }
  }
  if (m_selection) {
    std::memcpy(out, m_selection->data(), m_selection->size());
    out += m_selection->size();
  }
  return static_cast<DWORD>(out - dst);
}

// Reads back what Dump wrote and returns the bytes consumed, which may be fewer than size, so
// further data can follow the dump. It returns 0 on failure, with the old picture already
// destroyed.
DWORD CxImage::UnDump(const BYTE* src, DWORD size) {
  Destroy();
  if (!src || size < kDumpHeader || std::memcmp(src, kDumpMagic, 4) != 0 || Get32(src + 4) != kDumpVersion) return 0;
  const uint32_t w = Get32(src + 8), h = Get32(src + 12), bpp = Get32(src + 16), type = Get32(src + 20);
  const uint32_t flags = Get32(src + 24), quality = Get32(src + 28);
  // Both sides are held to the int range that QImage takes, and the product is formed in 64 bits
  // before it is compared with the pixel limit.
  if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX || static_cast<uint64_t>(w) * h > kMaxPixels) return 0;
  // Unknown flag bits are refused as well: they could announce data whose length this reader would
  // not count.
  if ((bpp != 1 && bpp != 8 && bpp != 24 && bpp != 32) || quality > 100 || (flags & ~(kDumpAlpha | kDumpSelection)))
    return 0;
  const uint64_t n = static_cast<uint64_t>(w) * h;
  const uint64_t need = kDumpHeader + n * 4 + ((flags & kDumpSelection) ? n : 0);
  // Has to precede the copying, since the loops below read exactly need bytes without testing the
  // end again.
  if (size < need) return 0;
  auto px = std::make_shared<Pixels>();
  px->image = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32);
  if (px->image.isNull()) return 0;
  const BYTE* in = src + kDumpHeader;
  for (uint32_t y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(px->image.scanLine(static_cast<int>(y)));
    for (uint32_t x = 0; x < w; ++x, in += 4) row[x] = qRgba(in[2], in[1], in[0], in[3]);
  }
  px->alpha = (flags & kDumpAlpha) != 0;
  px->bpp = static_cast<int>(bpp);
  // The pixel loop has left in just behind the last pixel, where the selection levels begin, one
  // byte per pixel.
  if (flags & kDumpSelection) {
    m_selection = std::make_shared<std::vector<BYTE>>(in, in + n);
    in += n;
  }
  m_pixels = std::move(px);
  m_type = type;
  m_jpegQuality = static_cast<BYTE>(quality);
  m_numFrames = 1;
  return static_cast<DWORD>(need);
}

// Accepts a file name as well as a bare extension. A name without a dot gets one in front, so
// "png" is looked up as ".png"; null or empty gives the unknown type.
DWORD CxImage::GetTypeIdFromName(LPCWSTR name) {
  if (!name || !*name) return CXIMAGE_FORMAT_UNKNOWN;
  for (const char16_t* p = name; *p; ++p)
    if (*p == u'.') return TypeFromName(name);
  std::u16string dotted = u".";
  dotted += name;
  return TypeFromName(dotted.c_str());
}

// Returns literals that must not be freed. An unlisted type gives an empty string rather than
// null, so the result can be used without a test.
LPCWSTR CxImage::GetExtFromType(DWORD type) {
  switch (type) {
    case CXIMAGE_FORMAT_BMP: return u"bmp";
    case CXIMAGE_FORMAT_GIF: return u"gif";
    case CXIMAGE_FORMAT_JPG: return u"jpg";
    case CXIMAGE_FORMAT_PNG: return u"png";
    case CXIMAGE_FORMAT_ICO: return u"ico";
    case CXIMAGE_FORMAT_TIF: return u"tif";
    case CXIMAGE_FORMAT_WMF: return u"wmf";
    case CXIMAGE_FORMAT_9PNG: return u"9.png";
    default: return u"";
  }
}

BYTE* CxImage::GetBits(DWORD row) {
  if (!IsValid() || row >= static_cast<DWORD>(m_pixels->image.height())) return nullptr;
  QImage& img = Own().image;
  return img.scanLine(img.height() - 1 - static_cast<int>(row));
}

DWORD CxImage::GetEffWidth() const {
  return IsValid() ? static_cast<DWORD>(m_pixels->image.bytesPerLine()) : 0;
}

// Takes everything over by assignment and then strips the parts not wanted. Copying onto itself is
// handled apart and only does the stripping.
void CxImage::Copy(const CxImage& src, bool copyPixels, bool copySelection, bool copyAlpha) {
  if (this == &src) {
    if (!copySelection) m_selection.reset();
    if (!copyAlpha) AlphaDelete();
    if (!copyPixels) Clear(0);
    return;
  }
  *this = src;
  if (!IsValid()) return;
  if (!copySelection) m_selection.reset();
  if (!copyPixels) {
    Pixels& own = Own();
    // The size is kept and the content blanked: transparent where there is an alpha channel,
    // opaque black where there is none. If alpha is unwanted too, AlphaDelete afterwards turns the
    // transparent fill into opaque black.
    own.image.fill(own.alpha ? 0u : 0xFF000000u);
  }
  if (!copyAlpha) AlphaDelete();
}

// Sets the three colours to one level and keeps each pixel's alpha: with value 0x80, 0x40112233
// becomes 0x40808080. The mask on colour strips the alpha of 255 that qRgb adds, which would
// otherwise be ORed in.
void CxImage::Clear(BYTE value) {
  if (!IsValid()) return;
  QImage& img = Own().image;
  const QRgb colour = qRgb(value, value, value) & 0x00FFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) row[x] = (row[x] & 0xFF000000u) | colour;
  }
}

// ---- depth ----

bool CxImage::IncreaseBpp(DWORD bits) {
  // The pixels are held as 32-bit values at all depths, so raising the depth changes just the
  // recorded number. Going to 32 this way does not turn alpha on; AlphaCreate does that.
  if (!IsValid() || (bits != 8 && bits != 24 && bits != 32)) return false;
  if (static_cast<int>(bits) < m_pixels->bpp) return false;
  Own().bpp = static_cast<int>(bits);
  return true;
}

// Reduces the colours by converting to a real low-depth format and back. The target must be
// strictly below the present depth, and alpha is lost in each case, including 32 to 24.
bool CxImage::DecreaseBpp(DWORD bits, bool errorDiffusion, RGBQUAD* palette, DWORD colours) {
  if (!IsValid() || (bits != 1 && bits != 8 && bits != 24)) return false;
  if (static_cast<int>(bits) >= m_pixels->bpp) return false;
  Pixels& own = Own();
  // Without error diffusion each pixel goes to a near palette colour by itself, with no dither
  // pattern.
  const Qt::ImageConversionFlags dither =
      errorDiffusion ? Qt::DiffuseDither : (Qt::ThresholdDither | Qt::AvoidDither);
  QImage opaque = own.image.convertToFormat(QImage::Format_RGB32);
  QImage reduced;
  if (bits == 8 && palette && colours > 0) {
    QList<QRgb> table;
    // An indexed picture can address 256 colours, so a longer palette is cut there. The reserved
    // byte of the entries is not used.
    for (DWORD i = 0; i < std::min<DWORD>(colours, 256); ++i) table.push_back(qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue));
    reduced = opaque.convertToFormat(QImage::Format_Indexed8, table, dither);
  } else if (bits == 8) {
    reduced = opaque.convertToFormat(QImage::Format_Indexed8, dither);
  } else if (bits == 1) {
    reduced = opaque.convertToFormat(QImage::Format_Mono, dither);
  } else {
    reduced = opaque;
  }
  if (reduced.isNull()) return false;
  // Back to ARGB32, because the rest of the code casts scan lines to QRgb and would misread
  // one-byte or one-bit rows.
  own.image = reduced.convertToFormat(QImage::Format_ARGB32);
  own.alpha = false;
  own.bpp = static_cast<int>(bits);
  return true;
}

// ---- alpha ----

namespace {

// Replaces each pixel with f(colour, x, y), with y counted from the top. The image has to be in a
// 32-bit format, and when it belongs to the picture callers pass the one obtained from Own().
template <typename F>
void EachPixel(QImage& img, F f) {
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) row[x] = f(row[x], x, y);
  }
}

// Replaces the alpha and leaves the colours as they are, without premultiplying. a is expected in
// 0-255, since higher bits would be shifted out.
QRgb WithAlpha(QRgb c, int a) { return (c & 0x00FFFFFFu) | static_cast<QRgb>(a) << 24; }

}  // namespace

// Adds an opaque alpha channel. One that already exists is left alone, so calling this repeatedly
// does not wipe alpha values.
bool CxImage::AlphaCreate() {
  if (!IsValid()) return false;
  if (m_pixels->alpha) return true;
  Pixels& own = Own();
  EachPixel(own.image, [](QRgb c, int, int) { return c | 0xFF000000u; });
  own.alpha = true;
  own.bpp = 32;
  return true;
}

// Makes each pixel opaque without blending, so colours hidden under transparent pixels show up
// again. A recorded depth of 32 drops to 24; lower depths stay.
void CxImage::AlphaDelete() {
  if (!IsValid() || !m_pixels->alpha) return;
  Pixels& own = Own();
  EachPixel(own.image, [](QRgb c, int, int) { return c | 0xFF000000u; });
  own.alpha = false;
  if (own.bpp == 32) own.bpp = 24;
}

void CxImage::AlphaClear() { AlphaSet(static_cast<BYTE>(0)); }

// Gives the whole picture one alpha level and switches the channel on, even when the level is 255.
void CxImage::AlphaSet(BYTE level) {
  if (!IsValid()) return;
  Pixels& own = Own();
  EachPixel(own.image, [level](QRgb c, int, int) { return WithAlpha(c, level); });
  own.alpha = true;
  own.bpp = 32;
}

void CxImage::AlphaSet(long x, long y, BYTE level) {
  if (!IsInside(x, y)) return;
  // The channel must exist before a single pixel is changed, so that the others start out opaque.
  // Here y counts from the top, unlike the row of GetBits.
  AlphaCreate();
  auto* row = reinterpret_cast<QRgb*>(Own().image.scanLine(static_cast<int>(y)));
  row[x] = WithAlpha(row[x], level);
}

// Outside the picture the answer is 0, while inside a picture without alpha it is 255, fully
// opaque.
BYTE CxImage::AlphaGet(long x, long y) const {
  if (!IsInside(x, y)) return 0;
  if (!m_pixels->alpha) return 255;
  return static_cast<BYTE>(qAlpha(m_pixels->image.pixel(static_cast<int>(x), static_cast<int>(y))));
}

void CxImage::AlphaInvert() {
  if (!AlphaIsValid()) return;
  EachPixel(Own().image, [](QRgb c, int, int) { return WithAlpha(c, 255 - qAlpha(c)); });
}

// ---- selection ----

bool CxImage::SelectionIsValid() const { return IsValid() && m_selection != nullptr; }

// Starts a mask of zeroes in which nothing is selected, replacing one that exists. That is the
// opposite of having no mask, which SelectionGet and the colour methods treat as everything
// selected.
bool CxImage::SelectionCreate() {
  if (!IsValid()) return false;
  const size_t n = static_cast<size_t>(m_pixels->image.width()) * m_pixels->image.height();
  m_selection = std::make_shared<std::vector<BYTE>>(n, 0);
  return true;
}

bool CxImage::SelectionDelete() {
  m_selection.reset();
  return true;
}

namespace {

// The selection to change, no longer shared with copies.
std::vector<BYTE>& OwnMask(std::shared_ptr<std::vector<BYTE>>& mask) {
  // Copies of a picture may hold the same mask, so it is duplicated before the first write;
  // otherwise changing one picture's selection would change the other's. A sole owner edits in
  // place.
  if (mask.use_count() > 1) mask = std::make_shared<std::vector<BYTE>>(*mask);
  return *mask;
}

}  // namespace

// Sets one level everywhere. Level 0 leaves a mask that selects nothing, whereas SelectionDelete
// removes the mask and so selects everything.
bool CxImage::SelectionClear(BYTE level) {
  if (!IsValid()) return false;
  if (!m_selection) SelectionCreate();
  std::vector<BYTE>& m = OwnMask(m_selection);
  std::fill(m.begin(), m.end(), level);
  return true;
}

bool CxImage::SelectionAddRect(RECT r, BYTE level) {
  if (!IsValid()) return false;
  const long w = m_pixels->image.width(), h = m_pixels->image.height();
  // The corners may come in either order, and right and bottom are exclusive. On a 20 x 20
  // picture, left 30 and right 10 become columns 10 to 19.
  const long l = std::max(0L, std::min<long>(r.left, r.right)), rr = std::min(w, std::max<long>(r.left, r.right));
  const long t = std::max(0L, std::min<long>(r.top, r.bottom)), b = std::min(h, std::max<long>(r.top, r.bottom));
  // Tested before a mask is created: a rectangle that misses the picture must not turn "no
  // selection" into an empty one.
  if (l >= rr || t >= b) return false;
  if (!m_selection) SelectionCreate();
  std::vector<BYTE>& m = OwnMask(m_selection);
  for (long y = t; y < b; ++y)
    for (long x = l; x < rr; ++x) {
      BYTE& v = m[static_cast<size_t>(y * w + x)];
      // Adding keeps the higher of the two levels, so overlapping shapes never weaken what is
      // already selected. The other adding methods follow the same rule.
      v = std::max(v, level);
    }
  return true;
}

// Selects the pixels whose centres lie in the ellipse that fills r. The mask is created before the
// scan, so an ellipse beside the picture returns false yet leaves an all-zero mask where there was
// none.
bool CxImage::SelectionAddEllipse(RECT r, BYTE level) {
  if (!IsValid()) return false;
  const double l = std::min<long>(r.left, r.right), rr = std::max<long>(r.left, r.right);
  const double t = std::min<long>(r.top, r.bottom), b = std::max<long>(r.top, r.bottom);
  if (rr <= l || b <= t) return false;
  const double cx = (l + rr) / 2, cy = (t + b) / 2, ax = (rr - l) / 2, ay = (b - t) / 2;
  const long w = m_pixels->image.width(), h = m_pixels->image.height();
  if (!m_selection) SelectionCreate();
  std::vector<BYTE>& m = OwnMask(m_selection);
  bool any = false;
  for (long y = std::max(0L, static_cast<long>(t)); y < std::min(h, static_cast<long>(std::ceil(b))); ++y)
    for (long x = std::max(0L, static_cast<long>(l)); x < std::min(w, static_cast<long>(std::ceil(rr))); ++x) {
      // Dividing by the half axes maps the ellipse onto the unit circle. In a 4 x 4 box, pixel (0,
      // 0) gives (-0.75)² twice, 1.125, and is out; pixel (1, 0) gives 0.0625 + 0.5625 = 0.625 and
      // is in.
      const double dx = (x + 0.5 - cx) / ax, dy = (y + 0.5 - cy) / ay;
      if (dx * dx + dy * dy > 1.0) continue;
      BYTE& v = m[static_cast<size_t>(y * w + x)];
      v = std::max(v, level);
      any = true;
    }
  return any;
}

// Fills by the even-odd rule: for each row it collects where the outline crosses the line through
// the pixel centres, sorts these positions and fills between pairs. Areas the outline covers twice
// therefore stay unselected.
bool CxImage::SelectionAddPolygon(const POINT* points, long count, BYTE level) {
  if (!IsValid() || !points || count < 3) return false;
  const long w = m_pixels->image.width(), h = m_pixels->image.height();
  if (!m_selection) SelectionCreate();
  std::vector<BYTE>& m = OwnMask(m_selection);
  bool any = false;
  std::vector<double> xs;
  for (long y = 0; y < h; ++y) {
    const double py = y + 0.5;
    xs.clear();
    for (long i = 0; i < count; ++i) {
      const POINT& a = points[i];
      // The modulo joins the last point to the first, so the caller need not repeat the starting
      // point.
      const POINT& b = points[(i + 1) % count];
      // Only edges with an end on each side of the row's centre line count. This drops level
      // edges, which would divide by zero below. As py ends in .5 it never meets a whole-numbered
      // corner, and a closed outline gives an even number of crossings.
      if ((a.y <= py) == (b.y <= py)) continue;
      xs.push_back(a.x + (py - a.y) * static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixel centres x + 0.5 within [xs[i], xs[i + 1]).
      const long x0 = std::max(0L, static_cast<long>(std::ceil(xs[i] - 0.5)));
      // The end is exclusive. Crossings at 1.2 and 4.5 give x0 = ceil(0.7) = 1 and x1 = ceil(4.0)
      // = 4, so pixels 1, 2 and 3 are filled; the centre at 4.5 belongs to a shape beginning
      // there.
      const long x1 = std::min(w, static_cast<long>(std::ceil(xs[i + 1] - 0.5)));
      for (long x = x0; x < x1; ++x) {
        BYTE& v = m[static_cast<size_t>(y * w + x)];
        v = std::max(v, level);
        any = true;
      }
    }
  }
  return any;
}

bool CxImage::SelectionAddColor(RGBQUAD colour, BYTE level) {
  if (!IsValid()) return false;
  if (!m_selection) SelectionCreate();
  std::vector<BYTE>& m = OwnMask(m_selection);
  const QImage& img = m_pixels->image;
  // Alpha is masked off here and in the comparison, so the match is on exact red, green and blue
  // alone.
  const QRgb want = qRgb(colour.rgbRed, colour.rgbGreen, colour.rgbBlue) & 0x00FFFFFFu;
  bool any = false;
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if ((row[x] & 0x00FFFFFFu) != want) continue;
      BYTE& v = m[static_cast<size_t>(y) * img.width() + x];
      v = std::max(v, level);
      any = true;
    }
  }
  return any;
}

bool CxImage::SelectionAddPixel(long x, long y, BYTE level) {
  if (!IsInside(x, y)) return false;
  if (!m_selection) SelectionCreate();
  BYTE& v = OwnMask(m_selection)[static_cast<size_t>(y * m_pixels->image.width() + x)];
  v = std::max(v, level);
  return true;
}

bool CxImage::SelectionInvert() {
  if (!SelectionIsValid()) return false;
  for (BYTE& v : OwnMask(m_selection)) v = static_cast<BYTE>(255 - v);
  return true;
}

bool CxImage::SelectionIsInside(long x, long y) const { return SelectionGet(x, y) > 0; }

// Outside the picture is never selected, and without a mask everything inside counts as fully
// selected. SelectionIsInside takes both cases from here.
BYTE CxImage::SelectionGet(long x, long y) const {
  if (!IsInside(x, y)) return 0;
  if (!m_selection) return 255;
  return (*m_selection)[static_cast<size_t>(y * m_pixels->image.width() + x)];
}

bool CxImage::SelectionGetBox(RECT& r) const {
  r = RECT{0, 0, 0, 0};
  if (!IsValid()) return false;
  const long w = m_pixels->image.width(), h = m_pixels->image.height();
  if (!m_selection) {
    r = RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    return true;
  }
  // The bounds start inside out so that the first selected pixel sets all four. rr still at -1
  // afterwards means that no pixel was selected.
  long l = w, t = h, rr = -1, b = -1;
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x)
      if ((*m_selection)[static_cast<size_t>(y * w + x)]) {
        l = std::min(l, x);
        rr = std::max(rr, x);
        t = std::min(t, y);
        b = std::max(b, y);
      }
  if (rr < 0) return false;
  // The box excludes its right and bottom edges, hence the + 1: a single pixel at (3, 4) gives {3,
  // 4, 4, 5}.
  r = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(rr + 1), static_cast<LONG>(b + 1)};
  return true;
}

// ---- drawing ----

bool CxImage::IsInside(long x, long y) const {
  // IsValid() has to come first, because the size is read through m_pixels.
  return IsValid() && x >= 0 && y >= 0 && x < m_pixels->image.width() && y < m_pixels->image.height();
}

bool CxImage::SetPixelColor(long x, long y, COLORREF colour) {
  return SetPixelColor(x, y, RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 255});
}

// Note the parameter order: both x values come before both y values. The walk is Bresenham's with
// one error term for all directions, dy being held as a negative length; both end points are
// drawn.
void CxImage::DrawLine(int startX, int endX, int startY, int endY, RGBQUAD colour, bool setAlpha) {
  if (!IsValid()) return;
  Pixels& own = Own();
  QImage& img = own.image;
  const QRgb c = FromQuad(colour);
  long x = startX, y = startY;
  const long dx = std::labs(static_cast<long>(endX) - startX), dy = -std::labs(static_cast<long>(endY) - startY);
  const long sx = startX < endX ? 1 : -1, sy = startY < endY ? 1 : -1;
  long err = dx + dy;
  const long w = img.width(), h = img.height();
  // The walk stays inside the box of its two ends: nothing to draw when both
  // lie beyond the same edge.
  const bool beyond = (x < 0 && endX < 0) || (x >= w && endX >= w) || (y < 0 && endY < 0) || (y >= h && endY >= h);
  // A level or upright line walks one axis only: start at the picture's edge.
  if (dy == 0 && (x < 0 || x >= w)) x = sx > 0 ? 0 : w - 1;
  // Jumping ahead does not disturb the walk: on a level or upright line the steps leave err at its
  // starting value, so there is no error to catch up with.
  if (dx == 0 && (y < 0 || y >= h)) y = sy > 0 ? 0 : h - 1;
  while (!beyond) {
    if (x >= 0 && y >= 0 && x < w && y < h) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(static_cast<int>(y)));
      // Without setAlpha the pixel keeps its own alpha and only its colour changes.
      row[x] = setAlpha ? c : WithAlpha(c, qAlpha(row[x]));
    } else if ((x < 0 && sx < 0) || (x >= w && sx > 0) || (y < 0 && sy < 0) || (y >= h && sy > 0)) {
      break;  // outside and moving away: it never comes back
    }
    if (x == endX && y == endY) break;
    // Both tests use this one value, so a step may move along both axes. From (0, 0) to (3, 1),
    // err starts at 2 and the walk visits (0, 0), (1, 0), (2, 1) and (3, 1).
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  if (setAlpha && colour.rgbReserved != 255) {
    own.alpha = true;
    own.bpp = 32;
  }
}

void CxImage::DrawLine(int startX, int endX, int startY, int endY, COLORREF colour) {
  DrawLine(startX, endX, startY, endY, RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 255}, false);
}

void CxImage::InitTextInfo(CXTEXTINFO* info) {
  if (!info) return;
  // Fields not set below start at zero, including the text, so a freshly set up structure draws
  // nothing until a text is filled in.
  std::memset(info, 0, sizeof(*info));
  const char16_t face[] = u"Arial";
  std::memcpy(info->font, face, sizeof(face));
  info->size = 12;
  info->weight = 400;
  info->fcolor = RGB(0, 0, 0);
  info->opacity = 255;
  info->align = DT_LEFT | DT_TOP;
  info->bcolor = RGB(255, 255, 255);
  info->b_opacity = 255;
}

namespace {

// Draws `text` with its box's top-left at (left, top); the coverage is
// rasterised apart and blended in, so the picture's alpha stays unless asked.
void BlendText(QImage& img, const QFont& font, const QString& text, int left, int top, int boxW, int boxH,
               int margin, QRgb colour, int opacity, bool setAlpha, const QRgb* box, int boxOpacity) {
  QImage cover(boxW, boxH, QImage::Format_ARGB32_Premultiplied);
  if (cover.isNull()) return;
  // A new QImage has undefined content, and leftovers would show up as coverage.
  cover.fill(0);
  {
    // The inner block ends the painter before the cover's pixels are read. The text is painted in
    // opaque white, so the alpha of each pixel is exactly its coverage.
    QPainter p(&cover);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 255));
    const QFontMetrics fm(font);
    // drawText places the baseline, so the ascent is added to bring the top of the line to the
    // margin.
    p.drawText(margin, margin + fm.ascent(), text);
  }
  for (int y = 0; y < boxH; ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= img.height()) continue;
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(ty));
    const auto* cov = reinterpret_cast<const QRgb*>(cover.constScanLine(y));
    for (int x = 0; x < boxW; ++x) {
      const int tx = left + x;
      if (tx < 0 || tx >= img.width()) continue;
      QRgb d = row[tx];
      if (box) {
        const QRgb b = WithAlpha(*box, boxOpacity);
        // The box is laid over an opaque version of the pixel, so its colour mixes by boxOpacity
        // alone. The next line puts the pixel's alpha back, or raises it to the box's opacity when
        // setAlpha is on.
        const QRgb o = Over(WithAlpha(d, 255), b);
        d = setAlpha ? WithAlpha(o, std::max(qAlpha(d), boxOpacity)) : WithAlpha(o, qAlpha(d));
      }
      // Coverage times opacity: an edge pixel with coverage 128 at opacity 128 gives 128 * 128 /
      // 255 = 64. Pixels that come to 0 are left exactly as they were.
      const int a = qAlpha(cov[x]) * opacity / 255;
      if (a > 0) {
        auto mix = [a](int dc, int sc) { return (sc * a + dc * (255 - a) + 127) / 255; };
        const QRgb m = qRgb(mix(qRed(d), qRed(colour)), mix(qGreen(d), qGreen(colour)), mix(qBlue(d), qBlue(colour)));
        d = WithAlpha(m, setAlpha ? std::max(qAlpha(d), a) : qAlpha(d));
      }
      row[tx] = d;
    }
  }
}

QFont MakeFont(LPCWSTR face, long size, long weight, bool italic, bool underline) {
  QFont f(face && *face ? QString::fromUtf16(face) : QStringLiteral("Arial"));
  // A pixel size must be positive, so 0 and below become 12, and 2048 caps the size.
  f.setPixelSize(static_cast<int>(size > 0 ? std::min(size, 2048L) : 12));
  // The weight is taken down to a multiple of ten and held to 100-900: 456 becomes 450 and 0
  // becomes 100.
  f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(static_cast<int>(weight / 10 * 10), 100, 900)));
  f.setItalic(italic);
  f.setUnderline(underline);
  return f;
}

}  // namespace

// Packs its arguments into a CXTEXTINFO and lets DrawStringEx draw. Text and font name are cut to
// the arrays, one place being kept for the terminator. The device context is not used; the result
// is the width of the text box, or 0 when nothing was drawn.
long CxImage::DrawString(HDC, long x, long y, LPCWSTR text, RGBQUAD colour, LPCWSTR font, long size, long weight,
                         BYTE italic, BYTE underline, bool setAlpha) {
  CXTEXTINFO info;
  InitTextInfo(&info);
  if (!text) return 0;
  size_t n = 0;
  while (text[n] && n + 1 < sizeof(info.text) / sizeof(info.text[0])) ++n;
  std::memcpy(info.text, text, n * sizeof(TCHAR));
  info.text[n] = 0;
  if (font) {
    size_t f = 0;
    while (font[f] && f + 1 < sizeof(info.font) / sizeof(info.font[0])) ++f;
    std::memcpy(info.font, font, f * sizeof(TCHAR));
    info.font[f] = 0;
  }
  info.size = size > 0 ? size : 12;
  info.weight = weight;
  info.italic = italic;
  info.underline = underline;
  info.fcolor = RGB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
  const long width = DrawStringEx(nullptr, x, y, &info, setAlpha);
  return width;
}

// Draws the text into the picture and reports the box it took in info->rect, returning its width.
// The structure is both input and output.
long CxImage::DrawStringEx(HDC, long x, long y, CXTEXTINFO* info, bool setAlpha) {
  if (!info) return 0;
  // Cleared first, so the early returns below leave an empty rectangle and not one from an earlier
  // call.
  info->rect = RECT{0, 0, 0, 0};
  // Forces a terminator into both arrays, because the conversions below read up to the first zero.
  info->text[sizeof(info->text) / sizeof(info->text[0]) - 1] = 0;
  info->font[sizeof(info->font) / sizeof(info->font[0]) - 1] = 0;
  // Fonts need the GUI application (the system's programs always have one).
  if (!IsValid() || !info->text[0] || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
  const QFont font = MakeFont(info->font, info->size, info->weight, info->italic != 0, info->underline != 0);
  const QString text = QString::fromUtf16(info->text);
  const QFontMetrics fm(font);
  const int margin = static_cast<int>(std::clamp(info->margin, 0L, 1024L));
  const int64_t boxW64 = static_cast<int64_t>(fm.horizontalAdvance(text)) + 2 * margin;
  const int64_t boxH64 = static_cast<int64_t>(fm.height()) + 2 * margin;
  if (boxW64 <= 0 || boxH64 <= 0 || boxW64 * boxH64 > kMaxPixels) return 0;
  const int boxW = static_cast<int>(boxW64), boxH = static_cast<int>(boxH64);
  long left = x, top = y;
  // x and y name the point the alignment refers to. With x = 100 and a box 40 wide, right
  // alignment starts at 60, centring at 80 and left alignment at 100.
  if (info->align & DT_RIGHT) left = x - boxW;
  else if (info->align & DT_CENTER) left = x - boxW / 2;
  if (info->align & DT_BOTTOM) top = y - boxH;
  else if (info->align & DT_VCENTER) top = y - boxH / 2;
  // Keeping the corner within half the 32-bit range leaves headroom for adding the box's size here
  // and the pixel offsets in BlendText.
  if (left < INT32_MIN / 2 || left > INT32_MAX / 2 || top < INT32_MIN / 2 || top > INT32_MAX / 2) return 0;
  Pixels& own = Own();
  const QRgb box = FromColorRef(info->bcolor);
  BlendText(own.image, font, text, static_cast<int>(left), static_cast<int>(top), boxW, boxH, margin,
            FromColorRef(info->fcolor), info->opacity, setAlpha, info->opaque ? &box : nullptr, info->b_opacity);
  info->rect = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + boxW),
                    static_cast<LONG>(top + boxH)};
  return boxW;
}

// ---- sampling ----

namespace {

// Colours premultiplied by alpha, as floats, for filtering.
struct Premul {
  // All four run from 0 to 255 before filtering. Averaging premultiplied values lets a pixel count
  // by its opacity, so hidden colours of transparent pixels do not bleed into their neighbours.
  float b, g, r, a;
};

Premul ToPremul(QRgb c) {
  const float a = static_cast<float>(qAlpha(c)) / 255.0f;
  // A red of 200 at alpha 128 is held as about 100.4, while the alpha stays 128.
  return Premul{qBlue(c) * a, qGreen(c) * a, qRed(c) * a, static_cast<float>(qAlpha(c))};
}

QRgb FromPremul(const Premul& p) {
  // The cubic kernel has negative weights, so sums can leave 0-255 and need clamping. An alpha
  // that rounds to 0 gives plain transparent black, as no colour can be recovered.
  const int a = Clamp255(static_cast<int>(std::lround(p.a)));
  if (a == 0) return 0;
  // Undoes ToPremul with the alpha before rounding: 100.4 at alpha 128 becomes 200 again.
  const float scale = 255.0f / std::max(p.a, 1e-6f);
  auto ch = [&](float v) { return Clamp255(static_cast<int>(std::lround(v * scale))); };
  return qRgba(ch(p.r), ch(p.g), ch(p.b), a);
}

// The cubic convolution kernel (a = -0.5).
double Cubic(double t) {
  constexpr double a = -0.5;
  t = std::fabs(t);
  // The weight is 1 at distance 0 and 0 at 1 and 2. Halfway between pixels the four weights are
  // -0.0625, 0.5625, 0.5625 and -0.0625, which add up to 1, so the callers need not normalise.
  if (t <= 1.0) return ((a + 2.0) * t - (a + 3.0)) * t * t + 1.0;
  if (t < 2.0) return ((a * t - 5.0 * a) * t + 8.0 * a) * t - 4.0 * a;
  return 0.0;
}

// An index outside 0..n-1 by the overflow method; -1 when a fixed colour stands there.
int Overflow(long i, int n, int overflow) {
  if (i >= 0 && i < n) return static_cast<int>(i);
  switch (overflow) {
    // The remainder of a negative number is not positive in C++, hence the second step: index -1
    // with n = 5 gives -1, then 4.
    case OM_WRAP: return static_cast<int>(((i % n) + n) % n);
    case OM_MIRROR: {
      // The edge pixel appears twice at each turn. With n = 4 the period is 8: index 4 maps to 7 -
      // 4 = 3, and index -1 becomes 7 and maps to 0.
      const long period = 2L * n;
      long m = ((i % period) + period) % period;
      return static_cast<int>(m < n ? m : period - 1 - m);
    }
    case OM_COLOR:
    case OM_BACKGROUND:
    case OM_TRANSPARENT: return -1;
    default: return i < 0 ? 0 : n - 1;  // OM_REPEAT
  }
}

// One source pixel's share in a destination pixel. The shares of one destination position add up
// to 1, apart from rounding.
struct Tap {
  int index;  // -1: the fixed colour
  float weight;
};

// The filter taps of every destination position along one axis.
std::vector<std::vector<Tap>> AxisTaps(int src, int dst, int method, int overflow, bool average) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(dst));
  const double scale = static_cast<double>(src) / dst;
  for (int d = 0; d < dst; ++d) {
    std::vector<Tap>& t = taps[static_cast<size_t>(d)];
    if (average) {
      // The source span [d * scale, (d + 1) * scale), each pixel by its coverage.
      const double s0 = d * scale, s1 = (d + 1) * scale;
      // Shrinking 5 pixels to 2 has scale 2.5: position 0 covers pixels 0 and 1 fully and half of
      // pixel 2, giving weights 0.4, 0.4 and 0.2. The span stays inside the source, so the
      // overflow method plays no part; the min with src - 1 catches rounding at the far end.
      for (long i = static_cast<long>(std::floor(s0)); i < static_cast<long>(std::ceil(s1)); ++i) {
        const double cover = std::min<double>(i + 1, s1) - std::max<double>(i, s0);
        if (cover > 0) t.push_back(Tap{static_cast<int>(std::min<long>(i, src - 1)), static_cast<float>(cover / scale)});
      }
      continue;
    }
    // Lines up pixel centres, not corners. From 4 pixels to 2, position 0 falls on 0.5, midway
    // between source pixels 0 and 1.
    const double s = (d + 0.5) * scale - 0.5;
    if (method == IM_NEAREST_NEIGHBOUR) {
      const long i = static_cast<long>(std::floor((d + 0.5) * scale));
      t.push_back(Tap{Overflow(i, src, overflow), 1.0f});
      continue;
    }
    // Needs floor, not a cast, because s can be negative: from 2 pixels to 4, position 0 gives s =
    // -0.25, so i0 = -1 and f = 0.75. Overflow then decides what stands at -1.
    const long i0 = static_cast<long>(std::floor(s));
    const double f = s - i0;
    if (method == IM_BILINEAR) {
      t.push_back(Tap{Overflow(i0, src, overflow), static_cast<float>(1.0 - f)});
      t.push_back(Tap{Overflow(i0 + 1, src, overflow), static_cast<float>(f)});
      continue;
    }
    for (int k = -1; k <= 2; ++k) t.push_back(Tap{Overflow(i0 + k, src, overflow), static_cast<float>(Cubic(k - f))});
  }
  return taps;
}

// The colour for positions outside the source. OM_COLOR without a replacement falls back to the
// background colour; methods that never produce index -1 ignore the result.
QRgb FixedColour(int overflow, const RGBQUAD* repl, RGBQUAD bk) {
  if (overflow == OM_TRANSPARENT) return 0;
  if (overflow == OM_COLOR && repl) return FromQuad(*repl);
  return FromQuad(bk);
}

// The picture scaled to w x h by separable filtering (rows first).
QImage Scale(const QImage& src, int w, int h, int method, int overflow, bool allowAverage, QRgb fixed) {
  const int sw = src.width(), sh = src.height();
  // Averaging takes over when an axis shrinks to less than half: 1000 to 400 averages, 1000 to 500
  // does not. Beyond that point a two- or four-tap filter would skip source pixels. Each axis
  // decides for itself.
  const bool avgX = allowAverage && method != IM_NEAREST_NEIGHBOUR && sw > 2 * w;
  const bool avgY = allowAverage && method != IM_NEAREST_NEIGHBOUR && sh > 2 * h;
  const auto tx = AxisTaps(sw, w, method, overflow, avgX);
  const auto ty = AxisTaps(sh, h, method, overflow, avgY);
  const Premul fix = ToPremul(fixed);
  // The source rows premultiplied once.
  std::vector<Premul> pre(static_cast<size_t>(sw) * sh);
  for (int y = 0; y < sh; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    Premul* out = &pre[static_cast<size_t>(y) * sw];
    for (int x = 0; x < sw; ++x) out[x] = ToPremul(row[x]);
  }
  // Horizontal pass: sh rows of w filtered pixels.
  std::vector<Premul> mid(static_cast<size_t>(w) * sh);
  for (int y = 0; y < sh; ++y) {
    const Premul* in = &pre[static_cast<size_t>(y) * sw];
    Premul* out = &mid[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      Premul acc{0, 0, 0, 0};
      for (const Tap& t : tx[static_cast<size_t>(x)]) {
        // Index -1 stands for the fixed colour, so it has to be tested before the row is indexed.
        const Premul& p = t.index < 0 ? fix : in[t.index];
        acc.b += p.b * t.weight;
        acc.g += p.g * t.weight;
        acc.r += p.r * t.weight;
        acc.a += p.a * t.weight;
      }
      out[x] = acc;
    }
  }
  QImage dst(w, h, QImage::Format_ARGB32);
  if (dst.isNull()) return dst;
  // Sums a whole output row at a time, so the vertical pass reads mid row by row. Values stay
  // unrounded floats until FromPremul, which keeps the two passes from rounding twice.
  std::vector<Premul> acc(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    std::fill(acc.begin(), acc.end(), Premul{0, 0, 0, 0});
    for (const Tap& t : ty[static_cast<size_t>(y)]) {
      if (t.index < 0) {
        for (int x = 0; x < w; ++x) {
          acc[x].b += fix.b * t.weight;
          acc[x].g += fix.g * t.weight;
          acc[x].r += fix.r * t.weight;
          acc[x].a += fix.a * t.weight;
        }
        continue;
      }
      const Premul* in = &mid[static_cast<size_t>(t.index) * w];
      for (int x = 0; x < w; ++x) {
        acc[x].b += in[x].b * t.weight;
        acc[x].g += in[x].g * t.weight;
        acc[x].r += in[x].r * t.weight;
        acc[x].a += in[x].a * t.weight;
      }
    }
    auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
    for (int x = 0; x < w; ++x) out[x] = FromPremul(acc[static_cast<size_t>(x)]);
  }
  return dst;
}

// One pixel at source position (sx, sy) (pixel centres at whole numbers).
QRgb SampleAt(const QImage& src, double sx, double sy, int method, int overflow, QRgb fixed) {
  const int w = src.width(), h = src.height();
  // Applies the overflow method to each axis; a position outside on either one gives the fixed
  // colour.
  auto fetch = [&](long x, long y) -> QRgb {
    const int ix = Overflow(x, w, overflow), iy = Overflow(y, h, overflow);
    if (ix < 0 || iy < 0) return fixed;
    return reinterpret_cast<const QRgb*>(src.constScanLine(iy))[ix];
  };
  if (method == IM_NEAREST_NEIGHBOUR) return fetch(std::lround(sx), std::lround(sy));
  const long x0 = static_cast<long>(std::floor(sx)), y0 = static_cast<long>(std::floor(sy));
  const double fx = sx - x0, fy = sy - y0;
  Premul acc{0, 0, 0, 0};
  auto add = [&](QRgb c, double wgt) {
    const Premul p = ToPremul(c);
    acc.b += static_cast<float>(p.b * wgt);
    acc.g += static_cast<float>(p.g * wgt);
    acc.r += static_cast<float>(p.r * wgt);
    acc.a += static_cast<float>(p.a * wgt);
  };
  if (method == IM_BILINEAR) {
    add(fetch(x0, y0), (1 - fx) * (1 - fy));
    add(fetch(x0 + 1, y0), fx * (1 - fy));
    add(fetch(x0, y0 + 1), (1 - fx) * fy);
    add(fetch(x0 + 1, y0 + 1), fx * fy);
    return FromPremul(acc);
  }
  // Weights for the four columns and rows around the point, from one before x0 and y0 to two
  // after; each pixel's share is the product of its two weights.
  double wx[4], wy[4];
  for (int k = 0; k < 4; ++k) {
    wx[k] = Cubic(k - 1 - fx);
    wy[k] = Cubic(k - 1 - fy);
  }
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) add(fetch(x0 - 1 + i, y0 - 1 + j), wx[i] * wy[j]);
  return FromPremul(acc);
}

}  // namespace

// Scales into dst, or in place when dst is null or this picture. Nothing is changed until the
// scaling has succeeded, so on failure both pictures stay as they were.
bool CxImage::Resample2(long w, long h, int method, int overflow, CxImage* dst, bool disableAveraging) {
  if (!IsValid() || !SizeFits(w, h)) return false;
  // Methods other than nearest and bilinear are all carried out as the cubic one.
  if (method != IM_NEAREST_NEIGHBOUR && method != IM_BILINEAR) method = IM_BICUBIC2;
  QImage scaled = Scale(m_pixels->image, static_cast<int>(w), static_cast<int>(h), method, overflow,
                        !disableAveraging, FixedColour(overflow, nullptr, m_bkColor));
  if (scaled.isNull()) return false;
  // Copying the record carries alpha and depth over; just the image in it is replaced.
  auto px = std::make_shared<Pixels>(*m_pixels);
  px->image = std::move(scaled);
  CxImage* target = dst ? dst : this;
  if (target != this) {
    target->Destroy();
    target->m_type = m_type;
    target->m_bkColor = m_bkColor;
    target->m_jpegQuality = m_jpegQuality;
    target->m_pngLevel = m_pngLevel;
  } else {
    DropCache();
    m_frames.clear();
  }
  target->m_pixels = std::move(px);
  // The mask holds one level per pixel of the old size and would be indexed wrongly at the new
  // one.
  target->m_selection.reset();
  target->m_numFrames = 1;
  return true;
}

bool CxImage::Resample(long w, long h, int mode, CxImage* dst) {
  // Mode 1 is the quick nearest pixel, 0 is bilinear and other values are cubic; edges repeat the
  // border pixels.
  const int method = mode == 1 ? IM_NEAREST_NEIGHBOUR : mode == 0 ? IM_BILINEAR : IM_BICUBIC2;
  return Resample2(w, h, method, OM_REPEAT, dst);
}

// ---- geometry ----

bool CxImage::Rotate2(float angle, CxImage* dst, int method, int overflow, RGBQUAD* replColor,
                      bool optimizeRightAngles, bool keepOriginalSize) {
  if (!IsValid() || !std::isfinite(angle)) return false;
  const QImage& src = m_pixels->image;
  const int w = src.width(), h = src.height();
  // Brings the angle into 0 to 360, so -90 becomes 270. Positive angles turn clockwise.
  double a = std::fmod(static_cast<double>(angle), 360.0);
  if (a < 0) a += 360.0;
  // The modulo folds an angle just under 360, which rounds to four quarter turns, back to none.
  const int quarter = static_cast<int>(std::lround(a / 90.0)) % 4;
  const bool right = optimizeRightAngles && std::fabs(a - std::lround(a / 90.0) * 90.0) < 1e-6;
  QImage out;
  bool fillsAlpha = false;
  // Right angles can be done by moving pixels, with no filtering loss. A quarter turn of a picture
  // that is not square changes its size, so with keepOriginalSize it takes the general path
  // instead.
  if (right && (!keepOriginalSize || quarter % 2 == 0 || w == h)) {
    const int ow = quarter % 2 ? h : w, oh = quarter % 2 ? w : h;
    out = QImage(ow, oh, QImage::Format_ARGB32);
    if (out.isNull()) return false;
    for (int y = 0; y < oh; ++y) {
      auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < ow; ++x) {
        int sx = x, sy = y;
        switch (quarter) {
          // For a 4 x 3 picture the result is 3 x 4, and its top-left pixel comes from column 0,
          // row 2: the bottom-left corner moves to the top left.
          case 1: sx = y; sy = h - 1 - x; break;          // clockwise
          case 2: sx = w - 1 - x; sy = h - 1 - y; break;
          case 3: sx = w - 1 - y; sy = x; break;          // anticlockwise
          default: break;
        }
        row[x] = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
      }
    }
  } else {
    const double rad = a * 3.141592653589793 / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    int64_t ow = w, oh = h;
    if (!keepOriginalSize) {
      // The size of the box around the turned picture. The small subtraction absorbs rounding in
      // the sine and cosine, which could otherwise push an exact 50 up to 51.
      ow = static_cast<int64_t>(std::ceil(w * std::fabs(c) + h * std::fabs(s) - 1e-6));
      oh = static_cast<int64_t>(std::ceil(w * std::fabs(s) + h * std::fabs(c) - 1e-6));
      ow = std::max<int64_t>(ow, 1);
      oh = std::max<int64_t>(oh, 1);
    }
    if (ow * oh > kMaxPixels) return false;
    out = QImage(static_cast<int>(ow), static_cast<int>(oh), QImage::Format_ARGB32);
    if (out.isNull()) return false;
    if (method != IM_NEAREST_NEIGHBOUR && method != IM_BILINEAR) method = IM_BICUBIC2;
    const QRgb fixed = FixedColour(overflow, replColor, m_bkColor);
    const bool fixedFill = overflow == OM_COLOR || overflow == OM_BACKGROUND || overflow == OM_TRANSPARENT;
    // Corners filled with a colour that is not opaque need the alpha channel, even when the source
    // had none.
    fillsAlpha = fixedFill && qAlpha(fixed) != 255;
    const double ocx = ow / 2.0, ocy = oh / 2.0, icx = w / 2.0, icy = h / 2.0;
    // Runs over the destination and looks up the source point for each pixel, which leaves no
    // holes; sending source pixels forward would.
    for (int y = 0; y < oh; ++y) {
      auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
      const double dy = y + 0.5 - ocy;
      for (int x = 0; x < ow; ++x) {
        const double dx = x + 0.5 - ocx;
        // The source point that turns onto this pixel (clockwise on screen).
        const double sx = c * dx + s * dy + icx - 0.5;
        const double sy = -s * dx + c * dy + icy - 0.5;
        row[x] = SampleAt(src, sx, sy, method, overflow, fixed);
      }
    }
  }
  auto px = std::make_shared<Pixels>(*m_pixels);
  px->image = std::move(out);
  // Applied to the new record only, so the source keeps its own depth when the result goes to
  // another picture.
  if (fillsAlpha) {
    px->alpha = true;
    px->bpp = 32;
  }
  CxImage* target = dst ? dst : this;
  if (target != this) {
    target->Destroy();
    target->m_type = m_type;
    target->m_bkColor = m_bkColor;
    target->m_jpegQuality = m_jpegQuality;
    target->m_pngLevel = m_pngLevel;
  } else {
    DropCache();
    m_frames.clear();
  }
  target->m_pixels = std::move(px);
  // The selection is dropped because its levels would no longer lie over the same pixels.
  target->m_selection.reset();
  target->m_numFrames = 1;
  return true;
}

bool CxImage::Rotate(float angle, CxImage* dst) { return Rotate2(angle, dst, IM_BILINEAR, OM_BACKGROUND); }
// A left turn is given as 270 because angles count clockwise.
bool CxImage::RotateLeft(CxImage* dst) { return Rotate2(270.0f, dst, IM_NEAREST_NEIGHBOUR, OM_BACKGROUND); }
bool CxImage::RotateRight(CxImage* dst) { return Rotate2(90.0f, dst, IM_NEAREST_NEIGHBOUR, OM_BACKGROUND); }
bool CxImage::Rotate180(CxImage* dst) { return Rotate2(180.0f, dst, IM_NEAREST_NEIGHBOUR, OM_BACKGROUND); }

bool CxImage::Flip() {
  if (!IsValid()) return false;
  Pixels& own = Own();
  own.image = own.image.mirrored(false, true);
  // The mask is stored in the picture's row order, so it has to be turned over with it. Rows are
  // exchanged from the outside in, and the middle row of an odd height stays put.
  if (m_selection) {
    std::vector<BYTE>& m = OwnMask(m_selection);
    const size_t w = static_cast<size_t>(own.image.width());
    for (size_t top = 0, bottom = static_cast<size_t>(own.image.height()) - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(m.begin() + static_cast<std::ptrdiff_t>(top * w), m.begin() + static_cast<std::ptrdiff_t>((top + 1) * w),
                       m.begin() + static_cast<std::ptrdiff_t>(bottom * w));
  }
  return !own.image.isNull();
}

bool CxImage::Mirror() {
  if (!IsValid()) return false;
  Pixels& own = Own();
  own.image = own.image.mirrored(true, false);
  // The selection follows the pixels: each row of the mask is reversed within itself.
  if (m_selection) {
    std::vector<BYTE>& m = OwnMask(m_selection);
    const size_t w = static_cast<size_t>(own.image.width());
    for (size_t y = 0; y < static_cast<size_t>(own.image.height()); ++y)
      std::reverse(m.begin() + static_cast<std::ptrdiff_t>(y * w), m.begin() + static_cast<std::ptrdiff_t>((y + 1) * w));
  }
  return !own.image.isNull();
}

// ---- colour ----

namespace {

// HSL on 0-1 scales.
void RgbToHsl(int r, int g, int b, double* h, double* s, double* l) {
  const double rf = r / 255.0, gf = g / 255.0, bf = b / 255.0;
  const double mx = std::max({rf, gf, bf}), mn = std::min({rf, gf, bf});
  *l = (mx + mn) / 2.0;
  // Greys have no hue, and the divisions below would be by zero.
  if (mx == mn) {
    *h = 0;
    *s = 0;
    return;
  }
  const double d = mx - mn;
  *s = *l <= 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
  double hh;
  // The added 6 keeps the hue from going negative on the side between magenta and red: (255, 0,
  // 255) gives -1 + 6 = 5, and 5 / 6 is 300 degrees.
  if (mx == rf) hh = (gf - bf) / d + (gf < bf ? 6.0 : 0.0);
  else if (mx == gf) hh = (bf - rf) / d + 2.0;
  else hh = (rf - gf) / d + 4.0;
  *h = hh / 6.0;
}

// One colour channel as a function of the hue: it rises from p to q over a sixth of the circle,
// holds q, falls back over another sixth and then stays at p. Hues moved by a third are first
// wrapped back into 0-1.
double HueChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t >= 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

QRgb HslToRgb(double h, double s, double l, int alpha) {
  double r = l, g = l, b = l;
  // With no saturation all three channels stay at the lightness. Full red, h = 0, s = 1 and l =
  // 0.5, gives q = 1 and p = 0.
  if (s > 0) {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    r = HueChannel(p, q, h + 1.0 / 3);
    g = HueChannel(p, q, h);
    b = HueChannel(p, q, h - 1.0 / 3);
  }
  auto to = [](double v) { return Clamp255(static_cast<int>(std::lround(v * 255.0))); };
  return qRgba(to(r), to(g), to(b), alpha);
}

}  // namespace

// Gives the pixels one hue and saturation and keeps each one's lightness and alpha; blend, held to
// 0-1, says how far to go from the old colour. Hue and saturation run from 0 to 255, so hue 85 is
// a third of the circle, green.
bool CxImage::Colorize(BYTE hue, BYTE sat, float blend) {
  if (!IsValid() || !std::isfinite(blend)) return false;
  const double k = std::clamp(static_cast<double>(blend), 0.0, 1.0);
  const double h = hue / 255.0, s = sat / 255.0;
  const bool masked = m_selection != nullptr;
  const std::shared_ptr<std::vector<BYTE>> mask = m_selection;
  Pixels& own = Own();
  const int w = own.image.width();
  EachPixel(own.image, [&](QRgb c, int x, int y) {
    // The mask acts as yes or no here: any level above 0 selects the pixel fully, without fading
    // the effect.
    if (masked && !(*mask)[static_cast<size_t>(y) * w + x]) return c;
    double oh, os, ol;
    RgbToHsl(qRed(c), qGreen(c), qBlue(c), &oh, &os, &ol);
    const QRgb n = HslToRgb(h, s, ol, qAlpha(c));
    if (k >= 1.0) return n;
    auto mix = [k](int o, int v) { return Clamp255(static_cast<int>(std::lround(v * k + o * (1.0 - k)))); };
    return qRgba(mix(qRed(c), qRed(n)), mix(qGreen(c), qGreen(n)), mix(qBlue(c), qBlue(n)), qAlpha(c));
  });
  return true;
}

bool CxImage::ShiftRGB(long r, long g, long b) {
  if (!IsValid()) return false;
  const bool masked = m_selection != nullptr;
  const std::shared_ptr<std::vector<BYTE>> mask = m_selection;
  // The shift is limited before it is added, so a huge value cannot overflow the sum. A channel of
  // 200 shifted by 100 stops at 255.
  auto add = [](int c, long d) { return static_cast<int>(std::clamp<long>(c + std::clamp(d, -255L, 255L), 0, 255)); };
  Pixels& own = Own();
  const int w = own.image.width();
  EachPixel(own.image, [&](QRgb c, int x, int y) {
    if (masked && !(*mask)[static_cast<size_t>(y) * w + x]) return c;
    return qRgba(add(qRed(c), r), add(qGreen(c), g), add(qBlue(c), b), qAlpha(c));
  });
  return true;
}

bool CxImage::GrayScale() {
  if (!IsValid()) return false;
  EachPixel(Own().image, [](QRgb c, int, int) {
    // The weights add up to 1000 and the 500 rounds: pure green gives (149685 + 500) / 1000 = 150.
    // Like Negative, this works on the whole picture regardless of the selection.
    const int v = (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000;
    return qRgba(v, v, v, qAlpha(c));
  });
  return true;
}

bool CxImage::Negative() {
  if (!IsValid()) return false;
  // Inverts the colour bits and leaves alpha alone, so applying it twice restores the picture.
  EachPixel(Own().image, [](QRgb c, int, int) { return (c & 0xFF000000u) | (~c & 0x00FFFFFFu); });
  return true;
}

// Lays src over this picture with its top-left corner at (x, y), which may be negative. Pixels are
// replaced, not blended: fully transparent ones are skipped and the others bring their alpha
// along.
void CxImage::MixFrom(const CxImage& src, long x, long y) {
  if (!IsValid() || !src.IsValid()) return;
  const QImage s = src.m_pixels->image;  // a shared copy: src may be this image
  const long dw = m_pixels->image.width(), dh = m_pixels->image.height();
  // The loop bounds are in source coordinates. At x = -3 copying starts with source column 3, and
  // at x = 8 on a picture 10 wide it ends after two columns.
  const long x0 = std::max(0L, -x), y0 = std::max(0L, -y);
  const long x1 = std::min<long>(s.width(), dw - x), y1 = std::min<long>(s.height(), dh - y);
  if (x0 >= x1 || y0 >= y1) return;
  Pixels& own = Own();
  bool copiedAlpha = false;
  for (long sy = y0; sy < y1; ++sy) {
    auto* row = reinterpret_cast<QRgb*>(own.image.scanLine(static_cast<int>(y + sy)));
    const auto* srow = reinterpret_cast<const QRgb*>(s.constScanLine(static_cast<int>(sy)));
    for (long sx = x0; sx < x1; ++sx) {
      if (qAlpha(srow[sx]) == 0) continue;
      row[x + sx] = srow[sx];
      if (qAlpha(srow[sx]) != 255) copiedAlpha = true;
    }
  }
  // A partly transparent pixel has been copied into a picture without alpha, so the channel must
  // be switched on for it to count.
  if (copiedAlpha && !own.alpha) {
    own.alpha = true;
    own.bpp = 32;
  }
}
