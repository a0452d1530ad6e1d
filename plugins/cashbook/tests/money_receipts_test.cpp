// The card-receipt import without a window: receipt listings as a card
// company's page gives them, recognised by the framework's parser and turned
// into modified outgoing rows of the money list; the duplicate guard.
#include <gtest/gtest.h>

#include <string>

#include "money_book.h"
#include "my_report_ctrl.h"
#include "platform/ui/app.h"

namespace {

using quordel::CMoneyBook;
using quordel::kMilli;

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// A Hana SK Card listing: two receipts with a shop, one without a business
// number, one without a shop name.
const char16_t kHana[] =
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
// Two Lotte Card receipts of one day, copied one after the other.
const char16_t kLotteFirst[] = u"2024.03.05\t4512-****-1111\t11,000\t11,000\t0\t일시불\t123-45-67890\tCoffee House";
const char16_t kLotteSecond[] = u"2024.03.05\t4512-****-1111\t5,500\t5,500\t0\t일시불\t220-81-12345\t김밥천국";

class Receipts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    login.com_idx = 3;
    login.branch_idx = 4;
    login.user_idx = 12;
    LOGIN_INFO_SET_W(login, user_name, u"Kim");
    book.m_pBookLogin = &login;
    book.m_pMoneyReport = &list;
    book.m_nSelType = 17;
  }
  CMoneyRptCtlRecord* At(int i) { return dynamic_cast<CMoneyRptCtlRecord*>(list.GetRecords()->GetAt(i)); }
  CMyReportCtrl list;
  CMoneyBook book;
  login_info_s login{};
};

TEST_F(Receipts, EachRecognisedReceiptBecomesAModifiedOutgoingRow) {
  EXPECT_EQ(book.ImportReceiptText(kHana, 1, nullptr), 2);
  ASSERT_EQ(list.GetRecords()->GetCount(), 2);
  EXPECT_EQ(list.GetRows()->GetCount(), 2);  // populated
  CMoneyRptCtlRecord* row = At(0);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsModified());
  EXPECT_EQ(row->GetOutlayIdx(), 0);
  EXPECT_EQ(row->GetComIdx(), 3);
  EXPECT_EQ(row->GetBranchIdx(), 4);
  EXPECT_EQ(row->GetUserIdx(), 12);
  EXPECT_EQ(row->GetProjectIdx(), 17);
  SYSTEMTIME plan{}, pay{};
  row->GetPlanDate(plan);
  row->GetPayDate(pay);
  EXPECT_EQ(plan.wYear, 2024);
  EXPECT_EQ(plan.wMonth, 3);
  EXPECT_EQ(plan.wDay, 5);
  EXPECT_EQ(pay.wDay, 5);
  EXPECT_EQ(row->GetIncomeType(), 2u);
  EXPECT_EQ(row->GetCateIdx(), 2u);
  EXPECT_EQ(S(row->GetTitle()), u"9410-****-****-1234");
  EXPECT_EQ(S(row->GetCardNum()), u"9410-****-****-1234");
  EXPECT_EQ(S(row->GetUserNameW()), u"Kim");
  EXPECT_EQ(S(row->GetDescription()), u"하나SK카드");
  EXPECT_EQ(S(row->GetCardName()), u"하나SK카드");
  EXPECT_EQ(row->GetOutlayMilli(), 30000 * kMilli);  // the supply amount
  EXPECT_EQ(row->GetRealOutlay(), 30000);
  EXPECT_EQ(row->GetOutlaySum(), 3000u);  // the tax amount
  EXPECT_EQ(row->GetTax(), 3000);
  EXPECT_EQ(row->GetRemainder(), 0);
  EXPECT_EQ(S(row->GetStoreName()), u"스타벅스 강남점");
  EXPECT_EQ(S(row->GetStoreBiznum()), u"123-45-67890");
  EXPECT_EQ(row->GetStoreIdx(), 0);
  EXPECT_EQ(S(row->GetStoreTel()), u"");
  EXPECT_EQ(row->GetPayMethodIdx(), 1u);
  EXPECT_EQ(row->GetTaxIncluded(), 1);  // "공제"
  EXPECT_EQ(row->GetCardIdx(), 0u);
  EXPECT_EQ(S(row->GetCardKey()), u"");
  // The clinic's receipt carries no tax: "불공제".
  EXPECT_EQ(At(1)->GetTaxIncluded(), 0);
  EXPECT_EQ(At(1)->GetOutlayMilli(), 15000 * kMilli);
}

TEST_F(Receipts, TheGuardKeysOnTheWholeReceiptNotItsDay) {
  EXPECT_EQ(book.ImportReceiptText(kLotteFirst, 2, nullptr), 1);
  EXPECT_EQ(book.ImportReceiptText(kLotteFirst, 2, nullptr), -1);  // the same receipt: once
  EXPECT_EQ(book.ImportReceiptText(kLotteSecond, 2, nullptr), 1);  // another of that day: imported
  ASSERT_EQ(list.GetRecords()->GetCount(), 2);
  EXPECT_EQ(S(At(1)->GetStoreName()), u"김밥천국");
  EXPECT_EQ(At(1)->GetOutlayMilli(), 5000 * kMilli);
  // Nothing recognised, or a listing of another company's form: nothing.
  EXPECT_EQ(book.ImportReceiptText(u"hello", 2, nullptr), 0);
  EXPECT_EQ(book.ImportReceiptText(kLotteFirst, 4, nullptr), 0);
  EXPECT_EQ(book.ImportReceiptText(u"", 2, nullptr), 0);
  EXPECT_EQ(list.GetRecords()->GetCount(), 2);
  // Emptied key set: the first receipt can come again.
  book.m_receiptKeys.clear();
  EXPECT_EQ(book.ImportReceiptText(kLotteFirst, 2, nullptr), 1);
  EXPECT_EQ(CMoneyBook::ReceiptKey(SYSTEMTIME{2024, 3, 0, 5, 0, 0, 0, 0}), (2024u << 16) | (3u << 8) | 5u);
}

TEST_F(Receipts, LinesNeedSixFieldsAndAnAmountAndAreReadWhole) {
  const std::u16string longName(5000, u'가');
  const std::u16string text =
      u"c\tn\t2024-02-29\tb\ts\tk\t12.5\t1\t0\t13.75\t공제\tx\tmore\r\n"  // CR LF, fields past 11 ignored
      u"c\tn\t2024-02-29\tb\ts\n"                                         // five fields: skipped
      u"c\tn\t2024-02-29\tb\ts\tk\t0\t0\n"                                // amount 0: skipped
      u"c\tn\t2024-02-29\tb\ts\tk\tabc\t0\n"                              // no amount: skipped
      u"c\tn\t2024-02-29\tb\t" +
      longName + u"\tk\t-7\t\t\t\t공제 \n" + u"\n";  // negative kept; "공제 " is not "공제"
  EXPECT_EQ(book.ImportReceiptLines(CString(text.c_str()), u'\t', FALSE), 2);
  ASSERT_EQ(list.GetRecords()->GetCount(), 2);
  EXPECT_EQ(list.GetRows()->GetCount(), 0);  // not populated
  EXPECT_EQ(At(0)->GetOutlayMilli(), 12500);
  EXPECT_EQ(At(0)->GetTaxIncluded(), 1);
  EXPECT_EQ(S(At(0)->GetComment()), u"k");
  EXPECT_EQ(S(At(0)->GetPayResult()), u"k");
  EXPECT_EQ(At(1)->GetOutlayMilli(), -7000);
  EXPECT_EQ(At(1)->GetTaxIncluded(), 0);
  EXPECT_EQ(S(At(1)->GetStoreName()), longName);
  // Another separator; and no money list: nothing added.
  EXPECT_EQ(book.ImportReceiptLines(u"a,b,2024-01-02,c,d,e,100", u',', TRUE), 1);
  EXPECT_EQ(list.GetRows()->GetCount(), 3);
  book.m_pMoneyReport = nullptr;
  EXPECT_EQ(book.ImportReceiptLines(u"a,b,2024-01-02,c,d,e,100", u',', TRUE), 0);
}

}  // namespace
