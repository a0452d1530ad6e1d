#pragma once
// Drive letters and network shares of the system, mapped onto folders.
//
// The table maps a drive letter ("D:") or a share ("\\host\share") to a
// mounted folder (native form). platform::NativePath applies it: "D:\x\y"
// becomes "<D's folder>/x/y", "\\host\share\x" becomes "<share's folder>/x"
// (host and share names compare ignoring ASCII case). A drive letter without
// an entry is dropped as before ("C:\tmp" is "/tmp"); a share without an
// entry stays "//host/share/..." (which does not exist).
//
// The table starts from the environment variable KORVATH_DRIVES, entries
// separated by ';', each "<letter>:=<folder>" or "\\host\share=<folder>",
// optionally followed by ",remote" for a drive letter that is a network
// drive: "D:=/mnt/data;N:=/mnt/nas,remote;\\fs01\pub=/mnt/fs01". Tests set it
// with the calls below; ResetDriveTable goes back to the environment's table.
//
// GetDriveType(root), root "X:", "X:\", "\\host\share" or "\\host\share\"
// (null: the current folder's drive, which is fixed):
//   a share with an entry whose folder exists     DRIVE_REMOTE
//   a letter with an entry whose folder exists    its type (DRIVE_FIXED unless remote)
//   C: without an entry                           DRIVE_FIXED (the root folder)
//   anything else                                 DRIVE_NO_ROOT_DIR
// GetLogicalDrives: bit 0 = A: ..., set for C: and the letters whose entries
// name existing folders.
#include <string>
#include <string_view>

#include "platform/base/api.h"
#include "platform/base/types.h"

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

PLATFORM_API UINT GetDriveTypeW(LPCWSTR root);
PLATFORM_API UINT GetDriveTypeA(LPCSTR root);
PLATFORM_API DWORD GetLogicalDrives();
#define GetDriveType GetDriveTypeW

namespace platform {

// A letter 'A'-'Z' (either case) onto a folder; an empty folder removes the entry.
PLATFORM_API void MapDrive(char letter, const std::string& nativeFolder, UINT type = DRIVE_FIXED);
// "\\host\share" (or "//host/share") onto a folder; an empty folder removes it.
PLATFORM_API bool MapShare(std::u16string_view share, const std::string& nativeFolder);
// Back to the table of KORVATH_DRIVES (read again).
PLATFORM_API void ResetDriveTable();

// Applies the table to a path already in '/' form; true when an entry was used.
PLATFORM_API bool ApplyDriveTable(std::string& slashPath);

}  // namespace platform
