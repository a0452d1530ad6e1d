// The plug-in registers the browser window's class "WebformClass" when it
// is loaded (programs that link the window in register it themselves) and
// removes it when it is unloaded: the class is the process's, and a class
// left behind would keep the window procedure of an unloaded copy.
#include "webform.h"

#include "platform/sys/module.h"

namespace {

struct WebformClassRegistration {
  BOOL registered = RegisterWebformClass();
  ~WebformClassRegistration() {
    if (registered) ::UnregisterClass(WEBFORM_CLASS_NAME, reinterpret_cast<HINSTANCE>(::GetModuleHandle(nullptr)));
  }
};

WebformClassRegistration g_webformClass;

}  // namespace
