// Server sync against the web-API stand-in: the reply reader, draw and bet-log
// downloads, winning-number and games uploads, and the host's login request.
#include "lotto_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "lotto_records.h"
#include "md5_text.h"
#include "platform/kits/workbook.h"
#include "str_webapi.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;
using murvane::LottoReply;
using murvane::LottoServerSync;
using murvane::LottoServerSettings;

// Initialises libcurl once for the process, during static initialisation and so before any test
// runs. SetUp checks the result, as no request can work without it.
const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

// The draws are out of order, 1101, 1103, 1102, so the highest number cannot be had by taking the
// last record. The first record lacks num7, and the numbers are quoted as texts, which the reader
// has to convert.
constexpr char kDraws[] =
    "{\"total_cnt\":\"3\",\"list\":["
    "{\"nth\":\"1101\",\"bat_type\":\"1\",\"bat_date\":\"2024-01-06\",\"nums\":\"01,02,03,04,05,06\","
    "\"rank1_cnt\":\"9\",\"rank1_money\":\"2500000000\",\"rank5_cnt\":\"1000\",\"rank5_money\":\"5000\"},"
    "{\"nth\":\"1103\",\"bat_type\":\"1\",\"bat_date\":\"2024-01-20\",\"nums\":\"10,20,30,40,41,42\",\"num7\":\"7\"},"
    "{\"nth\":\"1102\",\"bat_type\":\"1\",\"bat_date\":\"2024-01-13\",\"nums\":\"11,12,13,14,15,16\",\"num7\":\"17\"}"
    "]}";

TEST(LottoReplyTest, EachKeyIsReadInsideItsOwnRecord) {
  LottoReply reply(kDraws);
  EXPECT_EQ(reply.TotalCount(), 3);
  ASSERT_EQ(reply.RecordCount(), 3u);
  EXPECT_EQ(reply.Int(0, "nth"), 1101);
  // The first record has no num7: it reads 0, never the next record's 7.
  EXPECT_EQ(reply.Int(0, "num7"), 0);
  EXPECT_EQ(reply.Text(0, "num7"), "");
  EXPECT_EQ(reply.Int(1, "num7"), 7);
  // A quoted key is not found inside a longer key ("nth" in "target_nth").
  LottoReply other("{\"target_nth\":\"5\",\"x\":\"1\"}");
  EXPECT_EQ(other.Int(0, "nth"), 0);
  EXPECT_EQ(other.Int(0, "target_nth"), 5);
  // The amount is above the signed 32-bit range, so it is read as a double and not through Int.
  EXPECT_DOUBLE_EQ(reply.Money(0, "rank1_money"), 2500000000.0);
  // A record index past the end gives an empty text instead of failing; the reply holds only
  // records 0 to 2.
  EXPECT_EQ(reply.Text(7, "nth"), "");
  EXPECT_EQ(LottoReply("").RecordCount(), 0u);
  EXPECT_EQ(LottoReply("{\"nth\":\"1").Text(0, "nth"), "1");  // cut reply: the value up to the end
}

// A text is accepted only with seven numbers from 1 to 45 and no repeat among the first six. Those
// six come back sorted, so 6, 5, 4, 3, 2, 1, 7 gives 1 to 6, while the seventh stays apart as the
// bonus number.
TEST(LottoWinNumsTextTest, AcceptsCommasAndBlanksRefusesRepeatsAndRange) {
  struct Case {
    const char16_t* text;
    bool ok;
  } cases[] = {
      {u"6, 5, 4, 3, 2, 1, 7", true},  {u"6 5  4\t3 2 1 7", true}, {u"1,2,3,4,5,5,7", false},
      {u"1, 2, 3, 4, 5, 6, 46", false}, {u"1, 2, 3, 4, 5, 6", false}, {u"0, 2, 3, 4, 5, 6, 7", false},
      {u"1, 2, 3, 4, 5, 46, 7", false}, {u"", false},
  };
  for (const Case& c : cases) {
    int nums[6] = {};
    int num7 = 0;
    // The message shows the length of the text, which helps to find the failing case.
    EXPECT_EQ(murvane::ParseWinNumsText(c.text, nums, &num7), c.ok) << std::u16string(c.text).size();
    if (c.ok) {
      EXPECT_EQ(std::vector<int>(nums, nums + 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
      EXPECT_EQ(num7, 7);
    }
  }
}

class LottoServerTest : public WebApiTest {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no request is tried on an
    // uninitialised libcurl.
    ASSERT_TRUE(kCurlReady);
    WebApiTest::SetUp();
    std::memset(&login_, 0, sizeof(login_));
  }
  LottoServerSettings Settings() const {
    LottoServerSettings s;
    const std::string base = api_.base_url() + "/api";
    // Copying byte by byte into the wide text is enough because the address is plain ASCII.
    s.webApiBase.assign(base.begin(), base.end());
    s.scriptType = SCRIPT_TYPE_PHP;
    s.apiKey = u"key-1";
    s.apiUser = u"agent";
    // The largest 64-bit value: it would turn into -1 if the id were printed as a signed number.
    s.macId = 18446744073709551615ull;
    s.macId2 = 42;
    s.company = 3;
    s.agency = 4;
    s.group = 5;
    s.deployer = 6;
    // The blank and the ampersand are there for the escaping test; sent raw, the ampersand would
    // start a new parameter.
    s.appCode = "a b&c";
    s.cksText = "seven77";
    s.macAddr = "00:11:22:33:44:55";
    return s;
  }
  // Fills in the least an upload needs: a member index above 0, a token and a login id. The token
  // holds '&' and '=' and the id a blank, so that unescaped values would break the query.
  void LogIn() {
    login_.user_idx = 12;
    std::strcpy(login_.token, "t&k=1");
    LOGIN_INFO_SET_W(login_, login_id, u"kim lee");
  }
  login_info_s login_;
};

TEST_F(LottoServerTest, DownloadsDrawsOfTheKind) {
  api_.AddRoute("lotto/nums", Reply::Ok(kDraws, "application/json"));
  LottoServerSync sync(Settings(), &login_);
  std::vector<murvane::LottoDrawRow> rows;
  int total = 0, maxNth = 0;
  // No store is given here, so the draws only go to the rows, and the result is the number read.
  EXPECT_EQ(sync.FetchDrawsFromServer(2, 0, nullptr, &rows, &total, &maxNth), 3);
  EXPECT_EQ(total, 3);
  // The highest draw number comes from the middle record, not from the last one.
  EXPECT_EQ(maxNth, 1103);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].num7, 0);
  EXPECT_EQ(rows[0].rank_cnt[0], 9);
  EXPECT_DOUBLE_EQ(rows[0].rank_money[4], 5000.0);
  EXPECT_EQ(rows[2].nums, "11,12,13,14,15,16");
  // The numbers are handed over twice, as the text the server sent and split into integers.
  EXPECT_EQ(std::vector<int>(rows[2].num, rows[2].num + 6), (std::vector<int>{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(rows[2].bat_date, "2024-01-13");

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/lotto/nums.php");
  EXPECT_EQ(r.QueryParam("gt").value_or(""), "2");
  EXPECT_EQ(r.QueryParam("macid").value_or(""), "18446744073709551615");
  EXPECT_EQ(r.QueryParam("nth").value_or(""), "0");
  EXPECT_EQ(r.Header("X-TARVEL-API-Key").value_or(""), "key-1");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), murvane::kLottoUserAgent);
}

TEST_F(LottoServerTest, DownloadedDrawsAreWrittenToTheStore) {
  // The process id is part of the folder name, so test runs at the same time do not open the same
  // database.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lotto_server_db_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  murvane::DrawStore store;
  ASSERT_TRUE(store.OpenDataDb((dir / "data.db").u16string(), true));
  api_.AddRoute("lotto/nums", Reply::Ok(kDraws, "application/json"));
  LottoServerSync sync(Settings(), &login_);
  // Rows, total and highest number are optional: null pointers are passed for all three while the
  // store still gets the draws.
  EXPECT_EQ(sync.FetchDrawsFromServer(1, 0, &store, nullptr, nullptr, nullptr), 3);
  // Again: the rows already there are not doubled.
  EXPECT_EQ(sync.FetchDrawsFromServer(1, 0, &store, nullptr, nullptr, nullptr), 3);
  const auto draws = store.LoadKindDraws(1);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].nth, 1101);
  EXPECT_EQ(draws[0].num7, 0);
  EXPECT_DOUBLE_EQ(draws[0].rank_money[0], 2500000000.0);
  // Index 1 is draw 1103, whose last number is 42. The expected order is that of the reply, not
  // ascending by draw number, so callers must not rely on sorted draws here.
  EXPECT_EQ(draws[1].num[5], 42);
  // GetRank1Money takes only a draw number; the kind it looks in has to be set first.
  store.SetGameType(1);
  EXPECT_DOUBLE_EQ(store.GetRank1Money(1101), 2500000000.0);

  // A bet-log row takes its target draw's first prize from the store.
  murvane::LottoBetLogEntry entry;
  entry.idx = 9;
  entry.regDate = u"2024-01-05";
  entry.targetNth = 1101;
  // 600 characters, longer than the short cell's 490, so the cut is seen on this path as well.
  entry.nums = std::u16string(600, u'1');
  // The record comes back as a raw pointer the caller owns; here the unique_ptr frees it.
  std::unique_ptr<murvane::CLottoBatNumRecord> row(murvane::MakeBetLogRecord(entry, store));
  EXPECT_DOUBLE_EQ(row->GetNumberValue(murvane::kBatColRank1Money), 2500000000.0);
  EXPECT_EQ(row->GetTargetNth(), 1101);
  EXPECT_EQ(row->GetTextValue(murvane::kBatColGamesShort).GetLength(), 490);
  // Draw 1200 is not in the store. The row is still made, with a first prize of 0.
  entry.targetNth = 1200;
  std::unique_ptr<murvane::CLottoBatNumRecord> unknown(murvane::MakeBetLogRecord(entry, store));
  EXPECT_DOUBLE_EQ(unknown->GetNumberValue(murvane::kBatColRank1Money), 0.0);
  // The database is closed before its folder is deleted, so no file is removed while it is open.
  store.Close();
  std::filesystem::remove_all(dir);
}

TEST_F(LottoServerTest, FailedOrEmptyDownloadReadsNothing) {
  LottoServerSync sync(Settings(), &login_);
  std::vector<murvane::LottoDrawRow> rows;
  std::vector<murvane::LottoBetLogEntry> log;
  // The body is a complete list of draws, so only the status 500 can be the reason for reading
  // nothing. The short route covers both the draws and the bet log.
  api_.AddRoute("lotto/", Reply::Status(500, kDraws));
  EXPECT_EQ(sync.FetchDrawsFromServer(1, 0, nullptr, &rows, nullptr, nullptr), 0);
  EXPECT_FALSE(sync.FetchBetLogList(1, 1, 0, 10, true, &log, nullptr));
  // The same route now answers 200 with an empty body, which must also count as nothing read.
  api_.AddRoute("lotto/", Reply::Ok(""));
  EXPECT_EQ(sync.FetchDrawsFromServer(1, 0, nullptr, &rows, nullptr, nullptr), 0);
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(log.empty());
  // Without a base address there is nowhere to send to, so the call returns 0 before any request.
  // The recorded requests are cleared first, so that the count covers this object alone.
  LottoServerSync noBase(LottoServerSettings{}, &login_);
  api_.ClearRequests();
  EXPECT_EQ(noBase.FetchDrawsFromServer(1, 0, nullptr, &rows, nullptr, nullptr), 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(LottoServerTest, DownloadsBetLogSkippingRowsWithoutDate) {
  api_.AddRoute("lotto/log_list",
                Reply::Ok("{\"total_cnt\":\"2\",\"list\":["
                          "{\"idx\":\"5\",\"reg_date\":\"2024-01-01 10:00:00\",\"target_nth\":\"1102\","
                          "\"num_cnt\":\"5\",\"printed\":\"2\",\"base_nums\":\"1,2\",\"founders\":\"\xea\xb9\x80\","
                          "\"nums\":\"1,2,3,4,5,6\"},"
                          "{\"idx\":\"6\",\"reg_date\":\"\",\"nums\":\"7,8,9,10,11,12\"}]}",
                          "application/json"));
  LottoServerSync sync(Settings(), &login_);
  std::vector<murvane::LottoBetLogEntry> log;
  int total = 0;
  ASSERT_TRUE(sync.FetchBetLogList(1, 12, 1102, 50, false, &log, &total));
  // The total is the server's own count, 2, while the list holds 1 entry, because the row with the
  // empty reg_date is dropped. The two must not be taken for the same number.
  EXPECT_EQ(total, 2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].idx, 5);
  EXPECT_EQ(log[0].targetNth, 1102);
  EXPECT_EQ(log[0].numCnt, 5);
  EXPECT_EQ(log[0].printed, 2);
  // The reply carries the name as UTF-8 bytes; the entry holds it as UTF-16.
  EXPECT_EQ(log[0].founders, u"김");
  EXPECT_EQ(log[0].nums, u"1,2,3,4,5,6");
  const RecordedRequest r = LastRequest();
  // One flag goes out as two opposite parameters: false gives only_me=0 and other=1.
  EXPECT_EQ(r.QueryParam("only_me").value_or(""), "0");
  EXPECT_EQ(r.QueryParam("other").value_or(""), "1");
  EXPECT_EQ(r.QueryParam("uidx").value_or(""), "12");
  EXPECT_EQ(r.QueryParam("cnt").value_or(""), "50");
}

TEST_F(LottoServerTest, LogPageAddressEscapesTheAppCode) {
  LottoServerSync sync(Settings(), &login_);
  // This only builds the address and sends nothing. The blank in the app code becomes %20 and the
  // ampersand %26; the order of the parameters is fixed by the comparison too.
  const std::string url = sync.LogListPageUrl(true);
  EXPECT_NE(url.find("/api/lotto/log_list.php?rsp=html&macid=18446744073709551615&macid2=42&co=3&agc=4&gdp=5"
                     "&deployer=6&cnt=100&only_me=1&app=a%20b%26c"),
            std::string::npos)
      << url;
}

TEST_F(LottoServerTest, WinningNumbersNeedAMember) {
  api_.AddRoute("lotto/nums_up", Reply::Ok("{\"err\":\"0\"}", "application/json"));
  LottoServerSync sync(Settings(), &login_);
  // The fields run draw number, year, month, day, the six numbers, the bonus number, then the
  // winner counts and the prize money per rank. The empty braces set those last two to zero, hence
  // rank1_money 0 below.
  murvane::LottoWinNums d{1104, 2024, 1, 27, {1, 2, 3, 4, 5, 6}, 7, {}, {}};
  // The login is checked before anything is sent, for a single draw and for a list alike. The
  // distinct result lets the caller tell a missing login from a failed upload, which gives 0.
  EXPECT_EQ(sync.UploadWinNums(d), murvane::kLottoNeedLogin);
  EXPECT_EQ(sync.UploadWinNumsRows({d}), murvane::kLottoNeedLogin);
  EXPECT_EQ(api_.request_count(), 0u);

  // The same sync object is used after the login, which shows that it looks at login_ anew.
  LogIn();
  EXPECT_EQ(sync.UploadWinNums(d), 1);
  const RecordedRequest r = LastRequest();
  // Texts with '&', '=' and blanks arrive whole: the values are escaped.
  EXPECT_EQ(r.QueryParam("tk").value_or(""), "t&k=1");
  EXPECT_EQ(r.QueryParam("uid").value_or(""), "kim lee");
  // Numbers, month and day are padded to two digits: 1 is sent as 01.
  EXPECT_EQ(r.QueryParam("nums").value_or(""), "01,02,03,04,05,06");
  EXPECT_EQ(r.QueryParam("bat_date").value_or(""), "2024-01-27");
  EXPECT_EQ(r.QueryParam("bat_type").value_or(""), "1");
  EXPECT_EQ(r.QueryParam("rank1_money").value_or(""), "0");
  EXPECT_EQ(r.QueryParam("uidx").value_or(""), "12");

  // Status 200 is not enough for success; an err other than 0 in the reply makes the result 0.
  api_.AddRoute("lotto/nums_up", Reply::Ok("{\"err\":\"3\"}", "application/json"));
  EXPECT_EQ(sync.UploadWinNums(d), 0);
  // A 0 among the six numbers makes the draw invalid, and it is refused before a request is made.
  d.num[5] = 0;
  api_.ClearRequests();
  EXPECT_EQ(sync.UploadWinNums(d), 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(LottoServerTest, WorkbookRowsSendValidRowsThenNumberCountsInOrder) {
  api_.AddRoute("lotto/nums_up", Reply::Ok("{\"err\":\"0\"}", "application/json"));
  api_.AddRoute("lotto/nums_n_up", Reply::Ok("{}", "application/json"));
  LogIn();
  LottoServerSync sync(Settings(), &login_);
  std::vector<murvane::LottoWinNums> rows = {
      {1, 2002, 12, 7, {10, 23, 29, 33, 37, 40}, 16, {}, {}},
      {2, 2002, 12, 14, {9, 13, 21, 25, 32, 42}, 2, {}, {}},
      {3, 0, 0, 0, {10, 13, 21, 25, 32, 45}, 2, {}, {}},  // no valid date: not sent, still counted
      {4, 2003, 1, 4, {0, 0, 0, 0, 0, 0}, 0, {}, {}},      // empty number cells: not sent, not counted
  };
  EXPECT_EQ(sync.UploadWinNumsRows(rows), 2);
  // An empty list gives 0 and sends no counts, so the 13 count requests below all come from the
  // first call.
  EXPECT_EQ(sync.UploadWinNumsRows({}), 0);
  const auto ups = api_.RequestsTo("lotto/nums_up");
  EXPECT_EQ(ups.size(), 2u);
  const auto counts = api_.RequestsTo("lotto/nums_n_up");
  // Rows 1 to 3 hold 18 numbers, and 10, 13, 21, 25 and 32 appear twice, which leaves 13. Bonus
  // numbers are not counted: row 2's bonus 2 would otherwise come before 9.
  ASSERT_EQ(counts.size(), 13u);  // 13 different numbers
  EXPECT_EQ(counts[0].QueryParam("num").value_or(""), "9");
  EXPECT_EQ(counts[1].QueryParam("num").value_or(""), "10");
  // Number 10 is in rows 1 and 3. The count of 2 needs row 3, the one that was not sent for want
  // of a date.
  EXPECT_EQ(counts[1].QueryParam("cnt").value_or(""), "2");
  EXPECT_EQ(counts.back().QueryParam("num").value_or(""), "45");
}

TEST_F(LottoServerTest, GamesUploadIsSignedAndGivesTheIndex) {
  api_.AddRoute("lotto/log_up", Reply::Ok("{\"err\":\"0\",\"idx\":\"77\"}", "application/json"));
  LogIn();
  LottoServerSync sync(Settings(), &login_);
  // The caller creates the handle, lends it to each upload in turn and frees it at the end; the
  // sync does not own it.
  CURL* curl = curl_easy_init();
  ASSERT_NE(curl, nullptr);
  murvane::LottoBetLogUpload up;
  up.targetNth = 1104;
  up.nums = u"1,2,3,4,5,6\n7,8,9,10,11,12";
  up.numsFull = up.nums;
  up.numCnt = 5;
  up.founders = u"김";
  // Not new games: nothing goes out.
  EXPECT_EQ(sync.UploadBetLog(curl, up, false), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  // On success the result is the idx from the reply, so 0 is left to mean that nothing was stored.
  EXPECT_EQ(sync.UploadBetLog(curl, up, true), 77);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/lotto/log_up.php");
  EXPECT_EQ(r.Field("uidx").value_or(""), "12");
  // The upload's own draw number was never set and goes out as -1; target_nth is a separate field.
  EXPECT_EQ(r.Field("nth").value_or(""), "-1");
  EXPECT_EQ(r.Field("op").value_or(""), "1");
  EXPECT_EQ(r.Field("target_nth").value_or(""), "1104");
  EXPECT_EQ(r.Field("founders").value_or(""), "\xea\xb9\x80");
  EXPECT_EQ(r.Field("nums").value_or(""), "1,2,3,4,5,6\n7,8,9,10,11,12");
  EXPECT_EQ(r.Field("order_money").value_or(""), "0.000000");
  EXPECT_EQ(r.Field("mac_addr").value_or(""), "00:11:22:33:44:55");
  EXPECT_EQ(r.Part("receiver_name"), nullptr);  // empty texts are left out
  EXPECT_EQ(r.Part("print_date"), nullptr);
  // The signature is the MD5 of dz, the signature text and crc, joined with points. dz and crc are
  // taken from the received request, as the test cannot know them beforehand; the signature text
  // itself is used only to compute cks.
  const std::string signed_text = r.Field("dz").value_or("") + ".seven77." + r.Field("crc").value_or("");
  // 32 hexadecimal digits and the terminating zero.
  char cks[33] = {};
  ASSERT_EQ(MD5EncodeText(signed_text.c_str(), cks), 1);
  EXPECT_EQ(r.Field("cks").value_or(""), cks);
  EXPECT_EQ(r.Field("dz").value_or("").size(), 8u);

  // Without the signature text, a member index or a handle nothing is sent.
  api_.ClearRequests();
  // A copy is changed, so the first sync keeps its signature text for the uploads that follow.
  LottoServerSettings unsignedSettings = Settings();
  unsignedSettings.cksText.clear();
  EXPECT_EQ(LottoServerSync(unsignedSettings, &login_).UploadBetLog(curl, up, true), 0);
  login_.user_idx = 0;
  EXPECT_EQ(sync.UploadBetLog(curl, up, true), 0);
  EXPECT_EQ(sync.UploadBetLog(nullptr, up, true), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  // A failed upload gives 0.
  LogIn();
  // The reply still carries an idx of 9, which must be ignored because the status is 500. LogIn
  // has restored the member index before this, or the upload would stop earlier and prove nothing.
  api_.AddRoute("lotto/log_up", Reply::Status(500, "{\"idx\":\"9\"}"));
  EXPECT_EQ(sync.UploadBetLog(curl, up, true), 0);
  curl_easy_cleanup(curl);
}

TEST(LottoWinBookTest, ReadsResultRowsFromTheFourthRow) {
  namespace wb = platform::workbook;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lotto_win_book_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::u16string path = (dir / "results.xlsx").u16string();
  {
    auto book = wb::Book::Create(wb::BookKind::Xml);
    wb::Sheet* sheet = book->addSheet(u"results");
    wb::Format* date = book->addFormat();
    // A date cell is stored as a plain number; the date format is what marks it as a date for the
    // reader.
    date->setNumFormat(wb::kNumDate);
    // Three heading rows fill rows 0 to 2, so the data starts at index 3.
    for (int r = 0; r < 3; ++r) sheet->writeStr(r, 0, u"heading");
    // Row 3: a date cell, numbers as numbers.
    sheet->writeNum(3, 0, 1999);
    sheet->writeNum(3, 1, 1);
    sheet->writeDate(3, 2, 2002, 12, 7, date);
    // From column 3 on, each rank takes two columns, winners then money. Columns 5 and 6 are thus
    // rank 2 and end up at index 1 of rankCnt and rankMoney. The six numbers start at column 13
    // and the bonus is in column 19.
    sheet->writeNum(3, 3, 0);
    sheet->writeNum(3, 4, 0);
    sheet->writeNum(3, 5, 1);
    // Commas and the trailing currency word are dropped, which leaves 143934100.
    sheet->writeStr(3, 6, u"143,934,100원");
    for (int i = 0; i < 6; ++i) sheet->writeNum(3, 13 + i, 10 + i);
    sheet->writeNum(3, 19, 16);
    // Row 4: a date text with points, a money text with a won sign.
    sheet->writeNum(4, 0, 2002);
    // The draw number may be a text as well; it is read as 2.
    sheet->writeStr(4, 1, u"2");
    sheet->writeStr(4, 2, u"2002.12.14");
    sheet->writeStr(4, 4, u"\u20a92,002,006,800");
    for (int i = 0; i < 6; ++i) sheet->writeNum(4, 13 + i, 20 + i);
    // Row 5: no date.
    sheet->writeNum(5, 0, 2003);
    // Without a date the year comes from column 0, and month and day stay 0. The row is still
    // returned, so the caller has to check the date before using it.
    sheet->writeNum(5, 1, 3);
    ASSERT_TRUE(book->save(path));
  }
  std::vector<murvane::LottoWinNums> rows;
  // The result is 6, which matches sheet rows 0 to 5 with the headings, while only three draws are
  // returned. Use the size of the list for the number of draws.
  ASSERT_EQ(murvane::ReadWinNumsWorkbook(path, &rows), 6);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].nth, 1);
  EXPECT_EQ(rows[0].year, 2002);  // the date's year wins over column 0
  EXPECT_EQ(rows[0].month, 12);
  EXPECT_EQ(rows[0].day, 7);
  EXPECT_EQ(rows[0].rankCnt[1], 1);
  EXPECT_DOUBLE_EQ(rows[0].rankMoney[1], 143934100.0);
  EXPECT_EQ(std::vector<int>(rows[0].num, rows[0].num + 6), (std::vector<int>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(rows[0].num7, 16);
  EXPECT_EQ(rows[1].nth, 2);
  EXPECT_EQ(rows[1].day, 14);
  EXPECT_DOUBLE_EQ(rows[1].rankMoney[0], 2002006800.0);
  EXPECT_EQ(rows[2].year, 2003);
  EXPECT_EQ(rows[2].month, 0);

  // This file exists but is no workbook. It gives -1 like a missing file, so a failed read differs
  // from a sheet without draws.
  const std::string junk = (dir / "junk.xlsx").string();
  FILE* f = std::fopen(junk.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a workbook", f);
  std::fclose(f);
  EXPECT_EQ(murvane::ReadWinNumsWorkbook((dir / "junk.xlsx").u16string(), &rows), -1);
  EXPECT_EQ(murvane::ReadWinNumsWorkbook((dir / "missing.xls").u16string(), &rows), -1);
  std::filesystem::remove_all(dir);
}

TEST(LottoViewTextsTest, QuestionsAndSaveRules) {
  login_info_s login{};
  // A zeroed login has no member, so the question starts without a name. With a member index and a
  // name set, the name leads the question.
  EXPECT_EQ(murvane::RefreshQuestionText(true, &login), u"내 번호만 새로고침 할까요?");
  login.user_idx = 3;
  LOGIN_INFO_SET_W(login, user_name, u"홍길동");
  EXPECT_EQ(murvane::RefreshQuestionText(false, &login), u"홍길동님, 다른 지점번호까지 새로고침 할까요?");
  const int nums[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(murvane::WinNumsQuestionText(1104, nums, 7),
            u"1104회 당첨 번호를 서버에 입력할까요?\n번호 : 1, 2, 3, 4, 5, 6\n보너스번호 : 7\n--------\n입력할까요?");
  // A draw number slightly above the second argument is kept. One below it, or far above it like
  // 5000, is replaced by the second argument.
  EXPECT_EQ(murvane::SaveDrawNth(1105, 1100), 1105);
  EXPECT_EQ(murvane::SaveDrawNth(1000, 1100), 1100);
  EXPECT_EQ(murvane::SaveDrawNth(5000, 1100), 1100);
  // Both conditions must hold: the flag, and at least 5 games. 4 games are too few, and 10 games
  // do not help when the flag is false.
  EXPECT_TRUE(murvane::CanSaveGames(true, 5));
  EXPECT_FALSE(murvane::CanSaveGames(true, 4));
  EXPECT_FALSE(murvane::CanSaveGames(false, 10));
}

struct NotifySeen {
  int calls = 0, kind = 0, code = 0;
  DWORD value = 0;
};

// The parameter list has to match the host's callback type, or it could not be assigned to
// OnNotifyMsg. The first argument is the notiwnd value handed back, which is how the function
// finds its NotifySeen without a global.
int RecordNotify(void* ctx, int kind, int code, DWORD value, double, double, LPCTSTR, LPCTSTR, void*, int, int*,
                 int*, TCHAR*, int, int, CWnd*, callbackdef_vexa_result, int) {
  auto* seen = static_cast<NotifySeen*>(ctx);
  ++seen->calls;
  seen->kind = kind;
  seen->code = code;
  seen->value = value;
  return 0;
}

TEST(LottoLoginTest, AsksTheHostForItsLoginDialog) {
  NotifySeen seen;
  SharedWnds_s shared{};
  EXPECT_FALSE(murvane::RequestHostLogin(nullptr));
  // A zeroed structure has no callback, so the request is refused without a call.
  EXPECT_FALSE(murvane::RequestHostLogin(&shared));
  // notiwnd is only passed through to the callback, so here it can point at the recorder instead
  // of a window.
  shared.notiwnd = &seen;
  shared.OnNotifyMsg = RecordNotify;
  EXPECT_TRUE(murvane::RequestHostLogin(&shared));
  EXPECT_EQ(seen.calls, 1);
  // The kind, code and value are agreed with the host. Changing one of them in the view alone
  // would break the login request.
  EXPECT_EQ(seen.kind, 3);
  EXPECT_EQ(seen.code, 15);
  EXPECT_EQ(seen.value, 77u);
}

}  // namespace
