#pragma once
// Pieces of the template expansions that the batch-file generator shares.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

namespace brennic_tmpl {

// When a guard is given to an expansion, a value that would change a command
// line (a name found in a folder or an item of an argument list holding one
// of " & | < > ^ % ` $ ; CR LF) is not filled in: its line is written as
// "REM " + the unfilled template and counted in `refused`.
struct LineGuard {
  int refused = 0;
};

bool HasCommandChars(const TCHAR* text);

// "%s\r\n" in UTF-8 or the ANSI code page.
void WriteLine(FILE* file, const TCHAR* line, BOOL utf8);

int Expand5Keywords(LPCTSTR templ, FILE* file, LPCTSTR key, LPCTSTR values, const LPCTSTR pairs[8], TCHAR separator,
                    BOOL utf8, LineGuard* guard);
int ExpandFilePaths(LPCTSTR templ, FILE* file, LPCTSTR pathKey, LPCTSTR baseFolder, LPCTSTR nameKey,
                    LPCTSTR slashDirKey, LPCTSTR backslashDirKey, const CStringArray* files,
                    const CStringArray* folders, BOOL utf8, LineGuard* guard);
int ExpandFileNames(LPCTSTR templ, FILE* file, LPCTSTR nameKey, LPCTSTR dirKey, LPCTSTR folder, LPCTSTR filter,
                    int walkFlags, BOOL utf8, LineGuard* guard);

// A text file decoded by the decoding rule: behind the UTF-8 mark UTF-8;
// otherwise by `encoding` (0 ANSI, 1 UTF-8, any other value: UTF-8 when the
// bytes are well-formed UTF-8, else ANSI). False for a missing or empty file.
struct LoadedText {
  std::u16string text;
  bool utf8 = false;
  bool mark = false;
};
bool LoadText(const TCHAR* path, int encoding, LoadedText* out);
// The bytes to write back: UTF-8 (with the mark when `mark`) or ANSI.
std::string EncodeText(const std::u16string& text, bool utf8, bool mark);

}  // namespace brennic_tmpl
