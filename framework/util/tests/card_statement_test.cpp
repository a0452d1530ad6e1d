#include "card_statement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/codepage.h"
#include "str_date.h"

namespace {

std::string U8(const CString& s) { return platform::WideToUtf8(s.View()); }

struct Parsed {
  int rows;
  std::string out;
  double total;
  SYSTEMTIME from, to;
};

Parsed Parse(const TCHAR* text, int type, TCHAR sep, BOOL header = FALSE, const TCHAR* aliases = nullptr) {
  Parsed p{};
  CString out;
  p.from.wYear = p.to.wYear = 77;  // must be reset
  p.total = -1;
  p.rows = StrParseCardReceiptDataKOR(text, &out, &p.from, &p.to, &p.total, type, aliases, sep, header);
  p.out = U8(out);
  return p;
}

const char* kHeaderComma =
    "카드사,카드번호,승인일자,거래처사업자번호,가맹점명,유형,공급가액,세액,봉사료,합계,부가세공제여부,품목\n";

TEST(CardStatementTest, LotteOneLinePerTransaction) {
  struct Case {
    const TCHAR* text;
    TCHAR sep;
    int rows;
    const char* out;
    double total;
  } cases[] = {
      {u"2024.03.05\t4512-****-1111\t11,000\t11,000\t0\t일시불\t123-45-67890\tCoffee House", u',', 1,
       "롯데카드,4512-****-1111,2024-03-05,123-45-67890,Coffee House,,10000,1000,0,11000.00,공제\n", 22000},
      // Korean merchant, rest of the line with its TABs as blanks, ';' output.
      {u"2024/03/06\t4512-****-1111\t5,500\t5,500\t0\t일시불\t220-81-12345\t(주)배달의민족\t서울", u';', 1,
       "롯데카드;4512-****-1111;2024-03-06;220-81-12345;(주)배달의민족 서울;;5000;500;0;5500.00;공제\n", 11000},
      // A pharmacy: no tax; any other separator writes TABs.
      {u"2024-03-07\t4512-****-2222\t8,000\t8,000\t0\t일시불\t111-22-33333\t온누리약국", u'|', 1,
       "롯데카드\t4512-****-2222\t2024-03-07\t111-22-33333\t온누리약국\t\t8000\t0\t0\t8000.00\t불공제\n", 16000},
      // Blanks separate when the line has no TAB; runs of them count once.
      {u"  2024.03.08   4512-****-1111  1  1 0 일시불 123-45-67890 김밥천국 역삼점", u',', 1,
       "롯데카드,4512-****-1111,2024-03-08,123-45-67890,김밥천국 역삼점,,1,0,0,1.00,불공제\n", 2},
      // No business number or no merchant: no row, the amounts still count.
      {u"2024.03.09\t4512-****-1111\t3,000\t3,000\t0\t일시불", u',', 0, "", 6000},
      {u"", u',', 0, "", 0},
      // An absurd pasted amount saturates the int columns instead of overflowing.
      {u"2024.03.10\t4512-****-1111\t99999999999999\t99999999999999\t0\t일시불\t123-45-67890\t가게", u',', 1,
       "롯데카드,4512-****-1111,2024-03-10,123-45-67890,가게,,2147483647,2147483647,0,99999999999999.00,공제\n",
       199999999999998},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.text, 2, c.sep);
    EXPECT_EQ(p.rows, c.rows) << c.out;
    EXPECT_EQ(p.out, c.out);
    EXPECT_DOUBLE_EQ(p.total, c.total);
    EXPECT_EQ(p.from.wYear, 0);  // type 2 has no period
    EXPECT_EQ(p.to.wYear, 0);
  }
}

TEST(CardStatementTest, LotteLinesKeepEarlierValuesButNotTheMerchant) {
  // CRLF lines; the second line lacks the business number and keeps the first
  // line's; the third gives no merchant and so no row.
  const TCHAR* text =
      u"2024.03.05\t4512-****-1111\t11,000\t11,000\t0\t일시불\t123-45-67890\t스타벅스\r\n"
      u"2024.03.06\t4512-****-1111\t2,200\t2,200\t0\t일시불\r\n"
      u"\r\n"
      u"2024.03.07\t4512-****-1111\t1,100\t1,100\t0\t일시불\t\t\t\r\n";
  const Parsed p = Parse(text, 2, u',', TRUE);
  EXPECT_EQ(p.rows, 1);
  EXPECT_EQ(p.out, std::string(kHeaderComma) +
                       "롯데카드,4512-****-1111,2024-03-05,123-45-67890,스타벅스,,10000,1000,0,11000.00,공제\n");
  EXPECT_DOUBLE_EQ(p.total, 28600);
}

const TCHAR* kHana =
    u"조회기간 2024-03-01 ~ 2024-03-31 작성일 2024-04-01\r\n"
    u"승인일자\t카드번호\t사업자번호\t승인번호\t금액\r\n"
    u"구분\t가맹점명\r\n"
    u"2024-03-05\t9410-****-****-1234\t123-45-67890\t00112233\t33,000\r\n"
    u"일시불\t스타벅스 강남점\r\n"
    u"2024-03-07\t9410-****-****-5678\t234-56-78901\t00112234\t15,000\r\n"
    u"일시불\t강남연세의원\r\n"
    u"2024-03-09\t9410-****-****-9999\t\t00112235\t2,000\r\n"
    u"일시불\t사업자번호 없음\r\n"
    u"2024-03-10\t9410-****-****-9999\t345-67-89012\t00112236\t1,000\r\n"
    u"할부\r\n"
    u"* 합계\r\n"
    u"승인합계금액 51,000\r\n";

TEST(CardStatementTest, HanaTwoLinesPerTransactionWithAliases) {
  const TCHAR* aliases = u" 1234 ;법인카드;복리후생비\n5678;개인카드;의료비\n ;빈칸;무시";
  const Parsed p = Parse(kHana, 1, u',', TRUE, aliases);
  EXPECT_EQ(p.rows, 2);
  EXPECT_EQ(p.out, std::string(kHeaderComma) +
                       "하나SK카드,법인카드,2024-03-05,123-45-67890,스타벅스 강남점,복리후생비,30000,3000,0,33000.00,공제\n"
                       "하나SK카드,개인카드,2024-03-07,234-56-78901,강남연세의원,의료비,15000,0,0,15000.00,불공제\n");
  EXPECT_DOUBLE_EQ(p.total, 51000);
  EXPECT_EQ(p.from.wYear, 2024);
  EXPECT_EQ(p.from.wMonth, 3);
  EXPECT_EQ(p.from.wDay, 1);
  EXPECT_EQ(p.to.wYear, 2024);
  EXPECT_EQ(p.to.wMonth, 3);
  EXPECT_EQ(p.to.wDay, 31);

  // Without aliases the card number stays and the type text is empty; LF lines.
  std::u16string lf = kHana;
  for (char16_t& c : lf) {
    if (c == u'\r') c = u' ';
  }
  const Parsed q = Parse(lf.c_str(), 1, u'\t');
  EXPECT_EQ(q.rows, 2);
  EXPECT_EQ(q.out.substr(0, q.out.find('\n') + 1),
            "하나SK카드\t9410-****-****-1234\t2024-03-05\t123-45-67890\t스타벅스 강남점\t\t30000\t3000\t0\t33000.00\t공제\n");
}

TEST(CardStatementTest, HanaDatesKeepTheirDots) {
  // Type 1 reads the date as it stands; only type 2 turns '.' into '-'.
  SYSTEMTIME st{};
  Str2Date(u"2024.03.05", &st, 0, 0, nullptr, nullptr);
  char want[48];
  std::snprintf(want, sizeof want, "%d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
  const Parsed p = Parse(u"2024.03.05\t1234\t123-45-67890\t0\t1,100\r\n일시불\t가게", 1, u',');
  ASSERT_EQ(p.rows, 1);
  EXPECT_EQ(p.out, std::string("하나SK카드,1234,") + want + ",123-45-67890,가게,,1000,100,0,1100.00,공제\n");
}

TEST(CardStatementTest, HanaPeriodNeedsItsEndMark) {
  const Parsed p = Parse(u"조회기간 2024-03-01 ~ 2024-03-31\r\n", 1, u',');
  EXPECT_EQ(p.rows, 0);
  EXPECT_EQ(p.from.wYear, 0);
  EXPECT_EQ(p.to.wYear, 0);
}

TEST(CardStatementTest, BadInputAndOtherTypes) {
  CString out;
  double total = 5;
  SYSTEMTIME from{}, to{};
  from.wYear = 1;
  EXPECT_EQ(StrParseCardReceiptDataKOR(nullptr, &out, &from, &to, &total, 1, nullptr, u',', TRUE), 0);
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_EQ(total, 0);
  EXPECT_EQ(from.wYear, 0);
  EXPECT_EQ(StrParseCardReceiptDataKOR(u"x", nullptr, &from, &to, &total, 1, nullptr, u',', TRUE), 0);
  EXPECT_EQ(StrParseCardReceiptDataKOR(kHana, &out, nullptr, nullptr, nullptr, 1, nullptr, u';', FALSE), 2);

  // Any other type: the header alone.
  const Parsed p = Parse(kHana, 3, u';', TRUE);
  EXPECT_EQ(p.rows, 0);
  EXPECT_EQ(p.out, "카드사;카드번호;승인일자;거래처사업자번호;가맹점명;유형;공급가액;세액;봉사료;합계;부가세공제여부;품목\n");
  EXPECT_DOUBLE_EQ(p.total, 0);
}

TEST(CardStatementTest, FieldsAreCutAtTheirBuffers) {
  std::u16string longName(80, u'가');
  std::u16string longBiz(60, u'1');
  const std::u16string line = u"2024.03.05\t" + std::u16string(70, u'9') + u"\t1,100\t1,100\t0\t일시불\t" + longBiz +
                              u"\t" + longName;
  const Parsed p = Parse(line.c_str(), 2, u',');
  ASSERT_EQ(p.rows, 1);
  const std::string card(49, '9'), biz(49, '1');
  std::string name;
  for (int i = 0; i < 49; ++i) name += "가";
  EXPECT_EQ(p.out, "롯데카드," + card + ",2024-03-05," + biz + "," + name + ",,1000,100,0,1100.00,공제\n");
}

}  // namespace
