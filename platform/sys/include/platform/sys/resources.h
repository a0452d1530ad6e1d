#pragma once
// Per-module resources: dialog templates, menus, strings, bitmaps, icons,
// accelerators and other data, each under a type and an id (a number or a
// name), owned by the module (program or library) that registers them.
//
// A module registers its resources from static objects when it is loaded:
//   static const BYTE kLogo[] = {...};
//   static platform::ResourceRegistration logo(RT_BITMAP, MAKEINTRESOURCE(130), kLogo, sizeof kLogo);
//   static const platform::StringResource kStrings[] = {{61705, u"Command failed."}};
//   static platform::StringTableRegistration strings(kStrings, 1);
// The data is not copied: it must stay valid while registered (static data of
// the module). The record kinds of dialog templates and menus belong to the
// window layer; here they are opaque bytes with a size.
//
// A module's resources leave the registry when FreeLibrary unloads it.
// Lookups through the application framework's functions (AfxFindResourceHandle,
// AfxLoadString) take the current resource module first, then the program,
// then the libraries the program was linked with, then other loaded libraries.
#include <cstddef>

#include "platform/base/api.h"
#include "platform/base/types.h"

KV_DECLARE_HANDLE(HRSRC);

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEW(i)
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_TOOLBAR MAKEINTRESOURCE(241)
// Names of types (and of resources) compare case-insensitively, e.g. u"PNG".

// The module's resource of that type and id (null module: the program), or
// null with ERROR_RESOURCE_TYPE_NOT_FOUND / ERROR_RESOURCE_NAME_NOT_FOUND.
PLATFORM_API HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type);
PLATFORM_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The data of a found resource while its module is registered; null once the
// module was unloaded. LockResource gives the data pointer; FreeResource does nothing.
PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
PLATFORM_API LPVOID LockResource(HGLOBAL data);
PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
PLATFORM_API BOOL FreeResource(HGLOBAL data);

// Copies string `id` of the module (null: the program) into the buffer, cut to
// count - 1 characters and terminated; returns the characters copied, 0 when
// there is no such string (the buffer then holds an empty text). With count 0
// the buffer receives a pointer to the read-only text (as LPWSTR*) and the
// result is its length.
PLATFORM_API int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int count);
PLATFORM_API int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int count);
PLATFORM_API int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int count);  // ANSI code page

// The application framework's resource module switch: the module in which
// dialogs, menus and strings are looked up first. Process-wide; the program
// until set; goes back to the program when its module is unloaded.
PLATFORM_API HINSTANCE AfxGetResourceHandle();
PLATFORM_API void AfxSetResourceHandle(HINSTANCE module);
PLATFORM_API HINSTANCE AfxGetInstanceHandle();  // the program
// The module holding that resource in the search order above; the current
// resource module when none does.
PLATFORM_API HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
// String `id` from the first module in the search order that has it; as LoadString.
PLATFORM_API int AfxLoadString(UINT id, LPWSTR buffer, UINT maxBuffer = 256);

namespace platform {

// Registers (or replaces) a resource of a module; the data is not copied.
// FALSE for a null module, type or name.
PLATFORM_API BOOL RegisterResource(HMODULE module, LPCWSTR type, LPCWSTR name, const void* data, DWORD size);
PLATFORM_API BOOL UnregisterResource(HMODULE module, LPCWSTR type, LPCWSTR name);

// The first module in the search order with that resource, and the resource; null when none.
PLATFORM_API HRSRC FindResourceInChain(LPCWSTR name, LPCWSTR type, HMODULE* module);

struct StringResource {
  UINT id;
  const char16_t* text;  // NUL-terminated, static
};
PLATFORM_API BOOL RegisterStringTable(HMODULE module, const StringResource* entries, size_t count);

// Static registrations: the module is the one that holds the registration object.
class PLATFORM_API ResourceRegistration {
 public:
  ResourceRegistration(LPCWSTR type, LPCWSTR name, const void* data, DWORD size);
  ~ResourceRegistration();
  ResourceRegistration(const ResourceRegistration&) = delete;
  ResourceRegistration& operator=(const ResourceRegistration&) = delete;

 private:
  HMODULE module_;
  LPCWSTR type_;
  LPCWSTR name_;
};

class PLATFORM_API StringTableRegistration {
 public:
  StringTableRegistration(const StringResource* entries, size_t count);
  ~StringTableRegistration();
  StringTableRegistration(const StringTableRegistration&) = delete;
  StringTableRegistration& operator=(const StringTableRegistration&) = delete;

 private:
  HMODULE module_;
  const StringResource* entries_;
  size_t count_;
};

// Makes a module the resource module for the guard's lifetime, then restores
// the previous one (what a plug-in does while it creates its views).
class PLATFORM_API ScopedResourceHandle {
 public:
  explicit ScopedResourceHandle(HINSTANCE module);
  ~ScopedResourceHandle();
  ScopedResourceHandle(const ScopedResourceHandle&) = delete;
  ScopedResourceHandle& operator=(const ScopedResourceHandle&) = delete;

 private:
  HINSTANCE previous_;
};

}  // namespace platform
