// The view's services: the trade log, the candles and the price simulation,
// the marks on the holdings, the sounds, the sell orders, the broker login and
// its identity texts, the daily login record, the condition searches, and the
// uploads and workers (recorded until the server exchange lands).
#include <varnock/stock_records.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "app_run_setting.h"
#include "broker/kh_open_api.h"
#include "ftp_client.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/sound.h"
#include "settings_crypted_data.h"
#include "stock_list_records.h"
#include "stock_text.h"
#include "stock_view.h"
#include "str_base64.h"
#include "str_webapi.h"
#include "text_cipher.h"
#include "trade_options.h"

namespace {

// Account flags of the server kind.
constexpr DWORD kAccRealServer = 0x100;
constexpr int kSoundBuy = 0;
constexpr int kSoundSell = 1;
// The commands queued after the broker login (skip-if-queued).
constexpr int32_t kLoginCommands[] = {6013, 6014};
// Longest account number kept from the broker's account list, and the most
// accounts kept.
constexpr size_t kAccountChars = 20;
constexpr size_t kMaxAccounts = 100;
// Longest broker user id and name kept.
constexpr size_t kUserTextChars = 59;

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }

std::u16string Cut(LPCTSTR text, size_t limit) {
  std::u16string out;
  if (!text) return out;
  for (size_t n = 0; n < limit && text[n]; ++n) out.push_back(text[n]);
  return out;
}

bool Ask(HWND owner, const std::u16string& text) {
  return MessageBox(owner, text.c_str(), u"확인", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A text as base64 of its UTF-8 bytes.
std::string Base64Utf8(const std::u16string& text) {
  const std::string bytes = U8(text);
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

// Workers ask for uploads too: the record is kept under the view's lock.
void RecordUpload(CStockView* view, CStockView::recorded_upload_s upload) {
  CSingleLockGuard lock(view);
  view->m_arRecordedUploads.push_back(std::move(upload));
}

}  // namespace

// ---- price simulation
// --------------------------------------------------------------

// ---- options
// ------------------------------------------------------------------------------------

int CStockView::ApplyChangedTradeOptions(const std::u16string& account) {
  if (account.empty()) return 0;
  CSingleLockGuard lock(this);
  talvoro::TradeRulesContext& ctx = TradeRules();
  int changed = 0;
  for (StockTrade_s* entry : m_stocks.Holdings()) {
    if (!entry) continue;
    trade_opt_s* option = talvoro::FindOrCreateTradeOption(ctx, nullptr, entry->code, entry->kind, entry->loan_date,
                                                           entry->order_side, 0, nullptr, -1, 0, 0, 0, 0, -1, -1);
    if (!option || option->change_stamp == entry->option.change_stamp) continue;
    if (option->stop_loss_rate > -100 && option->stop_loss_rate >= entry->current_profit_rate) {
      const std::u16string text = talvoro::StockFormat(">> 손절률.오류.리셋 (%s, 손절:%.2f, 수익률:%.2f)",
                                                       U8(std::u16string(StockFieldText(entry->code))).c_str(),
                                                       option->stop_loss_rate, entry->current_profit_rate);
      option->stop_loss_rate = -100;
      AppendLog(text + u"\r\n");
      WriteTradeLogForRecord(71, entry, u"손절률.오류.리셋", text, u"", 0, m_requests.m_bPriceSimulation, 0);
    }
    talvoro::ApplyTradeOption(entry, option, 1, 1);
    EvaluateSellTiming(entry, 2);
    talvoro::BuildTakeProfitLadder(ctx, entry, entry->grid_row, 2, entry->option.ladder_step, 0, 0, 0);
    entry->option.change_stamp = option->change_stamp;
    ++changed;
  }
  return changed;
}

int CStockView::ApplyStopLossOptionsToHoldings() {
  int rows = 0;
  {
    CSingleLockGuard lock(this);
    talvoro::TradeRulesContext& ctx = TradeRules();
    for (StockTrade_s* entry : m_stocks.Holdings()) {
      if (!entry || entry->remove_flag) continue;
      entry->option.stop_loss_rate = m_settings.losscut_rate_new;
      entry->option.min_take_profit_rate = m_settings.base_profit_rate;
      entry->min_take_profit = m_settings.base_profit_rate;
      entry->option.ladder_step = m_settings.profit_rate_gap;
      talvoro::BuildTakeProfitLadder(ctx, entry, entry->grid_row, 2, entry->option.ladder_step, 0, 0, 0);
      ++rows;
    }
  }
  // The rows take the entries' values (and their colours).
  if (rows && m_wndHoldingsList.GetSafeHwnd())
    RefreshHoldingRows(&m_wndHoldingsList, -1, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 1);
  const std::u16string text = u"보유 종목의 [스탑로스 옵션] " +
                              std::u16string(m_settings.sell_opt_one_by_one ? u"*개별 설정*" : u"*전체 설정*") +
                              talvoro::StockFormat(" (%d개)되었습니다.", rows);
  AppendLog(text + u"\r\n");
  if (m_hWnd) SendNotifyMsgToMainFrame(8, 0, 0, 0, u"스탑로스 옵션", text.c_str(), nullptr, 0, 0, this, nullptr, 0);
  return rows;
}

// ---- lookups and marks
// --------------------------------------------------------------------------

// ---- sounds
// -------------------------------------------------------------------------------------

int CStockView::PlayPendingSound() {
  for (size_t i = 0; i < m_arSounds.size(); ++i) {
    stock_sound_s& sound = m_arSounds[i];
    if (!sound.play_pending) continue;
    sound.play_pending = 0;
    // The bytes stay in the sound list while the sound plays; a sound that is
    // missing or not a WAVE file stays silent, as does a PC without audio.
    if (!sound.data.empty()) {
      m_bSoundStarted = 1;
      PlaySound(reinterpret_cast<LPCTSTR>(sound.data.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
    }
    return static_cast<int>(i);
  }
  return -1;
}

void CStockView::StopSounds() {
  if (!m_bSoundStarted) return;
  PlaySound(nullptr, nullptr, SND_PURGE);
  m_bSoundStarted = 0;
}

// ---- broker login
// -------------------------------------------------------------------------------

void CStockView::SetBrokerLogin(LPCTSTR userId, LPCTSTR userName, LPCTSTR accounts, int serverKind) {
  if (!userId || !userId[0]) return;
  m_dwBrokerFlags |= STOCK_BROKER_CONNECTED;
  m_requests.m_bConnected = 1;
  {
    CSingleLockGuard lock(this);
    m_requests.m_arLoginAccounts.clear();
    std::u16string item;
    const std::u16string text = Cut(accounts, 4000);
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == u';') {
        if (!item.empty() && m_requests.m_arLoginAccounts.size() < kMaxAccounts)
          m_requests.m_arLoginAccounts.push_back(item.substr(0, kAccountChars));
        item.clear();
      } else {
        item.push_back(text[i]);
      }
    }
    // The current account stays when it is one of the login's, else the first
    // one.
    bool known = false;
    for (const std::u16string& a : m_requests.m_arLoginAccounts) known = known || a == m_requests.m_strAccount;
    if (!known)
      m_requests.m_strAccount =
          m_requests.m_arLoginAccounts.empty() ? std::u16string() : m_requests.m_arLoginAccounts[0];
    m_strAccountLast4 = m_requests.m_strAccount.size() > 4
                            ? m_requests.m_strAccount.substr(m_requests.m_strAccount.size() - 4)
                            : m_requests.m_strAccount;
  }
  m_strBrokerUserId = Cut(userId, kUserTextChars);
  m_strBrokerUserName = userName && userName[0] ? Cut(userName, kUserTextChars) : m_strBrokerUserId;
  if (serverKind == 2) {
    m_dwAccountFlags = (m_dwAccountFlags | STOCK_ACC_SIMULATION) & ~kAccRealServer;
  } else {
    m_dwAccountFlags = (m_dwAccountFlags | kAccRealServer) & ~static_cast<DWORD>(STOCK_ACC_SIMULATION);
  }
  m_requests.m_bLoggedIn = 1;
  BuildBrokerIdentityTexts();
  RefreshOrderAccounts();
  if (m_hWnd) {
    SendNotifyMsgToMainFrame(3, 7, serverKind, 0, nullptr, nullptr, nullptr, 0, 0, this, nullptr, 0);
    SetTimer(STOCK_TIMER_SYNC, 200, nullptr);
  }
  if (m_pOrderDlg) m_pOrderDlg->SetLoginFields(m_strBrokerUserId, m_strBrokerUserName, serverKind);
  m_dwBrokerFlags &= ~static_cast<DWORD>(STOCK_BROKER_CONNECT_REQUESTED);
  m_nCmdCountdown = 2;
  for (int32_t id : kLoginCommands) PushCommand(id, true);
  if (m_hWnd) {
    TCHAR password[64] = {};
    RunMainFrameFunction(79, 0, 0, u"로그인", nullptr, u"공인인증서 암호", password, nullptr, 64, 32, this,
                         &CStockView::LoginCallback);
  }
}

void CStockView::BuildBrokerIdentityTexts() {
  m_strBrokerIdBase64 = Base64Utf8(m_strBrokerUserId);
  char* escaped = nullptr;
  StrReplaceUsingPercentEscapes(m_strBrokerIdBase64.c_str(), static_cast<int>(m_strBrokerIdBase64.size()), &escaped,
                                nullptr);
  m_strBrokerIdEscaped = escaped ? escaped : "";
  std::free(escaped);
  m_strBrokerIdQuery = u"uid2=" + platform::Utf8ToWide(m_strBrokerIdEscaped);
  m_strBrokerIdMd5 = Md5Hex(U8(m_strBrokerUserId));
  m_strBrokerNameMd5 = Md5Hex(U8(m_strBrokerUserName));
  m_strBrokerNameBase64 = Base64Utf8(m_strBrokerUserName);
}

int CStockView::LoginCallback(void* context, int code, DWORD value, LPCTSTR /*text*/, void* data) {
  auto* view = static_cast<CStockView*>(context);
  if (!view) return 0;
  // A login entered in the host's login window is checked with the server.
  if ((code == 77 || code == 79) && data) {
    const auto* request = static_cast<const talvoro::login_check_request_s*>(data);
    return view->CheckServerLogin(request->login_type, request->login_id, request->password, request->password2,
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

int CStockView::WebWindowCallback(void* context, int code, DWORD value, LPCTSTR /*text*/, void* /*data*/) {
  auto* view = static_cast<CStockView*>(context);
  if (!view) return 0;
  // The server pages' events are handled with the view's commands; the view
  // notes the event's code and value only: a page's text may carry the
  // login token in its address.
  view->WriteTradeLogForRecord(code, nullptr, u"웹창.이벤트", u"", u"", 0, 0, static_cast<int>(value));
  OnWebWindowNotice(view, code);
  return 1;
}

int CStockView::ResetBrokerAutoLogin(BOOL ask, int cause, int localNumber, int remoteNumber) {
  if (!m_requests.m_pControl) return 0;
  std::u16string folder = Cut(m_requests.m_pControl->GetAPIModulePath().c_str(), 260);
  if (folder.empty()) return 0;
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  const std::u16string path = folder + u"system\\Autologin.dat";
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  if (ask && !Ask(m_hWnd, u"증권사 자동 로그인을 해제할까요?")) return 0;
  DeleteFileW(path.c_str());
  AppendLog(
      talvoro::StockFormat("자동로그인.해제.수행 (원인:%d, 로컬:%d, 리모트:%d)\r\n", cause, localNumber, remoteNumber));
  return 1;
}

int CStockView::SaveAccountOptions(int autoLogin, int savePassword) {
  if (autoLogin != -1) {
    m_settings.auto_login_check = autoLogin ? 1 : 0;
    if (autoLogin)
      m_dwAccountFlags |= STOCK_ACC_AUTO_LOGIN;
    else
      m_dwAccountFlags &= ~static_cast<DWORD>(STOCK_ACC_AUTO_LOGIN);
  }
  if (savePassword != -1) {
    if (savePassword)
      m_dwAccountFlags |= STOCK_ACC_SAVE_PASSWORDS;
    else
      m_dwAccountFlags &= ~static_cast<DWORD>(STOCK_ACC_SAVE_PASSWORDS);
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  WriteDailyLoginRecord(now, m_nAgc, 0, m_dwAccountFlags, m_szLoginId, m_szPassword1, m_szPassword2);
  return 0;
}

int CStockView::WriteDailyLoginRecord(const SYSTEMTIME& time, int agc, int reason, DWORD accountFlags, LPCTSTR loginId,
                                      LPCTSTR password1, LPCTSTR password2) {
  if (!m_pAppSetting) return 0;
  UINT64 mac = 0;
  char macText[24] = {};
  char ipText[16] = {};
  GfxGetMacAddressListOnPC(macText, ipText, &mac, nullptr, nullptr, nullptr);
  // Line 1: flags (6 digits) and application code (6 digits), login id, the
  // two passwords, the PC's MAC number; line 2: the reason and the time;
  // then the accounts when passwords are saved. Tabs and line breaks inside
  // a text would shift the fields, so they are cut out.
  auto field = [](LPCTSTR text) {
    std::u16string out;
    for (char16_t c : Cut(text, 59))
      if (c != u'\t' && c != u'\n' && c != u'\r') out.push_back(c);
    return out;
  };
  std::u16string plain = talvoro::StockFormat("%06u%06d", static_cast<unsigned>(accountFlags % 1000000u), agc) + u"\t" +
                         field(loginId) + u"\t" + field(password1) + u"\t" + field(password2) + u"\t" +
                         talvoro::StockFormat("%llu", static_cast<unsigned long long>(mac)) + u"\n" +
                         talvoro::StockFormat("%d\t%04d-%02d-%02d %02d:%02d:%02d", reason, time.wYear, time.wMonth,
                                              time.wDay, time.wHour, time.wMinute, time.wSecond) +
                         u"\n";
  if (accountFlags & STOCK_ACC_SAVE_PASSWORDS) {
    std::u16string accounts;
    for (const std::u16string& a : m_requests.m_arLoginAccounts) accounts += a + u";";
    plain += accounts;
  }
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int length = 0;
  char* cipher =
      GfxCipherEncrypt2W(plain.c_str(), key, &length, time.wYear, time.wMonth, time.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  // The plain text held the passwords: wipe it before it is released.
  std::fill(plain.begin(), plain.end(), u'\0');
  if (!cipher || length <= 0) {
    std::free(cipher);
    return 0;
  }
  std::free(m_pAppSetting->crypted_data);
  m_pAppSetting->crypted_data = cipher;
  m_pAppSetting->crypt_time = time;
  if (m_pSettingsDb) GfxSaveCryptedDataToDbWithTimeA(m_pSettingsDb, agc, cipher, &time, FALSE);
  return 1;
}

// ---- workers and the strategy module
// ------------------------------------------------------------

void CStockView::RefreshCodeList(BOOL ask) {
  if (m_bCodeListWorkerRunning) {
    if (!Ask(m_hWnd, u"Stop Thread?\n\nStop?")) return;
    m_bCodeListWorkerRunning = 0;
    RecordUpload(this, {u"code_list_worker", {{u"action", u"stop"}}});
    return;
  }
  if (ask && !Ask(m_hWnd, u"종목 코드를 업데이트 할까요 ?")) return;
  // The worker that refreshes the codes and names is recorded; it runs once
  // the quote fetching is part of the view.
  m_bCodeListWorkerRunning = 1;
  RecordUpload(this, {u"code_list_worker", {{u"action", u"start"}}});
}

void CStockView::ToggleUploadWorker(BOOL confirm) {
  // The polling worker (quote pages and strategy display values).
  if (m_bUploadWorkerRunning) {
    if (confirm && !Ask(m_hWnd, u"Stop Upload files?\n\nStop?")) return;
    StopPollingWorker();
    m_bUploadWorkerRunning = 0;
    RecordUpload(this, {u"upload_worker", {{u"action", u"stop"}}});
    return;
  }
  if (confirm && !Ask(m_hWnd, u"Start Upload files?")) return;
  StartPollingWorker();
  m_bUploadWorkerRunning = 1;
  RecordUpload(this, {u"upload_worker", {{u"action", u"start"}}});
}

// ---- upload jobs (recorded)
// -------------------------------------------------------------

int CStockView::RunUploadJob(int kind, int withScreenshot) {
  if (kind != 1 && kind != 3 && kind != 10) return 0;
  RecordUpload(this, {u"upload_job",
                      {{u"kind", talvoro::StockFormat("%d", kind)},
                       {u"screenshot", talvoro::StockFormat("%d", withScreenshot ? 1 : 0)}}});
  return 1;
}

// ---- the request hooks
// --------------------------------------------------------------------------

void CStockView::BindRequestHooks() {
  m_requests.watch_sources = [this](stock_watch_sources_s& sources) {
    CSingleLockGuard lock(this);
    for (StockTrade_s* entry : m_stocks.Holdings()) {
      if (!entry) continue;
      if (!entry->stock) entry->stock = m_stocks.FindStock(entry->code);
      if (entry->stock) sources.holdings.push_back(entry->stock);
    }
    for (const auto& item : m_stocks.Monitored())
      if (item.second) sources.monitored.push_back(item.second);
    // The stock selected in the view is the order panel's.
    if (m_pOrderDlg) sources.selected = Cut(m_pOrderDlg->SelectedCode().c_str(), 20);
    for (const auto& item : m_stocks.Interest())
      if (item.second == 0 && item.first) sources.favorites.emplace_back(Cut(item.first, 20));
  };
  m_requests.main_stocks = [this] {
    CSingleLockGuard lock(this);
    std::vector<Stock_s*> stocks;
    stocks.reserve(m_stocks.Main().size());
    for (const auto& item : m_stocks.Main())
      if (item.second) stocks.push_back(item.second);
    return stocks;
  };
  m_requests.stamp_holdings = [this](int32_t checkNumber) {
    // The request logs the stamp and writes its event itself.
    CSingleLockGuard lock(this);
    int count = 0;
    for (StockTrade_s* entry : m_stocks.Holdings())
      if (entry) {
        entry->check_number = checkNumber;
        ++count;
      }
    return count;
  };
  m_requests.order_refused = [this](int result, Stock_s* stock, const std::u16string& what, double quantity) {
    LogRefusedOrder(result, stock, what, quantity);
  };
  m_requests.query_blocked = [] { return talvoro::BrokerWindows().FindTopLevel(talvoro::kMessageWindowTitle) != 0; };
  m_requests.queue_sound = [this](int index) { QueueSound(index == 1 ? kSoundSell : kSoundBuy, 1); };
  m_requests.upload_order = [this](const stock_order_s& order) { UploadOrder(order); };
  m_requests.add_order_row = [this](const stock_order_s& order) {
    // An order of a holdings entry takes its row from the entry, any other
    // one from its stock.
    if (order.holding)
      AddOrderListRow(order.holding, order.order_type, FALSE);
    else
      AddOrderResultRecord(order.stock, order.order_type, order.quantity, order.auto_flag, order.credit, 0, 0);
  };
}
