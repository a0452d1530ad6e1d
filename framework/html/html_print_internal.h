#pragma once
// Shared between the HTML print and conversion sources; not exported.
#include <string>

#include "platform/base/types.h"

namespace kv_html {

// The "in" address of an image conversion: a URL as it is, a local path in the
// file system's form; ANSI code page. Empty for an empty text.
std::string LibraryAddress(const TCHAR* pathOrUrl);
// The "page" of a PDF conversion: a URL with every '\' a '/', a local path as
// "file:///..." (absolute); ANSI code page. Empty for an empty text.
std::string PdfPageAddress(const TCHAR* pathOrUrl);

// Runs the image optimiser on a written image (white, 24 bits, flags 16, the
// merge image when given, a ".org" backup when asked). wideOutputName: the
// image path is passed as the optimiser's output name too.
void OptimiseImage(const TCHAR* imagePath, const TCHAR* mergeImage, bool keepOriginal, bool wideOutputName);

}  // namespace kv_html
