#pragma once
// Text and file helpers shared by the Qt project writers (internal).
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace codegen_qt {

using u16 = std::u16string;

// Null-safe view.
inline std::u16string_view Str(const TCHAR* s) { return s ? std::u16string_view(s) : std::u16string_view(); }
// The folder with one trailing separator ('\' unless the text already uses '/').
u16 WithSep(std::u16string_view folder);
// Joins a folder and a relative name ('/' inside names is kept).
u16 Join(std::u16string_view folder, std::u16string_view name);
bool FileExists(std::u16string_view path);
bool FolderExists(std::u16string_view path);
// Writes the bytes through a temporary file renamed over `path` (folders made). True when written.
bool WriteBytes(std::u16string_view path, std::string_view bytes);
// UTF-8 of the text, with the byte-order mark first when `bom`.
bool WriteUtf8(std::u16string_view path, std::u16string_view text, bool bom);
// XML text of a value (&, <, >, ", ').
u16 XmlEscape(std::u16string_view text);
// A C++ string literal body (backslash, quote, control characters escaped).
u16 CppEscape(std::u16string_view text);
// Lower-case ASCII copy.
u16 Lower(std::u16string_view text);
// A C++ identifier from a text: letters, digits and '_' kept, others '_', a digit first led by '_'.
u16 Identifier(std::u16string_view text);
// A new UUID in braces, upper-case.
u16 NewBracedUuid();
// Appends a generated file to the list (C-heap copy); null list ignored.
void AddGenFile(std::vector<TCHAR*>* list, std::u16string_view path);

}  // namespace codegen_qt
