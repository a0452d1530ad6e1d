// The cash book view's clipboard watch for card receipts (command 267,
// timer 1 every second). The watch only reads the clipboard: what the user
// had copied stays there, at the start, on every tick and at the stop. The
// text on the clipboard when the watch starts is not imported while it stays.
#include "app_run_setting.h"
#include "quordel_view.h"
#include "str_clipboard.h"

namespace quordel {

void CQuordelView::ToggleReceiptWatch() {
  if (!m_bWatching) {
    if (m_nWatchTimer) KillTimer(m_nWatchTimer);
    m_nWatchTimer = 0;
    m_strSavedClipboard = StrGetTextFromClipboard(nullptr, FALSE);
    m_strLastTickText = m_strSavedClipboard;
    m_receiptKeys.clear();
    if (GetSafeHwnd()) m_nWatchTimer = SetTimer(kReceiptTimer, kReceiptTimerMs, nullptr);
    m_bWatching = TRUE;
    return;
  }
  m_bWatching = FALSE;
  if (m_nWatchTimer) KillTimer(m_nWatchTimer);
  m_nWatchTimer = 0;
  m_strSavedClipboard.Empty();
  m_strLastTickText.Empty();
}

void CQuordelView::OnReceiptTick() {
  if (!m_bWatching) return;
  const CString text = StrGetTextFromClipboard(nullptr, FALSE);
  // Nothing there, or what the last tick (or the start) already looked at.
  if (text.IsEmpty() || text == m_strLastTickText) return;
  m_strLastTickText = text;
  app_run_setting_s* settings = m_pAppSettings ? m_pAppSettings : m_pBookSettings;
  ImportReceiptText(text, m_nCardCompany, settings ? settings->tooltip_msg : nullptr);
}

}  // namespace quordel
