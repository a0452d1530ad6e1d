#pragma once
// The dialogs the stock view owns besides its two panels. Each is made
// hidden at creation and shown by the view's commands; until their own
// content comes they hold what the view hands them. UI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "account_info_dlg.h"
#include "auto_buy_cfg_dlg.h"
#include "buy_stock_dlg.h"
#include "cafe_dlg.h"
#include "cafe_order_dlg.h"
#include "condition_hits.h"
#include "eq_analyze_dlg.h"
#include "dialogs/stock_hidden_dlg.h"
#include "heuristic_cfg_dlg.h"
#include "platform/ui/dialog.h"
#include "stock_cfg_dlg.h"
#include "stock_chart_dlg.h"

struct sqlite3;
struct stock_option_s;
struct Stock_s;
