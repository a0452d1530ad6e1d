#pragma once
// Quordel's money data input dialog (its own class; the framework has a
// different CDataInputDlg): one property grid that edits one money record
// (mode 1, the view's command 578) or takes a new client (mode 2, command
// 558). The view sets the mode, the new flag and, for an edit, its source row
// before DoModal and reads the results after IDOK. The dialog itself sends
// only the store lookup of the store-name item. UI thread only.
#include <cstdint>

#include "base_views.h"
#include "business_records.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "xtp_resize_dialog.h"

struct app_run_setting_s;
class CXTPPropertyGrid;
class CXTPPropertyGridItem;

namespace quordel {

class CQuordelView;

inline constexpr UINT kDataInputTemplate = 1754;
inline constexpr UINT kDataInputGridId = 365;
inline constexpr int kModeMoney = 1;
inline constexpr int kModeClient = 2;

class CDataInputDlg : public CXTPResizeDialog {
 public:
  CDataInputDlg(CQuordelView* view, app_run_setting_s* settings, login_info_s* login);
  // The same dialog over any view base that answers the keyword texts
  // (`texts`, may be null: the defaults), owned by `parent`.
  CDataInputDlg(CDbViewBase* texts, CWnd* parent, app_run_setting_s* settings, login_info_s* login);
  ~CDataInputDlg() override;

  // The modeless form from the dialog's template (1754 unless given).
  using CXTPResizeDialog::Create;
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The store lookup after the store-name item changed (money mode).
  virtual void LookUpStore();
  // The items of the mode, under one expanded category.
  virtual void BuildItems();
  // Money mode, editing: the items from the source row.
  virtual void FillFromSource(CMoneyRptCtlRecord* source);
  // Reads the items into the results; TRUE when they are accepted.
  virtual BOOL ReadResults();
  // The amount text of `item` in thousandths; a text that is no amount is
  // refused with a message (FALSE, *milli untouched).
  virtual BOOL ReadAmountItem(CXTPPropertyGridItem* item, int64_t* milli);
  virtual CString Keyword(const char16_t* key, const char16_t* english);

  CQuordelView* m_pView = nullptr;
  CDbViewBase* m_pTexts = nullptr;  // the view base the keywords come from
  app_run_setting_s* m_pSettings;
  login_info_s* m_pLogin;
  int m_nMode = kModeMoney;
  int m_bNew = 1;
  CMoneyRptCtlRecord* m_pSource = nullptr;  // the row an edit starts from (the view's)
  CXTPPropertyGrid* m_pGrid = nullptr;      // one per window, deleted with the dialog
  CXTPPropertyGridItem* m_pCategory = nullptr;

  // Items, money mode.
  CXTPPropertyGridItem* m_pItemPlanDate = nullptr;
  CXTPPropertyGridItem* m_pItemPayDate = nullptr;
  CXTPPropertyGridItem* m_pItemIncomeType = nullptr;
  CXTPPropertyGridItem* m_pItemCategory = nullptr;
  CXTPPropertyGridItem* m_pItemTitle = nullptr;
  CXTPPropertyGridItem* m_pItemDescription = nullptr;
  CXTPPropertyGridItem* m_pItemMoney = nullptr;
  CXTPPropertyGridItem* m_pItemRemainder = nullptr;
  CXTPPropertyGridItem* m_pItemStoreName = nullptr;
  CXTPPropertyGridItem* m_pItemStoreBiznum = nullptr;
  CXTPPropertyGridItem* m_pItemTax = nullptr;
  CXTPPropertyGridItem* m_pItemFavor = nullptr;
  CXTPPropertyGridItem* m_pItemTaxIncluded = nullptr;
  CXTPPropertyGridItem* m_pItemCardNum = nullptr;
  // Items, client mode.
  CXTPPropertyGridItem* m_pItemName = nullptr;
  CXTPPropertyGridItem* m_pItemBizNum = nullptr;
  CXTPPropertyGridItem* m_pItemCeo = nullptr;
  CXTPPropertyGridItem* m_pItemTel = nullptr;
  CXTPPropertyGridItem* m_pItemAddress = nullptr;
  CXTPPropertyGridItem* m_pItemClientDesc = nullptr;
  CXTPPropertyGridItem* m_pItemCountry = nullptr;
  CXTPPropertyGridItem* m_pItemClientFavor = nullptr;

  // Results, money mode (amounts in thousandths).
  COleDateTime m_dtPlan;
  COleDateTime m_dtPay;
  DWORD m_nIncomeType = 1;
  DWORD m_nCategory = 0;
  CString m_strTitle;
  CString m_strDescription;
  int64_t m_llMoney = 0;
  int64_t m_llRemainder = 0;
  CString m_strStoreName;
  CString m_strStoreBiznum;
  int m_nTaxIncluded = 0;
  CString m_strCardNum;
  // Results, client mode.
  CString m_strName;
  CString m_strBizNum;
  CString m_strCeo;
  CString m_strTel;
  CString m_strAddress;
  CString m_strClientDesc;
  DWORD m_nCountryCode = 0;
  int m_nFavor = 0;
};

}  // namespace quordel
