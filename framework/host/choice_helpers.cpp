// Filling and reading standard combo boxes, property-grid and report-column
// choices and edit boxes from constraint texts and maps.
#include "choice_helpers.h"

#include <cstdio>
#include <string>

#include "constraint_items.h"
#include "platform/base/tchar.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "platform/kits/report/report_model.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/printer.h"
#include "str_number.h"
#include "str_parts.h"

namespace korvath::host {

int ForEachConstraintItem(const TCHAR* text, TCHAR separator, const std::function<void(const ConstraintItem&)>& each) {
  if (!text) return 0;
  const std::u16string_view all(text);
  int count = 0;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(separator, start);
    if (end == std::u16string_view::npos) end = all.size();
    const std::u16string item(all.substr(start, std::min<size_t>(end - start, 199)));
    start = end + 1;
    TCHAR first[200] = {}, second[200] = {}, rest[200] = {};
    const int parts = StrSplitText2(item.c_str(), first, second, u':', FALSE, rest);
    if (parts == 0) continue;
    ConstraintItem c;
    c.hasColon = parts == 2;
    c.value = first;
    c.caption = second;
    if (parts == 1 && c.value[0] == u':') {  // an empty value part: the caption is all behind the ':'
      c.hasColon = true;
      std::u16string caption = c.value.substr(1);
      while (!caption.empty() && (caption[0] == u' ' || caption[0] == u'\t')) caption.erase(0, 1);
      c.value.clear();
      c.caption = caption;  // the item was trimmed at its end already
    }
    if (c.value.empty() && c.caption.empty()) continue;  // blanks only
    c.position = ++count;
    each(c);
  }
  return count;
}

int ConstraintNumber(const std::u16string& value) { return ttoi(value.c_str()); }

std::vector<std::u16string> LocalPrinterNames() {
  std::vector<std::u16string> names;
  for (const platform::ui::PrinterInfo& p : platform::ui::EnumPrinters())
    if (p.driverName == PRINTER_CUPS_DRIVER) names.push_back(p.deviceName);  // not the PDF writer
  return names;
}

}  // namespace korvath::host

using korvath::host::ConstraintItem;
using korvath::host::ForEachConstraintItem;
using korvath::host::IsDigitFirst;
using korvath::host::IsSignedNumeric;

namespace {

std::u16string CaptionOrValue(const ConstraintItem& c) { return c.caption.empty() ? c.value : c.caption; }

// The item's text as GfxComboBoxFindText compares it: up to 499 characters,
// cut at the first '/', trailing blanks removed.
std::u16string ComparableText(CComboBox* combo, int index) {
  std::u16string text = combo->GetLBText(index).substr(0, 499);
  if (size_t slash = text.find(u'/'); slash != std::u16string::npos) text.resize(slash);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.pop_back();
  return text;
}

}  // namespace

int GfxAddTextToCombo(CComboBox* combo, const TCHAR* text, DWORD_PTR data, int curValue) {
  return GfxComboBoxAddTextValue(combo, text, data, curValue);
}

int GfxComboBoxAddTextValue(CComboBox* combo, const TCHAR* text, DWORD_PTR data, int curValue) {
  if (!combo) return -1;
  const int index = combo->AddString(text ? text : u"");
  if (index < 0) return index;
  combo->SetItemData(index, data);
  if (static_cast<int>(data) == curValue) combo->SetCurSel(index);
  return index;
}

int GfxComboBoxFindText(CComboBox* combo, const TCHAR* text, const TCHAR* text2, BOOL select) {
  if (!combo || (!text && !text2)) return -1;
  const int count = combo->GetCount();
  for (int i = 0; i < count; ++i) {
    const std::u16string item = ComparableText(combo, i);
    if ((text && tcsicmp(item.c_str(), text) == 0) || (text2 && tcsicmp(item.c_str(), text2) == 0)) {
      if (select && combo->GetCurSel() != i) combo->SetCurSel(i);
      return i;
    }
  }
  return -1;
}

int GfxComboBoxGetCurValue(CComboBox* combo, int defValue) {
  if (!combo || !combo->GetSafeHwnd()) return defValue;
  return GfxComboBoxGetSelectedItemData(combo, defValue);
}

int GfxComboBoxGetSelectedItemData(CComboBox* combo, int defValue) {
  if (!combo) return defValue;
  const int sel = combo->GetCurSel();
  return sel < 0 ? defValue : static_cast<int>(combo->GetItemData(sel));
}

int GfxComboBoxSetCurSelByValue(CComboBox* combo, int value) {
  if (!combo) return -1;
  const int count = combo->GetCount();
  for (int i = 0; i < count; ++i)
    if (static_cast<int>(combo->GetItemData(i)) == value) {
      combo->SetCurSel(i);
      return i;
    }
  return -1;
}

int GfxComboBoxResetConstraints(CComboBox* combo, const TCHAR* constraints, const TCHAR* firstItem, int curValue,
                                const TCHAR* curText, int* selIndex, BOOL selectFirst) {
  if (!combo) {
    if (selIndex) *selIndex = -1;
    return 0;
  }
  combo->ResetContent();
  int sel = -1;
  if (firstItem && *firstItem) {
    sel = combo->AddString(firstItem);
    combo->SetItemData(sel, 0);
  }
  int listSel = -1, firstListIndex = -1;
  const int count = ForEachConstraintItem(constraints, u';', [&](const ConstraintItem& item) {
    std::u16string value = item.value;
    const bool isDefault = !value.empty() && value[0] == u'*';
    if (isDefault) value.erase(0, 1);
    std::u16string shown;
    DWORD_PTR data = 0;
    bool matches = isDefault;
    if (!item.hasColon) {
      shown = value;
      data = static_cast<DWORD_PTR>(item.position);
      matches = matches || item.position == 1;
    } else if (IsSignedNumeric(value)) {
      shown = item.caption;
      const int number = korvath::host::ConstraintNumber(value);
      data = static_cast<DWORD_PTR>(static_cast<INT_PTR>(number));
      matches = matches || number == curValue;
    } else {
      shown = item.caption.empty() ? value : item.caption;
    }
    if (curText && tcsicmp(shown.c_str(), curText) == 0) matches = true;
    const int index = combo->AddString(shown.c_str());
    combo->SetItemData(index, data);
    if (firstListIndex < 0) firstListIndex = index;
    if (matches) listSel = index;
  });
  if (listSel < 0 && selectFirst) listSel = firstListIndex;
  if (listSel >= 0) sel = listSel;
  combo->SetCurSel(sel);
  if (selIndex) *selIndex = sel;
  return count;
}

int GfxEnumPrinterList(CComboBox* combo, const TCHAR* printerName) {
  return korvath::host::FillPrinterCombo(combo, printerName);
}

int GfxXTPPropertyGridItemResetConstraints(CXTPPropertyGridItemConstraints* constraints, const TCHAR* text,
                                           TCHAR separator, const TCHAR* firstItem, int) {
  if (!constraints) return 0;
  constraints->RemoveAll();
  if (firstItem) constraints->AddConstraint(firstItem, 0);
  return ForEachConstraintItem(text, separator, [&](const ConstraintItem& item) {
    if (IsSignedNumeric(item.value))
      constraints->AddConstraint(item.caption.c_str(),
                                 static_cast<DWORD_PTR>(static_cast<INT_PTR>(korvath::host::ConstraintNumber(item.value))));
    else
      constraints->AddConstraint(CaptionOrValue(item).c_str(), static_cast<DWORD_PTR>(item.position));
  });
}

int GfxXTPPropertyGridItemResetByStringMap(CXTPPropertyGridItemConstraints* constraints, std::map<DWORD, TCHAR*>* map,
                                           const TCHAR* firstItem, int, DWORD* firstKey) {
  if (firstKey) *firstKey = 0;
  if (!constraints) return 0;
  constraints->RemoveAll();
  if (firstItem) constraints->AddConstraint(firstItem, 0);
  if (!map) return 0;
  for (auto& [key, text] : *map) constraints->AddConstraint(text, key);
  if (firstKey && !map->empty()) *firstKey = map->begin()->first;
  return static_cast<int>(map->size());
}

namespace {

// Empties the choices of a cell's edit options, sets how it edits and adds
// `firstItem` (when given) as choice 0; the choices.
CXTPReportRecordItemConstraints* ResetEditOptions(CXTPReportRecordItemEditOptions* options, const TCHAR* firstItem,
                                                  BOOL allowEdit, BOOL choicesOnly) {
  CXTPReportRecordItemConstraints* constraints = options->GetConstraints();
  constraints->RemoveAll();
  options->m_bAllowEdit = allowEdit;
  options->m_bConstraintEdit = choicesOnly;
  if (firstItem) constraints->Add(firstItem, 0);
  return constraints;
}

}  // namespace

int GfxXTPReportItemEditOptionsResetByConstraints(CXTPReportRecordItemEditOptions* options, const TCHAR* text,
                                                  TCHAR separator, const TCHAR* firstItem, int, BOOL allowEdit,
                                                  BOOL choicesOnly) {
  if (!options) return 0;
  CXTPReportRecordItemConstraints* constraints = ResetEditOptions(options, firstItem, allowEdit, choicesOnly);
  long long next = 0;
  return ForEachConstraintItem(text, separator, [&](const ConstraintItem& item) {
    if (IsDigitFirst(item.value)) {
      const int number = korvath::host::ConstraintNumber(item.value);
      constraints->Add(item.caption.c_str(), static_cast<DWORD_PTR>(static_cast<INT_PTR>(number)));
      next = static_cast<long long>(number) + 1;
    } else {
      constraints->Add(CaptionOrValue(item).c_str(),
                       static_cast<DWORD_PTR>(std::max<long long>(next, item.position)));
    }
  });
}

int GfxXTPReportItemEditOptionsResetByConstraints2(CXTPReportColumns* columns, int column, const TCHAR* text,
                                                   TCHAR separator, const TCHAR* firstItem, int ignored,
                                                   BOOL allowEdit, BOOL choicesOnly) {
  CXTPReportColumn* c = columns ? columns->Find(column) : nullptr;
  if (!c) return 0;
  return GfxXTPReportItemEditOptionsResetByConstraints(c->GetEditOptions(), text, separator, firstItem, ignored,
                                                       allowEdit, choicesOnly);
}

int GfxXTPReportItemEditOptionsResetByStringMap(CXTPReportRecordItemEditOptions* options,
                                                std::map<DWORD, TCHAR*>* map, const TCHAR* firstItem, int,
                                                BOOL allowEdit, BOOL choicesOnly) {
  if (!options) return 0;
  CXTPReportRecordItemConstraints* constraints = ResetEditOptions(options, firstItem, allowEdit, choicesOnly);
  if (!map) return 0;
  for (auto& [key, text] : *map) constraints->Add(text ? text : u"", key);
  return static_cast<int>(map->size());
}

int GfxXTPReportItemEditOptionsResetByStringMap2(CXTPReportColumns* columns, int column, std::map<DWORD, TCHAR*>* map,
                                                 const TCHAR* firstItem, int ignored, BOOL allowEdit,
                                                 BOOL choicesOnly) {
  CXTPReportColumn* c = columns ? columns->Find(column) : nullptr;
  if (!c) return 0;
  return GfxXTPReportItemEditOptionsResetByStringMap(c->GetEditOptions(), map, firstItem, ignored, allowEdit,
                                                     choicesOnly);
}

int GfxEditGetIntValue(CEdit* edit, int defValue) {
  if (!edit) return defValue;
  TCHAR text[30] = {};
  edit->GetWindowText(text, 30);
  return ttoi(text);  // stops at a thousands separator
}

void GfxEditSetIntValue(CEdit* edit, int value) {
  if (!edit) return;
  TCHAR text[64] = {};
  if (value <= 1000) {
    char narrow[16];
    std::snprintf(narrow, sizeof narrow, "%d", value);
    for (int i = 0; narrow[i]; ++i) text[i] = static_cast<TCHAR>(narrow[i]);
  } else {
    StrFormatNumber2(value, 0, text, nullptr);
  }
  edit->SetWindowText(text);
}
