#pragma once
// Mutexes, and the named mutex that keeps a program to a single instance.
//
// An unnamed mutex is an in-process lock owned by a thread (recursive), for
// WaitForSingleObject/ReleaseMutex. A named mutex is that too, and its name is
// also held across the user's processes: the first process that creates a
// name holds it (an exclusive lock on a file in $XDG_RUNTIME_DIR) until its
// last handle to the mutex is closed or the process ends, however it ends.
// While one process holds a name, CreateMutex of the same name in another
// process returns a handle (to a mutex of its own, which does not hold the
// name) with the last error ERROR_ALREADY_EXISTS; so does a second CreateMutex
// of the name in the holding process (a handle to the same mutex). Waiting on
// a named mutex serialises the threads of one process only.
#include "platform/base/api.h"
#include "platform/base/lasterror.h"
#include "platform/base/sync.h"
#include "platform/base/types.h"

// Null with the last error set when the mutex cannot be made (e.g. the runtime
// folder is not usable); otherwise the last error is ERROR_SUCCESS or
// ERROR_ALREADY_EXISTS. initialOwner is ignored when the name existed.
PLATFORM_API HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
PLATFORM_API HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
PLATFORM_API HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCSTR name);
// FALSE with ERROR_NOT_OWNER when the calling thread does not own the mutex.
PLATFORM_API BOOL ReleaseMutex(HANDLE mutex);
