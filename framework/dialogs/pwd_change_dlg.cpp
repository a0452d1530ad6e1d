#include "pwd_change_dlg.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "../storage/member_reply.h"
#include "http_client.h"
#include "http_form.h"
#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "str_webapi.h"
#include "xml_reply.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPwdEdit = kChild | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL;
constexpr UINT kStatic = 0xFFFF;
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"You can change password", kStatic, 10, 6, 222, 10, kChild | SS_LEFT, 0},
    {WC_STATIC, u"Current Password", kStatic, 10, 24, 70, 10, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_PWDCHG_EDIT_CURRENT, 82, 22, 100, 12, kPwdEdit, 0},
    {WC_STATIC, u"Max 20 char", kStatic, 186, 24, 50, 10, kChild | SS_LEFT, 0},
    {WC_STATIC, u"New Password", kStatic, 10, 40, 70, 10, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_PWDCHG_EDIT_NEW, 82, 38, 100, 12, kPwdEdit, 0},
    {WC_STATIC, u"Max 20 char", kStatic, 186, 40, 50, 10, kChild | SS_LEFT, 0},
    {WC_STATIC, u"Confirm Password", kStatic, 10, 56, 70, 10, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_PWDCHG_EDIT_CONFIRM, 82, 54, 100, 12, kPwdEdit, 0},
    {WC_STATIC, u"Max 20 char", kStatic, 186, 56, 50, 10, kChild | SS_LEFT, 0},
    {WC_BUTTON, u"Random\nPassword", IDC_PWDCHG_BTN_GENERATE, 10, 76, 60, 24,
     kChild | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0},
    {WC_BUTTON, u"Reset", IDOK, 122, 100, 55, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 181, 100, 55, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME,
                                  0,
                                  0,
                                  0,
                                  242,
                                  122,
                                  u"Password Reset...",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PWD_CHANGE_DLG), &kTemplate,
                                                       sizeof kTemplate);

constexpr const char* kScriptKeyword = "member/pwd_update_ex";
constexpr const char* kUserAgent = "TARVEL-PC-AGENT-TOOL-by HTTP";
constexpr int kTimeoutMs = 50000;

void Wipe(CString& s) {
  if (!s.IsEmpty()) {
    const int n = s.GetLength();
    OPENSSL_cleanse(s.GetBuffer(), static_cast<size_t>(n) * sizeof(TCHAR));
    s.ReleaseBuffer(0);
  }
  s.Empty();
}

void Wipe(std::string& s) {
  if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
  s.clear();
}

// An 8-bit text of the record, up to its NUL or the end of its array.
template <size_t N>
const char* Bounded(const char (&bytes)[N], std::string& holder) {
  holder.assign(bytes, strnlen(bytes, N));
  return holder.c_str();
}

CString FieldText(const CEdit& edit) {
  if (!edit.m_hWnd) return CString();
  std::u16string text = edit.GetWindowText();
  CString out(text.c_str());
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size() * sizeof(char16_t));
  return out;
}

int Stop(LPCTSTR text) { return AfxMessageBox(text, MB_OK | MB_ICONSTOP); }

}  // namespace

CPwdChangeDlg::CPwdChangeDlg(CWnd* parent) : CDialog(IDD_PWD_CHANGE_DLG, parent) {}

CPwdChangeDlg::~CPwdChangeDlg() {
  Wipe(m_strCurPwd);
  Wipe(m_strLoginPwd);
  Wipe(m_strConfirmPwd);
}

BOOL CPwdChangeDlg::DestroyWindow() { return CDialog::DestroyWindow(); }

void CPwdChangeDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_PWDCHG_EDIT_CURRENT, m_editCurrent);
  DDX_Control(dx, IDC_PWDCHG_EDIT_NEW, m_editNew);
  DDX_Control(dx, IDC_PWDCHG_EDIT_CONFIRM, m_editConfirm);
}

void CPwdChangeDlg::SetLoginId(LPCTSTR id) { m_strLoginId = id ? id : u""; }

void CPwdChangeDlg::SetLoginPwd(LPCTSTR password) {
  Wipe(m_strLoginPwd);
  m_strLoginPwd = password ? password : u"";
}

void CPwdChangeDlg::SetWndTitle(LPCTSTR title) {
  m_strWndTitle = title ? title : u"";
  if (m_hWnd) SetWindowText(m_strWndTitle);
}

void CPwdChangeDlg::SetUserCheckCallback(void* context, callbackdef_on_work_noti callback) {
  m_pUserCheckContext = context;
  m_pfnUserCheck = callback;
}

BOOL CPwdChangeDlg::IsManager() const {
  return m_pLoginInfo && m_pLoginInfo->user_type == 2 && m_pLoginInfo->level >= 80;
}

BOOL CPwdChangeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strWndTitle);
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  m_editCurrent.EnableWindow(IsManager() ? FALSE : TRUE);
  return TRUE;
}

BOOL CPwdChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDOK: OnBnClickedOk(); return TRUE;
      case IDC_PWDCHG_BTN_GENERATE: OnBnClickedPwdGenerate(); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPwdChangeDlg::OnClose() { OnCancel(); }

CString CPwdChangeDlg::GeneratePassword() {
  unsigned char bytes[PWDCHG_GENERATED_DIGITS / 2] = {};
  if (RAND_bytes(bytes, static_cast<int>(sizeof bytes)) != 1) return CString();
  static const char16_t kHex[] = u"0123456789abcdef";
  char16_t text[PWDCHG_GENERATED_DIGITS + 1] = {};
  for (size_t i = 0; i < sizeof bytes; ++i) {
    text[2 * i] = kHex[bytes[i] >> 4];
    text[2 * i + 1] = kHex[bytes[i] & 0xF];
  }
  CString out(text);
  OPENSSL_cleanse(bytes, sizeof bytes);
  OPENSSL_cleanse(text, sizeof text);
  return out;
}

void CPwdChangeDlg::OnBnClickedPwdGenerate() {
  CString pwd = GeneratePassword();
  if (pwd.IsEmpty()) return;
  m_editNew.SetWindowText(pwd);
  m_editConfirm.SetWindowText(pwd);
  std::u16string text = u"Generated Password is ";
  text += pwd.GetString();
  text += u"\nKeep & Remember password";
  ::MessageBox(m_hWnd, text.c_str(), MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
  OPENSSL_cleanse(text.data(), text.size() * sizeof(char16_t));
  Wipe(pwd);
}

std::string CPwdChangeDlg::BuildRequestQuery(const CString& current, const CString& fresh,
                                             const CString& confirm) const {
  static const login_info_s kNobody{};
  const login_info_s& user = m_pLoginInfo ? *m_pLoginInfo : kNobody;
  std::string q, holder;
  GfxHttpAppendParamLong(q, "co", static_cast<LONG>(user.com_idx), TRUE);
  GfxHttpAppendParamLong(q, "br", static_cast<LONG>(user.branch_idx), FALSE);
  GfxHttpAppendParam(q, "uid", LOGIN_INFO_GET_W(user, login_id), FALSE);
  GfxHttpAppendParamLong(q, "uidx", static_cast<LONG>(static_cast<int>(user.user_idx)), FALSE);
  GfxHttpAppendParam(q, "uid2", m_strLoginId.GetString(), FALSE);
  GfxHttpAppendParamLong(q, "uidx2", m_nTargetUserIdx, FALSE);
  GfxHttpAppendParamA(q, "tk", Bounded(user.token2, holder), FALSE);
  GfxHttpAppendParamA(q, "cvc", Bounded(user.cvc, holder), FALSE);
  GfxHttpAppendParamA(q, "cvc2", Bounded(user.cvc2, holder), FALSE);
  GfxHttpAppendParam(q, "pwd0", current.GetString(), FALSE);
  GfxHttpAppendParam(q, "pwd", fresh.GetString(), FALSE);
  GfxHttpAppendParam(q, "pwd2", confirm.GetString(), FALSE);
  GfxHttpAppendParamA(q, "rsp", "xml", FALSE);
  Wipe(holder);
  return q;
}

void CPwdChangeDlg::OnBnClickedOk() {
  Wipe(m_strCurPwd);
  Wipe(m_strLoginPwd);
  Wipe(m_strConfirmPwd);
  m_strCurPwd = FieldText(m_editCurrent);
  m_strLoginPwd = FieldText(m_editNew);
  m_strConfirmPwd = FieldText(m_editConfirm);

  if (!IsManager()) {
    const int n = m_strCurPwd.GetLength();
    if (n < PWDCHG_CURRENT_MIN || n > PWDCHG_CURRENT_MAX) {
      Stop(u"IDS_ERR_LOGIN_ID_CHAR_LIMIT");
      return;
    }
  }
  const int n = m_strLoginPwd.GetLength();
  if (n < PWDCHG_NEW_MIN || n > PWDCHG_NEW_MAX) {
    Stop(u"IDS_ERR_LOGIN_PWD_CHAR_LIMIT");
    m_editNew.SetFocus();
    return;
  }
  if (m_strLoginPwd != m_strConfirmPwd) {
    Stop(u"Two password does not match.");
    m_editNew.SetFocus();
    return;
  }
  if (m_nTargetUserIdx < 1) {
    EndDialog(IDOK);
    return;
  }
  if (AfxMessageBox(u"Change Password ?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  int errorNum = -1;
  const app_run_setting_s* settings = m_pAppRunSetting;
  if (settings && settings->web_api_url && *settings->web_api_url) {
    const std::u16string base = settings->web_api_url;
    const std::u16string keyword = platform::AnsiToWide(kScriptKeyword);
    std::string url(base.size() * 3 + keyword.size() + 32, '\0');
    StrMakeScriptApiUrl(url.data(), base.c_str(), keyword.c_str(), settings->server_script_type, nullptr, nullptr,
                        nullptr);
    url.resize(std::strlen(url.c_str()));
    std::string query = BuildRequestQuery(m_strCurPwd, m_strLoginPwd, m_strConfirmPwd);
    std::string request = url + "?" + query;
    Wipe(query);
    char* body = nullptr;
    size_t length = 0;
    int status = 0;
    GfxHttpGetDataUsingCurl(request.c_str(), kTimeoutMs, &body, &length, &status, settings->http_c_api_key,
                            settings->http_c_api_uid, settings->http_c_api_uidx, settings->http_c_api_token, nullptr,
                            nullptr, kUserAgent, nullptr, nullptr);
    Wipe(request);
    // Only a 200 reply is the service's answer; an error page is not read.
    if (status == 200 && body && length > 0) {
      const std::u16string reply = platform::Utf8ToWide(kv_member::ReplyBytesToUtf8(body, length));
      XMLParseResultAndErrorCode(reply.c_str(), 0, &errorNum, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    std::free(body);
  }
  if (errorNum == 0) {
    Stop(u"Successfully Changed.");
    EndDialog(IDOK);
    return;
  }
  Stop(u"IDS_ERR_CANNOT_FIND_USER_ACCOUNT");
}
