#pragma once
// Build scripts and Qt tools of the code generators.
//
// The generators' build scripts keep their Windows names ("1.run_lang_update.bat",
// "1.run_qmake.bat", ...) and hold POSIX shell: "#!/bin/sh", then one line a
// command, every argument single-quoted, run with /bin/sh from an argument
// vector (never a shell line built from data).
//
// Qt tools: the settings name them as the Windows programs under the Qt core
// folder ("%sbin\\lrelease.exe", "%sbin\\lupdate-pro.exe", "%sbin\\qmake.exe").
// CodeGenQtToolPath maps such a name onto Qt 6 of this system:
//   1. the ".exe" is dropped; "qmake" becomes "qmake6";
//   2. with a Qt core folder that exists here (a POSIX path), "<dir>/bin/<tool>"
//      then "<dir>/libexec/<tool>";
//   3. else, and when not found there, "/usr/lib/qt6/bin/<tool>" then
//      "/usr/lib/qt6/libexec/<tool>" (Debian's Qt 6: lupdate-pro, lrelease-pro
//      and uic live in libexec).
// So a Windows folder such as "C:\Qt\5.15.2\msvc2019_64\" in the settings
// reaches /usr/lib/qt6; a folder of another Qt 6 installation takes its tools.
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

// The argument as one POSIX shell word: in single quotes, a quote inside as '\'' .
BRENNIC_API std::string CodeGenShellQuote(const std::string& arg);
BRENNIC_API std::string CodeGenShellQuote(std::u16string_view arg);

// The path of the Qt tool `tool` ("lrelease.exe", "lupdate-pro.exe", "uic",
// ...) for the Qt core folder setting `qtCoreDir` (may be null or empty), by
// the rules above; empty when no such program is found.
BRENNIC_API std::u16string CodeGenQtToolPath(const TCHAR* qtCoreDir, const TCHAR* tool);

// Writes the script `path`: "#!/bin/sh", "set -e", then each command (its
// arguments quoted and joined by ' ') on a line of its own; mode 0755.
// Commands that are empty are skipped. TRUE when written.
BRENNIC_API BOOL CodeGenWriteShellScript(const TCHAR* path, const std::vector<std::vector<std::u16string>>& commands);

// The argument vector that runs a script written by CodeGenWriteShellScript:
// {"/bin/sh", path} (UTF-8).
BRENNIC_API std::vector<std::string> CodeGenShellScriptArgs(const TCHAR* path);

// A name from a layout workbook (an app or target name) as one file name in
// the folder it is meant for: '\', '/', ':' and control characters become
// '_'; an empty name, "." or ".." gives `fallback`.
BRENNIC_API std::u16string CodeGenFileNamePart(const TCHAR* name, const char16_t* fallback);
