#pragma once
// Helpers of the layout code generators: log callbacks, the Qt resource list,
// workbook sheet names for a toolbar combo, and the text forms of control
// types, flags and font styles.
#include <cstdio>
#include <map>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"
#include "ui_res_records.h"

class CXTPControlComboBox;

// The generators' log callbacks. The 8-bit one gets a UTF-8 line; the wide
// one a line, a progress value (percent, or -1 when unchanged) and a result
// code (0 information, above 0 success, below 0 an error). Their return
// values are not read.
typedef int (*callbackdef_cmd_log_text)(void* context, const char* text);
typedef int (*callbackdef_cmd_log_text2)(void* context, const TCHAR* text, int progress, int result);

// Sets the context and the two log callbacks the generators write to (each may be null: no log).
BRENNIC_CAPI void CodeGenSetCallbackPtr(void* context, callbackdef_cmd_log_text logText,
                                        callbackdef_cmd_log_text2 logText2);
// Writes a line through the callbacks set (8-bit first, then wide); 0 when none is set.
BRENNIC_CAPI int CodeGenLogText(const TCHAR* text, int progress, int result);

// Line of one resource in a Qt resource list.
#define CODEGEN_QRC_FILE_LINE "\t\t<file>res/%s</file>\n"
// Names already listed in a resource list: name (C heap, owned by the map) to count.
using codegen_res_name_map_t = std::map<TCHAR*, int, cmp_str>;
// Adds "\t\t<file>res/<name></file>\n" (UTF-8) to the resource-list stream once per
// name, and copies `sourcePath` to `targetFolder`/res/<name> when both are
// given (the folder made when missing). The names listed so far are those of
// `listed` when given (the name is added to it); else the stream is read back
// from its start (a stream opened for update). 1 when the line was added, 0
// when the name was listed already, -1 for a null stream, an empty name, a
// name that leaves the resource folder (absolute, a drive, a ".." part:
// nothing written) or a failed copy (the line is written before the copy is
// tried). '&', '<' and '>' of a name are written as XML entities.
BRENNIC_CAPI int CodeGenUIResCopyOrWrite(FILE* stream, const TCHAR* name, codegen_res_name_map_t* listed = nullptr,
                                         const TCHAR* sourcePath = nullptr, const TCHAR* targetFolder = nullptr);

// Empties the combo and fills it with the workbook's worksheet names in
// order; selects the sheet named `select` (without case; with `flags` bit 1
// and no such sheet, or with no name given, the first) and copies the
// selected name to `selected` (up to 259 characters; emptied first). Returns
// the number of names; -1 for a missing combo, path or unreadable workbook
// (the combo emptied).
BRENNIC_CAPI int CodeGenFillExcelSheetNames2(const TCHAR* path, CXTPControlComboBox* combo, const TCHAR* select,
                                             TCHAR* selected, int flags);

// Short variable-type code of a control type ("bm" background, "L" text, "i"
// image, "b" button, ...) into `out` (at least 3 characters); empty for a type
// without a code. The length of the code.
BRENNIC_CAPI int CodeGenGetVarTypeCode(int type, TCHAR* out);
// Widget class name of a control type (1 Background, 7 TextView, 10
// ImageView, 12 Button, 14 EditText, ...) into `out` (at least 64
// characters); `flags` (may be null) receives the class's flags (1 a
// background, 2 a text widget, 4 a container, 8 a clickable). Empty name and
// 0 flags for an unknown type. The length of the name.
BRENNIC_CAPI int CodeGenGetUIVarClassNameByType(int type, TCHAR* out, DWORD* flags);

// Control flag bits from words of a text, without case: "visible" 0x20,
// "click" 0x1, "border" 0x10, "readonly" 0x20000, "vertical" 0x80000,
// "horizontal" 0x8000000, "password" 0x1000000, "fill" 0x10000000, and
// 0x40000000 only when both "hidden" and "invisible" occur. 0 for null.
BRENNIC_CAPI UINT GetUICtrlFlagNumFromText(const TCHAR* text);
// The words of the flag bits, joined by ',' ("visible,click"), into `out`
// (at least 128 characters). The length.
BRENNIC_CAPI int GetUICtrlFlagTextFromNum(UINT flags, TCHAR* out);

// Parses a style text into font style (UI_FONT_*) and text format (UI_TEXT_*)
// flags. Items are joined by '+' (blanks and case ignored): B bold, XB
// extrabold, I italic, U underline, S strikeout, L left, C centre, R right,
// T top, VC vertically centred, VB bottom, W word break (multi-line), SL
// single line, NP no prefix, E end ellipsis, TAB tab stops, CALC calculate
// rectangle, BG background. "L+VC": left, vertically centred. Either output
// may be null. The number of items understood.
BRENNIC_CAPI int CodeGenGetFontAndTextStyleFromText(const TCHAR* text, UINT* fontStyle, UINT* textFormat);
// The style text of a font size, font style and text format: the items above
// in a fixed order (B, XB, I, U, S, then L/C/R, then T/VC/VB, then W, SL, NP,
// E, TAB, CALC, BG), joined by '+' ("B+C+VC"); L stands when neither C nor R
// is set, T when neither VC nor VB. A font size above 0 leads as "<n>pt"
// ("12pt+L+VC"; the parser passes over such an item); pass 0 for the style
// alone. Into `out` (at least 51 characters, cut there). The length.
BRENNIC_CAPI int CodeGenGetFontAndTextStyleByText(TCHAR* out, int fontSize, UINT fontStyle, UINT textFormat);
