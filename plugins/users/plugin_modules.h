#pragma once
// Gelphin's modules: the user management view, the attendance view and the
// vacation view.
enum plugin_vtnw_index {
  VEXA_VIEW_GELPHIN = 1,   // CGelphinView, modules-on key "user"
  VEXA_VIEW_ATTENDANCE,    // CAttendanceManageView, modules-on key "attend"
  VEXA_VIEW_VOCATION,      // CVocationManageView, no key: on only when every module is
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 200

// Where Gelphin's frame differs:
// - no VEXA_GetSubWindowCount, VEXA_GetWndPtrByCode or VEXA_GetCurWndIndex
//   (a host that builds its tabs from them makes none for this plug-in);
#define VEXA_FRAME_NO_SUBWINDOW_EXPORTS
// - VEXA_CreateAll tries the module numbers 1 to 6 (4 to 6 create nothing and
//   count as failures);
#define VEXA_FRAME_CREATE_ALL_LAST 6
// - VEXA_GetRuntimeClass and VEXA_GetModuleInfo answer by the table, index
//   n (from 0) for module n + 1, with the module keys of g_arVEXAModuleInfoKeys;
#define VEXA_FRAME_MODULE_TABLE_INFO
// - VEXA_GetNthWndPtr: below 0 module 1, at or above the created count the
//   module numbered that count, else index + 1.
#define VEXA_FRAME_NTH_WND_CLAMPED
