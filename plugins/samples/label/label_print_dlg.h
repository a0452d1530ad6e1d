#pragma once
// CLabelPrintDlg: the label-print view (form 3008), the second module of the
// lottery plug-in and of the sample plug-ins. The user picks, drops or types a
// label workbook; the view reads it through the label-printing service
// (label_print.h), lists the label's layout elements and a summary, and on
// request sends the labels as raw jobs to the label printer, listing each job.
//
// The printer is "Xprinter XP-370B" unless the workbook names another (its
// "PRINTER=" header cell): a CUPS queue or a device address such as
// "socket://host:9100" (platform/kits/print.h). The data-file path persists as
// "LabelPrint_ExcelDataFile" in the profile section "Settings".
#include <string>

#include "base_views.h"
#include "button_st.h"
#include "label_ctrl.h"
#include "my_report_ctrl.h"
#include "my_report_record.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"

struct app_run_setting_s;

#define IDD_LABEL_PRINT_FORM 3008
#define IDR_LABEL_PRINT_TOOLBAR 3500     // the plug-in's toolbar resource
#define IDC_LABEL_PRINT_TOOLBAR 0xE800
#define IDC_LABEL_PRINT_REPORT 2012      // the result list, inside the tab control
#define IDC_LABEL_PRINT_TAB 2013
#define IDC_LABEL_PRINT_OPEN_FILE 3015   // icon 3335
#define IDC_LABEL_PRINT_DATA_FILE 3037   // the data-file browse edit
#define IDC_LABEL_PRINT_LINK 3044        // the maker's web site
#define IDC_LABEL_PRINT_PARSE 1052       // parse again, icon 3334
#define IDC_LABEL_PRINT_PRINT 3009       // print, icon 3135
#define IDI_LABEL_PRINT_OPEN_FILE 3335
#define IDI_LABEL_PRINT_PARSE 3334
#define IDI_LABEL_PRINT_PRINT 3135

// The tab control's top edge in the view's client area.
#define LABEL_PRINT_TAB_TOP 40

namespace labelprint {

// The printer used when the workbook names none.
inline constexpr const char16_t* kDefaultPrinter = u"Xprinter XP-370B";
// The profile value of the data-file path.
inline constexpr const char16_t* kProfileSection = u"Settings";
inline constexpr const char16_t* kProfileDataFile = u"LabelPrint_ExcelDataFile";

// One row of the result list: 0 blank, 1 number, 2 data text, 3 information text.
class CPrintResultDataRecord : public CMyReportRecordBase {
 public:
  enum { COL_BLANK, COL_NO, COL_DATA, COL_INFO, COL_COUNT };
  CPrintResultDataRecord(LPCTSTR blank, int number, LPCTSTR data, LPCTSTR info);
};

class CLabelPrintDlg : public CDbBaseFormView {
  DECLARE_DYNCREATE(CLabelPrintDlg)

 public:
  CLabelPrintDlg();
  ~CLabelPrintDlg() override;

  UINT GetCurDlgTemplateId() override { return IDD_LABEL_PRINT_FORM; }

  // The view's own operations, in this order after the base's.
  // A size message's type and size: the tab control fills the area below the top row.
  virtual void ResizeCtrls(UINT type, int cx, int cy);
  // Keeps a pointer and a number given by the host; returns 0.
  virtual int SetParams(void* params, int value);
  // The preview window of the view printing layer; when it cannot start, the
  // framework's command-failure message (string 61705).
  virtual void OnFilePrintPreview();
  virtual void OnFilePageSetup() {}

  // Reads the workbook and lists its layout elements with a summary row;
  // returns the data count (0 when it cannot be read).
  int ParseLabelData(LPCTSTR path);
  // Asks, then prints the workbook's labels (without a path: chosen in an open
  // dialog); returns the number of labels printed, 0 when nothing was.
  int PrintLabels(LPCTSTR path);

  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC*, CPrintInfo*) override {}
  void OnEndPrinting(CDC*, CPrintInfo*) override {}
  void OnDropFiles(HDROP drop) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL DestroyWindow() override;
  void PostNcDestroy() override;

  // The raw printing service's progress: a row per job text, the list rebuilt on stage 5.
  static int OnPrintProgress(void* context, const BYTE* data, int len, const TCHAR* firstValue, int flag, int stage);

  // Scales a size by the printer's resolution over the screen's; true when
  // scaled. The lottery plug-in hands in its bet-slip helper; without one the
  // A4 size is used as it is.
  using PrinterDpiScaler = bool (*)(HDC dc, SIZE* size);
  static void SetPrinterDpiScaler(PrinterDpiScaler scaler);

  // What the view holds (for tests and the host).
  std::u16string DataFile() const { return m_szDataFile; }
  int PrintedCount() const { return m_nPrintedCnt; }
  int PageCount() const { return m_nPageCount; }
  void SetPageCount(int count) { m_nPageCount = count; }
  CMyReportCtrl& Report() { return m_wndReport; }
  CXTPTabControl& TabControl() { return m_wndTab; }
  CXTPBrowseEdit& BrowseEdit() { return m_editDataFile; }
  CXTPToolBar& ToolBar() { return m_wndToolBar; }
  app_run_setting_s* Settings() const { return m_pSettings; }
  const std::u16string& LinkUrl() const { return m_szLinkUrl; }

 protected:
  // Sets the data-file path (cut to MAX_PATH - 1 characters) and shows it.
  void SetDataFile(const std::u16string& path);
  // The browse edit's text as the current data file.
  std::u16string CurrentDataFile();
  void SaveDataFileToProfile();
  void AddFooterRow(const std::u16string& data, const std::u16string& info);

  CXTPToolBar m_wndToolBar;
  CXTPBrowseEdit m_editDataFile;
  CXTPTabControl m_wndTab;
  CMyReportCtrl m_wndReport;
  CButtonST m_btnOpenFile;
  CButtonST m_btnParse;
  CButtonST m_btnPrint;
  CLabel m_wndLink;
  std::u16string m_szLinkUrl;
  std::u16string m_szExeDir;                // the program folder, ending in '\'
  app_run_setting_s* m_pSettings = nullptr;  // the host's run settings (shared)
  TCHAR m_szDataFile[MAX_PATH] = {};
  int m_nPrintedCnt = 0;
  int m_nPageCount = 0;
  void* m_pParams = nullptr;
  int m_nParamValue = 0;
  CPrintResultDataRecord* m_pFooterRecord = nullptr;  // the last summary row (owned by the list)
};

}  // namespace labelprint
