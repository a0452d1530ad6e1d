#pragma once
// Whole-file reads into heap buffers with recognition of the text encodings
// the system meets (UTF-8 with or without its mark, UTF-16 with a mark, the
// ANSI code page), a whole-buffer write and the re-encoding of a text file.
//
// A loaded buffer is calloc'ed one byte longer than the data (so a loaded
// text always ends in a zero byte) and released by the caller with free().
// The UTF-8 mark EF BB BF is reported only for data of more than three bytes.
// Lengths are signed 32-bit byte counts: files of 2 GB or more are refused.
// Paths are in the system's form ('\' or '/', UTF-16). No function reports a
// message; a missing or unreadable file gives 0 and null outputs.
#include <cstdio>
#include <string>

#include "brennic_api.h"
#include "platform/base/types.h"

// Text kinds of GfxLoadFileTextData.
#define GFX_TEXT_KIND_ANSI 0
#define GFX_TEXT_KIND_UTF8 1
#define GFX_TEXT_KIND_UTF16 2

// Bytes read. 0 when the file cannot be opened (*buffer is then not written,
// so set it to null first) or is empty (*buffer null). *utf8Mark (may be null)
// is cleared first and set for data of more than three bytes that starts with
// the mark.
BRENNIC_API int GfxLoadFileData(const TCHAR* path, char** buffer, BYTE* utf8Mark);
// The same on a stream opened for reading bytes; it is read from its start
// and left open.
BRENNIC_API int GfxLoadFileData(FILE* stream, char** buffer, BYTE* utf8Mark);
// The same on an open POSIX file descriptor (read from its start, left open);
// *buffer is null when nothing was read and *utf8Mark is only ever set.
BRENNIC_API int GfxLoadFileDataByHandle(int fd, char** buffer, BYTE* utf8Mark);

// Loads a text file. Behind a UTF-8 mark the rest is UTF-8 (kind 1); behind
// FF FE / FE FF the rest is UTF-16 little/big-endian up to its end or first
// zero unit (kind 2): it is converted to the ANSI code page, handed out in
// *ansiText (calloc, *ansiLen counting its zero) when asked, and the UTF-16
// text is made from that ANSI text (characters outside the code page do not
// survive); otherwise UTF-8 when the whole text is well-formed UTF-8 (kind 1),
// else ANSI (kind 0), and *ansiText / *ansiLen are null / 0. *wideText is a
// calloc'ed text released with free(). Every output may be null (then it is
// not written). Returns the number of data bytes after any mark.
BRENNIC_API int GfxLoadFileTextData(const TCHAR* path, TCHAR** wideText, char** ansiText, int* ansiLen,
                                    BYTE* utf8Mark, int* kind);
// The whole stream read from the ANSI code page; empty for an empty file.
BRENNIC_API std::u16string GfxLoadFileTextData(FILE* stream);
// As above from a path: 1 after loading, 0 when the file cannot be opened.
BRENNIC_API int GfxLoadFileTextData(const TCHAR* path, std::u16string* text);
// A UTF-8 mark is passed over and the rest read as UTF-8; data without the
// mark is read from the ANSI code page. *wideText is a new[] array released
// with delete[] (null for an empty stream). Returns the data bytes after the mark.
BRENNIC_API int GfxLoadFileTextData(FILE* stream, TCHAR** wideText);

// Writes the bytes as the whole new content of the file (through a temporary
// file beside it, moved over the target when complete). Returns the bytes
// written; 0 for null data, a length below 1, or a file that cannot be written.
BRENNIC_API int GfxWriteFileData(const TCHAR* path, const void* data, int length);

// Re-encodes a text file: read as UTF-8 behind a mark, else by sourceEncoding
// (-1 detect, 1 UTF-8, other values ANSI); written as UTF-8 (with the mark
// when `mark`) or ANSI to "<folder><title>_YYYYMMDD_HHMMSS.<ext>" beside the
// source (".tmp" when the source has no extension). Then, without a target,
// that file replaces the source (with keepBackup the source is first moved to
// "<folder><title>_YYYYMMDD_HHMMSS.bak"); with a target, it replaces the
// target and the source stays. A source with the mark asked to become UTF-8
// is left alone. Returns the bytes written; 0 when nothing was converted (the
// source is then untouched and no new file is left).
BRENNIC_API int GfxConvertTextFileFormat(const TCHAR* sourcePath, const TCHAR* targetPath, int sourceEncoding,
                                         BOOL utf8Output, BOOL mark, BOOL keepBackup);
