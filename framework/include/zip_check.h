#pragma once
// The release archive check: what a ZIP file holds, before it leaves the PC
// (deploy dialogs refuse archives with source code, project files or
// drawings inside).
//
// Contract
//   - The file is recognised by its content, not its name: anything the zip
//     kit (platform/kits/zip.h) opens is an archive (.zip, .apk, .jar, .docx,
//     ...). A missing or unreadable file, a folder and a file that is no
//     archive give the result 0 with every count 0 and both texts empty.
//   - Only the central directory is read; no entry is unpacked, so an
//     enciphered archive is checked as well as a plain one. Folder entries
//     (names ending in '/') are neither listed nor counted.
//   - An entry's extension is the text after the last '.' of its last name
//     piece (after the last '/' or '\'); a name without one matches no list.
//     Extensions compare without regard to ASCII case ("Main.CPP" is a
//     source file).
//   - Source files: the extensions of GFX_ZIP_CHECK_SOURCE_EXTS; drawing files:
//     those of GFX_ZIP_CHECK_DRAWING_EXTS; forbidden entries: those whose
//     extension, with a dot before and after it, occurs in the caller's list
//     (".c.cpp.h."; null or empty: none is forbidden).
//   - Name texts: entry names as stored (UTF-16, '/' between folders), joined
//     by ';'. `entryNames` lists every file entry, `forbiddenNames` the
//     forbidden ones. Each text holds as many whole names as fit into its
//     buffer of `*Size` characters with the terminating NUL (the counts still
//     count all); nothing is written past a buffer. A null buffer or a size
//     below 1 leaves that text out; null count pointers are skipped.
//   - No state, no locks: callers on several threads may check at once.
#include "brennic_api.h"
#include "platform/base/types.h"

#define GFX_ZIP_CHECK_SOURCE_EXTS u".c.cc.cpp.cxx.c++.h.hh.hpp.hxx.h++.inl.cs.vb.java.kt.asp.aspx.php.jsp."
#define GFX_ZIP_CHECK_DRAWING_EXTS u".dwg.dxf.dwf.psd."
#define GFX_ZIP_CHECK_NAME_SEPARATOR u';'

// Checks `zipPath`. Result: 1 when the file is an archive (also an empty
// one), else 0.
BRENNIC_CAPI int GfxCheckZipFileInfo(const TCHAR* zipPath, const TCHAR* forbiddenExts, TCHAR* entryNames,
                                     int entryNamesSize, int* entryCount, int* sourceCount, int* drawingCount,
                                     TCHAR* forbiddenNames, int forbiddenNamesSize, int* forbiddenCount);
