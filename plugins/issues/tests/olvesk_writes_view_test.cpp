// The issue list view's Redmine writes under the shared test host against the
// Redmine stand-in: a new issue with attachments uploaded by the real curl
// program, the done-ratio save with its question and result, the deletion of
// the selected issues and the subject button's delete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../data_edit_dlg.h"
#include "../issue_records.h"
#include "../issue_view.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "redmine_server.h"
#include "test_env.h"
#include "test_helpers.h"
#include "text_cipher.h"
#include "webapi_standin.h"

namespace {

namespace kt = korvath::testing;
using olvesk::CDataEditDlg;
using olvesk::CFilesRptCtlRecord;
using olvesk::CIssueListView;
using olvesk::CIssueRptCtlRecord;
using olvesk::CProjectRptCtlRecord;

const std::u16string kOlvesk = platform::Utf8ToWide(KV_OLVESK_PLUGIN);
// SYSTEMTIME puts the day of the week third, so the 3 is wDayOfWeek and the 30 is wDay. Cipher()
// and settings_.mod_date take the same value, so the stored date and the one used for encrypting
// agree.
constexpr SYSTEMTIME kCipherDate{2026, 12, 3, 30, 9, 0, 0, 0};

// Encrypts with the settings key and the year, month and day of kCipherDate, passing zeros for the
// remaining numbers. The result comes on the C heap, so it is copied and then freed with free(); a
// null result turns into an empty string.
std::string Cipher(const char* plain) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* c = GfxCipherEncrypt2A(plain, key, &n, kCipherDate.wYear, kCipherDate.wMonth, kCipherDate.wDay, 0, 0, 0, 0, 0,
                               0, FALSE);
  std::string s = c ? c : "";
  std::free(c);
  return s;
}

// N is deduced from the array, so the size cannot be passed wrongly. At most N - 1 bytes are
// copied into the zeroed field, which keeps it terminated: "abcdef" in a char[4] becomes "abc".
template <size_t N>
void Copy8(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}
template <size_t N>
void CopyW(WCHAR (&field)[N], const std::u16string& text) {
  // sizeof gives bytes here while N counts code units, hence the multiplication by sizeof(WCHAR)
  // in the copy.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1) * sizeof(WCHAR));
}

// What the item dialog hook answers.
struct DialogAnswer {
  int calls = 0;
  // Stays -1 until the hook has run, so a test can tell "never asked" from a real project id.
  int offeredProject = -1;
  INT_PTR result = IDOK;
  // Korean text together with & and < > makes the title pass through both the UTF-8 conversion and
  // the XML escaping.
  std::u16string title = u"새 이슈 & <확인>";
  std::u16string content = u"본문";
  int assignee = kt::kRedmineDeveloperId;
  // Differs on purpose from the view's current project, so a test can see which of the two the new
  // issue was filed under.
  int project = kt::kRedminePrivateProject;
  std::vector<std::u16string> paths;
  // A static member, so it fits the view's plain function pointer; the DialogAnswer itself travels
  // in the context pointer.
  static INT_PTR Run(void* context, CDataEditDlg& dlg) {
    auto* self = static_cast<DialogAnswer*>(context);
    ++self->calls;
    // Read before the assignment below replaces it: this is the project the view offered.
    self->offeredProject = dlg.m_nProjectId;
    dlg.m_wndAttachments.ResetContent();
    int i = 0;
    // Rows are numbered from 1, and an empty path still gets its row, which lets a test check how
    // the view treats a row without a file.
    for (const auto& p : self->paths)
      dlg.m_wndAttachments.AddRecord(new CFilesRptCtlRecord(++i, 3, u"", p.c_str(), 0, u"", u"", 0, 0));
    dlg.m_wndAttachments.Populate();
    dlg.m_strTitle = self->title.c_str();
    dlg.m_strContent = self->content.c_str();
    dlg.m_nAssigneeId = self->assignee;
    dlg.m_nProjectId = self->project;
    return self->result;
  }
};

class OlveskWritesViewTest : public gelphin_test::HostFixture<kt::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    // Built on api_, so it has to come after the base set-up and go before the base tear-down.
    redmine_ = std::make_unique<kt::RedmineServer>(api_);
    redmine_->Seed();
    OpenHost();
    UseWebApi(api_.base_url());
    // The issue-server settings as the settings dialog stores them.
    settings_.issue_svr_type = olvesk::kRedmineServerType;
    // Stored next to the encrypted user id and password below, which were made with this date.
    settings_.mod_date = kCipherDate;
    settings_.issue_web_url2 = kt::HeapText(platform::Utf8ToWide(redmine_->base_url()));
    // The access key is stored as plain text; only the user id and the password go through
    // Cipher().
    CopyW(settings_.issue_access_key, platform::Utf8ToWide(kt::kRedmineDeveloperKey));
    CopyW(settings_.issue_svr_uid, platform::Utf8ToWide(Cipher("jskim")));
    CopyW(settings_.issue_svr_pwd, platform::Utf8ToWide(Cipher("pw5")));
    // The login record gets its own copy of the server and credentials in 8-bit fields, apart from
    // the wide ones in the settings.
    Copy8(user_.issue_server, redmine_->base_url());
    Copy8(user_.issue_svr_uid, Cipher("jskim"));
    Copy8(user_.issue_svr_pwd, Cipher("pw5"));
    SetRedmineUser(kt::kRedmineDeveloperId);
    CopyW(search_.text1, u"/usr/bin/");
    // A failed ASSERT in SetUp keeps the test body from running, so the tests may use view_
    // without checking it.
    ASSERT_TRUE(LoadPlugin(kOlvesk));
    ASSERT_EQ(CreatePluginModules(nullptr), 1);
    view_ = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view_, nullptr);
    // The view gets pointers, not copies: a test that later changes settings_ or user_ changes
    // what the view sees, with no reload.
    view_->m_pLogin = &user_;
    view_->m_pAppSettings = &settings_;
    view_->m_pfnEditDialogHook = &DialogAnswer::Run;
    view_->m_pEditDialogHookContext = &dialog_;
    view_->m_nCurProject = kt::kRedminePublicProject;
    // Both lists start empty, so the counts in the tests cover only the rows they add themselves.
    view_->m_wndIssues.ResetContent();
    view_->m_wndProjects.ResetContent();
    SetRedmineUser(kt::kRedmineDeveloperId);  // whatever the start-up read
    // Boxes and requests from loading the plugin are dropped here, otherwise the exact counts in
    // the tests would include them.
    boxes_.shown.clear();
    api_.ClearRequests();
    redmine_->ClearCalls();
  }
  void TearDown() override {
    CloseHost();
    redmine_.reset();
    WebApiTest::TearDown();
  }
  // Copies the id as four raw bytes into the reserved field, which makes no demand on its
  // alignment. The tests take issues by author 5 as this user's own and those by author 6 as
  // someone else's.
  void SetRedmineUser(int id) {
    const int32_t v = id;
    std::memcpy(user_.reserved_20, &v, sizeof v);
  }
  // The list keeps the record, so the caller must not delete it. The returned pointer serves to
  // look at the modified mark later, and is not to be used after the list is reset.
  CIssueRptCtlRecord* AddIssue(int id, int author, int ratio, int modified) {
    olvesk::issue_row_s row;
    row.id = id;
    row.projectId = kt::kRedminePublicProject;
    row.subject = u"s";
    row.doneRatio = ratio;
    row.authorId = author;
    auto* r = new CIssueRptCtlRecord(row, modified);
    view_->m_wndIssues.AddRecord(r);
    // SelectAllIssues() walks rows, not records, and a record added without this call would have
    // no row yet.
    view_->m_wndIssues.Populate();
    return r;
  }
  // Adds to the present selection without clearing it first, and passes over rows that carry no
  // record.
  void SelectAllIssues() {
    CXTPReportRows* rows = view_->m_wndIssues.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord()) view_->m_wndIssues.GetSelectedRows()->Add(rows->GetAt(i));
  }
  // Copies the matching requests in the order the server recorded them. The path is matched as a
  // substring, and the default "" is found in any path, so it filters by method alone.
  std::vector<kt::RecordedRequest> Requests(const char* method, const char* pathPart = "") const {
    std::vector<kt::RecordedRequest> out;
    for (const auto& r : api_.requests())
      if (r.method == method && r.path.find(pathPart) != std::string::npos) out.push_back(r);
    return out;
  }
  std::string File(const std::string& name, const std::string& bytes) {
    // The folder is made at the first call, so tests without attachments create none.
    if (dir_.empty()) dir_ = kt::MakeTempDir("olvesk_writes");
    return kt::WriteFile(dir_ + "/" + name, bytes);
  }

  std::unique_ptr<kt::RedmineServer> redmine_;
  CIssueListView* view_ = nullptr;
  DialogAnswer dialog_;
  kt::MessageBoxes boxes_;
  std::string dir_;
};

TEST_F(OlveskWritesViewTest, NewIssueGoesToTheDialogsProjectWithBothUploadsInRowOrder) {
  // The uploads run the actual program, so without it this test can prove nothing and is skipped
  // instead of failed.
  if (!std::filesystem::exists("/usr/bin/curl")) GTEST_SKIP() << "the curl program is not installed";
  // The signature holds CR, LF and 0x1A, bytes that a text-mode read or write on the way would
  // alter.
  const std::string first = File("화면.png", std::string("\x89PNG\r\n\x1a\n", 8) + "pixels");
  const std::string second = File("notes & <log>.txt", "line one\n");
  // Three rows but two files: the empty path in the middle must cause no upload and must not
  // disturb the order of the others.
  dialog_.paths = {platform::Utf8ToWide(first), u"", platform::Utf8ToWide(second)};
  // The seeded data already holds issues, so the test compares with this count and not with a
  // fixed number.
  const size_t before = redmine_->issues().size();

  view_->CreateRedmineIssue();

  EXPECT_EQ(dialog_.calls, 1);
  EXPECT_EQ(dialog_.offeredProject, kt::kRedminePublicProject);
  const auto uploads = redmine_->uploads();
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].bytes, std::string("\x89PNG\r\n\x1a\n", 8) + "pixels");
  EXPECT_EQ(uploads[1].bytes, "line one\n");
  EXPECT_EQ(uploads[0].user_id, kt::kRedmineDeveloperId);  // the login record's credentials

  const auto issues = redmine_->issues();
  ASSERT_EQ(issues.size(), before + 1);
  const kt::RedmineIssue& made = issues.back();
  EXPECT_EQ(made.project_id, kt::kRedminePrivateProject);  // the dialog's choice, not the view's project 1
  EXPECT_EQ(made.subject, "새 이슈 & <확인>");
  EXPECT_EQ(made.description, "본문");
  EXPECT_EQ(made.assigned_to_id, kt::kRedmineDeveloperId);
  EXPECT_EQ(made.author_id, kt::kRedmineDeveloperId);
  ASSERT_EQ(made.attachments.size(), 2u);
  EXPECT_EQ(made.attachments[0].filename, "화면.png");
  EXPECT_EQ(made.attachments[0].content_type, "image/png");
  EXPECT_EQ(made.attachments[1].filename, "notes & <log>.txt");
  EXPECT_EQ(made.attachments[1].content_type, "text/plain");

  // The path filter leaves the upload requests out, so the count is that of issue creations alone.
  const auto posts = Requests("POST", "issues.xml");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Header("Content-Type").value_or(""), "application/xml");
  EXPECT_EQ(posts[0].Header("X-Redmine-API-Key").value_or(""), kt::kRedmineDeveloperKey);
  // rfind with position 0 can match only at the start, which makes this a starts-with test. The 2
  // is the dialog's project.
  EXPECT_EQ(posts[0].body.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><issue><project_id>2</project_id>", 0), 0u)
      << posts[0].body;
  // Tokens must stand in the body in row order, since that order decides which attachment comes
  // first.
  EXPECT_LT(posts[0].body.find(uploads[0].token), posts[0].body.find(uploads[1].token));
}

TEST_F(OlveskWritesViewTest, ARefusedUploadAddsNoAttachmentAndTheIssueIsStillMade) {
  if (!std::filesystem::exists("/usr/bin/curl")) GTEST_SKIP() << "the curl program is not installed";
  // Ten bytes exceed the limit of 6, while "GIF89a" is exactly 6 and passes, so the limit itself
  // is still allowed.
  redmine_->SetAttachmentMaxBytes(6);  // the first file is too big: an errors reply without a token
  dialog_.paths = {platform::Utf8ToWide(File("big.png", "0123456789")),
                   platform::Utf8ToWide(File("kept.gif", "GIF89a"))};
  dialog_.assignee = -1;  // nobody chosen
  const size_t before = redmine_->issues().size();
  view_->CreateRedmineIssue();
  ASSERT_EQ(redmine_->uploads().size(), 1u);
  const auto issues = redmine_->issues();
  ASSERT_EQ(issues.size(), before + 1);
  EXPECT_EQ(issues.back().assigned_to_id, 0);
  ASSERT_EQ(issues.back().attachments.size(), 1u);
  EXPECT_EQ(issues.back().attachments[0].filename, "kept.gif");
  EXPECT_EQ(issues.back().attachments[0].content_type, "image/gif");
}

TEST_F(OlveskWritesViewTest, AnEmptySubjectOrACancelSendsNothingNotEvenUploads) {
  dialog_.paths = {platform::Utf8ToWide(File("a.png", "x"))};
  // The first call has an empty title but OK, the second a good title but Cancel, so either reason
  // is tested alone.
  dialog_.title = u"";
  view_->CreateRedmineIssue();
  dialog_.title = u"제목";
  dialog_.result = IDCANCEL;
  view_->CreateRedmineIssue();
  EXPECT_EQ(dialog_.calls, 2);
  // No check for curl is needed in this test, because an attempted upload would itself be the
  // failure.
  EXPECT_TRUE(api_.requests().empty());
  EXPECT_TRUE(redmine_->uploads().empty());
}

TEST_F(OlveskWritesViewTest, SaveAsksWithTheCountsPutsTheRatiosAndClearsTheMarks) {
  // This row makes up the "Left Modified : 1" of the question; it is not an issue and causes no
  // PUT.
  view_->m_wndProjects.AddRecord(new CProjectRptCtlRecord(1, 3, 0, 1, 1, u"p", u"p", 0, u"", u"", u"", u"", u"", 0, 1));
  view_->m_wndProjects.Populate();
  CIssueRptCtlRecord* one = AddIssue(1, 5, 40, 1);
  // Written by someone else and still saved: unlike deletion, saving the ratio is not limited to
  // the user's own issues.
  CIssueRptCtlRecord* two = AddIssue(2, 6, 70, 1);
  // Unmarked, so it must be missing from both the count and the PUT requests.
  AddIssue(3, 5, 90, 0);
  int added = 0, updated = 0;
  // The split into added and updated is read from the list, so the expected text below follows the
  // list's own counting.
  ASSERT_EQ(view_->m_wndIssues.GetModifiedCount(&added, &updated), 2);

  // After No the marks must remain, otherwise the second command would find nothing to save.
  boxes_.answer = IDNO;
  view_->OnSaveCommand();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
  const std::u16string counts = u"Left Modified : 1\nRight Changed = 2(Add : " +
                                platform::Utf8ToWide(std::to_string(added)) + u", Update : " +
                                platform::Utf8ToWide(std::to_string(updated)) + u")";
  EXPECT_NE(boxes_.Last().find(counts), std::u16string::npos) << platform::WideToUtf8(boxes_.Last());
  EXPECT_TRUE(Requests("PUT").empty());

  boxes_.answer = IDYES;
  view_->OnSaveCommand();
  const auto puts = Requests("PUT");
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[0].path, "/issues/1.json");
  // Compared byte for byte, so the line breaks and tabs are part of what is expected.
  EXPECT_EQ(puts[0].body, "{\n\"issue\": {\n\t\t\t\t\t\t\"done_ratio\": 40\n\t\t\t\t\t}\n\t\t\t\t}");
  EXPECT_EQ(puts[0].Header("Content-Type").value_or(""), "application/json");
  EXPECT_EQ(puts[1].path, "/issues/2.json");
  EXPECT_EQ(redmine_->issue(1)->done_ratio, 40);
  EXPECT_EQ(redmine_->issue(2)->done_ratio, 70);
  EXPECT_EQ(one->IsModified(), 0);
  EXPECT_EQ(two->IsModified(), 0);
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  // Only the beginning is compared; the box may carry more text after the counts.
  EXPECT_EQ(boxes_.Last().rfind(u"Saved : 2 (Failed : 0)", 0), 0u) << platform::WideToUtf8(boxes_.Last());
}

TEST_F(OlveskWritesViewTest, ARefusedPutIsReportedAndKeepsItsMark) {
  CIssueRptCtlRecord* saved = AddIssue(1, 5, 10, 1);
  CIssueRptCtlRecord* missing = AddIssue(999, 5, 20, 1);
  // Called directly, so no question comes up; the return value counts the saved rows and
  // m_nLastSaveFailed the others.
  EXPECT_EQ(view_->SaveIssueDoneRatios(), 1);
  EXPECT_EQ(view_->m_nLastSaveFailed, 1);
  EXPECT_EQ(saved->IsModified(), 0);
  EXPECT_NE(missing->IsModified(), 0);

  // Every row refused: a caller that may not write gets the error caption.
  CopyW(settings_.issue_access_key, platform::Utf8ToWide(kt::kRedmineOutsiderKey));
  const int before = redmine_->issue(31)->done_ratio;
  // The new ratio always differs from the stored one, for example 95 gives 5, so an unchanged
  // value at the end proves the refusal.
  AddIssue(31, 5, (before + 10) % 100, 1);
  view_->OnSaveCommand();
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  // Two failures: issue 999, whose mark was kept above, and issue 31. Issue 1 lost its mark when
  // it was saved and is not sent again.
  EXPECT_EQ(boxes_.Last().rfind(u"Saved : 0 (Failed : 2)", 0), 0u) << platform::WideToUtf8(boxes_.Last());
  EXPECT_EQ(redmine_->issue(31)->done_ratio, before);
}

TEST_F(OlveskWritesViewTest, NothingChangedIsAnErrorAndProjectChangesAloneStillAsk) {
  AddIssue(1, 5, 10, 0);
  view_->OnSaveCommand();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"Nothing changed");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");

  // Only the project list holds a change: the question still names the issue
  // list's counts, and with no issue row to save the result is an error.
  view_->m_wndProjects.AddRecord(new CProjectRptCtlRecord(1, 3, 0, 1, 1, u"p", u"p", 0, u"", u"", u"", u"", u"", 0, 1));
  view_->m_wndProjects.Populate();
  view_->OnSaveCommand();
  // One box from the first command, then the question and the result of the second.
  ASSERT_EQ(boxes_.shown.size(), 3u);
  EXPECT_NE(boxes_.shown[1].text.find(u"Left Modified : 1\nRight Changed = 0(Add : 0, Update : 0)"),
            std::u16string::npos);
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_EQ(boxes_.Last().rfind(u"Saved : 0 (Failed : 0)", 0), 0u);
  // A change in the project list is counted in the question but sends nothing to the server.
  EXPECT_TRUE(api_.requests().empty());
}

TEST_F(OlveskWritesViewTest, DeleteSendsOnlyOwnIssuesAndCountsTheReplies) {
  // Four kinds of row: the user's own issue, another author's, an empty record, and an own issue
  // that the server does not have.
  AddIssue(1, 5, 0, 0);
  AddIssue(2, 6, 0, 0);
  view_->m_wndIssues.AddRecord(new CIssueRptCtlRecord());  // the empty entry row
  AddIssue(999, 5, 0, 0);
  view_->m_wndIssues.Populate();
  SelectAllIssues();

  view_->m_nFocusList = olvesk::kProjectListId;  // the project list had the focus: not this command's list
  view_->DeleteSelectedIssues();
  EXPECT_TRUE(boxes_.shown.empty());

  view_->m_nFocusList = olvesk::kIssueListId;
  view_->DeleteSelectedIssues();
  ASSERT_EQ(boxes_.shown.size(), 2u);
  // The question counts selected rows, so the empty one is included.
  EXPECT_EQ(boxes_.shown[0].text, u"Delete 4 selected items?");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  // Issue 1 is deleted, issue 2 skipped for its author and 999 failed. The empty row appears in
  // none of these, so they add up to 3, not 4. One failure is enough for the error caption.
  EXPECT_EQ(boxes_.Last(), u"Item Deleted : 1 (SKipped : 1, Failed : 1)");
  EXPECT_FALSE(redmine_->issue(1).has_value());
  EXPECT_TRUE(redmine_->issue(2).has_value());
  const auto dels = Requests("DELETE");
  // The skipped issue is sorted out before sending, so the server never sees a request for it.
  ASSERT_EQ(dels.size(), 2u);
  EXPECT_EQ(dels[0].path, "/issues/1.xml");
  EXPECT_EQ(dels[1].path, "/issues/999.xml");
  EXPECT_FALSE(dels[0].Header("X-Redmine-API-Key").has_value());  // the command sends the credentials only
  EXPECT_TRUE(dels[0].Header("Authorization").has_value());
}

TEST_F(OlveskWritesViewTest, OthersIssuesOrAnUnknownUserDeleteNothing) {
  view_->m_nFocusList = olvesk::kIssueListId;
  view_->DeleteSelectedIssues();
  EXPECT_EQ(boxes_.Last(), u"Nothing Seleted");

  AddIssue(2, 6, 0, 0);
  AddIssue(4, 6, 0, 0);
  SelectAllIssues();
  view_->DeleteSelectedIssues();
  EXPECT_EQ(boxes_.Last(), u"Nothing Deleted (Skipped : 2)");

  // No author has id 0, so even issue 1, the user's own until now, counts as someone else's.
  SetRedmineUser(0);  // the current-user read failed
  view_->m_wndIssues.ResetContent();
  AddIssue(1, 5, 0, 0);
  SelectAllIssues();
  view_->DeleteSelectedIssues();
  EXPECT_EQ(boxes_.Last(), u"Nothing Deleted (Skipped : 1)");
  EXPECT_TRUE(Requests("DELETE").empty());
}

TEST_F(OlveskWritesViewTest, TheSubjectButtonAsksAndDeletesOnlyOwnIssues) {
  CIssueRptCtlRecord* own = AddIssue(1, 5, 0, 0);
  CIssueRptCtlRecord* other = AddIssue(2, 6, 0, 0);

  // A user who is no editor deletes nothing, not even after a question.
  const BYTE level = user_.level;
  // This level itself is still turned away, before any box or request. The fixture's usual level,
  // put back below, is let through.
  user_.level = VEXA_USER_LEVEL_EDITOR;
  view_->DeleteRedmineIssue(own);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_TRUE(Requests("DELETE").empty());
  user_.level = level;

  // Another author's issue gives one error box and no question.
  view_->DeleteRedmineIssue(other);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");

  boxes_.answer = IDNO;
  view_->DeleteRedmineIssue(own);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
  EXPECT_TRUE(Requests("DELETE").empty());

  boxes_.answer = IDYES;
  view_->DeleteRedmineIssue(own);
  const auto dels = Requests("DELETE");
  ASSERT_EQ(dels.size(), 1u);
  EXPECT_EQ(dels[0].path, "/issues/1.xml");
  // This path sends the access key as well, unlike the delete command for the selected rows.
  EXPECT_EQ(dels[0].Header("X-Redmine-API-Key").value_or(""), kt::kRedmineDeveloperKey);
  EXPECT_FALSE(redmine_->issue(1).has_value());
}

TEST_F(OlveskWritesViewTest, OutsideRedMineModeOnlyTheCredentialsAreSent) {
  settings_.issue_svr_type = 1;  // Mantis BT
  AddIssue(3, 5, 55, 1);
  // The save works without the key, so the credentials alone must be enough for the server to
  // accept it.
  EXPECT_EQ(view_->SaveIssueDoneRatios(), 1);
  const auto puts = Requests("PUT");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_FALSE(puts[0].Header("X-Redmine-API-Key").has_value());
  EXPECT_TRUE(puts[0].Header("Authorization").has_value());
  EXPECT_EQ(redmine_->issue(3)->done_ratio, 55);
}

}  // namespace
