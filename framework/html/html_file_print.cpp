// Printing HTML files and URLs through the print path's HTML view, with the
// page setup of the job in the registry.
#include <cmath>
#include <cstdlib>
#include <string>

#include "html_print.h"
#include "html_print_internal.h"
#include "html_view.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/kits/web/browser.h"
#include "platform/ui/app.h"

namespace {

bool Empty(const TCHAR* s) { return !s || !*s; }

// The view's job runs when its navigation completes and ends by clearing the
// print mode. True once it ran; false when the page did not load or the
// job did not end within the wait.
bool RunViewJob(CMyHtmlView2& view) {
  const ULONGLONG deadline = GetTickCount64() + kv_html::PrintWaitMs();
  if (!view.GetBrowser()->WaitForLoad(kv_html::PrintWaitMs())) return false;
  while (view.GetPrintMode() != HTMLVIEW_PRINT_NONE) {
    if (!view.GetSafeHwnd() || GetTickCount64() >= deadline) return false;
    platform::ui::PumpMessages();
    Sleep(2);
  }
  return true;
}

void StartViewJob(CMyHtmlView2& view, const TCHAR* pathOrUrl, int print) {
  if (print)
    view.DoPrintWithURL(pathOrUrl);
  else
    view.DoPrintPreviewWithURL(pathOrUrl);
}

}  // namespace

BRENNIC_CAPI int GfxHTMLFilePrint(const TCHAR* pathOrUrl, int print, CWnd* parent, RECT* margins, UINT id) {
  try {
    if (Empty(pathOrUrl)) return 0;
    CMyHtmlView2 view;
    if (!view.Create(WS_CHILD | WS_VISIBLE, kv_html::kHiddenBrowserRect, parent, id)) return 0;
    double mm[4] = {};
    if (margins) {
      mm[0] = margins->left;
      mm[1] = margins->top;
      mm[2] = margins->right;
      mm[3] = margins->bottom;
    }
    const kv_html::PageSetup setup = kv_html::StartPageSetupJob(margins ? mm : nullptr);
    kv_html::ApplyPageSetup(*view.GetBrowser());
    StartViewJob(view, pathOrUrl, print);
    // The view stays until its page has loaded and the job ran.
    const bool ran = RunViewJob(view);
    if (view.GetSafeHwnd()) view.DestroyWindow();
    kv_html::RestorePageSetup(setup);
    return ran ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxHTMLFilePrintWithCtrl(CMyHtmlView2* view, const TCHAR* pathOrUrl, int print, CWnd* parent,
                                          tagFRECT* margins, RECT* oldMargins, TCHAR* oldHeader, TCHAR* oldFooter) {
  try {
    if (!view || Empty(pathOrUrl)) return 0;
    double mm[4] = {};
    if (margins) {
      mm[0] = margins->left;
      mm[1] = margins->top;
      mm[2] = margins->right;
      mm[3] = margins->bottom;
    }
    const kv_html::PageSetup setup = kv_html::StartPageSetupJob(margins ? mm : nullptr);
    if (view->GetSafeHwnd()) kv_html::ApplyPageSetup(*view->GetBrowser());
    StartViewJob(*view, pathOrUrl, print);
    // The user's values go back to the caller instead of the registry:
    // margins in whole millimetres, ready for GfxHTMLPrintOptionResetByParam.
    if (oldHeader)
      kv_html::CopyText(oldHeader, setup.saved ? setup.values[kv_html::kHeader] : u"", kv_html::kPageSetupChars);
    if (oldFooter)
      kv_html::CopyText(oldFooter, setup.saved ? setup.values[kv_html::kFooter] : u"", kv_html::kPageSetupChars);
    if (oldMargins) {
      LONG out[4] = {};
      for (int i = 0; i < 4 && setup.saved; ++i) {
        const std::string inches = platform::WideToUtf8(setup.values[kv_html::kMarginLeft + i]);
        out[i] = static_cast<LONG>(std::lround(std::strtod(inches.c_str(), nullptr) * 25.4));
      }
      *oldMargins = RECT{out[0], out[1], out[2], out[3]};
    }
    return 1;
  } catch (...) {
    return 0;
  }
}
