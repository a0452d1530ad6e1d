// CStockView: the identity check, the notices, the daily login record and
// the holdings settings sync with the maker's web API.
#include <curl/curl.h>
#include <varnock/stock_records.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "http_form.h"
#include "login_info.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "quote_pages.h"
#include "server_replies.h"
#include "small_files.h"
#include "stock_text.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "toolbar_helpers.h"

namespace {

using talvoro::StockFormat;

constexpr int kIdentityTimeoutMs = 10000;
constexpr int kNoticeTimeoutMs = 3000;
constexpr int kSyncTimeoutMs = 2000;
constexpr int kIdentityRetriesMax = 5;
constexpr UINT kIdentityRetryMs = 10000;
constexpr int kSplitSellCombo = 697;
constexpr int kNoticeWindowSlot = 7;
constexpr int kHoldingsSyncEvent = 43;
constexpr int kOptionChangeEvent = 44;
constexpr int kServerSyncsMax = 1000;
constexpr size_t kLoginTextChars = 59;

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }
std::u16string W(const std::string& text) { return platform::Utf8ToWide(text); }

std::string Md5Of(const std::string& text) {
  char digest[40] = {};
  MD5EncodeText(text.c_str(), digest);
  return digest;
}

// A text into a fixed TCHAR array (cut, terminated).
template <size_t N>
void CopyText(TCHAR (&out)[N], const std::u16string& text) {
  const size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.begin(), n, out);
  std::fill(out + n, out + N, u'\0');
}

// A text into a fixed char array of a packed record (cut, terminated).
void CopyNarrow(char* out, size_t size, const std::string& text) {
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  std::memset(out + n, 0, size - n);
}

void WipeText(std::u16string* text) {
  std::fill(text->begin(), text->end(), u'\0');
  text->clear();
}

// The run settings' heap text, or empty.
std::u16string SettingText(const TCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

std::u16string TimeText(const SYSTEMTIME& t) { return StockFormat("%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond); }

}  // namespace

// ---- the transfer handle and the status text
// --------------------------------------------------------------------

void CStockView::SetOrderPanelStatus(const std::u16string& text) {
  m_strOrderPanelStatus = text;
  if (m_pOrderDlg) m_pOrderDlg->SetStatusText(text);
}

// ---- the identity check
// --------------------------------------------------------------------------------------------

int CStockView::CheckUserIdentity(int agc, int save, int force) {
  if (!force && m_nServerUidx != 0) return 0;
  // 1. The retry marker, the handle, the build text.
  m_bIdentityRetryTimer = 0;
  if (!m_pTransfer) m_pTransfer = curl_easy_init();
  CURL* curl = static_cast<CURL*>(m_pTransfer);
  std::u16string build = m_strBuildStamp;
  std::replace(build.begin(), build.end(), u' ', u'_');

  // 2. The form.
  std::string reply;
  int status = -1;
  int posted = 0;
  const std::string url = WebApiUrl(u"stock/id_check2");
  if (curl && !url.empty()) {
    curl_mime* form = curl_mime_init(curl);
    CURL_MIMEADD_TEXTA(form, "rsp", "json", FALSE);
    if (m_pAppSetting && m_pAppSetting->b2b_mode && m_pAppSetting->b2b_mode[0])
      CURL_MIMEADD_TEXTW(form, "b2b", m_pAppSetting->b2b_mode, TRUE);
    else
      CURL_MIMEADD_TEXTA(form, "b2b", "stock", FALSE);
    CURL_MIMEADD_INT(form, "co", m_nServerCo);
    CURL_MIMEADD_INT(form, "agc", agc);
    CURL_MIMEADD_INT(form, "gdp", m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0);
    CURL_MIMEADD_INT(form, "deployer", m_pAppSetting ? m_pAppSetting->distributor_idx : 0);
    CURL_MIMEADD_INT(form, "uchk", 1);
    CURL_MIMEADD_INT(form, "svr", ServerKind());
    CURL_MIMEADD_INT(form, "acafe", 1);
    CURL_MIMEADD_TEXTA(form, "uid2", m_strBrokerIdBase64.c_str(), FALSE);
    CURL_MIMEADD_TEXTA(form, "uname2", m_strBrokerNameBase64.c_str(), FALSE);
    CURL_MIMEADD_TEXTA(form, "pwd4", m_strBrokerIdBase64.c_str(), FALSE);
    CURL_MIMEADD_TEXTA(form, "pwd5", Md5Of(m_strBrokerIdBase64).c_str(), FALSE);
    CURL_MIMEADD_TEXTA(form, "key", Md5Of(U8(m_strBrokerUserId)).c_str(), FALSE);
    CURL_MIMEADD_TEXTA(form, "tk", "", FALSE);
    CURL_MIMEADD_INT(form, "tkup", 1);
    CURL_MIMEADD_TEXTA(form, "ip", m_szIpAddress, FALSE);
    CURL_MIMEADD_TEXTW(form, "build", build.c_str(), TRUE);
    if (m_pAppSetting) {
      CURL_MIMEADD_TEXTW(form, "ptn_id", SettingText(m_pAppSetting->partner_code).c_str(), TRUE);
      CURL_MIMEADD_TEXTW(form, "app", SettingText(m_pAppSetting->app_pkg_name).c_str(), TRUE);
      CURL_MIMEADD_TEXTW(form, "appver", SettingText(m_pAppSetting->app_version).c_str(), TRUE);
    }
    CURL_MIMEADD_TEXTA(form, "mac", m_szMacAddress, FALSE);
    CURL_MIMEADD_UINT64(form, "macid", m_nMacId);
    CURL_MIMEADD_UINT64(form, "macid2", m_nMacId2);
    posted = WebPostForm(curl, url, form, kIdentityTimeoutMs, &reply, &status);
  }
  m_nIdentityStatus = status;
  m_nIdentityPostResult = posted;

  // 3. The reply.
  m_nSmsUsed = 0;
  m_nSmsRemain = 0;
  m_strMobile.clear();
  int userIndex = 0;
  std::u16string statusText;
  const std::u16string version = m_strVersion;
  if (!reply.empty()) {
    const talvoro::identity_reply_s r = talvoro::ReadIdentityReply(reply.data(), reply.size());
    if (status == 200 && r.err == 0) {
      ApplyIdentityReply(r);
      userIndex = r.idx;
      SYSTEMTIME now{};
      GetLocalTime(&now);
      statusText = StockFormat("SMS 잔여:%d건 / 등급:%d / ", m_nSmsRemain, r.level) +
                   (m_strMobile.empty() ? std::u16string(u"휴대폰 미등록") : u"휴대폰:" + W(m_strMobile)) +
                   u"\r\nDLL-Version: " + version + u" (" + TimeText(now) + u" 확인)";
    } else if (status == 200 && r.err == -1) {
      // A body without the error key is no identity reply at all.
      AppendLogText(u"인증 응답 오류: 알 수 없는 응답 (" + StockFormat("%zu", reply.size()) + u" bytes)", true);
    }
  }
  // 4. The offline text.
  if (statusText.empty())
    statusText =
        StockFormat("※인증 체크중(%d.H:%d/R%d/A%d/S%d/C%d/U%d)\r\nDLL-Version: %s/%s", m_nIdentityRetries, status,
                    posted, agc, ServerKind(), 1, userIndex, U8(version).c_str(), U8(m_strBrokerUserId).c_str());
  // 5. The daily login record.
  if (status == 200 && userIndex > 0 && save) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    SaveDailyRecord(now, m_nAgc, -1, 0, m_dwAccountFlags, m_szLoginId, m_szPassword1, m_szPassword2, 0);
  }
  // 6. The handle, the status text, the retries.
  if (curl) curl_easy_cleanup(curl);
  m_pTransfer = nullptr;
  SetOrderPanelStatus(statusText);
  if (status != 200 && userIndex == 0 && m_nIdentityRetries < kIdentityRetriesMax) {
    ++m_nIdentityRetries;
    m_strPeriodLabel = StockFormat("확인중(%d)", m_nIdentityRetries);
    if (m_pOrderDlg) m_pOrderDlg->SetPeriodText(m_strPeriodLabel);
    if (!m_bIdentityRetryTimer && m_hWnd) {
      SetTimer(STOCK_TIMER_SYNC, kIdentityRetryMs, nullptr);
      m_bIdentityRetryTimer = 1;
    }
  }
  return 0;
}

void CStockView::ApplyIdentityReply(const talvoro::identity_reply_s& r) {
  login_info_s* login = m_pLoginInfo;
  // The user and company index, the application code, the table kind.
  m_nServerCo = r.co;
  m_nServerUidx = r.idx;
  if (login) {
    login->com_idx = static_cast<uint32_t>(r.co);
    if (login->user_idx == 0) login->user_idx = static_cast<uint32_t>(r.idx);
    login->user_idx2 = static_cast<uint32_t>(r.idx);
    if (r.agc > 0) login->app_idx = r.agc;
  }
  if (r.agc > 0 && m_pAppSetting) m_pAppSetting->app_idx = r.agc;
  m_nTableType = r.table_type;
  m_dUsdKrwRate = r.usd_krw_rate;
  m_dBtcKrwRate = r.btc_krw_rate;
  if (r.official_ip.present) m_strOfficialIp = W(r.official_ip.text);
  if (r.google_key.present) m_strSearchAppKey = W(r.google_key.text);
  // The two quote-list pages.
  if (r.kospi_url.present || r.kosdaq_url.present) {
    if (r.kospi_url.present) CopyNarrow(m_szQuoteUrl1, sizeof m_szQuoteUrl1, r.kospi_url.text);
    if (r.kosdaq_url.present) CopyNarrow(m_szQuoteUrl2, sizeof m_szQuoteUrl2, r.kosdaq_url.text);
    HandQuotePagesToFetcher(m_szQuoteUrl1, m_szQuoteUrl2);
  }
  // The SMS gateway (memory only), the sender and the stock pages.
  m_strSmsUser = r.sms_user;
  m_strSmsKey = r.sms_key;
  if (r.sms_tel.present) m_strSmsSender = W(r.sms_tel.text);
  if (r.stock_url.present) m_strInfoUrlDomestic = W(r.stock_url.text);
  if (r.stock_url_d.present) m_strInfoUrlOverseas1 = W(r.stock_url_d.text);
  if (r.stock_url_n.present) m_strInfoUrlOverseas2 = W(r.stock_url_n.text);
  if (r.stock_url_e.present) m_strInfoUrlEtf = W(r.stock_url_e.text);
  if (r.bbs_url.present && !r.bbs_url.text.empty()) m_strBoardUrl = W(r.bbs_url.text);
  m_strMobile = r.tel;
  m_strSmsFooter = r.sms_footer;
  m_strNickName = r.nick_name;
  if (r.eq_mode.present) m_nEqMode = std::atoi(r.eq_mode.text.c_str());
  if (r.homepage.present && !r.homepage.text.empty()) m_strHomeUrl = W(r.homepage.text);
  if (r.band_url.present && !r.band_url.text.empty()) m_strBandUrl = W(r.band_url.text);
  // The web-API token and key of the request headers.
  const std::u16string loginId = login ? LOGIN_INFO_GET_W(*login, login_id) : std::u16string();
  if (r.web_api_token.present) {
    m_nWebApiToken = std::atoi(r.web_api_token.text.c_str());
    if (m_pAppSetting) {
      m_pAppSetting->http_c_api_token = m_nWebApiToken;
      m_pAppSetting->http_c_api_uidx = r.idx;
      CopyText(m_pAppSetting->http_c_api_uid, loginId);
    }
  }
  if (m_pAppSetting) {
    const std::string key = r.web_api_key.present && !r.web_api_key.text.empty()
                                ? r.web_api_key.text
                                : talvoro::DeriveWebApiKey(r.idx, U8(loginId), m_nWebApiToken);
    CopyText(m_pAppSetting->http_c_api_key, W(key));
  }
  if (r.token.present) {
    m_strServerToken = r.token.text;
    if (login) CopyNarrow(login->token, sizeof login->token, r.token.text);
  }
  m_nSmsRemain = r.sms_remain;
  m_nSmsUsed = r.sms_used;
  m_nOwnerCafe = r.o_cafe;
  m_nLeaderCafe = r.leader_cafe;
  m_nAdminCafe = r.admin_cafe;
  m_strMyCafe = W(r.my_cafe);
  m_nMyCafe = r.my_cafe_number;
  m_nServerLevel = r.level;
  if (login) {
    login->level = static_cast<uint8_t>(r.level);
    login->login_level = static_cast<uint8_t>(r.level);
  }
  m_nWorkRole = r.work_role;
  m_nOfficePos = r.office_pos;
  if (r.deployer.present) m_nServerDeployer = std::atoi(r.deployer.text.c_str());
  // The log of the condition searches, the login hook, the toolbar.
  if (m_stockOption.log_write_on) OpenRealtimeSearchLog();
  if (m_fnLoginHook) m_fnLoginHook(m_pAppSetting ? m_pAppSetting->site_idx : 0, m_nAgc, r.idx, loginId);
  RefreshToolbar();
  // The split amounts of combo 697 (after the toolbar refresh, which
  // fills it from its own list).
  if (r.split_sell_on == 1 && !r.split_sell_moneys.empty()) {
    m_arSplitSellMoneys = r.split_sell_moneys;
    std::u16string items;
    for (int amount : r.split_sell_moneys)
      items += StockFormat("%d:", amount) + talvoro::SplitSellItemText(amount) + u";";
    CXTPControls* controls = m_wndToolBar.m_hWnd ? m_wndToolBar.GetControls() : nullptr;
    if (auto* combo =
            controls ? static_cast<CXTPControlComboBox*>(controls->FindControl(xtpControlComboBox, kSplitSellCombo))
                     : nullptr)
      GfxXTPComboBoxResetConstraints(combo, items.c_str(), u';', nullptr, m_settings.split_order_10k, TRUE, -1);
  }
  if (login) {
    const std::u16string phone = W(m_strMobile);
    LOGIN_INFO_SET_W(*login, tel, phone);
    LOGIN_INFO_SET_W(*login, hphone, phone);
  }
}

// ---- the notices
// ----------------------------------------------------------------------------------------------------

int CStockView::FetchNotices(void* transfer, int openPage) {
  const std::string address = WebApiUrl(u"notice/list");
  if (address.empty()) return m_settings.notice_last_index;
  const std::string query = talvoro::NoticeQuery(
      address, m_nAgc, m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0,
      m_pAppSetting ? m_pAppSetting->distributor_idx : 0, talvoro::EscapeExtraQuery(U8(m_strBrokerIdQuery)),
      m_pAppSetting ? SettingText(m_pAppSetting->app_pkg_name) : std::u16string(),
      m_pAppSetting ? SettingText(m_pAppSetting->app_version) : std::u16string(), m_settings.notice_last_index,
      m_settings.notice_mod_time);
  CURL* own = transfer ? nullptr : curl_easy_init();
  std::string reply;
  int status = -1;
  WebGet(transfer ? static_cast<CURL*>(transfer) : own, query, kNoticeTimeoutMs, talvoro::kWebApiAgent, &reply,
         &status);
  if (own) curl_easy_cleanup(own);
  if (status != 200) return m_settings.notice_last_index;

  talvoro::notice_reply_s notices;
  const int error = talvoro::ReadNoticeReply(reply.data(), reply.size(), &notices);
  if (error) {
    AppendLogText(StockFormat("공지사항 응답 오류(%d)", error), true);
    return m_settings.notice_last_index;
  }
  m_strNoticeBaseUrl = notices.base_url;
  if (notices.module_version > 0) {
    m_nNoticeModuleVersion = notices.module_version;
    if (notices.module_version != m_stockOption.module_version_num) m_nModuleUpdateMark = 2;
  }
  if (!notices.url.empty()) m_strNoticeUrl = notices.url;
  if (notices.err == 0 && notices.error_num == 0 && !notices.mod_date.empty() && notices.last_index > 0) {
    m_settings.notice_last_index = notices.last_index;
    m_settings.notice_mod_time = W(notices.mod_date);
    platform::AppProfile().WriteProfileInt(STOCK_PROFILE_SECTION, ProfileKey(u"Stock-Notice-Last-Index").c_str(),
                                           notices.last_index);
    platform::AppProfile().WriteProfileString(STOCK_PROFILE_SECTION, ProfileKey(u"Stock-Notice-Mod-Time").c_str(),
                                              m_settings.notice_mod_time.c_str());
    if (openPage && !m_strNoticeUrl.empty()) ShowServerPage(u"공지사항", m_strNoticeUrl, kNoticeWindowSlot);
  }
  return m_settings.notice_last_index;
}

// ---- the daily login record
// ----------------------------------------------------------------------------------------------

void CStockView::ReadDailyLoginRecord(const char* cipherText, const SYSTEMTIME& date, int* agc) {
  if (agc) *agc = m_nAgc;
  std::u16string plain = talvoro::DecipherDailyLoginRecord(cipherText, date.wYear, date.wMonth, date.wDay);
  talvoro::daily_login_record_s record = talvoro::ParseDailyLoginText(plain);
  WipeText(&plain);
  std::fill(std::begin(m_szLoginId), std::end(m_szLoginId), u'\0');
  std::fill(std::begin(m_szPassword1), std::end(m_szPassword1), u'\0');
  std::fill(std::begin(m_szPassword2), std::end(m_szPassword2), u'\0');
  if (!record.present) {
    // No record of the day: the view's own flags, and the login file with
    // automatic login.
    if (m_dwAccountFlags & STOCK_ACC_AUTO_LOGIN) ReadLoginFile();
    return;
  }
  m_dwAccountFlags = record.flags;
  if (record.has_agc && agc) *agc = record.agc;
  // The login texts only on the PC that wrote them.
  if (m_nMacId != 0 && record.mac == m_nMacId) {
    CopyText(m_szLoginId, record.login_id);
    CopyText(m_szPassword1, record.password1);
    CopyText(m_szPassword2, record.password2);
  }
  if (m_dwAccountFlags & STOCK_ACC_SAVE_PASSWORDS) m_strSavedAccountPasswords = record.accounts;
  WipeText(&record.password1);
  WipeText(&record.password2);
  WipeText(&record.accounts);
}

int CStockView::ReadLoginFile() {
  const std::u16string& path = m_settings.login_file_path;
  if (path.empty()) return 0;
  std::string reason;
  if (!talvoro::IsPrivateLoginFile(platform::NativePath(path), &reason)) {
    // Missing files are quiet; the others are named (never their content).
    if (reason != "missing") AppendLogText(u"로그인 파일 무시: " + W(reason), true);
    return 0;
  }
  TCHAR id[kLoginTextChars + 2] = {};
  TCHAR password1[kLoginTextChars + 2] = {};
  TCHAR password2[kLoginTextChars + 2] = {};
  const int read = GfxParseLoginIdAndPasswordByFile(path.c_str(), id, password1, password2, kLoginTextChars);
  if (read > 0) {
    CopyText(m_szLoginId, id);
    CopyText(m_szPassword1, password1);
    CopyText(m_szPassword2, password2);
  }
  std::fill(std::begin(password1), std::end(password1), u'\0');
  std::fill(std::begin(password2), std::end(password2), u'\0');
  return read > 0 ? 1 : 0;
}

// ---- the holdings settings sync
// ------------------------------------------------------------------------------------------

int CStockView::SyncHoldingsSettings(int type, int resetCaches) {
  // 1. A user, an account, no sync running.
  if (!IsUserLoggedIn() || m_requests.m_strAccount.empty()) return -1;
  int expected = 0;
  if (!m_nHoldingsSyncBusy.compare_exchange_strong(expected, 1)) return -1;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const uint32_t tick = GetTickCount();
  const std::string base = WebApiUrl(u"stock/favor_list");
  if (base.empty()) {
    m_nHoldingsSyncBusy = 0;
    return -1;
  }
  if (!m_bPlainHttpWarned && base.compare(0, 8, "https://") != 0) {
    m_bPlainHttpWarned = 1;
    AppendLogText(u"경고: WEB-API 주소가 암호화되지 않은 http 입니다", true);
  }

  // 2. The holdings settings text when it is to be sent.
  const bool changed = m_nUploadPending == 2;
  std::u16string wide;
  std::string settings64;
  int items = 0;
  if (m_settings.trade_web_sync || changed) {
    char* narrow = nullptr;
    items = BuildHoldingsSettingsText(&wide, &narrow, nullptr, nullptr, 1, nullptr);
    if (narrow) settings64 = narrow;
    std::free(narrow);
  }
  // 3. The daily account sum at its check times.
  static constexpr int kCheckTimes[] = {0, 300, 500, 600, 700, 1200, 1500, 1600, 1700, 2358};
  const std::u16string today = StockFormat("%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
  const int hhmm = now.wHour * 100 + now.wMinute;
  int dailySum = 0;
  if (std::find(std::begin(kCheckTimes), std::end(kCheckTimes), hhmm) != std::end(kCheckTimes) &&
      m_strSyncCheckDate != today) {
    dailySum = 1;
    // At midnight the sum is the day before's: its date stays.
    if (hhmm != 0 || m_strSyncCheckDate.empty()) m_strSyncCheckDate = today;
  }
  const int accountSumOn = m_stockOption.auto_upload_acc_money ? 1 : 0;
  const long long accountSum = accountSumOn ? std::llround(m_dDeposit + m_dHoldingsEvaluation) : 0;
  int holdings = 0;
  int monitored = 0;
  {
    CSingleLockGuard lock(this);
    holdings = static_cast<int>(std::min<size_t>(m_stocks.HoldingCount(), INT32_MAX));
    monitored = static_cast<int>(std::min<size_t>(m_stocks.Monitored().size(), INT32_MAX));
  }
  const int cafe = m_nMyCafe;
  const std::u16string name = m_pLoginInfo ? LOGIN_INFO_GET_W(*m_pLoginInfo, user_name) : std::u16string();
  const std::u16string account = m_requests.m_strAccount;

  // 4. Post the state, or poll.
  if (!m_pTransfer) m_pTransfer = curl_easy_init();
  CURL* curl = static_cast<CURL*>(m_pTransfer);
  std::string reply;
  int status = -1;
  bool sent = false;
  if (items > 0 && curl) {
    sent = changed;
    m_strHoldingsSettingsText = settings64;
    SetOptionText(&m_stockOption.stock_infos, settings64.data(), 1, 0);
    m_nOptionDirty = 2;
    const std::u16string first = wide.substr(0, wide.find(u':'));
    AppendLog(StockFormat("WEB-★%s 고객님(%d), %s 보유종목 설정값 ★(%s.M%d)저장+불러오기(%s)\r\n", U8(name).c_str(),
                          m_nServerUidx, U8(account).c_str(), U8(first).c_str(), items, U8(TimeText(now)).c_str()));
    curl_mime* form = curl_mime_init(curl);
    AddServerFormFields(form, "json");
    CURL_MIMEADD_TEXTA(form, "mac_addr", m_szMacAddress, FALSE);
    CURL_MIMEADD_UINT64(form, "macid", m_nMacId);
    CURL_MIMEADD_UINT64(form, "macid2", m_nMacId2);
    CURL_MIMEADD_INT(form, "tp", type);
    CURL_MIMEADD_INT(form, "cafe", cafe);
    CURL_MIMEADD_INT(form, "cafe_on", 0);
    CURL_MIMEADD_INT(form, "acc_sum_calc", dailySum);
    CURL_MIMEADD_TEXTW(form, "chk_date", m_strSyncCheckDate.c_str(), TRUE);
    CURL_MIMEADD_INT(form, "acc_sum_on", accountSumOn);
    CURL_MIMEADD_TEXTA(form, "acc_sum", std::to_string(accountSum).c_str(), FALSE);
    CURL_MIMEADD_INT(form, "item_cnt", holdings);
    CURL_MIMEADD_INT(form, "pc_on", 1);
    CURL_MIMEADD_INT(form, "pc_time", m_nPcTime + (changed && m_nPcTime > 0 ? 1 : 0));
    CURL_MIMEADD_INT(form, "opt_mod_flag", m_nUploadPending);
    CURL_MIMEADD_TEXTA(form, "stock_infos", settings64.c_str(), FALSE);
    CURL_MIMEADD_TEXTA(form, "buy_on_stocks", m_stockOption.buy_on_stocks ? m_stockOption.buy_on_stocks : "", FALSE);
    CURL_MIMEADD_INT(form, "buy_on_cnt", monitored);
    CURL_MIMEADD_INT(form, "stock_infos_cnt", items);
    CURL_MIMEADD_INT(form, "stock_infos_up", changed ? 1 : 0);
    AddFoundItemFields(form);
    WebPostForm(curl, base, form, kSyncTimeoutMs, &reply, &status);
  } else if (curl) {
    AppendLog(StockFormat("WEB-%s%s 고객님(%d), %s 보유종목 설정값 불러오기\r\n", m_nSyncCount > 0 ? "*" : "",
                          U8(name).c_str(), m_nServerUidx, U8(account).c_str()));
    talvoro::CWebQuery q;
    q.Add("b2b", "stock");
    q.Add("rsp", "json");
    q.AddInt("agc", m_nAgc);
    q.AddInt("gdp", m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0);
    q.AddInt("deployer", m_pAppSetting ? m_pAppSetting->distributor_idx : 0);
    q.AddInt("tp", type);
    q.AddUInt("macid", m_nMacId);
    q.AddUInt("macid2", m_nMacId2);
    q.AddInt("uidx", m_nServerUidx);
    q.AddInt("cafe", cafe);
    q.AddInt("cafe_on", 0);
    q.AddInt("acc_sum_on", accountSumOn);
    q.AddInt("acc_sum_calc", dailySum);
    q.Add("chk_date", U8(m_strSyncCheckDate));
    q.AddDouble("acc_sum", "%f", static_cast<double>(accountSum));
    q.AddInt("item_cnt", holdings);
    q.Add("tk", m_strServerToken);
    q.AddRaw(talvoro::EscapeExtraQuery(U8(m_strBrokerIdQuery)));
    WebGet(curl, base + "?" + q.Text(), kSyncTimeoutMs, talvoro::kWebApiAgent, &reply, &status);
  }
  if (curl) curl_easy_cleanup(curl);
  m_pTransfer = nullptr;
  m_nHoldingsSyncStatus = status;

  // 5. The caches. (The view keeps no search text or code numbers between
  // syncs; nothing to free.)
  (void)resetCaches;

  // 6. The status.
  if (status == 404) AppendLog(u"에러 - WEB-API 설정값 송신 오류\r\n");
  if (status != 200) {
    m_nHoldingsSyncBusy = 0;
    return -1;
  }

  // 7. The reply.
  talvoro::favor_reply_s favor;
  if (!talvoro::ReadFavorReply(reply.data(), reply.size(), &favor)) {
    AppendLogText(StockFormat("보유종목 설정값 응답 오류 (%zu bytes)", reply.size()), true);
    m_nHoldingsSyncBusy = 0;
    return 0;
  }
  if (!m_bHoldingsSyncEventWritten) {
    m_bHoldingsSyncEventWritten = 1;
    WriteTradeEvent(u"보유종목 설정값 조회", kHoldingsSyncEvent);
    AppendLog(u"보유종목 설정값.조회\r\n");
  }
  m_nTradeSync = favor.trade_sync;

  // 8. The items.
  int64_t applied = favor.sync_time;
  for (const talvoro::favor_item_s& item : favor.items) {
    const int stamp = static_cast<int>(std::min<int64_t>(item.mod_time, INT32_MAX));
    if (!item.stock_infos.empty()) {
      if (item.stock_infos == m_strHoldingsSettingsText) m_nUploadPending = 0;
      int kept = 0, skipped = 0;
      const std::string filtered = talvoro::FilterHoldingsSettingsText(item.stock_infos, &kept, &skipped);
      if (skipped > 0) AppendLogText(StockFormat("보유종목 설정값: 잘못된 항목 %d개 무시", skipped), true);
      if (kept > 0 && filtered != m_strHoldingsSettingsText) {
        m_strHoldingsSettingsText = filtered;
        SetOptionText(&m_stockOption.stock_infos, m_strHoldingsSettingsText.data(), 1, 0);
        m_nOptionDirty = 2;
      }
    }
    bool monitoredChanged = false;
    if (!item.buy_on_stocks.empty() && item.buy_on_stocks != m_strMonitoredSettingsText) {
      m_strMonitoredSettingsText = item.buy_on_stocks;
      SetOptionText(&m_stockOption.buy_on_stocks, m_strMonitoredSettingsText.data(), 1, 0);
      m_nOptionDirty = 2;
      monitoredChanged = true;
    }
    if ((sent || favor.sync_time != m_nServerSyncTime) && !m_strHoldingsSettingsText.empty()) {
      talvoro::TradeRulesContext& rules = TradeRules();
      auto saved = rules.option_log;
      rules.option_log = [this](const char16_t* line) {
        AppendLogText(line ? line : u"", true);
        WriteTradeEvent(line, kOptionChangeEvent);
      };
      std::u16string codes;
      const int result = talvoro::ParseTradeOptionsText(rules, m_strHoldingsSettingsText.c_str(), &codes, stamp,
                                                        static_cast<int>(std::min<int64_t>(favor.sync_time, INT32_MAX)),
                                                        favor.trade_sync, 1, 0, 0);
      rules.option_log = saved;
      if (result) applied = result;
      m_bRepairPending = 1;  // the holdings take their changed entries at the next refresh
    }
    if (monitoredChanged || (item.buy_on_stocks_cnt != monitored && !m_strMonitoredSettingsText.empty())) {
      const int added = LoadMyStocksFromText(m_strMonitoredSettingsText.c_str(), 1, 0, 0);
      if (added > 0) PushCommand(7725, true);
    }
  }
  m_nServerSyncTime = applied;
  m_dwServerSyncTick = tick;
  if (m_nServerSyncs < kServerSyncsMax) ++m_nServerSyncs;
  ++m_tradeRules.favor_syncs;

  // 9. Done.
  m_nHoldingsSyncBusy = 0;
  return 0;
}
