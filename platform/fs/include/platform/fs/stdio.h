#pragma once
// C streams with the system's open modes, text mode included.
//
// Modes: "r", "w", "a", each with an optional '+', and 't' (text) or 'b'
// (binary); without either the stream is in text mode, as on the system. The
// other mode letters of the system ('c', 'n', 'N', 'S', 'R', 'T', 'D') are
// accepted and ignored; an encoding suffix (",ccs=...") is refused (null,
// errno EINVAL). "a" and "a+" write every piece at the end of the file.
//
// Text mode: every '\n' written becomes CR LF; reading turns CR LF into '\n'
// (a lone CR stays a CR; Ctrl-Z is an ordinary byte). A text stream is
// unbuffered on the C side: each fwrite/fputs/fprintf call goes to the file as
// one write (after translation), and ftell/fseek positions are byte offsets
// of the file itself, so they round-trip with no surprises. Reads go through a
// read-ahead of 4 KiB inside the stream.
//
// Paths: system form as in files.h (case-insensitive fallback for an existing
// file and for the parent folder of a new one). Failures give null with errno
// set (ENOENT, EACCES, EISDIR, EINVAL ...).
//
// Wide text: fputts writes UTF-16 text in the ANSI code page to a text stream
// (and as UTF-16 LE units to a binary one), fgetts reads the same back, at most
// n - 1 units and the '\n', like fgets; both as the system's _fputts/_fgetts.
#include <stdio.h>

#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"

PLATFORM_API FILE* wfopen(LPCWSTR path, LPCWSTR mode);
PLATFORM_API FILE* tfopen(LPCTSTR path, LPCTSTR mode);
PLATFORM_API int fputts(LPCTSTR text, FILE* stream);                // >= 0, or EOF on failure
PLATFORM_API LPTSTR fgetts(LPTSTR buffer, int n, FILE* stream);     // null at end or on failure

namespace platform {

// The same with an 8-bit ANSI path and mode, and with a native path.
PLATFORM_API FILE* OpenStdioA(LPCSTR ansiPath, LPCSTR mode);
PLATFORM_API FILE* OpenStdioNative(const std::string& nativePath, const char* mode);
// A stream over an open descriptor (which the stream then owns). Only the
// text/binary choice and the 'a' of the mode matter; the descriptor keeps its
// access. Null (descriptor left open) on failure.
PLATFORM_API FILE* OpenStdioFd(int fd, const char* mode);
// True for a text-mode stream made here.
PLATFORM_API bool IsTextStream(FILE* stream);
// The descriptor under a stream made here or any other C stream; -1 if none.
PLATFORM_API int StdioFd(FILE* stream);
// Writes all `n` bytes to an open descriptor, again after a short write or
// an interrupted call; false on any other write failure (errno tells).
PLATFORM_API bool WriteFd(int fd, const void* data, size_t n);
// Reads the next line through its '\n' (as getline does, after text-mode
// translation) into `line`: 1 with a line, 0 at the end, -1 on a read error.
// On a text stream made here this reads from the stream's read-ahead directly
// (the C stream is unbuffered, so it holds nothing of its own unless a byte
// was pushed back, in which case the C functions are used).
PLATFORM_API int ReadStreamLine(FILE* stream, std::string& line);

}  // namespace platform
