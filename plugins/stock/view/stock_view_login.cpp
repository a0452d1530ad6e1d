// CStockView: broker login, accounts and the daily record.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app_run_setting.h"
#include "host_records.h"
#include "login_rules.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "settings_crypted_data.h"
#include "stock_text.h"
#include "stock_view.h"
#include "str_base64.h"
#include "str_webapi.h"
#include "text_cipher.h"

namespace {

// Options word bits of the login.
constexpr DWORD kOptAutoLogin = 0x80;
constexpr DWORD kOptRealServer = 0x100;
constexpr DWORD kOptSimulatedServer = 0x200;
constexpr DWORD kOptSavePasswords = 0x800;
// Login state word: the broker login is done; a connect request is pending.
constexpr DWORD kLoginStateLoggedIn = 0x2000;
constexpr DWORD kLoginStateConnecting = 0x1000;
// The deposit query queued after the login.
constexpr int32_t kCmdDepositQuery = 6013;
// The settings database row of the daily record.
constexpr int kDailyRecordApp = 1;
// The host's login service and its flag; the host notice of a broker login.
constexpr DWORD kLoginService = 79;
constexpr int kLoginServiceFlags = 32;
// Longest broker user id and name kept (characters).
constexpr size_t kUserTextChars = 59;
// Narrow user id: at most 99 bytes; base64 texts at most 100 characters (75
// bytes of input).
constexpr size_t kNarrowUserIdBytes = 99;
constexpr size_t kBase64InputBytes = talvoro::kIdentityBase64Chars / 4 * 3;
// The account lists the view keeps beside the map.
constexpr size_t kMaxAccounts = 100;
constexpr char16_t kAccountWindowTitle[] = u"계좌비밀번호 입력 (버전: 3.81)";
constexpr char16_t kLoginHelpText[] =
    u"(주)키움증권 Open-API 로그인이 끝났습니다.\n회원 아이디와 비밀번호로 로그인해 주세요.";
// The trade-log line of a removed automatic login.
constexpr int kTradeLogAutoLoginReset = 61;
constexpr int kAutoLoginResetMarker = 33462;

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }

std::u16string Cut(LPCTSTR text, size_t limit) {
  std::u16string out;
  if (!text) return out;
  for (size_t n = 0; n < limit && text[n]; ++n) out.push_back(text[n]);
  return out;
}

// The UTF-8 text cut to at most `bytes` bytes, never inside a character.
std::string CutUtf8(std::string text, size_t bytes) {
  if (text.size() <= bytes) return text;
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string Base64(const std::string& bytes) {
  char* out = nullptr;
  const int n = base64_encode_alloc(bytes.data(), static_cast<int>(bytes.size()), &out);
  std::string result = out && n > 0 ? std::string(out, static_cast<size_t>(n)) : std::string();
  std::free(out);
  return result;
}

std::string Md5Hex(const std::string& text) {
  char out[33] = {};
  MD5EncodeText(text.c_str(), out);
  return out;
}

// A percent-escaped copy (letters, digits, '-' and '_' kept).
std::string Escaped(const std::string& text) {
  char* escaped = nullptr;
  StrReplaceUsingPercentEscapes(text.c_str(), static_cast<int>(text.size()), &escaped, nullptr);
  std::string out = escaped ? escaped : "";
  std::free(escaped);
  return out;
}

void Wipe(std::string* text) {
  if (!text) return;
  volatile char* p = text->data();
  for (size_t i = 0; i < text->size(); ++i) p[i] = 0;
  text->clear();
}

void Wipe(std::u16string* text) {
  if (!text) return;
  volatile char16_t* p = text->data();
  for (size_t i = 0; i < text->size(); ++i) p[i] = 0;
  text->clear();
}

// A heap copy of a text (C heap, the caller frees it).
template <class Char>
Char* HeapCopy(const std::basic_string<Char>& text) {
  auto* copy = static_cast<Char*>(std::calloc(text.size() + 1, sizeof(Char)));
  if (copy && !text.empty()) std::memcpy(copy, text.data(), text.size() * sizeof(Char));
  return copy;
}

// The plain text of a stored record (narrow, the record's code page); empty
// when it does not decipher.
std::string DecipherRecord(const char* record, const SYSTEMTIME& date) {
  if (!record || !record[0]) return {};
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int length = 0;
  char* plain = GfxCipherDecrypt2A(record, key, &length, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  std::memset(key, 0, sizeof key);
  if (!plain) return {};
  const size_t n = length > 0 ? static_cast<size_t>(length) : std::strlen(plain);
  std::string text;
  text.reserve(std::max<size_t>(n, talvoro::kDailyRecordAccountBytes) + 64);
  text.assign(plain, n);
  std::memset(plain, 0, n);
  std::free(plain);
  return text;
}

// The enciphered text of a plain record under the settings key and the date
// (a new C-heap text; null on failure).
char* EncipherRecord(const std::string& plain, const SYSTEMTIME& date) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int length = 0;
  char* cipher =
      GfxCipherEncrypt2A(plain.c_str(), key, &length, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  std::memset(key, 0, sizeof key);
  if (cipher && length <= 0) {
    std::free(cipher);
    cipher = nullptr;
  }
  return cipher;
}

// A regular file (no link) whose folder is the "system" folder inside
// `folder` itself, not one that a link leads elsewhere.
int Box(HWND owner, const std::u16string& text, const char16_t* caption, UINT type) {
  return MessageBox(owner, text.c_str(), caption, type);
}

bool IsFileInFolder(const std::string& native, const std::string& folder) {
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  char* real = ::realpath(folder.c_str(), nullptr);
  const size_t slash = native.find_last_of('/');
  char* parent = slash == std::string::npos ? nullptr : ::realpath(native.substr(0, slash).c_str(), nullptr);
  const bool inside = real && parent && std::string(parent) == std::string(real) + "/system";
  std::free(real);
  std::free(parent);
  return inside;
}

}  // namespace

// ---- the broker login -------------------------------------------------------------------------------

void CStockView::OnBrokerLoginCompleted(LPCTSTR userId, LPCTSTR userName, LPCTSTR accountList, int /*spare*/,
                                        int serverKind) {
  if (!userId || !userId[0]) return;
  // 1. The login state, the user, the accounts.
  m_dwBrokerFlags |= kLoginStateLoggedIn;
  m_requests.m_bConnected = 1;
  m_strAccountList = accountList ? Cut(accountList, 4000) : std::u16string();
  m_strBrokerUserId = Cut(userId, kUserTextChars);
  m_strBrokerUserName = userName && userName[0] ? Cut(userName, kUserTextChars) : m_strBrokerUserId;
  ParseAccountList(m_strAccountList.c_str(), 1);
  // 2. The server kind.
  if (serverKind >= 0) {
    if (serverKind == 2)
      m_dwAccountFlags = (m_dwAccountFlags | kOptSimulatedServer) & ~kOptRealServer;
    else
      m_dwAccountFlags = (m_dwAccountFlags | kOptRealServer) & ~kOptSimulatedServer;
  }
  // 3. The identity texts, the login state, the host's notice, timer 12.
  PrepareLoginQueryTexts();
  m_requests.m_bLoggedIn = 1;
  m_bLoginReported = 1;
  const int kind = ServerKind();
  if (m_hWnd) {
    SendNotifyMsgToMainFrame(3, 7, 1, kind, nullptr, nullptr, nullptr, 0, 0, this, nullptr, 0);
    SetTimer(STOCK_TIMER_SYNC, 200, nullptr);
  }
  // 4. The order panel.
  RefreshOrderAccounts();
  if (m_pOrderDlg) m_pOrderDlg->SetServerTypeLabel(m_dwAccountFlags, nullptr);
  // The account password window's list and user text.
  RefreshAccountInfoDialog();
  // 5. The deposit query two ticks later.
  m_dwBrokerFlags &= ~kLoginStateConnecting;
  m_nCmdCountdown = 2;
  PushCommand(kCmdDepositQuery, true);
  // 6. The host's login window; its answer comes back through OnLoginNotice.
  if (m_hWnd) {
    const DWORD co = m_pLoginInfo ? m_pLoginInfo->com_idx : 0;
    const DWORD uidx = m_pLoginInfo ? m_pLoginInfo->user_idx : 0;
    RunMainFrameFunction(kLoginService, co, uidx, u"로그인", kLoginHelpText, u"공인인증서 암호", nullptr, nullptr,
                         kLoginServiceFlags, 0, this, &CStockView::OnLoginNotice);
  }
}

void CStockView::PrepareLoginQueryTexts() {
  // The broker's id and name are texts from outside: each is cut so that its
  // base64 form fits its field whole.
  const std::string narrowId = CutUtf8(CutUtf8(U8(m_strBrokerUserId), kNarrowUserIdBytes), kBase64InputBytes);
  m_strBrokerIdBase64 = Base64(narrowId);
  m_strBrokerIdBase64Md5 = Md5Hex(m_strBrokerIdBase64);
  m_strBrokerIdMd5 = Md5Hex(narrowId);
  m_strBrokerNameBase64 = Base64(CutUtf8(U8(m_strBrokerUserName), kBase64InputBytes));
  m_strBrokerIdEscaped = Escaped(m_strBrokerIdBase64);
  m_strBrokerNameEscaped = platform::Utf8ToWide(Escaped(m_strBrokerNameBase64));
  m_strBrokerIdQuery = u"uid2=" + platform::Utf8ToWide(m_strBrokerIdEscaped);
}

// ---- the accounts -----------------------------------------------------------------------------------

int CStockView::ParseAccountList(LPCTSTR list, int setCurrent) {
  CSingleLockGuard lock(this);
  FreeAccountMap();
  m_requests.m_arLoginAccounts.clear();
  if (!list) return 0;
  bool cut = false;
  const std::vector<std::u16string> accounts = talvoro::SplitAccountList(list, &cut);
  int parsed = 0;
  for (const std::u16string& account : accounts) {
    std::u16string password;
    bool tooLong = false;
    const bool saved = talvoro::FindSavedAccountPassword(m_strSavedAccountPasswords, account, &password, &tooLong);
    // A damaged saved text ends the list here.
    if (tooLong) break;
    if (parsed == 0 && setCurrent) {
      m_requests.m_strAccount = account.substr(0, talvoro::kCurrentAccountChars);
      m_strAccountLast4 = talvoro::ShortAccountText(m_requests.m_strAccount);
    }
    ++parsed;
    if (FindAccountEntry(account.c_str())) {
      Wipe(&password);
      continue;
    }
    auto* entry = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
    TCHAR* key = HeapCopy(account);
    if (!entry || !key) {
      std::free(entry);
      std::free(key);
      Wipe(&password);
      break;
    }
    entry->text[GROUP_INFO_TEXT_NAME] = HeapCopy(account);
    if (saved) {
      std::string narrow = platform::WideToAnsi(password);
      entry->text_a = HeapCopy(narrow);
      Wipe(&narrow);
    }
    Wipe(&password);
    m_mapAccounts.emplace(key, entry);
    if (m_requests.m_arLoginAccounts.size() < kMaxAccounts) m_requests.m_arLoginAccounts.push_back(account);
  }
  (void)cut;
  return parsed;
}

group_info_s* CStockView::FindAccountEntry(LPCTSTR account) const {
  if (!account) return nullptr;
  const std::u16string wanted(account);
  for (const auto& [key, entry] : m_mapAccounts) {
    const std::u16string have(key ? key : u"");
    if (have.size() == wanted.size() &&
        std::equal(have.begin(), have.end(), wanted.begin(), [](char16_t a, char16_t b) {
          auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
          return lower(a) == lower(b);
        }))
      return entry;
  }
  return nullptr;
}

std::u16string CStockView::ShortAccountText(const std::u16string& account) {
  return talvoro::ShortAccountText(account);
}

void CStockView::SetCurrentAccount(LPCTSTR account, int refresh, int sync, int resetAll) {
  // 1. The account and its short form.
  {
    CSingleLockGuard lock(this);
    m_requests.m_strAccount = account ? Cut(account, talvoro::kCurrentAccountChars) : std::u16string();
    m_strAccountLast4 = talvoro::ShortAccountText(m_requests.m_strAccount);
  }
  // 2. and 3. The holdings count and the tab's caption.
  if (resetAll) m_requests.m_nHoldingsRowTotal = 0;
  if (m_wndListTab.m_hWnd)
    if (CXTPTabManagerItem* item = m_wndListTab.GetItem(1))
      item->SetCaption(talvoro::StockFormat("계좌@%s.%s:%d개(R:%d/%d)", U8(m_strAccountLast4).c_str(),
                                            "보유주식.자동매도", std::max(0, m_requests.m_nHoldingsRowTotal),
                                            m_requests.m_nBalanceRequestCount, m_requests.m_nContinuation)
                           .c_str());
  // 4. The status upload of changed holdings.
  if (sync && m_nFavoritesSyncs >= 0 && (m_nHoldingsModified & 2)) {
    m_nHoldingsModified &= ~2;
    UploadStatus(nullptr, 3, 0, 0, 1, 1, 0);
  }
  // 5. The holdings of the new account.
  if (refresh && m_requests.m_dwHoldingsBusy == 0) ResetHoldings(resetAll ? 3 : 1, 0);
}

void CStockView::ResetAccountState() {
  CSingleLockGuard lock(this);
  for (auto& [option, entry] : m_stocks.TradeOptions())
    if (option) option->set_once = 0;
}

void CStockView::FreeAccountMap() { GfxGroupInfoMapClear(&m_mapAccounts); }

// ---- the daily record -------------------------------------------------------------------------------

int CStockView::CompareDailyRecord(const char* record, const SYSTEMTIME& date, LPCTSTR loginId, LPCTSTR password,
                                   LPCTSTR certPassword) {
  std::u16string plain = talvoro::DecipherDailyLoginRecord(record, date.wYear, date.wMonth, date.wDay);
  if (plain.empty()) return 0;
  int bits = talvoro::DailyLoginRecordMatch(plain, m_nAgc, loginId ? loginId : u"", password ? password : u"",
                                            certPassword ? certPassword : u"");
  Wipe(&plain);
  // A null text is never equal.
  if (!loginId) bits &= ~1;
  if (!password) bits &= ~2;
  if (!certPassword) bits &= ~4;
  return bits;
}

int CStockView::SaveDailyRecord(const SYSTEMTIME& date, int agc, int mode, int /*spare*/, DWORD flags, LPCTSTR loginId,
                                LPCTSTR password, LPCTSTR certPassword, int force) {
  if (!m_pAppSetting) return 0;
  // 1. The login texts, with automatic login only.
  std::u16string id, pw, cert;
  if (flags & kOptAutoLogin) {
    id = Cut(loginId ? loginId : m_szLoginId, talvoro::kDailyRecordLoginChars);
    pw = Cut(password ? password : m_szPassword1, talvoro::kDailyRecordLoginChars);
    cert = Cut(certPassword ? certPassword : m_szPassword2, talvoro::kDailyRecordLoginChars);
  }
  // 2. -1: kept while the user chose automatic login or saved passwords.
  if (mode == -1) mode = (m_dwAccountFlags & (kOptAutoLogin | kOptSavePasswords)) ? 1 : 0;
  // 3. A current record stays.
  const bool hasRecord = m_pAppSetting->crypted_data && m_pAppSetting->crypted_data[0];
  const int same =
      CompareDailyRecord(m_pAppSetting->crypted_data, m_pAppSetting->crypt_time, id.c_str(), pw.c_str(), cert.c_str());
  if (!force && same == 7 && !(mode == 0 && hasRecord)) {
    Wipe(&id);
    Wipe(&pw);
    Wipe(&cert);
    return 1;
  }
  // 4. and 5. The new record (mode 1) or none.
  std::free(m_pAppSetting->crypted_data);
  m_pAppSetting->crypted_data = nullptr;
  if (mode == 1) {
    talvoro::daily_record_fields_s f;
    f.options = flags;
    f.agc = agc;
    f.login_id = platform::WideToAnsi(id);
    f.password = platform::WideToAnsi(pw);
    f.cert_password = platform::WideToAnsi(cert);
    f.machine = m_nMacId;
    f.co = m_nServerCo;
    f.uidx = m_nServerUidx;
    f.login_type = static_cast<int>(m_dwLoginUserType);
    std::string plain = talvoro::BuildDailyRecordText(f);
    Wipe(&f.login_id);
    Wipe(&f.password);
    Wipe(&f.cert_password);
    // The saved account passwords stay in the record while they are kept.
    if (flags & kOptSavePasswords) {
      CSingleLockGuard lock(this);
      talvoro::AppendDailyRecordAccounts(&plain, AccountLines());
    }
    m_pAppSetting->crypted_data = EncipherRecord(plain, date);
    Wipe(&plain);
    m_pAppSetting->crypt_time = date;
  }
  Wipe(&id);
  Wipe(&pw);
  Wipe(&cert);
  // 6. Stored, or removed.
  return StoreDailyRecord(date);
}

std::vector<std::pair<std::string, std::string>> CStockView::AccountLines() const {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& [key, entry] : m_mapAccounts) {
    if (!entry) continue;
    const TCHAR* name = entry->text[GROUP_INFO_TEXT_NAME];
    lines.emplace_back(platform::WideToAnsi(name ? name : u""), entry->text_a ? entry->text_a : "");
  }
  return lines;
}

int CStockView::StoreDailyRecord(const SYSTEMTIME& date) {
  if (!m_pAppSetting) return 0;
  const int result =
      GfxSaveCryptedDataToDbWithTimeA(m_pSettingsDb, kDailyRecordApp, m_pAppSetting->crypted_data, &date, FALSE);
  if (result == 0) return 1;
  m_pAppSetting->change_flags = 1;
  return 0;
}

int CStockView::SaveAccountOptions(int autoLogin, int savePasswords) {
  // 1. The two options and their bits.
  m_nAutoLogin = (m_dwAccountFlags & kOptAutoLogin) ? 1 : 0;
  m_nSavePasswords = (m_dwAccountFlags & kOptSavePasswords) ? 1 : 0;
  if (autoLogin == 0 || autoLogin == 1) m_nAutoLogin = autoLogin;
  if (savePasswords == 0 || savePasswords == 1) m_nSavePasswords = savePasswords;
  m_dwAccountFlags = m_nAutoLogin ? (m_dwAccountFlags | kOptAutoLogin) : (m_dwAccountFlags & ~kOptAutoLogin);
  m_dwAccountFlags =
      m_nSavePasswords ? (m_dwAccountFlags | kOptSavePasswords) : (m_dwAccountFlags & ~kOptSavePasswords);
  m_settings.auto_login_check = m_nAutoLogin ? 1 : 0;
  if (!m_pAppSetting) return 0;
  SYSTEMTIME today{};
  GetLocalTime(&today);
  if (autoLogin == 1) {
    // 2. The stored record's two lines with the new head, then the accounts.
    SYSTEMTIME date = m_pAppSetting->crypt_time;
    std::string plain = DecipherRecord(m_pAppSetting->crypted_data, date);
    if (plain.empty()) {
      plain.reserve(talvoro::kDailyRecordAccountBytes + 64);
      plain = "\n\n";
      date = today;
    } else {
      std::string head = talvoro::DailyRecordWithNewHead(plain, m_dwAccountFlags, m_nAgc);
      Wipe(&plain);
      plain.reserve(talvoro::kDailyRecordAccountBytes + 64);
      plain = head;
      Wipe(&head);
    }
    int count = 0;
    {
      CSingleLockGuard lock(this);
      count = talvoro::AppendDailyRecordAccounts(&plain, AccountLines());
    }
    char* cipher = EncipherRecord(plain, date);
    Wipe(&plain);
    std::free(m_pAppSetting->crypted_data);
    m_pAppSetting->crypted_data = cipher;
    m_pAppSetting->crypt_time = date;
    StoreDailyRecord(date);
    return count;
  }
  if (autoLogin == 0) {
    // 3. Automatic login off: the record goes.
    std::free(m_pAppSetting->crypted_data);
    m_pAppSetting->crypted_data = nullptr;
    StoreDailyRecord(today);
  }
  return 0;
}

// ---- the profile ------------------------------------------------------------------------------------

void CStockView::SaveViewSettings() {
  m_settings.auto_login_check = (m_dwAccountFlags & kOptAutoLogin) ? 1 : 0;
  if (m_wndListTab.m_hWnd) m_settings.tab1_selected = m_wndListTab.GetCurSel();
  if (m_wndLowerTab.m_hWnd) m_settings.tab2_selected = m_wndLowerTab.GetCurSel();
  m_settings.heuristic_mode = m_stockOption.heuristic_trading_mode;
  SaveStockViewSettings(platform::AppProfile(), m_nAgc, m_settings);
}

// ---- the broker's own login state -------------------------------------------------------------------

int CStockView::ResetBrokerAutoLogin(BOOL ask, int cause, int local, int remote) {
  // 1. The file in the broker's folder (dispatch 13); a folder with parent
  // steps names no file.
  const std::u16string folder = BrokerModuleFolder();
  const std::u16string path = talvoro::AutoLoginFilePath(folder);
  // 2. Only a regular file of that name is deleted (not what a link points to).
  if (!path.empty() && IsFileInFolder(platform::NativePath(path), platform::NativePath(folder))) {
    if (ask && Box(m_hWnd, u"자동로그인을 해제 할까요?\n자동로그인을 해제하시면, 모의투자/실전계좌 전환이 가능합니다",
                   MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return 0;
    const std::u16string line =
        talvoro::StockFormat("자동로그인.해제.수행 (원인:%d, 로컬:%d, 리모트:%d)\r\n", cause, local, remote);
    AppendLogText(line.c_str(), 0, 0, 2);
    WriteTradeLogForRecord(kTradeLogAutoLoginReset, nullptr, u"자동로그인.해제.수행", u"", u"", 0,
                           m_requests.m_bPriceSimulation, kAutoLoginResetMarker);
    const int deleted = DeleteFileW(path.c_str()) ? 1 : 0;
    if (ask)
      Box(m_hWnd,
          u"앱을 종료하시고, 재시작 부탁드립니다.\n\n앱 시작시 로그인을 다시 묻습니다.\n모의투자/실전계좌 "
          u"로그인을 잘 선택해 주세요.",
          MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
    return deleted;
  }
  // 3. No such file.
  if (ask) {
    const std::u16string shown = path.empty() ? folder + u"system\\Autologin.dat" : path;
    const std::u16string text =
        u"(주)키움증권 Open-API가 설치되어 있는지 확인 부탁드립니다.\n아래 파일을 "
        u"지워주시면 됩니다.\n\n설정 파일 : " +
        shown + u"\n\n위 파일을 수동으로 지워주세요.";
    Box(m_hWnd, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  }
  return 0;
}

int CStockView::ShowBrokerAccountWindow(int open, int showError) {
  m_requests.m_dwDepositBusy = 0;
  talvoro::BrokerControl* control = m_requests.m_pControl;
  if (!control) {
    if (showError)
      Box(m_hWnd, u"(주)키움증권 Open-API가 설치되어 있는지 확인 부탁드립니다", MSGBOX_CAPTION_ERROR,
          MB_OK | MB_ICONERROR);
    return 0;
  }
  if (m_requests.m_bLoggedIn != 1) {
    if (showError)
      Box(m_hWnd, u"(주)키움증권 Open-API 로그인을 먼저 진행해 주세요", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return 0;
  }
  if (open && !talvoro::BrokerWindows().FindTopLevel(kAccountWindowTitle))
    control->KOA_Functions(u"ShowAccountWindow", u"");
  return 0;
}

// ---- the host's login -------------------------------------------------------------------------------

int CStockView::OnLoginNotice(void* context, int code, DWORD value, LPCTSTR /*text*/, void* data) {
  auto* view = static_cast<CStockView*>(context);
  if (!view) return 0;
  // A login entered in the host's login window is checked with the server.
  if ((code == 77 || code == 79) && data) {
    const auto* request = static_cast<const talvoro::login_check_request_s*>(data);
    return view->LoginToWebApi(request->login_type, request->login_id, request->password, request->password2,
                               request->user_type, request->account_flags, request->status);
  }
  switch (code) {
    case 77:
      view->WriteTradeEvent(u"재로그인", 77);
      return 1;
    case 79:
      view->WriteTradeEvent(value ? u"로그인.성공" : u"로그인.실패", 79);
      if (view->m_hWnd) view->EnableWindow(view->IsUserLoggedIn() ? TRUE : FALSE);
      return 1;
    case 83:
      view->WriteTradeEvent(u"로그아웃", 83);
      return 1;
    default:
      return 0;
  }
}
