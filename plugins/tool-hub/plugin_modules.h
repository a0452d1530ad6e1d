#pragma once
// Siltra's modules: the hub window and the label-print view.
enum plugin_vtnw_index {
  VEXA_VIEW_SILTRA_HUB = 1,  // CSiltraDlg (hub_dlg.h), modules-on key "lotto"
  VEXA_VIEW_SECOND_DIALOG,   // the label-print view (label_print_dlg.h), modules-on key "label"
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 30

// Only the hub is created, and only the hub is listed; a look-up by code
// still finds either module.
#define VEXA_FRAME_CREATE_ALL_LAST 1
#define VEXA_FRAME_SUBWINDOW_LIST_LAST 1
