#pragma once
// The image optimiser of the UI resource tools. A control's state image is
// usually a full-screen shot the size of its background; the optimiser cuts it
// down to the part that differs from the background (or that is not
// transparent), saves that piece for the target project (scaled by the
// layout's size ratio, optionally colour-reduced by an outside program) and
// writes the position records and source lines with which the generated
// program draws the piece back at its place.
//
// Contract
//   - Images are CxImage objects (platform/kits/ximage.h). Pixel rows of the
//     library count from the bottom; where a function below speaks of "rows
//     from the top" it says so. Image types: 1 BMP, 6 JPG, 7 PNG; a file
//     extension maps "png" 7, "jpg" 6, "bmp" 1 and anything else 7.
//   - Optimise flags (one byte): IMAGE_OPT_COMPARE_BG (1) compares with the
//     background image, IMAGE_OPT_NO_TRANSPARENT (2) never counts a
//     transparent state pixel as visible, IMAGE_OPT_PASTE_ON_BG (8) pastes the
//     cut piece onto the same cut of the background before it is saved. A
//     value holding none of the three leaves the image uncut unless notes are
//     asked for.
//   - Target kinds: 5 Qt, 1 Android, 2 MFC; other values write no platform
//     lines. Output types: 1 BMP (the output path gets the extension "bmp"),
//     any other value PNG (the path gets the output extension when one is given).
//   - Files are replaced as everywhere in the editor: the new file is written
//     as "<target>.new", an existing target becomes "<target>.bak" (an older
//     ".bak" deleted first), then the new file takes the target name. A file
//     that cannot be written leaves the target as it was.
//   - Failures inside the optimiser never stop a run: they show only as note
//     lines in the embed memory file and as the written flag of the log line.
//   - Progress and log lines go to one process-wide callback (below): one
//     optimiser run at a time uses it. No function here throws.
//   - Texts are UTF-16 paths in the system's form ('\' separators); the
//     source streams are C streams of platform/fs/stdio.h and get their lines
//     through fputts (ANSI in a text stream).
#include <cstdio>
#include <vector>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"
#include "str_geometry.h"

struct ui_res_info_s;
class CxImage;
class CMemFile;
class CStringArray;
typedef struct HZIP__* HZIP;

#define IMAGE_OPT_COMPARE_BG 0x01
#define IMAGE_OPT_NO_TRANSPARENT 0x02
#define IMAGE_OPT_PASTE_ON_BG 0x08

#define IMAGE_OPT_TARGET_ANDROID 1
#define IMAGE_OPT_TARGET_MFC 2
#define IMAGE_OPT_TARGET_QT 5

#define IMAGE_OPT_OUTPUT_BMP 1
#define IMAGE_OPT_OUTPUT_PNG 7

// Code of a progress report: IMAGE_WORK_PROGRESS | percent.
#define IMAGE_WORK_PROGRESS 0x800

// ---- the progress callback ------------------------------------------------------------------
// Called as (context 1, text, its length in characters, null, a, b); the
// result is ignored. Log lines of the optimiser come with a = 0, b = 2; the
// file names of a list run with a = 2, b = 2; GfxResizeImageFiles reports each
// file with a = 2 and b = IMAGE_WORK_PROGRESS + the percent done.
typedef int (*callbackdef_image_work)(void* context, const TCHAR* text, int length, const TCHAR* path, int a, int b);
// Stores the callback and its two contexts process-wide (context 2 is kept and
// never passed); a null callback silences the image work. Returns `callback`.
BRENNIC_CAPI callbackdef_image_work GfxImageWorkSetCallbackPtr(void* context1, void* context2,
                                                               callbackdef_image_work callback);
// Sends a text to the stored callback (nothing without one).
BRENNIC_CAPI void GfxImageWorkReport(const TCHAR* text, int a, int b);

// ---- bounds -----------------------------------------------------------------------------------
// GfxGetOptimizedRect2 over `search` (left, top, right, bottom; a width or
// height below 1 means the whole image): its left, top and absolute width and height.
BRENNIC_CAPI int GfxGetOptimizedRect(CxImage* background, CxImage* image, RECT search, RECT* out, BOOL flip, int unused);
// The area of `image` worth keeping. Search area: (x, y, width, height), a
// width or height below 1 = the whole image, clipped to the image.
//  - visible bounds: over the search area, the pixels whose alpha is not 0;
//  - difference bounds (with a background only): over the whole image, the
//    pixels whose colour differs from the background pixel at the same place.
// Each area is (max column - min column) x (max row - min row). With a
// background: when both areas are positive and one is smaller than the search
// area, the visible bounds are taken when their area is strictly smaller
// (result 1), else the difference bounds (result 2); otherwise 0. Without a
// background: 1 with the visible bounds when a pixel was visible, else 0.
// `out`: left = min column, right = max column (inclusive); rows of the
// visible bounds counted from the top, of the difference bounds in library
// rows (from the bottom); with `flip` every row r becomes height - r, top and
// bottom swapped. Left as it was for result 0.
BRENNIC_CAPI int GfxGetOptimizedRect2(CxImage* background, CxImage* image, int x, int y, int width, int height,
                                      RECT* out, BOOL flip, int unused);
// Bounds of the pixels whose colour value (red + green x 256 + blue x 65536)
// is below `limit`, over (x, y, width, height) with rows from the top (a width
// or height below 1 reaches the image edge; clipped). Left and right are
// inclusive; rows from the top, or with `flip` from the bottom (height - 1 -
// row, top and bottom swapped). 1 when a pixel was found (out written), else 0.
BRENNIC_CAPI int GfxGetOptimizedRect3(CxImage* image, RECT* out, COLORREF limit, BOOL flip, int x, int y, int width,
                                      int height);
// Counts in (x, y, width, height) the pixels that are exactly black and
// exactly white (alpha ignored); rows from the top, or from the bottom with
// `flip`. Pixels outside the image are not counted. Returns the white count
// divided by width x height, 0 for an empty rectangle (counts 0 then).
BRENNIC_CAPI double GfxGetBlackOrWhitePixelCount(CxImage* image, int x, int y, int width, int height, long* black,
                                                 long* white, BOOL flip);

// ---- saving -----------------------------------------------------------------------------------
// Saves `image` to `path` as `type`, scaled by `ratio` when `resize` says so:
// resize -1 decides (1 when both ratio values are positive and one differs
// from 1 by 0.0001 or more, 0 when both are positive and within that margin,
// else it stays -1). With 1 the image is resampled (bicubic, edge pixels
// repeated) to (width x cx, height x cy) truncated into a copy; the control's
// `pos_orig` is then multiplied by the ratio and its `size_orig` set to the
// new size (ctrl may be null). With `frame` and a colour other than
// 0xFFFFFFFF a one-pixel rectangle of that colour is drawn along the saved
// image's border. When no scaled copy was saved the image is saved unscaled.
// *decided (may be null) receives the decided switch, also when nothing was
// saved. Needs image, ratio and path. Nonzero when a file was saved.
BRENNIC_CAPI int GfxImageSaveWithResizeRatio(ui_res_info_s* ctrl, CxImage* image, tagFSIZE* ratio, LPCTSTR path,
                                             int type, int resize, int* decided, BOOL frame, COLORREF frameColour);
// Resizes the images of a folder: `source` is a pattern ("src\*.png") and
// `destination` a pattern or a folder, both made absolute against `base`;
// the output folder is created. Scale = 1 / min(from.width / to.width,
// from.height / to.height); an image of the from box's size becomes exactly
// the to box's size; equal boxes copy the files. The overlay (when given) is
// mixed onto each resized image. Files keep their names. Returns the number of
// files that loaded; 0 when an argument is missing or empty.
BRENNIC_CAPI int GfxResizeImageFiles(LPCTSTR source, LPCTSTR destination, LPCTSTR base, const Box_s* from,
                                     const Box_s* to, CxImage* unused, CxImage* overlay);

// ---- the optimiser ----------------------------------------------------------------------------
// The core. `state` below 0 is the single-image form (a control's image of a
// file list: platform lines are written and the result is 1 once they are);
// 0 and above the multi-image form (embed lines only; result 0). Streams,
// buffers, lists, the vector, the counts, the points and the zip may be null.
// The piece position printed and returned is the piece's place on the
// background: offset and extra offset added, scaled by the ratio when the
// saver scaled. The colour-reduction program is started from an argument
// vector ("-depth 8 -dither FloydSteinberg -colors N <piece> <piece>_n.png",
// N clamped to 64..256) and waited for; a missing program is reported to the
// progress callback and the piece stays unreduced, as it does when the
// program fails (a status other than 0; what it left is removed) or leaves
// no output.
BRENNIC_CAPI int GfxImageOptimize(
    ui_res_info_s* ctrl, FILE* source, CString* appendText, CxImage* background, int index, CxImage* image,
    LPCTSTR outputPath, LPCTSTR resPrefix, LPCTSTR title, LPCTSTR unused1, LPCTSTR ctrlVar, LPCTSTR ownerName,
    int imageNum, int state, tagFSIZE* ratio, RECT* rect, CMemFile* embed, FILE* android2, CStringArray* written,
    std::vector<RECT>* rects, unsigned long* pixelCount, unsigned long* pixelTotal, BYTE flags, BOOL notes,
    LPCTSTR unused2, LPCTSTR baseFolder, LPCTSTR printedFolder, LPCTSTR resNameFolder, LPCTSTR unused3, SIZE bgSize,
    POINT* cropOrigin, POINT* offset, POINT* extraOffset, int outputType, BYTE unused4, FILE* mfcSource,
    LPCTSTR mfcMethod, LPCTSTR mfcLoader, CxImage* overlay, LPCTSTR outputExt, LPCTSTR zipBase, HZIP zip,
    BOOL alwaysWrite, BOOL colourReduce, LPCTSTR reduceProgram, int colourCount, int targetKind, TCHAR extSep);

// The images of one control, names relative to `baseFolder` (list type 5: Qt
// folder layout, 2: state-suffix naming, others plain). Each name is reported
// to the progress callback; `skipName` (any case) is passed over; files that
// do not load are skipped. The first file loaded sets the offset (background
// size - image size when they differ) and, through GfxGetOptimizedRect, the
// flags (2 for result 1, 1 for result 2). The output path is output folder +
// prefix + "_" + title (list type 5: output folder + image folder + name), its
// extension "n." + the old one (after `extSep`) when it would be the input
// file itself. *pixelTotal receives the sum of the pieces' pixels. Returns the
// number of files for which the core returned 1; 0 for a null list.
BRENNIC_CAPI int GfxImageOptimizeByFileList(
    FILE* source, FILE* android2, FILE* qtResources, CString* appendText, int listType, ui_res_info_s* ctrl,
    std::vector<TCHAR*>* names, CxImage* background, LPCTSTR skipName, tagFSIZE* ratio, LPCTSTR unused1,
    LPCTSTR baseFolder, LPCTSTR printedFolder, LPCTSTR outputFolder, LPCTSTR unused2, LPCTSTR unused3,
    LPCTSTR mfcOwner, LPCTSTR qtResFolder, LPCTSTR resPrefix, BYTE flags, BOOL notes, int outputType, BYTE passed,
    LPCTSTR mfcMethod, ULONGLONG* pixelTotal, LPCTSTR mfcLoader, CxImage* unused4, LPCTSTR replacementExt,
    LPCTSTR zipBase, HZIP zip, BOOL alwaysWrite, BOOL colourReduce, LPCTSTR reduceProgram, int colourCount,
    int targetKind, TCHAR extSep);

// One image file through the core in the multi-image form (state 0, so no
// platform lines), with the file's folder as base and the output path's folder
// (the image file itself when no output path is given) as resource folder.
// imageType below 1 takes the type from the file name. Returns the core's
// result; -1 when the path is empty or the file does not load.
BRENNIC_CAPI int GfxImageOptimizeByFilePath(ui_res_info_s* ctrl, LPCWSTR imageFile, FILE* android2,
                                            CString* appendText, int imageType, CxImage* background, int index,
                                            DWORD unusedColour, BYTE flags, BOOL notes, LPCWSTR passedText,
                                            tagFSIZE* ratio, LPCWSTR outputPath, int outputType, BYTE passedByte,
                                            int unused1, CxImage* overlay, RECT* rect, LPCWSTR outputExt,
                                            BOOL alwaysWrite, BOOL colourReduce, LPCWSTR reduceProgram,
                                            int colourCount, int unused2);
