#pragma once
// Olvesk's modules: the issue list view, and a schedule module without a view
// of its own (the schedule is a tab of the issue list view).
enum plugin_vtnw_index {
  VEXA_VIEW_ISSUE = 1,  // CIssueListView, modules-on key "issue.manage"
  VEXA_VIEW_SCHEDULE,   // no view: its creation fails and counts as failed
  VEXA_VIEW_PAGE_MAX_CNT
};

// Width of a title or code row in wide characters, the NUL included.
#define VEXA_VIEW_TEXT_LEN 255

// Where Olvesk's frame differs:
// - VEXA_GetSubWindowCount joins with a line feed, writes a blank for a
//   module the modules-on text turns off, gives the first module on and
//   returns the module count in both halves of its 64-bit result;
#define VEXA_FRAME_SUBWINDOW_SEPARATOR u'\n'
#define VEXA_FRAME_SUBWINDOW_BLANK_OFF
#define VEXA_FRAME_SUBWINDOW_COUNT_POS64
#define VEXA_FRAME_SUBWINDOW_COUNT_BOTH64
// - VEXA_GetNthWndPtr: module 1 below 0, the last created at or past the count;
#define VEXA_FRAME_NTH_WND_CLAMPED
// - VEXA_GetRuntimeClass and VEXA_GetModuleInfo answer by the table; the
//   module information is given for index 0 only ("이슈 관리", the menu code
//   "issue.manager", menu id 0), TRUE for every index.
#define VEXA_FRAME_MODULE_TABLE_INFO
#define VEXA_FRAME_MODULE_INFO_MENU_ID
#define VEXA_FRAME_MODULE_INFO_FIRST_ONLY
#define VEXA_FRAME_MODULE_INFO_TITLE u"이슈 관리"
