// The document input dialog as the approval view makes it under the host:
// its layout with and without the cost tab, Enter and cancel, the print
// commands without a print view, the load of a stored document into the
// form grid (and a failed one), the captions by document type and the leave
// days of the start and end dates.
#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

#include "business_replies.h"
#include "../doc_input_dlg.h"  // the framework has a header of the same name
#include "doc_view.h"
#include "gelphin_test_host.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/ui/msgbox.h"
#include "webapi_standin.h"

namespace {

using hestral::CDocInputDlg;
using hestral::CEDMDocView;
using korvath::testing::BusinessDetailReply;
using korvath::testing::BusinessListReply;
using korvath::testing::Reply;

const std::u16string kHestral = platform::Utf8ToWide(KV_HESTRAL_PLUGIN);

// The document forms of the view, under their types: a quote with a cost
// table, a leave request without one and an approval request with one.
constexpr UINT kQuoteForm = 4, kLeaveForm = 3, kRequestForm = 1;

std::u16string Text(const CString& s) { return s.GetString(); }

class DocInputDlgTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    OpenHost();
    UseWebApi(api_.base_url());
    api_.AddRoute("erp/doc_type_list",
                  BusinessListReply()
                      .Item({{"idx", "11"}, {"type", "4"}, {"title", "Quote"}, {"cost_add", "1"}})
                      .Item({{"idx", "12"}, {"type", "3"}, {"title", "Leave"}, {"cost_add", "0"}})
                      .Item({{"idx", "13"}, {"type", "1"}, {"title", "Request"}, {"cost_add", "1"}})
                      .ToReply());
    api_.AddRoute("erp/docs_list", BusinessListReply().Total(0).EmptyItems().ToReply());
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return IDOK;
    });
    int code = -1;
    h_ = loader_.LoadDLL(kHestral.c_str(), &code, nullptr);
    ASSERT_NE(h_, nullptr) << code;
    ASSERT_EQ(loader_.CreateAllSubModules(h_, kHestral.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0,
                                          "doc", u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1),
              1);
    auto* view = dynamic_cast<CView*>(loader_.GetNthWndPtr(h_, 0));
    ASSERT_NE(view, nullptr);
    ASSERT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CEDMDocView");
    view_ = static_cast<CEDMDocView*>(view);
    dlg_ = view_->m_pDocInputDlg;
    ASSERT_NE(dlg_, nullptr);
    ASSERT_TRUE(dlg_->GetSafeHwnd());
  }
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    CloseHost();
    WebApiTest::TearDown();
  }

  // The dialog with a client area of `width` x `height`.
  void SizeClient(int width, int height) {
    CRect outer, client;
    dlg_->GetWindowRect(&outer);
    dlg_->GetClientRect(&client);
    dlg_->MoveWindow(0, 0, width + outer.Width() - client.Width(), height + outer.Height() - client.Height());
    dlg_->GetClientRect(&client);
    ASSERT_EQ(client.Width(), width);
    ASSERT_EQ(client.Height(), height);
  }
  CRect Placed(CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    dlg_->ScreenToClient(&r);
    return r;
  }
  // The type combo refilled (command 290) and entry `typeIdx` chosen as the user does.
  void ChooseType(UINT typeIdx) {
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(hestral::kInputCmdRefresh, BN_CLICKED), 0);
    CXTPControlComboBox* combo = dlg_->m_cbDocType;
    ASSERT_NE(combo, nullptr);
    int at = -1;
    for (int i = 0; i < combo->GetCount(); ++i)
      if (combo->GetItemData(i) == typeIdx) at = i;
    ASSERT_GE(at, 0) << typeIdx;
    combo->SetCurSel(at);
    NMXTPCONTROL note{};
    note.hdr.hwndFrom = dlg_->m_wndToolBar.GetSafeHwnd();
    note.hdr.idFrom = hestral::kInputTypeComboId;
    note.hdr.code = CBN_XTP_EXECUTE;
    note.pControl = combo;
    dlg_->SendMessage(WM_NOTIFY, hestral::kInputTypeComboId, reinterpret_cast<LPARAM>(&note));
  }
  std::u16string ItemText(DWORD id) {
    CXTPPropertyGridItem* item = dlg_->GetPropGridItemById(id);
    return item ? Text(item->GetValue()) : u"<none>";
  }
  std::u16string Caption(DWORD id) {
    CXTPPropertyGridItem* item = dlg_->GetPropGridItemById(id);
    return item ? Text(item->GetCaption()) : u"<none>";
  }
  size_t Requests(const char* path) { return api_.RequestsTo(path).size(); }

  CEDMDocView* view_ = nullptr;
  CDocInputDlg* dlg_ = nullptr;
  std::vector<platform::ui::MessageBoxRequest> boxes_;
};

TEST_F(DocInputDlgTest, IsMadeHiddenWithItsFourTabsTheGridAndTheToolbarCombo) {
  EXPECT_FALSE(dlg_->IsWindowVisible());
  EXPECT_EQ(dlg_->m_nScene, 1);
  EXPECT_EQ(dlg_->m_dwSceneFlags, 0xFFu);
  EXPECT_EQ(dlg_->m_wndApproverTab.GetItemCount(), 2);
  EXPECT_EQ(dlg_->m_wndInfoTab.GetItemCount(), 1);
  EXPECT_EQ(dlg_->m_wndCostTab.GetItemCount(), 1);
  EXPECT_EQ(dlg_->m_wndFileTab.GetItemCount(), 1);
  EXPECT_EQ(Text(dlg_->m_wndApproverTab.GetItem(1)->GetCaption()), u"Referer List");
  EXPECT_EQ(Text(dlg_->m_wndInfoTab.GetItem(0)->GetCaption()), u"Document Information");
  ASSERT_TRUE(dlg_->m_wndGrid.GetSafeHwnd());
  EXPECT_EQ(dlg_->m_wndGrid.GetParent(), &dlg_->m_wndInfoTab);
  EXPECT_EQ(dlg_->m_rptReferers.GetParent(), &dlg_->m_wndApproverTab);
  ASSERT_NE(dlg_->m_cbDocType, nullptr);
  ASSERT_NE(dlg_->m_editKeyword, nullptr);
  // Start values of a new document.
  EXPECT_EQ(dlg_->m_nDocIdx, 0);
  EXPECT_EQ(dlg_->m_nPreserveDays, 1825);
  EXPECT_EQ(ItemText(hestral::kItemPreserveYears), u"5");
  EXPECT_EQ(dlg_->m_nLeaveType, 1);
  EXPECT_EQ(dlg_->m_nPayMethod, 1);
  EXPECT_EQ(dlg_->m_nPayByte, 7);
  // Every item of the table, category 2 hidden, the bank collapsed.
  for (DWORD id : {4u, 16u, 49u, 58u, 59u, 62u, 77u, 78u, 83u}) EXPECT_NE(dlg_->GetPropGridItemById(id), nullptr) << id;
  EXPECT_EQ(dlg_->GetPropGridItemById(7), nullptr);
  EXPECT_TRUE(dlg_->GetPropGridItemById(hestral::kCatReporter)->IsHidden());
  EXPECT_TRUE(dlg_->GetPropGridItemById(hestral::kItemSubstituterIdx)->IsHidden());
  EXPECT_FALSE(dlg_->GetPropGridItemById(hestral::kCatBank)->IsExpanded());
  EXPECT_TRUE(dlg_->GetPropGridItemById(hestral::kCatClient)->IsExpanded());
}

TEST_F(DocInputDlgTest, LaysOutWithAndWithoutTheCostTab) {
  SizeClient(800, 600);
  struct Case {
    UINT form;
    CRect info, approvers, files, cost;  // cost empty: hidden
  } cases[] = {
      {kQuoteForm, {1, 42, 498, 420}, {498, 42, 798, 231}, {498, 231, 798, 420}, {1, 420, 794, 598}},
      {kLeaveForm, {1, 42, 498, 598}, {498, 42, 798, 320}, {498, 320, 798, 598}, {}},
      {kQuoteForm, {1, 42, 498, 420}, {498, 42, 798, 231}, {498, 231, 798, 420}, {1, 420, 794, 598}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    ChooseType(c.form);
    EXPECT_EQ(dlg_->m_nDocTypeIdx, c.form);
    EXPECT_EQ(Placed(dlg_->m_wndInfoTab), c.info);
    EXPECT_EQ(Placed(dlg_->m_wndApproverTab), c.approvers);
    EXPECT_EQ(Placed(dlg_->m_wndFileTab), c.files);
    EXPECT_EQ((dlg_->m_wndCostTab.GetStyle() & WS_VISIBLE) != 0, !c.cost.IsRectEmpty());
    if (!c.cost.IsRectEmpty()) {
      EXPECT_EQ(Placed(dlg_->m_wndCostTab), c.cost);
    }
    EXPECT_EQ(Placed(dlg_->m_wndToolBar), CRect(0, 0, 800, 40));
  }
  EXPECT_TRUE(dlg_->m_bModified);  // a type change counts as a change
  // A new size keeps the option of the chosen type.
  ChooseType(kLeaveForm);
  SizeClient(700, 500);
  EXPECT_EQ(Placed(dlg_->m_wndInfoTab), CRect(1, 42, 398, 498));
  EXPECT_FALSE(dlg_->m_wndCostTab.GetStyle() & WS_VISIBLE);
}

TEST_F(DocInputDlgTest, EnterDoesNothingAndCancelEndsTheModalLoop) {
  dlg_->ShowWindow(SW_SHOW);
  bool shownAfterEnter = false;
  QTimer::singleShot(0, [&] {
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    MSG enter{dlg_->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    ::IsDialogMessage(dlg_->GetSafeHwnd(), &enter);
    gelphin_test::Pump();
    shownAfterEnter = dlg_->IsWindowVisible() != FALSE;
    QTimer::singleShot(0, [&] { dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
  });
  EXPECT_EQ(dlg_->RunModalLoop(), IDCANCEL);
  EXPECT_TRUE(shownAfterEnter);
  EXPECT_FALSE(dlg_->IsWindowVisible());
}

TEST_F(DocInputDlgTest, PrintCommandsWithoutAPrintViewDoNothing) {
  ASSERT_EQ(dlg_->m_pHtmlView, nullptr);
  dlg_->ShowWindow(SW_SHOW);
  const size_t before = api_.request_count();
  for (UINT id : {hestral::kInputCmdPreview, hestral::kInputCmdPrint, hestral::kInputCmdPageSetup})
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  gelphin_test::Pump();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_EQ(api_.request_count(), before);
}

TEST_F(DocInputDlgTest, LoadsAStoredDocumentIntoTheGrid) {
  api_.ClearRequests();
  // No "type" in the reply: the type is the low byte of the type index.
  api_.AddRoute("erp/docs_list", BusinessDetailReply({{"idx", "77"},
                                                      {"type_idx", "259"},
                                                      {"title", "Summer leave"},
                                                      {"code", "LV-7"},
                                                      {"importance", "4"},
                                                      {"option_flag", "16"},
                                                      {"user_name", "Kim"},
                                                      {"user_idx", "12"},
                                                      {"destination", "Busan"},
                                                      {"client_company", "ACME Trading"},
                                                      {"client_bank_owner", "Lee"},
                                                      {"preserve_days", "30"},
                                                      {"preserve_year", "3"},
                                                      {"value_use", "2.5"},
                                                      {"start-date", "2026-12-07 00:00:00"},
                                                      {"end-date", "2026-12-09 00:00:00"},
                                                      {"base-date", "2026-12-01 00:00:00"}},
                                                     "Three days at the sea")
                                     .ToReply());
  dlg_->m_nDocIdx = 77;
  dlg_->m_nDocType = 0;
  EXPECT_EQ(dlg_->FillDocDataToGrid(), 1);
  ASSERT_EQ(Requests("erp/docs_list"), 1u);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(dlg_->m_bLoadFailed);
  EXPECT_EQ(dlg_->m_nDocTypeIdx, 259u);
  EXPECT_EQ(dlg_->m_nDocType, 3);
  const struct {
    DWORD id;
    const char16_t* text;
  } items[] = {
      {hestral::kItemCode, u"LV-7"},           {hestral::kItemTitle, u"Summer leave"},
      {hestral::kItemContent, u"Three days at the sea"},
      {hestral::kItemStartDate, u"2026-12-07"}, {hestral::kItemEndDate, u"2026-12-09"},
      {hestral::kItemBaseDate, u"2026-12-01"}, {hestral::kItemValue, u"2.5"},
      {hestral::kItemDestination, u"Busan"},    {hestral::kItemPreserveDays, u"30"},
      {hestral::kItemPreserveYears, u"3"},      {hestral::kItemPreserveEnd, u"2027-01-06"},
      {hestral::kItemMyName, u"Kim"},           {hestral::kItemClientCompany, u"ACME Trading"},
      {hestral::kItemBankOwner, u"Lee"},
  };
  for (const auto& i : items) EXPECT_EQ(ItemText(i.id), i.text) << i.id;
  EXPECT_EQ(dlg_->m_nImportance, 4);
  EXPECT_EQ(dlg_->m_nHalfType, 16);
  EXPECT_EQ(dlg_->m_stRangeStart.wDay, 7);
  // The type combo is refilled from the forms; no form has that index.
  EXPECT_EQ(dlg_->m_cbDocType->GetCount(), 3);
  EXPECT_LT(dlg_->m_cbDocType->GetCurSel(), 0);
}

TEST_F(DocInputDlgTest, AFailedLoadShowsItsErrorAndRefusesTheSaveUntilALoadSucceeds) {
  dlg_->ShowWindow(SW_SHOW);
  dlg_->m_strTitle = u"kept";
  dlg_->m_strContent = u"old body";
  dlg_->m_nDocIdx = 77;
  const Reply failures[] = {Reply::Status(404), BusinessListReply().Error(3, "no such document").ToReply()};
  for (const Reply& failure : failures) {
    boxes_.clear();
    api_.AddRoute("erp/docs_list", failure);
    dlg_->FillDocDataToGrid();
    EXPECT_TRUE(dlg_->m_bLoadFailed);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, u"ERROR");
    EXPECT_EQ(ItemText(hestral::kItemContent), u"");
    EXPECT_EQ(ItemText(hestral::kItemTitle), u"kept");
  }
  // The save command refuses: nothing goes to the server, the dialog stays.
  boxes_.clear();
  dlg_->m_bModified = TRUE;
  const size_t before = api_.request_count();
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(hestral::kInputCmdSave, BN_CLICKED), 0);
  EXPECT_EQ(api_.request_count(), before);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_TRUE(dlg_->IsWindowVisible());
  // A load that succeeds lifts the refusal; a reply naming no type keeps
  // the type the document was opened with.
  api_.AddRoute("erp/docs_list", BusinessDetailReply({{"idx", "77"}, {"title", "back"}}, "body").ToReply());
  dlg_->m_nDocType = 5;
  dlg_->FillDocDataToGrid();
  EXPECT_FALSE(dlg_->m_bLoadFailed);
  EXPECT_EQ(ItemText(hestral::kItemContent), u"body");
  EXPECT_EQ(dlg_->m_nDocType, 5);

  // A new document after a failed load is not refused for it.
  api_.AddRoute("erp/docs_list", Reply::Status(404));
  dlg_->FillDocDataToGrid();
  ASSERT_TRUE(dlg_->m_bLoadFailed);
  dlg_->m_nDocIdx = 0;
  dlg_->FillDocDataToGrid();
  EXPECT_FALSE(dlg_->m_bLoadFailed);
}

TEST_F(DocInputDlgTest, TheDocumentTypeSetsCaptionsAndReadOnlyItems) {
  dlg_->RefreshUITextByLanguageId(VEXA_LANG_KOREAN);
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(hestral::kInputCmdRefresh, BN_CLICKED), 0);
  struct Case {
    UINT form;
    const char16_t *title, *content, *client;
  } cases[] = {
      {kRequestForm, u"문서 제목", u"품의 내용", u"구매 업체 정보"},
      {kQuoteForm, u"문서 제목", u"내용", u"구매 업체 정보"},  // category 3 keeps the last caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    dlg_->RefreshUIByDocType(c.form, TRUE);
    EXPECT_EQ(Caption(hestral::kItemTitle), c.title);
    EXPECT_EQ(Caption(hestral::kItemContent), c.content);
    EXPECT_EQ(Caption(hestral::kCatClient), c.client);
    EXPECT_TRUE(dlg_->GetPropGridItemById(hestral::kItemBaseDate)->GetReadOnly());
    EXPECT_TRUE(dlg_->GetPropGridItemById(hestral::kItemCode)->GetReadOnly());
    EXPECT_TRUE(dlg_->GetPropGridItemById(hestral::kCatReporter)->IsHidden());
    EXPECT_EQ(dlg_->m_cbDocType->GetItemData(dlg_->m_cbDocType->GetCurSel()), c.form);
  }
  EXPECT_EQ(dlg_->m_nDocType, 4);
  EXPECT_EQ(Caption(hestral::kItemStartDate), u"시작일");
}

TEST_F(DocInputDlgTest, CountsLeaveDaysFromStartToEnd) {
  // December 2026: the 5th is a Saturday, the 7th a Monday.
  auto day = [](int d) { return COleDateTime(2026, 12, d, 0, 0, 0); };
  struct Case {
    int start, end;
    BYTE half;
    BOOL fixEnd;
    double days;
    BOOL fixed;
  } cases[] = {
      {7, 7, 0, FALSE, 1.0, FALSE},     // one weekday
      {5, 5, 0, FALSE, 0.0, FALSE},     // one Saturday
      {6, 6, 0, FALSE, 0.0, FALSE},     // one Sunday
      {7, 7, 2, FALSE, 0.5, FALSE},     // one weekday, half a day
      {5, 6, 0, FALSE, 0.0, FALSE},     // a weekend
      {7, 11, 0, FALSE, 5.0, FALSE},    // Monday to Friday
      {7, 11, 1, FALSE, 4.5, FALSE},    // half at the start
      {7, 11, 32, FALSE, 4.5, FALSE},   // half at the end
      {7, 11, 1 | 16, FALSE, 4.0, FALSE},
      {7, 11, 1 | 2, FALSE, 5.0, FALSE},  // both halves of one day: no half day
      {11, 14, 0, FALSE, 2.0, FALSE},   // Friday to Monday
      {4, 21, 0, FALSE, 12.0, FALSE},   // across two weekends
      {9, 7, 0, FALSE, 0.0, FALSE},     // end before start
      {9, 7, 0, TRUE, 1.0, TRUE},       // ... with the end fixed to the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " half " << int(c.half));
    BOOL fixed = FALSE;
    EXPECT_DOUBLE_EQ(dlg_->CalcWorkDaysFromStartToEnd(day(c.start), day(c.end), c.fixEnd, &fixed, c.half), c.days);
    EXPECT_EQ(fixed, c.fixed);
  }
}

TEST_F(DocInputDlgTest, EditingTheDatesCountsTheDaysAndMovesAnEarlierEnd) {
  CXTPPropertyGridItem* start = dlg_->GetPropGridItemById(hestral::kItemStartDate);
  CXTPPropertyGridItem* end = dlg_->GetPropGridItemById(hestral::kItemEndDate);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  start->OnValueChanged(u"2026-12-07");
  end->OnValueChanged(u"2026-12-11");
  EXPECT_EQ(ItemText(hestral::kItemValue), u"5.0");
  EXPECT_TRUE(dlg_->m_bModified);
  // A start after the end moves the end to it.
  start->OnValueChanged(u"2026-12-18");
  EXPECT_EQ(ItemText(hestral::kItemEndDate), u"2026-12-18");
  EXPECT_EQ(ItemText(hestral::kItemValue), u"1.0");
}

TEST_F(DocInputDlgTest, ATypedSubstituteIsLookedUpAsALoginId) {
  struct Case {
    const char* reply;
    const char16_t* typed;
    const char16_t* name;
    const char16_t* index;
  } cases[] = {
      {"<data><error num=\"0\"/><user idx=\"77\" name=\"Park Daehaeng\"/></data>", u"park", u"Park Daehaeng",
       u"77"},
      {"<data><error num=\"3\">none</error></data>", u"nobody", u"nobody", u"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    api_.AddRoute("member/id_check", Reply::Ok(std::string("<?xml version=\"1.0\"?>") + c.reply));
    dlg_->GetPropGridItemById(hestral::kItemSubstituter)->OnValueChanged(c.typed);
    EXPECT_EQ(ItemText(hestral::kItemSubstituter), c.name);
    EXPECT_EQ(ItemText(hestral::kItemSubstituterIdx), c.index);
    ASSERT_FALSE(api_.RequestsTo("member/id_check").empty());
  }
}

}  // namespace
