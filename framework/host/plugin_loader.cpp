// The plug-in loader: libraries, keys, module creation and every forwarding
// operation. Exports are resolved by name at each call (VEXA_FN) and never kept.
#include "plugin_loader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/lasterror.h"
#include "platform/base/tchar.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "vexa_exports.h"

namespace {

constexpr size_t kErrTextCap = 2 * MAX_PATH;

// Copies a text cut to `cap` units with the terminator; null copies an empty text.
void CopyCut(TCHAR* dst, size_t cap, LPCTSTR src) {
  if (!dst || cap == 0) return;
  size_t n = src ? tcsnlen(src, cap - 1) : 0;
  if (n) std::memcpy(dst, src, n * sizeof(TCHAR));
  dst[n] = 0;
}

bool IsEmpty(LPCTSTR s) { return !s || !s[0]; }

// Whether the path names a file (not a folder) that LoadLibrary would open:
// the name as given or with ".dll" replaced by ".so", taken as it stands when
// absolute, else in the program folder, then in the current folder.
bool LibraryFileExists(LPCTSTR path) {
  if (IsEmpty(path)) return false;
  std::u16string name(path);
  std::vector<std::u16string> variants{name};
  if (name.size() > 4 && tcsicmp(name.c_str() + name.size() - 4, u".dll") == 0)
    variants.push_back(name.substr(0, name.size() - 4) + u".so");
  const bool absolute = name[0] == u'/' || name[0] == u'\\' || (name.size() > 2 && name[1] == u':');
  std::vector<std::u16string> folders;
  if (absolute) {
    folders.push_back(u"");
  } else {
    folders.push_back(platform::ProgramFolderW() + u"\\");
    folders.push_back(u"");  // the current folder
  }
  for (const auto& folder : folders)
    for (const auto& v : variants) {
      const DWORD attrs = GetFileAttributesW((folder + v).c_str());
      if (attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY)) return true;
    }
  return false;
}

// Windows whose code lives in the module: a CWnd object whose class is the
// module's (its virtual table is in the module) or a window procedure of the
// module. They must be destroyed while the code is still mapped.
struct WindowSweep {
  HMODULE module;
  std::vector<HWND> found;
};

bool WindowUsesModule(HWND hwnd, HMODULE module) {
  if (CWnd* c = CWnd::FromHandlePermanent(hwnd)) {
    const void* vtable = *reinterpret_cast<const void* const*>(c);
    if (platform::ModuleFromAddress(vtable) == module) return true;
  }
  const auto proc = reinterpret_cast<const void*>(GetWindowLongPtr(hwnd, GWLP_WNDPROC));
  return proc && platform::ModuleFromAddress(proc) == module;
}

BOOL CollectChild(HWND hwnd, LPARAM lParam) {
  auto* sweep = reinterpret_cast<WindowSweep*>(lParam);
  if (WindowUsesModule(hwnd, sweep->module)) sweep->found.push_back(hwnd);
  return TRUE;
}

BOOL CollectTopLevel(HWND hwnd, LPARAM lParam) {
  CollectChild(hwnd, lParam);
  EnumChildWindows(hwnd, &CollectChild, lParam);
  return TRUE;
}

void DestroyWindowsOfModule(HMODULE module) {
  WindowSweep sweep{module, {}};
  EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&sweep));
  // Parents come before their children in the list; destroying a parent
  // takes its children with it, so test each handle again.
  for (HWND hwnd : sweep.found)
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

}  // namespace

#define VEXA_FN(h, name) (IsLive(h) ? reinterpret_cast<name##_t>(GetProcAddress((h), #name)) : nullptr)

CPluginLoader::CPluginLoader(HINSTANCE)
    : m_pDllMap(new DllMap), m_pKeyMap(new KeyMap), m_pKeyMap2(new std::map<int, HINSTANCE>) {}

CPluginLoader::~CPluginLoader() {
  UnloadAllDLLs();
  delete m_pKeyMap2;
  delete m_pKeyMap;
  for (auto& [h, path] : *m_pDllMap) std::free(path);
  delete m_pDllMap;
}

int CPluginLoader::Initialise() { return m_nInitWord == 0 ? 1 : 0; }

bool CPluginLoader::IsLive(HINSTANCE h) const { return h && m_loaded.count(h) != 0; }

HINSTANCE CPluginLoader::KeyHandle(DWORD key) const {
  auto it = m_pKeyMap->find(key);
  return it == m_pKeyMap->end() ? nullptr : it->second;
}

HINSTANCE CPluginLoader::NthEntryHandle(int nthEntry) const {
  if (nthEntry < 0) return nullptr;
  auto it = m_pKeyMap->begin();
  for (int i = 0; it != m_pKeyMap->end() && i < nthEntry; ++i) ++it;
  return it == m_pKeyMap->end() ? nullptr : it->second;
}

// ---- loading, binding, creation ------------------------------------------------------------

HINSTANCE CPluginLoader::LoadDLL(LPCTSTR path, int* errCode, TCHAR* errText) {
  int code = 0;
  HINSTANCE h = nullptr;
  if (!LibraryFileExists(path)) {
    code = VEXA_LOADER_ERR_NO_FILE;
    if (errText)
      FormatW(errText, kErrTextCap, u"DLL/Lib file does not exist(code : %d/0x%X) : %s", code, code,
                        path ? path : u"");
  } else {
    h = AfxLoadLibrary(path);
    if (!h) {
      const DWORD err = GetLastError();
      code = err ? static_cast<int>(err) : VEXA_LOADER_ERR_LOAD_FAILED;
      if (errText)
        FormatW(errText, kErrTextCap, u"DLL/Lib Loading failed(code : 0x%X) : %s", code, path);
    } else if (!m_loaded.insert(h).second) {
      // Loaded twice: the library counts its references; keep one of ours.
      AfxFreeLibrary(h);
    }
  }
  if (errCode) *errCode = code;
  return h;
}

int CPluginLoader::CreateAllSubModules(HINSTANCE h, LPCTSTR path, tagMenuPos pos, CWnd* parent, SharedWnds_s* shared,
                                       UINT ctrlId, const char* modulesOn, LPCTSTR url, void* initParams, TCHAR sep,
                                       DWORD bgColor, RECT rc, DWORD flags, BYTE userDiv, BYTE userLevel,
                                       int moveWindow, int nthToShow) {
  if (!IsLive(h)) return 0;
  const DWORD key = VexaMenuKey(pos);
  auto createAll = VEXA_FN(h, VEXA_CreateAll);
  if (!createAll) return 0;
  const int result = createAll(key, parent, this, shared, ctrlId, modulesOn, url, initParams, sep, bgColor, rc, flags,
                               userDiv, userLevel, moveWindow, nthToShow);
  if (result < 1) {
    m_pKeyMap->erase(key);
    UnloadDLL(h);
    return result;
  }
  if (nthToShow >= 0) {
    m_dwCurMenuKey = key;
    m_nCurSubWnd = static_cast<signed char>(nthToShow);
    m_nCurScene = 0;
  }
  if (m_pDllMap->find(h) == m_pDllMap->end()) m_pDllMap->emplace(h, tcsdup(path ? path : u""));
  m_pKeyMap->emplace(key, h);  // an existing binding of the key stays
  return result;
}

int CPluginLoader::CreateAllSubModules(HINSTANCE h, LPCTSTR path, tagMenuPos pos, CWnd* parent, SharedWnds_s* shared,
                                       UINT ctrlId, const char* modulesOn, LPCTSTR url, void* initParams, TCHAR sep,
                                       DWORD bgColor, RECT rc, DWORD flags, int moveWindow, int nthToShow) {
  return CreateAllSubModules(h, path, pos, parent, shared, ctrlId, modulesOn, url, initParams, sep, bgColor, rc, flags,
                             m_nUserType, m_nUserLevel, moveWindow, nthToShow);
}

int CPluginLoader::CreateAllSubModules2(HINSTANCE h, DWORD moduleId, CWnd* parent, SharedWnds_s* shared, UINT ctrlId,
                                        const char* /*modulesOn*/, LPCTSTR url, void* initParams, TCHAR sep,
                                        DWORD bgColor, RECT rc, DWORD flags, BYTE userDiv, BYTE userLevel,
                                        int moveWindow, int nthToShow, DWORD showData, void* showParams,
                                        BYTE paramType) {
  auto count = VEXA_FN(h, VEXA_GetSubWindowCount);
  if (!count) return 0;
  const int n = count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  int created = 0;
  for (int i = 0; i < n; ++i) {
    auto create = VEXA_FN(h, VEXA_Create);
    if (!create) continue;
    if (create(moduleId, i + 1, parent, this, shared, ctrlId, url, initParams, sep, bgColor, rc, flags, userDiv,
               userLevel) != 1)
      continue;
    ++created;
    if (moveWindow) {
      if (auto move = VEXA_FN(h, VEXA_MoveWindow)) move(i, rc, i == nthToShow);
      if (i == nthToShow)
        if (auto show = VEXA_FN(h, VEXA_ShowWindow)) show(i, 0, VEXA_SHOW_SHOW, showData, showParams, paramType);
    }
  }
  return created;
}

int CPluginLoader::DestroyAllSubModules(HINSTANCE h) {
  auto destroyAll = VEXA_FN(h, VEXA_DestroyAll);
  return destroyAll ? destroyAll() : 0;
}

// ---- unloading ---------------------------------------------------------------------------------

void CPluginLoader::ReleaseLibrary(HINSTANCE h) {
  if (auto destroyAll = VEXA_FN(h, VEXA_DestroyAll)) destroyAll();
  // Whatever the plug-in left (no VEXA_DestroyAll, popups, windows it made
  // outside its module table) goes now, while its code is still mapped.
  DestroyWindowsOfModule(h);
  m_loaded.erase(h);
  AfxFreeLibrary(h);
  if (auto it = m_pDllMap->find(h); it != m_pDllMap->end()) {
    std::free(it->second);
    m_pDllMap->erase(it);
  }
  // No key may lead to a closed library.
  for (auto it = m_pKeyMap->begin(); it != m_pKeyMap->end();)
    it = it->second == h ? m_pKeyMap->erase(it) : std::next(it);
  for (auto it = m_pKeyMap2->begin(); it != m_pKeyMap2->end();)
    it = it->second == h ? m_pKeyMap2->erase(it) : std::next(it);
  if (m_hCurDll == h) {
    m_hCurDll = nullptr;
    m_nCurSubWnd = -1;
    m_nCurScene = -1;
    m_dwCurMenuKey = 0;
  }
}

int CPluginLoader::UnloadDLL(HINSTANCE h) {
  if (!IsLive(h)) return 0;
  ReleaseLibrary(h);
  return 1;
}

int CPluginLoader::UnloadDLL(BYTE number, DWORD key) {
  int result = 0;
  if (HINSTANCE h = KeyHandle(key)) {
    m_pKeyMap->erase(key);
    result = UnloadDLL(h);
  }
  m_pKeyMap2->erase(number);
  return result;
}

int CPluginLoader::UnloadDLL(tagMenuPos pos) { return UnloadDLL(static_cast<BYTE>(0), VexaMenuKey(pos)); }

int CPluginLoader::UnloadDLL(BYTE level, BYTE group, BYTE item) {
  return UnloadDLL(static_cast<BYTE>(0), VexaMenuKey(level, group, item));
}

void CPluginLoader::UnloadAllDLLs() {
  // Bound libraries in handle order, then any that were loaded and never bound.
  std::vector<HINSTANCE> order;
  for (auto& [h, path] : *m_pDllMap) order.push_back(h);
  for (HINSTANCE h : m_loaded)
    if (!m_pDllMap->count(h)) order.push_back(h);
  for (HINSTANCE h : order)
    if (IsLive(h)) ReleaseLibrary(h);
  for (auto& [h, path] : *m_pDllMap) std::free(path);
  m_pDllMap->clear();
  m_pKeyMap->clear();
  m_pKeyMap2->clear();
}

int CPluginLoader::Stop(int) {
  if (m_dwLockBits) return 0;
  UnloadAllDLLs();
  return 1;
}

// ---- look-ups --------------------------------------------------------------------------------

HINSTANCE CPluginLoader::IsLoadedDLL(LPCTSTR path, DWORD* key) {
  if (key) *key = 0;
  if (!path) return nullptr;
  for (auto& [h, p] : *m_pDllMap) {
    if (!p || tcsicmp(p, path) != 0) continue;
    if (key)
      for (auto& [k, kh] : *m_pKeyMap)
        if (kh == h) {
          *key = k;
          break;
        }
    return h;
  }
  return nullptr;
}

HINSTANCE CPluginLoader::GetDllHandle(DWORD key) { return KeyHandle(key); }
HINSTANCE CPluginLoader::GetDllHandle(tagMenuPos pos) { return KeyHandle(VexaMenuKey(pos)); }
HINSTANCE CPluginLoader::GetDllHandle(BYTE group, BYTE item) {
  return KeyHandle(VexaMenuKey(VEXA_MENU_LEVEL_DEFAULT, group, item));
}
HINSTANCE CPluginLoader::GetDllHandle(BYTE level, BYTE group, BYTE item) {
  return KeyHandle(VexaMenuKey(level, group, item));
}

HINSTANCE CPluginLoader::GetNthDllHandle(int n) {
  if (n < 0) return nullptr;
  auto it = m_pDllMap->begin();
  for (int i = 0; it != m_pDllMap->end() && i < n; ++i) ++it;
  return it == m_pDllMap->end() ? nullptr : it->first;
}

int CPluginLoader::GetDLLCount() const { return static_cast<int>(m_pDllMap->size()); }

int CPluginLoader::AddMenuMap(HINSTANCE h, BYTE, BYTE group, BYTE item, char, int clear) {
  if (clear) {
    m_pKeyMap->clear();
    m_pKeyMap2->clear();
  }
  auto it = m_pKeyMap->find(VexaMenuKey(VEXA_MENU_LEVEL_DEFAULT, group, item));
  if (it == m_pKeyMap->end()) return 0;
  it->second = h;
  return 1;
}

HINSTANCE CPluginLoader::GetDllHandleByModuleType(DWORD type, int nthModule) {
  for (auto& [h, path] : *m_pDllMap) {
    auto info = VEXA_FN(h, VEXA_GetModuleInfo);
    if (!info) continue;
    DWORD moduleType = 0;
    if (info(nthModule, &moduleType, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr) &&
        moduleType == type)
      return h;
  }
  return nullptr;
}

// ---- module lists and windows --------------------------------------------------------------------

int CPluginLoader::GetSubWindowCount(HINSTANCE h, LPCTSTR code, int* detectedPos, TCHAR* titles, TCHAR* codes,
                                     TCHAR* sep, const char* modulesOn, int* first) {
  auto count = VEXA_FN(h, VEXA_GetSubWindowCount);
  return count ? count(code, detectedPos, titles, codes, sep, modulesOn, first) : 0;
}

int CPluginLoader::GetSubWindowCount(DWORD key, LPCTSTR code, int* detectedPos, TCHAR* titles, TCHAR* codes,
                                     TCHAR* sep, const char* modulesOn, int* first) {
  return GetSubWindowCount(KeyHandle(key), code, detectedPos, titles, codes, sep, modulesOn, first);
}

int CPluginLoader::GetNthDllSubWindowCount(int n, LPCTSTR code, int* detectedPos, TCHAR* titles, TCHAR* codes,
                                           TCHAR* sep, const char* modulesOn, int* first) {
  return GetSubWindowCount(GetNthDllHandle(n), code, detectedPos, titles, codes, sep, modulesOn, first);
}

CWnd* CPluginLoader::GetNthWndPtr(HINSTANCE h, int nth) {
  auto fn = VEXA_FN(h, VEXA_GetNthWndPtr);
  return fn ? fn(nth) : nullptr;
}

CWnd* CPluginLoader::GetWndPtrById(HINSTANCE h, DWORD id) {
  auto fn = VEXA_FN(h, VEXA_GetWndPtrById);
  return fn ? fn(id) : nullptr;
}

CWnd* CPluginLoader::GetWndPtrByCode(HINSTANCE h, LPCTSTR code, TCHAR* title) {
  auto fn = VEXA_FN(h, VEXA_GetWndPtrByCode);
  return fn ? fn(code, title) : nullptr;
}

UINT CPluginLoader::GetNthWndCtrlID(HINSTANCE h, int nth) {
  auto fn = VEXA_FN(h, VEXA_GetNthWndCtrlID);
  return fn ? fn(nth) : 0;
}

CRuntimeClass* CPluginLoader::GetPlugInRuntimeClass(HINSTANCE h, int nth, DWORD* resMenuId) {
  auto fn = VEXA_FN(h, VEXA_GetRuntimeClass);
  return fn ? fn(nth, resMenuId) : nullptr;
}

BOOL CPluginLoader::GetModuleInfo(HINSTANCE h, int nth, DWORD* type, DWORD* id, DWORD* menuId,
                                  CRuntimeClass** viewClass, TCHAR* title, TCHAR* extra, TCHAR** menuCode,
                                  DWORD* flags, BYTE* helpType, HICON* icon) {
  auto fn = VEXA_FN(h, VEXA_GetModuleInfo);
  return fn ? fn(nth, type, id, menuId, viewClass, title, extra, menuCode, flags, helpType, icon) : FALSE;
}

BOOL CPluginLoader::GetModuleInfo(BYTE level, BYTE group, BYTE item, int nth, DWORD* type, DWORD* id, DWORD* menuId,
                                  CRuntimeClass** viewClass, TCHAR* title, TCHAR* extra, TCHAR** menuCode,
                                  DWORD* flags, BYTE* helpType, HICON* icon) {
  return GetModuleInfo(GetDllHandle(level, group, item), nth, type, id, menuId, viewClass, title, extra, menuCode,
                       flags, helpType, icon);
}

// ---- forwarding to one module --------------------------------------------------------------------

LRESULT CPluginLoader::SendMessageToModule(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* data,
                                           HINSTANCE h, int nth, int) {
  auto fn = VEXA_FN(h, VEXA_SendMessage);
  return fn ? fn(nth, msgType, msg, wParam, lParam, data) : 0;
}

LRESULT CPluginLoader::SendMessageToModule(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* data,
                                           BYTE level, BYTE group, BYTE item, int nth) {
  return SendMessageToModule(msgType, msg, wParam, lParam, data, GetDllHandle(level, group, item), nth);
}

BOOL CPluginLoader::SendParamsToModule(DWORD data, void* params, TCHAR sep, BYTE paramType, HINSTANCE h, int nth,
                                       int) {
  auto fn = VEXA_FN(h, VEXA_SendParams);
  return fn ? fn(nth, data, params, sep, paramType) : FALSE;
}

BOOL CPluginLoader::SendParamsToModule(DWORD data, void* params, TCHAR sep, BYTE paramType, tagMenuPos pos, int nth) {
  return SendParamsToModule(data, params, sep, paramType, GetDllHandle(pos), nth);
}

BOOL CPluginLoader::SendParamsToModule(DWORD data, void* params, TCHAR sep, BYTE paramType, BYTE level, BYTE group,
                                       BYTE item, int nth) {
  return SendParamsToModule(data, params, sep, paramType, GetDllHandle(level, group, item), nth);
}

BOOL CPluginLoader::SetTextToModule(LPCTSTR text, LPCTSTR sepText, HINSTANCE h, int nth, int) {
  auto fn = VEXA_FN(h, VEXA_SetText);
  return fn ? fn(nth, text, sepText) : FALSE;
}

BOOL CPluginLoader::SetTextToModule(LPCTSTR text, LPCTSTR sepText, tagMenuPos pos, int nth) {
  return SetTextToModule(text, sepText, GetDllHandle(pos), nth);
}

BOOL CPluginLoader::SetTextToModule(LPCTSTR text, LPCTSTR sepText, BYTE level, BYTE group, BYTE item, int nth) {
  return SetTextToModule(text, sepText, GetDllHandle(level, group, item), nth);
}

int CPluginLoader::RefreshSubWindow(HINSTANCE h, int nth, int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end,
                                    LPCTSTR keyword, void* params, TCHAR sep, BYTE paramType) {
  auto fn = VEXA_FN(h, VEXA_RefreshWindow);
  if (!fn) return 0;
  m_nCurScene = static_cast<signed char>(scene);
  return fn(nth, scene, msgCode, start, end, keyword, params, sep, paramType);
}

int CPluginLoader::RefreshSubWindow(tagMenuPos pos, int nth, int scene, int msgCode, SYSTEMTIME* start,
                                    SYSTEMTIME* end, LPCTSTR keyword, void* params, TCHAR sep, BYTE paramType) {
  return RefreshSubWindow(GetDllHandle(pos), nth, scene, msgCode, start, end, keyword, params, sep, paramType);
}

int CPluginLoader::RefreshSubWindowById(HINSTANCE h, WORD id, int scene, int msgCode, SYSTEMTIME* start,
                                        SYSTEMTIME* end, LPCTSTR keyword, void* params, TCHAR sep, BYTE paramType) {
  auto fn = VEXA_FN(h, VEXA_RefreshWindowById);
  if (!fn) return 0;
  m_nCurScene = static_cast<signed char>(scene);
  return fn(id, scene, msgCode, start, end, keyword, params, sep, paramType);
}

int CPluginLoader::GetZoom(HINSTANCE h) {
  auto fn = VEXA_FN(h, VEXA_GetZoom);
  if (!fn) return -1;
  auto cur = VEXA_FN(h, VEXA_GetCurWndIndex);
  return fn(cur ? cur() : -1);
}

int CPluginLoader::SetZoom(HINSTANCE h, int zoom) {
  auto fn = VEXA_FN(h, VEXA_SetZoom);
  if (!fn) return -1;
  auto cur = VEXA_FN(h, VEXA_GetCurWndIndex);
  return fn(cur ? cur() : -1, zoom);
}

HFONT CPluginLoader::GetFontPtr(HINSTANCE h, int nth) {
  auto fn = VEXA_FN(h, VEXA_GetFontPtr);
  return fn ? fn(nth) : nullptr;
}

HFONT CPluginLoader::GetFontPtr(tagMenuPos pos, int nth) { return GetFontPtr(GetDllHandle(pos), nth); }

BOOL CPluginLoader::SetFontPtr(HINSTANCE h, LPCTSTR face, int size, int nth) {
  auto fn = VEXA_FN(h, VEXA_SetFontPtr);
  return fn ? fn(nth, face, size) : FALSE;
}

BOOL CPluginLoader::SetFontPtr(tagMenuPos pos, LPCTSTR face, int size, int nth) {
  return SetFontPtr(GetDllHandle(pos), face, size, nth);
}

HWND CPluginLoader::GetModuleGatewayWndHandle(HINSTANCE h, int nth, BYTE hide) {
  auto fn = VEXA_FN(h, VEXA_GetModuleGatewayWndHandle);
  return fn ? fn(nth, hide) : nullptr;
}

HWND CPluginLoader::GetModuleGatewayWndHandle(int nth, BYTE hide) {
  return GetModuleGatewayWndHandle(m_hCurDll, nth, hide);
}

BOOL CPluginLoader::IsSubModuleVisible(HINSTANCE h, int nth, int* modal) {
  auto fn = VEXA_FN(h, VEXA_IsWindowVisible);
  int ignored = 0;
  return fn ? fn(nth, modal ? modal : &ignored) : FALSE;
}

BOOL CPluginLoader::IsSubModuleVisible(BYTE group, BYTE item, int nth, int* modal) {
  return IsSubModuleVisible(GetDllHandle(group, item), nth, modal);
}

BOOL CPluginLoader::IsSubModuleVisible(int nthEntry, int nth, int* modal) {
  return IsSubModuleVisible(NthEntryHandle(nthEntry), nth, modal);
}

BOOL CPluginLoader::IsSubModuleAccessable(HINSTANCE h, int nth, BYTE userDiv, BYTE userLevel) {
  auto fn = VEXA_FN(h, VEXA_IsModuleAccessable);
  return fn ? fn(nth, userDiv, userLevel) : FALSE;
}

BOOL CPluginLoader::IsSubModuleAccessable(BYTE group, BYTE item, int nth, BYTE userDiv, BYTE userLevel) {
  return IsSubModuleAccessable(GetDllHandle(group, item), nth, userDiv, userLevel);
}

BOOL CPluginLoader::IsSubModuleAccessable(int nthEntry, int nth, BYTE userDiv, BYTE userLevel) {
  return IsSubModuleAccessable(NthEntryHandle(nthEntry), nth, userDiv, userLevel);
}

int CPluginLoader::GetState(HINSTANCE h, int nth, int scene) {
  auto fn = VEXA_FN(h, VEXA_GetState);
  return fn ? fn(nth, scene) : 0;
}

int CPluginLoader::IsModified(HINSTANCE h, int nth, int scene) {
  auto fn = VEXA_FN(h, VEXA_GetModifiedItemCount);
  return fn ? fn(nth, scene) : 0;
}

BOOL CPluginLoader::IsEnabledCommand(HINSTANCE h, int nth, DWORD command) {
  auto fn = VEXA_FN(h, VEXA_IsEnabledCommand);
  return fn ? fn(nth, command) : FALSE;
}

int CPluginLoader::GetCommandRange(HINSTANCE h, UINT* first, UINT* last) {
  auto fn = VEXA_FN(h, VEXA_GetCommandRange);
  return fn ? fn(first, last) : 0;
}

BOOL CPluginLoader::GetCommandInfo(HINSTANCE h, DWORD command, TCHAR* text1, TCHAR* text2) {
  auto fn = VEXA_FN(h, VEXA_GetCommandInfo);
  return fn ? fn(command, text1, text2) : FALSE;
}

BOOL CPluginLoader::SetLoginInfo(HINSTANCE h, login_info_s* user, login_info_s* base, BOOL refresh) {
  auto fn = VEXA_FN(h, VEXA_SetLoginInfo);
  return fn ? fn(user, base, refresh) : FALSE;
}

BOOL CPluginLoader::SetAddressBookSearchCallback(HINSTANCE h, void* context, callbackdef_search_address_book cb) {
  auto fn = VEXA_FN(h, VEXA_SetAddressBookSearchCallback);
  return fn ? fn(context, cb) : FALSE;
}

BOOL CPluginLoader::SetMainCallbackFunctions(HINSTANCE h, void* context, vexa_callbacks_s* callbacks) {
  auto fn = VEXA_FN(h, VEXA_SetMainCallbackFuncPtrs);
  return fn ? fn(context, callbacks) : FALSE;
}

BOOL CPluginLoader::SetStatusCallback(HINSTANCE h, void* context, callbackdef_on_status cb) {
  auto fn = VEXA_FN(h, VEXA_SetStatusCallback);
  return fn ? fn(context, cb) : FALSE;
}

InterfaceCallbackPtrs_s* CPluginLoader::GetInterfaceCallbackFunctions(HINSTANCE h) {
  auto fn = VEXA_FN(h, VEXA_GetInterfaceCallbackFunctions);
  return fn ? fn() : nullptr;
}

int CPluginLoader::SelectUserOrData(HINSTANCE h, int a, BYTE b, int c, const char* text8, LPCTSTR text,
                                    login_info_s* user, void* context, callbackdef_vexa_result cb) {
  auto fn = VEXA_FN(h, VEXA_SelectUserOrData);
  return fn ? fn(a, b, c, text8, text, user, context, cb) : 0;
}

int CPluginLoader::GetSubModuleAccessLevel(HINSTANCE, int, BYTE*, BYTE*) { return 0; }

// ---- over all plug-ins ------------------------------------------------------------------------------

int CPluginLoader::SendMessageToAllModule(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* data) {
  int answered = 0;
  // A copy: a module may make the host unload a library while it handles the message.
  std::vector<HINSTANCE> dlls;
  for (auto& [h, path] : *m_pDllMap) dlls.push_back(h);
  for (HINSTANCE h : dlls)
    if (auto fn = VEXA_FN(h, VEXA_SendMessageToAll))
      if (fn(msgType, msg, wParam, lParam, data) > 0) ++answered;
  return answered;
}

int CPluginLoader::SendCmdMessageToAllModule(UINT cmd, WPARAM wParam, LPARAM lParam, void* data) {
  return SendMessageToAllModule(VEXA_MSG_TYPE_MNGR_CMD, cmd, wParam, lParam, data);
}

int CPluginLoader::RefreshSubWindowAll(int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword,
                                       void* params, WORD sep, BYTE paramType) {
  std::vector<HINSTANCE> dlls;
  for (auto& [h, path] : *m_pDllMap) dlls.push_back(h);
  for (HINSTANCE h : dlls)
    if (auto fn = VEXA_FN(h, VEXA_RefreshWindowAll)) fn(msgCode, start, end, keyword, params, sep, paramType);
  return dlls.empty() ? 0 : 1;
}

int CPluginLoader::SetLoginInfoToAll(login_info_s* user, login_info_s* base, BOOL refresh) {
  int n = 0;
  std::vector<HINSTANCE> dlls;
  for (auto& [h, path] : *m_pDllMap) dlls.push_back(h);
  for (HINSTANCE h : dlls)
    if (SetLoginInfo(h, user, base, refresh)) ++n;
  return n;
}

int CPluginLoader::SetCallBackManagerFuncPtrToAll(callbackdef_on_notify_received cb, void* window) {
  m_pNotifyWnd = window;
  std::vector<HINSTANCE> dlls;
  for (auto& [h, path] : *m_pDllMap) dlls.push_back(h);
  for (HINSTANCE h : dlls)
    if (auto fn = VEXA_FN(h, VEXA_SetCallBackManagerFuncPtrToAll)) fn(cb);
  return dlls.empty() ? 0 : 1;
}

int CPluginLoader::SetFontPtrAllDLL(LPCTSTR face, int size) {
  if (m_pDllMap->empty()) return 0;
  if (auto fn = VEXA_FN(m_pDllMap->begin()->first, VEXA_SetFontPtrAll)) fn(face, size);
  return 1;
}

int CPluginLoader::IsModified() {
  int result = 0;
  for (auto& [h, path] : *m_pDllMap) {
    auto fn = VEXA_FN(h, VEXA_GetModifiedItemCount);
    if (!fn) continue;
    result = fn(-1, -1);
    if (result > 0) break;
  }
  return result;
}

int CPluginLoader::ReArrangeAllModules(int x, int y, int width, int height, BOOL repaint) {
  int moved = 0;
  std::set<HINSTANCE> seen;
  for (auto& [key, h] : *m_pKeyMap)
    if (seen.insert(h).second && MoveAllSubModules(h, x, y, width, height, repaint)) ++moved;
  return moved;
}

int CPluginLoader::ReArrangeAllModules(RECT rc, BOOL repaint) {
  int moved = 0;
  std::set<HINSTANCE> seen;
  for (auto& [key, h] : *m_pKeyMap)
    if (seen.insert(h).second && MoveAllSubModules(h, rc, repaint)) ++moved;
  return moved;
}

int CPluginLoader::SendSMS(LPCTSTR t1, LPCTSTR t2, LPCTSTR t3, LPCTSTR t4, LPCTSTR t5) {
  for (auto& [h, path] : *m_pDllMap) {
    InterfaceCallbackPtrs_s* table = GetInterfaceCallbackFunctions(h);
    if (table && table->context && table->SendSMS) return table->SendSMS(table->context, t1, t2, t3, t4, t5);
  }
  return 0;
}

// ---- show, hide, move ------------------------------------------------------------------------------

int CPluginLoader::MoveAllSubModules(HINSTANCE h, int x, int y, int width, int height, BOOL repaint) {
  auto count = VEXA_FN(h, VEXA_GetSubWindowCount);
  if (!count) return 0;
  const int n = count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < n; ++i)
    if (auto move = VEXA_FN(h, VEXA_MoveWindowXY)) move(i, x, y, width, height, repaint);
  return 1;
}

int CPluginLoader::MoveAllSubModules(HINSTANCE h, RECT rc, BOOL repaint) {
  auto count = VEXA_FN(h, VEXA_GetSubWindowCount);
  if (!count) return 0;
  const int n = count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < n; ++i)
    if (auto move = VEXA_FN(h, VEXA_MoveWindow)) move(i, rc, repaint);
  return 1;
}

int CPluginLoader::HideAllSubModules(HINSTANCE h, int nthToShow, DWORD data, void* params, BYTE paramType) {
  auto count = VEXA_FN(h, VEXA_GetSubWindowCount);
  if (!count || !VEXA_FN(h, VEXA_ShowWindow)) return 0;
  const int n = count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < n; ++i)
    if (auto show = VEXA_FN(h, VEXA_ShowWindow))
      show(i, -1, i == nthToShow ? VEXA_SHOW_SHOW : VEXA_SHOW_HIDE, data, params, paramType);
  return 1;
}

int CPluginLoader::HideCurModule() {
  if (!m_hCurDll) return 0;
  const HINSTANCE h = m_hCurDll;
  if (auto count = VEXA_FN(h, VEXA_GetSubWindowCount)) {
    const int n = count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < n; ++i)
      if (auto show = VEXA_FN(h, VEXA_ShowWindow)) show(i, -1, VEXA_SHOW_HIDE, 0, nullptr, 0);
  } else if (auto show = VEXA_FN(h, VEXA_ShowWindow)) {
    show(-1, -1, VEXA_SHOW_HIDE, 0, nullptr, 0);
  }
  m_hCurDll = nullptr;
  m_nCurSubWnd = -1;
  m_dwCurMenuKey = 0;
  return 1;
}

int CPluginLoader::ShowModuleWndToFullScreen(HINSTANCE h, int nth, CWnd* parent, int data) {
  auto show = VEXA_FN(h, VEXA_ShowWindow);
  if (!show) return 0;
  show(nth, -1, VEXA_SHOW_FULL_SCREEN, static_cast<DWORD>(data), parent, 0);
  return 1;
}

void CPluginLoader::HideCurrentIfOther(HINSTANCE h, int nth, DWORD data, void* params, BYTE paramType) {
  if (m_hCurDll && (m_hCurDll != h || m_nCurSubWnd != nth))
    if (auto show = VEXA_FN(m_hCurDll, VEXA_ShowWindow))
      show(m_nCurSubWnd, -1, VEXA_SHOW_HIDE, data, params, paramType);
}

int CPluginLoader::ModuleToShow(HINSTANCE h, int nth, int scene, int mode, DWORD data, void* params,
                                BYTE paramType) {
  auto count = VEXA_FN(h, VEXA_GetSubWindowCount);
  if (!count) return 0;
  if (nth >= count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) return 0;
  if (mode == VEXA_SHOW_NORMAL || mode == VEXA_SHOW_SHOW) HideCurrentIfOther(h, nth, data, params, paramType);
  BOOL visible = FALSE;
  if (auto isVisible = VEXA_FN(h, VEXA_IsWindowVisible)) {
    int modal = 0;
    visible = isVisible(nth, &modal);
  }
  if (mode == VEXA_SHOW_SHOW) {
    if (visible) {
      auto send = VEXA_FN(h, VEXA_SendParams);
      return send ? send(nth, data, params, 0, paramType) : 1;
    }
  } else if (!(visible && mode == VEXA_SHOW_HIDE)) {
    return 1;
  }
  if (auto show = VEXA_FN(h, VEXA_ShowWindow)) show(nth, scene, mode, data, params, paramType);
  m_hCurDll = h;
  m_nCurSubWnd = static_cast<signed char>(nth);
  m_nCurScene = static_cast<signed char>(scene);
  return 1;
}

int CPluginLoader::ModuleToShow(BYTE group, BYTE item, int nth, int scene, int mode) {
  return ModuleToShow(GetDllHandle(group, item), nth, scene, mode, 0, nullptr, VEXA_PARAM_TYPE_NONE);
}

int CPluginLoader::ModuleToShow(int nthEntry, int nth, int scene, int mode) {
  return ModuleToShow(NthEntryHandle(nthEntry), nth, scene, mode, 0, nullptr, VEXA_PARAM_TYPE_NONE);
}

int CPluginLoader::ModuleToMove(HINSTANCE h, int nth, int x, int y, int width, int height, int mode, DWORD data,
                                void* params, BYTE paramType) {
  auto count = VEXA_FN(h, VEXA_GetSubWindowCount);
  if (!count) return 0;
  if (nth >= count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) return 0;
  if (auto move = VEXA_FN(h, VEXA_MoveWindowXY)) move(nth, x, y, width, height, mode >= 0);
  if (mode < 0) return 1;
  if (mode == VEXA_SHOW_NORMAL || mode == VEXA_SHOW_SHOW) {
    HideCurrentIfOther(h, nth, data, params, paramType);
    m_hCurDll = h;
    m_nCurSubWnd = static_cast<signed char>(nth);
    m_nCurScene = 0;
  }
  BOOL visible = FALSE;
  if (auto isVisible = VEXA_FN(h, VEXA_IsWindowVisible)) {
    int modal = 0;
    visible = isVisible(nth, &modal);
  }
  auto show = VEXA_FN(h, VEXA_ShowWindow);
  if (show && mode == VEXA_SHOW_SHOW && !visible) show(nth, 0, VEXA_SHOW_SHOW, data, params, paramType);
  if (show && mode == VEXA_SHOW_HIDE && visible) show(nth, 0, VEXA_SHOW_HIDE, data, params, paramType);
  return 1;
}

int CPluginLoader::ModuleToMove(HINSTANCE h, int nth, RECT rc, int mode, DWORD data, void* params, BYTE paramType) {
  return OnParentWndChanged(h, 1, nth, -1, rc, mode, data, params, paramType);
}

int CPluginLoader::ModuleToMove(BYTE group, BYTE item, int nth, int x, int y, int width, int height, int mode) {
  return ModuleToMove(GetDllHandle(group, item), nth, x, y, width, height, mode, 0, nullptr, VEXA_PARAM_TYPE_NONE);
}

int CPluginLoader::ModuleToMove(int nthEntry, int nth, int x, int y, int width, int height, int mode) {
  return ModuleToMove(NthEntryHandle(nthEntry), nth, x, y, width, height, mode, 0, nullptr, VEXA_PARAM_TYPE_NONE);
}

int CPluginLoader::OnParentWndChanged(HINSTANCE h, int kind, int nth, int scene, RECT rc, int mode, DWORD data,
                                      void* params, BYTE paramType) {
  const bool workspace = kind == 2;
  int n = 0;
  if (workspace) {
    auto count = VEXA_FN(h, VEXA_GetWorkspaceWndCount);
    if (!count) return 0;
    n = count();
  } else {
    auto count = VEXA_FN(h, VEXA_GetSubWindowCount);
    if (!count) return 0;
    n = count(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  if (nth >= n) return 0;

  BOOL visible = FALSE;
  int modal = 0;
  if (workspace) {
    if (auto move = VEXA_FN(h, VEXA_MoveWorkspaceWnd)) move(nth, rc, mode >= 0);
    if (auto isVisible = VEXA_FN(h, VEXA_IsWorkspaceWndVisible)) visible = isVisible(nth, &modal);
  } else {
    if (auto move = VEXA_FN(h, VEXA_MoveWindow)) move(nth, rc, mode >= 0);
    if (auto isVisible = VEXA_FN(h, VEXA_IsWindowVisible)) visible = isVisible(nth, &modal);
  }
  auto show = [&](int showMode) {
    if (workspace) {
      if (auto fn = VEXA_FN(h, VEXA_ShowWorkspaceWnd)) fn(nth, showMode, data, params, paramType);
    } else if (auto fn = VEXA_FN(h, VEXA_ShowWindow)) {
      fn(nth, -1, showMode, data, params, paramType);
    }
  };
  if (mode > 0) {
    if (mode == VEXA_SHOW_NORMAL || mode == VEXA_SHOW_SHOW) {
      HideCurrentIfOther(h, nth, data, params, paramType);
      m_hCurDll = h;
      m_nCurSubWnd = static_cast<signed char>(nth);
      m_nCurScene = static_cast<signed char>(scene);
      if (!visible) {
        show(mode);
        return 1;
      }
    }
    if (visible && !workspace)
      if (auto refresh = VEXA_FN(h, VEXA_RefreshWindow))
        refresh(nth, scene, 255, nullptr, nullptr, nullptr, nullptr, 0, 0);
  } else if (mode == 0 && visible) {
    show(VEXA_SHOW_HIDE);
  }
  return 1;
}

int CPluginLoader::OnWorkspaceWndChanged(HINSTANCE h, int nth, int scene, RECT rc, int mode, DWORD data,
                                         void* params, BYTE paramType) {
  return OnParentWndChanged(h, 2, nth, scene, rc, mode, data, params, paramType);
}

// ---- loader state -------------------------------------------------------------------------------------

void CPluginLoader::SetInitializing(BOOL on) {
  m_dwState = on ? (m_dwState | VEXA_LOADER_INITIALIZING) : (m_dwState & ~DWORD{VEXA_LOADER_INITIALIZING});
}

void CPluginLoader::SetInitialized(BOOL on) {
  if (on)
    m_dwState = (m_dwState & ~DWORD{VEXA_LOADER_INITIALIZING}) | VEXA_LOADER_INITIALIZED;
  else
    m_dwState &= ~DWORD{VEXA_LOADER_INITIALIZED};
}

void CPluginLoader::SetBusy(BOOL on) {
  m_dwState = on ? (m_dwState | VEXA_LOADER_BUSY) : (m_dwState & ~DWORD{VEXA_LOADER_BUSY});
}

void CPluginLoader::SetResizing(BOOL on) {
  m_dwState = on ? (m_dwState | VEXA_LOADER_RESIZING) : (m_dwState & ~DWORD{VEXA_LOADER_RESIZING});
}

BOOL CPluginLoader::IsReady() const {
  return (m_dwState & (VEXA_LOADER_INITIALIZING | VEXA_LOADER_BUSY | VEXA_LOADER_RESIZING)) ? FALSE : TRUE;
}

int CPluginLoader::Lock(DWORD bits, int owner) {
  if (owner && m_nLockOwner) return 0;
  m_dwLockBits |= bits;
  if (!owner) m_nLockOwner = 0;
  return 1;
}

int CPluginLoader::Unlock(DWORD bits, int owner) {
  if (!owner || owner == m_nLockOwner) {
    m_dwLockBits &= ~bits;
    if (!owner) m_nLockOwner = 0;
  }
  return 0;
}

void CPluginLoader::SetExeFolder(LPCTSTR folder) { CopyCut(m_szExeFolder, VEXA_LOADER_FOLDER_LEN, folder); }
void CPluginLoader::SetConfigFolder(LPCTSTR folder) { CopyCut(m_szConfigFolder, VEXA_LOADER_FOLDER_LEN, folder); }
void CPluginLoader::SetWorkFolder(LPCTSTR folder) { CopyCut(m_szWorkFolder, VEXA_LOADER_FOLDER_LEN, folder); }

// ---- login cache ---------------------------------------------------------------------------------------

int CPluginLoader::SetLoginInfo(int n1, int n2, int n3, int n4, int n5, LPCTSTR text1, LPCTSTR text2, LPCTSTR text3,
                                BYTE type, BYTE level) {
  m_bLogined = !IsEmpty(text1) && !IsEmpty(text2);
  CopyCut(m_szLoginText1, 20, text1);
  CopyCut(m_szLoginText2, 20, text2);
  CopyCut(m_szLoginText3, 100, text3);
  const int numbers[5] = {n1, n2, n3, n4, n5};
  for (int i = 0; i < 5; ++i) m_nLogin[i] = m_nCompany[i] = numbers[i];
  m_nUserType = type;
  m_nUserLevel = level;
  m_nCompany[5] = type;
  m_nCompany[6] = level;
  return 1;
}

int CPluginLoader::GetLoginInfo(int* n1, int* n2, int* n3, int* n4, int* n5, TCHAR* text1, TCHAR* text2,
                                TCHAR* text3, BYTE* type, BYTE* level) const {
  if (!m_bLogined) return 0;
  int* outs[5] = {n1, n2, n3, n4, n5};
  for (int i = 0; i < 5; ++i)
    if (outs[i]) *outs[i] = m_nLogin[i];
  if (text1) tcscpy(text1, m_szLoginText1);
  if (text2) tcscpy(text2, m_szLoginText2);
  if (text3) tcscpy(text3, m_szLoginText3);
  if (type) *type = m_nUserType;
  if (level) *level = m_nUserLevel;
  return 1;
}

void CPluginLoader::Logout() {
  m_bLogined = FALSE;
  m_szLoginText1[0] = m_szLoginText2[0] = m_szLoginText3[0] = m_szLoginText4[0] = 0;
  m_nUserType = m_nUserLevel = 255;
  for (int i = 0; i < 4; ++i) m_nLogin[i] = -1;
  m_nLogin[4] = 255;
  for (int& n : m_nCompany) n = -1;
}

int CPluginLoader::GetCurCompanyID(int& a, int& b) const {
  if (m_nCompany[1] < 1) return 0;
  a = m_nCompany[0];
  b = m_nCompany[1];
  return 1;
}

int CPluginLoader::GetCurCompanyInfo(int& a, int& b, int& c, int& d) const {
  if (m_nCompany[1] < 1) return 0;
  a = m_nCompany[0];
  b = m_nCompany[1];
  c = m_nCompany[2];
  d = m_nCompany[3];
  return 1;
}

// ---- notify and status callbacks --------------------------------------------------------------------------

void CPluginLoader::SetNotifyCallbackFunc(void* window, callbackdef_on_notify_received cb) {
  m_pfnNotify = cb;
  m_pNotifyWnd = window;
}

int CPluginLoader::SetNotifyToManagerFuncPtr(int type, callbackdef_on_notify_received cb, void* window) {
  switch (type) {
    case 2: m_pfnNotify2 = cb; break;
    case 3: m_pfnNotify3 = cb; break;
    case 4: m_pfnNotify4 = cb; break;
    case 5: m_pfnNotify5 = cb; break;
    default: m_pfnNotify = cb; break;
  }
  m_pNotifyWnd = window;
  return 1;
}

int CPluginLoader::SetNotifyToManagerFuncPtr(callbackdef_on_notify_received defaultCb,
                                             callbackdef_on_notify_received cb3, callbackdef_on_notify_received cb4,
                                             callbackdef_on_notify_received cb5, callbackdef_on_notify_received cb2,
                                             void* window) {
  m_pfnNotify = defaultCb;
  m_pfnNotify3 = cb3;
  m_pfnNotify4 = cb4;
  m_pfnNotify5 = cb5;
  m_pfnNotify2 = cb2;
  m_pNotifyWnd = window;
  return 1;
}

callbackdef_on_notify_received CPluginLoader::NotifyCallbackOf(int type) const {
  switch (type) {
    case 2: return m_pfnNotify2;
    case 3: return m_pfnNotify3;
    case 4: return m_pfnNotify4;
    case 5: return m_pfnNotify5;
    default: return m_pfnNotify;
  }
}

int CPluginLoader::CallNotifyFunc(int type, LPCTSTR text, TCHAR ch, tagMenuPos from, int fromSub, tagMenuPos to,
                                  int toSub, int) {
  if (!m_pfnNotify) return 0;
  callbackdef_on_notify_received cb = NotifyCallbackOf(type);
  if (!cb) return 0;
  vexa_notify_pkt_s pkt{text, ch, nullptr};
  return cb(from, static_cast<char>(fromSub), to, static_cast<char>(toSub), 1, 1, 1, &pkt, m_pNotifyWnd);
}

int CPluginLoader::SetTextToGlobalOutputWnd(LPCTSTR text, TCHAR ch, BYTE level, BYTE group, BYTE item, int fromSub,
                                            int toSub) {
  const tagMenuPos pos{level, group, item, 0, 0};
  return CallNotifyFunc(1, text, ch, pos, fromSub, pos, toSub, 0);
}

int CPluginLoader::AddNotifyMsg(DWORD value, LPCTSTR text1, LPCTSTR text2) {
  if (!m_pfnNotify5) return 0;
  vexa_notify_pkt_s pkt{text1, 0, text2};
  const tagMenuPos none{};
  return m_pfnNotify5(none, 0, none, 0, 1, 1, value, &pkt, m_pNotifyWnd);
}

void CPluginLoader::SetStatusCallBackFunc(callbackdef_on_status cb, void* window) {
  m_pfnStatus = cb;
  m_pStatusWnd = window;
}

int CPluginLoader::ExecStatusCallbackFunc(BYTE kind, int value, DWORD d1, DWORD d2, const char* text1,
                                          const char* text2, char ch, void* p) {
  return m_pfnStatus ? m_pfnStatus(m_pStatusWnd, p, kind, value, d1, d2, text1, text2, ch) : 0;
}
