#pragma once
// The image families of UI resources: the images of a control are files that
// differ by a one-letter state mark (button_n.png, button_p.png, button_d.png;
// title_x.9.png for a nine-patch), clock controls keep their hand images in
// "hour", "minute" and "second" subfolders. These scans list a folder for a
// name pattern, report which states exist, gather names and paths, and can
// copy the images into a build folder under flat names.
//
// State bits, from the suffix letter of a name (title_x.ext, title_x.9.png):
// 'n' 1, 'p' 2, 'f' 4, 'd' 8, 's' 0x10, 'o' 0x20, 'm' 0x40, 'q' 0x80; other
// letters (and names without one) add no bit. Every file that matches the
// pattern counts. Folders matching the pattern are subfolders, never counted;
// links to folders are listed but not scanned into, and nesting stops at 32
// levels.
//
// Names are relative to the scanned folder ("sub\name"); flat copy names join
// the subfolder and the name with '_' ("Icons_btn_n.png"; the '\' of a nested
// subfolder becomes '_' too). Lists may be null; their texts are C-heap
// duplicates the caller frees (StrFreeStringList). Paths are UTF-16 in the
// system's form; a search path or a name is cut at 259 characters (MAX_PATH
// buffers), the background name output holds 260. A folder that cannot be
// listed counts 0; a failed copy is not reported. The layout record and the
// size record are handed on to nested scans and not read.
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "ui_res_records.h"

struct tagFSIZE;       // the size record

#define UI_IMAGE_STATE_NORMAL 0x01    // 'n'
#define UI_IMAGE_STATE_PRESSED 0x02   // 'p'
#define UI_IMAGE_STATE_FOCUSED 0x04   // 'f'
#define UI_IMAGE_STATE_DISABLED 0x08  // 'd'
#define UI_IMAGE_STATE_SELECTED 0x10  // 's'
#define UI_IMAGE_STATE_OVER 0x20      // 'o'
#define UI_IMAGE_STATE_M 0x40         // 'm'
#define UI_IMAGE_STATE_Q 0x80         // 'q'

// Scans folder + subfolder + '\' + pattern (folder + pattern without a
// subfolder; a '\' is put after a folder that does not end in one, a trailing
// separator of the subfolder is dropped). For each entry other than "." and
// "..": a folder's relative name goes to `subfolders` (and, with `recurse`, is
// scanned the same way afterwards, its count added); a file is passed over
// entirely with `skipNormal` when its state or suffix letter is 'n', else its
// suffix letter adds its bit to *stateBits, it is counted, copied (overwriting)
// to `copyTarget` under its flat name (lower-cased with `lowerCase`) when
// `copy` is set, its relative name added to `names` (a file named "bg.png", any
// case, also goes to `bgName` then), and its full path added to `fullPaths`
// unless that list holds it already. *stateBits (may be null) gets the bits of
// this folder only. Returns the number of files counted; 0 without folder or
// pattern (*stateBits 0). `unused` has no effect.
BRENNIC_CAPI int GfxCheckExistingFiles3(ui_res_info_s* layout, const TCHAR* folder, const TCHAR* subfolder,
                                        const TCHAR* pattern, int* stateBits, TCHAR* bgName, tagFSIZE* size,
                                        std::vector<TCHAR*>* names, std::vector<TCHAR*>* subfolders,
                                        std::vector<TCHAR*>* fullPaths, const TCHAR* copyTarget, BOOL copy,
                                        int unused, BOOL lowerCase, BOOL skipNormal, BOOL recurse);
// GfxCheckExistingFiles3 without background name and full paths; with `clock`
// and at most 3 files found it also scans the subfolders "hour", "minute" and
// "second" of the folder for the pattern (same flags) and adds their counts.
// *stateBits are those of the last folder scanned.
BRENNIC_CAPI int GfxCheckExistingFiles_WithClockCtrl(ui_res_info_s* layout, const TCHAR* folder,
                                                     const TCHAR* subfolder, const TCHAR* pattern, int* stateBits,
                                                     tagFSIZE* size, std::vector<TCHAR*>* names,
                                                     std::vector<TCHAR*>* subfolders, const TCHAR* copyTarget,
                                                     BOOL copy, BOOL clock, int unused, BOOL lowerCase,
                                                     BOOL skipNormal, BOOL recurse);
// The clock-aware scan of the folder (up to and with the last '\' or '/') and
// the name pattern of `patternPath` ("C:\res\btn_*.png"), without subfolder
// and without lower-casing; 0 for a path without a separator.
BRENNIC_CAPI int GfxCheckExistingFiles(ui_res_info_s* layout, const TCHAR* patternPath, int* stateBits,
                                       tagFSIZE* size, std::vector<TCHAR*>* names, std::vector<TCHAR*>* subfolders,
                                       const TCHAR* copyTarget, BOOL copy, BOOL clock, BOOL skipNormal,
                                       BOOL recurse);
