// The plug-in registers the browser window's class "WebformClass" when it
// is loaded (programs that link the window in register it themselves).
#include "webform.h"

namespace {

[[maybe_unused]] const BOOL g_bWebformClassRegistered = RegisterWebformClass();

}  // namespace
