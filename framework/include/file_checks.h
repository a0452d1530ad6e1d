#pragma once
// The questions asked before a file is touched (does it exist, is it a
// folder, is it read-only), the creation of missing folders, free numbered
// file names and the search for a working-copy root.
//
// Paths are UTF-16 (8-bit ANSI in the A forms) in the system's form with '\'
// (or '/'), at most 259 characters; outputs are caller's buffers of at least
// 260 characters (MAX_PATH). "File" is an existing entry that is not a folder.
// Attributes are read at the moment of the call; nothing is cached.
#include "brennic_api.h"
#include "platform/base/types.h"

// 1 for an existing entry that is not a folder / that is a folder; else 0
// (also for a null or empty path).
BRENNIC_CAPI int FILEEXISTS_W(const TCHAR* path);
BRENNIC_CAPI int FILEEXISTS_A(const char* path);
BRENNIC_CAPI int DIRECTORYEXISTS_W(const TCHAR* path);
BRENNIC_CAPI int DIRECTORYEXISTS_A(const char* path);
// 1 file, 2 folder, 0 missing (file or path not found; also a null or empty
// path), -1 any other failure to read the attributes (no permission, ...).
BRENNIC_CAPI int GfxCheckPath(const TCHAR* path);
// 1 when the file can be opened for reading, else 0.
BRENNIC_CAPI int GfxIsExistFile(const TCHAR* path);

// Walks the path level by level at its '\' ("\." is passed over, "\.." goes
// back one level): each level must be a folder or, with `create`, is made.
// With `skipLast` the piece after the last '\' (a file name) is not looked at.
// 1 when the folder exists or was made; 0 at the first level missing that
// cannot or may not be made, and for more than 100 levels.
BRENNIC_CAPI int GfxIsExistFolder(const TCHAR* path, BOOL skipLast, BOOL create);
BRENNIC_CAPI int GfxIsExistFolderA(const char* path, BOOL skipLast, BOOL create);
BRENNIC_CAPI int GfxCheckFolder(const TCHAR* path, BOOL skipLast, BOOL create);
// GfxIsExistFolder on folder + '\' (unless it ends in one) + subfolder.
BRENNIC_CAPI int GfxCheckFolder2(const TCHAR* folder, const TCHAR* subfolder, BOOL skipLast, BOOL create);
// Makes every missing level in front of each '\' and, without `skipLast`, the
// whole path. 0 when every level exists or was made; -1 for a null or empty
// path, a path that already is a folder, or a level that cannot be made.
// `reserved` has no effect.
BRENNIC_CAPI int GfxCreateDirs(const TCHAR* path, BOOL skipLast, int reserved);
// Cuts `names` at `sep`, trims each item (at most 199 characters), passes over
// empty ones and makes base+name for every item that is not a folder yet
// (`base` must end in '\'). Returns how many it tried to make.
BRENNIC_CAPI int GfxCreateDirsWithSubNames(const TCHAR* base, const TCHAR* names, TCHAR sep);
// Makes base ('\' added when missing) + subfolder (as given: end it in '\') +
// name for every item; returns the number of non-empty items and copies the
// first to `firstName` (may be null).
BRENNIC_CAPI int GfxCreateDirsWithSubNames2(const TCHAR* base, const TCHAR* subfolder, const TCHAR* names, TCHAR sep,
                                            TCHAR* firstName);
// The nearest ancestor folder of `path` (its own folder first, at most 20
// levels) that holds the folder `marker` (".svn", ".git"); '/' becomes '\' in
// the output. 1 when found; 0 and an empty output otherwise.
BRENNIC_CAPI int GfxGetRepoDir(const TCHAR* path, TCHAR* out, const TCHAR* marker);
// folder+title+ext, or the first free folder+title+" (N)"+ext, N from 1 (a '.'
// is put in front of ext when it has none; null ext = none). 1 when a number
// had to be added.
BRENNIC_CAPI int GfxGetNextFileNameWithNumber(const TCHAR* folder, const TCHAR* title, const TCHAR* ext, TCHAR* out);
// For an existing file, the first free numbered name beside it (a nine-patch
// name loses its ".9"); else the path itself and 0.
BRENNIC_CAPI int GfxGetNextFileNameWithNumber2(const TCHAR* path, TCHAR* out);
// As GfxGetNextFileNameWithNumber2 with the given extension for the series.
BRENNIC_CAPI int GfxGetNextFileNameWithNumber3(const TCHAR* path, const TCHAR* ext, TCHAR* out);
// 1 when the entry is read-only and stays so; 0 when it is missing, not
// read-only, or `clear` was set and the attribute was cleared.
BRENNIC_CAPI int GfxIsReadOnlyFile(const TCHAR* path, BOOL clear);
// Sets or clears the read-only attribute, keeping the others; 1 on success,
// 0 when the entry is missing or the change fails.
BRENNIC_CAPI int GfxSetFileAttribute(const TCHAR* path, BOOL readOnly);

// Shows the folder picker (file-system folders only) with the given owner and
// title, starting at `initial`; 1 with the chosen folder in `out` (up to 260
// characters and the NUL), 2 when cancelled, 0 when `out` is null.
BRENNIC_CAPI int GfxSelectFolder(HWND owner, const TCHAR* title, const TCHAR* initial, TCHAR* out);
