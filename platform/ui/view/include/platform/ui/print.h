#pragma once
// Printing in the document/view layer: the print dialog (CPrintDialog), the
// state of one print job (CPrintInfo), the page-setup dialog (CPageSetupDialog,
// a template dialog), the printing progress dialog (CPrintingDialog) with its
// abort procedure, and the print preview window (CPrintPreviewWnd). The print
// loop itself is CView's (view.h). Printers, printer DCs and the print record
// PRINTDLG come from the window layer (printer.h).
//
// Dialogs that would wait for a user have test hooks (platform::ui::Set...Hook).
#include <functional>
#include <string>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/geometry.h"
#include "platform/ui/printer.h"
#include "platform/ui/wnd.h"

class CView;

// ---- the print dialog ------------------------------------------------------------------------------

class PLATFORM_API CPrintDialog : public CDialog {
 public:
  // printSetupOnly: the dialog only picks the printer (PD_PRINTSETUP).
  explicit CPrintDialog(BOOL printSetupOnly,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);
  ~CPrintDialog() override;  // frees m_pd's DEVNAMES/DEVMODE blocks and, unless taken, its DC
  CPrintDialog(const CPrintDialog&) = delete;
  CPrintDialog& operator=(const CPrintDialog&) = delete;

  // Shows Qt's print dialog (or asks the test hook); IDOK or IDCANCEL. On
  // IDOK m_pd names the chosen printer (hDevNames/hDevMode), the range flags
  // and pages, and with PD_RETURNDC holds the printer DC in hDC.
  INT_PTR DoModal() override;
  // PD_RETURNDEFAULT without a dialog: the default printer into m_pd (and a
  // DC with PD_RETURNDC). FALSE when there is none.
  BOOL GetDefaults();

  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;  // for the PDF printer: the output file
  // The chosen settings; locked memory of m_pd.hDevMode, null when none.
  LPDEVMODE GetDevMode() const;
  int GetCopies() const;
  int GetFromPage() const;
  int GetToPage() const;
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0 ? TRUE : FALSE; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0 ? TRUE : FALSE; }
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0 ? TRUE : FALSE; }
  // The DC of m_pd.hDC (it stays m_pd's: deleted with the dialog unless detached).
  HDC GetPrinterDC() const { return m_pd.hDC; }
  // A new printer DC for the chosen printer and settings (the caller deletes
  // it); also stored in m_pd.hDC, replacing (and deleting) an earlier one.
  HDC CreatePrinterDC();
  // Picks a printer for m_pd without the dialog (tests and code that prints
  // to a known queue or PDF file). FALSE for an unknown printer.
  BOOL SetPrinter(LPCTSTR deviceName, LPCTSTR portName = nullptr);

  PRINTDLG m_pd{};

 protected:
  BOOL m_bPrintSetupOnly = FALSE;
};

// ---- a print job -----------------------------------------------------------------------------------

struct PLATFORM_API CPrintInfo {
  CPrintInfo();  // m_pPD = a new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)
  ~CPrintInfo();  // deletes m_pPD
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
  void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  // The range of the print dialog (m_pd.nFromPage / nToPage): the minimum and
  // maximum page until the dialog sets a range (PD_PAGENUMS). The print loop
  // keeps the pages it prints within GetMinPage .. GetMaxPage.
  UINT GetFromPage() const;
  UINT GetToPage() const;
  UINT GetOffsetPage() const { return m_nOffsetPage; }

  CPrintDialog* m_pPD;  // owned; its m_pd holds the printer, the range and the DC
  BOOL m_bDocObject = FALSE;
  DWORD m_dwFlags = 0;
  UINT m_nOffsetPage = 0;
  DWORD m_nJobNumber = 0;
  BOOL m_bPreview = FALSE;
  BOOL m_bDirect = FALSE;  // print without the dialog, on the application's printer
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 0;
  CString m_strPageDesc;
  LPVOID m_lpUserData = nullptr;
  // The printable area of the page: (0, 0, HORZRES, VERTRES) in device pixels,
  // converted to logical units with the mapping OnPrepareDC set (DPtoLP), before OnPrint.
  CRect m_rectDraw;
};

// ---- the page-setup dialog -------------------------------------------------------------------------

#define PSD_DEFAULTMINMARGINS 0x00000000
#define PSD_INWININIINTLMEASURE 0x00000000
#define PSD_MINMARGINS 0x00000001
#define PSD_MARGINS 0x00000002
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008
#define PSD_DISABLEMARGINS 0x00000010
#define PSD_DISABLEPRINTER 0x00000020
#define PSD_NOWARNING 0x00000080
#define PSD_DISABLEORIENTATION 0x00000100
#define PSD_RETURNDEFAULT 0x00000400
#define PSD_DISABLEPAPER 0x00000200
#define PSD_SHOWHELP 0x00000800
#define PSD_ENABLEPAGESETUPHOOK 0x00002000
#define PSD_ENABLEPAGESETUPTEMPLATE 0x00008000
#define PSD_ENABLEPAGESETUPTEMPLATEHANDLE 0x00020000
#define PSD_ENABLEPAGEPAINTHOOK 0x00040000
#define PSD_DISABLEPAGEPAINTING 0x00080000
#define PSD_NONETWORKBUTTON 0x00200000

struct PAGESETUPDLGW {
  DWORD lStructSize = sizeof(PAGESETUPDLGW);
  HWND hwndOwner = nullptr;
  HGLOBAL hDevMode = nullptr;
  HGLOBAL hDevNames = nullptr;
  DWORD Flags = 0;
  POINT ptPaperSize{0, 0};  // in the measure of the flags (thousandths of an inch / hundredths of a mm)
  RECT rtMinMargin{0, 0, 0, 0};
  RECT rtMargin{0, 0, 0, 0};  // left, top, right, bottom margins in that measure
  HINSTANCE hInstance = nullptr;
  LPARAM lCustData = 0;
  LPCWSTR lpPageSetupTemplateName = nullptr;  // PSD_ENABLEPAGESETUPTEMPLATE: a template id (MAKEINTRESOURCE)
  // PSD_ENABLEPAGESETUPTEMPLATEHANDLE: a dialog template (const platform::ui::DialogTemplate*,
  // or the HGLOBAL of LoadResource on an RT_DIALOG resource).
  const void* hPageSetupTemplate = nullptr;
};
using PAGESETUPDLG = PAGESETUPDLGW;
using LPPAGESETUPDLG = PAGESETUPDLGW*;

// Items of the default page-setup template (the desktop's numbers).
#define PSD_IDC_PAPER_SIZE 1137      // combo box: paper
#define PSD_IDC_PAPER_SOURCE 1138    // combo box: paper source
#define PSD_IDC_PORTRAIT 1056        // radio: portrait
#define PSD_IDC_LANDSCAPE 1057       // radio: landscape
#define PSD_IDC_MARGIN_GROUP 1075    // group box: "Margins (inches)" / "Margins (millimeters)"
#define PSD_IDC_MARGIN_LEFT 1155     // edits of the four margins
#define PSD_IDC_MARGIN_TOP 1156
#define PSD_IDC_MARGIN_RIGHT 1157
#define PSD_IDC_MARGIN_BOTTOM 1158
#define PSD_IDC_PRINTER 1026         // push button: "Printer..."
// Id of the default template (a resource of this layer).
#define AFX_IDD_PAGESETUPDLG 0x7808

class PLATFORM_API CPageSetupDialog : public CDialog {
 public:
  explicit CPageSetupDialog(DWORD flags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* parent = nullptr);
  ~CPageSetupDialog() override;  // frees m_psd's DEVNAMES/DEVMODE blocks
  CPageSetupDialog(const CPageSetupDialog&) = delete;
  CPageSetupDialog& operator=(const CPageSetupDialog&) = delete;

  // Shows the template (the caller's with PSD_ENABLEPAGESETUPTEMPLATE(HANDLE),
  // else the default one) as a modal dialog. IDOK or IDCANCEL. With a test
  // hook set, the hook runs inside the dialog once it is up.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;  // fills paper, orientation, margins and printer items that exist
  void OnOK() override;          // takes them back into m_psd, then closes
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;  // the "Printer..." button

  CSize GetPaperSize() const;  // m_psd.ptPaperSize
  // Margins in the measure of m_psd.Flags; either pointer may be null.
  void GetMargins(LPRECT margins, LPRECT minMargins) const;
  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;
  LPDEVMODE GetDevMode() const;
  // A printer DC for the chosen printer (the caller deletes it).
  HDC CreatePrinterDC();
  // Units of the margins: TRUE when thousandths of an inch.
  BOOL IsInches() const;

  PAGESETUPDLG m_psd{};
};

// ---- the printing progress dialog ------------------------------------------------------------------

// Items of the printing dialog.
#define AFX_IDC_PRINT_DOCNAME 201
#define AFX_IDC_PRINT_PRINTERNAME 202
#define AFX_IDC_PRINT_PORTNAME 203
#define AFX_IDC_PRINT_PAGENUM 204
#define AFX_IDD_PRINTDLG 0x7804

// A small modeless dialog shown while a job prints: document, printer, port
// and page, and a Cancel button that sets the user-abort flag, which the abort
// procedure below reports. Creating one clears the flag.
class PLATFORM_API CPrintingDialog : public CDialog {
 public:
  explicit CPrintingDialog(CWnd* parent = nullptr);
  ~CPrintingDialog() override;
  // Creates and shows the dialog (modeless, template AFX_IDD_PRINTDLG) and disables the parent.
  BOOL Create(CWnd* parent = nullptr);
  using CDialog::Create;
  BOOL OnInitDialog() override;
  void OnCancel() override;  // sets the user-abort flag (the dialog stays until destroyed)
  // Re-enables the parent and destroys the window.
  BOOL DestroyWindow() override;

 protected:
  HWND m_hPrevDialog = nullptr;  // the printing dialog open when this one was created
};

// The abort procedure of print jobs (SetAbortProc): handles the queued
// messages (so that Cancel can be pressed) and returns FALSE once the user
// cancelled a printing dialog.
PLATFORM_API BOOL CALLBACK AfxAbortProc(HDC dc, int code);
PLATFORM_API BOOL AfxGetUserAbort();
PLATFORM_API void AfxSetUserAbort(BOOL abort);

// ---- print preview ---------------------------------------------------------------------------------

// A top-level window that shows a view's pages (the view's print loop run with
// m_bPreview on the preview's own printer), over Qt's print preview.
class PLATFORM_API CPrintPreviewWnd {
 public:
  // Opens the preview of `view`; null when the view's OnPreparePrinting refused.
  static CPrintPreviewWnd* Open(CView* view);
  // The open preview, null when none is open.
  static CPrintPreviewWnd* GetActive();
  HWND GetSafeHwnd() const { return m_hWnd; }
  int GetPageCount() const;   // pages rendered
  int GetCurrentPage() const;  // 1-based
  void SetCurrentPage(int page);
  // Runs the view's print loop again (after a page setup change).
  void Refresh();
  // Prints what is shown, through the print dialog.
  void Print();
  // Closes the window (also WM_CLOSE); the object is deleted with it.
  void Close();

  struct Impl;
  Impl* m_pImpl = nullptr;
  HWND m_hWnd = nullptr;

 private:
  CPrintPreviewWnd() = default;
  ~CPrintPreviewWnd();
  friend struct Impl;
};

// ---- test hooks ------------------------------------------------------------------------------------

namespace platform::ui {

// Answers CPrintDialog::DoModal instead of showing a dialog: the hook may set
// m_pd (flags, page range, copies) and the printer (SetPrinter: a CUPS queue,
// or PRINTER_PDF_DEVICE with the output file as port) and returns IDOK or
// IDCANCEL. Null: the real dialog.
using PrintDialogHook = std::function<INT_PTR(CPrintDialog& dialog)>;
PLATFORM_API void SetPrintDialogHook(PrintDialogHook hook);

// Runs inside CPageSetupDialog::DoModal once the dialog is up (its items
// filled); the hook may change the dialog's items and returns IDOK (the
// dialog then does as for its OK button) or IDCANCEL.
using PageSetupDialogHook = std::function<INT_PTR(CPageSetupDialog& dialog)>;
PLATFORM_API void SetPageSetupDialogHook(PageSetupDialogHook hook);

// Presses Cancel on the open printing dialog when the abort procedure is
// called for the n-th time after that dialog was created (n >= 1; 0 turns the
// hook off).
PLATFORM_API void SetPrintingCancelAfter(int calls);

}  // namespace platform::ui
