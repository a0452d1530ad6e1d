#pragma once
// The optional PDF library "Sabrell" beside the launcher: one C export that
// gives the text of a PDF file, one text per page. The launcher loads the
// library from its program folder by full path only ("<folder>Sabrell.dll",
// found as Sabrell.so) and looks the function up by name; either may be
// missing, and the PDF text search then reports that.
//
// Contract of GfxLoadTextListFromPDF(pdfPath, pages):
//   - pdfPath is a UTF-16 path in the system's form ('\' or '/').
//   - The result is the number of pages; 0 for a document without pages and
//     below 0 when the file cannot be read as a PDF. *pages is set on every
//     return: null unless the result is above 0.
//   - *pages is a malloc'ed array of `result` malloc'ed, NUL-terminated UTF-16
//     texts, lines ending in '\n'. The caller frees each text and the array
//     with free() (PdfFreeTextList does both).
#include <cstdlib>

extern "C" {
typedef int (*GfxLoadTextListFromPDF_t)(const char16_t* pdfPath, char16_t*** pages);
}

#define KV_PDF_LIBRARY_NAME u"Sabrell.dll"
#define KV_PDF_TEXT_LIST_FUNC "GfxLoadTextListFromPDF"

// Frees a page list the function gave back.
inline void PdfFreeTextList(char16_t** pages, int count) {
  if (!pages) return;
  for (int i = 0; i < count; ++i) std::free(pages[i]);
  std::free(pages);
}
