#pragma once
// Shared helpers of the XML reply readers (not installed).
#include <cstddef>
#include <string>

#include <tinyxml.h>

#include "platform/base/types.h"

namespace xml_reply_detail {

// Parses the UTF-16 reply (a leading U+FEFF skipped) as UTF-8. False on any
// parse error, a null or empty reply included (doc.ErrorId() then tells why).
bool ParseWide(TiXmlDocument& doc, const TCHAR* reply);

// The attribute's UTF-8 value, null when the element or the attribute is missing.
const char* Attr(const TiXmlElement* el, const char* name);

// Copies UTF-8 into a buffer of `capacity` units/bytes (NUL included), cut at
// a character boundary; a null source leaves an empty text. ANSI through the
// active code page.
void CopyUtf8AsWide(TCHAR* out, size_t capacity, const char* utf8);
void CopyUtf8AsAnsi(char* out, size_t capacity, const char* utf8);

}  // namespace xml_reply_detail
