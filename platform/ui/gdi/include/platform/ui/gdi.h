#pragma once
// Device contexts and drawing objects in the Win32 shape the system's window
// code is written in, drawn with Qt underneath (see gdi_qt.h for the bridge).
//
// Coordinates: a DC maps logical units to device pixels through its map mode,
// window and viewport origins and extents. Clip regions are in device pixels
// (as SelectClipRgn takes them); IntersectClipRect and ExcludeClipRect take
// logical units. Shapes follow the raster rules of the system's platform:
// filled areas exclude the right and bottom edges of their rectangle, a line
// does not draw its last pixel, 1-unit and 0-width pens are one pixel wide.
//
// Objects: a handle stays valid until DeleteObject; deleting an object that is
// still selected into a DC takes effect when the DC lets go of it. Deleting a
// stock object does nothing. Invalid handles give FALSE/NULL, never a crash.
#include "platform/base/api.h"
#include "platform/base/logfont.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"

// --- object kinds (GetObjectType) ---
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// --- stock objects ---
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// --- pens ---
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000

// --- brushes ---
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// --- fonts ---
#ifndef LF_FACESIZE
#define LF_FACESIZE 32
#endif
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define HANGUL_CHARSET 129
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// --- text ---
#define TRANSPARENT 1
#define OPAQUE 2
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// --- raster operations (BitBlt, StretchBlt, PatBlt: any of the 256 ternary codes) ---
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u
// Binary raster operations of pens and brushes (SetROP2).
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define ALTERNATE 1
#define WINDING 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// --- map modes ---
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// --- device capabilities ---
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2

// --- print jobs ---
// A printer DC (made by the window layer's printer functions) runs documents:
// StartDoc, then StartPage ... EndPage for each page, then EndDoc (or AbortDoc).
// Other DCs answer SP_ERROR.
#ifndef CALLBACK
#define CALLBACK
#endif
struct DOCINFOW {
  int cbSize = sizeof(DOCINFOW);
  LPCWSTR lpszDocName = nullptr;
  LPCWSTR lpszOutput = nullptr;  // a file name: the job goes there instead of the printer
  LPCWSTR lpszDatatype = nullptr;
  DWORD fwType = 0;
};
using DOCINFO = DOCINFOW;
using LPDOCINFO = DOCINFOW*;
// Asked after every page whether the job goes on (code 0, or SP_OUTOFDISK);
// FALSE cancels it: EndPage then answers SP_APPABORT and the document is dropped.
using ABORTPROC = BOOL(CALLBACK*)(HDC dc, int code);
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

// --- regions ---
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// --- gradients and blending ---
#define GRADIENT_FILL_RECT_H 0x00000000
#define GRADIENT_FILL_RECT_V 0x00000001
#define GRADIENT_FILL_TRIANGLE 0x00000002
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01

#define CLR_INVALID 0xFFFFFFFFu
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

// --- system colours (GetSysColor) ---
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHILIGHT 20
#define COLOR_3DHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

using COLOR16 = USHORT;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // only x is used
  COLORREF lopnColor;
};
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;  // hatch style, or the HBITMAP of a pattern brush
};
// LOGFONT (shared with the settings records) lives in platform/base/logfont.h.

// bmBits points at the top row of a bitmap's 32-bit pixels (B, G, R, A bytes,
// premultiplied alpha), rows bmWidthBytes apart, top to bottom.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct TEXTMETRIC {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
using TEXTMETRICW = TEXTMETRIC;

struct TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;  // 0x0000..0xFF00: the colour byte in the high byte
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};
struct GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};
struct GRADIENT_TRIANGLE {
  ULONG Vertex1;
  ULONG Vertex2;
  ULONG Vertex3;
};
struct BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};

// --- device contexts ---
// A memory DC; it draws into the bitmap selected into it (initially a 1 x 1
// placeholder, on which drawing does nothing). `like` gives the resolution;
// null means the screen's.
PLATFORM_API HDC CreateCompatibleDC(HDC like);
PLATFORM_API BOOL DeleteDC(HDC dc);
// Saves the DC's state (objects, colours, modes, mapping, clip, position);
// returns the depth of the saved state, 0 on failure. RestoreDC with a
// positive number goes back to that state, with a negative one that many
// states back.
PLATFORM_API int SaveDC(HDC dc);
PLATFORM_API BOOL RestoreDC(HDC dc, int saved);
PLATFORM_API int GetDeviceCaps(HDC dc, int index);
// Print jobs (see DOCINFOW): StartDoc returns a job id > 0 or SP_ERROR; the others > 0 or SP_ERROR.
PLATFORM_API int StartDoc(HDC dc, const DOCINFOW* info);
PLATFORM_API int StartDocW(HDC dc, const DOCINFOW* info);
PLATFORM_API int StartPage(HDC dc);
PLATFORM_API int EndPage(HDC dc);
PLATFORM_API int EndDoc(HDC dc);
PLATFORM_API int AbortDoc(HDC dc);
PLATFORM_API int SetAbortProc(HDC dc, ABORTPROC proc);

// --- objects ---
PLATFORM_API HGDIOBJ GetStockObject(int which);
// Returns the object of the same kind that was selected before; for a region,
// the region kind of the new clip (SelectClipRgn). NULL on failure.
PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
PLATFORM_API BOOL DeleteObject(HGDIOBJ object);
PLATFORM_API DWORD GetObjectType(HGDIOBJ object);
// Fills LOGPEN, LOGBRUSH, LOGFONT or BITMAP; with a null buffer returns the size needed.
PLATFORM_API int GetObject(HGDIOBJ object, int size, LPVOID buffer);
inline int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) { return GetObject(object, size, buffer); }
PLATFORM_API HGDIOBJ GetCurrentObject(HDC dc, UINT kind);

PLATFORM_API HPEN CreatePen(int style, int width, COLORREF color);
PLATFORM_API HPEN CreatePenIndirect(const LOGPEN* pen);
PLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);
PLATFORM_API HBRUSH CreateHatchBrush(int hatch, COLORREF color);
PLATFORM_API HBRUSH CreatePatternBrush(HBITMAP pattern);  // copies the bitmap
PLATFORM_API HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
PLATFORM_API HFONT CreateFontIndirect(const LOGFONT* font);
inline HFONT CreateFontIndirectW(const LOGFONT* font) { return CreateFontIndirect(font); }
PLATFORM_API HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                              DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                              DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
inline HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  return CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                    outPrecision, clipPrecision, quality, pitchAndFamily, face);
}
// The colours of the system's classic look, and solid stock brushes of them.
PLATFORM_API DWORD GetSysColor(int index);
PLATFORM_API HBRUSH GetSysColorBrush(int index);

// --- attributes ---
PLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF color);
PLATFORM_API COLORREF GetTextColor(HDC dc);
PLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF color);
PLATFORM_API COLORREF GetBkColor(HDC dc);
PLATFORM_API int SetBkMode(HDC dc, int mode);
PLATFORM_API int GetBkMode(HDC dc);
PLATFORM_API UINT SetTextAlign(HDC dc, UINT align);
PLATFORM_API UINT GetTextAlign(HDC dc);
PLATFORM_API int SetROP2(HDC dc, int rop2);
PLATFORM_API int GetROP2(HDC dc);
PLATFORM_API int SetPolyFillMode(HDC dc, int mode);
PLATFORM_API int GetPolyFillMode(HDC dc);
PLATFORM_API int SetStretchBltMode(HDC dc, int mode);
PLATFORM_API int GetStretchBltMode(HDC dc);
PLATFORM_API COLORREF SetDCBrushColor(HDC dc, COLORREF color);
PLATFORM_API COLORREF SetDCPenColor(HDC dc, COLORREF color);

// --- mapping ---
PLATFORM_API int SetMapMode(HDC dc, int mode);
PLATFORM_API int GetMapMode(HDC dc);
PLATFORM_API BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
PLATFORM_API BOOL GetWindowOrgEx(HDC dc, POINT* origin);
PLATFORM_API BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous);
PLATFORM_API BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
PLATFORM_API BOOL GetViewportOrgEx(HDC dc, POINT* origin);
PLATFORM_API BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
// Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC; MM_ISOTROPIC keeps
// one unit the same size on both axes by shrinking one viewport extent.
PLATFORM_API BOOL SetWindowExtEx(HDC dc, int cx, int cy, SIZE* previous);
PLATFORM_API BOOL GetWindowExtEx(HDC dc, SIZE* extent);
PLATFORM_API BOOL SetViewportExtEx(HDC dc, int cx, int cy, SIZE* previous);
PLATFORM_API BOOL GetViewportExtEx(HDC dc, SIZE* extent);
PLATFORM_API BOOL LPtoDP(HDC dc, POINT* points, int count);
PLATFORM_API BOOL DPtoLP(HDC dc, POINT* points, int count);

// --- clipping (results: NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR) ---
// A copy of `region` (device pixels) becomes the clip; null removes the clip.
PLATFORM_API int SelectClipRgn(HDC dc, HRGN region);
PLATFORM_API int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
PLATFORM_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API int OffsetClipRgn(HDC dc, int dx, int dy);
// Bounds of the drawable area in logical units.
PLATFORM_API int GetClipBox(HDC dc, RECT* box);
// 1 and the clip copied into `region` when the DC has a clip, 0 without, -1 on error.
PLATFORM_API int GetClipRgn(HDC dc, HRGN region);
PLATFORM_API BOOL PtVisible(HDC dc, int x, int y);

// --- lines and shapes (outline with the pen, interior with the brush) ---
PLATFORM_API BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
PLATFORM_API BOOL LineTo(HDC dc, int x, int y);
PLATFORM_API BOOL GetCurrentPositionEx(HDC dc, POINT* position);
PLATFORM_API BOOL Polyline(HDC dc, const POINT* points, int count);
// `polylines` polylines of counts[i] (at least 2) points each, one after the
// other in `points`, drawn with the current pen as separate Polyline calls
// would draw them; the current position is neither used nor changed.
PLATFORM_API BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
PLATFORM_API BOOL Polygon(HDC dc, const POINT* points, int count);
PLATFORM_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
PLATFORM_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Counter-clockwise from the radial through (x1, y1) to the one through (x2, y2).
PLATFORM_API BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
PLATFORM_API BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
PLATFORM_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
PLATFORM_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
PLATFORM_API BOOL InvertRect(HDC dc, const RECT* rect);
// The dotted focus frame; drawn by inverting, so a second call removes it.
// Where brush patterns (hatches, pattern bitmaps) start, in device pixels.
PLATFORM_API BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetBrushOrgEx(HDC dc, LPPOINT point);
PLATFORM_API BOOL DrawFocusRect(HDC dc, const RECT* rect);
PLATFORM_API BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
PLATFORM_API BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
PLATFORM_API BOOL PaintRgn(HDC dc, HRGN region);
// Rectangles (GRADIENT_RECT) shaded left to right or top to bottom between
// their two vertices' colours; triangles are filled with the mean colour.
PLATFORM_API BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertexCount, PVOID meshes, ULONG meshCount,
                               ULONG mode);
// Previous colour is not reported: returns the colour set, CLR_INVALID outside.
PLATFORM_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
PLATFORM_API BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the bitmap or where the DC cannot read (painter DCs on widgets).
PLATFORM_API COLORREF GetPixel(HDC dc, int x, int y);

// --- text ---
// Returns the height of the text in logical units (0 on failure). DT_VCENTER
// and DT_BOTTOM apply to DT_SINGLELINE only. '&' marks a mnemonic (underlined)
// unless DT_NOPREFIX; "&&" is one '&'. count -1: up to the NUL.
PLATFORM_API int DrawText(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
inline int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) {
  return DrawText(dc, text, count, rect, format);
}
PLATFORM_API BOOL TextOut(HDC dc, int x, int y, LPCWSTR text, int count);
inline BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) { return TextOut(dc, x, y, text, count); }
// ETO_OPAQUE fills `rect` with the background colour first, ETO_CLIPPED clips
// the text to it; `dx` (advance per character) may be null.
PLATFORM_API BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                             const INT* dx);
inline BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                        const INT* dx) {
  return ExtTextOut(dc, x, y, options, rect, text, count, dx);
}
// TextOut with tabs: each '\t' moves the pen to the next tab stop, measured
// from `tabOrigin`. No positions: a stop every 8 average character widths; one
// position: a stop every that many units; more: those positions, then no more
// stops (a tab past the last is a blank). Returns MAKELONG(width, height) of
// the drawn line, 0 on failure. count -1: up to the NUL.
PLATFORM_API LONG TabbedTextOut(HDC dc, int x, int y, LPCWSTR text, int count, int tabPositions,
                                const INT* tabStops, int tabOrigin);
inline LONG TabbedTextOutW(HDC dc, int x, int y, LPCWSTR text, int count, int tabPositions, const INT* tabStops,
                           int tabOrigin) {
  return TabbedTextOut(dc, x, y, text, count, tabPositions, tabStops, tabOrigin);
}
PLATFORM_API BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int count, SIZE* size);
inline BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
  return GetTextExtentPoint32(dc, text, count, size);
}
PLATFORM_API BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
inline BOOL GetTextMetricsW(HDC dc, TEXTMETRIC* metrics) { return GetTextMetrics(dc, metrics); }
// The face name of the selected font; returns its length.
PLATFORM_API int GetTextFace(HDC dc, int count, LPWSTR face);

// --- bitmaps between DCs ---
PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// bits (may be null): 32 bits per pixel as top-down rows of B, G, R, A
// (premultiplied; when every alpha byte is 0 the pixels are taken as opaque),
// or 1 or 24 bits per pixel with rows padded to 16 bits (1 is white).
PLATFORM_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
PLATFORM_API LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);
PLATFORM_API LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
// Any of the 256 ternary raster operations of pattern (the brush), source and
// destination. Operations other than SRCCOPY need a destination whose pixels
// the DC can read (memory DCs, painter DCs on images); elsewhere they fall back
// to the nearest operation the painter has.
PLATFORM_API BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
PLATFORM_API BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                             int srcWidth, int srcHeight, DWORD rop);
PLATFORM_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Copies (stretching) all source pixels except those of colour `transparent`.
PLATFORM_API BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                                 int srcWidth, int srcHeight, UINT transparent);
// Source over destination. AC_SRC_ALPHA: the source's per-pixel
// (premultiplied) alpha, times SourceConstantAlpha / 255; without it the
// source counts as opaque and only the constant alpha applies.
PLATFORM_API BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                             int srcWidth, int srcHeight, BLENDFUNCTION blend);
// ---- frame controls (DrawFrameControl) ----
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFC_POPUPMENU 5
#define DFCS_CAPTIONCLOSE 0x0000
#define DFCS_CAPTIONMIN 0x0001
#define DFCS_CAPTIONMAX 0x0002
#define DFCS_CAPTIONRESTORE 0x0003
#define DFCS_CAPTIONHELP 0x0004
#define DFCS_MENUARROW 0x0000
#define DFCS_MENUCHECK 0x0001
#define DFCS_MENUBULLET 0x0002
#define DFCS_MENUARROWRIGHT 0x0004
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000
// Draws a frame control filling `rect` (logical units):
// - DFC_MENU / DFC_POPUPMENU: the glyph in black on white, a mask for the
//   caller to colour (DFCS_MENUCHECK the check mark, DFCS_MENUBULLET the dot,
//   DFCS_MENUARROW an arrow pointing right, DFCS_MENUARROWRIGHT one pointing left);
// - DFC_BUTTON: DFCS_BUTTONPUSH a raised face (sunken with DFCS_PUSHED or
//   DFCS_CHECKED), DFCS_BUTTONCHECK a sunken box with a check mark when
//   DFCS_CHECKED (grey with DFCS_BUTTON3STATE), DFCS_BUTTONRADIO a round one
//   with a dot, DFCS_BUTTONRADIOMASK the black round shape on white; the
//   boxes are squares of the rectangle's shorter side, centred. DFCS_PUSHED and
//   DFCS_INACTIVE grey the inside, DFCS_INACTIVE the mark, DFCS_FLAT draws a
//   one-pixel frame, DFCS_ADJUSTRECT (push buttons) moves `rect` inside the edge;
// - DFC_SCROLL: a raised button with an arrow (DFCS_SCROLLUP ... DFCS_SCROLLCOMBOBOX);
// - DFC_CAPTION: a raised button with the close, minimise, maximise, restore
//   or help glyph.
// FALSE for a bad DC, a null rectangle or an unknown type.
PLATFORM_API BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);

namespace platform::ui {
// 3-D borders as the framework DC class draws them: the top and left edges in
// `topLeft`, the bottom and right edges in `bottomRight`, one pixel wide.
PLATFORM_API void Draw3dRect(HDC dc, int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
// Fills with a colour without touching the DC's brush (leaves the background colour set to it).
PLATFORM_API void FillSolidRect(HDC dc, const RECT* rect, COLORREF color);
}  // namespace platform::ui
