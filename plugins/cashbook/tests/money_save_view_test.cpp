// The cash book view's save, delete, add-client and edit commands under the
// shared test host against the web-API stand-in: their questions, messages
// and posts. The entry dialog is answered through the view's dialog hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../data_input_dlg.h"  // the plug-in's dialog, not the framework's
#include "business_records.h"
#include "business_replies.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "quordel_view.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::BusinessSaveReply;
using korvath::testing::MessageBoxes;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::SaveHandlerOptions;
using korvath::testing::SaveResultHandler;
using quordel::CDataInputDlg;
using quordel::CQuordelView;

// The index passed here comes back in the reply as that of the first saved item: with 901, the
// client that OnAddClientCommand appends ends up with GetIdx() 901.
SaveHandlerOptions Items(int first) {
  SaveHandlerOptions options;
  options.first_item = first;
  return options;
}

// LoadPlugin takes wide text while the macro is UTF-8, hence the conversion.
const std::u16string kQuordel = platform::Utf8ToWide(KV_QUORDEL_PLUGIN);

// What the dialog hook saw and answers.
struct DialogAnswer {
  int calls = 0;
  int mode = 0;
  // Starts at -1, which is neither of the values the tests expect (0 for an edit, 1 for a new
  // entry), so a hook that never ran cannot pass for either.
  int isNew = -1;
  // Borrowed from the dialog and used only for comparing addresses; the record belongs to its
  // list.
  CMoneyRptCtlRecord* source = nullptr;
  // What the view takes as the dialog's outcome. IDCANCEL makes the command stop without a post.
  INT_PTR result = IDOK;
  // Static because the view holds a plain function pointer plus a context, and that context must
  // be a DialogAnswer. It notes what the view put into the dialog and then fills in client and
  // money fields alike, so one hook serves both modes. The fields are filled even when the result
  // is IDCANCEL, so a cancelled entry is dropped because of the return value and not for want of
  // data.
  static INT_PTR Run(void* context, CDataInputDlg& dlg) {
    auto* self = static_cast<DialogAnswer*>(context);
    ++self->calls;
    self->mode = dlg.m_nMode;
    self->isNew = dlg.m_bNew;
    self->source = dlg.m_pSource;
    dlg.m_strName = u"새 거래처";
    dlg.m_strBizNum = u"220-81";
    dlg.m_strCeo = u"대표";
    dlg.m_strTel = u"02-777";
    dlg.m_strAddress = u"부산";
    dlg.m_strClientDesc = u"설명";
    dlg.m_nCountryCode = 82;
    dlg.m_nFavor = 1;
    dlg.m_dtPlan = COleDateTime(2026, 6, 1, 0, 0, 0);
    // An invalid date stands for no pay date. The edit test relies on it: in_pay_date_1 must then
    // be absent from the post.
    dlg.m_dtPay.SetStatus(COleDateTime::invalid);
    dlg.m_nIncomeType = 2;
    dlg.m_nCategory = 5;
    dlg.m_strTitle = u"수정 제목";
    // The amount is in thousandths: 1500250 is posted as in_outlay_1 "1500.25".
    dlg.m_llMoney = 1500250;
    dlg.m_strStoreName = u"가게";
    return self->result;
  }
};

// Runs the real plug-in's money view in the test host. The view gets raw pointers to the fixture's
// user, settings and dialog answer, so a test can change those members at any time and the next
// command sees it. The host has to be closed before they are destroyed, which TearDown does.
class MoneySaveViewTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    OpenHost();
    UseWebApi(api_.base_url());
    ASSERT_TRUE(LoadPlugin(kQuordel));
    ASSERT_EQ(CreatePluginModules("money"), 1);
    view_ = PluginView<CQuordelView>(0, "CQuordelView");
    ASSERT_NE(view_, nullptr);
    view_->m_pLogin = &user_;
    view_->m_pAppSettings = &settings_;
    view_->m_pfnDataInputHook = &DialogAnswer::Run;
    view_->m_pDataInputHookContext = &dialog_;
    // Both lists start empty, so row 0 is the first row a test adds.
    view_->m_wndMoney.ResetContent();
    view_->m_wndClients.ResetContent();
    // Comes last so that requests made while the view was being set up do not count in tests that
    // expect none.
    api_.ClearRequests();
  }
  void TearDown() override {
    CloseHost();
    WebApiTest::TearDown();
  }
  // Adds a money record and returns it as a borrowed pointer; the list takes it over, so tests
  // never delete it. A nonzero modified marks it as changed. Some of the fixed arguments are
  // expected again in the edit test's post, for instance 3 as in_co_1, 12 as in_uidx_1 and 66 as
  // in_store_idx_1, so change them in both places.
  CMoneyRptCtlRecord* AddMoney(int idx, int modified, LPCTSTR comment = u"") {
    auto* r = new CMoneyRptCtlRecord(idx, 3, 0, 10, 12, nullptr, nullptr, 1, 2, u"t", u"boss", u"d", 0, 0, 0, comment,
                                     66, u"s", u"b", u"031-1", 2, u"ok", 10, 1, 0, 3, u"카드", u"1111", u"key", u"주인",
                                     2, 1, 1, 1, modified);
    view_->m_wndMoney.AddRecord(r);
    // Select and the edit test go through GetRows(), and a record gets its row only when the list
    // is populated.
    view_->m_wndMoney.Populate();
    return r;
  }
  // The client list's counterpart of AddMoney, with the same ownership and the same meaning of
  // modified.
  CClientsRptCtlRecord* AddClient(int idx, int modified) {
    auto* r = new CClientsRptCtlRecord(idx, 3, 0, 10, 1, 0, u"c", u"", u"", u"", u"", 0, u"", u"", u"", u"", u"", 0, 0,
                                       nullptr, modified);
    view_->m_wndClients.AddRecord(r);
    view_->m_wndClients.Populate();
    return r;
  }
  // Takes row positions, not record indexes, and they must exist. It adds to the selection without
  // clearing it, so a test that needs a fresh selection clears the old one first.
  static void Select(CMyReportCtrl& list, std::vector<int> rows) {
    for (int i : rows) list.GetSelectedRows()->Add(list.GetRows()->GetAt(i));
  }
  // Counts by substring of the path and regardless of the reply, so a post answered with status
  // 500 counts too.
  size_t Posts(const char* path) const {
    size_t n = 0;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(path) != std::string::npos) ++n;
    return n;
  }

  // Owned by the host, valid from SetUp until CloseHost.
  CQuordelView* view_ = nullptr;
  DialogAnswer dialog_;
  MessageBoxes boxes_;
};

// One unmodified row is not enough to save. The single box is the error itself, which shows that
// the command stops before its question.
TEST_F(MoneySaveViewTest, SavingWithNothingModifiedAsksNothing) {
  AddMoney(1, 0);
  view_->OnSaveCommand();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"Nothing changed");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_TRUE(api_.requests().empty());
}

// One changed client and two changed money rows give "Left Modified : 1" and "Right Changed = 2"
// in the question, and 1 + 2 = 3 successes in the result. Answering No must send nothing and leave
// the changes in place for the second try.
TEST_F(MoneySaveViewTest, TheSaveQuestionDecidesAndTheResultIsShown) {
  api_.AddHandler("inout-update2", SaveResultHandler());
  api_.AddHandler("com-clients-up", SaveResultHandler());
  AddClient(0, 1);
  AddMoney(0, 1);
  AddMoney(5, 1);
  boxes_.answer = IDNO;
  view_->OnSaveCommand();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
  // The text is compared only as far as "Add : "; the numbers after it are not pinned. On failure
  // the whole question is printed.
  EXPECT_NE(boxes_.Last().find(u"Left Modified : 1\nRight Changed = 2(Add : "), std::u16string::npos)
      << platform::WideToUtf8(boxes_.Last());
  EXPECT_TRUE(api_.requests().empty());

  boxes_.answer = IDYES;
  view_->OnSaveCommand();
  // Three boxes in total: the question answered No, the question answered Yes, and the result.
  ASSERT_EQ(boxes_.shown.size(), 3u);
  EXPECT_EQ(boxes_.Last(), u"Successfully saved (success: 3, failed: 0)");
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  EXPECT_EQ(Posts("com-clients-up"), 1u);
  // Both money rows travel in one post.
  EXPECT_EQ(Posts("inout-update2"), 1u);
}

// With a status 500 the message shows zero for both numbers, although one row was sent: "failed"
// does not count the rows of a post that failed as a whole. The answer is left at its default,
// which lets the save go ahead.
TEST_F(MoneySaveViewTest, AFailedSaveShowsTheFailure) {
  api_.AddRoute("inout-update2", Reply::Status(500));
  AddMoney(0, 1);
  view_->OnSaveCommand();
  EXPECT_EQ(boxes_.Last(), u"Failed to save (failed: 0, code: 0)");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
}

// The delete command picks its list by m_nClickedList, and the wording of a fruitless delete
// depends on that list. With nothing selected it complains at once; otherwise it asks, posts and
// then reports.
TEST_F(MoneySaveViewTest, DeleteMessagesFollowTheTargetListAndTheResult) {
  api_.AddRoute("com-clients-up", BusinessSaveReply().Results("").ToReply());
  api_.AddRoute("inout-update2", BusinessSaveReply().Results("").ToReply());
  AddMoney(31, 0);
  AddClient(41, 0);
  struct Case {
    const char* what;
    int clicked;
    bool select;
    const char16_t* last;
    // 1 means only the final message, 2 means the question came before it.
    size_t boxes;
  } cases[] = {
      {"nothing selected", quordel::kMoneyListId, false, u"Nothing Seleted", 1},
      {"clients, none deleted", quordel::kClientsListId, true, u"Can not delete.", 2},
      {"money, none deleted", quordel::kMoneyListId, true, u"Nothing Deleted (Skipped : 0)", 2},
  };
  for (const Case& c : cases) {
    boxes_.shown.clear();
    // Select only adds, so the rows picked in the previous case have to be cleared from both
    // lists.
    view_->m_wndMoney.GetSelectedRows()->Clear();
    view_->m_wndClients.GetSelectedRows()->Clear();
    if (c.select)
      Select(c.clicked == static_cast<int>(quordel::kClientsListId) ? view_->m_wndClients : view_->m_wndMoney, {0});
    // Has to be set for each case, because the command puts it back to -1, as checked below.
    view_->m_nClickedList = c.clicked;
    view_->OnDeleteCommand();
    ASSERT_EQ(boxes_.shown.size(), c.boxes) << c.what;
    if (c.boxes == 2) {
      EXPECT_EQ(boxes_.shown[0].text, u"Delete 1 selected items?") << c.what;
    }
    EXPECT_EQ(boxes_.Last(), c.last) << c.what;
    EXPECT_EQ(boxes_.LastCaption(), u"ERROR") << c.what;
    EXPECT_EQ(view_->m_nClickedList, -1) << c.what;
  }
  // One post per list over the three cases, so the case without a selection sent nothing.
  EXPECT_EQ(Posts("com-clients-up"), 1u);
  EXPECT_EQ(Posts("inout-update2"), 1u);
}

// m_nClickedList is never set here, and the selected money rows are still the ones deleted. The
// question gives the number of selected rows, and No must end the command before any request.
TEST_F(MoneySaveViewTest, ADeleteTheServerTookIsReportedAndANoSendsNothing) {
  api_.AddHandler("inout-update2", SaveResultHandler());
  AddMoney(31, 0);
  AddMoney(32, 0);
  Select(view_->m_wndMoney, {0, 1});
  boxes_.answer = IDNO;
  view_->OnDeleteCommand();
  EXPECT_EQ(boxes_.Last(), u"Delete 2 selected items?");
  EXPECT_TRUE(api_.requests().empty());
  boxes_.answer = IDYES;
  // Selected again so that the second delete has its rows whatever the refused one did to the
  // selection.
  Select(view_->m_wndMoney, {0, 1});
  view_->OnDeleteCommand();
  EXPECT_EQ(boxes_.Last(), u"Item Deleted : 2 (SKipped : 0, Failed : 0)");
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  ASSERT_EQ(Posts("inout-update2"), 1u);
  // Fields are numbered from 1, so the second selected row, record 32, is in_pk_2 of the same
  // post.
  EXPECT_EQ(api_.requests().at(0).Field("in_pk_2").value_or(""), "32");
  EXPECT_EQ(view_->m_nClickedList, -1);
}

// Zero and two selected rows are refused with different messages. Both checks come before the
// dialog, so the hook is not called and nothing is posted.
TEST_F(MoneySaveViewTest, EditingNeedsExactlyOneSelectedRow) {
  AddMoney(31, 0);
  AddMoney(32, 0);
  view_->OnEditMoneyCommand();
  EXPECT_EQ(boxes_.Last(), u"Nothing Seleted");
  Select(view_->m_wndMoney, {0, 1});
  view_->OnEditMoneyCommand();
  EXPECT_EQ(boxes_.Last(), u"Can not select over 1 item");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_EQ(dialog_.calls, 0);
  EXPECT_TRUE(api_.requests().empty());
}

// The post mixes three origins. Title, plan date, amount and store name come from the dialog;
// comment, card and store index, which the hook does not set, are carried over from the source
// record; in_prj_1 is the view's m_nSelType. If the carry-over broke, an edit would wipe data the
// user never saw.
TEST_F(MoneySaveViewTest, AnEditPostsTheDialogsValuesOverTheSourcesHiddenFields) {
  SaveHandlerOptions options;
  // Makes the reply's first item match the index of the edited row.
  options.first_item = 32;
  api_.AddHandler("inout-update2", SaveResultHandler(options));
  // Modified but not selected. An edit must not send it along, which in_cnt "1" confirms, nor
  // clear its change mark.
  AddMoney(31, 1);
  CMoneyRptCtlRecord* source = AddMoney(32, 0, u"숨은 메모");
  // Row 1 is the second record added, the one with index 32.
  Select(view_->m_wndMoney, {1});
  view_->m_nSelType = 14;
  view_->OnEditMoneyCommand();
  EXPECT_EQ(dialog_.calls, 1);
  EXPECT_EQ(dialog_.mode, quordel::kModeMoney);
  EXPECT_EQ(dialog_.isNew, 0);
  EXPECT_EQ(dialog_.source, source);
  ASSERT_EQ(Posts("inout-update2"), 1u);
  const RecordedRequest r = api_.requests().at(0);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"ct0", "-1"},
                                                                                    {"ptp0", "-1"},
                                                                                    {"in_cnt", "1"},
                                                                                    {"in_row_1", "0"},
                                                                                    {"in_outlay_idx_1", "32"},
                                                                                    {"in_co_1", "3"},
                                                                                    {"in_uidx_1", "12"},
                                                                                    {"in_prj_1", "14"},
                                                                                    {"in_plan_date_1", "2026-06-01"},
                                                                                    {"in_income_type_1", "2"},
                                                                                    {"in_title_1", "수정 제목"},
                                                                                    {"in_outlay_1", "1500.25"},
                                                                                    {"in_store_name_1", "가게"},
                                                                                    {"in_comment_1", "숨은 메모"},
                                                                                    {"in_store_idx_1", "66"},
                                                                                    {"in_store_tel_1", "031-1"},
                                                                                    {"in_pay_method_idx_1", "2"},
                                                                                    {"in_pay_result_1", "ok"},
                                                                                    {"in_card_idx_1", "3"},
                                                                                    {"in_card_name_1", "카드"},
                                                                                    {"in_card_key_1", "key"},
                                                                                    {"in_card_owner_1", "주인"},
                                                                                    {"in_installment_1", "2"},
                                                                                    {"in_is_favor_1", "1"},
                                                                                    {"in_pay_type_1", "1"},
                                                                                    {"in_noti_type_1", "1"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  // The invalid pay date leaves the field out altogether rather than posting it empty.
  EXPECT_FALSE(r.Field("in_pay_date_1"));
  EXPECT_EQ(boxes_.Last(), u"Save your edit succeed!");
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  // The list's rows are the fetch's business: the first row keeps its change.
  auto* first = dynamic_cast<CMoneyRptCtlRecord*>(view_->m_wndMoney.GetRows()->GetAt(0)->GetRecord());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsModified());
  EXPECT_EQ(first->GetOutlayIdx(), 31);

  // Takes over from the handler set above for the same path, so this edit fails. No new selection
  // is needed: row 1 is still selected after the first edit.
  api_.AddRoute("inout-update2", Reply::Status(500));
  view_->OnEditMoneyCommand();
  EXPECT_EQ(boxes_.Last(), u"Can not save your edit. Please check again.");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
}

// A new client is posted on its own, with index 0, and joins the list only after the server has
// taken it, carrying the index from the reply. The listed client has changes of its own, which
// must be neither sent nor marked as saved.
TEST_F(MoneySaveViewTest, ANewClientIsPostedAloneAndKeptOnlyWhenSaved) {
  api_.AddHandler("com-clients-up", SaveResultHandler(Items(901)));
  CClientsRptCtlRecord* listed = AddClient(41, 1);
  view_->m_nSelType = 14;
  view_->OnAddClientCommand();
  EXPECT_EQ(dialog_.mode, quordel::kModeClient);
  EXPECT_EQ(dialog_.isNew, 1);
  ASSERT_EQ(Posts("com-clients-up"), 1u);
  const RecordedRequest r = api_.requests().at(0);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"ct0", "-1"},
                                                                                    {"tp0", "-1"},
                                                                                    {"prj0", "-1"},
                                                                                    {"ptp0", "-1"},
                                                                                    {"in_row_1", "0"},
                                                                                    {"in_idx_1", "0"},
                                                                                    {"in_co_1", "3"},
                                                                                    {"in_prj_1", "14"},
                                                                                    {"in_valid_1", "0"},
                                                                                    {"in_title_1", "새 거래처"},
                                                                                    {"in_biz_num_1", "220-81"},
                                                                                    {"in_ceo_1", "대표"},
                                                                                    {"in_tel_1", "02-777"},
                                                                                    {"in_address_1", "부산"},
                                                                                    {"in_description_1", "설명"},
                                                                                    {"in_country_code_1", "82"},
                                                                                    {"in_is_favor_1", "1"},
                                                                                    {"in_bank_idx_1", "0"},
                                                                                    {"in_cnt", "1"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  // Nothing was entered for these two, so they are left out of the post.
  EXPECT_FALSE(r.Field("in_inner_tel_1"));
  EXPECT_FALSE(r.Field("in_reg_date_1"));
  // Unlike an edit, a successful add shows no message.
  EXPECT_TRUE(boxes_.shown.empty());
  ASSERT_EQ(view_->m_wndClients.GetRecords()->GetCount(), 2);
  // The new record is appended, so it follows the listed one.
  auto* added = dynamic_cast<CClientsRptCtlRecord*>(view_->m_wndClients.GetRecords()->GetAt(1));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetIdx(), 901);
  EXPECT_EQ(added->GetTitle(), CString(u"새 거래처"));
  EXPECT_EQ(listed->GetIdx(), 41);
  EXPECT_TRUE(listed->IsModified());

  // The post fails, so the new record is not kept and the count stays at 2.
  api_.AddRoute("com-clients-up", Reply::Status(500));
  view_->OnAddClientCommand();
  EXPECT_EQ(view_->m_wndClients.GetRecords()->GetCount(), 2);
  dialog_.result = IDCANCEL;
  view_->OnAddClientCommand();
  // One post for the saved client and one for the failed one; the cancelled dialog adds none.
  EXPECT_EQ(Posts("com-clients-up"), 2u);
}

TEST_F(MoneySaveViewTest, UserLevelThreeSendsNothing) {
  api_.AddHandler("inout-update2", SaveResultHandler());
  // The view holds a pointer to this user, so the change applies at once.
  user_.level = 3;
  AddMoney(0, 1);
  view_->OnSaveCommand();
  EXPECT_EQ(boxes_.Last(), u"Failed to save (failed: 0, code: 0)");
  Select(view_->m_wndMoney, {0});
  view_->OnDeleteCommand();
  EXPECT_EQ(boxes_.Last(), u"Nothing Deleted (Skipped : 0)");
  // The row selected for the delete is still selected, so the edit gets past its selection check
  // and fails only on saving.
  view_->OnEditMoneyCommand();
  EXPECT_EQ(boxes_.Last(), u"Can not save your edit. Please check again.");
  EXPECT_TRUE(api_.requests().empty());
}

// Three ways to save without the user: manager codes 3 and 7, and the window message. Each is
// given a newly changed row, because without one there would be nothing to post.
TEST_F(MoneySaveViewTest, HostSaveCodesAndTheRunCommandSaveWithoutAsking) {
  api_.AddHandler("inout-update2", SaveResultHandler());
  api_.AddHandler("com-clients-up", SaveResultHandler());
  AddClient(0, 1);
  AddMoney(0, 1);
  // The save result goes back to the host; no question, no message.
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 3, 0, 0, nullptr), 2);
  EXPECT_EQ(Posts("com-clients-up"), 1u);
  EXPECT_EQ(Posts("inout-update2"), 1u);
  AddMoney(7, 1);
  // The result is 1, for row 7 alone: the records saved by the first command are not counted
  // again.
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 7, 0, 0, nullptr), 1);
  EXPECT_EQ(Posts("inout-update2"), 2u);
  AddMoney(8, 1);
  // This route returns 0 even though it saves, so only the post count shows that the save took
  // place.
  EXPECT_EQ(view_->SendMessage(WM_VEXA_RUN_CMD, 3, 0), 0);
  EXPECT_EQ(Posts("inout-update2"), 3u);
  EXPECT_TRUE(boxes_.shown.empty());
}

}  // namespace
