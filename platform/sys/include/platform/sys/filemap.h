#pragma once
// Named memory shared between the user's processes (file mappings backed by
// the page file), over POSIX shared memory.
//
// Only page-file mappings exist here: the file argument of CreateFileMapping
// must be INVALID_HANDLE_VALUE. A name is private to the user: the object is
// made with mode 0600 under a name that holds the user id, and an object of
// another owner is never opened. The process whose CreateFileMapping made the
// name removes it when its last handle to the mapping is closed; views that
// are still mapped (in any process) stay valid until they are unmapped, but
// the name can then be made afresh. An unnamed mapping is the process's own.
//
// CreateFileMapping of a name that exists returns a handle to the existing
// object (its size is kept) with the last error ERROR_ALREADY_EXISTS.
// OpenFileMapping of a missing name gives null with ERROR_FILE_NOT_FOUND.
// MapViewOfFile with 0 bytes maps the whole object from the offset; a view
// wider than the mapping allows, or writable on a read-only mapping, gives
// null with ERROR_ACCESS_DENIED / ERROR_INVALID_PARAMETER.
#include "platform/base/api.h"
#include "platform/base/lasterror.h"
#include "platform/base/sync.h"
#include "platform/base/types.h"

#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define FILE_MAP_COPY 0x0001u
#define FILE_MAP_WRITE 0x0002u
#define FILE_MAP_READ 0x0004u
#define FILE_MAP_ALL_ACCESS 0x000F001Fu

PLATFORM_API HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect,
                                       DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCWSTR name);
PLATFORM_API HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect,
                                      DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCWSTR name);
PLATFORM_API HANDLE OpenFileMappingW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
PLATFORM_API HANDLE OpenFileMapping(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
PLATFORM_API LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow,
                                  SIZE_T bytes);
// FALSE with ERROR_INVALID_ADDRESS when the address is not the start of a view.
PLATFORM_API BOOL UnmapViewOfFile(LPCVOID address);
