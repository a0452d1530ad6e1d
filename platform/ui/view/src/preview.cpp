// Print preview: a top-level window over Qt's print preview widget, whose
// pages are drawn by the view's print loop on the preview's printer.
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/print.h"
#include "platform/ui/styles.h"
#include "platform/ui/view.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

// The state of one preview window. The view is not owned and may be destroyed while the preview is
// open, so its window handle is kept beside it and tested with IsWindow before the view is used.
struct CPrintPreviewWnd::Impl {
  CView* view = nullptr;
  HWND viewWnd = nullptr;
  std::unique_ptr<CPrintInfo> prepared;  // what the view's OnPreparePrinting answered
  QPrinter printer{QPrinter::HighResolution};
  QPrintPreviewWidget* widget = nullptr;
  int pages = 0;

  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Render(QPrinter* target, CPrintPreviewWnd* self);
};

namespace {

// The one open preview, or null. The object is deleted when its window is destroyed, so holders of
// the pointer must not delete it.
CPrintPreviewWnd* g_active = nullptr;

LPCTSTR PreviewClass() {
  // Registration runs once, on first use, and its result is kept: after a failure each later Open
  // returns null too.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &CPrintPreviewWnd::Impl::Proc;
    wc.lpszClassName = u"KvPrintPreview";
    return RegisterClass(&wc) != 0;
  }();
  return registered ? u"KvPrintPreview" : nullptr;
}

}  // namespace

LRESULT CPrintPreviewWnd::Impl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window destroyed before Open has set g_active does not match here, which is why Open deletes
  // the object itself on that path.
  if (message == WM_NCDESTROY && g_active && g_active->m_hWnd == hwnd) {
    CPrintPreviewWnd* self = std::exchange(g_active, nullptr);
    self->m_hWnd = nullptr;
    delete self;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void CPrintPreviewWnd::Impl::Render(QPrinter* target, CPrintPreviewWnd*) {
  pages = 0;
  if (!view || !::IsWindow(viewWnd) || !target) return;
  CDC dc;
  if (!dc.Attach(platform::ui::CreatePrinterDCOn(target))) return;
  // Each rendering gets its own record filled from the prepared one, because the print loop and
  // the view write to it (current page, page limits, m_bContinuePrinting). The prepared record
  // must stay as OnPreparePrinting left it for the next repaint.
  CPrintInfo info;
  info.m_bPreview = TRUE;
  info.m_pPD->m_pd.Flags = prepared->m_pPD->m_pd.Flags;
  info.SetMinPage(prepared->GetMinPage());
  info.SetMaxPage(prepared->GetMaxPage());
  info.m_pPD->m_pd.nFromPage = prepared->m_pPD->m_pd.nFromPage;
  info.m_pPD->m_pd.nToPage = prepared->m_pPD->m_pd.nToPage;
  info.m_nNumPreviewPages = prepared->m_nNumPreviewPages;
  info.m_strPageDesc = prepared->m_strPageDesc;
  view->PrintOnDC(&dc, &info, FALSE);
}

CPrintPreviewWnd::~CPrintPreviewWnd() { delete m_pImpl; }

CPrintPreviewWnd* CPrintPreviewWnd::GetActive() { return g_active; }

CPrintPreviewWnd* CPrintPreviewWnd::Open(CView* view) {
  if (!view || !view->m_hWnd) return nullptr;
  auto prepared = std::make_unique<CPrintInfo>();
  prepared->m_bPreview = TRUE;
  // The view is asked before the open preview is closed, so a refusal leaves that preview in
  // place.
  if (!view->OnPreparePrinting(prepared.get())) return nullptr;
  if (g_active) g_active->Close();
  LPCTSTR cls = PreviewClass();
  if (!cls) return nullptr;

  auto* self = new CPrintPreviewWnd();
  self->m_pImpl = new Impl();
  Impl& impl = *self->m_pImpl;
  impl.view = view;
  impl.viewWnd = view->m_hWnd;
  // The page as the chosen printer has it: paper, orientation, resolution.
  impl.printer.setResolution(300);
  impl.printer.setFullPage(false);
  {
    // Without a chosen printer the preview keeps the 300 dpi set above and takes portrait A4 with
    // no margins.
    QPrinter* chosen = platform::ui::PrinterOf(prepared->m_pPD->m_pd.hDC);
    if (chosen) {
      impl.printer.setResolution(chosen->resolution());
      impl.printer.setPageLayout(chosen->pageLayout());
    } else {
      impl.printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
  }
  impl.prepared = std::move(prepared);

  std::u16string title = u"Print Preview";
  const std::u16string viewTitle = platform::ui::GetWindowTextString(view->m_hWnd);
  if (!viewTitle.empty()) title = viewTitle + u" - " + title;
  self->m_hWnd = CreateWindowEx(0, cls, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 720, 860, nullptr,
                                nullptr, nullptr, nullptr);
  QWidget* host = self->m_hWnd ? platform::ui::WidgetOf(self->m_hWnd) : nullptr;
  if (!host) {
    if (self->m_hWnd) ::DestroyWindow(self->m_hWnd);
    delete self;
    return nullptr;
  }
  // Set after the last failure exit: from here on, destroying the window deletes the object
  // through Impl::Proc.
  g_active = self;
  impl.widget = new QPrintPreviewWidget(&impl.printer, host);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(impl.widget);
  QObject::connect(impl.widget, &QPrintPreviewWidget::paintRequested, impl.widget,
                   [self](QPrinter* target) { self->m_pImpl->Render(target, self); });
  impl.widget->show();
  // Asks for the first rendering, so the paintRequested connection has to be in place before it.
  impl.widget->updatePreview();
  return self;
}

int CPrintPreviewWnd::GetPageCount() const {
  return m_pImpl && m_pImpl->widget ? m_pImpl->widget->pageCount() : 0;
}

int CPrintPreviewWnd::GetCurrentPage() const {
  return m_pImpl && m_pImpl->widget ? m_pImpl->widget->currentPage() : 0;
}

void CPrintPreviewWnd::SetCurrentPage(int page) {
  if (m_pImpl && m_pImpl->widget) m_pImpl->widget->setCurrentPage(page);
}

void CPrintPreviewWnd::Refresh() {
  if (m_pImpl && m_pImpl->widget) m_pImpl->widget->updatePreview();
}

void CPrintPreviewWnd::Print() {
  // OnFilePrint builds its own job record, so neither the preview's printer nor its prepared page
  // range is used for the job.
  if (!m_pImpl || !::IsWindow(m_pImpl->viewWnd)) return;
  m_pImpl->view->OnFilePrint();
}

void CPrintPreviewWnd::Close() {
  // Destroying the window reaches WM_NCDESTROY, which deletes this object; it must not be touched
  // after Close.
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}
