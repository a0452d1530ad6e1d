// Toolbar controls for the views and the toolbar combo-box fillers.
#include "toolbar_helpers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "constraint_items.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/kits/taskpanel/taskpanel.h"
#include "platform/sys/resources.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/loadimage.h"

using korvath::host::ConstraintItem;
using korvath::host::ConstraintNumber;
using korvath::host::ForEachConstraintItem;
using korvath::host::IsSignedNumeric;

namespace {

void CaptionAndTooltip(CXTPControl* control, const TCHAR* caption, const TCHAR* tooltip) {
  if (caption && *caption) control->SetCaption(caption);
  if (tooltip && *tooltip) control->SetTooltip(tooltip);
}

// Adds or inserts (at `*insertAt`, moving it on) one item; its index.
int Put(CXTPControlComboBox* combo, const std::u16string& text, DWORD_PTR data, int* insertAt) {
  int index;
  if (*insertAt >= 0) {
    index = combo->InsertString(*insertAt, text.c_str());
    *insertAt = index + 1;
  } else {
    index = combo->AddString(text.c_str());
  }
  combo->SetItemData(index, data);
  return index;
}

// Whether `format` holds exactly one integer conversion (flags, width and
// precision allowed) and otherwise only text and "%%".
bool IsOneIntFormat(const char* format) {
  if (!format) return false;
  int conversions = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    if (*++p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    if (!*p || !std::strchr("diuxXo", *p)) return false;
    ++conversions;
  }
  return conversions == 1;
}

template <typename Map, typename TextOf, typename DataOf>
int FillFromMap(CXTPControlComboBox* combo, Map* map, const TCHAR* firstItem, int curValue, TextOf textOf,
                DataOf dataOf) {
  if (!combo) return 0;
  combo->ResetContent();
  if (firstItem && *firstItem) {
    const int index = combo->AddString(firstItem);
    combo->SetItemData(index, 0);
    combo->SetCurSel(index);
  }
  if (!map) return 0;
  for (auto& [key, value] : *map) {
    const TCHAR* text = textOf(key, value);
    GfxXTPComboBoxAddTextValue(combo, text ? text : u"", dataOf(key, value), curValue);
  }
  return 2 * static_cast<int>(map->size());
}

}  // namespace

CXTPControlComboBox* GfxCreateXTPToolbarComboBox(int width, const TCHAR* caption, const TCHAR* tooltip,
                                                 XTPButtonStyle style, BOOL dropDownList) {
  auto* combo = new CXTPControlComboBox;
  combo->SetStyle(style);
  combo->SetWidth(width);
  combo->SetDropDownListStyle(dropDownList);
  combo->SetDropDownWidth(width);
  CaptionAndTooltip(combo, caption, tooltip);
  return combo;
}

CXTPControlCheckBox* GfxCreateXTPToolbarCheckBox(int width, const TCHAR* caption, const TCHAR* tooltip,
                                                 XTPButtonStyle style) {
  auto* check = new CXTPControlCheckBox;
  check->SetStyle(style);
  check->SetWidth(width);
  CaptionAndTooltip(check, caption, tooltip);
  return check;
}

CXTPControlProgress* GfxCreateXTPToolbarProgressCtrl(int width, const TCHAR* caption, XTPButtonStyle style) {
  auto* progress = new CXTPControlProgress;
  progress->SetStyle(style);
  progress->SetWidth(width);
  CaptionAndTooltip(progress, caption, caption);
  return progress;
}

CXTPControlEdit* GfxCreateXTPToolbarEditCtrl(int width, const TCHAR* caption, const TCHAR* text, const TCHAR* hint,
                                             XTPButtonStyle style, BOOL editable, int editOption, BOOL password,
                                             int multiLine) {
  auto* edit = new CXTPControlEdit;
  edit->SetStyle(style);
  edit->SetWidth(width);
  if (edit->GetEditOption() != editOption) edit->SetEditOption(editOption);
  if (caption && *caption) edit->SetCaption(caption);
  edit->SetEditHint(hint);
  edit->SetEditText(text);
  edit->SetReadOnly(!editable);
  DWORD editStyle = edit->GetEditStyle();
  if (!editable) editStyle |= ES_READONLY;
  if (password) editStyle |= ES_PASSWORD;
  if (multiLine == 1) editStyle |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  edit->SetEditStyle(editStyle);
  return edit;
}

CXTPControlEdit* GfxCreateXTPToolbarEditCtrlWithInt(int width, const TCHAR* caption, int number, const TCHAR* hint,
                                                    XTPButtonStyle style, BOOL editable, int editOption,
                                                    BOOL password) {
  const std::u16string text = platform::Utf8ToWide(std::to_string(number));
  return GfxCreateXTPToolbarEditCtrl(width, caption, text.c_str(), hint, style, editable, editOption, password, 0);
}

CXTPControlCustom* GfxCreateXTPToolbarDateCtrl(UINT id, CDateTimeCtrl* control, CWnd* parent, int width, int height,
                                               XTPButtonStyle style, int checkState, BOOL withTime) {
  if (!control) return nullptr;
  DWORD ctrlStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | DTS_SHOWNONE;
  if (withTime) ctrlStyle |= DTS_TIMEFORMAT;
  if (!control->Create(ctrlStyle, RECT{0, 0, width, height}, parent, id)) return nullptr;
  if (withTime) control->SetFormat(u"hh':'mm':'ss tt");
  CXTPControlCustom* custom = CXTPControlCustom::CreateControlCustom(control);
  custom->SetID(static_cast<int>(id));
  custom->SetStyle(style);
  custom->SetWidth(width);
  custom->SetFlags(custom->GetFlags() | xtpFlagManualUpdate);
  if (checkState == 0 || checkState == 1) control->SendMessage(DTM_SETSYSTEMTIME, static_cast<WPARAM>(checkState), 0);
  return custom;
}

CXTPControl* GfxXTPToolbarSetVisibleById(CXTPControls* controls, int id, BOOL visible) {
  CXTPControl* control = controls ? controls->FindControl(id) : nullptr;
  if (control) control->SetVisible(visible);
  return control;
}

int GfxXTPComboBoxAddTextValue(CXTPControlComboBox* combo, const TCHAR* text, DWORD_PTR data, int curValue) {
  if (!combo) return -1;
  const int index = combo->AddString(text);
  combo->SetItemData(index, data);
  if (static_cast<int>(data) == curValue) combo->SetCurSel(index);
  return index;
}

int GfxXTPComboBoxGetCurValue(CXTPControlComboBox* combo, int defValue) {
  if (!combo || combo->GetCurSel() < 0) return defValue;
  return static_cast<int>(combo->GetItemData(combo->GetCurSel()));
}

int GfxXTPComboBoxSetCurSelByValue(CXTPControlComboBox* combo, int value) {
  if (!combo) return -1;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (static_cast<int>(combo->GetItemData(i)) == value) return combo->SetCurSel(i);
  return -1;
}

int GfxXTPComboBoxSetCurSelByText(CXTPControlComboBox* combo, const TCHAR* text) {
  if (!combo || !text || !*text) return -1;
  const int index = combo->FindStringExact(-1, text);
  if (index >= 0) combo->SetCurSel(index);
  return index;
}

int GfxXTPComboBoxResetConstraints(CXTPControlComboBox* combo, const TCHAR* text, TCHAR separator,
                                   const TCHAR* firstItem, int curValue, BOOL reset, int insertAt) {
  if (!combo) return 0;
  if (reset) combo->ResetContent();
  if (firstItem && *firstItem) combo->SetCurSel(Put(combo, firstItem, 0, &insertAt));
  return ForEachConstraintItem(text, separator, [&](const ConstraintItem& item) {
    if (IsSignedNumeric(item.value)) {
      const int number = ConstraintNumber(item.value);
      const int index = Put(combo, item.caption, static_cast<DWORD_PTR>(static_cast<INT_PTR>(number)), &insertAt);
      if (number == curValue) combo->SetCurSel(index);
    } else {
      const std::u16string shown = item.caption.empty() ? item.value : item.caption;
      if (!shown.empty()) Put(combo, shown, 0, &insertAt);
    }
  });
}

int GfxXTPComboBoxResetConstraintsA(CXTPControlComboBox* combo, const char* text, const char* format, char separator,
                                    const TCHAR* firstItem, int curValue, BOOL reset, int insertAt) {
  if (!combo) return 0;
  if (reset) combo->ResetContent();
  if (firstItem && *firstItem) combo->SetCurSel(Put(combo, firstItem, 0, &insertAt));
  if (!text) return 0;
  const std::u16string wide = platform::AnsiToWide(text);
  const TCHAR wideSep = static_cast<TCHAR>(static_cast<unsigned char>(separator));
  const char* numberFormat = IsOneIntFormat(format) ? format : "%d";
  return ForEachConstraintItem(wide.c_str(), wideSep, [&](const ConstraintItem& item) {
    if (IsSignedNumeric(item.value)) {
      const int number = ConstraintNumber(item.value);
      char shown[64] = {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
      std::snprintf(shown, sizeof shown, numberFormat, number);
#pragma GCC diagnostic pop
      const int index = Put(combo, platform::AnsiToWide(shown), static_cast<DWORD_PTR>(static_cast<INT_PTR>(number)),
                            &insertAt);
      if (number == curValue) combo->SetCurSel(index);
    } else {
      Put(combo, item.value, 0, &insertAt);
    }
  });
}

int GfxXTPComboBoxResetConstraintsByStringMap(CXTPControlComboBox* combo, std::map<DWORD, TCHAR*>* map,
                                              const TCHAR* firstItem, int curValue) {
  return FillFromMap(
      combo, map, firstItem, curValue, [](DWORD, TCHAR* text) -> const TCHAR* { return text; },
      [](DWORD key, TCHAR*) { return static_cast<DWORD_PTR>(key); });
}

int GfxXTPComboBoxResetConstraintsByUserList(CXTPControlComboBox* combo, std::map<DWORD, user_info_s*>* users,
                                             const TCHAR* firstItem, int curValue) {
  return FillFromMap(
      combo, users, firstItem, curValue,
      [](DWORD, user_info_s* u) -> const TCHAR* { return u ? USER_TEXT(u, USER_SLOT_NAME) : nullptr; },
      [](DWORD, user_info_s* u) { return static_cast<DWORD_PTR>(u ? u->idx : 0); });
}

int GfxXTPComboBoxResetConstraintsByUserIdList(CXTPControlComboBox* combo, user_info_text_map_t* users,
                                               const TCHAR* firstItem, int curValue) {
  return FillFromMap(
      combo, users, firstItem, curValue,
      [](TCHAR*, user_info_s* u) -> const TCHAR* { return u ? USER_TEXT(u, USER_SLOT_NAME) : nullptr; },
      [](TCHAR*, user_info_s* u) { return static_cast<DWORD_PTR>(u ? u->idx : 0); });
}

int GfxEnumPrinterList2(CXTPControlComboBox* combo, const TCHAR* printerName) {
  if (!combo) return 0;
  combo->ResetContent();
  int sel = -1;
  const std::vector<std::u16string> names = korvath::host::LocalPrinterNames();
  for (const std::u16string& name : names) {
    const int index = combo->AddString(name.c_str());
    if (sel < 0 && printerName && tcsicmp(name.c_str(), printerName) == 0) sel = index;
  }
  if (!names.empty()) combo->SetCurSel(sel < 0 ? 0 : sel);
  return static_cast<int>(names.size());
}

int GfxOutlookBarCreate(CXTPTaskPanel* panel, CWnd* parent, CWnd* notify, const RECT* rect, UINT id,
                        const FOLDER_DEF_s* folders, int folderCount, int expand, int layout1, int layout2) {
  if (!panel || !rect) return 0;
  if (!panel->Create(WS_CHILD | WS_VISIBLE, *rect, parent, id)) return 0;
  panel->m_hNotifyWnd = notify ? notify->GetSafeHwnd() : nullptr;
  panel->m_nLayout1 = layout1;
  panel->m_nLayout2 = layout2;
  panel->SetBehaviour(xtpTaskPanelBehaviourList);
  panel->AllowDrag(TRUE);
  if (!folders) folderCount = 0;
  TCHAR text[256];
  for (int f = 0; f < folderCount; ++f) {
    const FOLDER_DEF_s& folder = folders[f];
    CXTPTaskPanelGroup* group = panel->AddGroup(static_cast<int>(folder.folderId));
    text[0] = 0;
    AfxLoadString(folder.folderId, text, 256);
    group->SetCaption(text);
    for (DWORD i = 0; folder.items && i < folder.itemCount; ++i) {
      const FOLDER_ITEM_DEF_s& def = folder.items[i];
      // The icon goes into the panel's image manager under the item's image id.
      panel->GetImageManager()->SetIcon(def.iconId, def.imageId);
      CXTPTaskPanelGroupItem* item = group->AddLinkItem(static_cast<int>(def.itemId), static_cast<int>(def.imageId));
      text[0] = 0;
      AfxLoadString(def.itemId, text, 256);
      item->SetCaption(text);
    }
  }
  if (expand >= 0 && expand < folderCount) panel->GetAt(expand)->SetExpanded(TRUE);
  return 1;
}
