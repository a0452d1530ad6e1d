// The member import's sheet rules, rows and log lines, and the addresses of
// the group pages, without a window.
#include "cafe_member_import.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/codepage.h"

namespace {

using namespace talvoro;
using platform::workbook::Book;
using platform::workbook::BookKind;

// Checks the member import as plain functions, in the order an import uses them: the file name
// gives the book kind, the sheet name the member kind, the sheet its rows, and each row a log
// line. The last tests cover the group page queries and the rule for when the admin address may be
// opened. Books are built in memory, so no file is read.
std::string U(const std::u16string& text) { return platform::WideToUtf8(text); }

TEST(CafeMemberImport, BookKindAndMemberKind) {
  struct Kind {
    const char16_t* path;
    BookKind kind;
  } kinds[] = {
      {u"/tmp/a.xlsx", BookKind::Xml},        {u"/tmp/A.XLSX", BookKind::Xml},
      {u"C:\\m\\b.XlSx", BookKind::Xml},      {u"/tmp/a.xls", BookKind::Binary},
      {u"/tmp/xlsx", BookKind::Binary},       {u"/tmp/x.xlsx/a.xls", BookKind::Binary},
      {u"/tmp/a.xlsx.bak", BookKind::Binary},
  };
  // Only the ending .xlsx counts, in any letter case. A folder named x.xlsx, a name without the
  // dot or a further .bak leaves the book binary.
  for (const Kind& k : kinds) EXPECT_EQ(CafeMemberBookKind(k.path), k.kind) << U(k.path);

  struct Sheet {
    const char16_t* name;
    int command, kind;
  } sheets[] = {
      {u"고객목록", 2, 1}, {u"직원명부", 1, 2}, {u"직원목록", 1, 2},
      {u"Sheet1", 1, 1},   {u"Sheet1", 2, 2},   {u"직원", 1, 1},
  };
  // A known sheet name wins over the command: the customer list is kind 1 even with command 2. For
  // other names the command is the kind, and a name holding just the first half of a staff title
  // counts as such.
  for (const Sheet& s : sheets) EXPECT_EQ(CafeMemberKindOfSheet(s.name, s.command), s.kind) << U(s.name);
}

TEST(CafeMemberImport, RowsWithNamesAndTheirDates) {
  std::unique_ptr<Book> book = Book::Create(BookKind::Xml);
  platform::workbook::Sheet* sheet = book->addSheet(u"고객목록");
  platform::workbook::Format* date = book->addFormat();
  // A workbook stores a date as a number; the format is what marks the cell as a date for the
  // reader.
  date->setNumFormat(platform::workbook::kNumDate);
  sheet->writeStr(0, 1, u"이름");  // the header row
  sheet->writeStr(1, 1, u"홍길동");
  sheet->writeStr(1, 2, u"010-1111-2222");
  sheet->writeStr(1, 3, u"2024/3/5");
  sheet->writeStr(2, 0, u"no name: skipped");
  sheet->writeStr(3, 1, u"김철수");
  // A telephone number stored as a number must come out as plain digits, without decimals or an
  // exponent.
  sheet->writeNum(3, 2, 1033334444);
  sheet->writeDate(3, 3, 2023, 12, 31, date);
  sheet->writeStr(4, 1, u"이영희");
  sheet->writeStr(4, 3, u"언젠가");

  // The second argument is the first row to read, here 1 to pass over the header. A row without a
  // name is skipped, while one with an unreadable date is kept with an empty date.
  const std::vector<CafeMemberRow> rows = ReadCafeMemberRows(sheet, 1);
  ASSERT_EQ(rows.size(), 3u);
  struct Want {
    int row;
    const char* name;
    const char* tel;
    const char* date;
  } want[] = {
      {1, "홍길동", "010-1111-2222", "2024-03-05"},
      {3, "김철수", "1033334444", "2023-12-31"},
      {4, "이영희", "", ""},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    // The row number is that of the sheet, so it jumps from 1 to 3 over the skipped row.
    EXPECT_EQ(rows[i].row, want[i].row);
    EXPECT_EQ(U(rows[i].name), want[i].name);
    EXPECT_EQ(U(rows[i].tel), want[i].tel);
    EXPECT_EQ(U(rows[i].regDate), want[i].date);
  }
  EXPECT_EQ(ReadCafeMemberRows(sheet, 0).size(), 4u);  // the header has a name too
  EXPECT_TRUE(ReadCafeMemberRows(nullptr, 1).empty());
}

TEST(CafeMemberImport, LogLines) {
  EXPECT_EQ(U(CafeMemberLogLine(1, 2, 3, 0, u"고객목록", u"홍길동", u"010", "0", "OK")),
            "> [1/2](3) : 0:고객목록 [홍길동 / 010] --> ERR:0/OK\r\n");
  // Empty values leave their separators in place, so the line keeps its shape.
  EXPECT_EQ(U(CafeMemberLogLine(2, 2, 0, 1, u"S", u"a", u"", "", "")), "> [2/2](0) : 1:S [a / ] --> ERR:/\r\n");
  EXPECT_EQ(U(CafeMemberFinishedLine(u"m.xlsx", 4)), "-----------------\r\nFinished. m.xlsx : (4)\r\n");
}

TEST(CafeMemberImport, PageQueriesEscapeEveryValue) {
  CafePageIdentity id;
  id.co = 3;
  id.agc = 1;
  id.gdp = 5;
  id.deployer = 6;
  id.uidx = 40;
  id.tk = "t&k=1";
  id.uid2 = u"dGVz+dA==";
  id.uname2 = u"홍 길동";
  // A bare & in a value would start a new parameter and a bare + would be read as a space, so both
  // are escaped. The name is escaped byte by byte as UTF-8, with %20 for the space.
  const std::string who = "&uidx=40&tk=t%26k%3D1&uid2=dGVz%2BdA%3D%3D&uname2=%ED%99%8D%20%EA%B8%B8%EB%8F%99";
  EXPECT_EQ(CafeAddGroupQuery(id), "?b2b=stock&rsp=html&co=3&agc=1&gdp=5&deployer=6" + who);
  EXPECT_EQ(CafeGroupStocksQuery(id, 7), "?b2b=stock&rsp=html&co=3&agc=1&gdp=5&deployer=6&cafe=7&opcmd=list" + who);
  EXPECT_EQ(CafeJoinGroupQuery(id, 8), "?b2b=stock&rsp=html&opcmd=join&cafe=8&co=3&agc=1&gdp=5&deployer=6" + who);
}

TEST(CafeMemberImport, AdminPageOnlyOnTheApiHost) {
  const std::string api = "https://api.example.com/api/stock/cafe_list.php";
  const std::string query = "?co=3&agc=1&gdp=5&deployer=6&cafe=7&tk=t%2Bk";
  // The address opens when its host equals that of the API, ignoring letter case and port, and the
  // scheme is https; plain http passes only for 127.0.0.1. A longer host, a name before an @, a
  // space or an empty API address gives no address.
  struct Case {
    const char* admin;
    const char* api;
    bool opens;
  } cases[] = {
      {"https://api.example.com/cafe/admin", nullptr, true},
      {"HTTPS://API.example.com:8443/cafe/admin", nullptr, true},
      {"http://127.0.0.1:8080/admin", "http://127.0.0.1:8080/api/x.php", true},  // this machine
      {"http://api.example.com/cafe/admin", nullptr, false},                     // the token in clear text
      {"https://evil.example.net/admin", nullptr, false},
      {"https://api.example.com.evil.net/admin", nullptr, false},
      {"https://api.example.com@evil.net/admin", nullptr, false},
      {"javascript:alert(1)", nullptr, false},
      {"file:///etc/passwd", nullptr, false},
      {"ftp://api.example.com/x", nullptr, false},
      {"api.example.com/admin", nullptr, false},
      {"https://api.example.com/a b", nullptr, false},
      {"", nullptr, false},
      {"https://api.example.com/admin", "", false},
  };
  for (const Case& c : cases) {
    const std::string url = CafeAdminPageUrl(c.admin, c.api ? c.api : api, 3, 1, 5, 6, 7, "t+k");
    // An accepted address keeps its spelling, capitals included, and gets the query appended; a
    // refused one yields an empty string.
    EXPECT_EQ(url, c.opens ? std::string(c.admin) + query : std::string()) << c.admin;
  }
}

}  // namespace
