#pragma once
// qmake project files (".pro") turned into a Visual Studio 2019 solution for
// the Qt Visual Studio Tools: "<name>.sln", "<name>.vcxproj" (x64 Debug and
// Release) and "<name>.vcxproj.filters".
//
// Reading: lines of at most QT_PRO_LINE_MAX characters (a longer line is read
// as several); everything from the first '#' is a comment; "KEY = v1 v2",
// "KEY += ..." and "KEY -= ..." all add their items; a line ending in '\'
// continues the key on the next line. TARGET, TEMPLATE, DEFINES, INCLUDEPATH,
// SOURCES, HEADERS, FORMS and RESOURCES are collected (keys compare without
// regard to case), every other key is ignored. "$$PWD/" is removed from
// include folders and items; an item already listed is not listed again.
//
// The file's bytes are taken as UTF-8 (qmake's own encoding; a leading mark
// EF BB BF is skipped) and written unchanged into the three files, which are
// UTF-8 in text mode (CR LF). Every text written into XML is escaped, and the
// project name loses path separators and "..", so that TARGET cannot place a
// file outside the output folder.
//
// Nothing here throws.
#include <cstddef>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

#define QT_PRO_LINE_MAX 1999  // characters of one read line, its '\n' included

// What the reader collects from one project file. Texts are UTF-8.
struct qt_pro_info_s {
  bool hasTarget = false;  // a TARGET line with a value was read
  std::string name;        // the last TARGET value, cleaned (see QtProCleanName)
  std::string templ;       // the last TEMPLATE value
  std::string defines;     // each DEFINES item followed by ";"
  std::string includes;    // each INCLUDEPATH item followed by ";", "$$PWD/" removed
  std::vector<std::string> projectEntries;  // "\t<ClCompile Include=\"...\"/>\n" ..., escaped
  std::vector<std::string> filterEntries;   // the same items in the filters file's form
};

// Reads a project file's bytes (`size` bytes; zero bytes end a line's text).
// Null or empty bytes give an empty record. Never fails otherwise.
BRENNIC_API void QtProReadText(const char* bytes, size_t size, qt_pro_info_s* out);

// A project name fit for a file name: every '/' and '\' and every ".." removed,
// blanks at both ends trimmed.
BRENNIC_API std::string QtProCleanName(const std::string& name);

// Converts `proFile` into "<outPrefix><name>.sln", ".vcxproj" and
// ".vcxproj.filters" (the prefix ends with a separator and is used as it is).
// The name is TARGET, else `defaultName` (both cleaned); `unused` is ignored;
// `qtVersion` (null: empty) names the Qt install "<version>_msvc2017_64".
// Returns 3 when the three files were written; 0 when proFile, outPrefix or
// defaultName is null, the project file cannot be opened, the cleaned name is
// empty, or an output file cannot be created or written (files already made
// are closed and left as they are).
BRENNIC_CAPI int GfxConvertQtPro2VcProject(const TCHAR* proFile, const TCHAR* outPrefix, const TCHAR* defaultName,
                                           int unused, const TCHAR* qtVersion);
