// The approval view's uploads against two stand-ins (the web API and the
// maker's web service): document rows, deletions, the document save and a
// document's file.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "business_records.h"
#include "business_replies.h"
#include "doc_fetch_env.h"
#include "doc_uploads.h"

using namespace hestral;
using namespace korvath::testing;

namespace {

class DocUploadTest : public DocFetchTest {
 protected:
  void SetUp() override {
    DocFetchTest::SetUp();
    ASSERT_TRUE(maker_.Start()) << maker_.last_error();
    rowsUrl_ = maker_.base_url() + "/" + kDocRowsPath;
    fileUrl_ = maker_.base_url() + "/" + kDocFilePath;
    LOGIN_INFO_SET_W(login_, login_id, u"김철수");
    std::snprintf(login_.token, sizeof login_.token, "tok-1");
    std::snprintf(login_.cvc, sizeof login_.cvc, "c1");
    std::snprintf(login_.cvc2, sizeof login_.cvc2, "c2");
    dir_ = std::filesystem::temp_directory_path() / ("hestral_uploads_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    maker_.Stop();
    DocFetchTest::TearDown();
  }
  // A document row of the list with the given index, cost and title.
  CDocsRptCtlRecord* AddDoc(int idx, UINT64 cost, LPCTSTR title, bool modified) {
    SYSTEMTIME reg{2024, 5, 0, 6, 0, 0, 0, 0};
    auto* r = new CDocsRptCtlRecord(idx, 9, u"D-1", 3, 4, title, 77, u"박", &reg, &reg, nullptr, cost, 1, 2, 0, 5,
                                    u"a>b", 1, u"이", 2, 1, u"최", u"f.pdf", u"p", u"body text", 1, modified ? 1 : 0);
    docs_.AddRecord(r);
    return r;
  }
  std::string PathOf(const char* name) const { return (dir_ / name).string(); }

  WebApiStandIn maker_;
  std::string rowsUrl_, fileUrl_;
  std::filesystem::path dir_;
};

TEST_F(DocUploadTest, SendsTheModifiedRowsNumberedInDisplayOrderWithTheirPositions) {
  SaveHandlerOptions options;
  options.first_item = 900;
  maker_.AddHandler("edm-update", SaveResultHandler(options));
  CDocsRptCtlRecord* sent[3] = {};
  for (int i = 0; i < 8; ++i) {
    const bool modified = i == 0 || i == 4 || i == 7;
    CDocsRptCtlRecord* r = AddDoc(0, i == 4 ? 5000000000ULL : 12, u"출장 품의", modified);
    if (i == 0) sent[0] = r;
    if (i == 4) sent[1] = r;
    if (i == 7) sent[2] = r;
  }
  docs_.Populate();
  DocRowHeader header;
  header.folderType = 6;
  header.docType = 4;
  header.docCategory = 10;
  EXPECT_EQ(UploadDocRows(&docs_, rowsUrl_, &login_, header), 3);

  ASSERT_EQ(maker_.requests().size(), 1u);
  const RecordedRequest r = maker_.requests().at(0);
  EXPECT_EQ(r.path, "/api/groupware/edm-update.aspx");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kUploadUserAgent);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"rsp", "xml"}, {"nth", "-1"}, {"op", "1"}, {"ct0", "6"}, {"tp0", "4"}, {"prj0", "10"}, {"ptp0", "10"},
           {"co2", "0"}, {"dept2", "0"}, {"co", "9"}, {"uidx", "501"}, {"in_cnt", "3"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  const char* positions[] = {"0", "4", "7"};
  for (int n = 1; n <= 3; ++n) {
    const std::string k = std::to_string(n);
    EXPECT_EQ(r.Field("in_row_" + k).value_or(""), positions[n - 1]);
    EXPECT_EQ(r.Field("in_seq0_" + k).value_or(""), positions[n - 1]);
  }
  EXPECT_FALSE(r.Field("in_row_4"));
  // The cells of one row: numbers, options, texts as UTF-8, dates, the check.
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"in_co_2", "9"}, {"in_code_2", "D-1"}, {"in_doc_cate_2", "3"}, {"in_doc_type_2", "4"},
           {"in_title_2", "출장 품의"}, {"in_reporter_idx_2", "77"}, {"in_reporter_2", "박"},
           {"in_reg_date_2", "2024-05-06"}, {"in_cost_total_2", "5000000000"}, {"in_report_state_2", "1"},
           {"in_approve_state_2", "2"}, {"in_approval_line_idx_2", "5"}, {"in_approval_line_2", "a>b"},
           {"in_is_finished_2", "1"}, {"in_next_approver_2", "이"}, {"in_approve_cnt_2", "2"},
           {"in_agree_state_2", "1"}, {"in_last_approver_2", "최"}, {"in_attachment_2", "f.pdf"},
           {"in_doc_print_2", "p"}, {"in_on_receipt_2", "1"}, {"in_cost_total_1", "12"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  // The document's own text stays home; an unset end date is not sent.
  EXPECT_EQ(r.body.find("body text"), std::string::npos);
  EXPECT_FALSE(r.Field("in_end_date_2"));
  // The server's indexes landed in the sent rows, their marks cleared.
  EXPECT_EQ(sent[0]->GetIdx(), 900);
  EXPECT_EQ(sent[1]->GetIdx(), 901);
  EXPECT_EQ(sent[2]->GetIdx(), 902);
  EXPECT_FALSE(sent[1]->IsModified());
  EXPECT_EQ(sent[1]->GetCostTotal(), 5000000000ULL);
}

TEST_F(DocUploadTest, SendsNothingWithoutRightsOrModifiedRows) {
  maker_.AddHandler("edm-update", SaveResultHandler());
  AddDoc(31, 1, u"a", false);
  docs_.Populate();
  EXPECT_EQ(UploadDocRows(&docs_, rowsUrl_, &login_, {}), 0);  // nothing modified
  AddDoc(32, 1, u"b", true);
  docs_.Populate();
  login_.level = 3;
  EXPECT_EQ(UploadDocRows(&docs_, rowsUrl_, &login_, {}), 0);
  EXPECT_EQ(UploadDocRows(&docs_, rowsUrl_, nullptr, {}), 0);
  EXPECT_TRUE(maker_.requests().empty());
  login_.level = 4;
  EXPECT_EQ(UploadDocRows(&docs_, rowsUrl_, &login_, {}), 1);
  EXPECT_EQ(maker_.requests().size(), 1u);
}

TEST_F(DocUploadTest, AFailedPostLeavesTheRowsModified) {
  maker_.AddRoute("edm-update", Reply::Status(500));
  CDocsRptCtlRecord* row = AddDoc(31, 1, u"a", true);
  docs_.Populate();
  EXPECT_EQ(UploadDocRows(&docs_, rowsUrl_, &login_, {}), 0);
  EXPECT_EQ(maker_.requests().size(), 1u);
  EXPECT_TRUE(row->IsModified());
}

TEST_F(DocUploadTest, DeletesTheSelectedDocumentsForEditorsOnly) {
  maker_.AddHandler("edm-update", SaveResultHandler());
  AddDoc(31, 1, u"a", false);
  AddDoc(32, 1, u"b", false);
  docs_.Populate();
  docs_.GetSelectedRows()->Select(docs_.GetRows()->GetAt(1));
  int deleted = -1, failed = -1;
  login_.level = 3;
  EXPECT_EQ(DeleteDocRows(&docs_, rowsUrl_, &login_, &deleted, &failed), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(maker_.requests().empty());
  login_.level = 5;
  DeleteDocRows(&docs_, rowsUrl_, &login_, &deleted, &failed);
  ASSERT_EQ(maker_.requests().size(), 1u);
  const RecordedRequest r = maker_.requests().at(0);
  EXPECT_EQ(r.Field("op").value_or(""), "4");
  EXPECT_EQ(r.Field("in_pk_1").value_or(""), "32");
  EXPECT_EQ(r.Field("in_prj_1").value_or(""), "0");
  EXPECT_EQ(r.Field("in_cnt").value_or(""), "1");
}

TEST_F(DocUploadTest, UploadsTheFileAsAFilePartWithItsMetadata) {
  maker_.AddRoute("upload-ex", Reply::Ok("<data/>"));
  const std::string path = PathOf("계약서.bin");
  const std::string bytes("PK\x03\x04\x00\xFFtail", 10);
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(UploadDocFileTo(fileUrl_, &login_, 321, 7, platform::Utf8ToWide(path).c_str(), u"첨부 설명"), 1);
  ASSERT_EQ(maker_.requests().size(), 1u);
  const RecordedRequest r = maker_.requests().at(0);
  EXPECT_EQ(r.path, "/api/file/upload-ex.aspx");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kUploadUserAgent);
  const MultipartPart* file = r.Part("file");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->content, bytes);
  EXPECT_EQ(file->filename, "계약서.bin");
  std::vector<std::string> names;
  for (const MultipartPart& p : r.parts) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"co", "rsp", "comment", "br", "gr", "it", "dt", "uidx", "uid", "tk",
                                             "cvc", "cvc2", "file"}));
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"co", "9"}, {"rsp", "xml"}, {"comment", "첨부 설명"}, {"br", "2"}, {"gr", "0"}, {"it", "321"},
           {"dt", "7"}, {"uidx", "501"}, {"uid", "김철수"}, {"tk", "tok-1"}, {"cvc", "c1"}, {"cvc2", "c2"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
}

TEST_F(DocUploadTest, AFileUploadCountsOnlyHttp200AndNeedsAReadableFile) {
  const std::string path = PathOf("a.txt");
  std::ofstream(path) << "x";
  const std::u16string file = platform::Utf8ToWide(path);
  struct Case {
    const char* what;
    std::u16string path;
    uint32_t user;
    int status;  // 0: no request expected
    int result;
  } cases[] = {
      {"a folder", platform::Utf8ToWide(dir_.string()), 501, 0, 0},
      {"a missing file", platform::Utf8ToWide(PathOf("gone.txt")), 501, 0, 0},
      {"an empty path", u"", 501, 0, 0},
      {"nobody logged in", file, 0, 0, 0},
      {"a server error", file, 501, 500, 0},
      {"not found", file, 501, 404, 0},
      {"created", file, 501, 201, 0},
      {"ok", file, 501, 200, 1},
  };
  for (const Case& c : cases) {
    maker_.ClearRequests();
    maker_.AddRoute("upload-ex", Reply::Status(c.status == 0 ? 200 : c.status, "<data/>"));
    login_.user_idx = c.user;
    EXPECT_EQ(UploadDocFileTo(fileUrl_, &login_, 1, 0, c.path.c_str(), u""), c.result) << c.what;
    EXPECT_EQ(maker_.requests().size(), c.status == 0 ? 0u : 1u) << c.what;
  }
}

TEST_F(DocUploadTest, SavesADocumentUnderTheLoginsCompanyWithItsFields) {
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(4321).Counts(0, 1, 0).ToReply());
  CURL* curl = curl_easy_init();
  const std::string url = ScriptApiUrl(ServiceBasesFrom(&settings_), kDocSaveKeyword);
  DocSaveFields f;
  f.docType = 6;
  f.leaveType = 2;
  f.title = u"휴가 신청";
  f.body = u"<p>본문</p>";
  f.costDetail = u"c\t1\n";
  f.costTotal = 5000000000.0;
  f.costSum2 = 12.5;
  f.payMethod = 3;
  f.startDate = {2024, 7, 0, 1, 9, 0, 0, 0};
  f.firstApproverIdx = 12;
  f.firstApproverName = u"이";
  f.approverCount = 2;
  f.approverIds = u".12.34.";
  f.approverFlags = u"ag";
  f.refererIds = u".56.";
  f.mode3 = 1;
  f.clientCompany = u"한빛";
  f.clientName = u"담당";
  int added = -1;
  EXPECT_EQ(SaveDocument(curl, url.c_str(), &settings_, &login_, f, &added), 4321u);
  EXPECT_EQ(added, 1);
  const RecordedRequest r = LastRequest();
  EXPECT_NE(r.path.find("erp/docs_up"), std::string::npos);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"co", "9"}, {"br", "2"}, {"op", "1"}, {"idx", "0"}, {"tp", "6"}, {"sub", "2"}, {"tit", "휴가 신청"},
           {"cts", "<p>본문</p>"}, {"cts2", "c\t1\n"}, {"money_type", "7"}, {"cost_unit", "7"}, {"cost_add", "1"},
           {"pay_type", "3"}, {"start_date", "2024-07-01 09:00:00"}, {"next_approver_idx", "12"},
           {"next_approver", "이"}, {"approver_cnt", "2"}, {"approver_ids", ".12.34."}, {"approve_states", "ag"},
           {"referer_ids", ".56."}, {"sent_state", "1"}, {"client_name", "담당"}, {"client_name2", "한빛"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  EXPECT_EQ(std::stod(r.Field("cost").value_or("0")), 5000000000.0);

  // An existing document is an update, under the company it names.
  f.docIndex = 4321;
  f.company = 15;
  f.branch = 4;
  SaveDocument(curl, url.c_str(), &settings_, &login_, f, nullptr);
  const RecordedRequest u = LastRequest();
  EXPECT_EQ(u.Field("op").value_or(""), "2");
  EXPECT_EQ(u.Field("idx").value_or(""), "4321");
  EXPECT_EQ(u.Field("co").value_or(""), "15");
  EXPECT_EQ(u.Field("br").value_or(""), "4");
  EXPECT_EQ(login_.com_idx, 9u);
  curl_easy_cleanup(curl);
}

TEST_F(DocUploadTest, ANonEditorCannotSaveADocument) {
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(1).ToReply());
  CURL* curl = curl_easy_init();
  const std::string url = ScriptApiUrl(ServiceBasesFrom(&settings_), kDocSaveKeyword);
  login_.level = 3;
  int added = -1;
  EXPECT_EQ(SaveDocument(curl, url.c_str(), &settings_, &login_, DocSaveFields{}, &added), 0u);
  EXPECT_EQ(added, 0);
  EXPECT_TRUE(api_.requests().empty());
  curl_easy_cleanup(curl);
}

TEST_F(DocUploadTest, VacationDaysComeAsBaseUsedAndAdded) {
  api_.AddRoute("erp/vacation_check", Reply::Ok("<data base_cnt=\"15\" added_cnt=\"2\" used_cnt=\"10.5\" "
                                                "remain_cnt=\"6.5\"><error num=\"0\"/></data>"));
  double first = -1, second = -1, third = -1;
  EXPECT_EQ(UserVacationDays(&settings_, &login_, 77, 2026, &first, &second, &third), 0);
  EXPECT_EQ(first, 15);
  EXPECT_EQ(second, 10.5);  // a half day is kept
  EXPECT_EQ(third, 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Field("uidx0").value_or(""), "77");
  EXPECT_EQ(r.Field("year").value_or(""), "2026");
}

}  // namespace
