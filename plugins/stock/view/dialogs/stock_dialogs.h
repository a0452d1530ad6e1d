#pragma once
// The dialogs the stock view owns besides its two panels. Each is made
// hidden at creation and shown by the view's commands; until their own
// content comes they hold what the view hands them. UI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "condition_hits.h"
#include "platform/ui/dialog.h"

struct sqlite3;
struct stock_option_s;
struct Stock_s;

#define IDD_STOCK_CAFE_DLG 1254
#define IDD_STOCK_HEURISTIC_DLG 3169
#define IDD_STOCK_CFG_DLG 3170
#define IDD_STOCK_BUY_DLG 3168
#define IDD_STOCK_CHART_DLG 3166
#define IDD_STOCK_EQ_ANALYZE_DLG 3166
#define IDD_STOCK_ACCOUNT_INFO_DLG 1284
#define IDD_STOCK_AUTO_BUY_CFG_DLG 3171

// A dialog of the view made from a small template of its id: a popup with a
// caption, created hidden; Close hides it.
class CStockHiddenDlg : public CDialog {
 public:
  // Dialog units of the small template.
  static constexpr short kWidth = 240, kHeight = 160;
  CStockHiddenDlg(UINT templateId, LPCTSTR caption);
  ~CStockHiddenDlg() override;
  // Creates the dialog hidden, owned by `parent`.
  virtual BOOL CreateHidden(CWnd* parent);
  // Shows or hides it.
  virtual void Show(BOOL show);
  virtual BOOL IsShown() const;
  UINT TemplateId() const { return m_nTemplateId; }

 protected:
  void OnOK() override { Show(FALSE); }
  void OnCancel() override { Show(FALSE); }

 private:
  UINT m_nTemplateId;
  std::u16string m_strCaption;
  platform::ui::DialogTemplate m_template{};
};

// The cafe (group) dialog, screen "8889".
class CCafeDlg : public CStockHiddenDlg {
 public:
  CCafeDlg();
  int m_nAdmin = 0;    // the user runs the group (administrator)
  int m_bRunning = 0;  // its monitor's running flag
  // The stock and kind it was shown for, its page and whether the view's
  // watch list is applied.
  Stock_s* m_pShownStock = nullptr;
  int m_nShownKind = 0;
  int m_nShownPage = 0;
  int m_nApplyWatchList = 0;
};

// The heuristic stop-loss settings.
class HeuristicCfgDlg : public CStockHiddenDlg {
 public:
  HeuristicCfgDlg();
  BYTE m_bHeuristicOn = 0;
};

// The stock settings: the view's stock options and settings database.
class CStockCfgDlg : public CStockHiddenDlg {
 public:
  CStockCfgDlg();
  virtual void SetOptions(stock_option_s* options, sqlite3* db);
  stock_option_s* m_pOptions = nullptr;
  sqlite3* m_pDb = nullptr;
  BOOL m_bChanged = FALSE;  // set when it closed with changes
  // Automatic trading is available (told by the view's toolbar refresh).
  BOOL m_bAutoTradeAvailable = FALSE;
};

// The buy list.
class CBuyStockDlg : public CStockHiddenDlg {
 public:
  CBuyStockDlg();
};

// The chart of one stock.
class StockChartDlg : public CStockHiddenDlg {
 public:
  StockChartDlg();
  virtual void SetCode(const std::u16string& code) { m_strCode = code; }
  std::u16string m_strCode;
};

// The condition-search statistics: the condition-search panel's two
// condition maps (references into the panel).
class CRealEqAnalyzeDlg : public CStockHiddenDlg {
 public:
  CRealEqAnalyzeDlg();
  virtual void SetConditionMaps(const ConditionNameMap* names, const ConditionNumberMap* numbers);
  const ConditionNameMap* m_pConditionNames = nullptr;
  const ConditionNumberMap* m_pConditionNumbers = nullptr;
};

// The account information.
class CMyAccountInfoDlg : public CStockHiddenDlg {
 public:
  CMyAccountInfoDlg();
};

// The automatic-buying settings: its condition items follow the broker's
// condition formulas ("index^name").
class CAutoBuyCfgDlg : public CStockHiddenDlg {
 public:
  CAutoBuyCfgDlg();
  // Renews the condition items; returns their count.
  virtual int SetConditionItems(const std::vector<std::u16string>& items);
  std::vector<std::u16string> m_arConditionItems;
  int m_nItemRenewals = 0;
};
