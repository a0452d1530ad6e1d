#pragma once
// The system's common work-progress callback, called by long loops (file
// packing and copying, replacing in files, serial receive, view jobs):
//   (context, current index, total, first value, second value, ok flag,
//    number, code, text, extra int, data pointer)
// Each caller's header says what it passes in each place. A result of -1 asks
// the running loop to stop; any other result lets it go on.
#include "platform/base/types.h"

typedef int (*callbackdef_work_progress)(void* context, int a, int b, double c, double d, int e, DWORD f, int g,
                                         LPCTSTR text, int h, void* data);
