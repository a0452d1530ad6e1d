#pragma once
// The trading settings window.
#include <string>
#include <vector>

#include "button_st.h"
#include "condition_hits.h"
#include "dialogs/stock_hidden_dlg.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "stock_cfg_grid_rules.h"
#include "xtp_resize_dialog.h"
struct sqlite3;
struct stock_option_s;
struct login_info_s;
struct app_run_setting_s;
class CStockView;

// Controls of template 3170 and the children the window makes itself.
#define IDC_STOCK_CFG_SAVE 386
#define IDC_STOCK_CFG_COUNTDOWN 1305
#define IDC_STOCK_CFG_TAB 1318
#define IDC_STOCK_CFG_GRID 365
#define IDI_STOCK_CFG_SAVE 1285

// The stock settings: the view's stock options and settings database.
class CStockCfgDlg : public CXTPResizeDialog {
 public:
  CStockCfgDlg();
  virtual void SetOptions(stock_option_s* options, sqlite3* db);
  stock_option_s* m_pOptions = nullptr;
  sqlite3* m_pDb = nullptr;
  BOOL m_bChanged = FALSE;  // set when it closed with changes
  // Automatic trading is available (told by the view's toolbar refresh).
  BOOL m_bAutoTradeAvailable = FALSE;
  // ---- the window (stock_cfg_dlg.cpp) ----
  // Everything but the parent is lent: the window never frees it.
  CStockCfgDlg(CWnd* parent, CStockView* view, sqlite3* db, login_info_s* login, app_run_setting_s* settings,
               const ConditionNameMap* names, stock_option_s* options);
  ~CStockCfgDlg() override;
  // Creates the window from template 3170 over `parent`, hidden (the may-show
  // flag cleared first); FALSE when it cannot be made.
  virtual BOOL CreateHidden(CWnd* parent);
  // ShowDialog(null, not modal, rebuild) or HideDialog.
  virtual void Show(BOOL show);
  virtual BOOL IsShown() const;
  UINT TemplateId() const { return IDD_STOCK_CFG_DLG; }
  // 0 without a modal loop, else the loop's result.
  virtual int ShowDialog(CWnd* owner, BOOL modal, BOOL rebuild);
  virtual void HideDialog();
  virtual void SetOwnerWnd(CWnd* owner, BOOL modal);
  // Refills the buy-condition slots from `names` (null: the remembered map);
  // returns the number of conditions.
  virtual int UpdateConditionItems(const ConditionNameMap* names, BOOL refresh);
  // 1 when stored (or without a database), 0 on a database error; `summary`
  // gets at most 999 characters.
  virtual int SaveSettings(std::u16string* summary);
  virtual void RepositionControls();
  // The view's stop-loss mode as the view last told it (1: every option).
  virtual BYTE CurrentStopLossMode() const;
  // The grid's notifications (code, item); always 0.
  virtual LRESULT OnGridNotify(WPARAM code, LPARAM item);
  // Button 386.
  virtual void OnSaveSettings();
  // The save's steps after the busy check.
  virtual void SaveAndApply();

  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnClose() override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;

  // Lent by the view.
  CStockView* m_pView = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pAppSetting = nullptr;
  // The tab 1318 (the grid 365 is its page).
  CXTPTabControl m_wndTab;
  CButtonST m_btnSave;  // 386
  // The apply countdown: seconds left and the running timer (0: none).
  int m_nCountdown = 0;
  UINT_PTR m_nCountdownTimer = 0;
  // Set while a save runs (its questions and messages): a second click waits.
  BYTE m_bSaving = 0;
  // The window may appear only while set (ShowDialog sets it).
  BYTE m_bMayShow = 1;
  CWnd* m_pOwnerWnd = nullptr;
  BOOL m_bModal = FALSE;
  // ---- end of the window ----

  // ---- the grid (stock_cfg_grid.cpp) ----
  // Builds the whole grid from m_pOptions (the catalogue of
  // stock_cfg_grid_rules.h): `map` (when given) replaces the remembered
  // condition-name map; `mode` is the view's stop-loss mode of this build.
  virtual void ResetPropertyGrid(const ConditionNameMap* map, BYTE mode);
  // All automatic-trading options (mode on) or only the basic ones.
  virtual void ShowStopLossItems(BYTE mode, BOOL refresh);
  // The grid's step of a value-changed notification (the window's
  // OnGridNotify calls it for every item but the no-sleep one).
  virtual void OnGridItemValueChanged(CXTPPropertyGridItem* item);
  // The grid's working values back into m_pOptions (the save calls it
  // before the row is stored).
  virtual void StoreGridWorkingValues();
  // The property grid 365 (the window creates its window; the grid's items
  // live without one).
  CXTPPropertyGrid m_wndPropGrid;
  // The view's values the items edit beside the options record.
  talvoro::stock_cfg_grid_sources_s m_gridSources;
  // Working values, kept items, categories, slots, the last build's mode and
  // the remembered condition-name map.
  talvoro::stock_cfg_grid_s m_grid;
  // ---- end of the grid ----
};
