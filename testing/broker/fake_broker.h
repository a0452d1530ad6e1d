#pragma once
// FakeBroker: the broker's OpenAPI+ control, in process and scripted. It
// records every call in order (with its arguments as texts), serves scripted
// TR pages by TR code and request name (continuation "2" while pages remain),
// code lists and master texts, quotes for multi-stock requests, real-time
// records, fill notices, messages and condition results, returns scripted
// error codes, and raises its events into the sink as the real control does:
// synchronously on the UI thread, also from inside a call.
//
// When events arrive (`timing`):
//   Inline  inside the call (or Raise...) that causes them;
//   Queued  held until Deliver() (the default: tests step them);
//   Posted  delivered by the Qt event loop of the fake's thread.
// An event carries the data it was raised with: GetCommData, GetRepeatCnt,
// GetCommRealData and GetChejanData read what the event being handled brought.
//
//   korvath::testing::FakeBroker broker;
//   korvath::testing::FakeBrokerInstall install(broker);  // CreateBrokerControl hands it out
//   broker.AddStocks(u"0", 1, 150);
//   broker.ScriptTr(u"OPW00018", u"거래내역요청", {page1, page2});
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "broker/broker_control.h"

class QObject;

namespace korvath::testing {

// One call of the control: its method name and arguments as texts.
struct BrokerCall {
  std::string method;
  std::vector<std::u16string> args;
  std::u16string Arg(std::size_t i) const { return i < args.size() ? args[i] : std::u16string(); }
};

using BrokerFields = std::map<std::u16string, std::u16string>;

// One reply page of a TR: single fields, repeated rows, the event's texts.
struct TrPage {
  BrokerFields single;             // read at any index when the row has no such field
  std::vector<BrokerFields> rows;  // GetRepeatCnt is their count
  std::u16string message;          // also raised before the reply as OnReceiveMsg when not empty
  std::u16string error_code;       // the event's error code text
  int result = 0;                  // CommRqData's result; not 0: no reply
};

// A TR request as sent: its inputs in the order they were set.
struct SentRequest {
  std::u16string rq_name, tr_code, screen;
  int prev_next = 0;
  std::vector<std::pair<std::u16string, std::u16string>> inputs;
};

// An order or balance notice: its kind ("0" order, "1" balance, "4" ...) and
// its fields in order (the event's field-id list follows that order).
struct ChejanNotice {
  std::u16string gubun = u"0";
  std::vector<std::pair<int, std::u16string>> fields;
};

enum class EventTiming { Inline, Queued, Posted };

class FakeBroker : public talvoro::BrokerControl {
 public:
  FakeBroker();
  ~FakeBroker() override;
  FakeBroker(const FakeBroker&) = delete;
  FakeBroker& operator=(const FakeBroker&) = delete;

  // ---- the record ----
  std::vector<BrokerCall> calls;
  std::vector<SentRequest> requests;  // CommRqData calls with their inputs
  std::vector<std::string> CallNames() const;
  std::vector<BrokerCall> CallsOf(const std::string& method) const;
  // Runs after a call is recorded, before it answers: a test may raise
  // events there (they reach the sink inside the call) or change the script.
  std::function<void(const BrokerCall&)> on_call;

  // ---- events ----
  EventTiming timing = EventTiming::Queued;
  // Delivers the held events in order, also those raised meanwhile.
  void Deliver();
  std::size_t Pending() const { return pending_.size(); }
  talvoro::BrokerEvents* Sink() const { return sink_; }
  int dropped_events = 0;  // raised while no sink was set

  // ---- results ----
  // The next call of `method` returns `value` (in order), then the sticky
  // result, else the method's default (0; SendCondition true, GetConditionLoad 1).
  void QueueResult(const std::string& method, int value);
  void SetResult(const std::string& method, int value);

  // ---- login ----
  int login_error = 0;           // OnEventConnect's code after CommConnect
  int connect_state = 0;         // GetConnectState; 1 once a login succeeded
  std::map<std::u16string, std::u16string> login_info;    // GetLoginInfo by tag
  std::map<std::u16string, std::u16string> koa_results;   // KOA_Functions by function name
  std::u16string module_path = u"C:\\OpenAPI\\";
  // Login info of a successful login: "ACCNO" is the accounts each followed by ';'.
  void SetLogin(const std::vector<std::u16string>& accounts, const std::u16string& user_id,
                const std::u16string& user_name, bool simulation_server = false);

  // ---- code lists and master texts ----
  struct Master {
    std::u16string name, construction = u"정상", state = u"정상";
  };
  void AddStock(const std::u16string& market, const std::u16string& code, const std::u16string& name,
                const std::u16string& construction = u"정상", const std::u16string& state = u"정상");
  // `count` codes "%06d" from `first` on, named "종목%06d".
  void AddStocks(const std::u16string& market, int first, int count);
  std::map<std::u16string, std::vector<std::u16string>> market_codes;  // in list order
  std::map<std::u16string, Master> masters;

  // ---- TR pages ----
  // CommRqData with continuation 0 serves the first page, with 2 the next one.
  void ScriptTr(const std::u16string& tr_code, const std::u16string& rq_name, std::vector<TrPage> pages);
  // Quotes for multi-stock requests (rows of the reply, "종목코드" added).
  void SetQuote(const std::u16string& code, BrokerFields fields);
  std::map<std::u16string, BrokerFields> quotes;
  // Codes registered for real-time records, by screen.
  std::map<std::u16string, std::set<std::u16string>> registered;
  bool IsRegistered(const std::u16string& code) const;

  // ---- orders and conditions ----
  // The notices (and message) that the next order raises, one batch per order.
  void ScriptOrderReply(std::vector<ChejanNotice> notices, const std::u16string& message = {});
  std::u16string condition_names;  // GetConditionNameList, "index^name;..."
  int condition_ver_result = 1;
  std::u16string condition_ver_message;
  std::map<std::u16string, std::u16string> condition_hits;  // SendCondition: codes by condition name

  // ---- raising events (by `timing`) ----
  void RaiseTrData(const std::u16string& screen, const std::u16string& rq_name, const std::u16string& tr_code,
                   const TrPage& page, const std::u16string& prev_next = u"0");
  void RaiseReal(const std::u16string& code, const std::u16string& real_type,
                 const std::vector<std::pair<int, std::u16string>>& fids);
  // A "주식체결" record, only for a registered code; false when not raised.
  bool Tick(const std::u16string& code, const std::vector<std::pair<int, std::u16string>>& fids);
  void RaiseChejan(const ChejanNotice& notice);
  void RaiseMsg(const std::u16string& screen, const std::u16string& rq_name, const std::u16string& tr_code,
                const std::u16string& message);
  void RaiseConnect(int error_code);
  void RaiseRealCondition(const std::u16string& code, const std::u16string& kind, const std::u16string& name,
                          const std::u16string& index);
  void RaiseTrCondition(const std::u16string& screen, const std::u16string& codes, const std::u16string& name,
                        short index, short next);
  void RaiseConditionVer(int result, const std::u16string& message);

  // ---- talvoro::BrokerControl ----
  void SetEventSink(talvoro::BrokerEvents* sink) override;
  int CommConnect() override;
  void CommTerminate() override;
  int CommRqData(const std::u16string& rq_name, const std::u16string& tr_code, int prev_next,
                 const std::u16string& screen) override;
  std::u16string GetLoginInfo(const std::u16string& tag) override;
  int SendOrder(const std::u16string& rq_name, const std::u16string& screen, const std::u16string& account,
                int order_type, const std::u16string& code, int quantity, int price, const std::u16string& price_type,
                const std::u16string& org_order_no) override;
  void SetInputValue(const std::u16string& id, const std::u16string& value) override;
  std::u16string CommGetData(const std::u16string& code, const std::u16string& real_type,
                             const std::u16string& field_name, int index,
                             const std::u16string& inner_field_name) override;
  int GetRepeatCnt(const std::u16string& tr_code, const std::u16string& record_name) override;
  int CommKwRqData(const std::u16string& code_list, int next, int code_count, int type_flag,
                   const std::u16string& rq_name, const std::u16string& screen) override;
  std::u16string GetAPIModulePath() override;
  std::u16string GetCodeListByMarket(const std::u16string& market) override;
  int GetConnectState() override;
  std::u16string GetMasterCodeName(const std::u16string& code) override;
  std::u16string GetMasterConstruction(const std::u16string& code) override;
  std::u16string GetMasterStockState(const std::u16string& code) override;
  std::u16string GetCommData(const std::u16string& tr_code, const std::u16string& rq_name, int index,
                             const std::u16string& item_name) override;
  std::u16string GetCommRealData(const std::u16string& code, int fid) override;
  std::u16string GetChejanData(int fid) override;
  int SendOrderCredit(const std::u16string& rq_name, const std::u16string& screen, const std::u16string& account,
                      int order_type, const std::u16string& code, int quantity, int price,
                      const std::u16string& price_type, const std::u16string& credit_gubun,
                      const std::u16string& loan_date, const std::u16string& org_order_no) override;
  std::u16string KOA_Functions(const std::u16string& function_name, const std::u16string& param) override;
  int GetConditionLoad() override;
  std::u16string GetConditionNameList() override;
  bool SendCondition(const std::u16string& screen, const std::u16string& condition_name, short index,
                     short search) override;
  void SendConditionStop(const std::u16string& screen, const std::u16string& condition_name, short index) override;
  void SetRealRemove(const std::u16string& screen, const std::u16string& code) override;

  // ---- balance pages and executions ----
  // One holding of the balance listing ("거래내역요청", OPW00018); the
  // amounts of the row are derived (매입금액 = held x average, 평가금액 =
  // held x price, 평가손익 and 손익률 from them).
  struct BalanceRow {
    std::u16string code;    // "종목번호", as the broker gives it ("A005930")
    int64_t held = 0;       // "보유수량"
    int64_t avg_price = 0;  // "매입단가"
    int64_t price = 0;      // "현재가"
    int64_t loan_date = 0;  // "대출일", 0 for cash
    int credit_type = 0;    // "신용구분"
  };
  // Scripts the listing of `account` as pages of `rows_per_page` rows (at
  // least one page, empty when there are no rows); a later script replaces
  // it. A request for another account is answered with an empty page.
  void ScriptBalancePages(const std::u16string& account, const std::vector<BalanceRow>& rows,
                          std::size_t rows_per_page = 20);
  std::u16string balance_account;  // the account of the scripted listing
  // The notices of one execution of `account`: the order notice ("0",
  // state "체결", side 1 buy / 2 sell) and the balance notice ("1") with the
  // quantity held after it.
  static std::vector<ChejanNotice> ExecutionNotices(const std::u16string& account, const std::u16string& code, int side,
                                                    int64_t quantity, int64_t price, int64_t heldAfter, int order_no);
  // Condition searches: the result of SendCondition by condition name (0
  // refuses), before the per-method results.
  std::map<std::u16string, int> condition_results;

  // ---- the message window, events inside an order, a dropped link ----
  // CommRqData answers -301 (recorded, nothing served) while the process's
  // window finder knows a top-level "KHOpenAPI" window.
  static constexpr int kMessageWindowOpen = -301;
  // The next order (SendOrder or SendOrderCredit) raises `notice` inside the
  // call before it answers, whatever `timing` says.
  void RaiseInsideNextOrder(ChejanNotice notice);
  // The next order loses the link: connect_state 0, OnEventConnect with
  // kDroppedLink raised inside the call, which answers kDroppedLink.
  void DropLinkOnNextOrder();
  static constexpr int kDroppedLink = -101;
  int links_dropped = 0;

  // ---- the broker login, its folder and its account-password window ----
  // A login as the broker reports it: the login info with the account list
  // as given (";"-separated, as it stands), the server kind (2 simulated
  // trading, else real trading) and OnEventConnect(0); recorded as
  // "LoginEvent" with its four arguments.
  void RaiseLogin(const std::u16string& user_id, const std::u16string& user_name, const std::u16string& accounts,
                  int server_kind);
  // A new temporary folder as the module path (dispatch 13), holding
  // "system/Autologin.dat" when asked; removed with the fake. Its native
  // path (no trailing separator).
  std::string MakeModuleFolder(bool with_auto_login_file = true);
  std::string module_folder;
  // "ShowAccountWindow" (dispatch 49) opens the account-password window:
  // the switch goes on and, while a ScriptedWindows finder is installed, a
  // top-level window of kAccountWindowTitle appears there.
  static constexpr const char16_t* kAccountWindowTitle = u"계좌비밀번호 입력 (버전: 3.81)";
  bool account_window_open = false;
  int account_window_shows = 0;

  // ---- the stock information TR ----
  // OPT10001 for a code of this map is answered with the code and its price
  // ("종목코드", "현재가"); the request is recorded as any other.
  std::map<std::u16string, int64_t> stock_info_prices;

 private:
  using Event = std::function<void(talvoro::BrokerEvents&)>;
  void Record(std::string method, std::vector<std::u16string> args);
  int Result(const std::string& method, int fallback);
  void Raise(Event event);
  void Fire(const Event& event);
  void RaiseOrderReply();
  std::u16string PageValue(const std::u16string& tr_code, const std::u16string& rq_name, int index,
                           const std::u16string& item_name) const;

  talvoro::BrokerEvents* sink_ = nullptr;
  std::deque<Event> pending_;
  bool delivering_ = false;
  bool posted_ = false;
  std::unique_ptr<QObject> context_;
  std::map<std::string, std::deque<int>> queued_results_;
  std::map<std::string, int> sticky_results_;
  std::vector<std::pair<std::u16string, std::u16string>> inputs_;
  std::map<std::pair<std::u16string, std::u16string>, std::vector<TrPage>> scripts_;
  std::map<std::pair<std::u16string, std::u16string>, std::size_t> next_page_;
  std::map<std::pair<std::u16string, std::u16string>, TrPage> current_;  // what the events brought
  std::map<std::u16string, std::map<int, std::u16string>> real_;
  std::map<int, std::u16string> chejan_;
  std::deque<std::pair<std::vector<ChejanNotice>, std::u16string>> order_replies_;
  // An order's answer: the dropped link or the events inside it, then the
  // scripted result and the order reply.
  int AnswerOrder(const std::string& method);
  std::deque<ChejanNotice> inside_next_order_;
  bool drop_link_next_order_ = false;
};

// While it lives, CreateBrokerControl hands out `broker` (not owned).
class FakeBrokerInstall {
 public:
  explicit FakeBrokerInstall(FakeBroker& broker);
  ~FakeBrokerInstall();
  FakeBrokerInstall(const FakeBrokerInstall&) = delete;
  FakeBrokerInstall& operator=(const FakeBrokerInstall&) = delete;
  int created = 0;  // controls handed out

 private:
  talvoro::BrokerControlFactory previous_;
};

}  // namespace korvath::testing
