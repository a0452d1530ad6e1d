// The stock view's dialogs and windows: the order and condition-search
// panels and the dialogs and windows it owns, made hidden at creation and
// destroyed in the shutdown order; the commands of the view's own windows
// (the fold check box, the order panel switch, printing) and the busy
// animation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "records/stock_list_records.h"
#include "stock_view.h"

namespace {

// Commands of the view's own windows.
constexpr UINT kPrintCommands[] = {57607, 470, 57608};
constexpr UINT kPrintDirectCommand = 477;
constexpr UINT kPreviewCommands[] = {473, 57609};
constexpr char16_t kCommandFailed[] = u"Command failed.";
// The market list's column that groups the stocks by country.
constexpr char16_t kMarketColumn[] = u"마켓";

template <typename T>
T* MakeHidden(CWnd* parent) {
  auto* dlg = new T;
  if (dlg->CreateHidden(parent)) return dlg;
  delete dlg;
  return nullptr;
}

template <typename T>
void DestroyAndDelete(T*& window) {
  if (!window) return;
  if (window->m_hWnd) window->DestroyWindow();
  delete window;
  window = nullptr;
}

bool Contains(const UINT* ids, size_t count, UINT id) {
  for (size_t i = 0; i < count; ++i)
    if (ids[i] == id) return true;
  return false;
}

}  // namespace

void CStockView::CreateOwnedWindows() {
  // The two panels; the tab controls take them as their pages.
  if (!m_pOrderDlg) {
    auto* dlg = new COrderDlg(this, this, m_pAppSetting, m_pLoginInfo, m_pKHOpenAPI, 8888);
    if (dlg->CreateHidden(this))
      m_pOrderDlg = dlg;
    else
      delete dlg;
  }
  if (m_pOrderDlg) {
    AttachOrderPanel(m_pOrderDlg);
    m_pOrderDlg->SetSplitAmount(m_settings.split_order_10k);
    m_pOrderDlg->UpdateModeLabel();
  }
  if (!m_pRealAddDlg) {
    auto* dlg = new CRealAddDlg(this, this, m_pAppSetting, m_pLoginInfo, &m_stockOption, m_pKHOpenAPI, 9999);
    if (dlg->CreateHidden(this)) {
      m_pRealAddDlg = dlg;
      // The lower tab's first page.
      dlg->Show(TRUE);
    } else {
      delete dlg;
    }
  }
  if (m_pRealAddDlg) {
    m_pRealAddDlg->m_strLogFolder = m_strExeFolder + u"logs\\";
    m_pRealAddDlg->request_formulas = [this]() -> long {
      return m_requests.m_pControl ? m_requests.m_pControl->GetConditionLoad() : 0;
    };
    m_pRealAddDlg->formulas_changed = [this] { OnConditionListChanged(); };
    m_pRealAddDlg->set_row_number = [dlg = m_pRealAddDlg](void* row, int column, double value, uint32_t colour) {
      dlg->SetHitRowNumber(row, column, value, colour);
    };
    m_pRealAddDlg->set_row_visible = [dlg = m_pRealAddDlg](void* row, int visible) {
      dlg->SetHitRowVisible(row, visible);
    };
    m_pRealAddDlg->hold_lock = [this](bool take) {
      if (take)
        Lock();
      else
        Unlock();
    };
    m_pRealAddDlg->monitored_stocks = [this] {
      std::vector<Stock_s*> stocks;
      for (const auto& entry : m_stocks.Monitored()) stocks.push_back(entry.second);
      return stocks;
    };
    m_pRealAddDlg->formula_names = [this] {
      return m_requests.m_pControl ? m_requests.m_pControl->GetConditionNameList() : std::u16string();
    };
  }

  // The dialogs, shown by the view's commands.
  if (!m_pCafeDlg) {
    auto* dlg = new CCafeDlg(GetParent(), this, nullptr, m_pAppSetting, m_pLoginInfo, &m_stockOption, nullptr, 8889);
    dlg->m_bShowAllowed = 0;
    if (dlg->CreateHidden(this))
      m_pCafeDlg = dlg;
    else
      delete dlg;
  }
  m_pGroupDlg = m_pCafeDlg;
  if (!m_pHeuristicCfgDlg) {
    auto* dlg = new HeuristicCfgDlg(GetParent(), this, m_pLoginInfo, m_pAppSetting, &m_stockOption);
    if (dlg->CreateHidden(this))
      m_pHeuristicCfgDlg = dlg;
    else
      delete dlg;
  }
  if (!m_pStockCfgDlg) {
    auto* dlg = new CStockCfgDlg(GetParent(), this, m_pSettingsDb, m_pLoginInfo, m_pAppSetting, ConditionNames(),
                                 &m_stockOption);
    if (dlg->CreateHidden(GetParent()))
      m_pStockCfgDlg = dlg;
    else
      delete dlg;
  }
  HandStockCfgGridSources();
  // The analysis dialogs: created hidden (the shown flag clear), owned by
  // the view's window; a dialog whose window cannot be made is deleted.
  const ::ConditionNumberMap* numbers = m_pRealAddDlg ? &m_pRealAddDlg->m_mapConditionNumbers : nullptr;
  const ConditionNameMap* names = m_pRealAddDlg ? &m_pRealAddDlg->m_mapConditionNames : nullptr;
  if (!m_pBuyStockDlg) {
    auto* dlg = new CBuyStockDlg(this, this, 0, m_pLoginInfo, m_pAppSetting, numbers, 0, 0);
    dlg->m_bShowAllowed = 0;
    if (dlg->CreateHidden(this))
      m_pBuyStockDlg = dlg;
    else
      delete dlg;
  }
  if (m_pCafeDlg) m_pCafeDlg->m_pExpertBuyList = m_pBuyStockDlg ? m_pBuyStockDlg->ExpertList() : nullptr;
  if (!m_pChartDlg) {
    auto* dlg = new StockChartDlg(this, this, 0, m_pLoginInfo, m_pAppSetting, 0);
    dlg->m_bShowAllowed = 0;
    if (dlg->CreateHidden(this))
      m_pChartDlg = dlg;
    else
      delete dlg;
  }
  if (!m_pRealEqAnalyzeDlg) {
    auto* dlg = new CRealEqAnalyzeDlg(this, this, 0, m_pLoginInfo, m_pAppSetting, numbers, names, 0);
    dlg->m_bShowAllowed = 0;
    if (dlg->CreateHidden(this))
      m_pRealEqAnalyzeDlg = dlg;
    else
      delete dlg;
  }
  m_pStatisticsDlg = m_pRealEqAnalyzeDlg;
  if (!m_pAccountInfoDlg) {
    CWnd* over = m_wndListTab.m_hWnd ? static_cast<CWnd*>(&m_wndListTab) : this;
    auto* dlg = new CMyAccountInfoDlg(over, this, 0, 0, m_pLoginInfo, m_pAppSetting, 0, 0);
    if (dlg->CreateHidden())
      m_pAccountInfoDlg = dlg;
    else
      delete dlg;
  }
  if (!m_pAutoBuyCfgDlg) {
    auto* dlg =
        new CAutoBuyCfgDlg(this, this, m_pSettingsDb, m_pLoginInfo, m_pAppSetting, ConditionNames(), &m_stockOption);
    if (dlg->CreateHidden(this))
      m_pAutoBuyCfgDlg = dlg;
    else
      delete dlg;
  }

  // The skinned message window (the view is its callback target), the
  // confirm window, the browser popup and the two preview windows.
  if (!m_pMsgBoxWnd) {
    m_pMsgBoxWnd = new CxMsgBoxWnd;
    if (!m_pMsgBoxWnd->Create(this)) DestroyAndDelete(m_pMsgBoxWnd);
  }
  if (!m_pConfirmDlg) {
    m_pConfirmDlg = new CWaitConfirmDlg;
    if (!m_pConfirmDlg->Create(this, m_strExeFolder)) DestroyAndDelete(m_pConfirmDlg);
  }
  if (!m_pWebWnd) {
    // Hidden and topmost over the view's rectangle; it holds the blank page.
    CRect frame;
    GetWindowRect(&frame);
    m_pWebWnd = new CxWebWnd;
    if (!m_pWebWnd->Create(nullptr, &frame, WS_POPUP | WS_OVERLAPPEDWINDOW, TRUE)) {
      delete m_pWebWnd;
      m_pWebWnd = nullptr;
    }
  }
  if (!m_pImagePreviewWnd) {
    m_pImagePreviewWnd = new CStockPopupWnd;
    if (!m_pImagePreviewWnd->CreateHidden(STOCK_IMAGE_PREVIEW_WND_NAME, this)) DestroyAndDelete(m_pImagePreviewWnd);
  }
  CreateOrderPreviewWindow();

  // The busy animation: six frames of "res\loading_images.bmp".
  if (!m_wndBusyAnimation.m_hWnd)
    m_wndBusyAnimation.CreateAnimation(this, IDC_STOCK_BUSY_ANIMATION, m_strExeFolder + STOCK_BUSY_FRAMES_FILE);
}

void CStockView::DestroyOwnedWindows() {
  // The confirm window and the browser window first, then the dialogs in the
  // shutdown order: account information, statistics, chart, buy list, group
  // dialog, order panel, skinned message window, heuristic settings, stock
  // settings, condition-search panel.
  DestroyAndDelete(m_pConfirmDlg);
  if (m_pWebWnd) m_pWebWnd->m_bHideOnClose = FALSE;
  DestroyAndDelete(m_pWebWnd);
  DestroyAndDelete(m_pAccountInfoDlg);
  m_pStatisticsDlg = nullptr;
  if (m_pCafeDlg) m_pCafeDlg->m_pExpertBuyList = nullptr;
  DestroyAndDelete(m_pRealEqAnalyzeDlg);
  DestroyAndDelete(m_pChartDlg);
  DestroyAndDelete(m_pBuyStockDlg);
  m_pGroupDlg = nullptr;
  if (m_pCafeDlg) {
    m_pCafeDlg->m_bRunning = 0;
    m_pCafeDlg->ToggleMonitorThread(0, 0);  // stops a running monitor; starts none
  }
  DestroyAndDelete(m_pCafeDlg);
  DestroyAndDelete(m_pOrderDlg);
  DestroyAndDelete(m_pMsgBoxWnd);
  DestroyAndDelete(m_pHeuristicCfgDlg);
  DestroyAndDelete(m_pStockCfgDlg);
  if (m_pRealAddDlg) {
    m_pRealAddDlg->StopWorker();
    m_pRealAddDlg->CloseLogFile();
  }
  DestroyAndDelete(m_pRealAddDlg);
  DestroyAndDelete(m_pAutoBuyCfgDlg);
  DestroyAndDelete(m_pImagePreviewWnd);
  DestroyAndDelete(m_pOrderPreviewWnd);
}

void CStockView::OnConditionListChanged() {
  std::vector<std::u16string> items;
  if (m_pRealAddDlg)
    for (const auto& [number, name] : m_pRealAddDlg->m_mapConditionNumbers) {
      char index[16];
      std::snprintf(index, sizeof index, "%03d", number - 1);
      items.push_back(platform::Utf8ToWide(index) + u"^" + name);
    }
  m_nConditionFormulas = static_cast<int>(items.size());
  if (m_wndLowerTab.m_hWnd && m_wndLowerTab.GetItemCount() > 0)
    if (CXTPTabManagerItem* item = m_wndLowerTab.GetItem(0))
      item->SetCaption(ConditionTabCaption(m_nConditionFormulas).c_str());
  if (m_pAutoBuyCfgDlg) m_pAutoBuyCfgDlg->UpdateConditionItems(ConditionNames());
}

void CStockView::RefreshOrderAccounts() {
  if (!m_pOrderDlg) return;
  if (m_requests.m_arLoginAccounts.empty()) {
    m_pOrderDlg->ClearOrderForm();
    return;
  }
  std::u16string list;
  for (const std::u16string& account : m_requests.m_arLoginAccounts) list += account + u";";
  const std::string userId = platform::WideToUtf8(m_strBrokerUserId);
  // The panel selects the account it remembers; that one is current.
  TCHAR account[50] = {}, shortAccount[50] = {};
  if (m_pOrderDlg->SetAccountList(list.c_str(), account, shortAccount, m_strBrokerUserName.c_str(), userId.c_str(),
                                  m_strBrokerUserName.c_str()) > 0) {
    m_requests.m_strAccount = account;
    m_strAccountLast4 = shortAccount;
  }
}

void CStockView::ShowOrderPanel(BOOL show) {
  m_settings.show_left_panel = show ? 1 : 0;
  if (m_wndFoldCheck.m_hWnd) m_wndFoldCheck.SetCheck(show ? 1 : 0);
  LayoutView();
}

int CStockView::RemoveHolding(const char16_t* code, int kind, BOOL removeRow) {
  if (!code) return 0;
  auto bare = [](const char16_t* c) { return (c[0] == u'A' || c[0] == u'B') ? c + 1 : c; };
  const std::u16string key = bare(code);
  if (key.empty()) return 0;
  CSingleLockGuard lock(this);
  StockTradeVector& holdings = m_stocks.Holdings();
  auto at = std::find_if(holdings.begin(), holdings.end(), [&](const StockTrade_s* entry) {
    return entry && entry->kind == kind && key == bare(entry->code);
  });
  if (at == holdings.end()) return 0;
  StockTrade_s* entry = *at;
  auto* row = static_cast<CStockTradeResultRecord*>(entry->grid_row);
  auto* split = static_cast<CStockTradeResultRecord*>(entry->extra_rows[0]);
  if (row) row->m_pTradeData = nullptr;
  if (split) split->m_pTradeData = nullptr;
  if (Stock_s* stock = entry->stock) {
    if (stock->holding_row == row) stock->holding_row = nullptr;
    if (stock->split_row == split) stock->split_row = nullptr;
    if (stock->strategy.holding_line == entry) stock->strategy.holding_line = nullptr;
  }
  if (removeRow) {
    if (row && m_wndHoldingsList.m_hWnd) {
      m_wndHoldingsList.RemoveRecordEx(row);
      m_wndHoldingsList.Populate();
    }
    if (split && m_wndSeparateList.m_hWnd) {
      m_wndSeparateList.RemoveRecordEx(split);
      if (m_nSplitAccountRows > 0) --m_nSplitAccountRows;
      m_wndSeparateList.Populate();
    }
  }
  // The queues refer to entries of the holdings list.
  for (StockTradeQueue* queue : {&m_stocks.SellQueue(), &m_stocks.NotifyQueue()})
    for (auto it = queue->begin(); it != queue->end();) it = it->first == entry ? queue->erase(it) : std::next(it);
  holdings.erase(at);
  GfxStockTradeDataFree(entry);
  std::free(entry);
  m_nHoldingsPos = 0;
  return 1;
}

void CStockView::ApplyGroupingSetting() {
  if (!m_wndMarketList.m_hWnd) return;
  CXTPReportColumns* columns = m_wndMarketList.GetColumns();
  CXTPReportColumn* market = columns ? columns->Find(kMarketColumn) : nullptr;
  if (!market) return;
  CXTPReportColumnOrder* groups = columns->GetGroupsOrder();
  const bool grouped = groups->IndexOf(market) >= 0;
  if (m_settings.grouping_on && !grouped)
    groups->Add(market);
  else if (!m_settings.grouping_on && grouped)
    groups->Remove(market);
  m_wndMarketList.Populate();
}

void CStockView::SetBusyAnimation(BOOL busy) {
  if (!m_wndBusyAnimation.m_hWnd) return;
  if (busy) {
    CRect client;
    GetClientRect(&client);
    m_wndBusyAnimation.MoveWindow(client.right - STOCK_BUSY_SIZE, 0, STOCK_BUSY_SIZE, STOCK_BUSY_SIZE);
    m_wndBusyAnimation.Start();
  } else {
    m_wndBusyAnimation.Stop();
  }
}

BOOL CStockView::OnPrintCommand(UINT id) {
  const bool print = Contains(kPrintCommands, std::size(kPrintCommands), id);
  const bool preview = Contains(kPreviewCommands, std::size(kPreviewCommands), id);
  if (!print && !preview && id != kPrintDirectCommand) return FALSE;
  m_nLastPrintCommand = id;
  GetPrintTarget();
  if (preview) {
    if (!CPrintPreviewWnd::Open(this)) {
      // The framework's "command failed" message.
      TCHAR text[256] = {};
      if (LoadString(nullptr, AFX_IDP_COMMAND_FAILURE, text, 256) <= 0)
        std::copy(std::begin(kCommandFailed), std::end(kCommandFailed), text);
      AfxMessageBox(text, MB_ICONEXCLAMATION);
    }
  } else {
    m_bPrintDirect = id == kPrintDirectCommand;
    OnFilePrint();
    m_bPrintDirect = false;
  }
  return TRUE;
}

BOOL CStockView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // An accelerator's command (code 1, no control) is the menu's command.
  if (HIWORD(wParam) == 1 && lParam == 0) wParam = MAKEWPARAM(id, 0);
  if (id == IDC_STOCK_FOLD_CHECK && HIWORD(wParam) == BN_CLICKED) {
    ShowOrderPanel(m_wndFoldCheck.m_hWnd && m_wndFoldCheck.GetCheck() ? TRUE : FALSE);
    return TRUE;
  }
  if (OnSwitchCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != 0) return CDbBaseNormalView::OnCommand(wParam, lParam);
  if (OnPageCommand(id)) return TRUE;
  if (OnPrintCommand(id)) return TRUE;
  if (OnMarketListCommand(id)) return TRUE;
  return CDbBaseNormalView::OnCommand(wParam, lParam);
}
