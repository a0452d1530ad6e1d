#pragma once
// Toolbar controls made for the views' toolbars, and the fillers and readers
// of toolbar combo boxes. Controls are made unattached: the caller adds them
// to its toolbar's CXTPControls. Constraint texts read as in choice_helpers.h.
#include <map>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/kits/commandbars/commandbars.h"
#include "user_group_info.h"

class CDateTimeCtrl;
class CWnd;

// ---- making controls
// Style, width, drop-down-list style, a drop-down list as wide as the
// control; caption and tooltip when given.
BRENNIC_CAPI CXTPControlComboBox* GfxCreateXTPToolbarComboBox(int width, const TCHAR* caption, const TCHAR* tooltip,
                                                              XTPButtonStyle style, BOOL dropDownList);
BRENNIC_CAPI CXTPControlCheckBox* GfxCreateXTPToolbarCheckBox(int width, const TCHAR* caption, const TCHAR* tooltip,
                                                              XTPButtonStyle style);
// The caption is also the tooltip.
BRENNIC_CAPI CXTPControlProgress* GfxCreateXTPToolbarProgressCtrl(int width, const TCHAR* caption,
                                                                  XTPButtonStyle style);
// Style, width, edit option, caption (when given), hint and initial text;
// read-only unless editable; the edit style gets ES_READONLY when not
// editable, ES_PASSWORD with `password`, and ES_MULTILINE | ES_AUTOVSCROLL |
// ES_WANTRETURN when `multiLine` is 1.
BRENNIC_CAPI CXTPControlEdit* GfxCreateXTPToolbarEditCtrl(int width, const TCHAR* caption, const TCHAR* text,
                                                          const TCHAR* hint, XTPButtonStyle style, BOOL editable,
                                                          int editOption, BOOL password, int multiLine);
// The same, starting with the number written with "%d".
BRENNIC_CAPI CXTPControlEdit* GfxCreateXTPToolbarEditCtrlWithInt(int width, const TCHAR* caption, int number,
                                                                 const TCHAR* hint, XTPButtonStyle style,
                                                                 BOOL editable, int editOption, BOOL password);
// Creates the date-time control as a visible, bordered tab-stop child of
// `parent` with a check box (DTS_SHOWNONE; with `withTime` the time format
// "hh':'mm':'ss tt"), and wraps it as a custom control with that style, id and
// the manual-update flag. A check state of 0 or 1 is passed as the
// DTM_SETSYSTEMTIME flag with no time. Null when the window cannot be made.
BRENNIC_CAPI CXTPControlCustom* GfxCreateXTPToolbarDateCtrl(UINT id, CDateTimeCtrl* control, CWnd* parent, int width,
                                                            int height, XTPButtonStyle style, int checkState,
                                                            BOOL withTime);
// Shows or hides the control with that id; the control, or null.
BRENNIC_CAPI CXTPControl* GfxXTPToolbarSetVisibleById(CXTPControls* controls, int id, BOOL visible);

// ---- toolbar combo boxes
// Adds the text with the data, selected when data equals the current value; its index (-1 for null).
BRENNIC_CAPI int GfxXTPComboBoxAddTextValue(CXTPControlComboBox* combo, const TCHAR* text, DWORD_PTR data,
                                            int curValue);
// The selected item's data, or the default.
BRENNIC_CAPI int GfxXTPComboBoxGetCurValue(CXTPControlComboBox* combo, int defValue);
// Select the first item with that data / that text ignoring case; index or -1.
BRENNIC_CAPI int GfxXTPComboBoxSetCurSelByValue(CXTPControlComboBox* combo, int value);
BRENNIC_CAPI int GfxXTPComboBoxSetCurSelByText(CXTPControlComboBox* combo, const TCHAR* text);
// Empties the combo when `reset` is set; adds `firstItem` (data 0, selected)
// when given; then the items: a numeric item shows its caption (even empty)
// with the number as data and is selected when the number equals
// `curValue`; another shows its caption, else its value part, with data 0,
// and is skipped when both are empty. With `insertAt` 0 or more the items
// are inserted from that position on, else appended. The number of items read.
BRENNIC_CAPI int GfxXTPComboBoxResetConstraints(CXTPControlComboBox* combo, const TCHAR* text, TCHAR separator,
                                                const TCHAR* firstItem, int curValue, BOOL reset, int insertAt);
// The 8-bit list form: a numeric item shows the number through `format` (one
// integer conversion, such as "%d" or "%03d"; any other format is taken as
// "%d"); another shows its value part.
BRENNIC_CAPI int GfxXTPComboBoxResetConstraintsA(CXTPControlComboBox* combo, const char* text, const char* format,
                                                 char separator, const TCHAR* firstItem, int curValue, BOOL reset,
                                                 int insertAt);
// Empties the combo, adds the first item (data 0, selected) when given and
// one item per entry in key order, selecting the one whose data equals
// `curValue`. Text and data: the map's text and key; for users the name and
// the user index. Each returns twice the number of entries.
BRENNIC_CAPI int GfxXTPComboBoxResetConstraintsByStringMap(CXTPControlComboBox* combo, std::map<DWORD, TCHAR*>* map,
                                                           const TCHAR* firstItem, int curValue);
BRENNIC_CAPI int GfxXTPComboBoxResetConstraintsByUserList(CXTPControlComboBox* combo,
                                                          std::map<DWORD, user_info_s*>* users,
                                                          const TCHAR* firstItem, int curValue);
BRENNIC_CAPI int GfxXTPComboBoxResetConstraintsByUserIdList(CXTPControlComboBox* combo, user_info_text_map_t* users,
                                                            const TCHAR* firstItem, int curValue);
// GfxEnumPrinterList for a toolbar combo box.
BRENNIC_CAPI int GfxEnumPrinterList2(CXTPControlComboBox* combo, const TCHAR* printerName);

// ---- outlook bar
// An outlook-bar folder table: per folder its string resource id (also the
// group id), the number of its items and the items; per item the image
// (command) id, the item id (also its string resource id) and the icon
// resource id.
struct FOLDER_ITEM_DEF_s {
  DWORD imageId;
  DWORD itemId;
  DWORD iconId;
};
struct FOLDER_DEF_s {
  DWORD folderId;
  DWORD itemCount;
  const FOLDER_ITEM_DEF_s* items;
};
class CXTPTaskPanel;
// Creates the task panel as a visible child, stores the notify window's
// handle and the two layout numbers in it, sets the list behaviour, allows
// dragging, adds one group per folder and one link item per folder item (with
// its icon), and expands folder `expand` when it is within the table.
// 1, or 0 when the window cannot be made.
BRENNIC_CAPI int GfxOutlookBarCreate(CXTPTaskPanel* panel, CWnd* parent, CWnd* notify, const RECT* rect, UINT id,
                                     const FOLDER_DEF_s* folders, int folderCount, int expand, int layout1,
                                     int layout2);
