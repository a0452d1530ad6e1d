#pragma once
// Murvane's modules: the lottery number generator view and the label-print view.
enum plugin_vtnw_index {
  VEXA_VIEW_MURVANE = 1,   // CMurvaneDlg, control id 0xE901, modules-on key "lotto"
  VEXA_VIEW_LABEL_PRINT,   // the label-print view, control id 0xE902, modules-on key "label"
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 30

// Where Murvane's frame differs: the module info names each view class, and
// the shared record is the views' configuration data and the generator view's
// creation data.
#define VEXA_FRAME_MODULE_INFO_CLASS
#define VEXA_FRAME_SHARED_CFG_DATA
#define VEXA_FRAME_CREATE_DATA_MODULE VEXA_VIEW_MURVANE
