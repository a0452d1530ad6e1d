// The VEXA_* exports of a plug-in over its module table (vexa_frame.h).
// Only the functions declared in vexa_exports.h are visible outside the
// library; everything here is hidden (-fvisibility=hidden).
#include "vexa_frame.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base_views.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/ui/window.h"
#include "vexa_exports.h"

namespace {

HINSTANCE g_hInstance = nullptr;  // this library; the resource module while views are made

// A module window: the object and its handle. The handle is checked before the
// object is used, so a module whose window went with its parent (the view
// deletes itself then) is seen as gone instead of being used after deletion.
struct ModuleSlot {
  CWnd* wnd;
  HWND hwnd;
};
ModuleSlot g_modules[VEXA_VIEW_PAGE_MAX_CNT] = {};
int g_nModuleCnt = 0;  // never reset: counts over every VEXA_CreateAll
int g_nSkipModuleCnt = 0;
int g_nCurWndIndex = -1;  // 0-based module last refreshed or shown with mode 5

HINSTANCE ThisModule() {
  if (!g_hInstance) {
    static int anchor;
    g_hInstance = platform::ModuleFromAddress(&anchor);
  }
  return g_hInstance;
}

// Load and unload of the library: the instance is noted at load and cleared at
// unload. Classes and resources of the library are registered with the layer
// by their static objects and leave it when the library is freed.
__attribute__((constructor)) void FrameAttach() { ThisModule(); }
__attribute__((destructor)) void FrameDetach() { g_hInstance = nullptr; }

CWnd* Wnd(int id) {
  if (id <= 0 || id >= VEXA_VIEW_PAGE_MAX_CNT) return nullptr;
  ModuleSlot& slot = g_modules[id];
  if (!slot.wnd) return nullptr;
  if (!IsWindow(slot.hwnd) || CWnd::FromHandlePermanent(slot.hwnd) != slot.wnd) {
    slot = ModuleSlot{};
    return nullptr;
  }
  return slot.wnd;
}

// The CDbViewBase of a module window whose class derives from one of the four
// view bases, tested in the frame's order; null for any other window.
CDbViewBase* ViewOf(CWnd* wnd) {
  if (!wnd) return nullptr;
  if (auto* v = dynamic_cast<CInnerView*>(wnd)) return v;
  if (auto* v = dynamic_cast<CDbBaseNormalView*>(wnd)) return v;
  if (auto* v = dynamic_cast<CDbBaseFormView*>(wnd)) return v;
  if (auto* v = dynamic_cast<CDbBaseCalendarView*>(wnd)) return v;
  return nullptr;
}

#ifndef VEXA_FRAME_NO_MODULE_FLAGS
// Str2DWord2A over the text from the colon on: hexadecimal after the first
// "0x" or '#', else the decimal value (0 for a text that starts with ':').
DWORD ReadFlag(const char* text) {
  const char* hex = std::strstr(text, "0x");
  const char* hash = std::strchr(text, '#');
  const char* start = nullptr;
  if (hex && (!hash || hex < hash))
    start = hex + 2;
  else if (hash)
    start = hash + 1;
  if (start) return static_cast<DWORD>(std::strtoul(start, nullptr, 16));
  return static_cast<DWORD>(std::strtoul(text, nullptr, 10));
}
#endif

// The entry of `text` (a ";" list of "key" or "key:flag") whose key, blanks
// around it left out, is `key` as a whole: its ':' (null when it has none)
// and its end.
bool FindModuleEntry(const char* text, const char* key, const char** colon, const char** end) {
  const size_t keyLen = std::strlen(key);
  for (const char* entry = text;;) {
    const char* entryEnd = std::strchr(entry, ';');
    if (!entryEnd) entryEnd = entry + std::strlen(entry);
    const char* c = static_cast<const char*>(std::memchr(entry, ':', static_cast<size_t>(entryEnd - entry)));
    const char* b = entry;
    const char* e = c ? c : entryEnd;
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    if (static_cast<size_t>(e - b) == keyLen && std::memcmp(b, key, keyLen) == 0) {
      *colon = c;
      *end = entryEnd;
      return true;
    }
    if (!*entryEnd) return false;
    entry = entryEnd + 1;
  }
}

#ifndef VEXA_FRAME_NO_SUBWINDOW_EXPORTS
size_t CopyText(TCHAR* out, const TCHAR* text) {
  tcscpy(out, text);
  return tcslen(text);
}
#endif

}  // namespace

// ---- the frame's own operations ---------------------------------------------------------------

namespace vexa_frame {

int CheckModuleOnFlags(int id, const char* modulesOn, DWORD* flag, DWORD defaultFlag) {
  DWORD value = defaultFlag;
  int result;
  if (!modulesOn || !modulesOn[0]) {
    result = -1;
  } else {
    const char* key = id > 0 && id < VEXA_VIEW_PAGE_MAX_CNT ? g_arVEXAModuleKeys[id - 1] : nullptr;
    const char* colon = nullptr;
    const char* end = nullptr;
    result = key && key[0] && FindModuleEntry(modulesOn, key, &colon, &end) ? 1 : 0;
#ifndef VEXA_FRAME_NO_MODULE_FLAGS
    if (result == 1 && colon) value = ReadFlag(std::string(colon, end).c_str());
#else
    (void)end;
#endif
  }
  if (flag) *flag = value;
  return result;
}

HINSTANCE Instance() { return ThisModule(); }
int ModuleCount() { return g_nModuleCnt; }
int SkipModuleCount() { return g_nSkipModuleCnt; }
CWnd* ModuleWnd(int id) { return Wnd(id); }

int GetCommandRange(DWORD* first, DWORD* last) {
  if (first) *first = 40000;
  if (last) *last = 50000;
  return 10000;
}

int GetModifiedItemCount(int nthModule, int nthScene) {
  CDbViewBase* view = ViewOf(Wnd(nthModule + 1));
  return view ? view->GetModifiedItemCount(nthScene) : 0;
}

int GetState(int nthModule, int nthScene) {
  CDbViewBase* view = ViewOf(Wnd(nthModule + 1));
  return view ? view->GetCurState(nthScene) : 0;
}

BOOL IsAccessable(int, BYTE, BYTE) { return FALSE; }
BOOL IsEnabledCommand(DWORD) { return TRUE; }

}  // namespace vexa_frame

// ---- creation and destruction ---------------------------------------------------------------------

BOOL VEXA_Create(DWORD dwModuleID, int nthModule, CWnd* pParent, void* pManager, SharedWnds_t* pSharedWnd, UINT nCtrlID,
                 LPCTSTR szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor, RECT rcWnd, DWORD dwFlags,
                 BYTE nUserDiv, BYTE nUserLevel) {
  CDocument* doc = pSharedWnd ? pSharedWnd->doc : nullptr;
  // The view's templates and strings come from this library while it is made.
  platform::ScopedResourceHandle resources(ThisModule());
  const DWORD start = GetTickCount();
  if (nCtrlID == 0) nCtrlID = VEXA_AFX_IDW_PANE_FIRST + static_cast<UINT>(nthModule);
  CRuntimeClass* cls = nthModule > 0 && nthModule < VEXA_VIEW_PAGE_MAX_CNT ? VEXA_FrameViewClass(nthModule) : nullptr;
  if (!cls) return FALSE;
  void* createData = nullptr;
#ifdef VEXA_FRAME_SHARED_CFG_DATA
  // The shared record is the embedded views' configuration data, and the
  // creation data of the one module that reads it while it is made.
  GfxSetEmbededViewsCfgDataPtr(pSharedWnd);
#ifdef VEXA_FRAME_CREATE_DATA_MODULE
  if (nthModule == VEXA_FRAME_CREATE_DATA_MODULE) createData = pSharedWnd;
#endif
#endif
  // A child without WS_VISIBLE or a border: every module starts hidden.
  CWnd* wnd = GfxCreateEmbededView(doc, cls, rcWnd, pParent, nCtrlID, WS_CHILD, createData);
  if (!wnd) return FALSE;
  g_modules[nthModule] = ModuleSlot{wnd, wnd->GetSafeHwnd()};
  // Hidden explicitly as well, so that showing the host's window never shows
  // a module the host did not ask for.
  wnd->ShowWindow(SW_HIDE);
  if (CDbViewBase* view = ViewOf(wnd)) {
    if (pSharedWnd) {
      view->SetLoginInfo(pSharedWnd->user, pSharedWnd->search, nCtrlID);
      view->SetDatabasePtr(pSharedWnd->m_db);
      view->SetSharedData(doc, pSharedWnd, pSharedWnd->config_data);
    }
  }
  const HWND hwnd = wnd->GetSafeHwnd();
  ::SendMessage(hwnd, WM_INITIALUPDATE, 0, 0);
  ::SendMessage(hwnd, WM_VEXA_INITIALIZED, reinterpret_cast<WPARAM>(szUrl), reinterpret_cast<LPARAM>(pInitParams));
  if (!Wnd(nthModule)) return FALSE;  // the view destroyed itself while initialising
  if (pSharedWnd && pSharedWnd->OnCreated)
    pSharedWnd->OnCreated(pSharedWnd->cbwnd, 0, nCtrlID, nthModule, wnd, -1, nullptr, nullptr, pSharedWnd->param,
                          GetTickCount() - start, 0);
  return TRUE;
}

int VEXA_CreateAll(DWORD dwModuleID, CWnd* pParent, void* pManager, SharedWnds_t* pSharedWnd, UINT nCtrlID,
                   const char* szModulesOn, LPCTSTR szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor,
                   RECT rcWnd, DWORD dwFlags, BYTE nUserDiv, BYTE nUserLevel, BOOL bMoveWindow, int nthModuleToShow) {
#ifdef VEXA_FRAME_CREATE_ALL_LAST
  const int last = VEXA_FRAME_CREATE_ALL_LAST;
#else
  const int last = VEXA_VIEW_PAGE_MAX_CNT - 1;
#endif
  for (int i = 1; i <= last; ++i) {
    DWORD flag = dwFlags;
    if (vexa_frame::CheckModuleOnFlags(i, szModulesOn, &flag, dwFlags) == 0) continue;
    if (VEXA_Create(dwModuleID, i, pParent, pManager, pSharedWnd, nCtrlID, szUrl, pInitParams, cSepChar, bgColor, rcWnd,
                    flag, nUserDiv, nUserLevel))
      ++g_nModuleCnt;
    else
      ++g_nSkipModuleCnt;
  }
  return g_nModuleCnt;
}

BOOL VEXA_Destroy(int id) {
#ifdef VEXA_FRAME_DESTROY_ZERO_IS_FIRST
  if (id == 0) id = 1;
#endif
  CWnd* wnd = Wnd(id);
  if (!wnd) return FALSE;
  g_modules[id] = ModuleSlot{};  // the view deletes itself with its window
  return wnd->DestroyWindow();
}

int VEXA_DestroyAll(void) {
  int n = 0;
  for (int i = 1; i < VEXA_VIEW_PAGE_MAX_CNT; ++i)
    if (VEXA_Destroy(i)) ++n;
  return n;
}

// ---- module list and windows -------------------------------------------------------------------------

#ifndef VEXA_FRAME_NO_SUBWINDOW_EXPORTS
#ifdef VEXA_FRAME_SUBWINDOW_LIST_LAST
#define VEXA_FRAME_LISTED VEXA_FRAME_SUBWINDOW_LIST_LAST
#else
#define VEXA_FRAME_LISTED VEXA_FRAME_MODULE_CNT
#endif
#ifdef VEXA_FRAME_SUBWINDOW_SEPARATOR
#define VEXA_FRAME_SEP VEXA_FRAME_SUBWINDOW_SEPARATOR
#else
#define VEXA_FRAME_SEP u'\t'
#endif
#ifdef VEXA_FRAME_SUBWINDOW_COUNT_POS64
long long
#else
int
#endif
VEXA_GetSubWindowCount(const TCHAR* code, int* detectedPos, TCHAR* szModuleTitles, TCHAR* szModuleCodes,
                       TCHAR* cSeparator, const char* modules_on, int* pFirst) {
  const TCHAR sep = VEXA_FRAME_SEP;
  if (cSeparator) *cSeparator = sep;
  int found = -1;
#ifdef VEXA_FRAME_SUBWINDOW_TITLES_ONLY
  // The titles alone: the codes buffer and the found position stay as they were.
  if (szModuleTitles) {
    szModuleTitles[0] = 0;
    size_t t = 0;
    for (int i = 0; i < VEXA_FRAME_LISTED; ++i) {
      if (i) szModuleTitles[t++] = sep;
      t += CopyText(szModuleTitles + t, g_arVEXAViewTitles[i]);
    }
  }
#else
#ifdef VEXA_FRAME_SUBWINDOW_BLANK_OFF
  int first = -1;
#endif
  if (szModuleTitles && szModuleCodes) {
    szModuleTitles[0] = szModuleCodes[0] = 0;
    size_t t = 0, c = 0;
    for (int i = 0; i < VEXA_FRAME_LISTED; ++i) {
      if (i) {
        szModuleTitles[t++] = sep;
        szModuleCodes[c++] = sep;
      }
#ifdef VEXA_FRAME_SUBWINDOW_BLANK_OFF
      // A module the modules-on text turns off is one blank in both lists.
      if (vexa_frame::CheckModuleOnFlags(i + 1, modules_on, nullptr, 0) == 0) {
        t += CopyText(szModuleTitles + t, u" ");
        c += CopyText(szModuleCodes + c, u" ");
        continue;
      }
      if (first < 0) first = i;
#endif
      t += CopyText(szModuleTitles + t, g_arVEXAViewTitles[i]);
      c += CopyText(szModuleCodes + c, g_arVEXAViewCodes[i]);
    }
  }
#ifdef VEXA_FRAME_SUBWINDOW_BLANK_OFF
  if (pFirst) *pFirst = first;
#endif
  if (code)
    for (int i = 0; i < VEXA_FRAME_MODULE_CNT && found < 0; ++i)
      if (tcsicmp(code, g_arVEXAViewCodes[i]) == 0) found = i;
  if (detectedPos) *detectedPos = found;
#endif
#ifdef VEXA_FRAME_SUBWINDOW_CREATED_COUNT
  const int count = g_nModuleCnt;
#else
  const int count = VEXA_FRAME_LISTED;
#endif
#if defined(VEXA_FRAME_SUBWINDOW_COUNT_POS64) && defined(VEXA_FRAME_SUBWINDOW_COUNT_BOTH64)
  (void)found;
  return static_cast<long long>((static_cast<unsigned long long>(static_cast<uint32_t>(count)) << 32) |
                                static_cast<uint32_t>(count));
#elif defined(VEXA_FRAME_SUBWINDOW_COUNT_POS64)
  return static_cast<long long>((static_cast<unsigned long long>(static_cast<uint32_t>(found)) << 32) |
                                static_cast<uint32_t>(count));
#else
  (void)found;
  return count;
#endif
}
#endif

CWnd* VEXA_GetWndPtrById(DWORD nID) { return nID < VEXA_VIEW_PAGE_MAX_CNT ? Wnd(static_cast<int>(nID)) : nullptr; }

#ifdef VEXA_FRAME_NTH_WND_CLAMPED
CWnd* VEXA_GetNthWndPtr(int nth) {
  int id = nth + 1;
  if (nth < 0)
    id = 1;
  else if (nth >= g_nModuleCnt)
    id = g_nModuleCnt;
  return id > 0 ? VEXA_GetWndPtrById(static_cast<DWORD>(id)) : nullptr;
}
#else
CWnd* VEXA_GetNthWndPtr(int nth) { return nth < 0 ? nullptr : VEXA_GetWndPtrById(static_cast<DWORD>(nth) + 1); }
#endif

#if !defined(VEXA_FRAME_NO_SUBWINDOW_EXPORTS) && !defined(VEXA_FRAME_NO_CODE_EXPORTS)
CWnd* VEXA_GetWndPtrByCode(const TCHAR* code, TCHAR* szVexaWndTitle) {
  if (!code || !code[0]) return nullptr;
  for (int i = 0; i < VEXA_FRAME_MODULE_CNT; ++i)
    if (tcsicmp(code, g_arVEXAViewCodes[i]) == 0) {
      if (szVexaWndTitle) tcscpy(szVexaWndTitle, g_arVEXAViewTitles[i]);
      return Wnd(i + 1);
    }
  return nullptr;
}
#endif

UINT VEXA_GetNthWndCtrlID(int nth) {
  CWnd* wnd = VEXA_GetNthWndPtr(nth);
  return wnd ? static_cast<UINT>(wnd->GetDlgCtrlID()) : 0;
}

#if !defined(VEXA_FRAME_NO_SUBWINDOW_EXPORTS) && !defined(VEXA_FRAME_NO_CODE_EXPORTS)
int VEXA_GetCurWndIndex(void) { return g_nCurWndIndex; }
#endif

CRuntimeClass* VEXA_GetRuntimeClass(int nthModule, DWORD* pResMenuId) {
  platform::ScopedResourceHandle resources(ThisModule());
#ifdef VEXA_FRAME_MODULE_TABLE_INFO
  if (nthModule < 0 || nthModule >= VEXA_FRAME_MODULE_CNT) return nullptr;
  return VEXA_FrameViewClass(nthModule + 1);
#else
  return VEXA_FrameViewClass(nthModule == 1 ? 2 : 1);
#endif
}

#ifdef VEXA_FRAME_MODULE_TABLE_INFO
BOOL VEXA_GetModuleInfo(int nthModule, DWORD* dwModuleType, DWORD* dwModuleId, DWORD* pMenuId,
                        CRuntimeClass** pViewClass, TCHAR* szModuleTitle, TCHAR* szExtraInfo, TCHAR** pMenuCode,
                        DWORD* pFlags, BYTE* pHelpType, HICON* pIcon) {
  platform::ScopedResourceHandle resources(ThisModule());
#ifdef VEXA_FRAME_MODULE_INFO_STRICT
  if (nthModule < 0 || nthModule >= VEXA_FRAME_MODULE_CNT) return FALSE;
#elif defined(VEXA_FRAME_MODULE_INFO_FIRST_ONLY)
  if (nthModule != 0) return TRUE;
#else
  if (nthModule < 0 || nthModule >= VEXA_FRAME_MODULE_CNT) return TRUE;
#endif
#ifdef VEXA_FRAME_MODULE_INFO_TITLE
  if (szModuleTitle) tcscpy(szModuleTitle, VEXA_FRAME_MODULE_INFO_TITLE);
#else
  if (szModuleTitle) tcscpy(szModuleTitle, g_arVEXAViewTitles[nthModule]);
#endif
  if (szExtraInfo) szExtraInfo[0] = 0;
  if (pViewClass) *pViewClass = VEXA_FrameViewClass(nthModule + 1);
  if (pMenuCode && g_arVEXAModuleInfoKeys[nthModule]) {
    // A copy the caller frees with free().
    const TCHAR* key = g_arVEXAModuleInfoKeys[nthModule];
    const size_t bytes = (tcslen(key) + 1) * sizeof(TCHAR);
    if (auto* copy = static_cast<TCHAR*>(std::malloc(bytes))) {
      std::memcpy(copy, key, bytes);
      *pMenuCode = copy;
    }
  }
  if (pFlags) *pFlags = 0;
#ifdef VEXA_FRAME_MODULE_INFO_MENU_ID
  if (pMenuId) *pMenuId = 0;
#endif
  return TRUE;
}
#else
BOOL VEXA_GetModuleInfo(int nthModule, DWORD* dwModuleType, DWORD* dwModuleId, DWORD* pMenuId,
                        CRuntimeClass** pViewClass, TCHAR* szModuleTitle, TCHAR* szExtraInfo, TCHAR** pMenuCode,
                        DWORD* pFlags, BYTE* pHelpType, HICON* pIcon) {
  platform::ScopedResourceHandle resources(ThisModule());
  if (nthModule != 0 && nthModule != 1) return FALSE;
  if (szModuleTitle) szModuleTitle[0] = 0;
  if (szExtraInfo) szExtraInfo[0] = 0;
  if (pViewClass) *pViewClass = nullptr;
#ifdef VEXA_FRAME_MODULE_INFO_CLASS
  if (pViewClass) *pViewClass = VEXA_FrameViewClass(nthModule + 1);
#endif
  if (pMenuId) *pMenuId = 0;
  return TRUE;
}
#endif

HWND VEXA_GetModuleGatewayWndHandle(int nthWnd, BYTE bHideWnd) { return nullptr; }

// ---- show, move, refresh -------------------------------------------------------------------------------

BOOL VEXA_ShowWindow(int nthModule, int nthScene, int nShowMode, DWORD dwData, void* pParams, BYTE nParamDataType) {
  CWnd* wnd = nthModule < 0 ? nullptr : Wnd(nthModule + 1);
  if (CDbViewBase* view = ViewOf(wnd)) view->OnReqShowWindow(nShowMode, dwData, pParams, nParamDataType);
  if (nShowMode == VEXA_SHOW_SHOW) g_nCurWndIndex = nthModule;
  return wnd ? TRUE : FALSE;
}

BOOL VEXA_IsWindowVisible(int nthModule, int* pIsModal) {
  if (pIsModal) *pIsModal = 0;  // a null pointer is tolerated here, unlike the contract requires
  CWnd* wnd = nthModule < 0 ? nullptr : Wnd(nthModule + 1);
  return wnd ? wnd->IsWindowVisible() : FALSE;
}

BOOL VEXA_MoveWindowXY(int nthModule, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  if (CWnd* wnd = nthModule < 0 ? nullptr : Wnd(nthModule + 1)) wnd->MoveWindow(x, y, nWidth, nHeight, bRepaint);
  return TRUE;
}

BOOL VEXA_MoveWindow(int nthModule, RECT rc, BOOL bRepaint) {
  return VEXA_MoveWindowXY(nthModule, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, bRepaint);
}

int VEXA_RefreshWindowById(WORD nthModuleId, int nthScene, int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end,
                           LPCTSTR keyword, void* pParams, TCHAR cSeparator, BYTE nParamDataType) {
  CWnd* wnd = Wnd(nthModuleId);
  if (!wnd) return -1;
  g_nCurWndIndex = nthModuleId - 1;
  if (CDbViewBase* view = ViewOf(wnd))
    return view->RefreshWindow(nthScene, nMsgCode, start, end, keyword, pParams, cSeparator, nParamDataType);
  wnd->SendMessage(WM_VEXA_RUN_CMD, static_cast<WPARAM>(nthScene), reinterpret_cast<LPARAM>(pParams));
  return 1;
}

int VEXA_RefreshWindow(int nthModule, int nthScene, int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword,
                       void* pParams, TCHAR cSeparator, BYTE nParamDataType) {
  if (nthModule < 0 || nthModule >= VEXA_FRAME_MODULE_CNT) return -1;
  return VEXA_RefreshWindowById(static_cast<WORD>(nthModule + 1), nthScene, nMsgCode, start, end, keyword, pParams,
                                cSeparator, nParamDataType);
}

int VEXA_RefreshWindowAll(int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* pParams,
                          TCHAR cSeparator, BYTE nParamDataType) {
  for (int i = 0; i < VEXA_FRAME_MODULE_CNT; ++i)
    VEXA_RefreshWindow(i, 0, nMsgCode, start, end, keyword, pParams, cSeparator, nParamDataType);
  return 0;
}

int VEXA_GetZoom(int nthWnd) {
  CDbViewBase* view = ViewOf(nthWnd < 0 ? nullptr : Wnd(nthWnd + 1));
  return view ? view->OnReqGetZoom() : -1;
}

int VEXA_SetZoom(int nthWnd, int nZoom) {
  CDbViewBase* view = ViewOf(nthWnd < 0 ? nullptr : Wnd(nthWnd + 1));
  return view ? view->OnReqSetZoom(nZoom) : -1;
}

// ---- messages, parameters, texts, fonts ----------------------------------------------------------------

LRESULT VEXA_SendMessage(int nthModule, int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void* pNotifyMsg) {
  CWnd* wnd = nthModule < 0 ? nullptr : Wnd(nthModule + 1);
  if (!wnd) return 0;
  CDbViewBase* view = ViewOf(wnd);
  return view ? view->OnReceivedMsgFromManager(nMsgType, nMsg, wParam, lParam, pNotifyMsg) : -1;
}

int VEXA_SendMessageToAll(int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void* pNotifyMsg) {
  int n = 0;
  for (int i = 0; i < VEXA_FRAME_MODULE_CNT; ++i)
    if (VEXA_SendMessage(i, nMsgType, nMsg, wParam, lParam, pNotifyMsg) > 0) ++n;
  return n;
}

BOOL VEXA_SendParams(int nthWnd, DWORD dwData, void* pParams, TCHAR cSepChar, BYTE nParamDataType) { return FALSE; }
BOOL VEXA_SetText(int nthModule, LPCTSTR szMsg, LPCTSTR szSepChar) { return FALSE; }
HFONT VEXA_GetFontPtr(int nthWnd) { return nullptr; }
BOOL VEXA_SetFontPtr(int nthWnd, LPCTSTR szFontFace, int nFontSize) { return FALSE; }
int VEXA_SetFontPtrAll(LPCTSTR szFontFace, int nFontSize) { return 0; }

// ---- callbacks ------------------------------------------------------------------------------------------

BOOL VEXA_SetAddressBookSearchCallback(void* pCbWnd, callbackdef_search_address_book cb) { return FALSE; }
BOOL VEXA_SetCallBackManagerFuncPtrToAll(callbackdef_on_notify_received pCallbackManagerFuncPtr) { return FALSE; }
