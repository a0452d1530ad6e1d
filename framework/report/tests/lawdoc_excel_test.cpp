// Report rows and text maps to and from workbooks, each book checked by an
// independent reader (python3 with openpyxl) and read back.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "my_report_ctrl.h"
#include "report_excel.h"
#include "test_env.h"
#include "excel_test_util.h"
#include "value_records.h"

namespace {

using namespace excel_test;

using StrMap = std::map<TCHAR*, TCHAR*, cmp_str>;
using Plain = std::map<std::u16string, std::u16string>;

// A map that owns its texts as the callers' maps do.
struct OwnedMap {
  // Keys and values are heap copies owned by this object; the map itself only holds pointers,
  // ordered by cmp_str.
  StrMap m;
  OwnedMap() = default;
  explicit OwnedMap(const Plain& values) {
    for (const auto& [k, v] : values) Put(k, v);
  }
  // Passes the map to the module's own release function, so the tests use the same route for
  // entries made here and entries added by an import.
  ~OwnedMap() { StrFreeStrStrMapList(&m); }
  void Put(const std::u16string& k, const std::u16string& v) {
    // Each text gets its own malloc block with a terminating zero, because the map stores bare
    // character pointers that must outlive the source strings.
    auto copy = [](const std::u16string& s) {
      auto* p = static_cast<TCHAR*>(malloc((s.size() + 1) * sizeof(TCHAR)));
      std::copy(s.begin(), s.end(), p);
      p[s.size()] = 0;
      return p;
    };
    m.emplace(copy(k), copy(v));
  }
  // Copies the texts into string objects, so that two maps are compared by content and not by
  // pointer.
  Plain Texts() const {
    Plain out;
    for (const auto& [k, v] : m) out.emplace(k, v);
    return out;
  }
};

class LawDocExchange : public BookTest {
 protected:
  LawDocExchange() : BookTest("lawdoc", "law.xlsx") {}
  // Despite the FromExcel in its name, the called function writes the workbook. The flags law and
  // kw say which of the two sheets is written, and the result is the number of rows written.
  int Export(OwnedMap& cases, OwnedMap& keywords, OwnedMap& plaintiffs, OwnedMap& defendants, int law = 1,
             int kw = 1) {
    return GfxExportLawDocDataFromExcel(U16(book).c_str(), &cases.m, &keywords.m, &plaintiffs.m, &defendants.m,
                                        u"소송 목록", law, u"소송서류 분류 키워드", kw);
  }
  // Reads the workbook into the four maps. When the caller wants no counts, a local array takes
  // them, so the function still gets three real pointers.
  int Import(OwnedMap& cases, OwnedMap& keywords, OwnedMap& plaintiffs, OwnedMap& defendants,
             CMyReportCtrl* keywordReport = nullptr, int* counts = nullptr) {
    int local[3];
    int* c = counts ? counts : local;
    return GfxImportLawDocDataFromExcel(U16(book).c_str(), u"소송 목록", u"소송서류 분류 키워드", 1, &cases.m, u'*',
                                        &keywords.m, &plaintiffs.m, &defendants.m, nullptr, nullptr, keywordReport,
                                        &c[0], &c[1], &c[2], 1, 5, 0);
  }
};

// Each value packs a case into one text: title : plaintiff; defendant @ start~end | folder, with a
// leading "*" for a case no longer running. The first folder holds ":" and "@" itself, so
// splitting must not look for them after the "|". The second case has no end date, the third
// neither dates nor folder.
const Plain kCases = {
    {u"2021가합1234", u"*대여금 반환 : 홍길동; 김철수 @ 2021-01-04~2021-05-06 | D:\\사건\\a:b@c"},
    {u"2022나55", u"손해배상 : 주식회사 가나; 이영희 외 2 @ 2022-03-01~ | /srv/cases/55"},
    {u"2023다7", u"임대차 : 박민수; 최지우 @  |  "},
};
const Plain kPlaintiffs = {{u"2021가합1234", u"법무법인 한결"}, {u"2023다7", u"본인"}};
const Plain kDefendants = {{u"2022나55", u"법무법인 바른"}};
const Plain kKeywords = {{u"소장", u"소장;청구취지"}, {u"판결문", u"주문;이유"}};

TEST_F(LawDocExchange, WorkbookAsWrittenAndReadBack) {
  OwnedMap cases(kCases), keywords(kKeywords), plaintiffs(kPlaintiffs), defendants(kDefendants);
  // Three cases and two keyword groups make the expected five rows.
  ASSERT_EQ(Export(cases, keywords, plaintiffs, defendants), 3 + 2);
  // Headings stand in row 4 and data starts in row 5. The packed dates fill three columns: for
  // 2021-01-04~2021-05-06 the start, the whole range and the end. The "*" turns into "X" in the
  // column for running cases and leaves the title.
  EXPECT_TRUE(CheckedByOpenpyxl(dir, book, R"PY(
assert wb.sheetnames == ["소송 목록", "소송서류 분류 키워드"], wb.sheetnames
law, kw = wb["소송 목록"], wb["소송서류 분류 키워드"]
frame(law, "E1:K3")
frame(kw, "E1:E3")
plain(law, 1, 3)
assert row(law, 4, 13) == ["No", "진행중", "구분", "소송 번호", "소송 제목", "원고", "피고", "원고측", "피고측",
                          "소송시작일", "마지막변론일", "판결일", "작업폴더"], row(law, 4, 13)
header(law, 4, 0)
assert widths(law, 13) == [3, 5, 10, 16, 16, 13, 13, 33, 33, 13, 13, 13, 50], widths(law, 13)
assert row(kw, 4, 5) == ["No", "사용", "카테고리", "종류", "키워드"] and width(kw, 4) == 133
assert row(law, 5, 13) == [1, "X", "소송정보", "2021가합1234", "대여금 반환", "홍길동", "김철수", "법무법인 한결", "",
    "2021-01-04", "2021-01-04~2021-05-06", "2021-05-06", "D:\\사건\\a:b@c"], row(law, 5, 13)
assert row(law, 6, 13) == [2, "O", "소송정보", "2022나55", "손해배상", "주식회사 가나", "이영희 외 2", "",
    "법무법인 바른", "2022-03-01", "2022-03-01~", "", "/srv/cases/55"], row(law, 6, 13)
assert row(law, 7, 13)[4:] == ["임대차", "박민수", "최지우", "본인", "", "", "", "", ""], row(law, 7, 13)
plain(law, 5, 0); plain(law, 7, 12)
assert law.max_row == 8, law.max_row
assert row(kw, 5, 5) == [1, "O", "문서종류", "소장", "소장;청구취지"], row(kw, 5, 5)
assert row(kw, 6, 5) == [2, "O", "문서종류", "판결문", "주문;이유"] and kw.max_row == 7
)PY"));

  OwnedMap cases2, keywords2, plaintiffs2, defendants2;
  // An entry present before the import must be gone afterwards: the import replaces the contents
  // of a map and does not merge into them.
  cases2.Put(u"stale", u"x");
  int counts[3] = {-1, -1, -1};
  // The result is the number of keyword rows, the same as counts[2], although three cases were
  // read as well.
  EXPECT_EQ(Import(cases2, keywords2, plaintiffs2, defendants2, nullptr, counts), 2);
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[2], 2);
  // The round trip is not exact to the character. An open range such as "2022-03-01~" comes back
  // without its "~", and the blank folder of the third case loses one space.
  const Plain expected = {
      {u"2021가합1234", u"*대여금 반환 : 홍길동; 김철수 @ 2021-01-04~2021-05-06 | D:\\사건\\a:b@c"},
      {u"2022나55", u"손해배상 : 주식회사 가나; 이영희 외 2 @ 2022-03-01 | /srv/cases/55"},
      {u"2023다7", u"임대차 : 박민수; 최지우 @  | "},
  };
  EXPECT_EQ(cases2.Texts(), expected);
  EXPECT_EQ(keywords2.Texts(), kKeywords);
  // Every key of the lawsuit sheet gets its side texts, empty where none was written.
  EXPECT_EQ(plaintiffs2.Texts(), (Plain{{u"2021가합1234", u"법무법인 한결"}, {u"2022나55", u""}, {u"2023다7", u"본인"}}));
  EXPECT_EQ(defendants2.Texts(), (Plain{{u"2021가합1234", u""}, {u"2022나55", u"법무법인 바른"}, {u"2023다7", u""}}));
}

TEST_F(LawDocExchange, ShorterExportLeavesNoOldRowsAndKeepsOtherSheets) {
  // The book exists beforehand with a foreign sheet, so the export has to add its sheets to it
  // instead of starting a new file.
  ASSERT_EQ(wbtest::RunPython(dir, R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = "메모"
wb.active["A1"] = "keep me"
wb.save(sys.argv[1])
)PY", book).status, 0);
  OwnedMap cases(kCases), keywords(kKeywords), plaintiffs(kPlaintiffs), defendants(kDefendants);
  ASSERT_EQ(Export(cases, keywords, plaintiffs, defendants), 5);
  // A single case follows an export of three. The sheet must shrink from eight used rows to six,
  // otherwise the old cases would be imported again.
  OwnedMap fewer(Plain{{u"2099x1", u"새 사건 : 갑; 을 @ 2099-01-01~2099-02-02 | f"}}), noKeywords;
  // Only the lawsuits are written this time; the keyword sheet stays as it was.
  ASSERT_EQ(Export(fewer, noKeywords, plaintiffs, defendants, 1, 0), 1);
  EXPECT_TRUE(CheckedByOpenpyxl(dir, book, R"PY(
assert wb.sheetnames == ["메모", "소송 목록", "소송서류 분류 키워드"], wb.sheetnames
assert wb["메모"]["A1"].value == "keep me"
law = wb["소송 목록"]
assert law.max_row == 6 and v(law, 5, 3) == "2099x1", (law.max_row, row(law, 5, 4))
frame(law, "E1:K3")
assert wb["소송서류 분류 키워드"].max_row == 7
)PY"));
  // Nothing to write: no save, the book stays.
  EXPECT_EQ(Export(noKeywords, noKeywords, plaintiffs, defendants), 0);
  // With both sheets switched off nothing is written, even though the maps hold data.
  EXPECT_EQ(Export(fewer, keywords, plaintiffs, defendants, 0, 0), 0);
}

TEST_F(LawDocExchange, HandMadeSheetDatesDuplicatesAndKeywordsInTheLawsuitSheet) {
  // Written by another program: one sheet of another name holding both kinds
  // of rows, a real date cell, a key twice.
  ASSERT_EQ(wbtest::RunPython(dir, R"PY(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Sheet"
def put(r, values):
    for c, x in enumerate(values):
        if x is not None: ws.cell(row=r + 1, column=c + 1, value=x)
put(5, [1, "X", "소송번호", "K1", "제목1", "갑", "을", "갑측", "을측", datetime.datetime(2021, 5, 6), None, None, "f1"])
put(6, [2, 1, "소송정보", "K2", "제목2", "병", "정", None, None, "소송 준비중", None, None, None])
put(7, [3, "O", "소송정보", "K1", "나중", "x", "y", "z", "w", None, None, None, None])
put(8, [4, "O", "기타", "K3", "t", "p", "d"])
put(9, [5, "O", "문서종류", "답변서", "답변;항변", "둘째"])
put(10, [6, 0, "문서종류", "", "빈 키"])
wb.save(sys.argv[1])
)PY", book).status, 0);
  OwnedMap cases, keywords, plaintiffs, defendants;
  CMyReportCtrl keywordReport;
  // Only the one usable keyword row is counted. K1 stands in the sheet twice and its first row
  // wins. The row of an unknown category and the keyword row with an empty key are skipped.
  EXPECT_EQ(Import(cases, keywords, plaintiffs, defendants, &keywordReport), 1);
  // The only date K1 has is a real date cell in the start column, and it becomes both ends of the
  // range. The start text of K2 is no date and is taken over as it stands.
  EXPECT_EQ(cases.Texts(), (Plain{{u"K1", u"*제목1 : 갑; 을 @ 2021-05-06~2021-05-06 | f1"},
                                  {u"K2", u"제목2 : 병; 정 @ 소송 준비중 | "}}));
  EXPECT_EQ(plaintiffs.Texts(), (Plain{{u"K1", u"갑측"}, {u"K2", u""}}));
  EXPECT_EQ(keywords.Texts(), (Plain{{u"답변서", u"답변;항변"}}));
  ASSERT_EQ(keywordReport.GetRecords()->GetCount(), 1);
  auto* rec = dynamic_cast<CNameValueRecord*>(keywordReport.GetRecords()->GetAt(0));
  ASSERT_NE(rec, nullptr);
  // Rows are numbered anew: the record gets 1, although its row in the sheet carries 5.
  EXPECT_EQ(rec->GetNumberValue(1), 1);
  EXPECT_EQ(rec->IsUse(), 1);
  EXPECT_EQ(rec->GetTextValue(3), CString(u"답변서"));
  EXPECT_EQ(rec->GetValue(), CString(u"답변;항변"));
  EXPECT_EQ(rec->GetSsnNum(), CString(u"둘째"));
  EXPECT_EQ(keywordReport.GetRows()->GetCount(), 1);  // populated
}

TEST_F(LawDocExchange, BadInputChangesNothing) {
  // The fixed seed gives the same 4096 bytes on each run, so a failure can be repeated.
  const std::string junk = [] {
    std::mt19937 gen(7);
    std::string s(4096, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
  }();
  korvath::testing::WriteFile(book, junk);
  OwnedMap cases(kCases), keywords(kKeywords), plaintiffs(kPlaintiffs), defendants(kDefendants);
  CMyReportCtrl report;
  // One record in the report shows whether a failed import empties it. The maps are filled for the
  // same reason.
  report.AddRecord(new CMyReportRecordBase);
  int counts[3] = {9, 9, 9};
  EXPECT_EQ(Import(cases, keywords, plaintiffs, defendants, &report, counts), 0);
  EXPECT_EQ(counts[2], 0);
  EXPECT_EQ(cases.Texts(), kCases);
  EXPECT_EQ(keywords.Texts(), kKeywords);
  EXPECT_EQ(plaintiffs.Texts(), kPlaintiffs);
  EXPECT_EQ(defendants.Texts(), kDefendants);
  EXPECT_EQ(report.GetRecords()->GetCount(), 1);
  // The export does not replace a file it cannot read.
  EXPECT_EQ(Export(cases, keywords, plaintiffs, defendants), 0);
  // The file must be byte for byte what it was; a failed export leaves it untouched.
  EXPECT_EQ(korvath::testing::ReadFile(book), junk);
  // Missing arguments.
  EXPECT_EQ(GfxExportLawDocDataFromExcel(nullptr, &cases.m, &keywords.m, &plaintiffs.m, &defendants.m, u"a", 1,
                                         u"b", 1), 0);
  // A missing keyword map or sheet name stops the export at once, although the lawsuit data alone
  // would be complete.
  EXPECT_EQ(GfxExportLawDocDataFromExcel(U16(dir + "/new.xlsx").c_str(), &cases.m, nullptr, &plaintiffs.m,
                                         &defendants.m, u"a", 1, u"b", 1), 0);
  EXPECT_EQ(GfxExportLawDocDataFromExcel(U16(dir + "/new.xlsx").c_str(), &cases.m, &keywords.m, &plaintiffs.m,
                                         &defendants.m, u"a", 1, nullptr, 1), 0);
  EXPECT_EQ(GfxImportLawDocDataFromExcel(nullptr, u"a", u"b", 1, &cases.m, u'*', &keywords.m, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 5, 0), 0);
  // A path without a file also gives 0, and the check below shows that the map of cases was not
  // cleared first.
  EXPECT_EQ(GfxImportLawDocDataFromExcel(U16(dir + "/missing.xlsx").c_str(), u"a", u"b", 1, &cases.m, u'*',
                                         &keywords.m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, 0, 5, 0), 0);
  EXPECT_EQ(cases.Texts(), kCases);
}

}  // namespace
