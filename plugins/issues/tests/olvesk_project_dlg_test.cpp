// The project edit dialog, run modally under the offscreen platform with a
// view as its parent that answers the keyword texts.
#include <memory>
#include <string>
#include <vector>

#include "../add_edit_project.h"
#include "dialog_test_host.h"
#include "platform/kits/propgrid/propgrid.h"

namespace {

using olvesk::CAddEditProject;

// Copies by length, so the result stays valid after the dialog and its strings are gone.
std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// A plug-in view's two parts: a window and a view base.
class ProjectOwnerView : public CWnd, public gelphin_test::DialogOwnerView {};

// Runs each dialog modally through the inherited Run, whose callback acts while the dialog is
// open. The user, the shared data, boxes_ and stillOpen_ come from the base fixture.
class OlveskProjectDlg : public gelphin_test::DialogTest {
 protected:
  void SetUp() override {
    // The base is set up first, because the owner window and the pointers handed to it below
    // depend on it. TearDown goes the other way round.
    DialogTest::SetUp();
    ASSERT_TRUE(owner_.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
    owner_.SetLoginInfo(&user_, nullptr, 1);
    owner_.SetSharedData(nullptr, &shared_, &settings_);
    owner_.SetCurLanguage(VEXA_LANG_ENGLISH);
  }
  void TearDown() override {
    if (owner_.m_hWnd) owner_.DestroyWindow();
    DialogTest::TearDown();
  }
  // The edit flag and the texts must be set before Run, since the captions and the grid's first
  // values are made from them when the dialog opens.
  std::unique_ptr<CAddEditProject> Make(int editFlag) {
    auto dlg = std::make_unique<CAddEditProject>(&owner_);
    dlg->m_nEditFlag = editFlag;
    return dlg;
  }
  // Sends the same command as a real button click, and returns only after the dialog has handled
  // it.
  static void Press(CAddEditProject& dlg, int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Gives the child's rectangle in the dialog's client coordinates, so positions compare directly
  // with the client area wherever the dialog stands on the screen.
  static CRect ChildRect(CAddEditProject& dlg, HWND child) {
    CRect r;
    ::GetWindowRect(child, &r);
    dlg.ScreenToClient(&r);
    return r;
  }
  ProjectOwnerView owner_;
};

TEST_F(OlveskProjectDlg, CaptionTitleAndItemsFollowTheEditFlagAndStartWithTheTexts) {
  // Flag 7 shows that any value but 0 is meant to select the edit caption, not just 1.
  struct Row {
    int editFlag;
    const char16_t* caption;
  } rows[] = {
      {0, u"Add New Project's Information"}, {1, u"Edit Project's Information"}, {7, u"Edit Project's Information"}};
  for (const Row& r : rows) {
    auto dlg = Make(r.editFlag);
    dlg->m_strProjectName = u"Alpha";
    dlg->m_strDescription = u"first line";
    std::u16string title, category;
    bool expanded = false;
    int lines = 0;
    std::vector<std::u16string> captions, values;
    // The grid and its items belong to the open dialog, so the callback copies what it needs and
    // the checks follow after Run has returned.
    Run(*dlg, [&] {
      title = dlg->GetWindowText();
      category = S(dlg->m_pCategory->GetCaption());
      expanded = dlg->m_pCategory->IsExpanded() != FALSE;
      CXTPPropertyGridItems* items = dlg->m_pCategory->GetChilds();
      for (int i = 0; i < items->GetCount(); ++i) {
        captions.push_back(S(items->GetAt(i)->GetCaption()));
        values.push_back(S(items->GetAt(i)->GetValue()));
      }
      lines = dlg->m_pItems[5]->GetMultiLinesCount();
    });
    EXPECT_EQ(title, r.caption);
    EXPECT_EQ(category, r.caption);
    EXPECT_TRUE(expanded);
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"Project Type", u"Project Name", u"Project ID", u"Project Owner",
                                                     u"User ID", u"Desciption"}));
    EXPECT_EQ(values, (std::vector<std::u16string>{u"", u"Alpha", u"", u"", u"", u"first line"}));
    EXPECT_EQ(lines, 5);
  }
  // Flags 0 and 1 have both run by now, so the caption keys of both forms must be among the keys
  // asked for.
  for (const char16_t* key : {u"add.project.ifo", u"edit.project.ifo", u"project.type", u"project.name", u"project.id",
                              u"project.owner", u"user.id", u"desciption"})
    EXPECT_NE(std::find(gelphin_test::AskedKeys().begin(), gelphin_test::AskedKeys().end(), key),
              gelphin_test::AskedKeys().end())
        << platform::WideToUtf8(key);
}

TEST_F(OlveskProjectDlg, TheGridFillsTheClientAreaOverTheCentredButtonsAndFollowsTheSize) {
  auto dlg = Make(0);
  CRect client, grid, ok, cancel, grown, okMoved, cancelMoved;
  UINT gridId = 0;
  int theme = 0, divider = 0;
  bool help = false;
  Run(*dlg, [&] {
    dlg->GetClientRect(&client);
    divider = dlg->m_pGrid->GetGridView().GetDividerPos();
    grid = ChildRect(*dlg, dlg->m_pGrid->m_hWnd);
    gridId = static_cast<UINT>(::GetDlgCtrlID(dlg->m_pGrid->m_hWnd));
    theme = dlg->m_pGrid->GetCurrentTheme();
    help = dlg->m_pGrid->IsHelpVisible() != FALSE;
    ok = ChildRect(*dlg, dlg->GetDlgItem(IDOK)->m_hWnd);
    cancel = ChildRect(*dlg, dlg->GetDlgItem(IDCANCEL)->m_hWnd);
    CRect window;
    dlg->GetWindowRect(&window);
    // Grows the window by 100 x 60 with its top left corner fixed. The rectangles read next must
    // already show the new layout.
    dlg->MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 60);
    grown = ChildRect(*dlg, dlg->m_pGrid->m_hWnd);
    okMoved = ChildRect(*dlg, dlg->GetDlgItem(IDOK)->m_hWnd);
    cancelMoved = ChildRect(*dlg, dlg->GetDlgItem(IDCANCEL)->m_hWnd);
  });
  EXPECT_EQ(gridId, 365u);
  EXPECT_EQ(theme, 6);
  EXPECT_NEAR(divider, 150, 1);
  EXPECT_TRUE(help);
  EXPECT_EQ(grid, CRect(client.left + 5, client.top + 5, client.right - 5, client.bottom - 40));
  // With a client width of 400 the middle is 200, so OK spans 95 to 195 and Cancel 205 to 305.
  // Both are 30 high and begin 2 below the grid, which leaves 8 to the bottom edge.
  const int middle = client.Width() / 2, top = client.bottom - 38;
  EXPECT_EQ(ok, CRect(middle - 105, top, middle - 5, top + 30));
  EXPECT_EQ(cancel, CRect(middle + 5, top, middle + 105, top + 30));
  // Larger by 100 x 60: the grid stretches, the buttons keep the middle and the bottom.
  EXPECT_EQ(grown, CRect(grid.left, grid.top, grid.right + 100, grid.bottom + 60));
  // The buttons move by 50, half of the added width, because they follow the middle, and by the
  // full 60 downwards.
  EXPECT_EQ(okMoved, CRect(ok.left + 50, ok.top + 60, ok.right + 50, ok.bottom + 60));
  EXPECT_EQ(cancelMoved, CRect(cancel.left + 50, cancel.top + 60, cancel.right + 50, cancel.bottom + 60));
}

TEST_F(OlveskProjectDlg, OkWithoutAProjectNameStaysOpenSilentlyAndCancelAlwaysCloses) {
  auto dlg = Make(1);
  bool openAfterOk = false;
  const INT_PTR result = Run(*dlg, [&] {
    // The project name was left empty, which is what holds the dialog open. The visibility has to
    // be read here, before Cancel closes it.
    Press(*dlg, IDOK);
    openAfterOk = dlg->m_hWnd && ::IsWindowVisible(dlg->m_hWnd) != FALSE;
    Press(*dlg, IDCANCEL);
  });
  EXPECT_TRUE(openAfterOk);
  EXPECT_FALSE(stillOpen_);
  EXPECT_EQ(result, IDCANCEL);
  // The refusal shows no message box, so the open dialog is the user's only sign.
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(OlveskProjectDlg, EditedValuesComeBackInTheTextsAfterOk) {
  auto dlg = Make(1);
  dlg->m_strProjectType = u"10";
  dlg->m_strProjectName = u"Alpha";
  const INT_PTR result = Run(*dlg, [&] {
    // The indexes follow the order of the captions: 1 is the name, 3 the owner and 5 the
    // description. The type is not touched, and its "10" must come back unchanged.
    dlg->m_pItems[1]->OnValueChanged(u"Beta");  // as the grid's editor applies a typed value
    dlg->m_pItems[3]->OnValueChanged(u"Kim");
    dlg->m_pItems[5]->OnValueChanged(u"two\nlines");
    Press(*dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(S(dlg->m_strProjectType), u"10");
  EXPECT_EQ(S(dlg->m_strProjectName), u"Beta");
  EXPECT_EQ(S(dlg->m_strProjectOwner), u"Kim");
  EXPECT_EQ(S(dlg->m_strDescription), u"two\nlines");

  // A name emptied in the grid keeps the dialog open.
  auto again = Make(1);
  again->m_strProjectName = u"Alpha";
  const INT_PTR second = Run(*again, [&] {
    again->m_pItems[1]->OnValueChanged(u"");
    Press(*again, IDOK);
  });
  // OK did not end the dialog, so it was still open after the callback and the result cannot be
  // IDOK.
  EXPECT_TRUE(stillOpen_);
  EXPECT_NE(second, IDOK);
}

TEST_F(OlveskProjectDlg, KoreanTakesTheEnglishCaptionsWhenTheKeywordsHaveNoText) {
  // Replaces the English set in SetUp, and must come before Run, where the captions are looked up.
  owner_.SetCurLanguage(VEXA_LANG_KOREAN);
  auto dlg = Make(0);
  std::u16string title, first;
  Run(*dlg, [&] {
    title = dlg->GetWindowText();
    first = S(dlg->m_pItems[0]->GetCaption());
  });
  EXPECT_EQ(title, u"Add New Project's Information");
  EXPECT_EQ(first, u"Project Type");
}

}  // namespace
