// Printer DCs: a DC over a paged device whose painter exists only while a
// document is open (StartDoc ... EndDoc).
#include <QPagedPaintDevice>
#include <QPainter>

#include "gdi_private.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"

using namespace platform::ui::detail;

namespace platform::ui {

PrintDocument::~PrintDocument() = default;

// Takes ownership of the document in every case: on failure it is deleted here, on success the
// DC's smart pointer holds it. The caller must not delete it afterwards.
HDC CreateDocumentDC(PrintDocument* document) {
  if (!document || !document->Device()) {
    delete document;
    return nullptr;
  }
  auto* dc = new DcObj(Kind::Dc);
  dc->document.reset(document);
  dc->device = document->Device();
  dc->dpiX = dc->device->logicalDpiX();
  dc->dpiY = dc->device->logicalDpiY();
  SelectStockObjects(dc);
  Register(dc);
  return Handle<HDC>(dc);
}

// The pointer is borrowed; the DC still owns the document. Null for a DC that has none.
PrintDocument* DocumentOf(HDC h) {
  DcObj* dc = FindDc(h);
  return dc ? dc->document.get() : nullptr;
}

}  // namespace platform::ui

namespace {

DcObj* DocumentDc(HDC h) {
  DcObj* dc = FindDc(h);
  return dc && dc->document ? dc : nullptr;
}

// QPainter::restore pops one saved state, so this must run once for each bind. With painter null,
// the DC no longer refers to a painter that End or Abort may destroy.
void UnbindPainter(DcObj* dc) {
  if (dc->painter && dc->painter->isActive()) dc->painter->restore();
  dc->painter = nullptr;
  dc->hasBaseClip = false;
  dc->clipDirty = true;
}

}  // namespace

// jobState is 0 with no job, 1 between pages and 2 inside a page. A second StartDoc during a job
// is refused.
int StartDoc(HDC h, const DOCINFOW* info) {
  DcObj* dc = DocumentDc(h);
  if (!dc || dc->jobState != 0) return SP_ERROR;
  DOCINFOW doc;
  if (info) doc = *info;
  QPainter* painter = dc->document->Begin(doc);
  if (!painter || !painter->isActive()) return SP_ERROR;
  BindPainter(dc, painter);
  dc->jobState = 1;
  dc->jobPages = 0;
  static int jobId = 0;
  return ++jobId;
}

int StartDocW(HDC h, const DOCINFOW* info) { return StartDoc(h, info); }

int StartPage(HDC h) {
  DcObj* dc = DocumentDc(h);
  if (!dc || dc->jobState != 1) return SP_ERROR;
  if (dc->jobPages > 0) {
    // The document's first page is open from Begin; later ones are new pages
    // of the same painter.
    QPainter* painter = dc->painter;
    // If NewPage then fails, the DC keeps a null painter, so later StartPage calls fail until the
    // job is ended or aborted.
    UnbindPainter(dc);
    if (!painter || !painter->isActive() || !dc->document->NewPage()) return SP_ERROR;
    BindPainter(dc, painter);
  }
  dc->jobState = 2;
  ++dc->jobPages;
  return 1;
}

// No new page is opened here; that waits for the next StartPage, so the last EndPage leaves no
// blank sheet behind.
int EndPage(HDC h) {
  DcObj* dc = DocumentDc(h);
  if (!dc || dc->jobState != 2) return SP_ERROR;
  dc->jobState = 1;
  if (dc->abortProc && !dc->abortProc(h, 0)) {
    AbortDoc(h);
    return SP_APPABORT;
  }
  return 1;
}

// Also accepted while a page is still open. The job counts as closed even if End reports failure.
int EndDoc(HDC h) {
  DcObj* dc = DocumentDc(h);
  if (!dc || dc->jobState == 0) return SP_ERROR;
  UnbindPainter(dc);
  dc->jobState = 0;
  return dc->document->End() ? 1 : SP_ERROR;
}

int AbortDoc(HDC h) {
  DcObj* dc = DocumentDc(h);
  if (!dc || dc->jobState == 0) return SP_ERROR;
  UnbindPainter(dc);
  dc->jobState = 0;
  dc->document->Abort();
  return 1;
}

int SetAbortProc(HDC h, ABORTPROC proc) {
  DcObj* dc = DocumentDc(h);
  if (!dc) return SP_ERROR;
  dc->abortProc = proc;
  return 1;
}
