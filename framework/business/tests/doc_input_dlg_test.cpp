// The document writing dialog offscreen: its controls, the layout with and
// without the cost table, the scene modes, the type combo from the owner's
// map, localised tab captions and the kept document key.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "business_replies.h"
#include "business_test_env.h"
#include "doc_input_dlg.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

// The length goes along with the pointer, so the conversion does not stop at an embedded null.
// UTF-8 lets captions be compared with plain string literals.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }
std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

// Stands in for the owner's keyword lookup and fills in just two keywords. For any other it still
// returns 1 but leaves the buffer empty, which is how the tests see the dialog fall back to its
// built-in text.
int KeywordLookup(void* context, const TCHAR* keyword, const TCHAR*, const TCHAR*, const TCHAR* extra, int flags,
                  int language, TCHAR* out, int* outLength) {
  // The context is the address of the test's call counter, so a call is counted even when its
  // arguments are then refused.
  ++*static_cast<int*>(context);
  if (extra || flags || outLength || out[0]) return -1;  // the dialog hands a zeroed buffer and no extras
  // The sizeof of a char16_t literal is in bytes and includes the terminator: six letters and the
  // null make 14 bytes.
  if (std::u16string(keyword) == u"cost.table") std::memcpy(out, u"Prices", sizeof u"Prices");
  // Answered for language 7 alone, so the caption proves that the new language id reached the
  // lookup.
  if (std::u16string(keyword) == u"doc.info" && language == 7) std::memcpy(out, u"Info7", sizeof u"Info7");
  return 1;
}

class DocInputDlgTest : public ::testing::Test {
 protected:
  // The settings are cleared before the language is set, as clearing afterwards would wipe it. An
  // ASSERT failing here keeps the test body from running without a parent window.
  void SetUp() override {
    GfxClearAppRunSettings(&settings_, 0);
    settings_.language_type = 1;
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900,
                                 nullptr, 0));
  }
  // The dialog goes first, because it was created on parent_ and was given the address of
  // settings_. The window and the settings may go only after it.
  void TearDown() override {
    dlg_.reset();
    parent_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
  }
  // Builds the dialog in the order an owner uses: construct, hand over the login, create the
  // window, show it. The mode is passed on as the constructor's last argument, and mode 3 opens
  // the dialog for review.
  void Make(uint32_t docKey = 0, BYTE mode = 0) {
    // Login given late, as an owner may.
    dlg_ = std::make_unique<CDocInputDlg>(&parent_, &settings_, nullptr, docKey, 0, 1, mode);
    // The dialog keeps this address and returns it from GetLoginData, so login_ has to live as
    // long as dlg_.
    dlg_->SetLoginData(&login_);
    ASSERT_TRUE(dlg_->Create(&parent_));
    // Later checks with IsWindowVisible need the dialog itself to be shown, as that call is false
    // for a window under a hidden parent.
    dlg_->ShowWindow(SW_SHOW);
  }
  // Resizes the dialog so that its client area is `w` by `h`.
  void SetClientSize(int w, int h) {
    CRect window, client;
    dlg_->GetWindowRect(&window);
    dlg_->GetClientRect(&client);
    // The window is larger than its client area by the frame. That difference is measured and
    // added to the wanted size: with a frame of 16 by 39, a client area of 1000 by 700 needs a
    // window of 1016 by 739.
    dlg_->MoveWindow(window.left, window.top, w + window.Width() - client.Width(),
                     h + window.Height() - client.Height());
    // Measured again, since the layout numbers in the tests hold only for exactly this client
    // size.
    dlg_->GetClientRect(&client);
    ASSERT_EQ(client.Width(), w);
    ASSERT_EQ(client.Height(), h);
  }
  // Gives a control's rectangle in the dialog's client coordinates. GetWindowRect answers in
  // screen coordinates, and the mapping treats the RECT as two points, so the result does not
  // depend on where the dialog stands.
  CRect ChildRect(UINT id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dlg_->GetSafeHwnd(), id), &r);
    ::MapWindowPoints(nullptr, dlg_->GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    return CRect(r);
  }
  // Reads the control's own style bit. IsWindowVisible would also be false when just the dialog is
  // hidden, and so could not tell what a scene change did to the tab itself.
  bool Visible(UINT id) {
    return (::GetWindowLong(::GetDlgItem(dlg_->GetSafeHwnd(), id), GWL_STYLE) & WS_VISIBLE) != 0;
  }
  bool Enabled(UINT id) { return ::IsWindowEnabled(::GetDlgItem(dlg_->GetSafeHwnd(), id)) != FALSE; }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CWnd parent_;
  // Declared last and so destroyed first, before the parent, login and settings it points to.
  std::unique_ptr<CDocInputDlg> dlg_;
};

// Four tab controls carry five lists and grids, because the approver tab has a second page for the
// referers.
const UINT kTabs[] = {IDC_DOC_INPUT_APPROVER_TAB, IDC_DOC_INPUT_DOCINFO_TAB, IDC_DOC_INPUT_COST_TAB,
                      IDC_DOC_INPUT_FILES_TAB};

TEST_F(DocInputDlgTest, CreatesToolbarTabsListsAndGrid) {
  Make();
  EXPECT_EQ(dlg_->GetCurSceneMode(), SCENE_MODE_FULLSCREEN);
  // The group mask starts with its eight low bits set, which matches the four tabs being shown and
  // enabled below.
  EXPECT_EQ(dlg_->GetCurSceneGroup(), 0xFF);
  for (UINT id : kTabs) {
    EXPECT_TRUE(Visible(id)) << id;
    EXPECT_TRUE(Enabled(id)) << id;
  }
  // The id is read back from the real window, so an accessor returning a neighbour's control, or
  // one that was never created, fails here.
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetApproverReport().GetSafeHwnd()), IDC_DOC_INPUT_APPROVER_RPT);
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetRefererReport().GetSafeHwnd()), IDC_DOC_INPUT_REFERER_RPT);
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetCostReport().GetSafeHwnd()), IDC_DOC_INPUT_COST_RPT);
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetFilesReport().GetSafeHwnd()), IDC_DOC_INPUT_FILES_RPT);
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetPropertyGrid().GetSafeHwnd()), IDC_DOC_INPUT_GRID);
  EXPECT_EQ(::GetDlgCtrlID(dlg_->GetToolBar().GetSafeHwnd()), 0xE800);
  ASSERT_NE(dlg_->GetDocTypeCombo(), nullptr);
  EXPECT_EQ(dlg_->GetDocTypeCombo()->GetID(), IDC_DOC_INPUT_DOCTYPE_COMBO);
  // Captions without a lookup are the built-in English texts.
  CXTPTabControl* approvers = dlg_->GetTabCtrl(DOC_INPUT_GROUP_APPROVERS);
  // The second page's caption is read through this pointer below, so a missing page has to stop
  // the test first.
  ASSERT_NE(approvers->GetItem(1), nullptr);
  EXPECT_EQ(U8(approvers->GetItem(0)->GetCaption()), "Approvers");
  EXPECT_EQ(U8(approvers->GetItem(1)->GetCaption()), "Referer List");
  EXPECT_EQ(U8(dlg_->GetTabCtrl(DOC_INPUT_GROUP_COST)->GetItem(0)->GetCaption()), "Cost Table");
  EXPECT_EQ(U8(dlg_->GetTabCtrl(DOC_INPUT_GROUP_FILES)->GetItem(0)->GetCaption()), "Files List");
  EXPECT_EQ(U8(dlg_->GetTabCtrl(DOC_INPUT_GROUP_DOCINFO)->GetItem(0)->GetCaption()), "Document Information");
}

// The reports are children of the tab controls, so their notifications reach the dialog only if
// the tab control passes them on. The id remembered by the dialog shows that this happened.
TEST_F(DocInputDlgTest, ListNotificationsReachTheDialog) {
  Make();
  for (CMyReportCtrl* report : {&dlg_->GetRefererReport(), &dlg_->GetCostReport(), &dlg_->GetFilesReport()}) {
    // As the report sends it: to its parent, the tab control.
    XTP_NM_REPORTRECORDITEM nm{};
    // The header is filled in as a real report would do it, because the dialog identifies the
    // sender by the id in it.
    nm.hdr.hwndFrom = report->GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(report->GetSafeHwnd()));
    nm.hdr.code = XTP_NM_REPORT_HEADER_RCLICK;
    ::SendMessage(::GetParent(report->GetSafeHwnd()), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    // The ids differ, so each pass has to replace what the previous one left.
    EXPECT_EQ(dlg_->GetRClickedCtrlID(), nm.hdr.idFrom);
  }
}

// At 1000 by 700 the right-hand column is 300 wide, from 698 to 998, and the content starts at 42,
// two below the 40 high toolbar. The cost table takes the lowest 178, from 520 to 698. With it the
// grid is 520 - 42 = 478 high and each right-hand tab 239; without it they are 656 and 328.
TEST_F(DocInputDlgTest, LayoutWithAndWithoutCostTable) {
  Make();
  SetClientSize(1000, 700);
  struct Case {
    BOOL cost;
    CRect grid, approvers, files, cost_rect;
  } cases[] = {
      // half of the grid tab's height (478 / 2, 656 / 2) for each right-hand tab
      {TRUE, {1, 42, 698, 520}, {698, 42, 998, 281}, {698, 281, 998, 520}, {1, 520, 994, 698}},
      {FALSE, {1, 42, 698, 698}, {698, 42, 998, 370}, {698, 370, 998, 698}, {}},
  };
  // The case without the table comes last on purpose: the resize after the loop expects the table
  // to be still switched off.
  for (const Case& c : cases) {
    // No resize follows, so the option has to lay out the controls again by itself.
    dlg_->SetCostTableShown(c.cost);
    EXPECT_EQ(ChildRect(IDC_DOC_INPUT_DOCINFO_TAB), c.grid) << c.cost;
    EXPECT_EQ(ChildRect(IDC_DOC_INPUT_APPROVER_TAB), c.approvers) << c.cost;
    EXPECT_EQ(ChildRect(IDC_DOC_INPUT_FILES_TAB), c.files) << c.cost;
    EXPECT_EQ(Visible(IDC_DOC_INPUT_COST_TAB), c.cost == TRUE);
    // A hidden cost tab has no expected place, and its rectangle in the table is left empty.
    if (c.cost) {
      EXPECT_EQ(ChildRect(IDC_DOC_INPUT_COST_TAB), c.cost_rect);
    }
    const CRect bar = ChildRect(0xE800);
    EXPECT_EQ(bar, CRect(0, 0, 1000, 40));
  }
  // A resize follows the current option.
  SetClientSize(800, 500);
  // The right-hand column keeps its 300 and the grid takes the loss: 800 - 302 = 498. The bottom
  // edge is 500 - 2 = 498.
  EXPECT_EQ(ChildRect(IDC_DOC_INPUT_DOCINFO_TAB), CRect(1, 42, 498, 498));
  EXPECT_FALSE(Visible(IDC_DOC_INPUT_COST_TAB));
  CRect spare1, spare2;
  // Works out positions without moving anything, and accepts null for rectangles that are not
  // wanted. The last argument counts the cost table in although it is switched off now: 498 - 178
  // - 42 = 278, so each slot is 139 high and the first spare one begins two slots below 42.
  dlg_->CalcCtrlPosition(800, 500, nullptr, nullptr, nullptr, nullptr, &spare1, &spare2, TRUE);
  EXPECT_EQ(spare1, CRect(498, 42 + 2 * 139, 798, 42 + 3 * 139));
}

// The steps build on each other: each one starts from the tabs, mode and group mask left by the
// one before.
TEST_F(DocInputDlgTest, SceneModes) {
  Make();
  // Unchanged mode without force: nothing happens.
  EXPECT_EQ(dlg_->ChangeSceneMode(SCENE_MODE_FULLSCREEN, -1, DOC_INPUT_GROUP_DOCINFO), 0);
  // The call named just one group, yet the other tabs stay, since the mode was already the current
  // one.
  for (UINT id : kTabs) EXPECT_TRUE(Visible(id)) << id;
  EXPECT_EQ(dlg_->GetCurSceneGroup(), 0xFF);

  // Forced: only the document-information group stays.
  EXPECT_EQ(dlg_->ChangeSceneMode(SCENE_MODE_FULLSCREEN, -1, DOC_INPUT_GROUP_DOCINFO, SW_SHOW, FALSE, nullptr, TRUE),
            1);
  EXPECT_TRUE(Visible(IDC_DOC_INPUT_DOCINFO_TAB));
  for (UINT id : {IDC_DOC_INPUT_APPROVER_TAB, IDC_DOC_INPUT_COST_TAB, IDC_DOC_INPUT_FILES_TAB})
    EXPECT_FALSE(Visible(id)) << id;
  // The forced call records the group it was given, unlike the ignored call above.
  EXPECT_EQ(dlg_->GetCurSceneGroup(), DOC_INPUT_GROUP_DOCINFO);

  // RefreshCtrls: shown groups enabled by their mask, the rest hidden by the hide mask only.
  dlg_->RefreshCtrls(SCENE_MODE_FULLSCREEN, DOC_INPUT_GROUP_APPROVERS | DOC_INPUT_GROUP_FILES, SW_SHOW,
                     DOC_INPUT_GROUP_FILES, 0);
  EXPECT_TRUE(Visible(IDC_DOC_INPUT_APPROVER_TAB));
  EXPECT_TRUE(Visible(IDC_DOC_INPUT_FILES_TAB));
  // The tab is still visible from the forced call above, since this call passes 0 as the hide
  // mask.
  EXPECT_TRUE(Visible(IDC_DOC_INPUT_DOCINFO_TAB));  // not in the hide mask
  // The recorded group is the mask that was asked for and not the set of tabs on screen, where the
  // document information still shows.
  EXPECT_EQ(dlg_->GetCurSceneGroup(), DOC_INPUT_GROUP_APPROVERS | DOC_INPUT_GROUP_FILES);
  // A hiding pass does not become the current scene; an unknown mode touches nothing.
  dlg_->RefreshCtrls(SCENE_MODE_FULLSCREEN, -1, SW_HIDE);
  for (UINT id : kTabs) EXPECT_FALSE(Visible(id)) << id;
  EXPECT_EQ(dlg_->GetCurSceneMode(), SCENE_MODE_FULLSCREEN);
  // Asks for every group to be shown, but the tabs stay as the hiding pass left them.
  // ChangeSceneMode does accept this mode, as the moves below show.
  dlg_->RefreshCtrls(SCENE_MODE_PIP3, 0xFF, SW_SHOW);
  for (UINT id : kTabs) EXPECT_FALSE(Visible(id)) << id;

  // Mode changes that move the dialog.
  struct Move {
    // The right edge stays at 800, so the width is 800 - x: 400 at x = 400 and 600 at x = 200.
    int mode, x, width;
  } moves[] = {{SCENE_MODE_PIP2, 400, 400}, {SCENE_MODE_PIP3, 200, 600}, {SCENE_MODE_PIP4, 200, 600},
               {SCENE_MODE_FULLSCREEN, 0, 800}};
  for (const Move& m : moves) {
    // The list ends with the full screen mode, which the checks after the loop rely on.
    EXPECT_EQ(dlg_->ChangeSceneMode(m.mode, -1, 0xFF, SW_SHOW, TRUE), 1) << m.mode;
    EXPECT_EQ(dlg_->GetCurSceneMode(), m.mode);
    EXPECT_EQ(dlg_->GetWndRect(), CRect(m.x, 0, 800, 480)) << m.mode;
    CRect w;
    dlg_->GetWindowRect(&w);
    // GetWndRect is the dialog's own record. The real window is measured too, so that a record
    // without a move would be noticed.
    EXPECT_EQ(w.Width(), m.width) << m.mode;
    EXPECT_EQ(w.Height(), 480) << m.mode;
    EXPECT_TRUE(dlg_->IsWindowVisible());
  }
  for (UINT id : kTabs) EXPECT_TRUE(Visible(id)) << id;
  // A hidden show state is not recorded; mode 0 only hides.
  dlg_->ChangeSceneMode(SCENE_MODE_PIP2, -1, 0xFF, SW_HIDE, TRUE);
  EXPECT_EQ(dlg_->GetCurSceneMode(), SCENE_MODE_FULLSCREEN);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  // Returns 0 just as an ignored call does, so the tabs have to be looked at to see that they were
  // hidden.
  EXPECT_EQ(dlg_->ChangeSceneMode(0, SCENE_MODE_FULLSCREEN, 0xFF, SW_SHOW, FALSE, nullptr, TRUE), 0);
  for (UINT id : kTabs) EXPECT_FALSE(Visible(id)) << id;
}

TEST_F(DocInputDlgTest, TypeComboFromTheOwnersMap) {
  doc_form_data_s forms[3]{};
  // The forms hold pointers to these arrays, so they stay in scope for as long as the map is used.
  TCHAR a[] = u"Leave", b[] = u"Trip", c[] = u"Purchase";
  forms[0].title = a;
  forms[1].title = b;
  forms[2].title = c;
  // The keys are out of order and one entry has no form. The combo should list 4, 9 and 12 as
  // entries 0, 1 and 2 and leave 13 out, hence three entries.
  doc_form_map_t map{{9, &forms[0]}, {4, &forms[1]}, {12, &forms[2]}, {13, nullptr}};
  Make();
  dlg_->SetDocFormMap(&map);
  // Goes through the button's command to cover the message routing as well. Further down the
  // handler is called directly.
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOC_INPUT_REFRESH, BN_CLICKED), 0);
  CXTPControlComboBox* combo = dlg_->GetDocTypeCombo();
  ASSERT_EQ(combo->GetCount(), 3);
  EXPECT_EQ(U8(combo->GetLBText(0)), "Trip");  // key order
  EXPECT_EQ(combo->GetItemData(2), 12u);
  // Filling the combo chooses nothing by itself while the dialog has no current type.
  EXPECT_EQ(combo->GetCurSel(), -1);
  combo->SetCurSel(1);
  // The notification that a user's choice would raise is sent by hand. Its handler takes over the
  // entry's type index 9 and looks up the form for it.
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOC_INPUT_DOCTYPE_COMBO, CBN_SELCHANGE), 0);
  EXPECT_EQ(dlg_->GetCurDocTypeIdx(), 9u);
  EXPECT_EQ(dlg_->GetCurDocForm(), &forms[0]);
  EXPECT_EQ(dlg_->IsListChanged(), 1);
  dlg_->OnRefreshButtonClicked();
  EXPECT_EQ(combo->GetCurSel(), 1);  // the current type is selected again

  // The delete question names the chosen type; a "%d" in the text stays as written.
  std::vector<platform::ui::MessageBoxRequest> boxes;
  // The hook answers No in place of a real message box, which would wait for a click. It refers to
  // boxes, so it is removed before that vector goes out of scope.
  platform::ui::SetMessageBoxTestHook([&boxes](const platform::ui::MessageBoxRequest& r) {
    boxes.push_back(r);
    return IDNO;
  });
  // The handler returns the answer of the box, here the No from the hook.
  EXPECT_EQ(dlg_->OnDelButtonClicked(), IDNO);
  int calls = 0;
  dlg_->SetKeywordCheckCallback(&calls, [](void*, const TCHAR* keyword, const TCHAR*, const TCHAR*, const TCHAR*, int,
                                           int, TCHAR* out, int*) {
    // Other keywords get the result 1 and an empty buffer, so this lookup replaces the question's
    // text alone.
    if (std::u16string(keyword) == u"delete.fmt") std::memcpy(out, u"%d del %s?", sizeof u"%d del %s?");
    return 1;
  });
  dlg_->OnDelButtonClicked();
  combo->SetCurSel(-1);
  EXPECT_EQ(dlg_->OnDelButtonClicked(), 0);  // nothing chosen: no question
  platform::ui::SetMessageBoxTestHook(nullptr);
  // Three presses but two boxes, because the press without a selection returned before asking.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(U8(boxes[0].text), "Are you sure you want to delete Leave? \nIf you delete all the schedule information will "
                               "also be deleted. (Note)");
  EXPECT_EQ(U8(boxes[0].caption), "QUESTION");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(U8(boxes[1].text), "%d del Leave?");
  // Without a map the next refresh has to empty the combo and not leave the old types in it.
  dlg_->SetDocFormMap(nullptr);
  dlg_->OnRefreshButtonClicked();
  EXPECT_EQ(combo->GetCount(), 0);
}

TEST_F(DocInputDlgTest, CaptionsByKeywordAndLanguage) {
  int calls = 0;
  Make();
  dlg_->SetKeywordCheckCallback(&calls, KeywordLookup);
  // Language 0 is ignored: the id stays at 1 from the settings and the lookup is not called at
  // all. This also shows that binding the callback does not re-title anything by itself.
  EXPECT_EQ(dlg_->RefreshUITextByLanguageId(0), 0);  // nothing changes
  EXPECT_EQ(dlg_->GetLanguageId(), 1);
  EXPECT_EQ(calls, 0);
  // Returns 0 here as well, so the result does not tell a change from an ignored call. The
  // language id and the captions do.
  EXPECT_EQ(dlg_->RefreshUITextByLanguageId(7), 0);
  EXPECT_EQ(dlg_->GetLanguageId(), 7);
  EXPECT_GT(calls, 0);
  EXPECT_EQ(U8(dlg_->GetTabCtrl(DOC_INPUT_GROUP_COST)->GetItem(0)->GetCaption()), "Prices");
  EXPECT_EQ(U8(dlg_->GetTabCtrl(DOC_INPUT_GROUP_DOCINFO)->GetItem(0)->GetCaption()), "Info7");
  // The lookup reported success for this keyword but wrote nothing, so the built-in English text
  // is used.
  EXPECT_EQ(U8(dlg_->GetTabCtrl(DOC_INPUT_GROUP_FILES)->GetItem(0)->GetCaption()), "Files List");
  dlg_->RefreshUITextByLanguageId(2);
  // The lookup leaves this text empty again, but for language 2 the built-in fallback is Korean.
  EXPECT_EQ(U8(dlg_->GetTabCtrl(DOC_INPUT_GROUP_FILES)->GetItem(0)->GetCaption()), "파일 리스트");
  TCHAR out[200] = {};
  // The buffer is zeroed and the extra, flags and length arguments are empty, since KeywordLookup
  // returns -1 for anything else.
  EXPECT_EQ(dlg_->GetKeywordFromDbByLanguage(u"cost.table", u"", u"", nullptr, 0, 1, out, nullptr), 1);
  dlg_->SetKeywordCheckCallback(nullptr, nullptr);
  EXPECT_EQ(dlg_->GetKeywordFromDbByLanguage(u"cost.table", u"", u"", nullptr, 0, 1, out, nullptr), 0);
}

// Checks what a dialog holds before any document content has arrived, although it was given a key.
TEST_F(DocInputDlgTest, KeysKeyAndReviewMode) {
  SYSTEMTIME before{};
  ::GetLocalTime(&before);
  Make(77, 3);
  const CDocInputDlg::DocValues& d = dlg_->m_doc;
  EXPECT_EQ(d.type_idx, 0u);
  EXPECT_EQ(d.leave_type, 1);
  EXPECT_EQ(d.pay_method, 1);
  EXPECT_EQ(d.use_flag, 1);
  EXPECT_EQ(d.preserve_year, 5);
  // Five years of 365 days, in step with preserve_year above.
  EXPECT_EQ(d.preserve_days, 1825);
  EXPECT_TRUE(d.title.IsEmpty());
  EXPECT_EQ(d.start_date.wYear, before.wYear);
  // Compared with the document's own base date and not with the clock, so a change of day during
  // the test does not matter.
  EXPECT_EQ(d.preserve_end_date.wDay, d.base_date.wDay);
  EXPECT_TRUE(dlg_->IsCostTableShown());
  EXPECT_EQ(dlg_->GetDocKey(), 77u);
  EXPECT_TRUE(dlg_->IsReviewMode());
  EXPECT_EQ(dlg_->GetDocTypeCode(), 1);
  EXPECT_EQ(dlg_->GetLoginData(), &login_);
  // Enter does nothing; Escape cancels.
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dlg_->IsWindowVisible());
}

// A dialog given a document key keeps it and reads that document.
class DocInputDlgLoadTest : public BusinessApiTest {
 protected:
  // The base comes first: api_, settings_ and login_ belong to it.
  void SetUp() override {
    BusinessApiTest::SetUp();
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                 nullptr, 0));
  }
  // The reverse of SetUp: the dialog and its parent are gone before the base takes down what they
  // use.
  void TearDown() override {
    dlg_.reset();
    parent_.DestroyWindow();
    BusinessApiTest::TearDown();
  }
  CWnd parent_;
  std::unique_ptr<CDocInputDlg> dlg_;
};

TEST_F(DocInputDlgLoadTest, GivenKeyLoadsThatDocument) {
  // The route has to exist before Create, because that is where the dialog sends its request.
  api_.AddRoute("erp/docs_list", BusinessDetailReply({{"idx", "77"},
                                                      {"type", "2"},
                                                      {"type_idx", "12"},
                                                      {"approve_state", "3"},
                                                      {"title", "출장 보고"},
                                                      {"code", "D-77"}},
                                                     "본문")
                                     .ToReply());
  doc_form_data_s trip{};
  doc_form_map_t map{{12, &trip}};
  // The type code given is 1 and the mode is 0, but the reply says type 2 and approval state 3.
  // The checks below expect the document's values to win over both arguments.
  dlg_ = std::make_unique<CDocInputDlg>(&parent_, &settings_, &login_, 77, 0, 1, 0);
  // Set before Create, so that type index 12 from the reply can be matched to its form while
  // loading.
  dlg_->SetDocFormMap(&map);
  ASSERT_TRUE(dlg_->Create(&parent_));
  EXPECT_EQ(dlg_->GetDocKey(), 77u);
  const std::vector<RecordedRequest> sent = api_.RequestsTo("erp/docs_list");
  // Loading asks once, and the check also guards the access to the first request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("idx").value_or(""), "77");
  EXPECT_EQ(U8(dlg_->GetLoadedDoc().title), "출장 보고");
  EXPECT_EQ(U8(dlg_->GetLoadedDoc().code), "D-77");
  EXPECT_EQ(dlg_->GetCurDocTypeIdx(), 12u);
  EXPECT_EQ(dlg_->GetCurDocForm(), &trip);
  EXPECT_EQ(dlg_->GetDocTypeCode(), 2);
  EXPECT_TRUE(dlg_->IsReviewMode());  // approval state 3
}

TEST_F(DocInputDlgLoadTest, NoKeyOrNoDocumentKeepsTheDefaults) {
  // Key 0 means a new document and sends nothing. Key 5 sends one request, which fails, and the
  // dialog still keeps the key.
  for (uint32_t key : {0u, 5u}) {
    // Emptied on each pass, so the count below belongs to this dialog alone.
    api_.ClearRequests();
    dlg_ = std::make_unique<CDocInputDlg>(&parent_, &settings_, &login_, key, 0, 1, 0);
    ASSERT_TRUE(dlg_->Create(&parent_));  // no route: the server answers 404
    EXPECT_EQ(dlg_->GetDocKey(), key);
    EXPECT_EQ(api_.RequestsTo("erp/docs_list").size(), key ? 1u : 0u);
    EXPECT_TRUE(dlg_->GetLoadedDoc().title.IsEmpty());
    EXPECT_EQ(dlg_->GetCurDocTypeIdx(), 0u);
    EXPECT_FALSE(dlg_->IsReviewMode());
    // Destroyed before the next pass, as the assignment would otherwise construct the new dialog
    // while the old one still exists.
    dlg_.reset();
  }
}

}  // namespace
