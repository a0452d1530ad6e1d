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
// Windows metafiles: a picture made from one (the clipboard's enhanced
// metafile) carries this type; no file of this type is read or written.
#define CXIMAGE_FORMAT_WMF 13
// The editor's nine-patch target: read and written as PNG (extension "9.png").
#define CXIMAGE_FORMAT_9PNG 24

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
// Interpolation methods of Resample2 and Rotate2: 1 the nearest pixel, 2
// bilinear (4 neighbours), 4 and 5 bicubic (16 neighbours, the cubic
// convolution kernel with a = -0.5); other values count as 5.
#define IM_NEAREST_NEIGHBOUR 1
#define IM_BILINEAR 2
#define IM_BICUBIC 4
#define IM_BICUBIC2 5
// Overflow methods: what a neighbour outside the picture reads.
#define OM_COLOR 1        // the replacement colour (Rotate2's replColor; else the background colour)
#define OM_BACKGROUND 2   // the background colour (SetBkColor)
#define OM_TRANSPARENT 3  // transparent black
#define OM_WRAP 4         // the picture repeated as tiles
#define OM_REPEAT 5       // the nearest edge pixel
#define OM_MIRROR 6       // the picture mirrored at its edges

// Text for DrawStringEx (InitTextInfo gives the defaults in brackets).
struct CXTEXTINFO {
  TCHAR text[4096];      // the text, zero-terminated ("")
  TCHAR font[64];        // font face ("Arial")
  long size;             // font height in pixels (12)
  long weight;           // 400 normal, 700 bold (400)
  BYTE italic;           // (0)
  BYTE underline;        // (0)
  COLORREF fcolor;       // text colour; its high byte is unused (black)
  BYTE opacity;          // text opacity 0-255 (255)
  // Where (x, y) lies on the text's box: DT_LEFT (0) / DT_CENTER (1) /
  // DT_RIGHT (2) horizontally, DT_TOP (0) / DT_VCENTER (4) / DT_BOTTOM (8)
  // vertically. (DT_LEFT | DT_TOP: (x, y) is the box's top-left corner.)
  UINT align;
  BYTE opaque;           // 1: the box is filled with bcolor first (0)
  COLORREF bcolor;       // box colour (white)
  BYTE b_opacity;        // box opacity 0-255 (255)
  long margin;           // pixels of box around the text on each side (0)
  RECT rect;             // out: the box the call covered, clipped to nothing (image coordinates)
};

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
  // Scales to w x h into `dst` or into this image by `method` (see
  // IM_*): destination pixel centres map to source positions (x + 0.5) *
  // sw / w - 0.5; neighbours outside the picture read by `overflow`
  // (OM_REPEAT: the edge pixels). Colours are weighted by alpha, so
  // transparent pixels lend no colour. When shrinking by more than 2 and
  // averaging is not disabled, each destination pixel averages the source
  // box it covers instead. False for an invalid image or a size of 0 (or
  // beyond 2^28 pixels).
  bool Resample2(long w, long h, int method = IM_BICUBIC2, int overflow = OM_REPEAT, CxImage* dst = nullptr,
                 bool disableAveraging = false);
  // mode 1 nearest pixel (fast), 0 bilinear, 2 (and others) bicubic:
  // Resample2 with method 1, 2 or 5.
  bool Resample(long w, long h, int mode = 1, CxImage* dst = nullptr);
  // Fills the 4-connected area around (x, y) whose colours are within
  // `tolerance` of the start pixel's (each channel, alpha not compared) with
  // `colour` (its rgbReserved is ignored) at `opacity` (255: the colour, with
  // alpha 255). With a selection the area stays inside it. With
  // selectFilledArea the filled pixels are added to the selection at
  // `selectionLevel`. False for a start outside the picture (or the
  // selection) or an invalid image.
  bool FloodFill(long x, long y, RGBQUAD colour, BYTE tolerance = 0, BYTE opacity = 255,
                 bool selectFilledArea = false, BYTE selectionLevel = 255);
  // Puts the picture over `background` (COLORREF) and drops its alpha.
  bool AlphaStrip(COLORREF background = 0xFFFFFF);
  // One pixel (rgbReserved is its alpha; 0 with getAlpha false); black and
  // transparent outside the picture.
  RGBQUAD GetPixelColor(long x, long y, bool getAlpha = true) const;
  // Sets colour and alpha (rgbReserved) of one pixel; an alpha below 255
  // makes the picture's alpha valid. False outside the picture.
  bool SetPixelColor(long x, long y, RGBQUAD colour);
  // Sets the colour (COLORREF), opaque.
  bool SetPixelColor(long x, long y, COLORREF colour);
  bool IsInside(long x, long y) const;
  // Writes the picture to a file ('\' separators accepted) as `type` (0: from
  // the name), at `bpp` bits (0: GetBpp()). BMP is written as the desktop
  // writes it (bottom-up rows; 32 bits with alpha bytes, 24 bits, or 8 or 1
  // bits with a palette); PNG, JPG, TIF, ICO through the picture writers
  // (alpha only at 32 bits); GIF as one frame of at most 256 colours (giflib),
  // a fully transparent colour kept as the transparent one. False for an invalid image, an unknown type or a
  // file that cannot be written (nothing is left behind).
  bool Save(LPCWSTR file, DWORD type = CXIMAGE_FORMAT_UNKNOWN, WORD bpp = 0) const;
  // Writes `count` pictures as one animated GIF (the screen the largest
  // frame's size, each frame at 0, 0 with its own map of at most 256 colours,
  // its delay from `delays` in hundredths of a second (null: 0) and its
  // first fully transparent colour kept; each frame replaces the one before).
  // `loops` below 0 writes no repeat block, 0 repeats endlessly. False for
  // no or an invalid frame or a file that cannot be written (nothing left behind).
  static bool SaveAnimatedGif(LPCWSTR file, const CxImage* const* frames, long count, const int* delays, int loops);
  // The quality (1 to 100; 0: the JPEG writer's default) Save writes JPEG
  // files with; values above 100 become 100.
  void SetJpegQuality(BYTE quality) { m_jpegQuality = quality > 100 ? 100 : quality; }
  BYTE GetJpegQuality() const { return m_jpegQuality; }
  // The deflate level (0-9) Save writes PNG files with; -1 (the default and
  // any other value): the PNG writer's own. The pixels read back the same at
  // every level; lower levels write faster and larger files.
  void SetPngCompression(int level) { m_pngLevel = static_cast<signed char>(level >= 0 && level <= 9 ? level : -1); }
  int GetPngCompression() const { return m_pngLevel; }

  // ---- memory, handles, types ----
  // Encodes the picture as `type` into a new buffer (free it with
  // FreeMemory); false (buffer null, size 0) when it cannot be encoded.
  bool Encode(BYTE*& buffer, long& size, DWORD type) const;
  static void FreeMemory(void* memory);
  // The picture as a packed device-independent bitmap in a movable memory
  // block (GlobalAlloc; the clipboard's CF_DIB): BITMAPINFOHEADER, then
  // bottom-up rows, 32 bits (B, G, R, A) when the alpha is valid, else 24.
  // Null for an invalid image. The caller owns the block.
  HANDLE CopyToHandle() const;
  // Reads a packed DIB from a memory block (GlobalSize bounds every read):
  // BI_RGB at 1, 4, 8, 24 or 32 bits, or BI_BITFIELDS at 16 or 32, bottom-up
  // or top-down; a 32-bit DIB whose alpha bytes are all 0 is opaque. False
  // for a null, short or malformed block.
  bool CreateFromHANDLE(HANDLE memory);
  // The picture in the system's own dump form ("CF_CXIMAGE"): Dump writes
  // DumpSize() bytes to dst and returns that count (0 for an invalid image);
  // UnDump reads one from `size` bytes and returns the bytes read, 0 (image
  // invalid) for a short, truncated or malformed dump.
  DWORD DumpSize() const;
  DWORD Dump(BYTE* dst) const;
  DWORD UnDump(const BYTE* src, DWORD size);
  // The format code of an extension ("png", ".png") or of a file name's
  // extension; 0 when unknown (as TypeFromName).
  static DWORD GetTypeIdFromName(LPCWSTR nameOrExtension);
  // The file extension of a format code, without the dot ("png"; "9.png" for
  // 24); "" for an unknown code.
  static LPCWSTR GetExtFromType(DWORD type);
  // The picture's pixel bytes: picture row `row` counted from the bottom row,
  // B, G, R, A, 4 bytes per pixel whatever GetBpp says (the depth Save
  // writes). Rows lie in memory from the top, so the row above (row + 1) is
  // at GetBits(row) - GetEffWidth(); address each row through GetBits. Null
  // for an invalid image or a row outside the picture. Writing through the
  // pointer changes this image only (it is made its own first).
  BYTE* GetBits(DWORD row = 0);
  // Bytes per stored row (width * 4); 0 for an invalid image.
  DWORD GetEffWidth() const;
  // A copy of `src`: pixels (else a picture of the same size, transparent
  // black), selection and alpha as asked. The other settings are copied too.
  void Copy(const CxImage& src, bool copyPixels = true, bool copySelection = true, bool copyAlpha = true);
  // Every colour byte (B, G, R) of every pixel set to `value`; alpha stays.
  void Clear(BYTE value = 0);

  // ---- depth ----
  // Raises the depth Save writes (to 8, 24 or 32); false when bits is lower.
  bool IncreaseBpp(DWORD bits);
  // Lowers the depth to 1, 8 or 24: the colours become those the depth can
  // hold (8: a palette of at most 256 colours from the picture, error
  // diffusion when asked; 1: black and white; 24: alpha dropped). False
  // when bits is not lower than the depth. `palette`/`colours` are accepted
  // for the library's call shape: a given palette of `colours` entries is used for 8 bits.
  bool DecreaseBpp(DWORD bits, bool errorDiffusion, RGBQUAD* palette = nullptr, DWORD colours = 0);

  // ---- alpha ----
  // An alpha channel, opaque everywhere when the picture had none; true when one exists after the call.
  bool AlphaCreate();
  // Drops the alpha channel: every pixel opaque with its colour as stored.
  void AlphaDelete();
  // Alpha of every pixel to 0 (alpha valid afterwards).
  void AlphaClear();
  // Alpha of every pixel to `level` (creating the channel).
  void AlphaSet(BYTE level);
  // Alpha of one pixel (creating the channel); nothing outside the picture.
  void AlphaSet(long x, long y, BYTE level);
  // 255 without an alpha channel, 0 outside the picture.
  BYTE AlphaGet(long x, long y) const;
  void AlphaInvert();

  // ---- selection ----
  bool SelectionIsValid() const;
  // An empty selection (all levels 0) over the picture; false for an invalid image.
  bool SelectionCreate();
  bool SelectionDelete();
  // Every level to `level` (creating the selection).
  bool SelectionClear(BYTE level = 0);
  // Adds rectangle (left, top) - (right, bottom), right and bottom excluded,
  // corners in either order, clipped to the picture; the levels inside become
  // max(old, level). Creates the selection when missing. False when nothing of it lies on the picture.
  bool SelectionAddRect(RECT r, BYTE level = 255);
  // The ellipse inside the rectangle.
  bool SelectionAddEllipse(RECT r, BYTE level = 255);
  // The polygon (even-odd rule, pixel centres inside), at least 3 points.
  bool SelectionAddPolygon(const POINT* points, long count, BYTE level = 255);
  // Every pixel of exactly that colour (alpha ignored).
  bool SelectionAddColor(RGBQUAD colour, BYTE level = 255);
  bool SelectionAddPixel(long x, long y, BYTE level = 255);
  // Level l becomes 255 - l.
  bool SelectionInvert();
  // Inside: a selection level above 0; with no selection every pixel of the picture is inside.
  bool SelectionIsInside(long x, long y) const;
  // The level (255 everywhere inside the picture without a selection, 0 outside it).
  BYTE SelectionGet(long x, long y) const;
  // The bounds of the selected pixels (right and bottom excluded); the whole
  // picture without a selection; empty when nothing is selected.
  bool SelectionGetBox(RECT& r) const;

  // ---- drawing ----
  // A line from (startX, startY) to (endX, endY), both ends included
  // (Bresenham), in the library's argument order (x, x, y, y). The colour
  // replaces the pixels, its rgbReserved their alpha when setAlpha;
  // otherwise the pixels keep their alpha. Parts outside the picture are clipped.
  void DrawLine(int startX, int endX, int startY, int endY, RGBQUAD colour, bool setAlpha = false);
  void DrawLine(int startX, int endX, int startY, int endY, COLORREF colour);
  // Text at (x, y), the top-left corner of its box, with `font` at `size`
  // pixels (0: 12). The glyphs are blended in the colour; with setAlpha the
  // covered pixels get the glyph coverage as alpha at least. Returns the
  // text's width in pixels (0 for an invalid image or empty text). `dc` is
  // accepted for the library's call shape; the text is rasterised in the
  // image itself.
  long DrawString(HDC dc, long x, long y, LPCWSTR text, RGBQUAD colour, LPCWSTR font, long size = 0,
                  long weight = 400, BYTE italic = 0, BYTE underline = 0, bool setAlpha = false);
  // Text by a CXTEXTINFO (alignment around (x, y), box, opacity); fills info->rect. Returns the box width.
  long DrawStringEx(HDC dc, long x, long y, CXTEXTINFO* info, bool setAlpha = false);
  static void InitTextInfo(CXTEXTINFO* info);

  // ---- geometry ----
  // Turns the picture by `angle` degrees clockwise on screen about its
  // centre, into `dst` or into this image. Without keepOriginalSize the
  // canvas grows to hold the turned picture: ceil(w |cos| + h |sin|) by
  // ceil(w |sin| + h |cos|) (1e-6 slack, so 30 degrees of 100 x 50 gives 112
  // x 94). With optimizeRightAngles, multiples of 90 degrees move pixels
  // exactly. Uncovered pixels take `overflow` (OM_COLOR with replColor, or
  // OM_BACKGROUND, ...); a transparent fill makes the alpha valid. False for
  // an invalid image or a result beyond 2^28 pixels.
  bool Rotate2(float angle, CxImage* dst = nullptr, int method = IM_BILINEAR, int overflow = OM_BACKGROUND,
               RGBQUAD* replColor = nullptr, bool optimizeRightAngles = true, bool keepOriginalSize = false);
  // Rotate2 with bilinear interpolation and the background colour.
  bool Rotate(float angle, CxImage* dst = nullptr);
  bool RotateLeft(CxImage* dst = nullptr);   // 90 degrees anticlockwise
  bool RotateRight(CxImage* dst = nullptr);  // 90 degrees clockwise
  bool Rotate180(CxImage* dst = nullptr);
  bool Flip();    // top and bottom rows exchanged
  bool Mirror();  // left and right columns exchanged
  // The background colour of OM_BACKGROUND (transparent black at first).
  void SetBkColor(RGBQUAD colour) { m_bkColor = colour; }
  RGBQUAD GetBkColor() const { return m_bkColor; }

  // ---- colour ----
  // Every pixel (in the selection) takes hue `hue` and saturation `sat`
  // (0-255 scales of HSL) and keeps its lightness; the result is blended
  // with the old colour by `blend` (0-1; 1: the new colour only). Hue 0 and
  // saturation 0 give grey. Alpha stays. False for an invalid image.
  bool Colorize(BYTE hue, BYTE sat, float blend = 1.0f);
  // Adds r, g, b to the channels (in the selection), clamped to 0-255.
  bool ShiftRGB(long r, long g, long b);
  // Grey by the luminance 0.299 R + 0.587 G + 0.114 B (rounded); alpha stays.
  bool GrayScale();
  bool Negative();
  // Copies `src` onto this picture at (x, y), colour and alpha; source pixels
  // whose alpha is 0 leave the destination. Clipped to both pictures.
  void MixFrom(const CxImage& src, long x, long y);

 private:
  struct Pixels;
  std::shared_ptr<Pixels> m_pixels;  // shared between copies; editing makes a picture of its own first
  DWORD m_type = CXIMAGE_FORMAT_UNKNOWN;
  std::shared_ptr<std::vector<BYTE>> m_selection;  // one level per pixel, rows from the top; null: none
  bool m_allFrames = false;
  long m_numFrames = 0;
  long m_frame = 0;
  BYTE m_jpegQuality = 0;
  signed char m_pngLevel = -1;
  RGBQUAD m_bkColor{0, 0, 0, 0};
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
