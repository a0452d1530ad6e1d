// The document dialog's data grid offscreen: a new document's defaults, the
// titles by document type and language, an edit reaching the dialog, a
// loaded document's values, resetting; then the dialog's own item adders and
// its static callbacks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "business_replies.h"
#include "business_test_env.h"
#include "doc_input_dlg.h"
#include "my_report_record.h"
#include "platform/base/codepage.h"
#include "platform/ui/window.h"
#include "run_settings.h"

using namespace korvath::testing;

namespace {

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

// Today's local date written the way the date items show it, so it can be compared directly with
// an item's value.
std::string Today() { return U8(COleDateTime::GetCurrentTime().Format(u"%Y-%m-%d")); }

// Answers every keyword as "[keyword]", or "[keyword/language]" for a language
// other than 1; counts the calls and keeps the last language asked.
struct Lookup {
  int calls = 0;
  // The adders ask with language -1, so tests set this to 0 beforehand and a -1 afterwards must
  // come from a new call.
  int language = 0;
  // Static, so that it fits a plain function pointer; the object arrives as the context. The
  // answer shows both the keyword and the language: "title" gives "[title]" for language 1 and
  // "[title/2]" for language 2.
  static int Fn(void* context, const TCHAR* keyword, const TCHAR*, const TCHAR*, const TCHAR*, int, int language,
                TCHAR* out, int*) {
    auto* self = static_cast<Lookup*>(context);
    ++self->calls;
    self->language = language;
    std::u16string text = u"[" + std::u16string(keyword);
    if (language != 1) text += u"/" + platform::Utf8ToWide(std::to_string(language));
    text += u"]";
    // One more unit than the text's length, so that the terminator is copied too.
    std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
    return 1;
  }
};

class DocInputGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GfxClearAppRunSettings(&settings_, 0);
    settings_.language_type = 1;
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900,
                                 nullptr, 0));
  }
  // The dialog is destroyed before the parent window and the settings whose addresses it was
  // given.
  void TearDown() override {
    dlg_.reset();
    parent_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
  }
  // Key 0 makes a new document, so no values are loaded over the defaults. The document type stays
  // 0 unless a test asks for another.
  void Make(Lookup* lookup = nullptr, BYTE docType = 0) {
    dlg_ = std::make_unique<CDocInputDlg>(&parent_, &settings_, &login_, 0, 0, docType, 0);
    // Bound before Create, because the grid's items get their captions while the dialog is being
    // created.
    if (lookup) dlg_->SetKeywordCheckCallback(lookup, &Lookup::Fn);
    ASSERT_TRUE(dlg_->Create(&parent_));
    dlg_->ShowWindow(SW_SHOW);
  }
  CXTPPropertyGridItem* Item(DWORD id) { return dlg_->GetPropGridItemById(id); }
  // A missing item gives a marker text, so a wrong id shows up as a failed comparison and not as a
  // null access. An item with an empty caption stays distinguishable from it.
  std::string Caption(DWORD id) { return Item(id) ? U8(Item(id)->GetCaption()) : "<none>"; }
  std::string Value(DWORD id) { return Item(id) ? U8(Item(id)->GetValue()) : "<none>"; }
  // Chooses `typeIdx` in the type combo as the user does.
  void ChooseType(uint32_t typeIdx) {
    CXTPControlComboBox* combo = dlg_->GetDocTypeCombo();
    for (int i = 0; i < combo->GetCount(); ++i) {
      // The entry's data holds the type index, while its position depends on the order of the
      // keys. The indexes are map keys and so unique, which is why the loop needs no early exit.
      if (combo->GetItemData(i) == typeIdx) combo->SetCurSel(i);
    }
    // Sent by hand, as the dialog reacts to this notification and not to the new selection as
    // such.
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOC_INPUT_DOCTYPE_COMBO, CBN_SELCHANGE), 0);
  }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CWnd parent_;
  std::unique_ptr<CDocInputDlg> dlg_;
};

// One table covers the caption and the value of each item, followed by the state that is not text:
// choices, hidden, expanded and read-only flags, and the parent.
TEST_F(DocInputGridTest, NewDocumentShowsTheDefaults) {
  Make();
  // Read once, so that the date items are compared with one and the same day.
  const std::string today = Today();
  const struct {
    DWORD id;
    const char* caption;
    std::string value;
  } cases[] = {
      {4, "Document Code", ""},   {8, "Start Date", today},       {9, "End Date", today},
      {10, "Base Date", today},   {56, "Preserve End Date", today}, {11, "Value", "0.0"},
      {49, "Leave Type", "Annual Leave"}, {50, "Half Leave Type", "0"}, {53, "Pay Method", "1"},
      {54, "Preserve Day", "1825"}, {55, "Preserve Year", "5"},  {57, "Importance", "0"},
      {58, "Use", "True"},       {70, "customer.name.eng", ""}, {78, "Bank Index", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Caption(c.id), c.caption) << c.id;
    // The items do not show their values alike: the leave type shows the text of its choice, while
    // the half-day, pay method and importance items show the number behind it.
    EXPECT_EQ(Value(c.id), c.value) << c.id;
  }
  // The pay method's first choice is cash; the half-day item lists its five choices.
  EXPECT_EQ(U8(Item(53)->GetConstraints()->GetAt(0)), "Cash");
  EXPECT_EQ(U8(Item(53)->GetConstraints()->GetAt(1)), "Credit Card");
  // An ASSERT, because the next line reads the fifth choice.
  ASSERT_EQ(Item(50)->GetConstraints()->GetCount(), 5);
  // The choices carry flag values and not their positions: the fifth one stands for 32.
  EXPECT_EQ(Item(50)->GetConstraints()->GetConstraintAt(4)->m_dwData, 32u);
  EXPECT_EQ(Item(49)->GetConstraints()->GetCount(), 8);
  // Categories: the reporter hidden, the bank collapsed; the indexes hidden.
  EXPECT_TRUE(Item(2)->IsHidden());
  EXPECT_FALSE(Item(3)->IsHidden());
  EXPECT_TRUE(Item(1)->IsExpanded());
  EXPECT_TRUE(Item(3)->IsExpanded());
  EXPECT_FALSE(Item(46)->IsExpanded());
  EXPECT_TRUE(Item(14)->IsHidden());
  EXPECT_TRUE(Item(62)->IsHidden());
  EXPECT_TRUE(Item(1)->GetReadOnly());
  EXPECT_FALSE(Item(5)->GetReadOnly());
  // The numbering of the items has gaps, and looking up such an id gives null.
  for (DWORD unused : {7u, 17u, 45u, 47u, 48u}) EXPECT_EQ(Item(unused), nullptr);
  // The item sits below the bank category, which was found collapsed above.
  EXPECT_EQ(Item(79)->GetParentItem(), Item(46));
  // Lookups of ids no item has.
  EXPECT_EQ(dlg_->GetPropGridItemNumberValue(7), -1);
  EXPECT_EQ(dlg_->GetPropGridItemNumberValue(54), 1825);
  // Item 5 exists but holds text, so the lookup for number items refuses it.
  EXPECT_EQ(dlg_->GetPropGridItemNumberById(5), nullptr);
  EXPECT_EQ(dlg_->SetPropGridItemValue(7, u"x", 0, 0), nullptr);
  EXPECT_EQ(dlg_->GetPropGridItemNumberById(54), Item(54));
}

// Walks through three forms and then a new language. Captions depend on the type chosen before, so
// the order of the choices is part of what is tested.
TEST_F(DocInputGridTest, TitlesFollowTheDocumentTypeAndLanguage) {
  doc_form_data_s approval{}, trip{}, quantities{};
  approval.type = 1;
  // This flag decides whether the cost table is shown. The trip form leaves it at 0.
  approval.cost_add = 1;
  TCHAR approvalTitle[] = u"품의서", tripTitle[] = u"출장", qtyTitle[] = u"수량";
  TCHAR costColumns[] = u"번호:40;품목:120;수량:50";
  approval.title = approvalTitle;
  approval.col_title = costColumns;
  trip.type = 2;
  trip.title = tripTitle;
  // With type code 13 the quantities keep their fractions; types 1 and 2 show whole numbers.
  quantities.type = 13;
  quantities.cost_add = 1;
  quantities.title = qtyTitle;
  doc_form_map_t map{{21, &approval}, {22, &trip}, {23, &quantities}};
  Lookup lookup;
  Make(&lookup);
  dlg_->SetDocFormMap(&map);
  // The map arrives after Create, so the combo has to be filled again before a type can be chosen
  // from it.
  dlg_->OnRefreshButtonClicked();
  // No type is chosen yet, so these are the general titles, which the first choice replaces.
  EXPECT_EQ(Caption(5), "[title]");
  EXPECT_EQ(Caption(3), "[client.info]");

  // A cost row of the table to see its quantity shown as the type wants.
  auto* row = new CDocCostRptCtlRecord();
  row->SetNumberValue(7, 1.5);
  dlg_->GetCostReport().AddRecord(row);

  ChooseType(21);
  EXPECT_EQ(dlg_->GetDocTypeCode(), 1);
  EXPECT_EQ(Caption(5), "[aprv.doc.title]");
  EXPECT_EQ(Caption(6), "[req.content]");
  EXPECT_EQ(Caption(3), "[seller.info]");
  EXPECT_TRUE(Item(2)->IsHidden());
  EXPECT_TRUE(Item(4)->GetReadOnly());
  EXPECT_TRUE(Item(10)->GetReadOnly());
  EXPECT_FALSE(Item(5)->GetReadOnly());
  EXPECT_TRUE(dlg_->IsCostTableShown());
  // The form's column text is kept unchanged in the dialog's own form values.
  EXPECT_EQ(U8(dlg_->GetDocFormValues().col_title), "번호:40;품목:120;수량:50");
  // The stored 1.5 is shown rounded as "2", since type code 1 wants whole numbers.
  EXPECT_EQ(U8(row->GetNumberCaption(7)), "2");

  ChooseType(22);  // re-titles 5 and 6; the category keeps the seller title
  EXPECT_EQ(dlg_->GetDocTypeCode(), 2);
  EXPECT_EQ(Caption(5), "[doc.title]");
  EXPECT_EQ(Caption(6), "[content]");
  EXPECT_EQ(Caption(3), "[seller.info]");
  EXPECT_FALSE(dlg_->IsCostTableShown());  // the form has no cost table
  // The dialog is shown, so a false here comes from the tab itself.
  EXPECT_FALSE(dlg_->GetTabCtrl(DOC_INPUT_GROUP_COST)->IsWindowVisible());

  ChooseType(23);
  EXPECT_EQ(U8(row->GetNumberCaption(7)), "1.5");
  // The number was not rounded when it was shown as "2", otherwise the fraction could not come
  // back.
  EXPECT_DOUBLE_EQ(row->GetNumberValue(7), 1.5);
  EXPECT_TRUE(dlg_->IsCostTableShown());
  ChooseType(22);  // and back to whole numbers
  EXPECT_EQ(U8(row->GetNumberCaption(7)), "2");
  EXPECT_DOUBLE_EQ(row->GetNumberValue(7), 1.5);
  // Moves away from 22, so that the next call is a real change and the combo has something to
  // follow.
  ChooseType(23);

  // Chosen by the owner with combo selection on: the combo follows.
  dlg_->RefreshUIByDocType(22, TRUE);
  const int sel = dlg_->GetDocTypeCombo()->GetCurSel();
  // Checked first, because the selection is used as an index on the next line.
  ASSERT_GE(sel, 0);
  EXPECT_EQ(dlg_->GetDocTypeCombo()->GetItemData(sel), 22u);
  dlg_->RefreshUIByDocType(0, TRUE);  // no type: nothing
  EXPECT_EQ(dlg_->GetCurDocTypeIdx(), 22u);

  // A new language re-titles every item and category.
  EXPECT_EQ(dlg_->RefreshUITextByLanguageId(0), 0);
  // The first language is still in use, so the lookup's answers carry no language suffix.
  EXPECT_EQ(Caption(63), "[company.name]");
  EXPECT_EQ(Value(49), "[annual.leave]");
  dlg_->RefreshUITextByLanguageId(2);
  EXPECT_EQ(Caption(63), "[company.name/2]");
  // The value is the text of a choice, so it is translated together with the captions. The number
  // behind it stays 1.
  EXPECT_EQ(Value(49), "[annual.leave/2]");
  EXPECT_EQ(U8(Item(53)->GetConstraints()->GetAt(1)), "[card/2]");
  EXPECT_EQ(dlg_->m_doc.leave_type, 1);
  EXPECT_EQ(Caption(5), "[doc.title/2]");
  // Re-titling starts again from the general titles and then applies those of the current type.
  // Type code 2 re-titles items 5 and 6 but not this category, so the seller title left by the
  // first form is gone.
  EXPECT_EQ(Caption(3), "[client.info/2]");
  // Re-titling must not bring the hidden category and index items back.
  EXPECT_TRUE(Item(2)->IsHidden());
  EXPECT_TRUE(Item(14)->IsHidden());
}

// Follows an edit from the grid through the dialog into its values, then does the same with the
// setters an owner calls.
TEST_F(DocInputGridTest, AnEditReachesTheDialogAndItsValues) {
  Make();
  EXPECT_EQ(dlg_->IsGridChanged(), 0);
  // Not a value change, or an item without an id: nothing.
  dlg_->GetPropertyGrid().SendNotifyMessage(XTP_PGN_SELECTION_CHANGED, Item(5));
  CXTPPropertyGridItem loose(u"loose");
  // Sent straight to the dialog, as this item belongs to no grid and has no id. The value-changed
  // code alone is therefore not enough to count as an edit.
  dlg_->SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_ITEMVALUE_CHANGED, reinterpret_cast<LPARAM>(&loose));
  EXPECT_EQ(dlg_->IsGridChanged(), 0);

  // As the in-place editor applies an edit: through the tab control to the dialog.
  Item(5)->OnValueChanged(u"휴가 신청");
  EXPECT_EQ(dlg_->IsGridChanged(), 1);
  EXPECT_EQ(U8(dlg_->m_doc.title), "휴가 신청");
  Item(8)->OnValueChanged(u"2027-02-26");
  // The text is taken apart into the document's date fields, and each part is checked on its own.
  EXPECT_EQ(dlg_->m_doc.start_date.wYear, 2027);
  EXPECT_EQ(dlg_->m_doc.start_date.wMonth, 2);
  EXPECT_EQ(dlg_->m_doc.start_date.wDay, 26);
  // A start after the end moves the end to it (the document's value too) and counts the days.
  EXPECT_EQ(Value(9), "2027-02-26");
  EXPECT_EQ(dlg_->m_doc.end_date.wYear, 2027);
  EXPECT_EQ(dlg_->m_doc.end_date.wDay, 26);
  // Start and end on the same day count as one full day.
  EXPECT_EQ(Value(11), "1.0");
  Item(54)->OnValueChanged(u"400");
  EXPECT_EQ(dlg_->m_doc.preserve_days, 400);
  Item(58)->OnValueChanged(u"False");
  // The text "False" is stored as 0 in the number behind the item.
  EXPECT_EQ(dlg_->m_doc.use_flag, 0);
  // The value 17 is 16 + 1, the flags for the end-day and start-day halves. With start and end on
  // one day the two together take off half a day and not a whole one: 1.0 becomes 0.5.
  Item(50)->OnValueChanged(u"17");  // a start-day and an end-day half: counted again
  EXPECT_EQ(dlg_->m_doc.half_day, 17);
  EXPECT_EQ(Value(11), "0.5");
  EXPECT_DOUBLE_EQ(dlg_->m_doc.value_use, 0.5);
  Item(66)->OnValueChanged(u"110111-0000000");
  // The items are bound to two sets of values: the client's data lies in m_grid, the document's
  // own in m_doc.
  EXPECT_EQ(U8(dlg_->m_grid.client_corp_num), "110111-0000000");

  // The owner's setters write through to the bound values too.
  ASSERT_NE(dlg_->SetPropGridItemTitleAndValue(13, u"한도", u"15.5", 1, 0), nullptr);
  EXPECT_EQ(Caption(13), "한도");
  EXPECT_EQ(U8(Item(13)->GetDescription()), "한도");
  EXPECT_TRUE(Item(13)->GetReadOnly());
  EXPECT_DOUBLE_EQ(dlg_->m_doc.amount, 15.5);
  // A null text empties the item, and the last argument hides it in the same call.
  dlg_->SetPropGridItemValue(16, nullptr, 0, 1);
  EXPECT_TRUE(Item(16)->IsHidden());
  EXPECT_EQ(Value(16), "");
}

// Fills items in several categories, resets, and compares. The bank index and the use flag are
// changed beforehand too, to show that they are left alone.
TEST_F(DocInputGridTest, ResetEmptiesAllButTheBankIndex) {
  Make();
  for (DWORD id : {4u, 5u, 15u, 59u, 63u, 77u, 79u, 83u}) dlg_->SetPropGridItemValue(id, u"x", 0, 0);
  // Neither empty nor the default 0, so that surviving the reset can be seen.
  dlg_->SetPropGridItemValue(78, u"42", 0, 0);
  dlg_->SetPropGridItemValue(11, u"3.5", 0, 0);
  // The last argument keeps this index item hidden while its value is set.
  dlg_->SetPropGridItemValue(14, u"9", 0, 1);
  dlg_->SetPropGridItemValue(62, u"8", 0, 1);
  dlg_->SetPropGridItemValue(58, u"False", 0, 0);  // not among the emptied items
  dlg_->ResetDocDataGrid();
  for (DWORD id : {4u, 5u, 15u, 59u, 63u, 77u, 79u, 83u}) EXPECT_EQ(Value(id), "") << id;
  // Number items cannot be empty. They go back to zero in their own format, "0.0" for the day
  // count and "0" for the indexes.
  EXPECT_EQ(Value(11), "0.0");
  EXPECT_EQ(Value(14), "0");
  EXPECT_EQ(Value(62), "0");
  EXPECT_EQ(Value(78), "42");
  EXPECT_EQ(Value(58), "False");
  // The reset has to reach the bound variables too. Otherwise the grid would look empty while the
  // old title could still be used.
  EXPECT_TRUE(dlg_->m_doc.title.IsEmpty());
  EXPECT_TRUE(dlg_->m_grid.bank_name.IsEmpty());
  EXPECT_EQ(dlg_->m_grid.bank_idx, 42u);
}

// A stored document's values in the grid.
class DocInputGridLoadTest : public BusinessApiTest {
 protected:
  // The base prepares api_, settings_ and login_ first, as the test and the dialog's constructor
  // use them.
  void SetUp() override {
    BusinessApiTest::SetUp();
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                 nullptr, 0));
  }
  // Taken down in reverse order, so the dialog is gone before the things it uses.
  void TearDown() override {
    dlg_.reset();
    parent_.DestroyWindow();
    BusinessApiTest::TearDown();
  }
  // The same marker for a missing item as in the fixture above, which this class does not derive
  // from.
  std::string Value(DWORD id) {
    CXTPPropertyGridItem* item = dlg_->GetPropGridItemById(id);
    return item ? U8(item->GetValue()) : "<none>";
  }
  CWnd parent_;
  std::unique_ptr<CDocInputDlg> dlg_;
};

TEST_F(DocInputGridLoadTest, LoadedDocumentFillsTheGrid) {
  // The values differ between most fields, so a value landing in the wrong item is noticed. The
  // route is added before Create, which sends the request.
  api_.AddRoute("erp/docs_list", BusinessDetailReply({{"idx", "77"},
                                                      {"type", "0"},
                                                      {"type_idx", "259"},
                                                      {"code", "V-77"},
                                                      {"title", "여름 휴가"},
                                                      {"user_name", "김철수"},
                                                      {"substituter_name", "이영희"},
                                                      {"destination", "제주"},
                                                      {"importance", "4"},
                                                      {"option_flag", "16"},
                                                      {"free", "1"},
                                                      {"req_type", "1"},
                                                      {"preserve_year", "3"},
                                                      {"preserve_days", "1095"},
                                                      {"value_use", "2.5"},
                                                      {"client_company", "한빛상사"},
                                                      {"client_com_ceo", "박대표"},
                                                      {"client_biz_num", "123-45-67890"},
                                                      {"client_dept", "구매부"},
                                                      {"client_name", "최담당"},
                                                      {"client_tel", "02-111-2222"},
                                                      {"client_hphone", "010-1111-2222"},
                                                      {"client_fax", "02-111-3333"},
                                                      {"client_email", "buy@example.com"},
                                                      {"client_url", "https://example.com"},
                                                      {"client_postcode", "04524"},
                                                      {"client_address", "서울 중구"},
                                                      {"client_bank", "한국은행"},
                                                      {"client_bank_acc_num", "111-222-333"},
                                                      {"client_bank_owner", "한빛상사"},
                                                      {"approve_states", "A;"},
                                                      {"start-date", "2026-07-01"},
                                                      {"end-date", "2026-07-03"}},
                                                     "해변에서 사흘")
                                     .ToReply());
  dlg_ = std::make_unique<CDocInputDlg>(&parent_, &settings_, &login_, 77, 0, 0, 0);
  ASSERT_TRUE(dlg_->Create(&parent_));
  // Loading sends a single request, and without it the values below would mean nothing.
  ASSERT_EQ(api_.RequestsTo("erp/docs_list").size(), 1u);
  // The order is by item id and not that of the reply: 74 is the web address and 75 the mail
  // address, while the reply names them the other way round. The last two entries are not in the
  // reply, so 53 shows the default 1 and 70 stays empty.
  const struct {
    DWORD id;
    const char* value;
  } cases[] = {{4, "V-77"},          {5, "여름 휴가"},         {6, "해변에서 사흘"},    {11, "2.5"},
               {15, "이영희"},        {16, "제주"},             {50, "16"},              {51, "1"},
               {52, "1"},            {54, "1095"},             {55, "3"},               {57, "4"},
               {59, "김철수"},        {63, "한빛상사"},         {64, "박대표"},          {65, "123-45-67890"},
               {67, "구매부"},        {69, "최담당"},           {71, "02-111-2222"},     {72, "010-1111-2222"},
               {73, "02-111-3333"},  {74, "https://example.com"}, {75, "buy@example.com"}, {76, "04524"},
               {77, "서울 중구"},     {79, "한국은행"},         {80, "111-222-333"},     {81, "한빛상사"},
               {53, "1"},            {70, ""}};
  for (const auto& c : cases) EXPECT_EQ(Value(c.id), c.value) << c.id;
  // No base date in the reply: the item's date is invalid. The period is the
  // lists' range and the grid's dates, so that the vacation document's days
  // (type code 3: Wednesday to Friday less an end-day half) are counted again
  // from it, not from today.
  auto* base = dynamic_cast<CXTPPropertyGridItemDate*>(dlg_->GetPropGridItemById(10));
  // Null if the item is missing or is not a date item, and the next line reads through it.
  ASSERT_NE(base, nullptr);
  EXPECT_NE(base->GetDate().GetStatus(), COleDateTime::valid);
  EXPECT_EQ(Value(8), "2026-07-01");
  EXPECT_EQ(Value(9), "2026-07-03");
  // From 1 to 3 July is three days, and option flag 16 takes off half a day: 3 - 0.5 = 2.5.
  EXPECT_DOUBLE_EQ(dlg_->m_doc.value_use, 2.5);
  SYSTEMTIME from{}, to{};
  ASSERT_TRUE(dlg_->ListStartTime(&from));
  ASSERT_TRUE(dlg_->ListEndTime(&to));
  // Month and day are packed into one number for a single comparison: 7 * 100 + 1 = 701.
  EXPECT_EQ(from.wMonth * 100 + from.wDay, 701);
  EXPECT_EQ(to.wMonth * 100 + to.wDay, 703);
  // Type code 0: the low byte of the type index.
  EXPECT_EQ(dlg_->GetDocTypeCode(), 3);
  // The approval states have no item in the grid and are kept beside the document.
  EXPECT_EQ(U8(dlg_->GetLoadedDocExtra().approve_states), "A;");
}

// ---- the dialog's own adders

class DocInputAddersTest : public DocInputGridTest {
 protected:
  // Exists only once Make has created the dialog, so it is looked up at each use and not stored.
  CXTPPropertyGridItem* Parent() { return Item(1); }
};

// Runs one set of checks over all the adders in the table: nothing is added without an English
// caption, the item has the right kind, id, flags and value, and a repeated id does not replace
// the mapped item.
TEST_F(DocInputAddersTest, EachAdderMakesItsItem) {
  Lookup lookup;
  Make(&lookup);
  // Each adder binds its item to the address of one of these variables, so these starting values
  // are what the items must show. The options share one variable, which holds 2.
  int flag = 1;
  BYTE byteValue = 3, option = 2;
  COleDateTime date(2026, 5, 17, 0, 0, 0);
  double number = 1.25;
  DWORD dword = 70000;
  long count = -12;
  CString text = u"글", lines = u"a\nb", button = u"btn";
  using Add = std::function<void(CDocInputDlg&, PropGridItemMap*, CXTPPropertyGridItem*, const TCHAR* english,
                                 DWORD id)>;
  // The adders differ in their arguments, so each is wrapped in a function of the same shape. The
  // kind check looks at the item's class and at details that the value does not show.
  const struct {
    const char* name;
    Add add;
    std::function<bool(CXTPPropertyGridItem*)> isKind;
    const char* value;
  } cases[] = {
      {"BOOL", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         // The last two arguments are read-only and hidden. The wrappers pass 1 and 0, which the
         // loop below checks for each item.
         d._PROPERTY_GRID_ADD_ITEM_BOOL(m, p, &flag, u"k.bool", e, id, 1, 0);
       }, [](CXTPPropertyGridItem* i) { return dynamic_cast<CXTPPropertyGridItemBool*>(i) != nullptr; }, "True"},
      {"BYTECOUNT", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         // The limits 0 and 9 come before the id. The kind check also wants one in-place button
         // beside the value.
         d._PROPERTY_GRID_ADD_ITEM_BYTECOUNT(m, p, &byteValue, u"k.byte", e, 0, 9, id, 1, 0);
       }, [](CXTPPropertyGridItem* i) {
         return dynamic_cast<CXTPPropertyGridItemNumberByte*>(i) && i->GetInplaceButtons()->GetCount() == 1;
       }, "3"},
      {"DATE", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         d._PROPERTY_GRID_ADD_ITEM_DATE(m, p, &date, u"k.date", e, id, 1, 0);
       }, [](CXTPPropertyGridItem* i) { return dynamic_cast<CXTPPropertyGridItemDate*>(i) != nullptr; },
       "2026-05-17"},
      {"DOUBLE", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         // The format decides the text: 1.25 with three decimals is shown as "1.250".
         d._PROPERTY_GRID_ADD_ITEM_DOUBLE(m, p, &number, u"k.double", e, u"%.3lf", id, 1, 0);
       }, [](CXTPPropertyGridItem* i) { return dynamic_cast<CXTPPropertyGridItemDouble*>(i) != nullptr; },
       "1.250"},
      {"DWORD", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         d._PROPERTY_GRID_ADD_ITEM_DWORD(m, p, &dword, u"k.dword", e, id, 1, 0);
       }, [](CXTPPropertyGridItem* i) { return dynamic_cast<CXTPPropertyGridItemNumberDWord*>(i) != nullptr; },
       "70000"},
      {"NUMBER", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         d._PROPERTY_GRID_ADD_ITEM_NUMBER(m, p, &count, u"k.number", e, id, 1, 0);
       }, [](CXTPPropertyGridItem* i) { return dynamic_cast<CXTPPropertyGridItemNumber*>(i) != nullptr; }, "-12"},
      {"TEXT", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         // The kind check compares the exact class. A dynamic_cast to this base class would
         // succeed for each of the other kinds as well.
         d._PROPERTY_GRID_ADD_ITEM_TEXT(m, p, &text, u"k.text", e, id, 1, 0);
       }, [](CXTPPropertyGridItem* i) { return i->GetRuntimeClass() == RUNTIME_CLASS(CXTPPropertyGridItem); }, "글"},
      {"TEXT_MULTILINE", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         // The number before the id is the count of lines, which the kind check reads back from
         // the item.
         d._PROPERTY_GRID_ADD_ITEM_TEXT_MULTILINE(m, p, &lines, u"k.lines", e, 3, id, 1, 0);
       }, [](CXTPPropertyGridItem* i) {
         return dynamic_cast<CXTPPropertyGridItemMultilineString*>(i) && i->GetMultiLinesCount() == 3 &&
                i->IsMultiLine();
       }, "a\nb"},
      {"TEXT_WITH_BTN", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         d._PROPERTY_GRID_ADD_ITEM_TEXT_WITH_BTN(m, p, &button, u"k.button", e, id, 1, 0);
       }, [](CXTPPropertyGridItem* i) {
         return dynamic_cast<CXTPPropertyGridItemCustomButton*>(i) && i->GetFlags() == 3;
       }, "btn"},
      {"ENUM_BYTE", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         // The 2 before the id is the value of the single option. The 1 after the id asks for the
         // check box style, with the read-only and hidden flags behind it.
         d._PROPERTY_GRID_ADD_ITEM_ENUM_BYTE(m, p, &option, u"k.enum", e, u"k.one", u"One", 2, id, 1, 1, 0);
       }, [](CXTPPropertyGridItem* i) {
         auto* o = dynamic_cast<CXTPPropertyGridItemOptionByte*>(i);
         return o && o->IsCheckBoxStyle() && U8(i->GetConstraints()->GetAt(0)) == "[k.one/-1]" &&
                i->GetConstraints()->GetConstraintAt(0)->m_dwData == 2;
       }, "2"},
      {"ENUM_BYTE2", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         // The two options get the values 1 and 2 by position. The 0 after the id turns the check
         // box style off.
         d._PROPERTY_GRID_ADD_ITEM_ENUM_BYTE2(m, p, &option, u"k.enum2", e, u"k.a", u"Ay", u"k.b", u"Bee", id, 0, 1,
                                             0);
       }, [](CXTPPropertyGridItem* i) {
         auto* o = dynamic_cast<CXTPPropertyGridItemOptionByte*>(i);
         // Taken as given: no lookup of the option texts.
         return o && !o->IsCheckBoxStyle() && U8(i->GetConstraints()->GetAt(0)) == "Ay" &&
                U8(i->GetConstraints()->GetAt(1)) == "Bee" && i->GetConstraints()->GetConstraintAt(1)->m_dwData == 2;
       }, "2"},
      {"RADIO_BYTE8", [&](CDocInputDlg& d, PropGridItemMap* m, CXTPPropertyGridItem* p, const TCHAR* e, DWORD id) {
         // Takes nine choices, k0 to k8, whose values are their positions 0 to 8.
         d._PROPERTY_GRID_ADD_ITEM_RADIO_BYTE8(m, p, &option, u"k.radio", e, u"k0", u"0", u"k1", u"1", u"k2", u"2",
                                              u"k3", u"3", u"k4", u"4", u"k5", u"5", u"k6", u"6", u"k7", u"7", u"k8",
                                              u"8", id, 1, 0);
       }, [](CXTPPropertyGridItem* i) {
         auto* o = dynamic_cast<CXTPPropertyGridItemOptionByte*>(i);
         return o && !o->IsCheckBoxStyle() && i->GetConstraints()->GetCount() == 9 &&
                U8(i->GetConstraints()->GetAt(8)) == "[k8/-1]" && i->GetConstraints()->GetConstraintAt(8)->m_dwData == 8;
       }, "2"},
  };
  // Starts well above the ids of the dialog's own items, so the added ones cannot be mistaken for
  // them.
  DWORD id = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh map for each adder, so that whatever it holds afterwards came from this case.
    PropGridItemMap map;
    // Counted anew on each pass, because the items of earlier cases stay below the same parent.
    const int children = Parent()->GetChilds()->GetCount();
    // No English caption: nothing added, the map unchanged.
    c.add(*dlg_, &map, Parent(), nullptr, id);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(Parent()->GetChilds()->GetCount(), children);

    lookup.language = 0;
    c.add(*dlg_, &map, Parent(), u"English", id);
    // Has to stop the case here, since reading a missing id with operator[] would insert a null
    // item.
    ASSERT_EQ(map.count(id), 1u);
    CXTPPropertyGridItem* item = map[id];
    EXPECT_EQ(item->GetParentItem(), Parent());
    EXPECT_TRUE(c.isKind(item));
    EXPECT_EQ(item->GetID(), id);
    EXPECT_TRUE(item->GetReadOnly());
    EXPECT_FALSE(item->IsHidden());
    EXPECT_EQ(U8(item->GetValue()), c.value);
    EXPECT_EQ(lookup.language, -1);  // the adders ask with language index -1
    EXPECT_EQ(U8(item->GetCaption()).substr(0, 3), "[k.");
    // The middle of the caption differs by case, so just the start and the last four characters
    // are compared, which show the keyword and language -1.
    EXPECT_EQ(U8(item->GetCaption()).substr(U8(item->GetCaption()).size() - 4), "/-1]");

    // A second item under the same id goes into the grid; the map keeps the first.
    c.add(*dlg_, &map, Parent(), u"Again", id);
    // Both items are in the grid, although the map can name only one of them.
    EXPECT_EQ(Parent()->GetChilds()->GetCount(), children + 2);
    EXPECT_EQ(map[id], item);
    ++id;
  }
  // Editing writes back into the bound variable.
  PropGridItemMap map;
  // Passing no keyword skips the lookup that is still bound. The last two arguments are swapped
  // against the cases above: editable but hidden.
  auto* byteItem = dlg_->_PROPERTY_GRID_ADD_ITEM_BYTECOUNT(&map, Parent(), &byteValue, nullptr, u"Count", 0, 9, 900,
                                                           0, 1);
  EXPECT_EQ(U8(byteItem->GetCaption()), "Count");  // no key: the English caption
  EXPECT_TRUE(byteItem->IsHidden());
  byteItem->OnValueChanged(u"7");
  // The edit reaches the variable itself, even though the item is hidden.
  EXPECT_EQ(byteValue, 7);
}

// Covers the option items and the lookup helpers, first without a bound lookup and then with one.
TEST_F(DocInputAddersTest, CaptionsWithoutLookupAndOptionValues) {
  Make();
  PropGridItemMap map;
  BYTE flags = 0;
  // Without a bound lookup every caption is the English text.
  auto* low = dlg_->_PROPERTY_GRID_ADD_ITEM_ENUM_BYTE4(&map, Parent(), &flags, u"k", u"Low", u"a", u"A", u"b", u"B",
                                                       u"c", u"C", u"d", u"D", FALSE, 600, 1, 0, 0);
  auto* high = dlg_->_PROPERTY_GRID_ADD_ITEM_ENUM_BYTE4(&map, Parent(), &flags, u"k", u"High", u"a", u"A", u"b", u"B",
                                                        u"c", u"C", u"d", u"D", TRUE, 601, 1, 0, 0);
  // Without an option key the item's caption is the option text.
  auto* single = dlg_->_PROPERTY_GRID_ADD_ITEM_ENUM_BYTE(&map, Parent(), &flags, u"k", u"Single", nullptr, u"x", 1,
                                                         602, 1, 0, 0);
  ASSERT_TRUE(low && high && single);
  EXPECT_EQ(U8(low->GetCaption()), "Low");
  const DWORD expected[2][4] = {{1, 2, 4, 8}, {16, 32, 64, 128}};
  CXTPPropertyGridItemOptionByte* items[2] = {low, high};
  for (int k = 0; k < 2; ++k) {
    // Guards the four reads in the next loop.
    ASSERT_EQ(items[k]->GetConstraints()->GetCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[k]->GetConstraints()->GetConstraintAt(i)->m_dwData, expected[k][i]);
  }
  EXPECT_EQ(U8(low->GetConstraints()->GetAt(2)), "C");
  EXPECT_EQ(U8(single->GetConstraints()->GetAt(0)), "Single");

  // The framework adders' lookup: null without an English text, else the dialog's.
  TCHAR out[1000] = {};
  CWnd* context = dlg_.get();
  EXPECT_EQ(CDocInputDlg::callback_get_keyword_by_language(context, 0, 0, u"k", nullptr, nullptr, 0, 1, out, nullptr),
            0);
  Lookup lookup;
  // Bound only now, so that the captions checked above are the plain English ones.
  dlg_->SetKeywordCheckCallback(&lookup, &Lookup::Fn);
  EXPECT_EQ(CDocInputDlg::callback_get_keyword_by_language(context, 0, 0, u"k", u"K", u"케이", 0, 4, out, nullptr),
            1);
  // The language passed to the static callback is handed on as it is, and the lookup's answer wins
  // over both texts given.
  EXPECT_EQ(U8(out), "[k/4]");

  // The constraint adder of the scaffold's lists: a keyword and an English text are needed.
  CXTPPropertyGridItemConstraints list;
  // Asks in the dialog's current language, 1 here, so the answer has no suffix.
  dlg_->AddConstraintByLang(&list, u"cash", u"Cash", u"현금", 1);
  dlg_->AddConstraintByLang(&list, nullptr, u"Card", u"카드", 2);
  dlg_->AddConstraintByLang(&list, u"card", nullptr, u"카드", 2);
  // The entries without a keyword or without an English text were dropped, which leaves the first
  // one.
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(U8(list.GetAt(0)), "[cash]");
  EXPECT_EQ(list.GetConstraintAt(0)->m_nImage, -1);
}

// The custom button item: the callback's text becomes the value.
struct ButtonCall {
  // The callback is a plain function whose context is just a number, so its settings and results
  // are kept in statics. They outlast a single call, which is why the test sets them before each
  // press.
  static inline int result = 0;
  static inline const TCHAR* text = nullptr;
  static inline DWORD seenContext = 0;
  static int Fn(DWORD context, DWORD* value, TCHAR* buffer, void* reserved, int32_t* out) {
    seenContext = context;
    // Refuses unless the reserved pointer is null and the out number is present and starts at 0,
    // which ties down what the item has to pass.
    if (reserved || !out || *out != 0) return 0;
    *value = 77;
    // With no text the buffer is left alone, and the value then shows what the item had put in it
    // before the call.
    if (text) std::memcpy(buffer, text, (std::char_traits<char16_t>::length(text) + 1) * sizeof(TCHAR));
    return result;
  }
};

struct Target : CPropGridButtonTarget {
  std::vector<DWORD> seen;
  int OnPropGridButtonResult(DWORD value, int reserved, int changed) override {
    // Packs the three arguments into one number: 77, 0 and 1 give 7701.
    seen.push_back(value * 100 + static_cast<DWORD>(reserved) * 10 + static_cast<DWORD>(changed));
    return 0;
  }
};

// A press should change the value only when a callback with a context is set and accepts. The
// cases share one item, so a refused press is recognised by the previous value staying.
TEST_F(DocInputAddersTest, CustomButtonTakesTheCallbacksText) {
  Make();
  PropGridItemMap map;
  CString bound = u"before";
  auto* item = dlg_->_PROPERTY_GRID_ADD_ITEM_TEXT_WITH_BTN(&map, Parent(), &bound, nullptr, u"Pick", 700, 0, 0);
  ASSERT_NE(item, nullptr);
  item->OnInplaceButtonDown(nullptr);  // nothing set: nothing happens
  EXPECT_EQ(U8(bound), "before");

  Target target;
  item->SetButtonTarget(&target);
  // The order matters: "before" survives the first press, the second empties it, the refused third
  // leaves it empty, and the fourth sets the name.
  const struct {
    DWORD context;
    int result;
    const TCHAR* text;
    const char* value;
  } cases[] = {
      {0, 1, u"none", "before"},  // no context
      {5, 1, nullptr, ""},        // the buffer starts empty: an empty value
      {5, 0, u"refused", ""},     // the callback said no
      {5, 1, u"홍길동", "홍길동"},
  };
  for (const auto& c : cases) {
    // Set again on each pass, because the context belongs to the callback's registration.
    item->SetButtonCallback(c.context, &ButtonCall::Fn);
    ButtonCall::result = c.result;
    ButtonCall::text = c.text;
    item->OnInplaceButtonDown(nullptr);
    // The bound variable and the item are compared separately, so that neither can lag behind the
    // other.
    EXPECT_EQ(U8(bound), c.value);
    EXPECT_EQ(U8(item->GetValue()), c.value);
  }
  EXPECT_EQ(ButtonCall::seenContext, 5u);
  EXPECT_EQ(item->GetButtonValue(), 77u);
  // Four presses but two reports: the one without a context and the refused one do not reach the
  // target.
  EXPECT_EQ(target.seen, (std::vector<DWORD>{7701, 7701}));
}

TEST_F(DocInputAddersTest, UserSelectionCallbacks) {
  // Laid out for what the callback writes: a number in column 1 for the user's index and text in
  // column 5 for the name.
  CMyReportRecordBase row;
  row.AddItem(new CXTPReportRecordItemText(u""));
  row.AddItem(new CXTPReportRecordItemNumber(0));
  for (int i = 2; i <= 5; ++i) row.AddItem(new CXTPReportRecordItemText(u""));
  // The record is passed by the address of its base class, which is the type the report itself
  // works with.
  EXPECT_EQ(CDocInputDlg::callback_doc_approve_user_selected(nullptr, &static_cast<CXTPReportRecord&>(row), 1, 31, 0,
                                                             0, 0, u"박결재", nullptr, 0),
            0);
  EXPECT_EQ(U8(row.GetTextValue(5)), "박결재");
  EXPECT_DOUBLE_EQ(row.GetNumberValue(1), 31);
  // Without a record there is nothing to fill in, and the callback returns the same 0.
  EXPECT_EQ(CDocInputDlg::callback_doc_approve_user_selected(nullptr, nullptr, 1, 31, 0, 0, 0, u"x", nullptr, 0), 0);
  DWORD user = 4;
  // This callback takes the selection without writing through the pointer, so the number keeps its
  // 4.
  EXPECT_EQ(CDocInputDlg::callback_work_substitute_user_selected(nullptr, &user, u"a", u"b", nullptr), 0);
  EXPECT_EQ(user, 4u);
}

}  // namespace
