// Composing and sending SMS messages: placeholders, titles, credits, the
// counter, templates and the recipient check with its group expansion.
#include <gtest/gtest.h>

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
    for (const SmsSendItem& i : send_) out.push_back(i.number);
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
  EXPECT_EQ(send_.begin()->name, u"갑");
  // The taken digits go back to the row's real number; the duplicate row keeps its own.
  EXPECT_EQ(Real(0), CString(u"01012345678"));
  EXPECT_EQ(Real(1), CString(u""));
  EXPECT_EQ(Real(2), CString(u"01099990000"));
  auto first = send_.find(SmsSendItem{u"01012345678", {}, {}, {}});
  ASSERT_NE(first, send_.end());
  EXPECT_EQ(first->name, u"홍길동");
  EXPECT_EQ(first->callName, u"선생님");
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
    int delivered = -1, attempted = -1;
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
        [&seen](int delivered, int attempted, bool stopped, int) {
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
  EXPECT_EQ(send_.count(SmsSendItem{u"01077776666", {}, {}, {}}), 1u);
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
