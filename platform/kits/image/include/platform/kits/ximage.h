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
#include "platform/ui/gdi.h"

#define CXIMAGE_FORMAT_UNKNOWN 0
#define CXIMAGE_FORMAT_BMP 1
#define CXIMAGE_FORMAT_GIF 5
#define CXIMAGE_FORMAT_JPG 6
#define CXIMAGE_FORMAT_PNG 7
#define CXIMAGE_FORMAT_ICO 8
#define CXIMAGE_FORMAT_TIF 9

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

 private:
  struct Pixels;
  std::shared_ptr<Pixels> m_pixels;  // shared between copies; never changed once made
  DWORD m_type = CXIMAGE_FORMAT_UNKNOWN;
  bool m_allFrames = false;
  long m_numFrames = 0;
  long m_frame = 0;
  std::vector<std::unique_ptr<CxImage>> m_frames;
  // The picture as bitmaps for drawing, made on first use: [0] as stored, [1]
  // opaque (for Stretch) when the picture has alpha.
  mutable HBITMAP m_cache[2] = {nullptr, nullptr};

  bool Read(void* reader, DWORD type);
  void DropCache() const;
  HBITMAP DrawBitmap(bool opaque) const;
};
