// The document contents download: documents and their entries merged into
// WX_DOCUMENTS and WX_DOCUMENT_TOC (made when missing), the second download
// that updates without touching the kept columns, the read-only run without
// a database, and the requests that are refused.
#include <gtest/gtest.h>

#include <string>

#include "doc_toc_exchange.h"
#include "exchange_test_util.h"

namespace {

using exchange_test::ExchangeDb;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;

// Two documents (the second without an English title, the third with idx 0)
// and two contents entries.
const char kFirst[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<data ver=\"17\" token=\"t\"><error num=\"0\"/>\n"
    "<groups base_url=\"http://x\">\n"
    "  <group idx=\"5\" seq_num=\"1\" co=\"3\" ref_doc_num=\"R-1\" project_idx=\"8\" base_year=\"2024\" "
    "agency_idx=\"2\" approval_group_idx=\"4\" app_idx=\"6\" user_idx=\"77\" ref_idx=\"9\" "
    "uname=\"\xEA\xB9\x80\" doc_cate=\"1\" doc_group=\"2\" doc_type=\"3\" doc_num=\"D-5\" doc_id=\"doc5\" "
    "type_idx=\"7\" doc_seq=\"11\" sector=\"12\" toc_idx=\"13\" toc_cnt=\"14\" title=\"Plan\" title_eng=\"Plan E\" "
    "title_draft=\"Draft\"/>\n"
    "  <group idx=\"6\" co=\"3\" agency_idx=\"2\" title=\"\xEC\xA0\x9C\xEB\xAA\xA9\"/>\n"
    "  <group idx=\"0\" co=\"3\" title=\"nameless\"/>\n"
    "</groups>\n"
    "<items>\n"
    "  <item idx=\"40\" doc_idx=\"5\" co=\"3\" project_idx=\"8\" app_idx=\"6\" seq_num=\"1\" seq_id=\"1.1\" "
    "title=\"Scope\" cts=\"line1&#10;line2\" content_draft=\"dr\" content_merged=\"merged\" "
    "content_backup=\"backup\" reg_date=\"2023-12-14 10:20:30\" mod_date=\"20240102\" author_idx=\"21\" "
    "editor_idx=\"22\" is_editing=\"1\" status=\"2\" auth_user_ids=\"1,2\" auth_user_names=\"a,b\" "
    "agency_idx=\"2\" parent_idx=\"39\" depth=\"2\" level=\"3\" group_idx=\"31\" group_pos=\"4\"/>\n"
    "  <item idx=\"41\" doc_idx=\"5\" co=\"3\" agency_idx=\"2\" title=\"Terms\" title_eng=\"Terms E\"/>\n"
    "</items></data>";

// The same entries changed everywhere: the update must take only its columns.
const char kSecond[] =
    "<data ver=\"18\"><groups>\n"
    "  <group idx=\"5\" seq_num=\"2\" co=\"3\" ref_doc_num=\"R-2\" project_idx=\"99\" base_year=\"2025\" "
    "agency_idx=\"2\" app_idx=\"16\" uname=\"Lee\" doc_num=\"D-6\" toc_cnt=\"15\" title=\"Plan 2\" "
    "title_draft=\"Draft 2\"/>\n"
    "</groups><items>\n"
    "  <item idx=\"40\" doc_idx=\"5\" co=\"3\" project_idx=\"99\" app_idx=\"16\" seq_num=\"5\" seq_id=\"2.1\" "
    "title=\"Scope 2\" cts=\"new\" content_draft=\"dr2\" content_merged=\"CHANGED\" content_backup=\"CHANGED\" "
    "reg_date=\"2030-01-01\" mod_date=\"2030-01-01\" author_idx=\"31\" editor_idx=\"32\" is_editing=\"0\" "
    "status=\"9\" auth_user_ids=\"CHANGED\" auth_user_names=\"CHANGED\" agency_idx=\"2\" parent_idx=\"1\" "
    "depth=\"9\" level=\"9\" group_idx=\"41\" group_pos=\"5\"/>\n"
    "</items></data>";

class DocTocDownloadTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    ASSERT_TRUE(db_.ok());
  }
  std::string Url() const { return api_.url("/api/doc/toc-list.aspx?co=3"); }
  int Download(sqlite3* db, int* last, DWORD* version, const char* url = nullptr) {
    const std::string u = Url();
    return GfxDocTocDataDownload(db, url ? url : u.c_str(), &user_, last, 2, 0, 6, version, 0, u"key1", u"api-user", 77,
                                 12);
  }
  long long Count(const char* table) { return db_.sql().Int(std::string("SELECT count(*) FROM ") + table); }
  ExchangeDb db_{"doctoc_download"};
  login_info_s user_ = exchange_test::MakeUser();
};

TEST_F(DocTocDownloadTest, FirstDownloadMakesTheTablesAndStoresEveryColumn) {
  ASSERT_EQ(Count("sqlite_master WHERE name IN ('WX_DOCUMENTS', 'WX_DOCUMENT_TOC')"), 0);
  api_.AddRoute("toc-list", Reply::Ok(kFirst));
  int last = -5;
  DWORD version = 0;
  EXPECT_EQ(Download(db_.handle(), &last, &version), 5);
  EXPECT_EQ(last, 6);  // the idx-0 document that follows does not count
  EXPECT_EQ(version, 17u);

  const auto request = LastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/api/doc/toc-list.aspx");
  EXPECT_EQ(request.query, "co=3");
  EXPECT_EQ(request.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  EXPECT_EQ(request.Header("X-TARVEL-API-Key").value_or(""), "key1");
  EXPECT_EQ(request.Header("X-TARVEL-API-User").value_or(""), "api-user");
  EXPECT_EQ(request.Header("X-TARVEL-API-UserIndex").value_or(""), "77");
  EXPECT_EQ(request.Header("X-TARVEL-API-Token").value_or(""), "12");

  auto& sql = db_.sql();
  EXPECT_EQ(Count("WX_DOCUMENTS"), 3);
  EXPECT_EQ(Count("WX_DOCUMENT_TOC"), 2);
  EXPECT_EQ(sql.Text("SELECT idx||'|'||seq_num||'|'||com_idx||'|'||ref_doc_num||'|'||project_idx||'|'||base_year||'|'"
                     "||agency_idx||'|'||approval_group_idx||'|'||app_idx||'|'||user_idx||'|'||ref_idx||'|'||user_name"
                     "||'|'||doc_cate||'|'||doc_group||'|'||doc_type||'|'||doc_num||'|'||doc_id||'|'||type_idx||'|'||"
                     "doc_seq||'|'||sector||'|'||toc_idx||'|'||toc_cnt||'|'||title||'|'||title_eng||'|'||title_draft "
                     "FROM WX_DOCUMENTS WHERE idx = 5"),
            "5|1|3|R-1|8|2024|2|4|6|77|9|\xEA\xB9\x80|1|2|3|D-5|doc5|7|11|12|13|14|Plan|Plan E|Draft");
  // No English title: the title stands in for it.
  EXPECT_EQ(sql.Text("SELECT title||'|'||title_eng||'|'||doc_num||'|'||toc_cnt FROM WX_DOCUMENTS WHERE idx = 6"),
            "\xEC\xA0\x9C\xEB\xAA\xA9|\xEC\xA0\x9C\xEB\xAA\xA9||0");
  EXPECT_EQ(sql.Text("SELECT idx||'|'||doc_idx||'|'||com_idx||'|'||project_idx||'|'||app_idx||'|'||seq_num||'|'||"
                     "seq_id||'|'||title||'|'||title_eng||'|'||content||'|'||content_draft||'|'||content_merged||'|'||"
                     "content_backup||'|'||reg_date||'|'||mod_date||'|'||author_idx||'|'||editor_idx||'|'||is_editing"
                     "||'|'||status||'|'||auth_user_ids||'|'||auth_user_names||'|'||agency_idx||'|'||parent_idx||'|'"
                     "||depth||'|'||level||'|'||group_idx||'|'||group_pos FROM WX_DOCUMENT_TOC WHERE idx = 40"),
            "40|5|3|8|6|1|1.1|Scope|Scope|line1\nline2|dr|merged|backup|2023-12-14|2024-01-02|21|22|1|2|1,2|a,b|2|"
            "39|2|3|31|4");
  EXPECT_EQ(sql.Text("SELECT title_eng||'|'||content||'|'||reg_date FROM WX_DOCUMENT_TOC WHERE idx = 41"),
            "Terms E||0000-00-00");
}

TEST_F(DocTocDownloadTest, SecondDownloadUpdatesInPlaceAndKeepsUntouchedColumns) {
  api_.AddSequence("toc-list", {Reply::Ok(kFirst), Reply::Ok(kSecond)});
  ASSERT_EQ(Download(db_.handle(), nullptr, nullptr), 5);
  int last = 0;
  DWORD version = 0;
  EXPECT_EQ(Download(db_.handle(), &last, &version), 2);
  EXPECT_EQ(last, 5);
  EXPECT_EQ(version, 18u);

  auto& sql = db_.sql();
  EXPECT_EQ(Count("WX_DOCUMENTS"), 3);
  EXPECT_EQ(Count("WX_DOCUMENT_TOC"), 2);
  // A document takes every column but its keys and project.
  EXPECT_EQ(sql.Text("SELECT seq_num||'|'||ref_doc_num||'|'||project_idx||'|'||base_year||'|'||app_idx||'|'||"
                     "user_name||'|'||doc_num||'|'||toc_cnt||'|'||title||'|'||title_eng||'|'||title_draft||'|'||"
                     "approval_group_idx||'|'||doc_id FROM WX_DOCUMENTS WHERE idx = 5"),
            "2|R-2|8|2025|16|Lee|D-6|15|Plan 2|Plan 2|Draft 2|0|");
  // An entry takes its placement, titles, contents, people and state only.
  EXPECT_EQ(sql.Text("SELECT app_idx||'|'||group_idx||'|'||group_pos||'|'||seq_num||'|'||seq_id||'|'||title||'|'||"
                     "title_eng||'|'||content||'|'||content_draft||'|'||author_idx||'|'||editor_idx||'|'||is_editing"
                     "||'|'||status FROM WX_DOCUMENT_TOC WHERE idx = 40"),
            "16|41|5|5|2.1|Scope 2|Scope 2|new|dr2|31|32|0|9");
  EXPECT_EQ(sql.Text("SELECT project_idx||'|'||content_merged||'|'||content_backup||'|'||reg_date||'|'||mod_date||'|'"
                     "||auth_user_ids||'|'||auth_user_names||'|'||parent_idx||'|'||depth||'|'||level FROM "
                     "WX_DOCUMENT_TOC WHERE idx = 40"),
            "8|merged|backup|2023-12-14|2024-01-02|1,2|a,b|39|2|3");
  EXPECT_EQ(sql.Text("SELECT title FROM WX_DOCUMENT_TOC WHERE idx = 41"), "Terms");
}

TEST_F(DocTocDownloadTest, OtherCompanyOrAgencyRowsAreNotTaken) {
  ASSERT_TRUE(db_.sql().Exec(kDocTocDocumentsTableSql));
  ASSERT_TRUE(db_.sql().Exec(kDocTocEntriesTableSql));
  ASSERT_TRUE(db_.sql().Exec(
      "INSERT INTO WX_DOCUMENTS (idx, com_idx, agency_idx, title) VALUES (5, 9, 2, 'other company'), "
      "(5, 3, 7, 'other agency');"
      "INSERT INTO WX_DOCUMENT_TOC (idx, doc_idx, com_idx, agency_idx, title) VALUES (40, 5, 9, 2, 'other company')"));
  api_.AddRoute("toc-list", Reply::Ok(kFirst));
  EXPECT_EQ(Download(db_.handle(), nullptr, nullptr), 5);
  auto& sql = db_.sql();
  EXPECT_EQ(sql.Text("SELECT group_concat(title, ',') FROM (SELECT title FROM WX_DOCUMENTS WHERE idx = 5 ORDER BY "
                     "com_idx, agency_idx)"),
            "Plan,other agency,other company");
  EXPECT_EQ(sql.Text("SELECT group_concat(title, ',') FROM (SELECT title FROM WX_DOCUMENT_TOC WHERE idx = 40 ORDER BY "
                     "com_idx)"),
            "Scope,other company");
}

TEST_F(DocTocDownloadTest, WithoutADatabaseTheReplyIsOnlyCounted) {
  api_.AddRoute("toc-list", Reply::Ok(kFirst));
  int last = 0;
  DWORD version = 0;
  EXPECT_EQ(Download(nullptr, &last, &version), 5);
  EXPECT_EQ(last, 6);
  EXPECT_EQ(version, 17u);
  EXPECT_EQ(api_.request_count(), 1u);
  EXPECT_EQ(Count("sqlite_master WHERE name = 'WX_DOCUMENTS'"), 0);
}

TEST_F(DocTocDownloadTest, RefusedRequestsAndFailedRepliesGiveZero) {
  struct Case {
    const char* name;
    const char* url;  // null: the stand-in's script
    int level;
    const char* body;  // null: no route (404, empty)
    size_t requests;
    DWORD version;
  };
  const Case cases[] = {
      {"null url", "<null>", 80, kFirst, 0, 0},
      {"empty url", "", 80, kFirst, 0, 0},
      {"file url", "file:///etc/passwd", 80, kFirst, 0, 0},
      {"level 79", nullptr, 79, kFirst, 0, 0},
      {"no body", nullptr, 80, nullptr, 1, 0},
      {"not xml", nullptr, 80, "<data ver=\"3\"><groups>", 1, 0},
      {"dtd", nullptr, 80, "<!DOCTYPE data [<!ENTITY a \"b\">]><data ver=\"3\"/>", 1, 0},
      {"error reply", nullptr, 80, "<data ver=\"3\"><error num=\"4\"/><groups><group idx=\"1\"/></groups></data>", 1,
       static_cast<DWORD>(-1)},
      {"other root", nullptr, 80, "<result ver=\"3\"/>", 1, static_cast<DWORD>(-1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.ClearRoutes();
    api_.ClearRequests();
    if (c.body) api_.AddRoute("toc-list", Reply::Ok(c.body));
    user_.level = c.level;
    int last = -1;
    DWORD version = 99;
    const std::string url = c.url ? c.url : Url();
    const char* u = c.url && std::string(c.url) == "<null>" ? nullptr : url.c_str();
    EXPECT_EQ(GfxDocTocDataDownload(db_.handle(), u, &user_, &last, 2, 0, 6, &version, 0, nullptr, nullptr), 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(version, c.version);
    if (c.requests) api_.WaitForRequests(c.requests, std::chrono::seconds(5));
    EXPECT_EQ(api_.request_count(), c.requests);
  }
  EXPECT_EQ(GfxDocTocDataDownload(db_.handle(), Url().c_str(), nullptr, nullptr, 0, 0, 0, nullptr, 0, nullptr, nullptr),
            0);
  EXPECT_EQ(Count("sqlite_master WHERE name = 'WX_DOCUMENTS'"), 0);
}

TEST(DocTocReplyTest, ReadsCp949AndSkipsNonItemSiblingsOnlyBeforeTheFirst) {
  // "제목" in CP949; the list starts at the first "item" and takes every
  // element after it.
  const std::string bytes =
      "<data ver=\"2\"><items><note idx=\"1\"/><item idx=\"2\" title=\"\xC1\xA6\xB8\xF1\"/><other idx=\"3\"/>"
      "</items></data>";
  const kv_authoring::DocTocReply reply = kv_authoring::ReadDocTocReply(bytes);
  ASSERT_EQ(reply.state, kv_authoring::DocTocReply::kList);
  ASSERT_EQ(reply.entries.size(), 2u);
  EXPECT_EQ(reply.entries[0].idx, 2);
  EXPECT_EQ(reply.entries[0].title, "\xEC\xA0\x9C\xEB\xAA\xA9");
  EXPECT_EQ(reply.entries[1].idx, 3);
  EXPECT_EQ(reply.version, 2u);
}

}  // namespace
