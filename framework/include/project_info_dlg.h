#pragma once
// CProjectInfoDlg: a small property grid for a project's basic information
// (type, name, id, owner, user id, description). Every caption comes from the
// caller's keyword callback in the run settings' language; without one the
// captions are empty. OK leaves the six texts in the dialog for the caller;
// nothing is saved.
//
//   CProjectInfoDlg dlg(&runSettings, 1, parent);
//   dlg.SetKeywordCheckCallback(ctx, Lookup);
//   if (dlg.DoModal() == IDOK) use(dlg.m_strProjectName);
//
// UI thread only.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "xtp_resize_dialog.h"

struct app_run_setting_s;
class CXTPPropertyGrid;
class CXTPPropertyGridItem;

#define IDD_PROJECT_INFO_DLG 128
#define IDC_PROJECT_INFO_TAB 906
#define IDC_PROJECT_INFO_GRID 292

// context, key, default text, third text, fourth text (null), two integers,
// out buffer (1000 characters, zeroed), out length.
typedef int (*project_info_keyword_callback_t)(void* context, const TCHAR* key, const TCHAR* text,
                                               const TCHAR* text3, const TCHAR* text4, int value1, int value2,
                                               TCHAR* out, long* outLength);

class BRENNIC_API CProjectInfoDlg : public CXTPResizeDialog {
 public:
  static constexpr int kKeywordChars = 1000;

  CProjectInfoDlg(app_run_setting_s* settings = nullptr, int show = 0, CWnd* parent = nullptr);
  ~CProjectInfoDlg() override;

  // Stores the settings and show flag, then the modeless dialog from template 128.
  virtual BOOL Create(CWnd* parent, app_run_setting_s* settings, int show);
  using CXTPResizeDialog::Create;

  void SetKeywordCheckCallback(void* context, project_info_keyword_callback_t callback) {
    m_pKeywordContext = context;
    m_pfnKeyword = callback;
  }
  // The callback's result (0 without a callback, `out` untouched).
  int GetKeywordFromDbByLanguage(const TCHAR* key, const TCHAR* text, const TCHAR* text3, int value1, int value2,
                                 TCHAR* out, long* outLength);
  // Rebuilds the grid ("project.info.edit" captions with `edit`, else
  // "project.info.add"); 1.
  int ResetGrid(int edit);
  // After the default processing, SWP_SHOWWINDOW set in the record when the
  // show flag is nonzero, cleared otherwise. Not bound to WM_WINDOWPOSCHANGING
  // (that message gets the default processing alone).
  void OnWindowPosChanging(WINDOWPOS* pos) override;

  CXTPPropertyGrid* GetPropertyGrid() const { return m_pGrid; }
  CXTPTabControl& GetTabCtrl() { return m_wndTab; }
  CXTPPropertyGridItem* GetCategory() const { return m_pCategory; }
  int GetShowFlag() const { return m_nShow; }

  // The six texts the grid edits.
  CString m_strProjectType, m_strProjectName, m_strProjectId, m_strProjectOwner, m_strUserId, m_strDescription;
  // The items, in the order above.
  CXTPPropertyGridItem* m_pItems[6] = {};

 protected:
  void DoDataExchange(CDataExchange* dx) override {}
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CXTPTabControl m_wndTab;
  CXTPPropertyGrid* m_pGrid = nullptr;  // deleted with the dialog
  CXTPPropertyGridItem* m_pCategory = nullptr;
  app_run_setting_s* m_pSettings;
  int m_nShow;
  void* m_pKeywordContext = nullptr;
  project_info_keyword_callback_t m_pfnKeyword = nullptr;
};
