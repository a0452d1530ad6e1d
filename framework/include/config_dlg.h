#pragma once
// CConfigDlg: the settings window. One modeless, resizable dialog that shows
// the run settings (app_run_setting.h) on a property grid, lets the user edit
// them and writes them back to the settings database (project_save.h).
//
// Contract:
// - The dialog does not own the user or the run settings; both outlive it.
// - Texts are edited in the dialog's own buffers and reach the record only
//   through Ok (SaveConfigDb) or Reset. Numbers, switches, choices, flags,
//   colours, fonts and areas are bound to the record's fields; Cancel puts back
//   every field the grid edited since the window was last shown, and the grid
//   shows the record again.
// - Secret texts are shown deciphered and stored enciphered with the settings
//   cipher key (text_cipher.h, GFX_CIPHER_KEY_SETTINGS) under the date of the
//   record's mod_date; the user's secret data under its own secret_time.
// - The change mark (the record's first byte) picks the writer: 1 everything,
//   2 the shorter set, exactly 0x10 the application information only; users
//   below level 90 always write the web-API set. A successful save clears it.
// - The settings database is open only during one operation (OpenConfigDB ...
//   CloseConfigDB); a read-only file reports "Cannot Save to readonly DB(8)".
// - SaveDataByEncrypt writes the secret data into the record's own APP_LIST row
//   (app_idx, below 1: 1) only.
// - Messages are shown as message boxes of platform/ui/msgbox.h; tests answer
//   them with its hook, and the JDK download page is opened through
//   ShellExecute (platform/ui/shell.h, with its test hook).
// UI thread only.
#include <map>
#include <memory>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "xtp_resize_dialog.h"

struct sqlite3;
class CPwdConfirmDlg;

#define IDD_CONFIG_DLG 114
enum : UINT {
  IDC_CONFIG_BTN_JDK_CHECK = 961,
  IDC_CONFIG_BTN_RESET = 383,
  IDC_CONFIG_BTN_OK = 386,
  IDC_CONFIG_TAB = 906,
  IDC_CONFIG_GRID = 365,
};

// Grid item ids the dialog acts on.
enum : UINT {
  IDP_CONFIG_SECRET_DATA = 510,
  IDP_CONFIG_DEVICE_RESTRICT = 610,
  IDP_CONFIG_COMPANY_ID = 710,
  IDP_CONFIG_COMPANY_NAME = 711,
  IDP_CONFIG_HOMEPAGE = 712,
  IDP_CONFIG_COMPANY_SUFFIXES = 714,
  IDP_CONFIG_LOGIN_SUFFIXES = 715,
  IDP_CONFIG_AGENCY_NAMES = 716,
  IDP_CONFIG_PARTNER_CODE = 717,
  IDP_CONFIG_APP_TITLE = 718,
  IDP_CONFIG_PKG_CODE = 719,
  IDP_CONFIG_INSTALL_DIR = 720,
  IDP_CONFIG_ADMIN_TOOL = 721,
  IDP_CONFIG_VERSION_CODE = 722,
  IDP_CONFIG_VERSION_NAME = 723,
  IDP_CONFIG_APPROVER_IDX = 724,
  IDP_CONFIG_APPROVER_NAME = 725,
  IDP_CONFIG_DISTRIBUTOR_ID = 726,
  IDP_CONFIG_DISTRIBUTOR_IDX = 727,
  IDP_CONFIG_DISTRIBUTOR_NAME = 728,
  IDP_CONFIG_NO_SLEEP = 729,
};
// The in-place button of the secret-data, device-model, company and
// application-title items.
#define IDP_CONFIG_INPLACE_BUTTON 100
// The confirmation window's completion code for a finished edit.
#define CONFIG_SECRET_EDIT_CODE 0x100000

#define CONFIG_DEFAULT_EXPAND_FLAGS 0x102780u
// Visible flags.
#define CONFIG_VISIBLE_FTP 0x10u
#define CONFIG_VISIBLE_PROCESS_LISTS 0x20000u
#define CONFIG_VISIBLE_CURRENCY 0x80000u
#define CONFIG_VISIBLE_ERP 0x200000u
// Expand flags with an effect beyond expanding.
#define CONFIG_EXPAND_SECRET_DATA 0x8000u
#define CONFIG_EXPAND_PRINT_OPTION 0x10000u
#define CONFIG_EXPAND_JDK_BUTTON 0x10000000u
// Users of this level and above are administrators.
#define CONFIG_ADMIN_LEVEL 90
// Where the JDK check sends a user without a kit.
#define CONFIG_JDK_DOWNLOAD_URL u"https://www.oracle.com/java/technologies/downloads/"

// The caption lookup: context, key, English, Korean, null, 0, 0, out (1000
// characters, zeroed), null.
typedef int (*config_keyword_callback_t)(void* context, const TCHAR* key, const TCHAR* english, const TCHAR* korean,
                                         const TCHAR* reserved, int reserved2, int reserved3, TCHAR* out,
                                         long* outCode);

class BRENNIC_API CConfigDlg : public CXTPResizeDialog {
 public:
  CConfigDlg(CWnd* parent, login_info_s* login, app_run_setting_s* settings, int mode, UINT visibleFlags);
  ~CConfigDlg() override;

  BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  // Brings the window up; with a caller and `modal` runs a modal loop and
  // returns 1 after Ok, 2 after Cancel; else 0.
  int Show(HWND caller, BOOL modal);
  void SetCallerWnd(HWND caller, BOOL modal);
  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }
  sqlite3* GetConfigDbPtr() const { return m_pConfigDb; }
  void SetExeDir(LPCTSTR path);
  void SetConfigFilePath(LPCTSTR path);
  LPCTSTR GetExeDir() const { return m_szExeDir; }
  LPCTSTR GetConfigFilePath() const { return m_szConfigFilePath; }
  void SetConfigItemsVisibleFlag(UINT flags) { m_nVisibleFlags = flags; }
  void AddConfigItemVisibleFlag(UINT set, UINT clear) { m_nVisibleFlags = (m_nVisibleFlags | set) & ~clear; }
  void ShowAllConfigItems(BOOL all, UINT mask) { m_nVisibleFlags = all ? 0xFFFFFFFFu : mask; }
  void SetConfigItemsExpandFlag(UINT flags) { m_nExpandFlags = flags; }
  void AddConfigItemExpandFlag(UINT set, UINT clear) { m_nExpandFlags = (m_nExpandFlags | set) & ~clear; }
  UINT GetConfigItemsVisibleFlag() const { return m_nVisibleFlags; }
  UINT GetConfigItemsExpandFlag() const { return m_nExpandFlags; }
  void SetKeywordCheckCallback(void* context, config_keyword_callback_t callback);

  // Applies the visibility rules for the user's level and the flag words.
  void RefreshGridByUserLevel();

  // ---- the settings database
  int OpenConfigDB(int withView);
  void CloseConfigDB();
  int ResetConfigDB();
  // 1 when written (or nothing to write); `message` (200 characters, may be
  // null) receives the failure text.
  int SaveConfigDb(TCHAR* message, int force);
  // name "secret_data": enciphers and writes the secret data at once;
  // "device_restrict": keeps the plain text for the next whole save (0).
  int SaveDataByEncrypt(LPCTSTR plain, LPCTSTR name, const SYSTEMTIME* time);
  int GetLastSaveResult() const { return m_nLastSaveResult; }
  int GetMode() const { return m_nMode; }  // kept from the constructor; no effect here
  LPCTSTR GetBaseDir() const { return m_szBaseDir; }  // relative paths' base: never set, always empty

  // The confirmation window's completion callback (work_callback.h shape).
  // `code` is CONFIG_SECRET_EDIT_CODE with the item id (510 or 610) in its low
  // bits; `first` 2 is a finished edit (anything else is a cancel); `time`
  // carries the text's SYSTEMTIME.
  static int callback_work_ended(void* owner, UINT code, int first, int second, LPCTSTR text, LPCTSTR time,
                                 char** reply, int* replyLength);

  CXTPPropertyGrid& GetPropertyGrid() { return m_wndGrid; }
  CXTPPropertyGridItem* FindGridItem(UINT id) const { return m_wndGrid.FindItem(id); }
  // The item of a caption (the first, depth first); `nth` picks a later one of
  // the same caption.
  CXTPPropertyGridItem* FindGridItem(LPCTSTR caption, int nth = 0) const;
  CPwdConfirmDlg* GetPwdConfirmDlg() const { return m_pPwdConfirmDlg; }
  const CString& GetDeviceRestrictText() const { return m_strDeviceRestrict; }

  // Button handlers (also what the buttons' clicks run).
  void OnBnClickedOk();
  void OnBnClickedCancel();
  void OnBnClickedReset();
  void OnBnClickedJdkCheck();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;

 private:
  friend struct ConfigGridBuilder;
  struct TextSlot;

  // The grid, the text buffers and the list of record fields the grid binds.
  void BuildGrid();
  void LoadTexts();
  void StoreTexts(const SYSTEMTIME& stamp);
  void TakeSnapshot();
  void RestoreSnapshot();
  LRESULT OnGridNotify(WPARAM code, LPARAM lParam);
  void OnItemValueChanged(CXTPPropertyGridItem* item);
  void OnInplaceButton(CXTPPropertyGridItem* item);
  void EditSecretText(UINT id);
  void SaveCompanyInfo();
  void SaveAppInfo();
  void UpdateLoginSqlState();
  void UpdateIssueWebRootState();
  void UpdateDemoTextState();
  void EndWithResult(int result);
  CString Lookup(const TCHAR* key, const TCHAR* english, const TCHAR* korean) const;
  CString* Text(int slot);
  void ShowTaskBarBySetting();

  login_info_s* m_pLoginInfo = nullptr;         // not owned
  app_run_setting_s* m_pAppRunSetting = nullptr;  // not owned
  CPwdConfirmDlg* m_pPwdConfirmDlg = nullptr;   // owned
  sqlite3* m_pConfigDb = nullptr;
  HWND m_hCallerWnd = nullptr;
  BOOL m_bModal = FALSE;
  int m_nMode = 0;
  int m_nLastSaveResult = 0;
  TCHAR m_szExeDir[MAX_PATH] = {};
  TCHAR m_szConfigFilePath[MAX_PATH] = {};
  TCHAR m_szBaseDir[MAX_PATH] = {};
  UINT m_nVisibleFlags = 0;
  UINT m_nExpandFlags = CONFIG_DEFAULT_EXPAND_FLAGS;
  void* m_pKeywordContext = nullptr;
  config_keyword_callback_t m_pfnKeyword = nullptr;

  std::vector<CString> m_texts;     // one buffer per text item, by slot
  CString m_strDeviceRestrict;      // the allowed device models, plain
  // Record fields bound to grid items: (offset, size) in app_run_setting_s.
  std::vector<std::pair<size_t, size_t>> m_boundFields;
  std::vector<BYTE> m_snapshot;     // the record as it was shown
  // Categories and items that the visibility rules switch, by role.
  std::map<int, CXTPPropertyGridItem*> m_roles;
  bool m_bBuilding = false;

  CXTPTabControl m_wndTab;
  CXTPPropertyGrid m_wndGrid;
  CButton m_btnOk;
  CButton m_btnCancel;
  CButton m_btnReset;
  CButton m_btnJdkCheck;
};
