#pragma once
// CPluginLoader: the host's half of the plug-in system. A host creates one
// loader (new/delete), loads plug-in libraries by path (LoadDLL), binds each
// to a menu key and creates its modules (CreateAllSubModules, which calls the
// plug-in's VEXA_CreateAll), lists and drives the modules, and unloads.
//
// The loader never links a plug-in: every VEXA_* export (vexa_exports.h) is
// looked up by name at every call, nothing is cached, and a missing export
// makes only that operation return its null value (0, -1 or null as stated).
// A handle that this loader did not load, or has unloaded, counts as null.
//
// Module numbering: nth is 0-based everywhere (module id = nth + 1).
// UI thread only; the loader has no locking (lock bits are advisory flags).
#include <map>
#include <set>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "vexa_contract.h"

struct CRuntimeClass;
struct login_info_s;

#define VEXA_LOADER_ERR_NO_FILE 503      // LoadDLL: the path names no file (or a folder)
#define VEXA_LOADER_ERR_LOAD_FAILED 600  // LoadDLL: loading failed without a system error code

// State bits (GetState).
#define VEXA_LOADER_INITIALIZING 0x1
#define VEXA_LOADER_INITIALIZED 0x2
#define VEXA_LOADER_BUSY 0x4
#define VEXA_LOADER_RESIZING 0x8

#define VEXA_LOADER_FOLDER_LEN MAX_PATH

class BRENNIC_API CPluginLoader {
 public:
  // Every bound library with a heap copy (malloc) of its path, in handle order.
  using DllMap = std::map<HINSTANCE, TCHAR*>;
  using KeyMap = std::map<DWORD, HINSTANCE>;

  // The host's instance handle is taken for the call shape only: no operation of
  // the loader reads it, so it is not kept.
  explicit CPluginLoader(HINSTANCE hostInstance = nullptr);
  virtual ~CPluginLoader();  // UnloadAllDLLs
  CPluginLoader(const CPluginLoader&) = delete;
  CPluginLoader& operator=(const CPluginLoader&) = delete;

  int Initialise();  // 1 while the init word is 0; changes nothing

  // ---- loading, binding, creation ------------------------------------------------------
  // Null on failure with *errCode 503 ("DLL/Lib file does not exist(code : %d/0x%X) : %s")
  // or the system error, else 600 ("DLL/Lib Loading failed(code : 0x%X) : %s"); 0 on
  // success. errText, when given, holds at least 2 * MAX_PATH characters. Binds nothing.
  HINSTANCE LoadDLL(LPCTSTR path, int* errCode, TCHAR* errText);
  // Calls VEXA_CreateAll with this loader as the manager. A result under 1 unloads
  // the library; otherwise the library and key are bound (first binding of a key wins).
  int CreateAllSubModules(HINSTANCE h, LPCTSTR path, tagMenuPos pos, CWnd* parent, SharedWnds_s* shared, UINT ctrlId,
                          const char* modulesOn, LPCTSTR url, void* initParams, TCHAR sep, DWORD bgColor, RECT rc,
                          DWORD flags, BYTE userDiv, BYTE userLevel, int moveWindow, int nthToShow);
  // The same with the loader's stored user type and level.
  int CreateAllSubModules(HINSTANCE h, LPCTSTR path, tagMenuPos pos, CWnd* parent, SharedWnds_s* shared, UINT ctrlId,
                          const char* modulesOn, LPCTSTR url, void* initParams, TCHAR sep, DWORD bgColor, RECT rc,
                          DWORD flags, int moveWindow, int nthToShow);
  // Module by module through VEXA_Create; binds nothing; returns the modules created.
  int CreateAllSubModules2(HINSTANCE h, DWORD moduleId, CWnd* parent, SharedWnds_s* shared, UINT ctrlId,
                           const char* modulesOn, LPCTSTR url, void* initParams, TCHAR sep, DWORD bgColor, RECT rc,
                           DWORD flags, BYTE userDiv, BYTE userLevel, int moveWindow, int nthToShow, DWORD showData,
                           void* showParams, BYTE paramType);
  int DestroyAllSubModules(HINSTANCE h);

  // ---- unloading ---------------------------------------------------------------------------
  // Every unload runs VEXA_DestroyAll, then destroys any window that is still
  // driven by the library's code, then closes the library and removes it from
  // the maps (with every key bound to it) and from the current module.
  int UnloadDLL(HINSTANCE h);               // 1, 0 for a null or unknown handle
  int UnloadDLL(tagMenuPos pos);            // as UnloadDLL(0, key)
  int UnloadDLL(BYTE level, BYTE group, BYTE item);
  int UnloadDLL(BYTE number, DWORD key);    // 1 when the key was bound and its library unloaded
  void UnloadAllDLLs();
  int Stop(int unused);                     // 0 while any lock bit is set; else UnloadAllDLLs and 1

  // ---- look-ups ----------------------------------------------------------------------------
  // The library bound under that path (compared ignoring case) or null; *key its menu key or 0.
  HINSTANCE IsLoadedDLL(LPCTSTR path, DWORD* key);
  HINSTANCE GetDllHandle(DWORD key);
  HINSTANCE GetDllHandle(tagMenuPos pos);
  HINSTANCE GetDllHandle(BYTE group, BYTE item);  // level 4
  HINSTANCE GetDllHandle(BYTE level, BYTE group, BYTE item);
  HINSTANCE GetNthDllHandle(int n);  // in handle order
  int GetDLLCount() const;
  DllMap* GetPluginDllsPtr() { return m_pDllMap; }
  // Points an already bound (level 4, group, item) key at h (1), else 0; clear empties both key maps first.
  int AddMenuMap(HINSTANCE h, BYTE unused1, BYTE group, BYTE item, char unused2, int clear);
  HINSTANCE GetDllHandleByModuleType(DWORD type, int nthModule);

  // ---- module lists and windows ------------------------------------------------------------
  int GetSubWindowCount(HINSTANCE h, LPCTSTR code, int* detectedPos, TCHAR* titles, TCHAR* codes, TCHAR* sep,
                        const char* modulesOn, int* first);
  int GetSubWindowCount(DWORD key, LPCTSTR code, int* detectedPos, TCHAR* titles, TCHAR* codes, TCHAR* sep,
                        const char* modulesOn, int* first);
  int GetNthDllSubWindowCount(int n, LPCTSTR code, int* detectedPos, TCHAR* titles, TCHAR* codes, TCHAR* sep,
                              const char* modulesOn, int* first);
  CWnd* GetNthWndPtr(HINSTANCE h, int nth);
  CWnd* GetWndPtrById(HINSTANCE h, DWORD id);
  CWnd* GetWndPtrByCode(HINSTANCE h, LPCTSTR code, TCHAR* title);
  UINT GetNthWndCtrlID(HINSTANCE h, int nth);
  CRuntimeClass* GetPlugInRuntimeClass(HINSTANCE h, int nth, DWORD* resMenuId);
  BOOL GetModuleInfo(HINSTANCE h, int nth, DWORD* type, DWORD* id, DWORD* menuId, CRuntimeClass** viewClass,
                     TCHAR* title, TCHAR* extra, TCHAR** menuCode, DWORD* flags, BYTE* helpType, HICON* icon);
  BOOL GetModuleInfo(BYTE level, BYTE group, BYTE item, int nth, DWORD* type, DWORD* id, DWORD* menuId,
                     CRuntimeClass** viewClass, TCHAR* title, TCHAR* extra, TCHAR** menuCode, DWORD* flags,
                     BYTE* helpType, HICON* icon);

  // ---- forwarding to one module ------------------------------------------------------------
  LRESULT SendMessageToModule(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* data, HINSTANCE h, int nth,
                              int unused = 0);
  LRESULT SendMessageToModule(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* data, BYTE level,
                              BYTE group, BYTE item, int nth);
  BOOL SendParamsToModule(DWORD data, void* params, TCHAR sep, BYTE paramType, HINSTANCE h, int nth, int unused = 0);
  BOOL SendParamsToModule(DWORD data, void* params, TCHAR sep, BYTE paramType, tagMenuPos pos, int nth);
  BOOL SendParamsToModule(DWORD data, void* params, TCHAR sep, BYTE paramType, BYTE level, BYTE group, BYTE item,
                          int nth);
  BOOL SetTextToModule(LPCTSTR text, LPCTSTR sepText, HINSTANCE h, int nth, int unused = 0);
  BOOL SetTextToModule(LPCTSTR text, LPCTSTR sepText, tagMenuPos pos, int nth);
  BOOL SetTextToModule(LPCTSTR text, LPCTSTR sepText, BYTE level, BYTE group, BYTE item, int nth);
  int RefreshSubWindow(HINSTANCE h, int nth, int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end,
                       LPCTSTR keyword, void* params, TCHAR sep, BYTE paramType);
  int RefreshSubWindow(tagMenuPos pos, int nth, int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end,
                       LPCTSTR keyword, void* params, TCHAR sep, BYTE paramType);
  int RefreshSubWindowById(HINSTANCE h, WORD id, int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end,
                           LPCTSTR keyword, void* params, TCHAR sep, BYTE paramType);
  int GetZoom(HINSTANCE h);            // VEXA_GetZoom(VEXA_GetCurWndIndex() or -1); -1 without
  int SetZoom(HINSTANCE h, int zoom);  // -1 without
  HFONT GetFontPtr(HINSTANCE h, int nth);
  HFONT GetFontPtr(tagMenuPos pos, int nth);
  BOOL SetFontPtr(HINSTANCE h, LPCTSTR face, int size, int nth);
  BOOL SetFontPtr(tagMenuPos pos, LPCTSTR face, int size, int nth);
  HWND GetModuleGatewayWndHandle(HINSTANCE h, int nth, BYTE hide);
  HWND GetModuleGatewayWndHandle(int nth, BYTE hide);  // the current library
  BOOL IsSubModuleVisible(HINSTANCE h, int nth, int* modal);
  BOOL IsSubModuleVisible(BYTE group, BYTE item, int nth, int* modal);
  BOOL IsSubModuleVisible(int nthEntry, int nth, int* modal);  // n-th key-map entry
  BOOL IsSubModuleAccessable(HINSTANCE h, int nth, BYTE userDiv, BYTE userLevel);
  BOOL IsSubModuleAccessable(BYTE group, BYTE item, int nth, BYTE userDiv, BYTE userLevel);
  BOOL IsSubModuleAccessable(int nthEntry, int nth, BYTE userDiv, BYTE userLevel);
  int GetState(HINSTANCE h, int nth, int scene);
  int IsModified(HINSTANCE h, int nth, int scene);
  BOOL IsEnabledCommand(HINSTANCE h, int nth, DWORD command);
  int GetCommandRange(HINSTANCE h, UINT* first, UINT* last);
  BOOL GetCommandInfo(HINSTANCE h, DWORD command, TCHAR* text1, TCHAR* text2);
  BOOL SetLoginInfo(HINSTANCE h, login_info_s* user, login_info_s* base, BOOL refresh);
  BOOL SetAddressBookSearchCallback(HINSTANCE h, void* context, callbackdef_search_address_book cb);
  BOOL SetMainCallbackFunctions(HINSTANCE h, void* context, vexa_callbacks_s* callbacks);
  BOOL SetStatusCallback(HINSTANCE h, void* context, callbackdef_on_status cb);
  InterfaceCallbackPtrs_s* GetInterfaceCallbackFunctions(HINSTANCE h);
  int SelectUserOrData(HINSTANCE h, int a, BYTE b, int c, const char* text8, LPCTSTR text, login_info_s* user,
                       void* context, callbackdef_vexa_result cb);
  int GetSubModuleAccessLevel(HINSTANCE h, int nth, BYTE* out1, BYTE* out2);  // always 0

  // ---- over all plug-ins ---------------------------------------------------------------------
  int SendMessageToAllModule(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* data);
  int SendCmdMessageToAllModule(UINT cmd, WPARAM wParam, LPARAM lParam, void* data);
  int RefreshSubWindowAll(int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params, WORD sep,
                          BYTE paramType);
  int SetLoginInfoToAll(login_info_s* user, login_info_s* base, BOOL refresh);
  int SetCallBackManagerFuncPtrToAll(callbackdef_on_notify_received cb, void* window);
  int SetFontPtrAllDLL(LPCTSTR face, int size);  // the first library only
  int IsModified();
  int ReArrangeAllModules(int x, int y, int width, int height, BOOL repaint);
  int ReArrangeAllModules(RECT rc, BOOL repaint);
  int SendSMS(LPCTSTR t1, LPCTSTR t2, LPCTSTR t3, LPCTSTR t4, LPCTSTR t5);

  // ---- show, hide, move --------------------------------------------------------------------
  int MoveAllSubModules(HINSTANCE h, int x, int y, int width, int height, BOOL repaint);
  int MoveAllSubModules(HINSTANCE h, RECT rc, BOOL repaint);
  int HideAllSubModules(HINSTANCE h, int nthToShow, DWORD data, void* params, BYTE paramType);
  int HideCurModule();
  int ShowModuleWndToFullScreen(HINSTANCE h, int nth, CWnd* parent, int data);
  int ModuleToShow(HINSTANCE h, int nth, int scene, int mode, DWORD data, void* params, BYTE paramType);
  int ModuleToShow(BYTE group, BYTE item, int nth, int scene, int mode);  // level 4
  int ModuleToShow(int nthEntry, int nth, int scene, int mode);           // n-th key-map entry
  int ModuleToMove(HINSTANCE h, int nth, int x, int y, int width, int height, int mode, DWORD data, void* params,
                   BYTE paramType);
  int ModuleToMove(HINSTANCE h, int nth, RECT rc, int mode, DWORD data, void* params, BYTE paramType);
  int ModuleToMove(BYTE group, BYTE item, int nth, int x, int y, int width, int height, int mode);
  int ModuleToMove(int nthEntry, int nth, int x, int y, int width, int height, int mode);
  // kind 1: module windows; kind 2: workspace windows.
  int OnParentWndChanged(HINSTANCE h, int kind, int nth, int scene, RECT rc, int mode, DWORD data, void* params,
                         BYTE paramType);
  int OnWorkspaceWndChanged(HINSTANCE h, int nth, int scene, RECT rc, int mode, DWORD data, void* params,
                            BYTE paramType);

  // ---- loader state ----------------------------------------------------------------------------
  void SetInitializing(BOOL on);
  BOOL IsInitializing() const { return (m_dwState & VEXA_LOADER_INITIALIZING) ? TRUE : FALSE; }
  void SetInitialized(BOOL on);
  BOOL IsInitialized() const { return (m_dwState & VEXA_LOADER_INITIALIZED) ? TRUE : FALSE; }
  void SetBusy(BOOL on);
  BOOL IsBusy() const { return (m_dwState & VEXA_LOADER_BUSY) ? TRUE : FALSE; }
  void SetResizing(BOOL on);
  BOOL IsResizing() const { return (m_dwState & VEXA_LOADER_RESIZING) ? TRUE : FALSE; }
  void SetReady() { m_dwState = 0; }
  BOOL IsReady() const;
  DWORD GetState() const { return m_dwState; }
  int Lock(DWORD bits, int owner);
  int Unlock(DWORD bits, int owner);
  DWORD IsLocked(DWORD bits, int unused) const { return m_dwLockBits & bits; }
  DWORD IsLockedByOthers(DWORD bits) const { return m_dwLockBits & ~bits; }
  void SetUserType(BYTE type) { m_nUserType = type; }
  void SetUserLevel(BYTE level) { m_nUserLevel = level; }
  BYTE GetUserType() const { return m_nUserType; }
  BYTE GetUserLevel() const { return m_nUserLevel; }
  void SetExeFolder(LPCTSTR folder);
  void SetConfigFolder(LPCTSTR folder);
  void SetWorkFolder(LPCTSTR folder);
  LPCTSTR GetExeFolder() const { return m_szExeFolder; }
  LPCTSTR GetConfigFolder() const { return m_szConfigFolder; }
  LPCTSTR GetWorkFolder() const { return m_szWorkFolder; }
  LPCTSTR GetExeFullPath() const { return m_szExeFullPath; }
  void SetGlobalConfigDataPtr(void* p) { m_pGlobalConfig = p; }
  void* GetGlobalConfigDataPtr() const { return m_pGlobalConfig; }
  HINSTANCE GetCurDllHandle() const { return m_hCurDll; }
  DWORD GetCurMenuIndex() const { return m_dwCurMenuKey; }
  int GetCurVisibleSubWnd() const { return m_nCurSubWnd; }
  int GetCurVisibleSubScene() const { return m_nCurScene; }
  int DisconnectDatabaseAllDLLs() { return 1; }
  int Create(RECT, HWND, UINT, DWORD) { return 0; }

  // ---- login cache -------------------------------------------------------------------------------
  // Logged in when text1 and text2 are both non-empty. Texts are cut to 20, 20 and 100 characters.
  int SetLoginInfo(int n1, int n2, int n3, int n4, int n5, LPCTSTR text1, LPCTSTR text2, LPCTSTR text3, BYTE type,
                   BYTE level);
  int GetLoginInfo(int* n1, int* n2, int* n3, int* n4, int* n5, TCHAR* text1, TCHAR* text2, TCHAR* text3, BYTE* type,
                   BYTE* level) const;
  void Logout();
  int GetCurCompanyID(int& a, int& b) const;
  int GetCurCompanyInfo(int& a, int& b, int& c, int& d) const;

  // ---- notify and status callbacks ---------------------------------------------------------------
  void SetNotifyCallbackFunc(void* window, callbackdef_on_notify_received cb);
  int SetNotifyToManagerFuncPtr(int type, callbackdef_on_notify_received cb, void* window);
  int SetNotifyToManagerFuncPtr(callbackdef_on_notify_received defaultCb, callbackdef_on_notify_received cb3,
                                callbackdef_on_notify_received cb4, callbackdef_on_notify_received cb5,
                                callbackdef_on_notify_received cb2, void* window);
  void SetNotiCallBackWndPtr(void* window) { m_pNotifyWnd = window; }
  void* GetNotiCallBackWndPtr() const { return m_pNotifyWnd; }
  int CallNotifyFunc(int type, LPCTSTR text, TCHAR ch, tagMenuPos from, int fromSub, tagMenuPos to, int toSub,
                     int unused);
  int SetTextToGlobalOutputWnd(LPCTSTR text, TCHAR ch, BYTE level, BYTE group, BYTE item, int fromSub, int toSub);
  int AddNotifyMsg(DWORD value, LPCTSTR text1, LPCTSTR text2);
  void SetStatusCallBackFunc(callbackdef_on_status cb, void* window);
  void SetStatusCallBackWndPtr(void* window) { m_pStatusWnd = window; }
  callbackdef_on_status GetStatusCallBackFunc() const { return m_pfnStatus; }
  void* GetStatusCallBackWndPtr() const { return m_pStatusWnd; }
  int ExecStatusCallbackFunc(BYTE kind, int value, DWORD d1, DWORD d2, const char* text1, const char* text2, char ch,
                             void* p);

 private:
  bool IsLive(HINSTANCE h) const;
  HINSTANCE KeyHandle(DWORD key) const;
  HINSTANCE NthEntryHandle(int nthEntry) const;
  // Hides the current module when it is not (h, nth); used by the show and move forms of mode 1 and 5.
  void HideCurrentIfOther(HINSTANCE h, int nth, DWORD data, void* params, BYTE paramType);
  void ReleaseLibrary(HINSTANCE h);
  callbackdef_on_notify_received NotifyCallbackOf(int type) const;

  int m_nInitWord = 0;
  DllMap* m_pDllMap;
  KeyMap* m_pKeyMap;
  std::map<int, HINSTANCE>* m_pKeyMap2;  // keyed by a small number; entries are only ever removed
  DWORD m_dwState = 0;
  DWORD m_dwCurMenuKey = 0;
  HINSTANCE m_hCurDll = nullptr;
  signed char m_nCurSubWnd = -1;
  signed char m_nCurScene = -1;
  callbackdef_on_notify_received m_pfnNotify = nullptr;  // default
  callbackdef_on_notify_received m_pfnNotify2 = nullptr;
  callbackdef_on_notify_received m_pfnNotify3 = nullptr;
  callbackdef_on_notify_received m_pfnNotify4 = nullptr;
  callbackdef_on_notify_received m_pfnNotify5 = nullptr;
  callbackdef_on_status m_pfnStatus = nullptr;
  void* m_pStatusWnd = nullptr;
  void* m_pNotifyWnd = nullptr;
  TCHAR m_szExeFullPath[VEXA_LOADER_FOLDER_LEN] = {};
  TCHAR m_szExeFolder[VEXA_LOADER_FOLDER_LEN] = {};
  TCHAR m_szConfigFolder[VEXA_LOADER_FOLDER_LEN] = {};
  TCHAR m_szWorkFolder[VEXA_LOADER_FOLDER_LEN] = {};
  BYTE m_nUserType = 0;
  BYTE m_nUserLevel = 0;
  // Login cache.
  BOOL m_bLogined = FALSE;
  int m_nLogin[5] = {};
  TCHAR m_szLoginText1[20] = {};
  TCHAR m_szLoginText2[20] = {};
  TCHAR m_szLoginText3[100] = {};
  TCHAR m_szLoginText4[200] = {};
  int m_nCompany[7] = {};  // the five numbers, type, level
  void* m_pGlobalConfig = nullptr;
  DWORD m_dwLockBits = 0;
  int m_nLockOwner = 0;
  // Libraries this loader loaded and has not closed; any other handle is refused.
  std::set<HINSTANCE> m_loaded;
};
