#pragma once
// The page-setup dialog of the report and track controls: the window layer's
// page-setup dialog on the kit's template (XTP_IDD_REPORT_PRINT_PAGE_SETUP)
// with the page header and footer format texts (edits 100 and 101) and their
// menus of format codes (buttons 102 and 103), over a print options object.
// OK stores both texts and the margins in the options; Cancel changes nothing.
#include "brennic_api.h"
#include "platform/kits/report/report_print.h"
#include "platform/ui/print.h"

class BRENNIC_API CMyReportPageSetupDialog : public CPageSetupDialog {
 public:
  enum { kHeaderEdit = 100, kFooterEdit = 101, kHeaderMenuButton = 102, kFooterMenuButton = 103 };

  // options may be null (the dialog then edits nothing but the printer).
  // Margins are shown in thousandths of an inch when the options measure in
  // inches, else in hundredths of a millimetre.
  CMyReportPageSetupDialog(CXTPPrintOptions* options, DWORD flags = PSD_MARGINS, CWnd* parent = nullptr);
  ~CMyReportPageSetupDialog() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  CXTPPrintOptions* m_pOptions;
};
