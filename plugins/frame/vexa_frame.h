#pragma once
// The plug-in frame: one source (vexa_frame.cpp) compiled into every plug-in,
// which defines the VEXA_* exports of vexa_exports.h over the plug-in's
// module table. A plug-in supplies:
//
//   plugin_modules.h   (found on the include path, one per plug-in)
//     enum plugin_vtnw_index { VEXA_VIEW_xxx = 1, ..., VEXA_VIEW_PAGE_MAX_CNT };
//     #define VEXA_VIEW_TEXT_LEN 30       // width of a title or code row
//   and, where the plug-in's frame differs, these switches:
//     VEXA_FRAME_MODULE_INFO_CLASS     VEXA_GetModuleInfo gives the module's view class
//     VEXA_FRAME_SHARED_CFG_DATA       VEXA_Create hands the shared record to the
//                                      framework as the embedded views' configuration data
//     VEXA_FRAME_CREATE_DATA_MODULE n  ... and to module n's view as its creation data
//     VEXA_FRAME_NO_SUBWINDOW_EXPORTS  no VEXA_GetSubWindowCount, VEXA_GetWndPtrByCode
//                                      or VEXA_GetCurWndIndex
//     VEXA_FRAME_CREATE_ALL_LAST n     VEXA_CreateAll tries the module numbers 1 to n
//                                      (numbers without a module count as failures)
//     VEXA_FRAME_MODULE_TABLE_INFO     VEXA_GetRuntimeClass and VEXA_GetModuleInfo answer
//                                      index n (from 0) with module n + 1 of the table,
//                                      with an empty code and the heap copy of
//                                      g_arVEXAModuleInfoKeys as the key
//     VEXA_FRAME_NTH_WND_CLAMPED       VEXA_GetNthWndPtr: below 0 module 1, at or above
//                                      the created count the module numbered that count
//     VEXA_FRAME_NO_CODE_EXPORTS       no VEXA_GetWndPtrByCode or VEXA_GetCurWndIndex
//                                      (VEXA_GetSubWindowCount stays)
//     VEXA_FRAME_SUBWINDOW_TITLES_ONLY VEXA_GetSubWindowCount writes the separator and the
//                                      titles only: neither codes nor a found position
//     VEXA_FRAME_MODULE_INFO_MENU_ID   VEXA_GetModuleInfo (table form) also gives menu id 0
//     VEXA_FRAME_MODULE_INFO_STRICT    VEXA_GetModuleInfo (table form) answers FALSE for an
//                                      index outside the table
//     VEXA_FRAME_MODULE_INFO_TITLE t   VEXA_GetModuleInfo (table form) gives the title t for
//                                      every module instead of the tab caption
//     VEXA_FRAME_SUBWINDOW_SEPARATOR c VEXA_GetSubWindowCount writes and joins with c (TAB
//                                      when not set)
//     VEXA_FRAME_SUBWINDOW_CREATED_COUNT VEXA_GetSubWindowCount returns the number of modules
//                                      created, not the table's count
//     VEXA_FRAME_SUBWINDOW_COUNT_POS64 VEXA_GetSubWindowCount returns 64 bits: the count in the
//                                      low half, the found position (-1: none) in the high half
//     VEXA_FRAME_NO_MODULE_FLAGS       a "key:flag" entry turns its module on without giving
//                                      it a flag word
//     VEXA_FRAME_DESTROY_ZERO_IS_FIRST VEXA_Destroy takes 0 for module 1 as well
//     VEXA_FRAME_SUBWINDOW_BLANK_OFF   VEXA_GetSubWindowCount writes one blank as the title
//                                      and code of a module the modules-on text turns off,
//                                      and the index of the first module on (-1: none) to
//                                      its last argument
//     VEXA_FRAME_SUBWINDOW_COUNT_BOTH64 with ..._COUNT_POS64: the count in both halves
//     VEXA_FRAME_MODULE_INFO_FIRST_ONLY VEXA_GetModuleInfo (table form) fills index 0 only
//                                      and answers TRUE for every index
//     VEXA_FRAME_SUBWINDOW_LIST_LAST n VEXA_GetSubWindowCount lists and counts the modules 1
//                                      to n only; the code lookups still cover every module
//   the tables and the view classes below, defined in one of its sources.
//
// Module ids are 1 .. VEXA_VIEW_PAGE_MAX_CNT - 1; every "nth" of an export is
// 0-based (id = nth + 1) except VEXA_Create's nthModule and VEXA_Destroy's id.
#include "plugin_modules.h"
#include "platform/base/types.h"

struct CRuntimeClass;
class CWnd;

#define VEXA_FRAME_MODULE_CNT (VEXA_VIEW_PAGE_MAX_CNT - 1)

// Tab captions and module codes (codes compare without case).
extern const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN];
extern const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN];
// The key of each module in the host's modules-on text (8-bit, case-sensitive);
// null: the module has no key and is on only when the text is null or empty.
extern const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT];
#ifdef VEXA_FRAME_MODULE_TABLE_INFO
// The key of each module that VEXA_GetModuleInfo hands out as a copy the
// caller frees (free()); null: none.
extern const TCHAR* const g_arVEXAModuleInfoKeys[VEXA_FRAME_MODULE_CNT];
#endif
// The view class of module id (a class derived from one of the four view
// bases); null for an id without a module.
CRuntimeClass* VEXA_FrameViewClass(int id);

namespace vexa_frame {

// The module switch: -1 every module on (null or empty text), 1 this module
// on, 0 off. The text is a ";" list of entries "key" or "key:flag"; a key
// matches only a whole entry's key ("attendance" does not turn on "attend").
// "lotto:0x10;label" turns module "lotto" on with flag 0x10 and "label" on
// with the default flag (the flag is hexadecimal after the first "0x" or '#'
// in the rest of the entry, else decimal).
int CheckModuleOnFlags(int id, const char* modulesOn, DWORD* flag, DWORD defaultFlag);

// The frame's state, for the plug-in's own code and tests.
HINSTANCE Instance();
int ModuleCount();      // created over every VEXA_CreateAll call
int SkipModuleCount();  // creations that failed
// The live window of module id, null when none was created or it was destroyed.
CWnd* ModuleWnd(int id);

// Operations the frame holds without exporting them (a host that looks them
// up by name finds nothing).
int GetCommandRange(DWORD* first, DWORD* last);  // 40000, 50000; returns 10000
int GetModifiedItemCount(int nthModule, int nthScene);
int GetState(int nthModule, int nthScene);
BOOL IsAccessable(int nthModule, BYTE userDiv, BYTE userLevel);  // FALSE
BOOL IsEnabledCommand(DWORD cmd);                                 // TRUE

}  // namespace vexa_frame
