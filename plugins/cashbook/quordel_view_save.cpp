// The cash book view's saves and deletes: the save-all command with its
// question, a new client and an edited money row from the entry dialog, and
// the deletion of the selected rows. The forms and posts are CMoneyBook's
// (money_book_save.cpp).
#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include <string>

#include "data_input_dlg.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "quordel_view.h"

namespace quordel {
namespace {

// libcurl's global state for the length of one command.
struct CurlGlobal {
  // Each curl_global_init needs one curl_global_cleanup, so the pair is tied to an object's
  // lifetime and an early return cannot skip the second half.
  CurlGlobal() { curl_global_init(CURL_GLOBAL_ALL); }
  ~CurlGlobal() { curl_global_cleanup(); }
  // A copy would run the cleanup twice for one init.
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
};

// Both members go to Keyword together. Where the text is a format, its %d places are filled by
// position, so a changed text must keep their number and order.
struct Text {
  const char16_t* key;
  const char16_t* english;
};
constexpr Text kNothingChanged{u"nothing.changed", u"Nothing changed"};
// Filled with left, right, added, updated. One changed client and three money rows, two of them
// new, give 1, 3, 2, 1.
constexpr Text kSaveChanged{
    u"save.changed",
    u"Do you want to save changes ? \nLeft Modified : %d\nRight Changed = %d(Add : %d, Update : "
    u"%d)\n You can save changed items all at once.You don't need to save every time.  Do you "
    u"still want to save?"};
constexpr Text kSaveFailed{u"save.failed.fmt", u"Failed to save (failed: %d, code: %d)"};
constexpr Text kSaveSuccess{u"save.success.fmt", u"Successfully saved (success: %d, failed: %d)"};
constexpr Text kNothingSelected{u"nothing.selected", u"Nothing Seleted"};
constexpr Text kOverSelected{u"over.selected", u"Can not select over 1 item"};
constexpr Text kSaveError{u"save.error", u"Can not save your edit. Please check again."};
constexpr Text kSaveOk{u"save.ok", u"Save your edit succeed!"};
constexpr Text kDeleteConfirm{u"delete.confirm.fmt", u"Delete %d selected items?"};
constexpr Text kErrorDeleted{u"error.deleted", u"Can not delete."};
constexpr Text kNothingDeleted{u"nothing.deleted.fmt", u"Nothing Deleted (Skipped : %d)"};
constexpr Text kItemDeleted{u"item.deleted.fmt", u"Item Deleted : %d (SKipped : %d, Failed : %d)"};

constexpr UINT kErrorBox = MB_OK | MB_ICONSTOP;
constexpr UINT kInfoBox = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;

// A list without a selection object counts as 0 selected, so callers need no null check of their
// own.
int SelectedCount(CMyReportCtrl& list) {
  CXTPReportSelectedRows* rows = list.GetSelectedRows();
  return rows ? rows->GetCount() : 0;
}

// A date of the dialog when it holds one: a valid value after 1900 (the
// zero value, 1899-12-30, is no date). Else all zero.
bool DialogDate(const COleDateTime& value, SYSTEMTIME* out) {
  *out = SYSTEMTIME{};
  if (value.GetStatus() != COleDateTime::valid || value.GetYear() <= 1900) return false;
  // If the conversion fails, the output is cleared again below, so a false result comes with an
  // all-zero date and not a half-written one.
  if (value.GetAsSystemTime(*out)) return true;
  *out = SYSTEMTIME{};
  return false;
}

}  // namespace

// When a hook is set, it replaces the modal loop: it gets the prepared dialog, may fill its
// members, and its return value is taken as the dialog's answer.
INT_PTR CQuordelView::RunDataInputDialog(CDataInputDlg& dlg) {
  if (m_pfnDataInputHook) return m_pfnDataInputHook(m_pDataInputHookContext, dlg);
  return dlg.DoModal();
}

void CQuordelView::OnSaveCommand() {
  // The row builders take m_pBookLogin, so it is brought up to date before any work. A null view
  // pointer keeps the login used before. The other commands start the same way.
  if (m_pLogin) m_pBookLogin = m_pLogin;
  if (m_pAppSettings) m_pBookSettings = m_pAppSettings;
  const int left = m_wndClients.GetModifiedCount();
  int added = 0, updated = 0;
  // The result is the total for the money list; the two pointers receive its split into new and
  // changed rows.
  const int right = m_wndMoney.GetModifiedCount(&added, &updated);
  // The sum is tested, so a change in either list alone is enough to go on.
  if (left + right < 1) {
    ::MessageBox(m_hWnd, Keyword(kNothingChanged.key, kNothingChanged.english).GetString(), u"ERROR", kErrorBox);
    return;
  }
  const std::u16string ask =
      platform::StrFormatT(Keyword(kSaveChanged.key, kSaveChanged.english).GetString(), left, right, added, updated);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", kQuestionBox) != IDYES) return;
  // Created only after Yes, so a refused question never touches libcurl. It stays alive through
  // the closing message and is cleaned up on return.
  CurlGlobal curl;
  const int saved = SaveAllChanges();
  if (saved < 1) {
    const std::u16string text = platform::StrFormatT(Keyword(kSaveFailed.key, kSaveFailed.english).GetString(), 0, 0);
    ::MessageBox(m_hWnd, text.c_str(), u"ERROR", kErrorBox);
  } else {
    const std::u16string text =
        platform::StrFormatT(Keyword(kSaveSuccess.key, kSaveSuccess.english).GetString(), saved, 0);
    ::MessageBox(m_hWnd, text.c_str(), u"INFORMATION", kInfoBox);
  }
}

// m_nClickedList decides which list loses rows: the clients' id picks the clients, and every other
// value, -1 included, picks the money list. Each way out sets it back to -1, so an old click
// cannot steer the next delete.
void CQuordelView::OnDeleteCommand() {
  if (m_pLogin) m_pBookLogin = m_pLogin;
  if (m_pAppSettings) m_pBookSettings = m_pAppSettings;
  const bool clients = m_nClickedList == static_cast<int>(kClientsListId);
  CMyReportCtrl& list = clients ? m_wndClients : m_wndMoney;
  const int selected = SelectedCount(list);
  if (selected < 1) {
    ::MessageBox(m_hWnd, Keyword(kNothingSelected.key, kNothingSelected.english).GetString(), u"ERROR", kErrorBox);
    m_nClickedList = -1;
    return;
  }
  const std::u16string ask =
      platform::StrFormatT(Keyword(kDeleteConfirm.key, kDeleteConfirm.english).GetString(), selected);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", kQuestionBox) != IDYES) {
    m_nClickedList = -1;
    return;
  }
  CurlGlobal curl;
  int failed = 0;
  // The list id and the position number must name the same list: 2 goes with the clients, 1 with
  // money. The count of failed rows comes back through the last argument.
  const int deleted = DeleteRowsByControl(clients ? kClientsListId : kMoneyListId, clients ? 2 : 1, kKeyCell, &failed);
  if (deleted <= 0) {
    const std::u16string text =
        clients ? std::u16string(Keyword(kErrorDeleted.key, kErrorDeleted.english).GetString())
                : platform::StrFormatT(Keyword(kNothingDeleted.key, kNothingDeleted.english).GetString(), 0);
    ::MessageBox(m_hWnd, text.c_str(), u"ERROR", kErrorBox);
  } else {
    // Refreshes before the message, so the lists are already reloaded while the result is on
    // screen. When nothing was deleted they are left alone.
    RefreshAllData();
    const std::u16string text =
        platform::StrFormatT(Keyword(kItemDeleted.key, kItemDeleted.english).GetString(), deleted, 0, failed);
    ::MessageBox(m_hWnd, text.c_str(), u"INFORMATION", kInfoBox);
  }
  m_nClickedList = -1;
}

// Runs the dialog for a new client, copies its fields into a row, uploads that row and shows it in
// the list only if the upload succeeded.
void CQuordelView::OnAddClientCommand() {
  if (m_pLogin) m_pBookLogin = m_pLogin;
  if (m_pAppSettings) m_pBookSettings = m_pAppSettings;
  CDataInputDlg dlg(this, m_pAppSettings, m_pLogin);
  dlg.m_nMode = kModeClient;
  dlg.m_bNew = 1;
  dlg.m_pSource = nullptr;
  // Any answer but OK leaves before a row is allocated or libcurl is started, so there is nothing
  // to undo.
  if (RunDataInputDialog(dlg) != IDOK) return;
  NewClient values;
  values.name = dlg.m_strName;
  values.bizNum = dlg.m_strBizNum;
  values.ceo = dlg.m_strCeo;
  values.tel = dlg.m_strTel;
  values.address = dlg.m_strAddress;
  values.description = dlg.m_strClientDesc;
  values.countryCode = dlg.m_nCountryCode;
  values.favor = dlg.m_nFavor;
  CClientsRptCtlRecord* row = MakeNewClientRow(values, m_pBookLogin, m_nSelType);
  CurlGlobal curl;
  // The row belongs to this method until AddRecord hands it to the list. After that it must not be
  // deleted here; on a failed upload nobody else holds it, so it is.
  if (UploadClientRow(&m_wndClients, 1, 0, 0, row, TRUE, -1, -1, -1, -1, nullptr, nullptr) > 0) {
    m_wndClients.AddRecord(row);
    m_wndClients.Populate();
  } else {
    delete row;
  }
}

void CQuordelView::OnEditMoneyCommand() {
  if (m_pLogin) m_pBookLogin = m_pLogin;
  if (m_pAppSettings) m_pBookSettings = m_pAppSettings;
  // Exactly one row can be edited: none and several are refused with different messages before the
  // dialog is built.
  CXTPReportSelectedRows* rows = m_wndMoney.GetSelectedRows();
  const int selected = rows ? rows->GetCount() : 0;
  if (selected < 1) {
    ::MessageBox(m_hWnd, Keyword(kNothingSelected.key, kNothingSelected.english).GetString(), u"ERROR", kErrorBox);
    return;
  }
  if (selected > 1) {
    ::MessageBox(m_hWnd, Keyword(kOverSelected.key, kOverSelected.english).GetString(), u"ERROR", kErrorBox);
    return;
  }
  CXTPReportRow* selectedRow = rows->GetAt(0);
  // A selected row without a record, or with one of another type, gives null and is treated as
  // nothing selected.
  auto* source = selectedRow ? dynamic_cast<CMoneyRptCtlRecord*>(selectedRow->GetRecord()) : nullptr;
  if (!source) {
    ::MessageBox(m_hWnd, Keyword(kNothingSelected.key, kNothingSelected.english).GetString(), u"ERROR", kErrorBox);
    return;
  }
  // Set only while the dialog runs and cleared before the answer is looked at, so a cancel leaves
  // no pointer to a row that a later refresh may free.
  m_pEditSource = source;
  CDataInputDlg dlg(this, m_pAppSettings, m_pLogin);
  dlg.m_nMode = kModeMoney;
  dlg.m_bNew = 0;
  dlg.m_pSource = source;
  const INT_PTR answer = RunDataInputDialog(dlg);
  m_pEditSource = nullptr;
  if (answer != IDOK) return;
  EditedMoney values;
  values.hasPlan = DialogDate(dlg.m_dtPlan, &values.plan);
  values.hasPay = DialogDate(dlg.m_dtPay, &values.pay);
  values.incomeType = dlg.m_nIncomeType;
  values.category = dlg.m_nCategory;
  values.title = dlg.m_strTitle;
  values.description = dlg.m_strDescription;
  // Both amounts are whole thousandths: 12000.7 in the dialog arrives as 12000700.
  values.money = dlg.m_llMoney;
  values.remainder = dlg.m_llRemainder;
  values.storeName = dlg.m_strStoreName;
  values.storeBiznum = dlg.m_strStoreBiznum;
  values.taxIncluded = dlg.m_nTaxIncluded;
  values.cardNum = dlg.m_strCardNum;
  CMoneyRptCtlRecord* row = MakeEditedMoneyRow(source, values, m_pBookLogin, m_nSelType);
  CurlGlobal curl;
  // The result is kept in a variable because the row is deleted before the message is chosen. The
  // list never receives this row, so it is deleted on success and failure alike.
  const int saved = UploadMoneyRow(&m_wndMoney, 1, 0, row->GetOutlayIdx(), row, TRUE, -1, -1, -1, -1, nullptr, nullptr);
  // The temporary row goes; the list shows the change after its next fetch.
  delete row;
  if (saved <= 0)
    ::MessageBox(m_hWnd, Keyword(kSaveError.key, kSaveError.english).GetString(), u"ERROR", kErrorBox);
  else
    ::MessageBox(m_hWnd, Keyword(kSaveOk.key, kSaveOk.english).GetString(), u"INFORMATION", kInfoBox);
}

}  // namespace quordel
