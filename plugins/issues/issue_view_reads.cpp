// Redmine reads of the issue list view: the request set-up, the current
// user, the users as assignee options, the projects (list, options, map and
// store), the project members and the issues with their per-member counts
// and their copy in the issue database. Every read runs on the UI thread and
// shows no message box.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "host_records.h"
#include "issue_records.h"
#include "issue_view.h"
#include "platform/ui/controls.h"

namespace olvesk {

namespace {

// Pages read at most for one list (100 entries each): far above any
// server's projects or members, a bound against a reply that never ends.
constexpr int kMaxListPages = 1000;

// Returns a malloc block with room for the terminator, so 5 characters take 6 units. The caller
// owns it, and gets null when memory runs out.
TCHAR* HeapCopy(const std::u16string& text) {
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!copy) return nullptr;
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
  return copy;
}

// `column` is the item index, not the position on screen. A list without that column gives null,
// which callers must test.
CXTPReportRecordItemEditOptions* ColumnOptions(CMyReportCtrl& list, int column) {
  CXTPReportColumn* c = list.GetColumns()->Find(column);
  return c ? c->GetEditOptions() : nullptr;
}

// Empties a column's options; `strict`: only they may be chosen from now on
// (otherwise the column's choice is left as it was).
CXTPReportRecordItemEditOptions* ResetOptions(CMyReportCtrl& list, int column, bool strict) {
  CXTPReportRecordItemEditOptions* options = ColumnOptions(list, column);
  if (!options) return nullptr;
  options->GetConstraints()->RemoveAll();
  if (strict) options->m_bConstraintEdit = TRUE;
  return options;
}

// The result points into the argument, so that date must outlive its use. Year, month and day all
// 0 stand for "no date"; the time fields are not looked at.
const SYSTEMTIME* DateOrNull(const SYSTEMTIME& st) {
  return st.wYear == 0 && st.wMonth == 0 && st.wDay == 0 ? nullptr : &st;
}

}  // namespace

// The length is bounded by the array, so a server name that fills the field without a terminator
// is still read correctly. An empty result means no server, and the reads then send no request.
std::string CIssueListView::RedmineBaseUrl() {
  if (!m_pLogin) return {};
  return std::string(m_pLogin->issue_server, strnlen(m_pLogin->issue_server, sizeof m_pLogin->issue_server));
}

// The access key is set for a Redmine server only, from the login record or the run settings; any
// other key source sets none. The user and password are set in each of these cases, and without
// settings the client stays as it was created.
void CIssueListView::SetUpRestClient(RestClient& client, KeySource keys) {
  if (!m_pAppSettings) return;
  if (m_pAppSettings->issue_svr_type == kRedmineServerType) {
    if (keys == KeySource::kLoginRecord && m_pLogin) {
      const std::string key(m_pLogin->issue_access_key,
                            strnlen(m_pLogin->issue_access_key, sizeof m_pLogin->issue_access_key));
      client.setRedmineAccessKeyA(key.c_str());
    } else if (keys == KeySource::kRunSettings) {
      client.setRedmineAccessKey(m_pAppSettings->issue_access_key);
    }
  }
  client.setCryptedAuth(m_pAppSettings->issue_svr_uid, m_pAppSettings->issue_svr_pwd);
}

// Each request gets a client of its own, so a key set for one read cannot carry over into the
// next, which may ask for none.
RestClient::response CIssueListView::RedmineGet(const std::string& url, KeySource keys) {
  RestClient client;
  SetUpRestClient(client, keys);
  const SYSTEMTIME* cipherDate = m_pAppSettings ? &m_pAppSettings->mod_date : nullptr;
  return client.get(url.c_str(), cipherDate, "application/xml", nullptr, nullptr);
}

void CIssueListView::FetchRedmineCurrentUser() {
  const std::string base = RedmineBaseUrl();
  if (base.empty() || !m_pLogin) return;
  const RestClient::response reply = RedmineGet(RedmineCurrentUserUrl(base), KeySource::kLoginRecord);
  // Cleared before the reply is judged, so a failed read leaves 0 and not the id of an earlier
  // user.
  SetIssueTrackerUserId(*m_pLogin, 0);
  redmine_user_s user;
  if (reply.code != 200 || !ReadRedmineCurrentUser(reply.body, &user)) return;
  // The server's name only fills a gap; a user name already in the login record is kept.
  if (LOGIN_INFO_GET_W(*m_pLogin, user_name).empty()) LOGIN_INFO_SET_W(*m_pLogin, user_name, user.name);
  SetIssueTrackerUserId(*m_pLogin, user.id);
}

// Empties the assignee columns first, so a call with no names just clears them. Columns 19 and 21
// then accept listed names only, while 35 keeps its setting. The result counts the names taken,
// not the options added: 4 usable names give 4, though up to three columns receive each.
int CIssueListView::FillAssigneeOptions(const std::vector<std::pair<int, std::u16string>>& names) {
  CXTPReportRecordItemEditOptions* columns[] = {
      ResetOptions(m_wndIssues, 19, true), ResetOptions(m_wndIssues, 21, true), ResetOptions(m_wndIssues, 35, false)};
  int added = 0;
  for (const auto& [id, name] : names) {
    if (id <= 0 || name.empty()) continue;
    for (CXTPReportRecordItemEditOptions* options : columns)
      if (options) options->AddConstraint(name.c_str(), static_cast<DWORD>(id));
    ++added;
  }
  return added;
}

int CIssueListView::FetchRedmineUsers(int pageSize, int page) {
  // Clearing before the request means that a refused or failed read leaves no assignees of an
  // earlier one to choose from.
  FillAssigneeOptions({});
  const std::string base = RedmineBaseUrl();
  if (base.empty()) return 0;
  const RestClient::response reply = RedmineGet(RedmineUsersUrl(base, pageSize, page), KeySource::kLoginRecord);
  // A key without administrator rights may not list users: the project
  // members then give the options (FetchProjectMembers).
  m_bUsersRefused = reply.code == 403;
  if (reply.code != 200) return 0;
  std::vector<std::pair<int, std::u16string>> names;
  for (redmine_user_s& u : ReadRedmineUsers(reply.body)) names.emplace_back(u.id, std::move(u.name));
  return FillAssigneeOptions(names);
}

// Reads page by page and shows what it got. The answer is 0 in every case, so callers cannot learn
// the number of projects from it.
int CIssueListView::FetchRedmineProjects() {
  if (!m_pAppSettings || !m_pAppSettings->issue_web_url2 || !m_pAppSettings->issue_web_url2[0]) return 0;
  const std::string base = RedmineBaseUrl();
  if (base.empty()) return 0;
  // Redmine pages the list (25 a request unless asked, 100 at most): read
  // every page up to total_count. Only a read of all pages is complete.
  std::vector<redmine_project_s> projects;
  bool complete = false;
  for (int pages = 0; pages < kMaxListPages; ++pages) {
    // The next page starts after the entries already held. With 250 projects and full pages of 100
    // the offsets are 0, 100 and 200, and the third page makes the read complete.
    const int offset = static_cast<int>(projects.size());
    const RestClient::response reply = RedmineGet(RedmineProjectsUrl(base, offset, kRedmineListPage), KeySource::kNone);
    if (pages == 0 && reply.body.empty()) return 0;  // nothing to show: the list stays as it is
    redmine_projects_s page = ReadRedmineProjects(reply.body);
    if (!page.parsed) break;  // a failed page: what was read so far, not complete
    const size_t got = page.projects.size();
    for (redmine_project_s& p : page.projects) projects.push_back(std::move(p));
    // A reply without paging details is taken as the whole list; otherwise the server's own total
    // decides.
    if (!page.paging.paged || projects.size() >= static_cast<size_t>(page.paging.total_count)) {
      complete = true;
      break;
    }
    // Without this stop an empty page would leave the offset unchanged, and the same request would
    // be repeated up to the page limit.
    if (got == 0) break;  // fewer than the server counts: not complete
  }
  ShowRedmineProjects(projects, complete);
  return 0;
}

// Shows a document that is already at hand. One with 100 of 120 counted projects is shown but not
// complete, and so is one that starts at an offset above 0. An empty or null body leaves the list
// untouched.
int CIssueListView::ParseRedmineProjects(const char* body) {
  if (!body || !body[0]) return 0;
  const redmine_projects_s page = ReadRedmineProjects(body);
  // One document is complete when it holds every project the server counts.
  const bool complete = page.parsed && (!page.paging.paged || page.paging.offset == 0) &&
                        (!page.paging.paged || page.projects.size() >= static_cast<size_t>(page.paging.total_count));
  return ShowRedmineProjects(page.projects, complete);
}

int CIssueListView::ShowRedmineProjects(const std::vector<redmine_project_s>& projects, bool complete) {
  GfxFreeStringMapList(&m_mapProjects);
  // ResetContent removes the records, so the pointers remembered into this list are dropped first.
  // The clicked record goes only if it belongs to this list.
  m_pEmptyProject = nullptr;
  if (m_nClickedList == kProjectListId) m_pClickedRecord = nullptr;
  m_wndProjects.ResetContent(FALSE);
  const int com = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
  const int branch = m_pLogin ? static_cast<int>(m_pLogin->branch_idx) : 0;
  const int userIdx = m_pLogin ? static_cast<int>(m_pLogin->user_idx) : 0;
  const std::u16string owner = m_pLogin ? LOGIN_INFO_GET_W(*m_pLogin, user_name) : std::u16string();
  // All projects become children of this one root, not top-level records, so a search of the list
  // has to descend.
  auto* root = new CProjectRptCtlRecord(0, com, branch, 1, 1, u"프로젝트", u"프로젝트", 0, u"", owner.c_str(), u"", u"",
                                        u"", userIdx);
  m_wndProjects.AddRecord(root);
  CXTPReportRecordItemEditOptions* projectOptions = ResetOptions(m_wndIssues, 3, true);
  for (const redmine_project_s& p : projects) {
    root->GetChilds()->Add(new CProjectRptCtlRecord(p.id, com, branch, 1, 1, p.name.c_str(), p.identifier.c_str(), 0,
                                                    u"", owner.c_str(), u"", u"", p.description.c_str(), userIdx));
    if (projectOptions) projectOptions->AddConstraint(p.name.c_str(), static_cast<DWORD>(p.id));
    const DWORD key = static_cast<DWORD>(p.id);
    // The map owns its copies. For a repeated id the first name stays, because overwriting the
    // entry would lose its memory; the row and the option are added all the same.
    if (m_mapProjects.find(key) == m_mapProjects.end())
      if (TCHAR* copy = HeapCopy(p.name)) m_mapProjects[key] = copy;
  }
  // An empty result is never stored. `complete` goes along so that the store can tell a whole list
  // from a partial one.
  if (m_pIssueDb && !projects.empty())
    StoreRedmineProjects(m_pIssueDb, m_pAppSettings ? m_pAppSettings->site_idx : 0, projects, complete);
  // Expanded before Populate, so that the rows built there include the projects below the root.
  root->SetExpanded(TRUE);
  m_wndProjects.Populate();
  if (m_wndProjects.GetSafeHwnd()) m_wndProjects.RedrawWindow();
  return static_cast<int>(projects.size());
}

// Returns the view's own map, which the next call empties and fills again: callers must not free
// it or keep its strings. Without a server both maps end up empty.
vexa_string_map_t* CIssueListView::FetchProjectMembers(int projectId) {
  GfxFreeStringMapList(&m_mapMembers);
  GfxFreeUserScoresMapList(&m_mapMemberScores);
  const std::string base = RedmineBaseUrl();
  std::vector<std::pair<int, std::u16string>> names;
  int offset = 0;
  for (int pages = 0; !base.empty() && pages < kMaxListPages; ++pages) {
    const RestClient::response reply =
        RedmineGet(RedmineMembershipsUrl(base, projectId, offset, kRedmineListPage), KeySource::kNone);
    const redmine_members_s page = ReadRedmineMemberships(reply.body);
    if (!page.parsed) break;
    for (const redmine_member_s& m : page.members) {
      const DWORD key = static_cast<DWORD>(m.id);
      // A member met again on a later page is skipped, which keeps the first copy and avoids a
      // second assignee option.
      if (m_mapMembers.find(key) == m_mapMembers.end()) {
        if (TCHAR* copy = HeapCopy(m.name)) m_mapMembers[key] = copy;
        names.emplace_back(m.id, m.name);
      }
      if (m_mapMemberScores.find(key) == m_mapMemberScores.end()) {
        // Starts with a count of 0, which FetchRedmineIssues raises. The name is copied once more,
        // so the two maps never share a string and each can be freed alone.
        auto* score = new user_scores_s{};
        score->user_idx = key;
        score->name = HeapCopy(m.name);
        m_mapMemberScores[key] = score;
      }
    }
    // Entries of the page, the skipped ones too, move the offset on.
    const int step = page.paging.limit > 0 ? std::min(page.paging.limit, kRedmineListPage) : kRedmineListPage;
    offset += step;
    if (!page.paging.paged || offset >= page.paging.total_count) break;
  }
  // Relies on FetchRedmineUsers having run before, since that sets the flag. When users could be
  // listed, their options stay and the members do not replace them.
  if (m_bUsersRefused) FillAssigneeOptions(names);
  return &m_mapMembers;
}

void CIssueListView::ReadDateFilters() {
  struct Box {
    CDateTimeCtrl& picker;
    SYSTEMTIME& date;
    BOOL& set;
  } boxes[] = {{m_dtFilterStart, m_stStart, m_bStartSet}, {m_dtFilterEnd, m_stEnd, m_bEndSet}};
  // The members of Box are references, so writing through a const Box still changes the view's
  // fields. A picker without a valid date clears its flag but leaves the last date in place.
  for (const Box& b : boxes) {
    SYSTEMTIME st{};
    const bool valid = b.picker.GetSafeHwnd() && b.picker.GetTime(&st) == GDT_VALID;
    b.set = valid ? TRUE : FALSE;
    if (valid) b.date = st;
  }
}

// Replaces the list with one page of issues and returns their number. A call while another is
// running returns 0 too, which looks the same as an empty page.
int CIssueListView::FetchRedmineIssues(int allProjects, int projectId, int pageSize, int page, const TCHAR*) {
  if (m_bBusy) return 0;
  // Nothing between here and the reset below returns early; a new exit in between has to clear the
  // flag, or later reads would all be refused.
  m_bBusy = TRUE;
  // Forgotten before the reset for the same reason as in the project list: the records pointed to
  // are about to go.
  m_pEmptyIssue = nullptr;
  if (m_nClickedList == kIssueListId) m_pClickedRecord = nullptr;
  m_wndIssues.ResetContent(FALSE);
  // Only the counts restart; the members stay, so another page of the same project can be counted
  // without reading them again.
  for (auto& [id, score] : m_mapMemberScores)
    if (score) score->count = 0;
  const std::string base = RedmineBaseUrl();
  RestClient::response reply;
  if (!base.empty())
    reply = RedmineGet(RedmineIssuesUrl(base, allProjects, projectId, pageSize, page), KeySource::kRunSettings);
  ReadDateFilters();
  const std::vector<redmine_issue_s> issues = ReadRedmineIssues(reply.body);
  const int com = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
  m_wndIssues.GetRecords()->Reserve(static_cast<int>(issues.size()));
  for (const redmine_issue_s& is : issues) {
    // Counts by author and not by assignee, and only for this page. An author who is not among the
    // project's members is not counted.
    auto score = m_mapMemberScores.find(static_cast<uint32_t>(is.author.id));
    if (score != m_mapMemberScores.end() && score->second) ++score->second->count;
    // The row borrows its texts and dates from `is`, so `issues` has to stay alive and unchanged
    // until the record is built from it.
    issue_row_s row;
    row.id = is.id;
    row.comIdx = com;
    row.projectId = is.project.id;
    row.trackerId = is.tracker.id;
    row.statusId = is.status.id;
    row.categoryId = is.tracker.id;
    row.priorityId = is.priority.id;
    row.subject = is.subject.c_str();
    row.assigneeId = is.assignee.id;
    row.assigneeName = is.assignee.name.c_str();
    row.secondAssigneeId = is.second_assignee_id;
    row.secondAssignee = is.second_assignee.c_str();
    row.doneRatio = is.done_ratio;
    row.estimatedHours = is.estimated_hours;
    row.createdOn = DateOrNull(is.created_on);
    row.startDate = DateOrNull(is.start_date);
    row.dueDate = DateOrNull(is.due_date);
    row.updatedOn = DateOrNull(is.updated_on);
    row.closedOn = DateOrNull(is.closed_on);
    row.authorId = is.author.id;
    row.authorName = is.author.name.c_str();
    m_wndIssues.AddRecord(new CIssueRptCtlRecord(row, 0));
  }
  // The page goes into the store as one transaction.
  if (m_pIssueDb && !issues.empty()) StoreRedmineIssues(m_pIssueDb, com, issues, true);
  m_wndIssues.Populate();
  if (m_wndIssues.GetSafeHwnd()) m_wndIssues.RedrawWindow();
  // Released before the chart is filled; by then the counts and the rows are final.
  m_bBusy = FALSE;
  FillUserIssueChart();
  return static_cast<int>(issues.size());
}

}  // namespace olvesk
