#include "fake_broker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <QMetaObject>
#include <QObject>

#include "broker/broker_windows.h"
#include "scripted_windows.h"

namespace korvath::testing {
namespace {

// The balance listing's TR and request name.
constexpr char16_t kBalanceTr[] = u"OPW00018";
constexpr char16_t kBalanceRq[] = u"거래내역요청";

std::u16string Num(long long value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

int ToInt(const std::u16string& text) {
  long long value = 0;
  bool negative = false;
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 1000000000; ++i)
    value = value * 10 + (text[i] - u'0');
  return static_cast<int>(negative ? -value : value);
}

std::vector<std::u16string> SplitCodes(const std::u16string& list) {
  std::vector<std::u16string> codes;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(u';', start);
    if (end == std::u16string::npos) end = list.size();
    std::u16string code = list.substr(start, end - start);
    while (!code.empty() && code.front() == u' ') code.erase(code.begin());
    while (!code.empty() && code.back() == u' ') code.pop_back();
    if (!code.empty()) codes.push_back(code);
    start = end + 1;
  }
  return codes;
}

std::u16string FidList(const ChejanNotice& notice) {
  std::u16string list;
  for (const auto& [fid, value] : notice.fields) {
    if (!list.empty()) list += u';';
    list += Num(fid);
  }
  return list;
}

std::u16string RealData(const std::vector<std::pair<int, std::u16string>>& fids) {
  std::u16string data;
  for (const auto& [fid, value] : fids) {
    if (!data.empty()) data += u'\t';
    data += value;
  }
  return data;
}

}  // namespace

FakeBroker::FakeBroker() : context_(std::make_unique<QObject>()) {}
FakeBroker::~FakeBroker() {
  if (!module_folder.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(module_folder, ec);
  }
}

std::vector<std::string> FakeBroker::CallNames() const {
  std::vector<std::string> names;
  for (const auto& call : calls) names.push_back(call.method);
  return names;
}

std::vector<BrokerCall> FakeBroker::CallsOf(const std::string& method) const {
  std::vector<BrokerCall> found;
  for (const auto& call : calls)
    if (call.method == method) found.push_back(call);
  return found;
}

void FakeBroker::Record(std::string method, std::vector<std::u16string> args) {
  calls.push_back({std::move(method), std::move(args)});
  if (on_call) {
    const BrokerCall call = calls.back();
    on_call(call);
  }
}

void FakeBroker::QueueResult(const std::string& method, int value) { queued_results_[method].push_back(value); }
void FakeBroker::SetResult(const std::string& method, int value) { sticky_results_[method] = value; }

int FakeBroker::Result(const std::string& method, int fallback) {
  auto queued = queued_results_.find(method);
  if (queued != queued_results_.end() && !queued->second.empty()) {
    const int value = queued->second.front();
    queued->second.pop_front();
    return value;
  }
  auto sticky = sticky_results_.find(method);
  return sticky != sticky_results_.end() ? sticky->second : fallback;
}

// ---- events ----

void FakeBroker::SetEventSink(talvoro::BrokerEvents* sink) { sink_ = sink; }

void FakeBroker::Fire(const Event& event) {
  if (!sink_) {
    ++dropped_events;
    return;
  }
  event(*sink_);
}

void FakeBroker::Raise(Event event) {
  if (timing == EventTiming::Inline) return Fire(event);
  pending_.push_back(std::move(event));
  if (timing == EventTiming::Posted && !posted_) {
    posted_ = true;
    QMetaObject::invokeMethod(
        context_.get(),
        [this] {
          posted_ = false;
          Deliver();
        },
        Qt::QueuedConnection);
  }
}

void FakeBroker::Deliver() {
  if (delivering_) return;  // the outer delivery goes on with what was raised
  delivering_ = true;
  while (!pending_.empty()) {
    Event event = std::move(pending_.front());
    pending_.pop_front();
    Fire(event);
  }
  delivering_ = false;
}

void FakeBroker::RaiseTrData(const std::u16string& screen, const std::u16string& rq_name,
                             const std::u16string& tr_code, const TrPage& page, const std::u16string& prev_next) {
  Raise([this, screen, rq_name, tr_code, page, prev_next](talvoro::BrokerEvents& sink) {
    current_[{tr_code, rq_name}] = page;
    sink.OnReceiveTrData(screen, rq_name, tr_code, rq_name, prev_next, 0, page.error_code, page.message, u"");
  });
}

void FakeBroker::RaiseReal(const std::u16string& code, const std::u16string& real_type,
                           const std::vector<std::pair<int, std::u16string>>& fids) {
  Raise([this, code, real_type, fids](talvoro::BrokerEvents& sink) {
    for (const auto& [fid, value] : fids) real_[code][fid] = value;
    sink.OnReceiveRealData(code, real_type, RealData(fids));
  });
}

bool FakeBroker::Tick(const std::u16string& code, const std::vector<std::pair<int, std::u16string>>& fids) {
  if (!IsRegistered(code)) return false;
  RaiseReal(code, u"주식체결", fids);
  return true;
}

void FakeBroker::RaiseChejan(const ChejanNotice& notice) {
  Raise([this, notice](talvoro::BrokerEvents& sink) {
    chejan_.clear();
    for (const auto& [fid, value] : notice.fields) chejan_[fid] = value;
    sink.OnReceiveChejanData(notice.gubun, static_cast<int>(notice.fields.size()), FidList(notice));
  });
}

void FakeBroker::RaiseMsg(const std::u16string& screen, const std::u16string& rq_name, const std::u16string& tr_code,
                          const std::u16string& message) {
  Raise([=](talvoro::BrokerEvents& sink) { sink.OnReceiveMsg(screen, rq_name, tr_code, message); });
}

void FakeBroker::RaiseConnect(int error_code) {
  Raise([this, error_code](talvoro::BrokerEvents& sink) {
    if (error_code == 0) connect_state = 1;
    sink.OnEventConnect(error_code);
  });
}

void FakeBroker::RaiseRealCondition(const std::u16string& code, const std::u16string& kind,
                                    const std::u16string& name, const std::u16string& index) {
  Raise([=](talvoro::BrokerEvents& sink) { sink.OnReceiveRealCondition(code, kind, name, index); });
}

void FakeBroker::RaiseTrCondition(const std::u16string& screen, const std::u16string& codes,
                                  const std::u16string& name, short index, short next) {
  Raise([=](talvoro::BrokerEvents& sink) { sink.OnReceiveTrCondition(screen, codes, name, index, next); });
}

void FakeBroker::RaiseConditionVer(int result, const std::u16string& message) {
  Raise([=](talvoro::BrokerEvents& sink) { sink.OnReceiveConditionVer(result, message); });
}

// ---- scripts ----

void FakeBroker::SetLogin(const std::vector<std::u16string>& accounts, const std::u16string& user_id,
                          const std::u16string& user_name, bool simulation_server) {
  std::u16string list;
  for (const auto& account : accounts) list += account + u";";
  login_info[u"ACCNO"] = list;
  login_info[u"USER_ID"] = user_id;
  login_info[u"USER_NAME"] = user_name;
  login_info[u"ACCOUNT_CNT"] = Num(static_cast<long long>(accounts.size()));
  koa_results[u"GetServerGubun"] = simulation_server ? u"1" : u"";
}

void FakeBroker::AddStock(const std::u16string& market, const std::u16string& code, const std::u16string& name,
                          const std::u16string& construction, const std::u16string& state) {
  market_codes[market].push_back(code);
  masters[code] = Master{name, construction, state};
}

void FakeBroker::AddStocks(const std::u16string& market, int first, int count) {
  for (int i = 0; i < count; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%06d", first + i);
    const std::u16string text(code, code + 6);
    AddStock(market, text, u"종목" + text);
  }
}

void FakeBroker::ScriptTr(const std::u16string& tr_code, const std::u16string& rq_name, std::vector<TrPage> pages) {
  scripts_[{tr_code, rq_name}] = std::move(pages);
  next_page_[{tr_code, rq_name}] = 0;
}

void FakeBroker::SetQuote(const std::u16string& code, BrokerFields fields) {
  fields[u"종목코드"] = code;
  quotes[code] = std::move(fields);
}

bool FakeBroker::IsRegistered(const std::u16string& code) const {
  for (const auto& [screen, codes] : registered)
    if (codes.count(code)) return true;
  return false;
}

void FakeBroker::ScriptOrderReply(std::vector<ChejanNotice> notices, const std::u16string& message) {
  order_replies_.emplace_back(std::move(notices), message);
}

void FakeBroker::RaiseOrderReply() {
  if (order_replies_.empty()) return;
  auto [notices, message] = std::move(order_replies_.front());
  order_replies_.pop_front();
  if (!message.empty()) RaiseMsg(u"8888", u"주식주문", u"KOA_NORMAL_BUY_KP_ORD", message);
  for (const auto& notice : notices) RaiseChejan(notice);
}

// ---- the control ----

std::u16string FakeBroker::PageValue(const std::u16string& tr_code, const std::u16string& rq_name, int index,
                                     const std::u16string& item_name) const {
  auto page = current_.find({tr_code, rq_name});
  if (page == current_.end()) return {};
  const TrPage& p = page->second;
  if (index >= 0 && static_cast<std::size_t>(index) < p.rows.size()) {
    const BrokerFields& row = p.rows[static_cast<std::size_t>(index)];
    auto value = row.find(item_name);
    if (value != row.end()) return value->second;
  }
  auto single = p.single.find(item_name);
  return single != p.single.end() ? single->second : std::u16string();
}

int FakeBroker::CommConnect() {
  Record("CommConnect", {});
  const int result = Result("CommConnect", 0);
  if (result == 0) RaiseConnect(login_error);
  return result;
}

void FakeBroker::CommTerminate() {
  Record("CommTerminate", {});
  connect_state = 0;
}

int FakeBroker::CommRqData(const std::u16string& rq_name, const std::u16string& tr_code, int prev_next,
                           const std::u16string& screen) {
  requests.push_back({rq_name, tr_code, screen, prev_next, std::move(inputs_)});
  inputs_.clear();
  Record("CommRqData", {rq_name, tr_code, Num(prev_next), screen});
  if (talvoro::BrokerWindows().FindTopLevel(u"KHOpenAPI")) return kMessageWindowOpen;
  if (!balance_account.empty() && tr_code == kBalanceTr && rq_name == kBalanceRq) {
    // The scripted listing belongs to one account: another one holds nothing.
    std::u16string account;
    for (const auto& [id, value] : requests.back().inputs)
      if (id == u"계좌번호") account = value;
    if (account != balance_account) {
      const int result = Result("CommRqData", 0);
      if (result == 0) RaiseTrData(screen, rq_name, tr_code, TrPage{}, u"0");
      return result;
    }
  }
  if (tr_code == u"OPT10001") {
    std::u16string code;
    for (const auto& [id, value] : requests.back().inputs)
      if (id == u"종목코드") code = value;
    if (auto price = stock_info_prices.find(code); price != stock_info_prices.end()) {
      const int result = Result("CommRqData", 0);
      if (result != 0) return result;
      TrPage page;
      page.single = {{u"종목코드", code}, {u"현재가", Num(static_cast<long long>(price->second))}};
      RaiseTrData(screen, rq_name, tr_code, page, u"0");
      return 0;
    }
  }
  const auto key = std::make_pair(tr_code, rq_name);
  auto script = scripts_.find(key);
  if (script == scripts_.end() || script->second.empty()) return Result("CommRqData", 0);
  std::size_t& next = next_page_[key];
  if (prev_next != 2) next = 0;
  if (next >= script->second.size()) return Result("CommRqData", -203);  // no further page
  const TrPage page = script->second[next];
  const int result = Result("CommRqData", page.result);
  if (result != 0) return result;
  ++next;
  const bool more = next < script->second.size();
  if (!page.message.empty()) RaiseMsg(screen, rq_name, tr_code, page.message);
  RaiseTrData(screen, rq_name, tr_code, page, more ? u"2" : u"0");
  return 0;
}

std::u16string FakeBroker::GetLoginInfo(const std::u16string& tag) {
  Record("GetLoginInfo", {tag});
  auto found = login_info.find(tag);
  return found != login_info.end() ? found->second : std::u16string();
}

int FakeBroker::SendOrder(const std::u16string& rq_name, const std::u16string& screen,
                          const std::u16string& account, int order_type, const std::u16string& code, int quantity,
                          int price, const std::u16string& price_type, const std::u16string& org_order_no) {
  Record("SendOrder",
         {rq_name, screen, account, Num(order_type), code, Num(quantity), Num(price), price_type, org_order_no});
  return AnswerOrder("SendOrder");
}

void FakeBroker::SetInputValue(const std::u16string& id, const std::u16string& value) {
  Record("SetInputValue", {id, value});
  inputs_.emplace_back(id, value);
}

std::u16string FakeBroker::CommGetData(const std::u16string& code, const std::u16string& real_type,
                                       const std::u16string& field_name, int index,
                                       const std::u16string& inner_field_name) {
  Record("CommGetData", {code, real_type, field_name, Num(index), inner_field_name});
  if (real_type.empty() || real_type == u"-1") return PageValue(code, field_name, index, inner_field_name);
  auto real = real_.find(code);
  if (real == real_.end()) return {};
  auto value = real->second.find(ToInt(inner_field_name));
  return value != real->second.end() ? value->second : std::u16string();
}

int FakeBroker::GetRepeatCnt(const std::u16string& tr_code, const std::u16string& record_name) {
  Record("GetRepeatCnt", {tr_code, record_name});
  auto page = current_.find({tr_code, record_name});
  return page != current_.end() ? static_cast<int>(page->second.rows.size()) : 0;
}

int FakeBroker::CommKwRqData(const std::u16string& code_list, int next, int code_count, int type_flag,
                             const std::u16string& rq_name, const std::u16string& screen) {
  Record("CommKwRqData", {code_list, Num(next), Num(code_count), Num(type_flag), rq_name, screen});
  const std::vector<std::u16string> codes = SplitCodes(code_list);
  // The broker takes at most 100 codes at once.
  if (code_count > 100 || codes.size() > 100) return Result("CommKwRqData", -204);
  const int result = Result("CommKwRqData", 0);
  if (result != 0) return result;
  TrPage page;
  for (const auto& code : codes) {
    registered[screen].insert(code);
    auto quote = quotes.find(code);
    if (quote != quotes.end()) page.rows.push_back(quote->second);
  }
  RaiseTrData(screen, rq_name, u"OPTKWFID", page, u"0");
  return 0;
}

std::u16string FakeBroker::GetAPIModulePath() {
  Record("GetAPIModulePath", {});
  return module_path;
}

std::u16string FakeBroker::GetCodeListByMarket(const std::u16string& market) {
  Record("GetCodeListByMarket", {market});
  std::u16string list;
  auto codes = market_codes.find(market);
  if (codes != market_codes.end())
    for (const auto& code : codes->second) list += code + u";";
  return list;
}

int FakeBroker::GetConnectState() {
  Record("GetConnectState", {});
  return Result("GetConnectState", connect_state);
}

std::u16string FakeBroker::GetMasterCodeName(const std::u16string& code) {
  Record("GetMasterCodeName", {code});
  auto found = masters.find(code);
  return found != masters.end() ? found->second.name : std::u16string();
}

std::u16string FakeBroker::GetMasterConstruction(const std::u16string& code) {
  Record("GetMasterConstruction", {code});
  auto found = masters.find(code);
  return found != masters.end() ? found->second.construction : std::u16string();
}

std::u16string FakeBroker::GetMasterStockState(const std::u16string& code) {
  Record("GetMasterStockState", {code});
  auto found = masters.find(code);
  return found != masters.end() ? found->second.state : std::u16string();
}

std::u16string FakeBroker::GetCommData(const std::u16string& tr_code, const std::u16string& rq_name, int index,
                                       const std::u16string& item_name) {
  Record("GetCommData", {tr_code, rq_name, Num(index), item_name});
  return PageValue(tr_code, rq_name, index, item_name);
}

std::u16string FakeBroker::GetCommRealData(const std::u16string& code, int fid) {
  Record("GetCommRealData", {code, Num(fid)});
  auto real = real_.find(code);
  if (real == real_.end()) return {};
  auto value = real->second.find(fid);
  return value != real->second.end() ? value->second : std::u16string();
}

std::u16string FakeBroker::GetChejanData(int fid) {
  Record("GetChejanData", {Num(fid)});
  auto value = chejan_.find(fid);
  return value != chejan_.end() ? value->second : std::u16string();
}

int FakeBroker::SendOrderCredit(const std::u16string& rq_name, const std::u16string& screen,
                                const std::u16string& account, int order_type, const std::u16string& code,
                                int quantity, int price, const std::u16string& price_type,
                                const std::u16string& credit_gubun, const std::u16string& loan_date,
                                const std::u16string& org_order_no) {
  Record("SendOrderCredit", {rq_name, screen, account, Num(order_type), code, Num(quantity), Num(price), price_type,
                             credit_gubun, loan_date, org_order_no});
  return AnswerOrder("SendOrderCredit");
}

std::u16string FakeBroker::KOA_Functions(const std::u16string& function_name, const std::u16string& param) {
  Record("KOA_Functions", {function_name, param});
  if (function_name == u"ShowAccountWindow") {
    ++account_window_shows;
    if (!account_window_open) {
      account_window_open = true;
      if (auto* windows = dynamic_cast<ScriptedWindows*>(&talvoro::BrokerWindows()))
        windows->AddTopLevel(kAccountWindowTitle);
    }
  }
  auto found = koa_results.find(function_name);
  return found != koa_results.end() ? found->second : std::u16string();
}

int FakeBroker::GetConditionLoad() {
  Record("GetConditionLoad", {});
  const int result = Result("GetConditionLoad", 1);
  if (result == 1) RaiseConditionVer(condition_ver_result, condition_ver_message);
  return result;
}

std::u16string FakeBroker::GetConditionNameList() {
  Record("GetConditionNameList", {});
  return condition_names;
}

bool FakeBroker::SendCondition(const std::u16string& screen, const std::u16string& condition_name, short index,
                               short search) {
  Record("SendCondition", {screen, condition_name, Num(index), Num(search)});
  auto scripted = condition_results.find(condition_name);
  const bool sent = scripted != condition_results.end() ? scripted->second != 0 : Result("SendCondition", 1) != 0;
  auto hits = condition_hits.find(condition_name);
  if (sent && hits != condition_hits.end()) RaiseTrCondition(screen, hits->second, condition_name, index, 0);
  return sent;
}

void FakeBroker::SendConditionStop(const std::u16string& screen, const std::u16string& condition_name,
                                   short index) {
  Record("SendConditionStop", {screen, condition_name, Num(index)});
}

void FakeBroker::SetRealRemove(const std::u16string& screen, const std::u16string& code) {
  Record("SetRealRemove", {screen, code});
  for (auto it = registered.begin(); it != registered.end();) {
    if (screen == u"ALL" || it->first == screen) {
      if (code == u"ALL")
        it->second.clear();
      else
        it->second.erase(code);
    }
    it = it->second.empty() ? registered.erase(it) : std::next(it);
  }
}

// ---- balance pages and executions ----

void FakeBroker::ScriptBalancePages(const std::u16string& account, const std::vector<BalanceRow>& rows,
                                    std::size_t rows_per_page) {
  balance_account = account;
  if (rows_per_page == 0) rows_per_page = 1;
  std::vector<TrPage> pages;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i % rows_per_page == 0) pages.emplace_back();
    const BalanceRow& r = rows[i];
    const long long purchase = r.held * r.avg_price;
    const long long evaluation = r.held * r.price;
    const long long profit = evaluation - purchase;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.2f", purchase > 0 ? static_cast<double>(profit) * 100.0 / purchase : 0.0);
    pages.back().rows.push_back({{u"종목번호", r.code},
                                 {u"보유수량", Num(r.held)},
                                 {u"결제잔고", Num(r.held)},
                                 {u"매입단가", Num(r.avg_price)},
                                 {u"현재가", Num(r.price)},
                                 {u"매입금액", Num(purchase)},
                                 {u"평가금액", Num(evaluation)},
                                 {u"평가손익", Num(profit)},
                                 {u"손익률", std::u16string(rate, rate + std::strlen(rate))},
                                 {u"대출일", Num(r.loan_date)},
                                 {u"신용구분", Num(r.credit_type)},
                                 {u"매도수구분", u"2"}});
  }
  if (pages.empty()) pages.emplace_back();
  ScriptTr(kBalanceTr, kBalanceRq, std::move(pages));
}

std::vector<ChejanNotice> FakeBroker::ExecutionNotices(const std::u16string& account, const std::u16string& code,
                                                       int side, int64_t quantity, int64_t price, int64_t heldAfter,
                                                       int order_no) {
  const bool buy = side == 1;
  ChejanNotice order;
  order.gubun = u"0";
  order.fields = {{9201, account},
                  {9203, Num(order_no)},
                  {9001, code},
                  {913, u"체결"},
                  {900, Num(quantity)},
                  {902, u"0"},
                  {905, buy ? u"+매수" : u"-매도"},
                  {909, Num(order_no * 10 + 1)},
                  {910, Num(price)},
                  {911, Num(quantity)}};
  ChejanNotice balance;
  balance.gubun = u"1";
  balance.fields = {{9201, account},
                    {9001, code},
                    {930, Num(heldAfter)},
                    {931, Num(price)},
                    {932, Num(heldAfter * price)},
                    {10, Num(price)},
                    {946, buy ? u"매수" : u"매도"}};
  return {order, balance};
}

// ---- the factory ----

FakeBrokerInstall::FakeBrokerInstall(FakeBroker& broker) {
  previous_ = talvoro::SetBrokerControlFactory([this, &broker](const std::u16string& class_id) {
    if (class_id != talvoro::kOpenApiClassId) return std::shared_ptr<talvoro::BrokerControl>();
    ++created;
    return std::shared_ptr<talvoro::BrokerControl>(std::shared_ptr<void>(), &broker);
  });
}

FakeBrokerInstall::~FakeBrokerInstall() { talvoro::SetBrokerControlFactory(std::move(previous_)); }

// ---- the message window, events inside an order, a dropped link ----

void FakeBroker::RaiseInsideNextOrder(ChejanNotice notice) { inside_next_order_.push_back(std::move(notice)); }

void FakeBroker::DropLinkOnNextOrder() { drop_link_next_order_ = true; }

int FakeBroker::AnswerOrder(const std::string& method) {
  if (drop_link_next_order_) {
    drop_link_next_order_ = false;
    ++links_dropped;
    connect_state = 0;
    Fire([](talvoro::BrokerEvents& sink) { sink.OnEventConnect(kDroppedLink); });
    return kDroppedLink;
  }
  if (!inside_next_order_.empty()) {
    const ChejanNotice notice = std::move(inside_next_order_.front());
    inside_next_order_.pop_front();
    Fire([this, notice](talvoro::BrokerEvents& sink) {
      chejan_.clear();
      for (const auto& [fid, value] : notice.fields) chejan_[fid] = value;
      sink.OnReceiveChejanData(notice.gubun, static_cast<int>(notice.fields.size()), FidList(notice));
    });
  }
  const int result = Result(method, 0);
  if (result == 0) RaiseOrderReply();
  return result;
}

}  // namespace korvath::testing

namespace korvath::testing {

void FakeBroker::RaiseLogin(const std::u16string& user_id, const std::u16string& user_name,
                            const std::u16string& accounts, int server_kind) {
  Record("LoginEvent", {user_id, user_name, accounts, Num(static_cast<long long>(server_kind))});
  login_info[u"ACCNO"] = accounts;
  login_info[u"USER_ID"] = user_id;
  login_info[u"USER_NAME"] = user_name;
  koa_results[u"GetServerGubun"] = server_kind == 2 ? u"1" : u"";
  RaiseConnect(0);
}

std::string FakeBroker::MakeModuleFolder(bool with_auto_login_file) {
  if (module_folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/fake-broker-XXXXXX";
    if (::mkdtemp(pattern.data())) module_folder = pattern;
  }
  if (module_folder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(module_folder + "/system", ec);
  if (with_auto_login_file) std::ofstream(module_folder + "/system/Autologin.dat") << "auto";
  std::u16string wide;
  for (char c : module_folder) wide.push_back(static_cast<unsigned char>(c));
  module_path = wide;
  return module_folder;
}

}  // namespace korvath::testing
