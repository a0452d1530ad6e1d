/*
 * Shows HTML strings in a Qt text browser placed inside a CWnd window, and prints or previews
 * them. Create builds the window first and then the browser as a child of its widget; until that
 * has succeeded, and again after destruction, m_browser is null and the document methods fail. The
 * HTML source is kept beside the browser, while plain text and printing are taken from the
 * browser's document. PrintPreview can lead on to PrintDocument.
 */
#include "html_text_view.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <cmath>
#include <memory>

#include "platform/ui/app.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/print.h"
#include "platform/ui/win_qt.h"

namespace {

// A browser that fetches nothing: every resource the text names stays empty.
class OfflineBrowser final : public QTextBrowser {
 public:
  explicit OfflineBrowser(QWidget* parent) : QTextBrowser(parent) {
    // A clicked link must not navigate, since that would replace the document that was set.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
  }
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// A function-local static exists from its first use, so the hook can be set during start-up in any
// order.
kv_controls::HtmlPreviewHook& PreviewHook() {
  static kv_controls::HtmlPreviewHook hook;
  return hook;
}

// Draws `doc` page by page onto the painter of a started print job.
bool DrawPages(const QTextDocument& source, QPainter* painter, QPrinter* printer) {
  if (!painter || !printer) return false;
  // Works on a clone, so that the printer's metrics and page size do not disturb the layout on the
  // screen.
  std::unique_ptr<QTextDocument> doc(source.clone());
  doc->documentLayout()->setPaintDevice(printer);
  const QRectF page = printer->pageRect(QPrinter::DevicePixel);
  if (page.width() <= 0 || page.height() <= 0) return false;
  doc->setPageSize(page.size());
  // At least one page, so an empty document still prints a blank sheet.
  const int pages = std::max(1, static_cast<int>(std::ceil(doc->size().height() / page.height())));
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !printer->newPage()) return false;
    painter->save();
    // The whole document is drawn for each page, shifted up and clipped. With a page height of
    // 1000, page i = 2 moves up by 2000 and shows the document's range 2000 to 3000.
    painter->translate(0, -i * page.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, i * page.height(), page.width(), page.height());
    painter->setClipRect(context.clip);
    doc->documentLayout()->draw(painter, context);
    painter->restore();
  }
  return true;
}

}  // namespace

namespace kv_controls {
void SetHtmlTextPreviewHook(HtmlPreviewHook hook) { PreviewHook() = std::move(hook); }
}  // namespace kv_controls

CHtmlTextView::CHtmlTextView() = default;

// Destroys the window while this class's OnDestroy is still in force; without a window the call
// does nothing more than return FALSE.
CHtmlTextView::~CHtmlTextView() { CHtmlTextView::DestroyWindow(); }

BOOL CHtmlTextView::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  platform::ui::EnsureApplication();
  if (m_hWnd) return FALSE;
  // Without a parent the window becomes a popup and starts hidden, even when the style asks for
  // WS_VISIBLE.
  const DWORD windowStyle = parent ? (style | WS_CHILD) : ((style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP);
  if (!CWnd::CreateEx(0, AfxRegisterWndClass(0), windowName ? windowName : u"", windowStyle, rect, parent,
                      parent ? id : 0))
    return FALSE;
  QWidget* host = platform::ui::WidgetOf(m_hWnd);
  if (!host) {
    CWnd::DestroyWindow();
    return FALSE;
  }
  m_browser = new OfflineBrowser(host);
  m_browser->setGeometry(0, 0, rect.right - rect.left, rect.bottom - rect.top);
  m_browser->show();
  return TRUE;
}

BOOL CHtmlTextView::DestroyWindow() {
  m_browser = nullptr;  // a child of the window's widget: it goes with it
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

void CHtmlTextView::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A size message can arrive while CreateEx is still running, before there is a browser.
  if (m_browser) m_browser->setGeometry(0, 0, cx, cy);
}

// Covers a window that goes down without this class's DestroyWindow, for instance together with
// its parent; the pointer would otherwise dangle.
void CHtmlTextView::OnDestroy() {
  m_browser = nullptr;
  CWnd::OnDestroy();
}

// Accepts "about:blank" in any letter case, which empties the document, and refuses every other
// address.
BOOL CHtmlTextView::Navigate(LPCTSTR url) {
  if (!m_browser || !url) return FALSE;
  if (CString(url).CompareNoCase(u"about:blank") != 0) return FALSE;
  m_html.Empty();
  m_browser->clear();
  return TRUE;
}

HRESULT CHtmlTextView::SetDocumentHTML(LPCTSTR html) {
  if (!html) return E_POINTER;
  if (!m_browser) return E_FAIL;
  // Keeps the source as given, because Qt would return its own rewritten markup.
  m_html = html;
  m_browser->setHtml(QString::fromUtf16(html));
  return S_OK;
}

HRESULT CHtmlTextView::GetDocumentHTML(CString& html) const {
  if (!m_browser) return E_FAIL;
  html = m_html;
  return S_OK;
}

HRESULT CHtmlTextView::GetDocumentText(CString& text) const {
  if (!m_browser) return E_FAIL;
  // The temporary QString lives until the end of this statement, long enough for CString to copy
  // its text.
  text = CString(reinterpret_cast<const TCHAR*>(m_browser->toPlainText().utf16()));
  return S_OK;
}

// The charset is just stored for GetDocumentCharset; SetDocumentHTML takes UTF-16 text and does
// not consult it.
HRESULT CHtmlTextView::SetDocumentCharset(const CString& charset) {
  if (!m_browser) return E_FAIL;
  m_charset = charset;
  return S_OK;
}

HRESULT CHtmlTextView::GetDocumentCharset(CString& charset) const {
  if (!m_browser) return E_FAIL;
  charset = m_charset;
  return S_OK;
}

BOOL CHtmlTextView::PrintDocument() {
  if (!m_browser) return FALSE;
  CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION, this);
  // The dialog runs a message loop in which this window may be destroyed, so the browser is
  // checked again.
  if (dialog.DoModal() != IDOK || !m_browser) return FALSE;
  HDC dc = dialog.CreatePrinterDC();
  if (!dc) return FALSE;
  dialog.m_pd.hDC = nullptr;  // this job's now
  BOOL printed = FALSE;
  DOCINFO info{};
  info.cbSize = sizeof info;
  info.lpszDocName = u"document";
  if (::StartDoc(dc, &info) > 0) {
    // The job counts as printed only when all pages were drawn and EndDoc succeeded; otherwise it
    // is aborted.
    if (DrawPages(*m_browser->document(), platform::ui::PainterOf(dc), platform::ui::PrinterOf(dc)) &&
        ::EndDoc(dc) > 0)
      printed = TRUE;
    else
      ::AbortDoc(dc);
  }
  ::DeleteDC(dc);
  return printed;
}

BOOL CHtmlTextView::PrintPreview() {
  if (!m_browser) return FALSE;
  QPrinter printer(QPrinter::ScreenResolution);
  QPrintPreviewDialog preview(&printer, m_browser);
  QTextDocument* doc = m_browser->document();
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [doc](QPrinter* target) { doc->print(target); });
  INT_PTR answer = IDCANCEL;
  if (const kv_controls::HtmlPreviewHook& hook = PreviewHook()) {
    auto* widget = preview.findChild<QPrintPreviewWidget*>();
    if (!widget) return FALSE;
    // With a hook the dialog is never shown, so the pages have to be laid out here before they can
    // be counted.
    widget->updatePreview();
    answer = hook(widget->pageCount());
  } else {
    preview.exec();
  }
  // The dialog's own result is not used: answer stays IDCANCEL on that path, and only a hook that
  // returns IDOK leads to PrintDocument.
  if (answer == IDOK) PrintDocument();
  return TRUE;
}
