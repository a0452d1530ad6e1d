// The document approval view made under the host: Hestral from the stage,
// its layout and splitter, the left-panel command, profile values, the host's
// commands, and the list fetch triggers against the web-API stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "business_records.h"
#include "business_replies.h"
#include "../doc_input_dlg.h"  // the framework has a header of the same name
#include "doc_view.h"
#include "doc_view_env.h"
#include "gelphin_test_host.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/profile.h"
#include "webapi_standin.h"

namespace {

using hestral::CEDMDocView;
using korvath::testing::BusinessListReply;
using korvath::testing::RecordedRequest;

const std::u16string kHestral = platform::Utf8ToWide(KV_HESTRAL_PLUGIN);

int Profile(LPCWSTR entry) {
  return static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", entry, -12345));
}

class DocViewTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    ClearProfile();
    OpenHost();
    UseWebApi(api_.base_url());
    api_.AddRoute("erp/doc_type_list", BusinessListReply()
                                           .Item({{"idx", "11"}, {"type", "4"}, {"title", "Quote"}})
                                           .Item({{"idx", "12"}, {"type", "6"}, {"title", "Leave"}})
                                           .ToReply());
    api_.AddRoute("erp/money_inout", BusinessListReply().Item({{"idx", "4"}, {"title", "착수금"}}).ToReply());
    api_.AddRoute("erp/docs_list", BusinessListReply()
                                       .Total(25)
                                       .Item({{"idx", "31"}, {"title", "출장 품의"}})
                                       .Item({{"idx", "32"}, {"title", "둘째"}})
                                       .ToReply());
    int code = -1;
    h_ = loader_.LoadDLL(kHestral.c_str(), &code, nullptr);
    ASSERT_NE(h_, nullptr) << code;
  }
  void TearDown() override {
    CloseHost();
    ClearProfile();
    WebApiTest::TearDown();
  }
  static void ClearProfile() {
    for (LPCWSTR entry : {u"TrackerPos", u"lastScene"}) platform::AppProfile().WriteProfileString(u"Settings", entry, nullptr);
  }
  CEDMDocView* OpenView() { return hestral_test::OpenDocView(loader_, h_, kHestral, &main_, &shared_); }
  size_t Requests(const char* path) {
    size_t n = 0;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(path) != std::string::npos) ++n;
    return n;
  }
  RecordedRequest LastOf(const char* path) {
    RecordedRequest last;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(path) != std::string::npos) last = r;
    return last;
  }
  static CRect WindowRect(CWnd& wnd, CWnd* parent) {
    CRect r;
    wnd.GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
  }
  static LRESULT Execute(CEDMDocView* view, UINT id, CXTPControl* control) {
    NMXTPCONTROL note{};
    note.hdr.hwndFrom = view->m_wndToolBar.GetSafeHwnd();
    note.hdr.idFrom = id;
    note.hdr.code = CBN_XTP_EXECUTE;
    note.pControl = control;
    return view->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&note));
  }
};

TEST_F(DocViewTest, BuildsItsPanelsOnceAndTheFolderTree) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->m_wndToolBar.GetSafeHwnd());
  ASSERT_TRUE(view->m_wndLeftTab.GetSafeHwnd());
  ASSERT_TRUE(view->m_wndRightTab.GetSafeHwnd());
  EXPECT_EQ(view->m_wndLeftTab.GetItemCount(), 1);
  EXPECT_EQ(view->m_wndRightTab.GetItemCount(), 6);  // the list and five charts
  EXPECT_EQ(view->m_rptFolders.GetRecords()->GetCount(), 4);
  EXPECT_EQ(view->m_rptFolders.GetRows()->GetCount(), 13);
  EXPECT_EQ(view->m_nScene, 1);
  EXPECT_EQ(view->m_dwSceneFlags, 255u);
  EXPECT_NE(view->m_pDocApproveDlg, nullptr);
  EXPECT_TRUE(host_.AskedKeyword(u"doc.types.list"));
  EXPECT_TRUE(host_.AskedKeyword(u"sent.docs"));
  // Types: the query once, column 5 and the type filter behind "*ALL*".
  EXPECT_EQ(Requests("erp/doc_type_list"), 1u);
  ASSERT_NE(view->m_cbDocType, nullptr);
  ASSERT_EQ(view->m_cbDocType->GetCount(), 3);
  EXPECT_EQ(std::u16string(view->m_cbDocType->GetLBText(0).GetString()), u"*ALL*");
  EXPECT_EQ(std::u16string(view->m_cbDocType->GetLBText(2).GetString()), u"Leave");
  EXPECT_EQ(view->m_cbDocType->GetItemData(2), 6u);
  EXPECT_EQ(view->m_cbDocType->GetCurSel(), 0);  // "tp0" is 0
  // The input dialog offers the same types behind its own first entry.
  ASSERT_NE(view->m_pDocInputDlg, nullptr);
  CXTPControlComboBox* inputTypes = view->m_pDocInputDlg->m_cbDocType;
  ASSERT_NE(inputTypes, nullptr);
  ASSERT_EQ(inputTypes->GetCount(), 3);
  EXPECT_EQ(std::u16string(inputTypes->GetLBText(0).GetString()), u"* 종류 선택 *");
  EXPECT_EQ(inputTypes->GetItemData(0), 0u);
  EXPECT_EQ(std::u16string(inputTypes->GetLBText(2).GetString()), u"Leave");
  EXPECT_EQ(inputTypes->GetItemData(2), 6u);
  // No date filter until the user picks one.
  EXPECT_EQ(view->m_pFilterStart, nullptr);
  EXPECT_EQ(view->m_pFilterEnd, nullptr);
  // Nothing fetched while hidden.
  EXPECT_EQ(Requests("erp/docs_list"), 0u);

  host_.Clear();
  view->SendMessage(WM_INITIALUPDATE, 0, 0);
  EXPECT_FALSE(host_.AskedKeyword(u"doc.types.list"));
  EXPECT_EQ(Requests("erp/doc_type_list"), 1u);
  EXPECT_EQ(view->m_wndRightTab.GetItemCount(), 6);
  EXPECT_EQ(view->m_rptFolders.GetRows()->GetCount(), 13);
}

TEST_F(DocViewTest, LaysOutAroundTheSplitter) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CRect client;
  view->GetClientRect(&client);
  const int half = client.Width() / 2;
  struct Case {
    int pos, x;
  } cases[] = {{2, half}, {0, half}, {-1, half}, {200, 200}, {3, 3}};
  for (const Case& c : cases) {
    view->m_nTrackerPos = c.pos;
    view->m_bLeftPanelShown = TRUE;
    EXPECT_EQ(view->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
    EXPECT_EQ(view->m_nLastScene, 0);
    EXPECT_EQ(view->m_rcSplitter.left, c.x - 3) << c.pos;
    EXPECT_EQ(view->m_rcSplitter.top, 42) << c.pos;
    const CRect left = WindowRect(view->m_wndLeftTab, view);
    const CRect right = WindowRect(view->m_wndRightTab, view);
    EXPECT_EQ(left.right, c.x - 3) << c.pos;
    EXPECT_EQ(left.top, 42);
    EXPECT_EQ(right.left, c.x + 3) << c.pos;
    EXPECT_EQ(right.right, client.right);
    EXPECT_EQ(right.bottom, client.bottom);
  }
  EXPECT_EQ(view->RefreshWindow(4, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
  EXPECT_EQ(view->m_nLastScene, 4);
}

TEST_F(DocViewTest, LeftPanelCommandHidesAndRestores) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->m_nTrackerPos = 150;
  view->m_nTrackerSaved = 3;
  view->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
  view->SendMessage(WM_COMMAND, hestral::kDocCmdShowLeftPanel, 0);
  EXPECT_FALSE(view->m_bLeftPanelShown);
  EXPECT_EQ(view->m_nTrackerPos, 3);
  EXPECT_EQ(view->m_wndLeftTab.GetStyle() & WS_VISIBLE, 0u);
  view->SendMessage(WM_COMMAND, hestral::kDocCmdShowLeftPanel, 0);
  EXPECT_TRUE(view->m_bLeftPanelShown);
  EXPECT_NE(view->m_wndLeftTab.GetStyle() & WS_VISIBLE, 0u);
  EXPECT_EQ(view->m_nTrackerPos, 100);  // a saved copy of 3 or less gives 100
  EXPECT_EQ(WindowRect(view->m_wndLeftTab, view).right, 97);
  view->m_nTrackerSaved = 240;
  view->SendMessage(WM_COMMAND, hestral::kDocCmdShowLeftPanel, 0);
  view->SendMessage(WM_COMMAND, hestral::kDocCmdShowLeftPanel, 0);
  EXPECT_EQ(view->m_nTrackerPos, 240);
}

TEST_F(DocViewTest, SplitterDragStoresThePositionAndHidesAtTheEdge) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  struct Case {
    int to, expected;
    bool shown;
  } const cases[] = {{160, 160, true}, {-300, 3, false}};
  for (const Case& c : cases) {
    view->m_nTrackerPos = 100;
    view->m_bLeftPanelShown = TRUE;
    view->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
    EXPECT_EQ(::GetCapture(), view->GetSafeHwnd()) << c.to;
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(c.to), 200));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(c.to), 200));
    EXPECT_EQ(view->m_nTrackerPos, c.expected) << c.to;
    EXPECT_EQ(view->m_nTrackerSaved, c.expected);
    EXPECT_EQ(static_cast<bool>(view->m_bLeftPanelShown), c.shown) << c.to;
    EXPECT_EQ((view->m_wndLeftTab.GetStyle() & WS_VISIBLE) != 0, c.shown) << c.to;
    EXPECT_EQ(Profile(u"TrackerPos"), c.expected);  // written at once
  }
  // Not drawn nor draggable outside scene 0.
  view->m_nTrackerPos = 100;
  view->RefreshWindow(1, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DocViewTest, ProfileValuesComeBackAndAreWrittenOnDestroy) {
  platform::AppProfile().WriteProfileInt(u"Settings", u"TrackerPos", 180);
  platform::AppProfile().WriteProfileInt(u"Settings", u"lastScene", 2);
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_nTrackerPos, 180);
  EXPECT_EQ(view->m_nTrackerSaved, 180);
  EXPECT_EQ(view->m_nLastScene, 2);
  view->m_nTrackerPos = 222;
  view->m_nLastScene = 0;
  loader_.UnloadAllDLLs();
  h_ = nullptr;
  EXPECT_EQ(Profile(u"TrackerPos"), 222);
  EXPECT_EQ(Profile(u"lastScene"), 0);
}

TEST_F(DocViewTest, ChangedColumnWidthsAreStoredWhenTheWindowGoes) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CXTPReportColumns* columns = view->m_rptDocs.GetColumns();
  ASSERT_GE(columns->GetCount(), 3);
  columns->GetAt(2)->SetVisible(FALSE);
  std::u16string expected;
  for (int i = 1; i < columns->GetCount(); ++i) {
    if (i > 1) expected += u';';
    if (!columns->GetAt(i)->IsVisible()) expected += u'?';
    const std::string w = std::to_string(columns->GetAt(i)->GetWidth());
    expected.append(w.begin(), w.end());
  }
  NMHDR nm{view->m_rptDocs.GetSafeHwnd(), hestral::kDocListReportId, XTP_NM_REPORT_COLUMNWIDTHCHANGED};
  view->SendMessage(WM_NOTIFY, hestral::kDocListReportId, reinterpret_cast<LPARAM>(&nm));
  EXPECT_TRUE(view->m_bColumnWidthsChanged);
  host_.Clear();
  loader_.UnloadAllDLLs();
  h_ = nullptr;
  const auto saves = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SAVE_COLUMN_WIDTH);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0].t1, u"doc.approval");
  EXPECT_EQ(saves[0].d3, 1u);
  EXPECT_EQ(saves[1].d3, 2u);
  EXPECT_EQ(saves[1].d1, 3u);
  EXPECT_EQ(saves[1].d2, 12u);  // the user, from the login
  EXPECT_EQ(saves[1].t2, expected);
  EXPECT_NE(expected.find(u'?'), std::u16string::npos);
}

TEST_F(DocViewTest, HostCommandsFollowTheLogin) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // 84 with a logged-in user changes nothing.
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, VEXA_MNGR_CMD_USER_LOGOUT, 0, 0, nullptr), 0);
  EXPECT_EQ(view->m_rptFolders.GetRecords()->GetCount(), 4);
  EXPECT_TRUE(view->IsWindowEnabled());
  // 79 disables without a user; 3 saves nothing and answers 0; 84 empties and disables.
  user_.user_idx = 0;
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 79, 0, 0, nullptr), 0);
  EXPECT_FALSE(view->IsWindowEnabled());
  EXPECT_EQ(view->RefreshWindowAll(), 0);
  EXPECT_FALSE(view->IsWindowEnabled());
  const size_t before = api_.request_count();
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 3, 0, 0, nullptr), 0);
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 7, 0, 0, nullptr), 0);
  EXPECT_EQ(api_.request_count(), before);
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, VEXA_MNGR_CMD_USER_LOGOUT, 0, 0, nullptr), 0);
  EXPECT_EQ(view->m_rptFolders.GetRecords()->GetCount(), 0);
  EXPECT_EQ(view->m_rptDocs.GetRecords()->GetCount(), 0);
  user_.user_idx = 12;
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 79, 0, 0, nullptr), 0);
  EXPECT_TRUE(view->IsWindowEnabled());
  // 13 fetches the list with the waiting window; other commands and types answer 0.
  host_.Clear();
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 13, 0, 0, nullptr), 0);
  EXPECT_EQ(Requests("erp/docs_list"), 1u);
  EXPECT_EQ(host_.waitingShown, 0);
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 55, 0, 0, nullptr), 0);
  EXPECT_EQ(view->OnReceivedMsgFromManager(9, 13, 0, 0, nullptr), 0);
  // Type 1: a window message to the view itself.
  EXPECT_EQ(view->OnReceivedMsgFromManager(1, WM_COMMAND, hestral::kDocCmdShowLeftPanel, 0, nullptr), 0);
  EXPECT_FALSE(view->m_bLeftPanelShown);
  // Zoom.
  EXPECT_EQ(view->OnReqGetZoom(), 100);
  view->OnReqSetZoom(150);
  EXPECT_EQ(view->OnReqGetZoom(), 150);
}

TEST_F(DocViewTest, FirstShowFetchesOnceWithMoneyAndPages) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->ShowWindow(SW_SHOW);
  EXPECT_EQ(Requests("erp/money_inout"), 1u);
  EXPECT_EQ(Requests("erp/docs_list"), 1u);
  EXPECT_EQ(view->m_pMoneyCates->size(), 1u);
  EXPECT_EQ(view->m_rptDocs.GetRecords()->GetCount(), 2);
  EXPECT_EQ(view->m_nTotalCount, 25);
  ASSERT_NE(view->m_cbPage, nullptr);
  ASSERT_EQ(view->m_cbPage->GetCount(), 3);
  EXPECT_EQ(std::u16string(view->m_cbPage->GetLBText(2).GetString()), u"3 : 5개");
  EXPECT_EQ(view->m_cbPage->GetCurSel(), 0);
  view->ShowWindow(SW_HIDE);
  view->ShowWindow(SW_SHOW);
  EXPECT_EQ(Requests("erp/docs_list"), 1u);
}

TEST_F(DocViewTest, PageKeywordCategoryAndFolderChoices) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_cbPage, nullptr);
  ASSERT_NE(view->m_cbDocCate, nullptr);
  ASSERT_NE(view->m_editKeyword, nullptr);
  // Page 3 of the list.
  view->FetchDocsAndMoney(hestral::kFetchDocs, nullptr);
  view->m_cbPage->SetCurSel(2);
  Execute(view, hestral::kDocPageComboId, view->m_cbPage);
  EXPECT_EQ(view->m_nPage, 3);
  EXPECT_EQ(LastOf("erp/docs_list").Field("page").value_or(""), "3");
  EXPECT_EQ(host_.waitingShown, 0);
  // A keyword search starts again at page 1.
  view->m_editKeyword->SetEditText(u"출장 a&b");
  view->SendMessage(WM_COMMAND, hestral::kDocCmdSearch, 0);
  EXPECT_EQ(view->m_nPage, 1);
  RecordedRequest r = LastOf("erp/docs_list");
  EXPECT_EQ(r.Field("page").value_or(""), "1");
  EXPECT_EQ(r.Field("q").value_or(""), "출장 a&b");
  // The page choice keeps the keyword.
  view->m_cbPage->SetCurSel(1);
  Execute(view, hestral::kDocPageComboId, view->m_cbPage);
  EXPECT_EQ(LastOf("erp/docs_list").Field("q").value_or(""), "출장 a&b");
  // The keyword edit's execute: its own text, page 1; another control does nothing.
  CXTPControlEdit edit;
  edit.SetEditText(u"둘째");
  Execute(view, hestral::kDocKeywordEditId, &edit);
  EXPECT_EQ(LastOf("erp/docs_list").Field("q").value_or(""), "둘째");
  EXPECT_EQ(view->m_nPage, 1);
  size_t n = Requests("erp/docs_list");
  Execute(view, hestral::kDocKeywordEditId, view->m_cbPage);
  Execute(view, hestral::kDocPageComboId, &edit);
  EXPECT_EQ(Requests("erp/docs_list"), n);

  // "*ALL*" (data 0) in the category filter: "prj0" 0, nothing fetched.
  ASSERT_GE(view->m_cbDocCate->GetCount(), 1);
  view->m_cbDocCate->SetCurSel(0);
  Execute(view, hestral::kDocCateComboId, view->m_cbDocCate);
  EXPECT_EQ(view->m_nDocCategory, 0);
  EXPECT_EQ(Requests("erp/docs_list"), n);
  const int at = view->m_cbDocCate->AddString(u"견적");
  view->m_cbDocCate->SetItemData(at, 7);
  view->m_cbDocCate->SetCurSel(at);
  Execute(view, hestral::kDocCateComboId, view->m_cbDocCate);
  EXPECT_EQ(view->m_nDocCategory, 7);
  EXPECT_EQ(Requests("erp/docs_list"), n + 1);
  EXPECT_EQ(LastOf("erp/docs_list").Field("q"), std::nullopt);

  // A folder: its type and flag, the page kept, a fetch without keyword.
  view->m_nPage = 2;
  auto* folder = dynamic_cast<CCategoryRptCtlRecord*>(view->m_rptFolders.GetRecords()->GetAt(2)->GetChilds()->GetAt(2));
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(view->OnReportRowSelChanged(&view->m_rptFolders, hestral::kDocFolderReportId, nullptr, folder), 1);
  EXPECT_EQ(view->m_nFolderType, 8);
  EXPECT_EQ(view->m_nFolderFlag, 4);
  EXPECT_EQ(Requests("erp/docs_list"), n + 2);
  EXPECT_EQ(LastOf("erp/docs_list").Field("page").value_or(""), "2");
  EXPECT_EQ(view->m_rptDocs.GetRecords()->GetCount(), 2);
  // The blank row kept for new entries (flag 0) empties the list.
  CCategoryRptCtlRecord blank(0, 3, u"", 0, 0);
  EXPECT_EQ(view->OnReportRowSelChanged(&view->m_rptFolders, hestral::kDocFolderReportId, nullptr, &blank), 1);
  EXPECT_EQ(view->m_rptDocs.GetRecords()->GetCount(), 0);
  EXPECT_EQ(Requests("erp/docs_list"), n + 2);
  // Other lists answer 0.
  EXPECT_EQ(view->OnReportRowSelChanged(&view->m_rptDocs, hestral::kDocListReportId, nullptr, nullptr), 0);
}

TEST_F(DocViewTest, RunCommandReadsItsKeywordWithinTheField) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  VexaRunCmdParams_s params{};
  params.com_idx = 5;
  params.branch_idx = 6;
  // A code that fills its field without a terminator: the keyword stops at the field's end.
  for (TCHAR& c : params.project_code) c = u'k';
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 13, reinterpret_cast<LPARAM>(&params)), 0);
  EXPECT_EQ(view->GetCurComIdx(), 5u);
  EXPECT_EQ(view->GetCurBranchIdx(), 6u);
  EXPECT_EQ(LastOf("erp/docs_list").Field("q").value_or(""), std::string(VEXA_RUN_CMD_PROJECT_CODE_LEN, 'k'));
  // 46 fetches too, with a short code; other commands only take company and branch.
  std::memset(params.project_code, 0, sizeof params.project_code);
  params.project_code[0] = u'x';
  view->SendMessage(WM_VEXA_RUN_CMD, 46, reinterpret_cast<LPARAM>(&params));
  EXPECT_EQ(LastOf("erp/docs_list").Field("q").value_or(""), "x");
  const size_t n = Requests("erp/docs_list");
  params.com_idx = 8;
  view->SendMessage(WM_VEXA_RUN_CMD, 20, reinterpret_cast<LPARAM>(&params));
  EXPECT_EQ(Requests("erp/docs_list"), n);
  EXPECT_EQ(view->GetCurComIdx(), 8u);
  // The language command stores the language.
  view->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, 2);
  EXPECT_EQ(view->m_nLanguageIdx, 2);
  view->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, 0);
  EXPECT_EQ(view->m_nLanguageIdx, 2);
}

}  // namespace
