#pragma once
// Phelmor's modules: the log viewer and the label-print view.
enum plugin_vtnw_index {
  VEXA_VIEW_DIALOG_SAMPLE = 1,  // CPhelmorDlg, modules-on key "lotto"
  VEXA_VIEW_SECOND_DIALOG,      // CLabelPrintDlg (label_print_dlg.h), modules-on key "label"
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 30
