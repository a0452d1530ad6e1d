#pragma once
// CHtmlEditCtrl: the application framework's HTML editing control, as far as
// the HTML print functions (html_print.h) use it: a browser control whose
// document is loaded from HTML texts and made editable, and the engine's
// print and print-preview commands with their status.
#include "brennic_api.h"
#include "platform/base/lasterror.h"
#include "platform/kits/web/browser.h"

class BRENNIC_API CHtmlEditCtrl : public CWebBrowserCtrl {
 public:
  // Command numbers of the engine's command group, and their status bits.
  static constexpr long kCmdPrint = 27;
  static constexpr long kCmdPrintPreview = 2003;
  static constexpr long kStatusSupported = 0x1;
  static constexpr long kStatusEnabled = 0x2;

  // Creates the control (a child of parent) and starts loading its empty
  // document; windowName may be null. FALSE when the window can't be made.
  virtual BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, int id);
  using CWebBrowserCtrl::Create;

  // Replaces the document by the HTML text; the load runs on (GetReadyState
  // says WEB_READYSTATE_COMPLETE once it is done). E_FAIL without a window.
  HRESULT SetDocumentHTML(LPCTSTR html);
  // The whole document as HTML; E_FAIL without a document.
  HRESULT GetDocumentHTML(CString& html);

  // kStatusSupported for the print and preview commands, with kStatusEnabled
  // once a document has loaded; 0 for other commands.
  long QueryStatus(long cmdId);
  // Print: the print dialog (its hook answers in tests), then the job.
  // Preview: the modal preview. S_OK when it ran, E_FAIL when it could not
  // (or the dialog was cancelled); other commands E_NOTIMPL.
  HRESULT ExecCommand(long cmdId);

  // Each completed document is made editable, from a message posted to the
  // control: scripts don't run inside the engine's load notification.
  void OnDocumentComplete(LPCTSTR url) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The message that makes the document editable (WM_USER range: the control's own).
  static constexpr UINT kDesignModeMessage = 0x0400 + 0x113;
};
