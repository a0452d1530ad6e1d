// Quordel's money data input dialog: one money record (mode 1) or one new
// client (mode 2) on a property grid; the store lookup of the store-name item.
#include "data_input_dlg.h"

#include <string>

#include "member_records.h"
#include "money_book.h"
#include "platform/base/codepage.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "propgrid_builders.h"
#include "quordel_view.h"

namespace quordel {
namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Positions are in dialog units: the buttons span 206 to 220 of the template's height of 227,
// below the area the grid is given in OnInitDialog.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 198, 206, 50, 14, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 290, 206, 50, 14, kButton, 0},
};
// The control count is computed from kItems, so a control added there needs no second change here.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  347,
                                  227,
                                  u"Add New Quordel",
                                  u"MS Shell Dlg",
                                  8,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
// Registers the template during static initialisation under the same id the constructors hand to
// the base class; the two ids must stay equal for the dialog to find its layout. The template has
// static storage, so the registered pointer stays valid.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(kDataInputTemplate), &kTemplate,
                                                       sizeof kTemplate);

constexpr int kGridTheme = 8;
// The wanted width of the caption column; OnInitDialog turns it into the fraction of the grid's
// width that SetViewDivider takes.
constexpr int kDividerPixels = 150;
// Counts the terminator too, so a keyword text can hold at most 999 characters.
constexpr int kKeywordChars = 1000;
// The store lookup: names of 4 to 20 characters, as a company member of
// check kind 17.
constexpr int kStoreNameMin = 4;
// Both limits are inclusive: names of exactly 4 and exactly 20 characters are looked up.
constexpr int kStoreNameMax = 20;
constexpr int kStoreCheckKind = 17;
// Entered texts in messages are cut to this many characters.
constexpr int kShownTextChars = 64;

// One entry of a drop-down: the keyword key of its caption, the text used when that key gives
// none, and the number the item stores. The number, not the position in the table, ends up in the
// results.
struct Choice {
  const char16_t* key;
  const char16_t* english;
  DWORD value;
};

const Choice kInOutChoices[] = {
    {u"income", u"Income", 1},
    {u"outgoing", u"OutGoing", 2},
    {u"bank.deposit", u"Bank Deposit", 3},
    {u"money.transfer", u"Transfer Money", 4},
};
const Choice kYesNoChoices[] = {{u"yes", u"Yes", 1}, {u"no", u"No", 0}};
// The codes start at 1, so the 0 that BuildItems gives the country item matches no entry.
const Choice kCountryChoices[] = {
    {u"usa", u"USA", 1},     {u"korean", u"Korean", 2},   {u"china", u"China", 3},
    {u"japan", u"Japan", 4}, {u"vietnam", u"VietNam", 5}, {u"thailand", u"Thailand", 6},
};

// Only for display; the item keeps its full text. A text of 64 characters is shown whole, and one
// of 65 loses its last character, with no mark for the cut.
CString Shown(const CString& text) { return text.GetLength() > kShownTextChars ? text.Left(kShownTextChars) : text; }

COleDateTime DateOf(const SYSTEMTIME& st) { return COleDateTime(st); }

}  // namespace

// The view serves twice, as the source of the keyword texts and as the parent window. Only this
// constructor sets m_pView; with the other one it stays null.
CDataInputDlg::CDataInputDlg(CQuordelView* view, app_run_setting_s* settings, login_info_s* login)
    : CDataInputDlg(static_cast<CDbViewBase*>(view), view, settings, login) {
  m_pView = view;
}

// The pointers are borrowed: the dialog never deletes them, so the texts, settings and login must
// outlive it.
CDataInputDlg::CDataInputDlg(CDbViewBase* texts, CWnd* parent, app_run_setting_s* settings, login_info_s* login)
    : CXTPResizeDialog(kDataInputTemplate, parent), m_pTexts(texts), m_pSettings(settings), m_pLogin(login) {}

// The window goes first, while the grid object it contains still exists; only then is the grid
// object deleted. Deleting a null grid, when no window was ever made, does nothing.
CDataInputDlg::~CDataInputDlg() {
  if (m_hWnd) DestroyWindow();
  delete m_pGrid;
}

// A template id of 0 and a null parent each fall back on their own to the default template and the
// parent given at construction.
BOOL CDataInputDlg::Create(UINT templateId, CWnd* parent) {
  return CXTPResizeDialog::Create(templateId ? templateId : kDataInputTemplate, parent ? parent : m_pParentWnd);
}

// Asks the view base for the text in its current language and falls back to the English one when
// there is no view base, the call fails or the text comes back empty. A null English text then
// gives an empty string, so callers always get a usable CString.
CString CDataInputDlg::Keyword(const char16_t* key, const char16_t* english) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  if (m_pTexts &&
      m_pTexts->GetKeywordFromDbByLanguage(key, english, english, kKeywordChars, m_pTexts->GetCurLanguage(), text,
                                           &code, nullptr) &&
      text[0]) {
    // Forces an end at index 999, so a text that filled the buffer cannot be read past it.
    text[kKeywordChars - 1] = 0;
    return text;
  }
  return english ? english : u"";
}

// Mode, new flag and source row are read here, so they must be set before the window is created;
// changing them later does not rebuild the grid.
BOOL CDataInputDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  // Any mode other than kModeClient gets the money titles, and BuildItems decides the same way.
  // Filling from the source row and the store lookup, however, want exactly kModeMoney.
  if (m_nMode == kModeClient)
    SetWindowText(m_bNew ? Keyword(u"money.adddata.clientinfo.title", u"Add New Client Information")
                         : Keyword(u"money.edit.clientinfo.title", u"Edit Data Client Information"));
  else
    SetWindowText(m_bNew ? Keyword(u"money.adddata.title", u"Add New Quordel")
                         : Keyword(u"money.editdata.title", u"Edit Data Quordel"));

  CRect client;
  GetClientRect(&client);
  // Leaves 5 pixels at the left, top and right and 40 at the bottom for the buttons. A client area
  // of 520 by 370 gives a grid from (5, 5) to (515, 330).
  const CRect gridRect(client.left + 5, client.top + 5, client.right - 5, client.bottom - 40);
  // A modal run destroys the window before: a new grid for every window.
  delete m_pGrid;
  m_pGrid = new CXTPPropertyGrid();
  // When the grid window cannot be made, the dialog still opens with its two buttons, and the
  // steps that need a grid window are left out.
  if (m_pGrid->Create(gridRect, this, kDataInputGridId, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) {
    m_pGrid->SetTheme(kGridTheme);
    m_pGrid->SetVariableItemsHeight(TRUE);
    // A grid 600 pixels wide gets 150 / 600 = 0.25. The test for a width above 0 keeps a tiny
    // window from causing a division by zero.
    m_pGrid->SetViewDivider(static_cast<double>(kDividerPixels) / (gridRect.Width() > 0 ? gridRect.Width() : 1));
    m_pGrid->ShowHelp(TRUE);
    BuildItems();
    // Has to follow BuildItems, because it writes into the items made there. A new record keeps
    // their starting values.
    if (m_nMode == kModeMoney && !m_bNew) FillFromSource(m_pSource);
    m_pGrid->Refresh();
    // The pairs are fractions of the dialog's growth for the top-left and bottom-right corners:
    // the grid stretches both ways, while the buttons below keep their size, follow the bottom
    // edge and move by half of any added width.
    SetResize(m_pGrid, {0, 0}, {1, 1});
  }
  SetResize(IDOK, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  return TRUE;
}

// Rebuilds the grid for the current mode. Only the item pointers of that mode are set and the
// others stay null, which is what the null tests in FillFromSource, LookUpStore and ReadResults
// rely on.
void CDataInputDlg::BuildItems() {
  m_pGrid->ResetContent();
  // Emptying the grid takes its items away, so the old pointers must not survive it.
  m_pItemPlanDate = m_pItemPayDate = m_pItemIncomeType = m_pItemCategory = m_pItemTitle = m_pItemDescription = nullptr;
  m_pItemMoney = m_pItemRemainder = m_pItemStoreName = m_pItemStoreBiznum = m_pItemTax = m_pItemFavor =
      m_pItemTaxIncluded = m_pItemCardNum = nullptr;
  m_pItemName = m_pItemBizNum = m_pItemCeo = m_pItemTel = m_pItemAddress = m_pItemClientDesc = m_pItemCountry =
      m_pItemClientFavor = nullptr;

  const bool money = m_nMode != kModeClient;
  m_pCategory = m_pGrid->AddCategory(money ? Keyword(u"data", u"Data") : Keyword(u"client", u"Client"));
  // The helpers read m_pCategory when they are called, so the category has to be added before the
  // first item.
  auto text = [this](const char16_t* key, const char16_t* english) {
    return XTPGRID_ADD_CSTRING_ITEM(m_pCategory, Keyword(key, english), u"", nullptr, nullptr);
  };
  // Date items start at the current time, which is what a new record keeps if the user leaves them
  // alone.
  auto date = [this](const char16_t* key, const char16_t* english) {
    return m_pCategory->AddChildItem(
        new CXTPPropertyGridItemDate(Keyword(key, english).GetString(), COleDateTime::GetCurrentTime()));
  };
  // The table arrives as a plain pointer, so its length is passed beside it; callers use std::size
  // to keep the two in agreement.
  auto choice = [this](const char16_t* key, const char16_t* english, int value, const Choice* choices, size_t n) {
    CXTPPropertyGridItem* item =
        XTPGRID_ADD_ENUM_ITEM(m_pCategory, Keyword(key, english), value, nullptr, nullptr, 0, 0);
    for (size_t i = 0; i < n; ++i)
      item->GetConstraints()->AddConstraint(Keyword(choices[i].key, choices[i].english), choices[i].value);
    // The caption of the chosen value, now that there are constraints.
    static_cast<CXTPPropertyGridItemEnum*>(item)->SetEnum(value);
    return item;
  };

  // The order of these calls is the order of the items on the grid.
  if (money) {
    m_pItemPlanDate = date(u"plan.date", u"Plan Date");
    m_pItemPayDate = date(u"pay.date", u"Pay Date");
    m_pItemIncomeType = choice(u"income.type.list", u"IN/OUT Type", 1, kInOutChoices, std::size(kInOutChoices));
    m_pItemCategory = choice(u"category", u"Category", 0, kInOutChoices, std::size(kInOutChoices));
    m_pItemTitle = text(u"title", u"Title");
    m_pItemDescription = text(u"description", u"Description");
    m_pItemMoney = text(u"money", u"Money");
    m_pItemRemainder = text(u"remainder", u"Remainder");
    m_pItemStoreName = text(u"store.name", u"Store Name");
    m_pItemStoreBiznum = text(u"biz.num", u"Store Biznum");
    m_pItemTax = text(u"tax", u"Tax");
    m_pItemFavor = choice(u"is.favor", u"Is favor", 0, kYesNoChoices, std::size(kYesNoChoices));
    m_pItemTaxIncluded = choice(u"tax.included", u"Tax Included", 0, kYesNoChoices, std::size(kYesNoChoices));
    m_pItemCardNum = text(u"card.number", u"Card Number");
  } else {
    m_pItemName = text(u"name", u"Name");
    m_pItemBizNum = text(u"biz.num", u"Biznum");
    m_pItemCeo = text(u"ceo.name", u"Ceo name");
    m_pItemTel = text(u"tel", u"Telephone");
    m_pItemAddress = text(u"adderss", u"Address");
    m_pItemClientDesc = text(u"description", u"Description");
    m_pItemCountry = choice(u"country.code", u"Country Code", 0, kCountryChoices, std::size(kCountryChoices));
    m_pItemClientFavor = choice(u"is.favor", u"Is favor", 0, kYesNoChoices, std::size(kYesNoChoices));
  }
  m_pCategory->Expand();
}

// The plan date item stands for the whole money set, since BuildItems creates them together: if it
// is null, or there is no source row, the items keep their starting values.
void CDataInputDlg::FillFromSource(CMoneyRptCtlRecord* source) {
  if (!source || !m_pItemPlanDate) return;
  SYSTEMTIME st{};
  source->GetPlanDate(st);
  static_cast<CXTPPropertyGridItemDate*>(m_pItemPlanDate)->SetDate(DateOf(st));
  // Cleared again so that nothing of the plan date can carry over into the pay date.
  st = SYSTEMTIME{};
  source->GetPayDate(st);
  static_cast<CXTPPropertyGridItemDate*>(m_pItemPayDate)->SetDate(DateOf(st));
  static_cast<CXTPPropertyGridItemEnum*>(m_pItemIncomeType)->SetEnum(static_cast<int>(source->GetIncomeType()));
  static_cast<CXTPPropertyGridItemEnum*>(m_pItemCategory)->SetEnum(static_cast<int>(source->GetCateIdx()));
  m_pItemTitle->SetValue(source->GetTitle());
  m_pItemDescription->SetValue(source->GetDescription());
  // The exact amounts, so that saving an unchanged edit keeps them.
  m_pItemMoney->SetValue(CString(platform::Utf8ToWide(MilliToText(source->GetOutlayMilli())).c_str()));
  // The remainder comes as a double, so it is first brought to thousandths and then written by the
  // same routine as the outlay; 12.5 passes through as 12500.
  m_pItemRemainder->SetValue(CString(platform::Utf8ToWide(MilliToText(DoubleToMilli(source->GetRemainder()))).c_str()));
  m_pItemStoreName->SetValue(source->GetStoreName());
  m_pItemStoreBiznum->SetValue(source->GetStoreBiznum());
  CString tax;
  // The cast gives Format exactly the argument type that %lld reads.
  tax.Format(u"%lld", static_cast<long long>(source->GetTax()));
  m_pItemTax->SetValue(tax);
  static_cast<CXTPPropertyGridItemEnum*>(m_pItemTaxIncluded)->SetEnum(source->GetTaxIncluded());
  m_pItemCardNum->SetValue(source->GetCardNum());
}

// Passes everything on unchanged; the grid's own notification is a separate message, handled in
// WindowProc.
BOOL CDataInputDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}

// Grid notifications end here with 0, whatever their kind, and do not reach the base class; all
// other messages do. Only a changed value of the store-name item in money mode starts the lookup,
// and lParam is merely compared as a pointer.
LRESULT CDataInputDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == XTPWM_PROPERTYGRID_NOTIFY) {
    if (wParam == XTP_PGN_ITEMVALUE_CHANGED && m_nMode == kModeMoney && m_pItemStoreName &&
        reinterpret_cast<CXTPPropertyGridItem*>(lParam) == m_pItemStoreName)
      LookUpStore();
    return 0;
  }
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

// Replaces the typed store name and business number with those of the member found. A name outside
// the length limits, or missing settings, skips the request but ends in the same "not exist"
// message, because found is still 0: a name of 3 characters is refused without any call.
void CDataInputDlg::LookUpStore() {
  if (!m_pItemStoreName) return;
  const CString name = m_pItemStoreName->GetValue();
  int found = 0;
  TCHAR uid[kMemberTextCapacity] = {};
  TCHAR foundName[kMemberTextCapacity] = {};
  TCHAR regNum[kMemberTextCapacity] = {};
  if (name.GetLength() >= kStoreNameMin && name.GetLength() <= kStoreNameMax && m_pSettings) {
    BYTE pos = 0, level = 0;
    int code = -1;
    TCHAR message[kMemberTextCapacity] = {};
    // Without a login the request goes out with company 0.
    const int company = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
    GfxLoginIdExistCheck(nullptr, m_pSettings, m_pLogin, 5, 1, 0, company, 0, 0, name, uid, foundName, regNum, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kStoreCheckKind, 0, 0, 0, &found, &pos,
                         &level, &code, message, nullptr);
  }
  // Returning here also leaves the business number as it was; both items change only on a hit.
  if (found < 1) {
    // Nothing found (or no answer): the entered text stays.
    CString text;
    text.Format(Keyword(u"client.not.exist.fmt", u"User(%s) Not Exist").GetString(), Shown(name).GetString());
    MessageBox(text, u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  m_pItemStoreName->SetValue(foundName);
  if (m_pItemStoreBiznum) m_pItemStoreBiznum->SetValue(regNum);
}

// A missing item counts as accepted and leaves *milli alone, so the caller must give it a starting
// value. On a refusal the message names the item by its caption and shows the shortened text.
BOOL CDataInputDlg::ReadAmountItem(CXTPPropertyGridItem* item, int64_t* milli) {
  if (!item) return TRUE;
  const CString value = item->GetValue();
  if (ReadDialogAmount(value, milli)) return TRUE;
  CString text;
  text.Format(Keyword(u"money.amount.invalid.fmt", u"%s: not an amount (%s). Please check it!").GetString(),
              item->GetCaption().GetString(), Shown(value).GetString());
  MessageBox(text, u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  return FALSE;
}

// Client mode needs only a name, money mode a title and an amount other than zero. The fields are
// filled before that last test, so they may hold refused input and are meaningful only once this
// has returned TRUE.
BOOL CDataInputDlg::ReadResults() {
  if (m_nMode == kModeClient) {
    m_strName = m_pItemName ? m_pItemName->GetValue() : CString();
    m_strBizNum = m_pItemBizNum ? m_pItemBizNum->GetValue() : CString();
    m_strCeo = m_pItemCeo ? m_pItemCeo->GetValue() : CString();
    m_strTel = m_pItemTel ? m_pItemTel->GetValue() : CString();
    m_strAddress = m_pItemAddress ? m_pItemAddress->GetValue() : CString();
    m_strClientDesc = m_pItemClientDesc ? m_pItemClientDesc->GetValue() : CString();
    // The number fields keep their earlier value when their item is missing, whereas the text
    // fields above become empty.
    if (m_pItemCountry)
      m_nCountryCode = static_cast<DWORD>(static_cast<CXTPPropertyGridItemEnum*>(m_pItemCountry)->GetEnum());
    if (m_pItemClientFavor) m_nFavor = static_cast<CXTPPropertyGridItemEnum*>(m_pItemClientFavor)->GetEnum();
    if (!m_strName.IsEmpty()) return TRUE;
    MessageBox(Keyword(u"warning.data.comfirm", u"Incorrect data. Please check it!"), u"INFORMATION",
               MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  // The amounts first: a text that is no amount keeps the dialog open with
  // its own message.
  int64_t money = 0, remainder = 0;
  // Both amounts go into locals first, so a bad one leaves every result field untouched. The
  // remainder is not read when the money text is refused, so the user sees one message at a time.
  if (!ReadAmountItem(m_pItemMoney, &money) || !ReadAmountItem(m_pItemRemainder, &remainder)) return FALSE;
  m_llMoney = money;
  m_llRemainder = remainder;
  if (m_pItemPlanDate) m_dtPlan = static_cast<CXTPPropertyGridItemDate*>(m_pItemPlanDate)->GetDate();
  if (m_pItemPayDate) m_dtPay = static_cast<CXTPPropertyGridItemDate*>(m_pItemPayDate)->GetDate();
  if (m_pItemIncomeType)
    m_nIncomeType = static_cast<DWORD>(static_cast<CXTPPropertyGridItemEnum*>(m_pItemIncomeType)->GetEnum());
  if (m_pItemCategory)
    m_nCategory = static_cast<DWORD>(static_cast<CXTPPropertyGridItemEnum*>(m_pItemCategory)->GetEnum());
  m_strTitle = m_pItemTitle ? m_pItemTitle->GetValue() : CString();
  m_strDescription = m_pItemDescription ? m_pItemDescription->GetValue() : CString();
  m_strStoreName = m_pItemStoreName ? m_pItemStoreName->GetValue() : CString();
  m_strStoreBiznum = m_pItemStoreBiznum ? m_pItemStoreBiznum->GetValue() : CString();
  if (m_pItemTaxIncluded) m_nTaxIncluded = static_cast<CXTPPropertyGridItemEnum*>(m_pItemTaxIncluded)->GetEnum();
  m_strCardNum = m_pItemCardNum ? m_pItemCardNum->GetValue() : CString();
  // This test refuses only an amount of exactly zero, not a negative one, and the remainder may be
  // zero.
  if (!m_strTitle.IsEmpty() && m_llMoney != 0) return TRUE;
  MessageBox(Keyword(u"warning.data.comfirm", u"Fill full data. Please!"), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  return FALSE;
}

// Runs in three steps: close the open editor, ask for confirmation, read the items. Answering No
// or failing ReadResults leaves the dialog open with the entries still in the grid.
void CDataInputDlg::OnOK() {
  // An editor still open gives its text to the item first.
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->GetGridView().EndEdit(TRUE);
  if (MessageBox(Keyword(u"save.confirm", u"Do you want to save?"), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (ReadResults()) EndDialog(IDOK);
}

// Closes without reading the items. An earlier refused OK may already have changed the result
// fields, so callers should use them only after IDOK.
void CDataInputDlg::OnCancel() { EndDialog(IDCANCEL); }

}  // namespace quordel
