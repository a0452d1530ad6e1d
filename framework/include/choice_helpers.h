#pragma once
// Filling and reading the selection controls of the system's windows: standard
// combo boxes, property-grid choices, report-column choices and edit boxes.
//
// Constraint text: items separated by a separator character (';' for
// GfxComboBoxResetConstraints, the caller's for the others), each at most 199
// characters (longer is cut). An item is split at its first ':' into a value
// part and a caption part, both trimmed (StrSplitText2); an item without ':'
// is all value part. A value part is numeric when it starts with '+', '-' or
// a digit (report columns: a digit only). Empty items are skipped and not
// counted. Results count the items read.
#include <map>

#include "brennic_api.h"
#include "platform/base/types.h"

class CComboBox;
class CEdit;
class CXTPPropertyGridItemConstraints;
class CXTPReportRecordItemEditOptions;
class CXTPReportColumns;

// ---- standard combo boxes
// Adds the text with the data, selected when data equals the current value;
// its index (-1 for a null combo).
BRENNIC_CAPI int GfxAddTextToCombo(CComboBox* combo, const TCHAR* text, DWORD_PTR data, int curValue);
BRENNIC_CAPI int GfxComboBoxAddTextValue(CComboBox* combo, const TCHAR* text, DWORD_PTR data, int curValue);
// The index of the first item whose text, cut at its first '/' and with
// trailing blanks removed, equals either text ignoring case (item texts read
// up to 499 characters); -1 when none, for a null combo or two null texts.
// With `select` a found item that is not selected yet is selected.
BRENNIC_CAPI int GfxComboBoxFindText(CComboBox* combo, const TCHAR* text, const TCHAR* text2, BOOL select);
// The data of the selected item; the default when nothing is selected or the
// combo is null (GfxComboBoxGetCurValue also when it has no window).
BRENNIC_CAPI int GfxComboBoxGetCurValue(CComboBox* combo, int defValue);
BRENNIC_CAPI int GfxComboBoxGetSelectedItemData(CComboBox* combo, int defValue);
// Selects the first item whose data equals the value; its index or -1.
BRENNIC_CAPI int GfxComboBoxSetCurSelByValue(CComboBox* combo, int value);
// Empties the combo, adds `firstItem` (data 0, selected) when given, then the
// items of the ';' list: a numeric item shows its caption with the number as
// data; another shows its caption (its value part when the caption is empty)
// with data 0; an item without ':' shows its text with its 1-based position
// as data. A value part starting with '*' marks the default item. An item is
// selected when it is the default, its number equals `curValue`, its shown
// text equals `curText` ignoring case, or (an item without ':') it is the
// first item; the last selection wins. With `selectFirst` and no list item
// selected, the first list item is. Writes the selected index (or -1) to
// `selIndex` (when given); a null combo gives 0 and -1.
BRENNIC_CAPI int GfxComboBoxResetConstraints(CComboBox* combo, const TCHAR* constraints, const TCHAR* firstItem,
                                             int curValue, const TCHAR* curText, int* selIndex, BOOL selectFirst);
// Empties the combo and adds the names of the local printers (CUPS queues);
// selects the one equal to `printerName` ignoring case, else the first.
// Returns the number of printers.
BRENNIC_CAPI int GfxEnumPrinterList(CComboBox* combo, const TCHAR* printerName);

// ---- property grid and report columns
// Removes all choices, adds `firstItem` (data 0) when given, then the items:
// a numeric item with its caption (even empty) and the number, another with
// its caption (or value part) and its 1-based position.
BRENNIC_CAPI int GfxXTPPropertyGridItemResetConstraints(CXTPPropertyGridItemConstraints* constraints,
                                                        const TCHAR* text, TCHAR separator, const TCHAR* firstItem,
                                                        int ignored);
// One choice per map entry (text, key) after the first item; the first key
// (0 for an empty map) to `firstKey`; returns the number of entries.
BRENNIC_CAPI int GfxXTPPropertyGridItemResetByStringMap(CXTPPropertyGridItemConstraints* constraints,
                                                        std::map<DWORD, TCHAR*>* map, const TCHAR* firstItem,
                                                        int ignored, DWORD* firstKey);
// Replaces the choices: an item whose value part starts with a digit has the
// number as data and makes the next automatic value the number + 1; another
// shows its caption (or value part) with the greater of the next automatic
// value and its 1-based position. Sets m_bAllowEdit and m_bConstraintEdit.
BRENNIC_CAPI int GfxXTPReportItemEditOptionsResetByConstraints(CXTPReportRecordItemEditOptions* options,
                                                               const TCHAR* text, TCHAR separator,
                                                               const TCHAR* firstItem, int ignored, BOOL allowEdit,
                                                               BOOL choicesOnly);
// The same for the edit options of the column with that item index (0 when absent).
BRENNIC_CAPI int GfxXTPReportItemEditOptionsResetByConstraints2(CXTPReportColumns* columns, int column,
                                                                const TCHAR* text, TCHAR separator,
                                                                const TCHAR* firstItem, int ignored, BOOL allowEdit,
                                                                BOOL choicesOnly);
// The map form: one choice per entry (text, key); returns the number of entries.
BRENNIC_CAPI int GfxXTPReportItemEditOptionsResetByStringMap(CXTPReportRecordItemEditOptions* options,
                                                             std::map<DWORD, TCHAR*>* map, const TCHAR* firstItem,
                                                             int ignored, BOOL allowEdit, BOOL choicesOnly);
BRENNIC_CAPI int GfxXTPReportItemEditOptionsResetByStringMap2(CXTPReportColumns* columns, int column,
                                                              std::map<DWORD, TCHAR*>* map, const TCHAR* firstItem,
                                                              int ignored, BOOL allowEdit, BOOL choicesOnly);

// ---- edit boxes
// The number at the start of the box's text (read up to 29 characters; a ','
// ends it); the default for a null edit.
BRENNIC_CAPI int GfxEditGetIntValue(CEdit* edit, int defValue);
// Writes the number with "%d" up to 1000, above with thousands separators.
BRENNIC_CAPI void GfxEditSetIntValue(CEdit* edit, int value);
