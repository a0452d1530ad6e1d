/*
 * Runs a dialog in which a user logs in and then views, edits, saves and fetches notes that are
 * stored enciphered. A successful login deciphers the local copy, and ShowCryptedText spreads it
 * over a grid, one record per note line. GetNotesText gathers the grid back into tab-separated
 * text, which a host callback stores and may hand back enciphered for the server. A nonzero
 * m_loginInfo.user_idx marks a live session, m_stCrypted holds the date needed for deciphering,
 * and m_pNewEntryRecord points at the blank row that waits for a new note. Logging out, hiding and
 * cancelling empty both views through ResetDecryptedText.
 */
#include "pwd_confirm_dlg.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "http_client.h"
#include "http_form.h"
#include "my_report_items.h"
#include "notes_reply.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "report_popups.h"
#include "report_setup.h"
#include "settings_crypted_data.h"
#include "str_date.h"
#include "str_webapi.h"
#include "text_cipher.h"
#include "web_login.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Positions are the layout's (ResizeCtrls); the template only names the controls.
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"User ID :", IDC_PWDDLG_LBL_USER_ID, 0, 0, 40, 12, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_PWDDLG_EDIT_USER_ID, 40, 0, 90, 12, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_STATIC, u"Password :", IDC_PWDDLG_LBL_PASSWORD, 130, 0, 40, 12, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_PWDDLG_EDIT_PASSWORD, 170, 0, 90, 12,
     kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 0},
    {WC_BUTTON, u"로그인", IDC_PWDDLG_BTN_LOGIN, 260, 0, 34, 12, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"최상단에 창 고정", IDC_PWDDLG_CHK_ON_TOP, 140, 13, 60, 11, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_BUTTON, u"서버 데이터 조회", IDC_PWDDLG_BTN_LOAD_SERVER, 203, 13, 60, 12, kChild | WS_TABSTOP | BS_PUSHBUTTON,
     0},
    {WC_BUTTON, u"서버에 저장", IDC_PWDDLG_CHK_SERVER_SAVE, 266, 13, 50, 12, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
     0},
    {WC_BUTTON, u"Save", IDC_PWDDLG_BTN_SAVE, 320, 13, 40, 12, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 360, 0, 40, 12, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_TABCONTROL, u"", IDC_PWDDLG_TAB, 0, 15, 400, 220, kChild | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  420,
                                  240,
                                  u"Data",
                                  nullptr,
                                  0,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
// A static object registers the template, so nothing here has to do so before CDialog is built
// with IDD_PWD_CONFIRM_DLG.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PWD_CONFIRM_DLG), &kTemplate,
                                                       sizeof kTemplate);

constexpr LPCTSTR kProfileSection = u"Settings";
// This entry and the next are read in OnInitDialog and written in OnBnClickedCancel; Hide does not
// write them.
constexpr LPCTSTR kProfileServerSync = u"Crypt-ServerSync";
constexpr LPCTSTR kProfileOnTop = u"Crypt-Wnd-OnTop";
// Table and code pick the record in the local database. The requests to the server name theirs
// "crypted.data" instead.
constexpr LPCTSTR kNotesTable = u"WX_USER_DATA";
constexpr LPCTSTR kNotesCode = u"private.login.info";
constexpr const char* kUserAgent =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kWebApiTimeoutMs = 10000;

// Grid columns of the notes fields (item indexes).
enum : int {
  // A grid column c is field c - kColCode of a note line, so the description, column 17, is f[15]
  // and the first date, column 15, is f[13]. The numbers must stay in step with
  // PWDDLG_GRID_COLUMNS and with the order of the fields in stored notes.
  kColNumber = 1,
  kColCode = 2,
  kColTitle = 3,
  kColKind = 4,
  kColIp = 5,
  kColPassword = 10,
  kColToken = 13,
  kColReturnUrl = 14,
  kColStartDate = 15,
  kColExpiryDate = 16,
  kColDescription = 17,
};
constexpr int kNoteFields = 16;  // columns 2 to 17
// Longest line and field of the notes text, and each field's own limit.
constexpr size_t kLineLimit = 1999;
constexpr size_t kFieldLimit = 999;
// Indexed by field, not by column: entry 0 belongs to column 2 and entry 15 to column 17. Lengths
// count char16_t units, and ShowCryptedText cuts what is longer.
constexpr size_t kFieldLimits[kNoteFields] = {299, 299, 999, 199, 199, 299, 299, 199,
                                              299, 299, 299, 299, 299, 999, 999, 999};

// A text of the dialog's own heap that is overwritten before it goes.
struct WipedText {
  // Owns a zero-terminated buffer that came from malloc, since Reset measures it with strlen and
  // releases it with free. Copying the struct would release the same buffer twice.
  char* text = nullptr;
  int length = 0;
  // Covers early exits and exceptions; callers call Reset themselves when the text should go
  // sooner.
  ~WipedText() { Reset(); }
  void Reset() {
    if (text) {
      // The wipe has to come before free, after which the memory may no longer be touched.
      // OPENSSL_cleanse is used because a plain memset on memory about to be released may be
      // optimised away.
      OPENSSL_cleanse(text, std::strlen(text));
      std::free(text);
    }
    text = nullptr;
    length = 0;
  }
};

void WipeString(std::string& s) {
  // Overwritten before clear, which sets the size to zero and would leave nothing to measure the
  // wipe by.
  if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
  s.clear();
}
void WipeString(std::u16string& s) {
  // The size counts characters, so it is scaled to bytes.
  if (!s.empty()) OPENSSL_cleanse(s.data(), s.size() * sizeof(char16_t));
  s.clear();
}
void WipeCString(CString& s) {
  if (!s.IsEmpty()) {
    // The length is taken before the buffer is opened; ReleaseBuffer(0) then closes it as an empty
    // string.
    const int n = s.GetLength();
    OPENSSL_cleanse(s.GetBuffer(), static_cast<size_t>(n) * sizeof(TCHAR));
    s.ReleaseBuffer(0);
  }
  s.Empty();
}

// The plain text of an enciphered notes text, under the settings key and the
// date of its stamp; null when it does not decipher.
char* Decipher(const char* cipher, const SYSTEMTIME& stamp) {
  // No cipher text gives the same null as a failed deciphering, so callers have one case to
  // handle.
  if (!cipher || !*cipher) return nullptr;
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int length = 0;
  // Year, month and day of the stamp go in, the time of day does not: stamps of 09:00 and 18:00 on
  // one day give the same call. The stamp must therefore be the one that belongs to this cipher
  // text. The result is released with free, through WipedText.
  char* plain = GfxCipherDecrypt2A(cipher, key, &length, stamp.wYear, stamp.wMonth, stamp.wDay, 0, 0, 0, 0, 0, 0,
                                   FALSE);
  // The key is needed for one call and does not outlive it on the stack.
  OPENSSL_cleanse(key, sizeof key);
  return plain;
}

// The whole text of a control.
CString ControlText(const CWnd& control) {
  // A control that has no window yet reads as empty text.
  if (!control.m_hWnd) return CString();
  std::u16string text = control.GetWindowText();
  CString out(text.c_str());
  // The intermediate copy may hold a password, so it is overwritten once the CString has the text.
  WipeString(text);
  return out;
}

// The address of a web-API script. A base without a scheme is an https
// address: the login and the notes never travel in the clear by default.
std::string ScriptUrl(const app_run_setting_s* settings, LPCTSTR path) {
  // An empty result means that no server is set; the callers test for it before they open a
  // connection.
  if (!settings || !settings->web_api_url || !*settings->web_api_url) return {};
  std::u16string base = settings->web_api_url;
  // A base that already names a scheme, plain http included, is left as it is.
  if (base.find(u"://") == std::u16string::npos) base = u"https://" + base;
  // StrMakeScriptApiUrl is given no buffer size, so the room is reserved beforehand: the base in
  // bytes, three bytes for each path character and 64 for what else is added. A base of 30 bytes
  // with the 22 characters of "data/crypted_data_list" gives 30 + 64 + 66 = 160.
  std::string url(platform::WideToAnsi(base).size() + 64 + std::char_traits<char16_t>::length(path) * 3, '\0');
  StrMakeScriptApiUrl(url.data(), base.c_str(), path, settings->server_script_type, nullptr, nullptr, nullptr);
  // Drops the unused tail, so that size() and empty() speak of the address itself.
  url.resize(std::strlen(url.c_str()));
  return url;
}

// Posts the form and reads the reply. The form is freed.
bool PostForReply(const std::string& url, CURL* curl, curl_mime* mime, notes_reply::Reply* reply) {
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  const int ok = GfxHttpPostMimeDataUsingCurl2(url.c_str(), curl, mime, TRUE, &body, &length, &status, nullptr,
                                               nullptr, 0, 0, kWebApiTimeoutMs, nullptr, nullptr, kUserAgent,
                                               nullptr, nullptr);
  // The body is read only after a post that returned 1. Otherwise the caller's reply stays as it
  // was passed in.
  const bool read = ok == 1 && notes_reply::Read(body, length, reply);
  if (body) {
    // Read has copied what it needs into the reply by now, so the raw body with its cipher text
    // can go. The curl handle stays with the caller.
    OPENSSL_cleanse(body, length);
    std::free(body);
  }
  return read;
}

std::u16string Cut(std::u16string s, size_t limit) {
  // Shortens only; a text within the limit comes back unchanged.
  if (s.size() > limit) s.resize(limit);
  return s;
}

std::u16string Trimmed(const std::u16string& s) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  // A text of blanks alone ends with b == e and gives an empty string.
  return s.substr(b, e - b);
}

// The one rule for a note row, on save and on load: a row is a note when a
// field of columns 5 (address) to 14 (return address) or the description
// (trimmed) holds something. Code, title, kind and the two dates alone do not
// make a note. `f` holds the fields of columns 2 to 17.
bool NoteHasData(const std::u16string (&f)[kNoteFields]) {
  // Columns 5 to 14 are f[3] to f[12]. Rows from AddBlankRow are given a code and title at most,
  // so until the user fills in more they do not count as notes and are not written out.
  for (int c = kColIp; c <= kColReturnUrl; ++c)
    if (!f[c - kColCode].empty()) return true;
  return !Trimmed(f[kColDescription - kColCode]).empty();
}

int Box(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) { return ::MessageBox(owner, text, caption, type); }

}  // namespace

// ---- construction -------------------------------------------------------------------------------
CPwdConfirmDlg::CPwdConfirmDlg(CWnd* parent, app_run_setting_s* settings)
    : CDialog(IDD_PWD_CONFIRM_DLG, parent), m_pAppRunSetting(settings) {}

CPwdConfirmDlg::~CPwdConfirmDlg() {
  // Show keeps this flag on its stack while its modal loop runs. Setting it tells Show, once the
  // loop returns, that the object is gone and no member may be touched.
  if (m_pAlive) *m_pAlive = false;
  Clear();
  WipeCString(m_strLoginPwd);
  // The login record is overwritten here too, for a dialog that is deleted without having been
  // closed.
  OPENSSL_cleanse(&m_loginInfo, sizeof m_loginInfo);
}

void CPwdConfirmDlg::Clear() {
  if (m_pCryptedText) std::free(m_pCryptedText);
  // Null again after the free, so that Clear can be called any number of times.
  m_pCryptedText = nullptr;
}

BOOL CPwdConfirmDlg::DestroyWindow() {
  Clear();
  if (m_hWnd) EmptyPlainText();
  // The record belongs to the grid, which goes with the window, so the pointer must not survive
  // it.
  m_pNewEntryRecord = nullptr;
  return CDialog::DestroyWindow();
}

// Binds the template's controls only. The grid and the plain-text view are not in the template;
// OnInitDialog creates them.
void CPwdConfirmDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_PWDDLG_LBL_USER_ID, m_lblUserId);
  DDX_Control(dx, IDC_PWDDLG_LBL_PASSWORD, m_lblPassword);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_PWDDLG_BTN_SAVE, m_btnSave);
  DDX_Control(dx, IDC_PWDDLG_BTN_LOGIN, m_btnLogin);
  DDX_Control(dx, IDC_PWDDLG_CHK_ON_TOP, m_chkOnTop);
  DDX_Control(dx, IDC_PWDDLG_CHK_SERVER_SAVE, m_chkServerSave);
  DDX_Control(dx, IDC_PWDDLG_BTN_LOAD_SERVER, m_btnLoadServer);
  DDX_Control(dx, IDC_PWDDLG_EDIT_USER_ID, m_editUserId);
  DDX_Control(dx, IDC_PWDDLG_EDIT_PASSWORD, m_editPassword);
  DDX_Control(dx, IDC_PWDDLG_TAB, m_wndTab);
}

// ---- setters -----------------------------------------------------------------------------------
void CPwdConfirmDlg::SetLoginId(LPCTSTR id, int) {
  m_strLoginId = id ? id : u"";
  // Before the window exists the id just waits in m_strLoginId, and OnInitDialog puts it into the
  // field.
  if (m_editUserId.m_hWnd) m_editUserId.SetWindowText(m_strLoginId);
}

void CPwdConfirmDlg::SetLoginPwd(LPCTSTR password) {
  // The old password is overwritten before the assignment, which could release its buffer with the
  // text still in it.
  WipeCString(m_strLoginPwd);
  m_strLoginPwd = password ? password : u"";
  // Without a window the member has to keep the password until OnInitDialog moves it into the
  // field.
  if (m_editPassword.m_hWnd) {
    m_editPassword.SetWindowText(m_strLoginPwd);
    WipeCString(m_strLoginPwd);  // the field holds it from here on
  }
}

void CPwdConfirmDlg::SetWndTitle(LPCTSTR title) {
  std::u16string t = title ? title : u"";
  // One element stays free for the terminator, which the memset below provides.
  t = Cut(t, std::size(m_szWndTitle) - 1);
  std::memset(m_szWndTitle, 0, sizeof m_szWndTitle);
  std::copy(t.begin(), t.end(), m_szWndTitle);
  if (m_hWnd) SetWindowText(m_szWndTitle);
}

void CPwdConfirmDlg::SetLoginB2bMode(const char* text) {
  std::memset(m_szB2bMode, 0, sizeof m_szB2bMode);
  // strncpy writes no terminator when the text fills the count; the last byte is then still zero
  // from the memset.
  if (text) std::strncpy(m_szB2bMode, text, sizeof m_szB2bMode - 1);
}

void CPwdConfirmDlg::SetPasswordCheckNotiCallback(CWnd* context, callbackdef_on_work_noti callback, int code,
                                                  int value) {
  // OnBnClickedCancel reports through this callback, and OnBnClickedSave stores through it when no
  // work-ended callback is set.
  m_pPwdCheckContext = context;
  m_pfnPwdCheck = callback;
  m_nPwdCheckCode = code;
  m_nPwdCheckValue = value;
}

void CPwdConfirmDlg::SetWorkEndedNotiCallback(void* context, callbackdef_on_work_noti callback, UINT code) {
  // When set, this callback takes precedence in OnBnClickedSave. It is also the one that can hand
  // back enciphered text for the server.
  m_pWorkEndedContext = context;
  m_pfnWorkEnded = callback;
  m_nWorkEndedCode = code;
}

void CPwdConfirmDlg::SetUserCheckCallback(void* context, callbackdef_on_work_noti callback) {
  m_pUserCheckContext = context;
  m_pfnUserCheck = callback;
}

void CPwdConfirmDlg::SetCryptedText(const char* text, const SYSTEMTIME* stamp, LPCTSTR, int mode, BOOL resetFields) {
  // Frees the old text first, so `text` must not point into m_pCryptedText.
  Clear();
  if (text) m_pCryptedText = strdup(text);
  // Without a stamp the previous one stays in force and will be used to decipher the new text.
  if (stamp) m_stCrypted = *stamp;
  m_nDisplayMode = mode;
  // Nothing is deciphered here in either case. With resetFields the id is put back, while the
  // password and the plain-text view are emptied.
  if (!resetFields) return;
  if (m_editUserId.m_hWnd) m_editUserId.SetWindowText(m_strLoginId);
  if (m_editPassword.m_hWnd) m_editPassword.SetWindowText(u"");
  EmptyPlainText();
  if (m_editPlainText.m_hWnd) m_editPlainText.SetReadOnly(TRUE);
}

// ---- window ------------------------------------------------------------------------------------
int CPwdConfirmDlg::OnCreate(LPCREATESTRUCT cs) {
  const int r = CDialog::OnCreate(cs);
  SetWindowText(u"DATA");
  // WS_EX_APPWINDOW gives the popup its own taskbar button even when it has an owner.
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  CenterWindow();
  return r;
}

BOOL CPwdConfirmDlg::OnInitDialog() {
  // The base class comes first: its data exchange attaches the controls that the lines below use.
  CDialog::OnInitDialog();
  platform::ApplicationProfile& profile = platform::AppProfile();
  // The member's present value is the default, so a missing entry changes nothing.
  m_bServerSave = static_cast<int>(profile.GetProfileInt(kProfileSection, kProfileServerSync, m_bServerSave));
  m_bOnTop = static_cast<int>(profile.GetProfileInt(kProfileSection, kProfileOnTop, m_bOnTop));
  CenterWindow();
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);

  RECT client{};
  GetClientRect(&client);
  // The tab starts at 27 and leaves 24 pixels below it: in a client area 400 high it is 349 high
  // and ends at 376. The max keeps a very low window from giving a negative height. ResizeCtrls
  // uses the same figures, and both must change together.
  m_wndTab.MoveWindow(0, 27, client.right, std::max(0L, static_cast<long>(client.bottom) - 51));
  m_wndTab.InsertItem(0, u"Grid(그리드) View");
  m_wndTab.InsertItem(1, u"Plain Text");

  // The grid and the plain text lie over the tab's page as the dialog's own
  // children, so that their notifications come to the dialog.
  RECT page{0, 0, 10, 10};
  // The page rectangle is a placeholder; ResizeCtrls moves both views to their real place further
  // down.
  GfxInitReportCtrl2(&m_wndReport, page, this, IDC_PWDDLG_GRID, WS_BORDER, 1, 1, 1, 0, 0, 0, -1, -1, 5,
                     PWDDLG_GRID_COLUMNS, 80, u';', 1, 0, 1);
  if (CXTPReportColumn* kind = m_wndReport.GetColumns()->Find(kColKind)) {
    CXTPReportRecordItemEditOptions* options = kind->GetEditOptions();
    options->GetConstraints()->RemoveAll();
    // The position in this list is the number stored in the notes: "SSH-접속" is 2. Reordering or
    // removing entries would change the meaning of notes already saved, whereas appending does
    // not. Entry 0 is the blank one, and GetNotesText writes it as an empty field.
    const LPCTSTR kinds[] = {u"", u"웹-접속", u"SSH-접속", u"FTP-접속", u"메일-서버", u"DB 정보", u"웹하드-로그인",
                             u"일반-로그인"};
    for (DWORD i = 0; i < std::size(kinds); ++i) options->AddConstraint(kinds[i], i);
    options->m_bAllowEdit = TRUE;
    options->m_bConstraintEdit = TRUE;
    // Adds the drop-down button unless the column already has one.
    if (!options->GetButtonCount()) options->AddComboButton();
  }
  m_editPlainText.Create(WS_CHILD | WS_BORDER | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                             ES_WANTRETURN,
                         page, this, IDC_PWDDLG_PLAIN_TEXT);
  // The plain-text view was created without WS_VISIBLE; this starts the dialog on the grid.
  ShowTab(0);

  m_editUserId.SetWindowText(m_strLoginId);
  m_editPassword.SetWindowText(m_strLoginPwd);
  WipeCString(m_strLoginPwd);  // the field holds it from here on
  m_chkOnTop.SetCheck(m_bOnTop ? BST_CHECKED : BST_UNCHECKED);
  // Zero sizes make ResizeCtrls measure the client area itself.
  ResizeCtrls(0, 0);
  SetWindowText(m_szWndTitle);
  m_editPlainText.SetReadOnly(TRUE);
  m_chkServerSave.SetCheck(m_bServerSave ? BST_CHECKED : BST_UNCHECKED);
  UpdateLoginButton();
  // Starts the dialog without a session: both views empty, and tab, save and load disabled until a
  // login succeeds. It has to follow the creation of the controls, since it passes over those
  // without a window.
  ResetDecryptedText(FALSE);
  return TRUE;
}

void CPwdConfirmDlg::ShowTab(int tab) {
  // The selection is set only when it differs, so the handler of a tab change can call this with
  // the page already chosen.
  if (m_wndTab.m_hWnd && m_wndTab.GetCurSel() != tab) m_wndTab.SetCurSel(tab);
  if (m_wndReport.m_hWnd) m_wndReport.ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
  if (m_editPlainText.m_hWnd) m_editPlainText.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

void CPwdConfirmDlg::ResizeCtrls(int width, int height) {
  if (!m_hWnd) return;
  // Besides the explicit call with zeros, this catches the zero size that Windows reports on
  // minimising.
  if (width < 1 || height < 1) {
    RECT r{};
    GetClientRect(&r);
    width = r.right - r.left;
    height = r.bottom - r.top;
  }
  // Painting is held back while the controls move one by one. It must be switched on again before
  // the Invalidate at the end, or the dialog would stay unpainted.
  SendMessage(WM_SETREDRAW, FALSE);
  struct Place {
    CWnd* wnd;
    int x, y, w, h;
  };
  // The save button follows the middle of a wide window but does not go left of 575, because the
  // server check box ends at 480 + 90 = 570. A width of 1200 gives 600, a width of 1000 gives 575.
  const int saveX = width / 2 >= 576 ? width / 2 : 575;
  const Place places[] = {
      {&m_lblUserId, 0, 0, 70, 24},        {&m_editUserId, 70, 0, 166, 24},     {&m_lblPassword, 236, 0, 70, 24},
      {&m_editPassword, 306, 0, 166, 24},  {&m_btnLogin, 472, 0, 60, 24},       {&m_chkOnTop, 250, 24, 110, 22},
      {&m_btnLoadServer, 365, 24, 110, 24}, {&m_chkServerSave, 480, 24, 90, 24}, {&m_btnSave, saveX, 24, 70, 24},
      {&m_wndTab, 0, 27, width, height - 51},
  };
  for (const Place& p : places)
    if (p.wnd->m_hWnd) p.wnd->MoveWindow(p.x, p.y, p.w, std::max(0, p.h));
  if (m_wndTab.m_hWnd) {
    // The tab's page, in the dialog's coordinates.
    RECT page{0, 27, width, 27 + std::max(0, height - 51)};
    // Shrinks the tab's rectangle to the area under its headers. Both views get it, the hidden one
    // too, so that ShowTab has nothing to move.
    m_wndTab.AdjustRect(FALSE, &page);
    for (CWnd* view : {static_cast<CWnd*>(&m_wndReport), static_cast<CWnd*>(&m_editPlainText)})
      if (view->m_hWnd) view->MoveWindow(&page);
  }
  SendMessage(WM_SETREDRAW, TRUE);
  Invalidate();
}

void CPwdConfirmDlg::OnSize(UINT type, int cx, int cy) {
  // Sizes can arrive before the controls exist, which is why ResizeCtrls tests every window
  // handle.
  CDialog::OnSize(type, cx, cy);
  ResizeCtrls(cx, cy);
}

void CPwdConfirmDlg::OnLButtonDown(UINT flags, CPoint point) {
  // Dragged by its body, as by the caption.
  CDialog::OnLButtonDown(flags, point);
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CPwdConfirmDlg::OnWindowPosChanging(WINDOWPOS* pos) { CDialog::OnWindowPosChanging(pos); }

void CPwdConfirmDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CDialog::OnWindowPosChanged(pos);
  // Puts the caller's title back whenever the window is shown, in place of the fixed one from
  // OnCreate.
  if (pos && (pos->flags & SWP_SHOWWINDOW)) SetWindowText(m_szWndTitle);
}

BOOL CPwdConfirmDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    // Enter in either login field works like the login button. It is handled here, before the base
    // class could take the key for the dialog's default button.
    if (msg->wParam == VK_RETURN &&
        (msg->hwnd == m_editUserId.m_hWnd || msg->hwnd == m_editPassword.m_hWnd)) {
      OnBnClickedLogin();
      return TRUE;
    }
    // The grid's own keys (Enter ends an in-place edit, Escape cancels it,
    // Tab moves on) stay the grid's: the dialog must not take them.
    if (m_wndReport.m_hWnd && (msg->hwnd == m_wndReport.m_hWnd || ::IsChild(m_wndReport.m_hWnd, msg->hwnd)))
      return FALSE;
    // Escape outside the grid is swallowed, so it cannot reach the base class as a cancel and end
    // the session by accident.
    if (msg->wParam == VK_ESCAPE) return TRUE;
  } else if (msg->message == WM_CHAR && m_wndReport.m_hWnd &&
             (msg->hwnd == m_wndReport.m_hWnd || ::IsChild(m_wndReport.m_hWnd, msg->hwnd))) {
    return FALSE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// ---- show and hide -----------------------------------------------------------------------------
int CPwdConfirmDlg::Show(CWnd* owner, BOOL modal, int timerMs) {
  // The window must have been created before; Show does not create it.
  if (!m_hWnd) return 0;
  m_pOwnerWnd = owner;
  // A negative period means the last one used: after Show with 5000, a call with -1 starts 5000
  // again. Zero, or 60000 and more, starts no timer.
  if (timerMs < 0) timerMs = m_nTimerPeriod;
  if (timerMs >= 1 && timerMs <= 59999) {
    m_nTimerPeriod = timerMs;
    m_nTimerId = static_cast<int>(SetTimer(1, static_cast<UINT>(timerMs)));
  }
  ShowWindow(SW_SHOW);
  SetActiveWindow(m_hWnd);
  if (!modal) return 0;
  // Kept as a handle because the loop may outlive both this object and the owner's CWnd.
  const HWND ownerWnd = owner ? owner->m_hWnd : nullptr;
  if (ownerWnd) ::EnableWindow(ownerWnd, FALSE);
  // Marks that a loop of Show is running. Hide and OnBnClickedCancel look at it to decide whether
  // there is a loop to end.
  m_nStateFlags |= PWDDLG_STATE_OWN_MODAL_LOOP;
  bool alive = true;
  // An enclosing Show on the same object has its own flag. It is remembered here and either
  // restored or told of the deletion below.
  bool* const outer = m_pAlive;
  m_pAlive = &alive;
  const int result = RunModalLoop(MLF_NOIDLEMSG);
  // Hide and the cancel button end the loop, clear the flag and enable the
  // owner; a loop that ended otherwise (the window destroyed, the object
  // deleted) leaves that to here.
  bool throughHide = false;
  // Members may be used only in this branch. When the destructor has run, the code below works
  // with local variables alone.
  if (alive) {
    m_pAlive = outer;
    // A flag that is already clear means that Hide or OnBnClickedCancel ended the loop and has
    // enabled the owner.
    throughHide = !(m_nStateFlags & PWDDLG_STATE_OWN_MODAL_LOOP);
    m_nStateFlags &= ~PWDDLG_STATE_OWN_MODAL_LOOP;
  } else if (outer) {
    *outer = false;
  }
  // The owner may have been destroyed while the loop ran, hence IsWindow.
  if (!throughHide && ownerWnd && ::IsWindow(ownerWnd)) ::EnableWindow(ownerWnd, TRUE);
  return result;
}

void CPwdConfirmDlg::Hide(BOOL destroy, int result) {
  // A hidden dialog keeps no session and no deciphered notes, as a closed one.
  EndSession();
  // Enabled before this window is hidden: Windows cannot activate a disabled owner and would bring
  // another window to the front.
  if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(TRUE);
  if (m_hWnd) {
    ShowWindow(SW_HIDE);
    KillTimer(1);
  }
  m_nTimerId = 0;
  if (m_nStateFlags & PWDDLG_STATE_OWN_MODAL_LOOP) {
    // Clearing the flag is what tells Show that the owner needs no further care.
    m_nStateFlags &= ~PWDDLG_STATE_OWN_MODAL_LOOP;
    EndModalLoop(result);
  }
  // Destruction comes last, since the steps above still need the window and its controls.
  if (destroy && m_hWnd) DestroyWindow();
}

// ---- closing -----------------------------------------------------------------------------------
void CPwdConfirmDlg::EndSession() {
  // Wiping sets user_idx to zero, which is what "no session" means throughout, so
  // UpdateLoginButton must run after it to show the login caption. The user id stays in its field,
  // while the password field is emptied.
  OPENSSL_cleanse(&m_loginInfo, sizeof m_loginInfo);
  m_bLoggedIn = 0;
  ResetDecryptedText(FALSE);
  if (m_editUserId.m_hWnd) m_editUserId.SetReadOnly(FALSE);
  if (m_editPassword.m_hWnd) {
    m_editPassword.SetReadOnly(FALSE);
    m_editPassword.SetWindowText(u"");
  }
  UpdateLoginButton();
}

void CPwdConfirmDlg::OnBnClickedCancel() {
  // The host hears of the cancel first, while the session and the views are still intact.
  if (m_pfnPwdCheck && m_pPwdCheckContext)
    m_pfnPwdCheck(m_pPwdCheckContext, 1, 0, 0x800000, u"CANCELLED", nullptr, nullptr, nullptr);
  platform::ApplicationProfile& profile = platform::AppProfile();
  // The two check-box settings are stored here from the members, which the click handlers keep up
  // to date.
  profile.WriteProfileInt(kProfileSection, kProfileServerSync, m_bServerSave);
  profile.WriteProfileInt(kProfileSection, kProfileOnTop, m_bOnTop);
  // Closing ends the session: the deciphered notes leave both views.
  EndSession();
  if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(TRUE);
  if (m_nStateFlags & PWDDLG_STATE_OWN_MODAL_LOOP) {
    m_nStateFlags &= ~PWDDLG_STATE_OWN_MODAL_LOOP;
    // In a loop of Show the window is just hidden, so it can be shown again; otherwise the base
    // class closes the dialog.
    EndModalLoop(IDCANCEL);
    ShowWindow(SW_HIDE);
  } else {
    CDialog::OnCancel();
  }
}

// The cancel command and the close box take the same path as the button, so none of them can skip
// the end of the session.
void CPwdConfirmDlg::OnCancel() { OnBnClickedCancel(); }
void CPwdConfirmDlg::OnClose() { OnBnClickedCancel(); }

// ---- commands and notifications ------------------------------------------------------------------
BOOL CPwdConfirmDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Control clicks carry the notification code in the high word; whatever is not handled here goes
  // on to the base class.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDCANCEL: OnBnClickedCancel(); return TRUE;
      case IDC_PWDDLG_BTN_SAVE: OnBnClickedSave(); return TRUE;
      case IDC_PWDDLG_BTN_LOGIN: OnBnClickedLogin(); return TRUE;
      case IDC_PWDDLG_BTN_LOAD_SERVER: OnBnClickedLoadServer(); return TRUE;
      case IDC_PWDDLG_CHK_ON_TOP: OnBnClickedOnTop(); return TRUE;
      case IDC_PWDDLG_CHK_SERVER_SAVE: OnBnClickedServerSave(); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPwdConfirmDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return FALSE;
  // TCN_SELCHANGE comes after the change, so GetCurSel already names the new page.
  if (hdr->idFrom == IDC_PWDDLG_TAB && hdr->code == static_cast<UINT>(TCN_SELCHANGE)) {
    ShowTab(m_wndTab.GetCurSel());
    return TRUE;
  }
  // The grid is a child of the dialog, not of the tab, and so reports here. Each handler sets the
  // result itself.
  if (hdr->idFrom == IDC_PWDDLG_GRID) {
    switch (hdr->code) {
      case XTP_NM_REPORT_INPLACEBUTTONDOWN: _OnReportInPlaceButtonClick(hdr, result); return TRUE;
      case XTP_NM_REPORT_ITEMBUTTONCLICK: _OnReportButtonClick(hdr, result); return TRUE;
      case XTP_NM_REPORT_REQUESTEDIT: _OnReportRequestEdit(hdr, result); return TRUE;
      case XTP_NM_REPORT_VALUECHANGED: _OnReportValueChanged(hdr, result); return TRUE;
      default: break;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CPwdConfirmDlg::OnBnClickedOnTop() {
  // The member is switched and the box is then set from it. OnBnClickedServerSave goes the other
  // way and reads the box.
  m_bOnTop = m_bOnTop ? 0 : 1;
  m_chkOnTop.SetCheck(m_bOnTop ? BST_CHECKED : BST_UNCHECKED);
  ::SetWindowPos(m_hWnd, m_bOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CPwdConfirmDlg::OnBnClickedServerSave() {
  m_bServerSave = m_chkServerSave.GetCheck() == BST_CHECKED ? 1 : 0;
}

// ---- the views ---------------------------------------------------------------------------------
void CPwdConfirmDlg::EmptyPlainText() {
  if (!m_editPlainText.m_hWnd) return;
  m_editPlainText.SetWindowText(u"");
}

void CPwdConfirmDlg::ResetDecryptedText(BOOL enable) {
  EmptyPlainText();
  // Dropped before the records are released, or later comparisons would use a dangling pointer.
  m_pNewEntryRecord = nullptr;
  if (m_wndReport.m_hWnd) {
    m_wndReport.ResetContent();
    m_wndReport.Populate();
  }
  // Login enables these controls one by one when it succeeds; here they are switched as a group
  // with the views.
  for (CWnd* c : {static_cast<CWnd*>(&m_wndTab), static_cast<CWnd*>(&m_btnSave),
                  static_cast<CWnd*>(&m_btnLoadServer)})
    if (c->m_hWnd) c->EnableWindow(enable);
  if (m_wndReport.m_hWnd) m_wndReport.EnableWindow(enable);
  if (m_editPlainText.m_hWnd) m_editPlainText.EnableWindow(enable);
}

CSecretDataItemRecord* CPwdConfirmDlg::AddBlankRow(int number, LPCTSTR code, LPCTSTR title) {
  auto* record = new CSecretDataItemRecord(static_cast<DWORD>(number), code, title);
  // The grid takes over the record. It does not appear until the caller runs Populate, which lets
  // several rows be added for one refresh.
  m_wndReport.AddRecord(record);
  return record;
}

int CPwdConfirmDlg::ShowCryptedText(const char* plain) {
  m_pNewEntryRecord = nullptr;
  if (!m_wndReport.m_hWnd) return 0;
  // FALSE puts off the refresh, which the single Populate at the end does for all rows.
  m_wndReport.ResetContent(FALSE);
  int notes = 0;
  int number = 1;
  if (plain) {
    std::u16string text = platform::AnsiToWide(plain);
    if (m_editPlainText.m_hWnd) m_editPlainText.SetWindowText(text.c_str());
    std::u16string prevCode, prevTitle;
    bool any = false;
    size_t start = 0;
    // The <= lets a last line without a newline through; "A\r\nB" gives the lines "A" and "B".
    while (start <= text.size()) {
      size_t end = text.find(u'\n', start);
      if (end == std::u16string::npos) end = text.size();
      std::u16string line = text.substr(start, end - start);
      start = end + 1;
      // Takes off the CR of the line end only. Any CR inside the line is a break within the
      // description.
      if (!line.empty() && line.back() == u'\r') line.pop_back();
      line = Cut(std::move(line), kLineLimit);
      std::u16string f[kNoteFields];
      size_t pos = 0;
      // Splits at tabs. For "a\tb" the fields are "a" and "b", then pos is 4, past the size of 3,
      // and the loop ends with the other fields empty. Older or shorter lines therefore load, and
      // text beyond the sixteenth field is ignored.
      for (int i = 0; i < kNoteFields && pos <= line.size(); ++i) {
        size_t tab = line.find(u'\t', pos);
        if (tab == std::u16string::npos) tab = line.size();
        f[i] = Cut(line.substr(pos, tab - pos), std::min(kFieldLimit, kFieldLimits[i]));
        pos = tab + 1;
      }
      WipeString(line);
      std::u16string description = Trimmed(f[15]);
      std::u16string withBreaks;
      // Stored breaks are single CRs and the cell wants CR LF, so "a\rb" becomes "a\r\nb".
      // GetNotesText does the reverse.
      for (char16_t c : description) {
        withBreaks += c;
        if (c == u'\r') withBreaks += u'\n';
      }
      // Lines without real content are left out and get no number; their fields are wiped as those
      // of kept lines are.
      if (!NoteHasData(f)) {
        for (auto& s : f) WipeString(s);
        if (end == text.size()) break;
        continue;
      }
      SYSTEMTIME startDate{}, expiryDate{};
      // A date that is empty or that Str2Date does not accept is passed on as null, not as a zero
      // date.
      const bool hasStart = !f[13].empty() && Str2Date(f[13].c_str(), &startDate, 0, 0, nullptr, nullptr) == 1;
      const bool hasExpiry = !f[14].empty() && Str2Date(f[14].c_str(), &expiryDate, 0, 0, nullptr, nullptr) == 1;
      // An empty or non-numeric kind gives 0, the blank entry of the list.
      const int kind = static_cast<int>(std::strtol(platform::WideToAnsi(f[2]).c_str(), nullptr, 10));
      auto* record = new CSecretDataItemRecord(
          static_cast<DWORD>(number++), f[0].c_str(), f[1].c_str(), kind, f[3].c_str(), f[4].c_str(), f[5].c_str(),
          f[6].c_str(), f[7].c_str(), f[8].c_str(), f[9].c_str(), f[10].c_str(), f[11].c_str(), f[12].c_str(),
          hasStart ? &startDate : nullptr, hasExpiry ? &expiryDate : nullptr, withBreaks.c_str());
      m_wndReport.AddRecord(record);
      m_pNewEntryRecord = record;
      ++notes;
      // When code or title changes, the finished group gets a blank row carrying its code and
      // title, ready for another note. Notes titled A, A, B become 1 A, 2 A, 3 B, 4 blank A, 5
      // blank B and 6 empty. A group is a run of neighbouring lines, and one without a title gets
      // no such row here.
      if ((f[0] != prevCode || f[1] != prevTitle) && !prevTitle.empty())
        AddBlankRow(number++, prevCode.c_str(), prevTitle.c_str());
      prevCode = f[0];
      prevTitle = f[1];
      any = true;
      for (auto& s : f) WipeString(s);
      WipeString(withBreaks);
      WipeString(description);
      if (end == text.size()) break;
    }
    WipeString(text);
    // The last group has no successor to trigger its blank row, so it is added after the loop.
    if (any && (!prevCode.empty() || !prevTitle.empty())) AddBlankRow(number++, prevCode.c_str(), prevTitle.c_str());
  }
  // Comes last so that the pointer ends on the wholly empty row, not on the latest note that the
  // loop left in it. With null input this is the grid's only row.
  m_pNewEntryRecord = AddBlankRow(number, u"", u"");
  m_wndReport.Populate();
  return notes;
}

// Builds the text from the grid's records, one line per note in the form ShowCryptedText reads.
// The result is readable plain text, so the caller has to wipe it.
CString CPwdConfirmDlg::GetNotesText() {
  CString out;
  if (!m_wndReport.m_hWnd) return out;
  CXTPReportRecords* records = m_wndReport.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* record = dynamic_cast<CSecretDataItemRecord*>(records->GetAt(i));
    // Records of another type are passed over.
    if (!record) continue;
    std::u16string fields[kNoteFields];
    for (int c = kColCode; c <= kColDescription; ++c) {
      std::u16string& f = fields[c - kColCode];
      if (c == kColKind) {
        const DWORD kind = record->GetOptionsValue(c);
        // Kind 0 stays an empty field, which loads as 0 again.
        if (kind) f = platform::AnsiToWide(std::to_string(kind));
      } else if (c == kColStartDate || c == kColExpiryDate) {
        SYSTEMTIME st{};
        // A cell without a date, or with year 0, stays empty. Others are written without the time,
        // as in "2024-05-07".
        if (record->GetDateValue(c, st) && st.wYear > 0) {
          char date[40];
          std::snprintf(date, sizeof date, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
          f = platform::AnsiToWide(date);
        }
      } else {
        CString value = record->GetTextValue(c);
        f = value.GetString();
        WipeCString(value);
        if (c == kColDescription) {
          // A line break inside the cell goes out as one CR.
          std::u16string cell;
          for (size_t k = 0; k < f.size(); ++k) {
            // A CR before an LF is dropped and the LF becomes a CR, so "a\r\nb" goes out as
            // "a\rb". An LF must not remain, because it would end the note's line on loading.
            if (f[k] == u'\r' && k + 1 < f.size() && f[k + 1] == u'\n') continue;
            cell += f[k] == u'\n' ? u'\r' : f[k];
          }
          WipeString(f);
          f = std::move(cell);
        }
      }
    }
    if (NoteHasData(fields)) {
      for (int k = 0; k < kNoteFields; ++k) {
        // Empty fields keep their tab, so a line has 15 tabs and each field is found again by its
        // position.
        if (k) out += u'\t';
        out += fields[k].c_str();
      }
      out += u"\r\n";
    }
    for (auto& f : fields) WipeString(f);
  }
  return out;
}

// ---- grid notifications ----------------------------------------------------------------------
void CPwdConfirmDlg::ApplyReportRecordChanged(CXTPReportRow* row, CSecretDataItemRecord* record, int) {
  if (!record) return;
  const UINT command = static_cast<UINT>(record->GetPkIndex());
  // A zero result ends the handling here, with no new blank row.
  if (!m_wndReport.SetRecordModified(command, row, record, 1, 0, 0)) return;
  // Edits of ordinary rows need nothing more. When the blank row itself was edited it has become a
  // note, and a new blank row takes its place.
  if (m_pNewEntryRecord && m_pNewEntryRecord != record) return;
  m_pNewEntryRecord = AddBlankRow(0, u"", u"");
  m_wndReport.Populate();
}

void CPwdConfirmDlg::_OnReportValueChanged(NMHDR* nm, LRESULT* result) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  if (result) *result = 0;
  // The notification need not concern a row, and there is nothing to record without one.
  if (!item || !item->pRow) return;
  auto* record = dynamic_cast<CSecretDataItemRecord*>(item->pRow->GetRecord());
  ApplyReportRecordChanged(item->pRow, record, item->pColumn ? item->pColumn->GetItemIndex() : -1);
}

void CPwdConfirmDlg::_OnReportInPlaceButtonClick(NMHDR* nm, LRESULT* result) {
  auto* item = reinterpret_cast<XTP_NM_REPORTINPLACEBUTTON*>(nm);
  if (result) *result = 1;
  if (!item || !item->pRow || !item->pColumn) return;
  const int column = item->pColumn->GetItemIndex();
  // Of the columns with an in-place button, the two dates are handled here.
  if (column != kColStartDate && column != kColExpiryDate) return;
  auto* record = dynamic_cast<CSecretDataItemRecord*>(item->pRow->GetRecord());
  if (!record) return;
  // Asked before the picker opens, so that the answer concerns the row as it was clicked, whatever
  // notifications change the pointer meanwhile.
  const bool wasNewEntry = record == m_pNewEntryRecord;
  const int picked = GfxShowReportCtrlDate(&m_wndReport, static_cast<UINT>(record->GetPkIndex()), item->pRow,
                                           item->pColumn, record, record->GetItem(column));
  // A date picked in the blank row uses that row up, so another is appended, as after a typed
  // value.
  if (picked == 1 && wasNewEntry) {
    m_pNewEntryRecord = AddBlankRow(0, u"", u"");
    m_wndReport.Populate();
  }
  m_wndReport.RedrawControl();
}

void CPwdConfirmDlg::_OnReportButtonClick(NMHDR* nm, LRESULT* result) {
  auto* item = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(nm);
  if (result) *result = 1;
  if (!item || !item->pRow || !item->pColumn) return;
  const int column = item->pColumn->GetItemIndex();
  auto* record = dynamic_cast<CSecretDataItemRecord*>(item->pRow->GetRecord());
  if (!record) return;
  // Same steps as for the in-place button; this notification comes from buttons that belong to the
  // item itself.
  if (column == kColStartDate || column == kColExpiryDate) {
    const bool wasNewEntry = record == m_pNewEntryRecord;
    const int picked = GfxShowReportCtrlDate(&m_wndReport, static_cast<UINT>(record->GetPkIndex()), item->pRow,
                                             item->pColumn, record, record->GetItem(column));
    if (picked == 1 && wasNewEntry) {
      m_pNewEntryRecord = AddBlankRow(0, u"", u"");
      m_wndReport.Populate();
    }
    m_wndReport.RedrawControl();
  } else if (column == kColDescription) {
    // The description may have several lines, so it is edited in a popup.
    GfxShowReportCtrlEditPopup(&m_wndReport, static_cast<UINT>(record->GetPkIndex()), item->pRow, item->pColumn,
                               record, record->GetItem(column), 400, 100, 0);
  }
}

void CPwdConfirmDlg::_OnReportRequestEdit(NMHDR* nm, LRESULT* result) {
  // Every cell the grid allows may be edited.
  (void)nm;
  if (result) *result = 1;
}

// ---- login ---------------------------------------------------------------------------------------
void CPwdConfirmDlg::UpdateLoginButton() {
  // The caption depends on the same user_idx that OnBnClickedLogin tests, so it names what the
  // next click will do. Call this after every change to m_loginInfo.
  if (m_btnLogin.m_hWnd) m_btnLogin.SetWindowText(m_loginInfo.user_idx ? u"로그아웃" : u"로그인");
}

void CPwdConfirmDlg::OnBnClickedLogin() {
  CString id = ControlText(m_editUserId);
  if (id.GetLength() > 50) id.Truncate(50);
  // The whole password, however long: a cut one would check another password.
  CString password = ControlText(m_editPassword);
  m_bLoggedIn = 0;
  int error = 0;
  CString message;
  // The one button serves both ways: with a session it logs out and skips the checks below.
  if (m_loginInfo.user_idx) {
    // Log out: nothing of the session's record stays.
    OPENSSL_cleanse(&m_loginInfo, sizeof m_loginInfo);
    ResetDecryptedText(FALSE);
  } else if (!m_pAppRunSetting || !m_pAppRunSetting->web_api_url || !*m_pAppRunSetting->web_api_url) {
    error = 401;
    message = u"Please enter server web-api url";
  } else if (id.IsEmpty() || password.IsEmpty()) {
    // An empty id or password sends no request; the general message at the end shows the -1.
    error = -1;
  } else {
    int code = 0;
    GfxLoginIdAndPasswordCheck(nullptr, m_pAppRunSetting, &m_loginInfo, 1, 1, 1, 1, "xml", 0,
                               m_pAppRunSetting->sid, 0, 0, 0, m_pAppRunSetting->owner, nullptr, 0, id, password, "",
                               nullptr, nullptr, 0, &code, nullptr, nullptr);
    // The earlier cipher text and both views are emptied before the outcome is examined, so a
    // refused login leaves no notes on screen.
    Clear();
    EmptyPlainText();
    m_pNewEntryRecord = nullptr;
    if (m_wndReport.m_hWnd) m_wndReport.ResetContent();
    // A code of 0 is not enough: the record must also carry a user index, a login id and a level.
    if (code == 0 && m_loginInfo.user_idx && !LOGIN_INFO_GET_W(m_loginInfo, login_id).empty() && m_loginInfo.level) {
      m_wndTab.EnableWindow(TRUE);
      m_btnSave.EnableWindow(TRUE);
      m_btnLoadServer.EnableWindow(TRUE);
      m_wndReport.EnableWindow(TRUE);
      m_editPlainText.EnableWindow(TRUE);
      m_bLoggedIn = 1;
      SYSTEMTIME stamp{};
      char* cipher = nullptr;
      GfxLoadCryptedData(m_pLocalDb, kNotesTable, 1, static_cast<int>(m_loginInfo.user_idx), kNotesCode, &stamp,
                         nullptr, nullptr, &cipher);
      WipedText plain;
      if (cipher && *cipher) {
        // The stamp is taken over only together with a text, as the two belong to each other.
        m_stCrypted = stamp;
        plain.text = Decipher(cipher, stamp);
      }
      std::free(cipher);
      // Runs without a plain text as well, when nothing is stored or deciphering failed; the grid
      // then offers just the blank row.
      ShowCryptedText(plain.text);
      // Wiped now and not at the end of the scope, because the message box below waits for the
      // user.
      plain.Reset();
      UpdateLoginButton();
      Box(m_hWnd, u"로그인 성공했습니다.(Login Successful)", MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
    } else {
      m_bLoggedIn = 0;
      // A refused login keeps nothing the reply may have filled in (tokens, keys).
      OPENSSL_cleanse(&m_loginInfo, sizeof m_loginInfo);
      // 1407 stands in when the check reported no error but the record was incomplete.
      error = code ? code : 1407;
      UpdateLoginButton();
      message.Format(u"Cannot Login(%d). Please retry again.", error);
      EmptyPlainText();
      if (m_editPlainText.m_hWnd) m_editPlainText.SetReadOnly(TRUE);
    }
    // The password leaves the field after each attempt, successful or not.
    m_editPassword.SetWindowText(u"");
    if (m_wndReport.m_hWnd) {
      if (!m_pNewEntryRecord && m_bLoggedIn) ShowCryptedText(nullptr);
      m_wndReport.Populate();
      if (m_pNewEntryRecord) m_pNewEntryRecord->m_vtBookmark.lVal |= MY_REPORT_FLAG_NEWROW;
    }
  }
  WipeCString(password);
  if (error) {
    if (message.IsEmpty()) message.Format(u"Error(%d) is occurred.", error);
    Box(m_hWnd, message, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  }
  // Taken from the record once more, so one place serves login, logout and refusal. While logged
  // in, id and password are locked, which keeps the id used for the server that of the session.
  const BOOL loggedIn = m_loginInfo.user_idx ? TRUE : FALSE;
  if (m_editUserId.m_hWnd) m_editUserId.SetReadOnly(loggedIn);
  if (m_editPassword.m_hWnd) m_editPassword.SetReadOnly(loggedIn);
  if (m_editPlainText.m_hWnd) m_editPlainText.SetReadOnly(!loggedIn);
  UpdateLoginButton();
}

// ---- save ----------------------------------------------------------------------------------------
void CPwdConfirmDlg::OnBnClickedSave() {
  SYSTEMTIME now{};
  // One stamp serves both the callback and the upload. Deciphering depends on the date, so a
  // second clock reading after midnight could give the server a date that does not fit the text.
  GetLocalTime(&now);
  const CString id = ControlText(m_editUserId);
  if (!m_bLoggedIn) {
    Box(m_hWnd, u"Failed\nCode : 403", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  // Read from the box again, so that the choice visible at this moment counts.
  m_bServerSave = m_chkServerSave.GetCheck() == BST_CHECKED ? 1 : 0;
  if (id.IsEmpty() || !m_loginInfo.user_idx || !m_loginInfo.level) return;
  CString notes = GetNotesText();
  Clear();
  int result = 0;
  char* reply = nullptr;
  int replyLength = 0;
  // The work-ended callback is tried first. Both callbacks receive the address of `now` cast to a
  // string pointer and have to cast it back to SYSTEMTIME.
  if (m_pfnWorkEnded) {
    if (Box(m_hWnd, u"Save Data?\n(data will be encrypted safely)", MSGBOX_CAPTION_QUESTION,
            MB_YESNO | MB_ICONQUESTION) == IDYES)
      result = m_pfnWorkEnded(m_pWorkEndedContext, m_nWorkEndedCode, 2, static_cast<int>(m_loginInfo.user_idx),
                              notes, reinterpret_cast<LPCTSTR>(&now), &reply, &replyLength);
    else
      result = -1;
  } else if (m_pfnPwdCheck) {
    // This callback is given no place for a reply. With it `reply` stays null, and a wanted server
    // save is reported as not sent.
    if (Box(m_hWnd, u"Save Data?\n(data will be encrypted)", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
      result = m_pfnPwdCheck(m_pPwdCheckContext, static_cast<UINT>(m_nPwdCheckCode), m_nPwdCheckValue, 0, notes,
                             reinterpret_cast<LPCTSTR>(&now), nullptr, nullptr);
    else
      result = -1;
  } else {
    // Nobody stores the notes: say so rather than report a save.
    WipeCString(notes);
    Box(m_hWnd, u"Nothing was stored.\n(no storage is set for the notes)", MSGBOX_CAPTION_NOTIFICATION,
        MB_OK | MB_ICONWARNING);
    return;
  }
  // The readable text goes before any result is shown, whatever the callback returned.
  WipeCString(notes);
  // 1 means stored locally. The upload is tried only after that, and its failure turns the message
  // into a warning without undoing the local save.
  if (result == 1) {
    CString message = u"Success : Local only saved.";
    bool warn = false;
    if (m_bLoggedIn && m_bServerSave && m_loginInfo.user_idx) {
      if (!reply || !*reply) {
        message = u"Success\nLocal Saved : Success\nServer : NOT SAVED (no encrypted data to send)";
        warn = true;
      } else if (SaveCryptedDataToServer(static_cast<int>(m_loginInfo.user_idx), id, nullptr, &now, reply)) {
        message = u"Success\nLocal Saved : Success\nServer : Saved to server successful";
      } else {
        message = u"Success\nLocal Saved : Success\nServer : FAILED";
        warn = true;
      }
    }
    // The callback allocated the reply with malloc and this method owns it, so both ways out free
    // it.
    std::free(reply);
    Box(m_hWnd, message, warn ? MSGBOX_CAPTION_NOTIFICATION : MSGBOX_CAPTION_INFORMATION,
        MB_OK | (warn ? MB_ICONWARNING : MB_ICONINFORMATION));
    return;
  }
  std::free(reply);
  // The user answered no, which needs no message.
  if (result == -1) return;
  CString message;
  message.Format(u"Failed\nCode : %d", 0);
  Box(m_hWnd, message, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
}

// ---- web API ---------------------------------------------------------------------------------
BOOL CPwdConfirmDlg::LoadCryptedDataFromServer(int userIdx, LPCTSTR userId, LPCTSTR) {
  const std::string url = ScriptUrl(m_pAppRunSetting, u"data/crypted_data_list");
  // The index and id act as a check that a session exists; the request itself identifies the user
  // from m_loginInfo.
  if (url.empty() || !userId || !*userId || userIdx < 1) return FALSE;
  try {
    CURL* curl = curl_easy_init();
    if (!curl) return FALSE;
    curl_mime* mime = curl_mime_init(curl);
    CURL_MIMEADD_TEXTA(mime, "rsp", "json", FALSE);
    GfxHttpFillLoginDataMimePtr(mime, &m_loginInfo, 0, -1, 0, -1, -1, -1, -1, -1);
    CURL_MIMEADD_TEXTW(mime, "b2b", m_pAppRunSetting->b2b_mode, TRUE);
    CURL_MIMEADD_TEXTA(mime, "code", "crypted.data", FALSE);
    notes_reply::Reply reply;
    const bool replied = PostForReply(url, curl, mime, &reply);
    // Released after PostForReply, which has used the handle and freed the form.
    curl_easy_cleanup(curl);
    if (!replied) return FALSE;
    // Kept even when the server reports an error: SaveCryptedDataToServer sends it back as "idx"
    // to name the row.
    if (reply.hasIdx) m_nServerIdx = reply.idx;
    if (!reply.ok) {
      WipeString(reply.cipher);
      return FALSE;
    }
    // The old text is replaced only once a successful reply is there, so a failed request leaves
    // it alone.
    Clear();
    // Success without "crypted_data" leaves m_pCryptedText null, which OnBnClickedLoadServer
    // reports as 403.
    if (!reply.cipher.empty()) m_pCryptedText = strdup(reply.cipher.c_str());
    // A reply without a usable date keeps the earlier stamp for deciphering.
    if (reply.hasStamp) m_stCrypted = reply.stamp;
    WipeString(reply.cipher);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

BOOL CPwdConfirmDlg::SaveCryptedDataToServer(int userIdx, LPCTSTR userId, LPCTSTR, SYSTEMTIME* stamp,
                                             const char* crypted) {
  const std::string url = ScriptUrl(m_pAppRunSetting, u"data/crypted_data_up");
  if (url.empty() || !userId || !*userId || userIdx < 1) return FALSE;
  // An empty "crypted" would replace the stored notes with nothing.
  if (!crypted || !*crypted) return FALSE;
  try {
    CURL* curl = curl_easy_init();
    if (!curl) return FALSE;
    curl_mime* mime = curl_mime_init(curl);
    CURL_MIMEADD_TEXTA(mime, "rsp", "json", FALSE);
    CURL_MIMEADD_TEXTW(mime, "b2b", m_pAppRunSetting->b2b_mode, TRUE);
    GfxHttpFillLoginDataMimePtr(mime, &m_loginInfo, 0, -1, 0, -1, -1, -1, -1, -1);
    // The row number known from the last reply, whether of a load or of a save.
    CURL_MIMEADD_INT(mime, "idx", m_nServerIdx);
    CURL_MIMEADD_TEXTA(mime, "tit", "Crypted Data", FALSE);
    CURL_MIMEADD_TEXTA(mime, "code", "crypted.data", FALSE);
    CURL_MIMEADD_TEXTA(mime, "crypted", crypted, FALSE);
    // Outside these years no "dt" is sent. The form, such as "2024-05-07 09:03:00", is one that
    // notes_reply can read back as "mod_date".
    if (stamp && stamp->wYear >= 1901 && stamp->wYear <= 2899) {
      char dt[80];
      std::snprintf(dt, sizeof dt, "%d-%02d-%02d %02d:%02d:%02d", stamp->wYear, stamp->wMonth, stamp->wDay,
                    stamp->wHour, stamp->wMinute, stamp->wSecond);
      CURL_MIMEADD_TEXTA(mime, "dt", dt, FALSE);
    }
    notes_reply::Reply reply;
    const bool replied = PostForReply(url, curl, mime, &reply);
    curl_easy_cleanup(curl);
    // The outcome of a save lies in the other members, so any cipher text in the reply is dropped
    // at once.
    WipeString(reply.cipher);
    if (!replied) return FALSE;
    if (reply.hasIdx) m_nServerIdx = reply.idx;
    // The post having worked is not enough; the server must also have answered with "err" 0.
    return reply.ok ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
}

void CPwdConfirmDlg::OnBnClickedLoadServer() {
  if (!m_pAppRunSetting || !m_pAppRunSetting->web_api_url || !*m_pAppRunSetting->web_api_url) {
    Box(m_hWnd, u"Please enter server web-api url", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  // Asked because a successful load replaces everything in the grid, unsaved edits included.
  if (Box(m_hWnd, u"서버에서 데이터를 불러올까요?\n현재 입력된 데이터는 삭제됩니다.\n\n진행할까요?",
          MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CString id = ControlText(m_editUserId);
  CString password = ControlText(m_editPassword);
  int code = 0;
  if (!LoadCryptedDataFromServer(static_cast<int>(m_loginInfo.user_idx), id, password)) {
    // The codes tell the stages apart: 402 the request failed, 403 the server had no notes, 407
    // the text did not decipher.
    code = 402;
  } else if (m_pCryptedText && *m_pCryptedText) {
    WipedText plain;
    plain.text = Decipher(m_pCryptedText, m_stCrypted);
    // The grid is refilled only when deciphering worked, so after any failure the present notes
    // stay on screen.
    if (plain.text) {
      ShowCryptedText(plain.text);
      plain.Reset();
      // Marks the blank row as new, as OnBnClickedLogin does after filling the grid.
      if (m_pNewEntryRecord) m_pNewEntryRecord->m_vtBookmark.lVal |= MY_REPORT_FLAG_NEWROW;
      Box(m_hWnd, u"SUCCESS", MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
    } else {
      code = 407;
    }
  } else {
    code = 403;
  }
  WipeCString(password);
  if (code) {
    CString message;
    message.Format(u"서버에서 데이터를 읽어오지 못했습니다.(%d)", code);
    Box(m_hWnd, message, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  }
}
