#pragma once
// Rimbald's one module: the shop item view built again as CRimbaldView.
enum plugin_vtnw_index {
  VEXA_VIEW_SHOP = 1,  // CRimbaldView, control id 0xE901, modules-on key "doc"
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 30

// Where Rimbald's frame differs (the newer template: VEXA_GetSubWindowCount
// with TAB, titles and codes, 0 or -1 for the given code, and the code
// exports):
// - the shared record is the embedded views' configuration data;
#define VEXA_FRAME_SHARED_CFG_DATA
// - VEXA_GetModuleInfo answers by the table: title "Rimbald", menu code
//   "rimbald" (a copy), menu id 0, FALSE outside the table.
#define VEXA_FRAME_MODULE_TABLE_INFO
#define VEXA_FRAME_MODULE_INFO_MENU_ID
#define VEXA_FRAME_MODULE_INFO_STRICT
// - VEXA_GetNthWndPtr as the template has it: below 0 the first module, at
//   or past the created count the module numbered that count (Orlesk's
//   older copy gives module nth + 1 only).
#define VEXA_FRAME_NTH_WND_CLAMPED
