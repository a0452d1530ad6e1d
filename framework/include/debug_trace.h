#pragma once
// Trace lines to the debugger output (OutputDebugStringA; see
// platform/base/debug_output.h for where that goes on this system).
//
// _logPrintOutA writes one line "\n<tag>: [<level>] [<file>:<line>] <message>\n",
// or "\n[<level>] [<file>:<line>] <message>\n" when the tag is null or empty.
// The line is built in a buffer of 2,500 characters: a longer line (only
// possible with very long tags or file names, since traced messages are at
// most 1,999 characters) is cut at 2,499 characters, and the cut line is
// written. Null file and message texts count as empty. The third argument is
// not used.
//
// _traceA formats the message with an 8-bit printf format into 2,000
// characters: a longer message is cut at 1,999 characters. _traceW formats a
// UTF-16 printf format into 2,000 units: a message that does not fit (2,000
// units or more) writes nothing; otherwise the message is converted to the
// ANSI code page. Both write through _logPrintOutA with the same tag, level,
// file and line, and only when the file name is given (not null) and the
// message is not empty. Formats follow platform/base/format.h; a null format
// writes nothing.
#include "brennic_api.h"
#include "platform/base/types.h"

BRENNIC_CAPI void _logPrintOutA(const char* tag, char level, const char* unused, const char* file, int line,
                                const char* message);
BRENNIC_CAPI void _traceA(const char* tag, char level, const char* unused, const char* file, int line,
                          const char* format, ...);
BRENNIC_CAPI void _traceW(const char* tag, char level, const char* unused, const char* file, int line,
                          const TCHAR* format, ...);
