#pragma once
// The dialogs the stock view owns besides its two panels. Each is made
// hidden at creation and shown by the view's commands; until their own
// content comes they hold what the view hands them. UI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "account_info_dlg.h"
#include "auto_buy_cfg_dlg.h"
#include "cafe_dlg.h"
#include "cafe_order_dlg.h"
#include "condition_hits.h"
#include "dialogs/stock_hidden_dlg.h"
#include "heuristic_cfg_dlg.h"
#include "platform/ui/dialog.h"
#include "stock_cfg_dlg.h"

struct sqlite3;
struct stock_option_s;
struct Stock_s;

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
