#pragma once
// The dialogs the stock view owns besides its two panels. Each is made
// hidden at creation and shown by the view's commands; until their own
// content comes they hold what the view hands them. UI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "account_info_dlg.h"
#include "auto_buy_cfg_dlg.h"
#include "cafe_order_dlg.h"
#include "condition_hits.h"
#include "dialogs/stock_hidden_dlg.h"
#include "heuristic_cfg_dlg.h"
#include "platform/ui/dialog.h"
#include "stock_cfg_dlg.h"

struct sqlite3;
struct stock_option_s;
struct Stock_s;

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
