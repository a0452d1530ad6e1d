#pragma once
// Taking a file path apart and putting a changed one together: folder, name,
// parent, title, extension, last folder name and the one-letter state marks of
// the image resources (title.x.ext: state letter; title_x.ext: suffix letter;
// name.9.png: a nine-patch picture, whose title loses the ".9").
//
// Paths are UTF-16 (8-bit ANSI in the A forms), at most 259 characters; every
// output is a caller's buffer of at least 260 characters (MAX_PATH) and may be
// null when that piece is not wanted. Inputs longer than 259 characters are
// cut to 259 before they are taken apart, so no output is ever written past
// 260 characters. Both '\' and '/' separate where a function says so; several
// look for '\' alone. Nothing here touches a file, except GfxGetExeDir.
#include <string>

#include "brennic_api.h"
#include "platform/base/types.h"

// The full split. `sep` (0 = none) is appended to folder and parent; with
// `extWithDot` the extension keeps its '.'. The last '/' is sought first and
// only without one the last '\'. Returns the index of that separator (0 when
// the path has none).
BRENNIC_CAPI int GfxSplitFileName(const TCHAR* path, TCHAR* folder, TCHAR* name, TCHAR* parent, TCHAR* title,
                                  TCHAR* ext, TCHAR sep, BOOL extWithDot, TCHAR* stateLetter, TCHAR* suffixLetter,
                                  TCHAR* lastFolderName);

// The text after the last '/' (else the last '\'); 0 and `name` untouched when
// the path has neither.
BRENNIC_CAPI int GetFileName(const TCHAR* path, TCHAR* name);
// The same from a UTF-16 path into an ANSI output (emptied first).
BRENNIC_CAPI int GetFileNameA(const TCHAR* path, char* name);
BRENNIC_CAPI int GfxGetFileNameA(const char* path, char* name);
// The name after the last '\' (or the whole path) less its first `skip`
// characters, cut at its last '.'; 0 for a null path or output.
BRENNIC_CAPI int GfxGetFileTitle(const TCHAR* path, int skip, TCHAR* title);
// Everything before the last '/' (else '\') in ANSI, with that separator when
// `keepSep`; 0 when there is no separator or no output.
BRENNIC_CAPI int GfxGetFolderNameA(const TCHAR* path, char* out, BOOL keepSep);
// The folder holding the last piece (a trailing separator is passed over,
// the one before it sought as '\'), with its separator when `keepSep`.
BRENNIC_CAPI int GfxGetParentFolder(const TCHAR* path, TCHAR* out, BOOL keepSep);
// Pointer into `path` at the extension (at its '.' with `withDot`), null when
// no '.' follows the last '\'; also copies it and gives the state letter.
BRENNIC_CAPI const TCHAR* GfxGetFileExt(const TCHAR* path, TCHAR* ext, BOOL withDot, TCHAR* stateLetter);
BRENNIC_CAPI const char* GfxGetFileExtA(const char* path, char* ext, BOOL withDot, char* stateLetter);
// Replaces (or, for a name starting with '.', adds) the extension in place;
// the '.' becomes `sep`, and an extension starting with '.', '-' or '_'
// replaces it. 0 without a '.' after the last '\' or without a new extension.
BRENNIC_CAPI int GfxReplaceCurFileExt(TCHAR* path, const TCHAR* newExt, TCHAR sep);
BRENNIC_CAPI int GfxReplaceCurFileExtA(char* path, const char* newExt, char sep);
// A copy of the path with the new extension in `out` (which may be `path`).
// `pathNoExt` receives the text before the last '.' (with it when `keepDot`)
// for paths holding a '\'; `oldExt` the old extension. 0 and an empty output
// when the path has no '.' or its last '\' follows the last '.'.
BRENNIC_CAPI int GfxReplaceFileExt2(const TCHAR* path, TCHAR* out, const TCHAR* newExt, TCHAR* pathNoExt,
                                    TCHAR* oldExt, BOOL keepDot, TCHAR* stateLetter, TCHAR sep);
BRENNIC_CAPI int GfxReplaceFileExt(const TCHAR* path, TCHAR* out, const TCHAR* newExt, TCHAR sep);
// The folder of the running program in the system's form ('\' separators),
// with its final '\' when `keepSep`; 0 only for a null output.
BRENNIC_CAPI int GfxGetExeDir(TCHAR* out, BOOL keepSep);

// ---- Text-object forms (C++ callers)

// The name; the whole path when it has no separator.
BRENNIC_API std::u16string GetFileName(const std::u16string& path);
BRENNIC_API std::u16string GfxGetFileTitle(const std::u16string& path, int skip);
// Splits at the last '\' only: folder (with the '\' when `keepSep`), name,
// title and extension around the name's last '.' (both empty without one).
// 0 when the path has no '\'.
BRENNIC_API int GfxGetFileTitle(const TCHAR* path, TCHAR* folder, TCHAR* name, TCHAR* title, TCHAR* ext,
                                BOOL keepSep);
// Everything before the last '/' (else '\'); empty when there is none.
BRENNIC_API std::u16string GfxGetFolderName(const std::u16string& path, BOOL keepSep);
// GfxReplaceFileExt with separator '.'; empty when the path has no extension.
BRENNIC_API std::u16string GfxReplaceFileExt(const std::u16string& path, const TCHAR* newExt);
// The path with `tail` put before the name's extension, made to hold at most
// `maxChars` characters by cutting the end of the name's title (never inside
// a surrogate pair); folder, tail and extension are kept whole. Empty when
// they leave no room for a character of the title.
BRENNIC_API std::u16string GfxFitPathLength(const std::u16string& path, size_t maxChars,
                                            const std::u16string& tail = std::u16string());
