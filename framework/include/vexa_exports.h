#pragma once
// The C exports of a VEXA plug-in, which the host's loader (CPluginLoader)
// resolves by name at every call. Each line declares the export and, beside
// it, its function-pointer type NAME_t. A plug-in defines the exports it has
// (they get default visibility; everything else of a plug-in is hidden).
//
// Module numbering: every argument called nth is a 0-based index (module id =
// nth + 1); only VEXA_Create's nthModule and VEXA_Destroy's id are 1-based.
#include "platform/base/types.h"
#include "vexa_contract.h"

struct CRuntimeClass;

#define VEXA_EXPORT extern "C" __attribute__((visibility("default")))
#define VEXA_EXPORT_FN(ret, name, params) \
  typedef ret(*name##_t) params;          \
  VEXA_EXPORT ret name params

// ---- creation and destruction ----------------------------------------------------------
VEXA_EXPORT_FN(BOOL, VEXA_Create,
               (DWORD dwModuleID, int nthModule /* 1-based */, CWnd* pParent, void* pManager, SharedWnds_t* pSharedWnd,
                UINT nCtrlID, LPCTSTR szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor, RECT rcWnd,
                DWORD dwFlags, BYTE nUserDiv, BYTE nUserLevel));
// Creates every module that the modules-on text enables; returns the modules created.
VEXA_EXPORT_FN(int, VEXA_CreateAll,
               (DWORD dwModuleID, CWnd* pParent, void* pManager, SharedWnds_t* pSharedWnd, UINT nCtrlID,
                const char* szModulesOn, LPCTSTR szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor, RECT rcWnd,
                DWORD dwFlags, BYTE nUserDiv, BYTE nUserLevel, BOOL bMoveWindow, int nthModuleToShow));
VEXA_EXPORT_FN(BOOL, VEXA_Destroy, (int id /* 1-based */));
VEXA_EXPORT_FN(int, VEXA_DestroyAll, (void));

// ---- module list and windows ---------------------------------------------------------------
// Titles and codes joined by the separator written to *cSeparator; returns the module count.
// A plug-in whose frame reports the found position in the high half returns
// 64 bits (count low, position high); a host reading an int gets the count.
#ifdef VEXA_FRAME_SUBWINDOW_COUNT_POS64
VEXA_EXPORT_FN(long long, VEXA_GetSubWindowCount,
               (const TCHAR* code, int* detectedPos, TCHAR* szModuleTitles, TCHAR* szModuleCodes, TCHAR* cSeparator,
                const char* modules_on, int* pFirst));
#else
VEXA_EXPORT_FN(int, VEXA_GetSubWindowCount,
               (const TCHAR* code, int* detectedPos, TCHAR* szModuleTitles, TCHAR* szModuleCodes, TCHAR* cSeparator,
                const char* modules_on, int* pFirst));
#endif
VEXA_EXPORT_FN(CWnd*, VEXA_GetNthWndPtr, (int nth));
VEXA_EXPORT_FN(CWnd*, VEXA_GetWndPtrById, (DWORD nID /* module id */));
VEXA_EXPORT_FN(CWnd*, VEXA_GetWndPtrByCode, (const TCHAR* code, TCHAR* szVexaWndTitle));
VEXA_EXPORT_FN(UINT, VEXA_GetNthWndCtrlID, (int nth));
VEXA_EXPORT_FN(int, VEXA_GetCurWndIndex, (void));
VEXA_EXPORT_FN(CRuntimeClass*, VEXA_GetRuntimeClass, (int nthModule, DWORD* pResMenuId));
VEXA_EXPORT_FN(BOOL, VEXA_GetModuleInfo,
               (int nthModule, DWORD* dwModuleType, DWORD* dwModuleId, DWORD* pMenuId, CRuntimeClass** pViewClass,
                TCHAR* szModuleTitle, TCHAR* szExtraInfo, TCHAR** pMenuCode, DWORD* pFlags, BYTE* pHelpType,
                HICON* pIcon));
VEXA_EXPORT_FN(HWND, VEXA_GetModuleGatewayWndHandle, (int nthWnd, BYTE bHideWnd));

// ---- show, move, refresh -----------------------------------------------------------------
VEXA_EXPORT_FN(BOOL, VEXA_ShowWindow,
               (int nthModule, int nthScene, int nShowMode, DWORD dwData, void* pParams, BYTE nParamDataType));
// Writes 0 to *pIsModal in every case: callers pass a valid pointer.
VEXA_EXPORT_FN(BOOL, VEXA_IsWindowVisible, (int nthModule, int* pIsModal));
VEXA_EXPORT_FN(BOOL, VEXA_MoveWindow, (int nthModule, RECT rc, BOOL bRepaint));
VEXA_EXPORT_FN(BOOL, VEXA_MoveWindowXY, (int nthModule, int x, int y, int nWidth, int nHeight, BOOL bRepaint));
VEXA_EXPORT_FN(int, VEXA_RefreshWindow,
               (int nthModule, int nthScene, int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword,
                void* pParams, TCHAR cSeparator, BYTE nParamDataType));
VEXA_EXPORT_FN(int, VEXA_RefreshWindowById,
               (WORD nthModuleId, int nthScene, int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword,
                void* pParams, TCHAR cSeparator, BYTE nParamDataType));
VEXA_EXPORT_FN(int, VEXA_RefreshWindowAll,
               (int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* pParams, TCHAR cSeparator,
                BYTE nParamDataType));
VEXA_EXPORT_FN(int, VEXA_GetZoom, (int nthWnd));
VEXA_EXPORT_FN(int, VEXA_SetZoom, (int nthWnd, int nZoom));

// ---- messages, parameters, texts, fonts ----------------------------------------------------
VEXA_EXPORT_FN(LRESULT, VEXA_SendMessage,
               (int nthModule, int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void* pNotifyMsg));
// Returns how many modules answered above 0.
VEXA_EXPORT_FN(int, VEXA_SendMessageToAll, (int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void* pNotifyMsg));
VEXA_EXPORT_FN(BOOL, VEXA_SendParams, (int nthWnd, DWORD dwData, void* pParams, TCHAR cSepChar, BYTE nParamDataType));
VEXA_EXPORT_FN(BOOL, VEXA_SetText, (int nthModule, LPCTSTR szMsg, LPCTSTR szSepChar));
VEXA_EXPORT_FN(HFONT, VEXA_GetFontPtr, (int nthWnd));
VEXA_EXPORT_FN(BOOL, VEXA_SetFontPtr, (int nthWnd, LPCTSTR szFontFace, int nFontSize));
VEXA_EXPORT_FN(int, VEXA_SetFontPtrAll, (LPCTSTR szFontFace, int nFontSize));

// ---- callbacks ----------------------------------------------------------------------------
VEXA_EXPORT_FN(BOOL, VEXA_SetAddressBookSearchCallback, (void* pCbWnd, callbackdef_search_address_book cb));
VEXA_EXPORT_FN(BOOL, VEXA_SetCallBackManagerFuncPtrToAll, (callbackdef_on_notify_received pCallbackManagerFuncPtr));

// ---- optional exports (the reference frame has none of these) ---------------------------------
VEXA_EXPORT_FN(int, VEXA_GetState, (int nthModule, int nthScene));
VEXA_EXPORT_FN(int, VEXA_GetModifiedItemCount, (int nthModule, int nthScene));
VEXA_EXPORT_FN(BOOL, VEXA_IsEnabledCommand, (int nthModule, DWORD cmd));
VEXA_EXPORT_FN(int, VEXA_GetCommandRange, (UINT * pFirstCmd, UINT* pLastCmd));
VEXA_EXPORT_FN(BOOL, VEXA_GetCommandInfo, (DWORD cmd, TCHAR* text1, TCHAR* text2));
VEXA_EXPORT_FN(BOOL, VEXA_IsModuleAccessable, (int nthModule, BYTE nUserDiv, BYTE nUserLevel));
VEXA_EXPORT_FN(BOOL, VEXA_SetLoginInfo, (login_info_s * user, login_info_s* base, BOOL refresh));
VEXA_EXPORT_FN(BOOL, VEXA_SetMainCallbackFuncPtrs, (void* context, vexa_callbacks_s* callbacks));
VEXA_EXPORT_FN(BOOL, VEXA_SetStatusCallback, (void* context, callbackdef_on_status cb));
VEXA_EXPORT_FN(InterfaceCallbackPtrs_s*, VEXA_GetInterfaceCallbackFunctions, (void));
VEXA_EXPORT_FN(int, VEXA_SelectUserOrData,
               (int a, BYTE b, int c, const char* text8, LPCTSTR text, login_info_s* user, void* context,
                callbackdef_vexa_result cb));
VEXA_EXPORT_FN(int, VEXA_GetWorkspaceWndCount, (void));
VEXA_EXPORT_FN(BOOL, VEXA_MoveWorkspaceWnd, (int nth, RECT rc, BOOL bRepaint));
VEXA_EXPORT_FN(BOOL, VEXA_IsWorkspaceWndVisible, (int nth, int* pIsModal));
VEXA_EXPORT_FN(BOOL, VEXA_ShowWorkspaceWnd, (int nth, int nShowMode, DWORD dwData, void* pParams, BYTE nParamDataType));
