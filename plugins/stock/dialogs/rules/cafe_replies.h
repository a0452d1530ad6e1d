#pragma once
// The web API's replies to the expert group window, without a window: the
// group list ("stock/cafe_list"), the member list ("stock/cafe_member_list")
// and the recommendations ("stock/cafe_rec_items_list"), read with jsoncpp
// into plain records.
//
// Replies are outside input. Every text is cut at its field size (in
// characters of the widened text; narrow texts in bytes), integers and
// numbers are kept within range (anything else reads as 0), and a row that
// lacks what identifies it is dropped: a group without a title, an index of
// 1 or more or a manager name; a member without a uid or a user index of 1
// or more; a recommendation without a code, a name, an index, an author or a
// group. A reply that is not HTTP 200 or whose body is not a JSON object
// gives false and leaves the output as it was.
//
// Member ids are masked while they are read (the first two characters and
// "***"); the id as the server sent it never leaves the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace talvoro {

// Field sizes (characters kept).
inline constexpr size_t kCafeCodeChars = 29;  // stock_code, nation_code
inline constexpr size_t kCafeNameChars = 99;  // stock_name, author_name, uname, manager_name
inline constexpr size_t kCafeTitleChars = 255;
inline constexpr size_t kCafeReasonChars = 2000;  // buy_msg, sell_msg, comment
inline constexpr size_t kCafeDateChars = 31;
inline constexpr size_t kCafeModTimeChars = 19;  // mod_time (the window's mark holds 19)
inline constexpr size_t kCafeUidChars = 63;
inline constexpr size_t kCafeUrlChars = 1023;   // admin_url, sub_manager_ids, ps_rates
inline constexpr size_t kCafeBlobChars = 1023;  // chat_token, manager_tel (decoded bytes)
// Rows read of one reply at most.
inline constexpr size_t kCafeMaxRows = 20000;

// One group of the group list. Keys: "idx", "title", "manager_name",
// "manager_idx", "sub_manager_idx", "sub_manager_ids" (';'-separated user
// indexes), "admin_url", "description" (read, not kept), "chat_id",
// "chat_token" and "manager_tel" (Base64), "ps_rates".
struct cafe_group_s {
  int idx = 0;
  int manager_idx = 0;
  int sub_manager_idx = 0;
  int chat_id = 0;
  std::u16string title, manager_name, admin_url, sub_manager_ids;
  std::string chat_token;   // decoded bytes
  std::string manager_tel;  // decoded bytes
  std::string ps_rates;
};

// An "info" object's values as the loads use them (the last object's
// approved, the last non-empty mod_time, the last cur_time).
struct cafe_info_s {
  int approved = 0;
  std::string mod_time;  // empty when no object had one
  std::string cur_time;  // member list: the server's time, empty when none
};

// One member row, as the list shows it.
struct cafe_member_s {
  int uidx = 0;
  int group = 0;  // "cafe"
  int state = 0;
  std::u16string uid;  // masked
  std::u16string uname;
  std::u16string start_date, end_date;
  // Only read for a manager (0 and empty otherwise).
  double order_money = 0;
  int refunded = 0;
  std::u16string refund_date;
};

// One recommendation row.
struct cafe_rec_s {
  int idx = 0;
  int group = 0;  // "cafe" or "cafe_idx", the later key wins
  int author_idx = 0;
  int good_cnt = 0;
  int is_free = 0;
  int buy_or_sell = 0;  // 1 open buy recommendation, 2 sold
  int cur_days = 0, finish_days = 0;
  int closed = 0;
  char market = 0;          // first character of "stock_market"
  std::string nation_code;  // narrow
  std::u16string code, name, title, author_name, comment;
  std::u16string reg_date, rec_date, sell_date;  // rec_date: "rec_date" or "buy_date", the later key wins
  std::u16string buy_msg, sell_msg;
  double min_profit_rate = 0, min_profit_rate2 = 0;
  double buy_price_cur = 0, buy_rate = 0, losscut_rate = 0, cut_price = 0, target_price = 0;
  double profit_rate = 0, profit_rate_day = 0;
  // The state the lists show: 2 when closed, else buy_or_sell.
  int State() const { return closed ? 2 : buy_or_sell; }
};

struct cafe_group_reply_s {
  std::vector<cafe_group_s> groups;
};
struct cafe_member_reply_s {
  cafe_info_s info;
  std::vector<cafe_member_s> members;
};
struct cafe_rec_reply_s {
  cafe_info_s info;
  std::vector<cafe_rec_s> rows;
};

// The readers; `status` is the reply's HTTP status.
bool ReadCafeGroupList(const char* body, size_t length, int status, cafe_group_reply_s* out);
// `manager`: the logged-in user runs the group (the refund and paid values
// are read only then).
bool ReadCafeMemberList(const char* body, size_t length, int status, bool manager, cafe_member_reply_s* out);
bool ReadCafeRecList(const char* body, size_t length, int status, cafe_rec_reply_s* out);

// The member id as the list shows it: from its third character on "***" and
// nothing after ("abcdef" -> "ab***"); a shorter id becomes "***" after what
// it has.
std::u16string MaskCafeUid(const std::u16string& uid);

// The membership period of a row: 1 current (start not after now, end after
// now), 4 past (both not after now), 2 coming (start after now). A date that
// does not read counts as now.
int CafeMemberPeriod(const SYSTEMTIME& start, const SYSTEMTIME& end, const SYSTEMTIME& now);
// The "now" of the period rule: the server's cur_time when it reads with a
// year above 2000, else `local`.
SYSTEMTIME CafeMemberNow(const std::string& curTime, const SYSTEMTIME& local);
// A reply's date-time text; false when it does not read (out zeroed).
bool ReadCafeDateTime(const std::u16string& text, SYSTEMTIME* out);

// The query form of a modification mark: blanks as "%20", every other byte
// that is not a letter, digit or "-_.~:" percent-escaped.
std::u16string CafeModTimeQuery(const std::string& modTime);

}  // namespace talvoro
