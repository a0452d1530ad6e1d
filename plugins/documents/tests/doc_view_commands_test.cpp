// The approval view's document commands under the host: approve, edit, add,
// delete and save against the web-API stand-in, the column commands, the
// settings request, the report notifications with the context menu and the
// blank row, the language refresh, and printing a chart and the list to PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "business_records.h"
#include "business_replies.h"
#include "doc_approve_dlg.h"
#include "doc_commands.h"
#include "../doc_input_dlg.h"  // the plug-in's dialog, not the framework's
#include "doc_view.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "platform/base/systime.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/ui/menu.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "test_env.h"
#include "toolbar_helpers.h"
#include "webapi_standin.h"

namespace {

using hestral::CEDMDocView;
using korvath::testing::BusinessListReply;
using korvath::testing::RecordedRequest;

const std::u16string kHestral = platform::Utf8ToWide(KV_HESTRAL_PLUGIN);

// A program's output (poppler's tools on the PDF printer's file).
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}
// Whether a form field, a part or a query value of the request is `value`.
bool HasValue(const RecordedRequest& r, const std::string& value) {
  for (const auto& f : r.form_fields)
    if (f.value == value) return true;
  for (const auto& p : r.parts)
    if (p.content == value) return true;
  for (const auto& q : r.query_params)
    if (q.value == value) return true;
  return false;
}
int PdfPages(const std::string& pdf) {
  const std::string info = Shell("pdfinfo '" + pdf + "'");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class DocCommandsTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    for (LPCWSTR entry : {u"TrackerPos", u"lastScene"}) platform::AppProfile().WriteProfileString(u"Settings", entry, nullptr);
    OpenHost();
    UseWebApi(api_.base_url());
    api_.AddRoute("erp/docs_list", BusinessListReply().Total(1).Item({{"idx", "31"}, {"title", "Fetched"}}).ToReply());
    int code = -1;
    h_ = loader_.LoadDLL(kHestral.c_str(), &code, nullptr);
    ASSERT_NE(h_, nullptr) << code;
    ASSERT_EQ(loader_.CreateAllSubModules(h_, kHestral.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0, "doc",
                                          u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1),
              1);
    auto* view = dynamic_cast<CView*>(loader_.GetNthWndPtr(h_, 0));
    ASSERT_TRUE(view && std::strcmp(view->GetRuntimeClass()->m_lpszClassName, "CEDMDocView") == 0);
    view_ = static_cast<CEDMDocView*>(view);
    ASSERT_TRUE(view_->m_rptDocs.GetSafeHwnd());
    api_.ClearRequests();
    host_.Clear();
  }
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::ui::SetPrintDialogHook(nullptr);
    CloseHost();
    WebApiTest::TearDown();
  }
  // The document list holding rows of these indexes (company 3, type 4 +
  // the row's number), none selected.
  std::vector<CDocsRptCtlRecord*> SetDocs(std::vector<int> indexes) {
    CMyReportCtrl& docs = view_->m_rptDocs;
    docs.ResetContent(FALSE);
    view_->m_pNewDocRecord = nullptr;
    std::vector<CDocsRptCtlRecord*> out;
    for (size_t i = 0; i < indexes.size(); ++i) {
      const std::u16string title = u"Doc" + platform::Utf8ToWide(std::to_string(indexes[i]));
      out.push_back(new CDocsRptCtlRecord(indexes[i], 3, u"", 0, static_cast<DWORD>(4 + i), title.c_str()));
      docs.AddRecord(out.back());
    }
    docs.Populate();
    return out;
  }
  void Select(std::vector<int> rows) {
    for (int r : rows) view_->m_rptDocs.GetRows()->GetAt(r)->SetSelected(TRUE);
  }
  void Command(UINT id) { view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // A report notification as the list sends it; the view's answer.
  LRESULT Notify(CMyReportCtrl& report, UINT id, UINT code, int row, int column, POINT pt = {40, 50}) {
    XTP_NM_REPORTREQUESTEDIT nm{};  // the largest of the records the view reads
    nm.hdr.hwndFrom = report.GetSafeHwnd();
    nm.hdr.idFrom = id;
    nm.hdr.code = code;
    nm.pRow = row >= 0 ? report.GetRows()->GetAt(row) : nullptr;
    nm.pColumn = report.GetColumns()->Find(column);
    nm.pItem = nm.pRow && nm.pRow->GetRecord() ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    nm.pt = pt;
    LRESULT answer = -7;
    view_->OnNotify(id, reinterpret_cast<LPARAM>(&nm), &answer);
    return answer;
  }
  size_t Requests(const char* path) { return api_.RequestsTo(path).size(); }

  CEDMDocView* view_ = nullptr;
  korvath::testing::MessageBoxes boxes_;
};

TEST_F(DocCommandsTest, ApproveReviewAndRejectSendOnlyTheFirstSelectedDocument) {
  CDocApproveDlg* dlg = view_->m_pDocApproveDlg;
  ASSERT_NE(dlg, nullptr);
  SetDocs({41, 42, 43});
  Command(hestral::kDocCmdApprove);  // nothing selected: nothing happens
  EXPECT_EQ(dlg->GetDocIdx(), 0);
  EXPECT_FALSE(dlg->IsWindowVisible());

  Select({0, 1, 2});
  struct Case {
    UINT command;
    BYTE action;
  } cases[] = {{hestral::kDocCmdApprove, 1}, {hestral::kDocCmdReview, 2}, {hestral::kDocCmdReject, 4}};
  for (const Case& c : cases) {
    dlg->ShowWindow(SW_HIDE);
    Command(c.command);
    EXPECT_EQ(dlg->GetDocIdx(), 41) << c.command;
    EXPECT_EQ(dlg->GetDocType(), 4) << c.command;
    EXPECT_EQ(dlg->GetLoadByte(), c.action) << c.command;
    EXPECT_EQ(dlg->GetLoginInfo()->user_idx, 12u);
    EXPECT_TRUE(dlg->IsWindowVisible()) << c.command;
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(DocCommandsTest, EditNeedsExactlyOneSelectedDocument) {
  hestral::CDocInputDlg* dlg = view_->m_pDocInputDlg;
  ASSERT_NE(dlg, nullptr);
  SetDocs({51, 52});
  struct Case {
    std::vector<int> rows;
    const char16_t* text;
    const char16_t* caption;  // null: the application's box
  } cases[] = {{{}, u"Nothing Seleted", u"ERROR"}, {{0, 1}, u"Can not select over 1 item", nullptr}};
  for (const Case& c : cases) {
    boxes_.shown.clear();
    Select(c.rows);
    Command(hestral::kDocCmdEdit);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.Last(), c.text);
    EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    if (c.caption) {
      EXPECT_EQ(boxes_.LastCaption(), c.caption);
    }
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->m_nDocIdx, 0);
  }
}

// The edit and the add run a modal loop on the dialog; the loop's end decides the refetch.
TEST_F(DocCommandsTest, EditAndAddWaitForTheDialogAndRefetchOnlyAfterASave) {
  hestral::CDocInputDlg* dlg = view_->m_pDocInputDlg;
  ASSERT_NE(dlg, nullptr);
  struct Case {
    UINT command;
    int loopResult;
    bool refetch;
  } cases[] = {{hestral::kDocCmdEdit, IDCANCEL, false}, {hestral::kDocCmdEdit, 1, true},
               {hestral::kDocCmdAdd, IDCANCEL, false}, {hestral::kDocCmdAdd, 1, true}};
  for (const Case& c : cases) {
    std::vector<CDocsRptCtlRecord*> rows = SetDocs({61, 62});
    Select({1});
    bool visible = false;
    int shownIdx = -1;
    DocsRptCtlRecordData_s* shownData = nullptr;
    size_t fetchesInLoop = 0;
    bool loadedIdx = false;
    QTimer::singleShot(0, [&] {
      visible = dlg->IsWindowVisible();
      shownIdx = dlg->m_nDocIdx;
      shownData = dlg->m_pDocData;
      fetchesInLoop = Requests("erp/docs_list");
      for (const RecordedRequest& r : api_.RequestsTo("erp/docs_list"))
        loadedIdx = loadedIdx || HasValue(r, "62");
      dlg->EndModalLoop(c.loopResult);
    });
    Command(c.command);
    EXPECT_TRUE(visible) << c.command;
    if (c.command == hestral::kDocCmdEdit) {
      // The dialog has the row's index and loaded that document (whose type is then the server's).
      EXPECT_EQ(shownIdx, 62);
      EXPECT_TRUE(loadedIdx) << "no load of document 62";
      EXPECT_EQ(shownData, &view_->m_docData);
      EXPECT_EQ(view_->m_pCurDoc, rows[1]);
    } else {
      EXPECT_EQ(shownIdx, 0);  // a new document, whatever an edit left
      EXPECT_EQ(shownData, nullptr);
    }
    EXPECT_EQ(Requests("erp/docs_list"), fetchesInLoop + (c.refetch ? 1 : 0)) << c.command << " " << c.loopResult;
    dlg->ShowWindow(SW_HIDE);
    api_.ClearRequests();
  }
}

TEST_F(DocCommandsTest, DeletingDocumentsAsksSendsTheSelectionAndRefetches) {
  struct Case {
    int answer;
    bool accepted;
    std::vector<std::u16string> texts;
    const char16_t* caption;
  } cases[] = {
      {IDNO, true, {u"Delete 2 selected items?"}, u"QUESTION"},
      {IDYES, true, {u"Delete 2 selected items?", u"Item Deleted : 2 (SKipped : 0, Failed : 0)"}, u"INFORMATION"},
      {IDYES, false, {u"Delete 2 selected items?", u"Nothing Deleted (Skipped : 0)"}, u"ERROR"},
  };
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("erp/docs_list", BusinessListReply().Total(1).Item({{"idx", "31"}}).ToReply());
    korvath::testing::SaveHandlerOptions options;
    if (!c.accepted) options.item_for = [](int, int, const RecordedRequest&) { return 0; };
    api_.AddHandler("groupware/edm-update", korvath::testing::SaveResultHandler(options));
    api_.ClearRequests();
    boxes_.shown.clear();
    boxes_.answer = c.answer;
    SetDocs({71, 72, 73});
    Select({0, 2});
    view_->m_nCurReportId = hestral::kDocListReportId;
    Command(hestral::kDocCmdDelete);
    EXPECT_EQ(boxes_.Texts(), c.texts);
    EXPECT_EQ(boxes_.LastCaption(), c.caption);
    EXPECT_EQ(boxes_.shown[0].type & 0xF, static_cast<UINT>(MB_YESNO));
    const std::vector<RecordedRequest> sent = api_.RequestsTo("groupware/edm-update");
    ASSERT_EQ(sent.size(), c.answer == IDYES ? 1u : 0u);
    if (!sent.empty()) {
      std::vector<std::string> keys;
      for (const auto& part : sent[0].parts)
        if (part.name.rfind("in_pk_", 0) == 0) keys.push_back(part.content);
      EXPECT_EQ(keys, (std::vector<std::string>{"71", "73"}));
    }
    // The list is fetched again after a deletion only.
    EXPECT_EQ(Requests("erp/docs_list"), c.answer == IDYES && c.accepted ? 1u : 0u);
    EXPECT_EQ(view_->m_nCurReportId, -1);
  }

  // Nothing selected: the error, no question.
  boxes_.shown.clear();
  SetDocs({74});
  Command(hestral::kDocCmdDelete);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"Nothing Seleted");
}

TEST_F(DocCommandsTest, TheFixedFolderTreeIsNeverDeleted) {
  ASSERT_GT(view_->m_rptFolders.GetRows()->GetCount(), 0);
  view_->m_rptFolders.GetRows()->GetAt(0)->SetSelected(TRUE);
  view_->m_nCurReportId = hestral::kDocFolderReportId;
  Command(hestral::kDocCmdDelete);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"The folders are fixed and cannot be deleted.");
  EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(view_->m_nCurReportId, -1);
}

TEST_F(DocCommandsTest, SaveAsksWithTheCountsAndShowsTheResultCounts) {
  // Nothing modified: no question.
  SetDocs({81, 82});
  Command(hestral::kDocCmdSave);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"Nothing changed");
  EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));

  api_.AddHandler("groupware/edm-update", korvath::testing::SaveResultHandler());
  const std::u16string question =
      u"Do you want to save changes ? \nLeft Modified : 0\nRight Changed = 1(Add : 0, Update : 1)\n You can save "
      u"changed items all at once.You don't need to save every time.  Do you still want to save?";
  struct Case {
    int answer;
    std::vector<std::u16string> texts;
  } cases[] = {
      {IDNO, {question}},
      {IDYES, {question, u"Total 1 items saved(deleted : 0, added : 0, updated : 1, failed : 0, Error : 0)"}},
  };
  for (const Case& c : cases) {
    boxes_.shown.clear();
    boxes_.answer = c.answer;
    api_.ClearRequests();
    SetDocs({81, 82});
    // A cell edit marks the row modified.
    Notify(view_->m_rptDocs, hestral::kDocListReportId, XTP_NM_REPORT_VALUECHANGED, 1, hestral::kDocColTitle);
    Command(hestral::kDocCmdSave);
    EXPECT_EQ(boxes_.Texts(), c.texts);
    EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
    EXPECT_EQ(Requests("groupware/edm-update"), c.answer == IDYES ? 1u : 0u);
    if (c.answer == IDYES) {
      EXPECT_EQ(boxes_.LastCaption(), u"SUCCESS");
      EXPECT_EQ(boxes_.shown.back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    }
  }
}

TEST_F(DocCommandsTest, ColumnCommandsAndTheSettingsRequest) {
  SetDocs({91});
  CXTPReportColumns* columns = view_->m_rptDocs.GetColumns();
  CXTPReportColumn* hidden = columns->Find(3);
  CXTPReportColumn* zero = columns->Find(7);
  CXTPReportColumn* clicked = columns->Find(12);
  ASSERT_TRUE(hidden && zero && clicked);
  hidden->SetVisible(FALSE);
  zero->SetWidth(0);
  zero->SetVisible(FALSE);
  platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest&) { return 0u; });
  // A header right click chooses the column; 592 hides it, 679 shows every
  // hidden column with a width.
  Notify(view_->m_rptDocs, hestral::kDocListReportId, XTP_NM_REPORT_HEADER_RCLICK, -1, 12);
  EXPECT_EQ(view_->m_nCurReportId, static_cast<int>(hestral::kDocListReportId));
  EXPECT_EQ(view_->m_nClickedCol, 12);
  EXPECT_EQ(view_->m_nClickedRow, -1);
  view_->m_bColumnWidthsChanged = FALSE;
  Command(hestral::kDocCmdHideColumn);
  EXPECT_FALSE(clicked->IsVisible());
  EXPECT_TRUE(view_->m_bColumnWidthsChanged);
  Command(hestral::kDocCmdShowAllColumns);
  EXPECT_TRUE(clicked->IsVisible());
  EXPECT_TRUE(hidden->IsVisible());
  EXPECT_FALSE(zero->IsVisible());

  Command(hestral::kDocCmdSetting);
  const std::vector<gelphin_test::HostCall> asked = host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_LOCK_JOB);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].d1, static_cast<DWORD>(hestral::kDocSettingsBlockBytes));
  EXPECT_EQ(asked[0].a, 34.0);
}

TEST_F(DocCommandsTest, RightClicksKeepTheClickAndTrackTheirPopup) {
  std::vector<CDocsRptCtlRecord*> rows = SetDocs({101, 102});
  std::vector<HMENU> tracked;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    tracked.push_back(r.menu);
    return 0u;
  });
  struct Case {
    CMyReportCtrl* report;
    UINT id;
    UINT code;
    int row;
    int popup;
  } cases[] = {
      {&view_->m_rptDocs, hestral::kDocListReportId, XTP_NM_REPORT_HEADER_RCLICK, -1, 0},
      {&view_->m_rptDocs, hestral::kDocListReportId, NM_RCLICK, 1, 2},
      {&view_->m_rptFolders, hestral::kDocFolderReportId, NM_RCLICK, 0, 1},
  };
  for (const Case& c : cases) {
    tracked.clear();
    Notify(*c.report, c.id, c.code, c.row, 4);
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0], ::GetSubMenu(view_->m_menuContext.GetSafeHmenu(), c.popup));
    EXPECT_EQ(view_->m_nCurReportId, static_cast<int>(c.id));
    EXPECT_EQ(view_->m_nClickedRow, c.row);
  }
  EXPECT_EQ(view_->m_pClickedRecord, view_->m_rptFolders.GetRows()->GetAt(0)->GetRecord());
}

TEST_F(DocCommandsTest, EditsMarkTheRowAndTheBlankRowRuleAddsOneNewRow) {
  std::vector<CDocsRptCtlRecord*> rows = SetDocs({111});
  CMyReportCtrl& docs = view_->m_rptDocs;
  // Without option bit 1 no blank row comes.
  EXPECT_EQ(Notify(docs, hestral::kDocListReportId, XTP_NM_REPORT_VALUECHANGED, 0, 6), 1);
  EXPECT_TRUE(docs.IsModified(rows[0]));
  EXPECT_EQ(docs.GetRecords()->GetCount(), 1);

  view_->m_dwOptionFlags |= 2;
  struct Case {
    UINT code;
    int row;
    int column;
    LRESULT handled;
    int records;  // after the change
  } cases[] = {
      {XTP_NM_REPORT_VALUECHANGED, 0, 22, 1, 2},  // first change: the blank row
      {XTP_NM_REPORT_VALUECHANGED, 0, 8, 0, 2},   // reporter: not handled; a blank row is there
      {XTP_NM_REPORT_CHECKED, 0, 18, 1, 2},
      {XTP_NM_REPORT_VALUECHANGED, 1, 4, 0, 3},   // a change on the blank row brings the next
  };
  SYSTEMTIME today{};
  ::GetLocalTime(&today);
  for (const Case& c : cases) {
    EXPECT_EQ(Notify(docs, hestral::kDocListReportId, c.code, c.row, c.column), c.handled) << c.column;
    EXPECT_EQ(docs.GetRecords()->GetCount(), c.records) << c.column;
    ASSERT_NE(view_->m_pNewDocRecord, nullptr);
    EXPECT_EQ(docs.GetRecords()->GetAt(c.records - 1), view_->m_pNewDocRecord);
    EXPECT_EQ(view_->m_pNewDocRecord->GetReporterIdx(), 12);
    SYSTEMTIME reg{};
    ASSERT_TRUE(view_->m_pNewDocRecord->GetRegDate(reg));
    EXPECT_EQ(reg.wDay, today.wDay);
  }
  // A check on another column is not the view's.
  EXPECT_EQ(Notify(docs, hestral::kDocListReportId, XTP_NM_REPORT_CHECKED, 0, 17), 0);
  EXPECT_EQ(docs.GetRecords()->GetCount(), 3);
}

TEST_F(DocCommandsTest, LanguageRefreshKeepsEachTabsMeaningAndRebuildsMenuAndTooltips) {
  host_.keywords[u"money.by.inout"] = u"수입/지출별 금액";
  for (int round = 0; round < 2; ++round) {
    host_.Clear();
    view_->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, VEXA_LANG_KOREAN);
    EXPECT_EQ(host_.AskedColumnSets(u"doc.approval"), std::vector<int>{2});
    CXTPTabControl& tabs = view_->m_wndRightTab;
    ASSERT_EQ(tabs.GetItemCount(), 6);
    const std::vector<std::pair<HWND, std::u16string>> want = {
        {view_->m_rptDocs.GetSafeHwnd(), u"문서 리스트"},
        {view_->m_chartMonth.GetSafeHwnd(), u"Moneys by Month"},  // no Korean text: the English one
        {view_->m_chartInOut.GetSafeHwnd(), u"수입/지출별 금액"},
        {view_->m_chartCategory.GetSafeHwnd(), u"Moneys by Category"},
        {view_->m_chartStore.GetSafeHwnd(), u"Moneys by Store"},
        {view_->m_chartUser.GetSafeHwnd(), u"Moneys by User"},
    };
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(tabs.GetItem(i)->GetHandle(), want[i].first) << i;
      EXPECT_EQ(std::u16string(tabs.GetItem(i)->GetCaption().GetString()), want[i].second) << i;
    }
    CXTPControls* controls = view_->m_wndToolBar.GetControls();
    ASSERT_NE(controls->FindControl(451), nullptr);
    EXPECT_EQ(std::u16string(controls->FindControl(451)->GetTooltip().GetString()), u"삭제");
    EXPECT_EQ(std::u16string(controls->FindControl(987)->GetTooltip().GetString()), u"show.left.panel");
    // The pop-ups hold only the rebuilt items, in the table's order.
    CMenu& menu = view_->m_menuContext;
    const int counts[] = {4, 2, 8};
    for (int p = 0; p < 3; ++p) ASSERT_EQ(static_cast<int>(menu.GetSubMenu(p)->GetMenuItemCount()), counts[p]) << p;
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(0), hestral::kDocCmdHideColumn);
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuString(0, MF_BYPOSITION), u"열 숨기기");
    EXPECT_EQ(menu.GetSubMenu(2)->GetMenuItemID(7), hestral::kDocCmdPrint);
    EXPECT_EQ(menu.GetSubMenu(2)->GetMenuString(2, MF_BYPOSITION), u"편집/수정");
  }
}

TEST_F(DocCommandsTest, PrintTargetFollowsTheClickedReportOrTheSelectedTab) {
  CWnd* chosen = nullptr;
  platform::ui::SetPrintDialogHook([&](CPrintDialog&) {
    chosen = view_->m_pPrintTarget;
    return static_cast<INT_PTR>(IDCANCEL);
  });
  struct Case {
    int tab;
    int reportId;
    UINT command;
    CWnd* target;
  } cases[] = {
      {0, 0, hestral::kDocCmdPrint, &view_->m_rptDocs},
      {1, 0, hestral::kDocCmdPrint, &view_->m_chartMonth},
      {2, 0, hestral::kDocCmdPrint2, &view_->m_chartInOut},
      {3, 0, hestral::kDocCmdPrint, &view_->m_chartCategory},
      {4, 0, hestral::kDocCmdPrintActive, &view_->m_chartStore},
      {5, 0, hestral::kDocCmdPrint, &view_->m_chartUser},
      // The print command forgets the clicked report; 477 keeps it.
      {2, static_cast<int>(hestral::kDocFolderReportId), hestral::kDocCmdPrint, &view_->m_chartInOut},
      {2, static_cast<int>(hestral::kDocFolderReportId), hestral::kDocCmdPrintActive, &view_->m_rptFolders},
      {1, static_cast<int>(hestral::kDocListReportId), hestral::kDocCmdPrintActive, &view_->m_rptDocs},
  };
  for (const Case& c : cases) {
    view_->m_wndRightTab.SetCurSel(c.tab);
    view_->m_nCurReportId = c.reportId;
    view_->m_pPrintTarget = nullptr;
    chosen = nullptr;
    Command(c.command);
    EXPECT_EQ(chosen, c.target) << c.tab << " " << c.command;
  }
}

TEST_F(DocCommandsTest, AChartAndTheListPrintToPdf) {
  const std::string dir = korvath::testing::MakeTempDir("hestral_print");
  std::string pdf;
  platform::ui::SetPrintDialogHook([&](CPrintDialog& d) {
    const std::u16string port = platform::Utf8ToWide(pdf);
    return static_cast<INT_PTR>(d.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL);
  });
  // The month chart: one page with its title.
  pdf = dir + "/month.pdf";
  view_->m_wndRightTab.SetCurSel(1);
  Command(hestral::kDocCmdPrint);
  EXPECT_EQ(PdfPages(pdf), 1);
  EXPECT_NE(Shell("pdftotext '" + pdf + "' -").find("Moneys by Month"), std::string::npos);
  EXPECT_EQ(view_->m_pPrintTarget, nullptr);  // the job has ended

  // The list: its rows' titles.
  SetDocs({121, 122});
  CXTPReportColumns* columns = view_->m_rptDocs.GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)  // the title alone, so that it prints whole
    columns->GetAt(i)->SetVisible(columns->GetAt(i)->GetItemIndex() == hestral::kDocColTitle);
  pdf = dir + "/list.pdf";
  view_->m_wndRightTab.SetCurSel(0);
  Command(hestral::kDocCmdPrint);
  EXPECT_GE(PdfPages(pdf), 1);
  const std::string text = Shell("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Doc121"), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find("Doc122"), std::string::npos);
  EXPECT_EQ(text.find("Moneys by Month"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(DocCommandsTest, RefreshAsksOnlyWithModifiedRowsAndFetchesWithTheWaitingWindow) {
  struct Case {
    bool modified;
    int answer;
    size_t boxes, fetches;
  } cases[] = {{false, IDNO, 0, 1}, {true, IDNO, 1, 0}, {true, IDYES, 1, 1}};
  for (const Case& c : cases) {
    SetDocs({131});
    if (c.modified)
      Notify(view_->m_rptDocs, hestral::kDocListReportId, XTP_NM_REPORT_VALUECHANGED, 0, hestral::kDocColTitle);
    boxes_.shown.clear();
    boxes_.answer = c.answer;
    api_.ClearRequests();
    host_.Clear();
    Command(hestral::kDocCmdRefresh);
    ASSERT_EQ(boxes_.shown.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes_.Last(), u"Do you want to refresh?\nModified 1 items will be discarded.\n\nDo you want to refresh?");
    }
    EXPECT_EQ(Requests("erp/docs_list"), c.fetches);
    EXPECT_EQ(host_.AskedKeyword(u"fetching.data"), c.fetches == 1);
    EXPECT_EQ(host_.waitingShown, 0);
  }
}

TEST_F(DocCommandsTest, CellButtonsOfTheDocumentList) {
  std::vector<CDocsRptCtlRecord*> rows = SetDocs({141});
  rows[0]->SetReporter(u"Kim");
  CMyReportCtrl& docs = view_->m_rptDocs;
  // The reporter's button asks the host for a user.
  EXPECT_EQ(Notify(docs, hestral::kDocListReportId, XTP_NM_REPORT_ITEMBUTTONCLICK, 0, hestral::kDocColReporter), 1);
  const std::vector<gelphin_test::HostCall> picks = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SELECT_USER_OR_DATA);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].t1, u"Kim");
  EXPECT_EQ(picks[0].d1, hestral::kDocListReportId);
  EXPECT_EQ(picks[0].d2, 3u);
  EXPECT_EQ(picks[0].d3, static_cast<DWORD>(hestral::kDocColReporter));
  // Attachment and printout buttons are taken without effect, combo buttons left to the list.
  host_.Clear();
  EXPECT_EQ(Notify(docs, hestral::kDocListReportId, XTP_NM_REPORT_ITEMBUTTONCLICK, 0, hestral::kDocColAttachment), 1);
  EXPECT_EQ(Notify(docs, hestral::kDocListReportId, XTP_NM_REPORT_INPLACEBUTTONDOWN, 0, 5), 0);
  EXPECT_EQ(Notify(docs, hestral::kDocListReportId, XTP_NM_REPORT_ITEMBUTTONCLICK, 0, 7), 0);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(DocCommandsTest, PreviewShowsTheChosenChartOnOnePage) {
  view_->m_wndRightTab.SetCurSel(3);
  Command(hestral::kDocCmdPreview);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetPageCount(), 1);
  EXPECT_TRUE(boxes_.shown.empty());
  preview->Close();
}

}  // namespace

namespace {

// The category dialog opens, modally, for a type chosen in the type filter only.
TEST_F(DocCommandsTest, CategoryEditOpensTheDialogForTheChosenType) {
  ASSERT_NE(view_->m_cbDocType, nullptr);
  settings_.shop_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/"));
  api_.AddRoute("erp/doc_type.php", BusinessListReply().ToReply());
  const int leave = GfxXTPComboBoxAddTextValue(view_->m_cbDocType, u"Leave", 6, -1);
  struct Case {
    int sel;
    bool opens;
  } cases[] = {{0, false}, {leave, true}};
  for (const Case& c : cases) {
    view_->m_cbDocType->SetCurSel(c.sel);
    api_.ClearRequests();
    HWND opened = nullptr;
    const HWND view = view_->m_hWnd, main = main_.m_hWnd;
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
      const HWND active = ::GetActiveWindow();
      if (active && active != view && active != main) {
        opened = active;
        ::SendMessage(active, WM_COMMAND, IDCANCEL, 0);
      } else if (++tries < 100) {
        QTimer::singleShot(10, poll);
      }
    };
    if (c.opens) QTimer::singleShot(10, poll);
    Command(hestral::kDocCmdCategoryEdit);
    EXPECT_EQ(opened != nullptr, c.opens) << c.sel;
    EXPECT_EQ(Requests("erp/doc_type.php"), c.opens ? 1u : 0u) << c.sel;
  }
  std::free(settings_.shop_api_url);
  settings_.shop_api_url = nullptr;
}

}  // namespace

namespace {

TEST_F(DocCommandsTest, DeleteAndSaveAreEnabledForAnEditor) {
  CXTPControls* controls = view_->m_wndToolBar.GetControls();
  ASSERT_TRUE(controls->FindControl(451) && controls->FindControl(57603) && controls->FindControl(481));
  struct Case {
    BYTE level;
    BOOL enabled;
  } cases[] = {{90, TRUE}, {VEXA_USER_LEVEL_EDITOR + 1, TRUE}, {VEXA_USER_LEVEL_EDITOR, FALSE}, {1, FALSE}};
  for (const Case& c : cases) {
    user_.level = c.level;
    view_->m_wndToolBar.OnUpdateCmdUI();
    EXPECT_EQ(controls->FindControl(451)->GetEnabled(), c.enabled) << int(c.level);
    EXPECT_EQ(controls->FindControl(57603)->GetEnabled(), c.enabled) << int(c.level);
    EXPECT_TRUE(controls->FindControl(481)->GetEnabled());  // refresh is anyone's
  }
}

}  // namespace

namespace {

// The title cell's button shows the row's document without waiting for the dialog.
TEST_F(DocCommandsTest, TheTitleButtonShowsTheDocumentModeless) {
  hestral::CDocInputDlg* dlg = view_->m_pDocInputDlg;
  ASSERT_NE(dlg, nullptr);
  SetDocs({151, 152});
  dlg->m_pDocData = &view_->m_docData;
  EXPECT_EQ(Notify(view_->m_rptDocs, hestral::kDocListReportId, XTP_NM_REPORT_ITEMBUTTONCLICK, 1,
                   hestral::kDocColTitle),
            1);
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_EQ(dlg->m_nDocIdx, 152);
  bool loaded = false;
  for (const RecordedRequest& r : api_.RequestsTo("erp/docs_list")) loaded = loaded || HasValue(r, "152");
  EXPECT_TRUE(loaded);
  EXPECT_EQ(dlg->m_pDocData, nullptr);
  dlg->ShowWindow(SW_HIDE);
}

}  // namespace

namespace {

// A date cell's button opens the list's date picker; a chosen day is the
// cell's and runs the blank-row rule.
TEST_F(DocCommandsTest, ADateButtonPicksTheDayAndAddsTheBlankRow) {
  std::vector<CDocsRptCtlRecord*> rows = SetDocs({161});
  view_->m_dwOptionFlags |= 2;
  CMyReportCtrl& docs = view_->m_rptDocs;
  QDate picked;
  QTimer::singleShot(50, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    auto* calendar = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
    if (!calendar) return;
    picked = calendar->selectedDate().addDays(1);
    calendar->setSelectedDate(picked);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  EXPECT_EQ(Notify(docs, hestral::kDocListReportId, XTP_NM_REPORT_INPLACEBUTTONDOWN, 0, 10), 1);
  ASSERT_TRUE(picked.isValid()) << "no date picker";
  SYSTEMTIME start{};
  ASSERT_TRUE(rows[0]->GetStartDate(start));
  EXPECT_EQ(QDate(start.wYear, start.wMonth, start.wDay), picked);
  EXPECT_EQ(docs.GetRecords()->GetCount(), 2);  // the blank row
  EXPECT_EQ(docs.GetRecords()->GetAt(1), view_->m_pNewDocRecord);
}

}  // namespace

namespace {

TEST_F(DocCommandsTest, CopyPutsTheSelectedDocumentsOnTheClipboard) {
  SetDocs({171, 172});
  QApplication::clipboard()->setText(u"before"_qs);
  Select({1});
  Command(hestral::kDocCmdCopy);
  const QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(text.contains(u"Doc172"_qs)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"Doc171"_qs));
}

}  // namespace
