#pragma once
// Helpers shared by the file calls of this layer (not installed).
#include <string>

#include "platform/base/types.h"

namespace platform::fs_detail {

std::string Native(LPCWSTR path);  // null: empty
std::string NativeA(LPCSTR path);
std::string WithoutTrailingSlash(std::string p);
// An entry that exists, as spelled on disk.
std::string ForQuery(const std::string& native);
// A new entry: the parent folder as spelled on disk, then the new name.
std::string ForCreation(const std::string& native);
// A file to open: as spelled on disk when it exists, else (when `creating`)
// in its parent folder as spelled on disk.
std::string ForOpen(const std::string& native, bool creating);
// errno to the system's error code (ENOENT tells a missing file from a missing folder).
DWORD MapErrno(int e, const std::string& p);
// Sets the mapped last-error code; returns false.
bool Fail(int e, const std::string& p);

}  // namespace platform::fs_detail
