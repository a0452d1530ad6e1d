#pragma once
// Image work shared by the editor, the launcher, the stock plug-in, the code
// generators and the skinned controls: windows captured into BMP files, icon
// strips cut into icons, images put on the clipboard, rotated bitmaps and
// picture files merged into one strip. Nothing here keeps state. The region
// of a bitmap is in ui_image_region.h, nine-patch frames in ui_nine_patch.h.
//
// Handles: every bitmap, icon and region returned is new and owned by the
// caller (DeleteObject, DestroyIcon). Inputs are never released. Files are
// written whole or not at all; results say only success or failure, nothing
// is shown.
#include <cstdio>
#include <vector>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "ui_image_region.h"

class CxImage;
struct ui_res_info_s;
struct tagFSIZE;

// ---- captures and BMP files
// The window as the window layer draws it (with its children), from (x, y)
// in window coordinates; a width or height below 1 means the window's full
// size. Works for windows that are not on any screen. Nonzero when written.
BRENNIC_CAPI int GfxCaptureScreenToBmpFile(HWND wnd, LPCTSTR bmpPath, int x, int y, int width, int height);
// The area (x, y, width, height) of the device context into a BMP file; 0 for
// a width or height below 1, a null DC or a file that cannot be written.
BRENNIC_CAPI int GfxCaptureScreenDCToBmpFile(HDC dc, LPCTSTR bmpPath, int x, int y, int width, int height);
// The bitmap as a standard BMP file (24-bit bottom-up rows, the old file
// replaced); the palette is ignored. 1 only when the whole file was written.
BRENNIC_CAPI int GfxSaveHBmpToFile(LPCTSTR bmpPath, HBITMAP bitmap, HPALETTE palette);

// ---- icons
// Cuts the image file (type from its name) into icons, row by row, left to
// right, into `icons` (at most `count`). With rows and columns both at least
// 1 each cell is width / columns by height / rows; otherwise the image is one
// row of square cells (columns = width / height) and an image not wider than
// high gives none. `alpha`: the icons keep the image's alpha. `maskColour`
// (COLORREF; 0xFFFFFFFF = none) becomes transparent. The number of icons made.
BRENNIC_CAPI int GfxCreateHIconsFromFile(LPCTSTR imageFile, HDC dc, HICON* icons, int count, int rows, int columns,
                                         BOOL alpha, COLORREF maskColour);
// An icon (hot spot 0, 0) from the bitmap, pixels of `maskColour` transparent
// (0xFFFFFFFF: none). 1 with the icon in `icon` (null when the platform
// refused it), 0 for a null `icon`.
BRENNIC_CAPI int GfxHBitmapToIcon(HDC dc, HBITMAP bitmap, COLORREF maskColour, HICON* icon);

// ---- clipboard
// Empties the clipboard and puts a valid image on it as "CF_CXIMAGE" (the
// image's dump, a registered format) and as CF_DIB. Always 0.
BRENNIC_CAPI int GfxCopyCxImageToClipboard(const CxImage* image);

// ---- rotation
// A new bitmap of width x height filled with `background` (COLORREF) holding
// the source area (x, y, width, height) turned clockwise on screen by `angle`
// degrees about its centre; each target pixel takes the source pixel under
// it (nearest, no smoothing), so right angles turn exactly. Null for a null
// source or a size below 1.
BRENNIC_CAPI HBITMAP GfxRotatedHBitmap(HDC dc, HBITMAP source, int x, int y, int width, int height, double angle,
                                       COLORREF background);

// ---- merged strips
// Merges picture files side by side (or, with `vertical`, one below the
// other) in one strip. `files`: a null-terminated list of paths; null asks
// the user in an open dialog (cancel: *cancelled = 1, result 0). Each cell is
// the largest width by the largest height; files are placed in the order of
// their names (case-insensitive), each at its own size; files that do not
// load are left out. `outPath` (at least MAX_PATH characters, may be null):
// non-empty is the target, empty receives it: in the first file's folder,
// its title cut at its last '_' (else '-'), "%s_merged_%s.%s" with "hor" or
// "ver" and the extension of `type` (below 1: the first file's type, PNG when
// unknown). `background` (0xFFFFFFFF = none: transparent) fills the strip.
// `firstSize`, `stripSize`: the first loaded image's size, the strip's size.
// Returns the number of images placed, 0 when none loads or the save fails.
BRENNIC_CAPI int GfxMergeAtlasImageFromFiles(const TCHAR* const* files, BOOL vertical, TCHAR* outPath, int* cancelled,
                                             SIZE* firstSize, SIZE* stripSize, int type, COLORREF background);

// ---- layout controls
// The first control of the list with that `ctrl_num`; null for a null list or no match.
BRENNIC_CAPI ui_res_info_s* GfxFindUICtrlById(std::vector<ui_res_info_s*>* ctrls, int ctrlNum);
// Moves control A next to control B (by `ctrl_num`): neighbours swap places;
// otherwise the run from the lower to the higher position becomes, with
// `front`, the higher control, the lower one, then those between, and
// without it those between, the higher control, then the lower one. Nothing
// changes when either is missing or both are the same. Always null.
BRENNIC_CAPI ui_res_info_s* GfxUICtrlSwap(std::vector<ui_res_info_s*>* ctrls, int ctrlNumA, int ctrlNumB, BOOL front);

// ---- gauge and clock controls
// Collects the images of a gauge or analogue clock control in `imageFolder`:
// with a sub-folder "hour", the files matching `bgPattern` there and in
// "hour", "minute" and "second"; otherwise "clock_bg.png" (else "bg.png"),
// "clock_center.png" (else "center.png"), "clock_hour_*.png", "clock_min_*.png"
// (else "clock_minute_*.png") and "clock_sec_*.png" (else "clock_second_*.png");
// their full paths are added to `allFiles` (C-heap texts the caller frees).
// Writes the background line to `source` (none given and `ownFile`: the file
// "<output><sub>\<ctrl_id_text>_init.inl" for target kind 5,
// "<output><sub>_<ctrl_id_text>_init.inl" for others, "<output><ctrl_id_text>_init.inl"
// without a sub-folder, only for an id without separators or ".."): for kind 5
// "\t\tui->ID->setBgImage(\":/res/NAME\", W, H); " (the same with one tab into
// `appendText`, NAME into the Qt resource list), else "\t\tVAR.SetBkImage(m_bmp_bg, W, H, TRUE); ".
// Then cuts the images through GfxImageOptimizeByFileList. Returns the pieces
// written plus the images found; 0 for a null control or folder.
BRENNIC_CAPI int GfxSplitGaugeOrClockImageCtrl(ui_res_info_s* ctrl, int targetKind, FILE* source, FILE* qtResources,
                                               CString* appendText, BOOL ownFile, LPCTSTR subFolder,
                                               LPCTSTR passText, LPCTSTR imageFolder, LPCTSTR bgPattern,
                                               LPCTSTR printedFolder, LPCTSTR outputFolder,
                                               std::vector<TCHAR*>* allFiles, tagFSIZE* ratio);
