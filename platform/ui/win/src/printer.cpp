// Printers over Qt's print support: the CUPS queues and the PDF printer, their
// DEVNAMES/DEVMODE blocks, and printer DCs over QPrinter.
#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <cstring>
#include <memory>

#include "platform/ui/app.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/printer.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

// Dots per inch, written into new DEVMODE blocks and used when a given one names no positive print
// quality.
constexpr int kDefaultDpi = 300;

QString Q(const std::u16string& s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
std::u16string U(const QString& s) { return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size()); }
// A null pointer becomes an empty string, which the callers treat as not given.
std::u16string U(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

// Goes by the device name alone, so it also works for a PrinterInfo read back from a DEVNAMES
// block.
bool IsPdf(const platform::ui::PrinterInfo& p) { return p.deviceName == PRINTER_PDF_DEVICE; }

// Unknown sizes become A4. B5 is the JIS size, 182 by 257 mm, in line with the 1820 by 2570 of
// PaperSizeOf; the two tables have to agree.
QPageSize::PageSizeId PageIdOf(short paper) {
  switch (paper) {
    case DMPAPER_LETTER: return QPageSize::Letter;
    case DMPAPER_LEGAL: return QPageSize::Legal;
    case DMPAPER_A3: return QPageSize::A3;
    case DMPAPER_A5: return QPageSize::A5;
    case DMPAPER_B5: return QPageSize::JisB5;
    default: return QPageSize::A4;
  }
}

// Hands a finished PDF to a CUPS queue through the CUPS library (the one Qt's
// print support loads); the job id, or 0 when it could not be submitted.
int SubmitToCups(const QString& queue, const QString& file, const QString& title, int copies) {
  // Matches the name and value pair that cupsPrintFile expects. The pointers are not const, which
  // is why the option text is kept in local arrays and strings.
  struct Option {
    char* name;
    char* value;
  };
  using PrintFile = int (*)(const char*, const char*, const char*, int, Option*);
  // Looked up once, on the first job. A failed lookup is remembered too, and each later job then
  // returns 0.
  static PrintFile printFile = [] {
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
    return lib ? reinterpret_cast<PrintFile>(dlsym(lib, "cupsPrintFile")) : nullptr;
  }();
  if (!printFile) return 0;
  std::string copiesText = std::to_string(copies > 0 ? copies : 1);
  char copiesName[] = "copies";
  Option options[] = {{copiesName, copiesText.data()}};
  // The converted strings are temporaries that live until the call returns, so their pointers stay
  // valid for its duration. The 1 is the number of options.
  return printFile(queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                   (title.isEmpty() ? QStringLiteral("document") : title).toUtf8().constData(), 1, options);
}

// The output of one printer DC.
class QtPrintDocument final : public platform::ui::PrintDocument {
 public:
  // owned: a printer of this DC (its output is chosen at Begin); else the caller's.
  QtPrintDocument(QPrinter* printer, bool owned, platform::ui::PrinterInfo info)
      : printer_(printer), owned_(owned), info_(std::move(info)) {}
  ~QtPrintDocument() override {
    // The painter has to end while its printer still exists. As a member it would be destroyed
    // only after this body, when an owned printer is already deleted.
    if (painter_.isActive()) painter_.end();
    if (owned_) delete printer_;
  }
  QPaintDevice* Device() override { return printer_; }
  QPrinter* Printer() const { return printer_; }

  QPainter* Begin(const DOCINFOW& doc) override {
    // An active painter means a job is running, and one DC carries one job at a time.
    if (painter_.isActive()) return nullptr;
    if (doc.lpszDocName) printer_->setDocName(QString::fromUtf16(doc.lpszDocName));
    if (owned_) {
      // A file named by the job, else the PDF printer's port; a CUPS queue prints.
      std::u16string file = U(doc.lpszOutput);
      // A file named by the job wins over the port. For a CUPS queue the port is not used as a
      // file name, but a named output file is still honoured: the job goes there and nothing is
      // submitted.
      if (file.empty() && IsPdf(info_)) file = info_.portName;
      if (IsPdf(info_) && file.empty()) return nullptr;  // the PDF printer has nowhere to write
      printer_->setOutputFormat(QPrinter::PdfFormat);
      if (!file.empty()) {
        file_ = Q(file);
        spool_ = false;
      } else {
        // A queue's job is spooled here first and submitted when it ends, so
        // that a cancelled job never reaches the printer (Qt's own CUPS
        // engine submits whatever was drawn, even after an abort).
        QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/korvath-print-XXXXXX.pdf"));
        // The file must outlive this local object, as the printer writes to it until the job ends.
        // End or Abort removes it.
        temp.setAutoRemove(false);
        // Opening is what creates the file and settles its name, so fileName() is read only
        // afterwards.
        if (!temp.open()) return nullptr;
        file_ = temp.fileName();
        spool_ = true;
      }
      printer_->setOutputFileName(file_);
    }
    if (!painter_.begin(printer_)) return nullptr;
    return &painter_;
  }
  bool NewPage() override { return printer_->newPage(); }
  bool End() override {
    if (!painter_.isActive()) return false;
    // Ending the painter completes the PDF, so it has to come before the file is handed to CUPS.
    bool ok = painter_.end();
    if (spool_) {
      // A job id above 0 counts as success. If the painter failed, nothing is submitted; the spool
      // file is removed in either case.
      ok = ok && SubmitToCups(Q(info_.deviceName), file_, printer_->docName(), printer_->copyCount()) > 0;
      QFile::remove(file_);
      // Forgets the name, so that a later Abort does not try to remove the file again.
      file_.clear();
    }
    return ok;
  }
  void Abort() override {
    // Aborts before the painter ends. For a printer owned by the caller file_ stays empty, so the
    // caller's output file is not removed here.
    printer_->abort();
    if (painter_.isActive()) painter_.end();
    // A PDF file of a cancelled job is not left half written.
    if (!file_.isEmpty()) QFile::remove(file_);
  }

 private:
  // Deleted by the destructor only if owned_ is set; otherwise the caller must keep it alive as
  // long as this document.
  QPrinter* printer_;
  bool owned_;
  platform::ui::PrinterInfo info_;
  QString file_;
  bool spool_ = false;  // file_ is the spool file of a CUPS job
  QPainter painter_;
};

// Copies the bytes into a new global block, which belongs to the caller.
HGLOBAL NewBlock(const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GHND, size);
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, data, size);
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace

namespace platform::ui {

std::vector<PrinterInfo> EnumPrinters() {
  EnsureApplication();
  std::vector<PrinterInfo> out;
  const QString def = QPrinterInfo::defaultPrinterName();
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    PrinterInfo p;
    p.deviceName = U(name);
    p.driverName = PRINTER_CUPS_DRIVER;
    p.portName = U(name);
    // Queues are matched to the system default by name, so none is marked when that name is not in
    // the list.
    p.isDefault = name == def;
    out.push_back(std::move(p));
  }
  PrinterInfo pdf;
  pdf.deviceName = PRINTER_PDF_DEVICE;
  pdf.driverName = PRINTER_PDF_DRIVER;
  // The PDF printer is the default if the system names none or has no queues. The emptiness test
  // works only before the entry itself is added.
  pdf.isDefault = def.isEmpty() || out.empty();
  out.push_back(std::move(pdf));
  return out;
}

PrinterInfo DefaultPrinter() {
  for (PrinterInfo& p : EnumPrinters())
    if (p.isDefault) return p;
  // Reached when no entry is marked, for instance when the system default names a queue that is
  // missing while others exist.
  PrinterInfo pdf;
  pdf.deviceName = PRINTER_PDF_DEVICE;
  pdf.driverName = PRINTER_PDF_DRIVER;
  pdf.isDefault = true;
  return pdf;
}

HGLOBAL MakeDevNames(const PrinterInfo& printer) {
  const std::u16string& driver = printer.driverName;
  const std::u16string& device = printer.deviceName;
  const std::u16string& port = printer.portName;
  // Offsets count characters from the start of the block, header included. The header's four WORDs
  // take 4 characters, so a 3-letter driver and a 2-letter device put the driver at 4, the device
  // at 8 and the port at 11.
  const size_t head = sizeof(DEVNAMES) / sizeof(WCHAR);
  const size_t chars = head + driver.size() + 1 + device.size() + 1 + port.size() + 1;
  // The offsets are stored as 16-bit WORDs, so a larger block could not be addressed.
  if (chars > 0xFFFF) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, chars * sizeof(WCHAR));
  auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
  if (!names) return nullptr;
  auto* text = reinterpret_cast<WCHAR*>(names);
  names->wDriverOffset = static_cast<WORD>(head);
  names->wDeviceOffset = static_cast<WORD>(head + driver.size() + 1);
  names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + device.size() + 1);
  names->wDefault = printer.isDefault ? DN_DEFAULTPRN : 0;
  std::memcpy(text + names->wDriverOffset, driver.c_str(), (driver.size() + 1) * sizeof(WCHAR));
  std::memcpy(text + names->wDeviceOffset, device.c_str(), (device.size() + 1) * sizeof(WCHAR));
  std::memcpy(text + names->wOutputOffset, port.c_str(), (port.size() + 1) * sizeof(WCHAR));
  GlobalUnlock(block);
  return block;
}

HGLOBAL MakeDevMode(const PrinterInfo& printer) {
  DEVMODEW mode{};
  // A long name is cut to leave room for the terminator, which the zeroed structure already
  // supplies. The full name travels in the DEVNAMES block.
  const size_t n = std::min<size_t>(printer.deviceName.size(), CCHDEVICENAME - 1);
  std::memcpy(mode.dmDeviceName, printer.deviceName.data(), n * sizeof(WCHAR));
  mode.dmSpecVersion = 0x0401;
  mode.dmSize = sizeof(DEVMODEW);
  // CreatePrinterDC ignores a setting whose bit is missing here. Width and length are filled in
  // without a bit, because they matter only for DMPAPER_USER.
  mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR;
  mode.dmOrientation = DMORIENT_PORTRAIT;
  mode.dmPaperSize = DMPAPER_A4;
  const SIZE paper = PaperSizeOf(DMPAPER_A4);
  mode.dmPaperWidth = static_cast<short>(paper.cx);
  mode.dmPaperLength = static_cast<short>(paper.cy);
  mode.dmScale = 100;
  mode.dmCopies = 1;
  mode.dmPrintQuality = kDefaultDpi;
  mode.dmYResolution = kDefaultDpi;
  mode.dmColor = DMCOLOR_COLOR;
  return NewBlock(&mode, sizeof mode);
}

PrinterInfo PrinterFromDevNames(HGLOBAL devNames) {
  const size_t size = GlobalSize(devNames);
  auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
  if (!names) return DefaultPrinter();
  const auto* text = reinterpret_cast<const WCHAR*>(names);
  const size_t chars = size / sizeof(WCHAR);
  auto at = [&](WORD offset) {
    std::u16string s;
    // Stops at the terminator or at the end of the block, whichever comes first. An offset past
    // the end gives an empty string.
    for (size_t i = offset; i < chars && text[i]; ++i) s.push_back(text[i]);
    return s;
  };
  PrinterInfo p;
  p.driverName = at(names->wDriverOffset);
  p.deviceName = at(names->wDeviceOffset);
  p.portName = at(names->wOutputOffset);
  p.isDefault = (names->wDefault & DN_DEFAULTPRN) != 0;
  GlobalUnlock(devNames);
  return p;
}

// The copy is independent: its receiver can change or free it without touching the original.
HGLOBAL CopyGlobalBlock(HGLOBAL block) {
  const size_t size = GlobalSize(block);
  const void* data = GlobalLock(block);
  if (!data) return nullptr;
  HGLOBAL copy = NewBlock(data, size);
  GlobalUnlock(block);
  return copy;
}

// Sizes are in tenths of a millimetre, the unit of dmPaperWidth and dmPaperLength, so A4 is 2100
// by 2970.
SIZE PaperSizeOf(short paper) {
  switch (paper) {
    case DMPAPER_LETTER: return SIZE{2159, 2794};
    case DMPAPER_LEGAL: return SIZE{2159, 3556};
    case DMPAPER_A3: return SIZE{2970, 4200};
    case DMPAPER_A5: return SIZE{1480, 2100};
    case DMPAPER_B5: return SIZE{1820, 2570};
    default: return SIZE{2100, 2970};
  }
}

HDC CreatePrinterDC(const PrinterInfo& printer, const DEVMODEW* mode) {
  EnsureApplication();
  if (printer.deviceName.empty()) return nullptr;
  // A queue has to exist now; a stored selection whose queue has since been removed gives no DC.
  if (!IsPdf(printer) && !QPrinterInfo::availablePrinterNames().contains(Q(printer.deviceName))) return nullptr;
  // Negative values of dmPrintQuality are symbolic qualities, not resolutions, and fall back to
  // the default.
  const int dpi = mode && (mode->dmFields & DM_PRINTQUALITY) && mode->dmPrintQuality > 0 ? mode->dmPrintQuality
                                                                                          : kDefaultDpi;
  // Every job is drawn as PDF: into the PDF printer's file, or into a spool
  // file that goes to the CUPS queue when the job ends.
  auto printerObj = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printerObj->setOutputFormat(QPrinter::PdfFormat);
  printerObj->setResolution(dpi);
  QPageSize size(QPageSize::A4);
  // A custom size needs both sides positive and is converted from tenths: 1000 by 1500 becomes 100
  // by 150 mm. With a side missing, the next branch is taken and PageIdOf answers A4.
  if (mode && (mode->dmFields & DM_PAPERSIZE) && mode->dmPaperSize == DMPAPER_USER && mode->dmPaperWidth > 0 &&
      mode->dmPaperLength > 0)
    size = QPageSize(QSizeF(mode->dmPaperWidth / 10.0, mode->dmPaperLength / 10.0), QPageSize::Millimeter);
  else if (mode && (mode->dmFields & DM_PAPERSIZE))
    size = QPageSize(PageIdOf(mode->dmPaperSize));
  const bool landscape = mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
  printerObj->setFullPage(false);
  printerObj->setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  if (mode && (mode->dmFields & DM_COPIES) && mode->dmCopies > 1) printerObj->setCopyCount(mode->dmCopies);
  if (mode && (mode->dmFields & DM_COLOR))
    printerObj->setColorMode(mode->dmColor == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
  // The document is marked as owner, so it deletes the printer that is released to it here.
  return CreateDocumentDC(new QtPrintDocument(printerObj.release(), true, printer));
}

HDC CreatePrinterDC(HGLOBAL devNames, HGLOBAL devMode) {
  const PrinterInfo printer = PrinterFromDevNames(devNames);
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(devMode));
  // A block too small to hold the whole structure is ignored, and the default settings apply.
  const bool whole = mode && GlobalSize(devMode) >= sizeof(DEVMODEW);
  HDC dc = CreatePrinterDC(printer, whole ? mode : nullptr);
  // Unlocked only after the DC is built, as mode points into the block until then.
  if (mode) GlobalUnlock(devMode);
  return dc;
}

// The printer remains the caller's and must outlive the DC. Begin sets the job's title on it, but
// leaves its output format and file as they are.
HDC CreatePrinterDCOn(QPrinter* printer) {
  if (!printer) return nullptr;
  PrinterInfo info;
  info.deviceName = U(printer->printerName());
  return CreateDocumentDC(new QtPrintDocument(printer, false, info));
}

// Gives null for a DC whose document is not one of these printer documents.
QPrinter* PrinterOf(HDC dc) {
  auto* doc = dynamic_cast<QtPrintDocument*>(DocumentOf(dc));
  return doc ? doc->Printer() : nullptr;
}

}  // namespace platform::ui

HDC CreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode) {
  // A display ("DISPLAY" or a monitor's device name): a DC with the screen's resolution.
  for (LPCWSTR name : {driver, device}) {
    const std::u16string n = name ? std::u16string(name) : std::u16string();
    // The rfind at position 0 is a prefix test, so a monitor name ending in DISPLAY1 or DISPLAY2
    // after that prefix matches as well.
    if (n == u"DISPLAY" || n.rfind(u"\\\\.\\DISPLAY", 0) == 0) return CreateCompatibleDC(nullptr);
  }
  platform::ui::PrinterInfo p;
  p.driverName = U(driver);
  p.deviceName = U(device);
  p.portName = U(output);
  return platform::ui::CreatePrinterDC(p, mode);
}

// ---- the application's printer ---------------------------------------------------------------------

void CWinApp::UpdatePrinterSelection(BOOL forceDefaults) {
  // An existing choice is kept unless defaults are forced, so callers can use this to make sure
  // that a printer is selected.
  if (!forceDefaults && m_hDevNames) return;
  const platform::ui::PrinterInfo p = platform::ui::DefaultPrinter();
  SelectPrinter(platform::ui::MakeDevNames(p), platform::ui::MakeDevMode(p), TRUE);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pd) {
  if (!pd) return FALSE;
  UpdatePrinterSelection(FALSE);
  if (!m_hDevNames) return FALSE;
  // The caller receives copies and has to free them; the application's own blocks stay untouched
  // by whatever is done to these.
  pd->hDevNames = platform::ui::CopyGlobalBlock(m_hDevNames);
  pd->hDevMode = platform::ui::CopyGlobalBlock(m_hDevMode);
  return pd->hDevNames ? TRUE : FALSE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
  UpdatePrinterSelection(FALSE);
  HDC h = platform::ui::CreatePrinterDC(m_hDevNames, m_hDevMode);
  // The new DC is made before the old one is deleted, so on failure the caller's object keeps what
  // it had.
  if (!h) return FALSE;
  if (dc.m_hDC) dc.DeleteDC();
  return dc.Attach(h);
}

void CWinApp::SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld) {
  // A null handle leaves the current block in place. Passing the handle already held does nothing,
  // which keeps it from being freed while still in use.
  if (devNames && devNames != m_hDevNames) {
    if (freeOld && m_hDevNames) GlobalFree(m_hDevNames);
    m_hDevNames = devNames;
  }
  if (devMode && devMode != m_hDevMode) {
    // With freeOld FALSE the previous block is not freed, and whoever else holds its handle
    // remains responsible for it.
    if (freeOld && m_hDevMode) GlobalFree(m_hDevMode);
    m_hDevMode = devMode;
  }
}
