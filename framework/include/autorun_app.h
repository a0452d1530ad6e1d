#pragma once
// Programs that start with the desktop, and binary resources written to files.
//
// A start-up entry is a REG_SZ value of "SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
// under HKEY_LOCAL_MACHINE (the functions without a key) or the root key given
// (the functions ending in 2): its name names the program, its data is the
// command (stored as the text's characters without a terminating zero). Here
// HKEY_LOCAL_MACHINE is the user's own like every registry key (see
// platform/sys/registry.h), and every entry is mirrored to a desktop entry of
// the session's autostart folder (platform/sys/autostart.h) that is written
// and removed with the value.
//
//   GfxRegistAutoRunAppUsingPath(2): a non-empty command sets the value (1),
//     a null or empty one deletes it (1 when it existed, else 0). A null or
//     empty name, a key that cannot be opened or made, or an autostart entry
//     that cannot be written (the value is then not kept) give 0.
//   GfxIsRegisteredAutoRunApp(2): 1 when the value exists with at least one
//     byte. `size` (may be null) gets its size in bytes (0 when missing);
//     `data` (may be null) gets a zero-terminated copy the caller frees with
//     free().
//   GfxDeleteRunPath: deletes the value of HKEY_LOCAL_MACHINE if present (and
//     its desktop entry); 1 when the Run key could be opened.
//   GfxExtractBinResourceToFile: the resource of `type` and number `id` (low
//     16 bits) of the module written as the whole file (through a temporary
//     file beside it, so a failed write leaves the old file); the number of
//     bytes written, 0 when the resource is missing or empty or the file
//     cannot be written.
#include "brennic_api.h"
#include "platform/base/types.h"

BRENNIC_CAPI int GfxRegistAutoRunAppUsingPath(const TCHAR* valueName, const TCHAR* command);
BRENNIC_CAPI int GfxRegistAutoRunAppUsingPath2(HKEY root, const TCHAR* valueName, const TCHAR* command);
BRENNIC_CAPI int GfxIsRegisteredAutoRunApp(const TCHAR* valueName, TCHAR** data, DWORD* size);
BRENNIC_CAPI int GfxIsRegisteredAutoRunApp2(HKEY root, const TCHAR* valueName, TCHAR** data, DWORD* size);
BRENNIC_CAPI int GfxDeleteRunPath(const TCHAR* valueName);
BRENNIC_CAPI DWORD GfxExtractBinResourceToFile(HMODULE module, const TCHAR* type, UINT id, const TCHAR* path);
