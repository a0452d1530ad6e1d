// Server commands of the column-definition dialog: the menu and word
// downloads and uploads with the maker's web API, the web-site command, the
// login-dependent state of the window and the edit rule of the
// field-definition grid.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app_run_setting.h"
#include "coldef_menu_records.h"
#include "coldef_records.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "menu_list_url.h"
#include "platform/base/codepage.h"
#include "platform/kits/report/report_model.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "plugin_coldef_dlg.h"
#include "str_webapi.h"
#include "vexa_menu_exchange.h"

namespace {

constexpr int kServerMinLevel = 50;
constexpr int kUploadMessageLength = 500;

constexpr UINT kErrorBox = MB_ICONERROR | MB_SETFOREGROUND;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kInfoBox = MB_ICONINFORMATION;

const char16_t kAuthFailed[] = u"Authoriztion Failed";
const char16_t kUploadCaution[] =
    u"\n\n****************CAUTION*******************\nREMOTE DB WILL BE REPLAED WITH YOUR LOCAL DB\n"
    u"********************************************";

// The wait cursor for the length of a command.
class WaitCursor {
 public:
  WaitCursor() : previous_(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { End(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void End() {
    if (on_) ::SetCursor(previous_);
    on_ = false;
  }

 private:
  HCURSOR previous_;
  bool on_ = true;
};

// A fixed 8-bit field of the user record up to its first NUL.
std::string Fixed(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// "http://" and the user's web API host with a closing '/'; empty without one.
std::string HostRoot(const login_info_s* user) {
  if (!user) return {};
  std::string host = Fixed(user->api_server, sizeof user->api_server);
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty()) return {};
  if (host.rfind("http://", 0) != 0 && host.rfind("https://", 0) != 0) host = "http://" + host;
  return host + "/";
}

}  // namespace

// ---- addresses and rules -------------------------------------------------------------------------

std::string CPlugInColDefCore::MenuListAddress() const {
  return m_pUser ? kv_authoring::MenuListUrl(*m_pUser, 0, 1, m_pConfig ? m_pConfig->project_idx : 0) : std::string();
}

std::string CPlugInColDefCore::WordTableAddress() const {
  const std::string root = HostRoot(m_pUser);
  return root.empty() ? root : root + "api/prj/code-update.aspx";
}

std::string CPlugInColDefCore::WebSiteAddress() const {
  const std::string root = HostRoot(m_pUser);
  if (root.empty()) return root;
  char query[48];
  std::snprintf(query, sizeof query, "default.aspx?co=%d", static_cast<int>(m_pUser->com_idx));
  return root + query;
}

BOOL CPlugInColDefCore::ReadUploadVersion(LPCTSTR text, int* version) {
  if (version) *version = 0;
  CString t(text);
  t.Trim();
  int i = 0;
  const bool negative = i < t.GetLength() && t[i] == u'-';
  if (negative || (i < t.GetLength() && t[i] == u'+')) ++i;
  if (i >= t.GetLength()) return FALSE;
  long long value = 0;
  for (; i < t.GetLength(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') return FALSE;
    value = value * 10 + (t[i] - u'0');
    if (value > 0x7FFFFFFF) return FALSE;
  }
  if (negative) value = -value;
  if (version) *version = static_cast<int>(value);
  // A version is a positive number: -1 would pass any unsigned comparison
  // and reach the server as 4294967295.
  return value >= 1;
}

BOOL CPlugInColDefCore::IsFieldCellLocked(int row, int column) {
  if (column >= 0 && column <= 3) return TRUE;
  return column == 4 && row >= COLDEF_ROW_TYPES;
}

void CPlugInColDefCore::TakeModulePacket(const IOPVexaPkt_s* packet) {
  if (!packet) return;
  TCHAR code[31] = {};
  std::memcpy(code, packet->module_code, sizeof packet->module_code);
  if (packet->menu_idx != 0) {
    std::memcpy(&m_curModule, packet, sizeof m_curModule);
    m_strModuleCode = CString(code);
  } else if (code[0]) {
    m_strModuleCode = CString(code);
    m_curModule.app_idx = packet->app_idx;
    m_curModule.menu_idx = 0;
    m_curModule.flag = 0;
  }
}

// ---- downloads -----------------------------------------------------------------------------------

namespace {

CString DownloadQuestion(int menuType) {
  const char16_t* what = menuType == 1 ? u"*PC App-menu*" : u"*Web Page's menu*";
  CString q;
  q.Format(
      u"Do you want to download %s data from server.\n------------\n%s\n------------\nLocal data will be "
      u"replaced.\n\nDo you want to download?",
      what, what);
  return q;
}

}  // namespace

// The two menu downloads: `all` takes every application's rows (application
// index 0, every local menu row replaced).
static void RunMenuDownload(CPlugInColDefCore& core, bool all) {
  if (core.UserLevel() < kServerMinLevel) {
    core.ShowMessage(kAuthFailed, u"ERROR", kErrorBox);
    return;
  }
  const CString question =
      all ? CString(
                u"Do you want to download App/Web-menu+WORD+ data from server.\n------------******-----------\n"
                u"Local data will be replaced.\n\nDo you want to download?")
          : DownloadQuestion(core.m_nMenuType);
  if (core.ShowMessage(question, u"QUESTION", kQuestionBox) != IDYES) return;
  const std::string url = core.MenuListAddress();
  // The download of everything shows the wait cursor while the database
  // opens too; the other once it is open.
  std::optional<WaitCursor> wait;
  if (all) wait.emplace();
  if (!core.OpenConfigDB()) return;
  if (!wait) wait.emplace();
  DWORD version = 0;
  const int result =
      GfxVexaMenuDataDownload(core.m_pConfigDb, url.c_str(), core.m_pUser, all ? 0 : core.m_nMenuType, 1,
                              core.m_pConfig ? core.m_pConfig->project_idx : 0, &version, all ? TRUE : FALSE);
  if (result < 1) {
    // A failed download keeps the revision it had: the function reports 0 or
    // -1 there, which is no revision of the menu tables.
    wait->End();
    core.ShowMessage(u"Error", u"ERROR", kErrorBox);
  } else {
    if (core.m_pConfig) core.m_pConfig->last_version = static_cast<int>(version);
    const int revision = core.m_pConfig ? core.m_pConfig->last_version : static_cast<int>(version);
    core.m_strRevisionField.Format(u"%d", revision);
    core.LoadDataFromDb(core.m_pConfigDb, core.m_curModule.menu_idx, -1);
    core.OnCoreStateChanged();
    wait->End();
    CString text;
    text.Format(u"Loaded %d Items (Revision : %d)", result, revision);
    core.ShowMessage(text, u"INFORMATION", kInfoBox);
  }
  core.CloseConfigDB();
}

void CPlugInColDefCore::OnBnClickedDataDownload() { RunMenuDownload(*this, false); }

void CPlugInColDefCore::OnBnClickedDataDownloadAll() { RunMenuDownload(*this, true); }

void CPlugInColDefCore::OnBnClickedDataDownloadKeywords() {
  if (UserLevel() < kServerMinLevel) {
    ShowMessage(kAuthFailed, u"ERROR", kErrorBox);
    return;
  }
  if (ShowMessage(u"Do you want to download Keywords data from server.\n------------******-----------\nLocal data "
                  u"will be replaced.\n\nDo you want to download?",
                  u"QUESTION", kQuestionBox) != IDYES)
    return;
  if (!OpenConfigDB()) return;
  WaitCursor wait;
  const int result = LoadProjectCodeList(m_pConfigDb, m_pUser->project_idx, 0, 1);
  wait.End();
  const int revision = m_pConfig ? m_pConfig->last_version : 0;
  if (result < 1) {
    ShowMessage(u"Error", u"ERROR", kErrorBox);
  } else {
    m_strRevisionField.Format(u"%d", revision);
    OnCoreStateChanged();
    CString text;
    text.Format(u"Loaded %d Items (Revision : %d)", result, revision);
    ShowMessage(text, u"INFORMATION", kInfoBox);
  }
  CloseConfigDB();
}

// ---- uploads -------------------------------------------------------------------------------------

int CPlugInColDefCore::DoDataUpload(int appIdx, DWORD version, int* saved, int* error, TCHAR* msg, int msgLength) {
  bool tabModified = false;
  for (CVexaTabTitleRecord* row : m_pTabRows) tabModified = tabModified || (row && row->IsModified());
  for (CVexaColsRecord* row : m_pColsRows) tabModified = tabModified || (row && row->IsModified());
  int savedValue = 0;
  if (tabModified) {
    int menus = 0;
    SaveFieldDefines(m_nTabIdx, 1, &menus, nullptr);
    savedValue = menus;
  } else {
    bool menuModified = false;
    auto walk = [&](auto&& self, CXTPReportRecords* records) -> void {
      for (int i = 0; records && i < records->GetCount() && !menuModified; ++i) {
        CXTPReportRecord* record = records->GetAt(i);
        if (!record) continue;
        auto* row = dynamic_cast<CVexaColDefReportRecord*>(record);
        if (row && row->IsModified()) menuModified = true;
        if (record->HasChildren()) self(self, record->GetChilds());
      }
    };
    walk(walk, m_wndMenuGrid.GetRecords());
    if (menuModified) savedValue = SaveMenuDataToFile(nullptr);
  }

  int result = 0;
  int err = -1;
  if (OpenConfigDB()) {
    const TCHAR* base = m_pConfig && m_pConfig->web_api_url ? m_pConfig->web_api_url : u"";
    const int scriptType = m_pConfig ? m_pConfig->server_script_type : 0;
    // Room for the base, the path, the extension and no query.
    char groupUrl[1200] = {}, menuUrl[1200] = {};
    StrMakeScriptApiUrl(groupUrl, base, u"app/menu-group-up", scriptType, nullptr, nullptr, nullptr);
    StrMakeScriptApiUrl(menuUrl, base, u"app/menu-up", scriptType, nullptr, nullptr, nullptr);
    result = GfxVexaMenuDataUploadToServer(
        m_pConfigDb, groupUrl, menuUrl, nullptr, m_pConfig ? m_pConfig->b2b_mode : nullptr, m_pUser, appIdx,
        m_pConfig ? m_pConfig->project_idx : 0, version, 1, &err, nullptr, msg, msgLength);
    CloseConfigDB();
  }
  if (saved) *saved = savedValue;
  if (error) *error = err;
  return result;
}

// The version the revision box asks for, or 0 after telling the user why it
// cannot be uploaded (then the focus is on the box).
static int CheckedUploadVersion(CPlugInColDefCore& core) {
  int version = 0;
  const BOOL read = CPlugInColDefCore::ReadUploadVersion(core.m_strRevisionField, &version);
  const int current = core.m_pConfig ? core.m_pConfig->last_version : 0;
  if (read && version > current) return version;
  CString text;
  text.Format(
      u"Cannot upload. \nCurrent Version(%d) must be upper than DB Version(%d).\n\nPlease input new version "
      u"number (must be upper than %d).",
      version, current, current);
  core.ShowMessage(text, u"ERROR", kErrorBox);
  core.FocusRevisionBox();
  return 0;
}

static void RunMenuUpload(CPlugInColDefCore& core, bool all) {
  if (core.UserLevel() < kServerMinLevel) {
    core.ShowMessage(kAuthFailed, u"ERROR", kErrorBox);
    return;
  }
  const int version = CheckedUploadVersion(core);
  if (version < 1) return;
  const int current = core.m_pConfig ? core.m_pConfig->last_version : 0;
  CString question;
  question.Format(
      u"Do you want to upload App-menu/Column Define data to remote server.\nCurrent : %d\nNew Version : "
      u"%d\nRemote data will be replaced with your local menu data.\n\nDo you want to upload?%s",
      current, version, kUploadCaution);
  if (core.ShowMessage(question, u"QUESTION", kQuestionBox) != IDYES) return;
  WaitCursor wait;
  int saved = 0, error = -1;
  TCHAR message[kUploadMessageLength] = {};
  const int result = core.DoDataUpload(all ? 0 : core.m_nMenuType, static_cast<DWORD>(version), &saved, &error, message,
                                       kUploadMessageLength);
  wait.End();
  CString text;
  if (result < 1) {
    text.Format(u"Error : %s", message);
    core.ShowMessage(text, u"ERROR", kErrorBox);
    return;
  }
  if (error != 0)
    text.Format(u"Saved : %d (Revision : %d)\n------------\nSome error(%d) occurred.\nMsg : %s", result, version, error,
                message);
  else
    text.Format(u"Successfully saved: %d (%d) (Revision : %d)", result, saved, version);
  core.ShowMessage(text, u"INFORMATION", kInfoBox);
}

void CPlugInColDefCore::OnBnClickedDataUpload() { RunMenuUpload(*this, false); }

void CPlugInColDefCore::OnBnClickedDataUploadAll() { RunMenuUpload(*this, true); }

void CPlugInColDefCore::OnBnClickedUploadWord() {
  if (UserLevel() < kServerMinLevel) {
    ShowMessage(kAuthFailed, u"ERROR", kErrorBox);
    return;
  }
  const int version = CheckedUploadVersion(*this);
  if (version < 1) return;
  int modified = 0;
  CXTPReportRecords* records = m_wndWordGrid.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CLanguageCodeRecord2*>(records->GetAt(i));
    if (row && row->IsModified()) ++modified;
  }
  const int current = m_pConfig ? m_pConfig->last_version : 0;
  CString question;
  question.Format(
      u"Do you want to upload KEYWORD data to remote server.\nCurrent : %d\nNew Version : %d\nRemote data "
      u"will be replaced with your local menu data.\n\nDo you want to upload?%s",
      current, version, kUploadCaution);
  if (ShowMessage(question, u"QUESTION", kQuestionBox) != IDYES) return;
  if (!OpenConfigDB()) {
    ShowMessage(u"DB-FAILED", u"ERROR", kErrorBox);
    return;
  }
  WaitCursor wait;
  if (modified > 0) SaveLanguageCodeList(m_pConfigDb, 0);
  const std::string url = WordTableAddress();
  const int result = GfxVexaKeywordDataUploadToServer(m_pConfigDb, url.c_str(), m_pUser, m_nMenuType,
                                                      m_pConfig ? m_pConfig->project_idx : 0,
                                                      static_cast<DWORD>(version), nullptr, nullptr, 0);
  wait.End();
  if (result < 1) {
    ShowMessage(u"FAILED", u"ERROR", kErrorBox);
  } else {
    if (m_pConfig) m_pConfig->last_version = version;
    CString text;
    text.Format(u"SUCCESS : (Saved : %d / Modified : %d) ==> %d", result, modified, version);
    ShowMessage(text, u"INFORMATION", kInfoBox);
  }
  CloseConfigDB();
}

// ---- web site ------------------------------------------------------------------------------------

void CPlugInColDefCore::OnWebSiteVisit() {
  if (!m_pUser) return;
  const std::string url = WebSiteAddress();
  if (url.empty()) return;
  const CString address(platform::Utf8ToWide(url).c_str());
  CString question;
  question.Format(u"Do you want to visit your web site?\nUrl = %s\n\nClick Yes, web browser will be opened.",
                  address.GetString());
  if (ShowMessage(question, u"QUESTION", kQuestionBox) != IDYES) return;
  ::ShellExecute(CommandOwner(), u"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- window side ---------------------------------------------------------------------------------

namespace {

// The controls that need a logged-in user (tab control 906 follows the same
// switch but stays on in UI mode 4).
constexpr UINT kLoginControls[] = {
    IDC_COLDEF_WORK_TAB,   IDC_COLDEF_BTN_WEB,         IDC_COLDEF_BTN_SAVE,       IDC_COLDEF_BTN_DELETE,
    IDC_COLDEF_BTN_UPLOAD, IDC_COLDEF_BTN_REFRESH,     IDC_COLDEF_BTN_DOWNLOAD,   IDC_COLDEF_BTN_GENERATE,
    IDC_COLDEF_BTN_SVN,    IDC_COLDEF_REVISION,        IDC_COLDEF_SCREENS,        IDC_COLDEF_TABS,
    IDC_COLDEF_MODULES,    IDC_COLDEF_LBL_COL_COUNT,   IDC_COLDEF_MODULE_CODE,    IDC_COLDEF_KEYWORD,
    IDC_COLDEF_COL_COUNT,  IDC_COLDEF_CHK_SHOW_HIDDEN, IDC_COLDEF_CHK_LEFT_PANEL, IDC_COLDEF_LANGUAGE,
    IDC_COLDEF_MENU_TYPE,
};

void EnableItem(HWND dialog, UINT id, BOOL on) {
  if (HWND item = ::GetDlgItem(dialog, static_cast<int>(id))) ::EnableWindow(item, on);
}

}  // namespace

void CPlugInColDefDlg::ApplyLoginSwitches() {
  if (!m_hWnd) return;
  {
    BOOL loginOn = FALSE, leftTabOn = FALSE;
    if (m_nUIMode == 4) {
      CString title;
      title.Format(u"BX-CodeEditor v1.0 (%hs %hs", __DATE__, __TIME__);
      SetWindowText(title);
      leftTabOn = TRUE;
    } else if (m_pUser && m_pUser->user_idx != 0) {
      // The record is packed: its text is copied out before use.
      TCHAR login[sizeof m_pUser->login_id / sizeof(TCHAR) + 1] = {};
      std::memcpy(login, m_pUser->login_id, sizeof m_pUser->login_id);
      CString title;
      title.Format(u"Plug-in Column Define : %s", login);
      SetWindowText(title);
      loginOn = leftTabOn = TRUE;
    } else {
      SetWindowText(u"Plug-in Column Define");
    }
    EnableItem(m_hWnd, IDC_COLDEF_LEFT_TAB, leftTabOn);
    for (UINT id : kLoginControls) EnableItem(m_hWnd, id, loginOn);
  }
}

void CPlugInColDefDlg::OnBnClickedAppRestart() { RefreshModuleHeaderFiles(m_szLastDir, m_strDllName); }

void CPlugInColDefDlg::RefreshLoginState(IOPVexaPkt_s* packet, LPCTSTR, BYTE kind, int, DWORD) {
  ApplyLoginSwitches();
  TakeModulePacket(packet);
  int tab = -1;
  if (kind != 0) {
    const BOOL leftPanel = (kind & 1) ? TRUE : FALSE;
    m_strCodeField = m_strModuleCode;
    PushControls();
    // The layout step turns the panel over; it starts from the other state
    // so that the panel ends as the kind asks.
    if (m_hWnd) {
      m_bLeftPanel = !leftPanel;
      ResizeCtrlsWithLeftPanel(leftPanel);
    }
    m_bLeftPanel = leftPanel;
    if (kind & 0x20) tab = 1;
  }
  LoadData(0, tab);
}

void CPlugInColDefDlg::OnDownloadReportRequestEdit(NMHDR* header, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(header);
  if (!nm || !nm->pItem) return;
  CXTPReportRow* row = nm->pRow;
  CXTPReportColumn* column = nm->pColumn;
  if (!row || !column) return;
  if (IsFieldCellLocked(row->GetIndex(), column->GetIndex())) nm->bCancel = TRUE;
}

void CPlugInColDefDlg::FocusRevisionBox() {
  if (m_hWnd && m_edtRevision.m_hWnd) m_edtRevision.SetFocus();
}

// ---- commands ------------------------------------------------------------------------------------

namespace {

// The dialog's command route pulls the controls first, so the commands read
// the boxes (the revision above all) as the user left them.
template <void (CPlugInColDefCore::*command)()>
BOOL RunServerCommand(CPlugInColDefDlg& dlg) {
  (dlg.*command)();
  return TRUE;
}

const bool kServerCommandsAdded = CPlugInColDefDlg::AddCommandHandlers({
    {IDC_COLDEF_BTN_DOWNLOAD, BN_CLICKED, &RunServerCommand<&CPlugInColDefCore::OnBnClickedDataDownload>},
    {CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_ALL, BN_CLICKED,
     &RunServerCommand<&CPlugInColDefCore::OnBnClickedDataDownloadAll>},
    {CPlugInColDefDlg::ID_COLDEF_DOWNLOAD_KEYWORDS, BN_CLICKED,
     &RunServerCommand<&CPlugInColDefCore::OnBnClickedDataDownloadKeywords>},
    {CPlugInColDefDlg::ID_COLDEF_UPLOAD_MENU_DATA, BN_CLICKED,
     &RunServerCommand<&CPlugInColDefCore::OnBnClickedDataUpload>},
    {CPlugInColDefDlg::ID_COLDEF_UPLOAD_ALL, BN_CLICKED,
     &RunServerCommand<&CPlugInColDefCore::OnBnClickedDataUploadAll>},
    {CPlugInColDefDlg::ID_COLDEF_UPLOAD_WORDS, BN_CLICKED,
     &RunServerCommand<&CPlugInColDefCore::OnBnClickedUploadWord>},
    {IDC_COLDEF_BTN_WEB, BN_CLICKED, &RunServerCommand<&CPlugInColDefCore::OnWebSiteVisit>},
});

}  // namespace
