// The SMS window offscreen against the web-API stand-in: creation through the
// runtime class, login state, sealed settings in the profile, layout, scenes,
// host messages and parameters, command routing and enabling, and list edits
// that are saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "business_replies.h"
#include "event_spin.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "sealed_text.h"
#include "sms_dlg.h"
#include "test_env.h"
#include "test_helpers.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

// Pointer and length go together, so the text is converted in full even if it holds a NUL. The
// narrow result lets gtest print readable text when a comparison fails.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }
std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

// A null element and a missing attribute both give an empty string, which MakeRow turns into 0 for
// a number cell and a blank for a text cell.
std::string Attr(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  return v ? v : "";
}

// A row from an "item" element: the marker cell, then the named attributes
// (numbers for the first `numbers` of them, texts after).
CMyReportRecordBase* MakeRow(const TiXmlElement* item, std::initializer_list<const char*> names, int numbers) {
  auto* rec = new CMyReportRecordBase;
  // The marker cell takes column 0, so the k-th name, counted from 1, lands in column k. In the
  // recipients list "user-name" is the fourth name and therefore column 4, the one RecipientName
  // reads.
  rec->AddItem(new CXTPReportRecordItemText(u""));
  int i = 0;
  for (const char* name : names) {
    // The increment comes after the comparison: with numbers = 3 the names at 0, 1 and 2 become
    // number cells and those from 3 on become text cells.
    if (i++ < numbers)
      rec->AddItem(new CXTPReportRecordItemNumber(std::atof(Attr(item, name).c_str())));
    else
      rec->AddItem(new CXTPReportRecordItemText(platform::Utf8ToWide(Attr(item, name)).c_str()));
  }
  return rec;
}

// What the login record holds for a signed-in SMS user.
void SignIn(login_info_s& login, uint32_t credit) {
  // Clears the whole record first, so fields not set below, such as the token, start out empty
  // whatever the record held before.
  std::memset(&login, 0, sizeof login);
  login.user_idx = 501;
  login.com_idx = 9;
  login.level = 5;
  login.sms_cash = credit;
  LOGIN_INFO_SET_W(login, login_id, u"kim");
  LOGIN_INFO_SET_W(login, user_name, u"김철수");
}

// Fixture that owns the window and the settings it points to. A test calls Make itself, because
// the login record has to be prepared first and must outlive the window's use of it.
class SmsDlgTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
    // Nothing here creates the "keys" directory or the key file; the first seal has to make both.
    keyFile_ = MakeTempDir("seal") + "/keys/seal.key";
    GfxSetSealKeyFile(platform::Utf8ToWide(keyFile_).c_str());
    // A null key with a null value drops the whole section, as in the Windows profile API, so a
    // test does not load settings saved by an earlier one.
    platform::AppProfile().WriteProfileString(SMS_PROFILE_SECTION, nullptr, nullptr);
  }
  void TearDown() override {
    // The window goes first: closing it saves and seals the settings, which needs the key path,
    // and it was given a pointer to settings_, which is cleared below.
    dlg_.reset();
    GfxSetSealKeyFile(nullptr);
    GfxSetReportListScriptHost(nullptr);
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }
  // Describes the lists the way the list code does, where the list code has not.
  void DescribeLists(CSMSDlg* dlg) {
    // The recipients list stands for all four: if it is already described, none of them is added
    // again.
    if (dlg->FindReportList(IDC_SMS_RECIPIENTS_RPT)) return;
    ReportListDesc recipients;
    recipients.id = IDC_SMS_RECIPIENTS_RPT;
    recipients.nth = 0;
    recipients.report = &dlg->GetRecipientsReport();
    recipients.make = [](const TiXmlElement* item) {
      return MakeRow(item, {"recv-num", "is-group", "uidx", "user-name", "call-name", "recv-tel", "hidden-tel", "valid"},
                     3);
    };
    // The description keeps the address of a member of the dialog, so it is tied to this one
    // dialog object.
    recipients.added = &dlg->m_pAddedRecipientsRptCtlRec;
    dlg->AddReportList(std::move(recipients));
    ReportListDesc personal;
    personal.id = IDC_SMS_USER_BUDDY_RPT;
    personal.nth = 1;
    personal.report = &dlg->GetUserBuddyReport();
    personal.make = [](const TiXmlElement* item) { return MakeRow(item, {"buddy-idx", "buddy-name"}, 1); };
    // The save script and the row fields are set for this list alone, so it is the one list
    // described here whose edits can be posted.
    personal.saveScript = u"api/member/buddy-up2.aspx";
    // The last number is the column in the rows made above: buddy-idx is the first name and sits
    // in column 1, buddy-name the second in column 2. Changing the order of names in the maker
    // means changing these too.
    personal.rowFields = {{"buddy_idx", ReportRowField::kNumber, 1}, {"buddy_name", ReportRowField::kText, 2}};
    personal.added = &dlg->m_pAddedUserBuddyRptCtlRec;
    dlg->AddReportList(std::move(personal));
    // Continues the numbering after recipients (0) and personal (1): the shared list gets 2 and
    // the result list 3.
    int nth = 2;
    for (auto [id, report] : {std::pair<UINT, CMyReportCtrl*>{IDC_SMS_SHARED_BUDDY_RPT, &dlg->GetSharedBuddyReport()},
                              {IDC_SMS_RESULT_RPT, &dlg->GetResultReport()}}) {
      ReportListDesc other;
      other.id = id;
      other.nth = nth++;
      other.report = report;
      other.make = [](const TiXmlElement* item) { return MakeRow(item, {"buddy-idx", "buddy-name"}, 1); };
      dlg->AddReportList(std::move(other));
    }
  }
  // As a host does without the constructor: through the runtime class.
  void Make(login_info_s* login) {
    // ASSERT_* returns from the function it stands in, so this helper has to stay void.
    CObject* made = RUNTIME_CLASS(CSMSDlg)->CreateObject();
    ASSERT_NE(made, nullptr);
    dlg_.reset(dynamic_cast<CSMSDlg*>(made));
    ASSERT_NE(dlg_, nullptr);
    // The lists, the settings and the login record are all handed over before Create, so that they
    // are in place when the window sets itself up. With a null login SetUserInfo is not called at
    // all.
    DescribeLists(dlg_.get());
    dlg_->SetAppRunSettingInfo(&settings_);
    if (login) dlg_->SetUserInfo(login);
    ASSERT_TRUE(dlg_->Create(nullptr));
    dlg_->ShowWindow(SW_SHOW);
  }
  HWND Item(UINT id) const { return ::GetDlgItem(dlg_->GetSafeHwnd(), id); }
  std::string Text(HWND h) const { return U8(platform::ui::GetWindowTextString(h)); }
  std::string Title() const { return Text(dlg_->GetSafeHwnd()); }
  std::string RecipientName(int row) {
    auto* rec = dynamic_cast<CMyReportRecordBase*>(dlg_->GetRecipientsReport().GetRecords()->GetAt(row));
    return rec ? U8(rec->GetTextValue(4)) : "<none>";
  }
  CXTPControl* ToolbarControl(UINT id) { return dlg_->GetToolBar().GetControls()->FindControl(static_cast<int>(id)); }
  // The toolbar's update pass for one command: enabled or not.
  bool UpdateEnables(UINT id) {
    CXTPControlButton control;
    // Starts disabled, so a true result can come only from a handler that enabled the command. A
    // command nobody handles therefore reads as false.
    control.SetEnabled(FALSE);
    CCmdUI ui(id, &control);
    ::SendMessage(dlg_->GetSafeHwnd(), WM_XTP_UPDATECMDUI, id, reinterpret_cast<LPARAM>(&ui));
    return control.GetEnabled() != FALSE;
  }
  void Command(UINT id) { ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  // Declared before dlg_, because members are destroyed in reverse order and the dialog holds a
  // pointer to these settings.
  app_run_setting_s settings_{};
  std::string keyFile_;
  std::unique_ptr<CSMSDlg> dlg_;
};

TEST_F(SmsDlgTest, WithoutLoginShowsNotLoginedAndSevenEmptyRows) {
  Make(nullptr);
  EXPECT_EQ(dlg_->GetCurDlgTemplateId(), 130u);
  EXPECT_STREQ(dlg_->GetRuntimeClass()->m_lpszClassName, "CSMSDlg");
  EXPECT_EQ(Title(), "BX-SMS : Not Logined");
  EXPECT_EQ(Text(Item(IDC_SMS_CREDIT_LABEL)), "Not Logined");
  CXTPReportRecords* rows = dlg_->GetRecipientsReport().GetRecords();
  ASSERT_EQ(rows->GetCount(), SMS_RECIPIENT_ROWS);
  for (int i = 0; i < SMS_RECIPIENT_ROWS; ++i) {
    auto* rec = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i));
    ASSERT_NE(rec, nullptr);
    // Column 1 numbers the rows from 1, so index 0 holds 1 and the last row holds
    // SMS_RECIPIENT_ROWS. The name in column 4 stays empty.
    EXPECT_EQ(rec->GetNumberValue(1), i + 1);
    EXPECT_EQ(rec->GetTextValue(4), u"");
  }
  EXPECT_FALSE(::IsWindowEnabled(Item(IDC_SMS_MSG_EDIT)));
  EXPECT_FALSE(dlg_->GetAddressTab().IsWindowEnabled());
  EXPECT_FALSE(dlg_->GetRecipientsTab().IsWindowEnabled());
  EXPECT_TRUE(ToolbarControl(ID_SMS_LOGIN)->GetEnabled());
  // Every button of the toolbar has its picture, at 32 pixels.
  for (UINT id : {ID_SMS_FILL, ID_SMS_LOGIN, ID_SMS_FILE_OPEN, ID_SMS_ADDRESS_SAVE, ID_SMS_FILE_PRINT,
                  ID_SMS_ADDRESS_REFRESH, ID_SMS_ADDRESS_DELETE, ID_SMS_TOOL_375, ID_SMS_SEARCH}) {
    EXPECT_TRUE(dlg_->GetToolBar().GetImageManager()->Lookup(id)) << id;
  }
  EXPECT_EQ(dlg_->GetToolBar().GetIconSize(), CSize(32, 32));
  // The popup menu: the header submenu and one per list.
  EXPECT_EQ(dlg_->m_popup_menu.GetMenuItemCount(), 5);
  // Both tab controls with their lists and the toolbar's own controls.
  ASSERT_EQ(dlg_->GetAddressTab().GetItemCount(), 3);
  EXPECT_EQ(U8(dlg_->GetAddressTab().GetItem(0)->GetCaption()), "개인 주소록");
  EXPECT_EQ(U8(dlg_->GetAddressTab().GetItem(2)->GetCaption()), "송신 결과");
  EXPECT_EQ(U8(dlg_->GetRecipientsTab().GetItem(0)->GetCaption()), "수신 번호");
  EXPECT_FALSE(dlg_->GetSharedBuddyReport().IsAllowEdit());
  EXPECT_TRUE(dlg_->GetUserBuddyReport().IsAllowEdit());
  ASSERT_NE(dlg_->GetKeywordEdit(), nullptr);
  ASSERT_NE(dlg_->GetGroupCombo(), nullptr);
  EXPECT_EQ(U8(dlg_->GetGroupCombo()->GetCaption()), "그룹");
  EXPECT_EQ(dlg_->GetCurSceneMode(), 1);
  EXPECT_EQ(dlg_->IsLogined(), 0);
  EXPECT_EQ(dlg_->IsEnabledCommand(IDC_SMS_SEND_BUTTON), 0);
  // Passing no record is accepted and answered with 1; the dialog then simply has no user.
  EXPECT_EQ(dlg_->SetUserInfo(nullptr), 1);
  EXPECT_EQ(dlg_->GetUserInfo(), nullptr);
}

TEST_F(SmsDlgTest, LoginStateFollowsTheRecordAndLogoutClearsIt) {
  login_info_s login{};
  SignIn(login, 30);
  Make(&login);
  // The MMS figure is a third of the credit: 30 gives 10 here, and 60 gives 20 in the host message
  // test.
  EXPECT_EQ(Title(), "BX-SMS : kim/김철수 (SMS:30/MMS:10)");
  EXPECT_EQ(Text(Item(IDC_SMS_CREDIT_LABEL)), "S:30건/M:10건");
  EXPECT_TRUE(::IsWindowEnabled(Item(IDC_SMS_MSG_EDIT)));
  EXPECT_TRUE(dlg_->GetAddressTab().IsWindowEnabled());
  EXPECT_FALSE(ToolbarControl(ID_SMS_LOGIN)->GetEnabled());
  // IsEnabledCommand does not mirror the toolbar. In this signed-in state it answers 1 for the
  // login command, whose button is disabled, and 0 for the fill command, which the toolbar's
  // update pass enables.
  struct Case {
    UINT id;
    int enabled;
  } commands[] = {{IDC_SMS_PREVIEW_BUTTON, 1}, {IDC_SMS_SEND_BUTTON, 1}, {ID_SMS_LOGIN, 1}, {ID_SMS_FILL, 0}};
  for (const Case& c : commands) EXPECT_EQ(dlg_->IsEnabledCommand(c.id), c.enabled) << c.id;

  // A reset refills the seven rows with the given recipient first.
  dlg_->RefreshLoginState(u"홍길동", u"010-1234-5678", u"안녕하세요", 1, 0);
  // The given recipient takes row 0 instead of being put in front of the blank rows, so the count
  // stays the same and row 1 is still empty.
  ASSERT_EQ(dlg_->GetRecipientsReport().GetRecords()->GetCount(), SMS_RECIPIENT_ROWS);
  EXPECT_EQ(RecipientName(0), "홍길동");
  EXPECT_EQ(RecipientName(1), "");
  EXPECT_EQ(Text(Item(IDC_SMS_MSG_EDIT)), "안녕하세요");

  Command(ID_SMS_LOGOUT);
  const login_info_s zero{};
  // The dialog works on the caller's record, not on a copy, so logout has to wipe this very
  // object. Comparing bytes covers every field, including the tails of the text buffers.
  EXPECT_EQ(std::memcmp(&login, &zero, sizeof login), 0);
  EXPECT_EQ(dlg_->IsLogined(), 0);
  EXPECT_EQ(Title(), "BX-SMS : Not Logined");
  EXPECT_EQ(dlg_->GetUserBuddyReport().GetRecords()->GetCount(), 0);
  EXPECT_FALSE(::IsWindowEnabled(Item(IDC_SMS_MSG_EDIT)));
}

TEST_F(SmsDlgTest, CommandEnablingAndAutoLoginToggle) {
  login_info_s login{};
  Make(&login);  // a record without a user
  // Expected state without a user and with one. Login is the one command that goes the other way:
  // it is enabled only while nobody is signed in.
  struct Case {
    UINT id;
    bool out, in;
  } cases[] = {{ID_SMS_FILL, false, true},          {ID_SMS_ADDRESS_REFRESH, false, true},
               {ID_SMS_GROUP_DELETE, false, true},  {IDC_SMS_PREVIEW_BUTTON, false, true},
               {ID_SMS_FILE_SAVE, true, true},      {ID_SMS_FILE_OPEN, true, true},
               {ID_SMS_LOGIN, true, false}};
  for (const Case& c : cases) EXPECT_EQ(UpdateEnables(c.id), c.out) << c.id;
  // The record is filled in place and the dialog is told nothing, so the second pass succeeds only
  // if the update handlers read the record each time they run.
  SignIn(login, 3);
  for (const Case& c : cases) EXPECT_EQ(UpdateEnables(c.id), c.in) << c.id;
  // A command without an update handler is left as it is.
  EXPECT_FALSE(UpdateEnables(ID_SMS_TOOL_375));

  EXPECT_FALSE(dlg_->m_bAutoLogin);
  Command(ID_SMS_AUTO_LOGIN);
  EXPECT_TRUE(dlg_->m_bAutoLogin);
  // UpdateEnables reports just the enabled flag, so the message is sent by hand here to look at
  // the check mark.
  CXTPControlButton check;
  CCmdUI ui(ID_SMS_AUTO_LOGIN, &check);
  ::SendMessage(dlg_->GetSafeHwnd(), WM_XTP_UPDATECMDUI, ID_SMS_AUTO_LOGIN, reinterpret_cast<LPARAM>(&ui));
  EXPECT_TRUE(check.GetChecked());

  // Handlers registered by other files: by command, and by a control's notification code.
  static const CSMSDlg::CommandRoute byCommand(4242, &CSMSDlg::OnBnClickedSmsAutoLoginCheck);
  static const CSMSDlg::CommandRoute byCode(4243, &CSMSDlg::OnBnClickedSmsAutoLoginCheck, EN_CHANGE);
  // The flag is true at this point. Command 4242 flips it to false, 4243 with EN_CHANGE flips it
  // back to true, and the two messages after that must leave it alone.
  Command(4242);
  EXPECT_FALSE(dlg_->m_bAutoLogin);
  ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(4243, EN_CHANGE), 0);
  EXPECT_TRUE(dlg_->m_bAutoLogin);
  ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(4243, EN_KILLFOCUS), 0);
  Command(4243);  // neither the plain command nor another code is routed
  EXPECT_TRUE(dlg_->m_bAutoLogin);
}

TEST_F(SmsDlgTest, CredentialsAreSealedInTheProfileAndPlainValuesStillRead) {
  Make(nullptr);
  dlg_->m_strSmsUid = u"smsuser";
  dlg_->m_strSmsSsid = u"SSID-secret-1";
  dlg_->m_strSmsCvc1 = u"CVC-one";
  dlg_->m_strSmsCvc2 = u"CVC-two";
  dlg_->m_strSmsComId = u"77";
  dlg_->m_bAutoLogin = TRUE;
  ASSERT_EQ(dlg_->SaveSettings(), 1);

  const platform::ApplicationProfile& profile = platform::AppProfile();
  // Only these three values are sealed; the user id is stored as plain text, as the check after
  // the loop shows.
  for (const char16_t* key : {SMS_KEY_SSID, SMS_KEY_CVC1, SMS_KEY_CVC2}) {
    const std::u16string stored = profile.GetProfileString(SMS_PROFILE_SECTION, key, u"");
    EXPECT_TRUE(GfxIsSealedText(stored.c_str())) << U8(stored);
    EXPECT_EQ(U8(stored).find("secret"), std::string::npos);
  }
  EXPECT_EQ(U8(profile.GetProfileString(SMS_PROFILE_SECTION, SMS_KEY_UID, u"")), "smsuser");
  struct stat st {};
  ASSERT_EQ(::stat(keyFile_.c_str(), &st), 0);
  // The mask keeps the permission bits alone: the key file may be read and written by its owner
  // and by nobody else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);

  // Read back by a new window; one value written in the clear before sealing still reads.
  platform::AppProfile().WriteProfileString(SMS_PROFILE_SECTION, SMS_KEY_CVC2, u"old-plain");
  // This second dialog never gets a window; loading the settings works on the object alone and
  // uses the same profile and key file.
  CSMSDlg other;
  ASSERT_EQ(other.LoadSettings(), 1);
  EXPECT_EQ(U8(other.m_strSmsSsid), "SSID-secret-1");
  EXPECT_EQ(U8(other.m_strSmsCvc1), "CVC-one");
  EXPECT_EQ(U8(other.m_strSmsCvc2), "old-plain");
  EXPECT_EQ(U8(other.m_strSmsUid), "smsuser");
  EXPECT_EQ(U8(other.m_strSmsComId), "77");
  EXPECT_TRUE(other.m_bAutoLogin);

  // Closing the window saves: the plain value is sealed from then on.
  dlg_->m_strSmsCvc2 = other.m_strSmsCvc2;
  dlg_->DestroyWindow();
  EXPECT_TRUE(GfxIsSealedText(profile.GetProfileString(SMS_PROFILE_SECTION, SMS_KEY_CVC2, u"").c_str()));
}

// Runs without the fixture, so it sets the key path itself and has to reset it at the end. The
// directories "a/b" do not exist yet and are made by the first seal.
TEST(SealedText, RoundTripsRefusesAlteredTextAndKeepsPlainText) {
  const std::string keyFile = MakeTempDir("seal-unit") + "/a/b/seal.key";
  GfxSetSealKeyFile(platform::Utf8ToWide(keyFile).c_str());
  for (const char16_t* plain : {u"x", u"SSID 1234567890", u"한글 코드 ✓", u"tab\tand\nline"}) {
    std::u16string sealed, opened;
    ASSERT_TRUE(GfxSealText(plain, &sealed));
    EXPECT_TRUE(GfxIsSealedText(sealed.c_str()));
    // A text as short as "x" could turn up in the sealed characters by chance, so only texts
    // longer than three characters are searched for.
    if (std::u16string_view(plain).size() > 3) {
      EXPECT_EQ(sealed.find(plain), std::u16string::npos);
    }
    ASSERT_TRUE(GfxOpenSealedText(sealed.c_str(), &opened));
    EXPECT_EQ(opened, plain);
    // Two seals of one text differ (a fresh nonce each time).
    std::u16string again;
    ASSERT_TRUE(GfxSealText(plain, &again));
    EXPECT_NE(again, sealed);
  }
  struct stat dir {};
  ASSERT_EQ(::stat((keyFile.substr(0, keyFile.rfind('/'))).c_str(), &dir), 0);
  // The directory that was made for the key is closed to group and others as well.
  EXPECT_EQ(dir.st_mode & 0777, 0700u);

  // Starts with a leftover value, so the check in the loop shows that a failed open empties the
  // output instead of leaving old text in it.
  std::u16string sealed, opened = u"junk";
  ASSERT_TRUE(GfxSealText(u"secret", &sealed));
  // One changed character, a cut-off text, a body that is not base64, and the prefix with nothing
  // after it. The changed character is the fourth from the end because padded base64 can have "="
  // only in the last two places, so this one carries data. Swapping A for B, and anything else for
  // A, makes sure it really differs.
  const std::u16string altered[] = {
      sealed.substr(0, sealed.size() - 4) + (sealed[sealed.size() - 4] == u'A' ? u"B" : u"A") + sealed.substr(sealed.size() - 3),
      sealed.substr(0, 20),
      std::u16string(GFX_SEALED_TEXT_PREFIX) + u"!!!not base64",
      std::u16string(GFX_SEALED_TEXT_PREFIX),
  };
  for (const std::u16string& a : altered) {
    EXPECT_FALSE(GfxOpenSealedText(a.c_str(), &opened)) << U8(a);
    EXPECT_EQ(opened, u"");
  }
  // Plain and empty texts pass through.
  EXPECT_TRUE(GfxOpenSealedText(u"plain value", &opened));
  EXPECT_EQ(opened, u"plain value");
  // A null text counts as an empty one and succeeds, while a null output below is refused.
  EXPECT_TRUE(GfxOpenSealedText(nullptr, &opened));
  EXPECT_EQ(opened, u"");
  EXPECT_TRUE(GfxSealText(u"", &sealed));
  EXPECT_EQ(sealed, u"");
  EXPECT_FALSE(GfxSealText(u"x", nullptr));

  // Another key does not open it; a key file others may read is refused.
  ASSERT_TRUE(GfxSealText(u"secret", &sealed));
  const std::string otherKey = MakeTempDir("seal-other") + "/seal.key";
  GfxSetSealKeyFile(platform::Utf8ToWide(otherKey).c_str());
  std::u16string probe;
  // Sealing something first creates a key under the new path. Without it the open below would fail
  // for want of a key, not because the key is a different one.
  ASSERT_TRUE(GfxSealText(u"make the key", &probe));
  EXPECT_FALSE(GfxOpenSealedText(sealed.c_str(), &opened));
  // Goes back to the key that did seal this text, so the refusals below come from the file mode
  // alone. Mode 0644 lets group and others read the file.
  GfxSetSealKeyFile(platform::Utf8ToWide(keyFile).c_str());
  ASSERT_EQ(::chmod(keyFile.c_str(), 0644), 0);
  EXPECT_FALSE(GfxOpenSealedText(sealed.c_str(), &opened));
  EXPECT_FALSE(GfxSealText(u"x", &probe));  // the key is not replaced either
  GfxSetSealKeyFile(nullptr);
}

TEST_F(SmsDlgTest, FirstLayoutAndScenes) {
  Make(nullptr);
  dlg_->ResizeCtrls();
  CRect client, group, credit;
  dlg_->GetClientRect(&client);
  // GetWindowRect answers in screen coordinates. The mapping treats the rectangle as two points
  // and moves both into the dialog's client area, where the expected values are given.
  auto childRect = [&](UINT id) {
    RECT r{};
    ::GetWindowRect(Item(id), &r);
    ::MapWindowPoints(nullptr, dlg_->GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    return CRect(r);
  };
  group = childRect(IDC_SMS_MSG_GROUP_BOX);
  credit = childRect(IDC_SMS_CREDIT_LABEL);
  const int b = client.bottom;
  EXPECT_EQ(group.bottom, b);
  // Everything at the bottom hangs on the client height. With b = 480 the progress bar spans 430
  // to 440, the buttons run from 440 to 485, five past the edge, and the recipients tab ends at
  // 430 where the bar begins. Each button is 80 wide with a gap of 20 between them.
  EXPECT_EQ(childRect(IDC_SMS_SEND_PROGRESS), CRect(group.left, b - 50, group.right, b - 40));
  EXPECT_EQ(childRect(IDC_SMS_SEND_BUTTON), CRect(group.left + 30, b - 40, group.left + 110, b + 5));
  EXPECT_EQ(childRect(IDC_SMS_PREVIEW_BUTTON), CRect(group.left + 130, b - 40, group.left + 210, b + 5));
  EXPECT_EQ(childRect(IDC_SMS_RECIPIENTS_TAB), CRect(0, credit.bottom + 2, group.right - 5, b - 50));
  EXPECT_EQ(childRect(IDC_SMS_ADDRESS_TAB), CRect(group.right + 30, group.top, client.right, client.bottom));

  // The same scene again does nothing unless forced; a hidden scene hides its groups.
  EXPECT_EQ(dlg_->ChangeSceneMode(1, -1, 0xFF, SW_SHOW, FALSE, nullptr, FALSE), 0);
  // The last argument forces the change although scene 1 is current. The third selects the groups
  // to show: the recipients tab disappears because its group is not in the flags.
  EXPECT_EQ(dlg_->ChangeSceneMode(1, -1, SMS_GROUP_ADDRESS_TAB, SW_SHOW, FALSE, nullptr, TRUE), 1);
  EXPECT_TRUE(dlg_->GetAddressTab().IsWindowVisible());
  EXPECT_FALSE(dlg_->GetRecipientsTab().IsWindowVisible());
  EXPECT_EQ(dlg_->GetCurSceneFlags(), SMS_GROUP_ADDRESS_TAB);
  // A different scene needs no forcing. The address tab is hidden although all the low flag bits
  // are set, so the scene itself also decides what shows.
  EXPECT_EQ(dlg_->ChangeSceneMode(2, -1, 0xFF, SW_SHOW, TRUE, nullptr, FALSE), 1);
  EXPECT_FALSE(dlg_->GetAddressTab().IsWindowVisible());
  EXPECT_EQ(dlg_->GetSceneRect(), CRect(400, 0, 800, 480));
  CRect window;
  dlg_->GetWindowRect(&window);
  // The window takes the size of the scene's rectangle: 800 - 400 = 400 wide and 480 high.
  EXPECT_EQ(window.Width(), 400);
  EXPECT_EQ(window.Height(), 480);
}

TEST_F(SmsDlgTest, HostMessagesParametersAndShowing) {
  login_info_s login{};
  SignIn(login, 9);
  Make(&login);
  // The separator comes first and the text travels as an integer-sized pointer. The blanks around
  // " b " are trimmed off.
  dlg_->OnCurWndSetParameters(u';', reinterpret_cast<LONG_PTR>(u"a; b ;c"));
  EXPECT_EQ(dlg_->GetTextSeparator(), u';');
  ASSERT_EQ(dlg_->GetParamTexts().GetSize(), 3);
  EXPECT_EQ(U8(dlg_->GetParamTexts()[0]), "a");
  EXPECT_EQ(U8(dlg_->GetParamTexts()[1]), "b");
  EXPECT_EQ(U8(dlg_->GetParamTexts()[2]), "c");
  // This call brings no separator; the one set just above is ";". The trailing one adds no empty
  // entry, so "x;y;" gives two texts.
  dlg_->OnCurWndPrepareInitializing(reinterpret_cast<UINT_PTR>(u"x;y;"), 0);
  EXPECT_EQ(dlg_->GetInitTexts().GetSize(), 2);

  // A refresh message redraws the login state from the record.
  login.sms_cash = 60;
  EXPECT_EQ(dlg_->OnReceivedMsgFromManager(2, 5, 0, 0, nullptr), 1);
  EXPECT_EQ(Text(Item(IDC_SMS_CREDIT_LABEL)), "S:60건/M:20건");
  // Type 1 is handed on as a window message.
  EXPECT_EQ(dlg_->OnReceivedMsgFromManager(1, WM_SETTEXT, 0, 0, nullptr), 1);
  // A message type of 7 is answered with 1 too, so the return value does not tell which types were
  // acted on.
  EXPECT_EQ(dlg_->OnReceivedMsgFromManager(7, 5, 0, 0, nullptr), 1);

  // The join page address is built, never opened.
  settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
  settings_.server_script_type = 3;
  std::strcpy(login.token, "tk1");
  dlg_->OnBnClickedSmsJoinButton();
  // Position 0 means the address starts with the server's own. The query takes co from com_idx,
  // uidx from user_idx and tk from the token set above.
  EXPECT_EQ(U8(dlg_->GetJoinUrl()).find(api_.base_url() + "/api/sms/sms-join"), 0u) << U8(dlg_->GetJoinUrl());
  EXPECT_NE(U8(dlg_->GetJoinUrl()).find("?rsp=html&co=9&uidx=501&tk=tk1"), std::string::npos);
  EXPECT_TRUE(api_.RequestsTo("sms-join").empty());

  // Cancel hides the window, which the host shows again.
  Command(IDCANCEL);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  // The handle is still there, so cancel has hidden the window without destroying it and showing
  // it again needs no new Create.
  ASSERT_NE(dlg_->GetSafeHwnd(), nullptr);
  EXPECT_EQ(dlg_->OnReqShowWindow(SW_SHOW, 0, nullptr, 0), 1);
  EXPECT_TRUE(dlg_->IsWindowVisible());
}

TEST_F(SmsDlgTest, EditedRowsAreMarkedAndPersonalOnesSaved) {
  login_info_s login{};
  SignIn(login, 9);
  Make(&login);
  SaveHandlerOptions saved;
  saved.first_item = 44;
  // The handler has to be in place before the save command, which posts to the path given as the
  // personal list's save script.
  api_.AddHandler("buddy-up2", SaveResultHandler(saved));
  struct Case {
    CMyReportCtrl* list;
    UINT id;
    int column;
  } cases[] = {{&dlg_->GetUserBuddyReport(), IDC_SMS_USER_BUDDY_RPT, 11},
               {&dlg_->GetSharedBuddyReport(), IDC_SMS_SHARED_BUDDY_RPT, 11},
               {&dlg_->GetResultReport(), IDC_SMS_RESULT_RPT, 4}};
  for (const Case& c : cases) {
    CMyReportCtrl& list = *c.list;
    TiXmlElement item("item");
    item.SetAttribute("buddy-idx", 0);
    item.SetAttribute("buddy-name", "이순신");
    // The row is built by the list's own registered maker, so its columns match what the save code
    // later reads.
    CXTPReportRecord* added = list.AddRecord(dlg_->FindReportList(c.id)->make(&item));
    list.Populate();
    CXTPReportRow* row = nullptr;  // the lists may group their rows
    // Finds the row by its record, because with grouping the row index and the record index need
    // not agree.
    for (int i = 0; i < list.GetRows()->GetCount(); ++i)
      if (list.GetRows()->GetAt(i)->GetRecord() == added) row = list.GetRows()->GetAt(i);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_FALSE(list.IsModified(added)) << c.id;
    // The list reports the edit to its parent, the tab control.
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = list.GetSafeHwnd();
    nm.hdr.idFrom = c.id;
    nm.hdr.code = XTP_NM_REPORT_VALUECHANGED;
    nm.pRow = row;
    nm.pColumn = list.GetColumns()->Find(c.column);
    ASSERT_NE(nm.pColumn, nullptr) << c.id;
    ::SendMessage(::GetParent(list.GetSafeHwnd()), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    EXPECT_TRUE(list.IsModified(added)) << c.id;
  }

  // Must exist before the command so that it catches the boxes. Its default answer lets the save
  // go ahead, whereas the delete test sets IDNO.
  MessageBoxes boxes;
  Command(ID_SMS_FILE_SAVE);
  // Three lists were edited, yet there is one question and one result box, not a pair for each
  // list.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(U8(boxes.shown[0].text), "Do you want to save changes?");
  EXPECT_EQ(U8(boxes.shown[0].caption), "QUESTION");
  const auto posts = api_.RequestsTo("buddy-up2");
  ASSERT_EQ(posts.size(), 1u);
  // One row is posted, the personal one. The field is named after the row field with "in_" in
  // front and the row number, counted from 1, behind: buddy_name becomes in_buddy_name_1.
  EXPECT_EQ(posts[0].Field("in_cnt").value_or(""), "1");
  EXPECT_EQ(posts[0].Field("in_buddy_name_1").value_or(""), "이순신");
  EXPECT_EQ(U8(boxes.Last()), "Successfully saved.");
  EXPECT_EQ(U8(boxes.LastCaption()), "INFORMATION");
}

TEST_F(SmsDlgTest, DeleteAsksOnlyWithSelectedRows) {
  login_info_s login{};
  SignIn(login, 9);
  Make(&login);
  dlg_->RefreshLoginState(u"", u"", nullptr, 1, 0);  // the seven rows
  MessageBoxes boxes;
  boxes.answer = IDNO;
  // The shared tab shows: the recipients list is the one asked about.
  dlg_->GetAddressTab().SetCurSel(1);
  Command(ID_SMS_FILE_DELETE);
  EXPECT_EQ(U8(boxes.Last()), "Nothing selected.");
  EXPECT_EQ(U8(boxes.LastCaption()), "ERROR");
  CMyReportCtrl& recipients = dlg_->GetRecipientsReport();
  // Rows are put straight into the selection, with no mouse or keyboard input; the question then
  // names their number, 2.
  recipients.GetSelectedRows()->Add(recipients.GetRows()->GetAt(0));
  recipients.GetSelectedRows()->Add(recipients.GetRows()->GetAt(1));
  Command(ID_SMS_FILE_DELETE);
  EXPECT_EQ(U8(boxes.Last()), "Do you want to delete 2 items?");
  EXPECT_EQ(recipients.GetRows()->GetCount(), SMS_RECIPIENT_ROWS);  // answered No
}

TEST_F(SmsDlgTest, CtrlKeysInTheMessageEdit) {
  login_info_s login{};
  SignIn(login, 9);
  Make(&login);
  HWND edit = Item(IDC_SMS_MSG_EDIT);
  ::SetWindowText(edit, u"hello world");
  QWidget* w = platform::ui::WidgetOf(edit);
  ASSERT_NE(w, nullptr);
  w->setFocus();
  // Focus may arrive only after events have been processed, so the test waits for it before
  // sending keys.
  Spin(20, [&] { return ::GetFocus() == edit; });
  ASSERT_EQ(::GetFocus(), edit);
  ::SendMessage(edit, EM_SETSEL, 3, 3);
  // The caret was set at 3 with nothing selected, so a range of 0 to 11, the full length of "hello
  // world", has to come from Ctrl+A.
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  DWORD start = 0, end = 0;
  ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 11u);
  // Relies on the selection just made: the cut takes the whole text, leaving it on the clipboard
  // and the edit empty.
  QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(U8(platform::ui::GetClipboardText()), "hello world");
  EXPECT_EQ(Text(edit), "");
}

}  // namespace
