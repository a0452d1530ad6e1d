#pragma once
// The control callback: how the framework's controls report clicks and value
// changes to their owner, besides WM_COMMAND. Registered with a CWnd* context
// that is passed back as the first argument; `data` is null unless a control
// says otherwise. The result is not used by the controls.
#include "platform/base/types.h"

typedef int (*callbackdef_on_ctrl_noti)(void* context, UINT id, int code, int value, void* data);
