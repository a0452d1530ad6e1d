// The generator view's web-service traffic (see lotto_server.h).
#include "lotto_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>

#include <sqlite3.h>

#include "http_client.h"
#include "platform/kits/workbook.h"
#include "app_run_setting.h"
#include "http_form.h"
#include "lotto_records.h"
#include "md5_text.h"
#include "str_encoding.h"
#include "str_params.h"
#include "str_webapi.h"
#include "vexa_codes.h"
#include "vexa_contract.h"

namespace murvane {
namespace {

// The value of the host's login request.
constexpr DWORD kHostLoginValue = 77;

// The text as UTF-16 when it is well-formed UTF-8, else from the ANSI code page.
std::u16string DecodeReplyText(const std::string& text) {
  // The converters are called only for text that is not empty. Their result is a malloc buffer, so
  // it is copied and released with free; a null result reads as empty text.
  if (text.empty()) return {};
  TCHAR* w = StrIsUTF8TextDetected(text.c_str()) ? StrUTF8toWideChar(text.c_str(), 0, TRUE, nullptr)
                                                 : StrANSItoWideChar(text.c_str(), nullptr, 0);
  if (!w) return {};
  std::u16string out(reinterpret_cast<const char16_t*>(w));
  free(w);
  return out;
}

// Unlike DecodeReplyText, this takes the bytes as UTF-8 without testing them and has no ANSI
// fallback.
std::u16string FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  TCHAR* w = StrUTF8toWideChar(text.c_str(), 0, TRUE, nullptr);
  if (!w) return {};
  std::u16string out(reinterpret_cast<const char16_t*>(w));
  free(w);
  return out;
}

std::string ToUtf8(const std::u16string& text) {
  if (text.empty()) return {};
  char* u = StrWideChar2UTF8(reinterpret_cast<const TCHAR*>(text.c_str()), 0, nullptr, FALSE, 0);
  if (!u) return {};
  std::string out(u);
  free(u);
  return out;
}

// A query value, percent-escaped.
std::string Escape(const std::string& value) {
  if (value.empty()) return {};
  char* out = nullptr;
  StrReplaceUsingPercentEscapes(value.c_str(), static_cast<int>(value.size()), &out, nullptr);
  if (!out) return {};
  std::string s(out);
  free(out);
  return s;
}

// Prints twice: the first pass only measures, the second writes into a buffer with one extra byte
// for the NUL, which is then trimmed off. The arguments go through C varargs, so each must match
// its specifier exactly; that is why callers cast 64-bit ids to unsigned long long and never pass
// a std::string.
std::string Format(const char* fmt, auto... args) {
  int n = std::snprintf(nullptr, 0, fmt, args...);
  if (n <= 0) return {};
  std::string s(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), fmt, args...);
  s.resize(static_cast<size_t>(n));
  return s;
}

// The pointer belongs to s and is good only while s lives unchanged; for a temporary that means
// until the end of the full expression.
const TCHAR* T(const std::u16string& s) { return reinterpret_cast<const TCHAR*>(s.c_str()); }

// token2 is used only when token is empty. strnlen bounds the read, so an array filled to its last
// byte without a NUL is still read correctly.
std::string MemberToken(const login_info_s& login) {
  if (login.token[0]) return std::string(login.token, strnlen(login.token, sizeof(login.token)));
  return std::string(login.token2, strnlen(login.token2, sizeof(login.token2)));
}

}  // namespace

// ---- reply reading

std::string LottoReplyValue(const std::string& text, const char* key) {
  // The quotes are part of the search text, so that a search for nth does not stop inside
  // "target_nth".
  const std::string quoted = std::string("\"") + key + "\"";
  // A value cut out of the text cannot be longer than the text, so this size plus a NUL is enough.
  std::string value(text.size() + 1, '\0');
  int n = StrGetTextWithTextBlockA(text.c_str(), quoted.c_str(), '"', '"', value.data(), nullptr);
  value.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return value;
}

LottoReply::LottoReply(std::string_view body) {
  // Bytes up to a NUL only: the text readers stop there.
  body = body.substr(0, std::min(body.size(), body.find('\0')));
  // The total is read from the whole body, before it is cut into records, because it belongs to
  // the envelope and not to one record.
  const std::string whole(body);
  m_nTotalCnt = std::atoi(LottoReplyValue(whole, "total_cnt").c_str());
  size_t start = 0;
  while (start < body.size()) {
    // Each '}' ends a record, which suits flat objects.
    // {"total_cnt":"2","list":[{"nth":"1"},{"nth":"2"}]} gives two records, the first still
    // carrying the envelope's keys; the closing "]" has no quote and is dropped.
    size_t end = body.find('}', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view piece = body.substr(start, end - start);
    if (piece.find('"') != std::string_view::npos) m_records.emplace_back(piece);
    start = end + 1;
  }
}

std::string LottoReply::Text(size_t record, const char* key) const {
  // A record index past the end reads as empty text, which Int and Money turn into 0. Callers
  // therefore cannot tell a missing value from a real 0.
  if (record >= m_records.size()) return {};
  return LottoReplyValue(m_records[record], key);
}

int LottoReply::Int(size_t record, const char* key) const { return std::atoi(Text(record, key).c_str()); }

double LottoReply::Money(size_t record, const char* key) const { return std::atof(Text(record, key).c_str()); }

// ---- winning numbers typed in

bool ParseWinNumsText(const std::u16string& text, int nums[6], int* num7) {
  std::vector<int> values;
  std::u16string token;
  auto flush = [&] {
    if (token.empty()) return;
    std::string ascii;
    // The '?' makes atoi stop at the first character outside ASCII: "12회" reads as 12, while a
    // token that starts with such a character reads as 0 and fails the range check.
    for (char16_t c : token) ascii.push_back(c < 128 ? static_cast<char>(c) : '?');
    values.push_back(std::atoi(ascii.c_str()));
    token.clear();
  };
  for (char16_t c : text) {
    if (c == u',' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      flush();
    } else {
      token.push_back(c);
    }
  }
  flush();
  // Values after the seventh are ignored.
  if (values.size() < 7) return false;
  // The set sorts and drops duplicates at once, so a size other than 6 means a repeated number,
  // and its first and last elements are enough for the range check. "7 3 12 45 20 31 5" gives 3,
  // 7, 12, 20, 31, 45 and the bonus 5.
  std::set<int> six(values.begin(), values.begin() + 6);
  if (six.size() != 6 || *six.begin() < 1 || *six.rbegin() > 45) return false;
  const int seventh = values[6];
  if (seventh < 1 || seventh > 45) return false;
  // The outputs are written only after every check has passed, so a false result leaves the
  // caller's numbers as they were.
  int i = 0;
  for (int v : six) nums[i++] = v;
  *num7 = seventh;
  return true;
}

// ---- results workbook

namespace {

// A cell as a number: a number cell's value, or the digits (and a point or a
// sign) of a text, so "2,500,000,000원" and "\u20a91,000" read as amounts.
double CellNumber(const platform::workbook::Sheet& sheet, int row, int col) {
  using platform::workbook::CellType;
  switch (sheet.cellType(row, col)) {
    case CellType::Number:
    case CellType::Boolean:
      return sheet.readNum(row, col);
    case CellType::String: {
      std::string digits;
      for (const char16_t* p = sheet.readStr(row, col); p && *p; ++p)
        if ((*p >= u'0' && *p <= u'9') || *p == u'.' || (*p == u'-' && digits.empty()))
          digits.push_back(static_cast<char>(*p));
      return std::atof(digits.c_str());
    }
    default:
      return 0;
  }
}

// A date of 0, 0, 0 fails here, which is how ReadWinNumsWorkbook marks a date it could not read.
bool ValidDate(int y, int m, int d) { return y > 1900 && m >= 1 && m <= 12 && d >= 1 && d <= 31; }

}  // namespace

int ReadWinNumsWorkbook(const std::u16string& path, std::vector<LottoWinNums>* rows) {
  using platform::workbook::Book;
  std::unique_ptr<Book> book = Book::CreateForPath(path);
  // -1 means the workbook could not be opened or has no first sheet, as opposed to a sheet without
  // rows.
  if (!book || !book->load(path) || book->sheetCount() < 1 || !book->sheet(0)) return -1;
  const platform::workbook::Sheet& sheet = *book->sheet(0);
  const int last = sheet.lastRow();
  // With a null rows the loop is skipped and the call only reports the sheet's last row.
  for (int r = kWinBookFirstRow; rows && r < last; ++r) {
    LottoWinNums w;
    w.nth = static_cast<int>(CellNumber(sheet, r, 1));
    int y = 0, m = 0, d = 0;
    // The date cannot go through CellNumber, which would join the digits of a text such as
    // 2030.05.07 into one number. A number cell holds a date serial that the book unpacks; in a
    // text, dots become hyphens so that one pattern reads both styles.
    if (sheet.cellType(r, 2) == platform::workbook::CellType::Number) {
      if (!book->dateUnpack(sheet.readNum(r, 2), &y, &m, &d)) y = m = d = 0;
    } else if (sheet.cellType(r, 2) == platform::workbook::CellType::String) {
      std::string text = sheet.readStrUtf8(r, 2);
      std::replace(text.begin(), text.end(), '.', '-');
      if (std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) != 3) y = m = d = 0;
    }
    if (ValidDate(y, m, d)) {
      w.year = y;
      w.month = m;
      w.day = d;
    }
    // A year up to 2000 gives way to the one in column 0. When the date itself was unusable, month
    // and day end as 0, and UploadWinNumsRows then counts the row's numbers but does not upload
    // the row.
    if (w.year <= 2000) w.year = static_cast<int>(CellNumber(sheet, r, 0));
    if (!ValidDate(y, m, d)) w.month = w.day = 0;
    // Counts and prizes alternate: rank 1 is in columns 3 and 4, rank 5 in columns 11 and 12. The
    // six numbers follow in 13 to 18 and the seventh in 19.
    for (int i = 0; i < 5; ++i) {
      w.rankCnt[i] = static_cast<int>(CellNumber(sheet, r, 3 + 2 * i));
      w.rankMoney[i] = CellNumber(sheet, r, 4 + 2 * i);
    }
    for (int i = 0; i < 6; ++i) w.num[i] = static_cast<int>(CellNumber(sheet, r, 13 + i));
    w.num7 = static_cast<int>(CellNumber(sheet, r, 19));
    rows->push_back(w);
  }
  // This is the sheet's last row, not the number of rows added, which is smaller when rows precede
  // kWinBookFirstRow.
  return last;
}

// ---- requests

LottoServerSync::LottoServerSync(LottoServerSettings settings, const login_info_s* login)
    : m_settings(std::move(settings)), m_pLoginInfo(login) {}

std::string LottoServerSync::MakeUrl(const char16_t* keyword, const std::string& query) const {
  // Get refuses an empty URL, so without a base address every request made through it fails before
  // any transfer.
  if (m_settings.webApiBase.empty()) return {};
  const std::u16string key(keyword);
  // Three characters for each byte leave room for percent escapes (a space becomes %20), and 64
  // more for what joins the parts. The buffer is cut back to its real length afterwards.
  std::string url(ToUtf8(m_settings.webApiBase).size() * 3 + key.size() * 3 + query.size() + 64, '\0');
  StrMakeScriptApiUrl(url.data(), T(m_settings.webApiBase), T(key), m_settings.scriptType, query.c_str(), nullptr,
                      nullptr);
  url.resize(strlen(url.c_str()));
  return url;
}

bool LottoServerSync::Get(const std::string& url, int timeoutMs, std::string* body) const {
  if (url.empty()) return false;
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  int ok = 0;
  // The hook has to be armed on a handle before the transfer starts, so this branch makes its own
  // handle and must clean it up; the other branch has no handle to manage.
  if (m_pTransferHook) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    m_pTransferHook->Arm(curl);
    ok = GfxHttpGetDataUsingCurlObj(curl, url.c_str(), timeoutMs, &reply, &length, &status, T(m_settings.apiKey),
                                    T(m_settings.apiUser), m_settings.apiUserIdx, m_settings.apiToken, nullptr,
                                    nullptr, kLottoUserAgent, nullptr, nullptr);
    // Told before the handle goes: a socket the cleanup closes is no longer the hook's.
    m_pTransferHook->Disarm();
    curl_easy_cleanup(curl);
  } else {
    ok = GfxHttpGetDataUsingCurl(url.c_str(), timeoutMs, &reply, &length, &status, T(m_settings.apiKey),
                                 T(m_settings.apiUser), m_settings.apiUserIdx, m_settings.apiToken, nullptr, nullptr,
                                 kLottoUserAgent, nullptr, nullptr);
  }
  // Success needs a body as well: an empty reply counts as failure. The HTTP status is fetched but
  // does not take part.
  bool good = ok == 1 && reply && length > 0;
  if (good && body) body->assign(reply, length);
  // Runs on success and failure alike; free accepts the null left by a call that returned nothing.
  free(reply);
  return good;
}

int LottoServerSync::FetchDrawsFromServer(int kind, int nth, DrawStore* store, std::vector<LottoDrawRow>* rows,
                                    int* totalCnt, int* maxNth) const {
  const std::string query = Format("?rsp=json&gt=%d&macid=%llu&macid2=%llu&nth=%d&full=1", kind,
                                   static_cast<unsigned long long>(m_settings.macId),
                                   static_cast<unsigned long long>(m_settings.macId2), nth < 1 ? 0 : nth);
  std::string body;
  // On failure totalCnt and maxNth are not written, so the caller should set them beforehand.
  if (!Get(MakeUrl(u"lotto/nums", query), kDrawsTimeoutMs, &body)) return 0;
  LottoReply reply(body);
  if (totalCnt) *totalCnt = reply.TotalCount();
  static const char* const kRankCnt[5] = {"rank1_cnt", "rank2_cnt", "rank3_cnt", "rank4_cnt", "rank5_cnt"};
  static const char* const kRankMoney[5] = {"rank1_money", "rank2_money", "rank3_money", "rank4_money",
                                            "rank5_money"};
  int read = 0;
  int highest = 0;
  // One transaction for the whole download (a full list is over a thousand rows).
  const bool storing = store && store->IsOpen();
  // A savepoint, unlike BEGIN, also works inside a transaction that is already open. If it cannot
  // be set, the rows are still saved one by one and the RELEASE below is left out.
  const bool batch = storing && sqlite3_exec(store->Handle(), "SAVEPOINT fetch_draws", nullptr, nullptr, nullptr) ==
                                    SQLITE_OK;
  for (size_t r = 0; r < reply.RecordCount(); ++r) {
    LottoDrawRow row;
    row.nth = reply.Int(r, "nth");
    if (row.nth < 1) continue;  // the list's envelope, not a draw
    row.bat_type = reply.Int(r, "bat_type");
    if (row.bat_type < 1) row.bat_type = kind;
    row.bat_date = reply.Text(r, "bat_date");
    row.nums = reply.Text(r, "nums");
    // sscanf returns how many numbers it read, or a negative value for an empty text, hence the
    // max with 0. "3,7,12" gives 3, and the loop clears the last three places.
    int got = std::sscanf(row.nums.c_str(), "%d,%d,%d,%d,%d,%d", &row.num[0], &row.num[1], &row.num[2],
                          &row.num[3], &row.num[4], &row.num[5]);
    for (int i = std::max(got, 0); i < 6; ++i) row.num[i] = 0;
    row.num7 = reply.Int(r, "num7");
    for (int i = 0; i < 5; ++i) {
      row.rank_cnt[i] = reply.Int(r, kRankCnt[i]);
      row.rank_money[i] = reply.Money(r, kRankMoney[i]);
    }
    ++read;
    highest = std::max(highest, row.nth);
    if (storing) store->SaveDraw(row);  // a refused row is passed over
    // The row is moved from here, so this stays the last use of it in the loop.
    if (rows) rows->push_back(std::move(row));
  }
  if (batch) sqlite3_exec(store->Handle(), "RELEASE fetch_draws", nullptr, nullptr, nullptr);
  if (maxNth) *maxNth = highest;
  // Counts the draws read from the reply, including those the store refused.
  return read;
}

bool LottoServerSync::FetchBetLogList(int kind, int uidx, int nth, int cnt, bool onlyMine,
                                std::vector<LottoBetLogEntry>* out, int* totalCnt) const {
  // only_me and other are sent as opposites: 1 and 0 for the member's own rows, 0 and 1 otherwise.
  const std::string query =
      Format("?rsp=json&gt=%d&macid=%llu&macid2=%llu&uidx=%d&nth=%d&full=1&only_me=%d&other=%d&cnt=%d", kind,
             static_cast<unsigned long long>(m_settings.macId), static_cast<unsigned long long>(m_settings.macId2),
             uidx, nth, onlyMine ? 1 : 0, onlyMine ? 0 : 1, cnt);
  std::string body;
  if (!Get(MakeUrl(u"lotto/log_list", query), kBetLogTimeoutMs, &body)) return false;
  LottoReply reply(body);
  if (totalCnt) *totalCnt = reply.TotalCount();
  // With a null out the call only fetches the total.
  if (!out) return true;
  for (size_t r = 0; r < reply.RecordCount(); ++r) {
    LottoBetLogEntry e;
    e.regDate = DecodeReplyText(reply.Text(r, "reg_date"));
    // A piece without a registration date is not a bet row; this also drops what is left of the
    // envelope.
    if (e.regDate.empty()) continue;
    e.idx = reply.Int(r, "idx");
    e.targetNth = reply.Int(r, "target_nth");
    e.numCnt = reply.Int(r, "num_cnt");
    e.printed = reply.Int(r, "printed");
    e.baseNums = DecodeReplyText(reply.Text(r, "base_nums"));
    e.founders = FromUtf8(reply.Text(r, "founders"));
    e.nums = DecodeReplyText(reply.Text(r, "nums"));
    out->push_back(std::move(e));
  }
  return true;
}

CLottoBatNumRecord* MakeBetLogRecord(const LottoBetLogEntry& e, const DrawStore& store) {
  // The caller gets a new record and has to hand it on or delete it. The server's idx goes into
  // the row number column, and the rank-1 prize comes from the local store, looked up by the
  // target draw, not from the reply.
  return new CLottoBatNumRecord(e.idx, T(e.regDate), e.targetNth, T(e.nums), e.numCnt, e.printed, T(e.baseNums),
                                T(e.founders), store.GetRank1Money(e.targetNth));
}

std::string LottoServerSync::LogListPageUrl(bool onlyMine) const {
  // Only builds the address and sends nothing. The app code is appended last because it has to be
  // escaped, while the rest are plain numbers.
  const std::string query =
      Format("?rsp=html&macid=%llu&macid2=%llu&co=%d&agc=%d&gdp=%d&deployer=%d&cnt=%d&only_me=%d&app=",
             static_cast<unsigned long long>(m_settings.macId), static_cast<unsigned long long>(m_settings.macId2),
             m_settings.company, m_settings.agency, m_settings.group, m_settings.deployer, kLogListPageCount,
             onlyMine ? 1 : 0) +
      Escape(m_settings.appCode);
  return MakeUrl(u"lotto/log_list", query);
}

int LottoServerSync::UploadWinNums(const LottoWinNums& d) const {
  // Three outcomes: kLottoNeedLogin without a login, 1 when the server accepted the draw, and 0
  // for unusable numbers, a failed request or a refusal.
  if (!IsMemberLoggedIn()) return kLottoNeedLogin;
  if (d.nth < 1) return 0;
  for (int v : d.num)
    if (v < 1) return 0;
  const login_info_s& login = *m_pLoginInfo;
  const std::string date = Format("%04d-%02d-%02d", d.year, d.month, d.day);
  const std::string nums = Format("%02d,%02d,%02d,%02d,%02d,%02d", d.num[0], d.num[1], d.num[2], d.num[3],
                                  d.num[4], d.num[5]);
  // The six numbers go out twice, as num1 to num6 and as one text with two digits each, such as
  // 03,07,12,20,31,45, whose commas are escaped.
  std::string query = Format("?rsp=json&nth=%d&bat_type=%d&bat_date=", d.nth, kUploadBatType) + Escape(date) +
                      Format("&num1=%d&num2=%d&num3=%d&num4=%d&num5=%d&num6=%d&num7=%d&nums=", d.num[0], d.num[1],
                             d.num[2], d.num[3], d.num[4], d.num[5], d.num7) +
                      Escape(nums) + Format("&year=%d", d.year);
  for (int i = 0; i < 5; ++i)
    query += Format("&rank%d_cnt=%d&rank%d_money=%.0f", i + 1, d.rankCnt[i], i + 1, d.rankMoney[i]);
  query += Format("&uidx=%d&tk=", static_cast<int>(login.user_idx)) + Escape(MemberToken(login)) + "&uid=" +
           Escape(ToUtf8(LOGIN_INFO_GET_W(login, login_id)));
  std::string body;
  if (!Get(MakeUrl(u"lotto/nums_up", query), kWinNumsUpTimeoutMs, &body)) return 0;
  const std::string err = LottoReplyValue(body, "err");
  // A reply without err must count as failure, and atoi alone would read the missing value as 0,
  // the success code; hence the test for empty first.
  return !err.empty() && std::atoi(err.c_str()) == 0 ? 1 : 0;
}

bool LottoServerSync::UploadNumCount(int num, int cnt) const {
  // No body is asked for, so true means only that some reply came back, not that the server
  // accepted the count.
  return Get(MakeUrl(u"lotto/nums_n_up", Format("?rsp=json&num=%d&cnt=%d", num, cnt)), kWinNumsUpTimeoutMs,
             nullptr);
}

int LottoServerSync::UploadWinNumsRows(const std::vector<LottoWinNums>& rows) const {
  if (!IsMemberLoggedIn()) return kLottoNeedLogin;
  std::map<int, int> counts;
  int stored = 0;
  for (const LottoWinNums& row : rows) {
    // Counted before the draw number and date are checked, so a row that is not uploaded still
    // adds to the totals.
    for (int v : row.num)
      if (v > 0) ++counts[v];  // an empty cell is no number
    if (row.nth < 1 || !ValidDate(row.year, row.month, row.day)) continue;
    // Compared with 1 because UploadWinNums can also return kLottoNeedLogin, which must not be
    // added as a count.
    stored += UploadWinNums(row) == 1 ? 1 : 0;
  }
  // One request for each distinct number, in ascending order and one after another; a failure is
  // ignored and does not change the result.
  for (const auto& [num, cnt] : counts) UploadNumCount(num, cnt);
  return stored;
}

int LottoServerSync::UploadBetLog(CURL* curl, const LottoBetLogUpload& up, bool newGames) const {
  // Without new games, a handle, a base address or cksText nothing is sent and the result is 0.
  // The handle stays the caller's and is not cleaned up here.
  if (!newGames || !curl || m_settings.webApiBase.empty() || m_settings.cksText.empty()) return 0;
  int uidx = up.uidx;
  // The user index given with the upload wins; the logged-in member's is used only when that one
  // is below 1.
  if (uidx < 1 && m_pLoginInfo) uidx = static_cast<int>(m_pLoginInfo->user_idx);
  if (uidx < 1) return 0;
  const std::string url = MakeUrl(u"lotto/log_up", "");
  curl_mime* mime = curl_mime_init(curl);
  if (!mime) return 0;
  if (m_pLoginInfo) GfxHttpFillLoginDataMimePtr(mime, m_pLoginInfo, 0, -1, 0, -1, -1, -1, -1, -1);
  CURL_MIMEADD_TEXTA(mime, "rsp", "json", FALSE);
  CURL_MIMEADD_TEXTW(mime, "b2b", T(m_settings.b2bCode), TRUE);
  CURL_MIMEADD_INT(mime, "nth", -1);
  CURL_MIMEADD_INT(mime, "op", 1);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Year and month with the day left at 00: March 2030 gives 2030 * 10000 + 3 * 100 = 20300300.
  // tm_year counts from 1900 and tm_mon from 0, hence the additions.
  const int dz = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100;
  CURL_MIMEADD_INT(mime, "dz", dz);
  // Despite its name this is no checksum but a steady-clock reading in milliseconds, which does
  // not tell the time of day.
  const std::string crc = Format("%llu", static_cast<unsigned long long>(
                                             std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now().time_since_epoch())
                                                 .count()));
  CURL_MIMEADD_TEXTA(mime, "crc", crc.c_str(), FALSE);
  char cks[33] = {};
  // The digest covers the very dz and crc sent as fields, joined with cksText by dots, so neither
  // may be computed again in between. cks holds 32 hex digits and a NUL.
  MD5EncodeText((std::to_string(dz) + "." + m_settings.cksText + "." + crc).c_str(), cks);
  CURL_MIMEADD_TEXTA(mime, "cks", cks, FALSE);
  CURL_MIMEADD_INT(mime, "idx", up.idx);
  CURL_MIMEADD_INT(mime, "year", up.year);
  CURL_MIMEADD_INT(mime, "co", up.co);
  CURL_MIMEADD_INT(mime, "uidx", uidx);
  // Sends num1 to num7. The name's temporary string lives until the call returns.
  for (int i = 0; i < 7; ++i) CURL_MIMEADD_INT(mime, Format("num%d", i + 1).c_str(), up.num[i]);
  CURL_MIMEADD_TEXTW(mime, "nums", T(up.nums), TRUE);
  CURL_MIMEADD_TEXTW(mime, "nums_full", T(up.numsFull), TRUE);
  CURL_MIMEADD_TEXTW(mime, "nums_html", T(up.numsHtml), TRUE);
  CURL_MIMEADD_TEXTW(mime, "base_nums", T(up.baseNums), TRUE);
  CURL_MIMEADD_TEXTW(mime, "founders", T(up.founders), TRUE);
  CURL_MIMEADD_TEXTW(mime, "print_msg", T(up.printMsg), TRUE);
  CURL_MIMEADD_INT(mime, "num_cnt", up.numCnt);
  CURL_MIMEADD_INT(mime, "printed", up.printed);
  CURL_MIMEADD_DATETIME_PTR(mime, "print_date", up.printDate);
  CURL_MIMEADD_TEXTW(mime, "receiver_address", T(up.receiverAddress), TRUE);
  CURL_MIMEADD_TEXTW(mime, "receiver_postcode", T(up.receiverPostcode), TRUE);
  CURL_MIMEADD_TEXTW(mime, "receiver_tel", T(up.receiverTel), TRUE);
  CURL_MIMEADD_TEXTW(mime, "receiver_name", T(up.receiverName), TRUE);
  CURL_MIMEADD_FLOAT(mime, "order_money", up.orderMoney);
  CURL_MIMEADD_TEXTW(mime, "order_currency", T(up.orderCurrency), TRUE);
  CURL_MIMEADD_INT(mime, "order_state", up.orderState);
  CURL_MIMEADD_FLOAT(mime, "dc_rate", up.dcRate);
  CURL_MIMEADD_INT(mime, "rank_num", up.rankNum);
  CURL_MIMEADD_TEXTW(mime, "win_nums", T(up.winNums), TRUE);
  CURL_MIMEADD_INT(mime, "win_cnt", up.winCnt);
  CURL_MIMEADD_INT(mime, "target_nth", up.targetNth);
  CURL_MIMEADD_INT(mime, "ads_on", up.adsOn ? 1 : 0);
  CURL_MIMEADD_TEXTA(mime, "mac_addr", m_settings.macAddr.c_str(), FALSE);

  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  int ok = GfxHttpPostMimeDataUsingCurl2(url.c_str(), curl, mime, TRUE, &reply, &length, &status,
                                         T(m_settings.apiKey), T(m_settings.apiUser), m_settings.apiUserIdx,
                                         m_settings.apiToken, kBetLogUpTimeoutMs, nullptr, nullptr, kLottoUserAgent,
                                         nullptr, nullptr);
  int idx = 0;
  if (ok == 1 && reply && length > 0) {
    const std::u16string text = DecodeReplyText(std::string(reply, length));
    std::string ascii;
    // LottoReplyValue works on bytes, so the decoded text is narrowed again. Characters outside
    // ASCII become '?', which does no harm to the digits of idx.
    for (char16_t c : text) ascii.push_back(c < 128 ? static_cast<char>(c) : '?');
    idx = std::atoi(LottoReplyValue(ascii, "idx").c_str());
  }
  free(reply);
  // 0 stands for a failed request as well as for a reply without idx.
  return idx;
}

LottoServerSettings MakeLottoServerSettings(const app_run_setting_s* run) {
  LottoServerSettings s;
  if (!run) return s;
  // Tested first because assigning a null pointer to a u16string is undefined.
  if (run->web_api_url) s.webApiBase = reinterpret_cast<const char16_t*>(run->web_api_url);
  s.scriptType = run->server_script_type;
  s.apiKey = reinterpret_cast<const char16_t*>(run->http_c_api_key);
  s.apiUser = reinterpret_cast<const char16_t*>(run->http_c_api_uid);
  s.apiUserIdx = run->http_c_api_uidx;
  s.apiToken = run->http_c_api_token;
  s.company = run->site_idx;
  s.agency = run->stock_agency;
  s.deployer = run->g_deployer_idx;
  if (run->b2b_mode) s.b2bCode = reinterpret_cast<const char16_t*>(run->b2b_mode);
  // The machine ids and address, group, app code and cksText are not set here. While cksText is
  // empty, UploadBetLog sends nothing.
  return s;
}

// Accepts 1001 to 4999; 1000 or 5000 keeps the current draw.
int SaveDrawNth(int entry, int current) { return entry > 1000 && entry <= 4999 ? entry : current; }

namespace {
std::u16string Num(int v) {
  const std::string a = std::to_string(v);
  // Digits and a minus sign are ASCII, so widening each char gives the right UTF-16 text.
  return std::u16string(a.begin(), a.end());
}
}  // namespace

std::u16string RefreshQuestionText(bool onlyMine, const login_info_s* login) {
  std::u16string text = onlyMine ? u"내 번호만 새로고침 할까요?" : u"다른 지점번호까지 새로고침 할까요?";
  if (login && login->user_idx > 0) text = LOGIN_INFO_GET_W(*login, user_name) + u"님, " + text;
  return text;
}

std::u16string WinNumsQuestionText(int nth, const int nums[6], int num7) {
  std::u16string text = Num(nth) + u"회 당첨 번호를 서버에 입력할까요?\n번호 : ";
  for (int i = 0; i < 6; ++i) text += (i ? u", " : u"") + Num(nums[i]);
  return text + u"\n보너스번호 : " + Num(num7) + u"\n--------\n입력할까요?";
}

bool RequestHostLogin(const SharedWnds_s* shared) {
  if (!shared || !shared->OnNotifyMsg) return false;
  // The login is only asked for: true means the host's callback was called, not that anyone has
  // logged in.
  shared->OnNotifyMsg(shared->notiwnd, VEXA_NOTI_MAIN_FRAME, VEXA_MF_SHOW_LOGIN, kHostLoginValue, 0, 0, u"", u"",
                      nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
  return true;
}

}  // namespace murvane
