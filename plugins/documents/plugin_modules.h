#pragma once
// Hestral's modules: the document approval view and a plain base view
// without content of its own.
enum plugin_vtnw_index {
  VEXA_VIEW_DOC_APPROVAL = 1,  // CEDMDocView, control id 0xE901, modules-on key "doc"
  VEXA_VIEW_DOC_CATEGORY,      // CDbBaseNormalView, control id 0xE902, modules-on key "doc.cate"
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 30

// Where Hestral's frame differs:
// - no VEXA_GetWndPtrByCode or VEXA_GetCurWndIndex;
#define VEXA_FRAME_NO_CODE_EXPORTS
// - VEXA_GetSubWindowCount gives the separator and the titles only;
#define VEXA_FRAME_SUBWINDOW_TITLES_ONLY
// - VEXA_GetRuntimeClass and VEXA_GetModuleInfo answer by the table (index n
//   from 0 for module n + 1), the menu code "doc.approval" for both modules
//   (g_arVEXAModuleInfoKeys), and menu id 0.
#define VEXA_FRAME_MODULE_TABLE_INFO
#define VEXA_FRAME_MODULE_INFO_MENU_ID
