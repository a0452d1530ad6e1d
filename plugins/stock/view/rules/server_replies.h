#pragma once
// The stock view's exchanges with the maker's web API that need no window:
// the identity reply (quoted keys), the notice list (XML), the favourites
// reply (JSON), the holdings settings texts the server hands back, and the
// enciphered daily login record with the login file beside it.
//
// Everything here reads text from outside: numbers are kept in range, texts
// are cut at the widths of the fields they go to, and a reply that does not
// parse changes nothing (its reader says so and its caller logs it).
#include <cstdint>
#include <string>
#include <vector>

namespace talvoro {

// ---- the identity reply ("stock/id_check2")

// Field widths (characters, without the terminator) of the reply's texts.
inline constexpr size_t kReplyUrlChars = 200;
inline constexpr size_t kReplyShortChars = 50;
inline constexpr size_t kReplyTokenChars = 50;
inline constexpr size_t kSmsUserBytes = 50;
inline constexpr size_t kSmsKeyBytes = 200;
inline constexpr size_t kNickNameChars = 30;
inline constexpr size_t kPhoneChars = 29;

// One value of the reply: whether its key was there, and its text.
struct reply_text_s {
  bool present = false;
  std::string text;
};

// What an identity reply carries, each value read by its quoted key and cut
// at its width; numbers out of range count as missing.
struct identity_reply_s {
  int err = -1;  // -1 when missing
  int idx = 0;   // the user index
  int co = 0;    // the company index
  int agc = 0;   // the application code
  int table_type = 0;
  double usd_krw_rate = 1;
  double btc_krw_rate = 0;
  reply_text_s official_ip;
  reply_text_s google_key;  // "google" of "search_app_keys"
  int split_sell_on = 0;
  std::vector<int> split_sell_moneys;  // in 10,000 won
  reply_text_s kospi_url;              // "&amp;" already '&' when both are there
  reply_text_s kosdaq_url;
  std::string sms_user;  // decoded "sms_uid", at most kSmsUserBytes
  std::string sms_key;   // decoded "sms_key", at most kSmsKeyBytes
  reply_text_s sms_tel;
  reply_text_s stock_url, stock_url_d, stock_url_n, stock_url_e;
  reply_text_s bbs_url;
  std::string tel;            // decoded "tel"
  std::u16string sms_footer;  // decoded "sms_footer_msg"
  std::u16string nick_name;   // decoded "nick_name", at most kNickNameChars
  reply_text_s eq_mode;       // a number
  reply_text_s homepage, band_url;
  reply_text_s web_api_token;  // a number
  reply_text_s web_api_key;
  reply_text_s token;
  int sms_remain = 0, sms_used = 0;
  int o_cafe = 0, leader_cafe = 0, admin_cafe = 0;
  std::string my_cafe;
  int my_cafe_number = 0;
  int level = 0, work_role = 0, office_pos = 0;
  reply_text_s deployer;  // a number
};

// Reads a reply body (a JSON-like text read by plain key search). Null or
// empty: the defaults (err -1).
identity_reply_s ReadIdentityReply(const char* body, size_t length);
// True for an address that starts with "http://" or "https://" (any case)
// and holds no control character or blank.
bool IsWebAddress(const std::string& address);
// The web-API key when the reply brings none: the MD5 hex digest of
// "stock:<user index>:<login id>:<token>:key" (the server derives the same).
std::string DeriveWebApiKey(int userIndex, const std::string& loginIdUtf8, int token);
// "%d만원씩 분할매도".
std::u16string SplitSellItemText(int amount);

// ---- the notice list ("notice/list")

struct notice_item_s {
  int idx = 0, model_idx = 0, app_idx = 0;
  std::string title, mod_date, url;
};

struct notice_reply_s {
  int error = 0;  // 500 no XML, 501 no "data" or no child of it
  int idx = 0, err = 0;
  int error_num = 0;  // "error"/"num"
  std::string base_url;
  int module_version = 0;
  std::vector<notice_item_s> items;
  std::string mod_date;  // of the first item
  std::string url;       // the first non-empty address, with base_url before it
  int last_index = 0;    // the first item's index
};

// Reads the reply (UTF-8 XML); the error code (0, 500 or 501).
int ReadNoticeReply(const char* xml, size_t length, notice_reply_s* out);
// The query of the notice list behind its address.
std::string NoticeQuery(const std::string& address, int agc, int group, int deployer, const std::string& loginQuery,
                        const std::u16string& appName, const std::u16string& appVersion, int lastIndex,
                        const std::u16string& modTime);

// ---- the favourites reply ("stock/favor_list")

struct favor_item_s {
  int favor_idx = 0;
  int64_t mod_time = 0;
  std::string code;
  std::string stock_infos;  // a holdings settings text (base64)
  int buy_on_stocks_cnt = 0;
  std::string buy_on_stocks;  // a monitored-stocks text (base64)
};

struct favor_reply_s {
  int trade_sync = 0;
  std::string sync_date;
  int64_t sync_time = 0;
  std::vector<favor_item_s> items;
};

// Reads the reply (JSON); false when it does not parse or is no object (out
// untouched then).
bool ReadFavorReply(const char* json, size_t length, favor_reply_s* out);

// A holdings settings text from the server (base64 of UTF-8; ';' between
// entries, 19 fields of ':' each) with every malformed entry left out whole:
// a field count other than 19, an empty or overlong code, a number that does
// not parse or is out of the trade options' ranges. The text of the entries
// kept (base64 again; empty when none), their count and the count skipped.
std::string FilterHoldingsSettingsText(const std::string& base64, int* kept, int* skipped);

// ---- the daily login record

struct daily_login_record_s {
  bool present = false;  // deciphered and not empty
  uint32_t flags = 0;
  bool has_agc = false;
  int agc = 0;
  std::u16string login_id, password1, password2;
  uint64_t mac = 0;
  std::u16string accounts;  // the text after the second line break
};

// The deciphered record's text split into its fields (the password fields
// whose first character is not printable ASCII read as empty).
daily_login_record_s ParseDailyLoginText(const std::u16string& plain);
// The record's plain text under the settings cipher key and its date (empty
// when it cannot be deciphered).
std::u16string DecipherDailyLoginRecord(const char* cipherText, int year, int month, int day);
// Bits 1, 2 and 4 when the record's login id and passwords equal the three
// texts; 0 unless its application code equals `agc`.
int DailyLoginRecordMatch(const std::u16string& plain, int agc, const std::u16string& loginId,
                          const std::u16string& password1, const std::u16string& password2);
// Whether a login file may be read: a regular file of this user that its
// group and others cannot read. The reason when not.
bool IsPrivateLoginFile(const std::string& path, std::string* reason);

}  // namespace talvoro
