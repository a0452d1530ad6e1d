#pragma once
// Path texts of the system and the file system underneath.
//
// Modules build paths with '\' as the system always did, in UTF-16 or in the
// ANSI code page. The operating system takes UTF-8 with '/'. The conversion
// happens here, at the point where the operating system is called:
//   - '\' becomes '/';
//   - a drive prefix ("C:" before a separator) is dropped, so "C:\tmp\a" is "/tmp/a";
//   - 8-bit paths are ANSI and are converted to UTF-8.
// Names compare case-sensitively on disk; ResolveExisting() falls back to a
// case-insensitive match, component by component, for names the system
// spells in another case than the file on disk.
#include <string>
#include <string_view>

#include "platform/base/api.h"
#include "platform/base/types.h"

namespace platform {

PLATFORM_API std::string NativePath(std::u16string_view systemPath);
PLATFORM_API std::string NativePathFromAnsi(std::string_view ansiPath);
// For 8-bit paths known to be UTF-8 already (made by the system from UTF-16).
PLATFORM_API std::string NativePathFromUtf8(std::string_view utf8Path);

// The path itself when it exists; otherwise the first existing path that
// matches it case-insensitively component by component; otherwise the path
// unchanged.
PLATFORM_API std::string ResolveExisting(const std::string& nativePath);

// Folder of the running executable (native form, no trailing '/'), unless a
// test pointed it elsewhere.
PLATFORM_API std::string ProgramFolder();
PLATFORM_API void SetProgramFolderForTesting(const std::string& nativeFolder);  // empty: back to the executable's

// The program folder in the system's form: UTF-16 with '\' separators and a
// trailing '\' ("/opt/korvath" gives u"/opt/korvath\").
PLATFORM_API std::u16string ProgramFolderW();

// Writes a whole file through a temporary file beside it (".<name>.XXXXXX",
// unique and created exclusively), flushed to disk and moved over the target
// when complete, so that a crash or a full disk never leaves a half-written
// target. An existing target keeps its permissions. False on any failure
// (the target is then unchanged and the temporary file removed).
PLATFORM_API bool WriteFileAtomically(const std::string& nativePath, const void* data, size_t size);

}  // namespace platform
