// The composer's texts as its window shows them: the hidden message edit,
// the derived price edits and labels, and the notice on the clipboard.
#include <cstdlib>
#include <cstring>
#include <string>

#include "cafe_dlg_fixture.h"
#include "platform/sys/profile.h"
#include "str_clipboard.h"

namespace talvoro_test {
namespace {

std::u16string ClipboardText() {
  TCHAR* text = nullptr;
  StrGetTextFromClipboard2(&text, nullptr, FALSE);
  std::u16string out = text ? text : u"";
  std::free(text);
  return out;
}

std::u16string WithoutCr(std::u16string text) {
  std::erase(text, u'\r');
  return text;
}

TEST_F(CafeDlgTest, ComposerShowsTheTextsAndCopiesTheNotice) {
  LogInUser(7);
  ASSERT_NE(cafe(), nullptr);
  CStockRecDlg* rec = cafe()->m_pComposer;
  ASSERT_NE(rec, nullptr);
  ASSERT_NE(rec->m_hWnd, nullptr);
  Stock_s* stock = view_->m_stocks.FindStock(u"000001");
  if (!stock) stock = view_->m_stocks.AddStock(u"000001");
  ASSERT_NE(stock, nullptr);
  stock->price = 10000;
  stock->market = '1';
  const std::u16string name = u"삼성전자";
  std::free(stock->name);
  stock->name = static_cast<char16_t*>(std::calloc(name.size() + 1, sizeof(char16_t)));
  std::memcpy(stock->name, name.c_str(), name.size() * sizeof(char16_t));
  view_->m_strNickName = u"주식왕";
  platform::AppProfile().WriteProfileString(u"Settings", u"Stock-SiteHost", u" stock.example ");
  rec->m_pStock = stock;
  rec->m_dRecPrice = 9000;
  rec->m_bFree = 1;
  rec->m_nManager = 77;
  rec->m_edtPrice.SetWindowText(u"");  // the stock's price serves
  rec->m_edtComment.SetWindowText(u"실적 개선");
  StrCopyTextToClipboard(u"이전 내용", nullptr);

  ASSERT_EQ(rec->ComposeRecommendation(kRecKindBuy, 255), 1);
  const std::u16string message =
      u"●주식매수: stock.example\r\n*" + name + u"(000001)\r\n현재: 10,000원\r\n매수: ±3 %\r\n최저익: 5%";
  // The multi-line edit gives its lines back with "\n" ends.
  EXPECT_EQ(U(WithoutCr(rec->m_edtMessage.GetWindowText())), U(WithoutCr(message + u"\r\n-------\r\n")));
  EXPECT_EQ(U(rec->m_strMessage), U(WithoutCr(message)));
  EXPECT_EQ(U(rec->m_lblRange.GetWindowText()), "±3 %");
  EXPECT_EQ(U(rec->m_lblRecPrice.GetWindowText()), "9,000");
  EXPECT_EQ(U(rec->m_edtTarget1.GetWindowText()), "10,500");
  EXPECT_EQ(U(rec->m_edtCut.GetWindowText()), "9,000");
  const std::u16string notice = ClipboardText();
  EXPECT_EQ(notice, rec->m_strNotice);
  EXPECT_EQ(U(notice.substr(0, notice.find(u"\n\n"))),
            "@@(무료 주식) 주식매수 종목 추천\nhttp://stock.example/cafe/?man=77");
  EXPECT_NE(U(notice).find("▶추천사유 : 실적 개선"), std::string::npos) << U(notice);

  // A sell at 11 % proposes its comment and turns the box on.
  rec->m_bFree = 0;
  rec->m_chkFree.SetCheck(BST_UNCHECKED);
  ASSERT_EQ(rec->ComposeRecommendation(kRecKindSell, 0), 1);
  EXPECT_EQ(U(rec->m_edtComment.GetWindowText()), "수익 축하드립니다");
  EXPECT_EQ(rec->m_bFree, 1);
  EXPECT_EQ(rec->m_chkFree.GetCheck(), BST_CHECKED);

  // Without a stock nothing is composed: the edit is emptied, the
  // clipboard left alone.
  rec->m_pStock = nullptr;
  StrCopyTextToClipboard(u"이전 내용", nullptr);
  EXPECT_EQ(rec->ComposeRecommendation(kRecKindBuy, 255), 0);
  EXPECT_TRUE(rec->m_edtMessage.GetWindowText().empty());
  EXPECT_EQ(U(ClipboardText()), "이전 내용");
  platform::AppProfile().WriteProfileString(u"Settings", u"Stock-SiteHost", nullptr);
}

}  // namespace
}  // namespace talvoro_test
