// The issue list view's Redmine reads, made under the host from the staged
// plug-in, against the Redmine stand-in (one server for the whole program)
// and a real SQLite issue database: the request set-up, the current user,
// the assignee options, the projects and members read page by page, the
// issues with their member counts and their copy in the store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app_run_setting.h"
#include "gelphin_test_host.h"
#include "issue_records.h"
#include "issue_view.h"
#include "redmine_server.h"
#include "test_helpers.h"
#include "text_cipher.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::RedmineServer;
using korvath::testing::Reply;
using korvath::testing::W;
using korvath::testing::WebApiStandIn;
using olvesk::CIssueListView;
using olvesk::KeySource;

const std::u16string kOlvesk = platform::Utf8ToWide(KV_OLVESK_PLUGIN);
const char kLoginKey[] = "5555555555aaaaaaaaaa5555555555aaaaaaaaaa";  // the developer's
const SYSTEMTIME kCipherDay{2025, 3, 0, 9, 0, 0, 0, 0};

// One stand-in with the Redmine server for the program; projects and members
// for the paging cases are added once.
WebApiStandIn* g_api = nullptr;
RedmineServer* g_redmine = nullptr;
constexpr int kManyProjectsFirst = 100;  // ids 100..229: 130 more projects (133 with the seeded)
constexpr int kPagedProject = 100;       // 130 members (users 1000..1129)

class RedmineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    g_api = new WebApiStandIn();
    ASSERT_TRUE(g_api->Start());
    g_redmine = new RedmineServer(*g_api);
    g_redmine->Seed();
    for (int i = 0; i < 130; ++i) {
      korvath::testing::RedmineProject p;
      p.id = kManyProjectsFirst + i;
      p.identifier = "bulk" + std::to_string(i);
      p.name = "대량 " + std::to_string(i);
      g_redmine->AddProject(p);
      korvath::testing::RedmineUser u;
      u.id = 1000 + i;
      u.login = "u" + std::to_string(i);
      u.firstname = "F" + std::to_string(i);
      u.lastname = "L";
      g_redmine->AddUser(u);
      korvath::testing::RedmineMembership m;
      m.project_id = kPagedProject;
      m.user_id = u.id;
      m.roles = {{3, "Developer"}};
      g_redmine->AddMembership(m);
    }
  }
  void TearDown() override {
    delete g_redmine;
    delete g_api;
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RedmineEnvironment);

std::string Encipher(const char* plain) {
  char key[128] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* c =
      GfxCipherEncrypt2A(plain, key, &n, kCipherDay.wYear, kCipherDay.wMonth, kCipherDay.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  std::string s = c ? c : "";
  std::free(c);
  return s;
}

template <size_t N>
void SetW(WCHAR (&field)[N], const std::u16string& text) {
  std::fill(std::begin(field), std::end(field), 0);
  std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

class OlveskReadsViewTest : public gelphin_test::HostFixture<::testing::Test> {
 protected:
  void SetUp() override {
    OpenHost();
    LoginAs(3, 21, 9, u"lead", u"Tarvel");
    UseRedmine(g_redmine->base_url());
    ASSERT_TRUE(LoadPlugin(kOlvesk));
    ASSERT_GE(CreatePluginModules("issue.manage"), 1);
    view_ = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view_, nullptr);
    view_->m_pLogin = &user_;
    view_->m_pAppSettings = &settings_;
    // The start-up took the key into the login record; the tests' own again.
    UseRedmine(g_redmine->base_url());
    char dir[] = "/tmp/olvesk_reads_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    ASSERT_EQ(sqlite3_open((dir_ + "/issues.db").c_str(), &db_), SQLITE_OK);
    view_->m_pIssueDb = db_;
    g_redmine->ClearCalls();
    g_api->ClearRequests();
  }
  void TearDown() override {
    if (view_) view_->m_pIssueDb = nullptr;
    CloseHost();
    std::free(settings_.issue_web_url2);
    settings_.issue_web_url2 = nullptr;
    sqlite3_close(db_);
    std::system(("rm -rf " + dir_).c_str());
  }
  // The run settings of a Red Mine server at `base`: URL, mode 2, the access
  // key and the developer's enciphered credentials.
  void UseRedmine(const std::string& base) {
    std::free(settings_.issue_web_url2);
    settings_.issue_web_url2 = korvath::testing::HeapText(W(base));
    settings_.issue_svr_type = 2;
    settings_.mod_date = kCipherDay;
    SetW(settings_.issue_access_key, W(korvath::testing::kRedmineAdminKey));
    SetW(settings_.issue_svr_uid, W(Encipher("jskim")));
    SetW(settings_.issue_svr_pwd, W(Encipher("pw5")));
    std::snprintf(user_.issue_access_key, sizeof user_.issue_access_key, "%s", kLoginKey);
    std::snprintf(user_.issue_server, sizeof user_.issue_server, "%s", base.c_str());
  }
  int Count(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }
  std::vector<std::string> Calls(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& c : g_redmine->calls())
      if (c.path == path) out.push_back(c.query);
    return out;
  }
  CXTPReportRecordItemEditOptions* Options(int column) {
    CXTPReportColumn* c = view_->m_wndIssues.GetColumns()->Find(column);
    return c ? c->GetEditOptions() : nullptr;
  }
  int OptionCount(int column) {
    CXTPReportRecordItemEditOptions* o = Options(column);
    return o ? o->GetConstraints()->GetCount() : -1;
  }
  CIssueListView* view_ = nullptr;
  std::string dir_;
  sqlite3* db_ = nullptr;
};

TEST_F(OlveskReadsViewTest, RequestSetUpKeysAndCredentials) {
  struct Case {
    int mode;
    KeySource keys;
    const char* header;  // null: none
  } cases[] = {
      {2, KeySource::kLoginRecord, kLoginKey}, {2, KeySource::kRunSettings, korvath::testing::kRedmineAdminKey},
      {2, KeySource::kNone, nullptr},          {1, KeySource::kLoginRecord, nullptr},
      {1, KeySource::kRunSettings, nullptr},   {3, KeySource::kRunSettings, nullptr}};
  for (const Case& c : cases) {
    settings_.issue_svr_type = static_cast<BYTE>(c.mode);
    g_api->ClearRequests();
    const RestClient::response r = view_->RedmineGet(g_redmine->base_url() + "users/current.xml", c.keys);
    ASSERT_EQ(g_api->requests().size(), 1u);
    const RecordedRequest q = g_api->requests().back();
    const auto key = q.Header("X-Redmine-API-Key");
    if (c.header)
      EXPECT_EQ(key.value_or("-"), c.header) << c.mode;
    else
      EXPECT_FALSE(key) << c.mode << " " << *key;
    EXPECT_EQ(q.Header("Content-Type").value_or(""), "application/xml");
    // The enciphered developer credentials, deciphered under the cipher date.
    EXPECT_EQ(q.Header("Authorization").value_or(""), "Basic anNraW06cHc1");
    EXPECT_EQ(r.code, 200);
  }
}

TEST_F(OlveskReadsViewTest, CurrentUserNameOnlyWhenEmpty) {
  LOGIN_INFO_SET_W(user_, user_name, u"");
  CIssueListView::SetIssueTrackerUserId(user_, 77);
  view_->FetchRedmineCurrentUser();
  EXPECT_EQ(LOGIN_INFO_GET_W(user_, user_name), u"김지수");  // the login record's key: the developer
  EXPECT_EQ(CIssueListView::IssueTrackerUserId(user_), korvath::testing::kRedmineDeveloperId);
  EXPECT_EQ(Calls("users/current.xml").size(), 1u);

  LOGIN_INFO_SET_W(user_, user_name, u"Lead");
  std::snprintf(user_.issue_access_key, sizeof user_.issue_access_key, "%s", korvath::testing::kRedmineOutsiderKey);
  view_->FetchRedmineCurrentUser();
  EXPECT_EQ(LOGIN_INFO_GET_W(user_, user_name), u"Lead");
  EXPECT_EQ(CIssueListView::IssueTrackerUserId(user_), korvath::testing::kRedmineOutsiderId);

  // A refused request leaves only the zeroed id; no URL asks nothing.
  std::snprintf(user_.issue_access_key, sizeof user_.issue_access_key, "%s", "unknown");
  SetW(settings_.issue_svr_pwd, W(Encipher("wrong")));
  view_->FetchRedmineCurrentUser();
  EXPECT_EQ(CIssueListView::IssueTrackerUserId(user_), 0);
  EXPECT_EQ(LOGIN_INFO_GET_W(user_, user_name), u"Lead");
  user_.issue_server[0] = 0;
  g_redmine->ClearCalls();
  view_->FetchRedmineCurrentUser();
  EXPECT_TRUE(g_redmine->calls().empty());
}

TEST_F(OlveskReadsViewTest, UsersFillAssigneeOptionsAndRefusalFallsBackToMembers) {
  std::snprintf(user_.issue_access_key, sizeof user_.issue_access_key, "%s", korvath::testing::kRedmineAdminKey);
  ASSERT_NE(Options(35), nullptr);
  Options(35)->m_bConstraintEdit = FALSE;
  EXPECT_EQ(view_->FetchRedmineUsers(100, 1), 100);  // 4 seeded and 130 added, first page of 100
  EXPECT_FALSE(Options(35)->m_bConstraintEdit);      // only 19 and 21 become strict
  ASSERT_EQ(Calls("users.xml").size(), 1u);
  EXPECT_EQ(Calls("users.xml")[0], "offset=0&limit=100");
  for (int column : {19, 21, 35}) EXPECT_EQ(OptionCount(column), 100) << column;
  EXPECT_TRUE(Options(19)->m_bConstraintEdit);
  EXPECT_TRUE(Options(21)->m_bConstraintEdit);
  ASSERT_NE(Options(35)->FindConstraint(DWORD(5)), nullptr);
  EXPECT_EQ(std::u16string(Options(35)->FindConstraint(DWORD(5))->m_strConstraint.GetString()), u"김지수");
  EXPECT_FALSE(view_->m_bUsersRefused);

  // The developer's key may not list users (403): the options stay empty
  // until a project's members fill them.
  std::snprintf(user_.issue_access_key, sizeof user_.issue_access_key, "%s", kLoginKey);
  EXPECT_EQ(view_->FetchRedmineUsers(100, 1), 0);
  EXPECT_TRUE(view_->m_bUsersRefused);
  for (int column : {19, 21, 35}) EXPECT_EQ(OptionCount(column), 0) << column;
  vexa_string_map_t* members = view_->FetchProjectMembers(korvath::testing::kRedminePublicProject);
  ASSERT_EQ(members, &view_->m_mapMembers);
  EXPECT_EQ(members->size(), 2u);
  for (int column : {19, 21, 35}) EXPECT_EQ(OptionCount(column), 2) << column;
  EXPECT_NE(Options(19)->FindConstraint(DWORD(korvath::testing::kRedmineGroupId)), nullptr);
  EXPECT_TRUE(Options(21)->m_bConstraintEdit);

  // With the users read, the members leave the options alone.
  std::snprintf(user_.issue_access_key, sizeof user_.issue_access_key, "%s", korvath::testing::kRedmineAdminKey);
  view_->FetchRedmineUsers(100, 1);
  view_->FetchProjectMembers(korvath::testing::kRedminePublicProject);
  EXPECT_EQ(OptionCount(19), 100);
}

TEST_F(OlveskReadsViewTest, ProjectsPagedIntoListMapOptionsAndStore) {
  EXPECT_EQ(view_->FetchRedmineProjects(), 0);
  // Past Redmine's default of 25 and its cap of 100: two pages of 100.
  const auto q = Calls("projects.xml");
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0], "offset=0&limit=100");
  EXPECT_EQ(q[1], "offset=100&limit=100");
  CXTPReportRecords* top = view_->m_wndProjects.GetRecords();
  ASSERT_EQ(top->GetCount(), 1);
  auto* root = static_cast<olvesk::CProjectRptCtlRecord*>(top->GetAt(0));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetProjectId(), 0);
  EXPECT_EQ(std::u16string(root->GetName().GetString()), u"프로젝트");
  EXPECT_EQ(root->GetChilds()->GetCount(), 132);  // the seeded two and the 130 added
  EXPECT_TRUE(root->IsExpanded());
  EXPECT_EQ(view_->m_mapProjects.size(), 132u);
  EXPECT_EQ(std::u16string(view_->m_mapProjects[kManyProjectsFirst + 129]), u"대량 129");
  EXPECT_EQ(OptionCount(3), 132);
  EXPECT_TRUE(Options(3)->m_bConstraintEdit);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE is_valid = 1 AND com_idx = 0"), 132);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE code = 'bulk7' AND title = '대량 7'"), 1);
}

// A scripted server: the second page of projects fails.
TEST_F(OlveskReadsViewTest, ProjectStoreInvalidatedOnlyAfterCompleteRead) {
  WebApiStandIn api;
  ASSERT_TRUE(api.Start());
  UseRedmine(api.base_url() + "/");
  auto page = [](int first, int count, int total) {
    std::string xml = "<projects total_count=\"" + std::to_string(total) + "\" offset=\"0\" limit=\"100\">";
    for (int id = first; id < first + count; ++id)
      xml += "<project><id>" + std::to_string(id) + "</id><name>P" + std::to_string(id) + "</name><identifier>p" +
             std::to_string(id) + "</identifier></project>";
    return xml + "</projects>";
  };
  // A project stored earlier that the server does not list now.
  ASSERT_TRUE(olvesk::EnsureIssueStore(db_));
  olvesk::redmine_project_s old;
  old.id = 999;
  old.identifier = u"old";
  old.name = u"Old";
  ASSERT_EQ(olvesk::StoreRedmineProjects(db_, 0, {old}, false), 1);

  api.AddSequence("projects.xml", {Reply::Ok(page(1, 100, 150)), Reply::Status(500, "")});
  view_->FetchRedmineProjects();
  EXPECT_EQ(api.RequestsTo("projects.xml").size(), 2u);
  EXPECT_EQ(view_->m_wndProjects.GetRecords()->GetAt(0)->GetChilds()->GetCount(), 100);
  EXPECT_EQ(Count("SELECT is_valid FROM WX_PROJECT WHERE idx = 999"), 1);  // partial: kept valid
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE is_valid = 1"), 101);

  // A second page without the projects the server counts is no complete read either.
  api.AddSequence("projects.xml", {Reply::Ok(page(1, 100, 150)), Reply::Ok(page(0, 0, 150))});
  view_->FetchRedmineProjects();
  EXPECT_EQ(Count("SELECT is_valid FROM WX_PROJECT WHERE idx = 999"), 1);

  // A failed transfer shows the root row alone and keeps the store as it was.
  api.AddSequence("projects.xml", {Reply::Status(503, "busy")});
  view_->FetchRedmineProjects();
  EXPECT_EQ(view_->m_wndProjects.GetRecords()->GetCount(), 1);
  EXPECT_EQ(view_->m_wndProjects.GetRecords()->GetAt(0)->GetChilds()->GetCount(), 0);
  EXPECT_TRUE(view_->m_mapProjects.empty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE is_valid = 1"), 101);

  // Both pages: complete, the unlisted project goes stale.
  api.AddSequence("projects.xml", {Reply::Ok(page(1, 100, 150)), Reply::Ok(page(101, 50, 150))});
  view_->FetchRedmineProjects();
  EXPECT_EQ(view_->m_wndProjects.GetRecords()->GetAt(0)->GetChilds()->GetCount(), 150);
  EXPECT_EQ(Count("SELECT is_valid FROM WX_PROJECT WHERE idx = 999"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE is_valid = 1"), 150);

  // One document handed in whole: complete when it holds every project.
  EXPECT_EQ(view_->ParseRedmineProjects(page(1, 2, 2).c_str()), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE is_valid = 1"), 2);
  EXPECT_EQ(view_->ParseRedmineProjects(page(5, 1, 40).c_str()), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE is_valid = 1"), 3);
  EXPECT_EQ(view_->ParseRedmineProjects(""), 0);  // nothing changes
  EXPECT_EQ(view_->m_mapProjects.size(), 1u);

  // Without the "Issue Web Root(RedMine)" setting no request is made.
  std::free(settings_.issue_web_url2);
  settings_.issue_web_url2 = nullptr;
  api.ClearRequests();
  view_->FetchRedmineProjects();
  EXPECT_TRUE(api.requests().empty());
  EXPECT_EQ(view_->m_mapProjects.size(), 1u);
}

TEST_F(OlveskReadsViewTest, MembersPagedGroupsAndRecords) {
  vexa_string_map_t* members = view_->FetchProjectMembers(kPagedProject);
  const auto q = Calls("projects/100/memberships.xml");
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[1], "offset=100&limit=100");
  EXPECT_EQ(members->size(), 130u);
  EXPECT_EQ(view_->m_mapMemberScores.size(), 130u);
  EXPECT_EQ(std::u16string((*members)[1129]), u"F129 L");  // the name attribute as the server writes it

  members = view_->FetchProjectMembers(korvath::testing::kRedminePublicProject);
  ASSERT_EQ(members->size(), 2u);  // refilled, not added to
  EXPECT_EQ(std::u16string((*members)[korvath::testing::kRedmineGroupId]), u"개발팀");
  const user_scores_s* group = view_->m_mapMemberScores[korvath::testing::kRedmineGroupId];
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->user_idx, static_cast<uint32_t>(korvath::testing::kRedmineGroupId));
  EXPECT_EQ(std::u16string(group->name), u"개발팀");
  EXPECT_EQ(group->count, 0);
}

TEST_F(OlveskReadsViewTest, IssuesRowsCountsAndStore) {
  view_->FetchProjectMembers(korvath::testing::kRedminePublicProject);
  g_redmine->ClearCalls();
  EXPECT_EQ(view_->FetchRedmineIssues(0, korvath::testing::kRedminePublicProject, 100, 1, u""), 30);
  const auto q = Calls("issues.xml");
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0], "project_id=1&offset=0&limit=100&status_id=*&sort=category:desc,updated_on");
  // The run settings' key (the administrator's) was sent.
  EXPECT_EQ(g_redmine->calls().back().user_id, korvath::testing::kRedmineAdminId);
  EXPECT_EQ(view_->m_wndIssues.GetRecords()->GetCount(), 30);
  // Authors alternate 5 and 6; 6 is a member only through the group: not counted.
  EXPECT_EQ(view_->m_mapMemberScores[korvath::testing::kRedmineDeveloperId]->count, 15);
  EXPECT_EQ(view_->m_mapMemberScores[korvath::testing::kRedmineGroupId]->count, 0);
  const auto issue3 = g_redmine->issue(3);
  ASSERT_TRUE(issue3);
  for (int i = 0; i < 30; ++i) {
    auto* r = static_cast<olvesk::CIssueRptCtlRecord*>(view_->m_wndIssues.GetRecords()->GetAt(i));
    ASSERT_NE(r, nullptr);
    if (r->GetIssueId() != 3) continue;
    EXPECT_EQ(r->GetAuthorId(), issue3->author_id);
    EXPECT_EQ(r->GetNumberValue(2), 3);  // the login record's company
    EXPECT_EQ(static_cast<int>(r->GetOptionsValue(3)), 1);
    EXPECT_EQ(static_cast<int>(r->GetOptionsValue(5)), issue3->tracker_id);
    EXPECT_EQ(static_cast<int>(r->GetOptionsValue(7)), issue3->tracker_id);  // the tracker again as category
    EXPECT_EQ(static_cast<int>(r->GetOptionsValue(6)), issue3->status_id);
    EXPECT_EQ(std::u16string(r->GetTextValue(9).GetString()), u"이슈 3");
    EXPECT_EQ(static_cast<int>(r->GetOptionsValue(19)), korvath::testing::kRedmineGroupId);
    EXPECT_EQ(std::u16string(r->GetTextValue(20).GetString()), u"개발팀");
    EXPECT_EQ(static_cast<int>(r->GetOptionsValue(21)), korvath::testing::kRedmineReporterId);
    EXPECT_EQ(std::u16string(r->GetTextValue(22).GetString()), u"6");
    EXPECT_EQ(static_cast<int>(r->GetNumberValue(28)), 30);
    EXPECT_EQ(static_cast<int>(r->GetNumberValue(29)), 1);  // 1.5 hours cut to whole
    EXPECT_EQ(std::u16string(r->GetTextValue(36).GetString()), u"지수 김");
    EXPECT_FALSE(r->IsModified());
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT_ISSUE WHERE com_idx = 3 AND project_idx = 1"), 30);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT_ISSUE WHERE issue_key = '3' AND sub_assignee <> ''"), 1);

  // Again: counts start from zero, the list is refilled; all projects without sort.
  g_redmine->ClearCalls();
  EXPECT_EQ(view_->FetchRedmineIssues(0, 0, 100, 0, u""), 33);
  EXPECT_EQ(Calls("issues.xml")[0], "offset=0&limit=100&status_id=*");
  EXPECT_EQ(view_->m_mapMemberScores[korvath::testing::kRedmineDeveloperId]->count, 18);
  EXPECT_EQ(view_->m_wndIssues.GetRecords()->GetCount(), 33);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT_ISSUE"), 33);

  // The date boxes give the filters: a picked date sets its filter, an
  // unset box leaves its filter unset.
  for (CDateTimeCtrl* box : {&view_->m_dtFilterStart, &view_->m_dtFilterEnd})
    if (!box->GetSafeHwnd()) {
      ASSERT_TRUE(box->Create(WS_CHILD | DTS_SHOWNONE, RECT{0, 0, 100, 22}, view_, 899));
    }
  const SYSTEMTIME start{2025, 2, 0, 3, 0, 0, 0, 0};
  view_->m_dtFilterStart.SetTime(&start);
  view_->m_dtFilterEnd.SetTime(nullptr);
  view_->m_bEndSet = TRUE;
  view_->FetchRedmineIssues(0, 2, 100, 1, u"");
  EXPECT_TRUE(view_->m_bStartSet);
  EXPECT_EQ(view_->m_stStart.wYear, 2025);
  EXPECT_EQ(view_->m_stStart.wDay, 3);
  EXPECT_FALSE(view_->m_bEndSet);

  // A fetch while one runs does nothing.
  view_->m_bBusy = TRUE;
  g_redmine->ClearCalls();
  EXPECT_EQ(view_->FetchRedmineIssues(0, 1, 100, 1, u""), 0);
  EXPECT_TRUE(g_redmine->calls().empty());
  EXPECT_EQ(view_->m_wndIssues.GetRecords()->GetCount(), 3);  // the private project's three, left as they were
  view_->m_bBusy = FALSE;

  // A failed reply empties the list and stores nothing more.
  user_.issue_server[0] = 0;
  EXPECT_EQ(view_->FetchRedmineIssues(0, 1, 100, 1, u""), 0);
  EXPECT_EQ(view_->m_wndIssues.GetRecords()->GetCount(), 0);
  EXPECT_FALSE(view_->m_bBusy);
}

}  // namespace
