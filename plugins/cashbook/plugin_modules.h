#pragma once
// Quordel's modules: the cash book view and a plain base view without content
// of its own.
enum plugin_vtnw_index {
  VEXA_VIEW_MONEY = 1,  // CQuordelView, control id 0xE901, modules-on key "money"
  VEXA_VIEW_PERSON,     // CDbBaseNormalView, control id 0xE902, modules-on key "person"
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 255

// Where Quordel's frame differs:
// - VEXA_GetSubWindowCount returns 64 bits: the count low, the position of the
//   caller's code (-1: none) high;
#define VEXA_FRAME_SUBWINDOW_COUNT_POS64
// - VEXA_GetRuntimeClass and VEXA_GetModuleInfo answer by the table, the title
//   "Quordel" and the menu code "quordel" (a copy) for both modules, menu id 0,
//   FALSE outside the table.
#define VEXA_FRAME_MODULE_TABLE_INFO
#define VEXA_FRAME_MODULE_INFO_MENU_ID
#define VEXA_FRAME_MODULE_INFO_STRICT
#define VEXA_FRAME_MODULE_INFO_TITLE u"Quordel"
