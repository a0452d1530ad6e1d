// The HTML editing control of the application framework, over the browser control.
#include "html_edit_mfc.h"

BOOL CHtmlEditCtrl::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, int id) {
  if (!CWebBrowserCtrl::Create(style, rect, parent, static_cast<UINT>(id))) return FALSE;
  if (windowName) SetWindowText(windowName);
  Navigate(u"about:blank");
  return TRUE;
}

HRESULT CHtmlEditCtrl::SetDocumentHTML(LPCTSTR html) {
  if (!GetSafeHwnd()) return E_FAIL;
  return LoadHtml(html ? html : u"") ? S_OK : E_FAIL;
}

HRESULT CHtmlEditCtrl::GetDocumentHTML(CString& html) {
  html.Empty();
  if (!GetSafeHwnd() || GetReadyState() != WEB_READYSTATE_COMPLETE) return E_FAIL;
  html = GetDocumentHtml();
  return html.IsEmpty() ? E_FAIL : S_OK;
}

long CHtmlEditCtrl::QueryStatus(long cmdId) {
  if (cmdId != kCmdPrint && cmdId != kCmdPrintPreview) return 0;
  const bool loaded = GetSafeHwnd() && GetReadyState() == WEB_READYSTATE_COMPLETE && IsLoadOk();
  return kStatusSupported | (loaded ? kStatusEnabled : 0);
}

HRESULT CHtmlEditCtrl::ExecCommand(long cmdId) {
  if (cmdId == kCmdPrint) return Print(TRUE, TRUE) ? S_OK : E_FAIL;
  if (cmdId == kCmdPrintPreview) return PrintPreview() ? S_OK : E_FAIL;
  return E_NOTIMPL;
}

void CHtmlEditCtrl::OnDocumentComplete(LPCTSTR url) {
  PostMessage(kDesignModeMessage);
  CWebBrowserCtrl::OnDocumentComplete(url);
}

LRESULT CHtmlEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDesignModeMessage) {
    SetDesignMode(TRUE);
    return 0;
  }
  return CWebBrowserCtrl::WindowProc(message, wParam, lParam);
}
