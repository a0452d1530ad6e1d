// The client, project and attendance fetches against the web-API stand-in,
// and the reply parsers over bad input.
#include <gtest/gtest.h>

#include <string>

#include "attend_env.h"
#include "business_replies.h"

using namespace gelphin;
using namespace korvath::testing;

namespace {

using AttendFetchTest = AttendApiTest;

template <typename T>
T* RowAt(CMyReportCtrl& report, int i) {
  return dynamic_cast<T*>(report.GetRecords()->GetAt(i));
}

TEST_F(AttendFetchTest, ClientListRowsThenOneBlankRowForEveryUser) {
  api_.AddRoute("erp/clients_list", BusinessListReply()
                                        .Item({{"idx", "11"}, {"co", "9"}, {"title", "한빛"}, {"ceo", "대표"},
                                               {"biz-num", "123-45"}, {"tel", "010"}})
                                        .Item({{"idx", "12"}, {"title", "둘"}})
                                        .Item({{"idx", "x"}, {"title", "셋"}})
                                        .ToReply(ReplyCharset::kCp949));
  login_.level = 1;  // not an editor: the client list still gets its blank row
  EXPECT_EQ(lists_.FetchClientList(), 0);
  ASSERT_EQ(clients_.GetRecords()->GetCount(), 4);
  auto* a = RowAt<CComClientRecord2>(clients_, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetNumberValue(kClientIdx), 11);
  EXPECT_EQ(a->GetNumberValue(kClientCompany), 9);
  EXPECT_EQ(Narrow(a->GetTextValue(kClientName)), "한빛");
  EXPECT_EQ(Narrow(a->GetTextValue(kClientDesc)), "대표");
  EXPECT_EQ(Narrow(a->GetTextValue(kClientBizNum)), "123-45");
  EXPECT_EQ(Narrow(a->GetTextValue(kClientPmName)), "010");
  EXPECT_EQ(a->GetItem(kClientTotal)->GetBackgroundColor(), kAttendWhite);
  EXPECT_EQ(a->GetItem(kClientTotalVat)->GetBackgroundColor(), kAttendWhite);
  EXPECT_EQ(RowAt<CComClientRecord2>(clients_, 2)->GetNumberValue(kClientIdx), 0);  // not a number
  EXPECT_EQ(clients_.GetRecords()->GetAt(3), lists_.m_pBlankClientRecord);
  EXPECT_EQ(lists_.m_pBlankClientRecord->GetNumberValue(kClientCompany), 9);
  EXPECT_EQ(lists_.m_pBlankClientRecord->GetItem(kClientTotal)->GetBackgroundColor(), kAttendWhite);

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "GET");
  EXPECT_NE(r.target.find("/api/erp/clients_list.php?co=9&br=2&prjc="), std::string::npos) << r.target;
  EXPECT_EQ(r.QueryParam("prjc").value_or(""), "과정&1");
  EXPECT_EQ(r.QueryParam("uid").value_or(""), "kim lee");
  EXPECT_EQ(r.QueryParam("tk").value_or(""), "tok+en/1");
  EXPECT_EQ(r.QueryParam("prj").value_or(""), "7");
  EXPECT_EQ(r.QueryParam("uidx").value_or(""), "501");
  EXPECT_EQ(r.QueryParam("ut").value_or(""), "1");
  EXPECT_EQ(r.QueryParam("cvc").value_or(""), "c");
  EXPECT_EQ(r.QueryParam("cvc2").value_or(""), "d");
  EXPECT_EQ(r.QueryParam("rsp").value_or(""), "xml");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kAttendGetAgent);
}

TEST_F(AttendFetchTest, ProjectListForAViewerHasNoBlankRow) {
  api_.AddRoute("erp/project_list", BusinessListReply()
                                        .Item({{"idx", "5"}, {"co", "9"}, {"type", "3"}, {"title", "과제"},
                                               {"code", "110-22"}, {"co-name", "회사"}, {"biz-num", "P-1"},
                                               {"pay-date", "2024-05-31"}, {"start-date", "2024-01-02 09:00:00"},
                                               {"sign-date", "nonsense"}})
                                        .ToReply());
  login_.level = 3;
  EXPECT_EQ(lists_.FetchProjectList(), 0);
  ASSERT_EQ(projects_.GetRecords()->GetCount(), 1);
  EXPECT_EQ(lists_.m_pBlankProjectRecord, nullptr);
  auto* p = RowAt<CLectureInfoRecord>(projects_, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetOptionsValue(kClientType), 3u);
  EXPECT_EQ(Narrow(p->GetTextValue(kClientAccount)), "110-22");
  EXPECT_EQ(Narrow(p->GetTextValue(kClientDesc)), "회사");
  EXPECT_EQ(Narrow(p->GetTextValue(kClientBizNum)), "P-1");
  COleDateTime d;
  ASSERT_TRUE(p->GetDateValue(kClientDeadline, d));
  EXPECT_EQ(d.GetYear(), 2024);
  EXPECT_EQ(d.GetMonth(), 5);
  EXPECT_EQ(d.GetDay(), 31);
  EXPECT_FALSE(p->GetDateValue(kClientEndDate, d));
  EXPECT_FALSE(p->GetDateValue(kClientContractDate, d));
  ASSERT_TRUE(p->GetDateValue(kClientStartDate, d));
  EXPECT_EQ(d.GetDay(), 2);
  EXPECT_EQ(p->GetNumberValue(kClientDaysOverdue), 0);
  EXPECT_EQ(p->GetItem(kClientTotal)->GetBackgroundColor(), kAttendTotalBack);  // project rows keep their colours

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.QueryParam("all").value_or(""), "1");
  EXPECT_EQ(r.QueryParam("tp").value_or(""), "2024");

  // An editor gets the blank row, typed with the year.
  login_.level = 4;
  EXPECT_EQ(lists_.ParseProjectListXml("<data><items/></data>", 21), 0);
  ASSERT_EQ(projects_.GetRecords()->GetCount(), 1);
  ASSERT_NE(lists_.m_pBlankProjectRecord, nullptr);
  EXPECT_EQ(lists_.m_pBlankProjectRecord->GetOptionsValue(kClientType), 2024u);
}

TEST_F(AttendFetchTest, AttendanceSheetOfTheMonthAskedFor) {
  api_.AddRoute("erp/attend_list", BusinessListReply()
                                       .Item({{"idx", "77"}, {"co", "9"}, {"br", "2"}, {"year", "2024"},
                                              {"month", "2"}, {"name", "홍길동"}, {"attends", "ABCde"}})
                                       .ToReply());
  EXPECT_EQ(lists_.FetchAttendList(1, 1, 1, 2024, 2), 0);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.QueryParam("y").value_or(""), "2024");
  EXPECT_EQ(r.QueryParam("mon").value_or(""), "2");
  EXPECT_EQ(r.QueryParam("co").value_or(""), "9");  // from the login, not the arguments
  ASSERT_EQ(attends_.GetRecords()->GetCount(), 2);
  auto* a = RowAt<CAttendInfoRecord>(attends_, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetNumberValue(kAttendIdx), 77);
  EXPECT_EQ(Narrow(a->GetTextValue(kAttendName)), "홍길동");
  const DWORD want[5] = {1, 1, 1, 4, 4};
  for (int d = 0; d < 5; ++d) EXPECT_EQ(a->GetOptionsValue(kAttendDay1 + d), want[d]);
  for (int c = 0; c < a->GetItemCount(); ++c) EXPECT_EQ(a->GetItem(c)->GetBackgroundColor(), kAttendWhite) << c;
  EXPECT_EQ(a->GetItem(kAttendDay1 + 2)->GetTextColor(), kAttendBlue);  // 3 February 2024, a Saturday
  EXPECT_EQ(a->GetItem(kAttendDay1 + 3)->GetTextColor(), kAttendRed);
  EXPECT_EQ(attends_.GetRecords()->GetAt(1), lists_.m_pBlankAttendRecord);
}

TEST_F(AttendFetchTest, BadRepliesLeaveOnlyTheBlankRow) {
  struct Case {
    const char* name;
    std::string body;
    int rows;
  } cases[] = {
      {"not xml", "<data><items><item idx=\"1\"", 0},
      {"no data", "<reply><items><item idx=\"1\"/></items></reply>", 0},
      {"error 3", BusinessListReply().Error(3).Item({{"idx", "1"}}).Body(), 0},
      {"empty items", BusinessListReply().EmptyItems().Body(), 0},
      {"no items", "<data><error num=\"0\"/></data>", 0},
      {"document type", "<!DOCTYPE data [<!ENTITY e \"x\">]><data><items><item idx=\"1\"/></items></data>", 0},
      {"text beside the items", "<data><items><item idx=\"1\"/></items>" + std::string(200, 'x') + "</data>", 1},
      {"nested 100", "<data><items><item idx=\"1\"/></items>" + [] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += "<a>";
         for (int i = 0; i < 100; ++i) s += "</a>";
         return s;
       }() + "</data>", 0},
      {"other sibling", "<data><items><item idx=\"1\"/><row idx=\"2\"/></items></data>", 2},
      {"no error element", "<data><items><junk/><item idx=\"4\"/></items></data>", 1},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    clients_.AddRecord(new CComClientRecord2(99, 0, 1, 1, 2, 2, u"", 1, u"old", u"", InvalidAttendDate(),
                                             InvalidAttendDate(), InvalidAttendDate(), InvalidAttendDate(), 0, u"",
                                             0, u"", u"", u"", 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(lists_.ParseClientListXml(c.body.data(), c.body.size()), c.rows) << c.name;
    ASSERT_EQ(clients_.GetRecords()->GetCount(), c.rows + 1) << c.name;
    EXPECT_EQ(clients_.GetRecords()->GetAt(c.rows), lists_.m_pBlankClientRecord) << c.name;
    EXPECT_EQ(lists_.ParseAttendListXml(c.body.data(), c.body.size()), c.rows) << c.name;
    EXPECT_EQ(attends_.GetRecords()->GetCount(), c.rows + 1) << c.name;
  }
  EXPECT_EQ(lists_.ParseClientListXml(nullptr, 0), 0);
}

TEST_F(AttendFetchTest, NoBodyOrTooLongARequestKeepsTheRows) {
  lists_.ParseClientListXml("<data><items><item idx=\"1\"/></items></data>", 43);
  ASSERT_EQ(clients_.GetRecords()->GetCount(), 2);
  // Nobody listens on the address.
  GfxClearAppRunSettings(&settings_, 0);
  settings_.web_api_url = HeapText(u"http://127.0.0.1:1/api");
  settings_.server_script_type = 3;
  EXPECT_EQ(lists_.FetchClientList(), 0);
  EXPECT_EQ(clients_.GetRecords()->GetCount(), 2);

  // A base that makes the project address longer than it may be: refused, never cut.
  GfxClearAppRunSettings(&settings_, 0);
  const std::string longBase = api_.base_url() + "/" + std::string(170, 'p');
  settings_.web_api_url = HeapText(platform::Utf8ToWide(longBase));
  settings_.server_script_type = 3;
  api_.ClearRequests();
  EXPECT_EQ(lists_.FetchProjectList(), 0);
  EXPECT_TRUE(lists_.MakeListRequest(u"erp/project_list", "", kProjectUrlLimit).empty());
  EXPECT_FALSE(lists_.MakeListRequest(u"erp/clients_list", "", kListUrlLimit).empty());
  // A login whose escaped texts pass the query's length: refused as well.
  std::u16string id(59, u'가');
  std::copy(id.begin(), id.end(), login_.login_id);
  std::u16string code(19, u'나');
  std::copy(code.begin(), code.end(), login_.project_code);
  std::fill(login_.token, login_.token + 50, '+');
  EXPECT_TRUE(lists_.MakeListRequest(u"erp/clients_list", "", kListUrlLimit).empty());
  EXPECT_EQ(lists_.FetchClientList(), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(clients_.GetRecords()->GetCount(), 2);
}

TEST_F(AttendFetchTest, FullReloadFetchesTheThreeListsInOrder) {
  api_.AddRoute("erp/clients_list", BusinessListReply().Item({{"idx", "1"}}).ToReply());
  api_.AddRoute("erp/attend_list", BusinessListReply().Item({{"idx", "2"}}).ToReply());
  api_.AddRoute("erp/project_list", BusinessListReply().Item({{"idx", "3"}}).ToReply());
  lists_.m_nMonth = 3;
  EXPECT_EQ(lists_.FetchAllFromServer(1, 1, 1, 1, 1, nullptr, nullptr, TRUE), 0);
  const std::vector<RecordedRequest> all = api_.requests();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[0].target.find("erp/clients_list"), std::string::npos);
  EXPECT_NE(all[1].target.find("erp/attend_list"), std::string::npos);
  EXPECT_EQ(all[1].QueryParam("mon").value_or(""), "3");
  EXPECT_NE(all[2].target.find("erp/project_list"), std::string::npos);
  EXPECT_EQ(clients_.GetRecords()->GetCount(), 2);
  EXPECT_EQ(attends_.GetRecords()->GetCount(), 2);
  EXPECT_EQ(projects_.GetRecords()->GetCount(), 2);
  // The second attendance list: only a blank row, for an editor.
  ASSERT_EQ(attends2_.GetRecords()->GetCount(), 1);
  EXPECT_EQ(attends2_.GetRecords()->GetAt(0), lists_.m_pBlankAttendRecord2);
  login_.level = 2;
  lists_.ResetAttendReport();
  EXPECT_EQ(attends2_.GetRecords()->GetCount(), 0);
  EXPECT_EQ(lists_.m_pBlankAttendRecord2, nullptr);
}

}  // namespace
