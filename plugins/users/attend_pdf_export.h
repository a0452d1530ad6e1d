#pragma once
// An HTML text laid out as a PDF file (QTextDocument printed on a PDF
// QPrinter), for the attendance sheet's export.
#include <string>

#include "platform/base/cstring.h"

namespace gelphin {

// Writes `html` as the PDF file `path` (a system path). False with the reason
// in `why` (may be null) for an empty text or path, a missing folder, or a
// file that could not be written; a half-written file is not left behind.
bool WriteHtmlAsPdf(const CString& html, const std::u16string& path, CString* why);

}  // namespace gelphin
