// The issue list view against Debian's Redmine 5 under the shared test host:
// it reads projects, members and issues into its lists, its maps and the
// issue database, creates an issue with a file uploaded by the real curl
// program (the item dialog answered through the view's hook), saves a done
// ratio and deletes its own issue. The server starts once for the program.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../data_edit_dlg.h"
#include "gelphin_test_host.h"
#include "issue_view.h"
#include "message_boxes.h"
#include "real_redmine.h"
#include "rest_client.h"
#include "test_env.h"
#include "text_cipher.h"
#include "tinyxml.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MessageBoxes;
using korvath::testing::RealRedmine;
using olvesk::CDataEditDlg;
using olvesk::CIssueListView;

const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
const std::u16string kOlvesk = platform::Utf8ToWide(KV_OLVESK_PLUGIN);

class RedmineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    redmine = std::make_unique<RealRedmine>(korvath::testing::MakeTempDir("redmine"), KV_REDMINE_TEMPLATE_DIR);
    ready = redmine->Prepare(&error) && redmine->Start(&error, 120);
    if (ready)
      std::printf("[ redmine  ] prepared in %.1f s (%s), server answered %.1f s after its start\n",
                  redmine->prepare_seconds(), redmine->template_used() ? "database template" : "migrate and seed",
                  redmine->start_seconds());
  }
  void TearDown() override { redmine.reset(); }
  std::unique_ptr<RealRedmine> redmine;
  bool ready = false;
  std::string error;
};

RedmineEnvironment* const env =
    static_cast<RedmineEnvironment*>(::testing::AddGlobalTestEnvironment(new RedmineEnvironment));

// The settings' form of a credential for the run settings' cipher date.
std::string Encipher(const char* plain, const SYSTEMTIME& day) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* c = GfxCipherEncrypt2A(plain, key, &n, day.wYear, day.wMonth, day.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  std::string s = c ? c : "";
  std::free(c);
  return s;
}

template <size_t N>
void SetWide(WCHAR (&field)[N], const std::string& text) {
  const std::u16string w = platform::Utf8ToWide(text);
  ASSERT_LT(w.size(), N);
  std::copy(w.begin(), w.end(), field);
  field[w.size()] = 0;
}

template <size_t N>
void SetNarrow(char (&field)[N], const std::string& text) {
  ASSERT_LT(text.size(), N);
  std::memcpy(field, text.c_str(), text.size() + 1);
}

// What the item dialog hook saw and answers.
struct DialogAnswer {
  int calls = 0;
  std::u16string title = u"Upload & <check>";
  std::u16string content = u"첨부 파일 확인";
  int assignee = korvath::testing::kRealRedmineDeveloperId;
  std::vector<std::u16string> files;
  static INT_PTR Run(void* context, CDataEditDlg& dlg) {
    auto* self = static_cast<DialogAnswer*>(context);
    ++self->calls;
    dlg.m_strTitle = self->title.c_str();
    dlg.m_strContent = self->content.c_str();
    dlg.m_nAssigneeId = self->assignee;
    for (const std::u16string& f : self->files) dlg.AddAttachment(f.c_str());
    return IDOK;
  }
};

class OlveskRedmineTest : public gelphin_test::HostFixture<::testing::Test> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCurlReady);
    ASSERT_TRUE(env->ready) << env->error;
    folder_ = korvath::testing::MakeTempDir("olvesk-redmine");
    OpenHost();
    // The Redmine settings as the settings dialog stores them.
    // "Issue Web Root(RedMine)" of the settings dialog.
    settings_.issue_web_url2 = korvath::testing::HeapText(platform::Utf8ToWide(env->redmine->base_url()));
    settings_.issue_svr_type = olvesk::kRedmineServerType;
    settings_.mod_date = SYSTEMTIME{2025, 3, 0, 9, 0, 0, 0, 0};
    SetWide(settings_.issue_access_key, korvath::testing::kRealRedmineDeveloperKey);
    const std::string user = Encipher(korvath::testing::kRealRedmineDeveloperLogin, settings_.mod_date);
    const std::string password = Encipher(korvath::testing::kRealRedmineDeveloperPassword, settings_.mod_date);
    SetWide(settings_.issue_svr_uid, user);
    SetWide(settings_.issue_svr_pwd, password);
    SetNarrow(user_.issue_svr_uid, user);
    SetNarrow(user_.issue_svr_pwd, password);
    // The folder of Debian's curl program.
    const std::u16string bin = u"/usr/bin/";
    std::copy(bin.begin(), bin.end(), search_.text1);
    search_.text1[bin.size()] = 0;
    // The issue database the frame lends the view.
    ASSERT_EQ(sqlite3_open((folder_ + "/issues.db").c_str(), &db_), SQLITE_OK);
    shared_.m_db = db_;
    ASSERT_TRUE(LoadPlugin(kOlvesk));
    ASSERT_EQ(CreatePluginModules(nullptr), 1);
    view_ = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view_, nullptr);
    view_->m_pfnEditDialogHook = &DialogAnswer::Run;
    view_->m_pEditDialogHookContext = &dialog_;
  }
  void TearDown() override {
    CloseHost();
    std::free(settings_.issue_web_url2);
    settings_.issue_web_url2 = nullptr;
    if (db_) sqlite3_close(db_);
  }

  // One column of the rows of a query.
  std::vector<std::string> Column(const char* sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);
    return out;
  }

  RestClient::response Get(const std::string& path) {
    RestClient rc;
    rc.setRedmineAccessKeyA(korvath::testing::kRealRedmineAdminKey);
    return rc.get((env->redmine->base_url() + path).c_str(), nullptr, "application/xml", nullptr, nullptr);
  }

  // The issue list's rows by issue id (rows without one left out).
  std::map<int, CMyReportRecordBase*> IssueRows() {
    std::map<int, CMyReportRecordBase*> out;
    CXTPReportRecords* records = view_->m_wndIssues.GetRecords();
    for (int i = 0; records && i < records->GetCount(); ++i)
      if (auto* r = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i)); r && r->GetNumberValue(1) > 0)
        out[static_cast<int>(r->GetNumberValue(1))] = r;
    return out;
  }
  // The ids of the issues of project 1 on the server.
  std::vector<int> ServerIssueIds() {
    std::vector<int> ids;
    const auto r = Get("issues.xml?project_id=1&status_id=*&limit=100");
    TiXmlDocument doc;
    doc.Parse(r.body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = doc.RootElement();
    for (const TiXmlElement* e = root ? root->FirstChildElement("issue") : nullptr; e;
         e = e->NextSiblingElement("issue"))
      if (const TiXmlElement* id = e->FirstChildElement("id"); id && id->GetText())
        ids.push_back(std::atoi(id->GetText()));
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  std::string folder_;
  sqlite3* db_ = nullptr;
  CIssueListView* view_ = nullptr;
  DialogAnswer dialog_;
};

namespace kt = korvath::testing;

TEST_F(OlveskRedmineTest, ReadsProjectsMembersAndIssuesIntoTheListsAndTheStore) {
  // The start-up read the current user behind the credentials and the key.
  EXPECT_EQ(CIssueListView::IssueTrackerUserId(user_), kt::kRealRedmineDeveloperId);
  EXPECT_EQ(std::string(user_.issue_server), env->redmine->base_url());

  view_->FetchRedmineProjects();
  // The developer sees both projects: the root row and one row each.
  ASSERT_EQ(view_->m_mapProjects.size(), 2u);
  EXPECT_EQ(std::u16string(view_->m_mapProjects[kt::kRealRedminePublicProject]), u"Korvath");
  EXPECT_EQ(std::u16string(view_->m_mapProjects[kt::kRealRedminePrivateProject]), u"Olvesk");
  EXPECT_EQ(view_->m_wndProjects.GetRecords()->GetCount(), 1);
  EXPECT_EQ(view_->m_wndProjects.GetRecords()->GetAt(0)->GetChilds()->GetCount(), 2);
  EXPECT_EQ(Column("SELECT code FROM WX_PROJECT ORDER BY code"), (std::vector<std::string>{"korvath", "olvesk"}));

  // Members: the developer, the group under its own id, and the group's user
  // as Redmine lists it (an inherited membership of its own).
  vexa_string_map_t* members = view_->FetchProjectMembers(kt::kRealRedminePublicProject);
  ASSERT_NE(members, nullptr);
  std::map<int, std::u16string> names;
  for (const auto& [id, name] : *members) names[static_cast<int>(id)] = name;
  EXPECT_EQ(names, (std::map<int, std::u16string>{{kt::kRealRedmineDeveloperId, u"지수 김"},
                                                  {kt::kRealRedmineReporterId, u"하늘 이"},
                                                  {kt::kRealRedmineGroupId, u"개발팀"}}));

  const std::vector<int> server = ServerIssueIds();
  ASSERT_FALSE(server.empty());
  EXPECT_EQ(view_->FetchRedmineIssues(0, kt::kRealRedminePublicProject, 100, 1, u""), static_cast<int>(server.size()));
  std::vector<int> listed;
  for (const auto& [id, row] : IssueRows()) listed.push_back(id);
  EXPECT_EQ(listed, server);
  CMyReportRecordBase* seeded = IssueRows()[kt::kRealRedmineSeedIssue];
  ASSERT_NE(seeded, nullptr);
  EXPECT_EQ(std::u16string(seeded->GetTextValue(9).GetString()), u"First issue");
  // The author's issues are counted for the chart.
  ASSERT_TRUE(view_->m_mapMemberScores.count(kt::kRealRedmineDeveloperId));
  EXPECT_GE(view_->m_mapMemberScores[kt::kRealRedmineDeveloperId]->count, 1);
  // And the store holds the issues under their Redmine numbers.
  std::vector<int> stored;
  for (const std::string& key : Column("SELECT issue_key FROM WX_PROJECT_ISSUE"))
    stored.push_back(std::atoi(key.c_str()));
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, server);
}

TEST_F(OlveskRedmineTest, CreatesWithAFileThroughCurlThenSavesTheDoneRatioAndDeletesIt) {
  MessageBoxes boxes;
  view_->FetchRedmineProjects();
  view_->FetchProjectMembers(kt::kRealRedminePublicProject);
  view_->m_nCurProject = kt::kRealRedminePublicProject;
  const std::string bytes("\x89PNG\r\n\x1a\n\0olvesk", 15);
  const std::string file = kt::WriteFile(folder_ + "/capture.png", bytes);
  dialog_.files = {platform::Utf8ToWide(file)};
  const std::vector<int> before = ServerIssueIds();

  view_->CreateRedmineIssue();
  ASSERT_EQ(dialog_.calls, 1);
  const std::vector<int> after = ServerIssueIds();
  ASSERT_EQ(after.size(), before.size() + 1);
  const int id = after.back();
  {
    const auto r = Get("issues/" + std::to_string(id) + ".xml?include=attachments");
    ASSERT_EQ(r.code, 200);
    TiXmlDocument doc;
    doc.Parse(r.body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* issue = doc.RootElement();
    ASSERT_NE(issue, nullptr) << r.body;
    EXPECT_STREQ(issue->FirstChildElement("subject")->GetText(), "Upload & <check>");
    const TiXmlElement* author = issue->FirstChildElement("author");
    ASSERT_NE(author, nullptr);
    EXPECT_STREQ(author->Attribute("id"), "5");
    const TiXmlElement* atts = issue->FirstChildElement("attachments");
    const TiXmlElement* a = atts ? atts->FirstChildElement("attachment") : nullptr;
    ASSERT_NE(a, nullptr) << r.body;  // the curl program's upload reached the issue
    EXPECT_STREQ(a->FirstChildElement("filesize")->GetText(), std::to_string(bytes.size()).c_str());
    EXPECT_STREQ(a->FirstChildElement("content_type")->GetText(), "image/png");
    EXPECT_STREQ(a->FirstChildElement("description")->GetText(), "설명");
    // The file's own name, without its folder.
    const std::string name = a->FirstChildElement("filename")->GetText();
    EXPECT_TRUE(name.size() >= 11 && name.compare(name.size() - 11, 11, "capture.png") == 0) << name;
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
  }
  // The view's refresh shows it.
  std::map<int, CMyReportRecordBase*> rows = IssueRows();
  ASSERT_TRUE(rows.count(id));

  // Done ratio: the modified row is put, and the server keeps it.
  rows[id]->SetNumberValue(28, 60);
  rows[id]->SetModified(1, 0, -1);
  EXPECT_EQ(view_->SaveIssueDoneRatios(), 1);
  {
    const auto r = Get("issues/" + std::to_string(id) + ".xml");
    EXPECT_NE(r.body.find("<done_ratio>60</done_ratio>"), std::string::npos) << r.body;
  }

  // Delete: the issue of another author is skipped, the own one goes.
  view_->FetchRedmineIssues(0, kt::kRealRedminePublicProject, 100, 1, u"");
  rows = IssueRows();
  ASSERT_TRUE(rows.count(id));
  view_->m_wndIssues.GetSelectedRows()->Clear();
  for (int i = 0; i < view_->m_wndIssues.GetRows()->GetCount(); ++i) {
    CXTPReportRow* row = view_->m_wndIssues.GetRows()->GetAt(i);
    if (row->GetRecord() == rows[id]) view_->m_wndIssues.GetSelectedRows()->Add(row);
  }
  ASSERT_EQ(view_->m_wndIssues.GetSelectedRows()->GetCount(), 1);
  view_->m_nFocusList = olvesk::kIssueListId;
  boxes.answers = {IDYES};
  view_->DeleteSelectedIssues();
  EXPECT_EQ(Get("issues/" + std::to_string(id) + ".xml").code, 404);
  EXPECT_EQ(ServerIssueIds(), before);
  EXPECT_EQ(boxes.Last(), u"Item Deleted : 1 (SKipped : 0, Failed : 0)");
  EXPECT_FALSE(IssueRows().count(id));
}

}  // namespace
