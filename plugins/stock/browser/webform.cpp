// The "WebformClass" window: its host object and window procedure.
#include "webform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/debug_output.h"
#include "platform/base/systime.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/ui/styles.h"

namespace {

// How many names Ready tries before it gives up (every number of its range).
constexpr unsigned kContentNameRange = 100000;

// The host of a window, null when it keeps none.
TWebf* HostOf(HWND hwnd) { return reinterpret_cast<TWebf*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

// Holds a reference while the host calls out (a parent may destroy the window
// from a notification).
class CHostHold {
 public:
  // Declare the hold before the first call out. Its Release may be the one that deletes the host,
  // so no member may be touched once the hold is gone.
  explicit CHostHold(TWebf* host) : m_pHost(host) { m_pHost->AddRef(); }
  ~CHostHold() { m_pHost->Release(); }
  CHostHold(const CHostHold&) = delete;
  CHostHold& operator=(const CHostHold&) = delete;

 private:
  TWebf* m_pHost;
};

std::u16string TempFolder() {
  char16_t buffer[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, reinterpret_cast<LPWSTR>(buffer));
  // A result above MAX_PATH is the size the call would have needed, not a length written, so it
  // counts as failure just as 0 does. Callers see an empty string.
  if (length == 0 || length > MAX_PATH) return {};
  return std::u16string(buffer, length);
}

bool RemoveFile(const std::u16string& path) {
  const std::string native = platform::NativePath(path);
  // A file that is already gone counts as removed, otherwise its path would stay in the delete
  // list for good.
  return ::unlink(native.c_str()) == 0 || errno == ENOENT;
}

// The id of the unload hook, 0 while none is set.
int g_nUnloadHook = 0;

// The class's procedure lives in this module: the class goes before the
// module is unloaded, so that the module loaded again registers it anew.
void DropClassOnUnload(HMODULE module, void*) {
  // The hook is called with the module being unloaded. It acts only for the one that contains
  // WebformWndProc.
  if (module != platform::ModuleFromAddress(reinterpret_cast<const void*>(&WebformWndProc))) return;
  ::UnregisterClass(WEBFORM_CLASS_NAME, nullptr);
  platform::RemoveModuleUnloadHook(g_nUnloadHook);
  g_nUnloadHook = 0;
}

}  // namespace

BOOL RegisterWebformClass() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &WebformWndProc;
  wc.hInstance = reinterpret_cast<HINSTANCE>(::GetModuleHandle(nullptr));
  wc.lpszClassName = WEBFORM_CLASS_NAME;
  if (::RegisterClass(&wc) == 0) return FALSE;
  // The hook is added after a successful registration and only when none is set, so repeated calls
  // do not stack hooks.
  if (!g_nUnloadHook) g_nUnloadHook = platform::AddModuleUnloadHook(&DropClassOnUnload, nullptr);
  return TRUE;
}

// ---- the host ------------------------------------------------------------------------------------

TWebf::TWebf(HWND hwnd) : m_hWnd(hwnd) {
  // The scroll bar styles must be read here, because WM_CREATE strips them from the window right
  // after Setup.
  const LONG_PTR style = ::GetWindowLongPtr(hwnd, GWL_STYLE);
  m_bScrollBars = (style & (WS_VSCROLL | WS_HSCROLL)) ? TRUE : FALSE;
}

TWebf::~TWebf() {
  // Does nothing when WM_DESTROY has already torn the browser down or when Setup failed, since
  // m_pBrowser is then null.
  Teardown();
  // The content files go with the window: the prepared one and those Go used.
  CloseContentFile();
  if (!m_strContentPath.empty()) RemoveFile(m_strContentPath);
  DeleteUsedFiles();
}

BOOL TWebf::Setup() {
  IWebformBrowser* browser = CreateWebformBrowser();
  if (!browser) return FALSE;
  // The browser arrives with count 0. This reference is the host's own, and the Release on the
  // failure path below deletes the object.
  browser->AddRef();
  if (!browser->Activate(this)) {
    browser->Release();
    return FALSE;
  }
  m_pBrowser = browser;
  m_bConnected = m_pBrowser->Connect(this);
  return TRUE;
}

void TWebf::Teardown() {
  if (!m_pBrowser) return;
  IWebformBrowser* browser = m_pBrowser;
  // The member is cleared first, so calls that come back into the host while the browser closes
  // find no browser. Events are disconnected before Close for the same reason.
  m_pBrowser = nullptr;
  if (m_bConnected) browser->Disconnect();
  m_bConnected = FALSE;
  browser->Close();
  browser->Release();
}

void TWebf::CloseContentFile() {
  if (m_hContentFile >= 0) ::close(m_hContentFile);
  m_hContentFile = -1;
}

void TWebf::DeleteUsedFiles() {
  // Paths whose removal failed are collected and swapped back in, so the next call tries them
  // again.
  std::vector<std::u16string> kept;
  for (const std::u16string& path : m_arDeleteFiles)
    if (!RemoveFile(path)) kept.push_back(path);
  m_arDeleteFiles.swap(kept);
}

HANDLE TWebf::Ready() {
  if (m_hContentFile >= 0) {
    ::OutputDebugStringA(WEBFORM_ERR_READY_TWICE);
    // A second call before Go hands back the same open file, so text already written by Set stays
    // in it.
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(m_hContentFile));
  }
  const std::u16string folder = TempFolder();
  if (folder.empty()) return nullptr;
  // The first number comes from the clock in tenths of a second: a tick count of 12345678 gives
  // 123456, then 23456, so the first name tried is wbf23456.html. Each name already taken moves on
  // by one.
  unsigned n = (::GetTickCount() / 100) % kContentNameRange;
  for (unsigned tries = 0; tries < kContentNameRange; ++tries, ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "wbf%u.html", n);
    std::u16string path = folder;
    for (const char* p = name; *p; ++p) path.push_back(static_cast<char16_t>(*p));
    if (path.size() > MAX_PATH) return nullptr;
    // Private to the user and made here: an existing file or link is never opened.
    const int fd = ::open(platform::NativePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd >= 0) {
      m_hContentFile = fd;
      m_strContentPath = path;
      return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
    }
    // Only a name that is taken is worth another number. Other errors, such as a missing folder,
    // end the search.
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

LRESULT TWebf::Set(LPCTSTR text) {
  if (m_hContentFile < 0) {
    ::OutputDebugStringA(WEBFORM_ERR_SET_UNREADY);
    return 0;
  }
  if (!text) return 0;
  size_t units = 0;
  while (text[units]) ++units;
  // UTF-16 code units as they stand, without a byte-order mark.
  const auto* bytes = reinterpret_cast<const char*>(text);
  // The terminating zero is not written: "Hi" is 2 units, so 4 bytes go out and 4 is returned.
  // Repeated calls append to the file.
  size_t left = units * sizeof(char16_t);
  LRESULT written = 0;
  while (left > 0) {
    // A write may take fewer bytes than asked, so the loop continues from where it stopped. After
    // an error other than EINTR the caller gets the count written so far.
    const ssize_t n = ::write(m_hContentFile, bytes + written, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    written += n;
    left -= static_cast<size_t>(n);
  }
  return written;
}

void TWebf::Go(LPCTSTR url) {
  // Navigate and Notify can run parent code that destroys the window, whose WM_DESTROY drops the
  // window's reference. The state bits are still used after those calls.
  CHostHold hold(this);
  // 1. The files earlier Go calls showed; those that cannot go stay listed.
  DeleteUsedFiles();
  // 2. No URL: the content file.
  std::u16string target = url ? std::u16string(url) : std::u16string();
  DWORD flags = 0;
  // A null and an empty URL mean the same: show what Set has written.
  if (target.empty()) {
    if (m_hContentFile < 0) {
      ::OutputDebugStringA(WEBFORM_ERR_GO_UNREADY);
      return;
    }
    target = m_strContentPath;
    flags |= WEBFORM_NAVIGATE_UTF16_FILE;
  }
  // 3. The content file is complete: close it and delete it at the next Go.
  if (m_hContentFile >= 0) {
    // The back end opens the file by its path, so the descriptor is closed before navigating. This
    // also retires an open content file when a real URL was given, and the next Ready then makes a
    // new one.
    CloseContentFile();
    m_arDeleteFiles.push_back(m_strContentPath);
    m_strContentPath.clear();
  }
  // 4. The host's own navigation.
  if (target.size() > WEBFORM_URL_MAX - 1) target.resize(WEBFORM_URL_MAX - 1);
  // The bits are set before Navigate because the events may arrive inside it. For a blank page
  // answered at once the state goes 7, 6 (OnBeforeNavigate), 4 (OnPageComplete, no report), then
  // the check below reports and 0 remains. A page that completes later is reported by
  // OnPageComplete instead.
  m_dwState |= WEBFORM_STATE_OWN_NAVIGATION | WEBFORM_STATE_PENDING | WEBFORM_STATE_IN_GO;
  if (!m_pBrowser || !m_pBrowser->Navigate(target, flags)) {
    // Nothing started: no navigation is the host's own, none is pending.
    m_dwState &= ~(WEBFORM_STATE_OWN_NAVIGATION | WEBFORM_STATE_PENDING | WEBFORM_STATE_IN_GO);
    return;
  }
  // 5. A page that completed during the call is reported now.
  if (!(m_dwState & WEBFORM_STATE_PENDING)) Notify(WEBFORM_NOTIFY_COMPLETED);
  m_dwState &= ~WEBFORM_STATE_IN_GO;
}

void TWebf::SetSize(int width, int height) {
  if (m_pBrowser) m_pBrowser->SetSize(width, height);
}

// The pointer refers to the host's own string, which the next interception overwrites, so a caller
// that needs the text longer must copy it.
LPCTSTR TWebf::LastUrl() const { return m_bIntercepted ? m_strLastUrl.c_str() : nullptr; }

LPCTSTR TWebf::QueryValue(LPCTSTR name) const {
  if (!m_bIntercepted || !name) return nullptr;
  const std::u16string* value = WebformFindQueryValue(m_query, name);
  return value ? value->c_str() : nullptr;
}

IWebformDocument* TWebf::Document() { return m_pBrowser ? m_pBrowser->GetDocument() : nullptr; }

IWebformBrowser* TWebf::Browser() {
  // The added reference belongs to the caller, who must release it.
  if (m_pBrowser) m_pBrowser->AddRef();
  return m_pBrowser;
}

IWebformElement* TWebf::Element(LPCTSTR nameOrId) {
  if (!m_pBrowser || !nameOrId) return nullptr;
  return m_pBrowser->GetElement(nameOrId);
}

void TWebf::Notify(WORD code) {
  if (!::IsWindow(m_hWnd)) return;
  const HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  // The id and code share wParam: control 975 with code 3 gives 0x000303CF. SendMessage returns
  // after the parent has handled it, so the parent may have destroyed the window by then.
  const int id = ::GetDlgCtrlID(m_hWnd);
  ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void TWebf::OnBeforeNavigate(const std::u16string& url, BOOL* cancel) {
  CHostHold hold(this);
  // The bit is good for one navigation. Go sets it and the first announcement uses it up, so a
  // later link or script navigation falls through and is cancelled.
  if (m_dwState & WEBFORM_STATE_OWN_NAVIGATION) {
    m_dwState &= ~WEBFORM_STATE_OWN_NAVIGATION;
    return;
  }
  if (cancel) *cancel = TRUE;
  // The URL and its query are stored before Notify, so that the parent can read them with
  // WEBFORM_LAST_URL and WEBFORM_QUERY from within its handler.
  m_strLastUrl = url;
  m_query = WebformParseQuery(m_strLastUrl);
  m_bIntercepted = TRUE;
  Notify(WEBFORM_NOTIFY_INTERCEPTED);
}

void TWebf::OnPageComplete(const std::u16string&) {
  CHostHold hold(this);
  // During Go only the bit is cleared, and Go sends the report itself once Navigate has returned.
  m_dwState &= ~WEBFORM_STATE_PENDING;
  if (!(m_dwState & WEBFORM_STATE_IN_GO)) Notify(WEBFORM_NOTIFY_COMPLETED);
}

DWORD TWebf::GetHostInfoFlags() {
  DWORD flags = WEBFORM_HOSTFLAG_NO3DBORDER;
  // A window made without scroll bar styles answers 0x4 | 0x8 = 0xC.
  if (!m_bScrollBars) flags |= WEBFORM_HOSTFLAG_SCROLL_NO;
  return flags;
}

BOOL TWebf::ShowContextMenu(POINT) { return TRUE; }  // the browser's own menu never shows

BOOL TWebf::GetWindowContext(HWND* window, RECT* position, RECT* clip) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (window) *window = m_hWnd;
  if (position) *position = client;
  if (clip) *clip = client;
  // FALSE for a window that is gone makes the engine's start fail instead of creating a control in
  // it.
  return ::IsWindow(m_hWnd);
}

void TWebf::OnPosRectChange(const RECT& position) {
  // The request goes straight back to the browser as its new place, with the same rectangle as
  // clip.
  if (m_pBrowser) m_pBrowser->SetObjectRects(position, position);
}

// ---- the window procedure ------------------------------------------------------------------------

LRESULT WebformWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null before WM_CREATE, after WM_DESTROY and when no browser could be made. Such messages take
  // the default path below.
  TWebf* host = HostOf(hwnd);
  if (msg == WM_CREATE && !host) {
    auto* made = new TWebf(hwnd);
    // This reference is the window's own and is given back in WM_DESTROY.
    made->AddRef();
    if (!made->Setup()) {
      // No browser: a plain window that ignores the protocol.
      made->Release();
      return ::DefWindowProc(hwnd, msg, wParam, lParam);
    }
    ::SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
    const LONG_PTR style = ::GetWindowLongPtr(hwnd, GWL_STYLE);
    ::SetWindowLongPtr(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VSCROLL | WS_HSCROLL));
    // The window name given at creation is the first URL. An empty name starts nothing here,
    // unlike WM_SETTEXT, where empty text shows the content file.
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (cs && cs->lpszName && cs->lpszName[0]) made->Go(cs->lpszName);
    return ::DefWindowProc(hwnd, msg, wParam, lParam);
  }
  if (!host) return ::DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      ::SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
      // The host pointer is already cleared, so later messages skip the host. Teardown is called
      // explicitly because a running Go may still hold a reference, and the browser must close
      // with the window.
      host->Teardown();
      host->Release();
      return ::DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SIZE:
      host->SetSize(LOWORD(lParam), HIWORD(lParam));
      return ::DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETTEXT: {
      // Keeps the host alive until this case ends, even if the window is destroyed during Go.
      CHostHold hold(host);
      host->Go(reinterpret_cast<LPCTSTR>(lParam));
      return ::DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WEBFORM_READY:
      // A failed Ready gives a null handle, so the sender sees 0.
      return reinterpret_cast<LRESULT>(host->Ready());
    case WEBFORM_SET:
      return host->Set(reinterpret_cast<LPCTSTR>(lParam));
    case WEBFORM_LAST_URL:
      return reinterpret_cast<LRESULT>(host->LastUrl());
    case WEBFORM_QUERY:
      return reinterpret_cast<LRESULT>(host->QueryValue(reinterpret_cast<LPCTSTR>(lParam)));
    case WEBFORM_DOCUMENT:
      return reinterpret_cast<LRESULT>(host->Document());
    case WEBFORM_BROWSER:
      return reinterpret_cast<LRESULT>(host->Browser());
    case WEBFORM_ELEMENT:
      return reinterpret_cast<LRESULT>(host->Element(reinterpret_cast<LPCTSTR>(lParam)));
    default:
      return ::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
