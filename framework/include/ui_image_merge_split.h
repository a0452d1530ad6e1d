#pragma once
// The editor's work on sets of picture files and on single pictures, without
// windows: sets measured, merged into one picture (with the toolbar resource
// script of a side-by-side merge), made into an Android boot animation or an
// animated GIF through ImageMagick; single pictures cut into equal tiles or
// turned into an icon; files converted to another format or into one
// animated GIF; the layout's background sheets cut to a rectangle.
//
// Contract
//   - Paths are UTF-16 in the system's form ('\' or '/'). Pictures are read
//     and written through CxImage with the format of their names; a file that
//     does not load is counted as failed and skipped, never fatal.
//   - Outputs are written whole or not at all (CxImage saves and the archive
//     go through a temporary file beside the target); an existing output of
//     the same name is replaced.
//   - Nothing here shows anything or asks anything; the editor's commands in
//     png9_editor_merge.cpp do.
//   - ImageMagick runs from an argument vector, never a shell line.
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

class CxImage;

// Most frames an animated GIF of the batch conversion holds; later files are
// left out (and counted).
#define IMAGE_GIF_MAX_FRAMES 200
// Bytes the ImageMagick argument vector may hold in all; a longer list is
// refused as a whole (the system cuts no command).
#define IMAGE_MAGICK_MAX_ARG_BYTES (1024 * 1024)

// ---- sets of files
// Sizes of a set of pictures: every file loaded once (format from its name).
struct image_set_info_s {
  int count = 0;      // files given
  int loaded = 0;     // files that loaded
  long maxWidth = 0, maxHeight = 0;
  long sumWidth = 0, sumHeight = 0;
  int bpp = 0;        // of the first file that loaded: 32 with alpha, else its own depth; 0 none
  bool firstAlpha = false;
};
BRENNIC_API image_set_info_s GfxMeasureImageFiles(const std::vector<std::u16string>& files);

// The names a merge takes from the first chosen file.
struct image_merge_names_s {
  std::u16string folder;      // the work folder (no trailing separator)
  std::u16string folderName;  // the folder's own name
  std::u16string title;       // the first file's name without extension
  std::u16string prefix;      // the title up to the first '_' (else '-'), the whole title without either
  std::u16string ext;         // output extension ("png", "bmp", or of `imageFormat`)
  DWORD format = 0;           // output format
  int bpp = 32;               // 24 for BMP and JPEG output, else 32
  std::u16string identifier;  // "IDC_<FOLDER NAME>_<PREFIX>" in upper case
  std::u16string mergeName;   // "<title>_merged_files.<ext>"
  std::u16string output;      // folder + '\' + mergeName
  std::u16string scriptPath;  // folder + '\' + "<folder name in lower case>_ui_res.inl"
};
// `imageFormat` below 1: from the first file's name (BMP and JPEG: 24-bit "bmp"; else 32-bit "png").
BRENNIC_API image_merge_names_s GfxMergeNamesOf(const std::u16string& firstFile, int imageFormat);

// Case-insensitive ascending order of names (the merges' file order).
BRENNIC_API void GfxSortFileNamesNoCase(std::vector<std::u16string>& files);

// One picture from a set. `files` in drawing order; `vertical` stacks them;
// `slotMode` 2 sizes the canvas by the pictures (sums and largest), any other
// value by equal slots of the first picture; `fill` (COLORREF, 0xFFFFFFFF
// none) paints the canvas opaquely first. With `writeScript` the toolbar
// resource script is written to names.scriptPath (ANSI text, CR LF): head,
// one BUTTON per picture of a side-by-side merge (SEPARATOR before every
// fifth), "END". The output is saved as names.output in names.format.
struct image_merge_result_s {
  int processed = 0;
  int failed = 0;
  bool saved = false;
  bool scriptWritten = false;
};
BRENNIC_API image_merge_result_s GfxMergeImageFilesToOne(const std::vector<std::u16string>& files,
                                                         const image_merge_names_s& names, const image_set_info_s& set,
                                                         bool vertical, COLORREF fill, int slotMode, bool writeScript);
// The command identifier of a toolbar button picture: its title (after the
// first '_' when it begins with "toolbar"), from its first letter on with each
// of "-_, \t" as '.', lower-cased, looked up in the keyword table with the
// folder name. Empty for a "toolbar" title without '_' (no button).
BRENNIC_API std::u16string GfxToolbarButtonIdOf(const std::u16string& file, const std::u16string& folderName);

// The size report of a set (the boot animation's own totals come from
// GfxCreateAndroidBootFromImageFiles in android_files.h).
struct image_frames_result_s {
  int processed = 0;
  int failed = 0;
  int width = 0, height = 0;  // of the first frame
  double totalLength = 0;     // bytes of the frame files
  double bytes24 = 0, bytes32 = 0;
};
// The total size of the set (nothing written).
BRENNIC_API image_frames_result_s GfxCheckImageFilesSize(const std::vector<std::u16string>& files);

// ---- ImageMagick
// The program that stands for "magick.exe": "<program folder>imagick/magick"
// when it is there, else the program KORVATH_IMAGEMAGICK names, else
// "/usr/bin/convert" (Debian's ImageMagick). Empty when none is executable;
// `checked` (may be null) receives the last path looked at.
BRENNIC_API std::string GfxImageMagickProgram(std::string* checked);
// The argument vector program -delay <delay> <inputs...> <output>; false
// (vector emptied) when it would exceed `maxBytes` in all.
BRENNIC_API bool GfxMakeMagickGifArgs(const std::string& program, int delay, const std::vector<std::u16string>& inputs,
                                      const std::u16string& output, size_t maxBytes, std::vector<std::string>* args);

// ---- tiles and icons
// The tile grid of a W x H picture: `splitKind` 1 a horizontal strip of
// squares, 2 a vertical strip, 0 the grid text ("<rows> x <columns>").
// False when the picture cannot be split (rows or columns below 1, or both
// tile sides below 1).
struct image_tile_grid_s {
  int rows = 0, columns = 0;
  int tileWidth = 0, tileHeight = 0;
};
BRENNIC_API bool GfxCalcSplitGrid(long width, long height, int splitKind, const TCHAR* gridText,
                                  image_tile_grid_s* grid);
// Tiles row by row from the top, left to right, saved as
// "<folder><title>_NN.<ext>" (NN from 01) in `format`. Tiles saved.
BRENNIC_API int GfxSplitImageToTiles(const CxImage& image, const std::u16string& folder, const std::u16string& title,
                                     const std::u16string& ext, DWORD format, const image_tile_grid_s& grid);
// The icon size for a W x H picture (widths 24, 32, 64, 128, 256, 512;
// heights also 48). False outside 1..1023 in either direction.
BRENNIC_API bool GfxIconSizeOf(long width, long height, SIZE* icon);
// The picture as an icon file of its icon size: unchanged when already of
// that size, else centred on a transparent 32-bit canvas. False when it
// cannot be made or saved.
BRENNIC_API bool GfxSaveImageAsIcon(const CxImage& image, SIZE icon, const std::u16string& path);

// ---- batch conversion
// Each file not already of `target` (1 BMP, 6 JPEG, 7 PNG, 5 GIF) is written
// beside itself with the target's extension; BMP through a white 24-bit
// canvas. GIF: the files become the frames (8 bits, `frameDelay` each) of one
// animated GIF named after the first file; at most IMAGE_GIF_MAX_FRAMES.
struct image_convert_result_s {
  int converted = 0;      // files written (the GIF: frames in it)
  int skipped = 0;        // of the target format already, or not loaded
  int framesLeftOut = 0;  // GIF frames beyond the limit
  std::u16string gifPath;
};
BRENNIC_API image_convert_result_s GfxConvertImageFiles(const std::vector<std::u16string>& files, int target,
                                                        int frameDelay);

// ---- layout backgrounds
// The folder (with a trailing '\') of a control's image path joined to the
// layout folder. False for a path that would leave it: empty, absolute, a
// drive or a ".." part.
BRENNIC_API bool GfxLayoutFileFolder(const TCHAR* layoutDir, const TCHAR* path, std::u16string* folder);
// Cuts "<folder>bg.png" to `rect` into "bg_crop.png", and for each state
// letter n, p, c, q, d, s the sheet "bg_ui_ctrls_<c>.png" (else
// "fullscreen_<c>.png") into "bg_ui_ctrls_crop_<c>.png". `folder` ends with a
// separator. Files saved.
BRENNIC_API int GfxCropLayoutBackgrounds(const std::u16string& folder, const RECT& rect);
