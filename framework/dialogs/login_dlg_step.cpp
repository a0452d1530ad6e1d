// CLoginDlg: the login step, the dialog's own check, login parameters and the
// paste of login information (clipboard, file, dropped file).
#include <cstdlib>
#include <cwctype>

#include "choice_helpers.h"
#include "login_dlg.h"
#include "login_skin.h"
#include "login_step.h"
#include <algorithm>
#include <cstring>
#include <iterator>

#include "small_files.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "web_login.h"

namespace {

constexpr const char16_t* kPasteQuestion =
    u"아이디/액세스키/비밀번호/시크릿키를 파싱하여, 붙여넣기 할까요?\n------[형식]---------\n아이디 : user_id\n"
    u"액세스키/비밀번호 : pw_or_access_key\n시크릿키 : secret_key\n---------------\n\n클립보드 내용을 파싱해서, "
    u"붙여넣기 할까요?";
constexpr const char16_t* kPasteBadFormat =
    u"파일이 잘못되었거나, 잘못 복사하셨습니다.\n===========(파일 형태)============\n아이디 : user_id\n"
    u"액세스키/비밀번호 : pw_or_access_key\n시크릿키 : secret_key\n=================================\n총 3개의 "
    u"내용 필요하지만, %d개의 내용이 파싱되었습니다.\n다시 시도해 주세요";
constexpr const char16_t* kPastedFormat = u"%d개의 내용을 파싱하여, 붙여넣기 했습니다.\n확인 후, 로그인 부탁드립니다";
constexpr const char16_t* kShortFormat = u"파싱 데이터가 부족합니다\n(%d개의 내용 파싱)";
constexpr const char16_t* kNoFile = u"파일이 존재하지 않거나, 텍스트 파일이 아닙니다";
constexpr const char16_t* kDropOne = u"텍스트 파일을 드래그 해주세요";

std::u16string Number(int n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

CString WithCount(LPCTSTR format, int count) { return kv_login::FillFormat(format, {Number(count)}); }

// A number field of a parameter text; false when it is empty or no number.
bool ParseNumber(const CString& text, int* value) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  int i = 0, sign = 1;
  if (t[0] == u'-' || t[0] == u'+') {
    sign = t[0] == u'-' ? -1 : 1;
    i = 1;
  }
  long long v = 0;
  bool digits = false;
  for (; i < t.GetLength() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
    digits = true;
    v = v * 10 + (t[i] - u'0');
    if (v > 0x7FFFFFFF) return false;
  }
  if (!digits) return false;
  *value = static_cast<int>(sign * v);
  return true;
}

bool HasTextExtension(const std::u16string& path) {
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || path.find_first_of(u"/\\", dot) != std::u16string::npos) return false;
  std::u16string ext = path.substr(dot + 1);
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext == u"txt" || ext == u"csv";
}

}  // namespace

void CLoginDlg::ReadInputs() {
  kv_login::Wipe(m_strLoginPwd);
  kv_login::Wipe(m_strSubPwd);
  m_strLoginId = m_editLoginId.GetWindowText().c_str();
  std::u16string pwd = m_editLoginPwd.GetWindowText();
  std::u16string sub = m_editSubPwd.GetWindowText();
  m_strLoginPwd = pwd.c_str();
  m_strSubPwd = sub.c_str();
  std::fill(pwd.begin(), pwd.end(), u'\0');
  std::fill(sub.begin(), sub.end(), u'\0');
}

void CLoginDlg::OnBnClickedOk() {
  if (!m_hWnd) return;
  // 1. Inputs.
  ReadInputs();
  m_editLoginId.EnableWindow(TRUE);
  m_editLoginPwd.EnableWindow(TRUE);
  SetWorkStateMsg(u"", FALSE);
  m_strLoginId.Trim();

  // 2. The selected server.
  const int sel = m_comboServer.GetCurSel();
  int index = -1;
  if (m_bFirstItemMode)
    index = sel > 0 ? sel - 1 : -1;
  else
    index = sel;
  m_strSelectedServer = GetServerValue(index);

  // 3., 4. Lengths and characters.
  kv_login::InputLimits limits;
  limits.idMax = m_nMaxIdLen;
  limits.pwdMax = m_nMaxPwdLen;
  CString invalid;
  const kv_login::InputFault fault = kv_login::CheckInput(m_strLoginId, m_strLoginPwd, limits, &invalid);
  if (fault != kv_login::kInputOk) {
    ShowError(kv_login::InputFaultText(fault, {m_pKeywordContext, m_pfnKeyword}, limits, invalid));
    if (fault == kv_login::kPwdLength)
      m_editLoginPwd.SetFocus();
    else
      m_editLoginId.SetFocus();
    return;
  }

  // 5. Flags, login type, agency.
  m_bAutoLogin = m_chkAutoLogin.GetCheck() == BST_CHECKED;
  const int flags = kv_login::MakeLoginFlags(m_bAutoLogin, &m_comboServer);
  m_nLoginType = kv_login::SelectedData(m_comboLoginType, 0);
  const int agency = kv_login::SelectedData(m_comboAgency, m_pAppRunSetting ? m_pAppRunSetting->stock_agency : 0);

  // 6. The check. The id handed on holds at most LOGIN_CHECK_ID_CHARS characters.
  const CString checkId = m_strLoginId.Left(LOGIN_CHECK_ID_CHARS);
  const TCHAR* companyId = m_pAppRunSetting && m_pAppRunSetting->sid ? m_pAppRunSetting->sid : u"";
  m_nResultCode = -1;
  int result = 0;
  const HWND self = m_hWnd;
  if (m_pfnUserCheck) {
    result = m_pfnUserCheck(m_pUserCheckContext, 0, companyId, checkId.GetString(), m_strLoginPwd.GetString(),
                            m_strSubPwd.GetString(), flags, agency, m_nLoginType, m_bAutoLogin ? LOGIN_FLAG_AUTO : 0,
                            1, m_strPastedFile.GetString(), &m_nResultCode);
  } else {
    result = IsUserApproved(0, companyId, checkId.GetString(), m_strLoginPwd.GetString(), m_strSubPwd.GetString(),
                            nullptr, nullptr, nullptr, flags, 0, 0, &m_nResultCode);
  }
  if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;  // the host closed it

  // 7. The passwords never outlive the check.
  ClearPasswords();
  kv_login::Wipe(m_strSubPwd);

  // 8. The result.
  if (result == LOGIN_CHECK_TAKEN_OVER) return;
  if (result == LOGIN_CHECK_OK) {
    m_bAutoLogin = m_chkAutoLogin.GetCheck() == BST_CHECKED;
    if (m_pJoinWnd && ::IsWindow(m_pJoinWnd->GetSafeHwnd())) m_pJoinWnd->ShowWindow(SW_HIDE);
    if (m_bPopupHidden && m_bRestorePopup) {
      kv_login::ShowStartingPopup();
      m_bRestorePopup = FALSE;
    }
    m_bPopupHidden = FALSE;
    SendNoti(true);
    if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;
    EndModal(1);
    EndDialog(IDOK);
    return;
  }
  const CString text = FailureText();
  ShowError(text);
  m_editLoginPwd.SetFocus();
  ClearPasswords();
}

int CLoginDlg::IsUserApproved(int companyIdx, LPCTSTR companyIdSelector, LPCTSTR loginId, LPCTSTR password,
                              LPCTSTR, const char*, const char*, const char*, int loginFlags, int, int,
                              int* resultCode) {
  login_info_s* own = m_pLoginInfo ? &m_pLoginInfo->login[1] : nullptr;
  if (own) {
    own->user_idx = 0;
    own->level = 0;
  }
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s || !s->web_api_url || !*s->web_api_url) {
    if (resultCode) *resultCode = LOGIN_CHECK_NO_WEB_API;
    return LOGIN_CHECK_NO_WEB_API;
  }
  if (!own) {
    if (resultCode) *resultCode = -8;
    return LOGIN_CHECK_FAILED;
  }
  TCHAR work[GFX_ID_CHECK_TEXT_CAPACITY] = {};
  int code = -1;
  char token[sizeof own->token + 1] = {};
  char cvc[sizeof own->cvc + 1] = {};
  char cvc2[sizeof own->cvc2 + 1] = {};
  std::memcpy(token, own->token, sizeof own->token);
  std::memcpy(cvc, own->cvc, sizeof own->cvc);
  std::memcpy(cvc2, own->cvc2, sizeof own->cvc2);
  GfxLoginIdAndPasswordCheck(nullptr, s, own, 1, 1, 1, 1, "json", companyIdx, companyIdSelector, s->stock_agency,
                             static_cast<int>(own->branch_idx), loginFlags, s->owner, work, companyIdx, loginId,
                             password, token, cvc, cvc2, 1, &code, nullptr, nullptr);
  if (own->user_idx == 0) {
    if (resultCode) *resultCode = code;
    return LOGIN_CHECK_FAILED;
  }
  if (loginId) GfxUpdateLoginIdSuffixes(s, loginId);
  return LOGIN_CHECK_OK;
}

int CLoginDlg::SetLoginParams(LPCTSTR text, BOOL apply) {
  std::vector<CString> fields = kv_login::SplitParamFields(text);
  if (!text) return 0;
  const auto field = [&](size_t i) -> const CString* { return i < fields.size() ? &fields[i] : nullptr; };
  if (const CString* f = field(1); f && !f->IsEmpty()) m_strLoginId = *f;
  if (const CString* f = field(2); f && !f->IsEmpty()) {
    kv_login::Wipe(m_strLoginPwd);
    m_strLoginPwd = *f;
  }
  if (const CString* f = field(3); f && !f->IsEmpty()) {
    kv_login::Wipe(m_strSubPwd);
    m_strSubPwd = *f;
  }
  int agency = 0, type = -1;
  const bool hasAgency = field(4) && ParseNumber(*field(4), &agency);
  const bool hasType = field(5) && ParseNumber(*field(5), &type);
  if (apply) {
    if (hasAgency && agency > 0) {
      m_nAgencyIdx = agency;
      if (m_comboAgency.m_hWnd) GfxComboBoxSetCurSelByValue(&m_comboAgency, agency);
    }
    if (hasType && type >= 0) {
      m_nLoginType = type;
      if (m_comboLoginType.m_hWnd) GfxComboBoxSetCurSelByValue(&m_comboLoginType, type);
    }
    if (m_hWnd) {
      m_editLoginId.SetWindowText(m_strLoginId);
      m_editLoginPwd.SetWindowText(m_strLoginPwd);
      m_editSubPwd.SetWindowText(m_strSubPwd);
    }
  }
  const int count = static_cast<int>(fields.size());
  for (CString& f : fields) kv_login::Wipe(f);
  return count;
}

int CLoginDlg::DoPasteByText(LPCTSTR text) {
  CString id, pwd, secret;
  const int count = kv_login::ParseLoginInfo(text, id, pwd, secret);
  SetLoginId(id);
  SetLoginPwd(pwd);
  SetSubPwd(secret);
  kv_login::Wipe(pwd);
  kv_login::Wipe(secret);
  return count;
}

int CLoginDlg::DoPasteByFile(LPCTSTR path, BOOL notify) {
  std::u16string text;
  if (!kv_login::ReadLoginInfoFile(path, text)) {
    if (notify) ShowError(kNoFile);
    return 0;
  }
  const int count = DoPasteByText(text.c_str());
  std::fill(text.begin(), text.end(), u'\0');
  if (count >= 3) m_strPastedFile = path;
  if (notify) {
    if (count > 0)
      ::MessageBox(m_hWnd, WithCount(kPastedFormat, count).GetString(), MSGBOX_CAPTION_INFORMATION,
                   MB_OK | MB_ICONINFORMATION);
    else
      ShowError(WithCount(kShortFormat, count));
  }
  return count;
}

int CLoginDlg::DoPasteText(BOOL fileOnly, BOOL notify) {
  CString id, pwd, secret;
  int count = 0;
  bool fromClipboard = false;
  if (!fileOnly) {
    std::u16string clip = platform::ui::GetClipboardText();
    if (!clip.empty()) {
      count = kv_login::ParseLoginInfo(clip.c_str(), id, pwd, secret);
      fromClipboard = count >= 3;
    }
    std::fill(clip.begin(), clip.end(), u'\0');
  }
  if (count < 3) {
    CFileDialog dlg(TRUE, u"*.txt", u"로그인-정보파일.txt", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    u"Text files (*.txt)|*.txt|All Files (*.*)|*.*||", this);
    if (dlg.DoModal() != IDOK) {
      m_strPastedFile.Empty();
      return 0;
    }
    const std::u16string path = dlg.GetPathName();
    TCHAR a[LOGIN_PASTE_VALUE_CHARS + 1] = {};
    TCHAR b[LOGIN_PASTE_VALUE_CHARS + 1] = {};
    TCHAR c[LOGIN_PASTE_VALUE_CHARS + 1] = {};
    count = GfxParseLoginIdAndPasswordByFile(path.c_str(), a, b, c, LOGIN_PASTE_VALUE_CHARS);
    id = a;
    pwd = b;
    secret = c;
    std::fill(std::begin(b), std::end(b), u'\0');
    std::fill(std::begin(c), std::end(c), u'\0');
    if (count >= 3) m_strPastedFile = path.c_str();
  }
  int result = 0;
  if (count < 3) {
    ShowError(WithCount(kPasteBadFormat, count));
  } else if (!fromClipboard || !notify ||
             ::MessageBox(m_hWnd, kPasteQuestion, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    SetLoginId(id);
    SetLoginPwd(pwd);
    SetSubPwd(secret);
    result = count;
    if (notify)
      ::MessageBox(m_hWnd, WithCount(kPastedFormat, count).GetString(), MSGBOX_CAPTION_INFORMATION,
                   MB_OK | MB_ICONINFORMATION);
  }
  kv_login::Wipe(pwd);
  kv_login::Wipe(secret);
  return result;
}

void CLoginDlg::OnDropFiles(HDROP drop) {
  const UINT n = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  std::u16string path;
  if (n == 1) {
    const UINT length = DragQueryFile(drop, 0, nullptr, 0);
    path.assign(length + 1, u'\0');
    DragQueryFile(drop, 0, path.data(), length + 1);
    path.resize(length);
  }
  DragFinish(drop);
  if (n != 1) {
    ShowError(kDropOne);
    return;
  }
  const int count = HasTextExtension(path) ? DoPasteByFile(path.c_str(), FALSE) : 0;
  if (count > 0)
    ::MessageBox(m_hWnd, WithCount(kPastedFormat, count).GetString(), MSGBOX_CAPTION_INFORMATION,
                 MB_OK | MB_ICONINFORMATION);
  else
    ShowError(WithCount(kShortFormat, count));
}
