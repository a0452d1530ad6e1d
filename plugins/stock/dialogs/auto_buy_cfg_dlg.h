#pragma once
// The auto-buy settings window.
#include <string>
#include <vector>

#include "button_st.h"
#include "condition_hits.h"
#include "dialogs/stock_hidden_dlg.h"
#include "platform/kits/propgrid/propgrid.h"
#include "xtp_resize_dialog.h"
struct sqlite3;
struct stock_option_s;
struct login_info_s;
struct app_run_setting_s;
class CStockView;

// Controls of template 1283.
#define IDC_AUTO_BUY_CFG_GRID 365
#define IDC_AUTO_BUY_CFG_SAVE 386
#define IDC_AUTO_BUY_CFG_COUNTDOWN 1305

// The automatic buyer's settings: amounts, times and the buy-condition slots
// of the options record in one property grid, with a save button.
class CAutoBuyCfgDlg : public CXTPResizeDialog {
 public:
  CAutoBuyCfgDlg();
  // Everything but the parent is lent: the window never frees it.
  CAutoBuyCfgDlg(CWnd* parent, CStockView* view, sqlite3* db, login_info_s* login, app_run_setting_s* settings,
                 const ConditionNameMap* names, stock_option_s* options);
  ~CAutoBuyCfgDlg() override;
  // Creates the window from template 1283 over `parent`, hidden.
  virtual BOOL CreateHidden(CWnd* parent);
  // ShowDialog(null, not modal) or HideDialog(FALSE).
  virtual void Show(BOOL show);
  virtual BOOL IsShown() const;
  // Lends the record and database (the view's set-up and show operation).
  virtual void SetOptions(stock_option_s* options, sqlite3* db);
  // Rebuilds the grid; a given map replaces the remembered one.
  virtual void ResetPropertyGrid(const ConditionNameMap* names);
  // Refills the four buy-condition items (a given map replaces the
  // remembered one); returns the number of conditions.
  virtual int UpdateConditionItems(const ConditionNameMap* names);
  virtual void SetOwnerWnd(CWnd* owner, BOOL modal);
  // 0 without a modal loop, else the loop's result.
  virtual int ShowDialog(CWnd* owner, BOOL modal);
  // Re-enables the owner, ends a modal loop, hides (or destroys) the window.
  virtual void HideDialog(BOOL destroy = FALSE);
  // 1 when the row was stored (or without a database); `message` gets the summary.
  virtual int SaveSettings(std::u16string* message);
  // Button 386.
  virtual void OnSaveSettings();
  // The save's steps after the busy check.
  virtual void SaveAndApply();
  // A grid item changed its value (the item wrote its field already).
  virtual void OnGridValueChanged(CXTPPropertyGridItem* item);
  // The credit, log and amount-limit items take the record's values again.
  virtual void RefreshShownItems();

  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;

  CStockView* m_pView = nullptr;
  sqlite3* m_pDb = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pAppSetting = nullptr;
  const ConditionNameMap* m_pConditionNames = nullptr;
  stock_option_s* m_pOptions = nullptr;
  CXTPPropertyGrid m_wndGrid;  // 365
  CButtonST m_btnSave;         // 386
  // Null until built.
  CXTPPropertyGridItem* m_pBuyEqItems[4] = {};
  CXTPPropertyGridItem* m_pCreditItem = nullptr;
  CXTPPropertyGridItem* m_pLogItem = nullptr;
  CXTPPropertyGridItem* m_pItemLimitItem = nullptr;
  CXTPPropertyGridItem* m_pDayLimitItem = nullptr;
  CWnd* m_pOwnerWnd = nullptr;
  BOOL m_bModal = FALSE;
  BYTE m_bMayShow = 1;
  UINT_PTR m_nCountdownTimer = 0;
  // Set while a save runs (its questions and messages): a second click waits.
  BYTE m_bSaving = 0;
  int m_nCountdown = 0;
};
