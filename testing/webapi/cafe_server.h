#pragma once
// CafeServer: a stateful stand-in of the web API's expert group ("카페")
// server, installed on a WebApiStandIn. It keeps groups, members and
// recommendations, answers the list calls from them, stores what the client
// posts and records every SMS batch, profit check and member upload.
//
//   korvath::testing::CafeServer cafe(api_);
//   cafe.AddGroup({.idx = 7, .title = "가치투자", .manager_name = "김전문", .manager_uidx = 40});
//   cafe.AddRecommendation({.idx = 11, .cafe = 7, .stock_code = "005930", .stock_name = "삼성전자",
//                           .author_idx = 40});
//   cafe.SetReceivers(7, {"01011112222", "01033334444"});
//   ... the client loads and posts ...
//   EXPECT_EQ(cafe.sms_batches().size(), 1u);
//
// Manager rights are decided here, as on the real server: a recommendation
// post, a profit check or a member upload whose `uidx` is neither the
// group's manager nor one of its sub-managers is answered (HTTP 200) with
// err "403" and kCafeDeniedMessage as msg, and nothing is stored.
//
// Reply bodies are JSON with every value a quoted text (numbers too), the
// form the client reads by key and with jsoncpp alike:
//   "stock/cafe_list"            {"info":[{"mod_time","approved","err","msg"}],"data":[group...]}
//     group keys: idx, title, manager_name, manager_idx, sub_manager_idx,
//     sub_manager_ids (';'-separated user indexes), admin_url, description,
//     chat_id, chat_token (Base64), ps_rates, manager_tel (Base64)
//   "stock/cafe_member_list"     {"info":[{"mod_time","cur_time","approved","auto_trade","err","msg"}],
//                                 "data":[member...]} of the group `cafe`
//     member keys: uidx, uid, uname, cafe, start_date, end_date, state, order_money, refunded,
//     refund_date (sent to everyone; the client shows the last three to managers only)
//   "stock/cafe_rec_items_list"  {"info":[{"mod_time","approved","err","msg","auto_trade"}],
//                                 "data":[recommendation...]} of the group `cafe` (all groups' rows
//                                 when SetListAllGroups(true))
//     recommendation keys: the reply row values the client reads (idx, nation_code, stock_market,
//     stock_code, stock_name, title, author_name, comment, good_cnt, author_idx, min_profit_rate,
//     min_profit_rate2, cafe, is_free, reg_date, rec_date, sell_date, buy_msg, sell_msg, buy_price_cur,
//     buy_rate, losscut_rate, cut_price, target_price, profit_rate, profit_rate_day, buy_or_sell,
//     cur_days, finish_days, closed)
//   "stock/cafe_rec_items_up"    a recommendation: {"idx","sms_ok_cnt","sms_req_cnt","err","msg","sms_tels"}
//                                (sms_tels: Base64 of the group's receivers, each number followed by
//                                ';'; left out when the group has none); op "7" (profit check):
//                                {"check_cnt","err","msg"}
//   "stock/cafe_rec_sms_send"    {"sms_ok_cnt","err"}; a batch made to fail answers HTTP 500
//   "stock/cafe_member_up"       {"err":"0","msg":"..."}; an upload made to fail answers err "1"
//   "stock/cafe_join_up"         {"err":...,"msg":...}
// Handlers run on the stand-in's threads; every member here is thread-safe.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "webapi_standin.h"

namespace korvath::testing {

// The msg of a refused manager call.
inline constexpr const char* kCafeDeniedMessage = "카페 관리자만 할 수 있습니다";

struct CafeGroup {
  int idx = 0;
  std::string title{};
  std::string manager_name{};
  int manager_uidx = 0;
  int sub_manager_uidx = 0;     // 0: none
  std::string sub_manager_ids{};  // further sub-managers, ';'-separated user indexes
  std::string admin_url{};
  std::string description{};
  int chat_id = 0;
  std::string chat_token{};  // bytes, sent Base64
  std::string ps_rates{};
  std::string manager_tel{};  // bytes, sent Base64
};

struct CafeMember {
  int uidx = 0;
  std::string uid{};
  std::string uname{};
  int cafe = 0;
  std::string start_date{};  // "YYYY-MM-DD hh:mm:ss"
  std::string end_date{};
  int state = 1;
  double order_money = 0;
  int refunded = 0;
  std::string refund_date{};
  // Set by an upload ("stock/cafe_member_up"): member kind, telephone, registration date.
  int tp = 0;
  std::string tel{};
  std::string reg_date{};
};

struct CafeRecommendation {
  int idx = 0;  // 0: the server gives the next free index
  int cafe = 0;
  std::string nation_code{};
  std::string stock_market{};
  std::string stock_code{};
  std::string stock_name{};
  std::string title{};
  std::string author_name{};
  std::string comment{};
  int good_cnt = 0;
  int author_idx = 0;
  double min_profit_rate = 0;
  double min_profit_rate2 = 0;
  int is_free = 0;
  std::string reg_date{};
  std::string rec_date{};
  std::string sell_date{};
  std::string buy_msg{};
  std::string sell_msg{};
  double buy_price_cur = 0;
  double buy_rate = 0;
  double losscut_rate = 0;
  double cut_price = 0;
  double target_price = 0;
  double profit_rate = 0;
  double profit_rate_day = 0;
  int buy_or_sell = 1;
  int cur_days = 0;
  int finish_days = 0;
  int closed = 0;
  // A posted recommendation: every field of the form, in the order sent.
  std::vector<HttpField> posted{};
};

// One relay call of "stock/cafe_rec_sms_send".
struct CafeSmsBatch {
  int rec = 0;
  int cafe = 0;
  int buy_or_sell = 0;
  int count = 0;     // recv_tels_cnt
  std::string tels{};  // recv_tels
  std::string msg{};
  bool failed = false;  // answered with HTTP 500
};

// One accepted profit check (op "7").
struct CafeProfitCheck {
  int cafe = 0;
  int item_cnt = 0;
  std::vector<HttpField> fields{};  // the whole form, in order
};

class CafeServer {
 public:
  // Installs the handlers of the paths above on `api` (which must outlive this).
  explicit CafeServer(WebApiStandIn& api);
  ~CafeServer();
  CafeServer(const CafeServer&) = delete;
  CafeServer& operator=(const CafeServer&) = delete;

  void AddGroup(const CafeGroup& group);
  void AddMember(const CafeMember& member);
  void AddRecommendation(const CafeRecommendation& rec);
  // Telephone numbers of the members to message of a group (sms_tels, sms_ok_cnt).
  void SetReceivers(int cafe, const std::vector<std::string>& tels);

  // The "info" object of the three lists.
  void SetModTime(const std::string& modTime);
  void SetApproved(int approved);
  void SetCurTime(const std::string& curTime);  // member list only; empty: left out
  void SetListAllGroups(bool all);              // recommendations of every group in each reply

  // Failures on demand: the n-th (from 1) SMS batch answers HTTP 500; the
  // n-th member upload answers err "1"; the join answers this err.
  void FailSmsBatch(int n);
  void FailMemberUpload(int n);
  void SetJoinError(const std::string& err);
  // The n-th (from 1) recommendation post answers without "err".
  void DropErrOfPost(int n);

  std::vector<CafeGroup> groups() const;
  std::vector<CafeMember> members() const;
  std::vector<CafeRecommendation> recommendations() const;
  std::vector<CafeSmsBatch> sms_batches() const;
  std::vector<CafeProfitCheck> profit_checks() const;
  std::vector<CafeMember> member_uploads() const;  // accepted uploads, in order
  int denied_count() const;                        // calls refused for want of manager rights
  int join_count() const;

  // True when `uidx` is the group's manager or a sub-manager.
  bool IsManager(int cafe, int uidx) const;

  struct State;  // the server's data, shared with its handlers

 private:
  std::shared_ptr<State> state_;
};

// Base64 of bytes (standard alphabet, padded).
std::string CafeBase64(const std::string& bytes);

}  // namespace korvath::testing
