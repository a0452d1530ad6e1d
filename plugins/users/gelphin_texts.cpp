// The plug-in's shared texts: the save result's string-table entry and its look-up.
#include "gelphin_texts.h"

#include <iterator>

#include "platform/sys/resources.h"

namespace gelphin {
namespace {

const platform::StringResource kSharedStrings[] = {
    {kStrSaveResult, kTextSaveResult},
};
const platform::StringTableRegistration kSharedStringTable(kSharedStrings, std::size(kSharedStrings));

}  // namespace

CString GelphinString(UINT id, const char16_t* fallback) {
  CString text;
  if (!text.LoadString(id) || text.IsEmpty()) text = fallback;
  return text;
}

}  // namespace gelphin
