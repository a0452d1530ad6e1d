#pragma once
// The option panel of the editor dialog (internal): one table of its controls
// by row, from which the dialog template's items are made and by which the
// layout places them; the move strip; text colours; the reports' column texts.
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/ui/dialog.h"

namespace png9panel {

enum Kind : BYTE { kLabel, kEdit, kButton, kCheck, kCombo };

struct Cell {
  int row_y;             // the row's y in pixels; 0: not in a row (move strip, hidden controls)
  UINT id;
  Kind kind;
  const char16_t* text;
  int width;
  int gap_before;        // pixels left free before the control
  int height;            // 0: the row's height
};

const std::vector<Cell>& Cells();
std::vector<platform::ui::DialogItemTemplate> MakeTemplateItems();
// Places every row control for a panel starting at x = panelX.
void PlaceRows(HWND dlg, int panelX);
// The move strip over the tab control's top right (brought to the top).
void PlaceMoveStrip(HWND dlg, int panelX);
// The text colour of a panel control (COLORREF), CLR_INVALID for the default.
COLORREF PanelTextColor(UINT id);
// Sheet names of a workbook in order; empty for an unreadable one.
std::vector<std::u16string> WorkbookSheetNames(const char16_t* path);

extern const char16_t kDesignReportColumns[];
extern const char16_t kPrintDataReportColumns[];

}  // namespace png9panel
