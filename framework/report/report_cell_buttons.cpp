// Push buttons inside report cells: item controls of the report kit.
#include "report_cell_buttons.h"

#include "platform/kits/report/report_model.h"

void REPORT_CELL_ADD_BUTTON(CXTPReportRecordItem* cell, LPCTSTR caption, int iconIndex, int width, int height,
                            int alignment, int controlFlag) {
  if (!cell) return;
  CXTPReportRecordItemControls* controls = cell->GetItemControls();
  CXTPReportRecordItemControl* control = controls ? controls->AddControl(xtpItemControlTypeButton, iconIndex) : nullptr;
  if (!control) return;
  control->SetIconIndex(0, iconIndex);
  control->SetSize(SIZE{width, height});
  control->SetAlignment(alignment);
  control->SetFlags(controlFlag);
  // Rows by the thousand carry the same few captions: they share one text.
  control->m_strCaption = platform::report::ShareText(caption);
}

void GfxReportItemCellAddBtn(CXTPReportRecordItem* cell, LPCTSTR caption, UINT iconIndex, SIZE size, int alignment,
                             int controlFlag) {
  REPORT_CELL_ADD_BUTTON(cell, caption, static_cast<int>(iconIndex), static_cast<int>(size.cx),
                         static_cast<int>(size.cy), alignment, controlFlag);
}
