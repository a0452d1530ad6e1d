#pragma once
// The result callback of the framework's pop-up windows and dialogs: how they
// report the user's decision or the end of their work to their owner.
//
// Arguments: the context registered with the callback (the owner's CWnd*),
// a code (the window's callback code or tag), a first and a second number, a
// first and a second text, and a reply with its length. A window that asks
// for a reply passes non-null reply pointers; the callee allocates the reply
// with malloc and the window frees it with free. The result is the callee's.
#include "platform/base/types.h"

typedef int (*callbackdef_on_work_noti)(void* context, UINT code, int first, int second, LPCTSTR text,
                                        LPCTSTR text2, char** reply, int* replyLength);
