// Field names, error texts and the download question of the broker control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "broker/open_api_texts.h"
#include "message_boxes.h"
#include "platform/ui/shell.h"

namespace {

// What the shell was asked to open, instead of opening it.
struct OpenedPages {
  std::vector<platform::ui::ShellExecuteRequest> opened;
  OpenedPages() {
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened.push_back(r);
      return true;
    });
  }
  ~OpenedPages() { platform::ui::SetShellExecuteTestHook(nullptr); }
};

std::u16string FidName(int fid) {
  char16_t name[20];
  std::fill(std::begin(name), std::end(name), u'x');
  GfxGetRealFidName(fid, name);
  return name;
}

TEST(OpenApiTexts, FieldNamesByIdAndEmptyForOthers) {
  const struct {
    int fid;
    std::u16string name;
  } cases[] = {
      {10, u"현재가"},         {27, u"(최우선)매도호가"},   {397, u"파생상품거래단위"},
      {908, u"주문/체결시간"}, {950, u"당일총매도손일"},     {991, u"당일실현손익률(유가"},
      {993, u"당일실현손익률(신용"}, {8019, u"손익율"},     {9203, u"주문번호"},
      {912, u""},              {0, u""},                    {-10, u""},
      {9202, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(FidName(c.fid), c.name) << c.fid;
}

struct ErrorCase {
  int code;
  std::u16string text;
};

TEST(OpenApiTexts, ErrorTextsWithoutBoxReturnOne) {
  const ErrorCase cases[] = {
      {-200, u"시세조회 과부하"},
      {-204, u"한번에 조회 가능한 종목개수는 최대 100종목 입니다."},
      {-301, u"계좌비밀번호를 입력하십시오.(-301, 0xfffffed3)"},
      {-302, u"타인계좌는 사용할 수 없습니다.(-302, 0xfffffed2)"},
      {-305, u"주문수량이 총발행주수의 1%를 초과합니다."},
      {-308, u"주문전송 과부하 입니다. 잠시 후 다시 주문하여 주세요."},
      {-250, u""},
      {0, u""},
  };
  korvath::testing::MessageBoxes boxes;
  for (const auto& c : cases) {
    char16_t text[300];
    std::fill(std::begin(text), std::end(text), u'x');
    EXPECT_EQ(GfxGetOpenApiErrorMsg(c.code, 0, text), 1) << c.code;
    EXPECT_EQ(std::u16string(text), c.text) << c.code;
    EXPECT_EQ(GfxGetOpenApiErrorMsg(c.code, 0, nullptr), 1) << c.code;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(OpenApiTexts, ShownErrorGoesToAnErrorBoxAndReturnsZero) {
  korvath::testing::MessageBoxes boxes;
  char16_t text[300] = u"";
  EXPECT_EQ(GfxGetOpenApiErrorMsg(-301, 1, text), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"계좌비밀번호를 입력하십시오.(-301, 0xfffffed3)");
  EXPECT_EQ(boxes.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(std::u16string(text), boxes.Last());

  // A code without a text shows nothing, even when asked to.
  text[0] = u'x';
  EXPECT_EQ(GfxGetOpenApiErrorMsg(-250, 1, text), 1);
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

class DownloadQuestion : public ::testing::Test {
 protected:
  ~DownloadQuestion() override { GfxSetOpenApiDownloadUrl(nullptr); }
  korvath::testing::MessageBoxes boxes;
  OpenedPages pages;
};

TEST_F(DownloadQuestion, YesOpensTheDownloadPage) {
  const std::u16string url = GfxGetOpenApiDownloadUrl();
  EXPECT_EQ(url, u"https://www.kiwoom.com/h/customer/download/VOpenApiRegView");
  boxes.answer = IDYES;
  EXPECT_EQ(GfxAskOpenApiDownload(nullptr), IDYES);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const auto& box = boxes.shown[0];
  EXPECT_EQ(box.caption, u"ERROR");
  EXPECT_EQ(box.type & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_YESNO | MB_ICONERROR));
  EXPECT_EQ(box.text, u"키움증권 OpenAPI+ 모듈을 설치해 주세요.\n바로 다운로드 페이지로 이동할까요?\n"
                      u"----------------\n" + url + u"\n-----------------\n위 URL은 키움증권이 운영하는 공식 "
                      u"사이트이며,\nOpenAPI+ 사용 신청도 하셔야 자동 매매가 가능합니다.\n* 위 주소는 키움증권에 "
                      u"의해 이동/변경 될 수 있습니다.");
  ASSERT_EQ(pages.opened.size(), 1u);
  EXPECT_EQ(pages.opened[0].operation, u"open");
  EXPECT_EQ(pages.opened[0].file, url);
  EXPECT_EQ(pages.opened[0].show, SW_SHOWNORMAL);
}

TEST_F(DownloadQuestion, NoOpensNothing) {
  boxes.answer = IDNO;
  EXPECT_EQ(GfxAskOpenApiDownload(nullptr), IDNO);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(pages.opened.empty());
}

TEST_F(DownloadQuestion, TheSetPageIsAskedAndOnlyWebAddressesAreOpened) {
  const struct {
    std::u16string url;
    bool opened;
  } cases[] = {
      {u"http://localhost:8080/h/customer/download/VOpenApiRegView", true},
      {u"HTTPS://broker.example/h/customer/download/VOpenApiRegView", true},
      {u"C:\\Program Files\\util\\Kiwoom_OpenAPISetup.exe", false},
      {u"util/Kiwoom_OpenAPISetup.exe", false},
      {u"file:///opt/util/Kiwoom_OpenAPISetup.exe", false},
      {u"https://broker.example/a b", false},
      {u"https://", false},
  };
  boxes.answer = IDYES;
  for (const auto& c : cases) {
    pages.opened.clear();
    GfxSetOpenApiDownloadUrl(c.url.c_str());
    EXPECT_EQ(GfxAskOpenApiDownload(nullptr), IDYES);
    EXPECT_NE(boxes.Last().find(u"\n" + c.url + u"\n"), std::u16string::npos);
    ASSERT_EQ(pages.opened.size(), c.opened ? 1u : 0u) << testing::PrintToString(c.url);
    if (c.opened) {
      EXPECT_EQ(pages.opened[0].file, c.url);
    }
  }
  GfxSetOpenApiDownloadUrl(u"");
  EXPECT_EQ(GfxGetOpenApiDownloadUrl(), u"https://www.kiwoom.com/h/customer/download/VOpenApiRegView");
}

}  // namespace
