#pragma once
// The VEXA plug-in contract: the record that the host lends to every plug-in
// view (SharedWnds_s), the menu key that names a plug-in, and the host
// callbacks inside the record. The numbers (kinds, codes, commands, messages,
// show modes) are in vexa_codes.h; the plug-in exports in vexa_exports.h.
//
// The record never leaves the process: pointers and handles have native width,
// fields keep the contract's order and types. Texts are UTF-16 (TCHAR).
#include <cstddef>
#include <map>
#include <string>

#include "platform/base/types.h"
#include "vexa_codes.h"
#include "vexa_result_pkt.h"

class CWnd;
class CDocument;
struct sqlite3;
struct login_info_s;
struct app_run_setting_s;
struct search_condition_s;

// ---- menu position and key -------------------------------------------------------------
// A plug-in's place in the host's menu. Passed by value (two words).
struct tagMenuPos {
  BYTE level;  // 4 bits in the key
  BYTE group;  // 6 bits in the key
  BYTE item;   // 6 bits in the key
  BYTE sub;    // a sub-window number where an operation wants one; not in the key
  DWORD data;  // not in the key
};

// The level that operations taking only (group, item) use.
#define VEXA_MENU_LEVEL_DEFAULT 4

// Key of a menu position: high word = level:4 | group:6 | item:6, low word 0.
// Larger values are cut to their bit widths.
constexpr DWORD VexaMenuKey(BYTE level, BYTE group, BYTE item) {
  return static_cast<DWORD>(((level & 0xFu) << 12) | ((group & 0x3Fu) << 6) | (item & 0x3Fu)) << 16;
}
constexpr DWORD VexaMenuKey(const tagMenuPos& pos) { return VexaMenuKey(pos.level, pos.group, pos.item); }
#define VEXA_MENU_KEY(level, group, item) VexaMenuKey((level), (group), (item))

static_assert(VexaMenuKey(1, 1, 1) == 0x10410000u);
static_assert(VexaMenuKey(0, 1, 2) == 0x00420000u && VexaMenuKey(VEXA_MENU_LEVEL_DEFAULT, 1, 2) == 0x40420000u);

// ---- callbacks ---------------------------------------------------------------------------
// A result callback that a view hands to the host with a request (the stock
// view's login result, approval and selection results).
typedef int (*callbackdef_vexa_result)(void* context, int code, DWORD value, LPCTSTR text, void* data);

// Service callback (kind VEXA_NOTI_SERVICE). Callers ignore the result; the
// request succeeded only when the host stores 1 in *outOk.
typedef int (*callbackdef_on_main_frame_func)(void* cbwnd, int type, int code, DWORD d1, DWORD d2, DWORD d3, LPCTSTR t1,
                                              LPCTSTR t2,
                                              LPCTSTR t3,  // may carry 8-bit bytes (VEXA_SVC_SEND_SMS)
                                              void* t4, int* outValue, int* outOk, TCHAR* outText, VexaResultPkt_s* pkt,
                                              void* data, int n, void* cbContext, callbackdef_vexa_result cb,
                                              void* cbContext2, callbackdef_vexa_result cb2);

// Notify callback (kinds VEXA_NOTI_TIME_CHECK, VEXA_NOTI_MAIN_FRAME, VEXA_NOTI_LOG).
// Some senders hand the result back as a window handle (32-bit handle values).
typedef int (*callbackdef_on_notify_msg)(void* notiwnd, int kind, int code, DWORD value, double a, double b,
                                         LPCTSTR text1, LPCTSTR text2, void* data, int zero, int* outValue, int* outOk,
                                         TCHAR* outText, int e, int f, CWnd* cbWnd, callbackdef_vexa_result cb,
                                         int cbId);

// Called by the frame after each module window is initialised.
typedef int (*callbackdef_on_created)(void* cbwnd, int zero, UINT ctrlId, int moduleNo /* 1-based */, CWnd* wnd,
                                      int minusOne, void* null1, void* null2, TCHAR* param, DWORD elapsedMs, int zero2);

// A slot the host fills with a stub returning 0; nothing calls it.
typedef int (*callbackdef_on_reserved)(void* context, int code, void* data);

// ---- the shared record -------------------------------------------------------------------
// A string map: number -> text on the C heap (released with GfxFreeStringMapList).
typedef std::map<DWORD, TCHAR*> vexa_string_map_t;

#define VEXA_SHARED_PARAM_LEN MAX_PATH

// One per host process, owned by the host, zero-filled at construction and
// filled at start-up before any plug-in is loaded. Plug-ins get a pointer and
// never copy or free it. (The frame's template calls it SharedWnds_t.)
struct SharedWnds_s {
  CWnd* mainwnd;                   // the host's main window
  CDocument* doc;                  // given to every created view; the launcher leaves it null
  void* cbwnd;                     // context passed first to OnMainFrameFunc and OnCreated
  sqlite3* m_db;                   // database lent to each view; may be null
  login_info_s* user;              // the logged-in user
  app_run_setting_s* config_data;  // the run settings
  search_condition_s* search;      // the host's search and filter record
  void* notiwnd;                   // context passed first to OnNotifyMsg; null makes notifications no-ops
  vexa_string_map_t* strMaps[5];   // lists the record may own (released by GfxFreeSharedWndsObj)
  void* heapBuf;                   // a heap block the record may own (released with free)
  callbackdef_on_reserved OnReserved;
  callbackdef_on_notify_msg OnNotifyMsg;           // notify callback
  callbackdef_on_main_frame_func OnMainFrameFunc;  // service callback
  callbackdef_on_created OnCreated;
  TCHAR param[VEXA_SHARED_PARAM_LEN];  // passed by address to OnCreated; empty in the launcher
};
typedef SharedWnds_s SharedWnds_t;

// ---- loader callbacks (held by CPluginLoader for hosts that want them) --------------------
// Notify callbacks: (from position, sub-window, to position, sub-window, int, int, UINT, data, window).
typedef int (*callbackdef_on_notify_received)(tagMenuPos from, char fromSub, tagMenuPos to, char toSub, int a, int b,
                                              UINT c, void* data, void* window);
// Status callback: (window, p, then ExecStatusCallbackFunc's arguments in order).
typedef int (*callbackdef_on_status)(void* window, void* p, BYTE kind, int value, DWORD d1, DWORD d2, const char* text1,
                                     const char* text2, char ch);
// Address-book search a plug-in may offer to the host.
typedef int (*callbackdef_search_address_book)(void* context, LPCTSTR keyword, void* result);

// The data of a notify callback call: CallNotifyFunc passes text and character,
// AddNotifyMsg two texts.
struct vexa_notify_pkt_s {
  LPCTSTR text;
  TCHAR ch;
  LPCTSTR text2;
};

// A plug-in's interface table; the loader reads only the context and the SMS function.
typedef int (*callbackdef_send_sms)(void* context, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3, LPCTSTR t4, LPCTSTR t5);
struct InterfaceCallbackPtrs_s {
  void* context;
  callbackdef_send_sms SendSMS;
};

// The host's callback table for VEXA_SetMainCallbackFuncPtrs; the loader only passes it on.
struct vexa_callbacks_s;

// The parameter block of WM_VEXA_RUN_CMD (lParam): the company, the branch and
// the user the command is meant for and, at byte 1588, the project code (a
// wide text that need not be terminated within its field: read it with
// VexaRunCmdProjectCode). A view reads the block through this record only.
#define VEXA_RUN_CMD_PROJECT_CODE_LEN 50
struct VexaRunCmdParams_s {
  DWORD com_idx;
  DWORD branch_idx;
  DWORD user_idx;
  BYTE reserved[1576];
  TCHAR project_code[VEXA_RUN_CMD_PROJECT_CODE_LEN];
};
static_assert(offsetof(VexaRunCmdParams_s, branch_idx) == 4);
static_assert(offsetof(VexaRunCmdParams_s, user_idx) == 8);
static_assert(offsetof(VexaRunCmdParams_s, project_code) == 1588);

// The block's project code up to its terminator or the end of its field.
inline std::u16string VexaRunCmdProjectCode(const VexaRunCmdParams_s& params) {
  size_t n = 0;
  while (n < VEXA_RUN_CMD_PROJECT_CODE_LEN && params.project_code[n]) ++n;
  return std::u16string(params.project_code, n);
}
