// The sign-up dialog against the web-API stand-in: the pages it opens (as the
// stand-in recorded them), showing, closing, keys, dragging and the synced
// login window beside it.
#include <gtest/gtest.h>

#include "web_page_fixture.h"

#include "web_engine_env.h"

#include <functional>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "ftp_client.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/kits/web/web_browser2.h"
#include "platform/ui/controls.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "propgrid_custom_items.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "user_join_dlg.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using Params = korvath::testing::WebPageTest::Params;

std::string Narrow(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString())); }
CString Wide(const std::string& s) { return CString(platform::Utf8ToWide(s).c_str()); }

using korvath::testing::Spin;

login_info_s Login() {
  login_info_s r{};
  r.com_idx = 12;
  r.user_idx = 345;
  LOGIN_INFO_SET_W(r, login_id, u"kim&x=1 한");
  std::strcpy(r.token, "tok+/=");
  std::strcpy(r.token2, "second");
  return r;
}

// A dialog that records the caption presses it is sent.
class JoinDlg : public CUserJoinDlg {
 public:
  using CUserJoinDlg::CUserJoinDlg;
  std::vector<WPARAM> captionPresses;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCLBUTTONDOWN) captionPresses.push_back(wParam);
    return CUserJoinDlg::WindowProc(message, wParam, lParam);
  }
};

class UserJoinDlgTest : public korvath::testing::WebPageTest {
 protected:
  void SetUp() override {
    WebPageTest::SetUp();
    base_ = platform::Utf8ToWide(api_.base_url());
    settings_.web_api_url = base_.data();
    settings_.server_script_type = 2;  // aspx
    settings_.sid = sid_.data();
    settings_.owner = owner_.data();
    settings_.stock_agency = 7;
    ASSERT_TRUE(login_wnd_.CreateEx(0, AfxRegisterWndClass(0), u"login", WS_POPUP, 0, 0, 200, 150, nullptr, 0));
    dlg_.SetAppRunSettingInfo(&settings_);
    dlg_.SetSyncedWnd(&login_wnd_);
    ASSERT_TRUE(dlg_.Create(&login_wnd_));
    ASSERT_NE(dlg_.GetBrowser(), nullptr);
    char mac[32], ip[32], list[512];
    UINT64 third = 0;
    GfxGetMacAddressListOnPC(mac, ip, &mac1_, list, &mac2_, &third);
    ip_ = ip;
  }
  void TearDown() override {
    dlg_.DestroyWindow();
    login_wnd_.DestroyWindow();
    WebPageTest::TearDown();
  }
  void WaitForPage(size_t count) { WaitForPages(count, dlg_.GetBrowser()); }
  Params Head(const std::string& b2b, const std::string& bundle) const {
    return {{"rsp", "json"},
            {"coid", "co&1"},
            {"agc_id", "own er"},
            {"agc", "7"},
            {"bundle_id", bundle},
            {"macid", std::to_string(mac1_)},
            {"macid2", std::to_string(mac2_)},
            {"b2b", b2b},
            {"ip", ip_}};
  }

  std::u16string base_, sid_ = u"co&1", owner_ = u"own er";
  app_run_setting_s settings_{};
  UINT64 mac1_ = 0, mac2_ = 0;
  std::string ip_;
  CWnd login_wnd_;
  JoinDlg dlg_;
};

TEST_F(UserJoinDlgTest, PagesOpenWithTheirEscapedQueries) {
  std::u16string b2b = u"corp", pkg = u"kr.co.app";
  const login_info_s login = Login();
  const Params user = {{"co", "12"}, {"uidx", "345"}, {"tk", "tok+/="}, {"uid", "kim&x=1 한"}};
  const Params tail = {{"app", "app"}, {"code", "groupware"}};
  auto join = [](Params a, const Params& b, const Params& c = {}) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
  };
  struct Case {
    const char* name;
    bool login, b2b, pkg;
    BYTE mode;
    const char* title;
    const char* path;
    Params params;
  } cases[] = {
      {"join, no b2b, no package", true, false, false, 2, "JOIN-DLG", "/member/joinfrm.aspx",
       join(Head("", ""), user, tail)},
      {"join anonymous", false, false, false, 2, "JOIN-DLG", "/member/joinfrm.aspx", join(Head("", ""), tail)},
      {"join b2b", true, true, true, 2, "JOIN-DLG", "/corp/joinfrm.aspx", join(Head("corp", "kr.co.app"), user, tail)},
      {"member info", true, false, true, 1, "USERINFO-DLG", "/member/myinfo.aspx",
       join(Head("", "kr.co.app"), user, tail)},
      {"member info b2b", false, true, false, 1, "USERINFO-DLG", "/corp/myinfo.aspx", join(Head("corp", ""), tail)},
  };
  size_t seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings_.b2b_mode = c.b2b ? b2b.data() : nullptr;
    settings_.app_pkg_name = c.pkg ? pkg.data() : nullptr;
    ASSERT_EQ(dlg_.RefreshUrl(c.login ? &login : nullptr, c.mode, 9, 1, 2, 3, 4), 1);
    WaitForPage(++seen);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), seen);
    EXPECT_EQ(pages.back().path, c.path);
    EXPECT_EQ(ParamsOf(pages.back()), c.params);
    EXPECT_EQ(dlg_.GetPageMode(), c.mode);
    EXPECT_EQ(Narrow(CString(dlg_.GetWindowText().c_str())), c.title);
  }
  // The '&' of the id and of the company id added no parameter.
  EXPECT_NE(Pages().front().query.find("coid=co%261&"), std::string::npos) << Pages().front().query;
  EXPECT_NE(Pages().front().query.find("&uid=kim%26x%3D1%20%ED%95%9C&app=app"), std::string::npos);
}

TEST_F(UserJoinDlgTest, NoUrlBuiltPastItsRoomAndOtherModesKeepTheStoredOne) {
  const login_info_s login = Login();
  dlg_.ResetUrl(&login, 2);
  const std::u16string built = dlg_.GetWebUrl();
  ASSERT_FALSE(built.empty());
  std::u16string b2b50(50, u'b'), owner60(60, u'o'), owner59(59, u'o');
  login_info_s longId = login;
  LOGIN_INFO_SET_W(longId, login_id, std::u16string(59, u'한'));
  EXPECT_TRUE(CUserJoinDlg::BuildPageUrl(&settings_, &longId, 2).IsEmpty());
  dlg_.ResetUrl(&longId, 2);
  EXPECT_EQ(std::u16string(dlg_.GetWebUrl()), built);
  EXPECT_TRUE(CUserJoinDlg::BuildPageUrl(nullptr, &login, 2).IsEmpty());
  EXPECT_TRUE(CUserJoinDlg::BuildPageUrl(&settings_, &login, 5).IsEmpty());
  settings_.owner = owner59.data();
  EXPECT_FALSE(CUserJoinDlg::BuildPageUrl(&settings_, nullptr, 2).IsEmpty());
  settings_.owner = owner60.data();
  EXPECT_TRUE(CUserJoinDlg::BuildPageUrl(&settings_, nullptr, 2).IsEmpty());
  settings_.owner = owner_.data();
  settings_.b2b_mode = b2b50.data();
  EXPECT_TRUE(CUserJoinDlg::BuildPageUrl(&settings_, nullptr, 1).IsEmpty());
  settings_.b2b_mode = nullptr;
  settings_.web_api_url = nullptr;
  EXPECT_TRUE(CUserJoinDlg::BuildPageUrl(&settings_, nullptr, 2).IsEmpty());
  // Another mode is stored and leaves the URL.
  EXPECT_EQ(dlg_.RefreshUrl(&login, 7), 1);
  EXPECT_EQ(dlg_.GetPageMode(), 7);
  EXPECT_EQ(std::u16string(dlg_.GetWebUrl()), built);
}

TEST_F(UserJoinDlgTest, ShowingLoadsTheSignUpPageAndSetWebUrlNavigatesOnRequest) {
  EXPECT_FALSE(dlg_.IsWindowVisible());
  EXPECT_TRUE(Pages().empty());
  dlg_.SetWebUrl(Wide(api_.url("/outside.aspx?a=1")), FALSE, 7);
  EXPECT_EQ(dlg_.GetPageMode(), 7);
  Spin(200);
  EXPECT_TRUE(Pages().empty());
  dlg_.ShowWindow(SW_SHOW);
  WaitForPage(1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].path, "/member/joinfrm.aspx");
  EXPECT_EQ(dlg_.GetPageMode(), 2);
  EXPECT_EQ(dlg_.GetWindowText(), u"JOIN-DLG");
  dlg_.SetWebUrl(Wide(api_.url("/outside.aspx?a=2")), TRUE, -1);
  EXPECT_EQ(dlg_.GetPageMode(), 5);
  WaitForPage(2);
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[1].target, "/outside.aspx?a=2");
  // Null empties the URL; Refresh then opens nothing; an over-long URL is not stored.
  dlg_.SetWebUrl(nullptr, TRUE, 3);
  EXPECT_EQ(std::u16string(dlg_.GetWebUrl()), u"");
  dlg_.SetWebUrl(Wide(api_.url("/x.aspx?q=" + std::string(600, 'a'))), TRUE, 3);
  EXPECT_EQ(std::u16string(dlg_.GetWebUrl()), u"");
  Spin(300);
  EXPECT_EQ(Pages().size(), 2u);
}

TEST_F(UserJoinDlgTest, KeysDoNothingAndCancelBlanksThePageAndHides) {
  dlg_.ShowWindow(SW_SHOW);
  WaitForPage(1);
  for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    MSG msg{dlg_.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
    EXPECT_TRUE(dlg_.PreTranslateMessage(&msg));
  }
  // Pressed keys as the message loop delivers them, to the dialog and to the page.
  for (HWND target : {dlg_.GetSafeHwnd(), dlg_.GetBrowser()->GetSafeHwnd()}) {
    for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) ::PostMessage(target, WM_KEYDOWN, key, 0);
  }
  platform::ui::PumpMessages();
  EXPECT_TRUE(dlg_.IsWindowVisible());
  MSG other{dlg_.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(dlg_.PreTranslateMessage(&other));
  dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(dlg_.IsWindowVisible());
  dlg_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
  platform::ui::PumpMessages();
  ASSERT_EQ(dlg_.captionPresses.size(), 1u);
  EXPECT_EQ(dlg_.captionPresses[0], static_cast<WPARAM>(HTCAPTION));
  dlg_.SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(dlg_.IsWindowVisible());
  Spin(5000, [&] { return Narrow(dlg_.GetBrowser()->GetLocationURL()) == "about:blank"; });
  EXPECT_EQ(Narrow(dlg_.GetBrowser()->GetLocationURL()), "about:blank");
  // Showing again loads a fresh sign-up page.
  dlg_.ShowWindow(SW_SHOW);
  WaitForPage(2);
  EXPECT_EQ(Pages().size(), 2u);
}

TEST_F(UserJoinDlgTest, BrowserFillsTheDialogAndTheTemplatesControlsAreHidden) {
  CWebBrowser2* browser = dlg_.GetBrowser();
  EXPECT_TRUE(browser->GetSilent());
  EXPECT_EQ(browser->GetDlgCtrlID(), static_cast<int>(IDC_USER_JOIN_WEB_BROWSER));
  EXPECT_TRUE(dlg_.GetExStyle() & WS_EX_APPWINDOW);
  auto rectIn = [&](CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    dlg_.ScreenToClient(&r);
    return r;
  };
  CRect client;
  dlg_.GetClientRect(&client);
  EXPECT_EQ(rectIn(browser), client);
  for (UINT id : std::initializer_list<UINT>{IDC_USER_JOIN_KIND_COMPANY, IDC_USER_JOIN_KIND_PERSON, IDC_USER_JOIN_OK, IDCANCEL,
                  IDC_USER_JOIN_EDIT, IDC_USER_JOIN_STATIC}) {
    ASSERT_NE(dlg_.GetDlgItem(id), nullptr) << id;
    EXPECT_FALSE(dlg_.GetDlgItem(id)->GetStyle() & WS_VISIBLE) << id;
  }
  EXPECT_EQ(dlg_.GetDlgItem(IDC_USER_JOIN_KIND_PERSON)->GetWindowText(), u"개인/회원/직원");
  const CRect cancel = rectIn(dlg_.GetDlgItem(IDCANCEL));
  CRect outer;
  dlg_.GetWindowRect(&outer);
  dlg_.SetWindowPos(nullptr, 0, 0, outer.Width() + 80, outer.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
  dlg_.GetClientRect(&client);
  EXPECT_EQ(rectIn(browser), client);
  EXPECT_EQ(rectIn(dlg_.GetDlgItem(IDCANCEL)), CRect(cancel.left + 80, cancel.top + 40, cancel.right + 80,
                                                      cancel.bottom + 40));
}

TEST_F(UserJoinDlgTest, TheLoginWindowFollowsTheDialogsLeftEdge) {
  auto expectBeside = [&](bool visible) {
    CRect mine, other;
    dlg_.GetWindowRect(&mine);
    login_wnd_.GetWindowRect(&other);
    EXPECT_EQ(other.right, mine.left);
    EXPECT_EQ(other.top, mine.top);
    EXPECT_EQ(other.Width(), 200);
    EXPECT_EQ(other.Height(), 150);
    EXPECT_EQ(!!login_wnd_.IsWindowVisible(), visible);
  };
  dlg_.SetWindowPos(nullptr, 400, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  expectBeside(false);
  dlg_.MoveSyncedWnd(&login_wnd_, 1);
  expectBeside(true);
  dlg_.SetWindowPos(nullptr, 520, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  expectBeside(true);
  dlg_.MoveSyncedWnd(&login_wnd_, 0);
  expectBeside(false);
  dlg_.MoveSyncedWnd(nullptr, 1);  // nothing to move
}

TEST_F(UserJoinDlgTest, GridFormHoldsTheCompanyItemsBoundToTheFormsTexts) {
  CUserJoinDlg windowless;
  EXPECT_EQ(windowless.CreateDataGrid(CRect(0, 0, 300, 200)), 0);
  EXPECT_EQ(windowless.GetUserInfoGridPtr(), nullptr);
  EXPECT_EQ(windowless.GetGridItem(1), nullptr);

  ASSERT_EQ(dlg_.CreateDataGrid(CRect(0, 0, 400, 300)), 1);
  CXTPPropertyGrid* grid = dlg_.GetUserInfoGridPtr();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetDlgCtrlID(), static_cast<int>(IDC_USER_JOIN_PROPERTY_GRID));
  EXPECT_EQ(grid->GetCurrentTheme(), 6);
  EXPECT_TRUE(grid->IsVariableItemsHeight());
  EXPECT_FALSE(grid->IsHelpVisible());
  EXPECT_DOUBLE_EQ(grid->GetViewDivider(), 0.3);
  struct Row {
    int id;
    const char* caption;
    const char* parent;
    const char* mask;  // "" for none, "*" for a password
  } rows[] = {
      {1, "회사 아이디 (*)", "기본정보 (*표시는 필수)", ""},  {2, "회사 상호 (*)", "기본정보 (*표시는 필수)", ""},
      {3, "로그인 ID (*)", "기본정보 (*표시는 필수)", ""},    {4, "대표자명 (*)", "기본정보 (*표시는 필수)", ""},
      {5, "비밀번호 (*)", "기본정보 (*표시는 필수)", "*"},    {6, "비밀번호 확인 (*)", "기본정보 (*표시는 필수)", "*"},
      {7, "홈페이지", "기본정보 (*표시는 필수)", ""},         {8, "사업자 번호(권장)", "기본정보 (*표시는 필수)", "000-00-00000"},
      {9, "사업 형태(권장)", "기본정보 (*표시는 필수)", ""},  {10, "사업 종목(권장)", "기본정보 (*표시는 필수)", ""},
      {11, "전화", "연락처 (*표시는 필수)", "000-0000-0000"}, {12, "휴대전화 (*)", "연락처 (*표시는 필수)", "000-0000-0000"},
      {13, "전자우편 (*)", "연락처 (*표시는 필수)", ""},      {14, "FAX", "연락처 (*표시는 필수)", ""},
      {15, "우편번호", "주소 정보", "000-000"},               {16, "주소", "주소 정보", ""},
      {17, "상세주소", "주소 정보", ""},                      {18, "회사 로고", "로고/회사직인 이미지", ""},
      {19, "회사 직인", "로고/회사직인 이미지", ""},          {20, "약도 이미지", "로고/회사직인 이미지", ""},
      {21, "설명/프로필", "기본정보 (*표시는 필수)", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    CXTPPropertyGridItem* item = dlg_.GetGridItem(r.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(grid->FindItem(static_cast<UINT>(r.id)), item);
    EXPECT_EQ(Narrow(item->GetCaption()), r.caption);
    ASSERT_NE(item->GetParentItem(), nullptr);
    EXPECT_EQ(Narrow(item->GetParentItem()->GetCaption()), r.parent);
    EXPECT_EQ(item->IsPasswordMask(), std::string(r.mask) == "*");
    auto* masked = dynamic_cast<CXTPPropertyGridItemMaskEdit*>(item);
    EXPECT_EQ(masked != nullptr, std::string(r.mask).size() > 1);
    if (masked) {
      EXPECT_EQ(Narrow(masked->GetMask()), r.mask);
    }
    EXPECT_EQ(dynamic_cast<CXTPPropertyGridItemFile*>(item) != nullptr, r.id >= 18 && r.id <= 20);
  }
  EXPECT_NE(dynamic_cast<CXTPPropertyGridItemCustomButton*>(dlg_.GetGridItem(1)), nullptr);
  EXPECT_TRUE(dlg_.GetGridItem(1)->GetFlags() & xtpGridItemHasExpandButton);
  EXPECT_TRUE(dlg_.GetGridItem(21)->IsMultiLine());
  EXPECT_EQ(Narrow(dlg_.GetGridItem(13)->GetValue()), Narrow(dlg_.GetEmail()));
  EXPECT_EQ(Narrow(dlg_.GetGridItem(7)->GetValue()), "www.");
  EXPECT_TRUE(dlg_.GetGridItem(11)->GetParentItem()->IsExpanded());
  EXPECT_FALSE(dlg_.GetGridItem(15)->GetParentItem()->IsExpanded());
  EXPECT_TRUE(dlg_.GetGridItem(18)->GetParentItem()->IsExpanded());
  EXPECT_EQ(Narrow(dlg_.GetGridItem(8)->GetDescription()), "123-45-67890\n견적서 발행시 사용되므로, 유익합니다.");
  // Items write their edits into the form's texts; refilling rebuilds them from those texts.
  dlg_.GetGridItem(2)->OnValueChanged(u"가나상사");
  EXPECT_EQ(dlg_.GetCompanyName(), u"가나상사");
  EXPECT_EQ(dlg_.FillRoomDataToGrid(), 1);
  EXPECT_EQ(grid->GetCategories()->GetCount(), 1);
  EXPECT_EQ(dlg_.GetGridItem(2)->GetValue(), u"가나상사");
}

TEST_F(UserJoinDlgTest, GridSignUpAsksOnlyWhenTheFormChanged) {
  std::vector<platform::ui::MessageBoxRequest> boxes;
  int answer = IDNO;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    boxes.push_back(r);
    return (r.type & MB_YESNO) ? answer : IDOK;
  });
  dlg_.OnDataInsertButton();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"변경된 사항이 없습니다.\n정보를 입력하신후 가입버튼을 눌러주세요.");
  EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONSTOP));
  dlg_.SetDataModified(TRUE);
  dlg_.CreateDataGrid(CRect(0, 0, 300, 200));
  dlg_.GetGridItem(2)->OnValueChanged(u"가나");
  dlg_.GetGridItem(3)->OnValueChanged(u"kim");
  dlg_.OnDataInsertButton();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, u"회사(가나, bromlet), 사용자(kim)로 가입을 진행할까요?\n가입에는 몇초정도 소요될수 있습니다.");
  answer = IDYES;
  dlg_.OnDataInsertButton();  // nothing is sent: the empty failure text follows
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[3].text, u"");
  EXPECT_EQ(boxes[3].type & 0xF0, static_cast<UINT>(MB_ICONSTOP));
  platform::ui::SetMessageBoxTestHook(nullptr);
}

}  // namespace
