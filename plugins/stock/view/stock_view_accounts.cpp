// CStockView: account passwords, the order preview and the adaptive stop-loss
// window. The account password window hands its input to the account map
// (the saved passwords) and the options word; passwords are never logged and
// the 8-bit copies made on the way are wiped.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "heuristic_levels.h"
#include "platform/base/codepage.h"
#include "stock_view.h"

namespace {

// The balance query of the command queue.
constexpr int32_t kBalanceQueryCommand = 6019;
constexpr char16_t kBalanceQueued[] = u"계좌 조회 준비중...\r\n";
// A saved password is cut below this many bytes (the daily record's width).
constexpr size_t kSavedPasswordBytes = 200;

// An 8-bit heap copy of `password` (the ANSI code page), cut before
// kSavedPasswordBytes without splitting a double-byte character; null for an
// empty text. The caller owns it (free).
char* NarrowPasswordCopy(LPCTSTR password) {
  if (!password || !*password) return nullptr;
  std::string narrow = platform::WideToAnsi(password);
  size_t length = 0;
  while (length < narrow.size()) {
    const size_t step = ::IsDBCSLeadByte(static_cast<BYTE>(narrow[length])) ? 2 : 1;
    if (length + step > narrow.size() || length + step >= kSavedPasswordBytes) break;
    length += step;
  }
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy) {
    std::memcpy(copy, narrow.data(), length);
    copy[length] = 0;
  }
  explicit_bzero(narrow.data(), narrow.size());
  return copy;
}

// Replaces the saved password of an account entry (the old one is wiped).
void ReplaceSavedPassword(group_info_s* entry, char* password) {
  if (entry->text_a) {
    explicit_bzero(entry->text_a, std::strlen(entry->text_a));
    std::free(entry->text_a);
  }
  entry->text_a = password;
}

}  // namespace

// ---- account passwords ----------------------------------------------------------------------------------------

int CStockView::SetAccountPassword(LPCTSTR account, LPCTSTR password, int /*spare*/, int queue, int autoLogin,
                                   int savePassword) {
  if (!password || !*password) return 0;
  {
    CSingleLockGuard lock(this);
    group_info_s* entry = account && *account ? FindAccountEntry(account) : nullptr;
    if (!entry) return 0;
    ReplaceSavedPassword(entry, NarrowPasswordCopy(password));
  }
  SetAccountOptionFlags(autoLogin, savePassword);
  if (queue) {
    bool queued = false;
    {
      CSingleLockGuard lock(this);
      queued = std::find(m_arCmdQueue.begin(), m_arCmdQueue.end(), kBalanceQueryCommand) != m_arCmdQueue.end();
    }
    if (!queued) {
      PushCommand(kBalanceQueryCommand, true);
      AppendLogText(kBalanceQueued, 0, 0, 2);
    }
  }
  return 1;
}

int CStockView::SetAllAccountPasswords(LPCTSTR password, int /*spare*/, int queue) {
  if (!password || !*password) return 0;
  int count = 0;
  {
    CSingleLockGuard lock(this);
    for (auto& [number, entry] : m_mapAccounts) {
      if (!entry) continue;
      ReplaceSavedPassword(entry, NarrowPasswordCopy(password));
      ++count;
    }
  }
  if (count > 0 && queue) PushCommand(kBalanceQueryCommand, true);
  return count;
}

void CStockView::SetAccountOptionFlags(int autoLogin, int savePassword) {
  if (autoLogin != -1) m_nAutoLogin = autoLogin ? 1 : 0;
  if (savePassword != -1) m_nSavePasswords = savePassword ? 1 : 0;
  if (m_nAutoLogin)
    m_dwAccountFlags |= STOCK_ACC_AUTO_LOGIN;
  else
    m_dwAccountFlags &= ~static_cast<DWORD>(STOCK_ACC_AUTO_LOGIN);
  if (m_nSavePasswords)
    m_dwAccountFlags |= STOCK_ACC_SAVE_PASSWORDS;
  else
    m_dwAccountFlags &= ~static_cast<DWORD>(STOCK_ACC_SAVE_PASSWORDS);
}

// ---- the account password window ------------------------------------------------------------------------------

void CStockView::RefreshAccountInfoDialog() {
  if (!m_pAccountInfoDlg) return;
  // "position:account" entries in map order.
  std::u16string list;
  {
    CSingleLockGuard lock(this);
    int position = 0;
    for (const auto& [number, entry] : m_mapAccounts) {
      if (!number || !*number) continue;
      if (!list.empty()) list += u';';
      list += platform::StrFormatT(u"%d:%s", ++position, number);
    }
  }
  m_pAccountInfoDlg->ResetAccountList(list.c_str(), m_requests.m_strAccount.c_str(), nullptr);
  m_pAccountInfoDlg->SetUserInfoText(m_strBrokerUserName.c_str());
}

void CStockView::ShowAccountInfoDialog(BOOL show) {
  if (!m_pAccountInfoDlg) return;
  if (!show) {
    m_pAccountInfoDlg->HideDialog();
    return;
  }
  RefreshAccountInfoDialog();
  m_pAccountInfoDlg->SetOptionChecks(m_nAutoLogin, m_nSavePasswords);
  m_pAccountInfoDlg->ShowDialog(this, FALSE);
}

// ---- the order preview ----------------------------------------------------------------------------------------

BOOL CStockView::CreateOrderPreviewWindow() {
  if (m_pOrderPreviewWnd) return m_pOrderPreviewWnd->m_hWnd != nullptr;
  auto* preview = new CCafeOrderDlg(nullptr);
  if (!preview->Create(m_hWnd, STOCK_ORDER_PREVIEW_CLASS, u"", 0, STOCK_ORDER_PREVIEW_STYLE)) {
    delete preview;
    return FALSE;
  }
  m_pOrderPreviewWnd = preview;
  return TRUE;
}

void CStockView::ShowOrderPreview(BOOL show) {
  if (!m_pOrderPreviewWnd || !m_pOrderPreviewWnd->m_hWnd) return;
  if (show)
    m_pOrderPreviewWnd->Show(FALSE, -1, -1, 0, 0, 0);
  else
    m_pOrderPreviewWnd->Hide(FALSE, 0, -1);
}

// ---- the adaptive stop-loss window ----------------------------------------------------------------------------

void CStockView::ShowHeuristicDialog(BOOL show) {
  if (!m_pHeuristicCfgDlg || !m_pHeuristicCfgDlg->m_hWnd) return;
  m_pHeuristicCfgDlg->ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
}

void CStockView::ResetHeuristicLevels() { talvoro::SetDefaultHeuristicLevels(&m_stockOption); }
