// The item dialog's content pane: its window class, the text control over the
// client, the picture paste handed to the control program, and the packets it
// acknowledges without showing them.
#include "html_edit_wnd.h"

#include "ctrl_tower_packets.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/messages.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace olvesk {
namespace {

constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;

}  // namespace

// ---- the text control

BOOL CContentTextCtrl::PreTranslateMessage(MSG* msg) {
  switch (msg->message) {
    case WM_RBUTTONUP:
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_CONTEXTMENU, msg->wParam, msg->lParam);
      return TRUE;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_CONTEXTMENU:
      return TRUE;
    default:
      return CEdit::PreTranslateMessage(msg);
  }
}

// ---- the host window

CxHtmlEditWnd::CxHtmlEditWnd(void*, void*, login_info_s* login, void*) : m_pLogin(login) {}

CxHtmlEditWnd::~CxHtmlEditWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CxHtmlEditWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CWnd::PreCreateWindow(cs)) return FALSE;
  const HINSTANCE module = AfxGetInstanceHandle();
  WNDCLASS wc{};
  if (!::GetClassInfo(module, kContentPaneClass, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = module;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // The icon from whichever module of the resource chain has it (none when none has).
    if (HINSTANCE owner = AfxFindResourceHandle(MAKEINTRESOURCE(kContentPaneIcon), RT_GROUP_ICON))
      wc.hIcon = ::LoadIcon(owner, MAKEINTRESOURCE(kContentPaneIcon));
    wc.lpszClassName = kContentPaneClass;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  cs.lpszClass = kContentPaneClass;
  return TRUE;
}

int CxHtmlEditWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  // A child: its parent, the host, is also its owner.
  m_wndText.Create(kTextStyle, client, this, kContentTextId);
  return 0;
}

void CxHtmlEditWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Only the first pane follows the client; the text control keeps the size
  // it was made with.
  if (CWnd* pane = GetDlgItem(kPaneFirstId)) pane->MoveWindow(CRect(0, 0, cx, cy));
}

BOOL CxHtmlEditWnd::SendPicturePaste() {
  if (!::OpenClipboard(m_hWnd)) return FALSE;
  const BOOL picture = ::IsClipboardFormatAvailable(CF_DIB) || ::IsClipboardFormatAvailable(CF_ENHMETAFILE);
  ::CloseClipboard();
  if (!picture) return FALSE;
  const int user = m_pLogin ? static_cast<int>(m_pLogin->user_idx) : 0;
  // Packet kind 35: the code at 12, the command 35 at 28, the user at 32.
  GfxSendCtrlCmdToManagerWnd(m_hWnd, kPictureCtrlCmd, user, kPictureCtrlCmd, 0, 0, 0);
  return TRUE;
}

BOOL CxHtmlEditWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == 'V' && (::GetKeyState(VK_CONTROL) & 0x8000) && SendPicturePaste())
    return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

BOOL CxHtmlEditWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return TRUE; }

LRESULT CxHtmlEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The window text is the control's: what the user typed.
  if ((message == WM_GETTEXT || message == WM_GETTEXTLENGTH) && m_wndText.GetSafeHwnd())
    return m_wndText.SendMessage(message, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace olvesk
