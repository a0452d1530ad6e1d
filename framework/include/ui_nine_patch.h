#pragma once
// Nine-patch images: pictures (names ending in ".9.png") with a one-pixel
// frame whose black marks say which columns and rows stretch and where the
// content lies. The frame is read by GfxImageParse9PatchInfo2 and written by
// the batch writer GfxPng9ImageCreateFiles and by the canvas save
// (GfxImageMake9PatchFrame).
//
// The frame. A framed image is a 32-bit image with alpha, at least 3 x 3. Its
// inner image is the picture without the outermost pixel on every side; inner
// column x is framed column x + 1 (rows likewise), rows counted from the top.
// A frame pixel with alpha 0 is clear; one with alpha above 0 and red, green
// and blue all 0 is a mark (semi-transparent black is a mark); any other pixel
// makes its line invalid. Lines are read whole, corners included: top row =
// horizontal stretch, left column = vertical stretch, bottom row = horizontal
// content, right column = vertical content.
//
// Reported values, in inner pixels, end exclusive. Rows: start = inner column
// of the run's first mark, end = inner column of its last mark + 1. Columns
// (walked from the bottom up; the lowest mark run is the one reported): start
// = inner row of the run's topmost mark - 1, end = inner row of its lowest
// mark. The writers place vertical marks one row lower than the horizontal
// rule, so their files read back as the rectangle that was written. A line
// may hold at most two separate mark runs (at most five runs of equal pixels).
// A line without marks reports -2, -2 (row) or framed height - 1 twice
// (column); a line that failed -1, -1; a line not scanned (after a failed one)
// 0, 0.
//
// Alignment bytes. Horizontal: 1 = the stretch sits at the left edge of the
// content, 2 = at the right edge, 3 = both (centre). Vertical: 0x10 = top,
// 0x20 = bottom, 0x30 = both (middle). The reader takes the left and top
// edges from the first stretch mark run of the line and the right and bottom
// edges from its last one, so a file written with 3 / 0x30 (two marks per
// stretch line) reads back as 3 / 0x30.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "window_helpers.h"

class CxImage;

// Horizontal and vertical alignment bytes.
#define NINE_PATCH_ALIGN_LEFT 0x01
#define NINE_PATCH_ALIGN_RIGHT 0x02
#define NINE_PATCH_ALIGN_CENTER 0x03
#define NINE_PATCH_ALIGN_TOP 0x10
#define NINE_PATCH_ALIGN_BOTTOM 0x20
#define NINE_PATCH_ALIGN_MIDDLE 0x30

// Reads the frame of `src`. Every given output is cleared first. Null source:
// 0 with both bytes 0. A source under 3 x 3 or without alpha: 0 with bytes 3
// and 0x30. Otherwise the four lines are scanned (top, left, bottom, right;
// stopping at the first that fails) and the stretch ranges and the content
// rectangle (left/right from the bottom row, top/bottom from the right column)
// are written only when all four passed; the bytes are computed in every case.
// Result 1 when both stretch ranges are non-empty and start at 0 or later.
// With `crop` and result 1: `inner` receives the inner image; `pieces` (one
// image for piece mode 0 or below, an array of nine for piece mode 9 or above,
// nothing for modes 1 to 8) receives the inner image or the nine parts of the
// inner image split at the stretch ranges, row by row from the top left.
// `innerWidth`/`innerHeight` are the inner size on result 1, else 0.
BRENNIC_CAPI int GfxImageParse9PatchInfo2(const CxImage* src, CxImage* inner, CxImage* pieces, int pieceMode,
                                          StartEnd_t* hStretch, StartEnd_t* vStretch, RECT* content, BYTE* hAlign,
                                          BYTE* vAlign, int crop, int* innerWidth, int* innerHeight);
// The short form: piece mode 1, no crop. `stretch` (zeroed first) receives
// left/right = horizontal start/end and top/bottom = vertical start/end.
BRENNIC_CAPI int GfxImageParse9PatchInfo(const CxImage* src, CxImage* inner, CxImage* pieces, RECT* stretch,
                                         RECT* content, BYTE* hAlign, BYTE* vAlign);

// Frames `src` (any depth) into `out`: a (width + 2) x (height + 2) 32-bit
// image, transparent, with `src` one pixel in from the left and the top. When
// `rect` (inner pixels, right and bottom exclusive) has positive width and
// height, black opaque marks: bottom row over columns L .. R - 1; right column
// over rows T + 1 .. B; top row at column L for hAlign bit 1 and at R - 1 for
// bit 2; left column at row T + 1 for vAlign 0x10 and at row B for 0x20.
// 0 for a null or invalid source, a null output or an image that cannot be made.
BRENNIC_CAPI int GfxPng9ImageFrame(const CxImage* src, const RECT* rect, BYTE hAlign, BYTE vAlign, CxImage* out);
// The framed image the canvas saves in nine-patch mode `mode` (1 = marks at the
// left and top edges, 2 = at the right and bottom, 3 = both; as the bytes 1/0x10,
// 2/0x20 and 3/0x30 of GfxPng9ImageFrame). With `optimize`, and the rectangle's
// width, height and the rows below it all positive, the rectangle's interior is
// reduced to one column (L) and one row (B - 2, or T when that lies above the
// rectangle): the inner image becomes (width - rect width + 1) x (height - rect
// height + 1) and each frame line gets one mark, at the kept column (top and
// bottom rows) or the kept row (left and right columns). Otherwise the plain form.
// 0 for mode 0 or below, a null or invalid source or a null output.
BRENNIC_CAPI int GfxImageMake9PatchFrame(const CxImage* src, const RECT* rect, int mode, int optimize, CxImage* out);

// Writes nine-patch files for the state images of `title` in `folder`: with a
// title ending in "_" and a state letter (D, F, N, P, S, either case) every
// "<title less the letter>*.png", else "<title>.png". Each match that is no
// folder is framed (GfxPng9ImageFrame with `rect`, the bytes) and saved as
// "<folder><title less the letter><its state letter>.9.png" (or
// "<folder><title>.9.png"), overwriting. A match that is itself a nine-patch
// file (".9." before its extension) is skipped when `skipNinePatch`, else its
// inner image is framed anew. `innerWidth`/`innerHeight` must be positive and
// folder, title and rect given, else 0. `rowsFromTop` 0 counts the
// rectangle's rows from the bottom of the inner image. Returns the number of
// files written; files that do not load or cannot be written are skipped.
BRENNIC_CAPI int GfxPng9ImageCreateFiles(LPCTSTR folder, LPCTSTR title, int innerWidth, int innerHeight,
                                         const RECT* rect, int skipNinePatch, BYTE hAlign, BYTE vAlign,
                                         int rowsFromTop);

// Opens `image` in the outside nine-patch drawing tool, without waiting:
// `java -jar <archive> <image>` started as an argument vector (no shell, no
// quoting). The Java program is `java` when given, else <jdkFolder>\bin\java.exe;
// the archive is `archive` when given, else <sdkFolder>\tools\lib\draw9patch.jar,
// or <programFolder>draw9patch.jar when that does not exist. A program named
// "X.exe" is found as "X.exe" or "X", else as "X" on PATH. 1 when the tool was
// started; 0 when the program, the archive or the image does not exist, or
// the start failed. Nothing of the tool's own result is read.
BRENNIC_CAPI int GfxOpenNinePatchTool(LPCTSTR image, LPCTSTR java, LPCTSTR archive, LPCTSTR jdkFolder,
                                      LPCTSTR sdkFolder, LPCTSTR programFolder);
// 1 when the Java program and the archive that GfxOpenNinePatchTool would
// take both exist (the image is not looked at).
BRENNIC_CAPI int GfxNinePatchToolExists(LPCTSTR java, LPCTSTR archive, LPCTSTR jdkFolder, LPCTSTR sdkFolder,
                                        LPCTSTR programFolder);
