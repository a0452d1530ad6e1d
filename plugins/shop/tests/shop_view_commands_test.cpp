// The shop item view's commands and list notifications under the host: the
// save with its question and result boxes, the delete, the command update
// handler, the settings request, the context menus and column commands, the
// column widths stored when the window goes, the edits with the empty row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/ui/menu.h"
#include "shop_view_env.h"

namespace {

using shop_test::COrleskView;
using shop_test::ShopViewTest;

// The settings request's block, copied while the host holds it.
std::vector<BYTE> g_settingsBlock;
// Stands in for the host's callback and passes each call on to FakeHost::Notify, so the calls are
// still recorded for Find. The block is copied byte by byte because the pointer is the caller's
// and may be dead once the call returns.
int CopyingNotify(void* notiwnd, int kind, int code, DWORD value, double a, double b, LPCTSTR text1, LPCTSTR text2,
                  void* data, int e, int* outValue, int* outOk, TCHAR* outText, int f, int g, CWnd* window,
                  callbackdef_vexa_result cb, int id) {
  // For this request value is the size of the block in bytes; other calls leave the last copy as
  // it is.
  if (kind == VEXA_NOTI_MAIN_FRAME && code == VEXA_MF_LOCK_JOB && data)
    g_settingsBlock.assign(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + value);
  return gelphin_test::FakeHost::Notify(notiwnd, kind, code, value, a, b, text1, text2, data, e, outValue, outOk,
                                        outText, f, g, window, cb, id);
}

class ShopCommandsTest : public ShopViewTest {
 protected:
  // The base must come first, as it opens the host and loads the plug-in. Clearing the host last
  // drops the calls made while the view opened, so a test finds just those it caused. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    ShopViewTest::SetUp();
    ASSERT_NE(OpenView(), nullptr);
    ASSERT_TRUE(view_->m_wndList.GetSafeHwnd());
    host_.Clear();
  }
  // A report notification as the list sends it; the view's answer.
  LRESULT Notify(UINT code, CXTPReportRecord* record, int column, POINT pt = {40, 50}) {
    XTP_NM_REPORTREQUESTEDIT nm{};  // the largest of the records the view reads
    nm.hdr.hwndFrom = view_->m_wndList.GetSafeHwnd();
    nm.hdr.idFrom = orlesk::kShopListId;
    nm.hdr.code = code;
    // A null record stands for a click on the header: row and item stay null and the column alone
    // is given. The row is looked up on each call because a search or a refill changes the rows.
    nm.pRow = record ? RowOf(record) : nullptr;
    nm.pColumn = view_->m_wndList.GetColumns()->Find(column);
    nm.pItem = record ? record->GetItem(column) : nullptr;
    nm.pt = pt;
    // No answer expected in these tests is -7, so a notification the view leaves unanswered shows
    // up as a failure.
    LRESULT answer = -7;
    view_->OnNotify(orlesk::kShopListId, reinterpret_cast<LPARAM>(&nm), &answer);
    return answer;
  }
  // Rows marked as changed; a successful save brings it back to 0.
  int Modified() { return view_->m_wndList.GetModifiedCount(); }

  // Records the boxes the view shows and answers them with boxes_.answer. The tests clear shown
  // between steps, so index 0 is the first box of the current step.
  korvath::testing::MessageBoxes boxes_;
};

TEST_F(ShopCommandsTest, SaveWithNothingChangedSaysSoAndSendsNothing) {
  SetRows({{u"Alpha", u"http://a/"}});
  Command(orlesk::kShopCmdSave);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"Nothing changed");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  // The type packs buttons, icon and other flags into one number, so the icon bits are masked out
  // before the comparison.
  EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_NE(boxes_.shown[0].type & MB_SETFOREGROUND, 0u);
  // The host's save requests: no box, 0.
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 3, 0, 0, nullptr), 0);
  EXPECT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(ShopCommandsTest, SaveAsksWithTheCountsThenReportsTheResult) {
  const auto rows = SetRows({{u"Alpha", u"http://a/"}, {u"Beta", u"http://b/"}});
  // Marks Beta as changed without editing a cell, which is enough for the question to count one
  // row.
  view_->m_wndList.SetRecordModified(0, RowOf(rows[1]), rows[1], 1, -1, 0);
  const std::u16string question =
      u"Do you want to save changes ? \nLeft Modified : 1\nRight Changed = 0(Add : 0, Update : 1)\n You can save "
      u"changed items all at once.You don't need to save every time.  Do you still want to save?";
  // No: nothing sent, no more boxes.
  boxes_.answer = IDNO;
  Command(orlesk::kShopCmdSave);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), question);
  EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
  // The low four bits of the box type hold the button set.
  EXPECT_EQ(boxes_.shown[0].type & 0xFu, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(api_.request_count(), 0u);
  // Yes as a user of level 3: nothing sent, the result box in error.
  boxes_.shown.clear();
  boxes_.answer = IDYES;
  // The view reads the level from the lent user record at the time of the command, so a change
  // here works without opening the view again.
  user_.level = 3;
  Command(orlesk::kShopCmdSave);
  // The question comes before the level has any effect: even a user who may not save sees it
  // first, then the result.
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, u"Items updated: 0");
  EXPECT_EQ(boxes_.shown[1].caption, u"ERROR");
  EXPECT_NE(boxes_.shown[1].type & MB_SETFOREGROUND, 0u);
  EXPECT_EQ(api_.request_count(), 0u);
  // The host is asked for the result text by this key, which is why the entry set next changes the
  // box.
  EXPECT_TRUE(host_.AskedKeyword(u"IDS_MSG_ITEMS_UPDATED_RESULT"));
  // The host's text is no format: only its first "%d" takes the count.
  host_.keywords[u"IDS_MSG_ITEMS_UPDATED_RESULT"] = u"%s %d saved %d";
  boxes_.shown.clear();
  Command(orlesk::kShopCmdSave);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  // From "%s %d saved %d" and a count of 0 comes "%s 0 saved %d". Handing the host's text to a
  // formatter instead would read arguments that nobody passed for the other marks.
  EXPECT_EQ(boxes_.shown[1].text, u"%s 0 saved %d");
  // The steps above need no upload and have run by now; the rest needs the nine-cell records that
  // EngineReady probes for. The skip marks the whole test as skipped, not just the remainder.
  if (!shop_test::EngineReady()) GTEST_SKIP() << "the shop list's upload is not built yet";
  // An editor: the upload, the server's pairs applied, success.
  user_.level = 90;
  // The reply repeats the row id that the request sent as in_row_1, so the view can match the
  // result to its row.
  api_.AddHandler("cate-up", [](const korvath::testing::RecordedRequest& r) {
    return korvath::testing::Reply::Ok("<data><results ids=\"" + r.Field("in_row_1").value_or("") +
                                       ":55:ok\"/></data>");
  });
  boxes_.shown.clear();
  Command(orlesk::kShopCmdSave);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, u"%s 1 saved %d");
  EXPECT_EQ(boxes_.shown[1].caption, u"SUCCESS");
  EXPECT_EQ(boxes_.shown[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  // One request in the whole test so far: the saves answered No or made at level 3 added none.
  ASSERT_EQ(api_.RequestsTo("cate-up").size(), 1u);
  EXPECT_EQ(api_.RequestsTo("cate-up")[0].Field("prj0").value_or(""), "10");
  EXPECT_EQ(Modified(), 0);
  // The host's save of a modified row: silent, the pairs applied.
  view_->m_wndList.SetRecordModified(0, RowOf(rows[0]), rows[0], 1, -1, 0);
  boxes_.shown.clear();
  // The earlier handler answers this upload too. The box answer is still Yes, so the empty list of
  // boxes is what proves that no question was put.
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 7, 0, 0, nullptr), 1);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(Modified(), 0);
}

TEST_F(ShopCommandsTest, SaveCountsAndSendsTheRowsTheSearchHid) {
  if (!shop_test::EngineReady()) GTEST_SKIP() << "the shop list's upload is not built yet";
  const auto rows = SetRows({{u"Alpha", u"http://a/"}, {u"Beta", u"http://b/"}, {u"Gamma", u"http://g/"}});
  // Alpha and Gamma are marked and Beta is not, so the save has to pick rows by their mark and not
  // by their position.
  view_->m_wndList.SetRecordModified(0, RowOf(rows[0]), rows[0], 1, -1, 0);
  view_->m_wndList.SetRecordModified(0, RowOf(rows[2]), rows[2], 1, -1, 0);
  view_->m_editSearch->SetEditText(u"Gamma");
  Command(orlesk::kShopCmdSearch);
  // The search takes the row out of the list's rows while the record stays, so the pointer in rows
  // is still good.
  ASSERT_EQ(RowOf(rows[0]), nullptr);
  user_.level = 90;
  // One reply carries both results, parted by a comma. The middle number of each becomes the
  // record's idx, which is checked below.
  api_.AddHandler("cate-up", [](const korvath::testing::RecordedRequest& r) {
    return korvath::testing::Reply::Ok("<data><results ids=\"" + r.Field("in_row_1").value_or("") + ":71:a," +
                                       r.Field("in_row_2").value_or("") + ":73:g\"/></data>");
  });
  boxes_.answer = IDYES;
  Command(orlesk::kShopCmdSave);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_NE(boxes_.shown[0].text.find(u"Left Modified : 2\n"), std::u16string::npos);
  EXPECT_EQ(boxes_.shown[1].caption, u"SUCCESS");
  ASSERT_EQ(api_.RequestsTo("cate-up").size(), 1u);
  const auto sent = api_.RequestsTo("cate-up")[0];
  // The request numbers its rows from 1 in list order and leaves no gap for Beta: Alpha is 1 and
  // Gamma is 2.
  EXPECT_EQ(sent.Field("in_cnt").value_or(""), "2");
  EXPECT_EQ(sent.Field("in_listtitle_1").value_or(""), "Alpha");
  EXPECT_EQ(sent.Field("in_listtitle_2").value_or(""), "Gamma");
  auto* alpha = dynamic_cast<orlesk::CCategoryRptCtlRecord*>(rows[0]);
  auto* gamma = dynamic_cast<orlesk::CCategoryRptCtlRecord*>(rows[2]);
  ASSERT_TRUE(alpha && gamma);
  // SetRows counts up from 100, so Alpha was 101 and Gamma 103; the reply's 71 and 73 replace
  // those numbers, for the hidden row as well.
  EXPECT_EQ(alpha->GetIdx(), 71);
  EXPECT_EQ(gamma->GetIdx(), 73);
  EXPECT_FALSE(alpha->IsModified());
  // The search still holds: Alpha and Beta stay hidden.
  EXPECT_EQ(RowOf(rows[0]), nullptr);
  EXPECT_EQ(RowOf(rows[1]), nullptr);
  EXPECT_NE(RowOf(rows[2]), nullptr);
}

TEST_F(ShopCommandsTest, DeleteNeedsSelectedRowsAndAsksFirst) {
  const auto rows = SetRows({{u"Alpha", u"http://a/"}, {u"Beta", u"http://b/"}});
  // SetRows selects nothing, so this delete ends at the error box without a question.
  Command(orlesk::kShopCmdDelete);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"No item selected.");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_TRUE(host_.AskedKeyword(u"IDS_MSG_NO_ITEM_SELECTED"));
  if (!shop_test::EngineReady()) GTEST_SKIP() << "the shop list's delete count is not built yet";
  RowOf(rows[0])->SetSelected(TRUE);
  RowOf(rows[1])->SetSelected(TRUE);
  boxes_.shown.clear();
  boxes_.answer = IDNO;
  Command(orlesk::kShopCmdDelete);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  // The question names the number of selected rows, both of them here.
  EXPECT_EQ(boxes_.Last(), u"Do you want to delete the 2 selected items?");
  EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
  EXPECT_EQ(api_.request_count(), 0u);
  // Yes without the level: nothing sent, the result in error.
  user_.level = 3;
  boxes_.shown.clear();
  boxes_.answer = IDYES;
  Command(orlesk::kShopCmdDelete);
  // As with the save, the question is shown first and the level decides afterwards.
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, u"Items updated: 0");
  EXPECT_EQ(boxes_.shown[1].caption, u"ERROR");
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(ShopCommandsTest, SaveAndDeleteAreEnabledForEditorsOnly) {
  CXTPControl* save = view_->m_wndToolBar.GetControls()->FindControl(orlesk::kShopCmdSave);
  ASSERT_NE(save, nullptr);
  // A control outside the toolbar, so the view's update handler is tried by itself and not through
  // the toolbar's own update.
  CXTPControlButton other;
  struct Case {
    BYTE level;
    bool enabled;
  } const cases[] = {{90, true}, {4, true}, {3, false}};
  // 4 and 3 sit on either side of the limit: the lowest level that may edit and the highest that
  // may not.
  for (const Case& c : cases) {
    user_.level = c.level;
    view_->m_wndToolBar.OnUpdateCmdUI();
    // The level is a BYTE, which a stream would print as a character, hence the cast to int.
    EXPECT_EQ(save->GetEnabled() != FALSE, c.enabled) << int(c.level);
    CCmdUI ui(orlesk::kShopCmdDelete, &other);
    view_->SendMessage(WM_XTP_UPDATECMDUI, orlesk::kShopCmdDelete, reinterpret_cast<LPARAM>(&ui));
    EXPECT_EQ(other.GetEnabled() != FALSE, c.enabled) << int(c.level);
  }
  // The no-effect commands are taken.
  for (UINT id : {57634u, 542u, 895u}) EXPECT_TRUE(view_->OnShopCommand(id)) << id;
  // FALSE tells the caller that the command is not the view's; commands without effect still
  // answer TRUE.
  EXPECT_FALSE(view_->OnShopCommand(12345));
}

TEST_F(ShopCommandsTest, SettingsRequestCarriesTheUserAndTheModuleKey) {
  // The block is a global and outlives a test, so an old copy must not pass for this request's.
  g_settingsBlock.clear();
  // Replaced after the view was opened: the view calls through the shared record when it notifies,
  // so the new callback is used from here on.
  shared_.OnNotifyMsg = CopyingNotify;
  Command(orlesk::kShopCmdSettings);
  const auto asked = host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_LOCK_JOB);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].a, 34.0);
  EXPECT_EQ(asked[0].window, static_cast<CWnd*>(view_));
  ASSERT_EQ(g_settingsBlock.size(), 2626u);
  DWORD user = 0;
  std::memcpy(&user, g_settingsBlock.data(), sizeof user);
  EXPECT_EQ(user, 12u);
  char16_t key[8] = {};
  // Copied out rather than read through a cast, since offset 106 is no multiple of four and the
  // buffer is plain bytes.
  std::memcpy(key, g_settingsBlock.data() + 106, sizeof key);
  EXPECT_EQ(std::u16string(key), u"orlesk");
  size_t nonZero = 0;
  // Counts stray bytes outside the two filled places: 0 to 3 hold the user, 106 to 119 the key.
  // "orlesk" takes six units of two bytes, 106 to 117, and its end mark 118 and 119.
  for (size_t i = 0; i < g_settingsBlock.size(); ++i)
    nonZero += g_settingsBlock[i] != 0 && i >= 4 && (i < 106 || i >= 120);
  EXPECT_EQ(nonZero, 0u);
}

TEST_F(ShopCommandsTest, RightClicksRememberTheClickAndTrackTheirPopup) {
  const auto rows = SetRows({{u"Alpha", u"http://a/"}});
  std::vector<HMENU> tracked;
  UINT choose = 0;
  // The hook notes the menu and returns the command to be chosen. It captures choose by reference,
  // so a later assignment changes the next answer; the base's TearDown removes the hook.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    tracked.push_back(r.menu);
    return choose;
  });
  // Header: popup 0; "Hide Column" hides the column under the click.
  choose = orlesk::kShopCmdHideColumn;
  EXPECT_EQ(Notify(XTP_NM_REPORT_HEADER_RCLICK, nullptr, 5), 0);
  // Messages are pumped before the column is checked, because a popup's choice may be posted and
  // not sent.
  gelphin_test::Pump();
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0], view_->m_menuContext.GetSubMenu(0)->GetSafeHmenu());
  EXPECT_EQ(view_->m_nClickedCol, 5);
  CXTPReportColumn* column = view_->m_wndList.GetColumns()->Find(5);
  EXPECT_FALSE(column->IsVisible());
  EXPECT_TRUE(view_->m_bColumnsChanged);
  // "Show All Hiden Columns": every hidden column with a width.
  CXTPReportColumn* zero = view_->m_wndList.GetColumns()->Find(7);
  // Column 7 is hidden with width 0 and must stay hidden, while column 5 kept its width and comes
  // back.
  zero->SetWidth(0);
  zero->SetVisible(FALSE);
  // Reset, so that the flag seen below can come from showing the columns and not from the hiding
  // before.
  view_->m_bColumnsChanged = FALSE;
  Command(orlesk::kShopCmdShowColumns);
  EXPECT_TRUE(column->IsVisible());
  EXPECT_FALSE(zero->IsVisible());
  EXPECT_TRUE(view_->m_bColumnsChanged);
  // A row: popup 1, the click kept.
  choose = 0;
  EXPECT_EQ(Notify(NM_RCLICK, rows[0], 3), 0);
  ASSERT_EQ(tracked.size(), 2u);
  EXPECT_EQ(tracked[1], view_->m_menuContext.GetSubMenu(1)->GetSafeHmenu());
  EXPECT_EQ(view_->m_nClickedList, static_cast<int>(orlesk::kShopListId));
  EXPECT_EQ(view_->m_nClickedCol, 3);
  // The list is grouped, so the row's index is asked from the row itself and not taken from the
  // record's place.
  EXPECT_EQ(view_->m_nClickedRow, RowOf(rows[0])->GetIndex());
  EXPECT_EQ(view_->m_pClickedRecord, rows[0]);
}

TEST_F(ShopCommandsTest, EditsMarkTheRowAndAppendOneEmptyRow) {
  const auto rows = SetRows({{u"Alpha", u"http://a/"}, {u"Beta", u"http://b/"}});
  CXTPReportRecords* records = view_->m_wndList.GetRecords();
  // A change of a listed row: marked, one empty row appended.
  EXPECT_EQ(Notify(XTP_NM_REPORT_VALUECHANGED, rows[0], 3), 1);
  EXPECT_TRUE(view_->m_wndList.IsModified(rows[0]));
  ASSERT_EQ(records->GetCount(), 3);
  // Two listed records take 0 and 1, so the appended one is at 2.
  CXTPReportRecord* empty = records->GetAt(2);
  EXPECT_EQ(static_cast<CXTPReportRecord*>(view_->m_pEmptyRecord), empty);
  // Another listed row: none more.
  EXPECT_EQ(Notify(XTP_NM_REPORT_VALUECHANGED, rows[1], 6), 1);
  // The empty row from the first edit is still waiting, so a second edit adds none; the count
  // grows again once that empty row is itself filled.
  EXPECT_EQ(records->GetCount(), 3);
  // The empty row itself: another one.
  EXPECT_EQ(Notify(XTP_NM_REPORT_VALUECHANGED, empty, 4), 1);
  EXPECT_EQ(records->GetCount(), 4);
  EXPECT_NE(static_cast<CXTPReportRecord*>(view_->m_pEmptyRecord), empty);
  // The answer is 1 for cells 1 to 8 only.
  EXPECT_EQ(Notify(XTP_NM_REPORT_VALUECHANGED, rows[1], 0), 0);
  EXPECT_EQ(Notify(XTP_NM_REPORT_VALUECHANGED, rows[1], 8), 1);
  // Checks count on the valid cell only.
  const auto fresh = SetRows({{u"Gamma", u"http://g/"}});
  // Done on a fresh row because the earlier ones are already marked, which would hide whether the
  // check marked anything.
  EXPECT_EQ(Notify(XTP_NM_REPORT_CHECKED, fresh[0], 3), 0);
  EXPECT_FALSE(view_->m_wndList.IsModified(fresh[0]));
  EXPECT_EQ(Notify(XTP_NM_REPORT_CHECKED, fresh[0], 8), 1);
  EXPECT_TRUE(view_->m_wndList.IsModified(fresh[0]));
  // Without the option bit nothing is appended.
  view_->m_dwOptionFlags = 0;
  // Forgotten on purpose: an empty row still remembered would also stop the append, and the test
  // could not tell that the option bit did it.
  view_->m_pEmptyRecord = nullptr;
  const int count = records->GetCount();
  Notify(XTP_NM_REPORT_VALUECHANGED, fresh[0], 3);
  EXPECT_EQ(records->GetCount(), count);
}

TEST_F(ShopCommandsTest, OtherNotificationsAnswerAsTheListExpects) {
  const auto rows = SetRows({{u"Alpha", u"http://a/"}});
  // The edit request is allowed (the base's rule), answered 1.
  XTP_NM_REPORTREQUESTEDIT edit{};
  // Built by hand and not through Notify, because the test has to read bCancel from the record
  // after the view has seen it.
  edit.hdr = NMHDR{view_->m_wndList.GetSafeHwnd(), orlesk::kShopListId, XTP_NM_REPORT_REQUESTEDIT};
  edit.pRow = RowOf(rows[0]);
  edit.pColumn = view_->m_wndList.GetColumns()->Find(3);
  edit.pItem = rows[0]->GetItem(3);
  LRESULT answer = -7;
  view_->OnNotify(orlesk::kShopListId, reinterpret_cast<LPARAM>(&edit), &answer);
  EXPECT_EQ(answer, 1);
  EXPECT_FALSE(edit.bCancel);
  // The four without effect.
  for (UINT code : {XTP_NM_REPORT_INPLACEBUTTONDOWN, XTP_NM_REPORT_ITEMBUTTONCLICK, XTP_NM_REPORT_BEGINDRAG,
                    XTP_NM_REPORT_RECORDS_DROPPED})
    EXPECT_EQ(Notify(code, rows[0], 3), 0) << code;
  EXPECT_EQ(Modified(), 0);
  // Still one record: none of these notifications counts as an edit, so no empty row was appended
  // either.
  EXPECT_EQ(view_->m_wndList.GetRecords()->GetCount(), 1);
  // A width change that names no column leaves the flag.
  XTP_NM_REPORTCOLUMNRESIZE resize{};
  // The record is zeroed and only its header is filled, so the column pointer is null.
  resize.hdr = NMHDR{view_->m_wndList.GetSafeHwnd(), orlesk::kShopListId, XTP_NM_REPORT_COLUMNWIDTHCHANGED};
  view_->OnNotify(orlesk::kShopListId, reinterpret_cast<LPARAM>(&resize), &answer);
  EXPECT_FALSE(view_->m_bColumnsChanged);
  // The list's own resize names its column.
  view_->m_wndList.ResizeColumn(view_->m_wndList.GetColumns()->Find(3), 120);
  EXPECT_TRUE(view_->m_bColumnsChanged);
}

TEST_F(ShopCommandsTest, ColumnWidthsAreStoredWhenTheWindowGoesOnlyAfterAChange) {
  // Never changed: nothing stored.
  loader_.UnloadAllDLLs();
  // The handle is dead after the unload and must not be used again when the test is torn down.
  h_ = nullptr;
  EXPECT_TRUE(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SAVE_COLUMN_WIDTH).empty());
  if (!shop_test::EngineReady()) GTEST_SKIP() << "the shop list's width text is not built yet";
  // Hidden column 4: stored with "?" before its width.
  ASSERT_TRUE(LoadPlugin(shop_test::OrleskPath()));
  // The unload took the first view with it, so view_ has to be set anew before Notify uses it.
  ASSERT_NE(OpenView(), nullptr);
  platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest&) { return 0u; });
  // Only remembers the clicked column: the hook returns 0, so nothing is chosen and the hiding is
  // done by the direct call that follows.
  Notify(XTP_NM_REPORT_HEADER_RCLICK, nullptr, 4);
  view_->HideClickedColumn();
  // Drops the calls made while loading and opening, so the one save found below comes from the
  // unload.
  host_.Clear();
  loader_.UnloadAllDLLs();
  h_ = nullptr;
  const auto saves = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SAVE_COLUMN_WIDTH);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].t1, u"orlesk");
  EXPECT_EQ(saves[0].d1, 3u);
  EXPECT_EQ(saves[0].d2, 12u);
  EXPECT_EQ(saves[0].d3, 1u);
  // ShopColumns gives cell n the width 50 + 5 * n: cell 1 has 55, the hidden cell 4 has 70 and
  // becomes "?70", cell 8 has 90. The marker column is not in the text.
  EXPECT_EQ(saves[0].t2, u"55;60;65;?70;75;80;85;90");
}

}  // namespace
