// Printing the loaded page: onto a printer of the window layer (through the
// print dialog and its hook), into a preview, and into a PDF file.
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QWebEngineView>

#include "browser_impl.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/win_qt.h"

namespace platform::web {
namespace {
// A function-local static is built at its first use, so the hook can be set at any time in the
// start-up order. An empty hook means that the real preview dialog is shown.
PrintPreviewHook& PreviewHook() {
  static PrintPreviewHook hook;
  return hook;
}

// Hands a printer DC's QPrinter its output: the PDF printer's file, or the CUPS queue.
bool AimPrinter(QPrinter* printer, const std::u16string& device, const std::u16string& port) {
  if (!printer) return false;
  if (device == PRINTER_PDF_DEVICE) {
    // For the PDF device the port holds the path of the output file; without one there is nowhere
    // to write.
    if (port.empty()) return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdU16String(port));
    return true;
  }
  // Choosing another format or printer can reset the layout and the copy count to that printer's
  // defaults. Both are read first and put back after setPrinterName.
  const QPageLayout layout = printer->pageLayout();
  const int copies = printer->copyCount();
  printer->setOutputFormat(QPrinter::NativeFormat);
  printer->setPrinterName(QString::fromStdU16String(device));
  printer->setPageLayout(layout);
  printer->setCopyCount(copies);
  // False when the print system does not know the device name.
  return printer->isValid();
}

}  // namespace

// Passing nullptr empties the hook and brings the real dialog back.
void SetPrintPreviewHook(PrintPreviewHook hook) { PreviewHook() = std::move(hook); }

}  // namespace platform::web

// Starts one job on the caller's printer and, if asked, handles events until `printing` turns
// false. Without waiting, true means only that the job was started; its outcome comes later. The
// flags are set before the job starts, so that a second call is refused while it runs.
bool CWebBrowserImpl::PrintOnto(QPrinter* printer, bool wait, DWORD timeoutMs, std::function<void()> finished) {
  if (!view || !printer || printing || !everLoaded) return false;
  printing = true;
  printOk = false;
  printDone = std::move(finished);
  // The page's margins are the control's; paper and orientation the printer's.
  const WebPageLayout& l = layout;
  printer->setPageMargins(QMarginsF(l.marginLeftMm, l.marginTopMm, l.marginRightMm, l.marginBottomMm),
                          QPageLayout::Millimeter);
  // The view only starts the job here and goes on using the printer, which must therefore live
  // until the job ends.
  view->print(printer);
  if (!wait) return true;
  // The wait handles events, and one of them may delete this object. The copied flag outlives it,
  // so no member may be read after the wait until the flag has been tested.
  auto alive = Alive();
  CWebBrowserImpl* self = this;
  WaitUntil([self, alive] { return !*alive || !self->printing; }, timeoutMs);
  if (!*alive) return false;
  if (printing) {
    // Still running at the time-out: the job is left to end on its own.
    return false;
  }
  return printOk;
}

namespace {

// Runs a job on a printer DC of the window layer; the DC (and its QPrinter)
// is deleted when the job ends, whether waited for or not.
BOOL PrintOnDC(CWebBrowserImpl* impl, HDC dc, const std::u16string& device, const std::u16string& port, BOOL wait,
               DWORD timeoutMs) {
  // Takes over the DC: a printer that cannot be aimed has its DC deleted here, and the caller must
  // not use the handle again.
  QPrinter* printer = platform::ui::PrinterOf(dc);
  if (!printer || !platform::web::AimPrinter(printer, device, port)) {
    if (dc) DeleteDC(dc);
    return FALSE;
  }
  // The copies of `release` share this one handle. Whichever runs first deletes the DC and clears
  // the handle, so a later one does nothing.
  auto owned = std::make_shared<HDC>(dc);
  auto release = [owned] {
    if (*owned) DeleteDC(*owned);
    *owned = nullptr;
  };
  if (!impl->PrintOnto(printer, wait != FALSE, timeoutMs, wait ? nullptr : std::function<void()>(release))) {
    // A job still running at the time-out keeps its printer until it ends.
    if (!impl->printing) release();
    else impl->printDone = release;
    return FALSE;
  }
  // After a waited job the DC is deleted here; otherwise `release` went along with the job as its
  // follow-up.
  if (wait) release();
  return TRUE;
}

std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

}  // namespace

// Gets a printer DC, either from the print dialog or from the defaults, and hands it to PrintOnDC.
// With the dialog cancelled, or with no default printer, nothing is printed and the answer is
// FALSE.
BOOL CWebBrowserCtrl::Print(BOOL showDialog, BOOL wait, DWORD timeoutMs) {
  if (!m_pImpl || !m_pImpl->view || !m_pImpl->everLoaded || m_pImpl->printing) return FALSE;
  auto alive = m_pImpl->Alive();
  // Page ranges and selections are switched off because PrintOnto prints the whole document.
  // PD_RETURNDC asks the dialog for a DC of the chosen printer.
  CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION | PD_RETURNDC, this);
  // The application's own printer choice comes first; GetDefaults is asked only if that left no
  // device.
  if (CWinApp* app = AfxGetApp()) app->GetPrinterDeviceDefaults(&dialog.m_pd);
  if (showDialog) {
    if (dialog.DoModal() != IDOK) return FALSE;
  } else if (!dialog.m_pd.hDevNames && !dialog.GetDefaults()) {
    return FALSE;
  }
  // The dialog runs its own event loop, in which the control or its view may have gone.
  if (!*alive || !m_pImpl->view) return FALSE;
  HDC dc = dialog.GetPrinterDC();
  if (dc) dialog.m_pd.hDC = nullptr;  // the job owns it now
  else dc = dialog.CreatePrinterDC(), dialog.m_pd.hDC = nullptr;
  if (!dc) return FALSE;
  return PrintOnDC(m_pImpl, dc, Text(dialog.GetDeviceName()), Text(dialog.GetPortName()), wait, timeoutMs);
}

// Prints without a dialog. For the PDF device `port` is the output path, so a null port, taken as
// empty, makes AimPrinter refuse the job.
BOOL CWebBrowserCtrl::PrintTo(LPCTSTR deviceName, LPCTSTR port, BOOL wait, DWORD timeoutMs) {
  if (!m_pImpl || !m_pImpl->view || !m_pImpl->everLoaded || m_pImpl->printing || !deviceName || !*deviceName)
    return FALSE;
  platform::ui::PrinterInfo info;
  info.deviceName = deviceName;
  info.portName = port ? port : u"";
  // The device name alone decides the driver: the PDF device has its own, and any other name is
  // taken as a CUPS queue.
  info.driverName = info.deviceName == PRINTER_PDF_DEVICE ? PRINTER_PDF_DRIVER : PRINTER_CUPS_DRIVER;
  HDC dc = platform::ui::CreatePrinterDC(info, nullptr);
  if (!dc) return FALSE;
  return PrintOnDC(m_pImpl, dc, info.deviceName, info.portName, wait, timeoutMs);
}

BOOL CWebBrowserCtrl::PrintPreview() {
  if (!m_pImpl || !m_pImpl->view || !m_pImpl->everLoaded || m_pImpl->printing) return FALSE;
  CWebBrowserImpl* impl = m_pImpl;
  auto alive = impl->Alive();
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setPageLayout(platform::web::QtLayoutOf(impl->layout));
  QPrintPreviewDialog preview(&printer, impl->view);
  // The preview asks for its pages through this signal and expects them drawn when the handler
  // returns, so the job is waited for here.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [impl, alive](QPrinter* target) {
    if (*alive) impl->PrintOnto(target, true, WEB_PRINT_TIMEOUT);
  });
  INT_PTR answer = IDCANCEL;
  if (const platform::web::PrintPreviewHook& hook = platform::web::PreviewHook()) {
    // With a hook the dialog is never shown. updatePreview makes the inner widget ask for its
    // pages, so that the hook gets the count of pages really rendered.
    auto* widget = preview.findChild<QPrintPreviewWidget*>();
    if (!widget) return FALSE;
    widget->updatePreview();
    if (!*alive) return FALSE;
    answer = hook(widget->pageCount());
  } else {
    preview.exec();
  }
  if (!*alive) return FALSE;
  // Only a hook can give IDOK. After the real dialog the answer is still IDCANCEL and no second
  // print follows.
  if (answer == IDOK) Print(TRUE);
  return TRUE;
}

BOOL CWebBrowserCtrl::PageSetup() {
  if (!m_pImpl) return FALSE;
  CPageSetupDialog dialog(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS, this);
  const WebPageLayout& l = m_pImpl->layout;
  dialog.m_psd.hDevNames = platform::ui::MakeDevNames(platform::ui::DefaultPrinter());
  dialog.m_psd.hDevMode = platform::ui::MakeDevMode(platform::ui::DefaultPrinter());
  if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(dialog.m_psd.hDevMode))) {
    mode->dmOrientation = l.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode->dmPaperSize = DMPAPER_USER;
    // Paper sizes in a DEVMODE are tenths of a millimetre, and adding 0.5 rounds to the nearest:
    // 210.0 mm becomes 2100.
    mode->dmPaperWidth = static_cast<short>(l.paperWidthMm * 10.0 + 0.5);
    mode->dmPaperLength = static_cast<short>(l.paperHeightMm * 10.0 + 0.5);
    for (short paper : {static_cast<short>(DMPAPER_A4), static_cast<short>(DMPAPER_LETTER),
                        static_cast<short>(DMPAPER_LEGAL), static_cast<short>(DMPAPER_A3),
                        static_cast<short>(DMPAPER_A5), static_cast<short>(DMPAPER_B5)}) {
      const SIZE s = platform::ui::PaperSizeOf(paper);
      // A size within 0.2 mm of a listed format both ways is offered under that format's name,
      // which absorbs rounding. Otherwise it stays a user-defined size.
      if (std::abs(s.cx - mode->dmPaperWidth) <= 2 && std::abs(s.cy - mode->dmPaperLength) <= 2) {
        mode->dmPaperSize = paper;
        break;
      }
    }
    mode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    GlobalUnlock(dialog.m_psd.hDevMode);
  }
  // The dialog was opened with margins in hundredths of a millimetre, so 10.0 mm becomes 1000.
  auto hundredths = [](double mm) { return static_cast<LONG>(mm * 100.0 + 0.5); };
  dialog.m_psd.rtMargin = RECT{hundredths(l.marginLeftMm), hundredths(l.marginTopMm), hundredths(l.marginRightMm),
                               hundredths(l.marginBottomMm)};
  auto alive = m_pImpl->Alive();
  // `l` refers into the implementation object, so the flag is tested before the layout is copied
  // below. Cancelling leaves the layout as it was.
  if (dialog.DoModal() != IDOK || !*alive) return FALSE;
  WebPageLayout chosen = l;
  RECT margins{};
  dialog.GetMargins(&margins, nullptr);
  // Back from hundredths: 2500 gives 25.0 mm.
  chosen.marginLeftMm = margins.left / 100.0;
  chosen.marginTopMm = margins.top / 100.0;
  chosen.marginRightMm = margins.right / 100.0;
  chosen.marginBottomMm = margins.bottom / 100.0;
  if (const DEVMODEW* mode = dialog.GetDevMode()) {
    chosen.landscape = mode->dmOrientation == DMORIENT_LANDSCAPE ? TRUE : FALSE;
    // A user-defined size is read from the DEVMODE and a named one is looked up. If either side
    // comes out as zero, the former paper is kept.
    const SIZE paper = mode->dmPaperSize == DMPAPER_USER ? SIZE{mode->dmPaperWidth, mode->dmPaperLength}
                                                         : platform::ui::PaperSizeOf(mode->dmPaperSize);
    if (paper.cx > 0 && paper.cy > 0) {
      chosen.paperWidthMm = paper.cx / 10.0;
      chosen.paperHeightMm = paper.cy / 10.0;
    }
    GlobalUnlock(dialog.m_psd.hDevMode);
  }
  m_pImpl->layout = chosen;
  return TRUE;
}

// Writes the file through the page itself, with no printer or DC. A layout passed in serves this
// call only; otherwise the one set by PageSetup is used.
BOOL CWebBrowserCtrl::PrintToPdf(LPCTSTR path, const WebPageLayout* layout, DWORD timeoutMs) {
  if (!m_pImpl || !m_pImpl->page || !m_pImpl->everLoaded || m_pImpl->printing || !path || !*path) return FALSE;
  CWebBrowserImpl* impl = m_pImpl;
  impl->printing = true;
  impl->printOk = false;
  impl->page->printToPdf(platform::web::Q(path), platform::web::QtLayoutOf(layout ? *layout : impl->layout));
  auto alive = impl->Alive();
  impl->WaitUntil([impl, alive] { return !*alive || !impl->printing; }, timeoutMs);
  if (!*alive) return FALSE;
  // At a time-out the job is still marked as running, so the answer is FALSE and further print
  // calls are refused until it ends.
  return !impl->printing && impl->printOk ? TRUE : FALSE;
}
