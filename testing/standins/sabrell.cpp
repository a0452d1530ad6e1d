// The PDF library the launcher loads from its program folder (the product's
// own has no counterpart here): the text of every page through poppler's C++
// interface, in the form launcher/pdf_text_list.h describes.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "pdf_text_list.h"

extern "C" __attribute__((visibility("default"))) int GfxLoadTextListFromPDF(const char16_t* pdfPath,
                                                                              char16_t*** pages);
static_assert(std::is_same_v<decltype(&GfxLoadTextListFromPDF), GfxLoadTextListFromPDF_t>);

namespace {

// UTF-16 path in the system's form -> the native UTF-8 path.
std::string NativePath(const char16_t* path) {
  poppler::ustring u;
  for (const char16_t* p = path; *p; ++p) u.push_back(*p == u'\\' ? u'/' : static_cast<unsigned short>(*p));
  const poppler::byte_array bytes = u.to_utf8();
  return std::string(bytes.begin(), bytes.end());
}

char16_t* CopyText(const poppler::ustring& text) {
  auto* out = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
  if (!out) return nullptr;
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char16_t>(text[i]);
  out[text.size()] = 0;
  return out;
}

void Quiet(const std::string&, void*) {}

}  // namespace

int GfxLoadTextListFromPDF(const char16_t* pdfPath, char16_t*** pages) {
  if (!pages) return -1;
  *pages = nullptr;
  if (!pdfPath || !*pdfPath) return -1;
  poppler::set_debug_error_function(&Quiet, nullptr);
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(NativePath(pdfPath)));
  if (!doc || doc->is_locked()) return -1;
  const int count = doc->pages();
  if (count <= 0) return 0;
  auto* list = static_cast<char16_t**>(std::calloc(static_cast<size_t>(count), sizeof(char16_t*)));
  if (!list) return -1;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<poppler::page> page(doc->create_page(i));
    poppler::ustring text;
    if (page) text = page->text(page->page_rect(), poppler::page::physical_layout);
    list[i] = CopyText(text);
    if (!list[i]) {
      PdfFreeTextList(list, i);
      return -1;
    }
  }
  *pages = list;
  return count;
}
