// The stock view's page, account and tools commands: every server page with
// its host notification, the pages outside the web API through the shell
// hook, the payment pages, the account commands, the login images, the login
// check with its suffix list, the accelerators and the command states.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <varnock/stock_records.h>

#include <QTest>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "broker/open_api_texts.h"
#include "platform/kits/ximage.h"
#include "platform/sys/ini_profile.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "scoped_webapi_base.h"
#include "stock_view_fixture.h"
#include "vexa_codes.h"
#include "webapi_standin.h"

namespace {

using namespace talvoro_test;

char16_t* HeapText(const std::u16string& text) {
  auto* copy = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::copy(text.begin(), text.end(), copy);
  return copy;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Box {
  std::u16string caption, text;
};

class StockViewPagesTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back({r.caption, r.text});
      return answer_;
    });
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(r.file);
      return true;
    });
  }
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    WriteProfileString(u"Settings", u"LOGIN-ID-SUFFIXES", nullptr);
    StockViewBrokerTest::TearDown();
  }
  // The view after the broker login of "tester", the web API at an https
  // base.
  CStockView* PagesView() {
    CStockView* view = OpenView();
    if (!view) return nullptr;
    view->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611", 0, 1);
    std::free(view->m_pAppSetting->web_api_url);
    view->m_pAppSetting->web_api_url = HeapText(u"https://api.example");
    view->m_nServerCo = 7;
    view->m_nServerUidx = 42;
    view->m_strServerToken = "tok";
    host_.Clear();
    boxes_.clear();
    return view;
  }
  std::vector<gelphin_test::HostCall> Pages() { return host_.Find(VEXA_NOTI_MAIN_FRAME, 16); }
  void Run(CStockView* view, UINT id) { ::SendMessage(view->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  std::vector<Box> boxes_;
  std::vector<std::u16string> opened_;
  int answer_ = IDYES;
};

// ---- server pages ---------------------------------------------------------------------------------

TEST_F(StockViewPagesTest, EveryServerPageOpensWithItsAddressTitleAndSlot) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  host_.notifyAnswer = 0x5150;
  const std::string common = "?b2b=stock&rsp=html&co=7&agc=1&gdp=";
  const std::string identity = "&uidx=42&tk=tok&uid2=dGVzdGVy";
  const std::string key = "?key=f5d1278e8109edd94e1e4197e04873b9&tk=tok&uidx=42";  // MD5 of "tester"
  struct Page {
    UINT id;
    const char* path;
    std::vector<std::string> parts;  // in the address, in order
    const char16_t* title;
    int slot;
    bool kept;
    bool callback;
  };
  const Page pages[] = {
      {1341, "founder/list", {common, identity}, u"투자자 목록/약정서 보기", 17, false, true},
      {3169, "stock/users_term_list", {common, identity}, u"고객 요금 할인율 보기", 17, false, true},
      {3423, "bbs/list", {"?b2b=stock&rsp=html&bcd=manual&&co=7&agc=1", identity}, u"문서 작성", 8, false, true},
      {1258, "stock/user_list", {common, identity}, u"설치 사용자 목록", 2, false, true},
      {1259, "bbs/list", {common, identity}, u"버그 리포트", 8, false, true},
      {1260, "stock/cafe_list", {common, identity}, u"카페 리스트", 18, false, true},
      {1251, "stock/cafe_list", {common, identity}, u"주포 카페 리스트", 19, false, true},
      {1263, "notice/list", {common, identity, "&apk="}, u"공지사항 보기", 7, false, true},
      {1322, "stock/user_eq_pr", {common, identity, "&apk="}, u"사용자 뽐내기 게시판 보기", 7, false, true},
      {3171, "stock/cafe_score_chart", {common, identity}, u"카페 멤버/수익률 차트", 21, false, true},
      {1249, "stock/order_list", {key, "&agc=1&gdp=", "&uid2=dGVzdGVy"}, u"내 매매 내역 조회", 25, true, true},
      {1242, "stock/order_list", {key, "&agc=1&gdp=", "&uid2=dGVzdGVy"}, u"내 매매 내역 조회", 25, false, true},
      {1286, "stock/sms_list", {key + "&uid2=dGVzdGVy"}, u"내 매매 내역 조회", 25, false, true},
      {1306, "stock/user_score", {key, "&agc=0&gdp=", "&uid2=dGVzdGVy"}, u"자동매매 배틀 현황", 26, false, true},
      {1506, "stock/mystock", {key, "&agc=1&gdp=", "&uid2=dGVzdGVy"}, u"자동매매 설정 원격 제어", 26, false, true},
      {3421, "stock/user_accs_m", {common, identity}, u"내 잔고 변동 내역 조회", 27, true, false},
      {3435, "stock/user_orders_m", {common, identity}, u"내 잔고 변동 내역 조회", 27, true, false},
      {956, "stock/user_join", {common, identity}, u"정보 변경/전문가 신청 등 : /boss 님", 3, false, true},
      {950, "app/dividend", {common, identity}, u"앱 배포자 수익 조회(/boss 님)", 3, false, true},
  };
  for (const Page& p : pages) {
    host_.Clear();
    view->m_mapPageWindows.clear();
    Run(view, p.id);
    const auto calls = Pages();
    ASSERT_EQ(calls.size(), 1u) << p.id;
    const std::string url = U(calls[0].t2);
    // The script extension of the run settings sits between path and query.
    const std::string head = std::string("https://api.example/") + p.path + ".";
    EXPECT_EQ(url.rfind(head, 0), 0u) << p.id << " " << url;
    size_t at = url.find('?');
    EXPECT_EQ(url.find('/', head.size()), std::string::npos) << p.id << " " << url;
    for (const std::string& part : p.parts) {
      at = url.find(part, at);
      EXPECT_NE(at, std::string::npos) << p.id << " " << part << " in " << url;
      if (at == std::string::npos) break;
    }
    if (p.parts.size() == 2 && p.parts[0] == common) {
      EXPECT_EQ(url.find("&apk="), std::string::npos) << p.id;
    }
    EXPECT_EQ(U(calls[0].t1), U(p.title)) << p.id;
    EXPECT_EQ(calls[0].id, p.slot) << p.id;
    EXPECT_EQ(calls[0].callback, p.callback) << p.id;
    EXPECT_EQ(view->m_mapPageWindows.count(p.id), p.kept ? 1u : 0u) << p.id;
    if (p.kept) {
      EXPECT_EQ(view->m_mapPageWindows[p.id], reinterpret_cast<HWND>(0x5150)) << p.id;
    }
  }
  host_.notifyAnswer = 0;
}

TEST_F(StockViewPagesTest, CapturePagesSelectTheirTabAndStartTheirTimers) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  // The share asks first; declined, nothing is sent.
  answer_ = IDNO;
  auto uploads = [&](const char16_t* question) {
    int n = 0;
    for (const Box& b : boxes_)
      if (b.caption == u"QUESTION" && b.text.rfind(question, 0) == 0) ++n;
    return n;
  };
  const char16_t* const trades = u"자동 주문 내역을 친구들에게 자랑할까요?";
  const char16_t* const account = u"내 계좌 내역을 친구들에게 자랑할까요?";
  // Without a window from the host the order-list page starts no capture.
  Run(view, 1242);
  EXPECT_EQ(view->m_wndListTab.GetCurSel(), 3);
  AdvanceMs(1100);
  EXPECT_EQ(uploads(trades), 0);
  host_.notifyAnswer = 0x77;
  Run(view, 1242);
  AdvanceMs(1100);
  EXPECT_EQ(uploads(trades), 1);
  AdvanceMs(1100);
  EXPECT_EQ(uploads(trades), 1);  // once
  host_.notifyAnswer = 0;
  Run(view, 1321);
  EXPECT_EQ(view->m_wndListTab.GetCurSel(), 1);
  AdvanceMs(1100);
  EXPECT_EQ(uploads(account), 1);
}

TEST_F(StockViewPagesTest, WithoutAUserPagesCarryNoUserAndTheEarningsPageStaysShut) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  LoginAs(3, 0, 0, u"", u"ACME");
  Run(view, 950);
  EXPECT_TRUE(Pages().empty());
  Run(view, 956);
  auto calls = Pages();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].t1, u"회원 가입");
  EXPECT_NE(U(calls[0].t2).find("&uidx=0&tk=&uid2="), std::string::npos) << U(calls[0].t2);
  Run(view, 1249);
  calls = Pages();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(U(calls[1].t2).find("&tk=&uidx=0&"), std::string::npos) << U(calls[1].t2);
  // The member page of the services is the same page.
  view->OpenMemberPage();
  ASSERT_EQ(Pages().size(), 3u);
  EXPECT_EQ(U(Pages()[2].t2).rfind("https://api.example/stock/user_join.", 0), 0u);
}

TEST_F(StockViewPagesTest, APlainTextBaseGetsNoPageWithTheToken) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  std::free(view->m_pAppSetting->web_api_url);
  view->m_pAppSetting->web_api_url = HeapText(u"http://api.example");
  for (UINT id : {1341u, 1249u, 3421u, 1286u}) Run(view, id);
  EXPECT_TRUE(Pages().empty());
}

// ---- pages outside the web API --------------------------------------------------------------------

TEST_F(StockViewPagesTest, OutsidePagesOpenOnlyWebAddresses) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  view->m_strBandUrl = u"https://band.example/talvoro";
  Run(view, 3181);
  // The home page comes from its profile setting.
  WritePrivateProfileString(STOCK_PROFILE_SECTION, StockProfileKey(u"Stock-HomeUrl", 1).c_str(),
                            u"http://home.example/", nullptr);
  Run(view, 3424);
  WritePrivateProfileString(STOCK_PROFILE_SECTION, StockProfileKey(u"Stock-HomeUrl", 1).c_str(), nullptr, nullptr);
  // A program or a file is never handed to the desktop.
  view->m_strGroupUrl = u"file:///etc/passwd";
  Run(view, 3192);
  view->m_strOpenApiApplyUrl = u"C:\\evil.exe";
  Run(view, 1293);
  EXPECT_EQ(opened_, (std::vector<std::u16string>{u"https://band.example/talvoro", u"http://home.example/"}));
  EXPECT_TRUE(boxes_.empty());
  // The board without an address says so.
  Run(view, 3182);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_EQ(boxes_[0].text, u"게시판 웹 주소가 없습니다.");
  view->m_strBoardUrl = u"https://board.example/";
  Run(view, 3182);
  EXPECT_EQ(opened_.back(), u"https://board.example/");
}

TEST_F(StockViewPagesTest, ModuleInstallOpensTheDownloadPageNeverTheInstaller) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  // An installer in the program's util folder is not run.
  ::mkdir((folder_ + "/util").c_str(), 0700);
  std::ofstream(folder_ + "/util/Kiwoom_OpenAPISetup.exe") << "MZ";
  answer_ = IDNO;
  Run(view, 1294);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(opened_.empty());
  answer_ = IDYES;
  Run(view, 1294);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], GfxGetOpenApiDownloadUrl());
  EXPECT_EQ(U(opened_[0]).find(".exe"), std::string::npos);
}

// ---- payment pages --------------------------------------------------------------------------------

TEST_F(StockViewPagesTest, PaymentPagesGoToTheHostWithTypeTitleAndKey) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  struct Case {
    UINT id;
    int kind;
    const char16_t* title;
    const char16_t* key;
  };
  const Case cases[] = {
      {1289, 17, u"SMS 요금결제", u"sms.fee"},
      {10016, 17, u"SMS요금결제", u"sms.fee"},
      {3303, 17, u"CAFE요금결제", u"stock.cafe.fee"},
      {3205, 18, u"이벤트", u"8012345611"},
  };
  for (const Case& c : cases) {
    host_.Clear();
    Run(view, c.id);
    const auto calls = host_.Find(VEXA_NOTI_MAIN_FRAME, c.kind);
    ASSERT_EQ(calls.size(), 1u) << c.id;
    EXPECT_EQ(calls[0].t1, c.title) << c.id;
    EXPECT_EQ(calls[0].t2, c.key) << c.id;
    EXPECT_EQ(calls[0].n, 1) << c.id;  // the application code
  }
  EXPECT_EQ(view->m_lastPaymentNotice.service, u"stock");
}

// ---- account and tools ----------------------------------------------------------------------------

TEST_F(StockViewPagesTest, LoginMenuTellsTheBrokerLoginState) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  Run(view, 948);
  view->m_dwAccountFlags |= STOCK_ACC_SIMULATION;
  Run(view, 948);
  view->m_requests.m_bLoggedIn = 0;
  Run(view, 948);
  ASSERT_EQ(boxes_.size(), 3u);
  for (const Box& b : boxes_) EXPECT_EQ(b.caption, u"NOTIFICATION");
  EXPECT_EQ(boxes_[0].text,
            u"현재 *실서버*에 로그인 된 상태입니다.\n\n다른 아이디로 로그인을 원하시면, 앱을 종료후 재시작 해주세요");
  EXPECT_EQ(boxes_[1].text,
            u"현재 *모의투자 서버*에 로그인 된 상태입니다.\n\n다른 아이디로 로그인을 원하시면, 앱을 종료후 재시작 "
            u"해주세요");
  EXPECT_EQ(boxes_[2].text, u"현재 로그인 된 상태가 아닙니다.\n\n로그인을 원하시면, 앱을 종료후 재시작 해주세요");

  // The logout resets the login state and tells the host (service 83).
  host_.Clear();
  Run(view, 949);
  EXPECT_EQ(user_.user_idx, 0u);
  EXPECT_TRUE(view->m_requests.m_strAccount.empty());
  int logouts = 0;
  for (const auto& call : host_.calls) logouts += call.type == VEXA_NOTI_SERVICE && call.code == 83;
  EXPECT_EQ(logouts, 1);
}

TEST_F(StockViewPagesTest, AutomaticLoginAndLoginWindowSwitches) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  view->m_dwAccountFlags &= ~static_cast<DWORD>(STOCK_ACC_AUTO_LOGIN);
  answer_ = IDNO;
  Run(view, 1307);
  EXPECT_EQ(view->m_dwAccountFlags & STOCK_ACC_AUTO_LOGIN, 0u);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_[0].text,
            u"어플 자동 시작시, 로그인 창을 표출할까요?\n(매번 로그인창이 표출됩니다)\n\n로그인 창을 표출할까요?");
  answer_ = IDYES;
  Run(view, 1307);
  EXPECT_NE(view->m_dwAccountFlags & STOCK_ACC_AUTO_LOGIN, 0u);
  EXPECT_EQ(view->m_settings.auto_login_check, 1);
  Run(view, 1307);
  EXPECT_EQ(boxes_.back().text.rfind(u"어플 자동 시작시, 로그인 창을 표출하지 않고,\n자동으로 로그인 할까요?", 0), 0u);
  EXPECT_EQ(view->m_dwAccountFlags & STOCK_ACC_AUTO_LOGIN, 0u);

  boxes_.clear();
  view->m_settings.show_login_dlg = 0;
  Run(view, 1308);
  EXPECT_EQ(view->m_settings.show_login_dlg, 1);
  Run(view, 1308);
  EXPECT_EQ(view->m_settings.show_login_dlg, 0);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].caption, u"INFORMATION");
  EXPECT_EQ(boxes_[0].text.rfind(u"어플 자동 시작시, 로그인 창을 표출합니다.(번거로움)", 0), 0u);
  EXPECT_NE(boxes_[0].text.find(u"현재는 체크 상태입니다.(공인인증 AUTO시 권장사항)"), std::u16string::npos);
  EXPECT_EQ(boxes_[1].text.rfind(u"어플 자동 시작시, 로그인 창이 표출되지 않습니다.", 0), 0u);
  EXPECT_NE(boxes_[1].text.find(u"현재는 해제 상태입니다.(공인인증 AUTO시 비권장. 주의 필요)"), std::u16string::npos);
}

TEST_F(StockViewPagesTest, ToolsCommandsReachTheirServices) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  // The host's secret-data editor is shown, then hidden.
  Run(view, 3177);
  Run(view, 3177);
  const auto editor = host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_SECRET_DATA_EDIT);
  ASSERT_EQ(editor.size(), 2u);
  EXPECT_EQ(editor[0].d1, 1u);
  EXPECT_EQ(editor[1].d1, 0u);
  // The log uploads without and with a screenshot (declined).
  answer_ = IDNO;
  boxes_.clear();
  Run(view, 1324);
  Run(view, 1325);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].caption, u"QUESTION");
  EXPECT_NE(boxes_[0].text.find(u"\n업로드될 화면파일 : \n"), std::u16string::npos) << U(boxes_[0].text);
  EXPECT_NE(boxes_[1].text.find(u"capture_app_screen.png\n"), std::u16string::npos) << U(boxes_[1].text);
  answer_ = IDYES;
  boxes_.clear();
  // The settings dialog and the statistics of the conditions.
  Run(view, 3386);
  ASSERT_NE(view->m_pStockCfgDlg, nullptr);
  EXPECT_TRUE(view->m_pStockCfgDlg->IsShown());
  Run(view, 1314);
  ASSERT_NE(view->m_pStatisticsDlg, nullptr);
  EXPECT_TRUE(view->m_pStatisticsDlg->IsShown());
  EXPECT_EQ(view->m_pStatisticsDlg->m_pConditionNames, &view->m_pRealAddDlg->m_mapConditionNames);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StockViewPagesTest, ServerSaveWithoutHoldingsKeepsTheSettingsLocal) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  view->m_settings.tracker_pos = 333;
  Run(view, 1228);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"NOTIFICATION");
  EXPECT_EQ(boxes_[0].text, u"로컬 셋팅정보만 저장되었습니다.\n(보유종목이 없어서 서버에 저장된 정보는 없습니다)");
  EXPECT_EQ(ProfileValue(u"Stock-TrackerPos"), 333);
}

TEST_F(StockViewPagesTest, CodeRefreshIsForAdministratorsWithCodes) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  const std::u16string refused = u"종목코드 갱신은 관리자만 가능합니다.\n너그러이 이해 부탁드립니다";
  view->m_requests.m_nCodeCount = 0;
  Run(view, 1326);  // level 90, but no codes
  view->m_requests.m_nCodeCount = 100;
  user_.level = 89;
  Run(view, 1326);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, refused);
  EXPECT_EQ(boxes_[1].text, refused);
  EXPECT_EQ(boxes_[1].caption, u"ERROR");
  user_.level = 90;
  answer_ = IDNO;
  Run(view, 1326);
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2].text, u"종목 코드를 업데이트 할까요 ?");
}

// ---- login images ---------------------------------------------------------------------------------

class StockViewLoginImageTest : public StockViewPagesTest {
 protected:
  // The broker's module folder with its two images (400 x 200, mid grey).
  void MakeModule(bool versionToo = true) {
    module_ = folder_ + "/OpenAPI";
    ::mkdir(module_.c_str(), 0700);
    ::mkdir((module_ + "/image").c_str(), 0700);
    for (const char* name : {"login_api_bg.bmp", "version_api_bg.bmp"}) {
      if (!versionToo && std::strcmp(name, "version_api_bg.bmp") == 0) continue;
      CxImage image;
      ASSERT_TRUE(image.Create(400, 200, 24));
      for (long y = 0; y < 200; ++y)
        for (long x = 0; x < 400; ++x) image.SetPixelColor(x, y, RGB(100, 120, 140));
      ASSERT_TRUE(image.Save(platform::Utf8ToWide(module_ + "/image/" + name).c_str(), CXIMAGE_FORMAT_BMP));
    }
    broker_.module_path = platform::Utf8ToWide(module_);
  }
  COLORREF Pixel(const char* name, long x, long y) {
    CxImage image;
    if (!image.Load(platform::Utf8ToWide(module_ + "/image/" + name).c_str(), CXIMAGE_FORMAT_BMP)) return 0xFFFFFFFF;
    const RGBQUAD c = image.GetPixelColor(x, y);
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
  }
  std::string module_;
};

TEST_F(StockViewLoginImageTest, CoverPaintsTheBandAfterTheBackupsAndRestorePutsThemBack) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  MakeModule();
  const std::string login = module_ + "/image/login_api_bg.bmp";
  const std::string original = ReadAll(login);
  const std::string originalVersion = ReadAll(module_ + "/image/version_api_bg.bmp");
  // No is no change.
  answer_ = IDNO;
  Run(view, 3183);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"QUESTION");
  EXPECT_NE(boxes_[0].text.find(u"login_api_bg.bmp\n파일 경로 : "), std::u16string::npos);
  EXPECT_EQ(ReadAll(login), original);
  EXPECT_FALSE(Exists(login + ".bak"));

  answer_ = IDYES;
  Run(view, 3183);
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2].caption, u"INFORMATION");
  EXPECT_EQ(boxes_[2].text.rfind(u"(주)키움증권 로그인 이미지가 변경되었습니다.", 0), 0u);
  EXPECT_EQ(ReadAll(login + ".bak"), original);
  EXPECT_EQ(ReadAll(module_ + "/image/version_api_bg.bmp.bak"), originalVersion);
  // The band: 10 pixels in, 100 above the bottom, 90 high, the width less 20.
  for (const char* name : {"login_api_bg.bmp", "version_api_bg.bmp"}) {
    EXPECT_EQ(Pixel(name, 388, 105), RGB(238, 238, 238)) << name;
    EXPECT_EQ(Pixel(name, 388, 189), RGB(238, 238, 238)) << name;
    EXPECT_EQ(Pixel(name, 9, 150), RGB(100, 120, 140)) << name;
    EXPECT_EQ(Pixel(name, 390, 150), RGB(100, 120, 140)) << name;
    EXPECT_EQ(Pixel(name, 200, 99), RGB(100, 120, 140)) << name;
    EXPECT_EQ(Pixel(name, 200, 190), RGB(100, 120, 140)) << name;
  }
  // A second cover keeps the first backups.
  const std::string covered = ReadAll(login);
  EXPECT_NE(covered, original);
  Run(view, 3183);
  EXPECT_EQ(ReadAll(login + ".bak"), original);

  boxes_.clear();
  Run(view, 3194);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, u"(주)키움증권 로그인 화면(OpenAPI+)을 원래 상태로 되돌리겠습니까?");
  EXPECT_EQ(boxes_[1].caption, u"INFORMATION");
  EXPECT_EQ(boxes_[1].text, u"성공적으로 배경을 복원했습니다.");
  EXPECT_EQ(ReadAll(login), original);
  EXPECT_EQ(ReadAll(module_ + "/image/version_api_bg.bmp"), originalVersion);
}

TEST_F(StockViewLoginImageTest, NothingIsWrittenWithoutTheImagesOrThroughALink) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  // No login image: no question at all.
  broker_.module_path = platform::Utf8ToWide(folder_ + "/none");
  Run(view, 3183);
  EXPECT_TRUE(boxes_.empty());
  // Restore without backups.
  Run(view, 3194);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_EQ(boxes_[0].text, u"초기상태이거나 변경된 것이 없어서, 복원시킬 수 없습니다");
  // A version image that links elsewhere is left alone, and so is its
  // target.
  MakeModule(false);
  const std::string outside = folder_ + "/outside.bmp";
  std::ofstream(outside) << "not touched";
  ASSERT_EQ(::symlink(outside.c_str(), (module_ + "/image/version_api_bg.bmp").c_str()), 0);
  boxes_.clear();
  Run(view, 3183);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].caption, u"INFORMATION");  // the login image changed
  EXPECT_EQ(ReadAll(outside), "not touched");
  EXPECT_FALSE(Exists(module_ + "/image/version_api_bg.bmp.bak"));
  // A module folder with parent steps is not used.
  broker_.module_path = platform::Utf8ToWide(module_ + "/../OpenAPI");
  boxes_.clear();
  Run(view, 3183);
  EXPECT_TRUE(boxes_.empty());
}

// ---- the login check ------------------------------------------------------------------------------

class StockViewLoginCheckTest : public StockViewPagesTest {
 protected:
  void SetUp() override {
    StockViewPagesTest::SetUp();
    api_.Start();
  }
  void TearDown() override {
    api_.Stop();
    StockViewPagesTest::TearDown();
  }
  korvath::testing::WebApiStandIn api_;
};

TEST_F(StockViewLoginCheckTest, TheCheckPostsTheKeyAndKeepsTheSuffixList) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  ScopedWebApiBase base(view, api_.base_url());
  api_.AddRoute("member/id_check",
                korvath::testing::Reply::Ok(R"({"err":0,"approved":1,"uidx":77,"uid":"kim@a.com","level":40,)"
                                            R"("data":{}})"));
  WriteProfileString(u"Settings", u"LOGIN-ID-SUFFIXES", nullptr);
  int status = 99;
  EXPECT_EQ(view->LoginToWebApi(2, u"kim@a.com", u"pw1", u"pw2", 5, STOCK_ACC_AUTO_LOGIN, &status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(user_.user_idx, 77u);
  EXPECT_NE(view->m_dwAccountFlags & STOCK_ACC_AUTO_LOGIN, 0u);
  EXPECT_EQ(view->m_dwAccountFlags & STOCK_ACC_SAVE_PASSWORDS, 0u);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(2)));
  const korvath::testing::RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.Field("uid").value_or(""), "kim@a.com");
  EXPECT_EQ(r.Field("pwd").value_or(""), "pw1");
  EXPECT_EQ(r.Field("cvc").value_or(""), "pw2");
  EXPECT_EQ(r.Field("agc").value_or(""), "1");
  EXPECT_EQ(r.Field("ut").value_or(""), "5");
  EXPECT_EQ(r.Field("rsp").value_or(""), "json");
  EXPECT_EQ(r.Field("tk").value_or(""), view->m_strLoginCheckKey);
  EXPECT_EQ(view->m_strLoginCheckKey.rfind("TALVOROK7EA0C1D0A", 0), 0u) << view->m_strLoginCheckKey;
  // The suffix went into the run settings and the initialisation file.
  ASSERT_NE(view->m_pAppSetting->id_suffix, nullptr);
  EXPECT_EQ(std::u16string(view->m_pAppSetting->id_suffix), u"*@a.com;");
  TCHAR text[64] = {};
  GetProfileString(u"Settings", u"LOGIN-ID-SUFFIXES", u"", text, 64);
  EXPECT_EQ(std::u16string(text), u"*@a.com;");

  // A refused login: 3, no user, the list unchanged.
  api_.AddRoute("member/id_check", korvath::testing::Reply::Ok(R"({"err":-3,"approved":0,"data":{}})"));
  EXPECT_EQ(view->LoginToWebApi(2, u"lee@b.kr", u"x", nullptr, 5, 0, &status), 3);
  EXPECT_EQ(status, -3);
  EXPECT_EQ(user_.user_idx, 0u);
  EXPECT_EQ(std::u16string(view->m_pAppSetting->id_suffix), u"*@a.com;");

  // The login callback runs the check for a login the host hands over.
  api_.AddRoute("member/id_check", korvath::testing::Reply::Ok(R"({"err":0,"approved":1,"uidx":78,)"
                                                               R"("uid":"lee@b.kr","data":{}})"));
  talvoro::login_check_request_s request;
  request.login_id = u"lee@b.kr";
  request.password = u"pw";
  request.account_flags = STOCK_ACC_SAVE_PASSWORDS;
  request.status = &status;
  // The callback the view hands to the host with its login report.
  view->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611", 0, 1);
  callbackdef_vexa_result callback = nullptr;
  void* context = nullptr;
  for (const auto& call : host_.calls)
    if (call.type == VEXA_NOTI_SERVICE && call.code == 79 && call.cb) {
      callback = call.cb;
      context = call.cb_context;
    }
  ASSERT_NE(callback, nullptr);
  EXPECT_EQ(context, view);
  EXPECT_EQ(callback(context, 79, 0, nullptr, &request), 1);
  EXPECT_EQ(user_.user_idx, 78u);
  EXPECT_EQ(status, 0);
  EXPECT_NE(view->m_dwAccountFlags & STOCK_ACC_SAVE_PASSWORDS, 0u);
  EXPECT_EQ(std::u16string(view->m_pAppSetting->id_suffix), u"@a.com;*@b.kr;");
}

TEST_F(StockViewLoginCheckTest, ServerSaveTellsHowManyStocksTheServerKept) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  ScopedWebApiBase base(view, api_.base_url());
  api_.AddRoute("stock/favor_up", korvath::testing::Reply::Ok(R"({"err":"0","idx":"5"})", "application/json"));
  for (const char16_t* code : {u"005930", u"000660"}) {
    Stock_s* stock = view->m_stocks.AddStock(code);
    ASSERT_NE(stock, nullptr);
    std::free(stock->name);
    stock->name = HeapText(u"종목");
    stock->price = 1000;
    auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    entry->stock = stock;
    StockSetText(entry->code, code);
    entry->kind = 1;
    entry->quantity = 10;
    entry->sell_weight = 100;
    view->m_stocks.Holdings().push_back(entry);
  }
  Run(view, 1228);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"INFORMATION");
  EXPECT_EQ(boxes_[0].text, u"로컬 셋팅정보 + 2개의 종목 정보가 서버에 저장되었습니다.");
  EXPECT_EQ(api_.RequestsTo("stock/favor_up").size(), 1u);
}

// ---- accelerators and command states -------------------------------------------------------------

TEST_F(StockViewPagesTest, CtrlRAndCtrlDGoThroughTheViewsAccelerators) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_hAccel, nullptr);
  ACCEL entries[3] = {};
  ASSERT_EQ(CopyAcceleratorTable(view->m_hAccel, entries, 3), 3);
  EXPECT_EQ(entries[0].cmd, 57603);
  EXPECT_EQ(entries[1].cmd, 481);
  EXPECT_EQ(entries[2].cmd, 451);
  view->ShowWindow(SW_SHOW);
  QWidget* target = platform::ui::WidgetOf(view->m_wndLog.m_hWnd);
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(view->m_nLastShortcut, 'R');
  view->m_nLastShortcut = 0;
  QTest::keyClick(target, Qt::Key_R);  // no Ctrl: no command
  EXPECT_EQ(view->m_nLastShortcut, 0);
  // Ctrl+D reaches the market list's deletion, which asks first.
  answer_ = IDNO;
  QTest::keyClick(target, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(view->m_nLastShortcut, 'D');
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_[0].text, u"IDS_MSG_CONFIRM_DELETE");
  // Ctrl+K opens the remote-control page.
  QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
  const auto calls = Pages();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(U(calls[0].t2).rfind("https://api.example/stock/mystock.", 0), 0u);
}

// Records what the rules did to one command.
class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id) : CCmdUI(id, nullptr) {}
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  void SetText(LPCTSTR text) override { this->text = text; }
  int enabled = -1, checked = -1;
  std::u16string text;
};

TEST_F(StockViewPagesTest, CommandBarAndMenusFollowTheRules) {
  CStockView* view = PagesView();
  ASSERT_NE(view, nullptr);
  view->m_pAppSetting->language_type = VEXA_LANG_KOREAN;
  view->m_settings.show_login_dlg = 1;
  RecordingCmdUI login(948), logout(949), window(1308), unknown(57634);
  ::SendMessage(view->m_hWnd, WM_XTP_UPDATECMDUI, 948, reinterpret_cast<LPARAM>(&login));
  ::SendMessage(view->m_hWnd, WM_XTP_UPDATECMDUI, 949, reinterpret_cast<LPARAM>(&logout));
  ::SendMessage(view->m_hWnd, WM_XTP_UPDATECMDUI, 1308, reinterpret_cast<LPARAM>(&window));
  ::SendMessage(view->m_hWnd, WM_XTP_UPDATECMDUI, 57634, reinterpret_cast<LPARAM>(&unknown));
  EXPECT_EQ(login.enabled, FALSE);  // "boss" is logged in
  EXPECT_EQ(login.text, u"1. 로그인");
  EXPECT_EQ(logout.enabled, TRUE);
  EXPECT_EQ(window.checked, 1);
  EXPECT_EQ(unknown.enabled, -1);
  // The switches of the view's other commands.
  view->m_bShowSmsRow = 1;
  view->m_bTodayCloseAnalysis = 1;
  view->m_nAdminCafe = 5;
  for (UINT id : {3208u, 1241u, 1326u, 1256u}) {
    RecordingCmdUI ui(id);
    ::SendMessage(view->m_hWnd, WM_XTP_UPDATECMDUI, id, reinterpret_cast<LPARAM>(&ui));
    EXPECT_EQ(ui.enabled, TRUE) << id;
    EXPECT_EQ(ui.checked, id == 1256u ? -1 : 1) << id;
  }

  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 956, u"3. 회원 가입");
  AppendMenu(sub, MF_STRING, 1251, u"카페");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Order-12");
  AppendMenu(menu, MF_STRING, 1308, u"9. ※ 앱 시작시, 로그인 창 표시하기");
  view->ApplyMenuCommandStates(menu);
  TCHAR text[128] = {};
  GetMenuString(sub, 956, text, 128, MF_BYCOMMAND);
  EXPECT_EQ(std::u16string(text), u"3. 내 정보 변경/전문가 신청 등 : /boss 님");
  EXPECT_NE(GetMenuState(sub, 1251, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(menu, 1308, MF_BYCOMMAND) & MF_CHECKED, 0u);
  DestroyMenu(menu);

  // A popup the view tracks has its states when it shows.
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1307, u"8. ★ 자동로그인 설정(체크시, 자동로그인)");
  AppendMenu(popup, MF_STRING, 949, u"2. 로그아웃");
  view->m_dwAccountFlags |= STOCK_ACC_AUTO_LOGIN;
  UINT autoLoginState = 0;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    autoLoginState = GetMenuState(r.menu, 1307, MF_BYCOMMAND);
    return 0u;
  });
  ::TrackPopupMenu(popup, TPM_LEFTALIGN, 0, 0, 0, view->m_hWnd, nullptr);
  platform::ui::SetPopupMenuTestHook(nullptr);
  EXPECT_NE(autoLoginState & MF_CHECKED, 0u);
  DestroyMenu(popup);
}

}  // namespace
