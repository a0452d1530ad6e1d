#pragma once
// gelphin::CUserJoinDlg: the form in which a manager enters a person or an
// organisation of the company (company, login, contact, address, bank,
// payment, location, logo and product data) on one property grid in a tab
// page. The caller names the kind of entry (m_nFormKind: 1 user, 2 employee,
// 3 company, 4 client company, 5 branch, 6 department; others show as an
// error kind) and the member index (0: new). The join button hands kinds up to
// 6 to the company join-or-update service (managers only) and checks and hands
// the other kinds to the member join-or-update service; the in-place buttons
// of Nick Name, Employee Number, Login ID and Business Number check the
// identifier for duplicates.
//
//   gelphin::CUserJoinDlg dlg(view, nullptr, settings, user);
//   dlg.m_nFormKind = 2;
//   if (dlg.DoModal() == IDOK && !dlg.m_bFailed) add(dlg.m_strDisplayName, dlg.m_strLoginId);
//
// The password items are drawn and edited masked; the form's secrets are
// never logged. UI thread only; the service calls block it.
#include <bitset>

#include "db_view_base.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "xtp_resize_dialog.h"

struct app_run_setting_s;
struct login_info_s;
class CXTPPropertyGrid;
class CXTPPropertyGridItem;

namespace gelphin {

#define IDD_GELPHIN_USER_JOIN_DLG 2010
#define IDC_GELPHIN_USER_JOIN_TAB 906
#define IDC_GELPHIN_USER_JOIN_GRID 365
#define IDC_GELPHIN_USER_JOIN_BTN 366
#define IDB_GELPHIN_USER_JOIN_TABS 2700

class CUserJoinDlg : public CXTPResizeDialog {
 public:
  // Form kinds.
  enum { kKindUser = 1, kKindEmployee, kKindCompany, kKindClientCompany, kKindBranch, kKindDepartment };
  // Identifiers of the items with a duplicate-check button.
  enum { kIdCompanyId = 1, kIdNickName = 6, kIdEmployeeNum = 7, kIdLoginId = 8, kIdBizNum = 12 };
  // Identifiers of the items the submission reads back.
  enum { kIdUserName = 5, kIdPassword = 9, kIdTel = 16, kIdMobile = 17, kIdEmail = 18 };
  static constexpr int kItemCount = 36;
  static constexpr int kManagerLevel = 80;

  // `owner`: the user view (texts, language); `companion`: a window kept at the
  // dialog's left edge, or null; `settings` and `user` go to the services.
  CUserJoinDlg(CDbViewBase* owner, CWnd* companion, app_run_setting_s* settings, login_info_s* user,
               CWnd* parent = nullptr);
  ~CUserJoinDlg() override;

  CXTPPropertyGrid* GetPropertyGrid() const { return m_pGrid; }
  CXTPTabControl& GetTabCtrl() { return m_wndTab; }
  // The item with this identifier (1 to 36); null before the grid is filled.
  CXTPPropertyGridItem* GetItem(int id) const { return id >= 1 && id <= kItemCount ? m_pItems[id] : nullptr; }
  // The category rows, in the order they are created (0 company ... 8 product).
  CXTPPropertyGridItem* GetCategory(int index) const { return index >= 0 && index < 9 ? m_pCategories[index] : nullptr; }
  // The title text of the form kind (keys "user" ... "department", "error").
  CString KindTitle() const;

  // The grid's notifications: value changes keep the change mask, in-place
  // buttons run the duplicate check.
  void OnGridNotify(UINT code, CXTPPropertyGridItem* item);
  // The duplicate check of the item's value; the found member goes to m_nDupCheckIdx.
  void CheckDuplicate(CXTPPropertyGridItem* item);
  // The join button (control 366).
  void OnJoin();
  // The member checks and the member service; TRUE when the service took the
  // entry. With `messages` the outcome is shown in a message box.
  BOOL SubmitMember(BOOL messages);

  CDbViewBase* m_pOwner;
  CWnd* m_pCompanion;
  app_run_setting_s* m_pSettings;
  login_info_s* m_pUser;

  int m_nFormKind = 0;
  int m_nMemberIdx = 0;
  // Set when the company service did not take the entry.
  BYTE m_bFailed = 0;
  // Identifiers of the changed items OR-ed together (1 for an item without one).
  UINT m_nChangeMask = 0;
  // The member that holds the last checked identifier; -1 before any check.
  int m_nDupCheckIdx = -1;

  CString m_strCompanyId, m_strCompanyName, m_strCeoName, m_strHomepage, m_strBizNum, m_strBizCategory, m_strBizItem;
  CString m_strUserName, m_strNickName, m_strEmployeeNum, m_strLoginId, m_strPassword, m_strPasswordConfirm, m_strMemo;
  CString m_strInlineTel, m_strTel, m_strMobile, m_strEmail, m_strFax;
  CString m_strPostalCode, m_strAddress, m_strDetailAddress;
  CString m_strBankPlace, m_strBankName, m_strBankNumber, m_strBankOwner;
  CString m_strPaypalAccount, m_strKcpAccount, m_strKcpToken;
  double m_dLongitude = 0, m_dLatitude = 0;
  CString m_strLogoFile, m_strSignatureFile, m_strMapImageFile;
  CString m_strProductLocale, m_strProductEnglish;
  // Handed to the company service, not shown.
  CString m_strSector, m_strCompanyTitle, m_strBrandName, m_strEnglishName, m_strCorpNum;
  CString m_strBizLicenseImg, m_strCorpLicenseImg, m_strBankBookImg;
  int m_nValid = 1, m_nDeleted = 0;
  // The user name as it was when the member service took the entry.
  CString m_strDisplayName;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}  // Enter does not end the form
  void OnCancel() override;
  void DoDataExchange(CDataExchange*) override {}
  void OnSize(UINT type, int cx, int cy) override;
  void OnMove(int x, int y) override;
  void OnLButtonDown(UINT flags, CPoint point) override;

 private:
  void FillGrid();
  void ApplyKindVisibility();
  void PlaceButtons();
  void CompanyJoin();
  int ShowBox(const CString& text, LPCTSTR caption, UINT type);
  CString Text(LPCTSTR key, LPCTSTR english, LPCTSTR korean) const;

  CXTPTabControl m_wndTab;
  CXTPPropertyGrid* m_pGrid = nullptr;  // one per window, deleted with the dialog
  CXTPPropertyGridItem* m_pItems[kItemCount + 1] = {};
  CXTPPropertyGridItem* m_pCategories[9] = {};
  // Items whose value differs from their default (the change mask is made of them).
  std::bitset<kItemCount + 1> m_changed;
};

}  // namespace gelphin
