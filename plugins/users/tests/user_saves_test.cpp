// What the user view sends back: the employee list's added and updated rows,
// a new organisation node, against the web-API stand-in; the WM_COPYDATA
// notice read within its packet; the employee list's HTML without secrets.
#include "user_saves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "my_report_ctrl.h"
#include "str_webapi.h"
#include "test_helpers.h"
#include "user_copy_data.h"
#include "user_records.h"
#include "user_server_env.h"
#include "webapi_standin.h"

namespace {

using gelphin::EmployeeFields;
using gelphin::UserServerSync;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::U;

class UserSavesTest : public UserServerEnv {
 protected:
  UserServerSync Sync() const { return UserServerSync(StandInSettings(u"b2b"), &login_); }
  // The employee upload's stand-in: a new row (idx 0) gets 700 + its
  // position among the new rows, a known one its own index; the login id
  // "refused" gets an error reply.
  void AnswerUploads() {
    api_.AddHandler("erp/employee_up", [this](const RecordedRequest& r) {
      if (r.Field("user_login").value_or("") == "refused")
        return Reply::Ok("<data idx=\"0\"><error num=\"3\" cnt=\"1\" msg=\"no\"/></data>");
      std::string idx = r.Field("idx").value_or("0");
      if (idx == "0") idx = std::to_string(700 + ++newRows_);
      return Reply::Ok("<data idx=\"" + idx + "\"><error num=\"0\" cnt=\"0\"/></data>");
    });
  }
  static CMyReportRecordBase* Employee(int idx, const char16_t* login, int dirty) {
    EmployeeFields f;
    f.idx = idx;
    f.userLogin = login;
    f.userPass = u"pw-secret-1";
    f.sessionToken = u"tok-secret-2";
    f.ssnNum = u"ssn-secret-3";
    f.uname = u"Kim";
    return new gelphin::CUserRptCtlRecord(f, dirty);
  }
  int newRows_ = 0;
};

TEST_F(UserSavesTest, SavesAddedAndUpdatedRowsAndClearsTheConfirmedMarks) {
  AnswerUploads();
  CMyReportCtrl list;
  CMyReportRecordBase* unchanged = Employee(901, u"same", 0);
  CMyReportRecordBase* updated = Employee(902, u"edited", 0);
  CMyReportRecordBase* added = Employee(0, u"newbie", 0);
  CMyReportRecordBase* refused = Employee(0, u"refused", 0);
  CMyReportRecordBase* deletedOnly = Employee(903, u"gone", 0);
  for (auto* r : {unchanged, updated, added, refused, deletedOnly}) list.AddRecord(r);
  list.Populate();
  list.SetRecordModified(0, nullptr, updated, 1, 0, -1);
  list.SetRecordModified(0, nullptr, added, 0, 1, -1);
  added->m_vtBookmark.lVal |= MY_REPORT_FLAG_NEWROW;
  list.SetRecordModified(0, nullptr, refused, 0, 1, -1);
  deletedOnly->m_vtBookmark.lVal |= MY_REPORT_FLAG_DELETED;
  int a = 0, u = 0;
  ASSERT_EQ(list.GetModifiedCount(&a, &u), 4);

  gelphin::EmployeeSaveCounts counts;
  EXPECT_EQ(gelphin::SaveEmployeeRows(Sync(), curl_.get(), &list, &counts), 2);
  EXPECT_EQ(counts.added, 1);
  EXPECT_EQ(counts.updated, 1);
  EXPECT_EQ(counts.failed, 1);

  // One request a marked row, in list order, through the row-upload form.
  const auto sent = api_.RequestsTo("erp/employee_up");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].Field("user_login").value_or(""), "edited");
  EXPECT_EQ(sent[0].Field("idx").value_or(""), "902");
  EXPECT_EQ(sent[1].Field("user_login").value_or(""), "newbie");
  EXPECT_EQ(sent[1].Field("idx").value_or(""), "0");
  EXPECT_EQ(sent[2].Field("user_login").value_or(""), "refused");
  for (const auto& r : sent) {
    EXPECT_EQ(r.path, "/api/erp/employee_up.php");
    EXPECT_EQ(r.Field("nth").value_or(""), "-1");
    EXPECT_EQ(r.Field("op").value_or(""), "1");
  }
  // Confirmed rows are clean, the new one has its index; the refused one
  // and the deleted one keep their marks.
  EXPECT_FALSE(list.IsModified(updated));
  EXPECT_FALSE(list.IsModified(added));
  EXPECT_EQ(static_cast<int>(added->GetNumberValue(gelphin::kUserColIdx)), 701);
  EXPECT_TRUE(refused->m_vtBookmark.lVal & MY_REPORT_FLAG_ADDED);
  EXPECT_EQ(static_cast<int>(refused->GetNumberValue(gelphin::kUserColIdx)), 0);
  EXPECT_TRUE(list.IsDeleted(deletedOnly));
  EXPECT_EQ(list.GetModifiedCount(), 2);

  // Nothing marked: nothing sent.
  api_.ClearRequests();
  CMyReportCtrl clean;
  clean.AddRecord(Employee(5, u"x", 0));
  clean.Populate();
  EXPECT_EQ(gelphin::SaveEmployeeRows(Sync(), curl_.get(), &clean, nullptr), 0);
  EXPECT_EQ(gelphin::SaveEmployeeRows(Sync(), curl_.get(), nullptr, &counts), 0);
  EXPECT_EQ(counts.failed, 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(UserSavesTest, NodePostsTheRowUploadFormToDeptUp) {
  api_.AddRoute("erp/dept_up", Reply::Ok("<data idx=\"55\"><error num=\"0\" cnt=\"0\"/></data>"));
  // A node under the unit 40 of branch 3, as the add-child command makes it.
  gelphin::CComOrgRptCtlRecord node(0, 21, 3, 10, 0, 40, 0, 1, 1, u"QA & Test", u"02-555", 0, u"Lee", 1);
  gelphin::EmployeeUpReply reply;
  EXPECT_EQ(gelphin::AddOrgNode(Sync(), curl_.get(), &node, &reply), 55);
  EXPECT_EQ(reply.idx, 55);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/erp/dept_up.php");
  const std::vector<std::pair<std::string, std::string>> want = {
      {"nth", "-1"}, {"op", "1"},       {"idx", "0"},      {"co", "21"},    {"br", "3"},
      {"div_idx", "10"}, {"team_idx", "0"}, {"dept_idx", "40"}, {"parent_idx", "40"}, {"kind", "0"},
      {"depth", "1"}, {"title", "QA & Test"}, {"tel", "02-555"}, {"leader_idx", "0"}, {"leader_name", "Lee"}};
  std::vector<std::pair<std::string, std::string>> got;
  bool on = false;
  for (const auto& p : r.parts) {
    on = on || p.name == "nth";
    if (on) got.emplace_back(p.name, p.content);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(r.Field("uidx").value_or(""), "12");  // the login fields

  // Refused, unreachable or not logged in: 0.
  api_.ClearRoutes();
  api_.AddRoute("erp/dept_up", Reply::Ok("<data idx=\"56\"><error num=\"9\" cnt=\"1\"/></data>"));
  EXPECT_EQ(gelphin::AddOrgNode(Sync(), curl_.get(), &node, &reply), 0);
  EXPECT_EQ(reply.errorNum, 9);
  api_.ClearRoutes();
  EXPECT_EQ(gelphin::AddOrgNode(Sync(), curl_.get(), &node), 0);  // 404
  EXPECT_EQ(gelphin::AddOrgNode(Sync(), curl_.get(), nullptr), 0);
  login_.user_idx = 0;
  api_.ClearRequests();
  EXPECT_EQ(gelphin::AddOrgNode(Sync(), curl_.get(), &node), 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(UserSavesTest, EmployeeListHtmlNeverHoldsASecret) {
  CMyReportCtrl list;
  for (int i = 0; i < gelphin::kUserColCount; ++i) list.AddColumn(new CXTPReportColumn(i, u"c", 40));
  list.AddRecord(Employee(901, u"kim01", 0));
  list.Populate();
  for (int html : {1, 0}) {
    CString out;
    list.GetAllRecordsText(u"CGelphinView", u"Arial", CString(), out, 1, 1, 1, html, nullptr, 1);
    const std::u16string text(out.GetString());
    EXPECT_NE(text.find(u"kim01"), std::u16string::npos);
    for (const char16_t* secret : {u"pw-secret-1", u"tok-secret-2", u"ssn-secret-3"})
      EXPECT_EQ(text.find(secret), std::u16string::npos) << U(secret) << " html " << html;
  }
}

// ---- WM_COPYDATA notices

std::vector<unsigned char> Packet(const std::u16string& text, size_t extra, bool terminated) {
  std::vector<unsigned char> bytes(gelphin::kCopyDataNoticeTextOffset, 0xEE);
  for (char16_t c : text) bytes.push_back(c & 0xFF), bytes.push_back(c >> 8);
  if (terminated) bytes.push_back(0), bytes.push_back(0);
  bytes.insert(bytes.end(), extra, 'Z');
  return bytes;
}

TEST(CopyDataNotice, ReadsTheTextWithinThePacket) {
  struct Case {
    const char* name;
    ULONG_PTR kind;
    std::u16string text;
    bool terminated;
    long lengthDelta;  // added to the packet's byte count
    std::u16string expected;
  };
  const Case cases[] = {
      {"a notice", 43, u"Meeting at 3 \uD68C\uC758", true, 0, u"Meeting at 3 \uD68C\uC758"},
      {"markup stays text", 43, u"<b>x</b>", true, 0, u"<b>x</b>"},
      {"empty text", 43, u"", true, 0, u""},
      {"another kind", 42, u"hidden", true, 0, u""},
      {"no NUL: ends with the packet", 43, u"abc", false, 0, u"abc"},
      {"length cuts the text", 43, u"abcdef", false, -4, u"abcd"},
      {"odd last byte not read", 43, u"abc", false, -1, u"ab"},
      {"ends before the text", 43, u"abc", true, -200, u""},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = Packet(c.text, 16, c.terminated);
    const long used = static_cast<long>(gelphin::kCopyDataNoticeTextOffset + c.text.size() * 2) +
                      (c.terminated ? 2 : 0) + c.lengthDelta;
    // The bytes after the stated length are not NUL: a read past it would show them.
    COPYDATASTRUCT cds{c.kind, static_cast<DWORD>(std::max(0L, used)), bytes.data()};
    EXPECT_EQ(gelphin::ReadCopyDataNotice(&cds), c.expected) << c.name;
  }
  EXPECT_EQ(gelphin::ReadCopyDataNotice(nullptr), u"");
  COPYDATASTRUCT noData{43, 200, nullptr};
  EXPECT_EQ(gelphin::ReadCopyDataNotice(&noData), u"");
  // An unaligned record is read as well.
  std::vector<unsigned char> bytes = Packet(u"odd", 0, true);
  bytes.insert(bytes.begin(), 'q');
  COPYDATASTRUCT unaligned{43, static_cast<DWORD>(bytes.size() - 1), bytes.data() + 1};
  EXPECT_EQ(gelphin::ReadCopyDataNotice(&unaligned), u"odd");
}

}  // namespace
