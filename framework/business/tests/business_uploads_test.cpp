// The client and money-log upload jobs on workbooks made at test time
// (python3-openpyxl for .xlsx, python3-xlwt for .xls), posting to the web-API
// stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "business_uploads.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "login_info.h"
#include "test_env.h"
#include "test_util.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

TCHAR* HeapText(const std::u16string& s) {
  auto* t = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  std::memcpy(t, s.c_str(), (s.size() + 1) * sizeof(TCHAR));
  return t;
}

// Rows 0-4 of every sheet are headers; data from row 5. Columns are 0-based
// (openpyxl counts from 1).
constexpr char kFixtures[] = R"PY(
import sys, datetime, openpyxl, xlwt
out = sys.argv[1]

def header(put):
    for r in range(5):
        put(r, 0, 'head %d' % r)

# Clients: an unrelated sheet, the first matching sheet, a second matching one.
wb = openpyxl.Workbook()
other = wb.active
other.title = 'Sheet1'
other.cell(6, 3, 'not this sheet')
ws = wb.create_sheet('고객목록')
put = lambda r, c, v: ws.cell(r + 1, c + 1, v)
header(put)
put(5, 1, datetime.datetime(2020, 2, 3)); put(5, 2, '한빛상사'); put(5, 3, 'pu-1'); put(5, 4, 'AG-9')
put(5, 5, '123-45-67890'); put(5, 6, '박과장'); put(5, 7, '800101-1234567'); put(5, 8, '010-1111-2222')
put(5, 9, 'a@b.kr'); put(5, 12, '02-555-0101'); put(5, 13, '02-555-0102')
put(6, 2, '두리'); put(6, 14, '2021/11/09')
put(7, 3, 'no name: skipped'); put(7, 12, '02-000')
put(8, 2, '실패')
put(9, 1, '2022-01-02'); put(9, 2, '세번째'); put(9, 14, '2019-01-01')
put(10, 2, '날짜없음')
second = wb.create_sheet('고객정보')
second.cell(7, 3, '무시')
wb.save(out + '/clients.xlsx')

# The same kind of sheet as a binary workbook.
book = xlwt.Workbook(encoding='utf-8')
ws = book.add_sheet('고객관리')
header(lambda r, c, v: ws.write(r, c, v))
ws.write(5, 1, datetime.datetime(2023, 7, 8), xlwt.easyxf(num_format_str='yyyy-mm-dd'))
ws.write(5, 2, 'xls 고객'); ws.write(5, 12, '031-1')
book.save(out + '/clients.xls')

# Money logs.
def money(put, long_texts):
    header(put)
    put(5, 1, datetime.datetime(2021, 3, 4)); put(5, 2, '2021-KR (7)'); put(5, 3, 'AP-1'); put(5, 4, '특허 출원')
    put(5, 6, '한빛상사'); put(5, 7, 'REF-2'); put(5, 8, '2021-03-05')
    put(5, 13, 2500.4); put(5, 14, 100); put(5, 18, datetime.datetime(2021, 5, 6)); put(5, 19, '2021-05-07')
    put(5, 20, 'a;b\tc')
    put(5, 13 + 8 * 12, 7); put(5, 116, 'end')
    put(6, 2, 'D-2'); put(6, 6, 'no title: skipped')
    if long_texts:
        put(7, 2, 'N' * 60); put(7, 4, 'long'); put(7, 6, '긴 고객')
        for t in range(13):
            put(7, 13 + 8 * t, 123456789.0)
            put(7, 20 + 8 * t, 'x' * 400)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = '자금관리'
money(lambda r, c, v: ws.cell(r + 1, c + 1, v), True)
wb.save(out + '/money.xlsx')

book = xlwt.Workbook(encoding='utf-8')
ws = book.add_sheet('입출금관리')
date = xlwt.easyxf(num_format_str='yyyy-mm-dd')
def put_xls(r, c, v):
    if isinstance(v, datetime.datetime): ws.write(r, c, v, date)
    else: ws.write(r, c, v)
money(put_xls, False)
book.save(out + '/money.xls')

# A sheet with its headers only, and a workbook without a wanted sheet.
wb = openpyxl.Workbook()
ws = wb.active
ws.title = '비용관리'
header(lambda r, c, v: ws.cell(r + 1, c + 1, v))
wb.save(out + '/headers_only.XLSX')
wb = openpyxl.Workbook()
wb.active.title = 'Data'
wb.save(out + '/no_sheet.xlsx')
)PY";

// The context handed to the progress callback. The two lists grow together, so entry i of one
// belongs to entry i of the other, and a test that clears one before checking lengths must clear
// both.
struct Progress {
  std::mutex lock;
  std::vector<std::string> lines;
  std::vector<int> lengths;
  // Null means the callback never stops the job; a test that wants a stop sets both this and the
  // row count below.
  BYTE* stop = nullptr;
  size_t clear_after_rows = 0;  // clears the stop byte after that many row lines
};

// Records each message and, if asked, stops the job from inside the callback. Only lines starting
// with "> [" count as rows, so the lines that open and close a workbook do not bring the stop
// forward.
int OnProgress(void* context, int, int, double, double, int, DWORD, int, LPCTSTR text, int length, void* data) {
  auto* p = static_cast<Progress*>(context);
  // Held for the whole call, so the new line, its length and the count of row lines stay in step.
  std::lock_guard<std::mutex> hold(p->lock);
  p->lines.push_back(text ? platform::WideToUtf8(text) : std::string());
  p->lengths.push_back(length);
  if (p->stop && p->clear_after_rows &&
      std::count_if(p->lines.begin(), p->lines.end(), [](const std::string& l) { return l.rfind("> [", 0) == 0; }) ==
          static_cast<long>(p->clear_after_rows))
    *p->stop = 0;
  // The job is expected to pass no extra data with a message.
  EXPECT_EQ(data, nullptr);
  return 0;
}

class UploadTest : public WebApiTest {
 protected:
  // Runs once, before the first test. The directory name is stored before the checks, so the
  // teardown has something to delete even when Python or its packages are missing.
  static void SetUpTestSuite() {
    dir_ = new std::string(MakeTempDir("business_uploads"));
    ASSERT_TRUE(wbtest::HavePython("openpyxl xlwt")) << "python3-openpyxl and python3-xlwt are needed";
    const wbtest::ProcessResult made = wbtest::RunPython(*dir_, kFixtures, *dir_);
    ASSERT_EQ(made.status, 0) << made.output;
  }
  static void TearDownTestSuite() {
    // Frees only the string that holds the path.
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    WebApiTest::SetUp();
    // The settings are cleared first and filled afterwards; the other way round the texts set
    // below would be lost.
    GfxClearAppRunSettings(&settings_, 0);
    SetBase(api_.base_url() + "/api");
    settings_.server_script_type = 3;
    settings_.b2b_mode = HeapText(u"b2b-x");
    login_.user_idx = 501;
    login_.com_idx = 9;
    login_.ctr_idx = 82;
    LOGIN_INFO_SET_W(login_, login_id, u"kim");
  }
  void TearDown() override {
    for (TCHAR* p : paths_) std::free(p);
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }
  // Releases the old address before taking a new one, so a test can switch servers halfway. An
  // empty base becomes a null pointer, the case of no web API.
  void SetBase(const std::string& base) {
    std::free(settings_.web_api_url);
    settings_.web_api_url = base.empty() ? nullptr : HeapText(platform::Utf8ToWide(base));
  }
  // Replaces the list and frees the old paths, so it can be called several times in one test; the
  // last list is freed in TearDown.
  void Files(std::initializer_list<const char*> names) {
    for (TCHAR* p : paths_) std::free(p);
    paths_.clear();
    for (const char* n : names) paths_.push_back(HeapText(platform::Utf8ToWide(*dir_ + "/" + n)));
  }
  // A JSON reply naming the row; 500 for the client "실패".
  void AnswerRows(const char* keyword) {
    api_.AddHandler(keyword, [](const RecordedRequest& r) {
      // Client posts carry the name in tit, and the reply repeats it so that each progress line
      // can be matched to its row.
      const std::string who = r.Field("tit").value_or("?");
      if (who == "실패") return Reply::Status(500, "{\"err\":\"9\",\"msg\":\"down\"}");
      return Reply::Ok("{\"err\":\"0\",\"msg\":\"saved " + who + "\"}", "application/json");
    });
  }
  // The job gets the address of the stop byte, not its value, so a change made by the callback
  // takes effect while it runs.
  int Clients() { return ErpParseMembersAndUpload(&paths_, &stop_, 5, &settings_, &login_, &progress_, OnProgress); }
  int Money() { return ErpParseMoneyLogAndUpload(&paths_, &stop_, 5, &settings_, &login_, &progress_, OnProgress); }
  std::vector<std::string> RowLines() {
    std::vector<std::string> rows;
    // Drops the lines that open and close a workbook and any notes, leaving one line for each
    // posted row.
    for (const std::string& l : progress_.lines)
      if (l.rfind("> [", 0) == 0) rows.push_back(l);
    return rows;
  }

  // Static because the suite setup runs before any fixture object exists.
  static std::string* dir_;
  app_run_setting_s settings_{};
  login_info_s login_{};
  std::vector<TCHAR*> paths_;
  // Any run needs this to be non-zero; 0 tells the job to stop.
  BYTE stop_ = 1;
  Progress progress_;
};
std::string* UploadTest::dir_ = nullptr;

TEST_F(UploadTest, ClientsFromTheFirstMatchingSheetOfEachWorkbook) {
  AnswerRows("erp/clients_up");
  Files({"clients.xlsx", "no_sheet.xlsx", "clients.xls"});
  // The 404 comes from no_sheet.xlsx in the middle. It does not end the job, and the good workbook
  // after it does not reset the value.
  EXPECT_EQ(Clients(), 404);

  const std::vector<RecordedRequest> posts = api_.RequestsTo("erp/clients_up");
  std::vector<std::string> names;
  for (const RecordedRequest& r : posts) names.push_back(r.Field("tit").value_or(""));
  // Rows 5, 6, 8, 9 and 10 of the first matching sheet, then the one row of the .xls. Row 7 has no
  // name and is skipped, and the second matching sheet is never read.
  EXPECT_EQ(names, (std::vector<std::string>{"한빛상사", "두리", "실패", "세번째", "날짜없음", "xls 고객"}));
  ASSERT_EQ(posts.size(), 6u);

  // Field order and values of a full row.
  const RecordedRequest& full = posts[0];
  std::vector<std::string> order;
  for (const MultipartPart& p : full.parts) order.push_back(p.name);
  // The parts before rsp are left out of the comparison; from rsp on, the order must match
  // exactly.
  const auto from = std::find(order.begin(), order.end(), "rsp");
  ASSERT_NE(from, order.end());
  EXPECT_EQ(std::vector<std::string>(from, order.end()),
            (std::vector<std::string>{"rsp", "sector", "b2b", "tp", "op", "dt", "valid", "reg_date", "tit", "manager",
                                      "tel", "fax", "biz_num", "email", "mobile", "ssn_num", "agency_code",
                                      "patent_uid"}));
  EXPECT_EQ(full.Field("rsp").value_or(""), "json");
  EXPECT_EQ(full.Field("sector").value_or(""), "CLIENT");
  EXPECT_EQ(full.Field("reg_date").value_or(""), "2020-02-03");
  EXPECT_EQ(full.Field("ssn_num").value_or(""), "800101-1234567");  // the stand-in is a loopback host
  EXPECT_EQ(full.Field("patent_uid").value_or(""), "pu-1");
  // The login has ctr_idx 82, but a client post does not carry it.
  EXPECT_EQ(full.Part("ctr"), nullptr);
  EXPECT_EQ(full.Field("dt").value_or("").size() >= 8, true);
  // Registration dates: a date cell, the column O text, a date text in B (O
  // then unused), nothing at all.
  EXPECT_EQ(posts[1].Field("reg_date").value_or(""), "2021-11-09");
  // Row 9 has 2022-01-02 in column B and 2019-01-01 in column O, and column B wins.
  EXPECT_EQ(posts[3].Field("reg_date").value_or(""), "2022-01-02");
  // A row without any date leaves the field out and does not send it empty.
  EXPECT_EQ(posts[4].Part("reg_date"), nullptr);
  EXPECT_EQ(posts[5].Field("reg_date").value_or(""), "2023-07-08");
  EXPECT_EQ(posts[1].Part("ssn_num"), nullptr);

  // Progress: the failing row reports its own outcome and is not counted.
  const std::vector<std::string> rows = RowLines();
  ASSERT_EQ(rows.size(), 6u);
  // The brackets hold the workbook's number and the number of workbooks; the parentheses hold the
  // rows saved so far over the whole job. The six rows therefore show 1, 2, 2, 3, 4, 5, with the
  // repeated 2 on the failed one.
  EXPECT_EQ(rows[0], "> [1/3](1) : 0:Sheet:고객목록 [User(한빛상사) Tel:02-555-0101] --> ERR:0/saved 한빛상사\r\n");
  EXPECT_EQ(rows[1], "> [1/3](2) : 0:Sheet:고객목록 [User(두리) Tel:] --> ERR:0/saved 두리\r\n");
  EXPECT_EQ(rows[2],
            "> [1/3](2) : 0:Sheet:고객목록 [User(실패) Tel:] --> ERR:500/not uploaded (HTTP status 500)\r\n");
  EXPECT_EQ(rows[3].substr(0, 12), "> [1/3](3) :");
  EXPECT_EQ(rows[5], "> [3/3](5) : 0:Sheet:고객관리 [User(xls 고객) Tel:031-1] --> ERR:0/saved xls 고객\r\n");
  // The resident number is posted but must not turn up in any progress text.
  for (const std::string& l : progress_.lines) EXPECT_EQ(l.find("800101"), std::string::npos) << l;
  const std::vector<std::string>& all = progress_.lines;
  EXPECT_EQ(all.front(), "..Parsing 1 file (clients.xlsx).\r\n-----------\r\n");
  EXPECT_NE(std::find(all.begin(), all.end(), "-----------------\r\nFinished. clients.xlsx : (4)\r\n"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "..Parsing 2 file (no_sheet.xlsx).\r\n-----------\r\n"), all.end());
  // The count is not reset for each workbook: this one saved nothing and still shows the 4 from
  // the one before.
  EXPECT_NE(std::find(all.begin(), all.end(), "-----------------\r\nFinished. no_sheet.xlsx : (4)\r\n"), all.end());
  EXPECT_EQ(all.back(), "-----------------\r\nFinished. clients.xls : (5)\r\n");
  // Lengths are in UTF-16 units, not bytes: a Hangul syllable counts as 1, though it takes three
  // bytes in UTF-8.
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(progress_.lengths[i], static_cast<int>(platform::Utf8ToWide(all[i]).size())) << all[i];
}

TEST_F(UploadTest, ResidentNumberStaysOffAPlainRemoteAddress) {
  AnswerRows("erp/clients_up");
  // 0.0.0.0 reaches the stand-in but is no loopback name.
  SetBase("http://0.0.0.0:" + std::to_string(api_.port()) + "/api");
  Files({"clients.xlsx"});
  // A row that fails with status 500 does not change the return value; -1 is also what a normal
  // run gives.
  EXPECT_EQ(Clients(), -1);
  const std::vector<RecordedRequest> posts = api_.RequestsTo("erp/clients_up");
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts[0].Part("ssn_num"), nullptr);
  // Only the resident number is held back; the rest of the row is still posted.
  EXPECT_EQ(posts[0].Field("mobile").value_or(""), "010-1111-2222");
  const auto notes = std::count_if(progress_.lines.begin(), progress_.lines.end(), [](const std::string& l) {
    return l.find("Resident registration numbers are left out") != std::string::npos;
  });
  // The note comes once for the job, although five rows are posted.
  EXPECT_EQ(notes, 1);
}

TEST_F(UploadTest, MoneyLogRowsWithTheirBlocks) {
  // The second pass repeats everything in the other currency, so the requests, lines, lengths and
  // routes of the first are cleared before it starts.
  for (int currency : {0, 1}) {
    api_.ClearRequests();
    progress_.lines.clear();
    progress_.lengths.clear();
    settings_.currency_type = static_cast<BYTE>(currency);
    api_.ClearRoutes();
    // The reply texts are too long on purpose: 25 characters of err and 1,500 of msg, to reach the
    // limits checked at the end.
    api_.AddHandler("erp/money_log_up", [](const RecordedRequest&) {
      return Reply::Ok("{\"err\":\"0123456789012345678901234\",\"msg\":\"" + std::string(1500, 'm') + "\"}");
    });
    Files({"money.xlsx", "money.xls", "headers_only.XLSX"});
    // A wanted sheet with headers only is no 404; it just yields no rows. The upper-case .XLSX
    // ending is accepted too.
    EXPECT_EQ(Money(), -1);
    const std::vector<RecordedRequest> posts = api_.RequestsTo("erp/money_log_up");
    ASSERT_EQ(posts.size(), 3u) << currency;  // two rows of the .xlsx, one of the .xls
    // Post 0 comes from the .xlsx and post 2 from the .xls with the same data, so both readers
    // must give the same fields.
    for (const RecordedRequest* r : {&posts[0], &posts[2]}) {
      EXPECT_EQ(r->Field("sector").value_or(""), "MONEY_LOG");
      EXPECT_EQ(r->Field("money_title_cnt").value_or(""), "13");
      EXPECT_EQ(r->Field("money_field_cnt").value_or(""), "9");
      EXPECT_EQ(r->Field("dt").value_or(""), "2021-03-04");
      EXPECT_EQ(r->Field("base_date").value_or(""), "2021-03-04");
      EXPECT_EQ(r->Field("apply_date").value_or(""), "2021-03-05");
      EXPECT_EQ(r->Field("doc_num").value_or(""), "2021-KR (7)");
      // The dash, the space and the brackets are dropped from the number above to form the id.
      EXPECT_EQ(r->Field("doc_id").value_or(""), "2021KR7");
      EXPECT_EQ(r->Field("apply_num").value_or(""), "AP-1");
      EXPECT_EQ(r->Field("client_name").value_or(""), "한빛상사");
      EXPECT_EQ(r->Field("ref_doc_num").value_or(""), "REF-2");
      EXPECT_EQ(r->Part("title_eng"), nullptr);
      // The fields carry six decimals in both currencies; only the money_log text further down
      // depends on the currency.
      EXPECT_EQ(r->Field("money_0_0").value_or(""), "2500.400000");
      EXPECT_EQ(r->Field("money_0_1").value_or(""), "100.000000");
      // Each block takes eight columns from column 13 on: five amounts, two dates and a comment.
      // Block 12 starts at 13 + 8 * 12 = 109, where the sheet has 7, and ends at 116 with its
      // comment.
      EXPECT_EQ(r->Field("money_12_0").value_or(""), "7.000000");
      EXPECT_EQ(r->Field("money_req_date_0").value_or(""), "2021-05-06");
      EXPECT_EQ(r->Field("money_in_date_0").value_or(""), "2021-05-07");
      EXPECT_EQ(r->Part("money_req_date_1"), nullptr);
      // The cell holds a;b, a tab and c. The semicolon has to go because money_log uses it between
      // values.
      EXPECT_EQ(r->Field("money_cmt_0").value_or(""), "abc");
      EXPECT_EQ(r->Field("money_cmt_12").value_or(""), "end");
      EXPECT_EQ(r->Field("currency_type").value_or(""), std::to_string(currency));
      EXPECT_EQ(r->Field("tp").value_or(""), std::to_string(currency));
      const std::string log = r->Field("money_log").value_or("");
      // A block reads: number and title, a 0, five amounts, two dates, the comment, then a
      // carriage return. Currency 0 writes whole numbers, so 2500.4 becomes 2500; currency 1 adds
      // a dollar sign and keeps six decimals.
      const std::string first = currency ? "1.착수금:0;$2500.400000;$100.000000;$0.000000;$0.000000;$0.000000;"
                                           "2021-05-06;2021-05-07;abc\r"
                                         : "1.착수금:0;2500;100;0;0;0;2021-05-06;2021-05-07;abc\r";
      EXPECT_EQ(log.substr(0, first.size()), first) << currency;
      // Only currency 0 fits all thirteen blocks. With currency 1 the five amounts take at least
      // 50 characters a block, such as $0.000000; five times, which makes 650 for the amounts
      // alone.
      if (currency == 0) {
        const std::string last = "\r13.기타4:0;7;0;0;0;0;;;end\r";
        ASSERT_GE(log.size(), last.size());
        EXPECT_EQ(log.substr(log.size() - last.size()), last);
        // An empty block is still written, and an empty comment loses the semicolon before it:
        // block 2 ends in 0;; where block 13 ends in 0;;;end.
        EXPECT_NE(log.find("\r2.선행조사:0;0;0;0;0;0;;\r"), std::string::npos);
      } else {
        // Thirteen blocks in dollars run past the text's bound: cut there.
        EXPECT_EQ(platform::Utf8ToWide(log).size(), 599u);
      }
    }
    // Bounds: document id, comments, the money-log text, the reply texts and the line.
    const RecordedRequest& big = posts[1];
    // The sheet has 60 letters here and 400 in each comment; 29 and 299 are kept.
    EXPECT_EQ(big.Field("doc_id").value_or(""), std::string(29, 'N'));
    EXPECT_EQ(big.Field("money_cmt_3").value_or(""), std::string(299, 'x'));
    EXPECT_EQ(platform::Utf8ToWide(big.Field("money_log").value_or("")).size(), 599u);
    const std::vector<std::string> rows = RowLines();
    ASSERT_EQ(rows.size(), 3u);
    // Of the 25 characters of err, 19 are kept before the slash, and the message follows.
    EXPECT_EQ(rows[0].find("> [1/3](1) : 0:Sheet:자금관리 [User(한빛상사) Tel:2021-KR (7)] --> "
                                         "ERR:0123456789012345678/mmm"),
              0u);
    for (const std::string& l : rows) EXPECT_EQ(platform::Utf8ToWide(l).size(), 499u);
    for (size_t i = 0; i < progress_.lines.size(); ++i)
      if (progress_.lines[i].rfind("> [", 0) == 0) {
        // A row line that was cut is reported with length 0, unlike the shorter lines of the
        // client test, so a callback must not take 0 to mean an empty text.
        EXPECT_EQ(progress_.lengths[i], 0);
      }
    // All three posted rows are counted, and the workbook with headers only adds none.
    EXPECT_EQ(progress_.lines.back(), "-----------------\r\nFinished. headers_only.XLSX : (3)\r\n");
  }
}

TEST_F(UploadTest, StopByteAndBrokenInput) {
  AnswerRows("erp/clients_up");
  // It starts like a zip package but holds nothing readable, so opening it fails after the name
  // has looked right.
  const std::string broken = WriteFile(*dir_ + "/broken.xlsx", "PK\x03\x04 not a package");
  Files({"clients.xlsx", "broken.xlsx", "clients.xls"});

  // Cleared after the first uploaded row: that sheet ends, later sheets read nothing.
  progress_.stop = &stop_;
  progress_.clear_after_rows = 1;
  // Neither the stop nor the unreadable workbook gives a 404; that value is kept for a workbook
  // without a wanted sheet.
  EXPECT_EQ(Clients(), -1);
  EXPECT_EQ(api_.RequestsTo("erp/clients_up").size(), 1u);
  // Every workbook keeps its opening and closing line, even the broken one and those after the
  // stop, and the count stays at 1.
  EXPECT_EQ(progress_.lines,
            (std::vector<std::string>{"..Parsing 1 file (clients.xlsx).\r\n-----------\r\n",
                                      "> [1/3](1) : 0:Sheet:고객목록 [User(한빛상사) Tel:02-555-0101] --> "
                                      "ERR:0/saved 한빛상사\r\n",
                                      "-----------------\r\nFinished. clients.xlsx : (1)\r\n",
                                      "..Parsing 2 file (broken.xlsx).\r\n-----------\r\n",
                                      "-----------------\r\nFinished. broken.xlsx : (1)\r\n",
                                      "..Parsing 3 file (clients.xls).\r\n-----------\r\n",
                                      "-----------------\r\nFinished. clients.xls : (1)\r\n"}));

  // Already 0: no row of any workbook, still both lines of each (no
  // money-log sheet in the client workbooks: 404).
  api_.ClearRequests();
  progress_.lines.clear();
  // The stop byte is still 0 from the run above, since nothing sets it back; that is why even the
  // good money workbook posts nothing.
  Files({"money.xlsx", "broken.xlsx", "clients.xls"});
  EXPECT_EQ(Money(), 404);
  EXPECT_EQ(api_.request_count(), 0u);
  // Two lines for each of the three workbooks.
  EXPECT_EQ(progress_.lines.size(), 6u);

  // No web-API base: one message of length 0; an empty list: nothing.
  progress_.lines.clear();
  progress_.lengths.clear();
  SetBase("");
  EXPECT_EQ(Clients(), -1);
  // The address is checked before any workbook is opened, so the three paths still in the list
  // leave no lines.
  EXPECT_EQ(progress_.lines, (std::vector<std::string>{"--WEB-API not defined---------------\r\n"}));
  EXPECT_EQ(progress_.lengths, (std::vector<int>{0}));
  SetBase(api_.base_url() + "/api");
  progress_.lines.clear();
  std::vector<TCHAR*> none;
  EXPECT_EQ(ErpParseMoneyLogAndUpload(&none, &stop_, 5, &settings_, &login_, &progress_, OnProgress), -1);
  // A null list with no callback and no context must be accepted as well.
  EXPECT_EQ(ErpParseMoneyLogAndUpload(nullptr, &stop_, 5, &settings_, &login_, nullptr, nullptr), -1);
  EXPECT_TRUE(progress_.lines.empty());
}

}  // namespace
