// The lawsuit workbook model: list lines, line pieces, party rows and texts,
// keyword texts, the new / complete / save rules, and a written book read
// back by openpyxl.
#include "court_book.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "court_book_fixture.h"
#include "platform/base/tchar.h"
#include "report_excel.h"

namespace {

using namespace siltra::court;

// UTF-8 copy of a UTF-16 text, used here to name the failing case in assertion messages.
std::string U8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// Stores tcsdup copies, so the map holds raw pointers of its own and the arguments may be
// temporaries. A null value is stored as a null pointer, which the list test uses to make an entry
// without text. emplace does not overwrite: a key already in the map keeps its first value.
void Put(StrMap& map, const std::u16string& key, const char16_t* value) {
  map.emplace(tcsdup(key.c_str()), value ? tcsdup(value) : nullptr);
}

// Turns both failure states into visible text, so a missing key and a key with a null value can be
// told apart in one EXPECT_EQ. The const_cast is there because the map's key type is a non-const
// pointer; find does not write through it.
std::u16string Get(const StrMap& map, const std::u16string& key) {
  auto it = map.find(const_cast<TCHAR*>(key.c_str()));
  if (it == map.end()) return u"<missing>";
  return it->second ? it->second : u"<null>";
}

// Four entries give two lines. The one starting with "*" is completed and the one with a null
// value has no text, so both drop out. The folder "D:\a|b" contains a bar itself, and the cut
// falls at that last bar, leaving "| D:\a" in the line.
TEST(CourtBookLines, KeyOrderCompletedAndMissingSkippedCutBeforeLastBar) {
  LawsuitBook book;
  Put(book.lawsuits, u"2023가합100", u"대여금 : 홍길동; 김철수 @ 2023-03-01~ | D:\\a|b");
  Put(book.lawsuits, u"2022나300", u"*임대차 : 갑; 을 @  | /srv/300");
  Put(book.lawsuits, u"2023가단200", u"손해배상 : 박; 최");
  Put(book.lawsuits, u"2024x", nullptr);
  std::u16string last;
  // The out parameter receives the case number of the last line listed, not of the last key in the
  // map: "2024x" sorts later but is skipped. An empty book resets it to an empty string, so no
  // earlier value survives.
  const auto lines = book.LawsuitLines(&last);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"2023가단200 / 손해배상 : 박; 최");
  EXPECT_EQ(lines[1], u"2023가합100 / 대여금 : 홍길동; 김철수 @ 2023-03-01~ | D:\\a");
  EXPECT_EQ(last, u"2023가합100");
  LawsuitBook empty;
  EXPECT_TRUE(empty.LawsuitLines(&last).empty());
  EXPECT_EQ(last, u"");
}

// The pieces are cut at "/", ":", ";" and "@" and keep the spaces around them, so callers have to
// trim. Missing separators leave the later pieces empty, and a line without "/" gives no case
// number either.
TEST(CourtBookLines, SplitIntoFivePieces) {
  struct Case {
    std::u16string line;
    LawsuitParts want;
  } cases[] = {
      {u"2023가합100 / 대여금 : 홍길동; 김철수 @ 2023-03-01~2023-09-30 ",
       {u"2023가합100 ", u" 대여금 ", u" 홍길동", u" 김철수 ", u" 2023-03-01~2023-09-30 "}},
      // A lawsuit added in the view has no period: its defendant stays.
      {u"2024가1 / 약정금 : 원고; 피고", {u"2024가1 ", u" 약정금 ", u" 원고", u" 피고", u""}},
      {u"2024가1 / 약정금 : 원고", {u"2024가1 ", u" 약정금 ", u" 원고", u"", u""}},
      {u"2024가1 / 약정금", {u"2024가1 ", u" 약정금", u"", u"", u""}},
      {u"2024가1", {}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    const LawsuitParts p = SplitLawsuitLine(c.line);
    EXPECT_EQ(p.caseNo, c.want.caseNo) << U8(c.line);
    EXPECT_EQ(p.title, c.want.title) << U8(c.line);
    EXPECT_EQ(p.plaintiff, c.want.plaintiff) << U8(c.line);
    EXPECT_EQ(p.defendant, c.want.defendant) << U8(c.line);
    EXPECT_EQ(p.period, c.want.period) << U8(c.line);
  }
  // Unlike the split above, this returns the case number trimmed, and later slashes do not matter.
  EXPECT_EQ(CaseNoOfLine(u" 2023가합100  / x / y"), u"2023가합100");
}

// Parties are split at ";", then into name, number and address at ":" and "/", each trimmed. Blank
// pieces give no row, so the ";;" in the first text adds nothing and three rows remain. A bare
// name is a full row with empty number and address, and is written back with both separators, as
// "법인:/".
TEST(CourtBookParties, RowsOfACaseAndTheTextBack) {
  StrMap map;
  Put(map, u"AB-12", u" 홍길동 : 800101-1234567 / 서울 중구 ;; 김:/ ;  법인 ");
  Put(map, u"ab-13", u"다른:1/2");
  const auto rows = PartyRowsOf(map, u"ab-12");  // keys compared without letter case
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, u"홍길동");
  EXPECT_EQ(rows[0].number, u"800101-1234567");
  EXPECT_EQ(rows[0].address, u"서울 중구");
  EXPECT_EQ(rows[1].name, u"김");
  EXPECT_EQ(rows[2].name, u"법인");
  EXPECT_EQ(rows[2].number, u"");
  EXPECT_TRUE(PartyRowsOf(map, u"").empty());
  EXPECT_TRUE(PartyRowsOf(map, u"zz").empty());
  EXPECT_EQ(PartyText(rows), u"홍길동:800101-1234567/서울 중구; 김:/; 법인:/");
  // Put stored raw copies that the map's destructor would not release, hence this call at the end
  // of tests with a bare StrMap.
  StrFreeStrStrMapList(&map);
}

// U+00A0 counts as a space here: inside a text it becomes an ordinary space, at the ends it is
// trimmed. A name made up of such spaces is therefore empty, and its row is dropped along with its
// number and address.
TEST(CourtBookParties, TextSkipsEmptyNamesMakesNoBreakSpacesSpacesAndIsNotCut) {
  EXPECT_EQ(PartyText({{u"\u00A0홍\u00A0길동 ", u" 1 ", u"서울\u00A0중구\u00A0"},
                       {u"", u"2", u"버려짐"},
                       {u" \u00A0 ", u"3", u"버려짐"},
                       {u"김", u"", u""}}),
            u"홍 길동:1/서울 중구; 김:/");
  EXPECT_EQ(PartyText({}), u"");
  // 60 parties of 25 characters: far over a 1,000-character buffer.
  std::vector<PartyRow> many;
  // One party takes 13 + 1 + 14 + 1 + 2 = 31 characters, and 59 separators of two characters join
  // them: 60 * 31 + 118 = 1,978. The changing syllable makes the names differ, so a lost or
  // repeated party shows up in the comparison.
  for (int i = 0; i < 60; ++i) many.push_back({u"당사자" + std::u16string(10, u'가' + i), u"900101-1234567", u"주소"});
  const std::u16string text = PartyText(many);
  EXPECT_GT(text.size(), 1500u);
  StrMap map;
  Put(map, u"k", text.c_str());
  // Reading the text and writing it again must give the same string, which covers the reader as
  // well as the writer for long texts.
  EXPECT_EQ(PartyText(PartyRowsOf(map, u"k")), text);
  StrFreeStrStrMapList(&map);
}

// Rows of one category are joined with ";" in row order after trimming, and the blank row adds no
// stray separator. KeywordTexts returns one text per category at fixed positions, whether or not
// the category has rows, so callers can go by index.
TEST(CourtBookKeywords, TextsPerCategoryInTheFixedOrder) {
  const std::vector<KeywordRow> rows = {{u"준비서면", u"준비서면;답변서"},
                                        {u"서증", u" 갑제 "},
                                        {u"준비서면", u"참고서면"},
                                        {u"준비서면", u"  "},
                                        {u"소장", u"소장"},
                                        {u"기타", u"기타"}};
  EXPECT_EQ(KeywordText(rows, u"준비서면"), u"준비서면;답변서;참고서면");
  EXPECT_EQ(KeywordText(rows, u"서증"), u"갑제");
  EXPECT_EQ(KeywordText(rows, u"법원명령"), u"");
  const auto texts = KeywordTexts(rows);
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts[0], u"준비서면;답변서;참고서면");
  EXPECT_EQ(texts[2], u"갑제");
  EXPECT_EQ(texts[11], u"기타");
  EXPECT_EQ(std::u16string(kCategories[5]), u"법원.증인.당사자.신문");
}

// The input is refused when the case number is empty or still the label "소송번호", yet the other
// fields are filled in even then. The value runs to the second "/" and keeps the period, while the
// defendant stops before "@": "갑;을 @ 2024-01-01 / 무시" gives the defendant "을".
TEST(CourtBookNew, TypedTextIsReadOrRefused) {
  struct Case {
    std::u16string text;
    bool ok;
    std::u16string caseNo, value, title, plaintiff, defendant;
  } cases[] = {
      {u" 2024가단7 / 약정금 : 갑; 을 ", true, u"2024가단7", u"약정금 : 갑; 을", u"약정금", u"갑", u"을"},
      {u"2024가단7/약정금 :갑;을 @ 2024-01-01 / 무시", true, u"2024가단7", u"약정금 :갑;을 @ 2024-01-01", u"약정금",
       u"갑", u"을"},
      {u"2024가단7 / 약정금", true, u"2024가단7", u"약정금", u"약정금", u"", u""},
      {u"2024가단7", true, u"2024가단7", u"", u"", u"", u""},
      {u"소송번호 / 소송 제목 : 원고; 피고", false, u"소송번호", u"소송 제목 : 원고; 피고", u"소송 제목", u"원고",
       u"피고"},
      {u"  / 제목 : a; b", false, u"", u"제목 : a; b", u"제목", u"a", u"b"},
      {u"", false, u"", u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    const NewLawsuit n = ParseNewLawsuit(c.text);
    EXPECT_EQ(n.ok, c.ok) << U8(c.text);
    EXPECT_EQ(n.caseNo, c.caseNo) << U8(c.text);
    EXPECT_EQ(n.value, c.value) << U8(c.text);
    EXPECT_EQ(n.title, c.title) << U8(c.text);
    EXPECT_EQ(n.plaintiff, c.plaintiff) << U8(c.text);
    EXPECT_EQ(n.defendant, c.defendant) << U8(c.text);
  }
  const NewLawsuit n = ParseNewLawsuit(u"2024가단7 / 약정금 : 갑; 을");
  EXPECT_EQ(NewLawsuitLine(n), u"2024가단7 / 약정금 : 갑; 을");
  EXPECT_EQ(NewLawsuitQuestion(n),
            u"소송번호 정보를 입력할까요?\n-----\n소송번호 : 2024가단7\n제목 : 약정금\n원고 : 갑\n피고 : "
            u"을\n\n변경할까요?");
  EXPECT_EQ(ReplaceLawsuitQuestion(n),
            u"소송번호 중복됩니다.\n아래의 정보로 변경할까요?\n-----\n소송번호 : 2024가단7\n제목 : 약정금\n원고 : "
            u"갑\n피고 : 을\n-----\n\n정보를 변경할까요?");
}

// Completing puts "*" in front of the stored value and leaves the rest untouched, so period and
// folder are still there for the workbook. The lawsuit then drops out of the list lines, and an
// unknown case number returns false.
TEST(CourtBookRules, CompleteKeepsPeriodAndFolder) {
  LawsuitBook book;
  Put(book.lawsuits, u"2023가합100", u"대여금 : 홍; 김 @ 2023-03-01~ | D:\\cases\\100");
  EXPECT_TRUE(book.Complete(u"2023가합100"));
  EXPECT_EQ(Get(book.lawsuits, u"2023가합100"), u"*대여금 : 홍; 김 @ 2023-03-01~ | D:\\cases\\100");
  EXPECT_FALSE(book.Complete(u"2023가합999"));
  EXPECT_TRUE(book.LawsuitLines(nullptr).empty());
  EXPECT_EQ(CompleteQuestion(u"2023가합100"),
            u"2023가합100 소송을 완료처리 할까요?\n완료처리 하면, 엑셀에 완료로 저장되며, 목록에만 표시되지 "
            u"않습니다.\n\n소송을 완료처리 할까요?");
}

// The return value says whether something changed. Values are compared exactly, so a correction of
// letter case counts, although keys are looked up without regard to case.
TEST(CourtBookRules, PartyChangesAreExactAndAddTheKeyOfAKnownLawsuit) {
  LawsuitBook book;
  Put(book.lawsuits, u"A1", u"t : p; d");
  Put(book.lawsuits, u"NEW", u"t2");
  Put(book.plaintiffs, u"A1", u"kim:1/seoul");
  Put(book.defendants, u"A1", u"");
  EXPECT_FALSE(book.UpdateParties(u"A1", u"kim:1/seoul", u""));  // unchanged
  EXPECT_TRUE(book.UpdateParties(u"A1", u"Kim:1/Seoul", u""));   // letter case alone
  EXPECT_EQ(Get(book.plaintiffs, u"A1"), u"Kim:1/Seoul");
  EXPECT_TRUE(book.UpdateParties(u"NEW", u"lee:/", u""));  // a lawsuit added in the view
  EXPECT_EQ(Get(book.plaintiffs, u"NEW"), u"lee:/");
  // An empty text for a key that is not there is no change, so no empty defendants entry is made.
  EXPECT_EQ(Get(book.defendants, u"NEW"), u"<missing>");
  EXPECT_FALSE(book.UpdateParties(u"GONE", u"park:/", u"choi:/"));  // not a lawsuit
  EXPECT_EQ(Get(book.plaintiffs, u"GONE"), u"<missing>");
  EXPECT_FALSE(book.UpdateParties(u"", u"x:/", u""));
  EXPECT_TRUE(book.UpdateParties(u"A1", u"", u""));  // all rows cleared
  // Clearing the rows keeps the key with an empty text instead of removing the entry.
  EXPECT_EQ(Get(book.plaintiffs, u"A1"), u"");
}

// Texts are matched to categories by position, as in KeywordTexts. An empty text does not wipe a
// stored one: "소장" has no text in the vector, yet it neither counts as a change nor loses its
// value.
TEST(CourtBookRules, KeywordChangesAreExactAndAddNoCategory) {
  LawsuitBook book;
  Put(book.keywords, u"준비서면", u"Brief;답변서");
  Put(book.keywords, u"서증", u"갑제");
  Put(book.keywords, u"소장", u"소장");
  std::vector<std::u16string> texts(12);
  texts[0] = u"Brief;답변서";
  texts[2] = u"갑제";
  EXPECT_FALSE(book.UpdateKeywords(texts));
  texts[0] = u"brief;답변서";  // letter case alone
  texts[11] = u"기타";         // a category the book does not have
  EXPECT_TRUE(book.UpdateKeywords(texts));
  EXPECT_EQ(Get(book.keywords, u"준비서면"), u"brief;답변서");
  EXPECT_EQ(Get(book.keywords, u"서증"), u"갑제");
  EXPECT_EQ(Get(book.keywords, u"기타"), u"<missing>");
  EXPECT_EQ(Get(book.keywords, u"소장"), u"소장");
}

TEST(CourtBookRules, SaveQuestions) {
  EXPECT_EQ(SaveQuestion(true, true), u"소송정보 + 키워드 정보를 모두 저장할까요?");
  EXPECT_EQ(SaveQuestion(true, false), u"소송정보를 저장할까요?");
  // The leading space belongs to the expected message.
  EXPECT_EQ(SaveQuestion(false, true), u" 키워드 정보를 저장할까요?");
  EXPECT_EQ(SaveQuestion(false, false), u"변경된 것이 없습니다.\n소송 정보 부분만이라도 저장할까요?");
}

class CourtBookFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp before a folder is made, and googletest then does not run the
    // test body.
    if (!court_test::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is missing";
    dir = korvath::testing::MakeTempDir("court_book");
    path = dir + "/law_doc_config.xlsx";
  }
  // Imports the workbook into `book` and passes on the importer's result. The three counters are
  // required outputs that the tests do not look at.
  int Load(LawsuitBook& book) {
    int c[3];
    const std::u16string p = QString::fromStdString(path).toStdU16String();
    return GfxImportLawDocDataFromExcel(p.c_str(), kLawsuitSheet, kKeywordSheet, 1, &book.lawsuits, kCompletedMark,
                                        &book.keywords, &book.plaintiffs, &book.defendants, nullptr, nullptr, nullptr,
                                        &c[0], &c[1], &c[2], 1, kFirstDataRow, 1);
  }
  std::string dir, path;
};

TEST_F(CourtBookFile, MadeBookReadWrittenAndReadBackWhole) {
  ASSERT_TRUE(court_test::RunPython(dir, court_test::kMakeBook, path));
  LawsuitBook book;
  // Six lawsuit rows give three lawsuits: the row without a case number, the second "2023가합100"
  // and the row of kind "메모" are left out.
  EXPECT_EQ(Load(book), 3);
  EXPECT_EQ(Get(book.lawsuits, u"2022나300"), u"*임대차 : 갑; 을 @ 2022-01-01~2022-12-31 | /srv/300");
  // The start was a date cell and the end plain text; both must come out in the same form.
  EXPECT_EQ(Get(book.lawsuits, u"2023가합100"), u"대여금 : 홍길동; 김철수 @ 2023-03-01~2023-09-30 | D:\\cases\\100");
  EXPECT_EQ(book.lawsuits.size(), 3u);
  EXPECT_EQ(PartyRowsOf(book.plaintiffs, u"2023가합100").size(), 25u);
  // The second "준비서면" row, marked "X", is not merged into this text.
  EXPECT_EQ(Get(book.keywords, u"준비서면"), u"준비서면;답변서");

  // Complete one, give another a long party text, write, read back.
  ASSERT_TRUE(book.Complete(u"2023가합100"));
  std::vector<PartyRow> many;
  for (int i = 0; i < 60; ++i) many.push_back({u"당사자" + std::u16string(10, u'나' + i), u"900101-1234567", u"주소"});
  const std::u16string longText = PartyText(many);
  ASSERT_TRUE(book.UpdateParties(u"2023가단200", longText, u""));
  const std::u16string p = QString::fromStdString(path).toStdU16String();
  // The flags ask for the lawsuit sheet and not for the keyword sheet.
  EXPECT_GE(book.Write(p, true, false), 1);
  // The expected length is spliced into the script. Python counts code points and size() counts
  // UTF-16 units, which agree because these characters all lie in the basic plane. The script also
  // shows that the "메모" row, which was not loaded, is no longer among the rows after the write.
  ASSERT_TRUE(court_test::RunPython(dir,
                                    std::string(court_test::kReadBook) + R"PY(
r = rows(law)
assert sorted(r) == ["2022나300", "2023가단200", "2023가합100"], sorted(r)
a = r["2023가합100"]
assert a[1] == "X" and a[12] == "D:\\cases\\100" and a[9] == "2023-03-01" and a[11] == "2023-09-30", a
assert len(a[7].split("; ")) == 25, a[7]
b = r["2023가단200"]
assert b[1] == "O" and len(b[7]) == )PY" +
                                        std::to_string(longText.size()) + R"PY(, len(b[7])
assert b[7].startswith("당사자"), b[7][:20]
# The keyword sheet was not to be written: its three rows stand.
k = [(v(kw, i, 3), v(kw, i, 4)) for i in range(5, kw.max_row)]
assert k == [("준비서면", "준비서면;답변서"), ("서증", "갑제;을제"), ("준비서면", "참고서면")], k
)PY",
                                    path));
  // A fresh book makes sure the values come from the file, not from the changes made in memory.
  LawsuitBook again;
  Load(again);
  EXPECT_EQ(Get(again.plaintiffs, u"2023가단200"), longText);
  // A lost key fails here too, since "<missing>" does not begin with "*".
  EXPECT_EQ(Get(again.lawsuits, u"2023가합100")[0], u'*');
}

}  // namespace
