#pragma once
// Orlesk's one module: the shop item view.
enum plugin_vtnw_index {
  VEXA_VIEW_SHOP = 1,  // COrleskView, control id 0xE901, modules-on key "shop"
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 30

// Where Orlesk's frame differs:
// - the shared record is the embedded views' configuration data;
#define VEXA_FRAME_SHARED_CFG_DATA
// - no flag word is read from the modules-on text (an empty text, which the
//   launcher passes, creates the module as a null one does: otherwise the view
//   could never show in the launcher);
#define VEXA_FRAME_NO_MODULE_FLAGS
// - no VEXA_GetWndPtrByCode or VEXA_GetCurWndIndex;
#define VEXA_FRAME_NO_CODE_EXPORTS
// - VEXA_GetSubWindowCount separates with LF, gives the titles only and
//   returns the number of modules created;
#define VEXA_FRAME_SUBWINDOW_TITLES_ONLY
#define VEXA_FRAME_SUBWINDOW_SEPARATOR u'\n'
#define VEXA_FRAME_SUBWINDOW_CREATED_COUNT
// - VEXA_GetModuleInfo answers by the table: title "Orlesk", menu code
//   "orlesk" (a copy), menu id 0, FALSE outside the table.
#define VEXA_FRAME_MODULE_TABLE_INFO
#define VEXA_FRAME_MODULE_INFO_MENU_ID
#define VEXA_FRAME_MODULE_INFO_STRICT
// - VEXA_Destroy with 0 destroys the view (1 still does too).
#define VEXA_FRAME_DESTROY_ZERO_IS_FIRST
