// Posting recommendations to the web API, the profit check, joining a group
// and the SMS relay in batches. All of it runs on the UI thread: the posts
// block the window while they run, the relay advances on timer 20.
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "cafe_dlg.h"
#include "http_form.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "sms_relay.h"
#include "stock_option.h"
#include "stock_rec_dlg.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "str_clipboard.h"

namespace {

// A fixed-width text field of a record, up to its first zero.
std::u16string FieldText(const char16_t* text, size_t units) {
  if (!text) return {};
  size_t n = 0;
  while (n < units && text[n]) ++n;
  return std::u16string(text, n);
}
std::string FieldTextA(const char* text, size_t units) {
  if (!text) return {};
  size_t n = 0;
  while (n < units && text[n]) ++n;
  return std::string(text, n);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\x3000'; }

std::u16string Trimmed(const std::u16string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// A libcurl handle for one call.
class OwnHandle {
 public:
  OwnHandle() : curl_(curl_easy_init()) {}
  ~OwnHandle() {
    if (curl_) curl_easy_cleanup(curl_);
  }
  OwnHandle(const OwnHandle&) = delete;
  OwnHandle& operator=(const OwnHandle&) = delete;
  CURL* get() const { return curl_; }

 private:
  CURL* curl_;
};

// The common fields and `fields` as one multipart post of the view to the
// path keyword; the reply into `reply`. The form field values (they may
// hold receivers) are wiped once libcurl has copied them.
talvoro::post_outcome_s PostFields(CStockView* view, CURL* curl, const char16_t* path, talvoro::form_fields_t* fields,
                                   int timeoutMs, std::string* reply) {
  talvoro::post_outcome_s outcome;
  reply->clear();
  const std::string url = view ? view->WebApiUrl(path) : std::string();
  if (url.empty() || !curl) {
    for (auto& f : *fields) talvoro::WipeString(&f.value);
    return outcome;
  }
  curl_mime* form = curl_mime_init(curl);
  view->AddServerFormFields(form, "json");
  for (auto& f : *fields) {
    CURL_MIMEADD_TEXTA(form, f.name.c_str(), f.value.c_str(), FALSE);
    talvoro::WipeString(&f.value);
  }
  int status = -1;
  view->WebPostForm(curl, url, form, timeoutMs, reply, &status);
  outcome.status = status;
  outcome.replied = !reply->empty();
  return outcome;
}

void ShowInfo(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
}
void ShowError(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
bool AskYes(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

int CStockRecDlg::SendRecommendation(int kind, int show) {
  // 1. The stock of the text in 3391 becomes the current stock.
  const std::u16string text = Trimmed(m_edtStock.m_hWnd ? m_edtStock.GetWindowText() : m_strStock);
  Stock_s* stock = nullptr;
  if (!text.empty() && m_pView) {
    TCHAR name[64] = {};
    stock = m_pView->FindStockByCode(text.c_str(), name, 0, nullptr);
    if (!stock) {
      TCHAR code[24] = {};
      stock = m_pView->FindStockByNamePrefix(text.c_str(), code, m_pStockOption ? m_pStockOption->market_type : 0);
    }
  }
  m_pStock = stock;
  if (stock) m_strStock = FieldText(stock->code, std::size(stock->code));
  SYSTEMTIME picked{};
  if (m_dtpDate.m_hWnd && m_dtpDate.GetTime(&picked) == GDT_VALID) m_recDate = picked;
  // 2. No stock.
  if (!stock) {
    if (show) ShowError(m_hWnd, talvoro::RecNoStockText());
    return -1;
  }
  // 3. Prefix and kind word.
  const std::u16string prefix = talvoro::RecSendPrefix(m_bFree, IsForeign());
  const std::u16string kindWord = talvoro::RecKindWord(kind);
  // 4. The profit check.
  if (kind == kRecKindProfitCheck) {
    // 1. Only a permitted user of a group with monitored recommendations.
    CCafeDlg* cafe = m_pView ? m_pView->m_pCafeDlg : nullptr;
    std::vector<talvoro::profit_check_item_s> items;
    {
      std::unique_lock<std::recursive_mutex> lock;
      if (cafe && m_pMonitored == &cafe->m_mapMonitored) lock = std::unique_lock<std::recursive_mutex>(cafe->m_csLoad);
      if (m_bPermitted && m_nGroup > 0 && m_pMonitored) {
        // The map walked in code order.
        for (const auto& [code, copy] : *m_pMonitored) {
          if (!copy) continue;
          items.push_back({FieldText(copy->code, std::size(copy->code)), copy->rule_profit_rate, copy->price});
        }
      }
    }
    if (items.empty()) {
      if (show) ShowError(m_hWnd, talvoro::ProfitCheckDeniedText());
      return 403;
    }
    // 2. Stocks with a price.
    const int priced = talvoro::PricedItemCount(items);
    const int all = static_cast<int>(items.size());
    if (priced == 0) {
      if (show) ShowError(m_hWnd, talvoro::ProfitCheckNoPriceText(all));
      return 470;
    }
    // 3. The question.
    if (show && !AskYes(m_hWnd, talvoro::ProfitCheckQuestion(priced, all))) return -1;
    // 4. The post.
    m_nKindSent = kRecKindProfitCheck;
    talvoro::form_fields_t fields = talvoro::ProfitCheckFields(m_recDate, m_nGroup, m_bSmsSend, items);
    OwnHandle curl;
    std::string reply;
    const talvoro::post_outcome_s outcome =
        PostFields(m_pView, curl.get(), talvoro::kRecItemsUpPath, &fields, talvoro::kRecPostTimeoutMs, &reply);
    // 5. The result.
    const talvoro::rec_post_reply_s r = talvoro::ReadRecPostReply(outcome.status == 200 ? reply : std::string());
    const int result = talvoro::ProfitCheckResult(outcome, r);
    if (show) {
      if (result == 0)
        ShowInfo(m_hWnd, talvoro::ProfitCheckDoneText(r.check_cnt));
      else
        ShowError(m_hWnd, talvoro::ProfitCheckErrorText(result));
    }
    return result;
  }
  // 5. A group.
  if (m_nGroup <= 0) {
    if (show) ShowError(m_hWnd, talvoro::RecNoGroupText());
    return -1;
  }
  // 6. The texts, and a comment.
  ComposeRecommendation(kind, 0);
  if (Trimmed(m_strComment).empty()) {
    if (show) ShowError(m_hWnd, talvoro::RecNoCommentText(prefix, kindWord, m_strMessage));
    if (m_edtComment.m_hWnd) m_edtComment.SetFocus();
    return -1;
  }
  // 7. The question.
  if (show && !AskYes(m_hWnd, talvoro::RecSendQuestion(prefix, kindWord, m_strMessage))) return -1;
  // 8. The post.
  talvoro::rec_post_input_s in;
  in.rec_date = m_recDate;
  in.cafe = m_nGroup;
  in.sms_send = m_bSmsSend;
  in.title = m_strTitle;
  in.message = m_strMessage;
  if (m_pLoginInfo) {
    in.author_idx = static_cast<int>(m_pLoginInfo->user_idx);
    in.author_name = LOGIN_INFO_GET_W(*m_pLoginInfo, login_id);
  }
  in.nation_code = FieldTextA(stock->nation, sizeof stock->nation);
  in.stock_code = FieldText(stock->code, std::size(stock->code));
  in.stock_mkt = stock->market;
  in.stock_name = stock->name ? stock->name : u"";
  in.kind = kind;
  in.free = m_bFree;
  in.rebuy = m_bRebuy;
  in.strong = m_bStrong;
  in.invest_rate = m_nInvestRate;
  in.invest_days = m_nInvestDays;
  in.comment = m_strComment;
  in.range_low = m_dRangeLow;
  in.range_high = m_dRangeHigh;
  in.price = m_dPrice;
  in.take_price1 = m_dTakePrice1;
  in.cut_price = m_dCutPrice;
  in.min_profit_rate = m_dMinProfitRate;
  in.cut_percent = m_dCutPercent;
  in.sell_rate = m_nSellRate;
  // A new send ends a running relay (its index and kind are replaced here).
  if (m_pReceivers) EndRelay();
  m_nKindSent = kind;
  m_nRecIndex = 0;
  if (kind != kRecKindBuy && m_pView) {
    CSingleLockGuard lock(m_pView);
    stock->cafe_group = 0;
    stock->cafe_rec_index = 0;
    stock->cafe_rec_index2 = 0;
  }
  talvoro::form_fields_t fields = talvoro::RecommendationFields(in);
  OwnHandle curl;
  std::string reply;
  const talvoro::post_outcome_s outcome =
      PostFields(m_pView, curl.get(), talvoro::kRecItemsUpPath, &fields, talvoro::kRecPostTimeoutMs, &reply);
  // 9. The reply; a relay when receivers came back.
  talvoro::rec_post_reply_s r;
  if (outcome.status == 200) {
    r = talvoro::ReadRecPostReply(reply);
    if (talvoro::RelayDue(r)) StartRelay(r.idx, r.sms_ok_cnt, r.sms_tels);
  }
  talvoro::WipeString(&reply);
  talvoro::WipeString(&r.sms_tels);
  const int result = talvoro::RecPostResult(outcome, r);
  // 10. The outcome.
  if (show) {
    if (r.idx > 0 && result == 0)
      ShowInfo(m_hWnd, talvoro::RecSentText(kindWord, r.sms_ok_cnt, r.sms_req_cnt, m_nRelayTimer != 0));
    else
      ShowError(m_hWnd, talvoro::RecFailedText(kindWord, result, r.sms_ok_cnt, r.sms_req_cnt));
  }
  return result;
}

void CStockRecDlg::JoinGroup() {
  if (!AskYes(m_hWnd, talvoro::JoinQuestion())) return;
  int result = -1;
  const std::string base = m_pView ? m_pView->WebApiUrl(talvoro::kCafeJoinUpPath) : std::string();
  if (!base.empty()) {
    talvoro::join_query_s q;
    q.co = m_pView->m_nServerCo;
    q.agc = m_pView->m_nAgc;
    q.gdp = m_pRunSetting ? m_pRunSetting->g_deployer_idx : 0;
    q.deployer = m_pRunSetting ? m_pRunSetting->distributor_idx : 0;
    q.cafe = m_nGroup;
    q.uidx = m_pView->m_nServerUidx;
    q.tk = m_pView->m_strServerToken;
    q.uid2 = m_pView->m_strServerUid2;
    q.uname2 = m_pView->m_strServerUname2;
    OwnHandle curl;
    std::string reply;
    int status = -1;
    if (curl.get() &&
        m_pView->WebGet(curl.get(), base + talvoro::JoinGroupQuery(q), talvoro::kRecPostTimeoutMs,
                        talvoro::kWebApiBrowserAgent, &reply, &status) &&
        status == 200) {
      const talvoro::rec_post_reply_s r = talvoro::ReadRecPostReply(reply);
      result = r.has_err ? r.err : -1;
    }
  }
  if (result == 0)
    ShowInfo(m_hWnd, talvoro::JoinDoneText());
  else
    ShowError(m_hWnd, talvoro::JoinFailedText(result));
}

int CStockRecDlg::ComposeAutoRecommendation(Stock_s* stock, int kind, int* free, int copy, std::u16string* title,
                                            std::u16string* message, std::u16string* notice) {
  if (title) title->clear();
  if (message) message->clear();
  if (notice) notice->clear();
  if (!stock || kind != kRecKindSell) return 0;
  talvoro::auto_rec_input_s in;
  in.name = stock->name ? stock->name : u"";
  in.code = FieldText(stock->code, std::size(stock->code));
  in.market = stock->market;
  in.price = stock->price;
  in.rec_price = stock->rule_rec_price;
  in.free = free ? *free : 0;
  in.site_host = StockSiteHost();
  in.manager = m_nManager;
  const talvoro::auto_rec_texts_s out = talvoro::ComposeAutoSellTexts(in);
  if (!out.composed) return 0;
  if (free) *free = out.free;
  if (title) *title = out.title.substr(0, 499);
  if (message) *message = out.message.substr(0, 999);
  if (notice) *notice = out.notice;
  if (copy) StrCopyTextToClipboard(out.notice.c_str(), m_hWnd);
  return 1;
}

int CStockRecDlg::UploadRecommendation(Stock_s* stock, int kind, LPCTSTR comment, int free, int strong, int,
                                       int sellRate, int) {
  // 1. A stock (none needed for a briefing or the profit check) and a group.
  if (!(stock || kind == kRecKindBriefing || kind == kRecKindProfitCheck) || m_nGroup <= 0) return m_nRecIndex;
  // 2. The automatic texts; the notice into 1169.
  int freeFlag = free;
  std::u16string title, message, notice;
  ComposeAutoRecommendation(stock, kind, &freeFlag, 1, &title, &message, &notice);
  if (m_edtMessage.m_hWnd) m_edtMessage.SetWindowText(notice.c_str());
  // 3. The post.
  talvoro::rec_post_input_s in;
  in.rec_date = m_recDate;
  in.cafe = m_nGroup;
  in.sms_send = m_bSmsSend;
  in.title = title;
  in.message = message;
  if (m_pLoginInfo) {
    in.author_idx = static_cast<int>(m_pLoginInfo->user_idx);
    in.author_name = LOGIN_INFO_GET_W(*m_pLoginInfo, login_id);
  }
  if (stock) {
    in.stock_code = FieldText(stock->code, std::size(stock->code));
    in.stock_name = stock->name ? stock->name : u"";
    in.price = stock->price;
  }
  in.kind = kind;
  in.free = freeFlag;
  in.strong = strong;
  in.comment = comment ? comment : u"";
  in.sell_rate = sellRate;
  if (m_pReceivers) EndRelay();
  m_nKindSent = kind;
  m_nRecIndex = 0;
  talvoro::form_fields_t fields = talvoro::AutoRecommendationFields(in);
  OwnHandle curl;
  std::string reply;
  const talvoro::post_outcome_s outcome =
      PostFields(m_pView, curl.get(), talvoro::kRecItemsUpPath, &fields, talvoro::kRecPostTimeoutMs, &reply);
  // 4. A relay when receivers came back; otherwise the next automatic
  // recommendation may go out at once.
  bool relaying = false;
  if (outcome.status == 200) {
    talvoro::rec_post_reply_s r = talvoro::ReadRecPostReply(reply);
    if (talvoro::RelayDue(r)) {
      m_strMessage = message;
      relaying = StartRelay(r.idx, r.sms_ok_cnt, r.sms_tels) != 0;
    }
    talvoro::WipeString(&r.sms_tels);
  }
  talvoro::WipeString(&reply);
  m_bAutoSignalOn = relaying ? 0 : 1;
  // 5. No message.
  return m_nRecIndex;
}

int CStockRecDlg::StartRelay(int recIndex, int total, const std::string& base64) {
  m_nRecIndex = recIndex;
  m_nRelayTotal = total;
  m_nRelaySent = 0;
  m_nRelayFailed = 0;
  m_bRelayPos = false;
  m_nRelayPos = 0;
  if (m_nRelayTimer) KillTimer(talvoro::kRelayTimerId);
  m_nRelayTimer = 0;
  m_bRelayBusy = 0;
  talvoro::ReleaseReceivers(&m_pReceivers, &m_nReceiversLen);
  if (!talvoro::DecodeReceivers(base64, &m_pReceivers, &m_nReceiversLen)) return 0;
  m_nRelayPos = 0;
  m_bRelayPos = true;
  m_nRelayTimer = m_hWnd ? SetTimer(talvoro::kRelayTimerId, talvoro::kRelayTimerMs) : 0;
  return 1;
}

void CStockRecDlg::EndRelay() {
  m_bRelayPos = false;
  m_nRelayPos = 0;
  talvoro::ReleaseReceivers(&m_pReceivers, &m_nReceiversLen);
  if (m_nRelayTimer) KillTimer(talvoro::kRelayTimerId);
  m_nRelayTimer = 0;
  m_bAutoSignalOn = 1;
  if (m_pRelayCurl) curl_easy_cleanup(m_pRelayCurl);
  m_pRelayCurl = nullptr;
  m_bRelayBusy = 0;
}

void CStockRecDlg::RelayStep() {
  // 1. Nothing to relay.
  if (!m_pReceivers || !m_bRelayPos) {
    EndRelay();
    return;
  }
  // 2. One batch at a time.
  if (m_bRelayBusy) return;
  m_bRelayBusy = 1;
  // 3. The first batch: a fresh handle and the progress range.
  if (m_nRelaySent == 0 && m_nRelayFailed == 0) {
    if (m_pRelayCurl) curl_easy_cleanup(m_pRelayCurl);
    m_pRelayCurl = curl_easy_init();
    m_wndProgress.SetRange(0, m_nRelayTotal);
  }
  // 4. The batch.
  talvoro::sms_batch_s batch = talvoro::CutSmsBatch(m_pReceivers, m_nReceiversLen, m_nRelayPos);
  // 5. Its post; a failed one is neither counted as sent nor sent again.
  if (batch.count > 0) {
    if (PostSmsBatch(m_pRelayCurl, m_strMessage.c_str(), batch.text.c_str(), batch.count) >= 0)
      m_nRelaySent += batch.count;
    else
      m_nRelayFailed += batch.count;
    m_wndProgress.SetPos(m_nRelaySent);
    talvoro::WipeString(&batch.text);
    if (batch.has_next) {
      m_nRelayPos = batch.next;
      m_bRelayBusy = 0;
      return;
    }
  }
  // 6. The end of the relay.
  EndRelay();
}

int CStockRecDlg::PostSmsBatch(CURL* curl, LPCTSTR message, const char* receivers, int count) {
  if (!curl || !message || !message[0] || !receivers || !receivers[0] || m_nRecIndex <= 0) return -1;
  std::string batch(receivers);
  talvoro::form_fields_t fields = talvoro::SmsBatchFields(batch, message, m_nRecIndex, m_nGroup, m_nKindSent, count);
  talvoro::WipeString(&batch);
  std::string reply;
  const talvoro::post_outcome_s outcome =
      PostFields(m_pView, curl, talvoro::kRecSmsSendPath, &fields, talvoro::kSmsPostTimeoutMs, &reply);
  const talvoro::rec_post_reply_s r = talvoro::ReadRecPostReply(outcome.status == 200 ? reply : std::string());
  talvoro::WipeString(&reply);
  return talvoro::SmsBatchResult(outcome, r);
}
