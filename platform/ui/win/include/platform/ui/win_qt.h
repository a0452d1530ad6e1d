#pragma once
// The bridge between the window layer and Qt, for code that must touch the Qt
// widget under a window (kits that embed Qt widgets, tests).
#include "platform/base/api.h"
#include "platform/base/types.h"

class QWidget;
class QPrinter;

namespace platform::ui {

// The widget under a window; null for a stale handle or a window of another process.
PLATFORM_API QWidget* WidgetOf(HWND hwnd);
// The window whose widget is `widget` (or one of its ancestors); null when none.
PLATFORM_API HWND WindowOf(QWidget* widget);

// A printer DC over a printer its caller owns (print preview): StartDoc
// begins a painter on it, EndDoc ends it; the printer's output settings are
// left as they are.
PLATFORM_API HDC CreatePrinterDCOn(QPrinter* printer);
// The QPrinter behind a printer DC (null for other DCs).
PLATFORM_API QPrinter* PrinterOf(HDC dc);

}  // namespace platform::ui
