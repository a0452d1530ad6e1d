// The item edit dialog of the plug-in's issue view, made under the host
// against the Redmine stand-in and run modally offscreen: its layout table,
// Save with and without a title, files dropped on it, a new opening, and the
// project and assignee choices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../data_edit_dlg.h"
#include "../issue_view.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "platform/ui/win_qt.h"
#include "redmine_server.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RedmineCall;
using korvath::testing::RedmineMembership;
using korvath::testing::RedmineProject;
using korvath::testing::RedmineServer;
using olvesk::CDataEditDlg;
using olvesk::CIssueListView;

// LoadPlugin takes UTF-16, so the macro's UTF-8 text is converted once here.
const std::u16string kOlvesk = platform::Utf8ToWide(KV_OLVESK_PLUGIN);

// The length is passed along, so the copy does not end at a null inside the text. The result
// compares directly with UTF-16 literals.
std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// Returns a calloc block one unit longer than the text. It is zero-filled, so the copy needs no
// terminator of its own: "korvath" takes 8 units, the last one 0. The caller frees it with
// std::free, as TearDown does for both maps.
TCHAR* Heap(const char16_t* text) {
  const std::u16string t(text);
  auto* p = static_cast<TCHAR*>(std::calloc(t.size() + 1, sizeof(TCHAR)));
  std::copy(t.begin(), t.end(), p);
  return p;
}

// The dialog under test is the one the plug-in's view already holds, not one made here, so view_
// and dlg_ are borrowed and never deleted. Because a dialog window exists only while DoModal runs,
// the tests read controls inside the action given to Run and compare the copied values afterwards.
class DialogTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    redmine_ = std::make_unique<RedmineServer>(api_);
    redmine_->Seed();
    // A second project named like the first, with user 7 as its member.
    redmine_->AddProject(RedmineProject{3, "korvath-2", "korvath", "", true, 1, "", ""});
    redmine_->AddMembership(RedmineMembership{0, 3, 7, 0, {{3, "Manager"}}});
    OpenHost();
    UseWebApi(api_.base_url());
    // The Redmine root ("Issue Web Root(RedMine)"); the run settings free both.
    settings_.issue_web_url = korvath::testing::HeapText(platform::Utf8ToWide(redmine_->base_url()));
    // A second allocation of the same text: both pointers are freed, so sharing one block would
    // free it twice.
    settings_.issue_web_url2 = korvath::testing::HeapText(platform::Utf8ToWide(redmine_->base_url()));
    settings_.issue_svr_type = olvesk::kRedmineServerType;
    const std::u16string key = platform::Utf8ToWide(korvath::testing::kRedmineAdminKey);
    std::copy(key.begin(), key.end(), settings_.issue_access_key);
    // A fatal failure from here on skips the test body, but TearDown still runs.
    ASSERT_TRUE(LoadPlugin(kOlvesk));
    ASSERT_GE(CreatePluginModules("issue.manage"), 1);
    view_ = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view_, nullptr);
    dlg_ = view_->m_pEditDlg;
    ASSERT_NE(dlg_, nullptr);
    // Ids 1 and 3 share a name on purpose, so a lookup by name cannot tell them apart while one by
    // id can.
    projects_ = {{1, Heap(u"korvath")}, {2, Heap(u"olvesk")}, {3, Heap(u"korvath")}};
    members_ = {{5, Heap(u"jskim")}, {6, Heap(u"hnlee")}};
    dlg_->m_pLogin = &user_;
    // The second argument is the id to preselect: member 6 here and project 2 below are the
    // selected entries when the dialog opens.
    dlg_->SetMemberList(&members_, 6);
    dlg_->SetProjectList(&projects_, 2);
  }
  void TearDown() override {
    CloseHost();
    for (auto* map : {&projects_, &members_})
      for (auto& [id, text] : *map) std::free(text);
    redmine_.reset();
    WebApiTest::TearDown();
  }

  // Runs the dialog modally and does `action` once it is up; a dialog still
  // open afterwards is noted and cancelled. DoModal's result.
  INT_PTR Run(const std::function<void()>& action) {
    stillOpen_ = false;
    // A zero timer fires in the event loop that DoModal starts, so the action finds the window
    // made and initialised. The captures by reference hold because DoModal returns before this
    // function does. An ASSERT that fails inside the action leaves the action alone; the lines
    // after it still run.
    QTimer::singleShot(0, [&] {
      action();
      // A closed dialog has a null handle, which ends the test before IsWindowVisible is asked.
      stillOpen_ = dlg_->m_hWnd && ::IsWindowVisible(dlg_->m_hWnd) != FALSE;
      // Without this cancel, a dialog that stays open would keep DoModal from returning and hang
      // the test.
      if (stillOpen_) dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    return dlg_->DoModal();
  }
  void Save() { dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(olvesk::kEditSaveId, BN_CLICKED), 0); }
  // The user picks entry `index` of a combo: the selection, then its notice.
  void Pick(CComboBox& combo, int index) {
    // Setting the selection from code sends no CBN_SELCHANGE, so the notice a real pick brings is
    // sent by hand.
    combo.SetCurSel(index);
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo.m_hWnd), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo.m_hWnd));
  }
  // Finds an entry by its id, since names may repeat; -1 when no entry carries it.
  int EntryOf(CComboBox& combo, int id) {
    for (int i = 0; i < combo.GetCount(); ++i)
      if (static_cast<int>(combo.GetItemData(i)) == id) return i;
    return -1;
  }
  std::vector<std::pair<std::u16string, int>> Entries(CComboBox& combo) {
    std::vector<std::pair<std::u16string, int>> out;
    for (int i = 0; i < combo.GetCount(); ++i)
      out.emplace_back(combo.GetLBText(i), static_cast<int>(combo.GetItemData(i)));
    return out;
  }
  // GetWindowRect answers in screen coordinates; the result is turned into the dialog's client
  // coordinates, in which the layout is stated.
  CRect RectOf(UINT id) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id)), &r);
    dlg_->ScreenToClient(&r);
    return r;
  }
  // Sends key events to the control's own widget, so the text arrives as typing and not through a
  // setter. Keys add to what is there.
  void Type(CWnd& control, const QString& text) {
    QWidget* w = platform::ui::WidgetOf(control.GetSafeHwnd());
    ASSERT_NE(w, nullptr);
    w->setFocus();
    QTest::keyClicks(w, text);
  }
  // Plays a drag as Qt delivers it: an enter event, then the drop, both with the same list of
  // local file URLs. sendEvent returns after handling, so the mime data on the stack outlives both
  // events.
  void Drop(const std::vector<QString>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    QWidget* widget = platform::ui::WidgetOf(dlg_->m_hWnd);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
  }
  // The index must be below the record count and the cast is unchecked, so tests assert the count
  // first.
  CMyReportRecordBase* Attachment(int i) {
    return static_cast<CMyReportRecordBase*>(dlg_->m_wndAttachments.GetRecords()->GetAt(i));
  }

  std::unique_ptr<RedmineServer> redmine_;
  CIssueListView* view_ = nullptr;
  CDataEditDlg* dlg_ = nullptr;
  vexa_string_map_t projects_, members_;
  korvath::testing::MessageBoxes boxes_;
  bool stillOpen_ = false;
};

TEST_F(DialogTest, OpensWithItsControlsTabsAndChoices) {
  // 0x01 brings the watcher tab, 0x11 the attachment tab as well.
  struct Case {
    BYTE options;
    bool watcherTab, attachmentTab;
  } cases[] = {{0, false, false}, {0x01, true, false}, {0x11, true, true}};
  for (const Case& c : cases) {
    dlg_->m_nDisplayOptions = c.options;
    std::u16string caption, assignee, contentTab;
    // Starting values that no expectation matches, so an action that never ran cannot pass.
    int watcherItems = -1, attachmentItems = -1;
    bool watcherGrid = false, attachmentGrid = false;
    std::vector<std::pair<std::u16string, int>> projects, members;
    int project = -1, member = -1;
    Run([&] {
      caption = dlg_->GetWindowText();
      assignee = dlg_->m_stAssignee.GetWindowText();
      contentTab = S(dlg_->m_wndContentTab.GetItem(0)->GetCaption());
      watcherItems = dlg_->m_wndWatcherTab.GetItemCount();
      attachmentItems = dlg_->m_wndAttachmentTab.GetItemCount();
      watcherGrid = dlg_->m_wndWatchers.GetSafeHwnd() != nullptr;
      attachmentGrid = dlg_->m_wndAttachments.GetSafeHwnd() != nullptr;
      projects = Entries(dlg_->m_cbProject);
      members = Entries(dlg_->m_cbAssignee);
      // The selection is compared by id, because sorting by name decides its index.
      project = static_cast<int>(dlg_->m_cbProject.GetItemData(dlg_->m_cbProject.GetCurSel()));
      member = static_cast<int>(dlg_->m_cbAssignee.GetItemData(dlg_->m_cbAssignee.GetCurSel()));
    });
    EXPECT_EQ(caption, u"Edit/Add Item");
    EXPECT_EQ(assignee, u"Assignee");
    EXPECT_EQ(contentTab, u"Content");
    EXPECT_EQ(watcherItems, c.watcherTab ? 1 : 0);
    EXPECT_EQ(attachmentItems, c.attachmentTab ? 1 : 0);
    EXPECT_EQ(watcherGrid, c.watcherTab);
    EXPECT_EQ(attachmentGrid, c.attachmentTab);
    // Sorted by name; the entries carry the ids.
    EXPECT_EQ(projects,
              (std::vector<std::pair<std::u16string, int>>{{u"korvath", 1}, {u"korvath", 3}, {u"olvesk", 2}}));
    EXPECT_EQ(members, (std::vector<std::pair<std::u16string, int>>{{u"hnlee", 6}, {u"jskim", 5}}));
    EXPECT_EQ(project, 2);
    EXPECT_EQ(member, 6);
  }
  // The side grids asked the host for the columns of sets 3 and 4, in language 1.
  std::vector<int> sets;
  // Collects the calls of all three openings. Sets 3 and 4 are asked for once per opening, even
  // with options 0 where neither tab exists, hence three pairs.
  for (const gelphin_test::HostCall& c : host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_GET_DATA))
    if (c.t1 == u"project.manager" && (c.n == 3 || c.n == 4) && c.d3 == 1) sets.push_back(c.n);
  EXPECT_EQ(sets, (std::vector<int>{3, 4, 3, 4, 3, 4}));
}

// SetUp gave real maps; null replaces them, while the ids to preselect stay valid numbers with no
// entry to match.
TEST_F(DialogTest, WithoutMapsTheCombosStayEmpty) {
  dlg_->SetMemberList(nullptr, 6);
  dlg_->SetProjectList(nullptr, 2);
  int projects = -1, members = -1;
  Run([&] {
    projects = dlg_->m_cbProject.GetCount();
    members = dlg_->m_cbAssignee.GetCount();
  });
  EXPECT_EQ(projects, 0);
  EXPECT_EQ(members, 0);
}

TEST_F(DialogTest, ControlsFollowTheLayoutTableAtTwoSizesAndTheirAnchorsBetween) {
  dlg_->m_nDisplayOptions = 0x11;
  const UINT ids[] = {2174u, 1055u, 2175u, 2169u, 6030u, 6032u, 366u, 2u, 2176u, 2178u};
  // The opening size as it comes; then a larger one, laid out again.
  struct Size {
    // Zero means the size the dialog opens with is left alone.
    int w, h;
  } sizes[] = {{0, 0}, {1201, 787}};
  for (const Size& s : sizes) {
    std::map<UINT, CRect> got, before, anchored;
    CRect client;
    Run([&] {
      if (s.w) {
        for (UINT id : ids) before[id] = RectOf(id);
        CRect window;
        dlg_->GetWindowRect(&window);
        // This resize is not followed by ArrangeControls, so the rectangles read next show what
        // the anchors alone do. The second resize is followed by it and must match the table
        // again.
        dlg_->SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
        for (UINT id : ids) anchored[id] = RectOf(id);
        dlg_->SetWindowPos(nullptr, 0, 0, s.w, s.h, SWP_NOMOVE | SWP_NOZORDER);
        dlg_->ArrangeControls();
      }
      dlg_->GetClientRect(&client);
      for (UINT id : ids) got[id] = RectOf(id);
    });
    // The expected table in numbers: a client height of 694 gives A = 600 and T = 200. The content
    // tab then ends at 644, the watcher tab at 444, the attachment tab runs from 464 to 664 and
    // the buttons from 649 to 679. T is a whole number, so up to two pixels of A can be lost in 3
    // * T.
    const int W = client.Width(), A = client.Height() - 94, T = A / 3, M = W / 2;
    SCOPED_TRACE(W);
    EXPECT_EQ(got[2174], CRect(0, 32, 50, 45));
    EXPECT_EQ(got[1055], CRect(50, 32, W - 385, 54));
    EXPECT_EQ(got[2175], CRect(W - 365, 32, W - 265, 54));
    EXPECT_EQ(got[2169], CRect(0, 64, W - 300, 64 + A - 20));
    EXPECT_EQ(got[6030], CRect(W - 300, 64, W, 64 + 2 * T - 20));
    EXPECT_EQ(got[6032], CRect(W - 300, 2 * T + 64, W, 3 * T + 64));
    EXPECT_EQ(got[366], CRect(M - 80, 3 * T + 49, M - 20, 3 * T + 79));
    EXPECT_EQ(got[2], CRect(M + 20, 3 * T + 49, M + 80, 3 * T + 79));
    EXPECT_EQ(got[2176].TopLeft(), CPoint(50, 5));
    EXPECT_EQ(got[2176].Width(), 200);
    EXPECT_EQ(got[2178].TopLeft(), CPoint(W - 300, 32));
    EXPECT_EQ(got[2178].Width(), 300);
    // At the opening size nothing was resized, so there are no earlier rectangles to compare.
    if (!s.w) continue;
    // Between: Save, Close and the attachment tab keep their corner distance,
    // the watcher tab its right edge from top to bottom, the content tab stretches.
    const CSize grow(100, 60);
    for (UINT id : {366u, 2u, 6032u}) EXPECT_EQ(anchored[id], before[id] + CPoint(grow.cx, grow.cy)) << id;
    EXPECT_EQ(anchored[6030], CRect(before[6030].left + grow.cx, before[6030].top, before[6030].right + grow.cx,
                                    before[6030].bottom + grow.cy));
    EXPECT_EQ(anchored[2169], CRect(before[2169].TopLeft(), before[2169].BottomRight() + CPoint(grow.cx, grow.cy)));
  }
}

TEST_F(DialogTest, SaveNeedsATitleAndTakesTitleAndContent) {
  const INT_PTR result = Run([&] {
    Type(*dlg_->m_wndContent.GetDlgItem(olvesk::kContentTextId), u"Steps: 1. open"_qs);
    Save();
    // On failure this leaves the action, and Run then cancels the dialog.
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_TRUE(::IsWindowVisible(dlg_->m_hWnd));
    // Enter does not close it either.
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(::IsWindowVisible(dlg_->m_hWnd));
    Type(dlg_->m_editTitle, u"Crash on save"_qs);
    Save();
  });
  // Still one box: the second Save had a title and raised none.
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, u"Title or Description nothing\n\nPlease Fill title.");
  EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(S(dlg_->m_strTitle), u"Crash on save");
  EXPECT_EQ(S(dlg_->m_strContent), u"Steps: 1. open");

  // A title of blanks is a title; Close ends with IDCANCEL.
  EXPECT_EQ(Run([&] {
              Type(dlg_->m_editTitle, u"   "_qs);
              Save();
            }),
            IDOK);
  EXPECT_EQ(S(dlg_->m_strTitle), u"   ");
  EXPECT_EQ(S(dlg_->m_strContent), u"");
  EXPECT_EQ(Run([&] { dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }), IDCANCEL);
  EXPECT_FALSE(stillOpen_);
}

TEST_F(DialogTest, DroppedFilesBecomeAttachmentRowsAndANewOpeningStartsWithout) {
  QTemporaryDir dir;
  const QString a = dir.filePath(u"report.v2.xlsx"_qs), b = dir.filePath(u"한글.png"_qs),
                folder = dir.filePath(u"shots"_qs);
  for (const auto& [path, bytes] : {std::pair{a, 1234}, std::pair{b, 7}}) {
    // The file closes at the end of each pass, so its bytes are on disk before the drop reads the
    // size.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
  }
  ASSERT_TRUE(QDir().mkdir(folder));
  dlg_->m_nDisplayOptions = 0;  // the view's case: no attachment tab
  // This value must come back in column 2 of each row.
  user_.com_idx = 3;
  const INT_PTR result = Run([&] {
    Drop({a, b, folder});
    Type(dlg_->m_editTitle, u"With files"_qs);
    Save();
  });
  EXPECT_EQ(result, IDOK);
  // The records outlive the dialog window, so they can be read after DoModal. The fatal check
  // guards the indexing below.
  ASSERT_EQ(dlg_->m_wndAttachments.GetRecords()->GetCount(), 3);
  // Expected titles drop just the last extension, so "report.v2.xlsx" becomes "report.v2". A
  // folder is listed too, with size 0.
  struct Row {
    QString path;
    const char16_t* title;
    double size;
  } rows[] = {{a, u"report.v2", 1234}, {b, u"한글", 7}, {folder, u"shots", 0}};
  for (int i = 0; i < 3; ++i) {
    CMyReportRecordBase* r = Attachment(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(r->GetNumberValue(1), 0);
    EXPECT_EQ(r->GetNumberValue(2), 3);
    EXPECT_EQ(S(r->GetTextValue(3)), rows[i].title);
    EXPECT_EQ(S(r->GetTextValue(4)), rows[i].path.toStdU16String());
    EXPECT_EQ(r->GetNumberValue(5), rows[i].size);
    EXPECT_EQ(S(r->GetTextValue(6)), u"");
    EXPECT_NE(r->IsModified(), 0);
  }

  // The next issue starts without the files of this one.
  int atOpening = -1;
  Run([&] { atOpening = dlg_->m_wndAttachments.GetRecords()->GetCount(); });
  EXPECT_EQ(atOpening, 0);
  EXPECT_EQ(dlg_->m_wndAttachments.GetRecords()->GetCount(), 0);
}

TEST_F(DialogTest, ProjectChangeFetchesTheMembersOfTheLastProjectOfThatNameAndClearsTheAssignee) {
  // Each starting value differs from the one expected: the selection must become -1 and the
  // assignee 0.
  int projectId = -1, assigneeSel = 0, assigneeId = -1;
  std::vector<int> members;
  Run([&] {
    // Forgets the requests made while opening, so what is recorded afterwards comes from the pick.
    redmine_->ClearCalls();
    Pick(dlg_->m_cbProject, EntryOf(dlg_->m_cbProject, 1));  // "korvath", id 1
    projectId = dlg_->m_nProjectId;
    assigneeSel = dlg_->m_cbAssignee.GetCurSel();
    assigneeId = dlg_->m_nAssigneeId;
    for (const auto& entry : Entries(dlg_->m_cbAssignee)) members.push_back(entry.second);
  });
  // The dialog keeps the id that was picked, although the members are fetched for another project
  // of the same name.
  EXPECT_EQ(projectId, 1);
  // The member fetch went to project 3, the higher id of the name.
  bool asked3 = false, asked1 = false;
  for (const RedmineCall& c : redmine_->calls()) {
    asked3 = asked3 || c.path == "projects/3/memberships.xml";
    asked1 = asked1 || c.path == "projects/1/memberships.xml";
  }
  EXPECT_TRUE(asked3);
  EXPECT_FALSE(asked1);
  EXPECT_EQ(members, (std::vector<int>{7}));
  EXPECT_EQ(assigneeSel, -1);
  EXPECT_EQ(assigneeId, 0);
  // The assignee the user then picks.
  Run([&] {
    Pick(dlg_->m_cbProject, EntryOf(dlg_->m_cbProject, 3));  // the other "korvath"
    // The refreshed list holds user 7 alone, so entry 0 is that user.
    Pick(dlg_->m_cbAssignee, 0);
    assigneeId = dlg_->m_nAssigneeId;
    projectId = dlg_->m_nProjectId;
  });
  EXPECT_EQ(projectId, 3);
  EXPECT_EQ(assigneeId, 7);
}

}  // namespace
