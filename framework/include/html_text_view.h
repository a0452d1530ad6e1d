#pragma once
// CHtmlTextView: a read-only view of an HTML text (a rich-text browser, not a
// web engine): it runs no scripts and loads nothing, neither from the network
// nor from files (images and style sheets it is not given stay empty), so a
// text from a server can be shown as it is. It offers what a dialog needs of
// an HTML view: navigation to "about:blank", the busy state, the document's
// HTML and character set, printing (through the print dialog) and the print
// preview.
//
// Texts are UTF-16 (TCHAR); the character set is a label kept with the
// document (the text is already decoded). UI thread only.
#include <functional>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/lasterror.h"
#include "platform/base/types.h"
#include "platform/ui/wnd.h"

class QTextBrowser;

class BRENNIC_API CHtmlTextView : public CWnd {
 public:
  CHtmlTextView();
  ~CHtmlTextView() override;

  // A child (or, without a parent, a pop-up) window with the browser in it.
  BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  BOOL DestroyWindow() override;

  // "about:blank" (any letter case) empties the document; any other address
  // is refused (FALSE): the view loads nothing.
  BOOL Navigate(LPCTSTR url);
  // Loads are immediate: never busy.
  BOOL GetBusy() const { return FALSE; }

  // S_OK, E_POINTER for a null text, E_FAIL without a window.
  HRESULT SetDocumentHTML(LPCTSTR html);
  // The HTML text last set (empty after Navigate); E_FAIL without a window.
  HRESULT GetDocumentHTML(CString& html) const;
  // The shown text as plain text.
  HRESULT GetDocumentText(CString& text) const;
  HRESULT SetDocumentCharset(const CString& charset);
  HRESULT GetDocumentCharset(CString& charset) const;

  // Prints the document through the print dialog (its test hook answers in
  // tests); TRUE when a job was printed, FALSE on Cancel or failure.
  BOOL PrintDocument();
  // Shows the print preview (modal; with the preview hook set the hook gets
  // the page count instead). IDOK from the hook prints through the dialog.
  BOOL PrintPreview();

  QTextBrowser* GetBrowser() const { return m_browser; }

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  QTextBrowser* m_browser = nullptr;
  CString m_html;
  CString m_charset;
};

namespace kv_controls {
// Answers CHtmlTextView::PrintPreview in tests: gets the page count of the
// preview and returns IDOK (print) or IDCANCEL. Null: the real preview.
using HtmlPreviewHook = std::function<INT_PTR(int pageCount)>;
BRENNIC_API void SetHtmlTextPreviewHook(HtmlPreviewHook hook);
}  // namespace kv_controls
