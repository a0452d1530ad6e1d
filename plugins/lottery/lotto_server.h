#pragma once
// The generator view's traffic with the maker's web service: downloads of the
// past draws and of the bet log, uploads of winning numbers and of games
// texts, and the host's login request. Window-free: the view shows progress
// and results from what these functions return.
//
// Addresses are StrMakeScriptApiUrl over the web-API base and script type,
// a path keyword and the query. Every text value of a query is
// percent-escaped; numbers go as they are. No address is ever written to a
// log (several carry the member's token).
//
// Replies are JSON read as text (LottoReply): the record list is cut into
// pieces at each '}', and a key is looked up inside its own piece only; a key
// the piece lacks reads as 0 or an empty text.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "draw_store.h"
#include "login_info.h"

struct SharedWnds_s;
struct app_run_setting_s;

namespace murvane {

inline constexpr char kLottoUserAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
inline constexpr int kDrawsTimeoutMs = 10000;
inline constexpr int kBetLogTimeoutMs = 15000;
inline constexpr int kWinNumsUpTimeoutMs = 5000;
inline constexpr int kBetLogUpTimeoutMs = 10000;
inline constexpr int kLogListPageCount = 100;
// bat_type of every winning-number upload.
inline constexpr int kUploadBatType = 1;

// What the requests need of the run settings.
struct LottoServerSettings {
  std::u16string webApiBase;  // empty: nothing is sent
  int scriptType = 0;
  std::u16string apiKey;
  std::u16string apiUser;
  int apiUserIdx = 0;
  int apiToken = 0;
  uint64_t macId = 0;
  uint64_t macId2 = 0;
  int company = 0;
  int agency = 0;
  int group = 0;
  int deployer = 0;
  std::string appCode;      // "app" of the log page (empty when unset)
  std::u16string b2bCode;   // "b2b" of the games upload
  std::string macAddr;      // "mac_addr" of the games upload
  // The fixed text of the games upload's "cks" signature, agreed with the
  // service. No built-in value: while it is empty no games text is uploaded.
  std::string cksText;
};

// A JSON reply read record by record.
class LottoReply {
 public:
  explicit LottoReply(std::string_view body);
  // total_cnt of the whole reply, 0 when absent.
  int TotalCount() const { return m_nTotalCnt; }
  // The pieces of the reply that hold a quoted key (a '{' or a '"').
  size_t RecordCount() const { return m_records.size(); }
  // The value of `key` in record `record` ("" when it lacks the key).
  std::string Text(size_t record, const char* key) const;
  int Int(size_t record, const char* key) const;
  double Money(size_t record, const char* key) const;

 private:
  std::vector<std::string> m_records;
  int m_nTotalCnt = 0;
};
// The value of `key` inside `text` (the text between the first pair of
// double quotes behind "key"), "" when absent.
std::string LottoReplyValue(const std::string& text, const char* key);

// The values the run settings hold: web-API base and script type, the API
// identity, company (site), agency, deployer and business code. Machine ids,
// group, application code, MAC address and the signature text are the
// caller's to add. Defaults for a null record.
LottoServerSettings MakeLottoServerSettings(const app_run_setting_s* run);

// One row of the server's bet log.
struct LottoBetLogEntry {
  int idx = 0;
  std::u16string regDate;
  int targetNth = 0;
  int numCnt = 0;
  int printed = 0;
  std::u16string nums;      // the whole games text
  std::u16string baseNums;
  std::u16string founders;  // sent as UTF-8
};

class CLottoBatNumRecord;
// The bet-list row of one bet-log entry, with the first-prize money of its
// target draw from `store` (0 when the store lacks the draw). New object, the
// caller (the bet list) owns it.
CLottoBatNumRecord* MakeBetLogRecord(const LottoBetLogEntry& entry, const DrawStore& store);

// One draw's winning numbers for "lotto/nums_up".
struct LottoWinNums {
  int nth = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  int num[6] = {};
  int num7 = 0;
  int rankCnt[5] = {};
  double rankMoney[5] = {};
};

// One games text for "lotto/log_up". The trailing values are empty or zero
// in every call of the view.
struct LottoBetLogUpload {
  int idx = 0;
  int year = 0;
  int co = 0;
  int uidx = 0;  // below 1: the member's
  int targetNth = 0;
  std::u16string nums;
  std::u16string numsFull;
  std::u16string numsHtml;
  int numCnt = 0;
  int printed = 0;
  std::u16string baseNums;
  std::u16string founders;
  std::u16string printMsg;
  bool adsOn = false;
  const SYSTEMTIME* printDate = nullptr;  // absent: left out
  int num[7] = {};
  std::u16string receiverAddress;
  std::u16string receiverPostcode;
  std::u16string receiverTel;
  std::u16string receiverName;
  double orderMoney = 0;
  std::u16string orderCurrency;
  int orderState = 0;
  double dcRate = 0;
  int rankNum = 0;
  std::u16string winNums;
  int winCnt = 0;
};

// Splits a typed line of winning numbers ("1, 2, 3, 4, 5, 6, 7" or
// "1 2 3 4 5 6 7", commas, tabs and blanks) into the six numbers, sorted,
// and the special number. False when the six are not six different numbers
// of 1 to 45 or the special number is not 1 to 45.
bool ParseWinNumsText(const std::u16string& text, int nums[6], int* num7);

// The first data row of a results workbook (rows 0 to 2 are its heading).
inline constexpr int kWinBookFirstRow = 3;
// Reads the first sheet of a results workbook (.xlsx, or the older format
// for any other name) into `rows`, one entry per row from the fourth on:
// column 0 the year (unless the date gives a year after 2000), 1 the draw,
// 2 the date (a date cell, or a text with '-' or '.'), 3 to 12 the five pairs
// of rank count and money (texts may hold commas and a won sign), 13 to 18
// the six numbers, 19 the special number. A row without a valid date keeps
// year, month and day 0. Returns the sheet's row count (lastRow), or -1 when
// the file cannot be read or has no first sheet.
int ReadWinNumsWorkbook(const std::u16string& path, std::vector<LottoWinNums>* rows);

// Result of UploadWinNums when nobody is logged in: nothing was sent.
inline constexpr int kLottoNeedLogin = -1;

// Hooks the handle of each request before its transfer (for example a stop
// that can abort it) and is told when the transfer is over. Called on the
// requesting thread.
class LottoTransferHook {
 public:
  virtual ~LottoTransferHook() = default;
  virtual void Arm(CURL* curl) = 0;
  virtual void Disarm() = 0;
};

class LottoServerSync {
 public:
  // `login` is the host's record, read at every call (may be null).
  LottoServerSync(LottoServerSettings settings, const login_info_s* login);

  const LottoServerSettings& Settings() const { return m_settings; }
  bool IsMemberLoggedIn() const { return m_pLoginInfo && m_pLoginInfo->user_idx > 0; }
  // The address of `keyword` with `query` ("" without a web-API base).
  std::string MakeUrl(const char16_t* keyword, const std::string& query) const;

  // "lotto/nums" of lottery kind `kind` (all draws when nth < 1). Each record
  // is read; with an open `store` (may be null) it is written as a draw row
  // of that kind (a row the table refuses is passed over). Returns the
  // records read, 0 when the request failed. Outputs (may be null): the
  // rows read, total_cnt and the highest nth.
  int FetchDrawsFromServer(int kind, int nth, DrawStore* store, std::vector<LottoDrawRow>* rows, int* totalCnt,
                           int* maxNth) const;
  // "lotto/log_list" as JSON: the rows with a registration date, in reply
  // order. False when the request failed (the caller keeps its list).
  bool FetchBetLogList(int kind, int uidx, int nth, int cnt, bool onlyMine, std::vector<LottoBetLogEntry>* out,
                       int* totalCnt) const;
  // The address of the bet-log web page (100 rows).
  std::string LogListPageUrl(bool onlyMine) const;

  // "lotto/nums_up" for one draw, as the logged-in member: 1 when the
  // service answers err 0, 0 when it does not, kLottoNeedLogin (nothing
  // sent) without a member. A draw number or a number below 1 sends nothing.
  int UploadWinNums(const LottoWinNums& draw) const;
  // The rows of a results workbook: each valid row is sent, the six numbers
  // of every row are counted and each count goes out as "lotto/nums_n_up" in
  // increasing number order. Returns the stored rows, or kLottoNeedLogin.
  int UploadWinNumsRows(const std::vector<LottoWinNums>& rows) const;
  // "lotto/nums_n_up" (the reply is not read); false when the transfer failed.
  bool UploadNumCount(int num, int cnt) const;

  // Posts one games text on `curl`: the server's record index, 0 when
  // nothing was sent (no new games and not forced, no member index, no
  // base, no handle, no signature text) or the upload failed.
  int UploadBetLog(CURL* curl, const LottoBetLogUpload& up, bool newGames) const;

  // Every later GET runs on a handle of its own given to `hook` first (null:
  // none). The hook must outlive the requests.
  void SetTransferHook(LottoTransferHook* hook) { m_pTransferHook = hook; }

 private:
  bool Get(const std::string& url, int timeoutMs, std::string* body) const;

  LottoServerSettings m_settings;
  const login_info_s* m_pLoginInfo;
  LottoTransferHook* m_pTransferHook = nullptr;
};

// Asks the host (kind 3, code 15, value 77) to show its login dialog; false
// when there is no record or no callback. The caller waits for nothing.
bool RequestHostLogin(const SharedWnds_s* shared);

// The draw a save on the server uses: an entry above 1000 and not above 4999,
// else `current`.
int SaveDrawNth(int entry, int current);
// Whether a games text may be saved on the server: new games, at least 5.
inline constexpr int kMinSaveGames = 5;
inline bool CanSaveGames(bool newGames, int gameCnt) { return newGames && gameCnt >= kMinSaveGames; }
// The refresh question, prefixed "<name>님, " for a logged-in member.
std::u16string RefreshQuestionText(bool onlyMine, const login_info_s* login);
// The winning-number question of one draw (numbers sorted, special number).
std::u16string WinNumsQuestionText(int nth, const int nums[6], int num7);

// Texts of the view's questions and messages.
inline constexpr char16_t kAskLoginText[] = u"등록된 회원만 가능한 기능입니다.\nPlease join us.\n\n로그인 할까요?";
inline constexpr char16_t kNoNewGamesText[] = u"새롭게 생성한 번호(5개 이상)만 서버에 저장합니다";
inline constexpr char16_t kWinNumsCountText[] = u"숫자는 7개 입력해 주세요.";
inline constexpr char16_t kStoredFmt[] = u"%d개가 입력되었습니다.";
inline constexpr char16_t kNothingStoredText[] = u"입력된 것이 없습니다.";
inline constexpr char16_t kBadWorkbookText[] = u"유효한 엑셀파일이 아닙니다.\n파일을 변환후, 다시 시도해 주세요";

}  // namespace murvane
