// The print dialog, the print job record, the page-setup dialog, the printing
// dialog and its abort procedure, and the view's print loop.
#include "platform/ui/print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/document.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/view.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;
using platform::ui::PrinterInfo;

// The framework's printing strings.
#define AFX_IDS_PRINTPAGENUM 0xF040
#define AFX_IDS_PREVIEWPAGEDESC 0xF041
#define AFX_IDP_FAILED_TO_START_PRINT 0xF042

namespace {

const platform::StringResource kPrintStrings[] = {
    {AFX_IDS_PRINTPAGENUM, u"Page %u"},
    {AFX_IDS_PREVIEWPAGEDESC, u"Page %u\nPages %u-%u\n"},
    {AFX_IDP_FAILED_TO_START_PRINT, u"Failed to start print job."},
};
// The count is written by hand and has to follow the table above when a string is added.
const platform::StringTableRegistration kPrintStringTable(kPrintStrings, 3);

std::u16string LoadText(UINT id) {
  // Zeroed first, so that an id for which nothing is written yields an empty text.
  TCHAR text[256] = {};
  AfxLoadString(id, text, 256);
  return text;
}

// A local static exists from the first call on, even when another file's static initializer makes
// it. An empty hook means that CPrintDialog::DoModal shows Qt's dialog.
platform::ui::PrintDialogHook& PrintHook() {
  static platform::ui::PrintDialogHook hook;
  return hook;
}
platform::ui::PageSetupDialogHook& PageSetupHook() {
  static platform::ui::PageSetupDialogHook hook;
  return hook;
}

// The printing dialog's abort state: the user's Cancel, and the test hook.
struct AbortState {
  // Set by CPrintingDialog::OnCancel and cleared when a printing dialog is created; the abort
  // procedure and PrintOnDC read it.
  BOOL userAbort = FALSE;
  // The number of the abort procedure call that posts a click on Cancel.
  int cancelAfter = 0;  // 0: off
  int calls = 0;        // abort procedure calls since the open printing dialog was created
  // The innermost open printing dialog; the one it covers is remembered in its m_hPrevDialog.
  HWND dialog = nullptr;
};
AbortState& Abort() {
  static AbortState state;
  return state;
}

// The blocks of a dialog record are freed by the dialog, unless they have
// become the application's printer.
void FreeBlock(HGLOBAL& block) {
  if (!block) return;
  CWinApp* app = AfxGetApp();
  // The comparison is by handle, so a block the application holds survives, while the caller's
  // reference is cleared in both cases.
  if (!app || (app->m_hDevNames != block && app->m_hDevMode != block)) GlobalFree(block);
  block = nullptr;
}

// The application's printer as new blocks (the default printer without an application).
void TakeAppPrinter(HGLOBAL& devNames, HGLOBAL& devMode) {
  PRINTDLG pd{};
  // Both references are overwritten, not freed, so callers must free or rule out older blocks
  // first, as DoModal does. The caller owns what it gets back.
  if (CWinApp* app = AfxGetApp(); app && app->GetPrinterDeviceDefaults(&pd)) {
    devNames = pd.hDevNames;
    devMode = pd.hDevMode;
    return;
  }
  const PrinterInfo p = platform::ui::DefaultPrinter();
  devNames = platform::ui::MakeDevNames(p);
  devMode = platform::ui::MakeDevMode(p);
}

// Makes a copy of the chosen blocks the application's printer.
void SelectAsAppPrinter(HGLOBAL devNames, HGLOBAL devMode) {
  // Copies are handed over because the dialog still frees its own blocks in its destructor.
  // Without an application the choice is dropped.
  if (CWinApp* app = AfxGetApp())
    app->SelectPrinter(platform::ui::CopyGlobalBlock(devNames), platform::ui::CopyGlobalBlock(devMode), TRUE);
}

// A locked DEVMODE of a block, unlocked with the object.
class DevModeLock {
 public:
  explicit DevModeLock(HGLOBAL block) : block_(block) {
    // A null block, or one too small for a DEVMODEW, is never locked; get() then returns null and
    // callers must test for it.
    if (GlobalSize(block) >= sizeof(DEVMODEW)) mode_ = static_cast<DEVMODEW*>(GlobalLock(block));
  }
  ~DevModeLock() {
    if (mode_) GlobalUnlock(block_);
  }
  DEVMODEW* get() const { return mode_; }

 private:
  HGLOBAL block_;
  DEVMODEW* mode_ = nullptr;
};

QString Q(const std::u16string& s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
std::u16string U(const QString& s) { return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size()); }

// Gives the DMPAPER code for a Qt page size. A size without a case becomes DMPAPER_USER with its
// measures in tenths of a millimetre: 100 x 150 mm gives 1000 x 1500. For the listed sizes custom
// is left as it was.
short PaperOfQt(const QPageSize& size, SIZE* custom) {
  switch (size.id()) {
    case QPageSize::A4: return DMPAPER_A4;
    case QPageSize::Letter: return DMPAPER_LETTER;
    case QPageSize::Legal: return DMPAPER_LEGAL;
    case QPageSize::A3: return DMPAPER_A3;
    case QPageSize::A5: return DMPAPER_A5;
    case QPageSize::JisB5: return DMPAPER_B5;
    default: {
      const QSizeF mm = size.size(QPageSize::Millimeter);
      *custom = SIZE{static_cast<LONG>(std::lround(mm.width() * 10)), static_cast<LONG>(std::lround(mm.height() * 10))};
      return DMPAPER_USER;
    }
  }
}

}  // namespace

namespace platform::ui {
void SetPrintDialogHook(PrintDialogHook hook) { PrintHook() = std::move(hook); }
void SetPageSetupDialogHook(PageSetupDialogHook hook) { PageSetupHook() = std::move(hook); }
void SetPrintingCancelAfter(int calls) {
  // Zero or a negative number turns the hook off. The count restarts here and again in
  // CPrintingDialog::Create, so calls are counted per dialog.
  Abort().cancelAfter = calls > 0 ? calls : 0;
  Abort().calls = 0;
}
}  // namespace platform::ui

// ---- CPrintDialog ----------------------------------------------------------------------------------

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : m_bPrintSetupOnly(printSetupOnly) {
  m_pParentWnd = parent;
  // PD_RETURNDC makes DoModal and GetDefaults create a printer DC. Setup mode only picks a
  // printer, so it gets PD_PRINTSETUP instead.
  m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nFromPage = 1;
  // 0xFFFF is the largest page a WORD can hold and stands for an open end.
  m_pd.nToPage = 0xFFFF;
  m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog() {
  // The dialog owns its printer DC: code that borrows the handle, as CView::OnFilePrint does, has
  // to let go of it before the dialog is destroyed.
  if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
  FreeBlock(m_pd.hDevNames);
  FreeBlock(m_pd.hDevMode);
}

BOOL CPrintDialog::GetDefaults() {
  FreeBlock(m_pd.hDevNames);
  FreeBlock(m_pd.hDevMode);
  // This is the platform's default printer, not the application's chosen one, which TakeAppPrinter
  // would give.
  const PrinterInfo p = platform::ui::DefaultPrinter();
  m_pd.hDevNames = platform::ui::MakeDevNames(p);
  m_pd.hDevMode = platform::ui::MakeDevMode(p);
  if (!m_pd.hDevNames) return FALSE;
  if (m_pd.Flags & PD_RETURNDC) return CreatePrinterDC() ? TRUE : FALSE;
  return TRUE;
}

BOOL CPrintDialog::SetPrinter(LPCTSTR deviceName, LPCTSTR portName) {
  // The device name has to match an installed printer exactly; on a failure the record keeps its
  // former printer.
  if (!deviceName || !*deviceName) return FALSE;
  PrinterInfo chosen;
  bool found = false;
  for (const PrinterInfo& p : platform::ui::EnumPrinters()) {
    if (p.deviceName == deviceName) {
      chosen = p;
      found = true;
      break;
    }
  }
  if (!found) return FALSE;
  if (portName) chosen.portName = portName;
  // The new names block is made before the old one is freed, so a failure here loses nothing.
  HGLOBAL names = platform::ui::MakeDevNames(chosen);
  if (!names) return FALSE;
  FreeBlock(m_pd.hDevNames);
  m_pd.hDevNames = names;
  {
    // An existing DEVMODE gets only the new device name, so paper, orientation and copies carry
    // over to the new printer. Zeroing first and copying at most CCHDEVICENAME - 1 characters
    // keeps the name terminated.
    DevModeLock lock(m_pd.hDevMode);
    if (DEVMODEW* mode = lock.get()) {
      std::memset(mode->dmDeviceName, 0, sizeof mode->dmDeviceName);
      std::memcpy(mode->dmDeviceName, chosen.deviceName.data(),
                  std::min<size_t>(chosen.deviceName.size(), CCHDEVICENAME - 1) * sizeof(WCHAR));
    }
  }
  // This has to come after the scope above has unlocked the block; it covers a record that had no
  // DEVMODE.
  if (!m_pd.hDevMode) m_pd.hDevMode = platform::ui::MakeDevMode(chosen);
  return TRUE;
}

INT_PTR CPrintDialog::DoModal() {
  // The defaults are returned with no dialog and without asking the hook.
  if (m_pd.Flags & PD_RETURNDEFAULT) return GetDefaults() ? IDOK : IDCANCEL;
  // A DEVMODE without device names belongs to no known printer, so it is dropped and both blocks
  // are taken together from the application.
  if (!m_pd.hDevNames) {
    FreeBlock(m_pd.hDevMode);
    TakeAppPrinter(m_pd.hDevNames, m_pd.hDevMode);
  }
  INT_PTR result = IDCANCEL;
  if (PrintHook()) {
    // The hook stands in for the whole dialog and edits this record itself. The printer DC is
    // still created below when it answers IDOK.
    result = PrintHook()(*this);
  } else {
    // Qt's print dialog on a printer set up from the record.
    platform::ui::EnsureApplication();
    QPrinter printer(QPrinter::HighResolution);
    const PrinterInfo current = platform::ui::PrinterFromDevNames(m_pd.hDevNames);
    // For the PDF device the port name holds the output file; any other printer is found by its
    // device name.
    if (current.deviceName == PRINTER_PDF_DEVICE) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Q(current.portName));
    } else {
      printer.setPrinterName(Q(current.deviceName));
    }
    QPrintDialog dialog(&printer, m_pParentWnd ? platform::ui::WidgetOf(m_pParentWnd->m_hWnd) : nullptr);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    // The PD_NO... flags forbid a choice where Qt's options allow one, hence the negated tests.
    if (!(m_pd.Flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
    if (!(m_pd.Flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
    if (!(m_pd.Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE))) options |= QAbstractPrintDialog::PrintToFile;
    if (!(m_pd.Flags & PD_NOCURRENTPAGE) && (m_pd.Flags & PD_CURRENTPAGE))
      options |= QAbstractPrintDialog::PrintCurrentPage;
    dialog.setOptions(options);
    dialog.setMinMax(m_pd.nMinPage, m_pd.nMaxPage);
    if (m_pd.Flags & PD_PAGENUMS) dialog.setFromTo(m_pd.nFromPage, m_pd.nToPage);
    if (dialog.exec() == QDialog::Accepted) {
      result = IDOK;
      // The old range flags go first, so that at most one is set afterwards. With none set all
      // pages are meant, and nFromPage and nToPage keep the values they had before the dialog.
      m_pd.Flags &= ~static_cast<DWORD>(PD_SELECTION | PD_PAGENUMS | PD_CURRENTPAGE);
      switch (dialog.printRange()) {
        case QAbstractPrintDialog::Selection: m_pd.Flags |= PD_SELECTION; break;
        case QAbstractPrintDialog::PageRange:
          m_pd.Flags |= PD_PAGENUMS;
          m_pd.nFromPage = static_cast<WORD>(dialog.fromPage());
          m_pd.nToPage = static_cast<WORD>(dialog.toPage());
          break;
        case QAbstractPrintDialog::CurrentPage: m_pd.Flags |= PD_CURRENTPAGE; break;
        default: break;
      }
      // PDF output, or any output file, selects the PDF device with the file name as its port.
      // That is the same form the code above reads when the dialog is opened again.
      if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        SetPrinter(PRINTER_PDF_DEVICE, U(printer.outputFileName()).c_str());
      else
        SetPrinter(U(printer.printerName()).c_str());
      // Locked only after SetPrinter, which writes to this block or creates it if there was none.
      DevModeLock lock(m_pd.hDevMode);
      if (DEVMODEW* mode = lock.get()) {
        SIZE custom{0, 0};
        mode->dmPaperSize = PaperOfQt(printer.pageLayout().pageSize(), &custom);
        // Only a custom size needs width and length, and the dmFields bits mark them as valid.
        // Both are in tenths of a millimetre, as PaperOfQt gives them.
        if (mode->dmPaperSize == DMPAPER_USER) {
          mode->dmPaperWidth = static_cast<short>(custom.cx);
          mode->dmPaperLength = static_cast<short>(custom.cy);
          mode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        }
        mode->dmOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                                            : DMORIENT_PORTRAIT;
        mode->dmCopies = static_cast<short>(std::max(1, printer.copyCount()));
        // Both copy counts are kept equal, since GetCopies reads one or the other depending on
        // PD_USEDEVMODECOPIES.
        m_pd.nCopies = static_cast<WORD>(mode->dmCopies);
      }
    }
  }
  if (result != IDOK) return IDCANCEL;
  // A DC that cannot be created counts as a cancelled dialog, so after IDOK with PD_RETURNDC the
  // caller can rely on hDC.
  if ((m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC()) return IDCANCEL;
  return IDOK;
}

CString CPrintDialog::GetDeviceName() const {
  return platform::ui::PrinterFromDevNames(m_pd.hDevNames).deviceName.c_str();
}
CString CPrintDialog::GetDriverName() const {
  return platform::ui::PrinterFromDevNames(m_pd.hDevNames).driverName.c_str();
}
CString CPrintDialog::GetPortName() const { return platform::ui::PrinterFromDevNames(m_pd.hDevNames).portName.c_str(); }

LPDEVMODE CPrintDialog::GetDevMode() const {
  // The block stays locked for the caller, who has to balance this with GlobalUnlock. A missing or
  // too small block gives null.
  return GlobalSize(m_pd.hDevMode) >= sizeof(DEVMODEW) ? static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode)) : nullptr;
}

int CPrintDialog::GetCopies() const {
  DevModeLock lock(m_pd.hDevMode);
  // The result is at least 1, even when the DEVMODE or the record holds zero.
  if (lock.get() && (m_pd.Flags & PD_USEDEVMODECOPIES)) return std::max<int>(1, lock.get()->dmCopies);
  return std::max<int>(1, m_pd.nCopies);
}

// Gives -1 unless a page range was chosen. CPrintInfo::GetFromPage differs: it returns the stored
// number whatever the range.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

HDC CPrintDialog::CreatePrinterDC() {
  // An earlier DC is deleted first, so its handle becomes invalid. The new one stays the dialog's,
  // and the destructor deletes it.
  if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
  m_pd.hDC = platform::ui::CreatePrinterDC(m_pd.hDevNames, m_pd.hDevMode);
  return m_pd.hDC;
}

// ---- CPrintInfo ------------------------------------------------------------------------------------

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
  SetMinPage(1);
  SetMaxPage(0xFFFF);
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
}

// This also deletes the printer DC and the printer blocks, so nothing taken from m_pPD may outlive
// the record.
CPrintInfo::~CPrintInfo() { delete m_pPD; }

UINT CPrintInfo::GetFromPage() const { return m_pPD->m_pd.nFromPage; }
UINT CPrintInfo::GetToPage() const { return m_pPD->m_pd.nToPage; }

// ---- CPrintingDialog -------------------------------------------------------------------------------

namespace {

// Positions and sizes are in dialog units. The empty texts have ids because PrintOnDC fills them
// in while the job runs; -1 marks labels that are not looked up.
const DialogItemTemplate kPrintingItems[] = {
    {WC_STATIC, u"Printing", -1, 8, 8, 40, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, u"", AFX_IDC_PRINT_DOCNAME, 50, 8, 130, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, u"on the", -1, 8, 20, 40, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, u"", AFX_IDC_PRINT_PRINTERNAME, 50, 20, 130, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, u"on", -1, 8, 32, 40, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, u"", AFX_IDC_PRINT_PORTNAME, 50, 32, 130, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, u"", AFX_IDC_PRINT_PAGENUM, 8, 48, 172, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 70, 64, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const DialogTemplate kPrintingTemplate = {
    DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
    0, 0, 0, 188, 86, u"Printing", u"MS Shell Dlg", 8, kPrintingItems,
    static_cast<UINT>(sizeof kPrintingItems / sizeof kPrintingItems[0])};
const platform::ResourceRegistration kPrintingResource(RT_DIALOG, MAKEINTRESOURCE(AFX_IDD_PRINTDLG),
                                                       &kPrintingTemplate, sizeof kPrintingTemplate);

}  // namespace

CPrintingDialog::CPrintingDialog(CWnd* parent) : CDialog(&kPrintingTemplate, parent) {
  m_nIDTemplate = AFX_IDD_PRINTDLG;
}

CPrintingDialog::~CPrintingDialog() {
  if (m_hWnd) DestroyWindow();
}

BOOL CPrintingDialog::Create(CWnd* parent) {
  if (parent) m_pParentWnd = parent;
  // Cleared before the window exists, so that a Cancel left over from an earlier job does not end
  // this one.
  AfxSetUserAbort(FALSE);
  Abort().calls = 0;
  if (!CreateIndirect(m_lpDialogTemplate, m_pParentWnd)) return FALSE;
  // Printing dialogs nest like a stack: the new one becomes current and remembers the one it
  // covers, which DestroyWindow puts back.
  m_hPrevDialog = std::exchange(Abort().dialog, m_hWnd);
  // Disabling the parent makes the dialog act as modal although no modal loop runs: the print loop
  // goes on and messages are pumped by AfxAbortProc.
  if (m_pParentWnd && m_pParentWnd->m_hWnd) ::EnableWindow(m_pParentWnd->m_hWnd, FALSE);
  return TRUE;
}

BOOL CPrintingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

// Only records the wish. The dialog stays open until the print loop notices the flag and destroys
// it, so the base class is not called.
void CPrintingDialog::OnCancel() { AfxSetUserAbort(TRUE); }

BOOL CPrintingDialog::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // The parent is enabled before the dialog goes; while disabled it could not become active, and
  // activation might pass to another window.
  if (m_pParentWnd && m_pParentWnd->m_hWnd) ::EnableWindow(m_pParentWnd->m_hWnd, TRUE);
  // A dialog opened over another one (pages counted while a job starts) gives it back.
  if (Abort().dialog == m_hWnd) Abort().dialog = ::IsWindow(m_hPrevDialog) ? m_hPrevDialog : nullptr;
  return CDialog::DestroyWindow();
}

BOOL CALLBACK AfxAbortProc(HDC, int) {
  AbortState& state = Abort();
  ++state.calls;
  // The test is for equality, so the click is posted once: with cancelAfter at 3 the third call
  // posts it and the fourth does not.
  if (state.cancelAfter > 0 && state.calls == state.cancelAfter && state.dialog && ::IsWindow(state.dialog)) {
    // As the user's click on Cancel: the button's own message.
    if (HWND cancel = ::GetDlgItem(state.dialog, IDCANCEL)) ::PostMessage(cancel, BM_CLICK, 0, 0);
  }
  // Handling messages here is what makes the Cancel button work while the job is running. The flag
  // is read afterwards, so a click handled by this very call already stops the job.
  platform::ui::PumpMessages();
  return state.userAbort ? FALSE : TRUE;
}

BOOL AfxGetUserAbort() { return Abort().userAbort; }
void AfxSetUserAbort(BOOL abort) { Abort().userAbort = abort; }

// ---- CPageSetupDialog ------------------------------------------------------------------------------

namespace {

// OnInitDialog and OnOK look these controls up by id and pass over those they do not find, because
// a caller's own template may leave some out.
const DialogItemTemplate kPageSetupItems[] = {
    {WC_BUTTON, u"Paper", -1, 8, 6, 224, 38, WS_VISIBLE | BS_GROUPBOX, 0},
    {WC_STATIC, u"Si&ze:", -1, 16, 20, 36, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_COMBOBOX, u"", PSD_IDC_PAPER_SIZE, 56, 18, 168, 120, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
     0},
    {WC_BUTTON, u"Orientation", -1, 8, 48, 80, 46, WS_VISIBLE | BS_GROUPBOX, 0},
    {WC_BUTTON, u"P&ortrait", PSD_IDC_PORTRAIT, 16, 62, 64, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
     0},
    {WC_BUTTON, u"L&andscape", PSD_IDC_LANDSCAPE, 16, 76, 64, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"Margins (millimeters)", PSD_IDC_MARGIN_GROUP, 96, 48, 136, 46, WS_VISIBLE | BS_GROUPBOX, 0},
    {WC_STATIC, u"&Left:", -1, 104, 62, 24, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_EDIT, u"", PSD_IDC_MARGIN_LEFT, 130, 60, 32, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_STATIC, u"&Right:", -1, 166, 62, 24, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_EDIT, u"", PSD_IDC_MARGIN_RIGHT, 192, 60, 32, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_STATIC, u"&Top:", -1, 104, 78, 24, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_EDIT, u"", PSD_IDC_MARGIN_TOP, 130, 76, 32, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_STATIC, u"&Bottom:", -1, 166, 78, 24, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_EDIT, u"", PSD_IDC_MARGIN_BOTTOM, 192, 76, 32, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_BUTTON, u"OK", IDOK, 70, 102, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 126, 102, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {WC_BUTTON, u"&Printer...", PSD_IDC_PRINTER, 182, 102, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
const DialogTemplate kPageSetupTemplate = {
    DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0, 0, 0, 240, 124, u"Page Setup", u"MS Shell Dlg", 8, kPageSetupItems,
    static_cast<UINT>(sizeof kPageSetupItems / sizeof kPageSetupItems[0])};
const platform::ResourceRegistration kPageSetupResource(RT_DIALOG, MAKEINTRESOURCE(AFX_IDD_PAGESETUPDLG),
                                                        &kPageSetupTemplate, sizeof kPageSetupTemplate);

struct PaperName {
  short paper;
  const char16_t* name;
};
// The order is that of the combo box: OnInitDialog adds the names in turn and OnOK uses the
// selected index to find the paper again. A sorted combo would break that link.
const PaperName kPapers[] = {{DMPAPER_A4, u"A4"},          {DMPAPER_LETTER, u"Letter"}, {DMPAPER_LEGAL, u"Legal"},
                             {DMPAPER_A3, u"A3"},          {DMPAPER_A5, u"A5"},         {DMPAPER_B5, u"B5 (JIS)"}};

// A margin in the dialog's measure as the edit shows it: inches or millimetres.
std::u16string MarginText(LONG value, bool inches) {
  // The stored units are thousandths of an inch or hundredths of a millimetre: 2540 in metric
  // measure is shown as 25.4, and 1000 in inches as 1.
  const double shown = inches ? value / 1000.0 : value / 100.0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", shown);
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The text always has a decimal point at first, so stripping zeros stops there: 100.00 becomes
  // 100 and not 1.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return std::u16string(s.begin(), s.end());
}

// The edit's text as a margin; false when it is not a number >= 0.
bool ParseMargin(const std::u16string& text, bool inches, LONG* value) {
  std::string s;
  for (char16_t c : text) {
    if (c > 0x7F) return false;
    // A comma counts as the decimal point, so "12,5" in millimetres is stored as 1250.
    s.push_back(c == u',' ? '.' : static_cast<char>(c));
  }
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  while (end && *end == ' ') ++end;
  // The number must use up the whole text except for trailing spaces and lie between 0 and 10000.
  // The finite test is needed because strtod also accepts words such as "inf" and "nan". On
  // failure *value is not written.
  if (s.empty() || !end || *end || !std::isfinite(v) || v < 0 || v > 10000) return false;
  *value = static_cast<LONG>(std::lround(inches ? v * 1000.0 : v * 100.0));
  return true;
}

}  // namespace

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) {
  m_pParentWnd = parent;
  m_nIDTemplate = AFX_IDD_PAGESETUPDLG;
  m_psd.Flags = flags;
  // A measure is always set after this, so IsInches can decide by the inch flag alone.
  if (!(m_psd.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)))
    m_psd.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
  if (!(m_psd.Flags & PSD_MARGINS)) {
    // One inch or 25 millimetres on each side, unless PSD_MARGINS says that the caller supplies
    // the margins.
    const LONG m = IsInches() ? 1000 : 2500;
    m_psd.rtMargin = RECT{m, m, m, m};
  }
}

CPageSetupDialog::~CPageSetupDialog() {
  FreeBlock(m_psd.hDevNames);
  FreeBlock(m_psd.hDevMode);
}

BOOL CPageSetupDialog::IsInches() const { return (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES) != 0 ? TRUE : FALSE; }

INT_PTR CPageSetupDialog::DoModal() {
  // The caller's template, else the default one.
  m_lpDialogTemplate = &kPageSetupTemplate;
  if ((m_psd.Flags & PSD_ENABLEPAGESETUPTEMPLATEHANDLE) && m_psd.hPageSetupTemplate) {
    m_lpDialogTemplate =
        static_cast<const DialogTemplate*>(LockResource(reinterpret_cast<HGLOBAL>(const_cast<void*>(m_psd.hPageSetupTemplate))));
  } else if ((m_psd.Flags & PSD_ENABLEPAGESETUPTEMPLATE) && m_psd.lpPageSetupTemplateName) {
    const LPCWSTR name = m_psd.lpPageSetupTemplateName;
    const DialogTemplate* t = nullptr;
    // A numeric name is first sought among the registered templates; only then are the module's
    // resources searched, which also serves names given as text.
    if (IS_INTRESOURCE(name)) t = platform::ui::FindDialogTemplate(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    if (!t) {
      HMODULE module = m_psd.hInstance ? m_psd.hInstance : AfxFindResourceHandle(name, RT_DIALOG);
      if (HRSRC r = FindResource(module, name, RT_DIALOG)) t = static_cast<const DialogTemplate*>(LockResource(LoadResource(module, r)));
    }
    // A template that cannot be found gives -1, which a caller can tell from IDCANCEL.
    if (!t) return -1;
    m_lpDialogTemplate = t;
  }
  if (!m_lpDialogTemplate) return -1;
  // As in CPrintDialog::DoModal, names and DEVMODE are replaced as a pair so that they describe
  // the same printer.
  if (!m_psd.hDevNames) {
    FreeBlock(m_psd.hDevMode);
    TakeAppPrinter(m_psd.hDevNames, m_psd.hDevMode);
  }
  // The caller gets the printer blocks without a dialog. OnOK does not run, so the paper size and
  // the margins stay as they were.
  if (m_psd.Flags & PSD_RETURNDEFAULT) return IDOK;
  if (PageSetupHook()) {
    // The hook runs in the dialog's modal loop, once the dialog is up.
    QTimer::singleShot(0, [this] {
      // The dialog may be gone before the timer fires, and the hook itself may close it, so the
      // window is tested before and after the call.
      if (!m_hWnd) return;
      const INT_PTR answer = PageSetupHook() ? PageSetupHook()(*this) : IDCANCEL;
      if (!m_hWnd) return;
      // The answer is sent as a button click, so that OnOK checks the margins and fills the record
      // just as for a user.
      if (answer == IDOK) SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      else SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
  }
  return CDialog::DoModal();
}

BOOL CPageSetupDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const bool inches = IsInches();
  DevModeLock lock(m_psd.hDevMode);
  const DEVMODEW* mode = lock.get();
  if (HWND combo = ::GetDlgItem(m_hWnd, PSD_IDC_PAPER_SIZE)) {
    // The first entry, A4, stays selected when there is no DEVMODE or its paper is not in the
    // list.
    int selected = 0;
    for (size_t i = 0; i < sizeof kPapers / sizeof kPapers[0]; ++i) {
      ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPapers[i].name));
      if (mode && mode->dmPaperSize == kPapers[i].paper) selected = static_cast<int>(i);
    }
    ::SendMessage(combo, CB_SETCURSEL, selected, 0);
    if (m_psd.Flags & PSD_DISABLEPAPER) ::EnableWindow(combo, FALSE);
  }
  if (::GetDlgItem(m_hWnd, PSD_IDC_PORTRAIT) && ::GetDlgItem(m_hWnd, PSD_IDC_LANDSCAPE)) {
    // Without a DEVMODE the dialog starts in portrait.
    const bool landscape = mode && mode->dmOrientation == DMORIENT_LANDSCAPE;
    CheckRadioButton(PSD_IDC_PORTRAIT, PSD_IDC_LANDSCAPE, landscape ? PSD_IDC_LANDSCAPE : PSD_IDC_PORTRAIT);
    if (m_psd.Flags & PSD_DISABLEORIENTATION) {
      ::EnableWindow(::GetDlgItem(m_hWnd, PSD_IDC_PORTRAIT), FALSE);
      ::EnableWindow(::GetDlgItem(m_hWnd, PSD_IDC_LANDSCAPE), FALSE);
    }
  }
  if (::GetDlgItem(m_hWnd, PSD_IDC_MARGIN_GROUP))
    SetDlgItemText(PSD_IDC_MARGIN_GROUP, inches ? u"Margins (inches)" : u"Margins (millimeters)");
  const struct {
    int id;
    LONG value;
  } margins[] = {{PSD_IDC_MARGIN_LEFT, m_psd.rtMargin.left},
                 {PSD_IDC_MARGIN_TOP, m_psd.rtMargin.top},
                 {PSD_IDC_MARGIN_RIGHT, m_psd.rtMargin.right},
                 {PSD_IDC_MARGIN_BOTTOM, m_psd.rtMargin.bottom}};
  for (const auto& m : margins) {
    if (HWND edit = ::GetDlgItem(m_hWnd, m.id)) {
      SetDlgItemText(m.id, MarginText(m.value, inches).c_str());
      if (m_psd.Flags & PSD_DISABLEMARGINS) ::EnableWindow(edit, FALSE);
    }
  }
  if (HWND printer = ::GetDlgItem(m_hWnd, PSD_IDC_PRINTER); printer && (m_psd.Flags & PSD_DISABLEPRINTER))
    ::EnableWindow(printer, FALSE);
  return TRUE;
}

void CPageSetupDialog::OnOK() {
  const bool inches = IsInches();
  // Margins from the edits there are; a text that is no margin keeps the dialog open.
  RECT margins = m_psd.rtMargin;
  const struct {
    int id;
    LONG* value;
  } edits[] = {{PSD_IDC_MARGIN_LEFT, &margins.left},
               {PSD_IDC_MARGIN_TOP, &margins.top},
               {PSD_IDC_MARGIN_RIGHT, &margins.right},
               {PSD_IDC_MARGIN_BOTTOM, &margins.bottom}};
  for (const auto& e : edits) {
    // A margin whose edit is missing from the template keeps its present value.
    if (!::GetDlgItem(m_hWnd, e.id)) continue;
    if (!ParseMargin(GetDlgItemText(e.id), inches, e.value)) {
      AfxMessageBox(u"The margin is not a valid number.", MB_OK | MB_ICONEXCLAMATION);
      ::SetFocus(::GetDlgItem(m_hWnd, e.id));
      // Nothing has been stored yet: the edits are read into a local copy, so one bad text leaves
      // all four margins in the record unchanged.
      return;
    }
  }
  m_psd.rtMargin = margins;
  m_psd.Flags |= PSD_MARGINS;
  {
    DevModeLock lock(m_psd.hDevMode);
    if (DEVMODEW* mode = lock.get()) {
      if (HWND combo = ::GetDlgItem(m_hWnd, PSD_IDC_PAPER_SIZE)) {
        const LRESULT sel = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives a negative number when nothing is selected; an index outside the
        // table leaves the paper as it was.
        if (sel >= 0 && static_cast<size_t>(sel) < sizeof kPapers / sizeof kPapers[0]) {
          mode->dmPaperSize = kPapers[sel].paper;
          mode->dmFields |= DM_PAPERSIZE;
        }
      }
      if (::GetDlgItem(m_hWnd, PSD_IDC_LANDSCAPE)) {
        mode->dmOrientation = IsDlgButtonChecked(PSD_IDC_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        // The dmFields bit tells readers of the DEVMODE that the orientation is valid.
        mode->dmFields |= DM_ORIENTATION;
      }
      SIZE paper = mode->dmPaperSize == DMPAPER_USER ? SIZE{mode->dmPaperWidth, mode->dmPaperLength}
                                                      : platform::ui::PaperSizeOf(mode->dmPaperSize);
      // The swap makes the width the long side. A4 in landscape is 2970 x 2100 tenths of a
      // millimetre, stored as 29700 x 21000 in metric measure or 11693 x 8268 in thousandths of an
      // inch.
      if (mode->dmOrientation == DMORIENT_LANDSCAPE) std::swap(paper.cx, paper.cy);
      // Tenths of a millimetre to the dialog's measure.
      m_psd.ptPaperSize = inches ? POINT{static_cast<LONG>(std::lround(paper.cx * 1000.0 / 254.0)),
                                         static_cast<LONG>(std::lround(paper.cy * 1000.0 / 254.0))}
                                 : POINT{paper.cx * 10, paper.cy * 10};
    }
  }
  EndDialog(IDOK);
}

BOOL CPageSetupDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == PSD_IDC_PRINTER && HIWORD(wParam) == BN_CLICKED) {
    CPrintDialog printer(TRUE, PD_ALLPAGES, this);
    // The inner dialog works on copies, so cancelling it leaves this dialog's printer alone.
    printer.m_pd.hDevNames = platform::ui::CopyGlobalBlock(m_psd.hDevNames);
    printer.m_pd.hDevMode = platform::ui::CopyGlobalBlock(m_psd.hDevMode);
    if (printer.DoModal() == IDOK) {
      FreeBlock(m_psd.hDevNames);
      FreeBlock(m_psd.hDevMode);
      // The blocks are taken out of the inner dialog, whose destructor would otherwise free what
      // m_psd now holds.
      m_psd.hDevNames = std::exchange(printer.m_pd.hDevNames, nullptr);
      m_psd.hDevMode = std::exchange(printer.m_pd.hDevMode, nullptr);
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// OnOK computes this size, in the measure that IsInches tells.
CSize CPageSetupDialog::GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }

void CPageSetupDialog::GetMargins(LPRECT margins, LPRECT minMargins) const {
  if (margins) *margins = m_psd.rtMargin;
  if (minMargins) *minMargins = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDeviceName() const {
  return platform::ui::PrinterFromDevNames(m_psd.hDevNames).deviceName.c_str();
}
CString CPageSetupDialog::GetDriverName() const {
  return platform::ui::PrinterFromDevNames(m_psd.hDevNames).driverName.c_str();
}
CString CPageSetupDialog::GetPortName() const {
  return platform::ui::PrinterFromDevNames(m_psd.hDevNames).portName.c_str();
}
LPDEVMODE CPageSetupDialog::GetDevMode() const {
  // The block stays locked; the caller unlocks it with GlobalUnlock.
  return GlobalSize(m_psd.hDevMode) >= sizeof(DEVMODEW) ? static_cast<LPDEVMODE>(GlobalLock(m_psd.hDevMode))
                                                        : nullptr;
}
// The dialog does not keep this DC, so the caller has to delete it. CPrintDialog, by contrast,
// owns the one it makes.
HDC CPageSetupDialog::CreatePrinterDC() { return platform::ui::CreatePrinterDC(m_psd.hDevNames, m_psd.hDevMode); }

// ---- the view's print loop -------------------------------------------------------------------------

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
  if (!info || !info->m_pPD) return FALSE;
  PRINTDLG& pd = info->m_pPD->m_pd;
  // A minimum above the maximum is closed to a single page: 5 to 3 becomes 5 to 5.
  if (pd.nMinPage > pd.nMaxPage) pd.nMaxPage = pd.nMinPage;
  // The range starts as the whole document; a page range chosen in the dialog overwrites it.
  pd.nFromPage = static_cast<WORD>(info->GetMinPage());
  pd.nToPage = static_cast<WORD>(info->GetMaxPage());
  if (info->m_bPreview || info->m_bDirect) {
    // No dialog: the application's printer.
    if (!pd.hDC) {
      if (!pd.hDevNames) TakeAppPrinter(pd.hDevNames, pd.hDevMode);
      if (!info->m_pPD->CreatePrinterDC()) return FALSE;
    }
  } else {
    if (!pd.hDevNames) TakeAppPrinter(pd.hDevNames, pd.hDevMode);
    if (info->m_pPD->DoModal() != IDOK) return FALSE;
    // The printer picked for this job becomes the application's, so the next dialog, direct job or
    // preview starts from it.
    SelectAsAppPrinter(pd.hDevNames, pd.hDevMode);
  }
  // The print loop cannot run without a DC, so its absence fails here whichever way was taken.
  if (!pd.hDC) return FALSE;
  if (CWinApp* app = AfxGetApp()) info->m_nNumPreviewPages = app->m_nNumPreviewPages;
  info->m_strPageDesc = LoadText(AFX_IDS_PREVIEWPAGEDESC).c_str();
  return TRUE;
}

BOOL CView::PrintOnDC(CDC* dc, CPrintInfo* info, BOOL progress) {
  if (!dc || !dc->m_hDC || !info) return FALSE;
  // The document's title names the job.
  std::u16string title;
  // The job is named after the document, or after the window's title when there is no document or
  // its title is empty.
  if (m_pDocument) title = m_pDocument->GetTitle();
  if (title.empty()) title = platform::ui::GetWindowTextString(m_hWnd);
  DOCINFO doc;
  // Points into the local title, which therefore has to stay unchanged until StartDoc has used it.
  doc.lpszDocName = title.c_str();

  CPrintingDialog status(this);
  // Without progress, or when the dialog cannot be created, the job runs with no window and sets
  // no abort procedure. That is why the code below tests status.m_hWnd each time.
  if (progress && status.Create(this)) {
    status.SetDlgItemText(AFX_IDC_PRINT_DOCNAME, title.c_str());
    status.SetDlgItemText(AFX_IDC_PRINT_PRINTERNAME, info->m_pPD->GetDeviceName());
    status.SetDlgItemText(AFX_IDC_PRINT_PORTNAME, info->m_pPD->GetPortName());
    status.ShowWindow(SW_SHOW);
    status.UpdateWindow();
    dc->SetAbortProc(AfxAbortProc);
  }

  // Runs before StartDoc and before the range is read, so the view can still set its page limits
  // here. Both ways out below call OnEndPrinting, where the view releases what it set up.
  OnBeginPrinting(dc, info);
  if (dc->StartDoc(&doc) == SP_ERROR) {
    OnEndPrinting(dc, info);
    if (status.m_hWnd) status.DestroyWindow();
    // A preview fails silently: it runs while the preview widget is rendering, where a message box
    // would be out of place.
    if (!info->m_bPreview) AfxMessageBox(LoadText(AFX_IDP_FAILED_TO_START_PRINT).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Pages from the first to the last one asked for, within the minimum and maximum page.
  auto clamp = [&](UINT page) { return std::clamp(page, info->GetMinPage(), std::max(info->GetMinPage(), info->GetMaxPage())); };
  // With limits 2 to 5, a request for 1 to 9 prints 2 to 5. An inverted request such as 4 to 3
  // prints page 4 alone.
  const UINT start = clamp(info->GetFromPage());
  UINT end = clamp(info->GetToPage());
  if (end < start) end = start;
  bool failed = false;
  const std::u16string pageFormat = LoadText(AFX_IDS_PRINTPAGENUM);
  // The maximum is read again on each round because the view may lower it from OnPrepareDC or
  // OnPrint.
  for (UINT page = start; page <= end && page <= info->GetMaxPage(); ++page) {
    info->m_nCurPage = page;
    OnPrepareDC(dc, info);
    // A view that learns here that no page is left stops the job before StartPage, so no blank
    // page comes out.
    if (!info->m_bContinuePrinting) break;
    if (status.m_hWnd) {
      CString text;
      text.Format(pageFormat.c_str(), info->m_nCurPage);
      status.SetDlgItemText(AFX_IDC_PRINT_PAGENUM, text);
    }
    info->m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    // Converted after OnPrepareDC, because the result depends on the mapping mode and origins
    // which that call sets.
    dc->DPtoLP(&info->m_rectDraw);
    if (dc->StartPage() < 0) {
      failed = true;
      break;
    }
    // Again once the page is open, as views expect.
    OnPrepareDC(dc, info);
    if (info->m_bContinuePrinting) OnPrint(dc, info);
    // The user's Cancel is noticed here at the latest, once the page is closed, and counts as a
    // failed job.
    if (dc->EndPage() < 0 || AfxGetUserAbort()) {
      failed = true;
      break;
    }
    // A view that ends the job from OnPrint keeps the page just printed: the job is closed as a
    // success.
    if (!info->m_bContinuePrinting) break;
    // The view may have learnt the last page while printing.
    if (end > info->GetMaxPage()) end = info->GetMaxPage();
    if (page == 0xFFFF) break;
  }
  // A complete job still fails if EndDoc does; a broken or cancelled one is aborted instead of
  // ended.
  if (!failed) failed = dc->EndDoc() < 0;
  else dc->AbortDoc();
  OnEndPrinting(dc, info);
  // This also enables the view's window again, which the dialog had disabled.
  if (status.m_hWnd) status.DestroyWindow();
  return failed ? FALSE : TRUE;
}

void CView::OnFilePrint() {
  CPrintInfo info;
  info.m_bDirect = m_bPrintDirect ? TRUE : FALSE;
  // The flag counts for one job. It is cleared before OnPreparePrinting can return early, so that
  // a job given up there does not make the next one direct.
  m_bPrintDirect = false;
  if (!OnPreparePrinting(&info)) return;
  CDC dc;
  dc.m_hDC = dc.m_hAttribDC = info.m_pPD->m_pd.hDC;  // the dialog's DC, deleted with it
  PrintOnDC(&dc, &info, TRUE);
  // The DC belongs to the dialog in info, so it is taken out of the CDC before either object is
  // destroyed; otherwise it would be deleted twice.
  dc.Detach();
}

void CView::OnFilePrintPreview() { CPrintPreviewWnd::Open(this); }

void CView::OnFilePageSetup() {
  CPageSetupDialog dialog(PSD_MARGINS, this);
  TakeAppPrinter(dialog.m_psd.hDevNames, dialog.m_psd.hDevMode);
  // Only the printer blocks are handed on to the application; the margins go away with the dialog.
  if (dialog.DoModal() == IDOK) SelectAsAppPrinter(dialog.m_psd.hDevNames, dialog.m_psd.hDevMode);
}

void CView::OnFilePrintSetup() {
  // In setup mode the dialog does not ask for a printer DC, so IDOK depends on the user's answer
  // alone.
  CPrintDialog dialog(TRUE, PD_ALLPAGES, this);
  TakeAppPrinter(dialog.m_pd.hDevNames, dialog.m_pd.hDevMode);
  if (dialog.DoModal() == IDOK) SelectAsAppPrinter(dialog.m_pd.hDevNames, dialog.m_pd.hDevMode);
}
