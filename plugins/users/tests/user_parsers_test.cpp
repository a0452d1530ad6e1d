// The list parsers, bytes to rows: employee list, organisation list and the
// upload's answer, with broken documents, missing attributes and error replies;
// and the organisation tree built from a reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_helpers.h"
#include "user_server.h"

namespace {

using gelphin::CComOrgRptCtlRecord;
using gelphin::DeptListReply;
using gelphin::EmployeeFields;
using korvath::testing::U;

constexpr char kEmployees[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<data err=\"0\"><error num=\"0\"/><items total_cnt=\"2\">"
    "<item idx=\"901\" co=\"3\" ref_com_idx=\"4\" br=\"5\" dept=\"262\" user_num=\"77\" employee_num=\"E-77\""
    " user_login=\"kim\" user_pass=\"pw\" uname=\"김철수\" nick_name=\"chul\" work_role=\"2\" session_token=\"tk\""
    " tel=\"02-1\" inline_tel=\"301\" mobile=\"010-2\" email=\"kim@example.com\" is_valid=\"1\" is_deleted=\"0\""
    " access_level=\"80\" office_pos=\"9\" office_pos_name=\"Lead &amp; Co\" description=\"d\" designation=\"12\""
    " location=\"13\" hire_state=\"1\" hire_type=\"x\" hire_date=\"2020-03-02\" resign_date=\"\""
    " birth_date=\"1990-12-31 00:00:00\" lunar_birthday=\"1\" pay_rate=\"12.5\" pay_type=\"hour\" status=\"ok\""
    " work_start_time=\"09:30:15\" delete_date=\"\" reg_date=\"2024-01-05 10:11:12\" profile_img_path=\"/p.png\""
    " working_days=\"5\" working_years=\"4\" tardy_allow_seconds=\"600\" work_end_time=\"2024-01-05 18:00:00\""
    " auth_state=\"3\" car_num=\"12가3456\" ssn_num=\"900101-1\" pass_card_num=\"PC1\" sign_img_path=\"/s.png\""
    " map_img_path=\"/m.png\" logo_img_path=\"/l.png\"/>"
    "<member idx=\"902\"/>"
    "</items></data>";

TEST(EmployeeListParser, ReadsEveryFieldOfAnItem) {
  std::vector<EmployeeFields> rows;
  ASSERT_EQ(gelphin::ParseEmployeeList(kEmployees, &rows), gelphin::kReplyOk);
  ASSERT_EQ(rows.size(), 2u);  // every element after the first "item" counts
  const EmployeeFields& f = rows[0];
  EXPECT_EQ(f.idx, 901);
  EXPECT_EQ(f.co, 3);
  EXPECT_EQ(f.refComIdx, 4);
  EXPECT_EQ(f.br, 5);
  EXPECT_EQ(f.dept, 6);  // 262: its low byte
  EXPECT_EQ(f.userNum, 77);
  EXPECT_EQ(U(f.uname), "김철수");
  EXPECT_EQ(U(f.userPass), "pw");
  EXPECT_EQ(U(f.sessionToken), "tk");
  EXPECT_EQ(f.isValid, 1);
  EXPECT_EQ(f.accessLevel, 80);
  EXPECT_EQ(U(f.officePosName), "Lead & Co");
  EXPECT_EQ(f.hireState, 1);
  EXPECT_EQ(f.hireType, 0);  // not a number
  EXPECT_EQ(f.hireDate.wYear, 2020);
  EXPECT_EQ(f.hireDate.wMonth, 3);
  EXPECT_EQ(f.hireDate.wDay, 2);
  EXPECT_EQ(f.resignDate.wYear, 0);
  EXPECT_EQ(f.birthDate.wDay, 31);
  EXPECT_EQ(f.lunarBirthday, 1);
  EXPECT_DOUBLE_EQ(f.payRate, 12.5);
  EXPECT_EQ(f.workStartTime.wHour, 9);
  EXPECT_EQ(f.workStartTime.wMinute, 30);
  EXPECT_EQ(f.workStartTime.wSecond, 15);
  EXPECT_EQ(f.workEndTime.wYear, 2024);
  EXPECT_EQ(f.workEndTime.wHour, 18);
  EXPECT_EQ(f.regDate.wYear, 2024);
  EXPECT_EQ(f.tardyAllowSeconds, 600);
  EXPECT_EQ(f.authState, 3);
  EXPECT_EQ(U(f.carNum), "12가3456");
  EXPECT_EQ(U(f.logoImgPath), "/l.png");
  // Missing attributes: 0 and empty.
  EXPECT_EQ(rows[1].idx, 902);
  EXPECT_EQ(rows[1].co, 0);
  EXPECT_TRUE(rows[1].uname.empty());
  EXPECT_EQ(rows[1].hireDate.wYear, 0);
  EXPECT_EQ(rows[1].payRate, 0.0);
}

TEST(EmployeeListParser, RepliesThatAreNoListGiveTheirResult) {
  const std::string deep = std::string(5000, '<') + "a>";
  std::string nested;
  for (int i = 0; i < 200; ++i) nested = "<n>" + nested + "</n>";
  struct Case {
    std::string body;
    int code;
    size_t rows;
  } cases[] = {
      {"", gelphin::kReplyFailed, 0},
      {"<data><items><item idx=\"1\">", gelphin::kReplyFailed, 0},  // cut short
      {"<data><items><item idx=\"1\"/></itemz></data>", gelphin::kReplyFailed, 0},
      {"not xml at all", gelphin::kReplyFailed, 0},
      {deep, gelphin::kReplyFailed, 0},
      {"<data><items>" + nested + "</items></data>", gelphin::kReplyFailed, 0},  // well formed, too deep
      {"<data err=\"1\"><error num=\"3\" msg=\"denied\"/></data>", gelphin::kReplyOk, 0},  // an error reply
      {"<data><items/></data>", gelphin::kReplyOk, 0},
      {"<data><items><other idx=\"5\"/></items></data>", gelphin::kReplyOk, 0},  // no "item" first
      {"<other><items><item idx=\"5\"/></items></other>", gelphin::kReplyOk, 0},  // no "data"
      {"\xEF\xBB\xBF<data><items><item idx=\"7\" uname=\"x\"/></items></data>", gelphin::kReplyOk, 1},
      {std::string("<data><items><item idx=\"7\"/></items></data>") + std::string(1, '\0') + "<junk",
       gelphin::kReplyOk, 1},
  };
  for (const Case& c : cases) {
    std::vector<EmployeeFields> rows;
    EXPECT_EQ(gelphin::ParseEmployeeList(c.body, &rows), c.code) << c.body.substr(0, 60);
    EXPECT_EQ(rows.size(), c.rows) << c.body.substr(0, 60);
  }
}

TEST(ReplyCheck, StatusAndBodyDecideBeforeParsing) {
  struct Case {
    int posted, status;
    std::string body;
    int code;
  } cases[] = {
      {1, 200, "<data/>", gelphin::kReplyOk},     {1, 404, "<data/>", gelphin::kReplyNotFound},
      {0, 404, "", gelphin::kReplyNotFound},      {1, 500, "<data/>", gelphin::kReplyFailed},
      {0, 200, "<data/>", gelphin::kReplyFailed}, {1, 200, "", gelphin::kReplyFailed},
      {-1, -1, "", gelphin::kReplyFailed},
  };
  for (const Case& c : cases) {
    std::u16string text;
    EXPECT_EQ(gelphin::CheckReply(c.posted, c.status, c.body, &text), c.code) << c.status;
    if (c.code == gelphin::kReplyOk) {
      EXPECT_EQ(U(text), c.body);
    }
  }
  // An ANSI (CP949) body is decoded from the code page: "김" is B1 E8.
  std::u16string text;
  ASSERT_EQ(gelphin::CheckReply(1, 200, "<data t=\"\xB1\xE8\"/>", &text), gelphin::kReplyOk);
  EXPECT_EQ(U(text), "<data t=\"김\"/>");
}

TEST(EmployeeUpParser, ReadsCountsIndexAndTheErrorElement) {
  struct Case {
    const char* body;
    int code, idx, errorNum, errorCnt;
    const char* msg;
  } cases[] = {
      {"<data del_cnt=\"0\" add_cnt=\"1\" up_cnt=\"0\" idx=\"1234\"><error num=\"0\" cnt=\"0\"/></data>",
       gelphin::kReplyOk, 1234, 0, 0, ""},
      {"<data idx=\"55\"><error num=\"2\" cnt=\"1\" msg=\"duplicate login\"/></data>", gelphin::kReplyOk, 55, 2, 1,
       "duplicate login"},
      {"<data add_cnt=\"1\"/>", gelphin::kReplyOk, 0, 0, 0, ""},
      {"<data idx=\"9\"", gelphin::kReplyFailed, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    gelphin::EmployeeUpReply reply;
    EXPECT_EQ(gelphin::ParseEmployeeUp(c.body, &reply), c.code) << c.body;
    EXPECT_EQ(reply.idx, c.idx) << c.body;
    EXPECT_EQ(reply.errorNum, c.errorNum) << c.body;
    EXPECT_EQ(reply.errorCnt, c.errorCnt) << c.body;
    EXPECT_EQ(U(reply.errorMsg), c.msg) << c.body;
  }
}

// ---- the organisation tree

std::string Title(CXTPReportRecord* row) { return U(std::u16string(row->GetItem(gelphin::kOrgColTitle)->GetCaption(nullptr))); }
CComOrgRptCtlRecord* Child(CXTPReportRecord* row, int i) {
  return static_cast<CComOrgRptCtlRecord*>(row->GetChilds()->GetAt(i));
}

constexpr char kDepts[] =
    "<data><items>"
    "<item idx=\"10\" br=\"1\" pidx=\"0\" depth=\"1\" user_cnt=\"4\" leader_idx=\"901\" title=\"Sales\""
    " tel=\"02-9\" fax=\"02-8\" leader_name=\"Kim\"/>"
    "<item idx=\"11\" br=\"1\" pidx=\"10\" depth=\"2\" user_cnt=\"2\" title=\"Team A\"/>"
    "<item idx=\"12\" br=\"1\" pidx=\"13\" depth=\"2\" user_cnt=\"1\" title=\"Early child\"/>"  // parent comes later
    "<item idx=\"13\" br=\"1\" pidx=\"0\" depth=\"1\" user_cnt=\"0\" title=\"Ops\"/>"
    "<item idx=\"10\" br=\"2\" pidx=\"77\" depth=\"1\" user_cnt=\"1\" title=\"Sales again\"/>"  // no such parent
    "<item idx=\"14\" pidx=\"10\" depth=\"2\" title=\"Team B\"/>"  // under the first "10"
    "</items><counts>"
    "<count depth=\"0\" br=\"0\" div=\"0\" team=\"0\" dept=\"0\" cnt=\"9\"/>"
    "<count depth=\"0\" br=\"0\" div=\"0\" team=\"0\" dept=\"0\" cnt=\"1000\"/>"  // a repeat: dropped
    "<count depth=\"5\" br=\"0\" div=\"0\" team=\"0\" dept=\"0\" cnt=\"3\"/>"
    "<count depth=\"1\" br=\"1\" div=\"10\" team=\"0\" dept=\"0\" cnt=\"4\"/>"
    "</counts></data>";

TEST(OrgTree, UnitsGoUnderTheirEarlierParentsAndCountsTitleTheRows) {
  DeptListReply reply;
  ASSERT_EQ(gelphin::ParseDeptList(kDepts, &reply), gelphin::kReplyOk);
  ASSERT_EQ(reply.units.size(), 6u);
  ASSERT_EQ(reply.counts.size(), 4u);
  EXPECT_EQ(U(reply.units[0].fax), "02-8");
  int unorganized = -1;
  std::unique_ptr<CComOrgRptCtlRecord> company(gelphin::BuildOrgTree(reply, 3, u"한빛", &unorganized));
  EXPECT_EQ(unorganized, 3);
  EXPECT_EQ(Title(company.get()), "한빛 (9)");
  EXPECT_EQ(company->GetNumberValue(gelphin::kOrgColNode), 3.0);
  EXPECT_EQ(company->GetNumberValue(gelphin::kOrgColKind), 1.0);
  EXPECT_TRUE(company->IsExpanded());
  // Company children: Sales, Early child (its parent came later), Ops, Sales again, then Un-Organized.
  ASSERT_EQ(company->GetChilds()->GetCount(), 5);
  EXPECT_EQ(Title(Child(company.get(), 0)), "Sales (4)");
  EXPECT_EQ(Title(Child(company.get(), 1)), "Early child (1)");
  EXPECT_EQ(Title(Child(company.get(), 2)), "Ops (0)");
  EXPECT_EQ(Title(Child(company.get(), 3)), "Sales again (1)");
  CComOrgRptCtlRecord* bucket = Child(company.get(), 4);
  EXPECT_EQ(Title(bucket), "Un-Organized Users (3)");
  EXPECT_EQ(bucket->GetNumberValue(gelphin::kOrgColDepth), 5.0);
  EXPECT_EQ(bucket->GetNumberValue(gelphin::kOrgColKind), 0.0);
  EXPECT_EQ(bucket->GetNumberValue(gelphin::kOrgColCompany), 3.0);

  CComOrgRptCtlRecord* sales = Child(company.get(), 0);
  EXPECT_TRUE(sales->IsExpanded());
  EXPECT_FALSE(sales->IsModified());
  // (idx, company, br, pidx, 0, idx, 2, depth, check, title, tel, leader, leader name)
  const double cells[] = {10, 3, 1, 0, 0, 10, 2, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(sales->GetNumberValue(gelphin::kOrgColNode + i), cells[i]) << i;
  EXPECT_EQ(sales->GetCheckValue(gelphin::kOrgColCheck), 1);
  EXPECT_EQ(U(std::u16string(sales->GetTextValue(gelphin::kOrgColTel))), "02-9");
  EXPECT_EQ(sales->GetNumberValue(gelphin::kOrgColManagerIdx), 901.0);
  EXPECT_EQ(U(std::u16string(sales->GetTextValue(gelphin::kOrgColManagerName))), "Kim");
  ASSERT_EQ(sales->GetChilds()->GetCount(), 2);
  EXPECT_EQ(Title(Child(sales, 0)), "Team A (2)");
  EXPECT_EQ(Title(Child(sales, 1)), "Team B (0)");
  EXPECT_EQ(Child(sales, 0)->GetNumberValue(gelphin::kOrgColDivision), 10.0);  // the parent index
}

TEST(OrgTree, WithoutCountsTheCompanyRowReadsZeroAndHasNoBucket) {
  struct Case {
    const char* body;
    const char* title;
    int children;
  } cases[] = {
      {"<data/>", "ACME (0)", 0},
      {"<data><items><item idx=\"1\" title=\"A\"/></items></data>", "ACME (0)", 1},
      {"<data><counts><count depth=\"5\" cnt=\"0\"/></counts></data>", "ACME (0)", 0},  // a zero bucket
      {"<data><counts><count depth=\"5\" cnt=\"2\"/><count cnt=\"8\"/></counts></data>", "ACME (8)", 1},
  };
  for (const Case& c : cases) {
    DeptListReply reply;
    ASSERT_EQ(gelphin::ParseDeptList(c.body, &reply), gelphin::kReplyOk) << c.body;
    std::unique_ptr<CComOrgRptCtlRecord> company(gelphin::BuildOrgTree(reply, 1, u"ACME", nullptr));
    EXPECT_EQ(Title(company.get()), c.title) << c.body;
    EXPECT_EQ(company->HasChildren() ? company->GetChilds()->GetCount() : 0, c.children) << c.body;
  }
}

}  // namespace
