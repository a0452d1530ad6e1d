#pragma once
// The items of a constraint text, as the choice fillers read them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/tchar.h"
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

// Refills a combo box (a dialog's or a command bar's) with the printer names,
// selecting `printerName` (compared without case) or else the first; the
// number of names.
template <typename Combo>
int FillPrinterCombo(Combo* combo, const TCHAR* printerName) {
  if (!combo) return 0;
  combo->ResetContent();
  int sel = -1;
  const std::vector<std::u16string> names = LocalPrinterNames();
  for (const std::u16string& name : names) {
    const int index = combo->AddString(name.c_str());
    if (sel < 0 && printerName && tcsicmp(name.c_str(), printerName) == 0) sel = index;
  }
  if (!names.empty()) combo->SetCurSel(sel < 0 ? 0 : sel);
  return static_cast<int>(names.size());
}

}  // namespace korvath::host
