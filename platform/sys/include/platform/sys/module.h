#pragma once
// Dynamic libraries (dlopen) in the shape of LoadLibrary/GetProcAddress.
//
// A module handle (HMODULE = HINSTANCE) is the load address of the library or
// program, as on the system's original platform: the same value comes back
// from LoadLibrary, GetModuleHandle and ModuleFromAddress for any address
// inside the module.
//
// LoadLibrary search. The name may use '\' or '/'. For each folder below the
// name is tried as given, then with a final ".dll" (any case) replaced by
// ".so"; a name spelled in another case than the file on disk is found too.
//   - an absolute name: that path only;
//   - a relative name: the program folder first (platform::ProgramFolder(),
//     the executable's folder unless a test points it elsewhere), then the
//     current folder, and for a bare file name without a folder part, last,
//     the dynamic linker's own search (LD_LIBRARY_PATH, system folders).
// The program folder comes before the current folder so that a library
// planted in whatever folder the program was started from is never picked up
// instead of the program's own.
//
// Libraries load with RTLD_NOW | RTLD_LOCAL: every symbol is bound at load
// time (a missing one fails the load, not a later call) and a library's
// symbols never satisfy another library's, so equal class names in two
// plug-ins never meet. Exports are C functions looked up by name.
//
// Unloading. When FreeLibrary releases the last reference it first removes
// the module's run-time classes and resources and calls the unload hooks,
// then closes the library. A library that the dynamic linker keeps mapped
// (another reference, or a library marked not deletable) keeps its classes
// and resources.
#include <string>

#include "platform/base/api.h"
#include "platform/base/lasterror.h"
#include "platform/base/types.h"

// void(*)() so that a cast to the export's real type draws no warning.
using FARPROC = void (*)();

// Null with the last error set: ERROR_MOD_NOT_FOUND when no file (or a library
// it needs) was found, ERROR_BAD_EXE_FORMAT when the file is not a loadable
// library, ERROR_INVALID_PARAMETER for a null or empty name.
// platform::LastLoadErrorText() then holds the dynamic linker's message.
PLATFORM_API HMODULE LoadLibrary(LPCWSTR fileName);
PLATFORM_API HMODULE LoadLibraryW(LPCWSTR fileName);
PLATFORM_API HMODULE LoadLibraryA(LPCSTR fileName);  // ANSI code page
// With LOAD_WITH_ALTERED_SEARCH_PATH and an absolute name, the libraries the
// module needs (its DT_NEEDED entries, and theirs) that lie in the module's
// own folder are loaded from there, ahead of the module; the others are found
// as usual. They stay loaded while the module is. Without the flag, or for a
// relative name, the same as LoadLibrary. `file` must be null.
#ifndef LOAD_WITH_ALTERED_SEARCH_PATH
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#endif
PLATFORM_API HMODULE LoadLibraryEx(LPCWSTR fileName, HANDLE file, DWORD flags);
PLATFORM_API HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
// The application framework's forms; the same functions here.
PLATFORM_API HMODULE AfxLoadLibrary(LPCWSTR fileName);
PLATFORM_API BOOL AfxFreeLibrary(HMODULE module);

// Null with ERROR_PROC_NOT_FOUND when the module itself does not define the
// name (a symbol of a library it depends on does not count), ERROR_INVALID_HANDLE
// for a handle that is not a module. Ordinals are not supported.
PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// FALSE with ERROR_INVALID_HANDLE for a module not loaded by LoadLibrary.
PLATFORM_API BOOL FreeLibrary(HMODULE module);

// Null: the program. Otherwise a module of that file name (with or without
// folder; ".dll" matches ".so", case-insensitive) that is loaded already;
// null with ERROR_MOD_NOT_FOUND when none is.
PLATFORM_API HMODULE GetModuleHandle(LPCWSTR moduleName);
PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR moduleName);
PLATFORM_API HMODULE GetModuleHandleA(LPCSTR moduleName);

// The module's full path in the system's form ('\' separators). Null module:
// the program, in the program folder. Returns the length without the NUL; when
// the buffer is too small the text is cut to size - 1 characters, terminated,
// the result is `size` and the last error ERROR_INSUFFICIENT_BUFFER.
PLATFORM_API DWORD GetModuleFileName(HMODULE module, LPWSTR fileName, DWORD size);
PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
PLATFORM_API DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);  // ANSI code page

namespace platform {

// The module that contains an address (code or static data), or null.
PLATFORM_API HMODULE ModuleFromAddress(const void* address);
// The program's module (GetModuleHandle(nullptr)).
PLATFORM_API HMODULE ProgramModule();
// The native path of a module (UTF-8, '/'), empty for an unknown handle.
PLATFORM_API std::string ModulePath(HMODULE module);

// The dynamic linker's message of this thread's last failed LoadLibrary or
// GetProcAddress; empty after a success.
PLATFORM_API std::string LastLoadErrorText();

// Called with the module's handle when FreeLibrary is about to close it, after
// its classes and resources were removed. Other parts of the layer use this to
// drop what a module registered (window classes, ...). Returns an id for
// RemoveModuleUnloadHook.
using ModuleUnloadHook = void (*)(HMODULE module, void* context);
PLATFORM_API int AddModuleUnloadHook(ModuleUnloadHook hook, void* context);
PLATFORM_API void RemoveModuleUnloadHook(int id);

}  // namespace platform
