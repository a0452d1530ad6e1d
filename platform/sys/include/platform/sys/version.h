#pragma once
// Version resources of Windows program files (PE images: .exe, .dll), read by
// our own parser: the RT_VERSION resource is found through the image's
// resource directory and handed out as the version block, which VerQueryValue
// walks. Files are untrusted: every offset and size read from them is checked
// against the file, the section and the block it lies in, so a damaged or
// hostile file gives a failure, never a read outside its data.
//
// ELF files (this system's programs and libraries) have no version resource:
// GetFileVersionInfoSizeW gives 0 for them (ERROR_RESOURCE_TYPE_NOT_FOUND), as
// it does for a PE image without one. Other files give ERROR_BAD_EXE_FORMAT,
// missing ones ERROR_FILE_NOT_FOUND. Paths are in the system's form.
#include <cstddef>

#include "platform/base/api.h"
#include "platform/base/types.h"

#define VS_FFI_SIGNATURE 0xFEEF04BDu

// The fixed part of a version block, 52 bytes as in the file.
struct VS_FIXEDFILEINFO {
  DWORD dwSignature;  // VS_FFI_SIGNATURE
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;  // major << 16 | minor
  DWORD dwFileVersionLS;  // build << 16 | revision
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "VS_FIXEDFILEINFO is 52 bytes in the file");

// Bytes of the file's version block; 0 when it has none (see above). *handle
// (may be null) is set to 0.
PLATFORM_API DWORD GetFileVersionInfoSizeW(LPCWSTR path, LPDWORD handle);
// Copies up to `length` bytes of the version block into `data`; a shorter copy
// has its length field lowered to what was copied, so VerQueryValueW stays
// inside it. FALSE when the file has no version block or `data` is null.
PLATFORM_API BOOL GetFileVersionInfoW(LPCWSTR path, DWORD handle, DWORD length, LPVOID data);
// Looks a value up in a block filled by GetFileVersionInfoW: "\" is the fixed
// part (VS_FIXEDFILEINFO, *length 52), "\VarFileInfo\Translation" and
// "\StringFileInfo\<lang><codepage>\<name>" are the values under those keys
// (keys compare ignoring case; *length counts bytes for binary values and
// characters with the NUL for texts). FALSE with *value null and *length 0
// when there is no such value or the block is damaged.
PLATFORM_API BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* value, UINT* length);

namespace platform {

// Where the version block lies in a PE image held in memory: its byte offset
// and size. False for anything else, also for a damaged image.
PLATFORM_API bool FindVersionBlock(const void* image, size_t size, size_t* offset, size_t* length);

}  // namespace platform
