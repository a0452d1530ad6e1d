// The "PHP 생성" button (1078): its popup (WEB-PHP) of the PHP and SQL
// generator, the SQL splitter and the DB-script text tools. The generator
// itself is window-free (codegen_php.h); this file asks the questions, picks
// the file and tells the result.
#include <string>

#include "app_run_setting.h"
#include "codegen_php.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "str_webapi.h"
#include "vexa_contract.h"

namespace {

using D = CPng9EditorDlg;

const D::CommandRoute kPhpRoutes[] = {
    {1078, &D::OnPhpGenerateBtn},
};

std::u16string EditText(HWND edit) {
  if (!edit) return {};
  const int n = ::GetWindowTextLength(edit);
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  ::GetWindowText(edit, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

std::u16string Trimmed(const std::u16string& s) {
  size_t b = 0, e = s.size();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

void CPng9EditorDlg::OnPhpGenerateBtn() {
  (void)kPhpRoutes;
  const int index = 5;  // "WEB-PHP"
  if (!m_menuPopup.m_hMenu) return;
  HMENU popup = ::GetSubMenu(m_menuPopup.m_hMenu, index);
  if (!popup) return;
  POINT pt{};
  ::GetCursorPos(&pt);
  const UINT chosen =
      static_cast<UINT>(::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr));
  RunPhpMenuCommand(chosen);
}

void CPng9EditorDlg::RunPhpMenuCommand(UINT id) {
  switch (id) {
    case 1079: GeneratePhpFile2(0, PHP_DB_MYSQL, 1); break;
    case 1080: GeneratePhpFile2(PHP_LOGIN_REQUIRED, PHP_DB_MYSQL, 1); break;
    case 1081: GeneratePhpFile2(PHP_LOGIN_REQUIRED | PHP_LOGIN_WORDPRESS, PHP_DB_MYSQL, 1); break;
    case 1082: GeneratePhpFile2(PHP_LOGIN_REQUIRED, PHP_DB_MSSQL, 1); break;
    case 1196: GeneratePhpFile2(PHP_LOGIN_REQUIRED, PHP_DB_POSTGRESQL, 1); break;
    case 1086: SplitSQLFileWithDlg(1); break;
    case 1087: SplitSQLFileWithDlg(0); break;
    case 1088: case 1089: case 1090: case 1091: case 1092: RunDbScriptTextTool(id); break;
    default: break;
  }
}

int CPng9EditorDlg::RunDbScriptTextTool(UINT id) {
  HWND edit = m_pDbScriptEdit ? m_pDbScriptEdit->m_hWnd : nullptr;
  if (!edit) return 0;
  // The tools work on the text as a Windows edit holds it (lines ended by
  // "\r\n"); the edit here keeps bare line feeds.
  std::u16string text;
  for (char16_t c : EditText(edit)) {
    if (c == u'\r') continue;
    if (c == u'\n') text += u'\r';
    text += c;
  }
  const int count = PhpApplyTextTool(static_cast<int>(id), &text);
  if (id != 1092) {
    ::SetWindowText(edit, text.c_str());
    return count;
  }
  if (count >= 1) {
    ::SetWindowText(edit, text.c_str());
    CString message;
    message.Format(u"%d개가 변경되었습니다", count);
    ::MessageBox(m_hWnd, message.GetString(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    ::MessageBox(m_hWnd, u"바뀐것이 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
  }
  return count;
}

std::string CPng9EditorDlg::PhpFieldLabel(const std::string& name) {
  if (!m_pSharedWnds || !m_pSharedWnds->OnNotifyMsg || !m_pSharedWnds->notiwnd) return {};
  const std::u16string wide = platform::Utf8ToWide(name);
  TCHAR out[512] = {};
  int value = 0, ok = 0;
  // Service request, code 0, value 85: the display label of a field name.
  m_pSharedWnds->OnNotifyMsg(m_pSharedWnds->notiwnd, 2, 0, 85, 0, 0, wide.c_str(), nullptr, nullptr, 0, &value, &ok, out,
                             0, 0, nullptr, nullptr, 0);
  out[511] = 0;
  return platform::WideToUtf8(out);
}

int CPng9EditorDlg::GeneratePhpFile2(int login, int db, int listChoice) {
  if (!m_pLoginInfo || m_pLoginInfo->level < 10) {
    if (::MessageBox(m_hWnd,
                     u"등록된 개발자만 사용할 수 있는 기능입니다.\n(This function is for registered developers only)\n\n"
                     u"로그인 할까요?",
                     u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      if (m_pSharedWnds && m_pSharedWnds->OnNotifyMsg && m_pSharedWnds->notiwnd) {
        int value = 0, ok = 0;
        TCHAR out[8] = {};
        m_pSharedWnds->OnNotifyMsg(m_pSharedWnds->notiwnd, 3, 15, 77, 0, 0, nullptr, nullptr, nullptr, 0, &value, &ok,
                                   out, 0, 0, nullptr, nullptr, 0);
      }
    }
    return 0;
  }
  const std::u16string script = Trimmed(EditText(m_pDbScriptEdit ? m_pDbScriptEdit->m_hWnd : nullptr));
  std::string table, fields;
  if (!PhpSplitTableDefinition(platform::WideToUtf8(script), &table, &fields)) {
    if (m_pTab) m_pTab->SetCurSel(2);
    ::MessageBox(m_hWnd, u"DB 스크립트를 입력해 주세요.\n(Please enter table name & field names)", u"ERROR",
                 MB_OK | MB_ICONERROR);
    return 0;
  }
  for (char& c : fields)
    if (c == '`' || c == '[' || c == ']') c = ' ';
  std::u16string shown = platform::Utf8ToWide(fields);
  if (shown.size() > 300) shown.resize(300);
  CString question;
  question.Format(u"PHP file generation.\n--------\nTable Name : %s\nFields : %s--------\n\n\nDo you want to generate php file?",
                  platform::Utf8ToWide(table).c_str(), shown.c_str());
  if (::MessageBox(m_hWnd, question.GetString(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  const std::u16string name = platform::Utf8ToWide(PhpDefaultUpdateName(table));
  CFileDialog dlg(FALSE, u".php", name.c_str(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                  u"PHP Files (*.php)|*.php|C++ Files (*.cpp)|*.cpp|All Files (*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK) return 0;
  const std::u16string path = dlg.GetPathName();
  std::u16string shortName = platform::Utf8ToWide(table);
  for (char16_t& c : shortName)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  if (shortName.rfind(u"wx_", 0) == 0) shortName = shortName.substr(3);
  const int count = GeneratePhpFile(path.c_str(), shortName.c_str(), platform::Utf8ToWide(table).c_str(), nullptr,
                                    platform::Utf8ToWide(fields).c_str(), login, db, listChoice);
  if (count > 0) {
    CString message;
    message.Format(u"파일이 생성되었습니다.\n(Fields are %d count)", count);
    ::MessageBox(m_hWnd, message.GetString(), u"SUCCESS", MB_OK | MB_ICONINFORMATION);
  } else {
    ::MessageBox(m_hWnd, u"파일 생성에 실패했습니다.", u"ERROR", MB_OK | MB_ICONERROR);
  }
  return count;
}

int CPng9EditorDlg::GeneratePhpFile(const TCHAR* path, const TCHAR* shortName, const TCHAR* table,
                                    const TCHAR* secondName, const TCHAR* fields, int login, int db, int listChoice) {
  (void)shortName;
  (void)secondName;
  if (!path || !*path) return 0;
  std::string native = platform::WideToUtf8(path);
  for (char& c : native)
    if (c == '\\') c = '/';
  php_gen_options_s o;
  o.login = login;
  o.db = db;
  o.listChoice = listChoice;
  // The web-API path of each script: its folder's name and file name, lower case.
  auto apiPath = [](const std::string& file) {
    std::string p = file;
    const size_t slash = p.rfind('/');
    const size_t folderStart = slash == std::string::npos ? std::string::npos : p.rfind('/', slash ? slash - 1 : 0);
    std::string folder = slash == std::string::npos ? "" : p.substr(folderStart == std::string::npos ? 0 : folderStart + 1,
                                                                  slash - (folderStart == std::string::npos ? 0 : folderStart + 1));
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    std::string joined = folder.empty() ? name : folder + "/" + name;
    for (char& c : joined) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return joined;
  };
  const php_output_names_s names = PhpOutputNames(native);
  o.updateApiPath = apiPath(names.update);
  o.listApiPath = apiPath(names.list);
  auto url = [&](const std::string& apiFile) {
    std::string keyword = apiFile;
    const size_t dot = keyword.rfind('.');
    if (dot != std::string::npos) keyword.resize(dot);
    char out[2048] = {};
    const TCHAR* base = m_pRunSetting && m_pRunSetting->web_api_url ? m_pRunSetting->web_api_url : u"";
    StrMakeScriptApiUrl(out, base, platform::Utf8ToWide(keyword).c_str(),
                        m_pRunSetting ? static_cast<int>(m_pRunSetting->server_script_type) : static_cast<int>(SCRIPT_TYPE_PHP), nullptr, nullptr, nullptr);
    return std::string(out);
  };
  o.updateUrl = url(o.updateApiPath);
  o.listUrl = url(o.listApiPath);
  if (m_pRunSetting) {
    o.ogTitle = platform::WideToUtf8(m_pRunSetting->web_page_title);
    o.ogDescription = o.ogTitle;
    o.ogImage = platform::WideToUtf8(m_pRunSetting->web_page_img_url);
    o.ogUrl = platform::WideToUtf8(m_pRunSetting->web_domain);
  }
  o.label = [this](const std::string& name) { return PhpFieldLabel(name); };
  return PhpWriteGeneratedFiles(native, table ? platform::WideToUtf8(table) : std::string(),
                                fields ? platform::WideToUtf8(fields) : std::string(), o);
}
