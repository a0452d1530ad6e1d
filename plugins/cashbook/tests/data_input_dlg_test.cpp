// Quordel's entry dialog, run modally under the offscreen platform against
// the web-API stand-in: its two modes, the amount texts, the OK checks, the
// edit of a money row and the store lookup; and its amount rule alone.
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <tuple>

#include "dialog_test_host.h"

// Quordel's own dialog (the framework has a header of the same name).
#include "../data_input_dlg.h"
#include "money_book.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/win_qt.h"

namespace {

using korvath::testing::Reply;
using quordel::CDataInputDlg;
using quordel::kModeClient;
using quordel::kModeMoney;
using quordel::ReadDialogAmount;

// Copies by length, so a text with an embedded null character would still compare in full.
std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }
// A missing item gives a marker text here and in Value, so a test fails on the comparison instead
// of dereferencing null.
std::u16string Caption(CXTPPropertyGridItem* item) { return item ? S(item->GetCaption()) : u"<none>"; }
std::u16string Value(CXTPPropertyGridItem* item) { return item ? S(item->GetValue()) : u"<none>"; }
// The cast is unchecked: pass only items that are enum items, such as the type and category ones.
int EnumOf(CXTPPropertyGridItem* item) { return static_cast<CXTPPropertyGridItemEnum*>(item)->GetEnum(); }

// ---- the amount rule

TEST(DataInputAmount, ReadsGroupedSignedAndFractionalAmountsAndRefusesTheRest) {
  // The third column is in thousandths: 12000.7 becomes 12000700 and -20.5 becomes -20500. Empty
  // and blank texts are accepted as 0, which is not the same as being refused.
  struct Row {
    const char16_t* text;
    bool ok;
    int64_t milli;
  } rows[] = {
      {u"12000", true, 12000000}, {u"1,500", true, 1500000},
      {u"-20.5", true, -20500},   {u"12000.7", true, 12000700},
      {u" 7 ", true, 7000},       {u"", true, 0},
      {u"   ", true, 0},          {u"abc", false, 0},
      {u"12abc", false, 0},       {u"99999999999999999999", false, 0},
  };
  for (const Row& r : rows) {
    // Starts at -1, a value no row expects, so the check below also proves that a refused text
    // leaves the output untouched.
    int64_t milli = -1;
    EXPECT_EQ(ReadDialogAmount(CString(r.text), &milli), r.ok);
    EXPECT_EQ(milli, r.ok ? r.milli : -1) << platform::WideToUtf8(r.text);
  }
}

// ---- the dialog

class DataInputDlgTest : public gelphin_test::DialogTest {
 protected:
  // Sets the mode and the new flag before the window exists, because the caption and the grid's
  // items are expected to follow from them. The caller runs or creates the dialog.
  std::unique_ptr<CDataInputDlg> Make(int mode, int isNew) {
    auto dlg = std::make_unique<CDataInputDlg>(&view_, nullptr, &settings_, &user_);
    dlg->m_nMode = mode;
    dlg->m_bNew = isNew;
    return dlg;
  }
  // SendMessage returns only after the command is handled, so the question and any refusal have
  // already been recorded when this returns.
  static void PressOk(CDataInputDlg& dlg) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  // An item changed as the user changes it: the grid tells the dialog.
  static void Edit(CXTPPropertyGridItem* item, const char16_t* value) { item->OnValueChanged(value); }
};

TEST_F(DataInputDlgTest, ModesAndNewFlagChooseCaptionCategoryAndItems) {
  // Both modes with both flag values: the flag should change only the caption, while the mode also
  // changes the category and the item list.
  struct Row {
    int mode, isNew;
    const char16_t* title;
    const char16_t* category;
  } rows[] = {
      {kModeMoney, 1, u"Add New Quordel", u"Data"},
      {kModeMoney, 0, u"Edit Data Quordel", u"Data"},
      {kModeClient, 1, u"Add New Client Information", u"Client"},
      {kModeClient, 0, u"Edit Data Client Information", u"Client"},
  };
  for (const Row& r : rows) {
    auto dlg = Make(r.mode, r.isNew);
    std::u16string title, category;
    bool expanded = false;
    std::vector<std::u16string> captions;
    // The texts are copied inside the callback because the caption has to be read while the
    // dialog's window exists.
    Run(*dlg, [&] {
      title = dlg->GetWindowText();
      category = Caption(dlg->m_pCategory);
      expanded = dlg->m_pCategory->IsExpanded() != FALSE;
      for (int i = 0; i < dlg->m_pCategory->GetChilds()->GetCount(); ++i)
        captions.push_back(Caption(dlg->m_pCategory->GetChilds()->GetAt(i)));
    });
    EXPECT_EQ(title, r.title);
    EXPECT_EQ(category, r.category);
    EXPECT_TRUE(expanded);
    if (r.mode == kModeMoney)
      EXPECT_EQ(captions,
                (std::vector<std::u16string>{u"Plan Date", u"Pay Date", u"IN/OUT Type", u"Category", u"Title",
                                             u"Description", u"Money", u"Remainder", u"Store Name", u"Store Biznum",
                                             u"Tax", u"Is favor", u"Tax Included", u"Card Number"}));
    else
      EXPECT_EQ(captions, (std::vector<std::u16string>{u"Name", u"Biznum", u"Ceo name", u"Telephone", u"Address",
                                                       u"Description", u"Country Code", u"Is favor"}));
  }
}

TEST_F(DataInputDlgTest, NewMoneyRecordStartsTodayAsIncomeInAGridOfTheClientArea) {
  auto dlg = Make(kModeMoney, 1);
  CRect client, grid;
  UINT gridId = 0;
  int theme = 0;
  bool help = false;
  std::vector<std::u16string> inOut;
  Run(*dlg, [&] {
    dlg->GetClientRect(&client);
    dlg->m_pGrid->GetWindowRect(&grid);
    // The grid's rectangle arrives in screen coordinates and must be converted before it can be
    // compared with the client area.
    dlg->ScreenToClient(&grid);
    gridId = static_cast<UINT>(::GetDlgCtrlID(dlg->m_pGrid->m_hWnd));
    theme = dlg->m_pGrid->GetCurrentTheme();
    help = dlg->m_pGrid->IsHelpVisible() != FALSE;
    CXTPPropertyGridItemConstraints* c = dlg->m_pItemIncomeType->GetConstraints();
    for (int i = 0; i < c->GetCount(); ++i) inOut.push_back(S(c->GetAt(i)));
  });
  EXPECT_EQ(gridId, 365u);
  // A margin of 5 on three sides and 40 below: a client area of 400 by 300 expects a grid from (5,
  // 5) to (395, 260).
  EXPECT_EQ(grid, CRect(client.left + 5, client.top + 5, client.right - 5, client.bottom - 40));
  EXPECT_EQ(theme, 8);
  EXPECT_TRUE(help);
  EXPECT_EQ(inOut, (std::vector<std::u16string>{u"Income", u"OutGoing", u"Bank Deposit", u"Transfer Money"}));
  const COleDateTime today = COleDateTime::GetCurrentTime();
  const COleDateTime plan = static_cast<CXTPPropertyGridItemDate*>(dlg->m_pItemPlanDate)->GetDate();
  // Folds a date into one number, so 4 March 2026 is 20260304, and the time of day plays no part
  // in the comparison.
  EXPECT_EQ(plan.GetYear() * 10000 + plan.GetMonth() * 100 + plan.GetDay(),
            today.GetYear() * 10000 + today.GetMonth() * 100 + today.GetDay());
  // The type starts on the first entry of the list checked above, while the category starts at 0,
  // which is no entry's number.
  EXPECT_EQ(EnumOf(dlg->m_pItemIncomeType), 1);
  EXPECT_EQ(Value(dlg->m_pItemIncomeType), u"Income");
  EXPECT_EQ(EnumOf(dlg->m_pItemCategory), 0);
  EXPECT_EQ(Value(dlg->m_pItemFavor), u"No");
  EXPECT_EQ(Value(dlg->m_pItemMoney), u"");
  // Every text came through the view's keyword request.
  for (const char16_t* key : {u"money.adddata.title", u"data", u"plan.date", u"income.type.list", u"bank.deposit",
                              u"money", u"tax.included", u"card.number", u"yes"})
    EXPECT_NE(std::find(gelphin_test::AskedKeys().begin(), gelphin_test::AskedKeys().end(), key),
              gelphin_test::AskedKeys().end())
        << platform::WideToUtf8(key);
}

TEST_F(DataInputDlgTest, MoneyOkNeedsATitleAndAnAmountThatIsNotZero) {
  // A null message marks a row that must close the dialog. The rows separate an amount that is
  // missing or zero from one that cannot be read: the latter is named in the message together with
  // its text.
  struct Row {
    const char16_t* title;
    const char16_t* money;
    const char16_t* remainder;
    bool closes;
    const char16_t* message;  // after the question; null: none
    int64_t money_milli, remainder_milli;
  } rows[] = {
      {u"Rent", u"0", u"", false, u"Fill full data. Please!", 0, 0},
      {u"", u"12000", u"", false, u"Fill full data. Please!", 0, 0},
      {u"Rent", u"", u"", false, u"Fill full data. Please!", 0, 0},
      {u"Rent", u"12000", u"", true, nullptr, 12000000, 0},
      {u"Rent", u"1,500", u"250", true, nullptr, 1500000, 250000},
      {u"Rent", u"-20.5", u"0.25", true, nullptr, -20500, 250},
      {u"Rent", u"abc", u"", false, u"Money: not an amount (abc). Please check it!", 0, 0},
      {u"Rent", u"99999999999999999999", u"", false, u"Money: not an amount (99999999999999999999). Please check it!",
       0, 0},
      {u"Rent", u"100", u"1.2.3", false, u"Remainder: not an amount (1.2.3). Please check it!", 0, 0},
  };
  for (const Row& r : rows) {
    // The recorder belongs to the fixture and outlives a row, so it is emptied before the boxes
    // are counted.
    boxes_.shown.clear();
    auto dlg = Make(kModeMoney, 1);
    const INT_PTR result = Run(*dlg, [&] {
      Edit(dlg->m_pItemTitle, r.title);
      Edit(dlg->m_pItemMoney, r.money);
      Edit(dlg->m_pItemRemainder, r.remainder);
      PressOk(*dlg);
    });
    const std::string row = platform::WideToUtf8(r.money);
    // A dialog that refused OK is expected to end with IDCANCEL, so stillOpen_ is checked as well
    // to show that the refusal kept it open.
    EXPECT_EQ(result, r.closes ? IDOK : IDCANCEL) << row;
    EXPECT_EQ(stillOpen_, !r.closes) << row;
    // Asserted rather than expected, because shown[1] is read below. The question is asked before
    // the input is checked, so a refused row has two boxes and an accepted one has one.
    ASSERT_EQ(boxes_.shown.size(), r.message ? 2u : 1u) << row;
    EXPECT_EQ(boxes_.shown[0].text, u"Do you want to save?");
    EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
    // The low four bits hold the button set; the mask removes the icon bits.
    EXPECT_EQ(boxes_.shown[0].type & 0xF, static_cast<UINT>(MB_YESNO));
    if (r.message) {
      EXPECT_EQ(boxes_.shown[1].text, r.message) << row;
      EXPECT_EQ(boxes_.shown[1].caption, u"INFORMATION");
    }
    if (r.closes) {
      // Amounts are compared in thousandths, so the remainder typed as 0.25 must arrive as 250.
      EXPECT_EQ(dlg->m_llMoney, r.money_milli) << row;
      EXPECT_EQ(dlg->m_llRemainder, r.remainder_milli) << row;
      EXPECT_EQ(S(dlg->m_strTitle), r.title);
    }
  }
}

TEST_F(DataInputDlgTest, NoToTheQuestionKeepsTheDialogOpenUnread) {
  // The amount typed here could not be read as a number. If No still led to the checks, a second
  // box would appear; the single question and the empty title show that the input was not taken
  // over.
  boxes_.answer = IDNO;
  auto dlg = Make(kModeMoney, 1);
  Run(*dlg, [&] {
    Edit(dlg->m_pItemTitle, u"Rent");
    Edit(dlg->m_pItemMoney, u"abc");
    PressOk(*dlg);
  });
  EXPECT_TRUE(stillOpen_);
  EXPECT_EQ(boxes_.Texts(), (std::vector<std::u16string>{u"Do you want to save?"}));
  EXPECT_TRUE(dlg->m_strTitle.IsEmpty());
}

TEST_F(DataInputDlgTest, MoneyResultsCarryEveryReadItem) {
  auto dlg = Make(kModeMoney, 1);
  const INT_PTR result = Run(*dlg, [&] {
    Edit(dlg->m_pItemPlanDate, u"2026-03-04");
    Edit(dlg->m_pItemPayDate, u"2026-03-09");
    // The enum results are numbers counted from 1 in the list's order, so OutGoing must give 2 and
    // Transfer Money 4.
    Edit(dlg->m_pItemIncomeType, u"OutGoing");
    Edit(dlg->m_pItemCategory, u"Transfer Money");
    Edit(dlg->m_pItemTitle, u"Lunch");
    Edit(dlg->m_pItemDescription, u"team");
    Edit(dlg->m_pItemMoney, u"45,000");
    // Four characters is the shortest name that is looked up. The number is typed after it, so the
    // value checked below is the typed one.
    Edit(dlg->m_pItemStoreName, u"Blue");  // looked up: not found, kept
    Edit(dlg->m_pItemStoreBiznum, u"220-81-12345");
    Edit(dlg->m_pItemTaxIncluded, u"Yes");
    Edit(dlg->m_pItemCardNum, u"9410-****");
    PressOk(*dlg);
  });
  // Only an accepted OK fills the members, so the checks below mean nothing unless this holds.
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(dlg->m_dtPlan.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(dlg->m_dtPlan.GetDay(), 4);
  EXPECT_EQ(dlg->m_dtPay.GetDay(), 9);
  EXPECT_EQ(dlg->m_nIncomeType, 2u);
  EXPECT_EQ(dlg->m_nCategory, 4u);
  EXPECT_EQ(S(dlg->m_strDescription), u"team");
  EXPECT_EQ(dlg->m_llMoney, 45000000);
  EXPECT_EQ(S(dlg->m_strStoreName), u"Blue");
  EXPECT_EQ(S(dlg->m_strStoreBiznum), u"220-81-12345");
  EXPECT_EQ(dlg->m_nTaxIncluded, 1);
  EXPECT_EQ(S(dlg->m_strCardNum), u"9410-****");
}

TEST_F(DataInputDlgTest, ClientOkNeedsANameAndGivesTheCountryCode) {
  {
    // One field is filled and the name is left out, so the refusal is due to the missing name and
    // not to an empty form.
    auto dlg = Make(kModeClient, 1);
    Run(*dlg, [&] {
      Edit(dlg->m_pItemTel, u"02-555");
      PressOk(*dlg);
    });
    EXPECT_TRUE(stillOpen_);
    EXPECT_EQ(boxes_.Last(), u"Incorrect data. Please check it!");
    EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  }
  // The codes are not in a plain sequence with these names, so each pair is checked by value.
  struct Row {
    const char16_t* country;
    DWORD code;
  } rows[] = {{u"Korean", 2}, {u"Thailand", 6}, {u"USA", 1}};
  for (const Row& r : rows) {
    auto dlg = Make(kModeClient, 1);
    const INT_PTR result = Run(*dlg, [&] {
      Edit(dlg->m_pItemName, u"Hana Trading");
      Edit(dlg->m_pItemBizNum, u"123-45-67890");
      Edit(dlg->m_pItemCeo, u"Kim");
      Edit(dlg->m_pItemTel, u"02-555");
      Edit(dlg->m_pItemAddress, u"Seoul");
      Edit(dlg->m_pItemClientDesc, u"supplier");
      Edit(dlg->m_pItemCountry, r.country);
      Edit(dlg->m_pItemClientFavor, u"Yes");
      PressOk(*dlg);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dlg->m_nCountryCode, r.code) << platform::WideToUtf8(r.country);
    EXPECT_EQ(dlg->m_nFavor, 1);
    // Comparing all texts at once shows a swap of two fields in a single failure.
    EXPECT_EQ(
        (std::vector<std::u16string>{S(dlg->m_strName), S(dlg->m_strBizNum), S(dlg->m_strCeo), S(dlg->m_strTel),
                                     S(dlg->m_strAddress), S(dlg->m_strClientDesc)}),
        (std::vector<std::u16string>{u"Hana Trading", u"123-45-67890", u"Kim", u"02-555", u"Seoul", u"supplier"}));
  }
}

TEST_F(DataInputDlgTest, EditingARowShowsItsExactAmountAndKeepsIt) {
  // Declared before the dialog, which only borrows it through m_pSource, so the row outlives the
  // dialog.
  CMoneyRptCtlRecord row;
  // Zeroed first, so the time parts that are not set below hold 0 and not stray values.
  SYSTEMTIME plan{}, pay{};
  plan.wYear = 2026, plan.wMonth = 2, plan.wDay = 3;
  pay.wYear = 2026, pay.wMonth = 2, pay.wDay = 28;
  row.SetPlanDate(plan);
  row.SetPayDate(pay);
  row.SetIncomeType(2);
  row.SetCateIdx(3);
  row.SetTitle(u"Fuel");
  row.SetDescription(u"van");
  // The row's amount is set in thousandths but the remainder as a plain number: they show as
  // 12000.7 and 250.5, and come back as 12000700 and 250500.
  row.SetOutlayMilli(12000700);
  row.SetRemainder(250.5);
  row.SetStoreName(u"Oil Bank");
  row.SetStoreBiznum(u"110-22-33333");
  // The fraction is there to show that the tax is cut and not rounded: 1090.97 must appear as
  // 1090, where rounding would give 1091.
  row.SetTax(1090.97);
  row.SetTaxIncluded(1);
  row.SetCardNum(u"5521-****");
  auto dlg = Make(kModeMoney, 0);
  dlg->m_pSource = &row;
  std::vector<std::u16string> values;
  const INT_PTR result = Run(*dlg, [&] {
    for (CXTPPropertyGridItem* item :
         {dlg->m_pItemPlanDate, dlg->m_pItemPayDate, dlg->m_pItemIncomeType, dlg->m_pItemCategory, dlg->m_pItemTitle,
          dlg->m_pItemDescription, dlg->m_pItemMoney, dlg->m_pItemRemainder, dlg->m_pItemStoreName,
          dlg->m_pItemStoreBiznum, dlg->m_pItemTax, dlg->m_pItemTaxIncluded, dlg->m_pItemCardNum})
      values.push_back(Value(item));
    // Pressed after the values are read, with no edit in between, so the results must come from
    // the filled items alone.
    PressOk(*dlg);
  });
  EXPECT_EQ(values, (std::vector<std::u16string>{u"2026-02-03", u"2026-02-28", u"OutGoing", u"Bank Deposit", u"Fuel",
                                                 u"van", u"12000.7", u"250.5", u"Oil Bank", u"110-22-33333", u"1090",
                                                 u"Yes", u"5521-****"}));
  // Saved unchanged, the amount is the row's to the thousandth.
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(dlg->m_llMoney, 12000700);
  EXPECT_EQ(dlg->m_llRemainder, 250500);
  EXPECT_EQ(dlg->m_nIncomeType, 2u);
  EXPECT_EQ(dlg->m_nCategory, 3u);
  // Filling in the stored shop name must not count as an edit, or opening a row would start a
  // lookup.
  EXPECT_TRUE(api_.requests().empty());
}

TEST_F(DataInputDlgTest, StoreNamesOutsideFourToTwentyCharactersAreNotLookedUp) {
  // Lengths 3, 21 and 0: the first two lie one step outside each end of the range.
  for (const char16_t* name : {u"abc", u"abcdefghijklmnopqrstu", u""}) {
    boxes_.shown.clear();
    auto dlg = Make(kModeMoney, 1);
    std::u16string kept;
    Run(*dlg, [&] {
      Edit(dlg->m_pItemStoreName, name);
      kept = Value(dlg->m_pItemStoreName);
    });
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, u"User(" + std::u16string(name) + u") Not Exist");
    // The mask keeps just the icon bits, so the button set does not matter here.
    EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(kept, name);
  }
  // The message is the same as for a shop the server does not know, so only the request count
  // shows that nobody was asked.
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(DataInputDlgTest, AFoundStoreGivesItsNameAndRegistrationNumber) {
  // Error number 0 with a user element is the found case. The name in the reply differs from the
  // typed id, so the test can tell a replaced text from a kept one.
  api_.AddRoute(
      "member/id_check",
      Reply::Ok("<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"/>"
                "<user idx=\"41\" uid=\"bluecafe\" name=\"Blue Cafe Ltd\" reg_num=\"220-81-12345\"/></data>"));
  auto dlg = Make(kModeMoney, 1);
  std::u16string name, biznum;
  Run(*dlg, [&] {
    Edit(dlg->m_pItemStoreName, u"bluecafe");
    // Read right after the edit: the lookup has to be finished when OnValueChanged returns.
    name = Value(dlg->m_pItemStoreName);
    biznum = Value(dlg->m_pItemStoreBiznum);
  });
  EXPECT_EQ(name, u"Blue Cafe Ltd");
  EXPECT_EQ(biznum, u"220-81-12345");
  EXPECT_TRUE(boxes_.shown.empty());
  // One edit must make one request. The text set by the found shop must not start a second lookup.
  const auto requests = api_.RequestsTo("member/id_check");
  ASSERT_EQ(requests.size(), 1u);
  const korvath::testing::RecordedRequest& r = requests[0];
  for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{{"uid", "bluecafe"},
                                                                                     {"co", "3"},
                                                                                     {"br", "0"},
                                                                                     {"uidx", "0"},
                                                                                     {"chktype", "17"},
                                                                                     {"exact", "0"},
                                                                                     {"if_exist_err", "0"},
                                                                                     {"os", "5"},
                                                                                     {"osver", "1"}})
    EXPECT_EQ(r.Field(field).value_or("<none>"), value) << field;
}

TEST_F(DataInputDlgTest, AStoreNotFoundOrNotAnsweredKeepsTheTypedName) {
  // The first reply is complete and reports error 3; the second breaks off inside a tag and cannot
  // be parsed. They are served in this order, one for each name below.
  api_.AddSequence("member/id_check", {Reply::Ok("<?xml version=\"1.0\"?><data><error num=\"3\">none</error></data>"),
                                       Reply::Ok("<data><error num=")});
  for (const char16_t* name : {u"nowhere", u"brokenreply"}) {
    boxes_.shown.clear();
    auto dlg = Make(kModeMoney, 1);
    std::u16string kept;
    Run(*dlg, [&] {
      Edit(dlg->m_pItemStoreName, name);
      kept = Value(dlg->m_pItemStoreName);
    });
    EXPECT_EQ(boxes_.Last(), u"User(" + std::u16string(name) + u") Not Exist");
    EXPECT_EQ(kept, name);
  }
  // Proves that both names really reached the server, since a name refused by its length shows the
  // same message.
  EXPECT_EQ(api_.RequestsTo("member/id_check").size(), 2u);
}

// Keys typed into a grid item's editor reach it while the dialog runs in a
// loop nested in another one (the view's command runs from the host's loop);
// Enter there ends the edit, not the dialog.
TEST_F(DataInputDlgTest, KeysReachTheGridEditorInANestedModalLoop) {
  auto dlg = Make(kModeMoney, 1);
  INT_PTR result = 0;
  bool done = false, editing = false, openAfterEnter = false;
  std::u16string typed;
  // Stands in for the host's loop. The dialog's own loop then runs inside a callback of this one.
  QEventLoop outer;
  // The inner timer must be started before DoModal, which does not return until the dialog closes.
  // Its callback therefore runs in the dialog's loop, with the window already up.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      CXTPPropertyGridView& view = dlg->m_pGrid->GetGridView();
      ::SetFocus(dlg->m_pGrid->m_hWnd);
      editing = view.EditItem(dlg->m_pItemTitle) != FALSE;
      // Lets the editor take the focus before the keys are sent; otherwise they could go
      // elsewhere.
      QGuiApplication::processEvents();
      // As the window system delivers them: to the active window.
      QWindow* window = QGuiApplication::focusWindow();
      // There may be no focus window under the offscreen platform; the keys then go to the
      // top-level window that holds the dialog.
      if (!window) window = platform::ui::WidgetOf(dlg->m_hWnd)->window()->windowHandle();
      for (Qt::Key key : {Qt::Key_R, Qt::Key_E, Qt::Key_N, Qt::Key_T}) QTest::keyClick(window, key);
      QTest::keyClick(window, Qt::Key_Return);
      typed = Value(dlg->m_pItemTitle);
      // Must be read between Enter and the cancel below, the only moment that shows whether Enter
      // closed the dialog.
      openAfterEnter = ::IsWindowVisible(dlg->m_hWnd) != FALSE;
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    result = dlg->DoModal();
    done = true;
    outer.quit();
  });
  QTimer::singleShot(10000, &outer, &QEventLoop::quit);
  outer.exec();
  // The loop also ends through the timer, so the flag tells a finished dialog from a timeout.
  ASSERT_TRUE(done);
  EXPECT_TRUE(editing);
  // The keys are sent without Shift, hence the lower-case text.
  EXPECT_EQ(typed, u"rent");
  EXPECT_TRUE(openAfterEnter);
  // Had Enter reached the OK button, the save question would have been recorded.
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(result, IDCANCEL);
}

// Modeless, from template 1754: its two buttons where the template puts them.
TEST_F(DataInputDlgTest, CreateMakesTheModelessFormFromItsTemplate) {
  auto dlg = Make(kModeClient, 1);
  // No modal loop runs here, so the window and its controls can be examined directly after Create.
  ASSERT_TRUE(dlg->Create(0));
  EXPECT_EQ(dlg->GetWindowText(), u"Add New Client Information");
  ASSERT_NE(dlg->m_pItemName, nullptr);
  for (const auto& [id, text, x] :
       std::vector<std::tuple<UINT, const char16_t*, int>>{{IDOK, u"OK", 198}, {IDCANCEL, u"Cancel", 290}}) {
    CWnd* button = dlg->GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWindowText(), text);
    // In dialog units: both buttons are 50 wide and 14 high. MapDialogRect turns this into pixels
    // for the dialog's font before the comparison.
    CRect expected(x, 206, x + 50, 220), placed;
    dlg->MapDialogRect(&expected);
    button->GetWindowRect(&placed);
    dlg->ScreenToClient(&placed);
    // Dialog units map to pixels with a rounding of their own per edge.
    EXPECT_EQ(placed.TopLeft(), expected.TopLeft()) << id;
    // Position is compared exactly, but size may be off by one pixel.
    EXPECT_NEAR(placed.Width(), expected.Width(), 1) << id;
    EXPECT_NEAR(placed.Height(), expected.Height(), 1) << id;
  }
  // Without a modal loop nothing else ends the window, so the test does it before the dialog
  // object goes.
  dlg->DestroyWindow();
}

// The grid follows the dialog's size; the buttons keep to the bottom centre.
TEST_F(DataInputDlgTest, GridStretchesAndButtonsStayAtTheBottomCentre) {
  auto dlg = Make(kModeMoney, 1);
  CRect grid0, grid1, ok0, ok1;
  double divider = 0;
  Run(*dlg, [&] {
    // Rectangles are taken relative to the client area, so the differences below show movement
    // inside the dialog only.
    auto place = [&](UINT id, CRect* out) {
      dlg->GetDlgItem(id)->GetWindowRect(out);
      dlg->ScreenToClient(out);
    };
    CRect window;
    dlg->GetWindowRect(&window);
    place(quordel::kDataInputGridId, &grid0);
    place(IDOK, &ok0);
    // The divider is a fraction of the grid's width, so it is multiplied back to pixels: 0.3 of a
    // 500 pixel grid would be the expected 150.
    divider = dlg->m_pGrid->GetViewDivider() * grid0.Width();
    // Grows the window by 100 and 60 with its corner fixed, so every later difference comes from
    // the dialog's own layout.
    dlg->MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 60);
    place(quordel::kDataInputGridId, &grid1);
    place(IDOK, &ok1);
  });
  EXPECT_NEAR(divider, 150, 1);
  EXPECT_EQ(grid1.TopLeft(), grid0.TopLeft());
  EXPECT_EQ(grid1.Width() - grid0.Width(), 100);
  EXPECT_EQ(grid1.Height() - grid0.Height(), 60);
  // Centred buttons take half of the added width, 50 of 100, but all of the added height, because
  // they keep their distance to the bottom edge.
  EXPECT_EQ(ok1.left - ok0.left, 50);
  EXPECT_EQ(ok1.top - ok0.top, 60);
  EXPECT_EQ(ok1.Size(), ok0.Size());
}

}  // namespace
