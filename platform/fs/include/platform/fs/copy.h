#pragma once
// Copying and moving files, and the temporary folder, in the Win32 shape.
// Paths as in files.h (system form, case-insensitive fallback for existing
// entries and for the parent folder of a new one). Failures set the last-error
// code and leave the target as it was.
//
// CopyFile copies a file's bytes in pieces of 1 MiB (never the whole file in
// memory) into a temporary file beside the target (".<name>.kvcopy-XXXXXX"),
// gives it the source's permissions and modification time and then renames it
// over the target, so a reader never sees a half-copied target and a failed
// copy (full disk, read error) leaves the old target untouched. With
// failIfExists the final step refuses an existing target atomically
// (ERROR_FILE_EXISTS). Other refusals: ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND
// (source), ERROR_ACCESS_DENIED (source or target is a folder, target is
// read-only, target folder not writable), ERROR_SHARING_VIOLATION (source and
// target are the same file), ERROR_INVALID_PARAMETER (null path). The copy is
// not flushed to disk before the rename (as on the system).
//
// MoveFileEx renames a file or folder. Without MOVEFILE_REPLACE_EXISTING an
// existing target is refused with ERROR_ALREADY_EXISTS (atomically); with it a
// file target is replaced, while a folder target or a folder source over an
// existing target gives ERROR_ACCESS_DENIED, and a read-only file target too.
// Across file systems a file is copied (CopyFile) and the source deleted when
// MOVEFILE_COPY_ALLOWED is given, otherwise ERROR_NOT_SAME_DEVICE; a folder
// gives ERROR_NOT_SAME_DEVICE. MOVEFILE_WRITE_THROUGH flushes the copy.
// MOVEFILE_DELAY_UNTIL_REBOOT and a null target are refused
// (ERROR_INVALID_PARAMETER). MoveFile is MoveFileEx with MOVEFILE_COPY_ALLOWED.
//
// GetTempPath: $TMPDIR when it names an existing folder, otherwise /tmp, in
// the system's form with '\' separators and a trailing '\' ("/tmp" gives
// "\tmp\"). Returns the length without the NUL when it fits in `size`
// characters (NUL included), else the size needed with the NUL (the buffer is
// then untouched); 0 on failure.
// GetTempFileName creates an empty file "<folder><up to 3 prefix characters>
// <4 hex digits>.TMP" that did not exist (unique 0) and writes its path
// (MAX_PATH units or fewer) to `out`; with a non-zero `unique` it only builds the
// name with those digits. Returns the number used, 0 on failure.
#include <string>

#include "platform/base/api.h"
#include "platform/base/lasterror.h"
#include "platform/base/types.h"

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004u
#define MOVEFILE_WRITE_THROUGH 0x00000008u
#ifndef ERROR_NOT_SAME_DEVICE
#define ERROR_NOT_SAME_DEVICE 17L
#endif

PLATFORM_API BOOL CopyFileW(LPCWSTR source, LPCWSTR target, BOOL failIfExists);
PLATFORM_API BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists);
PLATFORM_API BOOL MoveFileExW(LPCWSTR source, LPCWSTR target, DWORD flags);
PLATFORM_API BOOL MoveFileExA(LPCSTR source, LPCSTR target, DWORD flags);
PLATFORM_API BOOL MoveFileW(LPCWSTR source, LPCWSTR target);
PLATFORM_API BOOL MoveFileA(LPCSTR source, LPCSTR target);

PLATFORM_API DWORD GetTempPathW(DWORD size, LPWSTR buffer);
PLATFORM_API DWORD GetTempPathA(DWORD size, LPSTR buffer);
PLATFORM_API UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR out);
PLATFORM_API UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR out);

#define CopyFile CopyFileW
#define MoveFile MoveFileW
#define MoveFileEx MoveFileExW
#define GetTempPath GetTempPathW
#define GetTempFileName GetTempFileNameW

namespace platform {

// Native forms of the same operations (UTF-8 paths with '/', no fallback).
PLATFORM_API bool CopyFileNative(const std::string& source, const std::string& target, bool failIfExists);
// The temporary folder, native form without a trailing '/'.
PLATFORM_API std::string TempFolder();

// Puts the finished file `fresh` under the name `target`, keeping the file it
// replaces as `backup` (system-form paths). The current target is first moved
// to "<target>.old~", then `fresh` takes the target's name, and only then does
// the old file move over `backup`, so an older backup is never lost before the
// current file is safe. When `fresh` cannot take the target's name, the old
// file goes back under it (the target never goes missing) and the result is
// false; so it is when the current file cannot be moved aside (nothing then
// changed). `fresh` is left for the caller to remove on false. When only the
// last move fails the new file stays in place, the older backup is kept and the
// result is true. Without a current target `fresh` is simply moved there.
PLATFORM_API bool ReplaceFileKeepingBackup(const std::u16string& fresh, const std::u16string& target,
                                           const std::u16string& backup);

}  // namespace platform
