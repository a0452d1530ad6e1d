// The HTML views of the modules and of the print path, and the script object.
#include "html_view.h"

#include <utility>

#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "window_helpers.h"

namespace {

constexpr char16_t kScriptErrorPrefix[] = u"Applicaion script error:\n";
constexpr char16_t kNoErrorText[] = u"FormatMessage Netive Error";
constexpr char16_t kBlank[] = u"about:blank";

// Command ids of the framework (print, print direct, preview, page setup, copy).
constexpr UINT kIdFilePrint = 57607;
constexpr UINT kIdFilePrintDirect = 57608;
constexpr UINT kIdFilePrintPreview = 57609;
constexpr UINT kIdFilePageSetup = 57605;
constexpr UINT kIdEditCopy = 57634;

bool IsEmptyText(LPCTSTR text) { return !text || !*text; }

// The leading integer of a style length ("800px" -> 800); 600 for no text.
int LengthOf(const CString& text) {
  if (text.IsEmpty()) return 600;
  int i = 0;
  const int n = text.GetLength();
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > 0x7fffffff) value = 0x7fffffff;
  }
  return static_cast<int>(negative ? -value : value);
}

// Whether a page's own command links may act: a local file, an HTML text the
// view was given, or the blank page. A served page never ends the program.
bool IsOwnPage(const CWebBrowserCtrl& browser) {
  if (browser.IsHtmlText()) return true;
  CString url = browser.GetLocationURL();
  if (url.IsEmpty()) return true;  // nothing loaded yet: the blank page
  url.MakeLower();
  return url.Find(u"file:") == 0 || url == kBlank || url.Find(u"about:blank#") == 0;
}

// Both HTML views: an empty URL shows the blank page and forgets the current
// one; a new URL is navigated to, the current one again only when forced.
int RefreshViewWithURL(CHtmlView& view, CString& current, LPCTSTR url, int force) {
  if (IsEmptyText(url)) {
    current.Empty();
    view.Navigate2(kBlank);
    return 0;
  }
  if (current.CompareNoCase(url) != 0) {
    current = url;
    view.Navigate2(url);
  } else if (force) {
    view.Navigate2(url);
  }
  return 0;
}

}  // namespace

// ---- CHtmlScript ---------------------------------------------------------------------------------------

CHtmlScript::CHtmlScript() = default;
CHtmlScript::~CHtmlScript() = default;
CHtmlScript::CHtmlScript(const CHtmlScript& other) = default;
CHtmlScript& CHtmlScript::operator=(const CHtmlScript& other) = default;

bool CHtmlScript::SetHtmlScript(CWebBrowserCtrl* script) {
  if (!script) {
    ShowError(u"NULL pointer");
    return false;
  }
  m_pScript = script;
  m_alive = script->GetAliveToken();
  return true;
}

CWebBrowserCtrl* CHtmlScript::GetScriptObject() const { return m_alive && *m_alive ? m_pScript : nullptr; }

CString CHtmlScript::GetScriptError() const { return m_strError; }

void CHtmlScript::ShowError(LPCTSTR message) {
  const CString text = message ? CString(message) : CString();
  m_strError = CString(kScriptErrorPrefix) + text;
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

bool CHtmlScript::Call(const CString& function, const CStringArray& args, bool asArray, CString* result) {
  CWebBrowserCtrl* script = GetScriptObject();
  if (!script) {
    ShowError(u"NULL pointer");
    return false;
  }
  CString value;
  WebValueType type = WebValueType::None;
  BOOL ok;
  if (asArray) {
    // The array holds the texts from the last to the first.
    CStringArray reversed;
    for (INT_PTR i = args.GetSize() - 1; i >= 0; --i) reversed.Add(args.GetAt(i));
    ok = script->CallFunctionWithArray(function, reversed, &value, &type);
  } else {
    ok = script->CallFunction(function, args, &value, &type);
  }
  if (!ok) {
    // The control may be gone after the call's wait.
    const CString why = GetScriptObject() ? script->GetScriptError() : CString();
    ShowError(why.IsEmpty() ? kNoErrorText : why.GetString());
    return false;
  }
  if (result) {
    if (type == WebValueType::String) *result = value;
    else result->Empty();
  }
  return true;
}

bool CHtmlScript::CallJScript(CString function, const CStringArray& args, CString* result) {
  return Call(function, args, false, result);
}

bool CHtmlScript::CallJScript(CString function, CString* result) { return Call(function, CStringArray(), false, result); }

bool CHtmlScript::CallJScript2(CString function, const CStringArray& args, CString* result) {
  return Call(function, args, true, result);
}

// ---- CMyHtmlView ---------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyHtmlView, CHtmlView)

CMyHtmlView::CMyHtmlView() = default;
CMyHtmlView::~CMyHtmlView() = default;

BOOL CMyHtmlView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  platform::ui::EnsureApplication();
  if (!GfxRegisterCustomWndClass(u"MY_HTMLVIEW", nullptr, CS_DBLCLKS | CS_SAVEBITS, nullptr)) return 0;
  return CView::Create(u"MY_HTMLVIEW", nullptr, style, rect, parent, id, nullptr) ? 1 : 0;
}

int CMyHtmlView::RefreshWithURL(LPCTSTR url, int force) { return RefreshViewWithURL(*this, m_strCurURL, url, force); }

int CMyHtmlView::RefreshWithText(LPCTSTR html, int) {
  // The newest text wins over one still waiting to be written.
  StopPendingText();
  if (IsEmptyText(html)) {
    Navigate2(kBlank);
    return 0;
  }
  if (!m_bDocumentReady) {
    // Shown once the blank page has loaded.
    m_strPendingHtml = html;
    Navigate2(kBlank);
    return 0;
  }
  return WriteTextNow(html);
}

void CMyHtmlView::StopPendingText() {
  if (m_nPendingTries > 0 && m_hWnd) KillTimer(kPendingTextTimer);
  m_nPendingTries = 0;
  m_strPendingHtml.Empty();
}

int CMyHtmlView::WriteTextNow(LPCTSTR html) {
  CWebBrowserCtrl* browser = GetBrowser();
  if (!browser->m_hWnd || !browser->IsLoadOk()) return 0;
  CStringArray args;
  args.Add(CString(html));
  // The text replaces the document in place, as a document written anew.
  if (!browser->RunScript(u"globalThis.__kvWrite=function(h){document.open();document.write(h);document.close();"
                          u"return true};0"))
    return 0;
  CString written;
  if (!browser->CallFunction(u"__kvWrite", args, &written)) return 0;
  browser->RunScript(u"delete globalThis.__kvWrite");
  return written == u"true" ? 1 : 0;
}

void CMyHtmlView::DoPrintWithURL(LPCTSTR url) {
  m_nPrintMode = HTMLVIEW_PRINT;
  if (!IsEmptyText(url)) Navigate2(url);
}

void CMyHtmlView::DoPrintPreviewWithURL(LPCTSTR url) {
  m_nPrintMode = HTMLVIEW_PRINT_PREVIEW;
  if (!IsEmptyText(url)) Navigate2(url);
}

int CMyHtmlView::DoPrint() {
  ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER);
  return 1;
}

int CMyHtmlView::DoPrintPreview() {
  ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_DONTPROMPTUSER);
  return 1;
}

int CMyHtmlView::DoPrintPageSetup() {
  ExecWB(OLECMDID_PAGESETUP, OLECMDEXECOPT_PROMPTUSER);
  return 1;
}

int CMyHtmlView::DoHtmlCopy() {
  ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT);
  ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DODEFAULT);
  ExecWB(OLECMDID_CLEARSELECTION, OLECMDEXECOPT_DODEFAULT);
  return 1;
}

void CMyHtmlView::OnEditCopy() { DoHtmlCopy(); }
void CMyHtmlView::OnFilePrint() { DoPrint(); }
void CMyHtmlView::OnFilePrintPreview() { DoPrintPreview(); }
void CMyHtmlView::OnFilePageSetup() { DoPrintPageSetup(); }

void CMyHtmlView::OnNavigateComplete2(LPCTSTR url) {
  CHtmlView::OnNavigateComplete2(url);
  // A print mode serves one job: later pages of the view show as pages.
  const int mode = std::exchange(m_nPrintMode, HTMLVIEW_PRINT_NONE);
  if (mode == HTMLVIEW_PRINT) {
    ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER);
  } else if (mode == HTMLVIEW_PRINT_PREVIEW) {
    ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_PROMPTUSER);
  } else if (!m_bDocumentReady) {
    m_bDocumentReady = 1;
    if (!m_strPendingHtml.IsEmpty() && !WriteTextNow(m_strPendingHtml) && m_hWnd) {
      // The page did not take the text yet (a busy machine): it stays
      // pending and is tried again for a while rather than lost.
      m_nPendingTries = 1;
      SetTimer(kPendingTextTimer, kPendingTextPeriodMs);
    } else {
      m_strPendingHtml.Empty();
    }
  }
}

BOOL CMyHtmlView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kIdFilePrint:
    case kIdFilePrintDirect: OnFilePrint(); return TRUE;
    case kIdFilePrintPreview: OnFilePrintPreview(); return TRUE;
    case kIdFilePageSetup: OnFilePageSetup(); return TRUE;
    case kIdEditCopy: OnEditCopy(); return TRUE;
    default: return CHtmlView::OnCommand(wParam, lParam);
  }
}

LRESULT CMyHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      if (m_bActivateFrameWndByClick) return CHtmlView::WindowProc(message, wParam, lParam);
      return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    case WM_VEXA_INITIALIZED:
      RefreshWithURL(reinterpret_cast<LPCTSTR>(lParam), 1);
      return 0;
    case WM_TIMER:
      if (wParam != kPendingTextTimer) return CHtmlView::WindowProc(message, wParam, lParam);
      if (m_strPendingHtml.IsEmpty() || WriteTextNow(m_strPendingHtml) || ++m_nPendingTries > kPendingTextTries)
        StopPendingText();
      return 0;
    case WM_VEXA_RUN_CMD: {
      LPCTSTR url = reinterpret_cast<LPCTSTR>(lParam);
      if (wParam == HTMLVIEW_RUN_CMD_URL_CODE && lParam)
        url = reinterpret_cast<LPCTSTR>(reinterpret_cast<const BYTE*>(lParam) + HTMLVIEW_RUN_CMD_URL_OFFSET);
      RefreshWithURL(url, 1);
      return 0;
    }
    default: return CHtmlView::WindowProc(message, wParam, lParam);
  }
}

// ---- CMyHtmlView2 --------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyHtmlView2, CHtmlView)

CMyHtmlView2::CMyHtmlView2() { m_bAutoDelete = false; }
CMyHtmlView2::~CMyHtmlView2() {
  // The window goes before the members the browser's events would touch.
  if (m_hWnd) CWnd::DestroyWindow();
}

BOOL CMyHtmlView2::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  platform::ui::EnsureApplication();
  if (!GfxRegisterCustomWndClass(u"MY_HTMLVIEW2", nullptr, CS_HREDRAW | CS_VREDRAW, nullptr)) return 0;
  return CView::Create(u"MY_HTMLVIEW2", nullptr, style, rect, parent, id, nullptr) ? 1 : 0;
}

int CMyHtmlView2::RefreshWithURL(LPCTSTR url, int force) { return RefreshViewWithURL(*this, m_strCurURL, url, force); }

void CMyHtmlView2::DoPrintWithURL(LPCTSTR url) {
  m_nPrintMode = HTMLVIEW_PRINT;
  if (!IsEmptyText(url)) Navigate2(url);
}

void CMyHtmlView2::DoPrintPreviewWithURL(LPCTSTR url) {
  m_nPrintMode = HTMLVIEW_PRINT_PREVIEW;
  if (!IsEmptyText(url)) Navigate2(url);
}

BOOL CMyHtmlView2::PreTranslateMessage(MSG* msg) {
  // Escape and Enter belong to the page (its forms and scripts), so the view
  // does not take them; the page gets them as characters too.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) return FALSE;
  return CHtmlView::PreTranslateMessage(msg);
}

void CMyHtmlView2::OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) {
  CHtmlView::OnBeforeNavigate2(url, cancel);
  if (!url || !cancel) return;
  const CString target(url);
  if (target.Find(u"#CMD_") < 0 || !IsOwnPage(*GetBrowser())) return;
  if (target.Find(u"#CMD_ABOUT_BOX") >= 0) *cancel = TRUE;
  if (target.Find(u"#CMD_QUIT") >= 0) PostQuitMessage(0);
}

void CMyHtmlView2::OnNavigateComplete2(LPCTSTR url) {
  CHtmlView::OnNavigateComplete2(url);
  // A print mode serves one job.
  const int mode = std::exchange(m_nPrintMode, HTMLVIEW_PRINT_NONE);
  if (mode == HTMLVIEW_PRINT) ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER);
  else if (mode == HTMLVIEW_PRINT_PREVIEW) ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_PROMPTUSER);
}

void CMyHtmlView2::OnDocumentComplete(LPCTSTR url) {
  if (m_bDocument) return;
  CWebBrowserCtrl* browser = GetBrowser();
  auto alive = browser->GetAliveToken();
  CString size;
  WebValueType type = WebValueType::None;
  // The body's style gives the page size; no document or body: nothing is kept.
  if (!browser->RunScript(u"document.body?String(document.body.style.width||'')+'\\n'+"
                          u"String(document.body.style.height||''):null",
                          &size, &type) ||
      !*alive || type != WebValueType::String)
    return;
  m_bDocument = TRUE;
  m_script.SetHtmlScript(browser);
  m_strTitle = browser->GetTitle();
  const int cut = size.Find(u'\n');
  m_nPageWidth = LengthOf(cut < 0 ? size : size.Left(cut));
  m_nPageHeight = LengthOf(cut < 0 ? CString() : size.Mid(cut + 1));
  CHtmlView::OnDocumentComplete(url);
}

LRESULT CMyHtmlView2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE: return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    case WM_VEXA_INITIALIZED:
    case WM_VEXA_RUN_CMD:
      RefreshWithURL(reinterpret_cast<LPCTSTR>(lParam), 1);
      return 0;
    default: return CHtmlView::WindowProc(message, wParam, lParam);
  }
}
