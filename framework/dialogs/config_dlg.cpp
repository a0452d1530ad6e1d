// The settings window: the frame, showing and closing, the buttons, the grid's
// notifications and the visibility rules. The grid's content is
// config_dlg_grid.cpp, the database work config_dlg_db.cpp.
#include "config_dlg.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

#include "config_dlg_fields.h"
#include "jdk_setup.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "project_save.h"
#include "pwd_confirm_dlg.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"JDK Check", IDC_CONFIG_BTN_JDK_CHECK, 0, 280, 50, 15, kButton, 0},
    {WC_BUTTON, u"Reset", IDC_CONFIG_BTN_RESET, 52, 280, 50, 15, kButton, 0},
    {WC_BUTTON, u"Ok", IDC_CONFIG_BTN_OK, 75, 280, 50, 15, kButton, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 135, 280, 50, 15, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  260,
                                  300,
                                  u"CONFIG",
                                  u"Arial",
                                  10,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_CONFIG_DLG), &kTemplate,
                                                       sizeof kTemplate);

constexpr int kGridTheme = 8;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
constexpr UINT kCodeMask = 0xFFF00000u;

int Box(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) { return ::MessageBox(owner, text, caption, type); }

}  // namespace

CConfigDlg::CConfigDlg(CWnd* parent, login_info_s* login, app_run_setting_s* settings, int mode, UINT visibleFlags)
    : CXTPResizeDialog(IDD_CONFIG_DLG, parent),
      m_pLoginInfo(login),
      m_pAppRunSetting(settings),
      m_nMode(mode),
      m_nVisibleFlags(visibleFlags) {
  m_pPwdConfirmDlg = new CPwdConfirmDlg(nullptr, settings);
  m_texts.resize(CT_COUNT);
}

CConfigDlg::~CConfigDlg() {
  if (m_pPwdConfirmDlg) {
    if (m_pPwdConfirmDlg->GetSafeHwnd()) m_pPwdConfirmDlg->DestroyWindow();
    delete m_pPwdConfirmDlg;
    m_pPwdConfirmDlg = nullptr;
  }
  CloseConfigDB();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CConfigDlg::Create(CWnd* parent) { return CXTPResizeDialog::Create(IDD_CONFIG_DLG, parent); }

static void CopyPath(TCHAR* out, LPCTSTR path) {
  out[0] = 0;
  if (!path) return;
  const size_t n = std::min<size_t>(tcslen(path), MAX_PATH - 1);
  memcpy(out, path, n * sizeof(TCHAR));
  out[n] = 0;
}

void CConfigDlg::SetExeDir(LPCTSTR path) { CopyPath(m_szExeDir, path); }
void CConfigDlg::SetConfigFilePath(LPCTSTR path) { CopyPath(m_szConfigFilePath, path); }

void CConfigDlg::SetKeywordCheckCallback(void* context, config_keyword_callback_t callback) {
  m_pKeywordContext = context;
  m_pfnKeyword = callback;
}

void CConfigDlg::SetCallerWnd(HWND caller, BOOL modal) {
  m_hCallerWnd = caller;
  m_bModal = modal;
}

CString CConfigDlg::Lookup(const TCHAR* key, const TCHAR* english, const TCHAR* korean) const {
  if (!m_pfnKeyword) return CString(english);
  TCHAR out[1000] = {};
  m_pfnKeyword(m_pKeywordContext, key, english, korean, nullptr, 0, 0, out, nullptr);
  out[999] = 0;
  return out[0] ? CString(out) : CString(english);
}

CXTPPropertyGridItem* CConfigDlg::FindGridItem(LPCTSTR caption, int nth) const {
  if (!caption) return nullptr;
  std::vector<CXTPPropertyGridItem*> stack;
  // Depth first, in the grid's order.
  std::function<CXTPPropertyGridItem*(CXTPPropertyGridItems*)> walk = [&](CXTPPropertyGridItems* items) {
    for (int i = 0; items && i < items->GetCount(); ++i) {
      CXTPPropertyGridItem* item = items->GetAt(i);
      if (item->GetCaption() == caption && nth-- == 0) return item;
      if (CXTPPropertyGridItem* found = walk(item->GetChilds())) return found;
    }
    return static_cast<CXTPPropertyGridItem*>(nullptr);
  };
  return walk(const_cast<CXTPPropertyGrid&>(m_wndGrid).GetCategories());
}

// ---- the window ----------------------------------------------------------------------------------
int CConfigDlg::OnCreate(LPCREATESTRUCT cs) { return CXTPResizeDialog::OnCreate(cs); }

BOOL CConfigDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  if (m_pPwdConfirmDlg && !m_pPwdConfirmDlg->GetSafeHwnd()) m_pPwdConfirmDlg->Create(IDD_PWD_CONFIRM_DLG, this);
  if (m_pPwdConfirmDlg)
    m_pPwdConfirmDlg->SetWorkEndedNotiCallback(this, &CConfigDlg::callback_work_ended,
                                               CONFIG_SECRET_EDIT_CODE | IDP_CONFIG_SECRET_DATA);
  m_btnOk.SubclassDlgItem(IDC_CONFIG_BTN_OK, this);
  m_btnCancel.SubclassDlgItem(IDCANCEL, this);
  m_btnReset.SubclassDlgItem(IDC_CONFIG_BTN_RESET, this);
  m_btnJdkCheck.SubclassDlgItem(IDC_CONFIG_BTN_JDK_CHECK, this);

  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  RECT tab = {client.left + 5, client.top + 1, std::max<int>(client.left + 5, client.right - 5),
              std::max<int>(client.top + 1, client.bottom - 40)};
  m_wndTab.Create(WS_CHILD | WS_VISIBLE, tab, this, IDC_CONFIG_TAB);
  m_wndTab.SetPosition(xtpTabPositionTop);
  RECT page = m_wndTab.GetPageRect();
  if (page.right <= page.left || page.bottom <= page.top) page = {0, 0, tab.right - tab.left, tab.bottom - tab.top};
  m_wndGrid.Create(page, &m_wndTab, IDC_CONFIG_GRID);
  // The grid's parent is the tab control: its notices come here through the handler.
  m_wndGrid.SetNotifyHandler([this](UINT code, CXTPPropertyGridItem* item) {
    OnGridNotify(code, reinterpret_cast<LPARAM>(item));
  });
  m_wndGrid.SetTheme(kGridTheme);
  m_wndGrid.SetVariableItemsHeight(TRUE);
  m_wndGrid.ShowHelp(TRUE);
  const int gridWidth = page.right - page.left;
  if (gridWidth > 0) m_wndGrid.SetViewDivider(150.0 / gridWidth);

  BuildGrid();

  if (gridWidth > 0) m_wndGrid.SetViewDivider(std::clamp(200.0 / gridWidth, 0.1, 0.9));
  m_wndTab.InsertItem(0, u"환경설정", m_wndGrid.GetSafeHwnd());

  const int y = height - 38;
  m_btnOk.MoveWindow(width / 2 - 85, y, kButtonWidth, kButtonHeight);
  m_btnCancel.MoveWindow(width / 2 + 5, y, kButtonWidth, kButtonHeight);
  m_btnJdkCheck.MoveWindow(0, y, kButtonWidth, kButtonHeight);
  m_btnReset.MoveWindow(82, y, kButtonWidth, kButtonHeight);
  m_btnJdkCheck.ShowWindow((m_nExpandFlags & CONFIG_EXPAND_JDK_BUTTON) ? SW_SHOW : SW_HIDE);
  SetResize(&m_wndTab, {0, 0}, {1, 1});
  SetResize(IDC_CONFIG_BTN_OK, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  SetResize(IDC_CONFIG_BTN_JDK_CHECK, {0, 1}, {0, 1});
  SetResize(IDC_CONFIG_BTN_RESET, {0, 1}, {0, 1});
  TakeSnapshot();
  return TRUE;
}

void CConfigDlg::OnDestroy() {
  CloseConfigDB();
  CXTPResizeDialog::OnDestroy();
}

void CConfigDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CXTPResizeDialog::OnWindowPosChanged(pos);
  if (pos && (pos->flags & SWP_SHOWWINDOW) && m_wndGrid.GetSafeHwnd()) {
    // A show by the owner counts as a show: Cancel goes back to this state.
    TakeSnapshot();
    RefreshGridByUserLevel();
  }
}

int CConfigDlg::Show(HWND caller, BOOL modal) {
  m_nLastSaveResult = 0;
  if (!GetSafeHwnd()) return 0;
  TakeSnapshot();
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow();
  m_hCallerWnd = caller;
  m_bModal = modal;
  if (!caller || !modal) return 0;
  ::EnableWindow(caller, FALSE);
  return RunModalLoop(MLF_NOIDLEMSG);
}

void CConfigDlg::EndWithResult(int result) {
  if (m_hCallerWnd && m_bModal) {
    if (::IsWindow(m_hCallerWnd)) ::EnableWindow(m_hCallerWnd, TRUE);
    EndModalLoop(result);
  }
  m_hCallerWnd = nullptr;
  m_bModal = FALSE;
  ShowWindow(SW_HIDE);
}

// ---- Cancel puts back what the grid changed ---------------------------------------------------
void CConfigDlg::TakeSnapshot() {
  if (!m_pAppRunSetting) return;
  const BYTE* raw = reinterpret_cast<const BYTE*>(m_pAppRunSetting);
  m_snapshot.assign(raw, raw + sizeof(app_run_setting_s));
}

void CConfigDlg::RestoreSnapshot() {
  if (!m_pAppRunSetting || m_snapshot.size() != sizeof(app_run_setting_s)) return;
  if (m_wndGrid.GetSafeHwnd()) {
    CXTPPropertyGridView& view = m_wndGrid.GetGridView();
    if (view.IsEditing()) view.EndEdit(FALSE);
    if (view.IsListOpen()) view.GetInplaceList().Cancel();
  }
  BYTE* raw = reinterpret_cast<BYTE*>(m_pAppRunSetting);
  // Only fields the grid binds hold no pointers: those are put back byte for byte.
  for (const auto& [offset, size] : m_boundFields) memcpy(raw + offset, m_snapshot.data() + offset, size);
  m_pAppRunSetting->change_flags = m_snapshot[offsetof(app_run_setting_s, change_flags)];
  // The texts come back from the record, which only a save changes.
  BuildGrid();
}

// ---- buttons ------------------------------------------------------------------------------------
BOOL CConfigDlg::PreTranslateMessage(MSG* msg) {
  // Enter and Escape neither confirm nor cancel: only the buttons do.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    if (msg->wParam == VK_RETURN && m_wndGrid.GetSafeHwnd() && m_wndGrid.GetGridView().IsEditing()) {
      return CXTPResizeDialog::PreTranslateMessage(msg);
    }
    if (msg->wParam == VK_ESCAPE && m_wndGrid.GetSafeHwnd() && m_wndGrid.GetGridView().IsEditing())
      return CXTPResizeDialog::PreTranslateMessage(msg);
    if (::IsChild(m_hWnd, msg->hwnd) || msg->hwnd == m_hWnd) {
      ::TranslateMessage(msg);
      ::DispatchMessage(msg);
      return TRUE;
    }
  }
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

BOOL CConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CONFIG_BTN_OK:
        OnBnClickedOk();
        return TRUE;
      case IDCANCEL:
        OnBnClickedCancel();
        return TRUE;
      case IDC_CONFIG_BTN_RESET:
        OnBnClickedReset();
        return TRUE;
      case IDC_CONFIG_BTN_JDK_CHECK:
        OnBnClickedJdkCheck();
        return TRUE;
      case IDOK:
        return TRUE;  // the default-button command does nothing
      default:
        break;
    }
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

void CConfigDlg::OnCancel() { OnBnClickedCancel(); }

void CConfigDlg::OnBnClickedOk() {
  TCHAR message[200] = {};
  if (SaveConfigDb(message, 1)) {
    TakeSnapshot();
    EndWithResult(1);
    return;
  }
  Box(m_hWnd, message, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
}

void CConfigDlg::OnBnClickedCancel() {
  RestoreSnapshot();
  EndWithResult(2);
}

void CConfigDlg::OnBnClickedReset() {
  if (!m_pAppRunSetting) return;
  if (Box(m_hWnd,
          u"Do you want to reset configuration?\n\nSome values will be removed or set default values.\n\nDo you "
          u"continue ?",
          u"Question", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  static const int kCleared[] = {
      CT_adb_path,      CT_android_sdk_dir, CT_ant_path,         CT_jdk_path,        CT_ndk_path,
      CT_ftp_ip,        CT_ftp_uid,         CT_ftp_pwd,          CT_svn_repo_url,    CT_svn_uid,
      CT_svn_pwd,       CT_svn_backup_pwd,  CT_svn_scripts,      CT_dbcon_string,    CT_web_api_url,
      CT_shop_api_url,  CT_doc_approval_url, CT_shop_uid,        CT_shop_pwd,        CT_sign_key_name,
      CT_sign_key_alias, CT_sign_key_file_pwd, CT_sign_key_store_pwd, CT_b2b_mode,   CT_msng_ip,
      CT_msng_db_ip,    CT_msng_db_uid,     CT_msng_db_pwd,      CT_issue_svr_uid,   CT_issue_svr_pwd,
      CT_issue_db_uid,  CT_issue_db_pwd,    CT_issue_web_url,    CT_issue_web_url2,
  };
  for (int slot : kCleared) m_texts[slot].Empty();
  m_pAppRunSetting->msng_port = 0;
  m_pAppRunSetting->msng_db_port = 0;
  m_pAppRunSetting->issue_svr_port = 0;
  m_pAppRunSetting->change_flags = 1;
  if (SaveConfigDb(nullptr, 0)) {
    BuildGrid();
    TakeSnapshot();
  }
}

void CConfigDlg::OnBnClickedJdkCheck() {
  if (Box(m_hWnd,
          u"Do you want to check JDK(Java Development Kit) Path automatically?\n\nWe recommend this operation. "
          u"(10~30 seconds estimate)\n\nCheck Oracle JDK(Java Development Kit) ?",
          MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CXTPPropertyGridItem* item = FindGridItem(u"JDK 기준 폴더");
  const CString current = item ? item->GetValue() : m_texts[CT_jdk_path];
  TCHAR folder[MAX_PATH] = {};
  CString message;
  int changed = 0;
  if (GfxJDKDirCheckAndRegist(current, folder, FALSE, &message, &changed)) {
    m_texts[CT_jdk_path] = folder;
    if (item) item->SetValue(folder);
    CString text;
    if (changed)
      text.Format(u"JDK Path is changed.\nPath : %s\n\nMessage : %s", folder, message.GetString());
    else
      text.Format(u"JDK Path is already registered.\n%s\n\nMessage : %s", folder, message.GetString());
    Box(m_hWnd, text, MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CString ask;
  ask.Format(
      u"Please Install JDK(Java Development Kit)\nPlease visit oracle web site\n\n%s\n\nDo you want to visit website?",
      CONFIG_JDK_DOWNLOAD_URL);
  if (Box(m_hWnd, ask, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES)
    ShellExecute(m_hWnd, u"open", CONFIG_JDK_DOWNLOAD_URL, nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- the confirmation window's result -------------------------------------------------------
int CConfigDlg::callback_work_ended(void* owner, UINT code, int first, int, LPCTSTR text, LPCTSTR time, char**,
                                    int*) {
  // The code carries the item id under the edit code; `first` 2 is a save.
  auto* self = static_cast<CConfigDlg*>(owner);
  if (!self || (code & kCodeMask) != CONFIG_SECRET_EDIT_CODE || first != 2 || !text) return 0;
  const auto* stamp = reinterpret_cast<const SYSTEMTIME*>(time);
  SYSTEMTIME now{};
  if (!stamp) {
    GetLocalTime(&now);
    stamp = &now;
  }
  switch (code & ~kCodeMask) {
    case IDP_CONFIG_SECRET_DATA:
      return self->SaveDataByEncrypt(text, u"secret_data", stamp);
    case IDP_CONFIG_DEVICE_RESTRICT:
      self->SaveDataByEncrypt(text, u"device_restrict", stamp);
      if (self->m_pAppRunSetting) self->m_pAppRunSetting->change_flags = 1;
      if (CXTPPropertyGridItem* item = self->FindGridItem(IDP_CONFIG_DEVICE_RESTRICT)) item->SetValue(text);
      return 0;
    default:
      return 0;
  }
}

// ---- grid notifications -------------------------------------------------------------------------
LRESULT CConfigDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

LRESULT CConfigDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
  auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
  if (!item || m_bBuilding) return 0;
  if (code == XTP_PGN_ITEMVALUE_CHANGED) OnItemValueChanged(item);
  if (code == XTP_PGN_INPLACEBUTTONDOWN) OnInplaceButton(item);
  return 0;
}

void CConfigDlg::OnItemValueChanged(CXTPPropertyGridItem* item) {
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s) return;
  switch (item->GetID()) {
    case IDP_CONFIG_COMPANY_ID:
    case IDP_CONFIG_COMPANY_NAME:
    case IDP_CONFIG_DISTRIBUTOR_NAME:
    case IDP_CONFIG_DISTRIBUTOR_ID:
    case IDP_CONFIG_DISTRIBUTOR_IDX:
      s->change_flags = 2;
      break;
    case IDP_CONFIG_APP_TITLE:
    case IDP_CONFIG_INSTALL_DIR:
    case IDP_CONFIG_PKG_CODE:
    case IDP_CONFIG_VERSION_CODE:
    case IDP_CONFIG_VERSION_NAME:
      s->change_flags |= 0x10;
      break;
    default:
      s->change_flags = (s->change_flags & 0x10) | 1;
      break;
  }
  const CString caption = item->GetCaption();
  if (caption == u"App-Login Mode") UpdateLoginSqlState();
  if (caption == u"Issue Server Type") UpdateIssueWebRootState();
  UpdateDemoTextState();
}

void CConfigDlg::UpdateLoginSqlState() {
  if (CXTPPropertyGridItem* sql = FindGridItem(u"Db Login SQL"))
    sql->SetReadOnly(m_pAppRunSetting && m_pAppRunSetting->login_mode != 2);
}

void CConfigDlg::UpdateIssueWebRootState() {
  if (CXTPPropertyGridItem* root = FindGridItem(u"Issue Web Root(RedMine)")) {
    const BYTE type = m_pAppRunSetting ? m_pAppRunSetting->issue_svr_type : 0;
    root->SetReadOnly(type != 2 && type != 3);
  }
}

void CConfigDlg::OnInplaceButton(CXTPPropertyGridItem* item) {
  switch (item->GetID()) {
    case IDP_CONFIG_SECRET_DATA:
    case IDP_CONFIG_DEVICE_RESTRICT:
      EditSecretText(item->GetID());
      break;
    case IDP_CONFIG_COMPANY_NAME:
      SaveCompanyInfo();
      break;
    case IDP_CONFIG_APP_TITLE:
      SaveAppInfo();
      break;
    default:
      break;
  }
}

void CConfigDlg::EditSecretText(UINT id) {
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s || !m_pPwdConfirmDlg) return;
  const CString url = m_texts[CT_web_api_url];
  if (url.IsEmpty()) {
    Box(m_hWnd,
        u"Please specify web-api url in this Grid\n---------------\n> Login Settings -> Web Api Base Url\n\nAfter "
        u"User Login-checking, and then you can edit",
        MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  if (!m_pPwdConfirmDlg->GetSafeHwnd()) m_pPwdConfirmDlg->Create(IDD_PWD_CONFIRM_DLG, this);
  m_pPwdConfirmDlg->ResetDecryptedText(TRUE);
  m_pPwdConfirmDlg->SetWorkEndedNotiCallback(this, &CConfigDlg::callback_work_ended,
                                             CONFIG_SECRET_EDIT_CODE | id);
  m_pPwdConfirmDlg->SetAppRunSettingInfo(s);
  m_pPwdConfirmDlg->SetLoginInfo(m_pLoginInfo);
  if (id == IDP_CONFIG_SECRET_DATA)
    m_pPwdConfirmDlg->SetCryptedText(s->secret_data, &s->secret_time, nullptr, 0, TRUE);
  else
    m_pPwdConfirmDlg->SetCryptedText(s->device_restrict, &s->mod_date, nullptr, 0, TRUE);
  CString title;
  title.Format(id == IDP_CONFIG_SECRET_DATA ? u"Edit Secret Data (login to %s)"
                                            : u"Edit Allowed Model Names (login to %s)",
               url.GetString());
  m_pPwdConfirmDlg->SetWndTitle(title);
  m_pPwdConfirmDlg->Show(this, TRUE, -1);
}

void CConfigDlg::SaveCompanyInfo() {
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s) return;
  CXTPPropertyGridItem* idItem = FindGridItem(IDP_CONFIG_COMPANY_ID);
  CXTPPropertyGridItem* nameItem = FindGridItem(IDP_CONFIG_COMPANY_NAME);
  const CString id = idItem ? idItem->GetValue() : m_texts[CT_sid];
  const CString name = nameItem ? nameItem->GetValue() : m_texts[CT_com_name];
  if (id.IsEmpty() || name.IsEmpty()) {
    Box(m_hWnd, u"회사명과 회사 아이디를 입력해 주세요", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  if (!m_szConfigFilePath[0]) {
    Box(m_hWnd, u"DB경로 에러", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  if (Box(m_hWnd, u"회사 정보를 저장할까요?", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The company items go into the record before the database is reached.
  static const int kCompany[] = {CT_sid,         CT_com_name,  CT_app_server, CT_id_suffix, CT_agency_names,
                                 CT_partner_code, CT_login_types, CT_g_deployer, CT_distributor, CT_distributor_id};
  for (int slot : kCompany)
    if (kConfigTextFields[slot].kind != ConfigTextKind::kNarrowHeap)
      ConfigWriteTextField(s, kConfigTextFields[slot], m_texts[slot], std::string());
  if (!OpenConfigDB(0)) return;
  int error = -1;
  if (GfxSaveProjectCompanyInfos(m_pConfigDb, s, &error))
    Box(m_hWnd, u"회사 정보를 저장했습니다", MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
  else
    Box(m_hWnd, u"회사 정보를 저장하지 못했습니다.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  CloseConfigDB();
}

void CConfigDlg::SaveAppInfo() {
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s) return;
  if (Box(m_hWnd, u"앱 정보(제목, 버전 등)를 저장할까요?", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  static const int kApp[] = {CT_app_title, CT_install_dir, CT_app_pkg_name, CT_app_admin_tool, CT_app_version};
  for (int slot : kApp)
    if (kConfigTextFields[slot].kind != ConfigTextKind::kNarrowHeap)
      ConfigWriteTextField(s, kConfigTextFields[slot], m_texts[slot], std::string());
  if (!OpenConfigDB(0)) return;
  int error = -1;
  if (GfxSaveProjectAppInfos(m_pConfigDb, s, &error)) {
    s->change_flags &= static_cast<BYTE>(~0x10);
    Box(m_hWnd, u"앱 정보(제목, 버전 등)를 저장했습니다", MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
  } else {
    Box(m_hWnd, u"앱 정보(제목, 버전 등)를 저장하지 못했습니다.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  }
  CloseConfigDB();
}
