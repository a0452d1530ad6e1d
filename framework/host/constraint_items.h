#pragma once
// The items of a constraint text, as the choice fillers read them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace korvath::host {

struct ConstraintItem {
  int position = 0;      // 1-based among the non-empty items
  bool hasColon = false;  // split into value and caption parts
  std::u16string value;   // trimmed value part (the whole item without ':')
  std::u16string caption; // trimmed caption part
};

// Calls `each` for every non-empty item of `text` split at `separator`; each
// item is cut at 199 characters. Returns the number of items.
int ForEachConstraintItem(const TCHAR* text, TCHAR separator, const std::function<void(const ConstraintItem&)>& each);

// '+', '-' or a digit first.
inline bool IsSignedNumeric(std::u16string_view value) {
  return !value.empty() && (value[0] == u'+' || value[0] == u'-' || (value[0] >= u'0' && value[0] <= u'9'));
}
inline bool IsDigitFirst(std::u16string_view value) { return !value.empty() && value[0] >= u'0' && value[0] <= u'9'; }
int ConstraintNumber(const std::u16string& value);
// The queue names of the machine's printers (the PDF writer left out).
std::vector<std::u16string> LocalPrinterNames();

}  // namespace korvath::host
