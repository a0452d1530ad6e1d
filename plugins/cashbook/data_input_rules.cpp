// The entry dialog's values: the amount texts of its money and remainder
// items.
#include <string_view>

#include "money_book.h"

namespace quordel {

bool ReadDialogAmount(const CString& text, int64_t* milli) {
  if (!milli) return false;
  CString trimmed = text;
  trimmed.Trim();
  // An item left empty is no amount given: zero.
  if (trimmed.IsEmpty()) {
    *milli = 0;
    return true;
  }
  return ParseMilli(std::u16string_view(trimmed.GetString(), static_cast<size_t>(trimmed.GetLength())), milli);
}

}  // namespace quordel
