/*
 * Joins an edit and a button in one child window that behaves like a single edit. A click comes in
 * through OnCommand and runs OnBrowse, which starts its dialog at GetPath and stores the choice
 * with SetPath; the edit's change notice then passes through OnCommand to the parent. WindowProc
 * hands text messages to the inner edit, so the text is kept there and nowhere else.
 */
#include "platform/kits/browseedit/browseedit.h"

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {
constexpr int kButtonWidth = 22;
constexpr UINT kEditId = 1;
constexpr UINT kButtonId = 2;
}  // namespace

CXTPBrowseEdit::CXTPBrowseEdit() = default;

CXTPBrowseEdit::~CXTPBrowseEdit() {
  // The windows go first, while both objects still exist, because messages sent during destruction
  // may reach handlers that read edit_ and button_.
  if (m_hWnd) DestroyWindow();
  delete edit_;
  delete button_;
}

BOOL CXTPBrowseEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!parent || !parent->m_hWnd) return FALSE;
  // WS_POPUP and WS_CHILD exclude each other, so the first is masked out. Messages that arrive
  // during this call find edit_ still null, hence the null tests in Place and WindowProc.
  if (!CWnd::Create(AfxRegisterWndClass(0), u"", (style & ~WS_POPUP) | WS_CHILD, rect, parent, id)) return FALSE;
  edit_ = new CEdit;
  button_ = new CButton;
  const DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | (style & ES_READONLY);
  if (!edit_->Create(editStyle, RECT{0, 0, 10, 10}, this, kEditId) ||
      !button_->Create(u"...", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, RECT{0, 0, 10, 10}, this,
                       kButtonId)) {
    DestroyWindow();
    return FALSE;
  }
  Place();
  return TRUE;
}

void CXTPBrowseEdit::Place() {
  if (!m_hWnd || !edit_ || !edit_->m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // At a width of 300 the edit gets 278 and the button 22; at 15 the button takes all 15 and the
  // edit 0, never a negative width.
  const int button = client.Width() > kButtonWidth ? kButtonWidth : client.Width();
  ::MoveWindow(edit_->m_hWnd, 0, 0, client.Width() - button, client.Height(), TRUE);
  ::MoveWindow(button_->m_hWnd, client.Width() - button, 0, button, client.Height(), TRUE);
}

void CXTPBrowseEdit::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Place();
}

CString CXTPBrowseEdit::GetPath() const {
  if (!edit_ || !edit_->m_hWnd) return CString();
  const int length = ::GetWindowTextLength(edit_->m_hWnd);
  // One character more than the text for the terminator, cut off again after the read.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  ::GetWindowText(edit_->m_hWnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return CString(text.c_str());
}

void CXTPBrowseEdit::SetPath(LPCTSTR path) {
  if (edit_ && edit_->m_hWnd) ::SetWindowText(edit_->m_hWnd, path ? path : u"");
}

BOOL CXTPBrowseEdit::OnBrowse() {
  const std::u16string current = GetPath().GetString();
  // The folder bit wins when both are set; without it, even for a style of 0, the file dialog
  // opens.
  if (browseStyle_ & BES_XTP_CHOOSEDIR) {
    std::u16string folder;
    if (!platform::ui::BrowseForFolder(m_hWnd, title_.GetString(), current, folder)) return FALSE;
    SetPath(folder.c_str());
    return TRUE;
  }
  // Flags set by the caller replace the defaults and are not added to them.
  const DWORD flags = dlgFlags_ ? dlgFlags_ : (openFile_ ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  CFileDialog dialog(openFile_, defExt_.IsEmpty() ? nullptr : defExt_.GetString(), current.c_str(), flags,
                     filter_.IsEmpty() ? nullptr : filter_.GetString(), this);
  if (!title_.IsEmpty()) dialog.m_ofn.lpstrTitle = title_.GetString();
  if (dialog.DoModal() != IDOK) return FALSE;
  SetPath(dialog.GetPathName().c_str());
  return TRUE;
}

BOOL CXTPBrowseEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND from = reinterpret_cast<HWND>(lParam);
  if (button_ && from == button_->m_hWnd) {
    if (HIWORD(wParam) == BN_CLICKED) OnBrowse();
    return TRUE;
  }
  if (edit_ && from == edit_->m_hWnd) {  // the edit's notifications, as the browse edit's own
    // Sent on with this window's id and handle, so the parent never sees the inner id 1.
    if (HWND parent = ::GetParent(m_hWnd))
      ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), HIWORD(wParam)),
                    reinterpret_cast<LPARAM>(m_hWnd));
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CXTPBrowseEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (edit_ && edit_->m_hWnd &&
      (message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH || message == EM_SETREADONLY ||
       message == EM_LIMITTEXT || message == EM_SETSEL || message == WM_SETFONT))
    return ::SendMessage(edit_->m_hWnd, message, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}
