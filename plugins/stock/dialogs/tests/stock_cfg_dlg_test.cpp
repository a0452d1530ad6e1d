// The trading settings and auto-buy windows of the stock view: the save on a
// temporary settings database (slots, conversions, countdown), the failed
// saves, the may-show gate, the modal loop, the grid's notifications and the
// auto-buy window's slots; a screenshot of the settings window.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../view/tests/stock_view_fixture.h"
#include "app_run_setting.h"
#include "cfg_window_rules.h"
#include "message_boxes.h"
#include "platform/ui/window.h"
#include "reference_image.h"
#include "stock_option.h"
#include "window_shot.h"

namespace talvoro_test {
namespace {

using korvath::testing::MessageBoxes;
using platform::ui::GetWindowTextString;

// Tests the window's own WS_VISIBLE bit, so a hidden parent does not turn the answer false. A null
// pointer or a window without a handle counts as not visible.
bool Visible(const CWnd* wnd) { return wnd && wnd->m_hWnd && (wnd->GetStyle() & WS_VISIBLE) != 0; }
std::string Text(const CWnd* dlg, int id) { return U(GetWindowTextString(::GetDlgItem(dlg->m_hWnd, id))); }
// First column of the first row as text. A statement that fails to prepare, a result without rows
// and an SQL NULL all come back as "", so callers should expect a non-empty text, such as "0" for
// a count.
std::string Row(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    // The text belongs to the statement and dies with sqlite3_finalize, hence the copy into out
    // before it.
    const unsigned char* t = sqlite3_column_text(st, 0);
    out = t ? reinterpret_cast<const char*>(t) : "";
  }
  // After a failed prepare st is still null, which sqlite3_finalize accepts.
  sqlite3_finalize(st);
  return out;
}
// The STOCK_CFG table of the settings database's schema.
void CreateStockCfgTable(sqlite3* db) {
  // The schema is found by climbing five folders from the reference folder, so moving either of
  // them breaks this path.
  const std::filesystem::path source = std::filesystem::path(KV_TALVORO_REFERENCE_DIR)
                                           .parent_path()
                                           .parent_path()
                                           .parent_path()
                                           .parent_path()
                                           .parent_path();
  std::ifstream in(source / "framework" / "storage" / "schema" / "app-settings.sql");
  // A file that cannot be opened reads as an empty string and is caught by the first assertion
  // below.
  const std::string schema((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t start = schema.find("CREATE TABLE STOCK_CFG (");
  ASSERT_NE(start, std::string::npos);
  // The statement is taken to end at the first ");" after its start. A column definition that
  // itself ended in ");" would cut it short, and SQLite would then reject it below.
  const size_t end = schema.find(");", start);
  ASSERT_NE(end, std::string::npos);
  // The + 2 keeps the closing ");" in the statement.
  const std::string create = schema.substr(start, end + 2 - start);
  ASSERT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << create;
}
// The packed login record's e-mail address, copied out as bytes.
std::u16string Email(const login_info_s* login) {
  // The field is copied as 100 bytes because a member of a packed record may lie at an odd address
  // and must not be read through a char16_t pointer. The forced terminator limits the result to 49
  // characters.
  char16_t email[50] = {};
  std::memcpy(email, reinterpret_cast<const char*>(login) + offsetof(login_info_s, email), sizeof email);
  email[49] = 0;
  return email;
}
bool Has(const std::u16string& text, const char* part) { return U(text).find(part) != std::string::npos; }

// Holds a view with its two settings windows and a database of its own for STOCK_CFG. Tests call
// Open() first; the other helpers use the pointers it sets without checking them.
class StockCfgDlgTest : public StockViewBrokerTest {
 protected:
  // The windows may still hold db_ or readOnly_, so both are given a null database before the
  // connections are closed. The base class comes last because the view is still used here.
  void TearDown() override {
    if (view_) {
      if (view_->m_pStockCfgDlg) view_->m_pStockCfgDlg->SetOptions(&view_->m_stockOption, nullptr);
      if (view_->m_pAutoBuyCfgDlg) view_->m_pAutoBuyCfgDlg->SetOptions(&view_->m_stockOption, nullptr);
    }
    // Either handle may be null, since readOnly_ is opened by one test and Open() can stop before
    // db_ exists.
    for (sqlite3* db : {db_, readOnly_})
      if (db) sqlite3_close(db);
    StockViewBrokerTest::TearDown();
  }
  // The view, its settings window on a copy of the staged settings database
  // (its STOCK_CFG emptied) and two conditions of the broker.
  void Open() {
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    dlg_ = view_->m_pStockCfgDlg;
    ASSERT_NE(dlg_, nullptr);
    ASSERT_NE(dlg_->m_hWnd, nullptr);
    path_ = folder_ + "/cfg-settings.db";
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db_), SQLITE_OK);
    // The plain CREATE TABLE fails on an existing table, so the file at path_ must not have a
    // STOCK_CFG yet. The wrapper is needed because an ASSERT inside the helper returns from the
    // helper alone.
    ASSERT_NO_FATAL_FAILURE(CreateStockCfgTable(db_));
    // One condition carries the running flag on top of its number 3. The slots and the saved row
    // hold the plain 3, so the flag has to be stripped on the way.
    ConditionNameMap* names = view_->ConditionNames();
    ASSERT_NE(names, nullptr);
    (*names)[u"급등주"] = 3 | talvoro::kConditionRunning;
    (*names)[u"눌림목"] = 5;
    // Four buy slots and no sell slots.
    option().buy_eq_cnt_max = 4;
    option().sell_eq_cnt_max = 0;
  }
  stock_option_s& option() { return view_->m_stockOption; }
  // The slot items of the grid, refilled from the conditions; built on the
  // grid when the grid has none yet.
  void Slots(const std::vector<int>& numbers) {
    // Numbers go straight into the record; slots beyond the end of the list keep what they had.
    for (size_t n = 0; n < numbers.size(); ++n) option().buy_eq_num[n] = numbers[n];
    // Items are added once and kept for later calls. Each is bound to the address of its slot in
    // the view's record, so the record has to outlive the grid.
    if (!dlg_->m_grid.slot_items[0]) {
      CXTPPropertyGridItem* category = dlg_->m_wndPropGrid.AddCategory(u"slots");
      for (int n = 0; n < 4; ++n)
        dlg_->m_grid.slot_items[n] = category->AddChildItem(
            new CXTPPropertyGridItemEnum(u"slot", option().buy_eq_num[n], &option().buy_eq_num[n]));
    }
    // The returned 2 is the number of conditions in the map.
    ASSERT_EQ(dlg_->UpdateConditionItems(view_->ConditionNames(), TRUE), 2);
    // The numbers are set again after the refill, when the choices exist, so that the shown text
    // agrees with the record.
    for (int n = 0; n < 4; ++n)
      if (auto* slot = dynamic_cast<CXTPPropertyGridItemEnum*>(dlg_->m_grid.slot_items[n]))
        slot->SetEnum(option().buy_eq_num[n]);
  }
  // The click is sent, not posted, so the save handler and its message boxes have finished when
  // SendMessage returns.
  void ClickSave(CWnd* dlg, int id) {
    ::SendMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    gelphin_test::Pump();
  }

  CStockView* view_ = nullptr;
  CStockCfgDlg* dlg_ = nullptr;
  // Both given to the windows and used to check the stored rows; closed in TearDown.
  sqlite3* db_ = nullptr;
  sqlite3* readOnly_ = nullptr;
  std::string path_;
};

TEST_F(StockCfgDlgTest, SaveStoresTheSlotsAndConversionsThenCountsDownToTheRestart) {
  ASSERT_NO_FATAL_FAILURE(Open());
  view_->ShowStockCfgDialog(TRUE);
  ASSERT_TRUE(Visible(dlg_));
  dlg_->SetOptions(&option(), db_);
  // Slots 2 and 4 repeat slots 1 and 3, so the save has to turn {3, 3, 5, 5} into {3, -1, 5, -1}.
  ASSERT_NO_FATAL_FAILURE(Slots({3, 3, 5, 5}));
  // Three choices: "no condition" and the two conditions of the map.
  EXPECT_EQ(dlg_->m_grid.slot_items[0]->GetConstraints()->GetCount(), 3);
  EXPECT_EQ(U(dlg_->m_grid.slot_items[0]->GetValue().GetString()), "급등주");
  // The end must lie below the start for the save to go through: -10 is below -5.
  option().re_buy_start_rate = -5;
  option().re_buy_end_rate = -10;
  // The unit counts 10,000 won, so 12 becomes a split amount of 120,000.
  option().split_sell_unit = 12;
  dlg_->m_grid.work.upper_range_scale10 = 0;  // stored as 1.0
  dlg_->m_grid.work.stop_pluscut10 = 0;       // stored as 0.1
  dlg_->m_grid.work.min_order_money = 10000;
  // 17 characters, of which 15 are stored.
  dlg_->m_grid.work.main_code = u"12345678901234567";
  option().changed = 1;
  // Per-loan selling changed since the load: the balance is asked again.
  option().sell_by_each_loan = 1;
  option().sell_by_each_loan_loaded = 0;
  // Emptied so that the queue check below sees what the save adds and nothing older.
  view_->m_arCmdQueue.clear();
  // The restart is due 62 s after the last start. With 10 s gone, 62 - 10 = 52 s are left, the
  // number in the message and in the countdown.
  view_->m_dwConditionStartTick = GetTickCount() - 10000;

  // Records the boxes and answers them; its default answer accepts the question, so the save goes
  // on.
  MessageBoxes boxes;
  ClickSave(dlg_, IDC_STOCK_CFG_SAVE);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(U(boxes.shown[0].caption), "QUESTION");
  EXPECT_EQ(U(boxes.shown[1].caption), "INFORMATION");
  // An emptied slot keeps its place in the list with an empty name, hence the doubled semicolons.
  EXPECT_TRUE(Has(boxes.shown[1].text, "자동 매수:급등주;;눌림목;;\n")) << U(boxes.shown[1].text);
  EXPECT_TRUE(Has(boxes.shown[1].text, "52초후에 적용됩니다")) << U(boxes.shown[1].text);
  // The record: repeated slots emptied, the conversions, marked unchanged.
  EXPECT_EQ(option().buy_eq_num[1], -1);
  EXPECT_EQ(option().buy_eq_num[3], -1);
  EXPECT_EQ(option().split_sell_money, 120000.0);
  // Cleared by a successful save; the test of the failed saves shows that it stays 1 otherwise.
  EXPECT_EQ(option().changed, 0);
  // One command is queued, as the loan flag (1) differs from its loaded copy (0).
  EXPECT_EQ(Queue(view_), std::vector<int32_t>{6019});
  // The row loads back.
  EXPECT_EQ(Row(db_, "SELECT buy_eq_nums FROM STOCK_CFG WHERE site_idx = 1 AND app_idx = 1"), "3;-1;5;-1");
  // Loaded into a fresh record, so the values below come from the row and not from the view.
  // GfxClearStockOption follows after the last read of it.
  stock_option_s loaded{};
  ASSERT_EQ(GfxLoadStockOption(db_, 1, 1, &loaded), SQLITE_OK);
  EXPECT_EQ(U(loaded.buy_eq_names), "급등주;;눌림목;;");
  EXPECT_EQ(loaded.split_sell_money, 120000.0);
  EXPECT_DOUBLE_EQ(loaded.upper_range_scale, 1.0);
  EXPECT_DOUBLE_EQ(loaded.stop_pluscut_rate, 0.1);
  EXPECT_EQ(loaded.min_order_money, 10000.0);
  EXPECT_EQ(U(loaded.main_item_code), "123456789012345");
  GfxClearStockOption(&loaded, TRUE);
  // Hidden after the save; the countdown runs on.
  EXPECT_FALSE(Visible(dlg_));
  EXPECT_EQ(dlg_->m_nCountdown, 52);
  EXPECT_NE(dlg_->m_nCountdownTimer, 0u);
  // The text follows the clock: 52 - 1 = 51 after one second, and 50 seconds more leave 1.
  AdvanceMs(1000);
  EXPECT_EQ(Text(dlg_, IDC_STOCK_CFG_COUNTDOWN), "51초 남음");
  AdvanceMs(50 * 1000);
  EXPECT_EQ(Text(dlg_, IDC_STOCK_CFG_COUNTDOWN), "1초 남음");
  // At 0 the conditions restart; without a broker login none starts.
  AdvanceMs(1000);
  EXPECT_EQ(Text(dlg_, IDC_STOCK_CFG_COUNTDOWN), "0개 실행");
  EXPECT_EQ(dlg_->m_nCountdownTimer, 0u);
  // With the timer gone, three more seconds must neither change the text nor restart anything
  // again.
  AdvanceMs(3000);
  EXPECT_EQ(Text(dlg_, IDC_STOCK_CFG_COUNTDOWN), "0개 실행");
}

TEST_F(StockCfgDlgTest, FailedSavesTellWhyStartNoCountdownAndKeepTheChange) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // A second connection to the same file. Writing through it gives SQLITE_READONLY, the 8 expected
  // in the message.
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &readOnly_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // A failure in the database comes after the question, so it makes two boxes. Bad re-buy rates
  // are refused before the question and make one. Rates of 0 and 0 pass although they are equal,
  // whereas -5 and -5 do not.
  const struct {
    const char* name;
    sqlite3* db;
    int start, end;
    size_t boxes;
    const char* last;
  } cases[] = {
      {"no database", nullptr, 0, 0, 2, "Cannot Save to DB"},
      {"read-only database", readOnly_, 0, 0, 2, "DB 저장 에러 : 8(8=읽기 전용)"},
      {"re-buy end above its start", db_, -5, 0, 1, "재매수 시작 : -5%\n재매수 종료 : 0%"},
      {"re-buy end at its start", db_, -5, -5, 1, "재매수 종료는 재매수 시작보다 낮아야 합니다"},
  };
  for (const auto& c : cases) {
    view_->ShowStockCfgDialog(TRUE);
    // Showing the window through the view can hand it the view's own database, so the case's
    // database has to be set after that call.
    dlg_->SetOptions(&option(), c.db);
    option().re_buy_start_rate = c.start;
    option().re_buy_end_rate = c.end;
    option().changed = 1;
    // Made anew for each case, so the count starts at none.
    MessageBoxes boxes;
    ClickSave(dlg_, IDC_STOCK_CFG_SAVE);
    ASSERT_EQ(boxes.shown.size(), c.boxes) << c.name;
    EXPECT_EQ(U(boxes.LastCaption()), "ERROR") << c.name;
    EXPECT_TRUE(Has(boxes.Last(), c.last)) << c.name << ": " << U(boxes.Last());
    // The change stays marked, so a later save still has something to store.
    EXPECT_EQ(option().changed, 1) << c.name;
    EXPECT_EQ(dlg_->m_nCountdownTimer, 0u) << c.name;
    EXPECT_TRUE(Visible(dlg_)) << c.name;
  }
  // The "0" also proves that the query ran, as Row gives "" for a failed one.
  EXPECT_EQ(Row(db_, "SELECT COUNT(*) FROM STOCK_CFG"), "0");
  // Answering No stores nothing either; a click while the question is up
  // asks nothing more.
  dlg_->SetOptions(&option(), db_);
  // Zero rates pass the re-buy check, so the click reaches the question.
  option().re_buy_start_rate = option().re_buy_end_rate = 0;
  int asked = 0;
  // The hook calls the save again from inside the question. A second entry has to return before
  // asking; otherwise the hook would run again and asked would pass 1.
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest&) {
    ++asked;
    dlg_->OnSaveSettings();
    return IDNO;
  });
  ClickSave(dlg_, IDC_STOCK_CFG_SAVE);
  // The hook refers to local variables and has to be removed before they go out of scope.
  platform::ui::SetMessageBoxTestHook(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Row(db_, "SELECT COUNT(*) FROM STOCK_CFG"), "0");
}

TEST_F(StockCfgDlgTest, OnlyItsShowOperationLetsTheWindowAppear) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(dlg_->TemplateId(), 3170u);
  EXPECT_EQ(U(GetWindowTextString(dlg_->m_hWnd)), "환경설정");
  EXPECT_EQ(Text(dlg_, IDC_STOCK_CFG_SAVE), "설정 저장");
  ASSERT_EQ(dlg_->m_wndTab.GetItemCount(), 1);
  EXPECT_EQ(U(std::u16string(dlg_->m_wndTab.GetItem(0)->GetCaption())), "환경설정 및  자동매수 조건식 설정");
  EXPECT_EQ(::GetParent(dlg_->m_wndPropGrid.m_hWnd), dlg_->m_wndTab.m_hWnd);
  // Hidden until shown by the window itself.
  EXPECT_EQ(dlg_->m_bMayShow, 0);
  // A plain ShowWindow must have no effect while m_bMayShow is 0.
  dlg_->ShowWindow(SW_SHOW);
  EXPECT_FALSE(Visible(dlg_));
  // A modeless show returns 0 at once; the modal one further down returns the result of its loop.
  EXPECT_EQ(dlg_->ShowDialog(view_, FALSE, TRUE), 0);
  EXPECT_TRUE(Visible(dlg_));
  EXPECT_EQ(dlg_->m_pOwnerWnd, view_);
  // Enter and Escape neither save nor close.
  MessageBoxes boxes;
  for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
    MSG msg{dlg_->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
    // TRUE means the key is consumed here, so the dialog's default handling cannot turn Enter into
    // IDOK or Escape into IDCANCEL.
    EXPECT_TRUE(dlg_->PreTranslateMessage(&msg));
  }
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(Visible(dlg_));
  // A change of the view's stop-loss mode rebuilds the grid even unasked.
  for (BOOL mode : {FALSE, TRUE}) {
    // Both modes are gone through, so at least one step is a real change of mode.
    dlg_->m_bAutoTradeAvailable = mode;
    dlg_->ShowDialog(view_, FALSE, FALSE);
    EXPECT_EQ(dlg_->m_grid.mode, mode ? 1 : 0);
  }
  // Hiding takes the permission back as well, so the plain ShowWindow after it is refused again.
  dlg_->HideDialog();
  EXPECT_FALSE(Visible(dlg_));
  dlg_->ShowWindow(SW_SHOW);
  EXPECT_FALSE(Visible(dlg_));
  // The title-bar close hides it and sets the end-of-day combo by the option.
  auto* combo = static_cast<CXTPControlComboBox*>(
      view_->m_wndToolBar.GetControls()->FindControl(xtpControlComboBox, talvoro::kToolbarOptionLists[6].id));
  ASSERT_NE(combo, nullptr);
  // With 1 and then 0 the combo has to end in two different states, so it cannot pass by keeping
  // its old one.
  for (BYTE endOfDay : {BYTE(1), BYTE(0)}) {
    // Shown again each time because the close hid the window and took its permission; a null owner
    // is accepted.
    dlg_->ShowDialog(nullptr, FALSE, FALSE);
    option().sell_all_on_endtime = endOfDay;
    ::SendMessage(dlg_->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(Visible(dlg_));
    EXPECT_EQ(dlg_->m_bMayShow, 0);
    EXPECT_EQ(combo->GetEnabled(), endOfDay ? TRUE : FALSE);
    EXPECT_NE(dlg_->m_hWnd, nullptr);
  }
  // Modal: the owner is disabled while the loop runs; the close ends it.
  view_->EnableWindow(TRUE);
  // Starts as true so that the check fails if the hook never runs.
  bool ownerEnabledInLoop = true;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest&) {
    ownerEnabledInLoop = ::IsWindowEnabled(view_->m_hWnd) != FALSE;
    return IDNO;
  });
  ::PostMessage(dlg_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_STOCK_CFG_SAVE, BN_CLICKED), 0);
  ::PostMessage(dlg_->m_hWnd, WM_CLOSE, 0, 0);
  // The call blocks, so both messages were posted beforehand and wait for its loop. The save click
  // comes first and lets the hook read the owner's state; WM_CLOSE then ends the loop, without
  // which the call would not return.
  const int result = dlg_->ShowDialog(view_, TRUE, FALSE);
  platform::ui::SetMessageBoxTestHook(nullptr);
  EXPECT_FALSE(ownerEnabledInLoop);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(::IsWindowEnabled(view_->m_hWnd));
  EXPECT_FALSE(Visible(dlg_));
}

TEST_F(StockCfgDlgTest, NoSleepItemIsStoredAtOnceAndTheCommitButtonsAskFirst) {
  ASSERT_NO_FATAL_FAILURE(Open());
  app_run_setting_s* settings = view_->m_pAppSetting;
  ASSERT_NE(settings, nullptr);
  CXTPPropertyGridItem* category = dlg_->m_wndPropGrid.AddCategory(u"test");
  // The no-sleep item: the run settings' switch marked for storing, nothing else.
  auto* noSleep = category->AddChildItem(new CXTPPropertyGridItem(talvoro::kCfgItemNoSleep, u"1"));
  settings->change_flags = 0;
  // A count other than 0, so that clearing it, as a change of an ordinary item does, would be
  // noticed.
  option().buy_eq_active_cnt = 2;
  // The notification is delivered by hand, with the item's pointer in the LPARAM.
  dlg_->OnGridNotify(XTP_PGN_ITEMVALUE_CHANGED, reinterpret_cast<LPARAM>(noSleep));
  EXPECT_TRUE(settings->change_flags & APP_RUN_CHANGED_NO_SLEEP);
  EXPECT_EQ(option().buy_eq_active_cnt, 2);

  // The e-mail and nickname items commit through their button 100.
  auto withButton = [&](UINT id, const char16_t* text) {
    auto* item = category->AddChildItem(new CXTPPropertyGridItem(id, text));
    item->GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(talvoro::kCfgItemCommitButton));
    return item;
  };
  ASSERT_NE(view_->m_pLoginInfo, nullptr);
  const std::u16string before = Email(view_->m_pLoginInfo);
  // 60 + 5 = 65 characters. 49 of them fit, so the stored address is 49 times "m" without its
  // domain.
  const std::u16string longMail = std::u16string(60, u'm') + u"@x.kr";
  // The rows build on each other: the third one changes the address, and the nickname rows expect
  // it to be still there. An empty text gets one box and changes nothing even with IDYES, and 40
  // nickname characters are cut to 29.
  const struct {
    UINT id;
    std::u16string text;
    int answer;
    const char* box;
    std::u16string email, nick;
  } cases[] = {
      {talvoro::kCfgItemEmail, u"", IDYES, "전자우편을 입력해 주세요", before, u""},
      {talvoro::kCfgItemEmail, u"new@mail.kr", IDNO, "전자우편을 변경할까요?", before, u""},
      {talvoro::kCfgItemEmail, longMail, IDYES, "전자우편을 변경할까요?", longMail.substr(0, 49), u""},
      {talvoro::kCfgItemNickName, u"", IDYES, "닉네임을 입력해 주세요", longMail.substr(0, 49), u""},
      {talvoro::kCfgItemNickName, std::u16string(40, u'별'), IDYES, "닉네임을 변경할까요?", longMail.substr(0, 49),
       std::u16string(29, u'별')},
  };
  // Emptied so that the e-mail rows can expect a nickname that stays empty.
  view_->m_strNickName.clear();
  for (const auto& c : cases) {
    MessageBoxes boxes;
    boxes.answer = c.answer;
    dlg_->OnGridNotify(XTP_PGN_INPLACEBUTTONDOWN, reinterpret_cast<LPARAM>(withButton(c.id, c.text.c_str())));
    ASSERT_EQ(boxes.shown.size(), 1u) << U(c.text);
    EXPECT_EQ(U(boxes.Last()), c.box);
    EXPECT_EQ(Email(view_->m_pLoginInfo), c.email) << U(c.text);
    EXPECT_EQ(view_->m_strNickName, c.nick) << U(c.text);
  }
  // An item without the button: nothing asked.
  MessageBoxes none;
  // It has the e-mail item's id but no button, so the id alone must not start the commit.
  auto* plain = category->AddChildItem(new CXTPPropertyGridItem(talvoro::kCfgItemEmail, u"x@y.kr"));
  dlg_->OnGridNotify(XTP_PGN_INPLACEBUTTONDOWN, reinterpret_cast<LPARAM>(plain));
  EXPECT_TRUE(none.shown.empty());
}

TEST_F(StockCfgDlgTest, AutoBuyWindowSavesItsSlotsAndCountsDown) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CAutoBuyCfgDlg* buy = view_->m_pAutoBuyCfgDlg;
  ASSERT_NE(buy, nullptr);
  ASSERT_NE(buy->m_hWnd, nullptr);
  // The allowed rise is kept within 5 .. 30 when the window opens.
  for (const auto& [rate, kept] : {std::pair{3, 5}, std::pair{40, 30}, std::pair{12, 12}}) {
    // The limits are applied while the window is created, so it has to be destroyed and made again
    // for each rate: 3 is raised to 5, 40 lowered to 30, and 12 stays.
    buy->DestroyWindow();
    option().allowed_buy_price_rate = rate;
    ASSERT_TRUE(buy->CreateHidden(view_));
    EXPECT_EQ(option().allowed_buy_price_rate, kept) << rate;
  }
  EXPECT_FALSE(Visible(buy));
  // Without a split amount the view's amount is taken.
  option().split_buy_unit = 0;
  // Off while the grid is built, so that switching it on later shows whether the item is
  // refreshed.
  option().allow_credit_loan = 0;
  // In units of 10,000 won: 15 gives the 150,000 expected below.
  view_->m_settings.auto_buy_quota_10k = 15;
  // Slot 3 repeats slot 1. Building the grid leaves that alone and counts all four slots as
  // active; the save empties the repeat.
  option().buy_eq_num[0] = 7;
  option().buy_eq_num[1] = 2;
  option().buy_eq_num[2] = 7;
  option().buy_eq_num[3] = 9;
  ConditionNameMap names{{u"급등주", 7}, {u"눌림목", 2}, {u"돌파", 9}};
  buy->ResetPropertyGrid(&names);
  EXPECT_EQ(option().split_buy_money, 150000.0);
  CXTPPropertyGridItem* split = buy->m_wndGrid.FindItem(u"분할 매수 금액 (필수 선택. 소금액 권장)");
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(U(split->GetValue().GetString()), "15 만원");
  ASSERT_NE(buy->m_pBuyEqItems[3], nullptr);
  EXPECT_EQ(buy->m_pBuyEqItems[0]->GetConstraints()->GetCount(), 4);
  EXPECT_EQ(U(buy->m_pBuyEqItems[3]->GetValue().GetString()), "돌파");
  EXPECT_EQ(U(buy->m_pBuyEqItems[2]->GetValue().GetString()), "급등주");
  EXPECT_EQ(option().buy_eq_active_cnt, 4);
  // A null map falls back on the one given before, hence three conditions again.
  EXPECT_EQ(buy->UpdateConditionItems(nullptr), 3);
  // A change of a slot with a condition counts one active search.
  buy->OnGridValueChanged(buy->m_pBuyEqItems[1]);
  EXPECT_EQ(option().buy_eq_active_cnt, 1);
  // An item that is no slot clears the count instead.
  buy->OnGridValueChanged(split);
  EXPECT_EQ(option().buy_eq_active_cnt, 0);

  // Shown: the credit, log and limit items follow the record again.
  option().allow_credit_loan = 1;
  option().max_buy_money_a_day = 300;
  // Changing the record alone does not reach the grid; the text changes with the next show.
  EXPECT_EQ(U(buy->m_pCreditItem->GetValue().GetString()), "허용안함");
  EXPECT_EQ(buy->ShowDialog(nullptr, FALSE), 0);
  EXPECT_TRUE(Visible(buy));
  EXPECT_EQ(U(buy->m_pCreditItem->GetValue().GetString()), "허용");
  EXPECT_EQ(U(buy->m_pDayLimitItem->GetValue().GetString()), "300 만원");
  buy->HideDialog(FALSE);
  EXPECT_FALSE(Visible(buy));
  buy->ShowWindow(SW_SHOW);
  EXPECT_FALSE(Visible(buy));

  // Without a database the save fails and says so.
  std::u16string message;
  buy->SetOptions(&option(), nullptr);
  EXPECT_EQ(buy->SaveSettings(&message), 0);
  EXPECT_EQ(U(message), "Cannot Save to DB");

  // Saved: slot 3 repeats slot 1 and is emptied (and shows so at the next
  // save); the row loads back.
  buy->SetOptions(&option(), db_);
  // With 20 s gone, 62 - 20 = 42 s remain. With 75 s gone the rest would be -13, and the countdown
  // starts at its least value of 1.
  const struct {
    uint32_t since;
    int countdown;
    const char* names;
  } saves[] = {{20000, 42, "자동 매수:급등주;눌림목;돌파;\n"},
               {75000, 1, "자동 매수:급등주;눌림목;■설정 안함■;돌파;\n"}};
  for (const auto& s : saves) {
    view_->m_dwConditionStartTick = GetTickCount() - s.since;
    MessageBoxes boxes;
    ClickSave(buy, IDC_AUTO_BUY_CFG_SAVE);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(U(boxes.LastCaption()), "INFORMATION");
    EXPECT_TRUE(Has(boxes.Last(), s.names)) << U(boxes.Last());
    EXPECT_EQ(buy->m_nCountdown, s.countdown);
  }
  EXPECT_EQ(option().buy_eq_num[2], -1);
  stock_option_s loaded{};
  ASSERT_EQ(GfxLoadStockOption(db_, 1, 1, &loaded), SQLITE_OK);
  EXPECT_EQ(U(loaded.buy_eq_names), "급등주;눌림목;■설정 안함■;돌파;");
  EXPECT_EQ(loaded.buy_eq_num[0], 7);
  EXPECT_EQ(loaded.buy_eq_num[2], -1);
  GfxClearStockOption(&loaded, TRUE);
  // The last countdown (1 s) ends at once with the restart.
  AdvanceMs(1000);
  EXPECT_EQ(Text(buy, IDC_AUTO_BUY_CFG_COUNTDOWN), "0개 실행");
  EXPECT_EQ(buy->m_nCountdownTimer, 0u);
}

TEST_F(StockCfgDlgTest, SettingsWindowAsAUserSeesIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  view_->ShowStockCfgDialog(TRUE);
  ASSERT_TRUE(Visible(dlg_));
  // Lets pending messages run before the picture is taken.
  gelphin_test::Pump();
  const QImage shot = korvath::testing::GrabImage(dlg_->m_hWnd);
  ASSERT_FALSE(shot.isNull());
  korvath::testing::ExpectMatchesReference(shot, std::string(KV_TALVORO_REFERENCE_DIR) + "/stock_cfg_dlg.png",
                                           std::string(KV_TALVORO_OUTPUT_DIR) + "/stock_cfg_dlg.actual.png");
}

TEST_F(StockCfgDlgTest, TheViewHandsTheWindowTheDatabaseThatKeepsTheOptions) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The host's settings database (here the test's copy with STOCK_CFG) is
  // where the options are read at start-up and saved by the window.
  sqlite3* const hostDb = view_->m_pSettingsDb;
  view_->m_pSettingsDb = db_;
  view_->ShowStockCfgDialog(TRUE, TRUE);
  EXPECT_EQ(dlg_->m_pDb, db_);
  view_->ShowStockCfgDialog(FALSE, FALSE);
  view_->m_pSettingsDb = hostDb;
}

}  // namespace
}  // namespace talvoro_test
