#pragma once
// Talvoro's one module: the stock view.
enum plugin_vtnw_index {
  VEXA_VIEW_STOCK = 1,  // CStockView, modules-on key "stock"
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 30

// Where Talvoro's frame differs:
// - no VEXA_GetWndPtrByCode or VEXA_GetCurWndIndex;
#define VEXA_FRAME_NO_CODE_EXPORTS
// - VEXA_GetSubWindowCount gives the separator (TAB) and the titles only;
#define VEXA_FRAME_SUBWINDOW_TITLES_ONLY
// - VEXA_Create hands the shared record to the framework as the embedded
//   views' configuration data and to the stock view as its creation data
//   (the view reads the host's records from it while it is made).
#define VEXA_FRAME_SHARED_CFG_DATA
#define VEXA_FRAME_CREATE_DATA_MODULE 1
