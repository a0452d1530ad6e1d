#pragma once
// The numbers of the VEXA plug-in contract: notify kinds, service codes,
// main-frame notification codes, message types, manager commands, window
// messages, state commands, show modes, language indexes and user levels.
// Host, framework and plug-ins compile against these values; they never change.

// ---- notify kinds --------------------------------------------------------------
// Argument 2 of OnNotifyMsg, and the type argument of OnMainFrameFunc.
#define VEXA_NOTI_TIME_CHECK 1  // OnNotifyMsg: periodic re-connect check (code 0, value 24)
#define VEXA_NOTI_SERVICE 2     // OnMainFrameFunc: a service request with a VEXA_SVC_ code
#define VEXA_NOTI_MAIN_FRAME 3  // OnNotifyMsg: notification to the host's main frame (VEXA_MF_ codes)
#define VEXA_NOTI_LOG 4         // OnNotifyMsg: a log line; code = level byte

// ---- service codes (kind 2, argument 3 of OnMainFrameFunc) ----------------------------
// A request succeeded only when the host stored 1 in out-ok.
#define VEXA_SVC_SHOW_NOTI_MSG 76    // t1 title, t2 text
#define VEXA_SVC_RELOGIN 77          // d1 company, d2 user, t1 "로그인", t2 password buffer, t3 caption, n 1
#define VEXA_SVC_LOGGED_IN 79        // as 77 with n 32
#define VEXA_SVC_SESSION_LOGOUT 81   // the host broadcasts VEXA_MNGR_CMD_SESSION_LOGOUT
#define VEXA_SVC_SESSION_LOGOUT2 82  // the host broadcasts VEXA_MNGR_CMD_SESSION_LOGOUT2
#define VEXA_SVC_LOGGED_OUT 83       // as 77 with t1 "로그아웃", n 64
#define VEXA_SVC_USER_LOGOUT 84      // the host broadcasts VEXA_MNGR_CMD_USER_LOGOUT
#define VEXA_SVC_GET_KEYWORD 85      // d1 company, d2 n, d3 language, t1 key, t2 English, t3 Korean, t4 extra; out-text
#define VEXA_SVC_GET_KEYWORD2 86     // answered like 85; nothing sends it
#define VEXA_SVC_GET_DATA 87         // d1 company, d2 branch or user, d3 language, t1 key; the packet is filled
#define VEXA_SVC_SAVE_COLUMN_WIDTH 88      // d1 company, d2 branch, d3 n, t1 table key, t2 widths
#define VEXA_SVC_SHOW_USER_PROFILE 89      // d1 company, d2 branch, d3 user
#define VEXA_SVC_EDM_DOC_APPROVE 91        // d1-d3 ids, data, second callback context and callback
#define VEXA_SVC_SHOW_PASSWORD_CONFIRM 92  // d1, d2, t1
#define VEXA_SVC_SHOW_PASSWORD_CHANGE 93   // d1, d2, t1; out-text receives the new text
#define VEXA_SVC_SEND_SMS 94               // d1 company, d2 branch, t1, t2, t3 8-bit message bytes
#define VEXA_SVC_SEND_CHAT_MSG 100         // d1 data length, d2 target, t1, t2, data
#define VEXA_SVC_RUN_WEB 101               // d1, d2, t1, t2
#define VEXA_SVC_RUN_APP 102               // d1, d2, t1, t2
#define VEXA_SVC_RUN_BACKGROUND_APP 103    // d1, d2, t1, t2
#define VEXA_SVC_SHOW_WAITING_WND2 104     // d1, d2, d3, t1 title, t2 text
#define VEXA_SVC_SHOW_WAITING_WND 106      // as 104
#define VEXA_SVC_HIDE_WAITING_WND 107      // no arguments
#define VEXA_SVC_SELECT_USER_OR_DATA 108   // d1-d3, t1-t3, data, second callback; the return value is handed back
// 78, 80, 90, 95-99 and 105 are not assigned.

// ---- main-frame notification codes (kind 3, argument 3 of OnNotifyMsg) ---------------
#define VEXA_MF_FULL_SCREEN 1        // value = data length, data = block
#define VEXA_MF_GET_APP_VARS 2       // value = buffer length, data = block, out-text = text buffer
#define VEXA_MF_APP_SETTING 3        // value 3 (title and version), 6 or 7 (a = number)
#define VEXA_MF_NOTICE 8             // text1 title, text2 text, a and b numbers
#define VEXA_MF_VIEW_STATE 10        // value 39 or 40
#define VEXA_MF_VIEW_EVENT 13        // value 97
#define VEXA_MF_SHOW_LOGIN 15        // value 77: ask the host to show its login dialog
#define VEXA_MF_OPEN_WEB_PAGE 16     // text1 title, text2 address, callback window, callback, page number
#define VEXA_MF_PAYMENT_PAGE 17      // value = view number, a, b, text1, text2, data, e, f, callback
#define VEXA_MF_ACCOUNT_PAGE 18      // as 17
#define VEXA_MF_SECRET_DATA_EDIT 19  // value = a number, a = a second number, text2 = title, data
#define VEXA_MF_LOCK_JOB 20          // value = data length, data = block (settings dialog: a = page, window = parent)
#define VEXA_MF_LOG_MSG 0x0FFFFFFF   // value, a, text1, text2, callback window, callback, callback id

// ---- message types (VEXA_SendMessage, VEXA_SendMessageToAll) -------------------------
#define VEXA_MSG_TYPE_WND 1       // the view sends (msg, wParam, lParam) to its own window
#define VEXA_MSG_TYPE_MNGR_CMD 2  // msg is a manager command

// ---- manager commands (msg with VEXA_MSG_TYPE_MNGR_CMD) ---------------------------------
#define VEXA_MNGR_CMD_UPLOAD_STATE 20  // wParam 1 when an upload starts, 0 when it ends
#define VEXA_MNGR_CMD_SESSION_LOGOUT 81
#define VEXA_MNGR_CMD_SESSION_LOGOUT2 82
#define VEXA_MNGR_CMD_USER_LOGOUT 84
#define VEXA_MNGR_CMD_APP_EXIT 109  // the host is closing its main window

// ---- window messages ------------------------------------------------------------------
#ifndef WM_INITIALUPDATE
#define WM_INITIALUPDATE 0x0364  // the application framework's; wParam 0, lParam 0
#endif
#ifndef WM_VEXA_INITIALIZED
#define WM_VEXA_INITIALIZED 0x8003  // wParam start URL (LPCTSTR, may be null), lParam init parameters
#endif
#ifndef WM_VEXA_RUN_CMD
#define WM_VEXA_RUN_CMD 0x8004  // wParam scene number, lParam parameter pointer
#endif
#define WM_VEXA_STATE_CHANGED 0x8006  // wParam a VEXA_CMD_ command, lParam its data

// WM_VEXA_STATE_CHANGED commands.
#define VEXA_CMD_SET_LANGUAGE 15  // lParam = language index (> 0)
#define VEXA_CMD_SET_LOGIN 16     // lParam = the new login_info_s*

// ---- show modes (VEXA_ShowWindow, the loader's show and move operations) ------------
#define VEXA_SHOW_HIDE 0
#define VEXA_SHOW_NORMAL 1        // move operations first hide the current module
#define VEXA_SHOW_SHOW 5          // SW_SHOW; a visible module receives its parameters instead
#define VEXA_SHOW_FULL_SCREEN 16  // data = a number, params = the new parent window
// Negative modes (move operations only): move without repainting or showing.

// The parameter type that the loader's show and move forms without parameters pass.
#define VEXA_PARAM_TYPE_NONE 20

// ---- language indexes -------------------------------------------------------------------
// Below 1 means the view's current language; a view starts with English.
#define VEXA_LANG_ENGLISH 1
#define VEXA_LANG_KOREAN 2
#define VEXA_LANG_CHINESE 3
#define VEXA_LANG_JAPANESE 4
#define VEXA_LANG_VIETNAMESE 5
#define VEXA_LANG_THAI 6

// ---- user type and levels (login_info_s user_type and level bytes) -----------------------
#define VEXA_USER_TYPE_STAFF 2      // a staff member of the company
#define VEXA_USER_LEVEL_ADMIN 98    // admin: staff and level above this
#define VEXA_USER_LEVEL_MANAGER 79  // manager: staff and level above this
#define VEXA_USER_LEVEL_BRANCH 39   // branch manager: staff and level above this
#define VEXA_USER_LEVEL_EDITOR 3    // editor: level above this
#define VEXA_USER_LEVEL_VIEWER 2    // viewer: level above this; brief viewer: exactly this

// The control id a module gets when the host passes 0: this + the module id.
#define VEXA_AFX_IDW_PANE_FIRST 0xE900
