#pragma once
// CFrewmontDlg: the sample module of Frewmont, a form view that sets itself up
// from the host's records: the search text, the run settings, the host's main
// window, the address of the sample web page and a file chosen by drop.
#include <string>

#include "base_views.h"
#include "platform/ui/ctrls.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/ui/dc.h"

struct app_run_setting_s;

#define IDD_FREWMONT_FORM 3007
#define IDC_FREWMONT_TITLE 3030
#define IDC_FREWMONT_FILE_LABEL 3036
#define IDC_FREWMONT_FILE 3037       // the file-name edit of the browse field
#define IDC_FREWMONT_BROWSE 3038     // its browse button
#define IDC_FREWMONT_LINK 3039       // the hyperlink
#define IDC_FREWMONT_LIST 3040
#define IDC_FREWMONT_COMBO1 3041
#define IDC_FREWMONT_COMBO2 3042
#define IDC_FREWMONT_COMBO3 3043
#define IDC_FREWMONT_PAGE 3044       // the sample page's address
#define IDR_FREWMONT_TOOLBAR 3500    // print, direct print, preview, page setup
#define IDC_FREWMONT_TOOLBAR 0xE800

class CFrewmontDlg : public CDbBaseFormView {
  DECLARE_DYNCREATE(CFrewmontDlg)

 public:
  CFrewmontDlg();
  ~CFrewmontDlg() override;

  UINT GetCurDlgTemplateId() override { return IDD_FREWMONT_FORM; }
  // Stores the module id and a value given by the host; returns 0.
  virtual int SetModuleValue(DWORD moduleId, int value);
  // The preview window of the view printing layer; when it cannot start, the
  // framework's command-failure message (string 61705).
  virtual void OnFilePrintPreview();
  virtual void OnFilePageSetup() {}

  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC*, CPrintInfo*) override {}
  void OnEndPrinting(CDC*, CPrintInfo*) override {}
  void OnDropFiles(HDROP drop) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // What the view took from the host and the user (for tests and derived samples).
  const std::u16string& SearchText() const { return m_strSearchText; }
  const std::u16string& PageUrl() const { return m_strPageUrl; }
  const std::u16string& ChosenFile() const { return m_strFilePath; }
  app_run_setting_s* Settings() const { return m_pSettings; }
  CWnd* HostMainWnd() const { return m_pHostMainWnd; }
  CXTPToolBar& ToolBar() { return m_wndToolBar; }
  // The address the hyperlink opens (a setting of the sample).
  static const char16_t* LinkUrl();

 protected:
  CFont m_font;
  CXTPToolBar m_wndToolBar;
  CEdit m_editFile;
  CButton m_btnBrowse;
  CStatic m_link;
  CListBox m_list;
  CComboBox m_combo[3];
  std::u16string m_strFilePath;
  std::u16string m_strSearchText;
  std::u16string m_strPageUrl;
  app_run_setting_s* m_pSettings = nullptr;
  CWnd* m_pHostMainWnd = nullptr;
  int m_nPageCount = 0;
  int m_nHostValue = 0;
  BYTE m_bHostFlag = 1;
  bool m_bSetUp = false;
};
