#pragma once
// The drag of a task panel item's caption out of the panel (private to the kit).
#include "platform/base/cstring.h"
#include "platform/base/types.h"

namespace korvath_taskpanel {

// Runs the system's drag and drop of `text` from the window `source` until
// it is dropped or given up; the drop effect (DROPEFFECT_COPY: taken).
DWORD DragTextOut(HWND source, const CString& text);

}  // namespace korvath_taskpanel
