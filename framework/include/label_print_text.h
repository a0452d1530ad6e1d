#pragma once
// Label-printer command text of layout controls: one control, or the controls
// of a layout group joined, as ZPL (language 1, Zebra printers) or TSPL (any
// other language value). The editor's pair with the group's calibration is
// CPng9EditorDlg::GetLabelPrintTextByCtrl / GetLabelPrintTextByCtrls.
//
// Units: layout positions and sizes are tenths of a millimetre; they become
// dots through MM2DOT2 (label_print.h: value x dpi / 250.4 x the stored print
// scale). A dpi of 0 or less takes the settings' printer resolution (the
// stored module resolution when there are no settings or it is unset).
//
// The text printed: the value when given (not null), else the caption when
// not empty, else the title when set (also when empty), else the variable
// name; cut to LABEL_VALUE_MAX characters. Before it enters a command it is
// made harmless to the printer language: control characters (CR, LF, tab,
// any code below 32 and DEL) are dropped; in TSPL a '"' is written as \["];
// in ZPL a field holding '^' or '~' is written through field hex (^FH before
// ^FD, '^' as _5E, '~' as _7E, '_' as _5F). A text whose escaped command
// would not fit LABEL_CTRL_TEXT_SIZE is shortened by whole characters.
//
// Buffers: one control's command text takes at most LABEL_CTRL_TEXT_SIZE
// units with the terminator; a group's joined text at most
// LABEL_GROUP_TEXT_SIZE. A command that would pass the group's room is left
// out whole (later ones that still fit are kept) and not counted.
//
// Kinds (ctrl_type): 41 Code 128 barcode, 42 QR code, 43 Data Matrix, 44
// rectangle ("BOX x,y,right,bottom,thickness"; a TSPL "BAR" when ui_flags has
// UI_RES_FLAG_FILLED_BOX), 45 and 46 filled bars (TSPL only), 1 and 97 never
// printed by the group operations, any other a text line. Every command ends
// in "\r\n".
#include "brennic_api.h"
#include "platform/base/types.h"

struct app_run_setting_s;
struct ui_res_info_s;
struct ui_res_group_info_s;

// Room of one control's command text, the terminator included.
#define LABEL_CTRL_TEXT_SIZE 400
// Room of a group's joined command text, the terminator included.
#define LABEL_GROUP_TEXT_SIZE 500
// Characters of a control's text that are printed.
#define LABEL_VALUE_MAX 198
// Characters of a TSPL font name.
#define LABEL_FONT_NAME_MAX 49
// Printer languages.
#define LABEL_LANGUAGE_ZPL 1
#define LABEL_LANGUAGE_TSPL 2

// Writes the command text of `ctrl` into `out` (LABEL_CTRL_TEXT_SIZE units;
// emptied first; stays empty when the kind prints nothing in the language).
// `value` null takes the control's own text. offsetX and offsetY (layout
// units) are added to the position before conversion; the print start point,
// border and font settings play no part. 0 for a null control or buffer
// (nothing written), else 1.
BRENNIC_CAPI int GfxGetLabelPrintTextByCtrl(app_run_setting_s* setting, ui_res_info_s* ctrl, TCHAR* out,
                                            const TCHAR* value, int language, int dpi, int offsetX, int offsetY);

// Stores the resolution (dpi, or the settings' when 0 or less) as the module's
// printer resolution, then joins the commands of the group's controls in
// order (their own texts, offsets 0, 0, that resolution) into `out`
// (LABEL_GROUP_TEXT_SIZE units). Returns the number of controls whose command
// was written, 0 for an empty group; 0 and nothing written for a null group
// or buffer.
BRENNIC_CAPI int GfxGetLabelPrintTextByCtrls(app_run_setting_s* setting, ui_res_group_info_s* group, TCHAR* out,
                                             int language, int dpi);
