// Printing HTML files and texts through the browser engine, with the page
// setup of the job in the registry.
#include <cmath>
#include <cstdlib>
#include <string>

#include "html_edit_mfc.h"
#include "html_print.h"
#include "html_print_internal.h"
#include "platform/base/codepage.h"
#include "platform/kits/web/browser.h"
#include "platform/ui/app.h"

namespace {

DWORD g_waitMs = WEB_LOAD_TIMEOUT;

bool Empty(const TCHAR* s) { return !s || !*s; }

}  // namespace

namespace kv_html {

void ApplyPageSetup(CWebBrowserCtrl& browser) {
  double mm[4];
  if (!kv_html::PageSetupMarginsMm(mm)) return;
  WebPageLayout layout = browser.GetPageLayout();
  layout.marginLeftMm = mm[0];
  layout.marginTopMm = mm[1];
  layout.marginRightMm = mm[2];
  layout.marginBottomMm = mm[3];
  browser.SetPageLayout(layout);
}

DWORD PrintWaitMs() { return g_waitMs; }

}  // namespace kv_html

namespace {

// Waits for the document in hand, loads the text and waits for it: false
// when either wait ends without a loaded document.
bool LoadText(CHtmlEditCtrl& ctrl, const TCHAR* html) {
  if (ctrl.GetBusy() && !ctrl.WaitForLoad(g_waitMs)) return false;
  if (ctrl.SetDocumentHTML(html) != S_OK) return false;
  if (!ctrl.WaitForLoad(g_waitMs) || ctrl.GetReadyState() != WEB_READYSTATE_COMPLETE) return false;
  platform::ui::PumpMessages();  // the document becomes editable
  return ctrl.GetSafeHwnd() != nullptr;
}

}  // namespace

namespace kv_html {

void SetPrintWaitForTesting(DWORD timeoutMs) { g_waitMs = timeoutMs ? timeoutMs : WEB_LOAD_TIMEOUT; }

}  // namespace kv_html

BRENNIC_CAPI int GfxHTMLTextPrint(const TCHAR* html, int print, CWnd* parent, RECT* margins, UINT id) {
  try {
    if (Empty(html)) return 0;
    CHtmlEditCtrl ctrl;
    if (!ctrl.Create(nullptr, WS_CHILD | WS_VISIBLE, kv_html::kHiddenBrowserRect, parent, static_cast<int>(id)))
      return 0;
    if (!LoadText(ctrl, html)) {
      ctrl.DestroyWindow();
      return 0;
    }
    double mm[4] = {};
    if (margins) {
      mm[0] = margins->left;
      mm[1] = margins->top;
      mm[2] = margins->right;
      mm[3] = margins->bottom;
    }
    const kv_html::PageSetup setup = kv_html::StartPageSetupJob(margins ? mm : nullptr);
    kv_html::ApplyPageSetup(ctrl);
    const long command = print ? CHtmlEditCtrl::kCmdPrint : CHtmlEditCtrl::kCmdPrintPreview;
    const long ready = CHtmlEditCtrl::kStatusSupported | CHtmlEditCtrl::kStatusEnabled;
    if ((ctrl.QueryStatus(command) & ready) == ready) ctrl.ExecCommand(command);
    ctrl.DestroyWindow();
    kv_html::RestorePageSetup(setup);
    return 1;
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxHTMLSetTextTo(CHtmlEditCtrl* ctrl, const TCHAR* html) {
  try {
    if (!ctrl || Empty(html) || !ctrl->GetSafeHwnd()) return 0;
    return LoadText(*ctrl, html) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
