#pragma once
// Trace lines appended to text files named after a trace name and the date.
// Every call opens the file, writes its line and closes it, so a trace
// survives a crash right after the call.
//
// File names (folder and name put in front as given; all parts from the local
// time, read once per call):
//   daily         <folder><name>-<year>-<MM>-<DD>.txt            ERROR-2024-01-05.txt
//   time-stamped  <folder><name>-<year>-<MM>-<DD>_<hh><mm><ss>.txt
// The folder ends in '\' when it names a folder; an empty folder is the
// current folder. A path of more than 259 characters is not written (and not
// kept as the current file).
//
// State of the library (locked, so calls from several threads never mix):
//   log folder     set by GfxSetLogDir (null: empty; cut at 259 characters);
//                  used when a call's folder argument is null;
//   current file   the time-stamped file started by the last new-file call of
//                  GfxTraceToFileW; later calls of GfxTraceToFileW without the
//                  new-file flag append to it, whatever their name.
//
// GfxTraceToFileW: with `newFile` the time-stamped file is written from empty
// (and becomes the current file); otherwise the line is appended to the
// current file, or, when none was started, to the time-stamped file when
// `timePrefix` is set and to the daily file when not. GfxTraceToFileA has no
// current file: it always writes the daily file, from empty with `newFile`,
// else appending; a null folder means the log folder there too.
//
// A line, written as one piece: "hh:mm:ss.mmm\t" when `timePrefix`; the
// number and a TAB; the formatted text; "\n" when `lineEnd`. The file is in
// text mode: every "\n" (also inside the text) is stored as CR LF. With
// `utf8` the number and the text are stored as UTF-8 (no mark); an empty text
// has no UTF-8 form, and then neither the number nor the text is written. Without
// `utf8` they are stored in the ANSI code page. Formats follow
// platform/base/format.h (%s is UTF-16 in the W form, 8-bit in the A form).
// A file that cannot be opened, a null name or a null format writes nothing.
#include "brennic_api.h"
#include "platform/base/types.h"

BRENNIC_CAPI void GfxSetLogDir(const TCHAR* folder);
BRENNIC_CAPI void GfxTraceToFileW(const TCHAR* name, const TCHAR* folder, int number, int newFile, int timePrefix,
                                  int lineEnd, int utf8, const TCHAR* format, ...);
BRENNIC_CAPI void GfxTraceToFileA(const TCHAR* name, const TCHAR* folder, int number, int newFile, int timePrefix,
                                  int lineEnd, int utf8, const char* format, ...);
