// The user view's server exchange against the web-API stand-in: the
// organisation and employee lists, the employee upload and the deletion.
#include "user_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "business_replies.h"
#include "my_report_ctrl.h"
#include "str_webapi.h"
#include "test_helpers.h"
#include "user_server_env.h"
#include "webapi_standin.h"

namespace {

using gelphin::EmployeeFields;
using gelphin::UserServerSync;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::U;

class UserServerTest : public UserServerEnv {
 protected:
  void SetUp() override {
    UserServerEnv::SetUp();
    std::strcpy(login_.token, "t&k=1");
  }
  gelphin::UserServerSettings Settings() const {
    gelphin::UserServerSettings s = StandInSettings(u"b2b-7");
    s.apiKey = u"key-1";
    s.apiUser = u"agent";
    const std::string service = api_.base_url() + "/";
    s.serviceBase.assign(service.begin(), service.end());
    return s;
  }
  // The names and values of the parts from "rsp" on.
  static std::vector<std::pair<std::string, std::string>> OwnParts(const RecordedRequest& r) {
    std::vector<std::pair<std::string, std::string>> out;
    bool on = false;
    for (const auto& p : r.parts) {
      on = on || p.name == "rsp";
      if (on) out.emplace_back(p.name, p.content);
    }
    return out;
  }
};

TEST_F(UserServerTest, DeptListPostsTheCommonFormAndReadsUnitsAndCounts) {
  api_.AddRoute("erp/dept_list",
                Reply::Ok("<data><items><item idx=\"10\" title=\"Sales\" user_cnt=\"2\"/></items>"
                          "<counts><count depth=\"5\" cnt=\"3\"/></counts></data>"));
  UserServerSync sync(Settings(), &login_);
  const SYSTEMTIME start{2024, 1, 0, 5, 0, 0, 0, 0};
  gelphin::DeptListReply reply;
  ASSERT_EQ(sync.FetchDeptList(curl_.get(), &start, nullptr, &reply), gelphin::kReplyOk);
  ASSERT_EQ(reply.units.size(), 1u);
  EXPECT_EQ(U(reply.units[0].title), "Sales");
  ASSERT_EQ(reply.counts.size(), 1u);
  EXPECT_EQ(reply.counts[0].cnt, 3);

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/erp/dept_list.php");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), gelphin::kUserAgent);
  EXPECT_EQ(r.Header("X-TARVEL-API-Key").value_or(""), "key-1");
  EXPECT_EQ(r.Field("uidx").value_or(""), "12");  // the login fields come first
  ASSERT_NE(r.Part("uidx"), nullptr);
  EXPECT_LT(r.Part("uidx"), r.Part("rsp"));
  // The end date is absent: left out.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"rsp", "xml"}, {"b2b", "b2b-7"}, {"all", "1"}, {"st", "2024-01-05"}};
  EXPECT_EQ(OwnParts(r), want);
}

TEST_F(UserServerTest, EmployeeListSendsPageAndCountAndReadsRows) {
  api_.AddRoute("erp/employee_list",
                Reply::Ok(korvath::testing::Utf8ToCp949(
                              "<?xml version=\"1.0\" encoding=\"euc-kr\"?><data><items>"
                              "<item idx=\"901\" uname=\"김철수\" dept=\"3\"/><item idx=\"902\"/></items></data>"),
                          "text/xml; charset=euc-kr"));
  UserServerSync sync(Settings(), &login_);
  const SYSTEMTIME start{2024, 1, 0, 5, 0, 0, 0, 0}, end{2024, 2, 0, 4, 0, 0, 0, 0};
  std::vector<EmployeeFields> rows;
  ASSERT_EQ(sync.FetchEmployeeList(curl_.get(), gelphin::kEmployeeListPage, gelphin::kEmployeeListCount, &start,
                                   &end, &rows),
            gelphin::kReplyOk);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].idx, 901);
  EXPECT_EQ(U(rows[0].uname), "김철수");  // decoded from the code page
  EXPECT_EQ(rows[0].dept, 3);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/erp/employee_list.php");
  const std::vector<std::pair<std::string, std::string>> want = {
      {"rsp", "xml"}, {"b2b", "b2b-7"}, {"page", "1"}, {"cnt", "10"}, {"st", "2024-01-05"}, {"end", "2024-02-04"}};
  EXPECT_EQ(OwnParts(r), want);
}

TEST_F(UserServerTest, FailedRepliesGiveTheirCodeAndKeepTheRows) {
  struct Case {
    Reply reply;
    int code;
  } cases[] = {
      {Reply::Status(404), gelphin::kReplyNotFound},
      {Reply::Status(500, "<data/>"), gelphin::kReplyFailed},
      {Reply::Ok(""), gelphin::kReplyFailed},
      {Reply::Ok("<data><items><item idx=\"1\">"), gelphin::kReplyFailed},
      {Reply::Ok("<data err=\"1\"><error num=\"4\" msg=\"no right\"/></data>"), gelphin::kReplyOk},
  };
  UserServerSync sync(Settings(), &login_);
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("erp/employee_list", c.reply);
    std::vector<EmployeeFields> rows(1);
    const int code = sync.FetchEmployeeList(curl_.get(), 1, 10, nullptr, nullptr, &rows);
    EXPECT_EQ(code, c.code) << c.reply.status;
    EXPECT_EQ(rows.size(), code == gelphin::kReplyOk ? 0u : 1u) << c.reply.status;
    gelphin::DeptListReply depts;
    api_.AddRoute("erp/dept_list", c.reply);
    EXPECT_EQ(sync.FetchDeptList(curl_.get(), nullptr, nullptr, &depts), c.code) << c.reply.status;
  }
}

TEST_F(UserServerTest, NothingIsSentWithoutMemberConnectionOrAddress) {
  api_.AddRoute("erp/", Reply::Ok("<data idx=\"5\"/>"));
  login_info_s nobody{};
  UserServerSync out(Settings(), &nobody);
  std::vector<EmployeeFields> rows;
  gelphin::DeptListReply depts;
  EXPECT_EQ(out.FetchEmployeeList(curl_.get(), 1, 10, nullptr, nullptr, &rows), gelphin::kReplyFailed);
  EXPECT_EQ(out.FetchDeptList(curl_.get(), nullptr, nullptr, &depts), gelphin::kReplyFailed);
  EXPECT_EQ(out.UploadEmployee(curl_.get(), EmployeeFields{}), 0);
  UserServerSync noLogin(Settings(), nullptr);
  EXPECT_EQ(noLogin.UploadEmployee(curl_.get(), EmployeeFields{}), 0);
  UserServerSync in(Settings(), &login_);
  EXPECT_EQ(in.UploadEmployee(nullptr, EmployeeFields{}), 0);
  gelphin::UserServerSettings noBase = Settings();
  noBase.webApiBase.clear();
  EXPECT_EQ(UserServerSync(noBase, &login_).UploadEmployee(curl_.get(), EmployeeFields{}), 0);
  // An address longer than the limit is refused, never cut.
  gelphin::UserServerSettings longBase = Settings();
  longBase.webApiBase += u"/" + std::u16string(gelphin::kMaxUserUrlBytes, u'a');
  UserServerSync longSync(longBase, &login_);
  EXPECT_TRUE(longSync.MakeUrl(gelphin::kEmployeeUpPath).empty());
  EXPECT_EQ(longSync.UploadEmployee(curl_.get(), EmployeeFields{}), 0);
  EXPECT_EQ(longSync.FetchDeptList(curl_.get(), nullptr, nullptr, &depts), gelphin::kReplyFailed);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_FALSE(in.MakeUrl(gelphin::kEmployeeUpPath).empty());
}

TEST_F(UserServerTest, UploadSendsTheFieldsInOrderAndGivesTheNewIndex) {
  api_.AddRoute("erp/employee_up", Reply::Ok("<data del_cnt=\"0\" add_cnt=\"1\" up_cnt=\"0\" idx=\"1234\">"
                                             "<error num=\"0\" cnt=\"0\"/></data>"));
  const std::filesystem::path photo =
      std::filesystem::temp_directory_path() / ("gelphin_photo_" + std::to_string(getpid()) + ".png");
  std::ofstream(photo) << "PNGDATA";
  EmployeeFields f;
  f.idx = 0;
  f.co = 21;
  f.refComIdx = 4;
  f.br = 5;
  f.dept = 6;
  f.userNum = 77;
  f.userLogin = u"kim";
  f.userPass = u"pw";
  f.uname = u"김철수";
  f.workRole = 2;
  f.mobile = u"010-2";
  f.isValid = 1;
  f.accessLevel = 10;
  f.hireDate = SYSTEMTIME{2020, 3, 0, 2, 8, 30, 0, 0};
  f.resignDate = SYSTEMTIME{1800, 1, 0, 1, 0, 0, 0, 0};  // outside 1901..2899: left out
  f.payRate = 12.5;
  f.workStartTime = SYSTEMTIME{0, 0, 0, 0, 9, 0, 0, 0};  // a time cell keeps no date
  f.workEndTime = SYSTEMTIME{2024, 1, 0, 5, 18, 0, 0, 0};
  f.profileImgPath = photo.u16string();
  f.signImgPath = u"/no/such/file.png";  // missing: left out
  UserServerSync sync(Settings(), &login_);
  gelphin::EmployeeUpReply reply;
  EXPECT_EQ(sync.UploadEmployee(curl_.get(), f, &reply), 1234);
  EXPECT_EQ(reply.addCnt, 1);
  std::filesystem::remove(photo);

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/erp/employee_up.php");
  const std::vector<std::pair<std::string, std::string>> want = {
      {"rsp", "xml"},
      {"b2b", "b2b-7"},
      {"nth", "-1"},
      {"op", "1"},
      {"idx", "0"},
      {"co", "21"},
      {"ref_com_idx", "4"},
      {"br", "5"},
      {"dept_idx", "6"},
      {"user_num", "77"},
      {"user_login", "kim"},
      {"user_pass", "pw"},
      {"uname", "김철수"},
      {"work_role", "2"},
      {"mobile", "010-2"},
      {"valid", "1"},
      {"deleted", "0"},
      {"access_level", "10"},
      {"office_pos", "0"},
      {"designation", "0"},
      {"location", "0"},
      {"hire_state", "0"},
      {"hire_type", "0"},
      {"hire_date", "2020-03-02 08:30:00"},
      {"lunar_birthday", "0"},
      {"pay_rate", "12.500000"},
      {"work_start_time", "09:00:00"},
      {"profile_img_path", "PNGDATA"},
      {"working_days", "0"},
      {"working_years", "0"},
      {"tardy_allow_seconds", "0"},
      {"work_end_time", "18:00:00"},
      {"auth_state", "0"},
  };
  EXPECT_EQ(OwnParts(r), want);
  ASSERT_NE(r.Part("profile_img_path"), nullptr);
  EXPECT_TRUE(r.Part("profile_img_path")->has_filename);
}

TEST_F(UserServerTest, UploadAnswersZeroOnAnyFailure) {
  struct Case {
    Reply reply;
    int result;
  } cases[] = {
      {Reply::Ok("<data idx=\"77\"><error num=\"0\" cnt=\"0\"/></data>"), 77},
      {Reply::Ok("<data idx=\"77\"><error num=\"3\" cnt=\"0\" msg=\"duplicate\"/></data>"), 0},
      {Reply::Ok("<data idx=\"77\"><error num=\"0\" cnt=\"2\"/></data>"), 0},
      {Reply::Ok("<data add_cnt=\"1\"/>"), 0},  // no index
      {Reply::Ok("<data idx=\"77\""), 0},       // broken
      {Reply::Status(404), 0},
      {Reply::Status(503, "<data idx=\"77\"/>"), 0},
  };
  UserServerSync sync(Settings(), &login_);
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("erp/employee_up", c.reply);
    EXPECT_EQ(sync.UploadEmployee(curl_.get(), EmployeeFields{}), c.result) << c.reply.body;
  }
}

CMyReportRecordBase* Employee(int idx) {
  EmployeeFields f;
  f.idx = idx;
  return new gelphin::CUserRptCtlRecord(f, 0);
}

TEST_F(UserServerTest, DeletionNeedsTheEditorLevelAndPostsTheSelectedKeys) {
  korvath::testing::SaveHandlerOptions confirm;
  confirm.first_item = 1;
  confirm.text = "";
  api_.AddHandler("member/user-update", korvath::testing::SaveResultHandler(confirm));
  CMyReportCtrl list;
  for (int idx : {901, 902, 903}) list.AddRecord(Employee(idx));
  list.Populate();
  for (int i : {0, 2}) list.GetRows()->GetAt(i)->SetSelected(TRUE);
  UserServerSync sync(Settings(), &login_);

  int deleted = -1, failed = -1;
  EXPECT_EQ(sync.DeleteEmployees(&list, false, &deleted, &failed), 0);  // below editor level
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(api_.request_count(), 0u);

  EXPECT_EQ(sync.DeleteEmployees(&list, true, &deleted, &failed), 2);
  EXPECT_EQ(deleted, 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/member/user-update.aspx");
  EXPECT_EQ(r.Field("in_pk_1").value_or(""), "901");
  EXPECT_EQ(r.Field("in_pk_2").value_or(""), "903");
  EXPECT_EQ(r.Field("in_cnt").value_or(""), "2");
  ASSERT_EQ(list.GetRows()->GetCount(), 1);
}

// ---- the view's list fetches

std::string TitleOf(CXTPReportRecord* rec) {
  return U(std::u16string(rec->GetItem(gelphin::kOrgColTitle)->GetCaption(nullptr)));
}

TEST_F(UserServerTest, DeptFetchRefusedWhileBusyOrLoggedOutChangesNothing) {
  api_.AddRoute("erp/dept_list", Reply::Ok("<data/>"));
  CMyReportCtrl list;
  list.AddRecord(new gelphin::CComOrgRptCtlRecord(1, 1, 0, 0, 0, 0, 1, 0, 1, u"old", u"", 0, u"", 0));
  list.Populate();
  BYTE busy = 1;
  int unorganized = 7;
  UserServerSync sync(Settings(), &login_);
  EXPECT_FALSE(gelphin::LoadDeptListInto(sync, curl_.get(), &list, nullptr, nullptr, 21, u"ACME", &busy,
                                         &unorganized));
  EXPECT_EQ(busy, 1);
  login_info_s nobody{};
  UserServerSync out(Settings(), &nobody);
  busy = 0;
  EXPECT_FALSE(gelphin::LoadDeptListInto(out, curl_.get(), &list, nullptr, nullptr, 21, u"ACME", &busy,
                                         &unorganized));
  EXPECT_EQ(gelphin::LoadEmployeeListInto(out, curl_.get(), &list, 1, 10, nullptr, nullptr, &busy), 0);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(list.GetRecords()->GetCount(), 1);  // not even emptied
  EXPECT_EQ(unorganized, 7);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(UserServerTest, DeptFetchFillsTheTreeOrLeavesTheListEmpty) {
  CMyReportCtrl list;
  list.AddColumn(new CXTPReportColumn(gelphin::kOrgColTitle, u"Title", 120));
  list.AddRecord(new gelphin::CComOrgRptCtlRecord(1, 1, 0, 0, 0, 0, 1, 0, 1, u"old", u"", 0, u"", 0));
  api_.AddRoute("erp/dept_list", Reply::Ok("<data><items><item idx=\"10\" title=\"Sales\" user_cnt=\"2\"/></items>"
                                           "<counts><count cnt=\"4\"/><count depth=\"5\" cnt=\"3\"/></counts></data>"));
  std::memcpy(login_.com_name, u"ACME", 10);
  UserServerSync sync(Settings(), &login_);
  BYTE busy = 0;
  int unorganized = 0;
  ASSERT_TRUE(gelphin::LoadDeptListInto(sync, curl_.get(), &list, nullptr, nullptr, 21,
                                        gelphin::LoginCompanyName(&login_), &busy, &unorganized));
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(unorganized, 3);
  EXPECT_TRUE(list.GetColumns()->Find(gelphin::kOrgColTitle)->IsTreeColumn());
  ASSERT_EQ(list.GetRecords()->GetCount(), 1);
  CXTPReportRecord* company = list.GetRecords()->GetAt(0);
  EXPECT_EQ(TitleOf(company), "ACME (4)");
  ASSERT_EQ(company->GetChilds()->GetCount(), 2);
  EXPECT_EQ(TitleOf(company->GetChilds()->GetAt(0)), "Sales (2)");
  EXPECT_EQ(TitleOf(company->GetChilds()->GetAt(1)), "Un-Organized Users (3)");
  EXPECT_EQ(list.GetRows()->GetCount(), 3);  // repopulated, all expanded

  // A failed fetch: the list stays emptied, the last count stays, busy is cleared.
  api_.ClearRoutes();
  ASSERT_TRUE(gelphin::LoadDeptListInto(sync, curl_.get(), &list, nullptr, nullptr, 21, u"ACME", &busy,
                                        &unorganized));
  EXPECT_EQ(list.GetRecords()->GetCount(), 0);
  EXPECT_EQ(list.GetRows()->GetCount(), 0);
  EXPECT_EQ(unorganized, 3);
  EXPECT_EQ(busy, 0);
}

TEST_F(UserServerTest, EmployeeFetchFillsTheTargetListOrLeavesItEmpty) {
  CMyReportCtrl target;
  target.AddRecord(Employee(1));
  api_.AddRoute("erp/employee_list",
                Reply::Ok("<data><items><item idx=\"901\" uname=\"a\"/><item idx=\"902\"/></items></data>"));
  UserServerSync sync(Settings(), &login_);
  BYTE busy = 0;
  EXPECT_EQ(gelphin::LoadEmployeeListInto(sync, curl_.get(), &target, 1, 10, nullptr, nullptr, &busy), 1);
  EXPECT_EQ(busy, 0);
  ASSERT_EQ(target.GetRows()->GetCount(), 2);
  auto* first = dynamic_cast<gelphin::CUserRptCtlRecord*>(target.GetRecords()->GetAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNumberValue(gelphin::kUserColIdx), 901.0);
  EXPECT_FALSE(first->IsModified());
  api_.ClearRoutes();
  api_.AddRoute("erp/employee_list", Reply::Ok("<data><items><item idx=\"1\">"));
  EXPECT_EQ(gelphin::LoadEmployeeListInto(sync, curl_.get(), &target, 1, 10, nullptr, nullptr, &busy), 0);
  EXPECT_EQ(target.GetRecords()->GetCount(), 0);
  EXPECT_EQ(busy, 0);
}

}  // namespace
