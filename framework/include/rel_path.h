#pragma once
// Relative and absolute paths as project and resource files store them:
// Rel2Abs resolves a stored relative path against the folder of the file that
// names it, Abs2Rel makes a full path relative to a base folder before it is
// stored. Text only: no file is touched.
//
// Paths are UTF-16 (ANSI in the A forms), read up to 259 characters (a longer
// input is cut there); every result goes to a caller's buffer of at least 260
// characters (MAX_PATH) and is cut at 259 characters, never written past. The
// output may be the input buffer. A null output gives null and writes nothing.
//
// A path is absolute when its second character is ':' (a drive letter) or when
// it begins with '/' (a path of this system's file tree); a leading '\' or a
// network path is not. '/' becomes '\' before a path is cut into pieces at '\'
// (except in Rel2AbsA); "." and ".." are the current and parent folder steps.
#include <string>

#include "brennic_api.h"
#include "platform/base/types.h"

// The full path of `rel` below `base`, with `suffix` appended when non-empty.
//  - a null or empty `rel` gives an empty output; a null `base` gives `rel`;
//  - an absolute `rel`, or one that is (ignoring case) `base` or its
//    beginning, is returned as it is;
//  - otherwise base (less one trailing '\' or '/') + '\' + rel is walked piece
//    by piece: "." is dropped, ".." removes the last piece written with the
//    separator in front of it (the only piece when none has a separator yet;
//    after a ".." has left no separator, further ".." are dropped), an empty
//    piece inside writes a lone '\' (a doubled '\' stays doubled), one at the
//    start nothing. A base beginning with '/' keeps that '/' as its root, which
//    ".." never removes.
// `folder` has no effect on the result. Returns `out`.
BRENNIC_CAPI TCHAR* Rel2Abs(const TCHAR* rel, TCHAR* out, const TCHAR* base, BOOL folder, const TCHAR* suffix);
// Rel2Abs with the folder flag and no suffix: the same result.
BRENNIC_CAPI TCHAR* Rel2AbsFolder(const TCHAR* rel, TCHAR* out, const TCHAR* base);
// Resolves the leading "..\" (or, in a path holding no "..\", "../") steps of
// `rel` against the folders of `base` ('/' read as '\', a trailing separator
// dropped). The root ("C:\" of a base holding ":\", a leading '\' or '/') is
// never removed. The result is root + remaining folders + `sep` + the rest of
// `rel`, with every '\' turned into `sep` when `sep` is not '\'. When the steps
// climb above the root: with `join`, base + `sep` (unless the base ends in '\'
// or '/') + `rel` unchanged; without it the output is not written. An absolute
// `rel`, or one that is `base` or its beginning, is copied as it is. Returns `out`.
BRENNIC_CAPI TCHAR* Rel2Abs2(const TCHAR* rel, TCHAR* out, const TCHAR* base, TCHAR sep, BOOL join);
// 8-bit join without step resolution: an absolute path (drive letter or '/'),
// or one that is (ignoring case) the base or its beginning, is returned with
// the suffix; otherwise base (less a trailing '\') + '\' + path is cut at '\'
// and its non-empty pieces joined by '\' ("." and ".." stay, '/' stays); with
// `folder` a '\' ends the result unless it ends in '\' or '/'; then the suffix.
BRENNIC_CAPI char* Rel2AbsA(const char* rel, char* out, const char* base, BOOL folder, const char* suffix);

// `path` relative to `base`.
//  - an empty `path` gives an empty output; a null `base` gives `path`;
//  - an absolute path equal to the base (ignoring case): the path, *relative 0;
//  - a path under the base (it begins with the base, ignoring case, and the
//    base ends there at a separator: C:\ab\x is not under C:\a): the rest after
//    the base without one separator; *relative and *steps are not written;
//  - a path on another drive than the base: the path, *relative 0, *steps 0;
//  - otherwise the common leading pieces are dropped, one "..\" is written for
//    every base piece left (*steps, at most 255) and then the path's remaining
//    pieces joined by '\'; *relative 1.
// `relative` and `steps` may be null. Returns `out`.
BRENNIC_CAPI TCHAR* Abs2Rel(const TCHAR* path, TCHAR* out, const TCHAR* base, BYTE* relative, BYTE* steps);
// The 8-bit twin of Abs2Rel, through UTF-16 (same results).
BRENNIC_CAPI char* Abs2RelA(const char* path, char* out, const char* base, BYTE* relative, BYTE* steps);

// ---- Text-object forms (C++ callers)

BRENNIC_API std::u16string Rel2Abs(const std::u16string& rel, const std::u16string& base);
BRENNIC_API std::u16string Rel2AbsFolder(const std::u16string& rel, const std::u16string& base);
BRENNIC_API std::u16string Abs2Rel(const std::u16string& path, const std::u16string& base);
// Every "\\" (two backslashes) becomes '\', then every "\.\" becomes '\', each
// in one pass from left to right ("a\\b\.\c" gives "a\b\c"). Not cut.
BRENNIC_API std::u16string GetCleanPath(const std::u16string& path);
