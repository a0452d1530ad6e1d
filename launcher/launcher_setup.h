#pragma once
// Start-up pieces of the launcher that need no window: the split of the
// executable's path, the search for the outside tools, and the data database
// with its four tables.
#include <string>

#include "platform/base/types.h"

struct sqlite3;

struct launcher_paths_s {
  std::u16string exePath;       // the executable's full path ('\' form)
  std::u16string programFolder; // with a trailing '\'
  std::u16string baseName;      // file name without folder and extension
  std::u16string parentFolder;  // program folder without its last part, with '\'; empty at the root
};
launcher_paths_s KvSplitExePath(const std::u16string& exePath);

// Full paths of the outside tools, empty when not found; the folders are
// those of the last candidate tried.
struct launcher_tools_s {
  std::u16string sevenZip;
  std::u16string rhFolder, rhPath;
  std::u16string signtoolFolder, signtoolPath;
};
// Each tool is sought in the program folder, its parent and its grand-parent
// ("7-Zip\7z.exe", "rh.exe", "signtool\signtool.exe", each also without
// ".exe"), then on PATH (7z, 7zz or 7za; rh; signtool or osslsigncode). Without
// a signtool the signtool folder and path name the grand-parent's candidate.
launcher_tools_s KvFindLauncherTools(const launcher_paths_s& paths);

// Opens (read-write, created when missing) the data database and runs the
// four CREATE TABLE IF NOT EXISTS statements (a failing one is skipped).
// Null when the file cannot be opened.
sqlite3* KvOpenDataDb(const std::u16string& path);
// The statements, in order (WX_ADB_LOG, WX_GIT_LOG, WX_GIT_REPOSITORY, WX_COMPANY).
const char* const* KvDataDbTableStatements(int* count);
