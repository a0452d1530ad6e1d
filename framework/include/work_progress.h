#pragma once
// The system's common work-progress callback. File loops (zip packing, table
// rewrites of text files, copies and syncs) and the serial receive path report
// each step through it:
//   (context, current index, total, first value, second value, ok flag,
//    number, code, text, extra int, data pointer)
// The text is only valid during the call. A result of -1 asks the running loop
// to stop; every other result lets it go on.
#include "platform/base/types.h"

typedef int (*work_progress_cb)(void* context, int current, int total, double first, double second, int ok,
                                DWORD number, int code, LPCTSTR text, int extra, void* data);
