// The print options of the report and track controls and their page-setup
// dialog (the print steps are in report_ctrl_common.cpp).
#include <algorithm>

#include "my_report_ctrl.h"
#include "my_report_print.h"
#include "report_shared_ops.h"
#include "platform/ui/app.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/print.h"
#include "platform/ui/window.h"

// Holds a report's print options and lets the user edit them in a page-setup dialog. FilePageSetup
// builds the dialog over the caller's options, seeds it with the application's printer and runs
// it. The dialog loads margins, header and footer from the options and writes them back in OnOK,
// so the options object must outlive it. The printer choice takes another path, to the
// application, after the dialog has closed.
IMPLEMENT_DYNAMIC(CMyReportCtrlPrintOptions, CXTPPrintOptions)

// ---- CMyReportCtrlPrintOptions -----------------------------------------------------------------------
CMyReportCtrlPrintOptions::CMyReportCtrlPrintOptions() = default;
CMyReportCtrlPrintOptions::~CMyReportCtrlPrintOptions() = default;

LCID CMyReportCtrlPrintOptions::GetActiveLCID() { return CXTPReportControlLocale::GetActiveLCID(); }

void CMyReportCtrlPrintOptions::Set(const CMyReportCtrlPrintOptions* source) {
  if (!source) return;
  // The base copies its own settings first. A field added to this class has to be copied here too,
  // or it is lost whenever options are transferred.
  CXTPPrintOptions::Set(source);
  m_bRepeatHeaderRows = source->m_bRepeatHeaderRows;
  m_bRepeatFooterRows = source->m_bRepeatFooterRows;
}

void report::FilePageSetup(CWnd* parent, CXTPPrintOptions* options) {
  CMyReportPageSetupDialog dialog(options, PSD_MARGINS, parent);
  PRINTDLG pd{};
  if (CWinApp* app = AfxGetApp(); app && app->GetPrinterDeviceDefaults(&pd)) {
    dialog.m_psd.hDevNames = pd.hDevNames;
    dialog.m_psd.hDevMode = pd.hDevMode;
  }
  if (dialog.DoModal() != IDOK) return;
  if (CWinApp* app = AfxGetApp()) {
    // The application takes the dialog's blocks over.
    app->SelectPrinter(dialog.m_psd.hDevNames, dialog.m_psd.hDevMode, TRUE);
    // Cleared after the hand-over, so the dialog object keeps no second reference to memory the
    // application now owns.
    dialog.m_psd.hDevNames = nullptr;
    dialog.m_psd.hDevMode = nullptr;
  }
}

// ---- CMyReportPageSetupDialog -------------------------------------------------------------------------
CMyReportPageSetupDialog::CMyReportPageSetupDialog(CXTPPrintOptions* options, DWORD flags, CWnd* parent)
    : CPageSetupDialog(flags, parent), m_pOptions(options) {
  // This flag tells the system to take the template from hPageSetupTemplate, so the two must be
  // set together and before DoModal.
  m_psd.Flags |= PSD_ENABLEPAGESETUPTEMPLATEHANDLE;
  m_psd.hPageSetupTemplate = platform::ui::FindDialogTemplate(XTP_IDD_REPORT_PRINT_PAGE_SETUP);
  const BOOL inches = options ? options->IsMarginsMeasureInches() : FALSE;
  // The two unit flags exclude each other, so both are cleared before one is set. The unit decides
  // how rtMargin is read: 1000 is one inch in thousandths of an inch, but 10 mm in hundredths of a
  // millimetre.
  m_psd.Flags &= ~(PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS);
  m_psd.Flags |= inches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS;
  if (options) {
    m_psd.Flags |= PSD_MARGINS;
    m_psd.rtMargin = options->m_rcMargins;
  }
}

CMyReportPageSetupDialog::~CMyReportPageSetupDialog() = default;

BOOL CMyReportPageSetupDialog::OnInitDialog() {
  const BOOL result = CPageSetupDialog::OnInitDialog();
  if (m_pOptions) {
    SetDlgItemText(kHeaderEdit, m_pOptions->GetPageHeader()->m_strFormatString);
    SetDlgItemText(kFooterEdit, m_pOptions->GetPageFooter()->m_strFormatString);
  }
  if (HWND portrait = ::GetDlgItem(m_hWnd, PSD_IDC_PORTRAIT)) ::EnableWindow(portrait, TRUE);
  if (HWND landscape = ::GetDlgItem(m_hWnd, PSD_IDC_LANDSCAPE)) ::EnableWindow(landscape, TRUE);
  TCHAR caption[256] = {};
  const BOOL inches = m_pOptions ? m_pOptions->IsMarginsMeasureInches() : IsInches();
  // The group caption names the margin unit and must agree with the flag chosen in the
  // constructor. If the string cannot be loaded, the template's caption stays.
  if (AfxLoadString(inches ? XTP_IDS_REPORT_MARGINS_INCH : XTP_IDS_REPORT_MARGINS_MM, caption, 256))
    SetDlgItemText(PSD_IDC_MARGIN_GROUP, caption);
  return result;
}

void CMyReportPageSetupDialog::OnOK() {
  // The texts are read before the base OnOK, because that closes the dialog and its controls may
  // then be gone.
  const std::u16string header = GetDlgItemText(kHeaderEdit);
  const std::u16string footer = GetDlgItemText(kFooterEdit);
  // The base takes the margins into m_psd and sets PSD_MARGINS when it
  // closes; a margin that is no number keeps the dialog open.
  const DWORD flags = m_psd.Flags;
  // Cleared so that the flag can serve as a success signal; the constructor may have set it, and a
  // rejected margin would then look accepted.
  m_psd.Flags &= ~static_cast<DWORD>(PSD_MARGINS);
  CPageSetupDialog::OnOK();
  if (!(m_psd.Flags & PSD_MARGINS)) {
    // The dialog stays open, so the flags are restored for the next attempt and the options remain
    // untouched.
    m_psd.Flags = flags;
    return;
  }
  if (!m_pOptions) return;
  m_pOptions->GetPageHeader()->m_strFormatString = CString(header.c_str(), static_cast<int>(header.size()));
  m_pOptions->GetPageFooter()->m_strFormatString = CString(footer.c_str(), static_cast<int>(footer.size()));
  RECT margins{};
  GetMargins(&margins, nullptr);
  m_pOptions->m_rcMargins = margins;
}

BOOL CMyReportPageSetupDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kHeaderMenuButton || id == kFooterMenuButton) {
    CEdit edit;
    CButton button;
    edit.Attach(::GetDlgItem(m_hWnd, id == kHeaderMenuButton ? kHeaderEdit : kFooterEdit));
    button.Attach(::GetDlgItem(m_hWnd, static_cast<int>(id)));
    CXTPPrintPageHeaderFooter::DoInsertHFFormatSpecifierViaMenu(this, &edit, &button);
    // The wrappers only borrow the dialog's controls. Without Detach, their destructors would
    // destroy the real windows on leaving this block.
    edit.Detach();
    button.Detach();
    return TRUE;
  }
  return CPageSetupDialog::OnCommand(wParam, lParam);
}
