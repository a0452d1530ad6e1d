#pragma once
// CxImage: the image class the system's controls and pop-up windows draw with.
// It holds one decoded picture (32-bit colour with alpha) and, for a GIF read
// with SetRetreiveAllFrames(true), every frame of the animation as a picture
// of its own. Pictures come from a file or from bytes; they become bitmaps of
// the drawing layer (MakeBitmap) or are drawn straight onto a device context
// (Draw with alpha, Stretch as a plain raster copy).
//
// Types (GetType, the `type` arguments) are the system's image format codes:
// CXIMAGE_FORMAT_UNKNOWN (0) means "take the type from the file name"; where
// the name says nothing (no or an unknown extension, or bytes in memory) the
// content decides. A known type that the content does not match fails, as
// loading a file of the wrong kind always did.
//
// Failure never throws: a missing file, a null or empty buffer, an unreadable
// picture or a picture of more than 2^28 pixels leaves the image invalid
// (IsValid() false, width and height 0) and the call returns false. Drawing an
// invalid image, or onto a null or invalid DC, draws nothing and returns 0.
//
// Frames: GetNumFrames() is the number of frames the file holds (1 for a still
// picture, 0 before a load). The image's own picture is frame SetFrame() chose
// before the load (0 by default; clamped to the last frame). GetFrame(i) is
// frame i as a separate image owned by this one, valid until the next load or
// Destroy; null unless all frames were kept, or when i is out of range. GIF
// frames are the full logical screen as a viewer shows it at that frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/dib.h"
#include "platform/ui/gdi.h"

#define CXIMAGE_FORMAT_UNKNOWN 0
#define CXIMAGE_FORMAT_BMP 1
#define CXIMAGE_FORMAT_GIF 5
#define CXIMAGE_FORMAT_JPG 6
#define CXIMAGE_FORMAT_PNG 7
#define CXIMAGE_FORMAT_ICO 8
#define CXIMAGE_FORMAT_TIF 9

// Mix operations: source pixel s onto destination pixel d, colour channels
// each; the destination's alpha stays unless said otherwise.
enum ImageOpType {
  OpAdd = 0,         // min(d + s, 255)
  OpAnd = 1,         // d & s
  OpXor = 2,         // d ^ s
  OpOr = 3,          // d | s
  OpMask = 4,        // d becomes transparent where s is black
  OpSrcCopy = 5,     // d = s, alpha too
  OpDstCopy = 6,     // d stays
  OpSub = 7,         // max(d - s, 0)
  OpSrcBlend = 8,    // colours blended by the source's alpha
  OpScreen = 9,      // 255 - (255 - d) (255 - s) / 255
  OpAvg = 10,        // (d + s) / 2
  OpBlendAlpha = 11, // s over d by the source's alpha; alphas composed
  // s over d by the source's alpha, as OpBlendAlpha, where d has any alpha;
  // where d is fully transparent, s is put over Mix2's colour and the result is opaque.
  OpBlendOnColor = 13,
};
// Methods of Resample2: 1 nearest pixel; every other method filters smoothly.
#define IM_NEAREST_NEIGHBOUR 1
#define IM_BILINEAR 2
#define IM_BICUBIC 4
#define IM_BICUBIC2 5
// Edge handling of Resample2; the edge pixels repeat whatever is asked.
#define OM_REPEAT 5

class PLATFORM_API CxImage {
 public:
  explicit CxImage(DWORD type = CXIMAGE_FORMAT_UNKNOWN);
  CxImage(LPCWSTR file, DWORD type);
  CxImage(const CxImage& other);
  CxImage& operator=(const CxImage& other);
  ~CxImage();

  // Loads a file in the system's path form ('\' separators); see the type rules above.
  bool Load(LPCWSTR file, DWORD type = CXIMAGE_FORMAT_UNKNOWN);
  // Decodes `size` bytes; with type 0 the content decides.
  bool Decode(const BYTE* buffer, DWORD size, DWORD type);
  // A copy of a bitmap of the drawing layer (its alpha kept); false for a null or invalid handle.
  bool CreateFromHBITMAP(HBITMAP bitmap);
  void Destroy();

  bool IsValid() const;
  DWORD GetWidth() const;
  DWORD GetHeight() const;
  DWORD GetType() const { return m_type; }
  // True when the picture carries an alpha channel (PNG with alpha, GIF with a transparent colour).
  bool AlphaIsValid() const;

  void SetRetreiveAllFrames(bool all) { m_allFrames = all; }
  bool GetRetreiveAllFrames() const { return m_allFrames; }
  long GetNumFrames() const { return m_numFrames; }
  // Which frame the next load puts into this image.
  void SetFrame(long frame) { m_frame = frame < 0 ? 0 : frame; }
  long GetFrame() const { return m_frame; }
  CxImage* GetFrame(long index) const;

  // A new bitmap of the picture, owned by the caller (DeleteObject): with
  // `transparency` its alpha is kept, otherwise every pixel is opaque with its
  // colour as stored. `dc` is accepted for the system's call shape; bitmaps do
  // not depend on a device. Null for an invalid image.
  HBITMAP MakeBitmap(HDC dc = nullptr, bool transparency = false) const;
  // Draws at (x, y) in cx x cy (-1: the picture's own size), blended by its
  // alpha when valid, else copied; clipped to `clip` when given; `smooth`
  // scales with filtering. Returns 1 when drawn, 0 otherwise.
  long Draw(HDC dc, long x = 0, long y = 0, long cx = -1, long cy = -1, RECT* clip = nullptr,
            bool smooth = false) const;
  long Draw(HDC dc, const RECT& rect, RECT* clip = nullptr, bool smooth = false) const;
  // Stretches the picture onto (x, y, cx, cy) with the raster operation `rop`,
  // ignoring alpha. Returns 1 when drawn, 0 otherwise.
  long Stretch(HDC dc, long x, long y, long cx, long cy, DWORD rop = SRCCOPY) const;
  long Stretch(HDC dc, const RECT& rect, DWORD rop = SRCCOPY) const;

  // The format code of a file name's extension (".png" 7 ...); 0 when unknown.
  static DWORD TypeFromName(LPCWSTR file);

  // ---- editing ----
  // A new picture of width x height: 32 bits transparent black (alpha valid),
  // other depths opaque black; `type` becomes GetType(). False for a size of
  // 0 or beyond 2^28 pixels, or a depth other than 1, 8, 24 or 32.
  bool Create(DWORD width, DWORD height, DWORD bpp, DWORD type = CXIMAGE_FORMAT_UNKNOWN);
  WORD GetBpp() const;
  // The depth Save writes (1, 8, 24 or 32); false for other values.
  bool SetBpp(WORD bpp);
  // The part (left, top) - (right, bottom), right and bottom excluded, clipped
  // to the picture, into `dst` or into this image. False when nothing is left
  // or the image is invalid (dst is then left as it was).
  bool Crop(long left, long top, long right, long bottom, CxImage* dst = nullptr);
  bool Crop(const RECT& rect, CxImage* dst = nullptr);
  // Mixes the whole of `src` onto this picture at (x, y) (Mix2 with no colour).
  // With mixAlpha the destination's alpha takes the source's where it is higher.
  void Mix(const CxImage& src, ImageOpType op, long x = 0, long y = 0, bool mixAlpha = false);
  // Mixes the top-left w x h of `src` (-1: all of it) onto this picture at
  // (x, y) with operation `op`, clipped to both; `colour` (COLORREF) serves
  // OpBlendOnColor. False for an invalid image, an unknown operation or
  // nothing to mix.
  bool Mix2(const CxImage& src, int op, long x, long y, long w = -1, long h = -1, COLORREF colour = 0xFFFFFF);
  // Scales to w x h into `dst` or into this image. False for an invalid image
  // or a size of 0 (or beyond 2^28 pixels).
  bool Resample2(long w, long h, int method = IM_BICUBIC2, int overflow = OM_REPEAT, CxImage* dst = nullptr,
                 bool disableAveraging = false);
  // mode 1 nearest pixel (fast), 0 and 2 smooth: Resample2 with method 1 or 5.
  bool Resample(long w, long h, int mode = 1, CxImage* dst = nullptr);
  // Fills the 4-connected area around (x, y) whose colours are within
  // `tolerance` of the start pixel's (each channel, alpha not compared) with
  // `colour` (its rgbReserved is ignored) at `opacity` (255: the colour, with
  // alpha 255). False for a start outside the picture or an invalid image.
  bool FloodFill(long x, long y, RGBQUAD colour, BYTE tolerance = 0, BYTE opacity = 255);
  // Puts the picture over `background` (COLORREF) and drops its alpha.
  bool AlphaStrip(COLORREF background = 0xFFFFFF);
  // One pixel (rgbReserved is its alpha); black and transparent outside.
  RGBQUAD GetPixelColor(long x, long y) const;
  bool SetPixelColor(long x, long y, RGBQUAD colour);
  // Writes the picture to a file ('\' separators accepted) as `type` (0: from
  // the name), at `bpp` bits (0: GetBpp()). BMP is written as the desktop
  // writes it (bottom-up rows; 32 bits with alpha bytes, 24 bits, or 8 or 1
  // bits with a palette); PNG, JPG, TIF, ICO through the picture writers
  // (alpha only at 32 bits); GIF as one frame of at most 256 colours (giflib),
  // a fully transparent colour kept as the transparent one. False for an invalid image, an unknown type or a
  // file that cannot be written (nothing is left behind).
  bool Save(LPCWSTR file, DWORD type = CXIMAGE_FORMAT_UNKNOWN, WORD bpp = 0) const;
  // The quality (1 to 100; 0: the JPEG writer's default) Save writes JPEG
  // files with; values above 100 become 100.
  void SetJpegQuality(BYTE quality) { m_jpegQuality = quality > 100 ? 100 : quality; }
  BYTE GetJpegQuality() const { return m_jpegQuality; }

 private:
  struct Pixels;
  std::shared_ptr<Pixels> m_pixels;  // shared between copies; editing makes a picture of its own first
  DWORD m_type = CXIMAGE_FORMAT_UNKNOWN;
  bool m_allFrames = false;
  long m_numFrames = 0;
  long m_frame = 0;
  BYTE m_jpegQuality = 0;
  std::vector<std::unique_ptr<CxImage>> m_frames;
  // The picture as bitmaps for drawing, made on first use: [0] as stored, [1]
  // opaque (for Stretch) when the picture has alpha.
  mutable HBITMAP m_cache[2] = {nullptr, nullptr};

  bool Read(void* reader, DWORD type);
  // The picture to change, no longer shared with copies or frames.
  Pixels& Own();
  void DropCache() const;
  HBITMAP DrawBitmap(bool opaque) const;
};
