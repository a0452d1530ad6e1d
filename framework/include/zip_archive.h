#pragma once
// Packing files and folder trees into zip archives and unpacking archives
// into folders (on the zip kit, platform/kits/zip.h).
//
// Contract
//   - Paths are UTF-16 in the system's form ('\', or '/'; a drive prefix is
//     ignored on this system). Entry names handed to the writer use '\'; the
//     archive stores '/' and never a drive, a leading separator or a "." or
//     ".." piece. Names are stored as UTF-8 with the UTF-8 name flag, or in the
//     ANSI code page without it where `utf8Names` is 0; names read without the
//     flag are decoded through the ANSI code page. Entry names are at most 255
//     UTF-16 units (longer ones are cut there).
//   - Passwords are 8-bit texts, null or empty for none. With a password every
//     entry is enciphered with the traditional zip method ("ZipCrypto"): Info-ZIP
//     zip/unzip and 7-Zip read it, but it is weak and only keeps casual readers out.
//   - Lists are the caller's vectors of heap UTF-16 texts. Texts these functions
//     add are malloc'ed; the caller frees each with free().
//   - Files are packed and unpacked in pieces: memory stays small whatever the
//     size of a file. Writers read their files when the archive is closed; the
//     archive appears (through a temporary file renamed over it) only complete.
//   - Unpacking writes each entry to "<target>.~tmp" and renames it over the
//     target only when the entry was read whole and passed its check sum, so a
//     wrong password, a damaged or truncated archive or a full disk never leaves
//     a half-written file, and never a file outside the target folder: an entry
//     whose name is absolute, holds a drive (':') or leaves the folder through
//     ".." (or through a folder link) is not written (GFX_UNZIP_ERR_UNSAFE_NAME),
//     and the other entries are placed. No entry writes more bytes than its
//     directory declares, nor one that would not fit on the target's disk.
//   - Work-progress callback (work_progress.h): the values are -1.0, code and
//     extra 0, data null; a result of -1 stops the packing loop of
//     GfxCreateZipFile and GfxCreateZipFile3.
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "work_progress.h"

// Error codes of GfxUnzipFiles (the first one met is handed out; 0 for none).
#define GFX_UNZIP_ERR_PARAM -102        // an enciphered entry without a password, or an unsupported method
#define GFX_UNZIP_ERR_BADZIP -103       // the archive cannot be opened (missing, not zip, truncated) or an entry's directory record is damaged
#define GFX_UNZIP_ERR_DATA -105         // entry data damaged, failed its check sum, or differ from the declared size
#define GFX_UNZIP_ERR_PASSWORD -106     // wrong password
#define GFX_UNZIP_ERR_TOO_LARGE -107    // an entry larger than the free space of the target (or the bound in memory)
#define GFX_UNZIP_ERR_WRITE -108        // the temporary file cannot be made or written, or not moved over the target
#define GFX_UNZIP_ERR_UNSAFE_NAME -110  // absolute name, a drive, or a name that leaves the target folder

// An entry read into memory (GfxUnzipFileData) may expand to at most this,
// the bound the workbook kit puts on a package part.
#define GFX_UNZIP_MAX_DATA_SIZE (256u << 20)

// Packs `files` (in order) into `zipPath`. With `baseFolder` (a '\' is added)
// each listed path is resolved against it and stored under its path relative
// to it; without, the listed path is both. Files that cannot be read or are
// empty are passed over ("Bad File" line). Per file the callback gets
// (context, index from 0, total, -1.0, -1.0, ok, index, 0, line, 0, null) with
//   "%d/%d : %s (Bad File) : (%.1lfs)" or
//   "%d/%d : %s (%.2lf KB) : (%.1lfs) (%.1lfs estimate)" (KB, MB or GB);
// a -1 result stops before that file. After the close:
// (context, handled, total, -1.0, -1.0, ok of the last file, handled, 0, line, 0, null) with
//   "[Success(%d/%d:%d)] : (%.1lfs elapsed)" or "[Failed(%d/%d:%d)] : (%.1lfs elapsed)"
// (added, total, failed, seconds). Result: files added; 0 for an empty list, an
// archive that cannot be created, or one whose close fails.
BRENNIC_CAPI int GfxCreateZipFile(const TCHAR* zipPath, const TCHAR* baseFolder, const std::vector<TCHAR*>* files,
                                  const char* password, void* context, callbackdef_work_progress callback,
                                  int utf8Names);
// One file under its own name (after the last '\', else '/'); 1 when added.
// The callback gets (context, 1, 1, -1.0, -1.0, 1, 1, 0, name, 0, null).
BRENNIC_CAPI int GfxCreateZipFile1(const TCHAR* zipPath, const TCHAR* file, const char* password, void* context,
                                   callbackdef_work_progress callback);
// A folder tree. `folder` "C:\web\*.png" filters the top folder by ".png" and
// walks the subfolders with `extList`; otherwise `extList` (".png.jpg"; null or
// empty: every file) filters every folder, by the lower-case extension. Hidden
// files (leading '.') and files listed in `extras` are passed over; with
// `bgImage` a file named bg.png (any case) is always taken. Entry names are
// relative to the top folder. With `addExtras` the extras follow under their
// path relative to `extrasBase`, behind `extrasPrefix` + '\' when given.
// Each added file: (context, count, 1, -1.0, -1.0, 1, count, 0, name, 0, null).
// Result: files added (0 when the archive cannot be created or closed).
BRENNIC_CAPI int GfxCreateZipFile2(const TCHAR* zipPath, const TCHAR* folder, const TCHAR* extList, int bgImage,
                                   const char* password, const std::vector<TCHAR*>* extras, const TCHAR* extrasBase,
                                   const TCHAR* extrasPrefix, int addExtras, void* context,
                                   callbackdef_work_progress callback);
// As GfxCreateZipFile with UTF-8 names, where a non-empty text of `names` (same
// position) is the entry name of the listed path (used as given). Stops at the
// end of the shorter list; a null list counts as empty.
BRENNIC_CAPI int GfxCreateZipFile3(const TCHAR* zipPath, const TCHAR* baseFolder, const std::vector<TCHAR*>* files,
                                   const std::vector<TCHAR*>* names, const char* password, void* context,
                                   callbackdef_work_progress callback);

// Unpacks every entry of `zipPath` into `targetFolder` ('\' added when
// missing), creating its folders. Folders and empty entries are passed over.
// An existing file is left alone and counted unless `replace`; with `replace`
// it becomes "<name>.bak" (an older .bak is deleted, `backupCount` grows) once
// the new data are complete, and the .bak is deleted unless `keepBackup`.
// Each entry placed or found is added to `names` (may be null) as the full
// target path (`fullPath`) or the entry name ('/' as stored); so is an entry
// whose temporary file cannot be made. `firstName` (may be null) is set to null
// first, then to the text added while the count stands at 1: the list's own
// text when `names` is given, else a malloc'ed copy the caller frees.
// `error` gets the first GFX_UNZIP_ERR_* met, 0 for none. Result: entries
// that exist in the target folder afterwards (written or found there).
BRENNIC_CAPI int GfxUnzipFiles(const TCHAR* zipPath, const TCHAR* targetFolder, const char* password,
                               std::vector<TCHAR*>* names, int* backupCount, int keepBackup, TCHAR** firstName,
                               int* error, int replace, int fullPath);
// The data of the first entry named `entryName` (ignoring case) in a new
// malloc'ed buffer with a NUL byte behind them (freed with free()). Result:
// the size; 0 with *out null when the entry is missing, empty, larger than
// GFX_UNZIP_MAX_DATA_SIZE or unreadable (no later entry of the name is tried).
BRENNIC_CAPI int GfxUnzipFileData(const TCHAR* zipPath, const TCHAR* entryName, const char* password, BYTE** out);
