// The input dialog's approver and referer traffic against the web-API
// stand-in, and the facts of dropped paths on a real temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "doc_fetch_env.h"
#include "doc_input_replies.h"

namespace {

using hestral::ApproverReply;
using hestral::ParseApproverReply;
using hestral::ParseRefererReply;
using korvath::testing::Reply;

// The fetch tests' stand-in settings and login, with the login's token,
// check codes, user type and contract and a web-API key.
class InputRepliesTest : public DocFetchTest {
 protected:
  void SetUp() override {
    DocFetchTest::SetUp();
    std::memcpy(settings_.http_c_api_key, u"key-1", 12);
    login_.user_type = 2;
    login_.ctr_idx = 4;
    std::strcpy(login_.token, "t k&1");
    std::strcpy(login_.cvc, "c/1");
    std::strcpy(login_.cvc2, "c2");
  }
};

TEST(ApproverReplyTest, RowsAndFailedReplies) {
  struct Case {
    const char* name;
    const char* xml;
    bool ok;
    size_t approvers, referers;
  } cases[] = {
      {"two approvers, one referer",
       "<data><error num=\"0\"/><approvers co=\"9\"><approver idx=\"12\"/><approver idx=\"34\"/></approvers>"
       "<referers><referer name=\"P\"/></referers></data>",
       true, 2, 1},
      {"no error element", "<data><approvers><approver/></approvers></data>", true, 1, 0},
      {"error number", "<data><error num=\"3\"/><approvers><approver idx=\"1\"/></approvers></data>", false, 0, 0},
      {"no data root", "<result><approvers><approver idx=\"1\"/></approvers></result>", false, 0, 0},
      {"broken XML", "<data><approvers><approver idx=\"1\"", false, 0, 0},
      {"document type declared", "<!DOCTYPE data [<!ENTITY a \"b\">]><data><approvers><approver/></approvers></data>",
       false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    const ApproverReply r = ParseApproverReply(c.xml);
    EXPECT_EQ(r.ok, c.ok) << c.name;
    EXPECT_EQ(r.approvers.size(), c.approvers) << c.name;
    EXPECT_EQ(r.referers.size(), c.referers) << c.name;
  }
}

TEST(ApproverReplyTest, AttributesOfEachPerson) {
  const ApproverReply r = ParseApproverReply(
      "<data><approvers co=\"9\"><approver idx=\"12\" seq=\"2\" approve-type=\"1\" office-pos=\"3\" "
      "name=\"\xEA\xB9\x80 Kim\"/><approver seq=\"x\"/></approvers>"
      "<referers><referer idx=\"77\" seq=\"1\" approve-type=\"2\" office-pos=\"4\" name=\"Park\"/></referers></data>");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.companyIdx, 9);
  ASSERT_EQ(r.approvers.size(), 2u);
  EXPECT_EQ(r.approvers[0].userIdx, 12);
  EXPECT_EQ(r.approvers[0].seq, 2);
  EXPECT_EQ(r.approvers[0].approveType, 1);
  EXPECT_EQ(r.approvers[0].officePos, 3);
  EXPECT_EQ(r.approvers[0].name, u"\uAE40 Kim");
  // Missing and unreadable attributes read as 0.
  EXPECT_EQ(r.approvers[1].userIdx, 0);
  EXPECT_EQ(r.approvers[1].seq, 0);
  EXPECT_TRUE(r.approvers[1].name.empty());
  // A referer carries no user index, whatever the reply says.
  ASSERT_EQ(r.referers.size(), 1u);
  EXPECT_EQ(r.referers[0].userIdx, 0);
  EXPECT_EQ(r.referers[0].approveType, 2);
  EXPECT_EQ(r.referers[0].name, u"Park");
}

TEST(ApproverReplyTest, AnsiReplyIsDecoded) {
  // "김" in CP949, the ANSI code page of the tests.
  const std::string body = "<data><approvers><approver idx=\"1\" name=\"\xB1\xE8\"/></approvers></data>";
  const ApproverReply r = ParseApproverReply(hestral::InputReplyText(body.data(), body.size()));
  ASSERT_EQ(r.approvers.size(), 1u);
  EXPECT_EQ(r.approvers[0].name, u"\uAE40");
}

TEST_F(InputRepliesTest, ApproverQueryInOrderEscaped) {
  api_.AddRoute("erp/approver_list", Reply::Ok("<data><approvers co=\"9\"><approver idx=\"5\"/></approvers></data>"));
  const std::string text = hestral::FetchApproverReply(&settings_, login_, 33, 44);
  EXPECT_EQ(ParseApproverReply(text).approvers.size(), 1u);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(2)));
  const auto r = api_.requests().at(0);
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.query, "tk=t%20k%261&cvc=c%2F1&cvc2=c2&ut=2&co=33&uidx=44&rsp=xml");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), hestral::kApproverAgent);
}

TEST_F(InputRepliesTest, NoApproverReplyGivesNothing) {
  api_.AddRoute("erp/approver_list", Reply::Status(404));
  EXPECT_FALSE(ParseApproverReply(hestral::FetchApproverReply(&settings_, login_, 9, 501)).ok);
  GfxClearAppRunSettings(&settings_, 0);  // no web-API base: nothing is sent
  EXPECT_TRUE(hestral::FetchApproverReply(&settings_, login_, 9, 501).empty());
  EXPECT_EQ(api_.requests().size(), 1u);
}

constexpr char kRefererReply[] =
    "<data err=\"0\"><error num=\"0\"/>"
    "<sum_groups><sum_group idx=\"3\"><sum name=\"a\" idx=\"1\" value=\"1.5\" value3=\"3\"/><sum name=\"b\"/>"
    "</sum_group><sum_group idx=\"3\"><sum name=\"dropped\"/></sum_group></sum_groups>"
    "<tax_rates><tax_rate title=\"t\" idx=\"2\" rate=\"0.1\" is_rate=\"1\" upper=\"1000\"/></tax_rates>"
    "<items total_cnt=\"7\"><item uidx=\"7\" co=\"9\" seq=\"1\" on=\"1\" user-name=\"Choi\" office-pos=\"2\" "
    "approve-type=\"1\" approve-state=\"done\" comment=\"c\" agree-date=\"2026-03-04\"/><item uidx=\"8\"/></items>"
    "</data>";

TEST_F(InputRepliesTest, RefererFetchSendsTheApproverAndReadsTheReply) {
  api_.AddRoute("erp/docs_list", Reply::Ok(kRefererReply));
  CURL* curl = curl_easy_init();
  summary_data_group_map_t groups;
  tax_rate_list_t rates;
  SYSTEMTIME from{2026, 3, 0, 1, 0, 0, 0, 0}, to{2026, 3, 0, 31, 23, 55, 55, 0};
  hestral::RefererFetchFields fields;
  fields.year = 2026;
  const hestral::RefererReply reply =
      hestral::FetchRefererReply(curl, &settings_, login_, 42, &from, &to, fields, &groups, &rates);
  curl_easy_cleanup(curl);
  ASSERT_TRUE(reply.ok);
  EXPECT_EQ(reply.total, 7);
  ASSERT_EQ(reply.items.size(), 2u);
  EXPECT_EQ(reply.items[0].userIdx, 7);
  EXPECT_EQ(reply.items[0].name, u"Choi");
  EXPECT_EQ(reply.items[0].state, u"done");
  ASSERT_TRUE(reply.items[0].agreeDate.has_value());
  EXPECT_EQ(reply.items[0].agreeDate->wDay, 4);
  EXPECT_FALSE(reply.items[1].agreeDate.has_value());
  ASSERT_EQ(groups.size(), 1u);  // the second group of index 3 is dropped
  ASSERT_EQ(groups.at(3)->size(), 2u);
  EXPECT_DOUBLE_EQ(groups.at(3)->at(0)->value3, 3.0);
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_EQ(rates[0]->is_rate, 1);
  GfxFreeSummaryDataGroupMap(&groups);
  GfxFreeTaxRateList(&rates);

  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(2)));
  const auto r = api_.requests().at(0);
  EXPECT_EQ(r.Field("grp").value_or(""), "42");
  EXPECT_EQ(r.Field("grp0").value_or(""), "42");
  EXPECT_EQ(r.Field("page").value_or(""), "1");
  EXPECT_EQ(r.Field("fmt").value_or(""), "xml");
  EXPECT_EQ(r.Field("ctr").value_or(""), "4");
  EXPECT_TRUE(r.Field("start").has_value());
  EXPECT_TRUE(r.Field("end").has_value());
  EXPECT_EQ(r.Header("X-TARVEL-API-Key").value_or(""), "key-1");
  // The further fields follow grp0 in their order, with the dialog's values.
  std::string order;
  bool after = false;
  for (const auto& p : r.parts) {
    if (p.name == "grp0") after = true;
    if (after) order += p.name + "=" + p.content + ",";
  }
  EXPECT_EQ(order, "grp0=42,ct0=0,tp0=0,prj0=0,ptp0=0,co2=0,br2=0,div2=0,team2=0,dept2=0,all=0,year=2026,month=0,");
}

TEST_F(InputRepliesTest, FailedRefererFetchesGiveNoRows) {
  struct Case {
    const char* name;
    Reply reply;
  } cases[] = {
      {"status 404", Reply::Status(404, kRefererReply)},
      {"error number", Reply::Ok("<data><error num=\"2\"/><items><item uidx=\"1\"/></items></data>")},
      {"err on the root", Reply::Ok("<data err=\"1\"><items><item uidx=\"1\"/></items></data>")},
      {"not XML", Reply::Ok("<html>")},
  };
  for (Case& c : cases) {
    api_.AddRoute("erp/docs_list", c.reply);
    CURL* curl = curl_easy_init();
    summary_data_group_map_t groups;
    const hestral::RefererReply r =
        hestral::FetchRefererReply(curl, &settings_, login_, 0, nullptr, nullptr, {}, &groups, nullptr);
    curl_easy_cleanup(curl);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_TRUE(r.items.empty()) << c.name;
    EXPECT_TRUE(groups.empty()) << c.name;
  }
  // Without the date range the request carries none.
  EXPECT_FALSE(api_.requests().back().Field("start").has_value());
}

TEST(DroppedFileTest, FoldersEmptyAndMissingFilesAreSkipped) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("hestral_drop_" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "empty.txt").close();
  std::ofstream(dir / "report.pdf") << "0123456789";
  const auto wide = [&](const char* name) { return platform::Utf8ToWide((dir / name).string()); };
  EXPECT_FALSE(hestral::ReadDroppedFile(wide("folder")).has_value());
  EXPECT_FALSE(hestral::ReadDroppedFile(wide("empty.txt")).has_value());
  EXPECT_FALSE(hestral::ReadDroppedFile(wide("missing.txt")).has_value());
  EXPECT_FALSE(hestral::ReadDroppedFile(u"/" + std::u16string(300, u'a')).has_value());
  const auto file = hestral::ReadDroppedFile(wide("report.pdf"));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->name, u"report.pdf");
  EXPECT_EQ(file->path, wide("report.pdf"));
  EXPECT_EQ(file->size, 10);
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  EXPECT_EQ(file->modified.wYear, now.wYear);
  fs::remove_all(dir);
}

}  // namespace
