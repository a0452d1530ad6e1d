#pragma once
// CZintaroDlg: the sample module of Zintaro, a form view with a task panel on
// the left and a web view on the right. A click on the panel's first item asks
// the host's main frame for its designer; the web view shows the sample's
// start page from the web API.
#include <string>

#include "base_views.h"
#include "button_st.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/taskpanel/taskpanel.h"
#include "platform/ui/dc.h"
#include "tenvory/tenvory.h"

struct app_run_setting_s;

#define IDD_ZINTARO_FORM 3007
#define IDC_ZINTARO_FILE 3037     // the file-name edit with its browse button
#define IDC_ZINTARO_BUTTON1 3045
#define IDC_ZINTARO_BUTTON2 3046
#define IDC_ZINTARO_TASKPANEL 9999
#define IDC_ZINTARO_WEBVIEW 5001
#define IDR_ZINTARO_TOOLBAR 3500

// Task panel groups and items: string resources of the plug-in (captions) and
// the items' ids.
#define IDS_ZINTARO_GROUP_QT 146
#define IDS_ZINTARO_GROUP_SERVICE 147
#define IDS_ZINTARO_ITEM_DESIGNER 131
#define IDS_ZINTARO_ITEM_FIRMWARE 144
#define IDS_ZINTARO_ITEM_MANUAL 139
#define IDS_ZINTARO_ITEM_CUSTOMER 134

// Left column of the task panel and top offset of the web view, in pixels.
#define ZINTARO_PANEL_WIDTH 120
#define ZINTARO_WEBVIEW_TOP 50

class CZintaroDlg : public CDbBaseFormView {
  DECLARE_DYNCREATE(CZintaroDlg)

 public:
  CZintaroDlg();
  ~CZintaroDlg() override;

  UINT GetCurDlgTemplateId() override { return IDD_ZINTARO_FORM; }
  // Stores the module id and a value given by the host; returns 0.
  virtual int SetModuleValue(DWORD moduleId, int value);
  virtual void OnFilePrintPreview();
  virtual void OnFilePageSetup() {}

  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  void OnPrint(CDC*, CPrintInfo*) override {}
  void OnEndPrinting(CDC*, CPrintInfo*) override {}
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnDropFiles(HDROP drop) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL DestroyWindow() override;

  // The task panel's notification (XTPWM_TASKPANEL_NOTIFY).
  LRESULT OnTaskPanelNotify(WPARAM wParam, LPARAM lParam);

  // What the view took from the host and the user (for tests and derived samples).
  const std::u16string& SearchText() const { return m_strSearchText; }
  const std::u16string& ChosenFile() const { return m_strFilePath; }
  const std::u16string& StartPage() const { return m_strStartPage; }
  app_run_setting_s* Settings() const { return m_pSettings; }
  CWnd* HostMainWnd() const { return m_pHostMainWnd; }
  CXTPTaskPanel& TaskPanel() { return m_wndTaskPanel; }
  TenvoryWnd& WebView() { return m_webView; }
  CXTPBrowseEdit& BrowseEdit() { return m_editFile; }
  CXTPToolBar& ToolBar() { return m_wndToolBar; }
  int PageCount() const { return m_nPageCount; }
  void SetPageCount(int count) { m_nPageCount = count; }
  // The sample's start page under a web API base ("" without one).
  static std::u16string MakeStartPage(const app_run_setting_s* settings);

 protected:
  CXTPToolBar m_wndToolBar;
  TenvoryWnd m_webView;
  CXTPBrowseEdit m_editFile;
  CXTPTaskPanel m_wndTaskPanel;
  CDC m_dc;
  CButtonST m_btn[2];
  std::u16string m_strFilePath;
  std::u16string m_strSearchText;
  std::u16string m_strStartPage;
  HWND m_hWebView = nullptr;
  app_run_setting_s* m_pSettings = nullptr;
  CWnd* m_pHostMainWnd = nullptr;
  int m_nPageCount = 0;
  int m_nHostValue = 0;
  bool m_bSetUp = false;
};
