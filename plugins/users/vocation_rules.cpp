// The vacation view's year texts and dropped file names.
#include "vocation_rules.h"

#include <string>

#include "platform/base/format.h"
#include "platform/ui/window.h"

namespace gelphin {

std::vector<CString> VacationYearTexts(int year) {
  std::vector<CString> texts;
  for (int y = year; y >= year - 10; --y) texts.emplace_back(platform::StrFormatW(u"%d", y).c_str());
  return texts;
}

bool IsWorkbookFileName(const CString& name) {
  const std::u16string s(name.GetString());
  const size_t dot = s.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  std::u16string ext = s.substr(dot + 1);
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext == u"xls" || ext == u"xlsx";
}

std::vector<CString> ReadDroppedFileNames(HDROP drop, int* workbook) {
  std::vector<CString> names;
  if (workbook) *workbook = -1;
  if (!drop) return names;
  const UINT count = ::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFile(drop, i, nullptr, 0);
    std::u16string name(static_cast<size_t>(length) + 1, u'\0');
    name.resize(::DragQueryFile(drop, i, name.data(), length + 1));
    names.emplace_back(name.c_str());
    if (IsWorkbookFileName(names.back())) {
      if (workbook) *workbook = static_cast<int>(i);
      break;
    }
  }
  return names;
}

}  // namespace gelphin
