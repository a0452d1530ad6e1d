// Composing and sending SMS messages: placeholders, titles, credits, the
// counter, templates and the recipient check with its group expansion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "sms_compose.h"
#include "sms_rows.h"

namespace {

TEST(SmsCompose, PlaceholdersAreReplacedEveryTime) {
  struct Case {
    std::u16string text, want;
  };
  const Case cases[] = {
      {u"{이름}님 {이름}님", u"홍길동님 홍길동님"},
      {u"{호칭}께 {송신자} 올림", u"선생님께 김발신 올림"},
      {u"{이름 }{호칭", u"{이름 }{호칭"},
      {u"", u""},
      {u"{송신자}{송신자}{이름}", u"김발신김발신홍길동"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SmsExpandPlaceholders(c.text, u"홍길동", u"선생님", u"김발신"), c.want);
  // A replacement that holds a placeholder is not expanded again.
  EXPECT_EQ(SmsExpandPlaceholders(u"{이름}", u"{이름}x", u"", u""), u"{이름}x");
}

TEST(SmsCompose, TitleIsTheShortFirstLineOrTwentyCharacters) {
  struct Case {
    std::u16string text, want;
  };
  const std::u16string twenty = u"가나다라마바사아자차카타파하012345";
  const Case cases[] = {
      {u"ab\nrest", u"ab"},
      {u"[부고]\r\n부고일", u"[부고]"},
      {u"\nstarts with a break here", u"\nstarts with a break"},
      {twenty + u"\nmore", twenty},
      {u"0123456789012345678\nx", u"0123456789012345678"},  // break at 19
      {u"short", u"short"},
  };
  for (const Case& c : cases) EXPECT_EQ(SmsMessageTitle(c.text), c.want);
}

TEST(SmsCompose, CreditsAndCounterAtTheirLimits) {
  EXPECT_EQ(SmsCreditsNeeded(4, 90), 4);
  EXPECT_EQ(SmsCreditsNeeded(4, 91), 12);
  struct Afford {
    UINT credit;
    int length, count, want;
  };
  for (const Afford& a : {Afford{10, 90, 4, 4}, Afford{3, 90, 4, 3}, Afford{7, 91, 4, 2}, Afford{0, 10, 3, 0},
                          Afford{0xFFFFFFFFu, 91, 5, 5}})
    EXPECT_EQ(SmsAffordableCount(a.credit, a.length, a.count), a.want) << a.credit << " " << a.length;
  EXPECT_EQ(SmsCounterLabel(90), u"단문 (90/90)");
  EXPECT_EQ(SmsCounterLabel(91), u"장문 (91/1000)");
  EXPECT_EQ(SmsCounterLabel(0), u"대기중...");
}

TEST(SmsCompose, TemplatesByItemData) {
  EXPECT_EQ(std::u16string(SmsTemplateText(0)), u"");
  EXPECT_EQ(std::u16string(SmsTemplateCaption(3)), u"모임");
  EXPECT_NE(std::u16string(SmsTemplateText(2)).find(u"{이름}"), std::u16string::npos);
  EXPECT_EQ(SmsTemplateText(5), nullptr);
  EXPECT_EQ(SmsTemplateText(-1), nullptr);
}

// The seven recipient rows of a fresh login and a personal address book.
class SmsCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < 28; ++c) {
      recipients_.AddColumn(new CXTPReportColumn(c, u"c", 30));
      personal_.AddColumn(new CXTPReportColumn(c, u"c", 30));
    }
    for (int i = 1; i <= 7; ++i) recipients_.AddRecord(new CRecipientsRptCtlRecord(i));
    recipients_.Populate();
  }
  void SetRecipient(int row, LPCTSTR name, LPCTSTR shown, LPCTSTR real = u"", LPCTSTR call = u"") {
    auto* rec = dynamic_cast<CMyReportRecordBase*>(recipients_.GetRecords()->GetAt(row));
    rec->SetTextValue(4, name);
    rec->SetTextValue(5, call);
    rec->SetTextValue(6, shown);
    rec->SetTextValue(7, real);
  }
  void AddBuddy(LPCTSTR name, LPCTSTR group, LPCTSTR tel, LPCTSTR hphone, LPCTSTR tel2 = u"", LPCTSTR hphone2 = u"") {
    SmsBuddyValues v;
    v.buddyName = name;
    v.groupName = group;
    v.tel = tel;
    v.tel2 = tel2;
    v.hphone = hphone;
    v.hphone2 = hphone2;
    v.callName = u"님";
    personal_.AddRecord(new CUserBuddyRptCtlRecord(v, 0));
  }
  std::vector<std::u16string> Numbers() const {
    std::vector<std::u16string> out;
    send_.ForEach([&out](const CMySMSUserItem& i) { out.push_back(i.m_strKey.GetString()); });
    return out;
  }
  CString Real(int row) {
    return dynamic_cast<CMyReportRecordBase*>(recipients_.GetRecords()->GetAt(row))->GetTextValue(7);
  }

  CMyReportCtrl recipients_, personal_;
  CSmsSendSet send_;
  CSmsGroupSet groups_;
};

TEST_F(SmsCheckTest, DuplicatesHiddenNumbersAndGroupsGiveOneItemPerNumber) {
  SetRecipient(0, u" 홍길동 ", u"010-1234-5678", u"", u"선생님");
  SetRecipient(1, u"홍길동2", u"01012345678");                 // the same digits: one message
  SetRecipient(2, u"비공개", u"*Hidden*", u"010-9999-0000");   // from the shared book
  SetRecipient(3, u"@동창", u"010-5555-5555");                 // a group row gives no number
  SetRecipient(4, u"빈칸", u"---");                            // no digit: nothing
  AddBuddy(u"갑", u"동창", u"", u"010-7777-1111");
  AddBuddy(u"을", u"동창", u"", u"", u"", u"010-7777-2222");   // second mobile
  AddBuddy(u"병", u"동창", u"02-333-4444", u"0505-12");         // not "01": the telephone
  AddBuddy(u"정", u"동창", u"", u"01012345678");                // same text as row 0's digits: one message
  AddBuddy(u"무", u"가족", u"", u"010-8888-1111");              // another group
  AddBuddy(u"기", u"동창", u"", u"01234");                      // 5 characters: too short
  personal_.Populate();
  int groups = -1;
  EXPECT_EQ(SmsCheckRecipients(&recipients_, &personal_, send_, groups_, &groups), 5);
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(Numbers(), (std::vector<std::u16string>{u"010-7777-1111", u"010-7777-2222", u"01012345678",
                                                    u"01099990000", u"02-333-4444"}));
  std::vector<std::u16string> names;
  send_.ForEach([&names](const CMySMSUserItem& i) { names.push_back(i.m_strName.GetString()); });
  EXPECT_EQ(names.front(), u"갑");
  // The taken digits go back to the row's real number; the duplicate row keeps its own.
  EXPECT_EQ(Real(0), CString(u"01012345678"));
  EXPECT_EQ(Real(1), CString(u""));
  EXPECT_EQ(Real(2), CString(u"01099990000"));
  auto* first = send_.Find(CMySMSUserItem(nullptr, u"01012345678", nullptr));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->item->m_strName, CString(u"홍길동"));
  EXPECT_EQ(first->item->m_strCallName, CString(u"선생님"));
}

TEST_F(SmsCheckTest, NoGroupsNoExpansionAndNullListsCountNothing) {
  AddBuddy(u"갑", u"동창", u"", u"010-7777-1111");
  personal_.Populate();
  SetRecipient(0, u"동창", u"");  // a name without "@" is no group
  EXPECT_EQ(SmsCheckRecipients(&recipients_, &personal_, send_, groups_, nullptr), 0);
  int groups = -1;
  EXPECT_EQ(SmsCheckRecipients(nullptr, nullptr, send_, groups_, &groups), 0);
  EXPECT_EQ(groups, 0);
}

}  // namespace

// ---- the send loop on its worker, against the stand-in's "stock/sms-send"

#include <thread>

#include "event_spin.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::Reply;
using korvath::testing::WebApiTest;

class SmsSendJobTest : public WebApiTest {
 protected:
  CSmsSendJob::Request Request(int count) {
    CSmsSendJob::Request r;
    r.url = api_.url("/api/stock/sms-send.php");
    r.from = "01099998888";
    r.titleUtf8 = "제목";
    r.bizKey = "biz";
    r.sessionNumber = 12;
    r.login.user_idx = 501;
    r.login.com_idx = 9;
    for (int i = 0; i < count; ++i) {
      SmsOutgoing m;
      m.to = "0101234000" + std::to_string(i);
      m.messageUtf8 = "안녕 " + std::to_string(i);
      m.covered = i < count - 1 || count == 1;  // the last one of several is not paid for
      r.messages.push_back(m);
    }
    return r;
  }
  struct Seen {
    std::vector<SmsSentResult> results;
    int delivered = -1, attempted = -1, batch = -1;
    bool stopped = false, done = false, onUiThread = true;
  };
  void StartJob(CSmsSendJob& job, CSmsSendJob::Request r, Seen& seen) {
    const auto ui = std::this_thread::get_id();
    ASSERT_TRUE(job.Start(
        std::move(r),
        [&seen, ui](const SmsOutgoing&, const SmsSentResult& res) {
          seen.onUiThread = seen.onUiThread && std::this_thread::get_id() == ui;
          seen.results.push_back(res);
        },
        [&seen](int delivered, int attempted, bool stopped, int batch) {
          seen.batch = batch;
          seen.delivered = delivered;
          seen.attempted = attempted;
          seen.stopped = stopped;
          seen.done = true;
        }));
  }
};

TEST_F(SmsSendJobTest, SendsEachCoveredMessageWithItsFieldsAndCountsDelivered) {
  int n = 0;
  api_.AddHandler("stock/sms-send", [&n](const korvath::testing::RecordedRequest&) {
    return Reply::Ok(++n == 2 ? R"({"err":17})" : R"({"err":0,"sms_remain":40})", "application/json");
  });
  CSmsSendJob job;
  Seen seen;
  StartJob(job, Request(4), seen);
  EXPECT_FALSE(job.Start(Request(1), nullptr, nullptr));  // one send at a time
  korvath::testing::Spin(10000, [&] { return seen.done; });
  ASSERT_TRUE(seen.done);
  EXPECT_FALSE(job.IsRunning());
  EXPECT_TRUE(seen.onUiThread);
  EXPECT_EQ(seen.attempted, 3);
  EXPECT_EQ(seen.delivered, 2);
  ASSERT_EQ(seen.results.size(), 4u);
  EXPECT_EQ(seen.results[1].status, 17);
  EXPECT_EQ(seen.results[0].credit, 40);
  EXPECT_FALSE(seen.results[3].sent);  // past the credit: listed, not sent
  const auto sent = api_.RequestsTo("stock/sms-send");
  ASSERT_EQ(sent.size(), 3u);
  for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"tit", "제목"}, {"msg", "안녕 0"}, {"from", "01099998888"}, {"to", "01012340000"}, {"it", "0"},
           {"seq", "1"}, {"ssx", "12"}, {"key", "biz"}, {"os", "5"}, {"osver", "1"}, {"rsp", "json"}})
    EXPECT_EQ(sent[0].Field(name).value_or("(none)"), value) << name;
  EXPECT_EQ(sent[2].Field("to").value_or(""), "01012340002");
}

TEST_F(SmsSendJobTest, TheSessionKeepsTheFirstMessageIndexTheServiceGives) {
  struct Case {
    std::vector<const char*> replies;
    std::vector<std::string> it;  // "it" of each message
    std::vector<int> results;
    int batch, delivered;
  } cases[] = {
      {{R"({"err":0})", R"({"err":0,"idx":812})", R"({"err":0,"idx":900})"}, {"0", "0", "812"}, {1, 812, 900}, 812, 3},
      {{R"({"err":0})", R"({"err":"0"})", R"({"err":0})"}, {"0", "0", "0"}, {1, 1, 1}, 0, 3},
      {{R"({"err":5,"idx":7})", R"({"err":0,"idx":"33"})", R"({"err":-1})"}, {"0", "0", "33"}, {0, 33, 0}, 33, 1},
  };
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.ClearRequests();
    size_t n = 0;
    api_.AddHandler("stock/sms-send", [&n, &c](const korvath::testing::RecordedRequest&) {
      return Reply::Ok(c.replies[n++ % c.replies.size()], "application/json");
    });
    CSmsSendJob job;
    Seen seen;
    CSmsSendJob::Request r = Request(3);
    for (auto& m : r.messages) m.covered = true;
    StartJob(job, std::move(r), seen);
    korvath::testing::Spin(10000, [&] { return seen.done; });
    ASSERT_TRUE(seen.done);
    std::vector<std::string> it;
    for (const auto& sent : api_.RequestsTo("stock/sms-send")) it.push_back(sent.Field("it").value_or("-"));
    EXPECT_EQ(it, c.it);
    std::vector<int> results;
    for (const SmsSentResult& res : seen.results) results.push_back(res.result);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(seen.batch, c.batch);
    EXPECT_EQ(seen.delivered, c.delivered);
  }
  api_.ClearRoutes();  // the handler refers to the cases
}

TEST_F(SmsSendJobTest, StopEndsTheSendAfterTheMessageInFlight) {
  Reply slow = Reply::Ok(R"({"err":0})", "application/json");
  slow.delay = std::chrono::milliseconds(200);
  api_.AddRoute("stock/sms-send", slow);
  CSmsSendJob job;
  Seen seen;
  CSmsSendJob::Request r = Request(6);
  for (auto& m : r.messages) m.covered = true;
  StartJob(job, std::move(r), seen);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  job.Stop();
  korvath::testing::Spin(10000, [&] { return seen.done; });
  ASSERT_TRUE(seen.done);
  EXPECT_TRUE(seen.stopped);
  EXPECT_LT(seen.attempted, 6);
  EXPECT_EQ(seen.results.size(), 6u);  // every message is accounted for
  EXPECT_EQ(api_.RequestsTo("stock/sms-send").size(), static_cast<size_t>(seen.attempted));
}

TEST_F(SmsSendJobTest, DestroyingTheJobMidSendWaitsForTheWorker) {
  Reply slow = Reply::Ok(R"({"err":0})", "application/json");
  slow.delay = std::chrono::milliseconds(100);
  api_.AddRoute("stock/sms-send", slow);
  Seen seen;
  {
    CSmsSendJob job;
    StartJob(job, Request(5), seen);
    ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  }
  korvath::testing::Spin(300);
  EXPECT_FALSE(seen.done);  // nothing is handed over after the job has gone
  EXPECT_LE(api_.RequestsTo("stock/sms-send").size(), 2u);
}

}  // namespace

namespace {

class SmsRecipientRowsTest : public SmsCheckTest {};

TEST_F(SmsRecipientRowsTest, SevenFreeRowsThenFullAndDuplicatesRefused) {
  DWORD code = 99;
  for (int i = 0; i < 7; ++i) {
    const std::u16string number = u"0101111000" + std::u16string(1, static_cast<char16_t>(u'0' + i));
    ASSERT_NE(SmsFillFreeRecipient(&recipients_, u"이름", number.c_str(), FALSE, FALSE, FALSE, &code), nullptr);
    EXPECT_EQ(code, 0u);
  }
  EXPECT_EQ(SmsFillFreeRecipient(&recipients_, u"여덟", u"01011119999", FALSE, FALSE, FALSE, &code), nullptr);
  EXPECT_EQ(code, 412u);
  // Removing the first moves rows 2 to 7 up and frees row 7; its form of address stays.
  SetRecipient(0, u"이름", u"01011110000", u"01011110000", u"선생님");
  SmsRemoveRecipient(&recipients_, 0, TRUE);
  auto* first = dynamic_cast<CMyReportRecordBase*>(recipients_.GetRecords()->GetAt(0));
  auto* last = dynamic_cast<CMyReportRecordBase*>(recipients_.GetRecords()->GetAt(6));
  EXPECT_EQ(first->GetTextValue(7), CString(u"01011110001"));
  EXPECT_EQ(first->GetTextValue(5), CString(u"선생님"));
  EXPECT_EQ(last->GetTextValue(6), CString(u""));
  EXPECT_EQ(SmsRemoveRecipient(&recipients_, 7, FALSE), 1);  // past the last row: nothing
  // The number of a filled row, in other letter case, is refused; the free row now takes a new one, hidden.
  SetRecipient(0, u"가", u"x", u"ab-1");
  EXPECT_EQ(SmsFillFreeRecipient(&recipients_, u"나", u"AB-1", FALSE, FALSE, FALSE, &code), nullptr);
  EXPECT_EQ(code, 411u);
  CXTPReportRecord* hidden = SmsFillFreeRecipient(&recipients_, u"다", u"01077776666", TRUE, TRUE, TRUE, &code);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden, recipients_.GetRecords()->GetAt(6));
  EXPECT_EQ(dynamic_cast<CMyReportRecordBase*>(hidden)->GetTextValue(6), CString(u"*Hidden*"));
  // A hidden number is still sent.
  EXPECT_EQ(SmsCheckRecipients(&recipients_, nullptr, send_, groups_, nullptr), 6);  // row 1 shows no digit
  EXPECT_NE(send_.Find(CMySMSUserItem(nullptr, u"01077776666", nullptr)), nullptr);
  EXPECT_EQ(send_.GetCount(), 6u);
}

TEST_F(SmsRecipientRowsTest, AFreeRowTakesNoPartInTheDuplicateTestAndSearchFindsFilledRows) {
  SetRecipient(0, u"", u"", u"01012345678");  // a free row with a stale real number
  DWORD code = 99;
  EXPECT_EQ(SmsFillFreeRecipient(&recipients_, u"가", u"01012345678", FALSE, FALSE, FALSE, &code),
            recipients_.GetRecords()->GetAt(0));
  EXPECT_EQ(code, 0u);
  struct Case {
    LPCTSTR name, number;
    int row;  // -1: none
  };
  const Case cases[] = {{nullptr, u"01012345678", 0}, {u"가", nullptr, 0}, {u"나", nullptr, -1},
                        {nullptr, u"0109", -1},        {nullptr, nullptr, -1}};
  for (const Case& c : cases) {
    CXTPReportRecord* found = SmsFindRecipient(&recipients_, c.name, c.number);
    EXPECT_EQ(found, c.row < 0 ? nullptr : recipients_.GetRecords()->GetAt(c.row));
  }
}

TEST_F(SmsRecipientRowsTest, KeywordFilterHidesAndAnEmptyKeywordShowsAll) {
  AddBuddy(u"Kim Minsu", u"동창", u"", u"010-1");
  AddBuddy(u"이영희", u"가족", u"", u"010-2");
  AddBuddy(u"박철수", u"Friends", u"", u"010-3");
  personal_.Populate();
  struct Case {
    LPCTSTR keyword;
    int shown;
  };
  for (const Case& c : {Case{u"kim", 1}, Case{u"FRIEND", 1}, Case{u"동창", 1}, Case{u"없음", 0}, Case{u"", 3}}) {
    EXPECT_EQ(SmsFilterAddresses(&personal_, c.keyword), c.shown) << platform::WideToUtf8(c.keyword);
    EXPECT_EQ(personal_.GetRows()->GetCount(), c.shown);
  }
}

TEST_F(SmsRecipientRowsTest, AnEditedNumberIsFormattedIntoBothCells) {
  auto* rec = dynamic_cast<CMyReportRecordBase*>(recipients_.GetRecords()->GetAt(0));
  struct Case {
    LPCTSTR typed, shown, real;
  };
  for (const Case& c : {Case{u"01098765432", u"010-9876-5432", u"010-9876-5432"}, Case{u"abc", u"abc", u""}}) {
    rec->SetTextValue(6, c.typed);
    rec->SetTextValue(7, u"old");
    SmsFormatEditedNumber(rec);
    EXPECT_EQ(rec->GetTextValue(6), CString(c.shown));
    EXPECT_EQ(rec->GetTextValue(7), CString(c.real));
  }
}

}  // namespace

// ---- the SMS window's send button against the stand-in

#include <memory>

#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "report_list_scaffold.h"
#include "run_settings.h"
#include "web_page_wnd.h"
#include "sms_dlg.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::RecordedRequest;

class SmsDlgSendTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    login_.user_idx = 501;
    login_.com_idx = 9;
    login_.level = 4;
    login_.sms_cash = 100;
    LOGIN_INFO_SET_W(login_, login_id, u"kim");
    LOGIN_INFO_SET_W(login_, user_name, u"김발신");
    LOGIN_INFO_SET_W(login_, tel, u"0212345678");  // no mobile number: the telephone sends
    api_.AddHandler("stock/sms-send", [](const RecordedRequest& r) {
      // One number is refused by the service.
      const bool refused = r.Field("to").value_or("") == "01055550000";
      return Reply::Ok(refused ? R"({"err":17})" : R"({"err":0})", "application/json");
    });
    dlg_ = std::make_unique<CSMSDlg>(nullptr, nullptr, &settings_, &login_);
    ASSERT_TRUE(dlg_->Create(nullptr));
    dlg_->RefreshLoginState(u"", u"", nullptr, 1, 0);  // the seven rows of a login
    ASSERT_EQ(dlg_->GetRecipientsReport().GetRows()->GetCount(), 7);
  }
  void TearDown() override {
    dlg_.reset();
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }
  void Add(LPCTSTR name, LPCTSTR number, BOOL hide = FALSE) {
    DWORD code = 99;
    ASSERT_NE(dlg_->AddNewSMSReceiver(9, 501, name, u"", number, &code, hide, FALSE, FALSE), nullptr);
  }
  void AddBuddy(LPCTSTR name, LPCTSTR group, LPCTSTR hphone, LPCTSTR call = u"님") {
    SmsBuddyValues v;
    v.buddyName = name;
    v.groupName = group;
    v.hphone = hphone;
    v.callName = call;
    dlg_->GetUserBuddyReport().AddRecord(new CUserBuddyRptCtlRecord(v, 0));
    dlg_->GetUserBuddyReport().Populate();
  }
  void SetMessage(LPCTSTR text) {
    dlg_->m_editMsg.SetWindowText(text);
    dlg_->m_strMsg = text;
  }
  void SendAndWait() {
    dlg_->OnBnClickedSmsSendButton();
    korvath::testing::Spin(10000, [&] { return !dlg_->IsSmsSending(); });
    ASSERT_FALSE(dlg_->IsSmsSending());
  }
  std::vector<std::string> Sent(const char* field) {
    std::vector<std::string> out;
    for (const RecordedRequest& r : api_.RequestsTo("stock/sms-send")) out.push_back(r.Field(field).value_or("-"));
    return out;
  }
  CMyReportRecordBase* Result(int i) {
    return dynamic_cast<CMyReportRecordBase*>(dlg_->GetResultReport().GetRecords()->GetAt(i));
  }

  app_run_setting_s settings_{};
  login_info_s login_{};
  std::unique_ptr<CSMSDlg> dlg_;
};

TEST_F(SmsDlgSendTest, SendsOnePersonalMessagePerNumberAndReportsTheDelivered) {
  Add(u"홍길동", u"010-1111-0000");
  Add(u"비공개", u"01055550000", TRUE);  // from the shared book: still sent
  Add(u"중복", u"01011110000");          // the same digits: one message
  Add(u"@동창", u"");
  AddBuddy(u"갑", u"동창", u"010-2222-0000", u"선배님");
  AddBuddy(u"을", u"가족", u"010-3333-0000");  // not a chosen group
  SetMessage(u"{이름}님 {호칭}\n{송신자} 드림");
  MessageBoxes boxes;
  SendAndWait();
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, u"메시지 [3]건(19자)을 송신할까요?");
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes.Last(), u"메시지 [2]건을 송신했습니다.");  // the refused one is not counted
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  // In ascending order of number text ('-' before digits), personalised, from the telephone,
  // with the first line as title; a group member's number goes as written.
  EXPECT_EQ(Sent("to"), (std::vector<std::string>{"010-2222-0000", "01011110000", "01055550000"}));
  EXPECT_EQ(Sent("msg"), (std::vector<std::string>{"갑님 선배님\n김발신 드림", "홍길동님 \n김발신 드림",
                                                   "비공개님 \n김발신 드림"}));
  EXPECT_EQ(Sent("from"), (std::vector<std::string>(3, "0212345678")));
  EXPECT_EQ(Sent("tit"), (std::vector<std::string>(3, "{이름}님 {호칭}")));
  EXPECT_EQ(LOGIN_INFO_GET_W(login_, hphone), u"");  // the login record keeps its empty mobile number
  ASSERT_EQ(dlg_->GetResultReport().GetRecords()->GetCount(), 3);
  EXPECT_EQ(Result(2)->GetNumberValue(1), 3);  // the sent count numbers the rows
  EXPECT_EQ(Result(2)->GetTextValue(4), CString(u"비공개님 \n김발신 드림"));
  EXPECT_EQ(Result(0)->GetTextValue(7), CString(u"0212345678"));
  EXPECT_EQ(dlg_->m_nSentCount, 3);
  EXPECT_EQ(dlg_->m_nDeliveredCount, 2);
  EXPECT_TRUE(dlg_->m_smsSendSet.IsEmpty());
}

TEST_F(SmsDlgSendTest, ACreditShortfallWarnsAsksAndSendsOnlyWhatTheCreditPays) {
  login_.sms_cash = 2;
  Add(u"가", u"01011110001");
  Add(u"나", u"01011110002");
  Add(u"다", u"01011110003");
  SetMessage(u"안녕하세요");
  MessageBoxes boxes;
  SendAndWait();
  ASSERT_GE(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0].text,
            u"메시지 전송건 수를 초과했습니다. 충전이 필요합니다.\n현재 [2]건을 송신할 수 있습니다.\n3건은 송신할수 없습니다.");
  EXPECT_EQ(boxes.shown[1].text, u"메시지 [3]건(5자)을 송신할까요?");
  EXPECT_EQ(Sent("to"), (std::vector<std::string>{"01011110001", "01011110002"}));
  ASSERT_EQ(dlg_->GetResultReport().GetRecords()->GetCount(), 3);
  EXPECT_NE(Result(2)->GetTextValue(8), CString(u""));  // listed as not sent
  EXPECT_EQ(boxes.Last(), u"메시지 [2]건을 송신했습니다.");
}

TEST_F(SmsDlgSendTest, EachMessageIsPricedByItsPersonalisedLength) {
  // 86 characters as written: a short message, but a long name makes one of them long.
  login_.sms_cash = 3;
  Add(u"가나다라마바사아자차", u"01011110001");
  Add(u"가", u"01011110002");
  SetMessage((u"{이름}" + std::u16string(82, u'x')).c_str());
  MessageBoxes boxes;
  SendAndWait();
  EXPECT_EQ(boxes.shown[0].text, u"메시지 [2]건(86자)을 송신할까요?");  // no shortfall by the written text
  // The first message costs 3 credits and takes all of them.
  EXPECT_EQ(Sent("to"), (std::vector<std::string>{"01011110001"}));
  ASSERT_EQ(dlg_->GetResultReport().GetRecords()->GetCount(), 2);
  EXPECT_NE(Result(1)->GetTextValue(8), CString(u""));
  EXPECT_EQ(boxes.Last(), u"메시지 [1]건을 송신했습니다.");
}

TEST_F(SmsDlgSendTest, TheKeywordEditsEnterFiltersTheAddressBook) {
  AddBuddy(u"갑", u"동창", u"010-2222-0000");
  AddBuddy(u"을", u"가족", u"010-3333-0000");
  ASSERT_NE(dlg_->GetKeywordEdit(), nullptr);
  dlg_->GetKeywordEdit()->SetEditText(u" 가족 ");
  NMHDR hdr{};
  hdr.idFrom = IDC_SMS_KEYWORD_EDIT;
  hdr.code = CBN_XTP_EXECUTE;
  ::SendMessage(dlg_->GetSafeHwnd(), WM_NOTIFY, IDC_SMS_KEYWORD_EDIT, reinterpret_cast<LPARAM>(&hdr));
  CXTPReportRecords* records = dlg_->GetUserBuddyReport().GetRecords();
  EXPECT_EQ(dlg_->m_strSearchText, CString(u"가족"));
  EXPECT_FALSE(records->GetAt(0)->IsVisible());
  EXPECT_TRUE(records->GetAt(1)->IsVisible());
  dlg_->GetKeywordEdit()->SetEditText(u"");
  LRESULT result = 1;
  dlg_->OnKeywordChanged(&hdr, &result);
  EXPECT_TRUE(records->GetAt(0)->IsVisible());
  EXPECT_EQ(result, 0);
}

TEST_F(SmsDlgSendTest, RefusalsBeforeTheQuestionSendNothing) {
  struct Case {
    LPCTSTR tel, message, number, want;
  };
  const Case cases[] = {
      {u"", u"안녕하세요", u"01011110001", u"송신자 핸드폰 번호를 적어주세요"},
      {u"0212345678", u" ab ", u"01011110001", u"메시지를 3자이상 적어주세요"},
      {u"0212345678", u"안녕하세요", nullptr, u"수신자를 적어주세요"},
      {u"0212345678", u"안녕하세요", u"012345", u"Nothing Sent"},  // 6 characters: no message
  };
  for (const Case& c : cases) {
    dlg_->RefreshLoginState(u"", u"", nullptr, 1, 0);
    LOGIN_INFO_SET_W(login_, tel, c.tel);
    if (c.number) Add(u"가", c.number);
    SetMessage(c.message);
    MessageBoxes boxes;
    boxes.answer = IDYES;
    SendAndWait();
    EXPECT_EQ(boxes.Last(), c.want);
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  EXPECT_EQ(api_.RequestsTo("stock/sms-send").size(), 0u);
  // A "No" leaves the checked set for the next check.
  dlg_->RefreshLoginState(u"", u"", nullptr, 1, 0);
  Add(u"가", u"01011110001");
  MessageBoxes boxes;
  boxes.answer = IDNO;
  SendAndWait();
  EXPECT_EQ(dlg_->m_smsSendSet.GetCount(), 1u);
  EXPECT_EQ(api_.RequestsTo("stock/sms-send").size(), 0u);
}

TEST_F(SmsDlgSendTest, StopEndsASendMidWay) {
  Reply slow = Reply::Ok(R"({"err":0})", "application/json");
  slow.delay = std::chrono::milliseconds(200);
  api_.AddRoute("stock/sms-send", slow);
  for (int i = 0; i < 5; ++i) Add(u"가", (u"0101111000" + std::u16string(1, static_cast<char16_t>(u'0' + i))).c_str());
  SetMessage(u"안녕하세요");
  MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(IDC_SMS_SEND_BUTTON));
  ASSERT_TRUE(dlg_->IsSmsSending());
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  // Pressing the send button again offers to stop; "No" lets the send go on, "Yes" stops it.
  boxes.answer = IDNO;
  ASSERT_TRUE(dlg_->RouteCommand(IDC_SMS_SEND_BUTTON));
  EXPECT_EQ(boxes.Last(), u"중지할까요?");
  EXPECT_TRUE(dlg_->IsSmsSending());
  boxes.answer = IDYES;
  ASSERT_TRUE(dlg_->RouteCommand(IDC_SMS_SEND_BUTTON));
  EXPECT_EQ(boxes.Last(), u"중지할까요?");
  korvath::testing::Spin(10000, [&] { return !dlg_->IsSmsSending(); });
  EXPECT_LT(api_.RequestsTo("stock/sms-send").size(), 5u);
  EXPECT_EQ(dlg_->GetResultReport().GetRecords()->GetCount(), 5);
  EXPECT_EQ(boxes.Texts().size(), 4u);  // the send question, two stop questions, the end
  // Closing the window mid-send stops it too.
  api_.ClearRequests();
  dlg_->RefreshLoginState(u"", u"", nullptr, 1, 0);
  for (int i = 0; i < 5; ++i) Add(u"가", (u"0102222000" + std::u16string(1, static_cast<char16_t>(u'0' + i))).c_str());
  dlg_->OnBnClickedSmsSendButton();
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  dlg_->DestroyWindow();
  EXPECT_FALSE(dlg_->IsSmsSending());
  korvath::testing::Spin(300);
  EXPECT_LE(api_.RequestsTo("stock/sms-send").size(), 2u);
}

TEST_F(SmsDlgSendTest, SingleMessageSendCarriesATitleAndTheChargePageEscapesItsValues) {
  api_.AddRoute("sms/sms-send", Reply::Ok(R"({"err":0})", "application/json"));
  std::strcpy(login_.token, "a b&c");
  dlg_->SendSMS(0, 0, u"홍길동", u"01011112222", u"첫 줄\n둘째 줄", nullptr);
  const auto sent = api_.RequestsTo("sms/sms-send");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("tit").value_or("-"), "첫 줄");
  EXPECT_EQ(sent[0].Field("msg").value_or("-"), "첫 줄\n둘째 줄");
  EXPECT_EQ(sent[0].Field("ssx").value_or("-"), "501");
  std::vector<std::string> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(platform::WideToUtf8(r.file));
    return true;
  });
  GfxSetMakerWebHost(u"maker.example");
  ASSERT_EQ(dlg_->LoadSettings(), 1);
  dlg_->OnBnClickedSmsFillButton();
  GfxSetMakerWebHost(nullptr);
  platform::ui::SetShellExecuteTestHook(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("https://maker.example/", 0), 0u) << opened[0];
  EXPECT_NE(opened[0].find("/2010/ko/sms/fill-mini.asp?co=9&br=0&ctc=sms&ssid=a%20b%26c&"), std::string::npos)
      << opened[0];
  EXPECT_NE(opened[0].find("&uidx=501&uid=kim"), std::string::npos);
}

// The charge page's site: the "SMS-WebHost" setting, else the host of the
// fixed scripts.
TEST_F(SmsDlgSendTest, ChargePageHostIsTheSettingOrTheFixedScriptHost) {
  GfxSetMakerWebHost(u"maker.example");
  const std::string byDefault = "https://maker.example";  // https and the maker's host
  const struct {
    const char16_t* setting;      // "SMS-WebHost" (empty: not set)
    const char16_t* scriptHost;   // the fixed-script host (null: its default)
    std::string expected;
  } cases[] = {{u"", nullptr, byDefault},
               {u"", u"https://scripts.example.test", "https://scripts.example.test"},
               {u"https://sms.example.test", u"https://scripts.example.test", "https://sms.example.test"}};
  std::vector<std::string> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(platform::WideToUtf8(r.file));
    return true;
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    GfxSetReportListScriptHost(c.scriptHost);
    platform::AppProfile().WriteProfileString(SMS_PROFILE_SECTION, SMS_KEY_WEB_HOST, c.setting[0] ? c.setting : nullptr);
    ASSERT_EQ(dlg_->LoadSettings(), 1);
    opened.clear();
    dlg_->OnBnClickedSmsFillButton();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind(c.expected + "/2010/ko/sms/fill-mini.asp?", 0), 0u) << opened[0];
  }
  platform::ui::SetShellExecuteTestHook(nullptr);
  platform::AppProfile().WriteProfileString(SMS_PROFILE_SECTION, SMS_KEY_WEB_HOST, nullptr);
  GfxSetReportListScriptHost(nullptr);
  GfxSetMakerWebHost(nullptr);
}

TEST_F(SmsDlgSendTest, CounterTemplatesAndRecipientEdits) {
  SetMessage(std::u16string(90, u'a').c_str());
  ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SMS_MSG_EDIT, EN_CHANGE), 0);
  EXPECT_EQ(dlg_->m_labelLength.GetWindowText(), u"단문 (90/90)");
  dlg_->m_comboTemplate.SetCurSel(2);
  dlg_->OnSmsMsgTemplateComboChanged();
  EXPECT_EQ(dlg_->m_editMsg.GetWindowText(), SmsTemplateText(2));
  dlg_->OnBnClickedLongMsgCheck();
  EXPECT_EQ(dlg_->m_labelRule.GetWindowText(), u"※90자(한글45자)씩 자동분할(최대360)");
  // An edited number in the recipients list is formatted through the window's notification.
  auto* rec = dynamic_cast<CMyReportRecordBase*>(dlg_->GetRecipientsReport().GetRecords()->GetAt(0));
  rec->SetTextValue(6, u"0212345678");
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = dlg_->GetRecipientsReport().GetSafeHwnd();
  nm.hdr.idFrom = IDC_SMS_RECIPIENTS_RPT;
  nm.hdr.code = XTP_NM_REPORT_VALUECHANGED;
  nm.pRow = dlg_->GetRecipientsReport().GetRows()->GetAt(0);
  nm.pColumn = dlg_->GetRecipientsReport().GetColumns()->Find(6);
  nm.pItem = rec->GetItem(6);
  ASSERT_NE(nm.pColumn, nullptr);
  ::SendMessage(dlg_->GetSafeHwnd(), WM_NOTIFY, IDC_SMS_RECIPIENTS_RPT, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(rec->GetTextValue(7), CString(u"02-1234-5678"));
}

}  // namespace

namespace {

class SmsDlgRecipientsTest : public SmsDlgSendTest {
 protected:
  void AddShared(LPCTSTR name, LPCTSTR hphone) {
    SmsBuddyValues v;
    v.buddyName = name;
    v.hphone = hphone;
    dlg_->GetSharedBuddyReport().AddRecord(new CSharedBuddyRptCtlRecord(v, 0));
  }
};

TEST_F(SmsDlgRecipientsTest, AddingSelectedSharedAddressesHidesTheirNumbersAndReportsRefusals) {
  AddShared(u"갑", u"01011110001");
  AddShared(u"을", u"01011110002");
  AddShared(u"병", u"01011110001");  // the same number: refused as a duplicate
  CMyReportCtrl& shared = dlg_->GetSharedBuddyReport();
  shared.Populate();
  // Every row, the list's empty new-address row too: a row without a number adds nothing.
  for (int i = 0; i < shared.GetRows()->GetCount(); ++i) shared.GetRows()->GetAt(i)->SetSelected(TRUE);
  dlg_->GetAddressTab().SetCurSel(1);
  MessageBoxes boxes;
  dlg_->RouteCommand(IDC_SMS_RECIPIENT_ADD_BUTTON);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"수신 번호가 이미 추가되어 있습니다.(중복 추가 방지) : 병/*Hidden*");
  auto* first = dynamic_cast<CMyReportRecordBase*>(dlg_->GetRecipientsReport().GetRecords()->GetAt(0));
  EXPECT_EQ(first->GetTextValue(4), CString(u"갑"));
  EXPECT_EQ(first->GetTextValue(6), CString(u"*Hidden*"));
  EXPECT_EQ(first->GetTextValue(7), CString(u"01011110001"));
  auto* fourth = dynamic_cast<CMyReportRecordBase*>(dlg_->GetRecipientsReport().GetRecords()->GetAt(3));
  EXPECT_EQ(fourth->GetTextValue(6), CString(u""));
  // The "<<" button adds the groups of the selected personal rows.
  AddBuddy(u"정", u"동창", u"01011110009");
  CMyReportCtrl& personal = dlg_->GetUserBuddyReport();
  for (int i = 0; i < personal.GetRows()->GetCount(); ++i) personal.GetRows()->GetAt(i)->SetSelected(TRUE);
  dlg_->RouteCommand(IDC_SMS_RECIPIENT_GROUP_ADD_BUTTON);
  auto* third = dynamic_cast<CMyReportRecordBase*>(dlg_->GetRecipientsReport().GetRecords()->GetAt(2));
  EXPECT_EQ(third->GetTextValue(4), CString(u"@동창"));
  EXPECT_EQ(third->GetTextValue(7), CString(u"01011110009"));
}

TEST_F(SmsDlgRecipientsTest, SmsListTextsEmptyTheListAndAnswerByTheirRoot) {
  CMyReportCtrl& results = dlg_->GetResultReport();
  results.GetColumns()->Find(7)->GetEditOptions()->AddConstraint(u"x", 1);
  struct Case {
    const char* text;
    int want;
  };
  const Case cases[] = {{"<smsList><error num=\"0\"/><msgs><msg name=\" a \" idx=\"3\"/></msgs></smsList>", 1},
                        {"<other/>", 0},
                        {"not xml <", 0},
                        {"", 0}};
  for (const Case& c : cases) {
    results.AddRecord(new CSmsResultRptCtlRecord(1));
    EXPECT_EQ(dlg_->ParseSMSList(c.text, static_cast<int>(std::strlen(c.text)), &results, nullptr), c.want) << c.text;
    EXPECT_EQ(results.GetRecords()->GetCount(), 0);
  }
  EXPECT_EQ(results.GetColumns()->Find(7)->GetEditOptions()->GetConstraints()->GetCount(), 0);
}

}  // namespace
