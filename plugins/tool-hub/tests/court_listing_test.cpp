// Court documents of a folder read from their names, and the checks and the
// question of their classification.
#include "court_listing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace siltra::court;

namespace {

std::u16string U16(const fs::path& p) {
  const std::u8string s = p.u8string();
  std::u16string out;
  // The test paths are ASCII or Hangul; a plain UTF-8 decoder is enough.
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t n;
    if (c < 0x80)
      cp = c, n = 1;
    else if ((c >> 5) == 6)
      cp = c & 0x1F, n = 2;
    else if ((c >> 4) == 14)
      cp = c & 0x0F, n = 3;
    else
      cp = c & 0x07, n = 4;
    // Each following byte adds six bits. 가 is EA B0 80: the first byte leaves 0x0A, then 0x2B0,
    // then 0xAC00. The input must be complete UTF-8, since the following bytes are read without a
    // length check.
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600, which splits
    // into 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

fs::path P(const std::u16string& s) { return fs::path(s); }

class CourtListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place. Each test gets a folder of its
    // own, so counts cannot be disturbed by another test.
    char tmpl[] = "/tmp/court_listing_XXXXXX";
    dir_ = mkdtemp(tmpl);
    folder_ = U16(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream is closed at the end of the statement, so the file is on disk before any
  // listing. One byte is enough, as the tests look only at names.
  void Touch(const std::u16string& name) { std::ofstream(dir_ / P(name)).put('x'); }
  fs::path dir_;
  // Has no separator at its end; tests add one where that matters.
  std::u16string folder_;
};

// 240 characters within the 255 bytes a Linux name may have.
const std::u16string kLong = u"23가단12345_(230501)서증.갑2_" + std::u16string(209, u'a') + u"_원고.pdf";

}  // namespace

TEST_F(CourtListingTest, ListsTheCourtFolderSortedWithCaseFormsAndCounts) {
  for (const auto& n :
       {u"23가단12345_홍길동(230501)서증.갑1_계약서_원고.pdf", u"23가단12345_홍길동(230610)서증.을1_영수증_피고.pdf",
        u"noparen.pdf", u"x.PDF", u"y.txt", u"z.hwp", u".hidden.pdf", u"b.exe"})
    Touch(n);
  Touch(kLong);
  // A folder whose name ends in .pdf, so the extension alone would let it through.
  fs::create_directory(dir_ / "sub.pdf");
  // 24 characters in front, 209 times "a" and 7 behind make 240. Seven of them are Hangul at three
  // bytes each, which gives 254 bytes, just inside the limit.
  ASSERT_EQ(kLong.size(), 240u);

  // A filter is a run of extensions with a dot before, between and after them, as in ".txt.hwp.".
  const DocListing l = ListCourtDocuments(folder_, u".pdf.");
  // Nine files (the folder does not count), in name order ignoring case.
  EXPECT_EQ(l.fileCount, 9);
  std::vector<std::u16string> names;
  std::vector<int> numbers;
  for (const auto& r : l.rows) names.push_back(r.fileName), numbers.push_back(r.number);
  // Sorted by name: '.' and digits before letters, "x.PDF" among the x's.
  EXPECT_EQ(names, (std::vector<std::u16string>{
                       u".hidden.pdf", kLong, u"23가단12345_홍길동(230501)서증.갑1_계약서_원고.pdf",
                       u"23가단12345_홍길동(230610)서증.을1_영수증_피고.pdf", u"noparen.pdf", u"x.PDF"}));
  // Numbers count every file in that order: "b.exe" is number 5.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(l.caseNo, u"23가단12345");
  // The second form writes the year in full: 23 becomes 2023 and the rest stays the same.
  EXPECT_EQ(l.caseNo2, u"2023가단12345");

  const DocRow* evidence = nullptr;
  // rfind with position 0 tests for a prefix. The prefix includes 홍길동 because the long name shares
  // both the case number and the date.
  for (const auto& r : l.rows)
    if (r.fileName.rfind(u"23가단12345_홍길동(230501)", 0) == 0) evidence = &r;
  ASSERT_NE(evidence, nullptr);
  EXPECT_EQ(evidence->kind, u"서증");
  // "갑1" is split into the side 갑 and the exhibit number 1, and the date 230501 is widened to
  // 20230501.
  EXPECT_EQ(evidence->side, u"갑");
  EXPECT_EQ(evidence->exhibitNo, u"1");
  EXPECT_EQ(evidence->date, u"20230501");
  EXPECT_EQ(evidence->submitter, u"원고");
  const DocRow& defendant = l.rows[3];
  EXPECT_EQ(defendant.kind, u"서증");
  EXPECT_EQ(defendant.side, u"을");
  EXPECT_EQ(defendant.submitter, u"피고");
  // Without a parenthesised date there is nothing to take apart, so the kind is the whole name
  // without its extension.
  EXPECT_EQ(l.rows[4].kind, u"noparen");
  EXPECT_EQ(l.rows[1].fileName.size(), 240u);
  EXPECT_EQ(l.rows[1].exhibitNo, u"2");
}

TEST_F(CourtListingTest, ScanOrderNumbersAndFilters) {
  // a.pdf, b.txt, c.pdf: rows 1 and 3, three files; the filter ignores case.
  for (const auto& n : {u"c.pdf", u"a.pdf", u"b.txt", u"D.Pdf"}) Touch(n);
  struct Case {
    std::u16string filter;
    std::vector<std::u16string> names;
  } cases[] = {
      {u".pdf.", {u"a.pdf", u"c.pdf", u"D.Pdf"}},
      {u".PDF.", {u"a.pdf", u"c.pdf", u"D.Pdf"}},
      {u".txt.hwp.", {u"b.txt"}},
      {u"", {u"a.pdf", u"b.txt", u"c.pdf", u"D.Pdf"}},
      {u".zip.", {}},
  };
  for (const auto& c : cases) {
    const DocListing l = ListCourtDocuments(folder_, c.filter);
    // The count is taken before filtering: it is 4 even for ".zip.", which lists no row.
    EXPECT_EQ(l.fileCount, 4);
    std::vector<std::u16string> names;
    for (const auto& r : l.rows) names.push_back(r.fileName);
    // Copying UTF-16 units into a narrow string is enough here because the filters are plain
    // ASCII.
    EXPECT_EQ(names, c.names) << std::string(c.filter.begin(), c.filter.end());
  }
  const DocListing l = ListCourtDocuments(folder_, u".pdf.");
  ASSERT_EQ(l.rows.size(), 3u);
  EXPECT_EQ(l.rows[0].number, 1);
  // b.txt takes number 2 although the filter hides it, so the listed numbers have a gap.
  EXPECT_EQ(l.rows[1].number, 3);
  EXPECT_EQ(l.rows[2].number, 4);
  // Names without case data leave both forms empty.
  EXPECT_EQ(l.caseNo, u"");
  EXPECT_EQ(l.caseNo2, u"");
}

TEST_F(CourtListingTest, EmptyOrMissingFolderListsNothing) {
  EXPECT_EQ(ListCourtDocuments(u"", u".pdf.").fileCount, 0);
  const DocListing l = ListCourtDocuments(folder_ + u"/nowhere", u".pdf.");
  EXPECT_EQ(l.fileCount, 0);
  EXPECT_TRUE(l.rows.empty());
  // A trailing separator changes nothing.
  Touch(u"a.pdf");
  EXPECT_EQ(ListCourtDocuments(folder_ + u"/", u".pdf.").rows.size(), 1u);
  // A name that is not UTF-8 is counted and listed, without harm.
  std::ofstream(dir_ / fs::path(std::string("\xff\xfe(230501)서증.pdf"))).put('x');
  // The odd name was built from raw bytes, since 0xFF and 0xFE never occur in UTF-8 and a UTF-16
  // text could not produce them. With a.pdf that makes two files.
  const DocListing odd = ListCourtDocuments(folder_, u".pdf.");
  EXPECT_EQ(odd.fileCount, 2);
  EXPECT_EQ(odd.rows.size(), 2u);
}

TEST(CourtListing, ExtensionsAndBareNames) {
  // The failure text takes four units from each literal, which stays in range because the shortest
  // has three letters and its terminator.
  for (auto e : {u"pdf", u"PDF", u"doc", u"docx", u"hwpx", u"hwp", u"xls", u"xlsx", u"ppt", u"pptx", u"jpg", u"jpeg",
                 u"png", u"txt", u"TxT"})
    EXPECT_TRUE(IsListedExtension(e)) << std::string(e, e + 4);
  // "pdf" with a blank behind it is refused, so the text is not trimmed. No name is printed on
  // failure, as the empty literal is shorter than four units.
  for (auto e : {u"", u"exe", u"zip", u"pdf ", u"gif"}) EXPECT_FALSE(IsListedExtension(e));

  // Both slashes are refused on every platform, and so is ".." anywhere, even in the harmless
  // looking "a..pdf".
  struct {
    std::u16string name;
    bool bare;
  } names[] = {{u"a.pdf", true},      {u"홍길동 계약서.pdf", true}, {u"../a.pdf", false},
               {u"sub/a.pdf", false}, {u"sub\\a.pdf", false},       {u"..", false},
               {u"a..pdf", false},    {u"/etc/passwd", false}};
  for (const auto& n : names) EXPECT_EQ(IsBareFileName(n.name), n.bare) << std::string(n.name.begin(), n.name.end());

  // An empty name is dropped without refusing the others, and the missing separator is added after
  // the folder.
  const ClassifyFiles ok = MakeClassifyFiles(u"/data/court", {u"a.pdf", u"", u"b.pdf"});
  EXPECT_EQ(ok.paths, (std::vector<std::u16string>{u"/data/court/a.pdf", u"/data/court/b.pdf"}));
  EXPECT_EQ(ok.refused, u"");
  // A backslash at the end already counts as a separator, so no slash is added.
  const ClassifyFiles win = MakeClassifyFiles(u"C:\\court\\", {u"a.pdf"});
  EXPECT_EQ(win.paths, (std::vector<std::u16string>{u"C:\\court\\a.pdf"}));
  const ClassifyFiles bad = MakeClassifyFiles(u"/data/court/", {u"a.pdf", u"../../x.pdf", u"b.pdf"});
  // One refused name empties the whole result: a.pdf and b.pdf are dropped too, and `refused`
  // names the culprit.
  EXPECT_TRUE(bad.paths.empty());
  EXPECT_EQ(bad.refused, u"../../x.pdf");
}

TEST_F(CourtListingTest, TargetFolderFallsBackToTheSourceFolder) {
  fs::create_directory(dir_ / "out");
  EXPECT_EQ(ClassifyTargetFolder(folder_ + u"/out", folder_), folder_ + u"/out/");
  // A missing or empty target gives the source folder. The result ends in exactly one slash,
  // whether or not the source had one.
  EXPECT_EQ(ClassifyTargetFolder(folder_ + u"/missing", folder_), folder_ + u"/");
  EXPECT_EQ(ClassifyTargetFolder(u"", folder_ + u"/"), folder_ + u"/");
}

TEST(CourtListing, ResidentNumbersAreMaskedInTheQuestion) {
  struct {
    std::u16string in, out;
  } cases[] = {
      {u"홍길동:900101-1234567/서울", u"홍길동:900101-1******/서울"},
      {u"a:900101-1234567/x; b:851231-2000000/y", u"a:900101-1******/x; b:851231-2******/y"},
      {u"900101-1234567", u"900101-1******"},
      {u"1900101-1234567", u"1900101-1234567"},  // a longer run of digits
      {u"900101-12345678", u"900101-12345678"},  // too long
      {u"900101-123456", u"900101-123456"},      // too short
      {u"02-123-4567", u"02-123-4567"},
      {u"", u""},
  };
  // A number is masked only as six digits, a hyphen and seven digits with no digit touching either
  // end. The first digit after the hyphen stays and the other six become stars.
  for (const auto& c : cases) EXPECT_EQ(MaskResidentNumbers(c.in), c.out);

  ClassifyQuestionArgs a;
  a.caseNo = u"2023가단12345";
  a.title = u"약정금";
  a.plaintiff = u"홍길동";
  a.defendant = u"김철수";
  a.plaintiffParties = u"홍길동:900101-1234567/서울";
  a.defendantParties = u"김철수:851231-2345678/부산";
  a.fileCount = 3;
  a.sourceFolder = u"/src/";
  a.targetFolder = u"/out/";
  const std::u16string q = ClassifyQuestionText(a);
  // The arguments carry both party texts unmasked, so the stars expected here come from
  // ClassifyQuestionText itself. With `zip` not set, the line about keeping the originals is used.
  EXPECT_EQ(q,
            u"소송 서류를 갑/을 폴더별로 분류할까요?\n-------------------------\n소송번호 : 2023가단12345\n소송명 : "
            u"약정금\n원고 : 홍길동\n피고 : 김철수\n원고측 대리인 : 홍길동:900101-1******/서울\n피고측 대리인 : "
            u"김철수:851231-2******/부산\n-------------------------\n파일수 : 3개\n* 문서폴더 : /src/\n* 결과폴더 : "
            u"/out/\n-------------------------\n* 원본 유지 : *원본 유지* (속도 빠름)\n* 증거설명서 : 엑셀로 "
            u"생성\n-------------------------\n\n소송 파일 분류+증거설명서 생성할까요? (매우 유익)");
  a.zip = true;
  EXPECT_NE(ClassifyQuestionText(a).find(u"* 원본 유지 : *ZIP 압축후, 원본 삭제(주의 필요)\n"), std::u16string::npos);
  // Texts longer than 1000 characters are shown whole.
  a.plaintiffParties = std::u16string(1500, u'가');
  // The long text contains no digits, so masking leaves it alone and it can be searched for as one
  // piece.
  EXPECT_NE(ClassifyQuestionText(a).find(a.plaintiffParties), std::u16string::npos);
}
