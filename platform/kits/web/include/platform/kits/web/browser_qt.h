#pragma once
// The Qt bridge of the web browser control, for code that must reach the
// engine itself (benchmarks, tests, kits built over the control).
#include "platform/base/api.h"

class CWebBrowserCtrl;
class QWebEngineView;

namespace platform::web {

// The engine view under the control; null before Create and after the window is gone.
PLATFORM_API QWebEngineView* WebViewOf(const CWebBrowserCtrl* browser);

}  // namespace platform::web
