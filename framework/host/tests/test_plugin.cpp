// A small plug-in for the loader tests, built three ways:
//   KV_TEST_PLUGIN_COMPLETE  the reference set of exports, two modules: a
//                            normal view and a form view with a dialog template;
//   KV_TEST_PLUGIN_PARTIAL   only VEXA_CreateAll, VEXA_GetNthWndPtr and
//                            VEXA_GetZoom; its window is never destroyed by the
//                            plug-in itself (it has no VEXA_DestroyAll);
//   KV_TEST_PLUGIN_FAILING   VEXA_CreateAll creates nothing (its view's template is missing).
// The views write what they receive into their window text, which the tests read.
#include <cstring>
#include <string>

#include "base_views.h"
#include "login_info.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "vexa_exports.h"

namespace {

// The address of a static variable lies inside this plug-in's image, so the lookup finds the
// plug-in and not the program that loaded it.
HINSTANCE ThisModule() {
  static int anchor;
  return platform::ModuleFromAddress(&anchor);
}

// ---- the module views --------------------------------------------------------------------------

class CTestNormalView : public CDbBaseNormalView {
  DECLARE_DYNCREATE(CTestNormalView)

 public:
  // Handles the two host messages by recording them in the window text; the rest go to the base
  // class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VEXA_INITIALIZED) {
      const auto* url = reinterpret_cast<LPCTSTR>(wParam);
      // The flag is written out before the next line sets it, so the text shows its state on
      // arrival of the message.
      SetWindowText(platform::StrFormatW(u"init:%s:%d", url ? url : u"", IsInitialized()).c_str());
      SetInitialized(TRUE);
      return 0;
    }
    if (message == WM_VEXA_RUN_CMD) {
      SetWindowText(platform::StrFormatW(u"run:%d", static_cast<int>(wParam)).c_str());
      return 0;
    }
    return CDbBaseNormalView::WindowProc(message, wParam, lParam);
  }
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override {
    // For type 2, message 5 and a wParam of 1 the text becomes "msg:2:5:1".
    SetWindowText(platform::StrFormatW(u"msg:%d:%u:%d", msgType, msg, static_cast<int>(wParam)).c_str());
    if (msgType == VEXA_MSG_TYPE_MNGR_CMD && msg == VEXA_MNGR_CMD_UPLOAD_STATE) {
      // Answers an upload-state command with a notification of its own, so a test can follow the
      // way back to the manager as well.
      long code = 0;
      ShowNotiMsgToManager(u"upload", wParam ? u"started" : u"ended", &code);
    }
    // A positive result is what VEXA_SendMessageToAll counts as handled.
    return 1;
  }
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR keyword, void*, TCHAR, BYTE) override {
    SetWindowText(platform::StrFormatW(u"refresh:%d:%d:%s", scene, msgCode, keyword ? keyword : u"").c_str());
    // A fixed, distinctive result: VEXA_RefreshWindow passes it on unchanged, so it cannot be
    // mistaken for the -1 of a missing window.
    return 7;
  }
  int OnReqShowWindow(int showMode, DWORD data, void*, BYTE) override {
    m_nShowMode = static_cast<BYTE>(showMode);
    // Only VEXA_SHOW_HIDE hides the window; other modes show it.
    ShowWindow(showMode == VEXA_SHOW_HIDE ? SW_HIDE : SW_SHOW);
    return 1;
  }
  // Stores the new zoom and returns it, so the caller gets the value now in force.
  int OnReqSetZoom(int zoom) override { return m_zoom = zoom; }
  int OnReqGetZoom() override { return m_zoom; }
  int OnReceivedParams(DWORD data, void*, TCHAR, BYTE) override {
    SetWindowText(platform::StrFormatW(u"params:%u", data).c_str());
    return 1;
  }
  // What VEXA_GetZoom reports until a zoom is set; -1 is kept for "no view".
  int m_zoom = 100;
};
IMPLEMENT_DYNCREATE(CTestNormalView, CDbBaseNormalView)

#define IDD_TEST_FORM 3008
#define IDC_TEST_EDIT 1001

class CTestFormView : public CDbBaseFormView {
  DECLARE_DYNCREATE(CTestFormView)

 public:
  // The base class gets the template id here, while the template is registered separately further
  // down. In the failing build that registration is left out.
  CTestFormView() : CDbBaseFormView(IDD_TEST_FORM) {}
  UINT GetCurDlgTemplateId() override { return IDD_TEST_FORM; }
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM, void*) override {
    SetWindowText(platform::StrFormatW(u"msg:%d:%u:%d", msgType, msg, static_cast<int>(wParam)).c_str());
    return 1;
  }
  int OnReqShowWindow(int showMode, DWORD, void*, BYTE) override {
    ShowWindow(showMode == VEXA_SHOW_HIDE ? SW_HIDE : SW_SHOW);
    return 1;
  }
};
IMPLEMENT_DYNCREATE(CTestFormView, CDbBaseFormView)

#ifndef KV_TEST_PLUGIN_FAILING
const platform::ui::DialogItemTemplate kFormItems[] = {
    {WC_EDIT, u"form text", IDC_TEST_EDIT, 7, 7, 120, 14, WS_TABSTOP | WS_BORDER | WS_VISIBLE, 0},
};
// The final 1 is the number of items in kFormItems and must be kept in step with that array.
const platform::ui::DialogTemplate kFormTemplate = {WS_CHILD, 0, 0, 0, 200, 100, u"", nullptr, 0, kFormItems, 1};
// A namespace-scope object, so the template is registered when the plug-in is loaded, before a
// view can be created from it.
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_TEST_FORM), &kFormTemplate,
                                                   sizeof kFormTemplate);
#endif

// ---- the module table ----------------------------------------------------------------------------

enum plugin_vtnw_index { VEXA_VIEW_DIALOG_SAMPLE = 1, VEXA_VIEW_SECOND_DIALOG, VEXA_VIEW_PAGE_MAX_CNT };

#ifndef KV_TEST_PLUGIN_PARTIAL  // the partial plug-in exports nothing that lists its modules
// Titles, codes and module keys are indexed by module id minus 1, so the three tables must keep
// the order of the enum. An entry has room for 29 characters and its terminator.
const TCHAR g_arVEXAViewTitles[][30] = {u"DIALOG SAMPLE", u"SECOND DIALOG"};
const TCHAR g_arVEXAViewCodes[][30] = {u"vexa.dialog.sample", u"vexa.second.dialog"};
#endif
const char* const g_arVEXAModuleKeys[] = {"lotto", "label"};

// The module windows, with their handles: a window destroyed by the host
// (with its parent) deletes its view, so a pointer is used only while its
// handle is still a window.
CWnd* g_pModules[VEXA_VIEW_PAGE_MAX_CNT] = {};
// Indexed by module id. Ids start at 1, so element 0 stays empty.
HWND g_hModules[VEXA_VIEW_PAGE_MAX_CNT] = {};
int g_nModuleCnt = 0;
// Zero-based, unlike the module ids, and -1 until a refresh or show call selects a window.
[[maybe_unused]] int g_nCurWndIndex = -1;

// Maps a module id to its view class and gives null for ids outside the table, which VEXA_Create
// relies on before it uses the id as an array index.
[[maybe_unused]] CRuntimeClass* ViewClassOf(int id) {
#ifdef KV_TEST_PLUGIN_FAILING
  return id == VEXA_VIEW_DIALOG_SAMPLE ? RUNTIME_CLASS(CTestFormView) : nullptr;  // its template is missing
#else
  switch (id) {
    case VEXA_VIEW_DIALOG_SAMPLE: return RUNTIME_CLASS(CTestNormalView);
    case VEXA_VIEW_SECOND_DIALOG: return RUNTIME_CLASS(CTestFormView);
    default: return nullptr;
  }
#endif
}

[[maybe_unused]] CWnd* ModuleWnd(int id) {
  // Accepts ids 1 and 2 only, so callers may pass on unchecked numbers.
  if (id <= 0 || id >= VEXA_VIEW_PAGE_MAX_CNT || !g_pModules[id]) return nullptr;
  // Being a window is not enough, as a handle value can be reused for another one. The handle must
  // still map to the stored object, and that is a pure pointer comparison that never touches a
  // possibly deleted view.
  if (!::IsWindow(g_hModules[id]) || CWnd::FromHandlePermanent(g_hModules[id]) != g_pModules[id]) {
    g_pModules[id] = nullptr;
    g_hModules[id] = nullptr;
  }
  return g_pModules[id];
}

// Gives null both for a null window and for one that is not a CDbViewBase, so callers can chain it
// onto ModuleWnd.
[[maybe_unused]] CDbViewBase* ViewOf(CWnd* wnd) { return dynamic_cast<CDbViewBase*>(wnd); }

[[maybe_unused]] bool ModuleOn(int id, const char* modulesOn) {
  // No list, or an empty one, switches all modules on. Otherwise the module's key must occur in
  // the text: "label" alone enables module 2 but not module 1.
  if (!modulesOn || !modulesOn[0]) return true;
  return std::strstr(modulesOn, g_arVEXAModuleKeys[id - 1]) != nullptr;
}

}  // namespace

// ---- exports -----------------------------------------------------------------------------------

BOOL VEXA_Create(DWORD, int nthModule, CWnd* pParent, void*, SharedWnds_t* pSharedWnd, UINT nCtrlID, LPCTSTR szUrl,
                 void* pInitParams, TCHAR, COLORREF, RECT rcWnd, DWORD, BYTE, BYTE) {
  CDocument* doc = pSharedWnd ? pSharedWnd->doc : nullptr;
  // Makes this module the source of resources until the function returns, so the form view's
  // dialog template is looked up in the plug-in.
  platform::ScopedResourceHandle resources(ThisModule());
  const DWORD start = GetTickCount();
  // With no control id given, the module id is added to a base value, so the two modules get
  // different ids.
  if (nCtrlID == 0) nCtrlID = VEXA_AFX_IDW_PANE_FIRST + nthModule;
  CRuntimeClass* cls = ViewClassOf(nthModule);
  if (!cls) return FALSE;
  CWnd* wnd = GfxCreateEmbededView(doc, cls, rcWnd, pParent, nCtrlID, WS_CHILD, nullptr);
  if (!wnd) return FALSE;
  // Recorded before the messages below are sent, so lookups made while they are handled already
  // find the window.
  g_pModules[nthModule] = wnd;
  g_hModules[nthModule] = wnd->m_hWnd;
  // Login data, database and shared data are handed over before WM_INITIALUPDATE, so the view has
  // them when it first updates.
  if (CDbViewBase* view = ViewOf(wnd)) {
    if (pSharedWnd) {
      view->SetLoginInfo(pSharedWnd->user, pSharedWnd->search, nCtrlID);
      view->SetDatabasePtr(pSharedWnd->m_db);
      view->SetSharedData(doc, pSharedWnd, pSharedWnd->config_data);
    }
  }
  wnd->SendMessage(WM_INITIALUPDATE, 0, 0);
  // Sent after the initial update, and synchronously, so the view has finished its own setup
  // before the host hears about it through OnCreated.
  wnd->SendMessage(WM_VEXA_INITIALIZED, reinterpret_cast<WPARAM>(szUrl), reinterpret_cast<LPARAM>(pInitParams));
  // The optional host callback gets the new window and the milliseconds spent since the start of
  // this function.
  if (pSharedWnd && pSharedWnd->OnCreated)
    pSharedWnd->OnCreated(pSharedWnd->cbwnd, 0, nCtrlID, nthModule, wnd, -1, nullptr, nullptr, pSharedWnd->param,
                          GetTickCount() - start, 0);
  return TRUE;
}

int VEXA_CreateAll(DWORD dwModuleID, CWnd* pParent, void* pManager, SharedWnds_t* pSharedWnd, UINT nCtrlID,
                   const char* szModulesOn, LPCTSTR szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor,
                   RECT rcWnd, DWORD dwFlags, BYTE nUserDiv, BYTE nUserLevel, BOOL, int) {
#ifdef KV_TEST_PLUGIN_PARTIAL
  // A window of the plug-in's own class that only the host can clean up.
  static CTestNormalView* orphan = nullptr;
  orphan = new CTestNormalView;
  if (!orphan->Create(nullptr, u"orphan", WS_CHILD, rcWnd, pParent, 77, nullptr)) {
    delete orphan;
    return 0;
  }
  // Entered as module 1, so VEXA_GetNthWndPtr(0) finds it. This path does not go through
  // VEXA_Create: the view gets no shared data, no initialization message and no OnCreated call.
  g_pModules[1] = orphan;
  g_hModules[1] = orphan->m_hWnd;
  return ++g_nModuleCnt;
#else
  // A module that is switched off or fails to create is skipped without stopping the loop, and
  // only successful creations raise the count.
  for (int i = 1; i < VEXA_VIEW_PAGE_MAX_CNT; ++i)
    if (ModuleOn(i, szModulesOn) &&
        VEXA_Create(dwModuleID, i, pParent, pManager, pSharedWnd, nCtrlID, szUrl, pInitParams, cSepChar, bgColor,
                    rcWnd, dwFlags, nUserDiv, nUserLevel))
      ++g_nModuleCnt;
  return g_nModuleCnt;
#endif
}

CWnd* VEXA_GetWndPtrById(DWORD nID) { return ModuleWnd(static_cast<int>(nID)); }
// Positions count from 0 and ids from 1, so position 0 is module 1. Several exports below make the
// same conversion.
CWnd* VEXA_GetNthWndPtr(int nth) { return VEXA_GetWndPtrById(static_cast<DWORD>(nth + 1)); }

int VEXA_GetZoom(int nthWnd) {
  CDbViewBase* view = ViewOf(ModuleWnd(nthWnd + 1));
  // -1 means there is no live window at that position or it is not a module view.
  return view ? view->OnReqGetZoom() : -1;
}

#ifndef KV_TEST_PLUGIN_PARTIAL

BOOL VEXA_Destroy(int id) {
  CWnd* wnd = ModuleWnd(id);
  if (!wnd) return FALSE;
  // The slot is emptied first because destroying the window deletes the view, so a lookup made
  // during destruction must not find it any more.
  g_pModules[id] = nullptr;
  g_hModules[id] = nullptr;
  return wnd->DestroyWindow();
}

int VEXA_DestroyAll(void) {
  int n = 0;
  // Windows the host has already destroyed are not counted, since ModuleWnd no longer returns
  // them.
  for (int i = 1; i < VEXA_VIEW_PAGE_MAX_CNT; ++i)
    if (VEXA_Destroy(i)) ++n;
  return n;
}

int VEXA_GetCurWndIndex(void) { return g_nCurWndIndex; }
HFONT VEXA_GetFontPtr(int) { return nullptr; }
HWND VEXA_GetModuleGatewayWndHandle(int, BYTE) { return nullptr; }

BOOL VEXA_GetModuleInfo(int nthModule, DWORD* dwModuleType, DWORD*, DWORD* pMenuId, CRuntimeClass** pViewClass,
                        TCHAR* szModuleTitle, TCHAR* szExtraInfo, TCHAR**, DWORD*, BYTE*, HICON*) {
  platform::ScopedResourceHandle resources(ThisModule());
  // Only the two zero-based positions are known. For them the output pointers that are named get
  // empty values, and each of them may be null.
  if (nthModule != 0 && nthModule != 1) return FALSE;
  if (szModuleTitle) szModuleTitle[0] = 0;
  if (szExtraInfo) szExtraInfo[0] = 0;
  if (pViewClass) *pViewClass = nullptr;
  if (pMenuId) *pMenuId = 0;
  if (dwModuleType) *dwModuleType = 0;
  return TRUE;
}

UINT VEXA_GetNthWndCtrlID(int nth) {
  CWnd* wnd = VEXA_GetNthWndPtr(nth);
  // 0 stands for "no window at this position".
  return wnd ? static_cast<UINT>(wnd->GetDlgCtrlID()) : 0;
}

CRuntimeClass* VEXA_GetRuntimeClass(int nthModule, DWORD*) {
  platform::ScopedResourceHandle resources(ThisModule());
  // Position 1 gives the second module's class, and any other number the first's.
  return ViewClassOf(nthModule == 1 ? 2 : 1);
}

int VEXA_GetSubWindowCount(const TCHAR* code, int* detectedPos, TCHAR* szModuleTitles, TCHAR* szModuleCodes,
                           TCHAR* cSeparator, const char*, int*) {
  if (cSeparator) *cSeparator = u'\t';
  int found = -1;
  if (szModuleTitles && szModuleCodes) {
    // tcscat appends, so both buffers must start out empty. The titles need 13 + 1 + 13 characters
    // plus a terminator, 28 units, and the codes 18 + 1 + 18 plus one, 38 units.
    szModuleTitles[0] = szModuleCodes[0] = 0;
    for (int i = 0; i < VEXA_VIEW_PAGE_MAX_CNT - 1; ++i) {
      if (i) {
        tcscat(szModuleTitles, u"\t");
        tcscat(szModuleCodes, u"\t");
      }
      tcscat(szModuleTitles, g_arVEXAViewTitles[i]);
      tcscat(szModuleCodes, g_arVEXAViewCodes[i]);
      // The search for the code is part of filling the lists, so a position is reported only when
      // both buffers are given; otherwise it stays -1.
      if (code && tcsicmp(code, g_arVEXAViewCodes[i]) == 0) found = i;
    }
  }
  if (detectedPos) *detectedPos = found;
  return VEXA_VIEW_PAGE_MAX_CNT - 1;
}

CWnd* VEXA_GetWndPtrByCode(const TCHAR* code, TCHAR* szVexaWndTitle) {
  if (!code || !code[0]) return nullptr;
  for (int i = 0; i < VEXA_VIEW_PAGE_MAX_CNT - 1; ++i)
    if (tcsicmp(code, g_arVEXAViewCodes[i]) == 0) {
      // The title is filled in for a known code even when the module has no window and the result
      // is null.
      if (szVexaWndTitle) tcscpy(szVexaWndTitle, g_arVEXAViewTitles[i]);
      return ModuleWnd(i + 1);
    }
  return nullptr;
}

BOOL VEXA_IsWindowVisible(int nthModule, int* pIsModal) {
  *pIsModal = 0;
  CWnd* wnd = ModuleWnd(nthModule + 1);
  return wnd ? wnd->IsWindowVisible() : FALSE;
}

BOOL VEXA_MoveWindowXY(int nthModule, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  if (CWnd* wnd = ModuleWnd(nthModule + 1)) wnd->MoveWindow(x, y, nWidth, nHeight, bRepaint);
  return TRUE;
}

BOOL VEXA_MoveWindow(int nthModule, RECT rc, BOOL bRepaint) {
  // Turns corners into a size: left 10, top 20, right 110, bottom 70 becomes position 10, 20 with
  // width 100 and height 50.
  return VEXA_MoveWindowXY(nthModule, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, bRepaint);
}

int VEXA_RefreshWindowById(WORD nthModuleId, int nthScene, int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end,
                           LPCTSTR keyword, void* pParams, TCHAR cSeparator, BYTE nParamDataType) {
  // Takes a 1-based id, unlike VEXA_RefreshWindow, while the current index set below is
  // zero-based.
  CWnd* wnd = ModuleWnd(nthModuleId);
  if (!wnd) return -1;
  g_nCurWndIndex = nthModuleId - 1;
  if (CDbViewBase* view = ViewOf(wnd))
    return view->RefreshWindow(nthScene, nMsgCode, start, end, keyword, pParams, cSeparator, nParamDataType);
  // Fallback for a window that is not a module view: it gets the scene number as a command
  // message, and the call reports 1.
  wnd->SendMessage(WM_VEXA_RUN_CMD, static_cast<WPARAM>(nthScene), reinterpret_cast<LPARAM>(pParams));
  return 1;
}

int VEXA_RefreshWindow(int nthModule, int nthScene, int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end,
                       LPCTSTR keyword, void* pParams, TCHAR cSeparator, BYTE nParamDataType) {
  return VEXA_RefreshWindowById(static_cast<WORD>(nthModule + 1), nthScene, nMsgCode, start, end, keyword, pParams,
                                cSeparator, nParamDataType);
}

int VEXA_RefreshWindowAll(int nMsgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* pParams,
                          TCHAR cSeparator, BYTE nParamDataType) {
  // Modules are refreshed with scene 0. Each live one becomes the current window in turn, so with
  // both present the current index ends at 1.
  for (int i = 0; i < VEXA_VIEW_PAGE_MAX_CNT - 1; ++i)
    VEXA_RefreshWindow(i, 0, nMsgCode, start, end, keyword, pParams, cSeparator, nParamDataType);
  return 0;
}

LRESULT VEXA_SendMessage(int nthModule, int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void* pNotifyMsg) {
  CWnd* wnd = ModuleWnd(nthModule + 1);
  if (!wnd) return 0;
  CDbViewBase* view = ViewOf(wnd);
  // Three outcomes: 0 without a window, -1 for a window that is not a module view, and otherwise
  // the view's own answer.
  return view ? view->OnReceivedMsgFromManager(nMsgType, nMsg, wParam, lParam, pNotifyMsg) : -1;
}

int VEXA_SendMessageToAll(int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void* pNotifyMsg) {
  int n = 0;
  for (int i = 0; i < VEXA_VIEW_PAGE_MAX_CNT - 1; ++i)
    if (VEXA_SendMessage(i, nMsgType, nMsg, wParam, lParam, pNotifyMsg) > 0) ++n;
  return n;
}

BOOL VEXA_SendParams(int nthWnd, DWORD dwData, void* pParams, TCHAR cSepChar, BYTE nParamDataType) {
  CDbViewBase* view = ViewOf(ModuleWnd(nthWnd + 1));
  return view ? view->OnReceivedParams(dwData, pParams, cSepChar, nParamDataType) : FALSE;
}

// This and the next four exports do no work and answer FALSE or 0; they are there so that the full
// set of names can be resolved.
BOOL VEXA_SetAddressBookSearchCallback(void*, callbackdef_search_address_book) { return FALSE; }
BOOL VEXA_SetCallBackManagerFuncPtrToAll(callbackdef_on_notify_received) { return FALSE; }
BOOL VEXA_SetFontPtr(int, LPCTSTR, int) { return FALSE; }
int VEXA_SetFontPtrAll(LPCTSTR, int) { return 0; }
BOOL VEXA_SetText(int, LPCTSTR, LPCTSTR) { return FALSE; }

int VEXA_SetZoom(int nthWnd, int nZoom) {
  CDbViewBase* view = ViewOf(ModuleWnd(nthWnd + 1));
  // The normal view answers with the zoom it now holds, while -1 means no view was reached.
  return view ? view->OnReqSetZoom(nZoom) : -1;
}

BOOL VEXA_ShowWindow(int nthModule, int, int nShowMode, DWORD dwData, void* pParams, BYTE nParamDataType) {
  CWnd* wnd = ModuleWnd(nthModule + 1);
  if (CDbViewBase* view = ViewOf(wnd)) view->OnReqShowWindow(nShowMode, dwData, pParams, nParamDataType);
  // Only VEXA_SHOW_SHOW changes the current window; hiding a module leaves the index where it was.
  if (nShowMode == VEXA_SHOW_SHOW) g_nCurWndIndex = nthModule;
  return wnd ? TRUE : FALSE;
}

#endif  // !KV_TEST_PLUGIN_PARTIAL
